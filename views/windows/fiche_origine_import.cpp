/*
 * Turns the shot selection window into a chooser of the import's origin station. The constructor
 * hides the erase and select-all buttons and adds ReinitOriginBtn. Initialise hides the gallery
 * outlines and chooses the entrance, and each click goes through StationProche to
 * ChoisitPointOrigine. Apart from the clearing in Initialise, ChoisitPointOrigine is where the
 * cave's PointImport is written, the marker is moved by PlaceMarqueur and the two buttons are set.
 * ReGenereDessin calls PlaceMarqueur so the marker is rebuilt with the regenerated objects. done
 * saves and restores this window kind's display memory slot around the base close.
 */
#include "views/windows/fiche_origine_import.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "drawing/point_compo.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/contexte_survey.h"

namespace views {

using enum drawing::TypeObjetDessin;

TFicheOrigineImport::TFicheOrigineImport(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheSelectTransfert(std::move(reseau), parent) {
  setObjectName("FicheOrigineImport");
  setWindowTitle(QString::fromUtf8("Changement du point d'origine du lever"));
  StatusBar->setText(QString::fromUtf8("Indiquez le point d'origine du levé"));
  EffaceBtn->hide();
  ToutBtn->hide();
  ReinitOriginBtn = new QPushButton(QString::fromUtf8("Réinitialiser"), Panel1);
  ReinitOriginBtn->setObjectName("ReinitOriginBtn");
  ReinitOriginBtn->setToolTip(QString::fromUtf8("remet le point d'origine de l'import à sa valeur initiale"));
  ReinitOriginBtn->setFocusPolicy(Qt::NoFocus);
  // Starts disabled: Initialise chooses the entrance, which keeps it disabled.
  ReinitOriginBtn->setEnabled(false);
  // After OK and Annuler, before the stretch.
  if (auto* boutons = qobject_cast<QHBoxLayout*>(Panel1->layout()))
    boutons->insertWidget(boutons->indexOf(AnnuleBtn) + 1, ReinitOriginBtn);
  connect(ReinitOriginBtn, &QPushButton::clicked, this, [this] { ReinitOriginBtnClick(); });
}

TFicheOrigineImport::~TFicheOrigineImport() = default;

survey::TCavite* TFicheOrigineImport::Cavite() const { return Noyau().CaviteActive(); }

void TFicheOrigineImport::InitDessin() {
  TFicheSelectTransfert::InitDessin();
  // Set after the base InitDessin, so the base cannot turn shot selection back on.
  SelectViseeAutorise = false;
}

void TFicheOrigineImport::Initialise() {
  TFicheSelectTransfert::Initialise();
  Noyau().RendNonAffiche(EnsembleTypes({odGalerie}));
  survey::TCavite* c = Cavite();
  if (!c) return;
  // Cleared first so that ChoisitPointOrigine does not return early when PointImport already was
  // the entrance; marker and buttons are then always set.
  c->PointImport = nullptr;
  ChoisitPointOrigine(c->LEntree());
}

void TFicheOrigineImport::ReGenereDessin() {
  TFicheSelectTransfert::ReGenereDessin();
  PlaceMarqueur();
}

void TFicheOrigineImport::PlaceMarqueur() {
  drawing::TCalque& calque = Noyau().LeCalque(odPtLever);
  // Matches every TPointVisu in the survey layer, not only the one this window added.
  const auto marqueur = [](const std::unique_ptr<drawing::TObjetDessin>& o) {
    return dynamic_cast<const drawing::TPointVisu*>(o.get()) != nullptr;
  };
  std::erase_if(calque.ObjetsDessines, marqueur);
  std::erase_if(calque.ObjetsMasques, marqueur);
  // The layer is flagged changed even when nothing was removed. With no cave or no PointImport,
  // the layer is left without a marker.
  calque.Modifie();
  calque.CalqueModifie = true;
  const survey::TCavite* c = Cavite();
  if (!c || !c->PointImport) return;
  Noyau().AjouteObjetDessin(
      odPtLever, std::make_unique<drawing::TPointVisu>(foundation::XYVersDessin(c->PointImport->X, c->PointImport->Y)));
}

void TFicheOrigineImport::ChoisitPointOrigine(survey::TPointSpeleo* station) {
  survey::TCavite* c = Cavite();
  // A null station, or the station already chosen, changes nothing.
  if (!c || !station || station == c->PointImport) return;
  c->PointImport = station;
  PlaceMarqueur();
  const bool ailleurs = station != c->LEntree();
  ValidBtn->setEnabled(ailleurs);
  ReinitOriginBtn->setEnabled(ailleurs);
  // Before the paint box has its size (as during Initialise) the view is not redrawn.
  if (Noyau().BoiteDimensionnee()) Noyau().RedessineVue();
}

survey::TPointSpeleo* TFicheOrigineImport::StationProche(const foundation::TPointTopo& p) const {
  const survey::TCavite* c = Cavite();
  if (!c) return nullptr;
  survey::TPointSpeleo* resultat = nullptr;
  // The best distance starts at the snap radius, so only stations strictly closer than it count.
  // On a tie the first one found wins, and entrances are tried before survey points. Example:
  // radius 5, an entrance at 3 and a point at 3 gives the entrance.
  double meilleure = Noyau().RayonAccroche();
  const auto candidat = [&](survey::TPointSpeleo* s) {
    if (!s) return;
    const double d = s->DistPoint(p);
    if (d < meilleure) {
      meilleure = d;
      resultat = s;
    }
  };
  for (survey::TPointSpeleo* s : c->ListeEntrees) candidat(s);
  // Inclusive up to IndexFinCavite; null points are skipped by the candidate test.
  for (int i = 0; i <= c->IndexFinCavite(); ++i) candidat(c->LePoint(i));
  return resultat;
}

void TFicheOrigineImport::BaseDessinClick() {
  TFicheSelectTransfert::BaseDessinClick();
  // While the ruler is active, a click only measures.
  if (Noyau().RegleActive) return;
  foundation::TPointTopo sol;
  foundation::DessinVersPtTopo(Noyau().DerPointClique, sol);
  if (survey::TPointSpeleo* station = StationProche(sol)) ChoisitPointOrigine(station);
}

void TFicheOrigineImport::done(int r) {
  const size_t code = static_cast<size_t>(iTypeFiche());
  // Copied before the base done and written back after it, so anything the base close stores in
  // this slot is undone. at throws if the code is out of range.
  const TCfAffichage memoire = MemoiresCaviteActive(Noyau().Reseau()).at(code);
  TFicheSelectTransfert::done(r);
  MemoiresCaviteActive(Noyau().Reseau()).at(code) = memoire;
}

void TFicheOrigineImport::ReinitOriginBtnClick() {
  if (survey::TCavite* c = Cavite()) ChoisitPointOrigine(c->LEntree());
}

}  // namespace views
