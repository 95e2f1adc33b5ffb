/*
 * Calibrates an image for digitising by collecting clicked image points, then the values that go
 * with them. Each click on the drawing adds a point to CalageTmp and a marker to the view, and
 * PtActif grows by one per click up to NbrePtsMax, which is 3 for the two-point method and 4
 * otherwise. MAJBtn keeps the undo and validate buttons and the status prompt in step with
 * PtActif. Undo and cancel call the base class first, then trim CalageTmp's points to match.
 * Validation checks the points, asks for values in TValeursCalageDlg and copies everything into
 * the caller's TCalageDigit.
 */
#include "editor/windows/fiche_cale_digit.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "drawing/point_compo.h"
#include "editor/windows/valeurs_calage_dlg.h"
#include "platform/dialogs.h"
#include "platform/qt/conversions_qt.h"
#include "survey/calage_digit.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using platform::qt::Q;

namespace {

// The names of the points of each method, in click order.
const char* const NomsPointsEchelle[] = {"point d'origine", "1er point de l'orientation",
                                         "2ème point de l'orientation", "1er point de l'échelle",
                                         "2ème point de l'échelle"};
// Same origin and scale pair as the scale method, but the middle pair defines the vertical; this
// list is used for CalageEchellesHV.
const char* const NomsPointsVerticale[] = {"point d'origine", "1er point définissant la verticale",
                                           "2ème point définissant la verticale", "1er point de l'échelle",
                                           "2ème point de l'échelle"};
// One name fewer than the other methods, matching the lower NbrePtsMax of CalageDeuxPoints.
const char* const NomsPointsDeuxPoints[] = {"1er point de calage", "2ème point de calage",
                                            "1er point définissant la verticale",
                                            "2ème point définissant la verticale"};

}  // namespace

TFicheCaleDigit::TFicheCaleDigit(survey::TReseauTenu reseau, QWidget* parent, const std::string& NomFichier,
                                 uint8_t vTypeCalage, survey::TCalageDigit& vCalageDigit)
    : TFicheCaleNote(std::move(reseau), parent, NomFichier),
      TypeCalage(vTypeCalage),
      CalageTmp(std::make_unique<survey::TCalageDigit>()),
      UnCalageDigit(vCalageDigit),
      NbrePtsMax(vTypeCalage == survey::CalageDeuxPoints ? 3 : 4) {
  setObjectName("FicheCaleDigit");
  setWindowTitle(Q("Calage d'une topo à digitaliser"));
  StatusBar = new QLabel(this);
  StatusBar->setObjectName("StatusBar");
  if (auto* cadre = qobject_cast<QVBoxLayout*>(CadreDessin->layout())) cadre->addWidget(StatusBar);
  MAJBtn();
}

TFicheCaleDigit::~TFicheCaleDigit() = default;

void TFicheCaleDigit::BaseDessinClick() {
  // The graphic core's own click handling runs first. A ruler in use, the right button held down
  // or a full set of points then stops the click from adding a point.
  Noyau().views::TNoyauGraphique::BaseDessinClick();
  if (Noyau().RegleActive || Noyau().BtnDroitBaisse || PtActif >= NbrePtsMax) return;
  ++PtActif;
  // The calibration stores image pixels, while the marker is placed at the view coordinates
  // XSourisVd and YSourisVd.
  const foundation::TPoint p = PixelSouris();
  auto point = std::make_unique<foundation::TObjetPoint>();
  point->X = p.X;
  point->Y = p.Y;
  CalageTmp->PointsImageDigit.Add(std::move(point));
  Noyau().AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointNote>(Noyau().XSourisVd, Noyau().YSourisVd));
  Redessine();
  MAJBtn();
}

void TFicheCaleDigit::MAJBtn() {
  if (!CalageTmp) return;  // the base constructor's call
  ARBtn->setEnabled(PtActif >= 0);
  ValidBtn->setEnabled(PtActif >= NbrePtsMax);
  DessinActif();
  MajStatusBar();
}

void TFicheCaleDigit::MajStatusBar() {
  if (PtActif >= NbrePtsMax) {
    StatusBar->setText(Q("Le nombre de points est suffisant. Vous pouvez valider le calage"));
    return;
  }
  const char* const* noms = TypeCalage == survey::CalageDeuxPoints ? NomsPointsDeuxPoints
                            : TypeCalage == survey::CalageEchellesHV ? NomsPointsVerticale
                                                                     : NomsPointsEchelle;
  // The name array is read one ahead of PtActif, so the prompt names the next point to click.
  StatusBar->setText(Q("Indiquez le ") + Q(noms[PtActif + 1]));
}

void TFicheCaleDigit::ARBtnClick() {
  TFicheCaleNote::ARBtnClick();
  const int n = CalageTmp->PointsImageDigit.Count();
  // After the base undo, the last image point is dropped when the list holds more than PtActif+1
  // points, which keeps the list in step with the markers.
  if (n > PtActif + 1) CalageTmp->PointsImageDigit.Delete(n - 1);
}

void TFicheCaleDigit::AnnuleBtnClick() {
  TFicheCaleNote::AnnuleBtnClick();
  // The image points are cleared after the base cancel, so none remain when placing starts again.
  CalageTmp->PointsImageDigit.Clear();
}

void TFicheCaleDigit::ValidBtnClick() {
  if (!survey::TCalageDigit::PointsCalculables(TypeCalage, CalageTmp->PointsImageDigit)) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, MessageCalageImpossible);
    return;
  }
  TValeursCalageDlg d(this, TypeCalage);
  if (d.exec() != QDialog::Accepted) return;
  survey::TCalageDigit& c = UnCalageDigit;
  c.MethodeOrient = TypeCalage;
  // The two-point method has no scale length, and 0 is stored for it.
  c.LongueurEchelle = TypeCalage == survey::CalageDeuxPoints ? 0 : d.Longueur;
  c.Orientation = d.Orient;
  c.PointZero = CalageTmp->LePointImage(0);
  // The two-point method takes its second point from the clicked image points; the other methods
  // take CalageTmp's PointDeux.
  c.PointDeux = TypeCalage == survey::CalageDeuxPoints ? CalageTmp->LePointImage(1) : CalageTmp->PointDeux;
  // Each point is copied into a new object, so the caller's calibration holds none of CalageTmp's
  // points, which go with the window.
  c.PointsImageDigit.Clear();
  for (const foundation::TObjetPoint* p : CalageTmp->PointsImageDigit) {
    auto copie = std::make_unique<foundation::TObjetPoint>();
    copie->Num = p->Num;
    copie->X = p->X;
    copie->Y = p->Y;
    c.PointsImageDigit.Add(std::move(copie));
  }
  c.PointsTerrain.Clear();
  for (int i = 0; i < CalageTmp->PointsTerrain.Count(); ++i) c.PointsTerrain.AjoutePoint(CalageTmp->LePointTerrain(i));
  // The reference stations of the former calibration are chosen again.
  c.PointZeroSpel = c.PointDeuxSpel = nullptr;
  c.IndPointZero = c.IndPointDeux = -1;
  // Marked valid only after every field has been copied; accept then closes the window with
  // Accepted.
  c.CalageOk = true;
  accept();
}

}  // namespace editor
