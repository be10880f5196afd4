#include "workbench/assay_preferences.h"

#include <QLocale>
#include <QString>
#include <cmath>
#include <optional>

namespace workbench {

namespace {

const QByteArray kSection = "Assay";

std::optional<double> ReadNumber(const core::IniDocument& file,
                                 const char* key,
                                 double low,
                                 double high) {
  const std::optional<QByteArray> text = file.Value(kSection, key);
  if (!text) return std::nullopt;
  bool ok = false;
  const double value = text->trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value) || value < low || value > high) return std::nullopt;
  return value;
}

void Read(const core::IniDocument& file, const char* key, double low, double high, double& value) {
  if (const std::optional<double> read = ReadNumber(file, key, low, high)) value = *read;
}

void Read(const core::IniDocument& file, const char* key, int low, int high, int& value) {
  const std::optional<double> read = ReadNumber(file, key, low, high);
  if (read && *read == std::floor(*read)) value = static_cast<int>(*read);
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
  const assay::AssaySettings& limits = preferences.Limits;
  file.SetValue(kSection, "Weighting", core::WeightingName(preferences.Weight).toLatin1());
  file.SetValue(kSection, "ReLimit", Text(limits.ReLimit));
  file.SetValue(kSection, "ReLimitEdge", Text(limits.ReLimitEdge));
  file.SetValue(kSection, "PassFraction", Text(limits.PassFraction));
  file.SetValue(kSection, "MinLevels", QByteArray::number(limits.MinLevels));
  file.SetValue(kSection, "CvLimit", Text(limits.CvLimit));
}

}  // namespace

AssayPreferences ReadAssayPreferences(const core::IniDocument& file) {
  AssayPreferences read;
  if (const std::optional<QByteArray> name = file.Value(kSection, "Weighting")) {
    read.Weight = core::WeightingFromName(QString::fromLatin1(name->trimmed()))
                      .value_or(core::Weighting::None);
  }
  assay::AssaySettings& limits = read.Limits;
  Read(file, "ReLimit", kMinPercentLimit, kMaxPercentLimit, limits.ReLimit);
  Read(file, "ReLimitEdge", kMinPercentLimit, kMaxPercentLimit, limits.ReLimitEdge);
  Read(file, "PassFraction", 0.0, 100.0, limits.PassFraction);
  Read(file, "MinLevels", 1, kMaxMinLevels, limits.MinLevels);
  Read(file, "CvLimit", kMinPercentLimit, kMaxPercentLimit, limits.CvLimit);
  if (const std::optional<QByteArray> path = file.Value(kSection, "PlateLayoutFile"))
    read.PlateLayoutFile = QString::fromUtf8(*path);
  return read;
}

void WriteAssayPreferences(const AssayPreferences& preferences, core::IniDocument& file) {
  const AssayPreferences held = ReadAssayPreferences(file);
  if (held.Weight != preferences.Weight || held.Limits != preferences.Limits)
    WriteLimits(preferences, file);
  if (held.PlateLayoutFile != preferences.PlateLayoutFile &&
      IsLineText(preferences.PlateLayoutFile))
    file.SetValue(kSection, "PlateLayoutFile", ValueText(preferences.PlateLayoutFile));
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
