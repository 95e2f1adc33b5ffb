#pragma once
// Canvas text routines: measures of a text in a font, a block of lines
// written above a point, and a text turned by an angle.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace foundation {

// Pixel width of the text in the font.
int LargeurTexteFonte(const platform::CanvasFont& fonte, const std::string& texte);
// Pixel height of "T" in the font (the height of a text cell).
int HauteurTexteFonte(const platform::CanvasFont& fonte);

// Writes the lines of a text in the canvas font as a block whose bottom is at
// y (centred on y when centreVerticalement), its left edge at x.  Mode 0
// aligns the lines on the left, 1 centres them, 2 aligns them on the right;
// bit 0x80 first joins all lines into one (then they start at x).  With
// cadre, the block's rectangle is outlined with the pen.  Nothing is drawn
// for a blank text.
void DessineTexteMultiLigne(platform::Canvas& canvas, const std::string& texte, int x, int y, bool cadre,
                            bool centreVerticalement, int mode);

// Writes the text turned by the angle (radians, counter-clockwise), its start
// moved from (x, y) by one text height across the writing direction, with a
// box around it when encadre; the canvas font is left as it was.
void TexteTourne(platform::Canvas& canvas, double x, double y, double angle, const std::string& texte,
                 bool encadre);

// The pixels the text's cells cover when written by those routines with
// the same arguments in the canvas font: the block's rectangle, and the
// box around the turned text; an empty rectangle for a blank block.
platform::Rect BoiteTexteMultiLigne(const platform::Canvas& canvas, const std::string& texte, int x, int y,
                                    bool centreVerticalement, int mode);
platform::Rect BoiteTexteTourne(const platform::Canvas& canvas, double x, double y, double angle,
                                const std::string& texte);
// The same box for a text of that width and cell height (pixels).
platform::Rect BoiteCelluleTournee(double x, double y, double angle, double largeur, double hauteur);

// A label of a grid or of ticks: its text, the top-left corner of its cell
// (TextOut's point) and the font's escapement (tenths of a degree).
struct EtiquetteGrille {
  int32_t X = 0, Y = 0;
  int32_t Escapement = 0;
  std::string Texte;
};
// The labels written after every line of their grid, each on a cell of the
// background colour: no line crosses a label.  The canvas font's escapement
// and brush are left as they were.
void DessineEtiquettesSurFond(platform::Canvas& canvas, const std::vector<EtiquetteGrille>& etiquettes,
                              platform::Colour fond);

}  // namespace foundation
