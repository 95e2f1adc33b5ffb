// The VTopo files written by VTopo 5.12 (see the fixtures' README), counted
// independently from their lines, and the coordinates of loop-free surveys
// against Survex's cavern.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <sstream>
#include <unordered_map>

#include "foundation/dates.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "survey/declinaison.h"
#include "tests/projections/oracle_proj.h"
#include "tests/formats/import_test_support.h"
#include "tests/formats/survex_tro.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"

namespace testformats {
namespace {

const testsupport::DossierFixtures kDossierVTopo("vtopo");

// What the cave must hold, counted from the file's lines: main shots (a
// repeated reading adds none), stations, splays, all from the entrance's
// connected part; the entrance station becomes the surface point when one
// shot touches it, else a zero shot joins them.
struct Compte {
  int visees = 0, stations = 0, habi = 0, isolees = 0;
};

Compte CompteIndependant(const FichierTro& f) {
  std::vector<std::pair<std::string, std::string>> jambes;
  std::vector<std::string> habi;
  for (const LigneTro& l : f.lignes) {
    if (l.habi) {
      habi.push_back(l.de);
      continue;
    }
    if (l.de == l.a) continue;
    if (!jambes.empty() && jambes.back() == std::make_pair(l.de, l.a)) continue;
    jambes.emplace_back(l.de, l.a);
  }
  std::unordered_map<std::string, std::vector<size_t>> parPoint;
  for (size_t i = 0; i < jambes.size(); ++i) {
    parPoint[jambes[i].first].push_back(i);
    parPoint[jambes[i].second].push_back(i);
  }
  std::set<std::string> atteints{f.entree};
  std::vector<std::string> pile{f.entree};
  std::vector<bool> jambeAtteinte(jambes.size(), false);
  while (!pile.empty()) {
    const std::string p = pile.back();
    pile.pop_back();
    for (size_t i : parPoint[p]) {
      jambeAtteinte[i] = true;
      for (const std::string& q : {jambes[i].first, jambes[i].second})
        if (atteints.insert(q).second) pile.push_back(q);
    }
  }
  Compte c;
  for (bool a : jambeAtteinte) (a ? c.visees : c.isolees)++;
  const size_t degreEntree = parPoint[f.entree].size();
  c.stations = static_cast<int>(atteints.size()) - (degreEntree == 1 ? 1 : 0);
  if (degreEntree >= 2) ++c.visees;
  for (const std::string& h : habi)
    if (atteints.count(h)) ++c.habi;
  return c;
}

struct Fixture {
  const char* nom;
  bool sansBoucle;
};

TEST(FichiersVTopo, ImportEtComptes) {
  const Fixture fixtures[] = {{"Olivier.tro", true},
                              {"TestSections.tro", true},
                              {"topo asperge avec ruisseau.TRO", false},
                              {"LA SALLE.tro", false}};
  for (const Fixture& fx : fixtures) {
    ReseauImport r;
    for (int i = 0; i < 4; ++i) r.Dialogues.QueueAnswer(platform::Answer::Yes);
    const std::string chemin = kDossierVTopo + fx.nom;
    const std::string avant = testsupport::LitOctets(chemin);
    formats::tImportVTopo lecteur(&r.R());
    lecteur.TypeAppli = formats::TypeImportVTopo;
    ASSERT_TRUE(lecteur.ImporterFichier(chemin)) << fx.nom;
    const FichierTro f = LitTro(avant);
    const Compte attendu = CompteIndependant(f);
    TCavite* c = r.Cavite();
    ASSERT_NE(c, nullptr) << fx.nom;
    EXPECT_EQ(c->Visees.Count(), attendu.visees) << fx.nom;
    EXPECT_EQ(r.NombreStations(), attendu.stations) << fx.nom;
    int habi = 0;
    for (const TVisee* v : c->Visees) habi += v->ViseesHabi->Count();
    EXPECT_EQ(habi, attendu.habi) << fx.nom;
    // Series that do not reach the entrance are named to the user, never
    // dropped silently.
    EXPECT_EQ(lecteur.ViseesNonRattachees, attendu.isolees) << fx.nom;
    if (attendu.isolees > 0) {
      ASSERT_FALSE(r.Dialogues.Log().empty());
      EXPECT_EQ(r.Dialogues.Log()[0].event, platform::ScriptedDialogs::Event::YesNo) << fx.nom;
    }
    EXPECT_EQ(testsupport::LitOctets(chemin), avant) << fx.nom;
  }
}

TEST(FichiersVTopo, OlivierExclusionDeclinaisonEntree) {
  ReseauImport r;
  ASSERT_TRUE(r.Importe(kDossierVTopo + "Olivier.tro"));
  TCavite* c = r.Cavite();
  EXPECT_EQ(c->NomCavite, "Grotte de l'Olivier");
  EXPECT_EQ(r.Visee("OL14", "OL15")->Exclue, 1);
  EXPECT_EQ(r.Visee("OL13", "OL14")->Exclue, 0);
  ASSERT_EQ(c->Levers.Count(), 1);
  // 1.2210 is 1°22'10".
  EXPECT_DOUBLE_EQ(c->Levers.First()->Declinaison, 1 + 22 / 60.0 + 10 / 3600.0);
  EXPECT_EQ(foundation::DateEnTexte(c->Levers.First()->LaDate), "18/01/2020");
  const TPointSpeleo* e = c->LEntree();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->EstPointSurface());
  EXPECT_EQ(e->DesignPTopo, "OL1");
  EXPECT_NEAR(e->X, 645337, 1e-6);
  EXPECT_NEAR(e->Y, 3138336, 1e-6);
  EXPECT_NEAR(e->Z, 346, 1e-9);
  EXPECT_EQ(r.R().Projection, "LT 3");
  EXPECT_EQ(e->Commentaire.Texte(), "ENTREE");
  // Dimensions and comments go to the start station in a "Dep" block.
  EXPECT_EQ(r.Station("OL4'")->Commentaire.Texte(), "chatière");
}

// Each station of the cave against Survex, the shots written by the test's
// own reading of the file.
void CompareAvecSurvex(const std::string& octets, ReseauImport& r, double tolerance, const std::string& nomFichier) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionAutres));
  TCavite* c = r.Cavite();
  ASSERT_NE(c, nullptr);
  r.R().CalculeReseau();
  const double convergence = c->CalculeConvergence() * 180 / std::numbers::pi;
  const FichierTro f = LitTro(octets);
  std::unordered_map<std::string, std::string> noms;
  auto nom = [&](const std::string& n) {
    auto it = noms.find(n);
    if (it == noms.end()) it = noms.emplace(n, "s" + std::to_string(noms.size())).first;
    return it->second;
  };
  std::string erreur;
  const auto survex = PositionsSurvex(VersSvx(f, nom, convergence), r.Dossier.Chemin(), erreur);
  ASSERT_TRUE(erreur.empty()) << erreur;
  int compares = 0;
  std::vector<TPointSpeleo*> points{c->LEntree()};
  for (TGalerie* g : c->Galeries)
    for (TPointSpeleo* p : g->Points) points.push_back(p);
  for (TPointSpeleo* p : points) {
    const std::string n = p->DesignPTopo.size() > 5 && p->DesignPTopo.ends_with("-Orig")
                              ? p->DesignPTopo.substr(0, p->DesignPTopo.size() - 5)
                              : p->DesignPTopo;
    const auto it = noms.find(n);
    if (it == noms.end()) continue;  // a station only excluded shots reach
    const auto s = survex.find(it->second);
    ASSERT_NE(s, survex.end()) << nomFichier << " " << n;
    EXPECT_NEAR(p->X, s->second[0], tolerance) << nomFichier << " " << n;
    EXPECT_NEAR(p->Y, s->second[1], tolerance) << nomFichier << " " << n;
    EXPECT_NEAR(p->Z, s->second[2], tolerance) << nomFichier << " " << n;
    ++compares;
  }
  EXPECT_GT(compares, 3) << nomFichier;
}

