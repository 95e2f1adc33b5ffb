/*
 * Runs the layout options dialog. Four tabs list the document library's line, fill, symbol and
 * font patterns; a group sets the framing and legend font of the longitudinal sections; a frame
 * picks the altitude reference. init must come before showing the dialog: it remembers the layout
 * and fills the tabs with the patterns in use. On OK, done writes the checked patterns back and
 * updates the sections when they are shown. MajRefAlti hands out the altitude choice separately.
 */
#include "views/windows/choix_options_mep.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "drawing/fonte.h"
#include "drawing/liste_motifs_base.h"
#include "drawing/liste_mtf.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "views/choix_mise_en_page.h"
#include "views/contexte_views.h"
#include "views/mise_en_page.h"
#include "views/ports_vues.h"
#include "views/windows/cadre_masque_motifs.h"
#include "views/windows/ref_alti_cadre.h"

namespace views {

namespace {

using drawing::TTypeMotif;
// init and done pair cadres()[k] with the type at index k of this array.
constexpr std::array<TTypeMotif, 4> TypesMasquables = {TTypeMotif::tmTrait, TTypeMotif::tmRempli,
                                                        TTypeMotif::tmSymbole, TTypeMotif::tmFonte};

drawing::TListeMotifsBase* ListeDuType(TTypeMotif t) {
  drawing::tListeMtf* b = BibliothequeDocument();
  // Null when there is no document library; the type's enum value indexes ListeMotif.
  return b ? b->ListeMotif[static_cast<size_t>(t)] : nullptr;
}

}  // namespace

TChoixOptionsMep::TChoixOptionsMep(QWidget* parent) : QDialog(parent) {
  setObjectName("ChoixOptionsMep");
  setWindowTitle(QString::fromUtf8("Choix pour la mise en page"));
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  const auto page = [this](TCadreMasqueMotifs*& c, const char* nom, const char* titre) {
    c = new TCadreMasqueMotifs(PageControl);
    c->setObjectName(nom);
    PageControl->addTab(c, QString::fromUtf8(titre));
  };
  page(CadreMasqueTraits, "CadreMasqueTraits", "Traits");
  page(CadreMasqueRempli, "CadreMasqueRempli", "Remplissages");
  page(CadreMasqueSymboles, "CadreMasqueSymboles", "Symboles");
  page(CadreMasqueEcritures, "CadreMasqueEcritures", "Ecritures");
  CoupesGroup = new QGroupBox(QString::fromUtf8("Coupes Longitudinales"), this);
  CoupesGroup->setObjectName("CoupesGroup");
  CadreChkBox = new QCheckBox(QString::fromUtf8("Encadrées"), CoupesGroup);
  CadreChkBox->setObjectName("CadreChkBox");
  EcritureLegendeBox = new QComboBox(CoupesGroup);
  EcritureLegendeBox->setObjectName("EcritureLegendeBox");
  auto* coupes = new QVBoxLayout(CoupesGroup);
  coupes->addWidget(CadreChkBox);
  coupes->addWidget(new QLabel(QString::fromUtf8("Type d'écriture des légendes :"), CoupesGroup));
  coupes->addWidget(EcritureLegendeBox);
  RefAltiCadre = new TRefAltiCadre(this);
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  boutons->button(QDialogButtonBox::Ok)->setObjectName("OKBtn");
  boutons->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
  boutons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Annuler"));
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* tout = new QVBoxLayout(this);
  tout->addWidget(new QLabel(QString::fromUtf8("Choix des motifs à ne pas dessiner à l'impression"), this));
  tout->addWidget(PageControl, 1);
  tout->addWidget(CoupesGroup);
  tout->addWidget(RefAltiCadre);
  tout->addWidget(boutons);
  // idClicked fires for a click on any reference button; the handler reruns the frame's click
  // logic and then resizes the dialog.
  connect(RefAltiCadre->BoutonsRef, &QButtonGroup::idClicked, this, [this] { RefAltiCadreRefRdgClick(); });
}

void TChoixOptionsMep::init(TMiseEnPage& vMep, survey::TCavite* caviteActive) {
  UneMep = &vMep;
  for (size_t k = 0; k < TypesMasquables.size(); ++k) {
    std::vector<drawing::TObjetMotifdeBase*> utilises;
    // Only patterns for which GetVerrou is true are offered; null entries are skipped.
    if (drawing::TListeMotifsBase* l = ListeDuType(TypesMasquables[k]))
      for (drawing::TObjetMotifdeBase* m : *l)
        if (m && m->GetVerrou()) utilises.push_back(m);
    const TListeMotifsMasques* masques = vMep.MotifsMasques(TypesMasquables[k]);
    // A type with no masked list gets an empty one, so all of its entries start unchecked.
    cadres()[k]->Remplit(utilises, masques ? *masques : TListeMotifsMasques{});
  }
  // The section group is shown and filled only when CoupesLongVisibles holds for the current
  // drawing type; done tests the same condition before reading the group back.
  const bool coupes = CoupesLongVisibles(foundation::ContexteFoundation().Vue.TypeDessinCourant, vMep);
  CoupesGroup->setVisible(coupes);
  if (coupes) {
    EcritureLegendeBox->clear();
    if (drawing::TListeMotifsBase* fontes = ListeDuType(TTypeMotif::tmFonte))
      for (drawing::TObjetMotifdeBase* f : *fontes)
        EcritureLegendeBox->addItem(QString::fromStdString(f->DesignMotif), QVariant::fromValue(static_cast<void*>(f)));
    // findData returns -1 when the legend font is not in the list, and then no entry is selected.
    EcritureLegendeBox->setCurrentIndex(
        EcritureLegendeBox->findData(QVariant::fromValue(static_cast<void*>(
            static_cast<drawing::TObjetMotifdeBase*>(vMep.ListeCoupesAlti.FonteLegendes)))));
    CadreChkBox->setChecked(vMep.ListeCoupesAlti.Cadre);
  }
  const TEtatVisu& visu = ContexteViews().Visu;
  RefAltiCadre->init(caviteActive, visu.TypeAltitudeCourant, visu.EntreeRefAlti);
  RefAltiCadre->RefRdgClick();
  InitHeight = height();
  CoupesHeight = CoupesGroup->height();
}

void TChoixOptionsMep::RefAltiCadreRefRdgClick() {
  RefAltiCadre->RefRdgClick();
  // The layout moves the group under the frame by the frame's change.
  if (RefAltiCadre->DecalHeight != 0) adjustSize();
}

void TChoixOptionsMep::done(int resultat) {
  // Writing happens only when the dialog is accepted and init has given a layout; cancelling
  // leaves the layout untouched.
  if (resultat == QDialog::Accepted && UneMep) {
    for (size_t k = 0; k < TypesMasquables.size(); ++k)
      if (TListeMotifsMasques* masques = UneMep->MotifsMasques(TypesMasquables[k])) *masques = cadres()[k]->Coches();
    if (CoupesLongVisibles(foundation::ContexteFoundation().Vue.TypeDessinCourant, *UneMep)) {
      TListeCoupesAlti& blocs = UneMep->ListeCoupesAlti;
      // The combo stores the base pointer. The dynamic_cast yields null when nothing is selected
      // or when the selection is not a TFontObjetType.
      auto* fonte = dynamic_cast<drawing::TFontObjetType*>(
          static_cast<drawing::TObjetMotifdeBase*>(EcritureLegendeBox->currentData().value<void*>()));
      // Modifiee is raised only when the frame flag or the font differs; it is never cleared here.
      if (CadreChkBox->isChecked() != blocs.Cadre || fonte != blocs.FonteLegendes) blocs.Modifiee = true;
      blocs.Cadre = CadreChkBox->isChecked();
      blocs.FonteLegendes = fonte;
    }
    // ModifMEP is set on every accepted close, even when nothing changed.
    UneMep->ModifMEP = true;
  }
  QDialog::done(resultat);
}

void TChoixOptionsMep::MajRefAlti(survey::TPointSpeleo*& EntreeRef, int& TypeRef) const {
  TypeRef = RefAltiCadre->nTypeRef;
  // EntreeRef is written only when its group is visible within the frame, so otherwise the
  // caller's value stays; TypeRef is always written.
  if (RefAltiCadre->EntreeRefGr->isVisibleTo(RefAltiCadre)) EntreeRef = RefAltiCadre->nEntreeRef;
}

}  // namespace views
