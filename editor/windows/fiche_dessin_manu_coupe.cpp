// The drawing editor's cross sections: section mode (CoupeBtn), a new
// section at the foot of the perpendicular from a click on a shot or taken
// from a sketch section, the section editor opened on a new section or on an
// existing one (double click on its frame), the modification of a section
// frame (tied to another shot by a click, its cut-line ends, arrow and label
// moved by their handles with Ctrl held), a frame dragged with Ctrl when
// nothing is selected, and the deletion of section frames.
//
// While a section is shown in its own editor the sections' coefficient of
// the drawing computation (CoeffRelatif) is 1.0; otherwise it is the
// drawing's CoeffDessinCoupes.  An existing section opened in the editor is
// copied first (elements, legend, inversion, cut-line and label values); an
// abandoned editor gives it the copy back, so that the section and the
// document's modification flag are as they were.
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/calque.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/croquis.h"
#include "drawing/annexe_cavite.h"
#include "drawing/deplacable.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/point_dessin.h"
#include "drawing/visees_dessin.h"
#include "editor/windows/fiche_dessin_coupe.h"
#include "editor/windows/fiche_dessin_manu.h"
#include "foundation/chaines.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using T = TTypeDeSaisie;
using drawing::GardeValeur;
using foundation::TPoint;
using foundation::TPointTopo;

namespace {

constexpr double Pi = std::numbers::pi;
// The handles of a section frame: its cut-line ends are its points 6 and 7.
constexpr int PoigneeFleche = 8, PoigneeTexte = 9;

drawing::TDessinCoupe* CadreCoupe(drawing::TObjetDessin* o) { return dynamic_cast<drawing::TDessinCoupe*>(o); }

// The section a frame shows.
drawing::TDonneesCoupe* CoupeDuCadre(drawing::TObjetDessin* o) {
  drawing::TDessinCoupe* cadre = CadreCoupe(o);
  return cadre ? dynamic_cast<drawing::TDonneesCoupe*>(cadre->ObjetDonnees) : nullptr;
}

// A drawing position as a point of the drawing's plane (X and SlH, Y and Z
// alike, so that the plan routines measure in the elevation's plane too).
TPointTopo Plan(const TPoint& d) {
  TPointTopo p;
  foundation::XYDessinVersPtTopo(d.X, d.Y, p);
  return drawing::PointPlan(p.X, p.Y);
}

TPoint Dessin(const TPointTopo& p) { return foundation::XYVersDessin(p.X, p.Y); }

TPointTopo Station(const survey::TPointSpeleo& s) {
  double x = 0, y = 0;
  drawing::PositionPlan(s, foundation::EstDessinAlti(), x, y);
  return drawing::PointPlan(x, y);
}

// The sections' coefficient 1.0 for the life of the guard, the drawing's
// own coefficient afterwards (also on an exception).
class GardeCoeffCoupes {
 public:
  explicit GardeCoeffCoupes(const drawing::TDonneesDessinBasique& dessin) : dessin_(dessin) {
    drawing::ContexteDrawing().Dessin.CoeffRelatif = 1.0;
  }
  ~GardeCoeffCoupes() { drawing::ContexteDrawing().Dessin.CoeffRelatif = dessin_.CoeffDessinCoupes; }
  GardeCoeffCoupes(const GardeCoeffCoupes&) = delete;
  GardeCoeffCoupes& operator=(const GardeCoeffCoupes&) = delete;

