/*
 * Keeps an image as a list of mip levels whose descriptors sit in FLOD and whose pixels sit back
 * to back in fData, level after level. FLOD[0] and fLevelCount are the layout's source:
 * UpdateLevelsInfo derives every other level's size and offset from them, and DataSize calls it.
 * So each reshaping step (mipmaps, narrowing, the error image, cross to cube, tiles to volume)
 * sets level 0, then resizes fData to DataSize. RegisterAsOpenGLTexture sends the levels to the
 * current rendering context's texture, and AssignFromTexture reads a texture back into this
 * layout. Both put back the state-cache values they changed, except the unit-0 binding that
 * AssignFromTexture sets.
 */
#include "gl/materials/base_image.h"

#include <algorithm>
#include <cstring>

#include "gl/core/context.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/logger.h"
#include "gl/core/utils.h"

namespace gl {

// Halves each dimension, clamped at 1, until all reach 1 or MaxImageLevels is hit, counting level
// 0. Depth counts only for a volume, and a depth below 1 is taken as 1. Example 8x4 flat: 8x4,
// 4x2, 2x1, 1x1 gives 4.
int MipLevelCount(int32_t width, int32_t height, int32_t depth, bool isVolume) {
  depth = std::max(depth, 1);
  int count = 1;
  while (count < MaxImageLevels && (width > 1 || height > 1 || (isVolume && depth > 1))) {
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    if (isVolume) depth = std::max(1, depth / 2);
    ++count;
  }
  return count;
}

T3DBaseImage::T3DBaseImage() = default;
T3DBaseImage::~T3DBaseImage() = default;

// A null source changes nothing.
void T3DBaseImage::Assign(const TPersistent* source) {
  if (!source) return;
  const auto* image = dynamic_cast<const T3DBaseImage*>(source);
  if (!image) {
    T3DDataFile::Assign(source);
    return;
  }
  // The layout comes first because DataSize below reads it, and refreshes this image's level
  // offsets on the way.
  AssignLayout(*image);
  const uint32_t size = DataSize();
  const auto& from = image->fData;
  // At most DataSize bytes are copied; resize then pads a shorter source with zeros, so fData
  // always holds exactly the layout.
  fData.assign(from.begin(), from.begin() + std::min<size_t>(size, from.size()));
  fData.resize(size);
}

// Copies only descriptors and format flags; fData is left alone.
void T3DBaseImage::AssignLayout(const T3DBaseImage& image) {
  for (int i = 0; i < MaxImageLevels; ++i) {
    T3DImageLevelDesc& to = FLOD[i];
    const T3DImageLevelDesc& from = image.FLOD[i];
    to.Width = from.Width;
    to.Height = from.Height;
    to.Depth = from.Depth;
    to.Offset = from.Offset;
    to.StreamOffset = from.StreamOffset;
    to.Size = from.Size;
    to.State = from.State;
  }
  fLevelCount = image.fLevelCount;
  fColorFormat = image.fColorFormat;
  fInternalFormat = image.fInternalFormat;
  fDataType = image.fDataType;
  fElementSize = image.fElementSize;
  fCubeMap = image.fCubeMap;
  fTextureArray = image.fTextureArray;
}

// Size in bytes of one level, rounded up to a multiple of 4. A compressed image counts 4x4 blocks,
// with fElementSize as the bytes per block. An array keeps FLOD[0].Depth layers at every level.
// Example RGB8 5x3 flat: 5*3*1*3 = 45, giving 48. Example compressed 10x10 with 16-byte blocks:
// 3*3*16 = 144. Example 16x16 RGBA8 cube: 16*16*4*6 = 6144.
uint32_t T3DBaseImage::LevelSize(int32_t width, int32_t height, int32_t depth) const {
  // A cube map that is no array holds its six faces in every level: its
  // depth of 6 is those faces, not layers of each.
  int64_t layers = fTextureArray ? FLOD[0].Depth : (fCubeMap ? 1 : depth);
  if (layers == 0) layers = 1;
  int64_t w = width, h = height;
  if (IsCompressed()) {
    w = (w + 3) / 4;
    h = (h + 3) / 4;
  }
  // A height of 0 is sized as one row.
  if (h == 0) h = 1;
  int64_t size = w * h * layers * fElementSize;
  if (fCubeMap && !fTextureArray) size *= 6;
  return uint32_t((size + 3) / 4 * 4);
}

// Fills all MaxImageLevels descriptors, not just fLevelCount, each offset following the previous
// level. A non-array depth halves without a floor, so 8 becomes 4, 2, 1, 0; LevelSize then treats
// 0 as one layer.
void T3DBaseImage::UpdateLevelsInfo() {
  int32_t w = FLOD[0].Width, h = FLOD[0].Height, d = FLOD[0].Depth;
  FLOD[0].Offset = 0;
  FLOD[0].Size = LevelSize(w, h, d);
  for (int i = 1; i < MaxImageLevels; ++i) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    if (!fTextureArray) d /= 2;
    FLOD[i].Width = w;
    FLOD[i].Height = h;
    FLOD[i].Depth = d;
    FLOD[i].Offset = FLOD[i - 1].Offset + FLOD[i - 1].Size;
    FLOD[i].Size = LevelSize(w, h, d);
  }
}

