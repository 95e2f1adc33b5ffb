#include "formats/import/therion/lecteur_therion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "formats/contexte_formats.h"
#include "formats/import/plausibilite.h"
#include "formats/import/pockettopo/lecteur_pockettopo.h"
#include "formats/import/therion/croquis_svg.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/dates.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "projections/services.h"
#include "survey/cavite.h"
#include "survey/declinaison.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/fichier_reseau.h"
#include "survey/lecture_bornee.h"
#include "survey/visee.h"

namespace formats {

using foundation::IdMsg;

namespace {

bool Blanc(char c) { return c == ' ' || c == '\t'; }

// The height a staged shot climbs from its station to its target, in
// metres: its length by the sine of its clino (in degrees, grads or
// percent, as its trip reads it).
double DeniveleeTh(const TViseeImport& vi) {
  const uint8_t unite = vi.LeverTmp ? vi.LeverTmp->UnitP : 0;
  const double pente = unite == 4   ? std::atan(vi.P / 100)
                       : unite == 3 ? vi.P * std::numbers::pi / 200
                                    : vi.P * std::numbers::pi / 180;
  return vi.L * std::sin(pente);
}

// Trimmed of blanks and control characters at both ends.
std::string Nettoie(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return std::string(s.substr(a, b - a));
}

// Lower-cased ASCII letters, every other byte kept: positions found in the
// result are positions in the text (Therion's keywords are ASCII).
std::string Minuscules(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::vector<std::string> Mots(std::string_view texte) {
  std::vector<std::string> mots;
  size_t i = 0;
  while (i < texte.size()) {
    while (i < texte.size() && Blanc(texte[i])) ++i;
    const size_t debut = i;
    while (i < texte.size() && !Blanc(texte[i])) ++i;
    if (i > debut) mots.emplace_back(texte.substr(debut, i - debut));
  }
  return mots;
}

// The words of a command as Therion splits them: a double-quoted text and a
// bracketed list are one word each, without their quotes or brackets.
std::vector<std::string> MotsCommande(std::string_view texte) {
  std::vector<std::string> mots;
  size_t i = 0;
  while (i < texte.size()) {
    while (i < texte.size() && Blanc(texte[i])) ++i;
    if (i >= texte.size()) break;
    const char ouvrant = texte[i];
    if (ouvrant == '"' || ouvrant == '[') {
      const char fermant = ouvrant == '"' ? '"' : ']';
      const size_t fin = texte.find(fermant, i + 1);
      const size_t bout = fin == std::string_view::npos ? texte.size() : fin;
      mots.emplace_back(Nettoie(texte.substr(i + 1, bout - i - 1)));
      i = bout == texte.size() ? bout : bout + 1;
      continue;
    }
    const size_t debut = i;
    while (i < texte.size() && !Blanc(texte[i])) ++i;
    mots.emplace_back(texte.substr(debut, i - debut));
  }
  return mots;
}

// The text before a comment, trimmed: a "#" outside double quotes starts
// the comment, as Therion reads every line.
std::string SansCommentaire(const std::string& texte) {
  bool guillemets = false;
  size_t i = 0;
  for (; i < texte.size(); ++i) {
    if (texte[i] == '"') guillemets = !guillemets;
    if (texte[i] == '#' && !guillemets) break;
  }
  return Nettoie(std::string_view(texte).substr(0, i));
}

// The command of that word as Therion reads it: the first word of the line,
// not commented out.
bool EstCommandeActive(const std::string& texte, const std::string& mot) {
  const std::vector<std::string> mots = Mots(Minuscules(SansCommentaire(texte)));
  return !mots.empty() && mots.front() == mot;
}

// The argument of a command: the text after the first occurrence of its
// word, trimmed, without double quotes, "#", "[" and "]".
std::string Argument(const std::string& commande, const std::string& mot) {
  const size_t p = Minuscules(commande).find(mot);
  const std::string reste = p == std::string::npos ? std::string() : commande.substr(p + mot.size());
  std::string r;
  for (char c : Nettoie(reste))
    if (c != '"' && c != '#' && c != '[' && c != ']') r += c;
  return Nettoie(r);
}

// A clino reading of "up" (1) or "down" (-1), in any case, else 0.  Therion
// reads no other word as a vertical shot ("+" and "-" are no reading).
int Verticale(const std::string& s) {
  const std::string m = Minuscules(s);
  if (m == "up") return 1;
  if (m == "down") return -1;
  return 0;
}

// The mark of the program that wrote the file, in a comment line: "Qave",
// "TopoDroid", "Auriga" or "".
std::string MarqueSource(const std::string& ligne) {
  if (!EstCommentaireTh(ligne)) return {};
  const std::string bas = Minuscules(ligne);
  if (bas.find("created") == std::string::npos && bas.find("auriga") == std::string::npos) return {};
  std::string source;
  if (bas.find("by qave") != std::string::npos) source = "Qave";
  if (bas.find("by topodroid") != std::string::npos) source = "TopoDroid";
  if (bas.find("auriga") != std::string::npos) source = "Auriga";
  return source;
}

// The file an "input" command names, without its quotes; empty when it
// names none.
std::string NomInclus(const std::string& commande) {
  std::string nom;
  for (char c : SansCommentaire(Nettoie(commande)).substr(5))
    if (c != '"') nom += c;
  return Nettoie(nom);
}

// A file an "input" command names is xtherion's drawing (".th2"): scraps,
// which place no station.
bool EstDessinTh2(const std::string& nom) {
  const std::string bas = Minuscules(nom);
  return bas.size() > 4 && bas.compare(bas.size() - 4, 4, ".th2") == 0;
}

// The encodings Therion reads ("encoding" names them in any case).
enum class Codage { Detecte, Ascii, Utf8, Latin1, Windows1252, Page };

bool CodageTherion(const std::string& nom, Codage& codage, foundation::PageCode& page) {
  const std::string n = Minuscules(nom);
  using foundation::PageCode;
  static const std::pair<const char*, PageCode> kPages[] = {
      {"iso8859-2", PageCode::Latin2},      {"iso8859-5", PageCode::Cyrillique},
      {"iso8859-7", PageCode::Grec},        {"cp1250", PageCode::Windows1250},
      {"cp1251", PageCode::Windows1251},    {"cp1253", PageCode::Windows1253}};
  if (n == "ascii") codage = Codage::Ascii;
  else if (n == "utf-8") codage = Codage::Utf8;
  else if (n == "iso8859-1") codage = Codage::Latin1;
  else if (n == "cp1252") codage = Codage::Windows1252;
  else {
    for (const auto& [nomPage, p] : kPages)
      if (n == nomPage) {
        codage = Codage::Page;
        page = p;
        return true;
      }
    return false;
  }
  return true;
}

// A line's bytes as UTF-8 in that encoding; nothing when a byte is not one
// of it.  Before any "encoding" command a line is UTF-8 when it is valid
// UTF-8, Windows-1252 otherwise.
std::optional<std::string> DecodeLigne(std::string_view octets, Codage codage, foundation::PageCode page) {
  switch (codage) {
    case Codage::Detecte:
      return foundation::EstUtf8Valide(octets) ? std::string(octets) : foundation::DepuisWindows1252(octets);
    case Codage::Ascii:
      if (!foundation::EstAscii(octets)) return std::nullopt;
      return std::string(octets);
    case Codage::Utf8:
      if (!foundation::EstUtf8Valide(octets)) return std::nullopt;
      return std::string(octets);
    case Codage::Latin1: return foundation::DepuisLatin1(octets);
    case Codage::Windows1252: return foundation::DepuisWindows1252(octets);
    case Codage::Page: {
      std::string texte;
      if (!foundation::DepuisPageCode(page, octets, texte)) return std::nullopt;
      return texte;
    }
  }
  return std::nullopt;
}

// A date of Therion's form "YYYY[.MM[.DD[@HH[:MM[:SS]]]]]": the first and the
// last day it names (a year, a month, or a day whatever its time).
bool LitJoursDate(const std::string& texte, double& premier, double& dernier) {
  const std::string date = texte.substr(0, texte.find('@'));
  std::vector<int> parties;
  size_t i = 0;
  while (i <= date.size()) {
    const size_t fin = std::min(date.find('.', i), date.size());
    const std::string partie = date.substr(i, fin - i);
    if (partie.empty() || partie.size() > 4 ||
        !std::all_of(partie.begin(), partie.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    parties.push_back(std::atoi(partie.c_str()));
    i = fin + 1;
  }
  if (parties.size() > 3) return false;
  // The time, when there is one, is digits, colons and a decimal point.
  const size_t arobase = texte.find('@');
  if (arobase != std::string::npos &&
      (arobase + 1 == texte.size() || !std::all_of(texte.begin() + static_cast<std::ptrdiff_t>(arobase) + 1, texte.end(),
                                                   [](char c) { return (c >= '0' && c <= '9') || c == ':' || c == '.'; })))
    return false;
  const int annee = parties[0];
  foundation::TDateTime a = 0, b = 0;
  if (parties.size() == 1)
    return foundation::EncodeDate(annee, 1, 1, a) && foundation::EncodeDate(annee, 12, 31, b) && (premier = a, dernier = b, true);
  const int mois = parties[1];
  if (parties.size() == 2) {
    // A month runs, for Therion, from its 1st to its 28th.
    if (!foundation::EncodeDate(annee, mois, 1, a) || !foundation::EncodeDate(annee, mois, 28, b)) return false;
    premier = a;
    dernier = b;
    return true;
  }
  if (!foundation::EncodeDate(annee, mois, parties[2], a)) return false;
  premier = dernier = a;
  return true;
}

// A day (a TDateTime, its fraction kept) as a decimal year: the year and
// the days since its 1 January over the days of the year.
double AnneeDecimale(double jour) {
  int annee = 0, mois = 0, j = 0;
  foundation::TDateTime debut = 0, fin = 0;
  if (!foundation::DecodeDate(std::floor(jour), annee, mois, j) || !foundation::EncodeDate(annee, 1, 1, debut) ||
      !foundation::EncodeDate(annee + 1, 1, 1, fin))
    return 0;
  return annee + (jour - debut) / (fin - debut);
}

// The declination of a dated list (values by decimal year, sorted) at a
// decimal year: interpolated between the dates around it, the first value
// before the first date and the last one after the last date.
double DeclinaisonALaDate(const std::vector<std::pair<double, double>>& liste, double annee) {
  if (annee <= liste.front().first) return liste.front().second;
  for (size_t k = 1; k < liste.size(); ++k) {
    const auto& [a, va] = liste[k - 1];
    const auto& [b, vb] = liste[k];
    if (annee <= b) return va + (vb - va) * (annee - a) / (b - a);
  }
  return liste.back().second;
}

// An angle in degrees as Therion reads it: a number, or degrees, minutes
// and seconds joined by colons ("43:13:51", "-0:30", "43:13.5", "43:"): the
// empty parts between colons are skipped, one to three remain, each a
// number, all but the last whole, the minutes and seconds not negative; the
// sign of the degrees is the angle's.  Therion reads 0 degrees and some
// minutes or seconds as a negative angle ("0:30" is -0.5), which its
// writer cannot have meant: that form is refused unless written "-0:30".
// With "manquant", "-" is a reading not taken.
TexteLecture LitAngleTh(const std::string& texte, double& valeur, bool manquant) {
  if (texte.find(':') == std::string::npos)
    return manquant ? LitLecture(texte, valeur, {"-"}) : LitLecture(texte, valeur);
  valeur = 0;
  std::vector<double> parties;
  bool negatif = false;
  for (size_t i = 0; i <= texte.size();) {
    const size_t fin = std::min(texte.find(':', i), texte.size());
    if (fin > i) {
      double v = 0;
      if (parties.size() == 3 || !foundation::LitReel(std::string_view(texte).substr(i, fin - i), v) ||
          !std::isfinite(v) || (!parties.empty() && v < 0))
        return TexteLecture::Illisible;
      if (parties.empty()) negatif = std::signbit(v);
      parties.push_back(std::fabs(v));
    }
    i = fin + 1;
  }
  if (parties.empty()) return TexteLecture::Illisible;
  for (size_t k = 0; k + 1 < parties.size(); ++k)
    if (parties[k] != std::floor(parties[k])) return TexteLecture::Illisible;
  double angle = 0;
  for (size_t k = parties.size(); k-- > 0;) angle = angle / 60 + parties[k];
  if (parties[0] == 0 && !negatif && angle != 0) return TexteLecture::Illisible;
  valeur = negatif ? -angle : angle;
  return TexteLecture::Nombre;
}

}  // namespace

bool EstCommentaireTh(const std::string& ligne) {
  const std::string t = Nettoie(ligne);
  return !t.empty() && t.front() == '#';
}

bool EstCommandeTh(const std::string& ligne, const std::string& mot) {
  const std::string t = Minuscules(SansCommentaire(ligne));
  if (t.compare(0, mot.size(), mot) != 0) return false;
  if (!mot.empty() && Blanc(mot.back())) return true;
  return t.size() == mot.size() || Blanc(t[mot.size()]);
}

bool tImportTherion::ImporterFichier(const std::string& chemin) {
  CheminTh = chemin;
  if (!ContexteFormats().Import.SecondPassageImport) avertissementExtension_.clear();
  const bool ok = tImportVTopo::ImporterFichier(chemin);
  // The extend warning once nothing can refuse or cancel the import any
  // more: not when the import restarts from another origin (the next pass
  // says it).
  if (ok && !avertissementExtension_.empty())
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, avertissementExtension_);
  return ok;
}

bool tImportTherion::LitTexte(std::string octets) {
  std::replace(octets.begin(), octets.end(), '\0', ' ');
  std::string_view texte(octets);
  if (texte.starts_with("\xEF\xBB\xBF")) texte.remove_prefix(3);
  const std::vector<std::string> brutes = foundation::DecoupeLignes(texte);
  LignesFichier.clear();
  numeros_.clear();
  ligneCenterlineJointe_ = 0;
  centerlineJointe_.clear();
  Codage codage = Codage::Detecte;
  foundation::PageCode page = foundation::PageCode::Latin2;
  std::string nomCodage;
  // The line being continued by a final "\", and its first line.
  std::string courante;
  size_t debut = 0;
  bool continuee = false;
  for (size_t k = 0; k < brutes.size(); ++k) {
    const size_t numero = k + 1;
    const std::optional<std::string> ligne = DecodeLigne(brutes[k], codage, page);
    if (!ligne)
      return Refuse(foundation::RemplaceMarques(
          foundation::Msg(IdMsg::ImportTherionHorsCodage),
          {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(numero)), nomCodage}));
    // The encoding a line declares holds from the next line on.
    if (EstCommandeActive(*ligne, "encoding")) {
      const std::vector<std::string> mots = Mots(SansCommentaire(Nettoie(*ligne)));
      nomCodage = mots.size() == 2 ? mots[1] : std::string();
      if (!CodageTherion(nomCodage, codage, page))
        return Refuse(foundation::RemplaceMarques(
            foundation::Msg(IdMsg::ImportTherionCodageRefuse),
            {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(numero)),
             mots.size() > 1 ? Nettoie(SansCommentaire(Nettoie(*ligne)).substr(8)) : std::string()}));
    }
    if (!continuee) {
      courante.clear();
      debut = numero;
    } else if (!ligneCenterlineJointe_ &&
               (EstCommandeTh(*ligne, "centerline") || EstCommandeTh(*ligne, "centreline"))) {
      ligneCenterlineJointe_ = numero - 1;
      centerlineJointe_ = Mots(Nettoie(*ligne)).front();
    }
    courante += *ligne;
    // A line ending with "\", blanks after it or not, goes on with the next
    // one as Therion reads it: that "\" alone is dropped and the next line
    // follows it directly, a blank one, a comment's rest or a quoted text's
    // alike (a Qave survey line "survey BDDA \" takes the next line's
    // options, or nothing from a blank one).
    size_t fin = courante.size();
    while (fin > 0 && Blanc(courante[fin - 1])) --fin;
    continuee = fin > 0 && courante[fin - 1] == '\\';
    if (continuee) {
      courante.resize(fin - 1);
      if (k + 1 < brutes.size()) continue;
      continuee = false;
    }
    LignesFichier.push_back(courante);
    numeros_.push_back(debut);
  }
  return TraiteLignes();
}

bool tImportTherion::LitEnTete() {
  NomSource.clear();
  ACavite->NomCavite.clear();
  // The files the text includes, which are not read: named when it is
  // refused.
  FichiersInclus.clear();
  LigneInclusion = 0;
  size_t inclusionSansNom = 0;
  // The maps, drawings, surfaces, layouts and lookups of the file, named
  // when it holds no centreline.
  std::vector<std::string> contenus;
  for (size_t n = 0; n < LignesFichier.size(); ++n) {
    const std::string& ligne = LignesFichier[n];
    const std::vector<std::string> mots = Mots(Minuscules(SansCommentaire(ligne)));
    if (mots.empty()) continue;
    if ((mots[0] == "map" || mots[0] == "scrap" || mots[0] == "surface" || mots[0] == "layout" ||
         mots[0] == "lookup") &&
        std::find(contenus.begin(), contenus.end(), mots[0]) == contenus.end())
      contenus.push_back(mots[0]);
    if (mots[0] != "input") continue;
    const std::string nom = NomInclus(ligne);
    if (nom.empty() && !inclusionSansNom) inclusionSansNom = Numero(n);
    if (nom.empty() || EstDessinTh2(nom)) continue;
    FichiersInclus.push_back(nom);
    if (!LigneInclusion) LigneInclusion = Numero(n);
  }
  size_t i = 0;
  bool trouve = false, racine = false;
  // The file's survey line, as written, ends with "\" and gives no title:
  // the name Qave writes there.
  bool nomContinue = false;
  for (; i < LignesFichier.size(); ++i) {
    const std::string& ligne = LignesFichier[i];
    if (EstCommandeTh(ligne, "centerline") || EstCommandeTh(ligne, "centreline")) {
      trouve = true;
      break;
    }
    if (EstCommentaireTh(ligne)) {
      if (const std::string source = MarqueSource(ligne); !source.empty()) NomSource = source;
    } else if (!racine && EstCommandeTh(ligne, "survey")) {
      // The file's survey names the cave: its title, else its name (the
      // rest of a line without options, as Qave writes its names).
      racine = true;
      const std::string t = SansCommentaire(ligne);
      const std::vector<std::string> m = MotsCommande(t);
      std::string nom = t.size() > 6 ? t.substr(6, 255) : std::string();
      for (size_t k = 2; k < m.size(); ++k)
        if (!m[k].empty() && m[k][0] == '-') nom = m[1];
      bool titre = false;
      for (size_t k = 2; k + 1 < m.size(); ++k)
        if (Minuscules(m[k]) == "-title") {
          nom = m[k + 1];
          titre = true;
        }
      ACavite->NomCavite = Nettoie(nom);
      // Its line, as written, was continued on the next one (or still ends
      // with "\", written twice).
      nomContinue = !titre && ((i + 1 < LignesFichier.size() && Numero(i + 1) > Numero(i) + 1) ||
                               (!ACavite->NomCavite.empty() && ACavite->NomCavite.back() == '\\'));
    }
  }
  if (ACavite->NomCavite.empty()) ACavite->NomCavite = DesignFich;
  if (!trouve || i + 1 >= LignesFichier.size() || ACavite->NomCavite.empty()) {
    // A file whose centrelines come from a Survex file ("import") or from
    // files it includes says so, at the first of those lines; an "input"
    // that names no file, at its line; any other says what it holds.
    const size_t premiereInclusion = std::min(LigneInclusion ? LigneInclusion : SIZE_MAX,
                                              inclusionSansNom ? inclusionSansNom : SIZE_MAX);
    for (size_t n = 0; n < LignesFichier.size(); ++n)
      if (EstCommandeActive(LignesFichier[n], "import") && Numero(n) < premiereInclusion)
        return RefuseCommande(Numero(n), SansCommentaire(Nettoie(LignesFichier[n])));
    if (inclusionSansNom && inclusionSansNom == premiereInclusion)
      return FichierIllisible(RaisonInclusionSansNom(inclusionSansNom));
    if (LigneInclusion) return FichierIllisible(RaisonFichiersInclus());
    if (trouve) return FichierIllisible(foundation::Msg(IdMsg::ImportRaisonAucuneVisee));
    if (ligneCenterlineJointe_)
      return FichierIllisible(foundation::RemplaceMarques(
          foundation::Msg(IdMsg::ImportRaisonTherionCenterlineJointe),
          {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(ligneCenterlineJointe_)), centerlineJointe_}));
    std::string seulement;
    for (size_t k = 0; k < contenus.size(); ++k) {
      const IdMsg id = contenus[k] == "map"       ? IdMsg::ImportTherionContenuCartes
                       : contenus[k] == "scrap"   ? IdMsg::ImportTherionContenuDessins
                       : contenus[k] == "surface" ? IdMsg::ImportTherionContenuSurfaces
                       : contenus[k] == "layout"  ? IdMsg::ImportTherionContenuMisesEnPage
                                                  : IdMsg::ImportTherionContenuLegendes;
      seulement += (k == 0 ? "" : k + 1 == contenus.size() ? foundation::Msg(IdMsg::ImportTherionContenuEt) : ", ") +
                   foundation::Msg(id);
    }
    return FichierIllisible(
        seulement.empty()
            ? foundation::RemplaceMarques(foundation::Msg(IdMsg::ImportRaisonTherionSansCenterline), {NomFichierImport})
            : foundation::RemplaceMarques(foundation::Msg(IdMsg::ImportRaisonTherionSeulement),
                                          {NomFichierImport, seulement}));
  }
  // Qave writes the cave's name followed by "_", a number and "\" (the
  // line going on with the next one): the cave is named without them.
  std::string& nom = ACavite->NomCavite;
  if (NomSource == "Qave" && nomContinue) {
    while (nom.size() >= 2 && (Blanc(nom.back()) || std::isdigit(static_cast<unsigned char>(nom.back())) ||
                               nom.back() == '\\'))
      nom.pop_back();
    if (!nom.empty() && nom.back() == '_') nom.pop_back();
  }
  return true;
}

