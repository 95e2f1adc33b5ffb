/*
 * Supplies the pixels of a texture from several sources: a blank shape, a TPicture, a picture file
 * saved and loaded as a graphic, a file that only names a picture loaded on demand, or six
 * pictures packed into one cube map. Each kind gives its pixels as a T3DImage through GetBitmap32,
 * which the owning texture uploads. A change goes through NotifyChange, which flags the owner's GL
 * handles as changed before the owner hears of it. The registries of image classes and graphic
 * extensions are kept in ContexteGlMaterials, together with the queued warnings about missing
 * picture files that ShowPendingTextureMessages later displays.
 */
#include "gl/materials/texture_image.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "foundation/codage.h"
#include "gl/core/utils.h"
#include "gl/materials/data_file.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace gl {

namespace {

std::string CouldNotOpen(const std::string& fileName) { return "Could not open file: " + fileName; }

// The graphic of a file by its extension, decoded; nullptr with the reason
// when no class reads it (readable false) or it cannot be decoded.
std::unique_ptr<TGraphic> LoadGraphic(const std::string& fileName, std::string& error, bool& readable) {
  readable = false;
  // Searching for '.' or '/' means a dot in a folder name is not taken for an extension:
  // "dir.v/file" ends at the '/', so its extension is "". The extension keeps its dot, as in
  // ".png".
  const size_t dot = fileName.find_last_of("./");
  const std::string extension =
      dot != std::string::npos && fileName[dot] == '.' ? foundation::EnMinuscules(fileName.substr(dot)) : "";
  const TGraphicClass* graphicClass = nullptr;
  // Registered extensions are checked first, in the order they were added, and the first match
  // wins; GraphicClassForExtension is only the fallback.
  for (const auto& [known, kind] : ContexteGlMaterials().GraphicExtensions) {
    if (known == extension) {
      graphicClass = kind;
      break;
    }
  }
  if (!graphicClass) graphicClass = GraphicClassForExtension(extension);
  if (!graphicClass) {
    error = "no picture format for " + fileName;
    return nullptr;
  }
  // readable turns true as soon as a class is found, even if decoding then fails. GraphicFromFile
  // uses this to tell an unknown format, which returns nullptr, from a failed decode, which
  // throws.
  readable = true;
  const std::string bytes = ReadFileBytes(fileName);
  std::unique_ptr<TGraphic> graphic = graphicClass->Create();
  if (!graphic->LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error)) return nullptr;
  return graphic;
}

}  // namespace

// --- Texture image ------------------------------------------------------------------

T3DTextureImage::T3DTextureImage(I3DTextureImageOwner* owner) : FOwnerTexture(owner) {}
T3DTextureImage::~T3DTextureImage() = default;

void T3DTextureImage::NotifyChange(TObject*) {
  if (!FOwnerTexture) return;
  // The handles are flagged before the owner is notified, so whatever the owner does next finds
  // the texture marked for upload again. An image without an owner tells no one.
  FOwnerTexture->FlagHandlesChanged();
  NativeTextureTarget();
  FOwnerTexture->NotifyChange(this);
}

void T3DTextureImage::Invalidate() {
  // The 32-bit image is dropped first, so the next GetBitmap32 rebuilds it from the current
  // settings.
  ReleaseBitmap32();
  NotifyChange(this);
}

std::string T3DTextureImage::OfferName(const std::string& fileName) {
  std::string name = fileName;
  // An OnTextureNeeded handler may rewrite the name; the result is the name to open, or the given
  // one when no handler is set.
  if (OnTextureNeeded) OnTextureNeeded(this, name);
  return name;
}

// The base version only offers the name and discards the result.
void T3DTextureImage::LoadFromFile(const std::string& fileName) { OfferName(fileName); }

std::unique_ptr<TBitmap> T3DTextureImage::AsBitmap() {
  T3DImage* image = GetBitmap32();
  return image ? image->Create32BitsBitmap() : nullptr;
}

void T3DTextureImage::AssignToBitmap(TBitmap& bitmap) {
  if (T3DImage* image = GetBitmap32()) image->AssignToBitmap(bitmap);
}

