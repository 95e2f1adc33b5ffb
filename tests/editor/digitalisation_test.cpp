// The digitiser's decisions without its window: the point a click ties to,
// the shot splays hang on, and the splays made from digitised points, on a
// small computed cave.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/digitalisation.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "foundation/chaines.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/support/garde_contextes.h"
#include "tests/survey/reseau_calcul.h"

using namespace editor;
using foundation::TPointTopo;
using survey::TPointSpeleo;

namespace {

// The surface point E at (0, 0, 0); the cave: E 1 2 due east (10 m shots),
// 3 at 0.3 m north of 2, and 4 back west from 1, 0.4 m from E.
class Digitalisation : public ::testing::Test {
 protected:
  Digitalisation() {
    N.Surface("E", 0, 0, 0);
    cavite = N.Cavite("C");
    N.Visee(cavite, "E", "1", 90, 0, 10);
    N.Visee(cavite, "1", "2", 90, 0, 10);
    N.Visee(cavite, "2", "3", 0, 0, 0.3);
    N.Visee(cavite, "1", "4", 270, 0, 9.6);
    N.Regenere();
    N.R().CalculeReseau();
  }
  TPointSpeleo* S(const char* nom) { return N.Station(cavite, nom); }
  static TPointTopo Plan(double x, double y) { return foundation::PtTopoXY(x, y); }
  testsupport::GardeContextes contextes_;
  testsurvey::ReseauCalcul N;
  survey::TCavite* cavite = nullptr;
};

}  // namespace

TEST_F(Digitalisation, PointProche) {
  struct Case {
    const char* nom;
    TPointTopo clic;
    double rayon;
    const char* attendu;  // nullptr: none
  };
  const Case cases[] = {
      // Station 4 lies 0.05 m from the click, the surface point 0.35 m.
      {"le point de surface avant une station plus proche", Plan(0.35, 0), 1, "E"},
      // Stations 2 and 3 both within the radius: 2, the lower index, though 3 is nearer.
      {"la station d'indice le plus bas", Plan(20, 0.25), 1, "2"},
      {"rien dans le rayon", Plan(5, 5), 1, nullptr},
      {"la station seule dans le rayon", Plan(10.2, 0.1), 0.5, "1"},
      {"au-delà d'un rayon réduit", Plan(10.2, 0.1), 0.2, nullptr},
  };
  for (const Case& c : cases) {
    TPointSpeleo* s = CherchePointDigit(c.clic, c.rayon, &N.R(), cavite);
    if (!c.attendu)
      EXPECT_EQ(s, nullptr) << c.nom;
    else
      EXPECT_EQ(s ? s->DesignPTopo : "(aucun)", c.attendu) << c.nom;
  }
  // In an elevation the distance is measured in the plane of SlH and Z: 5 m
  // above station 2 finds nothing, where the plan finds it.
  TPointTopo dessus = Plan(S("2")->X, S("2")->Y);
  dessus.SlH = S("2")->Slh;
  dessus.Z = S("2")->Z + 5;
  EXPECT_EQ(CherchePointDigit(dessus, 1, &N.R(), cavite), S("2"));
  foundation::GardeTypeDessin alti(foundation::TTypeDeDessin::tddAltiOr);
  EXPECT_EQ(CherchePointDigit(dessus, 1, &N.R(), cavite), nullptr);
}

