// The pattern library and the .mtf file: header, byte-identical round trips,
// refused headers, truncated files, the live library kept on failure, the
// upgrade of old libraries and the library-wide operations.
#include <gtest/gtest.h>

#include "drawing/contexte_motifs.h"
#include "drawing/liste_mtf.h"
#include "drawing/motifs_therion.h"
#include "drawing/ports_motifs.h"
#include "platform/scripted_dialogs.h"
#include "tests/drawing/outils_motifs.h"
#include "tests/support/dossier_temp.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

using namespace drawing;
using foundation::TFluxMemoire;
using testmotifs::Hex;
using testmotifs::Niveau;

namespace {

// Returns the full .mtf stream, header included, as bytes.
std::string OctetsMtf(tListeMtf& m) {
  TFluxMemoire f;
  EXPECT_TRUE(EcritFluxMtf(f, m));
  return f.Octets();
}

// Returns the library's record as written inside a document, with false as the second argument.
std::string OctetsDocument(tListeMtf& m) {
  TFluxMemoire f;
  EXPECT_TRUE(m.EcritObjet(f, false));
  return f.Octets();
}

// The constructor argument is the origin code. The round trips pass it on, and CodeOrigineMotif is
// checked against it.
std::unique_ptr<tListeMtf> Defaut() {
  auto m = std::make_unique<tListeMtf>(0);
  m->InitDefaut();
  return m;
}

// A library that uses every part of the record: categories, textures used
// by styles and fills, a north arrow with a text, sketch lists.
std::unique_ptr<tListeMtf> Complete() {
  // Beyond the defaults, this library has a category on style 1, texture 1 on style 2, and a font
  // category. It also has a north arrow cloned from the shared arrow and one entry in each of the
  // three sketch lists.
  auto m = Defaut();
  TCategorieMotifs* c = m->ListeTraits.AjouteCategorie("Parois");
  m->ListeTraits.UnObjet(1)->UneCategorie = c;
  m->ListeTraits.LeTrait(2)->FixeTexture(m->ListeTextures.LaTexture(1));
  m->ListeFontes.AjouteCategorie("Titres");
  m->ListeFlNord.AjouteMotif(Motifs().FlecheNordGeo->CloneSymbole());
  m->MotifsDTT.AjouteMotif(Motifs().TraitsCroquis[2].CloneTrait());
  m->FontesDTT.AjouteMotif(CreeFonte("croquis", 9));
  m->SymbolesDTT.AjouteMotif(m->UnSymbole(0)->CloneSymbole());
  return m;
}

}  // namespace

TEST(ListeMtf, EnTete) {
  auto m = Defaut();
  const std::string o = OctetsMtf(*m);
  // The header is a length-prefixed string of 0x13 = 19 characters. With the length, the header
  // takes 4 + 19 = 23 bytes, the offset where the body starts in the tests below.
  EXPECT_EQ(Hex(o.substr(0, 4)), "13 00 00 00");
  EXPECT_EQ(o.substr(4, 19), "#MTF Version 00511#");
  EXPECT_EQ(EnTeteMtf(), "#MTF Version 00511#");
  // Rows 1-7 only: no sketch list in a pattern file, even of a document's library.
  auto c = Complete();
  TFluxMemoire f;
  // With true, the pattern-file form is written. It is shorter than the document form and a
  // byte-for-byte prefix of it, because it leaves the sketch lists off.
  ASSERT_TRUE(c->EcritObjet(f, true));
  const std::string mtf = f.Octets();
  EXPECT_LT(mtf.size(), OctetsDocument(*c).size());
  EXPECT_EQ(OctetsDocument(*c).compare(0, mtf.size(), mtf), 0);
}

