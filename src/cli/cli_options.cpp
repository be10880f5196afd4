#include "cli/cli_options.h"

#include <array>

namespace cli {
namespace {

constexpr std::array kCurveNames = {"line", "quadratic", "cubic", "logit-log",   "logistic",
                                    "4pl",  "5pl",       "hill",  "exponential", "spline"};
constexpr std::array kTransformNames = {"none", "log2", "log10",     "square",
                                        "sqrt", "exp",  "reciprocal"};

template <size_t N>
int IndexFromName(const QString& name, const std::array<const char*, N>& names) {
  bool isNumber = false;
  const int index = name.toInt(&isNumber);
  if (isNumber) return index >= 0 && index < static_cast<int>(N) ? index : -1;
  for (size_t i = 0; i < N; ++i) {
    if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::optional<std::vector<int>> ParseRowList(const QString& text) {
  std::vector<int> rows;
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int row = part.trimmed().toInt(&ok);
    if (!ok || row < 1) return std::nullopt;
    rows.push_back(row);
  }
  return rows;
}

class ArgumentReader {
 public:
  explicit ArgumentReader(const QStringList& arguments) : m_arguments(arguments) {}
  bool AtEnd() const { return m_next >= m_arguments.size(); }
  QString Next() { return m_arguments.at(m_next++); }
  std::optional<QString> Value() {
    if (AtEnd()) return std::nullopt;
    return Next();
  }
  // The values of an option that takes several: every following argument up to the next option.
  QStringList Values() {
    QStringList values;
    while (!AtEnd() && !m_arguments.at(m_next).startsWith(QLatin1String("--"))) {
      values << Next();
    }
    return values;
  }
  // Every following argument up to the next option: the files of an option that takes several.
  QStringList Words() {
    QStringList words;
    while (!AtEnd() && !m_arguments.at(m_next).startsWith(QLatin1String("--"))) words << Next();
    return words;
  }

 private:
  const QStringList& m_arguments;
  qsizetype m_next = 0;
};

ParseResult Error(const QString& text) { return ParseResult{std::nullopt, text}; }

}  // namespace

int CurveItemFromName(const QString& name) { return IndexFromName(name, kCurveNames); }
int TransformFromName(const QString& name) { return IndexFromName(name, kTransformNames); }

ParseResult ParseCliOptions(const QStringList& arguments) {
  CliOptions options;
  bool inputSeen = false;
  ArgumentReader reader(arguments);
  while (!reader.AtEnd()) {
    const QString argument = reader.Next();
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      options.help = true;
    } else if (argument == QLatin1String("--curve")) {
      const auto value = reader.Value();
      const int item = value ? CurveItemFromName(*value) : -1;
      if (item < 0) return Error(QStringLiteral("--curve needs a curve name or an index 0-9"));
      options.inputs.CurveItem = item;
    } else if (argument == QLatin1String("--general")) {
      options.inputs.GeneralForm = true;
    } else if (argument == QLatin1String("--constant")) {
      options.inputs.ConstantTerm = true;
    } else if (argument == QLatin1String("--no-constant")) {
      options.inputs.ConstantTerm = false;
    } else if (argument == QLatin1String("--x-transform") ||
               argument == QLatin1String("--y-transform")) {
      const auto value = reader.Value();
      const int index = value ? TransformFromName(*value) : -1;
      if (index < 0) return Error(argument + QStringLiteral(" needs a transform name or 0-6"));
      (argument == QLatin1String("--x-transform") ? options.inputs.XTransform
                                                  : options.inputs.YTransform) = index;
    } else if (argument == QLatin1String("--background")) {
      const auto value = reader.Value();
      if (!value) return Error(QStringLiteral("--background needs a value"));
      options.inputs.SubtractBackground = true;
      options.inputs.BackgroundText = *value;
    } else if (argument == QLatin1String("--upper-margin") ||
               argument == QLatin1String("--lower-margin")) {
      const auto value = reader.Value();
      bool ok = false;
      const double margin = value ? value->toDouble(&ok) : 0.0;
      if (!ok) return Error(argument + QStringLiteral(" needs a number"));
      (argument == QLatin1String("--upper-margin") ? options.upperMargin : options.lowerMargin) =
          margin;
    } else if (argument == QLatin1String("--exclude")) {
      const auto value = reader.Value();
      const auto rows = value ? ParseRowList(*value) : std::nullopt;
      if (!rows) return Error(QStringLiteral("--exclude needs row numbers such as 2,5"));
      options.excludedRows.insert(options.excludedRows.end(), rows->begin(), rows->end());
    } else if (argument == QLatin1String("--report")) {
      options.report = true;
    } else if (argument == QLatin1String("--crlf")) {
      options.crlf = true;
    } else if (argument == QLatin1String("--x-from-y")) {
      options.xFromY << reader.Values();
    } else if (argument == QLatin1String("--y-from-x")) {
      options.yFromX << reader.Values();
    } else if (argument == QLatin1String("--json")) {
      options.json = true;
    } else if (argument == QLatin1String("--plot")) {
      const auto value = reader.Value();
      if (!value || value->isEmpty()) return Error(QStringLiteral("--plot needs a file name"));
      options.plotPath = *value;
    } else if (const AssayOptionParse assay = ParseAssayOption(
                   argument, [&] { return reader.Value(); }, options.inputs, options.assay);
               assay.handled) {
      if (!assay.error.isEmpty()) return Error(assay.error);
    } else if (const PlateOptionParse plate = ParsePlateOption(
                   argument, [&] { return reader.Value(); }, [&] { return reader.Words(); },
                   options.plates);
               plate.handled) {
      if (!plate.error.isEmpty()) return Error(plate.error);
    } else if (argument.startsWith(QLatin1String("--"))) {
      return Error(QStringLiteral("unknown option ") + argument);
    } else if (!inputSeen) {
      options.inputPath = argument;
      inputSeen = true;
    } else {
      return Error(QStringLiteral("only one input file may be given"));
    }
  }
  if (const QString conflict = PlateOptionsConflict(options); !conflict.isEmpty())
    return Error(conflict);
  return ParseResult{options, QString()};
}

}  // namespace cli
