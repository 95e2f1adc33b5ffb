#include "gl/materials/base_image.h"

#include <algorithm>
#include <cstring>

#include "gl/core/logger.h"

namespace gl {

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

void T3DBaseImage::Assign(const TPersistent* source) {
  if (!source) return;
  const auto* image = dynamic_cast<const T3DBaseImage*>(source);
  if (!image) {
    T3DDataFile::Assign(source);
    return;
  }
  for (int i = 0; i < MaxImageLevels; ++i) {
    T3DImageLevelDesc& to = FLOD[i];
    const T3DImageLevelDesc& from = image->FLOD[i];
    to.Width = from.Width;
    to.Height = from.Height;
    to.Depth = from.Depth;
    to.Offset = from.Offset;
    to.StreamOffset = from.StreamOffset;
    to.Size = from.Size;
    to.State = from.State;
  }
  fLevelCount = image->fLevelCount;
  fColorFormat = image->fColorFormat;
  fInternalFormat = image->fInternalFormat;
  fDataType = image->fDataType;
  fElementSize = image->fElementSize;
  fCubeMap = image->fCubeMap;
  fTextureArray = image->fTextureArray;
  const uint32_t size = DataSize();
  const auto& from = image->fData;
  fData.assign(from.begin(), from.begin() + std::min<size_t>(size, from.size()));
  fData.resize(size);
}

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
  if (h == 0) h = 1;
  int64_t size = w * h * layers * fElementSize;
  if (fCubeMap && !fTextureArray) size *= 6;
  return uint32_t((size + 3) / 4 * 4);
}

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

uint32_t T3DBaseImage::DataSize() {
  if (IsEmpty()) return 0;
  UpdateLevelsInfo();
  uint32_t size = 0;
  for (int i = 0; i < fLevelCount; ++i) size += FLOD[i].Size;
  return size;
}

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

void T3DBaseImage::UnMipmap() {
  for (int i = 1; i < MaxImageLevels; ++i) {
    FLOD[i].Width = 0;
    FLOD[i].Height = 0;
    FLOD[i].Depth = 0;
  }
  fLevelCount = 1;
}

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
  const int32_t layers = std::max(depth, 1);
  std::vector<void*> levels(size_t(fLevelCount) - 1);
  for (int32_t k = 0; k < layers; ++k) {
    for (int i = 1; i < fLevelCount; ++i) levels[i - 1] = LevelAddress(i) + k * (FLOD[i].Size / layers);
    BuildMipmapChain(LevelAddress(0) + k * (FLOD[0].Size / layers), levels, fColorFormat, fDataType, filter, width,
                     height);
  }
}

void T3DBaseImage::Narrow() {
  if (fColorFormat == GL_RGBA && FLOD[0].Depth == 0 && fDataType == GL_UNSIGNED_BYTE && fLevelCount == 1 &&
      !fTextureArray && !fCubeMap) {
    return;
  }
  UnMipmap();
  const int32_t width = FLOD[0].Width, height = FLOD[0].Height;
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
      const size_t topRow = size_t((4 - band) * f - 1 - r);
      const uint8_t* in = cross + topRow * crossRow + size_t(column * f) * element;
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
  fData.resize(std::max<size_t>(fData.size(), DataSize()));
  if (hadLevels) GenerateMipmap(&LinearKernel);
  return true;
}

bool T3DBaseImage::ConvertToVolume(int32_t col, int32_t row, bool makeArray) {
  if (fCubeMap) return false;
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
  if (int64_t(col) * int64_t(row) <= 0) return makeArray;
  const bool compressed = IsCompressed();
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

}  // namespace gl
