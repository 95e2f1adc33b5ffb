#pragma once
// The process-wide state of the projection library in one object: the
// catalogue every service works on, the region it was built for and the lines
// it was built from, and the factory's tables of natures.
// GardeContexteProjections sets the whole state aside for a while.
#include <memory>
#include <string>
#include <vector>

#include "projections/donnees.h"
#include "projections/fabrique.h"

namespace projections {

// The factory's tables (fabrique.h), filled with the program's families on
// first use; the registrations made while filling add to them.
struct TTablesFabrique {
  std::vector<TRelationProj> Projections;
  std::vector<TRelationMulti> Multiples;
  bool Remplies = false;  // the families are registered, or being registered
};

struct TContexteProjections {
  std::unique_ptr<TDonnees> Catalogue;  // never null
  int RegionCourante = 0;
  // The lines the catalogue was built from, in order: the UTM hemisphere
  // lines of the region, then the region's own list (empty for "Autres").
  // Lines a document adds on top are not here.
  std::vector<std::string> ListeRegionCourante;
  TTablesFabrique Fabrique;
};

// The one context of the folder, its catalogue built on first use with
// region 0.
TContexteProjections& ContexteProjections();

// Sets the catalogue, the region, its lines and the factory's tables aside and makes a fresh
// catalogue of the same region current; puts the saved state back on exit,
// also on an exception.  The saved catalogue object is the one restored, so
// references taken before the guard are valid again after it.
class GardeContexteProjections {
 public:
  GardeContexteProjections();
  ~GardeContexteProjections();
  GardeContexteProjections(const GardeContexteProjections&) = delete;
  GardeContexteProjections& operator=(const GardeContexteProjections&) = delete;

 private:
  std::unique_ptr<TDonnees> catalogue_;
  int region_;
  std::vector<std::string> liste_;
  TTablesFabrique fabrique_;
};

using GardeProjections = GardeContexteProjections;

}  // namespace projections
