/*
 * Edits a copy of one symbol definition, which is a plain symbol, a surface symbol or a north
 * arrow, as a list of elements: polylines, circles and arcs drawn in the cave view's layers.
 * Clicks add snapped points to the element in progress, and validating puts a clone of it into the
 * copy; clicking an existing element with no creation tool checked takes a clone of it back for
 * rectification, where Ctrl gives point mode to move, delete or insert points. Background
 * templates live in the shared ModelesSymboles list. A template is placed by its calibration
 * window and then two clicks, and recalibrated by four clicks. OK copies the edited copy back into
 * the entry; the subclasses add the fixed size and direction, or the north arrow's text.
 * EditeSymbole opens the right window, and InstalleEditeursSymboles exposes it through the views'
 * EditeurSymbole port.
 */
#include "editor/windows/fiche_dessin_symbole.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>

#include "drawing/contexte_drawing.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_symbole.h"
#include "drawing/dessin_texte.h"
#include "drawing/fonte.h"
#include "editor/image_notes.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/fiche_cale_note.h"
#include "drawing/liste_mtf.h"
#include "drawing/point_compo.h"
#include "drawing/ports_motifs.h"
#include "drawing/quadrillage.h"
#include "drawing/symbole.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/contexte_foundation.h"
#include "platform/dialogs.h"
#include "platform/qt/conversions_qt.h"
#include "views/contexte_views.h"
#include "views/motifs/cadre_couleur.h"
#include "views/motifs/choix_motif_dlg.h"
#include "views/types_fiches.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using drawing::CourbeArc;
using drawing::CourbeCercle;
using drawing::CourbePolyligne;
using drawing::TDefSymbole;
using drawing::tElementSymbole;
using drawing::TTypeMotif;
using foundation::TPointTopo;
using platform::qt::Q;

namespace {

// The form type that iTypeFiche returns for every window of this file.
constexpr int CodeFicheSymbole = 13;
// The grid and magnet step, in symbol units.
constexpr double PasAimant = 10;
// The view of a symbol whose base and extremity coincide.
constexpr int32_t EtendueParDefaut = 200;
// The snap radius in pixels.
constexpr double RayonAccrochePixels = 5;
// The drawing area kept however small the window.
constexpr int32_t LargeurMinDessin = 1000, HauteurMinDessin = 710;
// The dashes offered: the first ten labels.
constexpr int NombreStyles = 10;
// The entries of the fill box. Index 0 maps to bsSolid and any index i above 0 to brush style i +
// 1: for example, index 3 gives brush value 4, and ControlesDepuisStyle maps 4 back to index 3.
const char* const TypesRemplissage[] = {"Plein",        "Hachures Horizontales", "Hachures Verticales",
                                        "Hachures Diagonale 1", "Hachures Diagonale 2", "Croisillons",
                                        "Croisillons diagonale"};

// The north-arrow text's typeface and sizes.
constexpr const char* PoliceParDefaut = "Times New Roman";
// The entries of the editable size box. ChangeFonte falls back to the first one when the typed
// size is not a positive integer.
const char* const TaillesTexte[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                    "20", "22", "24", "26", "28", "36", "48", "72"};

// The points an element needs to be validated.
bool Validable(const tElementSymbole& e) {
  // Counts are exact for curves, so a third click on a circle leaves it unvalidatable until
  // Backspace removes a point; polylines accept any count from two up.
  switch (e.TypeCourbe) {
    case CourbeCercle:
      return e.NbPoints() == 2;
    case CourbeArc:
      return e.NbPoints() == 3;
    default:
      return e.NbPoints() >= 2;
  }
}

// Writes the planar point into both the X/Y pair and the SlH/Z pair, so code reading either pair
// sees the same position.
void FixePoint(foundation::TObjetTopo& o, const TPointTopo& p) {
  o.X = o.SlH = p.X;
  o.Y = o.Z = p.Y;
}

}  // namespace

// --- Construction ---------------------------------------------------------------------------

