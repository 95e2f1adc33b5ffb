// The computation gives the same results to the last bit as it did when the
// fingerprints below were taken: a generated cave with three entrances (the
// entrance trials run) and loops (junction duplicates, loop closures), and the
// document fixtures of every file level.  Any change of a coordinate, a
// precision, a walk rank, a list order, a warning or a report line changes the
// fingerprint (empreinte_calcul.h).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/dates.h"
#include "survey/compens.h"
#include "survey/fichier_reseau.h"
#include "survey/lever.h"
#include "tests/support/reseau_aleatoire.h"
#include "tests/support/reseau_grille.h"
#include "tests/survey/empreinte_calcul.h"
#include "tests/survey/environnement_document.h"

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
  const Cas cas[] = {{"premier calcul", 0x1730991ff6b3a225}, {"second calcul", 0xfb52dfc112a43e86}};
  for (const Cas& k : cas) {
    n.R().CalculeReseau();
    const testsurvey::EmpreinteCalcul e(n.R());
    EXPECT_EQ(Hexa(e.Hache()), Hexa(k.empreinte)) << k.nom;
  }
}

// Two, three and five entrances (one, three and five computations of the
// whole network), loops, a station tied to a fixed surface point by a stored
// adjustment, and trips whose declination is computed at the entrance in a
// projected system: each entrance trial reduces the shots with its own
// declination and convergence.
TEST(EmpreinteCalcul, EntreesBouclesPointFixeEtDeclinaisonAutomatique) {
  struct Cas {
    int entrees;
    uint64_t premier, second;
  };
  const Cas cas[] = {
      {2, 0x0eb0b0e8314d202a, 0x354076e652b8af24},
      {3, 0xe00c7643f93dc489, 0x2f79f7f2bfccb98c},
      {5, 0x75f844d4853e8db3, 0x9713ce71b9ad92f5},
  };
  for (const Cas& k : cas) {
    testsurvey::EnvironnementDocument env;
    testsurvey::ReseauCalcul n;
    const uint32_t graine = static_cast<uint32_t>(20 + k.entrees);
    TCavite* c = testsurvey::GenereCaviteAleatoire(n, {.Visees = 1500, .Graine = graine});
    testsurvey::AjouteEntreesCoherentes(n, c, k.entrees - 1, graine + 10);
    testsurvey::AjouteBoucles(n, c, 25, graine + 20);
    // A station deep in the cave tied to a surface point a few decimetres off.
    const TPointSpeleo* s = n.Station(c, "s700");
    ASSERT_NE(s, nullptr);
    auto fixe = std::make_unique<TCompens>();
    fixe->PtFin = n.Station(c, "s700");
    fixe->PtJuste = n.Surface("F", s->X + 0.3, s->Y - 0.2, s->Z + 0.1);
    fixe->typeCompens = CompensPlaniAlti;
    n.R().Compensations.Add(std::move(fixe));
    n.R().Projection = "UTM";
    n.R().NumFuseau = 31;
    for (TLever* l : c->Levers) {
      l->DecliAuto = true;
      ASSERT_TRUE(foundation::EncodeDate(2021, 3, 15, l->LaDate));
    }
    const TLever* premier = c->Levers.UnObjet(0);
    const double declinaisonSaisie = premier->Declinaison;
    n.Regenere();
    n.R().LaCaviteActive = c;
    ContexteSurvey().Calcul.RapportCalculActif = true;
    const std::string nom = std::to_string(k.entrees) + " entrées";
    n.R().CalculeReseau();
    EXPECT_NE(premier->Declinaison, declinaisonSaisie) << nom << ": computed at the entrance";
    EXPECT_EQ(Hexa(testsurvey::EmpreinteCalcul(n.R()).Hache()), Hexa(k.premier)) << nom << ", premier calcul";
    n.R().CalculeReseau();
    EXPECT_EQ(Hexa(testsurvey::EmpreinteCalcul(n.R()).Hache()), Hexa(k.second)) << nom << ", second calcul";
  }
}

