#pragma once
// The watermarks window (TFicheFiligranes, "Gestion des filigranes", form
// type 20): the whole cave drawing at the part's scale, with the part's
// watermark copies at their true place; the boxes "Motifs",
// "Remplissages", "Habillages", "Symboles", "textes", the check list of the
// patterns of the checked boxes, a click on a copy taking its object out,
// the watermark's colour and its reset, validation and abandon.  The
// choice is editor::TChoixFiligranes; after every change only the copies
// whose flag changed are made again.
#include <memory>

#include "editor/filigranes.h"
#include "views/windows/fiche_graphique.h"

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace drawing {
class TDonneesDessinBasique;
class TDonneesEcart;
}  // namespace drawing

namespace editor {

class TFicheFiligranes : public views::TFicheGraphique {
  Q_OBJECT
 public:
  // The window's model: the plain view whose hooks are the window's.
  class Modele : public views::TNoyauGraphique {
   public:
    Modele(TFicheFiligranes& f, survey::TReseauTenu reseau) : views::TNoyauGraphique(std::move(reseau)), f_(f) {}
    int iTypeFiche() override { return f_.iTypeFiche(); }
    void InitDessin() override { f_.InitDessin(); }
    void BaseDessinClick() override { f_.BaseDessinClick(); }

   private:
    TFicheFiligranes& f_;
  };

  // vDessinTotal: the cave drawing that holds the part.  Built through
  // TFicheGraphique::Cree.
  TFicheFiligranes(survey::TReseauTenu reseau, QWidget* parent, drawing::TDonneesDessinBasique& vDessinTotal,
                   drawing::TDonneesEcart& vEcart);
  ~TFicheFiligranes() override;

  int iTypeFiche();
  // The whole drawing at the part's scale, the part's copies tied to their
  // elements; snapping at 1 m, shown; only the copies selectable.
  void InitDessin();
  // A left click near a copy takes its object out of the watermark.
  void BaseDessinClick() override;

  // A box changed, a pattern of the list checked or not.
  void CaseClick(QCheckBox* caseCochee);
  void ListeMotifsClick(QListWidgetItem* item);
  // The colour dialog on the watermark's colour; the setting's colour.
  void CouleurFiligrCadreClick();
  void RazCouleurFiligrClick();
  // The copies and the list after a change, the view redrawn.
  void MajApresChoix();

  drawing::TDonneesDessinBasique& DessinTotal;
  TChoixFiligranes Choix;
  TCopiesFiligrane Copies;
  // The boxes and the list are being set (their handlers do nothing).
  bool InitMotifs = false;

  QCheckBox *MotifsCkB = nullptr, *RemplissagesCkB = nullptr, *HabillagesCkB = nullptr, *SymbolesCkB = nullptr,
            *TextesCkB = nullptr;
  QListWidget* ListeMotifs = nullptr;
  QToolButton *CouleurFiligrCadre = nullptr, *RazCouleurFiligr = nullptr;
  QToolButton *ValidBtn = nullptr, *AbandonBtn = nullptr;

 protected:
  // OK validates the choice; any other close restores the watermark.
  void done(int r) override;
  // Until a click, the view follows the paint box's size: the whole drawing.
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  void MontreCases();
  void RemplitListe();
  void MontreCouleurs();
  bool clique_ = false;
  bool fini_ = false;
};

}  // namespace editor
