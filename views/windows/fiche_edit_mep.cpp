/*
 * Edits one page layout in a modal graphic window, over a preview of the first page: its
 * cartouches, north arrow, scale bars, images, symbol list and masks. InitDessin takes the working
 * layout (copied from the default when there is none), builds the preview and the view's geometry,
 * and InitFiche makes one display object per item on the drawing layer. A tool button makes an
 * item and a display object that follows the mouse until the button goes up
 * (CreeNouvelObjetDessin, then FinDeplacement). Ctrl with a drag moves an object, Ctrl with the
 * wheel resizes one, a double click edits it, and the mask mode swaps to the draft layer. Dialogs
 * are reached through the ports that InstalleEditeurMiseEnPage sets, and done runs FormCloseQuery
 * before the guards are released.
 */
#include "views/windows/fiche_edit_mep.h"

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/liste_mtf.h"
#include "drawing/symbole.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/windows1252_text.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "views/contexte_views.h"
#include "views/dessins_mep.h"
#include "views/dessins_mep_images.h"
#include "views/mise_en_page.h"
#include "views/mise_en_page_semis.h"
#include "views/page_semis.h"
#include "views/ports_vues.h"
#include "views/motifs/choix_motif_dlg.h"
#include "views/dialogues_mep.h"
#include "views/windows/choix_annee_dlg.h"
#include "views/windows/echelle_v_dlg.h"
#include "views/windows/edit_motifs_dlg.h"
#include "views/windows/fiche_edition_cartouche.h"
#include "views/windows/long_ech_dlg.h"
#include "views/windows/modif_raster_mep_dlg.h"
#include "views/windows/tete_pied_page_dlg.h"

