/*
 * A drawing editor window for a cave's drawing. The constructor builds the tool column's panels
 * and buttons and routes every click through Protege, then DessinActif. init() resets the editing
 * model (Modele), picks the drawing (LeDessinUtile) unless a subclass already set it, and then
 * calls the virtual FormCreate, so a subclass's FormCreate runs on a prepared editor. Mouse and
 * keyboard events reach handlers that dispatch on TypeDeSaisie and on Modele's editing states.
 * TypeSaisieClick is the single mode switch: it ends any editing and takes the mode from the
 * pressed ListeBtn entry. State is shared through ContexteEditorWindows (current patterns and
 * fonts, EditeurOuvert) and the document's DocumentModifie flag. Closing runs FormCloseQuery once,
 * from done. RelogeEditeurDessin, installed on the library's relocation port, keeps the editor's
 * pattern pointers in step when a library moves its objects.
 */
#include "editor/windows/fiche_dessin_manu.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <stdexcept>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/fonte.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/ports_motifs.h"
#include "drawing/deplacable.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/quadrillage.h"
#include "drawing/symbole.h"
#include "editor/contexte_editor.h"
#include "editor/efface_objets_dessin.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/echelle_coupe_dlg.h"
#include "editor/windows/echelle_texte_dlg.h"
#include "foundation/chaines.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/fichier_reseau.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/reseau_tenu.h"
#include "survey/visee.h"
#include "views/contexte_views.h"
#include "views/motifs/form_motif_principal.h"
#include "views/types_fiches.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using T = TTypeDeSaisie;

// Shown read-only in EditAide. The constructor sizes that panel for exactly these 26 lines, so
// adding a line means changing that height too.
const char* const LignesAide[26] = {
    "Touches de raccourcis :",
    "",
    "Majuscule : passe en rectification",
    "F1 : Saisie des lignes",
    "F2 : Saisie des surfaces",
    "F3 : Saisie des symboles",
    "F4 : Saisie des textes",
    "F5 : Saisie des infos de la topo",
    "",
    "En édition d'un dessin :",
    "   Echap : abandon du dessin",
    "   Effacement arrière : efface le dernier point",
    "   Entrée : valide le dessin",
    "   Suppr : en rectification supprime le dessin",
    "            sélectionné",
    "   F : ferme le trait en cours",
    "   D : rattache le trait au compo le plus",
    "        proche",
    "",
    "A : affiche le choix des motifs, des ",
    "     symboles ou des types d'écritures",
    "Q : active/désactive l'accroche ",
    "W : active/désactive l'accroche",
    "\t temporaire",
    "? : affiche/masque cette aide",
    " ",
};

namespace {

// "2.00 m".
QString TexteMetres(double v) {
  return QString::fromStdString(foundation::ReelEnStr(v, 15, 2)).trimmed() + QString::fromUtf8(" m");
}

// The snap radius and grid step lists: a value, or a factor of the current one.
double ValeurListe(const QString& item, double courante) {
  // The texts must match the SensiBox and PasQuadrilBox items exactly, character for character;
  // "0" only appears in the snap list.
  static const struct {
    const char* texte;
    double valeur;
    bool facteur;
  } table[] = {{"0", 0, false},    {"50 cm", 0.5, false}, {"1 m", 1, false},  {"2 m", 2, false},
               {"5 m", 5, false},  {"10 m", 10, false},   {"x2", 2, true},    {"/2", 0.5, true},
               {"x5", 5, true},    {"/5", 0.2, true},     {"x10", 10, true},  {"/10", 0.1, true}};
  for (const auto& t : table)
    if (item == QString::fromUtf8(t.texte)) {
      // A fixed value replaces the current one, so "5 m" gives 5 whatever came before. A factor:
      // current 3, "x5" gives 15; "/5" then gives 15 / round(1 / 0.2) = 15 / 5 = 3.
      if (!t.facteur) return t.valeur;
      // Divisions by the whole number, so that "/2" after "x2" gives the value back.
      return t.valeur < 1 ? courante / std::round(1 / t.valeur) : courante * t.valeur;
    }
  // Text that is not in the table leaves the value unchanged.
  return courante;
}

}  // namespace

// --- Construction ------------------------------------------------------------------------------------

QToolButton* TFicheDessinManu::NouveauBouton(QWidget* parent, const char* nom, const char* aide, const char* texte,
                                             bool bascule) {
  // NoFocus keeps keyboard focus away from the button, so keys keep going to the window's event
  // filter. The button is added to the parent's layout only if the parent has one; otherwise the
  // caller places it.
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setToolTip(QString::fromUtf8(aide));
  b->setText(QString::fromUtf8(texte));
  b->setCheckable(bascule);
  b->setFocusPolicy(Qt::NoFocus);
  if (parent && parent->layout()) parent->layout()->addWidget(b);
  return b;
}

// Expects the window layout's first item to be a box layout (the tool column). Otherwise it
// returns null, and the constructor's panels are created without being inserted.
QBoxLayout* TFicheDessinManu::ColonneOutils() const {
  QLayout* tout = layout();
  return tout && tout->count() > 0 ? qobject_cast<QBoxLayout*>(tout->itemAt(0)->layout()) : nullptr;
}

namespace {

// The panel's controls in their order, its layout deleted (a new one is
// then given to it).
std::vector<QWidget*> RetireControles(QWidget* panneau) {
  // takeAt(0) empties the old layout front to back, so widgets keep their order. Spacers and
  // nested layouts are deleted with their items. The widgets remain children of the panel and only
  // need a new layout.
  std::vector<QWidget*> controles;
  if (QLayout* ancien = panneau->layout()) {
    while (QLayoutItem* item = ancien->takeAt(0)) {
      if (item->widget()) controles.push_back(item->widget());
      delete item;
    }
    delete ancien;
  }
  return controles;
}

}  // namespace

// Control i goes to row i / colonnes and column i % colonnes. Example: 7 controls in 3 columns
// fill rows 0 and 1, and the seventh sits at (2, 0).
void TFicheDessinManu::RangeEnGrille(QWidget* panneau, int colonnes) {
  const std::vector<QWidget*> controles = RetireControles(panneau);
  auto* grille = new QGridLayout(panneau);
  grille->setContentsMargins(0, 0, 0, 0);
  // The rows packed on the left, as the column's other controls.
  grille->setAlignment(Qt::AlignLeft);
  for (size_t i = 0; i < controles.size(); ++i)
    grille->addWidget(controles[i], static_cast<int>(i) / colonnes, static_cast<int>(i) % colonnes);
}

// A new row starts every parRangee controls, so parRangee must be at least 1. Example: 7 controls
// with 5 per row give a row of 5, then a row of 2.
void TFicheDessinManu::RangeEnRangees(QWidget* panneau, int parRangee) {
  const std::vector<QWidget*> controles = RetireControles(panneau);
  auto* colonne = new QVBoxLayout(panneau);
  colonne->setContentsMargins(0, 0, 0, 0);
  QHBoxLayout* rangee = nullptr;
  for (size_t i = 0; i < controles.size(); ++i) {
    if (i % static_cast<size_t>(parRangee) == 0) {
      rangee = new QHBoxLayout;
      rangee->setContentsMargins(0, 0, 0, 0);
      colonne->addLayout(rangee);
    }
    rangee->addWidget(controles[i]);
  }
}

