// Long sections and elevations: the entry and section records at their
// levels, the upkeep of the shot list, the copies, and the computation of
// developed, oriented and projected elevations over one or two caves with
// their outlines, splay ends and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/donnees_coupe_long.h"
#include "tests/drawing/outils_motifs.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/outils_coupes.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace {

using namespace drawing;
using foundation::TTypeDeDessin;
using testcoupes::Calcul;
using testcoupes::TCavite;
using testcoupes::TPointSpeleo;
using testcoupes::TVisee;

constexpr double kPi = std::numbers::pi;
// Gives the projected lengths of the oriented cases: a 10 m shot at 45 degrees to the elevation
// plane covers 10/√2, about 7.07 m, along it.
const double kRacine2 = std::sqrt(2.0);

// Reads the whole fixture file as bytes. The path starts at the source directory given by the
// build, so the tests do not depend on the working directory.
std::string Fixture(const std::string& nom) {
  return testsupport::LitOctets(std::string(GRAVELUNE_SOURCE_DIR) + "/tests/drawing/fixtures/" + nom);
}

// --- Records and shot lists --------------------------------------------------------------------

// The network of the fixtures: E1 on the surface; cave A with shots 0: E1-1,
// 1: 1-2, 2: 2-3; cave B with shot 0: E1-10.
class CoupesLongues : public ::testing::Test {
 protected:
  // Stations are placed by plan coordinates only, and E1 goes into the first cave of the list,
  // where both caves' first shots start. PrepareDocument runs last, once every station and shot
  // exists. The shots are kept by index so that v[i] matches a->LaVisee(i).
  CoupesLongues() {
    r.Station(r.Cavites.First(), "E1", 0, 0);
    a = r.Cavite("A");
    r.Station(a, "1", 0, 10);
    r.Station(a, "2", 10, 10);
    r.Station(a, "3", 10, 25);
    v[0] = r.Visee(a, "E1", "1");
    v[1] = r.Visee(a, "1", "2");
    v[2] = r.Visee(a, "2", "3");
    b = r.Cavite("B");
    r.Station(b, "10", 0, -10);
    w = r.Visee(b, "E1", "10");
    r.PrepareDocument();
  }

  // Declared before r, so it is built before the network and destroyed after it.
  testdessin::Contexte contexte;
  testdessin::Reseau r;
  TCavite* a = nullptr;
  TCavite* b = nullptr;
  TVisee* v[3] = {};
  TVisee* w = nullptr;
};

TEST_F(CoupesLongues, EntryRecordsAtTheirLevels) {
  // Below level 509 the cave is the last one read: make it A.
  survey::ContexteSurvey().LectureReseau.ListesViseesLues.pop_back();
  struct Cas {
    const char* fichier;
    int32_t niveau;
    std::vector<std::pair<int, int8_t>> entrees;  // shot of A, direction
  };
  // Each fixture holds as many records as it has listed entries, read back to back from one
  // stream. At level 219 two entries follow each other: shot 2 reversed, then shot 1 forwards.
  const Cas cas[] = {
      {"entree_coupe_219.bin", 219, {{2, -1}, {1, 1}}},
      {"entree_coupe_220.bin", 220, {{2, -2}}},
      {"entree_coupe_507.bin", 507, {{2, 3}}},
      {"entree_coupe_509.bin", 509, {{1, -1}}},
  };
  for (const Cas& t : cas) {
    foundation::TFluxMemoire f(Fixture(t.fichier));
    // n lives for the whole iteration, so every record of this fixture is read under the same
    // level.
    testmotifs::Niveau n(t.niveau);
    for (const auto& [visee, sens] : t.entrees) {
      TViseeCoupe e;
      ASSERT_TRUE(e.LitObjet(f)) << t.fichier;
      EXPECT_EQ(e.UneVisee, a->LaVisee(visee)) << t.fichier;
      EXPECT_EQ(e.SensVisee, sens) << t.fichier;
    }
    // A record that reads too few bytes for its level leaves bytes over here; one that reads too
    // many makes a later read fail.
    EXPECT_EQ(f.Restant(), 0u) << t.fichier;
  }
}

TEST_F(CoupesLongues, Level203SectionHoldsOnlyItsDrawing) {
  foundation::TFluxMemoire f(Fixture("coupe_long_203.bin"));
  testmotifs::Niveau n(203);
  TDonneesCoupeLong c;
  // At this level the record yields a whole section with no entries, no name and no page layouts,
  // and the stream must still be consumed to its end.
  ASSERT_TRUE(c.LitObjet(f));
  EXPECT_EQ(f.Restant(), 0u);
  EXPECT_FALSE(c.Partielle);
  EXPECT_TRUE(c.ViseesCoupe.Vide());
  EXPECT_TRUE(c.DesignCoupe.empty());
  EXPECT_TRUE(c.MisesEnPageCoupe.Vide());
}

