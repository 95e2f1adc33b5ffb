#pragma once
// What the digitiser decides without its window: the station a click ties
// to, the shot the splays of a station hang on, and the splays made from
// the ground points digitised around a station.  Ground points are metres:
// (X, Y) in plan, (SlH, Z) in an elevation, by the current drawing kind.
#include <string>
#include <vector>

#include "foundation/point_topo.h"

namespace survey {
class TCavite;
class TLever;
class TPointSpeleo;
class TReseau;
class TVisee;
}  // namespace survey

namespace editor {

// The point a click at p takes within the radius: among the network's
// surface points the first one nearer than the radius, replaced only by a
// strictly nearer one; only when none, the first station of the cave in
// index order nearer than the radius (a later, nearer station does not
// replace it).  Distances in the plan or in the elevation plane.  None when
// nothing lies within the radius.
survey::TPointSpeleo* CherchePointDigit(const foundation::TPointTopo& p, double rayon, const survey::TReseau* reseau,
                                        const survey::TCavite* cavite);

// The shot the splays of a station hang on: the shot leaving it in its
// gallery, else its arriving shot.  None for a surface point and for a
// station without shots.
survey::TVisee* ViseeHabillage(const survey::TPointSpeleo& station);

// One splay per digitised point, hung on ViseeHabillage(station) and listed
// at the station (LVHabi), then the station's widths and heights from its
// splays.  In plan: azimuth from the station to the point (degrees), slope
// 0, horizontal length, input type 1.  In an elevation: the shot's azimuth
// when the point lies ahead of the station in the shot's section direction,
// else that azimuth + 180; the slope from the elevation-plane azimuth a
// (degrees clockwise from up) as 90 - a for a in [0, 180], else a - 270;
// the elevation-plane distance as length; input type 0.  The number of
// splays made (0, nothing changed, when the station has no shot).
int CreeViseesHabiDigit(survey::TPointSpeleo& station, const std::vector<foundation::TPointTopo>& points, bool alti);

// The name counter of a line digitised from station S, before its first
// point (which steps it once): S's name when S has no junction; S's name,
// the letter of code 96 + its number of shots leaving it and "0" when it has
// junctions ("12" with one gives "12a0"); "0" when S has no arriving shot.
std::string NumeroDebutLigne(const survey::TPointSpeleo& S);

// A digitised line: its start station, its points in drawing units (the
// first on the start station) and the names of its new stations (one per
// point after the first).
struct TLigneDigit {
  survey::TPointSpeleo* Depart = nullptr;
  std::vector<foundation::TPoint> Points;
  std::vector<std::string> Noms;
};

// The line's shots appended to the cave: one per point after the first,
// from the start station (then from the previous new station) to a new
// station of the cave's current gallery, created first with that name when
// the cave has none or nouvelleGalerie is set; the first new station is a
// side station when the start already branches in its gallery.  Horizontal
// length and slope (input type 1): azimuth from the previous point
// (degrees), slope 0, horizontal length the plan distance in metres; the
// trip given.  Nothing for a line of fewer than two points.  The number of
// shots made; the cave is to be walked again.
int CreeViseesLigne(survey::TCavite& cavite, const TLigneDigit& ligne, const std::string& nomGalerie,
                    bool nouvelleGalerie, const survey::TLever* lever);

}  // namespace editor
