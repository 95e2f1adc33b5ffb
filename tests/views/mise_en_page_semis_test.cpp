// The working page set of a drawing view: pages created, deleted, moved,
// activated and turned, their extent on the ground at the print scale (a
// 32-bit denominator: 1:100000 keeps its value), one frame per page in the
// view's frame layer, and a set saved into a layout, written in a document,
// read back and loaded again.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "drawing/calque.h"
#include "foundation/contexte_foundation.h"
#include "foundation/flux.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "tests/support/garde_contextes.h"
#include "tests/survey/environnement_document.h"
#include "tests/views/outils_vues.h"
#include "views/contexte_views.h"
#include "views/dessin_page_semis.h"
#include "views/mise_en_page_semis.h"

using namespace views;

namespace {

// A view 2 pixels per metre whose left edge is 10 m and top edge 500 m from
// the drawing origin (1000, 2000): pixel (1, 1) is the ground point
// (1010.5, 2499.5).  A paper of 0.190 x 0.270 m at 1:1000.
constexpr double XPixel11 = 1000 + 10 + 0.5;
constexpr double YPixel11 = 2000 + 500 - 0.5;
// Frames place their page to the drawing unit (1 mm).
constexpr double ToleranceCadre = 0.0005 + 1e-9;

void PrepareVueEtPapier() {
  foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
  v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  v.Xmin = 1000;
  v.Ymin = 2000;
  v.EchelleVue = 2;
  v.XDebVue = 10;
  v.YDebVue = 500;
  TValFormat& f = ContexteViews().Formats.ValFormatCourant;
  f.LargP = 190;
  f.HautP = 270;
  f.LPageReal = 0.190;
  f.HPageReal = 0.270;
}

struct Contextes {
  Contextes() { PrepareVueEtPapier(); }
  testsupport::GardeContextes garde;
};

// The pages in list order, each named by its place when it was created.
std::vector<int> Ordre(const TMiseEnPageSemis& s, const std::vector<TPageSemis*>& creees) {
  std::map<const TPageSemis*, int> nom;
  for (size_t i = 0; i < creees.size(); ++i) nom[creees[i]] = static_cast<int>(i) + 1;
  std::vector<int> ordre;
  for (const TPageSemis* p : s.DefautMep->ListePages) ordre.push_back(nom.count(p) ? nom[p] : 0);
  return ordre;
}

// Pages numbered from 1, exactly one active (the set's), one frame per page
// in the layer, each on its own page.
void VerifieCoherence(const TMiseEnPageSemis& s, const drawing::TCalque& calque) {
  const int n = s.DefautMep->ListePages.Count();
  ASSERT_EQ(calque.NombreObjets(), n);
  int actives = 0;
  for (int i = 0; i < n; ++i) {
    const TPageSemis* p = s.LaPage(i);
    EXPECT_EQ(p->NumPage, i + 1);
    if (p->Active) {
      ++actives;
      EXPECT_EQ(p, s.PageActive);
      EXPECT_EQ(s.NumPageActive, i);
    }
    const auto* cadre = dynamic_cast<const TDessinPageSemis*>(p->UnDessinPage);
    ASSERT_NE(cadre, nullptr) << "page " << i + 1;
    EXPECT_EQ(cadre->LaPage(), p);
    EXPECT_EQ(cadre->CalqueObjet, &calque);
    EXPECT_NEAR(p->PointBasReel.X - p->PointHautReel.X, p->DimLpage, 2 * ToleranceCadre);
    EXPECT_NEAR(p->PointHautReel.Y - p->PointBasReel.Y, p->DimHpage, 2 * ToleranceCadre);
  }
  EXPECT_EQ(actives, 1);
}

// A set of n pages made with CreePage, each after the last.
std::vector<TPageSemis*> CreePages(TMiseEnPageSemis& s, int n) {
  std::vector<TPageSemis*> pages{s.LaPage(0)};
  while (static_cast<int>(pages.size()) < n) pages.push_back(s.CreePage());
  return pages;
}

}  // namespace

