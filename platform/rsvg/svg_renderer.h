#pragma once
// SVG documents drawn by librsvg through cairo: the pictures of the image
// loaders (a map under the plan view, a page to digitise, an image placed
// on a layout).  Only documents the SVG gate admitted are handed to it
// (platform/svg_pictures.h): the gate bounds the size, the elements, the
// depth and what the uses multiply to, so that librsvg never parses a
// hostile document.
//
// A document is read from its bytes (no file beside it is ever read: an
// image it links by a file name is not drawn, one embedded as data is),
// 96 pixels to the inch.  The reading takes a stop that another thread may
// pull; then the reading ends within moments, refused.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A stop for a reading or a drawing, pulled from any thread.
class SvgStop {
 public:
  SvgStop();
  ~SvgStop();
  SvgStop(const SvgStop&) = delete;
  SvgStop& operator=(const SvgStop&) = delete;
  void Pull();
  bool Pulled() const;
  void* Cancellable() const { return cancellable_; }  // the GCancellable

 private:
  void* cancellable_;
};

class RsvgPicture {
 public:
  ~RsvgPicture();
  RsvgPicture(const RsvgPicture&) = delete;
  RsvgPicture& operator=(const RsvgPicture&) = delete;

  // The document read by librsvg; none, with librsvg's reason in French,
  // when it cannot read it or the stop was pulled.
  static std::unique_ptr<RsvgPicture> Read(std::string_view bytes, const SvgStop* stop, std::string& reason);

  // The picture's size in pixels, at least 1 x 1: the root's width and
  // height, a missing one following the viewBox's proportions, both
  // missing (or in percents) the viewBox's size, and without either the
  // extent of the drawing from (0, 0), as rsvg-convert sizes it; each side
  // clamped to 1 << 30.
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Draws the picture scaled to width x height over the pixels, premultiplied
  // 32-bit ARGB in the machine's order (QImage's ARGB32_Premultiplied,
  // cairo's ARGB32), rows stride bytes apart.  False, with the reason,
  // when librsvg reports an error or the stop was pulled before it began.
  bool Draw(uint8_t* pixels, int32_t width, int32_t height, int32_t stride, const SvgStop* stop,
            std::string& reason) const;

  // The documents handed to librsvg so far by this process (a reading
  // begun counts): for the tests that check the gate comes first.
  static uint64_t Readings();

 private:
  RsvgPicture() = default;
  void* handle_ = nullptr;  // the RsvgHandle
  int32_t width_ = 1, height_ = 1;
  double naturalWidth_ = 1, naturalHeight_ = 1;  // before rounding
};

}  // namespace platform
