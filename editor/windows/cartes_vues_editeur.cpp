/*
 * Adapts the editor's map state to the views' map panel. Every query and change goes through
 * ContexteEditor().Cartes, whose CartesReseau list may be absent, so each method checks it and
 * falls back to zero, -1, an empty name, full opacity or no change. Opacity reads and writes apply
 * to the map at NumCarteActive. Adding a map runs the raster calibration window modally and
 * appends a TImageNotes loaded from its result. InstalleCartesDesVues puts an instance in the
 * views' ports.
 */
#include "editor/windows/cartes_vues_editeur.h"

#include <QApplication>
#include <memory>

#include "drawing/ports_motifs.h"
#include "editor/calage_raster.h"
#include "editor/contexte_editor.h"
#include "editor/windows/fiche_cale_note.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/reseau.h"
#include "views/contexte_views.h"

namespace editor {

namespace {

// Null when there is no map list; otherwise whatever UneNote gives for i, so callers test a single
// pointer.
TImageNotes* Carte(int i) {
  TListeNotes* liste = ContexteEditor().Cartes.CartesReseau;
  return liste ? liste->UneNote(i) : nullptr;
}

}  // namespace

int TCartesVuesEditeur::Nombre() const { return ContexteEditor().Cartes.CartesReseau ? ContexteEditor().Cartes.CartesReseau->Count() : 0; }

// -1 when Carte gives nothing for the stored active number, so the panel is never handed a number
// that names no map.
int TCartesVuesEditeur::Active() const { return Carte(ContexteEditor().Cartes.NumCarteActive) ? ContexteEditor().Cartes.NumCarteActive : -1; }

std::string TCartesVuesEditeur::NomImage(int i) const {
  const TImageNotes* n = Carte(i);
  return n ? n->NomImage : std::string();
}

bool TCartesVuesEditeur::ActiveCarte(int Num) {
  return ContexteEditor().Cartes.CartesReseau && ContexteEditor().Cartes.CartesReseau->ActiveCarte(Num);
}

bool TCartesVuesEditeur::AfficheCarte() const { return ContexteEditor().Cartes.AfficheCarte; }

void TCartesVuesEditeur::FixeAfficheCarte(bool affiche) { ContexteEditor().Cartes.AfficheCarte = affiche; }

uint8_t TCartesVuesEditeur::Opacite() const {
  const TImageNotes* n = Carte(ContexteEditor().Cartes.NumCarteActive);
  // 255, fully opaque, when no map is active.
  return n ? n->Opacite : 255;
}

void TCartesVuesEditeur::FixeOpacite(uint8_t opacite) {
  if (TImageNotes* n = Carte(ContexteEditor().Cartes.NumCarteActive)) n->Opacite = opacite;
}

void TCartesVuesEditeur::Supprime(int i) {
  TListeNotes* liste = ContexteEditor().Cartes.CartesReseau;
  // A failed removal leaves NumCarteActive untouched; on success it follows the list's own
  // NoteActive, which the removal may have moved.
  if (!liste || !liste->Supprime(liste->UneNote(i))) return;
  ContexteEditor().Cartes.NumCarteActive = liste->NoteActive;
}

bool TCartesVuesEditeur::AjouteCarte(const std::string& fichier, const survey::TReseauTenu& vue) {
  TListeNotes* liste = ContexteEditor().Cartes.CartesReseau;
  if (!liste) return false;
  std::string proj;
  // An empty projection and zone -1 are what the calibration window gets for a view with no
  // network.
  int32_t fuseau = -1;
  if (const survey::TReseau* reseau = vue.Reseau()) {
    proj = reseau->Projection;
    fuseau = reseau->NumFuseau;
  }
  TCalageImage calage;
  {
    // The window gives the view transform back when it goes, before the
    // map is placed.
    auto f = views::TFicheGraphique::Cree<TFicheCaleRaster>(vue, QApplication::activeWindow(), fichier, proj, fuseau);
    // An invalid TIFF or a Cancel adds nothing; the window is destroyed at the closing brace,
    // before the map is loaded.
    if (!f->Noyau().TiffValide || f->Execute() != QDialog::Accepted) return false;
    calage = f->CalageTmp->CalageImage();
  }
  auto carte = std::make_unique<TImageNotes>();
  // A calibration that was not computed, or a map that fails to load, returns false, and the
  // unique_ptr frees the unused map.
  if (!calage.Calcule || !carte->ChargeCarte(calage)) return false;
  liste->Add(std::move(carte));
  return true;
}

void TCartesVuesEditeur::SignaleModification() { drawing::SignaleDocumentModifie(); }

void InstalleCartesDesVues() { views::ContexteViews().Ports.CartesVues = std::make_shared<TCartesVuesEditeur>(); }

}  // namespace editor
