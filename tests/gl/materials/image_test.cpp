// The RGBA image: its layout rules, the pixel operations on small tables
// (brightness and gamma against tables computed by colour_tables.py, the
// normal maps against values worked out by hand), the format change, the
// imports from files that Qt's image I/O wrote and the exports read back by
// Qt, and the frame buffer and texture reads on the headless context.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gl/core/context.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/utils.h"
#include "gl/materials/image.h"
#include "platform/qt/qt_pictures.h"
#include "tests/gl/materials/test_image.h"
#include "tests/gl/support/capturing_log.h"
#include "tests/gl/support/missing_context.h"
#include "tests/gl/support/headless_context.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"

using namespace gl;

namespace {

using Pixel = std::array<uint8_t, 4>;

// An image of one row of RGBA pixels (through a base image of that layout).
void MakeRow(T3DImage& image, const std::vector<Pixel>& pixels, int32_t height = 1) {
  // The width is the pixel count divided by the height, so the pixels fill storage rows from row 0
  // up. The base image is given exactly DataSize bytes, 4 bytes are copied per pixel, and Assign
  // then brings it into the RGBA image.
  testsupport::TTestImage source;
  source.Shape(int32_t(pixels.size()) / height, height).Format(GL_RGBA, TglInternalFormat::tfRGBA8, GL_UNSIGNED_BYTE, 4);
  source.Bytes().resize(source.DataSize());
  for (size_t i = 0; i < pixels.size(); ++i) std::memcpy(source.Bytes().data() + i * 4, pixels[i].data(), 4);
  image.Assign(&source);
}

// Reads level 0 only, at 4 bytes per pixel in storage order, so it suits RGBA images alone.
std::vector<Pixel> PixelsOf(T3DImage& image) {
  std::vector<Pixel> pixels(size_t(image.Width()) * size_t(image.Height()));
  for (size_t i = 0; i < pixels.size(); ++i) std::memcpy(pixels[i].data(), image.Data() + i * 4, 4);
  return pixels;
}

// Runs colour_tables.py and parses its whitespace-separated integers. When the script cannot run,
// the table comes back empty, and the caller's size check reports it.
std::vector<int> TableFromScript(const char* kind, const char* value) {
  const std::string command = std::string("/usr/bin/python3 ") + GRAVELUNE_SOURCE_DIR +
                              "/tests/gl/materials/colour_tables.py " + kind + " " + value;
  std::vector<int> table;
  std::istringstream out(testsupport::SortieOracle(command).value_or(""));
  for (int v = 0; out >> v;) table.push_back(v);
  return table;
}

TEST(RgbaImage, NewImageAndLayoutRules) {
  T3DImage image;
  EXPECT_TRUE(image.IsEmpty());
  // An image with no data is empty but not blank; blankness is a separate flag.
  EXPECT_FALSE(image.Blank());
  EXPECT_EQ(image.InternalFormat(), TglInternalFormat::tfRGBA8);
  EXPECT_EQ(image.ColorFormat(), GLenum(GL_RGBA));
  EXPECT_EQ(image.DataType(), GLenum(GL_UNSIGNED_BYTE));
  EXPECT_EQ(image.LevelCount(), 1);
  EXPECT_EQ(image.DataSize(), 0u);
  EXPECT_THROW(image.SetWidth(-1), EAssertionFailed);
  EXPECT_THROW(image.SetDepth(-1), EAssertionFailed);
  image.SetWidth(0);
  EXPECT_FALSE(image.Blank()) << "an equal value changes nothing";
  // A changed width or height marks the image blank, which the equal value above did not.
  image.SetWidth(8);
  image.SetHeight(4);
  EXPECT_TRUE(image.Blank());
  // A blank image makes no bitmap here.
  EXPECT_EQ(image.Create32BitsBitmap(), nullptr);
  image.GenerateMipmap(LinearKernel);
  EXPECT_EQ(image.LevelCount(), 1) << "a blank image makes no mipmaps";
  // A blank BGR image has nothing to narrow: a black bitmap of its size.
  image.SetColorFormatDataType(GL_BGR, GL_UNSIGNED_BYTE);
  TBitmap black;
  // The bitmap is checked at its far corner (7, 3) for colour 0, and the blank image gives no scan
  // line.
  image.AssignToBitmap(black);
  EXPECT_EQ(black.Width(), 8);
  EXPECT_EQ(black.PixelColour(7, 3), 0u);
  EXPECT_EQ(image.GetScanLine(0), nullptr);
  image.SetColorFormatDataType(GL_RGBA, GL_UNSIGNED_BYTE);
  // Clearing the blank flag gives the image storage for its shape: 8 × 4 pixels × 4 bytes = 128.
  image.SetBlank(false);
  EXPECT_EQ(image.DataSize(), 8u * 4 * 4);
  // A blank source gives its layout only.
  T3DImage copy;
  image.SetCubeMap(true);
  copy.Assign(&image);
  EXPECT_TRUE(copy.Blank());
  EXPECT_TRUE(copy.CubeMap());
  EXPECT_EQ(copy.Width(), 8);
}

TEST(RgbaImage, AlphaOperations) {
  // Pixel 2 is (10, 20, 31), the colour that 0x1F140A names with red in the low byte. Pixel 4 is
  // (0, 0, 1), matched by a pixel value whose alpha of 200 differs from its own alpha of 3.
  const std::vector<Pixel> pixels = {{0, 0, 0, 7}, {1, 0, 0, 0}, {10, 20, 31, 90}, {255, 255, 255, 255}, {0, 0, 1, 3}};
  struct Case {
    const char* name;
    std::function<void(T3DImage&)> operation;
    std::vector<uint8_t> alphas;
  };
  // The square-root row expects the table at 0, 0, 20, 255 and 0, the intensities, not at the
  // pixels' old alphas 7, 0, 90, 255 and 3.
  const uint8_t* sqrt = SqrtTable255();
  // Worked values: intensity fits the truncated mean of the colours, (10 + 20 + 31) / 3 = 20;
  // inversion is 255 − alpha, so 90 becomes 165; and 0.5 gives 127, the product truncated.
  const Case cases[] = {
      {"transparent for black", [](T3DImage& i) { i.SetAlphaTransparentForColor(0x000000u); }, {0, 255, 255, 255, 255}},
      {"transparent for a Windows colour (red low)",
       [](T3DImage& i) { i.SetAlphaTransparentForColor(0x1F140Au); },
       {255, 255, 0, 255, 255}},
      {"transparent for a pixel", [](T3DImage& i) { i.SetAlphaTransparentForColor(T3DPixel32{0, 0, 1, 200}); },
       {255, 255, 255, 255, 0}},
      {"from intensity", [](T3DImage& i) { i.SetAlphaFromIntensity(); }, {0, 0, 20, 255, 0}},
      {"inverted", [](T3DImage& i) { i.InvertAlpha(); }, {248, 255, 165, 0, 252}},
      {"square root", [](T3DImage& i) { i.SqrtAlpha(); }, {sqrt[0], sqrt[0], sqrt[20], sqrt[255], sqrt[0]}},
      {"float value", [](T3DImage& i) { i.SetAlphaToFloatValue(0.5f); }, {127, 127, 127, 127, 127}},
      {"value", [](T3DImage& i) { i.SetAlphaToValue(9); }, {9, 9, 9, 9, 9}},
  };
  // 255 × √(20 / 255) = 71.4, so entry 20 is 71 after truncation.
  EXPECT_EQ(sqrt[20], uint8_t(255 * std::sqrt(20 / 255.0)));
  for (const Case& c : cases) {
    T3DImage image;
    MakeRow(image, pixels);
    c.operation(image);
    const std::vector<Pixel> after = PixelsOf(image);
    for (size_t i = 0; i < pixels.size(); ++i) {
      EXPECT_EQ(after[i][3], c.alphas[i]) << c.name << ", pixel " << i;
      // Every operation touches alpha only, so the three colour bytes must come through unchanged.
      EXPECT_TRUE(std::equal(after[i].begin(), after[i].begin() + 3, pixels[i].begin())) << c.name << ", pixel " << i;
    }
  }
}

TEST(RgbaImage, BrightnessAndGammaTables) {
  std::vector<Pixel> ramp;
  // Red and blue climb from 0 to 255 while green falls, so one image checks each table entry both
  // ways. Alpha i / 2 shows that the corrections leave alpha alone.
  for (int i = 0; i < 256; ++i) ramp.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i), uint8_t(i / 2)});
  {
    T3DImage image;
    // The 256 pixels make a 16 × 16 image.
    MakeRow(image, ramp, 16);
    image.GammaCorrection(1);
    image.BrightnessCorrection(1);
    EXPECT_EQ(PixelsOf(image), ramp) << "factor and gamma 1 change nothing";
    EXPECT_THROW(image.GammaCorrection(0), EAssertionFailed);
    EXPECT_THROW(image.BrightnessCorrection(-0.5f), EAssertionFailed);
  }
  struct Case {
    const char* kind;
    const char* value;
    float number;
  };
  const Case cases[] = {{"gamma", "0.05", 0.05f}, {"gamma", "2.2", 2.2f}, {"gamma", "0.5", 0.5f},
                        {"brightness", "1.7", 1.7f}, {"brightness", "0.3", 0.3f}};
  EXIGE_PROGRAMMES("/usr/bin/python3");
  for (const Case& c : cases) {
    const std::vector<int> table = TableFromScript(c.kind, c.value);
    ASSERT_EQ(table.size(), 256u) << c.kind << " " << c.value << ": colour_tables.py";
    T3DImage image;
    MakeRow(image, ramp, 16);
    if (std::string(c.kind) == "gamma") {
      image.GammaCorrection(c.number);
    } else {
      image.BrightnessCorrection(c.number);
    }
    const std::vector<Pixel> after = PixelsOf(image);
    for (int i = 0; i < 256; ++i) {
      ASSERT_EQ(after[i][0], table[i]) << c.kind << " " << c.value << " at " << i;
      // Green holds 255 − i, so it must match the table at that index.
      ASSERT_EQ(after[i][1], table[255 - i]) << c.kind << " " << c.value << " at " << i;
      ASSERT_EQ(after[i][3], i / 2) << "alpha stays";
    }
  }
  // Gamma 0.05 takes the exponent 10: 128 → round(255 × (128 / 255)^10).
  EXPECT_EQ(TableFromScript("gamma", "0.05").at(128), 0);
  // 250 becomes 255 × (250 / 255)^10 = 255 × 0.820 = 209.2, rounded to 209.
  EXPECT_EQ(TableFromScript("gamma", "0.05").at(250), 209);
}

