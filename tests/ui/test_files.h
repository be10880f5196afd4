// Files in the window tests: a file chosen in the file dialog the next click opens, a file's
// bytes to compare (a file that cannot be read fails the test), the example plates' files.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileDialog>
#include <QString>

#include "ui/when_modal.h"

namespace ui::testing {

inline void ChooseInFileDialog(const QString& path) {
  WhenModal<QFileDialog>([path](QFileDialog& files) {
    files.selectFile(path);
    static_cast<QDialog&>(files).accept();
  });
}

inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

// An example file of docs/examples/plates/ as text.
inline QString ExamplePlateText(const char* name) {
  return QString::fromUtf8(FileBytes(
      QStringLiteral(KC_TEST_DATA_DIR "/../../docs/examples/plates/") + QString::fromLatin1(name)));
}

}  // namespace ui::testing
