// The VTopo reader: projection names, unit words, header, parameter lines
// and shot lines, read through the staging model.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/dates.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "tests/formats/import_test_support.h"
#include "formats/contexte_formats.h"
#include "tests/support/fixtures.h"

namespace testformats {
namespace {

using formats::tImportVTopo;
using formats::TLeverImport;
using formats::TViseeImport;

TEST(VTopoProjections, TableDansLesDeuxSens) {
  struct Cas {
    const char* vtopo;
    const char* systeme;
    int32_t zone;
  };
  const Cas cas[] = {{"LT93", "LT 93", -1},        {"LT1", "LT 1", -1},          {"LT2", "LT 2", -1},
                     {"LT2E", "LT 2+", -1},        {"LT3", "LT 3", -1},          {"LT4", "LT 4", -1},
                     {"UTM30E", "UTM ED50", 30},   {"UTM31E", "UTM ED50", 31},   {"UTM32E", "UTM ED50", 32},
                     {"UTM30", "UTM", 30},         {"UTM31", "UTM", 31},         {"UTM32", "UTM", 32}};
  for (const Cas& c : cas) {
    int32_t zone = 99;
    EXPECT_EQ(formats::ProjectionDepuisVTopo(c.vtopo, zone), c.systeme) << c.vtopo;
    EXPECT_EQ(zone, c.zone) << c.vtopo;
    EXPECT_EQ(formats::ProjectionVersVTopo(c.systeme, c.zone), c.vtopo) << c.vtopo;
  }
  int32_t zone = 5;
  // Exact comparison: no case folding, no trimming.
  for (const char* inconnu : {"lt3", "LT3 ", "UTM33", "", "Lambert"}) {
    EXPECT_EQ(formats::ProjectionDepuisVTopo(inconnu, zone), "") << inconnu;
    EXPECT_EQ(zone, -1);
  }
  EXPECT_EQ(formats::ProjectionVersVTopo("UTM", 33), "");
  EXPECT_EQ(formats::ProjectionVersVTopo("UTM ED50", 29), "");
  EXPECT_EQ(formats::ProjectionVersVTopo("", 31), "");
  EXPECT_EQ(formats::ProjectionVersVTopo("LT 93", 12), "LT93");
}

TEST(VTopoUnites, Mots) {
  struct Cas {
    const char* mot;
    int code;
  };
  const Cas cas[] = {{"Deg", 1},   {"Clino", 1}, {"Degd", 2}, {"Vulc", 2}, {"Gra", 3},  {"Deniv", 3},
                     {"%", 4},     {"Prof", 4},  {"deg", 0},  {"", 0},     {"Topo", 0}, {"Deg ", 0}};
  for (const Cas& c : cas) EXPECT_EQ(formats::CodeUniteVTopo(c.mot), c.code) << "'" << c.mot << "'";
}

std::string MessagesMontres(const platform::ScriptedDialogs& d) {
  std::string r;
  for (const std::string& m : d.Messages()) r += (r.empty() ? "" : " | ") + m;
  return r;
}

// A reader on a network of its own, fed with lines.
struct Lecture {
  ReseauImport r;
  tImportVTopo lecteur{&r.R()};
  Lecture() {
    lecteur.ACavite = std::make_unique<TCavite>();
    lecteur.ACavite->ReseauProprio = &r.R();
    lecteur.ACavite->CavitesReseau = &r.R().Cavites;
  }
  void Lit(const std::vector<std::string>& lignes) {
    lecteur.LignesFichier = lignes;
    lecteur.LitEnTete();
    lecteur.CreeViseesImport();
  }
};

TEST(VTopoEnTete, TrouEtEntree) {
  Lecture l;
  l.Lit({"Version 5.12", "Trou Gouffre,600.5,180.25,1020,LT2E", "Club X", "Entree  E1 ", "Param Deca Degd Clino Degd 0 Dir,Dir,Dir Dep Std --/--/---- A"});
  EXPECT_EQ(l.lecteur.ACavite->NomCavite, "Gouffre");
  ASSERT_EQ(l.lecteur.PointsSurfImport.Count(), 1);
  const TPointSpeleo* p = l.lecteur.PointsSurfImport.First();
  EXPECT_EQ(p->DesignPTopo, "E1");
  EXPECT_DOUBLE_EQ(p->X, 600500);
  EXPECT_DOUBLE_EQ(p->Y, 180250);
  EXPECT_DOUBLE_EQ(p->Z, 1020);
  EXPECT_EQ(formats::ContexteFormats().Import.ProjectionImport, "LT 2+");
  EXPECT_EQ(formats::ContexteFormats().Import.FuseauImport, -1);
  // The lines before "Param" are gone.
  EXPECT_EQ(l.lecteur.LignesFichier.front().rfind("Param", 0), 0u);

  Lecture u;
  u.Lit({"Trou G,1,2,3,UTM31E", "Entree B", "Param Deca Degd Clino Degd 0 Dir,Dir,Dir Dep Std --/--/---- A"});
  EXPECT_EQ(formats::ContexteFormats().Import.ProjectionImport, "UTM ED50");
  EXPECT_EQ(formats::ContexteFormats().Import.FuseauImport, 31);
  EXPECT_EQ(u.lecteur.PointsSurfImport.First()->DesignPTopo, "B");
}

// The headers clubs' files hold, each read whole: the "Trou" coordinates go
// to the station an "Entree" line after it names; what no line names, or an
// entrance that is no station of the shots, is imported with a warning
// saying where the coordinates went or that the cave is left unplaced; a
// "Trou" at 0, 0, 0 places nothing and takes no coordinate system, so that a
// shot to the north stays north; a projection name is said when unknown.
TEST(VTopoEnTete, CommeLesClubsLesEcrivent) {
  const std::string placee = "Trou G,600.5,180.25,1020,LT3\r\n";
  const std::string origine = "Trou G,0,0,0,LT2E\r\n";
  const std::string pasUneStation = " n'est le départ ni l'arrivée d'aucune visée du fichier : la cavité est importée sans "
                                    "être placée.";
  const std::string sansEntree = " : aucune ligne « Entree » ne nomme, après cette ligne « Trou », la station dont elle "
                                 "donne les coordonnées";
  struct Cas {
    const char* quoi;
    std::string entete;  // the lines between "Version" (line 1) and "Param"
    std::string plus;    // shot lines after the two of every file
    std::vector<std::string> messages;
    const char* entree;  // the imported entrance (surface point)
    double x, y, z;
    const char* projection;
    const char* autre;  // a surface point keeping coordinates no station took
  };
  const Cas cas[] = {
      {"Trou à l'origine, LT2E", origine + "Entree A\r\n", "", {}, "A", 0, 0, 0, "", nullptr},
      {"Trou à l'origine sans Entree", origine, "", {}, "A", 0, 0, 0, "", nullptr},
      {"Trou à l'origine, Entree hors des visées", origine + "Entree ZZ\r\n", "",
       {"essai.tro, ligne 3 : l'entrée « ZZ »" + pasUneStation}, "A", 0, 0, 0, "", nullptr},
      {"Trou placé, Entree hors des visées", placee + "Entree ZZ\r\n", "",
       {"essai.tro, ligne 3 : l'entrée « ZZ »" + pasUneStation +
        " Les coordonnées de la ligne « Trou » restent au point de surface « ZZ »."},
       "A", 0, 0, 0, "LT 3", "ZZ"},
      {"Entree au départ d'une visée rayonnante", placee + "Entree Z\r\n", "Z * 2 90 0 * * * * N I * N\r\n",
       {"essai.tro, ligne 3 : l'entrée « Z »" + pasUneStation +
            " Les coordonnées de la ligne « Trou » restent au point de surface « Z ».",
        "1 visée(s) rayonnante(s) partent d'un point qu'aucune visée ne relie à la topographie et n'ont pas été "
        "importées : Z"},
       "A", 0, 0, 0, "LT 3", "Z"},
      {"aucune ligne Entree", placee, "",
       {"essai.tro, ligne 2" + sansEntree + " : elles sont données à « A », départ de la première visée."}, "A",
       600500, 180250, 1020, "LT 3", nullptr},
      {"Entree sans nom", placee + "Entree  \r\n", "",
       {"essai.tro, ligne 2" + sansEntree + " : elles sont données à « A », départ de la première visée."}, "A",
       600500, 180250, 1020, "LT 3", nullptr},
      {"Entree avant Trou", "Entree B\r\n" + placee, "",
       {"essai.tro, ligne 3" + sansEntree + " : elles sont données à « B », l'entrée que nomme la ligne 2."},
       "B-Orig", 600500, 180250, 1020, "LT 3", nullptr},
      {"deux Trou, une Entree", "Trou H,1,2,12.5,LT3\r\n" + placee + "Entree C\r\n", "",
       {"essai.tro, ligne 2" + sansEntree + ", et l'entrée « C » a déjà les siennes : elles sont laissées de côté."},
       "C", 600500, 180250, 1020, "LT 3", nullptr},
      {"l'arrivée d'une visée", placee + "Entree C\r\n", "", {}, "C", 600500, 180250, 1020, "LT 3", nullptr},
      {"LT2+, le Lambert II étendu des anciens fichiers", "Trou G,600.5,1800.25,1020,LT2+\r\nEntree A\r\n", "", {},
       "A", 600500, 1800250, 1020, "LT 2+", nullptr},
      {"système inconnu", "Trou G,600.5,180.25,1020,Lambert\r\nEntree A\r\n", "",
       {"essai.tro, ligne 2 : le système de coordonnées « Lambert » n'est pas connu : l'entrée est importée sans "
        "système, ses coordonnées telles qu'elles sont écrites."},
       "A", 600500, 180250, 1020, "", nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    ReseauImport r;
    ASSERT_TRUE(r.Importe(r.Tro(TroCourt("4.9", c.entete) + c.plus)))
        << MessagesMontres(r.Dialogues);
    EXPECT_EQ(r.Dialogues.Messages(), c.messages);
    const TPointSpeleo* e = r.R().EntreeImport;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->DesignPTopo, c.entree);
    EXPECT_DOUBLE_EQ(e->X, c.x);
    EXPECT_DOUBLE_EQ(e->Y, c.y);
    EXPECT_DOUBLE_EQ(e->Z, c.z);
    EXPECT_EQ(r.Cavite()->EntreePlacee(), c.x != 0 || c.y != 0);
    EXPECT_EQ(r.R().Projection, c.projection);
    if (!*c.projection) EXPECT_EQ(formats::ContexteFormats().Import.FuseauImport, -1);
    // The surface points: the entrance, and the one keeping coordinates no
    // station took; never one without a name.
    std::vector<std::string> surface;
    for (const TPointSpeleo* p : *r.R().LesPointsSurface()) surface.push_back(p->DesignPTopo);
    std::vector<std::string> attendus{c.entree};
    if (c.autre) attendus.push_back(c.autre);
    EXPECT_EQ(surface, attendus);
    if (c.autre) EXPECT_DOUBLE_EQ(r.PointSurface(c.autre)->X, 600500);
    // Without a system or a place nothing turns the shots: B is 10 m north
    // of A.
    if (!*c.projection || (c.x == 0 && c.y == 0)) {
      r.R().CalculeReseau();
      const TPointSpeleo* a = r.Station("A") ? r.Station("A") : e;
      const TPointSpeleo* b = r.Station("B") ? r.Station("B") : e;
      EXPECT_NEAR(b->X - a->X, 0, 1e-9);
      EXPECT_NEAR(b->Y - a->Y, 10, 1e-9);
    }
  }
}

// Coordinates of many "Trou" lines no station can take: said in one message,
// its first ten lines and "…".
TEST(VTopoEnTete, AvertissementsEnUnMessage) {
  std::string entete;
  for (int i = 0; i < 12; ++i) entete += "Trou G," + std::to_string(600 + i) + ",180,10,LT3\r\n";
  ReseauImport r;
  ASSERT_TRUE(r.Importe(r.Tro(TroCourt("4.9", entete + "Trou G,700,180,10,LT3\r\nEntree C\r\n"))));
  std::string attendu;
  for (int i = 0; i < 10; ++i)
    attendu += (i ? "\n" : "") + std::string("essai.tro, ligne ") + std::to_string(i + 2) +
               " : aucune ligne « Entree » ne nomme, après cette ligne « Trou », la station dont elle donne les "
               "coordonnées, et l'entrée « C » a déjà les siennes : elles sont laissées de côté.";
  EXPECT_EQ(r.Dialogues.Messages(), (std::vector<std::string>{attendu + "\n…"}));
  EXPECT_DOUBLE_EQ(r.R().EntreeImport->X, 700000);
}

// A cave nothing placed, imported into a document that has a system: it
// takes no convergence from the grid's origin, where its entrance stands for
// want of coordinates; the cave placed before it keeps its own.
TEST(VTopoEnTete, TrouALOrigineDansUnDocumentPlace) {
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  ReseauImport r;
  ASSERT_TRUE(r.Importe(r.Tro(TroCourt("5.02", "Trou Placee,700.5,1800.25,1020,LT2E\r\nEntree A\r\n"), "placee.tro")));
  ASSERT_EQ(r.R().Projection, "LT 2+");
  TCavite* placee = r.Cavite();
  ASSERT_TRUE(r.Importe(r.Tro(TroCourt("4.9", "Trou Vide,0,0,0,LT2E\r\nEntree A\r\n"), "vide.tro")));
  TCavite* vide = r.Cavite();
  ASSERT_NE(vide, placee);
  r.R().CalculeReseau();
  EXPECT_GT(std::fabs(placee->CalculeConvergence()), 0.001);
  EXPECT_EQ(vide->CalculeConvergence(), 0);
  EXPECT_FALSE(vide->EntreePlacee());
  const TPointSpeleo* b = r.Station("B");
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(b->X, 0, 1e-9);
  EXPECT_NEAR(b->Y, 10, 1e-9);
}

// Lines end at CR LF, LF, or CRs before one of them or the end of the file;
// a CR inside a line (a comment typed with one) is a blank; a file holding
// no LF ends its lines at each CR.
TEST(VTopoLignes, FinsDeLigne) {
  struct Cas {
    const char* quoi;
    std::string octets;
    std::vector<std::string> lignes;
  } cas[] = {
      {"CR LF", "a b\r\nc\r\n", {"a b", "c"}},
      {"LF", "a b\nc", {"a b", "c"}},
      {"CR dans une ligne", "Param x ;un\rdeux;\r\nc\r\n", {"Param x ;un deux;", "c"}},
      {"CR CR LF", "a\r\r\nb\r", {"a", "b"}},
      {"CR seuls", "a\rb\rc", {"a", "b", "c"}},
      {"lignes vides", "a\r\n\r\n\nb\n", {"a", "", "", "b"}},
      {"Windows-1252 et NUL", std::string("\xe9" "boulis\0x\r\n", 11), {"éboulis x"}},
  };
  for (const Cas& c : cas) EXPECT_EQ(formats::LignesTexteVTopo(c.octets), c.lignes) << c.quoi;
}

TEST(VTopoEnTete, SansParamEchoue) {
  Lecture l;
  l.lecteur.LignesFichier = {"Trou G,1,2,3,LT3", "Entree A", "A B 1 2 3 * * * * N I * N"};
  EXPECT_FALSE(l.lecteur.LitEnTete());
  EXPECT_TRUE(l.lecteur.Illisible);
}

TEST(VTopoParam, Table) {
  struct Cas {
    const char* ligne;
    bool topofil;
    double coef;
    uint8_t unitAz, unitP, typePente;
    const char* instrL;
    const char* instrP;
    int8_t origine;
    double decli;
    bool invAz, invP, invDim, dimDepart;
    const char* date;  // "" for none
    const char* commentaire;
  };
  const Cas cas[] = {
      {"Deca Degd Clino Degd 1.2210 Dir,Dir,Dir Dep Std 18/01/2020 A", false, 0, 2, 2, 0, "Déca", "Clino", 0,
       1 + 22 / 60.0 + 10 / 3600.0, false, false, false, true, "18/01/2020", ""},
      {"Deca Deg Clino Deg 0.0000 Dir,Dir,Dir Inc 0,64,0 --/--/---- M ;réseau 1978;", false, 0, 1, 1, 0, "Déca",
       "Clino", 0, 0, false, false, false, false, "", "réseau 1978"},
      {"Topof 98.5 Gra Vulc Gra -2.5 Inv, Inv ,Inv Dep Std 02/03/1999 A ;a;b;", true, 98.5, 3, 3, 0, "Topofil",
       "Topofil Vulcain", 1, -(2 + 50 / 60.0), true, true, true, true, "02/03/1999", "a"},
      {"Deca Deg Prof 0.2831 Dir,Dir,Dir Dep 0,0,255 11/12/2013 A", false, 0, 1, 0, 4, "Déca", "", 0,
       28 / 60.0 + 31 / 3600.0, false, false, false, true, "11/12/2013", ""},
      {"Deca Gra Deniv 0 Dir,Dir,Dir Arr Std 31/02/2001 A", false, 0, 3, 0, 2, "Déca", "", 0, 0, false, false, false,
       false, "", ""},
      {"Deca Degd Clino % 0 Dir,Inv,Dir Arr Std --/--/---- A", false, 0, 2, 4, 0, "Déca", "Clino", 0, 0, false, true,
       false, false, "", ""},
      {"Deca Degd Boussole Degd 0 Dir,Dir,Dir Arr Std --/--/---- A", false, 0, 2, 2, 0, "Déca", "Topofil", 0, 0,
       false, false, false, false, "", ""},
  };
  for (const Cas& c : cas) {
    Lecture l;
    l.lecteur.LitParamVTopo(c.ligne);
    ASSERT_EQ(l.lecteur.LeversImportes.size(), 1u) << c.ligne;
    const TLeverImport& t = *l.lecteur.LeversImportes.front();
    EXPECT_EQ(t.Topofil, c.topofil) << c.ligne;
    EXPECT_DOUBLE_EQ(t.CoefTopf, c.coef) << c.ligne;
    EXPECT_EQ(t.UnitAZ, c.unitAz) << c.ligne;
    EXPECT_EQ(t.UnitP, c.unitP) << c.ligne;
    EXPECT_EQ(t.TypeMesurePente, c.typePente) << c.ligne;
    EXPECT_EQ(t.InstrL, c.instrL) << c.ligne;
    EXPECT_EQ(t.InstrP, c.instrP) << c.ligne;
    EXPECT_EQ(t.InstrAz, "") << c.ligne;
    EXPECT_EQ(t.OrigPentes, c.origine) << c.ligne;
    EXPECT_DOUBLE_EQ(t.Decli, c.decli) << c.ligne;
    EXPECT_EQ(t.InvAz, c.invAz) << c.ligne;
    EXPECT_EQ(t.InvP, c.invP) << c.ligne;
    EXPECT_EQ(t.InvDim, c.invDim) << c.ligne;
    EXPECT_EQ(t.DimDepart, c.dimDepart) << c.ligne;
    EXPECT_EQ(foundation::DateEnTexte(t.DateLev), *c.date ? c.date : "non renseignée") << c.ligne;
    EXPECT_EQ(t.Comment, c.commentaire) << c.ligne;
  }
}

// A "Param" line's declination is written in degrees, minutes and seconds
// whatever the block's units, read from its digits (the sign for the whole
// angle, missing digits zeros, further digits the seconds' decimals); a text
// whose minutes or seconds reach 60, or of another form, is none.  The
// export writes it back rounded to the second, halves to even, 60 seconds
// carrying into the minutes and the degrees.
TEST(VTopoParam, DeclinaisonEnDegresMinutesSecondes) {
  struct Lu {
    const char* texte;
    bool dms;
    double degres;
  };
  const Lu lus[] = {
      {"-3.5937", true, -(3 + 59 / 60.0 + 37 / 3600.0)},
      {"0.3", true, 0.5},
      {"4.05", true, 4 + 5 / 60.0},
      {"1.5959", true, 1 + 59 / 60.0 + 59 / 3600.0},
      {"-0.0727", true, -(7 / 60.0 + 27 / 3600.0)},
      {"0.0000", true, 0},
      {"12", true, 12},
      {"+1.3", true, 1.5},
      {"-.3", true, -0.5},
      {" 1.22105 ", true, 1 + 22 / 60.0 + 10.5 / 3600.0},
      {"4.6461", false, 0},
      {"0.6", false, 0},
      {"1.0060", false, 0},
      {"1e-3", false, 0},
      {"1.2.3", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"", false, 0},
  };
  for (const Lu& l : lus) {
    double d = 99;
    EXPECT_EQ(formats::DeclinaisonDepuisVTopo(l.texte, d), l.dms) << l.texte;
    EXPECT_DOUBLE_EQ(d, l.dms ? l.degres : 99) << l.texte;
  }
  struct Ecrit {
    double degres;
    const char* texte;
  };
  const Ecrit ecrits[] = {
      {-(3 + 59 / 60.0 + 37 / 3600.0), "-3.5937"},
      {0.5, "0.3000"},
      {4 + 5 / 60.0, "4.0500"},
      {1.8, "1.4800"},
      {1.99999, "2.0000"},          // 59.964 seconds: one more minute, one more degree
      {-0.0001, "0.0000"},          // 0.36 seconds west: no sign for 0
      {2.5 / 3600, "0.0002"},       // halves to even
      {3.5 / 3600, "0.0004"},
      {3599.5 / 3600, "1.0000"},
      {-14399.5 / 3600, "-4.0000"},
      {12.25, "12.1500"},
  };
  for (const Ecrit& e : ecrits) EXPECT_EQ(formats::DeclinaisonVersVTopo(e.degres), e.texte) << e.degres;
}

// A declination that is no degrees, minutes and seconds (a converter's
// decimal degrees) is read in decimal degrees, its line named among the
// shot lines' warnings in the order of the lines; a declination that is no
// number, or beyond a turn, refuses the file.
TEST(VTopoParam, DeclinaisonDecimaleNommee) {
  ReseauImport r;
  ASSERT_TRUE(r.Importe(r.Tro(EnTeteTro("Deca Deg Clino Deg 4.6461 Dir,Dir,Dir Arr Std --/--/---- A", "Trou G,0,0,0,") +
                              "A B 10 10.75 0 * * * * N I * N\r\n"
                              "Param Deca Gra Clino Gra -0.3000 Dir,Dir,Dir Arr Std --/--/---- A\r\n"
                              "B C 10 10 0 * * * * N I * N\r\n")));
  EXPECT_EQ(r.Dialogues.Messages(),
            std::vector<std::string>{
                "essai.tro, ligne 8 : la déclinaison « 4.6461 » n'est pas en degrés, minutes et secondes (minutes et "
                "secondes sous 60) : lue en degrés décimaux, 4.6461°.\n"
                "essai.tro, ligne 10 : azimut « 10.75 » en degrés et minutes compte 75 minutes : lu 11°15'."});
  TCavite* c = r.Cavite();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Levers.Count(), 2);
  EXPECT_DOUBLE_EQ(c->Levers.UnObjet(0)->Declinaison, 4.6461);
  // A block in grades holds its declination in degrees, minutes and seconds.
  EXPECT_DOUBLE_EQ(c->Levers.UnObjet(1)->Declinaison, -0.5);
  EXPECT_EQ(c->Levers.UnObjet(1)->UniteDeclin, survey::UniteDeclinDegres);
  for (const char* refuse : {"4.6x", "361.0000"}) {
    ReseauImport f;
    EXPECT_FALSE(f.Importe(f.Tro(EnTeteTro(std::string("Deca Degd Clino Degd ") + refuse +
                                           " Dir,Dir,Dir Arr Std --/--/---- A",
                                           "Trou G,0,0,0,") +
                                 "A B 10 10 0 * * * * N I * N\r\n")))
        << refuse;
    ASSERT_EQ(f.Dialogues.Messages().size(), 1u) << refuse;
    EXPECT_NE(f.Dialogues.Messages()[0].find("ligne 8"), std::string::npos) << f.Dialogues.Messages()[0];
    EXPECT_EQ(f.Cavite(), nullptr);
  }
}

TEST(VTopoVisees, Table) {
  struct Cas {
    const char* param;
    const char* ligne;
    const char* station;
    const char* vise;
    bool habi;
    double deb, fin, l, az, p, prof;
    double g, d, h, b;
    bool exclue;
    const char* commentaire;
    uint8_t type;
  };
  const char* degd = "Deca Degd Clino Degd 0 Dir,Dir,Dir Dep Std --/--/---- A";
  const char* deg = "Deca Deg Clino Deg 0 Dir,Dir,Dir Dep Std --/--/---- A";
  const char* topof = "Topof 100 Degd Clino Degd 0 Dir,Dir,Dir Dep Std --/--/---- A";
  const char* inv = "Deca Degd Clino Degd 0 Dir,Dir,Inv Dep Std --/--/---- A";
  const char* prof = "Deca Gra Prof 0 Dir,Dir,Dir Dep Std --/--/---- A";
  const char* gra = "Deca Gra Clino Gra 0 Dir,Dir,Dir Dep Std --/--/---- A";
  const Cas cas[] = {
      {degd, "A1 A2   12.50  45.00  -10.00  1 2 3 4 N I * N", "A1", "A2", false, 0, 0, 12.5, 45, -10, 0, 1, 2, 3, 4,
       false, "", 0},
      {degd, "* A3 1 2 3 * * * * N I * N", "A2", "A3", false, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, false, "", 0},
      {degd, "A2 * 1.5 90 5 * * * * N E D *", "A2", "*", true, 0, 0, 1.5, 90, 5, 0, 0, 0, 0, 0, true, "", 0},
      {deg, "B1 B2 10 45.30 -10.30 0 0 0 0 N I * N", "B1", "B2", false, 0, 0, 10, 45.5, -10.5, 0, 0, 0, 0, 0, false,
       "", 0},
      {topof, "T1 T2 * 130.4 10 2 0 0 0 0 N I * N", "T1", "T2", false, 120.6, 130.4, 0, 10, 2, 0, 0, 0, 0, 0, false,
       "", 0},
      {inv, "C1 C2 5 10 0 1.5 2.5 3 4 N I * N", "C1", "C2", false, 0, 0, 5, 10, 0, 0, 2.5, 1.5, 3, 4, false, "", 0},
      {prof, "D1 D2 5 100 -12.5 0 0 0 0 N I * N", "D1", "D2", false, 0, 0, 5, 100, 0, -12.5, 0, 0, 0, 0, false, "",
       4},
      {gra, "G1 G2 5 399.5 -20 0 0 0 0 N I * N", "G1", "G2", false, 0, 0, 5, 399.5, -20, 0, 0, 0, 0, 0, false, "", 0},
      // Flags ending with "E", a blank, then the comment.
      {degd, "E1 E2 5 10 0 0 0 0 0 N E ;passage bas;", "E1", "E2", false, 0, 0, 5, 10, 0, 0, 0, 0, 0, 0, true,
       "passage bas", 0},
      // VTopo 5 writes the exclusion flag second: it counts before a comment too.
      {degd, "E2 E3 5 10 0 0 0 0 0 N E * N ;étroit;", "E2", "E3", false, 0, 0, 5, 10, 0, 0, 0, 0, 0, 0, true,
       "étroit", 0},
      {degd, "E3 E4 5 10 0 0 0 0 0 N I * N ;Est;", "E3", "E4", false, 0, 0, 5, 10, 0, 0, 0, 0, 0, 0, false, "Est", 0},
      {degd, "E4 E5 5 10 0 0 0 0 0 E", "E4", "E5", false, 0, 0, 5, 10, 0, 0, 0, 0, 0, 0, true, "", 0},
      // TAB separates too; dimensions missing at the end of the line are none.
      {degd, "E5 E6\t5\t10 0 1.5", "E5", "E6", false, 0, 0, 5, 10, 0, 0, 1.5, 0, 0, 0, false, "", 0},
  };
  for (const Cas& c : cas) {
    Lecture l;
    // A first shot so that "*" and the thread-counter start have a previous shot.
    const std::string precede = std::string(c.param).rfind("Topof", 0) == 0 ? "T0 T1 100 120.6 0 0 0 0 0 0 N I * N"
                                                                            : "A0 A2 1 0 0 0 0 0 0 N I * N";
    l.Lit({std::string("Param ") + c.param, precede, c.ligne, "[Configuration 5.12]", "X Y 1 2 3"});
    ASSERT_EQ(l.lecteur.ViseesImportes.size(), 2u) << c.ligne;
    const TViseeImport& v = *l.lecteur.ViseesImportes.back();
    EXPECT_EQ(v.DesignStat, c.station) << c.ligne;
    EXPECT_EQ(v.DesignVis, c.vise) << c.ligne;
    EXPECT_EQ(v.ViHabi, c.habi) << c.ligne;
    EXPECT_NEAR(v.TopoDeb, c.deb, 1e-9) << c.ligne;
    EXPECT_NEAR(v.TopoFin, c.fin, 1e-9) << c.ligne;
    EXPECT_NEAR(v.L, c.l, 1e-9) << c.ligne;
    EXPECT_NEAR(v.Az, c.az, 1e-9) << c.ligne;
    EXPECT_NEAR(v.P, c.p, 1e-9) << c.ligne;
    EXPECT_NEAR(v.Prof, c.prof, 1e-9) << c.ligne;
    EXPECT_EQ(v.DimG, c.g) << c.ligne;
    EXPECT_EQ(v.DimD, c.d) << c.ligne;
    EXPECT_EQ(v.DimH, c.h) << c.ligne;
    EXPECT_EQ(v.DimB, c.b) << c.ligne;
    EXPECT_EQ(v.VIExclue, c.exclue) << c.ligne;
    EXPECT_EQ(v.oldComment, c.commentaire) << c.ligne;
    EXPECT_EQ(v.TypePente, c.type) << c.ligne;
    EXPECT_EQ(v.LeverTmp, l.lecteur.LeversImportes.back().get()) << c.ligne;
  }
}

TEST(VTopoVisees, EtoileApresUneViseeRayonnante) {
  Lecture l;
  l.Lit({"Param Deca Degd Clino Degd 0 Dir,Dir,Dir Dep Std --/--/---- A", "A B 1 2 3 * * * * N I * N",
         "B * 1 2 3 * * * * N I * N", "* C 1 2 3 * * * * N I * N"});
  ASSERT_EQ(l.lecteur.ViseesImportes.size(), 3u);
  EXPECT_EQ(l.lecteur.ViseesImportes[2]->DesignStat, "B");
}

TEST(VTopoVisees, ChaqueParamOuvreUnLever) {
  Lecture l;
  l.Lit({"Param Deca Degd Clino Degd 1 Dir,Dir,Dir Dep Std --/--/---- A", "", "A B 1 2 3 * * * * N I * N", "   ",
         "Param Deca Deg Clino Deg 2 Dir,Dir,Dir Dep Std --/--/---- A", "B C 1 2 3 * * * * N I * N"});
  ASSERT_EQ(l.lecteur.LeversImportes.size(), 2u);
  ASSERT_EQ(l.lecteur.ViseesImportes.size(), 2u);
  EXPECT_EQ(l.lecteur.ViseesImportes[0]->LeverTmp, l.lecteur.LeversImportes[0].get());
  EXPECT_EQ(l.lecteur.ViseesImportes[1]->LeverTmp, l.lecteur.LeversImportes[1].get());
}

// A depth-gauge shot read twice between the same stations is one shot of
// the cave, with the first depth and the mean length: the lines named are
// those the computation makes vertical.  a to b, 5.00 then 5.04 m for 5.01
// m, is not (5.02 m on average, named were the first length taken alone);
// b to c, 4.00 m twice from -5.01 to -9.02 m, is, named at its first line.
TEST(VTopoProfondeurs, LecturesRepeteesCommeLeCalcul) {
  ReseauImport r;
  ASSERT_TRUE(r.Importe(r.Tro(EnTeteTro("Deca Degd Prof 0.0000 Dir,Dir,Dir Arr Std --/--/---- A",
                                        "Trou Essai,0.000,0.000,0.00,", "a") +
                              "a b 5.00 0.00 -5.01 * * * * N I\r\n"
                              "a b 5.04 0.00 -5.01 * * * * N I\r\n"
                              "b c 4.00 90.00 -9.02 * * * * N I\r\n"
                              "b c 4.00 90.00 -9.03 * * * * N I\r\n")));
  EXPECT_EQ(r.Dialogues.Messages(),
            std::vector<std::string>{"essai.tro, ligne 12 : la profondeur change de -4.01 m sur une visée de 4 m : "
                                     "la visée est posée à la verticale et garde la variation."});
  r.R().CalculeReseau();
  const survey::TPointSpeleo* a = r.Cavite() ? r.Cavite()->LEntree() : nullptr;
  const survey::TPointSpeleo* b = r.Station("b");
  const survey::TPointSpeleo* c = r.Station("c");
  ASSERT_TRUE(a && b && c);
  EXPECT_NEAR(b->Y - a->Y, std::sqrt(5.02 * 5.02 - 5.01 * 5.01), 1e-9);
  EXPECT_NEAR(b->Z - a->Z, -5.01, 1e-9);
  EXPECT_NEAR(std::hypot(c->X - b->X, c->Y - b->Y), 0, 1e-9);
  EXPECT_NEAR(c->Z - a->Z, -9.02, 1e-9);
}

// Readings no instrument can give stop the import with one message naming the
// file, the line and the field, and the network is left as it was; readings
// at the edge of each unit's range are imported.
TEST(VTopoLecturesImpossibles, RefuseesAvecLeFichierLaLigneEtLeChamp) {
  const char* degd = "Deca Degd Clino Degd 0 Dir,Dir,Dir Dep Std --/--/---- A";
  const char* deg = "Deca Deg Clino Deg 0 Dir,Dir,Dir Dep Std --/--/---- A";
  const char* gra = "Deca Gra Clino Gra 0 Dir,Dir,Dir Dep Std --/--/---- A";
  const char* pourcent = "Deca Degd Clino % 0 Dir,Dir,Dir Dep Std --/--/---- A";
  const char* vulc = "Deca Degd Vulc Degd 0 Dir,Dir,Dir Dep Std --/--/---- A";
  const char* deniv = "Deca Degd Deniv 0 Dir,Dir,Dir Dep Std --/--/---- A";
  const char* prof = "Deca Degd Prof 0 Dir,Dir,Dir Dep Std --/--/---- A";
  const char* topof = "Topof 100 Degd Clino Degd 0 Dir,Dir,Dir Dep Std --/--/---- A";
  struct Cas {
    const char* param;
    const char* ligne;  // the shot after a first sound one, line 11 of the file
    const char* refus;  // the field and text refused; none: imported
  };
  const Cas cas[] = {
      {degd, "B C 1e308 10 -500 * * * * N I * N", "longueur impossible (1e308)"},
      {degd, "B C -3 10 0 * * * * N I * N", "longueur impossible (-3)"},
      {degd, "B C 10000.5 10 0 * * * * N I * N", "longueur impossible (10000.5)"},
      {degd, "B C 1e999 10 0 * * * * N I * N", "longueur impossible (1e999)"},
      {degd, "B C 10000 10 0 * * * * N I * N", nullptr},
      {degd, "B C 5 1e999 0 * * * * N I * N", "azimut impossible (1e999)"},
      {degd, "B C 5 725 0 * * * * N I * N", "azimut impossible (725)"},
      {degd, "B C 5 1e308 0 * * * * N I * N", "azimut impossible (1e308)"},
      {degd, "B C 5 360 0 * * * * N I * N", nullptr},
      {gra, "B C 5 400 0 * * * * N I * N", nullptr},
      {gra, "B C 5 400.5 0 * * * * N I * N", "azimut impossible (400.5)"},
      // An azimuth in degrees up to 400 (VTopo's bound in every unit) is
      // read past the turn; 359.70 in degrees and minutes is 360°10'.
      {deg, "B C 5 359.59 0 * * * * N I * N", nullptr},
      {deg, "B C 5 359.70 0 * * * * N I * N", nullptr},
      {degd, "B C 5 400 0 * * * * N I * N", nullptr},
      {degd, "B C 5 400.01 0 * * * * N I * N", "azimut impossible (400.01)"},
      {deg, "B C 5 400.30 0 * * * * N I * N", "azimut impossible (400.30)"},
      {degd, "B C 5 10 -500 * * * * N I * N", "pente impossible (-500)"},
      {degd, "B C 5 10 90.01 * * * * N I * N", "pente impossible (90.01)"},
      {degd, "B C 5 10 -90 * * * * N I * N", nullptr},
      {degd, "B C 5 10 350 * * * * N I * N", nullptr},  // -10, read past the half turn
      {degd, "B C 5 10 200 * * * * N I * N", "pente impossible (200)"},
      {deg, "B C 5 10 -90.30 * * * * N I * N", "pente impossible (-90.30)"},
      {deg, "B C 5 10 -89.59 * * * * N I * N", nullptr},
      {gra, "B C 5 10 100.5 * * * * N I * N", "pente impossible (100.5)"},
      {gra, "B C 5 10 -100 * * * * N I * N", nullptr},
      {gra, "B C 5 10 390 * * * * N I * N", nullptr},
      {pourcent, "B C 5 10 -500 * * * * N I * N", nullptr},
      {pourcent, "B C 5 10 1e999 * * * * N I * N", "pente impossible (1e999)"},
      {vulc, "B C 5 10 170 * * * * N I * N", nullptr},
      {vulc, "B C 5 10 -10 * * * * N I * N", "pente impossible (-10)"},
      {deniv, "B C 5 10 -20000 * * * * N I * N", "dénivelée impossible (-20000)"},
      {prof, "B C 5 10 1e999 * * * * N I * N", "profondeur impossible (1e999)"},
      {topof, "B C 100 1e999 10 0 * * * * N I * N", "lecture du topofil impossible (1e999)"},
      {topof, "B C -5 100 10 0 * * * * N I * N", "lecture du topofil impossible (-5)"},
      {degd, "B C 5 10 0 1e999 * * * N I * N", "dimension de la galerie impossible (1e999)"},
      {degd, "B C 5 10 0 1 2 3 -2e5 N I * N", "dimension de la galerie impossible (-2e5)"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.ligne);
    ReseauImport r;
    const std::string premiere = std::string(c.param).rfind("Topof", 0) == 0 ? "A B 0 100 10 0 * * * * N I * N\r\n"
                                                                             : "A B 5 10 0 * * * * N I * N\r\n";
    const std::string chemin = r.Tro(EnTeteTro(c.param) + premiere + c.ligne + "\r\n");
    const bool importe = r.Importe(chemin);
    if (!c.refus) {
      EXPECT_TRUE(importe) << MessagesMontres(r.Dialogues);
      continue;
    }
    EXPECT_FALSE(importe);
    EXPECT_EQ(MessagesMontres(r.Dialogues), std::string("essai.tro, ligne 11 : ") + c.refus + ".");
    EXPECT_EQ(r.R().Cavites.Count(), 1);
    EXPECT_TRUE(r.R().LesPointsSurface()->Vide());
  }
}

// The line of the report: VTopo's own file with one absurd shot after its
// third station refuses the import and names line 16.
TEST(VTopoLecturesImpossibles, OlivierAvecUneLongueurDe1e308) {
  ReseauImport r;
  std::string texte = testsupport::LitOctets(testsupport::Fixture("vtopo/Olivier.tro"));
  const size_t ol3 = texte.find("OL3        OL4");
  ASSERT_NE(ol3, std::string::npos);
  const size_t fin = texte.find('\n', ol3) + 1;
  texte.insert(fin, "OL3 OL4 1e308 10 -500 * * * * N I * N\n");
  const std::string chemin = r.Dossier.Fichier("Olivier.tro");
  testsupport::EcritOctets(chemin, texte);
  EXPECT_FALSE(r.Importe(chemin));
  EXPECT_EQ(MessagesMontres(r.Dialogues), "Olivier.tro, ligne 16 : longueur impossible (1e308).");
  EXPECT_EQ(r.R().Cavites.Count(), 1);
  EXPECT_TRUE(r.R().LesPointsSurface()->Vide());
  EXPECT_TRUE(r.R().Projection.empty());
}

}  // namespace
}  // namespace testformats