TEST(RgbaImage, DownSampleByFactor2) {
  T3DImage column;
  MakeRow(column, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 9, 9, 9}}, 3);
  const std::vector<Pixel> before = PixelsOf(column);
  // A one-pixel-wide image is left as it was, its height of 3 included.
  column.DownSampleByFactor2();
  EXPECT_EQ(column.Width(), 1);
  EXPECT_EQ(PixelsOf(column), before);

  // 5 × 4: the last column is dropped; each output the quad's sum >> 2.
  std::vector<Pixel> pixels;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) pixels.push_back({uint8_t(x * 50 + y), uint8_t(y * 60 + 3), uint8_t(255 - x), 255});
  }
  T3DImage image;
  MakeRow(image, pixels, 4);
  // Worked for output (0, 0), channel 0: the inputs 0, 50, 1 and 51 sum to 102, and 102 >> 2 = 25.
  image.DownSampleByFactor2();
  ASSERT_EQ(image.Width(), 2);
  ASSERT_EQ(image.Height(), 2);
  EXPECT_EQ(image.DataSize(), 16u);
  const std::vector<Pixel> after = PixelsOf(image);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      for (int c = 0; c < 4; ++c) {
        const int sum = pixels[(2 * y) * 5 + 2 * x][c] + pixels[(2 * y) * 5 + 2 * x + 1][c] +
                        pixels[(2 * y + 1) * 5 + 2 * x][c] + pixels[(2 * y + 1) * 5 + 2 * x + 1][c];
        EXPECT_EQ(after[y * 2 + x][c], sum >> 2) << x << "," << y << " channel " << c;
      }
    }
  }
}

