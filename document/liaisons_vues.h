#pragma once
// The view links of the document: the network's background maps (editor)
// and plan page layouts (views) become the network's parts, with the layout
// class of long sections, the drawings' display configuration (background
// images and SVG drawings) and what the layout model asks of the open
// network.  Included by document/ and app/ only; the others install the
// links through document/composition.h.

#include <string>

namespace drawing {
class TRelogeMotifs;
}  // namespace drawing

namespace document {

// The maps and layouts parts and the views' ports.  Installed after the
// model links' drawings: references into a replaced library then follow
// into the caves' drawings and into the plan page layouts.
void InstalleLiaisonsVues();
// References into a replaced library follow into the plan page layouts.
void RelogeMisesEnPage(const drawing::TRelogeMotifs& reloge);

// Imports chosen page layouts of another document into the open document's
// layout list of the current drawing kind: each one deep-copied with its
// pages, its page corners converted into the open network's system in plan,
// its patterns taken from the open library (entries without an equivalent
// dropped), its caves and elevation blocks cleared and its reference set to
// the open active cave.  True when a layout was imported.
bool ImporteMisesEnPage(const std::string& chemin);

}  // namespace document