TEST(FichiersVTopo, SansBoucleCommeSurvex) {
  EXIGE_PROGRAMMES("cavern", "dump3d");
  for (const char* fichier : {"Olivier.tro", "TestSections.tro"}) {
    ReseauImport r;
    const std::string chemin = kDossierVTopo + fichier;
    ASSERT_TRUE(r.Importe(chemin)) << fichier;
    CompareAvecSurvex(testsupport::LitOctets(chemin), r, 0.02, fichier);
  }
}

// The stations of the imported cave by name, the entrance's surface point
// under its station's name.
std::map<std::string, std::array<double, 3>> PositionsStations(ReseauImport& r) {
  std::map<std::string, std::array<double, 3>> p;
  r.R().CalculeReseau();
  TCavite* c = r.Cavite();
  if (!c) return p;
  std::vector<const TPointSpeleo*> points{c->LEntree()};
  for (TGalerie* g : c->Galeries)
    for (const TPointSpeleo* s : g->Points) points.push_back(s);
  for (const TPointSpeleo* s : points)
    if (s && !s->DesignPTopo.ends_with("-Orig")) p[s->DesignPTopo] = {s->X, s->Y, s->Z};
  return p;
}

// Olivier's cave as older VTopo versions and survey converters wrote it (the
// fixtures' README says what each changes), each read whole: the warnings it
// gives, the system it takes, and its stations against an independent
// place: the cave in its original file (the same file but for the header
// line changed), PROJ's cs2cs for the same cave in another grid, or Survex.
TEST(FichiersVTopo, CommeLesClubsLesEcrivent) {
  EXIGE_PROGRAMMES("cavern", "dump3d", "cs2cs");
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  enum class Oracle { MemeQueOlivier, Cs2csDepuisLT3, SurvexSansConvergence };
  const std::string sansEntree = " : aucune ligne « Entree » ne nomme, après cette ligne « Trou », la station dont "
                                 "elle donne les coordonnées : elles sont données à « OL1 », départ de la première "
                                 "visée.";
  struct Cas {
    const char* fichier;
    std::vector<std::string> messages;
    const char* projection;
    bool placee;
    Oracle oracle;
  } cas[] = {
      // The extended Lambert II as VTopo 4.9 named it, the entrance given
      // in that grid.
      {"olivier_lt2plus_4.9.tro", {}, "LT 2+", true, Oracle::Cs2csDepuisLT3},
      // A "Trou" at 0, 0, 0 with a projection name: nothing placed, nothing
      // turned.
      {"olivier_origine_lt2e_4.9.tro", {}, "", false, Oracle::SurvexSansConvergence},
      // A converter's file naming no entrance: the coordinates go to the
      // first station, which is the entrance.
      {"olivier_sans_entree_5.02.tro", {"olivier_sans_entree_5.02.tro, ligne 4" + sansEntree}, "LT 3", true,
       Oracle::MemeQueOlivier},
      {"olivier_entree_absente_4.9.tro",
       {"olivier_entree_absente_4.9.tro, ligne 6 : l'entrée « OL0 » n'est le départ ni l'arrivée d'aucune visée du "
        "fichier : la cavité est importée sans être placée."},
       "", false, Oracle::SurvexSansConvergence},
      // A bare CR in the comment of the "Param" line.
      {"olivier_cr_param_4.9.tro", {}, "LT 3", true, Oracle::MemeQueOlivier},
  };
  ReseauImport olivier;
  ASSERT_TRUE(olivier.Importe(kDossierVTopo + "Olivier.tro"));
  const auto reference = PositionsStations(olivier);
  ASSERT_EQ(reference.size(), 19u);  // OL1 to OL18 and OL4'
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fichier);
    ReseauImport r;
    const std::string chemin = kDossierVTopo + c.fichier;
    ASSERT_TRUE(r.Importe(chemin)) << (r.Dialogues.Messages().empty() ? "" : r.Dialogues.Messages().back());
    EXPECT_EQ(r.Dialogues.Messages(), c.messages);
    EXPECT_EQ(r.R().Projection, c.projection);
    TCavite* cavite = r.Cavite();
    ASSERT_NE(cavite, nullptr);
    EXPECT_EQ(cavite->Visees.Count(), olivier.Cavite()->Visees.Count());
    const auto positions = PositionsStations(r);
    ASSERT_EQ(positions.size(), reference.size());
    EXPECT_EQ(cavite->EntreePlacee(), c.placee);
    if (!c.placee) EXPECT_EQ(cavite->CalculeConvergence(), 0);
    switch (c.oracle) {
      case Oracle::MemeQueOlivier:
        for (const auto& [nom, p] : reference)
          for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(positions.at(nom)[k], p[k], 1e-6) << nom;
        break;
      case Oracle::Cs2csDepuisLT3: {
        // Both caves in WGS84 through cs2cs: from the same entrance (within
        // the 1 cm the file rounds it to), each station in the same true
        // direction; the distances differ by the two grids' scales at the
        // entrance (shots are ground lengths), 1.00145778 in the extended
        // Lambert II and 0.99992434 in Lambert III as PROJ's proj -V gives
        // them (the command is in the fixtures' README).  Without the grid's
        // convergence the directions would be 0.4 degree off.
        constexpr double kRapportEchelles = 0.99992434 / 1.00145778;
        std::vector<std::array<double, 2>> lt2, lt3;
        for (const auto& [nom, p] : reference) {
          lt3.push_back({p[0], p[1]});
          lt2.push_back({positions.at(nom)[0], positions.at(nom)[1]});
          EXPECT_NEAR(positions.at(nom)[2], p[2], 1e-6) << nom;
        }
        const auto a = oracle::Cs2cs("EPSG:27572", "EPSG:4326", lt2);
        const auto b = oracle::Cs2cs("EPSG:27573", "EPSG:4326", lt3);
        ASSERT_TRUE(a && b);
        // North and east metres from the entrance (the first station, OL1).
        auto depuisEntree = [](const std::array<double, 3>& p, const std::array<double, 3>& e) {
          return std::array<double, 2>{(p[0] - e[0]) * 111320,
                                       (p[1] - e[1]) * 111320 * std::cos(e[0] * std::numbers::pi / 180)};
        };
        const auto entree = depuisEntree(a->front(), b->front());
        EXPECT_LT(std::hypot(entree[0], entree[1]), 0.01);
        for (size_t i = 1; i < a->size(); ++i) {
          const auto da = depuisEntree((*a)[i], a->front()), db = depuisEntree((*b)[i], b->front());
          const double la = std::hypot(da[0], da[1]), lb = std::hypot(db[0], db[1]);
          EXPECT_NEAR(la / lb, kRapportEchelles, 2e-5) << i;
          if (lb > 5) EXPECT_NEAR(std::atan2(da[1], da[0]), std::atan2(db[1], db[0]), 2e-4) << i;
        }
        break;
      }
      case Oracle::SurvexSansConvergence:
        CompareAvecSurvex(testsupport::LitOctets(kDossierVTopo + "olivier_origine_lt2e_4.9.tro"), r, 0.02,
                          c.fichier);
        break;
    }
  }
}

