#pragma once
// The frames of one category of the pattern library manager
// (form_motif_principal.h): the list of the category's entries with their
// tick boxes, lock pictures, in-place names, preview and commands
// (TCadreListeMotifs, on a TCategorieSheet tab), and the replacement frame
// (TCadreFusionMotifs) whose tabs list the entries that can replace the
// selected one (TCategorieFusionSheet, TCadreListeFusion).
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/liste_mtf.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace views {

class TCadreGestionMotifs;

// The preview of an entry: a label that answers a click.
class TImageMotif : public QWidget {
  Q_OBJECT
 public:
  explicit TImageMotif(QWidget* parent);
  // Shows the entry's sample (none: white).
  void Montre(drawing::TObjetMotifdeBase* m);
  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QImage image_;
};

class TCadreListeMotifs : public QWidget {
  Q_OBJECT
 public:
  // The entries of the category (none: the undefined one) of the manager's
  // kind.
  TCadreListeMotifs(QWidget* parent, TCadreGestionMotifs& gestion, drawing::TCategorieMotifs* categorie);
  ~TCadreListeMotifs() override;

  drawing::TListeMotifsBase* ListeMotifActive;
  drawing::TCategorieMotifs* CategorieActive;  // none: the undefined category

  QListWidget* ListeVisuMotifs = nullptr;
  TImageMotif* ImageMotif = nullptr;
  QPushButton* BtnCreer = nullptr;
  QPushButton* BtnCopier = nullptr;
  QPushButton* BtnSupprimer = nullptr;
  QPushButton* BtnCategorie = nullptr;
  QPushButton* BtnImporter = nullptr;
  QPushButton* BtnRemplacer = nullptr;
  QPushButton* BtnTous = nullptr;
  QPushButton* BtnAucun = nullptr;

  // Refills the list: one line per entry of the category in name order,
  // the selected entry's line focused (else the last), the preview and the
  // buttons' states.
  void MajVisu();
  // The entry of a line.
  drawing::TObjetMotifdeBase* MotifDeLigne(int ligne) const;
  // The focused line's entry, or none.
  drawing::TObjetMotifdeBase* MotifCourant() const;

  // The commands.
  void CreerClick(bool cloner);
  // Edits a copy of the focused entry through the kind's editor; OK copies
  // it back.
  void EditeMotifCourant();
  void SupprimerClick();
  void ChangerCategorieClick();
  void CocheTout(bool coche);
  void ImporterClick();
  void RemplacerClick();

  // The re-categorise dialog: the names offered, the first preselected;
  // gives the chosen line or nullopt when cancelled.  Replaced by tests.
  std::function<std::optional<int>(const std::vector<std::string>& noms)> ChoixCategorie;

 private:
  void LigneChangee(QListWidgetItem* item);
  void LigneCourante();
  void MajBoutons();
  bool remplit_ = false;
};

// A tab of the manager's pages: one category's list frame.
class TCategorieSheet : public QWidget {
  Q_OBJECT
 public:
  TCategorieSheet(QWidget* parent, TCadreGestionMotifs& gestion, drawing::TCategorieMotifs* categorie);
  TCadreListeMotifs* CadreListe;
};

// A tab of the replacement frame: the candidates of one category.
class TCadreListeFusion : public QWidget {
  Q_OBJECT
 public:
  TCadreListeFusion(QWidget* parent, const std::vector<drawing::TObjetMotifdeBase*>& candidats);
  QListWidget* ListeFusion = nullptr;
  drawing::TObjetMotifdeBase* MotifCourant() const;
};

class TCategorieFusionSheet : public QWidget {
  Q_OBJECT
 public:
  TCategorieFusionSheet(QWidget* parent, drawing::TCategorieMotifs* categorie,
                        const std::vector<drawing::TObjetMotifdeBase*>& candidats);
  drawing::TCategorieMotifs* Categorie;
  TCadreListeFusion* CadreListe;
};

class TCadreFusionMotifs : public QWidget {
  Q_OBJECT
 public:
  TCadreFusionMotifs(QWidget* parent, TCadreGestionMotifs& gestion);
  ~TCadreFusionMotifs() override;

  std::vector<drawing::TObjetMotifdeBase*> fListeFusion;  // the candidates, not owned
  drawing::TObjetMotifdeBase* fMotifARemplacer = nullptr;
  drawing::TObjetMotifdeBase* MotifAGarder = nullptr;
  drawing::tListeMtf* ListeMtfProprio = nullptr;

  QLabel* TexteChoix = nullptr;
  QTabWidget* PageControlFusion = nullptr;
  TImageMotif* ImageFusion = nullptr;
  QPushButton* BtnValider = nullptr;

  // Fills the tabs with the candidates for the entry (line styles: the same
  // closure), the replaced entry's category open.
  void Ouvre(drawing::TObjetMotifdeBase* remplace);
  // Asks the question and, on Yes, replaces the entry throughout the
  // document.  The frame is hidden in every case.
  void ValiderClick();

 private:
  void MajChoix();
  TCadreGestionMotifs& gestion_;
};

}  // namespace views
