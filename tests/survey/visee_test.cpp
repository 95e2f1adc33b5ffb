// Shots: units of the measured values, display rows, names in series,
// orientation and the links with their stations.
#include <gtest/gtest.h>

#include <numbers>

#include "survey/cavite.h"
#include "survey/ports_survey.h"
#include "tests/survey/reseau_test.h"
#include "survey/contexte_survey.h"

using namespace survey;
using testsurvey::ReseauTest;
constexpr double Pi = std::numbers::pi;

// PEnRad reads the slope in the trip's unit (0 degrees, 1 grades, 2 percent) from its zero
// reference. For example, 30 degrees from the zenith is 60 degrees above the horizontal, so Pi/3;
// 30 from the nadir is 30 - 90, so Pi/6 - Pi/2; and 100 % is atan(1), so Pi/4.
TEST(ValeurVisee, AnglesEnRadians) {
  struct Cas {
    const char* nom;
    uint8_t uniteP;
    int32_t zeroPente;
    double pente;
    double attendu;
  };
  // The last case sets the zero at the zenith for a percent slope and still expects Pi/4, because
  // percent is measured from the horizontal.
  const Cas cas[] = {
      {"degrés, zéro horizontal", 0, 0, 30, Pi / 6},
      {"degrés, zéro au zénith", 0, 1, 30, Pi / 3},
      {"degrés, zéro au nadir", 0, -1, 30, Pi / 6 - Pi / 2},
      {"grades", 1, 0, 50, Pi / 4},
      {"pourcent", 2, 0, 100, Pi / 4},
      {"pourcent, zéro au zénith ignoré", 2, 1, 100, Pi / 4},
  };
  for (const Cas& c : cas) {
    TLever l;
    l.UniteP = c.uniteP;
    l.ZeroPente = c.zeroPente;
    TVisee v;
    v.LeLever = &l;
    v.pente = c.pente;
    EXPECT_NEAR(v.PEnRad(), c.attendu, 1e-12) << c.nom;
  }
  // A shot with no trip reads its azimuth in degrees and has no declination.
  TVisee v;
  v.Az = 90;
  EXPECT_NEAR(v.AzEnRad(), Pi / 2, 1e-12) << "without trip: degrees";
  EXPECT_TRUE(v.SansDecli());
  EXPECT_EQ(v.DecliEnRad(), 0);
  // In grades, 90 g becomes 90*Pi/200 and a declination of 2 g becomes Pi/100. UniteP stays at its
  // default, so the slope unit text is still degrees.
  TLever grades;
  grades.UniteAZ = 1;
  grades.UniteDeclin = UniteDeclinGrades;
  grades.Declinaison = 2;
  v.LeLever = &grades;
  EXPECT_NEAR(v.AzEnRad(), 90 * Pi / 200, 1e-12);
  EXPECT_NEAR(v.DecliEnRad(), Pi / 100, 1e-12);
  EXPECT_EQ(v.UniteAzStr(), " g");
  EXPECT_EQ(v.UnitePStr(), " °");
  // With the unit set to none, the declination of 2 no longer counts.
  grades.UniteDeclin = UniteDeclinAucune;
  EXPECT_TRUE(v.SansDecli());
  EXPECT_EQ(v.DecliEnRad(), 0);
  v.LeLever = LeverParDefaut();
  EXPECT_TRUE(v.SansDecli()) << "the default trip has no declination";
}

// A zero value gives an empty text, and any other value is written at the decimals asked for.
TEST(ValeurVisee, TextesFormates) {
  EXPECT_EQ(TValeurVisee::ValFormatee(12, 2, 0), "");
  EXPECT_EQ(TValeurVisee::ValFormatee(7, 2, 12.5), "12.50");
  EXPECT_EQ(TValeurVisee::ValFormatee(6, 0, -3), "-3");
  TLever pourcent;
  pourcent.UniteP = 2;
  TVisee v;
  v.LeLever = &pourcent;
  // The percent slope is written at one decimal, followed by its unit.
  EXPECT_EQ(v.PenteFormatee(0), "");
  EXPECT_EQ(v.PenteFormatee(-12.34), " -12.3 %");
}

namespace {
// A shot whose display texts are their own positions.
class ViseeNumerotee : public TVisee {
 public:
  // Each text holds its own index, so every row and column below shows which text it took.
  void CreeValeursTxt() override {
    for (size_t i = 0; i < ValeursTxt.size(); ++i) ValeursTxt[i] = "t" + std::to_string(i);
  }
};
}  // namespace

