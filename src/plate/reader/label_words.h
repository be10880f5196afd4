// What the labels and statements of a reader file say about its grids:
//   - a wavelength in a label: "450", "450 nm", "abs450:450", "Read 1:450", "Raw Data (484)",
//     "Wavelength: 214 nm", "Abs 405nm" (190 to 1100 nm);
//   - a wavelength statement on a row: "Wavelength: 214 nm", "Wavelengths:  450, 630",
//     "Wavelength [nm] | 214", "Measurement wavelength: 595 nm", a lone "595nm";
//   - a plate statement: "Plate: Plate01", "Plate Number | Plate 1", "ID1: 472-0016",
//     "Barcode | P-0042", a lone "Plate 3", or a header row "Plate | Repeat | ..." whose next
//     row holds the plate;
//   - the start of a plate section of the kind "Plate: | Plate01 | 1.3 | PlateFormat | ...",
//     which lists its wavelengths ("3 | 426 426 426") and counts its reads, and the "~End"
//     that closes a section;
//   - a label of computed values rather than a reading: "Blank 450", "[Concentration]".
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

#include "plate/reader/reader_sheet.h"

namespace plate {

std::optional<double> LabelWavelength(QStringView label);
std::vector<double> StatedWavelengths(const QStringList& row);
std::optional<QString> StatedPlate(const ReaderSheet& sheet, qsizetype row);

struct PlateSection {
  QString Plate;
  std::vector<double> Wavelengths;  // one per grid side by side
  int Reads = 1;                    // the grid groups that are readings; later ones are reduced
};
std::optional<PlateSection> SectionStart(const QStringList& row);
bool IsSectionEnd(const QStringList& row);

bool IsDerivedLabel(QStringView label);

// The label a row gives the grid below it: its first filled cell, followed by the next one when
// it ends in ':' ("Plate: Plate01"); empty for a row that starts with a number, unless that
// number stands alone and is a wavelength ("450").
QString RowLabel(const QStringList& row);

}  // namespace plate
