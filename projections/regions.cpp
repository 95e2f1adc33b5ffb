/*
 * Builds the projection catalogue for one of ten regions. The region table pairs each region's
 * message id for its name with hemisphere flags and a list of catalogue text lines. Choosing a
 * region rebuilds the context's current list: one WGS84 UTM line for each flagged hemisphere, then
 * the region's own lines. The catalogue is then reset and fed that list line by line.
 * ChargeCatalogue instead fills the catalogue from a file, and the table and region lists are
 * function-local statics, so they are ready whenever first read.
 */
#include "projections/regions.h"

#include "foundation/flux.h"
#include "platform/files.h"
#include "projections/contexte_projections.h"
#include "projections/regions_donnees.h"

namespace projections {

using foundation::IdMsg;

namespace {

// Region 0, "France".
constexpr const char* kLignesFrance[] = {
    "Ellipsoide=\"Clarke80\" \"Clarke 1880\" 6378249.2 0.0824832568",
    "Ellipsoide=\"Hayford 09\" \"Hayford 1909\" 6378388 0.0819918900",
    "Ellipsoide=\"Plessis\" \"Plessis 1840\" 6376523 0.0804334508",
    "Datum=\"NTF\" \"Nouvelle Triangulation Française\" \"Clarke80\" -168 -60 320",
    "Datum=\"ED 50\" \"European Datum\" \"Hayford 09\" -84 -97 -117",
    "Datum=\"ATG\" \"Ancienne triangulation française\" \"Plessis\" 1118 23 66",
    "Projection \"Lambert Conique Sécant\"=\"LT 93\" \"Lambert-93\" \"WGS84\" 700000 6600000 3° 46°30' 44° 49°",
    "Projection \"Lambert Conique Tangent\"=\"LT 1\" \"Lambert I\" \"NTF\" 0.99987734 600000 1200000 2°20'14.025'' 55g",
    "Projection \"Lambert Conique Tangent\"=\"LT 2\" \"Lambert II\" \"NTF\" 0.99987742 600000 200000 2°20'14.025'' 52g",
    "Projection \"Lambert Conique Tangent\"=\"LT 3\" \"Lambert III\" \"NTF\" 0.9998775 600000 3200000 2°20'14.025'' 49g",
    "Projection \"Lambert Conique Tangent\"=\"LT 2+\" \"Lambert II étendu\" \"NTF\" 0.99987742 600000 2200000 "
    "2°20'14.025'' 52g",
    "Projection \"Lambert Conique Tangent\"=\"LT 4\" \"Lambert IV\" \"NTF\" 0.99994471 234.358 185861.369 "
    "2°20'14.025'' 46.85g",
    "Projection \"Lambert Conique Sécant\"=\"LT GC\" \"Lambert Grand Champ\" \"NTF\" 600000 600000 2°20'14.025'' 47° "
    "45° 49°",
    "Projection \"Bonne\"=\"Michelin\" \"Bonne Michelin\" \"ATG\" 0.0000000000 5570439.7110000001 2°20'14.025'' "
    "48°51'36''",
    "Multiple \"Transverse Mercator Multiple\"=\"UTM\" \"Universal Transverse Mercator\" \"WGS84\" 0.9996 500000 0 "
    "10000000 -177° 6°",
    "Multiple \"Transverse Mercator Multiple\"=\"UTM ED50\" \"Universal Transverse Mercator\" \"ED 50\" 0.9996 500000 "
    "0 10000000 -177° 6°",
    "Projection \"Lambert Conique Sécant\"=\"CC42\" \"Conique Conforme Zone 1\" \"WGS84\" 1700000 1200000 3° 42° 41.25° "
    "42.75°",
    "Projection \"Lambert Conique Sécant\"=\"CC43\" \"Conique Conforme Zone 2\" \"WGS84\" 1700000 2200000 3° 43° 42.25° "
    "43.75°",
    "Projection \"Lambert Conique Sécant\"=\"CC44\" \"Conique Conforme Zone 3\" \"WGS84\" 1700000 3200000 3° 44° 43.25° "
    "44.75°",
    "Projection \"Lambert Conique Sécant\"=\"CC45\" \"Conique Conforme Zone 4\" \"WGS84\" 1700000 4200000 3° 45° 44.25° "
    "45.75°",
    "Projection \"Lambert Conique Sécant\"=\"CC46\" \"Conique Conforme Zone 5\" \"WGS84\" 1700000 5200000 3° 46° 45.25° "
    "46.75°",
    "Projection \"Lambert Conique Sécant\"=\"CC47\" \"Conique Conforme Zone 6\" \"WGS84\" 1700000 6200000 3° 47° 46.25° "
    "47.75°",
    "Projection \"Lambert Conique Sécant\"=\"CC48\" \"Conique Conforme Zone 7\" \"WGS84\" 1700000 7200000 3° 48° 47.25° "
    "48.75°",
    "Projection \"Lambert Conique Sécant\"=\"CC49\" \"Conique Conforme Zone 8\" \"WGS84\" 1700000 8200000 3° 49° 48.25° "
    "49.75°",
    "Projection \"Lambert Conique Sécant\"=\"CC50\" \"Conique Conforme Zone 9\" \"WGS84\" 1700000 9200000 3° 50° 49.25° "
    "50.75°",
    "Projection \"Mercator sur sphère\"=\"Mercator\" \"Mercator\" \"WGS84\" 0 0 0",
};

// The table of the ten regions; the lists of regions 1 to 8 are in
// regions_donnees.cpp.  Built on first use, so that it is complete whenever
// it is read, also from another unit's start-up.
const std::array<TRegion, NombreRegions>& TableRegions() {
  // Initialized on the first call, after ListesRegionales() has built its own static. Region 0 has
  // no hemisphere flags, so it gets no generated UTM lines; its list carries its own "UTM" lines.
  // Region 9 has an empty list, so its catalogue is only the two generated UTM lines. Entry i must
  // be region i, since callers index by region number.
  static const std::array<TRegion, NombreRegions> regions = {{
      {IdMsg::ProjRegionFrance, 0, kLignesFrance},
      {IdMsg::ProjRegionAfrique, HemisphereNord | HemisphereSud, ListesRegionales()[1]},
      {IdMsg::ProjRegionAmeriqueCentrale, HemisphereNord, ListesRegionales()[2]},
      {IdMsg::ProjRegionAmeriqueNord, HemisphereNord, ListesRegionales()[3]},
      {IdMsg::ProjRegionAsie, HemisphereNord | HemisphereSud, ListesRegionales()[4]},
      {IdMsg::ProjRegionDomTom, HemisphereNord | HemisphereSud, ListesRegionales()[5]},
      {IdMsg::ProjRegionEurope, HemisphereNord, ListesRegionales()[6]},
      {IdMsg::ProjRegionOceanie, HemisphereSud, ListesRegionales()[7]},
      {IdMsg::ProjRegionOceanIndien, HemisphereSud, ListesRegionales()[8]},
      {IdMsg::ProjRegionAutres, HemisphereNord | HemisphereSud, {}},
  }};
  return regions;
}

// Accepts 0 to NombreRegions - 1; a negative or larger number is rejected before any table access.
bool RegionValide(int region) { return region >= 0 && region < NombreRegions; }

}  // namespace

const std::array<TRegion, NombreRegions>& Regions() { return TableRegions(); }

// Position i of the result names region i. Each name is resolved through foundation::Msg at call
// time, so it follows the message language in force then.
std::vector<std::string> NomsRegions() {
  std::vector<std::string> r;
  r.reserve(NombreRegions);
  for (const TRegion& region : TableRegions()) r.push_back(foundation::Msg(region.Nom));
  return r;
}

// Both results carry the same parameters as region 0's "UTM" line and differ only in the short
// name and the hemisphere word. For example, false yields "UTM N" with the label "UTM - WGS84 "
// followed by the northern-hemisphere message.
std::string LigneUTMHemisphere(bool sud) {
  std::string r = "Multiple \"Transverse Mercator Multiple\"=\"";
  r += sud ? "UTM S" : "UTM N";
  r += "\" \"UTM - WGS84 ";
  r += foundation::Msg(sud ? IdMsg::ProjHemisphereSud : IdMsg::ProjHemisphereNord);
  r += "\" \"WGS84\" 0.9996 500000 0 10000000 -177° 6°";
  return r;
}

// The region must already be valid, since it indexes the table unchecked. Afrique has both flags
// and 18 lines, so its list becomes "UTM N", "UTM S", then those 18 lines, 20 in all. The copied
// list stays in the context after the catalogue is built.
void ConstruitCatalogueRegion(TContexteProjections& contexte, int region) {
  const TRegion& r = TableRegions()[region];
  contexte.RegionCourante = region;
  contexte.ListeRegionCourante.clear();
  if (r.Hemispheres & HemisphereNord) contexte.ListeRegionCourante.push_back(LigneUTMHemisphere(false));
  if (r.Hemispheres & HemisphereSud) contexte.ListeRegionCourante.push_back(LigneUTMHemisphere(true));
  for (const char* ligne : r.Lignes) contexte.ListeRegionCourante.emplace_back(ligne);
  // The context's Catalogue is dereferenced, so it must be set before any region is chosen.
  // InitDonnees runs before the first AjoutLigne, so lines of the previous region are not mixed
  // in.
  TDonnees& catalogue = *contexte.Catalogue;
  catalogue.InitDonnees();
  // One line at a time: a line of the list can never take the next one with
  // it.
  for (const std::string& ligne : contexte.ListeRegionCourante) catalogue.AjoutLigne(ligne);
}

// Returns 1 if the file does not exist and 2 if it could not be read into memory; otherwise the
// catalogue reads the stream and 0 is returned. RegionCourante and the current list are left as
// they were.
int ChargeCatalogue(const std::string& NomFichier) {
  if (!platform::FileExists(NomFichier)) return 1;
  foundation::TFluxMemoire flux;
  if (!foundation::ChargeFlux(NomFichier, flux)) return 2;
  CatalogueProjections().LoadFromStream(flux);
  return 0;
}

// Rebuilds even when the region is already current.
bool ChargeListeProjections(int region) {
  if (!RegionValide(region)) return false;
  ConstruitCatalogueRegion(ContexteProjections(), region);
  return true;
}

// When the region equals RegionCourante, the catalogue is left as is, whatever it holds. It is
// rebuilt only on a real change of region.
bool ChangeListeProjections(int region) {
  if (!RegionValide(region)) return false;
  if (region != ContexteProjections().RegionCourante) ConstruitCatalogueRegion(ContexteProjections(), region);
  return true;
}

}  // namespace projections
