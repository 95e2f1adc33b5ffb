// Import of a drawing and of a long section from another document: the
// sequence load / copy / end on a pair of documents made from Olivier.tro
// (the open one, and the same cave with a branch only the second has), what
// is copied and where it lands, and the open document always coming back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_drawing.h"
#include "drawing/contexte_motifs.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/point_dessin.h"
#include "editor/contexte_editor.h"
#include "formats/contexte_formats.h"
#include "formats/import/autre_reseau/cadre_autre_reseau.h"
#include "formats/import/autre_reseau/import_dessin.h"
#include "formats/import/import_fichier_autre.h"
#include "foundation/contexte_foundation.h"
#include "foundation/flux.h"
#include "platform/files.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "survey/listes_document.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "tests/document/paire_olivier.h"
#include "tests/projections/oracle_proj.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/survey/environnement_document.h"
#include "views/contexte_views.h"
#include "views/mise_en_page.h"
#include "views/objets_mise_en_page.h"
#include "views/page_semis.h"
#include "editor/ports_editeur.h"
#include "views/ports_vues.h"
#include "drawing/objet_trait.h"

namespace {

using drawing::TAnnexeDessinCavite;
using drawing::TObjetDonneesBasique;
using survey::TCavite;
using survey::TPointSpeleo;
using survey::TReseau;
using survey::TVisee;

using paireolivier::Importe;
using paireolivier::OlivierFixture;
using paireolivier::LitOctets;
using paireolivier::OlivierAvecBranche;
using paireolivier::V;

// Writes the bytes through a temporary stream opened in binary mode. The stream closes at the end
// of the statement, so the file is complete before the next line reads or imports it.
void EcritOctets(const std::string& chemin, const std::string& octets) {
  std::ofstream(chemin, std::ios::binary) << octets;
}

// Serializes the whole network into memory. Tests compare these bytes before and after an
// operation to show that the open document did not change. A failed write is only a non-fatal
// expectation failure, and whatever was written is still returned.
std::string Ecrit(TReseau& r) {
  foundation::TFluxMemoire flux;
  EXPECT_TRUE(r.Ecrit(flux));
  return flux.Octets();
}

// Where two saves first differ (for the failure message), or "identiques".
std::string Difference(const std::string& a, const std::string& b) {
  // Returning the fixed word lets callers write EXPECT_EQ(Difference(...), "identiques"), so a
  // failure prints where the two saves part.
  if (a == b) return "identiques";
  // Afterwards i is the length of the common prefix. For example, "abc" against "abd" stops at i =
  // 2 and gives "différentes à l'octet 2 (tailles 3 et 3)". If one save is a prefix of the other,
  // as with "ab" and "abc", i stops at the shorter size, 2.
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "différentes à l'octet " + std::to_string(i) + " (tailles " + std::to_string(a.size()) + " et " +
         std::to_string(b.size()) + ")";
}

// Dereferences the cave's drawing annex so that tests can chain list accesses on it.
TAnnexeDessinCavite& Annexe(const TCavite* c) { return *drawing::AnnexeDessin(c); }

// Each element of the second document's drawing is named by its
// EchelleInitiale (texts by their text); the expected result beside it.
struct Element {
  // The name given by Nom(), such as "12" for the element whose EchelleInitiale is 12.
  std::string nom;
  // Whether the element must be found in A's plan drawing after the import.
  bool copie;
};

// Everything the sequence sets aside, as pointers.
struct Contexte {
  const void* operateurs;
  const void* bibliotheque;
  const void* cartes;
  const void* boucles;
  const void* pages;
  const void* reseau;
  // Takes only the first layout list, the one the plan layout test fills. Only identity is
  // compared, never content.
  static Contexte Maintenant() {
    return {survey::ContexteSurvey().ListesDocument.Operateurs, drawing::ContexteDrawing().Dessin.ListesMtfReseau,
            editor::ContexteEditor().Cartes.CartesReseau, survey::ContexteSurvey().Bouclages.Active,
            views::ContexteViews().MisesEnPage.ListesMisesEnPage[0],
            survey::ContexteSurvey().Document.ReseauCourant};
  }
  // The defaulted comparison compares the six pointers member by member.
  bool operator==(const Contexte&) const = default;
};

// Each test starts with B saved to b.cav and with A, the plain Olivier import, as the active
// network. B is the same cave plus the branch OLB1-OLB2, and its drawing is tied to shots on both
// sides.
class ImportDessin : public ::testing::Test {
 protected:
  void SetUp() override {
    // The galleries memory folder goes into the temporary folder, so both imports write there.
    formats::ContexteFormats().Import.DossierMemoireGaleries = Dossier.Chemin();
    const std::string tro = Dossier.Fichier("branche.tro");
    // The .tro bytes with the extra branch, which only B has.
    EcritOctets(tro, OlivierAvecBranche());
    {
      // The inner block keeps B's lifetime short. B is saved and freed before A is imported, so
      // only A remains when the test body runs.
      std::unique_ptr<TReseau> b = Importe(tro);
      ASSERT_TRUE(b);
      TCavite* c = b->LaCaviteActive;
      // The branch must exist in B. Otherwise no element would be tied to shots that A lacks, and
      // the "not copied" expectations would prove nothing.
      ASSERT_NE(V(*c, "OLB1-OLB2"), nullptr);
      AjouteDessin(*b, *c);
      // Places B's drawing points so that Positions records where each one lies. The copies are
      // later compared with these positions once they are placed in A.
      c->CalculeDessinPlani();
      Positions(*c, positionsB_);
      CheminB = Dossier.Fichier("b.cav");
      ASSERT_TRUE(platform::WriteFileAtomic(CheminB, Ecrit(*b)));
      b.reset();
    }
    A = Importe(OlivierFixture());
    ASSERT_TRUE(A);
    // Makes A the network the process-wide contexts refer to before any import starts.
    A->Active();
    CA = A->LaCaviteActive;
    // A must lack the branch. The split between copied and not copied rests on this.
    ASSERT_EQ(V(*CA, "OLB1-OLB2"), nullptr);
    // The import uses the drawing of the current type, so the tests start on the plan.
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  }
  // Releases A explicitly, before the fixture's members are destroyed.
  void TearDown() override { A.reset(); }