// Not const: it rewrites the FLOD sizes and offsets before summing the first fLevelCount of them.
uint32_t T3DBaseImage::DataSize() {
  if (IsEmpty()) return 0;
  UpdateLevelsInfo();
  uint32_t size = 0;
  for (int i = 0; i < fLevelCount; ++i) size += FLOD[i].Size;
  return size;
}

// Later tests override earlier ones: height 1 gives 1D, then cube, volume, array. A float internal
// format from tfFLOAT_R16 to tfFLOAT_RGBA32 gives a rectangle texture above all of these.
TglTextureTarget T3DBaseImage::GetTextureTarget() const {
  TglTextureTarget target = TglTextureTarget::ttTexture2D;
  if (FLOD[0].Height == 1) target = TglTextureTarget::ttTexture1D;
  if (fCubeMap) target = TglTextureTarget::ttTextureCube;
  if (IsVolume()) target = TglTextureTarget::ttTexture3D;
  if (fTextureArray) {
    target = FLOD[0].Depth < 2 ? TglTextureTarget::ttTexture1DArray : TglTextureTarget::ttTexture2DArray;
    if (fCubeMap) target = TglTextureTarget::ttTextureCubeArray;
  }
  if (fInternalFormat >= TglInternalFormat::tfFLOAT_R16 && fInternalFormat <= TglInternalFormat::tfFLOAT_RGBA32) {
    target = TglTextureTarget::ttTextureRect;
  }
  return target;
}

// Only the descriptors and count change; fData keeps its size until the caller resizes it.
void T3DBaseImage::UnMipmap() {
  for (int i = 1; i < MaxImageLevels; ++i) {
    FLOD[i].Width = 0;
    FLOD[i].Height = 0;
    FLOD[i].Depth = 0;
  }
  fLevelCount = 1;
}

// fData is resized to hold the full chain before any level address is taken. For a volume, the
// levels are sized but no pixels are filtered into them here.
void T3DBaseImage::GenerateMipmap(TResamplingKernel filter) {
  UnMipmap();
  const int32_t width = FLOD[0].Width, height = FLOD[0].Height, depth = FLOD[0].Depth;
  if (IsVolume()) {
    fLevelCount = uint8_t(MipLevelCount(width, height, depth, true));
    fData.resize(DataSize());
    return;
  }
  fLevelCount = uint8_t(MipLevelCount(width, height, depth, false));
  fData.resize(DataSize());
  // Each layer, or each face of a cube whose depth is 6, is filtered on its own. Layer k of level
  // i starts k * Size/layers into that level. Example 8x8 RGBA8 flat: levels of 256, 64, 16 and 4
  // bytes.
  const int32_t layers = std::max(depth, 1);
  std::vector<void*> levels(size_t(fLevelCount) - 1);
  for (int32_t k = 0; k < layers; ++k) {
    for (int i = 1; i < fLevelCount; ++i) levels[i - 1] = LevelAddress(i) + k * (FLOD[i].Size / layers);
    BuildMipmapChain(LevelAddress(0) + k * (FLOD[0].Size / layers), levels, fColorFormat, fDataType, filter, width,
                     height);
  }
}

