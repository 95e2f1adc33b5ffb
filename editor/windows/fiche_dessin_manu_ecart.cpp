// The drawing editor's offset parts: a part made from the shots chosen in
// tsEcart (displaced by half their extent, the drawing tied to them moved
// into it when TransfertDessinChkB is ticked) and drawn in its own editor;
// the modification group of a selected part's frame (its shots chosen
// again, its coefficient, its frame with its line style and margin), the
// transfer of drawing from the main drawing into it, its watermark window,
// its editor reopened by a double click, its frame dragged with Ctrl and
// deleted.
//
// The part being made belongs to this routine until its editor validates
// it, then to the drawing's ListeEcarts; a part that received a transfer is
// stored before its editor opens, which can then only validate it, so that
// nothing moved is lost whatever happens in the editor.
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "drawing/calque.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/deplacable.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_trait.h"
#include "editor/windows/fiche_dessin_ecart.h"
#include "editor/windows/fiche_dessin_manu.h"
#include "editor/windows/fiche_filigranes.h"
#include "foundation/chaines.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/motifs/choix_motif_dlg.h"

namespace editor {

using drawing::TypeObjetDessin;
using enum drawing::TypeObjetDessin;
using T = TTypeDeSaisie;

namespace {

// The marked (selected) shots of the cave, in cave order.
std::vector<survey::TVisee*> ViseesChoisies(survey::TCavite* cavite) {
  // An empty list when there is no cave: callers read it as nothing chosen, so MajSelectionEcart
  // disables OK and ValidSelectAxeEcartBtnClick returns without making a part.
  std::vector<survey::TVisee*> v;
  if (cavite)
    for (survey::TVisee* s : cavite->Visees)
      if (s->Marque) v.push_back(s);
  return v;
}

// A part's frame only: a null object, a frame that is not EstCadreEcart, any section frame
// (TDessinCoupe) whatever EstCadreEcart answers, or data that is not a TDonneesEcart all give
// null, so the part routines never act on a section.
drawing::TDonneesEcart* EcartDuCadre(const drawing::TObjetDessin* o) {
  return o && o->EstCadreEcart() && !dynamic_cast<const drawing::TDessinCoupe*>(o)
             ? dynamic_cast<drawing::TDonneesEcart*>(o->ObjetDonnees)
             : nullptr;
}

// A read-only edit that answers a click (the coefficient).
class TEditClic : public QLineEdit {
 public:
  // Read-only, so its text changes only from code, here from the result of the prompt the callback
  // opens.
  TEditClic(QWidget* parent, std::function<void()> clic) : QLineEdit(parent), clic_(std::move(clic)) {
    setReadOnly(true);
  }

 protected:
  // The base handler runs first so the edit keeps its usual mouse behaviour.
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLineEdit::mouseReleaseEvent(e);
    // The callback runs only for a left-button release on an enabled edit: with the modification
    // group disabled, a click opens no prompt.
    if (e->button() == Qt::LeftButton && isEnabled()) clic_();
  }

 private:
  // The action run on each qualifying release.
  std::function<void()> clic_;
};

}  // namespace

// --- Controls ------------------------------------------------------------------------------------------

