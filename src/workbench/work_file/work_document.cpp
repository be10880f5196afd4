#include "workbench/work_file/work_document.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "assay/output/json_writer.h"
#include "core/files/atomic_file.h"
#include "workbench/assay_preferences.h"
#include "workbench/work_file/results_json.h"

namespace workbench {

namespace {

// The member of a recovery copy that names the work file it belongs to.
const QString kRecoveredFrom = QStringLiteral("recoveredFrom");

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

core::Message ResultsDifferMessage(const WorkFile& file) {
  core::Message message;
  message.caption = QStringLiteral("打开工作文件");
  message.text =
      QStringLiteral(
          "重新计算的结果与文件中保存的结果 (%1, %2) 不同; 窗口中显示的是重新计算的结果.")
          .arg(file.Program.isEmpty() ? QStringLiteral("未知程序") : file.Program, file.Saved);
  return message;
}

core::Message NotFittedMessage() {
  core::Message message;
  message.caption = QStringLiteral("打开工作文件");
  message.text = QStringLiteral("文件中保存有拟合结果, 但按文件中的数据重新回归未能完成.");
  return message;
}

}  // namespace

WorkDocument::WorkDocument(Controller& controller, QObject* parent)
    : QObject(parent), m_controller(controller) {
  connect(&m_controller, &Controller::StateChanged, this, &WorkDocument::StateChanged);
  connect(&m_controller, &Controller::RegressFinished, this, &WorkDocument::RegressFinished);
}

QString WorkDocument::Title(const QString& caption) const {
  if (m_path.isEmpty()) return caption;
  return QFileInfo(m_path).fileName() + (m_modified ? QStringLiteral("*") : QString()) +
         QStringLiteral(" - ") + caption;
}

WorkDocument::Opened WorkDocument::Open(const QString& path) { return Load(path, false); }

WorkDocument::Opened WorkDocument::Restore(const QString& copy) { return Load(copy, true); }

WorkDocument::Opened WorkDocument::Load(const QString& path, bool recovered) {
  const WorkFileRead read = LoadWorkFile(path);
  if (!read.File) {
    m_controller.Boxes().Show(core::ErrorMessage(QStringLiteral("无法打开工作文件 ") +
                                                 Native(path) + QStringLiteral(": ") +
                                                 WorkFileProblemWords(read.Problem)));
    return {};
  }
  WorkFile file = *read.File;
  QString belongsTo = path;
  if (recovered) {
    belongsTo.clear();
    std::vector<UnknownMember>& top = file.Unknown[QString()];
    std::erase_if(top, [&](const UnknownMember& member) {
      if (member.Key != kRecoveredFrom) return false;
      belongsTo = QJsonDocument::fromJson("[" + member.Json + "]").array().at(0).toString();
      return true;
    });
  }
  WorkState state = file.State;
  state.Calc.Settings = m_controller.State().Settings;  // the display settings stay the user's
  state.Calc.ViewMode = core::View::Table;
  m_opened.reset();
  m_controller.Apply(state);
  m_unknown = file.Unknown;
  SetFile(belongsTo, recovered ? QByteArray() : WorkStateKey(m_controller.Current()));
  if (!recovered) RememberRecent(path);
  if (file.Results.isEmpty()) return {true, std::nullopt};
  m_opened = std::move(file);
  return {true, m_controller.RegressAsBefore()};
}

bool WorkDocument::Save() {
  if (m_path.isEmpty()) return false;
  return WriteTo(m_path);
}

bool WorkDocument::SaveAs(const QString& path) { return WriteTo(path); }

QString WorkDocument::CurrentResults() const {
  const AssaySession& session = m_controller.Assay();
  if (!session.HasFit()) return {};
  return ResultsJson(session.Fit(), session.Result(), session.Qcs(), AssaySession::QcLimits());
}

QByteArray WorkDocument::CurrentText() const {
  return WriteWorkFile(m_controller.Current(), CurrentResults(), m_unknown,
                       QDateTime::currentDateTime());
}

bool WorkDocument::WriteTo(const QString& path) {
  emit m_controller.PendingEditsWanted();
  const QString reason = core::WriteFileAtomically(path, CurrentText()).Reason;
  if (!reason.isEmpty()) {
    m_controller.Boxes().Show(core::ErrorMessage(QStringLiteral("无法保存工作文件 ") +
                                                 Native(path) + QStringLiteral(": ") + reason));
    return false;
  }
  SetFile(path, WorkStateKey(m_controller.Current()));
  RememberRecent(path);
  return true;
}

void WorkDocument::SetFile(const QString& path, const QByteArray& savedKey) {
  m_path = path;
  m_savedKey = savedKey;
  m_modified = !m_path.isEmpty() && WorkStateKey(m_controller.Current()) != m_savedKey;
  emit TitleChanged();
}

void WorkDocument::RememberRecent(const QString& path) {
  QStringList recent = m_controller.RecentFiles();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kRecentFileCount) recent.removeLast();
  m_controller.SetRecentFiles(recent);
}

void WorkDocument::StateChanged() {
  const bool modified = !m_path.isEmpty() && WorkStateKey(m_controller.Current()) != m_savedKey;
  if (modified != m_modified) {
    m_modified = modified;
    emit TitleChanged();
  }
  if (m_copies != nullptr && WorkStateKey(m_controller.Current()) != m_copyKey) WriteRecoveryCopy();
}

void WorkDocument::RegressFinished(const RegressReport& report) {
  if (m_copies != nullptr) WriteRecoveryCopy();
  if (!m_opened || report.Kind != RegressKind::Regress) return;
  const WorkFile opened = *std::move(m_opened);
  m_opened.reset();
  if (!report.Result.Fitted()) {
    m_controller.Boxes().Show(NotFittedMessage());
  } else if (!SameResults(CurrentResults().toUtf8(), opened.Results)) {
    m_controller.Boxes().Show(ResultsDifferMessage(opened));
  }
}

void WorkDocument::KeepRecoveryCopies(RecoveryCopies* copies) {
  m_copies = copies;
  m_copyKey.clear();
}

void WorkDocument::WriteRecoveryCopy() {
  UnknownMembers unknown = m_unknown;
  assay::JsonWriter path;
  path.String(m_path);
  unknown[QString()].push_back({kRecoveredFrom, path.Text().toUtf8()});
  const WorkState state = m_controller.Current();
  m_copies->Write(WriteWorkFile(state, CurrentResults(), unknown, QDateTime::currentDateTime()));
  m_copyKey = WorkStateKey(state);
}

}  // namespace workbench
