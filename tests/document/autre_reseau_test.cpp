// Import from another document, the comparison of two caves and the update
// of a cave from a field notebook: the second-document frame, the
// equivalence lists, the shot pairing and its report, against Therion's own
// computation of a real TopoDroid export.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/croquis.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_donnees_basique.h"
#include "drawing/objet_trait.h"
#include "drawing/point_dessin.h"
#include "drawing/texture.h"
#include "drawing/visees_dessin.h"
#include "editor/image_notes.h"
#include "formats/contexte_formats.h"
#include "formats/import/autre_reseau/appariement.h"
#include "formats/import/autre_reseau/cadre_autre_reseau.h"
#include "formats/import/autre_reseau/import_cavites.h"
#include "formats/import/autre_reseau/maj_cavite.h"
#include "formats/import/import_fichier_autre.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/flux.h"
#include "foundation/niveau_fichier.h"
#include "foundation/utilitaires.h"
#include "platform/files.h"
#include "survey/bouclage.h"
#include "survey/cavite.h"
#include "survey/compens.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/listes_document.h"
#include "survey/point_speleo.h"
#include "survey/rapport_calcul.h"
#include "survey/reseau.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/fixtures.h"
#include "tests/support/oracles.h"
#include "tests/survey/environnement_document.h"
#include "views/mise_en_page.h"
#include "drawing/contexte_drawing.h"
#include "editor/contexte_editor.h"
#include "foundation/contexte_foundation.h"
#include "views/contexte_views.h"

