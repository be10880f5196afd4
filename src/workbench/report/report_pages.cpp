#include "workbench/report/report_pages.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "workbench/picture/assay_plot.h"
#include "workbench/report/report_blocks.h"

namespace workbench {

namespace {

using Kind = ReportBlock::Kind;

constexpr double kMarginMm = 15;
constexpr double kHeaderMm = 17;    // from the top margin to the body
constexpr double kPictureMm = 112;  // the curve's height on the page
constexpr int kPictureWidth = 800;  // its logical width, in the picture's pixels
constexpr double kTablePoints = 8;  // a table's text, shrunk down to kSmallestPoints to fit
constexpr double kSmallestPoints = 6;
constexpr double kBodyPoints = 9.5;

// A face with Chinese glyphs whose PDF text reads back as written: WenQuanYi Zen Hei (TrueType);
// Noto Sans CJK next.
QFont ReportFont(double points, bool bold = false) {
  QFont font;
  font.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("DejaVu Sans")});
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QColor ToneColor(CellTone tone) {
  switch (tone) {
    case CellTone::Good:
      return QColor(0x1b, 0x5e, 0x20);
    case CellTone::Bad:
      return QColor(0xb0, 0x00, 0x00);
    case CellTone::Warning:
      return QColor(0xa0, 0x52, 0x00);
    case CellTone::Muted:
      return QColor(0x70, 0x70, 0x70);
    case CellTone::Plain:
      break;
  }
  return Qt::black;
}

// Lays the blocks out page by page; paints them when it has a painter, else only counts the
// pages (the first pass, which tells the header the page count).
class PageFlow {
 public:
  PageFlow(QPagedPaintDevice& device, const ReportInput& input, QPainter* painter, int pages)
      : m_device(device), m_input(input), m_painter(painter), m_pages(pages) {
    StartPage();
  }

  void Add(const ReportBlock& block) {
    switch (block.Type) {
      case Kind::Title:
        AddText(block.Text, ReportFont(15, true), Mm(3));
        break;
      case Kind::Heading:
        AddText(block.Text, ReportFont(11, true), Mm(1.5), Mm(5));
        break;
      case Kind::Text:
        AddText(block.Text, ReportFont(kBodyPoints), Mm(1.5));
        break;
      case Kind::Verdict:
        AddVerdict(block);
        break;
      case Kind::Table:
        AddTable(block.Table);
        break;
      case Kind::Picture:
        AddPicture();
        break;
      case Kind::Signatures:
        AddSignatures();
        break;
    }
  }

  int Pages() const { return m_page; }

