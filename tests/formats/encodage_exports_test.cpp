// The XML exports (KML, GPX, SVG) read back by real readers: Python's parser,
// which decodes a file by the encoding it declares, and gpsbabel.  Each file
// is UTF-8 text declaring UTF-8, and the names that hold characters outside
// ASCII ("œ", "€", "é") come back as they were.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "formats/export/gpx/export_gpx.h"
#include "formats/export/kml/export_kml.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "survey/galerie.h"
#include "tests/formats/import_test_support.h"
#include "tests/formats/outils_svg.h"
#include "tests/projections/oracle_proj.h"
#include "tests/support/fixtures.h"

namespace {

using testformats::ReseauImport;

const testsupport::DossierFixtures kDossierTherion("therion");

// What Python's parser reads of a file (tests/formats/noms_xml.py).
struct Relu {
  std::string encodage;  // declared
  bool utf8 = false;     // the bytes are UTF-8 text
  std::set<std::string> noms;
};

Relu RelitParPython(const std::string& chemin) {
  const auto sortie = oracle::Execute(
      "/usr/bin/python3 '" + std::string(GRAVELUNE_SOURCE_DIR) + "/tests/formats/noms_xml.py' '" + chemin + "'", "");
  Relu r;
  EXPECT_TRUE(sortie.has_value()) << chemin;
  if (!sortie) return r;
  std::istringstream lignes(*sortie);
  std::string l;
  std::getline(lignes, r.encodage);
  std::getline(lignes, l);
  r.utf8 = l == "utf8";
  while (std::getline(lignes, l)) r.noms.insert(l);
  return r;
}

void VerifieRelu(const std::string& chemin, const std::vector<std::string>& noms) {
  SCOPED_TRACE(chemin);
  const Relu r = RelitParPython(chemin);
  EXPECT_EQ(r.encodage, "UTF-8");
  EXPECT_TRUE(r.utf8);
  std::string lus;
  for (const std::string& n : r.noms) lus += n + " | ";
  for (const std::string& n : noms) EXPECT_TRUE(r.noms.count(n)) << n << " parmi " << lus;
  // The names stand in the file as they are, not as character references.
  const std::string octets = testsupport::LitOctets(chemin);
  for (const std::string& n : noms) EXPECT_NE(octets.find(n), std::string::npos) << n;
}

// Each export that declares an encoding, its names holding "œ", "€" and "é":
// the KML and the GPX of a real survey, the SVG of a drawn network.
TEST(EncodageExports, ChaqueExportXmlReluEnUtf8) {
  {
    projections::GardeProjections catalogue;
    ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
    ReseauImport r;
    ASSERT_TRUE(r.Importe(kDossierTherion + "M1b.th", formats::TypeImportTopoDroid));
    r.Cavite()->NomCavite = "Gouffre du Cœur";
    r.Cavite()->Galeries.First()->NomGalerie = "Galerie Œil-de-bœuf";
    survey::TPointSpeleo* zero = r.PointSurface("0");
    ASSERT_NE(zero, nullptr);
    zero->DesignPTopo = "Entrée à 2 €";

    const std::string kml = r.Dossier.Fichier("cœur.kml");
    r.Dialogues.QueueFile(kml);
    ASSERT_TRUE(formats::GenereFichierKml(r.R()));
    VerifieRelu(kml, {"Gouffre du Cœur", "Galerie Œil-de-bœuf", "Entrée à 2 €"});

    const std::string gpx = r.Dossier.Fichier("cœur.gpx");
    r.Dialogues.QueueFile(gpx);
    ASSERT_TRUE(formats::GenereFichierGpx(r.R(), true));
    VerifieRelu(gpx, {"Gouffre du Cœur", "Entrée à 2 €"});

    if (oracle::ProgrammeDisponible("gpsbabel")) {
      std::cout << "[ oracle  ] gpsbabel\n";
      const auto relu = oracle::Execute("gpsbabel -w -t -i gpx -f '" + gpx + "' -o gpx -F -", "");
      ASSERT_TRUE(relu.has_value());
      EXPECT_NE(relu->find("<name>Gouffre du Cœur</name>"), std::string::npos) << *relu;
      EXPECT_NE(relu->find("<name>Entrée à 2 €</name>"), std::string::npos) << *relu;
      const auto place = oracle::Execute("gpsbabel -i kml -f '" + kml + "' -o unicsv -F -", "");
      ASSERT_TRUE(place.has_value());
      EXPECT_NE(place->find("Entrée à 2 €"), std::string::npos) << *place;
    }
  }
  testsvg::ReseauSVG r;
  testsvg::Sortie s;
  r.igue->NomCavite = "Gouffre du Cœur";
  r.Station("A2")->DesignPTopo = "Salle € été";
  formats::TVueExportSVG vue(r.R(), false, 1000);
  const std::string svg = s.dossier.Fichier("cœur.svg");
  s.dialogues.QueueFile(svg);
  ASSERT_TRUE(vue.Exporte(false));
  VerifieRelu(svg, {"Gouffre du Cœur", "Salle € été"});
}

// Lines of a program's output, each whole.
std::set<std::string> LignesDe(const std::string& sortie) {
  std::set<std::string> r;
  std::istringstream in(sortie);
  std::string l;
  while (std::getline(in, l)) r.insert(l);
  return r;
}

// Names holding '<', '>' and '&' come back exactly as they were, no blank
// added or lost: the GPX's waypoint, its comment and its track, the KML's
// placemark, read by Python's parser, GDAL's ogrinfo and gpsbabel.
TEST(EncodageExports, NomsAvecChevronsEtEsperluetteRelusTelsQuels) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  ReseauImport r;
  ASSERT_TRUE(r.Importe(kDossierTherion + "M1b.th", formats::TypeImportTopoDroid));
  r.Cavite()->NomCavite = "Gouffre <A&B>";
  survey::TPointSpeleo* zero = r.PointSurface("0");
  ASSERT_NE(zero, nullptr);
  zero->DesignPTopo = "Salle <A&B>";
  zero->Commentaire = {"x & y"};