std::string tImportTherion::RaisonFichiersInclus() const {
  if (FichiersInclus.empty()) return {};
  std::string noms;
  for (const std::string& n : FichiersInclus) noms += (noms.empty() ? "" : ", ") + n;
  return foundation::RemplaceMarques(
      foundation::Msg(IdMsg::ImportRaisonTherionInput),
      {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(LigneInclusion)), noms});
}

std::string tImportTherion::RaisonInclusionSansNom(size_t numeroLigne) const {
  return foundation::RemplaceMarques(foundation::Msg(IdMsg::ImportRaisonTherionInputSansNom),
                                     {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(numeroLigne))});
}

bool tImportTherion::LitInclusion(const std::string& commande, size_t numeroLigne) {
  const std::string nom = NomInclus(commande);
  // Therion refuses an "input" without a file name.  The drawings are
  // skipped; any other file is refused with the files the text includes.
  if (nom.empty()) return FichierIllisible(RaisonInclusionSansNom(numeroLigne));
  return EstDessinTh2(nom) || FichierIllisible(RaisonFichiersInclus());
}

bool tImportTherion::Refuse(const std::string& message) {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, message);
  Abandon = true;  // the message is said: the pipeline adds none
  return FichierIllisible();
}

bool tImportTherion::RefuseCommande(size_t numeroLigne, const std::string& texte) {
  // The command as written, cut when it is long.
  std::string commande = Nettoie(texte);
  if (foundation::NombreCaracteres(commande) > 60)
    commande = commande.substr(0, foundation::OctetDuCaractere(commande, 60)) + "…";
  return Refuse(foundation::RemplaceMarques(
      foundation::Msg(IdMsg::ImportTherionCommandeRefusee),
      {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(numeroLigne)), commande}));
}

TLeverImport* tImportTherion::Lever() {
  const ReglagesLever& r = reglages_.lever;
  auto applique = [&](TLeverImport& l) {
    l.UnitAZ = r.UnitAZ;
    l.UnitP = r.UnitP;
    l.Decli = r.Decli;
    l.UnitDecli = r.UnitDecli;
    if (r.Declinee)
      leversDeclines_.insert(&l);
    else
      leversDeclines_.erase(&l);
    if (r.Datee)
      leversDatees_.insert(&l);
    else
      leversDatees_.erase(&l);
  };
  auto reglagesDe = [&](const TLeverImport& l) {
    return ReglagesLever{l.UnitAZ, l.UnitP, l.Decli, l.UnitDecli, leversDeclines_.count(&l) != 0,
                         leversDatees_.count(&l) != 0};
  };
  if (lever_ && reglagesDe(*lever_) == r) return lever_;
  if (lever_ && !leverUtilise_) {
    applique(*lever_);
    return lever_;
  }
  // A new trip: the block's first, or a copy of the one in force (its team,
  // instruments and comment) for the shots that follow a change.
  TLeverImport* nouveau = AjouteLeverImport();
  if (lever_) {
    *nouveau = *lever_;
  } else {
    nouveau->InstrAz = nouveau->InstrL = nouveau->InstrP = "DistoX";
  }
  applique(*nouveau);
  lever_ = nouveau;
  leverUtilise_ = false;
  leversBloc_.push_back(nouveau);
  return nouveau;
}

