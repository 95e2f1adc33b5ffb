// The PocketTopo text export's sketches, and the sketch-building steps the
// binary reader shares: stations placed in sketch coordinates, cross
// sections with their envelopes, polylines tied to the cave's shots, and
// the shots' directions in the oriented elevation.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <queue>
#include <unordered_set>
#include <utility>

#include "drawing/annexe_cavite.h"
#include "drawing/bornes_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/objet_trait.h"
#include "drawing/point_dessin.h"
#include "drawing/visees_dessin.h"
#include "formats/import/plausibilite.h"
#include "formats/import/pockettopo/lecteur_pockettopo.h"
#include "foundation/chaines.h"
#include "foundation/dates.h"
#include "foundation/transformation_vue.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace formats {

using foundation::TPointTopo;
using survey::TPointSpeleo;
using survey::TVisee;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegVersRad = Pi / 180;
// A computed station snaps to a drawn shot line's start closer than this.
constexpr double RayonAccroche = 0.1;

// True when s begins with debut; a debut longer than s gives false, an empty one gives true.
bool CommencePar(const std::string& s, std::string_view debut) { return s.compare(0, debut.size(), debut) == 0; }

// The keyword of a line: its first 8 characters, trimmed.
std::string CleLigne(const std::string& ligne) { return foundation::OteBlancs(std::string_view(ligne).substr(0, 8)); }

// Splits at every tab and keeps empty fields: "a\t\tb" gives {"a", "", "b"}, a trailing tab adds
// an empty last field, and a line without tabs (the empty one included) gives one field.
std::vector<std::string> ChampsTab(const std::string& ligne) {
  std::vector<std::string> champs;
  size_t debut = 0;
  for (;;) {
    const size_t fin = ligne.find('\t', debut);
    champs.push_back(ligne.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) return champs;
    debut = fin + 1;
  }
}

bool LitNombre(const std::string& champ, double& v) {
  // The field is trimmed and cleaned before it is read, and an infinite or NaN result counts as no
  // number.
  return foundation::LitReel(foundation::NettoieNombre(foundation::OteBlancs(champ)), v) && std::isfinite(v);
}

