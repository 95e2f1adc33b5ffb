#pragma once
// The elevation drawing editors, on the plan editor: TFicheDessinAltiManu
// (form-type code 2) edits the active cave's chosen long section
// (LeDessinAlti); TFicheDessinAltiOrManu (code 3) that of an oriented
// elevation, where the direction each shot is drawn in can be forced
// (tsInverse).  The main window opens them after setting the current drawing
// kind to the section's.
//
// Each section keeps its own display settings (views::SauveAffDessCoupe):
// lent to the window's slot of the cave's display memory while it is open.
// ModifCoupeBtn changes the section's shots or direction through the
// cave-and-shot selection window.
//
// The direction mode (BtnInverseVisees, mode tsInverse) lasts until
// ValideSensBtn, AbandonSensBtn, another mode, an image calibration or the
// window closing; meanwhile SauveBtn is hidden and every change can be
// undone: the shots' directions and the drawing's angles are saved when it
// starts, and abandoning gives them back exactly.  A forced direction
// mirrors the drawing of the shots whose drawn side it changes (Modifiee),
// whatever was forced on them before in the same mode.
#include <cstdint>
#include <utility>
#include <vector>

#include "editor/windows/fiche_dessin_general.h"

class QGroupBox;

namespace drawing {
class TDonneesCoupeLong;
}
namespace survey {
class TCavite;
class TVisee;
}  // namespace survey

namespace editor {

// The value a direction button writes into a shot's SensDessinCoupeOr:
// same side 1, reversed -1, vertical 0, forced left -2, forced right 2.
enum class TSensForce : int32_t { MemeSens = 1, SensInverse = -1, Vertical = 0, Gauche = -2, Droite = 2 };

class TFicheDessinAltiManu : public TFicheDessinGeneral {
  Q_OBJECT
 public:
  explicit TFicheDessinAltiManu(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheDessinAltiManu() override;

  // The section's display settings lent to the window's slot, then the
  // editor's construction; ModifCoupeBtn enabled.
  void init() override;
  int iTypeFiche() override;
  // The plan editor's, the caption, ModifCoupeBtn in ListeBtn (tsAucun, no
  // prompt, no snap), every cave drawn.
  void FormCreate() override;
  // The display memory saved, then given back to the section.
  void FormClose() override;
  // ModifCoupeBtn's mode (tsAucun) has an operation here.
  bool ModeConstruit(TTypeDeSaisie mode) const override;

  // The edited long section; none when the drawing is not one.
  drawing::TDonneesCoupeLong* Coupe() const;
  // "Dessin de la coupe " + its name + its kind and direction; ModifCoupeBtn
  // shown for a partial or oriented section, its hint by kind.
  void MajEnTete();
  // The section's entries take their shots' directions.
  void MajSensVisees() override;
  // The section's shots or direction changed in the selection window; the
  // network computed again and the drawing regenerated.
  void ModifCoupeBtnClick();
  // The cave-and-shot selection window on the section, modal; true on OK.
  virtual bool ModifieEmprise(drawing::TDonneesCoupeLong& coupe);

  QToolButton* ModifCoupeBtn = nullptr;

 protected:
  // The active cave.
  survey::TCavite* Cavite() const;
};

class TFicheDessinAltiOrManu : public TFicheDessinAltiManu {
  Q_OBJECT
 public:
  explicit TFicheDessinAltiOrManu(survey::TReseauTenu reseau, QWidget* parent = nullptr);
  ~TFicheDessinAltiOrManu() override;

  int iTypeFiche() override;
  // The elevation editor's, the computed direction, BtnInverseVisees in
  // ListeBtn after ModifCoupeBtn (tsInverse, snapping).
  void FormCreate() override;
  bool ModeConstruit(TTypeDeSaisie mode) const override;
  // Leaving tsInverse validates (ValideSensBtn) or abandons; entering it
  // starts the direction mode.
  void TypeSaisieClick(QObject* Sender) override;
  // The selected shots take the button's direction.
  void FixeSensBtnClick(QObject* Sender);
  void FixeSens(TSensForce sens);
  void ValideSensBtnClick();
  // Only in the direction mode; with a sender the drawing is regenerated.
  void AbandonSensBtnClick(QObject* Sender);
  // On validation, save and close: an unset direction takes the computed
  // one once the drawing has lines or a shot is reversed; the section's
  // entries follow the shots; the directions and angles saved again.
  void MajFermeture();
  void FormClose() override;
  // Nothing while the save button is hidden (the direction mode);
  // otherwise the closing update, then the editor's save.
  void SauveBtnClick() override;
  // The direction mode abandoned and its button raised before a
  // calibration.
  void InitCalageNote(bool Value) override;
  // The editor's end of an editing, then the direction mode abandoned and
  // left: the drawing's angles are given back before anything else changes
  // the drawing.
  void TermineEdition() override;

  double AngleCoupeInit = -1000;
  double AngleCoupeCalcule = -1000;
  double AngleCoupeSaisi = -1000;

  QToolButton* BtnInverseVisees = nullptr;
  QGroupBox* SensViseesBox = nullptr;
  QToolButton *MemeSensBtn = nullptr, *SensInverseBtn = nullptr, *VerticalBtn = nullptr, *GaucheBtn = nullptr,
              *DroiteBtn = nullptr, *ValideSensBtn = nullptr, *AbandonSensBtn = nullptr;

 private:
  void DebutModeSens();
  // The shots' drawn sides and directions, and every angle of the
  // section's drawing and of the cave's sketches, saved; given back.
  void SauveSens();
  void RestaureSens();
  // The drawing mirrored where a shot changed side (Modifiee).
  void InverseDessins();
  // The direction the section is drawn along.
  double DirectionCoupe() const;
  std::vector<std::pair<survey::TVisee*, int32_t>> sensSauves_;
};

}  // namespace editor
