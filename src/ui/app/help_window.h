// The help page in a window of the program's own, so that help works offline and on every
// machine, whether or not a browser is registered for HTML: links within the page and to other
// pages beside it are followed, its images shown; links to the web open in the browser.
#pragma once

#include <QTextBrowser>
#include <QWidget>

namespace ui {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Loads the page anew (it may have changed), shows the window and brings it to the front.
  // False, and nothing shown, when the file cannot be read.
  bool ShowPage(const QString& path);

  QTextBrowser* Browser;

 private:
  void ShowPageTitle();
};

}  // namespace ui
