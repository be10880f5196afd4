// The plate options of the command line: each reaches its field, and a plate run refuses what it
// lacks or cannot take.
#include "cli/plate_options.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/cli_options.h"

namespace cli {
namespace {

TEST(PlateOptionsTest, EveryOptionReachesItsField) {
  // The --plate option comes twice and takes several paths the first time; its list ends at the
  // next option.
  const ParseResult parsed = ParseCliOptions(
      {"--plate",   "a.txt",       "day1",       "--layout", "layout.txt", "--standards",
       "std.txt",   "--dilutions", "dil.txt",    "--qcs",    "qc.txt",     "--no-blank-background",
       "--threads", "3",           "--qc-limit", "15",       "--plate",    "b.txt",
       "--curve",   "4pl"});
  // Fatal, since the options are read through parsed.options right after. On failure the parser's
  // own message is shown.
  ASSERT_TRUE(parsed.options) << parsed.error.toStdString();
  const PlateCliOptions& plates = parsed.options->plates;
  // The second --plate adds its path to the first one's instead of replacing them, and the order
  // of typing is kept.
  EXPECT_EQ(plates.platePaths, (QStringList{"a.txt", "day1", "b.txt"}));
  EXPECT_EQ(plates.layoutPath, QStringLiteral("layout.txt"));
  EXPECT_EQ(plates.standardsPath, QStringLiteral("std.txt"));
  EXPECT_EQ(plates.dilutionsPath, QStringLiteral("dil.txt"));
  EXPECT_EQ(plates.qcsPath, QStringLiteral("qc.txt"));
  EXPECT_FALSE(plates.blankBackground);
  EXPECT_EQ(plates.threads, 3);
  EXPECT_EQ(plates.qc.RecoveryLimit, 15);
  // The curve is no plate option: it lands in the inputs, where 4pl is item 5.
  EXPECT_EQ(parsed.options->inputs.CurveItem, 5);

  // An empty command line parses too. The plates are copied here, not referenced, because the
  // ParseResult is a temporary that ends with this statement.
  const PlateCliOptions defaults = ParseCliOptions({}).options->plates;
  EXPECT_TRUE(defaults.platePaths.isEmpty());
  EXPECT_TRUE(defaults.blankBackground);
  // Zero can only mean that --threads was not given: typed as a number it is refused, as the next
  // test shows.
  EXPECT_EQ(defaults.threads, 0);
  EXPECT_EQ(defaults.qc.RecoveryLimit, 20);
}

TEST(PlateOptionsTest, APlateRunRefusesWhatItLacksOrCannotTake) {
  // Holds the three options that the first cases lack in turn, so a case built on it is refused
  // for what it adds.
  const QStringList plate = {"--plate", "p.txt", "--layout", "l.txt", "--standards", "s.txt"};
  const struct {
    QStringList arguments;
    const char* error;
  } cases[] = {
      {{"--plate"}, "--plate needs files or folders"},
      {{"--plate", "p.txt", "--standards", "s.txt"}, "--plate needs --layout"},
      {{"--plate", "p.txt", "--layout", "l.txt"}, "--plate needs --standards"},
      {{"--layout", "l.txt"}, "--layout, --standards, --dilutions and --qcs need --plate"},
      {plate + QStringList{"table.txt"}, "--plate reads the plates; no table FILE with it"},
      {plate + QStringList{"--samples", "u.txt"},
       "--plate takes its samples from the layout; no --samples with it"},
      {plate + QStringList{"--exclude", "2"},
       "--exclude names table rows; a plate's standards come from its layout"},
      {plate + QStringList{"--x-from-y", "1"}, "--x-from-y and --y-from-x are not for plate runs"},
      {plate + QStringList{"--threads", "0"}, "--threads needs a whole number >= 1"},
      {plate + QStringList{"--qc-limit", "-5"}, "--qc-limit needs a percentage >= 0"},
      {plate + QStringList{"--dilutions"}, "--dilutions needs a file name"},
  };
  // A refusal has two sides: no options come back, and the message is exactly the expected one.
  // The arguments are printed to tell which case failed.
  for (const auto& c : cases) {
    const ParseResult parsed = ParseCliOptions(c.arguments);
    EXPECT_FALSE(parsed.options) << c.arguments.join(u' ').toStdString();
    EXPECT_EQ(parsed.error.toStdString(), c.error) << c.arguments.join(u' ').toStdString();
  }
}

}  // namespace
}  // namespace cli