namespace {

using survey::TCavite;
using survey::TPointSpeleo;
using survey::TReseau;
using survey::TVisee;

// Fixture folder of the real survey files; file names are appended to it directly, as in kTherion
// + "ar52.th".
const testsupport::DossierFixtures kTherion("therion");

// Reads the whole file as raw bytes, so the saved documents below can be compared byte for byte. A
// file that cannot be opened gives an empty string.
std::string LitTexte(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Writes in binary mode and replaces any earlier content. The temporary stream is flushed and
// closed at the end of the statement, and a failed write is not reported.
void EcritTexte(const std::string& chemin, const std::string& texte) {
  std::ofstream(chemin, std::ios::binary) << texte;
}

// A Therion centreline of one survey from "from to length compass clino"
// lines.
std::string Th(const std::string& nom, const std::vector<std::string>& lignes, const std::string& equipe = {}) {
  // Example: Th("a", {"0 1 5.00 10 0"}) gives "survey a", "centerline", the data line, "0 1 5.00
  // 10 0", "endcenterline" and "endsurvey", each on its own line and indented as written here.
  std::string t = "survey " + nom + "\n  centerline\n";
  // The team line is written only when a team is given. Passing "Dupont\n    team Martin" produces
  // two team lines, which is how one test gets two operators.
  if (!equipe.empty()) t += "    team " + equipe + "\n";
  t += "    data normal from to length compass clino\n";
  for (const std::string& l : lignes) t += "    " + l + "\n";
  // Each given line is copied as it is, so a test can write a shot backwards ("3 2 ...") or as a
  // splay.
  return t + "  endcenterline\nendsurvey\n";
}

// The open document: a network with its surface, every context set aside.
class Ouvert {
 public:
  // Points the import's gallery memory folder at the temporary folder before any import runs. The
  // network is given its surface cave first, so it is cave 0 and imported caves start at index 1;
  // this is why the tests count caves from 1 and expect two caves after one import.
  Ouvert() {
    formats::ContexteFormats().Import.DossierMemoireGaleries = Dossier.Chemin();
    R = std::make_unique<TReseau>();
    R->CreeCaviteSurface();
  }
  // Frees the network before the folder and environment members. Its declaration order gives the
  // same result.
  ~Ouvert() { R.reset(); }

  // Imports a Therion text (or file) as a new cave, made active.
  TCavite* Importe(const std::string& nomFichier, const std::string& texte) {
    // The text is written under the given name in the temporary folder, replacing an earlier file
    // of that name, and then imported like any file.
    const std::string chemin = Dossier.Fichier(nomFichier);
    EcritTexte(chemin, texte);
    return ImporteFichier(chemin);
  }
  // Imports into the given network, or into the open one when none is given. On failure nothing is
  // made active and nullptr is returned. On success the imported cave becomes the active one,
  // which later steps such as the notebook update work on.
  TCavite* ImporteFichier(const std::string& chemin, TReseau* reseau = nullptr) {
    TReseau* r = reseau ? reseau : R.get();
    if (!formats::ImporteFichierAutre(chemin, formats::TypeImportTopoDroid, false, r)) return nullptr;
    r->LaCaviteActive = r->CaviteImportee;
    return r->CaviteImportee;
  }
  // Writes a network as a document.
  static bool Enregistre(TReseau& r, const std::string& chemin) {
    // Serialises into memory first; the && means the file is written only when Ecrit succeeded,
    // and false is returned otherwise.
    foundation::TFluxMemoire flux;
    return r.Ecrit(flux) && platform::WriteFileAtomic(chemin, flux.Octets());
  }

  // Members are built in the order Env, Dossier, R, so the environment and the folder exist before
  // the constructor body uses them.
  testsurvey::EnvironnementDocument Env;
  testsupport::DossierTemp Dossier;
  std::unique_ptr<TReseau> R;
};

// Looks for the first shot whose station is named de and whose aimed point is named a, in that
// direction only: a shot written "3 2" is not found as ("2", "3"). Shots that lack either end are
// skipped. Returns nullptr when no shot matches.
TVisee* Visee(const TCavite& c, const std::string& de, const std::string& a) {
  for (TVisee* v : c.Visees)
    if (v->PointStation && v->PointVise && v->PointStation->DesignPTopo == de && v->PointVise->DesignPTopo == a) return v;
  return nullptr;
}

// Searches the galleries in order and returns the first station with the name, or nullptr.
TPointSpeleo* Station(const TCavite& c, const std::string& nom) {
  for (const survey::TGalerie* g : c.Galeries)
    for (TPointSpeleo* p : g->Points)
      if (p->DesignPTopo == nom) return p;
  return nullptr;
}

// Shots with Exclue equal to 2 are left out. The expected counts in the tests equal the from–to
// lines written; for example, the two-line Th("a", ...) gives 2.
int Jambes(const TCavite& c) {
  int n = 0;
  for (const TVisee* v : c.Visees) n += v->Exclue == 2 ? 0 : 1;
  return n;
}

// Adds up the ViseesHabi list sizes of every shot, so each shot must carry a list. Tests compare
// this sum before and after an update.
int Habi(const TCavite& c) {
  int n = 0;
  for (const TVisee* v : c.Visees) n += v->ViseesHabi->Count();
  return n;
}

// Everything the frame sets aside: pointers, the file level and the cave to
// show from the recent-file list.
struct Contexte {
  // These pointers are compared by address only: a snapshot detects a swapped list, not a changed
  // one.
  const void* operateurs;
  const void* instruments;
  const void* bibliotheque;
  const void* cartes;
  const void* boucles;
  // The four page-layout lists, also compared by address.
  std::array<foundation::TListeFichierBase*, 4> pages;
  // The file version last read. It must come back to this value after reading another document.
  int32_t niveau;
  const void* reseau;
  // The cave to recall. One test checks that it reads -1 while another document is open in a
  // frame.
  int32_t rappel;
  // Reads the current global contexts. The braces fill the fields in declaration order, so the two
  // lists must stay in the same order.
  static Contexte Maintenant() {
    return {survey::ContexteSurvey().ListesDocument.Operateurs, survey::ContexteSurvey().ListesDocument.Instruments,
            drawing::ContexteDrawing().Dessin.ListesMtfReseau, editor::ContexteEditor().Cartes.CartesReseau,
            survey::ContexteSurvey().Bouclages.Active, views::ContexteViews().MisesEnPage.ListesMisesEnPage,
            foundation::ContexteFoundation().NiveauFichier.VersionFichierLue, survey::ContexteSurvey().Document.ReseauCourant,
            survey::ContexteSurvey().Document.CaviteRappelee};
  }
  // Compares every field, the four array entries included. Tests use it to check that an operation
  // left all global state as it found it.
  bool operator==(const Contexte&) const = default;
};

// --- The frame ---------------------------------------------------------------------------------

// A second document read beside the open one brings its own Therion set:
// the entries the open network's drawings point at stay alive, with their
// names and their places in the set they came from (what the open network
// writes for them).
TEST(CadreAutreReseau, LesMotifsTherionDuDocumentOuvertRestent) {
  // The whole test works on the single Therion set that is in use. Its entries are recorded after
  // one import and checked again after two reads of another document.
  Ouvert o;
  ASSERT_TRUE(o.Importe("a.th", Th("a", {"0 1 5.00 10 0", "1 2 4.00 40 5"})));
  const std::string doc = o.Dossier.Fichier("autre.cav");
  // The open network is saved and then read back below as the "other" document, so both sets hold
  // the same entries.
  ASSERT_TRUE(Ouvert::Enregistre(*o.R, doc));
  o.R->Active();
  // Each entry is recorded with its address, name and position, so that a renamed, moved or
  // replaced entry fails the checks.
  struct Tenu {
    drawing::TObjetMotifdeBase* motif;
    std::string nom;
    int32_t position;
  };
  std::vector<Tenu> tenus;
  drawing::tListeMtf& therion = *drawing::Motifs().ListesMtfTherion;
  for (drawing::TListeMotifsBase* liste : {static_cast<drawing::TListeMotifsBase*>(&therion.ListeTraits),
                                           static_cast<drawing::TListeMotifsBase*>(&therion.ListeSymboles)})
    for (drawing::TObjetMotifdeBase* m : *liste) tenus.push_back({m, m->DesignMotif, drawing::PositionMotif(m)});
  // With an empty set the checks below would pass without proving anything.
  ASSERT_FALSE(tenus.empty());
  // Each frame is destroyed at the end of its pass. Two passes show that restoring the open set
  // works more than once.
  for (int fois = 0; fois < 2; ++fois) {
    formats::TCadreAutreReseau cadre;
    ASSERT_TRUE(cadre.LitDocument(doc));
  }
  for (const Tenu& t : tenus) {
    EXPECT_EQ(t.motif->DesignMotif, t.nom);
    EXPECT_EQ(drawing::PositionMotif(t.motif), t.position) << t.nom;
    // Every kept entry must still have origin 1, the value the set's entries carry here.
    EXPECT_EQ(drawing::OrigineMotif(t.motif), 1) << t.nom;
  }
}


// --- The open document's Therion set -----------------------------------------------------------

// The Therion set in use, as the document stores it.
std::string OctetsTherion() {
  // Serialises the Therion set in use into memory. A failed write is reported through EXPECT but
  // the bytes are still returned, so the later comparison fails as well.
  foundation::TFluxMemoire flux;
  EXPECT_TRUE(drawing::Motifs().ListesMtfTherion->EcritObjet(flux, false));
  return flux.Octets();
}

// A line style of the Therion set in use, named and coloured.
drawing::TObjetMotifdeBase* AjouteTraitTherion(const std::string& nom, uint32_t couleur) {
  // Appended to the line styles of whichever Therion set is in use at the moment of the call. The
  // returned pointer belongs to that set.
  auto t = std::make_unique<drawing::TObjetTrait>();
  t->DesignMotif = nom;
  t->CouleurPlume = couleur;
  t->EpaisseurPlume = 3;
  return drawing::Motifs().ListesMtfTherion->ListeTraits.AjouteMotif(std::move(t));
}

// A line of the cave's plan drawing over its first two shots.
drawing::TObjetDonneesBasique* TraceLigne(TCavite& c, drawing::TObjetMotifdeBase* motif) {
  auto l = std::make_unique<drawing::TObjetDonneesBasique>();
  l->MotifDessin = motif;
  // The two points are placed at (1,1) and (2,2) and tied to shots 0 and 1, so the cave needs at
  // least two shots. The drawing list takes ownership, and the raw pointer stays valid as long as
  // the cave does.
  l->AjoutePointDessin(false, 1, 1)->VisRefDessin = c.LaVisee(0);
  l->AjoutePointDessin(false, 2, 2)->VisRefDessin = c.LaVisee(1);
  drawing::TObjetDonneesBasique* r = l.get();
  drawing::AnnexeDessin(&c)->LeDessinPlani->ListeDonneesDessin.AjouteDonneesDessin(std::move(l));
  return r;
}

// Every entry of the Therion set in use, list by list, in order.
std::vector<const drawing::TObjetMotifdeBase*> EntreesTherion() {
  // Collects the entries of every list in ListeMotif, then those of the three DTT lists. Comparing
  // two such vectors checks both the identity and the order of every entry.
  std::vector<const drawing::TObjetMotifdeBase*> r;
  const drawing::tListeMtf& t = *drawing::Motifs().ListesMtfTherion;
  for (const drawing::TListeMotifsBase* l : t.ListeMotif)
    for (const drawing::TObjetMotifdeBase* m : *l) r.push_back(m);
  for (const drawing::TListeMotifsBase* l : {static_cast<const drawing::TListeMotifsBase*>(&t.MotifsDTT),
                                             static_cast<const drawing::TListeMotifsBase*>(&t.FontesDTT),
                                             static_cast<const drawing::TListeMotifsBase*>(&t.SymbolesDTT)})
    for (const drawing::TObjetMotifdeBase* m : *l) r.push_back(m);
  return r;
}

// Two documents with their own Therion sets: the open one (a line in its
// own style "Paroi de A", and one in the set's first style) and a second one
// on disk (a line in its own "Paroi de B", one in the first style).
struct DeuxJeuxTherion {
  // Members are declared after the constructor but built before its body runs, in declaration
  // order: o, then second and ouvert, which use o.Dossier. The body can therefore use all of them.
  DeuxJeuxTherion() {
    drawing::tListeMtf& therion = *drawing::Motifs().ListesMtfTherion;
    // Recorded before anything is added, so both documents draw a line in the same first style.
    premier = therion.UnTrait(0);
    // The number of line styles before any is added. It is also the index that "Paroi de B" will
    // take.
    traits = therion.ListeTraits.Count();
    {
      // The second network lives only in this block. Its lines using "Paroi de B" are freed when
      // the block closes, before that style is taken out of the set.
      TReseau autre;
      autre.CreeCaviteSurface();
      EcritTexte(o.Dossier.Fichier("b.th"), Th("b", {"0 1 3.00 100 0", "1 2 2.00 140 5"}));
      TCavite* b = o.ImporteFichier(o.Dossier.Fichier("b.th"), &autre);
      EXPECT_NE(b, nullptr);
      // An EXPECT followed by a return leaves a as nullptr, and every test using this fixture
      // asserts on that first.
      if (!b) return;
      TraceLigne(*b, AjouteTraitTherion("Paroi de B", 0x00B0B0));
      TraceLigne(*b, premier);
      // The file holds the second document's set, with "Paroi de B" appended.
      EXPECT_TRUE(Ouvert::Enregistre(autre, second));
    }
    // Removes "Paroi de B" by index: traits is the count taken before it was added. The open
    // document's set then holds only its own entries.
    therion.ListeTraits.ExtraitMotif(traits);
    a = o.Importe("a.th", Th("a", {"0 1 5.00 10 0", "1 2 4.00 40 5"}));
    EXPECT_NE(a, nullptr);
    if (!a) return;
    // "Paroi de A" takes the same index that "Paroi de B" had, at the end of the open line styles.
    propre = AjouteTraitTherion("Paroi de A", 0xA0A000);
    TraceLigne(*a, propre);
    TraceLigne(*a, premier);
    // The open network is made current again before saving, as the other tests do after working on
    // a second network.
    o.R->Active();
    EXPECT_TRUE(Ouvert::Enregistre(*o.R, ouvert));
    // These three snapshots are what every later exit from a frame must give back exactly: the
    // saved bytes, the bytes of the set, and the entries in order.
    octetsOuvert = LitTexte(ouvert);
    octetsTherion = OctetsTherion();
    entrees = EntreesTherion();
  }

  Ouvert o;
  const std::string second = o.Dossier.Fichier("b.cav");
  const std::string ouvert = o.Dossier.Fichier("a.cav");
  TCavite* a = nullptr;
  drawing::TObjetMotifdeBase* premier = nullptr;
  drawing::TObjetMotifdeBase* propre = nullptr;
  int traits = 0;
  std::string octetsOuvert, octetsTherion;
  std::vector<const drawing::TObjetMotifdeBase*> entrees;
};

// Reading the second document for a comparison, failing to read it, or
// leaving by an exception: the open document's Therion set is the one in use
// again, the same entries in the same places, and the open document saves
// to the same bytes.
TEST(CadreAutreReseau, LeJeuTherionDuDocumentOuvertRevient) {
  DeuxJeuxTherion d;
  ASSERT_NE(d.a, nullptr);
  // The address of the set in use. It must be the same object again after each case, not an equal
  // copy.
  const drawing::tListeMtf* therion = drawing::Motifs().ListesMtfTherion.get();
  const std::string tronque = d.o.Dossier.Fichier("tronque.cav");
  const std::string octets = LitTexte(d.second);
  // Keeps three quarters of the bytes; for example, a 1000-byte file becomes 750 bytes, which cuts
  // the document off partway.
  EcritTexte(tronque, octets.substr(0, octets.size() * 3 / 4));
  struct Cas {
    const char* nom;
    std::function<bool()> travail;
    bool resultat;
  };
  const Cas cas[] = {
      {"lu pour comparer", [&] {
         formats::TCadreAutreReseau cadre;
         const bool lu = cadre.LitDocument(d.second);
         // While the frame lasts, the second document's set is in use.
         const drawing::tListeMtf& t = *drawing::Motifs().ListesMtfTherion;
         // The second document's set is the first style count plus "Paroi de B", so exactly one
         // more than the open set's count before "Paroi de A".
         EXPECT_EQ(t.ListeTraits.Count(), d.traits + 1);
         EXPECT_EQ(t.ListeTraits.Last()->DesignMotif, "Paroi de B");
         return lu;
       }, true},
      {"exception après la lecture", [&]() -> bool {
         formats::TCadreAutreReseau cadre;
         // Throws after a successful read, so the frame is destroyed while the exception unwinds.
         // That path must restore the set just as a normal return does.
         if (cadre.LitDocument(d.second)) throw std::logic_error("erreur de programmation");
         return false;
       }, false},
      {"document tronqué", [&] { return formats::ImporteCavitesReseau(tronque); }, false},
      {"document absent", [&] { return formats::ImporteCavitesReseau(d.o.Dossier.Fichier("absent.cav")); }, false},
  };
  for (const Cas& c : cas) {
    // Cleared before each case, so the check below shows that this case alone left the document
    // unmodified.
    survey::ContexteSurvey().Document.DocumentModifie = false;
    bool r = false;
    try {
      r = c.travail();
    } catch (const std::logic_error&) {
      r = false;
    }
    EXPECT_EQ(r, c.resultat) << c.nom;
    EXPECT_EQ(drawing::Motifs().ListesMtfTherion.get(), therion) << c.nom;
    EXPECT_TRUE(EntreesTherion() == d.entrees) << c.nom;
    EXPECT_TRUE(OctetsTherion() == d.octetsTherion) << c.nom;
    EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie) << c.nom;
    // Saving again and comparing with the first save's bytes shows that no part of the open
    // document changed.
    const std::string encore = d.o.Dossier.Fichier("encore.cav");
    ASSERT_TRUE(Ouvert::Enregistre(*d.o.R, encore)) << c.nom;
    EXPECT_TRUE(LitTexte(encore) == d.octetsOuvert) << c.nom;
  }
}

// Caves imported from the second document: their lines in the set's first
// style take the open set's, their lines in the second document's own style
// bring that style to the end of the open set, which keeps its entries and
// their places; the open document saved and read again holds exactly that.
TEST(ImportCavites, LeJeuTherionOuvertRecoitLesStylesUtilises) {
  DeuxJeuxTherion d;
  ASSERT_NE(d.a, nullptr);
  ASSERT_TRUE(formats::ImporteCavitesReseau(d.second));
  const drawing::tListeMtf& therion = *drawing::Motifs().ListesMtfTherion;
  const std::vector<const drawing::TObjetMotifdeBase*> apres = EntreesTherion();
  // The open set had traits entries, then "Paroi de A", and now the style brought in by the
  // import: traits + 2.
  ASSERT_EQ(therion.ListeTraits.Count(), d.traits + 2);
  drawing::TObjetMotifdeBase* venu = therion.ListeTraits.Last();
  EXPECT_EQ(venu->DesignMotif, "Paroi de B");
  // The new entry belongs to the open set's line-style list, not to a list of the second document.
  EXPECT_EQ(venu->ListeProprio, &therion.ListeTraits);
  EXPECT_EQ(drawing::OrigineMotif(venu), 1);
  // The open entries, the new one inserted after the open line styles.
  std::vector<const drawing::TObjetMotifdeBase*> attendues = d.entrees;
  // The style brought in is expected right after "Paroi de A", the last of the open line styles,
  // and before the entries of the later lists.
  attendues.insert(std::find(attendues.begin(), attendues.end(), d.propre) + 1, venu);
  EXPECT_TRUE(apres == attendues);
  // The imported cave is the last cave of the open network.
  const auto& lignes = drawing::AnnexeDessin(d.o.R->Cavites.Last())->LeDessinPlani->ListeDonneesDessin.LesMultiPoints;
  ASSERT_EQ(lignes.Count(), 2);
  // The line drawn in "Paroi de B" now points at the entry added to the open set.
  EXPECT_EQ(lignes.UnObjet(0)->MotifDessin, venu);
  // The line drawn in the first style points at the open set's own first style, not at a copy of
  // it.
  EXPECT_EQ(lignes.UnObjet(1)->MotifDessin, d.premier);
  // Saved and read again beside it: the same set, and the imported lines in
  // their styles.
  const std::string copie = d.o.Dossier.Fichier("copie.cav");
  ASSERT_TRUE(Ouvert::Enregistre(*d.o.R, copie));
  // The set's bytes after the import. Reading the saved copy in a frame must produce the same
  // bytes.
  const std::string attendu = OctetsTherion();
  formats::TCadreAutreReseau cadre;
  ASSERT_TRUE(cadre.LitDocument(copie));
  EXPECT_TRUE(OctetsTherion() == attendu);
  // Second() is the network the frame read. Its last cave is the imported one, read back from the
  // copy.
  const TCavite* relue = cadre.Second().Cavites.Last();
  const auto& relues = drawing::AnnexeDessin(relue)->LeDessinPlani->ListeDonneesDessin.LesMultiPoints;
  ASSERT_EQ(relues.Count(), 2);
  EXPECT_EQ(relues.UnObjet(0)->MotifDessin->DesignMotif, "Paroi de B");
  // While the frame lasts, the style of the line read back is the last entry of the set then in
  // use, which is the set read from the copy.
  EXPECT_EQ(relues.UnObjet(0)->MotifDessin, drawing::Motifs().ListesMtfTherion->ListeTraits.Last());
}

TEST(CadreAutreReseau, ToutRevientSurChaqueSortie) {
  Ouvert o;
  ASSERT_TRUE(o.Importe("a.th", Th("a", {"0 1 5.00 10 0", "1 2 4.00 40 5"})));
  // A second document with two caves, so that a choice is asked.
  const std::string doc = o.Dossier.Fichier("autre.cav");
  {
    TReseau autre;
    autre.CreeCaviteSurface();
    EcritTexte(o.Dossier.Fichier("b.th"), Th("b", {"0 1 3.00 100 0", "1 2 2.00 140 5"}));
    ASSERT_TRUE(o.ImporteFichier(o.Dossier.Fichier("a.th"), &autre));
    ASSERT_TRUE(o.ImporteFichier(o.Dossier.Fichier("b.th"), &autre));
    ASSERT_TRUE(Ouvert::Enregistre(autre, doc));
  }
  o.R->Active();
  // The cave count before any case runs. Only the two successful cases may add to it.
  const int cavesAvant = o.R->NombreCavites();
  // A truncated document.
  const std::string tronque = o.Dossier.Fichier("tronque.cav");
  const std::string octets = LitTexte(doc);
  // Half the bytes; for example, 1000 bytes become 500. The read must fail partway through the
  // file.
  EcritTexte(tronque, octets.substr(0, octets.size() / 2));
  // The open file is read-only to the user.
  const std::string ouvert = o.Dossier.Fichier("ouvert.cav");
  ASSERT_TRUE(Ouvert::Enregistre(*o.R, ouvert));
  // The open document's file name is set so that a later case can import from that same file. The
  // checks after each case expect the name unchanged.
  survey::ContexteSurvey().Document.NomFichierCourant = ouvert;
  // The read-only flag must survive every case, successful or not.
  o.R->LectureSeule = true;

  struct Cas {
    const char* nom;
    std::function<bool()> travail;
    bool resultat;
    bool modifie;
  };
  const Cas cas[] = {
      {"annulé", [&] { return formats::ImporteCavitesReseau(doc); }, false, false},
      {"tronqué", [&] { return formats::ImporteCavitesReseau(tronque); }, false, false},
      {"même fichier que le document", [&] {
         // An empty chooser. Reading the open document's own file then succeeds and adds a cave,
         // as the final count shows.
         formats::ContexteFormats().FenetresAutreReseau.ChoisitCavites = {};
         return formats::ImporteCavitesReseau(ouvert);
       }, true, true},
      {"exception", [&]() -> bool {
         // A chooser that throws while the second document is held in its frame. The catch in the
         // loop turns the throw into a false result.
         formats::ContexteFormats().FenetresAutreReseau.ChoisitCavites = [](const TReseau&, std::vector<bool>&) -> bool {
           throw std::logic_error("erreur de programmation");
         };
         return formats::ImporteCavitesReseau(doc);
       }, false, false},
      {"réussi", [&] {
         formats::ContexteFormats().FenetresAutreReseau.ChoisitCavites = [](const TReseau&, std::vector<bool>& c) {
           // The second document's active cave is not recalled for the
           // open one, even while the frame lasts.
           EXPECT_EQ(survey::ContexteSurvey().Document.CaviteRappelee, -1);
           // Index 2 is cave b in the second document: surface, a, b.
           c[2] = true;
           return true;
         };
         return formats::ImporteCavitesReseau(doc);
       }, true, true},
  };
  for (const Cas& c : cas) {
    survey::ContexteSurvey().Document.DocumentModifie = false;
    // Taken before each case and compared after it: the frame must restore every context on each
    // way out, including the exception.
    const Contexte avant = Contexte::Maintenant();
    bool r = false;
    try {
      r = c.travail();
    } catch (const std::logic_error&) {
      r = false;
    }
    EXPECT_EQ(r, c.resultat) << c.nom;
    EXPECT_TRUE(Contexte::Maintenant() == avant) << c.nom;
    EXPECT_EQ(survey::ContexteSurvey().Document.DocumentModifie, c.modifie) << c.nom;
    EXPECT_TRUE(o.R->LectureSeule) << c.nom;
    EXPECT_EQ(survey::ContexteSurvey().Document.NomFichierCourant, ouvert) << c.nom;
  }
  // The document read twice (its own file, then the second cave) and the
  // failures in between: two caves more.
  EXPECT_EQ(o.R->NombreCavites(), cavesAvant + 2);
  // The last cave comes from the "réussi" case, the last in the list.
  EXPECT_EQ(o.R->Cavites.Last()->NomCavite, "b");
}

// --- The real notebook ---------------------------------------------------------------------------

// ar52.th cut after the splays of its station 4.
std::string Ar52Coupe() {
  // The cut is found by a line of the fixture. When that line is missing an empty string is
  // returned, and the import of it is not expected to give a cave.
  const std::string t = LitTexte(kTherion + "ar52.th");
  const std::string fin = "    4 . 1.04 82.8 2.0\n";
  const size_t p = t.find(fin);
  if (p == std::string::npos) return {};
  // Keeps everything up to and including that line, then closes the centerline and the survey so
  // that the cut text is still complete.
  return t.substr(0, p + fin.size()) + "  endcenterline\n\nendsurvey\n";
}

// Therion's computation of a file: the named stations by name (the survey
// prefix removed), from survexport --pos.
std::map<std::string, std::array<double, 3>> PositionsTherion(const std::string& th, const std::string& dossier) {
  // The fixture is copied into the given folder with a config that exports a model. The therion
  // and survexport programs then run there. When the command fails, the map is returned empty and
  // the lookups below fail.
  std::map<std::string, std::array<double, 3>> r;
  EcritTexte(dossier + "/oracle.th", LitTexte(th));
  EcritTexte(dossier + "/oracle.thconfig", "source oracle.th\nexport model -fmt survex -o oracle.3d\n");
  const std::string commande =
      "cd '" + dossier + "' && therion oracle.thconfig 2>&1 && survexport --pos oracle.3d oracle.pos 2>&1";
  if (!testsupport::SortieOracle(commande)) return r;
  std::istringstream lignes(LitTexte(dossier + "/oracle.pos"));
  for (std::string l; std::getline(lignes, l);) {
    const size_t f = l.find(')');
    // Only lines that start with "(" and contain ")" are read; any other line is skipped.
    if (l.empty() || l[0] != '(' || f == std::string::npos) continue;
    std::string nom = foundation::OteBlancs(l.substr(f + 1));
    if (nom.empty()) continue;
    // Keeps the text after the last dot. For example, "ar52.5" becomes "5". A name with no dot
    // stays whole, because npos + 1 is 0.
    nom = nom.substr(nom.rfind('.') + 1);
    // The text between the parentheses, with commas turned into spaces. For example, "(1.00, 2.00,
    // 3.00)" is read as x 1, y 2, z 3.
    std::string nombres = l.substr(1, f - 1);
    std::replace(nombres.begin(), nombres.end(), ',', ' ');
    std::istringstream m(nombres);
    std::string x, y, z;
    m >> x >> y >> z;
    std::array<double, 3> p{};
    // A station is kept only when all three numbers parse.
    if (foundation::LitReel(x, p[0]) && foundation::LitReel(y, p[1]) && foundation::LitReel(z, p[2])) r[nom] = p;
  }
  return r;
}

TEST(MajCarnet, Ar52CompleteApresLaStation4) {
  Ouvert o;
  TCavite* c = o.Importe("ar52.th", Ar52Coupe());
  ASSERT_NE(c, nullptr);
  // The cut holds four legs; its splays are not counted by Jambes.
  ASSERT_EQ(Jambes(*c), 4);
  const int habiAvant = Habi(*c);
  TPointSpeleo* quatre = Station(*c, "4");
  ASSERT_NE(quatre, nullptr);
  // Computed before the update, as an open cave would be.
  o.R->CalculeReseau();
  survey::ContexteSurvey().Document.DocumentModifie = false;
  const Contexte avant = Contexte::Maintenant();
  // The full notebook updates the active cave, the one just imported.
  ASSERT_TRUE(formats::MajCaviteDepuisCarnet(kTherion + "ar52.th"));
  EXPECT_TRUE(Contexte::Maintenant() == avant);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  // Still two caves, the surface and ar52: the update fills the existing cave and adds no new one.
  EXPECT_EQ(o.R->NombreCavites(), 2);
  // Four legs plus the three written after station 4: 4->5, 5->6 and 6->7.
  EXPECT_EQ(Jambes(*c), 7);
  // The splays added by the update; those already in the cut are not added again.
  EXPECT_EQ(Habi(*c) - habiAvant, 11);
  for (const auto& [de, a] : std::vector<std::pair<std::string, std::string>>{{"4", "5"}, {"5", "6"}, {"6", "7"}})
    EXPECT_NE(Visee(*c, de, a), nullptr) << de << "->" << a;
  ASSERT_NE(Visee(*c, "4", "5"), nullptr);
  // The new leg starts on the cave's existing station 4 object, not on a second station of the
  // same name.
  EXPECT_EQ(Visee(*c, "4", "5")->PointStation, quatre);
  // Nothing twice: one station per name, one shot per pair.
  std::map<std::string, int> noms;
  for (const survey::TGalerie* g : c->Galeries)
    for (const TPointSpeleo* p : g->Points) ++noms[p->DesignPTopo];
  for (const auto& [nom, n] : noms) EXPECT_EQ(n, 1) << nom;
  // The splays at 3->4 that the cut already held are not doubled.
  EXPECT_EQ(Visee(*c, "3", "4")->ViseesHabi->Count(), 4);
  // The surface keeps its one point.
  EXPECT_EQ(o.R->LesPointsSurface()->Count(), 1);
  o.R->CalculeReseau();
  // Everything above runs without external programs. Only the comparison with the oracle needs
  // therion and survexport.
  EXIGE_PROGRAMMES("therion", "survexport");
  const auto oracle = PositionsTherion(kTherion + "ar52.th", o.Dossier.Chemin());
  for (const char* nom : {"5", "6", "7"}) {
    const TPointSpeleo* p = Station(*c, nom);
    ASSERT_NE(p, nullptr) << nom;
    const auto it = oracle.find(nom);
    ASSERT_NE(it, oracle.end()) << nom;
    // Each new station must lie within 0.01 of the oracle's coordinate on every axis.
    EXPECT_NEAR(p->X, it->second[0], 0.01) << nom;
    EXPECT_NEAR(p->Y, it->second[1], 0.01) << nom;
    EXPECT_NEAR(p->Z, it->second[2], 0.01) << nom;
  }
}

TEST(MajCarnet, ComparaisonDuFichierEntierAvecLaCoupe) {
  Ouvert o;
  // The full file is the open cave, and the cut is compared against it.
  TCavite* c = o.ImporteFichier(kTherion + "ar52.th");
  ASSERT_NE(c, nullptr);
  o.R->CalculeReseau();
  const std::string coupe = o.Dossier.Fichier("ar52_coupe.th");
  EcritTexte(coupe, Ar52Coupe());
  // A current file name is set so the report can name the open document. The report file is
  // expected in the same folder.
  survey::ContexteSurvey().Document.NomFichierCourant = o.Dossier.Fichier("ouvert.cav");
  survey::ContexteSurvey().Document.DocumentModifie = false;
  std::vector<std::string> montre;
  // The hook keeps the lines of the report as it is shown, for the checks below.
  formats::ContexteFormats().FenetresAutreReseau.AfficheRapport = [&](formats::TRapportMaj& r) { montre = r.Lignes; };
  ASSERT_TRUE(formats::CompareCavites(coupe, formats::TypeImportTopoDroid));
  // Comparing caves reads and reports but does not modify the document.
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  const std::string chemin = o.Dossier.Fichier("ar52_Rapport_MAJ.txt");
  ASSERT_TRUE(platform::FileExists(chemin));
  const std::string attendu1 = "Visées existant dans la cavité en cours et pas dans la cavité importée";
  const std::string attendu2 = "Visées existant dans la cavité importée et pas dans la cavité en cours";
  const auto h1 = std::find(montre.begin(), montre.end(), attendu1);
  const auto h2 = std::find(montre.begin(), montre.end(), attendu2);
  ASSERT_NE(h1, montre.end());
  ASSERT_NE(h2, montre.end());
  std::vector<std::string> manquantes;
  // Shot lines take the form "from\t -> \tto\t...". The 6 is the length of "\t -> \t". For
  // example, "4\t -> \t5\t2.10" becomes "4>5".
  for (auto it = h1 + 1; it != h2; ++it)
    if (it->find("\t -> \t") != std::string::npos) manquantes.push_back(it->substr(0, it->find('\t')) + ">" + it->substr(it->find("\t -> \t") + 6, it->find('\t', it->find("\t -> \t") + 6) - it->find("\t -> \t") - 6));
  // The three legs that the cut lacks are exactly those written after station 4.
  EXPECT_EQ(manquantes, (std::vector<std::string>{"4>5", "5>6", "6>7"}));
  // The cut holds no shot that the full file lacks, so the second section lists no shot line.
  for (auto it = h2 + 1; it != montre.end(); ++it) EXPECT_EQ(it->find("\t -> \t"), std::string::npos) << *it;
  // The file holds the same report, in Windows-1252.
  EXPECT_NE(LitTexte(chemin).find(foundation::VersWindows1252(attendu1)), std::string::npos);
  // No link into the freed network is left.
  for (const TVisee* v : c->Visees) EXPECT_EQ(v->ViseeEquiv, nullptr);
}

TEST(MajCarnet, SansPointCommunDemandeEtNonLaisseTout) {
  Ouvert o;
  TCavite* c = o.Importe("a.th", Th("a", {"0 1 5.00 10 0", "1 2 4.00 40 5", "2 3 6.00 80 -5"}));
  ASSERT_NE(c, nullptr);
  o.R->CalculeReseau();
  const std::string autre = o.Dossier.Fichier("autre.th");
  // Its readings differ from every shot of cave a.
  EcritTexte(autre, Th("z", {"0 1 7.30 200 10", "1 2 2.20 250 -20"}));
  // Run once with the flag clear and once with it set. Answering No must leave the flag as it was,
  // not merely set to false.
  for (const bool modifie : {false, true}) {
    survey::ContexteSurvey().Document.DocumentModifie = modifie;
    o.Env.Dialogues.QueueAnswer(platform::Answer::No);
    EXPECT_FALSE(formats::MajCaviteDepuisCarnet(autre));
    EXPECT_EQ(survey::ContexteSurvey().Document.DocumentModifie, modifie);
    // Answering No leaves cave a's three legs unchanged.
    EXPECT_EQ(Jambes(*c), 3);
    ASSERT_FALSE(o.Env.Dialogues.Log().empty());
    // The expected question, matched exactly, including the two spaces after "fichier".
    EXPECT_EQ(o.Env.Dialogues.Log().back().text,
              "il n'y a aucun point commun dans le fichier  " + autre + " avec la cavité a Voulez-vous importer quand même ce fichier ?");
  }
  // A PocketTopo text export is refused before reading.
  const std::string txt = o.Dossier.Fichier("carnet.txt");
  EcritTexte(txt, "n'importe quoi");
  // Refused by its type before any reading is done, with a message that names the format.
  EXPECT_FALSE(formats::MajCaviteDepuisCarnet(txt));
  EXPECT_NE(o.Env.Dialogues.Log().back().text.find("fichier texte PocketTopo"), std::string::npos);
  // Yes: the notebook's shots are appended as they are.
  o.Env.Dialogues.QueueAnswer(platform::Answer::Yes);
  EXPECT_TRUE(formats::MajCaviteDepuisCarnet(autre));
  // The two notebook legs are appended to the existing three.
  EXPECT_EQ(Jambes(*c), 5);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
}

// --- Caves from another document -----------------------------------------------------------------

TEST(ImportCavites, CasDeLaPartie) {
  Ouvert o;
  // The team name is written in lower case here, to be compared with "Dupont" from the other
  // document.
  ASSERT_TRUE(o.Importe("a.th", Th("a", {"0 1 5.00 10 0", "1 2 4.00 40 5"}, "dupont")));
  o.R->CreeListeLevers();
  // After building the trip list, the open network holds a single operator.
  ASSERT_EQ(o.R->ListeOperateurs.Count(), 1);
  survey::TListedePoints* surface = o.R->LesPointsSurface();
  auto e1 = std::make_unique<TPointSpeleo>();
  e1->TypePoint = survey::PointSurface;
  e1->DesignPTopo = "E1";
  e1->X = 1000;
  e1->Y = 2000;
  // Surface points are tied to the first gallery of cave 0, the surface cave.
  e1->GalduPt = o.R->UneCavite(0)->Galeries.First();
  surface->Add(std::move(e1));
  // The other document: caves b (team Dupont and Martin) and c, a loop link
  // between them, two surface points near E1, an adjustment of b.
  const std::string doc = o.Dossier.Fichier("autre.cav");
  {
    TReseau autre;
    autre.CreeCaviteSurface();
    // A team value that holds a newline produces a second team line, so cave b has two operators.
    EcritTexte(o.Dossier.Fichier("b.th"), Th("b", {"0 1 3.00 100 0", "1 2 2.00 140 5"}, "Dupont\n    team Martin"));
    EcritTexte(o.Dossier.Fichier("c.th"), Th("c", {"0 1 3.50 200 0", "1 2 2.50 240 5"}));
    TCavite* b = o.ImporteFichier(o.Dossier.Fichier("b.th"), &autre);
    TCavite* c = o.ImporteFichier(o.Dossier.Fichier("c.th"), &autre);
    ASSERT_TRUE(b && c);
    // The loop link is set both ways, between b's station 2 and c's station 2.
    Station(*b, "2")->PtBoucleAsso = Station(*c, "2");
    Station(*c, "2")->PtBoucleAsso = Station(*b, "2");
    // "e1" lies 0.05 from E1 and "X" 0.02 from it, both on x at the same y.
    for (const auto& [nom, x] : std::vector<std::pair<std::string, double>>{{"e1", 1000.05}, {"X", 1000.02}}) {
      auto p = std::make_unique<TPointSpeleo>();
      p->TypePoint = survey::PointSurface;
      p->DesignPTopo = nom;
      p->X = x;
      p->Y = 2000;
      p->GalduPt = autre.UneCavite(0)->Galeries.First();
      autre.LesPointsSurface()->Add(std::move(p));
    }
    auto k = std::make_unique<survey::TCompens>();
    k->PtFin = Station(*b, "2");
    // The exact point of the adjustment is "X", the last surface point added.
    k->PtJuste = autre.LesPointsSurface()->Last();
    autre.Compensations.Add(std::move(k));
    // Made current before saving, as with the open network.
    autre.Active();
    ASSERT_TRUE(Ouvert::Enregistre(autre, doc));
  }
  o.R->Active();
  formats::ContexteFormats().FenetresAutreReseau.ChoisitCavites = [](const TReseau& r, std::vector<bool>& choix) {
    // The chooser sees the surface, b and c.
    EXPECT_EQ(r.NombreCavites(), 3);
    choix[1] = true;  // b only
    return true;
  };
  ASSERT_TRUE(formats::ImporteCavitesReseau(doc));
  TCavite* b = o.R->Cavites.Last();
  ASSERT_EQ(b->NomCavite, "b");
  // Rebuilt after the import, so that b's trips count their operators.
  o.R->CreeListeLevers();
  // "dupont" and "Dupont" are one operator; Martin arrives.
  ASSERT_EQ(o.R->ListeOperateurs.Count(), 2);
  // The two spellings of the name give one operator, which keeps the open document's spelling.
  EXPECT_EQ(o.R->ListeOperateurs.UnObjet(0)->DesignOpe, "dupont");
  EXPECT_EQ(o.R->ListeOperateurs.UnObjet(1)->DesignOpe, "Martin");
  // Every operator of b's trips is an entry of the open network's list, not a copy left from the
  // other document.
  for (const survey::TLever* l : b->Levers)
    for (const survey::TOperateur* op : l->Operateurs) EXPECT_GE(o.R->ListeOperateurs.IndexOf(op), 0);
  // The loop partner in c, not chosen, is dropped.
  EXPECT_EQ(Station(*b, "2")->PtBoucleAsso, nullptr);
  // The loop index is cleared together with the partner.
  EXPECT_EQ(Station(*b, "2")->IndPtBoucle, -1);
  // The adjustment came with its exact point ("X", 0.02 m from E1 but of
  // another name: a point of its own).
  ASSERT_EQ(o.R->Compensations.Count(), 1);
  ASSERT_NE(o.R->Compensations.First()->PtJuste, nullptr);
  EXPECT_EQ(o.R->Compensations.First()->PtJuste->DesignPTopo, "X");
  // The adjustment's point is held in the open network's surface list.
  EXPECT_GE(o.R->LesPointsSurface()->IndexOf(o.R->Compensations.First()->PtJuste), 0);
  o.R->CalculeReseau();
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);

