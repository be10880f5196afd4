#include "core/window/window_messages.h"

#include "core/settings/program_version.h"

namespace core {

bool MayCloseWindow(const DataTable& table, MessageBoxes& boxes) {
  if (LastUsedRow(table) == 0) return true;
  return boxes.Show(QuitQuestion()) == MessageAnswer::Yes;
}

Message QuitQuestion() {
  return Message{QStringLiteral("退出"), QStringLiteral("您确定您真的要退出Kalvora计算程序吗?"),
                 MessageIcon::Question, MessageButtons::YesNo};
}

QString HelpFilePath(const QString& executableFolder) {
  return executableFolder + QStringLiteral("/Help/Ostra_Readme.htm");
}

Message HelpOpenFailedMessage() {
  return ErrorMessage(
      QStringLiteral("打开帮助文件时出现错误. \r"
                     "请检查帮助文件是否存在, HTM文件是否有关联的应用程序, 等等.\r"
                     "帮助文件应该在该程序文件所在文件夹下的\\Help子文件夹中, "
                     "名字为Ostra_Readme.htm    "));
}

Message AboutMessage() {
  return Message{QStringLiteral("About"),
                 QStringLiteral("          Kalvora 计 算 程 序\r\n"
                                "\r\n"
                                "作者: the Kalvora Calc developers\r\n"
                                "版本: v ") +
                     ProgramVersion() +
                     QStringLiteral("\r\n"
                                    "联系: 请参阅程序的帮助页 (\"帮助(H)...\" 按钮)"),
                 MessageIcon::None, MessageButtons::Ok};
}

}  // namespace core
