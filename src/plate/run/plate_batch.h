// Many plates at once: the per-plate work on every core. Each worker thread has its own fit
// state (catalogue, engine, optimiser, math kernel, IEEE flags), so a plate's results do not
// depend on which thread ran it or on what ran beside it.
#pragma once

#include <cstddef>
#include <functional>

namespace plate {

// The number of threads the machine runs at once (at least 1).
int HardwareThreads();

// Calls task(i) once for every i in 0..count-1, on `threads` threads of its own (at least one,
// never more than count): the calling thread's fit state, a window's curve say, is left alone.
// A task must touch only what belongs to its index. Returns when every task is done; an
// exception thrown by a task is rethrown here after the others have finished.
void RunConcurrently(std::size_t count, int threads, const std::function<void(std::size_t)>& task);

}  // namespace plate
