// Texts the document's Windows-1252 file cannot hold: refused where a name
// is typed (the message names the character), adapted after an import (one
// message lists them), each kind of name kept apart.  Saving is tested with
// the document file (fichier_reseau_test.cpp).
#include "survey/textes_windows1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/operateur.h"
#include "survey/point_speleo.h"
#include "tests/support/reseau_calcul.h"
#include "tests/survey/environnement_document.h"

namespace {

using platform::ScriptedDialogs;

const char* const kRefus =
    "Le caractère « Δ » (U+0394) ne peut pas être enregistré : le fichier du réseau s'écrit en Windows-1252 "
    "(alphabet latin d'Europe occidentale).";

// A typed name: refused with the character named; the prompt asked again
// with what was typed, until the user gives a name the file holds or
// cancels.
TEST(TextesWindows1252, NomTapeRefuseEtRedemande) {
  testsurvey::EnvironnementDocument env(false);
  EXPECT_TRUE(survey::TexteEnregistrable("Grotte de l'Œuf, salle à 5 €"));
  EXPECT_TRUE(env.Dialogues.Messages().empty());
  EXPECT_FALSE(survey::TexteEnregistrable("Δ1"));
  EXPECT_EQ(env.Dialogues.Messages(), std::vector<std::string>{kRefus});

  env.Dialogues.Clear();
  env.Dialogues.QueuePrompt(std::string("Δ1"));
  env.Dialogues.QueuePrompt(std::string("D1"));
  EXPECT_EQ(survey::DemandeNom("Saisie du nom", "Nom : ", "1"), std::optional<std::string>("D1"));
  EXPECT_EQ(env.Dialogues.Messages(), std::vector<std::string>{kRefus});
  env.Dialogues.QueuePrompt(std::string("Δ1"));
  env.Dialogues.QueuePrompt(std::nullopt);
  EXPECT_EQ(survey::DemandeNom("Saisie du nom", "Nom : ", ""), std::nullopt);
  EXPECT_EQ(env.Dialogues.PendingAnswers(), 0u);
}

// After an import: every text adapted and listed in one message, each kind
// of name told apart within the network (a station "Δ1" beside a station
// "D1" becomes "D1_2"; the same new name for every station of one name; an
// operator is not numbered for a station's name).
TEST(TextesWindows1252, ImportAdapteEtLeDit) {
  testsurvey::EnvironnementDocument env(false);
  testsurvey::ReseauCalcul n;
  survey::TReseau& r = n.R();
  n.Surface("Δ1");
  survey::TCavite* c = n.Cavite("Пещера");
  n.Visee(c, "Δ1", "D1", 0, 0, 5);
  n.Visee(c, "D1", "Ω1", 0, 0, 5);
  n.Regenere();
  auto o = std::make_unique<survey::TOperateur>();
  o->DesignOpe = "Δ1";
  r.ListeOperateurs.Add(std::move(o));

  survey::AdapteTextesImportes(r);
  ASSERT_EQ(env.Dialogues.Messages().size(), 1u);
  EXPECT_EQ(env.Dialogues.Messages()[0],
            "Le fichier du réseau s'écrit en Windows-1252 (alphabet latin d'Europe occidentale) : ces textes importés "
            "ont été adaptés.\n"
            "« Δ1 » devient « D1 » (opérateur)\n"
            "« Δ1 » devient « D1_2 » (station)\n"
            "« Пещера » devient « Peshchera » (cavité)\n"
            "« Ω1 » devient « O1 » (station)");
  EXPECT_EQ(r.ListeOperateurs.UnOperateur(0)->DesignOpe, "D1");
  EXPECT_EQ(c->NomCavite, "Peshchera");
  EXPECT_EQ(r.LePointSurface(0)->DesignPTopo, "D1_2");
  EXPECT_EQ(n.Station(c, "O1")->DesignPTopo, "O1");
  EXPECT_TRUE(survey::AdapteTextesWindows1252(r, false).empty());

  // Nothing to adapt: no message.
  env.Dialogues.Clear();
  survey::AdapteTextesImportes(r);
  EXPECT_TRUE(env.Dialogues.Messages().empty());
}

// A long list: twenty lines, then how many others.
TEST(TextesWindows1252, ListeBornee) {
  std::vector<survey::TTexteAdapte> textes;
  for (int i = 0; i < 23; ++i) textes.push_back({"station", "Δ" + std::to_string(i), "D" + std::to_string(i)});
  const std::string liste = survey::ListeTextesAdaptes(textes);
  EXPECT_EQ(std::count(liste.begin(), liste.end(), '\n'), 20);
  EXPECT_EQ(liste.substr(liste.rfind('\n') + 1), "... et 3 autres");
}

}  // namespace
