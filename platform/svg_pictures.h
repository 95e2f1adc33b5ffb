#pragma once
// The gate in front of the SVG pictures (a map under the plan view, a page
// to digitise, a picture placed on a layout): the program's own bounded
// SVG reader, which the drawing model installs, checks a document before
// the renderer (platform/rsvg) is given it, so that no document past the
// bounds of size, elements, depth and uses reaches the renderer.
//
// The raster loader measures the document first (its size, and what a
// compressed one inflates to), hands the gate the document's bytes, then
// the renderer.  A refusal is given with the gate's reason in French, which
// names the bound passed.
#include <string>

#include "platform/scoped_port.h"

namespace platform {

class SvgGate {
 public:
  virtual ~SvgGate() = default;
  // Whether the document (a compressed one already inflated) is within the
  // bounds; when not, the reason ("il compte plus de 1 000 000
  // d'éléments").
  virtual bool Admits(const std::string& bytes, std::string& reason) const = 0;

  // The gate in use (it keeps nothing between documents); until one is
  // installed, a gate that refuses every document stands in.
  static const SvgGate& Current();
  static const SvgGate* Install(const SvgGate* g);
};
using ScopedSvgGate = ScopedPort<const SvgGate>;

}  // namespace platform