void T3DBaseImage::Narrow() {
  // Already a plain single-level, flat RGBA8 image, so there is nothing to convert.
  if (fColorFormat == GL_RGBA && FLOD[0].Depth == 0 && fDataType == GL_UNSIGNED_BYTE && fLevelCount == 1 &&
      !fTextureArray && !fCubeMap) {
    return;
  }
  // Levels are dropped before conversion, so a failure leaves one level that SetErrorImage then
  // replaces.
  UnMipmap();
  const int32_t width = FLOD[0].Width, height = FLOD[0].Height;
  // Only level 0 is converted: width*height pixels of 4 bytes.
  std::vector<uint8_t> narrow(size_t(width) * size_t(height) * 4);
  try {
    ConvertPixels(Data(), narrow.data(), fColorFormat, GL_RGBA, fDataType, GL_UNSIGNED_BYTE, width, height);
  } catch (const EGLImageUtils&) {
    GlobalLogSession().LogErrorFmt("%s: can't convert image to RGBA8 format", {ClassName()});
    SetErrorImage();
    return;
  }
  fInternalFormat = TglInternalFormat::tfRGBA8;
  fColorFormat = GL_RGBA;
  fDataType = GL_UNSIGNED_BYTE;
  fElementSize = 4;
  fTextureArray = false;
  fCubeMap = false;
  fData = std::move(narrow);
}

// Replaces the image with a 64x64 RGB8 picture: 64*64*3 = 12288 bytes, already a multiple of 4.
// The resize fits ErrorImagePicture to that size.
void T3DBaseImage::SetErrorImage() {
  UnMipmap();
  FLOD[0].Width = 64;
  FLOD[0].Height = 64;
  FLOD[0].Depth = 0;
  fColorFormat = GL_RGB;
  fInternalFormat = TglInternalFormat::tfRGB8;
  fDataType = GL_UNSIGNED_BYTE;
  fElementSize = 3;
  fCubeMap = false;
  fTextureArray = false;
  fData.assign(ErrorImagePicture.begin(), ErrorImagePicture.end());
  fData.resize(DataSize());
}

// Reads a vertical cross 3 cells wide and 4 high into six square faces. Anything else returns
// false and leaves the image as it was. Example 96x128: f = 32. A compressed 128-high cross gives
// f = 128/4/4 = 8 blocks and a face 32 pixels wide.
bool T3DBaseImage::ConvertCrossToCubeMap() {
  const int32_t width = FLOD[0].Width, height = FLOD[0].Height;
  if (fCubeMap || fTextureArray || width / 3 != height / 4 || width % 3 != 0 || height % 4 != 0 ||
      FLOD[0].Depth > 0) {
    return false;
  }
  const bool compressed = IsCompressed();
  const int32_t f = compressed ? height / 4 / 4 : height / 4;  // the face, in elements
  const size_t element = size_t(fElementSize);
  const size_t crossRow = size_t(3 * f) * element;
  const size_t faceRow = size_t(f) * element;
  // Mipmaps are rebuilt at the end only if the cross had them.
  const bool hadLevels = fLevelCount > 1;
  UnMipmap();
  std::vector<uint8_t> faces(6 * size_t(f) * faceRow);
  // The cells as (band from the top, column); the data's first row is the
  // bottom of the picture.
  const int cells[6][2] = {{1, 2}, {1, 0}, {0, 1}, {2, 1}, {1, 1}, {3, 1}};
  const uint8_t* cross = Data();
  for (int face = 0; face < 6; ++face) {
    const auto [band, column] = cells[face];
    uint8_t* out = faces.data() + size_t(face) * size_t(f) * faceRow;
    for (int32_t r = 0; r < f; ++r) {
      // Face row r is the picture row r from the top of its cell. Example f = 32, band 0: row 0
      // reads data row 4*32-1 = 127, the last one.
      const size_t topRow = size_t((4 - band) * f - 1 - r);
      const uint8_t* in = cross + topRow * crossRow + size_t(column * f) * element;
      // Faces 0 to 4 are copied row by row as they lie. Face 5 is the bottom cell, band 3, which
      // covers data rows 0 to f-1.
      if (face < 5) {
        std::memcpy(out + size_t(r) * faceRow, in, faceRow);
      } else {
        // Half a turn: rows from the bottom of the cell, elements reversed.
        const uint8_t* from = cross + size_t(r) * crossRow + size_t(column * f) * element;
        uint8_t* to = out + size_t(r) * faceRow;
        for (int32_t e = 0; e < f; ++e) {
          std::memcpy(to + size_t(e) * element, from + size_t(f - 1 - e) * element, element);
        }
      }
    }
  }
  FLOD[0].Width = compressed ? 4 * f : f;
  FLOD[0].Height = FLOD[0].Width;
  FLOD[0].Depth = 6;
  fCubeMap = true;
  fData = std::move(faces);
  // A cube level counts f*f elements times 6, rounded to 4, so this only pads rounding bytes.
  fData.resize(std::max<size_t>(fData.size(), DataSize()));
  if (hadLevels) GenerateMipmap(&LinearKernel);
  return true;
}