// The first numbers of a line: false when one of them is missing or not a number.
bool LitNombres(const std::vector<std::string>& champs, double* v, size_t n) {
  // Fields past the first n are ignored; fewer than n fields fail before any is read.
  if (champs.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (!LitNombre(champs[i], v[i])) return false;
  return true;
}

// The drawn stations of a sketch ("STATIONS" lines: x, y, name), with
// their marks cleared first: f(stations of the name, x, y) for each line
// naming a station of the cave.  False at a line that does not read.
template <class F>
bool PourStationsDessinees(const std::vector<std::string>& lignes,
                           std::unordered_map<std::string, std::vector<TPointSpeleo*>>& stations, F f) {
  // Marks are cleared on every station of the map, drawn or not, so that f can use Marque to tell
  // the first line of a name from later ones.
  for (auto& [nom, liste] : stations)
    for (TPointSpeleo* p : liste) p->Marque = false;
  for (const std::string& ligne : lignes) {
    // The part's header line is stored with its lines and skipped here.
    if (CleLigne(ligne) == "STATIONS") continue;
    const std::vector<std::string> champs = ChampsTab(ligne);
    double v[2];
    // x and y are read before the name is looked for; a line with two numbers but no third field
    // fails the whole sketch.
    if (!LitNombres(champs, v, 2) || champs.size() < 3) return false;
    // The name is trimmed; a drawn name that no station of the cave bears is skipped silently.
    const auto it = stations.find(foundation::OteBlancs(champs[2]));
    if (it != stations.end()) f(it->second, v[0], v[1]);
  }
  return true;
}

// The plan uses X, Y; the elevation uses the developed distance Slh and Z, so both drawings share
// one pair of accessors with PlaceStation.
void PositionStation(const TPointSpeleo& p, bool alti, double& a, double& b) {
  a = alti ? p.Slh : p.X;
  b = alti ? p.Z : p.Y;
}

void PlaceStation(TPointSpeleo& p, bool alti, double a, double b) {
  if (alti) {
    p.Slh = a;
    p.Z = b;
  } else {
    p.X = a;
    p.Y = b;
  }
}

// Distance from a point to a shot in the drawing plane (its ends' plan
// positions, or developed distances and heights).
double DistanceViseePlan(const TVisee& v, const TPointTopo& q, bool alti) {
  // A shot with a missing end gives the undefined positive value instead of a distance.
  if (!v.PointStation || !v.PointVise) return foundation::ValeurIndefiniePositive;
  double ax, ay, bx, by;
  PositionStation(*v.PointStation, alti, ax, ay);
  PositionStation(*v.PointVise, alti, bx, by);
  const double dx = bx - ax, dy = by - ay;
  const double l2 = dx * dx + dy * dy;
  // t is the projection of q on the shot as a fraction of its length, clamped to the segment; a
  // shot of zero length gives t = 0, the distance to its start. Example: ends (0,0) and (10,0), q
  // = (5,3): t = 0.5, distance 3; q = (-2,0): t clamps to 0, distance 2.
  double t = l2 > 0 ? ((q.X - ax) * dx + (q.Y - ay) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(q.X - (ax + t * dx), q.Y - (ay + t * dy));
}

// The starts of the drawn shot lines through a grid of cells of the snap
// radius: the first start (in file order) within the radius on both axes.
class TGrilleDeparts {
 public:
  // Lines are pushed in file order, so each cell lists its line indices in ascending order.
  explicit TGrilleDeparts(const std::vector<TObjBiPoint>& lignes) : lignes_(lignes) {
    for (size_t i = 0; i < lignes.size(); ++i)
      cellules_[Cle(Cellule(lignes[i].PtDeb.X), Cellule(lignes[i].PtDeb.Y))].push_back(i);
  }
  // A start within RayonAccroche on both axes lies at most one cell away, so the 3×3 neighbourhood
  // of the point's cell holds every candidate. On success a and b become that start; otherwise
  // they are left as given and the result is false.
  bool Accroche(double& a, double& b) const {
    const int64_t ca = Cellule(a), cb = Cellule(b);
    size_t meilleur = lignes_.size();
    for (int64_t i = ca - 1; i <= ca + 1; ++i)
      for (int64_t j = cb - 1; j <= cb + 1; ++j) {
        const auto it = cellules_.find(Cle(i, j));
        if (it == cellules_.end()) continue;
        for (size_t k : it->second) {
          const TPointTopo& d = lignes_[k].PtDeb;
          // The comparisons are strict: a start exactly 0.1 away does not snap. The lowest index
          // wins, whatever cell it lies in.
          if (k < meilleur && std::fabs(d.X - a) < RayonAccroche && std::fabs(d.Y - b) < RayonAccroche) meilleur = k;
        }
      }
    if (meilleur == lignes_.size()) return false;
    a = lignes_[meilleur].PtDeb.X;
    b = lignes_[meilleur].PtDeb.Y;
    return true;
  }

 private:
  static int64_t Cellule(double v) {
    // Example: 0.25 gives cell 2, -0.05 gives cell -1. The clamp keeps the conversion to int64_t
    // in range for very large coordinates.
    const double c = std::floor(v / RayonAccroche);
    return static_cast<int64_t>(std::clamp(c, -1e15, 1e15));
  }
  static std::pair<int64_t, int64_t> Cle(int64_t i, int64_t j) { return {i, j}; }
  // Only a reference is held: the vector must outlive every call to Accroche.
  const std::vector<TObjBiPoint>& lignes_;
  std::map<std::pair<int64_t, int64_t>, std::vector<size_t>> cellules_;
};

// Places stations from their neighbours exactly as passes over the shots in
// their order would (a pass scans every shot; a shot with one end marked
// places the other; passes repeat while one placed a station), in time
// linear in the shots: a shot is looked at again only when one of its ends
// was just marked, at the moment the passes would reach it.  place(i) gives
// the unmarked end of shot i its position; the end is then marked.
void PlaceParPasses(const std::vector<std::pair<TPointSpeleo*, TPointSpeleo*>>& bouts,
                    const std::function<void(size_t)>& place) {
  // Each station lists the shots that touch it; a shot whose two ends are the same station is
  // listed twice for it.
  std::unordered_map<const TPointSpeleo*, std::vector<size_t>> voisins;
  using Instant = std::pair<size_t, size_t>;  // pass, shot
  // A min-heap on (pass, shot): entries come out in the order successive passes in shot order
  // would meet them.
  std::priority_queue<Instant, std::vector<Instant>, std::greater<>> file;
  for (size_t i = 0; i < bouts.size(); ++i) {
    voisins[bouts[i].first].push_back(i);
    voisins[bouts[i].second].push_back(i);
    // Only shots with exactly one marked end start; a shot with both ends unmarked waits until a
    // neighbour marks one.
    if (bouts[i].first->Marque != bouts[i].second->Marque) file.push({0, i});
  }
  while (!file.empty()) {
    const auto [passe, i] = file.top();
    file.pop();
    TPointSpeleo* a = bouts[i].first;
    TPointSpeleo* b = bouts[i].second;
    // An entry can be stale: the end it would place may have been marked since by another shot, or
    // the shot may have been queued twice.
    if (a->Marque == b->Marque) continue;
    TPointSpeleo* nouveau = a->Marque ? b : a;
    // place runs before the new end is marked, so it still sees which end was already placed.
    place(i);
    nouveau->Marque = true;
    for (size_t j : voisins[nouveau])
      if (j != i && bouts[j].first->Marque != bouts[j].second->Marque) file.push({j > i ? passe : passe + 1, j});
  }
}

}  // namespace

int CouleurCroquisTop(uint8_t octet) {
  // Bytes 1 to 5 are kept, 6 and 7 swap, and every other byte, 0 and those above 7 included, gives
  // 1.
  if (octet >= 1 && octet <= 5) return octet;
  if (octet == 6) return 7;
  if (octet == 7) return 6;
  return 1;
}

int CouleurMotPkTp(const std::string& mot) {
  // The result is the word's index: CONNECT 0, BLACK 1 … GREEN 7; an unknown word gives 1.
  // LitPolylignes makes no polyline for 0.
  static const char* const mots[] = {"CONNECT", "BLACK", "GRAY", "BROWN", "BLUE", "RED", "ORANGE", "GREEN"};
  for (int i = 0; i < 8; ++i)
    if (mot == mots[i]) return i;
  return 1;
}

// --- TCoupeImport ---------------------------------------------------------------------------

void TCoupeImport::AjusteEnveloppe(const TPointTopo& p) {
  // Both the plan and the elevation boxes grow from the same point; Contient reads only the pair
  // of its drawing.
  XEnvMin = std::min(XEnvMin, p.X);
  XEnvmax = std::max(XEnvmax, p.X);
  YEnvmin = std::min(YEnvmin, p.Y);
  YEnvMax = std::max(YEnvMax, p.Y);
  SlhEnvMin = std::min(SlhEnvMin, p.SlH);
  SlhEnvmax = std::max(SlhEnvmax, p.SlH);
  ZEnvmin = std::min(ZEnvmin, p.Z);
  ZEnvMax = std::max(ZEnvMax, p.Z);
}

bool TCoupeImport::Contient(double x, double y, bool alti) const {
  // Strict bounds: a box still reduced to the section's centre contains nothing, so a section can
  // take polylines only after AjouteHabiCoupes or a polyline has widened it.
  if (alti) return x > SlhEnvMin && x < SlhEnvmax && y > ZEnvmin && y < ZEnvMax;
  return x > XEnvMin && x < XEnvmax && y > YEnvmin && y < YEnvMax;
}

// --- tImportPocketTopo ------------------------------------------------------------------------

tImportPocketTopo::tImportPocketTopo(survey::TReseau* reseau) : TImportSaufTPRB(reseau) { EstNoTop = true; }

tImportPocketTopo::~tImportPocketTopo() = default;

drawing::TViseesDeRef tImportPocketTopo::ViseesCavite() const { return drawing::TViseesDeRef(&ACavite->Visees); }

// Each "DATE" line opens a new staged trip with DistoX instruments; the date is kept only when
// year, month and day all read as integers and EncodeDate accepts them, else the trip keeps no
// date. Lines other than DATE and DECLINATION are accepted unread.
bool tImportPocketTopo::LitLigneTripPkTp(const std::string& ligne, size_t numeroLigne) {
  const std::string t = foundation::OteBlancs(ligne);
  if (CommencePar(t, "DATE")) {
    TLeverImport* l = AjouteLeverImport();
    l->InstrAz = l->InstrL = l->InstrP = "DistoX";
    std::string reste = foundation::OteBlancs(std::string_view(t).substr(4));
    int32_t a = 0, m = 0, j = 0;
    const std::string sa = foundation::ExtraitChamp(reste, '-');
    const std::string sm = foundation::ExtraitChamp(reste, '-');
    foundation::TDateTime d = 0;
    if (foundation::LitEntier(sa, a) && foundation::LitEntier(sm, m) && foundation::LitEntier(reste, j) &&
        foundation::EncodeDate(a, m, j, d))
      l->DateLev = d;
  } else if (CommencePar(t, "DECLINATION")) {
    // A declination before any DATE line returns false without a message; TraiteLignes then calls
    // the file unreadable.
    if (LeversImportes.empty()) return false;
    // Without a value the declination stays 0; a value that is no number,
    // or past a turn, is refused.
    const size_t blanc = t.find(' ');
    // The value is the text after the first blank, trimmed; "DECLINATION" alone gives an empty
    // text.
    const std::string texte = blanc == std::string::npos ? std::string() : foundation::OteBlancs(t.substr(blanc + 1));
    double v = 0;
    // The empty text is the only mark of a missing value here, read as 0; a value is checked in
    // degrees, within one turn either way.
    if (LitLecture(texte, v, {""}) == TexteLecture::Illisible || !DeclinaisonPossible(v, false))
      return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, ChampLecture::Declinaison,
                                                           texte));
    // It applies to the last trip opened, not to every trip.
    LeversImportes.back()->Decli = v;
  }
  return true;
}

