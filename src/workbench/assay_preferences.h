// The results window's settings in "Preference.ini", section "Assay": the weighting of the fit,
// the acceptance limits, the layout file the plate import dialog used last, the unit, the recent
// work files, the digits of the shown numbers, and where the windows stood on each screen.
//   [Assay]
//   Weighting=1/y2      none, 1/y, 1/y2, 1/x, 1/x2
//   ReLimit=20          percent
//   ReLimitEdge=25      percent
//   PassFraction=75     percent
//   MinLevels=6
//   CvLimit=20          percent
//   PlateLayoutFile=/home/lab/elisa-layout.txt   (UTF-8)
//   ConcentrationUnit=pg/mL                      (UTF-8)
//   RecentFile1=/home/lab/run-0412.kcalc         (UTF-8; up to kRecentFileCount, latest first)
//   SignificantDigits=6 the results window's numbers (results/shown_numbers.h), 2..15
//   ResultsWindow.1366x768=1300,690;250,420;...  (window_place.h)
// A missing key or a value out of its range (assay::InRange) reads as the default. The weighting
// and the limits are written, all of them, only when they differ from what the file holds, and the
// layout file, the unit, the recent files, the digits and each window's place each only when they
// differ, so that a file whose owner never changed them stays as it is, byte for byte. A recent
// file dropped from the list leaves its key empty.
#pragma once

#include <QStringList>
#include <map>

#include "assay/assay_settings.h"
#include "core/fit/weighting.h"
#include "core/settings/ini_document.h"
#include "core/settings/preferences_file.h"
#include "workbench/results/shown_numbers.h"
#include "workbench/window_place.h"

namespace workbench {

inline constexpr int kRecentFileCount = 8;

struct AssayPreferences {
  core::Weighting Weight = core::Weighting::None;
  assay::AssaySettings Limits;
  QString PlateLayoutFile;  // empty when no layout was saved or read
  QString Unit;             // of the concentrations; empty when none was given
  QStringList RecentFiles;  // the work files opened or saved last, the latest first
  int Digits = kDefaultDigits;
  std::map<QString, WindowPlace> Places;  // by PlaceKey

  friend bool operator==(const AssayPreferences&, const AssayPreferences&) = default;
};

AssayPreferences ReadAssayPreferences(const core::IniDocument& file);

// Writes the weighting and every limit, in the order above, when they differ from what `file`
// reads as, and the layout file when it differs; leaves the rest of the text untouched.
void WriteAssayPreferences(const AssayPreferences& preferences, core::IniDocument& file);

// The section of the settings file at `location`; defaults when readSettings is false (the
// file's "Application" section turned reading off).
AssayPreferences LoadAssayPreferences(const core::PreferencesLocation& location, bool readSettings);

// core::StorePreferences with the section written into the same file.
bool StorePreferences(const core::Preferences& settings,
                      const AssayPreferences& assay,
                      const core::PreferencesLocation& location);

}  // namespace workbench