// The base class owns the Noyau created here; Modele is built on that Noyau, this window and the
// shared settings. Registering in EditeurOuvert lets RelogeEditeurDessin find this window.
// BibliothequeEditee records which library this editor draws with, for that same comparison.
TFicheDessinManu::TFicheDessinManu(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheVisuGraphique(parent, std::make_unique<NoyauEditeur>(*this, std::move(reseau))),
      Modele(Noyau(), *this, ContexteEditorWindows().Reglages) {
  setObjectName("FicheDessinManu");
  ContexteEditorWindows().EditeurOuvert = this;
  BibliothequeEditee = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  QBoxLayout* gauche = ColonneOutils();
  // Each panel is inserted before the column's last item, so panels appear in the order they are
  // created, above whatever ends the column.
  const auto panneau = [&](QWidget*& p, const char* nom, bool horizontal) {
    p = new QWidget(this);
    p->setObjectName(nom);
    if (horizontal)
      new QHBoxLayout(p);
    else
      new QVBoxLayout(p);
    p->layout()->setContentsMargins(0, 0, 0, 0);
    if (gauche) gauche->insertWidget(gauche->count() - 1, p);
  };
  // The tool panel of the cave window takes the save, help and real-scale buttons.
  SauveBtn = NouveauBouton(PanelOutils, "SauveBtn", "Enregistre le fichier", "S", false);
  VisuEchelleBtn = NouveauBouton(PanelOutils, "VisuEchelleBtn",
                                 "Visualisation du dessin à l'échelle de dessin réelle", "1:1", false);
  AideBtn = NouveauBouton(PanelOutils, "AideBtn", "Affiche la liste des touches de raccourci", "?", true);
  PkTpBtn = NouveauBouton(PanelOutils, "PkTpBtn", "Affiche / Masque le dessin Carnet électronique", "PT", true);
  // Stays disabled until InitDessin finds that the cave's annex has a notebook drawing.
  PkTpBtn->setEnabled(false);

  panneau(PanelSaisie, "PanelSaisie", true);
  ValidBtn = NouveauBouton(PanelSaisie, "ValidBtn", "valide l'objet en cours d'édition", "OK", false);
  EffaceBtn = NouveauBouton(PanelSaisie, "EffaceBtn", "annule la dernière modification", "<-", false);
  AbandonBtn = NouveauBouton(PanelSaisie, "AbandonBtn", "annule l'édition", "X", false);
  PoubelButon = NouveauBouton(PanelSaisie, "PoubelButon", "supprime l'objet sélectionné", "Suppr", false);
  CouperLigneBtn = NouveauBouton(PanelSaisie, "CouperLigneBtn", "Pour couper la ligne", "/", true);
  // The editing buttons start disabled; the cut tool is also hidden.
  for (QToolButton* b : {ValidBtn, EffaceBtn, AbandonBtn, PoubelButon, CouperLigneBtn}) b->setEnabled(false);
  CouperLigneBtn->setVisible(false);

  panneau(PanelTypeSaisie, "PanelTypeSaisie", false);
  // These mode buttons are linked to their modes only through ListeBtn, built in
  // ConstruitListeBtn.
  SelectBtn = NouveauBouton(PanelTypeSaisie, "SelectBtn", "Active le mode sélection", "Sél", true);
  LigneBtn = NouveauBouton(PanelTypeSaisie, "LigneBtn", "Dessin d'une ligne", "Ligne", true);
  RemplirBtn = NouveauBouton(PanelTypeSaisie, "RemplirBtn", "Dessin d'une surface", "Surf", true);
  SymbBtn = NouveauBouton(PanelTypeSaisie, "SymbBtn", "dessin d'un symbole", "Symb", true);
  TextBtn = NouveauBouton(PanelTypeSaisie, "TextBtn", "dessin d'un texte", "Texte", true);
  InfoTopoBtn = NouveauBouton(PanelTypeSaisie, "InfoTopoBtn", "Récupération des informations topo d'un point",
                              "Info", true);
  CoupeBtn = NouveauBouton(PanelTypeSaisie, "CoupeBtn", "Création d'une section transversale", "Sect", true);
  CreeEcartBtn =
      NouveauBouton(PanelTypeSaisie, "CreeEcartBtn", "Création d'une partie du dessin à l'écart", "Écart", true);
  panneau(AxePanel, "AxePanel", true);
  SelectAxeBtn = NouveauBouton(AxePanel, "SelectAxeBtn", "Active la sélection des visées de rattachement du dessin",
                               "Axe", true);
  DeSelectAxeBtn = NouveauBouton(AxePanel, "DeSelectAxeBtn",
                                 "Désélectionne toutes les visées de rattachement du dessin", "-Axe", false);
  // The fill's tools, shown in tsRemplir.
  panneau(RemplirPanel, "RemplirPanel", true);
  NouvelleLigneBtn = NouveauBouton(RemplirPanel, "NouvelleLigneBtn", "Crée une nouvelle ligne", "+L", true);
  ValidLigneBtn = NouveauBouton(RemplirPanel, "ValidLigneBtn", "Valide la nouvelle ligne", "OkL", false);
  SelectPolyBtn = NouveauBouton(RemplirPanel, "SelectPolyBtn", "Sélectionne une ligne existante", "SelL", true);
  ValidLigneBtn->setEnabled(false);
  RemplirPanel->setVisible(false);
  // The choice between a line and the fills it bounds.
  SelectGrBox = new QGroupBox(QString::fromUtf8("Choix objet sélectionné"), this);
  SelectGrBox->setObjectName("SelectGrBox");
  new QHBoxLayout(SelectGrBox);
  if (gauche) gauche->insertWidget(gauche->count() - 1, SelectGrBox);
  ChangeSelectBtn = NouveauBouton(SelectGrBox, "ChangeSelectBtn", "Sélectionne l'objet suivant", "Suiv", false);
  ValidSelectBtn = NouveauBouton(SelectGrBox, "ValidSelectBtn", "Valide l'objet sélectionné", "OK", false);
  AbandonSelectBtn = NouveauBouton(SelectGrBox, "AbandonSelectBtn", "Abandonne la sélection", "X", false);
  SelectGrBox->setVisible(false);
  // Not placed in any layout here; its visibility follows CreeEcartBtn in TypeSaisieClick.
  SelectViseesEcartBox = new QWidget(this);
  SelectViseesEcartBox->setObjectName("SelectViseesEcartBox");
  SelectViseesEcartBox->setVisible(false);

  panneau(SensibPanel, "SensibPanel", false);
  SensiActiveBtn = NouveauBouton(SensibPanel, "SensiActiveBtn", "Active \\ désactive l'accrochage", "Acc", true);
  AccrocheTmpBtn =
      NouveauBouton(SensibPanel, "AccrocheTmpBtn", "Active l'accrochage du premier point d'une ligne", "Acc1", true);
  SensibPanel->layout()->addWidget(new QLabel(QString::fromUtf8("Sensibilité :"), SensibPanel));
  SensiBox = new QComboBox(SensibPanel);
  SensiBox->setObjectName("SensiBox");
  SensiBox->setFocusPolicy(Qt::NoFocus);
  // The same texts as ValeurListe's table. Index -1 shows no selection, and only the activated
  // signal (a user's choice) is handled.
  for (const char* t : {"0", "50 cm", "1 m", "2 m", "5 m", "10 m", "x2", "/2", "x5", "/5", "x10", "/10"})
    SensiBox->addItem(QString::fromUtf8(t));
  SensiBox->setCurrentIndex(-1);
  SensibPanel->layout()->addWidget(SensiBox);
  SensibLabel = new QLabel(SensibPanel);
  SensibLabel->setObjectName("SensibLabel");
  SensibPanel->layout()->addWidget(SensibLabel);
  ComposTopoBtn = NouveauBouton(SensibPanel, "ComposTopoBtn", "Affiche ou masque les compos des points topo", "Compo",
                                true);

  panneau(QuadrilPanel, "QuadrilPanel", false);
  CarroyageBtn = NouveauBouton(QuadrilPanel, "CarroyageBtn", "Affiche / Masque un quadrillage", "#", true);
  QuadrilPanel->layout()->addWidget(new QLabel(QString::fromUtf8("Pas du Quadrillage :"), QuadrilPanel));
  PasQuadrilBox = new QComboBox(QuadrilPanel);
  PasQuadrilBox->setObjectName("PasQuadrilBox");
  PasQuadrilBox->setFocusPolicy(Qt::NoFocus);
  // The grid step list has no "0" entry, so a grid step of 0 cannot be chosen from it.
  for (const char* t : {"50 cm", "1 m", "2 m", "5 m", "10 m", "x2", "/2", "x5", "/5", "x10", "/10"})
    PasQuadrilBox->addItem(QString::fromUtf8(t));
  PasQuadrilBox->setCurrentIndex(-1);
  QuadrilPanel->layout()->addWidget(PasQuadrilBox);
  PasQuadrilLabel = new QLabel(QuadrilPanel);
  PasQuadrilLabel->setObjectName("PasQuadrilLabel");
  QuadrilPanel->layout()->addWidget(PasQuadrilLabel);

  panneau(MotifsFontesPanel, "MotifsFontesPanel", true);
  MotifsBtn = NouveauBouton(MotifsFontesPanel, "MotifsBtn", "Gestion des motifs de dessin", "Mtf", false);
  DefSymbBtn = NouveauBouton(MotifsFontesPanel, "DefSymbBtn", "Création ou modification d'un symbole", "Smb", false);
  FontesBtn = NouveauBouton(MotifsFontesPanel, "FontesBtn", "Gestion des types d'écritures", "Ft", false);
  EchelleFontesBtn = NouveauBouton(MotifsFontesPanel, "EchelleFontesBtn",
                                   "Modification de l'échelle du dessin par défaut", "1/N", false);
  EchelleCoupeBtn =
      NouveauBouton(MotifsFontesPanel, "EchelleCoupeBtn", "Modification de l'échelle des sections", "S/N", false);

  // The pattern box: the current pattern's preview, or the font's name; a
  // click opens the chooser.
  QWidget* boiteMotif = nullptr;
  panneau(boiteMotif, "BoiteMotif", false);
  imgMotif = new QLabel(boiteMotif);
  imgMotif->setObjectName("imgMotif");
  imgMotif->setFixedSize(50, 50);
  imgMotif->setFrameShape(QFrame::Box);
  imgMotif->setVisible(false);
  boiteMotif->layout()->addWidget(imgMotif);
  editNomFonte = new QLabel(boiteMotif);
  editNomFonte->setObjectName("editNomFonte");
  editNomFonte->setFrameShape(QFrame::Panel);
  editNomFonte->setVisible(false);
  boiteMotif->layout()->addWidget(editNomFonte);
  // Both labels are filtered by this window, so a left-button release on either reaches
  // eventFilter and opens the chooser.
  for (QLabel* l : {imgMotif, editNomFonte}) l->installEventFilter(this);
  // The survey values of InfoTopoBtn.
  PopUpInfoTopo = new QMenu(this);
  PopUpInfoTopo->setObjectName("PopUpInfoTopo");
  for (const char* t : {"Altitude Relative", "Altitude Absolue", "Distance depuis l'entrée", "Id de Station"})
    PopUpInfoTopo->addAction(QString::fromUtf8(t));
  FermerBtn = new QToolButton(this);
  FermerBtn->setObjectName("FermerBtn");
  FermerBtn->setVisible(false);

  // The help panel over the paint box's top right corner.
  EditAide = new QPlainTextEdit(BaseDessin);
  EditAide->setObjectName("EditAide");
  EditAide->setReadOnly(true);
  EditAide->setFocusPolicy(Qt::NoFocus);
  QStringList lignes;
  for (const char* l : LignesAide) lignes << QString::fromUtf8(l);
  EditAide->setPlainText(lignes.join('\n'));
  // The height fits the 26 LignesAide lines plus a 12-pixel margin.
  EditAide->setFixedSize(330, 26 * EditAide->fontMetrics().lineSpacing() + 12);
  EditAide->setVisible(false);

  // The status bar: one centred panel for the prompts.
  StatusBar1 = new QLabel(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setAlignment(Qt::AlignCenter);
  if (auto* cadre = qobject_cast<QVBoxLayout*>(CadreDessin->layout())) cadre->addWidget(StatusBar1);

  // Every button wired this way runs its handler in Protege and then calls DessinActif, even when
  // the handler raised a documented error.
  const auto relie = [this](QToolButton* b, std::function<void()> f) {
    connect(b, &QToolButton::clicked, this, [this, f] {
      Protege(f);
      DessinActif();
    });
  };
  // All mode buttons share TypeSaisieClick, which tells them apart by the sender.
  for (QToolButton* b : {SelectBtn, LigneBtn, RemplirBtn, SymbBtn, TextBtn, CreeEcartBtn, SelectAxeBtn})
    relie(b, [this, b] { TypeSaisieClick(b); });
  relie(InfoTopoBtn, [this] { InfoTopoBtnClick(); });
  relie(CoupeBtn, [this] { CoupeBtnClick(); });
  relie(NouvelleLigneBtn, [this] { NouvelleLigneBtnClick(); });
  relie(ValidLigneBtn, [this] { ValidLigneBtnClick(); });
  relie(SelectPolyBtn, [this] { SelectPolyBtnClick(); });
  relie(ValidBtn, [this] { ValidBtnClick(); });
  relie(EffaceBtn, [this] { EffaceBtnClick(); });
  relie(AbandonBtn, [this] { AbandonBtnClick(AbandonBtn); });
  relie(PoubelButon, [this] { PoubelButonClick(); });
  relie(CouperLigneBtn, [this] { CouperLigneBtnClick(); });
  relie(ChangeSelectBtn, [this] { ChangeSelectBtnClick(); });
  relie(ValidSelectBtn, [this] { ValidSelectBtnClick(); });
  relie(AbandonSelectBtn, [this] { AbandonSelectBtnClick(); });
  relie(DeSelectAxeBtn, [this] { DeSelectAxeBtnClick(); });
  relie(SensiActiveBtn, [this] { SensiActiveBtnClick(); });
  // Both snap buttons call the same handler, which reads the state of both.
  relie(AccrocheTmpBtn, [this] { SensiActiveBtnClick(); });
  relie(ComposTopoBtn, [this] { ComposTopoBtnClick(); });
  relie(CarroyageBtn, [this] { CarroyageBtnClick(); });
  relie(SauveBtn, [this] { SauveBtnClick(); });
  relie(AideBtn, [this] { AideBtnClick(); });
  relie(VisuEchelleBtn, [this] { VisuEchelleBtnClick(); });
  relie(EchelleFontesBtn, [this] { EchelleFontesBtnClick(EchelleFontesBtn); });
  relie(EchelleCoupeBtn, [this] { EchelleCoupeBtnClick(EchelleCoupeBtn); });
  // The three library buttons share one handler, which picks the pattern kinds from the sender.
  for (QToolButton* b : {MotifsBtn, DefSymbBtn, FontesBtn}) relie(b, [this, b] { MotifsBtnClick(b); });
  connect(SensiBox, &QComboBox::activated, this, [this](int i) {
    Protege([this, i] { SensiBoxChange(i); });
    DessinActif();
  });
  connect(PasQuadrilBox, &QComboBox::activated, this, [this](int i) {
    Protege([this, i] { PasQuadrilBoxChange(i); });
    DessinActif();
  });
  relie(PkTpBtn, [this] { PkTpBtnClick(); });
  // These run before the rearrangement below, so the rows it builds include the controls they add.
  ConstruitNotes();
  ConstruitGroupesEcart();
  ConstruitImports();
  // The pattern buttons on one row, the import buttons under them: one row
  // of all would widen the tool column and narrow the drawing.
  RangeEnRangees(MotifsFontesPanel, 5);
  // The zoom buttons three to a row: with a mode's groups shown, the column
  // still fits the window.
  RangeEnGrille(PanelZooms, 3);
  // The window filters its own events; this is how keys reach FormKeyDownEditeur and
  // FormKeyUpEditeur.
  installEventFilter(this);
}

// EditeurOuvert is cleared only if it still points to this window, so an editor registered later
// is not unregistered.
TFicheDessinManu::~TFicheDessinManu() {
  RendAnnexes();
  if (ContexteEditorWindows().EditeurOuvert == this) ContexteEditorWindows().EditeurOuvert = nullptr;
}

// Only runtime_error is caught; any other exception goes on to the caller.
void TFicheDessinManu::Protege(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    // A documented error, with its own message; a programming error goes on.
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, e.what());
    // The element in progress goes: nothing of it was stored yet; an
    // element under modification takes its stored state again.
    AbandonneEdition();
  }
}

