#include "platform/qt/image_reading.h"

#include <zlib.h>

#include <new>
#include <vector>

namespace platform {

namespace {

// Bytes the gzip stream read from the device inflates to, counted up to one
// past the bound.
uint64_t InflatedSize(QIODevice& device, uint64_t bound) {
  z_stream z{};
  // Gzip framing only, as Qt's plugin reads it.
  if (inflateInit2(&z, MAX_WBITS + 16) != Z_OK) return bound + 1;  // no memory to measure it: not read
  // Only the length counts: no checksum (a third of the time), so a member
  // whose checksum is wrong is counted on into the next one, where the
  // plugin would stop: never less than it reads.
  inflateValidate(&z, 0);
  constexpr size_t kPiece = 1 << 16;
  std::vector<Bytef> in(kPiece), out(kPiece);
  uint64_t total = 0;
  while (total <= bound) {
    if (z.avail_in == 0) {
      const qint64 n = device.read(reinterpret_cast<char*>(in.data()), kPiece);
      if (n <= 0) break;
      z.next_in = in.data();
      z.avail_in = static_cast<uInt>(n);
    }
    z.next_out = out.data();
    z.avail_out = kPiece;
    const int r = inflate(&z, Z_NO_FLUSH);
    total += kPiece - z.avail_out;
    if (r == Z_STREAM_END) {
      // Another member may follow.
      if (inflateReset(&z) != Z_OK) break;
    } else if (r != Z_OK && r != Z_BUF_ERROR) {
      break;  // a damaged stream: the plugin stops there too
    }
  }
  inflateEnd(&z);
  return total;
}

}  // namespace

SvgDocument MeasureSvg(QImageReader& reader, uint64_t bound) {
  // The format of the handler Qt chose, from the first bytes only.
  const QByteArray format = reader.format();
  if (format != "svg" && format != "svgz") return SvgDocument::NotSvg;
  QIODevice* device = reader.device();
  if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly)) || device->isSequential())
    return SvgDocument::Unmeasurable;
  const qint64 size = device->size();
  if (size < 0) return SvgDocument::Unmeasurable;
  if (static_cast<uint64_t>(size) > bound) return SvgDocument::TooBig;
  const qint64 at = device->pos();
  if (!device->seek(0)) return SvgDocument::Unmeasurable;
  const bool gzip = device->peek(2) == QByteArray("\x1f\x8b", 2);
  const bool beyond = gzip && InflatedSize(*device, bound) > bound;
  device->seek(at);
  return beyond ? SvgDocument::TooBig : SvgDocument::Within;
}

int64_t DecodedBytes(const QSize& size, QImage::Format format) {
  if (!size.isValid()) return 0;
  const int64_t w = size.width(), h = size.height();
  switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      return (w + 7) / 8 * h;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8:
      return w * h;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
      return w * 3 * h;
    default:
      return w * 4 * h;
  }
}

ImageRead ReadImage(QImageReader& reader, QImage::Format announced, QImage& image) {
  bool read = false;
  try {
    read = reader.read(&image);
  } catch (const std::bad_alloc&) {
    image = QImage();
    return ImageRead::TooBig;
  }
  if (read && !image.isNull()) return ImageRead::Read;
  image = QImage();
  // A size the reader could not hold is too big; anything else unreadable.
  const QSize s = reader.size();
  if (s.isValid() && DecodedBytes(s, announced) > (static_cast<int64_t>(QImageReader::allocationLimit()) << 20)) {
    return ImageRead::TooBig;
  }
  return ImageRead::Unreadable;
}

}  // namespace platform
