/*
 * Base window of the plan and elevation digitisers: a scanned sheet is loaded, calibrated against
 * the survey, then clicked on to make stations and splays. LanceFiche sets the drawing kind,
 * builds the window through the factory, and calls init, which makes the view before FormCreate.
 * Calibration runs from ChargerBtn through ChargeEtCaleImage, either by a raster grid or by
 * TFicheCaleDigit followed by one or two station clicks (ChoixStations), and it ends in
 * CreeImageDigit, which calls the subclass's InitFicheDigit. BaseDessinClick sends each click to
 * the virtual SelectStation or CreePointDigitalise according to TypeDeSaisieDigit. The modes are
 * registered in ListeBtnDigit, and TypeSaisieClick ends the current mode's work before it presses
 * another. Splays are drawn by DebutHabillage and AjoutePointHabi and committed by FinHabillage.
 */
#include "editor/windows/fiche_digitaliser.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/dessin_ligne.h"
#include "drawing/point_compo.h"
#include "editor/calage_raster.h"
#include "editor/digitalisation.h"
#include "editor/image_notes.h"
#include "editor/windows/fiche_cale_digit.h"
#include "editor/windows/fiche_cale_note.h"
#include "editor/windows/type_calage_dlg.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/qt/conversions_qt.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "views/types_fiches.h"
#include "views/calcul_document.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using platform::qt::Q;
using T = TTypeDeSaisieDigit;

// The text alternates labels and pattern lists, separated by '|'.
const char* const FiltreImagesDigit =
    "tous fichiers image(*.jpg;*.jpeg;*.svg;*.svgz;*.tif;*.bmp;*.png)|*.jpg;*.jpeg;*.svg;*.svgz;*.tif;*.bmp;*.png|fichier image "
    "JPEG (*.jpg)|*.jpg|fichier image JPEG (*.jpeg)|*.jpeg|fichiers dessin SVG(*.svg;*.svgz)|*.svg;*.svgz|fichiers tiff "
    "(*.tif)|*.tif|fichiers bmp (*.bmp)|*.bmp|fichiers png (*.png)|*.png|tous (*.*)|*.*";

namespace {

// The ground points copied into another list, emptied first; Z with avecZ.
void CopiePointsTerrain(const foundation::TPtTopoList& source, foundation::TPtTopoList& cible, bool avecZ) {
  // Each point is copied as a new object; when avecZ is false, Z keeps its default value.
  // CaleImageRaster stores the points without Z, and CalageImageRaster rebuilds them with Z.
  cible.Clear();
  for (const foundation::TObjetTopo* t : source) {
    auto p = std::make_unique<foundation::TObjetTopo>();
    p->Num = t->Num;
    p->X = t->X;
    p->Y = t->Y;
    if (avecZ) p->Z = t->Z;
    p->SlH = t->SlH;
    cible.Add(std::move(p));
  }
}

// A station's position in the plane of the current drawing kind.
foundation::TPoint PositionEcran(const survey::TPointSpeleo& s) {
  // In an elevation the plane is Slh along the profile against Z; in a plan it is X against Y.
  return foundation::EstDessinAlti() ? foundation::XYVersEcran(s.Slh, s.Z) : foundation::XYVersEcran(s.X, s.Y);
}

}  // namespace

// --- Construction ------------------------------------------------------------------------------------

QToolButton* TFicheDigitaliser::NouveauBouton(const char* nom, const char* aide, const char* texte, bool bascule) {
  // Buttons are appended to PanelCommandes in the order they are made, and none takes the keyboard
  // focus.
  auto* b = new QToolButton(PanelCommandes);
  b->setObjectName(nom);
  b->setToolTip(Q(aide));
  b->setText(Q(texte));
  b->setCheckable(bascule);
  b->setFocusPolicy(Qt::NoFocus);
  PanelCommandes->layout()->addWidget(b);
  return b;
}

