// The picture port on Qt's image I/O against Pillow's decoding of the same
// files (written by images_pictures.py beside this test), its BMP and PNG
// files read back by Qt and by the scripted port's own BMP reader, and bytes
// that are no picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/pictures.h"
#include "platform/qt/qt_pictures.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"

using namespace platform;

namespace {

// Reads the whole file in binary mode through its stream buffer, so the bytes come back exactly as
// stored.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pillow's pixels (R, G, B, A) as the port's (b, g, r, a).
DecodedPicture PillowPixels(const std::string& path) {
  // The dump holds a 4-byte width, a 4-byte height and then R, G, B, A bytes row by row; the sizes
  // are copied in host byte order, as the fixture script writes them.
  const std::vector<uint8_t> bytes = ReadAll(path);
  DecodedPicture p;
  // A dump under 8 bytes gives an empty picture, whose zero sizes then fail the width and height
  // checks.
  if (bytes.size() < 8) return p;
  std::memcpy(&p.Width, bytes.data(), 4);
  std::memcpy(&p.Height, bytes.data() + 4, 4);
  p.Pixels.assign(bytes.begin() + 8, bytes.end());
  // Swaps the first and third byte of each whole pixel, so 10, 20, 30, 255 becomes 30, 20, 10,
  // 255; a trailing partial pixel is left alone.
  for (size_t i = 0; i + 3 < p.Pixels.size(); i += 4) std::swap(p.Pixels[i], p.Pixels[i + 2]);
  return p;
}

// The fixture files are written once for the whole suite into a folder kept on the heap until the
// suite ends; each test skips without Pillow and fails when the script did not succeed.
class QtPicturesFixtures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testsupport::DossierTemp();
    const std::string command = std::string("/usr/bin/python3 ") + GRAVELUNE_SOURCE_DIR +
                                "/tests/platform/qt/images_pictures.py " + folder_->Chemin() + " >/dev/null 2>&1";
    // Only an exit status of 0 counts as written; the script's output is thrown away.
    written_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    EXIGE_MODULES_PYTHON("PIL");
    ASSERT_TRUE(written_) << "images_pictures.py did not write the fixtures";
  }
  static std::string Path(const std::string& name) { return folder_->Chemin() + "/" + name; }

  static testsupport::DossierTemp* folder_;
  static bool written_;
};
testsupport::DossierTemp* QtPicturesFixtures::folder_ = nullptr;
bool QtPicturesFixtures::written_ = false;

