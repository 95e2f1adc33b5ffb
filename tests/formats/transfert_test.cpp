// The common transfer of staged trips and shots, the entrance, the pipeline's
// rollback and the reading of text files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "formats/import/plausibilite.h"
#include "foundation/dates.h"
#include "platform/files.h"
#include "tests/formats/import_test_support.h"
#include "formats/contexte_formats.h"

namespace testformats {
namespace {

using platform::Answer;

// Joins every message the scripted dialogs recorded, each followed by " | ", so a failed assertion
// prints what the import reported; with no messages it gives an empty string.
std::string Msgs(const platform::ScriptedDialogs& d) {
  std::string r;
  for (const std::string& m : d.Messages()) r += m + " | ";
  return r;
}

// Adding 360 before fmod brings any azimuth from -360 upwards into [0, 360): -1 becomes 359 and
// 359 stays 359. This lets a mean near north be compared with 0 whichever side of north it falls.
double AzDegres(double az) { return std::fmod(az + 360.0, 360.0); }

// Two readings of A-B (lengths 10 and 12, azimuths 359 and 1, slopes -10 and -20) must merge into
// one shot holding their means.
TEST(Transfert, RepetitionsMoyennees) {
  ReseauImport r;
  const std::string tro = EnTeteTro() +
                          "A B 10 359 -10 0 0 0 0 N I * N\r\n"
                          "A B 12 1 -20 0 0 0 0 N I * N ;deuxième lecture;\r\n"
                          "B C 5 90 0 0 0 0 0 N I * N\r\n"
                          "Param Deca Degd Vulc Degd 0 Dir,Dir,Dir Arr Std --/--/---- A\r\n"
                          "C D 4 10 80 0 0 0 0 N I * N\r\n"
                          "C D 6 20 100 0 0 0 0 N I * N\r\n";
  // Tro gives the path of a file holding the text, and Importe reads that file into the network.
  // On failure the dialog messages are printed.
  ASSERT_TRUE(r.Importe(r.Tro(tro))) << Msgs(r.Dialogues);
  TVisee* ab = r.Visee("A", "B");
  ASSERT_NE(ab, nullptr);
  // The azimuth mean is taken around the circle: 359 and 1 give 0, where a plain mean of the
  // numbers would give 180.
  EXPECT_NEAR(AzDegres(ab->Az), 0, 1e-9);  // not 180
  EXPECT_NEAR(ab->pente, -15, 1e-9);
  EXPECT_NEAR(ab->Long, 11, 1e-12);
  // The repeated reading's comment is kept with the shot's station.
  EXPECT_EQ(r.Station("B")->Commentaire.Texte(), "deuxième lecture");
  // Zenith-zero slopes of 80 and 100 average to 90 (level) in their own convention.
  TVisee* cd = r.Visee("C", "D");
  ASSERT_NE(cd, nullptr);
  // Slopes read from the zenith are averaged as read, (80 + 100) / 2 = 90, and are not turned into
  // horizontal slopes first.
  EXPECT_NEAR(cd->pente, 90, 1e-9);
  EXPECT_NEAR(cd->Az, 15, 1e-9);
  // The two repeated pairs each collapse into one shot, so A-B, B-C and C-D remain.
  EXPECT_EQ(r.Cavite()->Visees.Count(), 3);
}

// A reading of the same two stations taken under other conventions (another
// trip, its slopes from the zenith or its azimuths reversed) is not averaged
// in the current shot's conventions, which would give a slope no instrument
// reads: it stays a shot of its own, every value as read.
TEST(Transfert, RepetitionSousDAutresConventionsGardeeAPart) {
  // The three trip lines differ only in the slope instrument (Vulc or Clino) or in the first
  // direction flag (Dir or Inv).
  const std::string zenith = "Param Deca Degd Vulc Degd 0 Dir,Dir,Dir Arr Std --/--/---- A\r\n";
  const std::string horizontal = "Param Deca Degd Clino Degd 0 Dir,Dir,Dir Arr Std --/--/---- A\r\n";
  const std::string inverse = "Param Deca Degd Clino Degd 0 Inv,Dir,Dir Arr Std --/--/---- A\r\n";
  struct Cas {
    const char* nom;
    std::string lignes;
  } cas[] = {
      {"zénith puis horizontale", zenith + "A B 10 30 0 0 0 0 0 N I * N\r\n" + horizontal +
                                      "A B 10 30 -4 0 0 0 0 N I * N\r\n"},
      {"horizontale puis zénith", horizontal + "A B 10 30 310 0 0 0 0 N I * N\r\n" + zenith +
                                      "A B 10 30 0 0 0 0 0 N I * N\r\n"},
      {"azimut inversé", horizontal + "A B 10 30 -4 0 0 0 0 N I * N\r\n" + inverse +
                             "A B 10 210 -4 0 0 0 0 N I * N\r\n"},
  };
  // Each case imports into a fresh network, so shots from one case never meet another's.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ReseauImport r;
    ASSERT_TRUE(r.Importe(r.Tro(EnTeteTro() + c.lignes))) << Msgs(r.Dialogues);
    // Visee("A", "B") returns a single shot, so the loop scans every shot to count all of those
    // from A to B.
    std::vector<TVisee*> ab;
    for (TVisee* v : r.Cavite()->Visees)
      if (v->PointStation && v->PointVise && v->PointStation->DesignPTopo == "A" && v->PointVise->DesignPTopo == "B")
        ab.push_back(v);
    ASSERT_EQ(ab.size(), 2u);
    for (TVisee* v : ab) {
      // Neither kept reading is marked unreadable: both are valid shots with their own values.
      EXPECT_EQ(formats::LectureImpossible(*v), formats::ChampLecture::Aucun);
      EXPECT_NEAR(v->Long, 10, 1e-12);
    }
  }
  // Under the same conventions the readings are still averaged, even when a
  // new trip (here with its own comment) repeats the shot.
  ReseauImport r;
  // Both trips read slopes from the zenith, so 80 and 100 merge into 90 and lengths 10 and 12 into
  // 11. The trip comment does not prevent the merge.
  ASSERT_TRUE(r.Importe(r.Tro(EnTeteTro() + zenith + "A B 10 30 80 0 0 0 0 N I * N\r\n" +
                              "Param Deca Degd Vulc Degd 0 Dir,Dir,Dir Arr Std --/--/---- A ;autre séance;\r\n" +
                              "A B 12 30 100 0 0 0 0 N I * N\r\n")))
      << Msgs(r.Dialogues);
  ASSERT_NE(r.Visee("A", "B"), nullptr);
  EXPECT_NEAR(r.Visee("A", "B")->pente, 90, 1e-9);
  EXPECT_NEAR(r.Visee("A", "B")->Long, 11, 1e-12);
  // Three trips: the header's Param line counts as one, along with the two written here, although
  // the merged shot is kept only once.
  EXPECT_EQ(r.Cavite()->Levers.Count(), 3);
}

// A station that several shots reach takes each shot's comment once: the
// same comment again (as the program writes a station's comment on every
// shot reaching it) adds nothing, another comment adds its line.
TEST(Transfert, CommentaireRepeteSurUneStation) {
  struct Cas {
    const char* nom;
    const char* secondeVisee;
    const char* attendu;
  } cas[] = {
      {"le même", "C B 7 270 0 0 0 0 0 N I * N ;bouchon;\r\n", "bouchon"},
      {"un autre", "C B 7 270 0 0 0 0 0 N I * N ;boue;\r\n", "bouchon boue"},
      {"sans commentaire", "C B 7 270 0 0 0 0 0 N I * N\r\n", "bouchon"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ReseauImport r;
    // B first gets "bouchon" from A-B. C-B reaches B a second time and brings the case's comment,
    // or none.
    ASSERT_TRUE(r.Importe(r.Tro(EnTeteTro() + "A B 10 0 0 0 0 0 0 N I * N ;bouchon;\r\n" +
                                "A C 5 90 0 0 0 0 0 N I * N\r\n" + c.secondeVisee)))
        << Msgs(r.Dialogues);
    // The same text is not repeated, a different text is appended after a space, and a shot
    // without a comment leaves the station's comment unchanged.
    EXPECT_EQ(r.Station("B")->Commentaire.Texte(), c.attendu);
  }
}

// A zero-length shot from B to B is not kept as a shot: it carries the station's passage sizes and
// comment. A Deniv trip then reads the third field as a height difference, which is checked
// against the length.
TEST(Transfert, MemeStationEtAnomalieDePente) {
  ReseauImport r;
  const std::string tro = EnTeteTro() +
                          "A B 10 0 0 0 0 0 0 N I * N\r\n"
                          "B B 0 0 0 1 2 3 4 N I * N ;porche;\r\n"
                          "Param Deca Degd Deniv 0 Dir,Dir,Dir Arr Std --/--/---- A\r\n"
                          "B C 5 10 -7 0 0 0 0 N I * N ;ressaut;\r\n"
                          "C D 5 10 -3 0 0 0 0 N I * N\r\n";
  ASSERT_TRUE(r.Importe(r.Tro(tro))) << Msgs(r.Dialogues);
  // No shot B-B exists after import; only its data on station B remains.
  EXPECT_EQ(r.Visee("B", "B"), nullptr);
  const TPointSpeleo* b = r.Station("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->LargeurGA, 1);
  EXPECT_EQ(b->LargeurDR, 2);
  EXPECT_EQ(b->HauteurSup, 3);
  EXPECT_EQ(b->HauteurInf, 4);
  EXPECT_EQ(b->Commentaire.Texte(), "porche");
  TVisee* bc = r.Visee("B", "C");
  ASSERT_NE(bc, nullptr);
  // A Deniv trip yields shots entered as height difference plus length.
  EXPECT_EQ(bc->Typesaisie, SaisieDenivLongueur);
  // A height of -7 on a length of 5 cannot be right, so the height is set to 0. The target
  // station's comment is prefixed with the anomaly mark, as the next lines show. C-D's -3 is
  // within its length of 5 and stays.
  EXPECT_EQ(bc->Deniv, 0);
  EXPECT_EQ(r.Station("C")->Commentaire.Texte(), "Anomalie de pente !!! ressaut");
  EXPECT_EQ(r.Visee("C", "D")->Deniv, -3);
  // One shot was rejected, so the summary counts 1.
  const auto m = r.Dialogues.Messages();
  EXPECT_NE(std::find(m.begin(), m.end(), "il y a 1 visée(s) dont la hauteur est supérieure à la longueur. "), m.end())
      << Msgs(r.Dialogues);
}

// A reader that stages what the test says.
class LecteurEssai : public formats::TImportSaufTPRB {
 public:
  // Wraps the common import base so a test can place trips and shots directly, with no line
  // parsing.
  LecteurEssai(survey::TReseau* r, std::function<void(LecteurEssai&)> f) : TImportSaufTPRB(r), stage_(std::move(f)) {}
  // The file's lines are not interpreted here: the test's staging runs, then TransfereTopo carries
  // what it staged into the network.
  bool TraiteLignes() override {
    stage_(*this);
    return TransfereTopo();
  }
  // Adds a staged shot from a to b on trip l. An empty target name marks it as a splay (ViHabi),
  // and azimuth and slope default to 0.
  formats::TViseeImport* Visee(formats::TLeverImport* l, const std::string& a, const std::string& b, double lg,
                               double az = 0, double p = 0) {
    formats::TViseeImport* v = AjouteViseeImport();
    v->DesignStat = a;
    v->DesignVis = b;
    v->ViHabi = b.empty();
    v->L = lg;
    v->Az = az;
    v->P = p;
    v->LeverTmp = l;
    return v;
  }

 private:
  // The staging function given by the test, run once per TraiteLignes.
  std::function<void(LecteurEssai&)> stage_;
};

// Builds a test reader on the network, sets TypeAppli to 4 and imports a one-line file named
// essai.txt through the normal file path, so the staging and transfer run inside ImporterFichier.
bool ImporteEssai(ReseauImport& r, std::function<void(LecteurEssai&)> f) {
  LecteurEssai l(&r.R(), std::move(f));
  l.TypeAppli = 4;
  return l.ImporterFichier(r.Tro("x\r\n", "essai.txt"));
}

// Four staged trips: a and b share declination 1 and differ only in their operators, c has an
// instrument and d a date. a and b must merge, leaving three trips.
TEST(Transfert, LeversSansDateEtLeversEgaux) {
  ReseauImport r;
  ASSERT_TRUE(ImporteEssai(r, [](LecteurEssai& l) {
    formats::TLeverImport* a = l.AjouteLeverImport();
    a->TeamList = {"Martel", "Casteret"};
    a->Decli = 1;
    // "martel " matches "Martel" once case and the trailing space are ignored, so only "Trombe" is
    // new on the merged trip.
    formats::TLeverImport* b = l.AjouteLeverImport();  // equal to a
    b->TeamList = {"martel ", "Trombe"};
    b->Decli = 1;
    formats::TLeverImport* c = l.AjouteLeverImport();
    c->Decli = 2;
    c->InstrL = "Déca";
    formats::TLeverImport* d = l.AjouteLeverImport();
    d->Decli = 3;
    foundation::EncodeDate(2001, 5, 6, d->DateLev);
    l.Visee(a, "1", "2", 5);
    l.Visee(b, "2", "3", 5);
    l.Visee(c, "3", "4", 5);
    l.Visee(d, "4", "5", 5);
  })) << Msgs(r.Dialogues);
  TCavite* c = r.Cavite();
  ASSERT_EQ(c->Levers.Count(), 3);
  // Undated trips stay without date: no made-up day of 1900.
  EXPECT_EQ(c->Levers.UnObjet(0)->LaDate, foundation::DateNonRenseignee);
  EXPECT_EQ(c->Levers.UnObjet(0)->DateTexte(), "non renseignée");
  EXPECT_EQ(c->Levers.UnObjet(1)->DateTexte(), "non renseignée");
  // d's encoded date reads back as day/month/year text.
  EXPECT_EQ(foundation::DateEnTexte(c->Levers.UnObjet(2)->LaDate), "06/05/2001");
  // The merged trip lists each operator once.
  const TLever* l0 = c->Levers.UnObjet(0);
  // Operators of the merged trip, in order: Martel, Casteret, Trombe. The network's operator list
  // holds the same three.
  ASSERT_EQ(l0->Operateurs.size(), 3u);
  EXPECT_EQ(l0->OperaText(0), "Martel");
  EXPECT_EQ(l0->OperaText(2), "Trombe");
  EXPECT_EQ(r.R().ListeOperateurs.Count(), 3);
  // b's shot 2-3 now points at the merged trip.
  EXPECT_EQ(r.Visee("2", "3")->LeLever, l0);
  // c's instrument name becomes an instrument object attached to its trip.
  ASSERT_NE(c->Levers.UnObjet(1)->InstrumentL, nullptr);
  EXPECT_EQ(c->Levers.UnObjet(1)->InstrumentL->DesignInstr, "Déca");
}

// A topofil trip: "Topof 98" gives a length calibration of 0.98, grads for azimuths (UniteAZ 1)
// and percent for slopes (UniteP 2).
TEST(Transfert, TopofilEtUnites) {
  ReseauImport r;
  const std::string tro = EnTeteTro("Topof 98 Gra Clino % 0 Dir,Dir,Dir Arr Std --/--/---- A") +
                          "A B 100.5 110.5 50 210 0 0 0 0 N I * N\r\n"
                          "B C * 120.5 60 -5 0 0 0 0 N I * N\r\n";
  ASSERT_TRUE(r.Importe(r.Tro(tro))) << Msgs(r.Dialogues);
  const TCavite* c = r.Cavite();
  ASSERT_EQ(c->Levers.Count(), 1);
  const TLever* l = c->Levers.First();
  EXPECT_EQ(l->UniteAZ, 1);
  EXPECT_EQ(l->UniteP, 2);
  EXPECT_TRUE(l->Topofil);
  EXPECT_DOUBLE_EQ(l->EtalonL, 0.98);
  EXPECT_TRUE(c->ATopofil);
  const TVisee* ab = r.Visee("A", "B");
  ASSERT_NE(ab, nullptr);
  EXPECT_TRUE(ab->SaisieTopoFil);
  // Counter readings are rounded half to even: 100.5 gives 100 and 110.5 gives 110, both even
  // neighbours.
  EXPECT_EQ(ab->TopofilDeb, 100);  // half to even
  EXPECT_EQ(ab->TopofilFin, 110);
  const TVisee* bc = r.Visee("B", "C");
  // A "*" start reading takes the previous shot's end reading, 110. The end reading 120.5 rounds
  // to 120.
  EXPECT_EQ(bc->TopofilDeb, 110);  // the previous end reading
  EXPECT_EQ(bc->TopofilFin, 120);
}

// Slopes beyond the instrument's range are brought back into it: 350 degrees gives -10, and 390
// grads gives -10 on a 400-grad circle.
TEST(Transfert, PentesRameneesDansLeurDomaine) {
  ReseauImport r;
  const std::string tro = EnTeteTro() + "A B 10 0 350 0 0 0 0 N I * N\r\n" +
                          "Param Deca Gra Clino Gra 0 Dir,Dir,Dir Arr Std --/--/---- A\r\n" +
                          "B C 10 0 390 0 0 0 0 N I * N\r\n";
  ASSERT_TRUE(r.Importe(r.Tro(tro))) << Msgs(r.Dialogues);
  EXPECT_NEAR(r.Visee("A", "B")->pente, -10, 1e-12);
  EXPECT_NEAR(r.Visee("B", "C")->pente, -10, 1e-12);
}

TEST(Entree, RemplaceeOuRelieeEtSystemeAdopte) {
  {
    ReseauImport r;
    // A zero-length A-A shot with sizes and a comment marks A as the entrance: A becomes a surface
    // point rather than an underground station.
    const std::string tro = EnTeteTro() + "A A 0 0 0 1 2 3 4 N I * N ;entrée;\r\nA B 10 0 0 0 0 0 0 N I * N\r\n";
    ASSERT_TRUE(r.Importe(r.Tro(tro))) << Msgs(r.Dialogues);
    EXPECT_EQ(r.Station("A"), nullptr);
    const TPointSpeleo* s = r.PointSurface("A");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->TypePoint, PointSurface);
    // The entrance takes the surface coordinates X 600500, Y 180250 and Z 1020 from the header.
    EXPECT_DOUBLE_EQ(s->X, 600500);
    EXPECT_DOUBLE_EQ(s->Y, 180250);
    EXPECT_DOUBLE_EQ(s->Z, 1020);
    EXPECT_EQ(s->LargeurGA, 1);
    EXPECT_EQ(s->HauteurInf, 4);
    EXPECT_EQ(s->Commentaire.Texte(), "entrée");
    EXPECT_EQ(r.Visee("A", "B")->PointStation, s);
    EXPECT_EQ(r.R().EntreeImport, s);
    // An empty network adopts the file's system, written as "LT 3".
    EXPECT_EQ(r.R().Projection, "LT 3");
    EXPECT_EQ(r.Cavite()->LEntree(), s);
  }
  {
    ReseauImport r;
    // The network already has its own system, and this file has no A-A line.
    r.R().Projection = "LT 93";
    const std::string tro = EnTeteTro() + "A B 10 0 0 0 0 0 0 N I * N\r\nA C 10 90 0 0 0 0 0 N I * N\r\n";
    ASSERT_TRUE(r.Importe(r.Tro(tro))) << Msgs(r.Dialogues);
    // A surface point "A-Orig" is created, and A stays an underground station.
    const TPointSpeleo* s = r.PointSurface("A-Orig");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(r.Station("A"), nullptr);
    const TVisee* z = r.Visee("A-Orig", "A");
    ASSERT_NE(z, nullptr);
    // A-Orig is linked to A by a zero-length shot excluded with code 2, on the same trip as the
    // file's first shot.
    EXPECT_EQ(z->Exclue, 2);
    EXPECT_EQ(z->Long, 0);
    EXPECT_EQ(z->LeLever, r.Visee("A", "B")->LeLever);
    EXPECT_EQ(r.R().Projection, "LT 93");  // a network with its own system keeps it
  }
}

TEST(Entree, SansPointDeSurface) {
  struct Cas {
    const char* visees;
    const char* entree;
  };
  // Files with no Trou line, so the entrance gets a surface point at zero coordinates and no
  // system.
  const Cas cas[] = {
      {"A B 10 0 0 0 0 0 0 N I * N\r\nB C 10 0 0 0 0 0 0 N I * N\r\n", "A"},
      // The first shot's target ends the survey: it is the entrance.
      {"B A 10 0 0 0 0 0 0 N I * N\r\nB C 10 0 0 0 0 0 0 N I * N\r\n", "A"},
      {"B A 10 0 0 0 0 0 0 N I * N\r\n", "B"},
  };
  for (const Cas& c : cas) {
    ReseauImport r;
    const std::string tro = "Version 5.12\r\nParam Deca Degd Clino Degd 0 Dir,Dir,Dir Arr Std --/--/---- A\r\n" +
                            std::string(c.visees);
    ASSERT_TRUE(r.Importe(r.Tro(tro))) << c.visees << Msgs(r.Dialogues);
    const TPointSpeleo* s = r.PointSurface(c.entree);
    ASSERT_NE(s, nullptr) << c.visees;
    EXPECT_EQ(s->X, 0);
    EXPECT_EQ(s->Z, 0);
    // Exactly one surface point is made per import.
    EXPECT_EQ(r.R().LesPointsSurface()->Count(), 1) << c.visees;
    EXPECT_EQ(r.R().Projection, "");
  }
}

// Lines with target "*" are splays from the named station, each attached to a shot touching that
// station.
TEST(Transfert, VisesRayonnantes) {
  ReseauImport r;
  const std::string tro = EnTeteTro() +
                          "A B 10 0 0 0 0 0 0 N I * N\r\n"
                          "B * 2 90 0 0 0 0 0 N E M * ;paroi;\r\n"
                          "B C 10 0 0 0 0 0 0 N I * N\r\n"
                          "B * 3 270 0 0 0 0 0 N I * N\r\n"
                          "C D 10 0 0 0 0 0 0 N I * N\r\n"
                          "B * 1 0 0 0 0 0 0 N I * N\r\n"
                          "Z * 3 270 0 0 0 0 0 N I * N\r\n";
  ASSERT_TRUE(r.Importe(r.Tro(tro))) << Msgs(r.Dialogues);
  const TVisee* ab = r.Visee("A", "B");
  const TVisee* bc = r.Visee("B", "C");
  // The last splay is read after C-D: it hangs on the first shot touching B.
  ASSERT_EQ(ab->ViseesHabi->Count(), 2);
  ASSERT_EQ(bc->ViseesHabi->Count(), 1);
  // The splay on B-C starts at B-C's own station (RefPtStat true). Those on A-B start at its
  // target B (RefPtStat false), as PtStation confirms.
  EXPECT_TRUE(bc->ViseesHabi->First()->RefPtStat);
  EXPECT_EQ(ab->ViseesHabi->Last()->Long, 1);
  const TViseeHabi* h = ab->ViseesHabi->First();
  EXPECT_FALSE(h->RefPtStat);
  EXPECT_EQ(h->PtStation(), r.Station("B"));
  EXPECT_EQ(h->Long, 2);
  EXPECT_EQ(h->CommentVisee.Texte(), "paroi");
  // The splay from a station no shot touches is reported, not silently dropped.
  const auto m = r.Dialogues.Messages();
  ASSERT_FALSE(m.empty());
  // The last message names Z, the station with no shot.
  EXPECT_NE(m.back().find("Z"), std::string::npos) << Msgs(r.Dialogues);
}

// The caves, surface points, system and lists of a network, to compare before
// and after a failed import.
struct Empreinte {
  std::vector<std::string> cavites;
  std::vector<const TPointSpeleo*> points;
  std::vector<std::string> noms;
  std::string projection;
  int operateurs = 0, instruments = 0;
  // Records each cave as name/shot count and each surface point by address and by name/type/X/link
  // count. It also records system/zone and the operator and instrument counts. Because the
  // defaulted equality compares every field, a rolled-back import must leave the same point
  // objects, not just equal ones.
  static Empreinte De(TReseau& r) {
    Empreinte e;
    for (TCavite* c : r.Cavites) e.cavites.push_back(c->NomCavite + "/" + std::to_string(c->Visees.Count()));
    for (TPointSpeleo* p : *r.LesPointsSurface()) {
      e.points.push_back(p);
      e.noms.push_back(p->DesignPTopo + "/" + std::to_string(p->TypePoint) + "/" + std::to_string(p->X) + "/" +
                       std::to_string(p->LstVis.size()));
    }
    e.projection = r.Projection + "/" + std::to_string(r.NumFuseau);
    e.operateurs = r.ListeOperateurs.Count();
    e.instruments = r.ListeInstruments.Count();
    return e;
  }
  bool operator==(const Empreinte&) const = default;
};

TEST(Annulation, SansParamRienNeChange) {
  ReseauImport r;
  const std::string premier = r.Tro(EnTeteTro() + "A B 10 0 0 0 0 0 0 N I * N\r\n", "premier.tro");
  ASSERT_TRUE(r.Importe(premier));
  const Empreinte avant = Empreinte::De(r.R());
  // Messages are cleared so that only the second import's messages are counted.
  r.Dialogues.Clear();
  // A file with Trou and Entree lines but no Param line has no shot lines, so the import stops
  // with one message and changes nothing.
  const std::string chemin = r.Tro("Version 5.12\r\nTrou G,1,2,3,LT93\r\nEntree A\r\nA B 1 2 3\r\n", "sans.tro");
  EXPECT_FALSE(r.Importe(chemin));
  ASSERT_EQ(r.Dialogues.Messages().size(), 1u);
  EXPECT_EQ(r.Dialogues.Messages()[0], "il n'y a aucune ligne à importer. Vérifiez la structure du fichier " + chemin +
                                           " : aucune ligne « Param » n'y annonce de visées.");
  EXPECT_TRUE(Empreinte::De(r.R()) == avant);
}

TEST(Annulation, DialogueDesGaleriesAnnule) {
  ReseauImport r;
  const Empreinte avant = Empreinte::De(r.R());
  // The gallery-naming dialog is made to answer Cancel, which aborts the import after the pass has
  // already added to the network.
  formats::ContexteFormats().FenetresImport.AfficheNommeGal = [](formats::TNommeGalDlg&) { return formats::ResultatNommeGal::Annuler; };
  const std::string tro = EnTeteTro("Deca Degd Clino Degd 0 Dir,Dir,Dir Arr Std --/--/---- A",
                                    "Trou Essai,600.5,180.25,1020,LT3") +
                          "A B 10 0 0 0 0 0 0 N I * N\r\n";
  // Surface points, a system, an instrument were added by the pass: all go.
  EXPECT_FALSE(r.Importe(r.Tro(tro)));
  EXPECT_TRUE(Empreinte::De(r.R()) == avant);
  // Only the cave the network started with remains, and cancelling reports no message.
  EXPECT_EQ(r.R().Cavites.Count(), 1);
  EXPECT_TRUE(r.Dialogues.Messages().empty()) << Msgs(r.Dialogues);
}

TEST(Annulation, SeriesIsoleesRefusees) {
  ReseauImport r;
  const Empreinte avant = Empreinte::De(r.R());
  // X-Y is not connected to A-B, so the import asks whether to drop it. The question names the
  // series "X-Y".
  const std::string tro = EnTeteTro() + "A B 10 0 0 0 0 0 0 N I * N\r\nX Y 10 0 0 0 0 0 0 N I * N\r\n";
  // Answering No aborts the import and restores the network exactly.
  r.Dialogues.QueueAnswer(Answer::No);
  EXPECT_FALSE(r.Importe(r.Tro(tro)));
  EXPECT_TRUE(Empreinte::De(r.R()) == avant);
  ASSERT_EQ(r.Dialogues.Log().size(), 1u);
  EXPECT_NE(r.Dialogues.Log()[0].text.find("X-Y"), std::string::npos);
  // Accepted: the import goes on without them, and says how many.
  r.Dialogues.Clear();
  r.Dialogues.QueueAnswer(Answer::Yes);
  // The VTopo reader is used directly so its count of unattached shots can be read after the
  // import.
  formats::tImportVTopo lecteur(&r.R());
  lecteur.TypeAppli = formats::TypeImportVTopo;
  ASSERT_TRUE(lecteur.ImporterFichier(r.Tro(tro)));
  // Answering Yes drops X-Y: one shot is left unattached, only A-B is imported, and station X is
  // never created.
  EXPECT_EQ(lecteur.ViseesNonRattachees, 1);
  EXPECT_EQ(r.Cavite()->Visees.Count(), 1);
  EXPECT_EQ(r.Station("X"), nullptr);
}

TEST(LectureTexte, OctetsNulsEtFinsDeLigne) {
  // A NUL byte becomes a space, and CR LF, a lone CR and a lone LF each end a line. A final line
  // with no ending is kept.
  EXPECT_EQ(formats::LignesTexteImport(std::string("a\0b\r\nc\rd\ne", 10)),
            (std::vector<std::string>{"a b", "c", "d", "e"}));
  // A byte that is not valid UTF-8 is converted, giving the "éboulis" expected here.
  EXPECT_EQ(formats::LignesTexteImport("\xe9" "boulis"), (std::vector<std::string>{"éboulis"}));
  ReseauImport r;
  std::string tro = EnTeteTro() + "A B 10 0 0 0 0 0 0 N I * N\r\nB C 5 0 0 0 0 0 0 N I * N ;fin;\r\n";
  // Lone CR line ends and a NUL byte inside a comment.
  std::string cr = tro;
  // Erases the LF of each CR LF so that only lone CRs end the lines. The next search starts at the
  // CR just kept, which is no longer followed by LF.
  for (size_t i = cr.find("\r\n"); i != std::string::npos; i = cr.find("\r\n", i)) cr.erase(i + 1, 1);
  // Puts a NUL between the "f" and "in" of the comment, which must read back as "f in".
  cr.insert(cr.find(";fin;") + 2, 1, '\0');
  const std::string chemin = r.Dossier.Fichier("cr.tro");
  testsupport::EcritOctets(chemin, cr);
  ASSERT_TRUE(r.Importe(chemin)) << Msgs(r.Dialogues);
  EXPECT_EQ(r.Cavite()->Visees.Count(), 2);
  EXPECT_EQ(r.Station("C")->Commentaire.Texte(), "f in");
  // The user's file is never written.
  EXPECT_EQ(testsupport::LitOctets(chemin), cr);
}

TEST(Recherche, LeDernierDuNomGagne) {
  ReseauImport r;
  formats::tImportVTopo l(&r.R());
  // Two points share the name X, added in order.
  TListedePoints liste{true};
  auto p1 = std::make_unique<TPointSpeleo>();
  p1->DesignPTopo = "X";
  auto p2 = std::make_unique<TPointSpeleo>();
  p2->DesignPTopo = "X";
  liste.Add(std::move(p1));
  TPointSpeleo* dernier = liste.Add(std::move(p2));
  // The lookup returns the last point of that name, not the first.
  EXPECT_EQ(l.CherchePointVisee("X", liste), dernier);
  // An unknown name is appended to the list (count 3) and returned; a second lookup finds that
  // same point.
  TPointSpeleo* y = l.CherchePointVisee("Y", liste);
  EXPECT_EQ(liste.Count(), 3);
  EXPECT_EQ(l.CherchePointVisee("Y", liste), y);
  // "x" does not match "X", so a new point is made for it.
  EXPECT_NE(l.CherchePointVisee("x", liste), dernier);  // case-sensitive
}

TEST(Dispatcher, CodeSansLecteur) {
  ReseauImport r;
  const std::string chemin = r.Tro(EnTeteTro() + "A B 10 0 0 0 0 0 0 N I * N\r\n");
  // Codes 1 and 9 pick no reader: the import fails and the network keeps its single cave. The
  // VTopo code imports, and the imported cave is recorded as CaviteImportee.
  EXPECT_FALSE(r.Importe(chemin, 1));
  EXPECT_FALSE(r.Importe(chemin, 9));
  EXPECT_EQ(r.R().Cavites.Count(), 1);
  EXPECT_TRUE(r.Importe(chemin, formats::TypeImportVTopo));
  EXPECT_EQ(r.R().CaviteImportee, r.Cavite());
}

}  // namespace
}  // namespace testformats
