#pragma once
// cavtool vue3d FILE.cav OUT.png [--lignes] [--sans-axes] [--largeur W
// --hauteur H]: the 3D view of the document's network as its window builds
// it on opening (walls, or with --lignes the shots' and splay shots' lines;
// --sans-axes hides the envelope's axes), one frame rendered on a memory
// context (EGL pbuffer) of W × H (default the viewer's 1081 × 593) with a
// black background, written as a PNG picture.  Printed on standard output:
//   etendue XMIN XMAX YMIN YMAX ZMIN ZMAX   the network's extents (metres)
//   camera X Y Z                           the camera in scene coordinates
//   cible X Y Z                            the target cube, likewise
//   projection M0 ... M15                  the projection matrix OpenGL held
//   vue M0 ... M15                         the view matrix (column major)
//   ligne;CAVITE;ORIGINE;X;Y;Z;FIN;X;Y;Z   each shot line built, its stations
//   radiante;CAVITE;STATION;X;Y;Z          each splay line, its station and end
// so that a picture can be checked from outside the program.
#include <string>
#include <vector>

namespace cavtool {

// Built with the GUI only.  0 done, 1 failed (said on standard error), 2
// a usage error.
int Vue3D(const std::vector<std::string>& a);

}  // namespace cavtool
