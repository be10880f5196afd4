#include "assay/samples/reader_texts.h"

#include <QSet>

#include "core/table/number_text.h"

namespace assay {

ReaderText ClassifyReaderText(const QString& text) {
  // In upper case, as the readers' exports write them (BioTek, Molecular Devices, Tecan, BMG,
  // Thermo), with the usual short forms.
  static const QSet<QString> overflow = {
      QStringLiteral("OVRFLW"), QStringLiteral("OVRFLOW"), QStringLiteral("OVERFLOW"),
      QStringLiteral("OVFL"),   QStringLiteral("OVER"),    QStringLiteral("OVR"),
      QStringLiteral("SAT"),    QStringLiteral("#SAT"),    QStringLiteral("SATURATED"),
      QStringLiteral(">"),      QStringLiteral("+"),
  };
  static const QSet<QString> unreadable = {
      QStringLiteral("RANGE?"), QStringLiteral("MASKED"),    QStringLiteral("ERROR"),
      QStringLiteral("ERR"),    QStringLiteral("INVALID"),   QStringLiteral("*"),
      QStringLiteral("?"),      QStringLiteral("<"),         QStringLiteral("N/A"),
      QStringLiteral("#N/A"),   QStringLiteral("NA"),        QStringLiteral("N.D."),
      QStringLiteral("ND"),     QStringLiteral("-"),         QStringLiteral("--"),
      QStringLiteral("UNDER"),  QStringLiteral("UNDERFLOW"),
  };
  const QString key = core::TrimBlanks(text).toUpper();
  if (overflow.contains(key)) return ReaderText::Overflow;
  if (unreadable.contains(key)) return ReaderText::Unreadable;
  return ReaderText::None;
}

}  // namespace assay
