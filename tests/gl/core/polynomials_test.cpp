// The closed-form roots: the documented cases, then GSL's companion-matrix
// solver (gsl_poly_complex_solve) on seeded random polynomials as the oracle.
#include <gtest/gtest.h>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gl/core/exceptions.h"
#include "gl/core/polynomials.h"
#include "tests/gl/core/maths_support.h"

using namespace gl;

namespace {

// Copies the solver's TDoubleArray into a std::vector, so the results can be sorted, uniqued and
// printed with standard algorithms.
std::vector<double> Roots(const TDoubleArray& a) { return std::vector<double>(a.begin(), a.end()); }

// Formats the values as "[a, b]" for failure messages, using std::to_string; for example {1, 2}
// becomes "[1.000000, 2.000000]".
std::string Text(const std::vector<double>& v) {
  std::string s = "[";
  // The separator is added only once s holds more than the opening bracket, so the first value has
  // no leading comma.
  for (double x : v) s += (s.size() > 1 ? ", " : "") + std::to_string(x);
  return s + "]";
}

// The coefficients, in ascending powers, of lead·Π(x − root)·Π(x² + b·x + c).
std::vector<double> Expand(double lead, const std::vector<double>& roots, const std::vector<std::pair<double, double>>& quadratics) {
  // Starts from the constant polynomial lead and multiplies in one factor at a time by
  // convolution. For example, lead 2 with roots {1, 3} goes {2} → {-2, 2} → {6, -8, 2}, which is
  // 2x² − 8x + 6.
  std::vector<double> c = {lead};
  auto multiply = [&c](const std::vector<double>& factor) {
    // The degrees of a product add, so the product has c.size() + factor.size() − 1 coefficients.
    std::vector<double> r(c.size() + factor.size() - 1, 0);
    for (size_t i = 0; i < c.size(); ++i)
      for (size_t j = 0; j < factor.size(); ++j) r[i + j] += c[i] * factor[j];
    c = r;
  };
  // x − root, written in ascending powers.
  for (double root : roots) multiply({-root, 1});
  // Each pair gives the factor x² + b·x + k in ascending powers; the constant is named k because c
  // already names the coefficient vector.
  for (auto [b, k] : quadratics) multiply({k, b, 1});
  return c;
}

// GSL's real roots: the complex roots whose imaginary part is negligible.
std::vector<double> GslRealRoots(const std::vector<double>& c) {
  const size_t n = c.size();
  // A polynomial with n coefficients has degree n − 1, so z holds n − 1 complex roots as
  // interleaved real and imaginary parts.
  gsl_poly_complex_workspace* w = gsl_poly_complex_workspace_alloc(n);
  std::vector<double> z(2 * (n - 1));
  // GSL takes the coefficients in ascending powers, the same order that Expand produces.
  const int status = gsl_poly_complex_solve(c.data(), n, w, z.data());
  // The workspace is freed before the status is checked, and EXPECT rather than ASSERT is used, so
  // the workspace is released whether or not the solve succeeded.
  gsl_poly_complex_workspace_free(w);
  EXPECT_EQ(status, GSL_SUCCESS);
  std::vector<double> real;
  for (size_t i = 0; i + 1 < z.size(); i += 2)
    if (std::fabs(z[i + 1]) < 1e-6 * std::max(1.0, std::fabs(z[i]))) real.push_back(z[i]);
  std::sort(real.begin(), real.end());
  return real;
}

// Both lists are sorted, so the solver's order does not matter, and a repeated value has to appear
// as often in each list. The tolerance is relative to max(1, |expected|), which makes it absolute
// near zero.
void ExpectSameMultiset(std::vector<double> actual, std::vector<double> expected, double relative, const std::string& what) {
  std::sort(actual.begin(), actual.end());
  std::sort(expected.begin(), expected.end());
  // ASSERT_EQ returns from this helper on a count mismatch, so the loop below never indexes past
  // the shorter list.
  ASSERT_EQ(actual.size(), expected.size()) << what << ": " << Text(actual) << " against " << Text(expected);
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], relative * std::max(1.0, std::fabs(expected[i])))
        << what << ": " << Text(actual) << " against " << Text(expected);
}

}  // namespace

