// The image canvas against reference pixels on small images.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/qt_canvas.h"

using namespace platform;

namespace {

constexpr Colour kCyan = RgbColour(0, 255, 255);
constexpr Colour kRed = RgbColour(255, 0, 0);

using Pixels = std::set<std::pair<int, int>>;

// Every pixel that is not of the given colour.
Pixels Autres(const QtCanvas& c, Colour fond = kWhite) {
  Pixels out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) != fond) out.insert({x, y});
  return out;
}

QImage Copie(const QtCanvas& c) { return c.Image().copy(); }

}  // namespace

TEST(QtCanvas, CouleursWindows) {
  QtCanvas c(4, 4);
  c.SetPixel(1, 2, kRed);
  EXPECT_EQ(c.Pixel(1, 2), kRed);
  EXPECT_EQ(c.Image().pixel(1, 2), qRgb(255, 0, 0));
  EXPECT_EQ(c.Pixel(0, 0), kWhite);
  EXPECT_EQ(c.Pixel(4, 0), kInvalidColour);
  EXPECT_EQ(c.Pixel(-1, 0), kInvalidColour);
}

TEST(QtCanvas, LigneDUnPixel) {
  // The last pixel is not drawn; each step of the long axis takes the pixel
  // nearest the exact line.
  struct Case {
    const char* nom;
    Point a, b;
    std::vector<std::pair<int, int>> attendu;
  };
  const Case cases[] = {
      {"pente douce", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {"vers le haut", {1, 6}, {3, 1}, {{1, 6}, {1, 5}, {2, 4}, {2, 3}, {3, 2}}},
      {"horizontale a gauche", {5, 3}, {1, 3}, {{5, 3}, {4, 3}, {3, 3}, {2, 3}}},
      {"diagonale", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {"point seul", {2, 2}, {2, 2}, {}},
  };
  for (const Case& k : cases) {
    QtCanvas c(8, 8);
    c.MoveTo(k.a.X, k.a.Y);
    c.LineTo(k.b.X, k.b.Y);
    EXPECT_EQ(Autres(c), Pixels(k.attendu.begin(), k.attendu.end())) << k.nom;
    EXPECT_EQ(c.PenPos, k.b) << k.nom;
  }
}

TEST(QtCanvas, LigneCoupeeParLeBordEtLaZoneDeDessin) {
  // The same line extended far beyond the image lights the same pixels inside it.
  QtCanvas courte(40, 40), longue(40, 40);
  courte.MoveTo(-3, 5);
  courte.LineTo(37, 23);
  longue.MoveTo(-3 - 40 * 100000, 5 - 18 * 100000);
  longue.LineTo(37 + 40 * 100000, 23 + 18 * 100000);
  const Pixels a = Autres(courte);
  EXPECT_EQ(a.size(), 37u);  // x from 0 to 36
  Pixels b = Autres(longue);
  std::erase_if(b, [](const auto& p) { return p.first >= 37; });  // the long line goes on
  EXPECT_EQ(a, b);
  // The clip rectangle keeps its part only.
  QtCanvas c(40, 40);
  c.SetClipRect({10, 0, 20, 40});
  c.MoveTo(-3, 5);
  c.LineTo(37, 23);
  for (const auto& p : Autres(c)) {
    EXPECT_GE(p.first, 10);
    EXPECT_LT(p.first, 20);
    EXPECT_TRUE(a.count(p)) << p.first << "," << p.second;
  }
  EXPECT_EQ(Autres(c).size(), 10u);
}

TEST(QtCanvas, PointillesDuSysteme) {
  // Dash: 18 pixels drawn, 6 skipped; the pattern runs on across the
  // segments of a polyline.
  QtCanvas c(60, 4);
  c.Pen.Style = PenStyle::Dash;
  const Point pts[] = {{0, 1}, {10, 1}, {50, 1}};
  c.Polyline(pts);
  std::string vu;
  for (int x = 0; x < 50; ++x) vu += c.Pixel(x, 1) == kBlack ? '#' : '.';
  EXPECT_EQ(vu, "##################......##################......##");
  QtCanvas d(20, 4);
  d.Pen.Style = PenStyle::Dot;
  d.MoveTo(0, 0);
  d.LineTo(12, 0);
  vu.clear();
  for (int x = 0; x < 13; ++x) vu += d.Pixel(x, 0) == kBlack ? '#' : '.';
  EXPECT_EQ(vu, "###...###....");
}

TEST(QtCanvas, PolygoneNonOuExclusif) {
  // Not-xor cyan over white stays cyan, over black shows red; drawn twice,
  // the image is back as it was.
  QtCanvas c(30, 30);
  c.Pen.Color = kBlack;
  c.MoveTo(0, 15);
  c.LineTo(30, 15);
  const QImage avant = Copie(c);
  c.Pen.Color = kCyan;
  c.Pen.Mode = PenMode::NotXor;
  c.Brush.Color = kCyan;
  const Point tri[] = {{5, 5}, {25, 5}, {25, 25}, {5, 25}};
  c.Polygon(tri);
  EXPECT_EQ(c.Pixel(10, 10), kCyan);
  EXPECT_EQ(c.Pixel(5, 5), kCyan);    // outline
  EXPECT_EQ(c.Pixel(25, 25), kCyan);  // outline, far corner
  EXPECT_EQ(c.Pixel(10, 15), kRed);   // over the black line
  EXPECT_EQ(c.Pixel(2, 15), kBlack);  // outside
  EXPECT_EQ(c.Pixel(26, 10), kWhite);
  c.Polygon(tri);
  EXPECT_EQ(c.Image(), avant);
}

// Two rings filled together: the inner one is a hole under the even-odd
// rule, and under the nonzero rule only when it turns the other way; each
// ring is outlined with the pen.  In a mode other than copy the shape is
// combined once, so that drawn twice in xor it leaves the image as it was.
TEST(QtCanvas, AnneauxSelonLaRegle) {
  struct Cas {
    FillRule regle;
    bool inverse;  // the inner ring turns the other way
    bool trou;
  };
  const Cas cas[] = {{FillRule::EvenOdd, false, true},
                     {FillRule::EvenOdd, true, true},
                     {FillRule::NonZero, false, false},
                     {FillRule::NonZero, true, true}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::to_string(int(k.regle)) + (k.inverse ? " inverse" : ""));
    std::vector<Point> points = {{4, 4}, {25, 4}, {25, 25}, {4, 25}};
    const std::vector<Point> dedans = {{10, 10}, {19, 10}, {19, 19}, {10, 19}};
    if (k.inverse)
      points.insert(points.end(), dedans.rbegin(), dedans.rend());
    else
      points.insert(points.end(), dedans.begin(), dedans.end());
    const uint32_t tailles[] = {4, 4};
    QtCanvas c(30, 30);
    c.Pen.Color = kRed;
    c.Brush.Color = kCyan;
    c.PolyPolygon(points, tailles, k.regle);
    EXPECT_EQ(c.Pixel(7, 7), kCyan);
    EXPECT_EQ(c.Pixel(15, 15), k.trou ? kWhite : kCyan);
    EXPECT_EQ(c.Pixel(4, 15), kRed);   // the outer outline
    EXPECT_EQ(c.Pixel(10, 15), kRed);  // the inner one
    EXPECT_EQ(c.Pixel(2, 2), kWhite);

    QtCanvas x(30, 30);
    x.Pen.Mode = PenMode::Xor;
    x.Pen.Style = PenStyle::Clear;
    x.Brush.Color = kCyan;
    const QImage avant = Copie(x);
    x.PolyPolygon(points, tailles, k.regle);
    EXPECT_EQ(x.Pixel(15, 15) == kWhite, k.trou);
    EXPECT_NE(x.Pixel(7, 7), kWhite);
    x.PolyPolygon(points, tailles, k.regle);
    EXPECT_EQ(x.Image(), avant);
  }
}

TEST(QtCanvas, ModesBinairesDeRaster) {
  // Each mode on a one-pixel line over a pixel of known colour.
  const Colour d = RgbColour(0x0F, 0x33, 0xAA), p = RgbColour(0x5A, 0xF0, 0x0C);
  for (int m = 0; m < kPenModeCount; ++m) {
    QtCanvas c(3, 1);
    c.SetPixel(0, 0, d);
    c.Pen.Color = p;
    c.Pen.Mode = static_cast<PenMode>(m);
    c.MoveTo(0, 0);
    c.LineTo(1, 0);
    EXPECT_EQ(c.Pixel(0, 0), ApplyPenMode(c.Pen.Mode, p, d)) << "mode " << m;
    // The same through a filled shape.
    QtCanvas e(3, 3);
    e.SetPixel(1, 1, d);
    e.Pen = c.Pen;
    e.Pen.Style = PenStyle::Clear;
    e.Brush.Color = p;
    e.Rectangle(0, 0, 3, 3);
    EXPECT_EQ(e.Pixel(1, 1), ApplyPenMode(c.Pen.Mode, p, d)) << "mode " << m;
  }
}

TEST(QtCanvas, RectangleEtRemplissagesHachures) {
  QtCanvas c(16, 16);
  c.Rectangle(2, 3, 8, 9);  // right and bottom excluded
  EXPECT_EQ(c.Pixel(2, 3), kBlack);
  EXPECT_EQ(c.Pixel(7, 8), kBlack);
  EXPECT_EQ(c.Pixel(8, 8), kWhite);
  EXPECT_EQ(c.Pixel(7, 9), kWhite);
  EXPECT_EQ(c.Pixel(4, 5), kWhite);  // white brush inside
  // Hatches line up with the image, whatever the shape and mode.
  for (int s = static_cast<int>(BrushStyle::Horizontal); s < kBrushStyleCount; ++s) {
    for (PenMode mode : {PenMode::Copy, PenMode::Mask}) {
      QtCanvas h(24, 24);
      h.Pen.Style = PenStyle::Clear;
      h.Pen.Mode = mode;
      h.Brush = {kRed, static_cast<BrushStyle>(s)};
      const Point tri[] = {{3, 3}, {21, 3}, {21, 21}, {3, 21}};
      h.Polygon(tri);
      for (int y = 4; y < 21; ++y)
        for (int x = 4; x < 21; ++x)
          ASSERT_EQ(h.Pixel(x, y), HatchPixel(h.Brush.Style, x, y) ? kRed : kWhite)
              << "style " << s << " mode " << int(mode) << " at " << x << "," << y;
      QtCanvas f(24, 24);
      f.Brush = h.Brush;
      f.FillRect({3, 3, 21, 21});
      for (int y = 3; y < 21; ++y)
        for (int x = 3; x < 21; ++x)
          ASSERT_EQ(f.Pixel(x, y), HatchPixel(h.Brush.Style, x, y) ? kRed : kWhite) << "FillRect style " << s;
    }
  }
}

TEST(QtCanvas, BlitEtOuLogique) {
  // AND blit: white in the source leaves the target unchanged.
  QtCanvas cible(10, 10);
  cible.Brush.Color = RgbColour(10, 200, 30);
  cible.FillRect({0, 0, 10, 5});
  const QImage avant = Copie(cible);
  auto source = cible.CreateBitmap(6, 6);
  source->SetPixel(2, 2, kBlack);
  source->SetPixel(3, 4, RgbColour(255, 0, 255));
  cible.Copy = CopyMode::SrcAnd;
  cible.Draw(2, 1, *source);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const QRgb attendu = (x == 4 && y == 3) ? qRgb(0, 0, 0)
                           : (x == 5 && y == 5) ? qRgb(255, 0, 255) & avant.pixel(x, y)
                                                : avant.pixel(x, y);
      ASSERT_EQ(cible.Image().pixel(x, y), attendu) << x << "," << y;
    }
  // A copy blit with stretching doubles each pixel.
  QtCanvas grand(8, 8);
  grand.Copy = CopyMode::SrcCopy;
  grand.CopyRect({0, 0, 8, 8}, *source, {0, 0, 4, 4});
  EXPECT_EQ(grand.Pixel(4, 4), kBlack);
  EXPECT_EQ(grand.Pixel(5, 5), kBlack);
  EXPECT_EQ(grand.Pixel(6, 6), kWhite);
  EXPECT_EQ(grand.Pixel(3, 3), kWhite);
}