TEST(RgbaImage, NormalMaps) {
  T3DImage flat;
  MakeRow(flat, std::vector<Pixel>(12, Pixel{90, 90, 90, 17}), 3);
  // A flat surface has no slope, so each pixel becomes the straight-up normal (128, 128, 255),
  // with alpha set to 255 whatever it was.
  flat.GrayScaleToNormalMap(3.5f, true, true);
  for (const Pixel& p : PixelsOf(flat)) EXPECT_EQ(p, (Pixel{128, 128, 255, 255}));

  // Green 0, 10, 20, 30 along one row, scale 1.  dx = -10 gives
  // d = 127 / sqrt(101) = 12.637: red round(128 - 126.37) = 2, blue 141;
  // dx = ±20 gives d = 6.342: red 1 or 255, blue 134.
  const std::vector<Pixel> ramp = {{0, 0, 0, 0}, {0, 10, 0, 0}, {0, 20, 0, 0}, {0, 30, 0, 0}};
  struct Case {
    bool wrap;
    std::vector<Pixel> expected;
  };
  // Without wrap, each end pixel has one neighbour and a step of 10 (red 2, blue 141). With wrap,
  // pixel 0 sets pixel 1 (10) against pixel 3 (30), a step of 20 the opposite way to the interior
  // pixels, hence red 255.
  const Case cases[] = {
      {false, {{2, 128, 141, 255}, {1, 128, 134, 255}, {1, 128, 134, 255}, {2, 128, 141, 255}}},
      {true, {{255, 128, 134, 255}, {1, 128, 134, 255}, {1, 128, 134, 255}, {255, 128, 134, 255}}},
  };
  for (const Case& c : cases) {
    T3DImage image;
    MakeRow(image, ramp);
    image.GrayScaleToNormalMap(1, c.wrap, c.wrap);
    EXPECT_EQ(PixelsOf(image), c.expected) << "wrap " << c.wrap;
  }
  // The same ramp down a column gives the values in green.
  T3DImage column;
  MakeRow(column, ramp, 4);
  column.GrayScaleToNormalMap(1, false, false);
  EXPECT_EQ(PixelsOf(column), (std::vector<Pixel>{{128, 2, 141, 255}, {128, 1, 134, 255}, {128, 1, 134, 255},
                                                 {128, 2, 141, 255}}));

  T3DImage normals;
  MakeRow(normals, {{128, 128, 128, 5}, {255, 128, 128, 6}, {0, 128, 128, 7}, {200, 200, 128, 8}});
  // Each colour is read as a vector about 128 and written as 128 + 127 × its unit component. So
  // (200, 200, 128) gives (72, 72, 0), about 0.707 each, and 128 + 89.8 = 218. (0, 128, 128) gives
  // 1, the zero vector of (128, 128, 128) comes out straight up, and alpha is kept.
  normals.NormalizeNormalMap();
  EXPECT_EQ(PixelsOf(normals),
            (std::vector<Pixel>{{128, 128, 255, 5}, {255, 128, 128, 6}, {1, 128, 128, 7}, {218, 218, 128, 8}}));
}