// Cuts the picture into col x row tiles stacked as layers, tile index ty*col+tx, starting at data
// row 0. A cube is refused. Example 256x128 with col 4 and row 2: 64x64 tiles and a depth of 8.
// Pixels beyond a whole tile on the right or top are dropped.
bool T3DBaseImage::ConvertToVolume(int32_t col, int32_t row, bool makeArray) {
  if (fCubeMap) return false;
  // An image that already has layers only toggles the array flag when that differs from makeArray.
  // Otherwise it goes on to retiling.
  if (FLOD[0].Depth > 0) {
    if (!fTextureArray && makeArray) {
      fTextureArray = true;
      return true;
    }
    if (fTextureArray && !makeArray) {
      fTextureArray = false;
      return true;
    }
  }
  // A zero or negative tile count converts nothing; the result is then makeArray.
  if (int64_t(col) * int64_t(row) <= 0) return makeArray;
  const bool compressed = IsCompressed();
  // A compressed image is cut along block boundaries, so widths here count blocks.
  const int32_t width = compressed ? (FLOD[0].Width + 3) / 4 : FLOD[0].Width;
  const int32_t height = compressed ? (FLOD[0].Height + 3) / 4 : FLOD[0].Height;
  const int32_t tw = width / col, th = height / row;
  if (tw == 0 || th == 0) return false;
  UnMipmap();
  const size_t element = size_t(fElementSize);
  const size_t rowBytes = size_t(width) * element, tileRow = size_t(tw) * element;
  std::vector<uint8_t> tiles(size_t(col) * size_t(row) * size_t(th) * tileRow);
  uint8_t* out = tiles.data();
  for (int32_t ty = 0; ty < row; ++ty) {
    for (int32_t tx = 0; tx < col; ++tx) {
      for (int32_t y = 0; y < th; ++y, out += tileRow) {
        std::memcpy(out, Data() + size_t(ty * th + y) * rowBytes + size_t(tx) * tileRow, tileRow);
      }
    }
  }
  FLOD[0].Width = compressed ? 4 * tw : tw;
  FLOD[0].Height = compressed ? 4 * th : th;
  FLOD[0].Depth = col * row;
  fTextureArray = makeArray;
  fData = std::move(tiles);
  fData.resize(std::max<size_t>(fData.size(), DataSize()));
  return true;
}

// Position of block (x, y, z) in the VTC order. Complete groups of 4 slices are interleaved: the 4
// blocks at one (x, y) of a group sit side by side. Slices past the last complete group follow in
// plain order. Example 2x2 blocks, depth 6, so e = 4: (1,0,2) gives 4*1+2 = 6, and (0,1,5) gives
// 16+(1+2)*2 = 22.
size_t VtcBlockIndex(int32_t x, int32_t y, int32_t z, int32_t blocksWide, int32_t blocksHigh, int32_t depth) {
  const int64_t e = depth / 4 * 4;
  if (z < e) return size_t(4 * (x + (y + int64_t(z / 4) * blocksHigh) * int64_t(blocksWide)) + z % 4);
  return size_t(e * blocksWide * blocksHigh + x + (y + (z - e) * int64_t(blocksHigh)) * blocksWide);
}

// Walks the blocks in image order (slice, row, column), with image counting that position. It
// copies one block of elementSize bytes each step, from VTC to image order or back. Both buffers
// need bw*bh*depth blocks.
void VtcReorder(const uint8_t* from, uint8_t* to, int32_t width, int32_t height, int32_t depth, int32_t elementSize,
                bool toImageOrder) {
  const int32_t bw = (width + 3) / 4, bh = (height + 3) / 4;
  const size_t element = size_t(elementSize);
  size_t image = 0;
  for (int32_t z = 0; z < depth; ++z) {
    for (int32_t y = 0; y < bh; ++y) {
      for (int32_t x = 0; x < bw; ++x, ++image) {
        const size_t vtc = VtcBlockIndex(x, y, z, bw, bh, depth);
        if (toImageOrder) {
          std::memcpy(to + image * element, from + vtc * element, element);
        } else {
          std::memcpy(to + vtc * element, from + image * element, element);
        }
      }
    }
  }
}

