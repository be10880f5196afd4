#include "core/report/report_font.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

namespace core {
namespace {

TEST(ReportFontTest, ChineseCharactersAreTwoColumnsWide) {
  const QFontMetrics metrics(ReportFont());
  const int column = metrics.horizontalAdvance(QLatin1Char('0'));
  ASSERT_GT(column, 0);
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("反应值平均计算残差数据个方程")), 28 * column)
      << "family " << QFontInfo(ReportFont()).family().toStdString();
  for (const char* latin : {" ", "-", "=", "(", "%", "^", "y", "W", "."}) {
    EXPECT_EQ(metrics.horizontalAdvance(QString::fromLatin1(latin)), column) << latin;
  }
}

// Every line of the table, Chinese heading included, is 66 columns wide on the screen.
TEST(ReportFontTest, TheReportTableLinesUpOnScreen) {
  QFile file(QStringLiteral(KC_TEST_DATA_DIR "/report/cubic.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
  const QFontMetrics metrics(ReportFont());
  const int ruler = metrics.horizontalAdvance(QString(66, QLatin1Char('-')));
  const int heading = lines.indexOf(QRegularExpression(QStringLiteral(" +X .*")));
  ASSERT_GT(heading, 0);
  for (int i = heading; i < lines.size() && !lines[i].startsWith(QLatin1Char('=')); ++i) {
    EXPECT_EQ(metrics.horizontalAdvance(lines[i]), ruler) << lines[i].toStdString();
  }
}

}  // namespace
}  // namespace core
