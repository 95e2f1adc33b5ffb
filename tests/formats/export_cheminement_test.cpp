// Every leg of a cave in the survey lines of the KML, GPX, DXF and SVG
// exports, read back by readers of each format (Python's XML parser, ezdxf,
// gpsbabel, ogrinfo): a cave typed shot by shot as the shot-entry window
// stores it, two loops closed by typing an existing station's name and
// answering Yes, its first shot from a surface entrance.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <set>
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
struct ViseeTapee {
  const char* de;
  const char* a;
  double longueur, az, pente;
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

Troncon Ordonne(const std::string& a, const std::string& b) { return a < b ? Troncon{a, b} : Troncon{b, a}; }

std::string Texte(const std::set<Troncon>& s) {
  std::string t;
  for (const auto& [a, b] : s) t += a + " - " + b + "; ";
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

  // The legs of the shots, each as its two stations' names.
  std::set<Troncon> Attendus() const {
    std::set<Troncon> t;
    for (const ViseeTapee& v : visees) t.insert(Ordonne(v.de, v.a));
    return t;
  }

  // The legs drawn by lines given as points in some frame: each point is the
  // station lying there (within tolerance once placed in that frame by
  // place), each pair of successive stations a leg.
  std::set<Troncon> Troncons(const std::vector<std::vector<std::array<double, 2>>>& lignes,
                             const std::function<std::array<double, 2>(const TPointSpeleo&)>& place,
                             double tolerance, const std::string& quoi) {
    std::vector<std::pair<std::string, std::array<double, 2>>> stations;
    for (const ViseeTapee& v : visees)
      for (const char* nom : {v.de, v.a}) {
        const TPointSpeleo* p = Station(nom);
        EXPECT_NE(p, nullptr) << nom;
        if (p) stations.emplace_back(nom, place(*p));
      }
    std::set<Troncon> r;
    for (const auto& ligne : lignes) {
      std::string precedente;
      for (const auto& pt : ligne) {
        std::string ici;
        for (const auto& [nom, xy] : stations)
          if (std::hypot(pt[0] - xy[0], pt[1] - xy[1]) <= tolerance) ici = nom;
        EXPECT_FALSE(ici.empty()) << quoi << ": no station at " << pt[0] << " " << pt[1];
        if (!precedente.empty() && !ici.empty() && ici != precedente) r.insert(Ordonne(precedente, ici));
        precedente = ici;
      }
    }
    return r;
  }

  // Longitude and latitude in degrees, as the program converts them.
  static std::array<double, 2> LonLat(const TPointSpeleo& p) {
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

// Each export of the network written and read back: every leg of the cave
// drawn, by every reader; the GPX track in that many segments.
void VerifieChaqueExport(ReseauLambert& c, size_t segments = 1) {
  const std::set<Troncon> attendus = c.Attendus();
  const auto lonLat = [](const TPointSpeleo& p) { return ReseauLambert::LonLat(p); };
  const auto latLon = [](const TPointSpeleo& p) {
    const auto l = ReseauLambert::LonLat(p);
    return std::array<double, 2>{l[1], l[0]};
  };
  // A millionth of a degree: about 0.1 m, where the closest stations lie 5 m apart.
  constexpr double Degre = 1e-6;

  const std::string kml = c.s.dossier.Fichier("oeuf.kml");
  c.s.dialogues.QueueFile(kml);
  ASSERT_TRUE(formats::GenereFichierKml(c.k.n.R(), formats::KmlObjetsDefaut));
  EXPECT_EQ(Texte(c.Troncons(LignesLues("kml", kml), lonLat, Degre, "KML")), Texte(attendus));

  const std::string gpx = c.s.dossier.Fichier("oeuf.gpx");
  c.s.dialogues.QueueFile(gpx);
  ASSERT_TRUE(formats::GenereFichierGpx(c.k.n.R(), true));
  const auto trace = LignesLues("gpx", gpx);
  EXPECT_EQ(Texte(c.Troncons(trace, latLon, Degre, "GPX")), Texte(attendus));
  // One segment per part of the cave, each from an entrance out to every
  // branch end and back.
  ASSERT_EQ(trace.size(), segments);
  for (const auto& segment : trace) {
    ASSERT_FALSE(segment.empty());
    const std::set<Troncon> bouts = c.Troncons({{segment.front(), segment.back()}}, latLon, Degre, "GPX");
    EXPECT_TRUE(bouts.empty()) << Texte(bouts);
    bool entree = false;
    for (const TPointSpeleo* p : *c.R().LesPointsSurface()) {
      const auto surface = latLon(*p);
      entree |= std::hypot(segment.front()[0] - surface[0], segment.front()[1] - surface[1]) <= Degre;
    }
    EXPECT_TRUE(entree) << segment.front()[0] << " " << segment.front()[1];
  }

  const std::string dxf = c.s.dossier.Fichier("oeuf.dxf");
  c.s.dialogues.QueueFile(dxf);
  ASSERT_TRUE(formats::GenereFichierDxf(c.k.n.R()));
  EXPECT_EQ(Texte(c.Troncons(LignesLues("dxf", dxf), [](const TPointSpeleo& p) { return std::array{p.X, p.Y}; },
                             0.006, "DXF")),
            Texte(attendus));

  formats::TVueExportSVG vue(c.k.n.R(), false, 1000);
  const drawing::TConstantesSVG k = vue.Constantes();
  const std::string svg = c.s.dossier.Fichier("oeuf.svg");
  c.s.dialogues.QueueFile(svg);
  ASSERT_TRUE(vue.Exporte(false));
  const auto surPlan = [&](const TPointSpeleo& p) {
    return std::array{p.X - k.AbsMin + 50, 50 + k.OrdMax - p.Y};
  };
  EXPECT_EQ(Texte(c.Troncons(LignesLues("svg", svg), surPlan, 0.006, "SVG")), Texte(attendus));

  // The same legs as gpsbabel and GDAL read them, the KML with its survey
  // lines alone (GDAL makes a layer of each folder).
  const std::string lignesKml = c.s.dossier.Fichier("oeuf-cheminement.kml");
  c.s.dialogues.QueueFile(lignesKml);
  ASSERT_TRUE(formats::GenereFichierKml(c.k.n.R(), formats::KmlCheminement));
  if (oracle::ProgrammeDisponible("gpsbabel")) {
    std::cout << "[ oracle  ] gpsbabel\n";
    for (const auto& [format, chemin] : {std::pair{"gpx", gpx}, std::pair{"kml", lignesKml}}) {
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
    for (const auto& [format, commande] :
         {std::pair{"gpx", "ogrinfo -ro -q '" + gpx + "' tracks"}, std::pair{"kml", "ogrinfo -ro -q -al '" + lignesKml + "'"}}) {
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
  ASSERT_EQ(c.Attendus().size(), 13u);
  VerifieChaqueExport(c);
}

// A cave stored as a document stores it: a through trip from the entrance
// to a second entrance, a gallery surveyed from that second entrance, a
// loop closed from it onto a station of the first gallery, and a part
// surveyed from a third entrance that joins nothing yet.
TEST(CheminementExports, TraverseeEtPartiesDAutresEntrees) {
  ReseauLambert c;
  c.k.n.Surface("Entrée 2", 925025, 6449990, 1185);
  c.k.n.Surface("Entrée 3", 924960, 6450040, 1230);
  c.visees = {
      {"Entrée €1", "A1", 10, 120, -20}, {"A1", "A2", 12, 100, -5}, {"A2", "Entrée 2", 11.2, 60, 20},
      {"Entrée 2", "B1", 8, 200, -30},  {"B1", "B2", 6, 250, -10},  {"B2", "A2", 7.5, 330, -12},
      {"Entrée 3", "C1", 9, 300, -40},  {"C1", "C2", 7, 10, -5},
  };
  c.cavite->AjouteGalerie("Galerie d'entrée");
  for (const ViseeTapee& v : c.visees) {
    if (std::string(v.de) == "Entrée 2") c.cavite->AjouteGalerie("Galerie du puits");
    if (std::string(v.de) == "Entrée 3") c.cavite->AjouteGalerie("Galerie perchée");
    c.k.n.Visee(c.cavite, v.de, v.a, v.az, v.pente, v.longueur);
  }
  c.k.n.Regenere();
  c.R().CalculeReseau();
  // The survey is walked from each entrance: the GPX track has a segment
  // for each of the three.
  VerifieChaqueExport(c, 3);
}

}  // namespace
