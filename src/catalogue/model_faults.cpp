/*
 * Turns a fault that a model detected itself into an exception, leaving no raised flags behind.
 */
#include "catalogue/model_faults.h"

#include "numeric/arithmetic_fault.h"

namespace catalogue {

void RaiseArithmeticFault(const char* What) {
  numeric::ClearFaultFlags();
  throw numeric::ArithmeticFault(What);
}

}  // namespace catalogue