// Loop-free surveys written by hand, one block per unit and option; the
// oracle is Survex's cavern.
TEST(CoordonneesVTopo, UnitesEtOptionsCommeSurvex) {
  EXIGE_PROGRAMMES("cavern", "dump3d");
  const std::string corps =
      "Param Deca Degd Clino Degd 2.5000 Dir,Dir,Dir Dep Std 18/01/2020 A\r\n"
      "E 1 10.00 30.00 -12.00 1 1 1 1 N I * N\r\n"
      "1 2 7.25 352.50 5.50 * * * * N I * N\r\n"
      "Param Deca Deg Clino Deg -1.3000 Dir,Dir,Dir Arr Std 02/03/2004 A\r\n"
      "2 3 6.40 45.30 -10.45 * * * * N I * N\r\n"
      "3 4 4.00 123.15 20.20 * * * * N I * N\r\n"
      "Param Deca Gra Clino Gra 0.0000 Dir,Dir,Dir Arr Std --/--/---- A\r\n"
      "4 5 8.00 150.00 -30.00 * * * * N I * N\r\n"
      "Param Deca Degd Clino % 0.0000 Dir,Dir,Dir Arr Std --/--/---- A\r\n"
      "5 6 5.00 200.00 -40.00 * * * * N I * N\r\n"
      "Param Topof 97.5 Degd Clino Degd 0.0000 Dir,Dir,Dir Arr Std --/--/---- A\r\n"
      // The model keeps whole thread-counter readings.
      "6 7 1000 1008 260.00 -5.00 * * * * N I * N\r\n"
      "7 8 * 1014 280.00 15.00 * * * * N I * N\r\n"
      "Param Deca Degd Vulc Degd 0.0000 Dir,Dir,Dir Arr Std --/--/---- A\r\n"
      "8 9 6.00 300.00 70.00 * * * * N I * N\r\n"
      "Param Deca Degd Clino Degd 0.0000 Inv,Inv,Dir Arr Std --/--/---- A\r\n"
      "9 10 5.00 140.00 12.00 * * * * N I * N\r\n"
      "Param Deca Degd Deniv 0.0000 Dir,Dir,Dir Arr Std --/--/---- A\r\n"
      "10 11 9.00 20.00 -4.50 * * * * N I * N\r\n"
      "11 12 3.00 60.00 2.00 * * * * N I * N\r\n"
      "Param Deca Degd Clino Degd 0.0000 Dir,Dir,Dir Arr Std --/--/---- A\r\n"
      "12 13 4.00 0.00 -90.00 * * * * N I * N\r\n"
      "13 14 4.00 90.00 0.00 * * * * N I * N\r\n";
  const std::string entetes[] = {"Trou Unités,100.000,200.000,500.00,\r\nEntree E\r\n",
                                 "Trou Unités,645.337,3138.336,346.00,LT3\r\nEntree E\r\n"};
  for (const std::string& entete : entetes) {
    ReseauImport r;
    const std::string texte = "Version 5.12\r\n" + entete + corps + "[Configuration 5.12]\r\n";
    ASSERT_TRUE(r.Importe(r.Tro(texte))) << entete;
    CompareAvecSurvex(foundation::VersWindows1252(texte), r, 0.01, entete);
  }
}

}  // namespace
}  // namespace testformats

