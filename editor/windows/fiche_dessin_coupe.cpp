/*
 * Edits one cross section with the manual drawing editor. The constructor adds a box for
 * validating, abandoning, renaming and mirroring the section to the tools column, and each of its
 * buttons is handled through Protege. init saves the drawing kind, the mirror sense and the
 * document-modified flag, then makes a private basic drawing with no reference shots. ConstruitVue
 * rebuilds every layer from the section and widens the general zoom around it. Closing goes
 * through FermeFiche and then done, which merges or restores the saved flag and the parent's
 * scale. iTypeFiche and FormClose copy the section's display memory to and from the cave's
 * cfEditeurCoupe slot.
 */
#include "editor/windows/fiche_dessin_coupe.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "drawing/calque.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/cree_dessin.h"
#include "drawing/croquis.h"
#include "drawing/dessin_axe_gal.h"
#include "drawing/dessin_ligne.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/point_compo.h"
#include "drawing/point_dessin.h"
#include "drawing/quadrillage.h"
#include "editor/efface_objets_dessin.h"
#include "editor/windows/contexte_editor_windows.h"
#include "foundation/contexte_foundation.h"
#include "platform/dialogs.h"
#include "survey/contexte_survey.h"
#include "views/types_fiches.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using T = TTypeDeSaisie;
using drawing::GardeValeur;

namespace {

// A section's remembered view settings.
class TAffichageCoupe : public drawing::TDonneesFenetresCavite {
 public:
  // These view settings are copied into the cave's cfEditeurCoupe memory while the editor is open
  // and copied back when it closes.
  views::TCfAffichage Memoire;
};

// Returns the section's memory. When AffichageCoupe is empty or holds an object of another type,
// so that the dynamic_cast fails, a new TAffichageCoupe replaces it.
views::TCfAffichage& MemoireCoupe(drawing::TDonneesCoupe& coupe) {
  auto* m = dynamic_cast<TAffichageCoupe*>(coupe.AffichageCoupe.get());
  if (!m) {
    auto nouveau = std::make_unique<TAffichageCoupe>();
    m = nouveau.get();
    coupe.AffichageCoupe = std::move(nouveau);
  }
  return m->Memoire;
}

}  // namespace

// The base is built on the parent's network view. parent_ is kept for init, which reads its
// drawing, and for the destructor, which makes it the open editor again.
TFicheDessinCoupe::TFicheDessinCoupe(TFicheDessinManu* parent, drawing::TDonneesCoupe& coupe)
    : TFicheDessinManu(parent->Noyau().ReseauVue(), parent), LaCoupe(coupe), parent_(parent) {
  setObjectName("FicheDessinCoupe");
  setWindowTitle(QString::fromUtf8("FicheDessinCoupe"));
  ValidCoupeBox = new QGroupBox(this);
  ValidCoupeBox->setObjectName("ValidCoupeBox");
  auto* boite = new QVBoxLayout(ValidCoupeBox);
  ValidCoupeBtn = NouveauBouton(ValidCoupeBox, "ValidCoupeBtn", "Valide cette section", "Valide cette section", false);
  AbandonCoupeBtn =
      NouveauBouton(ValidCoupeBox, "AbandonCoupeBtn", "Abandon de la section", "Abandon de la section", false);
  auto* ligne = new QHBoxLayout;
  NumCoupeBtn = new QToolButton(ValidCoupeBox);
  NumCoupeBtn->setObjectName("NumCoupeBtn");
  NumCoupeBtn->setText(QString::fromUtf8("N°"));
  NumCoupeBtn->setToolTip(QString::fromUtf8("Changer la désignation de la section"));
  NumCoupeBtn->setFocusPolicy(Qt::NoFocus);
  ligne->addWidget(NumCoupeBtn);
  InverseDessinBox = new QCheckBox(ValidCoupeBox);
  InverseDessinBox->setObjectName("InverseDessinBox");
  InverseDessinBox->setToolTip(QString::fromUtf8("Cocher la case pour inverser le dessin de la section"));
  InverseDessinBox->setFocusPolicy(Qt::NoFocus);
  ligne->addWidget(InverseDessinBox);
  Label3 = new QLabel(QString::fromUtf8("(Inv)"), ValidCoupeBox);
  Label3->setObjectName("Label3");
  ligne->addWidget(Label3);
  ligne->addStretch();
  boite->addLayout(ligne);
  // Under the mode panel, the pattern-library panel under it.
  QBoxLayout* gauche = ColonneOutils();
  // The box is placed only when the tools column exists and holds PanelTypeSaisie. It goes just
  // after that panel, and MotifsFontesPanel is then moved to just after the box; otherwise the box
  // is left out of the column.
  if (gauche && gauche->indexOf(PanelTypeSaisie) >= 0) {
    gauche->insertWidget(gauche->indexOf(PanelTypeSaisie) + 1, ValidCoupeBox);
    gauche->removeWidget(MotifsFontesPanel);
    gauche->insertWidget(gauche->indexOf(ValidCoupeBox) + 1, MotifsFontesPanel);
  }
  // Validate and abandon share FermeFiche, which tells them apart by comparing the sender with
  // ValidCoupeBtn.
  connect(ValidCoupeBtn, &QToolButton::clicked, this, [this] { Protege([this] { FermeFiche(ValidCoupeBtn); }); });
  connect(AbandonCoupeBtn, &QToolButton::clicked, this,
          [this] { Protege([this] { FermeFiche(AbandonCoupeBtn); }); });
  // DessinActif runs after the protected handler, so the drawing is made active again after the
  // rename prompt or the mirror.
  connect(NumCoupeBtn, &QToolButton::clicked, this, [this] {
    Protege([this] { NumCoupeBtnClick(); });
    DessinActif();
  });
  connect(InverseDessinBox, &QCheckBox::clicked, this, [this] {
    Protege([this] { InverseDessinBoxClick(); });
    DessinActif();
  });
}

