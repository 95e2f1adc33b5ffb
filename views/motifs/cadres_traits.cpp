/*
 * A frame that edits a line style for the pattern manager: a group box whose colour frame, dash
 * list and thickness spin box edit an owned TObjetTrait, with a preview image redrawn on each
 * change. Init copies a style in while initCtrls_ makes Transfere ignore the controls' signals.
 * After that, each control change goes through Transfere, which writes the controls back into
 * UnTrait, redraws and emits TraitChange. TCadreDefPtSurf reuses the frame for surface points: it
 * hides the dash list, adds a circle box and a label-size spin box, and previews a test point
 * drawn with those options. Both previews draw inside GardeVueApercu's scope, so the shared view
 * values it guards are put back once the drawing is done.
 */
#include "views/motifs/cadres_traits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>

#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_point_surface.h"
#include "drawing/objet_trait.h"
#include "drawing/style_canvas.h"
#include "foundation/catalogue.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "platform/qt/conversions_qt.h"
#include "platform/qt/qt_canvas.h"
#include "survey/point_speleo.h"
#include "views/motifs/cadre_couleur.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace views {

using foundation::IdMsg;
using platform::qt::Q;

namespace {

// A catalogue message as a QString.
QString M(IdMsg id) { return Q(foundation::Msg(id)); }

// The dashes offered by the frame: "Continu" to "Tiret Hachuré".
constexpr int NombreStylesCadre = 7;
// Preview sizes in pixels: 150×30 for a line, and 150×60 for a surface point, which
// TCadreDefPtSurf sets over the base size.
constexpr int LargeurVisu = 150, HauteurVisu = 30;
constexpr int LargeurVisuPtSurf = 150, HauteurVisuPtSurf = 60;

// The view of the frames' previews: origin (-40, 0) metres, one pixel per
// metre, plan, no page being drawn; everything put back on exit.
class GardeVueApercu {
 public:
  // Members are built in declaration order before the body runs. transfo_, type_ and impression_
  // have therefore saved the current values before the body changes the view, and destruction puts
  // them back in reverse order.
  GardeVueApercu() : impression_(foundation::ContexteFoundation().Impression.EnImpression, false) {
    auto& v = foundation::ContexteFoundation().Vue;
    v.XDebVue = -40;
    v.YDebVue = 0;
    v.EchelleVue = 1;
  }

 private:
  foundation::GardeTransfo transfo_;
  foundation::GardeTypeDessin type_{foundation::TTypeDeDessin::tddPlani};
  drawing::GardeValeur<bool> impression_;
};

}  // namespace

TCadreTraitsTopo::TCadreTraitsTopo(QWidget* parent)
    : QGroupBox(parent),
      UnTrait(std::make_unique<drawing::TObjetTrait>()),
      CadreCouleur(new TCadreCouleur(this)),
      LabelStyle(new QLabel(M(IdMsg::MotifsStyleDeTrait), this)),
      StyleTraitBox(new QComboBox(this)),
      EpaisseurUD(new QSpinBox(this)),
      VisuTrait(new QLabel(this)),
      LigneControles(new QHBoxLayout) {
  CadreCouleur->setObjectName(QStringLiteral("CadreCouleur"));
  StyleTraitBox->setObjectName(QStringLiteral("StyleTraitBox"));
  EpaisseurUD->setObjectName(QStringLiteral("EpaisseurUD"));
  VisuTrait->setObjectName(QStringLiteral("VisuTrait"));
  // There is one item per dash, and the item index equals the MesPenStyle value. Transfere relies
  // on this when it casts the current index back.
  for (int i = 0; i < NombreStylesCadre; ++i)
    StyleTraitBox->addItem(Q(drawing::NomMesPenStyle(static_cast<drawing::MesPenStyle>(i))));
  EpaisseurUD->setRange(1, 99);
  VisuTrait->setFixedSize(LargeurVisu, HauteurVisu);
  VisuTrait->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  VisuTrait->setLineWidth(0);
  auto* v = new QVBoxLayout(this);
  LigneControles->addWidget(new QLabel(M(IdMsg::MotifsCouleur), this));
  LigneControles->addWidget(CadreCouleur);
  LigneControles->addWidget(LabelStyle);
  LigneControles->addWidget(StyleTraitBox);
  LigneControles->addWidget(new QLabel(M(IdMsg::MotifsEpaisseur), this));
  LigneControles->addWidget(EpaisseurUD);
  LigneControles->addStretch(1);
  v->addLayout(LigneControles);
  v->addWidget(VisuTrait);
  connect(CadreCouleur, &TCadreCouleur::CouleurChangee, this, &TCadreTraitsTopo::Transfere);
  connect(StyleTraitBox, &QComboBox::currentIndexChanged, this, &TCadreTraitsTopo::Transfere);
  connect(EpaisseurUD, &QSpinBox::valueChanged, this, &TCadreTraitsTopo::Transfere);
}

TCadreTraitsTopo::~TCadreTraitsTopo() = default;

void TCadreTraitsTopo::Init(const drawing::TDefObjetTrait& style, const QString& titre) {
  UnTrait->SetValeurTrait(style.GetValeurTrait());
  setTitle(titre);
  // Set while the controls are loaded, because their change signals all reach Transfere; this
  // stops Transfere from overwriting UnTrait with half-loaded values or emitting TraitChange.
  initCtrls_ = true;
  CadreCouleur->FixeCouleur(UnTrait->CouleurPlume);
  const int s = static_cast<int>(UnTrait->StylePlume);
  // A dash the frame does not offer shows nothing and is kept.
  StyleTraitBox->setCurrentIndex(s < NombreStylesCadre ? s : -1);
  EpaisseurUD->setValue(UnTrait->EpaisseurPlume);
  initCtrls_ = false;
  DessineVisu();
}