// --- Blank image --------------------------------------------------------------------

T3DBlankImage::T3DBlankImage(I3DTextureImageOwner* owner) : T3DTextureImage(owner) {}
T3DBlankImage::~T3DBlankImage() { ReleaseBitmap32(); }

void T3DBlankImage::Store(int32_t& field, int32_t value, int32_t floor) {
  if (value == field) return;
  // An equal value does nothing. Any other value is raised to the floor before it is stored, so a
  // width of 0 becomes 1 and a depth of -3 becomes 0. Setting 0 on a width of 1 still calls
  // Invalidate.
  field = std::max(value, floor);
  Invalidate();
}

void T3DBlankImage::SetWidth(int32_t value) { Store(fWidth, value, 1); }
void T3DBlankImage::SetHeight(int32_t value) { Store(fHeight, value, 1); }
void T3DBlankImage::SetDepth(int32_t value) { Store(fDepth, value, 0); }

void T3DBlankImage::SetCubeMap(bool value) {
  if (value == fCubeMap) return;
  fCubeMap = value;
  Invalidate();
}

void T3DBlankImage::SetTextureArray(bool value) {
  if (value == fArray) return;
  fArray = value;
  Invalidate();
}

T3DImage* T3DBlankImage::GetBitmap32() {
  // Built once, on first request, from the stored shape and ColorFormat as unsigned bytes.
  if (!fBitmap) {
    fBitmap = std::make_unique<T3DImage>();
    fBitmap->SetWidth(fWidth);
    fBitmap->SetHeight(fHeight);
    fBitmap->SetDepth(fDepth);
    fBitmap->SetCubeMap(fCubeMap);
    fBitmap->SetTextureArray(fArray);
    fBitmap->SetColorFormatDataType(ColorFormat, GL_UNSIGNED_BYTE);
  }
  return fBitmap.get();
}

void T3DBlankImage::Assign(const TPersistent* source) {
  if (!source) {
    // A null source is handed to TPersistent::Assign.
    TPersistent::Assign(source);
    return;
  }
  if (const auto* blank = dynamic_cast<const T3DBlankImage*>(source)) {
    fWidth = blank->fWidth;
    fHeight = blank->fHeight;
    fDepth = blank->fDepth;
    fCubeMap = blank->fCubeMap;
    fArray = blank->fArray;
    ColorFormat = blank->ColorFormat;
    FResourceFile = blank->FResourceFile;
    Invalidate();
  } else {
    // Any other source is copied into the bitmap, which is created if needed; NativeTextureTarget
    // later copies its shape back into the fields.
    if (!fBitmap) fBitmap = std::make_unique<T3DImage>();
    fBitmap->Assign(source);
  }
  NotifyChange(this);
}

TglTextureTarget T3DBlankImage::NativeTextureTarget() {
  // When a bitmap exists its shape overrides the stored fields, which keeps them in step after a
  // non-blank source was assigned.
  if (fBitmap) {
    fWidth = fBitmap->Width();
    fHeight = fBitmap->Height();
    fDepth = fBitmap->Depth();
    fCubeMap = fBitmap->CubeMap();
    fArray = fBitmap->TextureArray();
  }
  using enum TglTextureTarget;
  TglTextureTarget target;
  // For an array: a cube gives a cube array, a depth of 2 or more gives a 2D array, and anything
  // else gives a 1D array. Otherwise: a positive depth gives 3D, then a cube gives Cube, then a
  // height of 1 gives 1D, else 2D. For example, 256 x 1 with depth 0 and no cube gives 1D.
  if (fArray) {
    target = fCubeMap ? ttTextureCubeArray : fDepth >= 2 ? ttTexture2DArray : ttTexture1DArray;
  } else {
    target = fDepth > 0 ? ttTexture3D : fCubeMap ? ttTextureCube : fHeight == 1 ? ttTexture1D : ttTexture2D;
  }
  if (FOwnerTexture) {
    const TglInternalFormat format = FOwnerTexture->TextureFormat();
    // Every owner format between tfFLOAT_R16 and tfFLOAT_RGBA32, in enum order, replaces the
    // shape's target with a rectangle texture.
    if (format >= TglInternalFormat::tfFLOAT_R16 && format <= TglInternalFormat::tfFLOAT_RGBA32) target = ttTextureRect;
  }
  return target;
}

