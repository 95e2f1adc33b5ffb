// The spatial index of the layers against the scans it replaces: on layers
// of lines, circles, fills, snap points and objects without a box, laid on
// a coarse lattice so that many distances tie, the nearest-object search
// (unbounded and within a radius), the snap search and the frame selection
// give what a scan of the lists gives, after every kind of change the
// window makes (additions, removals, moved points, objects taken out for
// editing and put back) and after changes made behind the index's back (a
// layer emptied, a list reordered).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>

#include "drawing/calque.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/point_compo.h"
#include "tests/views/windows/outils_fenetres.h"

namespace {

using namespace essaifenetres;
using drawing::TObjetDessin;

// An object measured at a fixed distance, without points (the index gives
// it to every search).
class ObjetSansBoite : public TObjetDessin {
 public:
  explicit ObjetSansBoite(double d) : d_(d) { EstAffiche = true; }
  void DessineCetObjet(platform::Canvas&) override {}
  bool EstValidable() const override { return true; }
  void DistanceObjet(int32_t, int32_t, drawing::TInfoObjet& info) override { info.D = d_; }

 private:
  double d_;
};

class IndexObjets : public Fenetres {
 protected:
  IndexObjets() : f_(800, 600) {
    // 2 pixels a metre: a pixel is 500 drawing units.
    auto& v = foundation::ContexteFoundation().Vue;
    v.EchelleVue = 2;
    v.XDebVue = 0;
    v.YDebVue = 300;
    f_.SetSelectable(views::EnsembleTypes({odCompos, odPtLever, odDessin, odHabillage, odTexte}));
  }
  // A position of the lattice: 20 m steps over the 400 x 300 m view.
  foundation::TPoint Noeud() {
    std::uniform_int_distribution<int32_t> x(0, 20), y(0, 15);
    return {x(alea_) * 20000, y(alea_) * 20000};
  }
  TObjetDessin* NouvelObjet() {
    static constexpr TypeObjetDessin calques[] = {odDessin, odHabillage, odTexte};
    const int genre = std::uniform_int_distribution<int>(0, 9)(alea_);
    const TypeObjetDessin k = calques[std::uniform_int_distribution<int>(0, 2)(alea_)];
    std::unique_ptr<drawing::TDessinBasique> o;
    if (genre == 0) {
      o = std::make_unique<drawing::TDessinCercle>(&trait_);
      o->AjoutePoint(Noeud());
      foundation::TPoint p = o->PointsList[0].PointLoc();
      p.X += 20000;
      o->AjoutePoint(p);
    } else {
      o = std::make_unique<drawing::TDessinLigne>(&trait_);
      const int n = std::uniform_int_distribution<int>(1, 5)(alea_);
      for (int i = 0; i < n; ++i) o->AjoutePoint(Noeud());
    }
    o->EstAffiche = true;
    TObjetDessin* ajoute = f_.AjouteObjetDessin(k, std::move(o));
    // A copy at the same place: a tie with the one before.
    if (genre == 1) {
      auto copie = std::make_unique<drawing::TDessinLigne>(&trait_);
      static_cast<const drawing::TDessinBasique*>(ajoute)->DupliquePoints(*copie);
      copie->EstAffiche = true;
      f_.AjouteObjetDessin(k, std::move(copie));
    }
    return ajoute;
  }
  void Remplit(int lignes) {
    for (int i = 0; i < lignes; ++i) NouvelObjet();
    for (int i = 0; i < lignes; ++i) {
      foundation::TPointTopo sol;
      foundation::DessinVersPtTopo(Noeud(), sol);
      auto c = std::make_unique<drawing::TPointCompo>(sol.X, sol.Y);
      c->EstAffiche = i % 7 != 0;
      f_.AjouteObjetDessin(odCompos, std::move(c));
    }
    for (double d : {5e6, 7e6}) f_.AjouteObjetDessin(odPtLever, std::make_unique<ObjetSansBoite>(d));
    // A fill over the first lines of the drawing.
    auto rempli = std::make_unique<drawing::TDessinRemplissage>(&trait_);
    for (const auto& o : f_.LeCalque(odDessin).ObjetsDessines)
      if (auto* l = dynamic_cast<drawing::TDessinLigne*>(o.get()); l && rempli->ListeLignes.size() < 3)
        rempli->ListeLignes.push_back(l);
    rempli->EstAffiche = true;
    f_.AjouteObjetDessin(odDessin, std::move(rempli));
  }
  // A drawn object of a layer, at random (none when the layer is empty).
  TObjetDessin* UnObjet(TypeObjetDessin k) {
    auto& l = f_.LeCalque(k).ObjetsDessines;
    for (int essai = 0; essai < 20 && !l.empty(); ++essai) {
      TObjetDessin* o = l[std::uniform_int_distribution<size_t>(0, l.size() - 1)(alea_)].get();
      if (!o->EstRemplissage()) return o;
    }
    return nullptr;
  }
  // The fills of the layer no longer bound by a freed line.
  void OteDesRemplis(const TObjetDessin* o) {
    for (const auto& r : f_.LeCalque(odDessin).ObjetsDessines)
      if (auto* rempli = dynamic_cast<drawing::TDessinRemplissage*>(r.get()))
        std::erase(rempli->ListeLignes, o);
  }
  // The snap search of a scan of the layer.
  const drawing::TPointCompo* CompoParcours(int32_t x, int32_t y, double rayon) {
    const drawing::TPointCompo* trouve = nullptr;
    double plusPetite = -1;
    for (const auto& o : f_.LeCalque(odCompos).ObjetsDessines) {
      drawing::TInfoObjet info;
      o->DistanceObjet(x, y, info);
      if (info.D < 0 || (plusPetite >= 0 && info.D > plusPetite)) continue;
      plusPetite = info.D;
      if (info.D > rayon) continue;
      if (const auto* c = dynamic_cast<const drawing::TPointCompo*>(o.get())) trouve = c;
    }
    return trouve;
  }
  void DeselectionneTout() {
    for (TypeObjetDessin k : {odDessin, odHabillage, odTexte}) f_.LeCalque(k).DeselectTout();
  }
  // Every search at many pixels, and frames, against the scans.
  void Compare(const char* etape) {
    SCOPED_TRACE(etape);
    std::uniform_int_distribution<int32_t> px(-50, 850), py(-50, 650);
    std::uniform_real_distribution<double> rayon(0, 30000);
    for (int i = 0; i < 150; ++i) {
      const int32_t x = px(alea_), y = py(alea_);
      drawing::TInfoObjet attendu, trouve;
      f_.ChercheObjetProcheParcours(x, y, attendu);
      f_.ChercheObjetProche(x, y, trouve);
      ASSERT_EQ(trouve.ObjetProche, attendu.ObjetProche) << x << " " << y;
      ASSERT_EQ(trouve.D, attendu.D);
      ASSERT_EQ(trouve.NatureObjet, attendu.NatureObjet);
      const double r = rayon(alea_);
      f_.ChercheObjetProcheDans(x, y, r, trouve);
      ASSERT_EQ(trouve.ObjetProche, attendu.D <= r ? attendu.ObjetProche : nullptr) << x << " " << y << " " << r;
      ASSERT_EQ(f_.CompoProche(x, y, r), CompoParcours(x, y, r)) << x << " " << y << " " << r;
    }
    for (int i = 0; i < 20; ++i) {
      const foundation::TPoint a = Noeud(), b = Noeud();
      const foundation::TRect cadre{std::min(a.X, b.X) - 3000, std::max(a.Y, b.Y) + 3000, std::max(a.X, b.X) + 3000,
                                    std::min(a.Y, b.Y) - 3000};
      for (TypeObjetDessin k : {odDessin, odHabillage, odTexte}) {
        std::vector<TObjetDessin*> parcours, index;
        DeselectionneTout();
        f_.LeCalque(k).SelectCadre(parcours, cadre);
        DeselectionneTout();
        f_.SelectCadreCalque(k, index, cadre);
        ASSERT_EQ(index, parcours);
      }
      DeselectionneTout();
    }
  }

