// The forms a Therion file may give its angles, units, declinations, equates
// and survey names, each file run through therion in the test: every station
// of the import stands where therion puts it (its .3d export read back by
// dump3d), and what therion refuses is refused at its line.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/chaines.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "tests/formats/import_test_support.h"
#include "tests/formats/noeuds_dump3d.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"
#include "tests/support/survex_oracle.h"

namespace testformats {
namespace {

const testsupport::DossierFixtures kDossierTherion("therion");

// Therion's stations of a .th text by their full names ("a.c.1": station 1
// of survey c inside survey a), from its .3d export; empty, the log said,
// when therion refuses the file.
std::map<std::string, std::array<double, 3>> StationsTherion(const std::string& th, const std::string& dossier,
                                                             std::string& journal) {
  std::map<std::string, std::array<double, 3>> r;
  std::ofstream(dossier + "/oracle.th", std::ios::binary) << th;
  std::ofstream(dossier + "/oracle.thconfig") << "source oracle.th\nexport model -fmt survex -o oracle.3d\n";
  if (testsurvey::LanceCommande("cd '" + dossier + "' && therion oracle.thconfig 2>&1", journal) != 0) return r;
  std::string sortie;
  if (testsurvey::LanceCommande("dump3d '" + dossier + "/oracle.3d' 2>&1", sortie) != 0) return r;
  return NoeudsDump3d(sortie);
}

// Therion's full name of a station the import names so, without the file's
// survey: "1@c.b" is "b.c.1".
std::string NomTherion(const std::string& nom) {
  const size_t arobase = nom.find('@');
  if (arobase == std::string::npos) return nom;
  std::vector<std::string> surveys;
  std::stringstream flux(nom.substr(arobase + 1));
  for (std::string s; std::getline(flux, s, '.');) surveys.insert(surveys.begin(), s);
  std::string r;
  for (const std::string& s : surveys) r += s + ".";
  return r + nom.substr(0, arobase);
}

struct Cas {
  const char* quoi;
  std::string th;
  // The file's survey (its stations' prefix in therion); empty for none.
  std::string racine;
  // The cave's name; empty when it is not checked.
  std::string cavite = {};
};

// The text of a fixture of tests/fixtures/therion.
std::string Fixture(const std::string& nom) { return testsupport::LitOctets(kDossierTherion + nom); }

TEST(TherionFormes, CommeTherion) {
  EXIGE_PROGRAMMES("therion", "dump3d");
  const std::string data = "data normal from to length compass clino\n";
  const Cas cas[] = {
      // Degrees, minutes and seconds: the fixed point in "lat-long" and
      // "long-lat" (seconds past 60, a fraction in the last part, a negative
      // angle, empty parts), the compass and clino in degrees (back readings,
      // a unit's factor, "-0:30").
      {"point fixe en degrés, minutes, secondes",
       "survey arabika\ncentreline\ncs lat-long\nfix 0 43:13:51 43:08:00 1873\n" + data +
           "0 1 12.5 145 -20\n1 2 8 210 -35\nendcentreline\nendsurvey\n",
       "arabika"},
      {"long-lat, secondes au-delà de 60, parties vides, angle négatif",
       "survey s\ncentreline\ncs long-lat\nfix 0 -0:30:75.5 43::51 500\n" + data + "0 1 10 0 0\nendcentreline\nendsurvey\n",
       "s"},
      {"minutes décimales et signe +",
       "survey s\ncentreline\ncs lat-long\nfix 0 +45:22.25 6:47: 1200\n" + data + "0 1 10 0 0\nendcentreline\nendsurvey\n",
       "s"},
      {"boussole et clinomètre en degrés, minutes, secondes",
       "survey s\ncentreline\ndata normal from to length compass clino backcompass backclino\n"
       "0 1 10 30:30 -10:30 210:30:00 10:30\n1 2 7 95:59:60 -0:30 275:59:60 0.5\n"
       "units compass clino 2 degrees\n" + data + "2 3 9 15:15 5:15\nunits compass clino 1 deg\n3 4 6 1:: -89:60\n"
       "endcentreline\nendsurvey\n",
       "s"},
      // A survey's dated declination: interpolated by the block's date, the
      // first value before the first date, the last one after the last, the
      // middle of the dates for an undated block; a year for its middle
      // day, a month for the middle of its first 28 days; in minutes, grads;
      // a list out of order; a single pair.
      {"déclinaison datée",
       "survey s -declination [2010.01.01 1 2020.01.01 21 degrees]\n"
       "centreline\ndate 2015.07.02\n0 1 100 0 0\nendcentreline\ncentreline\ndate 2005\n1 2 100 0 0\nendcentreline\n"
       "centreline\ndate 2031.02.03\n2 3 100 0 0\nendcentreline\ncentreline\n3 4 100 0 0\nendcentreline\n"
       "centreline\ndate 2012.05\n4 5 100 0 0\nendcentreline\ncentreline\ndate 2016\n5 6 100 0 0\nendcentreline\n"
       "endsurvey\n",
       "s"},
      {"déclinaison datée : mois, minutes, grades, liste dans le désordre",
       "survey s\nsurvey m -declination [2015.01.01 0 2016.01.01 2190 minutes]\ncentreline\ndate 2015.05\n"
       "0 1 100 0 0\nendcentreline\nendsurvey\n"
       "survey g -declination [2020 50 2010 10 2015 20 grads]\ncentreline\ndate 2012.07.02\n0 1 100 0 0\n"
       "endcentreline\nendsurvey\nequate 0@g 1@m\nendsurvey\n",
       "s"},
      {"déclinaison datée d'une seule date",
       "survey s -declination [2015 2.85 degrees]\ncentreline\ndate 2023.10.04\n0 1 100 0 0\nendcentreline\nendsurvey\n",
       "s"},
      // Every unit word therion takes, in lengths and in angles.
      {"unités de longueur",
       "survey s\ncentreline\nunits length feets\n0 1 100 0 0\nunits length ft\n1 2 10 90 0\nunits length feet\n"
       "2 3 10 0 0\nunits length yd\n3 4 10 90 0\nunits length yard\n4 5 10 0 0\nunits length yards\n5 6 10 90 0\n"
       "units length in\n6 7 100 0 0\nunits length inch\n7 8 100 90 0\nunits length inches\n8 9 100 0 0\n"
       "units length cm\n9 10 100 90 0\nunits length centimeter\n10 11 100 0 0\nunits length centimetres\n"
       "11 12 100 90 0\nunits length mm\n12 13 1000 0 0\nunits length millimetre\n13 14 1000 90 0\n"
       "units length millimeters\n14 15 1000 0 0\nunits length metric\n15 16 3 90 0\nunits length meter\n"
       "16 17 3 0 0\nunits tape metres\n17 18 3 90 0\nendcentreline\nendsurvey\n",
       "s"},
      {"unités d'angle",
       "survey s\ncentreline\nunits compass clino deg\n0 1 10 30 10\nunits compass clino degree\n1 2 10 60 -10\n"
       "units compass minute\n2 3 10 600 0\nunits compass min\n3 4 10 1800 0\nunits compass clino minutes\n"
       "4 5 10 2400 -300\nunits compass grad\n5 6 10 50 0\nunits compass clino grads\n6 7 10 150 20\n"
       "units compass clino mil\n7 8 10 250 -20\nunits compass mils\n8 9 10 350 0\nunits clino percent\n"
       "9 10 10 0 50\nunits clino percentage\n10 11 10 90 -100\nunits compass clino degrees\n11 12 10 270 0\n"
       "endcentreline\nendsurvey\n",
       "s"},
      // Two surveys at the top of the file joined by an equate at the top,
      // after them or before them, naming a station of a survey inside
      // the first one too: therion places the equate's first station at the
      // origin.
      {"égalité au niveau du fichier", Fixture("surveys_egalite_fichier.th"), "pozzo"},
      {"égalité au niveau du fichier, avant les surveys",
       "equate 1.2@a PA90@b\nsurvey a\ncentreline\n1.0 1.1 10 0 0\n1.1 1.2 10 90 0\nendcentreline\nendsurvey\n"
       "survey b\ncentreline\nPA90 PA91 5 180 -10\nendcentreline\nendsurvey\n",
       "a"},
      {"égalité au niveau du fichier vers un survey intérieur",
       "survey a\ncentreline\n1.0 1.1 10 0 0\n1.1 1.2 10 90 0\nendcentreline\nsurvey c\ncentreline\n0 1 3 0 0\n"
       "endcentreline\nendsurvey\nendsurvey\nsurvey b\ncentreline\nPA90 PA91 5 180 -10\nendcentreline\nendsurvey\n"
       "equate 1@c.a PA91@b\nequate 1.2@a PA90@b\n",
       "a"},
      // The cave takes its survey's name when the survey line has options
      // but no title.
      {"nom du survey sans titre", "survey HM -namespace off\ncentreline\n" + data + "0 1 5 0 0\nendcentreline\nendsurvey\n",
       "HM", "HM"},
      {"nom du survey avec entrée", "survey HM -entrance 0 -id hm\ncentreline\n0 1 5 0 0\nendcentreline\nendsurvey\n",
       "hm", "HM"},
      {"nom du survey avec déclinaison",
       "survey HM -declination [2 degrees]\ncentreline\n0 1 5 0 0\nendcentreline\nendsurvey\n", "HM", "HM"},
      {"titre entre guillemets", "survey HM -title \"Hoyo del Muerto\"\ncentreline\n0 1 5 0 0\nendcentreline\nendsurvey\n",
       "HM", "Hoyo del Muerto"},
      // A line ending with "\\" goes on with the next one: Qave's survey
      // line, followed by a blank line (2.2.7) or by its options (3.035);
      // a quoted title, several lines, a shot line.  Qave's "_N" after the
      // survey's name is not the cave's.
      {"Qave 2.2.7 : le survey continué par une ligne vide",
       "# 2016.05.12 created by Qave 2.2.7\nsurvey BDDA \\\n\ncentreline\n" + data +
           "0 1 10 30 -5\n1 2 7 120 10\nendcentreline\nendsurvey\n",
       "BDDA", "BDDA"},
      {"Qave 3.035 : les options du survey sur la ligne suivante",
       "# 2023.02.11 created by Qave 3.035\nsurvey 0tkm_81 \\\n-title \"Inter tunnel \"\ncentreline\n" + data +
           "0 1 10 30 -5\n1 2 7 120 10\nendcentreline\nendsurvey\n",
       "0tkm_81", "Inter tunnel"},
      {"un nom de Qave suivi d'un blanc, d'une barre oblique et de blancs",
       "# created by Qave\nsurvey grotte_12 \\   \n\ncentreline\n" + data +
           "0 1 10 30 -5\nendcentreline\nendsurvey\n",
       "grotte_12", "grotte"},
      {"un titre entre guillemets sur deux lignes",
       "survey g -title \"Grotte \\\ndes Fees\"\ncentreline\n0 1 10 30 -5\nendcentreline\nendsurvey\n", "g",
       "Grotte des Fees"},
      {"plusieurs lignes continuées, une visée continuée",
       "survey s \\\n-title \\\n\"T\"\ncentreline\ndata normal from to \\\nlength compass clino\n0 1 10 \\\n30 -5\n"
       "1 2 7 120 10\nendcentreline\nendsurvey\n",
       "s", "T"},
      // A real-looking club file: degrees, minutes and seconds, feets, a
      // dated declination.
      {"fichier de club", Fixture("fix_dms_feets.th"), "s12", "S-12"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    projections::GardeProjections catalogue;
    ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionAutres));
    ReseauImport r;
    std::string journal;
    const auto therion = StationsTherion(c.th, r.Dossier.Chemin(), journal);
    ASSERT_FALSE(therion.empty()) << journal;
    const std::string chemin = r.Dossier.Fichier("essai.th");
    testsupport::EcritOctets(chemin, c.th);
    ASSERT_TRUE(r.Importe(chemin, formats::TypeImportTopoDroid))
        << (r.Dialogues.Messages().empty() ? "" : r.Dialogues.Messages().front());
    EXPECT_TRUE(r.Dialogues.Messages().empty()) << r.Dialogues.Messages().front();
    if (!c.cavite.empty()) EXPECT_EQ(r.Cavite()->NomCavite, c.cavite);
    r.R().CalculeReseau();
    std::vector<TPointSpeleo*> points;
    if (TPointSpeleo* e = r.Cavite()->LEntree()) points.push_back(e);
    for (TGalerie* g : r.Cavite()->Galeries)
      for (TPointSpeleo* p : g->Points) points.push_back(p);
    // Each station of the import is therion's, where therion puts it; the
    // stations an equate joins are one, at one place.
    std::map<std::array<long long, 3>, int> places;
    for (const auto& [nom, p] : therion)
      places[{std::llround(p[0] * 100), std::llround(p[1] * 100), std::llround(p[2] * 100)}]++;
    std::set<std::string> noms;
    for (const TPointSpeleo* p : points) {
      // The entrance the import adds where its origin is mid-passage.
      std::string nom = p->DesignPTopo;
      if (nom.ends_with("-Orig")) nom.resize(nom.size() - 5);
      noms.insert(nom);
      // In the file's survey ("a.b.c.1"), or in another survey at the top of
      // the file ("b.c.1"), or in a file's survey without namespace ("1").
      auto it = therion.find((c.racine.empty() ? "" : c.racine + ".") + NomTherion(nom));
      if (it == therion.end()) it = therion.find(NomTherion(nom));
      ASSERT_NE(it, therion.end()) << p->DesignPTopo;
      EXPECT_NEAR(p->X, it->second[0], 0.01) << p->DesignPTopo;
      EXPECT_NEAR(p->Y, it->second[1], 0.01) << p->DesignPTopo;
      EXPECT_NEAR(p->Z, it->second[2], 0.01) << p->DesignPTopo;
    }
    EXPECT_EQ(noms.size(), places.size());
  }
}

// What therion refuses is refused at its line; what therion reads another
// way than the reader can is refused too.
TEST(TherionFormes, RefusesALaLigne) {
  EXIGE_PROGRAMMES("therion", "dump3d");
  struct Refus {
    const char* quoi;
    std::string th;
    int ligne;
    bool refuseParTherion;
  };
  const std::string debut = "survey s\ncentreline\n";
  const std::string fin = "endcentreline\nendsurvey\n";
  const Refus cas[] = {
      {"« foot » n'est pas une unité de therion", debut + "units length foot\n0 1 10 0 0\n" + fin, 3, true},
      // The lines after a continued one are named by their own line.
      {"après une ligne continuée", "survey s \\\n\ncentreline\nunits length foot\n0 1 10 0 0\n" + fin, 4, true},
      {"une unité en capitales", debut + "units length Feet\n0 1 10 0 0\n" + fin, 3, true},
      {"degrés non entiers avant les minutes", debut + "cs lat-long\nfix 0 43.5:13 43:08 1873\n0 1 10 0 0\n" + fin, 4,
       true},
      // Therion reads an angle of 0 degrees and some minutes as negative,
      // "0:30" as -0.5: refused unless it is written so ("-0:30").
      {"zéro degré et des minutes", debut + "0 1 10 10 0:30\n" + fin, 3, false},
      {"zéro degré et des minutes au point fixe", debut + "cs lat-long\nfix 0 43:08 0:30 1873\n0 1 10 0 0\n" + fin,
       4, false},
      {"quatre parties", debut + "0 1 10 30:30:30:1 0\n" + fin, 3, true},
      {"minutes négatives", debut + "0 1 10 30:-30 0\n" + fin, 3, true},
      {"deux-points seul", debut + "0 1 10 : 0\n" + fin, 3, true},
      {"deux-points hors des degrés", debut + "units compass grads\n0 1 10 30:30 0\n" + fin, 4, true},
      {"deux-points en pour cent", debut + "units clino percent\n0 1 10 0 10:30\n" + fin, 4, true},
      {"deux-points en UTM", debut + "cs UTM32\nfix 0 1:30 2 3\n0 1 10 0 0\n" + fin, 4, true},
      {"déclinaison en deux-points", debut + "declination 1:30 degrees\n0 1 10 0 0\n" + fin, 3, true},
      {"liste datée sans sa dernière valeur",
       "survey s -declination [2010 10 2020 degrees]\ncentreline\n0 1 10 0 0\n" + fin, 1, true},
      {"liste datée sans unité", "survey s -declination [2010 10 2020 20]\ncentreline\n0 1 10 0 0\n" + fin, 1, true},
      {"liste datée dans un bloc", debut + "declination [2010 10 2020 20 degrees]\n0 1 10 0 0\n" + fin, 3, true},
      // Therion dates a block of several days under a dated declination by
      // where its dates stand among its shots.
      {"plusieurs dates sous une déclinaison datée",
       "survey s -declination [2010 10 2020 20 degrees]\ncentreline\ndate 2012.01.01\n0 1 10 0 0\ndate 2013.01.01\n" +
           fin,
       5, false},
  };
  for (const Refus& c : cas) {
    SCOPED_TRACE(c.quoi);
    ReseauImport r;
    std::string journal;
    const bool therionLit = !StationsTherion(c.th, r.Dossier.Chemin(), journal).empty();
    EXPECT_EQ(therionLit, !c.refuseParTherion) << journal;
    const std::string chemin = r.Dossier.Fichier("essai.th");
    testsupport::EcritOctets(chemin, c.th);
    EXPECT_FALSE(r.Importe(chemin, formats::TypeImportTopoDroid));
    EXPECT_EQ(r.Cavite(), nullptr);
    ASSERT_EQ(r.Dialogues.Messages().size(), 1u);
    EXPECT_NE(r.Dialogues.Messages()[0].find("essai.th, ligne " + std::to_string(c.ligne) + " "), std::string::npos)
        << r.Dialogues.Messages()[0];
  }
}

}  // namespace
}  // namespace testformats
