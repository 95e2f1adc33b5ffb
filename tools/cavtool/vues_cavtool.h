#pragma once
// cavtool plan FILE.cav OUT.png [--largeur W --hauteur H] and cavtool coupe
// FILE.cav CAVITE OUT.png: the plan of the document's caves, or the named
// cave's developed elevation, drawn by the views' own model (no window)
// framed on the whole network, written as a PNG picture; the view transform
// printed on standard output:
//   origine X Y     the ground point (plan X Y, or elevation SlH Z) at the
//                   picture's top-left pixel corner
//   echelle E       pixels per metre (x grows to the right, y downward)
// so that a pixel is round((X - Xo) * E), round((Yo - Y) * E).
//
// cavtool imprime FILE.cav OUT.pdf|OUT.jpg [--mise-en-page N] [--dpi D]:
// the plan layout N of the document (from 1, default the first; without
// layouts, the plan on one A4 portrait page) printed through the page
// renderer: to the built-in PDF printer at D dots per inch (default its own
// resolution) writing OUT.pdf, or exported as JPEG files (OUT.jpg for one
// page, OUT-1.jpg, OUT-2.jpg ... for several).  Each page printed on standard
// output:
//   page N L H [cadre XB YB XH YH]
// its size in dots (portrait or landscape as printed) and, for the PDF, the
// frame corners the renderer recorded (lower left, upper right), in dots of
// the page.
//
// cavtool mise-en-page FILE.cav [N]: the sheet items of the plan layout N
// (from 1, default 1) as the document stores them, in layout units
// (thousandths of a printer dot, Y upward from the page's foot), one line
// each:
//   echelle E                      the print scale 1/E
//   cartouche XOrig YOrig          each title block holding text
//   barre XOrig YOrig LARGEUR      the scale bar, its length in metres
//   legende XOrig YOrig            the legend of patterns
//   fleche XOrig YOrig HAUTEUR     the north arrow
//   masque XOrig YOrig L H         each mask, its width and height
// absent items left out.  So a test finds where the renderer puts them
// without reading the picture.
//
// cavtool image FILE OUT.png [--largeur W --hauteur H]: a picture (an SVG
// drawing, a scan) drawn through the windows' own loader (for an SVG
// drawing: the size bound, the gate, then the drawing engine in its own
// process), at its own size or at W x H pixels, written as a PNG picture;
// exit 1 with the loader's refusal on standard error.
#include <string>
#include <vector>

namespace cavtool {

// Built with the GUI only.  0 done, 1 failed (said on standard error), 2
// a usage error.
int VuePlan(const std::vector<std::string>& a);
int VueCoupe(const std::vector<std::string>& a);
int Imprime(const std::vector<std::string>& a);
int ElementsMiseEnPage(const std::vector<std::string>& a);
int DessineImage(const std::vector<std::string>& a);

}  // namespace cavtool
