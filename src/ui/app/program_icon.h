// The program's icon (data/icons), in every size that is built in, for the windows' title bars
// and the task bar.
#pragma once

#include <QIcon>

namespace ui {

QIcon ProgramIcon();

}  // namespace ui
