#pragma once
// An SVG background drawing: an SVG file placed under a cave drawing by two
// calibration pairs (two points of the SVG drawing and the two ground points
// where they belong).  It is a drawing read by the SVG reader: its file name,
// extent and calibration are stored in the drawing annexes, its elements are
// read from the file each time it is shown, placed by the calibration and
// shown in the layer odDessinSVG of a graphic window.
//
// A file already read is not parsed again while its size and modification
// time stay the same: what the walk of the file gave (lines, texts, symbol
// placements, before their patterns are chosen) is kept, and each show
// finalises a copy of it against the library as it stands then, so that a
// show from what is kept equals a fresh read.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/liste_donnees_dessin.h"
#include "foundation/flux.h"
#include "foundation/point_topo.h"

namespace views {
class TNoyauGraphique;
}

namespace editor {

class TBilanReprojection;

// A point value as the annexes store it: Num, 4 bytes of padding, X, Y, Z,
// SlH, LatPt, LongPt (56 bytes).
inline constexpr uint64_t TaillePointBrut = 56;
bool EcritPointBrut(foundation::TFlux& f, const foundation::TPointTopo& p);
bool LitPointBrut(foundation::TFlux& f, foundation::TPointTopo& p);

// The bare name of a path written on Windows or here ("/" and "\").
std::string NomSeulFichier(const std::string& chemin);
// A background's file as found: the stored path, the bare name (in the
// current folder), the bare name in the working folder; none.
std::optional<std::string> TrouveFichierFond(const std::string& nom);

class TDessinSVG : public drawing::TListeDonneesSVG {
 public:
  TDessinSVG();
  ~TDessinSVG() override;

  std::string NomFichierSVG;
  double XminSvg = 0, YminSvg = 0, XmaxSvg = 0, YmaxSvg = 0;  // extent in SVG units, Y upward
  // The calibration: PointsTerrainCalage (ground points, metres) and
  // PointsDessinCalage (the matching SVG points), inherited.

  // NomFichierSVG, the two ground points, the two SVG points (raw values);
  // stops at the first short transfer.
  bool EcritObjet(foundation::TFlux& f) override;
  bool LitObjet(foundation::TFlux& f) override;

  // Shows the drawing in the window: its layer odDessinSVG emptied and the
  // calibration markers of odCompos removed; the file found (stored path,
  // bare name, bare name in the working folder: the one found becomes the
  // name), read, placed by the calibration and shown, with a marker at each
  // ground calibration point.  A missing file ("impossible de trouver le
  // fichier ... Il vous faire un nouveau calage") keeps its name; two
  // coincident points of either pair give "impossible de calculer le
  // calage; chargement abandonné".  A drawing beyond the extent a drawing
  // may have (editor/bornes_dessin.h) is not shown either: its message is
  // given the first time only, and the document keeps it as it is.  False
  // then, or when the reader refused the file (after its message), and
  // nothing is shown.
  bool ChargeImageDessin(views::TNoyauGraphique& FicheDessin);
  // The elements of the file, in SVG units, in place of the lists' (from
  // what was kept when the file did not change); false after the reader's
  // message.
  bool LitFichierSVG(const std::string& chemin);
  // The extent: (0, 0)-(100, 100) until the first point of the first line
  // sets all four bounds; every other point of the lines, symbols and texts
  // widens them.
  void CalculeMinMax();
  // The window's odDessinSVG layer emptied and filled with the display
  // objects of every line, fill, symbol and text.
  void CreeDessinSVG(views::TNoyauGraphique& FicheDessin);

  // Converts the ground calibration points (the SVG points stay), or leaves
  // them and notes the drawing in the bilan (reported at once when none is
  // given).  True when converted.
  bool ChangeProjectionSVG(const std::string& AncienProj, int32_t AncienFuseau, int32_t NouveauFuseau,
                           const std::string& NouveauProj, TBilanReprojection* bilan = nullptr);

  // What the walk of the file gave, with the file's size and time.
  struct TLu;

 private:
  std::unique_ptr<TLu> lu_;
  // The drawing was refused for its extent and the user told so.
  bool horsBornesSignale_ = false;
};

// The smallest record: the name's count and four raw points.
inline constexpr uint64_t TailleMinDessinSVG = 4 + 4 * TaillePointBrut;

// A ground point carried back through a calibration's similarity, not
// rounded (THelmert::TransfoInverse rounds to whole units); none when the
// similarity has no inverse.
std::optional<foundation::TPointTopo> InverseCalage(const foundation::THelmert& h, const foundation::TPointTopo& sol);

// The ground point of a calibration click at a pixel of the window: with
// snapping, the window's snap point (odCompos) within rayon drawing units,
// the station there giving its exact position in plan; otherwise, or when
// none lies that near, the clicked point.
foundation::TPointTopo PointCalageClique(views::TNoyauGraphique& fiche, int32_t x, int32_t y, bool accroche,
                                         double rayon);

// The drawing a recalibration makes of the same file: its ground points
// the survey clicks 0 and 2, its SVG points the drawing clicks 1 and 3
// carried back through d's calibration, unrounded; none when that
// calibration has no inverse.
std::unique_ptr<TDessinSVG> DessinRecale(const TDessinSVG& d, const std::vector<foundation::TPointTopo>& clics);
// The marker of a calibration click at a ground point, in the window's
// odBrouillon layer: green (TPointNoteVert) or red (TPointNote).
void MarqueCalage(views::TNoyauGraphique& fiche, const foundation::TPointTopo& p, bool vert);

// The indexes of a stroke's points kept when it is transferred into the
// cave drawing.  An unsmoothed stroke keeps them all.  A smoothed one keeps
// its first point, every index that is a multiple of 3 below count - 2, its
// last point, and each point that ends a segment longer than
// a = 2 x (the stroke's length) / count, so that the smoothing through the
// kept points follows the drawn curve.
std::vector<size_t> PointsRetenusTransfert(const std::vector<foundation::TPoint>& points, bool lisse);

// Removes the calibration markers (TPointNote) from the window's odCompos
// layer.
void EnleveMarquesCalage(views::TNoyauGraphique& fiche);

}  // namespace editor
