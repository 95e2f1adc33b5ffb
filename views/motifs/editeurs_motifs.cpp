/*
 * Sends the editing of a pattern entry to a modal dialog chosen by its kind, and reports whether
 * such an editor exists. InstalleEditeursMotifs must run before the drawing side calls its
 * EditeMotif port, which then reaches EditeMotifQt. Symbols, north arrows and surface symbols go
 * on through the views' EditeurSymbole port, so whether they can be edited and how both depend on
 * that port being set.
 */
#include "views/motifs/editeurs_motifs.h"

#include <QApplication>

#include "drawing/fonte.h"
#include "drawing/objet_trait.h"
#include "drawing/ports_motifs.h"
#include "drawing/texture.h"
#include "views/motifs/dessin_fontes_dlg.h"
#include "views/motifs/edit_texture_dlg.h"
#include "views/motifs/edit_trait_dlg.h"
#include "drawing/contexte_drawing.h"
#include "drawing/def_symbole.h"
#include "views/contexte_views.h"

namespace views {

using drawing::TTypeMotif;

bool EditeurMotifDisponible(TTypeMotif type) {
  // These three kinds can be edited only while the views' EditeurSymbole port holds a callable,
  // which is what its bool conversion tests.
  if (type == TTypeMotif::tmSymbole || type == TTypeMotif::tmNord || type == TTypeMotif::tmSurface)
    return static_cast<bool>(ContexteViews().Ports.EditeurSymbole);
  return type == TTypeMotif::tmTrait || type == TTypeMotif::tmRempli || type == TTypeMotif::tmTexture ||
         type == TTypeMotif::tmFonte;
}

bool EditeMotifQt(drawing::TObjetMotifdeBase& motif) {
  QWidget* parent = QApplication::activeWindow();
  switch (motif.TypeMotif) {
    case TTypeMotif::tmTrait:
    case TTypeMotif::tmRempli:
      // Both the kind tag and the dynamic type are checked: an entry tagged as a line style whose
      // object is not a TObjetTrait reaches the break and returns false, as if cancelled.
      if (auto* trait = dynamic_cast<drawing::TObjetTrait*>(&motif)) {
        TEditTraitDlg d(parent, *trait);
        return d.exec() == QDialog::Accepted;
      }
      break;
    case TTypeMotif::tmTexture:
      if (auto* texture = dynamic_cast<drawing::tTexture*>(&motif)) {
        TEditTextureDlg d(parent, *texture);
        return d.exec() == QDialog::Accepted;
      }
      break;
    case TTypeMotif::tmFonte:
      if (auto* fonte = dynamic_cast<drawing::TFontObjetType*>(&motif)) {
        TDessinFontesDlg d(parent, *fonte);
        return d.exec() == QDialog::Accepted;
      }
      break;
    case TTypeMotif::tmSymbole:
    case TTypeMotif::tmNord:
    case TTypeMotif::tmSurface:
      // The port is tested again here because it may be unset even when the type matches; without
      // it the entry counts as not edited.
      if (auto* symbole = dynamic_cast<drawing::TDefSymbole*>(&motif); symbole && ContexteViews().Ports.EditeurSymbole)
        return ContexteViews().Ports.EditeurSymbole(*symbole);
      break;
  }
  return false;
}

void InstalleEditeursMotifs() { drawing::ContexteDrawing().Ports.EditeMotif = EditeMotifQt; }

}  // namespace views
