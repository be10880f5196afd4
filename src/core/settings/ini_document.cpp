#include "core/settings/ini_document.h"

namespace core {
namespace {

const QByteArray kUtf8Bom = "\xEF\xBB\xBF";

struct Setting {
  QByteArray key;
  QByteArray value;
};

bool SameName(const QByteArray& a, const QByteArray& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<QByteArray> SectionName(const QByteArray& text) {
  const QByteArray trimmed = text.trimmed();
  const qsizetype close = trimmed.indexOf(']');
  if (!trimmed.startsWith('[') || close < 0) return std::nullopt;
  return trimmed.mid(1, close - 1).trimmed();
}

QByteArray Unquoted(const QByteArray& value) {
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  return quoted ? value.mid(1, value.size() - 2) : value;
}

std::optional<Setting> ParseSetting(const QByteArray& text) {
  const QByteArray trimmed = text.trimmed();
  if (trimmed.startsWith(';') || trimmed.startsWith('#') || trimmed.startsWith('[')) {
    return std::nullopt;
  }
  const qsizetype equals = trimmed.indexOf('=');
  if (equals < 0) return std::nullopt;
  const QByteArray key = trimmed.left(equals).trimmed();
  if (key.isEmpty()) return std::nullopt;
  return Setting{key, Unquoted(trimmed.mid(equals + 1).trimmed())};
}

}  // namespace

IniDocument::IniDocument(const QByteArray& content) {
  qsizetype start = 0;
  qsizetype i = 0;
  while (i < content.size()) {
    const char c = content[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    const qsizetype endLength =
        (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ? 2 : 1;
    m_lines.push_back(Line{content.mid(start, i - start), content.mid(i, endLength)});
    i += endLength;
    start = i;
  }
  if (start < content.size()) m_lines.push_back(Line{content.mid(start), QByteArray()});
  if (!m_lines.empty() && !m_lines.front().end.isEmpty()) m_newLineEnd = m_lines.front().end;
  // A byte-order mark is kept in the text but must not hide the first line's meaning.
  if (!m_lines.empty() && m_lines.front().text.startsWith(kUtf8Bom)) {
    m_bom = kUtf8Bom;
    m_lines.front().text.remove(0, kUtf8Bom.size());
  }
}

std::optional<IniDocument::Span> IniDocument::FindSection(const QByteArray& section) const {
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const std::optional<QByteArray> name = SectionName(m_lines[i].text);
    if (!name || !SameName(*name, section)) continue;
    size_t end = i + 1;
    while (end < m_lines.size() && !SectionName(m_lines[end].text)) ++end;
    return Span{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(const Span& span, const QByteArray& key) const {
  for (size_t i = span.header + 1; i < span.end; ++i) {
    const std::optional<Setting> setting = ParseSetting(m_lines[i].text);
    if (setting && SameName(setting->key, key)) return i;
  }
  return std::nullopt;
}

std::optional<QByteArray> IniDocument::Value(const QByteArray& section,
                                             const QByteArray& key) const {
  const std::optional<Span> span = FindSection(section);
  if (!span) return std::nullopt;
  const std::optional<size_t> line = FindKey(*span, key);
  if (!line) return std::nullopt;
  return ParseSetting(m_lines[*line].text)->value;
}

std::vector<QByteArray> IniDocument::Keys(const QByteArray& section) const {
  std::vector<QByteArray> keys;
  const std::optional<Span> span = FindSection(section);
  if (!span) return keys;
  for (size_t i = span->header + 1; i < span->end; ++i) {
    if (const std::optional<Setting> setting = ParseSetting(m_lines[i].text)) {
      keys.push_back(setting->key);
    }
  }
  return keys;
}

void IniDocument::InsertLine(size_t index, const QByteArray& text) {
  if (index > 0 && m_lines[index - 1].end.isEmpty()) m_lines[index - 1].end = m_newLineEnd;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(index), Line{text, m_newLineEnd});
}

void IniDocument::SetValue(const QByteArray& section,
                           const QByteArray& key,
                           const QByteArray& value) {
  const std::optional<Span> span = FindSection(section);
  if (!span) {
    if (!m_lines.empty() && !m_lines.back().text.trimmed().isEmpty()) {
      InsertLine(m_lines.size(), QByteArray());
    }
    InsertLine(m_lines.size(), '[' + section + ']');
    InsertLine(m_lines.size(), key + '=' + value);
    return;
  }
  if (const std::optional<size_t> line = FindKey(*span, key)) {
    // The key keeps the spelling the file gave it.
    m_lines[*line].text = ParseSetting(m_lines[*line].text)->key + '=' + value;
    return;
  }
  size_t last = span->header;
  for (size_t i = span->header + 1; i < span->end; ++i) {
    if (ParseSetting(m_lines[i].text)) last = i;
  }
  InsertLine(last + 1, key + '=' + value);
}

QByteArray IniDocument::Content() const {
  QByteArray content = m_bom;
  for (const Line& line : m_lines) content += line.text + line.end;
  return content;
}

}  // namespace core