void TFicheDessinManu::ConstruitGroupesEcart() {
  // The groups come under the mode buttons, in their order: shown one or
  // two at a time, they stay on a 1024-pixel screen.
  auto* gauche = qobject_cast<QBoxLayout*>(PanelOutils->parentWidget()->layout()->itemAt(0)->layout());
  // Each group is inserted at the next index after PanelTypeSaisie, so the groups stack below the
  // mode buttons in the order they are made; without a box layout in the left column, range does
  // nothing and the widgets stay parented to this window outside any layout.
  int place = gauche ? gauche->indexOf(PanelTypeSaisie) + 1 : 0;
  const auto range = [&](QWidget* w) {
    if (gauche) gauche->insertWidget(place++, w);
  };
  // Every group starts hidden; its layout, made with the group as parent, becomes the group's
  // layout, horizontal for enLigne, vertical otherwise.
  const auto groupe = [&](QGroupBox*& g, const char* nom, const char* titre, bool enLigne = false) {
    g = new QGroupBox(QString::fromUtf8(titre), this);
    g->setObjectName(nom);
    if (enLigne)
      new QHBoxLayout(g);
    else
      new QVBoxLayout(g);
    g->setVisible(false);
    range(g);
  };
  // Every command goes through Protege and is followed by DessinActif.
  const auto relie = [this](QToolButton* b, std::function<void()> f) {
    connect(b, &QToolButton::clicked, this, [this, f] {
      Protege(f);
      DessinActif();
    });
  };

  // The shot choice of a new part.
  auto* choix = new QVBoxLayout(SelectViseesEcartBox);
  // No margins, so the choice box takes no more width than its contents.
  choix->setContentsMargins(0, 0, 0, 0);
  auto* selection = new QGroupBox(QString::fromUtf8("Sélection des visées"), SelectViseesEcartBox);
  choix->addWidget(selection);
  new QHBoxLayout(selection);
  ValidSelectAxeEcartBtn = NouveauBouton(selection, "ValidSelectAxeEcartBtn",
                                         "Valide la sélection et crée le dessin à l'écart", "OK", false);
  EffaceSelectEcartBtn = NouveauBouton(selection, "EffaceSelectEcartBtn", "Efface la sélection", "Eff", false);
  AbandonSelectEcartBtn = NouveauBouton(selection, "AbandonSelectEcartBtn",
                                        "Abandonne la création du dessin à l'écart", "X", false);
  // OK and Eff stay disabled until shots are marked; MajSelectionEcart enables them.
  for (QToolButton* b : {ValidSelectAxeEcartBtn, EffaceSelectEcartBtn}) b->setEnabled(false);
  choix->addWidget(new QLabel(QString::fromUtf8("Création d'un écart"), SelectViseesEcartBox));
  TransfertDessinChkB = new QCheckBox(QString::fromUtf8("Transfert du dessin"), SelectViseesEcartBox);
  TransfertDessinChkB->setObjectName("TransfertDessinChkB");
  // Ticked by default: a new part takes the drawing tied to its shots unless the user unticks it.
  TransfertDessinChkB->setChecked(true);
  TransfertDessinChkB->setFocusPolicy(Qt::NoFocus);
  choix->addWidget(TransfertDessinChkB);
  range(SelectViseesEcartBox);
  relie(ValidSelectAxeEcartBtn, [this] { ValidSelectAxeEcartBtnClick(); });
  relie(EffaceSelectEcartBtn, [this] { EffaceSelectEcartBtnClick(); });
  // The abandon goes through QuitteChoixVisees rather than AbandonSelectEcartBtnClick alone, so
  // that during a part's modification the model leaves its shot choice and the input type returns
  // to tsRectif.
  relie(AbandonSelectEcartBtn, [this] { QuitteChoixVisees(); });

  // The modification of a part.
  groupe(RectifEcartGrB, "RectifEcartGrB", "Modification d'un écart");
  RectifAxeEcartBtn = NouveauBouton(RectifEcartGrB, "RectifAxeEcartBtn",
                                    "Ajout ou suppression de visées dans le dessin à l'écart", "Visées", false);
  auto* coeff = new QHBoxLayout();
  coeff->addWidget(new QLabel(QString::fromUtf8("Coeff +/- :"), RectifEcartGrB));
  // The coefficient is changed only through the prompt opened by a click on this edit.
  EditCoeffAgrand = new TEditClic(RectifEcartGrB, [this] {
    Protege([this] { CoeffAgrandTextClick(); });
    DessinActif();
  });
  EditCoeffAgrand->setObjectName("EditCoeffAgrand");
  coeff->addWidget(EditCoeffAgrand);
  RectifEcartGrB->layout()->addItem(coeff);
  auto* cadre = new QHBoxLayout();
  CadreEcartChkb = new QCheckBox(QString::fromUtf8("Cadre à"), RectifEcartGrB);
  CadreEcartChkb->setObjectName("CadreEcartChkb");
  CadreEcartChkb->setFocusPolicy(Qt::NoFocus);
  cadre->addWidget(CadreEcartChkb);
  // Mirrors the spin box's value as text; it starts at 1, the spin box's minimum.
  EditMargeEcart = new QLineEdit(QString::fromUtf8("1"), RectifEcartGrB);
  EditMargeEcart->setObjectName("EditMargeEcart");
  EditMargeEcart->setReadOnly(true);
  EditMargeEcart->setFocusPolicy(Qt::NoFocus);
  cadre->addWidget(EditMargeEcart);
  UDMargeEcart = new QSpinBox(RectifEcartGrB);
  UDMargeEcart->setObjectName("UDMargeEcart");
  // Margins from 1 to 99.
  UDMargeEcart->setRange(1, 99);
  UDMargeEcart->setToolTip(QString::fromUtf8("Modifie la marge entre le dessin et le cadre"));
  UDMargeEcart->setFocusPolicy(Qt::NoFocus);
  cadre->addWidget(UDMargeEcart);
  RectifEcartGrB->layout()->addItem(cadre);
  // The group's commands on one row, so that the column fits the screen
  // with the group shown.
  auto* actions = new QWidget(RectifEcartGrB);
  actions->setObjectName("ActionsEcartPanel");
  new QHBoxLayout(actions);
  actions->layout()->setContentsMargins(0, 0, 0, 0);
  RectifEcartGrB->layout()->addWidget(actions);
  ValidRectifEcartBtn = NouveauBouton(actions, "ValidRectifEcartBtn", "Valide les modifications", "OK", false);
  AbandonModifsEcartBtn = NouveauBouton(actions, "AbandonModifsEcartBtn", "Abandon des modifications", "X", false);
  PoubelEcartBtn =
      NouveauBouton(actions, "PoubelEcartBtn", "Suppression du dessin à l'écart sélectionné", "Suppr", false);
  TraitCadreEcartBtn = NouveauBouton(actions, "TraitCadreEcartBtn",
                                     "Choix du type de trait pour le cadre du dessin à l'écart", "T", false);
  // Enabled only while the part has a frame (MontreCadreEcart, CadreEcartChkbClick).
  TraitCadreEcartBtn->setEnabled(false);
  relie(RectifAxeEcartBtn, [this] { RectifAxeEcartBtnClick(); });
  relie(TraitCadreEcartBtn, [this] { TraitCadreEcartBtnClick(); });
  relie(ValidRectifEcartBtn, [this] { ValidRectifEcartBtnClick(); });
  relie(AbandonModifsEcartBtn, [this] { AbandonBtnClick(AbandonModifsEcartBtn); });
  // Deletes the frame of the part under modification; SupprimeCadre hands a frame that is not a
  // section's to SupprimeCadreEcart.
  relie(PoubelEcartBtn, [this] {
    const drawing::TDonneesEcart* e = Modele.Ecart().EnCours();
    if (e && e->LeDessinEcart) SupprimeCadre(e->LeDessinEcart);
  });
  connect(CadreEcartChkb, &QCheckBox::clicked, this, [this] {
    Protege([this] { CadreEcartChkbClick(); });
    DessinActif();
  });
  // valueChanged also fires when code sets the value: only changes during a part's modification
  // reach the model, and MontreCadreEcart blocks the signal while it loads the part's margin.
  connect(UDMargeEcart, &QSpinBox::valueChanged, this, [this] {
    if (Modele.Ecart().RectifEnCours()) Protege([this] { UDMargeEcartClick(); });
  });

  // The watermark and the transfer into the part.
  groupe(FiliGroup, "FiliGroup", "", true);
  FiliBtnDes2Ec = NouveauBouton(FiliGroup, "FiliBtnDes2Ec", "Créee un filigrane dans le dessin à partir de l'écart",
                                "Fil", false);
  Dessin2EcartBtn = NouveauBouton(FiliGroup, "Dessin2EcartBtn",
                                  "transfère une partie du dessin général dans le dessin à l'écart", "D->", false);
  relie(FiliBtnDes2Ec, [this] { FiliBtnDes2EcClick(); });
  relie(Dessin2EcartBtn, [this] { Dessin2EcartBtnClick(); });
  groupe(TransfertEcartDessinGroup, "TransfertEcartDessinGroup", "", true);
  ValidTransfertEcartBtn = NouveauBouton(TransfertEcartDessinGroup, "ValidTransfertEcartBtn",
                                         "Valide le transfert du dessin sélectionné", "OK", false);
  AbandonTransfertEcartBtn =
      NouveauBouton(TransfertEcartDessinGroup, "AbandonTransfertEcartBtn", "Abandonne le transfert", "X", false);
  relie(ValidTransfertEcartBtn, [this] { ValidTransfertEcartBtnClick(); });
  relie(AbandonTransfertEcartBtn, [this] { AbandonTransfertEcartBtnClick(); });
}

