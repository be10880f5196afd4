#include "ui/plate/reader_blocks_dialog.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "plate/reader/block_choice.h"
#include "ui/widgets/dialog_font.h"
#include "ui/widgets/window_fit.h"

namespace ui {

namespace {

QTableWidget* NewBlocksTable(const plate::ReaderFile& file) {
  const std::vector<workbench::ReaderBlockRow> rows = workbench::ReaderBlockRows(file);
  auto* table = new QTableWidget(static_cast<int>(rows.size()), 6);
  table->setObjectName(QStringLiteral("BlocksTable"));
  table->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("标题"),
                                    QStringLiteral("板"), QStringLiteral("波长"),
                                    QStringLiteral("孔"), QStringLiteral("类别")});
  for (int r = 0; r < table->rowCount(); ++r) {
    const workbench::ReaderBlockRow& row = rows[static_cast<std::size_t>(r)];
    int c = 0;
    for (const QString& text :
         {row.Number, row.Title, row.Plate, row.Wavelength, row.Wells, row.Kind}) {
      auto* item = new QTableWidgetItem(text);
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      table->setItem(r, c++, item);
    }
  }
  table->verticalHeader()->hide();
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

QString LayoutWords(const plate::ReaderFile& file) {
  if (!file.Layout) return {};
  return QStringLiteral(
             "文件中带有布局 (%1 个标准品水平的浓度, %2 个样品的稀释倍数), 将填入布局和表格.")
      .arg(file.Layout->Standards.size())
      .arg(file.Layout->Dilutions.size());
}

}  // namespace

ReaderBlocksDialog::ReaderBlocksDialog(const plate::ReaderFile& file,
                                       const QString& fileName,
                                       QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ReaderBlocksDialog"));
  setWindowTitle(QStringLiteral("读板仪文件"));
  setFont(DialogFont());
  auto* layout = new QVBoxLayout(this);
  FileLine =
      new QLabel(QStringLiteral("%1 中有 %2 个数据块:").arg(fileName).arg(file.Blocks.size()));
  FileLine->setObjectName(QStringLiteral("FileLine"));
  layout->addWidget(FileLine);
  BlocksTable = NewBlocksTable(file);
  layout->addWidget(BlocksTable, 1);

  MeasurementBox = new QComboBox;
  MeasurementBox->setObjectName(QStringLiteral("MeasurementBox"));
  ReferenceBox = new QComboBox;
  ReferenceBox->setObjectName(QStringLiteral("ReferenceBox"));
  ReferenceBox->addItem(QStringLiteral("不扣除"));
  for (std::size_t i = 0; i < file.Blocks.size(); ++i) {
    MeasurementBox->addItem(workbench::ReaderBlockChoiceText(file, i));
    ReferenceBox->addItem(workbench::ReaderBlockChoiceText(file, i));
  }
  MeasurementBox->setCurrentIndex(static_cast<int>(plate::DefaultBlock(file)));
  auto* choices = new QFormLayout;
  choices->addRow(QStringLiteral("测量(&M):"), MeasurementBox);
  choices->addRow(QStringLiteral("扣除参比波长(&R):"), ReferenceBox);
  layout->addLayout(choices);
  LayoutLine = new QLabel(LayoutWords(file));
  LayoutLine->setObjectName(QStringLiteral("LayoutLine"));
  LayoutLine->setWordWrap(true);
  LayoutLine->setVisible(file.Layout.has_value());
  layout->addWidget(LayoutLine);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  Buttons->setObjectName(QStringLiteral("Buttons"));
  layout->addWidget(Buttons);

  connect(BlocksTable, &QTableWidget::cellClicked, MeasurementBox, &QComboBox::setCurrentIndex);
  // A block is not its own reference.
  const auto check = [this] {
    Buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(ReferenceBox->currentIndex() != MeasurementBox->currentIndex() + 1);
  };
  connect(MeasurementBox, &QComboBox::currentIndexChanged, this, check);
  connect(ReferenceBox, &QComboBox::currentIndexChanged, this, check);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  PutAtPlace(*this, QSize(720, 420), {}, std::nullopt);
}

workbench::ReaderChoice ReaderBlocksDialog::Choice() const {
  workbench::ReaderChoice choice;
  choice.Measurement = static_cast<std::size_t>(MeasurementBox->currentIndex());
  if (ReferenceBox->currentIndex() > 0)
    choice.Reference = static_cast<std::size_t>(ReferenceBox->currentIndex() - 1);
  return choice;
}

}  // namespace ui