// Returns null when the active cave has no annex. An altitude drawing returns LeDessinAlti;
// otherwise it returns the plan drawing owned by the annex.
drawing::TDonneesDessinBasique* TFicheDessinManu::DessinChoisi() {
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(Noyau().CaviteActive());
  if (!annexe) return nullptr;
  if (foundation::EstDessinAlti()) return annexe->LeDessinAlti;
  return annexe->LeDessinPlani.get();
}

drawing::TListeDonneesDessin* TFicheDessinManu::LesDonneesDessin() const {
  return LeDessinUtile ? &LeDessinUtile->ListeDonneesDessin : nullptr;
}

// InitFiche is true for the whole setup. The order matters: the model's states are reset before
// Modele.Commence gets the drawing's list. The base editor is created before the shots of
// reference are read from the drawing. FormCreate comes last, so ListeBtn exists when the mode
// buttons are enabled.
void TFicheDessinManu::init() {
  InitFiche = true;
  Modele.InverseTopo = Modele.SelectParNum = false;
  Modele.DerAccroche = TAccroche::Temporaire;
  // The editing states a window starts without.
  Modele.DebuteEdition();
  Modele.EditeUnePartie(views::ContexteViews().Visu.EditionEcart);
  // A subclass may have set LeDessinUtile before init; only otherwise is the active cave's drawing
  // taken.
  if (!LeDessinUtile) LeDessinUtile = DessinChoisi();
  Modele.Commence(LesDonneesDessin());
  // An empty drawing opened outside offset-part editing gets scale -1. InitDessin skips negative
  // scales when it sets the snap radius.
  if (LeDessinUtile && !Modele.Ecart().EditionOuverte() && LeDessinUtile->DessinVide())
    LeDessinUtile->EchelleDessin = -1;
  Noyau().Cree();
  if (LeDessinUtile) Noyau().LesViseesActives = LeDessinUtile->ViseesDeRef();
  CaleNoteActif = RecalEnCours = false;
  ControleMotifsCourants();
  HorzTailleMin = -1;
  VertTailleMin = 850;
  MargeDessinBas = 80;
  Modele.ToutesAccrochables = true;
  MajBoutonsNotes();
  GereSauveBtn();
  Noyau().AfficherPointEnable = !foundation::EstDessinCoupe();
  MajVisuEchelleBtn();
  FormCreate();
  // Each mode button is enabled according to ModeConstruit, which subclasses override to hide
  // modes.
  for (const TBtnSaisie& b : ListeBtn) b.UnBouton->setEnabled(ModeConstruit(b.tsBtn));
  DeSelectAxeBtn->setEnabled(ModeConstruit(T::tsAxe));
  InitFiche = false;
}

