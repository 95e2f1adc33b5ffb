#pragma once
// The page-index sheet (TFichePrnTA) on its model views/noyau_prn_ta.h: the
// scale box ("Nouvelle..." opens TEchPrnDlg), the computed scale "EchTxt",
// the paper box and the print button, over the drawing view's layers.
//
// Made through TFicheGraphique::Cree<TFichePrnTA>(vue, pageSet, parent),
// shown by Execute; everything it borrowed goes back when it is destroyed.
#include "views/noyau_prn_ta.h"
#include "views/windows/fenetre_heritee.h"
#include "views/windows/fiche_graphique.h"

class QComboBox;
class QLabel;

namespace views {

class TFichePrnTA : public TFenetreHeritee<TNoyauPrnTA, TFicheGraphique> {
  Q_OBJECT
 public:
  TFichePrnTA(TNoyauGraphique& VisuTA, TMiseEnPageSemis& vMiseEnPage, QWidget* parent = nullptr);
  ~TFichePrnTA() override;

  QWidget* PanelHaut = nullptr;
  QLabel* EchTxt = nullptr;
  QComboBox* EchelleBox = nullptr;
  QComboBox* FormatBox = nullptr;
  QToolButton* PrnBtn = nullptr;

  void InitDessin() override;
  // The box refilled from EchList with the current scale selected, EchTxt.
  void MajEchelle() override;
  // An item chosen in the scale box: item 0 asks for a new scale.
  void EchelleBoxActive(int i);
  // The text typed in the scale box, on Return.
  void EchelleBoxEdite();

  // Mouse events of the model, from the base window.
  void BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) override {
    TNoyauPrnTA::BaseDessinMouseDown(b, t, x, y);
  }
  void BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) override { TNoyauPrnTA::BaseDessinMouseMove(t, x, y); }
  void BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) override {
    TNoyauPrnTA::BaseDessinMouseUp(b, t, x, y);
  }

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;
};

}  // namespace views
