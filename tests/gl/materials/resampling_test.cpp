// Resampling and mipmap building: the kernels, the positions the scales put
// the destination pixels at, and invariants (the weights are not
// normalised, so no image library gives the same numbers): a constant
// picture stays constant where the weights sum to one, a mirrored picture
// gives a mirrored result.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "gl/materials/image_utils.h"
#include "tests/gl/materials/conversion_error.h"

using namespace gl;
using testsupport::ConversionErrorOf;

namespace {

// A linear kernel that notes the fractional parts of its arguments.
std::set<float> arguments;
float RecordingKernel(float x) {
  arguments.insert(x - std::floor(x));
  return LinearKernel(x);
}

std::vector<float> RandomPicture(int32_t width, int32_t height, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(0, 1);
  std::vector<float> p(size_t(width) * height * 4);
  for (auto& v : p) v = value(random);
  return p;
}

}  // namespace

TEST(Resampling, Kernels) {
  struct Case {
    TResamplingKernel kernel;
    float x, expected;
  };
  const Case cases[] = {
      {&LinearKernel, 0.25f, 0.75f}, {&LinearKernel, -1, 0},  {&LinearKernel, 0, 1},     {&LinearKernel, 1.5f, 0},
      {&Lanczos3Kernel, 0, 1},       {&Lanczos3Kernel, 3, 0}, {&Lanczos3Kernel, 4, 0},   {&Lanczos3Kernel, -3.5f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.kernel(c.x), c.expected) << c.x;
  EXPECT_NEAR(Lanczos3Kernel(1), 0, 1e-6);
  EXPECT_NEAR(Lanczos3Kernel(2), 0, 1e-6);
  // u = π x |x|: the kernel is odd in x before the square, even after it.
  EXPECT_EQ(Lanczos3Kernel(0.5f), Lanczos3Kernel(-0.5f));
  EXPECT_GT(Lanczos3Kernel(0.5f), 0.5f);
}

TEST(Resampling, ScalesAndPositions) {
  // 2 × 2 to 3 × 3: the corners stay, the centre is the mean.
  const std::vector<uint8_t> square = {0, 0, 0, 255, 100, 0, 0, 255, 200, 0, 0, 255, 40, 0, 0, 255};
  std::vector<uint8_t> nine(9 * 4);
  ResamplePixels(square.data(), nine.data(), GL_RGBA, GL_UNSIGNED_BYTE, &LinearKernel, 2, 2, 3, 3);
  EXPECT_EQ(nine[0], 0);
  EXPECT_EQ(nine[4 * 2], 100);
  EXPECT_EQ(nine[4 * 6], 200);
  EXPECT_EQ(nine[4 * 8], 40);
  EXPECT_EQ(nine[4 * 4], 85) << "the mean of the four";
  EXPECT_EQ(nine[4 * 1], 50);
  EXPECT_EQ(nine[4 * 4 + 3], 255);

  // The same size reproduces the picture.
  const auto picture = RandomPicture(7, 5, 1);
  std::vector<float> same(picture.size());
  ResamplePixels(picture.data(), same.data(), GL_RGBA, GL_FLOAT, &LinearKernel, 7, 5, 7, 5);
  for (size_t i = 0; i < picture.size(); ++i) EXPECT_NEAR(same[i], picture[i], 1e-6) << i;

  // A source one pixel wide takes the destination's width as its scale:
  // the four columns sit at 0, 1/4, 1/2 and 3/4.
  arguments.clear();
  const uint8_t one[4] = {9, 9, 9, 9};
  std::vector<uint8_t> four(16);
  ResamplePixels(one, four.data(), GL_RGBA, GL_UNSIGNED_BYTE, &RecordingKernel, 1, 1, 4, 1);
  EXPECT_EQ(arguments, (std::set<float>{0, 0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(four, std::vector<uint8_t>(16, 9));

  // A destination of one pixel is a minification that covers the source.
  std::vector<float> dot(4);
  const std::vector<float> constant(6 * 4 * 4, 0.5f);
  ResamplePixels(constant.data(), dot.data(), GL_RGBA, GL_FLOAT, &LinearKernel, 6, 4, 1, 1);
  for (float v : dot) EXPECT_NEAR(v, 0.5f, 1e-5);

  // Nothing for a size below 1.
  std::vector<uint8_t> untouched(16, 0xCD);
  ResamplePixels(one, untouched.data(), GL_RGBA, GL_UNSIGNED_BYTE, &LinearKernel, 1, 0, 4, 1);
  ResamplePixels(one, untouched.data(), GL_RGBA, GL_UNSIGNED_BYTE, &LinearKernel, 1, 1, 4, 0);
  ResamplePixels(one, untouched.data(), GL_RGBA, GL_UNSIGNED_BYTE, &LinearKernel, 0, 1, 4, 1);
  EXPECT_EQ(untouched, std::vector<uint8_t>(16, 0xCD));
}

// Mirrored away from the borders: the source indices beyond the borders
// reflect about the first pixel (−1 reads 1) but about the middle of the
// last (S reads S − 1), so only the pixels whose window stays inside the
// source mirror exactly.
TEST(Resampling, MirroredPictureGivesMirroredResult) {
  const int32_t sw = 100, sh = 60, dw = 37, dh = 23;
  const auto picture = RandomPicture(sw, sh, 2);
  std::vector<float> mirrored(picture.size());
  for (int32_t y = 0; y < sh; ++y) {
    for (int32_t x = 0; x < sw; ++x) {
      for (int c = 0; c < 4; ++c)
        mirrored[(size_t(y) * sw + x) * 4 + c] = picture[(size_t(y) * sw + (sw - 1 - x)) * 4 + c];
    }
  }
  for (TResamplingKernel kernel : {&LinearKernel, &Lanczos3Kernel}) {
    for (auto [w, h] : {std::pair{dw, dh}, std::pair{128, 64}}) {
      std::vector<float> a(size_t(w) * h * 4), b(a.size());
      ResamplePixels(picture.data(), a.data(), GL_RGBA, GL_FLOAT, kernel, sw, sh, w, h);
      ResamplePixels(mirrored.data(), b.data(), GL_RGBA, GL_FLOAT, kernel, sw, sh, w, h);
      auto inside = [](int32_t j, int32_t source, int32_t destination) {
        const float scale = float(destination - 1) / float(source - 1);
        const float center = float(j) / scale;
        const float window = scale < 1 ? float(KernelWindow) / scale : float(KernelWindow);
        return std::floor(center - window) >= 0 && std::ceil(center + window) <= float(source - 1);
      };
      int mirroredPixels = 0;
      for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
          if (!inside(x, sw, w) || !inside(w - 1 - x, sw, w)) continue;
          ++mirroredPixels;
          for (int c = 0; c < 4; ++c) {
            ASSERT_NEAR(a[(size_t(y) * w + x) * 4 + c], b[(size_t(y) * w + (w - 1 - x)) * 4 + c], 1e-4)
                << w << "x" << h << " at " << x << ", " << y;
          }
        }
      }
      EXPECT_GT(mirroredPixels, w * h / 4) << w << "x" << h;
    }
  }
}

TEST(Resampling, MipmapChain) {
  // 4 × 4 into two levels: 2 × 2, then 1 × 1 from the 2 × 2 level at the
  // scale 0.25, whose weights per axis are 0.3125 for the first pixel and
  // 0.6875 for the second (mirrored indices included).
  const auto picture = RandomPicture(4, 4, 3);
  std::vector<float> level1(2 * 2 * 4, -1), level2(4, -1);
  void* const levels[] = {level1.data(), level2.data()};
  BuildMipmapChain(picture.data(), levels, GL_RGBA, GL_FLOAT, &LinearKernel, 4, 4);
  for (int c = 0; c < 4; ++c) {
    auto at = [&](int x, int y) { return level1[(size_t(y) * 2 + x) * 4 + c]; };
    const float top = 0.3125f * at(0, 0) + 0.6875f * at(1, 0);
    const float bottom = 0.3125f * at(0, 1) + 0.6875f * at(1, 1);
    EXPECT_NEAR(level2[c], 0.3125f * top + 0.6875f * bottom, 1e-5) << c;
    EXPECT_GE(level1[c], 0);
  }

  // A constant picture stays constant up to the sums of the weights: one at
  // whole-number filter widths (4 to 2 at the scale 1/3, 2 to 1 at 1/4),
  // within a few hundredths per axis elsewhere (37 to 18 columns: 1.023 at
  // whole positions, 10 to 5 rows: 1.037).
  const std::vector<float> flat(4 * 4 * 4, 0.5f);
  BuildMipmapChain(flat.data(), levels, GL_RGBA, GL_FLOAT, &LinearKernel, 4, 4);
  for (float v : level1) EXPECT_NEAR(v, 0.5f, 1e-6);
  for (float v : level2) EXPECT_NEAR(v, 0.5f, 1e-6);
  const int32_t w = 37, h = 10;
  const std::vector<float> constant(size_t(w) * h * 4, 0.5f);
  std::vector<std::vector<float>> chain;
  std::vector<void*> addresses;
  for (int32_t lw = w, lh = h, i = 0; i < 6; ++i) {
    lw = std::max(1, lw / 2);
    lh = std::max(1, lh / 2);
    chain.emplace_back(size_t(lw) * lh * 4, -1.0f);
  }
  for (auto& level : chain) addresses.push_back(level.data());
  BuildMipmapChain(constant.data(), addresses, GL_RGBA, GL_FLOAT, &LinearKernel, w, h);
  for (size_t i = 0; i < 2; ++i) {
    for (float v : chain[i]) ASSERT_NEAR(v, 0.5f, 0.06) << "level " << i + 1;
  }

  // Nothing for a size below 1.
  const auto before = chain;
  BuildMipmapChain(constant.data(), addresses, GL_RGBA, GL_FLOAT, &LinearKernel, 4, 0);
  BuildMipmapChain(constant.data(), addresses, GL_RGBA, GL_FLOAT, &LinearKernel, 0, 4);
  EXPECT_EQ(chain, before);
}

// Only the types that can be both read and written resample; the source is
// read first, so its format is checked before the type's missing writer.
TEST(Resampling, TypesWithoutWriter) {
  const uint8_t data[64] = {};
  uint8_t out[64];
  void* const levels[] = {out};
  struct Case {
    GLenum format, type;
    const char* message;
  };
  const Case cases[] = {
      {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, UnimplementedConversionMessage},
      {GL_RGBA, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, UnimplementedConversionMessage},
      {GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT_5_6_5, InvalidDataTypeMessage},
      {GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, InvalidDataTypeMessage},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConversionErrorOf([&] { ResamplePixels(data, out, c.format, c.type, &LinearKernel, 4, 4, 2, 2); }),
              c.message);
    EXPECT_EQ(ConversionErrorOf([&] { BuildMipmapChain(data, levels, c.format, c.type, &LinearKernel, 4, 4); }),
              c.message);
  }
}
