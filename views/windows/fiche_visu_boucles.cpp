/*
 * Runs the loop-analysis window. It draws the active cave's compensation chains and loops in
 * palette colours, lists the misclosures beside the plan, and lets the user cut a chain at a
 * station, cut a loop at a shot, or remove the cut nearest a click. The three mode buttons exclude
 * each other through ChoisitMode. Cuts are held in ListeDuoPts; every change goes through
 * ApresCoupe, which clears the drawing, rebuilds the caves, recomputes the network under the
 * calculation report, and refreshes the drawing and the list. done clears the drawing and restores
 * every cut.
 */
#include "views/windows/fiche_visu_boucles.h"

#include <QBrush>
#include <QColor>
#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/dessin_ligne.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/rapport_calcul.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/analyse_boucles.h"
#include "views/windows/boutons_outils.h"
#include "views/calcul_document.h"

namespace views {

using enum drawing::TypeObjetDessin;

namespace {

// The pick radius of the window, in metres.
constexpr double RayonAnalyse = 0.5;

// The ten pens of one width in the loop palette: solid, white brush, not smoothed.
void Palette(std::array<drawing::TObjetTrait, 10>& motifs, int32_t epaisseur) {
  for (size_t i = 0; i < motifs.size(); ++i) {
    motifs[i].CouleurPlume = PaletteBoucles[i];
    motifs[i].EpaisseurPlume = epaisseur;
    motifs[i].StylePlume = drawing::MesPenStyle::mpsSolid;
    motifs[i].CouleurPinceau = 0xFFFFFF;
    motifs[i].TraitLisse = false;
  }
}

// Reads c as red in the low byte, then green, then blue: 0x0000FF gives red 255, and 0xFF0000
// gives blue 255.
QColor Couleur(uint32_t c) { return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)); }

// Distance in plan from a point to a segment.
double DistanceSegment(const foundation::TPointTopo& p, const survey::TPointSpeleo& a, const survey::TPointSpeleo& b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

}  // namespace

TFicheVisuBoucles::TFicheVisuBoucles(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheVisuGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau))), ListeDuoPts(Noyau().Reseau()) {
  setObjectName("FicheVisuBoucles");
  // The survey axes refer to the substitutes: they go before a cut is undone.
  ListeDuoPts.AvantRetablissement = [this] { Noyau().ClearCalques(); };
  setWindowTitle(QString::fromUtf8("Analyse des écarts de fermeture des boucles des cheminements"));
  // Compensation chains use 12-wide pens and loops 5-wide pens.
  Palette(MotifVisuCompens, 12);
  Palette(MotifVisuBoucles, 5);
  // Cuts draw with colour 0 at width 2.
  motifCoupe_.CouleurPlume = 0;
  motifCoupe_.EpaisseurPlume = 2;
  CoupeCompensBtn = AjouteOutil(*this, "CoupeCompensBtn", "Coupe compens.", "Coupe une chaîne de compensation à un point");
  CoupeBoucleBtn = AjouteOutil(*this, "CoupeBoucleBtn", "Coupe boucle", "Coupe une boucle sur une visée");
  SupprCoupeBtn = AjouteOutil(*this, "SupprCoupeBtn", "Suppr. coupe", "Supprime une coupe");
  NumPointsBtn = AjouteOutil(*this, "NumPointsBtn", "N°", "Affiche / Masque les numéros de points");
  ListeEcarts = new QListWidget(this);
  ListeEcarts->setObjectName("ListeEcarts");
  ListeEcarts->setFocusPolicy(Qt::NoFocus);
  ListeEcarts->setMinimumWidth(360);
  // The misclosure list joins the window only when the top layout is a QHBoxLayout.
  if (auto* tout = qobject_cast<QHBoxLayout*>(layout())) tout->addWidget(ListeEcarts);
  // Each mode button releases the other two, so at most one mode is active.
  for (QToolButton* b : {CoupeCompensBtn, CoupeBoucleBtn, SupprCoupeBtn})
    RelieBouton(*this, b, [this, b] { ChoisitMode(b); });
  RelieBouton(*this, NumPointsBtn, [this] { NumPointsBtnClick(); });
}

TFicheVisuBoucles::~TFicheVisuBoucles() = default;

