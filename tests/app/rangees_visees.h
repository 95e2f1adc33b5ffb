#pragma once
// The shot table's rows and a cave's shots written as text, for comparing
// the order of the rows with the cave's, a splay added to a shot, and the
// shots the shot dialog would make.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/table/table_visees.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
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

// The shot dialog's work in the tests, numbering the stations it makes:
// adding makes a new station "N<k>" after the source's end, in the active
// gallery; inserting before the source splices a new station "I<k>" into it.
struct CreationVisees {
  int stations = 0;

  survey::TValeurVisee* Ajoute(survey::TCavite& c, survey::TVisee* source) {
    auto p = std::make_unique<survey::TPointSpeleo>();
    p->DesignPTopo = "N" + std::to_string(++stations);
    p->GalduPt = c.LaGalerieActive;
    survey::TPointSpeleo* n = c.LaGalerieActive->Points.Add(std::move(p));
    auto v = std::make_unique<survey::TVisee>();
    v->PointStation = source ? source->PtCalc : c.LEntree();
    v->PointVise = n;
    v->Long = 3;
    survey::TVisee* cree = c.Visees.Add(std::move(v));
    c.ReGenereListePoints(false);
    c.AffecteLeversVisees();
    return cree;
  }

  survey::TValeurVisee* Insere(survey::TCavite& c, survey::TVisee* source) {
    EXPECT_TRUE(survey::ContexteSurvey().Document.InsertionVisee);
    auto p = std::make_unique<survey::TPointSpeleo>();
    p->DesignPTopo = "I" + std::to_string(++stations);
    p->GalduPt = source->PtCalc->GalduPt;
    survey::TPointSpeleo* n = p->GalduPt->Points.Add(std::move(p));
    auto v = std::make_unique<survey::TVisee>();
    v->PointStation = source->PointStation;
    v->PointVise = n;
    v->Long = 1;
    survey::TVisee* cree = c.Visees.Add(std::move(v));
    source->RemplaceExtremite(source->PointStation, n);
    c.ReGenereListePoints(false);
    c.AffecteLeversVisees();
    return cree;
  }
};

}  // namespace testapp
