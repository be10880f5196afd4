/*
 * Turns the fit weighting and the acceptance limits into INI text and back. Reading starts from
 * the defaults and replaces a limit only when its text parses and lies in range, so one bad key
 * leaves the others as read. Writing first reads the document the same way and compares, so both
 * directions must agree on key names and number format. Loading and storing wrap these two around
 * the core preferences functions.
 */
#include "assay/assay_preferences.h"

#include <QLocale>
#include <QString>
#include <cmath>
#include <optional>

namespace assay {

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

// Goes through double, so "6.0" reads as 6 while "6.5" leaves the value alone; the range is tested
// before the cast.
void Read(const core::IniDocument& file, const char* key, int low, int high, int& value) {
  const std::optional<double> read = ReadNumber(file, key, low, high);
  if (read && *read == std::floor(*read)) value = static_cast<int>(*read);
}

// Gives the shortest digits that read back as the same double, which the exact comparison in
// WriteAssayPreferences relies on.
QByteArray Text(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest).toLatin1();
}

}  // namespace

AssayPreferences ReadAssayPreferences(const core::IniDocument& file) {
  AssayPreferences read;
  // A name that matches no weighting reads as None.
  if (const std::optional<QByteArray> name = file.Value(kSection, "Weighting")) {
    read.Weight = core::WeightingFromName(QString::fromLatin1(name->trimmed()))
                      .value_or(core::Weighting::None);
  }
  AssaySettings& limits = read.Limits;
  Read(file, "ReLimit", kMinPercentLimit, kMaxPercentLimit, limits.ReLimit);
  Read(file, "ReLimitEdge", kMinPercentLimit, kMaxPercentLimit, limits.ReLimitEdge);
  Read(file, "PassFraction", 0.0, 100.0, limits.PassFraction);
  Read(file, "MinLevels", 1, kMaxMinLevels, limits.MinLevels);
  Read(file, "CvLimit", kMinPercentLimit, kMaxPercentLimit, limits.CvLimit);
  return read;
}

void WriteAssayPreferences(const AssayPreferences& preferences, core::IniDocument& file) {
  if (ReadAssayPreferences(file) == preferences) return;
  const AssaySettings& limits = preferences.Limits;
  file.SetValue(kSection, "Weighting", core::WeightingName(preferences.Weight).toLatin1());
  file.SetValue(kSection, "ReLimit", Text(limits.ReLimit));
  file.SetValue(kSection, "ReLimitEdge", Text(limits.ReLimitEdge));
  file.SetValue(kSection, "PassFraction", Text(limits.PassFraction));
  file.SetValue(kSection, "MinLevels", QByteArray::number(limits.MinLevels));
  file.SetValue(kSection, "CvLimit", Text(limits.CvLimit));
}

AssayPreferences LoadAssayPreferences(const core::PreferencesLocation& location,
                                      bool readSettings) {
  if (!readSettings) return {};
  return ReadAssayPreferences(core::LoadPreferencesText(location));
}

bool StorePreferences(const core::Preferences& settings,
                      const AssayPreferences& assay,
                      const core::PreferencesLocation& location) {
  // The lambda holds assay by reference, so it must run before this call returns.
  return core::StorePreferences(settings, location, [&assay](core::IniDocument& file) {
    WriteAssayPreferences(assay, file);
  });
}

}  // namespace assay