bool tImportTherion::LitValeurDeclinaison(const std::string& arg, double& valeur, uint8_t& unite, std::string& refus) {
  const std::vector<std::string> mots = Mots(arg);
  refus = arg;
  if (mots.size() != 2) return false;
  const std::string u = Minuscules(mots[1]);
  if (u == "degree" || u == "degrees" || u == "deg" || u == "minute" || u == "minutes" || u == "min") {
    unite = 0;
  } else if (u == "grad" || u == "grads" || u == "mil" || u == "mils") {
    // Therion reads mils as grads.
    unite = 1;
  } else {
    return false;
  }
  // The number, named alone when it is none or past a turn.
  refus = mots[0];
  if (LitLecture(mots[0], valeur) != TexteLecture::Nombre) return false;
  if (u.rfind("min", 0) == 0) valeur /= 60;
  return DeclinaisonPossible(valeur, unite == 1);
}

bool tImportTherion::LitDeclinaisonSurvey(const std::string& arg, Survey& s, std::string& refus) {
  const std::vector<std::string> mots = Mots(arg);
  s.datees.clear();
  if (mots.size() <= 2) return LitValeurDeclinaison(arg, s.decli, s.uniteDecli, refus);
  // Dates and values, then their unit.
  refus = arg;
  if (mots.size() % 2 == 0) return false;
  for (size_t k = 0; k + 1 < mots.size(); k += 2) {
    double premier = 0, dernier = 0, valeur = 0;
    if (!LitJoursDate(mots[k], premier, dernier)) {
      refus = mots[k];
      return false;
    }
    if (!LitValeurDeclinaison(mots[k + 1] + " " + mots.back(), valeur, s.uniteDecli, refus)) return false;
    // A year, or a month, stands for its middle day.
    s.datees.emplace_back(AnneeDecimale((premier + dernier) / 2), valeur);
  }
  std::stable_sort(s.datees.begin(), s.datees.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // An undated block takes the value at the middle of the list's dates.
  s.decli = DeclinaisonALaDate(s.datees, (s.datees.front().first + s.datees.back().first) / 2);
  return true;
}

bool tImportTherion::LitDeclinaison(const std::string& arg, size_t numeroLigne, bool horsBloc) {
  double valeur = 0;
  uint8_t unite = 0;
  std::string refus;
  if (!LitValeurDeclinaison(arg, valeur, unite, refus))
    return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, ChampLecture::Declinaison, refus));
  if (horsBloc) {
    // Outside the blocks: for every block after it.
    decliEnTete_ = true;
    decliEnTeteValeur_ = valeur;
    decliEnTeteUnite_ = unite;
    return true;
  }
  // In a block: for the shots after it.
  reglages_.lever.Decli = valeur;
  reglages_.lever.UnitDecli = unite;
  reglages_.lever.Declinee = true;
  reglages_.lever.Datee = false;
  return true;
}

bool tImportTherion::LitDate(const std::string& arg, size_t numeroLigne) {
  // A date, or a range "date - date" whose first date counts.
  const std::vector<std::string> mots = Mots(arg);
  double premier = 0, dernier = 0, a = 0, b = 0;
  const bool lue = (mots.size() == 1 || (mots.size() == 3 && mots[1] == "-" && LitJoursDate(mots[2], a, b))) &&
                   LitJoursDate(mots[0], premier, dernier);
  if (!lue) return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, ChampLecture::Date, arg));
  // Under a survey's dated declination, Therion dates a block of several
  // days by where they stand among its shots: not read.
  if (!decliDateeBloc_.empty() && !datesBloc_.empty() && (premier + dernier) / 2 != datesBloc_.front().jour)
    return RefuseCommande(numeroLigne, "date " + arg);
  // A year, or a month, stands for its middle day.
  datesBloc_.push_back({(premier + dernier) / 2, numeroLigne, arg});
  return true;
}

bool tImportTherion::LitUnites(const std::string& arg, size_t numeroLigne) {
  auto refus = [&] { return RefuseCommande(numeroLigne, "units " + arg); };
  // Therion's quantities and units, in lower case only.
  std::vector<std::string> mots = Mots(arg);
  if (mots.size() < 2) return refus();
  const std::string unite = mots.back();
  mots.pop_back();
  double facteur = 1;
  if (mots.size() >= 2) {
    double f = 0;
    if (foundation::LitReel(mots.back(), f)) {
      if (!(f > 0) || f > 1e6) return refus();
      facteur = f;
      mots.pop_back();
    }
  }
  bool longueur = false, dimensions = false, azimut = false, pente = false;
  bool longueurAr = false, azimutAr = false, penteAr = false;
  for (const std::string& q : mots) {
    if (q == "length" || q == "tape")
      longueur = true;
    else if (q == "backlength" || q == "backtape")
      longueurAr = true;
    else if (q == "left" || q == "right" || q == "up" || q == "down" || q == "ceiling" || q == "floor" ||
             q == "dimensions")
      dimensions = true;
    else if (q == "compass" || q == "bearing")
      azimut = true;
    else if (q == "backcompass" || q == "backbearing")
      azimutAr = true;
    else if (q == "clino" || q == "gradient")
      pente = true;
    else if (q == "backclino" || q == "backgradient")
      penteAr = true;
    else if (q != "counter" && q != "depth" && q != "x" && q != "y" && q != "z" && q != "position" &&
             q != "easting" && q != "dx" && q != "northing" && q != "dy" && q != "altitude" && q != "dz")
      return refus();  // (the quantities of the data styles the reader refuses are left alone)
  }
  // A back reading takes the unit of its forward one: both are named
  // together, or the back one keeps the unit the forward one has.
  if (longueurAr != longueur || azimutAr != azimut || penteAr != pente) {
    if ((longueurAr && !longueur) || (azimutAr && !azimut) || (penteAr && !pente)) return refus();
  }
  // The unit: metres in a length, or an angle.
  double metres = 0;
  if (unite == "m" || unite == "meter" || unite == "meters" || unite == "metre" || unite == "metres" ||
      unite == "metric")
    metres = 1;
  else if (unite == "cm" || unite == "centimeter" || unite == "centimeters" || unite == "centimetre" ||
           unite == "centimetres")
    metres = 0.01;
  else if (unite == "mm" || unite == "millimeter" || unite == "millimeters" || unite == "millimetre" ||
           unite == "millimetres")
    metres = 0.001;
  else if (unite == "ft" || unite == "feet" || unite == "feets")
    metres = 0.3048;
  else if (unite == "yd" || unite == "yard" || unite == "yards")
    metres = 0.9144;
  else if (unite == "in" || unite == "inch" || unite == "inches")
    metres = 0.0254;
  const bool degres = unite == "deg" || unite == "degree" || unite == "degrees";
  // Therion reads mils as grads.
  const bool grades = unite == "grad" || unite == "grads" || unite == "mil" || unite == "mils";
  const bool minutes = unite == "min" || unite == "minute" || unite == "minutes";
  const bool pourcent = unite == "percent" || unite == "percentage";
  const bool angle = degres || grades || minutes || pourcent;
  if (metres == 0 && !angle) return refus();
  if ((longueur || dimensions) && metres == 0) return refus();
  if ((azimut || pente) && !angle) return refus();
  if (azimut && pourcent) return refus();
  if (longueur) reglages_.facteurL = metres * facteur;
  if (dimensions) reglages_.facteurDim = metres * facteur;
  const double f = (minutes ? 1.0 / 60 : 1.0) * facteur;
  if (azimut) {
    reglages_.lever.UnitAZ = grades ? 3 : 0;
    reglages_.facteurAz = f;
    reglages_.degresAz = degres;
  }
  if (pente) {
    reglages_.lever.UnitP = grades ? 3 : pourcent ? 4 : 0;
    reglages_.facteurP = f;
    reglages_.degresP = degres;
  }
  return true;
}

void tImportTherion::LitSystemeCoordonnees(const std::string& arg, size_t numeroLigne) {
  FStrTh.clear();
  ProjReseauTh.clear();
  latLong_ = false;
  systemeRefuse_.clear();
  std::string t = Nettoie(arg);
  const size_t blanc = t.find(' ');
  if (blanc != std::string::npos) t = t.substr(blanc + 1);
  t = Minuscules(Nettoie(t));
  // The UTM zone of "utm32", "utm32n" or "epsg:32632" (WGS 84, northern
  // zone); 0 when the text names none.
  auto zoneNord = [&](size_t debut, bool epsg) {
    size_t i = debut;
    std::string chiffres;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && chiffres.size() < 3) chiffres += t[i++];
    if (epsg ? i != t.size() : !(i == t.size() || (i + 1 == t.size() && t[i] == 'n'))) return 0;
    const int zone = chiffres.empty() || chiffres.size() > 2 ? 0 : std::atoi(chiffres.c_str());
    if (zone < 1 || zone > 60) return 0;
    FStrTh = std::to_string(zone);
    return zone;
  };
  if (t == "long-lat") {
    ProjReseauTh = "WGS84";
  } else if (t == "lat-long") {
    ProjReseauTh = "WGS84";
    latLong_ = true;
  } else if (t.rfind("utm", 0) == 0 && zoneNord(3, false)) {
    ProjReseauTh = "UTM";
  } else if (t.rfind("epsg:326", 0) == 0 && zoneNord(8, true)) {
    ProjReseauTh = "UTM";
  } else if (t != "local") {
    // A system the network has no name for: fixed points under it would
    // land elsewhere than Therion puts them.
    systemeRefuse_ = Nettoie(arg);
    ligneSysteme_ = numeroLigne;
  }
}

bool tImportTherion::LitPointFixe(const std::string& ligne, size_t numeroLigne) {
  const std::string bas = Minuscules(ligne);
  const size_t p = bas.find("fix");
  const std::vector<std::string> mots = Mots(ligne.substr(p + 3));
  if (mots.empty()) return true;
  auto texte = [&](size_t i) { return i < mots.size() ? mots[i] : std::string(); };
  const bool geographique = ProjReseauTh == "WGS84";
  // A position that is no number, or that no instrument gives, stops the
  // import, named with its field: the station, then X (or the longitude), Y
  // (or the latitude) and Z.
  auto refuse = [&](ChampLecture champ) {
    const size_t rang = champ == ChampLecture::CoordX                                   ? 1
                        : champ == ChampLecture::CoordY                                 ? 2
                        : champ == ChampLecture::Longitude                              ? (latLong_ ? 2 : 1)
                        : champ == ChampLecture::Latitude                               ? (latLong_ ? 1 : 2)
                                                                                        : 3;
    return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, champ, texte(rang)));
  };
  double xyz[3];
  const ChampLecture longitude = latLong_ ? ChampLecture::Latitude : ChampLecture::Longitude;
  const ChampLecture latitude = latLong_ ? ChampLecture::Longitude : ChampLecture::Latitude;
  const ChampLecture champs[] = {geographique ? longitude : ChampLecture::CoordX,
                                 geographique ? latitude : ChampLecture::CoordY, ChampLecture::Altitude};
  // A longitude or a latitude may be written in degrees, minutes and
  // seconds ("43:13:51").
  for (size_t k = 0; k < 3; ++k)
    if ((geographique && k < 2 ? LitAngleTh(texte(k + 1), xyz[k], false) : LitLecture(texte(k + 1), xyz[k])) ==
        TexteLecture::Illisible)
      return refuse(champs[k]);
  if (!systemeRefuse_.empty())
    return Refuse(foundation::RemplaceMarques(
        foundation::Msg(foundation::IdMsg::ImportTherionSystemeRefuse),
        {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(ligneSysteme_)), systemeRefuse_}));
  // "lat-long" gives the latitude first.
  double x = xyz[latLong_ ? 1 : 0], y = xyz[latLong_ ? 0 : 1];
  const double z = xyz[2];
  ContexteImport& ctx = ContexteFormats().Import;
  if (geographique) {
    if (const ChampLecture refus = PositionImpossible(y, x, z); refus != ChampLecture::Aucun) return refuse(refus);
    std::string systeme = "UTM";
    int32_t zone = -1;
    double e = 0, n = 0;
    // A point that has no UTM position makes the file unreadable.
    if (projections::WGS84VersUTM(y, x, e, n, systeme, zone) != 0) return false;
    x = e;
    y = n;
    ctx.ProjectionImport = systeme;
    ctx.FuseauImport = zone;
  } else {
    if (const ChampLecture refus = PointImpossible(x, y, z); refus != ChampLecture::Aucun) return refuse(refus);
    if (ProjReseauTh == "UTM") {
      ctx.ProjectionImport = "UTM";
      ctx.FuseauImport = std::atoi(FStrTh.c_str());
    }
  }
  // Therion holds every fixed point; the network holds one: a second one
  // would be left loose.  The same station fixed again elsewhere is moved
  // by Therion to its last position: refused too; the same position said
  // again is the same fix.
  const std::string station = NomDansSurvey(mots[0]);
  if (!pointFixe_.empty()) {
    if (pointFixe_ == station && positionFixe_ == std::array<double, 3>{x, y, z}) return true;
    return Refuse(foundation::RemplaceMarques(
        foundation::Msg(foundation::IdMsg::ImportTherionPointFixeRefuse),
        {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(numeroLigne)), station}));
  }
  pointFixe_ = station;
  positionFixe_ = {x, y, z};
  AjoutePointSurf(station, std::string(), x, y, z);
  return true;
}

