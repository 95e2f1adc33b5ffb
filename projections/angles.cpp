/*
 * Converts angles between radians and text, and picks round grid steps. TexteVersAngle reads
 * decimal degrees (degree sign), grades (g), the bare 0, or sexagesimal texts ending in a quote;
 * it raises EConversion for anything else. The AngleVers functions write the same forms back, with
 * 8 decimals or with thousandths of the smallest unit. PasArrondi and PasSexagesimal round a ratio
 * to the 1-2-5 series or to a divisor of 60, and PasAngulaire uses them to turn a step in metres
 * on a given radius into an angle.
 */
#include "projections/angles.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "foundation/arrondi.h"
#include "projections/erreur_projection.h"

namespace projections {

using foundation::IdMsg;

namespace {

constexpr std::string_view kDegre = "\u00B0";  // "°" in UTF-8

[[noreturn]] void ErreurAngle(IdMsg id) { throw EConversion(foundation::Msg(id)); }

bool FinitPar(std::string_view s, std::string_view fin) {
  return s.size() >= fin.size() && s.substr(s.size() - fin.size()) == fin;
}

// The buffer holds any finite double in fixed notation with these decimals; the largest needs
// about 320 characters.
std::string Fixe(double x, int decimales) {
  char tampon[400];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::fixed, decimales);
  return std::string(tampon, r.ptr);
}

// n as decimal text padded with zeros to at least `chiffres` digits.
std::string Chiffres(int64_t n, int chiffres) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < chiffres) s.insert(0, chiffres - s.size(), '0');
  return s;
}

}  // namespace

double TexteVersAngle(std::string_view texte) {
  if (texte.empty()) ErreurAngle(IdMsg::ProjAngleTexteVide);
  const char dernier = texte.back();
  // Sexagesimal form: a leading '-' signs the whole angle and the final quote is dropped. Whole
  // degrees come before the degree sign. After it come either decimal minutes, or whole minutes, a
  // quote and decimal seconds closed by a second quote. For "1°02'03''" this gives 1, 2/60 and
  // 3/3600.
  if (dernier == '\'') {
    std::string_view s = texte;
    const bool negatif = s.front() == '-';
    if (negatif) s.remove_prefix(1);
    s.remove_suffix(1);
    const size_t pos = s.find(kDegre);
    if (pos == std::string_view::npos) ErreurAngle(IdMsg::ProjAngleDegresAbsents);
    double valeur = LitNombreEntier(s.substr(0, pos));
    s.remove_prefix(pos + kDegre.size());
    const size_t minute = s.find('\'');
    if (minute != std::string_view::npos) {
      valeur += LitNombreEntier(s.substr(0, minute)) / 60.0;
      s.remove_prefix(minute + 1);
      if (!FinitPar(s, "'")) ErreurAngle(IdMsg::ProjAngleSecondesAbsentes);
      s.remove_suffix(1);
      valeur += LitNombre(s) / 3600.0;
    } else {
      valeur += LitNombre(s) / 60.0;
    }
    const double radians = valeur * DegresVersRadians;
    return negatif ? -radians : radians;
  }
  // A bare number has no unit and is refused, except the text "0", which needs none.
  if (dernier == '0') {
    if (texte == "0") return 0.0;
    ErreurAngle(IdMsg::ProjAngleUniteInconnue);
  }
  if (dernier == 'g') return LitNombre(texte.substr(0, texte.size() - 1)) * GradesVersRadians;
  if (FinitPar(texte, kDegre)) return LitNombre(texte.substr(0, texte.size() - kDegre.size())) * DegresVersRadians;
  ErreurAngle(IdMsg::ProjAngleUniteInconnue);
}

std::string AngleVersDegres(double angle) { return Fixe(angle * RadiansVersDegres, 8) + std::string(kDegre); }

std::string AngleVersGrades(double angle) { return Fixe(angle * RadiansVersGrades, 8) + "g"; }

std::string AngleVersDMS(double angle) {
  const double d = angle * RadiansVersDegres;
  // The whole angle is rounded once to thousandths of a second before the integer is split, so
  // minutes and seconds never reach 60. For 1.5°, n = 5,400,000, which splits into 1 degree and 30
  // minutes and is written "1°30'".
  const int64_t n = foundation::Arrondi64(std::fabs(d) * 3600.0 * 1000.0);
  const int64_t degres = n / 3600000;
  const int64_t minutes = (n % 3600000) / 60000;
  const int64_t reste = (n % 3600000) % 60000;
  const int64_t secondes = reste / 1000;
  const int64_t milliemes = reste % 1000;
  std::string r = d < 0 ? "-" : "";
  r += std::to_string(degres) + std::string(kDegre);
  // Zero parts at the end are left out, but thousandths force seconds and minutes to be written,
  // and seconds force minutes.
  if (milliemes != 0)
    r += Chiffres(minutes, 2) + "'" + Chiffres(secondes, 2) + "." + Chiffres(milliemes, 3) + "''";
  else if (secondes != 0)
    r += Chiffres(minutes, 2) + "'" + Chiffres(secondes, 2) + "''";
  else if (minutes != 0)
    r += Chiffres(minutes, 2) + "'";
  return r;
}

