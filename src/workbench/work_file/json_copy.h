// A JSON text written again through our writer, so that a member kept from a file (or the
// results object) takes the layout of the text it goes into. Numbers keep their values: an
// integer stays an integer, and a double is written in its shortest form, which reads back as
// the same double.
#pragma once

#include <QByteArray>

#include "assay/output/json_writer.h"

namespace workbench {

// json must be valid JSON (read before, or written by us).
void WriteJsonText(assay::JsonWriter& writer, const QByteArray& json);

}  // namespace workbench
