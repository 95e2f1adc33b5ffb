#pragma once
// The temporary cave of the offset-part editor.  To edit an offset part the
// whole drawing editor is reused on a cave of its own: a cave added to the
// network and made active for the editor's life, holding only the part's
// shots (in the part's order) and their end stations, in lists that never
// own them (they are the real cave's), with the part standing in its plan
// slot and the part's display memory in its slot of the offset-part editor
// (code 18).
//
// One guard makes it and puts everything back when it goes, whatever
// happens, an exception included: the slot's former drawing, the part's
// reference shots, the cave out of the network, the active cave,
// EditionEcart, and on the real cave its shots' numbering, marks and the
// wall points of its stations (the editor computes the temporary cave's
// stations, which are the real cave's).  While it exists the network can be
// neither computed nor written (survey::TReseau::CaviteTemporaire).
//
// The part stands in the plan slot only: the elevation slot holds a long
// section, and the elevation editors are not built yet.
#include <memory>
#include <unordered_set>

#include "drawing/visees_dessin.h"

namespace drawing {
class TDonneesDessinBasique;
class TDonneesEcart;
}  // namespace drawing
namespace survey {
class TCavite;
class TPointSpeleo;
class TReseau;
}  // namespace survey

namespace editor {

class GardeCaviteEcart {
 public:
  // The editor's network's active cave is the real cave, whose shots the
  // part holds; no network or no active cave is a programming error.
  GardeCaviteEcart(drawing::TDonneesEcart& ecart, survey::TReseau* reseau);
  ~GardeCaviteEcart();
  GardeCaviteEcart(const GardeCaviteEcart&) = delete;
  GardeCaviteEcart& operator=(const GardeCaviteEcart&) = delete;

  // The temporary cave (active) and the cave that was active.
  survey::TCavite& Cavite() const { return *temporaire_; }
  survey::TCavite& CaviteReelle() const { return *reelle_; }
  // The editor's display memory of the temporary cave (code 18) into the
  // part, when the editor closes.
  void SauveAffichage();

 private:
  // Holds the references; the public constructor delegates to it, so that
  // the destructor puts back whatever the steps did, even when one throws.
  GardeCaviteEcart(drawing::TDonneesEcart& ecart, survey::TReseau& reseau);
  // The stations of a shot's ends, once each, into the gallery and the cave.
  void AjouteStation(survey::TPointSpeleo* p, std::unordered_set<const survey::TPointSpeleo*>& vues);

  drawing::TDonneesEcart& ecart_;
  survey::TReseau& reseau_;
  survey::TCavite* reelle_ = nullptr;
  survey::TCavite* temporaire_ = nullptr;  // in the network while set
  survey::TCavite* temporaireAvant_ = nullptr;
  bool editionAvant_ = false;
  bool editionFixee_ = false;
  // The plan slot's former drawing while the part stands there.
  std::unique_ptr<drawing::TDonneesDessinBasique> ancienDessin_;
  bool emplacementPris_ = false;
  drawing::TViseesDeRef viseesAvant_;
  bool viseesPrises_ = false;
};

}  // namespace editor