TEST(QtCanvas, CopieSansEtirementCommeLaRegleDuMode) {
  // Unscaled blits, partly outside the source and the target, give each
  // pixel the mode's result, as the stretching path does.
  QtCanvas source(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) source.SetPixel(x, y, static_cast<Colour>(0x01F3A5u * (x + 7 * y + 1)) & 0xFFFFFF);
  for (CopyMode mode : {CopyMode::SrcCopy, CopyMode::SrcAnd, CopyMode::SrcPaint, CopyMode::SrcInvert}) {
    QtCanvas cible(9, 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 9; ++x) cible.SetPixel(x, y, static_cast<Colour>(0x3C5A96u * (x + 9 * y + 3)) & 0xFFFFFF);
    QtCanvas avant(cible.Image());
    cible.Copy = mode;
    const Rect d{-1, 2, 7, 7}, s{-2, 1, 6, 6};
    cible.CopyRect(d, source, s);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 9; ++x) {
        const int sx = x - d.Left + s.Left, sy = y - d.Top + s.Top;
        const bool dedans = x >= d.Left && x < d.Right && y >= d.Top && y < d.Bottom && sx >= 0 && sx < 7 &&
                            sy >= 0 && sy < 5;
        const Colour attendu = dedans ? ApplyCopyMode(mode, source.Pixel(sx, sy), avant.Pixel(x, y)) : avant.Pixel(x, y);
        ASSERT_EQ(cible.Pixel(x, y), attendu) << static_cast<int>(mode) << " " << x << "," << y;
      }
  }
}

