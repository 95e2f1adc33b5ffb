// The digitiser's decisions without its window: the point a click ties to,
// the shot splays hang on, and the splays made from digitised points, on a
// small computed cave.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "editor/digitalisation.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "foundation/chaines.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "projections/ancetre.h"
#include "projections/services.h"
#include "tests/support/garde_contextes.h"
#include "tests/support/reseau_calcul.h"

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
    ASSERT_EQ(v->ViseesHabi->Count(), static_cast<int>(points.size())) << c.nom;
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

// Splays and lines are stored as readings of their trip: computed again, a
// digitised point lands where it was clicked whatever the trip's units,
// slope zero, declination, length calibration and the grid convergence of
// the network's coordinate system.
TEST_F(Digitalisation, LecturesDuLever) {
  struct Case {
    const char* nom;
    uint8_t uniteAz, uniteP, uniteDeclin;
    int32_t zeroPente;
    double declinaison, etalon;
    bool ancienne;
  };
  const Case cases[] = {
      {"degrés sans déclinaison", 0, 0, survey::UniteDeclinAucune, 0, 0, 1, false},
      {"grades, déclinaison, zéro au zénith, étalon", 1, 1, survey::UniteDeclinGrades, 1, 2.5, 1.02, false},
      {"degrés, déclinaison, pente en pourcent", 0, 2, survey::UniteDeclinDegres, 0, -3.25, 0.98, false},
      {"ancienne convention : sans convergence", 0, 0, survey::UniteDeclinDegres, -1, 4, 1, true},
  };
  for (const Case& k : cases) {
    testsupport::GardeContextes contextes;
    testsurvey::ReseauCalcul n;
    double x0 = 0, y0 = 0;
    int32_t zone = projections::ZoneAChoisir;
    ASSERT_EQ(projections::DatumVersGrille("WGS84", "UTM", 45 * std::numbers::pi / 180, 5.5 * std::numbers::pi / 180,
                                           x0, y0, zone),
              0);
    n.R().Projection = "UTM";
    n.R().NumFuseau = zone;
    n.Surface("E", x0, y0, 500);
    survey::TCavite* cav = n.Cavite("C");
    survey::TLever* l = n.Lever(cav);
    l->UniteAZ = k.uniteAz;
    l->UniteP = k.uniteP;
    l->UniteDeclin = k.uniteDeclin;
    l->ZeroPente = k.zeroPente;
    l->Declinaison = k.declinaison;
    l->EtalonL = k.etalon;
    l->AncienneDecli = k.ancienne;
    n.Visee(cav, "E", "1", 60, k.zeroPente == 0 ? 10 : 80, 10, l);
    n.Visee(cav, "1", "2", 120, k.zeroPente == 0 ? -5 : 95, 8, l);
    n.Regenere();
    n.R().CalculeReseau();
    ASSERT_GT(std::fabs(cav->ConvergenceCalculee()), 0.001) << k.nom;
    TPointSpeleo* s1 = n.Station(cav, "1");
    const TPointTopo p1 = s1->PtTopo();
    // A splay 3 m north-west in plan, one ahead and up in the elevation.
    TPointTopo plan = Plan(p1.X - 2, p1.Y + 2.2);
    ASSERT_EQ(CreeViseesHabiDigit(*s1, {plan}, false), 1) << k.nom;
    TPointTopo alti;
    {
      foundation::GardeTypeDessin type(foundation::TTypeDeDessin::tddAltiDev);
      survey::TVisee* v = ViseeHabillage(*s1);
      v->SensCoupe = 1;
      alti.SlH = s1->Slh + 1.5;
      alti.Z = s1->Z + 2;
      ASSERT_EQ(CreeViseesHabiDigit(*s1, {alti}, true), 1) << k.nom;
    }
    // A line from 2 on the same trip: 4 m at a bearing of 200 degrees.
    TPointSpeleo* s2 = n.Station(cav, "2");
    TLigneDigit ligne;
    ligne.Depart = s2;
    const foundation::TPoint d = foundation::XYVersDessin(s2->X, s2->Y);
    const double cap = 200 * std::numbers::pi / 180;
    ligne.Points = {d, {d.X + foundation::Arrondi(4000 * std::sin(cap)), d.Y + foundation::Arrondi(4000 * std::cos(cap))}};
    ligne.Noms = {"3"};
    ASSERT_EQ(CreeViseesLigne(*cav, ligne, "", false, l), 1) << k.nom;
    // The line's points are whole drawing units: the shot is their
    // difference, from s2 itself.
    TPointTopo debut, fin;
    foundation::DessinVersPtTopo(ligne.Points[0], debut);
    foundation::DessinVersPtTopo(ligne.Points[1], fin);
    n.R().CalculeReseau();
    ASSERT_EQ(s1->LVHabi.size(), 2u) << k.nom;
    const survey::TViseeHabi* hp = s1->LVHabi[0];
    const survey::TViseeHabi* ha = s1->LVHabi[1];
    EXPECT_NEAR(hp->X, plan.X, 1e-6) << k.nom;
    EXPECT_NEAR(hp->Y, plan.Y, 1e-6) << k.nom;
    EXPECT_NEAR(hp->Z, p1.Z, 1e-6) << k.nom;
    EXPECT_NEAR(ha->Z, alti.Z, 1e-6) << k.nom;
    EXPECT_NEAR(std::hypot(ha->X - p1.X, ha->Y - p1.Y), 1.5, 1e-6) << k.nom;
    const TPointSpeleo* s3 = n.Station(cav, "3");
    ASSERT_NE(s3, nullptr) << k.nom;
    EXPECT_NEAR(s3->X - s2->X, fin.X - debut.X, 1e-6) << k.nom;
    EXPECT_NEAR(s3->Y - s2->Y, fin.Y - debut.Y, 1e-6) << k.nom;
    EXPECT_NEAR(s3->Z, s2->Z, 1e-6) << k.nom;
  }
}

