#pragma once
// Column tables printed line by line on the canvas of the print cursor
// (foundation::ContexteImpression: CanvasPrn, YCourantPrn, LargCaractPrn,
// HautLignePrn, MargeGauchePrn).  The listing that prints sets the cursor;
// the table writes its header, its rows and its rules at YCourantPrn and
// moves it down.  All measures are in dots.
#include <cstdint>
#include <string>
#include <vector>

namespace views {

enum class TAlignement : uint8_t { taLeftJustify, taRightJustify, taCenter };

// One column: its header, the text of the current row, and where it stands.
struct TColonnePrn {
  std::string Entete;
  std::string TexteCol;
  TAlignement Alignement = TAlignement::taLeftJustify;
  int32_t Debut = 0;       // X offset from the left margin
  int32_t Largeur = 0;     // width
  int32_t NbreCaract = 0;  // width in characters

  // The text fitted to NbreCaract characters (left: padded or cut to that
  // length; right: blanks added on the left, never cut; centred: half the
  // difference on the left, cut when longer).
  std::string TexteAjuste(const std::string& Texte) const;
  // Writes the fitted text 20 dots right of the column's left edge, at
  // YCourantPrn.
  void Ecrit(const std::string& Texte) const;
};

class TGrille {
 public:
  int32_t Yhaut = 0;         // Y of the table's top
  int32_t Ybas = 0;          // Y of the last row's bottom; 0 before the first row
  int32_t LargeurGrille = 0;  // sum of the column widths
  bool CadreTrace = false;   // the table is open
  bool GrilleFinie = false;  // the table is closed

  // A column of VLarg characters: LargCaractPrn x VLarg + 40 dots wide,
  // after the previous one (the first starts the table at 0).
  void AjouteColonne(const std::string& VEntete, TAlignement Valign, int32_t VLarg);
  // The text of column i in the current row; std::out_of_range for a
  // column that does not exist.
  void LitColonne(int i, const std::string& S);
  void EffaceColonnes();
  // Opens the table at YCourantPrn: a rule, the headers, a rule.
  void TraceEntete();
  // Writes the current row, then a rule.
  void EcritLigne();
  // Closes the table: the left edge of every column when a row was written,
  // then the right edge of the last one, from Yhaut to Ybas.
  // std::logic_error without a column.
  void FinitGrille();

  int Count() const { return static_cast<int>(Colonnes.size()); }
  const TColonnePrn& Colonne(int i) const { return Colonnes.at(static_cast<size_t>(i)); }

 private:
  // A rule across the table at YCourantPrn, which then moves down one dot.
  void TraceLigneHoriz() const;
  std::vector<TColonnePrn> Colonnes;
};

}  // namespace views
