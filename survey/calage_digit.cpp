/*
 * Computes and stores a digitising calibration, which ties clicked pixels of a scanned sheet to
 * the drawing positions of survey stations. CalculeCalage takes the origin station's drawing
 * position into ValeurPointZero, then checks that the clicked image points can serve through
 * PointsCalculables. It then lets the method's own routine derive PointDeux and ValeurPointDeux,
 * the second pair of the similarity. EcritObjet and LitObjet write and read the binary record;
 * stations are held by network index in the record and relinked to pointers on reading.
 */
#include "survey/calage_digit.h"

#include <cmath>
#include <numbers>

#include "foundation/arrondi.h"
#include "foundation/transformation_vue.h"
#include "foundation/utilitaires.h"
#include "survey/point_speleo.h"
#include "survey/ports_survey.h"

namespace survey {

using foundation::TFlux;

foundation::TPoint TCalageDigit::LePointImage(int i) const {
  const foundation::TObjetPoint* p = PointsImageDigit.UnObjet(i);
  return p ? p->LePt() : foundation::TPoint{};
}

foundation::TPointTopo TCalageDigit::LePointTerrain(int i) const { return PointsTerrain.UnPtTopo(i); }

namespace {

// A station's drawing position in the current drawing kind's plane.
foundation::TPointTopo PositionDessinStation(const TPointSpeleo& s) {
  // Only X and Y are filled; Z of the result stays at its default.
  const foundation::TPoint d =
      foundation::EstDessinAlti() ? foundation::XYVersDessin(s.Slh, s.Z) : foundation::XYVersDessin(s.X, s.Y);
  foundation::TPointTopo r;
  r.X = d.X;
  r.Y = d.Y;
  return r;
}

}  // namespace

bool TCalageDigit::PointsCalculables(uint8_t methode,
                                     const foundation::TListeFichier<foundation::TObjetPoint>& points) {
  // A missing point also makes this false, so each pair checked here is checked for presence as
  // well.
  const auto distincts = [&](int a, int b) {
    const foundation::TObjetPoint* p = points.UnObjet(a);
    const foundation::TObjetPoint* q = points.UnObjet(b);
    return p && q && !foundation::PointsEgaux(p->LePt(), q->LePt());
  };
  switch (methode) {
    case CalageOrientationEchelle:
    case CalageEchellesHV:
      // Point 0 is only required to exist: it is the origin click, and no length or direction is
      // taken from it alone.
      return points.UnObjet(0) && distincts(1, 2) && distincts(3, 4);
    case CalageDeuxPoints:
      return distincts(0, 1) && distincts(2, 3);
    default:
      return true;
  }
}

bool TCalageDigit::CalculeCalage() {
  if (!PointZeroSpel) return false;
  // Set before the points are checked, so ValeurPointZero is updated even when the calibration
  // then fails.
  ValeurPointZero = PositionDessinStation(*PointZeroSpel);
  if (!PointsCalculables(MethodeOrient, PointsImageDigit)) return false;
  switch (MethodeOrient) {
    case CalageOrientationEchelle:
    case CalageEchellesHV:
      return CalculeCalageEchelle();
    case CalageDeuxPoints:
      return CalculeCalageDeuxPoints();
    default:
      return true;
  }
}

bool TCalageDigit::CalculeCalageEchelle() {
  using foundation::AzimutPoints;
  constexpr double pi = std::numbers::pi;
  PointDeux = foundation::TPoint{PointZero.X + 1000, PointZero.Y};
  // The turn from the image to the ground: the true direction of the
  // reference line less its direction on the image (clockwise from the
  // image's +Y).
  const double d = foundation::NormaliseAngle(Orientation * pi / 180 - AzimutPoints(LePointImage(1), LePointImage(2)));
  // Drawing units for the 1000 pixels from PointZero to PointDeux.
  const double e = foundation::DistancePoints(LePointImage(3), LePointImage(4));
  // Written as a negation so that a NaN length is rejected as well as zero.
  if (!(e > 0)) return false;
  // Worked example: a 10 m scale segment spanning 200 pixels gives 1000 × 0.05 × 1000 = 50000 for
  // the distance from ValeurPointZero to ValeurPointDeux.
  const double k = 1000 * (LongueurEchelle / e) * 1000;
  // The image's X axis on the ground, counter-clockwise from the ground's X.
  const double a = pi / 2 - (AzimutPoints(PointZero, PointDeux) + d);
  ValeurPointDeux = ValeurPointZero;
  ValeurPointDeux.X = ValeurPointZero.X + k * std::cos(a);
  ValeurPointDeux.Y = ValeurPointZero.Y + k * std::sin(a);
  // A non-finite result fails the calibration rather than storing unusable values.
  return std::isfinite(ValeurPointDeux.X) && std::isfinite(ValeurPointDeux.Y);
}

bool TCalageDigit::CalculeCalageDeuxPoints() {
  using foundation::AzimutPoints;
  constexpr double pi = std::numbers::pi;
  if (!PointDeuxSpel) return false;
  // Copying the whole origin first keeps its Y (the level) and its other fields; only X is
  // replaced.
  ValeurPointDeux = ValeurPointZero;
  ValeurPointDeux.X = PositionDessinStation(*PointDeuxSpel).X;
  // The true vertical's direction and the image's vertical line, both taken
  // as undirected lines in [0, pi).
  const auto demiTour = [](double x) { return x >= pi ? x - pi : x; };
  const double g = demiTour(foundation::NormaliseAngle(Orientation * pi / 180));
  const double f = demiTour(AzimutPoints(LePointImage(2), LePointImage(3)));
  const foundation::TPoint P0 = LePointImage(0), P1 = LePointImage(1);
  const double t = AzimutPoints(P0, P1);
  const double e = foundation::DistancePoints(P0, P1);
  // The horizontal extent of P0P1 once the image's tilt (f - g) is taken off.
  const double h = std::cos(t - (f - g) + pi / 2);
  // Rounded to whole pixels, e.g. e = 100 and |h| = 0.5 give 50. The sign of P1.X − P0.X keeps
  // PointDeux on P1's side of PointZero. A result of 0 fails the calibration.
  const int32_t o = foundation::Arrondi(e * std::abs(h));
  PointDeux = foundation::TPoint{PointZero.X + foundation::SigneReel(P1.X - P0.X) * o, PointZero.Y};
  return o != 0;
}

bool TCalageDigit::EcritObjet(TFlux& f) {
  // Indices are refreshed from the linked stations only for a calibrated record; otherwise the
  // values last read are written back.
  if (CalageOk) {
    if (PointZeroSpel) IndPointZero = PointZeroSpel->IndiceReseau;
    if (PointDeuxSpel) IndPointDeux = PointDeuxSpel->IndiceReseau;
  }
  // Values are ±1 or ±10. Their low byte is 0x01, 0x0A, 0xFF or 0xF6, the states LitObjet
  // recognises.
  ValCalage = (CalageOk ? 1 : -1) * (CoupeDigitInversee ? 10 : 1);
  const uint8_t zeros[3] = {};
  // The && chain stops at the first failed write, and the loops below do not run after a failure.
  bool ok = f.EcritOctet(MethodeOrient) && f.Ecrit(zeros, 3) == 3 && f.EcritInteger(IndPointZero) &&
            f.EcritInteger(IndPointDeux) && f.EcritReal(LongueurEchelle) && f.EcritReal(Orientation) &&
            f.EcritInteger(PointZero.X) && f.EcritInteger(PointZero.Y) && f.EcritInteger(PointDeux.X) &&
            f.EcritInteger(PointDeux.Y) && f.EcritOctet(static_cast<uint8_t>(ValCalage & 0xFF)) &&
            foundation::EcritChaineA(f, NomImage) && f.EcritInteger(PointsImageDigit.Count());
  for (int i = 0; ok && i < PointsImageDigit.Count(); ++i) {
    const foundation::TObjetPoint* p = PointsImageDigit.UnObjet(i);
    ok = f.EcritInteger(static_cast<int32_t>(p->Num)) && f.EcritInteger(p->X) && f.EcritInteger(p->Y);
  }
  ok = ok && f.EcritInteger(PointsTerrain.Count());
  for (int i = 0; ok && i < PointsTerrain.Count(); ++i) {
    const foundation::TObjetTopo* p = PointsTerrain.UnObjet(i);
    ok = f.EcritInteger(static_cast<int32_t>(p->Num)) && f.EcritReal(p->X) && f.EcritReal(p->Y) &&
         f.EcritReal(p->Z) && f.EcritReal(p->SlH);
  }
  return ok;
}

bool TCalageDigit::LitObjet(TFlux& f) {
  uint8_t zeros[3], etat = 0;
  int32_t n = 0;
  bool ok = f.LitOctet(MethodeOrient) && f.Lit(zeros, 3) == 3 && f.LitInteger(IndPointZero) &&
            f.LitInteger(IndPointDeux) && f.LitReal(LongueurEchelle) && f.LitReal(Orientation) &&
            f.LitInteger(PointZero.X) && f.LitInteger(PointZero.Y) && f.LitInteger(PointDeux.X) &&
            f.LitInteger(PointDeux.Y) && f.LitOctet(etat) && foundation::LitChaineA(f, NomImage);
  if (!ok) return false;
  // Read as a signed byte, so 0xF6 gives −10 and 0xFF gives −1, matching what EcritObjet derived.
  ValCalage = static_cast<int8_t>(etat);
  // A record whose state byte says calibrated still counts as uncalibrated without an image name.
  CalageOk = !NomImage.empty() && (etat == 0x01 || etat == 0x0A);
  CoupeDigitInversee = etat == 0x0A;
  PointsImageDigit.Clear();
  // Before allocating, the count is checked against the stream with 12 bytes per image point
  // (three 4-byte fields).
  if (!f.LitInteger(n) || (n > 0 && !f.Contient(static_cast<uint64_t>(n), 12))) return false;
  for (int32_t i = 0; i < n; ++i) {
    auto p = std::make_unique<foundation::TObjetPoint>();
    int32_t num;
    if (!f.LitInteger(num) || !f.LitInteger(p->X) || !f.LitInteger(p->Y)) return false;
    p->Num = static_cast<uint32_t>(num);
    PointsImageDigit.Add(std::move(p));
  }
  PointsTerrain.Clear();
  // 36 bytes per ground point: a 4-byte number and four 8-byte reals.
  if (!f.LitInteger(n) || (n > 0 && !f.Contient(static_cast<uint64_t>(n), 36))) return false;
  for (int32_t i = 0; i < n; ++i) {
    auto p = std::make_unique<foundation::TObjetTopo>();
    int32_t num;
    if (!f.LitInteger(num) || !f.LitReal(p->X) || !f.LitReal(p->Y) || !f.LitReal(p->Z) || !f.LitReal(p->SlH))
      return false;
    p->Num = static_cast<uint32_t>(num);
    PointsTerrain.Add(std::move(p));
  }
  // An index of −1 leaves the existing station pointer unchanged instead of clearing it.
  if (CalageOk) {
    if (IndPointZero != -1) PointZeroSpel = LePointReseau(IndPointZero);
    if (IndPointDeux != -1) PointDeuxSpel = LePointReseau(IndPointDeux);
  }
  return true;
}

void TCalageDigit::ChangeProjectionCalage(const std::string& ancienSysteme, int32_t ancienFuseau,
                                          const std::string& nouveauSysteme, int32_t nouveauFuseau) {
  const auto convertit = ConversionPoints(ancienSysteme, ancienFuseau, nouveauFuseau, nouveauSysteme);
  // When no conversion is available the ground points stay as they are. Only X and Y are
  // converted; Z and SlH are kept.
  if (!convertit) return;
  for (foundation::TObjetTopo* p : PointsTerrain) convertit(p->X, p->Y);
}

}  // namespace survey
