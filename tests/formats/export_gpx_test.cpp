// The GPX export: text escaping, the track's walk out along every branch and
// back, on hand-built caves and on a real TopoDroid survey (PROJ's cs2cs,
// xmllint and gpsbabel as oracles when installed).
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>

#include "formats/export/gpx/export_gpx.h"
#include "foundation/transformation_vue.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "projections/services.h"
#include "survey/visee.h"
#include "tests/formats/import_test_support.h"
#include "tests/projections/oracle_proj.h"
#include "tests/support/oracles.h"
#include "tests/support/survex_oracle.h"
#include "foundation/contexte_foundation.h"
#include "tests/support/fixtures.h"

namespace testformats {
namespace {

const testsupport::DossierFixtures kDossierTherion("therion");

TEST(TexteGpx, Balises) {
  EXPECT_EQ(formats::BaliseTexte("name", "x"), "<name>x</name>");
  EXPECT_EQ(formats::BaliseAttributs("wpt", " lat=\"1\">"), "<wpt lat=\"1\"></wpt>");
}

TEST(TexteGpx, Reels) {
  struct Cas {
    double x;
    const char* attendu;
  } cas[] = {{45.123456789012345, "45.1234567890123"}, {3005, "3005"}, {-0.5, "-0.5"},
             {1e-7, "0.0000001"},                      {0, "0"},       {-1e-20, "0"}};
  for (const Cas& c : cas) EXPECT_EQ(formats::ReelGpx(c.x), c.attendu) << c.x;
}

// A cave built by hand: stations in computation order, each reached from its
// origin; the shot lists say how many shots touch each station.
struct CaveMain {
  std::vector<std::unique_ptr<TPointSpeleo>> points;
  std::unique_ptr<TCavite> cavite = std::make_unique<TCavite>();
  std::map<const TPointSpeleo*, std::string> noms;

