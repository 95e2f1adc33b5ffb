// The base image: the level table, the texture target, mipmaps per layer,
// narrowing and the error image, and the reorganisations into a cube map
// and a volume.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/materials/base_image.h"
#include "tests/gl/materials/test_image.h"
#include "tests/gl/support/capturing_log.h"

using namespace gl;
using testsupport::TTestImage;

// A default image reports one RGBA8 level of 4-byte elements while holding no bytes and a null
// data pointer.
TEST(BaseImage, NewImage) {
  T3DBaseImage image;
  EXPECT_EQ(image.LevelCount(), 1);
  EXPECT_EQ(image.ColorFormat(), GLenum(GL_RGBA));
  EXPECT_EQ(image.InternalFormat(), TglInternalFormat::tfRGBA8);
  EXPECT_EQ(image.DataType(), GLenum(GL_UNSIGNED_BYTE));
  EXPECT_EQ(image.ElementSize(), 4);
  EXPECT_TRUE(image.IsEmpty());
  EXPECT_EQ(image.DataSize(), 0u);
  EXPECT_EQ(image.Data(), nullptr);
}

TEST(BaseImage, LevelTable) {
  TTestImage big;
  // Level 0 is 256 × 256 × 4 = 262144 bytes, and level 1 of 65536 begins there; halving down to 1
  // × 1 gives nine levels, 4 × 87381 = 349524 bytes in all.
  big.Shape(256, 256).Fill().GenerateMipmap(&LinearKernel);
  EXPECT_EQ(big.LevelCount(), 9);
  EXPECT_EQ(big.LevelOffset(1), 262144u);
  EXPECT_EQ(big.LevelSizeInByte(1), 65536u);
  EXPECT_EQ(big.LevelWidth(8), 1);
  EXPECT_EQ(big.LevelHeight(8), 1);
  EXPECT_EQ(big.LevelSizeInByte(8), 4u);
  EXPECT_EQ(big.DataSize(), 349524u);
  EXPECT_EQ(big.Bytes().size(), 349524u);
  // Only level 0 remains, and a level past the count reads width 0.
  big.UnMipmap();
  EXPECT_EQ(big.LevelCount(), 1);
  EXPECT_EQ(big.LevelWidth(1), 0);
  EXPECT_EQ(big.DataSize(), 262144u);

  // Each case shapes a fresh image through a lambda and gives the expected byte sizes of levels 0
  // and 1.
  struct Case {
    const char* what;
    std::unique_ptr<TTestImage> image;
    uint32_t level0, level1;
  };
  std::vector<Case> cases;
  auto add = [&](const char* what, auto shape, uint32_t level0, uint32_t level1) {
    cases.push_back({what, std::make_unique<TTestImage>(), level0, level1});
    shape(*cases.back().image);
  };
  // Sizes round up to a multiple of 4 for each level, not for each row: 3 × 5 × 3 = 45 becomes 48.
  add("3 x 5 RGB, rounded up to 4 bytes", [](TTestImage& i) {
    i.Shape(3, 5).Format(GL_RGB, TglInternalFormat::tfRGB8, GL_UNSIGNED_BYTE, 3);
  }, 48, 8);  // level 1: 1 x 2, 6 bytes
  // All six faces count at each level: 1536 bytes at 8 × 8 and 384 at 4 × 4.
  add("cube map: six faces", [](TTestImage& i) { i.Shape(8, 8).Kind(true, false); }, 8 * 8 * 4 * 6, 4 * 4 * 4 * 6);
  add("array: its layers at every level", [](TTestImage& i) { i.Shape(8, 8, 3).Kind(false, true); }, 8 * 8 * 4 * 3,
      4 * 4 * 4 * 3);
  // Unlike array layers, a volume's depth halves: 8 × 8 × 4, then 4 × 4 × 2.
  add("volume: depth halved", [](TTestImage& i) { i.Shape(8, 8, 4); }, 8 * 8 * 4 * 4, 4 * 4 * 4 * 2);
  // DXT1 stores 8-byte blocks of 4 × 4 and rounds partial blocks up: 10 wide needs 3 blocks, so 3
  // × 3 × 8 = 72, and 5 × 5 needs 2 × 2 blocks, so 32.
  add("DXT1 in blocks", [](TTestImage& i) {
    i.Shape(10, 10).Format(GL_RGBA, TglInternalFormat::tfCOMPRESSED_RGB_S3TC_DXT1, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8);
  }, 3 * 3 * 8, 2 * 2 * 8);
  for (Case& c : cases) {
    // The level table comes from the shape alone, without pixel data or generated mipmaps.
    c.image->UpdateLevelsInfo();
    EXPECT_EQ(c.image->LevelSizeInByte(0), c.level0) << c.what;
    EXPECT_EQ(c.image->LevelSizeInByte(1), c.level1) << c.what;
    EXPECT_EQ(c.image->LevelOffset(1), c.level0) << c.what;
  }

  // 16 levels at most, whatever the size.
  EXPECT_EQ(MipLevelCount(65536, 1, 0, false), 16);
  // 256 halves eight times to reach 1, which gives nine levels; 65536 would need seventeen, hence
  // the cap.
  EXPECT_EQ(MipLevelCount(256, 256, 0, false), 9);
  // With the last argument true the depth 16 also counts (16, 8, 4, 2, 1: five levels); with it
  // false only the 4 × 4 face counts (4, 2, 1: three).
  EXPECT_EQ(MipLevelCount(4, 4, 16, true), 5);
  EXPECT_EQ(MipLevelCount(4, 4, 16, false), 3);
}