// True only when colour, dash and thickness all match the edited line.
bool TCadreTraitsTopo::EgalTrait(const drawing::TDefObjetTrait& style) const {
  return style.CouleurPlume == UnTrait->CouleurPlume && style.StylePlume == UnTrait->StylePlume &&
         style.EpaisseurPlume == UnTrait->EpaisseurPlume;
}

void TCadreTraitsTopo::Transfere() {
  if (initCtrls_) return;
  UnTrait->CouleurPlume = CadreCouleur->Couleur();
  // Index -1 (a dash not offered) leaves StylePlume untouched, so the loaded dash survives the
  // edit.
  if (StyleTraitBox->currentIndex() >= 0)
    UnTrait->StylePlume = static_cast<drawing::MesPenStyle>(StyleTraitBox->currentIndex());
  UnTrait->EpaisseurPlume = EpaisseurUD->value();
  DessineVisu();
  emit TraitChange();
}

void TCadreTraitsTopo::DessineVisu() {
  platform::QtCanvas canvas(LargeurVisu, HauteurVisu);
  {
    // The guard lives only inside this block and restores the view before the image is taken; the
    // canvas outlives it.
    GardeVueApercu vue;
    drawing::TDessinLigne ligne(UnTrait.get());
    // The sample points are scaled by FacteurDessin with Y negated; for example, (20, 20) becomes
    // (20·FacteurDessin, −20·FacteurDessin).
    for (const foundation::TPoint& p : {foundation::TPoint{-50, 10}, {20, 20}, {100, 0}})
      ligne.AjoutePointLoc(p.X * foundation::FacteurDessin, -p.Y * foundation::FacteurDessin);
    ligne.DessineVisuMotif(canvas, UnTrait.get());
  }
  VisuTrait->setPixmap(QPixmap::fromImage(canvas.Image()));
}

TCadreDefPtSurf::TCadreDefPtSurf(QWidget* parent)
    : TCadreTraitsTopo(parent), CercleBox(new QCheckBox(M(IdMsg::MotifsCercle), this)), UpDown2(new QSpinBox(this)) {
  CercleBox->setObjectName(QStringLiteral("CercleBox"));
  UpDown2->setObjectName(QStringLiteral("UpDown2"));
  UpDown2->setRange(1, 10);
  LabelStyle->hide();
  StyleTraitBox->hide();
  // The row holds seven items, the stretch last and the hidden widgets still counted, so fin is 6.
  // Inserting at 6, 7 and 8 puts the three new controls in order, just before the stretch.
  const int fin = LigneControles->count() - 1;  // before the stretch
  LigneControles->insertWidget(fin, CercleBox);
  LigneControles->insertWidget(fin + 1, new QLabel(M(IdMsg::MotifsTailleLibelle), this));
  LigneControles->insertWidget(fin + 2, UpDown2);
  VisuTrait->setFixedSize(LargeurVisuPtSurf, HauteurVisuPtSurf);
  connect(CercleBox, &QCheckBox::toggled, this, [this] { Transfere(); });
  connect(UpDown2, &QSpinBox::valueChanged, this, [this] { Transfere(); });
}

// Loads the circle and size options with Transfere muted, as Init does for the line, then redraws
// once.
void TCadreDefPtSurf::FixeOptions(bool cercle, int32_t taille) {
  initCtrls_ = true;
  CercleBox->setChecked(cercle);
  UpDown2->setValue(taille);
  initCtrls_ = false;
  DessineVisu();
}

void TCadreDefPtSurf::DessineVisu() {
  platform::QtCanvas canvas(LargeurVisuPtSurf, HauteurVisuPtSurf);
  {
    GardeVueApercu vue;
    auto& v = foundation::ContexteFoundation().Vue;
    // View bounds and font scale are set on top of GardeVueApercu's view, for this preview only.
    v.Xmin = v.Ymin = v.SLmin = v.Zmin = 0;
    v.EchelleFontes = 10000;
    drawing::ContexteMotifs& motifs = drawing::Motifs();
    // The circle and size options are read from the shared ContexteMotifs while drawing. They are
    // taken from the controls here, and the guards hold the previous values.
    drawing::GardeValeur<bool> cercle(motifs.TracerCercle, CercleBox->isChecked());
    drawing::GardeValeur<int32_t> taille(motifs.TailleDesign, UpDown2->value());
    drawing::GardeAffichage affichage;
    // Everything is drawn for the duration of the block, surface numbers included.
    drawing::ContexteDrawing().Dessin.Affichage.ToutDessiner = true;
    drawing::ContexteDrawing().Dessin.Affichage.ObjetsAffichablesCourants[drawing::TypeObjetDessin::odNumSurf] = true;

    survey::TPointSpeleo point;
    point.DesignPTopo = foundation::Msg(IdMsg::MotifsPointTest);
    // The point's X follows the thickness: thickness 5 puts it at −15, and thickness 20 at 0.
    point.X = point.Slh = EpaisseurUD->value() - 20;
    point.Y = point.ZCalc = -30;
    drawing::TDessinPointSurface dessin(&point);
    dessin.ObjetMotif = UnTrait.get();
    // The view points are computed after ObjetMotif is set and before the drawing.
    dessin.CalculPointsVue();
    drawing::GardeStyleCanvas style(canvas);
    drawing::AppliqueTrait(canvas, UnTrait.get());
    dessin.DessineCetObjet(canvas);
  }
  VisuTrait->setPixmap(QPixmap::fromImage(canvas.Image()));
}

}  // namespace views
