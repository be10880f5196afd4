/*
 * Checks how a list of command line words becomes either a filled CliOptions or an error text,
 * without starting the program. Two lookup functions turn curve and transform names into item
 * numbers, and the parser is tested with the same names and numbers. The later tests cover what
 * depends on neighbouring words: value lists that end by themselves, the double dash, and checks
 * that need the whole line. Valid lines go through a common helper, while lines that must fail
 * call the parser directly to read its error.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

// On an unexpected error this records a failure with the parser's message and returns default
// options, so the test goes on without touching an empty optional.
CliOptions Parsed(const QStringList& arguments) {
  const ParseResult result = ParseCliOptions(arguments);
  EXPECT_TRUE(result.options.has_value()) << result.error.toStdString();
  return result.options.value_or(CliOptions{});
}

TEST(CliOptionsTest, NamesAndIndicesSelectTheSameItems) {
  // A name matches in any case ("5PL") but only as a whole ("spline2" fails). A number is taken as
  // the item itself while it lies in 0 to 9, so "3" is logit-log and "10" gives -1, the value for
  // unknown.
  const struct {
    const char* name;
    int item;
  } curves[] = {{"line", 0}, {"quadratic", 1}, {"cubic", 2},   {"logit-log", 3},   {"logistic", 4},
                {"4pl", 5},  {"5PL", 6},       {"hill", 7},    {"exponential", 8}, {"spline", 9},
                {"3", 3},    {"10", -1},       {"spline2", -1}};
  for (const auto& c : curves) {
    EXPECT_EQ(CurveItemFromName(QString::fromLatin1(c.name)), c.item) << c.name;
  }
  // The same rule with items 0 to 6: "6" is the reciprocal, "7" is one too many.
  const struct {
    const char* name;
    int index;
  } transforms[] = {{"none", 0}, {"log2", 1},       {"log10", 2}, {"square", 3}, {"sqrt", 4},
                    {"exp", 5},  {"reciprocal", 6}, {"6", 6},     {"7", -1},     {"ln", -1}};
  for (const auto& t : transforms) {
    EXPECT_EQ(TransformFromName(QString::fromLatin1(t.name)), t.index) << t.name;
  }
}

TEST(CliOptionsTest, DefaultsAreThoseOfTheWindow) {
  const CliOptions options = Parsed({});
  // A single dash stands for standard input, so a run without a file name reads from there.
  EXPECT_EQ(options.inputPath, QStringLiteral("-"));
  EXPECT_EQ(options.inputs.CurveItem, 0);
  EXPECT_TRUE(options.inputs.ConstantTerm);
  EXPECT_FALSE(options.inputs.GeneralForm);
  EXPECT_FALSE(options.inputs.SubtractBackground);
  EXPECT_DOUBLE_EQ(options.upperMargin, 0.05);
  EXPECT_DOUBLE_EQ(options.lowerMargin, 0.05);
}

TEST(CliOptionsTest, EveryOptionReachesItsField) {
  // One line with many options at once shows that none swallows the words of the next. A name and
  // a number are both used for the transforms: "log10" is item 2, "4" is the square root.
  const CliOptions options = Parsed({"--curve",
                                     "logistic",
                                     "--general",
                                     "--no-constant",
                                     "--x-transform",
                                     "log10",
                                     "--y-transform",
                                     "4",
                                     "--background",
                                     "0.05",
                                     "--upper-margin",
                                     "1",
                                     "--lower-margin",
                                     "0.2",
                                     "--exclude",
                                     "2,5",
                                     "--exclude",
                                     "7",
                                     "--report",
                                     "--crlf",
                                     "--x-from-y",
                                     "0.5",
                                     "-1e-3",
                                     "--y-from-x",
                                     "10",
                                     "--json",
                                     "--plot",
                                     "out.png",
                                     "data.tsv"});
  EXPECT_EQ(options.inputs.CurveItem, 4);
  EXPECT_TRUE(options.inputs.GeneralForm);
  EXPECT_FALSE(options.inputs.ConstantTerm);
  EXPECT_EQ(options.inputs.XTransform, 2);
  EXPECT_EQ(options.inputs.YTransform, 4);
  EXPECT_TRUE(options.inputs.SubtractBackground);
  // The background is kept as the text that was typed, as a window field would hold it.
  EXPECT_EQ(options.inputs.BackgroundText, QStringLiteral("0.05"));
  EXPECT_DOUBLE_EQ(options.upperMargin, 1.0);
  EXPECT_DOUBLE_EQ(options.lowerMargin, 0.2);
  // A repeated --exclude adds to the rows already given; it does not replace them.
  EXPECT_EQ(options.excludedRows, (std::vector<int>{2, 5, 7}));
  EXPECT_TRUE(options.report && options.crlf && options.json);
  // The second value starts with a dash but reads as a number, so it belongs to the list and is
  // not looked up as an option.
  EXPECT_EQ(options.xFromY, (QStringList{"0.5", "-1e-3"}));
  EXPECT_EQ(options.yFromX, (QStringList{"10"}));
  EXPECT_EQ(options.plotPath, QStringLiteral("out.png"));
  EXPECT_EQ(options.inputPath, QStringLiteral("data.tsv"));
}

TEST(CliOptionsTest, BadUsageIsAnError) {
  // The last two cases ask for a report of the spline in both orders, the second by its number 9.
  // The conflict must therefore be found whichever option comes first.
  const QStringList bad[] = {{"--curve"},
                             {"--curve", "parabola"},
                             {"--x-transform", "9"},
                             {"--upper-margin", "wide"},
                             {"--exclude", "0"},
                             {"--exclude", "a,b"},
                             {"--plot"},
                             {"--frobnicate"},
                             {"a.tsv", "b.tsv"},
                             {"--curve", "spline", "--report"},
                             {"--report", "--curve", "9"}};
  for (const QStringList& arguments : bad) {
    const ParseResult result = ParseCliOptions(arguments);
    EXPECT_FALSE(result.options.has_value()) << arguments.join(' ').toStdString();
    EXPECT_FALSE(result.error.isEmpty());
  }
}

// A value that would reach the calculation as something else (a background of 0, an overflowing
// margin) is refused with the option and the value named.
TEST(CliOptionsTest, OptionValuesAreCheckedAndNamedInTheError) {
  // Some values convert to a double and must still be refused: 1e308 is finite but far above the
  // largest margin of 1. 1e309 overflows. Row 128 is one more than the table holds, and a lone
  // comma names no row.
  const struct {
    const char* option;
    const char* value;
  } bad[] = {{"--background", "abc"},     {"--background", "1e309"},   {"--background", ""},
             {"--background", "0.1x"},    {"--upper-margin", "nan"},   {"--upper-margin", "inf"},
             {"--upper-margin", "1e308"}, {"--lower-margin", "-0.01"}, {"--lower-margin", "1.5"},
             {"--lower-margin", ""},      {"--exclude", "128"},        {"--exclude", ","},
             {"--curve", "10"},           {"--y-transform", "ln"}};
  for (const auto& c : bad) {
    const ParseResult result = ParseCliOptions({c.option, c.value});
    EXPECT_FALSE(result.options.has_value()) << c.option << " " << c.value;
    EXPECT_TRUE(result.error.contains(QLatin1String(c.option))) << result.error.toStdString();
    // The value stands between quotes, so even an empty one is visible in the message, as ''.
    EXPECT_TRUE(result.error.contains(QStringLiteral("'%1'").arg(QLatin1String(c.value))))
        << result.error.toStdString();
  }
  // The accepted side of the same limits: both ends of the margin range, 0 and 1, and the last
  // row, 127. Spaces around a number do no harm, and a background may be negative.
  const struct {
    const char* option;
    const char* value;
  } good[] = {{"--background", " 0.05 "}, {"--background", "-1e-3"}, {"--upper-margin", "0"},
              {"--upper-margin", "1"},    {"--lower-margin", "0.2"}, {"--exclude", "127"}};
  for (const auto& c : good) {
    EXPECT_TRUE(ParseCliOptions({c.option, c.value}).options.has_value())
        << c.option << " " << c.value;
  }
}

TEST(CliOptionsTest, AValueListEndsAtTheFirstWordThatIsNotANumber) {
  // "plate.tsv" ends the first list and becomes the input file. "2 3e-1" is one word holding two
  // numbers; it counts as numeric and stays a single entry, not split here.
  const CliOptions options =
      Parsed({"--x-from-y", "0.4", "1.3", "plate.tsv", "--y-from-x", "2 3e-1", "-5", "--json"});
  EXPECT_EQ(options.xFromY, (QStringList{"0.4", "1.3"}));
  EXPECT_EQ(options.inputPath, QStringLiteral("plate.tsv"));
  EXPECT_EQ(options.yFromX, (QStringList{"2 3e-1", "-5"}));
  EXPECT_TRUE(options.json);

  // A lone dash is no number, so it ends the list and names standard input.
  EXPECT_EQ(Parsed({"--y-from-x", "7", "-"}).inputPath, QStringLiteral("-"));
  // A word with a space is judged by its content: this one is not made of numbers and is taken
  // whole as the file name.
  EXPECT_EQ(Parsed({"--y-from-x", "7", "my plate.tsv"}).inputPath, QStringLiteral("my plate.tsv"));
  // An option right after the list option leaves the list empty, which is no error.
  EXPECT_TRUE(Parsed({"--x-from-y", "--report"}).xFromY.isEmpty());
}

TEST(CliOptionsTest, DoubleDashEndsTheOptions) {
  // The double dash closes the value list too, and the word after it is a file name even if it
  // looks like an option.
  const CliOptions options = Parsed({"--x-from-y", "0.4", "--", "--report"});
  EXPECT_EQ(options.xFromY, (QStringList{"0.4"}));
  EXPECT_EQ(options.inputPath, QStringLiteral("--report"));
  EXPECT_FALSE(options.report);
  EXPECT_EQ(Parsed({"--", "-h"}).inputPath, QStringLiteral("-h"));
  EXPECT_FALSE(Parsed({"--", "-h"}).help);
  // The limit of one input file holds across the double dash.
  EXPECT_FALSE(ParseCliOptions({"a.tsv", "--", "b.tsv"}).options.has_value());
}

TEST(CliOptionsTest, HelpAndVersionAreRequests) {
  EXPECT_TRUE(Parsed({"--version"}).version);
  // A spline with a report is refused otherwise; a request for help or the version must win over
  // that check.
  EXPECT_TRUE(Parsed({"--help", "--curve", "spline", "--report"}).help);
  EXPECT_TRUE(Parsed({"--version", "--curve", "spline", "--report"}).version);
}

}  // namespace
}  // namespace cli
