#pragma once
// "Impression des motifs": the catalogue of the library's patterns, one
// print command for every ticked kind, each kind from a new page (the
// layout is views/gestion_motifs.h's MiseEnPageCatalogue).  A page goes to
// the printer's job tile by tile (one preview with its frame at a time, in
// one reused bitmap) and its titles and names as texts of the job.
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "drawing/liste_mtf.h"
#include "platform/qt/dialogue_impression.h"

class QCheckBox;
class QPushButton;

namespace platform {
class Printer;
}

namespace views {

class TImprimeMotifsDlg : public QDialog {
  Q_OBJECT
 public:
  // The catalogue of the library (not owned); the active kind is ticked.
  TImprimeMotifsDlg(QWidget* owner, drawing::tListeMtf& bibliotheque, drawing::TTypeMotif actif);

  drawing::tListeMtf* Bibliotheque;
  drawing::TTypeMotif TypeActif;
  std::array<QCheckBox*, drawing::NombreTypesMotif> CasesTypes{};
  QPushButton* TousBtn = nullptr;
  QPushButton* RazBtn = nullptr;
  QCheckBox* UtilisesBox = nullptr;
  QCheckBox* CategoriesBox = nullptr;
  QPushButton* LanceBtn = nullptr;

  // The ticked kinds.
  drawing::TGroupeMotifs TypesCoches() const;
  // Asks for the printer and prints; the window closes after printing.
  // False when nothing was printed (cancelled, nothing ticked, a printer
  // failure reported once).
  bool LanceClick();
  // Stands in for the print dialog (tests); none shows it.
  std::function<std::optional<platform::qt::ChoixPages>(int nombrePages, platform::Printer& courante)>
      DialogueImpressionScripte;

 private:
  void Coche(bool tous);
};

}  // namespace views
