// The recovery copies of the work in progress, in a folder of the user's own (the per-user data
// folder; tests name a temporary one). While the program runs it keeps its copy there, written
// whole after every change (core::WriteFileAtomically), and holds a lock beside it; a clean close
// removes both. A copy whose lock no running program holds was left by a program that ended without
// closing — a crash, a power cut — and is offered at the next start.
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

namespace workbench {

class RecoveryCopies {
 public:
  // Takes this run's place in folder (made when missing); the copies found already are the
  // orphans of runs that did not close.
  explicit RecoveryCopies(const QString& folder);
  ~RecoveryCopies();
  RecoveryCopies(const RecoveryCopies&) = delete;
  RecoveryCopies& operator=(const RecoveryCopies&) = delete;

  // The copies of runs that ended without closing, the latest first.
  QStringList Orphans() const;
  // An orphan restored or refused: gone.
  static void Discard(const QString& orphan);

  // This run's copy, replaced whole; the reason when it could not be written.
  QString Write(const QByteArray& bytes);
  // The clean close: this run's copy and lock removed.
  void Remove();

  const QString& CopyPath() const { return m_copy; }

 private:
  QString m_folder;
  QString m_copy;
  std::unique_ptr<QLockFile> m_lock;
};

}  // namespace workbench