TFicheDessinSymboleBase::TFicheDessinSymboleBase(survey::TReseauTenu reseau, QWidget* parent, TDefSymbole& symbole)
    : views::TFicheGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau))),
      Entree(&symbole),
      UnSymbole(nullptr),
      pasQuadrillage_(drawing::ContexteDrawing().Dessin.PasQuadrillage, PasAimant) {
  // The copy gets the same concrete kind as the entry's motif type, so that CopieMotif below fills
  // an object of the matching class.
  switch (symbole.TypeMotif) {
    case TTypeMotif::tmNord:
      copie_ = std::make_unique<drawing::TSymbFlecheN>();
      break;
    case TTypeMotif::tmSurface:
      copie_ = std::make_unique<drawing::TSymbSurface>();
      break;
    default:
      copie_ = std::make_unique<drawing::TSymbole>();
      break;
  }
  // The window works only on this copy; the entry is overwritten from it in FermeBtnClick, so
  // Cancel leaves the entry untouched.
  copie_->CopieMotif(symbole);
  UnSymbole = copie_.get();
  // The first singular word for the motif type, used in the title, the designation label and the
  // abandon question of done().
  MotGenre = foundation::MotsSinguliers()[static_cast<size_t>(symbole.TypeMotif)].Mots[0];
  auto& vue = foundation::ContexteFoundation().Vue;
  SauveEchelleFontes = vue.EchelleFontes;
  // The font scale is forced to 1000 for the window's life, matching the EchelleTexte of the
  // north-arrow text; the destructor puts the saved value back.
  vue.EchelleFontes = 1000;

  setObjectName("FicheDessinSymbole");
  setWindowTitle(Q("Dessin d'un " + MotGenre));
  HorzTailleMin = LargeurMinDessin;
  VertTailleMin = HauteurMinDessin;
  // Symbol units are not survey coordinates, so the coordinate readout is switched off.
  Noyau().AfficherCoord = false;

  PanelDroit = new QWidget(this);
  PanelDroit->setObjectName("PanelDroit");
  auto* droite = new QVBoxLayout(PanelDroit);
  // Push buttons take no focus and are not auto-default, so Return and the other editing keys
  // reach keyPressEvent instead of clicking a button of the dialog.
  const auto bouton = [](QPushButton*& b, QWidget* parent, const char* nom, const char* texte) {
    b = new QPushButton(QString::fromUtf8(texte), parent);
    b->setObjectName(nom);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
  };
  // Checkable tool buttons; the three creation buttons are kept mutually exclusive by
  // AppuieCreation rather than by a button group.
  const auto outil = [](QToolButton*& b, QWidget* parent, const char* nom, const char* texte) {
    b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setText(QString::fromUtf8(texte));
    b->setToolTip(QString::fromUtf8(texte));
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
  };

  // Designation.
  DesignLabel = new QLabel(Q("Désignation du " + MotGenre + " : "), PanelDroit);
  DesignLabel->setObjectName("DesignLabel");
  DesignEdit = new QLineEdit(Q(UnSymbole->DesignMotif), PanelDroit);
  DesignEdit->setObjectName("DesignEdit");
  // Read-only: the designation changes only through ChangeDesignation, and FermeBtnClick reads it
  // back from this field.
  DesignEdit->setReadOnly(true);
  DesignEdit->setFocusPolicy(Qt::NoFocus);
  bouton(DesignBtn, PanelDroit, "DesignBtn", "Pour changer la désignation du symbole");
  droite->addWidget(DesignLabel);
  auto* ligneNom = new QHBoxLayout;
  ligneNom->addWidget(DesignEdit, 1);
  ligneNom->addWidget(DesignBtn);
  droite->addLayout(ligneNom);

  // Creation.
  CreerGroupe = new QGroupBox(QString::fromUtf8("Créer élément"), PanelDroit);
  CreerGroupe->setObjectName("CreerGroupe");
  auto* creer = new QHBoxLayout(CreerGroupe);
  outil(LineaireBtn, CreerGroupe, "LineaireBtn", "Linéaire");
  outil(CercleBtn, CreerGroupe, "CercleBtn", "Cercle");
  outil(ArcBtn, CreerGroupe, "ArcBtn", "Arc");
  RempliBox = new QCheckBox(QString::fromUtf8("rempli"), CreerGroupe);
  RempliBox->setObjectName("RempliBox");
  RempliBox->setFocusPolicy(Qt::NoFocus);
  for (QWidget* w : {static_cast<QWidget*>(LineaireBtn), static_cast<QWidget*>(CercleBtn),
                     static_cast<QWidget*>(ArcBtn), static_cast<QWidget*>(RempliBox)})
    creer->addWidget(w);
  droite->addWidget(CreerGroupe);

  // The line.
  TraitGroupe = new QGroupBox(QString::fromUtf8("Le trait"), PanelDroit);
  TraitGroupe->setObjectName("TraitGroupe");
  auto* trait = new QGridLayout(TraitGroupe);
  StyleBox = new QComboBox(TraitGroupe);
  StyleBox->setObjectName("StyleBox");
  // The box index is cast straight to MesPenStyle in StyleVersElement, so entry i must stay pen
  // style i.
  for (int i = 0; i < NombreStyles; ++i)
    StyleBox->addItem(Q(drawing::NomMesPenStyle(static_cast<drawing::MesPenStyle>(i))));
  EpaisseurUD = new QSpinBox(TraitGroupe);
  EpaisseurUD->setObjectName("EpaisseurUD");
  // Pen widths from 1 to 99, written as is into EpaisseurPlume.
  EpaisseurUD->setRange(1, 99);
  CouleurTrait = new views::TCadreCouleur(TraitGroupe);
  CouleurTrait->setObjectName("CouleurTrait");
  CouleurTrait->setMinimumSize(30, 20);
  trait->addWidget(new QLabel(QString::fromUtf8("Style :"), TraitGroupe), 0, 0);
  trait->addWidget(StyleBox, 0, 1);
  trait->addWidget(new QLabel(QString::fromUtf8("Epaisseur :"), TraitGroupe), 1, 0);
  trait->addWidget(EpaisseurUD, 1, 1);
  trait->addWidget(new QLabel(QString::fromUtf8("Couleur :"), TraitGroupe), 2, 0);
  trait->addWidget(CouleurTrait, 2, 1);
  trait->addWidget(new QLabel(QString::fromUtf8("Type de trait"), TraitGroupe), 3, 0);
  TypeTraitBox = new QComboBox(TraitGroupe);
  TypeTraitBox->setObjectName("TypeTraitBox");
  // Index 1 ("Lissé") sets TraitLisse; MAJBoutons enables the box only while the creation type is
  // a polyline.
  TypeTraitBox->addItems({QString::fromUtf8("Normal"), QString::fromUtf8("Lissé")});
  trait->addWidget(TypeTraitBox, 3, 1);
  droite->addWidget(TraitGroupe);

  // The fill.
  RemplissageGroupe = new QGroupBox(QString::fromUtf8("Remplissage"), PanelDroit);
  RemplissageGroupe->setObjectName("RemplissageGroupe");
  auto* remplissage = new QHBoxLayout(RemplissageGroupe);
  CouleurRemplissage = new views::TCadreCouleur(RemplissageGroupe);
  CouleurRemplissage->setObjectName("CouleurRemplissage");
  CouleurRemplissage->setMinimumSize(30, 20);
  TypeRemplissageBox = new QComboBox(RemplissageGroupe);
  TypeRemplissageBox->setObjectName("TypeRemplissageBox");
  for (const char* t : TypesRemplissage) TypeRemplissageBox->addItem(QString::fromUtf8(t));
  remplissage->addWidget(CouleurRemplissage);
  remplissage->addWidget(TypeRemplissageBox, 1);
  // Hidden until RempliBox is checked, by the toggled handler below.
  RemplissageGroupe->setVisible(false);
  droite->addWidget(RemplissageGroupe);

  // Entry panel and snapping.
  PanelSaisie = new QWidget(PanelDroit);
  PanelSaisie->setObjectName("PanelSaisie");
  auto* saisie = new QHBoxLayout(PanelSaisie);
  bouton(ValidBtn, PanelSaisie, "ValidBtn", "Valider");
  bouton(EffacePtBtn, PanelSaisie, "EffacePtBtn", "Effacer le dernier point");
  bouton(AbandonBtn, PanelSaisie, "AbandonBtn", "Abandonner");
  bouton(SupprimeBtn, PanelSaisie, "SupprimeBtn", "Supprimer l'élément");
  for (QPushButton* b : {ValidBtn, EffacePtBtn, AbandonBtn, SupprimeBtn}) saisie->addWidget(b);
  droite->addWidget(PanelSaisie);
  auto* accroche = new QHBoxLayout;
  outil(AccrocheBtn, PanelDroit, "AccrocheBtn", "Accrocher à un point existant");
  outil(MagnetBtn, PanelDroit, "MagnetBtn", "Grille magnétique");
  // Snapping to existing points and the magnetic grid both start on; PointAccroche applies them in
  // that order.
  AccrocheBtn->setChecked(true);
  MagnetBtn->setChecked(true);
  accroche->addWidget(AccrocheBtn);
  accroche->addWidget(MagnetBtn);
  accroche->addStretch();
  droite->addLayout(accroche);
  droite->addStretch();

  ModelesGroupe = new QGroupBox(QString::fromUtf8("Modèles"), PanelDroit);
  ModelesGroupe->setObjectName("ModelesGroupe");
  auto* modeles = new QGridLayout(ModelesGroupe);
  ModeleVisibleBox = new QCheckBox(QString::fromUtf8("visible"), ModelesGroupe);
  ModeleVisibleBox->setObjectName("ModeleVisibleBox");
  ModeleVisibleBox->setFocusPolicy(Qt::NoFocus);
  ModeleVisibleBox->setChecked(true);
  bouton(ModelePrecedentBtn, ModelesGroupe, "ModelePrecedentBtn", "<");
  bouton(ModeleSuivantBtn, ModelesGroupe, "ModeleSuivantBtn", ">");
  bouton(AjouteModeleBtn, ModelesGroupe, "AjouteModeleBtn", "Ajoute un modèle");
  bouton(SupprimeModeleBtn, ModelesGroupe, "SupprimeModeleBtn", "Supprime le modèle affiché");
  bouton(SupprimeTousModelesBtn, ModelesGroupe, "SupprimeTousModelesBtn", "Supprime tous les modèles");
  bouton(RecaleModeleBtn, ModelesGroupe, "RecaleModeleBtn", "recale le modèle affiché");
  OpaciteBar = new QSlider(Qt::Horizontal, ModelesGroupe);
  OpaciteBar->setObjectName("OpaciteBar");
  // Opacity steps 1 to 20, with 20 fully opaque; OpaciteChange scales the step to 0–255.
  OpaciteBar->setRange(1, 20);
  OpaciteBar->setValue(20);
  OpaciteBar->setFocusPolicy(Qt::NoFocus);
  modeles->addWidget(ModeleVisibleBox, 0, 0);
  modeles->addWidget(ModelePrecedentBtn, 0, 1);
  modeles->addWidget(ModeleSuivantBtn, 0, 2);
  modeles->addWidget(AjouteModeleBtn, 1, 0, 1, 3);
  modeles->addWidget(SupprimeModeleBtn, 2, 0, 1, 3);
  modeles->addWidget(SupprimeTousModelesBtn, 3, 0, 1, 3);
  modeles->addWidget(RecaleModeleBtn, 4, 0, 1, 3);
  modeles->addWidget(OpaciteBar, 5, 0, 1, 3);
  droite->addWidget(ModelesGroupe);
  bouton(ImporteBtn, PanelDroit, "ImporteBtn", "Importer le dessin d'un autre symbole");
  bouton(ImporteFichierBtn, PanelDroit, "ImporteFichierBtn", "Importer le dessin d'un autre symbole depuis un fichier");
  droite->addWidget(ImporteBtn);
  droite->addWidget(ImporteFichierBtn);

  auto* fin = new QHBoxLayout;
  bouton(FermeBtn, PanelDroit, "FermeBtn", "OK");
  bouton(AnnulerBtn, PanelDroit, "AnnulerBtn", "Annuler");
  fin->addWidget(FermeBtn);
  fin->addWidget(AnnulerBtn);
  droite->addLayout(fin);
  BarreEtat = new QLabel(PanelDroit);
  BarreEtat->setObjectName("BarreEtat");
  droite->addWidget(BarreEtat);
  // The right panel goes into the base window's layout only when that layout is a box layout.
  if (auto* tout = qobject_cast<QBoxLayout*>(layout())) tout->addWidget(PanelDroit);

  LineaireBtn->setChecked(true);
  connect(LineaireBtn, &QToolButton::clicked, this, [this] { AppuieCreation(LineaireBtn); });
  connect(CercleBtn, &QToolButton::clicked, this, [this] { AppuieCreation(CercleBtn); });
  connect(ArcBtn, &QToolButton::clicked, this, [this] { AppuieCreation(ArcBtn); });
  // For a new element, checking "rempli" forces pen style 0 and width 1, under controlesEnCours_
  // so that those two changes do not each rewrite the element; the single StyleVersElement call at
  // the end applies everything. While an existing element is rectified (IndexRectif >= 0) the
  // style and width stay free and enabled.
  connect(RempliBox, &QCheckBox::toggled, this, [this](bool rempli) {
    RemplissageGroupe->setVisible(rempli);
    if (rempli && IndexRectif < 0) {
      controlesEnCours_ = true;
      StyleBox->setCurrentIndex(0);
      EpaisseurUD->setValue(1);
      controlesEnCours_ = false;
    }
    StyleBox->setEnabled(!rempli || IndexRectif >= 0);
    EpaisseurUD->setEnabled(!rempli || IndexRectif >= 0);
    StyleVersElement();
  });
  connect(StyleBox, &QComboBox::currentIndexChanged, this, [this] { StyleVersElement(); });
  connect(EpaisseurUD, &QSpinBox::valueChanged, this, [this] { StyleVersElement(); });
  connect(TypeTraitBox, &QComboBox::currentIndexChanged, this, [this] { StyleVersElement(); });
  connect(TypeRemplissageBox, &QComboBox::currentIndexChanged, this, [this] { StyleVersElement(); });
  connect(CouleurTrait, &views::TCadreCouleur::CouleurChangee, this, [this] { StyleVersElement(); });
  connect(CouleurRemplissage, &views::TCadreCouleur::CouleurChangee, this, [this] { StyleVersElement(); });
  // Wraps a member action so that DessinActif runs after each click of these buttons.
  const auto action = [this](QPushButton* b, void (TFicheDessinSymboleBase::*f)()) {
    connect(b, &QPushButton::clicked, this, [this, f] {
      (this->*f)();
      DessinActif();
    });
  };
  action(ValidBtn, &TFicheDessinSymboleBase::ValideElement);
  action(EffacePtBtn, &TFicheDessinSymboleBase::EffaceDernierPoint);
  action(AbandonBtn, &TFicheDessinSymboleBase::AbandonneElement);
  action(SupprimeBtn, &TFicheDessinSymboleBase::SupprimeElement);
  action(DesignBtn, &TFicheDessinSymboleBase::ChangeDesignation);
  action(ImporteBtn, &TFicheDessinSymboleBase::ImporteBibliothequeClick);
  action(AjouteModeleBtn, &TFicheDessinSymboleBase::AjouteModeleClick);
  action(SupprimeModeleBtn, &TFicheDessinSymboleBase::SupprimeModeleClick);
  action(SupprimeTousModelesBtn, &TFicheDessinSymboleBase::SupprimeTousModelesClick);
  action(RecaleModeleBtn, &TFicheDessinSymboleBase::RecaleModeleClick);
  connect(ModeleVisibleBox, &QCheckBox::clicked, this, [this] { ModeleVisibleClick(); });
  connect(ModelePrecedentBtn, &QPushButton::clicked, this, [this] { ChangeModele(-1); });
  connect(ModeleSuivantBtn, &QPushButton::clicked, this, [this] { ChangeModele(1); });
  connect(OpaciteBar, &QSlider::valueChanged, this, [this](int p) { OpaciteChange(p); });
  action(ImporteFichierBtn, &TFicheDessinSymboleBase::ImporteFichierClick);
  // FermeBtnClick may refuse, for instance on an unreadable fixed size, and the window then stays
  // open; fermeture_ tells done() not to ask about abandoning changes.
  connect(FermeBtn, &QPushButton::clicked, this, [this] {
    if (!FermeBtnClick()) return;
    fermeture_ = true;
    accept();
  });
  // Cancel goes through done(), which asks before dropping changes when UneModifFiche is set.
  connect(AnnulerBtn, &QPushButton::clicked, this, [this] { reject(); });
  // Resizes of the drawing area are caught in eventFilter to refit the whole symbol.
  BaseDessin->installEventFilter(this);
  MAJBoutons();
}

