#pragma once
// The digitiser (TFicheDigitaliser): the modal cave window in which a cave is
// digitised from a scanned survey sheet.  The sheet is loaded and calibrated
// (TTypeCalageDlg, then TFicheCaleDigit or the raster calibration window),
// tied to one or two stations of the cave by clicks, and shown under the
// cave's plan or elevation; the user then clicks on it in the input mode of
// a mode button.  This base holds the image, the calibration, the mode
// buttons (checkable, released together by TypeSaisieClick), snapping to
// stations and the digitising of splay shots; the plan and elevation
// digitisers add their own modes through the virtual operations.
//
// The window holds its cave view (Modele), whose hooks are the window's.
// Built in two phases: the constructor makes the widgets, init() runs the
// display memory, the network's computation and InitDessin (TNoyauGraphique::
// Cree), then FormCreate.  Lance opens a window modally on a cave's plan or
// elevation calibration with the steps around it.
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/point_topo.h"
#include "views/windows/fiche_visu_graphique.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace survey {
class TCalageDigit;
class TCavite;
class TPointSpeleo;
}  // namespace survey

namespace editor {

class TImageNotes;
struct TCalageImage;

// The input mode, one byte.
enum class TTypeDeSaisieDigit : uint8_t {
  tsdAucun,
  tsdCalage,
  tsdDebutLigne,
  tsdCreePoint,
  tsdSelectStatHab,
  tsdCreeHabi,
  tsdAjoutVertical,
  tsdSelectAjustZA,
  tsdSelectAjustZR,
  tsdAjustZ,
  tsdAjustPointAlti,
  tsdAjoutPointAlti,
  tsdInverseCoupe
};

// A mode button, its mode and the prompt shown when the mode starts.
struct TBtnSaisieDigit {
  QToolButton* UnBouton = nullptr;
  TTypeDeSaisieDigit tsBtn = TTypeDeSaisieDigit::tsdAucun;
  std::string UnTexte;
};

// The open dialog's filter of the scanned sheets.
extern const char* const FiltreImagesDigit;
// The prompts of the digitiser.
inline constexpr const char* TexteChargezImage = "Chargez et calez l'image d'une topo pour commencer la digit";
inline constexpr const char* TexteHabillageSuivant = "Digitalisez la visée d'habillage suivante";
inline constexpr const char* TexteHabillageSansVisee =
    "Les visées d'habillage doivent partir d'une station reliée à une visée";

class TFicheDigitaliser : public views::TFicheVisuGraphique {
  Q_OBJECT
 public:
  // The window's model: the cave view whose hooks and handlers are the
  // window's (a derived digitiser's when it overrides them).
  class Modele : public views::TNoyauVisuGraphique {
   public:
    Modele(TFicheDigitaliser& f, survey::TReseauTenu reseau) : views::TNoyauVisuGraphique(std::move(reseau)), f_(f) {}
    int iTypeFiche() override { return f_.iTypeFiche(); }
    void InitDessin() override { f_.InitDessin(); }
    void FormClose() override { f_.FormClose(); }
    void BaseDessinClick() override { f_.BaseDessinClick(); }

   private:
    TFicheDigitaliser& f_;
  };

  TFicheDigitaliser(survey::TReseauTenu reseau, QWidget* parent, survey::TCalageDigit& VCalageDigit);
  ~TFicheDigitaliser() override;

  Modele& Noyau() const;

  // The display memory, the network's computation and InitDessin, then
  // FormCreate.
  virtual void init();
  // Opens a digitiser of class F, over the network given, on the cave's plan
  // calibration or, with alti, on its elevation calibration: the drawing
  // kind set to the plan or to the oriented elevation (the cave's chosen
  // elevation being its oriented one for the while), the window made and
  // shown modally only when it could open (FicheOuverte), freed; then the
  // kind back to the plan and, after an elevation, the network computed.
  // The modal result (Rejected when it did not open).
  template <class F>
  static int Lance(survey::TReseauTenu reseau, QWidget* parent, survey::TCavite& cavite, bool alti) {
    return LanceFiche(parent, cavite, alti,
                      [&reseau](QWidget* p, survey::TCalageDigit& c) -> std::unique_ptr<TFicheDigitaliser> {
                        return std::make_unique<F>(reseau, p, c);
                      });
  }
  using Fabrique = std::function<std::unique_ptr<TFicheDigitaliser>(QWidget*, survey::TCalageDigit&)>;
  static int LanceFiche(QWidget* parent, survey::TCavite& cavite, bool alti, const Fabrique& fabrique);

  // --- Construction -------------------------------------------------------------------------
  // Form type 8 in plan, 9 in an elevation.
  int iTypeFiche();
  // One cave, its path objects shown; the caption names it.
  void InitDessin();
  // The background image (loaded when calibrated, else the prompt to load
  // one) and a snap radius of 0.5 m.
  virtual void FormCreate();
  // The snap radius from the up-down, in centimetres.
  void UDRayonClick();
  // The display memory saved, then the pending splays created.
  void FormClose() override;

