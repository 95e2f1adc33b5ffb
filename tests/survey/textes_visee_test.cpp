// The display texts of shots and the CSV export of a cave.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "foundation/codage.h"
#include "survey/compens.h"
#include "survey/observation.h"
#include "survey/sauve_fich_txt.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/support/reseau_aleatoire.h"
#include "tests/support/reseau_calcul.h"
#include "tests/survey/empreinte_calcul.h"
#include "survey/contexte_survey.h"

using namespace survey;
using testsurvey::ReseauCalcul;

namespace {

// A cave with a side branch, an annexe station, a loop back to a station and
// a second gallery; computed.
struct CaviteTextes {
  ReseauCalcul n;
  TCavite* c = nullptr;
  CaviteTextes() {
    n.Surface("E1", 1000, 2000, 500);
    c = n.Cavite("Grotte");
    n.Visee(c, "E1", "1", 0, 0, 10);
    n.Visee(c, "1", "2", 90, 0, 10);
    n.Visee(c, "2", "3", 90, 0, 10);
    n.Visee(c, "3", "4", 0, 0, 10);
    n.Visee(c, "4", "2", 270, 0, 10);  // closes a loop on 2
    n.Visee(c, "3", "A1", 180, 0, 3);
    c->AjouteGalerie("Affluent");
    n.Visee(c, "1", "10", 270, -10, 20);
    n.Visee(c, "10", "11", 270, 0, 5);
    n.Station(c, "A1")->Annexe = 1;
    n.Regenere();
    n.R().CalculeReseau();
  }
  TVisee* V(const std::string& a, const std::string& b) const {
    for (TVisee* v : c->Visees)
      if (v->PointStation && v->PointVise && v->PointStation->DesignPTopo == a && v->PointVise->DesignPTopo == b)
        return v;
    return nullptr;
  }
};

}  // namespace

TEST(TextesVisee, ColonneDeLaVisee) {
  CaviteTextes t;
  struct Cas {
    const char *de, *a, *texte;
  };
  for (const Cas& cas : {Cas{"E1", "1", ">< 1"}, Cas{"1", "2", "   *2"}, Cas{"3", "A1", "->  A1"},
                         Cas{"3", "4", "^   4"}, Cas{"4", "2", "   *2"},
                         Cas{"1", "10", ">> 10"}, Cas{"10", "11", "   11"}}) {
    TVisee* v = t.V(cas.de, cas.a);
    ASSERT_NE(v, nullptr) << cas.de << cas.a;
    v->CreeValeursTxt();
    EXPECT_EQ(v->ValeursTxt[1], cas.texte) << cas.de << " - " << cas.a;
  }
  // A shot closing a loop on a station computed twice, itself with a loop
  // partner.
  TVisee* boucle = t.V("4", "2");
  ASSERT_NE(boucle, nullptr);
  TPointSpeleo partenaire;
  TPointSpeleo* fin = boucle->PtCalc;
  ASSERT_NE(fin, nullptr);
  fin->PtBoucleAsso = &partenaire;
  const int32_t nb = fin->NbCalc;
  fin->NbCalc = 2;
  EXPECT_EQ(boucle->DesignPointMarquee(fin), "*#" + fin->DesignPTopo);
  EXPECT_EQ(boucle->DesignPointMarquee(boucle->PtOrigCalc), boucle->PtOrigCalc->DesignPTopo);
  fin->PtBoucleAsso = nullptr;
  fin->NbCalc = nb;
}

TEST(TextesVisee, ValeursMesureesEtCalculees) {
  GardeAffichage affichage;
  ContexteSurvey().Affichage.DecimalesCoord = 1;
  CaviteTextes t;
  TVisee* v = t.V("1", "10");
  v->InvAz = false;
  TPointSpeleo* fin = t.n.Station(t.c, "10");
  fin->Commentaire = {"étroiture", "eau"};
  fin->LargeurGA = 1.25;
  v->CreeValeursTxt();
  const auto& x = v->ValeursTxt;
  EXPECT_EQ(x[0], "1");
  EXPECT_EQ(x[2], " 270.0 °");
  EXPECT_EQ(x[3], " -10.0 °");
  EXPECT_EQ(x[5], "20.00");
  EXPECT_EQ(x[6], "");
  EXPECT_EQ(x[13], "1.3");
  EXPECT_EQ(x[17], "étroiture\r\neau\r\n");
  EXPECT_EQ(x[18], " -10.0 °");
  EXPECT_EQ(x[20], "20.00");
  EXPECT_EQ(x[11], "496.5");
  // A splay: its station, the arrow, its end, no dimensions.
  auto h = std::make_unique<TViseeHabi>();
  h->Az = 90;
  h->Long = 2;
  h->CommentVisee = {"coulée"};
  TViseeHabi* hv = v->AjouteViseeHabi(std::move(h));
  hv->CreeValeursTxt();
  EXPECT_EQ(hv->ValeursTxt[0], "1");
  EXPECT_EQ(hv->ValeursTxt[1], "    -- -->  ");
  EXPECT_EQ(hv->ValeursTxt[5], "2.00");
  EXPECT_EQ(hv->ValeursTxt[13], "");
  EXPECT_EQ(hv->ValeursTxt[17], "coulée\r\n");
  EXPECT_EQ(hv->ValeursTxt[9], "1002.0");
}

