/*
 * Builds the frame of a turned image, maps points through it, and picks the installed raster
 * loader or one that reads nothing. Scripted rasters and loaders are for tests. A scripted raster
 * keeps its unturned pixels and a TurnFrame, and Pixel maps each shown pixel back into the source,
 * so turning is by nearest pixel.
 */
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/contexte_platform.h"
#include "platform/files.h"

namespace platform {

bool DepthAccepted(int depth) { return depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32; }

// --- Turn frame -------------------------------------------------------------------

namespace {

constexpr double kPi = 3.14159265358979323846;

// Rounded to the nearest integer, halves to even (the default rounding mode).
double Nearest(double v) { return std::nearbyint(v); }

}  // namespace

TurnFrame MakeTurnFrame(int32_t width, int32_t height, double angle) {
  TurnFrame f;
  f.Angle = angle;
  f.SourceWidth = width;
  f.SourceHeight = height;
  const double a = angle * kPi / 180;
  const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
  if (angle == 0) {
    f.Width = width;
    f.Height = height;
  } else {
    // Whole pixels holding the turned image (a sine or cosine a rounding
    // error away from 0 adds nothing).
    f.Width = static_cast<int32_t>(std::max(1.0, std::ceil(width * c + height * s - 1e-6)));
    f.Height = static_cast<int32_t>(std::max(1.0, std::ceil(width * s + height * c - 1e-6)));
  }
  // Both centres measured from the bottom row, as the calibration does.
  f.SourceCentreX = Nearest(width / 2.0);
  f.SourceCentreY = height - Nearest(height / 2.0);
  f.CentreX = Nearest(f.Width / 2.0);
  f.CentreY = f.Height - Nearest(f.Height / 2.0);
  return f;
}

// Rotates about the two centres with Y downward, so a positive angle turns clockwise on the
// screen.
void TurnFrame::Turn(double x, double y, double& tx, double& ty) const {
  const double a = Angle * kPi / 180, c = std::cos(a), s = std::sin(a);
  const double dx = x - SourceCentreX, dy = y - SourceCentreY;
  tx = CentreX + dx * c - dy * s;
  ty = CentreY + dx * s + dy * c;
}

// The transposed rotation undoes Turn, so Unturn after Turn gives the point back, up to rounding.
void TurnFrame::Unturn(double tx, double ty, double& x, double& y) const {
  const double a = Angle * kPi / 180, c = std::cos(a), s = std::sin(a);
  const double dx = tx - CentreX, dy = ty - CentreY;
  x = SourceCentreX + dx * c + dy * s;
  y = SourceCentreY - dx * s + dy * c;
}

// --- Port ---------------------------------------------------------------------------

namespace {

// Reads nothing.
class NoRasterLoader final : public RasterLoader {
 public:
  std::optional<RasterHeader> ReadHeader(const std::string&) override { return std::nullopt; }
  std::unique_ptr<Raster> Load(const std::string&, RasterUse) override { return nullptr; }
  std::unique_ptr<Raster> LoadTurned(const std::string&, double) override { return nullptr; }
};
NoRasterLoader defaultLoader;

}  // namespace

RasterLoader& RasterLoader::Current() {
  auto* installed = ContextePlatform().CurrentRasterLoader;
  return installed ? *installed : defaultLoader;
}

// Returns the loader it replaces so the caller can install it again; null brings back the loader
// that reads nothing.
RasterLoader* RasterLoader::Install(RasterLoader* l) {
  RasterLoader* previous = ContextePlatform().CurrentRasterLoader;
  ContextePlatform().CurrentRasterLoader = l;
  return previous;
}

// Paints the whole shown image at opacity 255 onto a new bitmap of the shown size; this default
// leaves the raster as it was.
std::unique_ptr<Canvas> Raster::TakeFullBitmap(const Canvas& model) && {
  auto bitmap = model.CreateBitmap(Width(), Height());
  Paint(*bitmap, Rect{0, 0, Width(), Height()},
        RectF{0, 0, static_cast<double>(Width()), static_cast<double>(Height())}, 255);
  return bitmap;
}

bool TChargeBitmap::OuvreFichier(const std::string& NomFichier) {
  RasterLoader& chargeur = RasterLoader::Current();
  std::unique_ptr<Raster> r = chargeur.Load(NomFichier, Usage);
  // Set on every call: true only when the load failed and the loader showed its own message.
  RefusSignale = !r && chargeur.RefusSignale();
  if (!r) return false;
  Image = std::move(r);
  return true;
}

bool ChargeBitmapTourne(const std::string& NomFichier, std::unique_ptr<Raster>& Bitmap, double Angle) {
  std::unique_ptr<Raster> r = RasterLoader::Current().LoadTurned(NomFichier, Angle);
  if (!r) return false;
  Bitmap = std::move(r);
  return true;
}

// --- Scripted implementation --------------------------------------------------------

ScriptedRaster::ScriptedRaster(int32_t width, int32_t height, int depth)
    : depth_(depth),
      frame_(MakeTurnFrame(width, height, 0)),
      pixels_(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)), kWhite) {}