TEST_F(QtPicturesFixtures, DecodesAsPillowDoesFromFilesAndBytes) {
  struct Case {
    const char* file;
    bool alpha;
    const char* format;
  };
  const Case cases[] = {{"rgba.png", true, "png"},   {"rgb.png", false, "png"},  {"grey.png", false, "png"},
                        {"palette.png", false, "png"}, {"bmp24.bmp", false, "bmp"}, {"bmp8.bmp", false, "bmp"}};
  QtPictures port;
  for (const Case& c : cases) {
    // The text before the first dot names the Pillow dump, so "bmp24.bmp" is compared with
    // "bmp24.rgba".
    const std::string stem = std::string(c.file).substr(0, std::string(c.file).find('.'));
    const DecodedPicture expected = PillowPixels(Path(stem + ".rgba"));
    std::string error;
    const auto fromFile = port.DecodeFile(Path(c.file), error);
    ASSERT_TRUE(fromFile) << c.file << ": " << error;
    const std::vector<uint8_t> bytes = ReadAll(Path(c.file));
    const auto fromBytes = port.Decode(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(fromBytes) << c.file << ": " << error;
    // Decoding from the path and from the same bytes must both match Pillow, so the two entry
    // points cannot drift apart.
    for (const DecodedPicture* p : {&*fromFile, &*fromBytes}) {
      EXPECT_EQ(p->Width, expected.Width) << c.file;
      EXPECT_EQ(p->Height, expected.Height) << c.file;
      EXPECT_EQ(p->HasAlpha, c.alpha) << c.file;
      EXPECT_EQ(p->Format, c.format) << c.file;
      EXPECT_EQ(p->Pixels, expected.Pixels) << c.file;
    }
  }
}

// Fills a test picture whose bytes vary from one pixel to the next; for example, byte 7 is 7 * 41
// + 1 = 288, which wraps to 32.
DecodedPicture Sample(int32_t width, int32_t height, bool alpha) {
  DecodedPicture p;
  p.Width = width;
  p.Height = height;
  p.HasAlpha = alpha;
  p.Pixels.resize(size_t(width) * height * 4);
  for (size_t i = 0; i < p.Pixels.size(); ++i) p.Pixels[i] = uint8_t(i * 41 + i / 7);
  // Alpha is forced to 255 when the picture has none, so formats without an alpha channel can
  // still round-trip exactly.
  if (!alpha) {
    for (size_t i = 3; i < p.Pixels.size(); i += 4) p.Pixels[i] = 255;
  }
  return p;
}

// Qt's reading of encoded bytes, as (b, g, r, a) rows.
std::vector<uint8_t> QtRead(const std::vector<uint8_t>& bytes) {
  // ARGB32 is kept in memory as b, g, r, a on little-endian hosts; each row is copied at width * 4
  // bytes, which drops any scanline padding, and bytes Qt cannot decode give an empty vector.
  QImage image = QImage::fromData(bytes.data(), int(bytes.size())).convertToFormat(QImage::Format_ARGB32);
  std::vector<uint8_t> pixels;
  for (int y = 0; y < image.height(); ++y) {
    const uint8_t* row = image.constScanLine(y);
    pixels.insert(pixels.end(), row, row + image.width() * 4);
  }
  return pixels;
}

TEST(QtPictures, EncodedBmpAndPngReadBackByQtAndByTheScriptedReader) {
  QtPictures qt;
  ScriptedPictures scripted;
  for (const bool alpha : {false, true}) {
    // 5 wide: rows padded in a 24-bit BMP.
    const DecodedPicture picture = Sample(5, 3, alpha);
    for (const PictureEncoding encoding : {PictureEncoding::Bmp, PictureEncoding::Png}) {
      std::vector<uint8_t> bytes;
      ASSERT_TRUE(qt.Encode(picture, encoding, bytes));
      // Exact equality: neither encoding may change a pixel, and the 5-wide BMP's 15-byte rows
      // must lose their padding byte on reading.
      EXPECT_EQ(QtRead(bytes), picture.Pixels) << "alpha " << alpha << " encoding " << int(encoding);
      std::string error;
      const auto back = qt.Decode(bytes.data(), bytes.size(), error);
      ASSERT_TRUE(back) << error;
      EXPECT_EQ(back->Pixels, picture.Pixels);
      EXPECT_EQ(back->HasAlpha, alpha);
    }
    // The scripted port's BMP files are read by Qt as written.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(scripted.Encode(picture, PictureEncoding::Bmp, bytes));
    // The size is checked first, so a wrong picture size shows apart from wrong pixels.
    EXPECT_EQ(QtRead(bytes).size(), picture.Pixels.size());
    EXPECT_EQ(QtRead(bytes), picture.Pixels);
  }
  // Qt's 24-bit BMP read by the scripted reader.
  const DecodedPicture opaque = Sample(6, 4, false);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(qt.Encode(opaque, PictureEncoding::Bmp, bytes));
  std::string error;
  // The reverse direction: the scripted reader must accept Qt's 24-bit BMP and give back the
  // opaque pixels.
  const auto back = scripted.Decode(bytes.data(), bytes.size(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Pixels, opaque.Pixels);
}

TEST(QtPictures, RefusesWhatIsNoPictureAndListsItsFormats) {
  QtPictures qt;
  ScriptedPictures scripted;
  // Text that starts like a settings file and is no picture.
  const std::string text = "[BlankImage]\r\nWidth=4\r\n";
  std::string error;
  EXPECT_FALSE(qt.Decode(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(qt.DecodeFile("/nonexistent/picture.png", error));
  // A BMP cut in its pixels.
  std::vector<uint8_t> bmp;
  ASSERT_TRUE(qt.Encode(Sample(8, 8, false), PictureEncoding::Bmp, bmp));
  // The 8 x 8 24-bit BMP has 24-byte rows, so cutting 40 bytes leaves its pixel data short.
  bmp.resize(bmp.size() - 40);
  EXPECT_FALSE(scripted.Decode(bmp.data(), bmp.size(), error));
  // A default picture has no pixels and must not be encoded.
  EXPECT_FALSE(qt.Encode(DecodedPicture{}, PictureEncoding::Png, bmp));

  bool bmpListed = false, pngListed = false, jpgListed = false;
  for (const PictureFormat& f : qt.ReadableFormats()) {
    bmpListed = bmpListed || (f.Extension == "bmp" && f.Format == "bmp");
    pngListed = pngListed || (f.Extension == "png" && f.Format == "png");
    // The reader's "jpeg" format must be offered under the "jpg" extension.
    jpgListed = jpgListed || (f.Extension == "jpg" && f.Format == "jpeg");
  }
  EXPECT_TRUE(bmpListed);
  EXPECT_TRUE(pngListed);
  // JPEG is only required when this Qt build has a JPEG plugin.
  if (QImageReader::supportedImageFormats().contains("jpeg")) EXPECT_TRUE(jpgListed);
}

}  // namespace
