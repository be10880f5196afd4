#include "ui/results/picture_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QMenu>
#include <QSpinBox>

#include "core/files/atomic_file.h"
#include "workbench/picture/assay_plot.h"
#include "workbench/results/picture_files.h"

namespace ui {

namespace {

constexpr int kLargestSide = 20000;

QSpinBox* SideBox(int value) {
  auto* box = new QSpinBox;
  box->setRange(100, kLargestSide);
  box->setSuffix(QStringLiteral(" 像素"));
  box->setValue(value);
  return box;
}

std::optional<QSize> SizeDialog(QWidget* parent, QSize shown) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("图形尺寸"));
  auto* form = new QFormLayout(&dialog);
  QSpinBox* width = SideBox(shown.width());
  QSpinBox* height = SideBox(shown.height());
  form->addRow(QStringLiteral("宽度(&W):"), width);
  form->addRow(QStringLiteral("高度(&H):"), height);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return QSize(width->value(), height->value());
}

QAction* NewAction(QObject* parent, const char* name, const QString& caption) {
  auto* action = new QAction(caption, parent);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

}  // namespace

PictureCommands::PictureCommands(AssayPlotView& view, workbench::Controller& controller)
    : QObject(&view), m_view(view), m_controller(controller) {
  CopyAction = NewAction(this, "CopyPicture", QStringLiteral("复制图形(&C)"));
  CopyAction->setShortcut(QKeySequence::Copy);
  CopyAction->setShortcutContext(Qt::WidgetShortcut);
  CopySizedAction = NewAction(this, "CopyPictureSized", QStringLiteral("按尺寸复制图形(&Z)..."));
  SaveAction = NewAction(this, "SavePicture", QStringLiteral("保存图形(&S)..."));
  SaveSizedAction = NewAction(this, "SavePictureSized", QStringLiteral("按尺寸保存图形(&T)..."));
  view.addAction(CopyAction);
  view.setFocusPolicy(Qt::ClickFocus);
  view.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&view, &QWidget::customContextMenuRequested, this, &PictureCommands::ShowMenu);

  AskSavePath = [this] {
    return QFileDialog::getSaveFileName(
        &m_view, QStringLiteral("保存图形"),
        QDir(m_folder).filePath(QStringLiteral("标准曲线.png")),
        QStringLiteral("PNG 图像 (*.png);;SVG 矢量图 (*.svg);;PDF 文件 (*.pdf)"));
  };
  AskSize = [this](QSize shown) { return SizeDialog(&m_view, shown); };

  connect(CopyAction, &QAction::triggered, this, [this] { Copy(m_view.size()); });
  connect(CopySizedAction, &QAction::triggered, this, [this] {
    if (const std::optional<QSize> size = AskSize(m_view.size())) Copy(*size);
  });
  connect(SaveAction, &QAction::triggered, this, [this] {
    if (const QString path = AskSavePath(); !path.isEmpty()) Save(path, m_view.size());
  });
  connect(SaveSizedAction, &QAction::triggered, this, [this] {
    const std::optional<QSize> size = AskSize(m_view.size());
    if (!size) return;
    if (const QString path = AskSavePath(); !path.isEmpty()) Save(path, *size);
  });
}

void PictureCommands::ShowMenu(const QPoint& at) {
  const bool fitted = m_controller.Assay().HasFit();
  QMenu menu(&m_view);
  for (QAction* action : {CopyAction, CopySizedAction, SaveAction, SaveSizedAction}) {
    action->setEnabled(fitted);
    menu.addAction(action);
  }
  menu.exec(m_view.mapToGlobal(at));
}

bool PictureCommands::Copy(QSize size) {
  const workbench::AssaySession& session = m_controller.Assay();
  if (!session.HasFit()) return false;
  QApplication::clipboard()->setImage(workbench::DrawStandingAssayPlot(
      session.Fit(), session.Result(), size, m_controller.Digits(), session.Unit()));
  return true;
}

bool PictureCommands::Save(const QString& path, QSize size) {
  const workbench::AssaySession& session = m_controller.Assay();
  if (!session.HasFit()) return false;
  const std::optional<workbench::PictureFormat> format = workbench::PictureFormatOf(path);
  const QString shown = QDir::toNativeSeparators(path);
  if (!format) {
    m_controller.Boxes().Show(core::ErrorMessage(
        QStringLiteral("无法保存图形 %1: 文件名应以 .png, .svg 或 .pdf 结尾").arg(shown)));
    return false;
  }
  const QString reason =
      core::WriteFileAtomically(
          path, workbench::PictureBytes(session.Fit(), session.Result(), size,
                                        m_controller.Digits(), session.Unit(), *format))
          .Reason;
  if (!reason.isEmpty()) {
    m_controller.Boxes().Show(
        core::ErrorMessage(QStringLiteral("无法保存图形 %1: %2").arg(shown, reason)));
    return false;
  }
  m_folder = QFileInfo(path).absolutePath();
  return true;
}

}  // namespace ui
