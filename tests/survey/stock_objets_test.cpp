// The cave's store of shots, splays and stations read from a file: a document
// read through it writes back the same bytes at every level, a large cave
// takes a few blocks, and its objects stay valid when they are deleted one by
// one, moved to another cave or outlive their cave (the sanitised build
// reports any use of a freed place).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/flux.h"
#include "platform/files.h"
#include "survey/stock_objets.h"
#include "tests/support/dossier_temp.h"
#include "tests/survey/environnement_document.h"
#include "tests/survey/reseau_aleatoire.h"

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

int ObjetsDe(const TCavite& c) {
  int n = 0;
  for (const TGalerie* g : c.Galeries) n += g->Points.Count();
  for (const TVisee* v : c.Visees) n += 1 + v->ViseesHabi->Count();
  return n;
}

// Every level the reader takes (the shots read with the caves' other objects
// up to level 508, before them from 509 on): read, written, read again,
// written again, the same bytes.
TEST(StockObjets, EcritureLectureEcritureIdentiquesAChaqueNiveau) {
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
// store, in a few blocks, the same bytes; then shots deleted one by one by the
// editing commands, and the document still written as a network without them.
TEST(StockObjets, GrandeCaviteEnBlocsPuisSuppressions) {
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
  const size_t blocs = NombreBlocsStock(c->StockObjets.Stock());
  EXPECT_GE(blocs, 1u);
  EXPECT_LT(blocs * 100, static_cast<size_t>(ObjetsDe(*c))) << blocs << " blocks";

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

// Objects cut from a cave's store outlive the cave (a merge or an import
// moves them to another): the store goes with the last of them, whichever
// goes last; nested guards give each store back in turn.
TEST(StockObjets, ObjetsSurviventALeurCavite) {
  testsurvey::EnvironnementDocument env;
  std::unique_ptr<TPointSpeleo> p;
  std::unique_ptr<TVisee> v;
  {
    TCavite c;
    GardeStock garde(c.StockObjets.Stock());
    p = std::make_unique<TPointSpeleo>();
    v = std::make_unique<TVisee>();
    auto libre = std::make_unique<TPointSpeleo>();  // freed while the cave lives
    libre->DesignPTopo = "éphémère, un nom assez long pour le tas";
    EXPECT_EQ(NombreBlocsStock(c.StockObjets.Stock()), 1u);
  }
  p->DesignPTopo = "un nom plus long que la petite chaîne interne";
  v->PointStation = p.get();
  v->Long = 12.5;
  EXPECT_EQ(v->PointStation->DesignPTopo, "un nom plus long que la petite chaîne interne");
  v.reset();
  p.reset();

  TCavite a, b;
  {
    GardeStock ga(a.StockObjets.Stock());
    {
      GardeStock gb(b.StockObjets.Stock());
      p = std::make_unique<TPointSpeleo>();
    }
    v = std::make_unique<TVisee>();
  }
  EXPECT_EQ(NombreBlocsStock(a.StockObjets.Stock()), 1u);
  EXPECT_EQ(NombreBlocsStock(b.StockObjets.Stock()), 1u);
}

}  // namespace