// Every display text of two main shots and a splay in its place: the first
// shot measured by slope and length, the second by height difference and
// horizontal length on the thread counter, so that between them every
// column holds a value of its own.  The export's rows and the table take the
// texts from one routine through one order of the columns; a text put in
// another's place shows here.
TEST(TextesVisee, ChaqueTexteASaPlace) {
  GardeAffichage affichage;
  ContexteSurvey().Affichage.DecimalesCoord = 2;
  CaviteTextes t;
  TPointSpeleo* p10 = t.n.Station(t.c, "10");
  p10->LargeurGA = 1.25;
  p10->LargeurDR = 2.5;
  p10->HauteurSup = 3.75;
  p10->HauteurInf = 0.5;
  p10->Commentaire = {"étroiture"};
  p10->SuiteObs.Ecrit().Add(std::make_unique<TTypeDObs>());
  TVisee* compteur = t.V("10", "11");
  compteur->Typesaisie = SaisieDenivLongueurHoriz;
  compteur->SaisieTopoFil = true;
  compteur->Deniv = -1.5;
  compteur->LH = 4.75;
  compteur->TopofilDeb = 100;
  compteur->TopofilFin = 104;
  t.n.R().CalculeReseau();

  using Textes = std::array<std::string, TTextesVisee::Nombre>;
  const auto verifie = [](TValeurVisee& v, const Textes& attendus, const char* nom) {
    v.CreeValeursTxt();
    for (size_t i = 0; i < attendus.size(); ++i) EXPECT_EQ(v.ValeursTxt[i], attendus[i]) << nom << ", texte " << i;
  };
  verifie(*t.V("1", "10"),
          {"1",       ">> 10", " 270.0 °", " -10.0 °", "",    "20.00", "",           "",         "",
           "980.30",  "2010.00", "496.53", "29.70",    "1.3", "2.5",   "3.8",        "0.5",      "étroiture\r\n",
           " -10.0 °", "-3.47", "20.00",   "19.70",    "??"},
          "pente et longueur");
  verifie(*compteur,
          {"10",     "   11",   " 270.0 °", "",     "-1.50", "", "4.75", "100", "104", "976.30", "2010.00", "495.03",
           "33.70",  "",        "",         "",     "",      "", " -20.6 °", "-1.50", "4.27", "4.00", ""},
          "dénivelée et compteur");
  auto h = std::make_unique<TViseeHabi>();
  h->Az = 90;
  h->pente = 30;
  h->Long = 2;
  h->CommentVisee = {"coulée"};
  verifie(*t.V("1", "10")->AjouteViseeHabi(std::move(h)),
          {"1",      "    -- -->  ", "  90.0 °", "  30.0 °", "", "2.00", "", "", "", "1001.73", "2010.00",
           "501.00", "11.73",         "",         "",         "", "",     "coulée\r\n", "  30.0 °", "1.00",
           "2.00",   "1.73",          ""},
          "radiante");
}

namespace {

// The CSV read back by Python's csv module: one line per row, the fields
// separated by "|", line breaks inside a field written as "\n".
std::vector<std::string> RelitCsv(const std::string& chemin, const testsupport::DossierTemp& d) {
  const std::string script = d.Fichier("relit.py");
  const std::string sortie = d.Fichier("sortie.txt");
  std::ofstream(script) << "import csv, sys\n"
                           "with open(sys.argv[1], newline='', encoding='cp1252') as f, "
                           "open(sys.argv[2], 'w', encoding='utf-8') as s:\n"
                           "    for r in csv.reader(f, delimiter='\\t'):\n"
                           "        s.write('|'.join(c.replace('\\r\\n', '\\\\n') for c in r) + '\\n')\n";
  const std::string commande = "python3 '" + script + "' '" + chemin + "' '" + sortie + "'";
  if (!testsupport::SortieOracle(commande)) return {};
  std::vector<std::string> lignes;
  std::ifstream f(sortie);
  for (std::string l; std::getline(f, l);) lignes.push_back(l);
  return lignes;
}

size_t Champs(const std::string& l) { return static_cast<size_t>(std::count(l.begin(), l.end(), '|')) + 1; }

}  // namespace

