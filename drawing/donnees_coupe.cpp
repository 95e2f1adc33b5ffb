/*
 * Keeps a cross section's two shot-tied points, its computed elements, its frame and its record in
 * step. ChercheViseeDeRef has the position point take the cut point's shot, and CalculePoints then
 * places both points before the elements, which are computed relative to the position point.
 * CalculePointsHabi, Enveloppe, CalculeEnveloppeGalerie and CalculePointsGalerie derive splays,
 * the framed box, the cut line and wall points from those points. The record writes the sketch
 * link as list indices, and reading turns them back into pointers within the current cave's annex.
 */
#include "drawing/donnees_coupe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/croquis.h"
#include "drawing/deplacable.h"
#include "drawing/donnees_coupe_long.h"
#include "foundation/niveau_fichier.h"
#include "foundation/transformation_vue.h"
#include "survey/point_speleo.h"
#include "survey/suppressions.h"
#include "survey/visee.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::TFlux;

namespace {

// Files below these levels lack the matching reals, so LitObjet leaves those offsets at 0.
constexpr int32_t kNiveauDecalages = 207;
constexpr int32_t kNiveauDecalDes = 210;
constexpr double Pi = std::numbers::pi;

// An angle difference brought into (-π, π].
double Ecart(double a) {
  // If NormaliseAngle gives 3π/2, the result is -π/2, the shorter way round.
  const double d = foundation::NormaliseAngle(a);
  return d > Pi ? d - 2 * Pi : d;
}

// The point at that azimuth and distance from P, in the drawing plane
// (X and SlH, Y and Z kept equal).
foundation::TPointTopo Rayonne(const foundation::TPointTopo& P, double azimut, double distance) {
  // The azimuth runs from Y towards X, so azimuth π/2 at distance 10 gives X + 10 with Y
  // unchanged.
  return PointPlan(P.X + distance * std::sin(azimut), P.Y + distance * std::cos(azimut));
}

}  // namespace

TDonneesCoupe::TDonneesCoupe()
    : PointDeCoupe(std::make_unique<TPointDessin>()), PointPosition(std::make_unique<TPointDessin>()) {
  TypeDeDessin = foundation::TTypeDeDessin::tddCoupe;
}

TDonneesCoupe::~TDonneesCoupe() { TDessinEcart::DelieDonnees(LeDessinCoupe); }

bool TDonneesCoupe::ObjetValide() const {
  for (const TPointDessin* p : {PointDeCoupe.get(), PointPosition.get()})
    if (!p || !p->VisRefDessin || p->VisRefDessin->AEffacer) return false;
  return true;
}

bool TDonneesCoupe::EstSensInverse() const {
  const survey::TVisee* v = PointDeCoupe->VisRefDessin;
  return v && v->PtCalc && v->PtCalc == v->PointStation;
}

void TDonneesCoupe::ChercheViseeDeRef(const TViseesDeRef& vViseesRef) {
  PointDeCoupe->ChercheViseeRef(vViseesRef);
  // This must follow the cut point's search, because the position point copies the shot that
  // search chose before working out its place on it.
  PointPosition->VisRefDessin = PointDeCoupe->VisRefDessin;
  PointPosition->CalculePositionVisee();
}

void TDonneesCoupe::CalculePoints() {
  PointPosition->CalculeHabillage();
  PointDeCoupe->CalculeHabillage();
  ContexteDessin& d = ContexteDrawing().Dessin;
  // Both guards put the context values back after CalculeDessin. The two points are computed first
  // because the elements are placed from PointPosition.
  GardeValeur<TPointDessin*> ref(d.PointRelatifRef, PointPosition.get());
  GardeValeur<bool> relatif(d.CalculRelatif, true);
  CalculeDessin();
}

void TDonneesCoupe::InverseSensViseeCoupeAlti() {
  const survey::TVisee* coupe = PointDeCoupe->VisRefDessin;
  if (coupe && coupe->Modifiee) {
    PointDeCoupe->AngleHab = foundation::NormaliseAngle(-PointDeCoupe->AngleHab);
    DecalAngle = -DecalAngle;
    CoupeInversee = !CoupeInversee;
  }
  const survey::TVisee* position = PointPosition->VisRefDessin;
  if (position && position->Modifiee) PointPosition->AngleHab = foundation::NormaliseAngle(-PointPosition->AngleHab);
}

