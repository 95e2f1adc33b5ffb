// The KML export on a real TopoDroid survey: its structure, its points
// against PROJ's cs2cs, read back by xmllint and gpsbabel when installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>

#include "drawing/annexe_cavite.h"
#include "formats/export/kml/export_kml.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "survey/contexte_document.h"
#include "survey/ports_survey.h"
#include "survey/liste_points.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "projections/services.h"
#include "tests/formats/import_test_support.h"
#include "tests/projections/oracle_proj.h"
#include "survey/contexte_survey.h"
#include "tests/support/fixtures.h"

namespace testformats {
namespace {

const testsupport::DossierFixtures kDossierTherion("therion");

// A position the coordinate system of the survey cannot convert.
constexpr double kHorsDomaine[2] = {1e12, 1e12};

TEST(TexteKml, Couleurs) {
  struct Cas {
    uint32_t couleur;
    const char* attendu;
  } cas[] = {{0x0000FF, "ff0000ff"}, {0xFF0000, "ffff0000"}, {0x00ABCDEF, "ffabcdef"}, {0, "ff000000"}};
  for (const Cas& c : cas) EXPECT_EQ(formats::CouleurKml(c.couleur), c.attendu) << c.couleur;
}

TEST(FichierKml, M1bCommeCs2cs) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  ReseauImport r;
  ASSERT_TRUE(r.Importe(kDossierTherion + "M1b.th", formats::TypeImportTopoDroid));
  TPointSpeleo* zero = r.PointSurface("0");
  ASSERT_NE(zero, nullptr);
  zero->DesignPTopo = "Puits & <Salle>";
  zero->Commentaire.push_back("Œil-de-bœuf 2 €");
  formats::TFichierKML fichier(r.R());
  formats::ConstruitKml(r.R(), formats::KmlObjetsDefaut, fichier);
  std::string texte;
  for (const std::string& l : fichier.Lignes) texte += l + "\n";
  // One cave: its name and folders directly in the document.
  // One cave: its name is the document's, before the first folder; its
  // folders sit directly in the document.
  EXPECT_NE(texte.find("<Document>\n  <name>M1b</name>\n  <Folder>\n    <name>Points de surface</name>"),
            std::string::npos)
      << texte;
  EXPECT_NE(texte.find("</Folder>\n  <Folder>\n    <name>Cheminement - Galeries</name>\n    <Folder>"),
            std::string::npos)
      << texte;
  EXPECT_NE(texte.find("<name>Puits &amp; &lt;Salle&gt;</name>"), std::string::npos);
  // Every coordinate line of the survey lines against PROJ.
  const std::regex motif("^ *([-0-9.]+),([-0-9.]+),([-0-9.]+)$");
  std::vector<std::array<double, 3>> lus;
  for (const std::string& l : fichier.Lignes) {
    std::smatch m;
    if (!std::regex_match(l, m, motif)) continue;
    std::array<double, 3> v{};
    for (int i = 0; i < 3; ++i) foundation::LitReel(m[i + 1].str(), v[i]);
    lus.push_back(v);
  }
  ASSERT_GE(lus.size(), 24u);
  std::vector<std::array<double, 2>> projetes{{zero->X, zero->Y}};
  for (int i = 23; i >= 1; --i) {
    const TPointSpeleo* p = r.Station(std::to_string(i));
    ASSERT_NE(p, nullptr);
    projetes.push_back({p->X, p->Y});
  }
  const auto oracle = oracle::Cs2cs("+proj=utm +zone=32 +datum=WGS84", "+proj=longlat +datum=WGS84", projetes);
  if (oracle) {
    oracle::AnnonceOracle("cs2cs");
    // The surface point, then one line from station 23 back to station 1.
    for (size_t i = 0; i < projetes.size(); ++i) {
      EXPECT_NEAR(lus[i][0], (*oracle)[i][0], 1e-8) << i;
      EXPECT_NEAR(lus[i][1], (*oracle)[i][1], 1e-8) << i;
    }
  }
  const std::string chemin = r.Dossier.Fichier("m1b.kml");
  r.Dialogues.QueueFile(chemin);
  ASSERT_TRUE(formats::GenereFichierKml(r.R()));
  const std::string octets = testsupport::LitOctets(chemin);
  EXPECT_NE(octets.find("<description>Œil-de-bœuf 2 €</description>"), std::string::npos);
  if (oracle::ProgrammeDisponible("xmllint")) {
    EXPECT_TRUE(oracle::Execute("xmllint --noout '" + chemin + "'", "").has_value());
  }
  if (oracle::ProgrammeDisponible("gpsbabel")) {
    const auto sortie = oracle::Execute("gpsbabel -i kml -f '" + chemin + "' -o unicsv -F -", "");
    ASSERT_TRUE(sortie.has_value());
    EXPECT_NE(sortie->find("Puits & <Salle>"), std::string::npos) << *sortie;
    EXPECT_NE(sortie->find("Œil-de-bœuf 2 €"), std::string::npos) << *sortie;
  }
}

// The caves made meanwhile carry the drawing data, as in the program.
struct GardeAnnexeDessin {
  decltype(survey::ContexteSurvey().Ports.CreeAnnexeCavite) avant = survey::ContexteSurvey().Ports.CreeAnnexeCavite;
  GardeAnnexeDessin() { drawing::InstalleAnnexeDessin(); }
  ~GardeAnnexeDessin() { survey::ContexteSurvey().Ports.CreeAnnexeCavite = avant; }
};

TEST(FichierKml, ChoixDesObjets) {
  GardeAnnexeDessin annexe;
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  ReseauImport r;
  ASSERT_TRUE(r.Importe(kDossierTherion + "M1b.th", formats::TypeImportTopoDroid));
  struct Cas {
    int objets;
    bool surface, cheminement, enveloppes, dessin;
  } cas[] = {{8, true, false, false, false},
             {16, false, true, false, false},
             {64, false, false, true, false},
             {216, true, true, true, true},
             {216 - 128, true, true, true, false}};
  for (const Cas& c : cas) {
    formats::TFichierKML fichier(r.R());
    formats::ConstruitKml(r.R(), c.objets, fichier);
    std::string texte;
    for (const std::string& l : fichier.Lignes) texte += l + "\n";
    EXPECT_EQ(texte.find("Points de surface") != std::string::npos, c.surface) << c.objets;
    EXPECT_EQ(texte.find("Cheminement - Galeries") != std::string::npos, c.cheminement) << c.objets;
    EXPECT_EQ(texte.find("<name>Enveloppes</name>") != std::string::npos, c.enveloppes) << c.objets;
    EXPECT_EQ(texte.find("<name>Dessin</name>") != std::string::npos, c.dessin) << c.objets;
    EXPECT_EQ(fichier.Lignes.back(), "</kml>");
  }
}

TEST(FichierKml, Apercu) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  ReseauImport r;
  ASSERT_TRUE(r.Importe(kDossierTherion + "M1b.th", formats::TypeImportTopoDroid));
  const std::string document = survey::ContexteSurvey().Document.NomFichierCourant;
  survey::ContexteSurvey().Document.NomFichierCourant = r.Dossier.Fichier("m1b.cav");
  // Each answer of the desktop, and what the user is told of it.
  const struct {
    platform::OpenResult reponse;
    bool ouvert;
    std::string message;
  } cas[] = {
      {platform::OpenResult::Opened, true, ""},
      {platform::OpenResult::NoProgram, false, "Aucun programme n'est installé pour ouvrir les fichiers KML"},
      {platform::OpenResult::Failed, false, ""},
  };
  for (const auto& c : cas) {
    r.Dialogues.Clear();
    platform::ScriptedShell shell(c.reponse);
    platform::ScopedShell garde(shell);
    EXPECT_EQ(formats::VisualiseKml(r.R()), c.ouvert);
    ASSERT_EQ(shell.Opened.size(), 1u);
    // In the program's temporary folder, nothing beside the document.
    EXPECT_EQ(shell.Opened[0], platform::SessionTemporaryFolder() + "KmlTmp.kml");
    EXPECT_FALSE(platform::FileExists(r.Dossier.Fichier("KmlTmp.kml")));
    EXPECT_NE(testsupport::LitOctets(shell.Opened[0]).find("</kml>"), std::string::npos);
    const std::string attendu = c.reponse == platform::OpenResult::Failed
                                    ? "Le fichier " + shell.Opened[0] + " n'a pas pu être ouvert. Visualisation impossible"
                                    : c.message;
    EXPECT_EQ(r.Dialogues.Messages(),
              attendu.empty() ? std::vector<std::string>{} : std::vector<std::string>{attendu});
  }
  survey::ContexteSurvey().Document.NomFichierCourant = document;
}

