// Stations, their continuation notes and galleries.
#include <gtest/gtest.h>

#include "foundation/contexte_foundation.h"
#include "foundation/flux.h"
#include "foundation/niveau_fichier.h"
#include "platform/scripted_dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "tests/survey/reseau_test.h"
#include "survey/contexte_survey.h"

using namespace survey;
using testsurvey::ReseauTest;

// Differences inside half a metre of zero print "0 m", as 0.3 and -0.49 do. Larger ones are
// rounded and rise with a "+ " prefix: 12.4 gives "+ 12 m" and 1234.6 gives "+ 1235 m". Falls keep
// only the minus sign, so -3.2 gives "-3 m".
TEST(PointSpeleo, DenivStr) {
  struct Cas {
    double dz;
    const char* texte;
  };
  const Cas cas[] = {{0.3, "0 m"}, {-0.49, "0 m"}, {0, "0 m"}, {12.4, "+ 12 m"}, {-3.2, "-3 m"}, {1234.6, "+ 1235 m"}};
  for (const Cas& c : cas) {
    TPointSpeleo p;
    p.DzPt = c.dz;
    EXPECT_EQ(p.DenivStr(), c.texte) << c.dz;
  }
}

TEST(PointSpeleo, ValeursDUnNouveauPointEtLargeurs) {
  TPointSpeleo p;
  EXPECT_EQ(p.TypePoint, 0);
  EXPECT_EQ(p.vIndPtOrigine, -1);
  EXPECT_EQ(p.IndPtBoucle, -1);
  EXPECT_EQ(p.IndexPtCav, 0);
  EXPECT_FALSE(p.InvBords);
  // Only the two surface kinds count as surface points here: the default kind 0 and
  // PointEntreeVirtuel answer false.
  EXPECT_FALSE(p.EstPointSurface());
  p.TypePoint = PointSurfaceImporte;
  EXPECT_TRUE(p.EstPointSurface());
  p.TypePoint = PointEntreeVirtuel;
  EXPECT_FALSE(p.EstPointSurface());
  p.LargeurDR = 2;
  p.LargeurGA = 3;
  // Without an arriving shot, the right and left widths go unchanged into LDCalc and LGCalc (2 and
  // 3).
  p.CalculeLargeurs();
  EXPECT_EQ(p.LDCalc, 2);
  EXPECT_EQ(p.LGCalc, 3);
  TVisee arrivee;
  arrivee.InvVisee = true;
  p.ViseeAvant = &arrivee;
  p.CalculeLargeurs();
  EXPECT_EQ(p.LDCalc, 3) << "walked reversed: the walls change sides";
  EXPECT_EQ(p.LGCalc, 2);
  p.ViseeAvant = nullptr;
  p.PrecisTotX = 3;
  p.PrecisTotY = 4;
  // PrecisTot combines the X and Y precisions as a hypotenuse: 3 and 4 give 5.
  EXPECT_DOUBLE_EQ(p.PrecisTot(), 5);
}

TEST(PointSpeleo, SuitesEtRapport) {
  TOperateur alice;
  alice.DesignOpe = "Alice";
  TPointSpeleo p;
  p.DesignPTopo = "12";
  p.X = 1.25;
  p.Commentaire = {"départ du puits"};
  EXPECT_FALSE(p.SuiteRenseignee());
  EXPECT_FALSE(p.SuitePossible());
  // Writes to SuiteObs go through Ecrit(), while reads further down go through ->.
  p.SuiteObs.Ecrit().SuitePossible = TSuitePossible::spPuits;
  auto o = std::make_unique<TTypeDObs>();
  o->Observation.EtatSuite = TEtatSuite::eeARevoir;
  foundation::EncodeDate(2021, 8, 14, o->LaDate);
  o->Observateurs.push_back(&alice);
  o->Commentaires = {"corde", "de 30 m"};
  p.SuiteObs.Ecrit().Add(std::move(o));
  EXPECT_TRUE(p.SuiteRenseignee());
  EXPECT_TRUE(p.SuitePossible());
  // A flow measurement says nothing of the state of the continuation.
  auto debit = std::make_unique<TTypeDObs>();
  debit->Observation.TypeObs = 1;
  debit->Observation.Debit = 0;
  p.SuiteObs.Ecrit().Add(std::move(debit));
  EXPECT_FALSE(p.SuitePossible());

  std::vector<std::string> lignes;
  // X of 1.25 is expected as "1.3" with one decimal. The dated observation prints its date, state,
  // observers and joined comments. The empty observation prints placeholders for its missing date
  // and observers.
  p.ImprimeSuites(lignes);
  const std::vector<std::string> attendu = {
      " Point : 12",
      "\t     X : \t         1.3",
      "\t     Y : \t         0.0",
      "\t     Z : \t         0.0",
      "départ du puits",
      "",
      " type de continuation : Puits",
      " le 14/08/2021 --- A revoir",
      " vu par Alice ",
      " corde de 30 m ",
      "",
      " date non renseignée --- ",
      " vu par (observateurs non renseignés)",
      " ",
      "",
      "",
  };
  EXPECT_EQ(lignes, attendu);

  TSuiteObs copie;
  copie.Add(std::make_unique<TTypeDObs>());
  // The target starts with one observation and ends with the source's two, and it takes the
  // source's SuitePossible. The observations are distinct objects, but they point at the same
  // operator and copy both comment lines.
  p.SuiteObs->CopieListeObs(copie);
  ASSERT_EQ(copie.Count(), 2);
  EXPECT_EQ(copie.SuitePossible, TSuitePossible::spPuits);
  EXPECT_NE(copie.UnTypeDObs(0), p.SuiteObs->UnTypeDObs(0));
  EXPECT_EQ(copie.UnTypeDObs(0)->Observateurs[0], &alice);
  EXPECT_EQ(copie.UnTypeDObs(0)->Commentaires.size(), 2u);
}