// Maps each name to the distinct stations bearing it, each pointer once: the cave's entrance
// first, then the network's import entrance, then the ends of the shots in their order. front() is
// therefore the entrance when it bears the name.
std::unordered_map<std::string, std::vector<TPointSpeleo*>> tImportPocketTopo::StationsParNom() const {
  std::unordered_map<std::string, std::vector<TPointSpeleo*>> noms;
  std::unordered_set<const TPointSpeleo*> vus;
  auto ajoute = [&](TPointSpeleo* p) {
    // Null ends are skipped; vus keeps a station met through several shots from being listed
    // again.
    if (p && vus.insert(p).second) noms[p->DesignPTopo].push_back(p);
  };
  ajoute(ACavite->LEntree());
  if (Reseau) ajoute(Reseau->EntreeImport);
  for (TVisee* v : ACavite->Visees) {
    ajoute(v->PointStation);
    ajoute(v->PointVise);
  }
  return noms;
}

// Checks the first `nombres` tab fields of a sketch line: even indices are X, odd ones Y. A
// missing field gives an empty text, which is Illisible because no mark of a missing value is
// given, and is refused as "aucune valeur".
bool tImportPocketTopo::VerifieNombresCroquis(const std::string& ligne, size_t nombres, size_t numeroLigne) {
  const std::vector<std::string> champs = ChampsTab(ligne);
  for (size_t i = 0; i < nombres; ++i) {
    const std::string texte = i < champs.size() ? foundation::OteBlancs(champs[i]) : std::string();
    double v = 0;
    const ChampLecture champ = i % 2 == 0 ? ChampLecture::CoordX : ChampLecture::CoordY;
    if (LitLecture(texte, v) != TexteLecture::Nombre)
      return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numeroLigne, champ, texte));
    // A number past the drawing bounds is refused with its own message, filled with the file, the
    // line number and the text.
    if (!drawing::CoordonneeDansLesBornes(v)) {
      const std::string numero = foundation::EntierEnStr(static_cast<int64_t>(numeroLigne));
      return RefuseLecture(*this, foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::ImportCroquisHorsBornes),
                                                              {NomFichierImport, numero, texte}));
    }
  }
  return true;
}

// Stages one shot per DATA line with at least 5 fields (station, target, azimuth, slope, length);
// shorter lines are skipped. False when no shot was staged.
bool tImportPocketTopo::LitViseesPkTp() {
  // The cave's first shot of each (station, target) pair.
  std::unordered_map<std::string, TVisee*> premieres;
  for (TVisee* v : ACavite->Visees)
    if (v->PointStation && v->PointVise)
      premieres.emplace(v->PointStation->DesignPTopo + '\t' + v->PointVise->DesignPTopo, v);
  const auto stations = StationsParNom();
  for (size_t n = 0; n < ViseesStr.size(); ++n) {
    const std::string& ligne = ViseesStr[n];
    // The DATA header is stored with its lines and skipped here.
    if (CleLigne(ligne) == "DATA") continue;
    const std::vector<std::string> champs = ChampsTab(ligne);
    if (champs.size() < 5) continue;
    // A shot needs its trip: one before any "DATE" line cannot be read.
    if (LeversImportes.empty()) return FichierIllisible();
    TViseeImport* vi = AjouteViseeImport();
    vi->DesignStat = champs[0];
    vi->DesignVis = champs[1];
    // An empty target makes the shot a splay.
    vi->ViHabi = vi->DesignVis.empty();
    vi->LeverTmp = LeversImportes.back().get();
    // Azimuth, slope and length: numbers, of possible readings.
    const size_t numero = n < lignesVisees_.size() ? lignesVisees_[n] : 0;
    const ChampLecture champs3[] = {ChampLecture::Azimut, ChampLecture::Pente, ChampLecture::Longueur};
    double* valeurs[] = {&vi->Az, &vi->P, &vi->L};
    for (size_t k = 0; k < 3; ++k)
      if (LitLecture(champs[2 + k], *valeurs[k]) == TexteLecture::Illisible)
        return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numero, champs3[k],
                                                             foundation::OteBlancs(champs[2 + k])));
    if (const ChampLecture refus = LectureImpossible(*vi); refus != ChampLecture::Aucun) {
      // The refused field is mapped back to its column: azimuth column 2, slope 3, any other field
      // the length in column 4.
      const size_t k = refus == ChampLecture::Azimut ? 0 : refus == ChampLecture::Pente ? 1 : 2;
      return RefuseLecture(*this, MessageLectureImpossible(NomFichierImport, numero, refus,
                                                           foundation::OteBlancs(champs[2 + k])));
    }
    // A '<' anywhere on the line marks the shot as reversed in the elevation.
    vi->CoupeInversee = ligne.find('<') != std::string::npos;
    if (vi->ViHabi) {
      const auto it = stations.find(vi->DesignStat);
      // A splay starts from the first station of its name (the entrance first, when it bears that
      // name); an unknown name leaves PtOrig null.
      if (it != stations.end()) vi->PtOrig = it->second.front();
    } else {
      const auto it = premieres.find(vi->DesignStat + '\t' + vi->DesignVis);
      if (it != premieres.end()) {
        // A leg is tied to the cave's first shot of the same pair and takes its two ends; an
        // unmatched leg keeps null ends and is left out of the placement.
        vi->ViseeCor = it->second;
        vi->PtOrig = it->second->PointStation;
        vi->PtExtrem = it->second->PointVise;
      }
    }
  }
  return !ViseesImportes.empty();
}

