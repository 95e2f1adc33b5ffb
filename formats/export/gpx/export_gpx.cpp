/*
 * Writes a network as a GPX file. ConstruitGpx computes the network, then writes the XML header,
 * the bounds, the surface points as waypoints when asked, and one track for each placed cave.
 * GenereFichierGpx then shows the warnings and saves the lines in UTF-8. Every position goes
 * through PointPolyStr or ExtremStr, which convert to WGS84 and return an empty string on failure,
 * so each writer counts its points in Convertis or NonConvertis. A cave's track is a tree of
 * TGPXPolyligne pieces: CreePolylignesGpx builds it and ParcourtPolylignesGpx walks it
 * depth-first, so a segment goes out along every leg and comes back.
 */
#include "formats/export/gpx/export_gpx.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "formats/export/lignes_export.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/table_adresses.h"
#include "foundation/codage.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "projections/services.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "foundation/contexte_foundation.h"

namespace formats {

namespace {

constexpr double DegresParRadian = 57.295779513082320877;

// The value is written as given, without escaping; in this file it is only ever a number from
// ReelGpx or fixed text.
std::string Attribut(const std::string& nom, const std::string& valeur) { return nom + "=\"" + valeur + "\""; }

}  // namespace

std::string BaliseTexte(const std::string& nom, const std::string& texte) {
  return "<" + nom + ">" + texte + "</" + nom + ">";
}

// No ">" follows the name; texte must supply it, e.g. BaliseAttributs("trkpt", " lat=\"1\"
// lon=\"2\">") gives "<trkpt lat=\"1\" lon=\"2\"></trkpt>".
std::string BaliseAttributs(const std::string& nom, const std::string& texte) {
  return "<" + nom + texte + "</" + nom + ">";
}

std::string ReelGpx(double x) {
  char tampon[64];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::general, 15);
  std::string s(tampon, r.ptr);
  // The general form is kept whenever it has no exponent, e.g. 0.5 stays "0.5"; a value such as
  // 1e-7 comes out as "1e-07" and takes the fixed path below.
  if (s.find('e') == std::string::npos) return s;
  // Very small or very large values: fixed notation, trailing zeros dropped.
  s = foundation::ReelEnTexteFixe(x, 15);
  // Trailing zeros are dropped only when there is a decimal point, so "1200" keeps its zeros;
  // "12.500" becomes "12.5" and "3.000" becomes "3".
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // A tiny negative value can round to "-0.000", which the loop strips to "-0"; it is written as
  // "0".
  return s == "-0" ? "0" : s;
}

void AvertitNonConvertis(int nombre, const std::string& format) {
  if (nombre > 0)
    platform::Dialogs::Current().ShowMessage(
        platform::MessageKind::Warning,
        std::to_string(nombre) + " point(s) n'ont pu être convertis en WGS84 et ne figurent pas dans le fichier " +
            format + ".");
}

// A cave is left out only when it is a valid underground cave whose entrance is not placed. Its
// entrance is recorded so that, if that entrance is also an unplaced surface point, the point is
// excluded but named only through its cave. Noms therefore lists every cave first, then the other
// points.
TNonPlaces NonPlaces(const survey::TReseau& reseau) {
  TNonPlaces r;
  std::unordered_set<const survey::TPointSpeleo*> entrees;
  for (int i = 0; i < reseau.NombreCavites(); ++i) {
    const survey::TCavite* c = reseau.UneCavite(i);
    if (!c || c->EstSurface || !c->CaviteValide() || c->EntreePlacee()) continue;
    r.Cavites.insert(c);
    entrees.insert(c->LEntree());
    r.Noms.push_back(foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ExportGeoCaviteNonPlacee),
                                                 {c->NomCavite}));
  }
  if (const survey::TListedePoints* surface = reseau.LesPointsSurface())
    for (const survey::TPointSpeleo* p : *surface) {
      if (!p || p->PlaceSurLaGrille()) continue;
      r.Points.insert(p);
      if (!entrees.count(p))
        r.Noms.push_back(foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ExportGeoPointNonPlace),
                                                     {p->DesignPTopo}));
    }
  return r;
}

