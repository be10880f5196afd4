#include "catalogue/initial_params.h"

#include <array>
#include <cstddef>

#include "catalogue/models.h"

namespace catalogue {

namespace {

template <std::size_t Count>
void Ask(const std::array<std::string, Count>& captions, const std::array<double*, Count>& vars) {
  ModelsState& state = ModelsStateInstance();
  const std::size_t question = state.QuestionsReached++;
  if (question >= state.InitialParamsAnswers.size()) {
    InitialParamsQuestion asked{{captions.begin(), captions.end()}, {}};
    for (const double* value : vars) asked.Values.push_back(*value);
    throw InitialParamsWanted(std::move(asked));
  }
  const InitialParamsAnswer& answer = state.InitialParamsAnswers[question];
  if (!answer) return;
  for (std::size_t k = 0; k < Count && k < answer->size(); ++k) *vars[k] = (*answer)[k];
}

}  // namespace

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
