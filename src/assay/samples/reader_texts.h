// What a plate reader writes in a well it could not measure instead of a number: an overflow (the
// response beyond its range: "OVRFLW", "Overflow", "OVER", "Sat", "+", …) or another failure
// ("Range?", "Masked", "Error", "*", "n.d.", …). Such a well has no response, but it is a fact
// about the sample: it is kept with its text, never taken for a typing error.
#pragma once

#include <QString>

namespace assay {

enum class ReaderText {
  None,        // not one of the reader's texts (a number, a typing error)
  Overflow,    // the response was above the reader's range: the well saturated
  Unreadable,  // no reading for another reason
};

// The kind of a cell's text, blanks around it and letter case aside.
ReaderText ClassifyReaderText(const QString& text);

}  // namespace assay
