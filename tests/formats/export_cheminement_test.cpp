// Each leg of a cave drawn exactly once by the survey lines of the KML, DXF
// and SVG exports, and twice (out and back) by the GPX track, counted on the
// files read back by readers of each format (Python's XML parser, ezdxf,
// gpsbabel, ogrinfo): every segment of every line read is named by the two
// stations at its ends and counted.  The networks: a cave typed shot by
// shot as the shot-entry window stores it, two loops closed by typing an
// existing station's name and answering Yes; and a table of caves stored as
// a document stores them (second entrances, surface legs, splays, a station
// no shot reaches).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include "formats/export/dxf/export_dxf.h"
#include "formats/export/gpx/export_gpx.h"
#include "formats/export/kml/export_kml.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "projections/services.h"
#include "survey/ports_survey.h"
#include "tests/formats/outils_svg.h"
#include "tests/projections/oracle_proj.h"
#include "tests/support/fixtures.h"
#include "survey/contexte_survey.h"

namespace {

using survey::TCavite;
using survey::TPointSpeleo;
using survey::TVisee;

constexpr double DegresParRadian = 57.295779513082320877;

// The shots as a caver types them: station, target, length, azimuth, slope.
// 5 -> 2 and 9 -> 7 end on stations already surveyed.
// In the table of caves, a shot may also begin a gallery and carry splays.
struct ViseeTapee {
  const char* de;
  const char* a;
  double longueur, az, pente;
  const char* galerie = nullptr;
  int radiantes = 0;
};
const ViseeTapee kVisees[] = {
    {"Entrée €1", "1", 8.50, 120, -30},
    {"1", "2", 12.30, 95, -5},
    {"2", "Salle de l'Œuf", 15.75, 140, -10},
    {"Salle de l'Œuf", "4", 9.40, 210, 2},
    {"4", "5", 10.20, 300, 4},
    {"5", "2", 15.40, 13.5, 6.2},
    {"4", "10", 6.30, 250, -20},
    {"10", "11", 5.00, 230, -5},
    {"Salle de l'Œuf", "Puits Noël", 6.00, 80, -15},
    {"Puits Noël", "7", 22.40, 45, -88},
    {"7", "8", 11.00, 170, -3},
    {"8", "9", 7.50, 260, 0},
    {"9", "7", 13.35, 24, 2.5},
};

using Troncon = std::pair<std::string, std::string>;
// How many times each leg is drawn.
using Compte = std::map<Troncon, int>;

Troncon Ordonne(const std::string& a, const std::string& b) { return a < b ? Troncon{a, b} : Troncon{b, a}; }

std::string Texte(const Compte& c) {
  std::string t;
  for (const auto& [troncon, n] : c) t += troncon.first + " - " + troncon.second + " x" + std::to_string(n) + "; ";
  return t;
}

// The shot-entry window's answers put back after the test.
class GardePortsSaisie {
 public:
  GardePortsSaisie() : avant_(survey::ContexteSurvey().Ports) {}
  ~GardePortsSaisie() { survey::ContexteSurvey().Ports = avant_; }
  GardePortsSaisie(const GardePortsSaisie&) = delete;
  GardePortsSaisie& operator=(const GardePortsSaisie&) = delete;

 private:
  survey::PortsSurvey avant_;
};

// A network in Lambert 93 with the surface entrance "Entrée €1" and one
// cave, the legs its shots are expected to draw, and the legs the lines of
// an export draw.
class ReseauLambert {
 public:
  ReseauLambert() {
    EXPECT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
    survey::TReseau& r = k.n.R();
    r.Nom = "Massif de l'Œuf";
    r.Projection = "LT 93";
    r.NumFuseau = 0;
    entree = k.n.Surface("Entrée €1", 925000, 6450000, 1200);
    auto nouvelle = std::make_unique<TCavite>();
    nouvelle->NomCavite = "Gouffre de l'Œuf";
    cavite = r.AjouteCavite(std::move(nouvelle));
    r.LaCaviteActive = cavite;
  }