TEST_F(CoupesLongues, EntriesTakeTheShotsDirections) {
  TListeDonneesCoupe liste;
  liste.CaviteProprio = a;
  // true makes the section partial, as the reference-shot check below shows. The list hands back
  // the same object it then holds at index 0.
  TDonneesCoupeLong* c = liste.AjouteDonneeCoupe(TTypeDeDessin::tddAltiOr, &a->Visees, true, "P");
  EXPECT_EQ(liste.UneDonneeCoupe(0), c);
  EXPECT_EQ(c->CavProprio, a);
  EXPECT_EQ(c->TypeDeDessin(), TTypeDeDessin::tddAltiOr);
  EXPECT_EQ(c->DesignCoupe, "P");
  // A partial section keeps its own reference shots.
  EXPECT_EQ(c->ViseesDeRef().ListeCavite(), nullptr);
  v[1]->SensDessinCoupeOr = -2;
  v[2]->SensDessinCoupeOr = 300;  // only the low byte is kept
  c->AjouteViseeCoupe(v[1]);
  c->AjouteViseeCoupe(v[2]);
  EXPECT_EQ(c->SensViseeCoupe(0), -2);
  // 300 is 256 + 44, so keeping the low byte leaves 44. -2 fits in a byte and is kept as is.
  EXPECT_EQ(c->SensViseeCoupe(1), 44);
  EXPECT_TRUE(c->ViseeExiste(v[2]));
  EXPECT_FALSE(c->ViseeExiste(v[0]));
  // Partial: the entries follow the shots, the shots the entries.
  v[1]->SensDessinCoupeOr = 3;
  // Copies each shot's current direction into its entry, so v[1]'s entry now reads 3.
  c->MajListeViseesCoupe(a->Visees);
  EXPECT_EQ(c->SensViseeCoupe(0), 3);
  c->ViseesCoupe.UnObjet(0)->SensVisee = -1;
  // The other way round: entry 0's -1 is written back to v[1], and the reference list holds the
  // two shots that have entries.
  c->MajListeViseesDeRef();
  EXPECT_EQ(v[1]->SensDessinCoupeOr, -1);
  EXPECT_EQ(c->ViseesDeRef().Count(), 2);
  // Whole: the entries are the shots not drawn forwards.
  TDonneesCoupeLong* totale = liste.AjouteDonneeCoupe(TTypeDeDessin::tddAltiOr, &a->Visees, false, "T");
  totale->AjouteViseeCoupe(v[0]);
  v[0]->SensDessinCoupeOr = 1;
  v[2]->SensDessinCoupeOr = 0;
  // Worked case: v[0] is forwards (1), so its entry is dropped. v[1] still has -1 from above and
  // v[2] has 0, so the entries become v[1], v[2] in cave order.
  totale->MajListeViseesCoupe(a->Visees);
  ASSERT_EQ(totale->ViseesCoupe.Count(), 2);
  EXPECT_EQ(totale->LaViseeCoupe(0), v[1]);
  EXPECT_EQ(totale->LaViseeCoupe(1), v[2]);
  // The windows draw every shot forwards when they open; the whole section's
  // entries give its shots their directions back, and it keeps the cave's
  // shots as reference.
  for (TVisee* s : a->Visees) s->SensDessinCoupeOr = 1;
  // v[1] gets its -1 back and v[2] its 0 from the entries. v[0] has no entry and keeps the forward
  // value set by the loop.
  totale->MajListeViseesDeRef();
  EXPECT_EQ(v[0]->SensDessinCoupeOr, 1);
  EXPECT_EQ(v[1]->SensDessinCoupeOr, -1);
  EXPECT_EQ(v[2]->SensDessinCoupeOr, 0);
  EXPECT_EQ(totale->ViseesDeRef().ListeCavite(), &a->Visees);
}

TEST_F(CoupesLongues, CavesOfASection) {
  TDonneesCoupeLong c;
  c.Partielle = true;
  c.CavProprio = b;
  c.AjouteViseeCoupe(v[1]);
  c.AjouteViseeCoupe(w);
  c.AjouteViseeCoupe(v[2]);
  // Partial: the caves come in the order their entries first appear, v[1] of A before w of B,
  // whoever the owner is.
  c.GenereListeCavitesCoupe();
  EXPECT_EQ(c.ListeCavitesCoupe, (std::vector<TCavite*>{a, b}));
  c.Partielle = false;
  // Whole: the owner B comes first, then the other caves of the entries.
  c.GenereListeCavitesCoupe();
  EXPECT_EQ(c.ListeCavitesCoupe, (std::vector<TCavite*>{b, a}));
  // Only cave B's shots and points stay.
  ContexteDrawing().Dessin.CaviteDessinCourante = a;
  c.DefViseesDeRef(&a->Visees);
  auto ligne = std::make_unique<TObjetDonneesBasique>();
  for (TVisee* s : {v[1], w}) {
    auto p = std::make_unique<TPointDessin>();
    p->VisRefDessin = s;
    ligne->Points.Add(std::move(p));
  }
  TObjetDonneesBasique* l = c.ListeDonneesDessin.AjouteDonneesDessin(std::move(ligne));
  auto section = std::make_unique<TDonneesCoupe>();
  section->PointDeCoupe->VisRefDessin = v[1];
  section->PointPosition->VisRefDessin = w;
  TDonneesCoupe* s = c.ListeCoupes.Add(std::move(section));
  // Entries of other caves are removed. Drawing and section points are kept, but those on v[1]
  // lose their shot, while those on w are untouched.
  c.NettoieAutresCav(b);
  ASSERT_EQ(c.ViseesCoupe.Count(), 1);
  EXPECT_EQ(c.LaViseeCoupe(0), w);
  EXPECT_EQ(l->LePointDessin(0)->VisRefDessin, nullptr);
  EXPECT_EQ(l->LePointDessin(1)->VisRefDessin, w);
  EXPECT_EQ(s->PointDeCoupe->VisRefDessin, nullptr);
  EXPECT_EQ(s->PointPosition->VisRefDessin, w);
}