TEST(BaseImage, TextureTarget) {
  struct Case {
    int32_t width, height, depth;
    bool cube, array;
    TglInternalFormat format;
    TglTextureTarget expected;
  };
  using enum TglTextureTarget;
  const TglInternalFormat rgba8 = TglInternalFormat::tfRGBA8;
  // Height 1 gives 1D, a depth gives 3D, and the cube and array flags give their kinds. An array
  // of depth 1 is a 1D array. Both float formats give the rectangle target, even with a depth and
  // the array flag.
  const Case cases[] = {
      {16, 16, 0, false, false, rgba8, ttTexture2D},
      {16, 1, 0, false, false, rgba8, ttTexture1D},
      {16, 16, 4, false, false, rgba8, ttTexture3D},
      {16, 16, 0, true, false, rgba8, ttTextureCube},
      {16, 16, 1, false, true, rgba8, ttTexture1DArray},
      {16, 16, 3, false, true, rgba8, ttTexture2DArray},
      {16, 16, 12, true, true, rgba8, ttTextureCubeArray},
      {16, 16, 0, false, false, TglInternalFormat::tfFLOAT_RGBA16, ttTextureRect},
      {16, 16, 4, false, true, TglInternalFormat::tfFLOAT_R16, ttTextureRect},
  };
  for (const Case& c : cases) {
    TTestImage image;
    image.Shape(c.width, c.height, c.depth).Kind(c.cube, c.array).Format(GL_RGBA, c.format, GL_UNSIGNED_BYTE, 4);
    EXPECT_EQ(image.GetTextureTarget(), c.expected) << c.width << "x" << c.height << "x" << c.depth;
  }
}

// Every layer of an array is reduced on its own.
TEST(BaseImage, MipmapsPerLayer) {
  TTestImage array;
  // Each 4 × 4 layer is 64 bytes, so layer 1 is bytes 64 to 127 of level 0, copied before
  // filtering.
  array.Shape(4, 4, 2).Kind(false, true).Fill();
  const std::vector<uint8_t> layer1(array.Bytes().begin() + 64, array.Bytes().begin() + 128);
  array.GenerateMipmap(&LinearKernel);
  ASSERT_EQ(array.LevelCount(), 3);
  std::vector<uint8_t> level1(16), level2(4);
  void* const levels[] = {level1.data(), level2.data()};
  // The expected chain is built from layer 1 alone: 2 × 2 (16 bytes), then 1 × 1 (4 bytes). Each
  // part follows layer 0's part of its level.
  BuildMipmapChain(layer1.data(), levels, GL_RGBA, GL_UNSIGNED_BYTE, &LinearKernel, 4, 4);
  EXPECT_EQ(std::vector<uint8_t>(array.LevelAddress(1) + 16, array.LevelAddress(1) + 32), level1);
  EXPECT_EQ(std::vector<uint8_t>(array.LevelAddress(2) + 4, array.LevelAddress(2) + 8), level2);

  TTestImage volume;
  volume.Shape(4, 4, 4).Fill().GenerateMipmap(&LinearKernel);
  EXPECT_EQ(volume.LevelCount(), 3);
  EXPECT_EQ(volume.Bytes().size(), volume.DataSize()) << "levels sized, not filled";
}

