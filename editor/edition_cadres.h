#pragma once
// The editing state of the drawing editor's sections and offset parts, held
// by the editing model: a section awaited or its frame under modification
// (with the values it had when the modification started, given back by the
// abandon, and the handle being dragged), and the offset part being made or
// modified with the shots chosen again.  No Qt here.
#include <memory>
#include <vector>

namespace drawing {
class TDonneesCoupe;
class TDonneesEcart;
}  // namespace drawing
namespace survey {
class TVisee;
}

namespace editor {

class TModeleEdition;

// A section frame's values taken when its modification starts: the section
// point's shot and place on it, the cut line's lengthenings, the label's
// offsets and the cut line's angle.
struct TCadreCoupeSauve {
  survey::TVisee* Visee = nullptr;  // not owned
  double LHab = 0, AngleHab = 0;
  double DecLimG = 0, DecLimD = 0, DecDesX = 0, DecDesY = 0, Angle = 0;

  // The values of a section that has its section point.
  static TCadreCoupeSauve De(const drawing::TDonneesCoupe& coupe);
  // The section given these values again; false, and the section left
  // alone, when it has them already.
  bool RendA(drawing::TDonneesCoupe& coupe) const;
};

// The sections' editing state: what is awaited and the handle dragged
// change only through the editing model's transitions.
class TEditionCoupe {
 public:
  // A section point is awaited on the shots (section mode).
  bool Creation() const { return creation_; }
  // A frame under the mouse is being reopened in its own editor (a release
  // there is its own).
  bool RectifEnCours() const { return rectifEnCours_; }
  // The handle of the frame being dragged: a cut-line end (6, 7), the
  // arrow (8) or the label (9); -1 none.
  int Poignee() const { return poignee_; }
  TCadreCoupeSauve Sauve;

 private:
  friend class TModeleEdition;
  bool creation_ = false;
  bool rectifEnCours_ = false;
  int poignee_ = -1;
};

// The offset parts' editing state: whether a part's modification group is
// open changes only through the editing model's transitions.
class TEditionEcart {
 public:
  // The part being made or modified (not owned), the scratch settings of
  // its frame.
  drawing::TDonneesEcart* EnCours = nullptr;
  std::unique_ptr<drawing::TDonneesEcart> Tmp;
  // The shots chosen again for the part under modification, and whether
  // they differ from its own.
  std::vector<survey::TVisee*> ViseesRectif;
  bool ModifAxe = false;
  // The part's modification group is open.
  bool RectifEnCours() const { return rectifEnCours_; }
  // The part's editor is open.
  bool EditionOuverte = false;

  TEditionEcart();
  ~TEditionEcart();
  TEditionEcart(const TEditionEcart&) = delete;
  TEditionEcart& operator=(const TEditionEcart&) = delete;

 private:
  friend class TModeleEdition;
  bool rectifEnCours_ = false;
};

}  // namespace editor