TEST(RgbaImage, FormatChangeAndRefusedPair) {
  std::vector<Pixel> pixels;
  // The 24 pixels make a 6 × 4 image, enough for more than one mipmap level.
  for (int i = 0; i < 24; ++i) pixels.push_back({uint8_t(i * 9), uint8_t(i * 3 + 1), uint8_t(200 - i), 255});
  T3DImage image;
  MakeRow(image, pixels, 4);
  image.GenerateMipmap(LinearKernel);
  ASSERT_GT(image.LevelCount(), 1);
  const std::vector<uint8_t> before(image.Data(), image.Data() + image.DataSize());
  // Switching to BGR converts the levels in place to 3-byte elements with blue first.
  image.SetColorFormatDataType(GL_BGR, GL_UNSIGNED_BYTE);
  EXPECT_EQ(image.ElementSize(), 3);
  EXPECT_EQ(image.Data()[0], pixels[0][2]) << "blue first";
  EXPECT_EQ(image.Data()[2], pixels[0][0]);
  image.SetColorFormatDataType(GL_RGBA, GL_UNSIGNED_BYTE);
  const std::vector<uint8_t> after(image.Data(), image.Data() + image.DataSize());
  ASSERT_EQ(after.size(), before.size());
  // Colours come back at every level; alpha, dropped by BGR, comes back
  // opaque (the filtered levels' alpha was not).
  for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], i % 4 == 3 ? 255 : before[i]) << "byte " << i;

  // The log is captured and attached to the core context's session, so the conversion error can be
  // read back.
  auto log = testsupport::CaptureLog();
  GardeContexteGlCore guard;
  gl::ContexteGlCore().LogSession = log;
  // RGB with 3-3-2 packing has no conversion. The image is replaced by the error image, RGB and 64
  // wide, and an error naming the class is logged.
  image.SetColorFormatDataType(GL_RGB, GL_UNSIGNED_BYTE_3_3_2);
  EXPECT_EQ(image.Width(), 64) << "the error image";
  EXPECT_EQ(image.ColorFormat(), GLenum(GL_RGB));
  ASSERT_FALSE(log->lines.empty());
  EXPECT_EQ(log->lines.back().second, "T3DImage: can't convert image to RGBA8 format");
}

