#pragma once
// The process-wide values of the materials: the three file-access hooks
// through which the engine asks whether a file exists.  The program installs
// none, so the answer is always the file system's; a test may.
#include <functional>
#include <memory>
#include <string>

#include "foundation/flux.h"

namespace gl {

// The application's file-access component: when one exists, its
// file-existence event (when assigned) answers for the file system.
struct T3DApplicationFileIO {
  std::function<bool(const std::string& fileName)> OnFileExists;
};

// Opens a stream on a file (mode as the file streams take it).
using TAFIOFileStreamEvent = std::function<std::unique_ptr<foundation::TFlux>(const std::string& fileName, int mode)>;
// Whether a file exists.
using TAFIOFileExistsEvent = std::function<bool(const std::string& fileName)>;

struct TContexteGlMaterials {
  TAFIOFileStreamEvent FileStreamEvent;
  TAFIOFileExistsEvent FileExistsEvent;
  // Not owned; nullptr: no component.
  T3DApplicationFileIO* ApplicationFileIO = nullptr;
};

// The one context of the folder.
TContexteGlMaterials& ContexteGlMaterials();

// Saves the whole context and puts it back on exit.
class GardeContexteGlMaterials {
 public:
  GardeContexteGlMaterials() : sauve_(ContexteGlMaterials()) {}
  ~GardeContexteGlMaterials() { ContexteGlMaterials() = sauve_; }
  GardeContexteGlMaterials(const GardeContexteGlMaterials&) = delete;
  GardeContexteGlMaterials& operator=(const GardeContexteGlMaterials&) = delete;

 private:
  TContexteGlMaterials sauve_;
};

}  // namespace gl