// Makes a PocketTopo drawing over the cave's shots, with the oriented elevation's type and the
// cave's first trip as reference. Without the cave's drawing annex the drawing is dropped and
// UnDessinPkTp is null: sections are then not made and leftover polylines are discarded.
void tImportPocketTopo::CreeDessinPkTp() {
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(ACavite.get());
  auto d = std::make_unique<drawing::TDessinPkTp>();
  d->DefViseesDeRef(ViseesCavite());
  d->pktpDessinAltiOr.TypeDeDessin = foundation::TTypeDeDessin::tddAltiOr;
  if (ACavite->Levers.Count() > 0) {
    d->indLever = 0;
    d->LeverDeRef = ACavite->Levers.First();
  }
  if (annexe) {
    if (annexe->LeDessinAltiOr) annexe->LeDessinAltiOr->AngleCoupeProj = 3 * Pi / 2;
    d->DessinAltiRef = annexe->LeDessinAltiOr;
    UnDessinPkTp = annexe->DessinsPkTp.Add(std::move(d));
  } else {
    UnDessinPkTp = nullptr;
  }
}

// Gives stations drawing coordinates: the drawn shot lines (start x, y, end x, y) are read,
// stations drawn in the STATIONS part take their drawn point, and the others are computed from
// their neighbours' positions and the shot readings. In the elevation the lines are also kept and
// the staged shots' ends recorded.
bool tImportPocketTopo::PlaceStations(bool alti) {
  auto stations = StationsParNom();
  // The drawn shot lines.
  std::vector<TObjBiPoint> lignes;
  for (const std::string& ligne : alti ? ShotsAltiStr : ShotsPlaniStr) {
    if (CleLigne(ligne) == "SHOTS") continue;
    double v[4];
    // A line without four numbers makes the file unreadable.
    if (!LitNombres(ChampsTab(ligne), v, 4)) return FichierIllisible();
    TObjBiPoint b;
    b.PtDeb = drawing::PointPlan(v[0], v[1]);
    b.PtExtr = drawing::PointPlan(v[2], v[3]);
    lignes.push_back(b);
  }
  // Every still unmarked station of the name takes the drawn point; a later line for the same name
  // finds them marked and changes nothing.
  const auto place = [&](std::vector<TPointSpeleo*>& memeNom, double x, double y) {
    for (TPointSpeleo* p : memeNom)
      if (!p->Marque) {
        PlaceStation(*p, alti, x, y);
        p->Marque = true;
      }
  };
  if (!PourStationsDessinees(alti ? StationsAltiStr : StationsPlaniStr, stations, place)) return FichierIllisible();
  // The others from their neighbours, in passes over the matched shots; a
  // station computed but not snapped still counts as placed, so the passes
  // end.
  const TGrilleDeparts grille(lignes);
  std::vector<TViseeImport*> visees;
  std::vector<std::pair<TPointSpeleo*, TPointSpeleo*>> bouts;
  // Only staged shots with both ends known take part, so splays and unmatched legs are left out.
  for (auto& vi : ViseesImportes)
    if (vi->PtOrig && vi->PtExtrem) {
      visees.push_back(vi.get());
      bouts.push_back({vi->PtOrig, vi->PtExtrem});
    }
  PlaceParPasses(bouts, [&](size_t i) {
    const TViseeImport* vi = visees[i];
    const TPointSpeleo* o = vi->PtOrig;
    // Example: L = 10, P = 30° gives h ≈ 8.66 and a vertical step of 5; in the plan with Az = 90°
    // the step is (8.66, 0).
    const double h = vi->L * std::cos(vi->P * DegVersRad);
    double da, db;
    if (alti) {
      // In the elevation the horizontal length runs along the developed distance, backwards for a
      // reversed shot.
      da = vi->CoupeInversee ? -h : h;
      db = vi->L * std::sin(vi->P * DegVersRad);
    } else {
      da = h * std::sin(vi->Az * DegVersRad);
      db = h * std::cos(vi->Az * DegVersRad);
    }
    // From the marked origin the target is origin + step; from a marked target the origin is
    // target - step.
    TPointSpeleo* nouveau = o->Marque ? vi->PtExtrem : vi->PtOrig;
    double a, b;
    PositionStation(o->Marque ? *o : *vi->PtExtrem, alti, a, b);
    const double signe = o->Marque ? 1 : -1;
    a += signe * da;
    b += signe * db;
    // The result snaps to a drawn line's start when one is near; otherwise the computed position
    // is kept, as the comment above states.
    grille.Accroche(a, b);
    PlaceStation(*nouveau, alti, a, b);
  });
  if (alti) {
    // Only the elevation's lines are kept, for CalculeSensViseesAlti; the plan's are dropped.
    ShotsAltiCoord = std::move(lignes);
    for (auto& vi : ViseesImportes) {
      if (!vi->PtOrig) continue;
      vi->SlhOrig = vi->PtOrig->Slh;
      vi->ZOrig = vi->PtOrig->Z;
      vi->LhVisee = vi->L * std::cos(vi->P * DegVersRad);
      // A splay has no end station, so its end is its origin plus its horizontal length and
      // height; a leg takes its target's placed position.
      if (vi->ViHabi) {
        vi->SlhExtrem = vi->SlhOrig + vi->LhVisee;
        vi->ZExtrem = vi->ZOrig + vi->L * std::sin(vi->P * DegVersRad);
      } else if (vi->PtExtrem) {
        vi->SlhExtrem = vi->PtExtrem->Slh;
        vi->ZExtrem = vi->PtExtrem->Z;
      }
    }
  }
  return true;
}

TCoupeImport* tImportPocketTopo::LaCoupeImport(int i) const {
  // Null for a negative index or one past the list.
  return i < 0 || static_cast<size_t>(i) >= CoupesImport.size() ? nullptr : CoupesImport[static_cast<size_t>(i)].get();
}

void tImportPocketTopo::CreeCoupe(TPointSpeleo* station, double x, double y, bool alti) {
  // Nothing is made without a drawing or a station.
  if (!UnDessinPkTp || !station) return;
  const drawing::TViseesDeRef visees = ViseesCavite();
  auto coupe = std::make_unique<drawing::TCoupePkTp>();
  coupe->LesViseesDessin = visees;
  coupe->PointPosition->Xhab = x;
  coupe->PointPosition->Yhab = y;
  coupe->PointPosition->ChercheViseeRef(visees);
  // The position point is the drawn one; the section's point is the station's placed position in
  // the current drawing, so stations must be placed first.
  PositionStation(*station, alti, coupe->PointDeCoupe->Xhab, coupe->PointDeCoupe->Yhab);
  coupe->PointDeCoupe->ChercheViseeRef(visees);
  coupe->LegendeCoupe = station->DesignPTopo;
  coupe->StationRef = station;
  coupe->UnDessinPkTp = UnDessinPkTp;
  coupe->CoupePkTpPlani = !alti;
  auto ci = std::make_unique<TCoupeImport>();
  ci->PtCentre = drawing::PointPlan(x, y);
  // The envelope starts as the drawn point on both pairs of axes and grows with AjouteHabiCoupes
  // and AjoutePolys.
  ci->XEnvMin = ci->XEnvmax = ci->SlhEnvMin = ci->SlhEnvmax = x;
  ci->YEnvmin = ci->YEnvMax = ci->ZEnvmin = ci->ZEnvMax = y;
  ci->UneCoupe = (alti ? UnDessinPkTp->pktpCoupesAlti : UnDessinPkTp->pktpCoupesPlani).Add(std::move(coupe));
  // The import record is kept until AjoutePolys clears the list.
  CoupesImport.push_back(std::move(ci));
}

