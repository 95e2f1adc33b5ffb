/*
 * Computes and reports adjustments. Each TCompens ties a computed end station to an exact point
 * and walks the shots back from the end to find where the corrected path starts, attaching its
 * shared TValeurCompens to every shot on the way. It then compares the end with the exact point to
 * derive a length factor, a rotation and a height correction per metre. It writes the misclosure
 * into the computation report and has the cave recomputed. Marking must come first, because the
 * start it finds is the origin of the plan and height corrections. Records store points as network
 * numbers and resolve them when read.
 */
#include "survey/compens.h"

#include <cmath>
#include <numbers>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/rapport_calcul.h"
#include "survey/suppressions.h"
#include "survey/contexte_survey.h"

namespace survey {

using foundation::IdMsg;
using foundation::Msg;

namespace {

constexpr double Pi = std::numbers::pi;

std::string Coordonnee(double x) { return foundation::ReelEnStrMetres(x, 12, 1); }
std::string Ecart(double x) { return foundation::ReelEnStrMetres(x, 6, 1); }
std::string Correction(long double x) {
  return foundation::OteBlancs(foundation::ReelEnStrFixe(static_cast<double>(x), 20, 2));
}
// An absent point gives an empty name, so the report lines are still built.
std::string NomPoint(const TPointSpeleo* p) { return p ? p->DesignPTopo : std::string(); }

// Azimuth clockwise from north of the direction (dx, dy).
double Azimut(double dx, double dy) { return std::atan2(dx, dy); }

}  // namespace

std::string NomTypeCompens(uint8_t type) {
  switch (type) {
    case CompensPlani: return Msg(IdMsg::CompensPlanimetrique);
    case CompensAlti: return Msg(IdMsg::CompensAltimetrique);
    case CompensPlaniAlti: return Msg(IdMsg::CompensPlaniAlti);
    default: return {};
  }
}

TCompens::TCompens() : Valeur(std::make_unique<TValeurCompens>()) {
  // The counter is read and then incremented, so each new adjustment takes the next serial in
  // turn.
  Valeur->IndexCompens = ContexteSurvey().Calcul.CompteurCompens++;
  // Until the corrections are computed the shots that carry the value keep
  // their length.
  Valeur->CoeffLong = 1;
}

TCompens::~TCompens() = default;

bool TCompens::EcritObjet(foundation::TFlux& f) {
  // Pointers become network numbers before writing, with -1 for none, and the fields go in the
  // order LitObjet reads them.
  IndDebut = PtDebut ? PtDebut->IndiceReseau : -1;
  IndFin = PtFin ? PtFin->IndiceReseau : -1;
  IndJuste = PtJuste ? PtJuste->IndiceReseau : -1;
  const TCavite* c = TheCavite();
  IndCavite = c ? c->IndexFichier : -1;
  InitES(f);
  EcrisInteger(IndDebut);
  EcrisInteger(IndFin);
  EcrisInteger(IndJuste);
  EcrisInteger(IndCavite);
  return EcrisOctet(typeCompens);
}

bool TCompens::LitObjet(foundation::TFlux& f) {
  InitES(f);
  LisInteger(IndDebut);
  LisInteger(IndFin);
  LisInteger(IndJuste);
  LisInteger(IndCavite);
  LisOctet(typeCompens);
  // The points are looked up only once the whole record was read; IndCavite is read but not used,
  // since the cave comes from the end point.
  if (!ResultObjet) return false;
  PtDebut = LePointReseau(IndDebut);
  PtFin = LePointReseau(IndFin);
  PtJuste = LePointReseau(IndJuste);
  return true;
}

TCavite* TCompens::TheCavite() const { return TCavite::CaviteDuPoint(PtFin); }

void TCompens::MarqueViseesCompensees() {
  NbreViseesCompens = 0;
  // Without an arriving shot the end is its own start and the count stays zero.
  PtDebut = PtFin;
  TVisee* v = PtFin ? PtFin->ViseeAvant : nullptr;
  if (!v) return;
  v->CoeffsCompens = Valeur.get();
  // The walk order bounds the climb.
  const TCavite* c = TheCavite();
  // The step limit is the cave's shot count plus one, so the walk ends even if the preceding shots
  // loop back; without a cave it is practically unbounded.
  const int limite = c ? c->Visees.Count() + 1 : 1 << 30;
  for (int pas = 0; v && pas < limite; ++pas) {
    ++NbreViseesCompens;
    TVisee* avant = v->ViseePreced();
    // The walk stops at a shot with no origin, one leaving a surface point, one with no preceding
    // shot, or one whose predecessor already carries coefficients from another adjustment; that
    // shot's origin becomes the start.
    if (!v->PtOrigCalc || v->PtOrigCalc->EstPointSurface() || !avant || avant->CoeffsCompens) {
      PtDebut = v->PtOrigCalc ? v->PtOrigCalc : PtFin;
      return;
    }
    avant->CoeffsCompens = Valeur.get();
    v = avant;
  }
  // Reached only when the step limit runs out.
  PtDebut = v ? v->PtOrigCalc : PtFin;
}

void TCompens::EcritValeurs() {
  auto& r = ContexteSurvey().Calcul.ListeRapportCalcul;
  const TPointSpeleo* f = PtFin;
  const TPointSpeleo* j = PtJuste;
  r.emplace_back();
  r.push_back(Msg(IdMsg::CompensCompensation) + NomTypeCompens(typeCompens) +
              Msg(EstEntreeScnd ? IdMsg::CompensEntreLEntree : IdMsg::CompensEntreLePoint) + NomPoint(f) +
              Msg(IdMsg::CompensEtLePoint) + NomPoint(PtDebut));
  r.emplace_back();
  r.push_back(Msg(IdMsg::CompensPointExact) + NomPoint(j));
  if (j) {
    if (EstPlani()) {
      r.push_back(Msg(IdMsg::CompensX) + Coordonnee(j->X));
      r.push_back(Msg(IdMsg::CompensY) + Coordonnee(j->Y));
    }
    if (EstAlti()) r.push_back(Msg(IdMsg::CompensZ) + Coordonnee(j->Z));
  }
  r.emplace_back();
  r.push_back(Msg(EstEntreeScnd ? IdMsg::CompensCoordonneesCalculees : IdMsg::CompensPointTopoAssocie) +
              NomPoint(f) + Msg(IdMsg::CompensDeLaGalerie) + NomGalerieDuPoint(f));
  if (f) {
    if (EstPlani()) {
      r.push_back(Msg(IdMsg::CompensX) + Coordonnee(f->X));
      r.push_back(Msg(IdMsg::CompensY) + Coordonnee(f->Y));
    }
    if (EstAlti()) r.push_back(Msg(IdMsg::CompensZ) + Coordonnee(f->Z));
    r.push_back(Msg(IdMsg::CompensSlh) + Coordonnee(f->Slh));
    if (EstPlani()) {
      r.push_back(Msg(IdMsg::CompensPrecisionX) + Coordonnee(f->PrecisTotX));
      r.push_back(Msg(IdMsg::CompensPrecisionY) + Coordonnee(f->PrecisTotY));
    }
    if (EstAlti()) r.push_back(Msg(IdMsg::CompensPrecisionZ) + Coordonnee(f->PrecisTotZ));
  }
  r.push_back(Msg(IdMsg::CompensNombreVisees) + foundation::EntierEnStr(NbreViseesCompens));
  r.emplace_back();
  if (f && j) {
    // Misclosure is end minus exact: end (103, 204) against exact (100, 200) gives 3 and 4, a plan
    // distance of 5.
    EcartX = f->X - j->X;
    EcartY = f->Y - j->Y;
    EcartZ = f->Z - j->Z;
    const double distance = std::hypot(EcartX, EcartY);
    if (EstPlani()) {
      r.push_back(Msg(IdMsg::CompensEcartX) + Ecart(EcartX));
      r.push_back(Msg(IdMsg::CompensEcartY) + Ecart(EcartY));
    }
    if (EstAlti()) r.push_back(Msg(IdMsg::CompensEcartZ) + Ecart(EcartZ));
    if (EstPlani()) {
      r.push_back(Msg(IdMsg::CompensEcartDistance) + Ecart(distance));
      if (TCavite* c = TheCavite()) {
        // The squared plan distance, 25 in that example, and one more count are accumulated on the
        // cave for each plan adjustment.
        c->PrecisEntrees += distance * distance;
        ++c->NbPrecisEntrees;
      }
    }
  }
  r.emplace_back();
}

void TCompens::CalculeCorrections(TAvertissementsCalcul& avertissements, bool recalcule) {
  TCavite* c = TheCavite();
  // Without an end, an exact point or a cave, nothing is marked or reported and the corrections
  // keep their defaults.
  if (!PtFin || !PtJuste || !c) return;
  // The shots between the start and the end are marked; the start, the
  // computed end and the exact point as they stand; the misclosure reported.
  MarqueViseesCompensees();
  const TPointSpeleo* d = PtDebut;
  const double dX = d->X, dY = d->Y, dSlh = d->Slh;
  const double fX = PtFin->X, fY = PtFin->Y, fZ = PtFin->Z, fSlh = PtFin->Slh;
  // The report is written from the coordinates as computed, before the corrections change them.
  EcritValeurs();
  const double jX = PtJuste->X, jY = PtJuste->Y, jZ = PtJuste->Z;
  // The corrections carry the adjustment's kind.
  Valeur->typeCompens = typeCompens;
  // Length, azimuth and height corrections that bring the end onto the exact
  // point.
  const double dDF = std::hypot(fX - dX, fY - dY);
  // Ends left without coordinates give no correction.
  const bool definis = !d->CoordonneesIndefinies() && !PtFin->CoordonneesIndefinies() && !PtJuste->CoordonneesIndefinies();
  if (dDF != 0 && definis) {
    const double dDJ = std::hypot(jX - dX, jY - dY);
    // For example, start (0, 0), computed end (3, 4) and exact point (6, 8) give 10 / 5, a length
    // factor of 2 and no rotation.
    Valeur->CoeffLong = dDJ / dDF;
    double rotation = Azimut(jX - dX, jY - dY) - Azimut(fX - dX, fY - dY);
    // The difference is brought into (-pi, pi]: azimuths of 170 and -170 degrees differ by 340,
    // which becomes -20.
    if (rotation > Pi) rotation -= 2 * Pi;
    if (rotation <= -Pi) rotation += 2 * Pi;
    Valeur->CorrectAngle = rotation;
    // The height correction is spread over the corrected horizontal lengths,
    // so that the end lands on the exact point also when the plan is scaled.
    const double longueur = (fSlh - dSlh) * (EstPlani() ? static_cast<double>(Valeur->CoeffLong) : 1.0);
    // A Slh difference of 50, scaled by that factor 2 to 100, with the exact point 1 m above the
    // end, gives 0.01, reported as 10 mm per m; a zero length leaves it at 0.
    Valeur->CoeffHaut = longueur != 0 ? (jZ - fZ) / longueur : 0;
    if (RapportCalculActif()) {
      if (EstPlani()) {
        // A factor of 1.002 is reported as 2 mm per m, and the angle is turned from radians to
        // grades by 200 / pi.
        AjouteRapport(Msg(IdMsg::CompensCorrectionLongueur) + Correction((Valeur->CoeffLong - 1) * 1000) +
                      Msg(IdMsg::CompensMmParM));
        AjouteRapport(Msg(IdMsg::CompensCorrectionAzimut) +
                      foundation::OteBlancs(foundation::ReelEnStrFixe(
                          static_cast<double>(Valeur->CorrectAngle * 200 / Pi), 20, 5)) +
                      Msg(IdMsg::CompensGrades));
      }
      if (EstAlti())
        AjouteRapport(Msg(IdMsg::CompensCorrectionAltitude) + Correction(Valeur->CoeffHaut * 1000) +
                      Msg(IdMsg::CompensMmParM));
    }
  }
  // The cave computed again with the corrections.
  if (recalcule) c->CalculeTousPoints(false, avertissements);
}

std::unique_ptr<TCompens> TCompens::CopieEcarts() const {
  auto copie = std::make_unique<TCompens>();
  --ContexteSurvey().Calcul.CompteurCompens;  // a copy takes no serial
  // The copy takes the original's number instead of a new one, and its corrections stay at the
  // constructor's defaults.
  copie->Valeur->IndexCompens = Valeur ? Valeur->IndexCompens : -1;
  copie->typeCompens = typeCompens;
  copie->NbreViseesCompens = NbreViseesCompens;
  copie->PtDebut = PtDebut;
  copie->PtFin = PtFin;
  copie->PtJuste = PtJuste;
  copie->EstEntreeScnd = EstEntreeScnd;
  copie->EcartX = EcartX;
  copie->EcartY = EcartY;
  copie->EcartZ = EcartZ;
  return copie;
}

void TCompens::Nettoie(const TSuppressions& s) {
  // Each of the three references goes through the removal record.
  s.Redirige(PtDebut);
  s.Redirige(PtFin);
  s.Redirige(PtJuste);
}

}  // namespace survey
