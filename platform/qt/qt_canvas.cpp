/*
 * Draws into a 32-bit RGB image: the pen, brush, font, pen position, clip rectangle and ellipse
 * stamps it keeps decide what each call paints. One-pixel lines go straight to the pixels through
 * TraceSegment and a DashState. Filled or wide shapes go through DrawShape: Qt fills the brush,
 * TraitEpais gives the wide pen's spans, and every raster mode other than copy first paints a
 * coverage layer that is then combined pixel by pixel. Copies sample the source at each
 * destination pixel's centre, or keep the darkest pixel when they shrink. Batches stamp small
 * ellipses from offset tables traced once per row stride.
 */
#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "foundation/arrondi.h"
#include "foundation/parallele.h"
#include "platform/qt/band_raster.h"
#include "platform/qt/pixel_walk.h"

namespace platform {

using namespace pixels;

namespace {

// ---------------------------------------------------------------- raster modes

// Calls f with a functor that gives the new pixel from the old one (both
// 0xAARRGGBB; the alpha byte of the result is ignored).  Nop calls nothing.
template <class F>
void WithPenOp(PenMode mode, uint32_t p, F&& f) {
  // Each mode hands f a lambda of its own type, so a caller's generic loop is compiled once per
  // mode with the operation inlined. Callers OR the result with 0xFF000000, so a mode that touches
  // the alpha byte (Not, NotCopy and the others) still leaves an opaque pixel.
  switch (mode) {
    // Gives 0; the caller's OR with 0xFF000000 makes it opaque black.
    case PenMode::Black: f([](uint32_t) { return 0u; }); break;
    case PenMode::White: f([](uint32_t) { return 0xFFFFFFu; }); break;
    case PenMode::Nop: break;
    // Inverts all 32 bits, the alpha byte included; the caller sets the alpha byte back to 0xFF.
    case PenMode::Not: f([](uint32_t d) { return ~d; }); break;
    case PenMode::Copy: f([p](uint32_t) { return p; }); break;
    case PenMode::NotCopy: f([p](uint32_t) { return ~p; }); break;
    case PenMode::MergePenNot: f([p](uint32_t d) { return p | ~d; }); break;
    case PenMode::MaskPenNot: f([p](uint32_t d) { return p & ~d; }); break;
    case PenMode::MergeNotPen: f([p](uint32_t d) { return ~p | d; }); break;
    case PenMode::MaskNotPen: f([p](uint32_t d) { return ~p & d; }); break;
    case PenMode::Merge: f([p](uint32_t d) { return p | d; }); break;
    case PenMode::NotMerge: f([p](uint32_t d) { return ~(p | d); }); break;
    case PenMode::Mask: f([p](uint32_t d) { return p & d; }); break;
    case PenMode::NotMask: f([p](uint32_t d) { return ~(p & d); }); break;
    case PenMode::Xor: f([p](uint32_t d) { return p ^ d; }); break;
    case PenMode::NotXor: f([p](uint32_t d) { return ~(p ^ d); }); break;
  }
}

// ---------------------------------------------------------------- rectangles

Rect Intersect(const Rect& a, const Rect& b) {
  // The order of the edges is not restored: two disjoint rectangles give a right edge left of the
  // left edge, or a bottom above the top, and callers test the result with Empty() before using
  // it.
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// Negative widths and heights clamp to 0, so an inverted rectangle becomes an empty QRect rather
// than one of negative size.
QRect ToQRect(const Rect& r) { return QRect(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height())); }

// Saturates instead of wrapping: in DrawShape a point at INT32_MIN minus the pen margin becomes
// INT32_MIN, not a large positive edge.
int32_t Clamp32(i64 v) {
  return static_cast<int32_t>(std::clamp<i64>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// ---------------------------------------------------------------- polylines

template <class Plot>
void TracePolyline(const std::vector<Point>& pts, bool closed, const Rect& clip, PenStyle style, Plot&& plot) {
  // A single DashState serves the whole polyline, so the pattern runs on across the vertices.
  // TraceSegment leaves out each segment's last pixel, so a shared vertex is plotted once, by the
  // segment that starts there.
  DashState dash(style);
  for (size_t i = 1; i < pts.size(); ++i)
    TraceSegment(pts[i - 1].X, pts[i - 1].Y, pts[i].X, pts[i].Y, clip, dash, plot);
  // Only a polyline of three or more points is closed, which gives a two-point outline no segment
  // drawn back over itself. Without closing, the last point's own pixel is never plotted.
  if (closed && pts.size() > 2) TraceSegment(pts.back().X, pts.back().Y, pts[0].X, pts[0].Y, clip, dash, plot);
}

// ---------------------------------------------------------------- brushes

// The brush as Qt paints it: a colour or an 8 x 8 hatch texture whose gaps are
// transparent.  Hatches line up with the canvas's brush origin through the
// painter's brush origin.
QBrush ToQBrush(const CanvasBrush& b) {
  // Solid brushes become a plain colour brush; every other style becomes a textured brush built
  // from HatchPixel.
  const QColor colour = QColor::fromRgb(ToQRgb(b.Color));
  if (b.Style == BrushStyle::Solid) return QBrush(colour);
  // The tile starts fully transparent (0), so the pixels HatchPixel leaves out let the surface
  // underneath show through.
  QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
  tile.fill(0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (HatchPixel(b.Style, x, y)) tile.setPixel(x, y, ToQRgb(b.Color));
  return QBrush(tile);
}

// ---------------------------------------------------------------- geometry

// Clips a polygon to a rectangle (Sutherland-Hodgman); for every point inside
// the rectangle the winding is unchanged, so both fill rules still hold there.
QPolygonF ClipPolygon(const QPolygonF& in, double x0, double y0, double x1, double y1) {
  // Cuts the polygon against the four sides in turn, each pass taking the previous pass's output.
  // An empty result stops the loop early and is returned as it stands.
  QPolygonF cur = in;
  for (int side = 0; side < 4 && !cur.isEmpty(); ++side) {
    auto inside = [&](const QPointF& p) {
      switch (side) {
        case 0: return p.x() >= x0;
        case 1: return p.x() <= x1;
        case 2: return p.y() >= y0;
        default: return p.y() <= y1;
      }
    };
    auto cut = [&](const QPointF& a, const QPointF& b) {
      double t;
      switch (side) {
        case 0: t = (x0 - a.x()) / (b.x() - a.x()); break;
        case 1: t = (x1 - a.x()) / (b.x() - a.x()); break;
        case 2: t = (y0 - a.y()) / (b.y() - a.y()); break;
        default: t = (y1 - a.y()) / (b.y() - a.y()); break;
      }
      return a + (b - a) * t;
    };
    QPolygonF out;
    out.reserve(cur.size() + 4);
    for (qsizetype i = 0; i < cur.size(); ++i) {
      // For i = 0 the previous vertex is the last one, so the closing edge is clipped like the
      // others. cut is called only when a and b lie on opposite sides of the line, so its divisor
      // is never 0.
      const QPointF& a = cur[(i + cur.size() - 1) % cur.size()];
      const QPointF& b = cur[i];
      const bool ina = inside(a), inb = inside(b);
      if (inb) {
        if (!ina) out << cut(a, b);
        out << b;
      } else if (ina) {
        out << cut(a, b);
      }
    }
    cur = std::move(out);
  }
  return cur;
}

// The points of an arc of the ellipse with centre (cx, cy) and radii rx, ry
// (pixel units), counter-clockwise on the screen from parameter t0 to t1.
std::vector<Point> ArcPoints(double cx, double cy, double rx, double ry, double t0, double t1) {
  // The step keeps the gap between a chord and the curve near a quarter pixel (r (1 - cos(step /
  // 2)) is about r step^2 / 8 = 1/4) and is never more than pi / 8. For example r = 8 gives
  // sqrt(0.25) = 0.5, more than pi / 8, so a whole ellipse takes n = 16 steps; r = 200 gives a
  // step of 0.1 and n = ceil(62.83) = 63.
  const double r = std::max({rx, ry, 1.0});
  const double step = std::min(std::sqrt(2.0 / r), std::numbers::pi / 8);
  // At least two steps, so even a zero-length arc gives its start and its end.
  const int n = std::max(2, static_cast<int>(std::ceil((t1 - t0) / step)));
  std::vector<Point> pts;
  pts.reserve(n + 1);
  // The table is used only for the exact parameter range 0 to 2 pi, which ArcShape passes for a
  // whole ellipse. Tables are per thread, so no locking is needed, and indexed by step count.
  // Counts above 4096 are computed on the spot and not stored.
  if (t0 == 0 && t1 == 2 * std::numbers::pi && n <= 4096) {
    // A whole ellipse: the cosines and sines of its n + 1 parameters are the
    // same for every ellipse of that step count, computed once.
    thread_local std::vector<std::vector<std::pair<double, double>>> tables;
    if (tables.size() <= static_cast<size_t>(n)) tables.resize(static_cast<size_t>(n) + 1);
    auto& table = tables[static_cast<size_t>(n)];
    if (table.empty()) {
      table.reserve(static_cast<size_t>(n) + 1);
      for (int i = 0; i <= n; ++i) {
        // The same formula as the loop below, so a cached ellipse gets exactly the points it would
        // get without the table.
        const double t = t0 + (t1 - t0) * i / n;
        table.emplace_back(std::cos(t), std::sin(t));
      }
    }
    for (const auto& [c, sn] : table) {
      // The sine is subtracted because screen y grows downward, which makes a rising parameter run
      // counter-clockwise on the screen.
      const Point p{foundation::Arrondi(cx + rx * c), foundation::Arrondi(cy - ry * sn)};
      // Consecutive points that round to the same pixel are kept once. The last point of a whole
      // ellipse can still equal the first, and ArcShape drops it.
      if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
    }
    return pts;
  }
  for (int i = 0; i <= n; ++i) {
    const double t = t0 + (t1 - t0) * i / n;
    const Point p{foundation::Arrondi(cx + rx * std::cos(t)), foundation::Arrondi(cy - ry * std::sin(t))};
    if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
  }
  return pts;
}

}  // namespace

// ---------------------------------------------------------------- fonts

QString FontFace(const std::string& name) {
  // Matches names without regard to case, after trimming: a fixed list of sans-serif faces, then
  // serif, then monospace, each maps to one replacement family. Any other name passes through
  // trimmed.
  const QString n = QString::fromStdString(name).trimmed();
  static const char* const sans[] = {"Arial", "MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Verdana",
                                     "Segoe UI", "Helvetica", "MS Shell Dlg", "MS Shell Dlg 2", "Calibri"};
  for (const char* s : sans)
    if (n.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
  if (n.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0 ||
      n.compare(QLatin1String("TimesNewRoman"), Qt::CaseInsensitive) == 0 ||
      n.compare(QLatin1String("Times"), Qt::CaseInsensitive) == 0 ||
      n.compare(QLatin1String("MS Serif"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Serif");
  if (n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
      n.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Mono");
  // An empty or all-space name falls back to the sans-serif replacement.
  if (n.isEmpty()) return QStringLiteral("Liberation Sans");
  return n;
}

QFont ToQFont(const CanvasFont& f) {
  QFont q(FontFace(f.Name));
  // At least one pixel high, so a zero or negative height still gives a font Qt can use.
  q.setPixelSize(std::max(1, f.PixelHeight()));
  q.setBold((f.Style & kFontBold) != 0);
  q.setItalic((f.Style & kFontItalic) != 0);
  q.setUnderline((f.Style & kFontUnderline) != 0);
  q.setStrikeOut((f.Style & kFontStrikeOut) != 0);
  // Antialiasing and kerning are switched off, so glyph edges are not blended into the RGB32
  // surface and the measured width is the one TextOut advances by.
  q.setStyleStrategy(QFont::NoAntialias);
  q.setKerning(false);
  return q;
}

// ---------------------------------------------------------------- canvas

QtCanvas::QtCanvas(int32_t width, int32_t height)
    : image_(std::max(0, width), std::max(0, height), QImage::Format_RGB32) {
  // A new canvas starts opaque white; negative sizes become 0.
  image_.fill(0xFFFFFFFFu);
}

// Converting to RGB32 gives every scanline one 32-bit word per pixel, which the direct pixel code
// below indexes.
QtCanvas::QtCanvas(const QImage& image) : image_(image.convertToFormat(QImage::Format_RGB32)) {}

void QtCanvas::SetSize(int32_t width, int32_t height) {
  width = std::max(0, width);
  height = std::max(0, height);
  // An unchanged size keeps the image as it is. A new size keeps the overlapping top-left part and
  // paints the rest white. The stamps are not cleared here: their stride check in FindStamp and
  // BatchSerial drops them once bytesPerLine changes.
  if (width == image_.width() && height == image_.height()) return;
  QImage next(width, height, QImage::Format_RGB32);
  next.fill(0xFFFFFFFFu);
  const int w = std::min(width, image_.width()), h = std::min(height, image_.height());
  for (int y = 0; y < h; ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(image_.constScanLine(y)), w,
                reinterpret_cast<uint32_t*>(next.scanLine(y)));
  image_ = std::move(next);
}

// The new bitmap is a white QtCanvas of that size.
std::unique_ptr<Canvas> QtCanvas::CreateBitmap(int32_t width, int32_t height) const {
  return std::make_unique<QtCanvas>(width, height);
}

// The image's bounds cut by the clip rectangle when there is one; every drawing call paints only
// inside it.
Rect QtCanvas::Visible() const {
  Rect r{0, 0, image_.width(), image_.height()};
  if (clip_) r = Intersect(r, *clip_);
  return r;
}

// Draws the outlines as one shape: the brush fills the closed area under the fill rule, then the
// pen draws along the outlines.
void QtCanvas::DrawShape(const std::vector<std::vector<Point>>& outlines, Closure closure, FillRule rule) {
  const Rect vis = Visible();
  // Nop paints neither the pen nor the brush, so the call stops at once.
  if (vis.Empty() || Pen.Mode == PenMode::Nop) return;
  const bool fill = closure == Closure::Filled && Brush.Style != BrushStyle::Clear;
  const bool pen = Pen.Style != PenStyle::Clear;
  if (!fill && !pen) return;
  // A width of 0 or less draws like 1. Only a width above 1 takes the span path with round ends
  // and corners.
  const int width = std::max(1, Pen.Width);
  const bool wide = pen && width > 1;
  // Every closure but Open joins the last point back to the first.
  const bool closed = closure != Closure::Open;

  // Bounds of what may be painted.
  i64 x0 = std::numeric_limits<i64>::max(), y0 = x0, x1 = std::numeric_limits<i64>::min(), y1 = x1;
  for (const auto& o : outlines)
    for (const Point& p : o) {
      x0 = std::min<i64>(x0, p.X);
      y0 = std::min<i64>(y0, p.Y);
      x1 = std::max<i64>(x1, p.X);
      y1 = std::max<i64>(y1, p.Y);
    }
  // No point at all leaves x0 above x1.
  if (x0 > x1) return;
  // The margin covers half the pen's width plus two pixels for the round ends. Width 5, for
  // example, gives m = 4.
  const i64 m = width / 2 + 2;
  // The +1 is there because Right and Bottom are exclusive. The box limits both the layer and the
  // clipping below.
  const Rect box = Intersect(vis, {Clamp32(x0 - m), Clamp32(y0 - m), Clamp32(x1 + m + 1), Clamp32(y1 + m + 1)});
  if (box.Empty()) return;

  // Paths in surface coordinates: pixel (x, y) is the unit square from (x, y),
  // so outlines through pixel centres are shifted by half a pixel.
  auto fillPath = [&]() {
    // Outlines of fewer than three points add no area. Each polygon is clipped to the box plus two
    // pixels, which keeps Qt's rasteriser away from huge coordinates and leaves the winding
    // unchanged inside the box.
    QPainterPath path;
    path.setFillRule(rule == FillRule::NonZero ? Qt::WindingFill : Qt::OddEvenFill);
    for (const auto& o : outlines) {
      if (o.size() < 3) continue;
      QPolygonF poly;
      poly.reserve(static_cast<qsizetype>(o.size()));
      for (const Point& p : o) poly << QPointF(p.X + 0.5, p.Y + 0.5);
      poly = ClipPolygon(poly, box.Left - 2.0, box.Top - 2.0, box.Right + 2.0, box.Bottom + 2.0);
      if (poly.size() >= 3) path.addPolygon(poly);
    }
    return path;
  };
  // The wide pen's pixels, once each, computed from the outlines alone (not
  // from where the bitmap lies on the page): round ends and corners.
  auto wideSpans = [&]() {
    // Spans of separate outlines may overlap. JoinsSpans merges them, so each pixel is written
    // once.
    std::vector<pixels::Span> spans;
    for (const auto& o : outlines) pixels::TraitEpais(o, closed, width, box, spans);
    pixels::JoinsSpans(spans);
    return spans;
  };

  // In copy mode everything goes straight to the image: brush first, then the pen over it.
  if (Pen.Mode == PenMode::Copy) {
    if (fill) {
      QPainter painter(&image_);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setClipRect(ToQRect(vis));
      painter.setPen(Qt::NoPen);
      painter.setBrush(ToQBrush(Brush));
      // The brush origin is given in canvas coordinates, so hatches line up from call to call.
      painter.setBrushOrigin(BrushOrigin().X, BrushOrigin().Y);
      painter.drawPath(fillPath());
    }
    // TraitEpais already clipped the spans to the box, which lies inside the image, so the writes
    // stay in bounds.
    if (wide) {
      const uint32_t colour = 0xFF000000u | ToQRgb(Pen.Color);
      uint32_t* bits = reinterpret_cast<uint32_t*>(image_.bits());
      const qsizetype stride = image_.bytesPerLine() / 4;
      for (const pixels::Span& sp : wideSpans())
        std::fill(bits + sp.Y * stride + sp.Lo, bits + sp.Y * stride + sp.Hi + 1, colour);
    }
    if (pen && !wide) {
      const uint32_t colour = ToQRgb(Pen.Color);
      uint32_t* bits = reinterpret_cast<uint32_t*>(image_.bits());
      const qsizetype stride = image_.bytesPerLine() / 4;
      // The box is the clip rectangle for the trace, so every plotted pixel lies inside the image.
      for (const auto& o : outlines)
        TracePolyline(o, closed, box, Pen.Style, [&](i64 x, i64 y) { bits[y * stride + x] = colour; });
    }
    return;
  }

  // Other modes: the shape is painted once on a coverage layer (brush inside,
  // pen on the outline), then each covered pixel is combined with the surface.
  QImage layer(box.Width(), box.Height(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(0);
  if (fill) {
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Source composition writes the brush texture as it is, so a hatch's transparent gaps stay at
    // alpha 0 and are not combined.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQBrush(Brush));
    // The layer's (0, 0) is the box's top-left corner, so the brush origin and the path move by
    // the box's offset.
    painter.setBrushOrigin(BrushOrigin().X - box.Left, BrushOrigin().Y - box.Top);
    QPainterPath p = fillPath();
    p.translate(-box.Left, -box.Top);
    painter.drawPath(p);
  }
  // Wide pen spans are written opaque over the brush on the layer.
  if (wide) {
    const uint32_t colour = 0xFF000000u | ToQRgb(Pen.Color);
    uint32_t* bits = reinterpret_cast<uint32_t*>(layer.bits());
    const qsizetype stride = layer.bytesPerLine() / 4;
    for (const pixels::Span& sp : wideSpans()) {
      uint32_t* row = bits + (sp.Y - box.Top) * stride;
      std::fill(row + (sp.Lo - box.Left), row + (sp.Hi - box.Left) + 1, colour);
    }
  }
  if (pen && !wide) {
    const uint32_t colour = ToQRgb(Pen.Color);
    uint32_t* bits = reinterpret_cast<uint32_t*>(layer.bits());
    const qsizetype stride = layer.bytesPerLine() / 4;
    for (const auto& o : outlines)
      TracePolyline(o, closed, box, Pen.Style,
                    [&](i64 x, i64 y) { bits[(y - box.Top) * stride + (x - box.Left)] = colour; });
  }
  // Each covered pixel, brush or pen, is combined with the surface through the pen's raster mode;
  // the result is made opaque.
  const PenMode mode = Pen.Mode;
  for (int y = 0; y < box.Height(); ++y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(layer.constScanLine(y));
    uint32_t* dst = reinterpret_cast<uint32_t*>(image_.scanLine(y + box.Top)) + box.Left;
    for (int x = 0; x < box.Width(); ++x)
      if (src[x] >> 24) dst[x] = 0xFF000000u | ApplyPenMode(mode, src[x] & 0xFFFFFFu, dst[x] & 0xFFFFFFu);
  }
}

void QtCanvas::LineTo(int32_t x, int32_t y) {
  // The pen position moves to the end point even when nothing is drawn, as with a clear pen or an
  // empty visible rectangle.
  const Point from = PenPos;
  PenPos = {x, y};
  const Rect vis = Visible();
  if (Pen.Style == PenStyle::Clear || vis.Empty()) return;
  // Wide lines become an open two-point shape, which gets round ends from TraitEpais.
  if (Pen.Width > 1) {
    DrawShape({{from, {x, y}}}, Closure::Open);
    return;
  }
  // One-pixel lines go straight to the pixels, in every mode.
  uint32_t* bits = reinterpret_cast<uint32_t*>(image_.bits());
  const qsizetype stride = image_.bytesPerLine() / 4;
  // Each call starts its dash pattern at position 0. The end point is not drawn, so a chain of
  // LineTo calls plots each joint once.
  DashState dash(Pen.Style);
  // With Nop, WithPenOp never calls the lambda, so no pixel is read or written.
  WithPenOp(Pen.Mode, ToQRgb(Pen.Color), [&](auto op) {
    TraceSegment(from.X, from.Y, x, y, vis, dash, [&](i64 px, i64 py) {
      uint32_t& d = bits[py * stride + px];
      d = 0xFF000000u | op(d);
    });
  });
}

void QtCanvas::Polyline(std::span<const Point> points) {
  // Fewer than two points draw nothing. The pen position is not used or moved.
  if (points.size() < 2 || Pen.Style == PenStyle::Clear) return;
  const Rect vis = Visible();
  if (vis.Empty()) return;
  std::vector<Point> pts(points.begin(), points.end());
  // Wide polylines become an open shape; thin ones are traced with one dash state across all their
  // segments.
  if (Pen.Width > 1) {
    DrawShape({pts}, Closure::Open);
    return;
  }
  uint32_t* bits = reinterpret_cast<uint32_t*>(image_.bits());
  const qsizetype stride = image_.bytesPerLine() / 4;
  WithPenOp(Pen.Mode, ToQRgb(Pen.Color), [&](auto op) {
    TracePolyline(pts, false, vis, Pen.Style, [&](i64 px, i64 py) {
      uint32_t& d = bits[py * stride + px];
      d = 0xFF000000u | op(d);
    });
  });
}

void QtCanvas::PolyBezier(std::span<const Point> points) {
  // Needs a start point and at least one cubic (three more points).
  if (points.size() < 4) return;
  QPainterPath path;
  path.moveTo(points[0].X, points[0].Y);
  // Each group of three points after the first is one cubic. Points left over are ignored: 7
  // points give two curves, 6 points give one, and points 4 and 5 are unused.
  for (size_t i = 1; i + 2 < points.size(); i += 3)
    path.cubicTo(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X, points[i + 2].Y);
  std::vector<Point> pts;
  // Qt flattens the curves into polygons. Their points are rounded to pixels, a repeat of the
  // previous point is dropped, and the result is drawn as a thin or wide polyline.
  for (const QPolygonF& poly : path.toSubpathPolygons())
    for (const QPointF& q : poly) {
      const Point p{foundation::Arrondi(q.x()), foundation::Arrondi(q.y())};
      if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
    }
  // The pen position is kept around the Polyline call and is the same afterwards.
  const Point keep = PenPos;
  Polyline(pts);
  PenPos = keep;
}

void QtCanvas::Polygon(std::span<const Point> points) {
  // One closed, filled outline. Two points give a segment drawn out and back, with no area to
  // fill.
  if (points.size() < 2) return;
  DrawShape({std::vector<Point>(points.begin(), points.end())}, Closure::Filled);
}

void QtCanvas::PolyPolygon(std::span<const Point> points, std::span<const uint32_t> counts, FillRule rule) {
  std::vector<std::vector<Point>> outlines;
  outlines.reserve(counts.size());
  size_t debut = 0;
  // The counts split the points into outlines in order. A count larger than the points left stops
  // the loop. A count below 2 adds no outline but still uses up its points. For example, 10 points
  // with counts {4, 1, 5, 3} give points 0 to 3 and 5 to 9, and the 3 finds none left.
  for (const uint32_t n : counts) {
    // debut never exceeds points.size() here, so the subtraction cannot wrap.
    if (n > points.size() - debut) break;
    if (n >= 2) outlines.emplace_back(points.begin() + debut, points.begin() + debut + n);
    debut += n;
  }
  if (!outlines.empty()) DrawShape(outlines, Closure::Filled, rule);
}

void QtCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Normalise(left, right);
  Normalise(top, bottom);
  // Right and bottom are exclusive, so an empty width or height draws nothing.
  if (right == left || bottom == top) return;
  // The outline runs through the corner pixels themselves: (0, 0, 3, 2) gives (0, 0), (2, 0), (2,
  // 1), (0, 1).
  DrawShape({{{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}}}, Closure::Filled);
}

void QtCanvas::ArcShape(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1, int32_t x2,
                        int32_t y2, int kind) {
  Normalise(left, right);
  Normalise(top, bottom);
  if (right == left || bottom == top) return;
  // The centre and radii make the ellipse span pixels left to right - 1: left 0 and right 5 give
  // cx = 2 and rx = 2, so it reaches pixels 0 and 4.
  const double cx = (double(left) + right - 1) / 2, cy = (double(top) + bottom - 1) / 2;
  const double rx = (double(right) - left - 1) / 2, ry = (double(bottom) - top - 1) / 2;
  double t0 = 0, t1 = 2 * std::numbers::pi;
  if (kind > 0) {
    // The parameter where the radial through a point meets the ellipse.
    auto param = [&](int32_t x, int32_t y) {
      // The angle of the point seen from the centre, y flipped so that it is measured
      // counter-clockwise on the screen.
      const double phi = std::atan2(-(y - cy), x - cx);
      // Turns that angle into the ellipse parameter t whose point (rx cos t, ry sin t) lies on the
      // same ray: tan t = rx tan phi / ry.
      return std::atan2(rx * std::sin(phi), ry * std::cos(phi));
    };
    t0 = param(x1, y1);
    // The sweep is taken counter-clockwise into [0, 2 pi).
    double d = std::fmod(param(x2, y2) - t0, 2 * std::numbers::pi);
    if (d < 0) d += 2 * std::numbers::pi;
    // Equal start and end points give a whole turn rather than nothing.
    if (d < 1e-12) d = 2 * std::numbers::pi;
    t1 = t0 + d;
  }
  std::vector<Point> pts = ArcPoints(cx, cy, rx, ry, t0, t1);
  switch (kind) {
    case 0:  // ellipse
      // ArcPoints can repeat the first point at the end. Dropping it avoids a zero-length closing
      // edge.
      if (pts.size() > 1 && pts.back() == pts.front()) pts.pop_back();
      DrawShape({pts}, Closure::Filled);
      break;
    case 1:  // arc
      DrawShape({pts}, Closure::Open);
      break;
    case 2:  // chord
      DrawShape({pts}, Closure::Filled);
      break;
    default:  // pie
      // A pie closes through the centre, rounded to a pixel.
      pts.push_back({foundation::Arrondi(cx), foundation::Arrondi(cy)});
      DrawShape({pts}, Closure::Filled);
      break;
  }
}

void QtCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  ArcShape(left, top, right, bottom, 0, 0, 0, 0, 0);
}

void QtCanvas::Arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ArcShape(l, t, r, b, x1, y1, x2, y2, 1);
}

void QtCanvas::Chord(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ArcShape(l, t, r, b, x1, y1, x2, y2, 2);
}

void QtCanvas::Pie(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ArcShape(l, t, r, b, x1, y1, x2, y2, 3);
}

namespace {

// From this many pixels a rectangle's rows are shared between threads (a
// screen's picture is cleared and combined several times per redraw).
constexpr i64 kPixelsParalleles = 1 << 18;

// Calls rows(top, bottom) over the rows [top, bottom) of a rectangle of that
// width, in bands on several threads when it is big.
template <class Rows>
void ParBandes(int32_t top, int32_t bottom, int32_t width, Rows&& rows) {
  // Runs on one thread below 2^18 pixels, or when only one thread is available. 512 x 512 is
  // exactly 2^18, so it is already shared.
  if (bottom <= top) return;
  if (i64(bottom - top) * width < kPixelsParalleles || foundation::NombreFils() < 2) {
    rows(top, bottom);
    return;
  }
  const size_t n = static_cast<size_t>(bottom - top);
  // Up to four pieces per thread. Each piece [b, e) is mapped back to rows, and the pieces never
  // share a row, so each thread writes its own rows only.
  foundation::ParTranches(n, std::min<size_t>(n, 4 * foundation::NombreFils()), [&](size_t, size_t b, size_t e) {
    rows(top + static_cast<int32_t>(b), top + static_cast<int32_t>(e));
  });
}

// Whether the hatch paints pixel (x, y) with the brush origin at o (the
// difference taken modulo 2^32, which keeps it modulo 8).
bool HatchAt(BrushStyle style, int32_t x, int32_t y, Point o) {
  // Subtracting as unsigned values gives the difference without signed overflow. 2^32 is a
  // multiple of 8, so the difference keeps its value modulo 8.
  return HatchPixel(style, static_cast<int32_t>(static_cast<uint32_t>(x) - static_cast<uint32_t>(o.X)),
                    static_cast<int32_t>(static_cast<uint32_t>(y) - static_cast<uint32_t>(o.Y)));
}

// Paints the brush (solid or hatch from the origin o, copy mode) on a
// rectangle already clipped.
void PaintBrush(QImage& image, const Rect& r, const CanvasBrush& brush, Point o) {
  // The rectangle must already lie inside the image; nothing here clips it. A clear brush paints
  // nothing.
  if (r.Empty() || brush.Style == BrushStyle::Clear) return;
  const uint32_t colour = ToQRgb(brush.Color);
  // The pixels are reached once here: the threads only write rows.
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  // Hatch styles test each pixel against the brush origin. Pixels the hatch leaves out keep their
  // colour.
  ParBandes(r.Top, r.Bottom, r.Width(), [&](int32_t top, int32_t bottom) {
    for (int32_t y = top; y < bottom; ++y) {
      uint32_t* line = reinterpret_cast<uint32_t*>(bits + y * stride);
      if (brush.Style == BrushStyle::Solid) {
        std::fill(line + r.Left, line + r.Right, colour);
      } else {
        for (int32_t x = r.Left; x < r.Right; ++x)
          if (HatchAt(brush.Style, x, y, o)) line[x] = colour;
      }
    }
  });
}
}  // namespace

// Copy mode only: the pen's raster mode does not apply to FillRect.
void QtCanvas::FillRect(const Rect& r) { PaintBrush(image_, Intersect(Visible(), r), Brush, BrushOrigin()); }

void QtCanvas::FrameRect(const Rect& r) {
  if (r.Empty()) return;
  CanvasBrush b = Brush;
  if (b.Style == BrushStyle::Clear) return;
  const Rect vis = Visible();
  // Top and bottom rows span the full width, and the two sides leave out those rows. A rectangle
  // one pixel high paints its single row twice, which changes nothing in copy mode.
  PaintBrush(image_, Intersect(vis, {r.Left, r.Top, r.Right, r.Top + 1}), b, BrushOrigin());
  PaintBrush(image_, Intersect(vis, {r.Left, r.Bottom - 1, r.Right, r.Bottom}), b, BrushOrigin());
  // The side strips run from Top + 1 to Bottom - 1, so a rectangle two pixels high has no side
  // strips.
  PaintBrush(image_, Intersect(vis, {r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}), b, BrushOrigin());
  PaintBrush(image_, Intersect(vis, {r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}), b, BrushOrigin());
}

Colour QtCanvas::Pixel(int32_t x, int32_t y) const {
  // Checks the image's bounds, not the clip rectangle: a clipped-out pixel can still be read.
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return kInvalidColour;
  return FromQRgb(reinterpret_cast<const uint32_t*>(image_.constScanLine(y))[x]);
}

void QtCanvas::ReadRow(int32_t x, int32_t y, std::span<Colour> out) const {
  const int64_t w = image_.width();
  const bool ligne = y >= 0 && y < image_.height();
  const uint32_t* bits = ligne ? reinterpret_cast<const uint32_t*>(image_.constScanLine(y)) : nullptr;
  for (size_t i = 0; i < out.size(); ++i) {
    // Computed in 64 bits, so x + i does not overflow near INT32_MAX. Pixels off the row or off
    // the image read as kInvalidColour.
    const int64_t px = x + static_cast<int64_t>(i);
    out[i] = (ligne && px >= 0 && px < w) ? FromQRgb(bits[px]) : kInvalidColour;
  }
}

void QtCanvas::SetPixel(int32_t x, int32_t y, Colour c) {
  const Rect vis = Visible();
  // Unlike Pixel, SetPixel keeps to the clip rectangle.
  if (x < vis.Left || y < vis.Top || x >= vis.Right || y >= vis.Bottom) return;
  reinterpret_cast<uint32_t*>(image_.scanLine(y))[x] = ToQRgb(c);
}

void QtCanvas::FloodFill(int32_t x, int32_t y, Colour border) {
  const Rect vis = Visible();
  if (x < vis.Left || y < vis.Top || x >= vis.Right || y >= vis.Bottom) return;
  if (Brush.Style == BrushStyle::Clear) return;
  // Fills the 4-connected region of pixels whose colour differs from border, compared without the
  // alpha byte.
  const uint32_t stop = ToQRgb(border) & 0xFFFFFFu;
  auto at = [&](int32_t px, int32_t py) {
    return reinterpret_cast<const uint32_t*>(image_.constScanLine(py))[px] & 0xFFFFFFu;
  };
  // A seed that already has the border colour fills nothing.
  if (at(x, y) == stop) return;
  // Scan-line fill of a mark map of the visible rectangle, then the brush on
  // the marked pixels (so that a hatch cannot leak through its own gaps).
  const int32_t w = vis.Width(), h = vis.Height();
  // One byte per visible pixel marks the region before any pixel is painted, so the brush colour
  // itself never stops or feeds the fill.
  std::vector<uint8_t> mark(static_cast<size_t>(w) * h, 0);
  auto marked = [&](int32_t px, int32_t py) -> uint8_t& {
    return mark[static_cast<size_t>(py - vis.Top) * w + (px - vis.Left)];
  };
  std::vector<Point> stack{{x, y}};
  while (!stack.empty()) {
    const Point p = stack.back();
    stack.pop_back();
    // A seed can be pushed more than once; one already marked is skipped.
    if (marked(p.X, p.Y) || at(p.X, p.Y) == stop) continue;
    // The run is widened left and right while the pixels are unmarked and not the border colour,
    // then marked as a whole.
    int32_t l = p.X, r = p.X;
    while (l > vis.Left && !marked(l - 1, p.Y) && at(l - 1, p.Y) != stop) --l;
    while (r + 1 < vis.Right && !marked(r + 1, p.Y) && at(r + 1, p.Y) != stop) ++r;
    for (int32_t i = l; i <= r; ++i) marked(i, p.Y) = 1;
    // In the rows above and below, one seed is pushed for each stretch of open pixels under the
    // run. Those seeds widen further when they are popped.
    for (int32_t ny : {p.Y - 1, p.Y + 1}) {
      if (ny < vis.Top || ny >= vis.Bottom) continue;
      bool inRun = false;
      for (int32_t i = l; i <= r; ++i) {
        const bool open = !marked(i, ny) && at(i, ny) != stop;
        if (open && !inRun) stack.push_back({i, ny});
        inRun = open;
      }
    }
  }
  // Marked pixels take the brush colour where HatchAt says the brush paints at that pixel,
  // measured from the brush origin.
  const uint32_t colour = ToQRgb(Brush.Color);
  for (int32_t py = vis.Top; py < vis.Bottom; ++py) {
    uint32_t* line = reinterpret_cast<uint32_t*>(image_.scanLine(py));
    for (int32_t px = vis.Left; px < vis.Right; ++px)
      if (marked(px, py) && HatchAt(Brush.Style, px, py, BrushOrigin())) line[px] = colour;
  }
}

void QtCanvas::TextOut(int32_t x, int32_t y, std::string_view text) {
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QFont font = ToQFont(Font);
  const QFontMetrics fm(font);
  const int w = fm.horizontalAdvance(s);
  // The pen position advances by the text's width, measured before any clipping test, so it moves
  // even when nothing is drawn.
  PenPos = {x + w, y};
  const Rect vis = Visible();
  if (vis.Empty() || s.isEmpty()) return;
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setClipRect(ToQRect(vis));
  // (x, y) is the top-left corner of the text cell. The baseline is drawn fm.ascent() lower.
  painter.translate(x, y);
  // Escapement is in tenths of a degree. Qt's positive angles turn clockwise on the screen, so the
  // sign is flipped.
  if (Font.Escapement != 0) painter.rotate(-Font.Escapement / 10.0);
  // A solid brush first fills the text cell, width by ascent plus descent, in the rotated frame.
  if (Brush.Style == BrushStyle::Solid)
    painter.fillRect(QRect(0, 0, w, fm.ascent() + fm.descent()), QColor::fromRgb(ToQRgb(Brush.Color)));
  painter.setFont(font);
  painter.setPen(QColor::fromRgb(ToQRgb(Font.Color)));
  // Only the text colour is painted. The glyphs are not blended, because ToQFont turned
  // antialiasing off.
  painter.drawText(QPointF(0, fm.ascent()), s);
}

int32_t QtCanvas::TextWidth(std::string_view text) const {
  const QFontMetrics fm(ToQFont(Font));
  return fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int32_t QtCanvas::TextHeight(std::string_view) const {
  const QFontMetrics fm(ToQFont(Font));
  // The text itself is ignored: the height is the font's ascent plus descent, the height of the
  // cell TextOut fills.
  return fm.ascent() + fm.descent();
}

void QtCanvas::CopyRect(const Rect& d, const Canvas& source, const Rect& s) {
  if (d.Empty() || s.Empty()) return;
  const Rect vis = Intersect(Visible(), d);
  if (vis.Empty()) return;
  // A source that is not a QtCanvas is read one pixel at a time through its Pixel method, in the
  // sampled path only.
  const auto* qsrc = dynamic_cast<const QtCanvas*>(&source);
  // A copy when the source is this canvas, so that overlapping rectangles work.
  QImage own;
  // Copying from this canvas to itself reads from a snapshot, so overlapping rectangles read the
  // pixels as they were before the copy.
  if (qsrc == this) own = image_.copy();
  const QImage* img = qsrc ? (qsrc == this ? &own : &qsrc->image_) : nullptr;
  const int32_t sw = source.Width(), sh = source.Height();
  const i64 dw = d.Width(), dh = d.Height(), rw = s.Width(), rh = s.Height();
  // Copy is the canvas's copy mode, applied to each destination pixel.
  const CopyMode mode = Copy;
  if (img && dw == rw && dh == rh) {
    // Unscaled: each row through the mode, without the stretch arithmetic.
    const int32_t dx = s.Left - d.Left, dy = s.Top - d.Top;
    // Same sizes map x to x + dx. x0 and x1, and y0 and y1 below, keep x + dx and y + dy inside
    // the source: s.Left = 0 and d.Left = 10 give dx = -10 and x0 at least 10.
    const int32_t x0 = std::max(vis.Left, -dx), x1 = std::min(vis.Right, sw - dx);
    if (x0 >= x1) return;
    // The rows of the source that exist, and both images reached once here.
    const int32_t y0 = std::max(vis.Top, -dy), y1 = std::min(vis.Bottom, sh - dy);
    uchar* dstBits = image_.bits();
    const uchar* srcBits = img->constBits();
    const qsizetype dstStride = image_.bytesPerLine(), srcStride = img->bytesPerLine();
    ParBandes(y0, y1, x1 - x0, [&](int32_t top, int32_t bottom) {
      for (int32_t y = top; y < bottom; ++y) {
        uint32_t* dst = reinterpret_cast<uint32_t*>(dstBits + y * dstStride);
        const uint32_t* src = reinterpret_cast<const uint32_t*>(srcBits + (y + dy) * srcStride) + dx;
        switch (mode) {
          // Plain copy takes the source pixel and makes it opaque.
          case CopyMode::SrcCopy:
            for (int32_t x = x0; x < x1; ++x) dst[x] = 0xFF000000u | src[x];
            break;
          // SrcAnd is written out directly; the other modes go through ApplyCopyMode.
          case CopyMode::SrcAnd:
            for (int32_t x = x0; x < x1; ++x) dst[x] = 0xFF000000u | (src[x] & dst[x] & 0xFFFFFFu);
            break;
          default:
            for (int32_t x = x0; x < x1; ++x)
              dst[x] = 0xFF000000u | ApplyCopyMode(mode, src[x] & 0xFFFFFFu, dst[x] & 0xFFFFFFu);
            break;
        }
      }
    });
    return;
  }
  // Darkest stretching applies only when the source is larger on some axis. Each destination pixel
  // then keeps the darkest of the source pixels it covers, so thin dark lines survive the
  // shrinking.
  if (img && Stretch == StretchMode::Darkest && dw > 0 && dh > 0 && rw > 0 && rh > 0 && (rw > dw || rh > dh)) {
    CopyRectDarkest(d, *img, s, vis);
    return;
  }
  // Each destination column samples the source column under its centre: s.Left + floor((2 i + 1)
  // rw / (2 dw)). With dw = 4 and rw = 2, columns 0 to 3 take 0, 0, 1, 1.
  std::vector<int32_t> columns(static_cast<size_t>(vis.Width()));
  for (int32_t x = vis.Left; x < vis.Right; ++x)
    columns[x - vis.Left] = static_cast<int32_t>(s.Left + FloorDiv(i128(2 * (x - d.Left) + 1) * rw, i128(2) * dw));
  for (int32_t y = vis.Top; y < vis.Bottom; ++y) {
    // Rows are sampled the same way. 128-bit products keep large sizes from overflowing.
    const int32_t sy = static_cast<int32_t>(s.Top + FloorDiv(i128(2 * (y - d.Top) + 1) * rh, i128(2) * dh));
    // Source rows and columns outside the source leave the destination pixel as it was.
    if (sy < 0 || sy >= sh) continue;
    uint32_t* dst = reinterpret_cast<uint32_t*>(image_.scanLine(y));
    const uint32_t* srcLine = img ? reinterpret_cast<const uint32_t*>(img->constScanLine(sy)) : nullptr;
    for (int32_t x = vis.Left; x < vis.Right; ++x) {
      const int32_t sx = columns[x - vis.Left];
      if (sx < 0 || sx >= sw) continue;
      // A foreign source is read through its Pixel method, which can cost far more than reading a
      // scanline.
      const uint32_t sp = srcLine ? srcLine[sx] & 0xFFFFFFu : ToQRgb(source.Pixel(sx, sy)) & 0xFFFFFFu;
      dst[x] = 0xFF000000u | ApplyCopyMode(mode, sp, dst[x] & 0xFFFFFFu);
    }
  }
}

namespace {

// The darker of each colour channel (the alpha byte dropped); the paper's
// white, most of a page, leaves the other as it is.
inline uint32_t SombreParCanal(uint32_t a, uint32_t b) {
  // Compares byte by byte. For example, a = 0x80FF40 and b = 0x40C0FF give 0x40C040. A white b
  // returns a unchanged, with no per-channel work.
  b &= 0xFFFFFFu;
  if (b == 0xFFFFFFu) return a;
  const uint32_t r = (a & 0xFFu) < (b & 0xFFu) ? a & 0xFFu : b & 0xFFu;
  const uint32_t g = (a & 0xFF00u) < (b & 0xFF00u) ? a & 0xFF00u : b & 0xFF00u;
  const uint32_t bl = (a & 0xFF0000u) < (b & 0xFF0000u) ? a & 0xFF0000u : b & 0xFF0000u;
  return r | g | bl;
}

// The source cells [debut, fin) of the destination cells of an axis: the
// source range each covers when it shrinks, else the cell at its centre;
// clipped to the source's n cells (empty when outside).
struct Couverture {
  // One entry for each destination cell from premier to dernier: the source cells debut to fin
  // (exclusive) that it reads.
  std::vector<int32_t> debut, fin;
};
// Coordinates are 64-bit and the products 128-bit, so wide rectangles do not overflow.
Couverture Couvre(int32_t dDebut, i64 dn, int32_t sDebut, i64 sn, int32_t n, int32_t premier, int32_t dernier) {
  Couverture c;
  const size_t taille = static_cast<size_t>(dernier - premier);
  c.debut.resize(taille);
  c.fin.resize(taille);
  for (int32_t x = premier; x < dernier; ++x) {
    const i64 i = x - dDebut;
    i64 a = 0, b = 0;
    // When shrinking, cell i covers floor(i sn / dn) up to floor((i + 1) sn / dn). Consecutive
    // cells meet without gap or overlap: dn = 2 and sn = 5 give [0, 2) and [2, 5).
    if (sn > dn) {
      a = sDebut + FloorDiv(i128(i) * sn, i128(dn));
      b = sDebut + FloorDiv(i128(i + 1) * sn, i128(dn));
    } else {
      // When not shrinking, a single source cell, the one under the centre, as in CopyRect's
      // sampling.
      a = sDebut + FloorDiv(i128(2 * i + 1) * sn, i128(2) * dn);
      b = a + 1;
    }
    // Clamping to [0, n] leaves a cell outside the source with debut equal to fin, which callers
    // skip.
    c.debut[static_cast<size_t>(x - premier)] = static_cast<int32_t>(std::clamp<i64>(a, 0, n));
    c.fin[static_cast<size_t>(x - premier)] = static_cast<int32_t>(std::clamp<i64>(b, 0, n));
  }
  return c;
}

}  // namespace

// Two passes per destination row: first, for each source column, the darkest pixel over the source
// rows that row covers; then, for each destination column, the darkest of its column range.
void QtCanvas::CopyRectDarkest(const Rect& d, const QImage& source, const Rect& s, const Rect& vis) {
  const Couverture colonnes = Couvre(d.Left, d.Width(), s.Left, s.Width(), source.width(), vis.Left, vis.Right);
  const Couverture lignes = Couvre(d.Top, d.Height(), s.Top, s.Height(), source.height(), vis.Top, vis.Bottom);
  // Only source columns cMin up to cMax are read, so the buffer covers just the columns some
  // destination pixel needs.
  const int32_t cMin = *std::min_element(colonnes.debut.begin(), colonnes.debut.end());
  const int32_t cMax = *std::max_element(colonnes.fin.begin(), colonnes.fin.end());
  // No source column is covered at all, so nothing is drawn.
  if (cMax <= cMin) return;
  const CopyMode mode = Copy;
  uchar* dstBits = image_.bits();
  const uchar* srcBits = source.constBits();
  const qsizetype dstStride = image_.bytesPerLine(), srcStride = source.bytesPerLine();
  // The work is the source pixels read: the rectangle's share of the source.
  const i64 lu = i64(cMax - cMin) * (lignes.fin.back() - lignes.debut.front());
  // ParBandes is passed an average number of source pixels read per destination row, so its
  // threshold weighs the pixels read rather than the ones written.
  const int32_t largeurTravail = static_cast<int32_t>(std::min<i64>(lu / std::max(1, vis.Height()) + 1, INT32_MAX));
  ParBandes(vis.Top, vis.Bottom, largeurTravail, [&](int32_t top, int32_t bottom) {
    // Each band allocates its own column buffer, so threads share nothing they write.
    std::vector<uint32_t> tampon(static_cast<size_t>(cMax - cMin));
    uint32_t* colonne = tampon.data();
    const int32_t n = cMax - cMin;
    for (int32_t y = top; y < bottom; ++y) {
      const size_t iy = static_cast<size_t>(y - vis.Top);
      const int32_t r0 = lignes.debut[iy], r1 = lignes.fin[iy];
      // A destination row with no source rows is left untouched.
      if (r1 <= r0) continue;
      // The darkest of the rows the pixel covers, column by column.
      std::fill(tampon.begin(), tampon.end(), 0xFFFFFFu);
      // The buffer starts white, and white source pixels are skipped, since leaving a value alone
      // is exactly what a white pixel does.
      for (int32_t r = r0; r < r1; ++r) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(srcBits + r * srcStride) + cMin;
        for (int32_t k = 0; k < n; ++k)
          if ((src[k] & 0xFFFFFFu) != 0xFFFFFFu) colonne[k] = SombreParCanal(colonne[k], src[k]);
      }
      uint32_t* dst = reinterpret_cast<uint32_t*>(dstBits + y * dstStride);
      const int32_t* debut = colonnes.debut.data();
      const int32_t* fin = colonnes.fin.data();
      for (int32_t x = vis.Left; x < vis.Right; ++x) {
        const int32_t c0 = debut[x - vis.Left], c1 = fin[x - vis.Left];
        // Columns outside the source keep the destination pixel.
        if (c1 <= c0) continue;
        uint32_t v = 0xFFFFFFu;
        for (int32_t c = c0; c < c1; ++c) v = SombreParCanal(v, colonne[c - cMin]);
        // Copy mode writes the darkest value; other modes combine it with the destination.
        dst[x] = 0xFF000000u | (mode == CopyMode::SrcCopy ? v : ApplyCopyMode(mode, v, dst[x] & 0xFFFFFFu));
      }
    }
  });
}

// Swaps pixels only with another QtCanvas of the same size, and never with itself.
bool QtCanvas::SwapPixels(Canvas& other) {
  auto* o = dynamic_cast<QtCanvas*>(&other);
  if (o == nullptr || o == this || o->image_.size() != image_.size()) return false;
  image_.swap(o->image_);
  // The stamps go along with the image, since their offsets depend on the image's stride.
  stamps_.swap(o->stamps_);
  return true;
}

// ---------------------------------------------------------------- batches

namespace {

// The corner classes of an ellipse of size n along one axis.  Its points
// along that axis are its corner plus offsets that depend on the size and on
// the class alone: from 4 n on, the corner's parity (at an even size the
// centre is on a half pixel, rounded to even), and below 4 n the corner
// itself, since there the sines and cosines that should be 0 (a few 1e-16 off)
// may tip a half pixel over.
int32_t CornerClass(int32_t corner, int32_t n) { return corner < 4 * n ? corner : 4 * n + (corner & 1); }

// The entry of an ellipse whose corner is far from the origin.
size_t FarIndex(int32_t w, int32_t h, int32_t left, int32_t top, unsigned variant) {
  // Packs (w - 1, h - 1, left parity, top parity, variant) into 0 to 4095, which is exactly the
  // kStampMax x kStampMax x 16 entries of Far.
  return ((((static_cast<size_t>(w - 1) * kStampMax + static_cast<size_t>(h - 1)) * 2 + (left & 1)) * 2 + (top & 1))
          << 2) | variant;
}

// The key of an ellipse whose corner is near the origin, by its corner classes.
uint64_t NearKey(int32_t w, int32_t h, int32_t cx, int32_t cy, unsigned variant) {
  // w and h fit in 5 bits, the corner classes in 7 (at most 4 x 16 + 1 = 65), and the variant in
  // 2, so each combination gets its own key.
  return (((static_cast<uint64_t>(w) * 32 + h) * 128 + cx) * 128 + cy) * 4 + variant;
}

}  // namespace

// The stamp tables of a canvas. Offsets count in words of the stride they were traced with, so all
// entries belong to that stride.
struct QtCanvas::Stamps {
  using Entry = EllipseStamp;
  // The row length in 32-bit words that every offset assumes. Another stride makes FindStamp start
  // new tables and TracedStamp return nothing.
  qsizetype Stride = 0;
  // Corners far from the origin, by size, parities, outline and fill.
  // (Each made on first use: a canvas that stamps few sizes stays small.)
  std::vector<std::unique_ptr<Entry>> Far = std::vector<std::unique_ptr<Entry>>(static_cast<size_t>(kStampMax) *
                                                                                 kStampMax * 16);
  // Entries near the origin, made on demand. References into an unordered_map stay valid while
  // other keys are added.
  std::unordered_map<uint64_t, Entry> Near;
};

// A lookup that never creates or traces an entry. It returns an entry once it has been traced,
// even one marked not usable, so the caller must check Usable.
const QtCanvas::EllipseStamp* QtCanvas::TracedStamp(int32_t left, int32_t top, int32_t w, int32_t h,
                                                     unsigned variant, qsizetype stride) const {
  if (!stamps_ || stamps_->Stride != stride) return nullptr;
  // Corner classes: for n = 5, corner 13 stays 13 (below 20), 27 becomes 21 and 28 becomes 20, so
  // every far corner falls into one of two classes per axis.
  const int32_t cx = CornerClass(left, w), cy = CornerClass(top, h);
  const EllipseStamp* e = nullptr;
  // An entry is far only when both axes are far; one near axis sends it to the map.
  if (cx >= 4 * w && cy >= 4 * h) {
    e = stamps_->Far[FarIndex(w, h, left, top, variant)].get();
  } else {
    const auto it = stamps_->Near.find(NearKey(w, h, cx, cy, variant));
    if (it != stamps_->Near.end()) e = &it->second;
  }
  // An entry that exists but has not been traced counts as missing.
  return e != nullptr && e->Ready ? e : nullptr;
}

const QtCanvas::EllipseStamp* QtCanvas::FindStamp(int32_t left, int32_t top, int32_t w, int32_t h, bool outline,
                                                   bool fill, qsizetype stride) {
  // The offsets are 32-bit.
  if (stride > std::numeric_limits<int32_t>::max() / (2 * kStampMax)) return nullptr;
  // The offsets are kept in 32 bits, so strides past INT32_MAX / 32 are refused. A different
  // stride throws away every stamp and starts new tables.
  if (!stamps_ || stamps_->Stride != stride) {
    stamps_ = std::make_shared<Stamps>();
    stamps_->Stride = stride;
  }
  const int32_t cx = CornerClass(left, w), cy = CornerClass(top, h);
  // Bit 1 is the outline and bit 0 the fill, the same layout BatchSerial uses.
  const unsigned variant = (outline ? 2u : 0u) | (fill ? 1u : 0u);
  Stamps::Entry* e;
  if (cx >= 4 * w && cy >= 4 * h) {
    std::unique_ptr<EllipseStamp>& f = stamps_->Far[FarIndex(w, h, left, top, variant)];
    if (!f) f = std::make_unique<EllipseStamp>();
    e = f.get();
    // A far entry already traced is answered at once; a usable one is returned, an unusable one
    // gives null.
    if (e->Ready) return e->Usable ? e : nullptr;
  } else {
    // operator[] default-constructs a missing entry, which is then traced below.
    e = &stamps_->Near[NearKey(w, h, cx, cy, variant)];
  }
  if (!e->Ready) {
    // The same ellipse traced once on a scratch bitmap at a corner of the
    // same classes, the pen black and the brush red.
    QtCanvas trace(cx + w + 4, cy + h + 4);
    // The scratch canvas is traced by the same Ellipse code at a corner of the same classes as the
    // real one, so its rounding gives the same pixels at the real corner. The black pen and red
    // brush tell the two lists apart.
    trace.Pen = {kBlack, 1, outline ? PenStyle::Solid : PenStyle::Clear, PenMode::Copy};
    trace.Brush = {RgbColour(255, 0, 0), fill ? BrushStyle::Solid : BrushStyle::Clear};
    // The scratch bitmap has four spare pixels on the right and below, so a pixel that lands
    // outside the rectangle is seen rather than lost.
    trace.Ellipse(cx, cy, cx + w, cy + h);
    e->Usable = true;
    // Each pixel that is not white goes to the pen list when black and to the brush list
    // otherwise. The pen is drawn over the brush, so no pixel is in both lists.
    for (int32_t y = 0; y < trace.Height(); ++y)
      for (int32_t x = 0; x < trace.Width(); ++x) {
        const Colour c = trace.Pixel(x, y);
        // White is the untouched background.
        if (c == kWhite) continue;
        // A pixel outside the rectangle makes the stamp unusable, and such ellipses are drawn by
        // Ellipse instead.
        if (x < cx || y < cy || x >= cx + w || y >= cy + h) e->Usable = false;
        (c == kBlack ? e->Pen : e->Brush).push_back(static_cast<int32_t>((y - cy) * stride + (x - cx)));
      }
    // Pixels are scanned row by row and w is at most 16, so the offsets of a usable stamp rise
    // steadily and a binary search finds each row's first one. Row h gives each list's size.
    if (e->Usable) {
      // The offsets grow row after row; row r starts at the first one from r strides on.
      for (int32_t r = 0; r <= h; ++r) {
        const int32_t debut = static_cast<int32_t>(r * stride);
        // At most 16 x 16 = 256 pixels per list, so the index fits in 16 bits.
        e->PenRows[r] = static_cast<uint16_t>(std::lower_bound(e->Pen.begin(), e->Pen.end(), debut) - e->Pen.begin());
        e->BrushRows[r] =
            static_cast<uint16_t>(std::lower_bound(e->Brush.begin(), e->Brush.end(), debut) - e->Brush.begin());
      }
    }
    // Ready is set even when the stamp is unusable, so that size and corner class are not traced
    // again.
    e->Ready = true;
  }
  return e->Usable ? e : nullptr;
}

void QtCanvas::Batch(std::span<const BatchCall> calls) {
  const Rect vis = Visible();
  // Wide pens and the raster modes other than copy: the calls one by one.
  if (calls.empty() || vis.Empty() || Pen.Mode != PenMode::Copy || Pen.Width > 1) {
    // Wide pens and every raster mode other than copy go through the base class's call-by-call
    // path.
    Canvas::Batch(calls);
    return;
  }
  // Bands are used for at least BandRaster::MinCalls calls whose count fits in 32 bits, a visible
  // height of at least two minimum bands, and more than one thread; anything else is drawn
  // serially.
  if (calls.size() >= BandRaster::MinCalls && calls.size() < std::numeric_limits<uint32_t>::max() &&
      vis.Height() >= (2 << BandRaster::MinBandLog) && foundation::NombreFils() > 1)
    BatchBands(calls, vis);
  else
    BatchSerial(calls, vis);
}

// Draws the calls in order on this thread, with the pen's style and the brush shared by all of
// them and each call's own colour.
void QtCanvas::BatchSerial(std::span<const BatchCall> calls, const Rect& vis) {
  uint32_t* bits = reinterpret_cast<uint32_t*>(image_.bits());
  const qsizetype stride = image_.bytesPerLine() / 4;
  const Colour pen = Pen.Color;
  const uint32_t penQ = ToQRgb(pen);
  // The colours of the calls, mostly the pen's and one other.
  Colour autre = kWhite;
  // A cache of one colour besides the pen's: colours A and B alternating convert again on every
  // call, while a run of one colour converts once.
  uint32_t autreQ = ToQRgb(autre);
  const auto qrgb = [&](Colour c) {
    if (c == pen) return penQ;
    if (c != autre) autre = c, autreQ = ToQRgb(c);
    return autreQ;
  };
  const bool solid = Pen.Style == PenStyle::Solid;
  // Stamped ellipses: a solid one-pixel outline or none, a solid fill or none.
  const bool stamped = (solid || Pen.Style == PenStyle::Clear) &&
                       (Brush.Style == BrushStyle::Solid || Brush.Style == BrushStyle::Clear);
  // Only solid brushes fill stamps. Clear ones stamp no brush pixels.
  const bool filled = Brush.Style == BrushStyle::Solid;
  // The same bits as FindStamp's variant, so the quick far lookup below finds the entries it made.
  const unsigned variant = (solid ? 2u : 0u) | (filled ? 1u : 0u);
  const uint32_t brush = ToQRgb(Brush.Color);
  // A read-only view for the quick far lookup. It is fetched again after each FindStamp, because
  // FindStamp may replace stamps_.
  const Stamps* stamps = stamps_ && stamps_->Stride == stride ? stamps_.get() : nullptr;
  // Inside the visible rectangle: one unsigned comparison per coordinate.
  const uint32_t largeur = static_cast<uint32_t>(vis.Width()), hauteur = static_cast<uint32_t>(vis.Height());
  // Subtracting the edge and comparing unsigned makes a coordinate left of or above the rectangle
  // wrap to a large value, so one comparison checks both sides.
  const auto dedans = [&](int32_t x, int32_t y) {
    return static_cast<uint32_t>(x - vis.Left) < largeur && static_cast<uint32_t>(y - vis.Top) < hauteur;
  };
  // The solid state never advances, so one instance serves every solid line.
  DashState dash(PenStyle::Solid);
  // Each line of a dashed pen starts its pattern afresh, as LineTo does.
  const DashState tirets(Pen.Style);
  // Each call updates the pen position and the pixels in turn, so the order of the calls matters.
  for (const BatchCall& c : calls) {
    switch (c.What) {
      case BatchCall::Kind::Line: {
        const int32_t x0 = c.X1, y0 = c.Y1, x1 = c.X2, y1 = c.Y2;
        // Every line moves the pen position, whether or not it is drawn.
        PenPos = {x1, y1};
        // Compares the segment's bounding box with the visible rectangle. A line wholly outside on
        // one side can have no pixel inside.
        const bool touche = std::max(x0, x1) >= vis.Left && std::min(x0, x1) < vis.Right &&
                            std::max(y0, y1) >= vis.Top && std::min(y0, y1) < vis.Bottom;
        if (!solid) {
          // A line wholly on one side of the rectangle has no pixel in it.
          if (Pen.Style == PenStyle::Clear || !touche) break;
          const uint32_t colour = qrgb(c.Color);
          // A copy of the starting state, so each dashed line begins at position 0.
          DashState d = tirets;
          TraceSegment(x0, y0, x1, y1, vis, d, [&](i64 x, i64 y) { bits[y * stride + x] = colour; });
          break;
        }
        const uint32_t colour = qrgb(c.Color);
        // Both ends inside takes the pointer walk without clipping sums; it plots the same pixels
        // as TraceSegment and also leaves the end pixel out.
        if (dedans(x0, y0) && dedans(x1, y1))
          WalkSegment(bits, stride, x0, y0, x1, y1, colour);
        else if (touche)
          TraceSegment(x0, y0, x1, y1, vis, dash, [&](i64 x, i64 y) { bits[y * stride + x] = colour; });
        break;
      }
      case BatchCall::Kind::Ellipse: {
        const Rect r = CoinsEllipse(c);
        const int32_t left = r.Left, top = r.Top, w = r.Width(), h = r.Height();
        const EllipseStamp* e = nullptr;
        // Stamps are used only for styles FindStamp can trace, and for ellipses of at most 16 x 16
        // pixels lying wholly inside the visible rectangle.
        if (stamped && Estampable(r, vis)) {
          // Far from the origin and already traced: straight from the table.
          const EllipseStamp* f =
              stamps != nullptr && left >= 4 * w && top >= 4 * h ? stamps->Far[FarIndex(w, h, left, top, variant)].get()
                                                                 : nullptr;
          // Entries far from the origin that are already traced come straight from the table. An
          // untraced or near one goes through FindStamp, which may trace it.
          if (f != nullptr && f->Ready) {
            e = f->Usable ? f : nullptr;
          } else {
            // May return null when the stride is too large or the stamp is unusable; the ellipse
            // is then drawn in full below.
            e = FindStamp(left, top, w, h, solid, filled, stride);
            stamps = stamps_.get();
          }
        }
        if (e == nullptr) {
          // Ellipse reads the pen's colour, so it is set to the call's colour for this ellipse and
          // put back afterwards.
          Pen.Color = c.Color;
          Ellipse(c.X1, c.Y1, c.X2, c.Y2);
          Pen.Color = pen;
          // Ellipse draws through the image's own methods, so the pixel pointer is taken again
          // afterwards.
          bits = reinterpret_cast<uint32_t*>(image_.bits());
          break;
        }
        // Estampable placed the whole rectangle inside the visible area, so every offset from this
        // corner stays inside the image.
        uint32_t* corner = bits + static_cast<qsizetype>(top) * stride + left;
        // The brush goes first and the pen over it. The brush colour is the canvas's; the pen
        // colour is the call's own.
        for (const int32_t o : e->Brush) corner[o] = brush;
        const uint32_t colour = qrgb(c.Color);
        for (const int32_t o : e->Pen) corner[o] = colour;
        break;
      }
      case BatchCall::Kind::Pixel:
        // Pixel calls outside the visible rectangle are skipped.
        if (dedans(c.X1, c.Y1)) bits[static_cast<qsizetype>(c.Y1) * stride + c.X1] = qrgb(c.Color);
        break;
    }
  }
}


}  // namespace platform
