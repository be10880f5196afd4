#include "core/settings/program_version.h"

namespace core {

QString ProgramVersion() { return QStringLiteral(KALVORA_VERSION); }

}  // namespace core