int TFicheVisuBoucles::iTypeFiche() {
  Noyau().AffichageDefaut = AffichageDefautCode(cfAnalyseBoucles);
  return cfAnalyseBoucles;
}

void TFicheVisuBoucles::InitDessin() {
  if (!typeDessin_) typeDessin_.emplace(foundation::TTypeDeDessin::tddPlani);
  Noyau().MonoCavite = true;
  Noyau().AxesSeuls = true;
  Noyau().TNoyauVisuGraphique::InitDessin();
  Noyau().RendSelectable(EnsembleTypes({odVisHab}));
  Noyau().FixeRayonAccroche(RayonAnalyse);
}

void TFicheVisuBoucles::Initialise() {
  {
    // The loops' misclosures are measured while the report is on.
    survey::GardeRapportCalcul rapport;
    Noyau().TNoyauVisuGraphique::Initialise();
  }
  // The point-number button starts in the state the initialisation left for point numbers.
  NumVisibles = Noyau().ObjetsAffichables[odNumPt];
  NumPointsBtn->setChecked(NumVisibles);
  GenereChaines();
  RemplitListeEcarts();
}

void TFicheVisuBoucles::ReGenereDessin() {
  Noyau().TNoyauVisuGraphique::ReGenereDessin();
  GenereChaines();
}

void TFicheVisuBoucles::GenereChaines() {
  Noyau().EffaceCalque(odBrouillon);
  survey::TReseau* r = Noyau().Reseau();
  survey::TCavite* c = r ? r->LaCaviteActive : nullptr;
  if (!c) return;
  const auto trace = [this](const std::vector<TTronconColore>& troncons, std::array<drawing::TObjetTrait, 10>& motifs) {
    for (const TTronconColore& t : troncons) {
      // Any colour number, negative included, maps into pens 0..8: -1 gives 8, and 10 gives 1.
      auto l = std::make_unique<drawing::TDessinLigne>(&motifs[static_cast<size_t>(((t.Numero % 9) + 9) % 9)]);
      for (const survey::TPointSpeleo* p : t.Points) l->AjoutePoint(foundation::XYVersDessin(p->X, p->Y));
      Noyau().AjouteObjetDessin(odBrouillon, std::move(l));
    }
  };
  trace(TronconsColores(c->Visees, [](const survey::TVisee& v) { return v.NumCompens; }), MotifVisuCompens);
  trace(TronconsColores(c->Visees, [](const survey::TVisee& v) { return v.NumBoucle; }), MotifVisuBoucles);
  // Each cut is drawn as a segment from the real station to its substitute.
  for (const TDuoPoints& d : ListeDuoPts.Coupes()) {
    auto l = std::make_unique<drawing::TDessinLigne>(&motifCoupe_);
    l->AjoutePoint(foundation::XYVersDessin(d.PtReel->X, d.PtReel->Y));
    l->AjoutePoint(foundation::XYVersDessin(d.PtVirtuel->X, d.PtVirtuel->Y));
    Noyau().AjouteObjetDessin(odBrouillon, std::move(l));
  }
  Noyau().RendAffichable(EnsembleTypes({odBrouillon}));
}

void TFicheVisuBoucles::RemplitListeEcarts() {
  ListeEcarts->clear();
  survey::TReseau* r = Noyau().Reseau();
  if (!r) return;
  for (const TLigneEcart& l : LignesEcarts(*r, r->LaCaviteActive)) {
    auto* item = new QListWidgetItem(QString::fromStdString(l.Texte), ListeEcarts);
    if (l.Couleur) item->setForeground(QBrush(Couleur(*l.Couleur)));
  }
}

void TFicheVisuBoucles::ChoisitMode(QToolButton* bouton) {
  for (QToolButton* b : {CoupeCompensBtn, CoupeBoucleBtn, SupprCoupeBtn})
    if (b != bouton) b->setChecked(false);
}

void TFicheVisuBoucles::NumPointsBtnClick() {
  NumVisibles = !NumVisibles;
  NumPointsBtn->setChecked(NumVisibles);
  if (NumVisibles)
    Noyau().RendAffichable(EnsembleTypes({odNumPt}));
  else
    Noyau().RendNonAffiche(EnsembleTypes({odNumPt}));
  Noyau().RedessineVue();
}