bool tImportTherion::EntreSurvey(const std::string& commande, size_t numeroLigne) {
  const std::vector<std::string> mots = MotsCommande(commande);
  Survey s;
  s.nom = mots.size() > 1 ? mots[1] : std::string("?");
  // Its options: the title, the author, the copyright, the identifier, the
  // entrance (which places nothing: the fixed point does; it starts the walk
  // of the extend flags) and the renaming of persons change no position; the
  // namespace and the declination are applied; any other is refused.
  std::string entree;
  for (size_t i = 2; i < mots.size();) {
    const std::string option = Minuscules(mots[i]);
    size_t arguments = 0;
    if (option == "-title" || option == "-id" || option == "-entrance") {
      arguments = 1;
      if (option == "-entrance" && i + 1 < mots.size()) entree = mots[i + 1];
    } else if (option == "-author" || option == "-copyright" || option == "-person-rename") {
      arguments = 2;
    } else if (option == "-namespace" && i + 1 < mots.size() &&
               (Minuscules(mots[i + 1]) == "on" || Minuscules(mots[i + 1]) == "off")) {
      s.sansEspace = Minuscules(mots[i + 1]) == "off";
      arguments = 1;
    } else if (option == "-declination" && i + 1 < mots.size()) {
      std::string refus;
      if (!LitDeclinaisonSurvey(mots[i + 1], s, refus))
        return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, ChampLecture::Declinaison,
                                                             refus));
      s.declinee = true;
      arguments = 1;
    } else {
      return Refuse(foundation::RemplaceMarques(
          foundation::Msg(IdMsg::ImportTherionOptionRefusee),
          {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(numeroLigne)), mots[i], "survey"}));
    }
    if (i + arguments >= mots.size())
      return Refuse(foundation::RemplaceMarques(
          foundation::Msg(IdMsg::ImportTherionOptionRefusee),
          {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(numeroLigne)), mots[i], "survey"}));
    i += arguments + 1;
  }
  // The survey comes in Therion's order of the stations here.
  surveysOuverts_.push_back(ordreTherion_.size());
  ordreTherion_.emplace_back();
  if (!surveyRacine_ && !dansRacine_ && chemin_.empty()) {
    // The file's survey: its stations keep their names.
    surveyRacine_ = dansRacine_ = true;
    racine_ = s;
    if (!entree.empty()) entreesTh_.push_back(entree);
    return true;
  }
  chemin_.push_back(s);
  if (!entree.empty()) entreesTh_.push_back(NomDansSurvey(entree));
  if (s.sansEspace) {
    std::string cle;
    for (const Survey& c : chemin_) cle += (cle.empty() ? "" : ".") + c.nom;
    sansEspace_.insert(cle);
  }
  return true;
}

bool tImportTherion::LitOptionsCenterline(const std::vector<std::string>& mots, size_t numeroLigne) {
  // The identifier, the title, the author and the copyright change no
  // position; any other option is refused.
  for (size_t i = 1; i < mots.size();) {
    const std::string option = Minuscules(mots[i]);
    const size_t arguments = option == "-id" || option == "-title"           ? 1
                             : option == "-author" || option == "-copyright" ? 2
                                                                             : 0;
    if (!arguments || i + arguments >= mots.size())
      return Refuse(foundation::RemplaceMarques(
          foundation::Msg(IdMsg::ImportTherionOptionRefusee),
          {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(numeroLigne)), mots[i], Minuscules(mots[0])}));
    i += arguments + 1;
  }
  return true;
}

std::string tImportTherion::NomDansSurvey(const std::string& nom) const {
  if (chemin_.empty()) return nom;
  // Therion's "1@b.a": station 1 of survey b, inside survey a.
  std::string r = nom + (nom.find('@') == std::string::npos ? "@" : ".");
  for (size_t i = chemin_.size(); i-- > 0;) r += chemin_[i].nom + (i ? "." : "");
  return r;
}

std::string tImportTherion::NomCanonique(const std::string& nom) const {
  const size_t arobase = nom.find('@');
  if (sansEspace_.empty() || arobase == std::string::npos) return nom;
  // "1@c.b.a": the surveys a, b, c from the outermost; the innermost ones
  // without namespace of their own hold their stations in the one around.
  std::vector<std::string> surveys;
  std::string reste = nom.substr(arobase + 1);
  for (size_t p; (p = reste.find('.')) != std::string::npos; reste = reste.substr(p + 1))
    surveys.insert(surveys.begin(), reste.substr(0, p));
  surveys.insert(surveys.begin(), reste);
  auto cle = [&] {
    std::string c;
    for (const std::string& s : surveys) c += (c.empty() ? "" : ".") + s;
    return c;
  };
  while (!surveys.empty() && sansEspace_.count(cle())) surveys.pop_back();
  if (surveys.empty()) return nom.substr(0, arobase);
  std::string r = nom.substr(0, arobase) + "@";
  for (size_t i = surveys.size(); i-- > 0;) r += surveys[i] + (i ? "." : "");
  return r;
}

void tImportTherion::LitEgalite(const std::string& commande, bool horsBloc) {
  const std::vector<std::string> mots = Mots(commande);
  if (mots.size() < 3) return;
  for (size_t i = 2; i < mots.size(); ++i) {
    if (HorsSurveys()) egalitesHorsSurveys_.push_back(egalites_.size());
    egalites_.emplace_back(NomDansSurvey(mots[1]), NomDansSurvey(mots[i]));
  }
  // The first equate of its survey (outside the blocks) or of its block.
  std::string& premiere = ordreTherion_[horsBloc ? surveysOuverts_.back() : blocCourant_].egalite;
  if (premiere.empty()) premiere = NomDansSurvey(mots[1]);
}

std::string tImportTherion::NomHorsSurveys(const std::string& nom) const {
  const size_t arobase = nom.find('@');
  if (!surveyRacine_ || arobase == std::string::npos) return nom;
  // The outermost survey of the name is the last one written.
  const size_t point = nom.rfind('.');
  const size_t debut = point == std::string::npos || point < arobase ? arobase + 1 : point + 1;
  if (nom.compare(debut, std::string::npos, racine_.nom) != 0) return nom;
  return nom.substr(0, debut - 1);
}

void tImportTherion::AppliqueNomsEtEgalites() {
  // The equates written outside every survey name the file's survey's
  // stations as the reader names them.
  for (const size_t i : egalitesHorsSurveys_) {
    egalites_[i].first = NomHorsSurveys(egalites_[i].first);
    egalites_[i].second = NomHorsSurveys(egalites_[i].second);
  }
  for (auto& [a, b] : egalites_) {
    a = NomCanonique(a);
    b = NomCanonique(b);
  }
  for (const auto& vi : ViseesImportes) {
    vi->DesignStat = NomCanonique(vi->DesignStat);
    if (!vi->ViHabi) vi->DesignVis = NomCanonique(vi->DesignVis);
  }
  origine_ = NomCanonique(origine_);
  for (std::string& e : entreesTh_) e = NomCanonique(e);
  for (ExtensionTh& e : extensions_) {
    e.de = NomCanonique(e.de);
    e.vers = NomCanonique(e.vers);
  }
  for (DimensionsTh& d : dimensions_) d.station = NomCanonique(d.station);
  const std::string fixeAvant = pointFixe_;
  pointFixe_ = NomCanonique(pointFixe_);
  // The groups of stations the equates join, each station a number: every
  // station of a group takes the name of the first station of its first
  // equate (of the first group when two meet), or of the fixed point when
  // it is in the group.  Each group hangs its smaller part under its larger
  // one and shortens the paths it walks: linear in the equates.
  std::unordered_map<std::string, size_t> numeros;
  std::vector<size_t> parent, taille;
  std::vector<const std::string*> nom;
  auto numero = [&](const std::string& n) {
    const auto [it, nouveau] = numeros.try_emplace(n, parent.size());
    if (nouveau) {
      parent.push_back(parent.size());
      taille.push_back(1);
      nom.push_back(&it->first);
    }
    return it->second;
  };
  auto racine = [&](size_t i) {
    size_t r = i;
    while (parent[r] != r) r = parent[r];
    while (parent[i] != r) i = std::exchange(parent[i], r);
    return r;
  };
  for (const auto& [a, b] : egalites_) {
    const size_t ra = racine(numero(a)), rb = racine(numero(b));
    if (ra == rb) continue;
    const std::string* n = *nom[rb] == pointFixe_ ? nom[rb] : nom[ra];
    const auto [grande, petite] = taille[ra] < taille[rb] ? std::pair(rb, ra) : std::pair(ra, rb);
    parent[petite] = grande;
    taille[grande] += taille[petite];
    nom[grande] = n;
  }
  auto nomDuGroupe = [&](const std::string& n) -> std::string {
    const auto it = numeros.find(n);
    return it == numeros.end() ? n : *nom[racine(it->second)];
  };
  for (const auto& vi : ViseesImportes) {
    vi->DesignStat = nomDuGroupe(vi->DesignStat);
    if (!vi->ViHabi) vi->DesignVis = nomDuGroupe(vi->DesignVis);
  }
  origine_ = nomDuGroupe(origine_);
  for (std::string& e : entreesTh_) e = nomDuGroupe(e);
  for (ExtensionTh& e : extensions_) {
    e.de = nomDuGroupe(e.de);
    if (!e.vers.empty()) e.vers = nomDuGroupe(e.vers);
  }
  for (DimensionsTh& d : dimensions_) d.station = nomDuGroupe(d.station);
  pointFixe_ = nomDuGroupe(pointFixe_);
  for (survey::TPointSpeleo* p : PointsSurfImport)
    if (p->DesignPTopo == fixeAvant) p->DesignPTopo = pointFixe_;
}

bool tImportTherion::LitExtension(const std::string& commande, size_t numeroLigne) {
  // "extend <flag or ratio> [<station> [<station>]]": Therion's flags, in
  // lower case only, or the percentage of the horizontal length drawn, from
  // 0 to 200; anything else Therion refuses.
  static const char* const kDrapeaux[] = {"normal", "reverse", "left", "right", "vertical", "start", "ignore", "hide"};
  const std::vector<std::string> mots = Mots(commande);
  if (mots.size() < 2 || mots.size() > 4) return RefuseCommande(numeroLigne, commande);
  // The file says something of extend: its whole elevation is Therion's walk.
  extensionDite_ = true;
  const std::string& d = mots[1];
  const bool drapeau = std::any_of(std::begin(kDrapeaux), std::end(kDrapeaux), [&](const char* f) { return d == f; });
  double ratio = 100;
  if (!drapeau && !(foundation::LitReel(d, ratio) && ratio >= 0 && ratio <= 200))
    return RefuseCommande(numeroLigne, commande);
  if (mots.size() > 2) {
    // Given to a station or to a shot: applied once the file is read.
    extensions_.push_back({NomDansSurvey(mots[2]), mots.size() > 3 ? NomDansSurvey(mots[3]) : std::string(),
                           drapeau ? d : std::string(), ratio, numeroLigne, Nettoie(commande)});
    return true;
  }
  // Given to the following shots.  Left and right are those of the shot as
  // written, from its station to its target; normal is the direction a shot
  // has without extend, reverse the other way.  A ratio of 0 draws them
  // upright whatever their direction; the elevation draws the others at
  // full length.
  if (!drapeau) {
    reglages_.ratio = ratio;
    if (ratio != 0 && ratio != 100) AvertitExtension(numeroLigne, commande, IdMsg::ImportTherionExtendRaisonRatio);
  } else if (d == "ignore") {
    // The following legs start Therion's walk after every other (until the
    // block or the group ends: no other flag takes it back).
    reglages_.ligneIgnore = numeroLigne;
    reglages_.texteIgnore = Nettoie(commande);
  } else if (d == "hide") {
    AvertitExtension(numeroLigne, commande, IdMsg::ImportTherionExtendRaisonMasque);
  } else if (d == "left") {
    reglages_.extension = -2;
  } else if (d == "right") {
    reglages_.extension = 2;
  } else if (d == "vertical") {
    reglages_.extension = 0;
  } else if (d == "normal") {
    reglages_.extension = 1;
  } else if (d == "reverse") {
    reglages_.extension = -1;
  }
  // "start" given to the following shots starts no walk in Therion: it
  // changes nothing.
  return true;
}

void tImportTherion::AvertitExtension(size_t numeroLigne, const std::string& texte, IdMsg raison) {
  avertissementsExtension_.emplace_back(numeroLigne, foundation::RemplaceMarques(
      foundation::Msg(IdMsg::ImportTherionExtendNonRepris),
      {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(numeroLigne)), Nettoie(texte),
       foundation::Msg(raison)}));
}