TEST_F(Digitalisation, ViseeDesHabillages) {
  EXPECT_EQ(ViseeHabillage(*N.Station(cavite, "E")), nullptr) << "un point de surface";
  TPointSpeleo isolee;
  EXPECT_EQ(ViseeHabillage(isolee), nullptr) << "une station sans visée";
  const survey::TVisee* v = ViseeHabillage(*S("2"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->PointVise, S("3")) << "la visée qui part de la station";
  v = ViseeHabillage(*S("3"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->PointStation, S("2")) << "sans visée qui part, la visée qui arrive";
}

TEST_F(Digitalisation, Habillages) {
  struct Attendu {
    double az, pente, longueur, lh;
    uint8_t type;
  };
  struct Case {
    const char* nom;
    const char* station;
    bool alti;
    int8_t sensCoupe;
    std::vector<TPointTopo> points;  // (X, Y) in plan, (SlH, Z) in the elevation, from the station
    std::vector<Attendu> attendus;
    bool surStation;  // RefPtStat: hung on the shot's station
  };
  const auto haut = [](double dslh, double dz) {
    TPointTopo p;
    p.SlH = dslh;
    p.Z = dz;
    return p;
  };
  const Case cases[] = {
      {"plan", "1", false, 1, {Plan(3, 4)}, {{36.8698976, 0, 0, 5, 1}}, true},
      {"plan, dernière station", "3", false, 1, {Plan(-2, 0)}, {{270, 0, 0, 2, 1}}, false},
      {"coupe, à la verticale", "1", true, 1, {haut(0, 3)}, {{90, 90, 3, 0, 0}}, true},
      {"coupe, derrière", "1", true, 1, {haut(-3, -4)}, {{270, -53.1301024, 5, 0, 0}}, true},
      {"coupe, devant à rebours", "1", true, -1, {haut(-3, 4)}, {{90, 53.1301024, 5, 0, 0}}, true},
      {"deux points", "2", false, 1, {Plan(0, 2), Plan(0, -1.5)}, {{0, 0, 0, 2, 1}, {180, 0, 0, 1.5, 1}}, true},
  };
  for (const Case& c : cases) {
    testsupport::GardeContextes contextes;
    testsurvey::ReseauCalcul n;
    n.Surface("E", 0, 0, 0);
    survey::TCavite* cav = n.Cavite("C");
    n.Visee(cav, "E", "1", 90, 0, 10);
    n.Visee(cav, "1", "2", 90, 0, 10);
    n.Visee(cav, "2", "3", 90, 0, 10);
    n.Regenere();
    n.R().CalculeReseau();
    foundation::GardeTypeDessin type(c.alti ? foundation::TTypeDeDessin::tddAltiOr
                                            : foundation::TTypeDeDessin::tddPlani);
    TPointSpeleo* s = n.Station(cav, c.station);
    survey::TVisee* v = ViseeHabillage(*s);
    ASSERT_NE(v, nullptr) << c.nom;
    v->SensCoupe = c.sensCoupe;
    std::vector<TPointTopo> points;
    for (TPointTopo p : c.points) {
      p.X += s->X;
      p.Y += s->Y;
      p.SlH += s->Slh;
      p.Z += s->Z;
      points.push_back(p);
    }
    const size_t avant = s->LVHabi.size();
    ASSERT_EQ(CreeViseesHabiDigit(*s, points, c.alti), static_cast<int>(points.size())) << c.nom;
    ASSERT_EQ(s->LVHabi.size(), avant + points.size()) << c.nom;
    ASSERT_EQ(v->ViseesHabi.Count(), static_cast<int>(points.size())) << c.nom;
    for (size_t i = 0; i < points.size(); ++i) {
      const survey::TViseeHabi* h = s->LVHabi[avant + i];
      const Attendu& a = c.attendus[i];
      EXPECT_EQ(h->ViseeDeRef, v) << c.nom << " " << i;
      EXPECT_EQ(h->RefPtStat, c.surStation) << c.nom << " " << i;
      EXPECT_EQ(h->PtStation(), s) << c.nom << " " << i;
      EXPECT_NEAR(h->Az, a.az, 1e-6) << c.nom << " " << i;
      EXPECT_NEAR(h->pente, a.pente, 1e-6) << c.nom << " " << i;
      EXPECT_NEAR(h->Long, a.longueur, 1e-9) << c.nom << " " << i;
      EXPECT_NEAR(h->LH, a.lh, 1e-9) << c.nom << " " << i;
      EXPECT_EQ(h->Typesaisie, a.type) << c.nom << " " << i;
    }
    // Computed again, each splay ends where it was digitised.
    n.R().CalculeReseau();
    for (size_t i = 0; i < points.size(); ++i) {
      const survey::TViseeHabi* h = s->LVHabi[avant + i];
      if (c.alti) {
        EXPECT_NEAR(h->Z, points[i].Z, 1e-6) << c.nom << " " << i;
      } else {
        EXPECT_NEAR(h->X, points[i].X, 1e-6) << c.nom << " " << i;
        EXPECT_NEAR(h->Y, points[i].Y, 1e-6) << c.nom << " " << i;
      }
    }
  }
  // The widths follow the splays: 2 m left and 1.5 m right of shot 2-3, east.
  testsupport::GardeContextes contextes;
  TPointSpeleo* s = S("1");
  ASSERT_EQ(CreeViseesHabiDigit(*s, {Plan(s->X, s->Y + 2), Plan(s->X, s->Y - 1.5)}, false), 2);
  EXPECT_NEAR(s->LargeurGA, 2, 1e-6);
  EXPECT_NEAR(s->LargeurDR, 1.5, 1e-6);
  // A surface point hangs nothing.
  EXPECT_EQ(CreeViseesHabiDigit(*N.Station(cavite, "E"), {Plan(1, 1)}, false), 0);
  EXPECT_TRUE(N.Station(cavite, "E")->LVHabi.empty());
}

TEST_F(Digitalisation, NumeroDebutLigne) {
  // 1 has two shots leaving it (to 2 and to 4), 2 one (to 3), 3 none; the
  // surface point E no arriving shot.
  struct Case {
    const char* station;
    const char* attendu;
  };
  const Case cases[] = {{"3", "3"}, {"2", "2a0"}, {"1", "1b0"}, {"E", "0"}};
  for (const Case& c : cases) EXPECT_EQ(NumeroDebutLigne(*N.Station(cavite, c.station)), c.attendu) << c.station;
  // The first name of a line is the counter stepped once.
  EXPECT_EQ(foundation::IncrementeNom(NumeroDebutLigne(*S("2")), true), "2a1");
}

TEST_F(Digitalisation, LigneEnVisees) {
  // A line started at E (no arriving shot) holds E twice: its first shot
  // has no length; a new gallery is made when asked.
  const int visees = cavite->Visees.Count();
  TLigneDigit l;
  l.Depart = N.Station(cavite, "E");
  const foundation::TPoint e = foundation::XYVersDessin(0, 0);
  l.Points = {e, e, {e.X, e.Y + 4000}};
  l.Noms = {"d1", "d2"};
  ASSERT_EQ(CreeViseesLigne(*cavite, l, "Entrée bis", true, survey::LeverParDefaut()), 2);
  ASSERT_EQ(cavite->Visees.Count(), visees + 2);
  EXPECT_EQ(cavite->LaGalerieActive->NomGalerie, "Entrée bis");
  const survey::TVisee* nulle = cavite->Visees.nVisee(visees);
  EXPECT_EQ(nulle->PointStation, l.Depart);
  EXPECT_EQ(nulle->LH, 0);
  EXPECT_EQ(nulle->PointVise->DesignPTopo, "d1");
  EXPECT_EQ(nulle->PointVise->Annexe, 1) << "E already leads into its gallery";
  const survey::TVisee* nord = cavite->Visees.nVisee(visees + 1);
  EXPECT_EQ(nord->PointStation, nulle->PointVise);
  EXPECT_NEAR(nord->LH, 4, 1e-12);
  EXPECT_NEAR(nord->Az, 0, 1e-12);
  EXPECT_EQ(nord->Typesaisie, 1);
  // A line of one point makes nothing.
  l.Points.resize(1);
  EXPECT_EQ(CreeViseesLigne(*cavite, l, "", false, nullptr), 0);
  EXPECT_EQ(cavite->Visees.Count(), visees + 2);
}