void TDonneesCoupe::CalculePointsHabi(double vRayon) {
  LesPointsHabi.Clear();
  if (vRayon <= 0) return;
  const survey::TVisee* coupe = PointDeCoupe->VisRefDessin;
  const survey::TPointSpeleo* S = coupe ? coupe->PointStation : nullptr;
  const survey::TPointSpeleo* T = coupe ? coupe->PointVise : nullptr;
  if (!S || !T) return;
  // Distances in the drawing plane of the cut point (the plan, or Slh and Z
  // in an elevation).
  const bool alti = foundation::EstDessinAlti();
  auto distance = [&](const survey::TPointSpeleo* p) {
    double x, y;
    PositionPlan(*p, alti, x, y);
    return std::hypot(x - PointDeCoupe->Xhab, y - PointDeCoupe->Yhab);
  };
  // The station is tried before the target: with a radius of 5, a station at 6 and a target at 3,
  // the target's splays are used.
  const survey::TPointSpeleo* station = distance(S) < vRayon ? S : (distance(T) < vRayon ? T : nullptr);
  if (!station || station->LVHabi.empty()) return;
  // The perpendicular to the passage: to the cut shot, to the arriving shot,
  // or to the bisector of the arriving and the only departing shot.
  const survey::TVisee* avant = station->ViseeAvant;
  const survey::TVisee* depart = nullptr;
  int departs = 0;
  // Only shots computed from this station count as departing. The bisector is used only when there
  // is exactly one.
  for (const survey::TVisee* v : station->LstVis)
    if (v && v->PtOrigCalc == station) {
      ++departs;
      depart = v;
    }
  double e;
  if (!avant) {
    e = coupe->GTVisee() + Pi / 2;
  } else if (departs != 1 || CoupePkTp) {
    e = avant->GTVisee() + Pi / 2;
  } else {
    // Half the turn from the arriving shot, so that two shots on either side
    // of north give the same side as any other pair.
    const double a = avant->GTVisee();
    // With a = 350° and a departing shot at 10°, Ecart gives 20°, so the bisector is 0° rather
    // than the 180° a plain average would give.
    e = a + Ecart(depart->GTVisee() - a) / 2 + Pi / 2;
  }
  // The sign flips the across-passage axis for a mirrored section.
  const double s = DessineInverse() ? 1 : -1;
  for (const survey::TViseeHabi* h : station->LVHabi) {
    if (!h) continue;
    // The splay's horizontal length is projected on the perpendicular. A splay of 2 m along e
    // gives u = 2 unmirrored and -2 mirrored.
    const double u = -std::cos(h->GTVisee() - e) * h->LhCalc * s;
    LesPointsHabi.AjoutePoint(u, h->Z - station->Z);
  }
}

