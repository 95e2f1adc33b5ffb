#pragma once
// Calibration of a scanned map by point pairs: the pixels clicked on the
// image (whole pixels from the left edge and the bottom row, Y upwards), the
// ground points typed for some of them (metres in the network's system), the
// least-squares similarity between them and the ground positions of the
// image's corners, from which the calibrated image is placed.
#include <string>

#include "editor/image_notes.h"
#include "foundation/point_topo.h"

namespace editor {

class TCalageRaster : public foundation::THelmert {
 public:
  // Image point i (X, Y of the pixel).
  foundation::TPoint LePointImage(int i) const;
  foundation::TPointTopo LePointTerrain(int i) const;
  // Appends an image point (Num 0).
  void AjoutePointImage(const foundation::TPoint& P);
  // Appends a ground point that is blank (Num 0, X = Y = Z = 0) and not used
  // (SlH -1).
  void AjoutePointTerrain();
  // The ground list cut or extended with new blank points to the number of
  // image points.
  void AjusteTerrain();

  // The pair's row is checked: SlH is not -1.
  bool LePointValide(int i) const;
  // No coordinates given: Num is 0.
  bool LePointBlanc(int i) const;
  // The pair takes part in the fit: checked and given.
  bool LePointOK(int i) const override;
  // X or Y of ground point i in whole metres, right-justified in 12
  // characters; empty for a blank point.
  std::string StrX(int i) const;
  std::string StrY(int i) const;

  // The image point carried onto the ground; other fields untouched.
  foundation::TPointTopo PointTransforme(const foundation::TPointTopo& PointImage) const;
  // Fits, then the ground positions of the corners PointUn (0, 0) and
  // PointDeux (set by the caller to the image's size).
  void CalculeCalage();
  // What the calibrated image is built from (TImageNotes::ChargeCarte).
  TCalageImage CalageImage() const;

  // Fits, then gives every blank checked point the fitted position of its
  // image point rounded to the grid step of the given checked points'
  // extent (PasCarroyage) and marks it given (Num 1); fits again.  Nothing
  // when the fit is not valid.
  void GenereCarroyage();
  // Converts the given ground points from one system and zone into another,
  // all of them or none.  False, nothing moved and the image reported once
  // (as every background left unconverted is), when a conversion fails.
  bool ConvertitPointsTerrain(const std::string& proj, int32_t fuseau, const std::string& projReseau,
                              int32_t fuseauReseau);

  std::string NomImage;
  foundation::TPoint PointUn{0, 0};
  foundation::TPoint PointDeux{0, 0};
  foundation::TPointTopo ValeurPointUn;
  foundation::TPointTopo ValeurPointDeux;
};

// Fitted minus given, in X, in Y and as a plan distance.
struct TEcartCalage {
  double X = 0, Y = 0, L = 0;
};
// The residual of pair i; none (false) when the fit is not valid or the point
// is blank.
bool EcartCalage(const TCalageRaster& calage, int i, TEcartCalage& ecart);
// A residual as the table shows it: one decimal, right-justified in 10.
std::string StrEcart(double e);

// The grid step of a map whose given points span that extent in metres: 10
// up to 500, 50 up to 1000, 100 up to 10000, else 1000.
double PasCarroyage(double etendue);
// x rounded to the nearest multiple of the step, a half to the even multiple.
double ArrondiAuPas(double x, double pas);

}  // namespace editor
