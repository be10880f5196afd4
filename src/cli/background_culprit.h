// A fit rejected because of --background rather than because of the table: subtracting a value
// such as 1e308 leaves responses that no Y transform or weighting takes, and the rejection then
// names a cell of the table (Y1) that is fine in itself. The message names the option first.
#pragma once

#include <QString>

#include "core/app_state.h"
#include "core/table/data_table.h"

namespace cli {

// The data read and weighted as the fit would read them fail with the background typed in the
// inputs, and pass without it.
bool BackgroundRejects(const core::CalcInputs& inputs, const core::DataTable& table);

// "--background 1e308: " before the rejection when BackgroundRejects; the rejection otherwise.
QString NamingBackground(const QString& rejection,
                         const core::CalcInputs& inputs,
                         const core::DataTable& table);

}  // namespace cli
