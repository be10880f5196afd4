#include "workbench/plate/plate_sheet.h"

#include <algorithm>

#include "core/table/number_text.h"

namespace workbench {

namespace {

// The texts of one format moved to the wells of the same names on another.
std::vector<QString> Moved(const std::vector<QString>& texts,
                           const plate::PlateFormat& from,
                           const plate::PlateFormat& to) {
  std::vector<QString> moved(to.WellCount());
  for (int i = 0; i < from.WellCount(); ++i) {
    const plate::Well well = plate::WellAt(from, i);
    if (plate::Contains(to, well)) moved[plate::WellIndex(to, well)] = texts[i];
  }
  return moved;
}

int FilledOutside(const std::vector<QString>& texts,
                  const plate::PlateFormat& from,
                  const plate::PlateFormat& to) {
  int count = 0;
  for (int i = 0; i < from.WellCount(); ++i) {
    if (!texts[i].isEmpty() && !plate::Contains(to, plate::WellAt(from, i))) ++count;
  }
  return count;
}

bool AnyFilled(const std::vector<QString>& texts) {
  return std::any_of(texts.begin(), texts.end(), [](const QString& t) { return !t.isEmpty(); });
}

void ClearAt(std::vector<QString>& texts,
             const plate::PlateFormat& format,
             const std::vector<plate::Well>& wells) {
  for (const plate::Well& well : wells) {
    if (plate::Contains(format, well)) texts[plate::WellIndex(format, well)].clear();
  }
}

}  // namespace

PlateSheet::PlateSheet() {
  m_layout.Format = plate::kPlate96;
  m_layout.Labels.resize(plate::kPlate96.WellCount());
  m_responses.Format = plate::kPlate96;
  m_responses.Texts.resize(plate::kPlate96.WellCount());
  m_responses.Places.resize(plate::kPlate96.WellCount());
}

bool PlateSheet::HasResponses() const { return AnyFilled(m_responses.Texts); }

bool PlateSheet::HasLabels() const { return AnyFilled(m_layout.Labels); }

void PlateSheet::SetResponse(int well, const QString& text) {
  m_responses.Texts.at(well) = core::TrimBlanks(text);
}

void PlateSheet::SetLabel(int well, const QString& label) {
  m_layout.Labels.at(well) = core::TrimBlanks(label);
}

void PlateSheet::SetResponses(const plate::PlateCells& cells) {
  SetFormat(cells.Format);
  m_responses = cells;
  m_responses.Places.assign(cells.Texts.size(), plate::CellPlace{});
}

void PlateSheet::SetLayout(const plate::PlateLayout& layout) {
  SetFormat(layout.Format);
  m_layout = layout;
}

int PlateSheet::ResponsesOutside(const plate::PlateFormat& format) const {
  return FilledOutside(m_responses.Texts, Format(), format);
}

int PlateSheet::LabelsOutside(const plate::PlateFormat& format) const {
  return FilledOutside(m_layout.Labels, Format(), format);
}

std::vector<plate::Well> PlateSheet::Wells() const {
  std::vector<plate::Well> wells;
  for (int i = 0; i < Format().WellCount(); ++i) wells.push_back(plate::WellAt(Format(), i));
  return wells;
}

void PlateSheet::SetFormat(const plate::PlateFormat& format) {
  if (format == Format()) return;
  m_responses.Texts = Moved(m_responses.Texts, Format(), format);
  m_responses.Places.assign(format.WellCount(), plate::CellPlace{});
  m_responses.Format = format;
  m_layout.Labels = Moved(m_layout.Labels, Format(), format);
  m_layout.Format = format;
}

void PlateSheet::ClearResponses(const std::vector<plate::Well>& wells) {
  ClearAt(m_responses.Texts, Format(), wells);
}

void PlateSheet::ClearLabels(const std::vector<plate::Well>& wells) {
  ClearAt(m_layout.Labels, Format(), wells);
}

QStringList PlateSheet::Label(const std::vector<plate::Well>& wells,
                              const QString& first,
                              const LabelNumbering& numbering) {
  return LabelWells(m_layout, wells, core::TrimBlanks(first), numbering);
}

bool operator==(const PlateSheet& a, const PlateSheet& b) {
  return a.Format() == b.Format() && a.m_responses.Texts == b.m_responses.Texts &&
         a.m_layout.Labels == b.m_layout.Labels;
}

}  // namespace workbench