namespace views {

using drawing::TypeObjetDessin;
using foundation::Arrondi;
using foundation::TPoint;

namespace {

// Pairs of "label|patterns" joined by '|', handed to the open-file dialog in RasterBtnClick.
constexpr const char* FiltreImages =
    "tous fichiers image(*.jpg;*.jpeg;*.svg;*.svgz;*.tif;*.bmp;*.png)|*.jpg;*.jpeg;*.svg;*.svgz;*.tif;*.bmp;*.png|fichier image "
    "JPEG (*.jpg)|*.jpg|fichier image JPEG (*.jpeg)|*.jpeg|fichiers dessin SVG(*.svg;*.svgz)|*.svg;*.svgz|fichiers tiff "
    "(*.tif)|*.tif|fichiers bmp (*.bmp)|*.bmp|fichiers png (*.png)|*.png|tous (*.*)|*.*";

// The words of the erase question for each kind of display object.
std::string MotsObjet(const TObjetDessinMEP* o) {
  // The first kind that matches wins; any other object is called "cet objet".
  if (dynamic_cast<const TDessinCartouche*>(o)) return "ce cartouche";
  if (dynamic_cast<const TDessinFlecheN*>(o)) return "la flèche Nord";
  if (dynamic_cast<const TDessinEchelle*>(o)) return "l'échelle graphique horizontale";
  if (dynamic_cast<const TDessinEchelleV*>(o)) return "l'échelle verticale";
  if (dynamic_cast<const TDessinRasterMep*>(o)) return "cette image";
  if (dynamic_cast<const TDessinListeMotifs*>(o)) return "la liste des motifs";
  return "cet objet";
}

bool Demande(const std::string& texte) {
  // Any answer other than Yes counts as No.
  return platform::Dialogs::Current().AskYesNo(texte) == platform::Answer::Yes;
}

}  // namespace

// The process-wide flags the editor holds for its life: drawing objects
// drawn without the visibility test and the background painted
// (ToutDessiner), and the layout-editing flag; both put back on every way
// out, an exception included.
struct TFicheEditMEP::Gardes {
  // The default member initializer runs before the constructor body, so this holds the value from
  // before the editor, which the destructor puts back.
  bool toutDessiner = drawing::ContexteDrawing().Dessin.Affichage.ToutDessiner;
  // A member, so it is destroyed after the destructor body has restored ToutDessiner.
  GardeEditeurMepOuvert editeurOuvert;
  Gardes() { drawing::ContexteDrawing().Dessin.Affichage.ToutDessiner = true; }
  ~Gardes() { drawing::ContexteDrawing().Dessin.Affichage.ToutDessiner = toutDessiner; }
  Gardes(const Gardes&) = delete;
  Gardes& operator=(const Gardes&) = delete;
};

// The guards are made with the window, so the flags change as soon as it exists; they are released
// in done, or otherwise when the destructor frees gardes_.
TFicheEditMEP::TFicheEditMEP(survey::TReseauTenu reseau, TMiseEnPageSemis& AMiseEnPage, QWidget* parent)
    : TFicheGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau))),
      MiseEnPageSemis(AMiseEnPage),
      gardes_(std::make_unique<Gardes>()) {
  setObjectName("FicheEditMEP");
  setWindowTitle(QString::fromUtf8("Edition d'une Mise en Page"));
  // Every tool is made without focus, so a click on it leaves keyboard focus where it was and the
  // window keeps seeing the Ctrl key.
  const auto outil = [](QWidget* parent, QToolButton*& b, const char* nom, const char* aide, const char* texte,
                        bool bascule) {
    b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setToolTip(QString::fromUtf8(aide));
    b->setText(QString::fromUtf8(texte));
    b->setCheckable(bascule);
    b->setFocusPolicy(Qt::NoFocus);
  };
  // Top row: the name, the header and footer, the arrow chooser.
  auto* haut = new QHBoxLayout;
  auto* libelle = new QLabel(QString::fromUtf8("Désignation de la Mise en Page :"), this);
  EditDesign = new QLineEdit(this);
  platform::qt::KeepWindows1252(*EditDesign);
  EditDesign->setObjectName("EditDesign");
  libelle->setBuddy(EditDesign);
  haut->addWidget(libelle);
  haut->addWidget(EditDesign, 1);
  outil(this, EnTeteBtn, "EnTeteBtn", "Editer l'en tête", "En-tête", false);
  outil(this, PiedPageBtn, "PiedPageBtn", "Editer le pied de page", "Pied", false);
  outil(this, ImageFleches, "ImageFleches", "Choix du type de flèche nord", "N", false);
  ImageFleches->setIconSize(QSize(40, 40));
  // Hidden in the mask mode, the arrow keeps its room: the top row keeps its
  // height, the paint box its size and the page its scale.
  QSizePolicy retenue = ImageFleches->sizePolicy();
  retenue.setRetainSizeWhenHidden(true);
  ImageFleches->setSizePolicy(retenue);
  haut->addWidget(EnTeteBtn);
  haut->addWidget(PiedPageBtn);
  haut->addWidget(ImageFleches);
  // The item tools, then the mask tools in their place.
  PanelMep = new QWidget(this);
  PanelMep->setObjectName("PanelMep");
  auto* mep = new QVBoxLayout(PanelMep);
  outil(PanelMep, CartoucheBtn, "CartoucheBtn", "Créer un nouveau cartouche", "Cartouche", true);
  outil(PanelMep, FlecheBtn, "FlecheBtn", "Création d'une flèche Nord", "Flèche", true);
  outil(PanelMep, EchelleBtn, "EchelleBtn", "Insertion d'une échelle", "Echelle", true);
  // No tooltip; hidden just below and shown only by the elevation editor's constructor.
  outil(PanelMep, EchelleVBtn, "EchelleVBtn", "", "Echelle V", true);
  outil(PanelMep, EffaceBtn, "EffaceBtn", "Pour effacer un objet", "Effacer", true);
  outil(PanelMep, RasterBtn, "RasterBtn", "Pour ajouter une image dans la mise en page", "Image", false);
  outil(PanelMep, ListeMotifsBtn, "ListeMotifsBtn", "Dessin de la liste des motifs et des symboles", "Motifs", false);
  outil(PanelMep, MasquesBtn, "MasquesBtn", "passe en mode de gestion des masques", "Masques", false);
  for (QWidget* w : std::initializer_list<QWidget*>{CartoucheBtn, FlecheBtn, EchelleBtn, EchelleVBtn, EffaceBtn,
                                                    RasterBtn, ListeMotifsBtn, MasquesBtn})
    mep->addWidget(w);
  mep->addStretch();
  EchelleVBtn->hide();
  PanelMasques = new QWidget(this);
  PanelMasques->setObjectName("PanelMasques");
  auto* masques = new QVBoxLayout(PanelMasques);
  outil(PanelMasques, MasquePlusBtn, "MasquePlusBtn", "Ajoute un masque", "+", false);
  outil(PanelMasques, MasqueMoinsBtn, "MasqueMoinsBtn", "Supprime le masque courant", "-", false);
  outil(PanelMasques, FinMasquesBtn, "FinMasquesBtn", "Quitte le mode édition des masques", "Fin", false);
  for (QWidget* w : std::initializer_list<QWidget*>{MasquePlusBtn, MasqueMoinsBtn, FinMasquesBtn}) masques->addWidget(w);
  masques->addStretch();
  // Shown by MasquesBtnClick in place of PanelMep and hidden again by FinMasquesBtnClick.
  PanelMasques->hide();
  // The tools go under the zoom buttons; OK and Cancel under the drawing.
  if (auto* gauche = PanelOutils->layout()) {
    gauche->addWidget(PanelMep);
    gauche->addWidget(PanelMasques);
  }
  OKBtn = new QPushButton(QString::fromUtf8("OK"), this);
  OKBtn->setObjectName("OKBtn");
  AnnuleBtn = new QPushButton(QString::fromUtf8("Annuler"), this);
  AnnuleBtn->setObjectName("AnnuleBtn");
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(OKBtn);
  bas->addWidget(AnnuleBtn);
  // takeAt(0) moves each item of the window's row into the new row, in order, and that row goes
  // between the top and bottom rows; if the window's layout is not a QHBoxLayout the top row and
  // the OK/Cancel row are never placed.
  if (auto* tout = qobject_cast<QHBoxLayout*>(layout())) {
    // The graphic window's row goes into a column with the top and bottom rows.
    auto* colonne = new QVBoxLayout;
    auto* rangee = new QHBoxLayout;
    while (QLayoutItem* i = tout->takeAt(0)) rangee->addItem(i);
    colonne->addLayout(haut);
    colonne->addLayout(rangee, 1);
    colonne->addLayout(bas);
    tout->addLayout(colonne);
  }
  // The filter reads the Ctrl state of wheel events and fits the page on the first useful resize.
  BaseDessin->installEventFilter(this);

  connect(EditDesign, &QLineEdit::editingFinished, this, [this] { DessinActif(); });
  // Both buttons go through done, so FormCloseQuery can change the result or keep the window open.
  connect(OKBtn, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(AnnuleBtn, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(EnTeteBtn, &QToolButton::clicked, this, [this] { EditTetePiedClick(true); });
  connect(PiedPageBtn, &QToolButton::clicked, this, [this] { EditTetePiedClick(false); });
  connect(ImageFleches, &QToolButton::clicked, this, [this] { ImageFlechesClick(); });
  connect(CartoucheBtn, &QToolButton::clicked, this, [this] { CartoucheBtnClick(); });
  connect(FlecheBtn, &QToolButton::clicked, this, [this] { FlecheBtnClick(); });
  connect(EchelleBtn, &QToolButton::clicked, this, [this] { EchelleBtnClick(); });
  connect(EchelleVBtn, &QToolButton::clicked, this, [this] { EchelleVBtnClick(); });
  connect(EffaceBtn, &QToolButton::clicked, this, [this] { EffaceBtnClick(); });
  connect(RasterBtn, &QToolButton::clicked, this, [this] { RasterBtnClick(); });
  connect(ListeMotifsBtn, &QToolButton::clicked, this, [this] { ListeMotifsBtnClick(); });
  connect(MasquesBtn, &QToolButton::clicked, this, [this] { MasquesBtnClick(); });
  connect(MasquePlusBtn, &QToolButton::clicked, this, [this] { MasquePlusBtnClick(); });
  connect(MasqueMoinsBtn, &QToolButton::clicked, this, [this] { MasqueMoinsBtnClick(); });
  connect(FinMasquesBtn, &QToolButton::clicked, this, [this] { FinMasquesBtnClick(); });

  // The document's surveyors for "Topographes : ".
  EditeurCartouche = [this](std::vector<std::string>& lignes) {
    survey::TReseau* reseau = Noyau().Reseau();
    // Without a network no surveyor list is passed.
    return views::EditeCartouche(this, lignes, reseau ? &reseau->ListeOperateurs : nullptr);
  };
  // The chooser returns an arrow taken from the list it is given, or null when cancelled.
  ChoixFleche = [this](const std::vector<drawing::TSymbole*>& fleches) -> drawing::TSymbole* {
    // The chooser works on a list of its own: copies of the arrows, in
    // order, the one chosen given back as the original.
    drawing::TListeSymboles liste(foundation::ClasseDe<drawing::TSymbole>(), drawing::TTypeMotif::tmNord);
    // Copies are added in the order of fleches, so an index in the list is the same index in
    // fleches.
    for (const drawing::TSymbole* s : fleches) liste.AjouteMotif(s->CloneSymbole());
    TChoixMotifDlg dlg(this);
    dlg.InitChoixMotif(liste);
    const int r = dlg.exec();
    if (r != TChoixMotifDlg::ResultatOK) return nullptr;
    const int i = liste.IndexOf(liste.MotifSelecte());
    // Example: the third copy chosen gives index 2 and so fleches[2]; no selection gives -1 and so
    // null.
    return i >= 0 && i < static_cast<int>(fleches.size()) ? fleches[static_cast<size_t>(i)] : nullptr;
  };
  // Returns false when the document has no symbol library, so the symbol list is neither made nor
  // changed.
  EditeurListeMotifs = [this](TMotifsMep& motifs) {
    drawing::tListeMtf* bib = BibliothequeDocument();
    if (bib == nullptr) return false;
    TEditMotifsDlg dlg(this, *bib, motifs);
    return dlg.exec() == QDialog::Accepted;
  };
}

// FinModif(false) ends any edit in progress without keeping it; both layers are then emptied while
// the layout's items still exist, and wheel resizing is cleared for the next editor.
TFicheEditMEP::~TFicheEditMEP() {
  // The display objects refer to the layout's items: they go first.
  Noyau().FinModif(false);
  Noyau().Calques.EffaceCalque(TypeObjetDessin::odDessin);
  Noyau().Calques.EffaceCalque(TypeObjetDessin::odBrouillon);
  ContexteViews().EditeurMep.RedimMolette = false;
}

int TFicheEditMEP::iTypeFiche() {
  // A side effect of asking the type: the default display set becomes the drawing layer only.
  Noyau().AffichageDefaut = EnsembleTypes({TypeObjetDessin::odDessin});
  return cfMiseEnPage;
}

// The page frame in preview pixels, normalised whichever corner is lower. Example: bottom
// (100,900) and top (800,50) give {100,50,800,900}. Empty without a page.
platform::Rect TFicheEditMEP::CadrePage() const {
  if (LaPage == nullptr) return {};
  const TPoint a = LaPage->PtBmpBasCadre, b = LaPage->PtBmpHautCadre;
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

void TFicheEditMEP::InitDessin() {
  ModeEditMasque = false;
  // EditionMep is the working copy; when it is missing it is made from DefautMep, which must then
  // exist.
  LaMiseEnPage = MiseEnPageSemis.EditionMep.get();
  if (LaMiseEnPage == nullptr) {
    MiseEnPageSemis.EditionMep = std::make_unique<TMiseEnPage>();
    CopieMiseEnPage(*MiseEnPageSemis.DefautMep, *MiseEnPageSemis.EditionMep, false);
    LaMiseEnPage = MiseEnPageSemis.EditionMep.get();
  }
  // Starts unchanged: an OK with no change is turned into Rejected by FormCloseQuery.
  LaMiseEnPage->ModifMEP = false;
  // Only page 0 is previewed and edited.
  BmpApercu = MiseEnPageSemis.GenereApercu(0);
  LaPage = MiseEnPageSemis.LaPage(0);
  DeplaceEnCours = Effacer = Capturer = false;
  Noyau().AfficherCoord = false;
  // The view's ground unit is a dot of the layouts' resolution; the preview,
  // at the printer's, is stretched over the page it shows.
  Noyau().PixelsImageParUnite = foundation::ContexteFoundation().Impression.PointsParPointMep();
  if (!(Noyau().PixelsImageParUnite > 0)) Noyau().PixelsImageParUnite = 1;
  auto& v = foundation::ContexteFoundation().Vue;
  const double w = BmpApercu ? BmpApercu->Width() : 1, h = BmpApercu ? BmpApercu->Height() : 1;
  v.Xmin = 0;
  if (LaPage != nullptr)
    v.Ymin = (LaPage->PtBmpHautCadre.Y + LaPage->PtBmpBasCadre.Y - h) / Noyau().PixelsImageParUnite;
  v.Zmin = v.Ymin;
  v.SLmin = 0;
  // Only plan drawings get the arrow chooser and the arrow preparation.
  const bool plan = !foundation::EstDessinAlti();
  ImageFleches->setVisible(plan && !Alti_);
  auto& etat = ContexteViews().EditeurMep;
  if (plan) {
    drawing::ContexteMotifs& m = drawing::Motifs();
    for (drawing::TSymbFlecheN* f : {m.FlecheNordGeo.get(), m.FlecheNordMag.get()})
      if (f != nullptr) f->CalculeExtremites();
    // The length of the geographic arrow is the reference that FlecheBtnClick scales other arrows
    // against.
    if (m.FlecheNordGeo) etat.LongueurFleche1 = foundation::DistanceXY(m.FlecheNordGeo->PtBase, m.FlecheNordGeo->PtExtrem);
    SymboleFlecheCourant();
    // The default arrow height starts as the layout's scale; InitFiche replaces it with a placed
    // arrow's height.
    etat.HauteurFleche = LaMiseEnPage->Echelle;
  }
  if (LaPage != nullptr) {
    const double dx = static_cast<double>(LaPage->PtBmpBasCadre.X) - LaPage->PtBmpHautCadre.X;
    const double dr = LaPage->PointBasReel.X - LaPage->PointHautReel.X;
    // Real X distance per view unit. Example: dr 500 and dx -1000 pixels at 2 pixels per unit give
    // |500 / -1000 * 2| = 1. Left unchanged when either span is zero; EchelleVBtnClick divides by
    // it.
    if (dx != 0 && dr != 0) XCoefRastToReel = std::abs(dr / dx * Noyau().PixelsImageParUnite);
  }
  // Without a preview both sizes come from 1 pixel, so Arrondi(1 / PixelsImageParUnite).
  v.LargeurRaster = Arrondi(w / Noyau().PixelsImageParUnite);
  v.HauteurRaster = Arrondi(h / Noyau().PixelsImageParUnite);
  // Needs the layout and the view geometry set above, because AjouteObjetMep converts item origins
  // to the screen.
  InitFiche();
  EnTeteBtn->setEnabled(LaMiseEnPage->prnEnTete);
  PiedPageBtn->setEnabled(LaMiseEnPage->prnPiedPage);
  Noyau().FixeRayonAccroche(50);
  Noyau().AfficheAccroche = true;
  setMinimumSize(950, 600);
  MontreFlecheCourante();
  etat.RedimMolette = false;
  // Last step: the masks are painted into the page image.
  AppliqueMasques();
}

bool TFicheEditMEP::eventFilter(QObject* objet, QEvent* e) {
  // The wheel's notches are handled after the box has passed them on: Ctrl
  // is read from the event.
  if (objet == BaseDessin && e->type() == QEvent::Wheel)
    ctrlMolette_ = static_cast<QWheelEvent*>(e)->modifiers() & Qt::ControlModifier;
  // The whole page once the paint box has its size.
  if (objet == BaseDessin && e->type() == QEvent::Resize && !vueInitiale_ && BaseDessin->width() > 50 &&
      BaseDessin->height() > 50) {
    vueInitiale_ = true;
    Noyau().AjustePage();
    DessinActif();
  }
  return TFicheGraphique::eventFilter(objet, e);
}

// Places the object at its item's origin converted by MepVersEcran, or at (0,0) when it has no
// item, then gives it to the layer; the returned pointer belongs to the layer.
TObjetDessinMEP* TFicheEditMEP::AjouteObjetMep(std::unique_ptr<TObjetDessinMEP> o, TypeObjetDessin calque) {
  TObjetDessinMEP* p = o.get();
  const TObjetGraphique* item = p->Objet();
  const TPoint e = item ? MepVersEcran(item->XOrig, item->YOrig) : TPoint{0, 0};
  p->InitObjet(e.X, e.Y);
  Noyau().AjouteObjetDessin(calque, std::move(o));
  return p;
}

// Other kinds of object and a missing page leave everything as it was; the heights are in view
// units.
void TFicheEditMEP::RempliEchelleV(TObjetDessinMEP& o) {
  auto* ev = dynamic_cast<TDessinEchelleV*>(&o);
  if (ev == nullptr || LaPage == nullptr) return;
  TEchelleVert* e = ev->EchelleV();
  e->YHReel = LaPage->PointHautReel.Y;
  e->YBReel = LaPage->PointBasReel.Y;
  e->RefAltiH = LaPage->PtBmpHautCadre.Y / Noyau().PixelsImageParUnite;
  e->RefAltiB = LaPage->PtBmpBasCadre.Y / Noyau().PixelsImageParUnite;
}

// An empty cartouche gets no object; one whose object has no line has its lines cleared and gets
// no object either.
void TFicheEditMEP::InitFiche() {
  EditDesign->setText(QString::fromStdString(LaMiseEnPage->Design));
  TMiseEnPage& m = *LaMiseEnPage;
  auto& etat = ContexteViews().EditeurMep;
  for (TCartouche* c : m.ListeCartouches) {
    if (c->EstVide()) continue;
    auto o = std::make_unique<TDessinCartouche>(c);
    if (!o->ADesLignes()) {
      c->Lignes.clear();
      continue;
    }
    AjouteObjetMep(std::move(o), TypeObjetDessin::odDessin);
  }
  if (m.FlecheN && !m.FlecheN->EstNul()) {
    drawing::ContexteMotifs& mt = drawing::Motifs();
    // A built-in arrow still at height 1 takes the current default height.
    const bool integree = m.FlecheN->FlecheSymb == mt.FlecheNordGeo.get() || m.FlecheN->FlecheSymb == mt.FlecheNordMag.get();
    if (integree && m.FlecheN->Hauteur == 1) m.FlecheN->Hauteur = etat.HauteurFleche;
    AjouteObjetMep(std::make_unique<TDessinFlecheN>(m.FlecheN.get()), TypeObjetDessin::odDessin);
    // The editor's current arrow and default height follow the layout's arrow.
    if (m.FlecheN->FlecheSymb != nullptr) etat.SymboleFleche = m.FlecheN->FlecheSymb;
    etat.HauteurFleche = m.FlecheN->Hauteur;
  }
  if (m.EchelleGraph && !m.EchelleGraph->EstNul())
    AjouteObjetMep(std::make_unique<TDessinEchelle>(m.EchelleGraph.get(), m.EchelleGraph->Largeur, m.Echelle),
                   TypeObjetDessin::odDessin);
  if (m.EchellesVert)
    for (TEchelleVert* e : *m.EchellesVert) {
      auto o = std::make_unique<TDessinEchelleV>(e);
      RempliEchelleV(*o);
      AjouteObjetMep(std::move(o), TypeObjetDessin::odDessin);
    }
  for (TRasterMep* r : m.ListeRastersMep) AjouteObjetMep(std::make_unique<TDessinRasterMep>(r), TypeObjetDessin::odDessin);
  if (m.MotifsMep && !m.MotifsMep->EstNul())
    AjouteObjetMep(std::make_unique<TDessinListeMotifs>(m.MotifsMep.get()), TypeObjetDessin::odDessin);
  // Once all items have objects, the buttons are set from what exists.
  MAJBtns();
}

// The layout holds at most one arrow, one scale bar and one symbol list, so each button is
// disabled once its item exists. Erasing is enabled while any item exists.
void TFicheEditMEP::MAJBtns() {
  const TMiseEnPage& m = *LaMiseEnPage;
  const bool fleche = m.FlecheN && !m.FlecheN->EstNul();
  const bool echelle = m.EchelleGraph && !m.EchelleGraph->EstNul();
  const bool legende = m.MotifsMep && !m.MotifsMep->EstNul();
  FlecheBtn->setEnabled(!fleche);
  EchelleBtn->setEnabled(!echelle);
  ListeMotifsBtn->setEnabled(!legende);
  EffaceBtn->setEnabled(m.ListeCartouches.Count() > 0 || m.ListeRastersMep.Count() > 0 || fleche || echelle ||
                        legende || (m.EchellesVert && m.EchellesVert->Creee()));
  // Also runs when erase is merely unchecked, so Effacer and the cursor always follow the button.
  if (!EffaceBtn->isEnabled() || !EffaceBtn->isChecked()) {
    EffaceBtn->setChecked(false);
    Effacer = false;
    Noyau().FixeCurseur(Curseur::Normal);
  }
}

// Copies the preview, fills each mask in white inside the page frame and gives the result to the
// model as the page image. On allocation failure the page image is left as it was.
void TFicheEditMEP::AppliqueMasques() {
  if (!BmpApercu) return;
  auto fond = BmpApercu->CreateBitmap(BmpApercu->Width(), BmpApercu->Height());
  if (!fond) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                             "mémoire système insuffisante. impossible d'appliquer le(s) masque(s)");
    return;
  }
  fond->Copy = platform::CopyMode::SrcCopy;
  fond->Draw(0, 0, *BmpApercu);
  if (LaMiseEnPage->ListeMasquesMep.Count() > 0) {
    const int32_t H = BmpApercu->Height();
    const platform::Rect cadre = CadrePage();
    fond->SetClipRect(cadre);
    fond->Brush = {platform::kWhite, platform::BrushStyle::Solid};
    // Layout units to the preview's pixels.
    const double f = Noyau().PixelsImageParUnite / 1000.0;
    for (const TObjetGraphique* k : LaMiseEnPage->ListeMasquesMep) {
      const int32_t x1 = Arrondi(k->XOrig * f), x2 = Arrondi((static_cast<double>(k->XOrig) + k->Largeur) * f);
      const int32_t y1 = Arrondi(H - k->YOrig * f), y2 = Arrondi(H - (static_cast<double>(k->YOrig) + k->Hauteur) * f);
      fond->FillRect({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    }
    fond->ClearClipRect();
  }
  Noyau().ChangeImagePage(std::move(fond));
}

// Draws the current arrow, 32 high with its base at (20,36), on a 40 by 40 white image used as the
// chooser's icon.
void TFicheEditMEP::MontreFlecheCourante() {
  drawing::TSymbole* s = SymboleFlecheCourant();
  if (s == nullptr) return;
  platform::QtCanvas image(40, 40);
  image.Brush = {platform::kWhite, platform::BrushStyle::Solid};
  image.FillRect({0, 0, 40, 40});
  TFlecheN fleche;
  fleche.FlecheSymb = s;
  fleche.Hauteur = 32;
  // Largeur holds the year digits that ChoixAnneeFleche sets; -1 here, as in FlecheBtnClick before
  // a year is chosen.
  fleche.Largeur = -1;
  {
    // The arrow drawn on the small image at one pixel per unit.
    auto& v = foundation::ContexteFoundation().Vue;
    // The view state is copied and put back so that the main view's scale and origin are
    // untouched.
    const auto sauve = v;
    v.EchelleVue = 1;
    v.XDebVue = 0;
    v.YDebVue = 40;
    TDessinFlecheN d(&fleche);
    d.InitObjet(20, 36);
    d.DessineCetObjet(image);
    v = sauve;
  }
  ImageFleches->setIcon(QIcon(QPixmap::fromImage(image.Image())));
  ImageFleches->setToolTip(QString::fromStdString(s->DesignMotif));
}

// --- Placing ----------------------------------------------------------------------------------

void TFicheEditMEP::CreeNouvelObjetDessin() {
  // The layer takes ownership; the object is put at the mouse and captured, and the drag state is
  // raised so that moves drag it until FinDeplacement.
  if (NouvelObjetDessin == nullptr) return;
  TObjetDessinMEP* o = NouvelObjetDessin;
  Noyau().AjouteObjetDessin(TypeObjetDessin::odDessin, std::unique_ptr<TObjetDessinMEP>(o));
  o->InitObjet(Noyau().XSouris, Noyau().YSouris);
  o->DessinEnCours = true;
  o->Capture(Noyau().XSouris, Noyau().YSouris);
  DeplaceEnCours = true;
  Noyau().ObjetEnCours = true;
  Noyau().TraceEnCours = true;
  ObjetSelecte = o;
  Noyau().InitModif(o);
}

// A tool clicked during a drag cancels it: the drag ends, a new object is erased with its item,
// and true tells the caller to stop.
bool TFicheEditMEP::Annulation() {
  if (!DeplaceEnCours) return false;
  for (QToolButton* b : {CartoucheBtn, FlecheBtn, EchelleBtn, EchelleVBtn}) b->setChecked(false);
  TObjetDessinMEP* nouveau = NouvelObjetDessin;
  FinDeplacement();
  if (nouveau != nullptr) {
    ObjetSelecte = nouveau;
    // No question for an object that was never placed.
    EffaceObjet(false);
  }
  return true;
}

// Ends a drag or a placement: the object is released and kept on the sheet, the edit is kept, the
// tools are unchecked and the layout is marked changed.
void TFicheEditMEP::FinDeplacement() {
  Noyau().FixeCurseur(Curseur::Normal);
  Noyau().ObjetEnCours = Noyau().TraceEnCours = DeplaceEnCours = false;
  if (ObjetSelecte != nullptr) {
    ObjetSelecte->DessinEnCours = false;
    ObjetSelecte->FinCapture();
    RameneSurFeuille(*ObjetSelecte);
    RempliEchelleV(*ObjetSelecte);
  }
  Noyau().FinModif(true);
  ObjetSelecte = NouvelObjetDessin = nullptr;
  for (QToolButton* b : {CartoucheBtn, FlecheBtn, EchelleBtn, EchelleVBtn}) b->setChecked(false);
  Noyau().RedessineVue();
  LaMiseEnPage->ModifMEP = true;
  MAJBtns();
}

// Masks may leave the sheet. The sheet is LargeurRaster by HauteurRaster view units times
// UnitesMep, and the margin is one screen pixel, UnitesMep / EchelleVue; at EchelleVue 4 that is a
// quarter of UnitesMep.
void TFicheEditMEP::RameneSurFeuille(TObjetDessinMEP& o) {
  if (dynamic_cast<TDessinMasqueMep*>(&o) != nullptr) return;
  const auto& v = foundation::ContexteFoundation().Vue;
  if (!(v.EchelleVue > 0) || v.LargeurRaster <= 0 || v.HauteurRaster <= 0) return;
  // A screen pixel inside the sheet's edges: the frame is measured in them.
  o.RameneSurFeuille(static_cast<double>(v.LargeurRaster) * UnitesMep, static_cast<double>(v.HauteurRaster) * UnitesMep,
                     UnitesMep / v.EchelleVue);
}

void TFicheEditMEP::ChercheObjetSousCurseur() {
  ObjetSelecte = nullptr;
  drawing::TCalque& c = Noyau().LeCalque(ModeEditMasque ? TypeObjetDessin::odBrouillon : TypeObjetDessin::odDessin);
  // From the last object to the first, so the one drawn on top is found; the layer is the mask
  // layer in mask mode.
  for (int i = c.NombreObjets() - 1; i >= 0; --i) {
    auto* o = dynamic_cast<TObjetDessinMEP*>(c.UnObjetDessin(i));
    if (o != nullptr && o->EstSousCurseur(Noyau().XSourisVd, Noyau().YSourisVd)) {
      ObjetSelecte = o;
      return;
    }
  }
}

// Items held in lists are removed from them; a single item (arrow, scale bar, symbol list, mask)
// is erased in place with Efface. Saying No leaves only the selection cleared.
void TFicheEditMEP::EffaceObjet(bool Confirmer) {
  TObjetDessinMEP* o = ObjetSelecte;
  if (o == nullptr) return;
  if (Confirmer && !Demande("Voulez-vous effacer " + MotsObjet(o) + " ?")) {
    ObjetSelecte = nullptr;
    return;
  }
  TMiseEnPage& m = *LaMiseEnPage;
  if (auto* c = dynamic_cast<TDessinCartouche*>(o)) {
    m.ListeCartouches.Remove(c->Cartouche());
  } else if (auto* r = dynamic_cast<TDessinRasterMep*>(o)) {
    m.ListeRastersMep.Remove(r->Raster());
  } else if (auto* e = dynamic_cast<TDessinEchelleV*>(o)) {
    if (m.EchellesVert) m.EchellesVert->Remove(e->EchelleV());
  } else if (TObjetGraphique* item = o->Objet()) {
    item->Efface();
  }
  // The object no longer refers to an item of the layout.
  o->ObjetDonnees = nullptr;
  // The object being edited is ended through the model; any other is taken off its layer.
  if (Noyau().ObjetEdite == o)
    Noyau().FinModif(false);
  else if (o->CalqueObjet != nullptr)
    o->CalqueObjet->SupprimeObjet(o);
  ObjetSelecte = nullptr;
  if (NouvelObjetDessin == o) NouvelObjetDessin = nullptr;
  Noyau().RedessineVue();
  EffaceBtn->setChecked(false);
  MAJBtns();
  m.ModifMEP = true;
}

// --- Buttons ------------------------------------------------------------------------------------

void TFicheEditMEP::CartoucheBtnClick() {
  // An editor that is cancelled or gives no visible line leaves no cartouche: c is dropped and the
  // button unchecked.
  if (Annulation()) return;
  auto c = std::make_unique<TCartouche>();
  const bool ok = EditeurCartouche && EditeurCartouche(c->Lignes);
  if (ok && !c->Lignes.empty()) {
    auto o = std::make_unique<TDessinCartouche>(c.get());
    if (o->ADesLignes()) {
      // The list takes the cartouche; the object already points at it through c.get().
      TCartouche* item = LaMiseEnPage->ListeCartouches.Add(std::move(c));
      (void)item;
      // Released because CreeNouvelObjetDessin hands the object to the layer.
      NouvelObjetDessin = o.release();
      CreeNouvelObjetDessin();
      LaMiseEnPage->ModifMEP = true;
      DessinActif();
      return;
    }
  }
  CartoucheBtn->setChecked(false);
  DessinActif();
}

void TFicheEditMEP::FlecheBtnClick() {
  if (Annulation()) return;
  TMiseEnPage& m = *LaMiseEnPage;
  // The arrow item is made on the first use; a year choice cancelled before the arrow was ever
  // placed (Hauteur -1) erases it again.
  if (!m.FlecheN) m.FlecheN = std::make_unique<TFlecheN>();
  m.FlecheN->Largeur = -1;
  if (!ChoixAnneeFleche()) {
    m.FlecheN->Largeur = -1;
    if (m.FlecheN->Hauteur == -1) m.FlecheN->Efface();
    FlecheBtn->setChecked(false);
    DessinActif();
    return;
  }
  auto& etat = ContexteViews().EditeurMep;
  drawing::TSymbole* s = SymboleFlecheCourant();
  s->CalculeExtremites();
  const double longueur = foundation::DistanceXY(s->PtBase, s->PtExtrem);
  // A library arrow of no length keeps the current height.
  if (longueur > 0) m.FlecheN->Hauteur = Arrondi(etat.LongueurFleche1 / longueur * etat.HauteurFleche);
  else m.FlecheN->Hauteur = etat.HauteurFleche;
  m.FlecheN->FlecheSymb = s;
  NouvelObjetDessin = new TDessinFlecheN(m.FlecheN.get());
  CreeNouvelObjetDessin();
  DessinActif();
}

// Only an arrow whose text holds '_' asks for a year; any other needs none and returns true. No
// port or a cancelled dialog returns false.
bool TFicheEditMEP::ChoixAnneeFleche() {
  drawing::TSymbole* s = SymboleFlecheCourant();
  if (s == nullptr || !s->ATexte || s->TexteSymbol.find('_') == std::string::npos) return true;
  const auto& port = ContexteViews().Ports.ChoixAnnee;
  if (!port) return false;
  const std::optional<int> annee = port(QDate::currentDate().year());
  if (!annee) return false;
  TFlecheN& f = *LaMiseEnPage->FlecheN;
  // Example: 1995 gives 95, 2024 gives 24, and 2000 gives 100.
  f.Largeur = *annee <= 2000 ? *annee - 1900 : *annee - 2000;
  LaMiseEnPage->ModifMEP = true;
  // On a double click the arrow's object is selected, so its text is redrawn.
  if (auto* d = dynamic_cast<TDessinFlecheN*>(ObjetSelecte)) {
    d->ModifTexte = true;
    Noyau().RedessineVue();
  }
  return true;
}

void TFicheEditMEP::ImageFlechesClick() {
  drawing::ContexteMotifs& m = drawing::Motifs();
  // Order: geographic arrow, magnetic arrow, then the library's arrows, which ChoixFleche maps
  // back by index.
  std::vector<drawing::TSymbole*> fleches{m.FlecheNordGeo.get(), m.FlecheNordMag.get()};
  if (drawing::tListeMtf* bib = BibliothequeDocument())
    for (int i = 0; i < bib->ListeFlNord.Count(); ++i) fleches.push_back(bib->ListeFlNord.LeSymbole(i));
  if (!ChoixFleche) return;
  if (drawing::TSymbole* s = ChoixFleche(fleches)) {
    ContexteViews().EditeurMep.SymboleFleche = s;
    MontreFlecheCourante();
  }
  DessinActif();
}

// The scale bar item is made even when the choice is cancelled; the dialog gets the scale and the
// current length, and the layout counts as changed only when the length differs.
bool TFicheEditMEP::ChoixLongueurEchelle() {
  const auto& port = ContexteViews().Ports.ChoixLongueurEchelle;
  TMiseEnPage& m = *LaMiseEnPage;
  if (!m.EchelleGraph) m.EchelleGraph = std::make_unique<TObjetGraphique>();
  if (!port) return false;
  const std::optional<int32_t> l = port(m.Echelle, m.EchelleGraph->Largeur);
  if (!l) return false;
  if (m.EchelleGraph->Largeur != *l) m.ModifMEP = true;
  m.EchelleGraph->Largeur = *l;
  return true;
}

void TFicheEditMEP::EchelleBtnClick() {
  if (Annulation()) return;
  if (!ChoixLongueurEchelle()) {
    // A bar that was never placed (Hauteur -1) is erased again.
    if (LaMiseEnPage->EchelleGraph && LaMiseEnPage->EchelleGraph->Hauteur == -1) LaMiseEnPage->EchelleGraph->Efface();
    EchelleBtn->setChecked(false);
    DessinActif();
    return;
  }
  TObjetGraphique* e = LaMiseEnPage->EchelleGraph.get();
  if (e->Hauteur == -1) e->Hauteur = 1;
  NouvelObjetDessin = new TDessinEchelle(e, e->Largeur, LaMiseEnPage->Echelle);
  CreeNouvelObjetDessin();
  DessinActif();
}

// A cancelled file choice does nothing more; an image that cannot be loaded drops both the item
// and its object.
void TFicheEditMEP::RasterBtnClick() {
  if (Annulation()) return;
  platform::FileDialogOptions o;
  o.Filter = FiltreImages;
  const auto choix = platform::Dialogs::Current().OpenFile(o);
  if (!choix) return;
  auto r = std::make_unique<TRasterMep>();
  r->NomRaster = choix->Path;
  auto d = std::make_unique<TDessinRasterMep>(r.get());
  if (!d->ImageOk) {
    // One message: the loader's own (a depth, a size refused) says more.
    if (!d->RefusSignale)
      platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, "Le fichier n'a pas pu être ouvert");
    return;
  }
  LaMiseEnPage->ListeRastersMep.Add(std::move(r));
  NouvelObjetDessin = d.release();
  CreeNouvelObjetDessin();
  DessinActif();
}

// A cancelled or impossible list edit leaves the item made but not placed.
void TFicheEditMEP::ListeMotifsBtnClick() {
  if (Annulation()) return;
  TMiseEnPage& m = *LaMiseEnPage;
  if (!m.MotifsMep) m.MotifsMep = std::make_unique<TMotifsMep>();
  if (!EditeurListeMotifs || !EditeurListeMotifs(*m.MotifsMep)) {
    DessinActif();
    return;
  }
  // Sizes never set (-1) become 1 before the object is placed.
  if (m.MotifsMep->Hauteur == -1) m.MotifsMep->Hauteur = 1;
  if (m.MotifsMep->Largeur == -1) m.MotifsMep->Largeur = 1;
  NouvelObjetDessin = new TDessinListeMotifs(m.MotifsMep.get());
  CreeNouvelObjetDessin();
  m.ModifMEP = true;
  DessinActif();
}

// In erase mode a click on an object erases it, through BaseDessinClick.
void TFicheEditMEP::EffaceBtnClick() {
  Effacer = EffaceBtn->isChecked();
  Noyau().FixeCurseur(Effacer ? Curseur::Croix : Curseur::Normal);
  DessinActif();
}

void TFicheEditMEP::EditTetePiedClick(bool enTete) {
  const auto& port = ContexteViews().Ports.EditeTetePiedPage;
  // The page count plus one is passed to the header and footer dialog.
  if (port && port(*LaMiseEnPage, enTete, MiseEnPageSemis.NbrePages() + 1)) LaMiseEnPage->ModifMEP = true;
  DessinActif();
}

// --- Masks -------------------------------------------------------------------------------------------

void TFicheEditMEP::MasquesBtnClick() {
  if (Annulation()) return;
  PanelMep->hide();
  ImageFleches->hide();
  PanelMasques->show();
  ModeEditMasque = true;
  Noyau().SetAffichable(EnsembleTypes({TypeObjetDessin::odBrouillon}));
  Noyau().SetSelectable(EnsembleTypes({TypeObjetDessin::odBrouillon}));
  if (BmpApercu) {
    std::unique_ptr<platform::Canvas> page = BmpApercu->CreateBitmap(BmpApercu->Width(), BmpApercu->Height());
    if (page) {
      page->Copy = platform::CopyMode::SrcCopy;
      page->Draw(0, 0, *BmpApercu);
    }
    Noyau().ChangeImagePage(std::move(page));
  }
  ChargeMasques();
  Noyau().RedessineVue();
  DessinActif();
}

// Rebuilds the draft layer from the layout's masks; the last one becomes active.
void TFicheEditMEP::ChargeMasques() {
  Noyau().EffaceCalque(TypeObjetDessin::odBrouillon);
  MasqueActif = nullptr;
  for (TObjetGraphique* k : LaMiseEnPage->ListeMasquesMep)
    AjouteObjetMep(std::make_unique<TDessinMasqueMep>(k), TypeObjetDessin::odBrouillon);
  if (LaMiseEnPage->ListeMasquesMep.Count() > 0) ActiveMasque(nullptr);
  MasqueMoinsBtn->setEnabled(LaMiseEnPage->ListeMasquesMep.Count() > 0);
}

// Null picks the last object of the draft layer; afterwards exactly one mask, or none, is marked
// active.
void TFicheEditMEP::ActiveMasque(TDessinMasqueMep* masque) {
  drawing::TCalque& c = Noyau().LeCalque(TypeObjetDessin::odBrouillon);
  if (masque == nullptr && c.NombreObjets() > 0) masque = dynamic_cast<TDessinMasqueMep*>(c.UnObjetDessin(c.NombreObjets() - 1));
  for (int i = 0; i < c.NombreObjets(); ++i)
    if (auto* k = dynamic_cast<TDessinMasqueMep*>(c.UnObjetDessin(i))) k->EstActif = k == masque;
  MasqueActif = masque;
}

// A new mask is a tenth of the raster each way, in thousandths of a view unit: LargeurRaster 800
// gives 80000. It goes just beyond the active mask's far corner, or one size in from the frame's
// corner.
void TFicheEditMEP::MasquePlusBtnClick() {
  if (!BmpApercu) return;
  auto k = std::make_unique<TObjetGraphique>();
  const auto& v = foundation::ContexteFoundation().Vue;
  k->Largeur = Arrondi(v.LargeurRaster * 1000.0 / 10);
  k->Hauteur = Arrondi(v.HauteurRaster * 1000.0 / 10);
  if (MasqueActif != nullptr && MasqueActif->Masque() != nullptr) {
    const TObjetGraphique* a = MasqueActif->Masque();
    k->XOrig = a->XOrig + a->Largeur;
    k->YOrig = a->YOrig + a->Hauteur;
  } else if (LaPage != nullptr) {
    k->XOrig = Arrondi(LaPage->PtBmpBasCadre.X / Noyau().PixelsImageParUnite) + k->Largeur;
    k->YOrig = Arrondi(LaPage->PtBmpHautCadre.Y / Noyau().PixelsImageParUnite) + k->Hauteur;
  }
  TObjetGraphique* item = LaMiseEnPage->ListeMasquesMep.Add(std::move(k));
  // The static_cast holds because the object was made as a TDessinMasqueMep.
  auto* o = static_cast<TDessinMasqueMep*>(
      AjouteObjetMep(std::make_unique<TDessinMasqueMep>(item), TypeObjetDessin::odBrouillon));
  ActiveMasque(o);
  LaMiseEnPage->ModifMEP = true;
  Noyau().RedessineVue();
  MasqueMoinsBtn->setEnabled(true);
  DessinActif();
}

// Removes the active mask's item and object; the last mask left becomes active.
void TFicheEditMEP::MasqueMoinsBtnClick() {
  if (MasqueActif != nullptr) {
    LaMiseEnPage->ListeMasquesMep.Remove(MasqueActif->Masque());
    // Cleared before the object goes, as in EffaceObjet.
    MasqueActif->ObjetDonnees = nullptr;
    if (Noyau().ObjetEdite == MasqueActif)
      Noyau().FinModif(false);
    else
      Noyau().LeCalque(TypeObjetDessin::odBrouillon).SupprimeObjet(MasqueActif);
    if (ObjetSelecte == MasqueActif) ObjetSelecte = nullptr;
    MasqueActif = nullptr;
    ActiveMasque(nullptr);
    LaMiseEnPage->ModifMEP = true;
  }
  MasqueMoinsBtn->setEnabled(LaMiseEnPage->ListeMasquesMep.Count() > 0);
  Noyau().RedessineVue();
  DessinActif();
}

// The draft objects go but the layout keeps its masks, which are painted again into the page
// image.
void TFicheEditMEP::FinMasquesBtnClick() {
  if (DeplaceEnCours) FinDeplacement();
  PanelMasques->hide();
  PanelMep->show();
  ImageFleches->setVisible(!Alti_ && !foundation::EstDessinAlti());
  ModeEditMasque = false;
  MasqueActif = nullptr;
  Noyau().EffaceCalque(TypeObjetDessin::odBrouillon);
  Noyau().SetAffichable(EnsembleTypes({TypeObjetDessin::odDessin}));
  Noyau().SetSelectable(EnsembleTypes({TypeObjetDessin::odDessin}));
  AppliqueMasques();
  Noyau().RedessineVue();
  DessinActif();
}

// --- Edits ---------------------------------------------------------------------------------------------

bool TFicheEditMEP::EditeCartouche() {
  // The editor works on a copy of the lines; a cartouche left with no line is erased without a
  // question.
  auto* d = dynamic_cast<TDessinCartouche*>(ObjetSelecte);
  if (d == nullptr || !EditeurCartouche) return false;
  std::vector<std::string> lignes = d->Cartouche()->Lignes;
  if (!EditeurCartouche(lignes)) return false;
  d->ChangeTexte(lignes);
  if (d->Cartouche()->Lignes.empty()) {
    ObjetSelecte = d;
    EffaceObjet(false);
  }
  return true;
}

// An unchanged length or a cancel returns false.
bool TFicheEditMEP::ModifieEchelle() {
  auto* d = dynamic_cast<TDessinEchelle*>(ObjetSelecte);
  if (d == nullptr) return false;
  const int32_t avant = LaMiseEnPage->EchelleGraph->Largeur;
  if (!ChoixLongueurEchelle() || LaMiseEnPage->EchelleGraph->Largeur == avant) return false;
  d->RectifLongueur(LaMiseEnPage->Echelle, LaMiseEnPage->EchelleGraph->Largeur);
  d->FinCapture();
  return true;
}

// A new file adjusts the frame to the image's shape. Example: an image 200 wide by 100 high in a
// 100 by 100 frame gives b 1 and dd 2, so Largeur becomes 200 / 1 = 200 and Hauteur stays 100; the
// value passes through BorneMep.
bool TFicheEditMEP::EditeRaster() {
  auto* d = dynamic_cast<TDessinRasterMep*>(ObjetSelecte);
  const auto& port = ContexteViews().Ports.ModifRasterMep;
  if (d == nullptr || !port) return false;
  TRasterMep& r = *d->Raster();
  const std::optional<TChoixRasterMep> choix = port(*d);
  if (!choix) return false;
  bool change = false;
  if (choix->NomRaster != r.NomRaster) {
    r.NomRaster = choix->NomRaster;
    // A file that fails to load still changes the name and counts as a change.
    if (d->ChargeImage(r.NomRaster) && r.Hauteur > 0 && r.Largeur > 0) {
      const double ih = d->UnRaster->Height(), iw = d->UnRaster->Width();
      const double b = ih / r.Hauteur, dd = iw / r.Largeur;
      if (b > dd)
        r.Hauteur = BorneMep(ih / dd);
      else
        r.Largeur = BorneMep(iw / b);
      d->LargRaster = r.Largeur;
      d->HautRaster = r.Hauteur;
      d->RecreePointsCadre();
    }
    change = true;
  }
  if (choix->Encadre != r.Encadre) {
    r.Encadre = choix->Encadre;
    change = true;
  }
  return change;
}

bool TFicheEditMEP::EditeListeMotifs() {
  auto* d = dynamic_cast<TDessinListeMotifs*>(ObjetSelecte);
  if (d == nullptr || !EditeurListeMotifs || !EditeurListeMotifs(*LaMiseEnPage->MotifsMep)) return false;
  const TPoint e = MepVersEcran(LaMiseEnPage->MotifsMep->XOrig, LaMiseEnPage->MotifsMep->YOrig);
  d->InitObjet(e.X, e.Y);
  return true;
}

// --- Mouse and keys --------------------------------------------------------------------------------

void TFicheEditMEP::FinRedimMolette() {
  auto& etat = ContexteViews().EditeurMep;
  if (!etat.RedimMolette) return;
  etat.RedimMolette = false;
  Noyau().TraceEnCours = false;
  if (ObjetSelecte != nullptr) RameneSurFeuille(*ObjetSelecte);
  Noyau().FinModif(true);
  ObjetSelecte = nullptr;
  Noyau().RedessineVue();
}

// Ctrl with nothing selected picks the object under the mouse. A button other than the left flips
// a vertical scale's figure side, or rotates a mask; the left button starts a drag. The base
// handler runs in every case except the vertical scale flip.
void TFicheEditMEP::BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  FinRedimMolette();
  Noyau().XSourisVd = x;
  Noyau().YSourisVd = y;
  if (ObjetSelecte == nullptr && t.Ctrl) {
    ChercheObjetSousCurseur();
    if (ObjetSelecte != nullptr) {
      auto* masque = dynamic_cast<TDessinMasqueMep*>(ObjetSelecte);
      auto* ev = dynamic_cast<TDessinEchelleV*>(ObjetSelecte);
      if (ModeEditMasque && masque) ActiveMasque(masque);
      if (b != Bouton::Gauche) {
        if (ev != nullptr) {
          ev->EchelleV()->ChiffreDr = !ev->EchelleV()->ChiffreDr;
          LaMiseEnPage->ModifMEP = true;
          ObjetSelecte = nullptr;
          Noyau().RedessineVue();
          return;
        }
        if (masque != nullptr) {
          masque->Tourne(true);
          LaMiseEnPage->ModifMEP = true;
          Noyau().RedessineVue();
        }
        ObjetSelecte = nullptr;
      } else {
        Noyau().FixeCurseur(Curseur::Main);
        if (masque != nullptr) masque->TesteCoteSousCurseur(x, y);
        ObjetSelecte->Capture(x, y);
        DeplaceEnCours = Noyau().ObjetEnCours = Noyau().TraceEnCours = true;
        if (ev != nullptr) {
          ev->TesteCapture(x, y);
          // An end dragged: the frame stays where it is.
          if (ev->CaptureHaut || ev->CaptureBas) ev->FinCapture();
        }
        Noyau().InitModif(ObjetSelecte);
      }
    }
  }
  Noyau().TNoyauGraphique::BaseDessinMouseDown(b, t, x, y);
}

void TFicheEditMEP::BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) {
  const bool redim = ContexteViews().EditeurMep.RedimMolette;
  // A vertical scale held by an end is stretched instead of moved.
  if (auto* ev = dynamic_cast<TDessinEchelleV*>(ObjetSelecte); ev && DeplaceEnCours && (ev->CaptureHaut || ev->CaptureBas)) {
    ev->ModifLongueur(x, y);
    Noyau().AfficheModif();
    LaMiseEnPage->ModifMEP = true;
  } else if (ObjetSelecte != nullptr && DeplaceEnCours && !ObjetSelecte->EstFixe && !redim) {
    ObjetSelecte->Deplace(x, y);
    Noyau().AfficheModif();
  }
  if (!redim) Noyau().TNoyauGraphique::BaseDessinMouseMove(t, x, y);
}

