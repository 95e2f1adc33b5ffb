/*
 * Lets the user pick parts of another document's drawing and copy them into the open one, using
 * the shot-transfer selection window as its base. The base's OK and clear buttons are rewired to
 * this class's handlers, each followed by DessinActif, and its select-all button is hidden. Left
 * clicks build selection frames through the model. ValideImport marks the stored data behind the
 * selected display objects, asks the import to copy what is marked, then clears both the display
 * selection and the data marks so another round can start.
 */
#include "editor/windows/fiche_select_dessin.h"

#include <QLabel>
#include <QPushButton>

#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/objet_donnees_basique.h"
#include "editor/ports_editeur.h"
#include "views/types_fiches.h"

namespace editor {

TFicheSelectDessin::TFicheSelectDessin(survey::TReseauTenu reseau, TImportDessinAutre& import,
                                       foundation::TTypeDeDessin type, bool contexteCroquis, QWidget* parent)
    : views::TFicheSelectTransfert(std::move(reseau), parent),
      import_(import),
      type_(type),
      contexteCroquis_(contexteCroquis) {
  setObjectName("FicheSelectDessin");
  setWindowTitle(QString::fromUtf8("Fiche de sélection du dessin à importer"));
  ValidBtn->setToolTip(QString::fromUtf8("Valide la sélection et transfère le dessin"));
  EffaceBtn->setToolTip(QString::fromUtf8("Désélectionne tout"));
  ToutBtn->setVisible(false);
  // The base's handlers are disconnected first, so a click runs only the lambdas below and not the
  // base's transfer as well.
  for (QPushButton* b : {ValidBtn, EffaceBtn}) disconnect(b, &QPushButton::clicked, this, nullptr);
  connect(ValidBtn, &QPushButton::clicked, this, [this] {
    ValideImport();
    DessinActif();
  });
  connect(EffaceBtn, &QPushButton::clicked, this, [this] {
    EffaceSelectionDessin();
    DessinActif();
  });
}

TFicheSelectDessin::~TFicheSelectDessin() = default;

int TFicheSelectDessin::Lance(survey::TReseauTenu reseau, TImportDessinAutre& import, foundation::TTypeDeDessin type,
                              bool contexteCroquis, QWidget* parent) {
  auto f = views::TFicheGraphique::CreeCalculee<TFicheSelectDessin>(std::move(reseau), import, type, contexteCroquis,
                                                                    parent);
  return f->Execute();
}

int TFicheSelectDessin::iTypeFiche() {
  Noyau().AffichageDefaut = views::AffichageDefautCode(views::cfSelectionDessins);
  return views::cfSelectionDessins;
}

void TFicheSelectDessin::InitDessin() {
  TFicheSelectTransfert::InitDessin();
  // The flag is set after the base's InitDessin, so this window's value is the one left in effect.
  drawing::ContexteDrawing().Dessin.ContexteCroquis = contexteCroquis_;
  SelectViseeAutorise = false;
  Modele& n = Noyau();
  n.SetSelectable(views::EnsembleTypes({}));
  n.AfficheAccroche = false;
  n.MonoCavite = true;
  n.ComposCoupe = true;
  StatusBar->clear();
}

void TFicheSelectDessin::BaseDessinClick() {
  TFicheSelectTransfert::BaseDessinClick();
  // While the ruler is active, the click is left to the base's measuring and no frame is touched.
  if (Noyau().RegleActive) return;
  Noyau().CreeCadreSelect(false);
  MajBoutonsDessin();
}

void TFicheSelectDessin::MajBoutonsDessin() {
  // Both buttons depend on the same test: whether anything is selected on the model.
  ValidBtn->setEnabled(Noyau().PlusieursSelectes());
  EffaceBtn->setEnabled(Noyau().PlusieursSelectes());
}

// The selection lives on display objects, but the import copies from the stored data's Selecte
// marks. So each selected object's data is marked first: a cross section with all its objects, an
// offset part whole, and otherwise the element the object shows.
void TFicheSelectDessin::ValideImport() {
  for (drawing::TObjetDessin* o : Noyau().ListeObjetsSelectes) {
    if (auto* coupe = dynamic_cast<drawing::TDonneesCoupe*>(o->ObjetDonnees)) {
      coupe->Selecte = true;
      coupe->SelecTousObjets();
    } else if (auto* ecart = dynamic_cast<drawing::TDonneesEcart*>(o->ObjetDonnees)) {
      ecart->SelectTout(true);
    } else if (drawing::TObjetDonneesBasique* e = o->ElementMontre()) {
      e->Selecte = true;
      // A fill goes with the lines that bound it.
      if (auto* rempli = dynamic_cast<drawing::TObjetDonneesRemplir*>(e))
        for (drawing::TObjetDonneesBasique* l : rempli->ListePoly)
          if (l) l->Selecte = true;
    }
  }
  import_.CopieDessinImporte();
  // Clearing after the copy leaves no marks behind, so the next OK does not copy the same elements
  // again.
  EffaceSelectionDessin();
}

// Without a source drawing nothing is cleared. Otherwise marks are cleared in the main element
// list, in each cross section together with its own flag, and in each offset part, which are the
// places ValideImport can set them.
void TFicheSelectDessin::DeselectionneDonnees() {
  drawing::TDonneesDessinBasique* d = import_.DessinSource();
  if (!d) return;
  d->ListeDonneesDessin.DeSelecTousObjets();
  for (drawing::TDonneesCoupe* c : d->ListeCoupes) {
    c->Selecte = false;
    c->DeSelecTousObjets();
  }
  for (drawing::TDonneesEcart* e : d->ListeEcarts) e->SelectTout(false);
}

void TFicheSelectDessin::EffaceSelectionDessin() {
  // Both kinds of selection are cleared together: display selections would be marked again, and
  // data marks copied again, on the next OK.
  Noyau().DeSelectDessin();
  DeselectionneDonnees();
  MajBoutonsDessin();
}

}  // namespace editor
