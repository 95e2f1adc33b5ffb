/*
 * Writes and reads a drawing's annexes, the calibrated images and SVG backgrounds, and keeps
 * TListeFDP, one list of both kinds with a single active background. Writing, reading and
 * rebuilding the list each point the editor context's current SVG list at the annexes in hand, and
 * the context's active SVG index moves with it. TConfig's destructor clears both when its own list
 * is current, so the context never points into a freed list. In TListeFDP images come first, then
 * SVG drawings, so SVG k sits at position image count + k.
 */
#include "editor/config.h"

#include <algorithm>

#include "editor/reprojection.h"
#include "editor/contexte_editor.h"

namespace editor {

using foundation::TFlux;

// --- Annexes ------------------------------------------------------------------

TConfig::~TConfig() {
  ContexteAnnexes& a = ContexteEditor().Annexes;
  // Another config's list, when current, is left alone.
  if (a.ListeSVGCourante == &ListeSVG) {
    a.ListeSVGCourante = nullptr;
    a.SVGActifCourant = -1;
  }
}

bool TConfig::EcritObjet(TFlux& f) {
  ContexteEditor().Annexes.ListeSVGCourante = &ListeSVG;
  // Stops at the first failed write; true only when the whole record was written.
  if (!(f.EcritInteger(ListeNotes.Count()) && ListeNotes.EcritImages(f))) return false;
  if (!f.EcritInteger(static_cast<int32_t>(ListeSVG.size()))) return false;
  for (const auto& d : ListeSVG)
    if (!d->EcritObjet(f)) return false;
  return true;
}

bool TConfig::LitObjet(TFlux& f) {
  ContexteEditor().Annexes.ListeSVGCourante = &ListeSVG;
  // Starts empty, so a failed read leaves only the drawings read before the failure.
  ListeSVG.clear();
  SVGActif = -1;
  bool ok = ListeNotes.LitImages(f);
  int32_t n = 0;
  ok = ok && f.LitInteger(n);
  if (ok && n > 0) {
    // Rejects a count the remaining bytes cannot hold at TailleMinDessinSVG each, before anything
    // is allocated; for example with 100 bytes left and a minimum of 40, a count of 3 fails. Zero
    // or a negative count reads no drawing.
    if (static_cast<uint64_t>(n) > f.Restant() / TailleMinDessinSVG) {
      ok = false;
    } else {
      for (int32_t i = 0; ok && i < n; ++i) {
        auto d = std::make_unique<TDessinSVG>();
        ok = d->LitObjet(f);
        // A drawing that fails to read is dropped; those read before it stay.
        if (ok) ListeSVG.push_back(std::move(d));
      }
    }
  }
  // The record keeps no active background: the last image and the last SVG
  // drawing are, as every background is active once added.  An editor then
  // shows one of them at once (the SVG drawing when there is one).
  ListeNotes.NoteActive = ListeNotes.Count() - 1;
  // With no drawing read this is -1, none active; NoteActive is likewise -1 when there is no
  // image.
  SVGActif = static_cast<int32_t>(ListeSVG.size()) - 1;
  return ok;
}

void TConfig::ChangeProjectionConfig(const std::string& AncienProj, int32_t AncienFuseau,
                                     const std::string& NouveauProj, int32_t NouveauFuseau,
                                     TBilanReprojection* bilan) {
  // The same b collects failures from the images and from every SVG drawing.
  BilanLocal b(bilan);
  ListeNotes.ChangeProjection(AncienProj, AncienFuseau, NouveauFuseau, NouveauProj, &*b);
  // The callee takes old system, old zone, new zone, new system, so the two new arguments are
  // given in that order.
  for (const auto& d : ListeSVG) d->ChangeProjectionSVG(AncienProj, AncienFuseau, NouveauFuseau, NouveauProj, &*b);
}

TConfig* AnnexesDe(drawing::TConfigDessin* config) {
  // A null configuration or one of another type gives null.
  auto* c = dynamic_cast<TConfigEditeur*>(config);
  return c ? &c->Config : nullptr;
}

// --- Background list ------------------------------------------------------------

bool TListeFDP::EstSVG(int i) const {
  // False for an index out of range as well as for an image.
  return i >= 0 && i < Count() && std::holds_alternative<TDessinSVG*>(Fonds[static_cast<size_t>(i)]);
}

TImageNotes* TListeFDP::UneImage(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  // get_if gives null when the entry holds the other kind.
  const auto* p = std::get_if<TImageNotes*>(&Fonds[static_cast<size_t>(i)]);
  return p ? *p : nullptr;
}

TDessinSVG* TListeFDP::UnSVG(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  const auto* p = std::get_if<TDessinSVG*>(&Fonds[static_cast<size_t>(i)]);
  return p ? *p : nullptr;
}

void TListeFDP::MAJ() { Reconstruit(nullptr); }
void TListeFDP::MAJ(const TImageNotes* vFDPActif) { Reconstruit(vFDPActif); }
void TListeFDP::MAJ(const TDessinSVG* vFDPActif) { Reconstruit(vFDPActif); }

// The active background is found by address, whichever of the two kinds it is.
void TListeFDP::Reconstruit(const void* actif) {
  Fonds.clear();
  iFDPActif = -1;
  // Without annexes the list stays empty with nothing active.
  if (!UneConfig) return;
  TConfig& c = *UneConfig;
  for (const auto& n : c.ListeNotes.Notes) Fonds.emplace_back(n.get());
  for (const auto& d : c.ListeSVG) Fonds.emplace_back(d.get());
  ContexteEditor().Annexes.ListeSVGCourante = &c.ListeSVG;
  if (actif)
    for (int i = 0; i < Count(); ++i) {
      // Each alternative's pointer becomes a const void*, so one comparison serves images and SVG
      // drawings.
      const void* p = std::visit([](auto* x) -> const void* { return x; }, Fonds[static_cast<size_t>(i)]);
      if (p == actif) {
        iFDPActif = i;
        return;
      }
    }
  const int32_t nSvg = static_cast<int32_t>(c.ListeSVG.size());
  const int32_t svg = ContexteEditor().Annexes.SVGActifCourant;
  // With 2 images and SVGActifCourant 1 the active index is 3; an SVG index out of range falls
  // back to the active image, and nothing is active when neither is valid.
  if (nSvg > 0 && svg >= 0 && svg < nSvg)
    iFDPActif = c.ListeNotes.Count() + svg;
  else if (c.ListeNotes.NoteActive >= 0 && c.ListeNotes.NoteActive < c.ListeNotes.Count())
    iFDPActif = c.ListeNotes.NoteActive;
}

void TListeFDP::AjouteFDP(std::unique_ptr<TImageNotes> Item) {
  if (!UneConfig || !Item) return;
  TImageNotes* p = UneConfig->ListeNotes.Add(std::move(Item));
  // The new image is the last, hence count minus one.
  UneConfig->ListeNotes.NoteActive = UneConfig->ListeNotes.Count() - 1;
  MAJ(p);
}

void TListeFDP::AjouteFDP(std::unique_ptr<TDessinSVG> Item) {
  if (!UneConfig || !Item) return;
  TDessinSVG* p = Item.get();
  UneConfig->ListeSVG.push_back(std::move(Item));
  // The context's active SVG index is set, not SVGActif.
  ContexteEditor().Annexes.SVGActifCourant = static_cast<int32_t>(UneConfig->ListeSVG.size()) - 1;
  MAJ(p);
}

void TListeFDP::ActiveDansSaListe() {
  if (!UneConfig || iFDPActif < 0 || iFDPActif >= Count()) return;
  const int32_t nImages = UneConfig->ListeNotes.Count();
  // SVG positions are shifted by the image count: position 4 with 3 images is SVG 1.
  if (EstSVG(iFDPActif))
    ContexteEditor().Annexes.SVGActifCourant = iFDPActif - nImages;
  else
    UneConfig->ListeNotes.NoteActive = iFDPActif;
}

void TListeFDP::EnleveFDPActif() {
  if (!UneConfig || iFDPActif < 0 || iFDPActif >= Count()) return;
  TConfig& c = *UneConfig;
  const int i = iFDPActif;
  if (TDessinSVG* d = UnSVG(i)) {
    // The drawing is found in the annexes by address.
    const auto it = std::find_if(c.ListeSVG.begin(), c.ListeSVG.end(), [d](const auto& x) { return x.get() == d; });
    if (it != c.ListeSVG.end()) {
      const auto k = static_cast<int32_t>(it - c.ListeSVG.begin());
      c.ListeSVG.erase(it);
      // Keeps the context's active index on the same drawing: -1 when that drawing was erased, one
      // lower when it came after the erased one.
      if (ContexteEditor().Annexes.ListeSVGCourante == &c.ListeSVG) {
        int32_t& actif = ContexteEditor().Annexes.SVGActifCourant;
        if (actif == k)
          actif = -1;
        else if (actif > k)
          --actif;
      }
    }
  } else {
    c.ListeNotes.Supprime(UneImage(i));
  }
  // The entry is erased in place rather than rebuilt, so later positions shift down by one.
  Fonds.erase(Fonds.begin() + i);
  // Removing position 0 of three keeps 0 active, now the former second; removing position 2 makes
  // 1 active.
  iFDPActif = Fonds.empty() ? -1 : std::max(i - 1, 0);
  ActiveDansSaListe();
}

bool TListeFDP::Preced() {
  if (Fonds.empty()) return false;
  // At the first or last position the index stays and false is returned, yet the background is
  // still made active in its list.
  const bool bouge = iFDPActif > 0;
  if (bouge) --iFDPActif;
  ActiveDansSaListe();
  return bouge;
}

bool TListeFDP::Suivant() {
  if (Fonds.empty()) return false;
  const bool bouge = iFDPActif < Count() - 1;
  if (bouge) ++iFDPActif;
  ActiveDansSaListe();
  return bouge;
}

}  // namespace editor