void tImportPocketTopo::CreeCoupePlani(TPointSpeleo* station, double x, double y) { CreeCoupe(station, x, y, false); }

void tImportPocketTopo::CreeCoupeAlti(TPointSpeleo* station, double slh, double z) { CreeCoupe(station, slh, z, true); }

// The first drawn line of a name only marks the name's first station, its place; each later line
// for that name makes a cross section of that station at the drawn point.
bool tImportPocketTopo::CreeCoupesStations(bool alti) {
  auto stations = StationsParNom();
  const auto coupe = [&](std::vector<TPointSpeleo*>& memeNom, double x, double y) {
    TPointSpeleo* p = memeNom.front();
    if (!p->Marque)
      p->Marque = true;
    else
      CreeCoupe(p, x, y, alti);
  };
  if (!PourStationsDessinees(alti ? StationsAltiStr : StationsPlaniStr, stations, coupe)) return FichierIllisible();
  return true;
}

// A drawn shot line starting exactly at a section's centre (the same numbers as read) adds its end
// to the section's points and widens its box; every section with that centre takes it. Unreadable
// lines are skipped here.
void tImportPocketTopo::AjouteHabiCoupes(bool alti) {
  if (CoupesImport.empty()) return;
  std::map<std::pair<double, double>, std::vector<TCoupeImport*>> centres;
  for (auto& ci : CoupesImport) centres[{ci->PtCentre.X, ci->PtCentre.Y}].push_back(ci.get());
  for (const std::string& ligne : alti ? ShotsAltiStr : ShotsPlaniStr) {
    if (CleLigne(ligne) == "SHOTS") continue;
    double v[4];
    if (!LitNombres(ChampsTab(ligne), v, 4)) continue;
    const auto it = centres.find({v[0], v[1]});
    if (it == centres.end()) continue;
    const TPointTopo fin = drawing::PointPlan(v[2], v[3]);
    for (TCoupeImport* ci : it->second) {
      ci->LesPoints.push_back(fin);
      ci->AjusteEnveloppe(fin);
    }
  }
}

void tImportPocketTopo::CreePoly(int couleur) {
  // The new polyline is owned by ListePolylignes and becomes the target of AjoutePointPoly.
  auto l = std::make_unique<drawing::TObjetDonneesBasique>();
  l->CouleurPkTp = couleur;
  l->MotifDessin = const_cast<drawing::TObjetTrait*>(drawing::TraitCroquis(couleur - 100));
  NouvellePolyligne = l.get();
  ListePolylignes.push_back(std::move(l));
}

void tImportPocketTopo::AjoutePointPoly(double x, double y) {
  // Points met with no current polyline are dropped.
  if (!NouvellePolyligne) return;
  auto p = std::make_unique<drawing::TPointDessin>();
  p->Xhab = x;
  p->Yhab = y;
  p->ChercheViseeRef(ViseesCavite());
  // A point is kept only when it found a reference shot; otherwise it is discarded.
  if (p->VisRefDessin) NouvellePolyligne->Points.Add(std::move(p));
}

bool tImportPocketTopo::LitPolylignes(bool alti) {
  int couleur = 0;
  NouvellePolyligne = nullptr;
  for (const std::string& ligne : alti ? PolysAltiStr : PolysPlaniStr) {
    if (CleLigne(ligne) == "POLYLINE") {
      // The colour word is taken at column 9, 8 characters; a line too short for it gives an empty
      // word, read as colour 1.
      couleur = CouleurMotPkTp(foundation::OteBlancs(std::string_view(ligne).substr(std::min<size_t>(9, ligne.size()), 8)));
      // CONNECT (0) opens no polyline: the points that follow are read and checked, then dropped.
      if (couleur != 0)
        CreePoly(couleur);
      else
        NouvellePolyligne = nullptr;
      continue;
    }
    double v[2];
    // Any line other than a POLYLINE header must give two numbers, or the file is unreadable.
    if (!LitNombres(ChampsTab(ligne), v, 2)) return FichierIllisible();
    if (couleur != 0) AjoutePointPoly(v[0], v[1]);
  }
  return true;
}

void tImportPocketTopo::AjoutePolys(bool alti) {
  // Polylines are scanned from the last so that erasing one keeps the indices still to visit
  // valid. A polyline goes to the first section, in CoupesImport order, whose box holds any one of
  // its points.
  if (EstNoTop)
    for (size_t i = ListePolylignes.size(); i-- > 0;) {
      drawing::TObjetDonneesBasique& poly = *ListePolylignes[i];
      TCoupeImport* prise = nullptr;
      for (auto& ci : CoupesImport) {
        for (const drawing::TPointDessin* p : poly.Points)
          if (ci->Contient(p->Xhab, p->Yhab, alti)) {
            prise = ci.get();
            break;
          }
        if (prise) break;
      }
      if (!prise) continue;
      const drawing::TPointDessin& pos = *prise->UneCoupe->PointPosition;
      const TPointTopo P = drawing::PointPlan(pos.Xhab, pos.Yhab);
      for (drawing::TPointDessin* p : poly.Points) {
        const TPointTopo q = drawing::PointPlan(p->Xhab, p->Yhab);
        // Each point is re-expressed as angle and distance from the section's position point and
        // detached from its shot; the box widens, which can let the same section take polylines
        // visited after this one.
        p->AngleHab = alti ? foundation::AzimutAlti(P, q) : foundation::AzimutXY(P, q);
        p->LHab = alti ? foundation::DistanceAlti(P, q) : foundation::DistanceXY(P, q);
        p->VisRefDessin = nullptr;
        prise->AjusteEnveloppe(q);
      }
      prise->UneCoupe->AjouteDonneesDessin(std::move(ListePolylignes[i]));
      ListePolylignes.erase(ListePolylignes.begin() + static_cast<std::ptrdiff_t>(i));
    }
  // Leftover polylines get their checksums and go to the plan or the elevation drawing; without a
  // drawing they are destroyed by the clear below.
  if (UnDessinPkTp) {
    drawing::TListeDonneesSVG& dessin = alti ? UnDessinPkTp->pktpDessinAltiOr : UnDessinPkTp->pktpDessinPlani;
    for (auto& poly : ListePolylignes) {
      poly->CalculeSommesCtrl();
      dessin.AjouteDonneesDessin(std::move(poly));
    }
  }
  ListePolylignes.clear();
  NouvellePolyligne = nullptr;
  // Sections are cleared so that the elevation starts with none of the plan's.
  CoupesImport.clear();
}

