#include "survey/bilan_cavite.h"

#include "survey/cavite.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"

namespace survey {

TBilanCavite BilanCavite(const TCavite& c) {
  TBilanCavite b;
  const auto retient = [&b](const TPointSpeleo* p) {
    if (!p) return;
    if (!b.PtMin || p->Z < b.ZMin) {
      b.PtMin = p;
      b.ZMin = p->Z;
    }
    if (!b.PtMax || p->Z > b.ZMax) {
      b.PtMax = p;
      b.ZMax = p->Z;
    }
  };
  retient(c.ListePoints.Count() > 0 ? c.LePoint(0) : nullptr);
  for (const TVisee* v : c.Visees) {
    if (v->LeLever) {
      if (!b.DateConnue || v->LeLever->LaDate > b.DateDerLever) b.DateDerLever = v->LeLever->LaDate;
      b.DateConnue = true;
    }
    if (v->EstExclue()) {
      ++b.NbExclues;
      continue;
    }
    ++b.NbreVisees;
    b.Developpement += v->LCalc;
    b.DeveloppementHorizontal += v->LhCalc;
    retient(v->PtOrigCalc);
    retient(v->PtCalc);
  }
  return b;
}

}  // namespace survey
