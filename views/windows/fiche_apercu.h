#pragma once
// The print preview (TFicheApercu, "Aperçu avant impression") on its model
// views/noyau_apercu.h: the page shown as the window's scanned image, the
// arrow panel "PanelFleches" (DebutBtn, PrecedBtn, SuivantBtn, FinBtn and
// NumPageBox, pages 1..n) shown only for more than one page; the tool panel
// and the visible-objects button are hidden.
//
// Made through TFicheGraphique::Cree<TFicheApercu>(pageSet, parent).
#include "views/noyau_apercu.h"
#include "views/windows/fenetre_heritee.h"
#include "views/windows/fiche_graphique.h"

class QComboBox;

namespace views {

class TFicheApercu : public TFenetreHeritee<TNoyauApercu, TFicheGraphique> {
  Q_OBJECT
 public:
  explicit TFicheApercu(TMiseEnPageSemis& vMiseEnPage, QWidget* parent = nullptr);
  ~TFicheApercu() override;

  QWidget* PanelFleches = nullptr;
  QToolButton* DebutBtn = nullptr;
  QToolButton* PrecedBtn = nullptr;
  QToolButton* SuivantBtn = nullptr;
  QToolButton* FinBtn = nullptr;
  QComboBox* NumPageBox = nullptr;

  // The arrow panel, then page 1.
  void InitDessin() override;
  // The buttons enabled and the page selected in the box.
  void MajNavigation() override;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;
};

}  // namespace views