// A current line, fill or symbol that is missing or no longer in the library is replaced by the
// library's first element of that kind. The current font must also not be a survey-info font; the
// first font that is not one is taken, or null if there is none.
void TFicheDessinManu::ControleMotifsCourants() {
  drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  if (!bib) return;
  TReglagesEditeur& r = ContexteEditorWindows().Reglages;
  const auto controle = [](drawing::TObjetMotifdeBase*& courant, const drawing::TListeMotifsBase& liste) {
    if (!courant || liste.IndexOf(courant) < 0) courant = liste.UnObjet(0);
  };
  controle(r.TraitCourant, bib->ListeTraits);
  controle(r.RempliCourant, bib->ListeRemplis);
  controle(r.SymboleCourant, bib->ListeSymboles);
  const auto estInfo = [](const drawing::TObjetMotifdeBase* m) {
    const auto* f = dynamic_cast<const drawing::TFontObjetType*>(m);
    return f && f->EstInfoTopo();
  };
  if (!r.FonteCourante || bib->ListeFontes.IndexOf(r.FonteCourante) < 0 || estInfo(r.FonteCourante)) {
    r.FonteCourante = nullptr;
    for (int i = 0; i < bib->ListeFontes.Count(); ++i)
      if (!estInfo(bib->ListeFontes.UnObjet(i))) {
        r.FonteCourante = bib->ListeFontes.UnObjet(i);
        break;
      }
  }
}

// The ValidBtn tooltip is kept in HintValidBtn so it can be put back later.
void TFicheDessinManu::FormCreate() {
  Modele.SensiActive = true;
  ConstruitListeBtn();
  HintValidBtn = ValidBtn->toolTip();
  Noyau().ComposCoupe = true;
}

// Each entry holds a button, its mode, the status prompt shown on entering the mode, and whether
// the mode has its own snap. TypeSaisieClick without a sender takes entry (previous mode value −
// 1), so the entries' order is tied to the modes' numeric values.
void TFicheDessinManu::ConstruitListeBtn() {
  ListeBtn = {
      {SelectBtn, T::tsRectif, "", true},
      {LigneBtn, T::tsLigne, "", false},
      {RemplirBtn, T::tsRemplir, "", false},
      {SymbBtn, T::tsSymbole, "", false},
      {TextBtn, T::tsTexte, "", false},
      {InfoTopoBtn, T::tsInfoTopo, "", true},
      {CoupeBtn, T::tsCoupe, "indiquez le point de la section", true},
      {CreeEcartBtn, T::tsEcart, "", true},
      {SelectAxeBtn, T::tsAxe, "", true},
  };
}

// Sets the kinds shown by default and returns 1 as this window's form type.
int TFicheDessinManu::iTypeFiche() {
  Noyau().AffichageDefaut =
      views::EnsembleTypes({odCompos, odPtLever, odGalerie, odDessin, odHabillage, odTexte, odAutreNiveau, odCoupes,
                            odCoupesLever, odCoupesDessin, odCoupesHabillage, odCoupesTexte, odEcarts, odEcartsLevers,
                            odEcartsGaleries, odEcartsDessin, odEcartsHabillage, odEcartsTexte});
  return 1;
}

// Slots 1 to 4 of FontesInfoTopo get the first font of each survey-info kind; slot 0 stays empty.
// The base core's InitDessin runs last, after the selectable kinds, the annexes and the mode are
// set.
void TFicheDessinManu::InitDessin() {
  TReglagesEditeur& r = ContexteEditorWindows().Reglages;
  r.FontesInfoTopo = {};
  if (drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau)
    for (int i = 0; i < bib->ListeFontes.Count(); ++i) {
      auto* f = dynamic_cast<drawing::TFontObjetType*>(bib->ListeFontes.UnObjet(i));
      const int k = f ? static_cast<int>(f->InfoTopoFnte) : 0;
      if (k >= 1 && k <= 4 && !r.FontesInfoTopo[static_cast<size_t>(k)]) r.FontesInfoTopo[static_cast<size_t>(k)] = f;
    }
  Noyau().MonoCavite = true;
  // The snap radius is the scale over 1000. Example: a scale of 500 gives 0.5 m.
  if (LeDessinUtile && LeDessinUtile->EchelleDessin >= 0)
    Noyau().FixeRayonAccroche(LeDessinUtile->EchelleDessin / 1000.0);
  Modele.LastSensibilite = Noyau().RayonAccroche();
  AfficheSensibilite();
  PasQuadrilLabel->setText(TexteMetres(drawing::ContexteDrawing().Dessin.PasQuadrillage));
  Modele.DerMotifEnCours = nullptr;
  Noyau().SetSelectable(views::EnsembleTypes({odDessin, odHabillage, odTexte, odCoupes, odEcarts}));
  Noyau().TraceEnCours = false;
  const survey::TCavite* c = Noyau().CaviteActive();
  setWindowTitle(QString::fromUtf8(" - cavité : ") + QString::fromStdString(c ? c->NomCavite : std::string()));
  const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
  PkTpBtn->setEnabled(annexe && annexe->PkTpExiste());
  PrendAnnexes();
  InitCalageNote(true);
  Modele.AucuneSaisie();
  TypeDeSaisie = T::tsAucun;
  DeSelectAxeBtnClick();
  Noyau().TNoyauVisuGraphique::InitDessin();
}

// --- Modes -----------------------------------------------------------------------------------------------

bool TFicheDessinManu::ModeDessin() const { return Modele.ModeDessin(); }

// With a sender, the mode is that of the pressed button if it is still checked after the click. A
// button raised by its own click, or a sender outside ListeBtn, leaves the mode at tsAucun.
void TFicheDessinManu::TypeSaisieClick(QObject* Sender) {
  // Leave the offset-part choice and the survey-value button.
  if (TypeDeSaisie == T::tsEcart) AbandonSelectEcartBtnClick();
  // End a section awaiting its point.
  if (Modele.Coupe().Creation()) Noyau().RestoreSelectable();
  Modele.AttendCoupe(false);
  // Remember the snap state of the drawing mode being left.
  Modele.QuitteAccroche(SensiActiveBtn->isChecked(), AccrocheTmpBtn->isChecked());
  // The editing in progress ends through the editor's one end, before the
  // mode is left: an element, fill or frame under modification takes its
  // stored state again (and selecting is the mode left), a new one is
  // dropped, the offset part's modification closes.
  AbandonneEdition();
  // No mode until the buttons say which.
  Noyau().TraceEnCours = false;
  // The previous mode is needed to take the mode back when there is no sender, and to decide
  // whether the pattern box is rebuilt.
  const T precedent = TypeDeSaisie;
  TypeDeSaisie = T::tsAucun;
  FixeStatut({});
  // Drop the polyline choice, the selection frame and the selection.
  Modele.ChoisitLignes(false);
  if (Noyau().DebutCadre) {
    Noyau().DebutCadre = false;
    Noyau().Repeint();
  }
  DeSelectDessin();
  // The mode of the button pressed, or the previous mode taken again.
  bool accroche = false;
  // The mode buttons behave as a radio group: every button but the sender is raised.
  if (Sender) {
    for (const TBtnSaisie& b : ListeBtn)
      if (b.UnBouton != Sender) b.UnBouton->setChecked(false);
    for (const TBtnSaisie& b : ListeBtn)
      if (b.UnBouton == Sender && b.UnBouton->isChecked()) {
        TypeDeSaisie = b.tsBtn;
        FixeStatut(QString::fromStdString(b.UnTexte));
        accroche = b.UneAccroche;
      }
  } else if (precedent != T::tsAucun) {
    // Example: a previous mode with value 3 gives ListeBtn[2]. An index outside the list leaves
    // the mode at tsAucun.
    const size_t i = static_cast<size_t>(precedent) - 1;
    if (i < ListeBtn.size()) {
      TypeDeSaisie = ListeBtn[i].tsBtn;
      FixeStatut(QString::fromStdString(ListeBtn[i].UnTexte));
      accroche = ListeBtn[i].UneAccroche;
    }
  }
  // The survey-value button keeps the caption of its value only in its mode.
  if (TypeDeSaisie != T::tsInfoTopo) InfoTopoBtn->setText(QString::fromUtf8("Info"));
  // The selection flags and the snap buttons of the new mode.
  DeSelectAxeBtn->setEnabled(ModeConstruit(T::tsAxe) && !SelectViseesEcartBox->isVisible());
  Noyau().TraceEnCours = ModeDessin();
  // Shots are chosen by clicking only in the offset-part and axis modes.
  Modele.ChoisitVisees(TypeDeSaisie == T::tsEcart || TypeDeSaisie == T::tsAxe);
  SelectGrBox->setVisible(false);
  // A drawing mode without its own snap takes the last one used.
  const TAccroche accrocheMode = Modele.AccrocheDuMode(accroche);
  AccrocheTmpBtn->setChecked(accrocheMode == TAccroche::Temporaire);
  SensiActiveBtn->setChecked(accrocheMode == TAccroche::Sensi);
  Modele.FinEdition();
  // Point information in plan only, without a mode.
  Noyau().AfficherPointEnable = !foundation::EstDessinCoupe() && TypeDeSaisie == T::tsAucun;
  // The font of the text about to be placed: the current one, or the info
  // font of the chosen survey value.
  TReglagesEditeur& r = ContexteEditorWindows().Reglages;
  drawing::TFontObjetType*& saisie = ContexteEditor().Texte.FonteSaisie;
  if (TypeDeSaisie == T::tsTexte) saisie = dynamic_cast<drawing::TFontObjetType*>(r.FonteCourante);
  // A survey-info value outside 0 to 4 leaves the input font as it was. Value 0 picks slot 0,
  // which InitDessin leaves empty.
  if (TypeDeSaisie == T::tsInfoTopo && r.TypeInfoTopo >= 0 && r.TypeInfoTopo < 5)
    saisie = dynamic_cast<drawing::TFontObjetType*>(r.FontesInfoTopo[static_cast<size_t>(r.TypeInfoTopo)]);
  // The pattern list, the fill panel and the offset-part box of the mode.
  if (TypeDeSaisie != precedent) InitMotifBox();
  RemplirPanel->setVisible(RemplirBtn->isChecked());
  SelectViseesEcartBox->setVisible(CreeEcartBtn->isChecked());
  // Applies the snap checks just set for the new mode.
  SensiActiveBtnClick();
  if (ModeDessin() || TypeDeSaisie == T::tsEcart) PrepareModeDessin();
  // The section mode taken again awaits its point again.
  if (!Sender && TypeDeSaisie == T::tsCoupe) AttendPointDeCoupe();
  DessinActif();
}

