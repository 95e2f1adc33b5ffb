/*
 * Geometry for survey points (TPointTopo: Num, X, Y, Z, SlH) and integer rectangles, plus the
 * transforms fitted between pairs of points. Many helpers work in the plan (X, Y) or, when
 * EstDessinAlti() holds, in the elevation plane, where SlH is the horizontal axis and Z the
 * vertical one. Azimuths run clockwise from +Y in [0, 2π): sin gives the X step and cos the Y
 * step. SlH also serves as a flag in results, where -1 marks no point: no intersection, missing
 * list entry or non-invertible transform. SommesSimilitude's centred sums feed TObjetTransfoTopo,
 * TObjetTransfoPoint and TAffine, while THelmert builds the same sums over whole lists.
 */
#include "foundation/point_topo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/niveau_fichier.h"
#include "foundation/transformation_vue.h"
#include "foundation/utilitaires.h"
#include "foundation/contexte_foundation.h"

namespace foundation {

namespace {

constexpr double DeuxPi = 2 * std::numbers::pi;

}  // namespace

// --- Points -------------------------------------------------------------------

TPointTopo PtTopoXY(double X, double Y) {
  // Only X, Y and SlH are set; Num and Z keep what TPointTopo's default construction gives them.
  TPointTopo p;
  p.X = X;
  p.Y = Y;
  p.SlH = 0;
  return p;
}

// Only X and Y are copied; R's Num, Z and SlH are left as they were.
void PointVersPtTopo(const TPoint& P, TPointTopo& R) {
  R.X = P.X;
  R.Y = P.Y;
}

// Puts the elevation plane into X, Y so the plan-only helpers can be used on it; SlH and Z
// themselves are not changed.
void PtTopoVersAlti(TPointTopo& P) {
  P.X = P.SlH;
  P.Y = P.Z;
}

// B becomes the midpoint of A and R: A=(1,2), B=(3,3) gives R=(5,4).
void PointSymetrique(const TPointTopo& A, const TPointTopo& B, TPointTopo& R) {
  R.X = 2 * B.X - A.X;
  R.Y = 2 * B.Y - A.Y;
}

// Azimuth 0 moves along +Y and π/2 along +X: distance 10 at π/2 gives dx=10, dy≈0. Only the two
// coordinates of the chosen plane are written, so R should start as a copy of P.
void PointRayonne(const TPointTopo& P, double azimut, double distance, bool forcePlan, TPointTopo& R) {
  const double dx = distance * std::sin(azimut);
  const double dy = distance * std::cos(azimut);
  if (EstDessinAlti() && !forcePlan) {
    R.SlH = P.SlH + dx;
    R.Z = P.Z + dy;
  } else {
    R.X = P.X + dx;
    R.Y = P.Y + dy;
  }
}

// Reads x as degrees.minutes: 12.30 gives 12 + 0.30·100/60 = 12.5. x is overwritten with the
// unsigned value, and only the return carries the sign, so -12.30 leaves x = 12.5 and returns
// -12.5.
double DegMinVersDegres(double& x) {
  const double s = x >= 0 ? 1 : -1;
  const double a = std::fabs(x);
  const double entier = std::trunc(a);
  x = entier + (a - entier) * 100 / 60;
  return s * x;
}

// --- Distances and azimuths -------------------------------------------------------

double DistanceXY(const TPointTopo& P1, const TPointTopo& P2) { return std::hypot(P2.X - P1.X, P2.Y - P1.Y); }

double DistanceAlti(const TPointTopo& P1, const TPointTopo& P2) { return std::hypot(P2.SlH - P1.SlH, P2.Z - P1.Z); }

// Each coordinate is cast to double before subtracting, so the difference is taken in double
// rather than in TPoint's coordinate type.
double DistancePoints(const TPoint& P1, const TPoint& P2) {
  return std::hypot(static_cast<double>(P2.X) - P1.X, static_cast<double>(P2.Y) - P1.Y);
}

namespace {

// atan2 takes dx first, which turns the usual angle into an azimuth: dx=1, dy=-1 gives 3π/4. With
// dy = 0 the result is set directly, so dx<0 gives -π/2, normalised to 3π/2, and a zero vector
// gives 0.
double Azimut(double dx, double dy) {
  if (dy == 0) {
    if (dx == 0) return 0;
    return NormaliseAngle((dx > 0 ? 1 : -1) * std::numbers::pi / 2);
  }
  return NormaliseAngle(std::atan2(dx, dy));
}

}  // namespace

double AzimutXY(const TPointTopo& P1, const TPointTopo& P2) { return Azimut(P2.X - P1.X, P2.Y - P1.Y); }

double AzimutPoints(const TPoint& P1, const TPoint& P2) {
  return Azimut(static_cast<double>(P2.X) - P1.X, static_cast<double>(P2.Y) - P1.Y);
}

// SlH takes the role of X and Z that of Y, so the azimuth is measured from the vertical of the
// elevation plane.
double AzimutAlti(const TPointTopo& P1, const TPointTopo& P2) {
  return NormaliseAngle(std::atan2(P2.SlH - P1.SlH, P2.Z - P1.Z));
}

double NormaliseAngle(double x) {
  // NaN passes through unchanged and ±infinity becomes NaN. fmod keeps the sign, so after it the
  // loops step by 2π only a few times; -π/2 becomes 3π/2 and 5π becomes π.
  if (!std::isfinite(x)) return std::isnan(x) ? x : std::numeric_limits<double>::quiet_NaN();
  // Far from the circle, stepping by 2π would never end (or take for ever).
  if (std::fabs(x) > 64 * DeuxPi) x = std::fmod(x, DeuxPi);
  while (x < 0) x += DeuxPi;
  while (x >= DeuxPi) x -= DeuxPi;
  return x;
}

// --- Lines and segments --------------------------------------------------------------

void IntersectionDroites(const TPointTopo& P1, const TPointTopo& P2, const TPointTopo& P3, const TPointTopo& P4,
                         TPointTopo& R) {
  // D is the cross product of the two direction vectors, so 0 means parallel lines or a pair of
  // equal points. In that case R.SlH is set to -1 and R.X, R.Y are left as they were.
  const double D = (P1.Y - P2.Y) * (P3.X - P4.X) - (P3.Y - P4.Y) * (P1.X - P2.X);
  if (D == 0) {
    R.SlH = -1;
    return;
  }
  // O and Q are the cross products of each line's two points, so the solution below comes from
  // Cramer's rule. For example, P1=(0,0), P2=(2,2), P3=(0,2) and P4=(2,0) give D=8, O=-4, Q=0 and
  // R=(1,1).
  const double O = P3.X * P4.Y - P4.X * P3.Y;
  const double Q = P1.X * P2.Y - P2.X * P1.Y;
  R.SlH = 1;
  R.X = ((P1.X - P2.X) * O - (P3.X - P4.X) * Q) / D;
  R.Y = ((P1.Y - P2.Y) * O - (P3.Y - P4.Y) * Q) / D;
}

void PiedPerpendiculaire(const TPointTopo& P1, const TPointTopo& P2, const TPointTopo& P3, TPointTopo& R) {
  TPointTopo P4 = P3;
  // A second point 10000 units from P3, at a right angle to P1P2 and always in the plan
  // (forcePlan), gives the perpendicular line through P3. If P1=P2, D is 0 and R.SlH becomes -1.
  PointRayonne(P3, AzimutXY(P1, P2) + std::numbers::pi / 2, 10000, true, P4);
  IntersectionDroites(P1, P2, P3, P4, R);
}

bool EstSurSegment(const TPointTopo& P1, const TPointTopo& P2, const TPointTopo& P3) {
  // The detour through P3 may be 0.1% longer than the segment. If P1=P2, only a point equal to
  // them passes.
  return DistanceXY(P1, P3) + DistanceXY(P2, P3) <= 1.001 * DistanceXY(P1, P2);
}

namespace {

// 0 when d12 is the longest side (ties included), meaning a point collinear with P1P2 lies between
// them. Otherwise the result is 1 when P3 is nearer P1, and 2 when it is nearer P2 or equally
// near.
int Position(double d12, double d13, double d23) {
  if (d12 >= d13 && d12 >= d23) return 0;
  return d13 < d23 ? 1 : 2;
}

}  // namespace

int PositionSurSegment(const TPointTopo& P1, const TPointTopo& P2, const TPointTopo& P3) {
  if (EstDessinAlti()) return Position(DistanceAlti(P1, P2), DistanceAlti(P1, P3), DistanceAlti(P2, P3));
  return Position(DistanceXY(P1, P2), DistanceXY(P1, P3), DistanceXY(P2, P3));
}

double DistancePointSegment(const TPointTopo& P1, const TPointTopo& P2, const TPointTopo& P3) {
  TPointTopo A = P1, B = P2, C = P3;
  if (EstDessinAlti()) {
    // Everything below then works on X, Y: the elevation plane of the points.
    PtTopoVersAlti(A);
    PtTopoVersAlti(B);
    PtTopoVersAlti(C);
  }
  TPointTopo pied = C;
  PiedPerpendiculaire(A, B, C, pied);
  // Foot inside the segment gives the perpendicular distance. For A=(0,0), B=(10,0): C=(5,3) gives
  // 3, while C=(12,3) has its foot at (12,0), beyond B, so the result is the nearer endpoint
  // distance, hypot(2,3).
  if (pied.SlH == 1 && Position(DistanceXY(A, B), DistanceXY(A, pied), DistanceXY(B, pied)) == 0)
    return DistanceXY(C, pied);
  return std::min(DistanceXY(C, A), DistanceXY(C, B));
}

void IntersectionVerticaleAlti(const TPointTopo& P1, const TPointTopo& P2, const TPointTopo& P3, TPointTopo& R) {
  // Z on line P1P2 at abscissa P3.SlH, extrapolated beyond the ends. P1=(SlH 0, Z 10), P2=(4, 18)
  // and P3.SlH=1 give Z=12. A vertical line (equal SlH) gives undefined values instead of dividing
  // by zero.
  if (P1.SlH == P2.SlH) {
    R.SlH = ValeurIndefinie;
    R.Z = ValeurIndefinie;
    return;
  }
  R.SlH = P3.SlH;
  R.Z = P1.Z + (P3.SlH - P1.SlH) * (P2.Z - P1.Z) / (P2.SlH - P1.SlH);
}

// --- Rectangles -----------------------------------------------------------------------

namespace {

// Zero width or height, or inverted edges, count as empty.
bool RectVide(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// The window system's union: an empty rectangle does not count.
bool UnionRect(TRect& d, const TRect& a, const TRect& b) {
  if (RectVide(a)) {
    if (RectVide(b)) {
      d = TRect{};
      return false;
    }
    d = b;
    return true;
  }
  if (RectVide(b)) {
    d = a;
    return true;
  }
  d = TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
  return true;
}

bool IntersectRect(TRect& d, const TRect& a, const TRect& b) {
  // Rectangles that only touch (a.Left == b.Right) give an empty result and false.
  if (RectVide(a) || RectVide(b) || a.Left >= b.Right || b.Left >= a.Right || a.Top >= b.Bottom ||
      b.Top >= a.Bottom) {
    d = TRect{};
    return false;
  }
  d = TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
  return true;
}

bool PointDans(int32_t x, int32_t y, const TRect& r) {
  // Either corner order is accepted; the right and bottom edges themselves are outside.
  return x >= std::min(r.Left, r.Right) && x < std::max(r.Left, r.Right) && y >= std::min(r.Top, r.Bottom) &&
         y < std::max(r.Top, r.Bottom);
}

}  // namespace

// Swapping Top and Bottom lets rectangles whose Y grows upward (Top > Bottom) pass RectVide, which
// expects Bottom > Top. The Y variants below flip their inputs and flip the result back.
TRect RetourneRectY(const TRect& R) { return TRect{R.Left, R.Bottom, R.Right, R.Top}; }

void UnionRectY(const TRect& A, const TRect& B, TRect& R) {
  TRect u;
  // UnionRect's result is dropped: two empty inputs give the zeroed rectangle.
  UnionRect(u, RetourneRectY(A), RetourneRectY(B));
  R = RetourneRectY(u);
}

bool IntersectionRectY(TRect& R, const TRect& A, const TRect& B) {
  TRect i;
  const bool r = IntersectRect(i, RetourneRectY(A), RetourneRectY(B));
  R = RetourneRectY(i);
  return r;
}

bool RectDansRect(const TRect& A, const TRect& B) {
  // Because PointDans excludes the far edges, an A that shares B's right or bottom edge does not
  // count as inside.
  return PointDans(A.Left, A.Top, B) && PointDans(A.Right, A.Bottom, B);
}

int64_t SurfaceRect(const TRect& R) {
  // Positive for Y-up rectangles: Top=10, Bottom=0, Right=5, Left=0 give 50. The differences are
  // widened to 64 bits and the product is formed in 128 bits, so it cannot wrap before the clamp
  // to int64.
  const __int128 s = static_cast<__int128>(static_cast<int64_t>(R.Top) - R.Bottom) *
                     (static_cast<int64_t>(R.Right) - R.Left);
  return static_cast<int64_t>(std::clamp<__int128>(s, std::numeric_limits<int64_t>::min(),
                                                   std::numeric_limits<int64_t>::max()));
}

void InitMinMax(double& Min1, double& Min2, double& Max1, double& Max2) {
  Min1 = Min2 = ValeurIndefiniePositive;
  Max1 = Max2 = ValeurIndefinie;
}

void MajMinMax(double& Min, double& Max, double x) {
  // A NaN x fails both comparisons and changes nothing.
  if (x < Min) Min = x;
  if (x > Max) Max = x;
}

// --- Map transforms -----------------------------------------------------------------------

bool CalculeTransEch(const TPointTopo& P1, const TPointTopo& P2, const TPointTopo& P3, const TPointTopo& P4,
                     TTransEch& T) {
  T = TTransEch{};
  // T holds the centre of P1P2, the centre of P3P4 and the length ratio. A zero or non-finite P1P2
  // length gives ratio 1 and false, with the centres still set.
  T[0] = (P1.X + P2.X) / 2;
  T[1] = (P1.Y + P2.Y) / 2;
  T[2] = (P3.X + P4.X) / 2;
  T[3] = (P3.Y + P4.Y) / 2;
  const double l = DistanceXY(P1, P2);
  if (l == 0 || !std::isfinite(l)) {
    T[4] = 1;
    return false;
  }
  T[4] = DistanceXY(P3, P4) / l;
  return true;
}

void AppliqueTransEch(const TPointTopo& P, const TTransEch& T, TPointTopo& R) {
  // Scales about the first centre and moves it onto the second, with no rotation. T=(1,0,12,10,2)
  // sends (2,0) to (14,10).
  R.X = (P.X - T[0]) * T[4] + T[2];
  R.Y = (P.Y - T[1]) * T[4] + T[3];
}

void AppliqueMatrice(const TPointTopo& P, const TMatrice& M, TPointTopo& R) {
  // Column order: M[0], M[1] multiply x, M[2], M[3] multiply y, and M[4], M[5] translate. x and y
  // are read first, so R may be P itself.
  const double x = P.X, y = P.Y;
  R.X = M[0] * x + M[2] * y + M[4];
  R.Y = M[1] * x + M[3] * y + M[5];
}

// --- Persistence ------------------------------------------------------------------------------

bool EcritPtTopo(const TPointTopo& P, TFlux& f) {
  // Order Num, X, Y, Z, SlH; the && chain stops at the first failed write.
  return f.EcritInteger(static_cast<int32_t>(P.Num)) && f.EcritReal(P.X) && f.EcritReal(P.Y) && f.EcritReal(P.Z) &&
         f.EcritReal(P.SlH);
}

bool LitPtTopo(TPointTopo& P, TFlux& f) {
  // Files below version 502 hold the 40-byte record whole, and bytes 4 to 7 are skipped. Later
  // files use the field-by-field order of EcritPtTopo. A failed read partway through leaves the
  // fields already read in P.
  if (ContexteFoundation().NiveauFichier.VersionFichierLue < 502) {
    // The whole record as it lay in memory: Num, padding, X, Y, Z, SlH.
    unsigned char bloc[40];
    if (f.Lit(bloc, sizeof bloc) != sizeof bloc) return false;
    std::memcpy(&P.Num, bloc, 4);
    std::memcpy(&P.X, bloc + 8, 8);
    std::memcpy(&P.Y, bloc + 16, 8);
    std::memcpy(&P.Z, bloc + 24, 8);
    std::memcpy(&P.SlH, bloc + 32, 8);
    return true;
  }
  int32_t num = 0;
  if (!f.LitInteger(num)) return false;
  P.Num = static_cast<uint32_t>(num);
  return f.LitReal(P.X) && f.LitReal(P.Y) && f.LitReal(P.Z) && f.LitReal(P.SlH);
}

bool TObjetPoint::EcritObjet(TFlux& f) {
  InitES(f);
  // A plain point stores its X and Y as integers, unlike TObjetTopo's reals.
  return EcrisInteger(static_cast<int32_t>(Num)) && EcrisInteger(X) && EcrisInteger(Y);
}

bool TObjetPoint::LitObjet(TFlux& f) {
  InitES(f);
  int32_t num = 0;
  const bool r = LisInteger(num) && LisInteger(X) && LisInteger(Y);
  Num = static_cast<uint32_t>(num);
  return r;
}

TPointTopo TObjetTopo::PtTopo() const {
  TPointTopo p;
  p.Num = Num;
  p.X = X;
  p.Y = Y;
  p.Z = Z;
  p.SlH = SlH;
  return p;
}

bool TObjetTopo::EcritObjet(TFlux& f) {
  InitES(f);
  return EcrisInteger(static_cast<int32_t>(Num)) && EcrisReal(X) && EcrisReal(Y) && EcrisReal(Z) && EcrisReal(SlH);
}

bool TObjetTopo::LitObjet(TFlux& f) {
  InitES(f);
  int32_t num = static_cast<int32_t>(Num);
  const bool r = LisInteger(num) && LisReal(X) && LisReal(Y) && LisReal(Z) && LisReal(SlH);
  Num = static_cast<uint32_t>(num);
  return r;
}

TPointTopo TPtTopoList::UnPtTopo(int i) const {
  const TObjetTopo* o = UnObjet(i);
  // A missing entry is returned as a point with SlH -1, the marker LePointValide tests.
  if (o == nullptr) {
    TPointTopo p;
    p.SlH = -1;
    return p;
  }
  return o->PtTopo();
}

void TPtTopoList::AjoutePoint(const TPointTopo& UnPt) {
  // Num is not copied: the new object keeps TObjetTopo's default number.
  auto o = std::make_unique<TObjetTopo>();
  o->X = UnPt.X;
  o->Y = UnPt.Y;
  o->Z = UnPt.Z;
  o->SlH = UnPt.SlH;
  Add(std::move(o));
}

void TPtTopoList::AjoutePoint(double X, double Y) {
  auto o = std::make_unique<TObjetTopo>();
  o->X = X;
  o->Y = Y;
  // The same pair fills both the plan and the elevation plane, so the point serves in either
  // drawing mode.
  o->SlH = X;
  o->Z = Y;
  Add(std::move(o));
}

bool TPtTopoList::LePointValide(int i) const {
  const TObjetTopo* o = UnObjet(i);
  return o != nullptr && o->SlH != -1;
}

// --- Fitted transforms ---------------------------------------------------------------------------

namespace {

// Least-squares similarity between two pairs of points: the centres of the
// pairs (u1,v1)-(u2,v2) and (x1,y1)-(x2,y2) and the sums of the centred
// coordinates that give its coefficients.
struct SommesSimilitude {
  double xU, yU, xX, yX;
  double S = 0, T = 0, P = 0, Q = 0;

