// The seven transforms of X and Y (item index of the transform boxes) and their inverses. A
// failure is a false result, never a fault: the transforms run with the fault flags cleared and
// tested. Overflow fails; underflow (a result that becomes 0) does not.
#pragma once

#include <QStringList>

namespace core {

// "不转换", "对数(2为底)", "对数(10为底)", "平方", "平方根", "指数", "倒数".
QStringList TransformCaptions();

bool ApplyTransform(double& value, int index);
bool UndoTransform(double& value, int index);

}  // namespace core
