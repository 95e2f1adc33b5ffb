// The computation gives the same results to the last bit as it did when the
// fingerprints below were taken: a generated cave with three entrances (the
// entrance trials run) and loops (junction duplicates, loop closures), and the
// document fixtures of every file level.  Any change of a coordinate, a
// precision, a walk rank, a list order, a warning or a report line changes the
// fingerprint (empreinte_calcul.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "survey/fichier_reseau.h"
#include "tests/survey/empreinte_calcul.h"
#include "tests/survey/environnement_document.h"
#include "tests/survey/reseau_aleatoire.h"

namespace {

using namespace survey;

std::string Hexa(uint64_t h) {
  char b[20];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(h));
  return b;
}

TEST(EmpreinteCalcul, CaviteGenereeAEntreesMultiplesEtBoucles) {
  testsurvey::EnvironnementDocument env;
  testsurvey::ReseauCalcul n;
  TCavite* c = testsurvey::GenereCaviteAleatoire(n, {.Visees = 3000, .Graine = 5});
  testsurvey::AjouteEntreesCoherentes(n, c, 2, 9);
  testsurvey::AjouteBoucles(n, c, 60, 3);
  // A second cave, loop-free, one entrance: the passes walk both.
  testsurvey::GenereCaviteAleatoire(n, {.Visees = 500, .Graine = 6}, "Seconde");
  n.R().LaCaviteActive = c;
  ContexteSurvey().Calcul.RapportCalculActif = true;
  // The first computation runs the entrance trials; the second keeps their
  // outcome (the entrances stand) and starts from the stations as computed.
  struct Cas {
    const char* nom;
    uint64_t empreinte;
  };
  const Cas cas[] = {{"premier calcul", 0xd673abc613c8ad9c}, {"second calcul", 0x3ade1bfc2a20f9e9}};
  for (const Cas& k : cas) {
    n.R().CalculeReseau();
    const testsurvey::EmpreinteCalcul e(n.R());
    EXPECT_EQ(Hexa(e.Hache()), Hexa(k.empreinte)) << k.nom;
  }
}

TEST(EmpreinteCalcul, DocumentsDesFixtures) {
  struct Cas {
    int niveau;
    uint64_t empreinte;
  };
  // The fixtures hold the same network at every level: the oldest record
  // layout, the first level-500 one and the newest read the same.
  const Cas cas[] = {{212, 0xc2f5171239f8221d}, {226, 0xc2f5171239f8221d}, {511, 0xc2f5171239f8221d}};
  for (const Cas& k : cas) {
    testsurvey::EnvironnementDocument env;
    const std::string chemin = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/survey/fixtures/document/reseau_" +
                               std::to_string(k.niveau) + ".cav";
    auto r = OuvreReseau(chemin);
    ASSERT_TRUE(r) << k.niveau;
    r->CalculeReseau();
    const testsurvey::EmpreinteCalcul e(*r);
    EXPECT_EQ(Hexa(e.Hache()), Hexa(k.empreinte)) << "niveau " << k.niveau;
  }
}

}  // namespace
