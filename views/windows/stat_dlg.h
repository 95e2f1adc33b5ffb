#pragma once
// "Statistiques du réseau": the statistics of the network's active cave
// (survey/statistiques.h) on four tabs — the report ("Statistiques"), the
// computation report ("Calcul"), the survey trips ("La topo : les
// séances") and the operators ("La topo : les opérateurs") — written, each
// time the dialog opens, into five files of the document's folder (the
// working folder for a document never saved; the current folder is left as
// it is): cave + "-Stats.RTF", cave + "-Stats.csv", cave + "-Calculs.rtf",
// network + "-Levers.csv" (when the cave has trips), network +
// "-Opérateurs.csv" (the no-operator line when none took part), the names
// cleaned of the characters a file name cannot hold.  The CSV files are tab-separated
// in Windows-1252.  A file that cannot be written is named in a message and
// the dialog shows the statistics all the same.
//
// Opening drops the cave's trips no shot uses (the document is modified when
// any went) and computes the trips' statistics; nothing else changes.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/dialogue_impression.h"
#include "views/windows/impression_lignes.h"
#include "survey/statistiques.h"
#include "views/ecriture_rtf.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;

namespace platform {
class Printer;
}

namespace survey {
class TCavite;
class TLever;
class TReseau;
}  // namespace survey

namespace views {

// A trip of the trip list (its statistics computed): the row of the list
// (date, start gallery and station, end gallery and station, length 8 wide
// with 1 decimal and " m", shot count, operators joined by " / ") and the
// line of "-Levers.csv": one field per name of its header, the length in
// metres as a number with 1 decimal, the comment on one line, the operators
// joined by " / " in one field; a field holding a double quote is quoted.
// A missing station leaves its gallery and name empty.
std::vector<std::string> CellulesLever(const survey::TLever& l);
std::string LigneLeverCsv(const survey::TLever& l);

class TStatDlg : public QDialog {
  Q_OBJECT
 public:
  // Computes and fills the tabs, writes the files; nothing without an
  // active cave.
  TStatDlg(QWidget* owner, survey::TReseau& reseau);
  ~TStatDlg() override;

  QTabWidget* PageControl = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheet3 = nullptr;
  QWidget* TabSheet4 = nullptr;
  QTextEdit* EditStats = nullptr;
  QPlainTextEdit* MemoCalcul = nullptr;
  QTreeWidget* ViewLevers = nullptr;
  QPlainTextEdit* MemoTopo = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* ImprimeBtn = nullptr;

  // The hidden table of the "-Stats.csv" file, one line per row.
  std::vector<std::string> EditCSV;
  // The report of the "Statistiques" tab as written to "-Stats.RTF".
  TDocumentRTF DocumentStats;
  survey::TStatistiquesCavite Stats;
  std::string DateDerLever;
  // The files written, and those that could not be.
  std::vector<std::string> FichiersEcrits;
  std::vector<std::string> FichiersEnEchec;

  // The text lines of the tab shown, as printed; none for the trip list.
  std::vector<std::string> LignesOngletCourant() const;
  // Prints the tab shown after the print dialog: "Statistiques" as its rich
  // text shows it, the memos line by line; the trip list prints nothing.
  // False when nothing was printed.
  bool ImprimeBtnClick();
  // Stands in for the print dialog (tests); none shows it.
  TDialogueImpressionScripte DialogueImpressionScripte;

 private:
  void FormCreate(survey::TReseau& reseau);
  void SectionGalerie(const survey::TStatsGalerie& g);
  void Totaux(const survey::TCavite& c);
  void ListeLevers(survey::TReseau& reseau, survey::TCavite& c);
  void ListeOperateurs(survey::TReseau& reseau);
  // Writes the lines into the folder; a failure goes to FichiersEnEchec and
  // is said once the dialog is filled.
  void Ecrit(const std::string& nom, const std::vector<std::string>& lignes);

  std::string dossier_;
  platform::Printer* imprimante_ = nullptr;
};

}  // namespace views
