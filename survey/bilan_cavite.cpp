/*
 * Copies into a TBilanCavite the fields of the cave's statistics that the title block shows; each
 * call computes those statistics anew from the cave.
 */
#include "survey/bilan_cavite.h"

#include "survey/point_speleo.h"
#include "survey/statistiques.h"

namespace survey {

TBilanCavite BilanCavite(const TCavite& c) {
  const TStatistiquesCavite s = StatistiquesCavite(c);
  TBilanCavite b;
  b.NbreVisees = s.NbreVisees;
  b.NbExclues = s.NbExclues;
  b.Developpement = s.TotalLP;
  b.DeveloppementHorizontal = s.TotalLH;
  b.PtMin = s.PtMin;
  b.PtMax = s.PtMax;
  b.ZMin = s.Zmin;
  b.ZMax = s.Zmax;
  b.DateConnue = s.DateConnue;
  b.DateDerLever = s.DateDerLever;
  return b;
}

}  // namespace survey
