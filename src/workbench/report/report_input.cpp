#include "workbench/report/report_input.h"

#include <pwd.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFileInfo>

#include "core/files/text_file.h"
#include "core/settings/program_version.h"
#include "workbench/assay_session.h"
#include "workbench/work_file/work_file.h"

namespace workbench {

QString LoginName() {
  if (const passwd* account = getpwuid(geteuid()); account != nullptr && account->pw_name)
    return QString::fromLocal8Bit(account->pw_name);
  for (const char* variable : {"USER", "LOGNAME"}) {
    const QString name = qEnvironmentVariable(variable);
    if (!name.isEmpty()) return name;
  }
  return QStringLiteral("?");
}

ReportHeader HeaderFor(const QString& workFile, bool unsaved) {
  ReportHeader header;
  header.Program = QStringLiteral("Kalvora Calc ") + core::ProgramVersion();
  header.Printed = QDateTime::currentDateTime();
  header.Operator = LoginName();
  header.Unsaved = unsaved;
  if (workFile.isEmpty()) return header;
  const core::FileBytes bytes = core::ReadFileBytes(workFile, kWorkFileLimit);
  if (!bytes.Ok()) return header;
  header.WorkFile = QFileInfo(workFile).fileName();
  header.Sha256 = QString::fromLatin1(
      QCryptographicHash::hash(bytes.Bytes, QCryptographicHash::Sha256).toHex());
  return header;
}

ReportInput SessionReport(const AssaySession& session, const ReportHeader& header, int digits) {
  ReportInput input;
  input.Fit = &session.Fit();
  input.Result = &session.Result();
  input.Qcs = session.Qcs();
  input.QcSettings = AssaySession::QcLimits();
  input.Limits = session.Limits();
  input.Unit = session.Unit();
  input.Digits = digits;
  input.Header = header;
  return input;
}

}  // namespace workbench