// --- Imports and exports through Qt's image I/O -------------------------------------

class RgbaImageFiles : public ::testing::Test {
 protected:
  testsupport::DossierTemp folder;
  platform::QtPictures port;
  // Each test gets a temporary folder and the Qt picture port, installed for the fixture's
  // lifetime; the member order makes the port exist before it is installed.
  platform::ScopedPictures installed{port};

  // Pixel (x, y) of the test pictures.
  static QColor Colour(int x, int y, bool alpha) {
    // Red stays below 256 for widths up to 31 and green for up to 5 rows. Alpha is 255 unless the
    // picture has an alpha channel.
    return QColor(x * 8 + 1, y * 30 + 2, (x * y) % 256, alpha ? (x * 20 + y * 7) % 256 : 255);
  }
  // Writes through QImageWriter with an explicit format name, so the extension does not choose the
  // codec. A failed write is recorded as a test failure, and the path is still returned.
  std::string Write(const char* name, int width, int height, QImage::Format format, const char* kind) {
    QImage picture(width, height, format);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) picture.setPixelColor(x, y, Colour(x, y, picture.hasAlphaChannel()));
    }
    const std::string path = folder.Chemin() + "/" + name;
    QImageWriter writer(QString::fromStdString(path), kind);
    EXPECT_TRUE(writer.write(picture)) << name;
    return path;
  }
  // The extension may carry a dot or not, in either case. An unknown extension fails the test and
  // gives null.
  std::unique_ptr<TGraphic> Load(const std::string& path, const char* extension) {
    const TGraphicClass* kind = GraphicClassForExtension(extension);
    EXPECT_NE(kind, nullptr) << extension;
    if (!kind) return nullptr;
    auto graphic = kind->Create();
    std::string error;
    EXPECT_TRUE(graphic->LoadFromFile(path, error)) << path << ": " << error;
    return graphic;
  }
};