// Called on entering a drawing or offset-part mode, and again after Esc abandons a new element.
void TFicheDessinManu::PrepareModeDessin() {
  InitMotifBox();
  // An element of the drawing taken back for modification keeps its selection; only a new element
  // clears it.
  const bool existant = Modele.ModifieExistant();
  // A curve text taken back for modification keeps its mode.
  if (ModeDessin() || TypeDeSaisie == T::tsTexteCourbe) {
    Noyau().FixeCurseur(Curseur::Croix);
    if (!existant && TypeDeSaisie == T::tsInfoTopo) ContexteEditorWindows().Reglages.TexteSaisi.clear();
  } else {
    // Outside a drawing mode an element in progress ends as every editing does.
    if (Noyau().ObjetEnCours) AbandonneEdition();
    Noyau().FixeCurseur(Curseur::Normal);
  }
  if (!existant) {
    DeSelectDessin();
    Noyau().Repeint();
    PoubelButon->setEnabled(false);
  }
  // A fill starts by picking existing lines, unless an existing fill is
  // modified on a line of its own.
  if (TypeDeSaisie == T::tsRemplir) {
    // The selected line may be null or not a line; the fill then starts by picking lines.
    const auto* ligne = dynamic_cast<const drawing::TDessinLigne*>(Modele.LigneSelectee);
    if (existant && NouvelObjetRempli && NouvelObjetRempli->ACree(ligne))
      NouvelleLigneBtnClick();
    else
      SelectPolyBtnClick();
  }
  if (AccrocheTmpBtn->isChecked()) SensiActiveBtnClick();
  if (TypeDeSaisie == T::tsEcart)
    FixeStatut(QString::fromUtf8("sélectionnez les visées sur lesquelles le dessin à l'écart va s'appuyer"));
  DessinActif();
  // A new text: its dialog, then the text at the mouse (the preparation run
  // while the pattern box asks for the scale leaves it to the one after).
  if (TypeDeSaisie == T::tsTexte && !existant && !demandeEchelle_ && !Noyau().ObjetEnCours) NouveauTexte();
}

// The status text lives in the single StatusBar1 label.
QString TFicheDessinManu::TexteStatut() const { return StatusBar1->text(); }
void TFicheDessinManu::FixeStatut(const QString& s) { StatusBar1->setText(s); }

// --- Mouse --------------------------------------------------------------------------------------------------

void TFicheDessinManu::BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  Protege([&] { SourisAppuyeeEditeur(b, t, x, y); });
}

// TheButton is kept because ClicEditeur runs on the later click event and checks it. A press on a
// frame handle is taken by AppuiCadre and goes no further.
void TFicheDessinManu::SourisAppuyeeEditeur(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  TheButton = b;
  Noyau().TNoyauVisuGraphique::BaseDessinMouseDown(b, t, x, y);
  if (AppuiCadre(b, t, x, y)) return;
  if (Modele.Etats().ModeSommets) Modele.AppuiSommet(b == Bouton::Gauche, foundation::EcranVersDessin({x, y}));
}

void TFicheDessinManu::BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) {
  const TEtatsEdition& e = Modele.Etats();
  // A vertex about to be deleted: no panning, no rubber line.
  if (e.ModeSommets && e.SommetSupprime) {
    Noyau().XSouris = x;
    Noyau().YSouris = y;
    return;
  }
  // Computed before the base handler runs, so it compares against the position stored before this
  // move.
  const bool bouge = x != Noyau().XSourisVd || y != Noyau().YSourisVd;
  Noyau().TNoyauVisuGraphique::BaseDessinMouseMove(t, x, y);
  // Only the frame drag runs inside Protege; the vertex drag does not.
  if (bouge) Protege([&] { GlisseCadre(x, y); });
  if (bouge) Modele.GlisseSommet(foundation::EcranVersDessin({x, y}));
}

void TFicheDessinManu::BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  Protege([&] { SourisRelacheeEditeur(b, t, x, y); });
}

// The base handler runs first. A frame release returns at once; otherwise a vertex in progress is
// released before any shot choice.
void TFicheDessinManu::SourisRelacheeEditeur(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  Noyau().TNoyauVisuGraphique::BaseDessinMouseUp(b, t, x, y);
  const TEtatsEdition& e = Modele.Etats();
  if (RelacheCadre(b, x, y)) return;
  if (e.ModeSommets || e.SommetSupprime || e.SommetDeplace)
    Modele.RelacheSommet(b == Bouton::Gauche, foundation::EcranVersDessin({x, y}));
  // Shots are chosen at each release in the modes that choose them, not by
  // a calibration's clicks.
  if (b != Bouton::Gauche || Noyau().RegleActive || CaleNoteActif || RecalEnCours) return;
  if (TypeDeSaisie == T::tsEcart || TypeDeSaisie == T::tsAxe || TypeDeSaisie == T::tsInverse) {
    // Alt+click selects with SelectVisees; other clicks go to MultiSelectVisees with the button
    // and keys. Either way the offset or axis choice is updated afterwards.
    if (QGuiApplication::keyboardModifiers() & Qt::AltModifier)
      Noyau().SelectVisees();
    else
      Noyau().MultiSelectVisees(b, t);
    MajChoixVisees();
  }
}

void TFicheDessinManu::BaseDessinClick() {
  Protege([this] { ClicEditeur(); });
}

// Point information is turned off only for the base click while an image is calibrated, then
// restored to its earlier value.
void TFicheDessinManu::ClicEditeur() {
  // No point information while an image is calibrated.
  const bool info = Noyau().AfficherPointEnable;
  if (CaleNoteActif || RecalEnCours) Noyau().AfficherPointEnable = false;
  Noyau().TNoyauVisuGraphique::BaseDessinClick();
  Noyau().AfficherPointEnable = info;
  // Only a plain left click on the drawing goes on.
  const TEtatsEdition& e = Modele.Etats();
  if (TheButton != Bouton::Gauche || Noyau().RegleActive || Modele.InverseTopo || e.ModeSommets || e.PoigneeCoupe ||
      Noyau().PageSelectee || SelectGrBox->isVisible())
    return;
  // What awaits the click, as it stands when the click comes (a step below
  // may make another wait for the next click).
  const bool quadrillage = Noyau().CreeQuadrillage, cale = CaleNoteActif, recale = RecalEnCours,
             coupe = Modele.Coupe().Creation(), rattache = e.RectifCoupe, coupeLigne = e.CoupeLigneActive;
  // Drawing or selecting when nothing else awaits a click.
  if (!quadrillage && !cale && !recale && !coupe && !rattache && !coupeLigne) {
    // A curve text under modification is handled like a drawing mode.
    if (ModeDessin() || TypeDeSaisie == T::tsTexteCourbe) {
      if (Modele.SelectPoly())
        ClicSelectPoly();
      else
        ClicDessin();
    } else if (TypeDeSaisie == T::tsRectif && !Modele.ModifieExistant()) {
      ClicSelection();
    }
    return;
  }
  // Otherwise the click goes to what awaits it.
  if (quadrillage) ClicQuadrillage();
  if (cale)
    AjoutNoteBtnClick(nullptr);
  else if (recale)
    RecaleNoteBtnClick(nullptr);
  if (coupe) ClicNouvelleCoupe();
  if (rattache) ClicRattacheCoupe();
  if (coupeLigne) ClicCoupeLigne();
}

void TFicheDessinManu::BaseDessinDblClick() {
  Protege([this] { DoubleClicEditeur(); });
}

