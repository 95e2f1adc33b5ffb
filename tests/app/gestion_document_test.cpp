// The life of the document: the lock on the open file (its mode untouched),
// the backup, the refusal to save a document held by another instance or
// that cannot be written, the save question, the command line path.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "app/commun/config_generale.h"
#include "app/document/document_survey.h"
#include "app/document/gestion_document.h"
#include "formats/import/import_fichier_autre.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"
#include "survey/contexte_document.h"
#include "survey/fichier_reseau.h"
#include "survey/ports_survey.h"
#include "survey/sauve_fich_txt.h"
#include "tests/app/document_essai.h"
#include "tests/app/outils_fenetre.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/verrou_externe.h"
#include "app/commun/contexte_app.h"
#include "formats/contexte_formats.h"
#include "survey/contexte_survey.h"

using namespace app;
using essai::Gardes;
using platform::Answer;
using testsupport::Mode;
using testsupport::TenuSelonFlock;

namespace {

std::vector<essai::CaviteEssai> DeuxCavites() { return {{"Gouffre", 12}, {"Aven", 3}}; }

survey::TReseau& ReseauDe(const TGestionDocument& gestion) {
  return dynamic_cast<TDocumentSurvey&>(*gestion.Reseau()).Reseau();
}

// "le fichier <chemin> n'a pas pu être lu : son en-tête n'est pas celui d'un
// document Gravelune."
std::string EnTeteInconnu(const std::string& chemin) {
  return "le fichier " + chemin + " n'a pas pu être lu : son en-tête n'est pas celui d'un document Gravelune.";
}

}  // namespace

TEST(GestionDocument, CheminDeLaLigneDeCommande) {
  struct Case {
    std::vector<std::string> arguments;
    const char* attendu;
  };
  const Case cases[] = {
      {{}, ""},
      {{"docs/Mes", "Topos/gouffre.CFG"}, "docs/Mes Topos/gouffre.cav"},
      {{"/topos/a.cav"}, "/topos/a.cav"},
      {{"/topos/b.cfg"}, "/topos/b.cav"},
      {{"/topos/c.txt"}, "/topos/c.txt"},
      {{"/a", "b", "c.Cav"}, "/a b c.Cav"},
  };
  for (const Case& c : cases) EXPECT_EQ(CheminLigneCommande(c.arguments), c.attendu) << c.attendu;
  EXPECT_EQ(CheminSauvegarde("/t/g.cav"), "/t/g.$$$Cav");
  EXPECT_EQ(CheminFichierConfig("/t/g.cav"), "/t/g.CFG");
}

TEST(GestionDocument, OuvertureVerrouilleLeFichierEtFermetureLeRelache) {
  Gardes g;
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("gouffre.cav");
  // The companion says the splay shots are listed.
  ASSERT_TRUE(essai::EcritDocumentEssai(chemin, "Réseau", DeuxCavites(), true));
  ContexteApp().Config.ListeDerniersFichiers = {{chemin, 2}};
  TGestionDocument gestion(FabriqueSurvey());
  const int32_t mode = Mode(chemin);
  ASSERT_TRUE(gestion.OuvreDocument(chemin));
  EXPECT_EQ(survey::ContexteSurvey().Document.NomFichierCourant, chemin);
  EXPECT_TRUE(TenuSelonFlock(chemin));
  EXPECT_EQ(Mode(chemin), mode);
  EXPECT_FALSE(gestion.LectureSeule());
  // The cave remembered with the recent file is active; the companion was read.
  EXPECT_EQ(gestion.Reseau()->CaviteActive(), 2);
  EXPECT_EQ(ReseauDe(gestion).ViseesHabAffichees, std::optional<bool>(true));
  EXPECT_EQ(ContexteApp().Config.ListeDerniersFichiers.front(), (FichierRecent{chemin, 2}));
  const EtatDocument e = gestion.Etat();
  EXPECT_EQ(e.NombreCavites, 3);
  EXPECT_EQ(e.ViseesCaviteActive, 3);
  gestion.LibereReseau();
  EXPECT_FALSE(TenuSelonFlock(chemin));
  EXPECT_EQ(Mode(chemin), mode);
  EXPECT_TRUE(g.dialogues.Messages().empty());
}

