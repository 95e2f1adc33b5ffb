/*
 * Reads back what the printing tests produce: a PDF page rendered to a grey PGM by pdftoppm and
 * parsed into an ImageGrise, the output folder of a cups-pdf queue taken from its settings file,
 * and that queue's PDF files once lpstat shows their jobs done. Jobs are told apart by number:
 * DernierTravail gives the highest number before printing, then FichiersDesTravaux polls lpstat
 * and the folder for files numbered above it. ValeursPpdA4 rescans a PPD stream from its start for
 * one keyword's A4 line.
 */
#include "tests/support/images_imprimees.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/commande.h"

namespace testsupport {

int ImageGrise::At(int x, int y) const {
  // Outside pixels read as white, so Min can scan a window past the edges: Min(0, 0, 2) visits x
  // and y from -2 to 2, and the outside cells give 255, which never lowers the minimum.
  if (x < 0 || y < 0 || x >= largeur || y >= hauteur) return 255;
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(largeur) + static_cast<size_t>(x)];
}

int ImageGrise::Min(int x, int y, int r) const {
  int m = 255;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) m = std::min(m, At(x + dx, y + dy));
  return m;
}

ImageGrise LitPgm(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::string magie;
  int maxi = 0;
  ImageGrise g;
  f >> magie >> g.largeur >> g.hauteur >> maxi;
  // Consumes the single whitespace byte after the header's last number, so the read below starts
  // at the first pixel byte.
  f.get();
  if (!f || magie != "P5" || g.largeur <= 0 || g.hauteur <= 0) return {};
  g.pixels.resize(static_cast<size_t>(g.largeur) * static_cast<size_t>(g.hauteur));
  f.read(reinterpret_cast<char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
  if (!f) return {};
  return g;
}

ImageGrise RenduPdfGris(const std::string& pdf, int page, int dpi, const DossierTemp& dossier) {
  const std::string base = dossier.Fichier("rendu" + std::to_string(page));
  // With -singlefile pdftoppm writes base + ".pgm" with no page suffix, the name read below; when
  // it writes nothing, LitPgm finds no file and returns an empty picture.
  SortieCommande("pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile -f " + std::to_string(page) + " -l " +
                 std::to_string(page) + " '" + pdf + "' '" + base + "'");
  return LitPgm(base + ".pgm");
}

namespace {

bool PdfComplet(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  const std::string contenu((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only the last 64 bytes are searched for the end marker, so a file still being written counts
  // as incomplete; a file of 64 bytes or fewer is searched whole.
  return contenu.find("%%EOF", contenu.size() > 64 ? contenu.size() - 64 : 0) != std::string::npos;
}

long NumeroDeTravail(const std::string& nom) {
  const auto p = nom.rfind("job_");
  // The number after the last "job_": "x-job_12.pdf" gives 12, since strtol stops at the '.'; a
  // name without "job_" gives -1.
  return p == std::string::npos ? -1 : std::strtol(nom.c_str() + p + 4, nullptr, 10);
}

// The numbers of the queue's jobs lpstat lists with -W quels (all,
// not-completed).
std::set<int> Travaux(const std::string& file, const std::string& quels) {
  std::istringstream sortie(SortieCommande("LC_ALL=C lpstat -W " + quels + " -o '" + file + "' 2>/dev/null"));
  std::set<int> numeros;
  std::string ligne;
  while (std::getline(sortie, ligne))
    if (ligne.rfind(file + "-", 0) == 0) numeros.insert(std::atoi(ligne.c_str() + file.size() + 1));
  return numeros;
}

}  // namespace

std::string DossierFileCups(const std::string& file) {
  std::ifstream f("/etc/cups/cups-pdf-" + file + ".conf");
  std::string ligne;
  while (std::getline(f, ligne))
    if (ligne.rfind("Out ", 0) == 0) return ligne.substr(4);
  return "";
}

int DernierTravail(const std::string& file) {
  const std::set<int> tous = Travaux(file, "all");
  // The set is sorted, so its last element is the highest job number.
  return tous.empty() ? 0 : *tous.rbegin();
}

std::vector<std::string> FichiersDesTravaux(const std::string& dossier, const std::string& file, int dernier,
                                            size_t nombre, int secondes) {
  namespace fs = std::filesystem;
  std::vector<std::string> fichiers;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
  while (std::chrono::steady_clock::now() < limite) {
    // The sleep comes first, so the folder and lpstat are checked every 250 ms until the limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const std::set<int> tous = Travaux(file, "all"), enAttente = Travaux(file, "not-completed");
    const auto miens = [&](int n) { return n > dernier; };
    // Finished means at least `nombre` jobs after `dernier` are listed and none of them is still
    // pending; files must also number at least `nombre` and each end with its marker before the
    // loop stops.
    const bool finis = std::count_if(tous.begin(), tous.end(), miens) >= static_cast<long>(nombre) &&
                       std::none_of(enAttente.begin(), enAttente.end(), miens);
    fichiers.clear();
    std::error_code erreur;
    // The error_code form yields no entries for a missing folder instead of throwing.
    for (const auto& e : fs::directory_iterator(dossier, erreur))
      if (NumeroDeTravail(e.path().filename().string()) > dernier) fichiers.push_back(e.path().string());
    if (finis && fichiers.size() >= nombre &&
        std::all_of(fichiers.begin(), fichiers.end(), [](const std::string& f) { return PdfComplet(f); }))
      break;
  }
  // Sorted by job number, so job 9 comes before job 10, which string order would reverse.
  std::sort(fichiers.begin(), fichiers.end(), [](const std::string& a, const std::string& b) {
    return NumeroDeTravail(fs::path(a).filename().string()) < NumeroDeTravail(fs::path(b).filename().string());
  });
  return fichiers;
}

std::vector<double> ValeursPpdA4(std::istream& ppd, const std::string& motCle) {
  // Clearing the flags and rewinding lets a stream left at its end by an earlier call be scanned
  // again from the start.
  ppd.clear();
  ppd.seekg(0);
  std::string ligne;
  while (std::getline(ppd, ligne)) {
    if (ligne.rfind("*" + motCle + " A4", 0) != 0) continue;
    const auto guillemet = ligne.find('"');
    // The first matching line without a quote ends the search with no values.
    if (guillemet == std::string::npos) break;
    std::istringstream valeurs(ligne.substr(guillemet + 1));
    std::vector<double> r;
    double v;
    while (valeurs >> v) r.push_back(v);
    return r;
  }
  return {};
}

}  // namespace testsupport
