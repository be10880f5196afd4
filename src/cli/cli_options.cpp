#include "cli/cli_options.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/fit/curve_items.h"
#include "core/table/clipboard_text.h"
#include "core/table/data_table.h"
#include "core/table/number_text.h"
#include "core/window/view_rules.h"

namespace cli {
namespace {

constexpr std::array kTransformNames = {"none", "log2", "log10",     "square",
                                        "sqrt", "exp",  "reciprocal"};

// An index typed as a number, 0..count - 1; nothing for a word.
std::optional<int> IndexTyped(const QString& text, int count) {
  bool isNumber = false;
  const int index = text.toInt(&isNumber);
  if (!isNumber) return std::nullopt;
  return index >= 0 && index < count ? index : -1;
}

template <size_t N>
int IndexFromName(const QString& name, const std::array<const char*, N>& names) {
  if (const std::optional<int> index = IndexTyped(name, static_cast<int>(N))) return *index;
  for (size_t i = 0; i < N; ++i) {
    if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Rows of the data table, 1..127, separated by commas.
std::optional<std::vector<int>> ParseRowList(const QString& text) {
  std::vector<int> rows;
  // Empty parts are dropped, so "2,,5" gives rows 2 and 5. Order and duplicates are kept.
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int row = part.trimmed().toInt(&ok);
    // One bad entry rejects the whole list; the rows before it are not returned.
    if (!ok || row < 1 || row > core::DataTable::kLastRow) return std::nullopt;
    rows.push_back(row);
  }
  // Reached with no rows for an empty text or one of commas alone, which counts as an error and
  // not as "exclude nothing".
  if (rows.empty()) return std::nullopt;
  return rows;
}

// A number in the data table's syntax, blanks around it ignored, as the window reads its edits.
std::optional<double> ParseValue(const QString& text) {
  return core::ParseNumber(core::TrimBlanks(text));
}

// The initial-estimate margins go from 0 (the asymptote at the extreme response) to 1, the widest
// the window offers (a whole response range beyond it, with Ctrl or Alt held). Far wider ones,
// and infinite ones, overflow the estimate.
bool IsMargin(const std::optional<double>& value) { return value && *value >= 0 && *value <= 1; }

// A word that goes into a value list: one or more entries, as a list cuts them, each a number.
bool IsListValue(const QString& word) {
  const QStringList entries = core::SplitListEntries(word);
  // std::all_of is true for an empty list, so without the first test a word with no entries would
  // pass as a number.
  return !entries.isEmpty() && std::all_of(entries.cbegin(), entries.cend(),
                                           [](const QString& e) { return core::IsNumberText(e); });
}

// A forward cursor over the arguments. It keeps a reference to the list, which must outlive the
// reader.
class ArgumentReader {
 public:
  explicit ArgumentReader(const QStringList& arguments) : m_arguments(arguments) {}
  bool AtEnd() const { return m_next >= m_arguments.size(); }
  // Does not check the end itself; callers test AtEnd() first.
  QString Next() { return m_arguments.at(m_next++); }
  // Takes the next argument whatever it looks like, so in "--curve --json" the text "--json" is
  // read as the curve name and then refused. The result is empty only when no arguments are left.
  std::optional<QString> Value() {
    if (AtEnd()) return std::nullopt;
    return Next();
  }
  // The values of an option that takes several: the following arguments up to the first one
  // that is not a number (the input file, the next option or "--").
  QStringList Values() {
    // The argument that stops the loop is looked at but not consumed, so the main loop reads it
    // next. A numeric file name would be taken as a value unless "--" stands before it.
    QStringList values;
    while (!AtEnd() && IsListValue(m_arguments.at(m_next))) values << Next();
    return values;
  }
  // Every following argument up to the next option: the files of an option that takes several.
  QStringList Words() {
    // Stops at "--" as well as at a named option, but not at "-h" or "-", which count as words
    // here.
    QStringList words;
    while (!AtEnd() && !m_arguments.at(m_next).startsWith(QLatin1String("--"))) words << Next();
    return words;
  }

 private:
  const QStringList& m_arguments;
  qsizetype m_next = 0;
};

ParseResult Error(const QString& text) { return ParseResult{std::nullopt, text}; }

// "--option: 'value' is not ...", the value quoted so that an empty one shows.
ParseResult BadValue(const QString& option, const QString& value, const QString& expected) {
  // The three texts go in with one arg() call, so a "%1" typed in the value stays as it is and is
  // not replaced in turn.
  return Error(QStringLiteral("%1: '%2' is not %3").arg(option, value, expected));
}

ParseResult MissingValue(const QString& option) {
  return Error(option + QStringLiteral(" needs a value"));
}

}  // namespace

int CurveItemFromName(const QString& name) {
  if (const std::optional<int> index = IndexTyped(name, core::kCurveItemCount)) return *index;
  return core::CurveItemNamed(name);
}
int TransformFromName(const QString& name) { return IndexFromName(name, kTransformNames); }

ParseResult ParseCliOptions(const QStringList& arguments, const CliOptions& base) {
  CliOptions options = base;
  bool inputSeen = false;
  // A list given on the command line replaces the work file's.
  bool xFromYGiven = false, yFromXGiven = false;
  bool optionsEnded = false;  // after "--" every argument is the input file
  ArgumentReader reader(arguments);
  while (!reader.AtEnd()) {
    const QString argument = reader.Next();
    const bool isOption = !optionsEnded && (argument.startsWith(QLatin1String("--")) ||
                                            argument == QLatin1String("-h"));
    if (!isOption) {
      if (inputSeen) return Error(QStringLiteral("only one input file may be given"));
      options.inputPath = argument;
      options.inputGiven = true;
      inputSeen = true;
    } else if (argument == QLatin1String("--")) {
      optionsEnded = true;
    } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      options.help = true;
    } else if (argument == QLatin1String("--version")) {
      options.version = true;
    } else if (argument == QLatin1String("--curve")) {
      const auto value = reader.Value();
      if (!value) return MissingValue(argument);
      const int item = CurveItemFromName(*value);
      if (item < 0) return BadValue(argument, *value, QStringLiteral("a curve name or 0-9"));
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
      if (!value) return MissingValue(argument);
      const int index = TransformFromName(*value);
      if (index < 0) return BadValue(argument, *value, QStringLiteral("a transform name or 0-6"));
      (argument == QLatin1String("--x-transform") ? options.inputs.XTransform
                                                  : options.inputs.YTransform) = index;
    } else if (argument == QLatin1String("--background")) {
      const auto value = reader.Value();
      if (!value) return MissingValue(argument);
      if (!ParseValue(*value)) return BadValue(argument, *value, QStringLiteral("a number"));
      options.inputs.SubtractBackground = true;
      options.inputs.BackgroundText = *value;
    } else if (argument == QLatin1String("--upper-margin") ||
               argument == QLatin1String("--lower-margin")) {
      const auto value = reader.Value();
      if (!value) return MissingValue(argument);
      const std::optional<double> margin = ParseValue(*value);
      if (!IsMargin(margin)) {
        return BadValue(argument, *value, QStringLiteral("a number from 0 to 1"));
      }
      (argument == QLatin1String("--upper-margin") ? options.upperMargin : options.lowerMargin) =
          *margin;
    } else if (argument == QLatin1String("--exclude")) {
      const auto value = reader.Value();
      if (!value) return MissingValue(argument);
      const auto rows = ParseRowList(*value);
      if (!rows) {
        return BadValue(argument, *value, QStringLiteral("a list of table rows 1-127 such as 2,5"));
      }
      options.excludedRows.insert(options.excludedRows.end(), rows->begin(), rows->end());
    } else if (argument == QLatin1String("--report")) {
      options.report = true;
    } else if (argument == QLatin1String("--crlf")) {
      options.crlf = true;
    } else if (argument == QLatin1String("--x-from-y")) {
      if (!std::exchange(xFromYGiven, true)) options.xFromY.clear();
      options.xFromY << reader.Values();
    } else if (argument == QLatin1String("--y-from-x")) {
      if (!std::exchange(yFromXGiven, true)) options.yFromX.clear();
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
    } else if (const InputOptionParse input = ParseInputOption(
                   argument, [&] { return reader.Value(); }, options.input);
               input.handled) {
      if (!input.error.isEmpty()) return Error(input.error);
    } else if (const PlateOptionParse plate = ParsePlateOption(
                   argument, [&] { return reader.Value(); }, [&] { return reader.Words(); },
                   options.plates);
               plate.handled) {
      if (!plate.error.isEmpty()) return Error(plate.error);
    } else if (const SessionOptionParse session = ParseSessionOption(
                   argument, [&] { return reader.Value(); }, options);
               session.handled) {
      if (!session.error.isEmpty()) return Error(session.error);
    } else if (const PlateOptionParse readerFile = ParseReaderOption(
                   argument, [&] { return reader.Value(); }, options.reader);
               readerFile.handled) {
      if (!readerFile.error.isEmpty()) return Error(readerFile.error);
    } else {
      return Error(QStringLiteral("unknown option ") + argument);
    }
  }
  const int curveCode = core::CurveItems()[options.inputs.CurveItem].curveCode;
  if (options.report && !options.help && !options.version &&
      !core::ViewRulesFor(core::View::Curve, curveCode).button8Enabled) {
    return Error(QStringLiteral("--report: the report is not available for the cubic spline"));
  }
  if (const QString conflict = PlateOptionsConflict(options); !conflict.isEmpty())
    return Error(conflict);
  if (const QString conflict = ReaderOptionsConflict(options); !conflict.isEmpty())
    return Error(conflict);
  if (const QString conflict = SessionOptionsConflict(options); !conflict.isEmpty())
    return Error(conflict);
  return ParseResult{options, QString()};
}

}  // namespace cli
