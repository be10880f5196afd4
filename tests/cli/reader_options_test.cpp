// The reader-file options of the command line: each reaches its field, a bad value or a
// combination that cannot run is a usage error naming it.
#include "cli/reader_options.h"

#include <gtest/gtest.h>

#include "cli/cli_options.h"

namespace cli {
namespace {

const QStringList kPlate = {"--plate", "p.xlsx", "--layout", "l.txt", "--standards", "s.txt"};

TEST(ReaderOptionsTest, EveryOptionReachesItsField) {
  const ParseResult listing = ParseCliOptions({"--read-plate", "export.txt", "--json"});
  ASSERT_TRUE(listing.options) << listing.error.toStdString();
  EXPECT_EQ(listing.options->reader.readPlatePath, QStringLiteral("export.txt"));
  EXPECT_TRUE(listing.options->json);

  const ParseResult run =
      ParseCliOptions(kPlate + QStringList{"--block", " 450 ", "--reference-block", "Read 2"});
  ASSERT_TRUE(run.options) << run.error.toStdString();
  EXPECT_EQ(run.options->reader.choice.Block, QStringLiteral("450"));
  EXPECT_EQ(run.options->reader.choice.Reference, QStringLiteral("Read 2"));
  EXPECT_TRUE(ParseCliOptions(kPlate).options->reader.choice.Block.isEmpty());
}

TEST(ReaderOptionsTest, BadValuesAndCombinationsAreRefused) {
  const struct {
    QStringList arguments;
    const char* error;
  } cases[] = {
      {{"--read-plate"}, "--read-plate needs a file name"},
      {kPlate + QStringList{"--block"}, "--block needs a block number or title"},
      {kPlate + QStringList{"--block", "--json"}, "--block needs a block number or title"},
      {kPlate + QStringList{"--reference-block", " "},
       "--reference-block needs a block number or title"},
      {kPlate + QStringList{"--block", "0"},
       "--block: '0' is not a block number 1, 2, ... or a title"},
      {{"--block", "2"}, "--block and --reference-block choose a block of each --plate file"},
      {QStringList{"--read-plate", "r.txt"} + kPlate,
       "--read-plate lists a file's blocks; --plate runs plates: one at a time"},
      {{"--read-plate", "r.txt", "table.txt"},
       "--read-plate names its file; no table FILE with it"},
      {{"--read-plate", "r.txt", "--report"},
       "--read-plate lists a file's blocks: only --json goes with it"},
      {{"--read-plate", "r.txt", "--block", "1"},
       "--read-plate lists a file's blocks: only --json goes with it"},
  };
  for (const auto& c : cases) {
    const ParseResult parsed = ParseCliOptions(c.arguments);
    EXPECT_FALSE(parsed.options) << c.arguments.join(u' ').toStdString();
    EXPECT_EQ(parsed.error, QString::fromUtf8(c.error)) << c.arguments.join(u' ').toStdString();
  }
}

}  // namespace
}  // namespace cli