TEST_F(CoupesLongues, SectionsLeftWithoutShots) {
  struct Cas {
    const char* nom;
    bool partielle;
    std::vector<int> visees;  // -1: an entry without shot
    std::vector<int> effacees;
    bool vide, aEffacer, videApres;
    int restantes;
  };
  // Reading the table: a partial section is empty when none of its entries keeps a live shot. An
  // entry with no shot makes the section empty but not to be erased, and then only the erased
  // shot's entry is dropped. A whole section whose only entry is erased loses that entry but is
  // reported neither empty nor to erase.
  const Cas cas[] = {
      {"partielle sans entrée", true, {}, {}, true, true, true, 0},
      {"partielle intacte", true, {0, 1}, {}, false, false, false, 2},
      {"partielle à moitié effacée", true, {0, 1}, {1}, false, false, false, 1},
      {"partielle toute effacée", true, {0, 1}, {0, 1}, true, true, true, 0},
      {"partielle avec une entrée sans visée", true, {-1, 1}, {1}, true, false, false, 1},
      {"totale toute effacée", false, {0}, {0}, false, false, false, 0},
  };
  for (const Cas& t : cas) {
    // The three shots are shared by every case of this loop, so each case starts with none of them
    // erased.
    for (TVisee* s : v) s->AEffacer = false;
    for (int i : t.effacees) v[i]->AEffacer = true;
    TDonneesCoupeLong c;
    c.Partielle = t.partielle;
    for (int i : t.visees) {
      auto e = std::make_unique<TViseeCoupe>();
      e->UneVisee = i < 0 ? nullptr : v[i];
      c.ViseesCoupe.Add(std::move(e));
    }
    EXPECT_EQ(c.CoupeVide(), t.vide) << t.nom;
    EXPECT_EQ(c.TesteAEffacer(), t.aEffacer) << t.nom;
    EXPECT_EQ(c.MajViseesEffacees(), t.videApres) << t.nom;
    EXPECT_EQ(c.ViseesCoupe.Count(), t.restantes) << t.nom;
  }
}

TEST_F(CoupesLongues, TheCavesUpkeepDeletesPartialSectionsLeftEmpty) {
  // Three sections share v[1]. Vidée has nothing else, Reste also has v[2], and the cave's whole
  // section holds v[1] too. LeDessinAlti points at the section about to be emptied.
  TAnnexeDessinCavite& annexe = testdessin::Annexe(a);
  TListeDonneesCoupe& liste = annexe.LesCoupesLong;
  TDonneesCoupeLong* videe = liste.AjouteDonneeCoupe(TTypeDeDessin::tddAltiDev, {}, true, "Vidée");
  videe->AjouteViseeCoupe(v[1]);
  TDonneesCoupeLong* reste = liste.AjouteDonneeCoupe(TTypeDeDessin::tddAltiDev, {}, true, "Reste");
  reste->AjouteViseeCoupe(v[1]);
  reste->AjouteViseeCoupe(v[2]);
  annexe.LeDessinAltiOr->AjouteViseeCoupe(v[1]);
  annexe.LeDessinAlti = videe;
  v[1]->AEffacer = true;
  // Erasing v[1] deletes only Vidée. Reste keeps v[2] in its entries and its reference shots. The
  // whole section is emptied but kept, and LeDessinAlti falls back to it instead of pointing at
  // the deleted section.
  annexe.EffaceObjetsSansPoints();
  // One section comes before the two added here, so two remain once Vidée goes, and Reste moves to
  // index 1.
  ASSERT_EQ(liste.Count(), 2);
  EXPECT_EQ(liste.UneDonneeCoupe(1), reste);
  EXPECT_EQ(reste->ViseesCoupe.Count(), 1);
  EXPECT_EQ(reste->ViseesDeRef().Count(), 1);
  EXPECT_TRUE(annexe.LeDessinAltiOr->ViseesCoupe.Vide());
  EXPECT_EQ(annexe.LeDessinAlti, annexe.LeDessinAltiOr);
  v[1]->AEffacer = false;
}

