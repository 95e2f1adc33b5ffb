/*
 * Computes a cave's statistics: lengths, shot counts and extreme stations per gallery, their
 * totals for the cave, the date of the last trip, and each operator's share. StatistiquesCavite
 * first gathers the cave's trips; only shots of those trips count toward dates and operators. It
 * then maps each station to its shot count from the entrance before building each gallery's
 * figures. Those gallery figures are merged into the cave totals and also kept in Galeries.
 */
#include "survey/statistiques.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "foundation/codage.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/operateur.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"

namespace survey {

TPrecisionPoint PrecisionDuPoint(const TPointSpeleo& p) {
  // The distance is the station's Slh, and the linear precision comes from PrecisTot.
  return {.Distance = p.Slh, .X = p.PrecisTotX, .Y = p.PrecisTotY, .Lineaire = p.PrecisTot(), .Z = p.PrecisTotZ};
}

namespace {

// The shots from the entrance to each station: a shot's end not yet reached
// takes one more than its origin, in the cave's shot order.
std::unordered_map<const TPointSpeleo*, int32_t> ViseesDepuisEntree(const TCavite& c) {
  std::unordered_map<const TPointSpeleo*, int32_t> n;
  n.reserve(static_cast<size_t>(c.Visees.Count()) * 2);
  for (const TVisee* v : c.Visees) {
    if (!v->PtCalc) continue;
    // operator[] inserts 0 for a new station, so 0 means "not yet reached"; a station reached
    // earlier keeps its first count.
    int32_t& fin = n[v->PtCalc];
    if (fin != 0) continue;
    const auto origine = n.find(v->PtOrigCalc);
    // For shots A→B then B→C, B gets 0+1 and C gets 1+1. An origin not yet reached counts as 0, so
    // a shot listed before the one reaching its origin gives 1.
    fin = (origine == n.end() ? 0 : origine->second) + 1;
  }
  return n;
}

TStatsGalerie StatsGalerie(const TGalerie& g, const std::unordered_map<const TPointSpeleo*, int32_t>& viseesPt) {
  TStatsGalerie s;
  s.Galerie = &g;
  const TVisee* premiere = g.PremiereVisee();
  // A gallery without a first shot starts at its first point, and its attachment is left unset.
  s.PointDepart = premiere ? premiere->PtOrigCalc : g.ThePoint(0);
  if (premiere && s.PointDepart) {
    if (s.PointDepart->EstPointSurface()) {
      s.Rattachement = TRattachement::Surface;
      s.PointRattach = s.PointDepart;
    } else if (const TGalerie* rattach = g.GalDeRattach()) {
      s.Rattachement = TRattachement::Galerie;
      s.GalerieRattach = rattach;
      s.PointRattach = g.PointRattach();
    } else {
      s.Rattachement = TRattachement::NonRattachee;
    }
  }
  // The extremes start at the departure station, so a gallery with no placed end station reports
  // that station.
  s.PtMinGal = s.PtMaxGal = s.PtLoinGal = s.PointDepart;
  for (const TVisee* v : g.ViseesDeLaGal) {
    // An excluded shot leaves the lengths but is counted apart, and its end station still competes
    // for the extremes.
    if (v->EstExclue()) {
      ++s.NbExcluesGal;
    } else {
      ++s.NbreViseesGal;
      s.TotalGalLP += v->LCalc;
      s.TotalGalLH += v->LhCalc;
    }
    // A station the computation could not place is no extreme.
    const TPointSpeleo* fin = v->PtCalc;
    if (!fin || fin->CoordonneesIndefinies()) continue;
    if (!s.PtMinGal || fin->Z < s.PtMinGal->Z) s.PtMinGal = fin;
    if (!s.PtMaxGal || fin->Z > s.PtMaxGal->Z) s.PtMaxGal = fin;
    if (!s.PtLoinGal || fin->Slh > s.PtLoinGal->Slh) s.PtLoinGal = fin;
  }
  if (s.PtMinGal) s.ZMinGal = s.PtMinGal->Z;
  if (s.PtMaxGal) s.ZMaxGal = s.PtMaxGal->Z;
  if (s.PtLoinGal) {
    const auto n = viseesPt.find(s.PtLoinGal);
    // A station absent from the map, never reached in shot order, gives 0.
    s.NbViseesPtLoin = n == viseesPt.end() ? 0 : n->second;
  }
  return s;
}

// The shares of the operators of the shots' trips, sorted by name.
std::vector<TPartOperateur> PartsOperateurs(const TCavite& c, const std::unordered_set<const TLever*>& levers) {
  struct Part {
    TPartOperateur valeurs;
    std::unordered_set<const TLever*> levers;
  };
  std::unordered_map<const TOperateur*, Part> parts;
  for (const TVisee* v : c.Visees) {
    if (!levers.count(v->LeLever)) continue;
    for (const TOperateur* o : v->LeLever->Operateurs) {
      if (!o) continue;
      Part& p = parts[o];
      p.valeurs.Operateur = o;
      ++p.valeurs.NbVisees;
      p.valeurs.LongTopo += v->LCalc;
      // The per-operator set counts each trip once, however many of its shots the operator took
      // part in.
      if (p.levers.insert(v->LeLever).second) ++p.valeurs.NbLevers;
    }
  }
  std::vector<std::pair<std::u16string, TPartOperateur>> tries;
  tries.reserve(parts.size());
  // The names are compared as UTF-16 code units.
  for (const auto& [o, p] : parts) tries.emplace_back(foundation::VersUtf16(o->DesignOpe), p.valeurs);
  // Names compared as the operator list sorts them; equal names keep a fixed
  // order through the operators' positions in the cave's first use.
  std::unordered_map<const TOperateur*, size_t> rang;
  for (const TVisee* v : c.Visees)
    if (levers.count(v->LeLever))
      for (const TOperateur* o : v->LeLever->Operateurs) rang.emplace(o, rang.size());
  std::sort(tries.begin(), tries.end(), [&rang](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return rang.at(a.second.Operateur) < rang.at(b.second.Operateur);
  });
  std::vector<TPartOperateur> r;
  r.reserve(tries.size());
  for (auto& [nom, p] : tries) r.push_back(p);
  return r;
}

}  // namespace

TStatistiquesCavite StatistiquesCavite(const TCavite& c) {
  TStatistiquesCavite s;
  std::unordered_set<const TLever*> levers;
  for (const TLever* l : c.Levers) levers.insert(l);

  bool dateReelle = false;
  for (const TVisee* v : c.Visees) {
    if (!levers.count(v->LeLever)) continue;
    // DateConnue is set by any shot of a listed trip, even one whose date is unfilled.
    s.DateConnue = true;
    const foundation::TDateTime d = v->LeLever->LaDate;
    if (d == foundation::DateNonRenseignee) continue;
    // The first real date is taken whatever DateDerLever held before; later ones replace it only
    // when they are later.
    if (!dateReelle || d > s.DateDerLever) s.DateDerLever = d;
    dateReelle = true;
  }
  // When no listed trip has a real date, the result is the unfilled date.
  if (s.DateConnue && !dateReelle) s.DateDerLever = foundation::DateNonRenseignee;

  const TPointSpeleo* premier = c.ListePoints.Count() > 0 ? c.LePoint(0) : nullptr;
  // Without a defined entrance, the first point stands in for it, and PtLoin starts there.
  s.Entree = c.LEntree() ? c.LEntree() : premier;
  s.PtMin = s.PtMax = premier;
  s.PtLoin = s.Entree;

  const auto viseesPt = ViseesDepuisEntree(c);
  s.Galeries.reserve(static_cast<size_t>(c.Galeries.Count()));
  for (const TGalerie* g : c.Galeries) {
    TStatsGalerie sg = StatsGalerie(*g, viseesPt);
    s.NbExclues += sg.NbExcluesGal;
    // A gallery with only excluded shots adds just its excluded count and its entry in Galeries;
    // its extremes are not merged.
    if (sg.NbreViseesGal > 0) {
      s.TotalLP += sg.TotalGalLP;
      s.TotalLH += sg.TotalGalLH;
      s.NbreVisees += sg.NbreViseesGal;
      if (sg.PtMinGal && (!s.PtMin || sg.PtMinGal->Z < s.PtMin->Z)) s.PtMin = sg.PtMinGal;
      if (sg.PtMaxGal && (!s.PtMax || sg.PtMaxGal->Z > s.PtMax->Z)) s.PtMax = sg.PtMaxGal;
      if (sg.PtLoinGal && (!s.PtLoin || sg.PtLoinGal->Slh > s.PtLoin->Slh)) s.PtLoin = sg.PtLoinGal;
    }
    s.Galeries.push_back(sg);
  }
  if (s.PtMin) s.Zmin = s.PtMin->Z;
  if (s.PtMax) s.Zmax = s.PtMax->Z;
  s.Operateurs = PartsOperateurs(c, levers);
  return s;
}

}  // namespace survey
