// Therion scraps read into a drawing: the real files against an independent
// line-level count (tests/editor/compte_th2.py), the scale and calibration
// forms, Bézier and mixed rows, areas, stations, labels and encodings, the
// refusals, the text scale given back, truncated files, and the automatic
// calibration on survey stations by name.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <initializer_list>
#include <tuple>
#include <string>
#include <vector>

#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/liste_mtf.h"
#include "editor/contexte_editor.h"
#include "editor/bornes_dessin.h"
#include "editor/therion/scrap_th2.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"

using namespace editor;

namespace {

const testsupport::DossierFixtures kTherion("therion");

class ScrapTherion : public ::testing::Test {
 protected:
  void SetUp() override {
    // Texts measured as 8 pixels a character and 12 high.
    drawing::ContexteDrawing().Ports.MesureTexte = [](const drawing::TDefObjetFonte&, const std::string& t,
                                                      double& l, double& h) {
      l = 8.0 * static_cast<double>(t.size());
      h = 12;
      return true;
    };
  }

  std::string Ecrit(const std::string& texte, const std::string& nom = "s.th2") {
    const std::string chemin = dossier.Fichier(nom);
    testsupport::EcritOctets(chemin, texte);
    return chemin;
  }
  // A scrap of one file, read; the test fails when it is refused.
  std::unique_ptr<TListeDonneesTH2> Lit(const std::string& texte) {
    auto d = std::make_unique<TListeDonneesTH2>();
    EXPECT_TRUE(d->LisFichierTh2(Ecrit(texte))) << texte;
    return d;
  }

