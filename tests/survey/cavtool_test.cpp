// The test instrument cavtool run as a program: document round trips at every
// fixture level, refused files, declination and conversion output, the
// conversions checked against PROJ's cs2cs when it is installed, loops drawn
// in the developed elevation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/chaines.h"
#include "foundation/flux.h"
#include "platform/files.h"
#include "survey/cavite.h"
#include "survey/fichier_reseau.h"
#include "survey/reseau.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"
#include "tests/survey/environnement_document.h"

namespace {

using testsupport::DossierTemp;
using testsupport::EcritOctets;
using testsupport::LitOctets;

std::string CheminCavtool() {
  char tampon[4096];
  const ssize_t n = ::readlink("/proc/self/exe", tampon, sizeof tampon - 1);
  if (n <= 0) return {};
  const std::string exe(tampon, static_cast<size_t>(n));
  return platform::FolderOf(platform::FolderOf(exe).substr(0, platform::FolderOf(exe).size() - 1)) + "bin/cavtool";
}

std::string Fixture(const std::string& nom) {
  return std::string(GRAVELUNE_SOURCE_DIR) + "/tests/survey/fixtures/document/" + nom;
}

std::string Guillemets(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

struct Resultat {
  int code = -1;
  std::string sortie, erreurs;
};

// cavtool run with the arguments, from the folder given (else the current
// one), its home folder the one given (else a folder of d, so that nothing
// is written into the tester's own).
Resultat Lance(const DossierTemp& d, const std::string& arguments, const std::string& depart = "",
               const std::string& maison = "") {
  const std::string sortie = d.Fichier("stdout.txt"), erreurs = d.Fichier("stderr.txt");
  const std::string commande = (depart.empty() ? std::string() : "cd " + Guillemets(depart) + " && ") +
                               "env -u XDG_DOCUMENTS_DIR -u XDG_CONFIG_HOME HOME=" +
                               Guillemets(maison.empty() ? d.Chemin() : maison) + " " + Guillemets(CheminCavtool()) +
                               " " + arguments + " >" + Guillemets(sortie) + " 2>" + Guillemets(erreurs);
  const int etat = std::system(commande.c_str());
  Resultat r;
  r.code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
  r.sortie = LitOctets(sortie);
  r.erreurs = LitOctets(erreurs);
  return r;
}

class Cavtool : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::FileExists(CheminCavtool())) MANQUE("cavtool : " + CheminCavtool());
  }
  DossierTemp d;
};

TEST_F(Cavtool, AllerRetourAChaqueNiveau) {
  for (int niveau : {212, 225, 226, 503, 505, 508, 509, 510, 511}) {
    SCOPED_TRACE(niveau);
    const std::string n = std::to_string(niveau);
    EcritOctets(d.Fichier("in.cav"), LitOctets(Fixture("reseau_" + n + ".cav")));
    EcritOctets(d.Fichier("in.CFG"), LitOctets(Fixture("reseau_" + n + ".CFG")));
    Resultat r = Lance(d, "roundtrip " + Guillemets(d.Fichier("in.cav")) + " " + Guillemets(d.Fichier("w1.cav")));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.erreurs, "");
    r = Lance(d, "roundtrip " + Guillemets(d.Fichier("w1.cav")) + " " + Guillemets(d.Fichier("w2.cav")));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(LitOctets(d.Fichier("w1.cav")), LitOctets(d.Fichier("w2.cav")));
    EXPECT_EQ(LitOctets(d.Fichier("w1.CFG")), LitOctets(d.Fichier("w2.CFG")));
    EXPECT_EQ(LitOctets(d.Fichier("w1.cav")).substr(4, 22), "Version 1.0/Version511");
  }
}

TEST_F(Cavtool, FichierRefuse) {
  EcritOctets(d.Fichier("neuf.cav"), LitOctets(Fixture("reseau_512.cav")));
  const Resultat r = Lance(d, "roundtrip " + Guillemets(d.Fichier("neuf.cav")) + " " + Guillemets(d.Fichier("x.cav")));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.erreurs.find("plus récente"), std::string::npos);
  EXPECT_NE(r.erreurs.find("le fichier " + d.Fichier("neuf.cav") + " n'a pas pu être lu"), std::string::npos);
  EXPECT_FALSE(platform::FileExists(d.Fichier("x.cav")));
}