// When the program ends, the manager goes without freeing the network; the
// document file is let go all the same.
TEST(GestionDocument, FinDuProgrammeRelacheLeFichier) {
  Gardes g;
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("gouffre.cav");
  ASSERT_TRUE(essai::EcritDocumentEssai(chemin, "Réseau", DeuxCavites()));
  {
    TGestionDocument gestion(FabriqueSurvey());
    ASSERT_TRUE(gestion.OuvreDocument(chemin));
    ASSERT_TRUE(TenuSelonFlock(chemin));
    gestion.GardeReseauJusquALaFin();
  }
  EXPECT_FALSE(TenuSelonFlock(chemin));
}

TEST(GestionDocument, EchecDeLectureNeLaisseAucunDocument) {
  Gardes g;
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("abime.cav");
  testsupport::EcritOctets(chemin, "pas un document");
  TGestionDocument gestion(FabriqueSurvey());
  EXPECT_FALSE(gestion.OuvreDocument(chemin));
  EXPECT_EQ(gestion.Reseau(), nullptr);
  EXPECT_FALSE(TenuSelonFlock(chemin));
  EXPECT_EQ(g.dialogues.Messages(), std::vector<std::string>{EnTeteInconnu(chemin)});
  EXPECT_TRUE(ContexteApp().Config.ListeDerniersFichiers.empty());
  // A reader that raises on a header whose level is not a number fails the
  // same way.
  foundation::TFluxMemoire flux;
  ASSERT_TRUE(foundation::EcritChaineA(flux, "Version 1.0/VersionXY"));
  ASSERT_TRUE(foundation::EnregistreFlux(chemin, flux));
  TGestionDocument gestion2(FabriqueSurvey());
  EXPECT_FALSE(gestion2.OuvreDocument(chemin));
  EXPECT_EQ(gestion2.Reseau(), nullptr);
  EXPECT_EQ(g.dialogues.Messages(), (std::vector<std::string>{EnTeteInconnu(chemin), EnTeteInconnu(chemin)}));
}

// A file that cannot be read leaves the open document as it was: the same
// network, its lock, its name, its flags; the replacement happens only for a
// file read whole, after the caller let go of what it showed.  The open file
// read again is not taken for another instance's.
TEST(GestionDocument, EchecDeLectureGardeLeDocumentOuvert) {
  Gardes g;
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("gouffre.cav"), abime = dossier.Fichier("abime.cav");
  ASSERT_TRUE(essai::EcritDocumentEssai(chemin, "Réseau", DeuxCavites()));
  testsupport::EcritOctets(abime, "pas un document");
  TGestionDocument gestion(FabriqueSurvey());
  ASSERT_TRUE(gestion.OuvreDocument(chemin));
  DocumentReseau* ouvert = gestion.Reseau();
  survey::ContexteSurvey().Document.DocumentModifie = true;
  survey::ContexteSurvey().Document.DemandeNomFichier = true;
  survey::ContexteSurvey().Document.CaviteRappelee = 2;
  int remplacements = 0;
  EXPECT_FALSE(gestion.OuvreDocument(abime, [&] { ++remplacements; }));
  EXPECT_EQ(remplacements, 0);
  EXPECT_EQ(gestion.Reseau(), ouvert);
  EXPECT_EQ(survey::ContexteSurvey().Document.ReseauCourant, &ReseauDe(gestion));
  EXPECT_EQ(survey::ContexteSurvey().Document.NomFichierCourant, chemin);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DemandeNomFichier);
  EXPECT_EQ(survey::ContexteSurvey().Document.CaviteRappelee, 2);
  EXPECT_TRUE(TenuSelonFlock(chemin));
  EXPECT_FALSE(TenuSelonFlock(abime));
  EXPECT_FALSE(gestion.LectureSeule());
  EXPECT_EQ(g.dialogues.Messages(), std::vector<std::string>{EnTeteInconnu(abime)});

  // The same file again: a new network, editable, still held.
  survey::ContexteSurvey().Document.DocumentModifie = false;
  survey::ContexteSurvey().Document.DemandeNomFichier = false;
  EXPECT_TRUE(gestion.OuvreDocument(chemin, [&] {
    ++remplacements;
    EXPECT_NE(gestion.Reseau(), ouvert);  // the new network is in place
  }));
  EXPECT_EQ(remplacements, 1);
  EXPECT_NE(gestion.Reseau(), ouvert);
  EXPECT_FALSE(gestion.LectureSeule());
  EXPECT_TRUE(TenuSelonFlock(chemin));
  // Saved in place: not refused as held elsewhere.
  survey::ContexteSurvey().Document.DocumentModifie = true;
  EXPECT_TRUE(gestion.EnregistreReseauSous());
  EXPECT_EQ(g.dialogues.Messages().size(), 1u);
  EXPECT_TRUE(TenuSelonFlock(chemin));

  // The open file itself, damaged on disk since: not read, and still held.
  DocumentReseau* courant = gestion.Reseau();
  testsupport::EcritOctets(chemin, "abîmé");
  EXPECT_FALSE(gestion.OuvreDocument(chemin));
  EXPECT_EQ(gestion.Reseau(), courant);
  EXPECT_TRUE(TenuSelonFlock(chemin));
  EXPECT_FALSE(gestion.LectureSeule());
  EXPECT_EQ(g.dialogues.Messages().size(), 2u);
}

