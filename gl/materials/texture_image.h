#pragma once
// The sources of a texture's pixels: a blank image of a given size and
// layout, a picture kept in memory, a picture loaded from a file named by a
// property, six pictures forming a cube map.  Each makes on demand a 32-bit
// working image that its texture converts and uploads, then releases.  The
// registry of image classes by name and the registry of graphic classes by
// file extension (both in the folder's context) live here too.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gl/core/base_classes.h"
#include "gl/core/exceptions.h"
#include "gl/core/texture_format.h"
#include "gl/materials/contexte_gl_materials.h"
#include "gl/materials/graphics.h"
#include "gl/materials/image.h"

namespace gl {

// A texture error: "Could not open file: <name>".
class ETexture : public Exception {
 public:
  using Exception::Exception;
};

// Asked before a file is read: may replace the file's name.
using T3DTextureNeededEvent = std::function<void(TObject* sender, std::string& textureFileName)>;

// What an image asks of the texture that owns it.
class I3DTextureImageOwner {
 public:
  virtual ~I3DTextureImageOwner() = default;
  virtual TglInternalFormat TextureFormat() const = 0;
  // Flags the data of the texture handle and of the sampler handle as
  // changed.
  virtual void FlagHandlesChanged() = 0;
  virtual void NotifyChange(TObject* sender) = 0;
};

class T3DTextureImage : public T3DUpdateAbleObject {
 public:
  explicit T3DTextureImage(I3DTextureImageOwner* owner);
  ~T3DTextureImage() override;

  I3DTextureImageOwner* OwnerTexture() const { return FOwnerTexture; }
  T3DTextureNeededEvent OnTextureNeeded;
  const std::string& ResourceName() const { return FResourceFile; }

  // Only when owned: both handles flagged, the target asked again (a blank
  // image refreshes its layout), then the texture told.
  void NotifyChange(TObject* sender) override;
  virtual void Invalidate();
  virtual int32_t Width() { return 0; }
  virtual int32_t Height() { return 0; }
  virtual int32_t Depth() { return 0; }
  virtual TglTextureTarget NativeTextureTarget() { return TglTextureTarget::ttNoShape; }
  virtual void SaveToFile(const std::string& fileName) { (void)fileName; }
  // Offers the name to OnTextureNeeded.
  virtual void LoadFromFile(const std::string& fileName);
  virtual std::string FriendlyName() const { return ""; }
  virtual std::string FriendlyDescription() const { return FriendlyName(); }
  // The working image (nullptr here), owned by the image until released.
  virtual T3DImage* GetBitmap32() { return nullptr; }
  virtual void ReleaseBitmap32() {}
  // A new bitmap of the working image; the working image into a bitmap.
  std::unique_ptr<TBitmap> AsBitmap();
  void AssignToBitmap(TBitmap& bitmap);

 protected:
  // The name as OnTextureNeeded leaves it.
  std::string OfferName(const std::string& fileName);
  I3DTextureImageOwner* FOwnerTexture;
  std::string FResourceFile;
};

// An image of a size and layout without pixels.
class T3DBlankImage : public T3DTextureImage {
 public:
  explicit T3DBlankImage(I3DTextureImageOwner* owner);
  ~T3DBlankImage() override;

  void Assign(const TPersistent* source) override;
  int32_t Width() override { return fWidth; }
  int32_t Height() override { return fHeight; }
  int32_t Depth() override { return fDepth; }
  bool CubeMap() const { return fCubeMap; }
  bool TextureArray() const { return fArray; }
  // At least 1, 1 and 0.
  void SetWidth(int32_t value);
  void SetHeight(int32_t value);
  void SetDepth(int32_t value);
  void SetCubeMap(bool value);
  void SetTextureArray(bool value);
  GLenum ColorFormat = GL_RGBA;

  TglTextureTarget NativeTextureTarget() override;
  // "[BlankImage]" with the width, height and depth.
  void SaveToFile(const std::string& fileName) override;
  // The three values of the file, read all or none: a value that is no
  // integer or is out of bounds raises EConvertError, the image unchanged;
  // a missing file fails the assertion "Could not open file: <name>".
  void LoadFromFile(const std::string& fileName) override;
  std::string FriendlyName() const override { return "Blank Image"; }
  std::string FriendlyDescription() const override { return "Blank Image (Width x Height x Depth)"; }
  T3DImage* GetBitmap32() override;
  void ReleaseBitmap32() override { fBitmap.reset(); }

 private:
  void Store(int32_t& field, int32_t value, int32_t floor);
  std::unique_ptr<T3DImage> fBitmap;
  int32_t fWidth = 256, fHeight = 256, fDepth = 0;
  bool fCubeMap = false, fArray = false;
};

// The largest sides and depth a blank image file may give, and the most
// bytes its working image may take.
inline constexpr int32_t kMaxBlankImageSide = 16384;
inline constexpr int32_t kMaxBlankImageDepth = 2048;
inline constexpr int64_t kMaxBlankImageBytes = int64_t{1} << 31;

// The values of a blank-image file's text: false, with the reason, for a
// value that is no integer or out of bounds (Depth is 1 when absent or
// empty; Width and Height at least 1, Depth at least 0).
bool ReadBlankImageText(const std::string& text, int32_t& width, int32_t& height, int32_t& depth,
                        std::string& error);

// An image made from a picture.
class T3DPictureImage : public T3DTextureImage {
 public:
  explicit T3DPictureImage(I3DTextureImageOwner* owner);
  ~T3DPictureImage() override;