TEST(QtCanvas, RetrecissementQuiGardeLeSombre) {
  // A page of 100 x 100 pixels with a one-pixel frame, a black column at x
  // 37, a red row at y 53, and a grey dot at (72, 16): shrunk ten times it
  // loses its frame and lines when sampled (the pixels at 5, 15, ... miss
  // them); with the darkest of each channel every line stays a pixel wide,
  // in its colour, and each destination pixel is the darkest of its ten by
  // ten source pixels.
  QtCanvas page(100, 100);
  page.Brush = {kWhite, BrushStyle::Solid};
  page.FillRect({0, 0, 100, 100});
  page.Pen = {kBlack, 1, PenStyle::Solid, PenMode::Copy};
  page.Brush.Style = BrushStyle::Clear;
  page.Rectangle(0, 0, 100, 100);
  for (int y = 0; y < 100; ++y) page.SetPixel(37, y, kBlack);
  for (int x = 1; x < 99; ++x) page.SetPixel(x, 53, kRed);
  const Colour gris = RgbColour(200, 180, 190);
  page.SetPixel(72, 16, gris);
  for (StretchMode mode : {StretchMode::Sample, StretchMode::Darkest}) {
    QtCanvas ecran(10, 10);
    ecran.Stretch = mode;
    ecran.CopyRect({0, 0, 10, 10}, page, {0, 0, 100, 100});
    int noirs = 0;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        Colour attendu = kWhite;
        for (int sy = 10 * y; sy < 10 * y + 10; ++sy)
          for (int sx = 10 * x; sx < 10 * x + 10; ++sx) {
            const Colour p = page.Pixel(sx, sy);
            attendu = RgbColour(std::min(RedOf(attendu), RedOf(p)), std::min(GreenOf(attendu), GreenOf(p)),
                                std::min(BlueOf(attendu), BlueOf(p)));
          }
        if (mode == StretchMode::Darkest) ASSERT_EQ(ecran.Pixel(x, y), attendu) << x << "," << y;
        noirs += ecran.Pixel(x, y) == kBlack;
      }
    if (mode == StretchMode::Sample) {
      EXPECT_EQ(noirs, 0) << "sampling misses every line";
    } else {
      EXPECT_EQ(ecran.Pixel(3, 5), kBlack);
      EXPECT_EQ(ecran.Pixel(5, 5), kRed);
      EXPECT_EQ(ecran.Pixel(7, 1), gris);
      EXPECT_EQ(ecran.Pixel(5, 0), kBlack) << "the frame's top";
      EXPECT_EQ(ecran.Pixel(9, 4), kBlack) << "the frame's right side";
    }
  }
  // Growing, or a copy of the same size, samples in either mode.
  QtCanvas grand(200, 200);
  grand.Stretch = StretchMode::Darkest;
  grand.CopyRect({0, 0, 200, 200}, page, {0, 0, 100, 100});
  EXPECT_EQ(grand.Pixel(74, 150), kBlack);
  EXPECT_EQ(grand.Pixel(76, 150), kWhite);
}

