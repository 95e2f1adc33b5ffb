/*
 * Parses the SVG "transform" attribute into a list of affine matrices, builds the root's viewport
 * matrix from its viewBox and preserveAspectRatio, and carries points through such lists.
 * CreeTransfos finds the earliest function name in the text, reads its numbers through the path
 * tokeniser, and appends one or three matrices. TransformePoint applies a list from its last
 * matrix to its first, as SVG composes them. TransformePointImbrique runs the lists of a node and
 * its ancestors in turn, the node's own first. Each matrix is stored as a, b, c, d, e, f.
 */
#include "drawing/svg/transfo_svg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drawing {

namespace {

tTransfo Translation(double e, double f) {
  tTransfo t;
  t.Matrice[4] = e;
  t.Matrice[5] = f;
  return t;
}

// fmod keeps the angle inside (-360, 360) before conversion: 370 degrees gives the same matrix as
// 10.
double Radians(double degres) { return std::fmod(degres, 360.0) * std::numbers::pi / 180; }

}  // namespace

void CreeTransfos(std::string_view texte, std::vector<tTransfo>& liste) {
  static constexpr std::string_view Fonctions[] = {"matrix", "translate", "scale", "rotate", "skewX", "skewY"};
  std::vector<TLigneSVG> commandes;
  size_t debut = 0;
  for (;;) {
    size_t pos = std::string_view::npos;
    std::string_view fonction;
    // The smallest position wins whatever the order of the names: in "scale(2) translate(5)" scale
    // is read first, then the scan resumes after its ")".
    for (std::string_view f : Fonctions) {
      const size_t p = texte.find(f, debut);
      if (p < pos) pos = p, fonction = f;
    }
    if (pos == std::string_view::npos) return;
    // Whatever stands between the name and "(" is skipped unread.
    const size_t ouvre = texte.find('(', pos + fonction.size());
    if (ouvre == std::string_view::npos) return;
    size_t ferme = texte.find(')', ouvre);
    // Without a ")" the numbers run to the end of the text, and the next scan finds nothing.
    if (ferme == std::string_view::npos) ferme = texte.size();
    debut = ferme;

    // The numbers through the path tokeniser: commas, blanks and signs
    // separate them alike.
    size_t nb = 0;
    DecoupeCommandes(texte.substr(ouvre + 1, ferme - ouvre - 1), commandes, nb);
    double v[6] = {0, 0, 0, 0, 0, 0};
    size_t n = 0;
    if (nb > 0) {
      // At most six numbers are kept, and missing ones stay 0, so "matrix(1,0)" gives a zero c and
      // d.
      n = std::min<size_t>(commandes[0].NbNombres(), 6);
      for (size_t i = 0; i < n; ++i) v[i] = LitNombreSVG(commandes[0].Nombre(i));
    }
    tTransfo t;
    if (fonction == "matrix") {
      for (int i = 0; i < 6; ++i) t.Matrice[i] = v[i];
      liste.push_back(t);
    } else if (fonction == "translate") {
      liste.push_back(Translation(v[0], n >= 2 ? v[1] : 0));
    } else if (fonction == "scale") {
      t.EstScale = true;
      t.Matrice[0] = v[0];
      // One number scales both axes alike: "scale(2)" gives a = d = 2, "scale(2,3)" gives a = 2, d
      // = 3.
      t.Matrice[3] = n >= 2 ? v[1] : v[0];
      liste.push_back(t);
    } else if (fonction == "rotate") {
      // An angle of exactly 0 appends nothing, even with a centre.
      if (v[0] == 0) continue;
      const double a = Radians(v[0]);
      // rotate(90) gives a = 0 (to rounding), b = 1, c = -1, d = 0: the point (1, 0) goes to (0,
      // 1).
      t.Matrice[0] = std::cos(a);
      t.Matrice[1] = std::sin(a);
      t.Matrice[2] = -std::sin(a);
      t.Matrice[3] = std::cos(a);
      const bool centre = v[1] != 0 || v[2] != 0;
      // Points run through the list backwards, so the translation to minus the centre, appended
      // last, applies first, then the rotation, then the move back.
      if (centre) liste.push_back(Translation(v[1], v[2]));
      liste.push_back(t);
      if (centre) liste.push_back(Translation(-v[1], -v[2]));
    } else {
      (fonction == "skewX" ? t.Matrice[2] : t.Matrice[1]) = std::tan(Radians(v[0]));
      liste.push_back(t);
    }
  }
}