TEST_F(CoupesLongues, CopiesOfASection) {
  TDonneesCoupeLong c;
  c.Partielle = true;
  c.CavProprio = a;
  c.DesignCoupe = "Méandre";
  c.ListeDonneesDessin.TypeDeDessin = TTypeDeDessin::tddAltiProj;
  c.AngleCoupeProj = 1.25;
  c.EchelleDessin = 250;
  c.AjouteViseeCoupe(v[1]);
  c.AjouteViseeCoupe(v[2]);
  // The second entry, v[2], is fixed reversed, and both copies must carry -2.
  c.ViseesCoupe.UnObjet(1)->SensVisee = -2;
  c.DefViseesDeRef({});
  ContexteDrawing().Dessin.CaviteDessinCourante = a;
  // The line's points refer to shots of the current drawing cave. Its first point lies on v[1], as
  // the duplicate's check shows.
  testdessin::Ligne(c.ListeDonneesDessin, {{1, 11}, {5, 11}});
  // Into another document: only the shots that have an equivalent.
  TVisee equivalente;
  v[2]->ViseeEquiv = &equivalente;
  // v[1] has no equivalent, so its entry is dropped. v[2]'s entry maps to the equivalent and keeps
  // its direction. No drawing object is carried over.
  auto importee = CopieCoupeLongEquiv(c);
  EXPECT_TRUE(importee->Partielle);
  EXPECT_EQ(importee->DesignCoupe, "Méandre");
  EXPECT_EQ(importee->TypeDeDessin(), TTypeDeDessin::tddAltiProj);
  EXPECT_EQ(importee->AngleCoupeProj, 1.25);
  EXPECT_EQ(importee->EchelleDessin, 250);
  ASSERT_EQ(importee->ViseesCoupe.Count(), 1);
  EXPECT_EQ(importee->LaViseeCoupe(0), &equivalente);
  EXPECT_EQ(importee->SensViseeCoupe(0), -2);
  EXPECT_EQ(importee->ListeDonneesDessin.NombreElements(), 0);
  // In the same cave: every entry and the drawing.
  auto double_ = DupliqueCoupeLong(c);
  EXPECT_EQ(double_->CavProprio, a);
  EXPECT_EQ(double_->ViseesCoupe.Count(), 2);
  EXPECT_EQ(double_->SensViseeCoupe(1), -2);
  EXPECT_EQ(double_->ViseesDeRef().Count(), 2);
  EXPECT_EQ(double_->ListeDonneesDessin.LesMultiPoints.Count(), 1);
  EXPECT_EQ(double_->ListeDonneesDessin.LesMultiPoints.First()->LePointDessin(0)->VisRefDessin, v[1]);
  // equivalente is a local of this test, so the link is cleared to keep v[2] from holding its
  // address.
  v[2]->ViseeEquiv = nullptr;
}

TEST_F(CoupesLongues, CleaningDropsShotsThatLeftTheNetwork) {
  TCavite horsReseau;
  TVisee orpheline;
  orpheline.CavDeLaVis = &horsReseau;
  // A shot taken out of cave A's list (kept alive here).
  std::unique_ptr<TVisee> sortie = a->Visees.Extract(2);
  TDonneesCoupeLong c;
  c.Partielle = true;
  c.CavProprio = a;
  // Five entries: v[0] of A, a shot of a cave outside the network, B's shot w, the extracted v[2],
  // and v[1], set to -1 below.
  for (TVisee* s : {v[0], &orpheline, w, v[2], v[1]}) c.AjouteViseeCoupe(s);
  c.ViseesCoupe.UnObjet(4)->SensVisee = -1;
  // Entries whose shot is outside the network, or no longer in its cave's list, are removed, and
  // the rest keep their order. w of cave B stays. Directions go back to the shots, as v[1]'s -1
  // shows.
  NettoieViseesCoupeLong(c);
  ASSERT_EQ(c.ViseesCoupe.Count(), 3);
  EXPECT_EQ(c.LaViseeCoupe(0), v[0]);
  EXPECT_EQ(c.LaViseeCoupe(1), w);
  EXPECT_EQ(c.LaViseeCoupe(2), v[1]);
  EXPECT_EQ(v[1]->SensDessinCoupeOr, -1);
  // Hands v[2] back to A, since sortie would otherwise destroy it at the end of this scope while
  // the fixture still points at it.
  a->Visees.Add(std::move(sortie));
}

// --- Elevations ----------------------------------------------------------------------------------

// A whole section of the computed cave, of the given kind.
TDonneesCoupeLong* Section(TCavite* c, TTypeDeDessin type) {
  // The same whole section serves every kind; only its drawing type changes before each
  // computation.
  TDonneesCoupeLong* s = testdessin::Annexe(c).LeDessinAltiOr;
  s->ListeDonneesDessin.TypeDeDessin = type;
  return s;
}