// --- Creation --------------------------------------------------------------------------------------------

void TFicheDessinManu::MajSelectionEcart() {
  // Eff is never offered during a part's modification, where the marked shots start as the part's
  // own.
  const bool choisie = !ViseesChoisies(Noyau().CaviteActive()).empty();
  ValidSelectAxeEcartBtn->setEnabled(choisie);
  EffaceSelectEcartBtn->setEnabled(choisie && !Modele.Ecart().RectifEnCours());
}

void TFicheDessinManu::EffaceSelectEcartBtnClick() {
  // With every shot unmarked, nothing is chosen: both buttons go disabled.
  Noyau().DeSelectToutesVisees(true);
  ValidSelectAxeEcartBtn->setEnabled(false);
  EffaceSelectEcartBtn->setEnabled(false);
}

// Leaves the shot choice: the input panels come back, and if a part's modification is under way
// its group is enabled again, with the watermark button enabled only when the part holds drawing.
void TFicheDessinManu::AbandonSelectEcartBtnClick() {
  Noyau().DeSelectToutesVisees(false);
  CreeEcartBtn->setChecked(false);
  FixeStatut({});
  PanelSaisie->setEnabled(true);
  AxePanel->setEnabled(true);
  GereSauveBtn();
  SelectViseesEcartBox->setVisible(false);
  ValidSelectAxeEcartBtn->setEnabled(false);
  EffaceSelectEcartBtn->setEnabled(false);
  if (Modele.Ecart().RectifEnCours() && Modele.Ecart().EnCours()) {
    RectifEcartGrB->setEnabled(true);
    FiliGroup->setVisible(true);
    FiliBtnDes2Ec->setEnabled(!Modele.Ecart().EnCours()->DessinVide());
  }
  Noyau().RedessineVue();
}