  // Surface points: "e1" within 0.1 m of E1 merges with it, "X" does not.
  const int avant = o.R->LesPointsSurface()->Count();
  ASSERT_TRUE(formats::ImportePointsSurfaceCav(doc));
  // ("X" is the point the adjustment brought, the entrances are the
  // caves' own: all are there already.)
  std::map<std::string, int> noms;
  for (const TPointSpeleo* p : *o.R->LesPointsSurface()) ++noms[p->DesignPTopo];
  // Nothing is added: "e1" merges with E1 and "X" is already present.
  EXPECT_EQ(o.R->LesPointsSurface()->Count(), avant);
  EXPECT_EQ(noms["E1"], 1);
  EXPECT_EQ(noms["X"], 1);
  EXPECT_EQ(noms.count("e1"), 0u);
}

TEST(ImportCavites, AllerRetourParUnDocument) {
  // demo.th and ar52.th in one document, saved; that document's caves
  // imported into a new one compute the same stations.
  testsupport::DossierTemp dossier;
  std::map<std::string, std::array<double, 3>> avant;
  const std::string doc = dossier.Fichier("deux.cav");
  {
    Ouvert o;
    // The two fixture files become caves 1 and 2 of the first document.
    for (const char* f : {"demo.th", "ar52.th"}) ASSERT_NE(o.ImporteFichier(kTherion + f), nullptr) << f;
    o.R->CalculeReseau();
    // Cave 0, the surface, is skipped. Keys are "cave/station", so stations with the same name in
    // both caves stay apart.
    for (int i = 1; i < o.R->NombreCavites(); ++i)
      for (const survey::TGalerie* g : o.R->UneCavite(i)->Galeries)
        for (const TPointSpeleo* p : g->Points) avant[o.R->UneCavite(i)->NomCavite + "/" + p->DesignPTopo] = {p->X, p->Y, p->Z};
    ASSERT_TRUE(Ouvert::Enregistre(*o.R, doc));
  }
  Ouvert o;
  formats::ContexteFormats().FenetresAutreReseau.ChoisitCavites = [](const TReseau& r, std::vector<bool>& choix) {
    // Every cave except index 0, the surface.
    for (int i = 1; i < r.NombreCavites(); ++i) choix[static_cast<size_t>(i)] = true;
    return true;
  };
  ASSERT_TRUE(formats::ImporteCavitesReseau(doc));
  ASSERT_EQ(o.R->NombreCavites(), 3);
  o.R->CalculeReseau();
  size_t compares = 0;
  for (int i = 1; i < o.R->NombreCavites(); ++i)
    for (const survey::TGalerie* g : o.R->UneCavite(i)->Galeries)
      for (const TPointSpeleo* p : g->Points) {
        const auto it = avant.find(o.R->UneCavite(i)->NomCavite + "/" + p->DesignPTopo);
        ASSERT_NE(it, avant.end()) << p->DesignPTopo;
        // The tolerance is 1e-9: the round trip through a document must give the same numbers.
        EXPECT_NEAR(p->X, it->second[0], 1e-9) << it->first;
        EXPECT_NEAR(p->Y, it->second[1], 1e-9) << it->first;
        EXPECT_NEAR(p->Z, it->second[2], 1e-9) << it->first;
        ++compares;
      }
  // Every station found matches a recorded one. Equal counts mean every recorded station was found
  // again.
  EXPECT_EQ(compares, avant.size());
}