// A surface point far outside the coordinate system's domain: its
// placemark is left out, not written without coordinates (which gpsbabel
// puts at 0, 0), and the export says how many points it left out.
TEST(FichierKml, PointNonConvertiLaisseDeCote) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  ReseauImport r;
  ASSERT_TRUE(r.Importe(kDossierTherion + "M1b.th", formats::TypeImportTopoDroid));
  TPointSpeleo* loin = TPointsSurface(*r.R().LesPointsSurface()).AjoutePointImport(
      "Loin", "", kHorsDomaine[0], kHorsDomaine[1], 100, r.R().Projection, r.R().NumFuseau);
  ASSERT_NE(loin, nullptr);
  foundation::TPointTopo p;
  p.X = loin->X;
  p.Y = loin->Y;
  ASSERT_FALSE(projections::PtTopoVersWGS84(p, r.R().Projection, r.R().NumFuseau));
  const std::string chemin = r.Dossier.Fichier("loin.kml");
  r.Dialogues.QueueFile(chemin);
  ASSERT_TRUE(formats::GenereFichierKml(r.R(), formats::KmlObjetsDefaut));
  ASSERT_FALSE(r.Dialogues.Messages().empty());
  EXPECT_EQ(r.Dialogues.Messages()[0],
            "1 point(s) n'ont pu être convertis en WGS84 et ne figurent pas dans le fichier KML.");
  const std::string octets = testsupport::LitOctets(chemin);
  EXPECT_EQ(octets.find("Loin"), std::string::npos);
  EXPECT_EQ(octets.find("<coordinates>\n      </coordinates>"), std::string::npos);
  EXPECT_NE(octets.find("<name>0</name>"), std::string::npos);
  if (oracle::ProgrammeDisponible("gpsbabel")) {
    std::cout << "[ oracle  ] gpsbabel\n";
    const auto sortie = oracle::Execute("gpsbabel -i kml -f '" + chemin + "' -o unicsv,grid=ddd -F -", "");
    ASSERT_TRUE(sortie.has_value());
    // The header and the surface point 0, nothing at 0, 0.
    EXPECT_EQ(std::count(sortie->begin(), sortie->end(), '\n'), 2) << *sortie;
    EXPECT_EQ(sortie->find(",0.000000,0.000000,"), std::string::npos) << *sortie;
  }
}