void TFicheVisuBoucles::BaseDessinClick() {
  Noyau().TNoyauVisuGraphique::BaseDessinClick();
  // Only the ruler stops the click; with no mode button down, nothing happens past the base click.
  if (Noyau().RegleActive) return;
  foundation::TPointTopo sol;
  foundation::DessinVersPtTopo(Noyau().DerPointClique, sol);
  if (CoupeCompensBtn->isChecked()) {
    if (survey::TPointSpeleo* s = Noyau().CherchePointProche(sol)) CoupeCompens(*s);
  } else if (CoupeBoucleBtn->isChecked()) {
    if (survey::TVisee* v = Noyau().ChercheViseeProche()) CoupeBoucle(*v);
  } else if (SupprCoupeBtn->isChecked()) {
    SupprimeCoupe(sol);
  }
}

void TFicheVisuBoucles::CoupeCompens(survey::TPointSpeleo& station) {
  survey::TReseau* r = Noyau().Reseau();
  if (!r) return;
  std::vector<survey::TVisee*> visees;
  // Collects the not-yet-cut shots touching the station, from caves at index 1 onwards, surface
  // caves excluded.
  for (int i = 1; i < r->NombreCavites(); ++i) {
    survey::TCavite* c = r->UneCavite(i);
    if (c->EstSurface) continue;
    for (survey::TVisee* v : c->Visees)
      if ((v->PointStation == &station || v->PointVise == &station) && ListeDuoPts.CoupeDeVisee(v) < 0)
        visees.push_back(v);
  }
  // The station keeps one shot, its arriving one when it has one.
  const auto garde = std::find(visees.begin(), visees.end(), station.ViseeAvant);
  // When the arriving shot is not among them, the first collected shot is kept only if the station
  // has no more shots than were collected. Example: three shots, none arriving, all three
  // collected: 3 ≤ 3, so the first is kept and two are cut.
  if (garde != visees.end())
    visees.erase(garde);
  else if (!visees.empty() && station.LstVis.size() <= visees.size())
    visees.erase(visees.begin());
  bool coupe = false;
  // The call comes before the || so every shot is cut, even after coupe is already true.
  for (survey::TVisee* v : visees) coupe = ListeDuoPts.Coupe(*v, station, false) != nullptr || coupe;
  if (coupe) ApresCoupe();
}

void TFicheVisuBoucles::CoupeBoucle(survey::TVisee& visee) {
  survey::TPointSpeleo* cible = visee.PointVise;
  // A station left without shots would leave its cave.
  if (!visee.ValeurBouclage || !cible || cible->LstVis.size() < 2 || ListeDuoPts.CoupeDeVisee(&visee) >= 0) return;
  if (ListeDuoPts.Coupe(visee, *cible, false)) ApresCoupe();
}

void TFicheVisuBoucles::SupprimeCoupe(const foundation::TPointTopo& sol) {
  // The search starts at the pick radius, so only a cut strictly nearer than it qualifies; on a
  // tie, the earlier cut wins.
  double meilleure = Noyau().RayonAccroche();
  int trouvee = -1;
  const std::vector<TDuoPoints>& coupes = ListeDuoPts.Coupes();
  for (size_t i = 0; i < coupes.size(); ++i) {
    const double d = DistanceSegment(sol, *coupes[i].PtReel, *coupes[i].PtVirtuel);
    if (d < meilleure) {
      meilleure = d;
      trouvee = static_cast<int>(i);
    }
  }
  if (trouvee < 0) return;
  ListeDuoPts.Retablit(static_cast<size_t>(trouvee));
  ApresCoupe();
}

void TFicheVisuBoucles::ApresCoupe() {
  // The drawing points into the stations about to be rebuilt: it goes first.
  Noyau().ClearCalques();
  ListeDuoPts.ReGenereCavites();
  // The network is recomputed with the report on, so the refreshed list shows the new misclosures.
  if (survey::TReseau* r = Noyau().Reseau()) {
    survey::GardeRapportCalcul rapport;
    DocumentCalcule(*r);
  }
  ReGenereDessin();
  RemplitListeEcarts();
  if (Noyau().BoiteDimensionnee()) Noyau().RedessineVue();
}

void TFicheVisuBoucles::done(int r) {
  // The drawing points into the stations that undoing the cuts rebuilds.
  Noyau().ClearCalques();
  ListeDuoPts.RetablitTout();
  TFicheVisuGraphique::done(r);
}

}  // namespace views