TEST(MiseEnPageSemis, NouveauJeuUnePageActiveSousLePixel11) {
  Contextes c;
  drawing::TCalque calque;
  EXPECT_FALSE(ContexteViews().Visu.MiseEnPageActive);
  {
    TMiseEnPageSemis s(&calque, 1000);
    EXPECT_TRUE(ContexteViews().Visu.MiseEnPageActive);
    EXPECT_EQ(foundation::ContexteFoundation().Impression.EchellePrn, 1000);
    ASSERT_EQ(s.NbrePages(), 0);
    EXPECT_EQ(s.DerPage(), s.LaPage(0));
    EXPECT_EQ(s.LaPage(0)->NumPage, 1);
    EXPECT_TRUE(s.LaPage(0)->Active);
    EXPECT_TRUE(s.LaPage(0)->Vertical);
    EXPECT_EQ(s.PageActive, s.LaPage(0));
    EXPECT_EQ(s.NumPageActive, 0);
    EXPECT_TRUE(s.DefautMep->ModifMEP);
    EXPECT_TRUE(s.EditionMep->ListePages.Vide());
    EXPECT_NEAR(s.LaPage(0)->PointHautReel.X, XPixel11, ToleranceCadre);
    EXPECT_NEAR(s.LaPage(0)->PointHautReel.Y, YPixel11, ToleranceCadre);
    VerifieCoherence(s, calque);
    // A second set (another view) keeps page mode up until both are gone.
    {
      drawing::TCalque autre;
      TMiseEnPageSemis s2(&autre, 500);
    }
    EXPECT_TRUE(ContexteViews().Visu.MiseEnPageActive);
  }
  EXPECT_FALSE(ContexteViews().Visu.MiseEnPageActive);
  // The frames went with their pages.
  EXPECT_EQ(calque.NombreObjets(), 0);
}