void TFicheDessinManu::QuitteChoixVisees() {
  if (Modele.Ecart().RectifEnCours()) {
    // Back to the part's modification, its shots as they were chosen.
    TypeDeSaisie = T::tsRectif;
    Modele.ChoisitVisees(false);
    AbandonSelectEcartBtnClick();
    return;
  }
  // Outside a modification the mode change is left to TypeSaisieClick.
  TypeSaisieClick(this);
}

// The same OK button serves a new part and a modified part's shot choice.
void TFicheDessinManu::ValidSelectAxeEcartBtnClick() {
  if (Modele.Ecart().RectifEnCours()) {
    ValideModifSelectAxeEcart();
    return;
  }
  drawing::TDonneesDessinBasique* dessin = LeDessinUtile;
  const std::vector<survey::TVisee*> visees = ViseesChoisies(Noyau().CaviteActive());
  if (!dessin || visees.empty()) return;
  auto ecart = std::make_unique<drawing::TDonneesEcart>();
  ecart->Proprio = dessin;
  ecart->ListeDonneesDessin.TypeDeDessin = dessin->TypeDeDessin();
  // The projection angle matters only in elevation, so it is copied only there.
  if (foundation::EstDessinAlti()) ecart->AngleCoupeProj = dessin->AngleCoupeProj;
  // Displaced by half the extent of the shots' ends.
  double xMin = std::numeric_limits<double>::max(), yMin = xMin;
  double xMax = std::numeric_limits<double>::lowest(), yMax = xMax;
  for (survey::TVisee* v : visees) {
    ecart->ViseesEcart.Add(v);
    for (const survey::TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc}) {
      if (!p) continue;
      xMin = std::min(xMin, p->X);
      xMax = std::max(xMax, p->X);
      yMin = std::min(yMin, p->Y);
      yMax = std::max(yMax, p->Y);
    }
  }
  // If no shot has either end, xMax is still below xMin and the part keeps its default position.
  if (xMax >= xMin) {
    ecart->PositX = (xMax - xMin) / 2;
    ecart->PositY = (yMax - yMin) / 2;
  }
  ecart->EchelleDessin = dessin->EchelleDessin;
  // The part made here is gone at the end, whatever happens: no editing
  // state points to it.
  drawing::TDonneesEcart* partie = ecart.get();
  // Moved drawing is the document's at once: the editor only validates it.
  bool stocke = false;
  // The first unmarking clears every shot, so the chosen shots are marked again: only drawing tied
  // to them is selected and moved.
  if (TransfertDessinChkB->isChecked()) {
    DeSelectDessin();
    Noyau().DeSelectToutesVisees(false);
    for (survey::TVisee* v : visees) v->Marque = true;
    dessin->ListeDonneesDessin.SelectTousDessinsViseeMarquee(Noyau().ListeObjetsSelectes);
    TransfereDansEcart(*partie, false);
    // Stored only if the transfer moved something: an empty part is still dropped if its editor is
    // abandoned.
    if (!partie->DessinVide()) {
      dessin->ListeEcarts.Add(std::move(ecart));
      stocke = true;
    }
  }
  TypeSaisieClick(AbandonSelectEcartBtn);
  // A stored part is passed as already valid, so its editor can only validate it.
  const int resultat = LanceEditeurEcart(*partie, stocke);
  MajVisuEchelleBtn();
  // A part not yet stored joins the list only on OK; otherwise ecart, still owning it, deletes it
  // when this routine returns.
  if (resultat == mrOk) {
    SauveBtnOK();
    if (!stocke) dessin->ListeEcarts.Add(std::move(ecart));
    ReGenereDessin();
  }
  Noyau().RedessineVue();
  Modele.FinEdition();
}

// The editor window is destroyed when this returns; callers compare the result with mrOk.
int TFicheDessinManu::LanceEditeurEcart(drawing::TDonneesEcart& ecart, bool EcartValide) {
  auto f = std::make_unique<TFicheDessinEcart>(this, ecart, EcartValide);
  f->init();
  return f->Execute();
}

// --- Modification ------------------------------------------------------------------------------------------

void TFicheDessinManu::ModifieCadreEcart(drawing::TObjetDessin* o) {
  // Not a part's frame: nothing to modify.
  drawing::TDonneesEcart* ecart = EcartDuCadre(o);
  if (!ecart) return;
  Modele.TientCadreEcart(*ecart);
  // The part is tied to the drawing now in use before its settings are shown.
  ecart->Proprio = LeDessinUtile;
  MontreCadreEcart();
}