bool tImportTherion::AppliqueExtensions() {
  if (!extensionDite_) return true;
  // The legs of the network (the splays apart), each station a number in
  // the order the shots name them.
  struct Jambe {
    TViseeImport* vi;
    size_t de, vers;
    int8_t sens;  // as staged: 2, -2, 0 drawn so; 1 (none, normal), -1 (reverse) relative to the walk
    bool ignoree = false;  // given "extend ignore": it starts the walk after every other leg
    // "extend ignore A B": not walked from A to B (from "de", from "vers").
    bool fermeeDe = false, fermeeVers = false;
    // "extend start A B": the walk starts with it from A (from "de", from "vers").
    bool departDe = false, departVers = false;
    bool vue = false;
    size_t visee = 0;  // its shot's place in the file
  };
  // A splay: Therion walks it as a leg to a station of its own, a dead end
  // the walk may start from.
  struct Rayonnante {
    size_t station;
    double denivelee;
    size_t ordre;  // its end's place in Therion's order of the stations
    bool ignoree;
  };
  std::unordered_map<std::string, size_t> numeros;
  std::vector<std::vector<size_t>> jambesDe;
  std::vector<Jambe> jambes;
  std::vector<Rayonnante> rayonnantes;
  // Each station's place in Therion's order (the ends of the splays
  // numbered among them), its splays, those not ignored and the place in
  // the file of the first of those.
  std::vector<size_t> ordre, rayonnantesDe, rayonnantesSuivies, premiereSuivie;
  size_t rang = 0, visee = 0;
  auto numero = [&](const std::string& nom) {
    const auto [it, nouveau] = numeros.try_emplace(nom, jambesDe.size());
    if (nouveau) {
      jambesDe.emplace_back();
      ordre.push_back(rang++);
      rayonnantesDe.push_back(0);
      rayonnantesSuivies.push_back(0);
      premiereSuivie.push_back(SIZE_MAX);
    }
    return it->second;
  };
  for (const auto& vi : ViseesImportes) {
    const size_t ici = visee++;
    const size_t a = numero(vi->DesignStat);
    if (!vi->ViHabi && vi->DesignStat == vi->DesignVis) continue;  // a station all the same
    const bool ignoree = viseesIgnorees_.count(vi.get()) != 0;
    if (vi->ViHabi) {
      rayonnantes.push_back({a, DeniveleeTh(*vi), rang++, ignoree});
      ++rayonnantesDe[a];
      if (!ignoree && !rayonnantesSuivies[a]++) premiereSuivie[a] = ici;
      continue;
    }
    const size_t b = numero(vi->DesignVis);
    jambesDe[a].push_back(jambes.size());
    jambesDe[b].push_back(jambes.size());
    jambes.push_back({vi.get(), a, b, vi->SensCoupe, ignoree});
    jambes.back().visee = ici;
  }

  const size_t n = jambesDe.size();
  // Station flags: 0 none, else 'l', 'r', 'v', 'n', 'x' (reverse).
  std::vector<char> drapeauStation(n, 0);
  std::vector<bool> stationIgnoree(n, false), stationDepart(n, false), entree(n, false);
  constexpr size_t kAucun = static_cast<size_t>(-1);
  const auto absent = [&](const ExtensionTh& e, const std::string& nom) {
    return Refuse(foundation::RemplaceMarques(
        foundation::Msg(IdMsg::ImportTherionExtendAbsent),
        {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(e.ligne)), e.texte, nom}));
  };
  // Therion refuses a station the file does not hold, whatever the flag and
  // before any shot it does not hold.
  for (const ExtensionTh& e : extensions_)
    for (const std::string* nom : {&e.de, &e.vers})
      if (!nom->empty() && !numeros.count(*nom)) return absent(e, *nom);
  for (const ExtensionTh& e : extensions_) {
    const size_t s = numeros.at(e.de);
    const size_t t = e.vers.empty() ? kAucun : numeros.at(e.vers);
    // The legs of the shot named, whichever way the file writes them.
    const auto joint = [&](size_t j) {
      const Jambe& l = jambes[j];
      return (l.de == s && l.vers == t) || (l.vers == s && l.de == t);
    };
    if (t != kAucun && std::none_of(jambesDe[s].begin(), jambesDe[s].end(), joint))
      return absent(e, e.de + " " + e.vers);
    if (e.drapeau == "hide") {
      AvertitExtension(e.ligne, e.texte, IdMsg::ImportTherionExtendRaisonMasque);
      continue;
    }
    if (e.drapeau.empty() && e.ratio != 0 && e.ratio != 100) {
      AvertitExtension(e.ligne, e.texte, IdMsg::ImportTherionExtendRaisonRatio);
      continue;
    }
    if (t == kAucun) {
      if (e.drapeau == "start") stationDepart[s] = true;
      else if (e.drapeau == "ignore") stationIgnoree[s] = true;
      else if (e.drapeau.empty() && e.ratio == 0)
        AvertitExtension(e.ligne, e.texte, IdMsg::ImportTherionExtendRaisonRatio);
      else if (!e.drapeau.empty())
        drapeauStation[s] = e.drapeau == "reverse" ? 'x' : e.drapeau[0];
      continue;
    }
    for (const size_t j : jambesDe[s]) {
      if (!joint(j)) continue;
      Jambe& l = jambes[j];
      // The shot from the first station named to the second.
      const bool ecrit = l.de == s;
      const int8_t signe = ecrit ? 1 : -1;
      if (e.drapeau == "left") l.sens = static_cast<int8_t>(-2 * signe);
      else if (e.drapeau == "right") l.sens = static_cast<int8_t>(2 * signe);
      else if (e.drapeau == "vertical" || e.drapeau.empty()) l.sens = 0;  // a ratio of 0
      else if (e.drapeau == "normal") l.sens = 1;
      else if (e.drapeau == "reverse") l.sens = -1;
      else if (e.drapeau == "start") (ecrit ? l.departDe : l.departVers) = true;
      else if (e.drapeau == "ignore") {
        l.ignoree = true;
        (ecrit ? l.fermeeDe : l.fermeeVers) = true;
      }
    }
  }
  for (const std::string& nom : entreesTh_)
    if (const auto it = numeros.find(nom); it != numeros.end()) entree[it->second] = true;

  // The height of each station from the first one of its part of the
  // network, along the legs that reach it first (Therion's, adjusted in a
  // loop, may differ by the loop's misclosure); the parts of the network
  // count its loops.
  std::vector<double> z(n, 0);
  std::vector<bool> place(n, false);
  std::vector<size_t> aPlacer;
  size_t composantes = 0;
  for (size_t r = 0; r < n; ++r) {
    if (place[r]) continue;
    ++composantes;
    place[r] = true;
    aPlacer.assign(1, r);
    while (!aPlacer.empty()) {
      const size_t a = aPlacer.back();
      aPlacer.pop_back();
      for (const size_t j : jambesDe[a]) {
        const Jambe& l = jambes[j];
        const size_t b = l.de == a ? l.vers : l.de;
        if (place[b]) continue;
        place[b] = true;
        const double dz = DeniveleeTh(*l.vi);
        z[b] = z[a] + (l.de == a ? dz : -dz);
        aPlacer.push_back(b);
      }
    }
  }

  // Where each part of the walk may start, in Therion's order of
  // preference: a station whose every leg and splay is ignored (an ignored
  // station too) comes last; of the others, the first station of a shot
  // given "extend start" (the walk starts along it), a station given
  // "extend start", an entrance, a dead end (one leg or splay, the end of a
  // splay included), any station; the highest first among equals, then the
  // first in Therion's order.  The walk from a station starts along its
  // first leg or splay not ignored, then goes on in the file's order.
  enum class Preference : int8_t { Ignoree, Quelconque, CulDeSac, Entree, Station, Visee };
  struct Depart {
    size_t station;
    size_t jambe;  // the leg the walk starts along; kAucun: none
    double z;
    size_t ordre;
    Preference preference;
  };
  std::vector<Depart> departs;
  departs.reserve(n + rayonnantes.size());
  for (size_t s = 0; s < n; ++s) {
    const Preference base = stationDepart[s]                                ? Preference::Station
                            : entree[s]                                     ? Preference::Entree
                            : jambesDe[s].size() + rayonnantesDe[s] == 1 ? Preference::CulDeSac
                                                                            : Preference::Quelconque;
    // Its preference is that of its best leg or splay not ignored.
    Preference preference = Preference::Ignoree;
    size_t jambe = kAucun;
    if (!stationIgnoree[s]) {
      if (rayonnantesSuivies[s]) preference = base;
      for (const size_t j : jambesDe[s]) {
        const Jambe& l = jambes[j];
        if (l.ignoree) continue;
        if ((l.de == s ? l.departDe : l.departVers) && preference != Preference::Visee) {
          preference = Preference::Visee;
          jambe = j;
        }
        if (preference < base) preference = base;
        if (jambe == kAucun && l.visee < premiereSuivie[s]) jambe = j;
      }
    }
    departs.push_back({s, jambe, z[s], ordre[s], preference});
  }
  for (const Rayonnante& r : rayonnantes)
    departs.push_back({r.station, kAucun, z[r.station] + r.denivelee, r.ordre,
                       r.ignoree || stationIgnoree[r.station] ? Preference::Ignoree : Preference::CulDeSac});
  std::sort(departs.begin(), departs.end(), [](const Depart& a, const Depart& b) {
    if (a.preference != b.preference) return a.preference > b.preference;
    if (a.z != b.z) return a.z > b.z;
    return a.ordre < b.ordre;
  });

  // Therion's walk: each station's direction (1 right, -1 left, 0 upright)
  // and the part of the walk it is in.
  std::vector<int8_t> sens(n, 1);
  std::vector<size_t> partie(n, kAucun);
  const auto applique = [](char drapeau, int8_t base) -> int8_t {
    switch (drapeau) {
      case 'l': return -1;
      case 'r': return 1;
      case 'v': return 0;
      case 'x': return static_cast<int8_t>(-base);
      default: return base;
    }
  };
  // A leg's direction, drawn from station a (the walk's direction there
  // "base") to station b that the leg gives direction "arrivee": that of its
  // own flag, else the walk's, given as written.
  const auto donne = [&](Jambe& l, size_t a, int8_t base, int8_t arrivee) {
    l.vue = true;
    if (std::abs(l.sens) == 2 || l.sens == 0) {
      l.vi->SensCoupe = l.sens;
      return;
    }
    const int8_t w = l.sens == 1 ? arrivee : static_cast<int8_t>(-base);
    l.vi->SensCoupe = static_cast<int8_t>(2 * w * (l.de == a ? 1 : -1));
  };
  size_t parties = 0;
  std::vector<std::pair<size_t, size_t>> pile;  // station, next leg index
  // Leg j walked from station a: a leg that closes a loop moves nothing.
  const auto marche = [&](size_t a, size_t j) {
    Jambe& l = jambes[j];
    if (l.vue || (l.de == a ? l.fermeeDe : l.fermeeVers)) return;
    const size_t b = l.de == a ? l.vers : l.de;
    if (partie[b] != kAucun) {
      donne(l, a, sens[a], sens[a]);
      return;
    }
    partie[b] = parties;
    sens[b] = applique(drapeauStation[b], sens[a]);
    donne(l, a, sens[a], sens[b]);
    pile.emplace_back(b, 0);
  };
  // The starts are taken in that order, a station walked staying walked:
  // linear in the stations whatever the number of parts.
  for (const Depart& d : departs) {
    const size_t r = d.station;
    if (partie[r] != kAucun) continue;
    // Each part of the walk goes right from its start.
    sens[r] = applique(drapeauStation[r], 1);
    partie[r] = parties;
    pile.assign(1, {r, 0});
    if (d.jambe != kAucun) marche(r, d.jambe);
    while (!pile.empty()) {
      const size_t a = pile.back().first;
      size_t& k = pile.back().second;
      if (stationIgnoree[a] && pile.size() > 1) k = jambesDe[a].size();
      if (k == jambesDe[a].size()) {
        pile.pop_back();
        continue;
      }
      // Therion walks a station's legs in the order the file gives them.
      marche(a, jambesDe[a][k++]);
    }
    ++parties;
  }
  // The legs never walked, drawn from their station.
  for (Jambe& l : jambes)
    if (!l.vue) donne(l, l.de, sens[l.de], sens[l.de]);
  // An ignore that parts the walk: Therion draws each part apart.
  for (const ExtensionTh& e : extensions_) {
    if (e.drapeau != "ignore") continue;
    const size_t s = numeros.at(e.de);
    bool separe = false;
    if (!e.vers.empty()) separe = partie[s] != partie[numeros.at(e.vers)];
    else
      for (const size_t j : jambesDe[s]) separe = separe || partie[jambes[j].de] != partie[jambes[j].vers];
    if (separe) AvertitExtension(e.ligne, e.texte, IdMsg::ImportTherionExtendRaisonSepare);
  }
  // "extend ignore" given to the following legs changes no place of a
  // network without loops; in a loop Therion may close it at another leg.
  if (jambes.size() + composantes > n) {
    for (const auto& [ligne, texte] : jambesIgnorees_)
      AvertitExtension(ligne, texte, IdMsg::ImportTherionExtendRaisonBoucle);
  }
  return true;
}

