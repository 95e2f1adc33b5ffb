/*
 * Decodes pictures from a file or from memory into tightly packed 32-bit rows and encodes them
 * back as BMP or PNG bytes, using Qt's image I/O. DecodeFile and Decode both end in Read. Read
 * first diverts SVG documents, then refuses pictures whose announced size is too large, and only
 * then decodes. Picture copies the decoded image into the DecodedPicture layout.
 */
#include "platform/qt/qt_pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeDatabase>
#include <cstring>

#include "platform/qt/conversions_qt.h"
#include "platform/qt/image_reading.h"
#include "platform/qt/svg_wait.h"

namespace platform {

namespace {

// Depth and alpha are recorded before the conversion, so they describe the source. Rows are copied
// one by one into width * 4 bytes each, with no padding; example: 3 x 2 pixels give 24 bytes.
DecodedPicture Picture(QImage image, const std::string& format) {
  DecodedPicture picture;
  picture.Width = image.width();
  picture.Height = image.height();
  picture.SourceBitsPerPixel = image.depth();
  picture.HasAlpha = image.hasAlphaChannel();
  picture.Format = format;
  // ARGB32 is (b, g, r, a) in memory on the little-endian machines we run on.
  image.convertTo(picture.HasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  const size_t row = size_t(picture.Width) * 4;
  picture.Pixels.resize(row * size_t(picture.Height));
  for (int y = 0; y < picture.Height; ++y) std::memcpy(picture.Pixels.data() + row * y, image.constScanLine(y), row);
  return picture;
}

}  // namespace

// Auto-transform is off, so pixels come out as stored in the file, without any orientation tag
// applied. Each failure leaves a message in error and returns no value.
std::optional<DecodedPicture> QtPictures::Read(QImageReader& reader, std::string& error) {
  reader.setAutoTransform(false);
  const auto fail = [&]() -> std::optional<DecodedPicture> {
    error = qt::VersStd(reader.errorString());
    return std::nullopt;
  };
  // An SVG document passes the SVG gate's bounds, then is drawn by the
  // drawing engine in a process of its own, off the windows' thread behind
  // the wait window, under the raster loader's bound: never parsed by Qt's
  // plugin.
  SvgImage svg = ReadSvgForWindows(reader, true, ImageMemoryAllowed() * 3 / 4);
  switch (svg.What) {
    case SvgImage::Outcome::TooBig:
      error = "picture too large";
      return std::nullopt;
    case SvgImage::Outcome::Refused:
      error = svg.Reason;
      return std::nullopt;
    case SvgImage::Outcome::Unreadable:
      return fail();
    case SvgImage::Outcome::Cancelled:
      error = "cancelled";
      return std::nullopt;
    case SvgImage::Outcome::Read:
      // A null image after a successful read is reported as too large.
      if (svg.Image.isNull()) {
        error = "picture too large";
        return std::nullopt;
      }
      return Picture(std::move(svg.Image), reader.format().toLower().toStdString());
    case SvgImage::Outcome::NotSvg:
      break;
  }
  // The announced size is checked before any pixel is decoded; when the format announces no valid
  // size, the check falls to ReadImage.
  if (!reader.canRead()) return fail();
  const QSize announced = reader.size();
  if (announced.isValid() && (announced.width() > kMaxPictureSide || announced.height() > kMaxPictureSide ||
                               BeyondPixelLimit(announced))) {
    error = "picture too large";
    return std::nullopt;
  }
  const std::string format = reader.format().toLower().toStdString();
  QImage image;
  switch (ReadImage(reader, reader.imageFormat(), image)) {
    case ImageRead::TooBig:
      error = "picture too large";
      return std::nullopt;
    case ImageRead::Unreadable:
      return fail();
    case ImageRead::Read:
      break;
  }
  return Picture(std::move(image), format);
}

std::optional<DecodedPicture> QtPictures::DecodeFile(const std::string& path, std::string& error) {
  QImageReader reader(qt::Q(path));
  return Read(reader, error);
}

// Sizes beyond INT32_MAX are refused before being narrowed to qsizetype. fromRawData does not
// copy, so data must stay valid until Read returns, which it does within this call.
std::optional<DecodedPicture> QtPictures::Decode(const uint8_t* data, size_t size, std::string& error) {
  if (size > size_t(INT32_MAX)) {
    error = "picture too large";
    return std::nullopt;
  }
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return Read(reader, error);
}

// Refuses an empty picture or a buffer whose size differs from Width * Height * 4 bytes. BMP goes
// to EncodeBmp, and any other encoding is written as PNG.
bool QtPictures::Encode(const DecodedPicture& picture, PictureEncoding encoding, std::vector<uint8_t>& bytes) {
  if (picture.Width <= 0 || picture.Height <= 0 ||
      picture.Pixels.size() != size_t(picture.Width) * size_t(picture.Height) * 4) {
    return false;
  }
  // Qt writes no transparency into a BMP file: ours carries it.
  if (encoding == PictureEncoding::Bmp) return EncodeBmp(picture, bytes);
  QImage image(picture.Width, picture.Height, picture.HasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) return false;
  const size_t row = size_t(picture.Width) * 4;
  for (int y = 0; y < picture.Height; ++y) std::memcpy(image.scanLine(y), picture.Pixels.data() + row * y, row);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return false;
  const QByteArray& out = buffer.data();
  bytes.assign(out.begin(), out.end());
  return true;
}

// For each format Qt reads, every suffix of its "image/<name>" MIME type is listed, and the first
// entry for an extension wins. The format's own name is added as an extension when no suffix
// equals it, so a format with no known suffix still appears once.
std::vector<PictureFormat> QtPictures::ReadableFormats() {
  std::vector<PictureFormat> formats;
  const auto add = [&formats](const std::string& extension, const std::string& name) {
    for (const PictureFormat& f : formats) {
      if (f.Extension == extension) return;
    }
    formats.push_back({extension, name});
  };
  QMimeDatabase mimes;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    const std::string name = format.toLower().toStdString();
    bool listed = false;
    for (const QString& suffix : mimes.mimeTypeForName(qt::Q("image/" + name)).suffixes()) {
      const std::string extension = suffix.toLower().toStdString();
      add(extension, name);
      listed = listed || extension == name;
    }
    if (!listed) add(name, name);
  }
  return formats;
}

}  // namespace platform