  TPointSpeleo* Point(const std::string& nom) {
    points.push_back(std::make_unique<TPointSpeleo>());
    noms[points.back().get()] = nom;
    points.back()->DesignPTopo = nom;
    cavite->ListePoints.Add(points.back().get());
    return points.back().get();
  }
  // A shot of the cave from de to a; it is a's arriving shot unless it
  // closes a loop on a station reached before.
  TVisee* Relie(TPointSpeleo* de, TPointSpeleo* a, bool boucle = false) {
    TVisee* v = cavite->Visees.Add(std::make_unique<TVisee>());
    v->PtOrigCalc = de;
    v->PtCalc = a;
    if (!boucle) a->ViseeAvant = v;
    // As the network's walk leaves them: the arriving shot out of the
    // station's list, the departing ones in it.
    de->LstVis.push_back(v);
    if (boucle) a->LstVis.push_back(v);
    return v;
  }
  ~CaveMain() {
    for (auto& p : points) {
      p->LstVis.clear();
      p->ViseeAvant = nullptr;
    }
    for (TVisee* v : cavite->Visees) v->PtOrigCalc = v->PtCalc = nullptr;
    cavite->ListePoints.Vide();
    cavite.reset();
  }
};

// The station names of the track, as the walk visits them (positions are
// not converted: the writer is asked for names only), each segment's
// stations joined by blanks.
std::vector<std::string> Parcours(const CaveMain& c) {
  std::vector<std::unique_ptr<formats::TGPXPolyligne>> polylignes;
  std::vector<std::string> r;
  for (const formats::TGPXPolyligne* racine : formats::CreePolylignesGpx(*c.cavite, polylignes)) {
    r.emplace_back();
    formats::ParcourtPolylignesGpx(*racine, [&](const TPointSpeleo& p) {
      r.back() += (r.back().empty() ? "" : " ") + c.noms.at(&p);
    });
  }
  return r;
}

TEST(TraceGpx, LineaireRamifieeEtBouclee) {
  // The shots in computation order, each from its origin to its end ("+"
  // before the end: a shot closing a loop on a station reached before);
  // each segment expected, its stations joined by blanks.
  struct Cas {
    const char* nom;
    std::vector<std::pair<std::string, std::string>> visees;
    std::vector<std::string> attendu;
  } cas[] = {
      {"a line from the entrance s: out and back",
       {{"s", "1"}, {"1", "2"}, {"2", "3"}, {"3", "4"}},
       {"s 1 1 2 2 3 3 4 4 3 3 2 2 1 1 s"}},
      {"a branch 2 - a - b: the one computed last walked first",
       {{"s", "1"}, {"1", "2"}, {"2", "3"}, {"2", "a"}, {"a", "b"}},
       {"s 1 1 2 2 a a b b a a 2 2 3 3 2 2 1 1 s"}},
      {"two legs from the entrance, loops closed onto 1 and onto s: each closing leg to its end and back",
       {{"s", "1"}, {"1", "2"}, {"2", "3"}, {"3", "+1"}, {"s", "b"}, {"b", "+s"}},
       {"s b b s s b b s s 1 1 2 2 3 3 1 1 3 3 2 2 1 1 s"}},
      {"a part surveyed from a station no shot reaches: a segment of its own",
       {{"s", "1"}, {"x", "y"}},
       {"s 1 1 s", "x y y x"}},
  };
  for (const Cas& k : cas) {
    CaveMain c;
    std::map<std::string, TPointSpeleo*> stations;
    const auto station = [&](const std::string& nom) {
      TPointSpeleo*& p = stations[nom];
      if (!p) p = c.Point(nom);
      return p;
    };
    for (const auto& [de, a] : k.visees) {
      const bool boucle = a[0] == '+';
      c.Relie(station(de), station(boucle ? a.substr(1) : a), boucle);
    }
    EXPECT_EQ(Parcours(c), k.attendu) << k.nom;
  }
}

TEST(TraceGpx, CentMilleStationsSansRecursion) {
  CaveMain c;
  TPointSpeleo* prec = c.Point("s");
  for (int i = 1; i <= 100000; ++i) {
    TPointSpeleo* p = c.Point(std::to_string(i));
    c.Relie(prec, p);
    prec = p;
  }
  std::vector<std::unique_ptr<formats::TGPXPolyligne>> polylignes;
  const auto racines = formats::CreePolylignesGpx(*c.cavite, polylignes);
  ASSERT_EQ(racines.size(), 1u);
  std::vector<const TPointSpeleo*> r;
  formats::ParcourtPolylignesGpx(*racines[0], [&](const TPointSpeleo& p) { r.push_back(&p); });
  ASSERT_EQ(r.size(), 4u * 100000);
  EXPECT_EQ(c.noms.at(r.front()), "s");
  EXPECT_EQ(c.noms.at(r[4u * 100000 / 2 - 1]), "100000");
  EXPECT_EQ(c.noms.at(r.back()), "s");
}

std::vector<std::array<double, 2>> PointsTrace(const std::vector<std::string>& lignes, const std::string& balise) {
  std::vector<std::array<double, 2>> r;
  const std::regex motif("<" + balise + " lat=\"([-0-9.]+)\" lon=\"([-0-9.]+)\">");
  for (const std::string& l : lignes) {
    std::smatch m;
    if (!std::regex_search(l, m, motif)) continue;
    double lat = 0, lon = 0;
    foundation::LitReel(m[1].str(), lat);
    foundation::LitReel(m[2].str(), lon);
    r.push_back({lat, lon});
  }
  return r;
}

TEST(FichierGpx, M1bCommeCs2cs) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  ReseauImport r;
  ASSERT_TRUE(r.Importe(kDossierTherion + "M1b.th", formats::TypeImportTopoDroid));
  formats::TFichierGPX fichier(r.R());
  formats::ConstruitGpx(r.R(), true, fichier);
  EXPECT_EQ(fichier.NonConvertis, 0);
  const auto trace = PointsTrace(fichier.Lignes, "trkpt");
  ASSERT_EQ(trace.size(), 92u);
  const TPointSpeleo* zero = r.PointSurface("0");
  ASSERT_NE(zero, nullptr);
  // From the entrance 0 out to 23 and back.
  std::vector<const TPointSpeleo*> attendu{zero};
  for (int i = 1; i <= 23; ++i) attendu.insert(attendu.end(), 2, r.Station(std::to_string(i)));
  for (int i = 22; i >= 1; --i) attendu.insert(attendu.end(), 2, r.Station(std::to_string(i)));
  attendu.push_back(zero);
  ASSERT_EQ(attendu.size(), 92u);
  const auto surface = PointsTrace(fichier.Lignes, "wpt");
  ASSERT_EQ(surface.size(), 1u);
  bool nomZero = false;
  for (const std::string& l : fichier.Lignes) nomZero |= l.find("<name>0</name>") != std::string::npos;
  EXPECT_TRUE(nomZero);
  // Every point against PROJ's conversion of the computed station.
  std::vector<std::array<double, 2>> projetes;
  for (const TPointSpeleo* p : attendu) {
    ASSERT_NE(p, nullptr);
    projetes.push_back({p->X, p->Y});
  }
  projetes.push_back({zero->X, zero->Y});
  const foundation::ContexteVue& vue = foundation::ContexteFoundation().Vue;
  projetes.push_back({vue.Xmin, vue.Ymin});
  projetes.push_back({vue.Xmax, vue.Ymax});
  const auto oracle = oracle::Cs2cs("+proj=utm +zone=32 +datum=WGS84", "+proj=longlat +datum=WGS84", projetes);
  if (oracle) {
    oracle::AnnonceOracle("cs2cs");
    // 1e-8 degree is about a millimetre.
    for (size_t i = 0; i < trace.size(); ++i) {
      EXPECT_NEAR(trace[i][0], (*oracle)[i][1], 1e-8) << i;
      EXPECT_NEAR(trace[i][1], (*oracle)[i][0], 1e-8) << i;
    }
    EXPECT_NEAR(surface[0][0], (*oracle)[92][1], 1e-8);
    EXPECT_NEAR(surface[0][1], (*oracle)[92][0], 1e-8);
    std::string bornes;
    for (const std::string& l : fichier.Lignes)
      if (l.rfind("<bounds", 0) == 0) bornes = l;
    const std::regex motif("minlat=\"([-0-9.]+)\" minlon=\"([-0-9.]+)\" maxlat=\"([-0-9.]+)\" maxlon=\"([-0-9.]+)\"");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(bornes, m, motif)) << bornes;
    double v[4];
    for (int i = 0; i < 4; ++i) foundation::LitReel(m[i + 1].str(), v[i]);
    EXPECT_NEAR(v[0], (*oracle)[93][1], 1e-8);
    EXPECT_NEAR(v[1], (*oracle)[93][0], 1e-8);
    EXPECT_NEAR(v[2], (*oracle)[94][1], 1e-8);
    EXPECT_NEAR(v[3], (*oracle)[94][0], 1e-8);
  }
  // Saved through the dialog, read back by xmllint and gpsbabel.
  const std::string chemin = r.Dossier.Fichier("m1b.gpx");
  r.Dialogues.QueueFile(chemin);
  ASSERT_TRUE(formats::GenereFichierGpx(r.R(), true));
  if (oracle::ProgrammeDisponible("xmllint")) {
    EXPECT_TRUE(oracle::Execute("xmllint --noout '" + chemin + "'", "").has_value());
  }
  if (oracle::ProgrammeDisponible("gpsbabel")) {
    const auto sortie = oracle::Execute("gpsbabel -w -t -i gpx -f '" + chemin + "' -o gpx -F -", "");
    ASSERT_TRUE(sortie.has_value());
    auto compte = [&](const std::string& motif) {
      int n = 0;
      for (size_t p = sortie->find(motif); p != std::string::npos; p = sortie->find(motif, p + 1)) ++n;
      return n;
    };
    EXPECT_EQ(compte("<trkpt "), 92) << *sortie;
    EXPECT_EQ(compte("<wpt "), 1) << *sortie;
  }
}

