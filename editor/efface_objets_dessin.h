#pragma once
// The purge of the stored elements marked for deletion in a drawing being
// edited: each list is purged in one pass, however many are marked.
namespace drawing {
class TDonneesDessinBasique;
class TListeDonneesDessin;
}

namespace editor {

// Every element that is no longer visible (no pattern) is first marked;
// marked fills are removed, and in the fills left their invisible lines are
// unmarked (a fill keeps its hidden outline); then marked texts, marked
// lines (taken out of every fill they bound) and marked symbols; sections
// whose Effacer is set; offset parts marked, after their elements lost
// their watermark flag.
void EffaceObjetsDessin(drawing::TDonneesDessinBasique& dessin);
// The same for the elements of one element list (a cross section's).
void EffaceElementsDessin(drawing::TListeDonneesDessin& l);

}  // namespace editor