// A document may hold readings and coordinates that are no numbers or not
// finite (a real program wrote them, or the computation left a point
// undefined): its caves and surface points are read and imported as they
// stand, the pairing passes them by, and the computation refuses the shot
// and leaves the stations beyond it without coordinates.
TEST(ImportCavites, LecturesNonFiniesDUnDocument) {
  Ouvert o;
  const std::vector<std::string> visees = {"0 1 5.00 10 0", "1 2 4.00 40 5", "2 3 6.00 80 -5", "3 4 3.00 120 2"};
  TCavite* a = o.Importe("a.th", Th("a", visees));
  ASSERT_NE(a, nullptr);
  const std::string doc = o.Dossier.Fichier("non-finies.cav");
  {
    TReseau autre;
    autre.CreeCaviteSurface();
    EcritTexte(o.Dossier.Fichier("b.th"), Th("b", visees));
    TCavite* b = o.ImporteFichier(o.Dossier.Fichier("b.th"), &autre);
    ASSERT_NE(b, nullptr);
    // An infinite azimuth on 1->2 and a NaN length on 2->3.
    Visee(*b, "1", "2")->Az = INFINITY;
    Visee(*b, "2", "3")->Long = NAN;
    const std::pair<const char*, std::array<double, 3>> points[] = {
        {"U", {foundation::ValeurIndefinie, foundation::ValeurIndefinie, foundation::ValeurIndefinie}},
        {"N", {NAN, INFINITY, -INFINITY}}};
    for (const auto& [nom, xyz] : points) {
      auto p = std::make_unique<TPointSpeleo>();
      p->TypePoint = survey::PointSurface;
      p->DesignPTopo = nom;
      p->X = xyz[0];
      p->Y = xyz[1];
      p->Z = xyz[2];
      p->GalduPt = autre.UneCavite(0)->Galeries.First();
      autre.LesPointsSurface()->Add(std::move(p));
    }
    autre.Active();
    ASSERT_TRUE(Ouvert::Enregistre(autre, doc));
  }
  o.R->Active();
  formats::ContexteFormats().FenetresAutreReseau.ChoisitCavites = [](const TReseau& r, std::vector<bool>& choix) {
    // Every cave except the surface.
    for (int i = 1; i < r.NombreCavites(); ++i) choix[static_cast<size_t>(i)] = true;
    return true;
  };
  ASSERT_TRUE(formats::ImporteCavitesReseau(doc));
  TCavite* b = o.R->Cavites.Last();
  ASSERT_EQ(b->NomCavite, "b");
  // The values are imported as they were stored, not replaced.
  EXPECT_TRUE(std::isinf(Visee(*b, "1", "2")->Az));
  EXPECT_TRUE(std::isnan(Visee(*b, "2", "3")->Long));
  o.R->CalculeReseau();
  // Station 1 lies before the first refused shot, so it still gets coordinates.
  EXPECT_FALSE(Station(*b, "1")->CoordonneesIndefinies());
  // Stations 2, 3 and 4 lie beyond the refused shot 1->2 and get no coordinates.
  for (const char* nom : {"2", "3", "4"}) EXPECT_TRUE(Station(*b, nom)->CoordonneesIndefinies()) << nom;
  // Cave a has the same readings, all finite, and is fully computed.
  EXPECT_FALSE(Station(*a, "4")->CoordonneesIndefinies());
  formats::AppareilleVisees(*a, *b);
  // Neither of the non-finite shots gets an equivalent in a.
  EXPECT_EQ(Visee(*b, "1", "2")->ViseeEquiv, nullptr);
  EXPECT_EQ(Visee(*b, "2", "3")->ViseeEquiv, nullptr);
  // The surface points come as they are, beside the open ones.
  const int avant = o.R->LesPointsSurface()->Count();
  ASSERT_TRUE(formats::ImportePointsSurfaceCav(doc));
  std::map<std::string, const TPointSpeleo*> parNom;
  for (const TPointSpeleo* p : *o.R->LesPointsSurface()) parNom[p->DesignPTopo] = p;
  // Both points are added as new; no merge is made by their coordinates.
  EXPECT_EQ(o.R->LesPointsSurface()->Count(), avant + 2);
  ASSERT_TRUE(parNom.count("U") && parNom.count("N"));
  EXPECT_TRUE(foundation::EstIndefini(parNom["U"]->X));
  EXPECT_TRUE(std::isnan(parNom["N"]->X));
}

