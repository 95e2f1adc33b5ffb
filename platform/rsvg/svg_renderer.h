#pragma once
// SVG documents drawn by librsvg through cairo, inside the SVG drawing
// engine's own process (gravelune-svg, engine_main.cpp): the program never
// links them.
//
// A document is read from its bytes (no file beside it is ever read: an
// image it links by a file name is not drawn, one embedded as data is),
// 96 pixels to the inch.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class RsvgPicture {
 public:
  ~RsvgPicture();
  RsvgPicture(const RsvgPicture&) = delete;
  RsvgPicture& operator=(const RsvgPicture&) = delete;

  // The document read by librsvg; none, with librsvg's reason in French,
  // when it cannot read it.
  static std::unique_ptr<RsvgPicture> Read(std::string_view bytes, std::string& reason);

  // The picture's size in pixels, at least 1 x 1: the root's width and
  // height, a missing one following the viewBox's proportions, both
  // missing (or in percents) the viewBox's size, and without either the
  // extent of the drawing from (0, 0), as rsvg-convert sizes it; each side
  // clamped to 1 << 30.
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  enum class Drawn { Yes, Refused, NoMemory };
  // Draws the picture scaled to width x height over the pixels, premultiplied
  // 32-bit ARGB in the machine's order (cairo's ARGB32), rows stride bytes
  // apart.  Refused, with the reason, when librsvg reports an error;
  // NoMemory when cairo ran out of memory.
  Drawn Draw(uint8_t* pixels, int32_t width, int32_t height, int32_t stride, std::string& reason) const;

 private:
  RsvgPicture() = default;
  void* handle_ = nullptr;  // the RsvgHandle
  int32_t width_ = 1, height_ = 1;
  double naturalWidth_ = 1, naturalHeight_ = 1;  // before rounding
};

}  // namespace platform
