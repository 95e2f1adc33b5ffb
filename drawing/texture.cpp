/*
 * Defines texture motifs and their pictures: the fields saved and compared, a seeded random
 * generator, the bitmap of random grains, the SVG pattern export, and the tiling of that bitmap
 * into a rectangle. BmpTexture makes InitTexture draw the grains into the owned bitmap through
 * DessineMotifs when AGenerer() asks, and PaveTexture copies that bitmap over a canvas with an AND
 * raster operation, shrunk when the view calls for it. CreeTextureSVG writes the same kinds of
 * motifs in a pattern tile of DimSVG units, seeding its generator from CleEquivalence so that
 * equal definitions give equal files. Both pictures bound their sizes through TaillesBornees
 * first, and both consume the generator's draws in a fixed order, so one seed always gives one
 * picture.
 */
#include "drawing/texture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/contexte_motifs.h"
#include "drawing/dessin_ligne.h"
#include "drawing/objet_dessin.h"
#include "drawing/ports_motifs.h"
#include "drawing/sortie_svg.h"
#include "drawing/style_canvas.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/contexte_impression.h"
#include "foundation/transformation_vue.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace drawing {

using foundation::Arrondi;
using foundation::IdMsg;
using foundation::Msg;
using foundation::TFlux;
using platform::Canvas;
using platform::Point;

std::string NomTypeTexture(int32_t type) {
  static const IdMsg noms[] = {IdMsg::TexturePoints,          IdMsg::TextureTraits,  IdMsg::TexturePolygones,
                               IdMsg::TexturePolygonesPleins, IdMsg::TextureEtoiles, IdMsg::TextureCailloutis};
  // The table follows the type numbers 1 to 6; any other type gets an empty name.
  return type >= 1 && type <= 6 ? Msg(noms[type - 1]) : std::string();
}

// Types up to 3 get a pattern tile of 500 units, the others 100.
int32_t DimSVGDuType(int32_t type) { return type <= 3 ? 500 : 100; }

bool tDefTexture::EcritObjet(TFlux& f) {
  // The fields go out in the order LitObjet reads them, after the base's; the result is that of
  // the last write.
  TObjetMotifdeBase::EcritObjet(f);
  EcrisInteger(TypeTexture);
  EcrisInteger(static_cast<int32_t>(Couleur));
  EcrisInteger(Densite);
  EcrisInteger(TailleMin);
  EcrisInteger(TailleMax);
  return EcrisInteger(Epaisseur);
}

bool tDefTexture::LitObjet(TFlux& f) {
  TObjetMotifdeBase::LitObjet(f);
  int32_t couleur = 0;
  LisInteger(TypeTexture);
  // The colour goes through a signed integer and back, matching the cast used in EcritObjet.
  LisInteger(couleur);
  LisInteger(Densite);
  LisInteger(TailleMin);
  LisInteger(TailleMax);
  LisInteger(Epaisseur);
  Couleur = static_cast<uint32_t>(couleur);
  // A file may hold any numbers: the density is kept at 1 or more and TailleMax no smaller than
  // TailleMin.
  if (Densite < 1) Densite = 1;
  if (TailleMax < TailleMin) TailleMax = TailleMin;
  Invalide();
  return ResultObjet;
}

void tDefTexture::CopieMotif(const TObjetMotifdeBase& source) {
  TObjetMotifdeBase::CopieMotif(source);
  // From a source of another type only the base fields are copied.
  if (const auto* t = dynamic_cast<const tDefTexture*>(&source)) {
    TypeTexture = t->TypeTexture;
    Couleur = t->Couleur;
    Densite = t->Densite;
    TailleMin = t->TailleMin;
    TailleMax = t->TailleMax;
    Epaisseur = t->Epaisseur;
  }
  Invalide();
}

bool tDefTexture::EstEquivalent(const TObjetMotifdeBase& autre) const {
  const auto* t = dynamic_cast<const tDefTexture*>(&autre);
  // A motif of another type is never equivalent.
  return t && TypeTexture == t->TypeTexture && Couleur == t->Couleur && Densite == t->Densite &&
         TailleMin == t->TailleMin && TailleMax == t->TailleMax && Epaisseur == t->Epaisseur;
}

