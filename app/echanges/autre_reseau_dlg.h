#pragma once
// The windows of the import from another document, of the comparison and of
// the update: the choice of caves to import (TImportCavitesDlg), the choice
// of one cave (TSelectCavDlg) and the comparison report (TRapportMajDlg),
// which prints through the printer port into a PDF file.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "app/table/sortie_imprimante.h"
#include "app/table/liste_imprimee.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace survey {
class TCavite;
class TReseau;
}  // namespace survey

namespace drawing {
class TDonneesCoupeLong;
}

namespace formats {
struct TChoixMep;
struct TRapportMaj;
}

namespace app {

// "Choix des cavités à importer": caves 1 to n-1, unchecked.
class TImportCavitesDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TImportCavitesDlg(const survey::TReseau& reseau, QWidget* parent = nullptr);
  QListWidget* CheckCavitesBox;
  // Each check into the selection (index + 1).
  void Transfere(std::vector<bool>& choix) const;
};

// "Choix de la cavité à comparer" (or "à importer" with a label of its own).
class TSelectCavDlg : public QDialog {
  Q_OBJECT

 public:
  TSelectCavDlg(const survey::TReseau& reseau, const std::string& libelle, QWidget* parent = nullptr);
  QLabel* Libelle;
  QListWidget* ListeCavites;
  // The chosen cave, or none.
  survey::TCavite* CaviteChoisie() const;

 private:
  const survey::TReseau& reseau_;
};

// "Sélection des mises en pages à importer": a checked list of layouts; OK
// is enabled only while an item is checked.
class TImportMepDlg : public QDialog {
  Q_OBJECT

 public:
  TImportMepDlg(const std::vector<formats::TChoixMep>& choix, int largeur, QWidget* parent = nullptr);
  QListWidget* ListeMep;
  QPushButton* OKBtn;
  // Each item's check into the choice.
  void Transfere(std::vector<formats::TChoixMep>& choix) const;

 private:
  void MajOK();
};

// "Import du dessin d'une coupe": the sections by name in a combo under
// "Choix de la coupe à importer", the first selected.
class TChoixCoupeImportDlg : public QDialog {
  Q_OBJECT

 public:
  TChoixCoupeImportDlg(const std::vector<drawing::TDonneesCoupeLong*>& coupes, QWidget* parent = nullptr);
  QLabel* Libelle;
  QComboBox* ChoixCoupeBox;
  // The chosen section (none when the list is empty).
  drawing::TDonneesCoupeLong* CoupeChoisie() const;

 private:
  std::vector<drawing::TDonneesCoupeLong*> coupes_;
};

// ChoisitCoupeImport: the chosen section, or none for Cancel.
drawing::TDonneesCoupeLong* ChoisitCoupeImport(const std::vector<drawing::TDonneesCoupeLong*>& coupes);

// "Rapport de recherche des visées manquantes".  Each view button is shown
// when the report can show its cave (its network has an active cave and the
// report can put that cave's document in force).
class TRapportMajDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TRapportMajDlg(formats::TRapportMaj& rapport, QWidget* parent = nullptr);
  ~TRapportMajDlg() override;

  QTextEdit* Rapport;
  QPushButton* PrnBtn;
  QPushButton* OKBtn;
  QPushButton* VisuCavit1Btn;
  QPushButton* VisuCavit2Btn;
  // The print output (its dialog can be scripted).
  TSortieImprimante Sortie;

  // The print dialog, then the report's text on the pages of the chosen
  // printer, into a PDF file; false when cancelled or not written.
  bool PrnBtnClick();
  // "Voir la cavité en cours" (comparee false) and "Voir la cavité comparée":
  // with the cave's document in force, the shot selection window on the
  // cave, modal, only its survey lines shown, nothing to pick, its buttons
  // and status bar hidden; the shots without an equivalent in the other
  // cave marked and drawn in green.  The window leaves nothing behind: the
  // marked-shot colour, the cave's memory of that kind of window and the
  // report's context are back after it.
  void VisuCavitBtnClick(bool comparee);

 private:
  formats::TRapportMaj& rapport_;
};

// The pages of a text: one line per printed line, tabs to every eighth
// column, a new page when the page is full.
std::vector<PageListe> PagesTexte(const std::vector<std::string>& lignes, const MesuresListe& mesures);

// Makes these windows the ones the import, comparison and update ask for.
void InstalleFenetresAutreReseau();

}  // namespace app