// The names are joined with ", " into one warning. The function returns false only when no point
// converted, and only after both warnings have been shown.
bool AvertitExportGeo(const TNonPlaces& nonPlaces, int nonConvertis, int convertis, const std::string& format) {
  auto& dialogues = platform::Dialogs::Current();
  if (!nonPlaces.Noms.empty()) {
    std::string liste;
    for (const std::string& n : nonPlaces.Noms) liste += (liste.empty() ? "" : ", ") + n;
    dialogues.ShowMessage(platform::MessageKind::Warning,
                          foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ExportGeoNonPlaces),
                                                      {format, liste}));
  }
  AvertitNonConvertis(nonConvertis, format);
  // Only waypoints, track points and drawn points add to Convertis; the bounds do not. A file
  // whose only converted values are its bounds is therefore still refused.
  if (convertis > 0) return true;
  dialogues.ShowMessage(platform::MessageKind::Error,
                        foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ExportGeoAucunPoint), {format}));
  return false;
}

// --- The XML writer ---------------------------------------------------------------

void TFichierXml::DebutBalise(const std::string& nom) {
  // The tag is written before the name is pushed, so an opening tag sits at its parent's depth.
  // FinBalise pops before writing, so the closing tag lines up with it.
  TexteBalise("<" + nom + ">");
  DerBalises.push_back(nom);
}

void TFichierXml::FinBalise() {
  // A close with no open element writes nothing.
  if (DerBalises.empty()) return;
  const std::string nom = DerBalises.back();
  DerBalises.pop_back();
  TexteBalise("</" + nom + ">");
}

void TFichierXml::TexteBalise(const std::string& texte) {
  // Deep nesting (a chain of thousands of galleries each hanging on the
  // previous one) would make the blanks outweigh the file: the indent stops
  // growing past a depth no reader of the file needs to see.
  const size_t profondeur = std::min<size_t>(DerBalises.size(), ProfondeurIndentMax);
  AjouteLigne(std::string(2 * profondeur, ' ') + texte);
}

// --- The GPX writer ---------------------------------------------------------------

std::string TFichierGPX::PointPolyStr(const survey::TPointSpeleo& point) {
  // The converter fills LatPt and LongPt in radians, which are turned into degrees below. The
  // elevation is the station's Z as it stands. A non-finite coordinate gives an empty string
  // without calling the converter.
  foundation::TPointTopo p;
  p.X = point.X;
  p.Y = point.Y;
  p.Z = point.Z;
  if (!std::isfinite(point.X) || !std::isfinite(point.Y) || !std::isfinite(point.Z) ||
      !projections::PtTopoVersWGS84(p, Reseau.Projection, Reseau.NumFuseau))
    return std::string();
  return " " + Attribut("lat", ReelGpx(p.LatPt * DegresParRadian)) + " " +
         Attribut("lon", ReelGpx(p.LongPt * DegresParRadian)) + ">" + BaliseTexte("ele", ReelGpx(point.Z));
}

std::string TFichierGPX::ExtremStr(const std::string& prefixe, double X, double Y) {
  foundation::TPointTopo p = foundation::PtTopoXY(X, Y);
  // Only X and Y are converted; the prefix gives the "minlat", "maxlon" and similar attributes of
  // the bounds element.
  if (!std::isfinite(X) || !std::isfinite(Y) || !projections::PtTopoVersWGS84(p, Reseau.Projection, Reseau.NumFuseau))
    return std::string();
  return " " + Attribut(prefixe + "lat", ReelGpx(p.LatPt * DegresParRadian)) + " " +
         Attribut(prefixe + "lon", ReelGpx(p.LongPt * DegresParRadian));
}

void TFichierGPX::EcritPointSurface(const survey::TPointSpeleo& point) {
  const std::string position = PointPolyStr(point);
  if (position.empty()) {
    ++NonConvertis;
    return;
  }
  ++Convertis;
  std::string texte = position + BaliseTexte("name", EchappeXml(point.DesignPTopo));
  if (!point.Commentaire.empty()) {
    std::string commentaire;
    // The comment lines are joined with single blanks, and the whole text is escaped once.
    for (const std::string& l : point.Commentaire) commentaire += (commentaire.empty() ? "" : " ") + l;
    texte += BaliseTexte("cmt", EchappeXml(commentaire));
  }
  TexteBalise(BaliseAttributs("wpt", texte));
}

void TFichierGPX::EcritPointTrace(const survey::TPointSpeleo& point) {
  const std::string position = PointPolyStr(point);
  if (position.empty()) {
    ++NonConvertis;
    return;
  }
  ++Convertis;
  TexteBalise(BaliseAttributs("trkpt", position));
}

// --- The track of a cave ----------------------------------------------------------