TEST(QtCanvas, RemplissageJusquALaBordure) {
  QtCanvas c(20, 20);
  c.Pen.Color = RgbColour(0xE8, 0x03, 0x00);
  c.Brush.Style = BrushStyle::Clear;
  c.Rectangle(5, 5, 15, 15);
  c.SetPixel(1, 1, kBlack);  // another colour outside does not stop the fill
  c.Brush = {kRed, BrushStyle::Solid};
  c.FloodFill(19, 19, c.Pen.Color);
  EXPECT_EQ(c.Pixel(0, 0), kRed);
  EXPECT_EQ(c.Pixel(1, 1), kRed);
  EXPECT_EQ(c.Pixel(19, 0), kRed);
  EXPECT_EQ(c.Pixel(5, 5), c.Pen.Color);  // the border stays
  EXPECT_EQ(c.Pixel(10, 10), kWhite);     // inside untouched
  EXPECT_EQ(c.Pixel(6, 13), kWhite);
  // Starting on the border colour does nothing.
  const QImage avant = Copie(c);
  c.FloodFill(5, 5, c.Pen.Color);
  EXPECT_EQ(c.Image(), avant);
}

TEST(QtCanvas, ArcDuQuartHautDroit) {
  // Counter-clockwise from the radial through (r, 0) to the radial through
  // (0, -r): the upper-right quarter.
  QtCanvas c(101, 101);
  c.Arc(0, 0, 101, 101, 100, 50, 50, 0);
  const Pixels p = Autres(c);
  ASSERT_GT(p.size(), 60u);
  for (const auto& [x, y] : p) {
    EXPECT_GE(x, 50) << x << "," << y;
    EXPECT_LE(y, 50) << x << "," << y;
    const double r = std::hypot(x - 50.0, y - 50.0);
    EXPECT_NEAR(r, 50.0, 1.0) << x << "," << y;
  }
  EXPECT_TRUE(p.count({100, 50}));  // starts on the right
  EXPECT_TRUE(p.count({85, 15}) || p.count({86, 15}) || p.count({85, 14}));
  // Swapping the radials gives the other three quarters.
  QtCanvas d(101, 101);
  d.Arc(0, 0, 101, 101, 50, 0, 100, 50);
  EXPECT_GT(Autres(d).size(), 2 * p.size());
  EXPECT_TRUE(Autres(d).count({0, 50}));
}