void TFicheEditMEP::BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  // The base handler runs first, then any drag ends.
  Noyau().TNoyauGraphique::BaseDessinMouseUp(b, t, x, y);
  if (DeplaceEnCours) FinDeplacement();
  ObjetSelecte = nullptr;
}

void TFicheEditMEP::BaseDessinClick() {
  Noyau().TNoyauGraphique::BaseDessinClick();
  // Erasing waits until no drag is in progress.
  if (Effacer && !DeplaceEnCours) {
    ChercheObjetSousCurseur();
    EffaceObjet(true);
  }
}

void TFicheEditMEP::BaseDessinDblClick() {
  if (DeplaceEnCours) return;
  ChercheObjetSousCurseur();
  TObjetDessinMEP* o = ObjetSelecte;
  bool change = false;
  if (dynamic_cast<TDessinCartouche*>(o)) change = EditeCartouche();
  else if (dynamic_cast<TDessinEchelleV*>(o)) change = RectifEchelleV();
  else if (dynamic_cast<TDessinFlecheN*>(o)) {
    // The arrow counts as changed only when its year differs.
    const int32_t avant = LaMiseEnPage->FlecheN->Largeur;
    change = ChoixAnneeFleche() && LaMiseEnPage->FlecheN->Largeur != avant;
  } else if (dynamic_cast<TDessinEchelle*>(o)) change = ModifieEchelle();
  else if (dynamic_cast<TDessinRasterMep*>(o)) change = EditeRaster();
  else if (dynamic_cast<TDessinListeMotifs*>(o)) change = EditeListeMotifs();
  if (change) {
    LaMiseEnPage->ModifMEP = true;
    Noyau().RedessineVue();
  }
  ObjetSelecte = nullptr;
}

