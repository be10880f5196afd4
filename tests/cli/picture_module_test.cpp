// The picture of --plot comes from a module loaded only for it: the program draws the window's
// own picture through it, and a run without a picture loads neither Qt Gui nor libzip.
#include "cli/picture_module.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>

#include "core/fit/curve_items.h"
#include "core/fit/regress_command.h"
#include "core/plot/plot_painter.h"
#include "core/recording_message_boxes.h"
#include "core/table/data_table.h"

namespace cli {
namespace {

const double kStandardCurve[][2] = {{0.1, 0.08}, {0.5, 0.2}, {1, 0.35},  {5, 1.1},
                                    {10, 1.6},   {50, 2.5},  {100, 2.8}, {500, 3.05}};

QByteArray StandardCurveText() {
  QByteArray text;
  for (const auto& row : kStandardCurve)
    text += QByteArray::number(row[0]) + '\t' + QByteArray::number(row[1]) + '\n';
  return text;
}

// The file names of the libraries the dynamic loader maps for a run of the program, from its
// LD_DEBUG=files report on standard error.
QStringList LibrariesOfRun(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(KC_CLI_PROGRAM), arguments);
  process.write(StandardCurveText());
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0);
  QStringList libraries;
  for (const QByteArray& line : process.readAllStandardError().split('\n')) {
    const qsizetype file = line.indexOf("file=");
    if (file < 0 || !line.contains("generating link map")) continue;
    const QByteArray name = line.mid(file + 5).split(' ').first();
    libraries << QString::fromUtf8(name.mid(name.lastIndexOf('/') + 1));
  }
  return libraries;
}

bool Loads(const QStringList& libraries, const char* prefix) {
  return std::any_of(libraries.begin(), libraries.end(), [prefix](const QString& library) {
    return library.startsWith(QLatin1String(prefix));
  });
}

TEST(PictureModuleTest, OnlyARunThatDrawsLoadsQtGui) {
  const QStringList plain = LibrariesOfRun({"--curve", "4pl", "--json"});
  ASSERT_TRUE(Loads(plain, "libQt6Core")) << plain.join(u' ').toStdString();
  EXPECT_FALSE(Loads(plain, "libQt6Gui")) << plain.join(u' ').toStdString();
  EXPECT_FALSE(Loads(plain, "kalvora-calc-picture")) << plain.join(u' ').toStdString();
  EXPECT_FALSE(Loads(plain, "libzip")) << plain.join(u' ').toStdString();

  QTemporaryDir dir;
  const QStringList drawing =
      LibrariesOfRun({"--curve", "4pl", "--plot", dir.filePath(QStringLiteral("curve.png"))});
  EXPECT_TRUE(Loads(drawing, "kalvora-calc-picture.so")) << drawing.join(u' ').toStdString();
  EXPECT_TRUE(Loads(drawing, "libQt6Gui")) << drawing.join(u' ').toStdString();
}

// The module paints with its own copy of the drawing code: its picture is the one the window
// paints for the same fit, pixel for pixel.
TEST(PictureModuleTest, ThePictureIsTheWindowsPicture) {
  core::DataTable table;
  for (int r = 0; r < static_cast<int>(std::size(kStandardCurve)); ++r) {
    table.SetCell(1, r + 1, QString::number(kStandardCurve[r][0]));
    table.SetCell(2, r + 1, QString::number(kStandardCurve[r][1]));
  }
  core::AppState state;
  state.Inputs.CurveItem = 5;  // 4PL
  state.CurveCode = core::CurveItems()[5].curveCode;
  state.Estimates = {0.05, 0.05, false};
  core::testing::RecordingMessageBoxes boxes;
  QImage windowPicture;
  core::RegressCommand(state, table, boxes, [&] { windowPicture = core::DrawCurve(state); });
  ASSERT_FALSE(windowPicture.isNull());

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("curve.png"));
  QProcess process;
  process.start(QStringLiteral(KC_CLI_PROGRAM), {"--curve", "4pl", "--plot", path});
  process.write(StandardCurveText());
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(60000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QImage programPicture(path);
  ASSERT_EQ(programPicture.size(), windowPicture.size());
  EXPECT_EQ(programPicture.convertToFormat(QImage::Format_ARGB32),
            windowPicture.convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
}  // namespace cli
