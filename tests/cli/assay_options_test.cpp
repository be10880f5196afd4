// The assay options on the command line: each reaches its field, a bad value is bad usage.
#include "cli/assay_options.h"

#include <gtest/gtest.h>

#include "cli/cli_options.h"

namespace cli {
namespace {

// The numbers all differ from one another, so two options that write to each other's field would
// be noticed. The weighting is spelled with a capital Y to show that case does not matter.
TEST(AssayOptionsTest, EveryOptionReachesItsField) {
  const ParseResult result =
      ParseCliOptions({"--weight", "1/Y2", "--samples", "s.tsv", "--assay-report", "--csv",
                       "out.csv", "--re-limit", "15", "--re-limit-edge", "30", "--pass-fraction",
                       "80", "--min-levels", "4", "--cv-limit", "12.5", "plate.tsv"});
  // An ASSERT, since the optional is dereferenced on the next line and must not be empty there.
  ASSERT_TRUE(result.options) << result.error.toStdString();
  const CliOptions& o = *result.options;
  EXPECT_EQ(o.inputs.Weight, core::Weighting::InverseY2);
  EXPECT_EQ(o.assay.samplesPath, QStringLiteral("s.tsv"));
  EXPECT_TRUE(o.assay.report);
  EXPECT_EQ(o.assay.csvPath, QStringLiteral("out.csv"));
  EXPECT_EQ(o.assay.settings.ReLimit, 15);
  EXPECT_EQ(o.assay.settings.ReLimitEdge, 30);
  EXPECT_EQ(o.assay.settings.PassFraction, 80);
  EXPECT_EQ(o.assay.settings.MinLevels, 4);
  EXPECT_EQ(o.assay.settings.CvLimit, 12.5);
  EXPECT_EQ(o.inputPath, QStringLiteral("plate.tsv"));
}

// An empty command line parses successfully: no weighting, no samples, no report, and six levels
// as the minimum for acceptance.
TEST(AssayOptionsTest, DefaultsChangeNothing) {
  const ParseResult result = ParseCliOptions({});
  ASSERT_TRUE(result.options);
  EXPECT_EQ(result.options->inputs.Weight, core::Weighting::None);
  EXPECT_TRUE(result.options->assay.samplesPath.isEmpty());
  EXPECT_FALSE(result.options->assay.report);
  EXPECT_EQ(result.options->assay.settings.MinLevels, 6);
}

TEST(AssayOptionsTest, ABadValueIsNamed) {
  const struct {
    QStringList arguments;
    const char* error;
  } cases[] = {
      {{"--weight", "1/y3"}, "--weight needs none, 1/y, 1/y2, 1/x or 1/x2"},
      {{"--weight"}, "--weight needs none, 1/y, 1/y2, 1/x or 1/x2"},
      {{"--samples"}, "--samples needs a file name"},
      {{"--csv", ""}, "--csv needs a file name"},
      {{"--re-limit", "-1"}, "--re-limit needs a percentage from 0.1 to 1000"},
      {{"--re-limit", "0"}, "--re-limit needs a percentage from 0.1 to 1000"},
      {{"--re-limit-edge", "abc"}, "--re-limit-edge needs a percentage from 0.1 to 1000"},
      {{"--pass-fraction", "101"}, "--pass-fraction needs a percentage from 0 to 100"},
      {{"--min-levels", "2.5"}, "--min-levels needs a whole number from 1 to 127"},
      {{"--min-levels", "0"}, "--min-levels needs a whole number from 1 to 127"},
      {{"--min-levels", "128"}, "--min-levels needs a whole number from 1 to 127"},
      {{"--cv-limit", "inf"}, "--cv-limit needs a percentage from 0.1 to 1000"},
      {{"--cv-limit", "1001"}, "--cv-limit needs a percentage from 0.1 to 1000"},
  };
  for (const auto& c : cases) {
    const ParseResult result = ParseCliOptions(c.arguments);
    EXPECT_FALSE(result.options) << c.arguments.join(u' ').toStdString();
    EXPECT_EQ(result.error.toStdString(), c.error);
  }
}

}  // namespace
}  // namespace cli
