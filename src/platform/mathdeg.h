#pragma once
// Math in degrees, and the small helpers the game uses everywhere.
#include <cmath>
#include <cstdint>

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

inline double SinDeg(double deg) { return std::sin(deg * kDegToRad); }
inline double CosDeg(double deg) { return std::cos(deg * kDegToRad); }
inline double ATan2Deg(double y, double x) { return std::atan2(y, x) / kDegToRad; }
inline double Sqrt(double v) { return std::sqrt(v); }
inline double Floor(double v) { return std::floor(v); }
inline double Pow(double a, double b) { return std::pow(a, b); }
inline int32_t AbsInt(int32_t v) { return v < 0 ? -v : v; }
inline double AbsReal(double v) { return std::fabs(v); }
inline int32_t SignInt(int32_t v) { return (v > 0) - (v < 0); }
inline double SignReal(double v) { return static_cast<double>((v > 0) - (v < 0)); }
// Float to int as the game does it: toward zero, and never out of range (NaN gives 0).
inline int32_t TruncInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}
