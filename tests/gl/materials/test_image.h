#pragma once
// A base image whose sizes, formats and level count the tests set.
#include <cstdint>
#include <vector>

#include "gl/materials/base_image.h"

namespace testsupport {

// The sizes and formats are set through the fields (the RGBA image sets
// them through its own operations).
class TTestImage : public gl::T3DBaseImage {
 public:
  TTestImage& Shape(int32_t width, int32_t height, int32_t depth = 0) {
    FLOD[0].Width = width;
    FLOD[0].Height = height;
    FLOD[0].Depth = depth;
    return *this;
  }
  TTestImage& Format(GLenum colorFormat, gl::TglInternalFormat internalFormat, GLenum dataType, int32_t elementSize) {
    fColorFormat = colorFormat;
    fInternalFormat = internalFormat;
    fDataType = dataType;
    fElementSize = elementSize;
    return *this;
  }
  TTestImage& Kind(bool cubeMap, bool array) {
    fCubeMap = cubeMap;
    fTextureArray = array;
    return *this;
  }
  TTestImage& Fill() {
    fData.resize(DataSize());
    for (size_t i = 0; i < fData.size(); ++i) fData[i] = uint8_t(i * 7 + i / 251);
    return *this;
  }
  TTestImage& Levels(int count) {
    fLevelCount = uint8_t(count);
    return *this;
  }
  std::vector<uint8_t>& Bytes() { return fData; }
};

}  // namespace testsupport
