#pragma once
// The shot table's rows and a cave's shots written as text, for comparing
// the order of the rows with the cave's, and a splay added to a shot.
#include <memory>
#include <string>

#include "app/table/table_visees.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"

namespace testapp {

// The rows as "station>target" ("~target" for a splay of the shot ending there).
inline std::string Rangees(const app::TTableVisees& t) {
  std::string s;
  for (const survey::TValeurVisee* v : t.Lignes()) {
    if (!s.empty()) s += ' ';
    if (v->EstHabi) {
      s += "~" + static_cast<const survey::TViseeHabi*>(v)->ViseeDeRef->PointVise->DesignPTopo;
    } else {
      const auto* p = static_cast<const survey::TVisee*>(v);
      s += (p->PointStation ? p->PointStation->DesignPTopo : "?") + ">" + p->PointVise->DesignPTopo;
    }
  }
  return s;
}

// The cave's shots with their splays in cave order: what the rows must be.
inline std::string OrdreCavite(const survey::TCavite& c, bool habi) {
  std::string s;
  for (const survey::TVisee* v : c.Visees) {
    if (!s.empty()) s += ' ';
    s += (v->PointStation ? v->PointStation->DesignPTopo : "?") + ">" + v->PointVise->DesignPTopo;
    if (habi)
      for (int i = 0; i < v->ViseesHabi->Count(); ++i) s += " ~" + v->PointVise->DesignPTopo;
  }
  return s;
}

// A splay of 2 m added to the shot, from its target.
inline survey::TViseeHabi* Habi(survey::TVisee* v) {
  auto h = std::make_unique<survey::TViseeHabi>();
  h->RefPtStat = false;
  h->Long = 2;
  return v->AjouteViseeHabi(std::move(h));
}

}  // namespace testapp