// Blocked when several elements are selected or when the model forbids double clicks. In tsRectif
// the reopen flag is set only around the opening of the section editor under the mouse.
void TFicheDessinManu::DoubleClicEditeur() {
  if (Noyau().PlusieursSelectes() || Modele.Etats().DoubleClicBloque) return;
  if (TypeDeSaisie == T::tsRectif) {
    // A frame's modification ends before the editor under the mouse opens.
    AbandonneEdition();
    Modele.RouvreCadre(true);
    OuvreCoupeSousSouris();
    Modele.RouvreCadre(false);
    return;
  }
  // A double click while a section is being created on the notebook drawing creates the section
  // from the sketch.
  if (Modele.Coupe().Creation() && Noyau().EstDessinPkTp) {
    CoupeDepuisCroquis();
    return;
  }
  Noyau().TNoyauVisuGraphique::BaseDessinDblClick();
}

// The modifiers come from the wheel event seen by eventFilter. While a placed element is moved,
// Shift rotates it and Ctrl resizes it (both together do both); otherwise the base zooms.
void TFicheDessinManu::FormMouseWheel(bool enAvant, int32_t x, int32_t y) {
  const bool maj = modifsMolette_ & Qt::ShiftModifier, ctrl = modifsMolette_ & Qt::ControlModifier;
  if (Modele.SaisieDeplace && Noyau().DessinDeplTmp && (maj || ctrl)) {
    if (maj) TourneObjet(enAvant);
    if (ctrl) DimensionneObjet(enAvant);
    return;
  }
  Noyau().TNoyauVisuGraphique::FormMouseWheel(enAvant, x, y);
}

void TFicheDessinManu::FormClose() { Noyau().TNoyauVisuGraphique::FormClose(); }

// --- Keyboard ---------------------------------------------------------------------------------------------

bool TFicheDessinManu::eventFilter(QObject* objet, QEvent* e) {
  // A click on the pattern box opens the chooser.
  if ((objet == imgMotif || objet == editNomFonte) && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    Protege([&] {
      if (objet == imgMotif)
        imgMotifClick();
      else
        editNomFonteClick();
    });
    DessinActif();
    // Returning true consumes the release so the label does nothing more with it.
    return true;
  }
  if (objet == this && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::ShortcutOverride) {
      // The window's keys are its own, never a button's shortcut.
      e->accept();
      // Accepting the override makes Qt deliver the key to the window as a key press instead of
      // firing a shortcut; returning false lets the event go on.
      return false;
    }
    bool utilise = false;
    // If the handler throws, utilise stays false.
    Protege([&] { utilise = FormKeyDownEditeur(k->key(), k->modifiers()); });
    // Enter and Esc never close the window.
    if (utilise || k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return true;
  }
  if (objet == this && e->type() == QEvent::KeyRelease) {
    // A key held repeats: only its last release counts.
    auto* k = static_cast<QKeyEvent*>(e);
    if (!k->isAutoRepeat()) Protege([&] { FormKeyUpEditeur(k->key()); });
  }
  // The help panel follows the paint box's size; AideBtnClick moves it back to the top right
  // corner.
  if (objet == BaseDessin && e->type() == QEvent::Resize && EditAide->isVisible()) AideBtnClick();
  // The wheel's keys as the event gives them, for FormMouseWheel.
  if ((objet == BaseDessin || objet == this) && e->type() == QEvent::Wheel)
    modifsMolette_ = static_cast<QWheelEvent*>(e)->modifiers();
  return TFicheVisuGraphique::eventFilter(objet, e);
}

// Returns whether the key was used; a single key may trigger more than one action. Only Shift,
// Ctrl, Alt and Meta count as modifiers, so a keypad Enter counts as having none.
bool TFicheDessinManu::FormKeyDownEditeur(int key, Qt::KeyboardModifiers m) {
  const Qt::KeyboardModifiers mods = m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool aucun = mods == Qt::NoModifier;
  const bool ctrlSeul = mods == Qt::ControlModifier;
  const bool echap = key == Qt::Key_Escape;
  // Esc alone, or with Ctrl held for vertex mode or a section frame's
  // handles: the keyboard then gives it with the Control modifier.
  const bool echapSeul = echap && (aucun || ctrlSeul);
  bool utilise = false;
  // Esc goes to the graphics core first; handling continues even when the core used it.
  if (echap && Noyau().TNoyauGraphique::FormKeyDown(ToucheEchap)) utilise = true;
  const TEtatsEdition& e = Modele.Etats();
  const auto bascule = [](QToolButton* b) { b->setChecked(!b->isChecked()); };
  // Esc during grid placing: consumed.
  if (echap && Noyau().CreeQuadrillage) {
    // Raising the button ends the placing and gives the selectable kinds back.
    CarroyageBtn->setChecked(false);
    CarroyageBtnClick();
    FixeStatut({});
    Noyau().AfficheAccroche = false;
    Noyau().Repeint();
    return true;
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && aucun && ValidBtn->isEnabled()) {
    ValidBtnClick();
    utilise = true;
  }
  if (key == Qt::Key_Backspace && aucun && EffaceBtn->isEnabled()) {
    EffaceBtnClick();
    utilise = true;
  }
  if (echapSeul) {
    // Every editing ends through the editor's one end: an element or fill
    // in progress or under modification (vertex mode and the cut tool
    // included), a frame's modification, the line/fill choice, a background
    // waiting for its calibration points.  A new element's mode is then
    // prepared again for the next one, as the abandon button does.  The
    // mode stays as its button shows it: the section mode still awaits its
    // point on the shots, as the offset part's mode its shots.
    const bool nouveau = (Noyau().ObjetEnCours || Modele.RemplissageEnCours()) && !Modele.ModifieExistant() &&
                         (ModeDessin() || TypeDeSaisie == T::tsTexteCourbe);
    TermineEdition();
    if (nouveau) PrepareModeDessin();
    if (Noyau().DebutCadre) {
      Noyau().DebutCadre = false;
      Noyau().Repeint();
    }
    // A new text the preparation put at the mouse keeps its buttons.
    if (!Modele.EditionEnCours()) DeSelectDessin();
    utilise = true;
  }
  if (key == Qt::Key_Delete && aucun && PoubelButon->isEnabled()) {
    PoubelButonClick();
    utilise = true;
  }
  // A opens the chooser only while some mode is active.
  if (key == Qt::Key_A && aucun && TypeDeSaisie != T::tsAucun) {
    ChoixMotif();
    utilise = true;
  }
  // F closes only a line that is being traced.
  if (key == Qt::Key_F && aucun && TypeDeSaisie == T::tsLigne && Noyau().ObjetEnCours) {
    FermeLigne();
    utilise = true;
  }
  if (key == Qt::Key_D && aucun && (TypeDeSaisie == T::tsLigne || TypeDeSaisie == T::tsRemplir)) {
    ClicAccroche();
    utilise = true;
  }
  if (key == Qt::Key_Q && aucun) {
    bascule(SensiActiveBtn);
    SensiActiveBtnClick();
    utilise = true;
  }
  if (key == Qt::Key_W && aucun) {
    bascule(AccrocheTmpBtn);
    SensiActiveBtnClick();
    utilise = true;
  }
  if (key == Qt::Key_Comma && aucun) {
    bascule(AideBtn);
    AideBtnClick();
    utilise = true;
  }
  // F1 to F4 toggle the button first, as a click would, so TypeSaisieClick sees it checked and
  // enters the mode, or sees it raised and leaves the mode.
  if (aucun) {
    QToolButton* f = key == Qt::Key_F1 ? LigneBtn
                     : key == Qt::Key_F2 ? RemplirBtn
                     : key == Qt::Key_F3 ? SymbBtn
                     : key == Qt::Key_F4 ? TextBtn
                                         : nullptr;
    // Not while the mode buttons are put away (a calibration).
    if (f && f->isVisible() && f->isEnabled()) {
      bascule(f);
      TypeSaisieClick(f);
      utilise = true;
    }
    // F5 toggles the survey-info button in the same way.
    if (key == Qt::Key_F5 && InfoTopoBtn->isVisible() && InfoTopoBtn->isEnabled()) {
      bascule(InfoTopoBtn);
      InfoTopoBtnClick();
      utilise = true;
    }
  }
  // Saving as its button: only when the button offers it.
  if (key == Qt::Key_S && ctrlSeul && SauveBtn->isVisible() && SauveBtn->isEnabled()) {
    SauveBtnClick();
    utilise = true;
  }
  // Ctrl+Enter opens the text in progress in the text, survey-info and curve-text modes.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ctrlSeul &&
      (TypeDeSaisie == T::tsTexte || TypeDeSaisie == T::tsInfoTopo || TypeDeSaisie == T::tsTexteCourbe)) {
    OuvreTexteEnCours();
    utilise = true;
  }
  // Rotating and resizing by key only apply while a placed element is being moved.
  const bool deplace = Modele.SaisieDeplace && Noyau().DessinDeplTmp;
  if ((key == Qt::Key_Left || key == Qt::Key_Right) && deplace) {
    TourneObjet(key == Qt::Key_Left);
    utilise = true;
  }
  const bool pave = m & Qt::KeypadModifier;
  // Up or keypad + enlarges; Down or keypad − shrinks.
  const bool taille = key == Qt::Key_Up || key == Qt::Key_Down || (pave && (key == Qt::Key_Plus || key == Qt::Key_Minus));
  if (deplace && taille) {
    DimensionneObjet(key == Qt::Key_Up || key == Qt::Key_Plus);
    utilise = true;
  }
  // Pressing Control enters vertex mode only when an existing element is modified and its last
  // point is traced; it also offers a section frame's handles.
  if (key == Qt::Key_Control) {
    if (Modele.ModifieExistant() && Noyau().TraceDerPoint) {
      EntreModeSommets();
      utilise = true;
    }
    if (e.RectifCoupe) {
      Modele.OffrePoignees(true);
      utilise = true;
    }
  }
  // Ctrl+Alt+F5 searches an element by number, only in selection mode.
  if (key == Qt::Key_F5 && mods == (Qt::ControlModifier | Qt::AltModifier) && TypeDeSaisie == T::tsRectif) {
    ChercheParNumero();
    utilise = true;
  }
  // Ctrl+Right steps to the next shots; the offset or axis choice is updated in those modes.
  if (key == Qt::Key_Right && ctrlSeul && (Modele.InverseTopo || Modele.SelectionAxeActive())) {
    Noyau().SelectViseesSuivantes();
    if (TypeDeSaisie == T::tsAxe || TypeDeSaisie == T::tsEcart) MajChoixVisees();
    utilise = true;
  }
  return utilise;
}