TEST(ListeMtf, AllerRetourIdentiqueALOctet) {
  struct Cas {
    const char* nom;
    std::function<std::unique_ptr<tListeMtf>()> cree;
    int32_t origine;
  };
  const Cas cas[] = {
      {"bibliothèque par défaut", Defaut, 0},
      {"bibliothèque complète", Complete, 0},
      {"jeu Therion", CreeListesMtfTherion, 1},
  };
  // Each library is written, read into an empty library of the same origin, and written again, and
  // the two streams must be identical. The document record is then round-tripped at level 511 and
  // must be used to its last byte.
  for (const Cas& c : cas) {
    auto m = c.cree();
    const std::string o = OctetsMtf(*m);
    tListeMtf lue(c.origine);
    TFluxMemoire f(o);
    ASSERT_TRUE(LitFluxMtf(f, lue)) << c.nom;
    EXPECT_EQ(OctetsMtf(lue), o) << c.nom;
    // The document record (rows 1-10) too.
    const std::string d = OctetsDocument(*m);
    Niveau n(511);
    tListeMtf doc(c.origine);
    TFluxMemoire g(d);
    ASSERT_TRUE(doc.LitObjet(g, false)) << c.nom;
    EXPECT_EQ(g.Restant(), 0u) << c.nom;
    EXPECT_EQ(OctetsDocument(doc), d) << c.nom;
  }
}

TEST(ListeMtf, OrigineDesEntrees) {
  auto t = CreeListesMtfTherion();
  // The write comes first, so the origin codes are checked as writing leaves them: 1 on the
  // Therion entries and 0 on the default style.
  OctetsDocument(*t);
  for (TListeMotifsBase* l : t->ListeMotif)
    for (TObjetMotifdeBase* m : *l) EXPECT_EQ(m->CodeOrigineMotif, 1) << m->DesignMotif;
  auto d = Defaut();
  OctetsMtf(*d);
  EXPECT_EQ(d->UnTrait(0)->CodeOrigineMotif, 0);
}

TEST(ListeMtf, EnTetesRefuses) {
  struct Cas {
    const char* nom;
    std::string entete;
    std::vector<std::string> messages;
  };
  const std::string ancienne = "Pour lire ce type de fichier prenez une version plus ancienne du logiciel";
  const std::string erreur = "Erreur de fichier - Les motifs, les fontes et les symboles n'ont pas pu être importés";
  // Each case expects a different result: levels 150 and 200 ask for an older program, and a
  // lowercase or foreign header is refused without a message. Unreadable digits give the import
  // error, and level 512 asks for a newer program.
  const Cas cas[] = {
      {"niveau 150", "#MTF Version 00150#", {ancienne}},
      {"niveau 200", "#MTF Version 00200#", {ancienne}},
      {"minuscule", "#MTF version 00511#", {}},
      {"autre fichier", "Version 1.0/Version511", {}},
      {"chiffres illisibles", "#MTF Version 005x1#", {erreur}},
      {"niveau 512",
       "#MTF Version 00512#",
       {"le fichier que vous voulez ouvrir a été écrit avec une version du logiciel plus récente que celle que "
        "vous utilisez. Téléchargez la dernière version du logiciel pour ouvoir l'ouvrir"}},
  };
  for (const Cas& c : cas) {
    platform::ScriptedDialogs d;
    platform::ScopedDialogs garde(d);
    // This marker value must be left in place by every refused header.
    foundation::ContexteFoundation().NiveauFichier.VersionFichierLue = 321;
    auto m = Defaut();
    const std::string avant = OctetsMtf(*m);
    TFluxMemoire f;
    foundation::EcritChaineA(f, c.entete);
    // This is the body of a good file after its 23-byte header, so only the header differs between
    // cases.
    TFluxMemoire corps(OctetsMtf(*m).substr(23));
    f.Ecrit(corps.Octets().data(), corps.Octets().size());
    f.PlaceA(0);
    EXPECT_FALSE(LitFluxMtf(f, *m)) << c.nom;
    EXPECT_EQ(d.Messages(), c.messages) << c.nom;
    EXPECT_EQ(foundation::ContexteFoundation().NiveauFichier.VersionFichierLue, 321) << c.nom;
    // After the failed read, the library must match its earlier state byte for byte.
    EXPECT_EQ(OctetsMtf(*m), avant) << c.nom;
  }
  // Puts the shared reading level back to 0 for the tests that follow.
  foundation::ContexteFoundation().NiveauFichier.VersionFichierLue = 0;
}

