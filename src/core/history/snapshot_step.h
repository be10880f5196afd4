// An undo step of a value edited as a whole (a table, a sheet, a plate): it keeps the value before
// and after the edit and puts one or the other back. The edit is done before the step is pushed,
// so the stack's first redo, which QUndoStack::push runs, leaves the value as it is.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <QUndoStack>
#include <functional>
#include <utility>

namespace core {

// An undo stack keeps this many steps; older ones are forgotten.
inline constexpr int kUndoSteps = 200;

template <typename Value>
class SnapshotStep : public QUndoCommand {
 public:
  using Put = std::function<void(const Value&)>;

  SnapshotStep(const QString& text, Value before, Value after, Put put)
      : QUndoCommand(text),
        m_before(std::move(before)),
        m_after(std::move(after)),
        m_put(std::move(put)) {}

  void undo() override { m_put(m_before); }
  void redo() override {
    if (m_pushed) m_put(m_after);
    m_pushed = true;
  }

 private:
  Value m_before;
  Value m_after;
  Put m_put;
  bool m_pushed = false;
};

// The step from `before` to what `value` holds now, when the edit changed anything.
template <typename Value>
bool PushSnapshot(QUndoStack& stack,
                  const QString& text,
                  Value before,
                  const Value& value,
                  typename SnapshotStep<Value>::Put put) {
  if (before == value) return false;
  stack.push(new SnapshotStep<Value>(text, std::move(before), value, std::move(put)));
  return true;
}

}  // namespace core
