#include "plate/reader/xlsx_workbook.h"

#include <QXmlStreamReader>
#include <map>

#include "plate/reader/xlsx_parts.h"

namespace plate {

namespace {

const QString kDefaultWorkbook = QStringLiteral("xl/workbook.xml");

struct Relationship {
  QString Type;    // its last word: "officeDocument", "worksheet", "sharedStrings", ...
  QString Target;  // the part's name in the archive
};

// The folder of a part, "xl/" for "xl/workbook.xml".
QString FolderOf(const QString& part) { return part.left(part.lastIndexOf(u'/') + 1); }

// A relationship's target as a part name: absolute from the archive's root, or relative to the
// folder of the part that refers to it.
QString PartName(const QString& folder, const QString& target) {
  QStringList path;
  const QString full = target.startsWith(u'/') ? target.mid(1) : folder + target;
  for (const QString& step : full.split(u'/', Qt::SkipEmptyParts)) {
    if (step == QLatin1StringView("..")) {
      if (!path.isEmpty()) path.removeLast();
    } else if (step != QLatin1StringView(".")) {
      path << step;
    }
  }
  return path.join(u'/');
}

// The part that holds the relationships of `part`: "xl/_rels/workbook.xml.rels".
QString RelationshipsPart(const QString& part) {
  return FolderOf(part) + QStringLiteral("_rels/") + part.mid(part.lastIndexOf(u'/') + 1) +
         QStringLiteral(".rels");
}

class PartReader {
 public:
  explicit PartReader(const ZipArchive& archive) : m_archive(archive) {}

  // The part's bytes; empty when it is missing (missing set) or could not be read (the
  // workbook's problem set).
  QByteArray Read(const QString& name, XlsxWorkbook& workbook, bool* missing = nullptr) {
    const qint64 limit = std::min(kMaxXlsxPartBytes, kMaxXlsxBytes - m_inflated);
    const ZipArchive::Part part = m_archive.Read(name, limit);
    if (missing) *missing = part.Status == ZipArchive::PartStatus::Missing;
    if (part.Status == ZipArchive::PartStatus::Read) {
      m_inflated += part.Bytes.size();
      return part.Bytes;
    }
    if (part.Status == ZipArchive::PartStatus::Missing && missing) return {};
    workbook.Problem = part.Status == ZipArchive::PartStatus::TooLarge ? XlsxProblem::PartTooLarge
                                                                       : XlsxProblem::BrokenPart;
    workbook.Part = name;
    return {};
  }

 private:
  const ZipArchive& m_archive;
  qint64 m_inflated = 0;
};

// The attribute of that local name, whatever its prefix ("r:id").
QString Attribute(const QXmlStreamReader& xml, QLatin1StringView name, bool namespaced) {
  for (const QXmlStreamAttribute& attribute : xml.attributes()) {
    if (attribute.name() == name && attribute.namespaceUri().isEmpty() != namespaced) {
      return attribute.value().toString();
    }
  }
  return {};
}

bool NextElement(QXmlStreamReader& xml) {
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.tokenType() == QXmlStreamReader::DTD) return false;
    if (xml.isStartElement()) return true;
  }
  return false;
}

bool Unreadable(const QXmlStreamReader& xml) {
  return xml.hasError() || xml.tokenType() == QXmlStreamReader::DTD;
}

std::optional<std::map<QString, Relationship>> ReadRelationships(const QByteArray& bytes,
                                                                 const QString& folder) {
  std::map<QString, Relationship> relationships;
  QXmlStreamReader xml(bytes);
  while (NextElement(xml)) {
    if (xml.name() != QLatin1StringView("Relationship")) continue;
    const QString type = Attribute(xml, QLatin1StringView("Type"), false);
    relationships[Attribute(xml, QLatin1StringView("Id"), false)] = {
        type.mid(type.lastIndexOf(u'/') + 1),
        PartName(folder, Attribute(xml, QLatin1StringView("Target"), false))};
  }
  if (Unreadable(xml)) return std::nullopt;
  return relationships;
}

struct SheetEntry {
  QString Name;
  QString RelationshipId;
};