// Every truncation fails cleanly and leaves the live library as it was.
TEST(ListeMtf, FichierTronqueAChaqueLongueur) {
  auto source = Complete();
  const std::string o = OctetsMtf(*source);
  auto vivante = Defaut();
  TObjetMotifdeBase* premier = vivante->UnTrait(0);
  const std::string avant = OctetsMtf(*vivante);
  platform::ScriptedDialogs d;
  platform::ScopedDialogs garde(d);
  // Every length is tried, from 0 up to one byte short. The first style must stay the very same
  // object, so a failed read replaces no entry.
  for (size_t l = 0; l < o.size(); ++l) {
    TFluxMemoire f(o.substr(0, l));
    ASSERT_FALSE(LitFluxMtf(f, *vivante)) << "cut at " << l;
    ASSERT_EQ(vivante->UnTrait(0), premier) << "cut at " << l;
  }
  EXPECT_EQ(OctetsMtf(*vivante), avant);
  EXPECT_EQ(foundation::ContexteFoundation().NiveauFichier.VersionFichierLue, 0);
  // Past the header, each failure says so once.
  EXPECT_EQ(d.Messages().size(), o.size() - 23);
}

TEST(ListeMtf, OctetsCorrompus) {
  // Every byte of a good file set to 0xFF, one at a time: no crash, no huge
  // allocation.  A refused file is reported and leaves the live library as it
  // was, byte for byte.
  auto source = Complete();
  const std::string o = OctetsMtf(*source);
  platform::ScriptedDialogs d;
  platform::ScopedDialogs garde(d);
  auto m = Defaut();
  std::string avant = OctetsMtf(*m);
  size_t refus = 0;
  // Only body bytes are corrupted, starting just past the 23-byte header.
  for (size_t i = 23; i < o.size(); ++i) {
    std::string c = o;
    c[i] = '\xFF';
    TFluxMemoire f(c);
    const size_t messages = d.Messages().size();
    // A refusal adds exactly one message and changes nothing. An accepted file becomes the new
    // reference, because the library then holds what was read.
    if (!LitFluxMtf(f, *m)) {
      ++refus;
      EXPECT_EQ(d.Messages().size(), messages + 1) << "octet " << i;
      EXPECT_EQ(OctetsMtf(*m), avant) << "octet " << i;
      continue;
    }
    // The library now holds what was read.
    avant = OctetsMtf(*m);
  }
  // Some of the corrupted files are refused (about one in ten).
  EXPECT_GT(refus, 0u);
}

TEST(ListeMtf, FichiersEtMessages) {
  testsupport::DossierTemp dossier;
  platform::ScriptedDialogs d;
  platform::ScopedDialogs garde(d);
  auto m = Complete();
  const std::string nom = dossier.Fichier("motifs.mtf");
  // Exporting reports the file's name and writes exactly the bytes of the stream form.
  ASSERT_TRUE(EcritFichierMtf(nom, *m));
  EXPECT_EQ(d.Messages().back(), "Les motifs, les fontes et les symboles ont été exportés dans le fichier " + nom);
  EXPECT_EQ(testsupport::LitOctets(nom), OctetsMtf(*m));

  tListeMtf lue(0);
  ASSERT_TRUE(LitFichierMtf(nom, lue));
  EXPECT_EQ(OctetsMtf(lue), OctetsMtf(*m));

  const std::string absent = dossier.Fichier("absent.mtf");
  // A file that does not exist fails with a message naming it.
  EXPECT_FALSE(LitFichierMtf(absent, lue));
  EXPECT_EQ(d.Messages().back(), "Le fichier " + absent + " n'existe pas ou a été déplacé. Chargement impossible");

  // A file that cannot be written is reported and the old file is intact.
  const std::string dansRien = dossier.Fichier("pas/de/dossier.mtf");
  // The folders in this path do not exist, so the write fails with the export error.
  EXPECT_FALSE(EcritFichierMtf(dansRien, *m));
  EXPECT_EQ(d.Messages().back(), "Erreur de fichier - Les motifs, les fontes et les symboles n'ont pas pu être exportés");
}