void T3DBlankImage::SaveToFile(const std::string& fileName) {
  // Writes the key=value text that ReadBlankImageText reads back; the cube and array flags are not
  // written.
  WriteBytesToFile(fileName, "[BlankImage]\r\nWidth=" + std::to_string(fWidth) + "\r\nHeight=" +
                                 std::to_string(fHeight) + "\r\nDepth=" + std::to_string(fDepth));
}

void T3DBlankImage::LoadFromFile(const std::string& fileName) {
  const std::string name = OfferName(fileName);
  // The message names the file as given, not the name returned by OfferName.
  if (!DataFileExists(name)) AssertionFailed(CouldNotOpen(fileName).c_str());
  int32_t width = 0, height = 0, depth = 0;
  std::string error;
  // If parsing fails, EConvertError is thrown and the fields stay as they were. On success they
  // are stored directly, without Invalidate.
  if (!ReadBlankImageText(ReadFileBytes(name), width, height, depth, error)) throw EConvertError(error);
  fWidth = width;
  fHeight = height;
  fDepth = depth;
}

// Lines are split at '\n' with any trailing '\r' dropped, keys are lower-cased, and the first line
// for each key wins. Values are not trimmed, so "Width= 5" is rejected.
bool ReadBlankImageText(const std::string& text, int32_t& width, int32_t& height, int32_t& depth,
                        std::string& error) {
  // The first line of each key ("key=value", the key in any case).
  std::string_view values[3];
  bool found[3] = {false, false, false};
  const char* const keys[3] = {"width", "height", "depth"};
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t equal = line.find('=');
    if (equal == std::string_view::npos) continue;
    const std::string key = foundation::EnMinuscules(line.substr(0, equal));
    for (int k = 0; k < 3; ++k) {
      if (!found[k] && key == keys[k]) {
        found[k] = true;
        values[k] = line.substr(equal + 1);
      }
    }
  }
  const int32_t floors[3] = {1, 1, 0};
  const int32_t ceilings[3] = {kMaxBlankImageSide, kMaxBlankImageSide, kMaxBlankImageDepth};
  const char* const names[3] = {"Width", "Height", "Depth"};
  // A missing Depth leaves depth at 1. Zero is raised to its floor after the range check, so
  // Width=0 yields 1 and Depth=0 stays 0; a negative value is out of bounds.
  int32_t read[3] = {0, 0, 1};
  for (int k = 0; k < 3; ++k) {
    if (k == 2 && values[k].empty()) continue;
    const std::string_view v = values[k];
    int64_t value = 0;
    const auto [end, code] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The whole value must be digits: "12px" fails because from_chars stops before "px", and an
    // empty value fails too.
    if (v.empty() || code != std::errc() || end != v.data() + v.size()) {
      error = "'" + std::string(v) + "' is not a valid integer value for " + names[k];
      return false;
    }
    if (value < 0 || value > ceilings[k]) {
      error = std::string(names[k]) + " " + std::string(v) + " is out of bounds (0 to " +
              std::to_string(ceilings[k]) + ")";
      return false;
    }
    read[k] = int32_t(std::max<int64_t>(value, floors[k]));
  }
  // Four bytes per texel are counted, and a depth of 0 is counted as 1; the product is taken in
  // int64 so large sides cannot overflow. For example, 100 x 50 x 0 gives 20000 bytes.
  if (int64_t(read[0]) * read[1] * std::max(read[2], 1) * 4 > kMaxBlankImageBytes) {
    error = "a blank image of " + std::to_string(read[0]) + " x " + std::to_string(read[1]) + " x " +
            std::to_string(read[2]) + " is too large";
    return false;
  }
  // The outputs are written only when every check has passed.
  width = read[0];
  height = read[1];
  depth = read[2];
  return true;
}

