#pragma once
// The process-wide values of the editor's windows.
#include <memory>

namespace editor {

class TListeNotes;

struct TContexteEditorWindows {
  // The unit last chosen in the calibration point dialog: 0 "Km", 1 "m".
  int UniteCoordClg = 1;
  // The symbol editors' template images, made by the first editor that
  // needs them and kept until the program exits (never saved).
  std::shared_ptr<TListeNotes> ModelesSymboles;
};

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