TEST(GestionDocument, SauvegardeAvecCopieDeSecoursEtVerrou) {
  Gardes g;
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("gouffre.cav");
  ASSERT_TRUE(essai::EcritDocumentEssai(chemin, "Premier", DeuxCavites()));
  const std::string original = testsupport::LitOctets(chemin);
  TGestionDocument gestion(FabriqueSurvey());
  ASSERT_TRUE(gestion.OuvreDocument(chemin));

  gestion.Reseau()->FixeNom("Deuxième");
  survey::ContexteSurvey().Document.DocumentModifie = true;
  ASSERT_TRUE(gestion.EnregistreReseauSous());
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_TRUE(TenuSelonFlock(chemin));
  EXPECT_FALSE(TenuSelonFlock(CheminSauvegarde(chemin)));
  EXPECT_EQ(testsupport::LitOctets(CheminSauvegarde(chemin)), original);
  const std::string deuxieme = testsupport::LitOctets(chemin);
  EXPECT_NE(deuxieme.find("Deuxi"), std::string::npos);
  EXPECT_TRUE(platform::FileExists(CheminFichierConfig(chemin)));

  // Saving twice: the backup holds the state saved first.
  gestion.Reseau()->FixeNom("Troisième");
  ASSERT_TRUE(gestion.EnregistreReseauSous());
  EXPECT_EQ(testsupport::LitOctets(CheminSauvegarde(chemin)), deuxieme);
  const std::string troisieme = testsupport::LitOctets(chemin);
  EXPECT_NE(troisieme.find("Trois"), std::string::npos);

  // The document's write fails on a full disk (the backup is made): one
  // message with the reason; the file and its lock are kept.
  survey::ContexteSurvey().FichierReseau.EcritFichier = [&](const std::string& p, std::string_view octets) {
    if (p != chemin) return platform::WriteFileAtomic(p, octets);
    errno = ENOSPC;
    return false;
  };
  gestion.Reseau()->FixeNom("Quatrième");
  survey::ContexteSurvey().Document.DocumentModifie = true;
  g.dialogues.Clear();
  EXPECT_FALSE(gestion.EnregistreReseauSous());
  EXPECT_EQ(g.dialogues.Messages(), std::vector<std::string>{"le fichier " + chemin +
                                                             " n'a pas pu être enregistré : le disque est plein.\n"
                                                             "Le fichier précédent est resté intact."});
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_TRUE(TenuSelonFlock(chemin));
  EXPECT_EQ(testsupport::LitOctets(chemin), troisieme);
  survey::ContexteSurvey().FichierReseau.EcritFichier = nullptr;
  gestion.LibereReseau();
  EXPECT_FALSE(TenuSelonFlock(chemin));
}