TEST(MiseEnPageSemis, SupprimerDeplacerActiver) {
  struct Cas {
    const char* nom;
    int pages;       // made one after the other
    int active;      // the page activated before the action (1-based)
    int suppression;  // 1: SupprimePage, 0: RenumerotePage(numero)
    int numero;
    std::vector<int> ordre;  // the pages afterwards, by creation
    int activeApres;         // by creation
    bool modifiee;           // ModifMEP afterwards (cleared before)
  };
  const Cas cas[] = {
      {"une seule page n'est pas supprimée", 1, 1, 1, 0, {1}, 1, false},
      {"supprimer la page 1 de 3 active l'ancienne page 2", 3, 1, 1, 0, {2, 3}, 2, true},
      {"supprimer la page 2 de 3 active la page 1", 3, 2, 1, 0, {1, 3}, 1, true},
      {"supprimer la page 3 de 3 active la page 2", 3, 3, 1, 0, {1, 2}, 2, true},
      {"page 1 de 4 vers 3", 4, 1, 0, 3, {2, 3, 1, 4}, 1, true},
      {"page 4 de 4 vers 1", 4, 4, 0, 1, {4, 1, 2, 3}, 4, true},
      {"page 2 de 4 vers elle-même", 4, 2, 0, 2, {1, 2, 3, 4}, 2, false},
      {"page 2 de 4 vers 9 va à la fin", 4, 2, 0, 9, {1, 3, 4, 2}, 2, true},
      {"page 3 de 4 vers 0 va au début", 4, 3, 0, 0, {3, 1, 2, 4}, 3, true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    Contextes c;
    drawing::TCalque calque;
    TMiseEnPageSemis s(&calque, 1000);
    const std::vector<TPageSemis*> pages = CreePages(s, k.pages);
    s.ActivePage(pages[static_cast<size_t>(k.active - 1)]);
    s.DefautMep->ModifMEP = false;
    if (k.suppression)
      s.SupprimePage();
    else
      s.RenumerotePage(k.numero);
    EXPECT_EQ(Ordre(s, pages), k.ordre);
    EXPECT_EQ(s.PageActive, pages[static_cast<size_t>(k.activeApres - 1)]);
    EXPECT_EQ(s.DefautMep->ModifMEP, k.modifiee);
    VerifieCoherence(s, calque);
  }
}

TEST(MiseEnPageSemis, ActiverLaPageKDonneNumPageActiveKMoinsUn) {
  Contextes c;
  drawing::TCalque calque;
  TMiseEnPageSemis s(&calque, 1000);
  const std::vector<TPageSemis*> pages = CreePages(s, 4);
  // The view's next-page key: page NumPageActive + 2, after the last the first.
  std::vector<int> parcours;
  for (int i = 0; i < 5; ++i) {
    s.ActivePage(s.LaPage((s.NumPageActive + 1) % (s.NbrePages() + 1)));
    parcours.push_back(s.PageActive->NumPage);
    EXPECT_EQ(s.NumPageActive, s.PageActive->NumPage - 1);
    VerifieCoherence(s, calque);
  }
  EXPECT_EQ(parcours, (std::vector<int>{1, 2, 3, 4, 1}));
  s.ActivePage(pages[2]);
  EXPECT_EQ(s.NumPageActive, 2);
}

TEST(MiseEnPageSemis, EtendueSelonEchelleEtOrientation) {
  struct Cas {
    const char* nom;
    int32_t echelle;
    bool tournee;
    double largeur, hauteur;  // ground metres east-west, north-south
  };
  const Cas cas[] = {
      {"1:1000 portrait", 1000, false, 190, 260},
      // Turned: the header band comes off the short side too.
      {"1:1000 tournée", 1000, true, 265, 180},
      {"1:100000 portrait", 100000, false, 19000, 26000},
      {"1:100000 tournée", 100000, true, 26500, 18000},
      {"1:250000 portrait", 250000, false, 47500, 65000},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    // Reached by a scale change and given at creation: the same extent.
    for (const bool aLaCreation : {false, true}) {
      Contextes c;
      drawing::TCalque calque;
      TMiseEnPageSemis s(&calque, aLaCreation ? k.echelle : 500);
      s.ChangeEchelle(k.echelle);
      EXPECT_EQ(foundation::ContexteFoundation().Impression.EchellePrn, k.echelle);
      if (k.tournee) s.TournePage(s.PageActive);
      const TPageSemis& p = *s.PageActive;
      EXPECT_EQ(p.Vertical, !k.tournee);
      EXPECT_NEAR(p.DimLpage, k.largeur, 1e-6);
      EXPECT_NEAR(p.DimHpage, k.hauteur, 1e-6);
      EXPECT_NEAR(p.PointBasReel.X - p.PointHautReel.X, k.largeur, 2 * ToleranceCadre);
      EXPECT_NEAR(p.PointHautReel.Y - p.PointBasReel.Y, k.hauteur, 2 * ToleranceCadre);
      VerifieCoherence(s, calque);
    }
  }
}

TEST(MiseEnPageSemis, ChangeEchelleALaMemeEchelleNeModifieRien) {
  Contextes c;
  drawing::TCalque calque;
  TMiseEnPageSemis s(&calque, 1000);
  CreePages(s, 3);
  s.DefautMep->ModifMEP = false;
  const double largeur = s.LaPage(1)->DimLpage;
  s.ChangeEchelle(1000);
  EXPECT_FALSE(s.DefautMep->ModifMEP);
  EXPECT_EQ(s.LaPage(1)->DimLpage, largeur);
  // Another scale resizes every page and marks the layout.
  s.ChangeEchelle(2000);
  EXPECT_TRUE(s.DefautMep->ModifMEP);
  for (const TPageSemis* p : s.DefautMep->ListePages) EXPECT_NEAR(p->DimLpage, 380, 1e-9);
  VerifieCoherence(s, calque);
  // Turning marks it too.
  s.DefautMep->ModifMEP = false;
  s.TournePage(s.LaPage(0));
  EXPECT_TRUE(s.DefautMep->ModifMEP);
}

// A very small scale and back: each page keeps its upper left corner at
// every scale, and gets back the corners it had, though its centre at
// 1:20,000,000 lies thousands of kilometres away, beyond the 32-bit drawing
// units; the frames follow their pages.
TEST(MiseEnPageSemis, TresPetiteEchelleEtRetour) {
  for (const int32_t petite : {20000000, 50000000, 2000000000}) {
    SCOPED_TRACE(petite);
    Contextes c;
    drawing::TCalque calque;
    TMiseEnPageSemis s(&calque, 500);
    const std::vector<TPageSemis*> pages = CreePages(s, 3);
    std::vector<std::pair<foundation::TPointTopo, foundation::TPointTopo>> avant;
    for (const TPageSemis* p : pages) avant.emplace_back(p->PointHautReel, p->PointBasReel);
    s.ChangeEchelle(petite);
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_NEAR(pages[i]->PointHautReel.X, avant[i].first.X, 1e-6) << "page " << i + 1;
      EXPECT_NEAR(pages[i]->PointHautReel.Y, avant[i].first.Y, 1e-6) << "page " << i + 1;
    }
    VerifieCoherence(s, calque);
    s.ChangeEchelle(500);
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_NEAR(pages[i]->PointHautReel.X, avant[i].first.X, 1e-6) << "page " << i + 1;
      EXPECT_NEAR(pages[i]->PointHautReel.Y, avant[i].first.Y, 1e-6) << "page " << i + 1;
      EXPECT_NEAR(pages[i]->PointBasReel.X, avant[i].second.X, 1e-6) << "page " << i + 1;
      EXPECT_NEAR(pages[i]->PointBasReel.Y, avant[i].second.Y, 1e-6) << "page " << i + 1;
    }
    VerifieCoherence(s, calque);
  }
}