void TDonneesCoupe::Enveloppe(foundation::TEnveloppe& Result) {
  const TPointDessin& P = *PointPosition;
  if (DessinCoupeEnCours) {
    Result.XGauche = Result.XDroite = P.Xhab;
    Result.YHaut = Result.YBas = P.Yhab;
    // Only the first four points, the wall points, widen the box around the position point.
    const int n = std::min(4, LesPointsDessin.Count());
    for (int i = 0; i < n; ++i) {
      const TPointDessin* p = LesPointsDessin.UnObjet(i);
      Result.XGauche = std::min(Result.XGauche, p->Xhab);
      Result.XDroite = std::max(Result.XDroite, p->Xhab);
      Result.YBas = std::min(Result.YBas, p->Yhab);
      Result.YHaut = std::max(Result.YHaut, p->Yhab);
    }
  } else {
    foundation::TPointTopo hautGauche, basDroite;
    // EnvelCoupe is in drawing coordinates. Its top-left and bottom-right corners are converted to
    // ground points.
    foundation::XYDessinVersPtTopo(EnvelCoupe.Left, EnvelCoupe.Top, hautGauche);
    foundation::XYDessinVersPtTopo(EnvelCoupe.Right, EnvelCoupe.Bottom, basDroite);
    Result.XGauche = hautGauche.X;
    Result.YHaut = hautGauche.Y;
    Result.XDroite = basDroite.X;
    Result.YBas = basDroite.Y;
  }
  // The margin is a tenth of the longer side. For a box of 20 by 8, MargeXY is 2, the cut limits
  // widen by 1 on each side, the box by 2, the bottom by 3 and the top by 2.
  MargeXY = 0.1 * std::max(std::fabs(Result.XDroite - Result.XGauche), std::fabs(Result.YHaut - Result.YBas));
  Result.XCoupeGauche = Result.XGauche - MargeXY / 2;
  Result.XCoupeDroite = Result.XDroite + MargeXY / 2;
  Result.XGauche -= MargeXY;
  Result.XDroite += MargeXY;
  Result.YBas -= 1.5 * MargeXY;
  Result.YHaut += MargeXY;
  // The cut line runs across the cut shot's bearing plus the user's offset, turned a half turn
  // when the shot was computed from its far end.
  AngleFleche = foundation::NormaliseAngle(PointDeCoupe->GisementHab + DecalAngle - Pi / 2 +
                                           (EstSensInverse() ? Pi : 0));
  // The cut line on the main drawing, from the cut point, its halves as long
  // as the section's halves brought back to the main drawing's scale.
  const bool miroir = DessineInverse();
  // A coefficient of 0 is taken as 1 so the divisions below stay defined.
  const double coeff = LeCoeffDessinCoupe != 0 ? LeCoeffDessinCoupe : 1.0;
  const foundation::TPointTopo c = PointDeCoupe->PointTopo();
  const double tour = miroir ? Pi : 0;
  // Each half is the distance from the position point to a side of the box, divided by the
  // coefficient, plus the user's offset for that limit.
  const foundation::TPointTopo premier =
      Rayonne(c, AngleFleche + tour, std::fabs(Result.XGauche - P.Xhab) / coeff + DecalLimDroite);
  const foundation::TPointTopo second =
      Rayonne(c, AngleFleche + Pi + tour, std::fabs(Result.XDroite - P.Xhab) / coeff + DecalLimGauche);
  // Mirroring turns both rays a half turn and swaps which end is stored as left.
  Result.LimGalGauche = miroir ? second : premier;
  Result.LimGalDroite = miroir ? premier : second;
}

void TDonneesCoupe::CalculeEnveloppeGalerie() {
  const survey::TVisee* v = PointDeCoupe->VisRefDessin;
  const survey::TPointSpeleo* o = v ? v->PtOrigCalc : nullptr;
  const survey::TPointSpeleo* e = v ? v->PtCalc : nullptr;
  if (!o || !e) return;
  // Where the cut point lies along the shot, from its computed origin; a shot
  // without horizontal length takes its origin's dimensions.
  double f = 0;
  // f is the cut point's fraction of the shot from its computed origin. For a shot of 10 m, LHab 3
  // and an origin at the target, f = 0.7.
  if (v->LhCalc != 0)
    f = o == v->PointStation ? PointDeCoupe->LHab / v->LhCalc : (v->LhCalc - PointDeCoupe->LHab) / v->LhCalc;
  auto entre = [f](double a, double b) { return a + f * (b - a); };
  const double R = entre(o->LDCalc, e->LDCalc);
  const double L = entre(o->LGCalc, e->LGCalc);
  const double H = entre(o->HauteurSup, e->HauteurSup);
  const double B = entre(o->HauteurInf, e->HauteurInf);
  const bool miroir = DessineInverse();
  const TPointDessin& P = *PointPosition;
  // A mirrored section swaps the left and right widths.
  const double gauche = P.Xhab - (miroir ? R : L);
  const double droite = P.Xhab + (miroir ? L : R);
  const double bas = P.Yhab - B;
  const double haut = P.Yhab + H;
  // The corners go bottom-left, top-left, top-right, bottom-right.
  const double coins[4][2] = {{gauche, bas}, {gauche, haut}, {droite, haut}, {droite, bas}};
  for (int i = 0; i < 4; ++i) {
    auto p = std::make_unique<TPointDessin>();
    p->Xhab = coins[i][0];
    p->Yhab = coins[i][1];
    p->PointOk = true;
    const foundation::TPoint d = foundation::XYVersDessin(p->Xhab, p->Yhab);
    p->XLoc = d.X;
    p->YLoc = d.Y;
    // Each corner is inserted at index i, so the four corners take indices 0 to 3 ahead of the
    // points already there. CalculePointsGalerie relies on that.
    PtsEnvelCoupe[static_cast<size_t>(i)] = LesPointsDessin.Insert(i, std::move(p));
  }
}