 private:
  const drawing::TDonneesDessinBasique& dessin_;
};

void CopiePoint(const drawing::TPointDessin& source, drawing::TPointDessin& cible) {
  cible.VisRefDessin = source.VisRefDessin;
  cible.LHab = source.LHab;
  cible.AngleHab = source.AngleHab;
  cible.Xhab = source.Xhab;
  cible.Yhab = source.Yhab;
  cible.Zpt = source.Zpt;
  cible.GisementHab = source.GisementHab;
  cible.XLoc = source.XLoc;
  cible.YLoc = source.YLoc;
  cible.PointOk = source.PointOk;
  cible.SauveAngleHab = source.SauveAngleHab;
}

// What the section editor may change in a section: its elements (copied as
// they are, their points placed relative to the section's position), its
// legend, its inversion, its two points and its cut-line and label values.
std::unique_ptr<drawing::TDonneesCoupe> CopieCoupe(drawing::TDonneesCoupe& c) {
  auto copie = std::make_unique<drawing::TDonneesCoupe>();
  drawing::ContexteDessin& d = drawing::ContexteDrawing().Dessin;
  {
    GardeValeur<bool> memeCavite(d.CopieMemeCavite, true);
    GardeValeur<bool> relatif(d.CalculRelatif, true);
    c.CreeCopieDessin(*copie);
  }
  copie->TypeDeDessin = c.TypeDeDessin;
  copie->LegendeCoupe = c.LegendeCoupe;
  copie->legTmp = c.legTmp;
  copie->CoupeInversee = c.CoupeInversee;
  copie->DecalLimGauche = c.DecalLimGauche;
  copie->DecalLimDroite = c.DecalLimDroite;
  copie->DecalAngle = c.DecalAngle;
  copie->DecalDesX = c.DecalDesX;
  copie->DecalDesY = c.DecalDesY;
  CopiePoint(*c.PointDeCoupe, *copie->PointDeCoupe);
  CopiePoint(*c.PointPosition, *copie->PointPosition);
  return copie;
}

// The section given back what the copy holds; the copy is left empty.
void RestaureCoupe(drawing::TDonneesCoupe& c, drawing::TDonneesCoupe& copie) {
  c.LesRemplissages.Clear();
  c.LesTextes.Clear();
  c.LesSymboles.Clear();
  c.LesMultiPoints.Clear();
  copie.Transfere(c);
  c.LegendeCoupe = copie.LegendeCoupe;
  c.legTmp = copie.legTmp;
  c.CoupeInversee = copie.CoupeInversee;
  c.DecalLimGauche = copie.DecalLimGauche;
  c.DecalLimDroite = copie.DecalLimDroite;
  c.DecalAngle = copie.DecalAngle;
  c.DecalDesX = copie.DecalDesX;
  c.DecalDesY = copie.DecalDesY;
  CopiePoint(*copie.PointDeCoupe, *c.PointDeCoupe);
  CopiePoint(*copie.PointPosition, *c.PointPosition);
}

// The sketch holding a sketch section.
drawing::TDessinPkTp* CroquisDe(survey::TCavite* cavite, const drawing::TCoupePkTp* coupe) {
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(cavite);
  if (!annexe) return nullptr;
  for (drawing::TDessinPkTp* s : annexe->DessinsPkTp)
    if (s->pktpCoupesPlani.IndexOf(coupe) >= 0 || s->pktpCoupesAlti.IndexOf(coupe) >= 0) return s;
  return nullptr;
}

}  // namespace

// --- Section mode ------------------------------------------------------------------------------------

void TFicheDessinManu::CoupeBtnClick() {
  TypeSaisieClick(CoupeBtn);
  if (!CoupeBtn->isChecked() || !LeDessinUtile) return;
  // A section is drawn at the drawing's scale: the scale first.
  const auto sansEchelle = [this] {
    return foundation::ContexteFoundation().Vue.EchelleFontes < 1 || LeDessinUtile->EchelleDessin < 1;
  };
  if (sansEchelle()) {
    EchelleFontesBtnClick(this);
    if (sansEchelle()) {
      CoupeBtn->setChecked(false);
      return;
    }
    // The scale dialog left every mode: the section mode again.
    CoupeBtn->setChecked(true);
    TypeSaisieClick(CoupeBtn);
  }
  AttendPointDeCoupe();
}

void TFicheDessinManu::AttendPointDeCoupe() {
  Modele.AttendCoupe(true);
  Noyau().RendSelectable(views::EnsembleTypes({odPtLever}));
}

void TFicheDessinManu::PlacePointDeCoupe(drawing::TDonneesCoupe& coupe, const survey::TVisee& visee) {
  // The foot of the perpendicular from the click on the shot's line, in
  // drawing units; a shot drawn as one point (vertical, or of no length)
  // has no line: the section point is that point.
  const TPoint a = Dessin(Station(*visee.PointStation)), b = Dessin(Station(*visee.PointVise));
  const TPointTopo A = drawing::PointPlan(a.X, a.Y), B = drawing::PointPlan(b.X, b.Y);
  TPointTopo pied = A;
  if (!foundation::PointsEgaux(a, b)) {
    TPointTopo r;
    foundation::PiedPerpendiculaire(A, B, drawing::PointPlan(Noyau().DerPointClique.X, Noyau().DerPointClique.Y), r);
    if (r.SlH == 1) pied = r;
  }
  drawing::TPointDessin& p = *coupe.PointDeCoupe;
  p.XLoc = foundation::Arrondi(pied.X);
  p.YLoc = foundation::Arrondi(pied.Y);
  p.XYReel();
  p.VisRefDessin = nullptr;
  p.ChercheViseeCoupe(Noyau().LesViseesActives);
  p.AngleHab = 0;
  // Its place and direction on the shot.
  GardeValeur<bool> absolu(drawing::ContexteDrawing().Dessin.CalculRelatif, false);
  p.CalculeHabillage();
}