  survey::TReseau& R() { return k.n.R(); }

  // A station of the cave or a surface point, by name.
  TPointSpeleo* Station(const std::string& nom) {
    for (TPointSpeleo* p : *k.n.R().LesPointsSurface())
      if (p->DesignPTopo == nom) return p;
    for (survey::TGalerie* g : cavite->Galeries)
      for (TPointSpeleo* p : g->Points)
        if (p->DesignPTopo == nom) return p;
    return nullptr;
  }

  // Each leg of the shots drawn fois times, and, when radiantes, each splay
  // once.
  Compte Attendus(int fois, bool radiantes = false) const {
    Compte t;
    for (const ViseeTapee& v : visees) t[Ordonne(v.de, v.a)] += fois;
    if (radiantes)
      for (const auto& r : splays) ++t[Ordonne(r.station, r.nom)];
    return t;
  }

  // The points an export may draw through: the stations of the shots, the
  // stations no shot reaches and the ends of the splays, each by its name.
  std::vector<std::pair<std::string, foundation::TPointTopo>> PointsNommes() {
    std::vector<std::pair<std::string, foundation::TPointTopo>> r;
    for (const ViseeTapee& v : visees)
      for (const char* nom : {v.de, v.a}) {
        const TPointSpeleo* p = Station(nom);
        EXPECT_NE(p, nullptr) << nom;
        if (p) r.emplace_back(nom, p->PtTopo());
      }
    for (const std::string& nom : isolees)
      if (const TPointSpeleo* p = Station(nom)) r.emplace_back(nom, p->PtTopo());
    for (const auto& h : splays) r.emplace_back(h.nom, h.bout);
    return r;
  }

  // The segments drawn by lines given as points in some frame, counted:
  // each point is the named point lying there (within tolerance once placed
  // in that frame by place), each two successive points a segment; a
  // segment whose two ends are the same point draws nothing.
  Compte Troncons(const std::vector<std::vector<std::array<double, 2>>>& lignes,
                  const std::function<std::array<double, 2>(const foundation::TPointTopo&)>& place, double tolerance,
                  const std::string& quoi) {
    std::vector<std::pair<std::string, std::array<double, 2>>> points;
    for (const auto& [nom, t] : PointsNommes()) points.emplace_back(nom, place(t));
    Compte r;
    for (const auto& ligne : lignes) {
      std::string precedent;
      for (const auto& pt : ligne) {
        std::string ici;
        for (const auto& [nom, xy] : points)
          if (std::hypot(pt[0] - xy[0], pt[1] - xy[1]) <= tolerance) ici = nom;
        EXPECT_FALSE(ici.empty()) << quoi << ": no station at " << pt[0] << " " << pt[1];
        if (!precedent.empty() && !ici.empty() && ici != precedent) ++r[Ordonne(precedent, ici)];
        precedent = ici;
      }
    }
    return r;
  }

  // Longitude and latitude in degrees, as the program converts them.
  static std::array<double, 2> LonLat(const foundation::TPointTopo& p) {
    foundation::TPointTopo t;
    t.X = p.X;
    t.Y = p.Y;
    EXPECT_TRUE(projections::PtTopoVersWGS84(t, "LT 93", 0));
    return {t.LongPt * DegresParRadian, t.LatPt * DegresParRadian};
  }

  projections::GardeProjections catalogue;
  GardePortsSaisie ports;
  testcoupes::Calcul k;
  testsvg::Sortie s;
  TPointSpeleo* entree = nullptr;
  TCavite* cavite = nullptr;
  std::vector<ViseeTapee> visees;
  // The stations no shot reaches.
  std::vector<std::string> isolees;
  // The splays, each named after its station and rank, with its computed end.
  struct Radiante {
    std::string station, nom;
    foundation::TPointTopo bout;
  };
  std::vector<Radiante> splays;
};

// The cave of kVisees typed through the shot-entry dialog's port: each shot
// from the station it starts at, its target a new point named as typed,
// which the cave joins to the station of that name when the user answers
// Yes to its question.
class CaviteTapee : public ReseauLambert {
 public:
  CaviteTapee() {
    Saisit();
    R().CalculeReseau();
  }