// A plain wheel, or Ctrl with an object selected, goes to the base handler. Ctrl over an arrow, an
// image or a symbol list starts a resize that lasts until the next mouse down or the release of
// Ctrl; each notch calls Dimension.
void TFicheEditMEP::FormMouseWheel(bool enAvant, int32_t x, int32_t y) {
  auto& etat = ContexteViews().EditeurMep;
  const bool ctrl = ctrlMolette_;
  if (!etat.RedimMolette && (ObjetSelecte != nullptr || !ctrl)) {
    Noyau().TNoyauGraphique::FormMouseWheel(enAvant, x, y);
    return;
  }
  if (!etat.RedimMolette) {
    Noyau().XSourisVd = x;
    Noyau().YSourisVd = y;
    ChercheObjetSousCurseur();
    TObjetDessinMEP* o = ObjetSelecte;
    if (!dynamic_cast<TDessinFlecheN*>(o) && !dynamic_cast<TDessinRasterMep*>(o) &&
        !dynamic_cast<TDessinListeMotifs*>(o)) {
      ObjetSelecte = nullptr;
      return;
    }
    Noyau().TraceEnCours = true;
    Noyau().InitModif(o);
    etat.RedimMolette = true;
  }
  if (ObjetSelecte == nullptr) return;
  ObjetSelecte->Dimension(enAvant);
  if (auto* f = dynamic_cast<TDessinFlecheN*>(ObjetSelecte)) {
    // The arrow's height follows its length and becomes the default height.
    f->FlecheN()->Hauteur = Arrondi(f->Long);
    etat.HauteurFleche = f->FlecheN()->Hauteur;
  }
  Noyau().AfficheModif();
  LaMiseEnPage->ModifMEP = true;
}