void TFicheDessinManu::ClicNouvelleCoupe() {
  survey::TVisee* visee = Noyau().ChercheViseeProche();
  if (!visee || !visee->PointStation || !visee->PointVise || !LeDessinUtile) return;
  auto coupe = std::make_unique<drawing::TDonneesCoupe>();
  PlacePointDeCoupe(*coupe, *visee);
  coupe->CoupeInversee = coupe->EstSensInverse();
  const drawing::TListeElements<drawing::TDonneesCoupe>& coupes = LeDessinUtile->ListeCoupes;
  coupe->LegendeCoupe = coupes.Vide() ? "1" : foundation::IncrementeNom(coupes.Last()->LegendeCoupe, true);
  coupe->legTmp = coupe->LegendeCoupe;
  OuvreNouvelleCoupe(std::move(coupe));
}

void TFicheDessinManu::CoupeDepuisCroquis() {
  auto* source = dynamic_cast<drawing::TCoupePkTp*>(
      CoupeDuCadre(Noyau().LeCalque(odPkTp).CherchePage(Noyau().XSourisVd, Noyau().YSourisVd)));
  if (!source || !LeDessinUtile) return;
  auto coupe = std::make_unique<drawing::TDonneesCoupe>();
  // The sketch section's point, on its shot.
  drawing::TPointDessin& p = *coupe->PointDeCoupe;
  CopiePoint(*source->PointDeCoupe, p);
  {
    GardeValeur<bool> absolu(drawing::ContexteDrawing().Dessin.CalculRelatif, false);
    p.CalculeHabillage();
  }
  const TPoint d = foundation::XYVersDessin(p.Xhab, p.Yhab);
  p.XLoc = d.X;
  p.YLoc = d.Y;
  coupe->CoupePkTpPlani = !foundation::EstDessinAlti();
  coupe->UnDessinPkTp = CroquisDe(Noyau().CaviteActive(), source);
  coupe->UneCoupePkTp = source;
  // Drawn the way the sketch section is.
  coupe->CoupeInversee = source->CoupeInversee;
  coupe->LegendeCoupe = coupe->legTmp = source->LegendeCoupe;
  OuvreNouvelleCoupe(std::move(coupe));
}

// --- The section editor ----------------------------------------------------------------------------

int TFicheDessinManu::EditeCoupe(drawing::TDonneesCoupe& coupe) {
  TFicheDessinCoupe fiche(this, coupe);
  fiche.init();
  return fiche.ExecuteCoupe();
}

void TFicheDessinManu::OuvreNouvelleCoupe(std::unique_ptr<drawing::TDonneesCoupe> coupe) {
  int resultat = mrNo;
  {
    GardeCoeffCoupes coeff(*LeDessinUtile);
    // The outline: where the drawing's lines cross the section.
    std::vector<std::unique_ptr<drawing::TPointDessin>> points;
    Noyau().LeCalque(odDessin).CreeCoupePolys(points, *coupe->PointDeCoupe);
    for (auto& p : points) coupe->LesPointsDessin.Add(std::move(p));
    CopiePoint(*coupe->PointDeCoupe, *coupe->PointPosition);
    coupe->DessinCoupeEnCours = true;
    coupe->PointDeCoupe->XYReel();
    coupe->PointPosition->XYReel();
    coupe->CalculeEnveloppeGalerie();
    coupe->CalculePointsGalerie();
    coupe->CalculePointsHabi(Noyau().RayonAccroche());
    Modele.AttendCoupe(false);
    CoupeBtn->setChecked(false);
    TypeSaisieClick(this);
    resultat = EditeCoupe(*coupe);
  }
  MajVisuEchelleBtn();
  Noyau().RestoreSelectable();
  if (resultat == mrOk) {
    coupe->LeCoeffDessinCoupe = LeDessinUtile->CoeffDessinCoupes;
    coupe->DessinCoupeEnCours = false;
    RattachePoint2Visee(*coupe->PointPosition);
    drawing::TDonneesCoupe* c = LeDessinUtile->ListeCoupes.Add(std::move(coupe));
    ReconstruitCoupe(*c);
    SauveBtnOK();
  }
  // The section mode again, whichever way the section editor was left
  // (validated, abandoned, closed): the next click near a shot makes another
  // section, "Sect" raised or another mode ends it.
  CoupeBtn->setChecked(true);
  TypeSaisieClick(CoupeBtn);
  AttendPointDeCoupe();
  Noyau().RedessineVue();
}

