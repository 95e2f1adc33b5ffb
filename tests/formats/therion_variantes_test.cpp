// Therion files varied one command at a time, each against Therion itself:
// tests/formats/fixtures/therion/variantes/oracle.sh ran therion 6.1.6 on
// every variant and kept its stations' positions (NAME.therion.csv, from its
// .3d export through survexport).  Each variant is read within 1 cm of them,
// or refused with its line named.  Therion's installed samples are read the
// same way, against its results kept beside them (fixtures/therion/exemples).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formats/import/therion/lecteur_therion.h"
#include "foundation/chaines.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "tests/formats/import_test_support.h"

namespace testformats {
namespace {

const std::string kVariantes = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/formats/fixtures/therion/variantes/";

// Therion's name of a station ("s.a.b.1": station 1 of survey b inside a,
// inside the file's survey s) as the import names it: "1" for a station of
// the file's survey, "1@b.a" for one of an inner survey.
std::string NomImporte(const std::string& nomTherion) {
  std::vector<std::string> parties;
  std::stringstream flux(nomTherion);
  for (std::string p; std::getline(flux, p, '.');) parties.push_back(p);
  if (parties.size() < 2) return nomTherion;
  std::string nom = parties.back();
  for (size_t i = parties.size() - 2; i >= 1; --i) nom += (i == parties.size() - 2 ? "@" : ".") + parties[i];
  return nom;
}

const std::string kExemples = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/formats/fixtures/therion/exemples/";

// Therion's positions of a file (its oracle's .therion.csv in the folder),
// by the import's station names (by Therion's own with "tels" set); empty
// when Therion refused the file.  Therion's anonymous stations (splays'
// ends) are left out.
std::map<std::string, std::array<double, 3>> PositionsTherion(const std::string& variante,
                                                              const std::string& dossier = kVariantes,
                                                              bool tels = false) {
  std::map<std::string, std::array<double, 3>> r;
  std::ifstream csv(dossier + variante + ".therion.csv");
  std::string ligne;
  std::getline(csv, ligne);  // the columns' heading
  while (std::getline(csv, ligne)) {
    std::stringstream flux(ligne);
    std::string x, y, z, nom;
    std::getline(flux, x, ',');
    std::getline(flux, y, ',');
    std::getline(flux, z, ',');
    std::getline(flux, nom);
    if (nom.empty()) continue;
    r[tels ? nom : NomImporte(nom)] = {foundation::TexteEnReel(x), foundation::TexteEnReel(y), foundation::TexteEnReel(z)};
  }
  return r;
}

// Imports a copy of the folder's NAME.th.  A file to refuse (its line not
// 0) is refused with its file and that line named, and nothing imported.
// True when the file is read.
bool ImporteOuRefuseALaLigne(ReseauImport& r, const std::string& dossier, const std::string& fichier,
                             int ligneRefusee) {
  const std::string chemin = r.Dossier.Fichier(fichier + ".th");
  testsupport::EcritOctets(chemin, testsupport::LitOctets(dossier + fichier + ".th"));
  const bool lu = r.Importe(chemin, formats::TypeImportTopoDroid);
  const std::string message = r.Dialogues.Messages().empty() ? std::string() : r.Dialogues.Messages().front();
  if (!ligneRefusee) {
    EXPECT_TRUE(lu) << message;
    return lu;
  }
  EXPECT_FALSE(lu);
  const std::string attendu = fichier + ".th, ligne " + std::to_string(ligneRefusee) + " ";
  EXPECT_NE(message.find(attendu), std::string::npos) << message;
  EXPECT_EQ(r.Cavite(), nullptr);
  return false;
}

// The station of the imported cave (its entrance included) named so, or none.
const TPointSpeleo* StationOuEntree(const ReseauImport& r, const std::string& nom) {
  const TPointSpeleo* entree = r.Cavite()->LEntree();
  return entree && entree->DesignPTopo == nom ? entree : r.Station(nom);
}

// The station is where Therion places it, within the distance given.
void PlaceeCommeTherion(const ReseauImport& r, const std::string& nom, const std::array<double, 3>& p,
                        double ecart = 0.01) {
  const TPointSpeleo* s = StationOuEntree(r, nom);
  ASSERT_NE(s, nullptr) << nom;
  EXPECT_NEAR(s->X, p[0], ecart) << nom;
  EXPECT_NEAR(s->Y, p[1], ecart) << nom;
  EXPECT_NEAR(s->Z, p[2], ecart) << nom;
}

struct Variante {
  const char* fichier;
  // The line the refusal names; 0 when the file is read as Therion reads it.
  int ligneRefusee;
  // The stations "equate" joins to others, each with the name the import
  // gives its group ("1@b:2@a 5:3", blank-separated); empty when none.
  std::string egalites = {};
};

// The import's name of a station Therion names so (NomImporte's), when an
// equate of the variant renames it.
std::string NomApresEgalites(const std::string& nom, const std::string& egalites) {
  std::stringstream flux(egalites);
  for (std::string paire; flux >> paire;) {
    const size_t deuxPoints = paire.find(':');
    if (paire.substr(0, deuxPoints) == nom) return paire.substr(deuxPoints + 1);
  }
  return nom;
}

TEST(TherionVariantes, CommeTherionOuRefuseesALaLigne) {
  const Variante variantes[] = {
      // Commented commands are comments, anywhere on a line.
      {"commente_unites", 0},
      {"commente_fix", 0},
      {"commente_data", 0},
      {"commente_fin", 0},
      {"commente_en_ligne", 0},
      // Each coordinate system is placed as Therion places it (the meridian
      // convergence of the fixed point included), or its fixed points refused.
      {"cs_long_lat", 0},
      {"cs_lat_long", 0},
      {"cs_utm32n", 0},
      {"cs_epsg32632", 0},
      {"cs_local", 0},
      {"cs_utm33s", 3},
      {"cs_epsg2154", 3},
      // Each block's date, declination and units hold for its own shots.
      {"blocs_dates", 0},
      {"blocs_declinaisons", 0},
      {"blocs_unites", 0},
      // Back readings averaged with the forward ones, or alone.
      {"arriere_moyennes", 0},
      {"arriere_seules", 0},
      // Every fix held, or the second one refused: a second station, or the
      // same station moved (Therion moves it to its last fix); the same
      // position said again is one fix.
      {"deux_fix", 4},
      {"fix_deux_fois", 4},
      {"fix_repete", 0},
      // Stations named within their survey, joined by "equate".
      {"surveys_meme_noms", 0, "1@b:2@a"},
      // An entrance flag, with a comment or on another station than the
      // fixed one, places nothing: the fixed station does.
      {"entree_commentee", 0},
      {"entree_autre_station", 0},
      // Without fixed point, the first station of the first shot is at the
      // origin; without data command, Therion's default columns.
      {"sans_point_fixe", 0},
      {"sans_data", 0},
      // Without fixed point, Therion places the first station of its order
      // at the origin, survey by survey and block by block in the order of
      // their first lines: a survey's first equate outside the blocks,
      // wherever it stands in it (before, between or after the blocks),
      // else a block's first shot (a splay too), whatever equates come
      // before its data, else its first equate.  A TopoDroid file whose
      // junction equate comes before the data is hung from its first shot.
      {"egalite_avant_donnees", 0, "18:26"},
      {"egalite_hors_blocs_avant", 0, "18:26"},
      {"egalite_entre_blocs", 0, "18:26"},
      {"egalite_apres_blocs", 0, "18:26"},
      {"egalite_second_bloc", 0, "18:26"},
      {"egalite_bloc_seul", 0, "18:26"},
      {"egalite_survey_interieur", 0, "2@aval:2 5@aval:3@aval"},
      {"egalite_survey_apres_bloc", 0, "2@aval:2 5@aval:3@aval"},
      {"rayonnante_premiere", 0},
      // A file included by "input" is not read, an "input" without a file
      // is an error: refused at their lines.
      {"input_avec_visees", 9},
      {"input_sans_nom", 2},
      // Vertical shots are "up" and "down" in any case; "+" and "-" are no
      // clino reading.  A calibration of a quantity Therion does not know
      // (a typo) is refused at its line.
      {"clino_haut_bas", 0},
      {"clino_plus", 6},
      {"clino_moins", 5},
      {"etalonnage_compas", 3},
      // "--" is no reading, of a compass (a vertical shot's too) or of a
      // dimension.  A compass not taken on a shot that is not vertical,
      // which Therion counts as north while its loop closure fails on it,
      // is refused at its line.
      {"azimut_double_tiret", 5},
      {"dimension_double_tiret", 5},
      {"azimut_manquant", 5},
      // A splay from a station no leg reaches, the file's first shot or not,
      // cannot be placed: refused at its line, as Therion refuses the file;
      // one equated to a station of a leg is placed.
      {"rayonnante_isolee_premiere", 4},
      {"rayonnante_isolee", 6},
      {"rayonnante_egalee", 0, "2:99"},
      // A commented-out block closes no loop; a group's units and
      // declination end with it.
      {"bloc_commente", 0},
      {"groupe", 0},
      // Declinations in minutes, mils (grads for Therion) and grads; in the
      // middle of a block, for the shots after it; a survey's, for its
      // blocks and the surveys inside it.
      {"declinaison_minutes", 0},
      {"declinaison_mils", 0},
      {"declinaison_grads", 0},
      {"declinaison_milieu_bloc", 0},
      {"declinaison_survey", 0, "0@amont:3"},
      // Dates of a placed file: after the data command, two in a block (their
      // middle), an undated block (the file's earliest date), a year or a
      // month alone (their middle); one the field model does not cover is
      // refused at its line.
      {"date_apres_data", 0},
      {"deux_dates", 0},
      {"bloc_sans_date", 0},
      {"annee_seule", 0},
      {"mois_seul", 0},
      {"date_hors_modele", 4},
      {"M1b_date_2031", 6},
      // A survey without namespace of its own.
      {"espace_off", 0, "0@puits.reseau_nord:4"},
      // Encodings: one Therion reads, one it does not know.
      {"encodage_iso8859_2", 0},
      {"encodage_inconnu", 1},
      // Lines continued by "\" (a comment swallows the next line, as in
      // Therion); what the reader does not apply: station names' prefixes,
      // interleaved data (named at the data command), a grid angle.
      {"continuation", 0},
      {"noms_stations", 6},
      {"donnees_newline", 4},
      {"angle_grille", 5},
  };
  for (const Variante& v : variantes) {
    SCOPED_TRACE(v.fichier);
    projections::GardeProjections catalogue;
    ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
    ReseauImport r;
    if (!ImporteOuRefuseALaLigne(r, kVariantes, v.fichier, v.ligneRefusee)) continue;
    r.R().CalculeReseau();
    const auto therion = PositionsTherion(v.fichier);
    ASSERT_FALSE(therion.empty());
    for (const auto& [nomTherion, p] : therion) PlaceeCommeTherion(r, NomApresEgalites(nomTherion, v.egalites), p);
    // No station of the cave that Therion does not have.
    for (TGalerie* g : r.Cavite()->Galeries)
      for (TPointSpeleo* s : g->Points) EXPECT_TRUE(therion.count(s->DesignPTopo)) << s->DesignPTopo;
  }
}

struct Exemple {
  const char* fichier;
  // The line the refusal names; 0 when the file is read as Therion reads it.
  int ligneRefusee;
  // The file closes a loop: Therion spreads its misclosure by cavern's
  // least squares, the network by its own closure.
  bool boucle = false;
  // Therion's northings are wrapped by this (its .3d holds no larger one).
  double repliNord = 0;
};

// Therion's own samples (tests/formats/fixtures/therion/exemples, copied
// from therion-doc with their oracle): each one is read within 1 cm of
// Therion's stations, or refused with its file and line named.
TEST(FichiersTherion, ExemplesCommeTherionOuRefusesALaLigne) {
  const Exemple exemples[] = {
      {"basics_rabbit", 0},
      // Cartesian data, a calibration: refused.  Passage dimensions are read.
      {"map-offset_cave", 3},
      {"morphing_sample1_cave1", 5},
      {"morphing_sample2_cave", 0},
      {"pocket-topo_demo", 0},
      {"q-marks_centerline", 0},
      // Centrelines Therion takes from Survex files ("import") and other
      // files ("input"), which the reader does not read: refused at the
      // first of them (the drawings a file includes, ".th2", are skipped).
      {"survex_cave1", 11},
      {"survex_cave2", 6},
      {"survex_create_create", 7},
      {"survex_ignore_ignore", 7},
      {"survex_use_use", 10},
      // Five shots around one loop that misses by 1.56 m: the same stations
      // without the shot that closes it are placed as Therion places them.
      // With it, the network spreads the misclosure over the loop's shots
      // its own way (the one its loops' window reports, which cavern's
      // misclosure matches) and Therion by cavern's least squares, whose
      // variances follow each shot's direction: the stations of the loop,
      // and those hung from them, then differ by up to 0.14 m, a tenth of the
      // misclosure; the stations before the loop still agree within 1 cm.
      {"xelevation_cave1", 0, true},
      {"xelevation_cave2", 0, true},
      {"xelevation_cave3", 0, true},
      {"xelevation_cave1.sans_boucle", 0},
      {"xelevation_cave2.sans_boucle", 0},
      {"xelevation_cave3.sans_boucle", 0},
      // The cave-list sample: its source block fixes a station 789,101 km
      // north (refused: no grid goes so far); its survey small_cave alone is placed by
      // its fix, whatever its entrance flags, at a northing Therion wraps.
      {"cave-list_source", 2},
      {"cave-list_small_cave", 0, false, 85899345.92},
  };
  for (const Exemple& e : exemples) {
    SCOPED_TRACE(e.fichier);
    ReseauImport r;
    if (!ImporteOuRefuseALaLigne(r, kExemples, e.fichier, e.ligneRefusee)) continue;
    r.R().CalculeReseau();
    const auto therion = PositionsTherion(e.fichier, kExemples, true);
    ASSERT_FALSE(therion.empty());
    for (const auto& [nomTherion, p] : therion) {
      // A file without a survey keeps Therion's names ("503.0").
      const std::string nom = StationOuEntree(r, nomTherion) ? nomTherion : NomImporte(nomTherion);
      std::array<double, 3> q = p;
      if (e.repliNord && StationOuEntree(r, nom))
        q[1] += e.repliNord * std::round((StationOuEntree(r, nom)->Y - p[1]) / e.repliNord);
      PlaceeCommeTherion(r, nom, q, e.boucle && nom != "0" && nom != "1" ? 0.15 : 0.01);
    }
    if (!e.boucle) continue;
    // The shot that closes the loop is read as written (the others are, by
    // the file without it): only the closure differs.
    const TVisee* fermeture = r.Visee("5", "4");
    ASSERT_NE(fermeture, nullptr);
    EXPECT_EQ(fermeture->Long, 16.1);
    EXPECT_EQ(fermeture->Az, 220);
    EXPECT_EQ(fermeture->pente, -62);
  }
}

}  // namespace
}  // namespace testformats