TEST(MiseEnPageSemis, NouvellePageADemiPageApresLActive) {
  Contextes c;
  drawing::TCalque calque;
  TMiseEnPageSemis s(&calque, 1000);
  const std::vector<TPageSemis*> pages = CreePages(s, 3);
  // Page 1, turned, is made active: the new page comes right after it, half
  // a landscape page east and south, landscape too.
  s.TournePage(pages[0]);
  s.ActivePage(pages[0]);
  const foundation::TPointTopo coin = pages[0]->PointHautReel;
  s.DefautMep->ModifMEP = false;
  TPageSemis* nouvelle = s.CreePage();
  EXPECT_EQ(s.LaPage(1), nouvelle);
  EXPECT_EQ(s.PageActive, nouvelle);
  EXPECT_EQ(s.NumPageActive, 1);
  EXPECT_EQ(nouvelle->NumPage, 2);
  EXPECT_EQ(pages[1]->NumPage, 3);
  EXPECT_FALSE(nouvelle->Vertical);
  EXPECT_NEAR(nouvelle->PointHautReel.X, coin.X + 265.0 / 2, 2 * ToleranceCadre);
  EXPECT_NEAR(nouvelle->PointHautReel.Y, coin.Y - 180.0 / 2, 2 * ToleranceCadre);
  EXPECT_NEAR(nouvelle->DimLpage, 265, 1e-9);
  EXPECT_TRUE(s.DefautMep->ModifMEP);
  VerifieCoherence(s, calque);
  // In portrait, half of 190 x 260.
  s.ActivePage(pages[2]);
  TPageSemis* derniere = s.CreePage();
  EXPECT_EQ(s.DerPage(), derniere);
  EXPECT_TRUE(derniere->Vertical);
  EXPECT_NEAR(derniere->PointHautReel.X, pages[2]->PointHautReel.X + 95, 2 * ToleranceCadre);
  EXPECT_NEAR(derniere->PointHautReel.Y, pages[2]->PointHautReel.Y - 130, 2 * ToleranceCadre);
}

TEST(MiseEnPageSemis, SansCalqueLesPagesNOntPasDeCadre) {
  Contextes c;
  TMiseEnPageSemis s(nullptr, 1000);
  s.CreePage();
  s.TournePage(s.PageActive);
  s.SupprimePage();
  EXPECT_EQ(s.NbrePages(), 0);
  EXPECT_EQ(s.LaPage(0)->UnDessinPage, nullptr);
}

