#pragma once
// The spatial index of a graphic window's layers: for each layer, the
// objects' boxes in drawing units laid on grids of square cells, one grid
// per cell size (each size twice the one below), every object on the grid
// whose cells are at least as large as its box, so that it lies on at most
// four cells.  A search gives the objects whose boxes meet a rectangle, in
// the order of the layer's list (the order of a scan of the list), so that
// the searches built on it keep the tie rules of the scans they replace.
//
// An object's box holds every position from which it measures a distance
// (DistanceObjet) and the squares of its points that the frame selection
// tests: for a distance d from a position outside the box, the box is
// nearer than d.  Objects whose distance the index cannot bound that way
// (BoiteDeRecherche false) are given by every search; fills are given only
// when asked for (they are skipped by the nearest-object search and tested
// for their selected outline by the frame selection).
//
// The index follows a layer through its version (drawing/calque.h): the
// window applies its own additions, removals and moves at once; any other
// change of the list makes the layer's index again at its next search.
// Objects whose points move while they stay in a layer are told to the
// index (Deplace).
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace drawing {
class TCalque;
class TObjetDessin;
}  // namespace drawing

namespace views {

// A rectangle of drawing units, edges included; empty when XMin > XMax.
struct TBoite {
  int64_t XMin = 0, YMin = 0, XMax = -1, YMax = -1;

  bool Vide() const { return XMin > XMax || YMin > YMax; }
  bool Rencontre(const TBoite& b) const {
    return !Vide() && !b.Vide() && XMin <= b.XMax && b.XMin <= XMax && YMin <= b.YMax && b.YMin <= YMax;
  }
  bool Contient(const TBoite& b) const {
    return b.Vide() || (XMin <= b.XMin && b.XMax <= XMax && YMin <= b.YMin && b.YMax <= YMax);
  }
  void Joint(const TBoite& b);
  // The square of half-side r around (x, y), widened to whole units.
  static TBoite Autour(double x, double y, double r);
};

// The object's box (see above); false when the index cannot bound its
// distances.  Margin: MargeBoite units around the points, which also holds a
// movable object's points rounded again at each paint.
inline constexpr int64_t MargeBoite = 10;
bool BoiteDeRecherche(const drawing::TObjetDessin& o, TBoite& b);

// The index of one layer.
class TIndexCalque {
 public:
  // In step with the layer: the same list, no change since the index saw it.
  bool EnPhase(const drawing::TCalque& c) const;
  // Made again from the layer when it is not in step.
  void Accorde(const drawing::TCalque& c);
  // The changes the window makes, applied after the layer made them; the
  // index follows only when it was in step before (otherwise it will be made
  // again).  Ajoute: the object went at the end of the list.
  void Ajoute(const drawing::TCalque& c, drawing::TObjetDessin* o, bool enPhaseAvant);
  void Retire(const drawing::TCalque& c, const drawing::TObjetDessin* o, bool enPhaseAvant);
  // The object's points moved; it keeps its place in the list.
  void Deplace(const drawing::TCalque& c, drawing::TObjetDessin* o);
  // The objects whose boxes meet the zone, the objects without a box, and
  // the fills when asked for, in the layer's order (the index must be in
  // step: Accorde first).
  void Candidats(const TBoite& zone, bool remplis, std::vector<drawing::TObjetDessin*>& sortie) const;
  // The union of the boxes placed on the grids.
  const TBoite& Etendue() const { return etendue_; }
  // The side of the smallest cells (drawing units).
  int64_t Pas() const { return pas_; }

 private:
  struct Element {
    uint64_t Rang;
    drawing::TObjetDessin* Objet;
    TBoite Boite;
  };
  struct Cle {
    int64_t X, Y;
    bool operator==(const Cle&) const = default;
  };
  struct HacheCle {
    size_t operator()(const Cle& c) const noexcept;
  };
  using Grille = std::unordered_map<Cle, std::vector<Element>, HacheCle>;
  // Where an object is: its grid (or one of the lists below), its rank and
  // its box.
  static constexpr int NiveauSansBoite = -1, NiveauRemplis = -2, NiveauVide = -3;
  struct Place {
    int Niveau;
    uint64_t Rang;
    TBoite Boite;
  };
  void Vide();
  // The object's list and box (level 0 for every object with a box).
  static Place Classe(const drawing::TObjetDessin& o, uint64_t rang);
  void Insere(drawing::TObjetDessin* o, Place place);
  void Enleve(const drawing::TObjetDessin* o);
  void NotePhase(const drawing::TCalque& c);
  int NiveauDe(const TBoite& b) const;
  int64_t Cote(int niveau) const { return pas_ << niveau; }
  template <class F>
  void PourCellules(int niveau, const TBoite& b, F f) const;

  const drawing::TCalque* calque_ = nullptr;
  uint64_t version_ = 0;
  size_t taille_ = 0;
  const drawing::TObjetDessin* premier_ = nullptr;
  const drawing::TObjetDessin* dernier_ = nullptr;
  bool valide_ = false;
  uint64_t rangSuivant_ = 0;
  int64_t pas_ = 64;
  std::unordered_map<const drawing::TObjetDessin*, Place> places_;
  std::vector<Grille> grilles_;
  std::vector<Element> sansBoite_, remplis_;
  TBoite etendue_;
};

}  // namespace views
