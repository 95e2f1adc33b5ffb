#pragma once
// The decoding step shared by the raster loader and the picture port: one
// QImageReader read, a lack of memory and a size beyond the reader's
// allocation limit told apart from a file that cannot be read; the bound
// of an SVG document, measured before Qt's SVG plugin reads it, and the
// SVG picture drawn by the drawing engine.
#include <QDateTime>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/svg_drawing.h"

namespace platform {

// Bytes of the decoded image of that size and format (0 when unknown).
int64_t DecodedBytes(const QSize& size, QImage::Format format);

// The most pixels an image read from a file may have (16,384 x 16,384, 1 GiB
// at four bytes a pixel): the raster loader and the picture port refuse a
// larger one from its header, before decoding.
inline constexpr int32_t kCoteMaxImage = 16384;
inline constexpr int64_t kMaxPixelsImage = int64_t{kCoteMaxImage} * kCoteMaxImage;

// Whether a header's size has more pixels than kMaxPixelsImage.
inline bool BeyondPixelLimit(const QSize& size) {
  return size.isValid() && int64_t{size.width()} * size.height() > kMaxPixelsImage;
}

// What Qt's SVG plugin would be given to read.  The plugin takes a document
// by its first bytes whatever the file's name (and any gzip stream as a
// compressed document), then reads it whole and parses it, in some twenty
// times its size, before it tells the image's size: the document is
// measured first, against the bound of the program's own SVG reader.
enum class SvgDocument {
  NotSvg,        // another format, or nothing Qt reads
  Within,        // an SVG document within the bound
  TooBig,        // more bytes than the bound, or a gzip stream inflating to more
  Unmeasurable,  // an SVG document without a size (a pipe): not read
};
// The reader's device is left where it was.  A gzip stream (its members one
// after another, as the plugin reads them) is inflated in small pieces that
// are counted and dropped, up to one byte past the bound; a damaged stream
// counts what it gives before its fault.
SvgDocument MeasureSvg(QImageReader& reader, uint64_t bound);

// An SVG document opened as an image: measured against the bound (its
// size, and what a compressed one inflates to, counted in small pieces
// before it is inflated into memory), checked by the installed SVG gate,
// never by Qt's plugin, then drawn by the SVG drawing engine in a process
// of its own (platform/svg_drawing.h) over a white image.
struct SvgImage {
  enum class Outcome {
    NotSvg,      // another format: Qt reads it
    Read,        // Natural (and Image when drawn)
    TooBig,      // past the bound: Reason says it
    Refused,     // the gate or the engine refused it: Reason says why
    Unreadable,  // nothing to measure (a pipe), or no memory to draw it
    Cancelled,   // the caver stopped it
  };
  Outcome What = Outcome::NotSvg;
  // The picture's natural size (the root's size at 96 pixels to the inch).
  QSize Natural;
  QImage Image;
  std::string Reason;
  QSize Size() const { return Natural; }
};
// The natural size of the last document the gate admitted from a file,
// kept for the next reading of the same file while its size and
// modification time stay the same (a calibration reads the header, then the
// image): its header is told again without a reading, its image drawn
// without the gate.  Never a drawing engine's state: each drawing is a new
// engine.
struct SvgPictureKept {
  QString Path;
  qint64 Size = -1;
  QDateTime Modified;
  QSize Natural;
};
// The document read and its natural size told; drawn (at its natural size
// when asked is empty, else scaled to asked, each side on its own) only
// when draw is set and the size drawn is within kCoteMaxImage a side, kMaxPixelsImage in all
// and maxBytes at four bytes a pixel (else Read without an image: the
// caller tells the size it refuses).  The device is left where it was.
// With kept, a file kept there is not checked again, and a file read is
// kept.  With stop, the reading and the drawing end early, Cancelled, once
// it is pulled (the engine killed at once).
SvgImage ReadSvgImage(QImageReader& reader, uint64_t bound, bool draw, int64_t maxBytes,
                      SvgPictureKept* kept = nullptr, const SvgStop* stop = nullptr, QSize asked = QSize());

// Bytes one decoded image may take: half of the machine's memory.
int64_t ImageMemoryBudget();
// What an image may take now: the budget, and no more than the system can
// still give without swapping.
int64_t ImageMemoryAllowed();

// The size a BMP, GIF (its logical screen) or PNG header tells, read from
// the device's first bytes without decoding, each side clamped to INT_MAX;
// invalid for another format or a header too short.  For a file Qt's
// decoder refuses, so that a size it cannot hold is named as the cause.
QSize HeaderSize(QIODevice& device);
// Whether a size is past what a decoded image may be: more than
// kMaxPixelsImage pixels, or a side longer than kCoteMaxImage.
inline bool BeyondSideOrPixelLimit(const QSize& size) {
  return size.isValid() && (size.width() > kCoteMaxImage || size.height() > kCoteMaxImage || BeyondPixelLimit(size));
}

enum class ImageRead { Read, Unreadable, TooBig };
// Reads the reader's image; announced is the format its header gave.  The
// image is null unless Read.
ImageRead ReadImage(QImageReader& reader, QImage::Format announced, QImage& image);

}  // namespace platform
