// Workbooks made in a test: named parts zipped in memory with libzip, and the parts of a real
// workbook to start from.
#pragma once

#include <zip.h>

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace plate::testing {

using Parts = std::vector<std::pair<QString, QByteArray>>;

inline QByteArray Zipped(const Parts& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const auto& [name, bytes] : parts) {
    zip_source_t* part =
        zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    zip_file_add(archive, name.toUtf8().constData(), part, ZIP_FL_OVERWRITE);
  }
  zip_close(archive);
  QByteArray zipped;
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  zipped.resize(static_cast<qsizetype>(zip_source_tell(buffer)));
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, zipped.data(), static_cast<zip_uint64_t>(zipped.size()));
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return zipped;
}

inline const char* kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A workbook of the given sheets (name, sheet XML), with shared strings.
inline QByteArray Workbook(const std::vector<std::pair<QString, QByteArray>>& sheets,
                           const QByteArray& sharedStrings = {}) {
  QByteArray list, relationships;
  Parts parts;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const QByteArray n = QByteArray::number(static_cast<int>(i) + 1);
    list += "<sheet name=\"" + sheets[i].first.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" +
            n + "\"/>";
    relationships += "<Relationship Id=\"rId" + n +
                     "\" Type=\"http://x/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    parts.push_back({"xl/worksheets/sheet" + QString::fromLatin1(n) + ".xml", sheets[i].second});
  }
  if (!sharedStrings.isEmpty()) {
    relationships +=
        "<Relationship Id=\"rS\" Type=\"http://x/sharedStrings\" Target=\"sharedStrings.xml\"/>";
  }
  parts.push_back({"_rels/.rels",
                   "<Relationships><Relationship Id=\"r1\" Type=\"http://x/officeDocument\" "
                   "Target=\"xl/workbook.xml\"/></Relationships>"});
  parts.push_back({"xl/workbook.xml", QByteArray("<workbook xmlns:r=\"") + kRelationships +
                                          "\"><sheets>" + list + "</sheets></workbook>"});
  parts.push_back(
      {"xl/_rels/workbook.xml.rels", "<Relationships>" + relationships + "</Relationships>"});
  if (!sharedStrings.isEmpty()) parts.push_back({"xl/sharedStrings.xml", sharedStrings});
  return Zipped(parts);
}

}  // namespace plate::testing
