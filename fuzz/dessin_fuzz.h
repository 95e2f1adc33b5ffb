#pragma once
// What the fuzz targets of the drawing readers share: texts measured at a
// fixed advance, and the check that every point read is finite.
#include <cmath>
#include <cstdlib>
#include <string>

#include "drawing/fonte.h"
#include "drawing/objet_donnees_basique.h"
#include "drawing/point_dessin.h"

namespace fuzzdessin {

inline bool Mesure(const drawing::TDefObjetFonte& f, const std::string& texte, double& largeur, double& hauteur) {
  largeur = 0.6 * f.Taille * static_cast<double>(texte.size());
  hauteur = f.Taille;
  return true;
}

inline void VerifieFinis(const drawing::TObjetDonneesBasique& e) {
  for (const drawing::TPointDessin* p : e.Points)
    if (!std::isfinite(p->Xhab) || !std::isfinite(p->Yhab)) std::abort();
}

}  // namespace fuzzdessin
