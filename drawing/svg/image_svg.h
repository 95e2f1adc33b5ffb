#pragma once
// The gate in front of the renderer of SVG pictures (a map under the plan
// view, a page to digitise, an image placed on a layout): the SVG reader's
// bounds (size, entities, elements, depth, the expansion and cycles of
// use) checked on the document's bytes before the renderer reads it.
#include <string>

#include "drawing/svg/lecture_svg.h"
#include "platform/svg_pictures.h"

namespace drawing {

// The port of the SVG pictures' gate, installed by the program.
class TPorteImagesSVG final : public platform::SvgGate {
 public:
  bool Admits(const std::string& bytes, std::string& reason) const override {
    return ControleDocumentSVG(bytes, reason);
  }
};

}  // namespace drawing
