// A main window for a test: shown, its settings file in a folder of its own, its messages
// recorded and answered instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "core/recording_message_boxes.h"
#include "ui/main/main_form.h"

namespace ui::testing {

// The model box's item of the 4PL, "Logistic曲线拟合 (四参数)".
inline constexpr int kFourParameterItem = 5;

class MainFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TMainForm>(core::PreferencesLocation{SettingsFile(), SettingsFile()});
    form->SetMessageBoxes(&boxes);
    form->show();
  }

  QString SettingsFile() const { return m_dir.filePath(QStringLiteral("Preference.ini")); }
  // A path in the test's own folder.
  QString Folder(const QString& relative) const { return m_dir.filePath(relative); }

  QTemporaryDir m_dir;
  core::testing::RecordingMessageBoxes boxes;
  std::unique_ptr<TMainForm> form;
};

}  // namespace ui::testing