// Loop-free caves with several entrances: a trial's last walk (without its
// virtual entrances) is left out when the next trial walks the cave from
// another entrance and the first walk of the trial tells it would repeat it;
// when the trial that wins is the last one, its last walk is made in the
// real pass.  Cases where it must be made at once: an entrance shared with
// another cave, declinations computed at each trial's entrance.  The
// fingerprints were taken with no walk left out.
TEST(EmpreinteCalcul, EssaisDEntreesSansBoucles) {
  struct Cas {
    const char* nom;
    int visees, entrees;
    bool partagee, declinaisonAuto, derniereRetenue;
    uint32_t evites;
    uint64_t premier, second;
  };
  const Cas cas[] = {
      {"trois entrées", 4000, 3, false, false, false, 2, 0x515ec226feafcecd, 0x515ec226feafcecd},
      {"cinq entrées", 2000, 5, false, false, false, 4, 0x3662f57e3c67f83b, 0x3662f57e3c67f83b},
      {"la dernière entrée retenue", 1000, 3, false, false, true, 1, 0xbb533e3c048b29c4, 0x693644723be69b57},
      {"entrée partagée", 2000, 4, true, false, false, 0, 0x575760df5ba76351, 0x575760df5ba76351},
      {"déclinaison à l'entrée", 2000, 4, false, true, false, 0, 0x7bec20515e7edfc1, 0x5d9ba5c9f93381d0},
  };
  for (const Cas& k : cas) {
    testsurvey::EnvironnementDocument env;
    testsurvey::ReseauCalcul n;
    const uint32_t graine = static_cast<uint32_t>(40 + k.entrees + k.visees / 1000);
    TCavite* c = testsurvey::GenereCaviteAleatoire(n, {.Visees = k.visees, .Graine = graine});
    testsurvey::AjouteEntreesCoherentes(n, c, k.entrees - 1, graine + 10);
    if (k.derniereRetenue) {
      // E1 off by 5 m and E2 by 0.5 m: the trial from E3 misses least.
      n.Surface("E1")->X += 5;
      n.Surface("E2")->X += 0.5;
    }
    // A second cave from the same entrance E1.
    if (k.partagee) testsurvey::GenereCaviteAleatoire(n, {.Visees = 300, .Graine = graine + 1}, "Seconde");
    if (k.declinaisonAuto) {
      n.R().Projection = "UTM";
      n.R().NumFuseau = 31;
      for (TLever* l : c->Levers) {
        l->DecliAuto = true;
        ASSERT_TRUE(foundation::EncodeDate(2021, 3, 15, l->LaDate));
      }
    }
    n.Regenere();
    n.R().LaCaviteActive = c;
    ContexteSurvey().Calcul.RapportCalculActif = true;
    const uint32_t evitesAvant = ContexteSurvey().Calcul.ParcoursEvites;
    n.R().CalculeReseau();
    EXPECT_EQ(Hexa(testsurvey::EmpreinteCalcul(n.R()).Hache()), Hexa(k.premier)) << k.nom << ", premier calcul";
    EXPECT_EQ(ContexteSurvey().Calcul.ParcoursEvites - evitesAvant, k.evites) << k.nom;
    if (k.derniereRetenue) EXPECT_EQ(c->ListeEntreesCalculees.First(), n.Surface("E3")) << k.nom;
    n.R().CalculeReseau();
    EXPECT_EQ(Hexa(testsurvey::EmpreinteCalcul(n.R()).Hache()), Hexa(k.second)) << k.nom << ", second calcul";
  }
}

// An entrance trial places only the stations on the paths to the ends of the
// cave's adjustments: the misclosures it measures are, to the last bit, those
// of a computation of the whole cave from the same entrance.  A loop-free
// cave with three entrances, two of them off, and a deep station tied to a
// fixed surface point.
TEST(EmpreinteCalcul, UnEssaiMesureCommeUnCalculComplet) {
  {
    testsurvey::EnvironnementDocument env;
    testsurvey::ReseauCalcul n;
    TCavite* c = testsurvey::GenereCaviteAleatoire(n, {.Visees = 2000, .Graine = 61});
    testsurvey::AjouteEntreesCoherentes(n, c, 2, 62);
    n.Surface("E2")->X += 0.7;
    n.Surface("E3")->Y -= 0.4;
    const TPointSpeleo* s = n.Station(c, "s900");
    ASSERT_NE(s, nullptr);
    auto fixe = std::make_unique<TCompens>();
    fixe->PtFin = n.Station(c, "s900");
    fixe->PtJuste = n.Surface("F", s->X + 0.3, s->Y - 0.2, s->Z + 0.1);
    fixe->typeCompens = CompensPlaniAlti;
    n.R().Compensations.Add(std::move(fixe));
    n.Regenere();
    n.R().CalculeReseau();
    const double essai = c->PrecisCav;
    ASSERT_TRUE(std::isfinite(essai));
    // The last trial's entrance first again, the trials' outcome kept: one
    // computation of the whole network.
    c->EntreesCalcul.Clear();
    for (TPointSpeleo* e : c->ListeEntrees) c->EntreesCalcul.Add(e);
    c->CreeListeEntreesCalculees(c->EntreesCalcul.Count() - 1);
    c->EntreesCalcul.Clear();
    n.R().CalculeReseau();
    ASSERT_GT(c->NbPrecisEntrees, 0);
    const double complet = c->PrecisEntrees / c->NbPrecisEntrees;
    EXPECT_EQ(std::bit_cast<uint64_t>(essai), std::bit_cast<uint64_t>(complet))
        << essai << " / " << complet;
  }
}

// Grids: every station a junction of loops, closed from one entrance, then
// with two more entrances tied by temporary adjustments (the trials walk a
// cave whose every branch meets another).
TEST(EmpreinteCalcul, Grilles) {
  struct Cas {
    const char* nom;
    int cote, entrees;
    uint64_t premier, second;
  };
  const Cas cas[] = {
      {"une entrée", 15, 1, 0xd8f194a20d739e90, 0x560cf2bbc78b5ae8},
      {"trois entrées", 12, 3, 0xe4550a22256f0d30, 0xe4550a22256f0d30},
  };
  for (const Cas& k : cas) {
    testsurvey::EnvironnementDocument env;
    testsurvey::ReseauCalcul n;
    TCavite* c = testsurvey::GenereCaviteGrille(n, k.cote, 17);
    if (k.entrees > 1) testsurvey::AjouteEntreesCoherentes(n, c, k.entrees - 1, 23);
    n.R().LaCaviteActive = c;
    ContexteSurvey().Calcul.RapportCalculActif = true;
    n.R().CalculeReseau();
    EXPECT_EQ(Hexa(testsurvey::EmpreinteCalcul(n.R()).Hache()), Hexa(k.premier)) << k.nom << ", premier calcul";
    n.R().CalculeReseau();
    EXPECT_EQ(Hexa(testsurvey::EmpreinteCalcul(n.R()).Hache()), Hexa(k.second)) << k.nom << ", second calcul";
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
