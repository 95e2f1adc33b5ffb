#pragma once
// What the tests of the loop windows share: small caves with a junction to
// make, a loop and adjustments; the state of the network that a window must
// leave as it found it (its bytes as written, every station's X, Y and Z,
// DocumentModifie); a counter of network computations that can make the
// next one fail; the controls by objectName.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "foundation/flux.h"
#include "survey/compens.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "survey/rapport_calcul.h"
#include "tests/views/windows/outils_visu.h"
#include "views/windows/fiche_graphique.h"
#include "views/windows/fiche_visu_boucles.h"

namespace essaifenetres {

// What a window may not change when it goes.
struct EtatReseau {
  std::string Octets;
  std::map<std::string, std::array<double, 3>> Positions;  // "cave/station"
  bool Modifie = false;
};

inline std::map<std::string, std::array<double, 3>> Positions(const survey::TReseau& r) {
  std::map<std::string, std::array<double, 3>> m;
  for (const survey::TCavite* c : r.Cavites)
    for (const survey::TGalerie* g : c->Galeries)
      for (const survey::TPointSpeleo* p : g->Points) m[c->NomCavite + "/" + p->DesignPTopo] = {p->X, p->Y, p->Z};
  return m;
}

inline EtatReseau Etat(survey::TReseau& r) {
  EtatReseau e;
  foundation::TFluxMemoire flux;
  EXPECT_TRUE(r.Ecrit(flux));
  e.Octets = flux.Octets();
  e.Positions = Positions(r);
  e.Modifie = survey::ContexteSurvey().Document.DocumentModifie;
  return e;
}

inline void CompareEtats(const EtatReseau& avant, const EtatReseau& apres, const std::string& quoi) {
  EXPECT_TRUE(avant.Octets == apres.Octets) << quoi << " : le réseau écrit a changé";
  EXPECT_EQ(avant.Modifie, apres.Modifie) << quoi << " : DocumentModifie";
  ASSERT_EQ(avant.Positions.size(), apres.Positions.size()) << quoi;
  for (const auto& [nom, p] : avant.Positions) {
    const auto q = apres.Positions.find(nom);
    ASSERT_NE(q, apres.Positions.end()) << quoi << " " << nom;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(p[i], q->second[i]) << quoi << " " << nom << " coordonnée " << i;
  }
}

// Counts the passes of the network computations (each pass empties the loop
// list first); while Echec, a pass throws a runtime error at its start.
class CompteurCalculs {
 public:
  CompteurCalculs() : avant_(survey::ContexteSurvey().Calcul.Bouclages.VideBouclages) {
    survey::ContexteSurvey().Calcul.Bouclages.VideBouclages = [this] {
      ++Passes;
      if (Echec) throw std::runtime_error("calcul interrompu par le test");
      if (avant_) avant_();
    };
  }
  ~CompteurCalculs() { survey::ContexteSurvey().Calcul.Bouclages.VideBouclages = avant_; }
  CompteurCalculs(const CompteurCalculs&) = delete;
  CompteurCalculs& operator=(const CompteurCalculs&) = delete;

  int Passes = 0;
  bool Echec = false;

 private:
  std::function<void()> avant_;
};

// The window made as the program makes it, its network computed between
// the window's building and its creation as the document computes it (the
// tests' networks may be made without the document's links), shown at a
// size where the view can be clicked.
template <class F>
std::unique_ptr<F> Montre() {
  auto f = std::make_unique<F>(survey::ReseauDuDocument());
  {
    // The loops' window measures the misclosures: the report is on.
    std::optional<survey::GardeRapportCalcul> rapport;
    if constexpr (std::is_same_v<F, views::TFicheVisuBoucles>) rapport.emplace();
    if (survey::TReseau* r = f->Noyau().Reseau()) r->CalculeReseau();
    f->Noyau().Cree();
  }
  f->resize(1000, 760);
  f->show();
  QApplication::processEvents();
  return f;
}

template <class W>
W* Controle(QWidget& f, const char* nom) {
  W* w = f.findChild<W*>(nom);
  EXPECT_NE(w, nullptr) << nom;
  return w;
}

class Boucles : public Cavites {
 protected:
  // "Deux branches": E (surface, at the origin), E 1 2 due east (10 m
  // shots), and from 1 the branch B1 (10 m north) B2 (14 m south-east), whose
  // end B2 lies some 0.14 m from 2: the place where a junction belongs.
  survey::TCavite* DeuxBranches() {
    N.Surface("E", 0, 0, 0);
    survey::TCavite* c = N.Cavite("Deux branches");
    N.Visee(c, "E", "1", 90, 0, 10);
    N.Visee(c, "1", "2", 90, 0, 10);
    c->AjouteGalerie("Branche");
    N.Visee(c, "1", "B1", 0, 0, 10);
    N.Visee(c, "B1", "B2", 135, 0, 14);
    N.Regenere();
    N.R().CalculeReseau();
    return c;
  }

  // "Boucles": E1 (surface, at the origin) and 1 to 10 every 10 m due north,
  // adjusted at 10 onto J1 (0.5 m west of it); from 5 the branch a1 a2 a3 due
  // east, adjusted at a3 onto J2; from 3 the loop w1 (west) w2 (north) closed
  // on 4 by a shot 10.3 m long at 91°.
  survey::TCavite* AvecBoucles() {
    N.Surface("E1", 0, 0, 0);
    survey::TCavite* c = N.Cavite("Boucles");
    std::string avant = "E1";
    for (int i = 1; i <= 10; ++i) {
      N.Visee(c, avant, std::to_string(i), 0, 0, 10);
      avant = std::to_string(i);
    }
    c->AjouteGalerie("Est");
    N.Visee(c, "5", "a1", 90, 0, 10);
    N.Visee(c, "a1", "a2", 90, 0, 10);
    N.Visee(c, "a2", "a3", 90, 0, 10);
    c->AjouteGalerie("Ouest");
    N.Visee(c, "3", "w1", 270, 0, 10);
    N.Visee(c, "w1", "w2", 0, 1, 10);
    N.Visee(c, "w2", "4", 91, 0, 10.3);
    Compens(N.Point(c, "10"), N.Surface("J1", -0.5, 100, 0.2));
    Compens(N.Point(c, "a3"), N.Surface("J2", 30.3, 49.6, -0.1));
    N.Regenere();
    N.R().CalculeReseau();
    return c;
  }

  survey::TCompens* Compens(survey::TPointSpeleo* fin, survey::TPointSpeleo* juste) {
    auto a = std::make_unique<survey::TCompens>();
    a->PtFin = fin;
    a->PtJuste = juste;
    a->typeCompens = survey::CompensPlaniAlti;
    return N.R().Compensations.Add(std::move(a));
  }
};

}  // namespace essaifenetres