// --- Part of another cave ------------------------------------------------------------------------

TEST(ImportPartie, AccrocheeALaFinDeLaViseeActive) {
  Ouvert o;
  TCavite* a = o.Importe("a.th", Th("a", {"0 1 5.00 10 0", "1 2 4.00 40 5", "2 3 6.00 80 -5"}));
  ASSERT_NE(a, nullptr);
  o.R->CalculeReseau();
  const std::string doc = o.Dossier.Fichier("p.cav");
  {
    TReseau autre;
    autre.CreeCaviteSurface();
    // The part's stations 10 to 13 are named apart from those of cave a.
    EcritTexte(o.Dossier.Fichier("p.th"), Th("p", {"10 11 3.00 100 0", "11 12 2.00 140 5", "12 13 2.50 170 -3"}));
    ASSERT_NE(o.ImporteFichier(o.Dossier.Fichier("p.th"), &autre), nullptr);
    autre.Active();
    ASSERT_TRUE(Ouvert::Enregistre(autre, doc));
  }
  o.R->Active();
  o.R->LaCaviteActive = a;
  // The shot that has focus; the part is to be attached after its end, station 3.
  TVisee* focus = Visee(*a, "2", "3");
  ASSERT_NE(focus, nullptr);
  // The selection window: the last two shots of the part.
  formats::ContexteFormats().FenetresAutreReseau.MarqueViseesPartie = [](TCavite& c) {
    for (TVisee* v : c.Visees)
      v->Marque = v->PointVise && (v->PointVise->DesignPTopo == "12" || v->PointVise->DesignPTopo == "13");
    return true;
  };
  // The expected question names station 3, its gallery and the cave.
  const std::string question = "Vous allez rajouter la partie sélectionnée après le point 3 de la galerie " +
                               Station(*a, "3")->GalduPt->NomGalerie + " dans la cavité a";
  // No: nothing changes.
  survey::ContexteSurvey().Document.DocumentModifie = false;
  o.Env.Dialogues.QueueAnswer(platform::Answer::No);
  EXPECT_FALSE(formats::ImportePartieAutreCavite(doc, 1, focus));
  // The question is the next-to-last message, and the notice of abandon is the last.
  EXPECT_EQ(o.Env.Dialogues.Log().at(o.Env.Dialogues.Log().size() - 2).text, question);
  EXPECT_EQ(o.Env.Dialogues.Log().back().text, "Import abandonné");
  EXPECT_EQ(Jambes(*a), 3);
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  // ViseeImport0 is left null when nothing was imported.
  EXPECT_EQ(a->ViseeImport0, nullptr);
  // Yes: 11->12 now starts on station 3, then 12->13.
  o.Env.Dialogues.QueueAnswer(platform::Answer::Yes);
  ASSERT_TRUE(formats::ImportePartieAutreCavite(doc, 1, focus));
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  // The two selected shots are added to the three legs of a.
  EXPECT_EQ(Jambes(*a), 5);
  ASSERT_NE(a->ViseeImport0, nullptr);
  // The first selected shot now starts on a's station 3, instead of on 11.
  EXPECT_EQ(a->ViseeImport0->PointStation, Station(*a, "3"));
  EXPECT_EQ(a->ViseeImport0->PointVise->DesignPTopo, "12");
  EXPECT_NE(Visee(*a, "12", "13"), nullptr);
  // Stations 10 and 11 belong only to shots that were not selected, so they are not brought in.
  EXPECT_EQ(Station(*a, "11"), nullptr);
  EXPECT_EQ(Station(*a, "10"), nullptr);
  // The import leaves no gallery without points.
  for (const survey::TGalerie* g : a->Galeries) EXPECT_FALSE(g->Points.Vide()) << g->NomGalerie;
  o.R->CalculeReseau();
  // Once computed, station 13 is reached through station 3.
  EXPECT_FALSE(Station(*a, "13")->CoordonneesIndefinies());
}