// --- Picture image ------------------------------------------------------------------

T3DPictureImage::T3DPictureImage(I3DTextureImageOwner* owner) : T3DTextureImage(owner) {}
T3DPictureImage::~T3DPictureImage() { ReleaseBitmap32(); }

TPicture& T3DPictureImage::Picture() {
  // Created on first use, with its OnChange routed to PictureChanged.
  if (!FGLPicture) {
    FGLPicture = std::make_unique<TPicture>();
    FGLPicture->OnChange = [this](TObject* sender) { PictureChanged(sender); };
  }
  return *FGLPicture;
}

void T3DPictureImage::BeginUpdate() {
  ++FUpdateCounter;
  // Detaching the handler keeps edits inside an update from each triggering PictureChanged; nested
  // updates are counted.
  Picture().OnChange = nullptr;
}

void T3DPictureImage::EndUpdate() {
  if (FUpdateCounter < 1) AssertionFailed((ClassName() + ": Unbalanced Begin/EndUpdate").c_str());
  --FUpdateCounter;
  // The handler is reattached at every EndUpdate, including an inner one, but PictureChanged is
  // called here only when the count reaches 0.
  Picture().OnChange = [this](TObject* sender) { PictureChanged(sender); };
  if (FUpdateCounter == 0) PictureChanged(this);
}

void T3DPictureImage::Assign(const TPersistent* source) {
  // This branch takes a persistent image's picture; the next one takes a graphic or picture
  // directly.
  if (const auto* persistent = dynamic_cast<const T3DPersistentImage*>(source)) {
    Picture().Assign(persistent->FGLPicture.get());
  } else if (dynamic_cast<const TGraphic*>(source) || dynamic_cast<const TPicture*>(source)) {
    Picture().Assign(source);
  } else if (const auto* image = dynamic_cast<const T3DImage*>(source)) {
    // The source is copied into a local image, its 32-bit bitmap becomes the picture's graphic,
    // and the resource name follows the source.
    T3DImage copy;
    copy.Assign(image);
    Picture().TakeGraphic(copy.Create32BitsBitmap());
    FResourceFile = image->ResourceName();
  } else {
    TPersistent::Assign(source);
  }
}

T3DImage* T3DPictureImage::GetBitmap32() {
  // Built once; without a graphic, the error image stands in.
  if (!FBitmap) {
    FBitmap = std::make_unique<T3DImage>();
    if (TGraphic* graphic = Picture().Graphic()) {
      TDetached detached(*this);
      FBitmap->Assign(graphic);
    } else {
      FBitmap->SetErrorImage();
    }
  }
  return FBitmap.get();
}

// --- Persistent image ---------------------------------------------------------------

void T3DPersistentImage::SaveToFile(const std::string& fileName) {
  if (TGraphic* graphic = Picture().Graphic()) graphic->SaveToFile(fileName);
  // The resource name is updated even when there is no graphic to save.
  FResourceFile = fileName;
}

void T3DPersistentImage::LoadFromFile(const std::string& fileName) {
  // The name is stored before loading, so it is kept even when the load throws.
  FResourceFile = fileName;
  const std::string name = OfferName(fileName);
  std::string error;
  bool readable = false;
  // A missing file, an unknown format or a failed decode all clear the picture and throw ETexture
  // naming the requested file.
  std::unique_ptr<TGraphic> graphic = DataFileExists(name) ? LoadGraphic(name, error, readable) : nullptr;
  if (!graphic) {
    Picture().SetGraphic(nullptr);
    throw ETexture(CouldNotOpen(fileName));
  }
  Picture().TakeGraphic(std::move(graphic));
}

// --- Pic-file image -----------------------------------------------------------------

void T3DPicFileImage::SetPictureFileName(const std::string& value) {
  if (value == FPictureFileName) return;
  FPictureFileName = value;
  FResourceFile = value;
  // The warning is reset, so a missing file under the new name is reported once again.
  FAlreadyWarnedAboutMissingFile = false;
  // The size found at the last load goes with the old name.
  FWidth = 0;
  FHeight = 0;
  Invalidate();
}