void TFicheDessinManu::MontreCadreEcart() {
  const drawing::TDonneesEcart& r = Modele.Ecart().Reglages();
  RectifEcartGrB->setVisible(true);
  SauveBtn->setVisible(false);
  // The fields show the settings the model holds for the part (Reglages), not the part's own
  // values, so they reflect changes not yet validated.
  EditCoeffAgrand->setText(QString::fromStdString(foundation::ReelEnTexteExact(r.CoeffDessinEcart)));
  CadreEcartChkb->setChecked(r.CadreEcart);
  RectifEcartGrB->setEnabled(true);
  // Every child is enabled first; the line-style button and the margin spin box are then disabled
  // again when the part has no frame.
  for (QWidget* w : RectifEcartGrB->findChildren<QWidget*>()) w->setEnabled(true);
  TraitCadreEcartBtn->setEnabled(r.CadreEcart);
  UDMargeEcart->setEnabled(r.CadreEcart);
  {
    // Blocked so that loading the margin does not run UDMargeEcartClick and report a change.
    const QSignalBlocker bloque(UDMargeEcart);
    UDMargeEcart->setValue(r.MargeCadre);
  }
  EditMargeEcart->setText(QString::number(r.MargeCadre));
  MajValidRectifEcartBtn();
  Noyau().RedessineVue();
}

// Without a part under modification the buttons are left as they are.
void TFicheDessinManu::MajValidRectifEcartBtn() {
  drawing::TDonneesEcart* e = Modele.Ecart().EnCours();
  if (!e) return;
  const bool change = Modele.Ecart().Change();
  ValidRectifEcartBtn->setEnabled(change);
  // The watermark and transfer group is hidden while changes are pending, so those commands start
  // from a part without unvalidated changes.
  FiliGroup->setVisible(!change);
  FiliBtnDes2Ec->setEnabled(!e->DessinVide());
}

void TFicheDessinManu::CoeffAgrandTextClick() {
  if (!Modele.Ecart().RectifEnCours()) return;
  std::string texte = EditCoeffAgrand->text().toStdString();
  double coeff = 0;
  // Cancel leaves the coefficient as it was; an unreadable, infinite, zero or negative value shows
  // an error and prompts again with the rejected text.
  for (;;) {
    const std::optional<std::string> r =
        platform::Dialogs::Current().Prompt("Modification d'un écart", "Nouveau coefficient : ", texte);
    if (!r) return;
    // A coefficient of 0 leaves nothing to pick; an infinite one nothing to draw.
    if (foundation::LitReel(foundation::NettoieNombre(*r), coeff) && std::isfinite(coeff) && coeff > 0) break;
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, "valeur du coefficient incorecte");
    texte = *r;
  }
  // The accepted value is shown as ReelEnTexteExact writes it, then handed to the model, which
  // decides whether OK lights.
  EditCoeffAgrand->setText(QString::fromStdString(foundation::ReelEnTexteExact(coeff)));
  Modele.ChangeCoeffEcart(coeff);
  MajValidRectifEcartBtn();
}

void TFicheDessinManu::CadreEcartChkbClick() {
  const bool cadre = CadreEcartChkb->isChecked();
  TraitCadreEcartBtn->setEnabled(cadre);
  UDMargeEcart->setEnabled(cadre);
  Modele.ChangeCadreEcart(cadre);
  MajValidRectifEcartBtn();
}

// Only during a modification of a part that has a frame, and only with a non-empty line library.
void TFicheDessinManu::TraitCadreEcartBtnClick() {
  if (!Modele.Ecart().RectifEnCours() || !CadreEcartChkb->isChecked()) return;
  drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  if (!bib || bib->ListeTraits.Count() == 0) return;
  drawing::TListeMotifs& traits = bib->ListeTraits;
  const drawing::TypeTrait& courant = Modele.Ecart().Reglages().TraitCadre;
  // The library's first line style equivalent to the frame's current one is preselected in the
  // dialog.
  traits.DeSelectTout();
  for (int i = 0; i < traits.Count(); ++i)
    if (drawing::TraitsEquivalents(traits.LeTrait(i)->GetValeurTrait(), courant)) {
      traits.SetMotifSelecte(traits.LeTrait(i));
      break;
    }
  int resultat = views::TChoixMotifDlg::ResultatAnnuler;
  {
    views::TChoixMotifDlg choix(this);
    choix.InitChoixMotif(traits);
    resultat = choix.exec();
  }
  // Cancel, or any answer other than OK or Oui, leaves the style unchanged.
  if (resultat != views::TChoixMotifDlg::ResultatOK && resultat != views::TChoixMotifDlg::ResultatOui) return;
  // A selection that is not a line definition is ignored.
  const auto* choisi = dynamic_cast<const drawing::TDefObjetTrait*>(traits.MotifSelecte());
  if (!choisi) return;
  Modele.ChangeTraitCadreEcart(choisi->GetValeurTrait());
  MajValidRectifEcartBtn();
}

void TFicheDessinManu::UDMargeEcartClick() {
  // The model takes the margin, and the read-only edit mirrors it.
  Modele.ChangeMargeEcart(UDMargeEcart->value());
  EditMargeEcart->setText(QString::number(UDMargeEcart->value()));
  MajValidRectifEcartBtn();
}

