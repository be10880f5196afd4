// A captioned frame of radio buttons stacked one under the other, of which one is chosen.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

namespace ui {

class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

  int ItemIndex() const;  // -1 while none is chosen
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const;

 signals:
  void Clicked();  // the user chose an item

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QButtonGroup* m_buttons;
};

}  // namespace ui