  // The plan drawing of B, and a partial long section with its drawing on
  // shared shots, and one on B's branch only.
  void AjouteDessin(TReseau& r, TCavite& c) {
    drawing::tListeMtf& bib = *drawing::ContexteDrawing().Dessin.ListesMtfReseau;
    TAnnexeDessinCavite& a = Annexe(&c);
    drawing::TListeDonneesDessin& plan = a.LeDessinPlani->ListeDonneesDessin;
    TVisee* commun1 = V(c, "OL6-OL10");
    TVisee* commun2 = V(c, "OL11-OL12");
    TVisee* branche = V(c, "OLB1-OLB2");
    // Inside a void function, ASSERT only returns from this function, and SetUp then goes on. The
    // assertion still marks the test as failed.
    ASSERT_TRUE(commun1 && commun2 && branche);
    // Gives each point distinct values. x runs 1, 2, 3; LHab is 1.5, 2.5, 3.5; AngleHab is 0.25,
    // 0.5, 0.75. A point copied onto the wrong shot or in the wrong order then shows up in the
    // position comparison.
    const auto points = [](TObjetDonneesBasique& e, const std::vector<TVisee*>& visees) {
      double x = 0;
      for (TVisee* v : visees) {
        drawing::TPointDessin* p = e.AjoutePointDessin(false, x += 1, 0);
        p->VisRefDessin = v;
        p->LHab = 0.5 + x;
        p->AngleHab = 0.25 * x;
      }
    };
    // Lines use the library's second trait, so the test can check that copies point into A's
    // library and not into B's.
    const auto ligne = [&](drawing::TListeDonneesDessin& l, double id, const std::vector<TVisee*>& visees) {
      auto e = std::make_unique<TObjetDonneesBasique>();
      e->MotifDessin = bib.ListeTraits.UnObjet(1);
      e->EchelleInitiale = id;
      points(*e, visees);
      return l.AjouteDonneesDessin(std::move(e));
    };
    TObjetDonneesBasique* l1 = ligne(plan, 1, {commun1, commun2, commun1});
    TObjetDonneesBasique* l2 = ligne(plan, 2, {commun1, branche});
    TObjetDonneesBasique* l3 = ligne(plan, 3, {commun2, commun2});
    const auto remplissage = [&](double id, std::vector<TObjetDonneesBasique*> lignes) {
      auto e = std::make_unique<drawing::TObjetDonneesRemplir>();
      e->MotifDessin = bib.ListeRemplis.UnObjet(0);
      e->EchelleInitiale = id;
      e->ListePoly = std::move(lignes);
      plan.AjouteDonneesDessin(std::move(e));
    };
    remplissage(11, {l1, l3});
    remplissage(12, {l1, l2});
    const auto symbole = [&](double id, TVisee* v) {
      auto e = std::make_unique<drawing::TObjetDonneesSymbole>();
      e->MotifDessin = bib.ListeSymboles.UnObjet(0);
      e->EchelleInitiale = id;
      points(*e, {v, v});
      plan.AjouteDonneesDessin(std::move(e));
    };
    // Symbol 21 sits on a shared shot and symbol 22 on the branch.
    symbole(21, commun2);
    symbole(22, branche);
    // Each text is named "texte N" after its id. When TypeInfo is not -1, the text also refers to
    // a station through PointDeRef.
    const auto texte = [&](drawing::TListeDonneesDessin& l, double id, int32_t info, TPointSpeleo* station,
                           TVisee* v) {
      auto e = std::make_unique<drawing::TObjetTexte>();
      e->MotifDessin = bib.ListeFontes.UnObjet(0);
      e->EchelleInitiale = id;
      e->UnTexte = "texte " + std::to_string(static_cast<int>(id));
      e->TypeInfo = info;
      e->PointDeRef = station;
      points(*e, {v, v});
      l.AjouteDonneesDessin(std::move(e));
    };
    // Looks up the surface point OL1 among B's surface points. If several points carry the name,
    // the last one wins.
    TPointSpeleo* entree = nullptr;
    for (TPointSpeleo* p : *r.LesPointsSurface())
      if (p->DesignPTopo == "OL1") entree = p;
    ASSERT_NE(entree, nullptr);
    // Refers to the station at the end of OL11-OL12. The copy must be re-tied to A's station of
    // that name.
    texte(plan, 31, 3, commun2->PointVise, commun2);  // the station's name
    // Refers to a surface point. The copy must end up tied to A's own OL1 surface point.
    texte(plan, 32, 1, entree, V(c, "OL1-OL2"));     // the entrance's altitude
    // A free text on the branch, which must stay behind.
    texte(plan, 33, -1, nullptr, branche);
    // A cross-section on a shared shot holding one line whose points have no shot. After the
    // import, A must have this section with its single line.
    auto coupe = std::make_unique<drawing::TDonneesCoupe>();
    coupe->LegendeCoupe = "section commune";
    coupe->PointDeCoupe = std::make_unique<drawing::TPointDessin>();
    coupe->PointDeCoupe->VisRefDessin = commun1;
    coupe->PointPosition = std::make_unique<drawing::TPointDessin>();
    coupe->PointPosition->VisRefDessin = commun1;
    coupe->PointPosition->LHab = 1.5;
    auto trait = std::make_unique<TObjetDonneesBasique>();
    trait->MotifDessin = bib.ListeTraits.UnObjet(0);
    trait->AjoutePointDessin(false, 0, 0);
    trait->AjoutePointDessin(false, 1, 1);
    coupe->AjouteDonneesDessin(std::move(trait));
    a.LeDessinPlani->ListeCoupes.Add(std::move(coupe));
    // The offset part names one shared shot and one branch shot. The test expects it to arrive in
    // A with only the shared shot.
    auto ecart = std::make_unique<drawing::TDonneesEcart>();
    ecart->ViseesEcart.Visees = {commun2, branche};
    ecart->PositX = 3;
    // Text 34 goes into the offset part's own list, not the plan's, so Positions and the name map
    // do not see it.
    texte(ecart->ListeDonneesDessin, 34, -1, nullptr, commun2);
    a.LeDessinPlani->ListeEcarts.Add(std::move(ecart));
    // Long sections: one on shared shots with a drawing, one on the branch.
    drawing::TDonneesCoupeLong* commune = a.LesCoupesLong.AjouteDonneeCoupe(
        foundation::TTypeDeDessin::tddAltiDev, drawing::TViseesDeRef(&c.Visees), true, "coupe commune");
    for (const char* code : {"OL6-OL10", "OL10-OL11", "OL11-OL12"}) commune->AjouteViseeCoupe(V(c, code));
    ligne(commune->ListeDonneesDessin, 41, {commun1, commun2});
    // A partial section on the branch alone. No shot of A matches it.
    drawing::TDonneesCoupeLong* propre = a.LesCoupesLong.AjouteDonneeCoupe(
        foundation::TTypeDeDessin::tddAltiDev, drawing::TViseesDeRef(&c.Visees), true, "coupe de la branche");
    propre->AjouteViseeCoupe(branche);
    ligne(propre->ListeDonneesDessin, 42, {branche, branche});
  }

