#pragma once
// "Numérisation planimétrique d'une topo scannée" (TFicheDigitPlani): the
// digitiser of a scanned plan sheet.  From an existing station each click
// adds a station along the survey line drawn on the sheet; leaving the mode
// (another mode button, closing the window) turns the line into horizontal
// shots of the active cave, in its current gallery or in a new one asked
// with "G".  Vertical shots wait at the ends of existing shots until their
// mode ends; the altitude adjustment (TAjustementAlti) levels the digitised
// lines from known altitudes, drawn by level in odCoupes, and writes the
// corrected shots back when it ends.
#include <QToolButton>
#include <string>
#include <vector>

#include "editor/ajustement_alti.h"
#include "editor/digitalisation.h"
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
  TFicheDigitPlani(survey::TReseauTenu reseau, QWidget* parent, survey::TCalageDigit& VCalageDigit);
  ~TFicheDigitPlani() override;

  // The plan; the mode buttons with their prompts; no line open.
  void FormCreate() override;
  // The new-line mode pressed.
  void InitFicheDigit() override;
  // The line button once the image is calibrated, the splay button once the
  // cave has a shot too.
  void majBoutons() override;
  // The base search; a station found starts a line (new-line mode) or an
  // adjustment (Za, Zr), or is levelled (adjustment under way); in the
  // vertical mode a shot near the click is asked for a vertical shot.
  void SelectStation() override;
  // A click of an open line adds a station; then the splays' points.
  void CreePointDigitalise() override;
  // The open line saved (its new-gallery request then cleared), the waiting
  // vertical shots made, the adjustment ended (the survey layers shown again
  // and the levels hidden), then the base behaviour.
  void AbandonActionsEnCours() override;
  // During an adjustment above level 0 the level undone, and nothing else;
  // otherwise the last waiting vertical shot dropped, or the line's last
  // point (its name not stepped back), then the last marker.
  void SupprDerPtBtnClick() override;
  // The line saved, the vertical shots made, the adjustment ended; then the
  // base close.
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

  // --- Vertical shots -----------------------------------------------------------------------
  // The shot nearest the click: TSaisieHauteurDlg asks the end and the
  // height; the shot waits, marked with its new station's name.
  void AjoutPointVertical();
  // The waiting shots made, the network computed again.
  void FinVerticales();

  // --- Altitude adjustment ------------------------------------------------------------------
  // From the station found: the cave cut into runs, drawn by level without
  // the survey layers, the station taken as the reference.
  void DebutAjustement();
  // The reference, or a station given its altitude ("Altitude de ce point :
  // "), which takes the next level; refused with MessageAjustementSansLongueur
  // when no length joins it to the levelled part.
  void AjusteAltitude();
  // The runs drawn in odCoupes by level (grey, green, red), labelled with
  // the stations' absolute or relative altitudes.
  void DessineLignesAlti();
  // The adjusted shots written back, the survey layers shown again.
  void FinAjustement();

  // --- Fields -------------------------------------------------------------------------------
  drawing::TDessinLigne* NouvelleLigneDigit = nullptr;  // in odPtLever
  const survey::TLever* LeverEnCours = nullptr;
  int DebDesign = 0;
  std::string NomGalerieTmp;
  std::string NumPtTmp;
  bool NouvelleGalCree = false;
  bool LigneSauvee = true;
  std::vector<TViseeVerti> ListeViseesVerti;
  // The adjustment: its runs (ListeLignesAlti), references (ListeRefsAlti),
  // current level (ValNivDigAlt), last way's length (TotalLp) and kind of
  // altitudes (vAjustZA).
  TAjustementAlti Ajustement;

  // --- Controls -----------------------------------------------------------------------------
  QToolButton *CreeGalBtn = nullptr, *NouvelleLigneBtn = nullptr, *AjusteZaBtn = nullptr, *AjusteZrBtn = nullptr;
  QLineEdit* NumSuivantEdit = nullptr;
  QLabel* LabelGal = nullptr;

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override;
  // The names of the open line's markers, after its first point's.
  std::vector<std::string> NomsLigne();
};

}  // namespace editor