TFicheDessinSymboleBase::~TFicheDessinSymboleBase() {
  // The layers' objects point at the copy's styles: they go first.
  Noyau().ClearCalques();
  // The background may point into the shared template list, so the view lets go of it first.
  Noyau().FondDePlan = nullptr;
  // A template left half placed is not kept.
  if (CaleNoteActif) ImagesModeles().Supprime(ImagesModeles().DerNote());
  // Restores the font scale saved by the constructor.
  foundation::ContexteFoundation().Vue.EchelleFontes = SauveEchelleFontes;
}

int TFicheDessinSymboleBase::iTypeFiche() {
  // Sets the kernel's default display set as a side effect; InitDessin reuses it as the
  // displayable set.
  Noyau().AffichageDefaut = views::EnsembleTypes({odQuadrill, odDessin, odCompos, odBrouillon, odNotes, odDessinSVG});
  return CodeFicheSymbole;
}

void TFicheDessinSymboleBase::InitDessin() {
  Noyau().SetAffichable(Noyau().AffichageDefaut);
  Noyau().SetSelectable(views::EnsembleTypes({odDessin}));
  auto& v = foundation::ContexteFoundation().Vue;
  // The view spans the distance from the symbol's base to its extremity, from the origin. Base
  // (0,0) and extremity (30,40) give a 50 by 50 raster; coinciding points give 0 and then
  // EtendueParDefaut.
  int32_t etendue = foundation::Arrondi(foundation::DistanceXY(UnSymbole->PtBase, UnSymbole->PtExtrem));
  if (etendue == 0) etendue = EtendueParDefaut;
  v.Xmin = v.Ymin = v.SLmin = v.Zmin = 0;
  v.LargeurRaster = v.HauteurRaster = etendue;
  ReconstruitDessin();
  MAJModeles();
  // VueGenerale needs a drawing box with a size; before the box exists, the resize filter does the
  // fit later.
  if (Noyau().LargeurBoite() > 0 && Noyau().HauteurBoite() > 0) Noyau().VueGenerale();
}

bool TFicheDessinSymboleBase::eventFilter(QObject* objet, QEvent* e) {
  // Each resize refits the whole symbol, so the zoom does not persist across resizes.
  if (objet == BaseDessin && e->type() == QEvent::Resize && Noyau().LargeurBoite() > 0 && Noyau().HauteurBoite() > 0)
    Noyau().VueGenerale();
  return views::TFicheGraphique::eventFilter(objet, e);
}

void TFicheDessinSymboleBase::Redessine() {
  // The same guard as for the fit: no redraw while the drawing box is still empty.
  if (Noyau().LargeurBoite() > 0 && Noyau().HauteurBoite() > 0) Noyau().RedessineVue();
}

// --- Layers ---------------------------------------------------------------------------------

std::unique_ptr<drawing::TDessinLigne> TFicheDessinSymboleBase::LigneElement(const tElementSymbole& e) {
  // Picks the display class from the curve type, with closed polylines getting the filled-symbol
  // class. The display object points at the element's own trait, so it must be dropped before its
  // element is; ReconstruitDessin rebuilds all of them whenever elements change.
  std::unique_ptr<drawing::TDessinLigne> l;
  if (e.TypeCourbe == CourbeArc)
    l = std::make_unique<drawing::TDessinArc>(e.UnTrait.get());
  else if (e.TypeCourbe == CourbeCercle)
    l = std::make_unique<drawing::TDessinCercle>(e.UnTrait.get());
  else if (e.UnTrait->estFerme())
    l = std::make_unique<drawing::TDessinFermeSymbole>(e.UnTrait.get());
  else
    l = std::make_unique<drawing::TDessinLigne>(e.UnTrait.get());
  l->ObjetMotif = e.UnTrait.get();
  l->EstVisible = true;
  // Element points are stored in symbol units and converted into drawing coordinates for display.
  for (const foundation::TObjetTopo* p : e.PointsEcran) l->AjoutePoint(foundation::XYVersDessin(p->X, p->Y));
  // Marks the bounding envelope for recomputation now that the points are in.
  l->EnveloppeModifiee = true;
  return l;
}

// Rebuilds the grid, the element lines, the point markers and the element in progress from
// scratch. affichages_ stays index-aligned with LesElements, which ElementSousCurseur relies on to
// turn a hit into an element index.
void TFicheDessinSymboleBase::ReconstruitDessin() {
  // The north-arrow text is kept as it is.
  std::unique_ptr<drawing::TObjetDessin> texte;
  // The north-arrow text is owned by the odDessin layer, so it is taken out before the layer is
  // cleared and added back last.
  if (TexteEnCours) {
    auto& liste = Noyau().LeCalque(odDessin).ObjetsDessines;
    const auto it = std::find_if(liste.begin(), liste.end(), [this](const auto& o) { return o.get() == TexteEnCours; });
    if (it != liste.end()) {
      // Ownership is released before the erase, so erasing the slot does not destroy the text.
      texte.reset(it->release());
      liste.erase(it);
    }
  }
  Noyau().EffaceCalque(odQuadrill);
  Noyau().EffaceCalque(odDessin);
  Noyau().EffaceCalque(odCompos);
  affichages_.clear();
  affichageEnCours_ = nullptr;
  auto grille = std::make_unique<drawing::TQuadrillage>();
  // The grid starts at the origin and uses a step of PasAimant, the same step the magnet rounds
  // to.
  grille->Init(foundation::PtTopoXY(0, 0), foundation::PtTopoXY(PasAimant, 0));
  Noyau().AjouteObjetDessin(odQuadrill, std::move(grille));
  const auto points = [this](const tElementSymbole& e) {
    for (const foundation::TObjetTopo* p : e.PointsEcran)
      Noyau().AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointCompo>(p->X, p->Y));
  };
  for (int i = 0; i < UnSymbole->LesElements.Count(); ++i) {
    const tElementSymbole& e = *UnSymbole->UnElement(i);
    // The element under rectification is not drawn from LesElements; a null slot keeps the indices
    // aligned, and its clone is drawn below instead, selected.
    if (i == IndexRectif) {
      affichages_.push_back(nullptr);
      continue;
    }
    affichages_.push_back(Noyau().AjouteObjetDessin(odDessin, LigneElement(e)));
    points(e);
  }
  if (ElementEnCours) {
    affichageEnCours_ = Noyau().AjouteObjetDessin(odDessin, LigneElement(*ElementEnCours));
    affichageEnCours_->Selecte = IndexRectif >= 0;
    points(*ElementEnCours);
  }
  if (texte) Noyau().AjouteObjetDessin(odDessin, std::move(texte));
}

// --- Snapping -------------------------------------------------------------------------------

double TFicheDessinSymboleBase::RayonSymbole() const {
  const double e = foundation::ContexteFoundation().Vue.EchelleVue;
  // Converts the pixel snap radius into symbol units. At a view scale of 0.5 pixel per unit, the 5
  // pixels become 10 units; a scale that is not positive falls back to 1.
  return e > 0 ? RayonAccrochePixels / e : 1.0;
}

TPointTopo TFicheDessinSymboleBase::PointEcran(int32_t x, int32_t y) const {
  TPointTopo p;
  // Screen pixels to symbol units, with no snapping; used for calibration clicks and point-mode
  // hits.
  foundation::EcranVersPtTopo({x, y}, p);
  return p;
}

TPointTopo TFicheDessinSymboleBase::PointAccroche(int32_t x, int32_t y) const {
  TPointTopo p = PointEcran(x, y);
  // Snapping takes the nearest existing point within RayonSymbole among the stored elements and
  // the element in progress. The rectified element's stored points are skipped because its clone,
  // searched instead, may have moved them.
  if (AccrocheBtn->isChecked()) {
    const double rayon = RayonSymbole();
    double meilleure = rayon;
    bool trouve = false;
    TPointTopo proche;
    const auto cherche = [&](const tElementSymbole& e) {
      for (const foundation::TObjetTopo* q : e.PointsEcran) {
        const double d = std::hypot(q->X - p.X, q->Y - p.Y);
        // With <=, a later point at the same distance replaces an earlier one.
        if (d <= meilleure) {
          meilleure = d;
          proche = q->PtTopo();
          trouve = true;
        }
      }
    };
    for (int i = 0; i < UnSymbole->LesElements.Count(); ++i)
      if (i != IndexRectif) cherche(*UnSymbole->UnElement(i));
    if (ElementEnCours) cherche(*ElementEnCours);
    if (trouve) p = proche;
  }
  // The magnet runs after snapping, so a snapped point is also brought to a multiple of PasAimant
  // on each axis through Arrondi.
  if (MagnetBtn->isChecked()) {
    p.X = PasAimant * foundation::Arrondi(p.X / PasAimant);
    p.Y = PasAimant * foundation::Arrondi(p.Y / PasAimant);
  }
  // The result is rebuilt from X and Y alone through PtTopoXY.
  TPointTopo r = foundation::PtTopoXY(p.X, p.Y);
  return r;
}

// --- Mouse -------------------------------------------------------------------------------------

void TFicheDessinSymboleBase::BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  // The kernel is told the current snap radius before it handles the press, since the radius
  // changes with the zoom.
  Noyau().FixeRayonAccroche(RayonSymbole());
  Noyau().views::TNoyauGraphique::BaseDessinMouseDown(b, t, x, y);
  // The point-mode flags are reset on every press so a stale capture cannot carry over to this
  // gesture.
  BougerPoint = DeplacePt = SupprimePt = false;
  iPtCapture = -1;
  // Point mode needs Ctrl held or modePoints_, and an existing element being rectified; a new
  // element never enters it.
  if (!(t.Ctrl || modePoints_) || !EnCours() || IndexRectif < 0) return;
  // Point mode: the point under the cursor, if any.
  const TPointTopo c = PointEcran(x, y);
  // Finds the clone's point nearest the press within the snap radius; iPtCapture stays -1 if none
  // is close enough.
  double meilleure = RayonSymbole();
  for (int i = 0; i < ElementEnCours->NbPoints(); ++i) {
    const TPointTopo p = ElementEnCours->LePointEcran(i);
    const double d = std::hypot(p.X - c.X, p.Y - c.Y);
    if (d <= meilleure) {
      meilleure = d;
      iPtCapture = i;
    }
  }
  // The left button arms a move, or at mouse-up an insertion when no point was caught; any other
  // button arms a delete, but only over a point.
  if (b == Bouton::Gauche)
    BougerPoint = true;
  else
    SupprimePt = iPtCapture >= 0;
}

