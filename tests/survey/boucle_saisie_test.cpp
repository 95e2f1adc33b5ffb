// A new shot whose new point bears the name of a station of the cave: the
// question, asked before anything is stored; on Yes the shot closes the loop
// on that station (Survex as the oracle of the loop's coordinates), on No the
// point is kept as typed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "survey/cavite.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/support/survex_oracle.h"
#include "tests/survey/edition_cavite_outils.h"
#include "survey/contexte_survey.h"

using namespace survey;
using platform::Answer;
using testsurvey::EditionEssai;
using testsurvey::StationNeuve;
using testsurvey::VerifieCoherence;

namespace {

// The dialog port that looks at the cave when the question is asked.
class DialoguesTemoins : public platform::ScriptedDialogs {
 public:
  std::function<void()> AvantReponse;
  Answer AskYesNo(const std::string& texte, const std::string& titre) override {
    if (AvantReponse) AvantReponse();
    return ScriptedDialogs::AskYesNo(texte, titre);
  }
};

int NombreStations(const TCavite& c) {
  int n = 0;
  for (const TGalerie* g : c.Galeries) n += g->Points.Count();
  return n;
}

int Homonymes(const TCavite& c, const std::string& nom) {
  int n = 0;
  for (const TGalerie* g : c.Galeries)
    for (const TPointSpeleo* p : g->Points) n += p->DesignPTopo == nom;
  return n;
}

// E1 -> 1, then a square 1 -> 2 -> 3 -> 4 of 10 m sides left open at 4.
TCavite* Carre(EditionEssai& e) {
  e.n.Surface("E1", 1000, 2000, 300);
  TCavite* c = e.n.Cavite("A");
  e.n.Visee(c, "E1", "1", 0, 0, 5);
  e.n.Visee(c, "1", "2", 90, 0, 10);
  e.n.Visee(c, "2", "3", 180, 0, 10);
  e.n.Visee(c, "3", "4", 270, 0, 10);
  e.n.Regenere();
  return c;
}

}  // namespace

TEST(BoucleSaisie, PointHomonymeDemandeAvantDeStocker) {
  struct Cas {
    const char* nom;
    std::string tape;    // the new point's name
    bool inverse;        // the new point at the shot's station
    bool question;       // the question is asked
    Answer reponse;
    bool boucle;         // the shot closes a loop
    int stations;        // stations of the cave afterwards
  };
  const Cas cas[] = {
      {"Yes closes the loop", "1", false, true, Answer::Yes, true, 4},
      {"names compared without case", "a1", false, true, Answer::Yes, true, 4},
      {"Yes on an inverted shot", "1", true, true, Answer::Yes, true, 4},
      {"No keeps the point as typed", "1", false, true, Answer::No, false, 5},
      {"a new name asks nothing", "5", false, false, Answer::No, false, 5},
      {"the shot's own station is no loop", "4", false, false, Answer::No, false, 5},
  };
  for (const Cas& k : cas) {
    EditionEssai e;
    TCavite* c = Carre(e);
    if (k.tape == "a1") e.n.Station(c, "1")->DesignPTopo = "A1";
    TPointSpeleo* existant = e.n.Station(c, k.tape == "a1" ? "A1" : k.tape);
    if (existant) existant->Commentaire = {"déjà là"};
    DialoguesTemoins dialogues;
    platform::ScopedDialogs garde(dialogues);
    dialogues.QueueAnswer(k.reponse);
    int visees = -1, stations = -1;
    dialogues.AvantReponse = [&] {
      visees = c->Visees.Count();
      stations = NombreStations(*c);
    };
    e.SaisieVisee([&](TDemandeSaisieVisee& d) {
      d.Visee->Az = 0;
      d.Visee->pente = 2;
      d.Visee->Long = 10.3;
      TPointSpeleo* neuf = StationNeuve(k.tape);
      neuf->Commentaire = {"tapé"};
      neuf->LargeurDR = 1.5;
      if (k.inverse) {
        d.Visee->PointVise = d.Visee->PointStation;
        d.Visee->PointStation = neuf;
        d.Visee->Az = 180;
        d.Visee->pente = -2;
      } else {
        d.Visee->PointVise = neuf;
      }
      return true;
    });
    TValeurVisee* cree = nullptr;
    ASSERT_TRUE(c->CreeVisee(e.n.Station(c, "4")->ViseeAvant, cree)) << k.nom;
    auto* v = static_cast<TVisee*>(cree);
    if (k.question) {
      ASSERT_EQ(dialogues.Log().size(), 1u) << k.nom;
      EXPECT_EQ(dialogues.Log()[0].text,
                "Le point " + existant->DesignPTopo + " existe déjà dans la cavité. Fermer la boucle sur ce point ?")
          << k.nom;
      // Asked while the cave still had four shots and four stations.
      EXPECT_EQ(visees, 4) << k.nom;
      EXPECT_EQ(stations, 4) << k.nom;
    } else {
      EXPECT_TRUE(dialogues.Log().empty()) << k.nom;
    }
    EXPECT_EQ(c->Visees.Count(), 5) << k.nom;
    EXPECT_EQ(NombreStations(*c), k.stations) << k.nom;
    EXPECT_EQ(c->EstViseeBouclage(v), k.boucle) << k.nom;
    if (k.boucle) {
      EXPECT_TRUE(v->PointStation == existant || v->PointVise == existant) << k.nom;
      EXPECT_EQ(existant->NbCalc, 2) << k.nom;
      EXPECT_EQ(Homonymes(*c, existant->DesignPTopo), 1) << k.nom;
      // The station keeps its own comment and takes the typed width it lacked.
      EXPECT_EQ(existant->Commentaire.size(), 1u) << k.nom;
      EXPECT_EQ(existant->Commentaire[0], "déjà là") << k.nom;
      EXPECT_EQ(existant->LargeurDR, 1.5) << k.nom;
    }
    EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie) << k.nom;
    EXPECT_EQ(dialogues.PendingAnswers(), k.question ? 0u : 1u) << k.nom;
    VerifieCoherence(e.n.R(), k.nom);
  }
}

