/*
 * Prints column tables through the shared print context. Columns are laid out once with
 * AjouteColonne; then TraceEntete, repeated LitColonne/EcritLigne, and FinitGrille draw at
 * YCourantPrn, each step moving that shared cursor down. Yhaut, set by the header, and Ybas, set
 * by each row, bound the vertical column edges drawn last.
 */
#include "views/grille_impression.h"

#include <stdexcept>

#include "foundation/chaines.h"
#include "foundation/contexte_foundation.h"
#include "platform/canvas.h"

namespace views {
namespace {

// Each drawing call fetches the canvas anew and throws std::logic_error when the print context has
// none.
platform::Canvas& CanvasCurseur() {
  platform::Canvas* c = foundation::ContexteFoundation().Impression.CanvasPrn;
  if (!c) throw std::logic_error("table printed without a print canvas");
  return *c;
}

// Where a column's text starts, right of its left edge.
constexpr int32_t RetraitTexte = 20;
// What a column adds to its characters' width.
constexpr int32_t MargeColonne = 40;

}  // namespace

std::string TColonnePrn::TexteAjuste(const std::string& Texte) const {
  switch (Alignement) {
    case TAlignement::taLeftJustify: return foundation::CadreAGauche(Texte, NbreCaract);
    case TAlignement::taRightJustify: return foundation::CadreADroite(Texte, NbreCaract);
    case TAlignement::taCenter: return foundation::CentreTexte(Texte, NbreCaract);
  }
  // Reached only for a value outside the three enumerators; the text then goes out unfitted.
  return Texte;
}

void TColonnePrn::Ecrit(const std::string& Texte) const {
  const foundation::ContexteImpression& curseur = foundation::ContexteFoundation().Impression;
  // X is the left margin, plus the column's offset, plus the 20-dot indent.
  CanvasCurseur().TextOut(curseur.MargeGauchePrn + Debut + RetraitTexte, curseur.YCourantPrn, TexteAjuste(Texte));
}

void TGrille::AjouteColonne(const std::string& VEntete, TAlignement Valign, int32_t VLarg) {
  TColonnePrn c;
  c.Entete = VEntete;
  c.Alignement = Valign;
  c.NbreCaract = VLarg;
  // Example: 10 characters at LargCaractPrn 30 give 10 × 30 + 40 = 340 dots.
  c.Largeur = VLarg * foundation::ContexteFoundation().Impression.LargCaractPrn + MargeColonne;
  if (Colonnes.empty()) {
    c.Debut = 0;
    // The first column also resets LargeurGrille, so the width sums only the columns of this
    // table.
    LargeurGrille = 0;
  } else {
    c.Debut = Colonnes.back().Debut + Colonnes.back().Largeur;
  }
  LargeurGrille += c.Largeur;
  Colonnes.push_back(std::move(c));
}

void TGrille::LitColonne(int i, const std::string& S) {
  if (i < 0 || i >= Count()) throw std::out_of_range("table column " + std::to_string(i) + " does not exist");
  Colonnes[static_cast<size_t>(i)].TexteCol = S;
}

void TGrille::EffaceColonnes() {
  for (TColonnePrn& c : Colonnes) c.TexteCol.clear();
}

void TGrille::TraceLigneHoriz() const {
  platform::Canvas& canvas = CanvasCurseur();
  foundation::ContexteImpression& curseur = foundation::ContexteFoundation().Impression;
  canvas.MoveTo(curseur.MargeGauchePrn, curseur.YCourantPrn);
  canvas.LineTo(curseur.MargeGauchePrn + LargeurGrille, curseur.YCourantPrn);
  curseur.YCourantPrn += 1;
}

void TGrille::TraceEntete() {
  foundation::ContexteImpression& curseur = foundation::ContexteFoundation().Impression;
  // Ybas goes back to 0 so that FinitGrille skips the inner edges when no row follows the header.
  Ybas = 0;
  Yhaut = curseur.YCourantPrn;
  GrilleFinie = false;
  CadreTrace = true;
  TraceLigneHoriz();
  for (const TColonnePrn& c : Colonnes) c.Ecrit(c.Entete);
  curseur.YCourantPrn += curseur.HautLignePrn;
  TraceLigneHoriz();
}

void TGrille::EcritLigne() {
  foundation::ContexteImpression& curseur = foundation::ContexteFoundation().Impression;
  for (const TColonnePrn& c : Colonnes) c.Ecrit(c.TexteCol);
  curseur.YCourantPrn += curseur.HautLignePrn;
  // Ybas is the bottom of the row just written, taken before the rule's extra dot.
  Ybas = curseur.YCourantPrn;
  TraceLigneHoriz();
}

void TGrille::FinitGrille() {
  if (Colonnes.empty()) throw std::logic_error("a table is closed without a column");
  platform::Canvas& canvas = CanvasCurseur();
  const int32_t marge = foundation::ContexteFoundation().Impression.MargeGauchePrn;
  // The inner edges need both a top and at least one written row.
  if (Yhaut != 0 && Ybas != 0) {
    for (const TColonnePrn& c : Colonnes) {
      canvas.MoveTo(marge + c.Debut, Yhaut);
      canvas.LineTo(marge + c.Debut, Ybas);
    }
  }
  const TColonnePrn& derniere = Colonnes.back();
  // The right edge stands at the margin plus the last column's Debut + Largeur, which sum to
  // LargeurGrille.
  canvas.MoveTo(marge + derniere.Debut + derniere.Largeur, Yhaut);
  canvas.LineTo(marge + derniere.Debut + derniere.Largeur, Ybas);
  GrilleFinie = true;
  CadreTrace = false;
}

}  // namespace views
