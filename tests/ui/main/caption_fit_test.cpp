// Every caption of the window and the dialogs fits the control that shows it, at the sizes of
// their layout: the text's width in the control's font is at most the width that the style
// leaves for text in the control (where it clips or elides beyond).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <string>

#include "catalogue/models.h"
#include "core/recording_message_boxes.h"
#include "ui/main/editor_property_form.h"
#include "ui/main/image_property_form.h"
#include "ui/main/main_form.h"
#include "ui/main/param_form.h"
#include "ui/results/assay_window.h"
#include "ui/widgets/line_edit_text.h"

namespace ui {
namespace {

// The text as drawn: the "&" of a mnemonic is not shown, a doubled one shows once.
QString Shown(const QString& caption) {
  QString text = caption;
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text;
}

int TextWidth(const QWidget* widget, const QString& text) {
  return widget->fontMetrics().horizontalAdvance(Shown(text));
}

struct Clipped {
  std::string where;
  int textWidth, usableWidth;
};

class CaptionChecker {
 public:
  void Check(const QString& where, const QWidget* widget, const QString& text, int usable) {
    const int width = TextWidth(widget, text);
    if (width > usable)
      clipped.push_back({(where + QStringLiteral(": ") + text).toStdString(), width, usable});
    ++checked;
  }

  // Every caption-bearing control below `top`, in the controls' current state.
  void CheckAll(const QWidget* top) {
    for (const QWidget* widget : top->findChildren<QWidget*>()) {
      const QString where = top->metaObject()->className() + QStringLiteral(" ") +
                            (widget->objectName().isEmpty() ? widget->metaObject()->className()
                                                            : widget->objectName());
      if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        CheckCombo(where, combo);
      } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        CheckButton(where, button, QStyle::SE_PushButtonContents);
      } else if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        CheckButton(where, box, QStyle::SE_CheckBoxContents);
      } else if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
        CheckButton(where, radio, QStyle::SE_RadioButtonContents);
      } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        CheckLabel(where, label, top);
      } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        Check(where, group, group->title(), group->width() - 16);
      } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        CheckEdit(where, edit);
      } else if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
        CheckHeader(where, header);
      }
    }
  }

  std::vector<Clipped> clipped;
  int checked = 0;

 private:
  // Every item, since any may be the one shown; an item's icon takes its width and 4 pixels.
  void CheckCombo(const QString& where, const QComboBox* combo) {
    if (combo->isEditable() || combo->parent() == nullptr) return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.frame = combo->hasFrame();
    option.iconSize = combo->iconSize();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    for (int i = 0; i < combo->count(); ++i) {
      const int icon = combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4;
      Check(where, combo, combo->itemText(i), field.width() - icon - 2);
    }
  }

  void CheckButton(const QString& where,
                   const QAbstractButton* button,
                   QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect rect = button->style()->subElementRect(contents, &option, button);
    Check(where, button, button->text(), rect.width());
  }

  // A label may be wider than its text; its text (without the blanks that pad the captions)
  // must fit the label and run into no control beside it.
  void CheckLabel(const QString& where, const QLabel* label, const QWidget* top) {
    const QString text = label->text().trimmed();
    if (text.isEmpty() || !label->isVisibleTo(top)) return;
    // A label that wraps its text (rich text included) needs the height of its lines.
    if (label->wordWrap()) {
      const int needed = label->heightForWidth(label->width());
      if (needed > label->height()) {
        clipped.push_back({(where + QStringLiteral(" (height): ") + text).toStdString(), needed,
                           label->height()});
      }
      ++checked;
      return;
    }
    Check(where, label, text, label->width());
    const QRect textBox(label->pos(), QSize(TextWidth(label, text), label->height()));
    for (const QWidget* sibling :
         label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (sibling == label || !sibling->isVisibleTo(top)) continue;
      if (sibling->geometry().contains(textBox)) continue;  // a panel behind the label
      if (qobject_cast<const QLabel*>(sibling) != nullptr &&
          qobject_cast<const QLabel*>(sibling)->text().trimmed().isEmpty()) {
        continue;
      }
      if (textBox.intersects(sibling->geometry())) {
        clipped.push_back({(where + QStringLiteral(" runs into ") + sibling->objectName() +
                            QStringLiteral(": ") + text)
                               .toStdString(),
                           textBox.width(), sibling->x() - label->x()});
      }
    }
  }

  // The text a window puts into an edit box (the background prompt, the axis titles) is seen
  // whole. Numbers are values, not captions: they show from their start (NumberEdit).
  void CheckEdit(const QString& where, const QLineEdit* edit) {
    if (edit->text().isEmpty() || edit->parentWidget()->inherits("QAbstractSpinBox")) return;
    if (dynamic_cast<const NumberEdit*>(edit) != nullptr) return;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? 1 : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    constexpr int kLineEditHorizontalMargin = 2;  // QLineEdit's own, on either side
    Check(where, edit, edit->text(),
          contents.width() - margins.left() - margins.right() - 2 * kLineEditHorizontalMargin);
  }

  void CheckHeader(const QString& where, const QHeaderView* header) {
    if (header->isHidden()) return;  // a table without row headings
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
      if (header->isSectionHidden(section)) continue;
      const QString text = header->model()->headerData(section, header->orientation()).toString();
      const int space =
          header->orientation() == Qt::Horizontal ? header->sectionSize(section) : header->width();
      Check(where, header, text, space - 2 * margin);
    }
  }
};

