// The blocks of a reader file as one JSON object, for a script:
//   {"format": "text-tab", "blocks": [{"title": "...", "plate": "..." or null,
//    "wavelength": 450 or null, "rows": 8, "columns": 12, "wells": {"A1": 0.123,
//    "A2": "OVRFLW", ...}}, ...], "layout": {"A1": "S1", ...} or null}
// Wells are named without leading zeros, row by row; a well appears when the file gives it a
// number or a text. Numbers are written in the shortest form that reads back as the same double.
#pragma once

#include <QByteArray>

#include "plate/reader/reader_file.h"

namespace plate {

QByteArray ReaderFileJson(const ReaderFile& file);

}  // namespace plate
