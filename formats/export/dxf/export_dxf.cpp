#include "formats/export/dxf/export_dxf.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/donnees_dessin_basique.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/objet_donnees_basique.h"
#include "drawing/poly_gal.h"
#include "formats/export/gpx/export_gpx.h"
#include "formats/export/lignes_export.h"
#include "foundation/chaines.h"
#include "foundation/reel_court.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"

namespace formats {

namespace {

bool Fini(const foundation::TPointTopo& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

// At least two of the points are finite (the look stops at the second).
bool DeuxPointsFinis(const std::vector<foundation::TPointTopo>& points) {
  int n = 0;
  for (const foundation::TPointTopo& p : points)
    if (Fini(p) && ++n == 2) return true;
  return false;
}

// The built-in survey-line style: a solid red pen of width 1.
drawing::TypeTrait TraitAxeIntegre() {
  drawing::TypeTrait t;
  t.CouleurPlume = 0x0000FF;
  t.EpaisseurPlume = 1;
  return t;
}

// The built-in outline style: a solid navy pen of width 1.
drawing::TypeTrait TraitEnveloppeIntegre() {
  drawing::TypeTrait t;
  t.CouleurPlume = 0x800000;
  t.EpaisseurPlume = 1;
  return t;
}

// The AutoCAD palette as red, green, blue: the nine basic colours, the 24
// hues in five shades, full and half saturated, and six greys.
const std::array<std::array<int, 3>, 256>& PaletteAci() {
  static const std::array<std::array<int, 3>, 256> palette = [] {
    std::array<std::array<int, 3>, 256> p{};
    const int base[10][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                             {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    for (int i = 0; i < 10; ++i) p[i] = {base[i][0], base[i][1], base[i][2]};
    const double valeurs[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
    for (int i = 10; i < 250; ++i) {
      const double teinte = ((i - 10) / 10) * 15.0;
      const double v = valeurs[(i % 10) / 2];
      const double s = (i % 2 == 0) ? 1.0 : 0.5;
      // HSV to RGB.
      const double c = v * s;
      const double h = teinte / 60.0;
      const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
      double r = 0, g = 0, b = 0;
      if (h < 1) r = c, g = x;
      else if (h < 2) r = x, g = c;
      else if (h < 3) g = c, b = x;
      else if (h < 4) g = x, b = c;
      else if (h < 5) r = x, b = c;
      else r = c, b = x;
      const double m = v - c;
      p[i] = {static_cast<int>(std::lround((r + m) * 255)), static_cast<int>(std::lround((g + m) * 255)),
              static_cast<int>(std::lround((b + m) * 255))};
    }
    const int gris[6] = {51, 80, 105, 130, 190, 255};
    for (int i = 0; i < 6; ++i) p[250 + i] = {gris[i], gris[i], gris[i]};
    return p;
  }();
  return palette;
}

}  // namespace

std::string DesignCalque(int genre) {
  static const char* const noms[22] = {"DESIGNPT", "DESIGNPTSURF", "COMPOS", "PTSURF", "PTLEVER", "VHAB",
                                       "GALERIE",  "DESSIN",       "HABILLAGE", "TEXTE", "nul", "nul",
                                       "nul",      "nul",          "nul",    "nul",    "COUPES", "nul",
                                       "nul",      "nul",          "nul",    "ECARTS"};
  if (genre < 0 || genre >= 22) return "CAV_nul";
  return std::string("CAV_") + noms[genre];
}

int IndexCouleurDxf(uint32_t couleur) {
  const int r = couleur & 0xFF, g = (couleur >> 8) & 0xFF, b = (couleur >> 16) & 0xFF;
  if ((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255)) return 7;
  const auto& palette = PaletteAci();
  int meilleur = 1;
  long distance = -1;
  for (int i = 1; i < 256; ++i) {
    const long dr = r - palette[i][0], dg = g - palette[i][1], db = b - palette[i][2];
    const long d = dr * dr + dg * dg + db * db;
    if (distance < 0 || d < distance) {
      distance = d;
      meilleur = i;
    }
  }
  return meilleur;
}

// The text of Str (x, 12, 2) cut to 12 characters, without its blanks: the
// number itself, or its first 12 characters when it is wider.
std::string CoordonneeDxf(double x) {
  std::string t;
  AjouteCoordonneeDxf(t, x);
  return t;
}

void AjouteCoordonneeDxf(std::string& sortie, double x) {
  const size_t debut = sortie.size();
  foundation::AjouteReel(sortie, x, 2);
  if (sortie.size() - debut > 12) sortie.resize(debut + 12);
}

namespace {

// The group code's line, right-justified in 3 characters and ended by CR LF,
// written at p (room for 16 characters); gives the end.
char* LigneCode(char* p, int code) {
  if (code >= 0 && code < 1000) {
    // The usual codes, digit by digit.
    p[0] = code >= 100 ? static_cast<char>('0' + code / 100) : ' ';
    p[1] = code >= 10 ? static_cast<char>('0' + code / 10 % 10) : ' ';
    p[2] = static_cast<char>('0' + code % 10);
    p[3] = '\r';
    p[4] = '\n';
    return p + 5;
  }
  char chiffres[16];
  const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, code).ptr;
  const size_t n = static_cast<size_t>(fin - chiffres);
  const size_t blancs = n < 3 ? 3 - n : 0;
  std::memset(p, ' ', blancs);
  std::memcpy(p + blancs, chiffres, n);
  std::memcpy(p + blancs + n, "\r\n", 2);
  return p + blancs + n + 2;
}

// A coordinate's text by the general route (12 characters at most) written
// at p, then CR LF; gives the end.  Apart from the short route, which then
// needs no text of its own and no saved registers.
[[gnu::noinline, gnu::cold]] char* ValeurCoordonneeGenerale(char* p, double x) {
  std::string t;
  AjouteCoordonneeDxf(t, x);
  std::memcpy(p, t.data(), t.size());
  char* fin = p + t.size();
  fin[0] = '\r';
  fin[1] = '\n';
  return fin + 2;
}

// A coordinate's text written at p, then CR LF: the short route cut to 12
// characters, or the general one; gives the end.
inline char* ValeurCoordonnee(char* p, double x) {
  char* fin = foundation::EcritReelCourt(p, x, 2);
  if (!fin) [[unlikely]]
    return ValeurCoordonneeGenerale(p, x);
  if (fin - p > 12) fin = p + 12;
  fin[0] = '\r';
  fin[1] = '\n';
  return fin + 2;
}

// The room a coordinate's group takes at most: its code's line, the
// number's room, CR LF.
constexpr size_t kGroupeCoordonnee = 5 + foundation::TailleReelCourt + 2;

// The room of a vertex's first lines copied in one piece of a fixed size.
constexpr size_t kEnteteSommet = 64;

// Writes at p a coordinate's group: the code's line (its 5 characters) and
// the value's line; gives the end.
inline char* GroupeCoordonnee(char* p, const char (&code)[6], double x) {
  std::memcpy(p, code, 5);
  return ValeurCoordonnee(p + 5, x);
}

// The groups of one or more entities gathered in a local buffer and appended
// to the file's Texte a kilobyte at a time, instead of group by group; the
// file may then write what it holds (VideTexteSiPlein: a new entity starts
// with the next piece).  A text longer than the buffer goes straight to
// Texte after what is gathered.  For a file built in Texte only.
class TGroupesDxf {
 public:
  explicit TGroupesDxf(TFichierDxf& fichier) : fichier_(fichier) { fichier_.VideTexteSiPlein(); }
  ~TGroupesDxf() { Vide(); }
  TGroupesDxf(const TGroupesDxf&) = delete;
  TGroupesDxf& operator=(const TGroupesDxf&) = delete;

  // Lines already made: codes and texts that never change, each line ended
  // by CR LF.
  void Lignes(std::string_view lignes) { Ajoute(lignes); }
  // The group code's line, then the text's.
  void Groupe(int code, std::string_view texte) {
    Place(kLigneCode);
    p_ = LigneCode(p_, code);
    Ajoute(texte);
    FinLigne();
  }
  // The groups 10, 20 and 30 of a point.
  void Point(double x, double y, double z) {
    Place(3 * kGroupeCoordonnee);
    p_ = GroupeCoordonnee(p_, " 10\r\n", x);
    p_ = GroupeCoordonnee(p_, " 20\r\n", y);
    p_ = GroupeCoordonnee(p_, " 30\r\n", z);
  }
  // A vertex: its first lines, which are the same for every vertex of a
  // line (the first n characters of entete, copied whole), then the groups
  // 10, 20 and 30.
  void Sommet(const char (&entete)[kEnteteSommet], size_t n, double x, double y, double z) {
    Place(kEnteteSommet + 3 * kGroupeCoordonnee);
    std::memcpy(p_, entete, kEnteteSommet);
    p_ += n;
    p_ = GroupeCoordonnee(p_, " 10\r\n", x);
    p_ = GroupeCoordonnee(p_, " 20\r\n", y);
    p_ = GroupeCoordonnee(p_, " 30\r\n", z);
  }
  // The groups 10 and 20 of a point.
  void PointXY(double x, double y) {
    Place(2 * kGroupeCoordonnee);
    p_ = GroupeCoordonnee(p_, " 10\r\n", x);
    p_ = GroupeCoordonnee(p_, " 20\r\n", y);
  }

 private:
  // The widest group code's line.
  static constexpr size_t kLigneCode = 16;

  size_t Reste() const { return static_cast<size_t>(octets_ + sizeof octets_ - p_); }
  void Place(size_t n) {
    if (Reste() < n + 2) Vide();
  }
  void Ajoute(std::string_view t) {
    if (t.size() + 2 > Reste()) {
      Vide();
      if (t.size() + 2 > Reste()) {
        fichier_.Texte += t;
        return;
      }
    }
    std::memcpy(p_, t.data(), t.size());
    p_ += t.size();
  }
  // Room for the two bytes is always kept.
  void FinLigne() {
    if (Reste() < 2) Vide();
    *p_++ = '\r';
    *p_++ = '\n';
  }
  void Vide() {
    fichier_.Texte.append(octets_, static_cast<size_t>(p_ - octets_));
    p_ = octets_;
    fichier_.VideTexteSiPlein();
  }

  TFichierDxf& fichier_;
  char octets_[1024];
  char* p_ = octets_;
};

}  // namespace

std::string& TFichierDxf::DebutBloc(int code) {
  // An entity starts: what is built may go to the file being written.
  if (code == 0) VideTexteSiPlein();
  char ligne[16];
  Texte.append(ligne, static_cast<size_t>(LigneCode(ligne, code) - ligne));
  return Texte;
}

void TFichierDxf::ecrit_bloc(int code, std::string_view texte) {
  if (EcritEnTexte) {
    // A short text goes with its code in one piece.
    char ligne[64];
    if (texte.size() > sizeof ligne - 18) {
      DebutBloc(code) += texte;
      Texte += "\r\n";
      return;
    }
    if (code == 0) VideTexteSiPlein();
    char* fin = LigneCode(ligne, code);
    std::memcpy(fin, texte.data(), texte.size());
    fin += texte.size();
    *fin++ = '\r';
    *fin++ = '\n';
    Texte.append(ligne, static_cast<size_t>(fin - ligne));
    return;
  }
  char chiffres[16];
  const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, code).ptr;
  const size_t n = static_cast<size_t>(fin - chiffres);
  std::string c(n < 3 ? 3 - n : 0, ' ');
  c.append(chiffres, n);
  Lignes.push_back(std::move(c));
  Lignes.emplace_back(texte);
}

void TFichierDxf::EcritCoordonnee(int code, double x) {
  if (!EcritEnTexte) {
    ecrit_bloc(code, CoordonneeDxf(x));
    return;
  }
  // The group in one piece (a code 0 starts an entity, as in DebutBloc).
  if (code == 0) VideTexteSiPlein();
  char ligne[16 + foundation::TailleReelCourt + 2];
  const char* fin = ValeurCoordonnee(LigneCode(ligne, code), x);
  Texte.append(ligne, static_cast<size_t>(fin - ligne));
}

int TFichierDxf::IndexCouleur(uint32_t couleur) {
  if (dernierIndex_ < 0 || couleur != derniereCouleur_) {
    derniereCouleur_ = couleur;
    dernierIndex_ = IndexCouleurDxf(couleur);
  }
  return dernierIndex_;
}

const std::string& TFichierDxf::EnteteSommet(const std::string& calque) {
  if (enteteSommet_.empty() || calque != calqueSommet_) {
    calqueSommet_ = calque;
    enteteSommet_ = "  0\r\nVERTEX\r\n  8\r\n" + calque + "\r\n";
  }
  return enteteSommet_;
}

const std::string& TFichierDxf::LargeurPolyligne(int32_t epaisseur) {
  if (epaisseur != derniereEpaisseur_ || texteLargeur_.empty()) {
    derniereEpaisseur_ = epaisseur;
    texteLargeur_ = ReelGpx(std::max(0, epaisseur - 1) * 0.15);
  }
  return texteLargeur_;
}

namespace {

// A group appended to t: the code's line, then the text's.
void AjouteGroupe(std::string& t, int code, std::string_view texte) {
  char ligne[16];
  t.append(ligne, static_cast<size_t>(LigneCode(ligne, code) - ligne));
  t += texte;
  t += "\r\n";
}

}  // namespace

const std::string& TFichierDxf::EntetePolyligne(const drawing::TypeTrait& trait, bool fermee,
                                                const std::string& calque) {
  EntetePoly& e = entetePoly_;
  if (!e.texte.empty() && e.epaisseur == trait.EpaisseurPlume && e.couleur == trait.CouleurPlume &&
      e.lisse == trait.TraitLisse && e.style == trait.StylePlume && e.fermee == fermee && e.calque == calque)
    return e.texte;
  e.epaisseur = trait.EpaisseurPlume;
  e.couleur = trait.CouleurPlume;
  e.lisse = trait.TraitLisse;
  e.style = trait.StylePlume;
  e.fermee = fermee;
  e.calque = calque;
  const std::string& largeur = LargeurPolyligne(trait.EpaisseurPlume);
  char couleur[8];
  const auto finCouleur = std::to_chars(couleur, couleur + sizeof couleur, IndexCouleur(trait.CouleurPlume)).ptr;
  std::string& t = e.texte;
  t.assign("  0\r\nPOLYLINE\r\n");
  AjouteGroupe(t, 40, largeur);
  AjouteGroupe(t, 41, largeur);
  if (trait.TraitLisse) t += " 75\r\n8\r\n";
  AjouteGroupe(t, 8, calque);
  if (trait.StylePlume == drawing::MesPenStyle::mpsDash) t += "  6\r\nTIRET\r\n";
  if (trait.StylePlume == drawing::MesPenStyle::mpsDot) t += "  6\r\nPOINTILLES\r\n";
  AjouteGroupe(t, 62, std::string_view(couleur, static_cast<size_t>(finCouleur - couleur)));
  t += " 66\r\n1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n";
  t += fermee ? " 70\r\n1\r\n" : " 70\r\n0\r\n";
  return t;
}

const std::string& TFichierDxf::FinPolyligne(const std::string& calque) {
  if (finPoly_.empty() || calque != calqueFinPoly_) {
    calqueFinPoly_ = calque;
    finPoly_.assign("  0\r\nSEQEND\r\n");
    AjouteGroupe(finPoly_, 8, calque);
  }
  return finPoly_;
}

void TFichierDxf::EcritPointPoly(const foundation::TPointTopo& point, const std::string& calque) {
  if (EcritEnTexte) {
    TGroupesDxf groupes(*this);
    groupes.Lignes(EnteteSommet(calque));
    groupes.Point(point.X, point.Y, point.Z);
    return;
  }
  ecrit_bloc(0, "VERTEX");
  ecrit_bloc(8, calque);
  EcritCoordonnee(10, point.X);
  EcritCoordonnee(20, point.Y);
  EcritCoordonnee(30, point.Z);
}

void TFichierDxf::EcritPointSpeleo(const survey::TPointSpeleo& point, const std::string& calque, double hauteur) {
  if (!Fini(PointDeStation(point))) return;
  // The heights of a file are a few: the text of the last one is kept.
  if (hauteur != derniereHauteur_ || texteHauteur_.empty()) {
    derniereHauteur_ = hauteur;
    texteHauteur_ = ReelGpx(hauteur);
  }
  if (EcritEnTexte) {
    // The lines around the coordinates and the name, made once for a layer
    // and a height: the layer's groups after each entity's type, the TEXT's
    // Z, height and the name's code.
    if (hauteurStation_.empty() || hauteur != hauteurDeStation_) {
      hauteurDeStation_ = hauteur;
      hauteurStation_.assign(" 30\r\n0.0\r\n");
      AjouteGroupe(hauteurStation_, 40, texteHauteur_);
      hauteurStation_ += "  1\r\n";
    }
    if (debutPointStation_.empty() || calque != calqueStation_) {
      calqueStation_ = calque;
      debutPointStation_.assign("  0\r\nPOINT\r\n");
      AjouteGroupe(debutPointStation_, 8, calque);
      debutTexteStation_.assign("  0\r\nTEXT\r\n");
      AjouteGroupe(debutTexteStation_, 8, calque);
    }
    TGroupesDxf groupes(*this);
    groupes.Lignes(debutPointStation_);
    groupes.Point(point.X, point.Y, point.Z);
    groupes.Lignes(debutTexteStation_);
    groupes.PointXY(point.X + 1, point.Y + 1);
    groupes.Lignes(hauteurStation_);
    groupes.Lignes(point.DesignPTopo);
    groupes.Lignes("\r\n  7\r\nSTANDARD\r\n");
    return;
  }
  ecrit_bloc(0, "POINT");
  ecrit_bloc(8, calque);
  EcritCoordonnee(10, point.X);
  EcritCoordonnee(20, point.Y);
  EcritCoordonnee(30, point.Z);
  ecrit_bloc(0, "TEXT");
  ecrit_bloc(8, calque);
  EcritCoordonnee(10, point.X + 1);
  EcritCoordonnee(20, point.Y + 1);
  ecrit_bloc(30, "0.0");
  ecrit_bloc(40, texteHauteur_);
  ecrit_bloc(1, point.DesignPTopo);
  ecrit_bloc(7, "STANDARD");
}

void TDxfPolyligne::EcritFichier(TFichierDxf& fichier, const std::string& calque) const {
  if (!DeuxPointsFinis(Points)) return;
  if (fichier.EcritEnTexte) {
    // The whole polyline, its vertices and its end gathered a kilobyte at a
    // time; its first and last groups are made once for a style and layer.
    TGroupesDxf groupes(fichier);
    groupes.Lignes(fichier.EntetePolyligne(UnTrait, Fermee, calque));
    const std::string& sommet = fichier.EnteteSommet(calque);
    if (sommet.size() <= kEnteteSommet) {
      // The vertex's first lines copied whole from a room of a fixed size.
      char entete[kEnteteSommet] = {};
      std::memcpy(entete, sommet.data(), sommet.size());
      for (const foundation::TPointTopo& p : Points)
        if (Fini(p)) groupes.Sommet(entete, sommet.size(), p.X, p.Y, p.Z);
    } else {
      for (const foundation::TPointTopo& p : Points) {
        if (!Fini(p)) continue;
        groupes.Lignes(sommet);
        groupes.Point(p.X, p.Y, p.Z);
      }
    }
    groupes.Lignes(fichier.FinPolyligne(calque));
    return;
  }
  const std::string& largeur = fichier.LargeurPolyligne(UnTrait.EpaisseurPlume);
  char couleur[8];
  const auto finCouleur = std::to_chars(couleur, couleur + sizeof couleur, fichier.IndexCouleur(UnTrait.CouleurPlume)).ptr;
  const std::string_view indexCouleur(couleur, static_cast<size_t>(finCouleur - couleur));
  fichier.ecrit_bloc(0, "POLYLINE");
  fichier.ecrit_bloc(40, largeur);
  fichier.ecrit_bloc(41, largeur);
  if (UnTrait.TraitLisse) fichier.ecrit_bloc(75, "8");
  fichier.ecrit_bloc(8, calque);
  if (UnTrait.StylePlume == drawing::MesPenStyle::mpsDash) fichier.ecrit_bloc(6, "TIRET");
  if (UnTrait.StylePlume == drawing::MesPenStyle::mpsDot) fichier.ecrit_bloc(6, "POINTILLES");
  fichier.ecrit_bloc(62, indexCouleur);
  fichier.ecrit_bloc(66, "1");
  fichier.ecrit_bloc(10, "0.0");
  fichier.ecrit_bloc(20, "0.0");
  fichier.ecrit_bloc(30, "0.0");
  fichier.ecrit_bloc(70, Fermee ? "1" : "0");
  for (const foundation::TPointTopo& p : Points)
    if (Fini(p)) fichier.EcritPointPoly(p, calque);
  fichier.ecrit_bloc(0, "SEQEND");
  fichier.ecrit_bloc(8, calque);
}

void EcritGaleriesDxf(const survey::TCavite& cavite, TFichierDxf& fichier) {
  // The one walk of the cave's shots, gallery after gallery in list order:
  // a gallery's lines, then its stations.  One line for all the lines: its
  // room is kept.
  class Visiteur : public TVisiteurCheminement {
   public:
    explicit Visiteur(TFichierDxf& f) : fichier_(f), ligne_(TraitAxeIntegre(), false) {}
    void Ligne(const TLigneCheminement& l) override {
      ligne_.Points.clear();
      for (const survey::TPointSpeleo* p : l.Stations) ligne_.AjoutePoint(PointDeStation(*p));
      ligne_.EcritFichier(fichier_, lignes_);
    }
    void FinGalerie(const survey::TGalerie& g) override {
      const auto& points = g.Points;
      for (int i = 0; i < points.Count(); ++i)
        if (const survey::TPointSpeleo* p = points.Item(i)) fichier_.EcritPointSpeleo(*p, stations_, 1.5);
    }

   private:
    TFichierDxf& fichier_;
    TDxfPolyligne ligne_;
    const std::string lignes_ = DesignCalque(4), stations_ = DesignCalque(0);
  } visiteur(fichier);
  ParcourtCheminement(cavite, visiteur, {.Imbriquees = false});
}

namespace {

// The two borders of an outline in the lines given (their room kept).
void EcritBordsDxf(const drawing::tPolyGal& poly, TDxfPolyligne& gauche, TDxfPolyligne& droite,
                   const std::string& calque, TFichierDxf& fichier) {
  PointsBordsEnveloppe(poly, gauche, droite);
  gauche.EcritFichier(fichier, calque);
  droite.EcritFichier(fichier, calque);
}

}  // namespace

void EcritObjetDessinDxf(const drawing::TObjetDonneesBasique& objet, TFichierDxf& fichier) {
  if (std::optional<TPolyligneExport> ligne = LigneObjetDessin(objet))
    TDxfPolyligne(std::move(*ligne)).EcritFichier(fichier, DesignCalque(objet.estHabillage() ? 8 : 7));
}

namespace {

// The active cave, or the first cave besides the surface when the active
// one is the surface; none when the network has only the surface.
survey::TCavite* CaviteDxf(survey::TReseau& reseau) {
  survey::TCavite* cavite = reseau.LaCaviteActive;
  if (!cavite || cavite->EstSurface) {
    cavite = nullptr;
    for (int i = 0; i < reseau.NombreCavites() && !cavite; ++i)
      if (survey::TCavite* c = reseau.UneCavite(i); c && !c->EstSurface) cavite = c;
  }
  return cavite;
}

// The file of the computed network: header, tables, then the entities.
void EcritDxf(survey::TReseau& reseau, survey::TCavite& cavite, TFichierDxf& fichier) {
  auto bloc = [&](int code, const char* texte) { fichier.ecrit_bloc(code, texte); };
  for (auto [c, t] : std::initializer_list<std::pair<int, const char*>>{
           {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {9, "$LUNITS"}, {70, "2"},
           {9, "$LUPREC"}, {70, "2"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"},
           {70, "0"}, {0, "LTYPE"}, {2, "TIRET"}, {70, "0"}, {3, "Tirets = psDash"}, {72, "65"}, {73, "2"},
           {40, "1.0"}, {49, "0.8"}, {49, "-0.2"}, {0, "LTYPE"}, {2, "POINTILLES"}, {70, "0"},
           {3, "Pointillés = psDot"}, {72, "65"}, {73, "2"}, {40, "0.2"}, {49, "0.0"}, {49, "-0.2"},
           {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}})
    bloc(c, t);
  if (const survey::TListedePoints* surface = reseau.LesPointsSurface()) {
    const std::string calque = DesignCalque(3);
    for (int i = 0; i < surface->Count(); ++i)
      if (const survey::TPointSpeleo* p = surface->Item(i)) fichier.EcritPointSpeleo(*p, calque, 3);
  }
  EcritGaleriesDxf(cavite, fichier);
  if (const drawing::TDonneesDessinBasique* dessin = DessinPlaniCalcule(cavite)) {
    // The outlines' borders in two lines whose room is kept.
    TDxfPolyligne gauche(TraitEnveloppeIntegre(), false), droite(TraitEnveloppeIntegre(), false);
    const std::string galerie = DesignCalque(6);
    for (const drawing::tPolyGal* poly : dessin->ListePolyGal)
      if (poly) EcritBordsDxf(*poly, gauche, droite, galerie, fichier);
    const auto& elements = dessin->ListeDonneesDessin.LesMultiPoints;
    for (int i = 0; i < elements.Count(); ++i)
      if (const drawing::TObjetDonneesBasique* o = elements.UnObjet(i)) EcritObjetDessinDxf(*o, fichier);
  }
  bloc(0, "ENDSEC");
  bloc(0, "EOF");
}

}  // namespace

bool ConstruitDxf(survey::TReseau& reseau, TFichierDxf& fichier) {
  survey::TCavite* cavite = CaviteDxf(reseau);
  if (!cavite) return false;
  reseau.CalculeReseau();
  // A whole file goes into one text; lines written before stay lines.
  fichier.EcritEnTexte = fichier.Lignes.empty();
  if (fichier.EcritEnTexte) {
    // About a kilobyte per station (its point, its name, its share of the
    // survey lines and outlines): the text grows in place instead of being
    // copied at each doubling.  What is reserved and not written costs no
    // memory.
    size_t stations = 0;
    for (const survey::TGalerie* g : cavite->Galeries)
      if (g) stations += static_cast<size_t>(g->Points.Count());
    if (const survey::TListedePoints* surface = reseau.LesPointsSurface())
      stations += static_cast<size_t>(surface->Count());
    fichier.Texte.reserve(fichier.Texte.size() + 1024 * stations + 65536);
  }
  EcritDxf(reseau, *cavite, fichier);
  return true;
}

bool GenereFichierDxf(survey::TReseau& reseau) {
  survey::TCavite* cavite = CaviteDxf(reseau);
  if (!cavite) return false;
  reseau.CalculeReseau();
  // The file is written while it is built, a megabyte at a time, once its
  // name is chosen.
  TFichierDxf fichier;
  fichier.EcritEnTexte = true;
  std::string nom = reseau.LaCaviteActive ? reseau.LaCaviteActive->NomCavite : reseau.NomReseau();
  return fichier.EnregistreEnConstruisant(nom, "DXF", survey::Encodage::Windows1252, "DXF",
                                          [&] { EcritDxf(reseau, *cavite, fichier); });
}

}  // namespace formats
