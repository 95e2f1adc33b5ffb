#pragma once
// The pixel-level pieces that the image canvas (qt_canvas.cpp) and its band
// rasteriser (band_raster.cpp) share: the system's dash patterns, the segment
// tracer (whose pixels do not depend on the clip rectangle), the walk of a
// segment that needs no clipping, and the kept pixels of small ellipses.
// Internal to platform/qt.
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/qt/qt_canvas.h"

namespace platform {
namespace pixels {

using i64 = int64_t;
using i128 = __int128;

// ---------------------------------------------------------------- dashes

// The cosmetic dash patterns of the system: runs of drawn and skipped pixels.
struct DashPattern {
  int count;
  int runs[6];
};
inline constexpr DashPattern kDashes[4] = {
    {2, {18, 6}},               // dash
    {2, {3, 3}},                // dot
    {4, {9, 6, 3, 6}},          // dash-dot
    {6, {9, 3, 3, 3, 3, 3}},    // dash-dot-dot
};

class DashState {
 public:
  explicit DashState(PenStyle style) {
    const int s = static_cast<int>(style) - static_cast<int>(PenStyle::Dash);
    if (s < 0 || s >= 4) return;
    solid_ = false;
    period_ = 0;
    for (int r = 0; r < kDashes[s].count; ++r)
      for (int k = 0; k < kDashes[s].runs[r]; ++k) on_[period_++] = (r % 2) == 0;
  }
  bool Solid() const { return solid_; }
  int Period() const { return period_; }
  bool On(int pos) const { return on_[pos]; }
  int pos = 0;