TFicheDigitaliser::TFicheDigitaliser(survey::TReseauTenu reseau, QWidget* parent, survey::TCalageDigit& VCalageDigit)
    : TFicheVisuGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau))), UnCalageDigit(&VCalageDigit) {
  setObjectName("FicheDigitaliser");
  PanelCommandes = new QWidget(this);
  PanelCommandes->setObjectName("PanelCommandes");
  new QVBoxLayout(PanelCommandes);
  PanelCommandes->layout()->setContentsMargins(0, 0, 0, 0);
  SupprDerPtBtn = NouveauBouton("SupprDerPtBtn", "effacer le dernier point", "<-", false);
  AjoutVerticalBtn = NouveauBouton("AjoutVerticalBtn", "Insertion de points à la verticale", "V", true);
  ChargerBtn = NouveauBouton("ChargerBtn", "charger un nouveau fichier image", "Image", true);
  PlusBtn = NouveauBouton("PlusBtn", "", "+", true);
  HabiBtn = NouveauBouton("HabiBtn", "Pour créer des visées d'habillage", "Hab", true);
  // PlusBtn starts hidden and disabled here, and SupprDerPtBtn and AjoutVerticalBtn start disabled
  // until majBoutons or a mode enables them.
  PlusBtn->setVisible(false);
  SupprDerPtBtn->setEnabled(false);
  AjoutVerticalBtn->setEnabled(false);
  PlusBtn->setEnabled(false);

  GroupBoxAccroche = new QGroupBox(this);
  GroupBoxAccroche->setObjectName("GroupBoxAccroche");
  auto* accroche = new QVBoxLayout(GroupBoxAccroche);
  accroche->addWidget(new QLabel(Q("Rayon d'accroche :"), GroupBoxAccroche));
  UDRayon = new QSpinBox(GroupBoxAccroche);
  UDRayon->setObjectName("UDRayon");
  // The value is in hundredths of the snapping radius, so 1 gives 0.01 and 100000 gives 1000.
  UDRayon->setRange(1, 100000);
  UDRayon->setFocusPolicy(Qt::ClickFocus);
  // EditRayon is the spin box's inner line edit; it may be null when none is found.
  EditRayon = UDRayon->findChild<QLineEdit*>();
  if (EditRayon) EditRayon->setObjectName("EditRayon");
  accroche->addWidget(UDRayon);

  // On the left, under the zoom and tool panels.
  if (auto* gauche = qobject_cast<QBoxLayout*>(PanelOutils->parentWidget()->layout()->itemAt(0)->layout())) {
    gauche->insertWidget(gauche->count() - 1, PanelCommandes);
    gauche->insertWidget(gauche->count() - 1, GroupBoxAccroche);
  }
  StatusBar = new QLabel(this);
  StatusBar->setObjectName("StatusBar");
  if (auto* cadre = qobject_cast<QVBoxLayout*>(CadreDessin->layout())) cadre->addWidget(StatusBar);

  for (QToolButton* b : {AjoutVerticalBtn, ChargerBtn, PlusBtn, HabiBtn})
    connect(b, &QToolButton::clicked, this, [this, b] {
      Protege([this, b] { TypeSaisieClick(b); });
      DessinActif();
    });
  connect(SupprDerPtBtn, &QToolButton::clicked, this, [this] {
    Protege([this] { SupprDerPtBtnClick(); });
    DessinActif();
  });
  // Every change of the value sets the snapping radius.
  connect(UDRayon, &QSpinBox::valueChanged, this, [this] { UDRayonClick(); });

  // Loading an image is a mode with no prompt; pressing it runs ChargeEtCaleImage through
  // TypeSaisieClick.
  AjouteBtnDigit(ChargerBtn, T::tsdCalage, "");
  AjouteBtnDigit(HabiBtn, T::tsdSelectStatHab, "Sélectionnez le point de départ des visées d'habillage");
}

TFicheDigitaliser::~TFicheDigitaliser() {
  // FondDePlan is cleared only while it still points at this window's image, which is destroyed
  // with the window.
  if (Noyau().FondDePlan == fond_.get()) Noyau().FondDePlan = nullptr;
}

TFicheDigitaliser::Modele& TFicheDigitaliser::Noyau() const {
  // The cast holds because the constructor gives the base a Modele.
  return static_cast<Modele&>(TFicheVisuGraphique::Noyau());
}

void TFicheDigitaliser::Protege(const std::function<void()>& action) {
  // Only runtime_error is caught and shown as an error; other exceptions pass on.
  try {
    action();
  } catch (const std::runtime_error& e) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, e.what());
  }
}

void TFicheDigitaliser::init() {
  // The view is made before FormCreate, which uses it for the image, the snapping radius and the
  // buttons.
  Noyau().Cree();
  FormCreate();
}