// Switches to tsEcart with the model choosing shots; the part's current shots are marked so they
// show as selected and can be added to or taken off.
void TFicheDessinManu::RectifAxeEcartBtnClick() {
  if (!Modele.Ecart().RectifEnCours()) return;
  FiliGroup->setVisible(false);
  TypeDeSaisie = T::tsEcart;
  Modele.ChoisitVisees(true);
  // Without temporary snapping, the active sensitivity is switched on for the choice.
  if (!AccrocheTmpBtn->isChecked()) {
    SensiActiveBtn->setChecked(true);
    SensiActiveBtnClick();
  }
  Noyau().DeSelectToutesVisees(false);
  for (survey::TVisee* v : Modele.Ecart().ViseesRectif()) v->Marque = true;
  if (Noyau().ListeDeViseesRecherche && !Modele.Ecart().ViseesRectif().empty())
    Noyau().ListeDeViseesRecherche->DerViseeSelectee = Modele.Ecart().ViseesRectif().front();
  // UneVSelectee follows whether the part has any shot.
  Noyau().UneVSelectee = !Modele.Ecart().ViseesRectif().empty();
  Noyau().GenereLignesViseesSelectees(odPtLever);
  // Everything but the choice box is disabled until the choice is validated or abandoned.
  for (QWidget* w : {static_cast<QWidget*>(RectifEcartGrB), PanelSaisie, AxePanel}) w->setEnabled(false);
  SauveBtn->setVisible(false);
  SelectViseesEcartBox->setVisible(true);
  // OK is enabled at once, so the part's shots can be validated unchanged.
  ValidSelectAxeEcartBtn->setEnabled(true);
  EffaceSelectEcartBtn->setEnabled(false);
}

void TFicheDessinManu::ValideModifSelectAxeEcart() {
  if (!Modele.Ecart().EnCours()) return;
  // The model takes the shots now marked; the part itself changes only when
  // ValidRectifEcartBtnClick validates.
  Modele.ChoisitViseesEcart(ViseesChoisies(Noyau().CaviteActive()));
  SelectViseesEcartBox->setVisible(false);
  TypeDeSaisie = T::tsRectif;
  Modele.ChoisitVisees(false);
  for (QWidget* w : {static_cast<QWidget*>(RectifEcartGrB), PanelSaisie, AxePanel}) w->setEnabled(true);
  MajValidRectifEcartBtn();
}

void TFicheDessinManu::ReconstruitEcart(drawing::TDonneesEcart& ecart) {
  // The old display goes before the points are computed again, so the part is never drawn twice.
  ecart.SupprimeDessinEcart(Noyau().Calques);
  ecart.CalculePoints();
  ecart.CreeObjetDessin(Noyau().Calques);
  // The three layers a part's display touches are flagged for redrawing.
  for (TypeObjetDessin k : {odCoupesDessin, odEcartsDessin, odAutreNiveau}) Noyau().LeCalque(k).CalqueModifie = true;
}

void TFicheDessinManu::ValidRectifEcartBtnClick() {
  // The part takes its new settings and shots.
  drawing::TDonneesEcart* e = Modele.ValideCadreEcart();
  if (!e) return;
  // The modification ends as every editing does (its groups closed, its
  // frame let go); the part keeps what it took.
  AbandonneEdition();
  OublieSelection();
  DeSelectDessin();
  if (TransfertDessinChkB->isChecked() && LeDessinUtile) {
    // Every shot is unmarked first, so only the part's shots, as just validated, select the
    // drawing to move.
    Noyau().DeSelectToutesVisees(false);
    for (survey::TVisee* v : e->ViseesEcart.Visees) v->Marque = true;
    LeDessinUtile->ListeDonneesDessin.SelectTousDessinsViseeMarquee(Noyau().ListeObjetsSelectes);
    // The transfer regenerates the drawing, the part with it.
    if (Noyau().PlusieursSelectes()) TransfereDansEcart(*e, false);
    Noyau().DeSelectToutesVisees(false);
  }
  // Made again in any case, with or without a transfer.
  ReconstruitEcart(*e);
  SauveBtnOK();
  Noyau().RedessineVue();
}

// Nothing to close: no modification under way and both groups already hidden.
void TFicheDessinManu::FermeGroupesEcart() {
  // The groups of a part's modification, open until here whatever ended
  // the model's editing first.
  if (!Modele.Ecart().RectifEnCours() && RectifEcartGrB->isHidden() &&
      (!TransfertEcartDessinGroup || TransfertEcartDessinGroup->isHidden()))
    return;
  Noyau().DeSelectToutesVisees(false);
  for (QWidget* w : {static_cast<QWidget*>(RectifEcartGrB), static_cast<QWidget*>(FiliGroup),
                     static_cast<QWidget*>(TransfertEcartDessinGroup)})
    w->setVisible(false);
  // The choice box stays only while a new part is being made.
  SelectViseesEcartBox->setVisible(CreeEcartBtn->isChecked());
  PanelSaisie->setEnabled(true);
  AxePanel->setEnabled(true);
  // The part's modification ends with the editing: nothing of it is left.
  Modele.FinEdition();
  GereSauveBtn();
}