  // The placed points of the plan drawing's lines, symbols and texts, by
  // element name.
  using Positions_t = std::map<std::string, std::vector<std::pair<double, double>>>;
  // Truncates EchelleInitiale to an integer, so 11.0 gives "11". Texts are keyed the same way, by
  // id, not by their text.
  static std::string Nom(const TObjetDonneesBasique& e) { return std::to_string(static_cast<int>(e.EchelleInitiale)); }
  // Visits every object of the plan list. Each entry is cleared before it is filled, so running
  // this again on the same map replaces the earlier points rather than appending to them.
  static void Positions(const TCavite& c, Positions_t& r) {
    Annexe(&c).LeDessinPlani->ListeDonneesDessin.PourTousObjets([&](TObjetDonneesBasique& e) {
      auto& v = r[Nom(e)];
      v.clear();
      for (const drawing::TPointDessin* p : e.Points) v.emplace_back(p->Xhab, p->Yhab);
    });
  }

  // Supplies the scripted dialogs whose log and messages the tests read.
  testsurvey::EnvironnementDocument Env;
  testsupport::DossierTemp Dossier;
  // Where SetUp saved B. Tests load it or copy its bytes.
  std::string CheminB;
  std::unique_ptr<TReseau> A;
  // A's active cave, which receives the imported elements.
  TCavite* CA = nullptr;
  // B's placed points by element name, recorded in SetUp.
  Positions_t positionsB_;
};

// Selects every object of a stored drawing, its sections and parts.
void SelectionneTout(drawing::TDonneesDessinBasique& d) {
  // Cross-sections and offset parts carry their own Selecte flag, so they are set beside the
  // list's objects for the import to take them.
  d.ListeDonneesDessin.SelecTousObjets();
  for (drawing::TDonneesCoupe* c : d.ListeCoupes) c->Selecte = true;
  for (drawing::TDonneesEcart* e : d.ListeEcarts) e->Selecte = true;
}

TEST_F(ImportDessin, CopieCeQuiSePlaceEtRienLaSecondeFois) {
  // Taken before the import, so the comparison after the block shows that every swapped list came
  // back.
  const Contexte avant = Contexte::Maintenant();
  // Cleared, so that the later check shows the import itself marked the document modified.
  survey::ContexteSurvey().Document.DocumentModifie = false;
  drawing::tListeMtf* bibA = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  {
    formats::TImportDessin import;
    // Loads B. While the import lives, B's network is current, which the next check relies on.
    ASSERT_TRUE(import.ChargeDessinAutreReseau(CheminB, false));
    // The second network is current so that a selection window draws it.
    EXPECT_NE(survey::ContexteSurvey().Document.ReseauCourant, A.get());
    // B's stored drawing of the current type, the plan. Its contents are what the copy takes from.
    ASSERT_NE(import.DessinSource(), nullptr);
    SelectionneTout(*import.DessinSource());
    import.CopieDessinImporte();
    // Copie() reports that the first validation copied something. The same value is then passed to
    // TermineImportDessin.
    EXPECT_TRUE(import.Copie());
    // The element count after the first copy, the reference for the second validation.
    const int apres = Annexe(CA).LeDessinPlani->ListeDonneesDessin.NombreElements();
    // A second validation of the same selection copies nothing.
    SelectionneTout(*import.DessinSource());
    import.CopieDessinImporte();
    // The count is unchanged: elements already copied are not copied again.
    EXPECT_EQ(Annexe(CA).LeDessinPlani->ListeDonneesDessin.NombreElements(), apres);
    import.TermineImportDessin(import.Copie());
  }
  // The import block has ended, so every context pointer must be A's again.
  EXPECT_TRUE(Contexte::Maintenant() == avant);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);

