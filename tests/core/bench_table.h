// The bench's synthetic standard curves (bench/data) as a data table, for tests that need a
// realistic plate: noisy responses of known curves, with replicates.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/table/data_table.h"

namespace core::testing {

// The rows of a bench file as texts, the header line left out.
inline std::vector<std::pair<QString, QString>> BenchRows(const char* name) {
  QFile file(QStringLiteral(KC_BENCH_DATA_DIR "/") + QLatin1String(name));
  std::vector<std::pair<QString, QString>> rows;
  if (!file.open(QIODevice::ReadOnly)) return rows;
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QStringList fields = lines[i].trimmed().split(u'\t');
    if (fields.size() == 2) rows.emplace_back(fields[0], fields[1]);
  }
  return rows;
}

inline DataTable TableOf(const std::vector<std::pair<QString, QString>>& rows) {
  DataTable table;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    table.SetCell(DataTable::kXColumn, static_cast<int>(r) + 1, rows[r].first);
    table.SetCell(DataTable::kYColumn, static_cast<int>(r) + 1, rows[r].second);
  }
  return table;
}

}  // namespace core::testing
