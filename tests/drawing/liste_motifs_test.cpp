// Pattern entries and lists: selection, kind, SVG names, stream form with and
// without categories, comparison and creation of entries.
#include <gtest/gtest.h>

#include "drawing/fonte.h"
#include "drawing/objet_trait.h"
#include "drawing/ports_motifs.h"
#include "drawing/texture.h"
#include "tests/drawing/outils_motifs.h"
#include "drawing/contexte_drawing.h"

using namespace drawing;
using foundation::TFluxMemoire;
using testmotifs::Niveau;

namespace {

// CreeMotif makes an entry of the list's own class, and the list then takes ownership of it.
void Ajoute(TListeMotifsBase& l, const std::string& nom) {
  auto m = l.CreeMotif();
  m->DesignMotif = nom;
  l.AjouteMotif(std::move(m));
}

}  // namespace

TEST(ListeMotifs, GenreEtSelection) {
  // An empty list reports the kind given to its constructor.
  TListeMotifs l(foundation::ClasseDe<tMotifRempli>(), TTypeMotif::tmRempli);
  EXPECT_EQ(l.TypeMotifListe(), TTypeMotif::tmRempli);
  EXPECT_EQ(l.MotifSelecte(), nullptr);
  // A list answers the kind of its first entry.
  auto t = std::make_unique<TObjetTrait>();
  l.AjouteMotif(std::move(t));
  Ajoute(l, "b");
  Ajoute(l, "c");
  EXPECT_EQ(l.TypeMotifListe(), TTypeMotif::tmTrait);
  EXPECT_EQ(l.MotifSelecte(), nullptr);
  l.UnObjet(0)->Selecte = true;
  l.UnObjet(1)->Selecte = true;
  EXPECT_EQ(l.MotifSelecte(), l.UnObjet(1)) << "the last selected entry";
  // SetMotifSelecte clears the other entries' selection flags before selecting the given one.
  l.SetMotifSelecte(l.UnObjet(2));
  EXPECT_FALSE(l.UnObjet(0)->Selecte);
  EXPECT_FALSE(l.UnObjet(1)->Selecte);
  EXPECT_EQ(l.MotifSelecte(), l.UnObjet(2));
}

TEST(ListeMotifs, NomsSVGEtMots) {
  TListeMotifs l(foundation::ClasseDe<tMotifRempli>(), TTypeMotif::tmRempli);
  Ajoute(l, "a");
  Ajoute(l, "b");
  l.UnObjet(1)->Utilise = true;
  // Each name is the kind's prefix plus the entry's index, so entry 1 of a fill list becomes
  // "rempli_1". Naming also clears the entry's Utilise flag.
  l.NommeMotifsSVG();
  EXPECT_EQ(l.UnObjet(0)->NomMotifSVG, "rempli_0");
  EXPECT_EQ(l.UnObjet(1)->NomMotifSVG, "rempli_1");
  EXPECT_FALSE(l.UnObjet(1)->Utilise);
  EXPECT_EQ(NomTypeMotif(TTypeMotif::tmNord), "flèche nord");
  EXPECT_EQ(NomTypesMotif(TTypeMotif::tmFonte), "types d'écritures");
  EXPECT_STREQ(PrefixeMotifSVG(TTypeMotif::tmFonte), "fonte");
  TGroupeMotifs g{TTypeMotif::tmTexture, TTypeMotif::tmRempli};
  // 5 is binary 101: each of the two kinds sets one bit of the group.
  EXPECT_EQ(g.Bits_(), 5);
}

TEST(ListeMotifs, Verrous) {
  TListeTextures l;
  // InitDefaut gives three textures, so the added one is at index 3.
  l.InitDefaut();
  Ajoute(l, "quatre");
  l.UnObjet(3)->SetVerrou(true);
  // InitCalculVerrous locks the default entries for both plan and altitude. It leaves the added
  // entry unlocked, even though that entry was locked just before.
  l.InitCalculVerrous();
  EXPECT_TRUE(l.UnObjet(0)->GetVerrou());
  EXPECT_TRUE(l.UnObjet(2)->VerrouPlan && l.UnObjet(2)->VerrouAlti);
  EXPECT_FALSE(l.UnObjet(3)->GetVerrou());
  l.UnObjet(1)->SelectionConcepteur = true;
  // RazVerrou clears the locks and the designer selection flag.
  l.RazVerrou();
  EXPECT_FALSE(l.UnObjet(0)->GetVerrou());
  EXPECT_FALSE(l.UnObjet(1)->SelectionConcepteur);
}