void TFicheDessinSymboleBase::BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) {
  Noyau().FixeRayonAccroche(RayonSymbole());
  // Dragging a captured point applies the magnet but not snapping to other points, and bypasses
  // the kernel's own move handling.
  if (BougerPoint && iPtCapture >= 0 && EnCours()) {
    TPointTopo p = PointEcran(x, y);
    if (MagnetBtn->isChecked()) {
      p.X = PasAimant * foundation::Arrondi(p.X / PasAimant);
      p.Y = PasAimant * foundation::Arrondi(p.Y / PasAimant);
    }
    FixePoint(*ElementEnCours->PointsEcran.UnObjet(iPtCapture), p);
    DeplacePt = true;
    drawing::TCalque& calque = Noyau().LeCalque(odDessin);
    // The old display of the element in progress is removed before the new one is added, so the
    // layer never holds both.
    if (affichageEnCours_) calque.SupprimeObjet(affichageEnCours_);
    affichageEnCours_ = Noyau().AjouteObjetDessin(odDessin, LigneElement(*ElementEnCours));
    affichageEnCours_->Selecte = true;
    // The kernel's mouse positions are kept in step because its move handler is skipped in this
    // branch.
    Noyau().XSouris = x;
    Noyau().YSouris = y;
    Noyau().XSourisVd = x;
    Noyau().YSourisVd = y;
    Redessine();
    return;
  }
  Noyau().views::TNoyauGraphique::BaseDessinMouseMove(t, x, y);
}

void TFicheDessinSymboleBase::BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  Noyau().views::TNoyauGraphique::BaseDessinMouseUp(b, t, x, y);
  if (!EnCours() || IndexRectif < 0 || !(BougerPoint || SupprimePt)) return;
  const bool courbe = ElementEnCours->EstCourbe();
  // A delete leaves curves alone and never takes a polyline below two points: a three-point
  // polyline drops to two, a two-point one is unchanged.
  if (SupprimePt && b != Bouton::Gauche && iPtCapture >= 0) {
    if (!courbe && ElementEnCours->NbPoints() > 2) ElementEnCours->PointsEcran.Delete(iPtCapture);
  } else if (BougerPoint && b == Bouton::Gauche && !DeplacePt && iPtCapture < 0) {
    InserePointPerp(x, y);
  }
  BougerPoint = DeplacePt = SupprimePt = false;
  iPtCapture = -1;
  if (ElementEnCours->NbPoints() > 0) {
    const TPointTopo d = ElementEnCours->LePointEcran(ElementEnCours->NbPoints() - 1);
    // Moves the kernel's last-point marker to the element's final point after edits that may have
    // changed it.
    Noyau().DerPointClique = foundation::XYVersDessin(d.X, d.Y);
  }
  ReconstruitDessin();
  Redessine();
  MAJBoutons();
}

void TFicheDessinSymboleBase::InserePointPerp(int32_t x, int32_t y) {
  // Curves keep their exact point counts, and a polyline needs a segment, so insertion is refused
  // otherwise.
  if (ElementEnCours->EstCourbe() || ElementEnCours->NbPoints() < 2) return;
  const TPointTopo c = PointEcran(x, y);
  int meilleur = -1;
  double dMin = 0;
  TPointTopo pied;
  // For each segment a(i-1)→b(i), the foot is the projection of the click clamped to the segment.
  // With a=(0,0), b=(10,0) and a click at (4,3), u = 40/100 = 0.4 and the foot is (4,0) at
  // distance 3; a click at (15,2) gives u = 1.5, clamped to 1, so the foot is b.
  for (int i = 1; i < ElementEnCours->NbPoints(); ++i) {
    const TPointTopo a = ElementEnCours->LePointEcran(i - 1), b = ElementEnCours->LePointEcran(i);
    const double dx = b.X - a.X, dy = b.Y - a.Y, l2 = dx * dx + dy * dy;
    // A zero-length segment from a repeated point gives u = 0, so the foot is a.
    const double u = l2 > 0 ? std::clamp(((c.X - a.X) * dx + (c.Y - a.Y) * dy) / l2, 0.0, 1.0) : 0.0;
    const TPointTopo f = foundation::PtTopoXY(a.X + u * dx, a.Y + u * dy);
    const double d = std::hypot(c.X - f.X, c.Y - f.Y);
    if (meilleur < 0 || d < dMin) {
      meilleur = i;
      dMin = d;
      pied = f;
    }
  }
  auto o = std::make_unique<foundation::TObjetTopo>();
  FixePoint(*o, pied);
  // Inserting at the segment's end index places the new point between its two ends.
  ElementEnCours->PointsEcran.Insert(meilleur, std::move(o));
}

void TFicheDessinSymboleBase::BaseDessinClick() {
  Noyau().views::TNoyauGraphique::BaseDessinClick();
  // Clicks that belong to the ruler, a zoom window, a move, Ctrl or point mode are left to the
  // kernel alone.
  if (Noyau().RegleActive || Noyau().FenetreEnCours || Noyau().DeplacementEnCours || Noyau().CtrlPresse || modePoints_)
    return;
  // Template calibration and recalibration clicks are consumed before any drawing use.
  if (ClicCalage()) return;
  const bool creation = LineaireBtn->isChecked() || CercleBtn->isChecked() || ArcBtn->isChecked();
  // With no creation tool checked and nothing in progress, the click picks the element under the
  // cursor for rectification instead of adding a point.
  if (!EnCours() && !creation) {
    const int i = ElementSousCurseur(Noyau().XSourisVd, Noyau().YSourisVd);
    if (i >= 0) DebuteRectif(i);
    return;
  }
  if (!EnCours()) {
    ElementEnCours = std::make_unique<tElementSymbole>();
    ElementEnCours->TypeCourbe = CreerCourbe;
    // StyleVersElement only writes into an element in progress, so it runs after the element
    // exists, giving it the current control values.
    StyleVersElement();
  }
  const TPointTopo p = PointAccroche(Noyau().XSourisVd, Noyau().YSourisVd);
  ElementEnCours->AjoutePointEcran(p);
  Noyau().DerPointClique = foundation::XYVersDessin(p.X, p.Y);
  Noyau().ObjetEnCours = true;
  Noyau().TraceDerPoint = true;
  ReconstruitDessin();
  Redessine();
  MAJBoutons();
}

int TFicheDessinSymboleBase::ElementSousCurseur(int32_t x, int32_t y) {
  // The snap radius is scaled by FacteurDessin because DistanceObjet measures in drawing units.
  const double rayon = RayonSymbole() * foundation::FacteurDessin;
  int meilleur = -1;
  double dMin = rayon;
  for (size_t i = 0; i < affichages_.size(); ++i) {
    if (!affichages_[i]) continue;
    drawing::TInfoObjet info;
    affichages_[i]->DistanceObjet(x, y, info);
    const double d = std::abs(info.D);
    // A D of -1 means no distance could be measured, and that element is skipped; otherwise the
    // nearest element within the radius wins.
    if (info.D != -1 && d <= dMin) {
      dMin = d;
      meilleur = static_cast<int>(i);
    }
  }
  // Because affichages_ is aligned with LesElements, the display index is the element index; -1
  // means no hit.
  return meilleur;
}

// --- Editing -----------------------------------------------------------------------------------

void TFicheDessinSymboleBase::DebuteRectif(int i) {
  const tElementSymbole* e = UnSymbole->UnElement(i);
  if (!e) return;
  IndexRectif = i;
  // Works on a clone, so the stored element stays unchanged until ValideElement or is kept by
  // AbandonneElement.
  ElementEnCours = e->CloneElement();
  // The controls are loaded under controlesEnCours_, so setting them does not write the style back
  // into the clone.
  ControlesDepuisStyle(*ElementEnCours);
  if (e->NbPoints() > 0) {
    const TPointTopo d = e->LePointEcran(e->NbPoints() - 1);
    Noyau().DerPointClique = foundation::XYVersDessin(d.X, d.Y);
  }
  Noyau().ObjetEnCours = true;
  Noyau().TraceDerPoint = true;
  ReconstruitDessin();
  Redessine();
  MAJBoutons();
}

// Clears all in-progress and point-mode state without redrawing; each caller rebuilds and redraws
// itself.
void TFicheDessinSymboleBase::TermineElement() {
  ElementEnCours.reset();
  IndexRectif = -1;
  Noyau().ObjetEnCours = false;
  Noyau().TraceDerPoint = false;
  modePoints_ = false;
  BougerPoint = DeplacePt = SupprimePt = false;
  iPtCapture = -1;
}

void TFicheDessinSymboleBase::ValideElement() {
  // Incomplete elements are refused, and the Enter key checks ValidBtn for the same reason.
  if (!EnCours() || !Validable(*ElementEnCours)) return;
  // Stored as a fresh clone, independent of ElementEnCours, which TermineElement drops next.
  auto e = ElementEnCours->CloneElement();
  if (IndexRectif >= 0 && IndexRectif < UnSymbole->LesElements.Count()) {
    // Delete and then Insert at the same index keep the rectified element in its place in drawing
    // order.
    UnSymbole->LesElements.Delete(IndexRectif);
    UnSymbole->LesElements.Insert(IndexRectif, std::move(e));
  } else {
    UnSymbole->LesElements.Add(std::move(e));
  }
  UneModifFiche = true;
  TermineElement();
  ReconstruitDessin();
  Redessine();
  MAJBoutons();
}

void TFicheDessinSymboleBase::EffaceDernierPoint() {
  if (!EnCours() || ElementEnCours->NbPoints() == 0) return;
  ElementEnCours->PointsEcran.Delete(ElementEnCours->NbPoints() - 1);
  // A new element left with no points ends; a rectified one emptied this way stays in progress
  // with no last-point trace, until it is validated, abandoned or deleted.
  if (ElementEnCours->NbPoints() == 0 && IndexRectif < 0) {
    TermineElement();
  } else if (ElementEnCours->NbPoints() > 0) {
    const TPointTopo d = ElementEnCours->LePointEcran(ElementEnCours->NbPoints() - 1);
    Noyau().DerPointClique = foundation::XYVersDessin(d.X, d.Y);
  } else {
    Noyau().TraceDerPoint = false;
  }
  ReconstruitDessin();
  Redessine();
  MAJBoutons();
}

void TFicheDessinSymboleBase::AbandonneElement() {
  if (!EnCours()) return;
  TermineElement();
  ReconstruitDessin();
  Redessine();
  MAJBoutons();
}