TEST(Elevations, DevelopedElevation) {
  struct Cas {
    const char* nom;
    double az[2];
    bool inverse;  // the second shot is reversed by the user
    double slh[2];
  };
  const Cas cas[] = {
      // A cave going exactly north: drawn to the right, not collapsed.
      {"plein nord", {0, 0}, false, {10, 20}},
      {"plein sud", {180, 180}, false, {10, 20}},
      {"vers l'est", {90, 90}, false, {10, 20}},
      {"seconde visée inversée", {90, 90}, true, {10, 0}},
      {"coude", {90, 180}, false, {10, 20}},
  };
  for (const Cas& t : cas) {
    Calcul k;
    TCavite* c = k.Cavite("Développée");
    k.Visee(c, "E1", "1", t.az[0], 0, 10);
    // Worked case: 20/√3 m at -30 degrees is 10 m horizontally and 10/√3 m down. Station 2
    // therefore lies at 20 going forwards, or at 0 when the shot is reversed, whatever the
    // azimuths.
    TVisee* v = k.Visee(c, "1", "2", t.az[1], -30, 20 / std::sqrt(3.0));
    k.Calcule();
    // Set after the network computation and before the drawing, which turns it into a SensCoupe of
    // -1.
    v->SensCoupeInverse = t.inverse;
    TDonneesCoupeLong* s = Section(c, TTypeDeDessin::tddAltiDev);
    CalculeDessinCoupeLong(*s);
    EXPECT_NEAR(k(c, "1")->Slh, t.slh[0], 1e-9) << t.nom;
    EXPECT_NEAR(k(c, "2")->Slh, t.slh[1], 1e-9) << t.nom;
    // The slope in the elevation plane.
    EXPECT_NEAR(k(c, "2")->PenteAvt, std::atan2(t.slh[1] - t.slh[0], -20 / std::sqrt(3.0) / 2), 1e-9) << t.nom;
    EXPECT_EQ(v->SensCoupe, t.inverse ? -1 : 1) << t.nom;
  }
}

// Loops closing on the entrance the cave starts from, and a cave going west
// (drawn towards negative abscissae) to a surface point that a second cave,
// computed after it, starts from: in the developed and the oriented
// elevation of the first cave every shot but the loop-closing one is drawn at
// its horizontal length, each station where the shot reaching it first puts
// it.
TEST(Elevations, LoopClosingShotsMoveNoStation) {
  struct Tir {
    const char *de, *a;
    double az, pente, longueur;
  };
  struct Cas {
    const char* nom;
    std::vector<Tir> visees;    // of the drawn cave; the last closes a loop when fermee
    bool fermee;
    std::vector<Tir> seconde;  // a second cave's, from E2, with a loop
  };
  // E2's surface position is where the 6 m shot at -10 degrees ends, starting 10 m west of E1: 6
  // cos 10° further west and 6 sin 10° lower. The shot reaching E2 therefore agrees with its
  // coordinates.
  const double c10 = 6 * std::cos(10 * kPi / 180), s10 = 6 * std::sin(10 * kPi / 180);
  const Cas cas[] = {
      {"bouclée sur l'entrée", {{"E1", "1", 0, -20, 10}, {"1", "2", 90, 0, 8}, {"2", "E1", 225, 20, 11}}, true, {}},
      {"point de surface d'une seconde cavité",
       {{"E1", "1", 270, 0, 10}, {"1", "E2", 270, -10, 6}},
       false,
       {{"E2", "X1", 180, 0, 5}, {"X1", "X2", 270, 0, 4}, {"X2", "X3", 0, 0, 4}, {"X3", "X1", 90, 0, 4.2}}},
  };
  for (const Cas& k : cas)
    for (const TTypeDeDessin type : {TTypeDeDessin::tddAltiDev, TTypeDeDessin::tddAltiOr}) {
      SCOPED_TRACE(std::string(k.nom) + (type == TTypeDeDessin::tddAltiOr ? ", orientée" : ", développée"));
      Calcul calcul;
      TCavite* c = calcul.Cavite("Boucle");
      // Placed in every case, though only the second case reaches it.
      calcul.n.Surface("E2", -10 - c10, 0, -s10);
      std::vector<TVisee*> visees;
      for (const Tir& t : k.visees) visees.push_back(calcul.Visee(c, t.de, t.a, t.az, t.pente, t.longueur));
      if (!k.seconde.empty()) {
        TCavite* b = calcul.n.Cavite("Seconde");
        for (const Tir& t : k.seconde) calcul.Visee(b, t.de, t.a, t.az, t.pente, t.longueur);
      }
      calcul.Calcule();
      calcul.n.R().LaCaviteActive = c;
      CalculeDessinCoupeLong(*Section(c, type));
      // The starting entrance stays at abscissa 0 in both kinds.
      EXPECT_NEAR(calcul.n.Surface("E1")->Slh, 0, 1e-9);
      // The closing shot is last in the list and is left out, since both of its ends were placed
      // by earlier shots.
      for (size_t i = 0; i + (k.fermee ? 1 : 0) < visees.size(); ++i) {
        const Tir& t = k.visees[i];
        const TVisee* v = visees[i];
        EXPECT_NEAR(std::fabs(v->PtCalc->Slh - v->PtOrigCalc->Slh), t.longueur * std::cos(t.pente * kPi / 180), 1e-9)
            << t.de << " -> " << t.a;
      }
    }
}

// E1 (0, 0) - 1 (7.07, 7.07) - 2 (14.14, 0): the main direction is east.
class Orientee : public ::testing::Test {
 protected:
  Orientee() {
    c = k.Cavite("Orientée");
    v1 = k.Visee(c, "E1", "1", 45, 0, 10);
    v2 = k.Visee(c, "1", "2", 135, 0, 10);
    k.Calcule();
    s = Section(c, TTypeDeDessin::tddAltiOr);
  }
  // Abscissa of a station of the fixture's cave after the last computation.
  double Slh(const char* nom) { return k(c, nom)->Slh; }