TEST(ListeMtf, CreeListesRio) {
  auto m = Defaut();
  // The fills are emptied so that CreeListesRio builds them only from the line styles.
  m->ListeRemplis.RAZ();
  // Line styles of an old library: open, closed, closed dressing, textured.
  m->UnTrait(1)->NumMotif = 0;
  m->UnTrait(2)->NumMotif = 0;
  m->UnTrait(2)->CoupePlan = 12;
  m->UnTrait(3)->FixeTexture(m->ListeTextures.LaTexture(0));
  TDefObjetTrait* ferme = m->UnTrait(1);
  m->UnSymbole(2)->EstFlecheN = true;
  m->ListeMotifsSurface.RAZ();
  // Two styles leave the line list, taking it from 6 entries to 4. Style 1 becomes fill 0 as the
  // same object, now of fill kind and owned by the fill list, and fill 1 carries texture 0 from
  // the textured style. The dressing style, at index 2 before, is at index 1 after.
  m->CreeListesRio();
  ASSERT_EQ(m->ListeRemplis.Count(), 2);
  EXPECT_EQ(m->UnRempli(0), ferme) << "the same object moved";
  EXPECT_EQ(ferme->TypeMotif, TTypeMotif::tmRempli);
  EXPECT_EQ(ferme->ListeProprio, &m->ListeRemplis);
  EXPECT_EQ(m->UnRempli(1)->UneTexture, m->ListeTextures.LaTexture(0));
  EXPECT_EQ(m->ListeTraits.Count(), 4);
  EXPECT_EQ(m->UnTrait(1)->CoupePlan, 12) << "the dressing style stays a line style";
  // The symbols and the rebuilt surface list end with six entries each, and the last surface entry
  // is named "Doline".
  EXPECT_EQ(m->ListeSymboles.Count(), 6);
  ASSERT_EQ(m->ListeMotifsSurface.Count(), 6);
  EXPECT_EQ(m->ListeMotifsSurface.UnObjet(5)->DesignMotif, "Doline");
}

TEST(ListeMtf, VerrousEtMasques) {
  auto m = Defaut();
  // Three default textures plus five new ones make eight, and style 0 is set to use the last of
  // them.
  for (int i = 0; i < 5; ++i) m->ListeTextures.AjouteMotif(std::make_unique<tTexture>());
  ASSERT_EQ(m->ListeTextures.Count(), 8);
  m->UnTrait(0)->FixeTexture(m->ListeTextures.LaTexture(7));
  // After CalculeVerrousTextures, texture 6 is the only unlocked one: 0 to 5 are locked, and 7 is
  // locked as style 0 uses it.
  m->CalculeVerrousTextures();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(m->ListeTextures.UnObjet(i)->GetVerrou(), i < 6 || i == 7) << i;

  // The first texture replaces the second where it is used, so fill 2 ends on texture 1.
  m->FusionneTextures(m->ListeTextures.LaTexture(1), m->ListeTextures.LaTexture(0));
  EXPECT_EQ(m->UnRempli(2)->UneTexture, m->ListeTextures.LaTexture(1));

  // The call returns whether any entry was unmasked. Nothing masked gives false, and a masked
  // surface symbol stays masked and still gives false. A masked font is unmasked and gives true.
  EXPECT_FALSE(m->DemasqueTousMotifs());
  m->ListeMotifsSurface.UnObjet(0)->MotifMasque = true;
  EXPECT_FALSE(m->DemasqueTousMotifs()) << "surface symbols are left as they are";
  EXPECT_TRUE(m->ListeMotifsSurface.UnObjet(0)->MotifMasque);
  m->UneFonte(3)->MotifMasque = true;
  EXPECT_TRUE(m->DemasqueTousMotifs());
  EXPECT_FALSE(m->UneFonte(3)->MotifMasque);
  // Out of range, UneFonte returns null while UnTrait throws std::out_of_range.
  EXPECT_EQ(m->UneFonte(20), nullptr);
  EXPECT_THROW(m->UnTrait(6), std::out_of_range);
}

