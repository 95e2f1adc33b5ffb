#pragma once
// The decoding step shared by the raster loader and the picture port: one
// QImageReader read, a lack of memory and a size beyond the reader's
// allocation limit told apart from a file that cannot be read.
#include <QImage>
#include <QImageReader>
#include <cstdint>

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

enum class ImageRead { Read, Unreadable, TooBig };
// Reads the reader's image; announced is the format its header gave.  The
// image is null unless Read.
ImageRead ReadImage(QImageReader& reader, QImage::Format announced, QImage& image);

}  // namespace platform