  Calcul k;
  TCavite* c = nullptr;
  TVisee* v1 = nullptr;
  TVisee* v2 = nullptr;
  TDonneesCoupeLong* s = nullptr;
};

TEST_F(Orientee, UnsetOrientationUsesTheMainDirectionAndZeroIsNorth) {
  struct Cas {
    double angle;
    double slh2;
  };
  // -1000 leaves the orientation unset and gives east, like π/2: both shots go right, 10 + 10 =
  // 20. Facing north (0), shot 1 at 45° goes right and shot 2 at 135° goes left, 10 - 10 = 0.
  // South (π) mirrors this: -10, then 0.
  const Cas cas[] = {{-1000, 20}, {0, 0}, {kPi, 0}, {kPi / 2, 20}};
  for (const Cas& t : cas) {
    s->AngleCoupeProj = t.angle;
    CalculeDessinCoupeLong(*s);
    EXPECT_NEAR(Slh("1"), t.angle == kPi ? -10 : 10, 1e-9) << t.angle;
    EXPECT_NEAR(Slh("2"), t.slh2, 1e-9) << t.angle;
  }
  EXPECT_TRUE(s->ListePolyGal.Orientee);
  EXPECT_FALSE(s->ListePolyGal.Projetee);
}

TEST_F(Orientee, ShotDirectionsOfTheOrientedElevation) {
  struct Cas {
    int32_t sens;
    double slh2;
  };
  // Forward, reversed, fixed both ways, projected length, vertical.
  const Cas cas[] = {{1, 20}, {-1, 0}, {2, 20}, {-2, 0}, {3, 10 + 10 / kRacine2}, {-3, 10 - 10 / kRacine2}, {0, 10}};
  // Facing east, 3 draws shot 2 at its length along the plane, 10 cos 45° = 10/√2, forwards, and
  // -3 draws it backwards. 0 draws the shot vertically, which leaves station 2 at 10.
  for (const Cas& t : cas) {
    v2->SensDessinCoupeOr = t.sens;
    CalculeDessinCoupeLong(*s);
    EXPECT_NEAR(Slh("2"), t.slh2, 1e-9) << t.sens;
  }
}

TEST_F(Orientee, FixedDirectionsSurviveAChangeOfOrientation) {
  // The first computation faces north and turns v1's direction into fixed forwards (2). v2's
  // projected-length 3 is kept.
  s->FixeSensVisee = true;
  v2->SensDessinCoupeOr = 3;
  s->AngleCoupeProj = 0;
  CalculeDessinCoupeLong(*s);
  EXPECT_EQ(v1->SensDessinCoupeOr, 2);
  EXPECT_EQ(v2->SensDessinCoupeOr, 3);  // a projected length is kept
  const double premier[2] = {Slh("1"), Slh("2")};
  // Facing south would reverse v1, but its fixed direction keeps station 1 where it was. A further
  // computation gives the same abscissae.
  s->AngleCoupeProj = kPi;
  CalculeDessinCoupeLong(*s);
  EXPECT_EQ(v1->SensDessinCoupeOr, 2);
  EXPECT_NEAR(Slh("1"), premier[0], 1e-9);
  CalculeDessinCoupeLong(*s);
  EXPECT_NEAR(Slh("1"), premier[0], 1e-9);
  EXPECT_NEAR(Slh("2"), premier[1], 1e-9);
  EXPECT_EQ(v1->SensCoupe, 1);
}

TEST_F(Orientee, ADirectionChangeStartsANewOutline) {
  // The checks read the ceiling 2 above and the floor 1 below each station.
  for (const char* p : {"E1", "1", "2", "3"}) k.Dimensions(c, p, 1, 1, 2, 1);
  // Adds 2→3 towards the north-west. Shot 2 goes right and this shot goes left, so the outline
  // breaks at 2.
  k.Visee(c, "2", "3", 315, 0, 10);
  k.Calcule();
  CalculeDessinCoupeLong(*s);
  ASSERT_EQ(v2->SensCoupe, 1);
  const TListPolyGal& l = s->ListePolyGal;
  ASSERT_EQ(l.Count(), 2);
  const tPolyGal& premier = *l.UnePolyGal(0);
  const tPolyGal& second = *l.UnePolyGal(1);
  // The first outline: the ceiling on the left at E1, 1 and 2.
  ASSERT_EQ(premier.BordGauche.size(), 3u);
  EXPECT_NEAR(premier.BordGauche[2].X, 20, 1e-9);
  EXPECT_NEAR(premier.BordGauche[2].Y, k(c, "2")->Z + 2, 1e-9);
  // The outline broken at 2 is left open, while the one ending at 3 is closed.
  EXPECT_FALSE(premier.fermee);
  // The second starts at 2 going left: the ceiling on the right.
  ASSERT_EQ(second.BordDroit.size(), 2u);
  EXPECT_NEAR(second.BordDroit[0].X, 20, 1e-9);
  EXPECT_NEAR(second.BordDroit[0].Y, k(c, "2")->Z + 2, 1e-9);
  EXPECT_NEAR(second.BordDroit[1].X, 10, 1e-9);
  EXPECT_NEAR(second.BordGauche[1].Y, k(c, "3")->Z - 1, 1e-9);
  EXPECT_TRUE(second.fermee);
}