// Shows the capture handles of every vertical scale but the selected one, repainting only when one
// was newly shown.
void TFicheEditMEP::CtrlBaisse() {
  bool montre = false;
  for (int i = 0; i < Noyau().LeCalque(TypeObjetDessin::odDessin).NombreObjets(); ++i) {
    auto* ev = dynamic_cast<TDessinEchelleV*>(Noyau().LeCalque(TypeObjetDessin::odDessin).UnObjetDessin(i));
    if (ev == nullptr || ev == ObjetSelecte) continue;
    if (!ev->CaptureActive) montre = true;
    ev->CaptureActive = true;
  }
  if (montre) Noyau().RedessineVue();
  Capturer = true;
}

// Hides every handle and drops every captured end, then ends a wheel resize.
void TFicheEditMEP::CtrlRelache() {
  if (Capturer) {
    bool cachee = false;
    for (int i = 0; i < Noyau().LeCalque(TypeObjetDessin::odDessin).NombreObjets(); ++i) {
      auto* ev = dynamic_cast<TDessinEchelleV*>(Noyau().LeCalque(TypeObjetDessin::odDessin).UnObjetDessin(i));
      if (ev == nullptr) continue;
      cachee = cachee || ev->CaptureActive;
      ev->CaptureActive = ev->CaptureHaut = ev->CaptureBas = false;
    }
    Capturer = false;
    if (cachee) Noyau().RedessineVue();
  }
  FinRedimMolette();
}