// The stream form of a list at the levels that have categories and those
// that do not.
TEST(ListeMotifs, FluxAvecEtSansCategories) {
  TListeTextures l;
  l.InitDefaut();
  TCategorieMotifs* eau = l.AjouteCategorie("Eau");
  l.AjouteCategorie("Sol");
  l.UnObjet(1)->UneCategorie = eau;
  TFluxMemoire f;
  ASSERT_TRUE(l.EcritListe(f));
  // 2 names, then 3 entries each with its category index.
  const std::string& o = f.Octets();
  EXPECT_EQ(testmotifs::Hex(o.substr(0, 4)), "02 00 00 00");
  EXPECT_EQ(l.UnObjet(0)->IndexCategorie, -1);
  EXPECT_EQ(l.UnObjet(1)->IndexCategorie, 0);
  for (TObjetMotifdeBase* m : l) EXPECT_EQ(m->CodeOrigineMotif, 0);

  {
    // Reading at level 511 rebuilds the two categories. Entry 1 then points at the read list's own
    // first category, not the writer's.
    Niveau n(511);
    TListeTextures lue;
    f.PlaceA(0);
    ASSERT_TRUE(lue.LitListe(f));
    EXPECT_EQ(f.Restant(), 0u);
    ASSERT_EQ(lue.ListeCategories.size(), 2u);
    EXPECT_EQ(lue.NomCategorie(1), "Sol");
    EXPECT_EQ(lue.UnObjet(1)->UneCategorie, lue.LaCategorie(0));
    EXPECT_EQ(lue.UnObjet(0)->UneCategorie, nullptr);
    EXPECT_EQ(lue.UnObjet(2)->ListeProprio, &lue);
    // CreeListeCategories fills "Eau" with its one entry and gathers the two entries without a
    // category into CatNonDefinie.
    lue.CreeListeCategories();
    EXPECT_EQ(lue.LaCategorie(0)->Count(), 1);
    EXPECT_EQ(lue.CatNonDefinie.Count(), 2);
    EXPECT_EQ(lue.CatNonDefinie.UnNomCategorie, "Non définie");
  }
  {
    // Level 225: no names, no category index in the entries.
    Niveau n(225);
    TFluxMemoire g;
    // This hand-built stream has no category block. LitListe must use it exactly and yield one
    // entry named "Vieux" with no categories.
    g.EcritInteger(1);
    foundation::EcritChaineA(g, "Vieux");
    for (int32_t v : {1, 0, 100, 0, 10, 1}) g.EcritInteger(v);
    g.PlaceA(0);
    TListeTextures lue;
    ASSERT_TRUE(lue.LitListe(g));
    EXPECT_EQ(g.Restant(), 0u);
    EXPECT_EQ(lue.UnObjet(0)->DesignMotif, "Vieux");
    EXPECT_TRUE(lue.ListeCategories.empty());
  }
}

TEST(ListeMotifs, SansCategorieLesIndexRestent) {
  TListeTextures l;
  l.InitDefaut();
  l.UnObjet(0)->IndexCategorie = 4;
  TFluxMemoire f;
  // A list with no categories leaves each IndexCategorie as it was, so the 4 set above survives
  // writing. On reading there is no category to point at, so the entry gets none.
  ASSERT_TRUE(l.EcritListe(f));
  EXPECT_EQ(l.UnObjet(0)->IndexCategorie, 4) << "no category: the index keeps its value";
  Niveau n(511);
  f.PlaceA(0);
  TListeTextures lue;
  ASSERT_TRUE(lue.LitListe(f));
  EXPECT_EQ(lue.UnObjet(0)->UneCategorie, nullptr);
}