void TFicheDessinManu::OuvreCoupeSousSouris() {
  drawing::TDonneesCoupe* coupe =
      Noyau().ObjetsAffichables[odCoupes]
          ? CoupeDuCadre(Noyau().LeCalque(odCoupes).CherchePage(Noyau().XSourisVd, Noyau().YSourisVd))
          : nullptr;
  if (!coupe) {
    OuvreEcartSousSouris();
    return;
  }
  ReouvreCoupe(*coupe);
}

void TFicheDessinManu::ReouvreCoupe(drawing::TDonneesCoupe& coupe) {
  // The section's points where the drawing placed them.
  for (drawing::TPointDessin* p : {coupe.PointDeCoupe.get(), coupe.PointPosition.get()}) {
    const TPoint d = foundation::XYVersDessin(p->Xhab, p->Yhab);
    p->XLoc = d.X;
    p->YLoc = d.Y;
  }
  coupe.LesPointsDessin.Clear();
  coupe.PtsEnvelCoupe = {};
  std::vector<std::unique_ptr<drawing::TPointDessin>> points;
  Noyau().LeCalque(odDessin).CreeCoupePolys(points, *coupe.PointDeCoupe);
  for (auto& p : points) coupe.LesPointsDessin.Add(std::move(p));
  coupe.CalculeEnveloppeGalerie();
  coupe.CalculePointsGalerie();
  if (coupe.LeDessinCoupe) coupe.LeDessinCoupe->Selecte = false;
  DeSelectDessin();
  PoubelButon->setEnabled(false);
  std::unique_ptr<drawing::TDonneesCoupe> copie = CopieCoupe(coupe);
  const bool modifie = survey::ContexteSurvey().Document.DocumentModifie;
  int resultat = mrNo;
  {
    GardeCoeffCoupes coeff(*LeDessinUtile);
    coupe.CalculePoints();
    coupe.DessinCoupeEnCours = true;
    struct Fin {
      drawing::TDonneesCoupe& c;
      ~Fin() { c.DessinCoupeEnCours = false; }
    } fin{coupe};
    resultat = EditeCoupe(coupe);
  }
  MajVisuEchelleBtn();
  Modele.FinEdition();
  // Abandoned: the section as it was, and so the document's flag.
  if (resultat != mrOk) {
    RestaureCoupe(coupe, *copie);
    survey::ContexteSurvey().Document.DocumentModifie = modifie;
  }
  ReconstruitCoupe(coupe);
  GereSauveBtn();
  GereBoutons();
  Noyau().RedessineVue();
}

void TFicheDessinManu::ReconstruitCoupe(drawing::TDonneesCoupe& coupe) {
  const double coeff = coupe.CoupePkTp ? 1.0 : LeDessinUtile->CoeffDessinCoupes;
  GardeValeur<double> relatif(drawing::ContexteDrawing().Dessin.CoeffRelatif, coeff);
  coupe.LeCoeffDessinCoupe = coeff;
  coupe.SupprimeDessinCoupe(Noyau().Calques);
  coupe.CalculePoints();
  coupe.CreeObjetDessin(Noyau().Calques, LeDessinUtile->EchelleDessin);
  Noyau().LeCalque(odCoupesDessin).CalqueModifie = true;
}

// --- Modification of a section frame ---------------------------------------------------------------

void TFicheDessinManu::ModifieCadreCoupe(drawing::TObjetDessin* o) {
  drawing::TDonneesCoupe* coupe = CoupeDuCadre(o);
  if (!coupe) return;
  Modele.TientCadreCoupe();
  Modele.RetientCadreCoupe(*coupe);
  Noyau().TraceEnCours = true;
}