// --- Transfers -----------------------------------------------------------------------------------------

bool TFicheDessinManu::GroupeTransfertVisible() const {
  // False when the group was never made.
  return TransfertEcartDessinGroup && !TransfertEcartDessinGroup->isHidden();
}

void TFicheDessinManu::AbandonTransfert() { AbandonTransfertEcartBtnClick(); }

// Only drawing, dressing, text and section frames can be picked, and the drawing tied to the
// part's shots is preselected; the user adjusts the selection, then OK or X ends the transfer,
// both restoring what can be selected.
void TFicheDessinManu::Dessin2EcartBtnClick() {
  drawing::TDonneesEcart* e = Modele.Ecart().EnCours();
  if (!e || !LeDessinUtile) return;
  TransfertEcartDessinGroup->setVisible(true);
  FiliGroup->setVisible(false);
  RectifEcartGrB->setEnabled(false);
  OublieSelection();
  DeSelectDessin();
  Noyau().DeSelectToutesVisees(false);
  Noyau().RendSelectable(views::EnsembleTypes({odDessin, odHabillage, odTexte, odCoupes}));
  for (survey::TVisee* v : e->ViseesEcart.Visees) v->Marque = true;
  LeDessinUtile->ListeDonneesDessin.SelectTousDessinsViseeMarquee(Noyau().ListeObjetsSelectes);
  // The part's frame let go: clicks choose the drawing to move.
  Modele.LacheExistant();
  GereBoutons();
  Noyau().RedessineVue();
}

void TFicheDessinManu::ValidTransfertEcartBtnClick(bool question) {
  if (drawing::TDonneesEcart* e = Modele.Ecart().EnCours()) TransfereDansEcart(*e, question);
}

void TFicheDessinManu::TransfereDansEcart(drawing::TDonneesEcart& ecart, bool question) {
  drawing::TDonneesEcart* e = &ecart;
  if (!LeDessinUtile) return;
  // Answering no is the same as abandoning the transfer.
  if (question && platform::Dialogs::Current().AskYesNo(
                      "Voulez-vous transférer le dessin sélectionné du dessin principal dans la partie à l'écart ?") !=
                      platform::Answer::Yes) {
    AbandonTransfertEcartBtnClick();
    return;
  }
  // Read before the group is hidden below: it decides whether selectability is restored and the
  // editing ended.
  const bool groupe = GroupeTransfertVisible();
  drawing::TListeDonneesDessin& l = LeDessinUtile->ListeDonneesDessin;
  // The data's selection flags are rebuilt from the displayed selection: each selected object's
  // element, and each section whose frame is selected; CopieDessinVersAutre then takes what is
  // flagged.
  l.DeSelecTousObjets();
  for (drawing::TDonneesCoupe* c : LeDessinUtile->ListeCoupes) c->Selecte = false;
  for (drawing::TObjetDessin* o : Noyau().ListeObjetsSelectes) {
    if (drawing::TObjetDonneesBasique* element = o->ElementMontre()) element->Selecte = true;
    if (auto* c = dynamic_cast<drawing::TDonneesCoupe*>(o->ObjetDonnees); c && dynamic_cast<drawing::TDessinCoupe*>(o))
      c->Selecte = true;
  }
  DeSelectDessin();
  LeDessinUtile->CopieDessinVersAutre(*e, true);
  // The flags are cleared on both sides afterwards, so no selection lingers in the drawing or in
  // the part.
  l.DeSelecTousObjets();
  e->ListeDonneesDessin.DeSelecTousObjets();
  for (drawing::TDonneesCoupe* c : e->ListeCoupes) c->Selecte = false;
  if (groupe) {
    TransfertEcartDessinGroup->setVisible(false);
    Noyau().RestoreSelectable();
  }
  SauveBtnOK();
  ReGenereDessin();
  // From the transfer group: the part's modification ends.
  if (groupe) AbandonneEdition();
}

// Undoes Dessin2EcartBtnClick: the selection is cleared, the group closed, and the part's frame
// selected and held again by the model.
void TFicheDessinManu::AbandonTransfertEcartBtnClick() {
  if (LeDessinUtile) LeDessinUtile->ListeDonneesDessin.DeSelecTousObjets();
  DeSelectDessin();
  Noyau().DeSelectToutesVisees(false);
  TransfertEcartDessinGroup->setVisible(false);
  RectifEcartGrB->setEnabled(true);
  Noyau().RestoreSelectable();
  if (Modele.Ecart().EnCours() && Modele.Ecart().EnCours()->LeDessinEcart) {
    ObjetDessinSelecte = Modele.Ecart().EnCours()->LeDessinEcart;
    ObjetDessinSelecte->Selecte = true;
    Modele.TientExistant();
    PoubelButon->setEnabled(true);
    AbandonBtn->setEnabled(true);
  }
  MajValidRectifEcartBtn();
  Noyau().RedessineVue();
}

