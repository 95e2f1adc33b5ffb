#pragma once
// The network computation (TReseau::CalculeReseau and its passes, in
// calcul_reseau.cpp; the computation of one cave is TCavite's, in
// calcul_cavite.cpp) and the small services they share.
//
// A full computation takes every cave from position 1 (the surface is never
// computed).  A cave with more than two entrances is first computed from each
// of its entrances in turn; the one whose secondary entrances land nearest
// their surveyed positions is used.  Each pass ties every secondary entrance
// to its surface point with a temporary adjustment, computes the coordinates,
// applies the stored adjustments, closes the loops (when loop closure is
// installed, rapport_calcul.h), then puts the model back as it was: no virtual
// point, the user's entrance selected.
#include <cstdint>
#include <string>
#include <vector>

#include "survey/avertissements_calcul.h"

namespace survey {

class TCavite;
class TPointSpeleo;
class TVisee;
class TValeurCompens;

// The network's coordinate system as the computation reads it.
struct TSystemeCalcul {
  std::string Projection;   // empty: independent coordinates
  int32_t NumFuseau = -1;
  bool CalculProjection = true;  // the grid convergence is applied
};
// The system of the cave's network (none for a cave on its own).
TSystemeCalcul SystemeCalculDe(const TCavite& c);

// Plan standard deviations of a station relative to the entrance.
void CalculePrecisionPoint(TPointSpeleo& P, const TPointSpeleo* entree);
// The same with the entrance of the station's cave.
void CalculePrecisionPoint(TPointSpeleo* P);

// What an entrance trial reads of a cave is only the misclosures at the ends
// of its adjustments: a trial pass places the stations on the paths from the
// entrance to those ends and leaves the others as they were.  The pass that
// follows the trials computes every station again, so nothing reads them
// before.  The real pass too places only the paths until its last
// adjustment has its corrections, then computes the cave whole once.  A cave
// qualifies only when this is exact:
// - its walk reached every station of its galleries, each the end of its
//   arriving shot alone (no loop), so that any walk of the cave from any of
//   its entrances reaches them all and the pass after the trials places each
//   one;
// - the stations on the paths depend only on the shots of the paths;
// - no coordinate the whole computation would give can be other than a
//   finite number (it would warn): the sum of the lengths and heights, as the
//   corrections scale them, bounds them.
class TCheminsEssai {
 public:
  // The cave as its last walk left it and the ends of its adjustments:
  // whether it qualifies, with the arriving shots of the paths in
  // computation order.
  bool Prepare(const TCavite& c, const std::vector<TPointSpeleo*>& fins);
  // What CalculeTousPoints(true) does, the paths only placed.  False, with
  // the warnings of the reductions taken back from avertissements, when the
  // coordinates cannot be bounded: the cave is then computed whole.
  bool Initialise(TCavite& c, TAvertissementsCalcul& avertissements);
  // After an adjustment set its corrections: the paths placed again.  False
  // (nothing placed) when the coordinates can no longer be bounded.
  bool PlaceApres(TCavite& c, const TValeurCompens& corrections, TAvertissementsCalcul& avertissements);
  // The ends stand as the loop closure takes them without reading the rest
  // of the cave: finite coordinates, no zero of negative sign, the computed
  // height the height.
  bool ArriveesEnPlace() const;

 private:
  bool Borne() const;
  void Place(TCavite& c, bool Init, double convergence, TAvertissementsCalcul& avertissements);
  std::vector<TVisee*> visees_;
  std::vector<const TPointSpeleo*> fins_;
  double racine_ = 0;                 // largest coordinate of an entrance
  double sommeLh_ = 0, sommeDh_ = 0;  // lengths, and heights with their adjustments
  double coeffLong_ = 1, coeffHaut_ = 0;
};

}  // namespace survey