void tImportTherion::LitColonnes(const std::string& arg, size_t numeroLigne) {
  Colonnes c;
  c.Ligne = numeroLigne;
  const std::vector<std::string> mots = Mots(Minuscules(arg));
  static const char* const kStyles[] = {"normal", "diving", "cartesian", "cylpolar", "dimensions", "nosurvey",
                                        "topofil"};
  size_t debut = 0;
  std::string style = "normal";  // Therion's style when none is named
  for (const char* s : kStyles)
    if (!mots.empty() && mots[0] == s) {
      debut = 1;
      style = s;
    }
  std::string inconnue, autreStyle;
  bool plusieursLignes = false;
  c.Dimensions = style == "dimensions";
  for (size_t i = debut; i < mots.size(); ++i) {
    const int col = static_cast<int>(i - debut) + 1;
    const std::string& m = mots[i];
    // The passage sizes of stations: a station, its left, right, up and
    // down; Therion refuses any other reading in them.
    if (c.Dimensions && m == "station") c.Station = col;
    else if (c.Dimensions && m != "left" && m != "right" && m != "up" && m != "ceiling" && m != "down" &&
             m != "floor" && m != "ignore" && m != "ignoreall" && m != "newline") {
      if (inconnue.empty()) inconnue = mots[i];
    } else if (m == "from") c.De = col;
    else if (m == "to") c.A = col;
    else if (m == "length" || m == "tape") c.L = col;
    else if (m == "compass" || m == "bearing") c.Az = col;
    else if (m == "clino" || m == "gradient") c.P = col;
    else if (m == "left") c.G = col;
    else if (m == "right") c.D = col;
    else if (m == "up" || m == "ceiling") c.H = col;
    else if (m == "down" || m == "floor") c.B = col;
    else if (m == "backlength" || m == "backtape") c.LAr = col;
    else if (m == "backcompass" || m == "backbearing") c.AzAr = col;
    else if (m == "backclino" || m == "backgradient") c.PAr = col;
    else if (m == "ignore") continue;
    else if (m == "ignoreall") {
      c.Champs = i - debut;
      c.AuMoins = true;
      break;
    } else if (m == "newline") plusieursLignes = true;
    else if (m == "station" || m == "depth" || m == "fromdepth" || m == "todepth" || m == "depthchange" ||
             m == "counter" || m == "fromcount" || m == "tocount" || m == "northing" || m == "easting" ||
             m == "altitude" || m == "position" || m == "dx" || m == "dy" || m == "dz" || m == "x" || m == "y" ||
             m == "z" || m == "direction") {
      // The columns of the other data styles: their shot lines are refused
      // below as the style's.
      if (autreStyle.empty()) autreStyle = m;
    } else if (inconnue.empty()) {
      inconnue = mots[i];
    }
  }
  if (!c.AuMoins) c.Champs = mots.size() - debut;
  // Without the five polar columns a shot line would be read as zeros.  A
  // back reading stands for a forward one (averaged with it when both are
  // there, as Therion does).
  const bool lisible = c.De && c.A && (c.L || c.LAr) && (c.Az || c.AzAr) && (c.P || c.PAr);
  const std::string numero = foundation::EntierEnStr(static_cast<int64_t>(numeroLigne));
  if (c.Dimensions) {
    if (plusieursLignes)
      c.Refus = foundation::RemplaceMarques(foundation::Msg(IdMsg::ImportTherionDonneesPlusieursLignes),
                                            {NomFichierImport, numero});
    else if (!inconnue.empty())
      c.Refus = foundation::RemplaceMarques(foundation::Msg(IdMsg::ImportTherionColonneRefusee),
                                            {NomFichierImport, numero, inconnue});
    else if (!c.Station)
      c.Refus = foundation::RemplaceMarques(foundation::Msg(IdMsg::ImportTherionColonneRefusee),
                                            {NomFichierImport, numero, "dimensions"});
  } else if (plusieursLignes)
    c.Refus = foundation::RemplaceMarques(foundation::Msg(IdMsg::ImportTherionDonneesPlusieursLignes),
                                          {NomFichierImport, numero});
  else if (!lisible || !autreStyle.empty() || style != "normal")
    c.Refus = foundation::RemplaceMarques(foundation::Msg(IdMsg::ImportTherionDonneesRefusees),
                                          {NomFichierImport, numero, style});
  else if (!inconnue.empty())
    c.Refus = foundation::RemplaceMarques(foundation::Msg(IdMsg::ImportTherionColonneRefusee),
                                          {NomFichierImport, numero, inconnue});
  reglages_.colonnes = c;
}

bool tImportTherion::LitEtalonnage(const std::string& commande, size_t numeroLigne) {
  // "calibrate <quantities> <zero error> [<scale>]", as Therion reads it:
  // the quantities by their exact names, then one or two numbers, the last
  // word always a number; a scale of 0 is none.
  std::vector<std::string> mots = Mots(commande);
  mots.erase(mots.begin());
  static const char* const kGrandeurs[] = {
      "length", "tape", "backlength", "backtape", "bearing", "compass", "gradient", "clino",    "counter",
      "depth",  "x",    "y",          "z",        "position", "easting", "northing", "altitude", "dx",
      "dy",     "dz",   "left",       "right",    "up",       "ceiling", "down",     "floor",    "dimensions"};
  auto grandeur = [](const std::string& m) {
    return std::any_of(std::begin(kGrandeurs), std::end(kGrandeurs), [&](const char* g) { return m == g; });
  };
  std::vector<std::string> grandeurs;
  size_t i = 0;
  for (; i + 1 < mots.size() && grandeur(mots[i]); ++i) grandeurs.push_back(mots[i]);
  std::vector<double> nombres;
  for (size_t k = i; k < mots.size(); ++k) {
    double v = 0;
    if (!foundation::LitReel(mots[k], v)) {
      // A word where a quantity stands, a number after it: a quantity
      // Therion does not calibrate (a typo, a back compass or clino).
      if (k + 1 < mots.size() && nombres.empty())
        return Refuse(foundation::RemplaceMarques(
            foundation::Msg(IdMsg::ImportTherionGrandeurEtalonnage),
            {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(numeroLigne)), Nettoie(commande), mots[k]}));
      return RefuseCommande(numeroLigne, commande);
    }
    nombres.push_back(v);
  }
  if (nombres.empty() || nombres.size() > 2 || (nombres.size() == 2 && nombres[1] == 0))
    return RefuseCommande(numeroLigne, commande);
  // A calibration that changes a reading is noted for its quantities, one
  // that changes nothing takes theirs back: only a shot line it would change
  // stops the import.  A forward reading's calibration changes its back
  // reading too, as in Therion.
  const bool neutre = nombres[0] == 0 && (nombres.size() == 1 || nombres[1] == 1);
  auto& etalonnages = reglages_.etalonnages;
  auto note = [&](size_t k) { etalonnages[k] = neutre ? Etalonnage{} : Etalonnage{numeroLigne, Nettoie(commande)}; };
  for (const std::string& g : grandeurs) {
    if (g == "length" || g == "tape") note(0);
    else if (g == "compass" || g == "bearing") note(1);
    else if (g == "clino" || g == "gradient") note(2);
    else if (g == "left") note(3);
    else if (g == "right") note(4);
    else if (g == "up" || g == "ceiling") note(5);
    else if (g == "down" || g == "floor") note(6);
    else if (g == "dimensions")
      for (size_t k = 3; k < 7; ++k) note(k);
    else if (g == "backlength" || g == "backtape") note(7);
  }
  return true;
}

bool tImportTherion::LignesDeViseesLisibles() {
  const Colonnes& c = reglages_.colonnes;
  if (!c.Refus.empty()) return Refuse(c.Refus);
  // The columns each calibration changes: a forward reading's changes its
  // back reading too.
  const bool lues[] = {c.L || c.LAr, c.Az || c.AzAr, c.P || c.PAr, c.G != 0, c.D != 0, c.H != 0, c.B != 0, c.LAr != 0};
  for (size_t k = 0; k < reglages_.etalonnages.size(); ++k)
    if (lues[k] && reglages_.etalonnages[k].ligne)
      return Refuse(foundation::RemplaceMarques(
          foundation::Msg(IdMsg::ImportTherionEtalonnageRefuse),
          {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(reglages_.etalonnages[k].ligne)),
           reglages_.etalonnages[k].texte}));
  return true;
}

std::string tImportTherion::MessageNombreLectures(size_t numeroLigne, size_t lectures) const {
  const Colonnes& c = reglages_.colonnes;
  const std::string numero = foundation::EntierEnStr(static_cast<int64_t>(numeroLigne));
  const std::string n = foundation::EntierEnStr(static_cast<int64_t>(lectures));
  return c.Ligne ? foundation::RemplaceMarques(foundation::Msg(IdMsg::ImportTherionNombreLectures),
                                               {NomFichierImport, numero, n,
                                                foundation::EntierEnStr(static_cast<int64_t>(c.Champs)),
                                                foundation::EntierEnStr(static_cast<int64_t>(c.Ligne))})
                 : foundation::RemplaceMarques(foundation::Msg(IdMsg::ImportTherionNombreLecturesDefaut),
                                               {NomFichierImport, numero, n});
}

bool tImportTherion::LitLigneDimensions(const std::string& ligne, size_t numeroLigne) {
  const Colonnes& c = reglages_.colonnes;
  const std::vector<std::string> champs = Mots(ligne.substr(0, ligne.find('#')));
  if (champs.size() < c.Champs || (!c.AuMoins && champs.size() > c.Champs))
    return Refuse(MessageNombreLectures(numeroLigne, champs.size()));
  DimensionsTh d;
  d.station = NomDansSurvey(champs[static_cast<size_t>(c.Station - 1)]);
  d.ligne = numeroLigne;
  const int colonnes[] = {c.G, c.D, c.H, c.B};
  const ChampLecture quoi[] = {ChampLecture::DimGauche, ChampLecture::DimDroite, ChampLecture::DimHaut,
                               ChampLecture::DimBas};
  TViseeImport essai;  // the sizes, checked as a shot's
  double* tailles[] = {&essai.DimG, &essai.DimD, &essai.DimH, &essai.DimB};
  for (size_t k = 0; k < 4; ++k) {
    d.tailles[k] = std::nan("");
    if (!colonnes[k]) continue;
    const std::string& texte = champs[static_cast<size_t>(colonnes[k] - 1)];
    double v = 0;
    const TexteLecture t = LitLecture(texte, v, {"-"});
    if (t == TexteLecture::Illisible)
      return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, quoi[k], texte));
    if (t == TexteLecture::Manquant) continue;
    d.tailles[k] = v * reglages_.facteurDim;
    *tailles[k] = d.tailles[k];
  }
  if (const ChampLecture refus = LectureImpossible(essai); refus != ChampLecture::Aucun) {
    const size_t k = static_cast<size_t>(std::find(std::begin(quoi), std::end(quoi), refus) - std::begin(quoi));
    return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, refus,
                                                         k < 4 ? champs[static_cast<size_t>(colonnes[k] - 1)]
                                                               : std::string()));
  }
  dimensions_.push_back(std::move(d));
  return true;
}

bool tImportTherion::DimensionsSurStations() {
  if (dimensions_.empty()) return true;
  std::unordered_set<std::string> stations;
  for (const auto& vi : ViseesImportes) {
    stations.insert(vi->DesignStat);
    if (!vi->ViHabi) stations.insert(vi->DesignVis);
  }
  for (const DimensionsTh& d : dimensions_)
    if (!stations.count(d.station))
      return Refuse(foundation::RemplaceMarques(
          foundation::Msg(IdMsg::ImportTherionPointAbsent),
          {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(d.ligne)), d.station}));
  return true;
}

void tImportTherion::DonneDimensionsStations() {
  if (dimensions_.empty() || !ACavite) return;
  std::unordered_map<std::string, survey::TPointSpeleo*> points;
  if (survey::TPointSpeleo* e = ACavite->LEntree()) points[e->DesignPTopo] = e;
  for (survey::TGalerie* g : ACavite->Galeries)
    for (survey::TPointSpeleo* p : g->Points) points.emplace(p->DesignPTopo, p);
  for (const DimensionsTh& d : dimensions_) {
    const auto it = points.find(d.station);
    if (it == points.end()) continue;
    double* champs[] = {&it->second->LargeurGA, &it->second->LargeurDR, &it->second->HauteurSup,
                        &it->second->HauteurInf};
    for (size_t k = 0; k < 4; ++k)
      if (!std::isnan(d.tailles[k])) *champs[k] = d.tailles[k];
  }
}