int TFicheDigitaliser::LanceFiche(QWidget* parent, survey::TCavite& cavite, bool alti, const Fabrique& fabrique) {
  auto& vue = foundation::ContexteFoundation().Vue;
  int resultat = QDialog::Rejected;
  {
    // The guard gives the drawing kind for the whole block: oriented elevation or plan.
    foundation::GardeTypeDessin type(alti ? foundation::TTypeDeDessin::tddAltiOr : foundation::TTypeDeDessin::tddPlani);
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite);
    // The optional is filled only for an elevation whose cave has an annex; its GardeValeur ends
    // with the block.
    std::optional<drawing::GardeValeur<drawing::TDonneesCoupeLong*>> coupe;
    if (alti && annexe) coupe.emplace(annexe->LeDessinAlti, annexe->LeDessinAltiOr);
    auto f = fabrique(parent, alti ? cavite.CalageDigitAlti : cavite.CalageDigitPlani);
    views::CalculePourVue(f->Noyau().Reseau());
    f->init();
    // Execute runs only if the view reports FicheOuverte; otherwise the result stays Rejected.
    if (f->Noyau().FicheOuverte) resultat = f->Execute();
  }
  // After the block the drawing kind is set back to plan, and for an elevation the owning network
  // is computed again.
  vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  if (alti)
    if (survey::TReseau* r = cavite.ReseauProprio) views::DocumentCalcule(*r);
  return resultat;
}

int TFicheDigitaliser::iTypeFiche() {
  const bool alti = foundation::EstDessinAlti();
  // The default display set follows the drawing kind.
  Noyau().AffichageDefaut = views::DefautDigitaliseur(alti);
  return alti ? views::cfDigitAlti : views::cfDigitPlan;
}

void TFicheDigitaliser::SelectablesDigit() {
  Noyau().SetSelectable(views::EnsembleTypes({odDessin, odHabillage, odTexte, odCoupes}));
}

void TFicheDigitaliser::InitDessin() {
  Noyau().MonoCavite = true;
  Noyau().AfficheComposChemin = true;
  SelectablesDigit();
  Noyau().TraceEnCours = false;
  const survey::TCavite* c = Noyau().CaviteActive();
  // The cave's name is added to the title, and nothing is added when there is no active cave.
  setWindowTitle(windowTitle() + Q(" - cavité : ") + QString::fromStdString(c ? c->NomCavite : std::string()));
  Noyau().TNoyauVisuGraphique::InitDessin();
}

void TFicheDigitaliser::FormCreate() {
  // The image object is owned here and lent to the view as its background.
  fond_ = std::make_unique<TImageNotes>();
  Noyau().FondDePlan = fond_.get();
  // A sheet already calibrated is loaded at once; otherwise the status asks for an image.
  if (UnCalageDigit->CalageOk)
    CreeImageDigit();
  else
    FixeStatut(TexteChargezImage);
  Noyau().FixeRayonAccroche(0.5);
  Noyau().AfficheAccroche = true;
  {
    // The spin box is set with its signal blocked, and UDRayonClick then reads it back. A radius
    // of 0.5 shows 50, and 50 gives 0.5 again, rounded to hundredths.
    const QSignalBlocker bloque(UDRayon);
    UDRayon->setValue(foundation::Arrondi(Noyau().RayonAccroche() * 100));
  }
  UDRayonClick();
  majBoutons();
}

// A value of 250 gives a radius of 2.5.
void TFicheDigitaliser::UDRayonClick() { Noyau().FixeRayonAccroche(UDRayon->value() / 100.0); }

void TFicheDigitaliser::FormClose() {
  Noyau().TNoyauVisuGraphique::FormClose();
  // Open splays are committed after the view is closed.
  FinHabillage();
}

void TFicheDigitaliser::FixeStatut(const std::string& texte) { StatusBar->setText(QString::fromStdString(texte)); }

std::string TFicheDigitaliser::TexteStatut() const { return StatusBar->text().toStdString(); }

// --- Modes ------------------------------------------------------------------------------------------

void TFicheDigitaliser::AjouteBtnDigit(QToolButton* b, TTypeDeSaisieDigit mode, const std::string& texte) {
  // Order counts: TypeSaisieClick takes the first entry whose button matches.
  ListeBtnDigit.push_back({b, mode, texte});
}

