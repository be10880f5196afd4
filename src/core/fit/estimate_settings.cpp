#include "core/fit/estimate_settings.h"

#include "catalogue/models.h"

namespace core {

namespace {

EstimateSettings Installed() {
  const catalogue::ModelsState& models = catalogue::ModelsStateInstance();
  return {models.UpperMargin, models.LowerMargin, models.AskInitialParams};
}

void Install(const EstimateSettings& settings) {
  catalogue::ModelsState& models = catalogue::ModelsStateInstance();
  models.UpperMargin = settings.UpperMargin;
  models.LowerMargin = settings.LowerMargin;
  models.AskInitialParams = settings.AskInitialParams;
}

}  // namespace

ScopedEstimateSettings::ScopedEstimateSettings(const EstimateSettings& settings)
    : m_previous(Installed()) {
  Install(settings);
}

ScopedEstimateSettings::~ScopedEstimateSettings() { Install(m_previous); }

}  // namespace core