void TFicheDessinManu::ClicRattacheCoupe() {
  Modele.BloqueDoubleClic();
  drawing::TDonneesCoupe* coupe = CoupeDuCadre(Noyau().ObjetEdite);
  survey::TVisee* visee = coupe ? Noyau().ChercheViseeProche() : nullptr;
  if (!visee || !visee->PointStation || !visee->PointVise) return;
  // The frame's display is made again: the old one leaves the modification.
  SortCadreCoupe();
  OublieSelection();
  PlacePointDeCoupe(*coupe, *visee);
  ReconstruitCoupe(*coupe);
  // Its new frame, still under modification.
  if (drawing::TObjetDessin* cadre = coupe->LeDessinCoupe) {
    ObjetDessinSelecte = cadre;
    cadre->Selecte = true;
    Noyau().InitModif(cadre);
  }
  ValidBtn->setEnabled(true);
}

void TFicheDessinManu::ValideCadreCoupe() {
  drawing::TDonneesCoupe* coupe = CoupeDuCadre(Noyau().ObjetEdite);
  // The values the section has now are the ones the end of its editing
  // gives back: the editing then ends as every editing does.
  if (coupe) Modele.RetientCadreCoupe(*coupe);
  AbandonneEdition();
  if (coupe) ReconstruitCoupe(*coupe);
  SauveBtnOK();
  Noyau().RedessineVue();
}

void TFicheDessinManu::SortCadreCoupe() {
  Modele.LachePoignee();
  if (CadreCoupe(Noyau().ObjetEdite)) Noyau().FinModif(true);
}

void TFicheDessinManu::AbandonneCadre() {
  drawing::TDonneesCoupe* coupe = CoupeDuCadre(Noyau().ObjetEdite);
  SortCadreCoupe();
  if (!coupe || !Modele.RendCadreCoupe(*coupe)) return;
  // The values it had: the frame goes with the display made again.
  OublieSelection();
  ReconstruitCoupe(*coupe);
}

void TFicheDessinManu::RattacheCadreCoupe(drawing::TObjetDessin* o) {
  if (drawing::TDonneesCoupe* coupe = CoupeDuCadre(o); coupe && LeDessinUtile)
    coupe->ChercheViseeDeRef(LeDessinUtile->ViseesDeRef());
}

// --- Handles and frames under the mouse ------------------------------------------------------------

bool TFicheDessinManu::AppuiCadre(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  const TEtatsEdition& e = Modele.Etats();
  if (b != Bouton::Gauche) return false;
  // A handle of the section frame under modification, with Ctrl held.
  if (e.RectifCoupe && e.PoigneeCoupe) {
    auto* cadre = CadreCoupe(Noyau().ObjetEdite);
    Modele.LachePoignee();
    if (!cadre || cadre->NombrePoints() < 8) return true;
    const TPoint souris = foundation::EcranVersDessin({x, y});
    double meilleure = -1;
    int laPlusProche = -1;
    TPoint poignee;
    const std::pair<int, TPoint> poignees[] = {{6, cadre->UnPointDeBase(6).PointLoc()},
                                               {7, cadre->UnPointDeBase(7).PointLoc()},
                                               {PoigneeFleche, cadre->PointFleche.PointLoc()},
                                               {PoigneeTexte, cadre->PointTexte.PointLoc()}};
    for (const auto& [k, p] : poignees) {
      const double d = foundation::DistancePoints(souris, p);
      if (meilleure < 0 || d < meilleure) {
        meilleure = d;
        laPlusProche = k;
        poignee = p;
      }
    }
    if (!(meilleure <= Noyau().RayonAccrocheLoc())) return true;
    Modele.PrendPoignee(laPlusProche, poignee);
    Noyau().FixeCurseur(Curseur::Main);
    return true;
  }
  // A frame dragged with Ctrl, nothing being selected or edited.
  const bool mode =
      (TypeDeSaisie == T::tsRectif && !Noyau().ObjetEnCours && !Modele.ModifieExistant()) || TypeDeSaisie == T::tsAucun;
  if (!t.Ctrl || !mode || ObjetDessinSelecte || Noyau().PlusieursSelectes() || t.Double) return false;
  drawing::TObjetDessin* cadre = nullptr;
  if (Noyau().ObjetsAffichables[odEcarts]) cadre = Noyau().LeCalque(odEcarts).CherchePage(x, y);
  if (!cadre && Noyau().ObjetsAffichables[odCoupes]) cadre = Noyau().LeCalque(odCoupes).CherchePage(x, y);
  auto* deplacable = dynamic_cast<drawing::TDessinEcart*>(cadre);
  if (!deplacable) return false;
  Noyau().PageSelectee = deplacable;
  Noyau().DessinDeplTmp = deplacable;
  Noyau().FixeCurseur(Curseur::Main);
  // It follows the mouse on the overlay (TracePointeur).
  deplacable->Capture(x, y);
  Noyau().ObjetEnCours = true;
  return true;
}