// The open editor is handed back only if it is still this one.
TFicheDessinCoupe::~TFicheDessinCoupe() {
  TContexteEditorWindows& c = ContexteEditorWindows();
  // The editor that opened this one is the open editor again.
  if (c.EditeurOuvert == this) c.EditeurOuvert = parent_;
}

// The order matters: SauveTypeDessin reads the current kind before typeDessin_ switches it to
// tddCoupe, so it holds the opener's kind, which InverseDessinBoxClick needs to recompute the
// outline.
void TFicheDessinCoupe::init() {
  auto& vue = foundation::ContexteFoundation().Vue;
  SauveTypeDessin = vue.TypeDessinCourant;
  typeDessin_.emplace(foundation::TTypeDeDessin::tddCoupe);
  ConstructionCoupe = true;
  // A drawing of its own, without reference shots, whose element list is
  // the section (LesDonneesDessin).
  dessin_ = std::make_unique<drawing::TDonneesDessinBasique>();
  dessin_->DefViseesDeRef(drawing::TViseesDeRef());
  LeDessinUtile = dessin_.get();
  SauveSensCoupe = LaCoupe.CoupeInversee;
  // The flag as it was before opening. It is cleared below so that from then on it shows only this
  // editor's changes, and done either merges it back or restores it.
  SauveModif = survey::ContexteSurvey().Document.DocumentModifie;
  TFicheDessinManu::init();
  DessinActif();
  MajTitre();
  // No snapping until a mode asks for it.
  Modele.SensiActive = false;
  Noyau().FixeRayonAccroche(0);
  Noyau().AfficheAccroche = false;
  // DessinParent and echelleParent_ (-1 without a parent) let done put the parent's drawing scale
  // back on abandon.
  DessinParent = parent_ ? parent_->LeDessinUtile : nullptr;
  vue.EchelleFontes = Noyau().vSauveParamTransfo.EchelleFontes;
  echelleParent_ = DessinParent ? DessinParent->EchelleDessin : -1;
  survey::ContexteSurvey().Document.DocumentModifie = false;
  Noyau().RendAffichable(views::EnsembleTypes({odGalerie}));
  MajVisuEchelleBtn();
  ConstruitVue();
}

// Example: an available area of 1920×1040 at the origin gives 1536×832, placed at (192,104).
// Without a screen, the geometry is left as it is.
int TFicheDessinCoupe::ExecuteCoupe() {
  // A normal window, not maximised, over most of the screen.
  if (const QScreen* ecran = screen()) {
    const QRect zone = ecran->availableGeometry();
    const QSize taille(zone.width() * 4 / 5, zone.height() * 4 / 5);
    setGeometry(QRect(zone.center() - QPoint(taille.width() / 2, taille.height() / 2), taille));
  }
  setWindowState(windowState() & ~Qt::WindowMaximized);
  return exec();
}

