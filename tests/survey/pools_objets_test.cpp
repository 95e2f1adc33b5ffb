// The pools of shots, splays and stations: a document read through them
// writes back the same bytes at every level, a large cave takes a few chunks
// and takes the same again when it is read a second time, its objects stay
// valid when they are deleted one by one or outlive their cave, and a shot
// of a derived class too large for a slot comes from the heap (the sanitised
// build reports any use of a freed slot).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/flux.h"
#include "platform/files.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/reseau_aleatoire.h"
#include "tests/survey/environnement_document.h"

namespace {

using namespace survey;
using testsupport::DossierTemp;

std::string Ecrit(TReseau& r) {
  foundation::TFluxMemoire flux;
  EXPECT_TRUE(r.Ecrit(flux));
  return flux.Octets();
}

std::string Fixture(int niveau) {
  return std::string(GRAVELUNE_SOURCE_DIR) + "/tests/survey/fixtures/document/reseau_" + std::to_string(niveau) + ".cav";
}

// The chunks of the pools of shots, splays and stations.
size_t TranchesDesPools() {
  size_t n = 0;
  for (const auto& p : TValeurVisee::Pools().Pools()) n += p.Tranches();
  for (const auto& p : TPointSpeleo::Pools().Pools()) n += p.Tranches();
  return n;
}

int ObjetsDe(const TCavite& c) {
  int n = 0;
  for (const TGalerie* g : c.Galeries) n += g->Points.Count();
  for (const TVisee* v : c.Visees) n += 1 + v->ViseesHabi->Count();
  return n;
}

// Every level the reader takes (the shots read with the caves' other objects
// up to level 508, before them from 509 on): read, written, read again,
// written again, the same bytes.
TEST(PoolsObjets, EcritureLectureEcritureIdentiquesAChaqueNiveau) {
  for (const int niveau : {503, 505, 508, 509, 510, 511}) {
    testsurvey::EnvironnementDocument env;
    DossierTemp d;
    auto r = OuvreReseau(Fixture(niveau));
    ASSERT_TRUE(r) << niveau;
    const std::string premier = Ecrit(*r);
    r.reset();
    const std::string chemin = d.Fichier("w1.cav");
    ASSERT_TRUE(platform::WriteFileAtomic(chemin, premier));
    auto r2 = OuvreReseau(chemin);
    ASSERT_TRUE(r2) << niveau;
    EXPECT_EQ(Ecrit(*r2), premier) << niveau;
    EXPECT_TRUE(env.Dialogues.Messages().empty()) << niveau;
  }
}

// A generated cave of 3,000 shots of every kind: read back through the
// pools, the same bytes, and read again after it is freed in the chunks it
// took; then shots deleted one by one by the editing commands,
// and the document still written as a network without them.
TEST(PoolsObjets, GrandeCaviteEnTranchesPuisSuppressions) {
  if (foundation::PoolsContournes()) GTEST_SKIP() << "GRAVELUNE_SANS_POOL";
  std::string octets;
  {
    testsurvey::ReseauCalcul n;
    TCavite* c = testsurvey::GenereCaviteAleatoire(n, {.Visees = 3000, .Graine = 3});
    for (int i = 0; i < c->Visees.Count(); i += 7) {
      auto h = std::make_unique<TViseeHabi>();
      h->Az = 90;
      h->Long = 1.5;
      c->LaVisee(i)->AjouteViseeHabi(std::move(h));
    }
    // The reader recalls the active cave without making it active.
    n.R().LaCaviteActive = nullptr;
    octets = Ecrit(n.R());
  }
  testsurvey::EnvironnementDocument env;
  DossierTemp d;
  const std::string chemin = d.Fichier("grand.cav");
  ASSERT_TRUE(platform::WriteFileAtomic(chemin, octets));
  auto r = OuvreReseau(chemin);
  ASSERT_TRUE(r);
  EXPECT_EQ(Ecrit(*r), octets);
  TCavite* c = r->UneCavite(1);
  ASSERT_EQ(c->Visees.Count(), 3000);
  const size_t tranches = TranchesDesPools();
  EXPECT_GE(tranches, 3u);
  EXPECT_GE(ObjetsDe(*c), 6000);
  r.reset();
  r = OuvreReseau(chemin);
  ASSERT_TRUE(r);
  EXPECT_EQ(TranchesDesPools(), tranches) << "the second reading takes the chunks the first took";
  c = r->UneCavite(1);

  // The last shots of the walk (ends of branches) deleted, each with its end.
  r->LaCaviteActive = c;
  for (int k = 0; k < 50; ++k) {
    TVisee* v = c->LaVisee(c->Visees.Count() - 1);
    ASSERT_TRUE(c->SupprimeVisee(v, false));
    c->EffaceViseesSupprimees();
    c->EffacePointsMarques();
  }
  EXPECT_EQ(c->Visees.Count(), 2950);
  r->LaCaviteActive = nullptr;
  const std::string apres = Ecrit(*r);
  ASSERT_TRUE(platform::WriteFileAtomic(chemin, apres));
  r.reset();
  auto r2 = OuvreReseau(chemin);
  ASSERT_TRUE(r2);
  EXPECT_EQ(r2->UneCavite(1)->Visees.Count(), 2950);
  EXPECT_EQ(Ecrit(*r2), apres);
}

// Objects made beside a cave outlive it (a merge or an import moves them to
// another); a freed shot's slot is given to the next shot; a shot of a class
// larger than the pools' slots comes from the heap and goes back there.
TEST(PoolsObjets, ObjetsHorsCaviteEtClasseDerivee) {
  testsurvey::EnvironnementDocument env;
  std::unique_ptr<TPointSpeleo> p;
  std::unique_ptr<TVisee> v;
  {
    TCavite c;
    p = std::make_unique<TPointSpeleo>();
    v = std::make_unique<TVisee>();
    auto libre = std::make_unique<TPointSpeleo>();  // freed while the cave lives
    libre->DesignPTopo = "éphémère, un nom assez long pour le tas";
  }
  p->DesignPTopo = "un nom plus long que la petite chaîne interne";
  v->PointStation = p.get();
  v->Long = 12.5;
  EXPECT_EQ(v->PointStation->DesignPTopo, "un nom plus long que la petite chaîne interne");

  if (!foundation::PoolsContournes()) {
    auto w = std::make_unique<TVisee>();
    const void* place = w.get();
    w.reset();
    EXPECT_EQ(std::make_unique<TVisee>().get(), place);
  }

  class ViseeAnnotee : public TVisee {
   public:
    std::string Notes[8];
  };
  EXPECT_EQ(TValeurVisee::Pools().PoolPour(sizeof(ViseeAnnotee)), nullptr);
  const size_t vivantes = TValeurVisee::Pools().Pools()[1].Vivants();
  {
    std::unique_ptr<TValeurVisee> a = std::make_unique<ViseeAnnotee>();
    static_cast<ViseeAnnotee&>(*a).Notes[7] = "une note plus longue que la petite chaîne interne";
    if (!foundation::PoolsContournes()) {
      EXPECT_EQ(TValeurVisee::Pools().Pools()[1].Vivants(), vivantes);
    }
  }
  v.reset();
  p.reset();
}

}  // namespace
