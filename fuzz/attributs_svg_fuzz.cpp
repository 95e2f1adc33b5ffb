// The SVG attribute parsers on arbitrary bytes: the first byte chooses the
// attribute ("d", "points", "transform" or "style"), the rest is its value.
// Nothing may crash, hang or give a value that is not finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/svg/chemin_svg.h"
#include "drawing/svg/couleurs_svg.h"
#include "drawing/svg/transfo_svg.h"

namespace {

// Aborts on NaN or infinity so that the fuzzer records the input as a crash; every number a parser
// returns goes through here.
void VerifieFini(double x) {
  if (!std::isfinite(x)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no selector byte, and inputs above 1 << 16 = 65536 bytes are skipped.
  if (size == 0 || size > 1 << 16) return 0;
  // The value is a view over the bytes after the selector and may hold NUL bytes.
  const std::string_view valeur(reinterpret_cast<const char*>(data) + 1, size - 1);
  // For example, a first byte of 6 gives 6 % 4 = 2, the transform case.
  switch (data[0] % 4) {
    case 0: {
      drawing::TEtatCheminSVG etat;
      etat.ObservateurArcs = [](const drawing::TArcSVG& a) {
        for (double x : {a.Cx, a.Cy, a.Rx, a.Ry, a.Debut, a.Fin}) VerifieFini(x);
      };
      etat.CreeTraces(valeur, [](std::span<const drawing::TLigneCheminSVG> lignes) {
        for (const drawing::TLigneCheminSVG& l : lignes) {
          // A traced line with fewer than two points counts as a fault.
          if (l.Points.size() < 2) std::abort();
          for (const drawing::TPointSVG& p : l.Points) VerifieFini(p.X), VerifieFini(p.Y);
        }
      });
      // After tracing, the current point must still be finite.
      VerifieFini(etat.PointCourant.X);
      VerifieFini(etat.PointCourant.Y);
      break;
    }
    case 1: {
      std::vector<drawing::TLigneSVG> commandes;
      size_t nb = 0;
      drawing::DecoupeCommandes(valeur, commandes, nb);
      // At most one vertex per number or command letter.
      if (drawing::SommetsSVG(valeur) > static_cast<int64_t>(valeur.size())) std::abort();
      // Only the first nb entries, as counted by DecoupeCommandes, are checked.
      for (size_t i = 0; i < nb; ++i)
        for (const drawing::TCoordSvg& c : commandes[i].Coords) {
          const auto p = c.PointTopo();
          VerifieFini(p.X), VerifieFini(p.Y);
        }
      break;
    }
    case 2: {
      std::vector<drawing::tTransfo> liste;
      drawing::CreeTransfos(valeur, liste);
      for (const drawing::tTransfo& t : liste)
        for (double m : t.Matrice) VerifieFini(m);
      // A fixed point is pushed through the whole list of transforms, and the result must stay
      // finite.
      drawing::TPointSVG p{12.5, -3};
      drawing::TransformePoint(liste, p);
      VerifieFini(p.X), VerifieFini(p.Y);
      break;
    }
    default: {
      bool aucun = false;
      // The results of these three calls are not checked: they only have to return.
      drawing::RemplissageStyle(valeur, aucun);
      drawing::TraitStyle(valeur);
      drawing::CouleurSVG(valeur);
      VerifieFini(drawing::NettoieTailleSVG(valeur));
      // Replacing entities must never lengthen the text.
      if (drawing::RemplaceEntites(std::string(valeur)).size() > valeur.size()) std::abort();
      break;
    }
  }
  return 0;
}