// Reading into a live library re-points references to the old entries by
// position before they are freed.
TEST(ListeMtf, ReferencesRelogees) {
  drawing::GardePortsMotifs garde;
  auto vivante = Complete();
  // These pointers into the live library are taken before the read. Style 4 exists in both
  // libraries, but font 10 exists only in the live one: after the deletion, the file's library has
  // ten fonts.
  TObjetMotifdeBase* ancienTrait = vivante->UnTrait(4);
  TObjetMotifdeBase* ancienneFonte = vivante->UneFonte(10);
  auto svg = std::make_unique<TMotifSVG>();
  svg->Equivalent = static_cast<TObjetTrait*>(vivante->UnTrait(5));
  TMotifSVG* motifSvg = static_cast<TMotifSVG*>(vivante->MotifsSVG.AjouteMotif(std::move(svg)));
  // This shared global style points at a live texture, which the read must re-point too.
  Motifs().TraitParoi.FixeTexture(vivante->ListeTextures.LaTexture(2));

  // The file holds a library with fewer fonts.
  auto autre = Complete();
  autre->ListeFontes.Delete(10);
  const std::string o = OctetsMtf(*autre);

  TObjetMotifdeBase* referenceTrait = ancienTrait;
  TObjetMotifdeBase* referenceFonte = ancienneFonte;
  bool appele = false;
  // The port runs during the read, while the old entries still exist. Reloge maps an old entry to
  // the new one at the same position, or to null when the position is past the end of the new
  // list.
  ContexteDrawing().Ports.RelogeReferences = [&](const TRelogeMotifs& r) {
    appele = true;
    EXPECT_EQ(r.Bibliotheque, vivante.get());
    EXPECT_EQ(referenceTrait->DesignMotif, "Marche/Ressaut") << "the old entries still exist";
    referenceTrait = r.Reloge(referenceTrait);
    referenceFonte = r.Reloge(referenceFonte);
  };
  TFluxMemoire f(o);
  ASSERT_TRUE(LitFluxMtf(f, *vivante));
  EXPECT_TRUE(appele);
  EXPECT_EQ(referenceTrait, vivante->UnTrait(4));
  EXPECT_NE(referenceTrait, ancienTrait);
  EXPECT_EQ(referenceFonte, nullptr) << "beyond the new list";
  EXPECT_EQ(motifSvg->Equivalent, vivante->UnTrait(5));
  EXPECT_EQ(Motifs().TraitParoi.UneTexture, vivante->ListeTextures.LaTexture(2));
  // The shared style is reset so that it keeps no pointer into this test's library.
  Motifs().TraitParoi.UneTexture = nullptr;
  Motifs().TraitParoi.NumMotif = -1;
  // The sketch lists are not in a pattern file: they are kept.
  EXPECT_EQ(vivante->MotifsDTT.Count(), 1);
  // Entries read into the live library are owned by its lists.
  EXPECT_EQ(vivante->UnTrait(0)->ListeProprio, &vivante->ListeTraits);
}

TEST(ListeMtf, LectureEnRemplacementDuDocument) {
  auto vivante = Defaut();
  auto source = Complete();
  const std::string d = OctetsDocument(*source);
  Niveau n(511);
  // The record is three bytes short, so the read fails and leaves the first style and the empty
  // sketch lists as they were.
  TFluxMemoire court(d.substr(0, d.size() - 3));
  TObjetMotifdeBase* premier = vivante->UnTrait(0);
  EXPECT_FALSE(vivante->LitObjetEnRemplacement(court, false));
  EXPECT_EQ(vivante->UnTrait(0), premier);
  EXPECT_EQ(vivante->MotifsDTT.Count(), 0);
  TFluxMemoire f(d);
  // A full record replaces the whole library, sketch lists included, and writes back byte for
  // byte.
  ASSERT_TRUE(vivante->LitObjetEnRemplacement(f, false));
  EXPECT_EQ(vivante->MotifsDTT.Count(), 1);
  EXPECT_EQ(OctetsDocument(*vivante), d);
}

