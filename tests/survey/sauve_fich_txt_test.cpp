#include "survey/sauve_fich_txt.h"

#include <gtest/gtest.h>

#include "foundation/codage.h"
#include "platform/contexte_platform.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"
#include "survey/contexte_document.h"
#include "survey/dossiers.h"
#include "tests/support/dossier_temp.h"
#include "survey/contexte_survey.h"

using namespace survey;
using platform::Answer;
using platform::ScriptedDialogs;

TEST(SauveFichTxt, RefusDeRemplacerPuisAutreNom) {
  testsupport::DossierTemp dossier;
  GardeDocument garde;
  ContexteSurvey().Document.NomFichierCourant = dossier.Fichier("reseau.cav");
  const std::string existant = dossier.Fichier("export.txt");
  testsupport::EcritOctets(existant, "ancien");

  ScriptedDialogs d;
  platform::ScopedDialogs port(d);
  d.QueueFile(existant);
  d.QueueAnswer(Answer::No);
  d.QueueFile(dossier.Fichier("autre"));  // no extension: the default one is added

  TSauveFichTxt s;
  s.AjouteLigne("Grotte de l'Été;12.5");
  s.AjouteLigne("œuvre €");
  ASSERT_TRUE(s.EnregistreTxt("ma.grotte.v2"));

  EXPECT_EQ(testsupport::LitOctets(existant), "ancien");
  const std::string cible = dossier.Fichier("autre.txt");
  EXPECT_EQ(s.FileName, cible);
  EXPECT_EQ(testsupport::LitOctets(cible), "Grotte de l'\xC9t\xE9;12.5\r\n\x9Cuvre \x80\r\n");

  ASSERT_EQ(d.Log().size(), 4u);
  EXPECT_EQ(d.Log()[0].options.FileName, "ma");  // proposed without its first dot and the rest
  EXPECT_EQ(d.Log()[0].options.Filter, "Fichiers texte|*.txt");
  EXPECT_EQ(d.Log()[0].options.InitialFolder, dossier.Chemin() + "/");
  EXPECT_EQ(d.Log()[1].text, "Le fichier " + existant + " existe déjà; voulez-vous le remplacer?");
  EXPECT_EQ(d.Messages(), (std::vector<std::string>{"Le fichier a été enregistré sous le nom " + cible}));
  EXPECT_EQ(d.Unanswered(), 0);
}

TEST(SauveFichTxt, AnnulationEtEchec) {
  testsupport::DossierTemp dossier;
  GardeDocument garde;
  ContexteSurvey().Document.NomFichierCourant = dossier.Fichier("reseau.cav");
  ScriptedDialogs d;
  platform::ScopedDialogs port(d);
  d.QueueFile(std::nullopt);
  TSauveFichTxt s;
  s.AjouteLigne("x");
  EXPECT_FALSE(s.EnregistreCsv("a"));
  EXPECT_TRUE(d.Messages().empty());

  // A folder that does not exist: the failure is reported, not announced as a save.
  d.QueueFile(dossier.Fichier("absent/b.csv"));
  EXPECT_FALSE(s.EnregistreCsv("b"));
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_NE(d.Messages()[0].find("n'a pas pu être enregistré"), std::string::npos);
  EXPECT_EQ(d.Log().back().kind, platform::MessageKind::Error);
}

TEST(SauveFichTxt, EnregistreAvecDialogueEtTmp) {
  testsupport::DossierTemp dossier;
  GardeDocument garde;
  ContexteSurvey().Document.NomFichierCourant.clear();
  ContexteSurvey().Document.RepertoireReseau = dossier.Chemin();
  ScriptedDialogs d;
  platform::ScopedDialogs port(d);
  const std::string cible = dossier.Fichier("reseau.cav");
  testsupport::EcritOctets(cible, "x");
  d.QueueFile(cible);
  d.QueueAnswer(Answer::Yes);
  std::string nom = "reseau?";
  std::string recu;
  ASSERT_TRUE(EnregistreAvecDialogue(
      nom, "Enregistrer", "Réseaux|*.cav", true, [&](const std::string& p) { return recu = p, true; }, "cav"));
  EXPECT_EQ(nom, cible);
  EXPECT_EQ(recu, cible);
  EXPECT_EQ(d.Log()[0].options.FileName, "reseau_");
  EXPECT_EQ(d.Messages().size(), 1u);

  TSauveFichTxt s;
  s.AjouteLigne("a");
  std::string tmp = "liste:1.txt";
  ASSERT_TRUE(s.EnregistreTmp(tmp));
  EXPECT_EQ(tmp, dossier.Chemin() + "/liste_1.txt");
  EXPECT_EQ(testsupport::LitOctets(tmp), "a\r\n");
}