bool TFicheDessinSymboleBase::TermineEdition() {
  // Returns whether anything was stopped; the Escape key passes this on, so an Escape with nothing
  // to stop falls through to the base window's handling.
  bool termine = false;
  // The element in progress or taken back, also in point mode, where the
  // input buttons are put away.
  if (EnCours()) {
    AbandonneElement();
    termine = true;
  }
  // A template waiting for its two clicks goes, as when its button is
  // pressed again; a recalibration stops, its clicks forgotten.
  if (CaleNoteActif) {
    AjouteModeleClick();
    termine = true;
  }
  if (RecalEnCours) {
    RecalEnCours = false;
    RecalPts.clear();
    BarreEtat->clear();
    termine = true;
  }
  return termine;
}

void TFicheDessinSymboleBase::SupprimeElement() {
  if (!EnCours()) return;
  // A new element is simply abandoned with no question; only a stored element asks for
  // confirmation.
  if (IndexRectif < 0) {
    AbandonneElement();
    return;
  }
  if (platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer cet élément ?") != platform::Answer::Yes) return;
  UnSymbole->LesElements.Delete(IndexRectif);
  UneModifFiche = true;
  TermineElement();
  ReconstruitDessin();
  Redessine();
  MAJBoutons();
}

// --- Keys --------------------------------------------------------------------------------------

bool TFicheDessinSymboleBase::ToucheSaisie(int touche) {
  // Returns true when the key was an editing key, so keyPressEvent stops it there.
  switch (touche) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (ValidBtn->isEnabled()) ValideElement();
      return true;
    case Qt::Key_Backspace:
      EffaceDernierPoint();
      return true;
    case Qt::Key_Escape:
      return TermineEdition();
    case Qt::Key_Delete:
      SupprimeElement();
      return true;
    // "F" closes a polyline of more than two points by appending a copy of its first point; for
    // example, three points A, B, C become A, B, C, A.
    case Qt::Key_F:
      if (EnCours() && !ElementEnCours->EstCourbe() && ElementEnCours->NbPoints() > 2) {
        const TPointTopo premier = ElementEnCours->LePointEcran(0);
        ElementEnCours->AjoutePointEcran(premier);
        Noyau().DerPointClique = foundation::XYVersDessin(premier.X, premier.Y);
        ReconstruitDessin();
        Redessine();
        MAJBoutons();
      }
      return true;
    default:
      return false;
  }
}

void TFicheDessinSymboleBase::ModePoints(bool actif) {
  // Point mode is entered only while an existing element is rectified, whatever Ctrl says.
  modePoints_ = actif && EnCours() && IndexRectif >= 0;
  MAJBoutons();
}

void TFicheDessinSymboleBase::keyPressEvent(QKeyEvent* e) {
  // Holding Ctrl enters point mode, and its release in keyReleaseEvent leaves it.
  if (e->key() == Qt::Key_Control) {
    ModePoints(true);
    e->accept();
    return;
  }
  // The keypad modifier is dropped so that keypad Enter counts as an unmodified key.
  const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
  // Esc alone, or with Ctrl held for point mode: the keyboard then gives it
  // with the Control modifier.
  const bool echapCtrl = e->key() == Qt::Key_Escape && m == Qt::ControlModifier;
  if ((m == Qt::NoModifier || echapCtrl) && ToucheSaisie(e->key())) {
    e->accept();
    return;
  }
  views::TFicheGraphique::keyPressEvent(e);
}

void TFicheDessinSymboleBase::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Control) ModePoints(false);
  views::TFicheGraphique::keyReleaseEvent(e);
}

// --- Style -------------------------------------------------------------------------------------

void TFicheDessinSymboleBase::AppuieCreation(QToolButton* b) {
  // Unchecks the other two creation buttons. The clicked one keeps whatever state the click gave
  // it, so a second click leaves no creation tool and clicks then pick elements.
  for (QToolButton* autre : {LineaireBtn, CercleBtn, ArcBtn})
    if (autre != b) autre->setChecked(false);
  // The creation type follows the clicked button even when the click unchecked it.
  CreerCourbe = b == CercleBtn ? CourbeCercle : b == ArcBtn ? CourbeArc : CourbePolyligne;
  MAJBoutons();
  DessinActif();
}

void TFicheDessinSymboleBase::StyleVersElement() {
  // Skipped while controls are being set programmatically, or when no element is in progress.
  if (controlesEnCours_ || !EnCours()) return;
  drawing::TObjetTrait& t = *ElementEnCours->UnTrait;
  t.CouleurPlume = CouleurTrait->Couleur();
  t.ModePlume = drawing::TModePlume::pmCopy;
  // An empty style box (index -1) is taken as style 0.
  t.StylePlume = static_cast<drawing::MesPenStyle>(std::max(0, StyleBox->currentIndex()));
  t.EpaisseurPlume = EpaisseurUD->value();
  t.CouleurPinceau = CouleurRemplissage->Couleur();
  const int remplissage = TypeRemplissageBox->currentIndex();
  // Fill index 0 is bsSolid, and index i above 0 is brush value i + 1, as in the TypesRemplissage
  // table.
  t.StylePinceau = remplissage > 0 ? static_cast<drawing::TStylePinceau>(remplissage + 1)
                                   : drawing::TStylePinceau::bsSolid;
  t.TraitLisse = TypeTraitBox->currentIndex() == 1;
  // NumMotif 0 marks a filled trait and -1 an unfilled one.
  t.NumMotif = RempliBox->isChecked() ? 0 : -1;
  ReconstruitDessin();
  Redessine();
}

void TFicheDessinSymboleBase::ControlesDepuisStyle(const tElementSymbole& e) {
  controlesEnCours_ = true;
  const drawing::TObjetTrait& t = *e.UnTrait;
  CouleurTrait->FixeCouleur(t.CouleurPlume);
  // Pen styles beyond the ten offered show as the last entry.
  StyleBox->setCurrentIndex(std::min(static_cast<int>(t.StylePlume), NombreStyles - 1));
  EpaisseurUD->setValue(t.EpaisseurPlume);
  CouleurRemplissage->FixeCouleur(t.CouleurPinceau);
  const int pinceau = static_cast<int>(t.StylePinceau);
  // Brush values 0 and 1 both show as "Plein"; higher values show at index value - 1.
  TypeRemplissageBox->setCurrentIndex(pinceau > 1 ? pinceau - 1 : 0);
  TypeTraitBox->setCurrentIndex(t.TraitLisse ? 1 : 0);
  // The toggled handler of RempliBox runs here too. Its StyleVersElement call returns early under
  // controlesEnCours_, and DebuteRectif has already set IndexRectif, so the element's own style
  // and width are not forced.
  RempliBox->setChecked(t.estFerme());
  controlesEnCours_ = false;
}

void TFicheDessinSymboleBase::MAJBoutons() {
  // Validate and "erase last point" are enabled together, and only once the element is
  // validatable.
  const bool validable = EnCours() && Validable(*ElementEnCours);
  ValidBtn->setEnabled(validable);
  EffacePtBtn->setEnabled(validable);
  AbandonBtn->setEnabled(EnCours() && ElementEnCours->NbPoints() > 0);
  SupprimeBtn->setEnabled(EnCours() && IndexRectif >= 0);
  // The input buttons are disabled in point mode, where mouse gestures edit the points.
  PanelSaisie->setEnabled(!modePoints_);
  TypeTraitBox->setEnabled(CreerCourbe == CourbePolyligne);
  BarreEtat->setText(modePoints_ ? QString::fromUtf8("Mode points") : QString());
}

// --- Name and closing --------------------------------------------------------------------------

void TFicheDessinSymboleBase::ChangeDesignation() {
  // Blanks are trimmed on both sides, so a cancelled prompt or an unchanged name changes nothing
  // and leaves UneModifFiche as it is.
  const std::string actuel = foundation::OteBlancs(UnSymbole->DesignMotif);
  const auto r = platform::Dialogs::Current().Prompt("Symbole", "nouvelle désignation : ", actuel);
  if (!r) return;
  const std::string nom = foundation::OteBlancs(*r);
  if (nom == actuel) return;
  UnSymbole->DesignMotif = nom;
  DesignEdit->setText(Q(nom));
  UneModifFiche = true;
  FermeBtn->setEnabled(true);
}

// --- Import ------------------------------------------------------------------------------------

void TFicheDessinSymboleBase::ImporteBibliothequeClick() {
  // The library is the one owning the entry's list, or else the document's library through the
  // port when that port is set; with neither, nothing happens.
  const auto* liste = dynamic_cast<const drawing::TListeMotifsBase*>(Entree->ListeProprio);
  const drawing::tListeMtf* bibliotheque = liste ? liste->MtfProprio : nullptr;
  if (!bibliotheque && views::ContexteViews().Ports.BibliothequeDocument)
    bibliotheque = views::ContexteViews().Ports.BibliothequeDocument();
  if (bibliotheque) ImporteDe(*bibliotheque);
}

void TFicheDessinSymboleBase::ImporteFichierClick() {
  platform::FileDialogOptions options;
  options.Filter = "Fichiers de motifs (mtf) ou Gravelune (cav)|*.mtf; *.cav";
  const auto choix = platform::Dialogs::Current().OpenFile(options);
  if (!choix) return;
  std::string extension = std::filesystem::path(choix->Path).extension().string();
  // The extension is lower-cased so ".CAV" and ".MTF" match too.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  drawing::tListeMtf lue;
  bool lu = false;
  if (extension == ".cav") {
    // Every entry of the document: compared with an empty library.
    const drawing::tListeMtf vide;
    const auto& lecteur = drawing::ContexteDrawing().Ports.LitMotifsAutreReseau;
    lu = lecteur && lecteur(choix->Path, vide, lue);
  } else {
    lu = drawing::LitFichierMtf(choix->Path, lue);
  }
  if (lu) ImporteDe(lue);
}

