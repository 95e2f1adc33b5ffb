#pragma once
// The watermark of an offset part: which of its lines and fills are shown
// faded at their true place in the main drawing (the model of the
// watermarks window, editor/windows/fiche_filigranes.h), and the watermark
// copies of a window's layers kept in step with the elements' flags.
//
// While the choice is made, an element's Selecte says it is chosen and a
// pattern's Selecte that its pattern is; both are cleared when the choice
// ends.  A line is in the watermark when its box ("Habillages" for a
// dressing line, "Motifs" otherwise) is checked and it is visible, chosen
// and of a chosen pattern; a fill when "Remplissages" is checked and it is
// chosen and of a chosen pattern, and then its bounding lines are in too.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace drawing {
class TDonneesEcart;
class TJeuCalques;
class TListeDonneesDessin;
class TObjetDessin;
class TObjetDonneesBasique;
class TObjetMotifdeBase;
}  // namespace drawing

namespace editor {

// White: the colour of a part without watermark.
inline constexpr uint32_t CouleurSansFiligrane = 0xFFFFFF;

class TChoixFiligranes {
 public:
  // An existing watermark (its colour not white) has its flags and colour
  // saved; a new one takes the current watermark colour.  Then the set-up:
  // the boxes, the three pattern lists in order of first use, the chosen
  // objects and patterns; then the choice applied.
  explicit TChoixFiligranes(drawing::TDonneesEcart& ecart);

  drawing::TDonneesEcart& UnEcart;
  drawing::TListeDonneesDessin& UnDessin;
  // The line patterns, fill patterns and dressing-line patterns of the part,
  // each once, in order of first use.
  std::vector<drawing::TObjetMotifdeBase*> MotifsLst, RemplisLst, HabLst;
  bool RectifFilig = false;
  uint32_t SauveCouleur = CouleurSansFiligrane;
  // The boxes "Motifs", "Remplissages", "Habillages" ("Symboles" and
  // "textes" change nothing).
  bool Motifs = true, Remplissages = false, Habillages = false;

  // The flags from the boxes, the chosen objects and patterns.
  void AppliqueChoix();
  // A box changed, with its rule (unchecking "Motifs" unchecks
  // "Remplissages", checking "Remplissages" checks "Motifs"), then the
  // choice applied.
  void CocheMotifs(bool coche);
  void CocheRemplissages(bool coche);
  void CocheHabillages(bool coche);
  // A pattern of the list chosen or not, with every visible line and every
  // fill of it; then the choice applied.
  void ChoisitMotif(drawing::TObjetMotifdeBase* motif, bool choisi);
  // A watermark copy's element no longer chosen (a line that bounds fills:
  // its first fill instead); the patterns' marks made again from the
  // objects still chosen; then the choice applied.
  void EnleveObjet(drawing::TObjetDonneesBasique* element);
  // The patterns the list shows: those of the checked boxes, lines, fills,
  // dressing lines.
  std::vector<drawing::TObjetMotifdeBase*> MotifsAffiches() const;
  // The part's colour (a new one from the colour dialog, or the setting).
  void ChangeCouleur(uint32_t couleur);
  // OK: the flags fixed once more; a new watermark's colour becomes the
  // current one.  Cancel: an existing watermark's flags and colour as they
  // were, or a new one removed (no flag, white).  Both end the choice: no
  // element and no listed pattern stays chosen.
  void Valide();
  void Annule();

 private:
  void Prepare();
  void FinChoix();
  // The patterns' marks from the chosen visible lines and fills.
  void MarquesDesObjets();
};

// The watermark copies of a part in a window's layers (odAutreNiveau), each
// tied to its element: made again all at once, or only those whose flag
// changed since, which gives the same copies.
class TCopiesFiligrane {
 public:
  TCopiesFiligrane(drawing::TDonneesEcart& ecart, drawing::TJeuCalques& calques);
  // The part's copies removed and made again from the flags (after a colour
  // change, or to start).
  void RefaitTout();
  // The copies of the elements that left the watermark removed, those of
  // the elements that came made.
  void MajCopies();
  // The element of a copy of the part; none for another object.
  drawing::TObjetDonneesBasique* ElementDe(const drawing::TObjetDessin* copie) const;

 private:
  void Retire(const std::vector<drawing::TObjetDessin*>& copies);
  drawing::TDonneesEcart& ecart_;
  drawing::TJeuCalques& calques_;
  std::unordered_map<const drawing::TObjetDonneesBasique*, drawing::TObjetDessin*> copies_;
  std::unordered_map<const drawing::TObjetDessin*, drawing::TObjetDonneesBasique*> elements_;
};

}  // namespace editor
