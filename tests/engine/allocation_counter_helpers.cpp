// Counts every allocation of the test executable, so that a test can prove a hot path allocates
// nothing.
#include <cstdlib>
#include <new>

#include "engine/allocation_counter.h"

namespace {

long allocations = 0;

}  // namespace

long AllocationCount() { return allocations; }

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