  Noyau f_;
  std::mt19937 alea_{20260314};
  drawing::TObjetTrait trait_;
};

TEST_F(IndexObjets, MemesResultatsQueLesParcours) {
  f_.SetAffichable(views::EnsembleTypes({odDessin, odHabillage, odTexte}));
  Remplit(300);
  Compare("au départ");
  for (int tour = 0; tour < 4; ++tour) {
    // Added and removed through the window.
    for (int i = 0; i < 40; ++i) NouvelObjet();
    for (int i = 0; i < 30; ++i)
      if (TObjetDessin* o = UnObjet(i % 2 ? odDessin : odTexte)) {
        OteDesRemplis(o);
        f_.SupprimeObjetDessin(o);
      }
    Compare("ajouts et suppressions");
    // Points moved in place, told to the index.
    for (int i = 0; i < 30; ++i)
      if (auto* b = dynamic_cast<drawing::TDessinBasique*>(UnObjet(odHabillage))) {
        b->PointsList[0].FixePosition(Noeud().X, Noeud().Y);
        f_.ObjetDeplace(b);
      }
    Compare("points déplacés");
    // Taken out for editing, moved, put back at the end of its layer.
    if (auto* b = dynamic_cast<drawing::TDessinBasique*>(UnObjet(odDessin))) {
      f_.InitModif(b);
      b->EstAffiche = true;
      b->PointsList.back().FixePosition(Noeud().X, Noeud().Y);
      Compare("un objet en cours de modification");
      f_.FinModif(true);
    }
    Compare("remis dans son calque");
    // Behind the index's back: a removal by the layer, a list reordered.
    if (TObjetDessin* o = UnObjet(odTexte)) f_.LeCalque(odTexte).SupprimeObjet(o);
    auto& compos = f_.LeCalque(odCompos).ObjetsDessines;
    std::rotate(compos.begin(), compos.begin() + 1, compos.end());
    Compare("changements faits par les calques");
  }
  // A layer emptied and filled again with as many objects.
  const int n = f_.LeCalque(odTexte).NombreObjets();
  f_.EffaceCalque(odTexte);
  for (int i = 0; i < n; ++i) {
    auto l = std::make_unique<drawing::TDessinLigne>(&trait_);
    l->AjoutePoint(Noeud());
    l->AjoutePoint(Noeud());
    l->EstAffiche = true;
    f_.LeCalque(odTexte).AjouteObjet(std::move(l));
  }
  Compare("calque refait");
}

// Far from every object, the unbounded search still finds the nearest; an
// empty selection finds nothing; the bounded search stops at its radius.
TEST_F(IndexObjets, RechercheLoinDeTout) {
  const foundation::TPoint loin{400000000, -300000000};
  auto l = std::make_unique<drawing::TDessinLigne>(&trait_);
  l->AjoutePoint(loin);
  l->AjoutePoint({loin.X + 1000, loin.Y});
  l->EstAffiche = true;
  TObjetDessin* ligne = f_.AjouteObjetDessin(odDessin, std::move(l));
  drawing::TInfoObjet r;
  f_.ChercheObjetProche(400, 300, r);
  EXPECT_EQ(r.ObjetProche, ligne);
  drawing::TInfoObjet parcours;
  f_.ChercheObjetProcheParcours(400, 300, parcours);
  EXPECT_EQ(r.D, parcours.D);
  f_.ChercheObjetProcheDans(400, 300, 1e6, r);
  EXPECT_EQ(r.ObjetProche, nullptr);
  EXPECT_EQ(r.D, -1);
  f_.SetSelectable(views::EnsembleTypes({odTexte}));
  f_.ChercheObjetProche(400, 300, r);
  EXPECT_EQ(r.ObjetProche, nullptr);
}

}  // namespace
