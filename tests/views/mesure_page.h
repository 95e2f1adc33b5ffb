#pragma once
// A printed page measured from its pixels: a grey picture of the sheet (a
// PDF rendered by pdftoppm, a JPEG read back, the layout editor's view) with
// the sheet millimetres of its pixels, and what the printing tests find in
// it inside a zone of the sheet: the box of the ink, the row or column of a
// line, the centre of a small mark.  The zones come from where the test put
// the items, never from the renderer's numbers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/images_imprimees.h"

namespace testviews {

// A rectangle of the sheet in millimetres from its upper left corner.
struct ZoneMm {
  double Gauche = 0, Haut = 0, Droite = 0, Bas = 0;
  double Largeur() const { return Droite - Gauche; }
  double Hauteur() const { return Bas - Haut; }
};

// A grey picture of the sheet: pixel (x, y) covers the millimetres from
// X0 + x / PxParMm, Y0 + y / PxParMm.
struct PageMm {
  testsupport::ImageGrise Image;
  double PxParMm = 1;
  double X0 = 0, Y0 = 0;
  // What is darker is ink (a JPEG of low quality rings around its strokes).
  int Seuil = 192;

  // The pixel range of a zone, clipped to the picture.
  int Px(double mm) const { return static_cast<int>(std::floor((mm - X0) * PxParMm)); }
  int Py(double mm) const { return static_cast<int>(std::floor((mm - Y0) * PxParMm)); }
  double Mmx(double px) const { return X0 + px / PxParMm; }
  double Mmy(double px) const { return Y0 + px / PxParMm; }
  bool Vide() const { return Image.largeur <= 0; }
};

// What a measure gives: a zone, or nothing (no ink where it was looked for).
using Mesure = std::optional<ZoneMm>;

// The box of the pixels darker than the page's Seuil in the zone, rows and columns
// that are dark across most of the zone (a frame's line crossing it) left
// out.
inline Mesure BoiteEncre(const PageMm& p, const ZoneMm& z) {
  const int seuil = p.Seuil;
  const int x0 = std::max(0, p.Px(z.Gauche)), x1 = std::min(p.Image.largeur, p.Px(z.Droite));
  const int y0 = std::max(0, p.Py(z.Haut)), y1 = std::min(p.Image.hauteur, p.Py(z.Bas));
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  std::vector<int> parLigne(static_cast<size_t>(y1 - y0)), parColonne(static_cast<size_t>(x1 - x0));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (p.Image.At(x, y) < seuil) {
        ++parLigne[static_cast<size_t>(y - y0)];
        ++parColonne[static_cast<size_t>(x - x0)];
      }
  const auto ligneLongue = [&](int y) { return parLigne[static_cast<size_t>(y - y0)] > (x1 - x0) * 6 / 10; };
  const auto colonneLongue = [&](int x) { return parColonne[static_cast<size_t>(x - x0)] > (y1 - y0) * 6 / 10; };
  int g = x1, d = x0 - 1, h = y1, b = y0 - 1;
  for (int y = y0; y < y1; ++y) {
    if (ligneLongue(y)) continue;
    for (int x = x0; x < x1; ++x) {
      if (colonneLongue(x) || p.Image.At(x, y) >= seuil) continue;
      g = std::min(g, x), d = std::max(d, x), h = std::min(h, y), b = std::max(b, y);
    }
  }
  if (d < g) return std::nullopt;
  return ZoneMm{p.Mmx(g), p.Mmy(h), p.Mmx(d + 1), p.Mmy(b + 1)};
}

// The centre of the darkness of the zone (each pixel weighted by how far it
// is below white, the faint noise of a JPEG left out): X and Y in
// millimetres, as a zone of no size.
inline Mesure CentreEncre(const PageMm& p, const ZoneMm& z) {
  const int x0 = std::max(0, p.Px(z.Gauche)), x1 = std::min(p.Image.largeur, p.Px(z.Droite));
  const int y0 = std::max(0, p.Py(z.Haut)), y1 = std::min(p.Image.hauteur, p.Py(z.Bas));
  double somme = 0, sx = 0, sy = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const int noir = 255 - p.Image.At(x, y);
      if (noir < 48) continue;
      somme += noir, sx += noir * (x + 0.5), sy += noir * (y + 0.5);
    }
  if (somme <= 0) return std::nullopt;
  const double x = p.Mmx(sx / somme), y = p.Mmy(sy / somme);
  return ZoneMm{x, y, x, y};
}

// A line crossing the zone: horizontal (the row of most darkness) or
// vertical (the column), its centre in millimetres from the darkness of
// that row or column and its two neighbours.
inline std::optional<double> Ligne(const PageMm& p, const ZoneMm& z, bool horizontale) {
  const int x0 = std::max(0, p.Px(z.Gauche)), x1 = std::min(p.Image.largeur, p.Px(z.Droite));
  const int y0 = std::max(0, p.Py(z.Haut)), y1 = std::min(p.Image.hauteur, p.Py(z.Bas));
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  const int n = horizontale ? y1 - y0 : x1 - x0;
  std::vector<double> noir(static_cast<size_t>(n));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) noir[static_cast<size_t>(horizontale ? y - y0 : x - x0)] += 255 - p.Image.At(x, y);
  const auto m = std::max_element(noir.begin(), noir.end());
  if (*m <= 0) return std::nullopt;
  const int i = static_cast<int>(m - noir.begin());
  double s = 0, si = 0;
  for (int k = std::max(0, i - 1); k <= std::min(n - 1, i + 1); ++k) {
    s += noir[static_cast<size_t>(k)];
    si += noir[static_cast<size_t>(k)] * (k + 0.5);
  }
  const double px = (horizontale ? y0 : x0) + si / s;
  return horizontale ? p.Mmy(px) : p.Mmx(px);
}

// The largest gap between two measures of the same thing, on any side.
inline double Ecart(const ZoneMm& a, const ZoneMm& b) {
  return std::max({std::abs(a.Gauche - b.Gauche), std::abs(a.Haut - b.Haut), std::abs(a.Droite - b.Droite),
                   std::abs(a.Bas - b.Bas)});
}

inline std::string Texte(const ZoneMm& z) {
  char t[96];
  std::snprintf(t, sizeof t, "(%.2f, %.2f) - (%.2f, %.2f)", z.Gauche, z.Haut, z.Droite, z.Bas);
  return t;
}

}  // namespace testviews
