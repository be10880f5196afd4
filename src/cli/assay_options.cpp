#include "cli/assay_options.h"

#include <cmath>

#include "core/table/number_text.h"

namespace cli {

namespace {

// A number in the data table's syntax, within [low, high].
std::optional<double> NumberIn(const std::optional<QString>& value, double low, double high) {
  if (!value) return std::nullopt;
  const std::optional<double> number = core::ParseNumber(core::TrimBlanks(*value));
  if (!number || *number < low || *number > high) return std::nullopt;
  return number;
}

AssayOptionParse Handled(const QString& error = {}) { return {true, error}; }

AssayOptionParse ReadLimit(const QString& argument,
                           const std::optional<QString>& value,
                           AssayCliOptions& assay) {
  assay::AssaySettings& s = assay.settings;
  if (argument == QLatin1String("--min-levels")) {
    bool ok = false;
    const int levels = value ? value->trimmed().toInt(&ok) : 0;
    if (!ok || levels < 0) return Handled(argument + QStringLiteral(" needs a whole number >= 0"));
    s.MinLevels = levels;
    return Handled();
  }
  const bool fraction = argument == QLatin1String("--pass-fraction");
  const std::optional<double> number = NumberIn(value, 0, fraction ? 100 : HUGE_VAL);
  if (!number) {
    return Handled(argument + (fraction ? QStringLiteral(" needs a percentage from 0 to 100")
                                        : QStringLiteral(" needs a percentage >= 0")));
  }
  if (argument == QLatin1String("--re-limit")) s.ReLimit = *number;
  if (argument == QLatin1String("--re-limit-edge")) s.ReLimitEdge = *number;
  if (fraction) s.PassFraction = *number;
  if (argument == QLatin1String("--cv-limit")) s.CvLimit = *number;
  return Handled();
}

AssayOptionParse ReadPath(const QString& argument,
                          const std::optional<QString>& value,
                          QString& path) {
  if (!value || value->isEmpty()) return Handled(argument + QStringLiteral(" needs a file name"));
  path = *value;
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
    return ReadPath(argument, nextValue(), assay.samplesPath);
  if (argument == QLatin1String("--csv")) return ReadPath(argument, nextValue(), assay.csvPath);
  for (const char* limit :
       {"--re-limit", "--re-limit-edge", "--pass-fraction", "--min-levels", "--cv-limit"}) {
    if (argument == QLatin1String(limit)) return ReadLimit(argument, nextValue(), assay);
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
      "                         name an error; decimal point or comma, not both; '#' comments\n"
      "                         and blank lines skipped; wells with the same name and dilution\n"
      "                         are replicates, one name at several dilutions a dilution\n"
      "                         series; a reader's OVRFLW, Masked, ... is a well without a\n"
      "                         reading; a bad line is an error naming it (exit status 1);\n"
      "                         without --json or --csv the assay summary is printed\n"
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
      "  --min-levels N         and at least N levels (default 6)\n"
      "  --cv-limit P           samples whose replicate CV exceeds P % are flagged (default 20)\n"
      "  With --json the object also holds weighting, parameterNames, standardErrors,\n"
      "  confidenceIntervals, residualStandardError, weightedResidualSumOfSquares,\n"
      "  degreesOfFreedom, modelComparison, standards, acceptance, samples (with reportedText)\n"
      "  and series.\n"
      "\n");
}

}  // namespace cli
