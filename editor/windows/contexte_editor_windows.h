#pragma once
// The process-wide values of the editor's windows.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editor/etats_edition.h"
#include "foundation/point_topo.h"
#include "survey/reseau_tenu.h"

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

struct TContexteEditorWindows {
  // The unit last chosen in the calibration point dialog: 0 "Km", 1 "m".
  int UniteCoordClg = 1;
  TReglagesEditeur Reglages;
  // The symbol editors' template images, made by the first editor that
  // needs them and kept until the program exits (never saved).
  std::shared_ptr<TListeNotes> ModelesSymboles;
  // The drawing editor window open, if any (it is modal: one at a time).
  TFicheDessinManu* EditeurOuvert = nullptr;
  // The cave-and-shot selection window (TFicheSelectCavitesCoupe) run modal
  // on a new partial long section of the active cave, over the cave's
  // network: true when it was
  // confirmed.  Installed with that window; none installed: the selection
  // is never confirmed, and the main window offers no partial section.
  std::function<bool(const survey::TReseauTenu& reseau, drawing::TDonneesCoupeLong& coupe, QWidget* parent)>
      SelectionCavitesCoupe;
};

// Moves the editor's current tools (line style, fill, symbol, fonts, the
// font of the text being placed) to the entries that replace theirs, and
// rebuilds the open editor's layers from its relocated elements when the
// library relocated is the one of the document it edits; called while the
// replaced entries still exist, after the drawings were relocated.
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
