/*
 * Provides the canvas parts that need no toolkit: hatch lookup, the font's pixel height, and
 * fallbacks that express row reads, multi-outline fills and batches as single calls. The canvas
 * factory lives in the platform context, so installing one, or restoring it through
 * ScopedCanvasFactory, changes what Current returns everywhere; with none installed, text-log
 * canvases are made.
 */
#include "platform/canvas.h"

#include "platform/contexte_platform.h"
#include "platform/text_log_canvas.h"

namespace platform {
namespace {

// The 8 x 8 hatch patterns, one byte per row, the high bit on the left.
constexpr uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal "\"
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal "/"
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

class DefaultFactory final : public CanvasFactory {
 public:
  std::unique_ptr<Canvas> CreateBitmap(int32_t width, int32_t height) override {
    return std::make_unique<TextLogCanvas>(width, height);
  }
};

DefaultFactory defaultFactory;

}  // namespace

bool HatchPixel(BrushStyle style, int32_t x, int32_t y) {
  // Maps the hatch styles onto rows 0 to 5 of the table; Solid and Clear fall outside it, and only
  // Solid reports every pixel painted.
  const int s = static_cast<int>(style) - static_cast<int>(BrushStyle::Horizontal);
  if (s < 0 || s >= 6) return style == BrushStyle::Solid;
  // y & 7 picks the pattern row, and 0x80 >> (x & 7) picks the column bit counted from the left,
  // so negative coordinates wrap too.
  return (kHatches[s][y & 7] & (0x80 >> (x & 7))) != 0;
}

int32_t CanvasFont::PixelHeight() const {
  if (Height > 0) return Height;
  const int64_t s = Size < 0 ? -static_cast<int64_t>(Size) : Size;
  // Rounds by adding half of 72 before dividing: Size 10 gives (960 + 36) / 72 = 13, and Size -10
  // gives 13 as well.
  return static_cast<int32_t>((s * 96 + 36) / 72);
}

void Canvas::ReadRow(int32_t x, int32_t y, std::span<Colour> out) const {
  for (size_t i = 0; i < out.size(); ++i) out[i] = Pixel(static_cast<int32_t>(x + static_cast<int64_t>(i)), y);
}

void Canvas::PolyPolygon(std::span<const Point> points, std::span<const uint32_t> counts, FillRule) {
  size_t debut = 0;
  for (const uint32_t n : counts) {
    // Stops at the first count larger than the points left; the fill rule is ignored, since each
    // outline is filled alone.
    if (n > points.size() - debut) return;
    Polygon(points.subspan(debut, n));
    debut += n;
  }
}

void Canvas::Batch(std::span<const BatchCall> calls) {
  const Colour pen = Pen.Color;
  for (const BatchCall& c : calls) {
    switch (c.What) {
      case BatchCall::Kind::Line:
        Pen.Color = c.Color;
        MoveTo(c.X1, c.Y1);
        LineTo(c.X2, c.Y2);
        break;
      case BatchCall::Kind::Ellipse:
        Pen.Color = c.Color;
        Ellipse(c.X1, c.Y1, c.X2, c.Y2);
        break;
      case BatchCall::Kind::Pixel:
        SetPixel(c.X1, c.Y1, c.Color);
        break;
    }
  }
  // Pixel calls pass their colour to SetPixel and leave the pen alone, so only lines and ellipses
  // needed the saved colour.
  Pen.Color = pen;
}

CanvasFactory& CanvasFactory::Current() {
  auto* installed = ContextePlatform().CurrentCanvasFactory;
  // With nothing installed, the text-log factory serves.
  return installed ? *installed : defaultFactory;
}

CanvasFactory* CanvasFactory::Install(CanvasFactory* f) {
  CanvasFactory* previous = ContextePlatform().CurrentCanvasFactory;
  ContextePlatform().CurrentCanvasFactory = f;
  return previous;
}

}  // namespace platform
