#pragma once
// The altitude adjustment of the plan digitiser (TAjustementAlti), without
// its window: known altitudes typed at stations of a digitised cave are
// spread back along the survey, level after level.
//
// The cave's shots are cut into runs of consecutive stations.  The first
// station clicked is the reference (level 0, with every station behind it);
// each further station S, given its altitude, takes the next level with the
// stations on its way back to an already levelled station, which takes that
// level too.  The altitude error at S, divided by the way's length, gives
// each shot between two stations of the level a height correction
// (AjustementZ) proportional to its length.  Ending the adjustment writes
// the corrected shots back as horizontal length and height difference.
//
// Levels live in the stations (NiveauAltiDigit, -1: not levelled), the
// corrections in the shots (AjustementZ); both are working values, never
// stored.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace survey {
class TCavite;
class TPointSpeleo;
}  // namespace survey

namespace editor {

// The message of a level that no length joins to the levelled part.
inline constexpr const char* MessageAjustementSansLongueur =
    "Ajustement impossible : ce point n'est relié au point de référence par aucune longueur";

// How a stretch of a run is drawn: not levelled, levelled earlier, or the
// current level.
enum class TEtatTroncon { Gris, Vert, Rouge };

// A stretch of a run drawn in one state: its stations in order.
struct TTronconAlti {
  TEtatTroncon Etat = TEtatTroncon::Gris;
  std::vector<survey::TPointSpeleo*> Stations;
};

// The runs of a cave, one after the other in a single array of stations:
// run i is the stretch from its start to the next run's start.  Cutting the
// cave again reuses the arrays, so that no run costs an allocation.
class TLignesAlti {
 public:
  size_t size() const { return debuts_.size(); }
  bool empty() const { return debuts_.empty(); }
  std::span<survey::TPointSpeleo* const> operator[](size_t i) const {
    const size_t fin = i + 1 < debuts_.size() ? debuts_[i + 1] : stations_.size();
    return {stations_.data() + debuts_[i], fin - debuts_[i]};
  }
  // Every station of every run, run after run.
  const std::vector<survey::TPointSpeleo*>& Stations() const { return stations_; }

  void clear() {
    stations_.clear();
    debuts_.clear();
  }
  void reserve(size_t stations, size_t lignes) {
    stations_.reserve(stations);
    debuts_.reserve(lignes);
  }
  // A new run starting at p.
  void NouvelleLigne(survey::TPointSpeleo* p) {
    debuts_.push_back(static_cast<uint32_t>(stations_.size()));
    stations_.push_back(p);
  }
  // p at the end of the last run.
  void Ajoute(survey::TPointSpeleo* p) { stations_.push_back(p); }

 private:
  std::vector<survey::TPointSpeleo*> stations_;
  std::vector<uint32_t> debuts_;
};

class TAjustementAlti {
 public:
  // ListeLignesAlti rebuilt from the cave's shots in their order: a new run
  // at the first shot, and at a shot whose computed start has no arriving
  // shot, which starts its gallery, whose computed end is a side station or
  // whose start is not the previous shot's end; a run holds its start
  // station, then each shot's end.  Every station met is unlevelled.
  void DecoupeLignesAlti(const survey::TCavite& c);
  // The way back from S that MarqueNiveau would level: the computed lengths
  // of the arriving shots from S back to an already levelled station (that
  // shot included) or to a station without arriving shot.
  double LongueurRetour(const survey::TPointSpeleo& S) const;
  // S and its way back take the level; the station where the way stops
  // takes it too (its former level kept for AnnuleNiveau) and becomes the
  // level's reference.  TotalLp := the way's length.
  void MarqueNiveau(survey::TPointSpeleo& S, int niveau);
  // The current level's correction: (Zc - S's altitude) / TotalLp per metre,
  // S's altitude being its Z (absolute) or its height difference to the
  // cave's reference (relative, DzPt), on every shot of the cave whose
  // computed ends both hold the level; the network computed again.  Nothing
  // without a way's length.
  void RepartitAjustement(survey::TCavite& c, const survey::TPointSpeleo& S, double Zc);
  // The current level undone: its stations unlevelled, the reference's
  // former level given back, the shots with an unlevelled end without
  // correction, the level before made current; the network computed again.
  // Nothing at level 0 or below.
  void AnnuleNiveau(survey::TCavite& c);
  // Every shot whose computed start is levelled above 0 written back as
  // horizontal length and height difference (input type 3) from its
  // computed values and its correction (never a value that is not finite);
  // every correction cleared; when a shot was written, every level cleared
  // and the network computed again.  The adjustment then ends.  True when a
  // shot was written.
  bool FinAjustement(survey::TCavite& c);
  // The runs cut into stretches where the level changes (a new stretch
  // begins with the station before the change, so that the stretches
  // join), each in the state of the level that begins it: below 0 grey,
  // below ValNivDigAlt green, else red.
  std::vector<TTronconAlti> TronconsAlti() const;
  // An adjustment is under way (a reference was chosen).
  bool EnCours() const { return ValNivDigAlt >= 0; }

  TLignesAlti ListeLignesAlti;
  std::vector<survey::TPointSpeleo*> ListeRefsAlti;
  int ValNivDigAlt = -1;
  double TotalLp = 0;
  bool vAjustZA = true;

 private:
  // The level each reference held before it took its level's.
  std::vector<int> niveauxAvant_;
};

}  // namespace editor