void TDonneesCoupe::CalculePointsGalerie() {
  const TPointDessin& P = *PointPosition;
  const foundation::TPointTopo c = PointDeCoupe->PointTopo();
  // Index 4 onward skips the wall points.
  for (int i = 4; i < LesPointsDessin.Count(); ++i) {
    TPointDessin* p = LesPointsDessin.UnObjet(i);
    p->XYReel();
    const foundation::TPointTopo q = p->PointTopo();
    const double b = foundation::AzimutXY(c, q);
    const double d = foundation::DistanceXY(c, q);
    // The side is taken from the cut shot's own direction.
    const double a = foundation::NormaliseAngle(PointDeCoupe->GisementHab - b);
    // For a bearing of 0 and a point due west, a normalised a of π/2 puts it at +d.
    p->Xhab = a < Pi ? P.Xhab + d : P.Xhab - d;
    p->Yhab = P.Yhab;
  }
}

// Saved before a change so that RestaureAnglesDessinCoupe can undo it.
void TDonneesCoupe::SauveAnglesDessinCoupe() {
  PointDeCoupe->SauveAngleHab = PointDeCoupe->AngleHab;
  PointPosition->SauveAngleHab = PointPosition->AngleHab;
  SauveCoupeInversee = CoupeInversee;
}

void TDonneesCoupe::RestaureAnglesDessinCoupe() {
  PointDeCoupe->AngleHab = PointDeCoupe->SauveAngleHab;
  PointPosition->AngleHab = PointPosition->SauveAngleHab;
  CoupeInversee = SauveCoupeInversee;
}

std::unique_ptr<TDonneesCoupe> TDonneesCoupe::CopieCoupe() {
  auto coupe = PointDeCoupe->ClonePointDessin();
  auto position = PointPosition->ClonePointDessin();
  // Both clones are made first, so a failed clone creates no section.
  if (!coupe || !position) return nullptr;
  auto c = std::make_unique<TDonneesCoupe>();
  CreeCopieDessin(*c);
  c->TypeDeDessin = TypeDeDessin;
  c->LegendeCoupe = LegendeCoupe;
  c->PointDeCoupe = std::move(coupe);
  c->PointPosition = std::move(position);
  c->CoupeInversee = CoupeInversee;
  // The cut line and the frame stay where the user put them.
  c->DecalLimGauche = DecalLimGauche;
  c->DecalLimDroite = DecalLimDroite;
  c->DecalAngle = DecalAngle;
  c->DecalDesX = DecalDesX;
  c->DecalDesY = DecalDesY;
  c->UnDessinPkTp = UnDessinPkTp;
  c->UneCoupePkTp = UneCoupePkTp;
  c->CoupePkTpPlani = CoupePkTpPlani;
  // The original keeps a pointer to its copy.
  EquivCoupe = c.get();
  return c;
}

void TDonneesCoupe::Nettoie(const survey::TSuppressions& s) {
  TListeDonneesDessin::Nettoie(s);
  // Without removed shots, no point reference can be stale.
  if (s.Visees().empty()) return;
  for (TPointDessin* p : {PointDeCoupe.get(), PointPosition.get()})
    if (s.ViseeSupprimee(p->VisRefDessin)) p->VisRefDessin = nullptr;
  for (TPointDessin* p : LesPointsDessin)
    if (s.ViseeSupprimee(p->VisRefDessin)) p->VisRefDessin = nullptr;
}

