// The door through which an estimate step lets the user read and change its initial estimates.
// The catalogue knows no window: the application installs a prompt (the initial-parameter
// dialog); with none installed nothing is asked and the estimates stand.
#pragma once

#include <span>
#include <string>

namespace catalogue {

class InitialParamsPrompt {
 public:
  virtual ~InitialParamsPrompt() = default;
  // Shows captions[k] with values[k] (1 to 5 of each, same count). On the user's confirmation
  // every values[k] receives the number typed; on cancel they keep their values.
  virtual void Ask(std::span<const std::string> captions, std::span<double> values) = 0;
};

// Installs the prompt used from now on (nullptr removes it). The caller keeps ownership. The
// prompt is one for the whole process, unlike the rest of the fit's state: only a thread whose
// AskInitialParams is set (the window's) ever reaches it.
void InstallInitialParamsPrompt(InitialParamsPrompt* prompt);

// Entry forms with 1 to 5 parameters; captions are UTF-8. Do nothing without a prompt.
void ShowParam(const std::string& L1, double& V1);
void ShowParam(const std::string& L1, const std::string& L2, double& V1, double& V2);
void ShowParam(const std::string& L1,
               const std::string& L2,
               const std::string& L3,
               double& V1,
               double& V2,
               double& V3);
void ShowParam(const std::string& L1,
               const std::string& L2,
               const std::string& L3,
               const std::string& L4,
               double& V1,
               double& V2,
               double& V3,
               double& V4);
void ShowParam(const std::string& L1,
               const std::string& L2,
               const std::string& L3,
               const std::string& L4,
               const std::string& L5,
               double& V1,
               double& V2,
               double& V3,
               double& V4,
               double& V5);

}  // namespace catalogue