  drawing::TDonneesDessinBasique& plan = *Annexe(CA).LeDessinPlani;
  std::map<std::string, const TObjetDonneesBasique*> copies;
  plan.ListeDonneesDessin.PourTousObjets([&](TObjetDonneesBasique& e) { copies[Nom(e)] = &e; });
  const Element attendus[] = {
      {"1", true},         {"2", false},        {"3", true},       {"11", true},  {"12", false},
      {"21", true},        {"22", false},       {"31", true},      {"32", true},
      {"33", false},
  };
  for (const Element& e : attendus) EXPECT_EQ(copies.count(e.nom) == 1, e.copie) << e.nom;
  // Only fill 11 came. Each of its lines must be an entry of A's line list, not one of B's freed
  // lines.
  ASSERT_EQ(plan.ListeDonneesDessin.LesRemplissages.Count(), 1);
  for (const TObjetDonneesBasique* l : plan.ListeDonneesDessin.LesRemplissages.First()->ListePoly)
    EXPECT_GE(plan.ListeDonneesDessin.LesMultiPoints.IndexOf(l), 0);
  // Texts re-tied to A's stations.
  const auto* surface = dynamic_cast<const drawing::TObjetTexte*>(copies["32"]);
  ASSERT_NE(surface, nullptr);
  ASSERT_NE(surface->PointDeRef, nullptr);
  EXPECT_EQ(surface->PointDeRef->DesignPTopo, "OL1");
  EXPECT_GE(A->LesPointsSurface()->IndexOf(surface->PointDeRef), 0);
  const auto* station = dynamic_cast<const drawing::TObjetTexte*>(copies["31"]);
  ASSERT_NE(station, nullptr);
  // Text 31 is re-tied to A's station at the end of OL11-OL12.
  EXPECT_EQ(station->PointDeRef, V(*CA, "OL11-OL12")->PointVise);
  // The section and the offset part came, on A's shots.
  ASSERT_EQ(plan.ListeCoupes.Count(), 1);
  EXPECT_EQ(plan.UneCoupe(0)->LegendeCoupe, "section commune");
  EXPECT_EQ(plan.UneCoupe(0)->PointDeCoupe->VisRefDessin, V(*CA, "OL6-OL10"));
  // The section kept its single inner line.
  EXPECT_EQ(plan.UneCoupe(0)->LesMultiPoints.Count(), 1);
  ASSERT_EQ(plan.ListeEcarts.Count(), 1);
  // The offset part arrived holding only A's shared shot. The branch shot was dropped.
  EXPECT_EQ(plan.UnEcart(0)->ViseesEcart.Visees, std::vector<TVisee*>{V(*CA, "OL11-OL12")});
  // Every pattern of a copy is an entry of A's library.
  plan.ListeDonneesDessin.PourTousObjets([&](TObjetDonneesBasique& e) {
    const auto* m = e.MotifDessin;
    ASSERT_NE(m, nullptr) << Nom(e);
    const bool chez_a = bibA->ListeTraits.IndexOf(m) >= 0 || bibA->ListeRemplis.IndexOf(m) >= 0 ||
                        bibA->ListeSymboles.IndexOf(m) >= 0 || bibA->ListeFontes.IndexOf(m) >= 0;
    EXPECT_TRUE(chez_a) << Nom(e);
  });
  // Placed in A, every copied point lies where it lay in B.
  CA->CalculeDessinPlani();
  Positions_t positionsA;
  Positions(*CA, positionsA);
  for (const auto& [nom, points] : positionsA) {
    const auto it = positionsB_.find(nom);
    ASSERT_NE(it, positionsB_.end()) << nom;
    ASSERT_EQ(points.size(), it->second.size()) << nom;
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].first, it->second[i].first, 1e-6) << nom << " " << i;
      EXPECT_NEAR(points[i].second, it->second[i].second, 1e-6) << nom << " " << i;
    }
  }
}

// Lines of the second document in its own Therion style and in the set's
// first style: the copies take the open set's first style and bring the
// other to the end of the open set, whose entries stay where they were.
TEST_F(ImportDessin, LesStylesTherionVontAuJeuOuvert) {
  // The open document's Therion set. Its address and its entry order are recorded before B is
  // read.
  drawing::tListeMtf& therion = *drawing::Motifs().ListesMtfTherion;
  drawing::TObjetMotifdeBase* premier = therion.UnTrait(0);
  std::vector<const drawing::TObjetMotifdeBase*> avant;
  for (const drawing::TObjetMotifdeBase* m : therion.ListeTraits) avant.push_back(m);
  const std::string chemin = Dossier.Fichier("b-therion.cav");
  {
    // B read beside A, given its own style, saved.
    formats::TCadreAutreReseau cadre;
    ASSERT_TRUE(cadre.LitDocument(CheminB));
    drawing::tListeMtf& second = *drawing::Motifs().ListesMtfTherion;
    ASSERT_NE(&second, &therion);
    auto style = std::make_unique<drawing::TObjetTrait>();
    style->DesignMotif = "Paroi de B";
    style->CouleurPlume = 0x00B0B0;
    drawing::TObjetMotifdeBase* propre = second.ListeTraits.AjouteMotif(std::move(style));
    TCavite& c = *cadre.Second().Cavites.Last();
    const std::pair<double, drawing::TObjetMotifdeBase*> lignes[] = {{51, propre}, {52, second.UnTrait(0)}};
    for (const auto& [id, motif] : lignes) {
      auto e = std::make_unique<TObjetDonneesBasique>();
      e->MotifDessin = motif;
      e->EchelleInitiale = id;
      // Both points sit on shared shots, so both lines can be placed in A.
      e->AjoutePointDessin(false, 1, 0)->VisRefDessin = V(c, "OL6-OL10");
      e->AjoutePointDessin(false, 2, 0)->VisRefDessin = V(c, "OL11-OL12");
      Annexe(&c).LeDessinPlani->ListeDonneesDessin.AjouteDonneesDessin(std::move(e));
    }
    ASSERT_TRUE(platform::WriteFileAtomic(chemin, Ecrit(cadre.Second())));
  }
  // Once the frame is gone, the open set is back and still has its original number of traits.
  ASSERT_EQ(drawing::Motifs().ListesMtfTherion.get(), &therion);
  ASSERT_EQ(therion.ListeTraits.Count(), static_cast<int>(avant.size()));
  {
    formats::TImportDessin import;
    ASSERT_TRUE(import.ChargeDessinAutreReseau(chemin, false));
    SelectionneTout(*import.DessinSource());
    import.CopieDessinImporte();
    import.TermineImportDessin(import.Copie());
  }
  ASSERT_EQ(drawing::Motifs().ListesMtfTherion.get(), &therion);
  // The import added exactly one style to the open set.
  ASSERT_EQ(therion.ListeTraits.Count(), static_cast<int>(avant.size()) + 1);
  // The existing entries keep their positions, so references to them by index stay valid.
  for (size_t i = 0; i < avant.size(); ++i) EXPECT_EQ(therion.ListeTraits.UnObjet(static_cast<int>(i)), avant[i]) << i;
  drawing::TObjetMotifdeBase* venu = therion.ListeTraits.Last();
  EXPECT_EQ(venu->DesignMotif, "Paroi de B");
  // The new entry now belongs to A's trait list.
  EXPECT_EQ(venu->ListeProprio, &therion.ListeTraits);
  std::map<std::string, const TObjetDonneesBasique*> copies;
  Annexe(CA).LeDessinPlani->ListeDonneesDessin.PourTousObjets([&](TObjetDonneesBasique& e) { copies[Nom(e)] = &e; });
  ASSERT_EQ(copies.count("51"), 1u);
  ASSERT_EQ(copies.count("52"), 1u);
  EXPECT_EQ(copies["51"]->MotifDessin, venu);
  EXPECT_EQ(copies["52"]->MotifDessin, premier);
}