TEST(QtCanvas, EllipseCordeEtSecteur) {
  QtCanvas c(41, 41);
  c.Brush.Color = kRed;
  c.Ellipse(0, 0, 41, 41);
  EXPECT_EQ(c.Pixel(20, 20), kRed);
  EXPECT_EQ(c.Pixel(0, 20), kBlack);
  EXPECT_EQ(c.Pixel(40, 20), kBlack);
  EXPECT_EQ(c.Pixel(20, 0), kBlack);
  EXPECT_EQ(c.Pixel(2, 2), kWhite);
  QtCanvas s(41, 41);
  s.Brush.Color = kRed;
  s.Pie(0, 0, 41, 41, 40, 20, 20, 0);  // upper-right quarter
  EXPECT_EQ(s.Pixel(28, 12), kRed);
  EXPECT_EQ(s.Pixel(12, 12), kWhite);
  EXPECT_EQ(s.Pixel(28, 28), kWhite);
  QtCanvas k(41, 41);
  k.Brush.Color = kRed;
  k.Chord(0, 0, 41, 41, 40, 20, 20, 0);
  EXPECT_EQ(k.Pixel(32, 9), kRed);     // between arc and chord
  EXPECT_EQ(k.Pixel(24, 16), kWhite);  // beyond the chord
}

TEST(QtCanvas, BezierEtPlumeLarge) {
  QtCanvas c(50, 50);
  const Point b[] = {{0, 40}, {10, 0}, {40, 0}, {49, 40}};
  c.PolyBezier(b);
  EXPECT_EQ(c.Pixel(0, 40), kBlack);
  EXPECT_EQ(c.PenPos, (Point{0, 0}));  // the current position is not used
  int haut = 50;
  for (int y = 0; y < 50; ++y)
    if (c.Pixel(25, y) == kBlack) haut = std::min(haut, y);
  EXPECT_NEAR(haut, 10, 1);  // the curve's top at x = 25 (y = 40 - 0.75 * 40)
  QtCanvas w(30, 30);
  w.Pen.Width = 5;
  w.Pen.Style = PenStyle::Dash;  // wide dashed pens draw solid
  w.MoveTo(5, 15);
  w.LineTo(25, 15);
  for (int x = 5; x <= 25; ++x) EXPECT_EQ(w.Pixel(x, 15), kBlack) << x;
  EXPECT_EQ(w.Pixel(15, 13), kBlack);
  EXPECT_EQ(w.Pixel(15, 17), kBlack);
  EXPECT_EQ(w.Pixel(15, 18), kWhite);
  EXPECT_EQ(w.Pixel(15, 12), kWhite);
}

TEST(QtCanvas, ZoneDeDessin) {
  QtCanvas c(20, 20);
  c.SetClipRect({5, 5, 10, 10});
  c.Brush.Color = kRed;
  c.Rectangle(0, 0, 20, 20);
  c.FillRect({0, 0, 20, 20});
  c.SetPixel(2, 2, kBlack);
  c.TextOut(0, 0, "WWWWW");
  for (const auto& [x, y] : Autres(c)) {
    EXPECT_GE(x, 5);
    EXPECT_LT(x, 10);
    EXPECT_GE(y, 5);
    EXPECT_LT(y, 10);
  }
  EXPECT_EQ(c.Pixel(7, 7), kRed);
  c.ClearClipRect();
  c.SetPixel(2, 2, kBlack);
  EXPECT_EQ(c.Pixel(2, 2), kBlack);
  // Shapes far larger than the image (a view zoomed in) are cut, not lost.
  for (PenMode mode : {PenMode::Copy, PenMode::Not}) {
    QtCanvas g(20, 20);
    g.Pen.Mode = mode;
    g.Brush.Color = kBlack;
    const int32_t m = 1000000000;
    const Point immense[] = {{-m, -m}, {m, -m}, {m, m}, {-m, m}};
    g.Polygon(immense);
    EXPECT_EQ(Autres(g, mode == PenMode::Copy ? kBlack : kWhite).size(), mode == PenMode::Copy ? 0u : 400u);
  }
}