void tImportPocketTopo::AjoutePolysPlani() { AjoutePolys(false); }

void tImportPocketTopo::AjoutePolysAlti() { AjoutePolys(true); }

// Ties each cave shot to the first free drawn elevation line whose height span and developed span
// are each at most 0.1 short of the shot's; each line is taken once. A tied shot gets its drawing
// direction and joins the reference long profile when the drawing is one.
void tImportPocketTopo::CalculeSensViseesAlti() {
  std::vector<bool> prises(ShotsAltiCoord.size(), false);
  size_t premiereLibre = 0;
  drawing::TDonneesCoupeLong* ref = UnDessinPkTp ? dynamic_cast<drawing::TDonneesCoupeLong*>(UnDessinPkTp->DessinAltiRef)
                                                 : nullptr;
  if (!ShotsAltiCoord.empty())
    for (TVisee* v : ACavite->Visees) {
      const TPointSpeleo* S = v->PointStation;
      const TPointSpeleo* T = v->PointVise;
      if (!S || !T) continue;
      const double dz = std::fabs(T->Z - S->Z), ds = std::fabs(T->Slh - S->Slh);
      while (premiereLibre < prises.size() && prises[premiereLibre]) ++premiereLibre;
      for (size_t k = premiereLibre; k < ShotsAltiCoord.size(); ++k) {
        if (prises[k]) continue;
        const TObjBiPoint& l = ShotsAltiCoord[k];
        if (dz - std::fabs(l.PtExtr.Y - l.PtDeb.Y) < 0.1 && ds - std::fabs(l.PtExtr.X - l.PtDeb.X) < 0.1) {
          prises[k] = true;
          // Only a shot without a closure value can be attached.
          v->Accrochable = v->ValeurBouclage == nullptr;
          const int d = v->PtCalc == T ? 2 : -2;
          // Example: S.Slh = 0, T.Slh = 5 and PtCalc == T give 2; the same shot computed from S
          // gives -2.
          v->SensDessinCoupeOr = S->Slh <= T->Slh ? d : -d;
          if (ref) ref->AjouteViseeCoupe(v);
          break;
        }
      }
    }
  // The splays: the first remaining line drawn from their station.
  if (!ShotsAltiCoord.empty())
    for (TVisee* v : ACavite->Visees)
      for (survey::TViseeHabi* h : v->ViseesHabi) {
        const TPointSpeleo* S = h->PtStation();
        if (!S) continue;
        const double p = h->pente * DegVersRad;
        const double zFin = S->Z + h->Long * std::sin(p), lh = std::fabs(h->Long * std::cos(p));
        while (premiereLibre < prises.size() && prises[premiereLibre]) ++premiereLibre;
        for (size_t k = premiereLibre; k < ShotsAltiCoord.size(); ++k) {
          if (prises[k]) continue;
          const TObjBiPoint& l = ShotsAltiCoord[k];
          // A splay's line must start at its station (developed distance within 0.01, height
          // within 0.1), end at its computed height within 0.1, and span at least its horizontal
          // length less 0.1; its direction is that of the line.
          if (std::fabs(l.PtDeb.X - S->Slh) < 0.01 && std::fabs(l.PtDeb.Y - S->Z) < 0.1 &&
              std::fabs(l.PtExtr.Y - zFin) < 0.1 && lh - std::fabs(l.PtExtr.X - l.PtDeb.X) < 0.1) {
            prises[k] = true;
            h->SensDessinCoupeOr = l.PtExtr.X > l.PtDeb.X ? 2 : -2;
            break;
          }
        }
      }
  // Attachment stays off until TraiteLignes or ConstruitCroquis turns it back on. With no lines
  // kept, no shot is tied and only this flag changes.
  ACavite->Visees.AccrocheToutesVisees = false;
}