// The trips as stored: the automatic-declination flag read from level 506
// on (false before), a trip without date, and nothing computed (the stored
// automatic declination of Grotte A is not recomputed on reading).
TEST_F(Cavtool, LeversTelsQuEnregistres) {
  Resultat r = Lance(d, "levers " + Guillemets(Fixture("reseau_511.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, "Grotte A;17/05/2020;1.500000;degres;1\nGrotte B;30/12/1899;0.000000;degres;0\n");
  r = Lance(d, "levers " + Guillemets(Fixture("reseau_503.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, "Grotte A;17/05/2020;1.500000;degres;0\nGrotte B;non renseignée;0.000000;degres;0\n");
  EcritOctets(d.Fichier("vide.cav"), "");
  r = Lance(d, "levers " + Guillemets(d.Fichier("vide.cav")));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.sortie, "");
  EXPECT_NE(r.erreurs.find("n'a pas pu être lu"), std::string::npos) << r.erreurs;
}

TEST_F(Cavtool, Declinaison) {
  const Resultat r = Lance(d, "declination 2020.5 45 3 0");
  ASSERT_EQ(r.code, 0) << r.erreurs;
  // About 1.4° east in southern France in 2020, written with 8 decimals.
  ASSERT_EQ(r.sortie.size(), std::string("1.44030704\n").size()) << r.sortie;
  EXPECT_NEAR(std::stod(r.sortie), 1.44, 0.1);
}

// A year the field model does not cover has no declination: the message and
// a failure, nothing printed as a result.
TEST_F(Cavtool, DeclinaisonHorsDuModele) {
  for (const char* annee : {"2031.0", "1899.5"}) {
    const Resultat r = Lance(d, std::string("declination ") + annee + " 45.38 7.05 3005");
    EXPECT_EQ(r.code, 1) << annee;
    EXPECT_EQ(r.sortie, "") << annee;
    EXPECT_EQ(r.erreurs, "Date incorrecte\n") << annee;
  }
}

TEST_F(Cavtool, Conversions) {
  Resultat r = Lance(d, "convert 'LT 93' WGS84 700000 6600000");
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, "46.5000000000 3.0000000000 0.0000\n");
  r = Lance(d, "convert WGS84 'LT 93' 46.5 3 120.5");
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, "700000.0000 6600000.0000 120.5000\n");
  r = Lance(d, "convert Inconnu WGS84 1 2");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.erreurs, "1\n");
  r = Lance(d, "convert WGS84 Inconnue 1 2");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.erreurs, "2\n");
}

TEST_F(Cavtool, ConversionsSelonCs2cs) {
  EXIGE_PROGRAMMES("cs2cs");
  // Oracle: PROJ, UTM zone 31 north (EPSG:32631) to Lambert-93 (EPSG:2154).
  const std::string proj = d.Fichier("proj.txt");
  const std::string commande = "echo 512345.67 4891234.5 | cs2cs -f %.4f EPSG:32631 EPSG:2154 >" + Guillemets(proj);
  ASSERT_EQ(std::system(commande.c_str()), 0);
  double xo = 0, yo = 0;
  ASSERT_EQ(std::sscanf(LitOctets(proj).c_str(), "%lf %lf", &xo, &yo), 2) << LitOctets(proj);
  const Resultat r = Lance(d, "convert --zone 31 UTM 'LT 93' 512345.67 4891234.5");
  ASSERT_EQ(r.code, 0) << r.erreurs;
  double x = 0, y = 0;
  ASSERT_EQ(std::sscanf(r.sortie.c_str(), "%lf %lf", &x, &y), 2);
  EXPECT_NEAR(x, xo, 0.01);
  EXPECT_NEAR(y, yo, 0.01);
}

// Every byte is printable text: ASCII from blank to '~', line ends and tabs,
// or a whole UTF-8 sequence of a character that is not a control.
bool TexteImprimable(const std::string& t, std::string& fautif) {
  for (size_t i = 0; i < t.size();) {
    const auto c = static_cast<unsigned char>(t[i]);
    if ((c >= 0x20 && c < 0x7F) || c == '\n' || c == '\r' || c == '\t') {
      ++i;
      continue;
    }
    const int suite = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    bool ok = suite > 0 && i + static_cast<size_t>(suite) < t.size() + 1;
    char32_t code = suite == 1 ? c & 0x1F : suite == 2 ? c & 0x0F : c & 0x07;
    for (int k = 1; ok && k <= suite; ++k) {
      if (i + static_cast<size_t>(k) >= t.size()) {
        ok = false;
        break;
      }
      const auto s = static_cast<unsigned char>(t[i + static_cast<size_t>(k)]);
      ok = (s & 0xC0) == 0x80;
      code = (code << 6) | (s & 0x3F);
    }
    if (!ok || code < 0xA0) {
      fautif = "octet " + std::to_string(c) + " en position " + std::to_string(i);
      return false;
    }
    i += static_cast<size_t>(suite) + 1;
  }
  return true;
}

// One line per station: cave;station;X;Y;Z with three plain numbers of a
// cave's size.
void VerifieSortieCalcul(const Resultat& r, const std::string& quoi) {
  SCOPED_TRACE(quoi);
  std::string fautif;
  EXPECT_TRUE(TexteImprimable(r.sortie, fautif)) << fautif;
  EXPECT_TRUE(TexteImprimable(r.erreurs, fautif)) << fautif;
  size_t debut = 0;
  while (debut < r.sortie.size()) {
    const size_t fin = r.sortie.find('\n', debut);
    const std::string ligne = r.sortie.substr(debut, fin - debut);
    debut = fin == std::string::npos ? r.sortie.size() : fin + 1;
    std::vector<std::string> champs;
    for (size_t a = 0;;) {
      const size_t b = ligne.find(';', a);
      champs.push_back(ligne.substr(a, b - a));
      if (b == std::string::npos) break;
      a = b + 1;
    }
    ASSERT_GE(champs.size(), 5u) << ligne;
    for (size_t k = champs.size() - 3; k < champs.size(); ++k) {
      double x = 0;
      EXPECT_TRUE(foundation::LitReel(champs[k], x)) << ligne;
      EXPECT_LT(std::fabs(x), 1e8) << ligne;
    }
  }
}

// The file type given on the command line: the Auriga and TopoDroid exports
// of a ".th", a ".top" through the type-7 route; a type that is no number is
// a usage error.
TEST_F(Cavtool, ImportAvecSonType) {
  EcritOctets(d.Fichier("beast.th"), LitOctets(testsupport::Fixture("therion/Beast_Cave.orig.th")));
  EcritOctets(d.Fichier("test1.top"), LitOctets(testsupport::Fixture("pockettopo/test1.top")));
  for (const char* cas : {"6 beast.th", "7 beast.th", "7 test1.top", "5 test1.top"}) {
    const std::string c(cas);
    const std::string fichier = c.substr(2);
    Resultat r = Lance(d, "import --type " + c.substr(0, 1) + " " + Guillemets(d.Fichier(fichier)) + " " +
                              Guillemets(d.Fichier("sortie.cav")));
    ASSERT_EQ(r.code, 0) << cas << r.erreurs;
    r = Lance(d, "compute " + Guillemets(d.Fichier("sortie.cav")));
    ASSERT_EQ(r.code, 0) << cas << r.erreurs;
    EXPECT_NE(r.sortie.find(fichier == "beast.th" ? "Beast Cave;2;" : "test1;16.24;"), std::string::npos)
        << cas << r.sortie;
  }
  // A ".th" read as a PocketTopo file is refused.
  Resultat r = Lance(d, "import --type 5 " + Guillemets(d.Fichier("beast.th")) + " " + Guillemets(d.Fichier("x.cav")));
  EXPECT_EQ(r.code, 1);
  EXPECT_FALSE(platform::FileExists(d.Fichier("x.cav")));
  r = Lance(d, "import --type six " + Guillemets(d.Fichier("beast.th")) + " " + Guillemets(d.Fichier("x.cav")));
  EXPECT_NE(r.code, 0);
  EXPECT_FALSE(platform::FileExists(d.Fichier("x.cav")));
}

// "compute" gives every station of a cave, its first one included (a
// surface point, not in the cave's station list): a Therion file imported
// and computed gives Therion's own stations (its oracle's positions, kept
// beside the file), no more, no fewer; Olivier.tro starts at its entrance.
TEST_F(Cavtool, ComputeDonneChaqueStationDontLaPremiere) {
  const std::string variantes = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/formats/fixtures/therion/variantes/";
  EcritOctets(d.Fichier("gouffre.th"), LitOctets(variantes + "egalite_avant_donnees.th"));
  Resultat r = Lance(d, "import " + Guillemets(d.Fichier("gouffre.th")) + " " + Guillemets(d.Fichier("gouffre.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  r = Lance(d, "compute " + Guillemets(d.Fichier("gouffre.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  std::map<std::string, std::array<double, 3>> calcul;
  std::istringstream lignes(r.sortie);
  for (std::string l; std::getline(lignes, l);) {
    std::vector<std::string> c;
    std::istringstream champs(l);
    for (std::string s; std::getline(champs, s, ';');) c.push_back(s);
    ASSERT_EQ(c.size(), 5u) << l;
    EXPECT_EQ(c[0], "Gouffre") << l;
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(foundation::LitReel(c[2 + i], calcul[c[1]][i])) << l;
  }
  // Therion's stations ("gouffre.18"), its anonymous splay end left out;
  // the equate's 18 is the import's 26.
  std::map<std::string, std::array<double, 3>> therion;
  std::istringstream csv(LitOctets(variantes + "egalite_avant_donnees.therion.csv"));
  std::string l;
  std::getline(csv, l);
  while (std::getline(csv, l)) {
    std::vector<std::string> c;
    std::istringstream champs(l);
    for (std::string s; std::getline(champs, s, ',');) c.push_back(s);
    if (c.size() != 4 || c[3].empty() || c[3] == "gouffre.18") continue;
    for (size_t i = 0; i < 3; ++i) foundation::LitReel(c[i], therion[c[3].substr(8)][i]);
  }
  ASSERT_EQ(calcul.size(), therion.size()) << r.sortie;
  for (const auto& [nom, p] : therion) {
    ASSERT_TRUE(calcul.count(nom)) << nom << "\n" << r.sortie;
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(calcul[nom][i], p[i], 0.01) << nom;
  }
  EXPECT_EQ(r.sortie.substr(0, r.sortie.find('\n')), "Gouffre;0;0.0000;0.0000;0.0000");

  EcritOctets(d.Fichier("Olivier.tro"), LitOctets(testsupport::Fixture("vtopo/Olivier.tro")));
  ASSERT_EQ(Lance(d, "import " + Guillemets(d.Fichier("Olivier.tro")) + " " + Guillemets(d.Fichier("o.cav"))).code, 0);
  r = Lance(d, "compute " + Guillemets(d.Fichier("o.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie.substr(0, r.sortie.find('\n')), "Grotte de l'Olivier;OL1;645337.0000;3138336.0000;346.0000");
}

// A question of the import is said with the answer cavtool takes: a Therion
// file whose second survey no equate joins to the first (a "-namespace"
// left on) is imported without its shots, and says so.
TEST_F(Cavtool, ImportDitSesQuestions) {
  EcritOctets(d.Fichier("deux.th"),
              "survey grotte\n centerline\n  data normal from to length compass clino\n  0 1 5 10 0\n"
              " endcenterline\n survey amont\n  centerline\n   data normal from to length compass clino\n"
              "   1 2 4 40 5\n  endcenterline\n endsurvey\nendsurvey\n");
  Resultat r = Lance(d, "import " + Guillemets(d.Fichier("deux.th")) + " " + Guillemets(d.Fichier("deux.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs,
            "1 visée(s) ne sont pas reliées à l'entrée de la cavité et ne peuvent pas être importées : 1@amont-2@amont. "
            "Voulez-vous poursuivre l'importation sans elles ?\nRéponse : Oui\n");
  // With the survey's namespace off, its stations are the first survey's:
  // one cave, no question.
  EcritOctets(d.Fichier("deux.th"),
              "survey grotte\n centerline\n  data normal from to length compass clino\n  0 1 5 10 0\n"
              " endcenterline\n survey amont -namespace off\n  centerline\n   data normal from to length compass clino\n"
              "   1 2 4 40 5\n  endcenterline\n endsurvey\nendsurvey\n");
  r = Lance(d, "import " + Guillemets(d.Fichier("deux.th")) + " " + Guillemets(d.Fichier("deux.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  r = Lance(d, "compute " + Guillemets(d.Fichier("deux.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_NE(r.sortie.find(";2;"), std::string::npos) << r.sortie;
}

// The report's file: Olivier.tro with an absurd shot after OL3 is refused by
// the import, which says where and writes nothing; the document computed
// from a file holding such a shot (written by the program itself) prints
// plain numbers for every station it can place and nothing for the others;
// the fixtures print plain text too.
TEST_F(Cavtool, SortiesImprimablesMemeAvecDesMesuresAbsurdes) {
  std::string tro = LitOctets(testsupport::Fixture("vtopo/Olivier.tro"));
  const size_t ol3 = tro.find("OL3        OL4");
  ASSERT_NE(ol3, std::string::npos);
  EcritOctets(d.Fichier("Olivier.tro"), tro);
  tro.insert(tro.find('\n', ol3) + 1, "OL3 OL4 1e308 10 -500 * * * * N I * N\n");
  EcritOctets(d.Fichier("absurde.tro"), tro);

  Resultat r = Lance(d, "import " + Guillemets(d.Fichier("absurde.tro")) + " " + Guillemets(d.Fichier("absurde.cav")));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.erreurs.find("absurde.tro, ligne 16 : longueur impossible (1e308)."), std::string::npos) << r.erreurs;
  EXPECT_FALSE(platform::FileExists(d.Fichier("absurde.cav")));

  r = Lance(d, "import " + Guillemets(d.Fichier("Olivier.tro")) + " " + Guillemets(d.Fichier("olivier.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  r = Lance(d, "compute " + Guillemets(d.Fichier("olivier.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  EXPECT_NE(r.sortie.find(";OL18;"), std::string::npos) << r.sortie;
  VerifieSortieCalcul(r, "Olivier.tro");

  // The same survey with OL3 -> OL4 made absurd in the document itself.
  {
    testsurvey::EnvironnementDocument env;
    auto reseau = survey::OuvreReseau(d.Fichier("olivier.cav"));
    ASSERT_TRUE(reseau);
    survey::TVisee* absurde = nullptr;
    for (survey::TCavite* c : reseau->Cavites)
      for (survey::TVisee* v : c->Visees)
        if (v->PointStation && v->PointVise && v->PointStation->DesignPTopo == "OL3" &&
            v->PointVise->DesignPTopo == "OL4")
          absurde = v;
    ASSERT_TRUE(absurde);
    absurde->Long = 1e308;
    absurde->pente = -500;
    foundation::TFluxMemoire flux;
    ASSERT_TRUE(reseau->Ecrit(flux));
    EcritOctets(d.Fichier("absurde.cav"), flux.Octets());
  }
  r = Lance(d, "compute " + Guillemets(d.Fichier("absurde.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  VerifieSortieCalcul(r, "absurde.cav");
  EXPECT_NE(r.sortie.find(";OL3;"), std::string::npos) << r.sortie;
  EXPECT_EQ(r.sortie.find(";OL4;"), std::string::npos) << "OL4 has no coordinates: " << r.sortie;
  EXPECT_EQ(r.sortie.find(";OL18;"), std::string::npos) << r.sortie;
  EXPECT_NE(r.erreurs.find("mesures impossibles"), std::string::npos) << r.erreurs;

  for (int niveau : {212, 225, 503, 511}) {
    const std::string n = std::to_string(niveau);
    EcritOctets(d.Fichier("n.cav"), LitOctets(Fixture("reseau_" + n + ".cav")));
    r = Lance(d, "compute " + Guillemets(d.Fichier("n.cav")));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    VerifieSortieCalcul(r, "reseau_" + n);
  }
}

// The gallery dialog's memory goes to the program's working folder (the
// user's documents followed by "Gravelune"), created when missing, never to
// the folder cavtool was started from nor beside the document written.
TEST_F(Cavtool, ImportGardeSaMemoireDansLeDossierDeTravail) {
  const std::string depart = d.Fichier("depart"), maison = d.Fichier("maison"), sortie = d.Fichier("sortie");
  for (const std::string& dossier : {depart, maison, sortie}) ASSERT_EQ(::mkdir(dossier.c_str(), 0755), 0);
  EcritOctets(depart + "/Olivier.tro", LitOctets(testsupport::Fixture("vtopo/Olivier.tro")));
  // Without a documents folder the working folder is in the home folder;
  // with one, in it.
  for (const std::string& documents : {maison, maison + "/Documents"}) {
    SCOPED_TRACE(documents);
    if (documents != maison) ASSERT_EQ(::mkdir(documents.c_str(), 0755), 0);
    const Resultat r = Lance(d, "import Olivier.tro " + Guillemets(sortie + "/olivier.cav"), depart, maison);
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_TRUE(platform::FileExists(sortie + "/olivier.cav"));
    const std::string memoire = LitOctets(documents + "/Gravelune/GalCochees.txt");
    EXPECT_EQ(memoire.substr(0, memoire.find_first_of("\r\n")), depart + "/Olivier.tro");
    EXPECT_FALSE(platform::FileExists(depart + "/GalCochees.txt"));
    EXPECT_FALSE(platform::FileExists(sortie + "/GalCochees.txt"));
  }
}

// A TopoRobot file of two caves: the first by default, the other by its
// rank; a rank of 0 is refused.
TEST_F(Cavtool, ImportTopoRobotCaviteChoisie) {
  const std::string xtb = testsupport::Fixture("toporobot/Toporabot.xtb");
  struct Cas {
    std::string option, attendu;
  };
  for (const Cas& c : {Cas{"", "GROTTE DUTROUX;1-1;"}, Cas{"--cavite 2 ", "GROTTE DEBALLE;401-1;"}}) {
    Resultat r = Lance(d, "import " + c.option + Guillemets(xtb) + " " + Guillemets(d.Fichier("t.cav")));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    r = Lance(d, "compute " + Guillemets(d.Fichier("t.cav")));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_NE(r.sortie.find(c.attendu), std::string::npos) << c.option;
  }
  EXPECT_EQ(Lance(d, "import --cavite 0 " + Guillemets(xtb) + " " + Guillemets(d.Fichier("u.cav"))).code, 2);
}

}  // namespace

namespace {

// The names in a folder.
std::vector<std::string> Contenu(const std::string& dossier) {
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) noms.push_back(e.path().filename().string());
  std::sort(noms.begin(), noms.end());
  return noms;
}

}  // namespace

TEST_F(Cavtool, ExportCsv) {
  EcritOctets(d.Fichier("in.cav"), LitOctets(Fixture("reseau_511.cav")));
  const std::string avant = LitOctets(d.Fichier("in.cav"));
  const Resultat r = Lance(d, "export csv " + Guillemets(d.Fichier("in.cav")) + " " + Guillemets(d.Fichier("c.csv")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  const std::string csv = LitOctets(d.Fichier("c.csv"));
  EXPECT_EQ(csv.substr(0, 8), std::string("Cavit\xE9 :", 8));
  EXPECT_NE(csv.find("\r\nE\tDe\tA\tAZ\t"), std::string::npos);
  EXPECT_EQ(LitOctets(d.Fichier("in.cav")), avant);
  if (testsupport::OraclesPresents({"iconv"})) {
    const std::string commande =
        "iconv -f CP1252 -t UTF-8 " + Guillemets(d.Fichier("c.csv")) + " >" + Guillemets(d.Fichier("u.csv"));
    ASSERT_EQ(std::system(commande.c_str()), 0);
    EXPECT_EQ(LitOctets(d.Fichier("u.csv")).substr(0, 9), "Cavité :");
  }
  // An unknown cave, and a folder that does not exist: the message, no file.
  const Resultat inconnue = Lance(d, "export csv " + Guillemets(d.Fichier("in.cav")) + " " +
                                         Guillemets(d.Fichier("x.csv")) + " --cavite 'Pas de cette cavité'");
  EXPECT_EQ(inconnue.code, 1);
  EXPECT_NE(inconnue.erreurs.find("Pas de cette cavité"), std::string::npos);
  EXPECT_FALSE(platform::FileExists(d.Fichier("x.csv")));
  const std::string absent = d.Fichier("absent/c.csv");
  const Resultat echec = Lance(d, "export csv " + Guillemets(d.Fichier("in.cav")) + " " + Guillemets(absent));
  EXPECT_EQ(echec.code, 1);
  EXPECT_NE(echec.erreurs.find("Les données de la cavité n'ont pas pu être exportées. Ecriture du fichier " + absent +
                               " impossible"),
            std::string::npos)
      << echec.erreurs;
  EXPECT_FALSE(platform::FileExists(d.Fichier("absent")));
  EXPECT_EQ(LitOctets(d.Fichier("in.cav")), avant);
}

namespace {

// The stations of "cavtool compute", by name, relative to the first one.
std::map<std::string, std::array<double, 3>> StationsRelatives(const std::string& sortie) {
  std::map<std::string, std::array<double, 3>> r;
  std::array<double, 3> origine{};
  bool premiere = true;
  std::istringstream lignes(sortie);
  for (std::string l; std::getline(lignes, l);) {
    std::vector<std::string> c;
    std::istringstream champs(l);
    for (std::string s; std::getline(champs, s, ';');) c.push_back(s);
    if (c.size() != 5) continue;
    std::array<double, 3> p{};
    for (size_t i = 0; i < 3; ++i) foundation::LitReel(c[2 + i], p[i]);
    if (premiere) origine = p;
    premiere = false;
    r[c[1]] = {p[0] - origine[0], p[1] - origine[1], p[2] - origine[2]};
  }
  return r;
}

}  // namespace

// Files that cannot be read, through every command that reads them: the
// message names the file and says why, the exit code is 1, the output is
// printable text, and no file appears beside them.
TEST_F(Cavtool, FichiersIllisiblesDisentPourquoi) {
  const std::string cas = d.Fichier("cas");
  ASSERT_EQ(::mkdir(cas.c_str(), 0755), 0);
  const std::string doc = LitOctets(Fixture("reseau_511.cav"));
  EcritOctets(cas + "/vide.cav", "");
  EcritOctets(cas + "/tronque.cav", doc.substr(0, doc.size() * 2 / 3));
  std::string aleatoire;
  uint32_t graine = 12345;
  for (int i = 0; i < 4096; ++i) {
    graine = graine * 1103515245u + 12345u;
    aleatoire += static_cast<char>(graine >> 24);
  }
  EcritOctets(cas + "/aleatoire.cav", aleatoire);
  ASSERT_EQ(::mkdir((cas + "/x.cav").c_str(), 0755), 0);
  std::string tro = LitOctets(testsupport::Fixture("vtopo/Olivier.tro"));
  const size_t ol3 = tro.find("OL3        OL4");
  ASSERT_NE(ol3, std::string::npos);
  tro.insert(tro.find('\n', ol3) + 1, "OL3 OL4 1e308 10 -500 * * * * N I * N\n");
  EcritOctets(cas + "/absurde.tro", tro);
  EcritOctets(cas + "/bruit.tro", "xx yy zz\r\n\x01\x02 12 13 14\r\nVersion 5.0\r\n@@@@\r\n");
  EcritOctets(cas + "/vide.tro", "");
  ASSERT_EQ(::mkdir((cas + "/dossier.tro").c_str(), 0755), 0);
  const std::vector<std::string> avant = Contenu(cas);

  struct Cas {
    std::string fichier, raison;
  };
  const std::string enTete = "son en-tête n'est pas celui d'un document Gravelune";
  const Cas documents[] = {
      {"vide.cav", "il est vide"},
      {"tronque.cav", "il s'arrête avant la fin de son dernier enregistrement"},
      {"aleatoire.cav", enTete},
      {"x.cav", "c'est un dossier"},
      {"absent.cav", "il n'existe pas"},
  };
  std::string fautif;
  for (const Cas& c : documents) {
    const std::string chemin = cas + "/" + c.fichier;
    const std::string attendu = "le fichier " + chemin + " n'a pas pu être lu : " + c.raison + ".\n";
    for (const std::string& commande :
         {"compute " + Guillemets(chemin), "roundtrip " + Guillemets(chemin) + " " + Guillemets(cas + "/copie.cav")}) {
      SCOPED_TRACE(commande);
      const Resultat r = Lance(d, commande);
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.erreurs, attendu);
      EXPECT_EQ(r.sortie, "");
      EXPECT_TRUE(TexteImprimable(r.erreurs, fautif)) << fautif;
      EXPECT_EQ(Contenu(cas), avant);
    }
  }
  const std::string aucuneLigne = "il n'y a aucune ligne à importer. Vérifiez la structure du fichier ";
  const Cas imports[] = {
      {"absurde.tro", "absurde.tro, ligne 16 : longueur impossible (1e308).\n"},
      {"bruit.tro", aucuneLigne + cas +
                        "/bruit.tro : aucune ligne « Param » n'y annonce de visées.\n"},
      {"vide.tro", aucuneLigne + cas + "/vide.tro : il est vide.\n"},
      {"dossier.tro", aucuneLigne + cas + "/dossier.tro : c'est un dossier.\n"},
      {"absent.tro", aucuneLigne + cas + "/absent.tro : il n'existe pas.\n"},
      {"notes.odt", "L'importation a été abandonnée : le programme ne sait pas lire ce type de fichier.\n"},
  };
  for (const Cas& c : imports) {
    SCOPED_TRACE(c.fichier);
    const Resultat r = Lance(d, "import " + Guillemets(cas + "/" + c.fichier) + " " + Guillemets(cas + "/sortie.cav"));
    EXPECT_EQ(r.code, 1);
    const std::string attendu =
        c.raison.rfind("L'importation", 0) == 0 ? c.raison : c.raison + "L'importation a été abandonnée\n";
    EXPECT_EQ(r.erreurs, attendu);
    EXPECT_EQ(r.sortie, "");
    EXPECT_TRUE(TexteImprimable(r.erreurs, fautif)) << fautif;
    EXPECT_EQ(Contenu(cas), avant);
  }
}

// Each real VTopo file without loops imported, exported as VTopo with its
// names kept, imported again: the same stations at the same places within
// the rounding of the written values.
// The CSV, DXF and SVG of a document fixture, byte for byte as the files
// kept beside it (written by the export as it stood when they were made):
// the text, its numbers, its encoding and its line ends stay the same
// whatever way the writer builds them.
TEST_F(Cavtool, ExportsIdentiquesAuxFichiersDeReference) {
  // The SVG names the document it comes from as given: the fixture keeps
  // its name and is given from its own folder.
  const std::string document = "reseau_511.cav";
  EcritOctets(d.Fichier(document), LitOctets(Fixture("reseau_511.cav")));
  EcritOctets(d.Fichier("reseau_511.CFG"), LitOctets(Fixture("reseau_511.CFG")));
  for (const std::string format : {"csv", "dxf", "svg"}) {
    const std::string sortie = d.Fichier("sortie." + format);
    const Resultat r =
        Lance(d, "export " + format + " " + Guillemets(document) + " " + Guillemets(sortie), d.Chemin());
    ASSERT_EQ(r.code, 0) << format << ": " << r.erreurs;
    const std::string attendu =
        LitOctets(std::string(GRAVELUNE_SOURCE_DIR) + "/tests/survey/fixtures/exports/reseau_511." + format);
    ASSERT_FALSE(attendu.empty()) << format;
    const std::string obtenu = LitOctets(sortie);
    size_t i = 0;
    while (i < std::min(obtenu.size(), attendu.size()) && obtenu[i] == attendu[i]) ++i;
    EXPECT_EQ(obtenu.size(), attendu.size()) << format;
    EXPECT_EQ(i, attendu.size()) << format << ": first difference at byte " << i;
  }
}

TEST_F(Cavtool, ExportVTopoAllerRetour) {
  for (const std::string nom : {"Olivier.tro", "TestSections.tro"}) {
    const std::string source = testsupport::Fixture(std::string("vtopo/") + nom);
    ASSERT_TRUE(platform::FileExists(source)) << "fixture absente: " << source;
    ASSERT_EQ(Lance(d, "import " + Guillemets(source) + " " + Guillemets(d.Fichier("a.cav"))).code, 0) << nom;
    const std::string avant = LitOctets(d.Fichier("a.cav"));
    const Resultat e = Lance(d, "export tro " + Guillemets(d.Fichier("a.cav")) + " " + Guillemets(d.Fichier("b.tro")));
    ASSERT_EQ(e.code, 0) << e.erreurs;
    EXPECT_EQ(LitOctets(d.Fichier("a.cav")), avant);
    const std::string tro = LitOctets(d.Fichier("b.tro"));
    if (std::string(nom) == "Olivier.tro") {
      EXPECT_NE(tro.find(",LT3\r\n"), std::string::npos);
    }
    ASSERT_EQ(Lance(d, "import " + Guillemets(d.Fichier("b.tro")) + " " + Guillemets(d.Fichier("b.cav"))).code, 0);
    const auto a = StationsRelatives(Lance(d, "compute " + Guillemets(d.Fichier("a.cav"))).sortie);
    const auto b = StationsRelatives(Lance(d, "compute " + Guillemets(d.Fichier("b.cav"))).sortie);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size()) << nom;
    for (const auto& [station, p] : a) {
      ASSERT_TRUE(b.count(station)) << station;
      const double borne = 0.005 * static_cast<double>(a.size()) + 0.05;
      for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(b.at(station)[i], p[i], borne) << nom << " " << station;
    }
  }
  // The VTopo numbering asked for.
  const Resultat serie = Lance(d, "export tro " + Guillemets(d.Fichier("a.cav")) + " " +
                                      Guillemets(d.Fichier("n.tro")) + " --numerotation-vtopo");
  ASSERT_EQ(serie.code, 0) << serie.erreurs;
  EXPECT_NE(LitOctets(d.Fichier("n.tro")).find("\r\nEntree Ent_1      \r\n"), std::string::npos);
  // A folder that does not exist: the message and no file.
  const std::string absent = d.Fichier("absent/b.tro");
  const Resultat echec = Lance(d, "export tro " + Guillemets(d.Fichier("a.cav")) + " " + Guillemets(absent));
  EXPECT_EQ(echec.code, 1);
  EXPECT_NE(echec.erreurs.find("Les données de la cavité n'ont pas pu être exportées."), std::string::npos);
  EXPECT_FALSE(platform::FileExists(d.Fichier("absent")));
}

// TopoDroid's sketches of one survey beside its centreline, as its older
// exports write them (legs and splays in groups styled by attributes) and
// as its current ones do (groups of the classes "legs" and "splays" styled
// by CSS rules, station groups): imported from the command line without a
// question, both give the same sketch, legs, splays and station labels
// recognised alike and dropped.  An elevation that cannot be fitted is named
// in the question, with why.
TEST_F(Cavtool, CroquisParClassesCommeParAttributs) {
  EXIGE_PROGRAMMES("therion", "dump3d") << "les croquis ne peuvent être dessinés";
  const std::string generateur = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/document/genere_croquis_svg.py";
  const std::string ar52 = testsupport::Fixture("therion/ar52.th");
  std::map<std::string, std::string> croquis;
  for (const std::string forme : {"attributs", "classes", "coupe sans jambe"}) {
    SCOPED_TRACE(forme);
    const std::string dossier = d.Fichier(forme);
    ASSERT_EQ(::mkdir(dossier.c_str(), 0755), 0);
    const std::string genere = "/usr/bin/python3 " + Guillemets(generateur) + " th " + Guillemets(ar52) + " " +
                               Guillemets(dossier) + (forme == "classes" ? " --classes --groupes" : "") +
                               " >/dev/null 2>&1";
    ASSERT_EQ(std::system(genere.c_str()), 0) << genere;
    const bool parClasses =
        LitOctets(dossier + "/ar52-1p.svg").find("<g id=\"legs\" class=\"legs\"") != std::string::npos;
    ASSERT_EQ(parClasses, forme == "classes");
    const std::string coupe = dossier + "/ar52-1s.svg";
    if (forme == "coupe sans jambe") {
      // The legs' group emptied.
      std::string svg = LitOctets(coupe);
      const size_t debut = svg.find('>', svg.find("<g id=\"legs\"")) + 1;
      svg.erase(debut, svg.find("</g>", debut) - debut);
      ASSERT_TRUE(platform::WriteFileAtomic(coupe, svg));
    }
    Resultat r = Lance(d, "import " + Guillemets(dossier + "/ar52.th") + " " + Guillemets(dossier + "/ar52.cav"));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    if (forme == "coupe sans jambe") {
      EXPECT_EQ(r.erreurs, "Le fichier de dessin " + coupe +
                               " n'a pas pu être importé. Voulez-vous continuer l'import ?\n"
                               "Cause : aucun de ses traits n'est reconnu comme une jambe du levé.\nRéponse : Oui\n");
      continue;
    }
    EXPECT_EQ(r.erreurs, "");
    r = Lance(d, "croquis " + Guillemets(dossier + "/ar52.cav"));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.erreurs, "");
    croquis[forme] = r.sortie;
  }
  // One sketch drawn in plan and in elevation, the same from both files.
  const std::string& attributs = croquis["attributs"];
  EXPECT_NE(attributs.find(";croquis 1;plan;"), std::string::npos) << attributs;
  EXPECT_NE(attributs.find(";croquis 1;coupe;"), std::string::npos) << attributs;
  EXPECT_EQ(croquis["classes"], attributs);
}

// TopoDroid's sketches of one cave (tests/fixtures/svg/topodroid: 14
// stations, a branch to the left, a pitch under "extend vertical") in each
// form its exporter wrote from 6.2 to 6.5 (those without a cross-section),
// with the user's label size and with the user's stations: imported from
// the command line without a word, every form gives the same lines and
// symbols as the current one (less its point symbols before 6.3.29, whose
// form is not known); its one text, the label that names no station,
// follows the label size.
TEST_F(Cavtool, CroquisDeTopoDroidSousChaqueForme) {
  const testsupport::DossierFixtures topodroid("svg/topodroid");
  // The listing's lines but its texts, and but its symbols.
  const auto sauf = [](const std::string& sortie, const std::vector<std::string>& genres) {
    std::string r;
    std::istringstream lignes(sortie);
    for (std::string l; std::getline(lignes, l);) {
      bool ote = false;
      for (const std::string& g : genres) ote = ote || l.find(";" + g + ";") != std::string::npos;
      if (!ote) r += l + "\n";
    }
    return r;
  };
  std::string reference, sansSymboles;
  for (const std::string forme : {"6.5.0", "6.2.9", "6.2.82-taille-24", "6.3.20", "6.3.40", "6.3.41", "6.3.73-cavway",
                                  "6.4.77", "6.3.20-taille-24", "6.5.0-taille-24",
                                  "6.5.0-stations-utilisateur"}) {
    SCOPED_TRACE(forme);
    const std::string dossier = d.Fichier(forme);
    ASSERT_EQ(::mkdir(dossier.c_str(), 0755), 0);
    ASSERT_TRUE(platform::CopyFile(topodroid + "aven.th", dossier + "/aven.th"));
    for (const char* n : {"aven-1p.svg", "aven-1s.svg"})
      ASSERT_TRUE(platform::CopyFile(topodroid + (forme + "/" + n), dossier + "/" + n));
    Resultat r = Lance(d, "import " + Guillemets(dossier + "/aven.th") + " " + Guillemets(dossier + "/aven.cav"));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.erreurs, "");
    r = Lance(d, "croquis " + Guillemets(dossier + "/aven.cav"));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_NE(r.sortie.find(";croquis 1;plan;texte;"), std::string::npos) << r.sortie;
    if (reference.empty()) {
      reference = sauf(r.sortie, {"texte"});
      sansSymboles = sauf(r.sortie, {"texte", "symbole"});
      EXPECT_NE(reference.find(";croquis 1;plan;ligne;"), std::string::npos) << reference;
      EXPECT_NE(reference.find(";croquis 1;coupe;ligne;"), std::string::npos) << reference;
      EXPECT_NE(reference.find(";croquis 1;plan;symbole;stalactite;"), std::string::npos) << reference;
    }
    const bool sansSymbolesConnus = forme.starts_with("6.2") || forme.starts_with("6.3.20");
    EXPECT_EQ(sauf(r.sortie, {"texte"}), sansSymbolesConnus ? sansSymboles : reference);
  }
}

namespace {

// A shot of a text table: station, target, azimuth, slope (degrees), length.
struct ViseeTable {
  const char* de;
  const char* vers;
  double az, pente, longueur;
};

// The text table of a cave entered at ENT (Lambert-93), ten columns a row.
std::string TableTexte(const std::vector<ViseeTable>& visees) {
  std::string t = "cavité\tBoucles\nentrée\tENT\t843210.5\t6420135.25\t350\n\n";
  for (const ViseeTable& v : visees)
    t += std::string(v.de) + '\t' + v.vers + '\t' + foundation::ReelEnTexteFixe(v.az, 2) + '\t' +
         foundation::ReelEnTexteFixe(v.pente, 2) + '\t' + foundation::ReelEnTexteFixe(v.longueur, 2) +
         "\t1\t1\t1\t1\tx\n";
  return t;
}

// The shots "cavtool coupes" draws in the cave's global section:
// {station-target: ((slh, z) of the station, (slh, z) of the target)}, in
// the order printed.
struct TraitCoupe {
  std::string code;
  std::array<double, 2> origine, fin;
};

std::vector<TraitCoupe> TraitsDeLaCoupe(const std::string& sortie) {
  std::vector<TraitCoupe> r;
  std::istringstream lignes(sortie);
  for (std::string l; std::getline(lignes, l);) {
    std::vector<std::string> c;
    std::istringstream champs(l);
    for (std::string s; std::getline(champs, s, ';');) c.push_back(s);
    if (c.size() != 6 || c[0] != "trait" || c[2] != "0") continue;
    TraitCoupe t;
    t.code = c[3];
    std::istringstream o(c[4]), f(c[5]);
    o >> t.origine[0] >> t.origine[1];
    f >> t.fin[0] >> t.fin[1];
    r.push_back(t);
  }
  return r;
}

bool Proches(const std::array<double, 2>& a, const std::array<double, 2>& b) {
  return std::fabs(a[0] - b[0]) < 1e-4 && std::fabs(a[1] - b[1]) < 1e-4;
}

}  // namespace

// Loops of every shape imported from a text table and drawn in the cave's
// developed elevation (its global section): every shot but the one closing
// each loop is drawn at its own horizontal length and height difference,
// whichever shot the loop was typed with last and in whatever order its rows
// come.  The loops close in height (their heights need no correction) and
// miss in plan by 0.3 m or more, so that a shot moved by a loop's misclosure
// shows.
TEST_F(Cavtool, CoupeDeveloppeeDesBoucles) {
  struct Cas {
    const char* nom;
    std::vector<ViseeTable> visees;  // the first from the entrance
    std::set<std::string> fermetures;  // the loop-closing shots, station-target
  };
  const ViseeTable entree{"ENT", "1", 45, -30, 12.5};
  const Cas cas[] = {
      {"bouclée sur la première station",
       {entree, {"1", "2", 90, 10, 8.2}, {"2", "3", 180, 0, 7}, {"3", "4", 270, -10, 8.2}, {"4", "1", 10, 0, 6},
        {"2", "5", 120, -20, 5}},
       {"4-1"}},
      {"la même, lignes dans le désordre",
       {entree, {"3", "4", 270, -10, 8.2}, {"1", "2", 90, 10, 8.2}, {"2", "5", 120, -20, 5}, {"4", "1", 10, 0, 6},
        {"2", "3", 180, 0, 7}},
       {"4-1"}},
      {"saisie dans l'autre sens",
       {entree, {"1", "4", 0, 0, 7}, {"4", "3", 90, 10, 8.2}, {"3", "2", 180, 0, 6.5}, {"2", "1", 265, -10, 8.2}},
       {"1-4"}},
      {"bouclée sur une station du milieu",
       {entree, {"1", "2", 90, 0, 5}, {"2", "3", 90, 10, 8.2}, {"3", "4", 180, 0, 7}, {"4", "5", 270, -10, 8.2},
        {"5", "2", 0, 0, 6.5}, {"4", "6", 180, -15, 4}},
       {"5-2"}},
      {"deux boucles sur une station",
       {entree, {"1", "2", 90, 10, 6}, {"2", "3", 200, 0, 7.5}, {"3", "1", 330, -10, 6}, {"1", "4", 270, 5, 7},
        {"4", "5", 180, -5, 7}, {"5", "1", 45, 0, 9}},
       {"3-1", "5-1"}},
      {"fermée par une visée inversée",
       {entree, {"1", "2", 90, 10, 8.2}, {"2", "3", 180, 0, 7}, {"3", "4", 270, -10, 8.2}, {"1", "4", 190, 0, 6}},
       {"1-4"}},
      {"fermée sur l'entrée",
       {entree, {"1", "2", 90, 0, 6}, {"2", "3", 180, 0, 8.5}, {"3", "ENT", 250, 30, 12.5}},
       {"3-ENT"}},
  };
  constexpr double rad = std::numbers::pi / 180;
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    EcritOctets(d.Fichier("boucles.txt"), TableTexte(k.visees));
    Resultat r = Lance(d, "import " + Guillemets(d.Fichier("boucles.txt")) + " " + Guillemets(d.Fichier("b.cav")));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    r = Lance(d, "coupes " + Guillemets(d.Fichier("b.cav")));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const std::vector<TraitCoupe> traits = TraitsDeLaCoupe(r.sortie);
    std::map<std::string, const ViseeTable*> mesures;
    for (const ViseeTable& v : k.visees) mesures[std::string(v.de) + '-' + v.vers] = &v;
    // Where each station is drawn, from the entrance outwards: a shot is
    // printed after one reaching one of its ends.
    std::map<std::string, std::array<double, 2>> places;
    int vues = 0;
    for (const TraitCoupe& t : traits) {
      const auto m = mesures.find(t.code);
      if (m == mesures.end()) continue;  // an entrance shot of the import
      const ViseeTable& v = *m->second;
      ++vues;
      if (places.empty()) places[v.de] = t.origine;
      const auto de = places.find(v.de), vers = places.find(v.vers);
      if (!(de != places.end() && Proches(de->second, t.origine)) &&
          !(vers != places.end() && Proches(vers->second, t.fin))) {
        ADD_FAILURE() << t.code << " : aucun de ses bouts n'est une station déjà placée\n" << r.sortie;
        continue;
      }
      places.emplace(v.de, t.origine);
      places.emplace(v.vers, t.fin);
      if (k.fermetures.count(t.code)) continue;
      EXPECT_NEAR(std::fabs(t.fin[0] - t.origine[0]), v.longueur * std::cos(v.pente * rad), 1e-3) << t.code << '\n'
                                                                                                   << r.sortie;
      EXPECT_NEAR(t.fin[1] - t.origine[1], v.longueur * std::sin(v.pente * rad), 1e-3) << t.code << '\n' << r.sortie;
    }
    EXPECT_EQ(vues, static_cast<int>(k.visees.size())) << r.sortie;
  }
}

namespace {

// A line of a Therion centreline: the extend command before it (none when
// empty), the shot as written (a splay's target "."), the side it must be
// drawn on in the cave's oriented elevation from its station towards its
// target (1 right, -1 left, 0 straight up or down), and for a leg the
// direction "cavtool coupes" must list for it.
struct LigneExtend {
  const char* extend;
  const char* de;
  const char* vers;
  double az, pente, longueur;
  int cote;
  int sens = 0;
};

std::string CentrelineExtend(const std::vector<LigneExtend>& lignes) {
  std::string t = "survey extend\n  centerline\n    data normal from to length compass clino\n";
  for (const LigneExtend& l : lignes) {
    if (*l.extend) t += std::string("    ") + l.extend + '\n';
    t += std::string("    ") + l.de + ' ' + l.vers + ' ' + foundation::ReelEnTexteFixe(l.longueur, 2) + ' ' +
         foundation::ReelEnTexteFixe(l.az, 1) + ' ' + foundation::ReelEnTexteFixe(l.pente, 1) + '\n';
  }
  return t + "  endcenterline\nendsurvey\n";
}

std::vector<std::string> Champs(const std::string& ligne) {
  std::vector<std::string> c;
  std::istringstream champs(ligne);
  for (std::string s; std::getline(champs, s, ';');) c.push_back(s);
  return c;
}

std::array<double, 2> Point(const std::string& champ) {
  std::array<double, 2> p{};
  std::istringstream(champ) >> p[0] >> p[1];
  return p;
}

}  // namespace

// Therion's "extend" through "cavtool import", which saves the document,
// and "cavtool coupes", which reads it again: every leg is listed with the
// direction its extend gives (as written, from its station to its target,
// as therion 6.1.6 draws it: a leg written backwards is given the other
// direction of the elevation, which draws it from the station the cave
// reaches first), and drawn in the cave's oriented elevation on that side
// with its horizontal length, a pitch under "extend vertical" straight
// below its station; each splay is drawn on the side of its leg.  Legs
// heading both ways show that no direction comes from the elevation's
// orientation.
TEST_F(Cavtool, ExtendTherionEnregistre) {
  struct Cas {
    const char* nom;
    std::vector<LigneExtend> lignes;
  };
  const Cas cas[] = {
      {"à droite",
       {{"extend right", "0", "1", 90, -20, 8, 1, 2},
        {"", "1", ".", 10, 5, 2, 1},
        {"", "1", "2", 270, -10, 6, 1, 2},
        {"", "2", ".", 300, -30, 1.5, 1},
        {"", "2", "3", 180, 15, 5, 1, 2},
        {"", "3", ".", 90, 20, 1, 1}}},
      {"à gauche",
       {{"extend left", "0", "1", 90, -20, 8, -1, -2},
        {"", "1", ".", 10, 5, 2, -1},
        {"", "1", "2", 270, -10, 6, -1, -2},
        {"", "2", ".", 300, -30, 1.5, -1},
        {"", "2", "3", 180, 15, 5, -1, -2},
        {"", "3", ".", 90, 20, 1, -1}}},
      {"un puits vertical",
       {{"extend right", "0", "1", 90, -20, 8, 1, 2},
        {"extend vertical", "1", "2", 90, -86.5, 9.6, 0, 0},
        {"", "2", ".", 200, -10, 1.2, 0},
        {"extend right", "2", "3", 90, -15, 5, 1, 2},
        {"", "3", ".", 45, 10, 1, 1}}},
      {"changement au milieu d'une branche",
       {{"extend right", "0", "1", 90, -10, 10, 1, 2},
        {"", "1", "2", 90, -5, 8, 1, 2},
        {"", "2", ".", 120, 12, 1.5, 1},
        {"extend left", "1", "3", 0, -8, 6, -1, -2},
        {"", "3", ".", 330, -20, 2, -1},
        {"", "3", "4", 90, -12, 5, -1, -2},
        {"extend right", "4", "5", 270, 10, 7, 1, 2},
        {"", "5", ".", 250, 25, 1.8, 1},
        {"", "5", "6", 90, -6, 4, 1, 2}}},
      {"visées écrites à rebours",
       {{"extend right", "0", "1", 90, -10, 10, 1, 2},
        {"", "2", "1", 270, 5, 6, 1, -2},
        {"extend left", "3", "2", 90, -8, 5, -1, 2}}},
  };
  constexpr double rad = std::numbers::pi / 180;
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    EcritOctets(d.Fichier("extend.th"), CentrelineExtend(k.lignes));
    Resultat r = Lance(d, "import " + Guillemets(d.Fichier("extend.th")) + " " + Guillemets(d.Fichier("e.cav")));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    r = Lance(d, "coupes " + Guillemets(d.Fichier("e.cav")));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    std::map<std::string, int> sens;
    std::map<std::string, std::array<std::array<double, 2>, 2>> traits;
    std::multimap<std::string, std::array<std::array<double, 2>, 2>> habis;  // by station
    std::istringstream lignes(r.sortie);
    for (std::string l; std::getline(lignes, l);) {
      const std::vector<std::string> c = Champs(l);
      if (c.size() == 4 && c[0] == "visee") sens[c[2]] = std::stoi(c[3]);
      if (c.size() == 6 && c[0] == "trait" && c[2] == "0") traits[c[3]] = {Point(c[4]), Point(c[5])};
      if (c.size() == 7 && c[0] == "habi" && c[2] == "0") habis.insert({c[4], {Point(c[5]), Point(c[6])}});
    }
    for (const LigneExtend& l : k.lignes) {
      const std::string code = std::string(l.de) + '-' + l.vers;
      SCOPED_TRACE(code);
      const double lh = l.longueur * std::cos(l.pente * rad), dz = l.longueur * std::sin(l.pente * rad);
      // The ends as written, told apart by their altitudes.
      std::array<double, 2> de{}, vers{};
      if (std::string(l.vers) == ".") {
        const auto [debut, fin] = habis.equal_range(l.de);
        const auto h = std::find_if(debut, fin, [&](const auto& e) {
          return std::fabs(e.second[1][1] - e.second[0][1] - dz) < 1e-3;
        });
        ASSERT_NE(h, fin) << r.sortie;
        de = h->second[0];
        vers = h->second[1];
      } else {
        EXPECT_EQ(sens[code], l.sens) << r.sortie;
        const auto t = traits.find(code);
        ASSERT_NE(t, traits.end()) << r.sortie;
        const bool directe = std::fabs(t->second[1][1] - t->second[0][1] - dz) < 1e-3;
        de = t->second[directe ? 0 : 1];
        vers = t->second[directe ? 1 : 0];
        EXPECT_NEAR(vers[1] - de[1], dz, 1e-3) << r.sortie;
      }
      EXPECT_NEAR(vers[0] - de[0], l.cote * lh, 1e-3) << r.sortie;
    }
  }
}

// "cavtool coupes" writes each shot's station first, then its target,
// whichever the elevation's walk met first: every station has one place
// in every line that names it, legs written backwards, a loop closed on
// the entrance or on a station in the middle alike.
TEST_F(Cavtool, CoupesDeLaStationALaVisee) {
  struct Cas {
    const char* nom;
    std::vector<LigneExtend> lignes;
  };
  const Cas cas[] = {
      {"visées écrites à rebours",
       {{"extend right", "0", "1", 90, -10, 10, 1}, {"", "2", "1", 270, 5, 6, 1}, {"extend left", "3", "2", 90, -8, 5, -1}}},
      {"boucle fermée à rebours",
       {{"extend right", "0", "1", 90, -10, 10, 1},
        {"", "1", "2", 0, 5, 6, 1},
        {"", "3", "2", 270, -5, 7, 1},
        {"", "1", "3", 80, 0, 6.5, 1}}},
      {"boucle fermée sur l'entrée",
       {{"extend right", "0", "1", 90, -10, 10, 1}, {"", "2", "1", 180, 5, 6, 1}, {"", "0", "2", 60, 0, 11, 1}}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    EcritOctets(d.Fichier("ordre.th"), CentrelineExtend(k.lignes));
    Resultat r = Lance(d, "import " + Guillemets(d.Fichier("ordre.th")) + " " + Guillemets(d.Fichier("o.cav")));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    r = Lance(d, "coupes " + Guillemets(d.Fichier("o.cav")));
    ASSERT_EQ(r.code, 0) << r.erreurs;
    std::map<std::string, std::array<double, 2>> places;
    std::set<std::string> codes;
    std::istringstream lignes(r.sortie);
    for (std::string l; std::getline(lignes, l);) {
      const std::vector<std::string> c = Champs(l);
      if (c.size() != 6 || c[0] != "trait" || c[2] != "0") continue;
      codes.insert(c[3]);
      const size_t tiret = c[3].find('-');
      const std::string de = c[3].substr(0, tiret), vers = c[3].substr(tiret + 1);
      for (const auto& [nom, champ] : {std::pair(de, c[4]), std::pair(vers, c[5])}) {
        const auto [p, nouvelle] = places.emplace(nom, Point(champ));
        EXPECT_TRUE(nouvelle || Proches(p->second, Point(champ))) << nom << " dans " << l << '\n' << r.sortie;
      }
    }
    for (const LigneExtend& l : k.lignes) EXPECT_TRUE(codes.count(std::string(l.de) + '-' + l.vers)) << l.de << '-' << l.vers;
  }
}

// The directions a PocketTopo file gives its shots (every shot forced, to
// the right unless PocketTopo draws it reversed) are those the saved
// document lists.
TEST_F(Cavtool, SensPocketTopoEnregistres) {
  EcritOctets(d.Fichier("test1.top"), LitOctets(testsupport::Fixture("pockettopo/test1.top")));
  Resultat r = Lance(d, "import " + Guillemets(d.Fichier("test1.top")) + " " + Guillemets(d.Fichier("t.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  r = Lance(d, "coupes " + Guillemets(d.Fichier("t.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  int visees = 0;
  std::istringstream lignes(r.sortie);
  for (std::string l; std::getline(lignes, l);) {
    const std::vector<std::string> c = Champs(l);
    if (c.size() != 4 || c[0] != "visee") continue;
    ++visees;
    EXPECT_TRUE(c[3] == "2" || c[3] == "-2") << l;
  }
  EXPECT_GT(visees, 1) << r.sortie;
}

// TopoDroid's M1b.th ("extend left" on its first leg, "extend ignore" and
// "# extend auto" on the following ones: the direction in force kept)
// imported and saved: its stations are drawn in the cave's oriented
// elevation where TopoDroid's own extended-elevation scrap of the survey
// (M1b-coupe.th2, 39.3701 units a metre) puts them, within what TopoDroid's
// own reduction of the readings differs by (10 cm over the survey).
TEST_F(Cavtool, ExtendCommeLaCoupeDeTopoDroid) {
  EcritOctets(d.Fichier("M1b.th"), LitOctets(testsupport::Fixture("therion/M1b.th")));
  Resultat r = Lance(d, "import " + Guillemets(d.Fichier("M1b.th")) + " " + Guillemets(d.Fichier("m.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  r = Lance(d, "coupes " + Guillemets(d.Fichier("m.cav")));
  ASSERT_EQ(r.code, 0) << r.erreurs;
  std::map<std::string, std::array<double, 2>> places;
  std::istringstream lignes(r.sortie);
  for (std::string l; std::getline(lignes, l);) {
    const std::vector<std::string> c = Champs(l);
    if (c.size() != 6 || c[0] != "trait" || c[2] != "0") continue;
    const size_t tiret = c[3].find('-');
    places.emplace(c[3].substr(0, tiret), Point(c[4]));
    places.emplace(c[3].substr(tiret + 1), Point(c[5]));
  }
  std::map<std::string, std::array<double, 2>> topodroid;
  std::istringstream scrap(LitOctets(testsupport::Fixture("therion/M1b-coupe.th2")));
  for (std::string l; std::getline(scrap, l);) {
    std::istringstream mots(l);
    std::string point, station, name, nom;
    double x = 0, y = 0;
    if (mots >> point >> x >> y >> station >> name >> nom && point == "point" && station == "station")
      topodroid[nom.substr(1, nom.size() - 2)] = {x / 39.3701, y / 39.3701};
  }
  ASSERT_EQ(topodroid.size(), places.size()) << r.sortie;
  ASSERT_TRUE(places.count("0") && topodroid.count("0")) << r.sortie;
  const std::array<double, 2> p0 = places["0"], t0 = topodroid["0"];
  for (const auto& [nom, p] : places) {
    SCOPED_TRACE(nom);
    ASSERT_TRUE(topodroid.count(nom));
    const std::array<double, 2>& t = topodroid[nom];
    EXPECT_NEAR(p[0] - p0[0], t[0] - t0[0], 0.1);
    EXPECT_NEAR(p[1] - p0[1], t[1] - t0[1], 0.15);
  }
}