void TFicheDigitaliser::RelacheBoutons(const QObject* sauf) {
  // Every registered button except sauf is released; unregistered buttons are not touched.
  for (const TBtnSaisieDigit& b : ListeBtnDigit)
    if (b.UnBouton != sauf) b.UnBouton->setChecked(false);
}

void TFicheDigitaliser::TypeSaisieClick(QObject* Sender) {
  // AbandonActionsEnCours runs while TypeDeSaisieDigit still holds the old mode, so the overrides
  // know which work to finish.
  FixeStatut({});
  AbandonActionsEnCours();
  TypeDeSaisieDigit = T::tsdAucun;
  RelacheBoutons(Sender);
  // A null or unregistered Sender leaves no mode and every button released.
  for (const TBtnSaisieDigit& b : ListeBtnDigit)
    if (b.UnBouton == Sender) {
      b.UnBouton->setChecked(true);
      TypeDeSaisieDigit = b.tsBtn;
      FixeStatut(b.UnTexte);
      break;
    }
  // ChargeEtCaleImage may call TypeSaisieClick again with nullptr when loading is cancelled.
  if (TypeDeSaisieDigit == T::tsdCalage) ChargeEtCaleImage();
  majBoutons();
}

void TFicheDigitaliser::majBoutons() {
  const survey::TCavite* c = Noyau().CaviteActive();
  const bool cale = ImageCalee();
  HabiBtn->setEnabled(cale && c && c->Visees.Count() > 0);
  bool vertical = false;
  // The vertical button is enabled only when some subclass registered it as a mode.
  for (const TBtnSaisieDigit& b : ListeBtnDigit) vertical = vertical || b.UnBouton == AjoutVerticalBtn;
  AjoutVerticalBtn->setEnabled(cale && vertical);
}

void TFicheDigitaliser::SupprDerPtBtnClick() {
  // The button's state is worked out before the last object is removed. With NbreMinDessins 3 and
  // two splay lines there are 5 objects; 5 > 4 keeps it enabled and one line is left. With one
  // line, 4 > 4 disables it.
  if (TypeDeSaisieDigit == T::tsdCreeHabi && PointsHabiDigit.Count() > 0) {
    PointsHabiDigit.Delete(PointsHabiDigit.Count() - 1);
    SupprDerPtBtn->setEnabled(Noyau().LeCalque(odCompos).NombreObjets() > NbreMinDessins + 1);
  }
  // The last odCompos object is removed in every mode, if there is one.
  if (Noyau().LeCalque(odCompos).NombreObjets() > 0) Noyau().EnleveObjetDessin(Noyau().LeCalque(odCompos));
  Noyau().RedessineVue();
}

void TFicheDigitaliser::AbandonActionsEnCours() {
  // Leaving splay mode commits the splays and clears the draft layer that held the station marker.
  if (TypeDeSaisieDigit == T::tsdCreeHabi) {
    FinHabillage();
    Noyau().EffaceCalque(odBrouillon);
    Noyau().RedessineVue();
  }
  SupprDerPtBtn->setEnabled(false);
}

void TFicheDigitaliser::GenereLignesDessin() {
  survey::TReseau* r = Noyau().Reseau();
  survey::TCavite* c = Noyau().CaviteActive();
  if (!r || !c) return;
  // The order matters: the network is computed, the cave's point list is made, the elevation's
  // profile is placed, and only then are the survey objects and the splays drawn.
  views::DocumentCalcule(*r);
  c->Visees.GenereListePoints();
  // The elevation's stations and splays are placed along its own line.
  if (foundation::EstDessinAlti())
    if (drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c); annexe && annexe->LeDessinAlti)
      drawing::CalculeDessinCoupeLong(*annexe->LeDessinAlti);
  RefaitObjetsLeve();
  std::vector<survey::TVisee*> visees;
  // Null entries in the active shots are skipped.
  for (int i = 0; i < Noyau().LesViseesActives.Count(); ++i)
    if (survey::TVisee* v = Noyau().LesViseesActives.LaVisee(i)) visees.push_back(v);
  Noyau().DessineViseesHabi(visees, true);
  Noyau().RedessineVue();
}