// A restricted survey stays restricted: saved, its backup and companion, and
// the exports written beside it (the text writer of the listings and of the
// statistics, in the working folder) take the document's permission bits;
// a companion an earlier program left at 0644 loses what the document
// lacks.  The document's own bits never change.
TEST(GestionDocument, FichiersACoteAuxDroitsDuDocument) {
  Gardes g;
  struct RemetUmask {
    mode_t avant;
    ~RemetUmask() { ::umask(avant); }
  } remet{::umask(022)};
  for (const int32_t modeDocument : {0600, 0640, 0664}) {
    SCOPED_TRACE(modeDocument);
    testsupport::DossierTemp dossier;
    const std::string chemin = dossier.Fichier("gouffre.cav");
    ASSERT_TRUE(essai::EcritDocumentEssai(chemin, "Gouffre", DeuxCavites(), false));
    ASSERT_EQ(::chmod(chemin.c_str(), static_cast<mode_t>(modeDocument)), 0);
    ASSERT_EQ(::chmod(CheminFichierConfig(chemin).c_str(), 0644), 0);
    TGestionDocument gestion(FabriqueSurvey());
    ASSERT_TRUE(gestion.OuvreDocument(chemin));
    survey::ContexteSurvey().Document.DocumentModifie = true;
    ASSERT_TRUE(gestion.EnregistreReseauSous());
    survey::TSauveFichTxt texte;
    texte.Lignes = {"Nom Galerie\tlongueur"};
    std::string stats = "Gouffre-Stats.csv";
    ASSERT_TRUE(texte.EnregistreTmp(stats));
    EXPECT_EQ(stats, dossier.Fichier("Gouffre-Stats.csv"));
    const struct {
      const char* quoi;
      std::string chemin;
      int32_t attendu;
    } cas[] = {
        {"document", chemin, modeDocument},
        {"backup", CheminSauvegarde(chemin), modeDocument},
        {"companion left at 0644", CheminFichierConfig(chemin), modeDocument & 0644},
        {"statistics", stats, modeDocument},
    };
    for (const auto& c : cas) EXPECT_EQ(testsupport::Mode(c.chemin) & 0777, c.attendu) << c.quoi;
    gestion.LibereReseau();
  }
  EXPECT_TRUE(g.dialogues.Messages().empty());
}

TEST(GestionDocument, SecondeInstanceEnLectureSeule) {
  Gardes g;
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("tenu.cav");
  ASSERT_TRUE(essai::EcritDocumentEssai(chemin, "Tenu", DeuxCavites()));
  const int32_t mode = Mode(chemin);
  // Another process holds the file's lock, as the first instance does.
  testsupport::DetenteurFlock premiere(chemin);
  ASSERT_TRUE(premiere.Tient());
  TGestionDocument gestion(FabriqueSurvey());
  ASSERT_TRUE(gestion.OuvreDocument(chemin));
  EXPECT_TRUE(gestion.LectureSeule());
  EXPECT_TRUE(g.dialogues.Messages().empty());
  const std::string avant = testsupport::LitOctets(chemin);

  // Refused under its own name, also under another spelling of the path.
  const std::string dejaOuvert = "le fichier " + chemin +
                                 " est déjà ouvert dans une autre instance de Gravelune. Il ne peut "
                                 "être modifié dans celle-ci.";
  EXPECT_FALSE(gestion.EnregistreReseau(chemin));
  EXPECT_EQ(g.dialogues.Messages().back(), dejaOuvert);
  EXPECT_FALSE(gestion.EnregistreReseau(dossier.Chemin() + "/./tenu.cav"));
  EXPECT_EQ(g.dialogues.Messages().back(), dejaOuvert);
  EXPECT_EQ(testsupport::LitOctets(chemin), avant);
  EXPECT_FALSE(platform::FileExists(CheminSauvegarde(chemin)));

  // Saved as another file, it is no longer read-only and holds the copy.
  const std::string copie = dossier.Fichier("copie.cav");
  survey::ContexteSurvey().Document.DemandeNomFichier = true;
  g.dialogues.QueueFile(copie);
  ASSERT_TRUE(gestion.EnregistreReseauSous());
  EXPECT_FALSE(gestion.LectureSeule());
  EXPECT_EQ(survey::ContexteSurvey().Document.NomFichierCourant, copie);
  EXPECT_TRUE(TenuSelonFlock(copie));
  gestion.LibereReseau();
  EXPECT_FALSE(TenuSelonFlock(copie));
  EXPECT_TRUE(TenuSelonFlock(chemin));
  // Once the other holder is killed, the file opens editable.
  premiere.Tue();
  EXPECT_EQ(Mode(chemin), mode);
  ASSERT_TRUE(gestion.OuvreDocument(chemin));
  EXPECT_FALSE(gestion.LectureSeule());
  EXPECT_TRUE(gestion.EnregistreReseau(chemin));
}