  drawing::GardeContexteDrawing contexteDessin_;
  foundation::GardeContexteFoundation contexteFondation_;
  GardeContexteEditor contexteEditeur_;
  testsupport::DossierTemp dossier;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde{dialogues};
};

std::vector<foundation::TPointTopo> Points(const drawing::TObjetDonneesBasique& e) {
  std::vector<foundation::TPointTopo> r;
  for (const drawing::TPointDessin* p : e.Points) r.push_back(foundation::PtTopoXY(p->Xhab, p->Yhab));
  return r;
}

// A line filled alone: a closed line style of the Therion set's line styles
// named after one of its fills.
bool EstRempli(const drawing::TObjetDonneesBasique* l) {
  const drawing::tListeMtf& th = *drawing::Motifs().ListesMtfTherion;
  if (!l->estSurfacique() || l->MotifDessin->ListeProprio != &th.ListeTraits) return false;
  for (const drawing::TObjetMotifdeBase* r : th.ListeRemplis)
    if (r->DesignMotif == l->MotifDessin->DesignMotif) return true;
  return false;
}

// The Therion types of the shared scraps and the set's entry each is drawn
// with: its own name, the closest style, or none (the fallback, named).
const std::map<std::string, std::string> kDessinePar = {
    {"ligne wall", "wall"},
    {"ligne pit", "pit"},
    {"ligne chimney", "chimney"},
    {"ligne flowstone", "flowstone"},
    {"ligne water-flow", "water-flow"},
    {"ligne ceiling-step", "chimney"},
    {"ligne floor-meander", "floor-step"},
    {"ligne border", "flowstone"},
    {"ligne contour", "flowstone"},
    {"ligne rock-border", "flowstone"},
    {"ligne rock-edge", "flowstone"},
    {"ligne rope", ""},
    // The set has no entrance symbol: not the sump's "Siphon", the fallback.
    {"point entrance", ""},
    {"point continuation", "Flèche pointillé"},
    {"point gradient", "arrow"},
    {"point water", "water-flow"},
    {"point water-flow", "water-flow"},
    {"point debris", "blocks"},
    {"point blocks", "blocks"},
    {"point clay", ""},
    {"point sand", ""},
    {"point fixed-ladder", ""},
    {"point flowstone", ""},
    {"point stalactite", ""},
    {"point station-name", ""},
};

TEST_F(ScrapTherion, FichiersReelsEgalentLeCompteIndependant) {
  const auto dessine = [](const std::string& genre, const std::string& type) {
    const auto it = kDessinePar.find(genre + " " + type);
    EXPECT_NE(it, kDessinePar.end()) << genre << " " << type << " absent de la table";
    return it == kDessinePar.end() ? std::string() : it->second;
  };
  for (const char* nom : {"M1b-plan.th2", "M1b-coupe.th2", "Beast_Cave-floorp.th2", "rabbit.th2", "demo.th2"}) {
    SCOPED_TRACE(nom);
    const std::string json = testsupport::SortieOracle("/usr/bin/python3 '" + std::string(GRAVELUNE_SOURCE_DIR) +
                                                       "/tests/editor/compte_th2.py' '" + kTherion + nom + "'")
                                 .value_or("");
    const QJsonObject attendu = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    ASSERT_FALSE(attendu.isEmpty()) << json;
    TListeDonneesTH2 d;
    dialogues.Clear();
    if (std::string(nom) == "demo.th2") {
      // An xtherion header without a scrap: refused, saying so.
      EXPECT_FALSE(d.LisFichierTh2(kTherion + nom));
      EXPECT_EQ(dialogues.Messages(), std::vector<std::string>{"le fichier " + kTherion + nom +
                                                               " ne contient aucun scrap Thérion (scrap ... endscrap)"});
      continue;
    }
    ASSERT_TRUE(d.LisFichierTh2(kTherion + nom));

    // Lines: each type the set names by its style, the others by the
    // fallback style, invisible ones without style; lines filled by an
    // area alone carry its fill.
    std::map<std::string, int> parType, obtenu;
    int autres = 0, remplies = 0;
    const QJsonObject lignes = attendu["lignes"].toObject(), symbolesAttendus = attendu["symboles"].toObject();
    for (auto it = lignes.begin(); it != lignes.end(); ++it) {
      const std::string t = it.key().toStdString();
      const std::string style = t == "(invisible)" ? t : dessine("ligne", t);
      if (!style.empty())
        parType[style.substr(0, style.find(':'))] += it.value().toInt();
      else
        autres += it.value().toInt();
    }
    for (const auto v : attendu["lignes_remplies"].toObject()) remplies += v.toInt();
    int autresObtenus = 0, rempliesObtenues = 0;
    for (const drawing::TObjetDonneesBasique* l : d.LesMultiPoints) {
      if (EstRempli(l))
        ++rempliesObtenues;
      else if (l->MotifDessin == &drawing::Motifs().TraitNonTrouve)
        ++autresObtenus;
      else if (l->MotifDessin)
        ++obtenu[l->MotifDessin->DesignMotif.substr(0, l->MotifDessin->DesignMotif.find(':'))];
      else
        ++obtenu["(invisible)"];
    }
    EXPECT_EQ(obtenu, parType);
    EXPECT_EQ(autresObtenus, autres);
    EXPECT_EQ(rempliesObtenues, remplies);
    EXPECT_EQ(d.LesRemplissages.Count(), attendu["areas_remplis"].toInt());

    std::map<std::string, int> symboles, symbolesObtenus;
    for (auto it = symbolesAttendus.begin(); it != symbolesAttendus.end(); ++it) {
      const std::string symbole = dessine("point", it.key().toStdString());
      // The fallback is the set's "Siphon" symbol, the entrance triangle.
      symboles[symbole.empty() ? drawing::Motifs().SymboleDeSecours()->DesignMotif : symbole] += it.value().toInt();
    }
    for (const drawing::TObjetDonneesSymbole* s : d.LesSymboles) ++symbolesObtenus[s->MotifDessin->DesignMotif];
    EXPECT_EQ(symbolesObtenus, symboles);

    std::vector<std::string> stations, stationsObtenues;
    for (const auto v : attendu["stations"].toArray()) stations.push_back(v.toString().toStdString());
    for (const TStationTh& s : d.ListeStations) stationsObtenues.push_back(s.NomStation);
    EXPECT_EQ(stationsObtenues, stations);
    EXPECT_EQ(d.LesTextes.Count(), attendu["textes"].toInt());

    // Each line and point type drawn with a fallback named once, in one
    // message; none when every type has its pattern.
    std::vector<std::string> secours;
    for (auto it = lignes.begin(); it != lignes.end(); ++it)
      if (it.key() != "(invisible)" && dessine("ligne", it.key().toStdString()).empty())
        secours.push_back("ligne " + it.key().toStdString());
    for (auto it = symbolesAttendus.begin(); it != symbolesAttendus.end(); ++it)
      if (dessine("point", it.key().toStdString()).empty()) secours.push_back("point " + it.key().toStdString());
    // Exactly the types without an entry, each once.
    std::vector<std::string> nommes = d.TypesSansMotif;
    std::sort(secours.begin(), secours.end());
    std::sort(nommes.begin(), nommes.end());
    EXPECT_EQ(nommes, secours);
    if (d.TypesSansMotif.empty()) {
      EXPECT_TRUE(dialogues.Messages().empty());
    } else {
      ASSERT_EQ(dialogues.Messages().size(), 1u);
      const std::string m = dialogues.Messages()[0];
      EXPECT_EQ(m.rfind("Types Thérion sans motif de leur nom, dessinés avec le motif de secours : ", 0), 0u) << m;
      for (const std::string& t : d.TypesSansMotif) EXPECT_NE(m.find(t), std::string::npos) << t;
    }
  }
}

TEST_F(ScrapTherion, PlanDeM1b) {
  TListeDonneesTH2 d;
  ASSERT_TRUE(d.LisFichierTh2(kTherion + "M1b-plan.th2"));
  EXPECT_TRUE(d.EstUtf8);
  std::map<std::string, int> styles;
  int eau = 0;
  for (const drawing::TObjetDonneesBasique* l : d.LesMultiPoints) {
    if (EstRempli(l)) eau += l->MotifDessin->DesignMotif == "water";
    if (!EstRempli(l) && l->MotifDessin) ++styles[l->MotifDessin->DesignMotif];
  }
  EXPECT_EQ(d.LesMultiPoints.Count(), 79);
  EXPECT_EQ(styles["wall"], 25);
  EXPECT_EQ(styles["water-flow"], 23);
  EXPECT_EQ(styles["pit"], 2);
  EXPECT_EQ(eau, 21);
  EXPECT_EQ(d.LesSymboles.Count(), 3);
  EXPECT_EQ(d.LesTextes.Count(), 0);
  std::set<std::string> noms;
  for (const TStationTh& s : d.ListeStations) noms.insert(s.NomStation);
  ASSERT_EQ(d.ListeStations.size(), 24u);
  for (int i = 0; i < 24; ++i) EXPECT_TRUE(noms.count(std::to_string(i))) << i;
  // Station 0 to 1: the raw distance over 39.3701 units a metre.
  const auto station = [&](const std::string& n) {
    for (const TStationTh& s : d.ListeStations)
      if (s.NomStation == n) return foundation::PtTopoXY(s.PtStation->Xhab, s.PtStation->Yhab);
    return foundation::PtTopoXY(NAN, NAN);
  };
  const auto a = station("0"), b = station("1");
  EXPECT_NEAR(std::hypot(a.X - b.X, a.Y - b.Y), std::hypot(232.56 - 196.85, -172.45 + 236.22) / 39.3701, 1e-9);
}

// The scale forms: (file point) -> ground point, and CxFnt.
TEST_F(ScrapTherion, ChaqueFormeDEchelle) {
  struct Cas {
    const char* nom;
    const char* scrap;
    double x, y;    // a station in the file
    double X, Y;    // where it lands
    double nbM, cx;
  };
  const Cas cas[] = {
      {"crochets en m", "scrap a -scale [0 0 100 0 0 0 10 0 m]", 100, 0, 10, 0, 1, 0.1},
      {"crochets en cm : l'échelle après l'ajustement", "scrap a -scale [0 0 100 0 0 0 10 0 cm]", 100, 0, 0.1, 0, 0.01,
       0.001},
      {"rotation de 90°", "scrap a -scale [0 0 10 0 0 0 0 -10 m]", 10, 0, 0, -10, 1, 1},
      {"sans -scale", "scrap a -projection plan", 3, 4, 3, 4, 1, 1},
      {"-scale d'un mot qui n'est pas un nombre", "scrap a -scale grand", 3, 4, 3, 4, 1, 1},
      {"-scale d'un nombre", "scrap a -scale 2", 10, 20, 20, 40, 2, 2},
      {"crochet non fermé", "scrap a -scale [0 0 100 0 0 0 10 0 m", 3, 4, 3, 4, 1, 1},
      {"paires confondues", "scrap a -scale [0 0 0 0 0 0 10 0 m]", 3, 4, 3, 4, 1, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const auto d = Lit(std::string(c.scrap) + "\npoint " + std::to_string(c.x) + " " + std::to_string(c.y) +
                       " station -name \"12@survey\"\nendscrap\n");
    ASSERT_EQ(d->ListeStations.size(), 1u);
    EXPECT_EQ(d->ListeStations[0].NomStation, "12");
    EXPECT_NEAR(d->ListeStations[0].PtStation->Xhab, c.X, 1e-9);
    EXPECT_NEAR(d->ListeStations[0].PtStation->Yhab, c.Y, 1e-9);
    EXPECT_DOUBLE_EQ(d->NbM, c.nbM);
    EXPECT_NEAR(d->CxFnt, c.cx, 1e-12);
  }
}

// The extent the reader admits: every point, stations included, a number
// within 10,000 km of the origin once the scale is applied; beyond, the
// file is refused naming it and nothing is kept (the hostile scales of the
// fuzz corpus among them).
TEST_F(ScrapTherion, EtendueAdmise) {
  const struct {
    const char* nom;
    const char* scrap;
    const char* station;  // a station's position in the file
    const char* fin;      // the far end of a wall from (0, 0)
    bool admis;
  } cas[] = {
      {"sans -scale", "scrap a", "3 4", "1 0", true},
      {"9 999 km", "scrap a -scale [0 0 1 0 0 0 1e7 0 m]", "0 -0.9999", "0.9999 0", true},
      {"un peu au-delà, par une station seule", "scrap a -scale [0 0 1 0 0 0 1e7 0 m]", "1.0001 0", "0.5 0", false},
      {"un peu au-delà, par un mur seul", "scrap a -scale [0 0 1 0 0 0 1e7 0 m]", "0.5 0", "0 -1.0001", false},
      {"1e-300 pour 1e300", "scrap a -scale [0 0 1e-300 0 0 0 1e300 0 m]", "0 0", "1 0", false},
      {"1e-10 pour 1e10", "scrap a -scale [0 0 1e-10 0 0 0 1e10 0 m]", "0 0", "1 0", false},
      {"1 pour 1e12", "scrap a -scale [0 0 1 0 0 0 1e12 0 m]", "0 0", "1 0", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = Ecrit(std::string(c.scrap) + "\npoint " + c.station + " station -name 1\nline wall\n0 0\n" +
                                     c.fin + "\nendline\nendscrap\n");
    dialogues.Clear();
    TListeDonneesTH2 d;
    EXPECT_EQ(d.LisFichierTh2(chemin), c.admis);
    if (c.admis) {
      EXPECT_TRUE(dialogues.Messages().empty());
      ASSERT_EQ(d.ListeStations.size(), 1u);
      EXPECT_TRUE(editor::DessinDansLesBornes(d));
    } else {
      ASSERT_EQ(dialogues.Messages().size(), 1u);
      EXPECT_EQ(dialogues.Messages()[0], "le fichier " + chemin + " est refusé : des coordonnées du dessin dépassent 10 000 km");
      EXPECT_EQ(d.NombreElements(), 0);
      EXPECT_TRUE(d.ListeStations.empty());
    }
  }
}

TEST_F(ScrapTherion, RangsDroitsEtCourbes) {
  // Rows of one or two pairs: a polyline through the file's points.
  const auto droit = Lit("scrap a\nline wall\n0 0\n10 0 20 5\n30 5\nendline\nendscrap\n");
  ASSERT_EQ(droit->LesMultiPoints.Count(), 1);
  const drawing::TObjetDonneesBasique& p = *droit->LesMultiPoints.UnObjet(0);
  EXPECT_FALSE(p.DeBezier);
  ASSERT_EQ(p.Points.Count(), 4);
  EXPECT_EQ(p.LePointDessin(2)->Xhab, 20);

  // A row of three pairs: a cubic, flattened between the ends.
  const auto courbe = Lit("scrap a\nline wall\n0 0\n0 10 30 10 30 0\nendline\nendscrap\n");
  const drawing::TObjetDonneesBasique& c = *courbe->LesMultiPoints.UnObjet(0);
  EXPECT_TRUE(c.DeBezier);
  const auto pc = Points(c);
  ASSERT_GT(pc.size(), 4u);
  EXPECT_EQ(pc.front().X, 0);
  EXPECT_EQ(pc.back().X, 30);
  for (const auto& q : pc) EXPECT_GE(q.Y, -1e-9);
  EXPECT_GT(std::max_element(pc.begin(), pc.end(), [](auto& a, auto& b) { return a.Y < b.Y; })->Y, 7);

  // Mixed rows: the on-curve points are the file's, the straight runs have
  // no point between their ends.
  const auto mixte = Lit("scrap a\nline wall\n0 0\n10 0\n13 3 17 7 20 10\n30 10\n40 10\nendline\nendscrap\n");
  const auto pm = Points(*mixte->LesMultiPoints.UnObjet(0));
  const auto indice = [&](double x, double y) {
    for (size_t i = 0; i < pm.size(); ++i)
      if (pm[i].X == x && pm[i].Y == y) return static_cast<int>(i);
    return -1;
  };
  EXPECT_EQ(indice(0, 0), 0);
  EXPECT_EQ(indice(10, 0), 1);
  const int fin = indice(20, 10);
  ASSERT_GT(fin, 1);
  EXPECT_EQ(indice(30, 10), fin + 1);
  EXPECT_EQ(indice(40, 10), fin + 2);
  EXPECT_EQ(static_cast<int>(pm.size()), fin + 3);

  // One point only: no line.
  EXPECT_EQ(Lit("scrap a\nline wall\n5 5\nendline\nline wall\n0 0\n1 1\nendline\nendscrap\n")->LesMultiPoints.Count(), 1);
}

TEST_F(ScrapTherion, StylesSousTypesEtAreas) {
  const auto d = Lit(
      "scrap a\n"
      "area water\n  l1\n  l2\nendarea\n"
      "area water\n  l3 inconnue\nendarea\n"
      "line wall -subtype presumed -id l1\n0 0\n10 0\nendline\n"
      "line wall:presumed -id l2\n10 0\n0 10\nendline\n"
      "line wall -subtype ice -id l3 -close on\n0 0\n5 5\nendline\n"
      "line nouveau-type\n0 0\n1 1\nendline\n"
      "line wall -visibility invisible\n0 0\n1 1\nendline\n"
      "line wall -id\n0 0\n1 1\nendline\n"
      "endscrap\n");
  ASSERT_EQ(d->LesMultiPoints.Count(), 6);
  const auto nom = [&](int i) {
    const auto* m = d->LesMultiPoints.UnObjet(i)->MotifDessin;
    return m ? m->DesignMotif : std::string("(aucun)");
  };
  EXPECT_EQ(nom(0), "wall:presumed");
  EXPECT_EQ(nom(1), "wall:presumed");
  // l3, alone in its area, is drawn filled: a closed line style made of the
  // fill, among the line styles where a stored line finds it again.
  EXPECT_EQ(nom(2), "water");
  EXPECT_TRUE(EstRempli(d->LesMultiPoints.UnObjet(2)));
  const int traits = drawing::Motifs().ListesMtfTherion->ListeTraits.Count();
  const auto e = Lit("scrap a\narea water\n  l3\nendarea\nline wall -id l3\n0 0\n5 5\nendline\nendscrap\n");
  EXPECT_EQ(e->LesMultiPoints.UnObjet(0)->MotifDessin, d->LesMultiPoints.UnObjet(2)->MotifDessin);
  EXPECT_EQ(drawing::Motifs().ListesMtfTherion->ListeTraits.Count(), traits);
  EXPECT_TRUE(d->LesMultiPoints.UnObjet(2)->LigneFermee);
  EXPECT_EQ(d->LesMultiPoints.UnObjet(3)->MotifDessin, &drawing::Motifs().TraitNonTrouve);
  EXPECT_EQ(nom(4), "(aucun)");
  EXPECT_EQ(d->LesMultiPoints.UnObjet(5)->idLigne, "");
  // The area listed before its lines: a fill bounded by l1 and l2.
  ASSERT_EQ(d->LesRemplissages.Count(), 1);
  const drawing::TObjetDonneesRemplir& r = *d->LesRemplissages.UnObjet(0);
  EXPECT_EQ(r.MotifDessin->DesignMotif, "water");
  ASSERT_EQ(r.ListePoly.size(), 2u);
  EXPECT_EQ(r.ListePoly[0], d->LesMultiPoints.UnObjet(0));
  EXPECT_EQ(r.ListePoly[1], d->LesMultiPoints.UnObjet(1));
}

TEST_F(ScrapTherion, SymbolesEtiquettesEtCodages) {
  const auto d = Lit(
      "encoding  utf-8\n"
      "scrap a -scale [0 0 1 0 0 0 1 0 m]\n"
      "point 0 0 water-flow -orientation 90\n"
      "point 0 0 inconnu -scale xl\n"
      "point 0 0 label -text \"<center>un<br>deux\"\n"
      "point 0 0 label -text \"Noël\" -orientation 0\n"
      "point 0 0 label -text \"pas fermé\n"
      "point 0 0 label -text \"  \"\n"
      "point a b water-flow\n"
      "point 1 1 station -name\n"
      "endscrap\n");
  ASSERT_EQ(d->LesSymboles.Count(), 2);
  // East of the point at 90°, 5 units either side.
  const auto s0 = Points(*d->LesSymboles.UnObjet(0));
  EXPECT_NEAR(s0[0].X, 5, 1e-9);
  EXPECT_NEAR(s0[0].Y, 0, 1e-9);
  EXPECT_NEAR(s0[1].X, -5, 1e-9);
  EXPECT_EQ(d->LesSymboles.UnObjet(0)->MotifDessin->DesignMotif, "water-flow");
  // An unknown type: the fallback symbol, 5 x 1.4 either side along the
  // default orientation (east).
  EXPECT_EQ(d->LesSymboles.UnObjet(1)->MotifDessin, drawing::Motifs().SymboleDeSecours());
  EXPECT_NEAR(Points(*d->LesSymboles.UnObjet(1))[0].X, 7, 1e-9);

  ASSERT_EQ(d->LesTextes.Count(), 2);
  const drawing::TObjetTexte& centre = *d->LesTextes.UnObjet(0);
  EXPECT_EQ(centre.UnTexte, "un\ndeux");
  EXPECT_EQ(centre.Alignement, 1);
  EXPECT_TRUE(centre.Horiz);
  // Horizontal, centred on the point, one text height below it: the width
  // of "deux" (32 px) at 1/1000 is 32 / 96 x 25.4 mm = 8.4667 m.
  const auto pt = Points(centre);
  EXPECT_NEAR(pt[1].X - pt[0].X, 32 / 96.0 * 25.4, 1e-9);
  EXPECT_NEAR(pt[0].X + pt[1].X, 0, 1e-9);
  EXPECT_NEAR(pt[0].Y, -12 / 96.0 * 25.4, 1e-9);
  const drawing::TObjetTexte& noel = *d->LesTextes.UnObjet(1);
  EXPECT_EQ(noel.UnTexte, "Noël");
  EXPECT_FALSE(noel.Horiz);
  // Turned: along azimuth 90° for an orientation of 0.
  const auto pn = Points(noel);
  EXPECT_NEAR(pn[0].Y, pn[1].Y, 1e-9);
  EXPECT_EQ(d->ListeStations.size(), 0u);

  // The same bytes without the encoding line: Windows-1252.
  EXPECT_EQ(Lit("scrap a\npoint 0 0 label -text \"Noël\"\nendscrap\n")->LesTextes.UnObjet(0)->UnTexte, "NoÃ«l");
  // Declared UTF-8 but not UTF-8: Windows-1252 too.
  EXPECT_EQ(Lit("encoding utf-8\nscrap a\npoint 0 0 label -text \"No\xebl\"\nendscrap\n")->LesTextes.UnObjet(0)->UnTexte,
            "Noël");
}

TEST_F(ScrapTherion, TexteLeLongDUneLigne) {
  const auto d = Lit(
      "scrap a -scale [0 0 1000 0 0 0 2 0 m]\n"
      "line label -text \"Galerie\" -scale l\n0 0\n1000 0\n2000 0\nendline\n"
      "endscrap\n");
  EXPECT_EQ(d->LesMultiPoints.Count(), 0);
  ASSERT_EQ(d->LesTextes.Count(), 1);
  const drawing::TObjetTexte& t = *d->LesTextes.UnObjet(0);
  EXPECT_EQ(t.TypeInfo, -2);
  ASSERT_TRUE(t.FonteTh);
  EXPECT_EQ(t.MotifDessin, t.FonteTh.get());
  const drawing::TFontObjetType* l = drawing::Motifs().ListesMtfTherion->UneFonte(3);
  EXPECT_EQ(t.FonteTh->Taille, foundation::Arrondi(l->Taille * 0.002));
  ASSERT_EQ(t.Points.Count(), 3);
  EXPECT_NEAR(t.LePointDessin(2)->Xhab, 4, 1e-9);
}

TEST_F(ScrapTherion, RefusEtFichierSansScrap) {
  TListeDonneesTH2 d;
  const std::string absent = dossier.Fichier("absent.th2");
  EXPECT_FALSE(d.LisFichierTh2(absent));
  EXPECT_EQ(dialogues.Messages(), std::vector<std::string>{"le fichier " + absent + " n'existe pas ou a été déplacé"});
  dialogues.Clear();
  // Files with nothing to draw, or beyond a bound, are refused whole with
  // their reason; just under the scrap bound they are read.
  std::string beaucoup;
  for (size_t i = 0; i < ScrapsMaxTh2; ++i) beaucoup += "scrap s" + std::to_string(i) + "\npoint 0 0 station -name A\nendscrap\n";
  const struct {
    std::string nom, contenu, raison;
  } refus[] = {
      {"vide.th2", "", " ne contient aucun scrap Thérion (scrap ... endscrap)"},
      {"bruit.th2", std::string("\x01\xff garbage\nline wall\n0 0\n1 1\nendline\n"),
       " ne contient aucun scrap Thérion (scrap ... endscrap)"},
      {"creux.th2", "scrap a\nline wall\n5 5\nendline\npoint 0 0 label -text \"\"\nendscrap\n",
       " ne contient rien à dessiner"},
      {"g.th2", "scrap a\nline wall\n0 0\n1 1\nendline\n" + std::string(TailleMaxTh2, ' '),
       " n'a pas ou être lu : plus de 64 Mo"},
      {"scraps.th2", beaucoup + "scrap un-de-trop\nendscrap\n",
       " n'a pas ou être lu : plus de " + std::to_string(ScrapsMaxTh2) + " scraps"},
  };
  for (const auto& r : refus) {
    dialogues.Clear();
    TListeDonneesTH2 e;
    const std::string chemin = Ecrit(r.contenu, r.nom);
    EXPECT_FALSE(e.LisFichierTh2(chemin)) << r.nom;
    EXPECT_EQ(e.NombreElements(), 0);
    EXPECT_EQ(dialogues.Messages(), std::vector<std::string>{"le fichier " + chemin + r.raison});
  }
  TListeDonneesTH2 juste;
  EXPECT_TRUE(juste.LisFichierTh2(Ecrit(beaucoup, "juste.th2")));
  EXPECT_EQ(juste.Scraps.size(), ScrapsMaxTh2);
}

// The types drawn with the fallback are named up to a hundred; the message
// says how many more there are, each type counted once.
TEST_F(ScrapTherion, TypesSansMotifAuDelaDeCent) {
  const std::string tete = "Types Thérion sans motif de leur nom, dessinés avec le motif de secours : ";
  struct Cas {
    int types;
    const char* fin;
  };
  const Cas cas[] = {
      {100, "point inconnu99"}, {101, "point inconnu99, … et 1 autre"}, {107, "point inconnu99, … et 7 autres"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.types);
    std::string texte = "scrap a\n";
    // Each type twice: a type met again is not counted again.
    for (int fois = 0; fois < 2; ++fois)
      for (int i = 0; i < c.types; ++i) texte += "point " + std::to_string(i) + " 0 inconnu" + std::to_string(i) + "\n";
    texte += "endscrap\n";
    TListeDonneesTH2 d;
    dialogues.Clear();
    ASSERT_TRUE(d.LisFichierTh2(Ecrit(texte)));
    EXPECT_EQ(d.TypesSansMotif.size(), 100u);
    EXPECT_EQ(d.TypesSansMotif.front(), "point inconnu0");
    ASSERT_EQ(dialogues.Messages().size(), 1u);
    const std::string m = dialogues.Messages()[0];
    EXPECT_EQ(m.rfind(tete + "point inconnu0, point inconnu1, ", 0), 0u) << m;
    EXPECT_EQ(m.substr(m.size() - std::string(c.fin).size()), c.fin) << m;
  }
}

// A plan takes the plan scraps only (a scrap without the option is a plan
// one), naming the others once; a file of elevation scraps alone is
// refused.  Each scrap's elements are placed by its own stations.
TEST_F(ScrapTherion, ProjectionsEtCalageParScrap) {
  const std::string texte =
      "scrap p1 -scale [0 0 10 0 0 0 1 0 m]\npoint 0 0 station -name A\npoint 10 0 station -name B\n"
      "line wall\n0 0\n10 10\nendline\npoint 5 5 stalactite\nendscrap\n"
      "scrap e1 -projection extended -flip horizontal\npoint 0 0 station -name A\npoint 0 -9 station -name C\n"
      "line wall\n1 1\n2 2\nendline\nendscrap\n"
      "scrap p2 -projection plan\npoint 0 0 station -name B\npoint 0 5 station -name C\n"
      "line wall\n0 0\n0 5\nendline\nendscrap\n"
      "scrap e2 -projection [elevation 45]\nendscrap\n";
  TListeDonneesTH2 d;
  d.ProjectionRetenue = "plan";
  ASSERT_TRUE(d.LisFichierTh2(Ecrit(texte)));
  ASSERT_EQ(d.Scraps.size(), 2u);
  EXPECT_EQ(d.Scraps[1].Nom, "p2");
  EXPECT_EQ(d.ScrapsEcartes, (std::vector<std::string>{"e1", "e2"}));
  EXPECT_EQ(d.LesMultiPoints.Count(), 2);
  EXPECT_EQ(d.ListeStations.size(), 4u);
  ASSERT_EQ(dialogues.Messages().size(), 2u);
  EXPECT_EQ(dialogues.Messages()[0], "Scraps d'une autre projection que plan, non importés : e1, e2");
  EXPECT_EQ(dialogues.Messages()[1],
            "Types Thérion sans motif de leur nom, dessinés avec le motif de secours : point stalactite");

  // p1: A (0, 0), B (1, 0) in metres onto A (100, 100), B (100, 101); p2:
  // B (0, 0), C (0, 5) onto B (100, 101), C (110, 101), a quarter turn
  // away from p1's.
  std::vector<std::unique_ptr<survey::TPointSpeleo>> sondage;
  const auto station = [&](const std::string& nom, double x, double y) {
    auto s = std::make_unique<survey::TPointSpeleo>();
    s->DesignPTopo = nom;
    s->X = x;
    s->Y = y;
    sondage.push_back(std::move(s));
  };
  station("A", 100, 100);
  station("B", 100, 101);
  station("C", 110, 101);
  std::vector<survey::TPointSpeleo*> liste;
  for (auto& s : sondage) liste.push_back(s.get());
  foundation::THelmert h;
  ASSERT_TRUE(CaleScrapSurStations(d, liste, h));
  for (const TStationTh& s : d.ListeStations)
    for (const auto& t : sondage)
      if (t->DesignPTopo == s.NomStation) {
        EXPECT_NEAR(s.PtStation->Xhab, t->X, 1e-9) << s.NomStation;
        EXPECT_NEAR(s.PtStation->Yhab, t->Y, 1e-9) << s.NomStation;
      }
  const auto p1 = Points(*d.LesMultiPoints.UnObjet(0)), p2 = Points(*d.LesMultiPoints.UnObjet(1));
  EXPECT_NEAR(p1[1].X, 99, 1e-9);
  EXPECT_NEAR(p1[1].Y, 101, 1e-9);
  EXPECT_NEAR(p2[1].X, 110, 1e-9);
  EXPECT_NEAR(p2[1].Y, 101, 1e-9);

  // Elevation scraps only: refused for the plan.
  dialogues.Clear();
  TListeDonneesTH2 e;
  e.ProjectionRetenue = "plan";
  const std::string chemin = Ecrit("scrap e1 -projection extended\nline wall\n1 1\n2 2\nendline\nendscrap\n", "e.th2");
  EXPECT_FALSE(e.LisFichierTh2(chemin));
  EXPECT_EQ(dialogues.Messages(),
            std::vector<std::string>{"le fichier " + chemin + " ne contient aucun scrap en projection plan"});
}

// Survey stations by name and place, and the list the calibration takes.
struct Sondage {
  Sondage(std::initializer_list<std::tuple<const char*, double, double>> places) {
    for (const auto& [nom, x, y] : places) {
      Stations.push_back(std::make_unique<survey::TPointSpeleo>());
      Stations.back()->DesignPTopo = nom;
      Stations.back()->X = x;
      Stations.back()->Y = y;
      Liste.push_back(Stations.back().get());
    }
  }
  std::vector<std::unique_ptr<survey::TPointSpeleo>> Stations;
  std::vector<survey::TPointSpeleo*> Liste;
};

// A scrap whose stations no similarity fits (C 2 m further on the survey
// than on the sketch) bends onto them: each station and each vertex drawn
// on a station lands on its survey station, and a point beside a station
// moves with it.
TEST_F(ScrapTherion, UnScrapSePlieSurSesStations) {
  auto d = Lit("scrap s\npoint 0 0 station -name A\npoint 10 0 station -name B\npoint 0 10 station -name C\n"
               "line wall\n0 0\n10 0\n0 10\n0 9.99\nendline\npoint 9.99 0 blocks\nendscrap\n");
  const Sondage sondage{{"A", 0.0, 0.0}, {"B", 10.0, 0.0}, {"C", 0.0, 12.0}};
  const std::vector<survey::TPointSpeleo*>& liste = sondage.Liste;
  foundation::THelmert h;
  ASSERT_TRUE(CaleScrapSurStations(*d, liste, h));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(d->ListeStations[i].PtStation->Xhab, liste[i]->X, 1e-9) << i;
    EXPECT_NEAR(d->ListeStations[i].PtStation->Yhab, liste[i]->Y, 1e-9) << i;
  }
  const auto mur = Points(*d->LesMultiPoints.UnObjet(0));
  ASSERT_EQ(mur.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(mur[i].X, liste[i]->X, 1e-9) << i;
    EXPECT_NEAR(mur[i].Y, liste[i]->Y, 1e-9) << i;
  }
  EXPECT_NEAR(mur[3].X, 0, 0.02);
  EXPECT_NEAR(mur[3].Y, 11.99, 0.02);
  const drawing::TObjetDonneesSymbole& bloc = *d->LesSymboles.UnObjet(0);
  EXPECT_NEAR((bloc.LePointDessin(0)->Xhab + bloc.LePointDessin(1)->Xhab) / 2, 9.99, 0.5);
  EXPECT_NEAR((bloc.LePointDessin(0)->Yhab + bloc.LePointDessin(1)->Yhab) / 2, 0, 0.5);
}

// A scrap whose survey turns a corner the sketch does not (A-B-C straight
// north on the sketch, B-C turned east on the survey) follows its shots: a
// point beside a shot keeps its place across and along that shot, a point
// on a shot stays on it, and one beyond the last station goes on along the
// last shot.  Bent by the stations' offsets alone, the point beside B-C
// landed 0.7 m away and the one past C 1.6 m.
TEST_F(ScrapTherion, UnScrapSuitLesViseesEntreSesStations) {
  auto d = Lit("scrap s\npoint 0 0 station -name A\npoint 0 10 station -name B\npoint 0 20 station -name C\n"
               "point 1 15 blocks\npoint 0 5 blocks\npoint 0 22 blocks\nendscrap\n");
  const Sondage sondage{{"A", 0.0, 0.0}, {"B", 0.0, 10.0}, {"C", 10.0, 10.0}};
  const std::vector<survey::TPointSpeleo*>& liste = sondage.Liste;
  // The shots A-B and C-B (drawn from C: either end finds it).
  std::vector<std::unique_ptr<survey::TVisee>> visees;
  for (const auto& [de, a] : {std::pair{0, 1}, {2, 1}}) {
    visees.push_back(std::make_unique<survey::TVisee>());
    visees.back()->PointStation = liste[static_cast<size_t>(de)];
    visees.back()->PointVise = liste[static_cast<size_t>(a)];
    liste[static_cast<size_t>(de)]->LstVis.push_back(visees.back().get());
  }
  foundation::THelmert h;
  ASSERT_TRUE(CaleScrapSurStations(*d, liste, h));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(d->ListeStations[i].PtStation->Xhab, liste[i]->X, 1e-9) << i;
    EXPECT_NEAR(d->ListeStations[i].PtStation->Yhab, liste[i]->Y, 1e-9) << i;
  }
  const auto centre = [&](int i) {
    const drawing::TObjetDonneesSymbole& s = *d->LesSymboles.UnObjet(i);
    return foundation::PtTopoXY((s.LePointDessin(0)->Xhab + s.LePointDessin(1)->Xhab) / 2,
                                (s.LePointDessin(0)->Yhab + s.LePointDessin(1)->Yhab) / 2);
  };
  // 1 m east of B-C's middle on the sketch: 1 m south of it on the survey.
  EXPECT_NEAR(centre(0).X, 5, 0.02);
  EXPECT_NEAR(centre(0).Y, 9, 0.02);
  // Midway along A-B: exactly there.
  EXPECT_NEAR(centre(1).X, 0, 1e-6);
  EXPECT_NEAR(centre(1).Y, 5, 1e-6);
  // 2 m past C along B-C.
  EXPECT_NEAR(centre(2).X, 12, 0.02);
  EXPECT_NEAR(centre(2).Y, 10, 0.02);
  visees.clear();
}

// Two scraps of one passage joined (fixtures/therion/jonction, B drawn
// turned and longer than the survey, with a pit whose ends lie nearer A's
// walls than B's walls do: only walls are paired), placed as Therion
// places them: each debris point against Therion's own placement, with the
// join read from the Therion file of the folder that inputs the scrap
// file, or from the scrap file itself, and without it when it is commented
// out or in a Therion file that inputs another scrap file.  Placed by their
// own stations alone, the joined points were up to 0.2 m from Therion's;
// with the pit's ends paired, 0.1 m.
TEST_F(ScrapTherion, ScrapsJointsPlacesCommeTherion) {
  const std::string source = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/editor/fixtures/therion/jonction/";
  const std::string th = testsupport::LitOctets(source + "a.th"), th2 = testsupport::LitOctets(source + "a.th2");
  ASSERT_NE(th.find("  join A B\n"), std::string::npos);
  std::string commente = th;
  commente.replace(commente.find("  join A B"), 2, "# ");
  std::string autre = th;
  autre.replace(autre.find("input a.th2"), 11, "input b.th2");
  using Places = std::array<std::pair<double, double>, 6>;
  const Places joints{{{5.0000, 1.1472}, {-2.0000, 0.0161}, {9.0001, -1.2793},
                       {15.0005, 0.8505}, {22.0000, -0.0162}, {11.0004, -1.1963}}};
  const Places seuls{{{5.0000, 1.0000}, {-2.0000, 0.0000}, {9.0000, -1.5000},
                      {15.0005, 1.0004}, {22.0000, 0.0000}, {11.0005, -0.9996}}};
  const struct {
    const char* cas;
    const std::string& th;
    std::string th2;
    const Places& therion;
  } table[] = {
      {"jonction dans le .th", th, th2, joints},
      {"jonction dans le .th2", commente, th2 + "join A B\n", joints},
      {"jonction en commentaire", commente, th2, seuls},
      {"jonction d'un autre scrap", autre, th2, seuls},
  };
  const Sondage sondage{{"0", 0.0, 0.0}, {"1", 10.0, 0.0}, {"2", 20.0, 0.0}};
  for (const auto& c : table) {
    const testsupport::DossierTemp ici;
    testsupport::EcritOctets(ici.Fichier("a.th"), c.th);
    testsupport::EcritOctets(ici.Fichier("a.th2"), c.th2);
    TListeDonneesTH2 d;
    ASSERT_TRUE(d.LisFichierTh2(ici.Fichier("a.th2"))) << c.cas;
    foundation::THelmert h;
    ASSERT_TRUE(CaleScrapSurStations(d, sondage.Liste, h)) << c.cas;
    ASSERT_EQ(d.LesSymboles.Count(), 6) << c.cas;
    for (int i = 0; i < 6; ++i) {
      const drawing::TObjetDonneesSymbole& s = *d.LesSymboles.UnObjet(i);
      const auto [x, y] = c.therion[static_cast<size_t>(i)];
      EXPECT_NEAR((s.LePointDessin(0)->Xhab + s.LePointDessin(1)->Xhab) / 2, x, 0.001) << c.cas << ", point " << i;
      EXPECT_NEAR((s.LePointDessin(0)->Yhab + s.LePointDessin(1)->Yhab) / 2, y, 0.001) << c.cas << ", point " << i;
    }
    // The stations stay on the survey's.
    for (const TStationTh& s : d.ListeStations) {
      EXPECT_NEAR(s.PtStation->Xhab, std::stod(s.NomStation) * 10, 1e-6) << c.cas;
      EXPECT_NEAR(s.PtStation->Yhab, 0, 1e-6) << c.cas;
    }
  }
}

// Joined scraps whose walls end as far apart as the reader admits (near
// 10,000 km from the origin): the join moves the debris by nothing that
// shows and every point stays finite.
TEST_F(ScrapTherion, JonctionHorsDeMesureSansEffet) {
  auto d = Lit("scrap A\npoint 0 0 station -name 0\npoint 10 0 station -name 1\n"
               "line wall\n-9.9e6 0\n9.9e6 1\nendline\nline wall\n0 -9.9e6\n9.9e6 -9.9e6\nendline\n"
               "point 5 1 debris\nendscrap\n"
               "scrap B\npoint 10 0 station -name 1\npoint 20 0 station -name 2\n"
               "line wall\n9.9e6 -9.9e6\n-9.9e6 9.9e6\nendline\nline wall\n9.9e6 9.9e6\n-9.9e6 -9.9e6\nendline\n"
               "point 15 1 debris\nendscrap\njoin A B\n");
  const Sondage sondage{{"0", 0.0, 0.0}, {"1", 10.0, 0.0}, {"2", 20.0, 0.0}};
  foundation::THelmert h;
  ASSERT_TRUE(CaleScrapSurStations(*d, sondage.Liste, h));
  for (int i = 0; i < 2; ++i) {
    const drawing::TObjetDonneesSymbole& s = *d->LesSymboles.UnObjet(i);
    EXPECT_NEAR((s.LePointDessin(0)->Xhab + s.LePointDessin(1)->Xhab) / 2, 5 + 10 * i, 1e-6) << i;
    EXPECT_NEAR((s.LePointDessin(0)->Yhab + s.LePointDessin(1)->Yhab) / 2, 1, 1e-6) << i;
  }
  for (const drawing::TObjetDonneesBasique* l : d->LesMultiPoints)
    for (const drawing::TPointDessin* p : l->Points) EXPECT_TRUE(std::isfinite(p->Xhab) && std::isfinite(p->Yhab));
}

TEST_F(ScrapTherion, EchelleDesTextesRendueEtMotifsFusionnes) {
  foundation::ContexteFoundation().Vue.EchelleFontes = 250;
  int charges = 0;
  ContexteEditor().Ports.ChargeMotifsTherion = [&] { ++charges; };
  const auto d = Lit("scrap a\npoint 0 0 label -text \"x\"\nendscrap\n");
  EXPECT_EQ(foundation::ContexteFoundation().Vue.EchelleFontes, 250);
  EXPECT_EQ(charges, 1);
  // Measured at 1/1000 while read.
  EXPECT_NEAR(Points(*d->LesTextes.UnObjet(0))[1].X * 2, 8 / 96.0 * 25.4, 1e-9);
}

// Every fixture cut at each line boundary and at random bytes reads or is
// refused, without a fault.
TEST_F(ScrapTherion, FichiersTronques) {
  std::mt19937 alea(88);
  for (const char* nom : {"M1b-plan.th2", "M1b-coupe.th2", "Beast_Cave-floorp.th2", "rabbit.th2"}) {
    std::string octets;
    ASSERT_TRUE(platform::ReadFile(kTherion + nom, octets));
    std::vector<size_t> coupes;
    for (size_t i = 0; i < octets.size(); ++i)
      if (octets[i] == '\n') coupes.push_back(i + 1);
    for (int i = 0; i < 40; ++i) coupes.push_back(std::uniform_int_distribution<size_t>(0, octets.size())(alea));
    const std::string chemin = dossier.Fichier("coupe.th2");
    for (const size_t c : coupes) {
      testsupport::EcritOctets(chemin, octets.substr(0, c));
      TListeDonneesTH2 d;
      d.LisFichierTh2(chemin);
      for (const drawing::TObjetDonneesBasique* l : d.LesMultiPoints) EXPECT_GE(l->Points.Count(), 2) << nom << " " << c;
    }
  }
}

TEST_F(ScrapTherion, CalageSurLesStationsDeMemeNom) {
  // Scrap stations A (0, 0), B (10, 0), C (0, 10); survey stations a
  // quarter turn away and twice as far.
  const std::string scrap =
      "scrap a\npoint 0 0 station -name A\npoint 10 0 station -name B\npoint 0 10 station -name C\n"
      "line wall\n0 0\n10 10\nendline\nendscrap\n";
  const auto station = [](const std::string& nom, double x, double y) {
    auto s = std::make_unique<survey::TPointSpeleo>();
    s->DesignPTopo = nom;
    s->X = x;
    s->Y = y;
    return s;
  };
  std::vector<std::unique_ptr<survey::TPointSpeleo>> sondage;
  sondage.push_back(station("A", 100, 100));
  sondage.push_back(station("B", 100, 80));
  sondage.push_back(station("C", 120, 100));
  sondage.push_back(station("A", 0, 0));  // only the first of a name counts
  std::vector<survey::TPointSpeleo*> liste;
  for (auto& s : sondage) liste.push_back(s.get());

  auto d = Lit(scrap);
  foundation::THelmert h;
  ASSERT_TRUE(CaleScrapSurStations(*d, liste, h));
  EXPECT_NEAR(d->ListeStations[1].PtStation->Xhab, 100, 1e-9);
  EXPECT_NEAR(d->ListeStations[1].PtStation->Yhab, 80, 1e-9);
  const auto l = Points(*d->LesMultiPoints.UnObjet(0));
  EXPECT_NEAR(l[1].X, 120, 1e-9);
  EXPECT_NEAR(l[1].Y, 80, 1e-9);

  // One name in common, or none: the scrap keeps its coordinates.
  for (const size_t n : {size_t{1}, size_t{0}}) {
    auto e = Lit(scrap);
    std::vector<survey::TPointSpeleo*> peu(liste.begin(), liste.begin() + static_cast<long>(n));
    foundation::THelmert g;
    EXPECT_FALSE(CaleScrapSurStations(*e, peu, g));
    EXPECT_EQ(e->ListeStations[1].PtStation->Xhab, 10);
    EXPECT_EQ(Points(*e->LesMultiPoints.UnObjet(0))[1].X, 10);
  }
}

}  // namespace