TEST(ListeMtf, ConfigurationSVG) {
  auto m = Defaut();
  auto s = std::make_unique<TMotifSVG>();
  s->DesignMotif = "trait svg";
  s->epaisseur = 0.5;
  s->Equivalent = static_cast<TObjetTrait*>(m->UnTrait(3));
  m->MotifsSVG.AjouteMotif(std::move(s));
  m->MotifsSVG.AjouteMotif(std::make_unique<TMotifSVG>());
  TFluxMemoire f;
  // Each SVG entry's equivalent is written so that, on reading, it resolves to the reader's own
  // style 3. An entry without an equivalent reads back without one.
  ASSERT_TRUE(m->EcritConfig(f));
  auto lue = Defaut();
  Niveau n(511);
  f.PlaceA(0);
  ASSERT_TRUE(lue->LitConfig(f));
  ASSERT_EQ(lue->MotifsSVG.Count(), 2);
  auto* r = static_cast<TMotifSVG*>(lue->MotifsSVG.UnObjet(0));
  EXPECT_EQ(r->Equivalent, lue->UnTrait(3));
  EXPECT_EQ(static_cast<TMotifSVG*>(lue->MotifsSVG.UnObjet(1))->Equivalent, nullptr);
  // An equivalent beyond the line styles fails and changes nothing.
  auto petite = std::make_unique<tListeMtf>(0);
  f.PlaceA(0);
  // This library has no line styles at all.
  EXPECT_FALSE(petite->LitConfig(f));
  EXPECT_EQ(petite->MotifsSVG.Count(), 0);
}

TEST(ListeMtf, DifferencesEtCompletion) {
  testsupport::DossierTemp dossier;
  platform::ScriptedDialogs d;
  platform::ScopedDialogs garde(d);
  auto fichier = Defaut();
  auto nouvelle = std::make_unique<tTexture>();
  nouvelle->DesignMotif = "Neige";
  nouvelle->Densite = 9;
  // The file's library adds a texture "Neige" at index 3 and a fill "Neige" that uses it, in a new
  // fill category "Hiver".
  tTexture* neige = static_cast<tTexture*>(fichier->ListeTextures.AjouteMotif(std::move(nouvelle)));
  auto rempli = std::make_unique<tMotifRempli>();
  rempli->DesignMotif = "Neige";
  rempli->FixeTexture(neige);
  rempli->UneCategorie = fichier->ListeRemplis.AjouteCategorie("Hiver");
  fichier->ListeRemplis.AjouteMotif(std::move(rempli));
  const std::string nom = dossier.Fichier("f.mtf");
  ASSERT_TRUE(EcritFichierMtf(nom, *fichier));

  auto document = Defaut();
  tListeMtf difference(0);
  // The difference holds every texture of the file, but from the other lists only what the
  // document lacks. Here that is the one new fill, pointing at the difference's own texture 3 and
  // its own category.
  ASSERT_TRUE(document->OuvreMtfPourMotifs(nom, difference));
  EXPECT_EQ(difference.ListeTextures.Count(), 4) << "every texture of the file";
  EXPECT_EQ(difference.ListeTraits.Count(), 0);
  ASSERT_EQ(difference.ListeRemplis.Count(), 1);
  auto* copie = static_cast<TDefObjetTrait*>(difference.ListeRemplis.UnObjet(0));
  EXPECT_EQ(copie->UneTexture, difference.ListeTextures.LaTexture(3));
  EXPECT_EQ(copie->UneCategorie, difference.ListeRemplis.LaCategorie(0));
  EXPECT_EQ(difference.ListeSymboles.Count(), 0);
  EXPECT_EQ(difference.ListeFontes.Count(), 0);

  // Completing the fills adds the new fill as fill 3. Its texture comes along as texture 3, and
  // its category "Hiver" becomes the fill list's first category.
  ASSERT_TRUE(document->CompleteListeMotifs(nom, TTypeMotif::tmRempli));
  ASSERT_EQ(document->ListeRemplis.Count(), 4);
  auto* complete = document->UnRempli(3);
  ASSERT_NE(complete->UneTexture, nullptr);
  EXPECT_EQ(document->ListeTextures.IndexOf(complete->UneTexture), 3) << "the texture came along";
  ASSERT_NE(complete->UneCategorie, nullptr);
  EXPECT_EQ(complete->UneCategorie, document->ListeRemplis.LaCategorie(0));
  EXPECT_EQ(document->ListeRemplis.LaCategorie(0)->UnNomCategorie, "Hiver");
  // Completing the textures then adds nothing more.
  ASSERT_TRUE(document->CompleteListeMotifs(nom, TTypeMotif::tmTexture));
  EXPECT_EQ(document->ListeTextures.Count(), 4) << "nothing missing any more";
}