  const std::string gpx = r.Dossier.Fichier("chevrons.gpx");
  r.Dialogues.QueueFile(gpx);
  ASSERT_TRUE(formats::GenereFichierGpx(r.R(), true));
  const std::string kml = r.Dossier.Fichier("chevrons.kml");
  r.Dialogues.QueueFile(kml);
  ASSERT_TRUE(formats::GenereFichierKml(r.R()));
  for (const std::string& chemin : {gpx, kml}) {
    const Relu relu = RelitParPython(chemin);
    for (const char* n : {"Gouffre <A&B>", "Salle <A&B>"}) EXPECT_TRUE(relu.noms.count(n)) << chemin << ": " << n;
  }
  EXPECT_NE(testsupport::LitOctets(gpx).find("<name>Salle &lt;A&amp;B&gt;</name>"), std::string::npos);

  if (oracle::ProgrammeDisponible("ogrinfo")) {
    std::cout << "[ oracle  ] ogrinfo\n";
    const auto points = oracle::Execute("ogrinfo -ro -q '" + gpx + "' waypoints", "");
    ASSERT_TRUE(points.has_value());
    const auto lignes = LignesDe(*points);
    EXPECT_TRUE(lignes.count("  name (String) = Salle <A&B>")) << *points;
    EXPECT_TRUE(lignes.count("  cmt (String) = x & y")) << *points;
    const auto traces = oracle::Execute("ogrinfo -ro -q '" + gpx + "' tracks", "");
    ASSERT_TRUE(traces.has_value());
    EXPECT_TRUE(LignesDe(*traces).count("  name (String) = Gouffre <A&B>")) << *traces;
    const auto place = oracle::Execute("ogrinfo -ro -q '" + kml + "' 'Points de surface'", "");
    ASSERT_TRUE(place.has_value());
    EXPECT_TRUE(LignesDe(*place).count("  Name (String) = Salle <A&B>")) << *place;
  }
  if (oracle::ProgrammeDisponible("gpsbabel")) {
    std::cout << "[ oracle  ] gpsbabel\n";
    for (const auto& [format, chemin] : {std::pair{"gpx", gpx}, std::pair{"kml", kml}}) {
      const auto relu = oracle::Execute(std::string("gpsbabel -i ") + format + " -f '" + chemin + "' -o unicsv -F -", "");
      ASSERT_TRUE(relu.has_value());
      EXPECT_NE(relu->find(",\"Salle <A&B>\","), std::string::npos) << *relu;
    }
  }
}

}  // namespace