void TFicheDessinCoupe::MajTitre() {
  setWindowTitle(QString::fromUtf8("dessin de la section") + " " + QString::fromStdString(LaCoupe.LegendeCoupe) + " ");
}

// --- Construction ----------------------------------------------------------------------------------------

int TFicheDessinCoupe::iTypeFiche() {
  // The section's memory is copied into the cave's slot before the base uses the code, and the
  // default display is set to the listed layers.
  views::MemoiresCaviteActive(Noyau().Reseau())[views::cfEditeurCoupe] = MemoireCoupe(LaCoupe);
  Noyau().AffichageDefaut = views::EnsembleTypes({odCompos, odPtLever, odGalerie, odDessin, odHabillage, odTexte});
  return views::cfEditeurCoupe;
}

void TFicheDessinCoupe::FormClose() {
  TFicheDessinManu::FormClose();
  // Copied back after the base close, so the section keeps the settings changed in this editor.
  MemoireCoupe(LaCoupe) = views::MemoiresCaviteActive(Noyau().Reseau())[views::cfEditeurCoupe];
}

void TFicheDessinCoupe::FormCreate() {
  TFicheDessinManu::FormCreate();
  // Hides the SVG, import, gallery-points zoom, section-scale, survey-info and offset-part
  // buttons, and the axis panel.
  SVGBtnDansFiche = false;
  for (QWidget* w : {static_cast<QWidget*>(SVGBtn), static_cast<QWidget*>(ImportDessinBtn),
                     static_cast<QWidget*>(ZoomGalPtsBtn), static_cast<QWidget*>(EchelleCoupeBtn),
                     static_cast<QWidget*>(InfoTopoBtn), static_cast<QWidget*>(CreeEcartBtn), AxePanel})
    w->setVisible(false);
}

// The element list is the section itself, so every edit changes the section in place.
drawing::TListeDonneesDessin* TFicheDessinCoupe::LesDonneesDessin() const { return &LaCoupe; }

bool TFicheDessinCoupe::ModeConstruit(TTypeDeSaisie mode) const {
  // Section, survey-info, offset-part and axis modes are refused on top of whatever the base
  // refuses.
  return TFicheDessinManu::ModeConstruit(mode) && mode != T::tsCoupe && mode != T::tsInfoTopo &&
         mode != T::tsEcart && mode != T::tsAxe;
}

void TFicheDessinCoupe::EffaceObjetsDessin() { EffaceElementsDessin(LaCoupe); }

void TFicheDessinCoupe::ReGenereDessin() {
  // ConstruitVue clears all layers and rebuilds them, so it must follow the base regeneration.
  TFicheDessinManu::ReGenereDessin();
  ConstruitVue();
}

void TFicheDessinCoupe::ReGenereCompos(bool redessine) {
  // The base is called without a redraw, so the view is redrawn at most once, after every outline
  // point (Xhab, Yhab) has been added as a snap point in odCompos.
  TFicheDessinManu::ReGenereCompos(false);
  for (const drawing::TPointDessin* p : LaCoupe.LesPointsDessin)
    Noyau().AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointCompo>(p->Xhab, p->Yhab));
  if (redessine) Noyau().RedessineVue();
}

// --- The view ------------------------------------------------------------------------------------------

void TFicheDessinCoupe::PlaceElements() {
  // While CalculeDessin runs, the guards make element positions relative to the section's position
  // with a coefficient of 1, and they restore the previous values at the end of scope. The
  // qualified call skips any override of CalculeDessin.
  drawing::ContexteDessin& d = drawing::ContexteDrawing().Dessin;
  GardeValeur<drawing::TPointDessin*> ref(d.PointRelatifRef, LaCoupe.PointPosition.get());
  GardeValeur<bool> relatif(d.CalculRelatif, true);
  GardeValeur<double> coeff(d.CoeffRelatif, 1.0);
  LaCoupe.TListeDonneesDessin::CalculeDessin();
}