// Unlike ExpectSameMultiset, this compares position by position, so each expected list pins the
// solver's output order; a tolerance of 0 demands exact equality.
TEST(Polynomials, DocumentedCases) {
  struct Case {
    const char* name;
    std::vector<double> c;
    std::vector<double> expected;  // in the solver's order
    double tolerance;
  };
  // The coefficients are in ascending powers. A double root is reported once, and a zero leading
  // coefficient makes the solver fall back to the lower degree.
  const Case cases[] = {
      {"x² − 3x + 2", {2, -3, 1}, {2, 1}, 0},
      {"x² − 2x + 1: one double root", {1, -2, 1}, {1}, 0},
      {"x² + 1", {1, 0, 1}, {}, 0},
      {"x³ − 6x² + 11x − 6: three real roots", {-6, 11, -6, 1}, {3, 2, 1}, 1e-6},
      {"x³", {0, 0, 0, 1}, {0}, 0},
      {"x³ − 8: one real root", {-8, 0, 0, 1}, {2}, 1e-6},
      {"(x − 1)²(x + 2): a double root", {2, -3, 0, 1}, {-2, 1}, 1e-6},
      {"no cubic term: the quadratic", {2, -3, 1, 0}, {2, 1}, 0},
      {"x⁴ + 4x³ + 5x² + 2x: r = 0", {0, 2, 5, 4, 1}, {0, -1, -2, -1}, 1e-6},
      {"no quartic term: the cubic", {-6, 11, -6, 1, 0}, {3, 2, 1}, 1e-6},
      {"x⁴ + 1: no real root", {1, 0, 0, 0, 1}, {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<double> roots;
    // Three coefficients go to the quadratic solver, four to the cubic, and every other count
    // (here five) to the quartic.
    switch (c.c.size()) {
      case 3: roots = Roots(QuadraticRoots(c.c.data())); break;
      case 4: roots = Roots(CubicRoots(c.c.data())); break;
      default: roots = Roots(QuarticRoots(c.c.data())); break;
    }
    // ASSERT stops the test at the first count mismatch, before the indexed loop could read past
    // expected.
    ASSERT_EQ(roots.size(), c.expected.size()) << c.name << ": " << Text(roots);
    for (size_t i = 0; i < roots.size(); ++i) EXPECT_NEAR(roots[i], c.expected[i], c.tolerance) << c.name << ": " << Text(roots);
  }
  // (x − 1)(x − 2)(x − 3)(x − 4): the four roots, to the precision the
  // single-precision steps of the resolvent cubic leave.
  const double quartic[5] = {24, -50, 35, -10, 1};
  // Only the multiset is checked here, so the order of these four roots is left free.
  ExpectSameMultiset(Roots(QuarticRoots(quartic)), {1, 2, 3, 4}, 1e-4, "(x − 1)(x − 2)(x − 3)(x − 4)");

  struct Smallest {
    std::vector<double> roots;
    bool found;
    double value;
  };
  // A zero root counts as non-negative, as {0, 2} gives 0. Both an all-negative list and an empty
  // list return false.
  for (const Smallest& s : {Smallest{{-1, 3, 0.5}, true, 0.5}, {{-2, -1}, false, 0}, {{}, false, 0}, {{0, 2}, true, 0}}) {
    TDoubleArray a;
    for (double r : s.roots) a.push_back(r);
    // The −7 sentinel makes any write visible; the value is checked only when a root was found.
    double value = -7;
    EXPECT_EQ(SmallestNonNegative(a, value), s.found) << Text(s.roots);
    if (s.found) {
      EXPECT_EQ(value, s.value) << Text(s.roots);
    }
  }
  // The cube root of a negative number keeps its sign.
  EXPECT_NEAR(CubeRoot(-27), -3, 1e-5);
  EXPECT_EQ(CubeRoot(0), 0);
  // The near-zero limit lies between 1e-40 and 1.1e-40 in magnitude, and it applies to both signs.
  EXPECT_TRUE(IsNearZero(1e-40) && IsNearZero(-1e-41) && !IsNearZero(1.1e-40));
}

TEST(Polynomials, ResolventWithoutRootFailsTheAssertion) {
  // Only a coefficient that is not a number leaves the resolvent cubic empty.
  const double c[5] = {std::numeric_limits<double>::quiet_NaN(), 1, 2, 3, 1};
  // The empty resolvent shows up as EAssertionFailed, not as an empty result.
  EXPECT_THROW(QuarticRoots(c), EAssertionFailed);
}

// The fixed seed 98 makes every failing case reproducible. Each of the 300 rounds builds six
// polynomials: degrees 2 and 3 with real roots only, a cubic with one complex pair, and three
// quartics with zero, one or two complex pairs.
TEST(Polynomials, AgreeWithGsl) {
  gltest::Random random(98);
  // Real roots at least 1 apart, complex pairs well away from the real axis.
  auto separatedRoots = [&random](int n) {
    std::vector<double> roots;
    // Rejection sampling; at most four roots 1 apart always fit in the width of 16, so the loop
    // ends.
    while (static_cast<int>(roots.size()) < n) {
      const double r = random.UniformDouble(-8, 8);
      if (std::all_of(roots.begin(), roots.end(), [r](double s) { return std::fabs(r - s) >= 1; })) roots.push_back(r);
    }
    return roots;
  };
  auto complexPair = [&random] {
    const double re = random.UniformDouble(-5, 5), im = random.UniformDouble(0.5, 4);
    // The roots re ± i·im give the factor x² − 2re·x + (re² + im²), returned as the (b, k) pair
    // that Expand takes.
    return std::pair<double, double>(-2 * re, re * re + im * im);
  };
  for (int k = 0; k < 300; ++k) {
    const std::string what = "case " + std::to_string(k);
    // Odd rounds use a negative leading coefficient, so both signs are exercised.
    const double lead = random.UniformDouble(0.5, 3) * (k % 2 ? -1 : 1);
    std::vector<std::vector<double>> polynomials = {
        Expand(lead, separatedRoots(2), {}),
        Expand(lead, separatedRoots(3), {}),
        Expand(lead, separatedRoots(1), {complexPair()}),
        Expand(lead, separatedRoots(4), {}),
        Expand(lead, separatedRoots(2), {complexPair()}),
        Expand(lead, {}, {complexPair(), complexPair()}),
    };
    for (const std::vector<double>& c : polynomials) {
      const int degree = static_cast<int>(c.size()) - 1;
      // The degree is coefficients minus one, and it picks the matching closed form.
      const TDoubleArray roots = degree == 2 ? QuadraticRoots(c.data()) : degree == 3 ? CubicRoots(c.data()) : QuarticRoots(c.data());
      ExpectSameMultiset(Roots(roots), GslRealRoots(c), 1e-4, what + ", degree " + std::to_string(degree));
    }
  }
  // Near a double root the closed forms lose half their digits.
  const std::vector<double> doubleRoot = Expand(1, {1.5, 1.5, -2}, {});
  std::vector<double> roots = Roots(CubicRoots(doubleRoot.data()));
  // std::unique only removes adjacent equal values, so the check below applies to every value
  // left, whatever its count.
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  EXPECT_FALSE(roots.empty());
  // The tolerance is 1e-2 around the double root but only 1e-3 around the simple one.
  for (double r : roots) EXPECT_TRUE(std::fabs(r - 1.5) < 1e-2 || std::fabs(r + 2) < 1e-3) << Text(roots);
}
