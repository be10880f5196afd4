#include "workbench/work_file/work_file_problem.h"

namespace workbench {

namespace {

// The sentences of one language; %1, %2, %3 as the problem fills them.
struct ProblemSentences {
  QString NotUtf8, NotJson, NotWorkFile, Missing, Expected, Twice;
};

QString Worded(const WorkFileProblem& p, const ProblemSentences& words, const QString& detail) {
  const QString place = p.Path.isEmpty() ? QString() : p.Path + QStringLiteral(": ");
  switch (p.Kind) {
    case WorkFileProblemKind::None:
      return {};
    case WorkFileProblemKind::Unreadable:
      return p.Detail;
    case WorkFileProblemKind::NotUtf8:
      return words.NotUtf8;
    case WorkFileProblemKind::NotJson:
      return words.NotJson.arg(p.Line).arg(p.Column).arg(p.Detail);
    case WorkFileProblemKind::NotWorkFile:
      return place + words.NotWorkFile.arg(detail);
    case WorkFileProblemKind::Missing:
      return place + words.Missing;
    case WorkFileProblemKind::WrongType:
    case WorkFileProblemKind::BadValue:
      return place + words.Expected.arg(detail);
    case WorkFileProblemKind::Duplicate:
      return place + words.Twice;
  }
  return {};
}

}  // namespace

QString WorkFileProblemText(const WorkFileProblem& p) {
  static const ProblemSentences english{QStringLiteral("not UTF-8 text"),
                                        QStringLiteral("line %1, column %2: not JSON (%3)"),
                                        QStringLiteral("not a Kalvora Calc work file (%1)"),
                                        QStringLiteral("missing"),
                                        QStringLiteral("expected %1"),
                                        QStringLiteral("given twice")};
  return Worded(p, english, p.Detail);
}

QString WorkFileProblemWords(const WorkFileProblem& p) {
  static const ProblemSentences chinese{QStringLiteral("不是 UTF-8 文本"),
                                        QStringLiteral("第 %1 行第 %2 列: 不是有效的 JSON (%3)"),
                                        QStringLiteral("不是 Kalvora Calc 工作文件 (%1)"),
                                        QStringLiteral("缺少此项"),
                                        QStringLiteral("应为%1"),
                                        QStringLiteral("重复出现")};
  return Worded(p, chinese, p.DetailWords.isEmpty() ? p.Detail : p.DetailWords);
}

}  // namespace workbench
