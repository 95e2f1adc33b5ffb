// The plan digitiser's altitude adjustment without its window, on a small
// level cave: the runs, the levels and their ways back, the correction
// spread in proportion to the lengths, a level undone, the stretches drawn
// by level, the shots written back (checked with Survex's cavern when it is
// installed) and the way of no length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "editor/ajustement_alti.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/garde_contextes.h"
#include "tests/support/oracles.h"
#include "tests/support/reseau_aleatoire.h"
#include "tests/support/reseau_calcul.h"
#include "tests/support/survex_oracle.h"

using namespace editor;
using survey::TPointSpeleo;

namespace {

// The surface point E at altitude 100; level shots E 1 2 3 4 5 of 10, 10,
// 20, 15 and 5 m (50 m from 1 to 5), and the side branch 2 2a1 2a2 of 4 and
// 6 m, all at a slope of 0 but 3-4, which climbs 2 m.
class AjustementAlti : public ::testing::Test {
 protected:
  AjustementAlti() {
    N.Surface("E", 0, 0, 100);
    cavite = N.Cavite("C");
    N.Visee(cavite, "E", "1", 90, 0, 10);
    N.Visee(cavite, "1", "2", 90, 0, 10);
    N.Visee(cavite, "2", "3", 90, 0, 20);
    N.Visee(cavite, "3", "4", 90, std::asin(2.0 / 15) * 180 / std::numbers::pi, 15);
    N.Visee(cavite, "4", "5", 90, 0, 5);
    N.Visee(cavite, "2", "2a1", 0, 0, 4);
    N.Visee(cavite, "2a1", "2a2", 0, 0, 6);
    N.Regenere();
    N.R().CalculeReseau();
  }
  TPointSpeleo* S(const char* nom) { return N.Station(cavite, nom); }
  std::string Noms(std::span<TPointSpeleo* const> l) {
    std::string s;
    for (const TPointSpeleo* p : l) s += (s.empty() ? "" : " ") + p->DesignPTopo;
    return s;
  }
  // The reference at 1, then 5 given an altitude (level 1).
  void PremierNiveau(TAjustementAlti& a, double erreur) {
    a.DecoupeLignesAlti(*cavite);
    a.ValNivDigAlt = 0;
    a.MarqueNiveau(*S("1"), 0);
    a.ValNivDigAlt = 1;
    const double z = S("5")->Z + erreur;
    a.MarqueNiveau(*S("5"), 1);
    a.RepartitAjustement(*cavite, *S("5"), z);
  }
  testsupport::GardeContextes contextes_;
  testsurvey::ReseauCalcul N;
  survey::TCavite* cavite = nullptr;
};

}  // namespace

TEST_F(AjustementAlti, LignesEtNiveaux) {
  TAjustementAlti a;
  S("3")->NiveauAltiDigit = 4;
  a.DecoupeLignesAlti(*cavite);
  ASSERT_EQ(a.ListeLignesAlti.size(), 2u);
  EXPECT_EQ(Noms(a.ListeLignesAlti[0]), "E 1 2 3 4 5");
  EXPECT_EQ(Noms(a.ListeLignesAlti[1]), "2 2a1 2a2") << "the branch starts where it leaves";
  EXPECT_EQ(S("3")->NiveauAltiDigit, -1);
  // The reference: 1 and what lies behind it.
  a.ValNivDigAlt = 0;
  a.MarqueNiveau(*S("1"), 0);
  EXPECT_EQ(a.TotalLp, 10);
  EXPECT_EQ(S("E")->NiveauAltiDigit, 0);
  EXPECT_EQ(Noms(a.ListeRefsAlti), "E");
  // 5's way back stops at 1, which takes the level too.
  EXPECT_NEAR(a.LongueurRetour(*S("5")), 50, 1e-9);
  a.ValNivDigAlt = 1;
  a.MarqueNiveau(*S("5"), 1);
  EXPECT_NEAR(a.TotalLp, 50, 1e-9);
  for (const char* n : {"1", "2", "3", "4", "5"}) EXPECT_EQ(S(n)->NiveauAltiDigit, 1) << n;
  EXPECT_EQ(S("E")->NiveauAltiDigit, 0);
  EXPECT_EQ(S("2a1")->NiveauAltiDigit, -1);
  EXPECT_EQ(Noms(a.ListeRefsAlti), "E 1");
  // The stretches: each begins with the station before a change of level.
  struct Troncon {
    TEtatTroncon etat;
    std::string stations;
  };
  const std::vector<Troncon> attendus = {{TEtatTroncon::Vert, "E"},
                                         {TEtatTroncon::Rouge, "E 1 2 3 4 5"},
                                         {TEtatTroncon::Rouge, "2"},
                                         {TEtatTroncon::Gris, "2 2a1 2a2"}};
  const std::vector<TTronconAlti> t = a.TronconsAlti();
  ASSERT_EQ(t.size(), attendus.size());
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i].Etat, attendus[i].etat) << i;
    EXPECT_EQ(Noms(t[i].Stations), attendus[i].stations) << i;
  }
}