void TFicheEditMEP::wheelEvent(QWheelEvent* e) {
  // Wheel events over the window itself also record Ctrl.
  ctrlMolette_ = e->modifiers() & Qt::ControlModifier;
  TFicheGraphique::wheelEvent(e);
}

void TFicheEditMEP::keyPressEvent(QKeyEvent* e) {
  TFicheGraphique::keyPressEvent(e);
  // Also runs for key repeats and for keys pressed with Ctrl held; CtrlBaisse can run again
  // without harm.
  if (e->key() == Qt::Key_Control || (e->modifiers() & Qt::ControlModifier)) CtrlBaisse();
}

void TFicheEditMEP::keyReleaseEvent(QKeyEvent* e) {
  TFicheGraphique::keyReleaseEvent(e);
  if (e->key() == Qt::Key_Control) CtrlRelache();
}

// --- Closing ---------------------------------------------------------------------------------------

bool TFicheEditMEP::FormCloseQuery(int& resultat) {
  if (resultat == QDialog::Accepted) {
    const std::string design = EditDesign->text().toStdString();
    if (design != LaMiseEnPage->Design) LaMiseEnPage->ModifMEP = true;
    LaMiseEnPage->Design = design;
    if (!LaMiseEnPage->ModifMEP) resultat = QDialog::Rejected;
  } else if (LaMiseEnPage->ModifMEP && !Demande("Voulez-vous abandonner cette mise en page ?")) {
    return false;
  }
  // A placement still in progress is ended, and a new object is erased with its item.
  if (DeplaceEnCours) {
    TObjetDessinMEP* nouveau = NouvelObjetDessin;
    FinDeplacement();
    if (nouveau != nullptr) {
      ObjetSelecte = nouveau;
      EffaceObjet(false);
    }
  }
  Noyau().FinModif(true);
  return true;
}