void TFicheDessinCoupe::TraceContour() {
  // An open polyline through at most the first four outline points. With three points it has three
  // vertices; with fewer than two it is not added and is destroyed.
  auto contour = std::make_unique<drawing::TDessinLigne>(&drawing::Motifs().TraitEnveloppe);
  const int n = std::min(4, LaCoupe.LesPointsDessin.Count());
  for (int i = 0; i < n; ++i) {
    const drawing::TPointDessin* p = LaCoupe.LesPointsDessin.UnObjet(i);
    contour->AjoutePointReel(p->Xhab, p->Yhab);
  }
  if (n >= 2) Noyau().AjouteObjetDessin(odGalerie, std::move(contour));
}

void TFicheDessinCoupe::ConstruitVue() {
  ConstructionCoupe = true;
  Noyau().ClearCalques();
  // The extent: the section's envelope, at least 2 m wide and as high as
  // wide, a tenth more to the left and at the bottom.
  auto& v = foundation::ContexteFoundation().Vue;
  foundation::TEnveloppe env;
  LaCoupe.Enveloppe(env);
  v.Xmax = env.XDroite;
  v.Xmin = env.XGauche;
  v.Ymax = env.YHaut;
  v.Ymin = env.YBas;
  // Example, if Arrondi gives 1 for an envelope X 10.2–11.4 and 4 for Y 5–9: the width becomes 2,
  // the height stays 4, Xmin becomes 10.0 and Ymin becomes 4.6. Xmax and Ymax keep the envelope's
  // values; the raster sizes only set the margins.
  v.LargeurRaster = foundation::Arrondi(v.Xmax - v.Xmin);
  if (v.LargeurRaster < 3) v.LargeurRaster = 2;
  v.HauteurRaster = foundation::Arrondi(v.Ymax - v.Ymin);
  if (v.HauteurRaster < v.LargeurRaster) v.HauteurRaster = v.LargeurRaster;
  v.Xmin -= v.LargeurRaster / 10.0;
  v.Ymin -= v.HauteurRaster / 10.0;
  Noyau().DefiniZoomGeneral(v.Xmin, v.Xmax, v.Ymax, v.Ymin);
  // The section's own drawing.
  PlaceElements();
  // Drawn after PlaceElements, so the elements already sit relative to the section's position.
  Noyau().CreeDessin(LaCoupe, v.EchelleFontes);
  TraceContour();
  // The section's axis at its position, and the splay shots from it.
  const drawing::TPointDessin& P = *LaCoupe.PointPosition;
  // PointPosition is dereferenced without a check, so a section must have a position before its
  // view is built.
  Noyau().AjouteObjetDessin(odPtLever, std::make_unique<drawing::TDessinAxeCoupe>(&LaCoupe, P.Xhab, P.Yhab));
  for (int i = 0; i < LaCoupe.LesPointsHabi.Count(); ++i) {
    // Each splay is a two-point line from the position to the position plus the splay's X and Y
    // offsets.
    const foundation::TPointTopo h = LaCoupe.LesPointsHabi.UnObjet(i)->PtTopo();
    auto visee = std::make_unique<drawing::TDessinViseeHabi>(nullptr, &drawing::Motifs().TraitViseesAnnexes);
    visee->AjoutePointReel(P.Xhab, P.Yhab);
    visee->AjoutePointReel(P.Xhab + h.X, P.Yhab + h.Y);
    Noyau().AjouteObjetDessin(odPtLever, std::move(visee));
  }
  // A sketch section's lines, moved from its position to this section's.
  if (const drawing::TCoupePkTp* croquis = LaCoupe.UneCoupePkTp) {
    // Example: a sketch at (3,4) and a section at (5,1) give dx=2 and dy=-3, which are added to
    // every copied point.
    const double dx = P.Xhab - croquis->PointPosition->Xhab, dy = P.Yhab - croquis->PointPosition->Yhab;
    for (drawing::TObjetDonneesBasique* l : croquis->LesMultiPoints) {
      // ClasseDeLigne chooses the drawing class for the element. Objects that are not
      // TDessinBasique are skipped and destroyed, and only points with PointOk are copied.
      std::unique_ptr<drawing::TObjetDessin> o = drawing::ClasseDeLigne(*l)(l->MotifDessin, nullptr);
      auto* ligne = dynamic_cast<drawing::TDessinBasique*>(o.get());
      if (!ligne) continue;
      for (const drawing::TPointDessin* p : l->Points)
        if (p && p->PointOk) ligne->AjoutePointReel(p->Xhab + dx, p->Yhab + dy);
      Noyau().AjouteObjetDessin(odPkTp, std::move(o));
    }
  }
  // "Zoom général" shows the envelope and also what lies beyond it: the
  // outline points, the splay shots' ends, the elements, the sketch's lines.
  const auto elargit = [this](double x, double y) {
    Noyau().ZoomGeneral.XInf = std::min(Noyau().ZoomGeneral.XInf, x);
    Noyau().ZoomGeneral.XSup = std::max(Noyau().ZoomGeneral.XSup, x);
    Noyau().ZoomGeneral.YInf = std::min(Noyau().ZoomGeneral.YInf, y);
    Noyau().ZoomGeneral.YSup = std::max(Noyau().ZoomGeneral.YSup, y);
  };
  for (const drawing::TPointDessin* p : LaCoupe.LesPointsDessin) elargit(p->Xhab, p->Yhab);
  for (int i = 0; i < LaCoupe.LesPointsHabi.Count(); ++i) {
    const foundation::TPointTopo h = LaCoupe.LesPointsHabi.UnObjet(i)->PtTopo();
    elargit(P.Xhab + h.X, P.Yhab + h.Y);
  }
  LaCoupe.PourTousObjets([&](drawing::TObjetDonneesBasique& e) {
    for (const drawing::TPointDessin* p : e.Points)
      if (p && p->PointOk) elargit(p->Xhab, p->Yhab);
  });
  // The sketch lines hold drawing coordinates, so each point is converted back to ground
  // coordinates before it widens the zoom.
  for (const auto& o : Noyau().LeCalque(odPkTp).ObjetsDessines)
    if (const auto* ligne = dynamic_cast<const drawing::TDessinBasique*>(o.get()))
      for (const drawing::TPointDeBase& p : ligne->PointsList) {
        foundation::TPointTopo sol;
        foundation::DessinVersPtTopo(p.PointLoc(), sol);
        elargit(sol.X, sol.Y);
      }
  {
    // Signals are blocked while the box takes the section's state, and ConstructionCoupe is still
    // true, so no mirror is triggered.
    const QSignalBlocker bloque(InverseDessinBox);
    InverseDessinBox->setChecked(LaCoupe.DessineInverse());
  }
  ConstructionCoupe = false;
  // The view remembered for this section, on the same ground though its
  // envelope may have moved since.
  if (premiereVue_ && Noyau().OrigineDernierZoomConnue) {
    Noyau().DernierZoom.XDeb += Noyau().OrigineDernierZoomX - v.Xmin;
    Noyau().DernierZoom.Ydeb += Noyau().OrigineDernierZoomY - v.Ymin;
  }
  premiereVue_ = false;
  Noyau().ZoomeApresGeneration();
}

