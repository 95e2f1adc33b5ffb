/*
 * Builds the watermarks window: the constructor adds a side panel of check boxes, a pattern check
 * list and colour, OK and abandon buttons to the left column of the base window, then shows the
 * choice's current state. Each click on a box, a list item or a copy changes Choix, and
 * MajApresChoix then remakes the changed copies, sets the widgets again and redraws. InitMotifs is
 * true while the code sets the widgets itself, so their handlers ignore those changes. done()
 * validates or cancels the choice once, before the dialog closes.
 */
#include "editor/windows/fiche_filigranes.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/cree_dessin.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/objet_motif_de_base.h"
#include "foundation/contexte_foundation.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "views/types_fiches.h"

namespace editor {

using enum drawing::TypeObjetDessin;

namespace {

// "background-color: #rrggbb" of a Windows colour value (red in the low byte).
QString FondCouleur(uint32_t c) {
  // Each component is written as two hex digits, so a value whose low byte is 0xFF and other bytes
  // zero gives "background-color: #ff0000".
  return QString::asprintf("background-color: #%02x%02x%02x", platform::RedOf(c), platform::GreenOf(c),
                           platform::BlueOf(c));
}

}  // namespace

TFicheFiligranes::TFicheFiligranes(survey::TReseauTenu reseau, QWidget* parent,
                                   drawing::TDonneesDessinBasique& vDessinTotal, drawing::TDonneesEcart& vEcart)
    : views::TFicheGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau))),
      DessinTotal(vDessinTotal),
      Choix(vEcart),
      Copies(vEcart, Noyau().Calques) {
  setObjectName("FicheFiligranes");
  setWindowTitle(QString::fromUtf8("Gestion des filigranes"));
  auto* panneau = new QWidget(this);
  panneau->setObjectName("PanelFiligranes");
  auto* colonne = new QVBoxLayout(panneau);
  colonne->setContentsMargins(0, 0, 0, 0);
  // Each box sends its own pointer to CaseClick on toggled, which also fires when MontreCases sets
  // the box; the InitMotifs guard covers that.
  const auto casePanneau = [&](QCheckBox*& c, const char* nom, const char* texte) {
    c = new QCheckBox(QString::fromUtf8(texte), panneau);
    c->setObjectName(nom);
    c->setFocusPolicy(Qt::NoFocus);
    colonne->addWidget(c);
    connect(c, &QCheckBox::toggled, this, [this, c] { CaseClick(c); });
  };
  casePanneau(MotifsCkB, "MotifsCkB", "Motifs");
  casePanneau(RemplissagesCkB, "RemplissagesCkB", "Remplissages");
  casePanneau(HabillagesCkB, "HabillagesCkB", "Habillages");
  casePanneau(SymbolesCkB, "SymbolesCkB", "Symboles");
  casePanneau(TextesCkB, "TextesCkB", "textes");
  ListeMotifs = new QListWidget(panneau);
  ListeMotifs->setObjectName("ListeMotifs");
  ListeMotifs->setFocusPolicy(Qt::NoFocus);
  colonne->addWidget(ListeMotifs);
  // itemChanged also fires while RemplitListe sets an item's check state, so ListeMotifsClick
  // checks InitMotifs first.
  connect(ListeMotifs, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { ListeMotifsClick(i); });
  const auto bouton = [&](QToolButton*& b, const char* nom, const char* aide, const char* texte) {
    b = new QToolButton(panneau);
    b->setObjectName(nom);
    b->setToolTip(QString::fromUtf8(aide));
    b->setText(QString::fromUtf8(texte));
    b->setFocusPolicy(Qt::NoFocus);
    colonne->addWidget(b);
  };
  bouton(CouleurFiligrCadre, "CouleurFiligrCadre", "Définit la couleur du filigrane", "");
  bouton(RazCouleurFiligr, "RazCouleurFiligr", "Remet la couleur du filigrane à la valeur par défaut", "");
  for (QToolButton* b : {CouleurFiligrCadre, RazCouleurFiligr}) b->setFixedSize(40, 20);
  bouton(ValidBtn, "ValidBtn", "Valide les dessins affichés", "OK");
  bouton(AbandonBtn, "AbandonBtn", "Abandonne les modifications en cours", "X");
  connect(CouleurFiligrCadre, &QToolButton::clicked, this, [this] { CouleurFiligrCadreClick(); });
  connect(RazCouleurFiligr, &QToolButton::clicked, this, [this] { RazCouleurFiligrClick(); });
  // OK and X both go through done(), which validates or cancels the choice before closing.
  connect(ValidBtn, &QToolButton::clicked, this, [this] { done(Accepted); });
  connect(AbandonBtn, &QToolButton::clicked, this, [this] { done(Rejected); });
  // The panel becomes the third widget of the first item's box layout, and only when both layouts
  // are box layouts.
  if (auto* tout = qobject_cast<QBoxLayout*>(layout()))
    if (auto* gauche = qobject_cast<QBoxLayout*>(tout->itemAt(0)->layout())) gauche->insertWidget(2, panneau);
  // The boxes, list and colours are set from Choix before any handler can run.
  MontreCases();
  RemplitListe();
  MontreCouleurs();
  BaseDessin->installEventFilter(this);
}

TFicheFiligranes::~TFicheFiligranes() = default;

int TFicheFiligranes::iTypeFiche() {
  // Sets the model's default display kinds as a side effect before returning the form type.
  Noyau().AffichageDefaut = views::EnsembleTypes({odDessin, odHabillage, odTexte, odAutreNiveau});
  return views::cfFiligranes;
}

