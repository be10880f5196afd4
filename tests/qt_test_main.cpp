// Test main for the Qt-based layers: an application object on the offscreen platform, so that
// fonts, images and widgets work without a display. The windows' tests name a screen of their own
// (KC_TEST_SCREEN, the platform's configuration file): the common laptop's 1366 x 768.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

int main(int argc, char** argv) {
#ifdef KC_TEST_SCREEN
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KC_TEST_SCREEN);
#else
  qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  QApplication app(argc, argv);
  std::setlocale(LC_ALL, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