void ExpectNothingClipped(const CaptionChecker& checker) {
  for (const Clipped& c : checker.clipped) {
    ADD_FAILURE() << c.where << ": " << c.textWidth << " pixels in " << c.usableWidth;
  }
}

TEST(CaptionFitTest, MainWindowInEveryView) {
  QTemporaryDir dir;
  const QString settings = dir.filePath(QStringLiteral("Preference.ini"));
  TMainForm form(core::PreferencesLocation{settings, settings});
  core::testing::RecordingMessageBoxes boxes;
  form.SetMessageBoxes(&boxes);
  form.show();
  CaptionChecker checker;
  for (int item : {4, 0}) {  // both option check boxes shown, then none
    form.ComboBox1->setCurrentIndex(item);
    for (int view = 0; view <= 4; ++view) {
      form.Controller().SetView(static_cast<core::View>(view));
      form.UpdateView();
      checker.CheckAll(&form);
    }
  }
  EXPECT_GT(checker.checked, 100);
  ExpectNothingClipped(checker);
}

TEST(CaptionFitTest, GraphPropertiesWithEveryColourName) {
  core::testing::RecordingMessageBoxes boxes;
  TImagePropertyForm form(core::Preferences{}, boxes);
  form.show();
  CaptionChecker checker;
  checker.CheckAll(&form);
  EXPECT_GT(checker.checked, 100);  // five colour boxes of 21 names each, among others
  ExpectNothingClipped(checker);
}

TEST(CaptionFitTest, EditorProperties) {
  TEditorPropertyForm form(core::Preferences{});
  form.show();
  CaptionChecker checker;
  checker.CheckAll(&form);
  EXPECT_GT(checker.checked, 40);
  ExpectNothingClipped(checker);
}

TEST(CaptionFitTest, InitialParametersWithTheLongestCaptions) {
  core::testing::RecordingMessageBoxes boxes;
  TParamForm form(boxes);
  form.show();
  CaptionChecker checker;
  checker.CheckAll(&form);
  const std::vector<std::string> captions = {"&A 的值   ", "&B 的值   ", "&C 的值   ", "&D 的值   ",
                                             "&E 的值   "};
  form.SetParams(captions, std::vector<double>(5, -0.686588824695943));
  checker.CheckAll(&form);
  EXPECT_GT(checker.checked, 10);
  ExpectNothingClipped(checker);
}

TEST(CaptionFitTest, ResultsWindowWithAnAcceptedAndARejectedCurve) {
  QTemporaryDir dir;
  const QString settings = dir.filePath(QStringLiteral("Preference.ini"));
  TMainForm form(core::PreferencesLocation{settings, settings});
  core::testing::RecordingMessageBoxes boxes;
  form.SetMessageBoxes(&boxes);
  form.show();
  form.TableModel().Modify([](core::DataTable& table) {
    const double x[] = {7.8125, 15.625, 31.25, 62.5, 125, 250, 500, 1000};
    const double y[] = {0.1108, 0.2062, 0.4102, 0.7813, 1.4215, 2.1281, 2.5716, 2.9108};
    for (int row = 1; row <= 8; ++row) {
      table.SetCell(1, row, QString::number(x[row - 1]));
      table.SetCell(2, row, QString::number(y[row - 1]));
    }
  });
  form.MenuAssayResults->trigger();
  AssayWindow& window = *form.AssayResults();
  window.PasteSamples(
      QStringLiteral("血清 A\t0.62\n血清 A\t0.66\n样品 B\t3.5\n样品 B\t1.2\t10\n样品 C\tabc\n"));
  CaptionChecker checker;
  QCoreApplication::processEvents();  // the window's layouts settle on posted events
  checker.CheckAll(&window);          // before the first fit
  for (int item : {5, 0}) {           // the 4PL, accepted; a straight line, not accepted
    form.ComboBox1->setCurrentIndex(item);
    form.Button1Click();
    ASSERT_EQ(form.State().ViewMode, core::View::Curve);
    QCoreApplication::processEvents();
    checker.CheckAll(&window);
    form.Button1Click();  // back to the table
  }
  EXPECT_GT(checker.checked, 100);
  ExpectNothingClipped(checker);
}

}  // namespace
}  // namespace ui