std::vector<TGPXPolyligne*> CreePolylignesGpx(const survey::TCavite& cavite,
                                              std::vector<std::unique_ptr<TGPXPolyligne>>& polylignes) {
  // Pieces from an earlier call are freed here, so the roots returned for one cave must be written
  // before the next call.
  polylignes.clear();
  // The shots the one walk of the cave draws, each once.
  class Visiteur : public TVisiteurCheminement {
   public:
    // The table is sized by the cave's shot count; only the shots that the walk hands to Ligne
    // become pieces.
    explicit Visiteur(size_t n) : dessinees(n) {}
    void Ligne(const TLigneCheminement& l) override {
      for (const survey::TVisee* v : l.Visees) dessinees.Insere(v);
    }
    foundation::TTableAdresses<survey::TVisee> dessinees;
  } visiteur(static_cast<size_t>(cavite.Visees.Count()));
  ParcourtCheminement(cavite, visiteur, {.Imbriquees = false});
  // One piece per leg, in computation order: its end, then its origin.
  std::vector<std::pair<const survey::TVisee*, TGPXPolyligne*>> pieces;
  // The piece of the shot by which the walk reached each station.
  std::unordered_map<const survey::TPointSpeleo*, TGPXPolyligne*> arrivee;
  for (survey::TVisee* v : cavite.Visees) {
    if (!visiteur.dessinees.Contient(v)) continue;
    polylignes.push_back(std::make_unique<TGPXPolyligne>());
    TGPXPolyligne* piece = polylignes.back().get();
    // The end comes first, so entering the piece and visiting its points from last to first
    // reaches the origin, then the end.
    piece->Points = {v->PtCalc, v->PtOrigCalc};
    pieces.emplace_back(v, piece);
    // Only the shot that is its end's ViseeAvant can take daughters. A loop-closing shot is never
    // looked up, which is why it just goes out to its end and back.
    if (v->PtCalc->ViseeAvant == v) arrivee.emplace(v->PtCalc, piece);
  }
  // A leg hangs from the piece that reached its origin; a leg from a station
  // no leg of the cave reached (the entrance) hangs from that station's root,
  // the roots in the order of their first legs.
  std::unordered_map<const survey::TPointSpeleo*, TGPXPolyligne*> racines;
  std::vector<TGPXPolyligne*> ordre;
  for (const auto& [v, piece] : pieces)
    if (!arrivee.count(v->PtOrigCalc) && !racines.count(v->PtOrigCalc)) {
      polylignes.push_back(std::make_unique<TGPXPolyligne>());
      racines.emplace(v->PtOrigCalc, polylignes.back().get());
      ordre.push_back(polylignes.back().get());
    }
  // The legs from one station, the last computed first.  A leg that closes a
  // loop (its end reached by another leg) has no daughters: it goes to its
  // end and straight back.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    const survey::TPointSpeleo* origine = it->first->PtOrigCalc;
    const auto mere = arrivee.find(origine);
    (mere != arrivee.end() ? mere->second : racines.at(origine))->Filles.push_back(it->second);
  }
  // Only the roots are returned; every piece hangs below one of them through Filles.
  return ordre;
}

void EcritPolyligneGpx(TFichierGPX& fichier, const TGPXPolyligne& racine) {
  ParcourtPolylignesGpx(racine, [&](const survey::TPointSpeleo& p) { fichier.EcritPointTrace(p); });
}

// The walk uses an explicit stack, so a chain of thousands of legs cannot overflow the call stack.
// Trace: legs E→1 and 1→2 give root R → P1 {1,E} → P2 {2,1}. The points come out as E,1 (entering
// P1), then 1,2 (entering P2), then 2,1 (leaving P2), then 1,E (leaving P1).
void ParcourtPolylignesGpx(const TGPXPolyligne& racine, const std::function<void(const survey::TPointSpeleo&)>& visite) {
  struct Etape {
    const TGPXPolyligne* ligne;
    size_t fille;
  };
  // A piece reachable from two parents is entered only once.
  std::unordered_set<const TGPXPolyligne*> vues{&racine};
  std::vector<Etape> pile;
  auto entre = [&](const TGPXPolyligne& p) {
    for (size_t k = p.Points.size(); k-- > 0;) visite(*p.Points[k]);
    pile.push_back({&p, 0});
  };
  entre(racine);
  while (!pile.empty()) {
    Etape& e = pile.back();
    if (e.fille < e.ligne->Filles.size()) {
      // entre may reallocate pile, which would invalidate e; the index is advanced before the
      // call, and e is not touched afterwards.
      const TGPXPolyligne* f = e.ligne->Filles[e.fille++];
      if (vues.insert(f).second) entre(*f);
      continue;
    }
    for (survey::TPointSpeleo* p : e.ligne->Points) visite(*p);
    pile.pop_back();
  }
}

