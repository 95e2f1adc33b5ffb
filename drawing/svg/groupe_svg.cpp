#include "drawing/svg/groupe_svg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "drawing/contexte_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/point_dessin.h"
#include "drawing/svg/couleurs_svg.h"
#include "drawing/symbole.h"
#include "foundation/arrondi.h"
#include "foundation/bezier.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"

namespace drawing {

using platform::XmlNode;

namespace {

bool ContientSansCasse(std::string_view texte, std::string_view mot) {
  if (mot.size() > texte.size()) return false;
  for (size_t i = 0; i + mot.size() <= texte.size(); ++i)
    if (EgalSansCasse(texte.substr(i, mot.size()), mot)) return true;
  return false;
}

bool EstBlanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view Nettoie(std::string_view s) {
  while (!s.empty() && EstBlanc(s.front())) s.remove_prefix(1);
  while (!s.empty() && EstBlanc(s.back())) s.remove_suffix(1);
  return s;
}

bool EstGroupe(XmlNode n) {
  const std::string_view nom = n.Name();
  return EgalSansCasse(nom, "g") || EgalSansCasse(nom, "svg");
}

bool EstForme(tTypeSVG t) {
  return t == tTypeSVG::tSVGTrace || t == tTypeSVG::tSVGPolyline || t == tTypeSVG::tSVGPolygon ||
         t == tTypeSVG::tSVGLine || t == tTypeSVG::tSVGCircle || t == tTypeSVG::tSVGRect ||
         t == tTypeSVG::tSVGEllipse;
}

// The user units of one unit of a length by its suffix (96 per inch).
double UniteSVG(std::string_view longueur) {
  static constexpr std::pair<std::string_view, double> Unites[] = {
      {"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96.0}, {"pt", 96 / 72.0}, {"pc", 16.0}};
  for (const auto& [unite, taille] : Unites)
    if (longueur.size() > unite.size() && EgalSansCasse(longueur.substr(longueur.size() - unite.size()), unite))
      return taille;
  return 1;
}

// An element whose content is never drawn where it stands: a clipping
// path, a mask, a filter or a gradient only serves the elements that refer
// to it (the reader names those kinds in its warning).
bool JamaisDessine(std::string_view nom) {
  static constexpr std::string_view Noms[] = {"clipPath", "mask", "filter", "linearGradient", "radialGradient"};
  return std::any_of(std::begin(Noms), std::end(Noms), [&](std::string_view n) { return EgalSansCasse(n, nom); });
}

// The container an element opens inside the current one.
TConteneurSVG ConteneurDe(tTypeSVG t, TConteneurSVG courant) {
  switch (t) {
    case tTypeSVG::tSVGDef:
    case tTypeSVG::tSVGTSpan:
      return TConteneurSVG::Definitions;
    case tTypeSVG::tSVGMarker:
      return TConteneurSVG::Marqueur;
    case tTypeSVG::tSVGPattern:
      return TConteneurSVG::Motif;
    case tTypeSVG::tSVGSymbol:
      return TConteneurSVG::Symbole;
    case tTypeSVG::tSVGG:
      // A group inside a symbol, marker or pattern belongs to it.
      return courant == TConteneurSVG::Symbole || courant == TConteneurSVG::Marqueur ||
                     courant == TConteneurSVG::Motif
                 ? courant
                 : TConteneurSVG::Groupe;
    default:
      return courant;
  }
}

bool Fini(TPointSVG p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// The four numbers of a viewBox, its width and height finite and positive.
bool BoiteValide(const std::vector<double>& b) {
  return b.size() == 4 && b[2] > 0 && b[3] > 0 && std::isfinite(b[2]) && std::isfinite(b[3]);
}

// A font name without the quotation marks around it ("'DejaVu Sans'").
std::string_view SansGuillemets(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

// A side of a marker's box ("markerWidth", "markerHeight"): 3 when it
// gives none, as SVG has it.
double TailleMarqueur(TLectureSVG& lecture, XmlNode marqueur, const char* attribut) {
  const std::string_view v = Nettoie(marqueur.Attribute(attribut));
  if (v.empty()) return 3;
  const double t = lecture.PremierNombre(v) * UniteSVG(v);
  return t > 0 && std::isfinite(t) ? t : 0;
}

// An "orient" angle in radians: in degrees without unit, or in deg, grad,
// rad or turn.
double AngleSVG(TLectureSVG& lecture, std::string_view v) {
  const double n = lecture.PremierNombre(v);
  const auto unite = [&](std::string_view u) {
    return v.size() > u.size() && EgalSansCasse(v.substr(v.size() - u.size()), u);
  };
  if (unite("grad")) return n * std::numbers::pi / 200;
  if (unite("rad")) return n;
  if (unite("turn")) return n * 2 * std::numbers::pi;
  return n * std::numbers::pi / 180;
}

// The reference of a "url(#id)" value ("#id"), else empty.
std::string_view ReferenceUrl(std::string_view v) {
  v = Nettoie(v);
  if (v.size() < 5 || !EgalSansCasse(v.substr(0, 4), "url(")) return {};
  const size_t fin = v.find(')');
  if (fin == std::string_view::npos) return {};
  std::string_view r = Nettoie(v.substr(4, fin - 4));
  if (r.size() >= 2 && (r.front() == '\'' || r.front() == '"') && r.back() == r.front()) r = r.substr(1, r.size() - 2);
  return r;
}

bool EstValeurMarqueur(const TValeurSVG& v) { return v.Trouvee() && !v.Texte.empty() && !EgalSansCasse(v.Texte, "none"); }

// The lines' points appended to points, their length added to longueur.
void AjoutePointsEtLongueur(std::span<const TLigneCheminSVG> lignes, std::vector<TPointSVG>& points,
                            double& longueur) {
  for (const TLigneCheminSVG& l : lignes)
    for (size_t i = 0; i < l.Points.size(); ++i) {
      if (i > 0) longueur += std::hypot(l.Points[i].X - l.Points[i - 1].X, l.Points[i].Y - l.Points[i - 1].Y);
      points.push_back(l.Points[i]);
    }
}

}  // namespace

tTypeSVG TypeSVGDuNom(std::string_view nom) {
  static constexpr std::pair<std::string_view, tTypeSVG> Noms[] = {
      {"svg", tTypeSVG::tSVGG},           {"g", tTypeSVG::tSVGG},
      {"defs", tTypeSVG::tSVGDef},        {"marker", tTypeSVG::tSVGMarker},
      {"symbol", tTypeSVG::tSVGSymbol},   {"pattern", tTypeSVG::tSVGPattern},
      {"line", tTypeSVG::tSVGLine},       {"polyline", tTypeSVG::tSVGPolyline},
      {"polygon", tTypeSVG::tSVGPolygon}, {"path", tTypeSVG::tSVGTrace},
      {"circle", tTypeSVG::tSVGCircle},   {"use", tTypeSVG::tSVGUse},
      {"text", tTypeSVG::tSVGTexte},      {"textpath", tTypeSVG::tSVGTextPath},
      {"tspan", tTypeSVG::tSVGTSpan},     {"rect", tTypeSVG::tSVGRect},
      {"ellipse", tTypeSVG::tSVGEllipse}, {"style", tTypeSVG::tSVGStyle},
  };
  for (const auto& [n, t] : Noms)
    if (EgalSansCasse(n, nom)) return t;
  return tTypeSVG::tSVGAutres;
}

// --- The element ------------------------------------------------------------------

TGroupSVG::TGroupSVG(TLectureSVG& lecture, XmlNode noeud, TGroupSVG* pere, const TRenvoiSVG* renvoi,
                     int profondeur)
    : Lecture(lecture),
      Noeud(noeud),
      TypeSVG(TypeSVGDuNom(noeud.Name())),
      Pere(pere),
      Renvoi(renvoi),
      Profondeur(profondeur),
      Valide(profondeur <= MaxProfondeurSVG && ++lecture.NoeudsLus <= lecture.MaxNoeuds),
      idSVG(noeud.Attribute("id")) {
  if (!Valide) {
    lecture.Raison = foundation::Msg(profondeur > MaxProfondeurSVG ? foundation::IdMsg::SvgRaisonProfondeur
                                                                   : foundation::IdMsg::SvgRaisonExpansion);
    return;
  }
  if (pere) {
    FenetreLargeur = pere->FenetreLargeur;
    FenetreHauteur = pere->FenetreHauteur;
  }
  const std::string_view transfo = noeud.Attribute("transform");
  if (!transfo.empty()) CreeTransfos(transfo, TransfosGroupe);
}

std::optional<double> TGroupSVG::LongueurSVG(std::string_view valeur, int sens) {
  const std::string_view v = Nettoie(valeur);
  const double nombre = Lecture.PremierNombre(v);
  if (v.empty() || v.back() != '%') return nombre * UniteSVG(v);
  const double reference = sens == 0   ? FenetreLargeur
                           : sens == 1 ? FenetreHauteur
                                       : std::sqrt((FenetreLargeur * FenetreLargeur + FenetreHauteur * FenetreHauteur) / 2);
  if (!(FenetreLargeur > 0) || !(FenetreHauteur > 0) || !std::isfinite(reference)) return std::nullopt;
  return nombre * reference / 100;
}

void TGroupSVG::MesureFenetreRacine() {
  std::vector<double> boite;
  Lecture.Nombres(Noeud.Attribute("viewBox"), boite);
  if (BoiteValide(boite)) {
    FenetreLargeur = boite[2];
    FenetreHauteur = boite[3];
    return;
  }
  const std::string_view l = Nettoie(Noeud.Attribute("width")), h = Nettoie(Noeud.Attribute("height"));
  if (l.empty() || h.empty() || l.back() == '%' || h.back() == '%') return;
  FenetreLargeur = Lecture.PremierNombre(l) * UniteSVG(l);
  FenetreHauteur = Lecture.PremierNombre(h) * UniteSVG(h);
  if (!(FenetreLargeur > 0) || !(FenetreHauteur > 0) || !std::isfinite(FenetreLargeur) || !std::isfinite(FenetreHauteur))
    FenetreLargeur = FenetreHauteur = 0;
}

bool TGroupSVG::PlaceFenetreImbriquee() {
  // Through a use, the use's width and height stand for the element's (its
  // x and y are the use's translation).
  const bool parUse = Renvoi && Renvoi->Reference == Noeud;
  const auto attribut = [&](const char* nom) {
    const std::string_view propre = Nettoie(Noeud.Attribute(nom));
    if (!parUse) return propre;
    const std::string_view use = Nettoie(Renvoi->Use.Attribute(nom));
    return use.empty() ? propre : use;
  };
  const double x = LongueurSVG(Noeud.Attribute("x"), 0).value_or(0);
  const double y = LongueurSVG(Noeud.Attribute("y"), 1).value_or(0);
  // A missing size is 100 %; a size of an unknown viewport takes the
  // viewBox's proportions (TransfoFenetreSVG's rule for a missing one).
  const auto taille = [&](const char* nom, int sens) {
    const std::string_view v = attribut(nom);
    return LongueurSVG(v.empty() ? std::string_view("100%") : v, sens);
  };
  const std::optional<double> largeur = taille("width", 0), hauteur = taille("height", 1);
  if ((largeur && !(*largeur > 0)) || (hauteur && !(*hauteur > 0))) return false;
  std::vector<double> boite;
  Lecture.Nombres(Noeud.Attribute("viewBox"), boite);
  tTransfo fenetre = TransfoFenetreSVG(largeur.value_or(0), hauteur.value_or(0), boite,
                                       Nettoie(Noeud.Attribute("preserveAspectRatio")));
  fenetre.Matrice[4] += x;
  fenetre.Matrice[5] += y;
  TransfosGroupe.push_back(fenetre);
  // The children's viewport: the viewBox's size, else the viewport's.
  if (BoiteValide(boite)) {
    FenetreLargeur = boite[2];
    FenetreHauteur = boite[3];
  } else {
    FenetreLargeur = largeur.value_or(0);
    FenetreHauteur = hauteur.value_or(0);
  }
  if (!std::isfinite(FenetreLargeur) || !std::isfinite(FenetreHauteur)) FenetreLargeur = FenetreHauteur = 0;
  // An svg element clips to its viewport unless its "overflow" lets it
  // draw outside.
  std::string_view debord;
  if (!ValeurStyle(Noeud.Attribute("style"), "overflow", debord) &&
      (Lecture.Feuille.Vide() || !Lecture.Feuille.Valeur(Noeud, "overflow", debord)))
    debord = Nettoie(Noeud.Attribute("overflow"));
  if (!EgalSansCasse(debord, "visible") && !EgalSansCasse(debord, "auto")) Lecture.NonRendus |= nrFenetresDecoupees;
  return true;
}

void TGroupSVG::PlaceDansFenetre() {
  // A length in pixels; a percentage, or nothing, is no length.
  const auto pixels = [&](const char* attribut) {
    const std::string_view v = Nettoie(Noeud.Attribute(attribut));
    if (v.empty() || v.back() == '%') return 0.0;
    return Lecture.PremierNombre(v) * UniteSVG(v);
  };
  std::vector<double> boite;
  Lecture.Nombres(Noeud.Attribute("viewBox"), boite);
  double largeur = pixels("width"), hauteur = pixels("height");
  const tTransfo fenetre =
      TransfoFenetreSVG(largeur, hauteur, boite, Nettoie(Noeud.Attribute("preserveAspectRatio")));
  TransfosGroupe.push_back(fenetre);
  // The viewport's size as the transform fills it: a missing length follows
  // the box's proportions, both missing take the box's size.
  if (BoiteValide(boite)) {
    if (!(largeur > 0) && !(hauteur > 0)) {
      largeur = boite[2];
      hauteur = boite[3];
    } else if (!(largeur > 0)) {
      largeur = hauteur * boite[2] / boite[3];
    } else if (!(hauteur > 0)) {
      hauteur = largeur * boite[3] / boite[2];
    }
  }
  const double* m = fenetre.Matrice;
  const double echelle = std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
  Lecture.LargeurFenetre = std::isfinite(largeur) && largeur > 0 ? largeur : 0;
  Lecture.HauteurFenetre = std::isfinite(hauteur) && hauteur > 0 ? hauteur : 0;
  Lecture.EchelleFenetre = std::isfinite(echelle) && echelle > 0 ? echelle : 1;
}

// Calls f on the element, then on each element it receives values from,
// until f returns true (then true) or a group has been passed.
template <class F>
bool TGroupSVG::Remonte(F&& f) const {
  const TRenvoiSVG* r = Renvoi;
  XmlNode n = Noeud;
  while (n) {
    if (f(n)) return true;
    if (EstGroupe(n)) return false;
    if (r && n == r->Reference) {
      n = r->Use;
      r = r->Precedent;
    } else {
      n = n.Parent();
    }
  }
  return false;
}

TValeurSVG TGroupSVG::ValeurDeclaree(XmlNode n, const char* nom) const {
  std::string_view t;
  if (ValeurStyle(n.Attribute("style"), nom, t)) return {t, TValeurSVG::TOrigine::Style};
  // A rule of a style sheet reads as the attribute it stands for.
  if (!Lecture.Feuille.Vide() && Lecture.Feuille.Valeur(n, nom, t)) return {t, TValeurSVG::TOrigine::Attribut};
  t = Nettoie(n.Attribute(nom));
  if (!t.empty()) return {t, TValeurSVG::TOrigine::Attribut};
  return {};
}

TValeurSVG TGroupSVG::Propriete(const char* nom) const {
  const bool peinture = std::string_view(nom) == "fill" || std::string_view(nom) == "stroke";
  const TRenvoiSVG* r = Renvoi;
  // Past the uses, the elements met take the value found, which is kept.
  XmlNode hors[8];
  size_t nbHors = 0;
  const auto garde = [&](const TValeurSVG& v) {
    for (size_t i = 0; i < nbHors; ++i) Lecture.Valeurs.emplace(TLectureSVG::TCleValeur{hors[i].Identite(), nom}, v);
    return v;
  };
  for (XmlNode n = Noeud; n;) {
    // Without a use left on the way up, the value depends on the element
    // alone.
    if (!r) {
      const auto deja = Lecture.Valeurs.find({n.Identite(), nom});
      if (deja != Lecture.Valeurs.end()) return garde(deja->second);
      if (nbHors < std::size(hors)) hors[nbHors++] = n;
    }
    TValeurSVG v = ValeurDeclaree(n, nom);
    if (peinture && v.Texte.size() >= 4 && EgalSansCasse(v.Texte.substr(0, 4), "url(")) {
      // A paint server: its fallback colour, else the parent's paint.
      Lecture.NonRendus |= nrDegrades;
      const size_t fin = v.Texte.find(')');
      v.Texte = fin == std::string_view::npos ? std::string_view() : Nettoie(v.Texte.substr(fin + 1));
      if (v.Texte.empty()) v.Origine = TValeurSVG::TOrigine::Aucune;
    }
    if (v.Trouvee() && !EgalSansCasse(v.Texte, "inherit")) return garde(v);
    if (r && n == r->Reference) {
      n = r->Use;
      r = r->Precedent;
    } else {
      n = n.Parent();
    }
  }
  return garde({});
}

uint32_t TGroupSVG::Couleur(const TValeurSVG& v) const {
  if (EgalSansCasse(v.Texte, "currentColor")) {
    const TValeurSVG couleur = Propriete("color");
    return couleur.Trouvee() && !EgalSansCasse(couleur.Texte, "currentColor") ? CouleurSVG(couleur.Texte) : NoirSVG;
  }
  return CouleurSVG(v.Texte);
}

std::string_view TGroupSVG::Brut(const char* attribut) const {
  std::string_view r;
  Remonte([&](XmlNode n) {
    r = n.Attribute(attribut);
    return !r.empty();
  });
  return r;
}

std::string_view TGroupSVG::Xlink() const {
  const std::string_view propre = Noeud.Attribute("xlink:href");
  if (!propre.empty() || !Renvoi || !(Renvoi->Reference == Noeud)) return propre;
  return Renvoi->Use.Attribute("xlink:href");
}

bool TGroupSVG::TransformPointDessin(TPointSVG& p) const {
  for (const TGroupSVG* g = this; g; g = g->Pere)
    if (!g->TransfosGroupe.empty() && !TransformePoint(g->TransfosGroupe, p)) return false;
  return true;
}

bool TGroupSVG::TransformeVersDessin(TPointSVG& p) const {
  if (!TransformPointDessin(p)) return false;
  p.Y = -p.Y;
  return Fini(p);
}

// --- The walk ----------------------------------------------------------------------

bool TGroupSVG::CreeDessin() {
  // TopoDroid's export options: the grid, and the origin cross its export
  // dialog draws through the first station; neither is drawing.
  if (idSVG == "grid" || (idSVG == "origin" && TypeSVG == tTypeSVG::tSVGG)) return true;
  for (XmlNode c : Noeud.Children())
    if (TypeSVGDuNom(c.Name()) == tTypeSVG::tSVGDef) Lecture.AjouteDefinitions(c);
  // A marker being defined draws its content into its symbol.
  GardeValeur<TConteneurSVG> conteneur(
      Lecture.Conteneur, DefinitionMarqueur ? TConteneurSVG::Symbole : ConteneurDe(TypeSVG, Lecture.Conteneur));
  // A station as TopoDroid's grouped exports write it: its label and its
  // mark at the station (a circle, or a path carrying a marker), children
  // of a group "station_" + its name.
  const bool station = TypeSVG == tTypeSVG::tSVGG && idSVG.starts_with(PrefixeGroupeStation);
  TTraitSVG* marque = nullptr;
  std::vector<size_t> etiquettes;
  for (XmlNode c : Noeud.Children()) {
    TGroupSVG fils(Lecture, c, this, Renvoi, Profondeur + 1);
    fils.DansGroupeStation = station;
    const size_t textes = Lecture.Textes.size();
    const int lignes = Lecture.Dessin.LesMultiPoints.Count();
    if (!fils.Valide || !TraiteFils(fils)) return false;
    if (!station) continue;
    if (fils.TypeSVG == tTypeSVG::tSVGTexte)
      for (size_t i = textes; i < Lecture.Textes.size(); ++i) etiquettes.push_back(i);
    else if (!marque && Lecture.Dessin.LesMultiPoints.Count() > lignes &&
             (fils.TypeSVG == tTypeSVG::tSVGCircle || fils.PorteMarqueurDebut()))
      marque = static_cast<TTraitSVG*>(Lecture.Dessin.LesMultiPoints.UnObjet(lignes));
  }
  if (station) PlaceEtiquettesStation(marque, etiquettes);
  return true;
}

// The labels of the group that name its station take the mark's point (the
// circle's centre, the path's start), in the drawing's frame as their own
// anchors, as the point they stand for; without a mark they are said to
// stand apart from their station.  The mark is that station's.
void TGroupSVG::PlaceEtiquettesStation(TTraitSVG* marque, const std::vector<size_t>& etiquettes) const {
  const std::string_view nom = idSVG.substr(PrefixeGroupeStation.size());
  if (nom.empty()) return;
  const TPointDessin* point = marque ? marque->LePointDessin(0) : nullptr;
  if (point) marque->StationMarquee = std::string(nom);
  for (const size_t i : etiquettes) {
    TTexteSVG& t = *Lecture.Textes[i];
    if (t.EstSurCourbe() || Nettoie(t.UnTexte) != nom) continue;
    if (!point) {
      t.SansMarqueStation = true;
      continue;
    }
    t.XAncreEcrite = point->Xhab;
    t.YAncreEcrite = point->Yhab;
  }
}

bool TGroupSVG::PorteMarqueurDebut() const { return EstValeurMarqueur(Propriete("marker-start")); }

bool TGroupSVG::TraiteFils(TGroupSVG& fils) {
  const bool dessine = Lecture.Conteneur == TConteneurSVG::Groupe || Lecture.Conteneur == TConteneurSVG::Symbole;
  switch (fils.TypeSVG) {
    case tTypeSVG::tSVGDef:
      return true;  // read only through the uses and text paths that refer to it
    case tTypeSVG::tSVGSymbol: {
      // Its content is in its own units: nothing above it transforms it.
      fils.Pere = nullptr;
      fils.Renvoi = nullptr;
      const TSymboleLu* s = nullptr;
      return fils.DefinitSymbole(s);
    }
    case tTypeSVG::tSVGUse:
      return !dessine || fils.TraiteUse();
    case tTypeSVG::tSVGTexte:
      // A symbol's definition holds no text.
      return Lecture.Conteneur != TConteneurSVG::Groupe || fils.CreeTextes();
    default:
      if (EstForme(fils.TypeSVG)) return !dessine || fils.CreeLignesDessin();
      if (fils.TypeSVG == tTypeSVG::tSVGAutres && JamaisDessine(fils.Noeud.Name())) return true;
      if (EgalSansCasse(fils.Noeud.Name(), "svg") && !fils.PlaceFenetreImbriquee()) return true;
      return fils.CreeDessin();
  }
}

bool TGroupSVG::TraiteUse() {
  const std::string_view xlink = Noeud.Attribute("xlink:href");
  // A use inside the element it names, or inside a use read through it,
  // would draw that element within itself without end: the elements above
  // it as it is read are those of both.
  if (xlink.size() > 1 && xlink.front() == '#') {
    const std::string_view id = xlink.substr(1);
    for (const TGroupSVG* g = Pere; g; g = g->Pere)
      if (g->idSVG == id) return Cycle();
  }
  const XmlNode reference = Lecture.Definition(xlink);
  if (!reference) {
    // A symbol defined outside the definitions, by its id.
    if (xlink.empty() || xlink.front() != '#') return true;
    const auto s = Lecture.SymbolesDefinis.find(xlink.substr(1));
    if (s == Lecture.SymbolesDefinis.end()) return true;
    // A use inside the symbol it places reaches itself.
    if (!s->second.Symbole) return Cycle();
    return Lecture.Conteneur != TConteneurSVG::Groupe || CreeReference(s->second);
  }
  const bool estSymbole = TypeSVGDuNom(reference.Name()) == tTypeSVG::tSVGSymbol;
  if (estSymbole) {
    TGroupSVG symbole(Lecture, reference, nullptr, nullptr, Profondeur + 1);
    const TSymboleLu* s = nullptr;
    if (!symbole.Valide || !symbole.DefinitSymbole(s)) return false;
    // A symbol inside a symbol's definition is not placed.
    return !s || Lecture.Conteneur != TConteneurSVG::Groupe || CreeReference(*s);
  }
  // A use that reaches itself or one of the uses it is read through.
  for (const TRenvoiSVG* r = Renvoi; r; r = r->Precedent)
    if (r->Reference == reference) return Cycle();
  const std::string_view x = Noeud.Attribute("x"), y = Noeud.Attribute("y");
  if (!x.empty() && !y.empty()) {
    tTransfo t;
    t.Matrice[4] = Longueur("x");
    t.Matrice[5] = Longueur("y");
    TransfosGroupe.push_back(t);
  }
  const TRenvoiSVG renvoi{reference, Noeud, Renvoi};
  TGroupSVG fils(Lecture, reference, this, &renvoi, Profondeur + 1);
  if (!fils.Valide) return false;
  return TraiteFils(fils);
}

bool TGroupSVG::Cycle() const {
  Lecture.Raison = foundation::Msg(foundation::IdMsg::SvgRaisonCycle);
  return false;
}

// --- Symbols -------------------------------------------------------------------------

bool TGroupSVG::DefinitSymbole(const TSymboleLu*& resultat) {
  resultat = nullptr;
  if (idSVG.empty()) return true;  // nothing could place it
  const auto [place, nouveau] = Lecture.SymbolesDefinis.try_emplace(idSVG);
  TSymboleLu& lu = place->second;
  // A symbol reached again while its definition is read holds itself.
  if (!nouveau) {
    resultat = &lu;
    return lu.Symbole != nullptr || Cycle();
  }
  auto symbole = std::make_unique<TSymbole>();
  symbole->DesignMotif = std::string(idSVG);
  std::vector<double> boite;
  Lecture.Nombres(Noeud.Attribute("viewBox"), boite);
  if (boite.size() == 4 && boite[2] > 0 && boite[3] > 0) {
    lu.AViewBox = true;
    lu.MinX = boite[0], lu.MinY = boite[1], lu.Largeur = boite[2], lu.Hauteur = boite[3];
    FenetreLargeur = lu.Largeur;
    FenetreHauteur = lu.Hauteur;
  } else if (TypeSVG == tTypeSVG::tSVGMarker) {
    // A marker without viewBox draws in the units of its own box.
    lu.Largeur = TailleMarqueur(Lecture, Noeud, "markerWidth");
    lu.Hauteur = TailleMarqueur(Lecture, Noeud, "markerHeight");
  }
  DefinitionMarqueur = TypeSVG == tTypeSVG::tSVGMarker;
  // The corners of the box, Y upwards as the elements' points: a placement
  // takes them to its two points.
  symbole->PtBase = foundation::PtTopoXY(lu.MinX, -lu.MinY);
  symbole->PtExtrem = foundation::PtTopoXY(lu.MinX + lu.Largeur, -(lu.MinY + lu.Hauteur));
  {
    GardeValeur<TSymbole*> enCours(Lecture.SymboleEnCours, symbole.get());
    if (!CreeDessin()) return false;
  }
  lu.Symbole = std::move(symbole);
  resultat = &lu;
  return true;
}

// The symbol's box fills the use's "width" and "height" (the box's own size
// when they are missing or in percent), scaled alike in both directions and
// centred, as a viewBox does; a symbol without viewBox keeps its units.
bool TGroupSVG::CreeReference(const TSymboleLu& symbole) {
  const double x = Longueur("x"), y = Longueur("y");
  TPointSVG base{x, y}, extremite{x + 1, y + 1};
  if (symbole.AViewBox) {
    const auto taille = [&](const char* attribut, double defaut) {
      const std::string_view v = Noeud.Attribute(attribut);
      if (v.empty() || v.find('%') != std::string_view::npos) return defaut;
      const double t = NettoieTailleSVG(v) * UniteSVG(Nettoie(v));
      return t > 0 && std::isfinite(t) ? t : defaut;
    };
    const double l = taille("width", symbole.Largeur), h = taille("height", symbole.Hauteur);
    const double e = std::min(l / symbole.Largeur, h / symbole.Hauteur);
    base = {x + (l - e * symbole.Largeur) / 2, y + (h - e * symbole.Hauteur) / 2};
    extremite = {base.X + e * symbole.Largeur, base.Y + e * symbole.Hauteur};
  }
  if (!TransformeVersDessin(base) || !TransformeVersDessin(extremite)) return false;
  Lecture.Placements.push_back({&symbole, base, extremite});
  return true;
}

// --- Markers -------------------------------------------------------------------------

bool TGroupSVG::PlaceMarqueurs(const std::vector<TPointSVG>& points, double longueur, bool& porteur) {
  porteur = false;
  // A station's mark draws no marker: it stands for its station.
  if (DansGroupeStation || points.empty()) return true;
  const TValeurSVG debut = Propriete("marker-start"), milieu = Propriete("marker-mid"), fin = Propriete("marker-end");
  if (!EstValeurMarqueur(debut) && !EstValeurMarqueur(milieu) && !EstValeurMarqueur(fin)) return true;
  if (Lecture.Conteneur != TConteneurSVG::Groupe || (EstValeurMarqueur(milieu) && points.size() > 2)) {
    Lecture.NonRendus |= nrMarqueurs;
    if (Lecture.Conteneur != TConteneurSVG::Groupe) return true;
  }
  // The stroke width, which scales the markers drawn in its units.
  const TValeurSVG largeur = Propriete("stroke-width");
  double trait = largeur.Trouvee() ? NettoieTailleSVG(largeur.Texte) * UniteSVG(Nettoie(largeur.Texte)) : 1;
  if (!(trait >= 0) || !std::isfinite(trait)) trait = 1;
  double cote = 0;  // the smaller side of the largest marker carried
  for (const bool auDebut : {true, false}) {
    const TValeurSVG& v = auDebut ? debut : fin;
    if (!EstValeurMarqueur(v)) continue;
    const XmlNode reference = Lecture.Definition(ReferenceUrl(v.Texte));
    if (!reference || TypeSVGDuNom(reference.Name()) != tTypeSVG::tSVGMarker) {
      // Not drawn, and said; a shape within the box SVG gives such a
      // marker by default is no line either.
      Lecture.NonRendus |= nrMarqueurs;
      cote = std::max(cote, 3 * trait);
      continue;
    }
    const bool unitesUtilisateur = EgalSansCasse(Nettoie(reference.Attribute("markerUnits")), "userSpaceOnUse");
    const double k = unitesUtilisateur ? 1 : trait;
    const double l = TailleMarqueur(Lecture, reference, "markerWidth") * k;
    const double h = TailleMarqueur(Lecture, reference, "markerHeight") * k;
    if (!(l > 0) || !(h > 0)) continue;  // SVG draws no marker of an empty box
    TGroupSVG marqueur(Lecture, reference, nullptr, nullptr, Profondeur + 1);
    const TSymboleLu* lu = nullptr;
    if (!marqueur.Valide || !marqueur.DefinitSymbole(lu)) return false;
    if (!lu || !lu->Symbole || lu->Symbole->LesElements.Count() == 0) continue;
    cote = std::max(cote, std::min(l, h));
    // The box's content onto the point: its reference point on it, scaled
    // alike in both directions, turned by the orientation.
    const double echelle = lu->AViewBox ? std::min(l / lu->Largeur, h / lu->Hauteur) : k;
    const TPointSVG ref{marqueur.Longueur("refX"), marqueur.Longueur("refY")};
    const TPointSVG sommet = auDebut ? points.front() : points.back();
    double angle = 0;
    const std::string_view orient = Nettoie(reference.Attribute("orient"));
    if (EgalSansCasse(orient, "auto") || EgalSansCasse(orient, "auto-start-reverse")) {
      // Along the path at that end: towards its next distinct point, or
      // from its previous one.
      TPointSVG a = sommet, b = sommet;
      if (auDebut) {
        for (const TPointSVG& p : points)
          if (p.X != sommet.X || p.Y != sommet.Y) {
            b = p;
            break;
          }
      } else {
        for (auto p = points.rbegin(); p != points.rend(); ++p)
          if (p->X != sommet.X || p->Y != sommet.Y) {
            a = *p;
            break;
          }
      }
      if (a.X != b.X || a.Y != b.Y) angle = std::atan2(b.Y - a.Y, b.X - a.X);
      if (auDebut && EgalSansCasse(orient, "auto-start-reverse")) angle += std::numbers::pi;
    } else if (!orient.empty()) {
      angle = AngleSVG(Lecture, orient);
    }
    const double c = std::cos(angle), sn = std::sin(angle);
    const auto place = [&](double x, double y) {
      const double u = echelle * (x - ref.X), w = echelle * (y - ref.Y);
      return TPointSVG{sommet.X + u * c - w * sn, sommet.Y + u * sn + w * c};
    };
    TPointSVG base = place(lu->MinX, lu->MinY), extremite = place(lu->MinX + lu->Largeur, lu->MinY + lu->Hauteur);
    if (!TransformeVersDessin(base) || !TransformeVersDessin(extremite)) return false;
    Lecture.Placements.push_back({lu, base, extremite});
  }
  porteur = cote > 0 && longueur <= cote;
  return true;
}

bool TGroupSVG::MarqueursDeForme(std::span<const TLigneCheminSVG> lignes, bool& porteur) {
  porteur = false;
  if (!Lecture.MarqueursPossibles || EstTextPath) return true;
  std::vector<TPointSVG> points;
  double longueur = 0;
  AjoutePointsEtLongueur(lignes, points, longueur);
  return PlaceMarqueurs(points, longueur, porteur);
}

// --- Shapes --------------------------------------------------------------------------

namespace {

std::string Nb(double v) { return foundation::ReelEnTexteExact(v); }

}  // namespace

// "x", "y", "width", "height", "rx" and "ry" as SVG draws them: a missing
// radius takes the other one, each radius at most half its side; nothing for
// an empty rectangle.
std::string TGroupSVG::TraceRectangle() {
  const double x = Longueur("x"), y = Longueur("y"), l = Longueur("width"), h = Longueur("height");
  if (!(l > 0) || !(h > 0)) return {};
  const bool aRx = !Noeud.Attribute("rx").empty(), aRy = !Noeud.Attribute("ry").empty();
  double rx = std::max(0.0, Longueur("rx")), ry = std::max(0.0, Longueur("ry"));
  if (aRx && !aRy) ry = rx;
  if (aRy && !aRx) rx = ry;
  rx = std::min(rx, l / 2);
  ry = std::min(ry, h / 2);
  if (rx <= 0 || ry <= 0)
    return "M" + Nb(x) + " " + Nb(y) + "H" + Nb(x + l) + "V" + Nb(y + h) + "H" + Nb(x) + "Z";
  // Sides of no length (radii of half a side) are left out.
  const std::string arc = "A" + Nb(rx) + " " + Nb(ry) + " 0 0 1 ";
  const auto h1 = [&](double v) { return l - 2 * rx > 0 ? "H" + Nb(v) : std::string(); };
  const auto v1 = [&](double v) { return h - 2 * ry > 0 ? "V" + Nb(v) : std::string(); };
  return "M" + Nb(x + rx) + " " + Nb(y) + h1(x + l - rx) + arc + Nb(x + l) + " " + Nb(y + ry) + v1(y + h - ry) + arc +
         Nb(x + l - rx) + " " + Nb(y + h) + h1(x + rx) + arc + Nb(x) + " " + Nb(y + h - ry) + v1(y + ry) + arc +
         Nb(x + rx) + " " + Nb(y) + "Z";
}

// Two half arcs from the right end of the ellipse; nothing without both radii.
std::string TGroupSVG::TraceEllipse() {
  const double cx = Longueur("cx"), cy = Longueur("cy"), rx = Longueur("rx"), ry = Longueur("ry");
  if (!(rx > 0) || !(ry > 0)) return {};
  const std::string arc = "A" + Nb(rx) + " " + Nb(ry) + " 0 1 1 ";
  return "M" + Nb(cx + rx) + " " + Nb(cy) + arc + Nb(cx - rx) + " " + Nb(cy) + arc + Nb(cx + rx) + " " + Nb(cy) + "Z";
}

// A length of the element in user units: its number, times the size of its
// unit (96 user units to the inch, as SVG counts them); a percentage of the
// viewport's width for "x", "x1", "x2", "cx", "width" and "rx", of its height
// for the "y" ones, "height" and "ry", of its normalised diagonal for "r"; a
// percentage of an unknown viewport or an unknown unit keeps its number.
double TGroupSVG::Longueur(const char* attribut) {
  const std::string_view nom = attribut, v = Noeud.Attribute(attribut);
  const int sens = nom == "r" ? 2 : nom.find('y') != std::string_view::npos || nom == "height" ? 1 : 0;
  const std::optional<double> l = LongueurSVG(v, sens);
  return l ? *l : Lecture.PremierNombre(v);
}

bool TGroupSVG::CreeLignesDessin() {
  std::string_view trace = Noeud.Attribute("d");
  if (trace.empty()) trace = Noeud.Attribute("points");
  // A rectangle or an ellipse is read as the path that draws it.
  const std::string forme = TypeSVG == tTypeSVG::tSVGRect      ? TraceRectangle()
                            : TypeSVG == tTypeSVG::tSVGEllipse ? TraceEllipse()
                                                               : std::string();
  if (TypeSVG == tTypeSVG::tSVGRect || TypeSVG == tTypeSVG::tSVGEllipse) {
    if (forme.empty()) return true;
    trace = forme;
  }
  Lecture.OctetsTraces += static_cast<int64_t>(trace.size());
  if (Lecture.OctetsTraces > Lecture.MaxOctetsTraces) {
    Lecture.Raison = foundation::Msg(foundation::IdMsg::SvgRaisonExpansion);
    return false;
  }
  // A path longer than its bound of points can be, whatever its numbers.
  if (static_cast<int64_t>(trace.size()) > OctetsParPointSVG * MaxPointsCheminSVG) return TropDePoints();
  TLigneCheminSVG ligneForme;
  switch (TypeSVG) {
    case tTypeSVG::tSVGRect:
    case tTypeSVG::tSVGEllipse:
    case tTypeSVG::tSVGTrace: {
      std::vector<TLigneFusionnee> lignes;
      bool ok = true;
      // Every path starts at the origin: a first "m" is absolute.
      Lecture.Chemin.PointCourant = {};
      Lecture.Chemin.PointsFaits = 0;
      Lecture.Chemin.Depasse = false;
      Lecture.Chemin.MaxPoints = MaxPointsCheminSVG;
      int64_t points = 0;
      bool depasse = false;
      // The path's points in its own units, for the markers it may carry.
      const bool marqueurs = Lecture.MarqueursPossibles && !EstTextPath && TypeSVG == tTypeSVG::tSVGTrace;
      std::vector<TPointSVG> bruts;
      double longueur = 0;
      Lecture.Chemin.CreeTraces(trace, [&](std::span<const TLigneCheminSVG> sousTrace) {
        if (!ok || depasse) return;
        lignes.emplace_back();
        ok = TransfereLignesSVG(sousTrace, lignes.back());
        points += static_cast<int64_t>(lignes.back().Points.size());
        depasse = points > MaxPointsCheminSVG;
        if (marqueurs) AjoutePointsEtLongueur(sousTrace, bruts, longueur);
      });
      if (depasse || Lecture.Chemin.Depasse) return TropDePoints();
      if (!ok) return false;
      bool porteur = false;
      if (marqueurs && !PlaceMarqueurs(bruts, longueur, porteur)) return false;
      // A path within its marker's box only carries it.
      if (porteur) return true;
      // A subpath filled in white by default turns black unless it is a
      // hole in an earlier one; a white fill that the file gives stays.
      std::vector<TRemplissageSVG> remplis;
      remplis.reserve(lignes.size());
      for (const TLigneFusionnee& l : lignes)
        remplis.push_back({l.Points, static_cast<int32_t>(l.RemplissageDonne ? -1 : l.Valeur.NumMotif),
                           l.Valeur.CouleurPinceau});
      NoircitRemplissages(remplis);
      const TValeurSVG stroke = Propriete("stroke"), fill = Propriete("fill");
      const bool plumeDonnee = stroke.Trouvee() && !EgalSansCasse(stroke.Texte, "none");
      const bool rempli = fill.Trouvee() && !EgalSansCasse(fill.Texte, "none");
      for (size_t i = 0; i < lignes.size(); ++i) {
        TLigneFusionnee& l = lignes[i];
        l.Valeur.CouleurPinceau = remplis[i].CouleurRemplissage;
        if (!l.LigneFermee && rempli && l.Points.size() >= 3) {
          if (!DeposeRemplissageOuvert(l, plumeDonnee)) return false;
        } else if (!Depose(l)) {
          return false;
        }
      }
      return true;
    }
    case tTypeSVG::tSVGPolyline:
    case tTypeSVG::tSVGPolygon: {
      std::vector<double> n;
      Lecture.Nombres(trace, n);
      if (static_cast<int64_t>(n.size() / 2) > MaxPointsCheminSVG) return TropDePoints();
      for (size_t i = 0; i + 1 < n.size(); i += 2) ligneForme.Points.push_back({n[i], n[i + 1]});
      if (TypeSVG == tTypeSVG::tSVGPolygon && !ligneForme.Points.empty()) {
        ligneForme.Points.push_back(ligneForme.Points.front());
        ligneForme.LigneFermee = true;
      }
      break;
    }
    case tTypeSVG::tSVGLine:
      ligneForme.Points = {{Longueur("x1"), Longueur("y1")}, {Longueur("x2"), Longueur("y2")}};
      break;
    case tTypeSVG::tSVGCircle: {
      const double cx = Longueur("cx"), cy = Longueur("cy");
      ligneForme.Points = {{cx, cy}, {cx, cy + std::fabs(Longueur("r"))}};
      break;
    }
    default:
      return true;
  }
  if (TypeSVG != tTypeSVG::tSVGCircle) {
    bool porteur = false;
    if (!MarqueursDeForme({&ligneForme, 1}, porteur)) return false;
    if (porteur) return true;
  }
  TLigneFusionnee ligne;
  if (!TransfereLignesSVG({&ligneForme, 1}, ligne)) return false;
  ligne.EstCercle = TypeSVG == tTypeSVG::tSVGCircle;
  return Depose(ligne);
}

// An open subpath that the file fills is filled as if it were closed, and
// its stroke, when the file gives one, follows the open subpath only: a
// closed line without pen carrying the fill, then the open line without
// fill carrying the pen.
bool TGroupSVG::DeposeRemplissageOuvert(const TLigneFusionnee& ligne, bool plumeDonnee) {
  TLigneFusionnee remplie = ligne;
  if (remplie.Points.front().X != remplie.Points.back().X || remplie.Points.front().Y != remplie.Points.back().Y)
    remplie.Points.push_back(remplie.Points.front());
  remplie.LigneFermee = true;
  remplie.Valeur.EpaisseurPlume = 0;
  remplie.Valeur.NumMotif = 0;
  if (!Depose(remplie)) return false;
  if (!plumeDonnee || ligne.Valeur.EpaisseurPlume <= 0) return true;
  TLigneFusionnee tracee = ligne;
  tracee.Valeur.NumMotif = -1;
  tracee.Valeur.CouleurPinceau = BlancSVG;
  tracee.RemplissageDonne = false;
  return Depose(tracee);
}

bool TGroupSVG::TropDePoints() const {
  Lecture.Raison = foundation::Msg(foundation::IdMsg::SvgRaisonPoints);
  return false;
}

// The lines built from one shape or subpath, transformed and flattened, as
// one line with the element's style.
bool TGroupSVG::TransfereLignesSVG(std::span<const TLigneCheminSVG> lignes, TLigneFusionnee& resultat) const {
  resultat.Points.clear();
  foundation::TPtTopoList source, plate;
  for (const TLigneCheminSVG& l : lignes) {
    if (l.LigneFermee) resultat.LigneFermee = true;
    const size_t debut = resultat.Points.size();
    for (TPointSVG p : l.Points) {
      if (!TransformeVersDessin(p)) return false;
      resultat.Points.push_back(p);
    }
    if (!l.DeBezier) continue;
    // The drawing's Bézier form, as TransfoEnBezierGravelune makes it.
    source.Clear();
    for (size_t i = debut; i < resultat.Points.size(); ++i)
      source.AjoutePoint(PointPlan(resultat.Points[i].X, resultat.Points[i].Y));
    if (l.Quadratic)
      foundation::BezierQuadVersPolyligne(source, plate);
    else
      foundation::BezierVersPolyligne(source, plate);
    resultat.Points.resize(debut);
    if (plate.Count() < 2 && !l.Quadratic) {
      // Cubics whose control points lie on their anchors draw nothing in
      // that form: they are the straight segments between their anchors
      // (this program's export writes a smoothed line of two points so).
      for (int i = 0; i < source.Count(); i += 3)
        resultat.Points.push_back({source.UnPtTopo(i).X, source.UnPtTopo(i).Y});
      continue;
    }
    for (int i = 0; i < plate.Count(); ++i) {
      const foundation::TPointTopo p = plate.UnPtTopo(i);
      resultat.Points.push_back({p.X, p.Y});
    }
  }
  resultat.Valeur = StyleTrait(resultat.LigneFermee, resultat.RemplissageDonne);
  return true;
}

// The line style of the element's properties.  A closed line starts
// without pen and filled in white; a style gives a line without fill colour
// a white fill, without stroke a black pen and without width a width of 1.
TypeTrait TGroupSVG::StyleTrait(bool ferme, bool& remplissageDonne) const {
  using O = TValeurSVG::TOrigine;
  TypeTrait v;
  if (ferme) {
    v.CouleurPlume = NoirSVG;
    v.EpaisseurPlume = 0;
    v.NumMotif = 0;
    v.CouleurPinceau = BlancSVG;
  }
  const bool style = !Brut("style").empty();
  const TValeurSVG fill = Propriete("fill");
  remplissageDonne = fill.Trouvee();
  if (fill.Trouvee()) {
    const bool aucun = EgalSansCasse(fill.Texte, "none");
    v.NumMotif = aucun ? -1 : 0;
    v.CouleurPinceau = aucun ? BlancSVG : Couleur(fill);
  } else if (style) {
    v.NumMotif = 0;
    v.CouleurPinceau = BlancSVG;
  }
  const TValeurSVG stroke = Propriete("stroke");
  const bool sansPlume = stroke.Trouvee() && EgalSansCasse(stroke.Texte, "none");
  if (stroke.Trouvee())
    v.CouleurPlume = sansPlume ? NoirSVG : Couleur(stroke);
  else if (style)
    v.CouleurPlume = NoirSVG;
  const TValeurSVG largeur = Propriete("stroke-width");
  const double epaisseur = NettoieTailleSVG(largeur.Texte) * UniteSVG(Nettoie(largeur.Texte));
  if (largeur.Origine == O::Style) {
    const int32_t e = foundation::Arrondi(epaisseur);
    v.EpaisseurPlume = e == 0 ? 1 : e;
  } else if (largeur.Origine == O::Attribut) {
    v.EpaisseurPlume = foundation::Arrondi(epaisseur);
  } else if (style) {
    v.EpaisseurPlume = 1;
  }
  if (sansPlume || v.EpaisseurPlume < 0) v.EpaisseurPlume = 0;
  const TValeurSVG tirets = Propriete("stroke-dasharray");
  const bool tirete = tirets.Trouvee() && !tirets.Texte.empty() && !EgalSansCasse(tirets.Texte.substr(0, 4), "none");
  v.StylePlume = tirete ? MesPenStyle::mpsDash : MesPenStyle::mpsSolid;
  v.TraitLisse = false;
  if (!ferme && v.CouleurPinceau == BlancSVG) v.NumMotif = -1;
  return v;
}

// Where a merged line goes: the text along it, the drawing or the symbol
// being defined.
bool TGroupSVG::Depose(TLigneFusionnee& ligne) {
  if (ligne.Points.size() < 2) return true;
  if (EstTextPath) {
    // The text takes the points of the path's first subpath.
    if (TextSvgPath) {
      if (!Lecture.GardePoints(ligne.Points.size())) return false;
      TextSvgPath->Points.Clear();
      for (TPointSVG p : ligne.Points) TextSvgPath->AjoutePointDessin(false, p.X, p.Y);
      TextSvgPath = nullptr;
    }
    return true;
  }
  if (Lecture.Conteneur == TConteneurSVG::Groupe) {
    if (!Lecture.GardePoints(ligne.Points.size())) return false;
    auto trait = std::make_unique<TTraitSVG>();
    for (TPointSVG p : ligne.Points) trait->AjoutePointDessin(false, p.X, p.Y);
    trait->LigneFermee = ligne.LigneFermee;
    trait->EstCercle = ligne.EstCercle;
    trait->ValeurImport = ligne.Valeur;
    trait->vXlink = std::string(Xlink());
    if (ligne.Points.size() == 2 && !ligne.EstCercle) ReconnaitCheminement(*trait);
    Lecture.Dessin.AjouteDonneesDessin(std::move(trait));
  } else if (Lecture.Conteneur == TConteneurSVG::Symbole && Lecture.SymboleEnCours) {
    if (!Lecture.GardePoints(ligne.Points.size())) return false;
    auto element = std::make_unique<tElementSymbole>(Lecture.MotifTrait(ligne.Valeur), false,
                                                     ligne.EstCercle ? CourbeCercle : CourbePolyligne);
    for (TPointSVG p : ligne.Points) element->AjoutePointEcran(foundation::PtTopoXY(p.X, p.Y));
    Lecture.SymboleEnCours->LesElements.Add(std::move(element));
  }
  return true;
}

// The groups in which TopoDroid writes its splays: all of them, split by
// the user ("h-splays", "v-splays", "x-splays"), and those a Cavway device
// flagged ("splays_f", "splays_r", "splays_b", "splays_g").
namespace {
bool GroupeHabillage(std::string_view id) {
  static constexpr std::string_view Groupes[] = {"splays",   "h-splays", "v-splays", "x-splays",
                                                 "splays_f", "splays_r", "splays_b", "splays_g"};
  return std::find(std::begin(Groupes), std::end(Groupes), id) != std::end(Groupes);
}
}  // namespace

// The survey lines and splay shots of the sketches of other programs, by
// the texts of their computed values (from attributes or style rules alike)
// and the raw "style" attribute; TopoDroid's legs and splays also by the
// group that holds them ("legs", and the splays' groups above), whatever
// stroke the user gave the shots.  TopoDroid's leader line from a
// cross-section's point to its station is no survey line and no drawing:
// a line of class "link", or a plain line element in a scrap's points
// group ("points_" + its number).
void TGroupSVG::ReconnaitCheminement(TTraitSVG& trait) const {
  const std::string_view style = Brut("style"), fill = Propriete("fill").Texte,
                         epaisseur = Propriete("stroke-width").Texte, stroke = Propriete("stroke").Texte;
  const bool noirOuGris = stroke == "black" || stroke == "grey";
  const bool a = style.empty() && fill == "none" && epaisseur == "0.05mm" &&
                 (stroke == "#111111" || stroke == "#5674b9" || stroke == "#00aeef");
  const bool b = style.find("fill:none") != std::string_view::npos && (epaisseur == "0.50" || epaisseur == "0,50") &&
                 noirOuGris;
  const bool c = epaisseur == "2.50" && noirOuGris;
  trait.EstCheminement = a || b || c;
  if (a) trait.EstViseeHabi = stroke != "#111111";
  if (b || c) trait.EstViseeHabi = stroke == "grey";
  std::string_view groupe;
  for (const TGroupSVG* g = Pere; g; g = g->Pere)
    if (g->TypeSVG == tTypeSVG::tSVGG) {
      groupe = g->idSVG;
      break;
    }
  const bool jambes = groupe == "legs";
  const bool habillage = GroupeHabillage(groupe);
  if (jambes || habillage) {
    trait.EstCheminement = true;
    trait.EstViseeHabi = habillage;
  }
  const bool ligneDesPoints = TypeSVG == tTypeSVG::tSVGLine && groupe.starts_with("points_");
  trait.EstLienSection = !trait.EstCheminement && (PorteClasse(Noeud, "link") || ligneDesPoints);
}

// --- Texts ---------------------------------------------------------------------------

// The computed font size in user units: a size in "em" or in percent is a
// multiple of the parent's computed size, the others are absolute; above
// every element, relative sizes refer to the reader's default size.  0 when
// no element declares a size, or when the size is not a length.
double TGroupSVG::TailleFonte() const {
  double facteur = 1;
  bool relative = false;
  const TRenvoiSVG* r = Renvoi;
  for (XmlNode n = Noeud; n;) {
    const TValeurSVG v = ValeurDeclaree(n, "font-size");
    if (v.Trouvee() && !v.Texte.empty() && !EgalSansCasse(v.Texte, "inherit")) {
      const double nombre = NettoieTailleSVG(v.Texte);
      if (v.Texte.back() == '%') {
        facteur *= nombre / 100;
      } else if (v.Texte.size() > 2 && EgalSansCasse(v.Texte.substr(v.Texte.size() - 2), "em")) {
        facteur *= nombre;
      } else {
        return nombre * UniteSVG(v.Texte) * facteur;
      }
      relative = true;
    }
    if (r && n == r->Reference) {
      n = r->Use;
      r = r->Precedent;
    } else {
      n = n.Parent();
    }
  }
  return relative ? TaillePoliceDefautSVG * facteur : 0;
}

// The lengths of a list of the element's attribute ("10 5mm,20%"): each its
// number times its unit's size, a percentage of the viewport's width (sens
// 0) or height (1), or in "em" a multiple of the element's font size;
// numbers without a unit may follow each other without a separator.
void TGroupSVG::Longueurs(const char* attribut, int sens, std::vector<double>& longueurs) {
  longueurs.clear();
  std::vector<double> nombres;
  std::optional<double> taille;
  const std::string_view texte = Noeud.Attribute(attribut);
  size_t i = 0;
  while (i < texte.size()) {
    const size_t debut = texte.find_first_not_of(" \t\r\n,", i);
    if (debut == std::string_view::npos) break;
    i = std::min(texte.size(), texte.find_first_of(" \t\r\n,", debut));
    const std::string_view l = texte.substr(debut, i - debut);
    const char fin = l.back();
    if (fin != '%' && !std::isalpha(static_cast<unsigned char>(fin))) {
      Lecture.Nombres(l, nombres);
      longueurs.insert(longueurs.end(), nombres.begin(), nombres.end());
    } else if (l.size() > 2 && EgalSansCasse(l.substr(l.size() - 2), "em")) {
      if (!taille) {
        const double t = TailleFonte();
        taille = t > 0 ? t : TaillePoliceDefautSVG;
      }
      longueurs.push_back(Lecture.PremierNombre(l) * *taille);
    } else {
      longueurs.push_back(LongueurSVG(l, sens).value_or(Lecture.PremierNombre(l)));
    }
  }
}

double TGroupSVG::PremiereLongueur(const char* attribut, int sens) {
  std::vector<double> l;
  Longueurs(attribut, sens, l);
  return l.empty() ? 0 : l.front();
}

// A text of tspans: the text before the first tspan at the text's own
// position, then each tspan at its "x" and "y", moved by its "dx" and "dy".
// A tspan without "x" and "y" follows the text before it (where that one
// ends, which the finalisation measures), and stands in its chunk: the
// texts from the last tspan with a position of its own, which its
// "text-anchor" places as one text.
bool TGroupSVG::CreeTextes() {
  bool spans = false;
  for (XmlNode c : Noeud.Children()) spans |= TypeSVGDuNom(c.Name()) == tTypeSVG::tSVGTSpan;
  if (!spans) return CreeTexte();
  TPointSVG position{PremiereLongueur("x", 0) + PremiereLongueur("dx", 0),
                     PremiereLongueur("y", 1) + PremiereLongueur("dy", 1)};
  int troncon = ++Lecture.Troncons;
  const std::string_view avant = Noeud.LeadingText();
  if (avant.find_first_not_of(" \t\r\n") != std::string_view::npos) {
    PositionDonnee = true;
    Position = position;
    TexteDonne = true;
    TexteImpose = avant;
    TronconTexte = troncon;
    if (!CreeTexte()) return false;
  }
  for (XmlNode c : Noeud.Children()) {
    if (TypeSVGDuNom(c.Name()) != tTypeSVG::tSVGTSpan) continue;
    TGroupSVG span(Lecture, c, this, Renvoi, Profondeur + 1);
    if (!span.Valide) return false;
    const bool propre = !c.Attribute("x").empty() || !c.Attribute("y").empty();
    if (!c.Attribute("x").empty()) position.X = span.PremiereLongueur("x", 0);
    if (!c.Attribute("y").empty()) position.Y = span.PremiereLongueur("y", 1);
    const TPointSVG d{span.PremiereLongueur("dx", 0), span.PremiereLongueur("dy", 1)};
    position.X += d.X;
    position.Y += d.Y;
    if (propre) troncon = ++Lecture.Troncons;
    span.PositionDonnee = true;
    span.Position = position;
    span.TronconTexte = troncon;
    span.EnchaineTexte = !propre;
    span.DecalageEnchaine = d;
    if (!span.CreeTexte()) return false;
  }
  return true;
}

bool TGroupSVG::CreeTexte() {
  auto texte = std::make_unique<TTexteSVG>();
  TFontType& fonte = texte->ValeurFonteImport;
  fonte.Nom = std::string(SansGuillemets(Propriete("font-family").Texte));
  // A size in px, mm, cm, in, pt or pc, em or percent, in user units.
  texte->TaillePolice = TailleFonte();
  const std::string_view poids = Propriete("font-weight").Texte, allure = Propriete("font-style").Texte;
  if (EgalSansCasse(poids, "bold") || EgalSansCasse(poids, "bolder") || ContientSansCasse(allure, "bold"))
    fonte.Style.Inclut(TStyleFonte::fsBold);
  if (ContientSansCasse(allure, "italic") || ContientSansCasse(allure, "oblique"))
    fonte.Style.Inclut(TStyleFonte::fsItalic);
  // A text without fill colour is black.
  const TValeurSVG fill = Propriete("fill");
  fonte.Couleur = !fill.Trouvee() ? NoirSVG : EgalSansCasse(fill.Texte, "none") ? BlancSVG : Couleur(fill);
  texte->LongueurTexte = NettoieTailleSVG(Propriete("stroke-width").Texte);

  // The anchor at the first "x" and "y", the other point at the last ones.
  std::vector<double> xs, ys;
  Longueurs("x", 0, xs);
  Longueurs("y", 1, ys);
  TPointSVG p1{xs.empty() ? 0 : xs.front(), ys.empty() ? 0 : ys.front()};
  TPointSVG p2{xs.empty() ? 0 : xs.back(), ys.empty() ? 0 : ys.back()};
  if (PositionDonnee) {
    p1 = p2 = Position;
  } else {
    // Its first "dx" and "dy" move the whole text.
    const TPointSVG d{PremiereLongueur("dx", 0), PremiereLongueur("dy", 1)};
    p1 = {p1.X + d.X, p1.Y + d.Y};
    p2 = {p2.X + d.X, p2.Y + d.Y};
  }
  // A text of one position runs along its own x axis, turned by the
  // transforms as SVG turns it.
  if (p1.X == p2.X && p1.Y == p2.Y) p2.X = p1.X + 1;
  const std::string_view ancre = Propriete("text-anchor").Texte;
  texte->Ancre = EgalSansCasse(ancre, "middle") ? 1 : EgalSansCasse(ancre, "end") ? 2 : 0;

  bool surCourbe = false;
  const XmlNode premier = Noeud.FirstChild();
  if (premier && TypeSVGDuNom(premier.Name()) == tTypeSVG::tSVGTextPath) {
    const std::string_view contenu = premier.Text(), chemin = premier.Attribute("xlink:href");
    texte->UnTexte = std::string(contenu);
    // A text made only of "!" along a path marks the line that refers to
    // that path, and is not kept.
    if (!contenu.empty() && contenu.find_first_not_of('!') == std::string_view::npos) {
      Lecture.Marques.push_back(chemin);
      return true;
    }
    if (const XmlNode reference = Lecture.Definition(chemin)) {
      TGroupSVG trace(Lecture, reference, this, Renvoi, Profondeur + 1);
      if (!trace.Valide) return false;
      trace.EstTextPath = true;
      trace.TextSvgPath = texte.get();
      if (!trace.CreeLignesDessin()) return false;
      surCourbe = trace.TextSvgPath == nullptr;
    }
  } else {
    texte->UnTexte = std::string(TexteDonne ? TexteImpose : Noeud.Text());
  }

  const std::string_view style = Brut("style"), allureBrute = Propriete("font-style").Texte,
                         remplissage = Propriete("fill").Texte, taille = Propriete("font-size").Texte;
  // TopoDroid marks its station labels, whatever size and colour its user
  // gave them: the text's id "s_" + name, its class "stations", its group
  // "station_" + name.  Other files' labels are known by their style.
  const TGroupSVG& element = TypeSVG == tTypeSVG::tSVGTSpan && Pere ? *Pere : *this;
  const std::string_view nom = Nettoie(texte->UnTexte);
  const auto nomme = [&](std::string_view id, std::string_view prefixe) {
    return id.size() == prefixe.size() + nom.size() && id.starts_with(prefixe) && id.ends_with(nom);
  };
  const TGroupSVG* groupe = element.Pere;
  while (groupe && groupe->TypeSVG != tTypeSVG::tSVGG) groupe = groupe->Pere;
  texte->EtiquetteMarquee = !nom.empty() && (nomme(element.idSVG, "s_") || PorteClasse(element.Noeud, "stations") ||
                                             (groupe && nomme(groupe->idSVG, PrefixeGroupeStation)));
  // TopoDroid's plain labels are violet without stroke (none, or none
  // given), at the size its user chose (any size: the sketch imports take
  // those that name a station); Qave's are .2mm high in #000000.
  const TValeurSVG contour = Propriete("stroke");
  const bool violetSansContour = fill.Trouvee() && Couleur(fill) == CouleurSVG("violet") &&
                                 (!contour.Trouvee() || EgalSansCasse(contour.Texte, "none"));
  texte->EstNumTopo = texte->EtiquetteMarquee ||
                      (style.empty() && allureBrute.empty() && remplissage == "#000000" && taille == ".2mm") ||
                      (violetSansContour && texte->TaillePolice > 0);
  texte->TailleEcrite = std::string(taille);
  texte->CouleurEcrite = std::string(remplissage);

  // The glyphs are drawn through the linear part of the transforms: the
  // size follows its factor when it scales alike in both directions
  // (turned or mirrored included); a text has one size, so under a
  // stretch or a skew it takes the geometric mean of the two factors, and
  // the reading names the approximation.
  double m[4] = {1, 0, 0, 1};
  for (const TGroupSVG* g = this; g; g = g->Pere)
    for (size_t i = g->TransfosGroupe.size(); i-- > 0;) {
      const double* t = g->TransfosGroupe[i].Matrice;
      const double a = t[0] * m[0] + t[2] * m[1], b = t[1] * m[0] + t[3] * m[1];
      const double c = t[0] * m[2] + t[2] * m[3], d = t[1] * m[2] + t[3] * m[3];
      m[0] = a, m[1] = b, m[2] = c, m[3] = d;
    }
  const double echelleTexte = std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
  const double tolerance = 1e-9 * (std::fabs(m[0]) + std::fabs(m[1]) + std::fabs(m[2]) + std::fabs(m[3]));
  const bool semblable = (std::fabs(m[0] - m[3]) <= tolerance && std::fabs(m[1] + m[2]) <= tolerance) ||
                         (std::fabs(m[0] + m[3]) <= tolerance && std::fabs(m[1] - m[2]) <= tolerance);
  if (!surCourbe && !semblable) Lecture.NonRendus |= nrTextesEtires;

  if (surCourbe) {
    texte->TypeInfo = -2;
  } else {
    // A tspan that follows the text before it keeps its dx and dy, turned
    // and scaled as the text is.
    TPointSVG origine{p1.X - DecalageEnchaine.X, p1.Y - DecalageEnchaine.Y};
    if (!TransformeVersDessin(p1) || !TransformeVersDessin(p2) || !TransformeVersDessin(origine)) return false;
    texte->XAncreEcrite = p1.X;
    texte->YAncreEcrite = p1.Y;
    texte->Troncon = TronconTexte;
    texte->Enchaine = EnchaineTexte;
    texte->DxEnchaine = p1.X - origine.X;
    texte->DyEnchaine = p1.Y - origine.Y;
    texte->TaillePolice *= echelleTexte;
    if (!std::isfinite(texte->TaillePolice)) texte->TaillePolice = 0;
    if (p1.X == p2.X && p1.Y == p2.Y) p2.X = p1.X + 1;
    texte->Horiz = foundation::Arrondi64(1000 * (p1.Y - p2.Y)) == 0;
    if (!Lecture.GardePoints(2)) return false;
    texte->Points.Clear();
    texte->AjoutePointDessin(false, p2.X, p2.Y);
    texte->AjoutePointDessin(false, p1.X, p1.Y);
  }
  Lecture.Textes.push_back(std::move(texte));
  return true;
}

std::string NomsNonRendus(uint32_t nonRendus) {
  static constexpr std::pair<TNonRendu, std::string_view> Noms[] = {
      {nrFiltres, "filtres"},
      {nrMasques, "masques"},
      {nrDecoupes, "découpes (clip-path)"},
      {nrDegrades, "dégradés et motifs de remplissage (url)"},
      {nrMotifs, "motifs (pattern)"},
      {nrImages, "images"},
      {nrPolices, "polices incorporées"},
      {nrSelecteurs, "règles de style à sélecteurs composés"},
      {nrObjetsEtrangers, "objets étrangers (foreignObject)"},
      {nrFenetresDecoupees, "découpes des éléments svg imbriqués"},
      {nrTextesEtires, "textes étirés (taille approchée)"},
      {nrMarqueurs, "marqueurs de tracé (marker) qui ne peuvent être placés"},
      {nrImports, "feuilles de style importées non lues (@import)"},
  };
  std::string r;
  for (const auto& [bit, nom] : Noms)
    if (nonRendus & bit) r += (r.empty() ? "" : ", ") + std::string(nom);
  return r;
}

// --- The reading -----------------------------------------------------------------------

TLectureSVG::TLectureSVG(TListeDonneesSVG& dessin, tListeMtf& bibliotheque, bool estImport)
    : Dessin(dessin),
      EstImport(estImport),
      Traits(estImport ? bibliotheque.MotifsDTT : bibliotheque.MotifsSVG),
      Symboles(estImport ? bibliotheque.SymbolesDTT : bibliotheque.SymbolesSVG),
      Fontes(estImport ? bibliotheque.FontesDTT : bibliotheque.FontesSVG),
      LignesAvant(dessin.LesMultiPoints.Count()),
      TraitsAvant(Traits.Count()),
      SymbolesAvant(Symboles.Count()),
      FontesAvant(Fontes.Count()),
      SymbolesDessinAvant(dessin.LesSymboles.Count()),
      TextesAvant(dessin.LesTextes.Count()) {}

TLectureSVG::~TLectureSVG() = default;

void TLectureSVG::AjouteDefinitions(XmlNode defs) {
  for (XmlNode c : defs.Children()) {
    const std::string_view id = c.Attribute("id");
    if (!id.empty()) Definitions.try_emplace(id, c);
  }
}

XmlNode TLectureSVG::Definition(std::string_view xlink) const {
  if (xlink.empty() || xlink.front() != '#') return {};
  const auto d = Definitions.find(xlink.substr(1));
  return d == Definitions.end() ? XmlNode() : d->second;
}

void TLectureSVG::Nombres(std::string_view texte, std::vector<double>& nombres) {
  nombres.clear();
  size_t nb = 0;
  DecoupeCommandes(texte, Commandes, nb);
  for (size_t k = 0; k < nb; ++k)
    for (size_t i = 0; i < Commandes[k].NbNombres(); ++i) nombres.push_back(LitNombreSVG(Commandes[k].Nombre(i)));
}

double TLectureSVG::PremierNombre(std::string_view texte) {
  size_t nb = 0;
  DecoupeCommandes(texte, Commandes, nb);
  for (size_t k = 0; k < nb; ++k)
    if (Commandes[k].NbNombres() > 0) return LitNombreSVG(Commandes[k].Nombre(0));
  return 0;
}

bool TLectureSVG::GardePoints(size_t n) {
  PointsGardes += static_cast<int64_t>(n);
  if (PointsGardes <= MaxPointsFichierSVG) return true;
  Raison = foundation::Msg(foundation::IdMsg::SvgRaisonPointsFichier);
  return false;
}

namespace {

// A hash of values, in the order given.
class Empreinte {
 public:
  template <class T>
  Empreinte& operator<<(const T& v) {
    h_ = (h_ ^ std::hash<T>{}(v)) * 1099511628211ull;
    return *this;
  }
  size_t Valeur() const { return h_; }

 private:
  size_t h_ = 14695981039346656037ull;
};

// The hash keys of the values and of the entries: what the equality of
// each kind compares.
// A name in capitals, without building one when it is empty (the styles
// the reader makes have none).
std::string Majuscules(const std::string& nom) { return nom.empty() ? std::string() : foundation::EnMajuscules(nom); }

size_t Cle(const TypeTrait& t) {
  Empreinte e;
  e << Majuscules(t.Design) << t.CouleurPlume << static_cast<int>(t.ModePlume)
    << static_cast<int>(t.StylePlume) << t.EpaisseurPlume << t.CouleurPinceau << static_cast<int>(t.StylePinceau)
    << t.CouleurFonte << t.TraitLisse << static_cast<int>(std::min<int16_t>(t.NumMotif, 1));
  return e.Valeur();
}
size_t Cle(const TDefObjetTrait& m) { return Cle(m.GetValeurTrait()); }

size_t Cle(const TFontType& f) {
  Empreinte e;
  e << Majuscules(f.Nom) << f.Couleur << f.Taille << f.Style.Bits_();
  return e.Valeur();
}
size_t Cle(const TDefObjetFonte& m) { return Cle(m.GetValeurFonte()); }

size_t Cle(const TDefSymbole& s) {
  Empreinte e;
  e << Majuscules(s.DesignMotif) << s.PtBase.X << s.PtBase.Y << s.PtExtrem.X << s.PtExtrem.Y
    << s.ValDimFixe << s.DirFixe << s.EstFlecheN;
  return e.Valeur();
}

// The first entry of the list whose value equals v (by egal), or a new entry
// made by cree and appended.
template <class M, class V, class FEgal, class FCree>
M* Correspondant(TListeMotifsBase& liste, TIndexMotifs& index, const V& v, FEgal egal, FCree cree) {
  if (!index.Construit) {
    for (TObjetMotifdeBase* m : liste)
      if (auto* e = dynamic_cast<M*>(m)) index.Paquets[Cle(*e)].push_back(m);
    index.Construit = true;
  }
  std::vector<TObjetMotifdeBase*>& paquet = index.Paquets[Cle(v)];
  for (TObjetMotifdeBase* m : paquet)
    if (egal(*static_cast<M*>(m), v)) return static_cast<M*>(m);
  std::unique_ptr<TObjetMotifdeBase> nouveau = cree();
  M* m = static_cast<M*>(nouveau.get());
  liste.AjouteMotif(std::move(nouveau));
  paquet.push_back(m);
  return m;
}

}  // namespace

TDefObjetTrait* TLectureSVG::MotifTrait(const TypeTrait& v) {
  return Correspondant<TDefObjetTrait>(
      Traits, indexTraits_, v,
      [](const TDefObjetTrait& m, const TypeTrait& t) {
        // Unnamed and untextured, as the reader's styles are: the fields
        // alone, without a copy of the entry's value.
        if (m.DesignMotif.empty() && t.Design.empty() && m.NumMotif < 1)
          return m.CouleurPlume == t.CouleurPlume && m.ModePlume == t.ModePlume && m.StylePlume == t.StylePlume &&
                 m.EpaisseurPlume == t.EpaisseurPlume && m.CouleurPinceau == t.CouleurPinceau &&
                 m.StylePinceau == t.StylePinceau && m.CouleurFonte == t.CouleurFonte &&
                 m.TraitLisse == t.TraitLisse && m.NumMotif == t.NumMotif;
        return TraitsEquivalents(m.GetValeurTrait(), t);
      },
      [&] {
        std::unique_ptr<TObjetMotifdeBase> m = Traits.CreeMotif();
        auto* t = static_cast<TDefObjetTrait*>(m.get());
        t->SetValeurTrait(v);
        if (auto* s = dynamic_cast<TMotifSVG*>(t)) s->epaisseur = v.EpaisseurPlume;
        return m;
      });
}

TFontObjetType* TLectureSVG::MotifFonte(const TFontType& v) {
  return Correspondant<TFontObjetType>(
      Fontes, indexFontes_, v,
      [](const TFontObjetType& m, const TFontType& f) {
        return EgalSansCasse(m.NomPolice, f.Nom) && m.Couleur == f.Couleur && m.Taille == f.Taille &&
               m.Style == f.Style;
      },
      [&] {
        std::unique_ptr<TObjetMotifdeBase> m = Fontes.CreeMotif();
        static_cast<TFontObjetType*>(m.get())->SetValeurFonte(v);
        return m;
      });
}

TSymbole* TLectureSVG::MotifSymbole(const TSymbole& s) {
  return Correspondant<TSymbole>(
      Symboles, indexSymboles_, s, [](const TSymbole& m, const TSymbole& x) { return x.EstEquivalent(m); },
      [&] { return std::unique_ptr<TObjetMotifdeBase>(s.CloneSymbole()); });
}

void TLectureSVG::Annule() {
  std::unordered_set<const TObjetDonneesBasique*> nouvelles;
  for (int i = LignesAvant; i < Dessin.LesMultiPoints.Count(); ++i) nouvelles.insert(Dessin.LesMultiPoints.UnObjet(i));
  if (!nouvelles.empty()) Dessin.SupprimeLignes([&](const TObjetDonneesBasique* l) { return nouvelles.count(l) != 0; });
  while (Dessin.LesSymboles.Count() > SymbolesDessinAvant) Dessin.LesSymboles.Delete(Dessin.LesSymboles.Count() - 1);
  while (Dessin.LesTextes.Count() > TextesAvant) Dessin.LesTextes.Delete(Dessin.LesTextes.Count() - 1);
  for (auto [liste, avant] : {std::pair<TListeMotifsBase*, int>{&Traits, TraitsAvant}, {&Symboles, SymbolesAvant},
                              {&Fontes, FontesAvant}})
    while (liste->Count() > avant) liste->ExtraitMotif(liste->Count() - 1);
  Textes.clear();
  Placements.clear();
}

}  // namespace drawing
