#pragma once
// "Numérisation altimétrique d'une topo scannée" (TFicheDigitAlti): the
// digitiser of a scanned elevation sheet, on the active cave's oriented
// elevation (stations placed by their Slh and Z, each with a vertical
// reference line in odCoupes).  Its tools each act on one click and stay
// until another is chosen: a station moved to the altitude clicked
// (AjoutVerticalBtn), a station inserted where the sheet shows a change of
// slope (PlusBtn), the drawing direction reversed from a shot (InverseBtn).
// The last move or insertion can be undone once (TEditionAlti).  Closing
// the window stores the shots' drawing directions in the oriented
// elevation.
#include <QToolButton>

#include "editor/edition_alti.h"
#include "editor/windows/fiche_digitaliser.h"

namespace editor {

class TFicheDigitAlti : public TFicheDigitaliser {
  Q_OBJECT
 public:
  TFicheDigitAlti(survey::TReseauTenu reseau, QWidget* parent, survey::TCalageDigit& VCalageDigit);
  ~TFicheDigitAlti() override;

  // The oriented elevation; the mode buttons; the survey drawn with its
  // stations' vertical lines.
  void FormCreate() override;
  // PlusBtn once the image is calibrated.
  void InitFicheDigit() override;
  // The base buttons, with PlusBtn and InverseBtn once the image is
  // calibrated.
  void majBoutons() override;
  // The survey's objects made again and a vertical line at each station of
  // the cave.
  void RefaitObjetsLeve() override;
  // The base search; in the inversion mode the direction reversed.
  void SelectStation() override;
  // The splays' points; then a move or an insertion at the click, the
  // document marked modified and the survey drawn again.
  void CreePointDigitalise() override;
  // The last move or insertion undone once (outside splay digitising); then
  // the base behaviour.
  void SupprDerPtBtnClick() override;
  // The splay digitising ended: the last change is no longer undone.
  void AbandonActionsEnCours() override;
  // The base close, then the oriented elevation's shot list updated.
  void FormClose() override;

  // The drawing direction reversed from the shot nearest the click; every
  // mode button released.
  void InverseCoupe();

  TEditionAlti Edition;
  QToolButton* InverseBtn = nullptr;
};

}  // namespace editor