  // Made on first use.
  TPicture& Picture();
  void SetPicture(const TPicture& picture) { Picture().Assign(&picture); }
  void BeginUpdate();
  // An unbalanced call fails the assertion "<class>: Unbalanced Begin/EndUpdate".
  void EndUpdate();
  void Assign(const TPersistent* source) override;
  int32_t Width() override { return Picture().Width(); }
  int32_t Height() override { return Picture().Height(); }
  TglTextureTarget NativeTextureTarget() override { return TglTextureTarget::ttTexture2D; }
  T3DImage* GetBitmap32() override;
  void ReleaseBitmap32() override { FBitmap.reset(); }

 protected:
  void PictureChanged(TObject*) { Invalidate(); }
  // The picture's change event off while the guard lives (as it was after).
  struct TDetached {
    T3DPictureImage& image;
    TNotifyEvent saved;
    explicit TDetached(T3DPictureImage& i) : image(i), saved(std::move(i.Picture().OnChange)) {
      i.Picture().OnChange = nullptr;
    }
    ~TDetached() { image.Picture().OnChange = std::move(saved); }
  };
  std::unique_ptr<T3DImage> FBitmap;
  std::unique_ptr<TPicture> FGLPicture;
  int FUpdateCounter = 0;
};

// The picture travels with the image.
class T3DPersistentImage : public T3DPictureImage {
 public:
  using T3DPictureImage::T3DPictureImage;
  void SaveToFile(const std::string& fileName) override;
  // Raises ETexture "Could not open file: <name>" (the picture cleared)
  // when the file cannot be read.
  void LoadFromFile(const std::string& fileName) override;
  std::string FriendlyName() const override { return "Persistent Image"; }
  std::string FriendlyDescription() const override {
    return "Image data is stored in its own format with the form's resources at design time and inside the "
           "executable at run time.";
  }
};

// The picture comes from the file PictureFileName names.
class T3DPicFileImage : public T3DPictureImage {
 public:
  using T3DPictureImage::T3DPictureImage;
  const std::string& PictureFileName() const { return FPictureFileName; }
  // A new name loads anew at the next request.
  void SetPictureFileName(const std::string& value);
  void Invalidate() override;
  int32_t Width() override { return FWidth; }
  int32_t Height() override { return FHeight; }
  void Assign(const TPersistent* source) override;
  // A missing picture queues its message once per name and gives the
  // error image.
  T3DImage* GetBitmap32() override;
  // Released after an upload, the picture is read again at the next
  // request.
  void ReleaseBitmap32() override;
  // A link file: the picture's name as 8-bit text.
  void SaveToFile(const std::string& fileName) override;
  // A file under 512 bytes without a NUL is a link to the picture; any
  // other is the picture itself.
  void LoadFromFile(const std::string& fileName) override;
  std::string FriendlyName() const override { return "PicFile Image"; }
  std::string FriendlyDescription() const override { return "Image data is retrieved from a file."; }

 private:
  std::string FPictureFileName;
  bool FAlreadyWarnedAboutMissingFile = false;
  int32_t FWidth = 0, FHeight = 0;
};

// Six pictures, one per face (PX, NX, PY, NY, PZ, NZ).
class T3DCubeMapImage : public T3DTextureImage {
 public:
  explicit T3DCubeMapImage(I3DTextureImageOwner* owner);
  ~T3DCubeMapImage() override;

  TPicture& Face(int index) { return *FPicture[size_t(index)]; }
  void Assign(const TPersistent* source) override;
  int32_t Width() override { return FPicture[0]->Width(); }
  int32_t Height() override { return FPicture[0]->Height(); }
  TglTextureTarget NativeTextureTarget() override { return TglTextureTarget::ttTextureCube; }
  void BeginUpdate();
  void EndUpdate();
  // Assembled anew from the six faces at each request.
  T3DImage* GetBitmap32() override;
  void ReleaseBitmap32() override { FImage.reset(); }
  // Version 256 then six BMP files.
  void SaveToFile(const std::string& fileName) override;
  // Another version fails the assertion before anything changes; a short
  // or corrupt file raises ETexture, the faces unchanged.
  void LoadFromFile(const std::string& fileName) override;
  // The same from bytes.
  void LoadFromBytes(const uint8_t* data, size_t size);
  std::string FriendlyName() const override { return "CubeMap Image"; }
  std::string FriendlyDescription() const override { return "Image data is contain 6 pictures of cubemap faces."; }

 private:
  void Attach(int index);
  std::unique_ptr<T3DImage> FImage;
  int FUpdateCounter = 0;
  std::array<std::unique_ptr<TPicture>, 6> FPicture;
};

// The six BMP files of a cube-map file's bytes after its version, each
// checked against what remains; false with the reason otherwise.
bool ReadCubeMapFaces(const uint8_t* data, size_t size, std::array<platform::DecodedPicture, 6>& faces,
                      std::string& error);

// --- Registries -----------------------------------------------------------------------

void AddTextureImageClass(const T3DTextureImageClass& imageClass);
// The first class of that exact name; nullptr when none.
const T3DTextureImageClass* TextureImageClassNamed(const std::string& name);
void AddGraphicFileExtension(const std::string& extension, const TGraphicClass* graphicClass);
// A graphic of the file's class by extension, loaded; nullptr for a missing
// file or an extension no class reads.  A file that cannot be decoded
// raises ETexture with the reason.
std::unique_ptr<TGraphic> GraphicFromFile(const std::string& fileName);

// The messages about missing pictures met while a frame was rendered,
// shown through the dialogs port after it; call it once the frame is done.
void ShowPendingTextureMessages();

}  // namespace gl
