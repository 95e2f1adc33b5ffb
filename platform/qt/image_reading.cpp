#include "platform/qt/image_reading.h"

#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>

#include "foundation/bornes_import.h"
#include "platform/svg_engine_protocol.h"
#include "platform/svg_pictures.h"

namespace platform {

namespace {

// Bytes the gzip stream read from the device inflates to, counted up to one
// past the bound; appended to out when given.
uint64_t Inflate(QIODevice& device, uint64_t bound, std::string* out) {
  z_stream z{};
  // Gzip framing only, as Qt's plugin reads it.
  if (inflateInit2(&z, MAX_WBITS + 16) != Z_OK) return bound + 1;  // no memory to measure it: not read
  // Only the length counts: no checksum (a third of the time), so a member
  // whose checksum is wrong is counted on into the next one, where the
  // plugin would stop: never less than it reads.
  inflateValidate(&z, 0);
  constexpr size_t kPiece = 1 << 16;
  std::vector<Bytef> in(kPiece), piece(kPiece);
  uint64_t total = 0;
  while (total <= bound) {
    if (z.avail_in == 0) {
      const qint64 n = device.read(reinterpret_cast<char*>(in.data()), kPiece);
      if (n <= 0) break;
      z.next_in = in.data();
      z.avail_in = static_cast<uInt>(n);
    }
    z.next_out = piece.data();
    z.avail_out = kPiece;
    const int r = inflate(&z, Z_NO_FLUSH);
    const size_t made = kPiece - z.avail_out;
    total += made;
    if (out && total <= bound) out->append(reinterpret_cast<const char*>(piece.data()), made);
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

// An image for an engine's picture of w x h pixels, on a room of its own
// (svg_engine_protocol.h) unmapped with the image's last copy; null when
// there is no room.
QImage PictureRoom(int32_t w, int32_t h) {
  const svg_engine::PixelRoom r = svg_engine::MapPixelRoom(size_t(w) * size_t(h) * 4);
  if (!r.First) return QImage();
  auto* room = new (std::nothrow) svg_engine::PixelRoom(r);
  const auto release = [](void* info) {
    auto* kept = static_cast<svg_engine::PixelRoom*>(info);
    munmap(kept->Mapped, kept->MappedBytes);
    delete kept;
  };
  if (!room) {
    munmap(r.Mapped, r.MappedBytes);
    return QImage();
  }
  QImage image(r.First, w, h, qsizetype{w} * 4, QImage::Format_ARGB32_Premultiplied, release, room);
  if (image.isNull()) release(room);
  return image;
}

// The document measured and, when bytes is given, read whole (inflated) into
// it, within the bound.
SvgDocument MeasureSvg(QImageReader& reader, uint64_t bound, std::string* bytes) {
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
  bool beyond = false;
  if (gzip) {
    // Counted first, so that a bomb is refused without holding what it
    // inflates to; a document within the bound is inflated again into room
    // of its exact size.
    const uint64_t inflated = Inflate(*device, bound, nullptr);
    beyond = inflated > bound;
    if (!beyond && bytes && device->seek(0)) {
      bytes->reserve(static_cast<size_t>(inflated));
      Inflate(*device, bound, bytes);
    }
  } else if (bytes) {
    const QByteArray all = device->readAll();
    bytes->assign(all.constData(), static_cast<size_t>(all.size()));
  }
  device->seek(at);
  return beyond ? SvgDocument::TooBig : SvgDocument::Within;
}

}  // namespace

SvgDocument MeasureSvg(QImageReader& reader, uint64_t bound) { return MeasureSvg(reader, bound, nullptr); }

SvgImage ReadSvgImage(QImageReader& reader, uint64_t bound, bool draw, int64_t maxBytes, SvgPictureKept* kept,
                      const SvgStop* stop, QSize asked) {
  SvgImage r;
  const auto cancelled = [&] {
    r = SvgImage{};
    r.What = SvgImage::Outcome::Cancelled;
    return r;
  };
  try {
    const QByteArray format = reader.format();
    if (format != "svg" && format != "svgz") return r;
    // The file admitted last, unchanged: its size again, its picture drawn
    // without the gate.
    const auto* file = qobject_cast<const QFile*>(reader.device());
    const QFileInfo info = file ? QFileInfo(file->fileName()) : QFileInfo();
    const bool same = kept && file && kept->Natural.isValid() && kept->Path == info.absoluteFilePath() &&
                      kept->Size == info.size() && kept->Modified == info.lastModified();
    if (same && !draw) {
      r.What = SvgImage::Outcome::Read;
      r.Natural = kept->Natural;
      return r;
    }
    std::string bytes;
    switch (MeasureSvg(reader, bound, &bytes)) {
      case SvgDocument::NotSvg:
        return r;
      case SvgDocument::Unmeasurable:
        r.What = SvgImage::Outcome::Unreadable;
        return r;
      case SvgDocument::TooBig:
        r.What = SvgImage::Outcome::TooBig;
        r.Reason = foundation::RaisonFichierTropGros(bound);
        return r;
      case SvgDocument::Within:
        break;
    }
    // The gate first: the engine draws only a document within the bounds.
    if (!same && !SvgGate::Current().Admits(bytes, r.Reason)) {
      r.What = SvgImage::Outcome::Refused;
      return r;
    }
    if (stop && stop->Pulled()) return cancelled();

    SvgDrawingRequest request;
    request.SizeOnly = !draw;
    if (!asked.isEmpty()) {
      request.Width = asked.width();
      request.Height = asked.height();
    }
    request.MaxSide = kCoteMaxImage;
    request.MaxPixels = std::min(kMaxPixelsImage, maxBytes / 4);
    request.MemoryCap = ImageMemoryAllowed();
    QImage image;
    SvgDrawing drawing(bytes, request, [&image](int32_t w, int32_t h, int64_t& stride) -> uint8_t* {
      image = PictureRoom(w, h);
      if (image.isNull()) return nullptr;
      stride = image.bytesPerLine();
      return image.bits();
    });
    // The engine holds its own copy.
    std::string().swap(bytes);
    while (!drawing.Advance(1000, stop)) {
    }
    const SvgDrawingResult& d = drawing.Result();
    switch (d.What) {
      case SvgDrawingResult::Outcome::Cancelled:
        return cancelled();
      case SvgDrawingResult::Outcome::Refused:
        r.What = SvgImage::Outcome::Refused;
        r.Reason = d.Reason;
        return r;
      case SvgDrawingResult::Outcome::NoMemory:
        r.What = SvgImage::Outcome::Unreadable;
        return r;
      case SvgDrawingResult::Outcome::Drawn:
        // Opaque over white: the same pixels without their alpha.
        image.reinterpretAsFormat(QImage::Format_RGB32);
        r.Image = std::move(image);
        break;
      case SvgDrawingResult::Outcome::Sized:
        break;
    }
    r.What = SvgImage::Outcome::Read;
    r.Natural = QSize(d.NaturalWidth, d.NaturalHeight);
    if (kept && file) *kept = SvgPictureKept{info.absoluteFilePath(), info.size(), info.lastModified(), r.Natural};
  } catch (const std::bad_alloc&) {
    r = SvgImage{};
    r.What = SvgImage::Outcome::Unreadable;
  }
  return r;
}

int64_t ImageMemoryBudget() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return int64_t{2} << 30;
  return static_cast<int64_t>(pages) * pageSize / 2;
}

int64_t ImageMemoryAllowed() {
  // Memory the system can still give without swapping (MemAvailable); the
  // budget when it cannot be read.
  std::ifstream f("/proc/meminfo");
  std::string key, unit;
  int64_t kb = 0;
  while (f >> key >> kb) {
    std::getline(f, unit);
    if (key == "MemAvailable:") return std::min(ImageMemoryBudget(), kb * 1024);
  }
  return ImageMemoryBudget();
}

QSize HeaderSize(QIODevice& device) {
  if ((!device.isOpen() && !device.open(QIODevice::ReadOnly)) || device.isSequential()) return QSize();
  const qint64 at = device.pos();
  if (!device.seek(0)) return QSize();
  const QByteArray h = device.peek(32);
  device.seek(at);
  const auto byte = [&](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(h[i])); };
  const auto le16 = [&](int i) { return byte(i) | byte(i + 1) << 8; };
  const auto le32 = [&](int i) { return le16(i) | le16(i + 2) << 16; };
  const auto be32 = [&](int i) { return byte(i) << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3); };
  const auto side = [](int64_t v) { return static_cast<int>(std::min<int64_t>(v < 0 ? -v : v, INT_MAX)); };
  if (h.size() >= 24 && h.startsWith("\x89PNG\r\n\x1a\n") && h.mid(12, 4) == "IHDR")
    return QSize(side(be32(16)), side(be32(20)));
  if (h.size() >= 10 && (h.startsWith("GIF87a") || h.startsWith("GIF89a")))
    return QSize(side(le16(6)), side(le16(8)));
  if (h.size() >= 26 && h.startsWith("BM")) {
    // The core header of 12 bytes has 16-bit sides; the others signed
    // 32-bit ones, a negative height for rows top down.
    if (le32(14) == 12) return QSize(side(le16(18)), side(le16(20)));
    return QSize(side(static_cast<int32_t>(le32(18))), side(static_cast<int32_t>(le32(22))));
  }
  return QSize();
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