TEST(BaseImage, NarrowAndErrorImage) {
  TTestImage image;
  image.SetErrorImage();
  EXPECT_EQ(image.LevelWidth(0), 64);
  EXPECT_EQ(image.ColorFormat(), GLenum(GL_RGB));
  EXPECT_EQ(image.InternalFormat(), TglInternalFormat::tfRGB8);
  EXPECT_EQ(image.DataSize(), 12288u);
  EXPECT_EQ(0, std::memcmp(image.Data(), ErrorImagePicture.data(), ErrorImagePicture.size()));

  // Narrowing turns RGB into RGBA8. Each pixel keeps its colour bytes, so pixel p's red moves from
  // byte 3p to byte 4p, and it gains an alpha of 255: 16384 bytes in all.
  image.Narrow();
  EXPECT_EQ(image.ColorFormat(), GLenum(GL_RGBA));
  EXPECT_EQ(image.InternalFormat(), TglInternalFormat::tfRGBA8);
  EXPECT_EQ(image.ElementSize(), 4);
  EXPECT_EQ(image.LevelCount(), 1);
  EXPECT_EQ(image.DataSize(), 64u * 64 * 4);
  for (size_t p = 0; p < 64 * 64; ++p) {
    ASSERT_EQ(image.Data()[4 * p], ErrorImagePicture[3 * p]);
    ASSERT_EQ(image.Data()[4 * p + 3], 255);
  }

  gl::GardeContexteGlCore guard;
  const auto log = testsupport::CaptureLog();
  TTestImage refused;
  // A depth format has no RGBA8 conversion, so Narrow logs one error naming the class and puts the
  // RGB error image in place of the picture.
  refused.Shape(2, 2).Format(GL_DEPTH_COMPONENT, TglInternalFormat::tfRGBA8, GL_UNSIGNED_BYTE, 1).Fill();
  refused.Narrow();
  ASSERT_EQ(log->lines.size(), 1u);
  EXPECT_EQ(log->lines[0].first, TLogLevel::lkError);
  EXPECT_EQ(log->lines[0].second, "TTestImage: can't convert image to RGBA8 format");
  EXPECT_EQ(refused.LevelWidth(0), 64) << "the error image";
  EXPECT_EQ(refused.ColorFormat(), GLenum(GL_RGB));
}

