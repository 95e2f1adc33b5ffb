#pragma once
// The lines the DXF and KML exports take from a cave: the survey lines of a
// gallery, the two borders of a gallery outline and the line elements of the
// plan drawing.  Each export writes them in its own syntax.
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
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

// The survey lines of a gallery: walks from its last unvisited station back
// towards its attachment, each walk one line; a walk of fewer than two
// stations gives none.  The marks are the gallery's own, so a gallery's walk
// costs its own size only.  Then one line per shot of the gallery that no
// walk follows (SuivieParLesLignes false): every leg of the gallery is drawn.
std::vector<TPolyligneExport> LignesGalerie(const survey::TGalerie& galerie, const drawing::TypeTrait& trait);
// The same lines one after the other in the one line given (its points
// replaced each time, its room kept), each handed to ecrit: the lines of a
// large cave make no list.
void ParcourtLignesGalerie(const survey::TGalerie& galerie, TPolyligneExport& ligne,
                           const std::function<void(const TPolyligneExport&)>& ecrit);

// The walks of the gallery's lines follow the shot: it is the arriving shot
// of its end, a station of that gallery other than its attachment.  A shot
// that closes a loop on a station already reached, or that ends on a
// surface point, is not followed.
bool SuivieParLesLignes(const survey::TVisee& visee, const survey::TGalerie& galerie);

// The ranks of the galleries hanging from each gallery of the cave, in
// increasing order.
std::unordered_map<const survey::TGalerie*, std::vector<int>> GaleriesFilles(const survey::TCavite& cavite);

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