std::string AngleVersDM(double angle) {
  const double d = angle * RadiansVersDegres;
  const int64_t n = foundation::Arrondi64(std::fabs(d) * 60.0 * 1000.0);
  const int64_t degres = n / 60000;
  const int64_t reste = n % 60000;
  const int64_t minutes = reste / 1000;
  const int64_t milliemes = reste % 1000;
  std::string r = d < 0 ? "-" : "";
  r += std::to_string(degres) + std::string(kDegre);
  if (milliemes != 0)
    r += Chiffres(minutes, 2) + "." + Chiffres(milliemes, 3) + "'";
  else if (minutes != 0)
    r += Chiffres(minutes, 2) + "'";
  return r;
}

std::string AngleVersTexte(TUniteAngle unite, double angle) {
  switch (unite) {
    case TUniteAngle::uaDegre: return AngleVersDegres(angle);
    case TUniteAngle::uaDMS: return AngleVersDMS(angle);
    case TUniteAngle::uaGrade: return AngleVersGrades(angle);
    case TUniteAngle::uaDM: return AngleVersDM(angle);
  }
  throw EConversion(foundation::Msg(IdMsg::ProjUniteAngleInconnue));
}

double PlancherReel(double x) {
  const double t = std::trunc(x);
  return x >= 0 ? t : t - 1.0;
}

int32_t PlancherEntier(double x) { return foundation::Tronque(PlancherReel(x)); }

double PartieDecimale(double x) { return x - PlancherReel(x); }

// Rounds x to 1, 2, 5 or 10 times the power of ten below it. The cuts on the fractional part of
// log10 lie roughly midway between log10 of 1, 2, 5 and 10. For x = 300: l = 2.477, p = 100, f =
// 0.477, which gives 200.
double PasArrondi(double x) {
  const double l = std::log10(x);
  const double f = PartieDecimale(l);
  const double p = std::pow(10.0, PlancherEntier(l));
  if (f < 0.15) return p;
  if (f < 0.5) return 2 * p;
  if (f < 0.85) return 5 * p;
  return 10 * p;
}

// Returns a divisor of 60. Each cut is the geometric mean of its two neighbouring steps
// (sqrt(30·60) ≈ 42.4), so x goes to the step nearest on a log scale. Values outside 1 to 60, NaN
// included, raise logic_error.
double PasSexagesimal(double x) {
  if (!(x >= 1 && x <= 60)) throw std::logic_error(foundation::Msg(IdMsg::ProjPasSexagesimalHorsLimites));
  if (x > 42.4) return 60;
  if (x > 24.5) return 30;
  if (x > 17.3) return 20;
  if (x > 12.25) return 15;
  if (x > 7.07) return 10;
  if (x > 3.87) return 5;
  if (x > 2.45) return 3;
  if (x > 1.414) return 2;
  return 1;
}

// Metres are converted through the arc lengths of one degree, minute and second on this radius,
// using the coarsest unit the step exceeds. With a radius of 6,367,000 m, d ≈ 111,125 m. A 1000 m
// step in degrees gives 0.009: log10 is −2.046, the fraction is 0.954, and the result is 0.01°.
double PasAngulaire(double rayon, double pas, TUniteAngle unite) {
  const double d = rayon * DegresVersRadians;  // metres in one degree of arc
  const double m = d / 60;
  const double s = m / 60;
  constexpr double minute = DegresVersRadians / 60;
  constexpr double seconde = minute / 60;
  switch (unite) {
    case TUniteAngle::uaDegre: return PasArrondi(pas / d) * DegresVersRadians;
    case TUniteAngle::uaGrade: return PasArrondi(pas / (rayon * GradesVersRadians)) * GradesVersRadians;
    // A step of exactly one degree (or minute) of arc may come out a hair
    // above 60 minutes (or seconds) once divided: it is 60.
    case TUniteAngle::uaDM:
      if (pas > d) return PasArrondi(pas / d) * DegresVersRadians;
      if (pas > m) return PasSexagesimal(std::fmin(pas / m, 60)) * minute;
      return PasArrondi(pas / m) * minute;
    case TUniteAngle::uaDMS:
      if (pas > d) return PasArrondi(pas / d) * DegresVersRadians;
      if (pas > m) return PasSexagesimal(std::fmin(pas / m, 60)) * minute;
      if (pas > s) return PasSexagesimal(std::fmin(pas / s, 60)) * seconde;
      return PasArrondi(pas / s) * seconde;
  }
  throw EConversion(foundation::Msg(IdMsg::ProjUniteAngleInconnue));
}

double MeridienParis() {
  static const double valeur = TexteVersAngle("2\u00B020'14.025''");
  return valeur;
}

}  // namespace projections
