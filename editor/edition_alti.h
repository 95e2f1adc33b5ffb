#pragma once
// What the elevation digitiser changes in a cave without its window
// (TEditionAlti): a station moved to the altitude clicked on the scanned
// elevation, a station inserted where the sheet shows a change of slope,
// the last of these undone once, and the drawing direction of the oriented
// elevation reversed from a shot.  Points are in the elevation plane (SlH,
// Z, metres) of the oriented elevation the cave was last drawn in.
//
// Every shot these edits rewrite becomes a horizontal length and height
// difference shot (input type 3), with the horizontal length it had when
// computed: a shot measured with a slope would ignore a new height
// difference, and one measured along its length would move every station
// after it.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/point_topo.h"

namespace survey {
class TCavite;
class TGalerie;
class TPointSpeleo;
class TValeurVisee;
class TVisee;
}  // namespace survey

namespace editor {

// A shot's measured values as they stood, put back as they were.
struct TMesuresVisee {
  uint8_t Typesaisie = 0;
  bool SaisieTopoFil = false;
  int32_t TopofilDeb = 0, TopofilFin = 0;
  double Az = 0, pente = 0, Long = 0, LH = 0, Deniv = 0;

  static TMesuresVisee De(const survey::TValeurVisee& v);
  void RemetDans(survey::TValeurVisee& v) const;
};

// The station of the cave whose Slh is nearest to p's SlH, in index order:
// a later station replaces the best when strictly nearer, or when as near
// and nearer to p in Z.  None in a cave without stations.
survey::TPointSpeleo* PointPlusProcheSlh(const survey::TCavite& c, const foundation::TPointTopo& p);

// Where a new station goes: the shot it splits, its name, gallery and Slh.
struct TInsertionAlti {
  survey::TVisee* Visee = nullptr;
  std::string Nom;
  survey::TGalerie* Galerie = nullptr;
  double Slh = 0;
};

// A station on the vertical of station s: the shot that reaches s is split,
// the new station named s's name, "-" and "bas" when s lies above p, else
// "haut", at s's Slh in s's gallery.  None when s has no arriving shot, or
// when s is the cave's first station and p lies no nearer the next one's
// altitude than s does.
std::optional<TInsertionAlti> InsereSurStation(const survey::TCavite& c, const survey::TPointSpeleo& s,
                                               const foundation::TPointTopo& p);
// A station on a shot: among the shots whose computed ends lie strictly on
// either side of p's SlH, the one that crosses p's vertical nearest to p
// (the first on ties); the new station named its start's name, "-" and the
// smallest number that no station of the cave bears, at p's SlH in the
// shot's gallery.  None when no shot spans p.
std::optional<TInsertionAlti> InsereSurVisee(const survey::TCavite& c, const foundation::TPointTopo& p);

// The drawing direction of the oriented elevation reversed (SensDessinCoupeOr
// negated) on V and on every later shot of the cave chained to it through
// its previous shot; the others are left.  The number reversed.
int InverseCoupe(survey::TCavite& c, survey::TVisee& V);

// The elevation digitiser's edits; the last one can be undone, once.
class TEditionAlti {
 public:
  // Station s moved to p's altitude when p lies within the radius of s's Slh
  // and s has an arriving shot V: V's height difference := p's Z less the
  // Z of V's computed start, its horizontal length its computed one.  True
  // when changed; the network is to be computed again.
  bool DeplaceAltitude(survey::TPointSpeleo& s, const foundation::TPointTopo& p, double rayon);
  // A station at p: on the vertical of s when p lies within the radius of
  // s's Slh (InsereSurStation), else on the shot that spans p
  // (InsereSurVisee); at p's altitude, its own origin point, inserted by
  // InsereVisee.  The new station, none when nothing is made.
  survey::TPointSpeleo* AjoutePointAlti(survey::TCavite& c, survey::TPointSpeleo& s, const foundation::TPointTopo& p,
                                        double rayon);
  // N (already in its gallery, Slh and Z set) inserted into V: V then ends
  // at N, a new shot W goes from N to V's former end with V's azimuth, trip
  // and elevation directions; V's computed horizontal length is shared
  // between them in the ratio of the Slh of N and of V's ends, and each
  // takes the height difference between its ends' altitudes, so that V's
  // former end does not move.  The cave is walked again.
  void InsereVisee(survey::TCavite& c, survey::TVisee& V, survey::TPointSpeleo& N);
  // The last change undone: the moved shot's measured values and input type
  // put back; or the inserted shot and station removed and the split shot
  // given back its end and its measured values.  False when there is none
  // (or it was undone already); the network is to be computed again.
  bool Annule(survey::TCavite& c);
  // The last change can no longer be undone (the cave changed otherwise).
  void Oublie();

  survey::TPointSpeleo* DernierPoint = nullptr;
  survey::TVisee* DerViseeCree = nullptr;
  survey::TVisee* DerViseeModifiee = nullptr;
  survey::TPointSpeleo* DerPointVise = nullptr;
  // The changed shot's measured values before the change (its height
  // difference and horizontal length among them).
  TMesuresVisee DerMesures;
  bool ModifAltiSeule = false;
};

}  // namespace editor
