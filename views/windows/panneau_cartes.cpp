/*
 * Builds the map panel as a column of tool buttons and an opacity slider, and routes each control
 * to the TCartesVues port in ContexteViews(). Cartes() fetches the port again on each call, so a
 * port installed or removed later is seen. Each handler changes the maps, refreshes the controls
 * with MajBoutons and MajOpacite, and ends with Fin. Fin gives the keys back through DessinActif
 * and asks for a redraw through Redessine when something visible changed. Both callbacks are
 * optional and are skipped while empty.
 */
#include "views/windows/panneau_cartes.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "views/cartes_vue.h"
#include "views/contexte_views.h"
#include "views/windows/choix_image_dlg.h"

namespace views {

using foundation::IdMsg;
using foundation::Msg;

namespace {

// Makes a tool button that does not take keyboard focus and appends it to the column, so a click
// leaves the keys with whatever had focus.
QToolButton* Bouton(QWidget* parent, QVBoxLayout* l, const char* nom, const char* aide, const char* texte) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setToolTip(QString::fromUtf8(aide));
  b->setText(QString::fromUtf8(texte));
  b->setFocusPolicy(Qt::NoFocus);
  l->addWidget(b);
  return b;
}

// Names in index order, so a position returned by the choice dialog can be passed straight on as a
// map index.
std::vector<std::string> Noms(const TCartesVues& c) {
  std::vector<std::string> r;
  for (int i = 0; i < c.Nombre(); ++i) r.push_back(c.NomImage(i));
  return r;
}

}  // namespace

TPanneauCartes::TPanneauCartes(survey::TReseauTenu reseau, QWidget* parent)
    : QWidget(parent), reseau_(std::move(reseau)) {
  setObjectName("PanelCartes");
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  auto* titre = new QLabel("Cartes", this);
  titre->setObjectName("LabelCartes");
  l->addWidget(titre);
  ChoixImageBtn = Bouton(this, l, "ChoixImageBtn", "Choix de la carte affichée", "?");
  ImagePlusBtn = Bouton(this, l, "ImagePlusBtn", "Ajouter une carte", "+");
  ImageMoinsBtn = Bouton(this, l, "ImageMoinsBtn", "Supprimer une carte", "-");
  VisuImageBtn = Bouton(this, l, "VisuImageBtn", "Affiche / Masque la carte", "V");
  OpaciteBar = new QSlider(Qt::Vertical, this);
  OpaciteBar->setObjectName("OpaciteBar");
  OpaciteBar->setToolTip(QString::fromUtf8("fait varier l'opacité de la carte affichée"));
  OpaciteBar->setRange(PositionOpaciteMin, PositionOpaciteMax);
  // Starts at the lowest position; MajOpacite moves the slider to the active map's opacity once a
  // map is active.
  OpaciteBar->setValue(PositionOpaciteMin);
  OpaciteBar->setFocusPolicy(Qt::NoFocus);
  l->addWidget(OpaciteBar);
  connect(ChoixImageBtn, &QToolButton::clicked, this, [this] { ChoixImageBtnClick(); });
  connect(ImagePlusBtn, &QToolButton::clicked, this, [this] { ImagePlusBtnClick(); });
  connect(ImageMoinsBtn, &QToolButton::clicked, this, [this] { ImageMoinsBtnClick(); });
  connect(VisuImageBtn, &QToolButton::clicked, this, [this] { VisuImageBtnClick(); });
  // valueChanged also fires when the slider is set from code, which is why MajOpacite blocks the
  // signals.
  connect(OpaciteBar, &QSlider::valueChanged, this, [this](int p) { OpaciteBarChange(p); });
  MajBoutons();
}

TCartesVues* TPanneauCartes::Cartes() const { return ContexteViews().Ports.CartesVues.get(); }

void TPanneauCartes::MajBoutons() {
  const TCartesVues* c = Cartes();
  // ImagePlusBtn depends only on a port being present; the Moins flag governs deletion, visibility
  // and opacity together.
  const TBoutonsCartes b = c ? BoutonsCartes(*c) : TBoutonsCartes{};
  ChoixImageBtn->setEnabled(b.Choix);
  ImagePlusBtn->setEnabled(c != nullptr);
  ImageMoinsBtn->setEnabled(b.Moins);
  VisuImageBtn->setEnabled(b.Moins);
  OpaciteBar->setEnabled(b.Moins);
}

