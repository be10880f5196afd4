#include "cli/assay_options.h"

#include "assay/assay_limits.h"
#include "cli/path_value.h"
#include "core/table/number_text.h"

namespace cli {

namespace {

// Called without an argument it reports an option that was read successfully.
AssayOptionParse Handled(const QString& error = {}) { return {true, error}; }

struct LimitOption {
  const char* name;
  assay::AssayLimit limit;
};

constexpr LimitOption kLimitOptions[] = {
    {"--re-limit", assay::AssayLimit::ReLimit},
    {"--re-limit-edge", assay::AssayLimit::ReLimitEdge},
    {"--pass-fraction", assay::AssayLimit::PassFraction},
    {"--min-levels", assay::AssayLimit::MinLevels},
    {"--cv-limit", assay::AssayLimit::CvLimit},
};

// A number in the data table's syntax that the limit may take.
AssayOptionParse ReadLimit(const QString& argument,
                           assay::AssayLimit limit,
                           const std::optional<QString>& value,
                           AssayCliOptions& assay) {
  const std::optional<double> number =
      value ? core::ParseNumber(core::TrimBlanks(*value)) : std::nullopt;
  if (!number || !assay::InRange(limit, *number)) {
    return Handled(argument + QStringLiteral(" needs ") + assay::RangeWords(limit));
  }
  assay::SetLimit(assay.settings, limit, *number);
  return Handled();
}

}  // namespace

AssayOptionParse ParseAssayOption(const QString& argument,
                                  const std::function<std::optional<QString>()>& nextValue,
                                  core::CalcInputs& inputs,
                                  AssayCliOptions& assay) {
  if (argument == QLatin1String("--assay-report")) {
    assay.report = true;
    return Handled();
  }
  if (argument == QLatin1String("--weight")) {
    const std::optional<QString> value = nextValue();
    const std::optional<core::Weighting> weighting =
        value ? core::WeightingFromName(value->trimmed()) : std::nullopt;
    if (!weighting) return Handled(QStringLiteral("--weight needs none, 1/y, 1/y2, 1/x or 1/x2"));
    inputs.Weight = *weighting;
    return Handled();
  }
  if (argument == QLatin1String("--samples"))
    return Handled(ReadPathValue(argument, nextValue(), assay.samplesPath));
  if (argument == QLatin1String("--csv"))
    return Handled(ReadPathValue(argument, nextValue(), assay.csvPath));
  for (const LimitOption& option : kLimitOptions) {
    if (argument == QLatin1String(option.name))
      return ReadLimit(argument, option.limit, nextValue(), assay);
  }
  return {};
}

QString AssayUsageText() {
  return QStringLiteral(
      "Assay (weighting, uncertainty, back-calculated standards, unknown samples):\n"
      "  --weight W             weighted least squares: none (default), 1/y, 1/y2, 1/x, 1/x2,\n"
      "                         the weights from the values the fit sees (after the background\n"
      "                         and the transforms); not for the spline\n"
      "  --samples FILE         unknown samples, one well per line: name TAB response\n"
      "                         [TAB dilution] (or blanks on a line without a TAB); a first\n"
      "                         line of column names (name/sample/ID, response/OD/signal/Y,\n"
      "                         dilution/dil/DF/factor, in any order) is a header, an unknown\n"
      "                         name an error; decimal point or comma, not both (see\n"
      "                         --decimal); '#' comments and blank lines skipped; wells with\n"
      "                         the same name and dilution are replicates, one name at\n"
      "                         several dilutions a dilution series; a reader's OVRFLW,\n"
      "                         Masked, ... is a well without a reading; a bad line is an\n"
      "                         error naming it (exit status 1); without --json or --csv the\n"
      "                         assay summary is printed\n"
      "  --assay-report         the assay summary: parameters with standard errors and 95%\n"
      "                         intervals, the 4PL against the 5PL (F test, AICc), the\n"
      "                         standards back-calculated with pass/fail, the verdict with\n"
      "                         LLOQ and ULOQ, the samples with their calibration intervals\n"
      "                         and flags (outside LLOQ-ULOQ reported as <LLOQ or >ULOQ times\n"
      "                         the dilution), the dilution series\n"
      "  --csv FILE             the samples table for a spreadsheet (UTF-8, CR LF)\n"
      "  --re-limit P           a level passes within +-P % relative error (default 20)\n"
      "  --re-limit-edge P      the same at the lowest and highest level (default 25)\n"
      "  --pass-fraction P      at least P % of the levels must pass (default 75)\n"
      "  --min-levels N         and at least N levels, 1 to 127 (default 6)\n"
      "  --cv-limit P           samples whose replicate CV exceeds P % are flagged (default 20)\n"
      "                         The limits' P from 0.1 to 1000, the fraction's from 0 to 100.\n"
      "  With --json the object also holds weighting, parameterNames, standardErrors,\n"
      "  confidenceIntervals, residualStandardError, weightedResidualSumOfSquares,\n"
      "  degreesOfFreedom, modelComparison, standards, acceptance, samples (with reportedText)\n"
      "  and series.\n"
      "\n");
}

}  // namespace cli