TEST(FichierGpx, SurfaceSeuleEnUtf8) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  ReseauImport r;
  r.R().Projection = "UTM";
  r.R().NumFuseau = 32;
  TPointSpeleo* zero = TPointsSurface(*r.R().LesPointsSurface()).AjoutePointImport("Puits & <Salle>", "Œil-de-bœuf 2 €", 326903.675,
                                                                   5026481.521, 3005, "UTM", 32);
  ASSERT_NE(zero, nullptr);
  formats::TFichierGPX fichier(r.R());
  formats::ConstruitGpx(r.R(), true, fichier);
  int wpt = 0, trk = 0;
  for (const std::string& l : fichier.Lignes) {
    wpt += l.find("<wpt") != std::string::npos;
    trk += l.find("<trk") != std::string::npos;
  }
  EXPECT_EQ(wpt, 1);
  EXPECT_EQ(trk, 0);
  EXPECT_EQ(fichier.Lignes.back(), "</gpx>");
  const std::string chemin = r.Dossier.Fichier("surface.gpx");
  r.Dialogues.QueueFile(chemin);
  ASSERT_TRUE(formats::GenereFichierGpx(r.R(), true));
  const std::string octets = testsupport::LitOctets(chemin);
  EXPECT_NE(octets.find("<name>Puits &amp; &lt;Salle&gt;</name>"), std::string::npos);
  EXPECT_NE(octets.find("<cmt>Œil-de-bœuf 2 €</cmt>"), std::string::npos);
  EXPECT_EQ(octets.find('?'), octets.find("?xml") + 0) << "only the declaration holds '?'";
  if (oracle::ProgrammeDisponible("gpsbabel")) {
    const auto sortie = oracle::Execute("gpsbabel -i gpx -f '" + chemin + "' -o unicsv -F -", "");
    ASSERT_TRUE(sortie.has_value());
    EXPECT_NE(sortie->find("Puits & <Salle>"), std::string::npos) << *sortie;
    EXPECT_NE(sortie->find("Œil-de-bœuf 2 €"), std::string::npos) << *sortie;
  }
}