TEST(TexteKml, IndentationBornee) {
  // Folders nested 40 deep, as a chain of galleries each hanging on the
  // previous one: the indent stops at 32 levels, the elements still close.
  ReseauImport r;
  formats::TFichierKML fichier(r.R());
  for (int i = 0; i < 40; ++i) fichier.DebutBalise("Folder");
  fichier.BaliseLigne("name", "fond");
  for (int i = 0; i < 40; ++i) fichier.FinBalise();
  ASSERT_EQ(fichier.Lignes.size(), 81u);
  EXPECT_EQ(fichier.Lignes[0], "<Folder>");
  EXPECT_EQ(fichier.Lignes[10], std::string(20, ' ') + "<Folder>");
  EXPECT_EQ(fichier.Lignes[40], std::string(64, ' ') + "<name>fond</name>");
  EXPECT_EQ(fichier.Lignes[45], std::string(64, ' ') + "</Folder>");
  EXPECT_EQ(fichier.Lignes[80], "</Folder>");
  EXPECT_EQ(fichier.NBIndent(), 0);
}

TEST(FichierKml, DeuxCavitesSousLeNomDuReseau) {
  // Two caves: the network's name first, then one folder per cave named after
  // it, each holding its own survey lines.
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  ReseauImport r;
  ASSERT_TRUE(r.Importe(kDossierTherion + "M1b.th", formats::TypeImportTopoDroid));
  ASSERT_TRUE(r.Importe(kDossierTherion + "M1b.th", formats::TypeImportTopoDroid));
  ASSERT_EQ(r.R().NombreCavites(), 3);
  r.R().Nom = "Massif & Co";
  r.R().UneCavite(2)->NomCavite = "M1b bis";
  formats::TFichierKML fichier(r.R());
  formats::ConstruitKml(r.R(), formats::KmlObjetsDefaut, fichier);
  std::string texte;
  for (const std::string& l : fichier.Lignes) texte += l + "\n";
  EXPECT_NE(texte.find("<Document>\n  <name>Massif &amp; Co</name>\n  <Folder>\n    <name>Points de surface</name>"),
            std::string::npos)
      << texte;
  const size_t premiere = texte.find("\n  <Folder>\n    <name>M1b</name>\n    <Folder>\n      <name>Cheminement - Galeries</name>");
  const size_t seconde =
      texte.find("\n  <Folder>\n    <name>M1b bis</name>\n    <Folder>\n      <name>Cheminement - Galeries</name>");
  EXPECT_NE(premiere, std::string::npos) << texte;
  EXPECT_NE(seconde, std::string::npos) << texte;
  EXPECT_LT(premiere, seconde);
  EXPECT_EQ(fichier.Lignes.back(), "</kml>");
  EXPECT_EQ(fichier.NBIndent(), 0);
}