#include "survey/bouclage.h"

namespace testformats {
namespace {

TEST(FichiersVTopo, BouclesCommeSurvex) {
  // Survex distributes each loop's misclosure by least squares; the program
  // by its own loop closure: every station lies within the largest
  // misclosure the program reports.
  ReseauImport r;
  EXIGE_PROGRAMMES("cavern", "dump3d");
  const std::string chemin = kDossierVTopo + "topo asperge avec ruisseau.TRO";
  ASSERT_TRUE(r.Importe(chemin));
  double ecartMax = 0;
  int boucles = 0;  // a junction reached by n branches closes n - 1 loops
  {
    survey::GardeRapportCalcul rapport;
    r.R().CalculeReseau();
    for (const auto& j : survey::ListeBouclages()) {
      boucles += static_cast<int>(j->BranchesBouclage.size()) - 1;
      for (const auto& b : j->BranchesBouclage) ecartMax = std::max(ecartMax, std::hypot(b->EcartX, b->EcartY, b->EcartZ));
    }
  }
  EXPECT_EQ(boucles, 6);
  EXPECT_GT(ecartMax, 0);
  CompareAvecSurvex(testsupport::LitOctets(chemin), r, ecartMax, "asperge");
}

}  // namespace
}  // namespace testformats

#include "projections/datum.h"
#include "projections/services.h"