TEST(FichierGpx, PointsNonConvertisLaissesDeCote) {
  // A network without coordinate system: no point converts, none is written
  // as an empty "<trkpt</trkpt>", one warning gives their number; a file no
  // point went into is not written at all, the export failing.
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  ReseauImport r;
  ASSERT_TRUE(r.Importe(kDossierTherion + "M1b.th", formats::TypeImportTopoDroid));
  r.R().Projection.clear();
  formats::TFichierGPX fichier(r.R());
  formats::ConstruitGpx(r.R(), true, fichier);
  for (const std::string& l : fichier.Lignes) {
    EXPECT_EQ(l.find("<trkpt"), std::string::npos);
    EXPECT_EQ(l.find("<wpt"), std::string::npos);
    EXPECT_EQ(l.find("<bounds"), std::string::npos);
  }
  EXPECT_EQ(fichier.Convertis, 0);
  const std::string chemin = r.Dossier.Fichier("sans.gpx");
  r.Dialogues.QueueFile(chemin);
  EXPECT_FALSE(formats::GenereFichierGpx(r.R(), true));
  // 92 track points, the waypoint and the two corners of the bounds.
  EXPECT_EQ(r.Dialogues.Messages(),
            (std::vector<std::string>{
                "95 point(s) n'ont pu être convertis en WGS84 et ne figurent pas dans le fichier GPX.",
                "Aucun point n'a pu être placé en WGS84 : le fichier GPX n'est pas écrit."}));
  EXPECT_FALSE(std::filesystem::exists(chemin));
}