TEST(Elevations, ProjectedElevationAndItsInclination) {
  Calcul k;
  TCavite* c = k.Cavite("Projetée");
  k.Visee(c, "E1", "1", 45, -10, 10);
  k.Visee(c, "1", "2", 135, 20, 10);
  k.Calcule();
  TDonneesCoupeLong* s = Section(c, TTypeDeDessin::tddAltiProj);
  // The plane faces east, so each shot counts by its east component, which is cos 45° of its
  // horizontal length for both azimuths 45 and 135.
  s->AngleCoupeProj = kPi / 2;
  for (double i : {0.0, kPi / 6}) {
    s->InclinaisonCoupe = i;
    // ZCalc is reset before each run so the checks see only what this computation writes. With no
    // inclination it is left at 0.
    for (const char* p : {"1", "2"}) k(c, p)->ZCalc = 0;
    CalculeDessinCoupeLong(*s);
    // Horizontal lengths times the east component: m1 = cos 45° · 10 cos 10° and m2 = cos 45° · 10
    // cos 20°.
    const double m1 = std::cos(kPi / 4) * 10 * std::cos(10 * kPi / 180);
    const double m2 = std::cos(kPi / 4) * 10 * std::cos(20 * kPi / 180);
    EXPECT_NEAR(k(c, "1")->Slh, m1, 1e-9) << i;
    EXPECT_NEAR(k(c, "2")->Slh, m1 + m2, 1e-9) << i;
    if (i != 0) {
      // Tilted by i, a station's height mixes its abscissa and its real drop: Z = Slh sin i + ΔZ
      // cos i, with ΔZ = -10 sin 10° for shot 1 and +10 sin 20° for shot 2.
      const double z1 = m1 * std::sin(i) - 10 * std::sin(10 * kPi / 180) * std::cos(i);
      EXPECT_NEAR(k(c, "1")->ZCalc, z1, 1e-9);
      EXPECT_NEAR(k(c, "2")->ZCalc, z1 + m2 * std::sin(i) + 10 * std::sin(20 * kPi / 180) * std::cos(i), 1e-9);
    } else {
      EXPECT_EQ(k(c, "1")->ZCalc, 0);
    }
  }
  EXPECT_TRUE(s->ListePolyGal.Projetee);
}

TEST(Elevations, ProjectedElevationOverTwoCaves) {
  struct Cas {
    bool activeA;
    double slh[4];  // E1, 1, E2, 20
  };
  // E2 lies 50 m from E1 at an azimuth whose sine is 0.6: 30 m along the
  // east-facing plane.
  const Cas cas[] = {{true, {0, 10, 30, 40}}, {false, {-30, -20, 0, 10}}};
  for (const Cas& t : cas) {
    Calcul k;
    k.n.Surface("E2", 30, 40, 0);
    TCavite* a = k.Cavite("A");
    TVisee* va = k.Visee(a, "E1", "1", 90, 0, 10);
    TCavite* b = k.n.Cavite("B");
    TVisee* vb = k.Visee(b, "E2", "20", 90, 0, 10);
    k.Calcule();
    // The abscissae start from the active cave's entrance. When A is active E1 is at 0; when B is
    // active E2 is at 0; the other cave is shifted by 30 either way.
    k.n.R().LaCaviteActive = t.activeA ? a : b;
    TListeDonneesCoupe& liste = testdessin::Annexe(a).LesCoupesLong;
    // A partial section of A that holds one shot of each cave. Its cave list follows the entries,
    // A then B, whichever cave is active.
    TDonneesCoupeLong* s = liste.AjouteDonneeCoupe(TTypeDeDessin::tddAltiProj, {}, true, "Deux cavités");
    s->AjouteViseeCoupe(va);
    s->AjouteViseeCoupe(vb);
    s->MajListeViseesDeRef();
    s->AngleCoupeProj = kPi / 2;
    CalculeDessinCoupeLong(*s);
    EXPECT_EQ(s->ListeCavitesCoupe, (std::vector<TCavite*>{a, b}));
    int i = 0;
    for (TPointSpeleo* p : {k(a, "E1"), k(a, "1"), k(b, "E2"), k(b, "20")})
      EXPECT_NEAR(p->Slh, t.slh[i++], 1e-9) << t.activeA << " " << p->DesignPTopo;
    // Each cave's shots were outlined.
    EXPECT_EQ(s->ListePolyGal.Count(), 2);
  }
}