std::string tDefTexture::CleEquivalence() const {
  // The six fields joined by "/": the first default row gives "1/0/50/0/10/1". The same string
  // seeds the SVG export.
  return std::to_string(TypeTexture) + "/" + std::to_string(Couleur) + "/" + std::to_string(Densite) + "/" +
         std::to_string(TailleMin) + "/" + std::to_string(TailleMax) + "/" + std::to_string(Epaisseur);
}

// --- The random generator -----------------------------------------------------------

void AleaTexture::Reinitialise() {
  // A seed provider set in the context's ports overrides the clock, so every picture is
  // repeatable.
  const auto& graine = ContexteDrawing().Ports.GraineTexture;
  if (graine) {
    moteur_.seed(graine());
  } else {
    // Without a provider, two clocks are XORed, giving a different picture at each run.
    moteur_.seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  }
}

void AleaTexture::ReinitialiseDepuis(std::string_view definition) {
  if (const auto& graine = ContexteDrawing().Ports.GraineTexture) {
    moteur_.seed(graine());
    return;
  }
  // FNV-1a over the bytes: the same on every platform and every run.
  uint64_t h = 14695981039346656037ull;
  // Each byte is XORed in, then the hash multiplied by the FNV prime.
  for (const char c : definition) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  moteur_.seed(h);
}

int32_t AleaTexture::Random(int32_t n) {
  // No draw is consumed for n ≤ 0, so the following draws are not shifted.
  if (n <= 0) return 0;
  // The high half of the product of a 64-bit draw and n: uniform enough for
  // the pictures, and the same on every platform for one seed.
  const unsigned __int128 p = static_cast<unsigned __int128>(moteur_()) * static_cast<uint64_t>(n);
  // The draw is below 2^64, so the result lies in 0..n−1: with n = 15 a draw of 2^63 gives 7.
  return static_cast<int32_t>(p >> 64);
}

// --- The picture ---------------------------------------------------------------------

namespace {

// The count of motifs of one per densite square pixels, bounded.
int64_t NombreMotifs(double surface, int32_t densite, int64_t maximum) {
  // A 1000 × 1000 surface at density 50 asks for 20 000 motifs before the bound.
  const double n = std::nearbyint(surface / std::max(1, densite));
  return static_cast<int64_t>(std::clamp(n, 0.0, static_cast<double>(maximum)));
}

// A jitter of Random(15) x (Random(2) - 1): -14..0.
int32_t Gigue(AleaTexture& alea) {
  // The magnitude is drawn before the sign; swapping the calls would change every picture for a
  // given seed.
  const int32_t a = alea.Random(15);
  return a * (alea.Random(2) - 1);
}

// The polygon's jitter: (Random(3) x (Random(2) - 1) x TailleMax) / 10 +
// TailleMin / 10, rounded.
int32_t GiguePolygone(AleaTexture& alea, int32_t tailleMin, int32_t tailleMax) {
  const int32_t a = alea.Random(3);
  const int32_t b = alea.Random(2) - 1;
  // With TailleMin 2, TailleMax 8, a = 2 and b = −1 this is −1.6 + 0.2 = −1.4 before rounding; b =
  // 0 leaves only TailleMin / 10.
  return Arrondi(static_cast<double>(a) * b * tailleMax / 10.0 + tailleMin / 10.0);
}

// The 13 control points of the rounded quadrilateral of a polygon motif.
void PolygoneTexture(AleaTexture& alea, int32_t x, int32_t y, int32_t tailleMin, int32_t tailleMax,
                     std::vector<foundation::TPoint>& chemin) {
  int32_t k[9];
  // Nine draws: k[0] for the half side, k[1] to k[8] for the four corners' offsets.
  for (int32_t& v : k) v = GiguePolygone(alea, tailleMin, tailleMax);
  // k[0] may be negative, so the half side can fall below TailleMin or below zero.
  const int32_t s = tailleMin + k[0] * tailleMax;
  const foundation::TPoint coins[5] = {{x - s + k[1], y - s + k[2]},
                                       {x + s + k[3], y - s + k[4]},
                                       {x + s + k[5], y + s + k[6]},
                                       {x - s + k[7], y + s + k[8]},
                                       {x - s + k[1], y - s + k[2]}};
  CheminBezier(coins, chemin);
}

std::vector<Point> PointsCanvas(const std::vector<foundation::TPoint>& chemin) {
  std::vector<Point> r;
  r.reserve(chemin.size());
  for (const foundation::TPoint& p : chemin) r.push_back({p.X, p.Y});
  return r;
}

}  // namespace