TEST(BaseImage, CrossToCubeMap) {
  // Six distinct colours in the cells of a vertical cross (rows stored
  // bottom first): the cell at (band from the top, column) has colour
  // 10 × band + column, its pixel (x, y from the cell's top) the bytes
  // (colour, x, y, 255).
  const int32_t f = 32;
  TTestImage cross;
  cross.Shape(3 * f, 4 * f).Fill();
  for (int32_t y = 0; y < 4 * f; ++y) {
    for (int32_t x = 0; x < 3 * f; ++x) {
      const int32_t fromTop = 4 * f - 1 - y;
      uint8_t* p = cross.Data() + (size_t(y) * 3 * f + x) * 4;
      p[0] = uint8_t(10 * (fromTop / f) + x / f);
      p[1] = uint8_t(x % f);
      p[2] = uint8_t(fromTop % f);
      p[3] = 255;
    }
  }
  // A 3 : 4 picture converts: 96 × 128 becomes six 32 × 32 faces, stored as a depth of six.
  ASSERT_TRUE(cross.ConvertCrossToCubeMap());
  EXPECT_TRUE(cross.CubeMap());
  EXPECT_EQ(cross.LevelWidth(0), f);
  EXPECT_EQ(cross.LevelHeight(0), f);
  EXPECT_EQ(cross.LevelDepth(0), 6);
  EXPECT_EQ(cross.DataSize(), uint32_t(6 * f * f * 4));
  // The expected cell for each face: 12 and 10 are the right and left cells of the middle band, 1
  // the top, 21 the cell below the centre, 11 the centre and 31 the foot.
  const int cells[6] = {12, 10, 1, 21, 11, 31};
  for (int face = 0; face < 6; ++face) {
    const uint8_t* data = cross.LevelFaceAddress(0, face);
    for (int32_t r : {0, 5, f - 1}) {
      for (int32_t e : {0, 7, f - 1}) {
        const uint8_t* p = data + (size_t(r) * f + e) * 4;
        // Face rows come out top first, so row r holds y = r from the cell's top. Face 5, from the
        // foot of the cross, is turned half round: its row r and element e read y = f − 1 − r and
        // x = f − 1 − e.
        const bool turned = face == 5;
        EXPECT_EQ(p[0], cells[face]) << face;
        EXPECT_EQ(p[1], turned ? f - 1 - e : e) << face << " row " << r;
        EXPECT_EQ(p[2], turned ? f - 1 - r : r) << face << " element " << e;
      }
    }
  }

  TTestImage other;
  // 100 × 128 is not 3 : 4, so the call refuses and leaves the bytes, the width and the cube flag
  // untouched.
  other.Shape(100, 128).Fill();
  const auto before = other.Bytes();
  EXPECT_FALSE(other.ConvertCrossToCubeMap());
  EXPECT_EQ(other.Bytes(), before);
  EXPECT_EQ(other.LevelWidth(0), 100);
  EXPECT_FALSE(other.CubeMap());
}

TEST(BaseImage, ToVolume) {
  // Tiles of 32 x 32 from a 64 x 64 picture: (tile row, tile column) in
  // byte 0 of each pixel.
  TTestImage image;
  image.Shape(64, 64).Fill();
  for (int32_t y = 0; y < 64; ++y) {
    for (int32_t x = 0; x < 64; ++x) image.Data()[(size_t(y) * 64 + x) * 4] = uint8_t(10 * (y / 32) + x / 32);
  }
  TTestImage unchanged;
  unchanged.Assign(&image);
  // A count of 0 succeeds, yet it leaves the copy's bytes and its zero depth as they were.
  EXPECT_TRUE(unchanged.ConvertToVolume(0, 2, true));
  EXPECT_EQ(unchanged.Bytes(), image.Bytes());
  EXPECT_EQ(unchanged.LevelDepth(0), 0);

  ASSERT_TRUE(image.ConvertToVolume(2, 2, false));
  EXPECT_EQ(image.LevelWidth(0), 32);
  EXPECT_EQ(image.LevelHeight(0), 32);
  EXPECT_EQ(image.LevelDepth(0), 4);
  EXPECT_FALSE(image.TextureArray());
  EXPECT_TRUE(image.IsVolume());
  // Slices follow storage order: first the tiles of storage rows 0 to 31 (0, 1), then those of
  // rows 32 to 63 (10, 11).
  const int tiles[4] = {0, 1, 10, 11};
  for (int t = 0; t < 4; ++t) {
    for (size_t p : {size_t(0), size_t(31), size_t(32 * 32 - 1)}) {
      EXPECT_EQ(image.Data()[(size_t(t) * 32 * 32 + p) * 4], tiles[t]) << t;
    }
  }
  EXPECT_TRUE(image.ConvertToVolume(2, 2, true)) << "a volume becomes an array";
  EXPECT_TRUE(image.TextureArray());

  TTestImage cube;
  cube.Shape(8, 8).Kind(true, false);
  // A cube map cannot be tiled into a volume, so the call returns false.
  EXPECT_FALSE(cube.ConvertToVolume(2, 2, false));
}
