#pragma once
// The lines the exports take from a cave: the one walk of its shots (the
// survey lines of the KML, DXF, SVG and GPX exports), the two borders of a
// gallery outline and the line elements of the plan drawing.  Each export
// writes them in its own syntax.
#include <array>
#include <optional>
#include <vector>

#include "drawing/objet_trait.h"
#include "foundation/point_topo.h"

namespace survey {
class TCavite;
class TGalerie;
class TPointSpeleo;
class TVisee;
}  // namespace survey

namespace drawing {
class TDonneesDessinBasique;
class TObjetDonneesBasique;
class tPolyGal;
}  // namespace drawing

namespace formats {

// A line of an export: its points in order, its style, whether it closes.
class TPolyligneExport {
 public:
  TPolyligneExport(const drawing::TypeTrait& trait, bool fermee) : UnTrait(trait), Fermee(fermee) {}
  void AjoutePoint(const foundation::TPointTopo& p) { Points.push_back(p); }

  std::vector<foundation::TPointTopo> Points;
  drawing::TypeTrait UnTrait;
  bool Fermee;
};

// The station's X, Y and Z.
foundation::TPointTopo PointDeStation(const survey::TPointSpeleo& p);

// A line of the survey walk: its stations in order, and the shot joining
// each two (Visees[i] joins Stations[i] to Stations[i + 1], its end to its
// origin).  A line of one station and no shot is a station no shot touches.
struct TLigneCheminement {
  std::vector<const survey::TPointSpeleo*> Stations;
  std::vector<const survey::TVisee*> Visees;
};

// What the walk of a cave's shots hands over: each gallery begun, its lines,
// each gallery ended.  The lines of the shots of no gallery of the cave come
// last, outside any gallery.
class TVisiteurCheminement {
 public:
  virtual ~TVisiteurCheminement() = default;
  virtual void DebutGalerie(const survey::TGalerie&) {}
  // The line is the walk's own, replaced at the next line.
  virtual void Ligne(const TLigneCheminement& ligne) = 0;
  virtual void FinGalerie(const survey::TGalerie&) {}
};

struct OptionsCheminement {
  // The galleries nested (the KML folders, the SVG): gallery 0 begun, then
  // each gallery hanging from it (its rank above, in increasing order) with
  // its own daughters, then gallery 0's lines and its end; then the same
  // from each gallery not yet walked.  Otherwise each gallery in list order.
  bool Imbriquees = true;
  // Only the shots of the elevation are drawn; a line ends where a shot
  // is left out.
  bool DansCoupe = false;
  // A station of a gallery that no shot touches is handed over as a line of
  // its own (a name to write, nothing to draw).
  bool StationsSeules = false;
};

// The one walk of a cave's shots, which every export of survey lines draws
// from: each shot drawn exactly once.  A gallery's lines are walks from its
// last station not yet walked back along the arriving shots (ViseeAvant)
// while they are shots of the gallery not yet drawn, each walk one line
// ending on the station where it stopped; then one line per shot of the
// gallery no walk drew (a loop closed on a station reached before, a shot
// ending on a surface point); then, after every gallery, one line per shot
// of no gallery of the cave (between two surface points).  A shot joins
// two distinct stations, both placed by the computation (and, with
// DansCoupe, belongs to the elevation), or it is not drawn.  The marks are
// the shots', so that the cost is the cave's size however its galleries
// are laid out.
void ParcourtCheminement(const survey::TCavite& cavite, TVisiteurCheminement& visiteur,
                         const OptionsCheminement& options = {});

// The station has finite coordinates from the computation.
bool StationPlacee(const survey::TPointSpeleo& p);

// The left and right borders of a gallery outline; the left one of a closed
// outline ends on the right one's last point.
std::array<TPolyligneExport, 2> BordsEnveloppe(const drawing::tPolyGal& poly, const drawing::TypeTrait& trait);
// The same points put in the two lines given (their room kept).
void PointsBordsEnveloppe(const drawing::tPolyGal& poly, TPolyligneExport& gauche, TPolyligneExport& droite);

// A line element of the plan drawing in its own style (a surface element
// closes): its valid points with their Z; nothing for an element not shown.
std::optional<TPolyligneExport> LigneObjetDessin(const drawing::TObjetDonneesBasique& objet);

// The cave's plan drawing, computed first; none without a drawing annex.
const drawing::TDonneesDessinBasique* DessinPlaniCalcule(survey::TCavite& cavite);

}  // namespace formats
