#include "platform/qt/image_reading.h"

#include <new>

namespace platform {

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
