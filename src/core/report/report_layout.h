// The fixed-pitch layout of the regression report: CR LF line breaks and 66-column rulers, the
// width of the point table (a Chinese character takes two columns).
#pragma once

#include <QString>

namespace core {

inline const QString kLineBreak = QStringLiteral("\r\n");
inline constexpr int kReportColumns = 66;

inline QString DashLine() { return QString(kReportColumns, QLatin1Char('-')) + kLineBreak; }
inline QString EqualsLine() { return QString(kReportColumns, QLatin1Char('=')) + kLineBreak; }

}  // namespace core
