// The curve codes that the fit, the curve and the lists branch on: catalogue model codes below
// 100, and the two curves the application computes itself.
#pragma once

namespace core {

inline constexpr int kLineCode = 0;
inline constexpr int kPolynomialCode = 2;  // quadratic or cubic, by the model option
inline constexpr int kIncreasingExponentialCode = 5;
inline constexpr int kHillCode = 10;
inline constexpr int kLogisticCode = 11;
inline constexpr int kFourPlCode = 13;
inline constexpr int kFivePlCode = 14;
inline constexpr int kSplineCode = 100;
inline constexpr int kLogitLogCode = 101;

}  // namespace core