  SommesSimilitude(double u1, double v1, double u2, double v2, double x1, double y1, double x2, double y2)
      : xU((u1 + u2) / 2), yU((v1 + v2) / 2), xX((x1 + x2) / 2), yX((y1 + y2) / 2) {
    const double paires[2][4] = {{u1, v1, x1, y1}, {u2, v2, x2, y2}};
    for (const auto& k : paires) {
      const double a = k[0] - xU, b = k[1] - yU, c = k[2] - xX, d = k[3] - yX;
      S += a * a + b * b;
      T += c * c + d * d;
      P += a * c + b * d;
      Q += a * d - b * c;
    }
  }

  // False when a pair's points coincide or a sum overflowed.
  bool Valide() const { return S > 0 && T > 0 && std::isfinite(S) && std::isfinite(T); }
};

}  // namespace

TObjetTransfoTopo::TObjetTransfoTopo(const TPointTopo& PtLDeb, const TPointTopo& PtLFin, const TPointTopo& PtADeb,
                                     const TPointTopo& PtAFin) {
  // The L points are the source pair and the A points the target pair. Calcule throws when either
  // pair's points coincide.
  Calcule(PtLDeb.X, PtLDeb.Y, PtLFin.X, PtLFin.Y, PtADeb.X, PtADeb.Y, PtAFin.X, PtAFin.Y);
}

void TObjetTransfoTopo::Calcule(double lDebX, double lDebY, double lFinX, double lFinY, double aDebX, double aDebY,
                                double aFinX, double aFinY) {
  const SommesSimilitude m(lDebX, lDebY, lFinX, lFinY, aDebX, aDebY, aFinX, aFinY);
  if (!m.Valide()) throw ErreurTransfoDegeneree(Msg(IdMsg::TransfoPointsConfondus));
  // Fit of x = A·u − B·v + Xb, y = B·u + A·v + Yb. u=(0,0),(2,0) onto (1,1),(1,3) give S=2, P=0,
  // Q=2, so A=0, B=1, Xb=1, Yb=1, a 90° turn that sends (2,0) to (1,3).
  CoefA = m.P / m.S;
  CoefB = m.Q / m.S;
  Xb = m.xX - CoefA * m.xU + CoefB * m.yU;
  Yb = m.yX - CoefB * m.xU - CoefA * m.yU;
}

TPointTopo TObjetTransfoTopo::TransfoTopo(const TPointTopo& Pt) const {
  TPointTopo r = Pt;
  // Results are rounded to whole numbers kept as double; Num, Z and SlH come from Pt.
  r.X = static_cast<double>(Arrondi64(CoefA * Pt.X - CoefB * Pt.Y + Xb));
  r.Y = static_cast<double>(Arrondi64(CoefB * Pt.X + CoefA * Pt.Y + Yb));
  return r;
}

TPointTopo TObjetTransfoTopo::TransfoTopoInverse(const TPointTopo& Pt) const {
  // n is the squared scale. After a successful Calcule it is positive, since each pair's centred
  // vectors are opposite and non-zero.
  const double n = CoefA * CoefA + CoefB * CoefB;
  TPointTopo r = Pt;
  r.X = static_cast<double>(Arrondi64(((Pt.X - Xb) * CoefA + (Pt.Y - Yb) * CoefB) / n));
  r.Y = static_cast<double>(Arrondi64(((Pt.Y - Yb) * CoefA - (Pt.X - Xb) * CoefB) / n));
  return r;
}

TObjetTransfoPoint::TObjetTransfoPoint(const TPoint& PtLDeb, const TPoint& PtLFin, const TPoint& PtADeb,
                                       const TPoint& PtAFin) {
  Calcule(PtLDeb.X, PtLDeb.Y, PtLFin.X, PtLFin.Y, PtADeb.X, PtADeb.Y, PtAFin.X, PtAFin.Y);
}

TPoint TObjetTransfoPoint::TransfoPoint(const TPoint& Pt) const {
  const double x = Pt.X, y = Pt.Y;
  return TPoint{Arrondi(CoefA * x - CoefB * y + Xb), Arrondi(CoefB * x + CoefA * y + Yb)};
}

TPoint TObjetTransfoPoint::TransfoPointInverse(const TPoint& Pt) const {
  const double n = CoefA * CoefA + CoefB * CoefB;
  const double x = Pt.X - Xb, y = Pt.Y - Yb;
  return TPoint{Arrondi((x * CoefA + y * CoefB) / n), Arrondi((y * CoefA - x * CoefB) / n)};
}

bool TAffine::CalculeCoeffsPt(const TPointTopo& Pt1Dep, const TPointTopo& Pt2Dep, const TPointTopo& Pt1Arr,
                              const TPointTopo& Pt2Arr) {
  return CalculeCoeffsCoords(Pt1Dep.X, Pt1Dep.Y, Pt2Dep.X, Pt2Dep.Y, Pt1Arr.X, Pt1Arr.Y, Pt2Arr.X, Pt2Arr.Y);
}

bool TAffine::CalculeCoeffsCoords(double X1Dep, double Y1Dep, double X2Dep, double Y2Dep, double X1Arr,
                                  double Y1Arr, double X2Arr, double Y2Arr) {
  // The arrival points are passed as the source, so the coefficients map arrival to departure.
  // PointTransfo then inverts them to go from departure to arrival.
  const SommesSimilitude m(X1Arr, Y1Arr, X2Arr, Y2Arr, X1Dep, Y1Dep, X2Dep, Y2Dep);
  if (!m.Valide()) return false;
  CoefA = m.P / m.S;
  CoefB = m.Q / m.S;
  CoefC = CoefB;
  CoefD = CoefA;
  Xb = m.xX - m.xU * CoefA + m.yU * CoefB;
  Yb = m.yX - m.xU * CoefB - m.yU * CoefA;
  return true;
}

TPointTopo TAffine::PointTransfo(const TPointTopo& Pt) const {
  TPointTopo r = Pt;
  // det is A² + B² here, because C=B and D=A. When it is zero, the point is flagged with SlH -1
  // and left unchanged.
  const double det = CoefD * CoefA + CoefB * CoefC;
  if (det == 0) {
    r.SlH = -1;
    return r;
  }
  r.X = (CoefD * (Pt.X - Xb) + CoefB * (Pt.Y - Yb)) / det;
  r.Y = (CoefC * (Xb - Pt.X) - CoefA * (Yb - Pt.Y)) / det;
  return r;
}

void THelmert::CalculeAdaptation() {
  // Pairs beyond the shorter list have no partner and take no part.
  const int nombre = std::min(PointsTerrain.Count(), PointsImage.Count());
  long double sxi = 0, syi = 0, sxt = 0, syt = 0;
  int n = 0;
  for (int i = 0; i < nombre; ++i) {
    if (!LePointOK(i)) continue;
    const TObjetTopo& img = *PointsImage[i];
    const TObjetTopo& ter = *PointsTerrain[i];
    sxi += img.X;
    syi += img.Y;
    sxt += ter.X;
    syt += ter.Y;
    ++n;
  }
  if (n <= 1) {
    HelmertOK = false;
    return;
  }
  const long double xi = sxi / n, yi = syi / n, xt = sxt / n, yt = syt / n;
  long double S = 0, T = 0, Pa = 0, Pb = 0;
  for (int i = 0; i < nombre; ++i) {
    if (!LePointOK(i)) continue;
    const TObjetTopo& img = *PointsImage[i];
    const TObjetTopo& ter = *PointsTerrain[i];
    const long double dxi = img.X - xi, dyi = img.Y - yi, dxt = ter.X - xt, dyt = ter.Y - yt;
    S += dxi * dxi + dyi * dyi;
    T += dxt * dxt + dyt * dyt;
    Pa += dxt * dxi + dyt * dyi;
    Pb += dyt * dxi - dxt * dyi;
  }
  // All image points in one place give no direction and no scale; all ground
  // points in one place give a transform that cannot be inverted.
  if (!(S > 0) || !(T > 0) || !std::isfinite(S) || !std::isfinite(T)) {
    HelmertOK = false;
    return;
  }
  crHlmA = Pa / S;
  crHlmB = Pb / S;
  crTheta1 = std::atan2(crHlmB, crHlmA);
  crTheta2 = crTheta1;
  crHlmK1 = std::hypot(crHlmA, crHlmB);
  // Only a similarity is fitted, so both angles and both scales are equal.
  crHlmC = crHlmB;
  crHlmD = crHlmA;
  crHlmK2 = crHlmK1;
  crX0 = xt - crHlmA * xi + crHlmB * yi;
  crY0 = yt - crHlmC * xi - crHlmD * yi;
  HelmertOK = true;
}

void THelmert::CalculeAdaptation4Pts(const TPointTopo& PointDessin0, const TPointTopo& PointDessin1,
                                     const TPointTopo& PointTerrain0, const TPointTopo& PointTerrain1) {
  // The points are appended, so pairs already in the lists also take part, and each call makes the
  // lists longer.
  PointsImage.AjoutePoint(PointDessin0);
  PointsImage.AjoutePoint(PointDessin1);
  PointsTerrain.AjoutePoint(PointTerrain0);
  PointsTerrain.AjoutePoint(PointTerrain1);
  CalculeAdaptation();
}

TPointTopo THelmert::PointTransfo(const TPointTopo& PointImage) const {
  TPointTopo r = PointImage;
  const long double x = PointImage.X, y = PointImage.Y;
  // This direction is not rounded, whereas TransfoInverse rounds to whole numbers.
  r.X = static_cast<double>(crHlmA * x - crHlmB * y + crX0);
  r.Y = static_cast<double>(crHlmC * x + crHlmD * y + crY0);
  return r;
}

TPointTopo THelmert::TransfoInverse(const TPointTopo& Pt) const {
  TPointTopo r = Pt;
  const long double n = crHlmA * crHlmA + crHlmB * crHlmB;
  if (n == 0) {
    r.SlH = -1;
    return r;
  }
  const long double x = Pt.X - crX0, y = Pt.Y - crY0;
  r.X = static_cast<double>(Arrondi64(static_cast<double>((x * crHlmA + y * crHlmB) / n)));
  r.Y = static_cast<double>(Arrondi64(static_cast<double>((y * crHlmA - x * crHlmB) / n)));
  return r;
}

}  // namespace foundation
