// The SVG reader's bounds on the size of a file and on the points one file
// keeps, at their edge, and the memory a file at the points bound takes to
// read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "drawing/svg/lecture_svg.h"
#include "foundation/bornes_import.h"
#include "tests/drawing/outils_lecture_svg.h"

using testsvg::Document;
using testsvg::Lecteur;

namespace {

constexpr int64_t MaxTrace = drawing::MaxPointsCheminSVG;
constexpr int64_t MaxFichier = drawing::MaxPointsFichierSVG;

// A polyline of that many points, zigzagging.
std::string Polyligne(int64_t points, const std::string& id = "") {
  std::string p;
  p.reserve(static_cast<size_t>(points) * 4 + 40);
  for (int64_t i = 0; i < points; ++i) p += i % 2 ? "1 1 " : "0 0 ";
  return "<polyline" + (id.empty() ? std::string() : " id=\"" + id + "\"") + " points=\"" + p + "\"/>";
}

// Polylines of MaxTrace points, the last one cut to make `points` in all.
std::string Polylignes(int64_t points) {
  std::string s;
  for (; points > 0; points -= MaxTrace) s += Polyligne(std::min(points, MaxTrace));
  return s;
}

// `n` uses of the element of that id.
std::string Uses(int n, const std::string& id) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "<use xlink:href=\"#" + id + "\"/>";
  return s;
}

int64_t PointsLus(const drawing::TListeDonneesSVG& d) {
  int64_t n = 0;
  for (const drawing::TObjetDonneesBasique* l : d.LesMultiPoints) n += l->Points.Count();
  for (const drawing::TObjetDonneesBasique* t : d.LesTextes) n += t->Points.Count();
  return n;
}

// The peak of resident memory since the last reset, in megabytes (VmHWM;
// 0 when the system does not give it).
int64_t PicResidentMo() {
  std::ifstream status("/proc/self/status");
  std::string ligne;
  while (std::getline(status, ligne))
    if (ligne.rfind("VmHWM:", 0) == 0) return std::stoll(ligne.substr(6)) / 1024;
  return 0;
}

// Brings the peak of resident memory down to what the process holds now,
// so that the peak measured after is this test's whatever ran before it in
// the process.
bool RemetLePicAZero() {
  std::ofstream refs("/proc/self/clear_refs");
  refs << "5";
  refs.flush();
  return static_cast<bool>(refs);
}

}  // namespace

// The points kept from one file: read up to the bound, refused one point
// beyond; the copies that uses make count again (their definition not), and
// so do texts.
// A file one byte past the size bound (a drawing's start, then a hole: its
// size on disk at no cost) is refused from its size, naming the bound, for
// a background or drawing as for a sketch import; what was read before
// stays as it was.
TEST(LectureSVGLimites, FichierTropGrosRefuseDeSaTaille) {
  for (const bool import : {false, true}) {
    SCOPED_TRACE(import ? "import" : "fond");
    Lecteur l;
    ASSERT_TRUE(l.Lit(Document("<line x2=\"1\" stroke=\"red\"/>"), import, "avant.svg"));
    const int motifs = l.bibliotheque.MotifsSVG.Count() + l.bibliotheque.MotifsDTT.Count();
    const std::string nom = l.Fichier("-1p.svg");
    testsupport::EcritOctets(nom, Document("<line x2=\"2\"/>"));
    ASSERT_EQ(::truncate(nom.c_str(), static_cast<off_t>(foundation::TailleMaxFichierSVG + 1)), 0);
    l.dialogues.Clear();
    EXPECT_FALSE(l.dessin.ChargeFichierSVG(nom, import));
    EXPECT_EQ(l.dialogues.Messages(),
              std::vector<std::string>{"Impossible d'ouvrir le fichier " + nom +
                                       " : il fait plus de 128 Mo, la taille la plus grande qu'un fichier importé "
                                       "puisse avoir."});
    EXPECT_EQ(l.dessin.LesMultiPoints.Count(), 1);
    EXPECT_EQ(l.bibliotheque.MotifsSVG.Count() + l.bibliotheque.MotifsDTT.Count(), motifs);
  }
}

TEST(LectureSVGLimites, PointsParFichier) {
  // A line keeps two points, a text two.
  const std::string ligne = "<line x2=\"1\"/>", texte = "<text x=\"1\">a</text>";
  const std::string trace = "<defs>" + Polyligne(MaxTrace, "p") + "</defs>";
  struct Cas {
    const char* nom;
    std::string svg;
    bool lu;
  };
  const Cas cas[] = {
      {"lignes un point au-delà", Document(Polylignes(MaxFichier - 1) + ligne), false},
      {"copies des uses juste à la limite", Document(trace + Uses(MaxFichier / MaxTrace, "p")), true},
      {"copies des uses et un texte au-delà", Document(trace + Uses(MaxFichier / MaxTrace, "p") + texte), false},
  };
  for (const Cas& c : cas) {
    Lecteur l;
    EXPECT_EQ(l.Lit(c.svg), c.lu) << c.nom;
    if (c.lu) {
      EXPECT_EQ(PointsLus(l.dessin), MaxFichier) << c.nom;
      EXPECT_TRUE(l.dialogues.Messages().empty()) << c.nom;
    } else {
      // Refused, the drawing and the library stay as they were.
      EXPECT_EQ(l.dessin.LesMultiPoints.Count(), 0) << c.nom;
      EXPECT_EQ(l.dessin.LesTextes.Count(), 0) << c.nom;
      EXPECT_EQ(l.bibliotheque.MotifsSVG.Count(), 0) << c.nom;
      EXPECT_EQ(l.dialogues.Messages(),
                std::vector<std::string>{"Impossible d'ouvrir le fichier " + l.Fichier() +
                                         " : il compte en tout plus de 2 000 000 points."})
          << c.nom;
    }
  }
}

// A file at the bound (ten paths of the most points a path may have) reads
// within a stated peak of resident memory, sanitizers included (measured:
// about 800 MB in all with AddressSanitizer, 600 MB of it for the reading).
TEST(LectureSVGLimites, MemoireDUnFichierALaLimite) {
  const std::string svg = Document(Polylignes(MaxFichier));
  const bool remis = RemetLePicAZero();
  const int64_t avant = PicResidentMo();
  Lecteur l;
  ASSERT_TRUE(l.Lit(svg));
  EXPECT_EQ(PointsLus(l.dessin), MaxFichier);
  const int64_t pic = PicResidentMo();
  std::cout << "pic de mémoire résidente : " << pic << " Mo (avant la lecture : " << avant << " Mo"
            << (remis ? "" : ", pic non remis à zéro") << ")\n";
  if (pic == 0) GTEST_SKIP() << "le système ne donne pas le pic de mémoire résidente";
  EXPECT_LT(pic, 1500);
}
