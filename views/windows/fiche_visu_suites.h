#pragma once
// The continuation window (TFicheVisuSuites, form-type code 21,
// "Visualisation des suites possibles"): the plan of the network with a
// continuation marker (TPointSuite, "??" green when done, red when the lead
// is still open) at every station whose continuation kind is checked among
// the six boxes ("Arrêt sur rien", "Désob", "Puits", "Escalade", "Siphon",
// "Autre"; "Tous" and "Aucun" check or clear them all and update once).  A
// left click with Ctrl held edits the continuations of the station nearest
// to it within 2 m (the window's pick radius comes back afterwards) through
// the views' port EditeSuitesPoint, with the trip of the station's arriving
// shot and its gallery's name; confirmed, the markers are made again, the
// document is modified and SauveBtn enabled.  SauveBtn saves the document
// through the save command (survey::EnregistreReseauSous); VisuListeContin
// opens the report (TVisuSuitesDlg).  The window shows the plan whatever the
// current drawing kind, which comes back when it closes.
//
// TVisuSuitesDlg ("Etat des suites possibles"): the report of every
// continuation of every cave (views/etat_suites.h) in its memo, written
// beside the document as the network's name + "-Continuations.txt" when a
// cave has leads (a file that cannot be written is named in a message and
// the report shows all the same), printed by ImprimeBtn.
#include <QDialog>
#include <array>
#include <optional>

#include "foundation/transformation_vue.h"
#include "views/windows/fiche_visu_graphique.h"
// moc reads no further than the declarations below.
#ifndef Q_MOC_RUN
#include "views/etat_suites.h"
#endif
#include "views/windows/impression_lignes.h"

class QCheckBox;
class QPushButton;
class QTextEdit;

namespace views {

class TFicheVisuSuites : public TFicheVisuGraphique {
  Q_OBJECT
 public:
  // The window's model: the cave view whose hooks are the window's.
  class Modele : public ModeleOutilReseau<TFicheVisuSuites> {
   public:
    using ModeleOutilReseau::ModeleOutilReseau;
    void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override {
      f_.BaseDessinMouseDown(b, t, x, y);
    }
  };

  explicit TFicheVisuSuites(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheVisuSuites() override;

  // The kind boxes, indexed by survey::TSuitePossible.
  std::array<QCheckBox*, survey::NombreSuitesPossibles> BoitesSuites{};
  QPushButton* TousBtn = nullptr;
  QPushButton* AucunBtn = nullptr;
  QPushButton* VisuListeContin = nullptr;
  QPushButton* SauveBtn = nullptr;
  TSuitesSelectes SuitesSelectes{};
  bool FaireMaj = true;
  // A Ctrl press armed the edit of the next click.
  bool SaisirSuite = false;

  // The model's hooks.
  int iTypeFiche();
  // The plan; then the cave window's own.
  void InitDessin();
  void Initialise();
  void ReGenereDessin();
  void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override;
  void BaseDessinClick() override;

  // The scratch layer emptied, then a marker at every station of a checked
  // kind; redraw.
  void AfficheSuites();
  // The boxes read into SuitesSelectes, then the markers (unless FaireMaj is
  // off).
  void ChangeSuites();
  void TousBtnClick();
  void AucunBtnClick();
  void SauveBtnClick();
  void VisuListeContinClick();
  // The continuations of the station nearest to the ground point within
  // 2 m edited; true when they were confirmed.
  bool EditeSuite(const foundation::TPointTopo& sol);

  // Stands in for the report's print dialog (tests).
  TDialogueImpressionScripte DialogueImpressionScripte;

 private:
  void CocheTout(bool coche);
  std::optional<foundation::GardeTypeDessin> typeDessin_;
};

class TVisuSuitesDlg : public QDialog {
  Q_OBJECT
 public:
  // Builds the report, writes its file and fills the memo.
  TVisuSuitesDlg(const survey::TReseau& reseau, QWidget* parent = nullptr);
  ~TVisuSuitesDlg() override;

  QTextEdit* Memo = nullptr;
  QPushButton* ImprimeBtn = nullptr;
  QPushButton* OKBtn = nullptr;
  TEtatSuites Etat;
  // The file written, empty when none was (no lead, or it failed).
  std::string FichierEcrit;

  // Prints the memo's lines after the print dialog; false when nothing was
  // printed.
  bool ImprimeBtnClick();
  TDialogueImpressionScripte DialogueImpressionScripte;

 private:
  platform::Printer* imprimante_ = nullptr;
};

}  // namespace views
