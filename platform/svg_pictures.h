#pragma once
// SVG documents opened as images (a map under the plan view, a page to
// digitise, a picture placed on a layout): read by the program's own
// bounded SVG reader, which the drawing model installs, and drawn from the
// geometry it read, never by a renderer without bounds.
//
// The raster loader measures the document first (its size, and what a
// compressed one inflates to), hands the reader the document's bytes, then
// draws the picture it gives on a white bitmap of its size.  A refusal is
// given with the reader's reason in French, which names the bound passed.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/scoped_port.h"

namespace platform {

class SvgPicture {
 public:
  virtual ~SvgPicture() = default;
  // The size in pixels (96 to the inch), at least 1 x 1.
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  // Draws the picture at full size, its top left corner on the canvas's
  // (0, 0), over what the canvas holds; the canvas's attributes are left
  // changed.
  virtual void Draw(Canvas& canvas) const = 0;
};

class SvgPictureReader {
 public:
  virtual ~SvgPictureReader() = default;
  // The document read from its bytes (a compressed document already
  // inflated); none, with the reason ("il compte plus de 1 000 000
  // d'éléments"), when it is refused.
  virtual std::unique_ptr<SvgPicture> Read(std::string bytes, std::string& reason) const = 0;

  // The reader in use (a reader keeps nothing between readings); until one
  // is installed, a reader that refuses every document stands in.
  static const SvgPictureReader& Current();
  static const SvgPictureReader* Install(const SvgPictureReader* r);
};
using ScopedSvgPictureReader = ScopedPort<const SvgPictureReader>;

}  // namespace platform
