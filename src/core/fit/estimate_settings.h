// The settings of a fit's estimate step: how far beyond the responses the asymptotes' first
// guesses lie, and whether the user reads and changes the estimates before the fit. Each fit
// receives them as an argument (the window's are those of the last press on its Regress button,
// a plate's or the command line's their own); the catalogue's estimate steps read them from the
// calling thread's catalogue state, which holds them only while a fit runs.
#pragma once

#include "catalogue/initial_params.h"
#include "catalogue/models.h"

namespace core {

struct EstimateSettings {
  double UpperMargin = 0.05;  // fraction of the response range added above the largest response
  double LowerMargin = 0.05;  // the same taken below the smallest response
  bool AskInitialParams = false;
};

// Puts settings, and with AskInitialParams the user's answers so far to the estimate step's
// questions, into the calling thread's catalogue state for the lifetime of the object, and what
// was there before back afterwards, so that no fit leaves its settings to the next one. The
// answers must outlive the object.
class ScopedEstimateSettings {
 public:
  explicit ScopedEstimateSettings(const EstimateSettings& settings,
                                  const catalogue::InitialParamsAnswers& answers = {});
  ~ScopedEstimateSettings();
  ScopedEstimateSettings(const ScopedEstimateSettings&) = delete;
  ScopedEstimateSettings& operator=(const ScopedEstimateSettings&) = delete;

 private:
  catalogue::ModelsState m_previous;
};

}  // namespace core
