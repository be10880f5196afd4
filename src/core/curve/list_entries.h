// The X-from-Y (view 2) and Y-from-X (view 3) lists: values typed or pasted by the user are
// kept in the view's input list and converted through the fitted curve, with the background
// and the transforms applied on the way in and undone on the way out.
#pragma once

#include <QString>
#include <vector>

#include "core/app_state.h"

namespace core {

// "------", the result text of an entry that cannot be computed.
QString NoResultText();

struct ListRow {
  QString entry;   // as entered
  QString result;  // FormatNumber of the result, several roots joined by ",  ", or "------"
};

// Converts one entry in the view of state.ViewMode (the X-from-Y list: the entry is a response,
// the result its concentration; the Y-from-X list: the other way). Anything that cannot be computed
// (not a number, a failed transform, no solution, an arithmetic fault) gives "------"; nothing is
// shown and no fault flag is left raised.
ListRow ComputeListEntry(const AppState& state, const QString& entry);

// The calculate button and paste into a list: the text is cut into entries at every character
// of code 32 or less; each entry is appended to the view's input list and computed. Returns the
// rows to append, in order; nothing outside the list views.
std::vector<ListRow> AddListEntries(AppState& state, const QString& text);

// Entering a list view: every stored entry of the view computed again with the current curve.
std::vector<ListRow> RecomputeListRows(const AppState& state);

// The clear command of a list view empties that view's input list (other views keep theirs).
void ClearListInputs(AppState& state);

}  // namespace core