void T3DPicFileImage::Invalidate() {
  {
    TDetached detached(*this);
    // The picture and the converted bitmap are both dropped before the base class releases and
    // notifies.
    Picture().SetGraphic(nullptr);
    FBitmap.reset();
  }
  T3DPictureImage::Invalidate();
}

void T3DPicFileImage::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DPicFileImage*>(source)) {
    // Copies only the file name and the resource name; there is no Invalidate and no notice.
    FPictureFileName = other->FPictureFileName;
    FResourceFile = other->FResourceFile;
    return;
  }
  T3DPictureImage::Assign(source);
}

T3DImage* T3DPicFileImage::GetBitmap32() {
  // A positive FWidth means the file was already read since the last release, so the cached bitmap
  // is returned. With no name, the base class gives the error image.
  if (FWidth > 0 || FPictureFileName.empty()) return T3DPictureImage::GetBitmap32();
  TDetached detached(*this);
  // A relative name is taken from the program's folder; the process's
  // current folder is left as it is.
  const std::string folder = platform::ExecutableFolder();
  // A name starting with '/' is used as is; any other name is prefixed by the executable folder as
  // returned.
  std::string name = FPictureFileName.front() == '/' ? FPictureFileName : folder + FPictureFileName;
  name = OfferName(name);
  std::string error;
  bool readable = false;
  std::unique_ptr<TGraphic> graphic = DataFileExists(name) ? LoadGraphic(name, error, readable) : nullptr;
  if (graphic) {
    Picture().TakeGraphic(std::move(graphic));
  } else {
    Picture().SetGraphic(nullptr);
    // Each name is warned about once. The message is queued for ShowPendingTextureMessages rather
    // than shown now.
    if (!FAlreadyWarnedAboutMissingFile) {
      FAlreadyWarnedAboutMissingFile = true;
      ContexteGlMaterials().PendingTextureMessages.push_back(CouldNotOpen(FPictureFileName) +
                                                             "\r\n(Current directory is " + folder + ")");
    }
  }
  // Reset so the base class converts the graphic just loaded, or the error image.
  FBitmap.reset();
  T3DImage* image = T3DPictureImage::GetBitmap32();
  // The recorded size marks the file as read; a positive width makes later calls reuse the bitmap
  // without opening the file.
  FWidth = image->Width();
  FHeight = image->Height();
  // The decoded graphic is dropped once converted; only the 32-bit image is kept.
  Picture().SetGraphic(nullptr);
  return image;
}

void T3DPicFileImage::ReleaseBitmap32() {
  // Zeroing the size makes the next GetBitmap32 read the file again.
  FBitmap.reset();
  FWidth = 0;
  FHeight = 0;
}

void T3DPicFileImage::SaveToFile(const std::string& fileName) {
  FResourceFile = fileName;
  // The written file holds only the picture's file name, as text.
  WriteBytesToFile(fileName, FPictureFileName);
}

void T3DPicFileImage::LoadFromFile(const std::string& fileName) {
  const std::string name = OfferName(fileName);
  std::string picture = name;
  // A file under 512 bytes with no NUL byte is read as text naming the picture; any other file is
  // itself the picture. For example, a 30-byte file holding "textures/wood.jpg" gives that name,
  // untrimmed.
  if (FileByteSize(name) < 512) {
    const std::string content = ReadFileBytes(name);
    if (content.find('\0') == std::string::npos) picture = content;
  }
  SetPictureFileName(picture);
  // Set again because SetPictureFileName does nothing when the name is unchanged.
  FResourceFile = FPictureFileName;
}

// --- Cube-map image -----------------------------------------------------------------

T3DCubeMapImage::T3DCubeMapImage(I3DTextureImageOwner* owner) : T3DTextureImage(owner) {
  // Each face's OnChange is wired to Invalidate.
  for (int i = 0; i < 6; ++i) {
    FPicture[size_t(i)] = std::make_unique<TPicture>();
    Attach(i);
  }
}

T3DCubeMapImage::~T3DCubeMapImage() { ReleaseBitmap32(); }