TEST(ListeMotifs, IndexDeCategorieHorsListe) {
  TListeTextures l;
  l.InitDefaut();
  l.AjouteCategorie("Eau");
  TFluxMemoire f;
  ASSERT_TRUE(l.EcritListe(f));
  // Patch the first entry's category index (after the names, the count and
  // the name "Sable") to 3.
  std::string o = f.Octets();
  // The offset adds up as follows: 4 bytes of category count, 4 + 3 for the length and letters of
  // "Eau", 4 for the entry count, and 4 + 5 for "Sable". That gives 24, where the -1 meaning "no
  // category" sits as FF FF FF FF.
  const size_t position = 4 + 4 + 3 + 4 + 4 + 5;
  ASSERT_EQ(testmotifs::Hex(o.substr(position, 4)), "FF FF FF FF");
  // The patch writes 3 little-endian, an index past the single category, and that makes the read
  // fail.
  o[position] = 3;
  o[position + 1] = o[position + 2] = o[position + 3] = 0;
  Niveau n(511);
  TFluxMemoire g(o);
  TListeTextures lue;
  EXPECT_FALSE(lue.LitListe(g));
}

TEST(ListeMotifs, NombreDeCategoriesDemesure) {
  Niveau n(511);
  TFluxMemoire f;
  // A category count of 0x7FFFFFFF with no bytes behind it must be refused.
  f.EcritInteger(0x7FFFFFFF);
  f.PlaceA(0);
  TListeTextures lue;
  EXPECT_FALSE(lue.LitListe(f));
}

TEST(ListeMotifs, CreeListeDiffEtTransfere) {
  TListeTextures ici, source, resultat;
  ici.InitDefaut();
  source.InitDefaut();
  Ajoute(source, "Nouvelle");
  static_cast<tTexture*>(source.UnObjet(3))->Densite = 7;
  TCategorieMotifs* cat = source.AjouteCategorie("Sol");
  source.UnObjet(3)->UneCategorie = cat;
  // The result holds only the source entries whose names the receiver lacks, here "Nouvelle". Its
  // category object moves with it, so the source is left with no categories and its entry with no
  // category.
  ici.CreeListeDiff(source, resultat);
  ASSERT_EQ(resultat.Count(), 1);
  EXPECT_EQ(resultat.UnObjet(0)->DesignMotif, "Nouvelle");
  EXPECT_EQ(resultat.UnObjet(0)->UneCategorie, cat) << "the copy keeps the source's category object";
  EXPECT_EQ(resultat.LaCategorie(0), cat);
  EXPECT_TRUE(source.ListeCategories.empty());
  EXPECT_EQ(source.UnObjet(3)->UneCategorie, nullptr);

  // Names are compared without regard to case.
  TListeFontes fontesIci, fontesSource, fontesResultat;
  fontesIci.InitDefaut();
  fontesSource.InitDefaut();
  // Entry 9 of the default fonts is "Titre", as the clone name "Titre-1" in the editor test shows.
  // So "TITRE" matches it, and only "Titre2" is new.
  fontesSource.UnObjet(9)->DesignMotif = "TITRE";
  fontesSource.UnObjet(10)->DesignMotif = "Titre2";
  fontesIci.CreeListeDiff(fontesSource, fontesResultat);
  ASSERT_EQ(fontesResultat.Count(), 1);
  EXPECT_EQ(fontesResultat.UnObjet(0)->DesignMotif, "Titre2");

  // TransfereListe replaces everything, even entries equivalent to the source's.
  TListeTextures cible;
  cible.InitDefaut();
  tTexture* ancienne = static_cast<tTexture*>(cible.UnObjet(0));
  // After the transfer, none of cible's entries is its old first texture, even though both default
  // lists were alike.
  cible.TransfereListe(source);
  EXPECT_EQ(cible.Count(), source.Count());
  for (TObjetMotifdeBase* m : cible) EXPECT_NE(m, ancienne);
}

