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

// The sections' editing state.
struct TEditionCoupe {
  // A section point is awaited on the shots (section mode).
  bool Creation = false;
  // A section frame's modification is under way (a click there is its own).
  bool RectifEnCours = false;
  // The handle of the frame being dragged: a cut-line end (6, 7), the
  // arrow (8) or the label (9); -1 none.
  int Poignee = -1;
  TCadreCoupeSauve Sauve;
};

// The offset parts' editing state.
struct TEditionEcart {
  // The part being made or modified (not owned), the scratch settings of
  // its frame.
  drawing::TDonneesEcart* EnCours = nullptr;
  std::unique_ptr<drawing::TDonneesEcart> Tmp;
  // The shots chosen again for the part under modification, and whether
  // they differ from its own.
  std::vector<survey::TVisee*> ViseesRectif;
  bool ModifAxe = false;
  // The part's modification group is open; its editor is open.
  bool RectifEnCours = false;
  bool EditionOuverte = false;

  TEditionEcart();
  ~TEditionEcart();
  TEditionEcart(const TEditionEcart&) = delete;
  TEditionEcart& operator=(const TEditionEcart&) = delete;
};

}  // namespace editor