void T3DCubeMapImage::Attach(int index) {
  FPicture[size_t(index)]->OnChange = [this](TObject*) { Invalidate(); };
}

void T3DCubeMapImage::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DCubeMapImage*>(source)) {
    for (size_t i = 0; i < 6; ++i) FPicture[i]->Assign(other->FPicture[i].get());
    Invalidate();
    return;
  }
  TPersistent::Assign(source);
}

void T3DCubeMapImage::BeginUpdate() {
  ++FUpdateCounter;
  // Detaching the handlers keeps face edits inside an update from invalidating; nested updates are
  // counted.
  for (auto& picture : FPicture) picture->OnChange = nullptr;
}

void T3DCubeMapImage::EndUpdate() {
  if (FUpdateCounter < 1) AssertionFailed((ClassName() + ": Unbalanced Begin/EndUpdate").c_str());
  --FUpdateCounter;
  for (int i = 0; i < 6; ++i) Attach(i);
  if (FUpdateCounter == 0) Invalidate();
}

T3DImage* T3DCubeMapImage::GetBitmap32() {
  // The cube image is rebuilt on every call, not cached.
  FImage.reset();
  T3DImage face;
  face.VerticalReverseOnAssignFromBitmap = true;
  for (int i = 0; i < 6; ++i) {
    TPicture& picture = *FPicture[size_t(i)];
    // The face's handler is detached while it is read and restored when each iteration ends, even
    // if Assign throws.
    struct TReattach {
      T3DCubeMapImage& image;
      int index;
      ~TReattach() { image.Attach(index); }
    } reattach{*this, i};
    picture.OnChange = nullptr;
    if (picture.Graphic()) {
      face.Assign(picture.Graphic());
    } else {
      face.SetErrorImage();
    }
    // The first face fixes the size and format for all six faces.
    if (!FImage) {
      FImage = std::make_unique<T3DImage>();
      FImage->SetWidth(face.Width());
      FImage->SetHeight(face.Height());
      FImage->SetColorFormatDataType(face.ColorFormat(), face.DataType());
      FImage->SetCubeMap(true);
      FImage->SetBlank(false);
    }
    // A face of another size or format fills what it can of its place.
    const size_t place = FImage->LevelSizeInByte(0) / 6;
    const size_t size = std::min<size_t>(place, face.DataSize());
    std::memcpy(FImage->LevelFaceAddress(0, i), face.Data(), size);
  }
  return FImage.get();
}