void T3DBaseImage::RegisterAsOpenGLTexture(T3DTextureHandle& handle, bool mipmapGen, GLenum texFormat,
                                           int32_t& texWidth, int32_t& texHeight, int32_t& texDepth) {
  const TglTextureTarget textureTarget = handle.Target();
  // A handle without a shape gets no upload.
  if (textureTarget == TglTextureTarget::ttNoShape) return;
  T3DContext* context = ContexteGlCore().vCurrentGLContext;
  Assert(context != nullptr, "No current rendering context");
  T3DExtensionsAndEntryPoints& gl = context->GL();
  T3DStateCache& states = context->GLStates();

  // The texture's size.
  UpdateLevelsInfo();
  bool blank = Blank();
  const int32_t width = FLOD[0].Width, height = FLOD[0].Height, depth = FLOD[0].Depth;
  int32_t w = width, h = height, d = depth;
  // Without non-power-of-two support each side is rounded up, for example 300x200 to 512x256. Only
  // width and height are then clamped to the largest size the context allows.
  if (!gl.ARB_texture_non_power_of_two) {
    w = NextPowerOfTwo(w);
    h = NextPowerOfTwo(h);
    if (d > 0) d = NextPowerOfTwo(d);
  }
  const int32_t maxSize = states.MaxTextureSize();
  w = std::min(w, maxSize);
  h = std::min(h, maxSize);
  texWidth = w;
  texHeight = h;
  texDepth = d;

  // A flat uncompressed image of another size is rescaled to it.
  int levels = fLevelCount;
  std::vector<std::vector<uint8_t>> rescaled;
  // Only a flat uncompressed image can be resampled, into rescaled[0], which then holds the single
  // level uploaded. A layered or compressed image, or a failed resampling, is uploaded blank
  // instead: storage of the right size with no pixels.
  if (w != width || h != height) {
    if (d > 0 || IsCompressed()) {
      blank = true;
    } else if (!blank) {
      try {
        rescaled.emplace_back(size_t(w) * size_t(h) * size_t(fElementSize));
        ResamplePixels(LevelAddress(0), rescaled[0].data(), fColorFormat, fDataType, &Lanczos3Kernel, width, height, w,
                       h);
        levels = 1;
      } catch (const EGLImageUtils&) {
        rescaled.clear();
        blank = true;
      }
    }
    KeepBlank(blank);
  }

  const GLenum target = GLTargetOfTextureTarget(textureTarget);
  // A name made here forgets the handle's target: it is given back.
  const GLuint name = handle.AllocateHandle();
  handle.SetTarget(textureTarget);
  const bool dsa = gl.EXT_direct_state_access;
  // Without direct state access the texture is bound on unit 0 for the
  // upload, and the unit's binding put back after it.
  const GLuint previousUnit = states.ActiveTexture();
  const GLuint previousBinding = states.GetTextureBinding(0, textureTarget);
  // The unit and binding are saved in either mode but set, and put back, only here.
  if (!dsa) {
    states.SetActiveTexture(0);
    states.SetTextureBinding(0, textureTarget, name);
  }
  // The levels' rows follow each other without padding.
  const GLuint previousAlignment = states.UnpackAlignment();
  states.SetUnpackAlignment(1);
  // With direct state access the parameter goes to the texture by name, otherwise to the texture
  // bound to target.
  auto parameter = [&](GLenum pname, GLint value) {
    if (dsa) {
      gl.TextureParameteri(name, target, pname, value);
    } else {
      gl.TexParameteri(target, pname, value);
    }
  };

  // The mipmaps of a one-level image.
  if (mipmapGen && IsMipmapTarget(target) && levels == 1) {
    if (gl.SGIS_generate_mipmap) {
      parameter(GL_GENERATE_MIPMAP, 1);
    } else if (!rescaled.empty()) {
      // From the rescaled level 0, each level at its own size.
      const int count = MipLevelCount(w, h, 0, false);
      std::vector<void*> addresses;
      for (int i = 1, lw = w, lh = h; i < count; ++i) {
        lw = std::max(1, lw / 2);
        lh = std::max(1, lh / 2);
        rescaled.emplace_back(size_t(lw) * size_t(lh) * size_t(fElementSize));
        addresses.push_back(rescaled.back().data());
      }
      BuildMipmapChain(rescaled[0].data(), addresses, fColorFormat, fDataType, &LinearKernel, w, h);
      levels = count;
    } else if (!blank) {
      GenerateMipmap(&LinearKernel);
      levels = fLevelCount;
    }
  }
  // Without the texture-lod extension the maximum level is left as the driver has it.
  if (gl.SGIS_texture_lod && levels > 1) parameter(GL_TEXTURE_MAX_LEVEL, levels - 1);

  const bool compressed = IsCompressed();
  // The pixels of a level (of a face, for a cube map).
  auto pixels = [&](int level, int face, bool cube) -> const void* {
    // A level past the rescaled buffers reuses the last one. A blank image gives nullptr, which
    // asks OpenGL for storage alone.
    if (!rescaled.empty()) return rescaled[size_t(std::min<int>(level, int(rescaled.size()) - 1))].data();
    if (blank) return nullptr;
    return cube ? LevelFaceAddress(level, face) : LevelAddress(level);
  };
  // A cube level's Size covers its six faces, so one face is a sixth of it.
  auto imageSize = [&](int level, bool cube) { return GLsizei(cube ? FLOD[level].Size / 6 : FLOD[level].Size); };
  // A compressed upload passes texFormat as the compressed format and the byte count. An
  // uncompressed one describes its source by fColorFormat and fDataType.
  auto upload1D = [&](GLenum t, int level, int32_t lw, const void* data, GLsizei size) {
    if (compressed) {
      if (dsa) gl.CompressedTextureImage1D(name, t, level, texFormat, lw, 0, size, data);
      else gl.CompressedTexImage1D(t, level, texFormat, lw, 0, size, data);
    } else if (dsa) {
      gl.TextureImage1D(name, t, level, GLint(texFormat), lw, 0, fColorFormat, fDataType, data);
    } else {
      gl.TexImage1D(t, level, GLint(texFormat), lw, 0, fColorFormat, fDataType, data);
    }
  };
  auto upload2D = [&](GLenum t, int level, int32_t lw, int32_t lh, const void* data, GLsizei size) {
    if (compressed) {
      if (dsa) gl.CompressedTextureImage2D(name, t, level, texFormat, lw, lh, 0, size, data);
      else gl.CompressedTexImage2D(t, level, texFormat, lw, lh, 0, size, data);
    } else if (dsa) {
      gl.TextureImage2D(name, t, level, GLint(texFormat), lw, lh, 0, fColorFormat, fDataType, data);
    } else {
      gl.TexImage2D(t, level, GLint(texFormat), lw, lh, 0, fColorFormat, fDataType, data);
    }
  };
  auto upload3D = [&](GLenum t, int level, int32_t lw, int32_t lh, int32_t ld, const void* data, GLsizei size) {
    if (compressed) {
      if (dsa) gl.CompressedTextureImage3D(name, t, level, texFormat, lw, lh, ld, 0, size, data);
      else gl.CompressedTexImage3D(t, level, texFormat, lw, lh, ld, 0, size, data);
    } else if (dsa) {
      gl.TextureImage3D(name, t, level, GLint(texFormat), lw, lh, ld, 0, fColorFormat, fDataType, data);
    } else {
      gl.TexImage3D(t, level, GLint(texFormat), lw, lh, ld, 0, fColorFormat, fDataType, data);
    }
  };

  // Each level's size, from the texture's.
  auto levelSize = [&](int level, int32_t& lw, int32_t& lh) {
    // Rescaled or blank levels take their size from the texture's, for example 512 at level 3
    // giving 64. Otherwise the stored descriptors are used.
    if (!rescaled.empty() || blank) {
      lw = std::max(1, w >> level);
      lh = std::max(1, h >> level);
    } else {
      lw = FLOD[level].Width;
      lh = FLOD[level].Height;
    }
  };
  using enum TglTextureTarget;
  switch (textureTarget) {
    case ttTexture1D:
      for (int i = 0; i < levels; ++i) {
        int32_t lw, lh;
        levelSize(i, lw, lh);
        upload1D(target, i, lw, pixels(i, 0, false), imageSize(i, false));
      }
      break;
    case ttTexture2D:
      for (int i = 0; i < levels; ++i) {
        int32_t lw, lh;
        levelSize(i, lw, lh);
        upload2D(target, i, lw, lh, pixels(i, 0, false), imageSize(i, false));
      }
      break;
    case ttTextureRect:
      // A rectangle texture gets level 0 only.
      upload2D(target, 0, w, h, pixels(0, 0, false), imageSize(0, false));
      break;
    case ttTexture1DArray:
      for (int i = 0; i < levels; ++i) {
        int32_t lw, lh;
        levelSize(i, lw, lh);
        // For a 1D array the height is the layer count.
        upload2D(target, i, lw, std::max(d, 1), pixels(i, 0, false), imageSize(i, false));
      }
      break;
    case ttTexture3D: {
      // With VTC the blocks of each level are reordered into a scratch buffer sized for level 0,
      // the largest. A blank image is never reordered.
      const bool vtc = compressed && gl.NV_texture_compression_vtc && !blank;
      std::vector<uint8_t> scratch(vtc ? FLOD[0].Size : 0);
      int32_t ld = d;
      for (int i = 0; i < levels; ++i) {
        int32_t lw, lh;
        levelSize(i, lw, lh);
        const void* data = pixels(i, 0, false);
        if (vtc) {
          VtcReorder(LevelAddress(i), scratch.data(), lw, lh, std::max(ld, 1), fElementSize, false);
          data = scratch.data();
        }
        upload3D(target, i, lw, lh, std::max(ld, 1), data, imageSize(i, false));
        // The texture's depth halves per level with a floor of 1, in step with the level sizes.
        ld = std::max(1, ld / 2);
      }
      break;
    }
    case ttTexture2DArray:
    case ttTextureCubeArray:
      for (int i = 0; i < levels; ++i) {
        int32_t lw, lh;
        levelSize(i, lw, lh);
        upload3D(target, i, lw, lh, d, pixels(i, 0, false), imageSize(i, false));
      }
      break;
    case ttTextureCube:
      for (int i = 0; i < levels; ++i) {
        int32_t lw, lh;
        levelSize(i, lw, lh);
        for (int face = 0; face < 6; ++face) {
          // The six face targets are consecutive values from GL_TEXTURE_CUBE_MAP_POSITIVE_X.
          upload2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), i, lw, lh, pixels(i, face, true),
                   imageSize(i, true));
        }
      }
      break;
    default:
      break;
  }
  states.SetUnpackAlignment(previousAlignment);
  if (!dsa) {
    states.SetTextureBinding(0, textureTarget, previousBinding);
    states.SetActiveTexture(previousUnit);
  }
}

