// An INI text edited in place. Writing a key changes only that key's line (or adds one); every
// other line keeps its bytes, its line end and its place: comments, blank lines, unknown keys and
// sections. The text is handled as bytes, so comments in any encoding survive untouched.
//
// Lines: "[name]" opens a section; "key=value" is a setting, blanks around key and value ignored
// and a value wrapped in matching quotes unwrapped; lines starting with ';' or '#' are comments.
// Section and key names match without regard to ASCII case, and the first occurrence wins.
#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

namespace core {

class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(const QByteArray& content);

  std::optional<QByteArray> Value(const QByteArray& section, const QByteArray& key) const;
  // The keys of the section's settings as the file spells them, in the file's order.
  std::vector<QByteArray> Keys(const QByteArray& section) const;

  // Rewrites the key's line as key=value; a missing key goes after the section's last setting,
  // a missing section to the end of the text, after a blank line.
  void SetValue(const QByteArray& section, const QByteArray& key, const QByteArray& value);

  // Lines added by SetValue end like the text's first line, or in CR LF in a text without one.
  QByteArray Content() const;

 private:
  struct Line {
    QByteArray text;
    QByteArray end;  // "\r\n", "\n", "\r" or empty on an unterminated last line
  };
  struct Span {
    size_t header;  // index of the "[section]" line
    size_t end;     // one past the section's last line
  };

  std::optional<Span> FindSection(const QByteArray& section) const;
  std::optional<size_t> FindKey(const Span& span, const QByteArray& key) const;
  void InsertLine(size_t index, const QByteArray& text);

  QByteArray m_bom;  // a UTF-8 byte-order mark before the first line, kept as found
  std::vector<Line> m_lines;
  QByteArray m_newLineEnd = "\r\n";
};

}  // namespace core