void T3DCubeMapImage::SaveToFile(const std::string& fileName) {
  // A two-byte header that LoadFromBytes checks as little-endian 256 (0 | 1 << 8), followed by the
  // six faces back to back.
  std::vector<uint8_t> bytes = {0x00, 0x01};
  for (int i = 0; i < 6; ++i) {
    TBitmap bitmap;
    if (const TGraphic* graphic = FPicture[size_t(i)]->Graphic()) bitmap.Assign(graphic);
    std::vector<uint8_t> face;
    // The first face that fails to save throws with its index, and nothing is written.
    if (!bitmap.SaveToBytes(face)) throw ETexture("Cube map face " + std::to_string(i) + " has no picture");
    bytes.insert(bytes.end(), face.begin(), face.end());
  }
  WriteBytesToFile(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void T3DCubeMapImage::LoadFromFile(const std::string& fileName) {
  // Unlike the other loaders, the name is not offered to OnTextureNeeded.
  if (!DataFileExists(fileName)) throw ETexture(CouldNotOpen(fileName));
  const std::string bytes = ReadFileBytes(fileName);
  LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void T3DCubeMapImage::LoadFromBytes(const uint8_t* data, size_t size) {
  Assert(size >= 2 && (data[0] | data[1] << 8) == 256);
  std::array<platform::DecodedPicture, 6> faces;
  std::string error;
  // If any face fails to decode, the call throws before any picture is changed.
  if (!ReadCubeMapFaces(data + 2, size - 2, faces, error)) throw ETexture("Corrupt cube map file: " + error);
  for (size_t i = 0; i < 6; ++i) {
    TBitmap bitmap;
    bitmap.SetPicture(faces[i]);
    FPicture[i]->SetGraphic(&bitmap);
  }
}

// Each face must start with 'B', 'M' and a little-endian 32-bit length in bytes 2 to 5 that covers
// the whole face, is at least 14, and is no more than what is left. For example, the bytes 0x36
// 0x10 0 0 give a length of 4150.
bool ReadCubeMapFaces(const uint8_t* data, size_t size, std::array<platform::DecodedPicture, 6>& faces,
                      std::string& error) {
  size_t at = 0;
  for (size_t i = 0; i < 6; ++i) {
    const size_t left = size - at;
    if (left < 14 || data[at] != 'B' || data[at + 1] != 'M') {
      error = "face " + std::to_string(i) + " is missing";
      return false;
    }
    const uint32_t length = data[at + 2] | data[at + 3] << 8 | data[at + 4] << 16 | uint32_t(data[at + 5]) << 24;
    if (length < 14 || length > left) {
      error = "face " + std::to_string(i) + " is cut short";
      return false;
    }
    auto face = platform::Pictures::Current().Decode(data + at, length, error);
    if (!face) return false;
    faces[i] = std::move(*face);
    // Bytes left over after the sixth face are ignored.
    at += length;
  }
  return true;
}

// --- Registries -----------------------------------------------------------------------

std::vector<T3DTextureImageClass> DefaultTextureImageClasses() {
  // The four built-in classes, each with a factory that gives the new image the owner it is
  // passed.
  return {
      {"T3DBlankImage", [](I3DTextureImageOwner* o) -> std::unique_ptr<T3DTextureImage> {
         return std::make_unique<T3DBlankImage>(o);
       }},
      {"T3DPersistentImage", [](I3DTextureImageOwner* o) -> std::unique_ptr<T3DTextureImage> {
         return std::make_unique<T3DPersistentImage>(o);
       }},
      {"T3DPicFileImage", [](I3DTextureImageOwner* o) -> std::unique_ptr<T3DTextureImage> {
         return std::make_unique<T3DPicFileImage>(o);
       }},
      {"T3DCubeMapImage", [](I3DTextureImageOwner* o) -> std::unique_ptr<T3DTextureImage> {
         return std::make_unique<T3DCubeMapImage>(o);
       }},
  };
}

void AddTextureImageClass(const T3DTextureImageClass& imageClass) {
  // Appended without a check; with duplicate names, TextureImageClassNamed returns the first one.
  ContexteGlMaterials().TextureImageClasses.push_back(imageClass);
}

const T3DTextureImageClass* TextureImageClassNamed(const std::string& name) {
  for (const T3DTextureImageClass& c : ContexteGlMaterials().TextureImageClasses) {
    if (c.Name == name) return &c;
  }
  return nullptr;
}

void AddGraphicFileExtension(const std::string& extension, const TGraphicClass* graphicClass) {
  // Stored in lower case. LoadGraphic compares against the extension with its leading dot, so
  // ".PNG" matches but "png" never does.
  ContexteGlMaterials().GraphicExtensions.emplace_back(foundation::EnMinuscules(extension), graphicClass);
}

std::unique_ptr<TGraphic> GraphicFromFile(const std::string& fileName) {
  // A missing file or an unknown format gives nullptr; a known format that fails to decode throws
  // ETexture.
  if (!DataFileExists(fileName)) return nullptr;
  std::string error;
  bool readable = false;
  std::unique_ptr<TGraphic> graphic = LoadGraphic(fileName, error, readable);
  if (!graphic && readable) throw ETexture(error);
  return graphic;
}

void ShowPendingTextureMessages() {
  // The queue is moved out and then cleared, since a moved-from vector's contents are unspecified;
  // messages queued while these are shown wait for the next call.
  std::vector<std::string> messages = std::move(ContexteGlMaterials().PendingTextureMessages);
  ContexteGlMaterials().PendingTextureMessages.clear();
  for (const std::string& text : messages) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, text, "Error!");
  }
}

}  // namespace gl
