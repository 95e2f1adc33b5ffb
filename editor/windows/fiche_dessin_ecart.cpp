/*
 * Edits a part drawn apart (TDonneesEcart) as the chosen drawing of a manual editor opened from a
 * parent editor. The constructor adds validate and abandon buttons and a button that transfers the
 * selection to the main drawing, hides unused buttons and installs a cave guard for the part. When
 * the part already belongs to its owner and is not pre-validated, it also keeps a copy of its
 * elements to put back on abandon. FormCreate saves the scale and the modified flag. done settles
 * validation or abandon once, runs the base close and then restores the copy, and the transfer
 * button follows the selection.
 */
#include "editor/windows/fiche_dessin_ecart.h"

#include <QBoxLayout>
#include <QToolButton>
#include <algorithm>
#include <unordered_set>

#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/objet_dessin.h"
#include "editor/cavite_ecart.h"
#include "editor/windows/contexte_editor_windows.h"
#include "foundation/contexte_foundation.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/visee.h"
#include "views/types_fiches.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using T = TTypeDeSaisie;

namespace {

// The widths of PanelSaisie without and with Ecart2DessinBtn.
constexpr int LargeurSaisie = 137, LargeurSaisieTransfert = 169;

// Empties an element list, fills first (they point to their lines).
void VideElements(drawing::TListeDonneesDessin& l) {
  l.LesRemplissages.Clear();
  l.LesTextes.Clear();
  l.LesSymboles.Clear();
  l.LesMultiPoints.Clear();
}

}  // namespace

// With vEcartValide true the validate panel is hidden and done always closes with mrOk.
TFicheDessinEcart::TFicheDessinEcart(TFicheDessinManu* parent, drawing::TDonneesEcart& vEcart, bool vEcartValide)
    : TFicheDessinManu(parent->Noyau().ReseauVue(), parent), LEcart(&vEcart), EcartValide(vEcartValide),
      parent_(parent) {
  setObjectName("FicheDessinEcart");
  ValidPanel = new QWidget(this);
  ValidPanel->setObjectName("ValidPanel");
  new QHBoxLayout(ValidPanel);
  ValidPanel->layout()->setContentsMargins(0, 0, 0, 0);
  ValidDessinEcartBtn =
      NouveauBouton(ValidPanel, "ValidDessinEcartBtn", "Valide la création du dessin à l'écart", "Valider", false);
  AbandonDessinEcartBtn = NouveauBouton(ValidPanel, "AbandonDessinEcartBtn",
                                        "Abandonne la création du dessin à l'écart", "Abandonner", false);
  Ecart2DessinBtn = NouveauBouton(PanelSaisie, "Ecart2DessinBtn",
                                  "Transfère le dessin sélectionné dans le dessin principal", "->D", false);
  Ecart2DessinBtn->setVisible(false);
  // The panel is widened only while the transfer button shows.
  PanelSaisie->setFixedWidth(LargeurSaisie);
  // Under the mode panel, above the pattern-library panel.
  if (auto* gauche = qobject_cast<QBoxLayout*>(PanelOutils->parentWidget()->layout()->itemAt(0)->layout()))
    gauche->insertWidget(gauche->indexOf(PanelTypeSaisie) + 1, ValidPanel);
  // Both buttons share one handler, which compares the sender with ValidDessinEcartBtn.
  for (QToolButton* b : {ValidDessinEcartBtn, AbandonDessinEcartBtn})
    connect(b, &QToolButton::clicked, this, [this, b] { ValidDessinEcartBtnClick(b); });
  connect(Ecart2DessinBtn, &QToolButton::clicked, this, [this] {
    Protege([this] { Ecart2DessinBtnClick(); });
    DessinActif();
  });
  for (QToolButton* b : {SauveBtn, CreeEcartBtn, ImportDessinBtn}) b->setVisible(false);
  ZoomGalPtsBtn->setVisible(false);
  // The cave guard for this part provides the splay-existence flag in FormCreate and saves the
  // display in FormClose.
  cavite_ = std::make_unique<GardeCaviteEcart>(vEcart, Noyau().Reseau());
  // An existing part abandoned gets its elements back: a copy of them.
  drawing::TDonneesDessinBasique* proprio = vEcart.Proprio;
  // The copy is made only for an abandonable part listed in its owner's ListeEcarts, with
  // same-cave and relative copying switched on for its duration; InitCopieDessin runs afterwards
  // on the part's own list.
  if (!EcartValide && proprio && proprio->ListeEcarts.IndexOf(&vEcart) >= 0) {
    drawing::ContexteDessin& d = drawing::ContexteDrawing().Dessin;
    drawing::GardeValeur<bool> meme(d.CopieMemeCavite, true), relatif(d.CalculRelatif, true);
    copie_ = std::make_unique<drawing::TListeDonneesDessin>();
    vEcart.ListeDonneesDessin.CreeCopieDessin(*copie_);
    vEcart.ListeDonneesDessin.InitCopieDessin();
  }
}