// --- Watermark and editor ----------------------------------------------------------------------------

void TFicheDessinManu::FiliBtnDes2EcClick() {
  drawing::TDonneesEcart* e = Modele.Ecart().EnCours();
  if (!e || !LeDessinUtile) return;
  // What the modification changed so far, taken again if the window is
  // cancelled.
  const drawing::TDonneesEcart& r = Modele.Ecart().Reglages();
  const bool cadre = r.CadreEcart;
  const double coeff = r.CoeffDessinEcart;
  const drawing::TypeTrait trait = r.TraitCadre;
  const int32_t marge = r.MargeCadre;
  const std::vector<survey::TVisee*> visees = Modele.Ecart().ViseesRectif();
  int resultat = 0;
  {
    // The window lives only in this block.
    auto f = views::TFicheGraphique::Cree<TFicheFiligranes>(Noyau().ReseauVue(), this, *LeDessinUtile, *e);
    resultat = f->Execute();
  }
  // The window drew the parts again: their frames are this window's again,
  // made anew, which ends the modification as every editing ends.
  OublieSelection();
  DeSelectDessin();
  ReGenereDessin();
  // Accepted ends the modification.
  if (resultat == QDialog::Accepted) {
    AbandonneEdition();
    SauveBtnOK();
    return;
  }
  // Cancelled: the part's new frame held again, with what was changed.
  ObjetDessinSelecte = e->LeDessinEcart;
  if (ObjetDessinSelecte) ObjetDessinSelecte->Selecte = true;
  BoutonsSelection(ObjetDessinSelecte != nullptr);
  Modele.TientCadreEcart(*e);
  Modele.ChangeCadreEcart(cadre);
  Modele.ChangeCoeffEcart(coeff);
  Modele.ChangeTraitCadreEcart(trait);
  Modele.ChangeMargeEcart(marge);
  Modele.ChoisitViseesEcart(visees);
  MontreCadreEcart();
}

void TFicheDessinManu::OuvreEcartSousSouris() {
  // A section frame under the mouse is the section's.
  if (Noyau().LeCalque(odCoupes).CherchePage(Noyau().XSourisVd, Noyau().YSourisVd)) return;
  drawing::TDonneesEcart* e =
      EcartDuCadre(Noyau().LeCalque(odEcarts).CherchePage(Noyau().XSourisVd, Noyau().YSourisVd));
  if (!e) return;
  // The frame's modification ends as every editing does (its groups
  // closed): the editor opens on the part alone, which it may abandon.
  AbandonneEdition();
  e->Proprio = LeDessinUtile;
  OublieSelection();
  DeSelectDessin();
  PoubelButon->setEnabled(false);
  AbandonBtn->setEnabled(false);
  GereSauveBtn();
  // The editor's result is not used: a part already in the list is validated or abandoned inside
  // its editor.
  LanceEditeurEcart(*e, false);
  MajVisuEchelleBtn();
  // A full regeneration only when the editor changed the part's drawing; otherwise a redraw is
  // enough.
  if (e->DessinModifie)
    ReGenereDessin();
  else
    Noyau().RedessineVue();
  GereSauveBtn();
}

// --- Frames ------------------------------------------------------------------------------------------

void TFicheDessinManu::SupprimeCadreEcart(drawing::TObjetDessin* o) {
  drawing::TDonneesEcart* ecart = EcartDuCadre(o);
  if (!ecart) return;
  // The question comes before the editing ends; the editing ends whatever the answer.
  const bool oui = platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer ce dessin à l'écart?") ==
                   platform::Answer::Yes;
  // The part's modification ends as every editing does (its groups closed);
  // then the part goes.
  AbandonneEdition();
  if (oui) {
    DeSelectDessin();
    // The part is flagged Effacer and its display removed; it is not taken out of ListeEcarts
    // here.
    ecart->Effacer = true;
    ecart->SupprimeDessinEcart(Noyau().Calques);
    SauveBtnOK();
  }
  Noyau().DeSelectToutesVisees(false);
  EffaceObjetsDessin();
  GereSauveBtn();
  Noyau().RedessineVue();
}

void TFicheDessinManu::SupprimeCadresEcartSelectes() {
  // No question: every selected part frame leaves the selection list, flagged Effacer, with its
  // display removed; other objects stay for the section deletion that follows in
  // SupprimeCadresSelectes.
  std::erase_if(Noyau().ListeObjetsSelectes, [this](drawing::TObjetDessin* o) {
    drawing::TDonneesEcart* e = EcartDuCadre(o);
    if (!e) return false;
    e->Effacer = true;
    o->Selecte = false;
    if (ObjetDessinSelecte == o) ObjetDessinSelecte = nullptr;
    e->SupprimeDessinEcart(Noyau().Calques);
    return true;
  });
}

}  // namespace editor
