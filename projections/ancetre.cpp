/*
 * Gives projections a parameter table read and written by index: typed groups of named fields
 * (reals, integers, angles, booleans) go through bounds-checked accessors, and every write
 * recomputes the constants. A definition has name, description and datum in fields 0 to 2, then
 * each group's values in that order. LitDefinition reads one, VerifieDefinition checks one without
 * touching the datum, and Ligne writes one. TProjection::CalculQuadrillage builds meridians and
 * parallels over a box given by four corners.
 */
#include "projections/ancetre.h"

#include "projections/angles.h"
#include "projections/datum.h"
#include "projections/donnees.h"
#include "projections/erreur_projection.h"
#include "projections/lignes.h"
#include "projections/relevement.h"

namespace projections {

using foundation::IdMsg;

void TAncetre::ErreurLecture() const {
  throw EHorsLimites(foundation::Msg(IdMsg::ProjParametreHorsLimitesLecture));
}

// Unlike a bad read, a bad write index first marks the projection invalid, which recomputes its
// constants, and then throws.
void TAncetre::ErreurEcriture() {
  SetValid(false);
  throw EHorsLimites(foundation::Msg(IdMsg::ProjParametreHorsLimitesEcriture));
}

// The text is stored before it is parsed. When parsing fails, Texte holds the rejected text,
// Valeur keeps its old value, and the projection becomes invalid.
void TAncetre::FixeAngle(TParamAngle& parametre, const std::string& texte) {
  parametre.Texte = texte;
  try {
    parametre.Valeur = TexteVersAngle(texte);
  } catch (const EErreurProjection&) {
    SetValid(false);
    throw;
  }
}

void TAncetre::EllipsoideDuDatum(double& a, double& e) const {
  if (!Datum || !Datum->Ellipsoide) throw EHorsLimites(MessageFormate(IdMsg::ProjSansDatum, {Nom}));
  a = Datum->Ellipsoide->a;
  e = Datum->Ellipsoide->e;
}

// Throws when there is no ellipsoid, and also when a reason is left in erreurReglage_; that reason
// is reported with the projection's name.
void TAncetre::ConstantesEllipsoide(double& a, double& e) const {
  EllipsoideDuDatum(a, e);
  if (!erreurReglage_.empty())
    throw EReglageImpossible(MessageFormate(IdMsg::ProjReglageImpossible, {Nom, erreurReglage_}));
}

void TAncetre::SetValid(bool valeur) {
  valid_ = valeur;
  CalculeConstantes();
}

// The reference is writable even though the method is const, because each field's Valeur is
// dereferenced as a pointer to where the value lives.
template <class T>
T& TAncetre::Champ(const std::vector<TChamp<T>>& groupe, int index) const {
  if (index < 0 || static_cast<size_t>(index) >= groupe.size()) ErreurLecture();
  return *groupe[static_cast<size_t>(index)].Valeur;
}

template <class T>
T& TAncetre::ChampEcrit(const std::vector<TChamp<T>>& groupe, int index) {
  if (index < 0 || static_cast<size_t>(index) >= groupe.size()) ErreurEcriture();
  return *groupe[static_cast<size_t>(index)].Valeur;
}

template <class T>
std::string TAncetre::NomChamp(const std::vector<TChamp<T>>& groupe, int index) const {
  if (index < 0 || static_cast<size_t>(index) >= groupe.size()) ErreurLecture();
  return groupe[static_cast<size_t>(index)].Nom;
}

int TAncetre::Nb_ParamReal() const { return static_cast<int>(table_.Reels.size()); }
double TAncetre::GetParamReal(int index) const { return Champ(table_.Reels, index); }
// Each setter recomputes the constants at once, so LitParametres recomputes them once per field it
// sets.
void TAncetre::SetParamReal(int index, double valeur) {
  ChampEcrit(table_.Reels, index) = valeur;
  CalculeConstantes();
}
std::string TAncetre::GetNom_ParamReal(int index) const { return NomChamp(table_.Reels, index); }

int TAncetre::Nb_ParamInteger() const { return static_cast<int>(table_.Entiers.size()); }
int32_t TAncetre::GetParamInteger(int index) const { return Champ(table_.Entiers, index); }
void TAncetre::SetParamInteger(int index, int32_t valeur) {
  ChampEcrit(table_.Entiers, index) = valeur;
  CalculeConstantes();
}
std::string TAncetre::GetNom_ParamInteger(int index) const { return NomChamp(table_.Entiers, index); }

int TAncetre::Nb_ParamAngle() const { return static_cast<int>(table_.Angles.size()); }
std::string TAncetre::GetParamAngle(int index) const { return Champ(table_.Angles, index).Texte; }
void TAncetre::SetParamAngle(int index, const std::string& valeur) {
  FixeAngle(ChampEcrit(table_.Angles, index), valeur);
  CalculeConstantes();
}
std::string TAncetre::GetNom_ParamAngle(int index) const { return NomChamp(table_.Angles, index); }

int TAncetre::Nb_ParamBoolean() const { return static_cast<int>(table_.Booleens.size()); }
bool TAncetre::GetParamBoolean(int index) const { return Champ(table_.Booleens, index); }
void TAncetre::SetParamBoolean(int index, bool valeur) {
  ChampEcrit(table_.Booleens, index) = valeur;
  CalculeConstantes();
}
std::string TAncetre::GetNom_ParamBoolean(int index) const { return NomChamp(table_.Booleens, index); }

void TAncetre::LoadFromStream(foundation::TFlux& flux, const TDonnees& LesDonnees) {
  LitDefinition(LitLigne(flux), LesDonnees);
}

// The field count must equal the number of parameters plus three: a table of 2 reals and 1 angle
// needs exactly 6 fields.
std::vector<std::string> TAncetre::ChampsDefinition(std::string_view definition) const {
  auto champs = DecoupeChamps(definition);
  if (champs.size() != static_cast<size_t>(Nb_ParamReal() + Nb_ParamInteger() + Nb_ParamAngle() + Nb_ParamBoolean() + 3))
    throw EHorsLimites(foundation::Msg(IdMsg::ProjNombreParametresProjection));
  return champs;
}

// Fields are read from index 3 in the group order reals, integers, angles, booleans, which is the
// order Ligne writes them in; a boolean is true only for the text "1".
void TAncetre::LitParametres(const std::vector<std::string>& champs) {
  size_t k = 3;
  for (int i = 0; i < Nb_ParamReal(); ++i) SetParamReal(i, LitNombre(champs[k++]));
  for (int i = 0; i < Nb_ParamInteger(); ++i) SetParamInteger(i, LitNombreEntier(champs[k++]));
  for (int i = 0; i < Nb_ParamAngle(); ++i) SetParamAngle(i, champs[k++]);
  for (int i = 0; i < Nb_ParamBoolean(); ++i) SetParamBoolean(i, champs[k++] == "1");
}

// Sets name, description and parameters, leaves Datum as it was, and then runs VerifieParametres.
// An EReglageImpossible from it is thrown again with the name added. Nothing here sets the
// projection valid again.
void TAncetre::VerifieDefinition(std::string_view definition) {
  SetValid(false);
  const auto champs = ChampsDefinition(definition);
  Nom = champs[0];
  Description = champs[1];
  LitParametres(champs);
  try {
    VerifieParametres();
  } catch (const EReglageImpossible& erreur) {
    throw EReglageImpossible(MessageFormate(IdMsg::ProjReglageImpossible, {Nom, erreur.what()}));
  }
}

// The projection is made invalid first, so a failure at any later step leaves it invalid. The
// datum is looked up by the name in field 2 before any parameter is set.
void TAncetre::LitDefinition(std::string_view definition, const TDonnees& LesDonnees) {
  SetValid(false);
  const auto champs = ChampsDefinition(definition);
  Nom = champs[0];
  Description = champs[1];
  TDatum* datum = LesDonnees.UnDatum(champs[2]);
  if (!datum) throw EHorsLimites(MessageFormate(IdMsg::ProjDatumInconnu, {champs[2], champs[0]}));
  Datum = datum;
  LitParametres(champs);
  // Becoming valid recomputes the constants. The message is built from the reason as it stands
  // after that computation, before SetValid(false) recomputes once more.
  SetValid(true);
  if (!erreurReglage_.empty()) {
    const std::string message = MessageFormate(IdMsg::ProjReglageImpossible, {Nom, erreurReglage_});
    SetValid(false);
    throw EReglageImpossible(message);
  }
}

std::string TAncetre::Ligne() const {
  std::string r = MotCle();
  r += ' ';
  r += EntreGuillemets(Nature());
  r += '=';
  r += EntreGuillemets(Nom);
  AjouteChamp(r, EntreGuillemets(Description));
  AjouteChamp(r, EntreGuillemets(Datum ? Datum->Nom : std::string()));
  for (int i = 0; i < Nb_ParamReal(); ++i) AjouteChamp(r, ReelGeneral(GetParamReal(i), 12));
  for (int i = 0; i < Nb_ParamInteger(); ++i) AjouteChamp(r, std::to_string(GetParamInteger(i)));
  for (int i = 0; i < Nb_ParamAngle(); ++i) AjouteChamp(r, GetParamAngle(i));
  for (int i = 0; i < Nb_ParamBoolean(); ++i) AjouteChamp(r, GetParamBoolean(i) ? "1" : "0");
  return r;
}

void TAncetre::SaveToStream(foundation::TFlux& flux) const { EcritLigneCatalogue(flux, Ligne()); }

void TProjection::CalculQuadrillage(TZoneQuadri& LesZones, double LatTopLeft, double LongTopLeft, double LatTopRight,
                                    double LongTopRight, double LatBottomLeft, double LongBottomLeft,
                                    double LatBottomRight, double LongBottomRight, double Pas) {
  LesZones = {};
  // No datum, no ellipsoid, or a step that is not positive (NaN included, through the negated
  // test) leaves the grid empty.
  if (!Datum || !Datum->Ellipsoide || !(Pas > 0)) return;
  const double pas = PasArrondi(Pas);
  double phiMin, phiMax, lambdaMin, lambdaMax;
  EmpriseLatLong(*Datum, LatTopLeft, LongTopLeft, LatTopRight, LongTopRight, LatBottomLeft, LongBottomLeft,
                 LatBottomRight, LongBottomRight, phiMin, phiMax, lambdaMin, lambdaMax);
  try {
    // The grid values that cover two opposite corners of the box.
    double x1, y1, x2, y2;
    VersGrille(phiMin, lambdaMin, x1, y1);
    VersGrille(phiMax, lambdaMax, x2, y2);
    int32_t f1, f2, g1, g2;
    TBudgetSommets budget;
    // Before any line is built, one vertex budget is asked for the meridians (one per f index,
    // each with one point per g index) and then for the parallels the other way round; an empty
    // index range or a refused budget leaves no grid.
    if (!PlageIndices(x1, x2, pas, f1, f2) || !PlageIndices(y1, y2, pas, g1, g2) ||
        !budget.Prend(NbValeurs(f1, f2), NbValeurs(g1, g2)) || !budget.Prend(NbValeurs(g1, g2), NbValeurs(f1, f2)))
      return;
    double lat, lon;
    // Meridian i lies at grid x = i * pas and is named by x / 1000, so with pas 1000, i = 3 is
    // named from the value 3.
    for (int32_t i = f1; i <= f2; ++i) {
      TPolySegment& meridien = LesZones.LesMeridien.emplace_back();
      const double x = i * pas;
      meridien.Nom = ReelGeneral(x / 1000, 15);
      for (int32_t j = g1; j <= g2; ++j) {
        VersLatLong(x, j * pas, lat, lon);
        AjouteSommet(*Datum, lat, lon, meridien);
      }
    }
    for (int32_t j = g1; j <= g2; ++j) {
      TPolySegment& parallele = LesZones.LesParallele.emplace_back();
      const double y = j * pas;
      parallele.Nom = ReelGeneral(y / 1000, 15);
      for (int32_t i = f1; i <= f2; ++i) {
        VersLatLong(i * pas, y, lat, lon);
        AjouteSommet(*Datum, lat, lon, parallele);
      }
    }
  } catch (const EErreurProjection&) {
    // A system that cannot convert ends its grid where it stands: the lines
    // made so far are kept, and no grid is no error for the caller.
  }
}

}  // namespace projections
