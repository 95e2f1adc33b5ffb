#pragma once
// The rules of the junction window without its widgets: the station a click
// picks, the second station that may close a junction with the first, the
// link itself and the loop a junction's station belongs to.  A junction of
// two stations is stored as each one's associated loop station
// (PtBoucleAsso); the network's loop list is rebuilt by the computation.
#include "foundation/point_topo.h"

namespace survey {
class TBouclage;
class TPointSpeleo;
class TReseau;
}  // namespace survey

namespace views {

// Among the survey stations (point type 0) of every cave but the surface
// cave, the one nearest to the ground point in plan (the later one on equal
// distance) within rayon; with liees, only stations that have an associated
// loop station.  None when no station qualifies.
survey::TPointSpeleo* StationJonctionProche(const survey::TReseau& reseau, const foundation::TPointTopo& p,
                                            double rayon, bool liees);

// The pick radius of a click in the junction window: the window's ground
// radius, or the ground length of PixelsAccrocheJonction pixels at the
// scale of the view (pixels per metre) when that is longer, so that a click
// a few pixels from a station picks it on a large cave seen whole.
inline constexpr double PixelsAccrocheJonction = 6;
double RayonJonction(double rayonSol, double echelleVue);

// The second station closes a junction with the first: it is another
// station, and no shot (the first's arriving shot or any shot at either
// station) joins the two.
bool SecondPointValide(const survey::TPointSpeleo& P1, const survey::TPointSpeleo& P2);

// Each station takes the other as associated loop station when it has none;
// true when either changed.
bool LieJonction(survey::TPointSpeleo& P1, survey::TPointSpeleo& P2);

// The loop of the network's loop list one of whose branches arrives at P;
// none.
survey::TBouclage* BoucleDuPoint(const survey::TPointSpeleo* P);

// Clears the associated loop station of every branch end of the loop.
void DelieBoucle(survey::TBouclage& boucle);

}  // namespace views
