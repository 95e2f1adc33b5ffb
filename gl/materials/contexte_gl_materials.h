#pragma once
// The process-wide values of the materials: the three file-access hooks
// through which the engine asks whether a file exists, the registries of
// texture-image classes and of graphic classes by extension, and the
// missing-picture messages waiting for the end of a frame.  The program
// installs no file-access hook, so the answer is always the file system's;
// a test may.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/flux.h"
#include "gl/materials/graphics.h"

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

class T3DTextureImage;
class I3DTextureImageOwner;

// A class of texture image: its name and how one is made for an owner.
struct T3DTextureImageClass {
  std::string Name;
  std::function<std::unique_ptr<T3DTextureImage>(I3DTextureImageOwner*)> Create;
};
// The four image classes of the engine, in order.
std::vector<T3DTextureImageClass> DefaultTextureImageClasses();

struct TContexteGlMaterials {
  TAFIOFileStreamEvent FileStreamEvent;
  TAFIOFileExistsEvent FileExistsEvent;
  // Not owned; nullptr: no component.
  T3DApplicationFileIO* ApplicationFileIO = nullptr;
  // The image classes by name, in registration order.
  std::vector<T3DTextureImageClass> TextureImageClasses = DefaultTextureImageClasses();
  // Lower-case extensions with their dot, and the graphic class of each.
  std::vector<std::pair<std::string, const TGraphicClass*>> GraphicExtensions = {{".bmp", BitmapGraphicClass()}};
  // Messages about missing pictures waiting for the end of the frame.
  std::vector<std::string> PendingTextureMessages;
};

// The one context of the folder.
TContexteGlMaterials& ContexteGlMaterials();

class TClassRegistry;
// Registers the material library, the material and the shader, the
// folder's classes that forms stream by name (done when the program
// starts, in the engine's base registry).
void RegisterMaterialClasses(TClassRegistry& classes);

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
