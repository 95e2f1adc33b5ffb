#pragma once
// The real roots of polynomials of degree 2, 3 and 4 in closed form, and the
// smallest non-negative root: the ray tests of the curved shapes.
// Coefficients and roots are doubles; the cube roots and one reciprocal square
// root go through the single-precision helpers of vector_geometry.h.
#include <cstddef>

namespace gl {

// The roots of one polynomial, in the order the solvers give them.  A quartic
// has at most four real roots, so they are held in place: a ray test
// allocates nothing.
class TDoubleArray {
 public:
  static constexpr int MaxRoots = 4;

  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  double operator[](int i) const { return roots_[i]; }
  const double* begin() const { return roots_; }
  const double* end() const { return roots_ + count_; }
  void push_back(double root) { roots_[count_++] = root; }
  // Adds delta to every root.
  void Shift(double delta);

 private:
  double roots_[MaxRoots] = {};
  int count_ = 0;
};

// |x| ≤ 1e-40.
bool IsNearZero(double x);
// The real cube root, through PowerSingle (x and 1/3 as singles).
double CubeRoot(double x);
// Coefficients in ascending powers: c[0] + c[1]·x + c[2]·x² (+ c[3]·x³
// (+ c[4]·x⁴)).  QuadraticRoots needs c[2] ≠ 0; the others fall back to the
// degree below when their leading coefficient is near zero.
TDoubleArray QuadraticRoots(const double* c);
TDoubleArray CubicRoots(const double* c);
TDoubleArray QuarticRoots(const double* c);
// False when no root is ≥ 0; otherwise the smallest root ≥ 0 (0 counts).
bool SmallestNonNegative(const TDoubleArray& roots, double& value);

}  // namespace gl