void TDonneesCoupe::IndexCroquis(int32_t& croquis, int32_t& coupe, int32_t& plan) const {
  croquis = coupe = plan = -1;
  // Sketch sections and sections without a sketch keep -1 in all three values.
  if (CoupePkTp || !UnDessinPkTp) return;
  const TAnnexeDessinCavite* annexe = AnnexeDessin(ContexteDrawing().Dessin.CaviteDessinCourante);
  if (!annexe) return;
  croquis = annexe->DessinsPkTp.IndexOf(UnDessinPkTp);
  if (croquis < 0) return;
  // The plan flag chooses which of the sketch's two section lists the index refers to.
  plan = CoupePkTpPlani ? 1 : 0;
  if (UneCoupePkTp)
    coupe = (CoupePkTpPlani ? UnDessinPkTp->pktpCoupesPlani : UnDessinPkTp->pktpCoupesAlti).IndexOf(UneCoupePkTp);
}

bool TDonneesCoupe::EcritObjet(TFlux& f) {
  InitES(f);
  if (!EcrisTexte(LegendeCoupe)) return false;
  // A failed nested record also sets ResultObjet.
  if (!TListeDonneesDessin::EcritObjet(f) || !PointDeCoupe->EcritObjet(f) || !PointPosition->EcritObjet(f))
    return ResultObjet = false;
  InitES(f);
  EcrisBoolean(CoupeInversee);
  EcrisReal(DecalLimGauche);
  EcrisReal(DecalLimDroite);
  EcrisReal(DecalAngle);
  EcrisReal(DecalDesX);
  EcrisReal(DecalDesY);
  int32_t croquis, coupe, plan;
  IndexCroquis(croquis, coupe, plan);
  EcrisInteger(croquis);
  EcrisInteger(coupe);
  // The success of the last write stands for the whole record.
  return EcrisInteger(plan);
}

bool TDonneesCoupe::LitObjet(TFlux& f) {
  // The level of the file being read decides which offsets are present.
  const int32_t niveau = foundation::ContexteFoundation().NiveauFichier.VersionFichierLue;
  InitES(f);
  if (!LisTexte(LegendeCoupe)) return false;
  legTmp = LegendeCoupe;
  {
    // The guard lasts only for this block, so the element points are read keeping no shot and the
    // flag is restored before the two points are read.
    GardeValeur<bool> sansVisees(ContexteDrawing().Dessin.LectureSansVisees, true);
    if (!TListeDonneesDessin::LitObjet(f)) return ResultObjet = false;
  }
  if (!PointDeCoupe->LitObjet(f) || !PointPosition->LitObjet(f)) return ResultObjet = false;
  InitES(f);
  LisBoolean(CoupeInversee);
  // Zeroed first so older files get no offset.
  DecalLimGauche = DecalLimDroite = DecalAngle = DecalDesX = DecalDesY = 0;
  if (niveau >= kNiveauDecalages) {
    LisReal(DecalLimGauche);
    LisReal(DecalLimDroite);
    LisReal(DecalAngle);
  }
  if (niveau >= kNiveauDecalDes) {
    LisReal(DecalDesX);
    LisReal(DecalDesY);
  }
  int32_t croquis = -1, coupe = -1, plan = -1;
  LisInteger(croquis);
  LisInteger(coupe);
  // Only the last integer's read is checked.
  if (!LisInteger(plan)) return false;
  UnDessinPkTp = nullptr;
  UneCoupePkTp = nullptr;
  // The sketch is looked up by position in the current cave's annex. A missing sketch or section
  // fails the read.
  if (croquis >= 0) {
    const TAnnexeDessinCavite* annexe = AnnexeDessin(ContexteDrawing().Dessin.CaviteDessinCourante);
    UnDessinPkTp = annexe ? annexe->DessinsPkTp.UnObjet(croquis) : nullptr;
    if (!UnDessinPkTp) return ResultObjet = false;
    CoupePkTpPlani = plan == 1;
    if (coupe >= 0) {
      UneCoupePkTp = (CoupePkTpPlani ? UnDessinPkTp->pktpCoupesPlani : UnDessinPkTp->pktpCoupesAlti).UnObjet(coupe);
      if (!UneCoupePkTp) return ResultObjet = false;
    }
  }
  // ResultObjet carries the outcome of the reads above.
  return ResultObjet;
}

}  // namespace drawing