void TFicheDigitaliser::CreePointDigitalise() {
  if (TypeDeSaisieDigit == T::tsdCreeHabi) AjoutePointHabi();
}

void TFicheDigitaliser::SelectStation() {
  // PointDeRattach is set on every click and is null when no station lies within the radius.
  PointDeRattach = CherchePointProche(ClickOk);
  if (TypeDeSaisieDigit == T::tsdSelectStatHab && ClickOk) DebutHabillage();
}

// --- Clicks -------------------------------------------------------------------------------------------

foundation::TPointTopo TFicheDigitaliser::PointClique() const {
  foundation::TPointTopo p;
  // The last click, held in drawing coordinates, is converted to a ground point.
  foundation::DessinVersPtTopo(Noyau().DerPointClique, p);
  return p;
}

survey::TPointSpeleo* TFicheDigitaliser::CherchePointProche(bool& trouve) const {
  // The search uses the snapping radius and is limited to the network and the active cave.
  survey::TPointSpeleo* s =
      CherchePointDigit(PointClique(), Noyau().RayonAccroche(), Noyau().Reseau(), Noyau().CaviteActive());
  trouve = s != nullptr;
  return s;
}

void TFicheDigitaliser::BaseDessinClick() {
  // The view handles the click first; a right button, an active ruler or an uncalibrated sheet
  // then stops the digitiser.
  Noyau().TNoyauVisuGraphique::BaseDessinClick();
  Protege([this] {
    if (Noyau().BtnDroitBaisse || Noyau().RegleActive || !UnCalageDigit->CalageOk) return;
    // While the calibration stations are being chosen, clicks go only to ChoixStation.
    if (ChoixStations) {
      ChoixStation();
      return;
    }
    switch (TypeDeSaisieDigit) {
      case T::tsdDebutLigne:
      case T::tsdSelectStatHab:
      case T::tsdAjoutVertical:
      case T::tsdSelectAjustZA:
      case T::tsdSelectAjustZR:
      case T::tsdAjustZ:
      case T::tsdInverseCoupe:
        SelectStation();
        break;
      default:
        CreePointDigitalise();
        break;
    }
  });
  // majBoutons runs after every click, even one that raised an error.
  majBoutons();
}

void TFicheDigitaliser::ChoixStation() {
  bool trouve = false;
  survey::TPointSpeleo* s = CherchePointProche(trouve);
  // A click that misses every station is ignored.
  if (!s) return;
  survey::TCalageDigit& c = *UnCalageDigit;
  // The two-point method takes a first and a second station; any other method sets both points to
  // the single station clicked.
  if (DeuxiemeStation) {
    if (c.MethodeOrient == survey::CalageDeuxPoints) c.PointDeuxSpel = s;
  } else {
    c.PointZeroSpel = s;
    if (c.MethodeOrient == survey::CalageDeuxPoints) {
      FixeStatut("Indiquez le deuxième point de calage de la topo digitalisée");
      DeuxiemeStation = true;
      return;
    }
    c.PointDeuxSpel = s;
  }
  CreeImageDigit();
  Noyau().RedessineVue();
}

// --- Image and calibration ---------------------------------------------------------------------------

bool TFicheDigitaliser::ImageCalee() const { return UnCalageDigit->CalageOk && !ChoixStations; }

void TFicheDigitaliser::CreeImageDigit() {
  survey::TCalageDigit& c = *UnCalageDigit;
  bool charge = false;
  // A grid calibration loads the raster map, and any other method loads the image from its two
  // computed points.
  if (c.MethodeOrient == survey::CalagePointsCarroyage) {
    charge = ChargeImageRaster();
  } else if (c.CalculeCalage()) {
    TCalageImage calage;
    calage.Calcule = true;
    calage.NomImage = c.NomImage;
    calage.Point1 = c.PointZero;
    calage.Point2 = c.PointDeux;
    calage.Valeur1 = c.ValeurPointZero;
    calage.Valeur2 = c.ValeurPointDeux;
    charge = fond_->ChargeImageDigit(calage);
  } else if (c.PointZeroSpel) {
    // The error is shown only if a station was chosen; otherwise nothing is loaded, with no
    // message.
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, MessageCalageImpossible);
  }
  if (charge) Noyau().RendAffichable(views::EnsembleTypes({odNotes}));
  FixeStatut({});
  // The station choice ends whatever happened, and InitFicheDigit runs even when no image was
  // loaded.
  ChoixStations = DeuxiemeStation = false;
  SelectablesDigit();
  InitFicheDigit();
}

