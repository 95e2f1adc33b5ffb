#pragma once
// The statistics of a computed cave, read without changing anything:
// developed lengths, verticality, extremes and shot counts of the cave and of
// each gallery, the precisions of each gallery's attachment and farthest
// stations, the date of the last survey trip and each operator's share.  The
// statistics report and a layout's title block both read them.
//
// Only the shots of the cave's own trips have a trip here (the default trip,
// shared by the shots without one, counts for none).  The date of the last
// trip is the latest real date; a trip without date gives the latest only
// when no trip is dated.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dates.h"

namespace survey {

class TCavite;
class TGalerie;
class TLever;
class TOperateur;
class TPointSpeleo;

// Where a station lies for the report: its distance along the survey from
// the entrance and its accumulated precisions (metres).
struct TPrecisionPoint {
  double Distance = 0;
  double X = 0, Y = 0, Lineaire = 0, Z = 0;
};
TPrecisionPoint PrecisionDuPoint(const TPointSpeleo& p);

// How a gallery hangs on the network.
enum class TRattachement {
  Aucun,        // a gallery without shot
  Surface,      // its first shot starts from a surface point
  Galerie,      // its first shot follows a shot of another gallery
  NonRattachee  // "Galerie non rattachée"
};

struct TStatsGalerie {
  const TGalerie* Galerie = nullptr;
  // The origin of its first shot, or its first station without shots.
  const TPointSpeleo* PointDepart = nullptr;
  TRattachement Rattachement = TRattachement::Aucun;
  // The gallery it hangs on (Galerie) and the attachment station (Surface,
  // Galerie); none otherwise.
  const TGalerie* GalerieRattach = nullptr;
  const TPointSpeleo* PointRattach = nullptr;
  // The gallery's shots that are not excluded, their lengths; the excluded
  // ones counted apart.
  int32_t NbreViseesGal = 0;
  int32_t NbExcluesGal = 0;
  double TotalGalLP = 0;
  double TotalGalLH = 0;
  // From the start station and every shot's end, excluded ones included
  // (strict comparisons: the first met wins); a station without
  // coordinates is left out.
  const TPointSpeleo* PtMinGal = nullptr;
  const TPointSpeleo* PtMaxGal = nullptr;
  const TPointSpeleo* PtLoinGal = nullptr;
  double ZMinGal = 0;
  double ZMaxGal = 0;
  // Shots from the entrance to the farthest station.
  int32_t NbViseesPtLoin = 0;

  bool AVisees() const { return NbreViseesGal + NbExcluesGal > 0; }
  double Denivellee() const { return ZMaxGal - ZMinGal; }
  // (LP - LH) / LP; 0 without length.
  double IndiceVerticalite() const { return TotalGalLP != 0 ? (TotalGalLP - TotalGalLH) / TotalGalLP : 0; }
};

// One operator's part of the cave's shots (every shot of a trip the operator
// took part in, excluded ones too).
struct TPartOperateur {
  const TOperateur* Operateur = nullptr;
  int32_t NbVisees = 0;
  double LongTopo = 0;
  int32_t NbLevers = 0;  // distinct trips
};

struct TStatistiquesCavite {
  std::vector<TStatsGalerie> Galeries;  // in the cave's gallery order
  // Sums over the galleries with at least one counted shot.
  double TotalLP = 0;
  double TotalLH = 0;
  int32_t NbreVisees = 0;
  int32_t NbExclues = 0;  // every excluded shot
  // The cave's first station (PtMin, PtMax) and entrance (PtLoin) at first,
  // replaced by a gallery's with counted shots when lower, higher, farther.
  const TPointSpeleo* Entree = nullptr;
  const TPointSpeleo* PtMin = nullptr;
  const TPointSpeleo* PtMax = nullptr;
  const TPointSpeleo* PtLoin = nullptr;
  double Zmin = 0;
  double Zmax = 0;
  // Some shot has a trip of the cave; the latest dated one
  // (foundation::DateNonRenseignee when none is dated).
  bool DateConnue = false;
  foundation::TDateTime DateDerLever = 0;
  // The operators with at least one shot, sorted by name.
  std::vector<TPartOperateur> Operateurs;

  double Denivellee() const { return Zmax - Zmin; }
  double IndiceVerticalite() const { return TotalLP != 0 ? (TotalLP - TotalLH) / TotalLP : 0; }
};

// The statistics of a computed cave; reads its shots, galleries and stations.
TStatistiquesCavite StatistiquesCavite(const TCavite& c);

}  // namespace survey
