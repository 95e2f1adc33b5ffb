#pragma once
// The process-wide values of the editor's windows.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/point_topo.h"

class QWidget;

namespace drawing {
class TDessinLigne;
class TDonneesCoupeLong;
class TObjetMotifdeBase;
class TRelogeMotifs;
}
namespace survey {
class TPointSpeleo;
}

namespace editor {

class TListeNotes;
class TFicheDessinManu;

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

// The editing states the editor's operations share.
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
  // An existing element is being modified.
  bool EditionObjetExistant = false;
};

struct TContexteEditorWindows {
  // The unit last chosen in the calibration point dialog: 0 "Km", 1 "m".
  int UniteCoordClg = 1;
  TReglagesEditeur Reglages;
  TEtatsEdition Etats;
  // The symbol editors' template images, made by the first editor that
  // needs them and kept until the program exits (never saved).
  std::shared_ptr<TListeNotes> ModelesSymboles;
  // The drawing editor window open, if any (it is modal: one at a time).
  TFicheDessinManu* EditeurOuvert = nullptr;
  // The cave-and-shot selection window (TFicheSelectCavitesCoupe) run modal
  // on a new partial long section of the active cave: true when it was
  // confirmed.  Installed with that window; none installed: the selection
  // is never confirmed, and the main window offers no partial section.
  std::function<bool(drawing::TDonneesCoupeLong& coupe, QWidget* parent)> SelectionCavitesCoupe;
};

// Moves the editor's current tools (line style, fill, symbol, fonts, the
// font of the text being placed) to the entries that replace theirs, and
// rebuilds the open editor's layers from its relocated elements; called
// while the replaced entries still exist, after the drawings were relocated.
void RelogeEditeurDessin(const drawing::TRelogeMotifs& reloge);
// Adds RelogeEditeurDessin after what the relocation port already does (the
// document's drawings and layouts); called by the program at start-up, once
// the document's links are installed.
void InstalleRelocationEditeur();

// The one context of the folder.
TContexteEditorWindows& ContexteEditorWindows();

// Sets the context aside and puts it back on exit.
class GardeContexteEditorWindows {
 public:
  GardeContexteEditorWindows() : sauve_(ContexteEditorWindows()) { ContexteEditorWindows() = {}; }
  ~GardeContexteEditorWindows() { ContexteEditorWindows() = sauve_; }
  GardeContexteEditorWindows(const GardeContexteEditorWindows&) = delete;
  GardeContexteEditorWindows& operator=(const GardeContexteEditorWindows&) = delete;

 private:
  TContexteEditorWindows sauve_;
};

}  // namespace editor
