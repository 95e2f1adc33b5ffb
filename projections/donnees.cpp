/*
 * Builds and queries the coordinate-system catalogue, and routes every conversion through
 * geocentric pivot coordinates. LoadLigne parses one catalogue line into one of four owning lists,
 * checking before the push that its name is free in all four, and it drops any line that raises a
 * projection error. Systeme resolves a name into a TSysteme, whose VersGeocentrique and
 * DepuisGeocentrique do the per-point work; the text entry points parse or format around the
 * numeric ones. Convergence and scale factor send two nearby source points through the pivot and
 * compare them in the destination. The first ellipsoid and the first datum are the seeds from
 * InitDonnees: saving skips them and removal refuses them.
 */
#include "projections/donnees.h"

#include <cmath>

#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "projections/erreur_projection.h"
#include "projections/fabrique.h"
#include "projections/lignes.h"
#include "projections/relevement.h"

namespace projections {

using foundation::IdMsg;

namespace {

// Scans from the end, so it gives the last index bearing the name, or -1 when none does.
template <class T>
int Numero(const std::vector<std::unique_ptr<T>>& liste, std::string_view nom) {
  for (int i = static_cast<int>(liste.size()) - 1; i >= 0; --i)
    if (liste[i]->Nom == nom) return i;
  return -1;
}

// Scans from the front and returns the first object with the name, or nullptr.
template <class T>
T* Premier(const std::vector<std::unique_ptr<T>>& liste, std::string_view nom) {
  for (const auto& o : liste)
    if (o->Nom == nom) return o.get();
  return nullptr;
}

// A projection or multi-zone system whose datum or datum ellipsoid is missing raises EHorsLimites
// naming the system, instead of being converted.
const TDatum& DatumExigeant(const TAncetre& systeme) {
  if (!systeme.Datum || !systeme.Datum->Ellipsoide)
    throw EHorsLimites(MessageFormate(IdMsg::ProjSansDatum, {systeme.Nom}));
  return *systeme.Datum;
}

// A grid coordinate typed as text: blanks around it are allowed.
double LitCoordonnee(std::string_view texte, IdMsg erreur) {
  double v;
  const std::string net = foundation::OteBlancs(texte);
  // LitReel reports failure by returning false, and that becomes EConversion with the caller's
  // message.
  if (!foundation::LitReel(net, v)) throw EConversion(foundation::Msg(erreur));
  return v;
}

// The second point of a convergence lies this far north of the first.  The
// bearing of the chord differs from that of the meridian (or grid north) at
// the point by about half the turn of the line along the chord: over 100 m
// that reaches 0.06'' near the edge of a UTM zone, over one metre a hundredth
// of it.
constexpr double kPasConvergenceGrille = 1.0;        // metres
// Added to a latitude: 1.5e-7 rad × 6378137 m ≈ 0.96 m of northward step.
constexpr double kPasConvergenceAngle = 0.00000015;  // radian, about a metre
// The scale factor compares lengths over a longer step.
constexpr double kPasAlterationGrille = 100;         // metres
constexpr double kPasAlterationAngle = 0.000015;     // radian, about 95 m

// Any projection error from TexteVersAngle is turned into EConversion with the caller's message,
// so the user learns which coordinate failed.
double LitAngleDepart(std::string_view texte, IdMsg erreur) {
  try {
    return TexteVersAngle(texte);
  } catch (const EErreurProjection&) {
    throw EConversion(foundation::Msg(erreur));
  }
}

}  // namespace

// --- TSysteme -------------------------------------------------------------------------

TDatum* TSysteme::DatumDuSysteme() const {
  // A datum system has only Datum set. For a projection or multi-zone system the result is its own
  // Datum pointer, which may be null.
  if (Datum) return Datum;
  if (Projection) return Projection->Datum;
  if (Multiple) return Multiple->Datum;
  return nullptr;
}

// For a projection, the indice plays no part: the grid point becomes latitude and longitude on its
// datum, always with Paris false. If no pointer is set, X, Y and Z are left untouched.
void TSysteme::VersGeocentrique(double x, double y, int32_t indice, double& X, double& Y, double& Z) const {
  if (Datum) {
    Datum->VersCartesien(x, y, indice == 1, X, Y, Z);
    return;
  }
  double lat = 0, lon = 0;
  if (Projection) {
    Projection->VersLatLong(x, y, lat, lon);
    DatumExigeant(*Projection).VersCartesien(lat, lon, false, X, Y, Z);
  } else if (Multiple) {
    Multiple->VersLatLong(x, y, indice, lat, lon);
    DatumExigeant(*Multiple).VersCartesien(lat, lon, false, X, Y, Z);
  }
}

// For a datum the indice is only read, as the Paris flag. A single-zone projection leaves it as it
// came. For a multi-zone system VersGrille may write the chosen zone back into it.
void TSysteme::DepuisGeocentrique(double X, double Y, double Z, int32_t& indice, double& x, double& y) const {
  if (Datum) {
    Datum->VersLatLong(X, Y, Z, indice == 1, x, y);
    return;
  }
  double lat = 0, lon = 0;
  if (Projection) {
    DatumExigeant(*Projection).VersLatLong(X, Y, Z, false, lat, lon);
    Projection->VersGrille(lat, lon, x, y);
  } else if (Multiple) {
    DatumExigeant(*Multiple).VersLatLong(X, Y, Z, false, lat, lon);
    Multiple->VersGrille(lat, lon, x, y, indice);
  }
}

// --- TDonnees --------------------------------------------------------------------------

TDonnees::TDonnees() { InitDonnees(); }

// Clears the dependents before the objects they point to: projections and multi-zone systems hold
// datum pointers, and datums hold ellipsoid pointers.
TDonnees::~TDonnees() {
  multiples_.clear();
  projections_.clear();
  datums_.clear();
  ellipsoides_.clear();
}

// The ellipsoid line must come first, because the WGS84 datum line looks up "GRS 80" by name. The
// two seeds end at index 0 of their lists, which SaveToStream and the Retire methods rely on. The
// constants equal AWGS84 and EWGS84, written with 15 digits.
void TDonnees::InitDonnees() {
  multiples_.clear();
  projections_.clear();
  datums_.clear();
  ellipsoides_.clear();
  AjoutLigne("Ellipsoide=\"GRS 80\" \"GRS 80\" " + ReelGeneral(6378137.0, 15) + " " + ReelGeneral(0.08181919106, 15));
  AjoutLigne("Datum=\"WGS84\" \"World Geodesic System\" \"GRS 80\" 0 0 0");
}

// The text is converted to Windows-1252 before being read as a one-line catalogue stream.
void TDonnees::AjoutLigne(std::string_view ligne) {
  foundation::TFluxMemoire flux(foundation::VersWindows1252(ligne));
  LoadLigne(flux);
}

// A name used by any ellipsoid, datum, projection or multi-zone system is refused. For example, a
// datum named like an existing projection never enters, so the lookup order in Systeme cannot hide
// one object behind another.
void TDonnees::VerifieNomLibre(const std::string& nom) const {
  if (NumeroEllipsoide(nom) >= 0 || NumeroDatum(nom) >= 0 || NumeroProjection(nom) >= 0 || NumeroMultiple(nom) >= 0)
    throw EHorsLimites(MessageFormate(IdMsg::ProjNomDejaUtilise, {nom}));
}

// The key and the rest of the line are read before any check, so the stream moves past the line
// even when it is rejected. Each object is fully read and its name checked before the push, so a
// failing line leaves every list unchanged. Only the EErreurProjection family is swallowed; other
// exceptions propagate.
void TDonnees::LoadLigne(foundation::TFlux& flux) {
  const std::string cle = LitCle(flux);
  const std::string definition = LitLigne(flux);
  try {
    if (cle == "Ellipsoide") {
      auto o = std::make_unique<TEllipsoide>();
      o->LitDefinition(definition);
      VerifieNomLibre(o->Nom);
      ellipsoides_.push_back(std::move(o));
    } else if (cle == "Datum") {
      auto o = std::make_unique<TDatum>();
      o->LitDefinition(definition, *this);
      VerifieNomLibre(o->Nom);
      datums_.push_back(std::move(o));
    } else if (cle.starts_with("Projection")) {
      // The key must be exactly two fields with "Projection" first. "ProjectionX Lambert", say,
      // passes starts_with but is refused as an unknown nature, and the second field picks the
      // class from the factory.
      const auto mots = DecoupeChamps(cle);
      if (mots.size() != 2) throw EHorsLimites(MessageFormate(IdMsg::ProjDefinitionProjectionIncorrecte, {cle}));
      if (mots[0] != "Projection") throw EHorsLimites(MessageFormate(IdMsg::ProjDonneeNatureInconnueCitee, {cle}));
      auto o = CreeProjection(mots[1]);
      if (!o) throw EHorsLimites(MessageFormate(IdMsg::ProjProjectionInconnue, {cle}));
      o->LitDefinition(definition, *this);
      VerifieNomLibre(o->Nom);
      projections_.push_back(std::move(o));
    } else if (cle.starts_with("Multiple")) {
      const auto mots = DecoupeChamps(cle);
      if (mots.size() != 2) throw EHorsLimites(MessageFormate(IdMsg::ProjDefinitionMultipleIncorrecte, {cle}));
      if (mots[0] != "Multiple") throw EHorsLimites(MessageFormate(IdMsg::ProjDonneeNatureInconnueCitee, {cle}));
      auto o = CreeMultiple(mots[1]);
      if (!o) throw EHorsLimites(MessageFormate(IdMsg::ProjMultipleInconnue, {cle}));
      o->LitDefinition(definition, *this);
      VerifieNomLibre(o->Nom);
      multiples_.push_back(std::move(o));
    } else {
      throw EHorsLimites(MessageFormate(IdMsg::ProjDonneeNatureInconnue, {cle}));
    }
  } catch (const EErreurProjection&) {
    // A bad line is simply absent from the catalogue.
  }
}

// Only projection and multi-zone lines are checked; every other key passes. The object built here
// is discarded, and only EReglageImpossible escapes.
void TDonnees::VerifieLigne(std::string_view ligne) {
  foundation::TFluxMemoire flux(foundation::VersWindows1252(ligne));
  try {
    const auto mots = DecoupeChamps(LitCle(flux));
    const std::string definition = LitLigne(flux);
    std::unique_ptr<TAncetre> o;
    if (mots.size() == 2 && mots[0] == "Projection") o = CreeProjection(mots[1]);
    if (mots.size() == 2 && mots[0] == "Multiple") o = CreeMultiple(mots[1]);
    if (o) o->VerifieDefinition(definition);
  } catch (const EReglageImpossible&) {
    throw;
  } catch (const EErreurProjection&) {
    // A line the catalogue cannot read: dropped when it is added.
  }
}

// Rewinds first. Each LoadLigne call consumes one line, and that is what moves Position towards
// Taille.
void TDonnees::LoadFromStream(foundation::TFlux& flux) {
  flux.PlaceA(0);
  while (flux.Position() < flux.Taille()) LoadLigne(flux);
}

void TDonnees::SaveToStream(foundation::TFlux& flux) const {
  // Index 0 is skipped in both lists: the seeds are recreated by InitDonnees rather than saved.
  // Projections and multi-zone systems have no seeds.
  for (size_t i = 1; i < ellipsoides_.size(); ++i) ellipsoides_[i]->SaveToStream(flux);
  for (size_t i = 1; i < datums_.size(); ++i) datums_[i]->SaveToStream(flux);
  for (const auto& p : projections_) p->SaveToStream(flux);
  for (const auto& m : multiples_) m->SaveToStream(flux);
}

TEllipsoide* TDonnees::UnEllipsoide(std::string_view LeQuel) const { return Premier(ellipsoides_, LeQuel); }
TDatum* TDonnees::UnDatum(std::string_view LeQuel) const { return Premier(datums_, LeQuel); }

// When a projection and a multi-zone system could both match, the projection is returned.
TAncetre* TDonnees::UneProjection(std::string_view LeQuel) const {
  if (TProjection* p = Premier(projections_, LeQuel)) return p;
  return Premier(multiples_, LeQuel);
}

int TDonnees::NumeroEllipsoide(std::string_view LeQuel) const { return Numero(ellipsoides_, LeQuel); }
int TDonnees::NumeroDatum(std::string_view LeQuel) const { return Numero(datums_, LeQuel); }
int TDonnees::NumeroProjection(std::string_view LeQuel) const { return Numero(projections_, LeQuel); }
int TDonnees::NumeroMultiple(std::string_view LeQuel) const { return Numero(multiples_, LeQuel); }

// Each assignment stops at the first list holding the name, so at most one pointer is set. An
// unknown name leaves all three null, and Trouve is false.
TSysteme TDonnees::Systeme(std::string_view nom) const {
  TSysteme s;
  if ((s.Datum = UnDatum(nom))) return s;
  if ((s.Projection = Premier(projections_, nom))) return s;
  s.Multiple = Premier(multiples_, nom);
  return s;
}

bool TDonnees::VersGeocentriqueNum(std::string_view NomSource, double XSource, double YSource, int32_t IndiceSource,
                                   double& XGeo, double& YGeo, double& ZGeo) const {
  const TSysteme s = Systeme(NomSource);
  if (!s.Trouve()) return false;
  s.VersGeocentrique(XSource, YSource, IndiceSource, XGeo, YGeo, ZGeo);
  return true;
}

bool TDonnees::DepuisGeocentriqueNum(double XGeo, double YGeo, double ZGeo, std::string_view NomDest,
                                     int32_t& IndiceDest, double& XDest, double& YDest) const {
  const TSysteme s = Systeme(NomDest);
  if (!s.Trouve()) return false;
  s.DepuisGeocentrique(XGeo, YGeo, ZGeo, IndiceDest, XDest, YDest);
  return true;
}

// Both names are resolved before any arithmetic, so an unknown destination costs no conversion.
bool TDonnees::ConversionNum(std::string_view NomSource, std::string_view NomDest, double XSource, double YSource,
                             int32_t IndiceSource, int32_t& IndiceDest, double& XDest, double& YDest) const {
  const TSysteme source = Systeme(NomSource);
  const TSysteme dest = Systeme(NomDest);
  if (!source.Trouve() || !dest.Trouve()) return false;
  double x = 0, y = 0, z = 0;
  source.VersGeocentrique(XSource, YSource, IndiceSource, x, y, z);
  dest.DepuisGeocentrique(x, y, z, IndiceDest, XDest, YDest);
  return true;
}

namespace {

// Two points of the source system, a short step north of each other, on the
// pivot.
void PointsSource(const TSysteme& source, double x, double y, int32_t indice, double pasGrille, double pasAngle,
                  double (&p1)[3], double (&p2)[3]) {
  // For a datum x is the latitude, so pasAngle steps north; for a grid y is the northing, so
  // pasGrille does.
  source.VersGeocentrique(x, y, indice, p1[0], p1[1], p1[2]);
  if (source.Datum)
    source.VersGeocentrique(x + pasAngle, y, indice, p2[0], p2[1], p2[2]);
  else
    source.VersGeocentrique(x, y + pasGrille, indice, p2[0], p2[1], p2[2]);
}

// Both points in the grid of a projection or multi-zone destination; the
// multi-zone system chooses the zone of the first point and keeps it.
void PointsGrille(const TSysteme& dest, const double (&p1)[3], const double (&p2)[3], double& x1, double& y1,
                  double& x2, double& y2) {
  // Callers handle a datum destination before calling, so here the destination is a projection or
  // a multi-zone system.
  const TDatum& datum =
      DatumExigeant(dest.Projection ? static_cast<const TAncetre&>(*dest.Projection)
                                    : static_cast<const TAncetre&>(*dest.Multiple));
  double lat1, lon1, lat2, lon2;
  datum.VersLatLong(p1[0], p1[1], p1[2], false, lat1, lon1);
  datum.VersLatLong(p2[0], p2[1], p2[2], false, lat2, lon2);
  if (dest.Projection) {
    dest.Projection->VersGrille(lat1, lon1, x1, y1);
    dest.Projection->VersGrille(lat2, lon2, x2, y2);
  } else {
    // The first VersGrille call replaces ZoneAChoisir with the zone it picks, and the second point
    // reuses that zone. Both points then share one grid even when the step crosses a zone border.
    int32_t zone = ZoneAChoisir;
    dest.Multiple->VersGrille(lat1, lon1, x1, y1, zone);
    dest.Multiple->VersGrille(lat2, lon2, x2, y2, zone);
  }
}

// Source coordinates typed as text: angle texts for a datum, numbers for a
// grid.
void LitCoordonneesSource(const TSysteme& source, std::string_view XSource, std::string_view YSource, double& x,
                          double& y) {
  if (source.Datum) {
    x = LitAngleDepart(XSource, IdMsg::ProjLatitudeDepartIncorrecte);
    y = LitAngleDepart(YSource, IdMsg::ProjLongitudeDepartIncorrecte);
  } else {
    x = LitCoordonnee(XSource, IdMsg::ProjEastingDepartIncorrect);
    y = LitCoordonnee(YSource, IdMsg::ProjNorthingDepartIncorrect);
  }
}

// Three decimals, surrounding blanks trimmed.
std::string TexteTroisDecimales(double v) { return foundation::OteBlancs(foundation::ReelEnStr(v, 0, 3)); }

// Matches by identity, not name. Erasing the unique_ptr destroys the object, so any pointer to it
// left elsewhere dangles.
template <class T>
bool RetireDe(std::vector<std::unique_ptr<T>>& liste, const T* objet) {
  for (auto it = liste.begin(); it != liste.end(); ++it)
    if (it->get() == objet) {
      liste.erase(it);
      return true;
    }
  return false;
}

}  // namespace

bool TDonnees::VersGeocentrique(std::string_view NomSource, std::string_view XSource, std::string_view YSource,
                                int32_t IndiceSource, double& XGeo, double& YGeo, double& ZGeo) const {
  const TSysteme source = Systeme(NomSource);
  if (!source.Trouve()) return false;
  double x, y;
  LitCoordonneesSource(source, XSource, YSource, x, y);
  source.VersGeocentrique(x, y, IndiceSource, XGeo, YGeo, ZGeo);
  return true;
}

bool TDonnees::DepuisGeocentrique(double XGeo, double YGeo, double ZGeo, std::string_view NomDest,
                                  int32_t& IndiceDest, std::string& XDest, std::string& YDest,
                                  TUniteAngle UniteAngle) const {
  const TSysteme dest = Systeme(NomDest);
  if (!dest.Trouve()) return false;
  double x, y;
  dest.DepuisGeocentrique(XGeo, YGeo, ZGeo, IndiceDest, x, y);
  // The numbers come back as latitude and longitude for a datum and are written as angle texts in
  // the unit; grid metres get three decimals.
  if (dest.Datum) {
    XDest = AngleVersTexte(UniteAngle, x);
    YDest = AngleVersTexte(UniteAngle, y);
  } else {
    XDest = TexteTroisDecimales(x);
    YDest = TexteTroisDecimales(y);
  }
  return true;
}

bool TDonnees::Conversion(std::string_view NomSource, std::string_view NomDest, std::string_view XSource,
                          std::string_view YSource, int32_t IndiceSource, int32_t& IndiceDest, std::string& XDest,
                          std::string& YDest, TUniteAngle UniteAngle) const {
  // The destination is checked first, so an unknown destination returns false before the source
  // texts are parsed and can raise.
  if (!Systeme(NomDest).Trouve()) return false;
  double X, Y, Z;
  if (!VersGeocentrique(NomSource, XSource, YSource, IndiceSource, X, Y, Z)) return false;
  return DepuisGeocentrique(X, Y, Z, NomDest, IndiceDest, XDest, YDest, UniteAngle);
}

bool TDonnees::ConvergenceNum(std::string_view NomSource, std::string_view NomDest, double XSource, double YSource,
                              int32_t IndiceSource, double& Angle) const {
  const TSysteme source = Systeme(NomSource);
  const TSysteme dest = Systeme(NomDest);
  if (!source.Trouve() || !dest.Trouve()) return false;
  double p1[3], p2[3];
  PointsSource(source, XSource, YSource, IndiceSource, kPasConvergenceGrille, kPasConvergenceAngle, p1, p2);
  if (dest.Datum) {
    double lat1, lon1, lat2, lon2;
    dest.Datum->VersLatLong(p1[0], p1[1], p1[2], false, lat1, lon1);
    dest.Datum->VersLatLong(p2[0], p2[1], p2[2], false, lat2, lon2);
    // The bearing from the first point to the second, the second lying north in the source system,
    // computed with the eccentricity of the destination ellipsoid.
    Angle = Relevement(lat1, lon1, lat2, lon2, dest.Datum->Ellipsoide->e);
  } else {
    double x1, y1, x2, y2;
    PointsGrille(dest, p1, p2, x1, y1, x2, y2);
    // The grid bearing of the step, measured from grid north and positive eastward. For example dx
    // = 0.01 m over dy = 1 m gives about 0.01 rad.
    Angle = std::atan((x2 - x1) / (y2 - y1));
  }
  return true;
}

bool TDonnees::Convergence(std::string_view NomSource, std::string_view NomDest, std::string_view XSource,
                           std::string_view YSource, int32_t IndiceSource, std::string& Declinaison,
                           TUniteAngle UniteAngle) const {
  const TSysteme source = Systeme(NomSource);
  if (!source.Trouve()) return false;
  double x, y, angle;
  // The source is resolved here only to choose how to parse the texts; ConvergenceNum resolves
  // both names again and checks the destination.
  LitCoordonneesSource(source, XSource, YSource, x, y);
  if (!ConvergenceNum(NomSource, NomDest, x, y, IndiceSource, angle)) return false;
  Declinaison = AngleVersTexte(UniteAngle, angle);
  return true;
}

bool TDonnees::AlterationNum(std::string_view NomSource, std::string_view NomDest, double XSource, double YSource,
                             int32_t IndiceSource, double& Facteur) const {
  const TSysteme source = Systeme(NomSource);
  const TSysteme dest = Systeme(NomDest);
  if (!source.Trouve() || !dest.Trouve()) return false;
  if (dest.Datum) {
    // A datum destination has no grid, so no scale change is measured.
    Facteur = 1;
    return true;
  }
  double p1[3], p2[3];
  PointsSource(source, XSource, YSource, IndiceSource, kPasAlterationGrille, kPasAlterationAngle, p1, p2);
  const double distanceSource =
      source.Datum ? std::hypot(p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]) : kPasAlterationGrille;
  double x1, y1, x2, y2;
  PointsGrille(dest, p1, p2, x1, y1, x2, y2);
  Facteur = std::hypot(x2 - x1, y2 - y1) / distanceSource;
  return true;
}

