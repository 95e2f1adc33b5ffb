/*
 * Window for creating and deleting junctions between stations on a plan drawing. CreeBoucleBtn and
 * SupprBoucleBtn switch between two exclusive modes. Creation takes two clicks: the first station
 * is marked with a rubber line from it, and the second, checked by SecondPointValide, is linked to
 * it. Deletion takes one click on a station of a junction plus a yes/no confirmation. After each
 * change, Recalcule reruns the document computation and regenerates the drawing. ReGenereDessin
 * re-adds a marker for each junction and, during creation, the first station's marker. The model
 * is a ModeleSouris, so clicks reach BaseDessinClick here, which calls the model's own handler
 * qualified.
 */
#include "views/windows/fiche_saisie_boucle.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "drawing/point_compo.h"
#include "foundation/contexte_foundation.h"
#include "platform/dialogs.h"
#include "platform/wait_windows.h"
#include "survey/bouclage.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "views/jonctions.h"
#include "views/windows/boutons_outils.h"
#include "views/calcul_document.h"

namespace views {

using enum drawing::TypeObjetDessin;

TFicheSaisieBoucle::TFicheSaisieBoucle(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheVisuGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau))) {
  setObjectName("FicheSaisieBoucle");
  setWindowTitle(QString::fromUtf8("Gestion des jonctions"));
  CreeBoucleBtn = AjouteOutil(*this, "CreeBoucleBtn", "Créer", "Cree une jonction");
  SupprBoucleBtn = AjouteOutil(*this, "SupprBoucleBtn", "Supprimer", "Supprime une jonction");
  MessageBar = AjouteBarreMessage(*this, "MessageBar");
  RelieBouton(*this, CreeBoucleBtn, [this] { CreeBoucleBtnClick(); });
  RelieBouton(*this, SupprBoucleBtn, [this] { SupprBoucleBtnClick(); });
}

TFicheSaisieBoucle::~TFicheSaisieBoucle() = default;

int TFicheSaisieBoucle::iTypeFiche() {
  // Each call also sets the model's default display for this window kind.
  Noyau().AffichageDefaut = AffichageDefautCode(cfSaisieJonction);
  return cfSaisieJonction;
}

void TFicheSaisieBoucle::InitDessin() {
  // Plan drawing, unless a drawing type was already set.
  if (!typeDessin_) typeDessin_.emplace(foundation::TTypeDeDessin::tddPlani);
  // Qualified calls run the model's own code without recursing through the window.
  Noyau().TNoyauVisuGraphique::InitDessin();
}

void TFicheSaisieBoucle::Initialise() {
  Noyau().TNoyauVisuGraphique::Initialise();
  AjouteMarquesBoucles();
}

void TFicheSaisieBoucle::ReGenereDessin() {
  Noyau().TNoyauVisuGraphique::ReGenereDessin();
  // Cleared so that ChoisitPoint does not try to remove a marker object from before the
  // regeneration.
  marquePoint1_ = nullptr;
  AjouteMarquesBoucles();
  // During creation, the first station's marker and rubber line are restored.
  if (CreationBoucle && UnSaisi && Point1) ChoisitPoint(*Point1);
}

void TFicheSaisieBoucle::AjouteMarquesBoucles() {
  // Junctions with no element get no marker.
  for (const auto& b : survey::ListeBouclages())
    if (b->Count() > 0)
      Noyau().AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointBoucle>(b->PtMoyenne.X, b->PtMoyenne.Y));
}

// Resets creation fully; calling it when not creating is harmless.
void TFicheSaisieBoucle::FinCreation() {
  CreationBoucle = false;
  UnSaisi = false;
  Point1 = Point2 = nullptr;
  CreeBoucleBtn->setChecked(false);
  Noyau().FilAlaPatteOff();
  Noyau().ObjetEnCours = false;
  if (marquePoint1_) Noyau().LeCalque(odCompos).SupprimeObjet(marquePoint1_);
  marquePoint1_ = nullptr;
  MessageBar->clear();
}

void TFicheSaisieBoucle::FinSuppression() {
  SupprimeBoucle = false;
  SupprBoucleBtn->setChecked(false);
  MessageBar->clear();
}

void TFicheSaisieBoucle::CreeBoucleBtnClick() {
  // Each button ends the other mode first; clicking a mode's own button again ends that mode.
  FinSuppression();
  if (CreationBoucle) {
    FinCreation();
  } else {
    CreationBoucle = true;
    CreeBoucleBtn->setChecked(true);
    MessageBar->setText(QString::fromUtf8("indiquez le premier point de la jonction"));
  }
  Noyau().RedessineVue();
}