TEST(ListeMotifs, AjoutMotifParLEditeur) {
  drawing::GardePortsMotifs garde;
  int modifications = 0;
  // This counts the DocumentModifie notifications: a cancelled edit must send none and a confirmed
  // one exactly one.
  ContexteDrawing().Ports.DocumentModifie = [&] { ++modifications; };
  TListeFontes l;
  l.InitDefaut();
  TCategorieMotifs* cat = l.AjouteCategorie("Titres");
  l.UnObjet(9)->UneCategorie = cat;
  l.SetMotifSelecte(l.UnObjet(9));

  // Cancelled: nothing changes.
  ContexteDrawing().Ports.EditeMotif = [](TObjetMotifdeBase&) { return false; };
  EXPECT_FALSE(l.AjoutMotif(true));
  // InitDefaut gives eleven fonts. A refused edit adds none and keeps entry 9 selected.
  EXPECT_EQ(l.Count(), 11);
  EXPECT_EQ(l.MotifSelecte(), l.UnObjet(9));
  EXPECT_EQ(modifications, 0);

  // Confirmed clone: "-1" appended, category of the selection, selected.
  std::string vu;
  ContexteDrawing().Ports.EditeMotif = [&](TObjetMotifdeBase& m) {
    vu = m.DesignMotif;
    // The editor receives the clone unlocked, before it is added to the list.
    EXPECT_FALSE(m.GetVerrou());
    return true;
  };
  ASSERT_TRUE(l.AjoutMotif(true));
  EXPECT_EQ(vu, "Titre-1");
  ASSERT_EQ(l.Count(), 12);
  EXPECT_EQ(l.UnObjet(11)->UneCategorie, cat);
  EXPECT_EQ(l.MotifSelecte(), l.UnObjet(11));
  EXPECT_FALSE(l.UnObjet(9)->Selecte);
  EXPECT_EQ(modifications, 1);

  // Cloning needs a selection.
  l.DeSelectTout();
  EXPECT_FALSE(l.AjoutMotif(true));
  // Without a selection a blank entry can still be made; it is added at index 12 with an empty
  // name.
  EXPECT_TRUE(l.AjoutMotif(false));
  EXPECT_EQ(l.UnObjet(12)->DesignMotif, "");
}

TEST(ListeMotifs, Categories) {
  TListeTextures l;
  l.InitDefaut();
  TCategorieMotifs* a = l.AjouteCategorie("A");
  TCategorieMotifs* b = l.AjouteCategorie("B");
  l.UnObjet(0)->UneCategorie = a;
  l.UnObjet(1)->UneCategorie = b;
  l.UnObjet(2)->UneCategorie = a;
  // Categories are filled in list order, so "A" holds entries 0 and 2, and its second member is
  // entry 2.
  l.CreeListeCategories();
  EXPECT_EQ(a->Count(), 2);
  EXPECT_EQ(a->LeMotifDeBase(1), l.UnObjet(2));
  // Deleting a category clears it from its entries and leaves the other entries' categories alone.
  l.SupprimeCategorie(a);
  EXPECT_EQ(l.ListeCategories.size(), 1u);
  EXPECT_EQ(l.UnObjet(0)->UneCategorie, nullptr);
  EXPECT_EQ(l.UnObjet(1)->UneCategorie, b);
  // An entry pointing at a category of another list joins the undefined one.
  TCategorieMotifs etrangere("X", TTypeMotif::tmTexture);
  l.UnObjet(2)->UneCategorie = &etrangere;
  // CreeListeCategories resets a category pointer that the list does not own to none. The
  // undefined category then holds entries 0 and 2, and "B" keeps entry 1.
  l.CreeListeCategories();
  EXPECT_EQ(l.UnObjet(2)->UneCategorie, nullptr);
  EXPECT_EQ(l.CatNonDefinie.Count(), 2);
  EXPECT_EQ(l.LaCategorie(0)->Count(), 1);
  // RAZ empties both the entries and the categories.
  l.RAZ();
  EXPECT_TRUE(l.Vide());
  EXPECT_TRUE(l.ListeCategories.empty());
}
