#include "tests/support/images_imprimees.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/support/commande.h"

namespace testsupport {

int ImageGrise::At(int x, int y) const {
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
  f.get();
  if (!f || magie != "P5" || g.largeur <= 0 || g.hauteur <= 0) return {};
  g.pixels.resize(static_cast<size_t>(g.largeur) * static_cast<size_t>(g.hauteur));
  f.read(reinterpret_cast<char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
  if (!f) return {};
  return g;
}

ImageGrise RenduPdfGris(const std::string& pdf, int page, int dpi, const DossierTemp& dossier) {
  const std::string base = dossier.Fichier("rendu" + std::to_string(page));
  SortieCommande("pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile -f " + std::to_string(page) + " -l " +
                 std::to_string(page) + " '" + pdf + "' '" + base + "'");
  return LitPgm(base + ".pgm");
}

std::vector<double> ValeursPpdA4(std::istream& ppd, const std::string& motCle) {
  ppd.clear();
  ppd.seekg(0);
  std::string ligne;
  while (std::getline(ppd, ligne)) {
    if (ligne.rfind("*" + motCle + " A4", 0) != 0) continue;
    const auto guillemet = ligne.find('"');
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