// Releasing Control leaves vertex mode; every key release withdraws the section handles.
void TFicheDessinManu::FormKeyUpEditeur(int key) {
  if (key == Qt::Key_Control && Modele.Etats().ModeSommets) SortModeSommets();
  Modele.OffrePoignees(false);
}

// --- Snap ----------------------------------------------------------------------------------------------------

void TFicheDessinManu::AfficheSensibilite() { SensibLabel->setText(TexteMetres(Modele.LastSensibilite)); }

// An index below 0 is ignored. Example: current 1 m, "x2" gives 2 m; the radius is applied only
// while snap is active.
void TFicheDessinManu::SensiBoxChange(int index) {
  if (index < 0) return;
  Modele.LastSensibilite = ValeurListe(SensiBox->itemText(index), Modele.LastSensibilite);
  AfficheSensibilite();
  if (Modele.SensiActive) Noyau().FixeRayonAccroche(Modele.LastSensibilite);
  Noyau().Repeint();
}

// Snap is on when either button is pressed.
void TFicheDessinManu::SensiActiveBtnClick() {
  Modele.ActiveAccroche(SensiActiveBtn->isChecked() || AccrocheTmpBtn->isChecked());
  Noyau().Repeint();
}

void TFicheDessinManu::ComposTopoBtnClick() {
  Noyau().AfficheComposTopo = ComposTopoBtn->isChecked();
  ReGenereCompos(true);
}

// --- Saving and closing ---------------------------------------------------------------------------------

void TFicheDessinManu::GereSauveBtn() {
  // The save button is hidden during offset-part editing, for sections, and while the font name
  // box is shown.
  const bool visible = !Modele.Ecart().EditionOuverte() && !foundation::EstDessinCoupe() && !editNomFonte->isVisible();
  SauveBtn->setVisible(visible);
  // Not while anything is edited or calibrated (as Ctrl+S): a save may
  // rebuild the layers, and would write what is not validated.
  if (visible) SauveBtn->setEnabled(survey::ContexteSurvey().Document.DocumentModifie && !EditionEnCours());
}

// Marks the document modified and updates the save button to match.
void TFicheDessinManu::SauveBtnOK() {
  survey::ContexteSurvey().Document.DocumentModifie = true;
  GereSauveBtn();
}

// Repeats the button's conditions because Ctrl+S also arrives here. Display objects are cleared
// before writing.
void TFicheDessinManu::SauveBtnClick() {
  if (SauveBtn->isHidden() || !SauveBtn->isEnabled() || EditionEnCours()) return;
  EffaceObjetsDessin();
  // Only a written file ends the modification: a cancelled name or a
  // failed write leaves the button as it was.
  const bool ecrit = survey::EnregistreReseauSous();
  // Writing the annexes of every drawing made another SVG list current.
  if (UneConfig) ContexteEditor().Annexes.ListeSVGCourante = &UneConfig->ListeSVG;
  if (!ecrit) return;
  survey::ContexteSurvey().Document.DocumentModifie = false;
  SauveBtn->setEnabled(false);
  survey::TReseau* r = Noyau().Reseau();
  // After a successful write, the drawing is rebuilt only when the network has compensations.
  if (r && !r->Compensations.Vide()) ReGenereDessin();
}

void TFicheDessinManu::EffaceObjetsDessin() {
  if (LeDessinUtile) editor::EffaceObjetsDessin(*LeDessinUtile);
}

void TFicheDessinManu::ReGenereDessin() {
  // Nothing edited or selected outlives the display objects.
  Modele.LibereCalques();
  EffaceObjetsDessin();
  Noyau().TNoyauVisuGraphique::ReGenereDessin();
}

void TFicheDessinManu::ReGenereCompos(bool redessine) { Noyau().TNoyauVisuGraphique::ReGenereCompos(redessine); }

// Editing ends first, then fill objects are cleaned, display objects cleared, and the annexes
// given back.
void TFicheDessinManu::FormCloseQuery() {
  TermineEdition();
  Modele.FinEdition();
  if (drawing::TListeDonneesDessin* l = LesDonneesDessin()) l->NettoieObjetsRemplis();
  EffaceObjetsDessin();
  RendAnnexes();
}

// done may be called more than once; fermeture_ makes the cleanup run only the first time, while
// the base done runs every time.
void TFicheDessinManu::done(int r) {
  if (!fermeture_) {
    fermeture_ = true;
    Protege([this] { FormCloseQuery(); });
  }
  TFicheVisuGraphique::done(r);
}

// --- Grid ---------------------------------------------------------------------------------------------------

void TFicheDessinManu::RestaureSelectablesQuadrillage() {
  // Restores the saved selectable kinds only when some were saved, so a stack that is already
  // empty is never popped.
  if (Noyau().ProfondeurSelectables() > 0) Noyau().RestoreSelectable();
}

// The grid layer is hidden first. Pressed: placing starts, awaiting a click near a shot, with snap
// forced on and survey points made selectable. Raised: the selectable kinds are restored only if
// placing was still in progress.
void TFicheDessinManu::CarroyageBtnClick() {
  Noyau().RendNonAffiche(views::EnsembleTypes({odQuadrill}));
  if (CarroyageBtn->isChecked()) {
    Noyau().CreeQuadrillage = true;
    Noyau().AfficherPointEnable = false;
    if (!SensiActiveBtn->isChecked()) {
      SensiActiveBtn->setChecked(true);
      SensiActiveBtnClick();
    }
    Noyau().RendSelectable(views::EnsembleTypes({odPtLever}));
    FixeStatut(QString::fromUtf8("indiquez la visée d'orientation du quadrillage"));
  } else {
    if (Noyau().CreeQuadrillage) RestaureSelectablesQuadrillage();
    Noyau().CreeQuadrillage = false;
    Noyau().AfficherPointEnable = !foundation::EstDessinCoupe() && TypeDeSaisie == T::tsAucun;
    FixeStatut({});
  }
  Noyau().RedessineVue();
}

void TFicheDessinManu::ClicQuadrillage() {
  // Needs a shot within the click radius with both ends computed, and a TQuadrillage as the first
  // object of the grid layer; otherwise the click is ignored and placing goes on.
  survey::TVisee* v = Noyau().ClickDansRayon() ? Noyau().ChercheViseeProche() : nullptr;
  if (!v || !v->PtOrigCalc || !v->PtCalc) return;
  if (Noyau().LeCalque(odQuadrill).NombreObjets() == 0) return;
  auto* grille = dynamic_cast<drawing::TQuadrillage*>(Noyau().LeCalque(odQuadrill).UnObjetDessin(0));
  if (!grille) return;
  const auto dessin = [](const survey::TPointSpeleo& s) {
    const foundation::TPoint d = foundation::PtTopoVersDessin(s.PtTopo());
    foundation::TPointTopo p;
    p.X = d.X;
    p.Y = d.Y;
    return p;
  };
  const foundation::TPointTopo p1 = dessin(*v->PtOrigCalc);
  foundation::TPointTopo p2 = dessin(*v->PtCalc);
  // In altitude drawings the grid stays horizontal: the second point is the first moved 100 along
  // X.
  if (foundation::EstDessinAlti()) {
    p2 = p1;
    p2.X += 100;
  }
  grille->Init(p1, p2);
  Noyau().CreeQuadrillage = false;
  FixeStatut({});
  Noyau().RendAffichable(views::EnsembleTypes({odQuadrill}));
  Noyau().AfficherPointEnable = !foundation::EstDessinCoupe() && TypeDeSaisie == T::tsAucun;
  RestaureSelectablesQuadrillage();
  Noyau().RedessineVue();
}

// An index below 0 is ignored. Example: step 2 m, "/2" gives 1 m.
void TFicheDessinManu::PasQuadrilBoxChange(int index) {
  if (index < 0) return;
  double& pas = drawing::ContexteDrawing().Dessin.PasQuadrillage;
  pas = ValeurListe(PasQuadrilBox->itemText(index), pas);
  PasQuadrilLabel->setText(TexteMetres(pas));
  Noyau().RedessineVue();
}

