#pragma once
// Pictures as 32-bit pixels, for the code that builds textures from picture
// files without a window toolkit: a file or a block of bytes decoded into
// rows of (b, g, r, a) bytes, top row first; an image encoded as a BMP or a
// PNG file; the formats that can be read, with their extensions.
//
// The application installs the Qt implementation (platform/qt/qt_pictures.h,
// through QtPorts); tests and fuzz targets use ScriptedPictures, which reads
// and writes uncompressed BMP files itself.  With none installed the
// scripted one serves.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scoped_port.h"

namespace platform {

struct DecodedPicture {
  int32_t Width = 0;
  int32_t Height = 0;
  // Bits per pixel of the file's pixels (1, 4, 8, 16, 24, 32, 48, 64).
  int SourceBitsPerPixel = 32;
  // Whether the file's pixels carry transparency.
  bool HasAlpha = false;
  // The format's name, lower case ("bmp", "png", "jpeg").
  std::string Format;
  // Width × Height pixels of four bytes (b, g, r, a), top row first; a is
  // 255 for a picture without transparency.
  std::vector<uint8_t> Pixels;
};

enum class PictureEncoding { Bmp, Png };

struct PictureFormat {
  // Lower case, without the dot ("bmp").
  std::string Extension;
  // The format's name, lower case ("bmp", "jpeg" for "jpg").
  std::string Format;
};

class Pictures {
 public:
  virtual ~Pictures() = default;
  // The picture of a file; none when it cannot be read, error telling why.
  virtual std::optional<DecodedPicture> DecodeFile(const std::string& path, std::string& error) = 0;
  // The picture of a block of bytes holding a whole picture file.
  virtual std::optional<DecodedPicture> Decode(const uint8_t* data, size_t size, std::string& error) = 0;
  // The file's bytes of a picture (a 32-bit file when it has transparency,
  // else 24 bits where the format allows); false when it cannot be made.
  virtual bool Encode(const DecodedPicture& picture, PictureEncoding encoding, std::vector<uint8_t>& bytes) = 0;
  // The formats that can be read, one entry per extension.
  virtual std::vector<PictureFormat> ReadableFormats() = 0;

  // The port in use; a scripted one stands in until one is installed.
  static Pictures& Current();
  static Pictures* Install(Pictures* p);
};
using ScopedPictures = ScopedPort<Pictures>;

// A BMP file of the picture: 24 bits without transparency, else 32 bits
// with an alpha mask (a version 4 header); false for a picture without
// pixels or too large.
bool EncodeBmp(const DecodedPicture& picture, std::vector<uint8_t>& bytes);

// Reads and writes uncompressed BMP files (24 and 32 bits, 32 bits with the
// usual masks, rows bottom up or top down) and nothing else; counts the calls.
class ScriptedPictures : public Pictures {
 public:
  std::optional<DecodedPicture> DecodeFile(const std::string& path, std::string& error) override;
  std::optional<DecodedPicture> Decode(const uint8_t* data, size_t size, std::string& error) override;
  bool Encode(const DecodedPicture& picture, PictureEncoding encoding, std::vector<uint8_t>& bytes) override;
  std::vector<PictureFormat> ReadableFormats() override { return {{"bmp", "bmp"}}; }

  int Decodes = 0;
  int Encodes = 0;
};

// The largest side a picture may have here (a texture cannot be larger).
inline constexpr int32_t kMaxPictureSide = 65536;

}  // namespace platform