void TPanneauCartes::MajOpacite() {
  const TCartesVues* c = Cartes();
  // With no active map (index below 0) the slider keeps its position.
  if (!c || c->Active() < 0) return;
  // Without the blocker, setting the position would call OpaciteBarChange, which would write the
  // opacity back and redraw.
  const QSignalBlocker bloque(OpaciteBar);
  OpaciteBar->setValue(PositionOpacite(c->Opacite()));
}

void TPanneauCartes::Fin(bool redessine) {
  // DessinActif runs even when nothing is redrawn.
  if (DessinActif) DessinActif();
  if (redessine && Redessine) Redessine();
}

void TPanneauCartes::InitCartes() {
  MajBoutons();
  TCartesVues* c = Cartes();
  if (!c) return;
  // The maps are shown when the view opens, whatever their earlier state.
  c->FixeAfficheCarte(true);
  c->ActiveCarte(-1);
  MajOpacite();
}

void TPanneauCartes::ActiveCarteVue(int Num) {
  TCartesVues* c = Cartes();
  if (!c) return;
  views::ActiveCarteVue(*c, Num);
  MajBoutons();
  MajOpacite();
}

void TPanneauCartes::MajCarteMep(const std::string& nom) {
  if (TCartesVues* c = Cartes()) views::MajCarteMep(*c, nom);
}

void TPanneauCartes::ChoixImageBtnClick() {
  TCartesVues* c = Cartes();
  if (!c) return;
  // With two maps or fewer BasculeCarte switches without asking; with more, a dialog lists them,
  // and a negative choice leaves the active map unchanged.
  if (c->Nombre() <= 2) {
    BasculeCarte(*c);
  } else {
    const int32_t choix = TChoixImageDlg::Execute(false, Noms(*c), c->Active(), this);
    if (choix >= 0) ActiveCarteVue(choix);
  }
  // The slider is resynced and a redraw asked even when the dialog was cancelled.
  MajOpacite();
  Fin(true);
}

void TPanneauCartes::ImagePlusBtnClick() {
  TCartesVues* c = Cartes();
  if (!c) return;
  // Saved before adding so that it can be restored below, whatever adding and activating do to
  // visibility.
  const bool affiche = c->AfficheCarte();
  platform::FileDialogOptions o;
  o.Filter = Msg(IdMsg::FondFiltreImages);
  bool ajoutee = false;
  // The last index is activated and a redraw asked only when a file was chosen and AjouteCarte
  // accepted it.
  if (const auto choix = platform::Dialogs::Current().OpenFile(o); choix && c->AjouteCarte(choix->Path, reseau_)) {
    ActiveCarteVue(c->Nombre() - 1);
    ajoutee = true;
  }
  // A new map does not change whether the maps are shown.
  c->FixeAfficheCarte(affiche);
  Fin(ajoutee);
}

void TPanneauCartes::ImageMoinsBtnClick() {
  TCartesVues* c = Cartes();
  if (!c || c->Nombre() == 0) return;
  // With one map the index is 0 and nothing is asked; with several, the dialog (first argument
  // true) picks one, and a negative result skips the deletion.
  int i = 0;
  if (c->Nombre() > 1) i = TChoixImageDlg::Execute(true, Noms(*c), c->Active(), this);
  bool redessine = false;
  // The deletion needs a Yes; whether to redraw is what SupprimeCarteVue returns.
  if (i >= 0 && platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer l'image " +
                                                                   c->NomImage(i) + " ?") == platform::Answer::Yes) {
    redessine = SupprimeCarteVue(*c, i);
    MajBoutons();
    MajOpacite();
  }
  Fin(redessine);
}

void TPanneauCartes::VisuImageBtnClick() {
  TCartesVues* c = Cartes();
  if (!c) return;
  c->FixeAfficheCarte(!c->AfficheCarte());
  // Here the slider follows visibility only, whereas MajBoutons ties it to the Moins flag.
  OpaciteBar->setEnabled(c->AfficheCarte());
  Fin(true);
}

void TPanneauCartes::OpaciteBarChange(int position) {
  TCartesVues* c = Cartes();
  // Without an active map the slider position is ignored.
  if (!c || c->Active() < 0) return;
  c->FixeOpacite(OpaciteDePosition(position));
  // Redraws directly instead of through Fin, so DessinActif is not called on each step of the
  // slider.
  if (Redessine) Redessine();
}

}  // namespace views