// Unlike a conditional hand-back, the parent is made the open editor unconditionally.
TFicheDessinEcart::~TFicheDessinEcart() {
  // The editor open is the parent again (the base would leave none).
  ContexteEditorWindows().EditeurOuvert = parent_;
}

int TFicheDessinEcart::iTypeFiche() {
  Noyau().AffichageDefaut = views::AffichageDefautCode(views::cfEditeurEcart);
  return views::cfEditeurEcart;
}

drawing::TDonneesDessinBasique* TFicheDessinEcart::DessinChoisi() { return LEcart; }

bool TFicheDessinEcart::ModeConstruit(T mode) const {
  return mode != T::tsEcart && TFicheDessinManu::ModeConstruit(mode);
}

void TFicheDessinEcart::FormCreate() {
  TFicheDessinManu::FormCreate();
  DessinActif();
  // Both snap buttons are unchecked first, and then the handler applies that state.
  SensiActiveBtn->setChecked(false);
  AccrocheTmpBtn->setChecked(false);
  SensiActiveBtnClick();
  setWindowTitle(QString::fromUtf8("Dessin d'une partie à l'écart"));
  ValidPanel->setVisible(!EcartValide);
  DessinParent = parent_ ? parent_->LeDessinUtile : nullptr;
  auto& vue = foundation::ContexteFoundation().Vue;
  // SauveEchelle is the parent's scale, or the current font scale without a parent. An abandon
  // writes it back to the parent; a validation replaces it with the current scale.
  SauveEchelle = DessinParent ? DessinParent->EchelleDessin : vue.EchelleFontes;
  vue.EchelleFontes = SauveEchelle;
  MajVisuEchelleBtn();
  Noyau().AViseesHabi = cavite_->Cavite().Visees.ViseesHabExistent;
  SauveModif = survey::ContexteSurvey().Document.DocumentModifie;
  // Cleared so that the flag shows only this window's changes, which done copies to DessinModifie.
  survey::ContexteSurvey().Document.DocumentModifie = false;
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// A mode change or an abandon hides the transfer button and narrows the panel.
void TFicheDessinEcart::TypeSaisieClick(QObject* Sender) {
  Ecart2DessinBtn->setVisible(false);
  PanelSaisie->setFixedWidth(LargeurSaisie);
  TFicheDessinManu::TypeSaisieClick(Sender);
}

void TFicheDessinEcart::AbandonBtnClick(QObject* Sender) {
  Ecart2DessinBtn->setVisible(false);
  PanelSaisie->setFixedWidth(LargeurSaisie);
  TFicheDessinManu::AbandonBtnClick(Sender);
}

// After the base has handled validation or selection, the transfer button is worked out again.
void TFicheDessinEcart::ValidBtnClick() {
  TFicheDessinManu::ValidBtnClick();
  MajEcart2Dessin();
}

void TFicheDessinEcart::ClicSelection() {
  TFicheDessinManu::ClicSelection();
  MajEcart2Dessin();
}

void TFicheDessinEcart::MajSelection() {
  TFicheDessinManu::MajSelection();
  MajEcart2Dessin();
}

void TFicheDessinEcart::MajEcart2Dessin() {
  // Shown when several objects are selected or a single drawing object is selected.
  const bool visible = Noyau().PlusieursSelectes() || ObjetDessinSelecte;
  Ecart2DessinBtn->setVisible(visible);
  PanelSaisie->setFixedWidth(visible ? LargeurSaisieTransfert : LargeurSaisie);
}

void TFicheDessinEcart::FormClose() {
  TFicheDessinManu::FormClose();
  cavite_->SauveAffichage();
}

void TFicheDessinEcart::ValidDessinEcartBtnClick(QObject* Sender) {
  done(Sender == ValidDessinEcartBtn ? mrOk : mrNo);
}

void TFicheDessinEcart::done(int r) {
  // Once ferme_ is set, later calls skip the checks and the question and go straight to the base
  // close.
  if (ferme_) {
    TFicheDessinManu::done(r);
    return;
  }
  if (EcartValide) r = mrOk;
  const bool ok = r == mrOk;
  if (ok) {
    SauveEchelle = foundation::ContexteFoundation().Vue.EchelleFontes;
  } else {
    if (survey::ContexteSurvey().Document.DocumentModifie &&
        platform::Dialogs::Current().AskYesNo("Voulez-vous abandonner ce dessin ?") != platform::Answer::Yes)
      return;
    if (DessinParent) DessinParent->EchelleDessin = SauveEchelle;
  }
  ferme_ = true;
  // The part records whether it changed in this window. The document flag is then forced true if
  // it was set before opening; otherwise it keeps this window's value.
  LEcart->DessinModifie = survey::ContexteSurvey().Document.DocumentModifie;
  if (SauveModif) survey::ContexteSurvey().Document.DocumentModifie = true;
  // The editor's close: the element in progress dropped, the drawing purged.
  TFicheDessinManu::done(r);
  // The copy is restored after the base close, so the purge cannot touch it. The list is emptied
  // fills first, refilled from the copy and marked modified.
  if (!ok && copie_) {
    // The part's elements as they were when the window opened.
    VideElements(LEcart->ListeDonneesDessin);
    copie_->Transfere(LEcart->ListeDonneesDessin);
    LEcart->DessinModifie = true;
  }
}

void TFicheDessinEcart::Ecart2DessinBtnClick() {
  if (platform::Dialogs::Current().AskYesNo(
          "Voulez-vous transférer le dessin sélectionné de la partie à l'écart dans le dessin principal ?") !=
      platform::Answer::Yes)
    return;
  drawing::TListeDonneesDessin& l = LEcart->ListeDonneesDessin;
  std::vector<drawing::TObjetDonneesBasique*> elements;
  // Gathers the single selected object's element when only one object is selected, then the
  // elements of every object in the multiple selection.
  if (!Noyau().PlusieursSelectes() && ObjetDessinSelecte)
    if (drawing::TObjetDonneesBasique* e = ObjetDessinSelecte->ElementMontre()) elements.push_back(e);
  for (drawing::TObjetDessin* o : Noyau().ListeObjetsSelectes)
    if (drawing::TObjetDonneesBasique* e = o->ElementMontre()) elements.push_back(e);
  // One element under modification takes its stored state again before it goes.
  TermineEdition();
  // Only the gathered elements end up flagged Selecte, because CopieDessinVersAutre is called with
  // true.
  l.DeSelecTousObjets();
  for (drawing::TObjetDonneesBasique* e : elements) e->Selecte = true;
  DeSelectDessin();
  if (drawing::TDonneesDessinBasique* principal = LEcart->Proprio) {
    drawing::TListeDonneesDessin& p = principal->ListeDonneesDessin;
    // The addresses present before the copy identify what the copy added; only those new elements
    // lose their watermark flag.
    std::unordered_set<const drawing::TObjetDonneesBasique*> avant;
    p.PourTousObjets([&](drawing::TObjetDonneesBasique& e) { avant.insert(&e); });
    LEcart->CopieDessinVersAutre(*principal, true);
    // What arrives in the main drawing is no watermark, a bounding line
    // cloned for a fill included.
    p.PourTousObjets([&](drawing::TObjetDonneesBasique& e) {
      if (!avant.contains(&e)) e.EstFiligrane = false;
    });
    p.DeSelecTousObjets();
  }
  // The document is marked changed even when the part has no owner and nothing was copied.
  l.DeSelecTousObjets();
  survey::ContexteSurvey().Document.DocumentModifie = true;
  ReGenereDessin();
  // Nothing selected any more: the transfer's button goes.
  MajEcart2Dessin();
  GereBoutons();
}

}  // namespace editor
