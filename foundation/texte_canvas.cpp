/*
 * Measures and draws text on a platform canvas: single measures go through a scratch bitmap
 * carrying the font, and the blocks and turned texts draw in the canvas's own font.
 * DessineTexteMultiLigne and BoiteTexteMultiLigne split, join and measure the lines the same way,
 * so the rectangle one gives is the block the other draws. TexteTourne computes the same four
 * corners as BoiteCelluleTournee. The routines that change the canvas font or brush put the old
 * values back before returning.
 */
#include "foundation/texte_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/arrondi.h"
#include "foundation/utilitaires.h"

namespace foundation {
namespace {

// A scratch bitmap of the installed kind carrying the font.
std::unique_ptr<platform::Canvas> Mesureur(const platform::CanvasFont& fonte) {
  // A new one-pixel bitmap is made for each measure, so measuring never touches a window's canvas
  // or its font.
  auto c = platform::CanvasFactory::Current().CreateBitmap(1, 1);
  c->Font = fonte;
  return c;
}

// Blank: nothing but blanks, tabs and line breaks.
bool EstBlanc(const std::string& texte) {
  // Compared as unsigned bytes, so UTF-8 bytes above 127 count as text; an empty string counts as
  // blank.
  return std::all_of(texte.begin(), texte.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

int LargeurTexteFonte(const platform::CanvasFont& fonte, const std::string& texte) {
  return Mesureur(fonte)->TextWidth(texte);
}

int HauteurTexteFonte(const platform::CanvasFont& fonte) { return Mesureur(fonte)->TextHeight("T"); }

void DessineTexteMultiLigne(platform::Canvas& canvas, const std::string& texte, int x, int y, bool cadre,
                            bool centreVerticalement, int mode) {
  if (EstBlanc(texte)) return;
  std::vector<std::string> lignes = DecoupeLignes(texte);
  // mode is compared whole below, so with bit 0x80 set neither the centring nor the
  // right-alignment branch matches and the joined line starts at x.
  if (mode & 0x80) {
    std::string une;
    for (size_t i = 0; i < lignes.size(); ++i) une += (i ? " " : "") + lignes[i];
    lignes = {une};
  }
  // The block is as wide as its widest line as drawn (the line with the most
  // characters is not always the widest, and joined lines are one line).
  std::vector<int> largeurs;
  int w = 0;
  for (const std::string& l : lignes) {
    largeurs.push_back(canvas.TextWidth(l));
    w = std::max(w, largeurs.back());
  }
  const int h = canvas.TextHeight("T");
  const int hauteur = static_cast<int>(lignes.size()) * h;
  // The block's bottom moves down by half its height. With 3 lines of height 14 and y = 100,
  // hauteur is 42 and y becomes 121, so the block spans 79 to 121, centred on 100.
  if (centreVerticalement) y += Arrondi(hauteur / 2.0);
  for (size_t i = 0; i < lignes.size(); ++i) {
    int gauche = x;
    if (mode == 2)
      gauche = x + w - largeurs[i];
    else if (mode == 1)
      gauche = x + Arrondi((w - largeurs[i]) / 2.0);
    // Line i's top is i cell heights below the block's top, y − hauteur.
    canvas.TextOut(gauche, y - hauteur + static_cast<int>(i) * h, lignes[i]);
  }
  if (cadre) {
    // The fifth corner repeats the first to close the outline.
    const platform::Point coins[] = {{x, y - hauteur}, {x + w, y - hauteur}, {x + w, y}, {x, y}, {x, y - hauteur}};
    canvas.Polyline(coins);
  }
}

platform::Rect BoiteTexteMultiLigne(const platform::Canvas& canvas, const std::string& texte, int x, int y,
                                    bool centreVerticalement, int mode) {
  // An empty rectangle, matching the nothing DessineTexteMultiLigne draws for a blank text.
  if (EstBlanc(texte)) return {};
  std::vector<std::string> lignes = DecoupeLignes(texte);
  if (mode & 0x80) {
    std::string une;
    for (size_t i = 0; i < lignes.size(); ++i) une += (i ? " " : "") + lignes[i];
    lignes = {une};
  }
  int w = 0;
  for (const std::string& l : lignes) w = std::max(w, canvas.TextWidth(l));
  const int hauteur = static_cast<int>(lignes.size()) * canvas.TextHeight("T");
  if (centreVerticalement) y += Arrondi(hauteur / 2.0);
  return {x, y - hauteur, x + w, y};
}

platform::Rect BoiteTexteTourne(const platform::Canvas& canvas, double x, double y, double angle,
                                const std::string& texte) {
  return BoiteCelluleTournee(x, y, angle, canvas.TextWidth(texte), canvas.TextHeight("T"));
}

platform::Rect BoiteCelluleTournee(double x, double y, double angle, double w, double h) {
  const double s = std::sin(angle), c = std::cos(angle);
  // The start point is moved one cell height across the writing direction. Screen y points down,
  // so subtracting w·s turns the text counter-clockwise. At angle 0, with x = 10, y = 50, w = 40
  // and h = 12, the corners are (10,38), (50,38), (50,50) and (10,50), giving the rectangle {10,
  // 38, 50, 50}.
  const int px = Arrondi(x - h * s), py = Arrondi(y - h * c);
  const int xs[] = {px, px + Arrondi(w * c), px + Arrondi(w * c + h * s), px + Arrondi(h * s)};
  const int ys[] = {py, py - Arrondi(w * s), py - Arrondi(w * s - h * c), py + Arrondi(h * c)};
  return {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
          *std::max_element(ys, ys + 4)};
}

void TexteTourne(platform::Canvas& canvas, double x, double y, double angle, const std::string& texte,
                 bool encadre) {
  const double h = canvas.TextHeight("T");
  const platform::CanvasFont ancienne = canvas.Font;
  // Radians to tenths of a degree: π/2 gives 900.
  canvas.Font.Escapement = Arrondi(angle * 180 / std::numbers::pi * 10);
  const double s = std::sin(angle), c = std::cos(angle);
  const int px = Arrondi(x - h * s), py = Arrondi(y - h * c);
  canvas.TextOut(px, py, texte);
  if (encadre) {
    const double w = canvas.TextWidth(texte);
    const platform::Point boite[] = {
        {px, py},
        {px + Arrondi(w * c), py - Arrondi(w * s)},
        {px + Arrondi(w * c + h * s), py - Arrondi(w * s - h * c)},
        {px + Arrondi(h * s), py + Arrondi(h * c)},
        {px, py},
    };
    canvas.Polyline(boite);
  }
  // Restores the whole font, undoing the escapement change.
  canvas.Font = ancienne;
}

void DessineEtiquettesSurFond(platform::Canvas& canvas, const std::vector<EtiquetteGrille>& etiquettes,
                              platform::Colour fond) {
  // The brush and the escapement are saved, and restored after the loop. The solid brush in the
  // background colour gives each label its background cell.
  const platform::CanvasBrush brosse = canvas.Brush;
  const int32_t escapement = canvas.Font.Escapement;
  canvas.Brush = {fond, platform::BrushStyle::Solid};
  for (const EtiquetteGrille& e : etiquettes) {
    canvas.Font.Escapement = e.Escapement;
    canvas.TextOut(e.X, e.Y, e.Texte);
  }
  canvas.Font.Escapement = escapement;
  canvas.Brush = brosse;
}

}  // namespace foundation