bool TFicheDessinSymboleBase::ImporteDe(const drawing::tListeMtf& bibliotheque) {
  drawing::TListeSymboles choix;
  std::map<const drawing::TCategorieMotifs*, drawing::TCategorieMotifs*> categories;
  // Symbols, north arrows and surface symbols are all offered. The entry itself and drawings with
  // no element are skipped, and each choice is a plain symbol copy.
  for (const drawing::TListeSymboles* liste :
       {&bibliotheque.ListeSymboles, static_cast<const drawing::TListeSymboles*>(&bibliotheque.ListeFlNord),
        static_cast<const drawing::TListeSymboles*>(&bibliotheque.ListeMotifsSurface)}) {
    for (const drawing::TObjetMotifdeBase* m : *liste) {
      const auto* s = dynamic_cast<const TDefSymbole*>(m);
      if (!s || s == Entree || s->LesElements.Count() == 0) continue;
      auto c = std::make_unique<drawing::TSymbole>();
      c->CopieMotif(*s);
      c->TypeMotif = TTypeMotif::tmSymbole;
      c->Selecte = false;
      drawing::TCategorieMotifs* categorie = nullptr;
      if (s->UneCategorie && s->UneCategorie->EstDefinie) {
        // The map gives each defined source category a single new category in the choice list,
        // however many symbols share it.
        auto& cible = categories[s->UneCategorie];
        if (!cible) cible = choix.AjouteCategorie(s->UneCategorie->UnNomCategorie);
        categorie = cible;
      }
      c->UneCategorie = categorie;
      choix.AjouteMotif(std::move(c));
    }
  }
  choix.CreeListeCategories();
  views::TChoixMotifDlg d(this);
  d.InitChoixMotif(choix);
  const int r = d.exec();
  DessinActif();
  // Both the OK and the Yes results of the choice dialog import; anything else leaves the drawing
  // as it was.
  if (r != views::TChoixMotifDlg::ResultatOK && r != views::TChoixMotifDlg::ResultatOui) return false;
  const TDefSymbole* choisi = nullptr;
  // If several entries are selected, the last one wins.
  for (const drawing::TObjetMotifdeBase* m : choix)
    if (m->Selecte) choisi = dynamic_cast<const TDefSymbole*>(m);
  if (!choisi) return false;
  // The element in progress is dropped because its index would not survive the clear.
  if (EnCours()) TermineElement();
  UnSymbole->LesElements.Clear();
  // The symbol's elements are replaced, not merged, by clones of the chosen drawing's elements.
  for (const tElementSymbole* e : choisi->LesElements) UnSymbole->LesElements.Add(e->CloneElement());
  UneModifFiche = true;
  ReconstruitDessin();
  Redessine();
  MAJBoutons();
  return true;
}

// --- Templates ---------------------------------------------------------------------------------

TListeNotes& TFicheDessinSymboleBase::ImagesModeles() {
  auto& liste = ContexteEditorWindows().ModelesSymboles;
  // The template list is shared through the editor windows' context and created on first use, so
  // templates persist from one symbol window to the next.
  if (!liste) liste = std::make_shared<TListeNotes>();
  return *liste;
}

TImageNotes* TFicheDessinSymboleBase::ModeleAffiche() const {
  const auto& liste = ContexteEditorWindows().ModelesSymboles;
  // Unlike ImagesModeles, this never creates the list; it returns null when there is no list or no
  // active note.
  return liste ? liste->UneNote(liste->NoteActive) : nullptr;
}

void TFicheDessinSymboleBase::MAJModeles() {
  TImageNotes* note = ModeleAffiche();
  // Template images are loaded lazily, the first time they are shown.
  if (note && !note->FicheChargee) note->ChargeImage();
  // The background is shown only when loaded, when "visible" is checked and when no placement is
  // under way.
  Noyau().FondDePlan = note && note->FicheChargee && ModeleVisibleBox->isChecked() && !CaleNoteActif ? note : nullptr;
  const int n = ImagesModeles().Count();
  ModelePrecedentBtn->setEnabled(n > 1 && !CaleNoteActif);
  ModeleSuivantBtn->setEnabled(n > 1 && !CaleNoteActif);
  SupprimeModeleBtn->setEnabled(note != nullptr && !CaleNoteActif);
  SupprimeTousModelesBtn->setEnabled(n > 0 && !CaleNoteActif);
  ModeleVisibleBox->setEnabled(note != nullptr);
  OpaciteBar->setEnabled(note != nullptr);
  RecaleModeleBtn->setEnabled(note != nullptr && note->FicheChargee && !CaleNoteActif);
  Redessine();
}

void TFicheDessinSymboleBase::AjouteModeleClick() {
  TListeNotes& liste = ImagesModeles();
  // A second press during placement removes the last note, the one being placed, and makes the new
  // last note active.
  if (CaleNoteActif) {
    // Pressed again while placing: cancelled.
    liste.Supprime(liste.DerNote());
    liste.NoteActive = liste.Count() - 1;
    CaleNoteActif = false;
    BarreEtat->clear();
    MAJModeles();
    return;
  }
  platform::FileDialogOptions options;
  options.Filter = foundation::Msg(foundation::IdMsg::FondFiltreImages);
  const auto choix = platform::Dialogs::Current().OpenFile(options);
  if (!choix) return;
  std::array<foundation::TPoint, 2> points{};
  {
    auto cale = views::TFicheGraphique::Cree<TFicheCaleNote>(Noyau().ReseauVue(), this, choix->Path);
    if (cale->exec() != QDialog::Accepted) return;
    points = cale->BiPoints;
  }
  auto note = std::make_unique<TImageNotes>();
  note->NomImage = choix->Path;
  note->PointsImage = points;
  // The new note is appended but not yet located in the drawing: the next two drawing clicks go to
  // ClicCalage for its two terrain points.
  liste.Add(std::move(note));
  CaleNoteActif = true;
  PointsCales = 0;
  BarreEtat->setText(QString::fromUtf8("indiquez le premier point de calage de l'image"));
  MAJModeles();
}

bool TFicheDessinSymboleBase::ClicCalage() {
  // Recalibration clicks alternate between drawing and image: 0 and 2 are the drawing points, 1
  // and 3 the matching points on the shown image. After the first click the status asks for
  // suites[0], the first point on the image.
  if (RecalEnCours) {
    RecalPts.push_back(PointEcran(Noyau().XSourisVd, Noyau().YSourisVd));
    static const char* const suites[] = {"premier point de calage sur l'image", "deuxième point de calage sur la topo",
                                         "deuxième point de calage sur l'image"};
    if (RecalPts.size() < 4) {
      BarreEtat->setText(QString::fromUtf8("Recalage en cours. Indiquez le ") +
                         QString::fromUtf8(suites[RecalPts.size() - 1]));
      return true;
    }
    RecalEnCours = false;
    BarreEtat->clear();
    TImageNotes* note = ModeleAffiche();
    if (!note) return true;
    // The image-side clicks are converted through the current note's placement into image
    // coordinates; a click outside it ends the recalibration with nothing created.
    const auto image = [&](const TPointTopo& p) { return note->PointLocToImage(foundation::XYVersDessin(p.X, p.Y)); };
    const auto i1 = image(RecalPts[1]), i2 = image(RecalPts[3]);
    if (!i1 || !i2) return true;
    // A new note is made from the same file, and the old one stays in the list; the new one
    // becomes active once its image loads.
    auto nouvelle = std::make_unique<TImageNotes>();
    nouvelle->NomImage = note->NomImage;
    nouvelle->PointsImage = {*i1, *i2};
    nouvelle->PointsTerrain = {RecalPts[0], RecalPts[2]};
    nouvelle->Opacite = note->Opacite;
    if (!nouvelle->ChargeImage()) return true;
    TListeNotes& liste = ImagesModeles();
    liste.Add(std::move(nouvelle));
    liste.NoteActive = liste.Count() - 1;
    MAJModeles();
    return true;
  }
  if (!CaleNoteActif) return false;
  TListeNotes& liste = ImagesModeles();
  TImageNotes* note = liste.DerNote();
  if (!note) {
    CaleNoteActif = false;
    return false;
  }
  // PointsCales, 0 and then 1, picks which of the two terrain points this click sets.
  note->PointsTerrain[static_cast<size_t>(PointsCales)] = PointEcran(Noyau().XSourisVd, Noyau().YSourisVd);
  if (++PointsCales < 2) {
    BarreEtat->setText(QString::fromUtf8("Indiquez le deuxième point de calage"));
    return true;
  }
  CaleNoteActif = false;
  BarreEtat->clear();
  liste.NoteActive = liste.Count() - 1;
  // A note whose image fails to load is removed again.
  if (!note->ChargeImage()) {
    liste.Supprime(note);
    liste.NoteActive = liste.Count() - 1;
  } else {
    // The new template takes the opacity currently shown by the slider.
    OpaciteChange(OpaciteBar->value());
  }
  MAJModeles();
  return true;
}

void TFicheDessinSymboleBase::ModeleVisibleClick() { MAJModeles(); }

void TFicheDessinSymboleBase::RecaleModeleClick() {
  if (!ModeleAffiche() || CaleNoteActif) return;
  RecalEnCours = true;
  RecalPts.clear();
  BarreEtat->setText(QString::fromUtf8("Recalage en cours. Indiquez le premier point de calage sur la topo"));
}

void TFicheDessinSymboleBase::ChangeModele(int sens) {
  TListeNotes& liste = ImagesModeles();
  const int n = liste.Count();
  if (n == 0 || CaleNoteActif) return;
  // Steps through the notes with wraparound. With n = 3, active 0 and sens -1, C++ gives -1 % 3 =
  // -1, and (-1 + 3) % 3 = 2, the last note.
  liste.NoteActive = ((liste.NoteActive + sens) % n + n) % n;
  MAJModeles();
}

