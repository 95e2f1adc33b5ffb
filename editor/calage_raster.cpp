/*
 * Keeps a raster calibration's image and ground points in two lists matched by index, on top of
 * the base class's Helmert fit. A pair is checked when its ground SlH is not -1 and given when its
 * Num is not 0. LePointOK, overridden here, is true only for pairs that are both. CalculeCalage
 * and GenereCarroyage fit first, then carry image points onto the ground. ConvertitPointsTerrain
 * reprojects the given points in place.
 */
#include "editor/calage_raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/reprojection.h"
#include "foundation/arrondi.h"
#include "foundation/chaines.h"

namespace editor {

using foundation::TObjetTopo;
using foundation::TPoint;
using foundation::TPointTopo;

TPoint TCalageRaster::LePointImage(int i) const {
  const TObjetTopo* o = PointsImage.UnObjet(i);
  // An index with no object reads as pixel (0, 0); coordinates are rounded to whole pixels.
  if (o == nullptr) return TPoint{0, 0};
  return TPoint{foundation::Arrondi(o->X), foundation::Arrondi(o->Y)};
}

TPointTopo TCalageRaster::LePointTerrain(int i) const { return PointsTerrain.UnPtTopo(i); }

void TCalageRaster::AjoutePointImage(const TPoint& P) {
  auto o = std::make_unique<TObjetTopo>();
  o->X = P.X;
  o->Y = P.Y;
  PointsImage.Add(std::move(o));
}

void TCalageRaster::AjoutePointTerrain() {
  auto o = std::make_unique<TObjetTopo>();
  // SlH -1 leaves the new row unchecked.
  o->SlH = -1;
  PointsTerrain.Add(std::move(o));
}

// Extra ground points go from the end, so the remaining pairs keep their index.
void TCalageRaster::AjusteTerrain() {
  while (PointsTerrain.Count() > PointsImage.Count()) PointsTerrain.Delete(PointsTerrain.Count() - 1);
  while (PointsTerrain.Count() < PointsImage.Count()) AjoutePointTerrain();
}

bool TCalageRaster::LePointValide(int i) const { return PointsTerrain.LePointValide(i); }

bool TCalageRaster::LePointBlanc(int i) const {
  const TObjetTopo* o = PointsTerrain.UnObjet(i);
  // A missing ground point counts as blank, so StrX and StrY return before indexing it.
  return o == nullptr || o->Num == 0;
}

bool TCalageRaster::LePointOK(int i) const { return LePointValide(i) && !LePointBlanc(i); }

std::string TCalageRaster::StrX(int i) const {
  if (LePointBlanc(i)) return {};
  return foundation::ReelEnStr(PointsTerrain[i]->X, 12, 0);
}

std::string TCalageRaster::StrY(int i) const {
  if (LePointBlanc(i)) return {};
  return foundation::ReelEnStr(PointsTerrain[i]->Y, 12, 0);
}

TPointTopo TCalageRaster::PointTransforme(const TPointTopo& PointImage) const { return PointTransfo(PointImage); }

void TCalageRaster::CalculeCalage() {
  CalculeAdaptation();
  // PointUn is reset to the origin on each call; PointDeux keeps what the caller set.
  PointUn = TPoint{0, 0};
  TPointTopo p;
  foundation::PointVersPtTopo(PointUn, p);
  ValeurPointUn = PointTransforme(p);
  foundation::PointVersPtTopo(PointDeux, p);
  ValeurPointDeux = PointTransforme(p);
}

TCalageImage TCalageRaster::CalageImage() const {
  TCalageImage c;
  c.Calcule = HelmertOK;
  c.NomImage = NomImage;
  c.Point1 = PointUn;
  c.Point2 = PointDeux;
  c.Valeur1 = ValeurPointUn;
  c.Valeur2 = ValeurPointDeux;
  return c;
}

void TCalageRaster::GenereCarroyage() {
  CalculeAdaptation();
  if (!HelmertOK) return;
  const int n = std::min(PointsImage.Count(), PointsTerrain.Count());
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  foundation::InitMinMax(minX, minY, maxX, maxY);
  // Only checked, given points set the extent, so generated points do not widen it.
  for (int i = 0; i < n; ++i) {
    if (!LePointOK(i)) continue;
    foundation::MajMinMax(minX, maxX, PointsTerrain[i]->X);
    foundation::MajMinMax(minY, maxY, PointsTerrain[i]->Y);
  }
  // The larger side picks the step: 800 by 300 metres gives 50.
  const double pas = PasCarroyage(std::max(maxX - minX, maxY - minY));
  for (int i = 0; i < n; ++i) {
    // Only checked blank rows are filled; given rows keep their typed values.
    if (!LePointValide(i) || !LePointBlanc(i)) continue;
    const TPointTopo p = PointTransforme(PointsImage.UnPtTopo(i));
    TObjetTopo& t = *PointsTerrain[i];
    t.X = ArrondiAuPas(p.X, pas);
    t.Y = ArrondiAuPas(p.Y, pas);
    t.Num = 1;
  }
  // Num 1 makes the filled rows count as given, so this second fit uses them too.
  CalculeAdaptation();
}

bool TCalageRaster::ConvertitPointsTerrain(const std::string& proj, int32_t fuseau, const std::string& projReseau,
                                           int32_t fuseauReseau) {
  // Blank points have no coordinates to convert.
  std::vector<int> indices;
  // indices maps each converted point back to its row, since blank rows are left out.
  std::vector<TPointTopo> points;
  for (int i = 0; i < PointsTerrain.Count(); ++i) {
    if (LePointBlanc(i)) continue;
    indices.push_back(i);
    points.push_back(LePointTerrain(i));
  }
  // The points are copies, so no row has moved when the conversion fails.
  if (!ReprojettePoints(points.data(), points.size(), proj, fuseau, projReseau, fuseauReseau)) {
    TBilanReprojection bilan;
    bilan.FondsNonConvertis.push_back(NomImage);
    bilan.Signale();
    return false;
  }
  for (size_t k = 0; k < indices.size(); ++k) {
    TObjetTopo& t = *PointsTerrain[indices[k]];
    t.X = points[k].X;
    t.Y = points[k].Y;
  }
  return true;
}

bool EcartCalage(const TCalageRaster& calage, int i, TEcartCalage& ecart) {
  // There is no residual without a valid fit, for a blank point, or past the image list.
  if (!calage.HelmertOK || calage.LePointBlanc(i) || i >= calage.PointsImage.Count()) return false;
  const TPointTopo ajuste = calage.PointTransforme(calage.PointsImage.UnPtTopo(i));
  const TPointTopo donne = calage.LePointTerrain(i);
  ecart.X = ajuste.X - donne.X;
  ecart.Y = ajuste.Y - donne.Y;
  ecart.L = std::hypot(ecart.X, ecart.Y);
  return true;
}

std::string StrEcart(double e) { return foundation::ReelEnStr(e, 10, 1); }

double PasCarroyage(double etendue) {
  // Each bound is inclusive: an extent of exactly 500 still gives 10.
  if (etendue <= 500) return 10;
  if (etendue <= 1000) return 50;
  if (etendue <= 10000) return 100;
  return 1000;
}

// For example 1234 with a step of 100: 12.34 rounds to 12, giving 1200.
double ArrondiAuPas(double x, double pas) { return static_cast<double>(foundation::Arrondi64(x / pas)) * pas; }

}  // namespace editor