TEST_F(ImportDessin, LeDocumentOuvertRevientToujours) {
  const std::string tronque = Dossier.Fichier("tronque.cav");
  const std::string octets = LitOctets(CheminB);
  // The first half of B's save, a file that stops partway through.
  EcritOctets(tronque, octets.substr(0, octets.size() / 2));
  const std::string illisible = Dossier.Fichier("illisible.cav");
  EcritOctets(illisible, "pas un document");
  // B with a second cave, so that a cave is asked for.
  const std::string deuxCavites = Dossier.Fichier("deux.cav");
  {
    // Importing the fixture a second time into the same network adds a second cave. With two
    // caves, loading the file asks which cave to use.
    std::unique_ptr<TReseau> b = Importe(OlivierFixture());
    ASSERT_TRUE(b);
    ASSERT_TRUE(formats::ImporteFichierAutre(OlivierFixture(), formats::TypeImportVTopo, false, b.get()));
    ASSERT_TRUE(platform::WriteFileAtomic(deuxCavites, Ecrit(*b)));
  }
  // A is made current again after the two-cave file has been built.
  A->Active();
  // Through the port the drawing editor's callers use.
  ASSERT_TRUE(editor::ContexteEditor().Ports.ImportDessinAutre);
  using Travail = std::function<void(editor::TImportDessinAutre&)>;
  // An empty message marks the one case expected to end by an exception. Every other case expects
  // that text to be the last message shown.
  struct Cas {
    const char* nom;
    std::string chemin;
    foundation::TTypeDeDessin type;
    Travail travail;
    const char* message;  // the last message shown, when not empty
  };
  // Does nothing, so Termine runs with nothing copied.
  const Travail rien = [](editor::TImportDessinAutre&) {};
  // The "annulée" cases expect the import to stop when a cave or section has to be chosen.
  // AltiProj asks for a type that B has no drawing of.
  const Cas cas[] = {
      {"illisible", illisible, foundation::TTypeDeDessin::tddPlani, rien, "Import abandonné"},
      {"tronqué", tronque, foundation::TTypeDeDessin::tddPlani, rien, "Import abandonné"},
      {"cavité annulée", deuxCavites, foundation::TTypeDeDessin::tddPlani, rien, "Import abandonné"},
      {"coupe annulée", CheminB, foundation::TTypeDeDessin::tddAltiDev, rien, "Import abandonné"},
      {"aucun dessin du même type", CheminB, foundation::TTypeDeDessin::tddAltiProj, rien,
       "Il n'y a aucun dessin du même type dans cette cavité. Import abandonné"},
      {"exception de la sélection", CheminB, foundation::TTypeDeDessin::tddPlani,
       [](editor::TImportDessinAutre& i) {
         SelectionneTout(*i.DessinSource());
         i.CopieDessinImporte();
         throw std::runtime_error("fenêtre fermée");
       },
       ""},
  };
  // Each case runs with both flag values. A failed import must leave the modified flag exactly as
  // it found it.
  for (const bool modifie : {false, true})
    for (const Cas& c : cas) {
      foundation::ContexteFoundation().Vue.TypeDessinCourant = c.type;
      survey::ContexteSurvey().Document.DocumentModifie = modifie;
      const Contexte avant = Contexte::Maintenant();
      const std::string avantOctets = Ecrit(*A);
      // The message count before the case. Failing cases must add at least one message.
      const size_t messages = Env.Dialogues.Messages().size();
      // Only the case that throws leaves the import by an exception, its own.
      std::string interruption;
      try {
        std::unique_ptr<editor::TImportDessinAutre> import = editor::ContexteEditor().Ports.ImportDessinAutre();
        // When loading fails, the work is skipped but Termine still runs. This is the sequence the
        // port's callers follow.
        if (import->Charge(c.chemin, false)) c.travail(*import);
        import->Termine(import->Copie());
      } catch (const std::runtime_error& e) {
        interruption = e.what();
      }
      // An empty message expects the exception's text. Every other case expects no exception at
      // all.
      EXPECT_EQ(interruption, *c.message ? "" : "fenêtre fermée") << c.nom;
      // Checked even after the exception: the import object was destroyed during unwinding, and
      // the contexts must be A's again.
      EXPECT_TRUE(Contexte::Maintenant() == avant) << c.nom;
      EXPECT_EQ(survey::ContexteSurvey().Document.ReseauCourant, A.get()) << c.nom;
      if (*c.message) {
        ASSERT_GT(Env.Dialogues.Messages().size(), messages) << c.nom;
        EXPECT_EQ(Env.Dialogues.Messages().back(), c.message) << c.nom;
        EXPECT_EQ(survey::ContexteSurvey().Document.DocumentModifie, modifie) << c.nom;
        EXPECT_EQ(Difference(Ecrit(*A), avantOctets), "identiques") << c.nom;
      } else {
        // What was copied before the exception stays, and is flagged.
        EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie) << c.nom;
      }
    }
}