// Replaces the image with the levels of the handle's texture in the current context, or else in
// the handle's own. It returns false without a context, without a texture made in that context, or
// for a record marked changed. The context is activated, and the guard below deactivates it on
// every return.
bool T3DBaseImage::AssignFromTexture(T3DTextureHandle& handle, bool castToFormat, TglInternalFormat intFormat,
                                     GLenum colorFormat, GLenum dataType) {
  T3DContext* context = ContexteGlCore().vCurrentGLContext;
  if (!context) context = handle.RenderingContext();
  if (!context) return false;
  const TglTextureTarget textureTarget = handle.Target();
  context->Activate();
  struct TDeactivation {
    T3DContext* context;
    ~TDeactivation() { context->Deactivate(); }
  } deactivation{context};
  const GLuint name = handle.AllocateHandle();
  handle.SetTarget(textureTarget);
  const T3DRCHandle* record = handle.FindContextHandle(context);
  if (name == 0 || !record || record->FHandle == 0 || record->FChanged) return false;

  T3DExtensionsAndEntryPoints& gl = context->GL();
  T3DStateCache& states = context->GLStates();
  const GLenum target = GLTargetOfTextureTarget(textureTarget);
  states.SetActiveTexture(0);
  states.SetTextureBinding(0, textureTarget, name);
  using enum TglTextureTarget;
  const bool cube = textureTarget == ttTextureCube;
  const bool array =
      textureTarget == ttTexture1DArray || textureTarget == ttTexture2DArray || textureTarget == ttTextureCubeArray;
  const bool withDepth =
      textureTarget == ttTexture3D || textureTarget == ttTexture2DArray || textureTarget == ttTextureCubeArray;
  const GLenum queried = cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X) : target;
  GLint maxLevel = 0;
  // GL_TEXTURE_MAX_LEVEL is widened before adding one, so the bound cannot overflow.
  gl.GetTexParameteriv(target, GL_TEXTURE_MAX_LEVEL, &maxLevel);
  // The highest level is a count of levels one above it.
  int64_t levelBound = int64_t(maxLevel) + 1;

  // The levels, their size and formats, gathered before the image changes.
  int levels = 0;
  int32_t width = 0, height = 0, depth = 0;
  TglInternalFormat format = intFormat;
  GLenum baseFormat = 0, type = 0;
  while (levels < MaxImageLevels && levels < levelBound) {
    GLint internal = 1;
    gl.GetTexLevelParameteriv(queried, levels, GL_TEXTURE_INTERNAL_FORMAT, &internal);
    GLint levelWidth = 0;
    gl.GetTexLevelParameteriv(queried, levels, GL_TEXTURE_WIDTH, &levelWidth);
    // An internal format left at 1 or a width of 0 marks the first missing level and ends the
    // count.
    if (internal == 1 || levelWidth == 0) break;
    if (levels == 0) {
      GLint h = 0, d = 0;
      gl.GetTexLevelParameteriv(queried, 0, GL_TEXTURE_HEIGHT, &h);
      if (withDepth) gl.GetTexLevelParameteriv(queried, 0, GL_TEXTURE_DEPTH, &d);
      width = levelWidth;
      height = h;
      depth = d;
      // Sizes the driver could not have made are refused before any block
      // is sized from them.
      const GLint maxSize = textureTarget == ttTexture3D ? states.Max3DTextureSize()
                            : cube                       ? states.MaxCubeTextureSize()
                                                         : states.MaxTextureSize();
      if (width < 1 || height < 1 || depth < 0 || width > maxSize || height > maxSize ||
          depth > std::max<GLint>(maxSize, 2048)) {
        return false;
      }
      // castToFormat takes the texture's own format; nonzero colorFormat or dataType then override
      // the derived base format and type.
      if (castToFormat) format = TextureFormatOfInternalFormat(GLenum(internal));
      BaseFormatAndTypeOfTextureFormat(format, baseFormat, type);
      if (colorFormat != 0) baseFormat = colorFormat;
      if (dataType != 0) type = dataType;
      // No more levels are read than the full chain of level 0 has. Float formats, which
      // GetTextureTarget maps to rectangle textures, keep one level.
      levelBound = std::min<int64_t>(levelBound, MipLevelCount(width, height, depth, textureTarget == ttTexture3D));
      if (format >= TglInternalFormat::tfFLOAT_R16 && format <= TglInternalFormat::tfFLOAT_RGBA32) levelBound = 1;
    }
    ++levels;
  }
  // A texture with no readable level leaves the image blank, which still counts as success.
  if (levels == 0) {
    KeepBlank(true);
    gl.CheckError();
    return true;
  }

  UnMipmap();
  FLOD[0].Width = width;
  FLOD[0].Height = height;
  FLOD[0].Depth = depth;
  fLevelCount = uint8_t(levels);
  fInternalFormat = format;
  fColorFormat = baseFormat;
  fDataType = type;
  // A cube array sets both flags, so LevelSize treats it as layers and not as six faces.
  fCubeMap = cube || textureTarget == ttTextureCubeArray;
  fTextureArray = array;
  const bool compressed = IsCompressed();
  // Element size is bytes per block when compressed, per pixel otherwise.
  fElementSize = compressed ? int32_t(CompressedBlockSize(InternalFormatOfTextureFormat(format)))
                            : PixelSizeOfFormatAndType(baseFormat, type);
  // The zero fill is sized by DataSize, which also lays out the offsets and sizes the reads below
  // write into.
  fData.assign(DataSize(), 0);
  KeepBlank(false);

  const GLuint previousAlignment = states.PackAlignment();
  states.SetPackAlignment(1);
  // Only a compressed volume of two or more slices is read in VTC order and reordered into image
  // order through scratch.
  const bool vtc = compressed && gl.NV_texture_compression_vtc && depth >= 2 && !array;
  std::vector<uint8_t> scratch(vtc ? FLOD[0].Size : 0);
  for (int face = 0; face < (cube ? 6 : 1); ++face) {
    const GLenum faceTarget = cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : target;
    for (int i = 0; i < levels; ++i) {
      uint8_t* to = cube ? LevelFaceAddress(i, face) : LevelAddress(i);
      if (!compressed) {
        gl.GetTexImage(faceTarget, i, fColorFormat, fDataType, to);
      } else if (vtc) {
        gl.GetCompressedTexImage(faceTarget, i, scratch.data());
        VtcReorder(scratch.data(), to, FLOD[i].Width, FLOD[i].Height, std::max(FLOD[i].Depth, 1), fElementSize, true);
      } else {
        gl.GetCompressedTexImage(faceTarget, i, to);
      }
    }
  }
  states.SetPackAlignment(previousAlignment);
  gl.CheckError();
  return true;
}

}  // namespace gl