bool tImportPocketTopo::TraiteLignes() {
  // Sections change on their keyword lines; the parts of a sketch change only inside PLAN or
  // ELEVATION, and each of those resets the part.
  enum class Section { Aucune, Fix, Trip, Data, Plan, Elevation };
  enum class Partie { Aucune, Stations, Shots, Polylignes };
  Section section = Section::Aucune;
  Partie partie = Partie::Aucune;
  lignesVisees_.clear();
  for (size_t n = 0; n < LignesFichier.size(); ++n) {
    const std::string& ligne = LignesFichier[n];
    // Blank lines are skipped and do not change section.
    if (foundation::OteBlancs(ligne).empty()) continue;
    const std::string cle = CleLigne(ligne);
    if (cle == "FIX") {
      section = Section::Fix;
    } else if (cle == "TRIP") {
      section = Section::Trip;
    } else if (cle == "DATA") {
      section = Section::Data;
    } else if (cle == "PLAN") {
      section = Section::Plan;
      partie = Partie::Aucune;
    } else if (cle == "ELEVATIO") {
      section = Section::Elevation;
      partie = Partie::Aucune;
    } else if (section == Section::Plan || section == Section::Elevation) {
      // These keyword lines are stored with the part they open, which is why the readers of the
      // parts skip them.
      if (cle == "STATIONS") partie = Partie::Stations;
      if (cle == "SHOTS") partie = Partie::Shots;
      if (cle == "POLYLINE") partie = Partie::Polylignes;
    }
    const bool plan = section == Section::Plan;
    // A line of numbers of a sketch: each a number, within the bound of
    // every drawing import.
    if ((section == Section::Plan || section == Section::Elevation) && partie != Partie::Aucune &&
        cle != "STATIONS" && cle != "SHOTS" && cle != "POLYLINE" &&
        !VerifieNombresCroquis(ligne, partie == Partie::Shots ? 4 : 2, n + 1))
      return false;
    switch (section) {
      case Section::Trip:
        // When the trip line already refused (Abandon), the refusal stands; otherwise the file is
        // called unreadable.
        if (!LitLigneTripPkTp(ligne, n + 1)) return Abandon ? false : FichierIllisible();
        break;
      case Section::Data:
        ViseesStr.push_back(ligne);
        lignesVisees_.push_back(n + 1);
        break;
      case Section::Plan:
      case Section::Elevation:
        if (partie == Partie::Stations) (plan ? StationsPlaniStr : StationsAltiStr).push_back(ligne);
        if (partie == Partie::Shots) (plan ? ShotsPlaniStr : ShotsAltiStr).push_back(ligne);
        if (partie == Partie::Polylignes) (plan ? PolysPlaniStr : PolysAltiStr).push_back(ligne);
        break;
      default: break;
    }
  }
  // The raw lines are no longer needed once sorted.
  LignesFichier.clear();
  if (!LitViseesPkTp()) return false;

  // The stations take their coordinates: the cave is in the network for the
  // computation only, whatever happens.
  {
    // The cave is moved into the network for the computation; Retire's destructor finds it from
    // the end of the list and extracts it back into ACavite when the block is left.
    survey::TCavite* c = Reseau->Cavites.Add(std::move(ACavite));
    struct Retire {
      tImportPocketTopo& lecteur;
      survey::TCavite* c;
      ~Retire() {
        auto& cavites = lecteur.Reseau->Cavites;
        for (int i = cavites.Count() - 1; i >= 0; --i)
          if (cavites.UnObjet(i) == c) {
            lecteur.ACavite = cavites.Extract(i);
            break;
          }
      }
    } retire{*this, c};
    // The computation gives the stations their X, Y, Z and Slh.
    Reseau->CalculeReseau();
  }
  CreeDessinPkTp();
  // The entrance's computed coordinates are saved because the sketch placement overwrites them;
  // they are restored at the end.
  TPointSpeleo* entree = ACavite->LEntree();
  const double ex = entree ? entree->X : 0, ey = entree ? entree->Y : 0, ez = entree ? entree->Z : 0,
               es = entree ? entree->Slh : 0;
  {
    foundation::GardeTypeDessin type(foundation::TTypeDeDessin::tddPlani);
    // Stations are placed before sections are made, since a section takes its station's placed
    // position, and drawn-shot ends are added before polylines are read and assigned.
    if (!PlaceStations(false) || !CreeCoupesStations(false)) return false;
    AjouteHabiCoupes(false);
    {
      drawing::GardeIndexVisees index;
      if (!LitPolylignes(false)) return false;
    }
    AjoutePolysPlani();
  }
  {
    foundation::GardeTypeDessin type(foundation::TTypeDeDessin::tddAltiOr);
    if (!PlaceStations(true)) return false;
    // The elevation directions need the placed stations, so this runs after PlaceStations and
    // before the sections.
    CalculeSensViseesAlti();
    if (!CreeCoupesStations(true)) return false;
    AjouteHabiCoupes(true);
    {
      drawing::GardeIndexVisees index;
      if (!LitPolylignes(true)) return false;
    }
    AjoutePolysAlti();
  }
  ACavite->Visees.AccrocheToutesVisees = true;
  if (entree) {
    entree->X = ex;
    entree->Y = ey;
    entree->Z = ez;
    entree->Slh = es;
  }
  return true;
}

// --- TImportFichierTop: the sketch --------------------------------------------------------

void TImportFichierTop::CoordonneesProvisoires() {
  // Marks are cleared so that the origin chosen below is the only marked station when placement
  // starts.
  for (TVisee* v : ACavite->Visees) {
    if (v->PointStation) v->PointStation->Marque = false;
    if (v->PointVise) v->PointVise->Marque = false;
  }
  if (Reseau->EntreeImport) Reseau->EntreeImport->Marque = false;
  // The sketch's origin is the station of the file's first shot, also when
  // the survey hangs from another origin (second pass).
  TPointSpeleo* depart = nullptr;
  for (const auto& vi : ViseesImportes) {
    const TVisee* v = vi->ViseeCor;
    if (!v || !v->PointStation || !v->PointVise) continue;
    // When the staged shot names the cave shot's target as its station, the cave shot runs the
    // other way and its target is the origin.
    depart = v->PointVise->DesignPTopo == vi->DesignStat && v->PointStation->DesignPTopo != vi->DesignStat
                 ? v->PointVise
                 : v->PointStation;
    break;
  }
  // Without a matched staged shot the origin is the station of the cave's first shot; without any
  // shot nothing is placed.
  if (!depart && ACavite->Visees.First()) depart = ACavite->Visees.First()->PointStation;
  if (!depart) return;
  depart->X = depart->Y = depart->Z = depart->Slh = 0;
  depart->Marque = true;
  std::vector<TVisee*> visees;
  std::vector<std::pair<TPointSpeleo*, TPointSpeleo*>> bouts;
  for (TVisee* v : ACavite->Visees)
    if (v->PointStation && v->PointVise) {
      // Reduced, so that its computed lengths let it take sketch points.
      v->CalculeVisee();
      visees.push_back(v);
      bouts.push_back({v->PointStation, v->PointVise});
    }
  // A station no chain of shots reaches keeps its old coordinates and stays unmarked.
  PlaceParPasses(bouts, [&](size_t i) {
    const TVisee* v = visees[i];
    TPointSpeleo* S = v->PointStation;
    TPointSpeleo* T = v->PointVise;
    // The sketch is drawn in the device's frame: measured azimuth, no
    // declination.
    const double az = v->Az * DegVersRad, p = v->pente * DegVersRad;
    const double h = v->Long * std::cos(p);
    const double dx = h * std::sin(az), dy = h * std::cos(az), dz = v->Long * std::sin(p);
    // The developed step is the horizontal length times the shot's SensDessinCoupeOr.
    const double ds = v->SensDessinCoupeOr * h;
    const double signe = S->Marque ? 1 : -1;
    const TPointSpeleo* de = S->Marque ? S : T;
    TPointSpeleo* vers = S->Marque ? T : S;
    vers->X = de->X + signe * dx;
    vers->Y = de->Y + signe * dy;
    vers->Z = de->Z + signe * dz;
    vers->Slh = de->Slh + signe * ds;
  });
}

void TImportFichierTop::LitPolygoneTop(const TPolyligneTop& poly) {
  // The byte colour is turned into a drawing colour; the points go to the new polyline only when
  // they find a reference shot.
  CreePoly(CouleurCroquisTop(poly.Couleur));
  for (const TPointCroquisTop& p : poly.Points) AjoutePointPoly(p.X, p.Y);
}

void TImportFichierTop::LitCoupeTop(const TCoupeTop& coupe, bool alti,
                                    const std::unordered_map<std::string, TPointSpeleo*>& stations) {
  const auto it = stations.find(coupe.Station);
  // A section whose station is unknown is skipped.
  if (it == stations.end()) return;
  if (alti)
    CreeCoupeAlti(it->second, coupe.Position.X, coupe.Position.Y);
  else
    CreeCoupePlani(it->second, coupe.Position.X, coupe.Position.Y);
}