namespace {

// The sizes a picture uses: within the bitmap's side, so that no motif
// coordinate overflows whatever a file holds.
struct Tailles {
  int32_t min, max, epaisseur;
};
Tailles TaillesBornees(const tDefTexture& t) {
  // Sizes stay within the bitmap's side, at least 1: side 64 with TailleMin 80 gives min = max =
  // 64; the thickness stays within 1..100.
  const int32_t borne = std::max(1, t.TailleBmp);
  const int32_t mini = std::clamp(t.TailleMin, 0, borne);
  return {mini, std::clamp(t.TailleMax, mini, borne), std::clamp(t.Epaisseur, 1, 100)};
}

}  // namespace

void tDefTexture::DessineMotifs(Canvas& c, AleaTexture& alea) const {
  const int32_t W = c.Width(), H = c.Height();
  const Tailles tailles = TaillesBornees(*this);
  const int32_t TailleMin = tailles.min, TailleMax = tailles.max, Epaisseur = tailles.epaisseur;
  const double surface = static_cast<double>(W) * H;
  c.Pen = {Couleur, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  c.Brush = {Couleur, platform::BrushStyle::Solid};
  std::vector<foundation::TPoint> chemin;
  switch (TypeTexture) {
    case TexturePoints: {
      // Points are bounded by the pixel count; a pixel may be drawn more than once.
      const int64_t n = NombreMotifs(surface, Densite, static_cast<int64_t>(W) * H);
      for (int64_t i = 0; i < n; ++i) {
        const int32_t x = alea.Random(W);
        const int32_t y = alea.Random(H);
        c.SetPixel(x, y, Couleur);
      }
      break;
    }
    case TextureTraits: {
      c.Pen.Width = std::max(1, Epaisseur);
      // The grid step, widened so that the dashes stay within the bound.
      const int32_t pas =
          std::max<int32_t>(std::max(1, Densite), static_cast<int32_t>(std::ceil(std::sqrt(surface / MaxMotifsTexture))));
      for (int32_t x = pas; x <= W; x += pas) {
        for (int32_t y = pas; y <= H; y += pas) {
          const int32_t j1 = Gigue(alea);
          const int32_t j2 = Gigue(alea);
          // Each dash is horizontal, 2 × TailleMax long, centred on the jittered grid point.
          c.MoveTo(x + j1 - TailleMax, y + j2);
          c.LineTo(x + j1 + TailleMax, y + j2);
        }
      }
      break;
    }
    case TexturePolygones:
    case TexturePolygonesPleins: {
      // Unlike points, polygons and stars are bounded by MaxMotifsTexture, each costing many
      // pixels.
      const int64_t n = NombreMotifs(surface, Densite, MaxMotifsTexture);
      for (int64_t i = 0; i < n; ++i) {
        const int32_t x = alea.Random(W);
        const int32_t y = alea.Random(H);
        PolygoneTexture(alea, x, y, TailleMin, TailleMax, chemin);
        const std::vector<Point> points = PointsCanvas(chemin);
        if (TypeTexture == TexturePolygonesPleins)
          c.Polygon(points);
        else
          c.Polyline(points);
      }
      break;
    }
    case TextureEtoiles: {
      const int64_t n = NombreMotifs(surface, Densite, MaxMotifsTexture);
      for (int64_t i = 0; i < n; ++i) {
        const int32_t x = alea.Random(W);
        const int32_t y = alea.Random(H);
        // Stars have a fixed size: three strokes of about 10 pixels, one vertical and two slanted,
        // whatever the motif sizes.
        c.MoveTo(x, y - 5);
        c.LineTo(x, y + 5);
        c.MoveTo(x - 5, y - 3);
        c.LineTo(x + 5, y + 3);
        c.MoveTo(x + 5, y - 3);
        c.LineTo(x - 5, y + 3);
      }
      break;
    }
    case TextureCailloutis: {
      c.Pen.Width = 2;
      // At least one pixel between pebbles, and no more pebbles than the bound.
      const double pas = std::max({Densite / 10.0, 1.0, std::sqrt(surface / MaxMotifsTexture)});
      const int32_t ni = Arrondi(W / pas), nj = Arrondi(H / pas);
      // With equal sizes ecart is 0, Random returns 0 and every radius is TailleMin.
      const int32_t ecart = std::max(0, TailleMax - TailleMin);
      std::vector<Point> points;
      for (int32_t i = 1; i <= ni; ++i) {
        for (int32_t j = 1; j <= nj; ++j) {
          const int32_t x = Arrondi(pas * i), y = Arrondi(pas * j);
          // Centres move 0 to 19 pixels right and down from their grid point.
          const int32_t cx = x + alea.Random(20);
          const int32_t cy = y + alea.Random(20);
          // Three to nine vertices follow the first; a divides the circle into n + 1 sectors.
          const int32_t n = 3 + alea.Random(7);
          const double a = 2 * std::numbers::pi / (n + 1);
          const auto borne = [&](double px, double py) {
            // Every vertex is pulled inside the bitmap, so no pebble leaves it.
            return Point{std::clamp(Arrondi(px), 0, W - 1), std::clamp(Arrondi(py), 0, H - 1)};
          };
          points.clear();
          points.push_back(borne(cx + TailleMin + alea.Random(ecart), cy));
          for (int32_t w = 1; w <= n; ++w) {
            // Each angle gains up to about one sector: n = 3 gives a ≈ 1.571, Random(157), hence
            // up to 1.56 more radians.
            const double angle = a * w + alea.Random(Arrondi(a * 100)) / 100.0;
            const int32_t r = TailleMin + alea.Random(ecart);
            points.push_back(borne(cx + r * std::cos(angle), cy + r * std::sin(angle)));
          }
          c.Polyline(points);
        }
      }
      break;
    }
    default:
      break;
  }
}

void tDefTexture::InitTexture() {
  // The side is kept within 1..4000; a bitmap of the same side is erased and reused, otherwise a
  // new one is made.
  const int32_t t = std::clamp(TailleBmp, 1, 4000);
  if (!bmp_ || bmp_->Width() != t || bmp_->Height() != t) {
    bmp_ = platform::CanvasFactory::Current().CreateBitmap(t, t);
  } else {
    foundation::EffaceBitmap(*bmp_);
  }
  AleaTexture alea;
  DessineMotifs(*bmp_, alea);
  // Cleared only after drawing, so a failure while drawing leaves the texture to be made again.
  aGenerer_ = false;
}

Canvas& tDefTexture::BmpTexture() {
  if (AGenerer()) InitTexture();
  return *bmp_;
}

// --- The SVG pattern -------------------------------------------------------------------

void tDefTexture::CreeTextureSVG(SortieSVG& svg, int) {
  // DimSVG is stored on the object as well as used for the tile and its viewBox.
  DimSVG = DimSVGDuType(TypeTexture);
  const int32_t D = DimSVG;
  const std::string d = svg.ChiffreSVG(D);
  const std::string couleur = svg.CouleurSVG(Couleur);
  const auto n = [&](double v) { return svg.ChiffreSVG(v); };
  const Tailles tailles = TaillesBornees(*this);
  const int32_t TailleMin = tailles.min, TailleMax = tailles.max, Epaisseur = tailles.epaisseur;
  // userSpaceOnUse with a viewBox equal to the tile makes one motif unit one user unit of the
  // drawing.
  svg.EcritBlocSVG("pattern id=\"" + NomMotifSVG + "\" patternUnits=\"userSpaceOnUse\"");
  svg.EcritLigneSVG("x=\"0\" y=\"0\" width=\"" + d + "\" height=\"" + d + "\"");
  svg.EcritLigneSVG("viewBox=\"0 0 " + d + " " + d + "\">");
  ++svg.NBIndent;
  // The grains of one definition fall at the same places at every export:
  // the file depends only on the document.
  AleaTexture alea;
  alea.ReinitialiseDepuis(CleEquivalence());
  const double surface = static_cast<double>(D) * D;
  switch (TypeTexture) {
    case TexturePoints: {
      // Points and polygons use a tenth of the area: D = 500 and density 50 give 250 000 / 10 / 50
      // = 500 circles.
      const int64_t nb = NombreMotifs(surface / 10.0, Densite, MaxMotifsTexture);
      for (int64_t i = 0; i < nb; ++i) {
        const int32_t x = alea.Random(D);
        const int32_t y = alea.Random(D);
        svg.EcritFinLigneSVG("<circle cx=\"" + n(x) + "\" cy=\"" + n(y) + "\" r=\"1\" fill=\"" + couleur + "\"");
      }
      break;
    }
    case TextureTraits: {
      // The SVG step is twice the density, while the bitmap uses the density itself.
      const int32_t pas = std::max<int32_t>(
          2 * std::max(1, Densite), static_cast<int32_t>(std::ceil(std::sqrt(surface / MaxMotifsTexture))));
      svg.EcritBlocSVG("path");
      std::string donnees = "d=\"";
      int tirets = 0;
      double xFin = 0, yFin = 0;
      for (int32_t c = pas; c <= D; c += pas) {
        for (int32_t r = pas; r <= D; r += pas) {
          const int32_t j1 = Gigue(alea);
          const int32_t j2 = Gigue(alea);
          // Each dash runs 6 units from three left of the jittered grid point.
          const double x = c - 3 + j1, y = r + j2;
          // Moves are relative to the end of the previous dash; the first from (0, 0), so it is
          // also absolute.
          donnees += "m " + n(x - xFin) + "," + n(y - yFin) + " l 6,0 ";
          xFin = x + 6;
          yFin = y;
          // The data is written out every 11 dashes; the d attribute's quote stays open until
          // after the loop.
          if (++tirets % 11 == 0) {
            svg.EcritLigneSVG(donnees);
            donnees.clear();
          }
        }
      }
      svg.EcritLigneSVG(donnees + "\"");
      svg.EcritFinLigneSVG("fill=\"none\" stroke=\"" + couleur + "\" stroke-width=\"" + n(Epaisseur) + "\"");
      break;
    }
    case TexturePolygones:
    case TexturePolygonesPleins: {
      const int64_t nb = NombreMotifs(surface / 10.0, Densite, MaxMotifsTexture);
      std::vector<foundation::TPoint> chemin;
      // Filled polygons take the colour, outlined ones "none".
      const std::string remplissage = TypeTexture == TexturePolygonesPleins ? couleur : "none";
      for (int64_t i = 0; i < nb; ++i) {
        const int32_t x = alea.Random(D);
        const int32_t y = alea.Random(D);
        PolygoneTexture(alea, x, y, TailleMin, TailleMax, chemin);
        svg.EcritBlocSVG("polygon fill=\"" + remplissage + "\" stroke=\"" + couleur + "\" stroke-width=\"1\"");
        svg.EcritLigneSVG("points=\"");
        for (size_t k = 0; k < chemin.size(); ++k) {
          // Consecutive equal points are written once.
          if (k > 0 && chemin[k] == chemin[k - 1]) continue;
          svg.EcritLigneSVG(n(chemin[k].X) + "," + n(chemin[k].Y));
        }
        svg.EcritFinLigneSVG("\"");
      }
      break;
    }
    case TextureEtoiles: {
      const int64_t nb = NombreMotifs(surface, Densite, MaxMotifsTexture);
      for (int64_t i = 0; i < nb; ++i) {
        const int32_t x = alea.Random(D);
        const int32_t y = alea.Random(D);
        // SVG stars are twice the bitmap's: 20 units per stroke.
        svg.EcritFinLigneSVG("<path d=\"M " + n(x) + "," + n(y - 10) + " l 0,20 M " + n(x - 10) + "," + n(y - 6) +
                             " l 20,12 M " + n(x + 10) + "," + n(y - 6) + " l -20,12\" fill=\"none\" stroke=\"" +
                             couleur + "\" stroke-width=\"" + n(Epaisseur) + "\"");
      }
      break;
    }
    default:
      break;
  }
  --svg.NBIndent;
  svg.EcritFinBlocSVG("pattern");
}

// --- Tiling ------------------------------------------------------------------------------

namespace {

// Copies smaller than this many pixels across are tiled through a bitmap of
// the visible part of the rectangle, filled by doubling from one shrunk copy.
constexpr double MinCopieDirecte = 8;

void PaveParDoublement(Canvas& canvas, int32_t largeur, int32_t hauteur, Canvas& bmp, double fx, double fy,
                       int32_t decalageX, int32_t decalageY) {
  // The size of one shrunk copy on the target, at least a pixel: a 64-pixel bitmap with fx = 16
  // gives 4.
  const int32_t tw = std::max(1, Arrondi(bmp.Width() / fx));
  const int32_t th = std::max(1, Arrondi(bmp.Height() / fy));
  // The scratch holds one more copy in each direction when the tiling is
  // shifted, so that the visible part is read from it at the shift.
  decalageX = decalageX % tw;
  decalageY = decalageY % th;
  const int32_t L = largeur + decalageX, H = hauteur + decalageY;
  std::unique_ptr<Canvas> scratch = canvas.CreateBitmap(L, H);
  scratch->Copy = platform::CopyMode::SrcCopy;
  const int32_t w0 = std::min(tw, L), h0 = std::min(th, H);
  // The first copy is shrunk from the bitmap; its source rectangle is kept within the bitmap.
  scratch->CopyRect({0, 0, w0, h0}, bmp,
                    {0, 0, std::clamp(Arrondi(w0 * fx), 1, bmp.Width()), std::clamp(Arrondi(h0 * fy), 1, bmp.Height())});
  // Each pass copies the filled width beside itself: tw = 4, L = 20 gives copies to 4..8, 8..16,
  // then 16..20.
  for (int32_t w = tw; w < L; w *= 2) {
    const int32_t n = std::min(w, L - w);
    scratch->CopyRect({w, 0, w + n, h0}, *scratch, {0, 0, n, h0});
  }
  // Rows are then doubled the same way over the full width.
  for (int32_t h = th; h < H; h *= 2) {
    const int32_t n = std::min(h, H - h);
    scratch->CopyRect({0, h, L, h + n}, *scratch, {0, 0, L, n});
  }
  canvas.CopyRect({0, 0, largeur, hauteur}, *scratch, {decalageX, decalageY, decalageX + largeur, decalageY + hauteur});
}

}  // namespace

void PaveTexture(Canvas& canvas, int32_t largeur, int32_t hauteur, tDefTexture& texture, double coefficient,
                 int32_t origineX, int32_t origineY) {
  // An empty rectangle draws nothing.
  if (largeur <= 0 || hauteur <= 0) return;
  const double echelle = foundation::ContexteFoundation().Vue.EchelleVue;
  double f = 1;
  // Coefficient −1 means no scaling; coefficient 500 at view scale 250 gives f = 2, so the copies
  // cover twice the rectangle and are shrunk by half. Printing never scales.
  if (!foundation::ContexteFoundation().Impression.EnImpression && coefficient != -1 && echelle > 0 && coefficient > echelle)
    f = coefficient / echelle;
  Canvas& bmp = texture.BmpTexture();
  const double tw = bmp.Width(), th = bmp.Height();
  // The rectangle the copies would cover before being stretched back.
  const double W = std::max(1.0, std::nearbyint(largeur * f));
  const double H = std::max(1.0, std::nearbyint(hauteur * f));
  const double rx = largeur / W, ry = hauteur / H;
  // Only the part of the rectangle on the canvas is drawn.
  const int32_t visibleX = std::min(largeur, canvas.Width()), visibleY = std::min(hauteur, canvas.Height());
  if (visibleX <= 0 || visibleY <= 0) return;
  const platform::CopyMode sauve = canvas.Copy;
  // AND with the canvas: the bitmap's white leaves the canvas as it is, and the grains darken it.
  canvas.Copy = platform::CopyMode::SrcAnd;
  // Copies under 8 pixels across would need many tiny copies, so they go through the doubling
  // scratch.
  if (tw * rx < MinCopieDirecte || th * ry < MinCopieDirecte) {
    PaveParDoublement(canvas, visibleX, visibleY, bmp, 1 / rx, 1 / ry, std::max(0, origineX), std::max(0, origineY));
  } else {
    // The copies start where the tiling of the whole shape puts them: the
    // rectangle begins (origineX, origineY) pixels into that shape.
    const double debutX = -std::fmod(std::max(0, origineX) / rx, tw);
    const double debutY = -std::fmod(std::max(0, origineY) / ry, th);
    for (double y0 = debutY; y0 < H; y0 += th) {
      const double sh = std::min(th, H - y0);
      // Edges are rounded from the same positions for adjacent copies, so no gap or overlap
      // appears between them.
      const int32_t haut = Arrondi(y0 * ry), bas = Arrondi((y0 + sh) * ry);
      // Copies past the visible part stop the loop.
      if (haut >= visibleY) break;
      if (bas <= haut) continue;
      for (double x0 = debutX; x0 < W; x0 += tw) {
        const double sw = std::min(tw, W - x0);
        const int32_t gauche = Arrondi(x0 * rx), droite = Arrondi((x0 + sw) * rx);
        if (gauche >= visibleX) break;
        if (droite <= gauche) continue;
        canvas.CopyRect({gauche, haut, droite, bas}, bmp, {0, 0, static_cast<int32_t>(sw), static_cast<int32_t>(sh)});
      }
    }
  }
  // The caller's copy mode is restored.
  canvas.Copy = sauve;
}

std::unique_ptr<tTexture> tTexture::CloneTexture() const {
  auto t = std::make_unique<tTexture>();
  t->CopieMotif(*this);
  return t;
}

tTexture* TListeTextures::LaTexture(int i) const {
  // An index outside the list throws std::out_of_range.
  if (i < 0 || i >= Count()) throw std::out_of_range("indice de texture hors de la liste");
  return static_cast<tTexture*>(UnObjet(i));
}

void TListeTextures::InitDefaut() {
  RAZ();
  // The three rows below become the fixed motifs.
  NbreMotifsFixes = 3;
  struct Ligne {
    IdMsg nom;
    int32_t type;
    uint32_t couleur;
    int32_t densite, tailleMin, tailleMax, epaisseur;
  };
  static const Ligne lignes[] = {
      {IdMsg::TextureSable, 1, 0x000000, 50, 0, 10, 1},
      {IdMsg::TextureArgile, 2, 0x000080, 15, 0, 3, 1},
      {IdMsg::TextureGraviers, 3, 0x000000, 150, 2, 8, 1},
  };
  for (const Ligne& l : lignes) {
    std::unique_ptr<TObjetMotifdeBase> m = CreeMotif();
    // CreeMotif of this list is taken to make a tDefTexture.
    auto* t = static_cast<tDefTexture*>(m.get());
    t->DesignMotif = Msg(l.nom);
    t->TypeTexture = l.type;
    t->Couleur = l.couleur;
    t->Densite = l.densite;
    t->TailleMin = l.tailleMin;
    t->TailleMax = l.tailleMax;
    t->Epaisseur = l.epaisseur;
    AjouteMotif(std::move(m));
  }
}

}  // namespace drawing