// --- Points and grid ---------------------------------------------------------------------------------

void TFicheDessinCoupe::RattachePoint2Visee(drawing::TPointDessin& APtDessin) {
  // XYReel runs first so that the azimuth and distance use the point's current coordinates.
  APtDessin.XYReel();
  const foundation::TPointTopo position = LaCoupe.PointPosition->PointTopo(), point = APtDessin.PointTopo();
  APtDessin.AngleHab = foundation::AzimutXY(position, point);
  APtDessin.LHab = foundation::DistanceXY(position, point);
}

void TFicheDessinCoupe::CarroyageBtnClick() {
  // An unchecked button gets the base handling.
  if (!CarroyageBtn->isChecked()) {
    TFicheDessinManu::CarroyageBtnClick();
    return;
  }
  // Horizontal, through the section's position.
  drawing::TCalque& calque = Noyau().LeCalque(odQuadrill);
  // Only the layer's first object is used, and only if it is a TQuadrillage. p2 lies 1000 units
  // along X from p1, which gives a horizontal line through the position in drawing coordinates.
  // Without a grid, the flags below are still reset.
  auto* grille = calque.NombreObjets() > 0 ? dynamic_cast<drawing::TQuadrillage*>(calque.UnObjetDessin(0)) : nullptr;
  if (grille) {
    const foundation::TPoint d = foundation::XYVersDessin(LaCoupe.PointPosition->Xhab, LaCoupe.PointPosition->Yhab);
    foundation::TPointTopo p1, p2;
    p1.X = d.X;
    p1.Y = d.Y;
    p2 = p1;
    p2.X += 1000;
    grille->Init(p1, p2);
  }
  Noyau().CreeQuadrillage = false;
  Noyau().AfficheAccroche = false;
  FixeStatut({});
  Noyau().RendAffichable(views::EnsembleTypes({odQuadrill}));
  Noyau().RedessineVue();
}

