/*
 * Altimetric digitizing window for a scanned survey, built on the general digitizing window: it
 * adds three entry modes (station altitude adjusted to the vertical, altitude points added,
 * section inverted from a chosen shot) behind its own buttons. Each mode is registered with its
 * button in FormCreate before the base setup runs. Clicks reach the base window first, and the
 * overrides then act on the active cave through Edition. After each change the lines are
 * regenerated, the document is marked modified, and a one-step undo is enabled.
 */
#include "editor/windows/fiche_digit_alti.h"

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/quadrillage.h"
#include "foundation/contexte_foundation.h"
#include "platform/qt/conversions_qt.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using platform::qt::Q;
using T = TTypeDeSaisieDigit;

namespace {

}  // namespace

TFicheDigitAlti::TFicheDigitAlti(survey::TReseauTenu reseau, QWidget* parent, survey::TCalageDigit& VCalageDigit)
    : TFicheDigitaliser(std::move(reseau), parent, VCalageDigit) {
  setObjectName("FicheDigitAlti");
  setWindowTitle(Q("Numérisation altimétrique d'une topo scannée"));
  // The invert button starts disabled; majBoutons enables it, like PlusBtn, only once the image is
  // calibrated.
  InverseBtn = NouveauBouton("InverseBtn", "Inverse le sens de la coupe", "Inv", true);
  InverseBtn->setEnabled(false);
  AjoutVerticalBtn->setToolTip(Q("Ajustement des points à la verticale"));
  PlusBtn->setToolTip(Q("Pour rajouter des points en altimétrie"));
  PlusBtn->setVisible(true);
  connect(InverseBtn, &QToolButton::clicked, this, [this] {
    Protege([this] { TypeSaisieClick(InverseBtn); });
    DessinActif();
  });
}

TFicheDigitAlti::~TFicheDigitAlti() = default;

void TFicheDigitAlti::FormCreate() {
  // The drawing kind is set to tddAltiOr before the base FormCreate, so the base setup and the
  // lines generated after it work in that kind.
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddAltiOr;
  AjouteBtnDigit(AjoutVerticalBtn, T::tsdAjustPointAlti, "");
  AjouteBtnDigit(PlusBtn, T::tsdAjoutPointAlti, "");
  AjouteBtnDigit(InverseBtn, T::tsdInverseCoupe,
                 "Cliquez sur la première visée à partir de laquelle la coupe doit être inversée");
  TFicheDigitaliser::FormCreate();
  GenereLignesDessin();
  Edition.Oublie();
}

void TFicheDigitAlti::InitFicheDigit() { PlusBtn->setEnabled(ImageCalee()); }

void TFicheDigitAlti::majBoutons() {
  TFicheDigitaliser::majBoutons();
  PlusBtn->setEnabled(ImageCalee());
  InverseBtn->setEnabled(ImageCalee());
}

void TFicheDigitAlti::RefaitObjetsLeve() {
  Noyau().ReGenereDessin();
  Noyau().EffaceCalque(odCoupes);
  // Stations 0 to IndexFinCavite inclusive each get a line at their Slh and Z in the odCoupes
  // layer; indices with no point are skipped.
  if (const survey::TCavite* c = Noyau().CaviteActive())
    for (int i = 0; i <= c->IndexFinCavite(); ++i)
      if (const survey::TPointSpeleo* s = c->LePoint(i)) {
        auto ligne = std::make_unique<drawing::TDessinLigneAlti>(s->Slh, s->Z);
        ligne->CodeAffichage = odCoupes;
        Noyau().AjouteObjetDessin(odCoupes, std::move(ligne));
      }
}

void TFicheDigitAlti::SelectStation() {
  TFicheDigitaliser::SelectStation();
  // In invert mode, selecting a station starts the inversion right away.
  if (TypeDeSaisieDigit == T::tsdInverseCoupe) InverseCoupe();
}

void TFicheDigitAlti::CreePointDigitalise() {
  TFicheDigitaliser::CreePointDigitalise();
  if (TypeDeSaisieDigit != T::tsdAjustPointAlti && TypeDeSaisieDigit != T::tsdAjoutPointAlti) return;
  survey::TCavite* c = Noyau().CaviteActive();
  if (!c) return;
  const foundation::TPointTopo P = PointClique();
  // The station nearest the click by Slh receives the change.
  survey::TPointSpeleo* s = PointPlusProcheSlh(*c, P);
  if (!s) return;
  // An added point counts as a change when AjoutePointAlti returns an object; an adjustment counts
  // when DeplaceAltitude returns true.
  const bool change = TypeDeSaisieDigit == T::tsdAjoutPointAlti
                          ? Edition.AjoutePointAlti(*c, *s, P, Noyau().RayonAccroche()) != nullptr
                          : Edition.DeplaceAltitude(*s, P, Noyau().RayonAccroche());
  if (!change) return;
  survey::ContexteSurvey().Document.DocumentModifie = true;
  SupprDerPtBtn->setEnabled(true);
  GenereLignesDessin();
}

void TFicheDigitAlti::SupprDerPtBtnClick() {
  if (TypeDeSaisieDigit != T::tsdCreeHabi) {
    survey::TCavite* c = Noyau().CaviteActive();
    // Undoing an insertion frees a station the drawn objects hold: they go
    // first, and are made again after.
    if (c && Edition.DerViseeCree) Noyau().ClearCalques();
    if (c && Edition.Annule(*c)) GenereLignesDessin();
    // Only one step can be undone, so the button is disabled whether or not Annule succeeded.
    SupprDerPtBtn->setEnabled(false);
    return;
  }
  TFicheDigitaliser::SupprDerPtBtnClick();
}

void TFicheDigitAlti::AbandonActionsEnCours() {
  if (TypeDeSaisieDigit == T::tsdCreeHabi) Edition.Oublie();
  TFicheDigitaliser::AbandonActionsEnCours();
}

void TFicheDigitAlti::FormClose() {
  TFicheDigitaliser::FormClose();
  survey::TCavite* c = Noyau().CaviteActive();
  if (drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c); annexe && annexe->LeDessinAltiOr)
    annexe->LeDessinAltiOr->MajListeViseesCoupe(c->Visees);
}

void TFicheDigitAlti::InverseCoupe() {
  survey::TCavite* c = Noyau().CaviteActive();
  survey::TVisee* v = Noyau().ChercheViseeProche();
  if (Noyau().ListeDeViseesRecherche) Noyau().ListeDeViseesRecherche->DerViseeSelectee = v;
  if (c && v) {
    editor::InverseCoupe(*c, *v);
    GenereLignesDessin();
  }
  // The entry mode is reset with no button whether or not a shot was found.
  TypeSaisieClick(nullptr);
}

}  // namespace editor
