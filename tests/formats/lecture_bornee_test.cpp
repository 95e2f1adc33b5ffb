// The bounds of the files an import reads: their size and the length of
// their lines, checked before anything is built, with a message that names
// the bound.  The files past the size bound are sparse: their size is on
// disk at no cost, and the reading must refuse them from it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "formats/import/points/import_points_surface.h"
#include "survey/lecture_bornee.h"
#include "tests/formats/import_test_support.h"
#include "tests/support/dossier_temp.h"

namespace {

using testformats::ReseauImport;

// A file of these bytes followed by zeros up to that size (a hole: nothing
// is written).
void EcritCreux(const std::string& chemin, const std::string& debut, uint64_t taille) {
  testsupport::EcritOctets(chemin, debut);
  ASSERT_EQ(::truncate(chemin.c_str(), static_cast<off_t>(taille)), 0) << chemin;
}

std::string Messages(const platform::ScriptedDialogs& d) {
  std::string r;
  for (const std::string& m : d.Messages()) r += (r.empty() ? "" : " | ") + m;
  return r;
}

const std::string RaisonTaille =
    "il fait plus de 64 Mo, la taille la plus grande qu'un fichier importé puisse avoir";

// The routine itself, with small bounds: lines counted as the readers count
// them (CR, LF or CR LF), the bounds themselves admitted.
TEST(LectureBornee, TailleEtLignes) {
  testsupport::DossierTemp dossier;
  struct Cas {
    const char* nom;
    std::string octets;
    std::string raison;  // empty: read
  };
  const std::string dix(10, 'a'), onze(11, 'a');
  const auto ligne = [](const char* n) {
    return "sa ligne " + std::string(n) +
           " fait plus de 10 octets, la longueur la plus grande qu'une ligne d'un fichier importé puisse avoir";
  };
  const Cas cas[] = {
      {"aux bornes", dix + "\r\n" + dix + "\n" + dix + "\r" + dix + std::string(96 - 44, '\n'), ""},
      {"une ligne de trop, fins LF", "a\nb\n" + onze + "\nc\n", ligne("3")},
      {"fins CR LF", "a\r\nb\r\n" + onze, ligne("3")},
      {"fins CR seules (Macintosh)", "a\rb\r\rc\r" + onze, ligne("5")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = dossier.Fichier("f.txt");
    testsupport::EcritOctets(chemin, c.octets);
    std::string octets = "avant";
    EXPECT_EQ(survey::LitFichierBorne(chemin, octets, 96, 10), c.raison);
    EXPECT_EQ(octets, c.raison.empty() ? c.octets : "");
  }
  // Without a line bound, one long line is read.
  const std::string chemin = dossier.Fichier("g.xml");
  testsupport::EcritOctets(chemin, std::string(90, 'x'));
  std::string octets;
  EXPECT_EQ(survey::LitFichierBorne(chemin, octets, 96, 0), "");
  EXPECT_EQ(octets.size(), 90u);
  // A pipe has no size: it is refused, without waiting for a writer.
  const std::string tube = dossier.Fichier("tube.txt");
  ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
  EXPECT_EQ(survey::LitFichierBorne(tube, octets), "ce n'est pas un fichier ordinaire");
}

// Every reader of a survey file, past the size bound by one byte: refused
// from its size with the bound's message alone, nothing imported; the
// PocketTopo file is first recognised by its header.
TEST(LectureBornee, ChaqueLecteurRefuseUnFichierTropGros) {
  const uint64_t trop = survey::TailleMaxFichierImport + 1;
  struct Cas {
    const char* nom;
    std::string debut;
    int type;
    bool aurigaAvecCroquis;  // the .txt is the sketch beside a .th
  };
  const Cas cas[] = {
      {"essai.tro", testformats::EnTeteTro() + "A B 5 10 0 * * * * N I * N\r\n", formats::TypeImportVTopo, false},
      {"essai.Tab", "-6\t1\tEssai\r\n", formats::TypeImportTopoRobot, false},
      {"essai.xtb", "-6\t1\tEssai\r\n", formats::TypeImportTopoRobot, false},
      {"essai.txt", "cavité\tEssai\n", formats::TypeImportTableTexte, false},
      {"essai.th", "survey s\n", formats::TypeImportTopoDroid, false},
      {"essai.top", std::string("Top\x03", 4), formats::TypeImportPocketTopo, false},
      {"essai.th", "survey s\n centerline\n data normal from to length compass clino\n 0 1 2 30 4\n endcenterline\n"
                   "endsurvey\n",
       formats::TypeImportAuriga, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.nom) + (c.aurigaAvecCroquis ? " et son croquis" : ""));
    ReseauImport r;
    std::string chemin = r.Dossier.Fichier(c.nom);
    if (c.aurigaAvecCroquis) {
      testsupport::EcritOctets(chemin, c.debut);
      chemin = r.Dossier.Fichier("essai.txt");
      EcritCreux(chemin, "TRIP\n", trop);
      EXPECT_FALSE(r.Importe(r.Dossier.Fichier(c.nom), c.type));
    } else {
      EcritCreux(chemin, c.debut, trop);
      EXPECT_FALSE(r.Importe(chemin, c.type));
    }
    // The bound alone, the file named first: its lines were never looked at.
    EXPECT_EQ(Messages(r.Dialogues), "le fichier " + chemin +
                                         " fait plus de 64 Mo, la taille la plus grande qu'un fichier importé puisse "
                                         "avoir.");
    EXPECT_EQ(r.R().Cavites.Count(), 1);
  }
  // A file that is no PocketTopo file says so first, whatever its size.
  ReseauImport r;
  const std::string top = r.Dossier.Fichier("autre.top");
  EcritCreux(top, "PK\x03\x04", trop);
  EXPECT_FALSE(r.Importe(top, formats::TypeImportPocketTopo));
  EXPECT_EQ(Messages(r.Dialogues), "le fichier n'est pas un fichier Pocket Topo version 3");
  // Point files and GPX: the point import's message.
  for (const char* nom : {"points.txt", "points.gpx"}) {
    ReseauImport p;
    const std::string chemin = p.Dossier.Fichier(nom);
    EcritCreux(chemin, "P0;600000;180000;300\n", trop);
    EXPECT_FALSE(formats::ImportePointsSurface(chemin, p.R()));
    EXPECT_EQ(Messages(p.Dialogues), "impossible d'ouvrir le fichier " + chemin + " : " + RaisonTaille + ".");
  }
}

// A line past its bound is refused by its number, from the pipeline; a GPX
// written on one line is read whole.
TEST(LectureBornee, LigneTropLongueNommee) {
  ReseauImport r;
  const std::string longue(survey::LongueurMaxLigneImport + 1, 'x');
  const std::string chemin = r.Tro(testformats::EnTeteTro() + "A B 5 10 0 * * * * N I * N ; " + longue + " ;\r\n");
  EXPECT_FALSE(r.Importe(chemin));
  EXPECT_EQ(Messages(r.Dialogues),
            "il n'y a aucune ligne à importer. Vérifiez la structure du fichier " + chemin +
                " : sa ligne 10 fait plus de 65 536 octets, la longueur la plus grande qu'une ligne d'un fichier "
                "importé puisse avoir.");

  ReseauImport g;
  const std::string gpx = g.Dossier.Fichier("points.gpx");
  testsupport::EcritOctets(gpx, "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"essai\"><!--" + longue +
                                    "--><wpt lat=\"44.5\" lon=\"2.5\"><name>A</name></wpt></gpx>");
  EXPECT_TRUE(formats::ImportePointsSurface(gpx, g.R())) << Messages(g.Dialogues);
}

}  // namespace