void TFicheDessinSymboleBase::SupprimeModeleClick() {
  TImageNotes* note = ModeleAffiche();
  if (!note ||
      platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer la note affichée ?") != platform::Answer::Yes)
    return;
  TListeNotes& liste = ImagesModeles();
  // The view lets go of the background before the note it may point at is removed.
  Noyau().FondDePlan = nullptr;
  liste.Supprime(note);
  // The last remaining note becomes active, or -1 when the list is empty.
  liste.NoteActive = liste.Count() - 1;
  MAJModeles();
}

void TFicheDessinSymboleBase::SupprimeTousModelesClick() {
  if (ImagesModeles().Count() == 0 ||
      platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer toutes les notes ?") != platform::Answer::Yes)
    return;
  Noyau().FondDePlan = nullptr;
  ImagesModeles().Clear();
  ImagesModeles().NoteActive = -1;
  MAJModeles();
}

void TFicheDessinSymboleBase::OpaciteChange(int p) {
  TImageNotes* note = ModeleAffiche();
  if (!note) return;
  std::string extension = std::filesystem::path(note->NomImage).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // SVG templates keep their opacity; only raster images follow the slider.
  if (extension == ".svg") return;
  // Maps the step 1–20 onto 0–255; for example, step 4 gives 4 × 255 / 20 = 51 and step 20 gives
  // 255.
  note->Opacite = static_cast<uint8_t>(foundation::Arrondi(p * 255.0 / 20.0));
  Redessine();
}

bool TFicheDessinSymboleBase::FermeBtnClick() {
  // An element still in progress is dropped, not validated.
  if (EnCours()) AbandonneElement();
  UnSymbole->DesignMotif = platform::qt::VersStd(DesignEdit->text());
  // The extremities are recomputed from the final elements before the copy goes back into the
  // entry.
  UnSymbole->CalculeExtremites();
  Entree->CopieMotif(*UnSymbole);
  // The document is flagged only when something was changed in the window.
  if (UneModifFiche) drawing::SignaleDocumentModifie();
  return true;
}

void TFicheDessinSymboleBase::done(int r) {
  // Only closings other than OK ask, and only after a change; any answer but Yes keeps the window
  // open.
  if (r != QDialog::Accepted && !fermeture_ && UneModifFiche) {
    const std::string question = foundation::RemplaceMarques(
        "Le %%%% a été modifié. Voulez-vous abandonner les modifications ?", {MotGenre});
    if (platform::Dialogs::Current().AskYesNo(question) != platform::Answer::Yes) return;
  }
  views::TFicheGraphique::done(r);
}

// --- Symbols and surface symbols ---------------------------------------------------------------

TFicheDessinSymbole::TFicheDessinSymbole(survey::TReseauTenu reseau, QWidget* parent, TDefSymbole& symbole)
    : TFicheDessinSymboleBase(std::move(reseau), parent, symbole) {
  // This window never edits a north arrow: those go to TFicheDessinFlecheN.
  UnSymbole->EstFlecheN = false;
  TaillePanel = new QGroupBox(PanelDroit);
  TaillePanel->setObjectName("TaillePanel");
  auto* l = new QHBoxLayout(TaillePanel);
  TailleFixeBox = new QCheckBox(QString::fromUtf8("Taille fixe"), TaillePanel);
  TailleFixeBox->setObjectName("TailleFixeBox");
  TailleEdit = new QLineEdit(TaillePanel);
  TailleEdit->setObjectName("TailleEdit");
  DirFixeBox = new QCheckBox(QString::fromUtf8("Direction fixée"), TaillePanel);
  DirFixeBox->setObjectName("DirFixeBox");
  l->addWidget(TailleFixeBox);
  l->addWidget(new QLabel(QString::fromUtf8("taille :"), TaillePanel));
  l->addWidget(TailleEdit);
  l->addWidget(DirFixeBox);
  // The size panel is inserted at position 2 of the right column, just after the designation label
  // and its line.
  if (auto* v = qobject_cast<QBoxLayout*>(PanelDroit->layout())) v->insertWidget(2, TaillePanel);
  TailleFixeBox->setChecked(UnSymbole->DimFixe());
  // The size field shows the stored value only when the symbol has a fixed size.
  TailleEdit->setText(UnSymbole->DimFixe() ? Q(foundation::ReelEnTexteExact(UnSymbole->ValDimFixe)) : QString());
  const bool surface = symbole.TypeMotif == TTypeMotif::tmSurface;
  // Surface symbols always have a fixed direction, so their box is checked and locked.
  DirFixeBox->setChecked(surface || UnSymbole->DirFixe);
  DirFixeBox->setEnabled(!surface);
  MAJBoutons();
}

void TFicheDessinSymbole::MAJBoutons() {
  TFicheDessinSymboleBase::MAJBoutons();
  // The size and direction stay locked while an element is being drawn or rectified.
  if (TaillePanel) TaillePanel->setEnabled(!EnCours());
}

bool TFicheDessinSymbole::FermeBtnClick() {
  // -1 stands for "no fixed size", which is what an unchecked box gives.
  double taille = -1;
  if (TailleFixeBox->isChecked()) {
    const std::string texte = foundation::OteBlancs(platform::qt::VersStd(TailleEdit->text()));
    std::string sansBlancs;
    // Spaces inside the text are removed as well, so " 12 .5 " reads as 12.5.
    for (char c : texte)
      if (c != ' ') sansBlancs += c;
    if (!foundation::LitReel(sansBlancs, taille)) {
      platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, "la taille doit être un nombre");
      // Returning false keeps the window open, with nothing copied back.
      return false;
    }
  }
  // A size of 0 also means no fixed size.
  if (taille == 0) taille = -1;
  if (taille != UnSymbole->ValDimFixe) {
    UnSymbole->ValDimFixe = taille;
    UneModifFiche = true;
  }
  if (DirFixeBox->isChecked() != UnSymbole->DirFixe) UneModifFiche = true;
  UnSymbole->DirFixe = DirFixeBox->isChecked();
  // Set on every OK, whether or not anything changed.
  UnSymbole->SymboleModifie = true;
  return TFicheDessinSymboleBase::FermeBtnClick();
}

// --- North arrows ------------------------------------------------------------------------------

TFicheDessinFlecheN::TFicheDessinFlecheN(survey::TReseauTenu reseau, QWidget* parent, TDefSymbole& symbole)
    : TFicheDessinSymboleBase(std::move(reseau), parent, symbole),
      FonteParDefaut(std::make_unique<drawing::TFontObjetType>()) {
  UnSymbole->EstFlecheN = true;
  NordMagBtn = new QPushButton(QString::fromUtf8("Nord magnétique"), PanelDroit);
  NordMagBtn->setObjectName("NordMagBtn");
  NordMagBtn->setFocusPolicy(Qt::NoFocus);
  NordMagBtn->setAutoDefault(false);
  TexteGroupe = new QGroupBox(QString::fromUtf8("Texte"), PanelDroit);
  TexteGroupe->setObjectName("TexteGroupe");
  auto* g = new QGridLayout(TexteGroupe);
  PoliceBox = new QComboBox(TexteGroupe);
  PoliceBox->setObjectName("PoliceBox");
  // The default typeface is added at the top of the list when the system lacks it, so it can still
  // be chosen and displayed.
  QStringList polices = QFontDatabase::families();
  const QString times = QString::fromUtf8(PoliceParDefaut);
  if (!polices.contains(times)) polices.prepend(times);
  PoliceBox->addItems(polices);
  PoliceBox->setCurrentText(times);
  TailleBox = new QComboBox(TexteGroupe);
  TailleBox->setObjectName("TailleBox");
  TailleBox->setEditable(true);
  for (const char* t : TaillesTexte) TailleBox->addItem(QString::fromUtf8(t));
  TailleBox->setCurrentText(QStringLiteral("12"));
  CouleurTexte = new views::TCadreCouleur(TexteGroupe);
  CouleurTexte->setObjectName("CouleurTexte");
  CouleurTexte->setMinimumSize(30, 20);
  GrasBox = new QCheckBox(QString::fromUtf8("Gras"), TexteGroupe);
  GrasBox->setObjectName("GrasBox");
  ItaliqueBox = new QCheckBox(QString::fromUtf8("Italique"), TexteGroupe);
  ItaliqueBox->setObjectName("ItaliqueBox");
  g->addWidget(PoliceBox, 0, 0, 1, 2);
  g->addWidget(TailleBox, 1, 0);
  g->addWidget(CouleurTexte, 1, 1);
  g->addWidget(GrasBox, 2, 0);
  g->addWidget(ItaliqueBox, 2, 1);
  TexteGroupe->setVisible(false);
  if (auto* v = qobject_cast<QBoxLayout*>(PanelDroit->layout())) {
    // The north-arrow button and text group take positions 2 and 3, after the designation.
    v->insertWidget(2, NordMagBtn);
    v->insertWidget(3, TexteGroupe);
  }
  connect(NordMagBtn, &QPushButton::clicked, this, [this] { NordMagnetiqueClick(); });
  connect(PoliceBox, &QComboBox::currentIndexChanged, this, [this] { ChangeFonte(); });
  connect(TailleBox, &QComboBox::currentIndexChanged, this, [this] { ChangeFonte(); });
  connect(TailleBox->lineEdit(), &QLineEdit::editingFinished, this, [this] { ChangeFonte(); });
  connect(CouleurTexte, &views::TCadreCouleur::CouleurChangee, this, [this] { ChangeFonte(); });
  connect(GrasBox, &QCheckBox::toggled, this, [this] { ChangeFonte(); });
  connect(ItaliqueBox, &QCheckBox::toggled, this, [this] { ChangeFonte(); });
  // Fills the window's font from the initial control values before any text uses it.
  ChangeFonte();
  MAJBoutons();
}

TFicheDessinFlecheN::~TFicheDessinFlecheN() {
  // The text object points at the editor's font.
  Noyau().DessinDeplTmp = nullptr;
  Noyau().ClearCalques();
  TexteEnCours = nullptr;
}

void TFicheDessinFlecheN::InitDessin() {
  // A stored non-blank text is rebuilt at its stored place with its stored font. The controls are
  // set under controles_ so that ChangeFonte does not rewrite the font midway.
  if (UnSymbole->ATexte && !foundation::OteBlancs(UnSymbole->TexteSymbol).empty()) {
    FonteParDefaut->CopieMotif(*UnSymbole->FonteTexte);
    controles_ = true;
    PoliceBox->setCurrentText(Q(FonteParDefaut->NomPolice));
    TailleBox->setCurrentText(QString::number(FonteParDefaut->Taille));
    CouleurTexte->FixeCouleur(FonteParDefaut->Couleur);
    GrasBox->setChecked(FonteParDefaut->Style.Contient(drawing::TStyleFonte::fsBold));
    ItaliqueBox->setChecked(FonteParDefaut->Style.Contient(drawing::TStyleFonte::fsItalic));
    controles_ = false;
    CreeTexte(UnSymbole->TexteSymbol, true);
  }
  // The base InitDessin rebuilds the layers after the text exists, and ReconstruitDessin keeps it.
  TFicheDessinSymboleBase::InitDessin();
  MAJBoutons();
}

void TFicheDessinFlecheN::CreeTexte(const std::string& texte, bool fixe) {
  auto t = std::make_unique<drawing::TDessinTexte>();
  t->tdTexte = texte;
  t->tdEstHoriz = true;
  // The text displays through the window's own font, so font control changes show at once.
  t->tdFonte = FonteParDefaut.get();
  t->EchelleTexte = 1000;
  // A fixed text is placed from the two stored points; a new one starts at the mouse and follows
  // it until a click places it.
  if (fixe) {
    t->AjoutePoint(foundation::XYVersDessin(UnSymbole->PtDebTexte.X, UnSymbole->PtDebTexte.Y));
    t->AjoutePoint(foundation::XYVersDessin(UnSymbole->PtFinTexte.X, UnSymbole->PtFinTexte.Y));
    t->InitDimensions();
    t->EstFixe = true;
  } else {
    t->InitObjet(Noyau().XSourisVd, Noyau().YSourisVd);
  }
  TexteEnCours = static_cast<drawing::TDessinTexte*>(Noyau().AjouteObjetDessin(odDessin, std::move(t)));
}

void TFicheDessinFlecheN::NordMagnetiqueClick() {
  // Only one text per north arrow: the button is disabled while one exists.
  if (TexteEnCours) return;
  const auto r = platform::Dialogs::Current().Prompt("Texte de la flèche", "Texte de la flèche", "");
  DessinActif();
  if (!r || r->empty()) return;
  CreeTexte(*r, false);
  // An empty pointsAvant_ marks the text as new, so AbandonneElement deletes it rather than
  // restoring it.
  pointsAvant_.clear();
  EditTexte = true;
  // As DessinDeplTmp, the text moves with the mouse until the next click.
  Noyau().DessinDeplTmp = TexteEnCours;
  Noyau().ObjetEnCours = true;
  Redessine();
  MAJBoutons();
}

void TFicheDessinFlecheN::BaseDessinClick() {
  // First case: a moving text is dropped where the click is and becomes fixed, but stays in text
  // editing until it is validated or abandoned.
  if (EditTexte && TexteEnCours && !TexteEnCours->EstFixe) {
    Noyau().views::TNoyauGraphique::BaseDessinClick();
    TexteEnCours->Deplace(Noyau().XSourisVd, Noyau().YSourisVd);
    TexteEnCours->CalculePointsDeplacable();
    TexteEnCours->EstFixe = true;
    Noyau().DessinDeplTmp = nullptr;
    Noyau().ObjetEnCours = false;
    Redessine();
    MAJBoutons();
    return;
  }
  const bool creation = LineaireBtn->isChecked() || CercleBtn->isChecked() || ArcBtn->isChecked();
  // Second case: with nothing under way and no creation tool, a click near the text picks it up
  // for editing.
  if (!EditTexte && !EnCours() && !creation && TexteEnCours && !Noyau().CtrlPresse) {
    drawing::TInfoObjet info;
    TexteEnCours->DistanceObjet(Noyau().XSourisVd, Noyau().YSourisVd, info);
    // The text is hit only when its measured distance is not negative and is within the snap
    // radius in drawing units.
    if (info.D >= 0 && info.D <= RayonSymbole() * foundation::FacteurDessin) {
      Noyau().views::TNoyauGraphique::BaseDessinClick();
      pointsAvant_.clear();
      // The text's current points are saved so that abandoning puts them back.
      for (int i = 0; i < TexteEnCours->NombrePoints(); ++i) pointsAvant_.push_back(TexteEnCours->UnPointDeBase(i).PointLoc());
      EditTexte = true;
      TexteEnCours->Selecte = true;
      TexteEnCours->Capture(Noyau().XSourisVd, Noyau().YSourisVd);
      TexteEnCours->EstFixe = false;
      Noyau().DessinDeplTmp = TexteEnCours;
      Noyau().ObjetEnCours = true;
      Redessine();
      MAJBoutons();
      return;
    }
  }
  // Third case: while the text is edited, other clicks go only to the kernel and never add element
  // points.
  if (EditTexte) {
    Noyau().views::TNoyauGraphique::BaseDessinClick();
    return;
  }
  // Otherwise the click goes to the element drawing.
  TFicheDessinSymboleBase::BaseDessinClick();
}

void TFicheDessinFlecheN::FinEditTexte() {
  EditTexte = false;
  if (TexteEnCours) {
    TexteEnCours->Selecte = false;
    TexteEnCours->EstFixe = true;
  }
  Noyau().DessinDeplTmp = nullptr;
  // The kernel keeps an object in progress only if an element is still being drawn.
  Noyau().ObjetEnCours = EnCours();
  pointsAvant_.clear();
}

void TFicheDessinFlecheN::ValideElement() {
  if (!EditTexte) {
    TFicheDessinSymboleBase::ValideElement();
    return;
  }
  // Validation needs the text placed, with its two base points.
  if (!TexteEnCours || !TexteEnCours->EstFixe || TexteEnCours->NombrePoints() < 2) return;
  // The text's two base points are converted back into symbol coordinates.
  foundation::DessinVersPtTopo(TexteEnCours->UnPointDeBase(0).PointLoc(), UnSymbole->PtDebTexte);
  foundation::DessinVersPtTopo(TexteEnCours->UnPointDeBase(1).PointLoc(), UnSymbole->PtFinTexte);
  UnSymbole->TexteSymbol = TexteEnCours->tdTexte;
  UnSymbole->FonteTexte->CopieMotif(*FonteParDefaut);
  // A blank text is stored but marked as absent.
  UnSymbole->ATexte = !foundation::OteBlancs(TexteEnCours->tdTexte).empty();
  UneModifFiche = true;
  FinEditTexte();
  Redessine();
  MAJBoutons();
}

void TFicheDessinFlecheN::AbandonneElement() {
  if (!EditTexte) {
    TFicheDessinSymboleBase::AbandonneElement();
    return;
  }
  // A text never validated is removed from the layer; an existing one gets its saved points and
  // stored text back.
  if (pointsAvant_.empty()) {
    // A new text that was never validated goes.
    Noyau().DessinDeplTmp = nullptr;
    Noyau().LeCalque(odDessin).SupprimeObjet(TexteEnCours);
    TexteEnCours = nullptr;
  } else {
    TexteEnCours->PointsList.clear();
    for (const foundation::TPoint& p : pointsAvant_) TexteEnCours->AjoutePoint(p);
    TexteEnCours->InitDimensions();
    TexteEnCours->tdTexte = UnSymbole->TexteSymbol;
  }
  FinEditTexte();
  Redessine();
  MAJBoutons();
}

void TFicheDessinFlecheN::SupprimeElement() {
  if (!EditTexte) {
    TFicheDessinSymboleBase::SupprimeElement();
    return;
  }
  // Deleting the text asks first, then clears ATexte, so OK stores the north arrow without its
  // text.
  if (platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer ce texte ?") != platform::Answer::Yes) return;
  Noyau().DessinDeplTmp = nullptr;
  Noyau().LeCalque(odDessin).SupprimeObjet(TexteEnCours);
  TexteEnCours = nullptr;
  UnSymbole->ATexte = false;
  UneModifFiche = true;
  FinEditTexte();
  Redessine();
  MAJBoutons();
}

void TFicheDessinFlecheN::ModePoints(bool actif) {
  // While a text is edited, pressing Ctrl prompts to retype it instead of entering point mode; any
  // other case goes to the base.
  if (!(actif && EditTexte && TexteEnCours)) {
    TFicheDessinSymboleBase::ModePoints(actif);
    return;
  }
  const auto r = platform::Dialogs::Current().Prompt("Texte de la flèche", "texte de la flèche", TexteEnCours->tdTexte);
  DessinActif();
  // An empty or cancelled answer keeps the text unchanged.
  if (r && !r->empty()) {
    TexteEnCours->tdTexte = *r;
    Redessine();
  }
}

void TFicheDessinFlecheN::ChangeFonte() {
  if (controles_) return;
  // The size must read as a positive integer. Otherwise the box goes back to its first entry,
  // under controles_ to avoid re-entering this method, and that entry's size is used.
  int32_t taille = 0;
  if (!foundation::LitEntier(foundation::OteBlancs(platform::qt::VersStd(TailleBox->currentText())), taille) ||
      taille <= 0) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                             "la taille doit être un nombre entier positif");
    controles_ = true;
    TailleBox->setCurrentIndex(0);
    controles_ = false;
    taille = TailleBox->itemText(0).toInt();
  }
  FonteParDefaut->NomPolice = platform::qt::VersStd(PoliceBox->currentText());
  FonteParDefaut->Taille = taille;
  FonteParDefaut->Couleur = CouleurTexte->Couleur();
  // Bold and italic follow their boxes by toggling each flag in the font style.
  FonteParDefaut->Style.Bascule(drawing::TStyleFonte::fsBold, GrasBox->isChecked());
  FonteParDefaut->Style.Bascule(drawing::TStyleFonte::fsItalic, ItaliqueBox->isChecked());
  if (TexteEnCours) Redessine();
}

