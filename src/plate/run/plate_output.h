// A plate run's part of the command line's outputs: its JSON fields beside the curve's and the
// assay's, the error object of a plate that gave no results, and the rows of the plate CSV (the
// results CSV of results_csv.h).
#pragma once

#include <QString>
#include <QStringList>

#include "assay/output/json_writer.h"
#include "plate/run/plate_run.h"

namespace plate {

// Into the object being written: "plate", "wells" (96 or 384), "blankMean" (null without
// blanks; the background actually subtracted is the curve's options.background), "blankWells",
// "sampleWells" ({name: ["A4", "B4"], …} for the samples and the QCs), "unreadWells" ([{"well":
// "A1", "label": "S1", "text": "OVRFLW"}, …]: the used wells without a number, left out), "qc"
// (WriteQcJson, null without QCs), "runAccepted".
void WritePlateJson(assay::JsonWriter& json,
                    const QString& plate,
                    const PlateRun& run,
                    const QcSettings& settings);

// {"plate": …, "error": …} on one line.
QString PlateErrorJson(const QString& plate, const QString& error);

// The curve is accepted and so are the QCs, when the plate has any.
bool RunAccepted(const PlateRun& run);

// The header line and the rows of one plate in the results CSV (results_csv.h: one per sample
// or QC, or one with the error when the plate gave no results), each ending in CR LF; the rows
// as UTF-8.
QString PlateCsvHeader(const QString& unit);
QByteArray PlateCsvRows(const QString& plate, const PlateRun& run, const QString& unit);

}  // namespace plate
