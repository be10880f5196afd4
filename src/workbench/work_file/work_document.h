// The work file in use behind the windows: which file the state came from or went to, whether
// the state changed since (WorkStateKey against the file's), opening, saving, the list of recent
// files, and the recovery copy written after every change. Everything goes through the controller:
// a file opened is one Controller::Apply and, when it held a fit, the Regress command again with
// the answers it took (Controller::RegressAsBefore); when the results come out other than the
// file's (another program version), one message says so, and the new ones are shown.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

#include "catalogue/initial_params.h"
#include "workbench/controller/controller.h"
#include "workbench/work_file/recovery_copies.h"
#include "workbench/work_file/work_file.h"

namespace workbench {

class WorkDocument : public QObject {
  Q_OBJECT

 public:
  // The controller outlives the document.
  explicit WorkDocument(Controller& controller, QObject* parent = nullptr);

  // The work file in use; empty when there is none.
  const QString& Path() const { return m_path; }
  // The state differs from what the work file in use holds (false without one).
  bool Modified() const { return m_modified; }
  // "run-0412.kcalc* - 检测结果": the file's name, "*" when modified; the caption alone without a
  // file.
  QString Title(const QString& caption) const;

  struct Opened {
    bool Ok = false;  // the state is the file's; false after a message, the state unchanged
    // The estimate step asks while the file's state is fitted again: the window shows the
    // dialog and hands the answer to Controller::AnswerInitialParams.
    std::optional<catalogue::InitialParamsQuestion> Question;
  };
  Opened Open(const QString& path);
  // Writes the state to the file in use; false (after a message) without one or when it cannot
  // be written, the old file then untouched.
  bool Save();
  bool SaveAs(const QString& path);

  // The results of the state as the work file holds them (ResultsJson); empty without a fit.
  QString CurrentResults() const;
  // The work file's text of the state as it is now.
  QByteArray CurrentText() const;

  // From now on the recovery copy is written to copies after every change (nullptr: no more).
  void KeepRecoveryCopies(RecoveryCopies* copies);
  // A recovery copy put in place: the state it holds, fitted again, the work file it belonged
  // to in use and the state modified.
  Opened Restore(const QString& copy);

 signals:
  // The file in use or whether the state is modified changed: the windows' titles.
  void TitleChanged();

 private:
  Opened Load(const QString& path, bool recovered);
  bool WriteTo(const QString& path);
  void StateChanged();
  void RegressFinished(const RegressReport& report);
  void WriteRecoveryCopy();
  void SetFile(const QString& path, const QByteArray& savedKey);
  void RememberRecent(const QString& path);

  Controller& m_controller;
  QString m_path;
  QByteArray m_savedKey;  // WorkStateKey of the state the file holds
  bool m_modified = false;
  UnknownMembers m_unknown;
  // After an open: the file's results, compared with the new ones when the fit ends.
  std::optional<WorkFile> m_opened;
  RecoveryCopies* m_copies = nullptr;
  QByteArray m_copyKey;  // what the last recovery copy held
};

}  // namespace workbench
