#pragma once
// The in-memory image of the 3D library: pixel data in any OpenGL pixel
// format with a pyramid of up to 16 mipmap levels in one block, the level
// table, mipmap generation, narrowing to 8-bit RGBA, the error image, and
// the reorganisation of a picture into a cube map or a volume.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gl/core/context_handles.h"
#include "gl/core/texture_format.h"
#include "gl/materials/data_file.h"
#include "gl/materials/image_utils.h"

namespace gl {

struct T3DPixel24 {
  uint8_t r, g, b;
};
struct T3DPixel32 {
  uint8_t r, g, b, a;
};

enum class T3DLODStreamingState : uint8_t { ssKeeping, ssLoading, ssLoaded, ssTransfered };
// A level number, 0 to 15.
using T3DImageLODRange = uint8_t;
inline constexpr int MaxImageLevels = 16;

// One mipmap level.  The streaming fields (PBO, MapAddress, StreamOffset,
// State) are kept for the level properties; nothing here fills them.
struct T3DImageLevelDesc {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Depth = 0;
  std::shared_ptr<T3DUnpackPBOHandle> PBO;
  void* MapAddress = nullptr;
  uint32_t Offset = 0;  // bytes from the start of Data
  uint32_t StreamOffset = 0;
  uint32_t Size = 0;  // bytes of the level, every face and layer
  T3DLODStreamingState State = T3DLODStreamingState::ssKeeping;
};
using T3DImagePiramid = std::array<T3DImageLevelDesc, MaxImageLevels>;

// The number of levels of a mipmap chain down to 1 × 1 (× 1 for a
// volume), never more than 16.
int MipLevelCount(int32_t width, int32_t height, int32_t depth, bool isVolume);

// The 64 × 64 8-bit RGB picture of a texture that could not be made: black
// with TEXTURE and ERROR in light letters, once upright and once upside
// down (12,288 bytes).
extern const std::array<uint8_t, 64 * 64 * 3> ErrorImagePicture;

// The block order of NV_texture_compression_vtc for a level of
// blocksWide × blocksHigh blocks of depth slices: slices in groups of four
// interleaved block by block, the slices beyond the last whole group after
// them.  The byte position of block (x, y) of slice z is the index times
// the element size.
size_t VtcBlockIndex(int32_t x, int32_t y, int32_t z, int32_t blocksWide, int32_t blocksHigh, int32_t depth);
// Copies a level from the image's order (slice, row, column) into the VTC
// order, or back when toImageOrder.
void VtcReorder(const uint8_t* from, uint8_t* to, int32_t width, int32_t height, int32_t depth, int32_t elementSize,
                bool toImageOrder);

class T3DBaseImage : public T3DDataFile {
 public:
  T3DBaseImage();
  ~T3DBaseImage() override;

  // From another image: the level table, the formats, the flags and the
  // data; another class goes to the persistent base; nullptr does nothing.
  void Assign(const TPersistent* source) override;

  virtual uint8_t* Data() { return fData.data(); }
  // 0 for an empty image; else the bytes of the levels in use (the level
  // table refreshed first).
  uint32_t DataSize();
  bool IsEmpty() const { return FLOD[0].Width == 0 || FLOD[0].Height == 0; }
  bool IsCompressed() const { return IsCompressedFormat(fInternalFormat); }
  bool IsVolume() const { return FLOD[0].Depth > 0 && !fTextureArray && !fCubeMap; }
  TglTextureTarget GetTextureTarget() const;

  // Recomputes the sizes and offsets of levels 1 to 15 from level 0.
  void UpdateLevelsInfo();
  // One level left; the data block keeps its size.
  virtual void UnMipmap();
  // The mipmap chain through the mipmap builder (per layer); a volume's
  // levels are sized, not filled.  Raises the conversion error of a pair
  // that cannot be written.
  virtual void GenerateMipmap(TResamplingKernel filter);
  // One level of 8-bit RGBA; a conversion that raises is logged and leaves
  // the error image.
  void Narrow();
  void SetErrorImage();
  // A vertical cross of 3 × 4 faces into a cube map; False, changing
  // nothing, for any other shape.
  bool ConvertCrossToCubeMap();
  // The picture cut into col × row tiles stacked as a volume or an array.
  bool ConvertToVolume(int32_t col, int32_t row, bool makeArray);

