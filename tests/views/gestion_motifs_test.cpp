// The rules of the pattern library manager: the kinds shown, the deletion
// of ticked entries, the replacement of an entry throughout the document
// (drawings, layouts, surface points, SVG strokes), the category commands
// and the catalogue's page layout in printer dots.
#include "views/gestion_motifs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "document/contexte_composition.h"
#include "drawing/annexe_cavite.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "foundation/codage.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "tests/survey/environnement_document.h"
#include "views/contexte_views.h"
#include "views/mise_en_page.h"
#include "views/objets_mise_en_page.h"

namespace {

using drawing::TGroupeMotifs;
using drawing::TObjetMotifdeBase;
using drawing::TTypeMotif;
using testsurvey::EnvironnementDocument;

// A reference, so tests can both reset the document-modified flag and read it after each call.
bool& Modifie() { return survey::ContexteSurvey().Document.DocumentModifie; }

// Whether the list holds the entry (compared by address: the entry may be freed).
bool Present(const drawing::TListeMotifsBase& l, const TObjetMotifdeBase* m) {
  // Only pointers are compared, never dereferenced, so the check stays valid after the entry has
  // been deleted.
  for (const TObjetMotifdeBase* e : l)
    if (e == m) return true;
  return false;
}

// A new line style of that name at the end of the list.
TObjetMotifdeBase* NouveauTrait(drawing::TListeMotifsBase& l, const std::string& nom) {
  // The list creates an entry of its own kind; AjouteMotif takes ownership and returns the pointer
  // now held by the list.
  std::unique_ptr<TObjetMotifdeBase> m = l.CreeMotif();
  m->DesignMotif = nom;
  return l.AjouteMotif(std::move(m));
}

TEST(GestionMotifs, TypesAffichesEtPageOuverte) {
  struct Cas {
    const char* nom;
    TGroupeMotifs demandes;
    TGroupeMotifs affiches;
    TTypeMotif initial;
  };
  // The all-bits set stands for every kind; it is both requested and expected back unchanged.
  const TGroupeMotifs tous = TGroupeMotifs::FromBits(0x7F);
  // Asking for fills or for line styles shows both kinds, since each shows line styles and fills
  // together; TypeInitial picks the page that opens first, texture when everything is shown.
  const Cas cas[] = {
      {"fonts only", {TTypeMotif::tmFonte}, {TTypeMotif::tmFonte}, TTypeMotif::tmFonte},
      {"fills", {TTypeMotif::tmRempli}, {TTypeMotif::tmTrait, TTypeMotif::tmRempli}, TTypeMotif::tmRempli},
      {"line styles", {TTypeMotif::tmTrait}, {TTypeMotif::tmTrait, TTypeMotif::tmRempli}, TTypeMotif::tmTrait},
      {"textures and fills",
       {TTypeMotif::tmTexture, TTypeMotif::tmRempli},
       {TTypeMotif::tmTexture, TTypeMotif::tmTrait, TTypeMotif::tmRempli},
       TTypeMotif::tmTexture},
      {"symbols", {TTypeMotif::tmSymbole}, {TTypeMotif::tmSymbole}, TTypeMotif::tmSymbole},
      {"all", tous, tous, TTypeMotif::tmTexture},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(views::TypesAffiches(c.demandes), c.affiches) << c.nom;
    EXPECT_EQ(views::TypeInitial(c.demandes), c.initial) << c.nom;
  }
}

// A network with one cave whose plan drawing holds a line of each style
// given, a plan layout whose legend lists entries, and a surface point.
struct Document {
  // The surface cave is created first, then "Grotte" is added. Its annex is found by dynamic_cast
  // and is null if it is not a cave drawing annex, which the tests assert. The layout is added to
  // the first layout list.
  Document() {
    r.CreeCaviteSurface();
    auto nouvelle = std::make_unique<survey::TCavite>();
    nouvelle->NomCavite = "Grotte";
    cavite = r.AjouteCavite(std::move(nouvelle));
    annexe = dynamic_cast<drawing::TAnnexeDessinCavite*>(cavite->Annexe.get());
    bibliotheque = document::ContexteComposition().BibliothequeCourante;
    auto p = std::make_unique<survey::TPointSpeleo>();
    p->DesignPTopo = "E";
    p->TypePoint = survey::PointSurface;
    // The surface point is placed in gallery 0 of cave 0 and is owned by that gallery's point
    // list.
    survey::TGalerie* g = r.UneCavite(0)->UneGalerie(0);
    p->GalduPt = g;
    surface = g->Points.Add(std::move(p));
    auto m = std::make_unique<views::TMiseEnPage>();
    mep = m.get();
    views::AjouteMiseEnPage(*views::ContexteViews().MisesEnPage.ListesMisesEnPage[0], std::move(m));
  }
  // A two-point line from (0,0) to (10,0) in the plan drawing, with the given style. The returned
  // pointer is owned by the drawing's data list.
  drawing::TObjetDonneesBasique* Ligne(TObjetMotifdeBase* style) {
    auto e = std::make_unique<drawing::TObjetDonneesBasique>();
    e->AjoutePointDessin(false, 0, 0);
    e->AjoutePointDessin(false, 10, 0);
    e->MotifDessin = style;
    return annexe->LeDessinPlani->ListeDonneesDessin.AjouteDonneesDessin(std::move(e));
  }
  survey::TReseau r;
  survey::TCavite* cavite = nullptr;
  drawing::TAnnexeDessinCavite* annexe = nullptr;
  drawing::tListeMtf* bibliotheque = nullptr;
  survey::TPointSpeleo* surface = nullptr;
  views::TMiseEnPage* mep = nullptr;
};

TEST(GestionMotifs, SuppressionDesSeulsMotifsCochesNonVerrouilles) {
  EnvironnementDocument env;
  Document d;
  ASSERT_TRUE(d.annexe && d.bibliotheque);
  drawing::TListeMotifsBase& traits = d.bibliotheque->ListeTraits;
  TObjetMotifdeBase* libre = NouveauTrait(traits, "Libre");
  TObjetMotifdeBase* verrouille = NouveauTrait(traits, "Verrouille");
  verrouille->SetVerrou(true);
  libre->SetVerrou(false);
  // An SVG stroke that refers to "Libre" by both pointer and index; deleting "Libre" must clear
  // the two references.
  auto svg = std::make_unique<drawing::TMotifSVG>();
  svg->Equivalent = static_cast<drawing::TObjetTrait*>(libre);
  svg->IndexEquiv = traits.IndexOf(libre);
  auto* trait = static_cast<drawing::TMotifSVG*>(d.bibliotheque->MotifsSVG.AjouteMotif(std::move(svg)));

  // Only locked entries ticked: nothing to delete.
  verrouille->SelectionConcepteur = true;
  const std::vector<TObjetMotifdeBase*> seul = views::MotifsCoches(views::MotifsDeCategorie(traits, nullptr));
  ASSERT_EQ(seul, std::vector<TObjetMotifdeBase*>{verrouille});
  EXPECT_FALSE(views::SuppressionPossible(seul));
  Modifie() = false;
  EXPECT_EQ(views::SupprimeMotifsCoches(*d.bibliotheque, traits), 0);
  EXPECT_FALSE(Modifie());

  // With one unlocked entry ticked: only it goes, and no reference to it stays.
  libre->SelectionConcepteur = true;
  EXPECT_TRUE(views::SuppressionPossible(views::MotifsCoches(views::MotifsDeCategorie(traits, nullptr))));
  const int avant = traits.Count();
  EXPECT_EQ(views::SupprimeMotifsCoches(*d.bibliotheque, traits), 1);
  EXPECT_EQ(traits.Count(), avant - 1);
  EXPECT_TRUE(Present(traits, verrouille));
  EXPECT_FALSE(Present(traits, libre));
  // Both references of the SVG stroke are cleared: the pointer to null and the index to -1.
  EXPECT_EQ(trait->Equivalent, nullptr);
  EXPECT_EQ(trait->IndexEquiv, -1);
  EXPECT_TRUE(Modifie());
}

TEST(GestionMotifs, RemplacementDansToutLeReseau) {
  EnvironnementDocument env;
  Document d;
  ASSERT_TRUE(d.annexe && d.bibliotheque);
  drawing::tListeMtf& b = *d.bibliotheque;

  // Line styles: an open style offers only open styles, a closed one closed.
  for (TObjetMotifdeBase* m : b.ListeTraits) {
    const bool ferme = static_cast<drawing::TDefObjetTrait*>(m)->estFerme();
    for (TObjetMotifdeBase* c : views::CandidatsRemplacement(b.ListeTraits, *m)) {
      EXPECT_NE(c, m);
      EXPECT_EQ(static_cast<drawing::TDefObjetTrait*>(c)->estFerme(), ferme) << m->DesignMotif << " / " << c->DesignMotif;
    }
  }

  struct Cas {
    const char* nom;
    TTypeMotif type;
    bool verrouRemplace, verrouGarde;
  };
  // In each case the last entry of the kind's list is replaced by its first candidate. The kept
  // entry ends up locked if either of the two was locked.
  const Cas cas[] = {
      {"line style, replaced locked", TTypeMotif::tmTrait, true, false},
      {"line style, neither locked", TTypeMotif::tmTrait, false, false},
      {"symbol, kept locked", TTypeMotif::tmSymbole, false, true},
      {"surface symbol", TTypeMotif::tmSurface, true, false},
      {"font", TTypeMotif::tmFonte, false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // ListeMotif is indexed by the kind's enum value.
    drawing::TListeMotifsBase& liste = *b.ListeMotif[static_cast<size_t>(c.type)];
    ASSERT_GE(liste.Count(), 2);
    TObjetMotifdeBase* remplace = liste.UnObjet(liste.Count() - 1);
    std::vector<TObjetMotifdeBase*> candidats = views::CandidatsRemplacement(liste, *remplace);
    ASSERT_FALSE(candidats.empty());
    TObjetMotifdeBase* garde = candidats.front();
    remplace->SetVerrou(c.verrouRemplace);
    garde->SetVerrou(c.verrouGarde);
    drawing::TObjetDonneesBasique* ligne = nullptr;
    if (c.type == TTypeMotif::tmTrait) ligne = d.Ligne(remplace);
    // A 1 x 1 layout legend holding only the replaced entry, to check that the legend is
    // rewritten.
    d.mep->MotifsMep->Hauteur = d.mep->MotifsMep->Largeur = 1;
    d.mep->MotifsMep->ListeMotifsMep = {remplace};
    // Cleared in the other cases, so a category left from an earlier case cannot stand in for this
    // one.
    d.surface->CategorieSurface = c.type == TTypeMotif::tmSurface ? remplace : nullptr;
    drawing::TMotifSVG* svg = nullptr;
    if (c.type == TTypeMotif::tmTrait) {
      auto s = std::make_unique<drawing::TMotifSVG>();
      s->Equivalent = static_cast<drawing::TObjetTrait*>(remplace);
      svg = static_cast<drawing::TMotifSVG*>(b.MotifsSVG.AjouteMotif(std::move(s)));
    }
    const int avant = liste.Count();
    Modifie() = false;

    // The kept entry comes first, then the replaced one. On return the replaced entry has left its
    // list and every use checked below points to the kept entry.
    ASSERT_TRUE(views::RemplaceMotifPartout(b, &d.r, garde, remplace));
    EXPECT_EQ(liste.Count(), avant - 1);
    EXPECT_FALSE(Present(liste, remplace));
    EXPECT_EQ(garde->GetVerrou(), c.verrouRemplace || c.verrouGarde);
    EXPECT_EQ(d.mep->MotifsMep->ListeMotifsMep, std::vector<TObjetMotifdeBase*>{garde});
    if (ligne) EXPECT_EQ(ligne->MotifDessin, garde);
    if (svg) EXPECT_EQ(svg->Equivalent, garde);
    if (c.type == TTypeMotif::tmSurface) EXPECT_EQ(d.surface->CategorieSurface, garde);
    EXPECT_TRUE(Modifie());
  }
  // The legend is emptied so that it no longer refers to entries handled by the font checks below.
  d.mep->MotifsMep->ListeMotifsMep.clear();

  // A survey-label font's place goes to the font that replaces it.
  drawing::TListeMotifsBase& fontes = b.ListeFontes;
  // Index 1 of the fonts is asserted to be a survey-label font; after replacement its slot holds
  // the replacing font.
  auto* etiquette = static_cast<drawing::TDefObjetFonte*>(fontes.UnObjet(1));
  ASSERT_TRUE(etiquette->EstInfoTopo());
  TObjetMotifdeBase* ordinaire = fontes.UnObjet(fontes.Count() - 1);
  ASSERT_TRUE(views::RemplaceMotifPartout(b, &d.r, ordinaire, etiquette));
  EXPECT_EQ(fontes.UnObjet(1), ordinaire);

  // Refused: the entry itself, or an entry of another list.
  EXPECT_FALSE(views::RemplaceMotifPartout(b, &d.r, ordinaire, ordinaire));
  EXPECT_FALSE(views::RemplaceMotifPartout(b, &d.r, b.ListeTraits.UnObjet(0), ordinaire));
}

TEST(GestionMotifs, RemplacementDUneTextureDansLesStyles) {
  EnvironnementDocument env;
  drawing::tListeMtf b;
  b.InitDefaut();
  // The fill style takes the last texture, and replacing that texture moves it to texture 0. A
  // null network is accepted here, since only the library is searched.
  drawing::tTexture* remplacee = b.ListeTextures.LaTexture(b.ListeTextures.Count() - 1);
  drawing::tTexture* gardee = b.ListeTextures.LaTexture(0);
  auto* style = static_cast<drawing::TDefObjetTrait*>(b.ListeRemplis.UnObjet(0));
  style->FixeTexture(remplacee);
  ASSERT_TRUE(views::RemplaceMotifPartout(b, nullptr, gardee, remplacee));
  EXPECT_EQ(style->UneTexture, gardee);
}

TEST(GestionMotifs, Categories) {
  EnvironnementDocument env;
  drawing::tListeMtf b;
  b.InitDefaut();
  drawing::TListeMotifsBase& l = b.ListeSymboles;
  for (const char* n : {"A", "B", "C"}) l.AjouteCategorie(n);

  // Renaming to the current name or to nothing changes nothing.
  Modifie() = false;
  // Renaming to the same name or to nothing is refused and leaves the modified flag false.
  EXPECT_FALSE(views::RenommeCategorie(*l.LaCategorie(0), "A"));
  EXPECT_FALSE(views::RenommeCategorie(*l.LaCategorie(0), ""));
  EXPECT_FALSE(Modifie());
  EXPECT_TRUE(views::RenommeCategorie(*l.LaCategorie(0), "Puits"));
  EXPECT_TRUE(Modifie());
  EXPECT_EQ(l.NomCategorie(0), "Puits");

  // Tab 0 is the undefined category.
  struct Cas {
    const char* nom;
    int depart, arrivee;
    bool accepte;
    const char* ordre;
  };
  // Tab i shows category i - 1. Tab 3 onto tab 1 moves C from position 2 to position 0, giving
  // C,Puits,B; the next case moves it back. Tab 4 lies beyond the three categories.
  const Cas cas[] = {
      {"undefined tab dragged", 0, 2, false, "Puits,B,C"},
      {"onto the undefined tab", 2, 0, false, "Puits,B,C"},
      {"onto itself", 2, 2, false, "Puits,B,C"},
      {"beyond the tabs", 1, 4, false, "Puits,B,C"},
      {"tab 3 onto tab 1", 3, 1, true, "C,Puits,B"},
      {"tab 1 onto tab 3", 1, 3, true, "Puits,B,C"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(views::DeplaceCategorie(l, c.depart, c.arrivee), c.accepte) << c.nom;
    std::string ordre;
    for (int i = 0; i < 3; ++i) ordre += (i ? "," : "") + l.NomCategorie(i);
    EXPECT_EQ(ordre, c.ordre) << c.nom;
  }

  // The tab opened: the selected entry's category.
  l.UnObjet(0)->UneCategorie = l.LaCategorie(2);
  l.SetMotifSelecte(l.UnObjet(0));
  EXPECT_EQ(views::OngletMotifSelecte(l), 3);
  l.SetMotifSelecte(l.UnObjet(1));
  EXPECT_EQ(views::OngletMotifSelecte(l), 0);
}

// Texts measured as 10 dots a character per 50 points, 4/3 of the size high.
platform::Point Mesure(const std::string& t, const platform::CanvasFont& f) {
  // Example: the title at size 100 measures 20 dots a character and 133 high; names at size 50 are
  // 66 high.
  return {static_cast<int32_t>(t.size()) * f.Size / 5, f.Size * 4 / 3};
}

TEST(GestionMotifs, MiseEnPageDuCatalogue) {
  namespace c = views::catalogue;
  EnvironnementDocument env;
  drawing::tListeMtf b;
  b.InitDefaut();
  drawing::TListeMotifsBase& remplis = b.ListeRemplis;
  // Names whose order ignores case.
  for (const char* nom : {"delta", "Charlie", "bravo", "Echo", "foxtrot", "Golf", "hotel"}) {
    std::unique_ptr<TObjetMotifdeBase> m = remplis.CreeMotif();
    m->DesignMotif = nom;
    remplis.AjouteMotif(std::move(m));
  }
  const int n = remplis.Count();
  ASSERT_GE(n, 8);
  views::OptionsCatalogue o;
  o.Types = {TTypeMotif::tmRempli, TTypeMotif::tmSymbole};
  o.Categories = false;
  o.LargeurPage = 4000;
  o.HauteurPage = 100000;
  // Only kinds chosen in the options are laid out, each starting its own page.
  std::vector<views::PageCatalogue> pages = views::MiseEnPageCatalogue(b, o, Mesure);
  ASSERT_EQ(pages.size(), 2u) << "each kind on its own page";
  EXPECT_EQ(pages[0].Type, TTypeMotif::tmRempli);
  EXPECT_EQ(pages[1].Type, TTypeMotif::tmSymbole);
  const views::TexteCatalogue& titre = pages[0].Textes[0];
  EXPECT_EQ(titre.Texte, "Liste des remplissages");
  EXPECT_EQ(titre.Police.Size, 100);
  EXPECT_EQ(titre.Position.Y, 100);
  // Title centred: "Liste des remplissages" has 22 characters, 440 dots at size 100, so x = (4000
  // - 440) / 2 = 1780.
  EXPECT_EQ(titre.Position.X, (4000 - static_cast<int32_t>(titre.Texte.size()) * 20) / 2);
  EXPECT_EQ(pages[1].Textes[0].Texte, "Liste des symboles");
  ASSERT_EQ(static_cast<int>(pages[0].Cases.size()), n);
  // Rows start below the title's measured height of 133 plus the title gap.
  const int32_t y0 = 133 + c::EcartTitre;
  for (int i = 0; i < n; ++i) {
    // Two columns at x 200 and 2000, rows 250 apart. Each frame is 250 wide, inset 20 from the top
    // and bottom of its row.
    const int32_t x = i % 2 ? 2000 : 200;
    const int32_t y = y0 + (i / 2) * 250;
    EXPECT_EQ(pages[0].Cases[static_cast<size_t>(i)].Visu, (platform::Rect{x, y + 20, x + 250, y + 240})) << i;
    // Names in name order ignoring case, 50 dots right of the frame, centred on the row.
    const views::TexteCatalogue& nom = pages[0].Textes[static_cast<size_t>(i) + 1];
    // Names are drawn 300 right of the column, that is 50 past the 250 frame. The height 66 of
    // size 50 is centred in the 250 row: y + 92.
    EXPECT_EQ(nom.Position, (platform::Point{x + 300, y + (250 - 66) / 2})) << i;
    if (i > 0)
      EXPECT_LE(foundation::EnMinuscules(pages[0].Textes[static_cast<size_t>(i)].Texte),
                foundation::EnMinuscules(nom.Texte));
  }

  // Fonts are previewed 700 wide.
  o.Types = {TTypeMotif::tmFonte};
  pages = views::MiseEnPageCatalogue(b, o, Mesure);
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages[0].Cases[0].Visu.Width(), 700);

  // Page breaks: a page holds the rows that fit; the next starts at y 50.
  o.Types = {TTypeMotif::tmRempli};
  o.HauteurPage = y0 + 2 * 250;  // two rows
  pages = views::MiseEnPageCatalogue(b, o, Mesure);
  // The first page holds two rows (4 entries), the next ones three (6), at
  // y 50, 300 and 550 of 883.
  ASSERT_EQ(static_cast<int>(pages.size()), 1 + (n > 4 ? (n - 4 + 5) / 6 : 0));
  EXPECT_EQ(pages[0].Cases.size(), 4u);
  if (pages.size() > 1) {
    // A following page starts at YHautPage with no title, so its first frame is 20 below that.
    EXPECT_EQ(pages[1].Cases[0].Visu.Top, c::YHautPage + 20);
    EXPECT_EQ(pages[1].Textes.size(), pages[1].Cases.size()) << "no title on a following page";
  }

  // Categories: each name before its entries, 125 below the previous row and
  // 167 above the next.
  remplis.AjouteCategorie("Zeta");
  remplis.AjouteCategorie("Alpha");
  remplis.UnObjet(0)->UneCategorie = remplis.LaCategorie(1);
  remplis.UnObjet(1)->UneCategorie = remplis.LaCategorie(0);
  o.Categories = true;
  o.HauteurPage = 100000;
  pages = views::MiseEnPageCatalogue(b, o, Mesure);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> textes;
  for (const views::TexteCatalogue& t : pages[0].Textes) textes.push_back(t.Texte);
  // The title, n names and the two category names give n + 3 texts. The undefined entries fill
  // indices 1 to n - 2, before Zeta.
  ASSERT_EQ(textes.size(), static_cast<size_t>(n) + 3);
  // Undefined entries first (no name), then Zeta (position 0), then Alpha.
  EXPECT_EQ(textes[static_cast<size_t>(n) - 1], "Zeta");
  EXPECT_EQ(textes[static_cast<size_t>(n)], remplis.UnObjet(1)->DesignMotif);
  EXPECT_EQ(textes[static_cast<size_t>(n) + 1], "Alpha");
  EXPECT_EQ(textes[static_cast<size_t>(n) + 2], remplis.UnObjet(0)->DesignMotif);
  const views::TexteCatalogue& zeta = pages[0].Textes[static_cast<size_t>(n) - 1];
  EXPECT_EQ(zeta.Position.X, 200);
  EXPECT_EQ(zeta.Police.Size, 70);
  const views::CaseCatalogue& apresZeta = pages[0].Cases[static_cast<size_t>(n) - 2];
  EXPECT_EQ(apresZeta.Visu.Left, 200) << "a category starts on the left column";
  // A category's frames start 167 below the category name, and always in the left column.
  EXPECT_EQ(apresZeta.Visu.Top - 20 - zeta.Position.Y, 167);

  // Only the used (locked) entries.
  remplis.InitCalculVerrous();
  for (TObjetMotifdeBase* m : remplis) m->SetVerrou(false);
  remplis.UnObjet(2)->SetVerrou(true);
  o.UtilisesSeuls = true;
  o.Categories = false;
  pages = views::MiseEnPageCatalogue(b, o, Mesure);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].Cases.size(), 1u);
  EXPECT_EQ(pages[0].Cases[0].Motif, remplis.UnObjet(2));
}

}  // namespace
