/*
 * Formats colours and numbers as SVG text and gathers indented output lines. EcritBlocSVG writes
 * an opening line at the depth NBIndent gives, and later lines then sit three spaces deeper.
 * EcritFinBlocSVG resets the indent to that depth for the closing tag. NBIndent is only read here,
 * and a negative value counts as 0. Texte joins the lines, each ending in a newline.
 */
#include "drawing/sortie_svg.h"

#include <algorithm>

#include "foundation/chaines.h"

namespace drawing {

std::string SortieSVG::CouleurSVG(uint32_t couleur) const {
  // "#RRGGBB" from the red, green and blue bytes (low byte first), in
  // upper-case hexadecimal: written for every path of a big export.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string t(7, '#');
  for (int i = 0; i < 3; ++i) {
    // For 0x00336699, i = 0 takes 0x99, so the text is "#996633".
    const uint32_t octet = (couleur >> (8 * i)) & 0xFFu;
    t[static_cast<size_t>(1 + 2 * i)] = kHex[octet >> 4];
    t[static_cast<size_t>(2 + 2 * i)] = kHex[octet & 0xFu];
  }
  return t;
}

std::string SortieSVG::ChiffreSVG(double valeur) const {
  std::string s = foundation::ReelEnTexteFixe(valeur, 3);
  // Trims only when there is a fractional part: "2.500" gives "2.5" and "3.000" gives "3", while
  // "300" stays whole.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

void LignesSVG::EcritBlocSVG(const std::string& texte) {
  IndentTotal.assign(static_cast<size_t>(2 * std::max(0, NBIndent)), ' ');
  EcritLigneSVG("<" + texte);
  // With NBIndent 2, the opening line gets 4 spaces and the lines after it get 7.
  IndentTotal += "   ";
}

void LignesSVG::EcritLigneSVG(const std::string& texte) {
  Lignes.push_back(IndentTotal + texte);
  // Keeps the text without its indent.
  DerniereLigneSVG = texte;
}

void LignesSVG::EcritFinBlocSVG(const std::string& nom) {
  IndentTotal.assign(static_cast<size_t>(2 * std::max(0, NBIndent)), ' ');
  EcritLigneSVG("</" + nom + ">");
}

std::string LignesSVG::Texte() const {
  std::string r;
  for (const std::string& l : Lignes) {
    r += l;
    r += '\n';
  }
  return r;
}

}  // namespace drawing
