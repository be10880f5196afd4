#include "ui/app/help_window.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/widgets/window_fit.h"

namespace ui {
namespace {

constexpr QSize kWindowSize{760, 600};
constexpr int kTextPixels = 14;

QFont HelpFont() {
  QFont font;
  font.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("Microsoft YaHei")});
  font.setPixelSize(kTextPixels);
  return font;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("帮助"));
  PutAtPlace(*this, kWindowSize, {}, std::nullopt);
  Browser = new QTextBrowser(this);
  Browser->setObjectName(QStringLiteral("HelpBrowser"));
  Browser->setFont(HelpFont());
  Browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Browser);

  connect(Browser, &QTextBrowser::sourceChanged, this, &HelpWindow::ShowPageTitle);
  connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, Browser,
          &QTextBrowser::backward);
  connect(new QShortcut(QKeySequence::Forward, this), &QShortcut::activated, Browser,
          &QTextBrowser::forward);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
}

bool HelpWindow::ShowPage(const QString& path) {
  const QFileInfo page(path);
  if (!page.isFile() || !page.isReadable()) return false;
  const QUrl url = QUrl::fromLocalFile(page.absoluteFilePath());
  if (Browser->source().adjusted(QUrl::RemoveFragment) == url) {
    Browser->reload();
  } else {
    Browser->clearHistory();
    Browser->setSource(url);
  }
  ShowPageTitle();
  show();
  raise();
  activateWindow();
  return true;
}

void HelpWindow::ShowPageTitle() {
  const QString title = Browser->documentTitle();
  setWindowTitle(title.isEmpty() ? QStringLiteral("帮助") : title);
}

}  // namespace ui