namespace drawing {

void tTexture::TraceVisuMotif(Canvas& bitmap) {
  // The wall line is given this texture before drawing.
  TObjetTrait& paroi = Motifs().TraitParoi;
  paroi.FixeTexture(this);
  // The closed line through (-50, -50), (-50, 200), (200, 200), (200, -50)
  // metres, y negated.
  const foundation::TPoint coins[4] = {PointVueDessin(-50000, 50000), PointVueDessin(-50000, -200000),
                                       PointVueDessin(200000, -200000), PointVueDessin(200000, 50000)};
  // The bounding rectangle of the four view points, whatever their order after conversion.
  platform::Rect r{coins[0].X, coins[0].Y, coins[0].X, coins[0].Y};
  for (const foundation::TPoint& p : coins) {
    r.Left = std::min(r.Left, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Right = std::max(r.Right, p.X);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  GardeStyleCanvas garde(bitmap);
  const std::optional<platform::Rect> clip = bitmap.ClipRect();
  // The tiling is clipped to the square, and the previous clip is put back after.
  bitmap.SetClipRect(r);
  // Coefficient −1 draws the bitmap unscaled, from the origin.
  PaveTexture(bitmap, bitmap.Width(), bitmap.Height(), *this, -1);
  if (clip)
    bitmap.SetClipRect(*clip);
  else
    bitmap.ClearClipRect();
  // The outline is drawn with the wall's line and a clear brush, closed by repeating its first
  // point.
  AppliqueTrait(bitmap, &paroi);
  bitmap.Brush.Style = platform::BrushStyle::Clear;
  std::vector<Point> contour;
  for (const foundation::TPoint& p : coins) contour.push_back({p.X, p.Y});
  contour.push_back(contour.front());
  bitmap.Polyline(contour);
}

}  // namespace drawing