void TFicheFiligranes::InitDessin() {
  foundation::ContexteFoundation().Vue.EchelleFontes = Choix.UnEcart.EchelleDessin;
  // The whole drawing goes into the layers first; the copies can only be remade once it exists.
  drawing::CreeDessinCavite(Noyau().Calques, DessinTotal);
  Copies.RefaitTout();
  // Only odAutreNiveau objects can be snapped to, so a click can pick nothing else.
  Noyau().SetSelectable(views::EnsembleTypes({odAutreNiveau}));
  Noyau().FixeRayonAccroche(1.0);
  Noyau().AfficheAccroche = true;
}

bool TFicheFiligranes::eventFilter(QObject* objet, QEvent* e) {
  // Refits to the whole drawing on each resize until the first click, and only for a box of
  // positive size, so a view set after a click is kept.
  if (objet == BaseDessin && e->type() == QEvent::Resize && !clique_ && Noyau().LargeurBoite() > 0 &&
      Noyau().HauteurBoite() > 0)
    Noyau().VueGenerale();
  return views::TFicheGraphique::eventFilter(objet, e);
}

void TFicheFiligranes::BaseDessinClick() {
  // Calls the base class's handler by its qualified name; the virtual call would reach Modele's
  // override and come back here.
  Noyau().views::TNoyauGraphique::BaseDessinClick();
  // Set even when the click hits nothing, which stops the automatic refit.
  clique_ = true;
  if (Noyau().RegleActive || !Noyau().ClickDansRayon()) return;
  // The nearest drawn object is mapped back to its data element; null when that object is not one
  // of the part's copies.
  drawing::TObjetDonneesBasique* element = Copies.ElementDe(Noyau().ResultatProche.ObjetProche);
  if (!element) return;
  Choix.EnleveObjet(element);
  MajApresChoix();
}

void TFicheFiligranes::CaseClick(QCheckBox* caseCochee) {
  if (InitMotifs) return;
  const bool coche = caseCochee->isChecked();
  if (caseCochee == MotifsCkB)
    Choix.CocheMotifs(coche);
  else if (caseCochee == RemplissagesCkB)
    Choix.CocheRemplissages(coche);
  else if (caseCochee == HabillagesCkB)
    Choix.CocheHabillages(coche);
  else
    Choix.AppliqueChoix();
  MajApresChoix();
}

void TFicheFiligranes::ListeMotifsClick(QListWidgetItem* item) {
  if (InitMotifs || !item) return;
  // The pointer was stored in Qt::UserRole by RemplitListe.
  auto* motif = static_cast<drawing::TObjetMotifdeBase*>(item->data(Qt::UserRole).value<void*>());
  Choix.ChoisitMotif(motif, item->checkState() == Qt::Checked);
  MajApresChoix();
}

void TFicheFiligranes::CouleurFiligrCadreClick() {
  // An empty result means the dialog was cancelled, and nothing changes.
  const std::optional<uint32_t> c = platform::Dialogs::Current().ChooseColour(Choix.UnEcart.CouleurFiligr);
  if (!c) return;
  Choix.ChangeCouleur(*c);
  // A colour change affects every copy, so all are remade, not only the changed ones.
  Copies.RefaitTout();
  MontreCouleurs();
  Noyau().RedessineVue();
}

void TFicheFiligranes::RazCouleurFiligrClick() {
  const uint32_t defaut = drawing::ContexteDrawing().Dessin.CouleurFiligrane;
  // Already at the setting's colour: nothing to remake or redraw.
  if (Choix.UnEcart.CouleurFiligr == defaut) return;
  Choix.ChangeCouleur(defaut);
  Copies.RefaitTout();
  MontreCouleurs();
  Noyau().RedessineVue();
}

void TFicheFiligranes::MajApresChoix() {
  // Only the copies whose flag changed are remade; MontreCases and RemplitListe then show the new
  // state.
  Copies.MajCopies();
  MontreCases();
  RemplitListe();
  Noyau().RedessineVue();
}

void TFicheFiligranes::MontreCases() {
  InitMotifs = true;
  MotifsCkB->setChecked(Choix.Motifs);
  RemplissagesCkB->setChecked(Choix.Remplissages);
  HabillagesCkB->setChecked(Choix.Habillages);
  InitMotifs = false;
}

void TFicheFiligranes::RemplitListe() {
  InitMotifs = true;
  // The list is rebuilt because the patterns shown depend on which boxes are checked.
  ListeMotifs->clear();
  for (drawing::TObjetMotifdeBase* m : Choix.MotifsAffiches()) {
    auto* item = new QListWidgetItem(QString::fromStdString(m->DesignMotif), ListeMotifs);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(m)));
    item->setCheckState(m->Selecte ? Qt::Checked : Qt::Unchecked);
  }
  InitMotifs = false;
}

void TFicheFiligranes::MontreCouleurs() {
  CouleurFiligrCadre->setStyleSheet(FondCouleur(Choix.UnEcart.CouleurFiligr));
  RazCouleurFiligr->setStyleSheet(FondCouleur(drawing::ContexteDrawing().Dessin.CouleurFiligrane));
}

void TFicheFiligranes::done(int r) {
  // fini_ makes Valide or Annule run only once, even if done is called again.
  if (!fini_) {
    fini_ = true;
    if (r == Accepted)
      Choix.Valide();
    else
      Choix.Annule();
  }
  views::TFicheGraphique::done(r);
}

}  // namespace editor
