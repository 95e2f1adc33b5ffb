#pragma once
// The print preview (TFicheApercu, "Aperçu avant impression") on its model
// views/noyau_apercu.h: the page shown as the window's scanned image, the
// arrow panel "PanelFleches" (DebutBtn, PrecedBtn, SuivantBtn, FinBtn and
// NumPageBox, pages 1..n) shown only for more than one page; the tool panel
// and the visible-objects button are hidden.
//
// Made through TFicheGraphique::Cree<TFicheApercu>(network, pageSet, parent).
#include "views/noyau_apercu.h"
#include "views/windows/fiche_graphique.h"

class QComboBox;

namespace views {

class TFicheApercu : public TFicheGraphique {
  Q_OBJECT
 public:
  // The window's model: the preview whose navigation hooks are the window's.
  class Modele : public TNoyauApercu {
   public:
    Modele(TFicheApercu& f, survey::TReseauTenu reseau, TMiseEnPageSemis& vMiseEnPage)
        : TNoyauApercu(std::move(reseau), vMiseEnPage), f_(f) {}
    void InitDessin() override { f_.InitDessin(); }
    void MajNavigation() override { f_.MajNavigation(); }

   private:
    TFicheApercu& f_;
  };

  TFicheApercu(survey::TReseauTenu reseau, TMiseEnPageSemis& vMiseEnPage, QWidget* parent = nullptr);
  ~TFicheApercu() override;

  // The window's own model.
  Modele& Noyau() const { return static_cast<Modele&>(TFicheGraphique::Noyau()); }

  QWidget* PanelFleches = nullptr;
  QToolButton* DebutBtn = nullptr;
  QToolButton* PrecedBtn = nullptr;
  QToolButton* SuivantBtn = nullptr;
  QToolButton* FinBtn = nullptr;
  QComboBox* NumPageBox = nullptr;

  // The arrow panel, then page 1.
  void InitDessin();
  // The buttons enabled and the page selected in the box.
  void MajNavigation();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;
};

}  // namespace views