TEST_F(ImportDessin, CoupeLongue) {
  // Starts on the plan so that the check below shows the import switching the view to elevation.
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  const int coupesAvant = Annexe(CA).LesCoupesLong.Count();
  // B has two candidate sections: the chooser takes the shared one.
  std::vector<std::string> proposees;
  // Records the names offered and picks the shared section. Returning null would stand for no
  // choice.
  formats::ContexteFormats().FenetresAutreReseau.ChoisitCoupeImport =
      [&](const std::vector<drawing::TDonneesCoupeLong*>& coupes) -> drawing::TDonneesCoupeLong* {
    proposees.clear();
    for (auto* c : coupes) proposees.push_back(c->DesignCoupe);
    for (auto* c : coupes)
      if (c->DesignCoupe == "coupe commune") return c;
    return nullptr;
  };
  survey::ContexteSurvey().Document.DocumentModifie = false;
  std::string nom;
  // The out parameter receives the name of the section that was imported.
  ASSERT_TRUE(formats::ImporteCoupeLong(CheminB, &nom));
  EXPECT_EQ(nom, "coupe commune");
  // Only B's two partial sections are offered, in B's order.
  EXPECT_EQ(proposees, (std::vector<std::string>{"coupe commune", "coupe de la branche"}));
  EXPECT_EQ(foundation::ContexteFoundation().Vue.TypeDessinCourant, foundation::TTypeDeDessin::tddAltiDev);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  // One section was added to A.
  ASSERT_EQ(Annexe(CA).LesCoupesLong.Count(), coupesAvant + 1);
  drawing::TDonneesCoupeLong* n = Annexe(CA).LesCoupesLong.Last();
  // The new section becomes A's current elevation drawing.
  EXPECT_EQ(Annexe(CA).LeDessinAlti, n);
  // The section's three shots are A's own shots, found by their station names.
  ASSERT_EQ(n->ViseesCoupe.Count(), 3);
  EXPECT_EQ(n->LaViseeCoupe(0), V(*CA, "OL6-OL10"));
  EXPECT_EQ(n->LaViseeCoupe(2), V(*CA, "OL11-OL12"));
  ASSERT_EQ(n->ListeDonneesDessin.LesMultiPoints.Count(), 1);
  // The line's second point is re-tied to A's OL11-OL12.
  EXPECT_EQ(n->ListeDonneesDessin.LesMultiPoints.First()->LePointDessin(1)->VisRefDessin, V(*CA, "OL11-OL12"));
  // The saved document re-opens the same.
  const std::string octets = Ecrit(*A);
  const std::string chemin = Dossier.Fichier("a.cav");
  ASSERT_TRUE(platform::WriteFileAtomic(chemin, octets));
  {
    // The guards give the re-read network contexts of its own, restored when the block ends.
    survey::GardeContexteReseau reseau;
    survey::GardeContexteCalcul calcul;
    auto relu = std::make_unique<TReseau>();
    ASSERT_TRUE(relu->LitFichier(chemin));
    // Sets the same active cave as A's, so the byte comparison can hold.
    relu->LaCaviteActive = relu->UneCavite(1);
    EXPECT_EQ(Difference(Ecrit(*relu), octets), "identiques");
    TAnnexeDessinCavite& r = Annexe(relu->UneCavite(1));
    ASSERT_EQ(r.LesCoupesLong.Count(), coupesAvant + 1);
    EXPECT_EQ(r.LesCoupesLong.Last()->DesignCoupe, "coupe commune");
    EXPECT_EQ(r.LesCoupesLong.Last()->ViseesCoupe.Count(), 3);
    // Freed inside the block, before the guards restore the contexts.
    relu.reset();
  }
  // A is made current again after the re-read document's block.
  A->Active();

  // The branch's section matches none of A's shots; a missing file.
  formats::ContexteFormats().FenetresAutreReseau.ChoisitCoupeImport =
      [](const std::vector<drawing::TDonneesCoupeLong*>& coupes) { return coupes.back(); };
  struct Cas {
    const char* nom;
    std::string chemin;
    std::string message;
  };
  // Never created, so the import must report it missing.
  const std::string absent = Dossier.Fichier("absent.cav");
  const Cas cas[] = {
      {"aucune visée identique", CheminB,
       "Il n'y a pas de visées identiques à celles de la coupe sélectionnée dans la cavité active. Import impossible"},
      {"fichier absent", absent, "Le fichier " + absent + " n'existe pas ou a été déplacé"},
  };
  for (const bool modifie : {false, true})
    for (const Cas& c : cas) {
      survey::ContexteSurvey().Document.DocumentModifie = modifie;
      const std::string avant = Ecrit(*A);
      // Failing imports leave A's bytes, its flag and the current network unchanged. Each shows
      // its own message.
      EXPECT_FALSE(formats::ImporteCoupeLong(c.chemin)) << c.nom;
      ASSERT_FALSE(Env.Dialogues.Messages().empty());
      EXPECT_EQ(Env.Dialogues.Messages().back(), c.message) << c.nom;
      EXPECT_EQ(Difference(Ecrit(*A), avant), "identiques") << c.nom;
      EXPECT_EQ(survey::ContexteSurvey().Document.DocumentModifie, modifie) << c.nom;
      EXPECT_EQ(survey::ContexteSurvey().Document.ReseauCourant, A.get()) << c.nom;
    }
}

// --- Page layouts ----------------------------------------------------------------------------------

