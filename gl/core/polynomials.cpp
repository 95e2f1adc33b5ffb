/*
 * Finds the real roots of polynomials up to degree four in closed form; an array c holds c[i] for
 * x^i, with c[degree] leading. Each solver falls back to the next lower degree when the leading
 * coefficient is within 1e-40 of zero. Otherwise it divides through by that coefficient, removes
 * the next term by substituting x = y − a/n, solves in y and shifts the roots back with Shift.
 * Roots come unsorted, and a repeated root can be listed only once.
 */
#include "gl/core/polynomials.h"

#include <cmath>
#include <numbers>

#include "gl/core/exceptions.h"
#include "gl/core/vector_geometry.h"

namespace gl {

void TDoubleArray::Shift(double delta) {
  for (int i = 0; i < count_; ++i) roots_[i] += delta;
}

bool IsNearZero(double x) { return std::fabs(x) <= 1e-40; }

// Single precision through PowerSingle, with the sign split off because a fractional power of a
// negative number is undefined; results hold about seven digits.
double CubeRoot(double x) {
  constexpr float third = 1.0f / 3.0f;
  if (x > 0) return PowerSingle(static_cast<float>(x), third);
  if (x < 0) return -PowerSingle(static_cast<float>(-x), third);
  return 0;
}

TDoubleArray QuadraticRoots(const double* c) {
  TDoubleArray roots;
  // Solves x² + 2p·x + q = 0 as −p ± √(p² − q). Example: c = {2, −3, 1}: p = −1.5, q = 2, d =
  // 0.25, roots 2 and 1. A double root is listed once, d < 0 leaves the array empty, and c[2] must
  // be non-zero.
  const double p = c[1] / (2 * c[2]);
  const double q = c[0] / c[2];
  const double d = p * p - q;
  if (IsNearZero(d)) {
    roots.push_back(-p);
  } else if (d > 0) {
    const double s = std::sqrt(d);
    roots.push_back(s - p);
    roots.push_back(-s - p);
  }
  return roots;
}

TDoubleArray CubicRoots(const double* c) {
  if (IsNearZero(c[3])) return QuadraticRoots(c);
  const double inv = 1 / c[3];
  const double a = c[2] * inv, b = c[1] * inv, cc = c[0] * inv;
  // The reduced cubic y³ + 3p·y + 2q with x = y − a/3.
  const double p = (b - a * a / 3) / 3;
  const double q = (2 * a * a * a / 27 - a * b / 3 + cc) / 2;
  const double d = q * q + p * p * p;
  TDoubleArray roots;
  // q ≈ 0 together with d ≈ 0 makes p ≈ 0, a triple root. Otherwise the roots are 2u and a double
  // −u, listed once.
  if (IsNearZero(d)) {
    if (IsNearZero(q)) {
      roots.push_back(0);
    } else {
      const double u = CubeRoot(-q);
      roots.push_back(2 * u);
      roots.push_back(-u);
    }
  } else if (d < 0) {
    // Three real roots: the trigonometric form.
    const double phi = std::acos(-q * InverseSqrt(static_cast<float>(-p * p * p))) / 3;
    const double t = 2 * std::sqrt(-p);
    roots.push_back(t * std::cos(phi));
    roots.push_back(-t * std::cos(phi + std::numbers::pi / 3));
    roots.push_back(-t * std::cos(phi - std::numbers::pi / 3));
  } else if (d > 0) {
    const double s = std::sqrt(d);
    roots.push_back(CubeRoot(s - q) - CubeRoot(s + q));
  }
  roots.Shift(-a / 3);
  return roots;
}

TDoubleArray QuarticRoots(const double* c) {
  if (IsNearZero(c[4])) return CubicRoots(c);
  const double inv = 1 / c[4];
  const double a = c[3] * inv, b = c[2] * inv, cc = c[1] * inv, d = c[0] * inv;
  // The reduced quartic y⁴ + p·y² + q·y + r with x = y − a/4.
  const double a2 = a * a;
  const double p = -3 * a2 / 8 + b;
  const double q = a2 * a / 8 - a * b / 2 + cc;
  const double r = -3 * a2 * a2 / 256 + a2 * b / 16 - a * cc / 4 + d;
  TDoubleArray roots;
  // r ≈ 0 factors out y as y(y³ + p·y + q), so 0 is a root and the cubic gives the rest.
  if (IsNearZero(r)) {
    const double cubic[4] = {q, p, 0, 1};
    roots = CubicRoots(cubic);
    roots.push_back(0);
  } else {
    // Ferrari: one root of the resolvent cubic splits the quartic into two
    // quadratics.
    const double resolvent[4] = {r * p / 2 - q * q / 8, -r, -p / 2, 1};
    const TDoubleArray z3 = CubicRoots(resolvent);
    Assert(!z3.empty());
    // The first root found is used; if it makes u or v negative, the loop below returns no roots
    // at all.
    const double z = z3[0];
    double u = z * z - r;
    double v = 2 * z - p;
    for (double* w : {&u, &v}) {
      if (IsNearZero(*w)) {
        *w = 0;
      } else if (*w > 0) {
        *w = std::sqrt(*w);
      } else {
        return roots;
      }
    }
    // y² ± v·y + (z ∓ u): the sign of v follows q, so the two quadratics multiply back to the
    // reduced quartic.
    const double first[3] = {z - u, q < 0 ? -v : v, 1};
    const double second[3] = {z + u, q < 0 ? v : -v, 1};
    for (const double* quadratic : {first, second})
      for (double root : QuadraticRoots(quadratic)) roots.push_back(root);
  }
  roots.Shift(-a / 4);
  return roots;
}

// value is left unchanged when no root is 0 or above; zero itself counts.
bool SmallestNonNegative(const TDoubleArray& roots, double& value) {
  bool found = false;
  for (double root : roots)
    if (root >= 0 && (!found || root < value)) {
      value = root;
      found = true;
    }
  return found;
}

}  // namespace gl