TEST(BoucleSaisie, AnnulationNeStockeRien) {
  EditionEssai e;
  TCavite* c = Carre(e);
  const std::string avant = e.Octets();
  e.SaisieVisee([](TDemandeSaisieVisee& d) {
    d.Visee->Long = 10;
    // The dialog frees what it created when it is cancelled.
    return false;
  });
  TValeurVisee* cree = nullptr;
  EXPECT_FALSE(c->CreeVisee(e.n.Station(c, "4")->ViseeAvant, cree));
  EXPECT_TRUE(e.dialogues.Log().empty());
  EXPECT_TRUE(e.Octets() == avant);
}

// The loop closed by answering Yes is computed as a loop: the stations of
// the square agree with Survex's cavern on the same shots (the two programs
// spread the misclosure their own ways) and 1 is one point.
TEST(BoucleSaisie, BoucleFermeeSelonSurvex) {
  EditionEssai e;
  TCavite* c = Carre(e);
  e.SaisieVisee([](TDemandeSaisieVisee& d) {
    d.Visee->Az = 2;
    d.Visee->pente = 1;
    d.Visee->Long = 10.25;
    d.Visee->PointVise = StationNeuve("1");
    return true;
  });
  e.dialogues.QueueAnswer(Answer::Yes);
  TValeurVisee* cree = nullptr;
  ASSERT_TRUE(c->CreeVisee(e.n.Station(c, "4")->ViseeAvant, cree));
  e.n.R().CalculeReseau();
  const TPointSpeleo* un = e.n.Station(c, "1");
  ASSERT_TRUE(un);
  EXPECT_NEAR(un->X, 1000, 1e-6);
  EXPECT_NEAR(un->Y, 2005, 1e-6);
  // 4 no longer lies where the open traverse put it: the misclosure (about
  // 0.36 m east, 0.24 m north) is spread over the loop.
  const TPointSpeleo* quatre = e.n.Station(c, "4");
  EXPECT_GT(std::hypot(quatre->X - 1000, quatre->Y - 1995), 0.2);
  EXIGE_PROGRAMMES("cavern", "dump3d");
  testsurvey::EcrivainSvx svx(e.n.R().Cavites);
  testsupport::DossierTemp dossier;
  const testsurvey::ResultatSurvex r = testsurvey::LanceCavern(svx.Texte(), dossier.Chemin());
  ASSERT_TRUE(r.Ok) << r.Erreur;
  int compares = 0;
  for (const TPointSpeleo* p : c->ListePoints) {
    const auto it = r.Positions.find(svx.Nom(p));
    ASSERT_NE(it, r.Positions.end()) << p->DesignPTopo;
    const double d = std::hypot(p->X - it->second[0], p->Y - it->second[1], p->Z - it->second[2]);
    EXPECT_LE(d, 0.05) << p->DesignPTopo;
    ++compares;
  }
  EXPECT_EQ(compares, 4);
}