// A plan layout of a document in WGS 84 UTM zone 31 imported into a document
// in zone 32: the page corners converted (cs2cs the oracle), no pattern of
// the second library left behind.
TEST(ImportMisesEnPage, PlanEntreDeuxFuseaux) {
  testsurvey::EnvironnementDocument env;
  testsupport::DossierTemp dossier;
  formats::ContexteFormats().Import.DossierMemoireGaleries = dossier.Chemin();
  const std::string cheminB = dossier.Fichier("b.cav");
  // Two pages, each made from consecutive corners: page 0 has top corners[0] and bottom
  // corners[1], and page 1 has top corners[2] and bottom corners[3].
  const std::vector<std::array<double, 2>> coins = {{500000.25, 4982950.5}, {501234.75, 4981000.125},
                                                    {499000, 4983000}, {500500, 4982500}};
  {
    std::unique_ptr<TReseau> b = Importe(OlivierFixture());
    ASSERT_TRUE(b);
    // B lies in UTM zone 31. A is set to zone 32 below, so the corners must be converted.
    b->Projection = "UTM";
    b->NumFuseau = 31;
    drawing::tListeMtf& bib = *drawing::ContexteDrawing().Dessin.ListesMtfReseau;
    auto seul = std::make_unique<drawing::TObjetTrait>();
    seul->DesignMotif = "Style de B seul";
    seul->CouleurPlume = 0x13579B;
    seul->EpaisseurPlume = 9;
    // A style only B's library has, used in both the hidden lists and the legend.
    drawing::TObjetMotifdeBase* propre = bib.ListeTraits.AjouteMotif(std::move(seul));
    foundation::TListeFichierBase* plans = views::ContexteViews().MisesEnPage.ListesMisesEnPage[0];
    ASSERT_NE(plans, nullptr);
    for (const char* nom : {"Plan général", "Plan de détail"}) {
      auto m = std::make_unique<views::TMiseEnPage>();
      m->Design = nom;
      for (size_t i = 0; i + 1 < coins.size(); i += 2) {
        auto page = std::make_unique<views::TPageSemis>();
        page->PointHautReel.X = coins[i][0];
        page->PointHautReel.Y = coins[i][1];
        page->PointBasReel.X = coins[i + 1][0];
        page->PointBasReel.Y = coins[i + 1][1];
        m->ListePages.Add(std::move(page));
      }
      // Hides the library's first trait and B's own style.
      m->MotifsMasques(drawing::TTypeMotif::tmTrait)->assign({bib.ListeTraits.UnObjet(0), propre});
      m->MotifsMasques(drawing::TTypeMotif::tmFonte)->assign({bib.ListeFontes.UnObjet(0)});
      m->MotifsMep->Hauteur = m->MotifsMep->Largeur = 10;
      // The legend starts with B's own style, which must disappear. The three shared patterns must
      // follow.
      m->MotifsMep->ListeMotifsMep = {propre, bib.ListeRemplis.UnObjet(0), bib.ListeTraits.UnObjet(1),
                                      bib.ListeSymboles.UnObjet(0)};
      // Refers to cave 1. The imported copy must have this list empty.
      m->ListeCavites = {1};
      views::AjouteMiseEnPage(*plans, std::move(m));
    }
    ASSERT_TRUE(platform::WriteFileAtomic(cheminB, Ecrit(*b)));
  }
  std::unique_ptr<TReseau> a = Importe(OlivierFixture());
  ASSERT_TRUE(a);
  a->Active();
  a->Projection = "UTM";
  a->NumFuseau = 32;
  foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  drawing::tListeMtf* bibA = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  foundation::TListeFichierBase* plansA = views::ContexteViews().MisesEnPage.ListesMisesEnPage[0];
  ASSERT_NE(plansA, nullptr);

  // A document without layouts (A itself, saved now).
  const std::string sansMep = dossier.Fichier("sans.cav");
  // A saved before any layout exists: a file with nothing to import.
  ASSERT_TRUE(platform::WriteFileAtomic(sansMep, Ecrit(*a)));
  int appels = 0;
  // Checks the plan width of 300 and that two layouts are offered, then ticks the last one.
  formats::ContexteFormats().FenetresAutreReseau.ChoisitMisesEnPage = [&](std::vector<formats::TChoixMep>& choix,
                                                                          int largeur) {
    ++appels;
    EXPECT_EQ(largeur, 300);
    EXPECT_EQ(choix.size(), 2u);
    if (choix.size() == 2) EXPECT_EQ(choix[1].Texte, "Plan de détail");
    if (!choix.empty()) choix.back().Coche = true;
    return true;
  };
  survey::ContexteSurvey().Document.DocumentModifie = false;
  // A file without layouts fails before the chooser is called. It shows two messages and leaves
  // the modified flag clear.
  EXPECT_FALSE(views::ContexteViews().Ports.ImporteMisesEnPage(sansMep));
  EXPECT_EQ(appels, 0);
  const auto messages = env.Dialogues.Messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[messages.size() - 2], "il n'y a aucune mise en page dans ce fichier");
  EXPECT_EQ(messages.back(), "Import abandonné");
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);

  const int avant = plansA->Count();
  ASSERT_TRUE(views::ContexteViews().Ports.ImporteMisesEnPage(cheminB));
  EXPECT_EQ(appels, 1);  // not asked for the document without layouts
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_EQ(views::ContexteViews().MisesEnPage.ListesMisesEnPage[0], plansA);
  ASSERT_EQ(plansA->Count(), avant + 1);
  // The last entry of A's plan list is the layout that was just imported.
  const views::TMiseEnPage& m = *views::MiseEnPageDeListe(plansA, plansA->Count() - 1);
  EXPECT_EQ(m.Design, "Plan de détail");
  // Its cave list is emptied and its reference cave is A's active cave.
  EXPECT_TRUE(m.ListeCavites.empty());
  EXPECT_EQ(m.CavitRef, a->Cavites.IndexOf(a->LaCaviteActive));
  // Every pattern it refers to is the open library's; the style only B had
  // is gone from the hidden list and from the legend.
  const views::TListeMotifsMasques& masques = *m.MotifsMasques(drawing::TTypeMotif::tmTrait);
  // B's own style is dropped from the hidden traits. The shared trait now points into A's library.
  ASSERT_EQ(masques.size(), 1u);
  EXPECT_EQ(masques[0], bibA->ListeTraits.UnObjet(0));
  ASSERT_EQ(m.MotifsMasques(drawing::TTypeMotif::tmFonte)->size(), 1u);
  EXPECT_EQ(m.MotifsMasques(drawing::TTypeMotif::tmFonte)->front(), bibA->ListeFontes.UnObjet(0));
  // B's style leaves the legend. The three others map to A's entries, in the same order.
  EXPECT_EQ(m.MotifsMep->ListeMotifsMep,
            (std::vector<drawing::TObjetMotifdeBase*>{bibA->ListeRemplis.UnObjet(0), bibA->ListeTraits.UnObjet(1),
                                                      bibA->ListeSymboles.UnObjet(0)}));
  ASSERT_EQ(m.ListePages.Count(), 2);

  // Into a system the catalogue does not know: the corners stay where they
  // were (not at the grid's origin), and that is said once.
  a->Projection = "Système inconnu";
  const size_t messagesAvant = env.Dialogues.Messages().size();
  ASSERT_TRUE(views::ContexteViews().Ports.ImporteMisesEnPage(cheminB));
  const views::TMiseEnPage& brute = *views::MiseEnPageDeListe(plansA, plansA->Count() - 1);
  ASSERT_EQ(brute.ListePages.Count(), 2);
  // Exact equality: the corners are copied as they are, not recomputed.
  EXPECT_EQ(brute.UnePage(0)->PointHautReel.X, coins[0][0]);
  EXPECT_EQ(brute.UnePage(0)->PointHautReel.Y, coins[0][1]);
  EXPECT_EQ(brute.UnePage(1)->PointBasReel.X, coins[3][0]);
  EXPECT_EQ(brute.UnePage(1)->PointBasReel.Y, coins[3][1]);
  const auto apres = env.Dialogues.Messages();
  // One message for the whole import, not one per page.
  ASSERT_EQ(apres.size(), messagesAvant + 1);
  EXPECT_EQ(apres.back(),
            "Des coins de pages n'ont pas pu être convertis dans le système du réseau : ils restent où ils étaient");

  // The corners of the first import, against PROJ.
  EXIGE_PROGRAMMES("cs2cs");
  oracle::AnnonceOracle("cs2cs EPSG:32631 +to EPSG:32632");
  // Converts all four corners from WGS 84 UTM 31N to 32N, in the order of the corners list.
  const auto attendus = oracle::Cs2cs("EPSG:32631", "EPSG:32632", coins);
  ASSERT_TRUE(attendus.has_value());
  // m still refers to the first import's layout, which is now second to last. Page i takes results
  // 2i (top) and 2i+1 (bottom), within a millimetre.
  for (int i = 0; i < m.ListePages.Count(); ++i) {
    const views::TPageSemis& p = *m.UnePage(i);
    const auto& h = (*attendus)[static_cast<size_t>(2 * i)];
    const auto& bas = (*attendus)[static_cast<size_t>(2 * i + 1)];
    EXPECT_NEAR(p.PointHautReel.X, h[0], 1e-3) << i;
    EXPECT_NEAR(p.PointHautReel.Y, h[1], 1e-3) << i;
    EXPECT_NEAR(p.PointBasReel.X, bas[0], 1e-3) << i;
    EXPECT_NEAR(p.PointBasReel.Y, bas[1], 1e-3) << i;
  }
}

