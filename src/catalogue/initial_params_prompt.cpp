#include "catalogue/initial_params_prompt.h"

#include <array>
#include <cfenv>
#include <cstddef>

namespace catalogue {

namespace {

InitialParamsPrompt* g_prompt = nullptr;

constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The prompt runs a modal event loop, whose toolkit code may raise floating-point flags of its
// own; they must not pass for faults of the fit that is waiting for the answer, nor may it
// clear the fit's.
template <std::size_t Count>
void Ask(const std::array<std::string, Count>& captions, const std::array<double*, Count>& vars) {
  if (g_prompt == nullptr) return;
  std::array<double, Count> values;
  for (std::size_t k = 0; k < Count; ++k) values[k] = *vars[k];
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, kFaultFlags);
  g_prompt->Ask(captions, values);
  std::fesetexceptflag(&flags, kFaultFlags);
  for (std::size_t k = 0; k < Count; ++k) *vars[k] = values[k];
}

}  // namespace

void InstallInitialParamsPrompt(InitialParamsPrompt* prompt) { g_prompt = prompt; }

void ShowParam(const std::string& L1, double& V1) { Ask<1>({L1}, {&V1}); }

void ShowParam(const std::string& L1, const std::string& L2, double& V1, double& V2) {
  Ask<2>({L1, L2}, {&V1, &V2});
}

void ShowParam(const std::string& L1,
               const std::string& L2,
               const std::string& L3,
               double& V1,
               double& V2,
               double& V3) {
  Ask<3>({L1, L2, L3}, {&V1, &V2, &V3});
}

void ShowParam(const std::string& L1,
               const std::string& L2,
               const std::string& L3,
               const std::string& L4,
               double& V1,
               double& V2,
               double& V3,
               double& V4) {
  Ask<4>({L1, L2, L3, L4}, {&V1, &V2, &V3, &V4});
}

void ShowParam(const std::string& L1,
               const std::string& L2,
               const std::string& L3,
               const std::string& L4,
               const std::string& L5,
               double& V1,
               double& V2,
               double& V3,
               double& V4,
               double& V5) {
  Ask<5>({L1, L2, L3, L4, L5}, {&V1, &V2, &V3, &V4, &V5});
}

}  // namespace catalogue
