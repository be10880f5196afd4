/*
 * Feeds ReadTable from memory and from a device that never ends, and checks the table or the error
 * that comes back. Read wraps a byte string in a buffer for the cases with a fixed text, and Rows
 * builds texts of a given number of rows to reach the row limit. The endless device shows instead
 * how much is fetched before a rejection. Table rows count from 1 without a skipped header, while
 * the line numbers in errors include it.
 */
#include "cli/table_input.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <utility>

namespace cli {
namespace {

// An input that never ends: its pattern again and again. It counts what has been read of it.
class EndlessInput : public QIODevice {
 public:
  explicit EndlessInput(QByteArray pattern) : m_pattern(std::move(pattern)) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return true; }
  // Counts what QIODevice has fetched, including what it buffers ahead of the reader, so it can
  // exceed what was really used.
  qint64 BytesRead() const { return m_read; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    // The total read so far is the position in the pattern, so the text goes on unbroken across
    // calls: after 16 bytes of a 9-byte pattern the next is index 7. The pattern must not be
    // empty, or the remainder would divide by zero.
    for (qint64 i = 0; i < maxSize; ++i) data[i] = m_pattern[(m_read + i) % m_pattern.size()];
    m_read += maxSize;
    return maxSize;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray m_pattern;
  qint64 m_read = 0;
};

TableInput Read(const QByteArray& text, const std::vector<int>& excludedRows = {}) {
  QBuffer buffer;
  // The data must be set before opening: QBuffer ignores setData while it is open.
  buffer.setData(text);
  buffer.open(QIODevice::ReadOnly);
  return ReadTable(buffer, excludedRows);
}

// Rows(2) gives the lines "1 2" and "2 4", with a tab between the cells and a line feed after the
// last line too.
QByteArray Rows(int count) {
  QByteArray text;
  for (int i = 1; i <= count; ++i)
    text += QByteArray::number(i) + "\t" + QByteArray::number(2 * i) + "\n";
  return text;
}

TEST(TableInputTest, LinesEndAtLineFeedsAsInAPaste) {
  const TableInput input = Read("x\ty\r\n1\t2\r\n 3   4 \n\n5\t6\t7\n8\r9\t10");
  ASSERT_TRUE(input.table) << input.error.toStdString();
  const core::DataTable& table = *input.table;
  const std::pair<const char*, const char*> expected[] = {{"1", "2"}, {"3", "4"},     {"", ""},
                                                          {"5", "6"}, {"8\r9", "10"}, {"", ""}};
  // Row 3 is the empty line, which keeps its place, and row 6 lies past the input. The third cell
  // 7 is dropped, and a carriage return inside a line stays in its cell.
  for (int row = 1; row <= 6; ++row) {
    EXPECT_EQ(table.Cell(core::DataTable::kXColumn, row).toStdString(), expected[row - 1].first)
        << row;
    EXPECT_EQ(table.Cell(core::DataTable::kYColumn, row).toStdString(), expected[row - 1].second)
        << row;
  }
  EXPECT_EQ(core::LastUsedRow(table), 5);
}

TEST(TableInputTest, TheHeaderIsSkippedOnlyOnTheFirstLine) {
  const TableInput input = Read("1\t2\nx\ty\n");
  ASSERT_TRUE(input.table);
  EXPECT_EQ(input.table->Cell(core::DataTable::kXColumn, 2), QStringLiteral("x"));
}

TEST(TableInputTest, TheTableTakes127RowsAndNoMore) {
  EXPECT_TRUE(Read(Rows(127)).table);
  EXPECT_TRUE(Read("x\ty\n" + Rows(127)).table);
  const TableInput rows = Read(Rows(128));
  EXPECT_FALSE(rows.table);
  EXPECT_EQ(rows.error.toStdString(), "line 128: the table holds at most 127 rows");
  EXPECT_EQ(Read("x\ty\n" + Rows(128)).error.toStdString(),
            "line 129: the table holds at most 127 rows");
}

TEST(TableInputTest, ALineMayHave64KiBAndNoMore) {
  // Three bytes of cells and the rest blanks make exactly kMaxLineBytes.
  const QByteArray longest = "1\t2" + QByteArray(kMaxLineBytes - 3, ' ');
  EXPECT_TRUE(Read(longest).table);
  EXPECT_TRUE(Read(longest + "\r\n3\t4\n").table);
  const TableInput tooLong = Read("1\t2\n" + longest + " \n");
  EXPECT_FALSE(tooLong.table);
  EXPECT_EQ(tooLong.error.toStdString(), "line 2 is longer than 65536 bytes");
  // Without a line feed after it the carriage return counts as content, one byte too many; in the
  // line end above it does not.
  EXPECT_FALSE(Read("1\t2\n" + longest + "\r").table);
}

// However much input there is, reading stops where the table is rejected: the rows read are
// bounded by the table's size and the line read by the line limit.
TEST(TableInputTest, EndlessInputIsReadOnlyUpToWhereItIsRejected) {
  EndlessInput rows("3.5\t0.25\n");
  EXPECT_EQ(ReadTable(rows, {}).error.toStdString(), "line 128: the table holds at most 127 rows");
  // The 128 lines take 128 * 9 = 1152 bytes; the wider bound leaves room for buffering.
  EXPECT_LT(rows.BytesRead(), 64 * 1024);

  // No line feed ever comes, so only the length limit can stop this one.
  EndlessInput tabs("\t");
  EXPECT_EQ(ReadTable(tabs, {}).error.toStdString(), "line 1 is longer than 65536 bytes");
  EXPECT_LT(tabs.BytesRead(), 2 * kMaxLineBytes);
}

TEST(TableInputTest, ExcludedRowsAreMarked) {
  // Row 9 lies beyond the five rows of data and is marked all the same.
  const TableInput input = Read(Rows(5), {2, 5, 9});
  ASSERT_TRUE(input.table);
  for (int row = 1; row <= 10; ++row) {
    EXPECT_EQ(input.table->IsExcluded(row), row == 2 || row == 5 || row == 9) << row;
  }
}

}  // namespace
}  // namespace cli