bool tImportTherion::LitVisee(const std::string& ligne, size_t numeroLigne) {
  const Colonnes& c = reglages_.colonnes;
  auto vi = std::make_unique<TViseeImport>();
  std::string texte = ligne;
  const size_t diese = texte.find('#');
  if (diese != std::string::npos) {
    vi->oldComment = texte.substr(diese + 1);
    texte.resize(diese);
  }
  if (!commentaire_.empty()) vi->oldComment += commentaire_;
  const std::vector<std::string> champs = Mots(texte);
  // As many readings as the data command has columns ("ignoreall": at
  // least as many), as Therion wants them.
  if (champs.size() < c.Champs || (!c.AuMoins && champs.size() > c.Champs))
    return Refuse(MessageNombreLectures(numeroLigne, champs.size()));
  auto champ = [&](int col) -> const std::string* {
    return col >= 1 && static_cast<size_t>(col) <= champs.size() ? &champs[static_cast<size_t>(col - 1)] : nullptr;
  };
  if (const std::string* s = champ(c.De)) vi->DesignStat = NomDansSurvey(*s);
  if (const std::string* s = champ(c.A)) vi->DesignVis = *s == "." || *s == "-" ? *s : NomDansSurvey(*s);
  TLeverImport* lever = Lever();
  // Each reading of a column is a number, or Therion's mark of a reading not
  // taken ("-"; Therion refuses "--") for a passage dimension, and for the
  // compass of a vertical shot; a field that is neither stops the import
  // below.
  ChampLecture illisible = ChampLecture::Aucun;
  int colIllisible = 0;
  // A compass or clino in degrees may be written in degrees, minutes and
  // seconds ("10:30").
  auto lit = [&](int col, ChampLecture quoi, double facteur, double& valeur, bool manquant, bool degres = false) {
    if (!col) return;
    const std::string* s = champ(col);
    const TexteLecture t = degres     ? LitAngleTh(s ? *s : std::string(), valeur, manquant)
                           : manquant ? LitLecture(s ? *s : std::string(), valeur, {"-"})
                                      : LitLecture(s ? *s : std::string(), valeur);
    if (t == TexteLecture::Illisible && illisible == ChampLecture::Aucun) {
      illisible = quoi;
      colIllisible = col;
    }
    valeur *= facteur;
  };
  lit(c.L, ChampLecture::Longueur, reglages_.facteurL, vi->L, false);
  bool verticale = false;
  if (const std::string* s = champ(c.P); s && Verticale(*s) != 0) {
    // A vertical shot is 90 degrees or 100 grades, whatever the unit's factor.
    const int v = Verticale(*s);
    vi->P = lever->UnitP == 4 ? v * 1e6 : v * (lever->UnitP == 3 ? 100.0 : 90.0);
    verticale = true;
  } else {
    lit(c.P, ChampLecture::Pente, reglages_.facteurP, vi->P, false, reglages_.degresP);
    const double droit = lever->UnitP == 3 ? 100 : 90;
    verticale = lever->UnitP != 4 && std::fabs(vi->P) == droit;
  }
  lit(c.Az, ChampLecture::Azimut, reglages_.facteurAz, vi->Az, verticale, reglages_.degresAz);
  // Back readings, turned to look forward, then averaged with the forward
  // ones as Therion does (the compass by the shorter way round the circle);
  // alone, they are the shot's readings.
  if (c.LAr) {
    double l = 0;
    lit(c.LAr, ChampLecture::Longueur, reglages_.facteurL, l, false);
    vi->L = c.L ? (vi->L + l) / 2 : l;
  }
  if (c.PAr) {
    double p = 0;
    lit(c.PAr, ChampLecture::Pente, reglages_.facteurP, p, false, reglages_.degresP);
    vi->P = c.P ? (vi->P - p) / 2 : -p;
  }
  if (c.AzAr) {
    double az = 0;
    lit(c.AzAr, ChampLecture::Azimut, reglages_.facteurAz, az, verticale, reglages_.degresAz);
    const double tour = lever->UnitAZ == 3 ? 400 : 360;
    az += tour / 2;
    if (c.Az) az = vi->Az + std::remainder(az - vi->Az, tour) / 2;
    vi->Az = std::fmod(std::fmod(az, tour) + tour, tour);
  }
  lit(c.G, ChampLecture::DimGauche, reglages_.facteurDim, vi->DimG, true);
  lit(c.D, ChampLecture::DimDroite, reglages_.facteurDim, vi->DimD, true);
  lit(c.H, ChampLecture::DimHaut, reglages_.facteurDim, vi->DimH, true);
  lit(c.B, ChampLecture::DimBas, reglages_.facteurDim, vi->DimB, true);
  vi->ViHabi = vi->DesignVis == "." || vi->DesignVis == "-";
  if (vi->ViHabi && vi->L == 0 && vi->Az == 0 && vi->P == 0) {
    vi->ViHabi = false;
    vi->DesignVis = vi->DesignStat;
  }
  if (vi->ViHabi) vi->DesignVis.clear();
  vi->LeverTmp = lever;
  if (illisible != ChampLecture::Aucun) {
    const std::string* texteChamp = champ(colIllisible);
    // A compass not taken on a shot that is not vertical: Therion counts it
    // as north, and its loop closure fails on it.
    const std::string numero = foundation::EntierEnStr(static_cast<int64_t>(numeroLigne));
    if (illisible == ChampLecture::Azimut && texteChamp && *texteChamp == "-")
      return Refuse(foundation::RemplaceMarques(foundation::Msg(IdMsg::ImportTherionAzimutNonMesure),
                                                {NomFichierImport, numero}));
    return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, illisible,
                                                         texteChamp ? *texteChamp : std::string()));
  }
  // A reading no instrument gives stops the import, named with its column's
  // text.
  if (const ChampLecture refus = LectureImpossible(*vi); refus != ChampLecture::Aucun) {
    const int col = refus == ChampLecture::Azimut      ? c.Az
                    : refus == ChampLecture::Pente     ? c.P
                    : refus == ChampLecture::DimGauche ? c.G
                    : refus == ChampLecture::DimDroite ? c.D
                    : refus == ChampLecture::DimHaut   ? c.H
                    : refus == ChampLecture::DimBas    ? c.B
                                                       : c.L;
    const std::string* texteChamp = champ(col);
    return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, refus,
                                                         texteChamp ? *texteChamp : std::string()));
  }
  vi->SensCoupe = reglages_.ratio == 0 ? int8_t{0} : reglages_.extension;
  if (reglages_.ligneIgnore) viseesIgnorees_.insert(vi.get());
  if (reglages_.ligneIgnore && !vi->ViHabi &&
      (jambesIgnorees_.empty() || jambesIgnorees_.back().first != reglages_.ligneIgnore))
    jambesIgnorees_.emplace_back(reglages_.ligneIgnore, reglages_.texteIgnore);
  commentaire_.clear();
  if (!stations_.empty()) vi->Inverse = !stations_.count(vi->DesignStat);
  stations_.insert(vi->DesignStat);
  if (!vi->ViHabi) stations_.insert(vi->DesignVis);
  // The block's first shot, a splay too.
  if (ordreTherion_[blocCourant_].visee.empty()) ordreTherion_[blocCourant_].visee = vi->DesignStat;
  leverUtilise_ = true;
  if (vi->ViHabi) rayonnantes_.emplace_back(vi.get(), numeroLigne);
  ViseesImportes.push_back(std::move(vi));
  return true;
}

void tImportTherion::DebutBloc() {
  dedans_ = true;
  blocCourant_ = ordreTherion_.size();
  ordreTherion_.emplace_back().horsSurveys = HorsSurveys();
  lever_ = nullptr;
  leverUtilise_ = false;
  leversBloc_.clear();
  datesBloc_.clear();
  donneesVues_ = false;
  groupes_.clear();
  // Therion's settings at the start of a block: its default data, metres
  // and degrees, no calibration, the declination its surveys give (the
  // innermost), else the one given outside the blocks.
  reglages_ = Reglages{};
  reglages_.colonnes.De = 1;
  reglages_.colonnes.A = 2;
  reglages_.colonnes.L = 3;
  reglages_.colonnes.Az = 4;
  reglages_.colonnes.P = 5;
  reglages_.colonnes.Champs = 5;
  const Survey* avecDecli = nullptr;
  for (size_t i = chemin_.size(); i-- > 0 && !avecDecli;)
    if (chemin_[i].declinee) avecDecli = &chemin_[i];
  if (!avecDecli && dansRacine_ && racine_.declinee) avecDecli = &racine_;
  decliDateeBloc_.clear();
  if (avecDecli) {
    reglages_.lever.Declinee = true;
    reglages_.lever.Decli = avecDecli->decli;
    reglages_.lever.UnitDecli = avecDecli->uniteDecli;
    // A dated list: the block's date gives the value, when it has one.
    reglages_.lever.Datee = !avecDecli->datees.empty();
    decliDateeBloc_ = avecDecli->datees;
  } else if (decliEnTete_) {
    reglages_.lever.Declinee = true;
    reglages_.lever.Decli = decliEnTeteValeur_;
    reglages_.lever.UnitDecli = decliEnTeteUnite_;
  }
}

void tImportTherion::FinBloc() {
  dedans_ = false;
  if (datesBloc_.empty()) return;
  // The block's date: the middle of its earliest and latest dates, wherever
  // they stand in it, for every trip of the block.
  const auto [premiere, derniere] = std::minmax_element(
      datesBloc_.begin(), datesBloc_.end(), [](const DateTh& a, const DateTh& b) { return a.jour < b.jour; });
  DateTh date = datesBloc_.front();
  date.jour = static_cast<double>(foundation::Arrondi64((premiere->jour + derniere->jour) / 2));
  // The trips that take a survey's dated declination, at the block's date.
  const double annee = AnneeDecimale((premiere->jour + derniere->jour) / 2);
  for (TLeverImport* l : leversBloc_) {
    l->DateLev = date.jour;
    datesLevers_[l] = date;
    if (leversDatees_.count(l) && !decliDateeBloc_.empty()) l->Decli = DeclinaisonALaDate(decliDateeBloc_, annee);
  }
  // The file's earliest date, for its undated blocks.
  if (!dateMin_ || premiere->jour < dateMinimale_.jour) {
    dateMinimale_ = *premiere;
    dateMin_ = true;
  }
}

void tImportTherion::LitCommentaireBloc(const std::string& texte) {
  // TopoDroid writes its team, and its "extend auto" before the splays, as
  // comments that Therion skips: the team is kept for the trip; "extend
  // auto" changes no direction (the following legs keep the direction in
  // force, as in Therion and in TopoDroid's own elevation) and is no
  // comment of the next shot; any other comment goes to the next shot (to
  // the trip before the data command).
  const std::string commande = Nettoie(texte.substr(texte.find('#') + 1));
  if (!donneesVues_ && EstCommandeTh(commande, "team")) {
    const std::string nom = Argument(commande, "team");
    if (!nom.empty()) Lever()->TeamList.push_back(nom);
  } else if (!donneesVues_ || !EstCommandeTh(commande, "extend ")) {
    commentaire_ += texte.substr(texte.find('#') + 1);
  }
}

namespace {

// Therion's commands that change no position, skipped wherever they stand
// in a block: exploration dates and teams, instruments, station marks and
// comments (an entrance places nothing: the fixed point does), shot flags,
// wall modelling, the extended elevation's vertical threshold, the standard
// deviations and their grades (which only weigh Therion's loop adjustment,
// which the network makes its own way), copyrights.
bool CommandeSansEffet(const std::string& mot) {
  static const char* const kMots[] = {"explo-date", "explo-team", "instrument", "mark", "flags", "walls",
                                      "vthreshold", "sd",         "grade",      "copyright", "station"};
  return std::any_of(std::begin(kMots), std::end(kMots), [&](const char* m) { return mot == m; });
}

// Therion's commands of the other contexts, which are no shot lines in a
// block: the block is refused at them.
bool CommandeHorsBloc(const std::string& mot) {
  static const char* const kMots[] = {"survey",  "endsurvey", "centerline", "centreline", "encoding", "scrap",
                                      "endscrap", "map",      "endmap",     "surface",    "endsurface", "comment",
                                      "endcomment", "import", "revise",     "join",       "layout",   "endlayout",
                                      "lookup",  "endlookup", "endgrade",   "area",       "point",    "line"};
  return std::any_of(std::begin(kMots), std::end(kMots), [&](const char* m) { return mot == m; });
}

}  // namespace

bool tImportTherion::LitCommandeHorsBloc(const std::vector<std::string>& mots, const std::string& actif, size_t n) {
  const size_t numero = Numero(n);
  const std::string mot = Minuscules(mots[0]);
  if (mot == "encoding") return true;  // applied to the lines as they were read
  if (mot == "survey") return EntreSurvey(actif, numero);
  if (mot == "endsurvey") {
    if (!chemin_.empty())
      chemin_.pop_back();
    else
      dansRacine_ = false;
    if (surveysOuverts_.size() > 1) surveysOuverts_.pop_back();
    return true;
  }
  if (mot == "centerline" || mot == "centreline") {
    if (!LitOptionsCenterline(MotsCommande(actif), numero)) return false;
    DebutBloc();
    return true;
  }
  if (mot == "endcenterline" || mot == "endcentreline") return true;
  if (mot == "equate") {
    LitEgalite(actif, true);
    return true;
  }
  if (mot == "cs") {
    LitSystemeCoordonnees(Argument(actif, "cs"), numero);
    return true;
  }
  if (mot == "declination") return LitDeclinaison(Argument(actif, "declination"), numero, true);
  if (mot == "fix") return LitPointFixe(actif, numero);
  if (mot == "input") return LitInclusion(actif, numero);
  // Drawings, maps, surfaces, layouts, lookups, grades and comments: lines
  // that place no station, up to their end.
  static const char* const kBlocs[] = {"comment", "scrap", "map", "surface", "layout", "lookup", "grade"};
  for (const char* b : kBlocs)
    if (mot == b) {
      finSaut_ = "end" + mot;
      return true;
    }
  if (mot == "join") return true;  // of scraps
  return RefuseCommande(numero, actif);
}