// In elevation the layouts of every long section are offered as
// "cave/section/layout".
TEST(ImportMisesEnPage, ElevationListeCaviteCoupeMiseEnPage) {
  testsurvey::EnvironnementDocument env;
  testsupport::DossierTemp dossier;
  formats::ContexteFormats().Import.DossierMemoireGaleries = dossier.Chemin();
  const std::string cheminB = dossier.Fichier("b.cav");
  {
    std::unique_ptr<TReseau> b = Importe(OlivierFixture());
    ASSERT_TRUE(b);
    TAnnexeDessinCavite& an = Annexe(b->LaCaviteActive);
    auto m = std::make_unique<views::TMiseEnPage>();
    m->Design = "Affiche";
    // The layout is attached to B's whole long section, not to the plan list.
    an.LeDessinAltiOr->MisesEnPageCoupe.Add(std::move(m));
    ASSERT_TRUE(platform::WriteFileAtomic(cheminB, Ecrit(*b)));
  }
  std::unique_ptr<TReseau> a = Importe(OlivierFixture());
  ASSERT_TRUE(a);
  a->Active();
  TAnnexeDessinCavite& an = Annexe(a->LaCaviteActive);
  // A's current elevation drawing is its whole section, so the type and the target list match.
  an.LeDessinAlti = an.LeDessinAltiOr;
  foundation::ContexteFoundation().Vue.TypeDessinCourant = an.LeDessinAltiOr->TypeDeDessin();
  views::TListeMisesEnPage liste;
  // Installs a local list for that drawing type, where the imported layouts land for the check
  // below.
  views::GardeListeMisesEnPage garde(an.LeDessinAltiOr->TypeDeDessin(), &liste);
  std::vector<std::string> textes;
  formats::ContexteFormats().FenetresAutreReseau.ChoisitMisesEnPage = [&](std::vector<formats::TChoixMep>& choix,
                                                                          int largeur) {
    // Elevation offers a wider window than the plan's 300.
    EXPECT_EQ(largeur, 600);
    for (formats::TChoixMep& c : choix) {
      textes.push_back(c.Texte);
      c.Coche = true;
    }
    return true;
  };
  ASSERT_TRUE(views::ContexteViews().Ports.ImporteMisesEnPage(cheminB));
  // Both documents come from the same fixture, so A's cave and section names match B's in the
  // offered text.
  EXPECT_EQ(textes, (std::vector<std::string>{a->LaCaviteActive->NomCavite + "/" + an.LeDessinAltiOr->DesignCoupe + "/Affiche"}));
  ASSERT_EQ(liste.Count(), 1);
  EXPECT_EQ(liste.First()->Design, "Affiche");
}

}  // namespace