bool TDonnees::Alteration(std::string_view NomSource, std::string_view NomDest, std::string_view XSource,
                          std::string_view YSource, int32_t IndiceSource, double& Facteur) const {
  const TSysteme source = Systeme(NomSource);
  if (!source.Trouve()) return false;
  double x, y;
  LitCoordonneesSource(source, XSource, YSource, x, y);
  return AlterationNum(NomSource, NomDest, x, y, IndiceSource, Facteur);
}

void TDonnees::ListeSystemes(std::vector<std::string>& LaListe, int32_t& Separations) const {
  LaListe.clear();
  for (const auto& d : datums_) LaListe.push_back(d->Nom);
  for (const auto& p : projections_) LaListe.push_back(p->Nom);
  for (const auto& m : multiples_) LaListe.push_back(m->Nom);
  // The arithmetic from the list sizes: 3 datums and 5 projections give 2 + 256 × 4 = 1026.
  Separations = (NbDatum() - 1) + 256 * (NbProjection() - 1);
}

std::string TDonnees::LaDescription(std::string_view LeQuel) const {
  const TSysteme s = Systeme(LeQuel);
  if (s.Datum) return s.Datum->Description;
  if (s.Projection) return s.Projection->Description;
  if (s.Multiple) return s.Multiple->Description;
  return {};
}

bool TDonnees::Inconnu(std::string_view Candidat) const { return !Systeme(Candidat).Trouve(); }

bool TDonnees::RetireEllipsoide(std::string_view LeQuel) {
  const TEllipsoide* ellipsoide = UnEllipsoide(LeQuel);
  // The seed is recognised by being the list's first element, not by its name. An ellipsoid still
  // used by any datum is kept.
  if (!ellipsoide || ellipsoide == ellipsoides_.front().get()) return false;
  for (const auto& d : datums_)
    if (d->Ellipsoide == ellipsoide) return false;
  return RetireDe(ellipsoides_, ellipsoide);
}

bool TDonnees::RetireDatum(std::string_view LeQuel) {
  const TDatum* datum = UnDatum(LeQuel);
  // A datum is kept while any projection or multi-zone system refers to it. The seed at index 0 is
  // always refused.
  if (!datum || datum == datums_.front().get()) return false;
  for (const auto& p : projections_)
    if (p->Datum == datum) return false;
  for (const auto& m : multiples_)
    if (m->Datum == datum) return false;
  return RetireDe(datums_, datum);
}

}  // namespace projections