bool tImportTherion::LitCommandeBloc(const std::vector<std::string>& mots, const std::string& actif, size_t n) {
  const size_t numero = Numero(n);
  const std::string mot = Minuscules(mots[0]);
  if (mot == "endcenterline" || mot == "endcentreline") {
    FinBloc();
    return true;
  }
  if (mot == "fix") return LitPointFixe(actif, numero);
  if (mot == "cs") {
    LitSystemeCoordonnees(Argument(actif, "cs"), numero);
    return true;
  }
  if (mot == "declination") return LitDeclinaison(Argument(actif, "declination"), numero, false);
  if (mot == "equate") {
    LitEgalite(actif, false);
    return true;
  }
  if (mot == "date") return LitDate(Nettoie(actif.substr(4)), numero);
  if (mot == "team") {
    const std::string nom = Argument(actif, "team");
    if (!nom.empty()) Lever()->TeamList.push_back(nom);
    return true;
  }
  if (mot == "units") return LitUnites(Argument(actif, "units"), numero);
  if (mot == "calibrate") return LitEtalonnage(actif, numero);
  if (mot == "data") {
    if (!donneesVues_) {
      // The comments before the block's first data command are the trip's.
      if (!commentaire_.empty()) Lever()->Comment = commentaire_;
      commentaire_.clear();
      donneesVues_ = true;
    }
    LitColonnes(Argument(actif, "data"), numero);
    return true;
  }
  if (mot == "extend") return LitExtension(actif, numero);
  // A station flagged as an entrance may start Therion's extended
  // elevation; a station command places nothing.
  if (mot == "station") {
    const std::vector<std::string> m = MotsCommande(actif);
    if (m.size() > 2 && std::find(m.begin() + 2, m.end(), "entrance") != m.end())
      entreesTh_.push_back(NomDansSurvey(m[1]));
    return true;
  }
  // A group's settings hold until its end.
  if (mot == "group") {
    groupes_.push_back(reglages_);
    return true;
  }
  if (mot == "endgroup") {
    if (groupes_.empty()) return RefuseCommande(numero, actif);
    reglages_ = groupes_.back();
    groupes_.pop_back();
    return true;
  }
  // Therion's default inference of plumbs and equates is off.
  if (mot == "infer")
    return mots.size() == 3 && (Minuscules(mots[1]) == "plumbs" || Minuscules(mots[1]) == "equates") &&
                   Minuscules(mots[2]) == "off"
               ? true
               : RefuseCommande(numero, actif);
  if (CommandeSansEffet(mot)) return true;
  if (mot == "input") return LitInclusion(actif, numero);
  // The grid angle turns the compass readings, the station names' prefixes
  // and suffixes rename the stations, a break cuts interleaved data: none
  // is applied.
  if (mot == "grid-angle" || mot == "station-names" || mot == "break" || CommandeHorsBloc(mot))
    return RefuseCommande(numero, actif);
  // Any other line is a shot line.
  if (!LignesDeViseesLisibles()) return false;
  if (reglages_.colonnes.Dimensions) return LitLigneDimensions(Nettoie(LignesFichier[n]), numero);
  return LitVisee(Nettoie(LignesFichier[n]), numero);
}

bool tImportTherion::CreeViseesImport() {
  lever_ = nullptr;
  leverUtilise_ = false;
  leversBloc_.clear();
  datesBloc_.clear();
  datesLevers_.clear();
  dateMin_ = false;
  commentaire_.clear();
  donneesVues_ = dedans_ = false;
  reglages_ = Reglages{};
  groupes_.clear();
  finSaut_.clear();
  stations_.clear();
  ProjReseauTh.clear();
  FStrTh.clear();
  latLong_ = false;
  systemeRefuse_.clear();
  leversDeclines_.clear();
  decliEnTete_ = false;
  racine_ = Survey{};
  surveyRacine_ = dansRacine_ = false;
  chemin_.clear();
  sansEspace_.clear();
  egalites_.clear();
  egalitesHorsSurveys_.clear();
  leversDatees_.clear();
  decliDateeBloc_.clear();
  // The file's top level, before any survey.
  ordreTherion_.assign(1, {});
  ordreTherion_[0].horsSurveys = true;
  surveysOuverts_.assign(1, 0);
  blocCourant_ = 0;
  pointFixe_.clear();
  rayonnantes_.clear();
  extensions_.clear();
  extensionDite_ = false;
  jambesIgnorees_.clear();
  dimensions_.clear();
  entreesTh_.clear();
  viseesIgnorees_.clear();
  avertissementsExtension_.clear();
  for (size_t n = 0; n < LignesFichier.size(); ++n) {
    const std::string texte = Nettoie(LignesFichier[n]);
    if (texte.empty()) continue;
    const std::string actif = SansCommentaire(texte);
    const std::vector<std::string> mots = Mots(actif);
    if (!finSaut_.empty()) {
      if (!mots.empty() && Minuscules(mots[0]) == finSaut_) finSaut_.clear();
      continue;
    }
    if (mots.empty()) {
      // A comment line.
      if (dedans_) LitCommentaireBloc(texte);
      continue;
    }
    if (!(dedans_ ? LitCommandeBloc(mots, actif, n) : LitCommandeHorsBloc(mots, actif, n))) return false;
  }
  if (dedans_) FinBloc();  // a block the file leaves open
  LignesFichier.clear();
  // Without a fixed point, Therion places the first station in its order at
  // the origin: that of the first survey or block that has one, a survey's
  // being its first equate outside the blocks, a block's its first shot's
  // station, else its first equate's.
  origine_.clear();
  for (const PremieresStations& p : ordreTherion_) {
    origine_ = !p.visee.empty() ? p.visee : p.horsSurveys ? NomHorsSurveys(p.egalite) : p.egalite;
    if (!origine_.empty()) break;
  }
  AppliqueNomsEtEgalites();
  if (!RayonnantesRattachees() || !AppliqueExtensions() || !DimensionsSurStations()) return false;
  if (pointFixe_.empty() && !origine_.empty()) AjoutePointSurf(origine_, std::string(), 0, 0, 0);
  if (!DatesEtDeclinaisons()) return false;
  if (ViseesImportes.size() > 1) {
    TViseeImport& a = *ViseesImportes[0];
    const TViseeImport& b = *ViseesImportes[1];
    if (a.DesignStat == b.DesignStat || a.DesignStat == b.DesignVis) a.Inverse = true;
  }
  // What the elevation cannot draw is said once the import is done (see
  // ImporterFichier): ten lines, and the count of the others.
  avertissementExtension_.clear();
  if (!avertissementsExtension_.empty()) {
    constexpr size_t kLignesDites = 10;
    std::string& texte = avertissementExtension_;
    texte = foundation::Msg(IdMsg::ImportTherionExtendAvertissement);
    std::stable_sort(avertissementsExtension_.begin(), avertissementsExtension_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < avertissementsExtension_.size() && k < kLignesDites; ++k)
      texte += "\n" + avertissementsExtension_[k].second;
    if (avertissementsExtension_.size() > kLignesDites)
      texte += "\n" + foundation::RemplaceMarques(
                          foundation::Msg(IdMsg::ImportTherionExtendAutres),
                          {foundation::EntierEnStr(static_cast<int64_t>(avertissementsExtension_.size() - kLignesDites))});
  }
  return true;
}

bool tImportTherion::RayonnantesRattachees() {
  // Therion joins every station to the others by the legs: one that only
  // splays leave cannot be placed, and Therion refuses the file ("can not
  // connect").  A file without a leg has nothing to import anyway.
  std::unordered_set<std::string> surJambes;
  for (const auto& vi : ViseesImportes)
    if (!vi->ViHabi) surJambes.insert({vi->DesignStat, vi->DesignVis});
  if (surJambes.empty()) return true;
  for (const auto& [vi, ligne] : rayonnantes_)
    if (!surJambes.count(vi->DesignStat))
      return Refuse(foundation::RemplaceMarques(
          foundation::Msg(IdMsg::ImportTherionRayonnanteIsolee),
          {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(ligne)), vi->DesignStat}));
  return true;
}

bool tImportTherion::DatesEtDeclinaisons() {
  // Therion computes the declination of a survey placed on the ground from
  // its date when no command gives it; an undated block takes the file's
  // earliest date.  So does the trip, whose date is that one.
  if (ContexteFormats().Import.ProjectionImport.empty()) return true;
  const survey::TTableIGRF& modele = survey::TableIGRF();
  for (const auto& l : LeversImportes) {
    if (leversDeclines_.count(l.get())) continue;
    DateTh date;
    if (const auto it = datesLevers_.find(l.get()); it != datesLevers_.end()) {
      date = it->second;
    } else if (dateMin_) {
      date = dateMinimale_;
      l->DateLev = static_cast<double>(foundation::Arrondi64(date.jour));
    } else {
      continue;  // an undated file: no declination, as in Therion
    }
    int annee = 0, mois = 0, jour = 0;
    if (!foundation::DecodeDate(l->DateLev, annee, mois, jour) || !survey::AnneeDansModeleIGRF(annee))
      return Refuse(foundation::RemplaceMarques(
          foundation::Msg(IdMsg::ImportTherionDateHorsModele),
          {NomFichierImport, foundation::EntierEnStr(static_cast<int64_t>(date.ligne)), date.texte,
           foundation::EntierEnStr(static_cast<int64_t>(modele.AnneeMin)),
           foundation::EntierEnStr(static_cast<int64_t>(modele.AnneeMax) - 1)}));
    l->AutoDecli = true;
  }
  return true;
}

bool tImportTherion::ChargeDessinAuriga(const std::string& /*nom*/) {
  // The sketch is the ".txt" of the same name in the ".th" file's folder,
  // name and extension in any case.
  const std::string dossier = platform::FolderOf(CheminTh);
  const std::string voulu = foundation::EnMinuscules(platform::FileNameOf(platform::ChangeExtension(CheminTh, ".txt")));
  std::string trouve;
  for (const std::string& n : platform::FileNamesIn(dossier))
    if (foundation::EnMinuscules(n) == voulu && (trouve.empty() || n < trouve)) trouve = n;
  if (trouve.empty()) return true;
  const std::string chemin = dossier + trouve;
  std::string octets;
  if (const std::string raison = survey::LitFichierBorne(chemin, octets); !raison.empty()) {
    // A sketch past the bounds of a text file is refused as the file itself.
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, MessageIllisible(chemin, raison));
    Abandon = true;
    return false;
  }
  // The text reader works on this cave, which comes back whatever happens.
  const std::string projection = ContexteFormats().Import.ProjectionImport;
  tImportPocketTopo croquis(Reseau);
  ContexteFormats().Import.ProjectionImport = projection;
  croquis.LignesFichier = LignesTexteImport(std::move(octets));
  croquis.NomFichierImport = trouve;
  struct Rend {
    tImportTherion& lecteur;
    tImportPocketTopo& croquis;
    ~Rend() { lecteur.ACavite = std::move(croquis.ACavite); }
  } rend{*this, croquis};
  croquis.ACavite = std::move(ACavite);
  if (croquis.TraiteLignes()) return true;
  if (croquis.Abandon) {
    Abandon = true;  // a reading refused: its message is said
    return false;
  }
  if (!croquis.Illisible) return true;  // no shot: no sketch, the import goes on
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, foundation::Msg(foundation::IdMsg::ImportAucuneLigne) + chemin);
  Abandon = true;  // the message is said
  return false;
}

bool tImportTherion::ImporteCroquisSVG(const std::string& chemin) {
  UnDessinPkTp = nullptr;
  if (FichiersCroquisSVG(chemin).empty()) return true;
  // The cave is in the network, and active, for its computations.
  GardeCaviteImportDansReseau garde(*this, true);
  TImportCroquisSVG import(*Reseau, garde.Cavite());
  // The legs in the file's order, which TopoDroid's walk follows.
  for (const auto& vi : ViseesImportes)
    if (vi->ViseeCor) import.OrdreFichier.push_back(vi->ViseeCor);
  if (!import.ImporteCroquisSVG(chemin)) return false;
  if (const drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&garde.Cavite()))
    UnDessinPkTp = annexe->DessinsPkTp.Last();
  return true;
}

}  // namespace formats
