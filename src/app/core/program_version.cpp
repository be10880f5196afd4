/*
 * Turns the KALVORA_VERSION macro, a string literal, into a QString.
 */
#include "app/core/program_version.h"

namespace core {

QString ProgramVersion() { return QStringLiteral(KALVORA_VERSION); }

}  // namespace core
