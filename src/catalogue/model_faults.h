// Arithmetic faults that the models detect themselves: where a computation would take the plain
// logarithm of a non-positive number or divide by zero, it stops at once with the fault the
// Regress command reports, rather than feeding non-numbers to the optimiser.
#pragma once

namespace catalogue {

// Clears the fault flags (as numeric::ThrowIfFaulted does) and throws numeric::ArithmeticFault.
[[noreturn]] void RaiseArithmeticFault(const char* What);

}  // namespace catalogue
