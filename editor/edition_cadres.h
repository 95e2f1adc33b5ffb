#pragma once
// The editing state of the drawing editor's sections and offset parts, held
// by the editing model: a section awaited or its frame under modification
// (with the values it had when the modification started, given back by the
// abandon, and the handle being dragged), and the offset part under
// modification with its scratch frame settings and the shots chosen again.
// The windows read them; only the model's transitions change them.  No Qt
// here.
#include <memory>
#include <optional>
#include <vector>

namespace drawing {
class TDonneesCoupe;
class TDonneesEcart;
struct TypeTrait;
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

// The sections' editing state: what is awaited, the frame's values kept for
// the abandon and the handle dragged change only through the editing
// model's transitions.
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
  // The values the frame under modification takes back when it is
  // abandoned; none outside a modification.
  const TCadreCoupeSauve* Sauve() const { return sauve_ ? &*sauve_ : nullptr; }

 private:
  friend class TModeleEdition;
  bool creation_ = false;
  bool rectifEnCours_ = false;
  int poignee_ = -1;
  std::optional<TCadreCoupeSauve> sauve_;
};

// The offset parts' editing state: the part whose frame is under
// modification, the scratch copy of its frame settings and the shots chosen
// again for it.  The part itself changes only when the modification is
// validated; whatever ends the modification forgets all of it.  Only the
// editing model's transitions change it.
class TEditionEcart {
 public:
  TEditionEcart();
  ~TEditionEcart();
  TEditionEcart(const TEditionEcart&) = delete;
  TEditionEcart& operator=(const TEditionEcart&) = delete;

  // The part under modification (not owned), or none.
  drawing::TDonneesEcart* EnCours() const { return enCours_; }
  // Its frame's settings as they are being changed: CadreEcart,
  // CoeffDessinEcart, TraitCadre and MargeCadre (the part's own until then).
  const drawing::TDonneesEcart& Reglages() const { return *reglages_; }
  // The shots chosen again for it (its own until then), in cave order, and
  // whether they differ from its own as a set.
  const std::vector<survey::TVisee*>& ViseesRectif() const { return viseesRectif_; }
  bool ModifAxe() const { return modifAxe_; }
  // Something would change the part at its validation: its shots or one of
  // its frame's settings.
  bool Change() const;
  // The part's modification group is open.
  bool RectifEnCours() const { return rectifEnCours_; }
  // The editor edits an offset part (its own editor is open).
  bool EditionOuverte() const { return editionOuverte_; }

 private:
  friend class TModeleEdition;
  // Nothing under modification any more.
  void Oublie();
  drawing::TDonneesEcart* enCours_ = nullptr;
  std::unique_ptr<drawing::TDonneesEcart> reglages_;
  std::vector<survey::TVisee*> viseesRectif_;
  bool modifAxe_ = false;
  bool rectifEnCours_ = false;
  bool editionOuverte_ = false;
};

}  // namespace editor