TEST_F(Digitalisation, NomsLibres) {
  // The cave holds E, 1, 2, 3 and 4.
  struct Case {
    const char* nom;
    std::string propose;
    std::vector<std::string> pris;
    std::string attendu;
  };
  const Case cases[] = {
      {"libre", "12", {}, "12"},
      {"pris : les suivants le sont aussi", "1", {}, "5"},
      {"sans égard à la casse", "a", {"A"}, "b"},
      {"pris sur la ligne", "7", {"7", "8"}, "9"},
      {"un nom qui ne se décompte pas", "4-", {"4-"}, "4-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(NomLibre(*cavite, c.propose, c.pris), c.attendu) << c.nom;
}

TEST_F(Digitalisation, ViseesVerticales) {
  // 2 m above the start of 1-2 and 1.5 m below its end (at the end the
  // height is that of the new shot down to the end: +1.5 lies below).
  survey::TVisee* v12 = S("2")->ViseeAvant;
  ASSERT_TRUE(v12 && v12->PointStation == S("1"));
  const std::vector<TViseeVerti> liste = {{v12, true, 2}, {v12, false, 1.5}};
  EXPECT_EQ(liste[0].DesignNouveau(), "1 - haut");
  EXPECT_EQ(liste[1].DesignNouveau(), "2 - bas");
  EXPECT_EQ(TViseeVerti({v12, true, -2}).DesignNouveau(), "1 - bas");
  EXPECT_EQ(TViseeVerti({v12, false, -1.5}).DesignNouveau(), "2 - haut");
  const double z1 = S("1")->Z, z2 = S("2")->Z;
  const int visees = cavite->Visees.Count();
  ASSERT_EQ(CreeViseesVerticales(*cavite, liste), 2);
  ASSERT_EQ(cavite->Visees.Count(), visees + 2);
  const TPointSpeleo* haut = N.Station(cavite, "1 - haut");
  const TPointSpeleo* bas = N.Station(cavite, "2 - bas");
  ASSERT_TRUE(haut && bas);
  EXPECT_EQ(haut->vPointOrigine, S("1"));
  EXPECT_EQ(bas->vPointOrigine, S("2"));
  EXPECT_EQ(v12->PointStation, haut);
  EXPECT_EQ(v12->PointVise, bas);
  const survey::TVisee* w1 = cavite->Visees.nVisee(visees);
  EXPECT_EQ(w1->PointStation, S("1"));
  EXPECT_EQ(w1->PointVise, haut);
  EXPECT_EQ(w1->Typesaisie, survey::SaisieDenivLongueurHoriz);
  EXPECT_EQ(w1->Deniv, 2);
  EXPECT_EQ(w1->LH, 0);
  const survey::TVisee* w2 = cavite->Visees.nVisee(visees + 1);
  EXPECT_EQ(w2->PointStation, bas);
  EXPECT_EQ(w2->PointVise, S("2"));
  N.Regenere();
  N.R().CalculeReseau();
  EXPECT_NEAR(haut->Z, z1 + 2, 1e-9);
  // The shot keeps its readings: what follows it moves up with its start,
  // and the end station stands 1.5 m above the new one below it.
  EXPECT_NEAR(bas->Z, z2 + 2, 1e-9);
  EXPECT_NEAR(S("2")->Z, z2 + 3.5, 1e-9);
  // A second station of one name takes a number.
  survey::TVisee* v23 = S("3")->ViseeAvant;
  ASSERT_EQ(CreeViseesVerticales(*cavite, {{v23, true, -1}, {v23, true, -1}}), 2);
  EXPECT_NE(N.Station(cavite, "2 - bas1"), nullptr);
}
