// The results window's settings in "Preference.ini", section "Assay": the weighting of the fit
// and the acceptance limits.
//   [Assay]
//   Weighting=1/y2      none, 1/y, 1/y2, 1/x, 1/x2
//   ReLimit=20          percent
//   ReLimitEdge=25      percent
//   PassFraction=75     percent
//   MinLevels=6
//   CvLimit=20          percent
// A missing key or a value out of its range reads as the default. The section is written only
// when the settings differ from what the file holds, so that a file whose owner never changed
// them stays as it is, byte for byte.
#pragma once

#include "app/core/ini_document.h"
#include "app/core/preferences_file.h"
#include "app/core/weighting.h"
#include "assay/assay_settings.h"

namespace assay {

// The ranges the limits are held in (the window's boxes offer the same).
inline constexpr double kMinPercentLimit = 0.1;  // ReLimit, ReLimitEdge, CvLimit
inline constexpr double kMaxPercentLimit = 1000;
inline constexpr int kMaxMinLevels = 127;  // MinLevels 1..: no table has more levels

struct AssayPreferences {
  core::Weighting Weight = core::Weighting::None;
  AssaySettings Limits;

  friend bool operator==(const AssayPreferences&, const AssayPreferences&) = default;
};

AssayPreferences ReadAssayPreferences(const core::IniDocument& file);

// Writes every key of the section, in the order above, when `preferences` differ from what
// `file` reads as; otherwise leaves the text untouched.
void WriteAssayPreferences(const AssayPreferences& preferences, core::IniDocument& file);

// The section of the settings file at `location`; defaults when readSettings is false (the
// file's "Application" section turned reading off).
AssayPreferences LoadAssayPreferences(const core::PreferencesLocation& location, bool readSettings);

// core::StorePreferences with the section written into the same file.
bool StorePreferences(const core::Preferences& settings,
                      const AssayPreferences& assay,
                      const core::PreferencesLocation& location);

}  // namespace assay
