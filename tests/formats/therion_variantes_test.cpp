// Therion files varied one command at a time, each against Therion itself:
// tests/formats/fixtures/therion/variantes/oracle.sh ran therion 6.1.6 on
// every variant and kept its stations' positions (NAME.therion.csv, from its
// .3d export through survexport).  Each variant is read within 1 cm of them,
// or refused with its line named.
#include <gtest/gtest.h>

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

// Therion's positions of the variant, by the import's station names; empty
// when Therion refused the file.
std::map<std::string, std::array<double, 3>> PositionsTherion(const std::string& variante) {
  std::map<std::string, std::array<double, 3>> r;
  std::ifstream csv(kVariantes + variante + ".therion.csv");
  std::string ligne;
  std::getline(csv, ligne);  // the columns' heading
  while (std::getline(csv, ligne)) {
    std::stringstream flux(ligne);
    std::string x, y, z, nom;
    std::getline(flux, x, ',');
    std::getline(flux, y, ',');
    std::getline(flux, z, ',');
    std::getline(flux, nom);
    r[NomImporte(nom)] = {foundation::TexteEnReel(x), foundation::TexteEnReel(y), foundation::TexteEnReel(z)};
  }
  return r;
}

struct Variante {
  const char* fichier;
  // The line the refusal names; 0 when the file is read as Therion reads it.
  int ligneRefusee;
  // A station an "equate" joins to another, and the name the import gives
  // both ("1@b:2@a"); empty when none.
  std::string egalite = {};
};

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
  };
  for (const Variante& v : variantes) {
    SCOPED_TRACE(v.fichier);
    projections::GardeProjections catalogue;
    ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
    ReseauImport r;
    const std::string chemin = r.Dossier.Fichier(std::string(v.fichier) + ".th");
    testsupport::EcritOctets(chemin, testsupport::LitOctets(kVariantes + v.fichier + ".th"));
    const bool lu = r.Importe(chemin, formats::TypeImportTopoDroid);
    if (v.ligneRefusee) {
      EXPECT_FALSE(lu);
      ASSERT_FALSE(r.Dialogues.Messages().empty());
      const std::string attendu = std::string(v.fichier) + ".th, ligne " + std::to_string(v.ligneRefusee) + " ";
      EXPECT_NE(r.Dialogues.Messages().front().find(attendu), std::string::npos) << r.Dialogues.Messages().front();
      EXPECT_EQ(r.Cavite(), nullptr);
      continue;
    }
    ASSERT_TRUE(lu) << (r.Dialogues.Messages().empty() ? std::string() : r.Dialogues.Messages().front());
    r.R().CalculeReseau();
    const auto therion = PositionsTherion(v.fichier);
    ASSERT_FALSE(therion.empty());
    for (const auto& [nomTherion, p] : therion) {
      const size_t deuxPoints = v.egalite.find(':');
      const std::string nom = !v.egalite.empty() && v.egalite.substr(0, deuxPoints) == nomTherion
                                  ? v.egalite.substr(deuxPoints + 1)
                                  : nomTherion;
      const TPointSpeleo* s = r.Station(nom);
      if (!s && r.Cavite()->LEntree() && r.Cavite()->LEntree()->DesignPTopo == nom) s = r.Cavite()->LEntree();
      ASSERT_NE(s, nullptr) << nom;
      EXPECT_NEAR(s->X, p[0], 0.01) << nom;
      EXPECT_NEAR(s->Y, p[1], 0.01) << nom;
      EXPECT_NEAR(s->Z, p[2], 0.01) << nom;
    }
    // No station of the cave that Therion does not have.
    for (TGalerie* g : r.Cavite()->Galeries)
      for (TPointSpeleo* s : g->Points) EXPECT_TRUE(therion.count(s->DesignPTopo)) << s->DesignPTopo;
  }
}

}  // namespace
}  // namespace testformats