// A branched cave surveyed by hand in Lambert 93 (its trip without
// declination, so without convergence either) and its Survex twin: the track
// goes out to every branch end and comes back, each point on Survex's
// position of its station.
TEST(FichierGpx, CaviteRamifieeLambert93SelonSurvex) {
  EXIGE_PROGRAMMES("cavern", "survexport", "cs2cs");
  const std::string visees =
      "E 1 5.0 10 -20\n1 2 6.0 45 -5\n2 3 4.0 90 0\n3 4 5.5 120 10\n4 5 3.0 100 -3\n"
      "2 B1 4.0 300 -10\nB1 B2 3.5 330 5\n4 C1 2.5 200 -30\n";
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  ReseauImport r;
  const std::string th = r.Dossier.Fichier("L93.th");
  testsupport::EcritOctets(th,
                           "encoding utf-8\nsurvey L93 -title \"L93\"\n  centerline\n    date 2024.05.01\n"
                           "    declination 0 degrees\n    fix E 700100.00 6600200.00 500\n"
                           "    units length meters\n    units compass clino degrees\n"
                           "    data normal from to length compass clino\n" +
                               visees + "  endcenterline\nendsurvey\n");
  ASSERT_TRUE(r.Importe(th, formats::TypeImportTopoDroid));
  r.R().Projection = "LT 93";
  r.R().NumFuseau = 0;
  testsupport::EcritOctets(r.Dossier.Fichier("l93.svx"),
                           "*cs EPSG:2154\n*cs out EPSG:2154\n*fix E 700100.00 6600200.00 500\n"
                           "*data normal from to tape compass clino\n" +
                               visees);
  const std::string d = "cd '" + r.Dossier.Chemin() + "' && ";
  ASSERT_TRUE(oracle::Execute(d + "cavern l93.svx && survexport --gpx l93.3d l93.gpx", "").has_value());
  std::map<std::string, std::array<double, 3>> survex;  // lower-case name: lon, lat, ele
  const std::string texte = testsupport::LitOctets(r.Dossier.Fichier("l93.gpx"));
  const std::regex wpt(R"re(<wpt lon="([-0-9.]+)" lat="([-0-9.]+)"><ele>([-0-9.]+)</ele><name>([^<]+)</name>)re");
  for (auto it = std::sregex_iterator(texte.begin(), texte.end(), wpt); it != std::sregex_iterator(); ++it) {
    std::array<double, 3> v{};
    for (int i = 0; i < 3; ++i) foundation::LitReel((*it)[i + 1].str(), v[static_cast<size_t>(i)]);
    survex[(*it)[4].str()] = v;
  }
  ASSERT_EQ(survex.size(), 9u) << texte;

  formats::TFichierGPX fichier(r.R());
  formats::ConstruitGpx(r.R(), true, fichier);
  EXPECT_EQ(fichier.NonConvertis, 0);
  // The stations as the track visits them.
  std::vector<std::unique_ptr<formats::TGPXPolyligne>> polylignes;
  const auto racines = formats::CreePolylignesGpx(*r.Cavite(), polylignes);
  ASSERT_EQ(racines.size(), 1u);
  std::vector<std::string> noms;
  formats::ParcourtPolylignesGpx(*racines[0], [&](const TPointSpeleo& p) {
    std::string n = p.DesignPTopo;
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    noms.push_back(n);
  });
  const auto trace = PointsTrace(fichier.Lignes, "trkpt");
  ASSERT_EQ(trace.size(), noms.size());
  // From the entrance out to every branch end and back.
  for (const char* fin : {"5", "b2", "c1"}) EXPECT_NE(std::find(noms.begin(), noms.end(), fin), noms.end()) << fin;
  EXPECT_EQ(noms.front(), "e");
  EXPECT_EQ(noms.back(), "e");
  // Each track point against Survex's station, both back in Lambert 93 metres.
  std::vector<std::array<double, 2>> geo;
  for (size_t i = 0; i < trace.size(); ++i) {
    ASSERT_TRUE(survex.count(noms[i])) << noms[i];
    geo.push_back({trace[i][1], trace[i][0]});
    geo.push_back({survex[noms[i]][0], survex[noms[i]][1]});
  }
  const auto metres = oracle::Cs2cs("+proj=longlat +datum=WGS84", "EPSG:2154", geo);
  ASSERT_TRUE(metres.has_value());
  for (size_t i = 0; i < trace.size(); ++i) {
    const auto& a = (*metres)[2 * i];
    const auto& b = (*metres)[2 * i + 1];
    EXPECT_LE(std::hypot(a[0] - b[0], a[1] - b[1]), 0.01) << i << " " << noms[i];
  }
}

}  // namespace
}  // namespace testformats
