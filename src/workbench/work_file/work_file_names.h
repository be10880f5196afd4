// The names the work file gives to what it holds, shared by its writer and its reader: the keys
// of the acceptance limits, in the order they are written.
#pragma once

#include <array>

#include "assay/assay_limits.h"

namespace workbench {

struct LimitKey {
  assay::AssayLimit Limit;
  const char* Key;
};

inline constexpr std::array<LimitKey, 5> kLimitKeys = {{
    {assay::AssayLimit::ReLimit, "reLimit"},
    {assay::AssayLimit::ReLimitEdge, "reLimitEdge"},
    {assay::AssayLimit::PassFraction, "passFraction"},
    {assay::AssayLimit::MinLevels, "minLevels"},
    {assay::AssayLimit::CvLimit, "cvLimit"},
}};

// The estimate step asks at most two questions, each of at most five values.
inline constexpr int kMaxAnswers = 2;
inline constexpr int kMaxAnswerValues = 5;

}  // namespace workbench