// --- Scales ------------------------------------------------------------------------------------------------

void TFicheDessinManu::MajVisuEchelleBtn() {
  // A scale of 0 or less has no real size to show.
  const int32_t echelle = foundation::ContexteFoundation().Vue.EchelleFontes;
  VisuEchelleBtn->setEnabled(echelle > 0);
  if (echelle > 0)
    VisuEchelleBtn->setToolTip(QString::fromUtf8("Visualisation du dessin à l'échelle de dessin réelle (1/") +
                               QString::number(echelle) + ")");
}

// TypeSaisieClick with this sender ends the editing and leaves no mode. For a section, or during
// offset-part editing, the parent drawing's scale is edited when there is one. Accepted from
// EchelleFontesBtn, every offset part takes the new scale. The snap radius becomes scale / 1000,
// so a scale of 200 gives 0.2 m.
void TFicheDessinManu::EchelleFontesBtnClick(QObject* Sender) {
  TypeSaisieClick(Sender);
  drawing::TDonneesDessinBasique* d =
      (foundation::EstDessinCoupe() || Modele.Ecart().EditionOuverte()) && DessinParent ? DessinParent : LeDessinUtile;
  if (d) {
    TEchelleTexteDlg dlg(*d, Noyau().ReseauVue(), this);
    if (dlg.exec() == QDialog::Accepted) {
      if (Sender == EchelleFontesBtn) {
        for (int i = 0; i < d->ListeEcarts.Count(); ++i) d->ListeEcarts.UnObjet(i)->EchelleDessin = d->EchelleDessin;
        drawing::ContexteDrawing().Dessin.RecalculeTextes = true;
        ReGenereDessin();
        SauveBtnOK();
      }
      Modele.LastSensibilite = d->EchelleDessin / 1000.0;
      AfficheSensibilite();
      SensiActiveBtnClick();
    }
  }
  MajVisuEchelleBtn();
}

// The current view is stored in DernierZoom before rebuilding the drawing.
void TFicheDessinManu::EchelleCoupeBtnClick(QObject* Sender) {
  TypeSaisieClick(Sender);
  if (!LeDessinUtile) return;
  TEchelleCoupeDlg dlg(this);
  dlg.InitSaisieEchelle(LeDessinUtile->CoeffDessinCoupes);
  if (dlg.exec() != QDialog::Accepted) return;
  LeDessinUtile->CoeffDessinCoupes = dlg.CoeffCoupe();
  SauveBtnOK();
  Noyau().DernierZoom = Noyau().VueCourante();
  ReGenereDessin();
}

// Falls back to 96 dots per inch when the window has no screen.
double TFicheDessinManu::PointsParPouce() const {
  const QScreen* ecran = screen();
  return ecran ? ecran->logicalDotsPerInchX() : 96.0;
}

void TFicheDessinManu::VisuEchelleBtnClick() {
  const int32_t echelle = foundation::ContexteFoundation().Vue.EchelleFontes;
  if (echelle <= 0) return;
  // At 96 dpi this comes to about 3866 pixels per metre. At 1/1000, attendu is then 3866; if the
  // view spreads 1000 units over 1933 pixels, ZoomeValeur gets 0.5.
  const double pixelsParMetre = PointsParPouce() * 1.022863034548222 / 0.0254;
  const double attendu = std::nearbyint(1000.0 / echelle * pixelsParMetre);
  foundation::TPointTopo a, b;
  b.X = 1000;
  const double mesure = std::abs(static_cast<double>(foundation::PtTopoVersEcran(a).X) - foundation::PtTopoVersEcran(b).X);
  if (attendu > 0 && mesure > 0) Noyau().ZoomeValeur(mesure / attendu);
}

// --- Pattern libraries ----------------------------------------------------------------------------------

bool TFicheDessinManu::OuvreGestionMotifs(uint8_t typesMotifs) {
  // Without a library nothing opens and the result is false.
  drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  if (!bib) return false;
  views::TFormMotifPrincipal gestion(this, *bib, Noyau().Reseau());
  gestion.GestionMotifsGravelune(drawing::TGroupeMotifs::FromBits(typesMotifs));
  // What the manager changed shows in DocumentModifie.
  return false;
}

namespace {

// Replaces the pointer only when the relocation covers it; the new object is cast back to T, which
// gives null if it is of another type.
template <class T>
void RelogeOutil(const drawing::TRelogeMotifs& reloge, T*& outil) {
  if (outil && reloge.Remplace(outil)) outil = dynamic_cast<T*>(reloge.Reloge(outil));
}

}  // namespace

// The shared current tools are relocated whatever the library. The open editor's last pattern and
// layers change only when the relocation concerns its own library.
void RelogeEditeurDessin(const drawing::TRelogeMotifs& reloge) {
  TReglagesEditeur& r = ContexteEditorWindows().Reglages;
  RelogeOutil(reloge, r.TraitCourant);
  RelogeOutil(reloge, r.RempliCourant);
  RelogeOutil(reloge, r.SymboleCourant);
  RelogeOutil(reloge, r.FonteCourante);
  for (drawing::TObjetMotifdeBase*& f : r.FontesInfoTopo) RelogeOutil(reloge, f);
  RelogeOutil(reloge, ContexteEditor().Texte.FonteSaisie);
  TFicheDessinManu* fiche = ContexteEditorWindows().EditeurOuvert;
  if (!fiche) return;
  // Another document's library (read by the import of its drawing) is not
  // the editor's: its layers are not rebuilt on that document's stations,
  // which are freed when the import ends.
  if (reloge.Bibliotheque != fiche->BibliothequeEditee) return;
  RelogeOutil(reloge, fiche->Modele.DerMotifEnCours);
  fiche->ReGenereDessin();
}

// The handler already on the port runs first, then the editor's.
void InstalleRelocationEditeur() {
  auto& port = drawing::ContexteDrawing().Ports.RelogeReferences;
  port = [avant = port](const drawing::TRelogeMotifs& reloge) {
    if (avant) avant(reloge);
    RelogeEditeurDessin(reloge);
  };
}

// DocumentModifie is cleared before the manager opens so that changes it makes can be seen, and is
// merged with the earlier value at the end. Example: already modified and nothing changed stays
// true; unmodified with a change becomes true and the drawing is rebuilt.
void TFicheDessinManu::MotifsBtnClick(QObject* Sender) {
  const bool modifie = survey::ContexteSurvey().Document.DocumentModifie;
  survey::ContexteSurvey().Document.DocumentModifie = false;
  TypeSaisieClick(Sender);
  EffaceObjetsDessin();
  // Each pattern kind is one bit, 1 shifted left by the kind's value. The pattern button asks for
  // textures plus fills or lines, depending on the last pattern used.
  const auto bit = [](drawing::TTypeMotif t) { return static_cast<uint8_t>(1u << static_cast<unsigned>(t)); };
  using enum drawing::TTypeMotif;
  uint8_t types = 0;
  drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  if (Sender == MotifsBtn) {
    const bool rempli = Modele.DerMotifEnCours && Modele.DerMotifEnCours->TypeMotif != tmTrait;
    types = bit(tmTexture) | bit(rempli ? tmRempli : tmTrait);
  } else if (Sender == DefSymbBtn) {
    // The symbols' modified flags are cleared before and after the manager, so only its own
    // changes are seen.
    if (bib)
      for (int i = 0; i < bib->ListeSymboles.Count(); ++i)
        if (auto* s = bib->UnSymbole(i)) s->SymboleModifie = false;
    types = bit(tmSymbole);
  } else {
    types = bit(tmFonte);
  }
  if (OuvreGestionMotifs(types) || survey::ContexteSurvey().Document.DocumentModifie) {
    survey::ContexteSurvey().Document.DocumentModifie = true;
    if (Sender == MotifsBtn) {
      ReGenereDessin();
    } else if (Sender == DefSymbBtn) {
      ReGenereDessin();
      if (bib)
        for (int i = 0; i < bib->ListeSymboles.Count(); ++i)
          if (auto* s = bib->UnSymbole(i)) s->SymboleModifie = false;
    } else {
      drawing::ContexteDrawing().Dessin.RecalculeTextes = true;
      Noyau().ReGenereTextes();
    }
    Noyau().RedessineVue();
  }
  // The first update sees only the manager's changes; the second, after the merge, sets the
  // button's final state.
  GereSauveBtn();
  survey::ContexteSurvey().Document.DocumentModifie = modifie || survey::ContexteSurvey().Document.DocumentModifie;
  GereSauveBtn();
}

// --- Help --------------------------------------------------------------------------------------------------

void TFicheDessinManu::AideBtnClick() {
  // The panel is placed at the paint box's top right and raised above the drawing.
  EditAide->move(BaseDessin->width() - EditAide->width(), 0);
  EditAide->setVisible(AideBtn->isChecked());
  EditAide->raise();
}

}  // namespace editor
