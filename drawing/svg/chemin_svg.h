#pragma once
// The path data of SVG ("d" of a path, "points" of a polyline or polygon):
// the number reader, the tokeniser into commands and coordinate pairs, the
// interpreter that turns each subpath into point lines (Bézier segments kept as
// control points, elliptical arcs sampled every even grade), and the test
// that keeps a white-filled subpath inside an earlier one as a hole.
//
// Coordinates stay in SVG user units, Y downwards; the reader transforms them
// when it merges a subpath's lines.  No NaN or infinity leaves this code: a
// number too large for a double reads 0, a point whose sum would not stay
// finite is not made, and an arc whose computation is not finite makes no
// point.  A reading that cannot take such a zero for the file's data counts
// the numbers too large (TNombresHorsLimitesSVG) and refuses the file.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/point_topo.h"

namespace drawing {

// A point of SVG user units.
struct TPointSVG {
  double X = 0;
  double Y = 0;
};

// A number text of path data read as a real: "-", "+", ".", digits and an
// exponent after "e" or "E"; an unreadable or infinite number reads 0, and a
// number too large for a double is noted by the watch of its thread.
double LitNombreSVG(std::string_view texte);

// While it lives, keeps the first number too large for a double that
// LitNombreSVG reads on this thread (1e999, or thousands of digits): the
// reading that holds it refuses its file rather than draw 0 in its place.
// Watches nest: the innermost one notes.
class TNombresHorsLimitesSVG {
 public:
  TNombresHorsLimitesSVG();
  ~TNombresHorsLimitesSVG();
  TNombresHorsLimitesSVG(const TNombresHorsLimitesSVG&) = delete;
  TNombresHorsLimitesSVG& operator=(const TNombresHorsLimitesSVG&) = delete;
  bool Aucun() const { return !vu_; }
  // The first such number, its first 20 characters followed by "…" when it
  // is longer.
  const std::string& Premier() const { return premier_; }

 private:
  friend double LitNombreSVG(std::string_view texte);
  void Note(std::string_view texte);
  TNombresHorsLimitesSVG* avant_;
  std::string premier_;
  bool vu_ = false;
};

// A coordinate pair: two views of the attribute text (YStr empty for the odd
// number at the end of a command).
struct TCoordSvg {
  std::string_view XStr;
  std::string_view YStr;
  // X and Y of a survey point.
  foundation::TPointTopo PointTopo() const;
};

// One command: its letter (0 when the data began without one) and its numbers
// in pairs.
struct TLigneSVG {
  char Caractcode = 0;
  std::vector<TCoordSvg> Coords;
  // How many numbers the command holds, and the i-th of them.
  size_t NbNombres() const;
  std::string_view Nombre(size_t i) const;
};

// Splits one subpath (or a "points" value) into commands.  The command
// letters are "MLHVCSQTAZmlhvcsqtaz"; a number begins after a blank, a line
// feed or a comma, at a "+" or "-" directly after a number (the sign is
// kept, except right after an exponent letter), at a second "." and at the
// first digit after a letter; the two flags of an arc are one character
// each.  The commands are written into `commandes`, whose first elements are
// reused (their pair lists keep their room): only `nb` of them are valid.
void DecoupeCommandes(std::string_view texte, std::vector<TLigneSVG>& commandes, size_t& nb);
// The vertices of path data or of a "points" value, cut as DecoupeCommandes
// cuts it ("L.1.2.3.4" holds two): one per pair of numbers of a move, a
// line or a smooth quadratic (and of numbers before any letter), one per
// number of a horizontal or vertical line, one per curve (six numbers,
// four for a smooth cubic or a quadratic), one per arc (seven numbers) and
// one per close, in either case of the letter: where a renderer places the
// markers of a path.
int64_t SommetsSVG(std::string_view texte);

// A line of points being built from path data, with the flags of the stored
// line it becomes (the drawing element's DeBezier, Quadratic, LigneFermee).
struct TLigneCheminSVG {
  std::vector<TPointSVG> Points;
  bool DeBezier = false;
  bool Quadratic = false;
  bool LigneFermee = false;
  void Vide();
};

// The centre form of one sampled arc, as the interpreter computed it (radii
// after their correction, angles in grades, sweep as given).
struct TArcSVG {
  double Cx = 0, Cy = 0;
  double Rx = 0, Ry = 0;
  double Phi = 0;          // rotation, radians
  double Debut = 0, Fin = 0;  // grades, Fin reached from Debut in the sweep's direction
  bool Balayage = false;   // sweep flag 1: angles run upwards
  bool RayonsCorriges = false;  // the radii were enlarged to fit the chord
  int NbPoints = 0;        // samples appended
  bool NouvelleLigne = false;  // a later arc of its command: it began a new line
};

// The state of one reading: the current point, carried between subpaths and
// paths, the working lists, and an optional observer of the arcs (tests).
class TEtatCheminSVG {
 public:
  TPointSVG PointCourant;
  std::function<void(const TArcSVG&)> ObservateurArcs;
  // The points made since PointsFaits was last set to 0, and their bound:
  // past it the interpretation stops, with Depasse set, and hands on
  // nothing more.
  int64_t PointsFaits = 0;
  int64_t MaxPoints = INT64_MAX;
  bool Depasse = false;

  // Appends pt and makes it the current point; appends current point + pt and
  // makes it current; moves the current point by pt.  A point that would not
  // be finite is not made and the current point stays.
  bool AjoutePointAbsolu(TLigneCheminSVG& trait, TPointSVG pt);
  bool AjoutePointRelatif(TLigneCheminSVG& trait, TPointSVG pt);
  void AvancePoint(TPointSVG pt);

  // Receives the lines of one subpath (the lines with two points or more).
  using TFusion = std::function<void(std::span<const TLigneCheminSVG> lignes)>;

  // Cuts the trimmed text before every later "M" or "m" and interprets each
  // piece (CreeSousTrace), handing its lines to `fusion`.
  void CreeTraces(std::string_view d, const TFusion& fusion);
  void CreeSousTrace(std::string_view piece, const TFusion& fusion);

 private:
  std::vector<TLigneSVG> commandes_;
  std::vector<TLigneCheminSVG> lignes_;
};

// --- Holes ---------------------------------------------------------------------

// One merged subpath line of a path after its styling, as the hole rule sees
// it: its points, its fill (NumMotif 0 filled, -1 none) and fill colour.
struct TRemplissageSVG {
  std::span<const TPointSVG> Points;
  int32_t NumMotif = -1;
  uint32_t CouleurRemplissage = 0;
};

constexpr uint32_t BlancSVG = 0xFFFFFF;
constexpr uint32_t NoirSVG = 0;

// Line a lies inside line b: its bounding box within b's, or else its first
// point inside b's outline by the parity of the crossings of b's edges with
// the segment from that point to a point left of b.
bool LigneDansLigne(std::span<const TPointSVG> a, std::span<const TPointSVG> b);
// Every white-filled line of a path turns black unless it lies inside an
// earlier line of the same path (a hole).
void NoircitRemplissages(std::span<TRemplissageSVG> lignes);

}  // namespace drawing