TEST(QtCanvas, TexteEtMesures) {
  QtCanvas c(200, 60);
  c.Font.Name = "Arial";
  c.Font.Size = 10;
  EXPECT_EQ(c.Font.PixelHeight(), 13);
  EXPECT_GT(c.TextWidth("é"), 0);
  EXPECT_GT(c.TextWidth("WW"), c.TextWidth("ii"));
  const int h = c.TextHeight("T");
  EXPECT_GE(h, 13);
  EXPECT_LE(h, 18);
  // Anchored at the top-left of its cell; a solid brush paints the cell.
  c.Brush = {RgbColour(0, 255, 0), BrushStyle::Solid};
  c.TextOut(20, 10, "Hé");
  const int w = c.TextWidth("Hé");
  EXPECT_EQ(c.PenPos, (Point{20 + w, 10}));
  EXPECT_EQ(c.Pixel(20, 10), RgbColour(0, 255, 0));
  EXPECT_EQ(c.Pixel(19, 10), kWhite);
  EXPECT_EQ(c.Pixel(20, 9), kWhite);
  EXPECT_EQ(c.Pixel(20 + w, 10), kWhite);
  int encre = 0;
  for (const auto& [x, y] : Autres(c))
    if (c.Pixel(x, y) == kBlack) {
      ++encre;
      EXPECT_GE(x, 20);
      EXPECT_GE(y, 10);
      EXPECT_LT(y, 10 + h);
    }
  EXPECT_GT(encre, 10);
  // A clear brush leaves the background.
  QtCanvas t(60, 30);
  t.Brush.Style = BrushStyle::Clear;
  t.TextOut(2, 2, "H");
  EXPECT_EQ(t.Pixel(2, 2), kWhite);
  EXPECT_FALSE(Autres(t).empty());
}

TEST(QtCanvas, TexteAvecEchappement) {
  // Escapement 900: the text runs upward from its anchor, its cell to the
  // right of the anchor.
  QtCanvas c(100, 120);
  c.Brush.Style = BrushStyle::Clear;
  c.Font.Size = 12;
  c.Font.Escapement = 900;
  c.TextOut(40, 100, "HHHH");
  const int w = c.TextWidth("HHHH");
  const int h = c.TextHeight("HHHH");
  const Pixels p = Autres(c);
  ASSERT_FALSE(p.empty());
  int haut = 1000, bas = -1;
  for (const auto& [x, y] : p) {
    EXPECT_GE(x, 40) << x << "," << y;
    EXPECT_LE(x, 40 + h) << x << "," << y;
    EXPECT_LE(y, 100) << x << "," << y;
    haut = std::min(haut, y);
    bas = std::max(bas, y);
  }
  EXPECT_GT(bas - haut, w / 2);  // long along Y
  EXPECT_GE(haut, 100 - w - 1);
}

TEST(QtCanvas, TailleEtFabrique) {
  QtCanvas c(4, 4);
  c.SetPixel(3, 3, kRed);
  c.SetSize(6, 2);
  EXPECT_EQ(c.Width(), 6);
  EXPECT_EQ(c.Height(), 2);
  EXPECT_EQ(c.Pixel(5, 1), kWhite);
  QtCanvasFactory f;
  ScopedCanvasFactory garde(f);
  auto b = CanvasFactory::Current().CreateBitmap(3, 2);
  ASSERT_NE(dynamic_cast<QtCanvas*>(b.get()), nullptr);
  EXPECT_EQ(b->Pixel(2, 1), kWhite);
}