// A cave nothing placed (a VTopo "Trou" at 0, 0, 0) beside a placed one: a
// geographic export says so and writes nothing of it, neither its lines or
// track nor its entrance, every point of the file lying at the placed cave,
// whose entrance is where cs2cs puts it.  With the unplaced cave alone no
// point goes into the file: it is not written (the save dialog is not
// shown), a file of that name is left as it was, and the export fails.  A
// file written replaces the old one by a temporary file renamed over it: a
// hard link to the old file keeps its bytes.
TEST(ExportGeo, CaviteQueRienNePlace) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  GardeAnnexeDessin annexe;
  const std::string placee = TroCourt("5.02", "Trou Placee,700.5,1800.25,1020,LT2E\r\nEntree A\r\n", "1.0000", "-5");
  const std::string vide = TroCourt("4.9", "Trou Vide,0,0,0,LT2E\r\nEntree A\r\n", "1.0000", "-5");
  const auto entree = oracle::Cs2cs("EPSG:27572", "EPSG:4326", {{700500, 1800250}});
  ASSERT_TRUE(entree);
  const double latEntree = entree->front()[0], lonEntree = entree->front()[1];
  struct Format {
    const char* nom;
    const char* extension;
    std::function<bool(TReseau&)> exporte;
    std::regex position;  // latitude and longitude of a point
    bool lonLat;          // longitude first
  } formats[] = {
      {"KML", ".Kml", [](TReseau& r) { return formats::GenereFichierKml(r, formats::KmlObjetsDefaut); },
       std::regex("(-?[0-9.]+),(-?[0-9.]+),-?[0-9.]+"), true},
      {"GPX", ".gpx", [](TReseau& r) { return formats::GenereFichierGpx(r, true); },
       std::regex("(?:min|max)?lat=\"([^\"]+)\" (?:min|max)?lon=\"([^\"]+)\""), false},
  };
  const std::string nonPlaces = "aucune coordonnée ne les plaçant sur le terrain : la cavité « Vide ».";
  for (const Format& f : formats) {
    SCOPED_TRACE(f.nom);
    {
      ReseauImport r;
      ASSERT_TRUE(r.Importe(r.Tro(placee, "placee.tro")));
      ASSERT_TRUE(r.Importe(r.Tro(vide, "vide.tro")));
      const std::string chemin = r.Dossier.Fichier(std::string("deux") + f.extension);
      testsupport::EcritOctets(chemin, "ancien");
      std::filesystem::create_hard_link(chemin, r.Dossier.Fichier("lien"));
      r.Dialogues.Clear();
      r.Dialogues.QueueFile(chemin);
      r.Dialogues.QueueAnswer(platform::Answer::Yes);  // replace it
      ASSERT_TRUE(f.exporte(r.R()));
      ASSERT_FALSE(r.Dialogues.Messages().empty());
      EXPECT_EQ(r.Dialogues.Messages()[0],
                std::string("Ne figurent pas dans le fichier ") + f.nom + ", " + nonPlaces);
      const std::string octets = testsupport::LitOctets(chemin);
      EXPECT_NE(octets.find("Placee"), std::string::npos);
      EXPECT_EQ(octets.find("Vide"), std::string::npos);
      int points = 0, aLEntree = 0;
      for (std::sregex_iterator it(octets.begin(), octets.end(), f.position), fin; it != fin; ++it) {
        double a = 0, b = 0;
        ASSERT_TRUE(foundation::LitReel((*it)[1].str(), a) && foundation::LitReel((*it)[2].str(), b));
        const double lat = f.lonLat ? b : a, lon = f.lonLat ? a : b;
        EXPECT_NEAR(lat, latEntree, 3e-4) << it->str();
        EXPECT_NEAR(lon, lonEntree, 3e-4) << it->str();
        aLEntree += std::fabs(lat - latEntree) < 1e-8 && std::fabs(lon - lonEntree) < 1e-8;
        ++points;
      }
      EXPECT_GE(points, 4);
      EXPECT_GE(aLEntree, 1);
      EXPECT_EQ(testsupport::LitOctets(r.Dossier.Fichier("lien")), "ancien");
    }
    {
      ReseauImport r;
      ASSERT_TRUE(r.Importe(r.Tro(vide, "vide.tro")));
      // The reader took no system from the file: the document has one.
      ASSERT_EQ(r.R().Projection, "");
      r.R().Projection = "LT 2+";
      const std::string chemin = r.Dossier.Fichier(std::string("seule") + f.extension);
      testsupport::EcritOctets(chemin, "ancien");
      r.Dialogues.Clear();
      r.Dialogues.QueueFile(chemin);
      EXPECT_FALSE(f.exporte(r.R()));
      EXPECT_EQ(r.Dialogues.Messages(),
                (std::vector<std::string>{std::string("Ne figurent pas dans le fichier ") + f.nom + ", " + nonPlaces,
                                          std::string("Aucun point n'a pu être placé en WGS84 : le fichier ") + f.nom +
                                              " n'est pas écrit."}));
      for (const auto& e : r.Dialogues.Log()) EXPECT_NE(e.event, platform::ScriptedDialogs::Event::Save);
      EXPECT_EQ(testsupport::LitOctets(chemin), "ancien");
      // The preview neither writes nor shows an empty file.
      if (std::string(f.nom) == "KML") {
        platform::ScriptedShell shell(platform::OpenResult::Opened);
        platform::ScopedShell garde(shell);
        r.Dialogues.Clear();
        EXPECT_FALSE(formats::VisualiseKml(r.R()));
        EXPECT_TRUE(shell.Opened.empty());
        ASSERT_FALSE(r.Dialogues.Messages().empty());
        EXPECT_EQ(r.Dialogues.Messages().back(), "Aucun point n'a pu être placé en WGS84 : le fichier KML n'est pas écrit.");
      }
    }
  }
}

}  // namespace
}  // namespace testformats