// Qt pictures are top row first, while imported images store the bottom row first, so picture row
// y lands in storage row 4 − y.
TEST_F(RgbaImageFiles, ImportsBottomRowFirst) {
  struct Case {
    const char* name;
    QImage::Format format;
    const char* kind;
    bool alpha;
  };
  const Case cases[] = {{"rgb24.bmp", QImage::Format_RGB888, "bmp", false},
                        {"rgb32.bmp", QImage::Format_RGB32, "bmp", false},
                        {"rgba.png", QImage::Format_ARGB32, "png", true}};
  for (const Case& c : cases) {
    const std::string path = Write(c.name, 8, 5, c.format, c.kind);
    auto graphic = Load(path, c.kind);
    ASSERT_TRUE(graphic);
    for (const bool reverse : {false, true}) {
      T3DImage image;
      // With the flag set, BMP rows are stored in picture order instead.
      image.VerticalReverseOnAssignFromBitmap = reverse;
      image.Assign(graphic.get());
      ASSERT_EQ(image.Width(), 8) << c.name;
      ASSERT_EQ(image.Height(), 5) << c.name;
      EXPECT_EQ(image.ColorFormat(), GLenum(GL_RGBA)) << c.name << ": no context, no BGRA";
      for (int y = 0; y < 5; ++y) {
        // The PNG path ignores the flag.
        const int row = reverse && std::string(c.kind) == "bmp" ? y : 4 - y;
        for (int x = 0; x < 8; ++x) {
          const uint8_t* p = image.Data() + (row * 8 + x) * 4;
          const QColor e = Colour(x, y, c.alpha);
          EXPECT_EQ((Pixel{p[0], p[1], p[2], p[3]}),
                    (Pixel{uint8_t(e.red()), uint8_t(e.green()), uint8_t(e.blue()), uint8_t(e.alpha())}))
              << c.name << " reverse " << reverse << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(RgbaImageFiles, NarrowBitmapWithoutBgraIsWidened) {
  const std::string path = Write("narrow.bmp", 30, 3, QImage::Format_RGB888, "bmp");
  auto graphic = Load(path, ".bmp");
  ASSERT_TRUE(graphic);
  T3DImage image;
  // Without a context there is no BGRA, so the 30-wide BMP is stretched to a width of 32.
  image.Assign(graphic.get());
  EXPECT_EQ(image.Width(), 32);
  EXPECT_EQ(image.Height(), 3);
  // Stretched: the first column is the picture's first.
  EXPECT_EQ(image.Data()[(2 * 32) * 4 + 0], Colour(0, 0, false).red());
  // A narrow PNG is widened without stretching, the new pixels transparent.
  const std::string png = Write("narrow.png", 6, 2, QImage::Format_ARGB32, "png");
  auto pngGraphic = Load(png, "PNG");
  image.Assign(pngGraphic.get());
  EXPECT_EQ(image.Width(), 8);
  // With two rows, storage row 1 is picture row 0: index 8 + 5 is its pixel 5, and index 8 + 7 is
  // one of the two transparent fill pixels.
  EXPECT_EQ(image.Data()[(8 + 5) * 4 + 0], Colour(5, 0, true).red());
  EXPECT_EQ(image.Data()[(8 + 7) * 4 + 3], 0);
}

TEST_F(RgbaImageFiles, ExportsReadBackByQt) {
  std::vector<Pixel> pixels;
  for (int i = 0; i < 12; ++i) pixels.push_back({uint8_t(i * 20), uint8_t(i * 7 + 3), uint8_t(250 - i), uint8_t(i * 21)});
  T3DImage image;
  // The 12 pixels make a 4 × 3 image with varied alpha, so the exports must carry alpha through.
  MakeRow(image, pixels, 3);
  // Saves the bitmap, reads it back through Qt as ARGB32 and compares every pixel. By default
  // picture row y is storage row 2 − y; with reversed set, it is storage row y.
  const auto check = [&](const TBitmap& bitmap, bool reversed, const char* name) {
    const std::string path = folder.Chemin() + "/" + name;
    ASSERT_TRUE(bitmap.SaveToFile(path));
    const QImage back = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(back.width(), 4) << name;
    ASSERT_EQ(back.height(), 3) << name;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        const Pixel& e = pixels[(reversed ? y : 2 - y) * 4 + x];
        const QColor c = back.pixelColor(x, y);
        EXPECT_EQ((Pixel{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), uint8_t(c.alpha())}), e)
            << name << " at " << x << "," << y;
      }
    }
  };
  // The 32-bit bitmap keeps alpha, so the read-back pixels match alpha as well.
  std::unique_ptr<TBitmap> made = image.Create32BitsBitmap();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->PixelFormat(), TPixelFormat::pf32bit);
  check(*made, false, "made.bmp");
  // The flag set here also governs the export direction, so AssignToBitmap writes the storage rows
  // in order.
  image.VerticalReverseOnAssignFromBitmap = true;
  TBitmap assigned;
  image.AssignToBitmap(assigned);
  check(assigned, true, "assigned.bmp");
}

TEST_F(RgbaImageFiles, GraphicClassesByExtension) {
  // The lookup ignores a leading dot and letter case; an unknown extension, an empty one and a
  // bare dot give null.
  EXPECT_EQ(GraphicClassForExtension(".bmp"), GraphicClassForExtension("bmp"));
  EXPECT_EQ(GraphicClassForExtension("BMP"), BitmapGraphicClass());
  EXPECT_EQ(GraphicClassForExtension(".png"), PngGraphicClass());
  EXPECT_EQ(GraphicClassForExtension(".xyz"), nullptr);
  EXPECT_EQ(GraphicClassForExtension(""), nullptr);
  EXPECT_EQ(GraphicClassForExtension("."), nullptr);
}

// --- Frame buffer and textures on the headless context ------------------------------

struct TDrawingContext {
  // The guard is declared first, so it is destroyed last, after the destructor body has run and
  // the context has been freed.
  GardeContexteGlCore guard;
  std::unique_ptr<testsupport::THeadlessContext> context = std::make_unique<testsupport::THeadlessContext>();
  std::string error;

  // Gives the context the core context's manager, creates an offscreen memory context of the given
  // size and makes it current. A creation failure is kept in error, and the method returns false
  // instead of throwing.
  bool Make(int width, int height) {
    context->SetManager(ContexteGlCore().vContextManager.get());
    try {
      context->CreateMemoryContext(nullptr, width, height, 1);
    } catch (const gl::Exception& e) {
      error = e.what();
      return false;
    }
    context->Activate();
    return true;
  }
  // Deactivates only when this context is still valid and current, so a failed Make or a later
  // switch to another context is left alone.
  ~TDrawingContext() {
    if (context->IsValid() && ContexteGlCore().vCurrentGLContext == context.get()) context->Deactivate();
  }
  T3DExtensionsAndEntryPoints& GL() { return context->GL(); }
};

// Declares the context and, when it cannot be made, hands the reason to GL_CONTEXT_MISSING.
#define DRAWING_CONTEXT_OR_SKIP(c, w, h) \
  TDrawingContext c;                     \
  if (!c.Make(w, h)) GL_CONTEXT_MISSING("no headless OpenGL context: " + c.error)

TEST(RgbaImageFrameBuffer, ReadPixelsReadsTheAreaSizeFromTheOrigin) {
  DRAWING_CONTEXT_OR_SKIP(c, 128, 64);
  c.GL().ClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  c.GL().Clear(GL_COLOR_BUFFER_BIT);
  // A red block at the origin: a read from the area's own corner would miss it.
  c.GL().Enable(GL_SCISSOR_TEST);
  c.GL().Scissor(0, 0, 2, 2);
  c.GL().ClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  c.GL().Clear(GL_COLOR_BUFFER_BIT);
  c.GL().Disable(GL_SCISSOR_TEST);
  T3DImage image;
  // The rectangle's height is 40 − 10 = 30. The read starts at the frame buffer's origin, not at
  // (20, 10), so pixel 0 is in the red 2 × 2 block and pixel 2, just past it, is green.
  image.ReadPixels(TRect{20, 10, 123, 40});
  ASSERT_EQ(image.Width(), 100);
  ASSERT_EQ(image.Height(), 30);
  EXPECT_FALSE(image.Blank());
  const std::vector<Pixel> pixels = PixelsOf(image);
  EXPECT_EQ(pixels[0], (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(pixels[2], (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(pixels.back(), (Pixel{0, 255, 0, 255}));
}

TEST(RgbaImageFrameBuffer, DrawPixelsThenReadPixelsGivesThemBack) {
  DRAWING_CONTEXT_OR_SKIP(c, 64, 64);
  // DrawPixels and RasterPos2f belong to the compatibility profile; without them the test is
  // skipped.
  if (!c.GL().DrawPixels || !c.GL().RasterPos2f) GTEST_SKIP() << "no compatibility profile";
  c.GL().ClearColor(0, 0, 0, 1);
  c.GL().Clear(GL_COLOR_BUFFER_BIT);
  std::vector<Pixel> pixels;
  for (int i = 0; i < 8 * 5; ++i) pixels.push_back({uint8_t(i * 6), uint8_t(255 - i), uint8_t(i * 3), 255});
  T3DImage image;
  MakeRow(image, pixels, 5);
  // With identity matrices (-1, -1) is the window's lower-left corner.
  image.DrawPixels(-1, -1);
  T3DImage back;
  back.ReadPixels(TRect{0, 0, 8, 5});
  // Drawn at the lower-left corner and read from the origin, the 8 × 5 block comes back byte for
  // byte.
  EXPECT_EQ(PixelsOf(back), pixels);
}

TEST(RgbaImageFrameBuffer, AssignFromTexture2DRestoresTheBinding) {
  DRAWING_CONTEXT_OR_SKIP(c, 8, 8);
  T3DStateCache& states = c.context->GLStates();
  GLuint names[2] = {};
  c.GL().GenTextures(2, names);
  std::vector<uint8_t> texels(6 * 3 * 4);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint8_t(i * 13 + 5);
  states.SetActiveTexture(0);
  // The texture is filled while bound through the state cache, and then another name is bound, so
  // the read must leave names[1] bound.
  states.SetTextureBinding(0, TglTextureTarget::ttTexture2D, names[0]);
  c.GL().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  c.GL().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 6, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  states.SetTextureBinding(0, TglTextureTarget::ttTexture2D, names[1]);

  T3DImage image;
  // The earlier width of 2 is replaced by the texture's 6 × 3.
  image.SetWidth(2);
  image.AssignFromTexture2D(names[0]);
  EXPECT_FALSE(image.Blank());
  ASSERT_EQ(image.Width(), 6);
  ASSERT_EQ(image.Height(), 3);
  EXPECT_EQ(std::vector<uint8_t>(image.Data(), image.Data() + texels.size()), texels);
  // Both the cache and the driver still report names[1], so the read restores the real binding and
  // not just the cache.
  EXPECT_EQ(states.GetTextureBinding(0, TglTextureTarget::ttTexture2D), names[1]);
  GLint bound = 0;
  c.GL().GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(GLuint(bound), names[1]);

  // Through a handle: its name in the current context.
  T3DTextureHandle handle;
  handle.SetTarget(TglTextureTarget::ttTexture2D);
  // AllocateHandle gives the handle a name in the current context. The 2 × 1 texture is loaded
  // through that name, and names[1] is bound again before the read.
  const GLuint named = handle.AllocateHandle();
  ASSERT_NE(named, 0u);
  states.SetTextureBinding(0, TglTextureTarget::ttTexture2D, named);
  c.GL().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  states.SetTextureBinding(0, TglTextureTarget::ttTexture2D, names[1]);
  image.AssignFromTexture2D(handle);
  ASSERT_EQ(image.Width(), 2);
  // 2 × 1 × 4 = 8 bytes, the first eight texels.
  EXPECT_EQ(std::vector<uint8_t>(image.Data(), image.Data() + 8), std::vector<uint8_t>(texels.begin(), texels.begin() + 8));
  EXPECT_EQ(states.GetTextureBinding(0, TglTextureTarget::ttTexture2D), names[1]);
  // A handle without a name in the current context gives an empty image.
  T3DTextureHandle unnamed;
  image.AssignFromTexture2D(unnamed);
  EXPECT_TRUE(image.IsEmpty());
  c.GL().DeleteTextures(2, names);
}

TEST(RgbaImageFrameBuffer, BitmapsWithBgraAreCopiedAsTheyAre) {
  DRAWING_CONTEXT_OR_SKIP(c, 8, 8);
  TBitmap bitmap(30, 2, TPixelFormat::pf24bit);
  bitmap.SetPixelColour(0, 0, 0x030201);
  // Setting EXT_bgra on the entry points lets the import copy the bitmap's bytes as they are,
  // keeping BGR and the 30-pixel width.
  c.GL().EXT_bgra = true;
  T3DImage image;
  image.Assign(&bitmap);
  EXPECT_EQ(image.Width(), 30);
  EXPECT_EQ(image.ColorFormat(), GLenum(GL_BGR));
  EXPECT_EQ(image.ElementSize(), 3);
  // Bitmap row 0 is image row 1: (b, g, r) as stored.
  EXPECT_EQ(image.Data()[30 * 3 + 0], 3);
  EXPECT_EQ(image.Data()[30 * 3 + 2], 1);
  c.GL().EXT_bgra = false;
  image.Assign(&bitmap);
  EXPECT_EQ(image.Width(), 32) << "widened without BGRA";
  EXPECT_EQ(image.ColorFormat(), GLenum(GL_RGBA));
}

}  // namespace
