// Generated 96-well plates for the plate tests and benchmarks: one layout, its tables, and the
// responses of plate n drawn from a four-parameter logistic curve of its own with 3 % noise, as a
// reader would export them (four decimals, TAB-separated, column numbers and row letters).
//
// Layout: columns 1-2 standards S1 (1000) down to S8 (1000 / 3^7) in duplicate; column 3 two
// blanks and the QCs QHigh (400), QMid (60), QLow (8) in duplicate; columns 4-11 the samples
// U1..U32 in duplicate pairs down each column (U1..U4 diluted 10-fold); column 12 unused, where
// some plates have a reader's "OVRFLW". Every 97th plate has "OVRFLW" in both wells of standard
// level S4 too, which leaves the level without a reading and rejects the plate.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <random>
#include <vector>

namespace bench {

inline constexpr int kPlateRows = 8;
inline constexpr int kPlateColumns = 12;

inline QString GeneratedLayoutLabel(int row, int column) {
  static const char* const kColumn3[kPlateRows] = {"B",    "B",    "QHigh", "QHigh",
                                                   "QMid", "QMid", "QLow",  "QLow"};
  if (column < 2) return QStringLiteral("S%1").arg(row + 1);
  if (column == 2) return QString::fromLatin1(kColumn3[row]);
  if (column < 11) return QStringLiteral("U%1").arg((column - 3) * 4 + row / 2 + 1);
  return {};
}

inline QString GridText(const std::vector<QString>& cells) {
  QString text;
  for (int c = 1; c <= kPlateColumns; ++c) text += QStringLiteral("\t%1").arg(c);
  text += QStringLiteral("\r\n");
  for (int r = 0; r < kPlateRows; ++r) {
    text += QChar(u'A' + r);
    for (int c = 0; c < kPlateColumns; ++c) text += u'\t' + cells[r * kPlateColumns + c];
    text += QStringLiteral("\r\n");
  }
  return text;
}

inline QString GeneratedLayoutText() {
  std::vector<QString> labels;
  for (int r = 0; r < kPlateRows; ++r) {
    for (int c = 0; c < kPlateColumns; ++c) labels.push_back(GeneratedLayoutLabel(r, c));
  }
  return GridText(labels);
}

inline double GeneratedStandardConcentration(int level) { return 1000 / std::pow(3.0, level - 1); }

inline QString GeneratedStandardsText() {
  QString text = QStringLiteral("level\tng/mL\n");
  for (int level = 1; level <= 8; ++level) {
    text += QStringLiteral("S%1\t%2\n")
                .arg(level)
                .arg(GeneratedStandardConcentration(level), 0, 'g', 17);
  }
  return text;
}

inline QString GeneratedQcText() { return QStringLiteral("QHigh\t400\nQMid\t60\nQLow\t8\n"); }

inline QString GeneratedDilutionText() {
  return QStringLiteral("U1\t10\nU2\t10\nU3\t10\nU4\t10\n");
}

// The cells of plate n, row by row.
inline std::vector<QString> GeneratedPlateCells(int n) {
  // The engine's numbers are fixed by the standard, and so are these: the same plates everywhere.
  std::mt19937_64 engine(static_cast<std::uint64_t>(n) * 2654435761u + 1u);
  const auto uniform = [&engine] { return static_cast<double>(engine() >> 11) * 0x1p-53; };
  const double blank = 0.03 + 0.02 * uniform();
  const double bottom = 0.02 + 0.03 * uniform();
  const double top = 2.6 + 0.8 * uniform();
  const double slope = 0.9 + 0.5 * uniform();
  const double middle = 60 + 120 * uniform();
  const auto response = [&](double x) {
    const double clean = blank + top + (bottom - top) / (1 + std::pow(x / middle, slope));
    // Box-Muller rather than std::normal_distribution, whose numbers differ between libraries.
    const double u1 = 1 - uniform(), u2 = uniform();
    const double noise = std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    return clean * (1 + 0.03 * noise);
  };
  const auto text = [](double value) { return QString::number(value, 'f', 4); };
  // Replicate wells share their sample's concentration.
  std::map<QString, double> concentrations;
  const auto concentrationOf = [&](const QString& label) {
    const auto [at, added] = concentrations.try_emplace(label, 0.0);
    if (added) {
      const double nominal = label == QLatin1String("QHigh")  ? 400
                             : label == QLatin1String("QMid") ? 60
                             : label == QLatin1String("QLow") ? 8
                                                              : 0;
      at->second =
          nominal > 0 ? nominal * (0.9 + 0.2 * uniform()) : std::pow(10.0, 4 * uniform() - 0.5);
    }
    return at->second;
  };
  std::vector<QString> cells(kPlateRows * kPlateColumns);
  for (int r = 0; r < kPlateRows; ++r) {
    for (int c = 0; c < kPlateColumns; ++c) {
      QString& cell = cells[r * kPlateColumns + c];
      const QString label = GeneratedLayoutLabel(r, c);
      if (label.startsWith(u'S')) {
        cell = text(response(GeneratedStandardConcentration(r + 1)));
      } else if (label == QLatin1String("B")) {
        cell = text(blank * (1 + 0.05 * (uniform() - 0.5)));
      } else if (!label.isEmpty()) {
        cell = text(response(concentrationOf(label)));
      } else if (n % 5 == 0) {
        cell = QStringLiteral("OVRFLW");
      }
    }
  }
  if (n % 97 == 96) {
    cells[3 * kPlateColumns] = QStringLiteral("OVRFLW");
    cells[3 * kPlateColumns + 1] = QStringLiteral("OVRFLW");
  }
  return cells;
}

inline QString GeneratedPlateText(int n) { return GridText(GeneratedPlateCells(n)); }

}  // namespace bench