std::unique_ptr<ScriptedRaster> ScriptedRaster::Turned(const ScriptedRaster& source, double angle) {
  auto r = std::make_unique<ScriptedRaster>(source);
  // The frame is rebuilt from the source size, so the new angle replaces any earlier angle instead
  // of adding to it; the copied pixels, palette and marks stay.
  r->frame_ = MakeTurnFrame(source.frame_.SourceWidth, source.frame_.SourceHeight, angle);
  r->Log.clear();
  return r;
}

void ScriptedRaster::SetSourcePixel(int32_t x, int32_t y, Colour c) {
  if (x < 0 || y < 0 || x >= frame_.SourceWidth || y >= frame_.SourceHeight) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(frame_.SourceWidth) + static_cast<size_t>(x)] = c;
}

Colour ScriptedRaster::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return kInvalidColour;
  // Marks lie over the image and are checked first, in order: within kMarkRadius - 1 (3) of a
  // centre gives the brush, within kMarkRadius (4) the pen.
  for (const Point& m : Marks) {
    const double d = std::hypot(x - m.X, y - m.Y);
    if (d <= kMarkRadius - 1) return kMarkBrush;
    if (d <= kMarkRadius) return kMarkPen;
  }
  double sx = 0, sy = 0;
  // The pixel's centre is turned back into the source and floored, picking the nearest source
  // pixel; a point outside the source lies in an uncovered corner and reads white.
  frame_.Unturn(x + 0.5, y + 0.5, sx, sy);
  const auto ix = static_cast<int64_t>(std::floor(sx)), iy = static_cast<int64_t>(std::floor(sy));
  if (ix < 0 || iy < 0 || ix >= frame_.SourceWidth || iy >= frame_.SourceHeight) return kWhite;
  return pixels_[static_cast<size_t>(iy) * static_cast<size_t>(frame_.SourceWidth) + static_cast<size_t>(ix)];
}

// Records the destination, the opacity and the source rectangle as one log line; the canvas is not
// drawn on.
void ScriptedRaster::Paint(Canvas&, const Rect& d, const RectF& s, uint8_t opacity) const {
  Log.push_back("Paint " + std::to_string(d.Left) + "," + std::to_string(d.Top) + "," + std::to_string(d.Right) + "," +
                std::to_string(d.Bottom) + " a=" + std::to_string(opacity) + " source " + std::to_string(s.Left) + "," +
                std::to_string(s.Top) + "," + std::to_string(s.Right) + "," + std::to_string(s.Bottom));
}

std::optional<RasterHeader> ScriptedRasterLoader::Find(const std::string& path) const {
  // A listed path wins over AnyExistingFile; when a path is listed twice, the first entry counts.
  for (const auto& [name, header] : Files)
    if (name == path) return header;
  if (AnyExistingFile && FileExists(path)) return AnyExistingFile;
  return std::nullopt;
}

std::optional<RasterHeader> ScriptedRasterLoader::ReadHeader(const std::string& path) {
  Loads.push_back(path);
  const auto h = Find(path);
  if (!h || !DepthAccepted(h->Depth)) return std::nullopt;
  return h;
}

std::unique_ptr<Raster> ScriptedRasterLoader::Load(const std::string& path, RasterUse) {
  Loads.push_back(path);
  const auto h = Find(path);
  if (!h || !DepthAccepted(h->Depth)) return nullptr;
  return std::make_unique<ScriptedRaster>(h->Width, h->Height, h->Depth);
}

std::unique_ptr<Raster> ScriptedRasterLoader::LoadTurned(const std::string& path, double angle) {
  // Records the angle but not the path: only ReadHeader and Load add to Loads.
  Angles.push_back(angle);
  const auto h = Find(path);
  if (!h || !DepthAccepted(h->Depth)) return nullptr;
  auto r = ScriptedRaster::Turned(ScriptedRaster(h->Width, h->Height, h->Depth), angle);
  LastTurned = r.get();
  return r;
}

std::unique_ptr<Raster> ScriptedRasterLoader::LoadTurnedAtSize(const std::string& path, double angle, int32_t width,
                                                               int32_t height) {
  Sizes.emplace_back(width, height);
  const auto h = Find(path);
  // An unknown or unscalable file, or a size that is not positive, falls back to LoadTurned, which
  // records the angle itself, so each call adds exactly one entry to Angles.
  if (!h || !h->Scalable || width <= 0 || height <= 0) return LoadTurned(path, angle);
  Angles.push_back(angle);
  auto r = ScriptedRaster::Turned(ScriptedRaster(width, height, h->Depth), angle);
  LastTurned = r.get();
  return r;
}

}  // namespace platform
