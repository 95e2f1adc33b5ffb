#pragma once
// Import of a drawing, or part of one, and of a whole long section from
// another document.
//
// TImportDessin is the sequence ChargeDessinAutreReseau, CopieDessinImporte
// (once or more), TermineImportDessin.  Between loading and ending, the
// second network is current (so that a selection window draws it) and the
// open document's context waits in the frame.  The object's lifetime is the
// sequence: when its owner does not reach the ending (an exception, a window
// closed abnormally) the destructor runs it, so the open network, its
// document-wide objects and the equivalence lists always come back and the
// second network is freed.  Whether something was copied is a value of its
// own: the open document's modified flag ends as (before or copied).
#include <memory>
#include <string>
#include <unordered_map>

namespace survey {
class TCavite;
class TPointSpeleo;
class TReseau;
}  // namespace survey

namespace drawing {
class TDonneesCoupeLong;
class TDonneesDessinBasique;
class TListeDonneesDessin;
}  // namespace drawing

namespace formats {

class TCadreAutreReseau;
class TEquivalences;

class TImportDessin {
 public:
  TImportDessin();
  ~TImportDessin();
  TImportDessin(const TImportDessin&) = delete;
  TImportDessin& operator=(const TImportDessin&) = delete;

  // Reads the document, asks for its cave, pairs the shots and builds the
  // equivalence lists, then chooses the drawing of the current drawing kind
  // (in elevation, among the long sections: those of the current kind, or
  // with ToutesCoupes all but an empty first one).  The reason (if any) and
  // "Import abandonné" on failure.  The second network is current after it,
  // whatever the result.
  bool ChargeDessinAutreReseau(const std::string& chemin, bool ToutesCoupes);
  // Copies the selected, not yet copied objects of the chosen drawing into
  // the same drawing of the open active cave.
  void CopieDessinImporte();
  // Moves the used shared objects when something was copied, frees the
  // equivalence lists and the second network, and puts the open document's
  // context back.  Runs once; later calls do nothing.
  void TermineImportDessin(bool copie);

  // Something was copied since loading.
  bool Copie() const { return copie_; }
  // After a successful load and until the end: the chosen cave of the
  // second document, its drawing the copies come from, and (in elevation)
  // the chosen section; none after the end.
  survey::TCavite* CaviteSource() const { return source_; }
  drawing::TDonneesDessinBasique* DessinSource() const;
  drawing::TDonneesCoupeLong* CoupeChoisie() const { return coupe_; }
  // The open network (none before loading or without an open document).
  survey::TReseau* ReseauOuvert() const;

  // The copy of the selected content of a stored drawing, and of an element
  // list (each object once: its copy mark is set).
  void CopieSelectionDessin(drawing::TDonneesDessinBasique& source, drawing::TDonneesDessinBasique& dest);
  void CopieElementsSelectionnes(drawing::TListeDonneesDessin& source, drawing::TListeDonneesDessin& dest);
  // The open document's station equivalent to a station of the second one:
  // a surface point's equivalent surface point; otherwise the same end of
  // the equivalent of the first shot of the source cave that starts or ends
  // at it and has one; none.
  survey::TPointSpeleo* EquivalentPointCoupe(survey::TPointSpeleo* p);

  // The cross sections are copied with the drawing (the process-wide
  // cross-section copy flag of the callers).
  bool CopieCoupes = true;

 private:
  void IndexeStations();

  std::unique_ptr<TCadreAutreReseau> cadre_;
  std::unique_ptr<TEquivalences> equiv_;
  survey::TCavite* source_ = nullptr;
  drawing::TDonneesCoupeLong* coupe_ = nullptr;
  bool charge_ = false;
  bool termine_ = false;
  bool copie_ = false;
  bool stationsIndexees_ = false;
  std::unordered_map<const survey::TPointSpeleo*, survey::TPointSpeleo*> stations_;
};

// Imports a whole long section of another document, with its drawing, into
// the open active cave (the current drawing kind becomes developed
// elevation).  nomCoupe receives the imported section's name.
bool ImporteCoupeLong(const std::string& chemin, std::string* nomCoupe = nullptr);

}  // namespace formats