std::optional<std::vector<SheetEntry>> ReadSheetList(const QByteArray& bytes) {
  std::vector<SheetEntry> sheets;
  QXmlStreamReader xml(bytes);
  while (NextElement(xml)) {
    if (xml.name() != QLatin1StringView("sheet")) continue;
    sheets.push_back({Attribute(xml, QLatin1StringView("name"), false),
                      Attribute(xml, QLatin1StringView("id"), true)});
  }
  if (Unreadable(xml)) return std::nullopt;
  return sheets;
}

XlsxWorkbook Broken(const QString& part) { return {{}, XlsxProblem::BrokenPart, part}; }

// The workbook part the package's relationships name.
QString WorkbookPart(PartReader& parts, XlsxWorkbook& workbook) {
  bool missing = false;
  const QByteArray bytes = parts.Read(QStringLiteral("_rels/.rels"), workbook, &missing);
  if (missing || workbook.Problem != XlsxProblem::None) return kDefaultWorkbook;
  const auto relationships = ReadRelationships(bytes, QString());
  if (!relationships) return kDefaultWorkbook;
  for (const auto& [id, relationship] : *relationships) {
    if (relationship.Type == QLatin1StringView("officeDocument")) return relationship.Target;
  }
  return kDefaultWorkbook;
}

}  // namespace

XlsxWorkbook ReadXlsxWorkbook(const ZipArchive& archive) {
  XlsxWorkbook workbook;
  PartReader parts(archive);
  const QString workbookPart = WorkbookPart(parts, workbook);
  if (workbook.Problem != XlsxProblem::None) return workbook;
  bool missing = false;
  const QByteArray listing = parts.Read(workbookPart, workbook, &missing);
  if (missing) return {{}, XlsxProblem::NoWorkbook, workbookPart};
  if (workbook.Problem != XlsxProblem::None) return workbook;
  const auto sheets = ReadSheetList(listing);
  if (!sheets) return Broken(workbookPart);
  const QString relationshipsPart = RelationshipsPart(workbookPart);
  const QByteArray relationshipBytes = parts.Read(relationshipsPart, workbook);
  if (workbook.Problem != XlsxProblem::None) return workbook;
  const auto relationships = ReadRelationships(relationshipBytes, FolderOf(workbookPart));
  if (!relationships) return Broken(relationshipsPart);

  QStringList sharedStrings;
  for (const auto& [id, relationship] : *relationships) {
    if (relationship.Type != QLatin1StringView("sharedStrings")) continue;
    const QByteArray bytes = parts.Read(relationship.Target, workbook);
    if (workbook.Problem != XlsxProblem::None) return workbook;
    XlsxPart<QStringList> strings = ReadSharedStrings(bytes);
    if (!strings.Value) {
      return {{},
              strings.Problem == XlsxPartProblem::TooManyCells ? XlsxProblem::TooManyCells
                                                               : XlsxProblem::BrokenPart,
              relationship.Target};
    }
    sharedStrings = std::move(*strings.Value);
  }

  qsizetype budget = kMaxReaderCells - sharedStrings.size();
  for (const SheetEntry& entry : *sheets) {
    const auto relationship = relationships->find(entry.RelationshipId);
    // Chart sheets and dialog sheets hold no cells.
    if (relationship == relationships->end() ||
        relationship->second.Type != QLatin1StringView("worksheet"))
      continue;
    const QString& part = relationship->second.Target;
    const QByteArray bytes = parts.Read(part, workbook);
    if (workbook.Problem != XlsxProblem::None) return workbook;
    XlsxPart<ReaderSheet> sheet = ReadWorksheet(bytes, sharedStrings, budget);
    if (!sheet.Value) {
      return {{},
              sheet.Problem == XlsxPartProblem::TooManyCells ? XlsxProblem::TooManyCells
                                                             : XlsxProblem::BrokenPart,
              part};
    }
    sheet.Value->Name = entry.Name;
    workbook.Sheets.push_back(std::move(*sheet.Value));
  }
  return workbook;
}

}  // namespace plate
