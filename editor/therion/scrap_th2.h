#pragma once
// A Therion scrap (.th2) read into a drawing: its lines (walls and the
// other line types), the areas bounded by them, its points (symbols,
// stations, labels) and the texts carried along label lines, in the
// scrap's own coordinates scaled to metres (and placed by its own
// calibration when the scale option gives two point pairs).  The patterns
// come from the Therion set (drawing::Motifs().ListesMtfTherion), looked up
// by Therion's type names, with the set's fallbacks for the others.  A line
// filled by an area bounded by it alone takes a closed line style made of
// the fill (added once to the set's line styles), so that it is stored and
// read back with that style.
//
// The scrap is then calibrated onto the survey by its station names
// (CaleScrapSurStations) and its elements moved into the edited drawing.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/elements_dessin.h"
#include "drawing/point_dessin.h"
#include "editor/dessin_svg.h"

namespace survey {
class TPointSpeleo;
}

namespace views {
class TNoyauGraphique;
}

namespace editor {

// An area of the scrap while it waits for its bounding lines.
class TAreaTh : public drawing::TObjetDonneesRemplir {
 public:
  std::vector<std::string> ListeIdLigne;
};

// A station point of the scrap: where it lies and its survey name.
struct TStationTh {
  std::unique_ptr<drawing::TPointDessin> PtStation;
  std::string NomStation;
};

// The bounds of a scrap read: a larger file, or one that would make more
// points (after flattening), is refused as unreadable.
inline constexpr uint64_t TailleMaxTh2 = 64ull << 20;
inline constexpr size_t PointsMaxTh2 = 4'000'000;
// More scraps than this in one file: refused.
inline constexpr size_t ScrapsMaxTh2 = 10'000;

// A scrap of the file: its name, its projection ("plan" without the
// option) and where its elements start in the element lists (lines,
// symbols, texts) and in the station list.
struct TScrapTh {
  std::string Nom, Projection;
  size_t PremiereLigne = 0, PremierSymbole = 0, PremierTexte = 0, PremiereStation = 0;
  // The positions of its walls among the drawing's lines.
  std::vector<size_t> Parois;
};

// The joins of whole scraps ("join ps1 ps2", each name without a point or
// line after a colon) in Therion text: each pair of consecutive names,
// comments and options left out, appended to jonctions (at most
// JonctionsMax in all).
inline constexpr size_t JonctionsMax = 10'000;
void LitJonctionsScraps(std::string_view texte, std::vector<std::pair<std::string, std::string>>& jonctions);

class TListeDonneesTH2 : public TDessinSVG {
 public:
  TListeDonneesTH2();
  ~TListeDonneesTH2() override;

  // Reads a scrap file into the element lists and the station list.  A
  // missing file: "le fichier " + name + " n'existe pas ou a été déplacé";
  // a file that cannot be read (or exceeds the bounds): "le fichier " +
  // name + " n'a pas ou être lu".  False then, and nothing is kept.  The
  // Therion pattern file is merged first through the editor's port; the
  // text scale EchelleFontes is 1000 while the texts are measured and comes
  // back afterwards.
  //
  // A file with no scrap, whose scraps are all of another projection than
  // ProjectionRetenue, whose scraps hold nothing to draw, or whose scale
  // puts a point beyond LimiteCoordonneesDessin (bornes_dessin.h), is
  // refused with a message saying so.  The
  // Therion types without a pattern of their name are drawn with the set's
  // fallbacks and listed once in a message; scraps of another projection
  // are left out and named in a message.
  bool LisFichierTh2(const std::string& VNomFich);

  // The display objects of the elements (odDessinSVG), then a station mark
  // named after each station (odCompos).
  void CreeDessinTH2(views::TNoyauGraphique& FicheDessin);

  // Every line, symbol and text, and every station point, through the
  // similarity.
  void TransformeTout(const foundation::THelmert& h);

  bool EstUtf8 = false;
  double NbM = 1;     // metres per file unit
  double CxFnt = 1;   // size factor of the fonts of texts along lines
  std::vector<TStationTh> ListeStations;
  // When not empty, only the scraps of this projection are read (a plan
  // takes the plan scraps only).
  std::string ProjectionRetenue;
  // The scraps read, in file order, and those left out by their projection.
  std::vector<TScrapTh> Scraps;
  std::vector<std::string> ScrapsEcartes;
  // The Therion types drawn with a fallback pattern, each once, as
  // "point entrance", "line floor-meander", "area ice".
  std::vector<std::string> TypesSansMotif;
  // The joins of two scraps, read from the file and from the Therion files
  // of its folder that input it (as Therion reads "join" in either).
  std::vector<std::pair<std::string, std::string>> Jonctions;
};

// The automatic calibration of a scrap on survey stations: each scrap
// station takes the first station of the list with the same name; with a
// successful least-squares similarity over all those pairs true is
// returned, and each scrap of the file is placed by the similarity of its
// own stations (as Therion places each scrap on its stations), or by the
// overall one when it has fewer than two stations in common.  Otherwise
// (no name, or a single one, in common) nothing changes.  The overall
// similarity is given back in h for the residuals.
//
// Two scraps joined meet as Therion joins them: of the ends of their walls
// (once placed), the two pairs, one end of each scrap and no end twice, of
// least total distance are each brought to their middle, and every point
// of each of the two scraps moves by the blend of these moves and of its
// stations' (none once placed), weighted by the inverse square of its
// distance to each.
bool CaleScrapSurStations(TListeDonneesTH2& scrap, const std::vector<survey::TPointSpeleo*>& stations,
                          foundation::THelmert& h);

}  // namespace editor
