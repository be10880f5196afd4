#include "assay/standards/acceptance.h"

#include <cmath>

#include "assay/output/assay_texts.h"
#include "core/fit/converged.h"

namespace assay {

namespace {

LevelOutcome Judge(const StandardLevel& level) {
  switch (level.BackCalculation.Status) {
    case SolutionStatus::NoSolution:
      return LevelOutcome::NoSolution;
    case SolutionStatus::Ambiguous:
      return LevelOutcome::Ambiguous;
    case SolutionStatus::Solved:
      break;
  }
  const bool within = level.RelativeError && std::fabs(*level.RelativeError) <= level.Limit;
  return within ? LevelOutcome::Passed : LevelOutcome::OutsideLimit;
}

const ReasonWords& EnglishWords() {
  static const ReasonWords words{
      [](int fitResult) {
        return QStringLiteral("the fit did not converge (result %1)").arg(fitResult);
      },
      [] { return QStringLiteral("no standard level with X other than 0"); },
      [](const StandardLevel& level) {
        return QStringLiteral("level %1 failed: %2")
            .arg(ShortNumber(level.X), LevelOutcomeText(level));
      },
      [](int passed, int required) {
        return QStringLiteral("%1 levels pass, at least %2 are required").arg(passed).arg(required);
      },
      [](int passed, int levels, double percent, double required) {
        return QStringLiteral("%1 of %2 levels pass (%3 %), at least %4 % are required")
            .arg(passed)
            .arg(levels)
            .arg(ShortNumber(percent), ShortNumber(required));
      },
  };
  return words;
}

}  // namespace

Acceptance JudgeStandards(std::vector<StandardLevel>& levels,
                          const AssaySettings& settings,
                          int fitResult) {
  Acceptance verdict;
  std::vector<StandardLevel*> judged;
  for (StandardLevel& level : levels) {
    if (level.X == 0) {
      level.Outcome = LevelOutcome::Anchor;
      level.Limit = 0;
    } else {
      judged.push_back(&level);
    }
  }
  for (std::size_t i = 0; i < judged.size(); ++i) {
    StandardLevel& level = *judged[i];
    const bool edge = i == 0 || i + 1 == judged.size();
    level.Limit = edge ? settings.ReLimitEdge : settings.ReLimit;
    level.Outcome = Judge(level);
    if (level.Outcome == LevelOutcome::Passed) {
      ++verdict.LevelsPassed;
      if (!verdict.Lloq) verdict.Lloq = level.X;
      verdict.Uloq = level.X;
    } else {
      verdict.FailedLevels.push_back(level.X);
    }
  }
  verdict.Levels = static_cast<int>(judged.size());
  verdict.Converged = core::Converged(fitResult);
  verdict.EnoughLevels = verdict.LevelsPassed >= settings.MinLevels;
  verdict.EnoughFraction = 100.0 * verdict.LevelsPassed >= settings.PassFraction * verdict.Levels;
  // A curve on which no level passes is never accepted, whatever limits it was given.
  verdict.Accepted = verdict.Converged && verdict.LevelsPassed > 0 && verdict.EnoughLevels &&
                     verdict.EnoughFraction;
  if (!verdict.Accepted) {
    verdict.Reasons = ReasonsNotAccepted(verdict, levels, settings, fitResult, EnglishWords());
  }
  return verdict;
}

QStringList ReasonsNotAccepted(const Acceptance& verdict,
                               const std::vector<StandardLevel>& levels,
                               const AssaySettings& settings,
                               int fitResult,
                               const ReasonWords& words) {
  QStringList reasons;
  if (verdict.Accepted) return reasons;
  if (!verdict.Converged) reasons << words.NotConverged(fitResult);
  if (verdict.Levels == 0) reasons << words.NoLevels();
  for (const StandardLevel& level : levels) {
    if (level.Outcome == LevelOutcome::Passed || level.Outcome == LevelOutcome::Anchor) continue;
    reasons << words.LevelFailed(level);
  }
  if (verdict.Levels > 0 && !verdict.EnoughLevels) {
    reasons << words.TooFewLevels(verdict.LevelsPassed, settings.MinLevels);
  }
  if (verdict.Levels > 0 && !verdict.EnoughFraction) {
    reasons << words.TooSmallShare(verdict.LevelsPassed, verdict.Levels,
                                   100.0 * verdict.LevelsPassed / verdict.Levels,
                                   settings.PassFraction);
  }
  return reasons;
}

}  // namespace assay