bool TFicheDessinManu::GlisseCadre(int32_t x, int32_t y) {
  const TEtatsEdition& e = Modele.Etats();
  if (!e.RectifCoupe || !e.SommetDeplace || Modele.Coupe().Poignee() < 0) return false;
  GlissePoigneeCoupe(x, y);
  return true;
}

void TFicheDessinManu::GlissePoigneeCoupe(int32_t x, int32_t y) {
  auto* cadre = CadreCoupe(Noyau().ObjetEdite);
  drawing::TDonneesCoupe* coupe = CoupeDuCadre(cadre);
  const survey::TVisee* visee = coupe ? coupe->PointDeCoupe->VisRefDessin : nullptr;
  if (!coupe || cadre->NombrePoints() < 8 || !visee || !visee->PointStation || !visee->PointVise) return;
  // Distances and azimuths from the section point in the drawing's plane.
  const TPointTopo S = coupe->PointDeCoupe->PointTopo();
  const TPointTopo M = Plan(foundation::EcranVersDessin({x, y}));
  const auto place = [&](int i, double azimut, double distance) {
    const TPoint d = Dessin(drawing::PointPlan(S.X + distance * std::sin(azimut), S.Y + distance * std::cos(azimut)));
    cadre->UnPointDeBase(i).FixePosition(d.X, d.Y);
  };
  const auto bout = [&](int i) { return Plan(cadre->UnPointDeBase(i).PointLoc()); };
  if (Modele.Coupe().Poignee() == 6 || Modele.Coupe().Poignee() == 7) {
    // The end keeps its direction and goes as far as the mouse is from the shot.
    const TPointTopo H = bout(Modele.Coupe().Poignee());
    const double azimut = foundation::AzimutXY(S, H), avant = foundation::DistanceXY(S, H);
    const double d = foundation::DistancePointSegment(Station(*visee->PointStation), Station(*visee->PointVise), M);
    const bool gauche = (Modele.Coupe().Poignee() == 6) == coupe->DessineInverse();
    (gauche ? coupe->DecalLimGauche : coupe->DecalLimDroite) += d - avant;
    place(Modele.Coupe().Poignee(), azimut, d);
  } else if (Modele.Coupe().Poignee() == PoigneeFleche) {
    // The arrow turns the cut line about the section point.
    const double ancien = foundation::AzimutXY(S, Plan(cadre->PointFleche.PointLoc()));
    const double nouveau = foundation::AzimutXY(S, M);
    const double d6 = foundation::DistanceXY(S, bout(6)), d7 = foundation::DistanceXY(S, bout(7));
    cadre->AngleTraitFleche = nouveau + (cadre->Inverse ? Pi : 0);
    // The turn taken the short way, whichever side of north.
    const double tour = std::remainder(ancien - nouveau, 2 * Pi);
    coupe->DecalAngle -= tour;
    place(6, cadre->AngleTraitFleche + Pi, d6);
    place(7, cadre->AngleTraitFleche, d7);
    const TPoint p = Dessin(M);
    cadre->PointFleche.FixePosition(p.X, p.Y);
  } else if (Modele.Coupe().Poignee() == PoigneeTexte) {
    const TPointTopo avant = Plan(cadre->PointTexte.PointLoc());
    cadre->dDecalDesX += M.X - avant.X;
    cadre->dDecalDesY += M.Y - avant.Y;
    coupe->DecalDesX = cadre->dDecalDesX;
    coupe->DecalDesY = cadre->dDecalDesY;
  }
  cadre->CreeDessinFleche();
  cadre->EnveloppeModifiee = true;
  Noyau().AfficheModif();
  ValidBtn->setEnabled(true);
}