// Every kind a file may hold reads back as written; a record claiming a
// substitute station (which only exists while a window cuts the survey open,
// and which the writer refuses) is not understood, so the read fails instead
// of making a station that could never be saved.
TEST(PointSpeleo, GenreDuPointRelu) {
  foundation::GardeNiveauFichier niveau;
  // The read version is set to the current level so that the reader takes the bytes the writer
  // just produced.
  foundation::ContexteFoundation().NiveauFichier.VersionFichierLue =
      foundation::ContexteNiveauFichier::VersionFichierCourante;
  for (const int8_t genre : {PointSouterrain, PointSurface, PointSurfaceImporte, PointSubstitut}) {
    SCOPED_TRACE(static_cast<int>(genre));
    TPointSpeleo p;
    p.DesignPTopo = "A7";
    p.Z = -12.5;
    foundation::TFluxMemoire f;
    ASSERT_TRUE(p.EcritObjet(f));
    std::string octets = f.Octets();
    // The test puts the kind in the record's first byte, leaving the rest of the written station
    // untouched.
    octets[0] = static_cast<char>(genre);
    foundation::TFluxMemoire lu(octets);
    TPointSpeleo relu;
    if (genre == PointSubstitut) {
      EXPECT_FALSE(relu.LitObjet(lu));
      continue;
    }
    ASSERT_TRUE(relu.LitObjet(lu));
    EXPECT_EQ(relu.TypePoint, genre);
    EXPECT_EQ(relu.DesignPTopo, "A7");
    EXPECT_EQ(relu.Z, -12.5);
  }
}