  // Uploads the image into the handle's texture in the current context
  // (nothing for a handle without target): the texture size (powers of two
  // without non-power-of-two support, within the maximum size) goes to
  // texWidth, texHeight, texDepth; a flat uncompressed image of another size
  // is uploaded Lanczos-rescaled, any other blank.  mipmapGen asks for the
  // mipmaps of a one-level image (by the driver when it can).
  void RegisterAsOpenGLTexture(T3DTextureHandle& handle, bool mipmapGen, GLenum texFormat, int32_t& texWidth,
                               int32_t& texHeight, int32_t& texDepth);
  // Reads the handle's texture back, in the current context or else the
  // handle's own (activated for the read): its levels, faces and layers,
  // in the texture's internal format when castToFormat, else in intFormat,
  // with colorFormat and dataType when not 0.  False, changing nothing,
  // without a context, without the texture's name, for a texture marked
  // changed, or for sizes beyond the driver's maximum.
  bool AssignFromTexture(T3DTextureHandle& handle, bool castToFormat, TglInternalFormat intFormat,
                         GLenum colorFormat, GLenum dataType);
  // An image whose data holds no pixels (the RGBA image's flag); never
  // here.
  virtual bool Blank() const { return false; }

  int32_t LevelWidth(int level) const { return FLOD[level].Width; }
  int32_t LevelHeight(int level) const { return FLOD[level].Height; }
  int32_t LevelDepth(int level) const { return FLOD[level].Depth; }
  T3DUnpackPBOHandle* LevelPixelBuffer(int level) const { return FLOD[level].PBO.get(); }
  uint32_t LevelOffset(int level) const { return FLOD[level].Offset; }
  uint32_t LevelSizeInByte(int level) const { return FLOD[level].Size; }
  T3DLODStreamingState LevelStreamingState(int level) const { return FLOD[level].State; }
  void SetLevelStreamingState(int level, T3DLODStreamingState state) { FLOD[level].State = state; }
  // The address of a level, and of a cube face of a level.
  uint8_t* LevelAddress(int level) { return Data() + FLOD[level].Offset; }
  uint8_t* LevelFaceAddress(int level, int face) { return LevelAddress(level) + face * (FLOD[level].Size / 6); }

  int LevelCount() const { return fLevelCount; }
  TglInternalFormat InternalFormat() const { return fInternalFormat; }
  GLenum ColorFormat() const { return fColorFormat; }
  GLenum DataType() const { return fDataType; }
  int32_t ElementSize() const { return fElementSize; }
  bool CubeMap() const { return fCubeMap; }
  bool TextureArray() const { return fTextureArray; }

 protected:
  std::unique_ptr<foundation::TFlux> FSourceStream;
  T3DImageLODRange FStreamLevel = 0;
  // The level streaming's finish event: nothing makes one yet.
  std::unique_ptr<TFinishTaskEvent> FFinishEvent;
  std::vector<uint8_t> fData;
  T3DImagePiramid FLOD;
  uint8_t fLevelCount = 1;
  GLenum fColorFormat = GL_RGBA;
  TglInternalFormat fInternalFormat = TglInternalFormat::tfRGBA8;
  GLenum fDataType = GL_UNSIGNED_BYTE;
  int32_t fElementSize = 4;
  bool fCubeMap = false;
  bool fTextureArray = false;

  // The level table, the formats and the flags of another image, not its
  // data.
  void AssignLayout(const T3DBaseImage& image);
  // The RGBA image keeps the upload's blank answer.
  virtual void KeepBlank(bool) {}

 private:
  uint32_t LevelSize(int32_t width, int32_t height, int32_t depth) const;
};

}  // namespace gl