// A set of three pages (the second turned, the last moved to the front) at
// 1:100000, saved into a new layout of the plan list, written with the
// network through the document writer, read back and loaded into a new set.
TEST(MiseEnPageSemis, SauveeEcriteRelueChargee) {
  testsurvey::EnvironnementDocument env;
  PrepareVueEtPapier();
  auto reseau = std::make_unique<survey::TReseau>();
  reseau->Nom = "Pages";
  reseau->CreeCaviteSurface();
  // One surface point: a network without any point is reported as an empty
  // gallery.
  auto entree = std::make_unique<survey::TPointSpeleo>();
  entree->TypePoint = survey::PointSurface;
  entree->DesignPTopo = "E1";
  entree->GalduPt = reseau->UneCavite(0)->Galeries.First();
  reseau->LesPointsSurface()->Add(std::move(entree));
  foundation::TListeFichierBase* plans = ContexteViews().MisesEnPage.ListesMisesEnPage[0];
  ASSERT_NE(plans, nullptr);
  ASSERT_TRUE(plans->Vide());

  struct PageAttendue {
    double x, y;
    bool vertical;
    int32_t numero;
  };
  std::vector<PageAttendue> attendues;
  {
    drawing::TCalque calque;
    TMiseEnPageSemis s(&calque, 1000);
    s.ChangeEchelle(100000);
    CreePages(s, 3);
    s.TournePage(s.LaPage(1));
    s.RenumerotePage(1);
    s.DefautMep->Design = "Au 1/100000";
    s.DefautMep->Echelle = foundation::ContexteFoundation().Impression.EchellePrn;
    for (const TPageSemis* p : s.DefautMep->ListePages)
      attendues.push_back({p->PointHautReel.X, p->PointHautReel.Y, p->Vertical, p->NumPage});
    TMiseEnPage* sauvee = nullptr;
    ASSERT_TRUE(s.SauveMiseEnPage(sauvee));
    ASSERT_EQ(plans->Count(), 1);
    EXPECT_EQ(MiseEnPageDeListe(plans, 0), sauvee);
    EXPECT_FALSE(s.DefautMep->ModifMEP);
    EXPECT_FALSE(s.DefautMep->InitMEP);
    for (const TPageSemis* p : sauvee->ListePages) EXPECT_EQ(p->UnDessinPage, nullptr);
    // Saved again into the same layout: no new one.
    ASSERT_TRUE(s.SauveMiseEnPage(sauvee));
    EXPECT_EQ(plans->Count(), 1);
  }
  foundation::TFluxMemoire ecrit;
  ASSERT_TRUE(reseau->Ecrit(ecrit));
  reseau.reset();
  EXPECT_EQ(ContexteViews().MisesEnPage.ListesMisesEnPage[0], nullptr);

  auto relu = std::make_unique<survey::TReseau>();
  foundation::TFluxMemoire lecture(ecrit.Octets());
  ASSERT_TRUE(relu->Lit(lecture));
  TMiseEnPage* lue = UneMiseEnPage(0);
  ASSERT_NE(lue, nullptr);
  EXPECT_EQ(lue->Design, "Au 1/100000");
  EXPECT_EQ(lue->Echelle, 100000);

  drawing::TCalque calque;
  TMiseEnPageSemis s(&calque, lue->Echelle);
  s.ChargeMiseEnPage(*lue);
  ASSERT_EQ(s.NbrePages() + 1, static_cast<int>(attendues.size()));
  for (size_t i = 0; i < attendues.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const TPageSemis& p = *s.LaPage(static_cast<int>(i));
    EXPECT_NEAR(p.PointHautReel.X, attendues[i].x, ToleranceCadre);
    EXPECT_NEAR(p.PointHautReel.Y, attendues[i].y, ToleranceCadre);
    EXPECT_EQ(p.Vertical, attendues[i].vertical);
    EXPECT_EQ(p.NumPage, attendues[i].numero);
    EXPECT_NEAR(p.DimLpage, p.Vertical ? 19000 : 26500, 1e-6);
  }
  EXPECT_EQ(s.PageActive, s.DerPage());
  EXPECT_EQ(s.NumPageActive, s.NbrePages());
  EXPECT_FALSE(s.DefautMep->InitMEP);
  VerifieCoherence(s, calque);
  // Loading again replaces the frames, it does not add to them.
  s.ChargeMiseEnPage(*lue);
  VerifieCoherence(s, calque);
  EXPECT_TRUE(env.Dialogues.Messages().empty());
}

TEST(MiseEnPageSemis, ChargerUneMiseEnPageSansPage) {
  Contextes c;
  drawing::TCalque calque;
  TMiseEnPageSemis s(&calque, 1000);
  CreePages(s, 3);
  TMiseEnPage vide;
  vide.ModifMEP = false;
  s.ChargeMiseEnPage(vide);
  ASSERT_EQ(s.NbrePages(), 0);
  EXPECT_FALSE(s.DefautMep->ModifMEP);
  EXPECT_NEAR(s.LaPage(0)->PointHautReel.X, XPixel11, ToleranceCadre);
  VerifieCoherence(s, calque);
}

TEST(MiseEnPageSemis, SauverSansListePourLeTypeCourant) {
  Contextes c;
  ContexteViews().MisesEnPage.ListesMisesEnPage = {};
  TMiseEnPageSemis s(nullptr, 1000);
  TMiseEnPage* m = nullptr;
  EXPECT_FALSE(s.SauveMiseEnPage(m));
  EXPECT_EQ(m, nullptr);
  EXPECT_TRUE(s.DefautMep->ModifMEP);
}

// The layout record keeps the scale a 4-byte little-endian integer after the
// three texts and the paper size: 1:100000 is stored as is.
TEST(MiseEnPageSemis, EchelleEnregistreeSurQuatreOctets) {
  Contextes c;
  essaivues::Reseau reseau;
  TMiseEnPageSemis s(nullptr, 100000);
  s.DefautMep->Echelle = foundation::ContexteFoundation().Impression.EchellePrn;
  const std::string octets = essaivues::Octets(*s.DefautMep);
  ASSERT_GE(octets.size(), 24u);
  EXPECT_EQ(octets.substr(20, 4), std::string("\xA0\x86\x01\x00", 4));
}