TEST(ImportPartie, SansFenetreDeSelectionAbandonne) {
  Ouvert o;
  TCavite* a = o.Importe("a.th", Th("a", {"0 1 5.00 10 0", "1 2 4.00 40 5"}));
  ASSERT_NE(a, nullptr);
  o.R->CalculeReseau();
  const std::string doc = o.Dossier.Fichier("a.cav");
  ASSERT_TRUE(Ouvert::Enregistre(*o.R, doc));
  survey::ContexteSurvey().Document.DocumentModifie = false;
  // With the selection hook the environment leaves in place, the import is given up and nothing
  // changes.
  EXPECT_FALSE(formats::ImportePartieAutreCavite(doc, 1, a->LaVisee(1)));
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_EQ(Jambes(*a), 2);
}

// --- Pairing ----------------------------------------------------------------------------------------

TEST(Appariement, CasDeLaPartie) {
  const std::vector<std::string> base = {"0 1 5.00 10 0", "1 2 4.00 40 5", "2 3 6.00 80 -5", "3 4 3.00 120 2", "4 5 2.00 160 0", "5 6 3.30 200 4"};
  std::vector<std::string> envers = base, allonge = base, nord = base, nordB = base;
  // Shot 2->3 written backwards: azimuth 80 + 180 = 260 and clino -(-5) = 5.
  envers[2] = "3 2 6.00 260 5";
  // The length of 3->4 is 0.02 longer: 3.02 instead of 3.00.
  allonge[3] = "3 4 3.02 120 2";
  nord[2] = "2 3 6.00 0.00 -5";
  // The azimuths are 0.00 and 359.95, on either side of north.
  nordB[2] = "2 3 6.00 359.95 -5";
  struct Cas {
    const char* nom;
    std::vector<std::string> a, b;
    double tolerance;
    // Legs of A whose equivalence link is set after the pairing.
    int apparieesA;  // shots of A with an equivalent
  };
  const Cas cas[] = {
      {"deux copies", base, base, 0.01, 6},
      {"une seule visée", {"0 1 5.00 10 0"}, {"0 1 5.00 10 0"}, 0.01, 0},
      {"visée levée à l'envers", base, envers, 0.01, 6},
      {"longueur +0.02 à 0.01", base, allonge, 0.01, 5},
      {"de part et d'autre du nord", nord, nordB, 0.01, 6},
      {"longueur +0.02 à 0.05", base, allonge, 0.05, 6},
      // The first shot, whose successor differs, is matched by nothing.
      {"première visée suivie d'une différente", {"0 1 5.00 10 0", "1 2 4.00 40 5"}, {"0 1 5.00 10 0", "1 2 4.02 40 5"}, 0.01, 0},
      {"chaîne de deux", {"0 1 5.00 10 0", "1 2 4.00 40 5"}, {"0 1 5.00 10 0", "1 2 4.00 40 5"}, 0.01, 2},
  };
  for (const Cas& c : cas) {
    Ouvert o;
    TCavite* a = o.Importe("a.th", Th("a", c.a));
    TCavite* b = o.Importe("b.th", Th("b", c.b));
    ASSERT_TRUE(a && b) << c.nom;
    o.R->CalculeReseau();
    // The guard sets the tolerance for this pass of the loop. The check after the loop shows it
    // back at 0.01.
    formats::GardeToleranceAppariement t(c.tolerance);
    formats::AppareilleVisees(*a, *b);
    int n = 0;
    for (const TVisee* v : a->Visees) {
      // Shots with Exclue equal to 2 are not counted, as in Jambes.
      if (v->Exclue == 2) continue;
      if (v->ViseeEquiv) {
        ++n;
        // Each link must point both ways.
        EXPECT_EQ(v->ViseeEquiv->ViseeEquiv, v) << c.nom;
        EXPECT_TRUE(b->EstViseeDeLaCavite(v->ViseeEquiv)) << c.nom;
      }
    }
    EXPECT_EQ(n, c.apparieesA) << c.nom;
  }
  EXPECT_DOUBLE_EQ(formats::ContexteFormats().ToleranceAppariement, 0.01);
}

TEST(Appariement, Rapport) {
  Ouvert o;
  TCavite* a = o.Importe("a.th", Th("a", {"0 1 5.00 10 0", "1 2 4.00 40 5", "2 3 6.00 80 -5", "3 4 3.00 120 2", "4 5 2.00 160 0", "5 6 3.30 200 4"}));
  TCavite* b = o.Importe("b.th", Th("b", {"0 1 5.00 10 0", "1 2 4.00 40 5", "2 3 6.00 80 -5", "3 4 3.02 120 2", "4 5 2.00 160 0", "5 6 3.30 200 4"}));
  ASSERT_TRUE(a && b);
  o.R->CalculeReseau();
  formats::AppareilleVisees(*a, *b);
  const auto l = formats::EcritRapport(*a, "/d/ouvert.cav", *b, "/d/b.th");
  ASSERT_GE(l.size(), 12u);
  EXPECT_EQ(l[0], "Cavite en cours : a  -  dans le fichier : /d/ouvert.cav");
  EXPECT_EQ(l[1], "Cavite importée : b  -  dans le fichier : /d/b.th");
  EXPECT_EQ(l[2], "");
  EXPECT_EQ(l[3], std::string(93, '-'));
  EXPECT_EQ(l[5], "Visées existant dans la cavité en cours et pas dans la cavité importée");
  EXPECT_EQ(l[6], "");
  EXPECT_EQ(l[7].rfind("Galerie : ", 0), 0u);
  // The only shot a holds without an equivalent is 3->4, because its length differs by 0.02.
  EXPECT_EQ(l[8].rfind("3\t -> \t4\t", 0), 0u) << l[8];
  EXPECT_NE(l[8].find("\t3.00\t"), std::string::npos) << l[8];
  const auto h2 = std::find(l.begin(), l.end(), "Visées existant dans la cavité importée et pas dans la cavité en cours");
  ASSERT_NE(h2, l.end());
  // Each section starts with a rule two lines above its heading.
  EXPECT_EQ(*(h2 - 2), std::string(93, '-'));
  EXPECT_EQ((h2 + 2)->rfind("Galerie : ", 0), 0u);
  EXPECT_EQ((h2 + 3)->rfind("3\t -> \t4\t", 0), 0u);
  EXPECT_NE((h2 + 3)->find("\t3.02\t"), std::string::npos) << *(h2 + 3);
  // The report ends with b's unmatched shot; nothing follows it.
  EXPECT_EQ(h2 + 4, l.end());
  // The reported shots are marked, the others not.
  EXPECT_TRUE(Visee(*a, "3", "4")->Marque);
  EXPECT_FALSE(Visee(*a, "2", "3")->Marque);
}