// On a random branched cave the runs are those of the rule read shot by
// shot, each run in a list of its own, and every station met is unlevelled.
TEST(DecoupeLignesAlti, CaviteAleatoire) {
  testsupport::GardeContextes contextes;
  testsurvey::ReseauCalcul n;
  survey::TCavite* c = testsurvey::GenereCaviteAleatoire(n, {.Visees = 600, .Graine = 11});
  n.Regenere();
  n.R().CalculeReseau();
  std::vector<std::vector<TPointSpeleo*>> attendues;
  const TPointSpeleo* fin = nullptr;
  for (const survey::TVisee* v : c->Visees) {
    if (!v->PtOrigCalc || !v->PtCalc) continue;
    if (attendues.empty() || !v->PtOrigCalc->ViseeAvant || v->EstDebutGal() || v->PtCalc->EstAnnexe() ||
        v->PtOrigCalc != fin)
      attendues.push_back({v->PtOrigCalc});
    attendues.back().push_back(v->PtCalc);
    fin = v->PtCalc;
    v->PtOrigCalc->NiveauAltiDigit = v->PtCalc->NiveauAltiDigit = 3;
  }
  ASSERT_GT(attendues.size(), 10u) << "a branched cave";
  TAjustementAlti a;
  // Cut twice: the second cut starts from the first one's arrays.
  for (int fois = 0; fois < 2; ++fois) {
    a.DecoupeLignesAlti(*c);
    ASSERT_EQ(a.ListeLignesAlti.size(), attendues.size());
    for (size_t i = 0; i < attendues.size(); ++i) {
      const std::span<TPointSpeleo* const> l = a.ListeLignesAlti[i];
      EXPECT_TRUE(std::equal(l.begin(), l.end(), attendues[i].begin(), attendues[i].end())) << i;
    }
  }
  for (const TPointSpeleo* p : a.ListeLignesAlti.Stations()) EXPECT_EQ(p->NiveauAltiDigit, -1);
}

TEST_F(AjustementAlti, RepartitionSurCinquanteMetres) {
  TAjustementAlti a;
  const double z5 = S("5")->Z;
  PremierNiveau(a, 1);
  // +1 m over a way of 50 m: 0.02 per metre of each shot of the level.
  for (survey::TVisee* v : cavite->Visees) {
    const bool niveau = v->PtOrigCalc->NiveauAltiDigit == 1 && v->PtCalc->NiveauAltiDigit == 1;
    EXPECT_NEAR(v->AjustementZ, niveau ? 0.02 * v->LCalc : 0, 1e-12)
        << v->PointStation->DesignPTopo << "-" << v->PointVise->DesignPTopo;
  }
  EXPECT_NEAR(S("5")->Z, z5 + 1, 1e-9) << "computed again";
  EXPECT_NEAR(S("3")->Z, 100 + 0.02 * 30, 1e-9);
  // In relative altitudes the error is read against the cave's reference
  // (on the cave as it was measured: the first adjustment's corrections
  // dropped).
  for (survey::TVisee* v : cavite->Visees) v->AjustementZ = 0;
  N.R().CalculeReseau();
  TAjustementAlti r;
  r.vAjustZA = false;
  r.DecoupeLignesAlti(*cavite);
  r.ValNivDigAlt = 0;
  r.MarqueNiveau(*S("1"), 0);
  r.ValNivDigAlt = 1;
  r.MarqueNiveau(*S("2a2"), 1);
  const double dz = S("2a2")->DzPt;
  r.RepartitAjustement(*cavite, *S("2a2"), dz - 2);
  EXPECT_NEAR(S("2a2")->DzPt, dz - 2, 1e-9);
}