TEST(QtCanvas, FacesDeRemplacement) {
  EXPECT_EQ(FontFace("Arial"), "Liberation Sans");
  EXPECT_EQ(FontFace("ms sans serif"), "Liberation Sans");
  EXPECT_EQ(FontFace("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(FontFace("TimesNewRoman"), "Liberation Serif");
  EXPECT_EQ(FontFace("Courier New"), "Liberation Mono");
  EXPECT_EQ(FontFace("DejaVu Sans"), "DejaVu Sans");
}

TEST(QtCanvas, OrigineDuPinceau) {
  // With the origin at (3, -5), pixel (x, y) of a hatch takes the pattern's
  // (x - 3, y + 5), whatever call lays the brush and in every pen mode.
  const Point o{3, -5};
  const std::vector<std::pair<const char*, std::function<void(QtCanvas&)>>> appels = {
      {"FillRect", [](QtCanvas& c) { c.FillRect({0, 0, 24, 24}); }},
      {"Polygon copie",
       [](QtCanvas& c) {
         const Point p[] = {{-1, -1}, {25, -1}, {25, 25}, {-1, 25}};
         c.Polygon(p);
       }},
      {"Polygon masque",
       [](QtCanvas& c) {
         c.Pen.Mode = PenMode::Mask;
         const Point p[] = {{-1, -1}, {25, -1}, {25, 25}, {-1, 25}};
         c.Polygon(p);
       }},
      {"Rectangle", [](QtCanvas& c) { c.Rectangle(-1, -1, 26, 26); }},
      {"FloodFill", [](QtCanvas& c) { c.FloodFill(10, 10, kBlack); }},
  };
  for (int s = static_cast<int>(BrushStyle::Horizontal); s < kBrushStyleCount; ++s) {
    for (const auto& [nom, appel] : appels) {
      QtCanvas c(24, 24);
      c.SetBrushOrigin(o.X, o.Y);
      c.Pen.Style = PenStyle::Clear;
      c.Brush = {kRed, static_cast<BrushStyle>(s)};
      appel(c);
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
          ASSERT_EQ(c.Pixel(x, y), HatchPixel(c.Brush.Style, x - o.X, y - o.Y) ? kRed : kWhite)
              << nom << " style " << s << " at " << x << "," << y;
    }
  }
}

namespace {

// A page of hatched shapes across the tile seams, drawn with the page's
// pixel (dx, dy) at the canvas's origin.
void DessinePageHachuree(Canvas& c, int32_t dx, int32_t dy) {
  auto P = [&](int32_t x, int32_t y) { return Point{x - dx, y - dy}; };
  c.Pen = {kBlack, 1, PenStyle::Solid, PenMode::Copy};
  c.Brush = {kRed, BrushStyle::DiagCross};
  c.Rectangle(5 - dx, 4 - dy, 90 - dx, 70 - dy);
  c.Brush = {kCyan, BrushStyle::FDiagonal};
  c.FillRect({20 - dx, 10 - dy, 95 - dx, 50 - dy});
  // No ellipse drawn whole: Qt fills an ellipse moved by a few pixels with a
  // few pixels of difference on its edge, hatched or not.
  c.Pen = {RgbColour(0, 0, 255), 1, PenStyle::Solid, PenMode::Copy};
  c.Brush = {RgbColour(0, 128, 0), BrushStyle::Cross};
  c.Rectangle(30 - dx, 20 - dy, 80 - dx, 75 - dy);
  c.Pen = {kBlack, 1, PenStyle::Solid, PenMode::Xor};
  c.Brush = {RgbColour(255, 255, 0), BrushStyle::BDiagonal};
  const Point tri[] = {P(0, 79), P(60, 2), P(99, 60)};
  c.Polygon(tri);
  c.Pen.Mode = PenMode::Copy;
  c.Brush = {RgbColour(128, 0, 128), BrushStyle::Horizontal};
  c.FrameRect({2 - dx, 2 - dy, 98 - dx, 78 - dy});
  // Batched ellipses with a hatch (a batch long enough to go by bands).
  c.Brush = {RgbColour(0, 128, 128), BrushStyle::Vertical};
  std::vector<BatchCall> lot;
  for (int i = 0; i < 20000; ++i) {
    const int32_t x = (i * 37) % 90, y = (i * 53) % 70;
    if (i % 500 == 0)
      lot.push_back({BatchCall::Kind::Ellipse, kBlack, x - dx, y - dy, x + 12 - dx, y + 9 - dy});
    else
      lot.push_back({BatchCall::Kind::Pixel, RgbColour(i % 256, 0, 0), x - dx, y - dy, 0, 0});
  }
  c.Batch(lot);
}

// The page drawn in tiles of tw x th pixels into one reused canvas, each
// laid at its place; with the origin moved per tile or not.
// The pixels that differ and the first of them, for the failure message.
std::string Ecarts(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  int n = 0;
  std::string premier;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0) premier = " first at " + std::to_string(x) + "," + std::to_string(y);
  return std::to_string(n) + " pixels differ" + premier;
}

QImage PageEnTuiles(int32_t w, int32_t h, int32_t tw, int32_t th, bool origine,
                    const std::function<void(Canvas&, int32_t, int32_t)>& dessine = DessinePageHachuree) {
  QtCanvas page(w, h);
  QtCanvas tuile(tw, th);
  for (int32_t dy = 0; dy < h; dy += th)
    for (int32_t dx = 0; dx < w; dx += tw) {
      tuile.Brush = {kWhite, BrushStyle::Solid};
      tuile.SetBrushOrigin(0, 0);
      tuile.FillRect({0, 0, tw, th});
      if (origine) tuile.SetBrushOrigin(-dx, -dy);
      dessine(tuile, dx, dy);
      const int32_t lw = std::min(tw, w - dx), lh = std::min(th, h - dy);
      page.CopyRect({dx, dy, dx + lw, dy + lh}, tuile, {0, 0, lw, lh});
    }
  return page.Image().copy();
}

// Wide pens at every angle, open and closed, in copy and in XOR mode.
void DessineTraitsEpais(Canvas& c, int32_t dx, int32_t dy) {
  auto P = [&](int32_t x, int32_t y) { return Point{x - dx, y - dy}; };
  for (int32_t w = 2; w <= 9; ++w) {
    c.Pen = {RgbColour(0, 0, static_cast<uint8_t>(30 * w)), w, PenStyle::Solid, PenMode::Copy};
    const Point l[] = {P(3 + 7 * w, 3), P(11 * w - 10, 70), P(95, 20 + 5 * w), P(2, 40 + w)};
    c.Polyline(l);
  }
  c.Pen = {kBlack, 4, PenStyle::Solid, PenMode::Xor};
  c.Brush = {kRed, BrushStyle::Clear};
  const Point tri[] = {P(10, 75), P(50, 5), P(97, 66)};
  c.Polygon(tri);
  c.Pen = {kRed, 3, PenStyle::Dash, PenMode::Copy};
  c.MoveTo(-5 - dx, 77 - dy);
  c.LineTo(105 - dx, 1 - dy);
  c.Pen.Width = 6;
  c.MoveTo(40 - dx, 40 - dy);
  c.LineTo(40 - dx, 40 - dy);  // a dot
}

}  // namespace

TEST(QtCanvas, PlumesLargesAssembleesCommeLaPage) {
  // A wide pen's pixels follow the shape by whole pixels: drawn in tiles
  // (offsets not multiples of anything in particular), it is the same page.
  QtCanvas entiere(100, 80);
  DessineTraitsEpais(entiere, 0, 0);
  const QImage attendue = entiere.Image().copy();
  EXPECT_EQ(Ecarts(PageEnTuiles(100, 80, 37, 29, true, DessineTraitsEpais), attendue), "0 pixels differ");
  EXPECT_EQ(Ecarts(PageEnTuiles(100, 80, 13, 100, true, DessineTraitsEpais), attendue), "0 pixels differ");
  EXPECT_EQ(Ecarts(PageEnTuiles(100, 80, 7, 5, true, DessineTraitsEpais), attendue), "0 pixels differ");
}

TEST(QtCanvas, PlumeLargeDeLargeurPaire) {
  // A pen of width w covers w rows across a horizontal line and w columns
  // across a vertical one, its ends rounded.
  for (int32_t w : {2, 3, 4, 7, 10}) {
    QtCanvas c(60, 60);
    c.Pen.Width = w;
    c.MoveTo(10, 30);
    c.LineTo(50, 30);
    c.MoveTo(30, 5);
    c.LineTo(30, 20);
    int lignes = 0, colonnes = 0;
    for (int y = 0; y < 60; ++y) lignes += c.Pixel(40, y) == kBlack;
    for (int x = 0; x < 60; ++x) colonnes += c.Pixel(x, 12) == kBlack;
    EXPECT_EQ(lignes, w) << w;
    EXPECT_EQ(colonnes, w) << w;
    // The end reaches w / 2 back along the line, and is round: the corner of
    // its square stays white.
    EXPECT_EQ(c.Pixel(10 - w / 2, 30), kBlack) << w;
    EXPECT_EQ(c.Pixel(10 - w / 2 - 1, 30), kWhite) << w;
    if (w >= 4) EXPECT_EQ(c.Pixel(10 - w / 2, 30 - w / 2), kWhite) << w;
  }
}

TEST(QtCanvas, TuilesAssembleesCommeLaPage) {
  // Tiles whose offsets are not multiples of 8: with the origin set to minus
  // the tile's offset they assemble to exactly the page drawn whole; without
  // it the hatches break at the seams.
  QtCanvas entiere(100, 80);
  DessinePageHachuree(entiere, 0, 0);
  const QImage attendue = entiere.Image().copy();
  EXPECT_EQ(Ecarts(PageEnTuiles(100, 80, 37, 29, true), attendue), "0 pixels differ");
  EXPECT_EQ(Ecarts(PageEnTuiles(100, 80, 100, 13, true), attendue), "0 pixels differ");
  EXPECT_NE(Ecarts(PageEnTuiles(100, 80, 37, 29, false), attendue), "0 pixels differ");
}