bool TFicheDessinManu::RelacheCadre(Bouton b, int32_t x, int32_t y) {
  if (Modele.Etats().RectifCoupe && Modele.Coupe().Poignee() >= 0) {
    // The handle's drag ends.
    Modele.LachePoignee();
    Noyau().FixeCurseur(Curseur::Croix);
    return true;
  }
  if (b != Bouton::Gauche || !Noyau().PageSelectee || Noyau().DessinDeplTmp != Noyau().PageSelectee ||
      !Noyau().ObjetEnCours)
    return false;
  if (Modele.Coupe().RectifEnCours()) return true;
  if (!Noyau().DessinDeplTmp->EstFixe) Noyau().DessinDeplTmp->Deplace(x, y);
  FinGlisseCadre();
  return true;
}

void TFicheDessinManu::FinGlisseCadre() {
  auto* cadre = dynamic_cast<drawing::TDessinEcart*>(Noyau().DessinDeplTmp);
  Noyau().FixeCurseur(Curseur::Normal);
  Noyau().ObjetEnCours = false;
  Noyau().DessinDeplTmp = nullptr;
  Noyau().PageSelectee = nullptr;
  if (!cadre) return;
  // The displacement of the frame's centre since its capture.
  const double dx = cadre->PtCentre.X - cadre->AncienCentre.X, dy = cadre->PtCentre.Y - cadre->AncienCentre.Y;
  cadre->EstFixe = true;
  if (drawing::TDonneesCoupe* coupe = CoupeDuCadre(cadre)) {
    drawing::TPointDessin& p = *coupe->PointPosition;
    p.XLoc += foundation::Arrondi(dx);
    p.YLoc += foundation::Arrondi(dy);
    auto* ecart = cadre->EstObjetEcart && cadre->EcartDeRef
                      ? dynamic_cast<drawing::TDonneesEcart*>(cadre->EcartDeRef->ObjetDonnees)
                      : nullptr;
    if (ecart) {
      // A section of an offset part: placed on the part's own shots, without
      // the part's displacement; the part made again.
      p.XYReel();
      p.Xhab -= ecart->PositX;
      p.Yhab -= ecart->PositY;
      p.CalculePositionVisee();
      ReconstruitEcart(*ecart);
    } else {
      GardeValeur<double> relatif(drawing::ContexteDrawing().Dessin.CoeffRelatif, LeDessinUtile->CoeffDessinCoupes);
      RattachePoint2Visee(p);
      ReconstruitCoupe(*coupe);
    }
  } else if (auto* ecart = dynamic_cast<drawing::TDonneesEcart*>(cadre->ObjetDonnees)) {
    // An offset part moves by the displacement in metres.
    ecart->PositX += dx / foundation::FacteurDessin;
    ecart->PositY += dy / foundation::FacteurDessin;
    ReconstruitEcart(*ecart);
  }
  Noyau().RedessineVue();
  SauveBtnOK();
}

// --- Deletion ----------------------------------------------------------------------------------------

void TFicheDessinManu::SupprimeCadre(drawing::TObjetDessin* o) {
  drawing::TDonneesCoupe* coupe = CoupeDuCadre(o);
  if (!coupe) {
    // Otherwise an offset part's frame.
    SupprimeCadreEcart(o);
    return;
  }
  const bool oui =
      platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer cette section?") == platform::Answer::Yes;
  // The frame's modification ends as every editing does (the frame back in
  // its layer with the values it had); then the section goes, frame and all.
  AbandonneEdition();
  if (oui) {
    DeSelectDessin();
    coupe->Effacer = true;
    coupe->SupprimeDessinCoupe(Noyau().Calques);
    SauveBtnOK();
  }
  Noyau().DeSelectToutesVisees(false);
  EffaceObjetsDessin();
  ReGenereCompos(false);
  GereSauveBtn();
  Noyau().RedessineVue();
}

void TFicheDessinManu::SupprimeCadresSelectes() {
  SupprimeCadresEcartSelectes();
  std::erase_if(Noyau().ListeObjetsSelectes, [this](drawing::TObjetDessin* o) {
    drawing::TDonneesCoupe* coupe = CoupeDuCadre(o);
    if (!coupe) return false;
    coupe->Effacer = true;
    o->Selecte = false;
    if (ObjetDessinSelecte == o) ObjetDessinSelecte = nullptr;
    coupe->SupprimeDessinCoupe(Noyau().Calques);
    return true;
  });
}

}  // namespace editor