  void Saisit() {
    survey::TLever* lever = k.n.Lever(cavite);
    auto& ports = survey::ContexteSurvey().Ports;
    ports.ChoisitPointSurface = [this](TCavite&, TPointSpeleo*) { return entree; };
    const ViseeTapee* tapee = nullptr;
    ports.DialogueSaisieVisee = [&](survey::TDemandeSaisieVisee& d) {
      EXPECT_EQ(d.Visee->PointStation ? d.Visee->PointStation->DesignPTopo : "", tapee->de);
      d.Visee->Long = tapee->longueur;
      d.Visee->Az = tapee->az;
      d.Visee->pente = tapee->pente;
      auto* point = new TPointSpeleo();
      point->DesignPTopo = tapee->a;
      d.Visee->PointVise = point;
      if (!d.Visee->LeLever) d.Visee->LeLever = lever;
      d.NomGalerie = d.NomGaleriePropose;
      return true;
    };
    for (const ViseeTapee& v : kVisees) {
      tapee = &v;
      const bool boucle = Station(v.a) != nullptr;
      if (boucle) s.dialogues.QueueAnswer(platform::Answer::Yes);
      TPointSpeleo* depart = Station(v.de);
      survey::TValeurVisee* cree = nullptr;
      ASSERT_TRUE(cavite->CreeVisee(depart && depart != entree ? depart->ViseeAvant : nullptr, cree)) << v.de;
      if (boucle) {
        ASSERT_FALSE(s.dialogues.Log().empty());
        EXPECT_EQ(s.dialogues.Log().back().text,
                  std::string("Le point ") + v.a + " existe déjà dans la cavité. Fermer la boucle sur ce point ?");
      }
      visees.push_back(v);
    }
    EXPECT_EQ(s.dialogues.PendingAnswers(), 0u);
    EXPECT_EQ(cavite->Visees.Count(), 13);
  }
};

// The lines of a file as tests/formats/lignes_cheminement.py reads them.
std::vector<std::vector<std::array<double, 2>>> LignesLues(const std::string& format, const std::string& chemin) {
  const auto sortie = oracle::Execute("/usr/bin/python3 '" + std::string(GRAVELUNE_SOURCE_DIR) +
                                          "/tests/formats/lignes_cheminement.py' " + format + " '" + chemin + "'",
                                      "");
  std::vector<std::vector<std::array<double, 2>>> r;
  EXPECT_TRUE(sortie.has_value()) << format << " " << chemin;
  if (!sortie) return r;
  std::istringstream lignes(*sortie);
  std::string l;
  while (std::getline(lignes, l)) {
    std::istringstream nombres(l);
    std::vector<std::array<double, 2>> points;
    std::string x, y;
    while (nombres >> x >> y) {
      std::array<double, 2> p{};
      EXPECT_TRUE(foundation::LitReel(x, p[0]) && foundation::LitReel(y, p[1])) << l;
      points.push_back(p);
    }
    r.push_back(points);
  }
  return r;
}

// The lines of the LINESTRING and MULTILINESTRING geometries that ogrinfo
// prints in WKT, each point's first two coordinates (longitude, latitude).
std::vector<std::vector<std::array<double, 2>>> LignesWkt(const std::string& texte) {
  std::vector<std::vector<std::array<double, 2>>> r;
  std::istringstream lignes(texte);
  std::string l;
  const std::regex groupe(R"(\(([^()]+)\))");
  while (std::getline(lignes, l)) {
    if (l.find("LINESTRING") == std::string::npos) continue;
    for (auto it = std::sregex_iterator(l.begin(), l.end(), groupe); it != std::sregex_iterator(); ++it) {
      std::vector<std::array<double, 2>> points;
      std::istringstream sommets((*it)[1].str());
      std::string sommet;
      while (std::getline(sommets, sommet, ',')) {
        std::istringstream n(sommet);
        std::string x, y;
        n >> x >> y;
        std::array<double, 2> p{};
        EXPECT_TRUE(foundation::LitReel(x, p[0]) && foundation::LitReel(y, p[1])) << l;
        points.push_back(p);
      }
      r.push_back(points);
    }
  }
  return r;
}

// Each export of the network written and read back: each leg drawn once by
// the KML, DXF and SVG survey lines (the SVG's also draw each splay once),
// twice by the GPX track, in that many segments, and so by every reader.
void VerifieChaqueExport(ReseauLambert& c, size_t segments = 1) {
  const Compte une = c.Attendus(1), deux = c.Attendus(2);
  const auto lonLat = [](const foundation::TPointTopo& p) { return ReseauLambert::LonLat(p); };
  const auto latLon = [](const foundation::TPointTopo& p) {
    const auto l = ReseauLambert::LonLat(p);
    return std::array<double, 2>{l[1], l[0]};
  };
  // A millionth of a degree: about 0.1 m, where the closest points lie 1 m apart.
  constexpr double Degre = 1e-6;

  const std::string kml = c.s.dossier.Fichier("oeuf.kml");
  c.s.dialogues.QueueFile(kml);
  ASSERT_TRUE(formats::GenereFichierKml(c.k.n.R(), formats::KmlObjetsDefaut));
  EXPECT_EQ(Texte(c.Troncons(LignesLues("kml", kml), lonLat, Degre, "KML")), Texte(une));

  const std::string gpx = c.s.dossier.Fichier("oeuf.gpx");
  c.s.dialogues.QueueFile(gpx);
  ASSERT_TRUE(formats::GenereFichierGpx(c.k.n.R(), true));
  const auto trace = LignesLues("gpx", gpx);
  EXPECT_EQ(Texte(c.Troncons(trace, latLon, Degre, "GPX")), Texte(deux));
  // One segment per part of the cave, each from an entrance out to every
  // branch end and back.
  ASSERT_EQ(trace.size(), segments);
  for (const auto& segment : trace) {
    ASSERT_FALSE(segment.empty());
    const Compte bouts = c.Troncons({{segment.front(), segment.back()}}, latLon, Degre, "GPX");
    EXPECT_TRUE(bouts.empty()) << Texte(bouts);
    bool entree = false;
    for (const TPointSpeleo* p : *c.R().LesPointsSurface()) {
      const auto surface = latLon(p->PtTopo());
      entree |= std::hypot(segment.front()[0] - surface[0], segment.front()[1] - surface[1]) <= Degre;
    }
    EXPECT_TRUE(entree) << segment.front()[0] << " " << segment.front()[1];
  }

  const std::string dxf = c.s.dossier.Fichier("oeuf.dxf");
  c.s.dialogues.QueueFile(dxf);
  ASSERT_TRUE(formats::GenereFichierDxf(c.k.n.R()));
  // Centimetres: each coordinate within half of one of its station's.
  EXPECT_EQ(Texte(c.Troncons(LignesLues("dxf", dxf),
                             [](const foundation::TPointTopo& p) { return std::array{p.X, p.Y}; }, 0.01, "DXF")),
            Texte(une));

  formats::TVueExportSVG vue(c.k.n.R(), false, 1000);
  const drawing::TConstantesSVG k = vue.Constantes();
  const std::string svg = c.s.dossier.Fichier("oeuf.svg");
  c.s.dialogues.QueueFile(svg);
  ASSERT_TRUE(vue.Exporte(false));
  const auto surPlan = [&](const foundation::TPointTopo& p) {
    return std::array{p.X - k.AbsMin + 50, 50 + k.OrdMax - p.Y};
  };
  EXPECT_EQ(Texte(c.Troncons(LignesLues("svg", svg), surPlan, 0.006, "SVG")), Texte(c.Attendus(1, true)));

  // The same legs as gpsbabel and GDAL read them, the KML with its survey
  // lines alone (GDAL makes a layer of each folder).
  const std::string lignesKml = c.s.dossier.Fichier("oeuf-cheminement.kml");
  c.s.dialogues.QueueFile(lignesKml);
  ASSERT_TRUE(formats::GenereFichierKml(c.k.n.R(), formats::KmlCheminement));
  if (oracle::ProgrammeDisponible("gpsbabel")) {
    std::cout << "[ oracle  ] gpsbabel\n";
    for (const auto& [format, chemin, attendus] : {std::tuple{"gpx", gpx, deux}, std::tuple{"kml", lignesKml, une}}) {
      const std::string relu = chemin + ".relu.gpx";
      ASSERT_TRUE(oracle::Execute(std::string("gpsbabel -t -i ") + format + " -f '" + chemin + "' -o gpx -F '" +
                                      relu + "'",
                                  "")
                      .has_value())
          << format;
      EXPECT_EQ(Texte(c.Troncons(LignesLues("gpx", relu), latLon, Degre, std::string(format) + " (gpsbabel)")),
                Texte(attendus));
    }
  }
  if (oracle::ProgrammeDisponible("ogrinfo")) {
    std::cout << "[ oracle  ] ogrinfo\n";
    for (const auto& [format, commande, attendus] :
         {std::tuple{"gpx", "ogrinfo -ro -q '" + gpx + "' tracks", deux},
          std::tuple{"kml", "ogrinfo -ro -q -al '" + lignesKml + "'", une}}) {
      const auto sortie = oracle::Execute(commande, "");
      ASSERT_TRUE(sortie.has_value()) << commande;
      EXPECT_EQ(Texte(c.Troncons(LignesWkt(*sortie), lonLat, Degre, std::string(format) + " (ogrinfo)")),
                Texte(attendus))
          << *sortie;
    }
  }
}

// The issue's cave: two loops closed by typing an existing station's name.
TEST(CheminementExports, BouclesFermeesEnTapantLeNomDUnPoint) {
  CaviteTapee c;
  ASSERT_EQ(c.Attendus(1).size(), 13u);
  VerifieChaqueExport(c);
}

// Caves stored as a document stores them, from the surface entrance
// "Entrée €1" at 925000 6450000 1200: the other surface points, the shots
// (a gallery named begins at its shot), the stations no shot reaches, and
// the number of GPX segments (one per entrance the survey is walked from).
struct CaviteStockee {
  const char* nom;
  std::vector<std::tuple<const char*, double, double, double>> entrees;
  std::vector<ViseeTapee> visees;
  std::vector<const char*> isolees;
  size_t segments;
};

const CaviteStockee kCavites[] = {
    // The shot typed as an attachment to "Entrée Basse" is stored as an
    // ordinary shot (it ends on a surface point); the shots beyond that
    // entrance stay in the same gallery, whose walk goes through it.
    {"an attachment shot to a second entrance, with shots beyond that entrance",
     {{"Entrée Basse", 925012, 6449985, 1190}},
     {{"Entrée €1", "P1", 10, 120, -20},
      {"P1", "Cheminée", 8, 160, 30},
      {"Cheminée", "Entrée Basse", 6, 200, 40},
      {"Entrée Basse", "Doline ça", 12, 220, -10},
      {"Doline ça", "Lapiaz <Est>", 9, 250, 5}},
     {},
     1},
    {"a loop between two entrances, and a part surveyed from a third that joins nothing",
     {{"Entrée 2", 925025, 6449990, 1185}, {"Entrée 3", 924960, 6450040, 1230}},
     {{"Entrée €1", "A1", 10, 120, -20},
      {"A1", "A2", 12, 100, -5},
      {"A2", "Entrée 2", 11.2, 60, 20},
      {"Entrée 2", "B1", 8, 200, -30, "Galerie du puits"},
      {"B1", "B2", 6, 250, -10},
      {"B2", "A2", 7.5, 330, -12},
      {"Entrée 3", "C1", 9, 300, -40, "Galerie perchée"},
      {"C1", "C2", 7, 10, -5}},
     {},
     3},
    {"surface legs: a shot out to a surface point, one between two surface points",
     {{"Doline", 925030, 6449970, 1210}},
     {{"Entrée €1", "S1", 10, 120, -20},
      {"S1", "S2", 12, 140, 10},
      {"S2", "Doline", 9, 150, 35},
      {"Entrée €1", "Doline", 40, 135, 1}},
     {},
     1},
    {"splays on a shot between two surface points, which belongs to no gallery",
     {{"Doline", 925030, 6449970, 1210}},
     {{"Entrée €1", "S1", 10, 120, -20, nullptr, 1}, {"Entrée €1", "Doline", 40, 135, 1, nullptr, 2}},
     {},
     1},
    {"splays on a branched gallery",
     {},
     {{"Entrée €1", "R1", 10, 120, -20, nullptr, 2},
      {"R1", "R2", 8, 90, -5, nullptr, 1},
      {"R1", "R3", 7, 200, -10, "Galerie latérale", 3}},
     {},
     1},
    {"a station no shot reaches",
     {},
     {{"Entrée €1", "T1", 10, 120, -20}, {"T1", "T2", 8, 90, -5}},
     {"Isolée"},
     1},
};

TEST(CheminementExports, ChaqueVisee) {
  for (const CaviteStockee& cas : kCavites) {
    SCOPED_TRACE(cas.nom);
    ReseauLambert c;
    for (const auto& [nom, x, y, z] : cas.entrees) c.k.n.Surface(nom, x, y, z);
    c.visees = cas.visees;
    std::vector<std::pair<TVisee*, int>> radiantes;
    c.cavite->AjouteGalerie("Galerie d'entrée");
    for (const ViseeTapee& v : c.visees) {
      if (v.galerie) c.cavite->AjouteGalerie(v.galerie);
      TVisee* visee = c.k.n.Visee(c.cavite, v.de, v.a, v.az, v.pente, v.longueur);
      if (v.radiantes > 0) radiantes.emplace_back(visee, v.radiantes);
    }
    for (const char* nom : cas.isolees) {
      c.k.n.Point(c.cavite, nom);
      c.isolees.push_back(nom);
    }
    // Splays from the shot's station, each to its own end.
    int rang = 0;
    for (const auto& [visee, n] : radiantes)
      for (int i = 0; i < n; ++i, ++rang) {
        auto h = std::make_unique<survey::TViseeHabi>();
        h->RefPtStat = true;
        h->Az = 30 + 70.0 * rang;
        h->pente = 10;
        h->Long = 2 + 0.5 * rang;
        h->LeLever = visee->LeLever;
        visee->AjouteViseeHabi(std::move(h));
      }
    // The cave is walked from the entrance its first shot was typed from, as
    // it stays once chosen.
    c.cavite->EntreeSelectee = c.entree;
    c.k.n.Regenere();
    c.R().CalculeReseau();
    for (const auto& [visee, n] : radiantes)
      for (int i = 0; i < n; ++i) {
        const survey::TViseeHabi* h = visee->LaViseeHabi(i);
        ASSERT_NE(h, nullptr);
        ASSERT_NE(h->PtStation(), nullptr);
        c.splays.push_back({h->PtStation()->DesignPTopo,
                            "radiante " + std::to_string(c.splays.size()), h->vhPtTopo()});
      }
    VerifieChaqueExport(c, cas.segments);
  }
}

}  // namespace
