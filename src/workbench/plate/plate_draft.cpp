#include "workbench/plate/plate_draft.h"

namespace workbench {

QString PlateTableName(PlateTableKind kind) {
  switch (kind) {
    case PlateTableKind::Standards:
      return QStringLiteral("标准品浓度");
    case PlateTableKind::Dilutions:
      return QStringLiteral("稀释倍数");
    case PlateTableKind::Qcs:
      return QStringLiteral("质控标称浓度");
  }
  return {};
}

}  // namespace workbench