TEST_F(AjustementAlti, AnnulationDUnNiveau) {
  TAjustementAlti a;
  const double z2a2 = S("2a2")->Z;
  PremierNiveau(a, 1);
  const double z5 = S("5")->Z;
  // Level 2 on the branch: its way stops at 2, which was on level 1.
  a.ValNivDigAlt = 2;
  a.MarqueNiveau(*S("2a2"), 2);
  EXPECT_NEAR(a.TotalLp, 10, 1e-9);
  EXPECT_EQ(S("2")->NiveauAltiDigit, 2);
  a.RepartitAjustement(*cavite, *S("2a2"), S("2a2")->Z - 0.5);
  EXPECT_NE(S("2a2")->Z, z2a2);
  a.AnnuleNiveau(*cavite);
  EXPECT_EQ(a.ValNivDigAlt, 1);
  EXPECT_EQ(S("2")->NiveauAltiDigit, 1) << "the way's end gets its level back";
  EXPECT_EQ(S("2a1")->NiveauAltiDigit, -1);
  EXPECT_EQ(S("2a2")->NiveauAltiDigit, -1);
  EXPECT_EQ(Noms(a.ListeRefsAlti), "E 1");
  EXPECT_NEAR(S("2a2")->Z, z2a2 + 0.02 * 10, 1e-9) << "only level 1's correction is left";
  EXPECT_NEAR(S("5")->Z, z5, 1e-9);
  // Level 0 is not undone.
  a.AnnuleNiveau(*cavite);
  a.AnnuleNiveau(*cavite);
  EXPECT_EQ(a.ValNivDigAlt, 0);
  EXPECT_EQ(S("1")->NiveauAltiDigit, 0);
}

TEST_F(AjustementAlti, EcritureEtCavern) {
  TAjustementAlti a;
  PremierNiveau(a, 1.25);
  const double z5 = S("5")->Z;
  ASSERT_TRUE(a.FinAjustement(*cavite));
  EXPECT_EQ(a.ValNivDigAlt, -1);
  EXPECT_TRUE(a.ListeRefsAlti.empty());
  // Every shot leaving a station of level 1 is written, 2-2a1 too (with no
  // correction): E-1 and 2a1-2a2 keep their readings.
  const std::vector<std::string> ecrites = {"1-2", "2-3", "3-4", "4-5", "2-2a1"};
  for (const survey::TVisee* v : cavite->Visees) {
    EXPECT_EQ(v->AjustementZ, 0);
    const std::string nom = v->PointStation->DesignPTopo + "-" + v->PointVise->DesignPTopo;
    const bool ecrite = std::find(ecrites.begin(), ecrites.end(), nom) != ecrites.end();
    EXPECT_EQ(v->Typesaisie, ecrite ? survey::SaisieDenivLongueurHoriz : survey::SaisiePenteLongueur) << nom;
  }
  for (const char* n : {"E", "1", "3", "5", "2a2"}) EXPECT_EQ(S(n)->NiveauAltiDigit, -1) << n;
  EXPECT_NEAR(S("5")->Z, z5, 1e-9) << "the written shots keep the levelled altitudes";
  // Nothing levelled: nothing written.
  EXPECT_FALSE(a.FinAjustement(*cavite));
  EXIGE_PROGRAMMES("cavern", "dump3d");
  testsupport::DossierTemp dossier;
  testsurvey::EcrivainSvx svx(N.R().Cavites);
  const testsurvey::ResultatSurvex r = testsurvey::LanceCavern(svx.Texte(), dossier.Chemin());
  ASSERT_TRUE(r.Ok) << r.Erreur;
  // The oracle: cavern on the written shots puts 5 at the typed altitude.
  EXPECT_NEAR(r.Positions.at(svx.Nom(S("5")))[2], z5, 0.01);
  EXPECT_NEAR(r.Positions.at(svx.Nom(S("3")))[2], 100 + 1.25 / 50 * 30, 0.01);
}

TEST_F(AjustementAlti, CheminSansLongueur) {
  // The reference on the entrance and E -> 1 of no length (as the plan
  // digitiser makes at a station without arriving shot): 1 cannot be levelled.
  TAjustementAlti a;
  survey::TVisee* e1 = S("1")->ViseeAvant;
  e1->Long = 0;
  N.R().CalculeReseau();
  a.DecoupeLignesAlti(*cavite);
  a.ValNivDigAlt = 0;
  a.MarqueNiveau(*S("E"), 0);
  EXPECT_EQ(a.LongueurRetour(*S("1")), 0);
  EXPECT_NEAR(a.LongueurRetour(*S("2")), 10, 1e-9);
  // Forced through, the spread changes nothing and writes nothing not finite.
  a.ValNivDigAlt = 1;
  a.MarqueNiveau(*S("1"), 1);
  a.RepartitAjustement(*cavite, *S("1"), 120);
  for (const survey::TVisee* v : cavite->Visees) EXPECT_EQ(v->AjustementZ, 0);
  a.FinAjustement(*cavite);
  for (const survey::TVisee* v : cavite->Visees) {
    EXPECT_TRUE(std::isfinite(v->Deniv) && std::isfinite(v->LH));
    EXPECT_TRUE(std::isfinite(v->PtCalc->Z));
  }
}