tTransfo TransfoFenetreSVG(double largeur, double hauteur, std::span<const double> viewBox,
                           std::string_view preserveAspectRatio) {
  tTransfo t;
  // The identity is returned for a viewBox that is not four finite numbers with positive width and
  // height.
  if (viewBox.size() != 4 || !std::all_of(viewBox.begin(), viewBox.end(), [](double v) { return std::isfinite(v); }) ||
      !(viewBox[2] > 0) || !(viewBox[3] > 0))
    return t;
  const double minX = viewBox[0], minY = viewBox[1], l = viewBox[2], h = viewBox[3];
  if (!(largeur > 0) && !(hauteur > 0)) {
    largeur = l;
    hauteur = h;
  } else if (!(largeur > 0)) {
    // Width missing, height 100, viewBox 0 0 200 50: the width becomes 100 × 200 / 50 = 400.
    largeur = hauteur * l / h;
  } else if (!(hauteur > 0)) {
    hauteur = largeur * h / l;
  }
  // The words of the attribute: the alignment, then meet or slice.
  std::vector<std::string_view> mots;
  for (size_t i = 0; i < preserveAspectRatio.size();) {
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < preserveAspectRatio.size() && blanc(preserveAspectRatio[i])) ++i;
    const size_t debut = i;
    while (i < preserveAspectRatio.size() && !blanc(preserveAspectRatio[i])) ++i;
    if (i > debut) mots.push_back(preserveAspectRatio.substr(debut, i - debut));
  }
  // "defer" only matters for referenced images, so it is dropped.
  if (!mots.empty() && mots.front() == "defer") mots.erase(mots.begin());
  // Where the box stands in the room left in each direction: 0 min, 0.5
  // mid, 1 max.
  double partX = 0.5, partY = 0.5;
  bool aucun = false, tranche = false;
  const auto part = [](std::string_view m) { return m == "Min" ? 0.0 : m == "Mid" ? 0.5 : m == "Max" ? 1.0 : -1.0; };
  bool lisible = mots.size() <= 2;
  if (lisible && !mots.empty()) {
    const std::string_view a = mots[0];
    if (a == "none") {
      aucun = true;
    } else if (a.size() == 8 && a[0] == 'x' && a[4] == 'Y' && part(a.substr(1, 3)) >= 0 && part(a.substr(5, 3)) >= 0) {
      partX = part(a.substr(1, 3));
      partY = part(a.substr(5, 3));
    } else {
      lisible = false;
    }
  }
  if (lisible && mots.size() == 2) {
    if (mots[1] == "slice")
      tranche = true;
    else if (mots[1] != "meet")
      lisible = false;
  }
  // Any unreadable part falls back to the whole default, xMidYMid meet.
  if (!lisible) {
    partX = partY = 0.5;
    aucun = tranche = false;
  }
  double sx = largeur / l, sy = hauteur / h;
  // Viewport 200 × 100, viewBox 0 0 100 100: sx = 2, sy = 1; meet takes 1 and centres with e = 0.5
  // × (200 − 100) = 50; slice takes 2 and gives f = 0.5 × (100 − 200) = −50.
  if (!aucun) sx = sy = tranche ? std::max(sx, sy) : std::min(sx, sy);
  t.EstScale = true;
  t.Matrice[0] = sx;
  t.Matrice[3] = sy;
  t.Matrice[4] = -minX * sx + (aucun ? 0 : partX * (largeur - l * sx));
  t.Matrice[5] = -minY * sy + (aucun ? 0 : partY * (hauteur - h * sy));
  return t;
}

bool TransformePoint(std::span<const tTransfo> liste, TPointSVG& p) {
  TPointSVG q = p;
  // "translate(10) scale(2)" is stored as [T, S]; the point (1, 0) goes through S to (2, 0), then
  // T to (12, 0).
  for (size_t i = liste.size(); i-- > 0;) {
    const double* m = liste[i].Matrice;
    q = {m[0] * q.X + m[2] * q.Y + m[4], m[1] * q.X + m[3] * q.Y + m[5]};
  }
  // An infinite or NaN result leaves the caller's point as it was.
  if (!std::isfinite(q.X) || !std::isfinite(q.Y)) return false;
  p = q;
  return true;
}

bool TransformePointImbrique(std::span<const std::vector<tTransfo>* const> listes, TPointSVG& p) {
  TPointSVG q = p;
  // One failing list stops the chain, and the caller's point stays unchanged.
  for (const std::vector<tTransfo>* l : listes)
    if (!TransformePoint(*l, q)) return false;
  p = q;
  return true;
}

}  // namespace drawing