namespace testformats {
namespace {

// The words of a catalogue line after its n-th quoted text.
std::vector<std::string> MotsApresGuillemets(const std::string& ligne, int n) {
  size_t fin = 0;
  for (int k = 0; k < 2 * n; ++k) {
    const size_t i = ligne.find('"', fin);
    if (i == std::string::npos) return {};
    fin = i + 1;
  }
  return Mots(ligne.substr(fin));
}

// A cave of a VTopo file in an ED50 UTM grid is turned by the convergence
// PROJ gives on the International ellipsoid at its entrance, within a
// millionth of a degree, not by the WGS84 grid's (0.0001 degree off: 2 mm a
// kilometre).
TEST(FichiersVTopo, GrilleED50SurSonEllipsoideCommePROJ) {
  EXIGE_PROGRAMMES("proj");
  oracle::AnnonceOracle("proj -V, meridian convergence");
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  for (const char* zone : {"30", "31", "32"}) {
    SCOPED_TRACE(zone);
    ReseauImport r;
    const std::string texte = EnTeteTro("Deca Degd Clino Degd 0.0000 Dir,Dir,Dir Arr Std 01/02/2003 A",
                                        std::string("Trou Essai,680.000,4830.000,500.00,UTM") + zone + "E") +
                              "A B 10.00 0.00 0.00 * * * * N I\r\n";
    ASSERT_TRUE(r.Importe(r.Tro(texte)));
    EXPECT_EQ(r.R().Projection, "UTM ED50");
    const auto proj = oracle::ConvergenceProj(std::string("+proj=utm +ellps=intl +zone=") + zone, 680000, 4830000);
    ASSERT_TRUE(proj.has_value());
    EXPECT_NEAR(r.Cavite()->CalculeConvergence() * 180 / std::numbers::pi, *proj, 1e-6);
  }
}

// Every UTM grid of every region's catalogue gives a cave the convergence
// PROJ computes on the grid's own ellipsoid (its datum's), in its own zone,
// within a millionth of a degree:
// the grids named "UTM..." on another datum than WGS84 (ED50, the local
// datums of New Caledonia and Polynesia) as well as the zones named after
// their island.
TEST(ConvergenceGrilles, ZonesUTMSurLeurEllipsoideCommePROJ) {
  EXIGE_PROGRAMMES("proj");
  oracle::AnnonceOracle("proj -V, meridian convergence");
  projections::GardeProjections catalogue;
  int grilles = 0, autresEllipsoides = 0;
  for (int region = 0; region < projections::NombreRegions; ++region) {
    ASSERT_TRUE(projections::ChargeListeProjections(region));
    struct Grille {
      std::string nom;
      int zone;  // the network's zone for a multi-zone grid, 0 for one zone
      int meridien;
      bool sud;
    };
    std::vector<Grille> liste;
    std::string nom;
    for (int i = 0; i < projections::NombreProjections(); ++i) {
      projections::NomProjection(i, nom);
      const std::string ligne = projections::LigneProjection(nom);
      if (ligne.find("\"UTM Fuseau\"") == std::string::npos) continue;
      const auto m = MotsApresGuillemets(ligne, 4);
      ASSERT_GE(m.size(), 2u) << ligne;
      const int z = static_cast<int>(Num(m[0]));
      liste.push_back({nom, 0, z * 6 - 183, m[1] == "1"});
    }
    for (int i = 0; i < projections::NombreMultiples(); ++i) {
      projections::NomMultiple(i, nom);
      // The southern WGS84 system is not read in a northern zone.
      if (!nom.starts_with("UTM") || nom == "UTM S") continue;
      liste.push_back({nom, 31, 3, false});
    }
    for (const Grille& g : liste) {
      SCOPED_TRACE(g.nom);
      const std::string ellipsoide = projections::LigneEllipsoideProjection(g.nom);
      double a = projections::AWGS84, e = projections::EWGS84;
      if (!ellipsoide.empty()) {
        const auto m = MotsApresGuillemets(ellipsoide, 2);
        ASSERT_GE(m.size(), 2u) << ellipsoide;
        a = Num(m[0]);
        e = Num(m[1]);
        ++autresEllipsoides;
      }
      // 2.2 degrees east of the central meridian, at 43.6 degrees north or
      // 21 degrees south.
      const double x = 677000, y = g.sud ? 7677000 : 4830000;
      ReseauImport r;
      ASSERT_TRUE(r.Importe(r.Tro(EnTeteTro("Deca Degd Clino Degd 0.0000 Dir,Dir,Dir Arr Std 01/02/2003 A",
                                            "Trou Essai,677.000,4830.000,500.00,UTM31") +
                                  "A B 10.00 0.00 0.00 * * * * N I\r\n")));
      r.R().Projection = g.nom;
      r.R().NumFuseau = g.zone;
      TPointSpeleo* entree = r.Cavite()->LEntree();
      ASSERT_NE(entree, nullptr);
      entree->X = x;
      entree->Y = y;
      const std::string definition = "+proj=tmerc +k_0=0.9996 +x_0=500000 +y_0=" + std::string(g.sud ? "10000000" : "0") +
                                     " +lon_0=" + std::to_string(g.meridien) + " " + oracle::Figure(a, e);
      const auto proj = oracle::ConvergenceProj(definition, x, y);
      ASSERT_TRUE(proj.has_value());
      EXPECT_NEAR(r.Cavite()->CalculeConvergence() * 180 / std::numbers::pi, *proj, 1e-6);
      ++grilles;
    }
  }
  // The catalogues hold such grids (a change of the lists must not empty
  // this test).
  EXPECT_GT(autresEllipsoides, 10);
  EXPECT_GT(grilles, autresEllipsoides);
}

}  // namespace
}  // namespace testformats