TEST(ExportCsv, RelueParPython) {
  EXIGE_PROGRAMMES("python3");
  CaviteTextes t;
  t.n.Surface("E1")->Commentaire = {"Entrée \"haute\"", "sous le porche"};
  t.n.Station(t.c, "10")->Commentaire = {"ligne 1", "ligne\t2"};
  auto h = std::make_unique<TViseeHabi>();
  h->Az = 45;
  h->Long = 1.5;
  h->CommentVisee = {"a", "b"};
  t.V("1", "10")->AjouteViseeHabi(std::move(h));
  t.V("2", "3")->Exclue = 1;
  testsupport::DossierTemp d;
  TSauveFichTxt f;
  f.Texte = t.c->TexteFichierCSV();
  const std::string chemin = d.Fichier("Grotte.csv");
  ASSERT_TRUE(f.EcritLignes(chemin, Encodage::Windows1252));
  const std::string octets = testsupport::LitOctets(chemin);
  EXPECT_EQ(octets.substr(0, 8), std::string("Cavit\xE9 :", 8));
  EXPECT_EQ(octets.substr(octets.size() - 2), "\r\n");
  const std::vector<std::string> l = RelitCsv(chemin, d);
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[0], "Cavité :|Grotte");
  EXPECT_EQ(l[1].rfind("Système de coordonnées : ", 0), 0u);
  EXPECT_EQ(l[2].substr(0, 9), "E|De|A|AZ");
  EXPECT_EQ(Champs(l[2]), 24u);
  EXPECT_EQ(l[3], "Coordonnées de l'entrée : ||E1||||||||||||||||1000.0|2000.0|500.0|||"
                  "Entrée \"haute\"\\nsous le porche");
  size_t visees = 0, habi = 0;
  bool exclue = false, commentaire = false, galerie = false;
  for (size_t i = 3; i < l.size(); ++i) {
    if (l[i].rfind("Galerie :|", 0) == 0) {
      galerie = true;
      continue;
    }
    EXPECT_EQ(Champs(l[i]), 24u) << l[i];
    if (l[i].find("    -- -->  ") != std::string::npos) {
      ++habi;
      EXPECT_EQ(l[i].substr(l[i].size() - 4), "a\\nb");
    } else if (i > 3) {
      ++visees;
    }
    if (l[i].rfind("E|2|   3|", 0) == 0) exclue = true;
    if (l[i].find("|ligne 1\\nligne\t2") != std::string::npos) commentaire = true;
  }
  EXPECT_EQ(visees, 8u);
  EXPECT_EQ(habi, 1u);
  EXPECT_TRUE(exclue);
  EXPECT_TRUE(commentaire);
  EXPECT_TRUE(galerie);
}

TEST(ExportCsv, CompensationsAvantLEnTete) {
  CaviteTextes t;
  auto a = std::make_unique<TCompens>();
  a->typeCompens = CompensPlani;
  a->PtFin = t.n.Station(t.c, "11");
  a->PtDebut = t.n.Surface("E1");
  a->PtJuste = t.n.Surface("E2", 1000, 1950, 500);
  a->Valeur->CoeffLong = 1.0025;
  t.n.R().Compensations.Add(std::move(a));
  const std::vector<std::string> l = t.c->LignesFichierCSV();
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[2], "Compensations utilisées dans le calcul :");
  EXPECT_NE(l[3].find("Point de début :\tSurface - E1\tpoint de fin :\t11 / Affluent\tpoint de surface :\tE2"),
            std::string::npos)
      << l[3];
  EXPECT_NE(l[3].find("Correction longueurs :\t2.50 mm/m"), std::string::npos) << l[3];
  EXPECT_NE(l[3].find("Correction Azimut :\t0.00000 gr"), std::string::npos) << l[3];
  EXPECT_EQ(l[3].find("Altimétrique"), std::string::npos);
  EXPECT_EQ(l[4].substr(0, 6), "E\tDe\tA");
  // Height only: no plan corrections.
  t.n.R().Compensations.UnObjet(0)->typeCompens = CompensAlti;
  const std::vector<std::string> alti = t.c->LignesFichierCSV();
  EXPECT_EQ(alti[3].find("Correction longueurs"), std::string::npos);
  EXPECT_NE(alti[3].find("Correction Altimétrique :\t0.00 mm/m"), std::string::npos) << alti[3];
}

