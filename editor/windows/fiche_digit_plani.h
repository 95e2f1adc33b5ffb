#pragma once
// "Numérisation planimétrique d'une topo scannée" (TFicheDigitPlani): the
// digitiser of a scanned plan sheet.  From an existing station each click
// adds a station along the survey line drawn on the sheet; leaving the mode
// (another mode button, closing the window) turns the line into horizontal
// shots of the active cave, in its current gallery or in a new one asked
// with "G".
#include <QToolButton>
#include <string>

#include "editor/windows/fiche_digitaliser.h"

class QLabel;
class QLineEdit;

namespace drawing {
class TDessinLigne;
}
namespace survey {
class TLever;
}

namespace editor {

class TFicheDigitPlani : public TFicheDigitaliser {
  Q_OBJECT
 public:
  TFicheDigitPlani(QWidget* parent, survey::TCalageDigit& VCalageDigit);
  ~TFicheDigitPlani() override;

  // The plan; the mode buttons with their prompts; no line open.
  void FormCreate() override;
  // The new-line mode pressed.
  void InitFicheDigit() override;
  // The line button once the image is calibrated, the splay button once the
  // cave has a shot too.
  void majBoutons() override;
  // The base search; a station found in the new-line mode starts a line.
  void SelectStation() override;
  // A click of an open line adds a station; then the splays' points.
  void CreePointDigitalise() override;
  // The open line saved (its new-gallery request then cleared), then the
  // base behaviour.
  void AbandonActionsEnCours() override;
  // The line's last point dropped (its name not stepped back), then the
  // last marker.
  void SupprDerPtBtnClick() override;
  void FormClose() override;

  // "Saisie du nom de la galerie": the gallery of the next line, a new one.
  void CreeGalBtnClick();
  // "Saisie du Numéro": the name of the next station.
  void NumSuivantEditClick();

  // A line from the station found (PointDeRattach).
  void DebutLigne();
  // A point at the last clicked drawing position: its marker, the next name.
  void AjoutePointLigne();
  // The open line turned into shots (two points at least), the network
  // computed again without moving the view.
  void SauveLigne();

  // --- Fields -------------------------------------------------------------------------------
  drawing::TDessinLigne* NouvelleLigneDigit = nullptr;  // in odPtLever
  const survey::TLever* LeverEnCours = nullptr;
  int DebDesign = 0;
  std::string NomGalerieTmp;
  std::string NumPtTmp;
  bool NouvelleGalCree = false;
  bool LigneSauvee = true;

  // --- Controls -----------------------------------------------------------------------------
  QToolButton *CreeGalBtn = nullptr, *NouvelleLigneBtn = nullptr, *AjusteZaBtn = nullptr, *AjusteZrBtn = nullptr;
  QLineEdit* NumSuivantEdit = nullptr;
  QLabel* LabelGal = nullptr;

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override;
};

}  // namespace editor