bool TFicheDigitaliser::ChoixTypeCalage() {
  TTypeCalageDlg d(this);
  const int r = d.exec();
  // A result above ResultatTypeCalage carries the method: ResultatTypeCalage + 2 gives TypeCalage
  // 2, and anything else cancels.
  if (r <= ResultatTypeCalage) return false;
  TypeCalage = r - ResultatTypeCalage;
  return true;
}

void TFicheDigitaliser::ChargeEtCaleImage() {
  platform::FileDialogOptions o;
  o.Filter = FiltreImagesDigit;
  const std::optional<platform::FileChoice> choix = platform::Dialogs::Current().OpenFile(o);
  // Cancelling the file or the method leaves no mode selected.
  if (!choix || !ChoixTypeCalage()) {
    TypeSaisieClick(nullptr);
    DessinActif();
    return;
  }
  if (TypeCalage == survey::CalagePointsCarroyage) {
    CaleImageRaster(choix->Path);
  } else {
    int resultat = QDialog::Rejected;
    {
      // The window gives the view transform back when it goes.
      auto f = views::TFicheGraphique::Cree<TFicheCaleDigit>(Noyau().ReseauVue(), this, choix->Path,
                                                             static_cast<uint8_t>(TypeCalage), *UnCalageDigit);
      if (f->Noyau().TiffValide) resultat = f->Execute();
    }
    // On acceptance the sheet waits for its station or stations, with only odCompos selectable.
    if (resultat == QDialog::Accepted) {
      UnCalageDigit->NomImage = choix->Path;
      FixeStatut(TypeCalage == survey::CalageDeuxPoints ? "Indiquez le premier point de calage de la topo digitalisée"
                                                        : "Indiquez le point d'insertion de la topo digitalisée");
      ChoixStations = true;
      DeuxiemeStation = false;
      Noyau().SetSelectable(views::EnsembleTypes({odCompos}));
    } else {
      TypeSaisieClick(nullptr);
    }
  }
  DessinActif();
}

void TFicheDigitaliser::CaleImageRaster(const std::string& fichier) {
  std::string proj;
  int32_t fuseau = -1;
  // Without a network the projection is empty and the zone is -1.
  if (const survey::TReseau* r = Noyau().Reseau()) {
    proj = r->Projection;
    fuseau = r->NumFuseau;
  }
  bool modifie = survey::ContexteSurvey().Document.DocumentModifie;
  bool accepte = false;
  {
    // The guard covers the raster window's block, and the accepted calibration is copied inside it
    // while CalageTmp still exists.
    drawing::GardeValeur<bool> garde(survey::ContexteSurvey().Document.DocumentModifie, modifie);
    auto f = views::TFicheGraphique::Cree<TFicheCaleRaster>(Noyau().ReseauVue(), this, fichier, proj, fuseau);
    accepte = f->Noyau().TiffValide && f->Execute() == QDialog::Accepted;
    if (accepte) {
      survey::TCalageDigit& c = *UnCalageDigit;
      const TCalageRaster& r = *f->CalageTmp;
      c.NomImage = fichier;
      c.PointsImageDigit.Clear();
      // Each image point is stored as its pixel position under its number.
      for (int i = 0; i < r.PointsImage.Count(); ++i) {
        auto p = std::make_unique<foundation::TObjetPoint>();
        const foundation::TPoint pixel = r.LePointImage(i);
        p->Num = r.PointsImage[i]->Num;
        p->X = pixel.X;
        p->Y = pixel.Y;
        c.PointsImageDigit.Add(std::move(p));
      }
      c.MethodeOrient = survey::CalagePointsCarroyage;
      c.CalageOk = true;
      c.PointZero = r.PointUn;
      c.PointDeux = r.PointDeux;
      // The ground points without their altitude.
      CopiePointsTerrain(r.PointsTerrain, c.PointsTerrain, false);
      // The grid method uses no station, so the station references and indices are cleared.
      c.PointZeroSpel = c.PointDeuxSpel = nullptr;
      c.IndPointZero = c.IndPointDeux = -1;
    }
  }
  if (!accepte) {
    TypeSaisieClick(nullptr);
    return;
  }
  CreeImageDigit();
  Noyau().RedessineVue();
}

