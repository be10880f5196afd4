// The printable report laid out on A4 portrait pages and painted, in vector form, onto any paged
// device: a PDF writer, or a printer. Every page has its header (the program and version, the
// time printed, the work file's name and SHA-256, the login name, 第 N 页 / 共 M 页); a table
// that runs past a page goes on on the next under its heading row again; the lines to sign
// are kept together. The text is set in a Chinese face that Debian ships, which the PDF embeds.
#pragma once

#include <QByteArray>
#include <QPagedPaintDevice>

#include "workbench/report/report_input.h"

namespace workbench {

// Paints the report of input (which must hold a fit) onto device, set to A4 portrait here;
// returns the number of pages.
int PaintReport(QPagedPaintDevice& device, const ReportInput& input);

// The report as a PDF file's bytes.
QByteArray ReportPdf(const ReportInput& input);

}  // namespace workbench