  // --- Modes --------------------------------------------------------------------------------
  // Registers a mode button (in order).
  void AjouteBtnDigit(QToolButton* b, TTypeDeSaisieDigit mode, const std::string& texte);
  // The action in progress abandoned, every other button released, the
  // sender's mode and prompt; none releases every button.  The load button
  // then loads and calibrates an image.
  virtual void TypeSaisieClick(QObject* Sender);
  // The last point of the mode undone, then the last marker removed.
  virtual void SupprDerPtBtnClick();
  // The buttons' states after every click: here the splay button and the
  // registered vertical button once the image is calibrated.
  virtual void majBoutons();
  // The splay digitising ended (its splays made).
  virtual void AbandonActionsEnCours();
  // The network computed again, the cave's point list made again, the
  // window's own objects of the survey made again (RefaitObjetsLeve) and
  // its splay shots drawn again.
  virtual void GenereLignesDessin();
  // The objects of the survey a window makes again after a computation,
  // before anything is drawn (they may hold stations the change removed);
  // none here.
  virtual void RefaitObjetsLeve() {}
  // A click of the modes that digitise a point; here the splay points.
  virtual void CreePointDigitalise();
  // A click of the modes that pick a station: PointDeRattach, ClickOk; here
  // the start of splay digitising.
  virtual void SelectStation();
  virtual void InitFicheDigit() {}

  // --- Clicks -------------------------------------------------------------------------------
  // The base click, then, once a calibration exists, the reference
  // stations' choice or the mode's click; majBoutons.
  void BaseDessinClick() override;
  // The point the last click ties to (CherchePointDigit with the snap
  // radius); ClickOk tells whether there is one.
  survey::TPointSpeleo* CherchePointProche(bool& ClickOk) const;
  // The ground point of the last click.
  foundation::TPointTopo PointClique() const;

  // --- Image and calibration ----------------------------------------------------------------
  // The image placed by the calibration (computed from its stations, or
  // from the raster calibration for method 2); the choice of stations ends.
  void CreeImageDigit();
  // The open dialog, the method, the calibration window; then the choice of
  // the reference stations.
  void ChargeEtCaleImage();
  // TTypeCalageDlg; TypeCalage := the method; false when cancelled.
  bool ChoixTypeCalage();
  // Method 2: the raster calibration window on the file.
  void CaleImageRaster(const std::string& fichier);
  // The background from the calibration's grid points.
  bool ChargeImageRaster();
  // The pairs that place a method-2 image: the image's corners (0, 0) and
  // its size, carried onto the ground by the least-squares similarity of the
  // calibration's grid points (not computed when the fit is not).
  TCalageImage CalageImageRaster() const;
  // The image is calibrated and tied to its stations.
  bool ImageCalee() const;

  // --- Splays ---------------------------------------------------------------------------------
  void DebutHabillage();
  void AjoutePointHabi();
  void FinHabillage();

  // --- Fields -------------------------------------------------------------------------------
  int TypeCalage = 0;
  survey::TPointSpeleo* PointDeRattach = nullptr;
  bool ClickOk = false;
  survey::TCalageDigit* UnCalageDigit;
  std::vector<TBtnSaisieDigit> ListeBtnDigit;
  TTypeDeSaisieDigit TypeDeSaisieDigit = TTypeDeSaisieDigit::tsdAucun;
  survey::TPointSpeleo* StationHabiCourante = nullptr;
  foundation::TPtTopoList PointsHabiDigit;
  int NbreMinDessins = 0;
  // The reference stations are being chosen after a calibration; the second
  // station of a method-4 calibration is awaited.
  bool ChoixStations = false;
  bool DeuxiemeStation = false;

  // --- Controls -----------------------------------------------------------------------------
  QWidget* PanelCommandes = nullptr;
  QToolButton *SupprDerPtBtn = nullptr, *AjoutVerticalBtn = nullptr, *ChargerBtn = nullptr, *PlusBtn = nullptr,
              *HabiBtn = nullptr;
  QLabel* StatusBar = nullptr;
  QGroupBox* GroupBoxAccroche = nullptr;
  QLineEdit* EditRayon = nullptr;
  QSpinBox* UDRayon = nullptr;

  void FixeStatut(const std::string& texte);
  std::string TexteStatut() const;
  TImageNotes* Image() const { return fond_.get(); }

 protected:
  // Runs a handler at the window's boundary: a documented error (a runtime
  // error) is reported once and goes no further.
  void Protege(const std::function<void()>& action);
  QToolButton* NouveauBouton(const char* nom, const char* aide, const char* texte, bool bascule);
  // The kinds the user may pick once the stations are chosen.
  void SelectablesDigit();
  // The reference stations' choice of a click.
  void ChoixStation();
  // Every mode button released.
  void RelacheBoutons(const QObject* sauf = nullptr);

 private:
  std::unique_ptr<TImageNotes> fond_;
};

}  // namespace editor
