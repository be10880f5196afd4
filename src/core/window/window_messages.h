// The main window's own messages (quit question, help failure, about box) and the decisions
// around them, so that the window only forwards its events.
#pragma once

#include <QString>

#include "core/message_boxes.h"
#include "core/table/data_table.h"

namespace core {

// The window may close at once when the table holds no data; otherwise only after the user
// answers Yes to the quit question.
bool MayCloseWindow(const DataTable& table, MessageBoxes& boxes);
Message QuitQuestion();

// The help page below the executable's folder: <folder>/Help/Ostra_Readme.htm.
QString HelpFilePath(const QString& executableFolder);
// Shown when the help page cannot be opened: three lines separated by carriage returns.
Message HelpOpenFailedMessage();

// Shift+Alt+Ctrl and a mouse press on the empty part of the left panel.
Message AboutMessage();

}  // namespace core
