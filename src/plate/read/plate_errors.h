// What can be wrong with a plate text, a small table or the plate they make together, and its
// words: English for the command line, Simplified Chinese for the plate import dialog. A
// rejection carries its kind and what it names, so that both languages word the same facts, and
// its place: the line and cell of its text, and the well when it has one.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "plate/read/plate_format.h"

namespace plate {

// Each names, in Args, what its wording shows (in this order).
enum class PlateIssue {
  None,
  // A plate text (plate_text.h).
  NoPlate,
  NoSeparator,
  OpenQuote,
  NotAWell,                 // the text
  WellLineCells,            //
  WellTwice,                // the well, the line it is also on
  TooFewRows,               // the rows
  TooFewRowsBelowHeadings,  // the rows below a heading line (the text, heading included, would
                            // have made a plate)
  ExtraRow,                 // the row's number
  HeadingsBeyondPlate,      // the last heading; Format
  RowHeadingOutOfOrder,     // the heading, the row letter due
  RowTooLong,               // the row letter, the columns; Format
  DoubtfulLabel,            // the well, the label, what it looks like ("S" a standard, "B" a blank)
  // A standards, dilution or QC table (plate_tables.h).
  TableLineFields,
  NotANumber,           // the text
  UndecidedDecimal,     // the text, its reading with a decimal mark, its reading in thousands
  NothingNamed,         //
  DilutionNotAbove0,    // the name
  NominalNotAbove0,     // the name
  ConcentrationBelow0,  // the name
  NotAStandardLevel,    // the name
  NotAQcLabel,          // the name
  NameTwice,            // the name, the line it is also on
  // A grid with its layout and tables (plate_contents.h); At is the well where there is one.
  WellOutsideGrid,            // the well, its label; Format
  WellWithoutValue,           // the well, its label
  WellNotANumber,             // the well, its label, the cell
  WellUndecidedDecimal,       // the well, its label, the cell and its two readings
  LevelWithoutConcentration,  // the level's number, the well
  QcWithoutNominal,           // the QC, the well
  NoStandardWells,            //
  BlankMeanOverflow,          // the blank wells
  TooManyStandardWells,       // the wells, the most a data table takes
  LevelWithoutReading,        // the level's number, its wells and their texts ("C1 OVRFLW, …")
  BlanksWithoutReading,       // the blank wells and their texts
};

struct PlateTextError {
  int Line = 0;    // 1-based; 0 when the error has no single place in a text
  int Column = 0;  // 1-based cell of the line; 0 for the whole line
  QString Text;    // what is wrong, in English
  PlateIssue Issue = PlateIssue::None;
  QStringList Args;
  PlateFormat Format;      // the plate's, for the issues that name it
  std::optional<Well> At;  // the well the issue is about

  // "line 4, column 7: …", "line 4: …" or the text alone.
  QString Message() const;
};

struct PlateErrorPlace {
  int Line = 0;
  int Column = 0;
  std::optional<Well> At;
};

// The error of `issue`, its English text worded from args.
PlateTextError PlateError(PlateIssue issue,
                          const QStringList& args = {},
                          const PlateErrorPlace& place = {},
                          const PlateFormat& format = kPlate96);

// What is wrong, in Chinese, without the place: "孔 B1 (S2) 的读数 "OVRFLW" 不是数字".
QString PlateIssueWords(const PlateTextError& error);
// With the place in the text: "第 4 行第 7 列: …", "第 4 行: …", or the words alone.
QString PlacedPlateIssueWords(const PlateTextError& error);
// "96 孔板 (8 × 12)".
QString FormatWords(const PlateFormat& format);

}  // namespace plate