TEST(Elevations, SplayEndsFollowTheirShot) {
  struct Cas {
    TTypeDeDessin type;
    bool inverse;
    double slh;
  };
  // A splay 2 m east and 1 m up at station 1 of an east-going cave.
  const Cas cas[] = {
      {TTypeDeDessin::tddAltiDev, false, 12},
      {TTypeDeDessin::tddAltiDev, true, -12},
      {TTypeDeDessin::tddAltiOr, false, 12},
      {TTypeDeDessin::tddAltiProj, false, 12},
  };
  for (const Cas& t : cas) {
    Calcul k;
    TCavite* c = k.Cavite("Habillée");
    TVisee* v = k.Visee(c, "E1", "1", 90, 0, 10);
    k.Visee(c, "1", "2", 90, 0, 10);
    // The splay at 90° and atan(0.5) over √5 m is 2 m horizontal and 1 m up. It therefore ends 2
    // past station 1's abscissa of 10, at 12, or at -12 when the shot is reversed and drawn
    // leftwards.
    testcoupes::TViseeHabi* h = k.Habi(v, false, 90, std::atan(0.5) * 180 / kPi, std::sqrt(5.0));
    k.Calcule();
    v->SensCoupeInverse = t.inverse;
    // A wrong height set beforehand shows that the computation rewrites it as the height of
    // station 1 plus 1.
    h->Z = 99;
    TDonneesCoupeLong* s = Section(c, t.type);
    s->AngleCoupeProj = kPi / 2;
    CalculeDessinCoupeLong(*s);
    EXPECT_NEAR(h->SlH, t.slh, 1e-9) << static_cast<int>(t.type) << t.inverse;
    EXPECT_NEAR(h->Z, k(c, "1")->Z + 1, 1e-9);
  }
}

TEST(Elevations, TheDrawingIsPlacedInTheElevationPlane) {
  Calcul k;
  TCavite* c = k.Cavite("Nord");
  k.Visee(c, "E1", "1", 0, 0, 10);
  TVisee* v = k.Visee(c, "1", "2", 0, 0, 10);
  k.Calcule();
  int appels = 0;
  // Replaces the port with a counter; the computation must ask once for the drawing of this very
  // cave.
  ContexteDrawing().PortsDonnees.CalculeDessinCav = [&](TCavite& cavite) {
    EXPECT_EQ(&cavite, c);
    ++appels;
  };
  TDonneesCoupeLong* s = Section(c, TTypeDeDessin::tddAltiDev);
  auto l = std::make_unique<TObjetDonneesBasique>();
  // Points are placed along v by distance from station 1, so the first lands at 10 + 5 = 15, at
  // the level of this horizontal shot.
  for (double d : {5.0, 8.0}) {
    auto p = std::make_unique<TPointDessin>();
    p->VisRefDessin = v;
    p->LHab = d;
    p->AngleHab = 0;
    l->Points.Add(std::move(p));
  }
  TObjetDonneesBasique* ligne = s->ListeDonneesDessin.AjouteDonneesDessin(std::move(l));
  // The section's coefficient is found afterwards as the drawing's relative coefficient, while the
  // view's drawing type is back to plan.
  s->CoeffDessinCoupes = 2;
  CalculeDessinCoupeLong(*s);
  EXPECT_EQ(appels, 1);
  ASSERT_EQ(ligne->Points.Count(), 2);
  EXPECT_NEAR(ligne->LePointDessin(0)->Xhab, 15, 1e-9);
  EXPECT_NEAR(ligne->LePointDessin(0)->Yhab, 0, 1e-9);
  EXPECT_EQ(ContexteDrawing().Dessin.CaviteDessinCourante, c);
  EXPECT_EQ(ContexteDrawing().Dessin.CoeffRelatif, 2);
  EXPECT_EQ(foundation::ContexteFoundation().Vue.TypeDessinCourant, TTypeDeDessin::tddPlani);
  EXPECT_TRUE(k(c, "2")->PointsDansCoupe);
  EXPECT_TRUE(v->EstDansCoupe);
}

TEST(Elevations, SketchesFollowTheSectionTheyReferTo) {
  Calcul k;
  TCavite* c = k.Cavite("Croquis");
  k.Visee(c, "E1", "1", 0, 0, 10);
  TVisee* v = k.Visee(c, "1", "2", 0, 0, 10);
  k.Calcule();
  TAnnexeDessinCavite& annexe = testdessin::Annexe(c);
  // A sketch on the cave's shots, whose drawing is tied to a section only through DessinAltiRef.
  auto croquis = std::make_unique<TDessinPkTp>();
  croquis->DefViseesDeRef(&c->Visees);
  auto l = std::make_unique<TObjetDonneesBasique>();
  for (double d : {2.0, 4.0}) {
    auto p = std::make_unique<TPointDessin>();
    p->VisRefDessin = v;
    p->LHab = d;
    l->Points.Add(std::move(p));
  }
  TObjetDonneesBasique* ligne = croquis->pktpDessinAltiOr.AjouteDonneesDessin(std::move(l));
  TDessinPkTp* s = annexe.DessinsPkTp.Add(std::move(croquis));
  // PointOk is cleared each round, so the check shows whether this computation placed the point.
  // It does so only when the sketch refers to the computed section, which puts the point 10 + 2 =
  // 12 along v.
  for (bool suit : {false, true}) {
    s->DessinAltiRef = suit ? annexe.LeDessinAltiOr : nullptr;
    ligne->LePointDessin(0)->PointOk = false;
    CalculeDessinCoupeLong(*Section(c, TTypeDeDessin::tddAltiDev));
    EXPECT_EQ(ligne->LePointDessin(0)->PointOk, suit);
    if (suit) EXPECT_NEAR(ligne->LePointDessin(0)->Xhab, 12, 1e-9);
  }
}

}  // namespace