 private:
  bool solid_ = true;
  int period_ = 1;
  std::array<bool, 24> on_{};
};

inline i64 FloorDiv(i128 a, i128 b) {  // b > 0
  i128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return static_cast<i64>(q);
}
inline i128 CeilDiv(i128 a, i128 b) { return -static_cast<i128>(FloorDiv(-a, b)); }

// Traces the pixels of the segment from (x0, y0) to (x1, y1), the last pixel
// excluded, inside the clip rectangle, calling plot(x, y) for each drawn pixel.
// The pixel of step i along the major axis lies on the exact line rounded to
// the nearest pixel, a half going to the smaller coordinate.  The dash
// position advances over the whole segment, clipped or not.
template <class Plot>
inline void TraceSegment(i64 x0, i64 y0, i64 x1, i64 y1, const Rect& clip, DashState& dash, Plot&& plot) {
  const i64 dx = x1 - x0, dy = y1 - y0;
  const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const i64 n = xMajor ? adx : ady;
  if (n == 0) return;
  const i64 dMi = xMajor ? ady : adx;
  const i64 ma0 = xMajor ? x0 : y0, mi0 = xMajor ? y0 : x0;
  const int sma = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int smi = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const i64 bias = smi > 0 ? 1 : 0;
  const i64 maLo = xMajor ? clip.Left : clip.Top, maHi = i64(xMajor ? clip.Right : clip.Bottom) - 1;
  const i64 miLo = xMajor ? clip.Top : clip.Left, miHi = i64(xMajor ? clip.Bottom : clip.Right) - 1;

  i64 ia = 0, ib = n;
  const bool inside = x0 >= clip.Left && x0 < clip.Right && y0 >= clip.Top && y0 < clip.Bottom &&
                      x1 >= clip.Left && x1 < clip.Right && y1 >= clip.Top && y1 < clip.Bottom;
  if (inside) {
    // Both ends inside: every pixel is (the common case, no clipping sums).
  } else if (sma > 0) {
    ia = std::max(ia, maLo - ma0);
    ib = std::min(ib, maHi - ma0 + 1);
  } else {
    ia = std::max(ia, ma0 - maHi);
    ib = std::min(ib, ma0 - maLo + 1);
  }
  const i64 kLo = smi > 0 ? miLo - mi0 : mi0 - miHi;
  const i64 kHi = smi > 0 ? miHi - mi0 : mi0 - miLo;
  // k(i) = floor((2 i dMi + n - bias) / 2n) is the minor offset of step i.
  if (inside) {
  } else if (dMi == 0) {
    if (kLo > 0 || kHi < 0) ib = ia;
  } else {
    const i128 lo = CeilDiv(i128(2) * n * kLo - n + bias, i128(2) * dMi);
    const i128 hi = CeilDiv(i128(2) * n * (i128(kHi) + 1) - n + bias, i128(2) * dMi);
    if (lo > ia) ia = lo > i128(ib) ? ib : static_cast<i64>(lo);
    if (hi < ib) ib = hi < i128(ia) ? ia : static_cast<i64>(hi);
  }
  if (ia < ib) {
    i64 k = 0, r = n - bias;
    if (ia > 0) {
      const i128 e = i128(2) * ia * dMi + n - bias;
      k = FloorDiv(e, i128(2) * n);
      r = static_cast<i64>(e - i128(2) * n * k);
    }
    i64 ma = ma0 + sma * ia, mi = mi0 + smi * k;
    const i64 twoN = 2 * n, twoMi = 2 * dMi;
    if (dash.Solid()) {
      for (i64 i = ia; i < ib; ++i) {
        if (xMajor)
          plot(ma, mi);
        else
          plot(mi, ma);
        ma += sma;
        r += twoMi;
        if (r >= twoN) {
          r -= twoN;
          mi += smi;
        }
      }
    } else {
      int pos = static_cast<int>((dash.pos + ia) % dash.Period());
      for (i64 i = ia; i < ib; ++i) {
        if (dash.On(pos)) {
          if (xMajor)
            plot(ma, mi);
          else
            plot(mi, ma);
        }
        if (++pos == dash.Period()) pos = 0;
        ma += sma;
        r += twoMi;
        if (r >= twoN) {
          r -= twoN;
          mi += smi;
        }
      }
    }
  }
  if (!dash.Solid()) dash.pos = static_cast<int>((dash.pos + n) % dash.Period());
}

inline void Normalise(int32_t& a, int32_t& b) {
  if (a > b) std::swap(a, b);
}

// The biggest ellipse (width and height) whose pixels are kept.
inline constexpr int32_t kStampMax = 16;

// The pixels of the segment from (x0, y0) to (x1, y1), the last one excluded,
// when both ends lie inside the clip rectangle: TraceSegment's pixels, walked
// with a pointer, without the clipping sums.
inline void WalkSegment(uint32_t* bits, qsizetype stride, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                        uint32_t colour) {
  const int32_t dx = x1 - x0, dy = y1 - y0;
  const int32_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const int32_t n = xMajor ? adx : ady, twoN = 2 * n, twoMi = 2 * (xMajor ? ady : adx);
  const int32_t dMa = xMajor ? dx : dy, dMi = xMajor ? dy : dx;
  const qsizetype sma = dMa < 0 ? -1 : 1, smi = dMi < 0 ? -1 : 1;
  const qsizetype pasMajeur = xMajor ? sma : sma * stride, pasMineur = xMajor ? smi * stride : smi;
  int32_t r = n - (dMi < 0 ? 0 : 1);
  uint32_t* px = bits + static_cast<qsizetype>(y0) * stride + x0;
  for (int32_t i = 0; i < n; ++i) {
    *px = colour;
    px += pasMajeur;
    r += twoMi;
    if (r >= twoN) {
      r -= twoN;
      px += pasMineur;
    }
  }
}

// The rectangle of an ellipse call, its corners in order.
inline Rect CoinsEllipse(const BatchCall& c) {
  Rect r{c.X1, c.Y1, c.X2, c.Y2};
  Normalise(r.Left, r.Right);
  Normalise(r.Top, r.Bottom);
  return r;
}

// Whether an ellipse of a batch is drawn from its stamp, its pen and brush
// allowing stamps: a size the stamps keep, whole inside the visible rectangle.
inline bool Estampable(const Rect& r, const Rect& vis) {
  return static_cast<uint32_t>(r.Width() - 1) < kStampMax && static_cast<uint32_t>(r.Height() - 1) < kStampMax &&
         r.Left >= vis.Left && r.Top >= vis.Top && r.Right <= vis.Right && r.Bottom <= vis.Bottom;
}

// ---------------------------------------------------------------- wide pens

// A row of pixels painted by a wide pen: x from Lo to Hi, both included.
struct Span {
  i64 Y, Lo, Hi;
  bool operator<(const Span& o) const { return Y != o.Y ? Y < o.Y : Lo < o.Lo; }
};

// Whether pixel (px, py) lies in the stroke of width w (round ends) around
// the segment A-B: its centre within w / 2 of the segment.  A centre exactly
// at w / 2 belongs to the stroke when the segment lies to its right (or,
// straight above or below, beneath it), so that a pen of even width covers
// exactly w rows or columns.  Only differences of coordinates enter, in
// integers: the pixels move with the segment by whole pixels, whatever the
// bitmap the segment is drawn on (a printed page or one of its tiles).
// Coordinates stay within 2^28 of each other (see TraitEpais).
inline bool DansTraitEpais(i64 ax, i64 ay, i64 bx, i64 by, i64 px, i64 py, i64 w) {
  const i128 vx = bx - ax, vy = by - ay, ux = px - ax, uy = py - ay;
  const i128 vv = vx * vx + vy * vy, uv = ux * vx + uy * vy;
  i128 ex, ey, gauche, droite;  // P - Q as (ex, ey) / den; 4 |P - Q|^2 den^2 against w^2 den^2
  if (vv == 0 || uv <= 0 || uv >= vv) {
    ex = (vv != 0 && uv >= vv) ? px - bx : ux;
    ey = (vv != 0 && uv >= vv) ? py - by : uy;
    gauche = 4 * (ex * ex + ey * ey);
    droite = static_cast<i128>(w) * w;
  } else {
    const i128 cross = ux * vy - uy * vx;
    gauche = 4 * cross * cross;
    droite = static_cast<i128>(w) * w * vv;
    ex = ux * vv - vx * uv;
    ey = uy * vv - vy * uv;
  }
  if (gauche != droite) return gauche < droite;
  return ex != 0 ? ex < 0 : ey < 0;
}

// The spans, within the clip rectangle, of the stroke of width w >= 2 along
// the points (closed: back to the first), round at the ends and corners.
// Each row of each segment is estimated in floating point, then its two ends
// are settled by DansTraitEpais.  Spans of different segments may overlap.
inline void TraitEpais(const std::vector<Point>& pts, bool closed, i64 w, const Rect& clip, std::vector<Span>& out) {
  if (pts.empty() || clip.Empty()) return;
  const double r = static_cast<double>(w) / 2;
  const size_t n = pts.size();
  const size_t segments = n == 1 ? 1 : (closed && n > 2 ? n : n - 1);
  for (size_t k = 0; k < segments; ++k) {
    const Point& a = pts[k];
    const Point& b = n == 1 ? pts[0] : pts[(k + 1) % n];
    i64 ax = a.X, ay = a.Y, bx = b.X, by = b.Y;
    // Far beyond the clip rectangle, a segment is first cut to it (in
    // floating point) so that the exact sums keep within their integers.
    constexpr i64 kLoin = i64{1} << 28;
    const auto loin = [&](i64 x, i64 y) {
      return x < clip.Left - kLoin || x > clip.Right + kLoin || y < clip.Top - kLoin || y > clip.Bottom + kLoin;
    };
    if (loin(ax, ay) || loin(bx, by)) {
      const double m = static_cast<double>(w) + 2;
      double t0 = 0, t1 = 1;
      const double dx = static_cast<double>(bx - ax), dy = static_cast<double>(by - ay);
      const auto coupe = [&](double p, double q) {  // keeps p t <= q
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        return t0 <= t1;
      };
      if (!coupe(-dx, static_cast<double>(ax) - (clip.Left - m)) || !coupe(dx, (clip.Right + m) - static_cast<double>(ax)) ||
          !coupe(-dy, static_cast<double>(ay) - (clip.Top - m)) || !coupe(dy, (clip.Bottom + m) - static_cast<double>(ay)))
        continue;
      const i64 nax = static_cast<i64>(std::llround(static_cast<double>(ax) + t0 * dx));
      const i64 nay = static_cast<i64>(std::llround(static_cast<double>(ay) + t0 * dy));
      bx = static_cast<i64>(std::llround(static_cast<double>(ax) + t1 * dx));
      by = static_cast<i64>(std::llround(static_cast<double>(ay) + t1 * dy));
      ax = nax;
      ay = nay;
    }
    const double vx = static_cast<double>(bx - ax), vy = static_cast<double>(by - ay);
    const double len = std::sqrt(vx * vx + vy * vy);
    const i64 yMin = std::max<i64>(clip.Top, std::min(ay, by) - w / 2 - 2);
    const i64 yMax = std::min<i64>(clip.Bottom - 1, std::max(ay, by) + w / 2 + 2);
    for (i64 y = yMin; y <= yMax; ++y) {
      double lo = std::numeric_limits<double>::infinity(), hi = -lo;
      const auto disque = [&](i64 cx, i64 cy) {
        const double d = static_cast<double>(y - cy);
        if (std::fabs(d) <= r) {
          const double h = std::sqrt(r * r - d * d);
          lo = std::min(lo, static_cast<double>(cx) - h);
          hi = std::max(hi, static_cast<double>(cx) + h);
        }
      };
      disque(ax, ay);
      disque(bx, by);
      if (len > 0) {
        // The band along the segment: 0 <= (P - A).v <= |v|^2 and
        // |(P - A) x v| <= r |v|, each an interval of x on the row.
        double l = -std::numeric_limits<double>::infinity(), h = -l;
        const double dy = static_cast<double>(y - ay);
        const auto borne = [&](double c, double q0, double q1) {  // q0 <= c x + d <= q1 with d folded in
          if (c == 0) {
            if (q0 > 0 || q1 < 0) h = -std::numeric_limits<double>::infinity();
            return;
          }
          double x0 = q0 / c, x1 = q1 / c;
          if (x0 > x1) std::swap(x0, x1);
          l = std::max(l, x0);
          h = std::min(h, x1);
        };
        borne(vx, -dy * vy, len * len - dy * vy);
        borne(vy, dy * vx - r * len, dy * vx + r * len);
        if (l <= h) {
          lo = std::min(lo, static_cast<double>(ax) + l);
          hi = std::max(hi, static_cast<double>(ax) + h);
        }
      }
      if (!(lo <= hi)) continue;
      const auto dans = [&](i64 x) { return DansTraitEpais(ax, ay, bx, by, x, y, w); };
      i64 gx = static_cast<i64>(std::floor(lo)), dx = static_cast<i64>(std::ceil(hi));
      while (dans(gx - 1)) --gx;
      while (gx <= dx && !dans(gx)) ++gx;
      if (gx > dx) continue;
      while (dans(dx + 1)) ++dx;
      while (!dans(dx)) --dx;
      gx = std::max<i64>(gx, clip.Left);
      dx = std::min<i64>(dx, clip.Right - 1);
      if (gx <= dx) out.push_back({y, gx, dx});
    }
  }
}

// The spans sorted and joined, so that every pixel appears once.
inline void JoinsSpans(std::vector<Span>& spans) {
  std::sort(spans.begin(), spans.end());
  size_t o = 0;
  for (size_t i = 0; i < spans.size(); ++i) {
    if (o > 0 && spans[o - 1].Y == spans[i].Y && spans[i].Lo <= spans[o - 1].Hi + 1) {
      spans[o - 1].Hi = std::max(spans[o - 1].Hi, spans[i].Hi);
    } else {
      spans[o++] = spans[i];
    }
  }
  spans.resize(o);
}

}  // namespace pixels

// The pixels an ellipse paints, as offsets from its rectangle's top-left
// corner in the canvas's rows: by the pen and by the brush, row after row.
struct QtCanvas::EllipseStamp {
  bool Ready = false;
  // Every pixel lies inside the ellipse's rectangle.
  bool Usable = false;
  std::vector<int32_t> Pen, Brush;
  // When usable: where each row of the rectangle starts in Pen and in Brush
  // (row h: their ends), so that a band of rows draws its own pixels alone.
  std::array<uint16_t, pixels::kStampMax + 1> PenRows{}, BrushRows{};
};

}  // namespace platform
