#pragma once
// The benchmarks' drawing over a generated cave: one line of ten points per
// shot, each point tied to its shot at its own distance and angle (100,000
// points on a 10,000-shot cave).
#include <memory>

#include "drawing/contexte_motifs.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/point_dessin.h"
#include "survey/cavite.h"
#include "survey/visee.h"

namespace bench {

inline void AjouteLignesParVisee(drawing::TDonneesDessinBasique& dessin, const survey::TCavite& c) {
  for (survey::TVisee* visee : c.Visees) {
    auto l = std::make_unique<drawing::TObjetDonneesBasique>();
    l->MotifDessin = &drawing::Motifs().TraitObjetDefaut;
    for (int k = 0; k < 10; ++k) {
      auto p = std::make_unique<drawing::TPointDessin>();
      p->VisRefDessin = visee;
      p->LHab = 0.3 * k;
      p->AngleHab = 0.2 + 0.1 * k;
      l->Points.Add(std::move(p));
    }
    dessin.ListeDonneesDessin.AjouteDonneesDessin(std::move(l));
  }
}

}  // namespace bench