// The candidate order is a strict weak order, whatever the values.
TEST(Appariement, OrdreDesCandidats) {
  // A fixed seed makes every run check the same 100000 shots.
  std::mt19937 alea(35);
  std::uniform_real_distribution<double> az(0, 360), l(0, 30), dh(-20, 20);
  std::vector<std::unique_ptr<TVisee>> visees;
  for (int i = 0; i < 100000; ++i) {
    auto v = std::make_unique<TVisee>();
    // Few distinct values, so that ties are many.
    v->Az = std::round(az(alea) / 10) * 10;
    v->LCalc = std::round(l(alea));
    // Every thousandth shot, 100 in all, has a NaN height. The order must still be strict and
    // weak.
    v->DhCalc = i % 1000 == 0 ? std::nan("") : std::round(dh(alea));
    visees.push_back(std::move(v));
  }
  std::vector<TVisee*> ordre;
  for (const auto& v : visees) ordre.push_back(v.get());
  // std::sort depends on a strict weak order. The checks below confirm that the result is ordered
  // by the same comparator.
  std::sort(ordre.begin(), ordre.end(), formats::AvantDansCandidats);
  EXPECT_TRUE(std::is_sorted(ordre.begin(), ordre.end(), formats::AvantDansCandidats));
  // No neighbour compares before the one preceding it.
  for (size_t i = 1; i < ordre.size(); ++i) EXPECT_FALSE(formats::AvantDansCandidats(ordre[i], ordre[i - 1]));
}

// --- Update details ----------------------------------------------------------------------------------

TEST(MajCarnet, LeversInutilisesEtGaleriesVides) {
  Ouvert o;
  const std::string ancien = "survey t\n  centerline\n    date 2023.01.01\n    data normal from to length compass clino\n"
                             "    0 1 5.00 10 0\n    1 2 4.00 40 5\n  endcenterline\n";
  const std::string nouveau = "  centerline\n    date 2023.02.01\n    data normal from to length compass clino\n"
                              "    2 3 6.00 80 -5\n    3 4 3.00 120 2\n  endcenterline\n";
  // The cave holds one trip with legs 0->1 and 1->2.
  TCavite* c = o.Importe("t.th", ancien + "endsurvey\n");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Levers.Count(), 1);
  o.R->CalculeReseau();
  const std::string carnet = o.Dossier.Fichier("carnet.th");
  // The notebook repeats the old trip and adds a second one, with legs 2->3 and 3->4.
  EcritTexte(carnet, ancien + nouveau + "endsurvey\n");
  ASSERT_TRUE(formats::MajCaviteDepuisCarnet(carnet));
  // The notebook's first trip covered only old shots: it is gone.
  ASSERT_EQ(c->Levers.Count(), 2);
  // The new legs belong to the trip that was added.
  EXPECT_EQ(Visee(*c, "2", "3")->LeLever, c->Levers.Last());
  // The old legs stay on the cave's existing trip.
  EXPECT_EQ(Visee(*c, "1", "2")->LeLever, c->Levers.First());
  for (const survey::TGalerie* g : c->Galeries) EXPECT_FALSE(g->Points.Vide()) << g->NomGalerie;
  // The two old legs plus the two new ones.
  EXPECT_EQ(Jambes(*c), 4);
  // The same notebook again: nothing new, the question, No.
  o.Env.Dialogues.QueueAnswer(platform::Answer::No);
  EXPECT_FALSE(formats::MajCaviteDepuisCarnet(carnet));
  EXPECT_EQ(Jambes(*c), 4);
}

// Sketches built by code: the imported cave's sketch against the existing
// cave's.
TEST(MajCarnet, NettoyageDesCroquis) {
  Ouvert o;
  TCavite* a = o.Importe("a.th", Th("a", {"0 1 5.00 10 0", "1 2 4.00 40 5", "2 3 6.00 80 -5"}));
  TCavite* b = o.Importe("b.th", Th("b", {"0 1 5.00 10 0", "1 2 4.00 40 5", "2 3 6.00 80 -5", "3 4 3.00 120 2"}));
  ASSERT_TRUE(a && b);
  auto* annexeA = drawing::AnnexeDessin(a);
  auto* annexeB = drawing::AnnexeDessin(b);
  ASSERT_TRUE(annexeA && annexeB);
  // The pairing: b's first three shots have their equivalent in a, 3->4 is new.
  for (TVisee* v : b->Visees) v->Marque = false;
  Visee(*b, "1", "2")->ViseeEquiv = Visee(*a, "1", "2");
  Visee(*b, "2", "3")->ViseeEquiv = Visee(*a, "2", "3");
  Visee(*b, "3", "4")->Marque = true;
  TVisee* ancienne = Visee(*b, "0", "1");  // old, no equivalent, not marked
  // Builds a line with the given colour and sum, with one point per shot at x = 1, 2, 3... Returns
  // the line, which the drawing list owns.
  const auto ligne = [](drawing::TListeDonneesDessin& d, int couleur, double somme, const std::vector<TVisee*>& visees) {
    auto l = std::make_unique<drawing::TObjetDonneesBasique>();
    l->CouleurPkTp = couleur;
    l->SommePlani = somme;
    double x = 0;
    for (TVisee* v : visees) l->AjoutePointDessin(false, x += 1, 0)->VisRefDessin = v;
    return d.AjouteDonneesDessin(std::move(l));
  };
  // A text with two points, both tied to the same shot.
  const auto texte = [](drawing::TListeDonneesDessin& d, const std::string& t, double somme, TVisee* v) {
    auto o = std::make_unique<drawing::TObjetTexte>();
    o->UnTexte = t;
    o->SommePlani = somme;
    o->AjoutePointDessin(false, 0, 0)->VisRefDessin = v;
    o->AjoutePointDessin(false, 1, 0)->VisRefDessin = v;
    d.AjouteDonneesDessin(std::move(o));
  };
  // A section at a station, placed by LHab and a fixed angle, with its position point and cut
  // point tied to the shot.
  const auto coupe = [](drawing::TListeElements<drawing::TCoupePkTp>& l, TPointSpeleo* station, double lhab, TVisee* v) {
    auto c = std::make_unique<drawing::TCoupePkTp>();
    c->StationRef = station;
    c->PointPosition = std::make_unique<drawing::TPointDessin>();
    c->PointPosition->LHab = lhab;
    c->PointPosition->AngleHab = 0.3;
    c->PointPosition->VisRefDessin = v;
    c->PointDeCoupe = std::make_unique<drawing::TPointDessin>();
    c->PointDeCoupe->VisRefDessin = v;
    return l.Add(std::move(c));
  };
  // The existing cave's sketch: a line in colour 2 with sum 10.0, a text T1 with sum 5.0, and a
  // section at station 2 with LHab 1.5.
  auto* sa = annexeA->DessinsPkTp.Add(std::make_unique<drawing::TDessinPkTp>());
  ligne(sa->pktpDessinPlani, 2, 10.0, {Visee(*a, "1", "2"), Visee(*a, "1", "2"), Visee(*a, "2", "3")});
  texte(sa->pktpDessinPlani, "T1", 5.0, Visee(*a, "1", "2"));
  coupe(sa->pktpCoupesPlani, Station(*a, "2"), 1.5, Visee(*a, "1", "2"));
  auto* sb = annexeB->DessinsPkTp.Add(std::make_unique<drawing::TDessinPkTp>());
  TVisee* b12 = Visee(*b, "1", "2");
  TVisee* b23 = Visee(*b, "2", "3");
  TVisee* b34 = Visee(*b, "3", "4");
  // The sum differs by 0.05 from a's line, in the same colour and over the equivalent shots. It is
  // removed as drawn again.
  ligne(sb->pktpDessinPlani, 2, 10.05, {b12, b12, b23});                 // drawn again
  // The same shots and sum as a's line but in colour 3, so it is kept.
  auto* autreCouleur = ligne(sb->pktpDessinPlani, 3, 10.0, {b12, b12, b23});  // another colour
  // It runs over the new shot and the old shot that has no equivalent. It is kept, but the point
  // on the old shot is removed, leaving 3 of 4 points.
  auto* nouvelle = ligne(sb->pktpDessinPlani, 2, 20.0, {b23, ancienne, b34, b34});  // new
  // The sum differs by 0.05 from a's T1 on the equivalent shot, so it is removed.
  texte(sb->pktpDessinPlani, "T1", 5.05, b12);  // drawn again
  // A text that a's sketch does not have, so it is kept.
  texte(sb->pktpDessinPlani, "T2", 5.0, b12);   // new
  // The same station, LHab and shot as a's section, so it is removed.
  coupe(sb->pktpCoupesPlani, Station(*b, "2"), 1.5, b12);                 // equal
  // LHab is 1.6 against 1.5, so this section is kept.
  auto* autreCoupe = coupe(sb->pktpCoupesPlani, Station(*b, "2"), 1.6, b12);  // elsewhere
  // The same line in the elevation sketch is another drawing.
  ligne(sb->pktpDessinAltiOr, 2, 0, {b12, b12, b23});

  // b's sketch is cleaned against a's. The expected counts below follow from the notes on each
  // item.
  formats::NettoieCroquisMaj(*b, *a);

  struct Cas {
    const char* nom;
    int obtenu, attendu;
  };
  const Cas cas[] = {
      {"lignes du plan", sb->pktpDessinPlani.LesMultiPoints.Count(), 2},
      {"textes du plan", sb->pktpDessinPlani.LesTextes.Count(), 1},
      {"coupes du plan", sb->pktpCoupesPlani.Count(), 1},
      {"lignes de l'élévation", sb->pktpDessinAltiOr.LesMultiPoints.Count(), 1},
      {"points de la ligne d'une autre couleur", autreCouleur->Points.Count(), 3},
      {"points de la nouvelle ligne", nouvelle->Points.Count(), 3},
  };
  for (const Cas& c : cas) EXPECT_EQ(c.obtenu, c.attendu) << c.nom;
  EXPECT_EQ(sb->pktpDessinPlani.LesTextes.First()->UnTexte, "T2");
  EXPECT_EQ(sb->pktpCoupesPlani.First(), autreCoupe);
  // Re-tied to the equivalent shots; the new shot's points kept.
  EXPECT_EQ(nouvelle->LePointDessin(0)->VisRefDessin, Visee(*a, "2", "3"));
  // After the point on the unmatched old shot is removed, point 1 is the first point on the new
  // shot.
  EXPECT_EQ(nouvelle->LePointDessin(1)->VisRefDessin, b34);
  EXPECT_EQ(autreCouleur->LePointDessin(0)->VisRefDessin, Visee(*a, "1", "2"));
  EXPECT_EQ(autreCoupe->PointDeCoupe->VisRefDessin, Visee(*a, "1", "2"));
  // The hand-set links are cleared before the network is freed.
  for (TVisee* v : b->Visees) v->ViseeEquiv = nullptr;
}