void TFicheEditMEP::done(int r) {
  if (!FormCloseQuery(r)) return;
  // Drawing objects are tested for visibility again once the window is gone.
  gardes_.reset();
  TFicheGraphique::done(r);
}

// --- Elevation editor -----------------------------------------------------------------------------

TFicheEditMEPAlti::TFicheEditMEPAlti(survey::TReseauTenu reseau, TMiseEnPageSemis& AMiseEnPage, QWidget* parent)
    : TFicheEditMEP(std::move(reseau), AMiseEnPage, parent) {
  setObjectName("FicheEditMEPAlti");
  // Alti_ keeps the arrow chooser hidden in InitDessin and FinMasquesBtnClick.
  Alti_ = true;
  ImageFleches->hide();
  FlecheBtn->hide();
  EchelleVBtn->show();
}

// The first scale asks for the list's settings. LMin is the step over XCoefRastToReel, rounded,
// and at least 200: a step of 5 with 0.01 gives 500. LMin is set even when the dialog is
// cancelled.
void TFicheEditMEPAlti::EchelleVBtnClick() {
  if (Annulation()) return;
  TMiseEnPage& m = *LaMiseEnPage;
  if (!m.EchellesVert) m.EchellesVert = std::make_unique<TListeEchVert>();
  TListeEchVert& liste = *m.EchellesVert;
  if (!liste.Creee()) {
    const auto& port = ContexteViews().Ports.EchelleVerticale;
    const bool ok = port && port(liste, false);
    liste.LMin = std::max(Arrondi(liste.PasEchelle / XCoefRastToReel), 200);
    if (!ok) {
      EchelleVBtn->setChecked(false);
      DessinActif();
      return;
    }
  }
  TEchelleVert* e = liste.AjouteEchelleV();
  e->Longueur = std::max(liste.LMin, 200);
  e->Hauteur = e->Longueur;
  auto d = std::make_unique<TDessinEchelleV>(e);
  RempliEchelleV(*d);
  NouvelObjetDessin = d.release();
  CreeNouvelObjetDessin();
  m.ModifMEP = true;
  DessinActif();
}