 private:
  double Mm(double mm) const { return mm * m_device.logicalDpiY() / 25.4; }
  double Left() const { return Mm(kMarginMm); }
  double Width() const { return m_device.width() - 2 * Mm(kMarginMm); }
  double Bottom() const { return m_device.height() - Mm(kMarginMm); }
  QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, &m_device); }

  // Room for height below the current position, on a new page when this one lacks it (a page
  // that holds nothing yet takes what comes).
  void Need(double height) {
    if (m_y + height > Bottom() && m_y > m_top) NewPage();
  }

  void NewPage() {
    if (m_painter != nullptr) m_device.newPage();
    ++m_page;
    StartPage();
  }

  void StartPage() {
    m_top = Mm(kMarginMm + kHeaderMm);
    m_y = m_top;
    if (m_painter != nullptr) PaintHeader();
  }

  void PaintHeader() {
    const ReportHeader& h = m_input.Header;
    const QFont font = ReportFont(7.5);
    const QFontMetricsF metrics = Metrics(font);
    m_painter->setFont(font);
    m_painter->setPen(Qt::black);
    const double line = metrics.lineSpacing();
    const double top = Mm(kMarginMm);
    const QRectF first(Left(), top, Width(), line);
    m_painter->drawText(first, Qt::AlignLeft, h.Program + QStringLiteral("  检测报告"));
    m_painter->drawText(first, Qt::AlignRight,
                        QStringLiteral("第 %1 页 / 共 %2 页").arg(m_page).arg(m_pages));
    QString file = h.WorkFile.isEmpty()
                       ? QStringLiteral("工作文件: 未保存")
                       : QStringLiteral("工作文件: %1    SHA-256: %2").arg(h.WorkFile, h.Sha256);
    if (h.Unsaved && !h.WorkFile.isEmpty()) file += QStringLiteral("  (有未保存的更改)");
    m_painter->drawText(QRectF(Left(), top + line, Width(), line), Qt::AlignLeft, file);
    m_painter->drawText(
        QRectF(Left(), top + 2 * line, Width(), line), Qt::AlignLeft,
        QStringLiteral("打印时间: %1    操作人: %2")
            .arg(h.Printed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t")), h.Operator));
    const double rule = top + 3 * line + Mm(1.5);
    m_painter->setPen(QPen(Qt::black, Mm(0.25)));
    m_painter->drawLine(QPointF(Left(), rule), QPointF(Left() + Width(), rule));
  }

  void AddText(const QString& text, const QFont& font, double after, double before = 0) {
    const QFontMetricsF metrics = Metrics(font);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, Width(), 1e9), Qt::TextWordWrap, text);
    Need(before + bounds.height() + metrics.lineSpacing());  // a heading keeps a line with it
    if (m_y > m_top) m_y += before;
    if (m_painter != nullptr) {
      m_painter->setFont(font);
      m_painter->setPen(Qt::black);
      m_painter->drawText(QRectF(Left(), m_y, Width(), bounds.height()), Qt::TextWordWrap, text);
    }
    m_y += bounds.height() + after;
  }

  void AddVerdict(const ReportBlock& block) {
    const QFont headline = ReportFont(10.5, true);
    const QFont details = ReportFont(kBodyPoints);
    const double pad = Mm(2);
    const double inner = Width() - 2 * pad;
    const double headHeight = Metrics(headline).lineSpacing();
    const QRectF detailBounds =
        Metrics(details).boundingRect(QRectF(0, 0, inner, 1e9), Qt::TextWordWrap, block.Details);
    const double height = 2 * pad + headHeight + detailBounds.height();
    Need(height);
    if (m_painter != nullptr) {
      const QColor color = block.Accepted ? QColor(0x2e, 0x7d, 0x32) : QColor(0xc6, 0x28, 0x28);
      m_painter->setPen(QPen(color, Mm(0.5)));
      m_painter->setBrush(block.Accepted ? QColor(0xdf, 0xf2, 0xdc) : QColor(0xfb, 0xe0, 0xe0));
      m_painter->drawRect(QRectF(Left(), m_y, Width(), height));
      m_painter->setBrush(Qt::NoBrush);
      m_painter->setPen(block.Accepted ? QColor(0x1b, 0x5e, 0x20) : QColor(0x8b, 0x00, 0x00));
      m_painter->setFont(headline);
      m_painter->drawText(QRectF(Left() + pad, m_y + pad, inner, headHeight), Qt::AlignLeft,
                          block.Text);
      m_painter->setPen(Qt::black);
      m_painter->setFont(details);
      m_painter->drawText(
          QRectF(Left() + pad, m_y + pad + headHeight, inner, detailBounds.height()),
          Qt::TextWordWrap, block.Details);
    }
    m_y += height + Mm(2);
  }

  // The columns' widths at the font: as wide as their widest text.
  std::vector<double> ColumnWidths(const ShownTable& table, const QFont& font, const QFont& bold) {
    const double pad = Mm(3.2);
    std::vector<double> widths;
    for (int c = 0; c < table.Header.size(); ++c) {
      double width = Metrics(bold).horizontalAdvance(table.Header[c]);
      for (const std::vector<ShownCell>& row : table.Rows) {
        if (static_cast<std::size_t>(c) < row.size())
          width = std::max(width,
                           Metrics(font).horizontalAdvance(row[static_cast<std::size_t>(c)].Text));
      }
      widths.push_back(width + pad);
    }
    return widths;
  }

  void AddTable(const ShownTable& table) {
    double points = kTablePoints;
    std::vector<double> widths;
    double total = 0;
    for (;; points -= 0.5) {
      widths = ColumnWidths(table, ReportFont(points), ReportFont(points, true));
      total = 0;
      for (double w : widths) total += w;
      if (total <= Width() || points <= kSmallestPoints) break;
    }
    // Still too wide: the widest column gives way, its texts elided.
    if (total > Width()) {
      auto widest = std::max_element(widths.begin(), widths.end());
      *widest = std::max(Mm(10), *widest - (total - Width()));
    }
    const QFont font = ReportFont(points);
    const QFont bold = ReportFont(points, true);
    const double rowHeight = Metrics(font).lineSpacing() + Mm(1.6);
    Need(2 * rowHeight);
    PaintRow(table.Header, {}, widths, bold, true, rowHeight);
    for (const std::vector<ShownCell>& row : table.Rows) {
      if (m_y + rowHeight > Bottom()) {
        NewPage();
        PaintRow(table.Header, {}, widths, bold, true, rowHeight);
      }
      QStringList texts;
      for (const ShownCell& cell : row) texts << cell.Text;
      PaintRow(texts, row, widths, font, false, rowHeight);
    }
    m_y += Mm(2);
  }

  void PaintRow(const QStringList& texts,
                const std::vector<ShownCell>& cells,
                const std::vector<double>& widths,
                const QFont& font,
                bool header,
                double height) {
    if (m_painter != nullptr) {
      const QFontMetricsF metrics = Metrics(font);
      m_painter->setFont(font);
      double x = Left();
      double total = 0;
      for (double w : widths) total += w;
      if (header) m_painter->fillRect(QRectF(x, m_y, total, height), QColor(0xe8, 0xe8, 0xe8));
      for (std::size_t c = 0; c < widths.size(); ++c) {
        const bool number = c < cells.size() && cells[c].Number;
        m_painter->setPen(c < cells.size() ? ToneColor(cells[c].Tone) : QColor(Qt::black));
        const QRectF box(x + Mm(1.2), m_y, widths[c] - Mm(2.4), height);
        const QString text =
            metrics.elidedText(texts.value(static_cast<qsizetype>(c)), Qt::ElideRight, box.width());
        m_painter->drawText(box, Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft),
                            text);
        x += widths[c];
      }
      m_painter->setPen(QPen(QColor(0xb0, 0xb0, 0xb0), Mm(0.15)));
      m_painter->drawLine(QPointF(Left(), m_y + height), QPointF(Left() + total, m_y + height));
    }
    m_y += height;
  }

  void AddPicture() {
    const double height = Mm(kPictureMm);
    Need(height);
    if (m_painter != nullptr) {
      const QSize logical(kPictureWidth, static_cast<int>(kPictureWidth * height / Width() + 0.5));
      m_painter->save();
      m_painter->setViewport(QRectF(Left(), m_y, Width(), height).toRect());
      m_painter->setWindow(QRect(QPoint(0, 0), logical));
      PaintAssayPlot(*m_painter, *m_input.Fit, *m_input.Result, logical, m_input.Digits,
                     m_input.Unit);
      m_painter->restore();
    }
    m_y += height + Mm(3);
  }

  void AddSignatures() {
    const QFont font = ReportFont(10);
    const double line = Mm(12);
    Need(Mm(8) + 2 * line);
    m_y += Mm(8);
    for (const QString& role : {QStringLiteral("分析人"), QStringLiteral("复核人")}) {
      if (m_painter != nullptr) {
        m_painter->setFont(font);
        m_painter->setPen(Qt::black);
        const double base = m_y + line - Mm(2);
        m_painter->drawText(QPointF(Left(), base), role + QStringLiteral(":"));
        m_painter->drawText(QPointF(Left() + Width() * 0.55, base), QStringLiteral("日期:"));
        m_painter->setPen(QPen(Qt::black, Mm(0.2)));
        m_painter->drawLine(QPointF(Left() + Mm(16), base + Mm(0.8)),
                            QPointF(Left() + Width() * 0.5, base + Mm(0.8)));
        m_painter->drawLine(QPointF(Left() + Width() * 0.55 + Mm(12), base + Mm(0.8)),
                            QPointF(Left() + Width(), base + Mm(0.8)));
      }
      m_y += line;
    }
  }

  QPagedPaintDevice& m_device;
  const ReportInput& m_input;
  QPainter* m_painter;
  int m_pages;
  int m_page = 1;
  double m_top = 0;
  double m_y = 0;
};

int Flow(QPagedPaintDevice& device, const ReportInput& input, QPainter* painter, int pages) {
  PageFlow flow(device, input, painter, pages);
  for (const ReportBlock& block : ReportBlocks(input)) flow.Add(block);
  return flow.Pages();
}

}  // namespace

int PaintReport(QPagedPaintDevice& device, const ReportInput& input) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  const int pages = Flow(device, input, nullptr, 0);
  QPainter painter(&device);
  painter.setRenderHint(QPainter::Antialiasing);
  Flow(device, input, &painter, pages);
  return pages;
}

QByteArray ReportPdf(const ReportInput& input) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(600);
    pdf.setCreator(input.Header.Program);
    pdf.setTitle(QStringLiteral("检测报告"));
    PaintReport(pdf, input);
  }
  return buffer.data();
}

}  // namespace workbench