TEST(Galerie, CreeNbreVisees) {
  struct Cas {
    const char* nom;
    const char* description;
    // For the chain 0-1-2-3, the counts 2 1 0 are the shots that follow each one in the gallery.
    // With a branch at 2, the shot 0-1 expects 3 (1-2, 2-3, 2-4) and both ends expect 0.
    const char* comptes;  // NbreViseesSuivantes of the gallery's shots, in shot order
  };
  const Cas cas[] = {
      {"chaîne de trois visées", "G A: 0 1 2 3\n0 - 1\n1 - 2\n2 - 3", "2 1 0"},
      {"embranchement après la deuxième", "G A: 0 1 2 3 4\n0 - 1\n1 - 2\n2 - 3\n2 - 4", "3 2 0 0"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ReseauTest r;
    TCavite* cav = r.Cavite("Grotte", c.description);
    // The assertion stops a case whose list of points cannot be regenerated, before any counting.
    ASSERT_TRUE(cav->ReGenereListePoints(true));
    TGalerie* g = cav->Galeries.First();
    g->CreeNbreVisees();
    std::string comptes;
    for (const TVisee* v : cav->Visees)
      comptes += (comptes.empty() ? "" : " ") + std::to_string(v->NbreViseesSuivantes);
    EXPECT_EQ(comptes, c.comptes);
  }
}

TEST(Galerie, CreeNbreViseesSArreteALaGalerie) {
  // Shots of another gallery are not counted, nor walked through.
  ReseauTest r;
  TCavite* cav = r.Cavite("Grotte", "G A: 1 2 3\nG B: b1 b2\nE1 - 1\n1 - 2\n2 - 3\n2 - b1\nb1 - b2");
  ASSERT_TRUE(cav->ReGenereListePoints(true));
  TGalerie* a = cav->Galeries.UnObjet(0);
  TGalerie* b = cav->Galeries.UnObjet(1);
  a->CreeNbreVisees();
  b->CreeNbreVisees();
  // E1-1 counts only 1-2 and 2-3 of gallery A. The shot 2-b1 counts b1-b2 alone, so the counts
  // stay inside each gallery.
  EXPECT_EQ(ReseauTest::ViseeEntre(*cav, "E1", "1")->NbreViseesSuivantes, 2);
  EXPECT_EQ(ReseauTest::ViseeEntre(*cav, "2", "b1")->NbreViseesSuivantes, 1);
  // B hangs from A at station 2, while A, which starts from the entrance, has no gallery of
  // attachment.
  EXPECT_EQ(b->GalDeRattach(), a);
  EXPECT_EQ(b->PointRattach()->DesignPTopo, "2");
  EXPECT_TRUE(b->Rattachee());
  EXPECT_FALSE(b->Isolee());
  EXPECT_EQ(a->GalDeRattach(), nullptr);
  EXPECT_EQ(a->UneViseeDeGal(3), nullptr);
  EXPECT_EQ(NomGalerieDuPoint(ReseauTest::PointNomme(*cav, "b2")), "B");
  EXPECT_EQ(NomGalerieDuPoint(nullptr), "");
}

TEST(Galerie, TesteSuiteGalerie) {
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde(dialogues);
  GardeDocument gardeDocument;
  GardePortsSurvey gardePorts;
  std::vector<TDemandeSuiteGalerie> demandes;
  std::optional<int> reponse;
  // Each request is recorded, and the port answers with whatever reponse holds; it starts empty.
  ContexteSurvey().Ports.DialogueSuiteGalerie = [&](const TDemandeSuiteGalerie& d) {
    demandes.push_back(d);
    return reponse;
  };

  // One station from 2: it continues the gallery.
  {
    ReseauTest r;
    TCavite* c = r.Cavite("Grotte", "G A: 1 2 3\nE1 - 1\n1 - 2\n2 - 3");
    ASSERT_TRUE(c->ReGenereListePoints(true));
    TVisee* v = ReseauTest::ViseeEntre(*c, "2", "3");
    // Annexe is preset to 1 so the check below shows that a single continuation clears it and
    // TesteSuiteGalerie returns false.
    ReseauTest::PointNomme(*c, "3")->Annexe = 1;
    EXPECT_FALSE(c->Galeries.First()->TesteSuiteGalerie(*v));
    EXPECT_EQ(ReseauTest::PointNomme(*c, "3")->Annexe, 0);
  }
  // Two stations from 2: the user picks the continuation.
  {
    ReseauTest r;
    TCavite* c = r.Cavite("Grotte", "G A: 1 2 3 4\nE1 - 1\n1 - 2\n2 - 3\n2 - 4");
    ASSERT_TRUE(c->ReGenereListePoints(true));
    // Answer 1 picks the second proposed point as the continuation: it gets Annexe 0 and the other
    // point gets 1.
    reponse = 1;
    EXPECT_TRUE(c->Galeries.First()->TesteSuiteGalerie(*ReseauTest::ViseeEntre(*c, "2", "4")));
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0].Titre, "Rattachement au point 2");
    EXPECT_EQ(demandes[0].NomGalerie, "A");
    ASSERT_EQ(demandes[0].Points.size(), 2u);
    EXPECT_EQ(demandes[0].Points[1]->Annexe, 0);
    EXPECT_EQ(demandes[0].Points[0]->Annexe, 1);
  }
  // Three stations from 2, none on the main line: the question.
  {
    ReseauTest r;
    TCavite* c = r.Cavite("Grotte", "G A: 1 2 3+ 4+ 5+\nE1 - 1\n1 - 2\n2 - 3\n2 - 4\n2 - 5");
    ASSERT_TRUE(c->ReGenereListePoints(true));
    // The Yes queued on the scripted dialogs answers the question, and point 5 becomes the
    // continuation with Annexe 0.
    dialogues.QueueAnswer(platform::Answer::Yes);
    EXPECT_TRUE(c->Galeries.First()->TesteSuiteGalerie(*ReseauTest::ViseeEntre(*c, "2", "5")));
    ASSERT_FALSE(dialogues.Log().empty());
    EXPECT_EQ(dialogues.Log().back().text, "le point 5 est-il la suite de la galerie ?");
    EXPECT_EQ(ReseauTest::PointNomme(*c, "5")->Annexe, 0);
    // One of them on the main line: a side station, no question.
    const size_t questions = dialogues.Log().size();
    EXPECT_TRUE(c->Galeries.First()->TesteSuiteGalerie(*ReseauTest::ViseeEntre(*c, "2", "4")));
    EXPECT_EQ(ReseauTest::PointNomme(*c, "4")->Annexe, 1);
    // The dialog log keeps its size, so no question was asked for 2-4.
    EXPECT_EQ(dialogues.Log().size(), questions);
  }
}