// --- The section's buttons and closing ------------------------------------------------------------

void TFicheDessinCoupe::FermeFiche(QObject* Sender) {
  // The mirror alone is a change.
  if (LaCoupe.CoupeInversee != SauveSensCoupe) survey::ContexteSurvey().Document.DocumentModifie = true;
  // mrOk only when the document changed and validate was pressed. An unchanged section closes with
  // mrNo, and done then asks nothing because nothing changed.
  done(survey::ContexteSurvey().Document.DocumentModifie && Sender == ValidCoupeBtn ? mrOk : mrNo);
}

void TFicheDessinCoupe::done(int r) {
  // An abandon with changes asks first; any answer other than yes returns and leaves the window
  // open.
  const bool modifie = survey::ContexteSurvey().Document.DocumentModifie;
  if (r != mrOk && modifie &&
      platform::Dialogs::Current().AskYesNo("Voulez-vous abandonner cette section ?") != platform::Answer::Yes)
    return;
  // What is edited in the section ends as in every editor's closing; it
  // changes no stored element.
  TermineEdition();
  if (r == mrOk) {
    // On validation the flag is true if the section changed here or the document had changed
    // before opening, and the font scale goes back into the saved transform. On abandon the flag
    // before opening is restored, together with the parent's EchelleDessin.
    survey::ContexteSurvey().Document.DocumentModifie = survey::ContexteSurvey().Document.DocumentModifie || SauveModif;
    EffaceObjetsDessin();
    // The scale shown here goes back to the editor that opened this one.
    Noyau().vSauveParamTransfo.EchelleFontes = foundation::ContexteFoundation().Vue.EchelleFontes;
  } else {
    survey::ContexteSurvey().Document.DocumentModifie = SauveModif;
    if (DessinParent) DessinParent->EchelleDessin = echelleParent_;
  }
  // The qualified call goes to TFicheVisuGraphique::done, not to TFicheDessinManu::done.
  views::TFicheVisuGraphique::done(r);
}

void TFicheDessinCoupe::NumCoupeBtnClick() {
  TermineEdition();
  const std::optional<std::string> nom = platform::Dialogs::Current().Prompt(
      "Changement de désignation de la section", "Nouvelle désignation de la section : ", LaCoupe.LegendeCoupe);
  // A cancelled prompt changes neither the legend nor the flag; any text returned, even an empty
  // one, becomes the legend.
  if (!nom) return;
  LaCoupe.LegendeCoupe = *nom;
  MajTitre();
  survey::ContexteSurvey().Document.DocumentModifie = true;
}

void TFicheDessinCoupe::InverseDessinBoxClick() {
  // Ignored while ConstruitVue is running.
  if (ConstructionCoupe) return;
  LaCoupe.CoupeInversee = !LaCoupe.CoupeInversee;
  // The four wall points made again, mirrored; the profile points found by
  // the editor that opened this one are placed again in its plane.
  drawing::TListeElements<drawing::TPointDessin>& points = LaCoupe.LesPointsDessin;
  // Removes points from the front while the first one is an envelope point and stops at the first
  // one that is not, so envelope points are expected to lead the list. They are then recomputed
  // under the opener's transform and drawing kind, which the guards restore after the block.
  while (points.Count() > 0 &&
         std::find(LaCoupe.PtsEnvelCoupe.begin(), LaCoupe.PtsEnvelCoupe.end(), points.UnObjet(0)) !=
             LaCoupe.PtsEnvelCoupe.end())
    points.Delete(0);
  LaCoupe.PtsEnvelCoupe = {};
  {
    foundation::GardeTransfo transfo;
    foundation::RestaureTransfo(Noyau().vSauveParamTransfo);
    foundation::GardeTypeDessin type(SauveTypeDessin);
    LaCoupe.CalculeEnveloppeGalerie();
    LaCoupe.CalculePointsGalerie();
  }
  // The gallery layer is emptied, the snap points are rebuilt without a redraw, the contour is
  // drawn again, and the view is redrawn once.
  Noyau().EffaceCalque(odGalerie);
  ReGenereCompos(false);
  TraceContour();
  Noyau().RedessineVue();
}

}  // namespace editor
