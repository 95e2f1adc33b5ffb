#pragma once
// The fingerprint of a computed network: everything the computation leaves
// that a view, a writer or the user can see, written as text with every real
// as its bit pattern (so that the last bit of a coordinate counts), and its
// 64-bit FNV-1a hash.  Two computations of the same document give the same
// text only when they order the lists the same way, rank the shots the same
// way and place every station with the same floating-point results.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace testsurvey {

// The 64-bit FNV-1a hash of a text.
inline uint64_t HacheFnv(const std::string& texte) {
  uint64_t h = 14695981039346656037ull;
  for (const unsigned char o : texte) {
    h ^= o;
    h *= 1099511628211ull;
  }
  return h;
}

class EmpreinteCalcul {
 public:
  explicit EmpreinteCalcul(const survey::TReseau& r) {
    using namespace survey;
    for (const TCavite* c : r.Cavites) {
      Ligne("cavite " + c->NomCavite);
      Ligne("entrees");
      for (const TPointSpeleo* p : c->ListeEntrees) Point(*p);
      Ligne("points");
      for (const TPointSpeleo* p : c->ListePoints) Point(*p);
      for (const TGalerie* g : c->Galeries) {
        Ligne("galerie " + g->NomGalerie);
        for (const TPointSpeleo* p : g->Points) Texte(p->DesignPTopo + ' ');
        for (const TVisee* v : g->ViseesDeLaGal) Entier(v->IndexCav);
        Ligne({});
      }
      Ligne("visees");
      for (const TVisee* v : c->Visees) Visee(*v);
      for (const double x : {c->XMinCav, c->XMaxCav, c->YMinCav, c->YMaxCav, c->ZMinCav, c->ZMaxCav, c->SlMinCav,
                             c->SlMaxCav, c->PrecisCav})
        Reel(x);
      Ligne({});
    }
    for (const std::string& a : ContexteSurvey().Calcul.Avertissements) Ligne("avertissement " + a);
    for (const std::string& l : ContexteSurvey().Calcul.ListeRapportCalcul) Ligne("rapport " + l);
  }

  const std::string& Texte() const { return texte_; }

  uint64_t Hache() const { return HacheFnv(texte_); }

 private:
  void Texte(const std::string& t) { texte_ += t; }
  void Ligne(const std::string& t) { texte_ += t + '\n'; }
  void Entier(int64_t n) { texte_ += std::to_string(n) + ' '; }
  void Reel(double x) {
    char b[24];
    std::snprintf(b, sizeof b, "%016llx ", static_cast<unsigned long long>(std::bit_cast<uint64_t>(x)));
    texte_ += b;
  }
  static int32_t Rang(const survey::TVisee* v) { return v ? v->IndexCav : -2; }

  void Point(const survey::TPointSpeleo& p) {
    Texte(p.DesignPTopo + ' ');
    Entier(p.TypePoint);
    Entier(p.IndexPtCav);
    Entier(Rang(p.ViseeAvant));
    Entier(p.NbCalc);
    Entier(p.NbRatTot);
    Entier(p.NbRatGal);
    Entier(p.PtRattache);
    Texte(p.GalduPt ? p.GalduPt->NomGalerie + ' ' : std::string("- "));
    for (const double x : {p.X, p.Y, p.Z, p.ZCalc, p.Slh, p.Slp, p.SLAffichee, p.Dhh, p.Dhb, p.DzPt, p.PrecisX,
                           p.PrecisY, p.PrecisZ, p.PrecisTotX, p.PrecisTotY, p.PrecisTotZ, p.PrecisRelX,
                           p.PrecisRelY, p.PrecisRelZ, p.LGCalc, p.LDCalc})
      Reel(x);
    Texte("|");
    for (const survey::TVisee* v : p.LstVis) Entier(Rang(v));
    Entier(static_cast<int64_t>(p.LVHabi.size()));
    Ligne({});
  }

  void Visee(const survey::TVisee& v) {
    Entier(v.IndexCav);
    for (const survey::TPointSpeleo* p : {v.PointStation, v.PointVise, v.PtOrigCalc, v.PtCalc})
      Texte(p ? p->DesignPTopo + ' ' : std::string("- "));
    Entier(v.InvVisee);
    Entier(v.CodeTri);
    Entier(v.TypeRattachement);
    Entier(v.NumCompens);
    Entier(v.NumBoucle);
    Entier(v.MesuresImpossibles);
    for (const double x : {v.AzCalc, v.PCalc, v.LCalc, v.LhCalc, v.DhCalc, v.AngleTri, v.AngleHoriz, v.DeltaL,
                           v.DeltaH, v.AjustementZ, v.IncertX, v.IncertY, v.IncertZ})
      Reel(x);
    for (const survey::TViseeHabi* h : v.ViseesHabi)
      for (const double x : {h->X, h->Y, h->Z, h->SlH}) Reel(x);
    Ligne({});
  }

  std::string texte_;
};

}  // namespace testsurvey