void TFicheSaisieBoucle::SupprBoucleBtnClick() {
  const bool avant = SupprimeBoucle;
  FinCreation();
  if (avant) {
    FinSuppression();
  } else {
    SupprimeBoucle = true;
    SupprBoucleBtn->setChecked(true);
    MessageBar->setText(QString::fromUtf8("Sélectionnez la jonction à supprimer"));
  }
  Noyau().RedessineVue();
}

void TFicheSaisieBoucle::BaseDessinClick() {
  Noyau().TNoyauVisuGraphique::BaseDessinClick();
  survey::TReseau* reseau = Noyau().Reseau();
  // Nothing happens while the ruler is active, with no network, or outside both modes.
  if (Noyau().RegleActive || !reseau || (!CreationBoucle && !SupprimeBoucle)) return;
  foundation::TPointTopo sol;
  foundation::DessinVersPtTopo(Noyau().DerPointClique, sol);
  // The search radius comes from the snap radius and the view scale.
  const double rayon = RayonJonction(Noyau().RayonAccroche(), foundation::ContexteFoundation().Vue.EchelleVue);
  survey::TPointSpeleo* p = StationJonctionProche(*reseau, sol, rayon, SupprimeBoucle);
  if (CreationBoucle) {
    if (!UnSaisi) {
      if (p)
        ChoisitPoint(*p);
      else
        MessageBar->setText(QString::fromUtf8("Aucune station à cet endroit : indiquez le premier point de la jonction"));
      return;
    }
    // The second station must exist and pass SecondPointValide with the first.
    if (p && SecondPointValide(*Point1, *p)) {
      Point2 = p;
      LieJonction(*Point1, *Point2);
      // FinCreation runs before Recalcule, so the regeneration sees no creation in progress and
      // adds no first-point marker.
      FinCreation();
      Recalcule();
      return;
    }
    MessageBar->setText(
        QString::fromUtf8(p ? "Ce point ne peut pas fermer une jonction avec le premier : indiquez le deuxième point de "
                              "la jonction"
                            : "Aucune station à cet endroit : indiquez le deuxième point de la jonction"));
    // The rubber line keeps running from the first station.
    const foundation::TPoint d = foundation::XYVersDessin(Point1->X, Point1->Y);
    // After a refused second point, the rubber line restarts from the first station.
    Noyau().InitFilAlaPatte(d.X, d.Y);
    Noyau().Repeint();
  } else if (!p || !BoucleDuPoint(p)) {
    MessageBar->setText(QString::fromUtf8("Aucune jonction à cet endroit : sélectionnez la jonction à supprimer"));
  } else {
    MessageBar->setText(QString::fromUtf8("Sélectionnez la jonction à supprimer"));
    ChoisitJonction(*p);
  }
}

void TFicheSaisieBoucle::ChoisitPoint(survey::TPointSpeleo& p) {
  Point1 = &p;
  UnSaisi = true;
  if (marquePoint1_) Noyau().LeCalque(odCompos).SupprimeObjet(marquePoint1_);
  const foundation::TPoint d = foundation::XYVersDessin(p.X, p.Y);
  marquePoint1_ = Noyau().AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointVisu>(d));
  Noyau().InitFilAlaPatte(d.X, d.Y);
  Noyau().ObjetEnCours = true;
  MessageBar->setText(QString::fromUtf8("indiquez le deuxième point de la jonction"));
  if (Noyau().BoiteDimensionnee()) Noyau().RedessineVue();
}

void TFicheSaisieBoucle::ChoisitJonction(survey::TPointSpeleo& p) {
  survey::TBouclage* boucle = BoucleDuPoint(&p);
  if (!boucle) return;
  auto marque = std::make_unique<drawing::TPointBoucle>(boucle->PtMoyenne.X, boucle->PtMoyenne.Y);
  // A Del-flagged marker shows the selected junction during the question and is removed if the
  // answer is not Yes.
  marque->Del = true;
  drawing::TObjetDessin* aOter = Noyau().AjouteObjetDessin(odCompos, std::move(marque));
  if (Noyau().BoiteDimensionnee()) Noyau().RedessineVue();
  if (platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer la jonction sélectionnée ?") !=
      platform::Answer::Yes) {
    Noyau().LeCalque(odCompos).SupprimeObjet(aOter);
    if (Noyau().BoiteDimensionnee()) Noyau().RedessineVue();
    return;
  }
  DelieBoucle(*boucle);
  Recalcule();
}

void TFicheSaisieBoucle::Recalcule() {
  survey::TReseau* reseau = Noyau().Reseau();
  if (!reseau) return;
  {
    // The wait message lives only for the computation and regeneration and is gone before the
    // redraw. ModifBouclages is set first.
    platform::WaitMessage attente("Calculs en cours ...");
    ModifBouclages = true;
    DocumentCalcule(*reseau);
    ReGenereDessin();
  }
  if (Noyau().BoiteDimensionnee()) Noyau().RedessineVue();
}

}  // namespace views