// The export as one text is its lines each ended by CR LF; it leaves no texts
// in the shots that held none (a large cave would keep 23 per shot), and
// those of a shot the table showed stay.
TEST(ExportCsv, TexteDesLignesSansGarderLesTextes) {
  CaviteTextes t;
  TVisee* montree = t.V("3", "4");
  montree->CreeValeursTxt();
  const std::string texte = t.c->TexteFichierCSV();
  std::string attendu;
  for (const std::string& l : t.c->LignesFichierCSV()) attendu += l + "\r\n";
  EXPECT_EQ(texte, attendu);
  for (const TVisee* v : t.c->Visees)
    EXPECT_EQ(v->ValeursTxt.Faits(), v == montree) << v->PointStation->DesignPTopo << "-" << v->PointVise->DesignPTopo;
  EXPECT_EQ(montree->ValeursTxt[1], "^   4");
}

// The export of a generated cave (trips of every unit, galleries, splays
// between the shots, excluded shots, comments to quote) gives the same bytes
// as when the fingerprint was taken; the rows of shots and splays alternate,
// so that no row shows texts of the row before.
TEST(ExportCsv, TexteInchangeSurUneCaviteGeneree) {
  ReseauCalcul n;
  TCavite* c = testsurvey::GenereCaviteAleatoire(n, {.Visees = 1500, .Graine = 17});
  int i = 0;
  for (TVisee* v : c->Visees) {
    ++i;
    if (i % 13 == 0) v->Exclue = 1;
    if (i % 7 == 0) {
      for (int k = 0; k < 2; ++k) {
        auto h = std::make_unique<TViseeHabi>();
        h->Az = 30.0 * i + k;
        h->Long = 0.5 + k;
        if (k == 1) h->CommentVisee = {"bloc \"instable\"", "voir\tcroquis"};
        v->AjouteViseeHabi(std::move(h));
      }
    }
    if (i % 11 == 0 && v->PointVise) v->PointVise->Commentaire = {"suite", i % 22 == 0 ? "étroiture" : "a\tb"};
  }
  n.Regenere();
  n.R().CalculeReseau();
  const std::string texte = c->TexteFichierCSV();
  std::string lignes;
  for (const std::string& l : c->LignesFichierCSV()) lignes += l + "\r\n";
  EXPECT_EQ(lignes, texte);
  EXPECT_EQ(texte.size(), 239554u);
  EXPECT_EQ(testsurvey::HacheFnv(texte), 0x0b4a2aab1c31100eu);
  // Rows of shots and splays that hold their texts (the table shows them)
  // are written from those texts, the others from the reduction: the same.
  for (TVisee* v : c->Visees) {
    v->CreeValeursTxt();
    for (TViseeHabi* h : v->ViseesHabi) h->CreeValeursTxt();
  }
  EXPECT_EQ(c->TexteFichierCSV(), texte);
}

// The point file writes every coordinate whole at one decimal: a depth too
// wide for its 6-character column is not cut ("-1234." for -1234.56), and a
// value that fits is written as before.
TEST(FichierDePoints, CoordonneesEcritesEntieres) {
  ReseauCalcul n;
  n.Surface("E1", 0, 0, 0);
  TCavite* c = n.Cavite("Gouffre");
  struct Cas {
    const char* station;
    double z;
    const char* texte;
  };
  const Cas cas[] = {{"1", -12.34, "-12.3"}, {"2", -1234.56, "-1234.6"}, {"3", 12345.678, "12345.7"}};
  std::string avant = "E1";
  for (const Cas& k : cas) {
    n.Visee(c, avant, k.station, 0, -90, 10);
    avant = k.station;
  }
  n.Regenere();
  n.R().CalculeReseau();
  for (const Cas& k : cas) {
    TPointSpeleo* p = n.Station(c, k.station);
    p->X = 700025.66;
    p->Y = -6599976.83;
    p->Z = k.z;
  }
  std::map<std::string, std::vector<std::string>> lignes;
  const std::string texte = c->TexteFichierPoints();
  for (size_t debut = 0; debut < texte.size();) {
    const size_t fin = texte.find("\r\n", debut);
    ASSERT_NE(fin, std::string::npos);
    std::vector<std::string> champs;
    for (size_t d = debut;;) {
      const size_t tab = texte.find('\t', d);
      if (tab == std::string::npos || tab > fin) {
        champs.push_back(texte.substr(d, fin - d));
        break;
      }
      champs.push_back(texte.substr(d, tab - d));
      d = tab + 1;
    }
    lignes[champs[0]] = champs;
    debut = fin + 2;
  }
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.station);
    ASSERT_EQ(lignes[k.station].size(), 5u);
    EXPECT_EQ(lignes[k.station][1], "700025.7");
    EXPECT_EQ(lignes[k.station][2], "-6599976.8");
    EXPECT_EQ(lignes[k.station][3], k.texte);
  }
}
