#pragma once
// The shot and direction choice of a long section, on the shot selection
// window of views/windows (the plan, modal):
// - TFicheSelectViseesCoupe ("sélection des visées et de l'orientation")
//   picks the shots of a partial section and the projection direction of an
//   oriented or projected one, drawn as a line through the centre of the
//   shots (odDessinSVG) with a direction mark at each end (odBrouillon)
//   that can be dragged; the up-down GrBoxAngle gives it in whole degrees.
//   OK writes the section's shots and AngleCoupeProj; closing unmarks every
//   shot.
// - TFicheSelectCavitesCoupe adds the choice of the caves whose shots a
//   projected section of several caves takes (GestionCavPanel) and the
//   help on the selection's gestures; it is the window the drawing editor
//   and the partial section's dialog open (InstalleSelectionCavitesCoupe).
//
// OK stays disabled while a partial section has no marked shot, and the
// direction is never computed from no shot: it keeps its last value.
// Angles are radians clockwise from north, shown in whole degrees.
#include <memory>
#include <utility>
#include <vector>

#include "drawing/objet_trait.h"
#include "foundation/point_topo.h"
#include "views/windows/fiche_select_transfert.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace drawing {
class TDonneesCoupeLong;
}
namespace survey {
class TCavite;
class TVisee;
}  // namespace survey

namespace editor {

// The 17 lines of the selection's help, in TFicheSelectCavitesCoupe.
extern const char* const LignesAideSelectionCoupe[17];

// The difference between two angles (radians), brought into [-π, π].
double EcartAngles(double a, double b);

class TFicheSelectViseesCoupe : public views::TFicheSelectTransfert {
  Q_OBJECT
 public:
  // Made through TFicheGraphique::Cree.
  TFicheSelectViseesCoupe(survey::TReseauTenu reseau, drawing::TDonneesCoupeLong& coupe, QWidget* parent = nullptr);
  ~TFicheSelectViseesCoupe() override;

  // The base, its own default kinds (the shot selection of a section).
  int iTypeFiche() override;
  // The base's plan of the cave; the direction marks alone selectable, the
  // shots chosen by the mouse up instead of the click, the cave box hidden,
  // every cave drawn with MultiCav.
  void InitDessin() override;
  // No cave box: the window keeps its view.
  void InitBoxCavites() override;
  // An existing section to modify: its shots marked (partial), its
  // direction, the caption of a whole section.
  virtual void CreeViseesCoupe();

  // The direction from the reference shots (the marked shots of the drawn
  // caves for a partial section, the owner's shots for a whole one), its
  // line drawn; with decidePerso, whether the direction was the user's.
  void CalculeDirection(bool decidePerso);
  // The direction line and its marks from AngleOrient; the up-down, the OK
  // rules, the snap radius.
  void DessineLigne();

  void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  // Ctrl + right arrow: the selection extended to the following shots.
  void SuivantesClavier();

  void UDDirectChange(int degres);
  void RazBtnClick();
  // OK: the section's shots and direction, then the base OK.
  void ValideCoupe();
  // Clear and all, with the direction.
  virtual void EffaceSelection();
  virtual void SelectionTotale();

  // Whether a shot of the drawn caves is marked.
  bool ViseeMarquee() const;
  // OK enabled, unless a partial section has no marked shot; OK disabled
  // when a partial section has none.
  void ActiveValidation();
  void MajValidation();

  QGroupBox* GrBoxAngle = nullptr;
  QSpinBox* UDDirect = nullptr;
  QLineEdit* EditDirect = nullptr;
  QPushButton* RazBtn = nullptr;

  double AngleOrient;
  double OrientCalcule = 0;
  double AngleExistant;
  bool AngleRectifie = false;
  double LongueurOrient = 0;
  double inverse = 0;
  foundation::TPointTopo PtCentreOrient;
  bool Capture = false;
  bool Perso = false;
  bool RectifEmprise = false;
  drawing::TDonneesCoupeLong& LaCoupeActive;
  bool MultiCav = false;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // Every shot unmarked.
  void done(int r) override;
  // The caves whose shots the section may take (the drawn caves).
  std::vector<survey::TCavite*> CavitesCoupe() const;

 private:
  // The azimuth from the centre to a paint-box pixel.
  double AzimutSouris(int32_t x, int32_t y) const;
  // The partial section's OK rule.
  bool ValidationPossible() const;
  // The angle when the mouse went down, and whether a drag moved.
  double angleAppui_ = 0;
  bool glisse_ = false;
  drawing::TDefObjetTrait motifLigne_;
};

class TFicheSelectCavitesCoupe : public TFicheSelectViseesCoupe {
  Q_OBJECT
 public:
  TFicheSelectCavitesCoupe(survey::TReseauTenu reseau, drawing::TDonneesCoupeLong& coupe, QWidget* parent = nullptr);
  // Every cave's drawn flag as it was before the window.
  ~TFicheSelectCavitesCoupe() override;

  // Builds the window on the section: every cave drawn while the base is
  // built, then only the active cave and the section's caves; the cave
  // panel with MultiCav only.
  static std::unique_ptr<TFicheSelectCavitesCoupe> Nouvelle(survey::TReseauTenu reseau,
                                                            drawing::TDonneesCoupeLong& coupe,
                                                            QWidget* parent = nullptr);

  void CreeViseesCoupe() override;
  void BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void ChoixCaveBtnClick();
  void EffaceToutesCavBtnClick();
  void SelectToutesCavBtnClick();
  void AideBtnClick();

  QWidget* GestionCavPanel = nullptr;
  QPushButton* ChoixCaveBtn = nullptr;
  QPushButton* EffaceToutesCavBtn = nullptr;
  QPushButton* SelectToutesCavBtn = nullptr;
  QToolButton* AideBtn = nullptr;
  QPlainTextEdit* AideMemo = nullptr;

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  std::vector<std::pair<survey::TCavite*, bool>> dessinees_;
};

// The partial section's dialog and the main window reach the window through
// the editor windows' context (SelectionCavitesCoupe): installed at
// start-up, it runs TFicheSelectCavitesCoupe modal on a new section.
void InstalleSelectionCavitesCoupe();

}  // namespace editor
