#include "workbench/work_file/work_file_problem.h"

namespace workbench {

namespace {

QString Place(const WorkFileProblem& problem) {
  return problem.Path.isEmpty() ? QString() : problem.Path + QStringLiteral(": ");
}

}  // namespace

QString WorkFileProblemText(const WorkFileProblem& p) {
  switch (p.Kind) {
    case WorkFileProblemKind::None:
      return {};
    case WorkFileProblemKind::Unreadable:
      return p.Detail;
    case WorkFileProblemKind::NotUtf8:
      return QStringLiteral("not UTF-8 text");
    case WorkFileProblemKind::NotJson:
      return QStringLiteral("line %1, column %2: not JSON (%3)")
          .arg(p.Line)
          .arg(p.Column)
          .arg(p.Detail);
    case WorkFileProblemKind::NotWorkFile:
      return Place(p) + QStringLiteral("not a Kalvora Calc work file (%1)").arg(p.Detail);
    case WorkFileProblemKind::Missing:
      return Place(p) + QStringLiteral("missing");
    case WorkFileProblemKind::WrongType:
      return Place(p) + QStringLiteral("expected %1").arg(p.Detail);
    case WorkFileProblemKind::BadValue:
      return Place(p) + QStringLiteral("expected %1").arg(p.Detail);
    case WorkFileProblemKind::Duplicate:
      return Place(p) + QStringLiteral("given twice");
  }
  return {};
}

QString WorkFileProblemWords(const WorkFileProblem& p) {
  const QString detail = p.DetailWords.isEmpty() ? p.Detail : p.DetailWords;
  switch (p.Kind) {
    case WorkFileProblemKind::None:
      return {};
    case WorkFileProblemKind::Unreadable:
      return p.Detail;
    case WorkFileProblemKind::NotUtf8:
      return QStringLiteral("不是 UTF-8 文本");
    case WorkFileProblemKind::NotJson:
      return QStringLiteral("第 %1 行第 %2 列: 不是有效的 JSON (%3)")
          .arg(p.Line)
          .arg(p.Column)
          .arg(p.Detail);
    case WorkFileProblemKind::NotWorkFile:
      return Place(p) + QStringLiteral("不是 Kalvora Calc 工作文件 (%1)").arg(detail);
    case WorkFileProblemKind::Missing:
      return Place(p) + QStringLiteral("缺少此项");
    case WorkFileProblemKind::WrongType:
    case WorkFileProblemKind::BadValue:
      return Place(p) + QStringLiteral("应为%1").arg(detail);
    case WorkFileProblemKind::Duplicate:
      return Place(p) + QStringLiteral("重复出现");
  }
  return {};
}

}  // namespace workbench
