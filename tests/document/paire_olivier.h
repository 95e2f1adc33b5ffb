#pragma once
// The pair of documents of the imports from another document: the open one
// is Olivier.tro imported; the second is the same survey with a branch from
// OL8 that only it has.  Both computed in independent coordinates.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "formats/import/import_fichier_autre.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "tests/support/fixtures.h"

namespace paireolivier {

inline std::string OlivierFixture() { return testsupport::Fixture("vtopo/Olivier.tro"); }

inline std::string LitOctets(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Olivier.tro with the branch OL8-OLB1-OLB2 after its last shot, in the
// file's own line ending.
inline std::string OlivierAvecBranche() {
  std::string t = LitOctets(OlivierFixture());
  const std::string derniere = "OL17       OL18                      7.30    0.00  -90.00   0.27   0.48      *   0.00 N I * N";
  const size_t p = t.find(derniere);
  if (p == std::string::npos) return {};
  const size_t fin = t.find('\n', p);
  if (fin == std::string::npos) return {};
  const std::string nl = t[fin - 1] == '\r' ? "\r\n" : "\n";
  return t.insert(fin + 1,
                  "OL8        OLB1                      4.00   60.00  -10.00   0.50   0.50   0.50   0.50 N I * N" + nl +
                      "OLB1       OLB2                      3.00   20.00    5.00   0.50   0.50   0.50   0.50 N I * N" + nl);
}

// A VTopo file imported into a new network (made current), computed in
// independent coordinates; none when the import fails.
inline std::unique_ptr<survey::TReseau> Importe(const std::string& chemin) {
  auto r = std::make_unique<survey::TReseau>();
  r->CreeCaviteSurface();
  if (!formats::ImporteFichierAutre(chemin, formats::TypeImportVTopo, false, r.get())) return nullptr;
  r->LaCaviteActive = r->CaviteImportee;
  r->Projection.clear();
  r->NumFuseau = -1;
  r->CalculeReseau();
  return r;
}

inline std::string Code(const survey::TVisee* v) {
  return (v->PointStation ? v->PointStation->DesignPTopo : "?") + "-" + (v->PointVise ? v->PointVise->DesignPTopo : "?");
}

// The shot "from-to" of the cave, or none.
inline survey::TVisee* V(const survey::TCavite& c, const std::string& code) {
  for (survey::TVisee* v : c.Visees)
    if (Code(v) == code) return v;
  return nullptr;
}

}  // namespace paireolivier
