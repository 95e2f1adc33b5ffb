#pragma once
// The offset-part editor (TFicheDessinEcart, "Dessin d'une partie à
// l'écart", form type 18): the whole drawing editor on one offset part,
// opened modally by the plan editor when a part is made or reopened.  The
// part stands in the plan slot of a temporary cave made active for the
// window's life (editor/cavite_ecart.h), which holds only the part's shots
// and their stations; everything is put back when the window goes, the
// opener's editing states with it.
//
// A new empty part can be validated or abandoned (ValidPanel); a part that
// already holds drawing when the window opens on it through a transfer can
// only be validated.  Abandoning after a change asks "Voulez-vous abandonner
// ce dessin ?"; an existing part abandoned gets back the elements it had
// when the window opened.  Selected elements can be moved back into the
// main drawing (Ecart2DessinBtn), without their watermark flag.  Scale
// changes go to the parent drawing.
#include <memory>

#include "editor/windows/fiche_dessin_manu.h"

namespace drawing {
class TDonneesEcart;
class TListeDonneesDessin;
}  // namespace drawing

namespace editor {

class GardeCaviteEcart;

class TFicheDessinEcart : public TFicheDessinManu {
  Q_OBJECT
 public:
  // The temporary cave is made here, in the network of the editor that opens
  // it; init() builds the editor on it.  vEcartValide: the part is a new
  // one that received drawing moved from the main drawing (already the
  // document's): the window can only be validated.
  TFicheDessinEcart(TFicheDessinManu* parent, drawing::TDonneesEcart& vEcart, bool vEcartValide = false);
  // Puts the network back, whatever happened.
  ~TFicheDessinEcart() override;

  int iTypeFiche() override;
  drawing::TDonneesDessinBasique* DessinChoisi() override;
  void FormCreate() override;
  // Not the offset parts of the part itself.
  bool ModeConstruit(TTypeDeSaisie mode) const override;
  void TypeSaisieClick(QObject* Sender) override;
  void AbandonBtnClick(QObject* Sender) override;
  void ValidBtnClick() override;
  void ClicSelection() override;
  void MajSelection() override;
  // The display memory, then slot 18 into the part.
  void FormClose() override;
  // OK for ValidDessinEcartBtn, 7 for AbandonDessinEcartBtn.
  void ValidDessinEcartBtnClick(QObject* Sender);
  void Ecart2DessinBtnClick();

  QWidget* ValidPanel = nullptr;
  QToolButton *ValidDessinEcartBtn = nullptr, *AbandonDessinEcartBtn = nullptr, *Ecart2DessinBtn = nullptr;
  drawing::TDonneesEcart* LEcart = nullptr;
  bool SauveModif = false;
  bool EcartValide = false;
  // The parent drawing's scale when the window opened.
  int32_t SauveEchelle = -1;

 protected:
  // The close query: a part that holds a transfer closes with OK; an
  // abandon after a change asks first (No keeps the window open).
  void done(int r) override;

 private:
  // Ecart2DessinBtn shown while something is selected.
  void MajEcart2Dessin();
  TFicheDessinManu* parent_;
  std::unique_ptr<GardeCaviteEcart> cavite_;
  // The elements of an existing part when the window opened.
  std::unique_ptr<drawing::TListeDonneesDessin> copie_;
  bool ferme_ = false;
};

}  // namespace editor
