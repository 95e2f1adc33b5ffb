#include "editor/therion/scrap_th2.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <complex>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/fonte.h"
#include "drawing/liste_mtf.h"
#include "drawing/motifs_therion.h"
#include "drawing/point_compo.h"
#include "drawing/symbole.h"
#include "drawing/types_objets_dessin.h"
#include "editor/bornes_dessin.h"
#include "editor/contexte_editor.h"
#include "foundation/arrondi.h"
#include "foundation/bezier.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/contexte_foundation.h"
#include "foundation/utilitaires.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "views/noyau_graphique.h"

namespace editor {

using drawing::TObjetDonneesBasique;
using drawing::TObjetDonneesRemplir;
using drawing::TObjetDonneesSymbole;
using drawing::TObjetTexte;
using foundation::TPointTopo;

namespace {

// The origin code of a text's own font.
constexpr int32_t kFontePropre = -2;
// Screen pixels per inch of the text measure.
constexpr double kPixelsParPouce = 96.0;
// Halvings left to a cubic segment: at most 2^10 straight pieces.
constexpr int kProfondeurDepart = foundation::ProfondeurMaxBezier - 10;

bool EstBlanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Rogne(std::string_view s) {
  while (!s.empty() && EstBlanc(s.front())) s.remove_prefix(1);
  while (!s.empty() && EstBlanc(s.back())) s.remove_suffix(1);
  return s;
}

bool Commence(std::string_view s, std::string_view debut) { return s.substr(0, debut.size()) == debut; }

// The next blank-separated word from pos (empty at the end); pos moves past it.
std::string_view Mot(std::string_view s, size_t& pos) {
  while (pos < s.size() && EstBlanc(s[pos])) ++pos;
  const size_t debut = pos;
  while (pos < s.size() && !EstBlanc(s[pos])) ++pos;
  return s.substr(debut, pos - debut);
}

std::optional<double> Nombre(std::string_view mot) {
  if (!mot.empty() && mot.front() == '+') mot.remove_prefix(1);
  double v = 0;
  const char* fin = mot.data() + mot.size();
  const auto [p, e] = std::from_chars(mot.data(), fin, v);
  if (e != std::errc() || p != fin || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The first word after an option, or nothing when the option is absent.
std::optional<std::string_view> ValeurOption(std::string_view options, std::string_view option) {
  const size_t k = options.find(option);
  if (k == std::string_view::npos) return std::nullopt;
  size_t pos = k + option.size();
  // "-orientation" is not the value of "-orient".
  if (pos < options.size() && !EstBlanc(options[pos])) return std::nullopt;
  const std::string_view v = Mot(options, pos);
  if (v.empty()) return std::nullopt;
  return v;
}

// The first double-quoted string, or nothing when there is none or it is
// not closed.
std::optional<std::string_view> PremiereCitation(std::string_view s) {
  const size_t a = s.find('"');
  if (a == std::string_view::npos) return std::nullopt;
  const size_t b = s.find('"', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  return s.substr(a + 1, b - a - 1);
}

void Remplace(std::string& s, std::string_view quoi, std::string_view par) {
  for (size_t k = s.find(quoi); k != std::string::npos; k = s.find(quoi, k + par.size())) s.replace(k, quoi.size(), par);
}

bool Enleve(std::string& s, std::string_view balise) {
  bool trouve = false;
  for (size_t k = s.find(balise); k != std::string::npos; k = s.find(balise, k)) {
    s.erase(k, balise.size());
    trouve = true;
  }
  return trouve;
}

template <class Liste>
drawing::TObjetMotifdeBase* ParNom(const Liste& liste, std::string_view nom) {
  for (auto* m : liste)
    if (m->DesignMotif == nom) return m;
  return nullptr;
}

// A style by its own name, else by the closest entry the set has.
template <class Liste>
drawing::TObjetMotifdeBase* ParNomOuProche(const Liste& liste, drawing::GenreTherion genre, std::string_view nom) {
  if (auto* m = ParNom(liste, nom)) return m;
  const std::string_view proche = drawing::MotifTherionProche(genre, nom);
  return proche.empty() ? nullptr : ParNom(liste, proche);
}

// A style by "type:subtype" when the set names or approaches it, else by
// the type.
template <class Liste>
drawing::TObjetMotifdeBase* ParType(const Liste& liste, drawing::GenreTherion genre, std::string_view type,
                                    std::string_view sousType) {
  if (!sousType.empty())
    if (auto* m = ParNomOuProche(liste, genre, std::string(type) + ":" + std::string(sousType))) return m;
  return ParNomOuProche(liste, genre, type);
}

// The type word split at its colon: "wall:presumed" is the type "wall" of
// subtype "presumed".
std::pair<std::string_view, std::string_view> TypeEtSousType(std::string_view mot) {
  const size_t k = mot.find(':');
  if (k == std::string_view::npos) return {mot, {}};
  return {mot.substr(0, k), mot.substr(k + 1)};
}

// The text scale of the measures while the scrap is read.
class GardeEchelleFontes {
 public:
  explicit GardeEchelleFontes(int32_t echelle) : sauve_(foundation::ContexteFoundation().Vue.EchelleFontes) {
    foundation::ContexteFoundation().Vue.EchelleFontes = echelle;
  }
  ~GardeEchelleFontes() { foundation::ContexteFoundation().Vue.EchelleFontes = sauve_; }
  GardeEchelleFontes(const GardeEchelleFontes&) = delete;
  GardeEchelleFontes& operator=(const GardeEchelleFontes&) = delete;

 private:
  int32_t sauve_;
};

// Width and height of a text in a font, ground metres at the current text scale.
std::pair<double, double> TailleSol(const drawing::TDefObjetFonte& fonte, const std::string& texte) {
  double largeur = 0, hauteur = 0;
  const auto& mesure = drawing::ContexteDrawing().Ports.MesureTexte;
  if (texte.empty() || !mesure || !mesure(fonte, foundation::LigneLaPlusLongue(texte), largeur, hauteur)) return {0, 0};
  const double k = 0.0254 / kPixelsParPouce * foundation::ContexteFoundation().Vue.EchelleFontes;
  return {largeur * k, hauteur * k};
}

// A line being read: its element and its coordinate rows, each row its own
// segment.
}  // namespace

void LitJonctionsScraps(std::string_view texte, std::vector<std::pair<std::string, std::string>>& jonctions) {
  size_t debut = 0;
  while (debut < texte.size() && jonctions.size() < JonctionsMax) {
    size_t fin = texte.find('\n', debut);
    if (fin == std::string_view::npos) fin = texte.size();
    std::string_view ligne = texte.substr(debut, fin - debut);
    debut = fin + 1;
    ligne = ligne.substr(0, ligne.find('#'));
    ligne = Rogne(ligne);
    if (!Commence(ligne, "join") || ligne.size() < 5 || !EstBlanc(ligne[4])) continue;
    std::vector<std::string_view> noms;
    bool option = false;
    for (size_t pos = 4;;) {
      const std::string_view m = Mot(ligne, pos);
      if (m.empty()) break;
      // An option and its value; a point or line of a scrap joins no scrap.
      if (m.front() == '-') {
        option = true;
        continue;
      }
      if (option) {
        option = false;
        continue;
      }
      if (m.find(':') != std::string_view::npos) {
        noms.clear();
        break;
      }
      noms.push_back(m);
    }
    for (size_t i = 1; i < noms.size() && jonctions.size() < JonctionsMax; ++i)
      jonctions.emplace_back(noms[i - 1], noms[i]);
  }
}

namespace {

struct LigneLue {
  std::unique_ptr<TObjetDonneesBasique> Element;
  std::vector<std::vector<TPointTopo>> Rangs;
  std::unique_ptr<TObjetTexte> Texte;  // a text carried along it
  bool Etiquette = false;              // a label line: only its text is kept
  bool Paroi = false;                  // a wall
};

class LecteurTh2 {
 public:
  explicit LecteurTh2(const drawing::tListeMtf* motifs) : motifs_(motifs) {}

  bool Lit(std::string_view contenu);

  std::vector<std::unique_ptr<TObjetDonneesBasique>> Lignes;
  std::vector<std::unique_ptr<TObjetDonneesRemplir>> Remplis;
  std::vector<std::unique_ptr<TObjetDonneesSymbole>> Symboles;
  std::vector<std::unique_ptr<TObjetTexte>> Textes;
  std::vector<TStationTh> Stations;
  // Lines filled by an area bounded by them alone, with the area's fill.
  std::vector<std::pair<TObjetDonneesBasique*, drawing::TObjetMotifdeBase*>> LignesRemplies;
  // The types without a pattern past the first hundred, which are named.
  size_t TypesSansMotifEnPlus = 0;
  bool EstUtf8 = false;
  double NbM = 1, CxFnt = 1;
  bool ATransfo = false;
  std::array<TPointTopo, 2> Dessin{}, Terrain{};
  std::string ProjectionRetenue;
  std::vector<TScrapTh> Scraps;
  std::vector<std::string> ScrapsEcartes, TypesSansMotif;
  std::vector<std::pair<std::string, std::string>> Jonctions;
  bool TropDeScraps = false;

 private:
  void SansMotif(std::string_view genre, std::string_view type);
  void Ligne(std::string_view ligne);
  void OptionsScrap(std::string_view ligne);
  void RazScrap();
  TPointTopo Point(double x, double y) const;
  bool Compte(size_t n);
  void DebutLigne(std::string_view reste, std::string_view ligne);
  void FinLigne();
  void Coordonnees(std::string_view ligne);
  void DebutArea(std::string_view reste);
  void IdentifiantsArea(std::string_view ligne);
  void PointTh(std::string_view reste);
  void OptionsPoint(std::string_view options);
  std::unique_ptr<TObjetTexte> CreeTexte(std::string_view options);
  std::string Decode(std::string_view octets) const;
  void ResoutAreas();

  const drawing::tListeMtf* motifs_;
  foundation::THelmert helmert_;
  bool debutDessin_ = false, estLigne_ = false, estArea_ = false;
  bool ecarte_ = false;  // inside a scrap of another projection
  std::optional<LigneLue> ligne_;
  std::vector<std::unique_ptr<TAreaTh>> areas_;  // in file order
  double vOrient_ = std::numbers::pi / 2;
  bool vHoriz_ = true;
  int32_t nbScale_ = 0;
  size_t points_ = 0;
  bool trop_ = false;
  std::set<std::string> sansMotif_;  // every type without a pattern, once
};

void LecteurTh2::SansMotif(std::string_view genre, std::string_view type) {
  std::string nom = std::string(genre) + " " + Decode(type);
  if (!sansMotif_.insert(nom).second) return;
  if (TypesSansMotif.size() < 100)
    TypesSansMotif.push_back(std::move(nom));
  else
    ++TypesSansMotifEnPlus;
}

void LecteurTh2::RazScrap() {
  debutDessin_ = estLigne_ = estArea_ = ecarte_ = false;
  ligne_.reset();
}

bool LecteurTh2::Compte(size_t n) {
  points_ += n;
  if (points_ > PointsMaxTh2) trop_ = true;
  return !trop_;
}

TPointTopo LecteurTh2::Point(double x, double y) const {
  TPointTopo p;
  p.X = x;
  p.Y = y;
  // The calibration pairs are in file units: the fit takes raw coordinates
  // and its result is in the unit of the scale.
  if (ATransfo) p = helmert_.PointTransfo(p);
  p.X *= NbM;
  p.Y *= NbM;
  return p;
}

std::string LecteurTh2::Decode(std::string_view octets) const {
  if (EstUtf8 && foundation::EstUtf8Valide(octets)) return std::string(octets);
  return foundation::DepuisWindows1252(octets);
}

bool LecteurTh2::Lit(std::string_view contenu) {
  size_t debut = 0;
  while (debut <= contenu.size() && !trop_) {
    size_t fin = contenu.find('\n', debut);
    if (fin == std::string_view::npos) fin = contenu.size();
    std::string_view ligne = contenu.substr(debut, fin - debut);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (!ligne.empty()) Ligne(ligne);
    debut = fin + 1;
  }
  if (trop_) return false;
  ResoutAreas();
  return true;
}

void LecteurTh2::Ligne(std::string_view ligne) {
  const std::string_view r = Rogne(ligne);
  if (ligne.find("encoding") != std::string_view::npos && ligne.find("utf-8") != std::string_view::npos) EstUtf8 = true;
  if (Commence(r, "endscrap")) {
    RazScrap();
    return;
  }
  if (Commence(r, "scrap")) {
    RazScrap();
    size_t pos = 5;
    TScrapTh s;
    s.Nom = Decode(Mot(r, pos));
    s.Projection = "plan";
    if (const size_t k = r.find("-projection"); k != std::string_view::npos) {
      size_t p = k + 11;
      std::string_view m = Mot(r, p);
      if (!m.empty() && m.front() == '[') m.remove_prefix(1);
      m = m.substr(0, std::min(m.find(':'), m.find(']')));
      if (!m.empty()) s.Projection = std::string(m);
    }
    if (!ProjectionRetenue.empty() && s.Projection != ProjectionRetenue) {
      if (ScrapsEcartes.size() < 100) ScrapsEcartes.push_back(s.Nom);
      ecarte_ = true;
      return;
    }
    if (Scraps.size() >= ScrapsMaxTh2) {
      TropDeScraps = trop_ = true;
      return;
    }
    s.PremiereLigne = Lignes.size();
    s.PremierSymbole = Symboles.size();
    s.PremierTexte = Textes.size();
    s.PremiereStation = Stations.size();
    Scraps.push_back(std::move(s));
    OptionsScrap(r);
    debutDessin_ = true;
  }
  if (!debutDessin_ && Commence(r, "join") && r.size() > 4 && EstBlanc(r[4])) {
    LitJonctionsScraps(r, Jonctions);
    return;
  }
  if (ecarte_) return;
  if (r == "endline") FinLigne();
  if (r == "endarea") estArea_ = false;
  if (estLigne_) Coordonnees(r);
  if (estArea_) IdentifiantsArea(r);
  if (!debutDessin_) return;
  if (Commence(r, "line") && !estArea_)
    DebutLigne(r.substr(4), r);
  else if (Commence(r, "area"))
    DebutArea(r.substr(4));
  else if (Commence(r, "point"))
    PointTh(r.substr(5));
}

void LecteurTh2::OptionsScrap(std::string_view ligne) {
  ATransfo = false;
  NbM = 1;
  CxFnt = 1;
  const size_t k = ligne.find("-scale");
  // Without the option the scrap's units are metres.
  if (k == std::string_view::npos) return;
  std::string_view reste = ligne.substr(k + 6);
  size_t pos = 0;
  while (pos < reste.size() && EstBlanc(reste[pos])) ++pos;
  if (pos < reste.size() && reste[pos] == '[') {
    const size_t ferme = reste.find(']', pos);
    if (ferme == std::string_view::npos) return;
    const std::string_view contenu = Rogne(reste.substr(pos + 1, ferme - pos - 1));
    std::vector<std::string_view> mots;
    for (size_t p = 0;;) {
      const std::string_view m = Mot(contenu, p);
      if (m.empty()) break;
      mots.push_back(m);
    }
    if (mots.empty()) return;
    const std::string_view unite = mots.back();
    NbM = unite == "dm" ? 0.1 : unite == "cm" ? 0.01 : unite == "mm" ? 0.001 : 1;
    if (mots.size() != 9) return;
    std::array<double, 8> v{};
    for (size_t i = 0; i < 8; ++i) {
      const std::optional<double> n = Nombre(mots[i]);
      if (!n) return;
      v[i] = *n;
    }
    Dessin[0].X = v[0];
    Dessin[0].Y = v[1];
    Dessin[1].X = v[2];
    Dessin[1].Y = v[3];
    Terrain[0].X = v[4];
    Terrain[0].Y = v[5];
    Terrain[1].X = v[6];
    Terrain[1].Y = v[7];
    helmert_.PointsImage.Clear();
    helmert_.PointsTerrain.Clear();
    helmert_.HelmertOK = false;
    helmert_.CalculeAdaptation4Pts(Dessin[0], Dessin[1], Terrain[0], Terrain[1]);
    // Coincident pairs fit nothing: the coordinates stay as they are.
    ATransfo = helmert_.HelmertOK;
    if (!ATransfo) return;
    TPointTopo o, a;
    a.X = 1000;
    const TPointTopo io = helmert_.PointTransfo(o), ia = helmert_.PointTransfo(a);
    CxFnt = std::hypot(ia.X - io.X, ia.Y - io.Y) * NbM / 1000;
    return;
  }
  // A scale that is not a number leaves metres.
  const std::optional<double> n = Nombre(Mot(reste, pos));
  if (n && *n > 0) NbM = CxFnt = *n;
}

void LecteurTh2::DebutLigne(std::string_view reste, std::string_view ligne) {
  // A line opened and not closed is dropped.
  ligne_.reset();
  reste = Rogne(reste);
  size_t pos = 0;
  const std::string_view mot = Mot(reste, pos);
  const std::string_view options = reste.substr(pos);
  auto [type, sousType] = TypeEtSousType(mot);
  LigneLue l;
  l.Paroi = type == "wall";
  l.Element = std::make_unique<TObjetDonneesBasique>();
  estLigne_ = true;
  if (type == "label" && options.find("-text") != std::string_view::npos) {
    OptionsPoint(options);
    l.Etiquette = true;
    l.Texte = CreeTexte(options);
    if (l.Texte) {
      l.Texte->TypeInfo = -2;
      l.Texte->Horiz = false;
      if (const drawing::TFontObjetType* f = l.Texte->UneFonte()) {
        l.Texte->FonteTh = f->CloneFonte();
        l.Texte->FonteTh->Taille = foundation::Arrondi(f->Taille * CxFnt);
        l.Texte->FonteTh->CodeOrigineMotif = kFontePropre;
        l.Texte->MotifDessin = l.Texte->FonteTh.get();
      }
    }
    ligne_ = std::move(l);
    return;
  }
  if (const std::optional<std::string_view> s = ValeurOption(options, "-subtype")) sousType = *s;
  const size_t k = options.find("-id line");
  if (k != std::string_view::npos) {
    size_t p = k + 9;
    if (p <= options.size()) l.Element->idLigne = std::string(Mot(options, p));
  } else if (const std::optional<std::string_view> id = ValeurOption(options, "-id")) {
    l.Element->idLigne = std::string(*id);
  }
  if (const std::optional<std::string_view> c = ValeurOption(options, "-close"); c && *c == "on")
    l.Element->LigneFermee = true;
  drawing::TObjetMotifdeBase* motif = motifs_ ? ParType(motifs_->ListeTraits, drawing::GenreTherion::Ligne, type, sousType) : nullptr;
  if (ligne.find("invisible") != std::string_view::npos) {
    motif = nullptr;
  } else if (!motif) {
    motif = &drawing::Motifs().TraitNonTrouve;
    SansMotif("ligne", type);
  }
  l.Element->MotifDessin = motif;
  ligne_ = std::move(l);
}

void LecteurTh2::Coordonnees(std::string_view ligne) {
  if (!ligne_) return;
  std::vector<TPointTopo> rang;
  size_t pos = 0;
  for (;;) {
    const std::optional<double> x = Nombre(Mot(ligne, pos));
    if (!x) break;
    const std::optional<double> y = Nombre(Mot(ligne, pos));
    if (!y) break;
    rang.push_back(Point(*x, *y));
  }
  if (rang.empty()) return;
  if (rang.size() == 3) ligne_->Element->DeBezier = true;
  ligne_->Rangs.push_back(std::move(rang));
}

void LecteurTh2::FinLigne() {
  estLigne_ = false;
  if (!ligne_) return;
  LigneLue l = std::move(*ligne_);
  ligne_.reset();
  std::vector<TPointTopo> points;
  if (l.Element->DeBezier) {
    // Each row is its own segment: three pairs a cubic from the previous
    // point, any other count straight pieces; the rows' ends stay exact.
    bool premier = true;
    for (const std::vector<TPointTopo>& rang : l.Rangs) {
      if (premier) {
        points = rang;
        premier = false;
        continue;
      }
      if (rang.size() == 3) {
        foundation::TPtTopoList courbe;
        foundation::SubdiviseBezier(points.back(), rang[0], rang[1], rang[2], courbe, kProfondeurDepart);
        for (int i = 0; i < courbe.Count(); ++i) {
          const TPointTopo p = courbe.UnPtTopo(i);
          if (i == 0 && p.X == points.back().X && p.Y == points.back().Y) continue;
          points.push_back(p);
        }
        points.push_back(rang[2]);
      } else {
        points.insert(points.end(), rang.begin(), rang.end());
      }
      if (points.size() > PointsMaxTh2) {
        trop_ = true;
        return;
      }
    }
  } else {
    for (const std::vector<TPointTopo>& rang : l.Rangs) points.insert(points.end(), rang.begin(), rang.end());
  }
  if (points.size() < 2 || !Compte(points.size())) return;
  if (l.Etiquette) {
    if (!l.Texte) return;
    for (const TPointTopo& p : points) l.Texte->AjoutePointDessin(false, p.X, p.Y);
    Textes.push_back(std::move(l.Texte));
    return;
  }
  for (const TPointTopo& p : points) l.Element->AjoutePointDessin(false, p.X, p.Y);
  if (l.Paroi && !Scraps.empty()) Scraps.back().Parois.push_back(Lignes.size());
  Lignes.push_back(std::move(l.Element));
}

void LecteurTh2::DebutArea(std::string_view reste) {
  estArea_ = true;
  size_t pos = 0;
  const auto [type, sousType] = TypeEtSousType(Mot(reste, pos));
  auto a = std::make_unique<TAreaTh>();
  a->MotifDessin = motifs_ ? ParType(motifs_->ListeRemplis, drawing::GenreTherion::Surface, type, sousType) : nullptr;
  if (!a->MotifDessin) {
    a->MotifDessin = &drawing::Motifs().RempliNonTrouve;
    SansMotif("surface", type);
  }
  areas_.push_back(std::move(a));
}

void LecteurTh2::IdentifiantsArea(std::string_view ligne) {
  if (areas_.empty()) return;
  if (ligne.find("line") != std::string_view::npos) {
    // "line" and what follows it: too short to hold an identifier.
    if (ligne.size() < 5) return;
    ligne = ligne.substr(5);
  }
  ligne = Rogne(ligne);
  for (size_t pos = 0;;) {
    const std::string_view m = Mot(ligne, pos);
    if (m.empty()) break;
    areas_.back()->ListeIdLigne.emplace_back(m);
  }
}

void LecteurTh2::OptionsPoint(std::string_view options) {
  vOrient_ = std::numbers::pi / 2;
  vHoriz_ = true;
  nbScale_ = 0;
  std::optional<std::string_view> o = ValeurOption(options, "-orientation");
  if (!o) o = ValeurOption(options, "-orient");
  if (o)
    if (const std::optional<double> d = Nombre(*o)) {
      vOrient_ = *d * std::numbers::pi / 180;
      vHoriz_ = false;
    }
  if (const std::optional<std::string_view> s = ValeurOption(options, "-scale")) {
    if (*s == "xs") nbScale_ = 1;
    if (*s == "s") nbScale_ = 2;
    if (*s == "l") nbScale_ = 3;
    if (*s == "xl") nbScale_ = 4;
  }
}

std::unique_ptr<TObjetTexte> LecteurTh2::CreeTexte(std::string_view options) {
  const std::optional<std::string_view> cite = PremiereCitation(options);
  if (!cite) return nullptr;
  std::string valeur = Decode(Rogne(*cite));
  auto t = std::make_unique<TObjetTexte>();
  // Both spellings are taken out, whichever the text holds.
  const bool center = Enleve(valeur, "<center>");
  const bool centre = Enleve(valeur, "<centre>");
  if (center || centre) t->Alignement = 1;
  if (Enleve(valeur, "<right>")) t->Alignement = 2;
  Remplace(valeur, "<br>", "\n");
  if (foundation::OteBlancs(valeur).empty()) return nullptr;
  t->UnTexte = std::move(valeur);
  if (motifs_) t->MotifDessin = motifs_->UneFonte(nbScale_);
  return t;
}

void LecteurTh2::PointTh(std::string_view reste) {
  size_t pos = 0;
  const std::optional<double> x = Nombre(Mot(reste, pos));
  if (!x) return;
  const std::optional<double> y = Nombre(Mot(reste, pos));
  if (!y) return;
  const std::string_view type = Mot(reste, pos);
  const std::string_view options = reste.substr(pos);
  OptionsPoint(options);
  if (type == "label") {
    std::unique_ptr<TObjetTexte> t = CreeTexte(options);
    if (!t || !Compte(2)) return;
    t->Horiz = vHoriz_;
    const TPointTopo c = Point(*x, *y);
    double w = 0, h = 0;
    if (const drawing::TFontObjetType* f = t->UneFonte()) std::tie(w, h) = TailleSol(*f, t->UnTexte);
    const double a = vHoriz_ ? std::numbers::pi / 2 : vOrient_ + std::numbers::pi / 2;
    const double dx = w / 2 * std::sin(a), dy = w / 2 * std::cos(a);
    t->AjoutePointDessin(false, c.X - dx, c.Y - h - dy);
    t->AjoutePointDessin(false, c.X + dx, c.Y - h + dy);
    Textes.push_back(std::move(t));
    return;
  }
  if (type == "station") {
    std::string_view o = Rogne(options);
    const size_t k = o.find("-name");
    if (k != std::string_view::npos) {
      o = Rogne(o.substr(k + 5));
    } else {
      const size_t blanc = o.find(' ');
      // An option without a value names nothing.
      if (blanc == std::string_view::npos) return;
      o = Rogne(o.substr(blanc + 1));
    }
    o = o.substr(0, std::min(o.find('@'), o.find_first_of(" \t")));
    std::string nom = Decode(o);
    std::erase(nom, '"');
    if (nom.empty() || !Compte(1)) return;
    TStationTh s;
    s.NomStation = std::move(nom);
    s.PtStation = std::make_unique<drawing::TPointDessin>();
    const TPointTopo p = Point(*x, *y);
    s.PtStation->Xhab = p.X;
    s.PtStation->Yhab = p.Y;
    s.PtStation->PointOk = true;
    Stations.push_back(std::move(s));
    return;
  }
  if (!Compte(2)) return;
  static constexpr std::array<double, 5> kFacteurs{1.0, 0.7, 0.8, 1.2, 1.4};
  const double d = 5 * kFacteurs[static_cast<size_t>(nbScale_)];
  auto s = std::make_unique<TObjetDonneesSymbole>();
  drawing::TObjetMotifdeBase* symbole = nullptr;
  const auto [typePoint, sousTypePoint] = TypeEtSousType(type);
  if (motifs_) symbole = ParType(motifs_->ListeSymboles, drawing::GenreTherion::Point, typePoint, sousTypePoint);
  if (!symbole) SansMotif("point", typePoint);
  s->MotifDessin = symbole ? symbole : drawing::Motifs().SymboleDeSecours();
  const double sx = d * std::sin(vOrient_), sy = d * std::cos(vOrient_);
  const TPointTopo p1 = Point(*x + sx, *y + sy), p2 = Point(*x - sx, *y - sy);
  s->AjoutePointDessin(false, p1.X, p1.Y);
  s->AjoutePointDessin(false, p2.X, p2.Y);
  Symboles.push_back(std::move(s));
}

void LecteurTh2::ResoutAreas() {
  std::unordered_map<std::string_view, TObjetDonneesBasique*> parId;
  parId.reserve(Lignes.size());
  for (const auto& l : Lignes)
    if (!l->idLigne.empty()) parId.emplace(l->idLigne, l.get());
  for (const auto& a : areas_) {
    std::vector<TObjetDonneesBasique*> bords;
    for (const std::string& id : a->ListeIdLigne)
      if (const auto it = parId.find(id); it != parId.end()) bords.push_back(it->second);
    if (bords.size() == 1) {
      LignesRemplies.emplace_back(bords.front(), a->MotifDessin);
    } else if (bords.size() > 1) {
      auto r = std::make_unique<TObjetDonneesRemplir>();
      r->MotifDessin = a->MotifDessin;
      r->ListePoly = std::move(bords);
      Remplis.push_back(std::move(r));
    }
  }
  areas_.clear();
}

// A line filled alone takes a closed line style drawn as the fill: a line's
// stored style is looked up among the line styles, where a fill's position
// would name another style.  The Therion set's closed style of the fill's
// name and values, appended once when it has none (no entry moves).
drawing::TObjetMotifdeBase* TraitFerme(drawing::TObjetMotifdeBase* rempli) {
  drawing::tListeMtf* th = drawing::Motifs().ListesMtfTherion.get();
  const auto* r = dynamic_cast<const drawing::TDefObjetTrait*>(rempli);
  if (!th || !r || !r->estFerme()) return rempli;
  for (drawing::TObjetMotifdeBase* m : th->ListeTraits)
    if (m->DesignMotif == r->DesignMotif && m->EstEquivalent(*r)) return m;
  auto t = std::make_unique<drawing::TObjetTrait>();
  t->CopieMotif(*r);
  return th->ListeTraits.AjouteMotif(std::move(t));
}

// The joins of the Therion files (.th) of the scrap file's folder that
// input it, by its name with or without its extension; files larger than
// TailleMaxTh2, and those past the first 1,000 of the folder, are not read.
void JonctionsDuDossier(const std::string& nomTh2, std::vector<std::pair<std::string, std::string>>& jonctions) {
  const std::string dossier = platform::FolderOf(nomTh2);
  const std::string nom = platform::FileNameOf(nomTh2);
  const std::string sansExtension = nom.substr(0, nom.size() - platform::ExtensionOf(nom).size());
  const std::vector<std::string> fichiers = platform::FileNamesIn(dossier.empty() ? "." : dossier);
  size_t lus = 0;
  for (const std::string& f : fichiers) {
    if (platform::ExtensionOf(f) != ".th" || ++lus > 1000) continue;
    const std::string chemin = dossier + f;
    const std::optional<platform::FileStamp> etat = platform::StampOf(chemin);
    std::string contenu;
    if (!etat || etat->Size > TailleMaxTh2 || !platform::ReadFile(chemin, contenu)) continue;
    bool entre = false;
    for (size_t debut = 0; debut < contenu.size() && !entre;) {
      size_t fin = contenu.find('\n', debut);
      if (fin == std::string::npos) fin = contenu.size();
      std::string_view ligne = std::string_view(contenu).substr(debut, fin - debut);
      debut = fin + 1;
      ligne = Rogne(ligne.substr(0, ligne.find('#')));
      if (!Commence(ligne, "input")) continue;
      size_t pos = 5;
      std::string_view m = Mot(ligne, pos);
      if (!m.empty() && m.front() == '"') m.remove_prefix(1);
      if (!m.empty() && m.back() == '"') m.remove_suffix(1);
      const std::string_view base = m.substr(m.find_last_of('/') == std::string_view::npos ? 0 : m.find_last_of('/') + 1);
      entre = base == nom || base == sansExtension;
    }
    if (entre) LitJonctionsScraps(contenu, jonctions);
  }
}

}  // namespace

TListeDonneesTH2::TListeDonneesTH2() = default;
TListeDonneesTH2::~TListeDonneesTH2() = default;

bool TListeDonneesTH2::LisFichierTh2(const std::string& VNomFich) {
  const GardeEchelleFontes echelle(1000);
  platform::Dialogs& dialogues = platform::Dialogs::Current();
  if (!platform::FileExists(VNomFich)) {
    dialogues.ShowMessage(platform::MessageKind::Error, "le fichier " + VNomFich + " n'existe pas ou a été déplacé");
    return false;
  }
  if (const auto& charge = ContexteEditor().Ports.ChargeMotifsTherion) charge();
  const std::optional<platform::FileStamp> etat = platform::StampOf(VNomFich);
  std::string contenu;
  LecteurTh2 lecteur(drawing::Motifs().ListesMtfTherion.get());
  lecteur.ProjectionRetenue = ProjectionRetenue;
  if (!etat || etat->Size > TailleMaxTh2 || !platform::ReadFile(VNomFich, contenu) || contenu.size() > TailleMaxTh2 ||
      !lecteur.Lit(contenu)) {
    std::string raison;
    if (lecteur.TropDeScraps)
      raison = " : plus de " + std::to_string(ScrapsMaxTh2) + " scraps";
    else if (etat && etat->Size > TailleMaxTh2)
      raison = " : plus de " + std::to_string(TailleMaxTh2 >> 20) + " Mo";
    else if (etat)
      raison = " : plus de " + std::to_string(PointsMaxTh2) + " points";
    dialogues.ShowMessage(platform::MessageKind::Error, "le fichier " + VNomFich + " n'a pas ou être lu" + raison);
    return false;
  }
  if (lecteur.Scraps.empty()) {
    const std::string message =
        lecteur.ScrapsEcartes.empty()
            ? "le fichier " + VNomFich + " ne contient aucun scrap Thérion (scrap ... endscrap)"
            : "le fichier " + VNomFich + " ne contient aucun scrap en projection " + ProjectionRetenue;
    dialogues.ShowMessage(platform::MessageKind::Error, message);
    return false;
  }
  if (lecteur.Lignes.empty() && lecteur.Symboles.empty() && lecteur.Textes.empty() && lecteur.Stations.empty()) {
    dialogues.ShowMessage(platform::MessageKind::Error, "le fichier " + VNomFich + " ne contient rien à dessiner");
    return false;
  }
  bool dansLesBornes = ElementsDansLesBornes(lecteur.Lignes) && ElementsDansLesBornes(lecteur.Symboles) &&
                      ElementsDansLesBornes(lecteur.Textes);
  for (const TStationTh& s : lecteur.Stations) dansLesBornes = dansLesBornes && PointDansLesBornes(*s.PtStation);
  if (!dansLesBornes) {
    dialogues.ShowMessage(platform::MessageKind::Error, MessageDessinHorsBornes(VNomFich));
    return false;
  }
  const auto liste = [](const std::vector<std::string>& noms) {
    std::string r;
    for (const std::string& n : noms) r += (r.empty() ? "" : ", ") + n;
    return r;
  };
  if (!lecteur.ScrapsEcartes.empty())
    dialogues.ShowMessage(platform::MessageKind::Information, "Scraps d'une autre projection que " + ProjectionRetenue +
                                                                 ", non importés : " + liste(lecteur.ScrapsEcartes));
  if (!lecteur.TypesSansMotif.empty())
    dialogues.ShowMessage(
        platform::MessageKind::Information,
        "Types Thérion sans motif de leur nom, dessinés avec le motif de secours : " + liste(lecteur.TypesSansMotif) +
            (lecteur.TypesSansMotifEnPlus == 0 ? std::string()
                                               : ", … et " + std::to_string(lecteur.TypesSansMotifEnPlus) +
                                                     (lecteur.TypesSansMotifEnPlus == 1 ? " autre" : " autres")));
  Scraps = std::move(lecteur.Scraps);
  Jonctions = std::move(lecteur.Jonctions);
  JonctionsDuDossier(VNomFich, Jonctions);
  ScrapsEcartes = std::move(lecteur.ScrapsEcartes);
  TypesSansMotif = std::move(lecteur.TypesSansMotif);
  EstUtf8 = lecteur.EstUtf8;
  NbM = lecteur.NbM;
  CxFnt = lecteur.CxFnt;
  ATransfo = lecteur.ATransfo;
  if (ATransfo) {
    PointsDessinCalage = lecteur.Dessin;
    PointsTerrainCalage = lecteur.Terrain;
    vHelmert.PointsImage.Clear();
    vHelmert.PointsTerrain.Clear();
    vHelmert.CalculeAdaptation4Pts(PointsDessinCalage[0], PointsDessinCalage[1], PointsTerrainCalage[0],
                                   PointsTerrainCalage[1]);
  }
  for (const auto& [ligne, rempli] : lecteur.LignesRemplies) ligne->MotifDessin = TraitFerme(rempli);
  for (auto& l : lecteur.Lignes) AjouteDonneesDessin(std::move(l));
  for (auto& r : lecteur.Remplis) AjouteDonneesDessin(std::move(r));
  for (auto& s : lecteur.Symboles) AjouteDonneesDessin(std::move(s));
  for (auto& t : lecteur.Textes) AjouteDonneesDessin(std::move(t));
  for (TStationTh& s : lecteur.Stations) ListeStations.push_back(std::move(s));
  return true;
}

void TListeDonneesTH2::CreeDessinTH2(views::TNoyauGraphique& FicheDessin) {
  CreeDessinSVG(FicheDessin);
  for (const TStationTh& s : ListeStations)
    FicheDessin.AjouteObjetDessin(drawing::TypeObjetDessin::odCompos,
                                  std::make_unique<drawing::TPointTopoTH>(s.PtStation->Xhab, s.PtStation->Yhab,
                                                                          s.NomStation));
}

void TListeDonneesTH2::TransformeTout(const foundation::THelmert& h) {
  for (TObjetDonneesBasique* e : LesMultiPoints) e->TransfoPoints(h);
  for (TObjetDonneesSymbole* e : LesSymboles) e->TransfoPoints(h);
  for (TObjetTexte* e : LesTextes) e->TransfoPoints(h);
  for (TStationTh& s : ListeStations) s.PtStation->TransfoPointDessin(h);
}

namespace {

// The similarity fitted on the scrap stations [debut, fin) named like
// survey stations; the survey stations matched, in the order of the fit's
// pairs, in appariees.
void AjusteStations(const TListeDonneesTH2& scrap, size_t debut, size_t fin,
                    const std::unordered_map<std::string_view, const survey::TPointSpeleo*>& parNom,
                    foundation::THelmert& h, std::vector<const survey::TPointSpeleo*>& appariees) {
  h.PointsImage.Clear();
  h.PointsTerrain.Clear();
  h.HelmertOK = false;
  appariees.clear();
  for (size_t i = debut; i < fin && i < scrap.ListeStations.size(); ++i) {
    const TStationTh& s = scrap.ListeStations[i];
    const auto it = parNom.find(s.NomStation);
    if (it == parNom.end()) continue;
    TPointTopo image, terrain;
    image.X = s.PtStation->Xhab;
    image.Y = s.PtStation->Yhab;
    terrain.X = it->second->X;
    terrain.Y = it->second->Y;
    h.PointsImage.AjoutePoint(image);
    h.PointsTerrain.AjoutePoint(terrain);
    appariees.push_back(it->second);
  }
  if (h.PointsImage.Count() >= 2) h.CalculeAdaptation();
}

// The bending of a scrap once its similarity is applied, along the shots
// joining its stations: each shot whose two ends are stations of the scrap
// carries the similarity taking its two ends on the sketch onto its two
// survey stations, and a station joined to none of the others carries the
// shift onto its survey station.  Every point of the scrap goes where
// these similarities take it, weighted by the inverse fourth power of its
// distance to each shot (or station), so that a point on a shot follows
// that shot alone, a station lands on its survey station, and the drawing
// between the shots follows the nearest ones as the survey bends.
class Deformation {
 public:
  // The stations of the fit h, carried by h, and their survey stations.
  Deformation(const foundation::THelmert& h, const std::vector<const survey::TPointSpeleo*>& appariees) {
    const int n = std::min({h.PointsImage.Count(), h.PointsTerrain.Count(), static_cast<int>(appariees.size())});
    if (n > StationsMax) return;
    std::vector<Cplx> dessin, terrain;
    for (int i = 0; i < n; ++i) {
      const TPointTopo a = h.PointTransfo(h.PointsImage.UnPtTopo(i));
      const TPointTopo t = h.PointsTerrain.UnPtTopo(i);
      dessin.emplace_back(a.X, a.Y);
      terrain.emplace_back(t.X, t.Y);
    }
    // The shots between two stations of the scrap, each once, found from
    // either end; a station named twice in the scrap takes the first.
    std::unordered_map<const survey::TPointSpeleo*, int> indice;
    for (int i = 0; i < n; ++i) indice.emplace(appariees[static_cast<size_t>(i)], i);
    std::vector<bool> reliee(static_cast<size_t>(n), false);
    std::set<std::pair<int, int>> vus;
    for (int k = 0; k < n && troncons_.size() < TronconsMax; ++k) {
      const survey::TPointSpeleo* s = appariees[static_cast<size_t>(k)];
      if (indice.at(s) != k) continue;
      for (const survey::TVisee* v : s->LstVis) {
        if (!v) continue;
        const survey::TPointSpeleo* autre = v->PointStation == s ? v->PointVise : v->PointStation;
        const auto it = indice.find(autre);
        if (it == indice.end() || it->second == k) continue;
        const int i = std::min(k, it->second), j = std::max(k, it->second);
        if (!vus.insert({i, j}).second) continue;
        const Cplx u = dessin[static_cast<size_t>(j)] - dessin[static_cast<size_t>(i)];
        // A shot drawn with no length carries no direction.
        if (std::norm(u) < 1e-18) continue;
        troncons_.push_back({dessin[static_cast<size_t>(i)], u, terrain[static_cast<size_t>(i)],
                             (terrain[static_cast<size_t>(j)] - terrain[static_cast<size_t>(i)]) / u});
        reliee[static_cast<size_t>(i)] = reliee[static_cast<size_t>(j)] = true;
        if (troncons_.size() >= TronconsMax) break;
      }
    }
    for (int i = 0; i < n; ++i)
      if (!reliee[static_cast<size_t>(i)])
        troncons_.push_back({dessin[static_cast<size_t>(i)], Cplx(0, 0), terrain[static_cast<size_t>(i)], Cplx(1, 0)});
  }
  void Applique(drawing::TPointDessin& p) const {
    if (troncons_.empty()) return;
    const Cplx z = Image(Cplx(p.Xhab, p.Yhab));
    p.Xhab = z.real();
    p.Yhab = z.imag();
  }
  template <class Element>
  void Applique(Element& e) const {
    for (drawing::TPointDessin* p : e.Points) Applique(*p);
  }
  // A symbol (its two ends either side of its point) moves whole, by the
  // shift of its point: bent end by end, its middle would leave the point.
  void Applique(TObjetDonneesSymbole& e) const {
    if (e.Points.Count() != 2) {
      for (drawing::TPointDessin* p : e.Points) Applique(*p);
      return;
    }
    if (troncons_.empty()) return;
    drawing::TPointDessin* a = e.LePointDessin(0);
    drawing::TPointDessin* b = e.LePointDessin(1);
    const Cplx centre((a->Xhab + b->Xhab) / 2, (a->Yhab + b->Yhab) / 2);
    const Cplx decalage = Image(centre) - centre;
    for (drawing::TPointDessin* p : {a, b}) {
      p->Xhab += decalage.real();
      p->Yhab += decalage.imag();
    }
  }

 private:
  using Cplx = std::complex<double>;
  // Where the point z goes.
  Cplx Image(Cplx z) const {
    Cplx somme(0, 0);
    double poids = 0;
    for (const Troncon& t : troncons_) {
      // Where the point lies along the shot (0 at its start, 1 at its end),
      // and its distance to the shot.
      const double l2 = std::norm(t.u);
      const double le_long = l2 > 0 ? std::clamp(((z - t.a) * std::conj(t.u)).real() / l2, 0.0, 1.0) : 0.0;
      const double d2 = std::norm(z - t.a - le_long * t.u);
      const Cplx image = t.b + t.s * (z - t.a);
      if (d2 < 1e-18) return image;
      const double w = 1 / (d2 * d2);
      somme += w * image;
      poids += w;
    }
    // Too far from every shot to weigh anything: the point stays where the
    // similarity put it.
    const Cplx r = somme / poids;
    return poids > 0 && std::isfinite(r.real()) && std::isfinite(r.imag()) ? r : z;
  }

  // Past this many stations in one scrap the similarity alone places it:
  // the bending costs a pass over the shots (at most TronconsMax, and the
  // stations joined to none) for each point.
  static constexpr int StationsMax = 200;
  static constexpr size_t TronconsMax = 400;
  // A shot on the sketch: its start a and its run u; on the survey: its
  // start b, and the similarity s taking the sketch's run onto the
  // survey's.  A lone station: u = 0 and s = 1.
  struct Troncon {
    Cplx a, u, b, s;
  };
  std::vector<Troncon> troncons_;
};

using Cplx = std::complex<double>;

// A point where a scrap is held once placed, and the move it makes there.
struct Appui {
  Cplx Point, Deplacement;
};

// Past this many wall ends in one scrap, or this many holds, a join moves
// nothing: the pairing costs a pass over the pairs of ends for each pair,
// and the blend a pass over the holds for each point.
constexpr size_t ExtremitesMax = 400;
constexpr size_t AppuisMax = 1'000;

// The two pairs (an end of a, an end of b), no end in both, of least total
// distance; false when either side has fewer than two ends.
bool DeuxPaires(const std::vector<Cplx>& a, const std::vector<Cplx>& b, std::array<std::pair<size_t, size_t>, 2>& r) {
  if (a.size() < 2 || b.size() < 2) return false;
  struct Paire {
    double d;
    size_t i, j;
  };
  std::vector<Paire> paires;
  paires.reserve(a.size() * b.size());
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) paires.push_back({std::abs(a[i] - b[j]), i, j});
  std::sort(paires.begin(), paires.end(), [](const Paire& x, const Paire& y) { return x.d < y.d; });
  double meilleur = INFINITY;
  for (const Paire& p : paires) {
    // Each later first pair, and the first pair apart from it, is longer.
    if (2 * p.d >= meilleur) break;
    for (const Paire& q : paires) {
      if (q.i == p.i || q.j == p.j) continue;
      if (p.d + q.d < meilleur) {
        meilleur = p.d + q.d;
        r = {std::pair{p.i, p.j}, std::pair{q.i, q.j}};
      }
      break;
    }
  }
  return meilleur < INFINITY;
}

// The joined scraps brought together once each is placed: the holds of
// each joined scrap (its matched stations, and the ends of its walls paired
// with the other scrap's, moved to their middle), all taken before any
// point moves, then every point of the scrap moved by the blend of the
// holds' moves weighted by the inverse square of its distance to each.
void JointScraps(TListeDonneesTH2& scrap,
                 const std::unordered_map<std::string_view, const survey::TPointSpeleo*>& parNom) {
  if (scrap.Jonctions.empty()) return;
  const size_t n = scrap.Scraps.size();
  const auto fin = [&](size_t i, size_t TScrapTh::*debut, size_t total) {
    return i + 1 < n ? scrap.Scraps[i + 1].*debut : total;
  };
  const auto point = [](const drawing::TPointDessin* p) { return Cplx(p->Xhab, p->Yhab); };
  std::unordered_map<std::string_view, size_t> parNomScrap;
  for (size_t i = 0; i < n; ++i) parNomScrap.emplace(scrap.Scraps[i].Nom, i);
  const auto extremites = [&](size_t i) {
    std::vector<Cplx> r;
    for (size_t k : scrap.Scraps[i].Parois) {
      const TObjetDonneesBasique* l = scrap.LesMultiPoints.UnObjet(static_cast<int>(k));
      if (!l || l->Points.Count() < 2) continue;
      r.push_back(point(l->LePointDessin(0)));
      r.push_back(point(l->LePointDessin(l->Points.Count() - 1)));
    }
    return r;
  };
  std::vector<std::vector<Appui>> appuis(n);
  for (const auto& [nomA, nomB] : scrap.Jonctions) {
    const auto ia = parNomScrap.find(nomA), ib = parNomScrap.find(nomB);
    if (ia == parNomScrap.end() || ib == parNomScrap.end() || ia->second == ib->second) continue;
    const std::vector<Cplx> a = extremites(ia->second), b = extremites(ib->second);
    std::array<std::pair<size_t, size_t>, 2> paires;
    if (a.size() > ExtremitesMax || b.size() > ExtremitesMax || !DeuxPaires(a, b, paires)) continue;
    for (const auto& [i, j] : paires) {
      const Cplx milieu = a[i] / 2.0 + b[j] / 2.0;
      // Ends too far apart to be told from infinity hold nothing.
      if (!std::isfinite(std::norm(milieu - a[i])) || !std::isfinite(std::norm(milieu - b[j]))) continue;
      appuis[ia->second].push_back({a[i], milieu - a[i]});
      appuis[ib->second].push_back({b[j], milieu - b[j]});
    }
  }
  for (size_t i = 0; i < n; ++i) {
    std::vector<Appui>& h = appuis[i];
    if (h.empty()) continue;
    const TScrapTh& s = scrap.Scraps[i];
    for (size_t k = s.PremiereStation; k < fin(i, &TScrapTh::PremiereStation, scrap.ListeStations.size()); ++k) {
      const TStationTh& st = scrap.ListeStations[k];
      const auto it = parNom.find(st.NomStation);
      if (it == parNom.end()) continue;
      const Cplx d = Cplx(it->second->X, it->second->Y) - point(st.PtStation.get());
      if (std::isfinite(std::norm(d))) h.push_back({point(st.PtStation.get()), d});
    }
    if (h.size() > AppuisMax) continue;
    const auto deplacement = [&](Cplx z) {
      Cplx somme(0, 0);
      double poids = 0;
      for (const Appui& a : h) {
        const double d2 = std::norm(z - a.Point);
        if (d2 < 1e-18) return a.Deplacement;
        somme += a.Deplacement / d2;
        poids += 1 / d2;
      }
      // Every hold too far to weigh anything: the point stays.
      const Cplx r = somme / poids;
      return poids > 0 && std::isfinite(r.real()) && std::isfinite(r.imag()) ? r : Cplx(0, 0);
    };
    const auto deplace = [&](drawing::TPointDessin& p) {
      const Cplx d = deplacement(point(&p));
      p.Xhab += d.real();
      p.Yhab += d.imag();
    };
    for (size_t k = s.PremiereLigne; k < fin(i, &TScrapTh::PremiereLigne, static_cast<size_t>(scrap.LesMultiPoints.Count())); ++k)
      for (drawing::TPointDessin* p : scrap.LesMultiPoints.UnObjet(static_cast<int>(k))->Points) deplace(*p);
    // A symbol moves whole, by the move of its point.
    for (size_t k = s.PremierSymbole; k < fin(i, &TScrapTh::PremierSymbole, static_cast<size_t>(scrap.LesSymboles.Count())); ++k) {
      TObjetDonneesSymbole* e = scrap.LesSymboles.UnObjet(static_cast<int>(k));
      if (e->Points.Count() != 2) {
        for (drawing::TPointDessin* p : e->Points) deplace(*p);
        continue;
      }
      const Cplx d = deplacement((point(e->LePointDessin(0)) + point(e->LePointDessin(1))) / 2.0);
      for (drawing::TPointDessin* p : e->Points) {
        p->Xhab += d.real();
        p->Yhab += d.imag();
      }
    }
    for (size_t k = s.PremierTexte; k < fin(i, &TScrapTh::PremierTexte, static_cast<size_t>(scrap.LesTextes.Count())); ++k)
      for (drawing::TPointDessin* p : scrap.LesTextes.UnObjet(static_cast<int>(k))->Points) deplace(*p);
    for (size_t k = s.PremiereStation; k < fin(i, &TScrapTh::PremiereStation, scrap.ListeStations.size()); ++k)
      deplace(*scrap.ListeStations[k].PtStation);
  }
}

}  // namespace

bool CaleScrapSurStations(TListeDonneesTH2& scrap, const std::vector<survey::TPointSpeleo*>& stations,
                          foundation::THelmert& h) {
  std::unordered_map<std::string_view, const survey::TPointSpeleo*> parNom;
  parNom.reserve(stations.size());
  for (const survey::TPointSpeleo* s : stations)
    if (s) parNom.emplace(s->DesignPTopo, s);
  std::vector<const survey::TPointSpeleo*> appariees;
  AjusteStations(scrap, 0, scrap.ListeStations.size(), parNom, h, appariees);
  if (!h.HelmertOK) return false;
  if (scrap.Scraps.size() < 2) {
    scrap.TransformeTout(h);
    const Deformation d(h, appariees);
    for (TObjetDonneesBasique* e : scrap.LesMultiPoints) d.Applique(*e);
    for (TObjetDonneesSymbole* e : scrap.LesSymboles) d.Applique(*e);
    for (TObjetTexte* e : scrap.LesTextes) d.Applique(*e);
    for (TStationTh& s : scrap.ListeStations) d.Applique(*s.PtStation);
    return true;
  }
  // Each scrap by its own stations, all fitted before any point moves.
  const auto fin = [&](size_t i, size_t TScrapTh::*debut, size_t total) {
    return i + 1 < scrap.Scraps.size() ? scrap.Scraps[i + 1].*debut : total;
  };
  std::vector<std::unique_ptr<foundation::THelmert>> propres;
  std::vector<const foundation::THelmert*> ajustements;
  std::vector<std::vector<const survey::TPointSpeleo*>> stationsPropres(scrap.Scraps.size());
  for (size_t i = 0; i < scrap.Scraps.size(); ++i) {
    auto propre = std::make_unique<foundation::THelmert>();
    AjusteStations(scrap, scrap.Scraps[i].PremiereStation,
                   fin(i, &TScrapTh::PremiereStation, scrap.ListeStations.size()), parNom, *propre,
                   stationsPropres[i]);
    ajustements.push_back(propre->HelmertOK ? propre.get() : &h);
    propres.push_back(std::move(propre));
  }
  const foundation::THelmert sansPli;
  for (size_t i = 0; i < scrap.Scraps.size(); ++i) {
    const TScrapTh& s = scrap.Scraps[i];
    const foundation::THelmert& a = *ajustements[i];
    // A scrap placed by its own stations bends onto them.
    const Deformation d(&a != &h ? a : sansPli, stationsPropres[i]);
    for (size_t k = s.PremiereLigne; k < fin(i, &TScrapTh::PremiereLigne, static_cast<size_t>(scrap.LesMultiPoints.Count())); ++k) {
      scrap.LesMultiPoints.UnObjet(static_cast<int>(k))->TransfoPoints(a);
      d.Applique(*scrap.LesMultiPoints.UnObjet(static_cast<int>(k)));
    }
    for (size_t k = s.PremierSymbole; k < fin(i, &TScrapTh::PremierSymbole, static_cast<size_t>(scrap.LesSymboles.Count())); ++k) {
      scrap.LesSymboles.UnObjet(static_cast<int>(k))->TransfoPoints(a);
      d.Applique(*scrap.LesSymboles.UnObjet(static_cast<int>(k)));
    }
    for (size_t k = s.PremierTexte; k < fin(i, &TScrapTh::PremierTexte, static_cast<size_t>(scrap.LesTextes.Count())); ++k) {
      scrap.LesTextes.UnObjet(static_cast<int>(k))->TransfoPoints(a);
      d.Applique(*scrap.LesTextes.UnObjet(static_cast<int>(k)));
    }
    for (size_t k = s.PremiereStation; k < fin(i, &TScrapTh::PremiereStation, scrap.ListeStations.size()); ++k) {
      scrap.ListeStations[k].PtStation->TransfoPointDessin(a);
      d.Applique(*scrap.ListeStations[k].PtStation);
    }
  }
  JointScraps(scrap, parNom);
  return true;
}

}  // namespace editor