namespace testformats {
namespace {

// Readings VTopo saves and reads in its own way, each block against the same
// survey written by hand for Survex's cavern as VTopo means it, with the
// lines the import names.  The cave starts at station a, at 0, 0, 0.  A
// depth-gauge block goes to cavern as diving data, each leg from the depth
// read at its start station to its own; where the change passes the tape,
// cavern warns and plumbs the leg, as the program does, keeping the change as
// the gauge's readings are given it exact.
TEST(CoordonneesVTopo, LecturesCommeVTopoLesLitCommeSurvex) {
  EXIGE_PROGRAMMES("cavern", "dump3d");
  const std::string degd = "Deca Degd Clino Degd 0.0000 Dir,Dir,Dir Arr Std --/--/---- A";
  const std::string deg = "Deca Deg Clino Deg 0.0000 Dir,Dir,Dir Arr Std --/--/---- A";
  const std::string prof = "Deca Degd Prof 0.0000 Dir,Dir,Dir Arr Std --/--/---- A";
  const std::string profTopofil = "Topof 50 Degd Prof 0.0000 Dir,Dir,Dir Arr Std --/--/---- A";
  // The gauge's depths near exact for cavern, whose vertical leg, where the
  // change passes the tape, is then the change rather than its mean of both.
  const std::string plongee = "*sd depth 0.0001 metres\n*data diving from to tape compass fromdepth todepth\n";
  const std::string normal = "*data normal from to tape compass clino\n";
  struct Cas {
    const char* quoi;
    std::string param;
    std::string lignes;  // from line 10 of the file
    std::string svx;     // the same shots for cavern
    std::vector<std::string> avertissements;
  } cas[] = {
      // A depth change equal to the length, down then up: vertical.
      {"profondeur égale à la longueur", prof,
       "a b 1.00 0.00 -1.00 * * * * N I\r\n"
       "b c 2.00 90.00 -1.00 * * * * N I\r\n"
       "c d 3.00 180.00 -4.00 * * * * N I\r\n"
       "d e 3.00 270.00 -1.00 * * * * N I\r\n"
       "e f 5.00 0.00 -4.00 * * * * N I\r\n",
       plongee + "a b 1 0 0 -1\nb c 2 90 -1 -1\nc d 3 180 -1 -4\nd e 3 270 -4 -1\ne f 5 0 -1 -4\n",
       {}},
      // A thread counter in a depth block: 2 counts at 50 hundredths are the
      // 1 m the depth changes by.
      {"profondeur égale à la longueur du topofil", profTopofil,
       "a b 1000 1002 0.00 -1.00 * * * * N I\r\n"
       "b c * 1006 90.00 -1.00 * * * * N I\r\n",
       plongee + "a b 1 0 0 -1\nb c 2 90 -1 -1\n", {}},
      // A depth change beyond the length, named: a vertical leg keeping the
      // change, every station at its own depth.
      {"profondeur au-delà de la longueur", prof,
       "a b 2.00 0.00 -2.50 * * * * N I\r\n"
       "b c 2.00 90.00 -2.50 * * * * N I\r\n"
       "c d 1.00 0.00 -1.00 * * * * N I\r\n",
       plongee + "a b 2 0 0 -2.5\nb c 2 90 -2.5 -2.5\nc d 1 0 -2.5 -1\n",
       {"essai.tro, ligne 10 : la profondeur change de -2.5 m sur une visée de 2 m : la visée est posée à la "
        "verticale et garde la variation.",
        "essai.tro, ligne 12 : la profondeur change de 1.5 m sur une visée de 1 m : la visée est posée à la "
        "verticale et garde la variation."}},
      // A plumb 5.00 m leg whose depths, read to the centimetre, differ by
      // 5.01 m: vertical, not 5 m off to the side with every station after
      // it.
      {"profondeur au-delà de la longueur d'un centimètre", prof,
       "a b 5.00 0.00 -5.01 * * * * N I\r\n"
       "b c 4.00 90.00 -5.01 * * * * N I\r\n"
       "c d 3.00 180.00 -6.00 * * * * N I\r\n",
       plongee + "a b 5 0 0 -5.01\nb c 4 90 -5.01 -5.01\nc d 3 180 -5.01 -6\n",
       {"essai.tro, ligne 10 : la profondeur change de -5.01 m sur une visée de 5 m : la visée est posée à la "
        "verticale et garde la variation."}},
      // A line after another branch's line starts from the depth read at its
      // own station, not from the line before it, for the warning as for the
      // computation: b to d falls 5.01 m on 5 m (named), c to f rises 0.5 m
      // on 2 m (from e's line before it, 3.5 m).
      {"profondeur après une autre branche", prof,
       "a b 5.00 0.00 -3.00 * * * * N I\r\n"
       "b c 4.00 90.00 -5.00 * * * * N I\r\n"
       "b d 5.00 180.00 -8.01 * * * * N I\r\n"
       "d e 3.00 270.00 -9.00 * * * * N I\r\n"
       "c f 2.00 0.00 -5.50 * * * * N I\r\n",
       plongee + "a b 5 0 0 -3\nb c 4 90 -3 -5\nb d 5 180 -3 -8.01\nd e 3 270 -8.01 -9\nc f 2 0 -5 -5.5\n",
       {"essai.tro, ligne 12 : la profondeur change de -5.01 m sur une visée de 5 m : la visée est posée à la "
        "verticale et garde la variation."}},
      // Legs written towards the entrance, which the computation walks
      // backwards: each from the depth read at its own start (d, which no
      // leg reaches, at 0; the entrance a at the -1 m read there),
      // whichever way it is walked; d to c falls 5.01 m on 5 m, named.
      {"profondeurs écrites vers l'entrée", prof,
       "d c 5.00 0.00 -5.01 * * * * N I\r\n"
       "c b 5.00 90.00 -3.00 * * * * N I\r\n"
       "b a 5.00 180.00 -1.00 * * * * N I\r\n"
       "a e 3.00 0.00 -4.00 * * * * N I\r\n",
       plongee + "d c 5 0 0 -5.01\nc b 5 90 -5.01 -3\nb a 5 180 -3 -1\na e 3 0 -1 -4\n",
       {"essai.tro, ligne 10 : la profondeur change de -5.01 m sur une visée de 5 m : la visée est posée à la "
        "verticale et garde la variation."}},
      // A loop: f, read by two legs (one written from the loop's other
      // side), and c, where the loop's legs part, give each leg its change
      // from its own start, the loop closing exactly; b to f falls 6 m on
      // 5 m and c to g 4.01 m on 4 m, both named.
      {"profondeurs dans une boucle", prof,
       "a b 5.00 0.00 -3.00 * * * * N I\r\n"
       "b c 5.00 90.00 -6.00 * * * * N I\r\n"
       "b f 5.00 0.00 -9.00 * * * * N I\r\n"
       "c f 5.00 270.00 -9.00 * * * * N I\r\n"
       "c g 4.00 0.00 -10.01 * * * * N I\r\n",
       plongee + "a b 5 0 0 -3\nb c 5 90 -3 -6\nb f 5 0 -3 -9\nc f 5 270 -6 -9\nc g 4 0 -6 -10.01\n",
       {"essai.tro, ligne 12 : la profondeur change de -6 m sur une visée de 5 m : la visée est posée à la "
        "verticale et garde la variation.",
        "essai.tro, ligne 14 : la profondeur change de -4.01 m sur une visée de 4 m : la visée est posée à la "
        "verticale et garde la variation."}},
      // Degrees and minutes of 60 minutes or more: 10.75 is 11°15'.
      {"minutes au-delà de 59", deg,
       "a b 10.00 10.75 -5.90 * * * * N I\r\n"
       "b c 5.00 359.60 0.00 * * * * N I\r\n"
       "c d 4.00 90.30 10.59 * * * * N I\r\n",
       normal + "a b 10 11.25 -6.5\nb c 5 0 0\nc d 4 90.5 10.983333333333333\n",
       {"essai.tro, ligne 10 : azimut « 10.75 » en degrés et minutes compte 75 minutes : lu 11°15'.",
        "essai.tro, ligne 10 : pente « -5.90 » en degrés et minutes compte 90 minutes : lu -6°30'.",
        "essai.tro, ligne 11 : azimut « 359.60 » en degrés et minutes compte 60 minutes : lu 360°0'."}},
      // The declination in degrees, minutes and seconds whatever the
      // block's units: -3.5937 is -3°59'37", 0.3000 in a block in grades is
      // 0°30'; cavern takes the decimal degrees.
      {"déclinaison en degrés, minutes et secondes",
       "Deca Degd Clino Degd -3.5937 Dir,Dir,Dir Arr Std 20/09/2024 A",
       "a b 10.00 0.00 0.00 * * * * N I\r\n"
       "b c 10.00 90.00 -10.00 * * * * N I\r\n"
       "Param Deca Gra Clino Gra 0.3000 Dir,Dir,Dir Arr Std 21/09/2024 A\r\n"
       "c d 10.00 100.00 10.00 * * * * N I\r\n",
       "*declination -3.9936111111111111 degrees\n" + normal + "a b 10 0 0\nb c 10 90 -10\n" +
           "*declination 0.5 degrees\n*units compass clino grads\n" + normal + "c d 10 100 10\n",
       {}},
      // A converter's declination in decimal degrees: no minutes and seconds
      // (64 minutes, 61 seconds): read so, the line named.
      {"déclinaison en degrés décimaux", "Deca Degd Clino Degd 4.6461 Dir,Dir,Dir Arr Std 20/09/2024 A",
       "a b 10.00 0.00 0.00 * * * * N I\r\n"
       "b c 10.00 90.00 -10.00 * * * * N I\r\n",
       "*declination 4.6461 degrees\n" + normal + "a b 10 0 0\nb c 10 90 -10\n",
       {"essai.tro, ligne 8 : la déclinaison « 4.6461 » n'est pas en degrés, minutes et secondes (minutes et "
        "secondes sous 60) : lue en degrés décimaux, 4.6461°."}},
      // An azimuth past the turn in decimal degrees, as VTopo saves one: 385
      // is 25; and in degrees and minutes, 385.30 is 25°30'.
      {"azimut au-delà de 360", degd,
       "a b 10.00 385.00 0.00 * * * * N I\r\n"
       "b c 4.00 400.00 10.00 * * * * N I\r\n"
       "Param " + deg + "\r\n"
       "c d 6.00 385.30 -2.00 * * * * N I\r\n",
       normal + "a b 10 25 0\nb c 4 40 10\nc d 6 25.5 -2\n",
       {"essai.tro, ligne 10 : azimut « 385.00 » au-delà de 360° : lu 25°.",
        "essai.tro, ligne 11 : azimut « 400.00 » au-delà de 360° : lu 40°.",
        "essai.tro, ligne 13 : azimut « 385.30 » au-delà de 360° : lu 25.5°."}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    ReseauImport r;
    ASSERT_TRUE(r.Importe(r.Tro(EnTeteTro(c.param, "Trou Essai,0.000,0.000,0.00,", "a") + c.lignes)));
    // The lines named in one message, as the header's warnings.
    std::string attendu;
    for (const std::string& a : c.avertissements) attendu += (attendu.empty() ? "" : "\n") + a;
    EXPECT_EQ(r.Dialogues.Messages(), attendu.empty() ? std::vector<std::string>{} : std::vector<std::string>{attendu});
    std::string erreur;
    const auto survex = PositionsSurvex("*begin\n*fix a 0 0 0\n" + c.svx + "*end\n", r.Dossier.Chemin(), erreur);
    ASSERT_TRUE(erreur.empty()) << erreur;
    const auto positions = PositionsStations(r);
    ASSERT_EQ(positions.size(), survex.size());
    for (const auto& [nom, p] : survex) {
      ASSERT_TRUE(positions.count(nom)) << nom;
      for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(positions.at(nom)[k], p[k], 0.005) << nom << " " << k;
    }
  }
}

}  // namespace
}  // namespace testformats

namespace testformats {
namespace {

// The declinations of the real files are degrees, minutes and seconds: read
// so, every dated block of both files, from 1960 to 2020, lies within 4" of
// the declination the field model (IGRF) gives at the entrance on its date,
// where the same text read in decimal degrees falls 0.025° (90") or more off.
// The entrance's latitude and longitude come from PROJ's cs2cs.
TEST(FichiersVTopo, DeclinaisonsCommeLeChampMagnetique) {
  EXIGE_PROGRAMMES("cs2cs");
  size_t compares = 0;
  for (const char* fichier : {"Olivier.tro", "LA SALLE.tro"}) {
    SCOPED_TRACE(fichier);
    ReseauImport r;
    for (int i = 0; i < 4; ++i) r.Dialogues.QueueAnswer(platform::Answer::Yes);
    const std::string chemin = kDossierVTopo + fichier;
    ASSERT_TRUE(r.Importe(chemin));
    const FichierTro f = LitTro(testsupport::LitOctets(chemin));
    const auto wgs = oracle::Cs2cs("EPSG:27573", "EPSG:4326", {{f.x, f.y}});
    ASSERT_TRUE(wgs && wgs->size() == 1);
    const double latitude = wgs->front()[0], longitude = wgs->front()[1];
    // The dated blocks with a declination, by date, with the text the file
    // writes.
    std::map<double, std::string> textes;
    std::istringstream lignes(testsupport::LitOctets(chemin));
    for (std::string ligne; std::getline(lignes, ligne);) {
      const std::vector<std::string> m = Mots(ligne);
      if (m.size() < 10 || m[0] != "Param" || m[1] != "Deca" || m[3] != "Clino" || Num(m[5]) == 0) continue;
      foundation::TDateTime date;
      double annee = 0;
      if (foundation::TexteEnDate(m[9], date) && survey::AnneeDecimale(date, annee)) textes[annee] = m[5];
    }
    for (const TLever* l : r.Cavite()->Levers) {
      double annee = 0;
      if (!survey::AnneeDecimale(l->LaDate, annee) || !textes.count(annee)) continue;
      const std::string& texte = textes[annee];
      const double champ = survey::CalculeDeclinaisonIGRF(annee, latitude, longitude, f.z) * 180 / std::numbers::pi;
      EXPECT_NEAR(l->Declinaison, champ, 4.0 / 3600) << texte;
      EXPECT_GT(std::fabs(Num(texte) - champ), 0.025) << texte;
      ++compares;
    }
  }
  EXPECT_GE(compares, 30u);
}

// The depth-gauge block of "LA SALLE.tro": RY4 to RY4a is 4.00 m for a
// depth going from -11 to -15, a vertical leg; RY4 to RY5, 10.00 m from -11
// to -13, keeps its horizontal length of sqrt(96).
TEST(FichiersVTopo, SiphonDeLaSalleALaVerticale) {
  ReseauImport r;
  for (int i = 0; i < 4; ++i) r.Dialogues.QueueAnswer(platform::Answer::Yes);
  ASSERT_TRUE(r.Importe(kDossierVTopo + "LA SALLE.tro"));
  r.R().CalculeReseau();
  const TPointSpeleo* ry4 = r.Station("RY4");
  const TPointSpeleo* ry4a = r.Station("RY4a");
  const TPointSpeleo* ry5 = r.Station("RY5");
  ASSERT_TRUE(ry4 && ry4a && ry5);
  EXPECT_NEAR(std::hypot(ry4a->X - ry4->X, ry4a->Y - ry4->Y), 0, 1e-9);
  EXPECT_NEAR(ry4a->Z - ry4->Z, -4, 1e-9);
  EXPECT_NEAR(std::hypot(ry5->X - ry4->X, ry5->Y - ry4->Y), std::sqrt(96.0), 1e-9);
  EXPECT_NEAR(ry5->Z - ry4->Z, -2, 1e-9);
}

}  // namespace
}  // namespace testformats
