/*
 * Holds a survey session's date, angle units, calibrations, declination, instruments and
 * operators, and stores them as a fixed block followed by variable fields. Instruments are written
 * as positions in the document's instrument list and operators go through the document's operator
 * list, so both lists must be the file's own when reading or writing. Reading repairs dates by
 * file level and takes the automatic-declination flag only from level 506. The rest formats the
 * session as text, converts slopes and computes the declination from the IGRF model.
 */
#include "survey/lever.h"

#include <cmath>
#include <numbers>

#include "foundation/angle_deg_min.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/niveau_fichier.h"
#include "survey/declinaison.h"
#include "survey/listes_document.h"
#include "foundation/contexte_foundation.h"

namespace survey {

using foundation::IdMsg;
using foundation::Msg;
using foundation::TFlux;

namespace {

// These padding bytes fill the block, and LitObjet reads the same counts into a scratch buffer.
const uint8_t kZeros[8] = {};

// The level from which the record carries the automatic-declination flag, and
// the level below which a date of 0 means no date.
constexpr int32_t kNiveauDecliAuto = 506;
constexpr int32_t kNiveauDateZero = 508;

std::string TexteInstrument(const TInstrument* i) { return i ? i->DesignInstr : std::string(); }

// Rebuilds a stored date from its year, month and day, dropping the time of
// day; a year below 1500 is a two-digit year of the 1900s.  False when the
// value is not a date.
bool RefaitDate(foundation::TDateTime& date) {
  int a, m, j;
  if (!foundation::DecodeDate(date, a, m, j)) return false;
  // For instance, a stored year 85 becomes 1985.
  if (a < 1500) a += 1900;
  return foundation::EncodeDate(a, m, j, date);
}

}  // namespace

// Unit codes are 0 for degrees, 1 for grades and 2 for percent. Any other code gives an empty
// string, here and in NomUnite.
std::string SuffixeUnite(int unite) {
  switch (unite) {
    case 0: return Msg(IdMsg::SuffixeUniteDegres);
    case 1: return Msg(IdMsg::SuffixeUniteGrades);
    case 2: return Msg(IdMsg::SuffixeUnitePourcent);
    default: return {};
  }
}

std::string NomUnite(int unite) {
  switch (unite) {
    case 0: return Msg(IdMsg::NomUniteDegres);
    case 1: return Msg(IdMsg::NomUniteGrades);
    case 2: return Msg(IdMsg::NomUnitePourcent);
    default: return {};
  }
}

// LitObjet reads the fields back in this exact order.
bool TLever::EcritObjet(TFlux& f) {
  InitES(f);
  // The 64-byte block.
  EcrisReal(LaDate);
  EcrisOctet(UniteAZ);
  EcrisOctet(UniteP);
  EcrisVariable(kZeros, 6);
  EcrisReal(EtalonAZ);
  EcrisReal(EtalonL);
  EcrisReal(Declinaison);
  EcrisOctet(UniteDeclin);
  EcrisVariable(kZeros, 3);
  EcrisInteger(indInstrumentAz);
  EcrisInteger(indInstrumentL);
  EcrisInteger(indInstrumentP);
  EcrisBoolean(DoubleAZ);
  EcrisBoolean(DoubleP);
  EcrisBoolean(VsMire);
  EcrisVariable(kZeros, 1);
  EcrisVariable(kZeros, 4);

  EcrisTexte(Methode);
  if (ResultObjet) ResultObjet = OperateursDocument().EcritListeDOperateurs(Operateurs, f);
  const TListeInstruments& instruments = InstrumentsDocument();
  // The instruments go as their positions in the document list, and LitObjet turns these positions
  // back into pointers.
  EcrisInteger(instruments.IndexOf(InstrumentAz));
  EcrisInteger(instruments.IndexOf(InstrumentL));
  EcrisInteger(instruments.IndexOf(InstrumentP));
  EcrisInteger(Precision);
  EcrisTexte(Commentaires);
  EcrisInteger(ZeroPente);
  EcrisBoolean(Topofil);
  EcrisReal(CodeLever);
  // Written as an integer, of which LitObjet takes only 1 as true.
  EcrisInteger(AncienneDecli ? 1 : 0);
  return EcrisBoolean(DecliAuto);
}

bool TLever::LitObjet(TFlux& f) {
  InitES(f);
  uint8_t ignore[8];
  LisReal(LaDate);
  LisOctet(UniteAZ);
  LisOctet(UniteP);
  LisVariable(ignore, 6);
  LisReal(EtalonAZ);
  LisReal(EtalonL);
  LisReal(Declinaison);
  LisOctet(UniteDeclin);
  LisVariable(ignore, 3);
  LisInteger(indInstrumentAz);
  LisInteger(indInstrumentL);
  LisInteger(indInstrumentP);
  LisBoolean(DoubleAZ);
  LisBoolean(DoubleP);
  LisBoolean(VsMire);
  LisVariable(ignore, 1);
  // A failed read here stops before the date is touched.
  if (!LisVariable(ignore, 4)) return false;

  const int32_t niveau = foundation::ContexteFoundation().NiveauFichier.VersionFichierLue;
  // Files below level 508 store a missing date as 0. Any other date is rebuilt by RefaitDate, and
  // a value that is not a date fails the read.
  if (niveau < kNiveauDateZero && LaDate == 0) LaDate = foundation::DateNonRenseignee;
  if (LaDate != foundation::DateNonRenseignee && !RefaitDate(LaDate)) return ResultObjet = false;

  LisTexte(Methode);
  if (ResultObjet) ResultObjet = OperateursDocument().LitListeDOperateurs(Operateurs, f);
  const TListeInstruments& instruments = InstrumentsDocument();
  for (TInstrument** instrument : {&InstrumentAz, &InstrumentL, &InstrumentP}) {
    int32_t position = -1;
    // A position that cannot be read leaves the pointer as it was.
    if (LisInteger(position)) *instrument = instruments.UnInstrument(position);
  }
  LisInteger(Precision);
  LisTexte(Commentaires);
  LisInteger(ZeroPente);
  LisBoolean(Topofil);
  LisReal(CodeLever);
  int32_t ancienne = 0;
  if (LisInteger(ancienne)) AncienneDecli = ancienne == 1;
  // Older files lack the flag, which is then off.
  if (niveau >= kNiveauDecliAuto) return LisBoolean(DecliAuto);
  DecliAuto = false;
  return ResultObjet;
}

std::string TLever::DateTexte() const { return foundation::DateEnTexte(LaDate); }

std::string TLever::DeclinStr() const {
  // A unit code up to UniteDeclinGrades prints the number with two decimals, blanks trimmed, plus
  // the unit suffix. Other codes print degrees and minutes.
  if (UniteDeclin <= UniteDeclinGrades)
    return foundation::OteBlancs(foundation::ReelEnStrFixe(Declinaison, 8, 2)) + SuffixeUnite(UniteDeclin);
  return foundation::AngleDegMinStr(Declinaison);
}

std::string TLever::InstrAzText() const { return TexteInstrument(InstrumentAz); }
std::string TLever::InstrLText() const { return TexteInstrument(InstrumentL); }
std::string TLever::InstrPText() const { return TexteInstrument(InstrumentP); }

// Converts from radians to the slope unit: pi/4 gives 50 in grades (1), 100 in percent (2) and 45
// in degrees, the default.
double TLever::RadEnP(double angle) const {
  switch (UniteP) {
    case 1: return angle * 200.0 / std::numbers::pi;
    case 2: return 100.0 * std::tan(angle);
    default: return angle * 180.0 / std::numbers::pi;
  }
}

void TLever::CalculeDecliAuto(double latitude, double longitude, double altitude) {
  if (LaDate == foundation::DateNonRenseignee || !DecliAuto) return;
  int a, m, j;
  if (!foundation::DecodeDate(LaDate, a, m, j) || !AnneeDansModeleIGRF(a)) return;
  double annee;
  if (!AnneeDecimale(LaDate, annee)) return;
  const double d = CalculeDeclinaisonIGRF(annee, latitude * 180.0 / std::numbers::pi,
                                          longitude * 180.0 / std::numbers::pi, altitude);
  if (!std::isfinite(d)) return;
  Declinaison = d * (UniteDeclin == UniteDeclinGrades ? 200.0 : 180.0) / std::numbers::pi;
}

void TLever::AjouteLignesLever(std::vector<std::string>& lignes) const {
  lignes.push_back(Msg(IdMsg::LeverDateDuLever) + DateTexte() + Msg(IdMsg::LeverTiretDeclinaison) + DeclinStr());
  if (!Operateurs.empty()) {
    const std::string& entete = Msg(IdMsg::LeverOperateurs);
    lignes.push_back(entete + OperaText(0));
    // Further operators go one per line, indented 13 spaces under the first.
    for (int i = 1; i < static_cast<int>(Operateurs.size()); ++i) lignes.push_back(std::string(13, ' ') + OperaText(i));
  }
  lignes.push_back(Msg(IdMsg::LeverMesuresLongueurs) + InstrLText());
  lignes.push_back(Msg(IdMsg::LeverMesuresAzimuts) + InstrAzText() + Msg(IdMsg::LeverEnUnite) + NomUnite(UniteAZ));
  lignes.push_back(Msg(IdMsg::LeverMesuresPentes) + InstrPText() + Msg(IdMsg::LeverEnUnite) + NomUnite(UniteP));
}

void TLever::FichierAjouteLignesLever(std::vector<std::string>& lignes) const {
  // Holds the same content as AjouteLignesLever, with fields separated by tabs and all operators
  // on one line.
  lignes.push_back(Msg(IdMsg::LeverDateDuLever) + "\t" + DateTexte() + "\t" + Msg(IdMsg::LeverDeclinaisonEgal) + "\t" +
                   DeclinStr());
  if (!Operateurs.empty()) {
    std::string ligne = Msg(IdMsg::LeverOperateursChamp);
    for (int i = 0; i < static_cast<int>(Operateurs.size()); ++i) ligne += "\t" + OperaText(i);
    lignes.push_back(std::move(ligne));
  }
  lignes.push_back(Msg(IdMsg::LeverMesuresLongueursChamp) + "\t" + InstrLText());
  lignes.push_back(Msg(IdMsg::LeverMesuresAzimutsChamp) + "\t" + InstrAzText() + "\t" + Msg(IdMsg::LeverEnUnite) +
                   NomUnite(UniteAZ));
  lignes.push_back(Msg(IdMsg::LeverMesuresPentesChamp) + "\t" + InstrPText() + "\t" + Msg(IdMsg::LeverEnUnite) +
                   NomUnite(UniteP));
}

// A shared session serves index -1 and below; it has no declination unit and no date, and is built
// once.
const TLever* LeverParDefaut() {
  static const TLever defaut = [] {
    TLever l;
    l.UniteDeclin = UniteDeclinAucune;
    l.LaDate = foundation::DateNonRenseignee;
    return l;
  }();
  return &defaut;
}

const TLever* TLeversList::UnLever(int i) const { return i < 0 ? LeverParDefaut() : UnObjet(i); }

// Instruments are compared by pointer, not by name.
bool LeversIdentiques(const TLever& a, const TLever& b) {
  return a.UniteAZ == b.UniteAZ && a.UniteP == b.UniteP && a.EtalonL == b.EtalonL && a.Topofil == b.Topofil &&
         a.Declinaison == b.Declinaison && a.ZeroPente == b.ZeroPente && a.Commentaires == b.Commentaires &&
         a.InstrumentL == b.InstrumentL && a.InstrumentP == b.InstrumentP;
}

// Values within 0.001 of zero become 0: -0.0004 gives 0, while 0.002 stays.
double ZeroSiNegligeable(double x) { return std::fabs(x) < 0.001 ? 0.0 : x; }

}  // namespace survey