bool TFicheEditMEPAlti::RectifEchelleV() {
  auto* d = dynamic_cast<TDessinEchelleV*>(ObjetSelecte);
  const auto& port = ContexteViews().Ports.EchelleVerticale;
  // Only a scale that belongs to a list can be edited.
  if (d == nullptr || !port || d->EchelleV()->ListeProprio == nullptr) return false;
  if (!port(*d->EchelleV()->ListeProprio, true)) return false;
  LaMiseEnPage->ModifMEP = true;
  return true;
}

// --- The port --------------------------------------------------------------------------------------

void InstalleEditeurMiseEnPage() {
  // The item dialogs, modal over the editor.
  auto& ports = ContexteViews().Ports;
  // Each dialog is parented to the active modal widget, which is the editor while it runs.
  ports.EditeTetePiedPage = [](TMiseEnPage& mep, bool enTete, int nbrePages) {
    return TTetePiedPageDlg::Execute(mep, enTete, QApplication::activeModalWidget(), nbrePages);
  };
  ports.ChoixAnnee = [](int) -> std::optional<int> {
    const std::optional<int32_t> annee = TChoixAnneDlg::Execute(QApplication::activeModalWidget());
    if (!annee) return std::nullopt;
    return *annee;
  };
  // The current length is not passed to the dialog.
  ports.ChoixLongueurEchelle = [](int32_t echelle, int32_t) {
    return TLongEchDlg::Execute(echelle, QApplication::activeModalWidget());
  };
  ports.ModifRasterMep = [](TDessinRasterMep& image) -> std::optional<TChoixRasterMep> {
    const std::optional<TEtatModifRaster> e = TModifRasterMepDlg::Execute(image, QApplication::activeModalWidget());
    if (!e) return std::nullopt;
    return TChoixRasterMep{e->NomImage, e->Cadre};
  };
  ports.EchelleVerticale = [](TListeEchVert& liste, bool edition) {
    return TEchelleVDlg::Execute(liste, edition, QApplication::activeModalWidget());
  };
  // Works on a copy unless mep already is the working copy, and copies back only on OK; the
  // elevation editor is used for elevation drawings.
  ContexteViews().Ports.EditeurMiseEnPage = [](const survey::TReseauTenu& reseau, TMiseEnPageSemis& pages,
                                               TMiseEnPage& mep) {
    if (pages.EditionMep.get() != &mep) {
      pages.EditionMep = std::make_unique<TMiseEnPage>();
      CopieMiseEnPage(mep, *pages.EditionMep, false);
    }
    std::unique_ptr<TFicheEditMEP> f;
    if (foundation::EstDessinAlti())
      f = TFicheGraphique::Cree<TFicheEditMEPAlti>(reseau, pages, QApplication::activeWindow());
    else
      f = TFicheGraphique::Cree<TFicheEditMEP>(reseau, pages, QApplication::activeWindow());
    const bool ok = f->Execute() == QDialog::Accepted;
    if (&mep != pages.EditionMep.get() && ok) CopieMiseEnPage(*pages.EditionMep, mep, false);
    return ok;
  };
}

}  // namespace views