TEST(GestionDocument, FichierSansDroitDEcritureEnLectureSeule) {
  Gardes g;
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("protege.cav");
  ASSERT_TRUE(essai::EcritDocumentEssai(chemin, "Protégé", DeuxCavites()));
  ASSERT_EQ(::chmod(chemin.c_str(), 0444), 0);
  TGestionDocument gestion(FabriqueSurvey());
  ASSERT_TRUE(gestion.OuvreDocument(chemin));
  EXPECT_TRUE(gestion.LectureSeule());
  const std::string pourquoi = "le fichier " + chemin +
                               " ne peut pas être modifié : il est en lecture seule. Il est ouvert en lecture seule ; "
                               "enregistrez-le sous un autre nom pour garder vos changements.";
  EXPECT_EQ(g.dialogues.Messages(), std::vector<std::string>{pourquoi});
  const std::string avant = testsupport::LitOctets(chemin);
  survey::ContexteSurvey().Document.DocumentModifie = true;
  EXPECT_FALSE(gestion.EnregistreReseauSous());
  EXPECT_EQ(g.dialogues.Messages().back(), pourquoi);
  EXPECT_EQ(testsupport::LitOctets(chemin), avant);
  EXPECT_FALSE(platform::FileExists(CheminSauvegarde(chemin)));
  gestion.LibereReseau();
  EXPECT_EQ(Mode(chemin), 0444);
}

TEST(GestionDocument, EnregistrerSousLibereLAncienFichier) {
  Gardes g;
  testsupport::DossierTemp dossier;
  const std::string chemin = dossier.Fichier("a.cav");
  ASSERT_TRUE(essai::EcritDocumentEssai(chemin, "A", DeuxCavites()));
  TGestionDocument gestion(FabriqueSurvey());
  ASSERT_TRUE(gestion.OuvreDocument(chemin));
  // A cancelled dialog leaves the lock in place.
  survey::ContexteSurvey().Document.DemandeNomFichier = true;
  g.dialogues.QueueFile(std::nullopt);
  EXPECT_FALSE(gestion.EnregistreReseauSous());
  EXPECT_TRUE(TenuSelonFlock(chemin));
  g.dialogues.QueueFile(dossier.Fichier("b.cav"));
  ASSERT_TRUE(gestion.EnregistreReseauSous());
  EXPECT_FALSE(TenuSelonFlock(chemin));
  EXPECT_TRUE(TenuSelonFlock(dossier.Fichier("b.cav")));
  EXPECT_EQ(ContexteApp().Config.ListeDerniersFichiers.front().Chemin, dossier.Fichier("b.cav"));
  EXPECT_FALSE(survey::ContexteSurvey().Document.DemandeNomFichier);
}

TEST(GestionDocument, QuestionAvantDePerdreLesChangements) {
  Gardes g;
  TGestionDocument gestion(FabriqueSurvey());
  int sauvegardes = 0;
  const auto enregistre = [&] {
    ++sauvegardes;
    return true;
  };
  // Without a network or without changes: no question.
  EXPECT_TRUE(gestion.DemandeEnregistrement(true, enregistre));
  gestion.NouveauReseau();
  EXPECT_TRUE(gestion.DemandeEnregistrement(true, enregistre));
  EXPECT_EQ(g.dialogues.Log().size(), 0u);

  survey::ContexteSurvey().Document.DocumentModifie = true;
  survey::ContexteSurvey().Document.NomFichierCourant = "/t/g.cav";
  // The shot table being refilled: no.
  EXPECT_FALSE(gestion.DemandeEnregistrement(false, enregistre));
  g.dialogues.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(gestion.DemandeEnregistrement(true, enregistre));
  EXPECT_EQ(g.dialogues.Log().back().text,
            "Le fichier /t/g.cav a été modifié.\nVoulez-vous enregistrer les changements ?");
  g.dialogues.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(gestion.DemandeEnregistrement(true, enregistre));
  EXPECT_EQ(sauvegardes, 1);
  g.dialogues.QueueAnswer(Answer::No);
  EXPECT_TRUE(gestion.DemandeEnregistrement(true, enregistre));
  EXPECT_EQ(sauvegardes, 1);
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_TRUE(survey::ContexteSurvey().Document.NomFichierCourant.empty());
}