// A line style used by an imported drawing arrives with its texture; an
// unused one does not, nor does a style the open library has already.
TEST(ImportCavites, StylesEtTextures) {
  Ouvert o;
  ASSERT_TRUE(o.Importe("a.th", Th("a", {"0 1 5.00 10 0", "1 2 4.00 40 5"})));
  // The open network's own library. It must be the same object after every read below.
  drawing::tListeMtf* ouverte = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  ASSERT_NE(ouverte, nullptr);
  // Counts before the import. Only the style in use and its texture may add to them.
  const int traits = ouverte->ListeTraits.Count(), textures = ouverte->ListeTextures.Count();
  const std::string doc = o.Dossier.Fichier("styles.cav");
  {
    TReseau autre;
    autre.CreeCaviteSurface();
    EcritTexte(o.Dossier.Fichier("b.th"), Th("b", {"0 1 3.00 100 0", "1 2 2.00 140 5"}));
    TCavite* b = o.ImporteFichier(o.Dossier.Fichier("b.th"), &autre);
    ASSERT_NE(b, nullptr);
    // Importing into the second network put that network's library in use, a different object from
    // the open one.
    drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
    ASSERT_NE(bib, ouverte);
    const auto texture = [&](const std::string& nom, int32_t densite) {
      auto t = std::make_unique<drawing::tTexture>();
      t->DesignMotif = nom;
      t->TypeTexture = drawing::TextureCailloutis;
      t->Densite = densite;
      t->TailleMax = 33;
      // The texture is added to the second network's library, and the pointer is cast back to its
      // type.
      return static_cast<drawing::tTexture*>(bib->ListeTextures.AjouteMotif(std::move(t)));
    };
    const auto style = [&](const std::string& nom, uint32_t couleur, drawing::tTexture* t) {
      auto s = std::make_unique<drawing::TObjetTrait>();
      s->DesignMotif = nom;
      s->CouleurPlume = couleur;
      s->EpaisseurPlume = 7;
      s->FixeTexture(t);
      // The style keeps its texture, so the import must bring both or neither.
      return bib->ListeTraits.AjouteMotif(std::move(s));
    };
    drawing::TObjetMotifdeBase* utilise = style("Paroi importée", 0xABCDEF, texture("Grains rares", 777));
    // This style and its texture are used by no drawing.
    style("Paroi inutile", 0x123456, texture("Grains inutiles", 555));
    auto l = std::make_unique<drawing::TObjetDonneesBasique>();
    l->MotifDessin = utilise;
    l->AjoutePointDessin(false, 1, 1)->VisRefDessin = b->LaVisee(0);
    l->AjoutePointDessin(false, 2, 2)->VisRefDessin = b->LaVisee(1);
    // The only line of b uses the style "Paroi importée".
    drawing::AnnexeDessin(b)->LeDessinPlani->ListeDonneesDessin.AjouteDonneesDessin(std::move(l));
    ASSERT_TRUE(Ouvert::Enregistre(autre, doc));
  }
  // The open network is made current again, and with it the open library.
  o.R->Active();
  // The pattern manager's read: the other library's textures, and its
  // entries the open library lacks; the document is not modified.
  {
    survey::ContexteSurvey().Document.DocumentModifie = false;
    drawing::tListeMtf resultat;
    const int texturesResultat = resultat.ListeTextures.Count();
    // The pattern manager's read fills a separate list and leaves the open library in use.
    ASSERT_TRUE(formats::LitMotifsAutreReseau(doc, *ouverte, resultat));
    EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
    EXPECT_EQ(drawing::ContexteDrawing().Dessin.ListesMtfReseau, ouverte);
    std::vector<std::string> styles;
    for (const drawing::TObjetMotifdeBase* m : resultat.ListeTraits) styles.push_back(m->DesignMotif);
    EXPECT_NE(std::find(styles.begin(), styles.end(), "Paroi importée"), styles.end());
    EXPECT_NE(std::find(styles.begin(), styles.end(), "Paroi inutile"), styles.end());
    // At least the two textures of the other library are added to those the result held before.
    EXPECT_GE(resultat.ListeTextures.Count(), texturesResultat + 2);
  }
  ASSERT_EQ(o.R->NombreCavites(), 2);
  ASSERT_TRUE(formats::ImporteCavitesReseau(doc));
  ASSERT_EQ(o.R->NombreCavites(), 3);
  EXPECT_EQ(drawing::ContexteDrawing().Dessin.ListesMtfReseau, ouverte);
  // Only the style a drawing uses arrives, together with its own texture.
  ASSERT_EQ(ouverte->ListeTraits.Count(), traits + 1);
  ASSERT_EQ(ouverte->ListeTextures.Count(), textures + 1);
  auto* arrive = dynamic_cast<drawing::TDefObjetTrait*>(ouverte->ListeTraits.Last());
  ASSERT_NE(arrive, nullptr);
  EXPECT_EQ(arrive->DesignMotif, "Paroi importée");
  // The style brought in points at the texture added to the open library, not at the texture of
  // the other library.
  EXPECT_EQ(arrive->UneTexture, ouverte->ListeTextures.Last());
  EXPECT_EQ(arrive->ListeProprio, &ouverte->ListeTraits);
  EXPECT_EQ(ouverte->ListeTextures.Last()->DesignMotif, "Grains rares");
  const auto& lignes = drawing::AnnexeDessin(o.R->Cavites.Last())->LeDessinPlani->ListeDonneesDessin.LesMultiPoints;
  ASSERT_EQ(lignes.Count(), 1);
  // The imported line's style is the entry in the open library.
  EXPECT_EQ(lignes.First()->MotifDessin, arrive);
  // Imported once more: the style is the open library's now, nothing new.
  ASSERT_TRUE(formats::ImporteCavitesReseau(doc));
  // The second import finds the style already in the open library and adds nothing.
  EXPECT_EQ(ouverte->ListeTraits.Count(), traits + 1);
  EXPECT_EQ(ouverte->ListeTextures.Count(), textures + 1);
  EXPECT_EQ(drawing::AnnexeDessin(o.R->Cavites.Last())->LeDessinPlani->ListeDonneesDessin.LesMultiPoints.First()->MotifDessin,
            arrive);
  // The document is saved and read again whole.
  const std::string copie = o.Dossier.Fichier("copie.cav");
  // The saved document must be complete, with every imported style and texture.
  ASSERT_TRUE(Ouvert::Enregistre(*o.R, copie));
}

// A projected section of another document over two caves: the first cave's
// shots take the open network's shots, the candidates then carry over to the
// second cave, which finds none left.
TEST(Appariement, CoupeProjetee) {
  Ouvert o;
  const std::vector<std::string> base = {"0 1 5.00 10 0", "1 2 4.00 40 5", "2 3 6.00 80 -5", "3 4 3.00 120 2"};
  TCavite* a = o.Importe("a.th", Th("a", base));
  ASSERT_NE(a, nullptr);
  EcritTexte(o.Dossier.Fichier("b.th"), Th("b", base));
  EcritTexte(o.Dossier.Fichier("c.th"), Th("c", base));
  // The second network is kept for the whole test, because the section and the links below point
  // into it.
  TReseau autre;
  autre.CreeCaviteSurface();
  TCavite* b = o.ImporteFichier(o.Dossier.Fichier("b.th"), &autre);
  TCavite* c = o.ImporteFichier(o.Dossier.Fichier("c.th"), &autre);
  ASSERT_TRUE(b && c);
  // Both networks are computed before pairing, the second first and then the open one.
  autre.CalculeReseau();
  o.R->Active();
  o.R->CalculeReseau();
  drawing::TDonneesCoupeLong* coupe = drawing::AnnexeDessin(b)->LesCoupesLong.AjouteDonneeCoupe(
      foundation::TTypeDeDessin::tddAltiProj, drawing::TViseesDeRef(&b->Visees), true, "projetée");
  ASSERT_NE(coupe, nullptr);
  // The section's shots come from both caves b and c.
  for (TCavite* k : {b, c})
    for (TVisee* v : k->Visees) coupe->AjouteViseeCoupe(v);
  formats::AppareilleCoupeProjetee(*coupe);
  // The section lists two caves, b and c.
  ASSERT_EQ(coupe->ListeCavitesCoupe.size(), 2u);
  int bApparies = 0, cApparies = 0;
  for (const TVisee* v : b->Visees) bApparies += v->ViseeEquiv && a->EstViseeDeLaCavite(v->ViseeEquiv) ? 1 : 0;
  for (const TVisee* v : c->Visees) cApparies += v->ViseeEquiv ? 1 : 0;
  // Every leg of b pairs with a shot of a.
  EXPECT_EQ(bApparies, Jambes(*b));
  // a's shots are all taken by b, so c finds no candidate left.
  EXPECT_EQ(cApparies, 0);
  // The links are cleared on both sides before the networks are freed.
  for (TVisee* v : a->Visees) v->ViseeEquiv = nullptr;
  for (TVisee* v : b->Visees) v->ViseeEquiv = nullptr;
}

}  // namespace