// AffecteVisu only links the row and the shot both ways and fills no text, which is why affectee
// stays false until AffecteChaine writes the caption and sub-items.
TEST(ValeurVisee, LignesDuTableauDeLImpressionEtDuFichier) {
  ViseeNumerotee v;
  TLigneListe ligne;
  v.AffecteVisu(ligne);
  EXPECT_EQ(ligne.Donnee, &v);
  EXPECT_EQ(v.ItemVisu, &ligne);
  EXPECT_FALSE(v.affectee);
  v.AffecteChaine(ligne);
  EXPECT_TRUE(v.affectee);
  EXPECT_EQ(ligne.Caption, "t0");
  // In the table, texts 18 to 21 take the place of the measured texts 3 to 6.
  const std::vector<std::string> sous = {"t1",  "t2",  "t18", "t19", "t20", "t21", "t7",  "t8", "t9",
                                         "t10", "t11", "t12", "t13", "t14", "t15", "t16", "t22", "t17"};
  EXPECT_EQ(ligne.SousItems, sous);

  struct Cas {
    bool topofil, coordonnees, dimensions;
    std::vector<std::string> colonnes;
  };
  // When coordinates are shown, texts 18 to 21 and the coordinates 9 to 12 replace the measured,
  // thread-counter and dimension columns, whatever the other two flags say. Otherwise texts 7 and
  // 8 follow the counter flag and texts 13 to 16 follow the dimensions flag. Texts 22 and 17
  // always close the row.
  const Cas cas[] = {
      {false, false, false, {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t22", "t17"}},
      {true, false, false, {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t22", "t17"}},
      {false, false, true, {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t13", "t14", "t15", "t16", "t22", "t17"}},
      {true, false, true,
       {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t13", "t14", "t15", "t16", "t22", "t17"}},
      {false, true, true, {"t0", "t1", "t2", "t18", "t19", "t20", "t21", "t9", "t10", "t11", "t12", "t22", "t17"}},
      {true, true, false,
       {"t0", "t1", "t2", "t18", "t19", "t20", "t21", "t9", "t10", "t11", "t12", "t22", "t17"}},
  };
  for (const Cas& c : cas) {
    GardeAffichage garde;
    ContexteSurvey().Affichage.ColonnesTopofil = c.topofil;
    ContexteSurvey().Affichage.CoordonneesAffichees = c.coordonnees;
    ContexteSurvey().Affichage.DimensionsAffichees = c.dimensions;
    std::vector<std::string> colonnes;
    v.AffecteChaineImpression(colonnes);
    EXPECT_EQ(colonnes, c.colonnes) << c.topofil << c.coordonnees << c.dimensions;
  }
  // The file line holds all 23 texts, tab-separated, in one fixed order that does not depend on
  // the display flags.
  EXPECT_EQ(v.AffecteLigneFichier(),
            "t0\tt1\tt2\tt3\tt4\tt5\tt6\tt7\tt8\tt13\tt14\tt15\tt16\tt18\tt19\tt20\tt21\tt9\tt10\tt11\tt12\tt22\tt17");
}

// AffecteValeurs copies the measures, entry type, counter readings, azimuth and slope reversals
// and the comment, but not InvVisee.
TEST(ValeurVisee, AffecteValeursGardeLeSens) {
  TVisee a, b;
  a.Az = 12;
  a.pente = -3;
  a.Long = 4;
  a.Typesaisie = SaisieDenivLongueur;
  a.SaisieTopoFil = true;
  a.TopofilDeb = 10;
  a.TopofilFin = 20;
  a.InvAz = a.InvP = a.InvVisee = true;
  a.CommentVisee = {"x"};
  b.AffecteValeurs(a);
  EXPECT_EQ(b.Az, 12);
  EXPECT_EQ(b.Typesaisie, SaisieDenivLongueur);
  EXPECT_EQ(b.TopofilFin, 20);
  EXPECT_TRUE(b.InvP);
  EXPECT_FALSE(b.InvVisee);
  EXPECT_EQ(b.CommentVisee, a.CommentVisee);
  // The defaults: a splay is excluded, refers to its station and has an undefined SlhFix. A plain
  // shot starts with SensDessinCoupeOr 1 and with no compensation or loop number (-1).
  TViseeHabi h;
  EXPECT_TRUE(h.EstHabi);
  EXPECT_TRUE(h.RefPtStat);
  EXPECT_EQ(h.Exclue, 1);
  EXPECT_TRUE(foundation::EstIndefini(h.SlhFix));
  EXPECT_EQ(b.SensDessinCoupeOr, 1);
  EXPECT_EQ(b.NumCompens, -1);
  EXPECT_EQ(b.NumBoucle, -1);
}

TEST(Visee, DesignPrecedenteEtIncrementee) {
  struct Cas {
    const char* nom;
    const char* precedent;
  };
  // The trailing number is lowered and its leading zeros are dropped ("A007" gives "A6"). With no
  // digits, the last character is lowered ("B" gives "A"). Surrounding blanks are trimmed from a
  // number (" 7 " gives "6"), "0" gives "-1", and a blank name stays as it is.
  const Cas cas[] = {{"12", "11"}, {"A10", "A9"}, {"A007", "A6"}, {"B", "A"}, {"", ""}, {"  ", "  "},
                     {" 7 ", "6"},  {"0", "-1"},  {"P1-3", "P1-2"}, {"é", "è"}};
  for (const Cas& c : cas) EXPECT_EQ(DesignPrecedente(c.nom), c.precedent) << c.nom;
  // The comparison that builds no name agrees with the name, and refuses its
  // near misses (a longer or shorter number, another prefix, the trimmed
  // blank name, a number past 32 bits).
  for (const Cas& c : cas) EXPECT_TRUE(EstDesignPrecedente(c.nom, c.precedent)) << c.nom;
  const Cas faux[] = {{"12", "110"}, {"12", "1"},   {"A10", "B9"}, {"A10", "A09"}, {"  ", ""},
                      {"B", "B"},    {"7", " 6"},  {"P1-3", "P1-"}, {"é", "e"}, {"99999999999", "99999999997"}};
  for (const Cas& c : faux) EXPECT_FALSE(EstDesignPrecedente(c.nom, c.precedent)) << c.nom << " / " << c.precedent;
  // Past 32 bits, EstDesignPrecedente still accepts exactly what DesignPrecedente builds.
  EXPECT_TRUE(EstDesignPrecedente("99999999999", DesignPrecedente("99999999999")));
  TPointSpeleo a, b;
  a.DesignPTopo = "A9";
  b.DesignPTopo = "A10";
  TVisee v;
  v.PointStation = &b;
  v.PointVise = &a;
  // Incrementee holds when either end's name is the one before the other's.
  EXPECT_TRUE(v.Incrementee()) << "either way";
  b.DesignPTopo = "A11";
  EXPECT_FALSE(v.Incrementee());
  v.PointStation = v.PointVise = nullptr;
}

// v2 is stored from p3 to p2 with its azimuth reversed. Computing it reversed as well makes it run
// from p2 to p3.
TEST(Visee, OrientationEtAngleDeVirage) {
  TPointSpeleo p1, p2, p3;
  TVisee v1, v2;
  v1.PointStation = &p1;
  v1.PointVise = &p2;
  v1.Az = 90;
  v2.PointStation = &p3;  // stored from its far end
  v2.PointVise = &p2;
  v2.Az = 180;
  v2.InvAz = true;
  v1.CalculeVisee();
  EXPECT_EQ(v1.PtOrigCalc, &p1);
  EXPECT_EQ(v1.PtCalc, &p2);
  EXPECT_NEAR(v1.AzCalc, Pi / 2, 1e-12);
  EXPECT_EQ(v1.AngleTri, 0) << "no previous shot";
  // Setting v1 as p2's shot before gives v2 a previous shot, so AngleTri and ViseePreced have
  // something to work from.
  p2.ViseeAvant = &v1;
  v2.InvVisee = true;
  v2.CalculeVisee();
  EXPECT_EQ(v2.PtOrigCalc, &p2);
  EXPECT_EQ(v2.PtCalc, &p3);
  // Read backwards and walked backwards: the two reversals cancel.
  EXPECT_NEAR(v2.AzCalc, Pi, 1e-12);
  // Turn from the way back along v1 (west) round to south.
  EXPECT_NEAR(v2.AngleTri, 3 * Pi / 2, 1e-12);
  EXPECT_EQ(v2.ViseePreced(), &v1);
  p2.ViseeAvant = nullptr;
  v1.PointStation = v1.PointVise = v1.PtOrigCalc = v1.PtCalc = nullptr;
  v2.PointStation = v2.PointVise = v2.PtOrigCalc = v2.PtCalc = nullptr;
}

// The first splay keeps RefPtStat and is listed at station 2. The second has it cleared and is
// listed at station 3.
TEST(Visee, DestructionDetacheLaViseeDeSesStations) {
  ReseauTest r;
  TCavite* c = r.Cavite("Grotte", "G A: 1 2 3\nE1 - 1\n1 - 2\n2 - 3");
  TVisee* v = ReseauTest::ViseeEntre(*c, "2", "3");
  TViseeHabi* h1 = v->AjouteViseeHabi(std::make_unique<TViseeHabi>());
  v->AjouteViseeHabi(std::make_unique<TViseeHabi>())->RefPtStat = false;
  ASSERT_TRUE(c->ReGenereListePoints(true));
  TPointSpeleo* p2 = ReseauTest::PointNomme(*c, "2");
  TPointSpeleo* p3 = ReseauTest::PointNomme(*c, "3");
  EXPECT_EQ(p2->LVHabi.size(), 1u);
  EXPECT_EQ(p3->LVHabi.size(), 1u);
  EXPECT_TRUE(v->PointAHabi(p3));
  EXPECT_EQ(v->GalDeLaVis(), c->Galeries.First());
  EXPECT_EQ(h1->GalDeLaVis(), c->Galeries.First());
  EXPECT_EQ(h1->DesignVisee(), "2");
  // Deleting the splay takes it off its station's list.
  v->ViseesHabi.Ecrit().Delete(0);
  EXPECT_TRUE(p2->LVHabi.empty());
  // Removing the shot detaches it from both stations: its splay list, ViseeAvant and the shot
  // lists.
  c->Visees.Remove(v);
  EXPECT_TRUE(p3->LVHabi.empty());
  EXPECT_EQ(p3->ViseeAvant, nullptr);
  for (const TVisee* s : p2->LstVis) EXPECT_NE(s, v);
  // Once regenerated, station 3 is gone, since no shot reaches it any more.
  ASSERT_TRUE(c->ReGenereListePoints(true));
  EXPECT_EQ(ReseauTest::PointNomme(*c, "3"), nullptr);
}
