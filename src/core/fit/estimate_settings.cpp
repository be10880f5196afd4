#include "core/fit/estimate_settings.h"

#include "catalogue/models.h"

namespace core {

ScopedEstimateSettings::ScopedEstimateSettings(const EstimateSettings& settings,
                                               const catalogue::InitialParamsAnswers& answers)
    : m_previous(catalogue::ModelsStateInstance()) {
  catalogue::ModelsState& models = catalogue::ModelsStateInstance();
  models.UpperMargin = settings.UpperMargin;
  models.LowerMargin = settings.LowerMargin;
  models.AskInitialParams = settings.AskInitialParams;
  models.InitialParamsAnswers = answers;
  models.QuestionsReached = 0;
}

// The selected model is no setting: it stays as the fit left it.
ScopedEstimateSettings::~ScopedEstimateSettings() {
  catalogue::ModelsState& models = catalogue::ModelsStateInstance();
  models.UpperMargin = m_previous.UpperMargin;
  models.LowerMargin = m_previous.LowerMargin;
  models.AskInitialParams = m_previous.AskInitialParams;
  models.InitialParamsAnswers = m_previous.InitialParamsAnswers;
  models.QuestionsReached = m_previous.QuestionsReached;
}

}  // namespace core
