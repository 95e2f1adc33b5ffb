#pragma once
// The totals of a cave that the statistics report and a layout's title block
// show: developed lengths, shot counts, the lowest and highest stations and
// the date of the last survey trip, computed without changing anything.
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
  // The lowest and highest of the cave's first station and the two ends of
  // the counted shots (the first one met on ties): a station that only
  // excluded shots reach is left out.  None without station.
  const TPointSpeleo* PtMin = nullptr;
  const TPointSpeleo* PtMax = nullptr;
  double ZMin = 0;
  double ZMax = 0;
  // Some shot has a survey trip; the latest trip date among them (a trip
  // without date carries foundation::DateNonRenseignee and counts as the
  // latest).
  bool DateConnue = false;
  foundation::TDateTime DateDerLever = 0;

  double Denivellee() const { return ZMax - ZMin; }
};

// The totals of a computed cave; reads the cave's shots and stations only.
TBilanCavite BilanCavite(const TCavite& c);

}  // namespace survey
