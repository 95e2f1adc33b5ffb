#include "editor/windows/contexte_editor_windows.h"

#include <memory>

#include "drawing/objet_motif_de_base.h"
#include "platform/contextes.h"
#include "survey/reseau.h"

namespace editor {

TContexteEditorWindows& ContexteEditorWindows() {
  static TContexteEditorWindows contexte;
  return contexte;
}

namespace {
[[maybe_unused]] const bool inscrit =
    platform::InscritContexte([] { return std::make_shared<GardeContexteEditorWindows>(); });

// A network that goes: the editor's current line style, fill, symbol and
// fonts that are entries of its library, and the station of the survey
// label, when it is one of its stations; the next editor takes its own
// library's first entries (TFicheDessinManu::ControleMotifsCourants).
[[maybe_unused]] const bool oubli = survey::InscritOubliReseau([](const survey::TReseau& reseau) {
  TReglagesEditeur& r = ContexteEditorWindows().Reglages;
  for (drawing::TObjetMotifdeBase** outil : {&r.TraitCourant, &r.RempliCourant, &r.SymboleCourant, &r.FonteCourante})
    if (reseau.DetientMotif(*outil)) *outil = nullptr;
  for (drawing::TObjetMotifdeBase*& f : r.FontesInfoTopo)
    if (reseau.DetientMotif(f)) f = nullptr;
  if (reseau.DetientPoint(r.PointInfoTopo)) r.PointInfoTopo = nullptr;
});
}  // namespace

}  // namespace editor
