#pragma once
// Temporary cuts of the live network, made by the loop windows to see a
// chain or a loop open: one end of a shot is redirected to a substitute
// station (survey::PointSubstitut) that stands in for the real one, at its
// position, in the shot's gallery.
//
// The cuts of a window are held by one guard (GardeCoupes), a member of the
// window: closing it, an exception or any early return undoes them.  The
// undo finds each substitute wherever it lies (a gallery created meanwhile
// may hold it), gives every shot ending on it its real station back, frees
// it (with the gallery it was left alone in) and rebuilds the stations of
// the caves concerned.  Closing the window then computes the network again,
// so that every station has back the coordinates it had; when that
// computation fails, or when the guard goes without the window closing (an
// exception), what the computations store (the stations' coordinates, the
// shots' attachment kind) is put back as it was before the first cut.
// While cuts are in force the shots of a cut cave are walked as plain shots
// (attachment kind 0): a cut may leave a loop-closing shot as the only way
// to a station.  Undoing the last cut gives every shot its own attachment
// kind back before the stations are rebuilt.  A cut or an undo leaves
// DocumentModifie as it found it.  A substitute never reaches a file: the
// document writer refuses one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace survey {
class TCavite;
class TPointSpeleo;
class TReseau;
class TVisee;
}  // namespace survey

namespace views {

// A cut: the shot ViseePoint of the cave CavitPt ends (or starts) at
// PtVirtuel in place of PtReel.
struct TDuoPoints {
  survey::TPointSpeleo* PtReel = nullptr;
  survey::TPointSpeleo* PtVirtuel = nullptr;  // held by a gallery of the network
  survey::TVisee* ViseePoint = nullptr;
  survey::TCavite* CavitPt = nullptr;
};

class GardeCoupes {
 public:
  // The cuts of the network given (none: nothing is ever cut).
  explicit GardeCoupes(survey::TReseau* reseau);
  // Undoes what is left, without computing: what the computations store is
  // put back as it was before the first cut (the window's closing,
  // RetablitTout, computes the network again).
  ~GardeCoupes();
  GardeCoupes(const GardeCoupes&) = delete;
  GardeCoupes& operator=(const GardeCoupes&) = delete;

  // The shot's end that is reel goes to a new substitute named reel's name +
  // " (Bis)", at reel's X, Y and Z, added to the shot's gallery (reel's when
  // the shot has none); with associe, reel is the substitute's associated
  // loop station.  The cave's stations are not rebuilt (ReGenereCavites).
  // None when the shot has no end at reel or no gallery can hold it.
  const TDuoPoints* Coupe(survey::TVisee& v, survey::TPointSpeleo& reel, bool associe);
  // Undoes cut i and rebuilds the stations of its cave; the network is not
  // computed.
  void Retablit(size_t i);
  // Undoes every cut, rebuilds the stations of the caves concerned and
  // computes the network again.
  void RetablitTout();
  // Rebuilds the stations of the caves cut or restored since the last call.
  void ReGenereCavites();

  // Called before any cut is undone: the window lets go of the drawing
  // objects that show the substitutes (they are freed by the undo).
  std::function<void()> AvantRetablissement;

  const std::vector<TDuoPoints>& Coupes() const { return coupes_; }
  bool Vide() const { return coupes_.empty(); }
  // The cut whose shot is v, -1 when none.
  int CoupeDeVisee(const survey::TVisee* v) const;

 private:
  // What the computations store, as it was before the first cut.
  struct Position {
    survey::TPointSpeleo* Point;
    double X, Y, Z, Slh;
  };
  struct Rattachement {
    survey::TVisee* Visee;
    int32_t Type;
  };
  void SauveEtatCalcule();
  void RestaureEtatCalcule() const;
  void RestaureRattachements() const;
  // While a cave is cut its shots are walked as plain shots: a loop-closing
  // shot may now be the only way to a station, and the walk never follows
  // one to a station it has not reached (the station would be lost).
  static void OublieRattachements(survey::TCavite* c);
  void Defait(const TDuoPoints& d);
  void Modifiee(survey::TCavite* c);

  survey::TReseau* reseau_;
  std::vector<TDuoPoints> coupes_;
  std::vector<survey::TCavite*> cavitesModifiees_;
  std::vector<Position> positions_;
  std::vector<Rattachement> rattachements_;
};

}  // namespace views