TCalageImage TFicheDigitaliser::CalageImageRaster() const {
  // The raster calibration is rebuilt from what CaleImageRaster stored, this time with the ground
  // points' Z, and computed again.
  const survey::TCalageDigit& c = *UnCalageDigit;
  TCalageRaster calage;
  calage.NomImage = c.NomImage;
  calage.PointUn = c.PointZero;
  calage.PointDeux = c.PointDeux;
  for (const foundation::TObjetPoint* p : c.PointsImageDigit) calage.AjoutePointImage(p->LePt());
  CopiePointsTerrain(c.PointsTerrain, calage.PointsTerrain, true);
  calage.CalculeCalage();
  return calage.CalageImage();
}

bool TFicheDigitaliser::ChargeImageRaster() {
  const TCalageImage calage = CalageImageRaster();
  // An uncomputed calibration loads nothing.
  return calage.Calcule && fond_->ChargeCarte(calage);
}

// --- Splays -----------------------------------------------------------------------------------------------

void TFicheDigitaliser::DebutHabillage() {
  // Splays hang on a shot of their station.
  if (!PointDeRattach || !ViseeHabillage(*PointDeRattach)) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, TexteHabillageSansVisee);
    return;
  }
  StationHabiCourante = PointDeRattach;
  // RelacheBoutons releases every mode button, so the splay button is pressed again once the mode
  // is set.
  RelacheBoutons();
  TypeDeSaisieDigit = T::tsdCreeHabi;
  // NbreMinDessins records the odCompos count before any splay, and SupprDerPtBtnClick compares
  // against it.
  NbreMinDessins = Noyau().LeCalque(odCompos).NombreObjets();
  const foundation::TPoint e = PositionEcran(*StationHabiCourante);
  // The draft marker at the station is removed when splay mode is abandoned.
  Noyau().AjouteObjetDessin(odBrouillon, std::make_unique<drawing::TPointStatHabi>(e.X, e.Y));
  Noyau().RedessineVue();
  HabiBtn->setChecked(true);
  FixeStatut(TexteHabillageSuivant);
}

void TFicheDigitaliser::AjoutePointHabi() {
  if (!StationHabiCourante) return;
  const foundation::TPointTopo p = PointClique();
  PointsHabiDigit.AjoutePoint(p);
  const survey::TPointSpeleo& s = *StationHabiCourante;
  auto ligne = std::make_unique<drawing::TDessinLigne>(&drawing::Motifs().TraitDigitaliseur);
  // The splay is drawn from the station to the click, in the plane of the drawing kind.
  if (foundation::EstDessinAlti()) {
    ligne->AjoutePointReel(s.Slh, s.Z);
    ligne->AjoutePointReel(p.SlH, p.Z);
  } else {
    ligne->AjoutePointReel(s.X, s.Y);
    ligne->AjoutePointReel(p.X, p.Y);
  }
  ligne->CodeAffichage = odCompos;
  Noyau().AjouteObjetDessin(odCompos, std::move(ligne));
  Noyau().RedessineVue();
  SupprDerPtBtn->setEnabled(true);
}

void TFicheDigitaliser::FinHabillage() {
  if (!StationHabiCourante) return;
  std::vector<foundation::TPointTopo> points;
  for (int i = 0; i < PointsHabiDigit.Count(); ++i) points.push_back(PointsHabiDigit.UnPtTopo(i));
  // Only when a splay is created is the document marked modified; odCompos is then cleared of the
  // temporary lines and the survey drawn again with its splays.
  if (CreeViseesHabiDigit(*StationHabiCourante, points, foundation::EstDessinAlti()) > 0) {
    survey::ContexteSurvey().Document.DocumentModifie = true;
    Noyau().RendAffichable(views::EnsembleTypes({odVisHab}));
    Noyau().AViseesHabi = true;
    if (survey::TCavite* c = Noyau().CaviteActive()) c->Visees.ViseesHabExistent = true;
    Noyau().EffaceCalque(odCompos);
    GenereLignesDessin();
  }
  // The points and the station are cleared in every case, so a second call does nothing.
  PointsHabiDigit.Clear();
  StationHabiCourante = nullptr;
}

}  // namespace editor