// A file of several megabytes is written in pieces: the bytes are the text
// converted whole, whatever character straddles a piece's end, in every
// encoding, and the lines follow the text.
TEST(SauveFichTxt, GrandFichierEnMorceaux) {
  testsupport::DossierTemp dossier;
  const size_t megaoctet = size_t{1} << 20;
  // "é" (two bytes) and "€" (three bytes) placed across the first piece's
  // end at each offset a character can have there.
  for (size_t decalage : {0, 1, 2}) {
    std::string texte(megaoctet - decalage, 'a');
    for (int i = 0; i < 300000; ++i) texte += i % 2 ? "é" : "€";
    texte += "fin";
    for (Encodage e : {Encodage::Windows1252, Encodage::Latin1, Encodage::Utf8}) {
      TSauveFichTxt f;
      f.Texte = texte;
      f.Lignes = {"ligne é", std::string(3 * megaoctet, 'b'), ""};
      const std::string chemin = dossier.Fichier("grand.txt");
      ASSERT_TRUE(f.EcritLignes(chemin, e));
      std::string attendu = e == Encodage::Windows1252 ? foundation::VersWindows1252(texte)
                            : e == Encodage::Latin1    ? foundation::VersLatin1(texte)
                                                       : texte;
      for (const std::string& l : f.Lignes)
        attendu += (e == Encodage::Windows1252 ? foundation::VersWindows1252(l)
                    : e == Encodage::Latin1    ? foundation::VersLatin1(l)
                                               : l) +
                   "\r\n";
      EXPECT_TRUE(testsupport::LitOctets(chemin) == attendu) << "décalage " << decalage;
    }
  }
}

// A file written while it is built: the builder's text goes out a megabyte
// at a time, the bytes are those of the whole text written at once (lines
// last), the text never holds much more than a piece; a folder that does
// not exist fails without calling the builder.
TEST(SauveFichTxt, EcritEnConstruisant) {
  testsupport::DossierTemp dossier;
  std::string entier;
  size_t plusGrand = 0;
  TSauveFichTxt f;
  f.Lignes = {"dernière"};
  const auto construit = [&] {
    for (int i = 0; i < 200000; ++i) {
      const std::string ligne = "ligne " + std::to_string(i) + (i % 3 ? " é€\r\n" : "\r\n");
      f.Texte += ligne;
      entier += ligne;
      plusGrand = std::max(plusGrand, f.Texte.size());
      f.VideTexteSiPlein();
    }
  };
  const std::string chemin = dossier.Fichier("flux.txt");
  ASSERT_TRUE(f.EcritEnConstruisant(chemin, Encodage::Windows1252, construit));
  EXPECT_TRUE(testsupport::LitOctets(chemin) == foundation::VersWindows1252(entier + "dernière\r\n"));
  EXPECT_GT(entier.size(), 3 * plusGrand);
  EXPECT_LT(plusGrand, (size_t{1} << 20) + 64);

  // Outside a writing, nothing is emptied.
  TSauveFichTxt seul;
  seul.Texte = std::string(size_t{2} << 20, 'x');
  seul.VideTexteSiPlein();
  EXPECT_EQ(seul.Texte.size(), size_t{2} << 20);

  bool appele = false;
  TSauveFichTxt g;
  EXPECT_FALSE(g.EcritEnConstruisant(dossier.Fichier("absent/x.txt"), Encodage::Utf8, [&] { appele = true; }));
  EXPECT_FALSE(appele);
}

// Where file dialogs open: the current document's folder; without one (or
// when it is gone), the folder of the last file chosen in a file dialog of
// this run; before any, the settings' folder of networks.
TEST(DossierDeTravail, DocumentPuisDernierDossierPuisReglages) {
  testsupport::DossierTemp document, dernier, reglage;
  GardeDocument garde;
  platform::GardeContextePlatform gardePlateforme;
  platform::ContextePlatform().LastFileFolder.clear();
  ContexteSurvey().Document.RepertoireReseau = reglage.Chemin();
  ContexteSurvey().Document.NomFichierCourant.clear();
  EXPECT_EQ(DossierDeTravail(), reglage.Chemin() + "/");
  platform::RememberFileChoice(dernier.Fichier("points.txt"));
  EXPECT_EQ(DossierDeTravail(), dernier.Chemin() + "/");
  ContexteSurvey().Document.NomFichierCourant = document.Fichier("Gouffre.cav");
  EXPECT_EQ(DossierDeTravail(), document.Chemin() + "/");
  ContexteSurvey().Document.NomFichierCourant = "/dossier/absent/Gouffre.cav";
  EXPECT_EQ(DossierDeTravail(), dernier.Chemin() + "/");
}
