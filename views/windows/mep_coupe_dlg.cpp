/*
 * Drives the two elevation-block dialogs over the network held in Document.
 * TMepRectifCoupeDlg::init looks up a block's cave and section by index, shows their names and the
 * legend, and sets the altitude-reference frame; MajCoupeAlti writes the memo and frame back into
 * the block. TMepAjoutCoupeDlg adds combo boxes to the inherited rows and lists the chosen cave's
 * sections that no block of the layout uses. MajNouvelleCoupe turns the choice back into indices
 * before the shared write-back.
 */
#include "views/windows/mep_coupe_dlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>
#include <utility>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "views/dessin_coupe_vert.h"
#include "views/mise_en_page.h"
#include "views/objets_mise_en_page.h"
#include "views/windows/ref_alti_cadre.h"

namespace views {

namespace {

// No network or an out-of-range index gives null, so a block referring to a missing cave shows
// empty names instead of reading past the list.
survey::TCavite* CaviteDe(survey::TReseau* r, int i) {
  return r && i >= 0 && i < r->NombreCavites() ? r->UneCavite(i) : nullptr;
}

QString Texte(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// --- TMepRectifCoupeDlg -----------------------------------------------------------------------

TMepRectifCoupeDlg::TMepRectifCoupeDlg(survey::TReseauTenu reseau, QWidget* parent)
    : QDialog(parent), Document(std::move(reseau)) {
  setObjectName("MepRectifCoupeDlg");
  NomCavite = new QLabel(this);
  NomCavite->setObjectName("NomCavite");
  NomCoupe = new QLabel(this);
  NomCoupe->setObjectName("NomCoupe");
  EditLegende = new QPlainTextEdit(this);
  EditLegende->setObjectName("EditLegende");
  RefAltiCadre = new TRefAltiCadre(this);
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  OKBtn = boutons->button(QDialogButtonBox::Ok);
  OKBtn->setObjectName("OKBtn");
  boutons->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
  boutons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Annuler"));
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  LigneCavite = new QWidget(this);
  auto* cavite = new QHBoxLayout(LigneCavite);
  cavite->setContentsMargins(0, 0, 0, 0);
  cavite->addWidget(new QLabel(QString::fromUtf8("Cavité :"), LigneCavite));
  cavite->addWidget(NomCavite, 1);
  LigneCoupe = new QWidget(this);
  auto* coupe = new QHBoxLayout(LigneCoupe);
  coupe->setContentsMargins(0, 0, 0, 0);
  coupe->addWidget(new QLabel(QString::fromUtf8("Coupe : "), LigneCoupe));
  coupe->addWidget(NomCoupe, 1);
  auto* tout = new QVBoxLayout(this);
  tout->addWidget(LigneCavite);
  tout->addWidget(LigneCoupe);
  tout->addWidget(new QLabel(QString::fromUtf8("Légende :"), this));
  tout->addWidget(EditLegende, 1);
  tout->addWidget(RefAltiCadre);
  tout->addWidget(boutons);
  // Each click on a reference button runs the frame's own handler and then resizes the dialog if
  // the frame changed height.
  connect(RefAltiCadre->BoutonsRef, &QButtonGroup::idClicked, this, [this] { RefAltiCadreRefRdgClick(); });
  // Height before any resize; init and the add dialog take the current height again later.
  InitHeight = sizeHint().height();
}

void TMepRectifCoupeDlg::init(const TCoupeAlti& bloc) {
  setWindowTitle(QString::fromUtf8("Rectification d'une coupe de la mise en page"));
  InitHeight = height();
  // Cave, annexe and section are each null when the one before is, and each missing piece leaves
  // its label empty.
  survey::TCavite* c = CaviteDe(Document.Reseau(), bloc.CaviteRef);
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
  drawing::TDonneesCoupeLong* coupe = annexe ? annexe->UneCoupeLong(bloc.CoupeRef) : nullptr;
  NomCavite->setText(c ? Texte(c->NomCavite) : QString());
  NomCoupe->setText(coupe ? Texte(coupe->DesignCoupe) : QString());
  QStringList lignes;
  for (const std::string& l : bloc.Legende) lignes << Texte(l);
  // MajCoupeAlti splits on the same newline, so the lines "a" and "b" show as two memo lines and
  // come back as two entries.
  EditLegende->setPlainText(lignes.join('\n'));
  // The stored entrance number becomes a network point here; MajCoupeAlti converts it back with
  // NumeroPointReseau.
  RefAltiCadre->init(c, bloc.CAltTypeAltitude, PointReseau(bloc.CAltEntreeRef));
  // Run once so the frame shows the parts for the block's altitude type and the dialog fits them.
  RefAltiCadreRefRdgClick();
}

void TMepRectifCoupeDlg::RefAltiCadreRefRdgClick() {
  RefAltiCadre->RefRdgClick();
  // The dialog is resized only when the frame's DecalHeight is nonzero.
  if (RefAltiCadre->DecalHeight != 0) adjustSize();
}

void TMepRectifCoupeDlg::MajCoupeAlti(TCoupeAlti& bloc) const {
  bloc.Legende.clear();
  const QString texte = EditLegende->toPlainText();
  // An empty memo gives no legend line, where QString::split would have returned one empty string.
  if (!texte.isEmpty())
    for (const QString& l : texte.split('\n')) bloc.Legende.push_back(l.toStdString());
  // isVisibleTo works before the dialog is shown; when the entrance group is hidden, the block
  // keeps its previous entrance.
  if (RefAltiCadre->EntreeRefGr->isVisibleTo(RefAltiCadre))
    bloc.CAltEntreeRef = NumeroPointReseau(RefAltiCadre->nEntreeRef);
  bloc.CAltTypeAltitude = static_cast<int8_t>(RefAltiCadre->nTypeRef);
}

// --- TMepAjoutCoupeDlg ------------------------------------------------------------------------

TMepAjoutCoupeDlg::TMepAjoutCoupeDlg(TMiseEnPage& layout, survey::TReseauTenu reseau, QWidget* owner)
    : TMepRectifCoupeDlg(std::move(reseau), owner) {
  setObjectName("MepAjoutCoupeDlg");
  setWindowTitle(QString::fromUtf8("Ajout d'une coupe dans la mise en page"));
  ListeCavitesBox = new QComboBox(LigneCavite);
  ListeCavitesBox->setObjectName("ListeCavitesBox");
  // The combo boxes join the inherited rows' layouts beside their labels, and the section combo
  // takes the hidden NomCoupe's place.
  LigneCavite->layout()->addWidget(ListeCavitesBox);
  ListeCoupesBox = new QComboBox(LigneCoupe);
  ListeCoupesBox->setObjectName("ListeCoupesBox");
  LigneCoupe->layout()->addWidget(ListeCoupesBox);
  NomCoupe->setVisible(false);
  InitHeight = height();

  survey::TReseau* r = Document.Reseau();
  survey::TCavite* active = r ? r->LaCaviteActive : nullptr;
  // The list starts at index 1, so three caves list two; with two or fewer caves, the active
  // cave's name is shown instead.
  const bool liste = r && r->NombreCavites() > 2;
  ListeCavitesBox->setVisible(liste);
  NomCavite->setVisible(!liste);
  if (liste) {
    for (int i = 1; i < r->NombreCavites(); ++i)
      ListeCavitesBox->addItem(Texte(r->UneCavite(i)->NomCavite), i);
    // Item data is the cave's index. findData gives -1 when the active cave is not listed, and the
    // first item is selected then.
    ListeCavitesBox->setCurrentIndex(std::max(0, ListeCavitesBox->findData(r->Cavites.IndexOf(active))));
  } else if (active) {
    NomCavite->setText(Texte(active->NomCavite));
  }
  LaCaviteChoisie = active;
  UneMep = &layout;
  // activated fires only on a user's choice, not on the setCurrentIndex above; the call below
  // fills the sections once for the initial cave.
  connect(ListeCavitesBox, &QComboBox::activated, this, [this] { ListeCavitesBoxChange(); });
  ListeCavitesBoxChange();
}

void TMepAjoutCoupeDlg::ListeCavitesBoxChange() {
  // Only the shown list replaces LaCaviteChoisie; otherwise the active cave set in the constructor
  // stays.
  if (ListeCavitesBox->isVisibleTo(this)) LaCaviteChoisie = CaviteDe(Document.Reseau(), ListeCavitesBox->currentData().toInt());
  ListeCoupesBox->clear();
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(LaCaviteChoisie);
  survey::TReseau* r = Document.Reseau();
  if (annexe && r && UneMep) {
    // Flags are cleared on the chosen cave's sections only, then set from every block of the
    // layout; only unused sections are listed, each with its index as data.
    for (drawing::TDonneesCoupeLong* c : annexe->LesCoupesLong) c->Utilisee = false;
    // A block marks its section used, whatever the cave chosen.
    for (const TCoupeAlti* b : UneMep->ListeCoupesAlti)
      if (drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(CaviteDe(Document.Reseau(), b->CaviteRef)))
        if (drawing::TDonneesCoupeLong* c = a->UneCoupeLong(b->CoupeRef)) c->Utilisee = true;
    for (int i = 0; i < annexe->LesCoupesLong.Count(); ++i) {
      drawing::TDonneesCoupeLong* c = annexe->UneCoupeLong(i);
      if (!c->Utilisee) ListeCoupesBox->addItem(Texte(c->DesignCoupe), i);
    }
    // The cave's LeDessinAlti is preselected when it is still unused; otherwise findData gives -1
    // and the first entry is taken.
    const int choisie = ListeCoupesBox->findData(annexe->LesCoupesLong.IndexOf(annexe->LeDessinAlti));
    ListeCoupesBox->setCurrentIndex(choisie >= 0 ? choisie : 0);
  }
  // The list was cleared above, so OK is also disabled when the cave has no annexe or there is no
  // layout.
  OKBtn->setEnabled(ListeCoupesBox->count() > 0);
  // A new block starts with altitude type 0 and the cave's selected entrance.
  RefAltiCadre->init(LaCaviteChoisie, 0, LaCaviteChoisie ? LaCaviteChoisie->EntreeSelectee : nullptr);
  RefAltiCadreRefRdgClick();
}

int TMepAjoutCoupeDlg::CoupeChoisie() const {
  return ListeCoupesBox->count() > 0 ? ListeCoupesBox->currentData().toInt() : -1;
}

void TMepAjoutCoupeDlg::MajNouvelleCoupe(TCoupeAlti& bloc) const {
  survey::TReseau* r = Document.Reseau();
  // -1 for the cave when there is no network or no cave is chosen.
  bloc.CaviteRef = r && LaCaviteChoisie ? r->Cavites.IndexOf(LaCaviteChoisie) : -1;
  bloc.CoupeRef = CoupeChoisie();
  MajCoupeAlti(bloc);
}

}  // namespace views