// --- The file -----------------------------------------------------------------------

void ConstruitGpx(survey::TReseau& reseau, bool pointsSurface, TFichierGPX& fichier) {
  // The network is computed only when it has caves; a network of surface points alone is written
  // as it stands.
  if (reseau.NombreCavites() > 0) reseau.CalculeReseau();
  const foundation::ContexteVue& vue = foundation::ContexteFoundation().Vue;
  fichier.AjouteLigne("<?xml " + Attribut("version", "1.0") + " " + Attribut("encoding", "UTF-8") + "?>");
  fichier.AjouteLigne("<gpx " + Attribut("version", "1.0"));
  fichier.AjouteLigne(Attribut("creator", "Gravelune https://gravelune.org"));
  fichier.AjouteLigne(Attribut("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"));
  fichier.AjouteLigne(Attribut("xmlns", "http://www.topografix.com/GPX/1/0"));
  fichier.AjouteLigne(
      Attribut("xsi:schemaLocation", "http://www.topografix.com/GPX/1/0 http://www.topografix.com/GPX/1/0/gpx.xsd") +
      "> ");
  fichier.NonPlaces = NonPlaces(reseau);
  const TNonPlaces& nonPlaces = fichier.NonPlaces;
  // The bounds of what is written: with caves left out, those of the caves
  // placed, none without any.
  foundation::ContexteVue bornes = vue;
  bool avecBornes = true;
  if (!nonPlaces.Cavites.empty()) {
    avecBornes = false;
    for (int i = 0; i < reseau.NombreCavites(); ++i) {
      const survey::TCavite* c = reseau.UneCavite(i);
      if (!c || c->EstSurface || !c->CaviteValide() || nonPlaces.Cavites.count(c)) continue;
      survey::EtendVueACavite(bornes, *c, !avecBornes, true);
      avecBornes = true;
    }
  }
  if (avecBornes) {
    const std::string min = fichier.ExtremStr("min", bornes.Xmin, bornes.Ymin);
    const std::string max = fichier.ExtremStr("max", bornes.Xmax, bornes.Ymax);
    // Both corners must convert; otherwise neither is written and they count as two points not
    // converted.
    if (!min.empty() && !max.empty())
      fichier.AjouteLigne("<bounds" + min + max + "/>");
    else
      fichier.NonConvertis += 2;
  }
  if (pointsSurface)
    if (const survey::TListedePoints* surface = reseau.LesPointsSurface())
      for (int i = 0; i < surface->Count(); ++i)
        if (const survey::TPointSpeleo* p = surface->Item(i); p && !nonPlaces.Points.count(p))
          fichier.EcritPointSurface(*p);
  std::vector<std::unique_ptr<TGPXPolyligne>> polylignes;
  for (int i = 0; i < reseau.NombreCavites(); ++i) {
    const survey::TCavite* c = reseau.UneCavite(i);
    if (!c || c->EstSurface || nonPlaces.Cavites.count(c)) continue;
    fichier.DebutBalise("trk");
    fichier.TexteBalise(BaliseTexte("name", EchappeXml(c->NomCavite)));
    // One segment per entrance the survey is walked from: most caves have
    // one.
    const std::vector<TGPXPolyligne*> racines = CreePolylignesGpx(*c, polylignes);
    // At least one segment is written, so a cave whose walk draws no shot still gets one empty
    // trkseg.
    for (size_t k = 0; k < std::max<size_t>(racines.size(), 1); ++k) {
      fichier.DebutBalise("trkseg");
      if (k < racines.size()) EcritPolyligneGpx(fichier, *racines[k]);
      fichier.FinBalise();
    }
    fichier.FinBalise();
  }
  fichier.AjouteLigne("</gpx>");
}

bool GenereFichierGpx(survey::TReseau& reseau, bool pointsSurface) {
  TFichierGPX fichier(reseau);
  ConstruitGpx(reseau, pointsSurface, fichier);
  // The warnings come before the save dialog; a file with no converted point is never offered for
  // saving.
  if (!AvertitExportGeo(fichier.NonPlaces, fichier.NonConvertis, fichier.Convertis, "GPX")) return false;
  return fichier.EnregistreAutre(reseau.NomReseau(), "gpx", survey::Encodage::Utf8, "gpx");
}

}  // namespace formats
