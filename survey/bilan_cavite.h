#pragma once
// The totals of a cave that a layout's title block shows: developed lengths,
// shot counts, the lowest and highest stations and the date of the last
// survey trip, as the cave's statistics (statistiques.h) give them.
#include <cstdint>

#include "foundation/dates.h"

namespace survey {

class TCavite;
class TPointSpeleo;

struct TBilanCavite {
  // The counted shots (not excluded; splays are not the cave's shots): their
  // number and their computed lengths, slope and horizontal, metres.
  int32_t NbreVisees = 0;
  int32_t NbExclues = 0;
  double Developpement = 0;
  double DeveloppementHorizontal = 0;
  // The lowest and highest of the cave's first station and of the stations
  // of the galleries that have counted shots (the first one met on ties).
  // None without station.
  const TPointSpeleo* PtMin = nullptr;
  const TPointSpeleo* PtMax = nullptr;
  double ZMin = 0;
  double ZMax = 0;
  // Some shot has a survey trip of the cave; the latest real date among
  // them, foundation::DateNonRenseignee when none of them is dated.
  bool DateConnue = false;
  foundation::TDateTime DateDerLever = 0;

  double Denivellee() const { return ZMax - ZMin; }
};

// The totals of a computed cave; reads the cave's shots and stations only.
TBilanCavite BilanCavite(const TCavite& c);

}  // namespace survey