void TFicheDessinFlecheN::MAJBoutons() {
  TFicheDessinSymboleBase::MAJBoutons();
  if (!NordMagBtn) return;
  // Only one text per north arrow, so the button is enabled only when there is none.
  NordMagBtn->setEnabled(TexteEnCours == nullptr);
  TexteGroupe->setVisible(EditTexte);
  // While the text is edited, the element buttons act on it instead: Validate needs it placed,
  // Abandon is always possible, and Delete needs it placed or already existing.
  if (EditTexte) {
    const bool fixe = TexteEnCours && TexteEnCours->EstFixe;
    ValidBtn->setEnabled(fixe);
    AbandonBtn->setEnabled(true);
    SupprimeBtn->setEnabled(!pointsAvant_.empty() || fixe);
  }
}

// --- The port ----------------------------------------------------------------------------------

bool EditeSymbole(survey::TReseauTenu reseau, TDefSymbole& symbole) {
  // North arrows open their own window and every other motif type opens the symbol window; the
  // result says whether the window closed with OK.
  QWidget* parent = QApplication::activeWindow();
  if (symbole.TypeMotif == TTypeMotif::tmNord) {
    auto f = views::TFicheGraphique::Cree<TFicheDessinFlecheN>(std::move(reseau), parent, symbole);
    return f->Execute() == QDialog::Accepted;
  }
  auto f = views::TFicheGraphique::Cree<TFicheDessinSymbole>(std::move(reseau), parent, symbole);
  return f->Execute() == QDialog::Accepted;
}

void InstalleEditeursSymboles(std::function<survey::TReseauTenu()> reseau) {
  // Installs the editor behind the views' EditeurSymbole port; with no network callback, a default
  // TReseauTenu is passed.
  views::ContexteViews().Ports.EditeurSymbole = [reseau = std::move(reseau)](TDefSymbole& symbole) {
    return EditeSymbole(reseau ? reseau() : survey::TReseauTenu(), symbole);
  };
}

}  // namespace editor