// Sections are tried in order; one takes the polyline when at least four fifths of its points lie
// strictly closer to its position than to their current reference. The points are then re-based on
// it and their distances updated, so a later section must beat it; the last to take it is
// returned.
TCoupeImport* TImportFichierTop::AffecteCoupePolyligne(drawing::TObjetDonneesBasique& poly, bool alti) {
  TCoupeImport* prise = nullptr;
  const int n = poly.Points.Count();
  if (n == 0) return nullptr;
  // Each point's distance to its reference shot (or to the section that took
  // it), and the polyline's box: a section farther from the box than the
  // largest of those distances cannot take a single point.
  std::vector<double> dRef(static_cast<size_t>(n));
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0, dMax = 0;
  for (int i = 0; i < n; ++i) {
    const drawing::TPointDessin* p = poly.Points.UnObjet(i);
    const TPointTopo q = drawing::PointPlan(p->Xhab, p->Yhab);
    dRef[static_cast<size_t>(i)] = p->VisRefDessin ? DistanceViseePlan(*p->VisRefDessin, q, alti) : p->LHab;
    dMax = std::max(dMax, dRef[static_cast<size_t>(i)]);
    // The first point opens the box.
    xmin = i == 0 ? p->Xhab : std::min(xmin, p->Xhab);
    xmax = i == 0 ? p->Xhab : std::max(xmax, p->Xhab);
    ymin = i == 0 ? p->Yhab : std::min(ymin, p->Yhab);
    ymax = i == 0 ? p->Yhab : std::max(ymax, p->Yhab);
  }
  for (auto& ci : CoupesImport) {
    const drawing::TPointDessin& pos = *ci->UneCoupe->PointPosition;
    const double bx = std::max({xmin - pos.Xhab, 0.0, pos.Xhab - xmax});
    const double by = std::max({ymin - pos.Yhab, 0.0, pos.Yhab - ymax});
    // Every point lies at least as far from the position as the box does, so a box at dMax or
    // farther cannot win a single point; a NaN distance also skips the section.
    if (!(std::hypot(bx, by) < dMax)) continue;
    const TPointTopo P = drawing::PointPlan(pos.Xhab, pos.Yhab);
    int plusPres = 0;
    for (int i = 0; i < n; ++i) {
      const drawing::TPointDessin* p = poly.Points.UnObjet(i);
      const TPointTopo q = drawing::PointPlan(p->Xhab, p->Yhab);
      const double dPos = alti ? foundation::DistanceAlti(P, q) : foundation::DistanceXY(P, q);
      if (dRef[static_cast<size_t>(i)] > dPos) ++plusPres;
    }
    // Example: 5 points need 4 closer; 3 points need all 3.
    if (plusPres > 0 && 5 * plusPres >= 4 * n) {
      dMax = 0;
      for (int i = 0; i < n; ++i) {
        drawing::TPointDessin* p = poly.Points.UnObjet(i);
        const TPointTopo q = drawing::PointPlan(p->Xhab, p->Yhab);
        p->VisRefDessin = nullptr;
        p->AngleHab = alti ? foundation::AzimutAlti(P, q) : foundation::AzimutXY(P, q);
        p->LHab = alti ? foundation::DistanceAlti(P, q) : foundation::DistanceXY(P, q);
        dRef[static_cast<size_t>(i)] = p->LHab;
        dMax = std::max(dMax, p->LHab);
      }
      prise = ci.get();
    }
  }
  return prise;
}

void TImportFichierTop::RangePolylignesDansCoupes(bool alti) {
  if (CoupesImport.empty()) return;
  // From the last polyline, so that erasing keeps the indices still to visit valid.
  for (size_t i = ListePolylignes.size(); i-- > 0;) {
    TCoupeImport* prise = AffecteCoupePolyligne(*ListePolylignes[i], alti);
    if (!prise) continue;
    prise->UneCoupe->AjouteDonneesDessin(std::move(ListePolylignes[i]));
    ListePolylignes.erase(ListePolylignes.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The current polyline becomes the last one left, or none.
  NouvellePolyligne = ListePolylignes.empty() ? nullptr : ListePolylignes.back().get();
}

void TImportFichierTop::TransfereDessin(const TDessinTop& dessin, bool alti) {
  // Everything below runs under the drawing type of the plan or the elevation.
  foundation::GardeTypeDessin type(alti ? foundation::TTypeDeDessin::tddAltiOr : foundation::TTypeDeDessin::tddPlani);
  // The station of a section: that of the first staged shot naming it that
  // was placed on it (in this reader only splays carry their station).
  std::unordered_map<std::string, TPointSpeleo*> stations;
  for (const auto& vi : ViseesImportes) {
    // emplace keeps the first staged shot of each name.
    if (vi->PtOrig) stations.emplace(vi->DesignStat, vi->PtOrig);
    if (vi->PtExtrem) stations.emplace(vi->DesignVis, vi->PtExtrem);
  }
  {
    drawing::GardeIndexVisees index;
    for (const TPolyligneTop& p : dessin.Polylignes) LitPolygoneTop(p);
    for (const TCoupeTop& c : dessin.Coupes) LitCoupeTop(c, alti, stations);
  }
  // Polylines are given to sections once all sections exist; the rest go to the drawing.
  RangePolylignesDansCoupes(alti);
  if (alti)
    AjoutePolysAlti();
  else
    AjoutePolysPlani();
}

void TImportFichierTop::ConstruitCroquis() {
  CreeDessinPkTp();
  if (!UnDessinPkTp) return;
  // With no drawn lines kept, CalculeSensViseesAlti ties no shot and only turns attachment off.
  ShotsAltiCoord.clear();
  CalculeSensViseesAlti();
  // The text reader attaches all shots again before it ties its drawings;
  // so does this one, or no shot would take a point.
  ACavite->Visees.AccrocheToutesVisees = true;
  // The import entrance's coordinates are saved, X and Y also copied to XD and YD, because the
  // provisional coordinates overwrite them; they are restored at the end.
  TPointSpeleo* E = Reseau->EntreeImport;
  double ex = 0, ey = 0, ez = 0, es = 0;
  if (E) {
    E->XD = ex = E->X;
    E->YD = ey = E->Y;
    ez = E->Z;
    es = E->Slh;
  }
  // Stations take sketch-frame coordinates before either drawing is transferred, the plan first,
  // then the elevation.
  CoordonneesProvisoires();
  TransfereDessin(DessinPlan, false);
  TransfereDessin(DessinCoupe, true);
  if (E) {
    E->X = ex;
    E->Y = ey;
    E->Z = ez;
    E->Slh = es;
  }
}

}  // namespace formats
