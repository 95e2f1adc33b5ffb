// The statistics of a computed cave: the edge cases in one table, the
// galleries' attachments and the operators' shares, the trip-date rule, and
// the cave's totals against Survex cavern on a generated cave.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "foundation/dates.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/operateur.h"
#include "survey/point_speleo.h"
#include "survey/statistiques.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/support/reseau_aleatoire.h"
#include "tests/support/reseau_calcul.h"
#include "tests/support/survex_oracle.h"
#include "tests/survey/environnement_document.h"

namespace {

using namespace survey;
using testsurvey::EnvironnementDocument;
using testsurvey::ReseauCalcul;

std::string Nom(const TPointSpeleo* p) { return p ? p->DesignPTopo : "(aucun)"; }

const TStatsGalerie* Galerie(const TStatistiquesCavite& s, const std::string& nom) {
  for (const TStatsGalerie& g : s.Galeries)
    if (g.Galerie->NomGalerie == nom) return &g;
  return nullptr;
}

// Each cave is computed from entrance E (0, 0, 100) before its statistics.
TEST(Statistiques, CasLimites) {
  struct Cas {
    const char* nom;
    std::function<void(ReseauCalcul&, TCavite*)> construit;
    double lp, lh, indice;
    int visees, exclues;
    const char* bas;
    const char* haut;
  };
  const Cas cas[] = {
      {"puits de 30 m", [](ReseauCalcul& n, TCavite* c) { n.Visee(c, "E", "1", 0, -90, 30); }, 30, 0, 1, 1, 0, "1",
       "E"},
      // The excluded climb of its own gallery: counted only in NbExclues,
      // its top is no extreme of the cave, whose first station (the first
      // underground one, 1) is met first at the entrance's height.
      {"galerie de visées exclues",
       [](ReseauCalcul& n, TCavite* c) {
         n.Visee(c, "E", "1", 90, 0, 10);
         c->AjouteGalerie("Exclue");
         n.Visee(c, "1", "2", 0, 60, 20)->Exclue = 1;
         n.Visee(c, "2", "3", 0, 60, 20)->Exclue = 1;
       },
       10, 10, 0, 1, 2, "1", "1"},
      // An excluded shot beside counted ones in a gallery: its end is one of
      // the gallery's stations.
      {"visée exclue dans une galerie comptée",
       [](ReseauCalcul& n, TCavite* c) {
         n.Visee(c, "E", "1", 90, -30, 10);
         n.Visee(c, "1", "2", 0, 90, 20)->Exclue = 1;
       },
       10, 10 * std::cos(std::numbers::pi / 6), 1 - std::cos(std::numbers::pi / 6), 1, 1, "1", "2"},
      {"cavité sans visée", [](ReseauCalcul&, TCavite*) {}, 0, 0, 0, 0, 0, "(aucun)", "(aucun)"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    EnvironnementDocument env;
    ReseauCalcul n;
    n.Surface("E", 0, 0, 100);
    TCavite* c = n.Cavite("Gouffre");
    k.construit(n, c);
    n.Regenere();
    n.R().CalculeReseau();
    const TStatistiquesCavite s = StatistiquesCavite(*c);
    EXPECT_NEAR(s.TotalLP, k.lp, 1e-9);
    EXPECT_NEAR(s.TotalLH, k.lh, 1e-9);
    EXPECT_NEAR(s.IndiceVerticalite(), k.indice, 1e-9);
    EXPECT_EQ(s.NbreVisees, k.visees);
    EXPECT_EQ(s.NbExclues, k.exclues);
    EXPECT_EQ(Nom(s.PtMin), k.bas);
    EXPECT_EQ(Nom(s.PtMax), k.haut);
    if (const TStatsGalerie* g = Galerie(s, "Exclue")) {
      // Its extremes still come from its shots.
      EXPECT_EQ(g->NbreViseesGal, 0);
      EXPECT_EQ(g->NbExcluesGal, 2);
      EXPECT_EQ(g->TotalGalLP, 0);
      EXPECT_EQ(Nom(g->PtMaxGal), "3");
      EXPECT_EQ(Nom(g->PtMinGal), "1");
    }
  }
}

// The latest real date; "not given" only when no trip is dated; no date
// at all when no shot has a trip of the cave.
TEST(Statistiques, DateDuDernierLever) {
  const auto date = [](int a, int m, int j) {
    foundation::TDateTime d = 0;
    EXPECT_TRUE(foundation::EncodeDate(a, m, j, d));
    return d;
  };
  const foundation::TDateTime sans = foundation::DateNonRenseignee;
  struct Cas {
    const char* nom;
    std::vector<foundation::TDateTime> levers;  // one shot per trip
    bool connue;
    foundation::TDateTime attendue;
  };
  const Cas cas[] = {
      {"un lever non daté parmi d'autres", {date(2019, 5, 4), sans, date(2021, 8, 14), date(2020, 1, 1)}, true,
       date(2021, 8, 14)},
      {"aucun lever daté", {sans, sans}, true, sans},
      {"un seul lever daté", {date(1998, 7, 2)}, true, date(1998, 7, 2)},
      {"visées sans lever", {}, false, 0},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    EnvironnementDocument env;
    ReseauCalcul n;
    n.Surface("E", 0, 0, 100);
    TCavite* c = n.Cavite("Grotte");
    std::string de = "E";
    for (size_t i = 0; i < k.levers.size(); ++i) {
      TLever* l = n.Lever(c);
      l->LaDate = k.levers[i];
      n.Visee(c, de, std::to_string(i), 0, 0, 5, l);
      de = std::to_string(i);
    }
    if (k.levers.empty()) n.Visee(c, "E", "1", 0, 0, 5);
    n.Regenere();
    n.R().CalculeReseau();
    const TStatistiquesCavite s = StatistiquesCavite(*c);
    EXPECT_EQ(s.DateConnue, k.connue);
    if (k.connue) EXPECT_EQ(s.DateDerLever, k.attendue);
  }
}

// Two galleries: the entrance gallery hangs on the surface, the branch on
// the entrance gallery at station 1.  The operators' shares count every
// shot of their trips, each trip once, sorted by name; the shot counts from
// the entrance, the precisions of the stations; nothing in the cave moves.
TEST(Statistiques, RattachementsOperateursEtPrecisions) {
  EnvironnementDocument env;
  ReseauCalcul n;
  n.Surface("E", 0, 0, 0);
  TCavite* c = n.Cavite("Grotte");
  TOperateur zoe, bernard, absent;
  zoe.DesignOpe = "Zoé";
  bernard.DesignOpe = "Bernard";
  absent.DesignOpe = "Absent";
  TLever* a = n.Lever(c);
  TLever* b = n.Lever(c);
  a->Operateurs = {&zoe, &bernard};
  b->Operateurs = {&bernard};
  n.Visee(c, "E", "1", 0, 0, 10, a);
  n.Visee(c, "1", "2", 90, 0, 5, b);
  c->AjouteGalerie("Branche");
  n.Visee(c, "1", "3", 180, -30, 8, b);
  n.Visee(c, "3", "4", 180, 0, 4, b)->Exclue = 1;
  n.Regenere();
  n.R().CalculeReseau();
  TPointSpeleo* p3 = n.Point(c, "3");
  p3->PrecisTotX = 0.3;
  p3->PrecisTotY = 0.4;
  p3->PrecisTotZ = 0.2;
  const int levers = c->Levers.Count();

  const TStatistiquesCavite s = StatistiquesCavite(*c);
  EXPECT_EQ(c->Levers.Count(), levers);
  ASSERT_EQ(s.Galeries.size(), 2u);
  const TStatsGalerie* entree = Galerie(s, "Galerie d'entrée");
  const TStatsGalerie* branche = Galerie(s, "Branche");
  ASSERT_TRUE(entree && branche);
  EXPECT_EQ(entree->Rattachement, TRattachement::Surface);
  EXPECT_EQ(Nom(entree->PointRattach), "E");
  EXPECT_EQ(Nom(entree->PtLoinGal), "2");  // 15 m along the survey
  EXPECT_EQ(branche->Rattachement, TRattachement::Galerie);
  EXPECT_EQ(branche->GalerieRattach, entree->Galerie);
  EXPECT_EQ(Nom(branche->PointRattach), "1");
  EXPECT_EQ(branche->NbreViseesGal, 1);
  EXPECT_EQ(branche->NbExcluesGal, 1);
  EXPECT_EQ(Nom(branche->PtMinGal), "3");
  EXPECT_EQ(Nom(branche->PtLoinGal), "4");
  EXPECT_EQ(branche->NbViseesPtLoin, 3);
  // A station the computation could not place is no extreme.
  n.Point(c, "4")->RendCoordonneesIndefinies();
  EXPECT_EQ(Nom(Galerie(StatistiquesCavite(*c), "Branche")->PtMinGal), "3");
  EXPECT_EQ(Nom(Galerie(StatistiquesCavite(*c), "Branche")->PtLoinGal), "3");
  const TPrecisionPoint pr = PrecisionDuPoint(*p3);
  EXPECT_DOUBLE_EQ(pr.Lineaire, 0.5);
  EXPECT_DOUBLE_EQ(pr.Z, 0.2);

  ASSERT_EQ(s.Operateurs.size(), 2u);
  EXPECT_EQ(s.Operateurs[0].Operateur, &bernard);
  EXPECT_EQ(s.Operateurs[0].NbVisees, 4);
  EXPECT_NEAR(s.Operateurs[0].LongTopo, 27, 1e-9);
  EXPECT_EQ(s.Operateurs[0].NbLevers, 2);
  EXPECT_EQ(s.Operateurs[1].Operateur, &zoe);
  EXPECT_EQ(s.Operateurs[1].NbVisees, 1);
  EXPECT_NEAR(s.Operateurs[1].LongTopo, 10, 1e-9);
  EXPECT_EQ(s.Operateurs[1].NbLevers, 1);
}

// A generated loop-free cave with excluded shots against cavern (excluded
// shots written as duplicates): total and plan lengths, vertical range and
// its stations, the number of legs.
TEST(Statistiques, TotauxSelonSurvex) {
  EXIGE_PROGRAMMES("cavern", "dump3d");
  EnvironnementDocument env;
  ReseauCalcul n;
  TCavite* c = testsurvey::GenereCaviteAleatoire(n, {.Visees = 800, .Graine = 11}, "Générée");
  std::mt19937 g(3);
  for (TVisee* v : c->Visees) v->Exclue = std::uniform_int_distribution<int>(0, 9)(g) == 0 ? 1 : 0;
  n.R().CalculeReseau();
  const TStatistiquesCavite s = StatistiquesCavite(*c);
  EXPECT_GT(s.NbExclues, 0);

  testsurvey::EcrivainSvx svx(n.R().Cavites);
  testsupport::DossierTemp dossier;
  const testsurvey::BilanSurvex b = testsurvey::LanceBilanSurvex(svx.Texte(), dossier.Chemin());
  std::cout << "[ oracle  ] Survex cavern (lengths, vertical range, legs)\n";
  ASSERT_TRUE(b.Ok) << b.Sortie;
  EXPECT_NEAR(s.TotalLP, b.Longueur, 0.05);
  EXPECT_NEAR(s.TotalLH, b.LongueurPlan, 0.05);
  EXPECT_NEAR(s.Denivellee(), b.Denivellee, 0.05);
  ASSERT_TRUE(s.PtMax && s.PtMin);
  EXPECT_EQ(svx.Nom(s.PtMax), b.Haut);
  EXPECT_EQ(svx.Nom(s.PtMin), b.Bas);
  EXPECT_EQ(s.NbreVisees + s.NbExclues, b.Visees);
}

}  // namespace
