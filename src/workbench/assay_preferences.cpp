#include "workbench/assay_preferences.h"

#include <QLocale>
#include <QString>
#include <optional>

#include "assay/assay_limits.h"

namespace workbench {

namespace {

const QByteArray kSection = "Assay";

struct LimitKey {
  assay::AssayLimit Limit;
  const char* Key;
};

// In the order they are written.
constexpr LimitKey kLimitKeys[] = {
    {assay::AssayLimit::ReLimit, "ReLimit"},
    {assay::AssayLimit::ReLimitEdge, "ReLimitEdge"},
    {assay::AssayLimit::PassFraction, "PassFraction"},
    {assay::AssayLimit::MinLevels, "MinLevels"},
    {assay::AssayLimit::CvLimit, "CvLimit"},
};

// The limit's key, when it holds a value the limit may take.
void ReadLimit(const core::IniDocument& file, const LimitKey& key, assay::AssaySettings& limits) {
  const std::optional<QByteArray> text = file.Value(kSection, key.Key);
  if (!text) return;
  bool ok = false;
  const double value = text->trimmed().toDouble(&ok);
  if (ok && assay::InRange(key.Limit, value)) assay::SetLimit(limits, key.Limit, value);
}

QByteArray Text(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest).toLatin1();
}

// A value that a line can hold: no line break.
bool IsLineText(const QString& text) { return !text.contains(u'\n') && !text.contains(u'\r'); }

// A value reads back with its blanks and quotes when it is quoted (the file unwraps one pair).
QByteArray ValueText(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  const bool plain = bytes == bytes.trimmed() && !bytes.startsWith('"') && !bytes.startsWith('\'');
  return plain ? bytes : '"' + bytes + '"';
}

void WriteLimits(const AssayPreferences& preferences, core::IniDocument& file) {
  file.SetValue(kSection, "Weighting", core::WeightingName(preferences.Weight).toLatin1());
  for (const LimitKey& key : kLimitKeys) {
    file.SetValue(kSection, key.Key, Text(assay::LimitValue(preferences.Limits, key.Limit)));
  }
}

QByteArray RecentFileKey(int index) { return "RecentFile" + QByteArray::number(index + 1); }

// A text key: written when it differs from what the file holds and a line can hold it.
void WriteText(core::IniDocument& file,
               const QByteArray& key,
               const QString& held,
               const QString& text) {
  if (held != text && IsLineText(text)) file.SetValue(kSection, key, ValueText(text));
}

}  // namespace

AssayPreferences ReadAssayPreferences(const core::IniDocument& file) {
  AssayPreferences read;
  if (const std::optional<QByteArray> name = file.Value(kSection, "Weighting")) {
    read.Weight = core::WeightingFromName(QString::fromLatin1(name->trimmed()))
                      .value_or(core::Weighting::None);
  }
  for (const LimitKey& key : kLimitKeys) ReadLimit(file, key, read.Limits);
  if (const std::optional<QByteArray> path = file.Value(kSection, "PlateLayoutFile"))
    read.PlateLayoutFile = QString::fromUtf8(*path);
  if (const std::optional<QByteArray> unit = file.Value(kSection, "ConcentrationUnit"))
    read.Unit = QString::fromUtf8(*unit);
  for (int i = 0; i < kRecentFileCount; ++i) {
    const std::optional<QByteArray> path = file.Value(kSection, RecentFileKey(i));
    if (path && !path->isEmpty()) read.RecentFiles << QString::fromUtf8(*path);
  }
  if (const std::optional<QByteArray> digits = file.Value(kSection, "SignificantDigits")) {
    bool ok = false;
    const int value = digits->trimmed().toInt(&ok);
    if (ok && value >= kMinDigits && value <= kMaxDigits) read.Digits = value;
  }
  for (const QByteArray& key : file.Keys(kSection)) {
    if (!IsPlaceKey(QString::fromLatin1(key))) continue;
    if (const std::optional<WindowPlace> place = ReadPlace(*file.Value(kSection, key)))
      read.Places.emplace(QString::fromLatin1(key), *place);
  }
  return read;
}

void WriteAssayPreferences(const AssayPreferences& preferences, core::IniDocument& file) {
  const AssayPreferences held = ReadAssayPreferences(file);
  if (held.Weight != preferences.Weight || held.Limits != preferences.Limits)
    WriteLimits(preferences, file);
  WriteText(file, "PlateLayoutFile", held.PlateLayoutFile, preferences.PlateLayoutFile);
  WriteText(file, "ConcentrationUnit", held.Unit, preferences.Unit);
  if (held.Digits != preferences.Digits)
    file.SetValue(kSection, "SignificantDigits", QByteArray::number(preferences.Digits));
  for (const auto& [key, place] : preferences.Places) {
    const auto there = held.Places.find(key);
    if (there == held.Places.end() || !(there->second == place))
      file.SetValue(kSection, key.toLatin1(), PlaceText(place));
  }
  if (held.RecentFiles == preferences.RecentFiles) return;
  for (int i = 0; i < kRecentFileCount; ++i) {
    const QString path = preferences.RecentFiles.value(i);
    if (!path.isEmpty() || file.Value(kSection, RecentFileKey(i)))
      file.SetValue(kSection, RecentFileKey(i), IsLineText(path) ? ValueText(path) : QByteArray());
  }
}

AssayPreferences LoadAssayPreferences(const core::PreferencesLocation& location,
                                      bool readSettings) {
  if (!readSettings) return {};
  return ReadAssayPreferences(core::LoadPreferencesText(location));
}

bool StorePreferences(const core::Preferences& settings,
                      const AssayPreferences& assay,
                      const core::PreferencesLocation& location) {
  return core::StorePreferences(settings, location, [&assay](core::IniDocument& file) {
    WriteAssayPreferences(assay, file);
  });
}

}  // namespace workbench
