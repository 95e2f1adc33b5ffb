#pragma once
// The drawing editor's input mode, the settings kept from one editor to the
// next (TReglagesEditeur) and the editing states the editor's operations
// share (TEtatsEdition): for the editing model and the windows alike.  The
// settings' one instance is in the context of editor/windows, handed to the
// model when it is made; the states are each editing model's own.  No Qt
// here.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/point_topo.h"

namespace drawing {
class TDessinLigne;
class TObjetMotifdeBase;
}  // namespace drawing
namespace survey {
class TPointSpeleo;
}

namespace editor {

// The input mode, one byte.
enum class TTypeDeSaisie : uint8_t {
  tsAucun,
  tsRectif,
  tsLigne,
  tsRemplir,
  tsSymbole,
  tsTexte,
  tsInfoTopo,
  tsCoupe,
  tsEcart,
  tsAxe,
  tsInverse,
  tsTexteCourbe
};

// The drawing editor's settings, kept from one editor window to the next:
// the line style, fill, symbol and font of the next element, the text being
// placed, the survey-information texts and the last symbol's size.
struct TReglagesEditeur {
  drawing::TObjetMotifdeBase* TraitCourant = nullptr;
  drawing::TObjetMotifdeBase* RempliCourant = nullptr;
  drawing::TObjetMotifdeBase* SymboleCourant = nullptr;
  drawing::TObjetMotifdeBase* FonteCourante = nullptr;
  std::string TexteSaisi;
  int32_t TypeInfoTopo = 0;
  // The library's info fonts by their kind (entries 1 to 4; 0 unused).
  std::array<drawing::TObjetMotifdeBase*, 5> FontesInfoTopo{};
  survey::TPointSpeleo* PointInfoTopo = nullptr;
  double DerLongSymbole = 0;
  double DerOrientSymbole = 0;
};

// The editing states the editor's operations share.  Each editor's model
// holds its own: a section or offset-part editor opened over another starts
// without any and leaves its opener's as they were.  Only the editing
// model's transitions change them (TModeleEdition: DebuteEdition,
// TientExistant, FinEdition, and the tools' own); the windows read them
// there.
struct TEtatsEdition {
  // The second half of a line cut, pending until the line is validated or
  // the modification abandoned (in the edited line's layer, not owned).
  drawing::TDessinLigne* LigneCoupee = nullptr;
  bool ModeSommets = false;
  bool SommetDeplace = false;
  bool SommetSupprime = false;
  bool SommetExtremite = false;
  int32_t IndiceSommet = -1;
  bool RectifCoupe = false;
  bool PoigneeCoupe = false;
  foundation::TPoint PointPoignee;
  bool CoupeLigneActive = false;
  bool DoubleClicBloque = false;
  bool TexteSVGEnCours = false;
  // Something stored is held for modification: an element taken back, a
  // section frame, an offset part's frame.  Its abandon gives it its stored
  // state again, and clicks do not select meanwhile.  Only that: whether a
  // new offset part may still be abandoned is its editor's own (EcartValide).
  bool EditionObjetExistant = false;

  friend bool operator==(const TEtatsEdition&, const TEtatsEdition&) = default;
};

}  // namespace editor