TEST(GestionDocument, NouveauReseauSuitLOptionTopofil) {
  Gardes g;
  ContexteApp().Config.SaisieTopofil = true;
  survey::ContexteSurvey().Affichage.ColonnesTopofil = false;
  survey::ContexteSurvey().Document.DemandeNomFichier = true;
  int crees = 0;
  TGestionDocument gestion([&] {
    ++crees;
    return FabriqueSurvey()();
  });
  gestion.NouveauReseau();
  EXPECT_TRUE(survey::ContexteSurvey().Affichage.ColonnesTopofil);
  EXPECT_FALSE(survey::ContexteSurvey().Document.DemandeNomFichier);
  EXPECT_EQ(crees, 1);
  EXPECT_EQ(survey::ContexteSurvey().Document.ReseauCourant, &ReseauDe(gestion));
}

TEST(GestionDocument, ImportEchoueOuReussit) {
  Gardes g;
  testsupport::DossierTemp dossier;
  // A file that is not there imports nothing: the network made for the
  // import is freed.
  TGestionDocument gestion(FabriqueSurvey());
  const std::string absent = dossier.Fichier("grotte.Top");
  EXPECT_FALSE(gestion.OuvrirAutre(absent, 5));
  EXPECT_EQ(gestion.Reseau(), nullptr);
  ASSERT_FALSE(g.dialogues.Messages().empty());
  EXPECT_EQ(g.dialogues.Messages().back().rfind("L'importation a été abandonnée", 0), 0u) << g.dialogues.Messages().back();
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);

  // The user chose to end the import (OK with no cave ticked): the reader
  // said so; no error box follows.
  {
    formats::GardeImport import;
    struct Choix : TDocumentSurvey {
      bool ImporteFichierAutre(const std::string&, int, bool) override {
        formats::ContexteFormats().Import.AbandonChoisi = true;
        return false;
      }
    };
    TGestionDocument choix([] { return std::unique_ptr<DocumentReseau>(std::make_unique<Choix>()); });
    g.dialogues.Clear();
    EXPECT_FALSE(choix.OuvrirAutre("/t/grotte.tab", 2));
    EXPECT_EQ(choix.Reseau(), nullptr);
    EXPECT_TRUE(g.dialogues.Messages().empty());
  }

  struct Importeur : TDocumentSurvey {
    bool ImporteFichierAutre(const std::string&, int, bool) override {
      Reseau().CreeCaviteSurface();
      Reseau().LaCaviteActive = essai::AjouteCaviteEssai(Reseau(), "a|b", 4);
      return true;
    }
  };
  TGestionDocument gestion2([] { return std::unique_ptr<DocumentReseau>(std::make_unique<Importeur>()); });
  ASSERT_TRUE(gestion2.OuvrirAutre("/t/grotte.2024.Top", 5));
  // The cave's name cannot name a file: the file name up to its first dot.
  EXPECT_EQ(gestion2.Reseau()->Nom(), "grotte");
  EXPECT_EQ(survey::ContexteSurvey().Document.NomFichierCourant, "/t/grotte.2024.cav");
  EXPECT_TRUE(survey::ContexteSurvey().Document.DemandeNomFichier);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  // The question names the network as it is, never saved, and its source;
  // not the file of the name proposed for its first save (another document
  // may lie there).
  g.dialogues.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(gestion2.DemandeEnregistrement(true, [] { return true; }));
  EXPECT_EQ(g.dialogues.Log().back().text,
            "Le réseau « grotte » (importé de /t/grotte.2024.Top, pas encore enregistré) a été modifié.\n"
            "Voulez-vous enregistrer les changements ?");
}
