#pragma once
// The page-index sheet (TFichePrnTA) on its model views/noyau_prn_ta.h: the
// scale box ("Nouvelle..." opens TEchPrnDlg), the computed scale "EchTxt",
// the paper box and the print button, over the drawing view's layers.
//
// Made through TFicheGraphique::Cree<TFichePrnTA>(vue, pageSet, parent),
// shown by Execute; everything it borrowed goes back when it is destroyed.
#include "views/noyau_prn_ta.h"
#include "views/windows/fiche_graphique.h"

class QComboBox;
class QLabel;

namespace views {

class TFichePrnTA : public TFicheGraphique {
  Q_OBJECT
 public:
  // The window's model: the sheet whose caption and scale hooks are the
  // window's.
  class Modele : public TNoyauPrnTA {
   public:
    Modele(TFichePrnTA& f, TNoyauGraphique& VisuTA, TMiseEnPageSemis& vMiseEnPage)
        : TNoyauPrnTA(VisuTA, vMiseEnPage), f_(f) {}
    void InitDessin() override { f_.InitDessin(); }
    void MajEchelle() override { f_.MajEchelle(); }

   private:
    TFichePrnTA& f_;
  };

  TFichePrnTA(TNoyauGraphique& VisuTA, TMiseEnPageSemis& vMiseEnPage, QWidget* parent = nullptr);
  ~TFichePrnTA() override;

  // The window's own model.
  Modele& Noyau() const { return static_cast<Modele&>(TFicheGraphique::Noyau()); }

  QWidget* PanelHaut = nullptr;
  QLabel* EchTxt = nullptr;
  QComboBox* EchelleBox = nullptr;
  QComboBox* FormatBox = nullptr;
  QToolButton* PrnBtn = nullptr;

  void InitDessin();
  // The box refilled from EchList with the current scale selected, EchTxt.
  void MajEchelle();
  // An item chosen in the scale box: item 0 asks for a new scale.
  void EchelleBoxActive(int i);
  // The text typed in the scale box, on Return.
  void EchelleBoxEdite();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;
};

}  // namespace views
