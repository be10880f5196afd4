// The content of the printable report, from top to bottom, without its layout: the curve and
// its equation, the picture, the parameters with their uncertainty and the fit's summary, the
// 4PL against the 5PL, the standards with the curve's verdict, the samples with their reported
// values and flags, the dilution series, the QCs with the run's verdict, the lines to sign.
// The tables and lines are the results window's own (result_tables), the unit in their headings.
#pragma once

#include <QString>
#include <vector>

#include "workbench/report/report_input.h"
#include "workbench/results/result_tables.h"

namespace workbench {

struct ReportBlock {
  enum class Kind { Title, Heading, Text, Verdict, Table, Picture, Signatures };
  Kind Type = Kind::Text;
  QString Text;     // of a title, heading or text; a verdict's headline
  QString Details;  // a verdict's details, lines separated by "\n"
  bool Accepted = false;
  ShownTable Table;
};

std::vector<ReportBlock> ReportBlocks(const ReportInput& input);

}  // namespace workbench
