#include "workbench/work_file/recovery_copies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/files/atomic_file.h"

namespace workbench {

namespace {

const QString kSuffix = QStringLiteral(".kcalc");

QString LockOf(const QString& copy) {
  return copy.chopped(kSuffix.size()) + QStringLiteral(".lock");
}

// No running program holds the copy's lock: its own has ended.
bool Abandoned(const QString& copy) {
  QLockFile lock(LockOf(copy));
  if (!lock.tryLock(0)) return false;
  lock.unlock();
  return true;
}

}  // namespace

RecoveryCopies::RecoveryCopies(const QString& folder) : m_folder(folder) {
  QDir().mkpath(folder);
  const QString base = QStringLiteral("recovery-%1").arg(QCoreApplication::applicationPid());
  m_copy = QDir(folder).filePath(base + kSuffix);
  m_lock = std::make_unique<QLockFile>(LockOf(m_copy));
  m_lock->setStaleLockTime(0);  // held for as long as the program runs
  m_lock->tryLock(0);
}

RecoveryCopies::~RecoveryCopies() = default;

QStringList RecoveryCopies::Orphans() const {
  QStringList orphans;
  const QFileInfoList copies = QDir(m_folder).entryInfoList(
      {QStringLiteral("recovery-*") + kSuffix}, QDir::Files, QDir::Time);
  for (const QFileInfo& copy : copies) {
    if (copy.absoluteFilePath() != QFileInfo(m_copy).absoluteFilePath() &&
        Abandoned(copy.absoluteFilePath()))
      orphans << copy.absoluteFilePath();
  }
  return orphans;
}

void RecoveryCopies::Discard(const QString& orphan) {
  QFile::remove(orphan);
  QFile::remove(LockOf(orphan));
}

QString RecoveryCopies::Write(const QByteArray& bytes) {
  return core::WriteFileAtomically(m_copy, bytes).Reason;
}

void RecoveryCopies::Remove() {
  QFile::remove(m_copy);
  m_lock->unlock();
}

}  // namespace workbench
