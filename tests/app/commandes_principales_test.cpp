// The main window's own commands on Olivier.tro imported by the "Imports"
// menu, offscreen: the cave and gallery renames, the point file (read back
// by Python's csv module), the pattern export, the user manual, the about
// box, the gallery-tree printing and the sections menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/a_propos_dlg.h"
#include "app/commun/commande_connectee.h"
#include "app/echanges/commandes_export.h"
#include "app/table/impression_liste.h"
#include "app/table/zone_visees.h"
#include "document/contexte_composition.h"
#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/liste_mtf.h"
#include "foundation/chaines.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"
#include "platform/shell.h"
#include "survey/cavite.h"
#include "survey/dossiers.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/suppressions.h"
#include "survey/visee.h"
#include "tests/app/vues_essai.h"
#include "tests/support/dossier_temp.h"
#include "tests/document/paire_olivier.h"
#include "tests/projections/oracle_proj.h"
#include "projections/contexte_projections.h"
#include "projections/regions.h"
#include "survey/liste_points.h"
#include "survey/reseau.h"
#include "views/contexte_views.h"
#include "views/dessin_coupe_vert.h"
#include "views/mise_en_page.h"
#include "views/objets_mise_en_page.h"

using namespace essaivues;

namespace {

using foundation::TTypeDeDessin;

// The prompts answered from a list, each noting whether a correction was
// under way when it was asked.
class DialoguesRectif : public platform::ScriptedDialogs {
 public:
  std::optional<std::string> Prompt(const std::string& caption, const std::string& prompt,
                                    const std::string& initial) override {
    RectifPendant.push_back(survey::ContexteSurvey().Document.RectifEnCours);
    return ScriptedDialogs::Prompt(caption, prompt, initial);
  }
  std::vector<bool> RectifPendant;
};

// The blocks of the first plan layout: each block's origin (which block it
// is) and the name of its section.
std::vector<std::pair<int32_t, std::string>> BlocsDuPlan(survey::TReseau* reseau) {
  std::vector<std::pair<int32_t, std::string>> l;
  views::TMiseEnPage* m = views::MiseEnPageDeListe(views::ContexteViews().MisesEnPage.ListesMisesEnPage[0], 0);
  if (!m) return l;
  for (views::TCoupeAlti* b : m->ListeCoupesAlti) {
    drawing::TDonneesCoupeLong* coupe = drawing::AnnexeDessin(reseau->UneCavite(b->CaviteRef))->UneCoupeLong(b->CoupeRef);
    l.emplace_back(b->XOrig, coupe ? coupe->DesignCoupe : std::string("(aucune)"));
  }
  return l;
}

// A plan layout "Plan" whose blocks show the sections 0, 1 and 2 of the
// cave at that position, the block of section k at X = 1000 k.
void PlanAvecTroisBlocs(int32_t cavite) {
  views::TMiseEnPage* mep = views::AjouteMiseEnPage(*views::ContexteViews().MisesEnPage.ListesMisesEnPage[0],
                                                    std::make_unique<views::TMiseEnPage>());
  mep->Design = "Plan";
  for (int32_t coupe : {0, 1, 2}) {
    views::TCoupeAlti* b = mep->ListeCoupesAlti.Add(std::make_unique<views::TCoupeAlti>());
    b->XOrig = 1000 * coupe;
    b->Hauteur = b->Largeur = 500;
    b->CaviteRef = cavite;
    b->CoupeRef = coupe;
  }
}

class CommandesPrincipales : public ::testing::Test {
 protected:
  void SetUp() override {
    f.show();
    r = ImporteOlivier(f, env);
    ASSERT_NE(r, nullptr);
    c = r->LaCaviteActive;
    a = drawing::AnnexeDessin(c);
    survey::ContexteSurvey().Document.NomFichierCourant = env.dossier.Fichier("Olivier.cav");
    survey::ContexteSurvey().Document.DemandeNomFichier = false;
    Enregistre();
  }
  // Saved under its name; the bytes of the file.
  std::string Enregistre() {
    survey::ContexteSurvey().Document.DocumentModifie = true;
    EXPECT_TRUE(f.EnregistreDocument());
    EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
    return LitOctets(survey::ContexteSurvey().Document.NomFichierCourant);
  }
  QAction* Action(const char* nom) { return Controle<QAction>(f, nom); }
  std::vector<std::string> Coupes() {
    std::vector<std::string> l;
    QComboBox* b = f.Zone().ListeCoupesBox();
    for (int i = 0; i < b->count(); ++i) l.push_back(b->itemText(i).toStdString());
    return l;
  }

  Environnement env;
  TFichePrincipale f{FabriqueSurvey(), {}};
  survey::TReseau* r = nullptr;
  survey::TCavite* c = nullptr;
  drawing::TAnnexeDessinCavite* a = nullptr;
};

// Cancel, a blank answer and the same name change nothing (the saved
// document keeps its bytes); a new name goes into the selector or the
// gallery list and into the saved document.  The prompt is asked while a
// correction is under way, and with the command's texts.
TEST_F(CommandesPrincipales, RenommerLaCaviteEtLaGalerie) {
  const std::string avant = LitOctets(survey::ContexteSurvey().Document.NomFichierCourant);
  const std::string nomCavite = c->NomCavite;
  survey::TGalerie* g = c->LaGalerieActive;
  ASSERT_NE(g, nullptr);
  const std::string nomGalerie = g->NomGalerie;
  const struct {
    const char* commande;
    std::string titre, invite;
    const std::string* nom;
  } commandes[] = {
      {"RectifCavite", "Changement du nom de la cavité", "Nom de la cavité", &c->NomCavite},
      {"RectifGalerie", "Nouveau nom de la galerie", "Nom de la galerie : ", &g->NomGalerie},
  };
  for (const auto& k : commandes) {
    SCOPED_TRACE(k.commande);
    QAction* action = Action(k.commande);
    ASSERT_TRUE(AUnGestionnaire(action));
    ASSERT_TRUE(action->isEnabled());
    const std::string ancien = *k.nom;
    for (const std::optional<std::string>& reponse : {std::optional<std::string>(), std::optional<std::string>(""),
                                                     std::optional<std::string>("   "), std::optional<std::string>(ancien)}) {
      DialoguesRectif d;
      platform::ScopedDialogs garde(d);
      d.QueuePrompt(reponse);
      action->trigger();
      ASSERT_EQ(d.Log().size(), 1u);
      EXPECT_EQ(d.Log()[0].caption, k.titre);
      EXPECT_EQ(d.Log()[0].text, k.invite);
      EXPECT_EQ(d.RectifPendant, std::vector<bool>{true});
      EXPECT_FALSE(survey::ContexteSurvey().Document.RectifEnCours);
      EXPECT_EQ(*k.nom, ancien);
      EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
    }
  }
  // Nothing changed: the document is saved byte for byte as before.
  EXPECT_EQ(Enregistre(), avant);

  env.Dialogues().QueuePrompt("Grotte Renommée");
  Action("RectifCavite")->trigger();
  env.Dialogues().QueuePrompt("Réseau Amont");
  Action("RectifGalerie")->trigger();
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  EXPECT_EQ(c->NomCavite, "Grotte Renommée");
  EXPECT_EQ(g->NomGalerie, "Réseau Amont");
  EXPECT_EQ(r->LaCaviteActive, c);
  EXPECT_GE(f.Zone().CavitesBox()->findText(QString::fromUtf8("Grotte Renommée")), 0);
  EXPECT_LT(f.Zone().CavitesBox()->findText(QString::fromStdString(nomCavite)), 0);
  EXPECT_GE(f.Zone().GaleriesBox()->findText(QString::fromUtf8("Réseau Amont")), 0);
  const std::string apres = Enregistre();
  EXPECT_NE(apres.find("Grotte Renomm\xE9" "e"), std::string::npos);
  EXPECT_NE(apres.find("R\xE9seau Amont"), std::string::npos);
}

// The point file read by Python's csv module with a tab delimiter: one row
// of 5 fields per station from index 0 to IndexFinCavite, X and Y with one
// decimal as computed, the file in Windows-1252; a comment of two lines
// comes back whole in its row.
TEST_F(CommandesPrincipales, FichierDePoints) {
  survey::TPointSpeleo* commente = c->LePoint(3);
  commente->Commentaire = {"Étroiture \"basse\"", "suite\tà voir"};
  c->NomCavite = "Grotte é";
  const std::string fichier = env.dossier.Fichier("points.csv");
  env.Dialogues().QueueFile(fichier);
  QAction* action = Action("ExportPoints");
  ASSERT_TRUE(action->isEnabled());
  action->trigger();
  ASSERT_TRUE(platform::FileExists(fichier));
  const auto& log = env.Dialogues().Log();
  const auto save = std::find_if(log.begin(), log.end(), [](const auto& s) { return s.event == platform::ScriptedDialogs::Event::Save; });
  ASSERT_NE(save, log.end());
  EXPECT_EQ(save->options.FileName, "Grotte é-pts");
  const std::string octets = LitOctets(fichier);
  EXPECT_NE(octets.find("\xC9troiture"), std::string::npos);  // Windows-1252

  const std::string script = env.dossier.Fichier("lit.py");
  EcritOctets(script,
              "import csv, json, sys\n"
              "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
              "    for l in csv.reader(f, delimiter='\\t'):\n"
              "        print(json.dumps(l, ensure_ascii=False))\n");
  const std::string sortie = env.dossier.Fichier("lu.txt");
  ASSERT_EQ(std::system(("PYTHONIOENCODING=utf-8 python3 '" + script + "' '" + fichier + "' > '" + sortie + "'").c_str()), 0);
  std::istringstream lignes(LitOctets(sortie));
  std::vector<std::string> rangees;
  for (std::string l; std::getline(lignes, l);) rangees.push_back(l);
  ASSERT_EQ(static_cast<int>(rangees.size()), c->IndexFinCavite() + 1);
  // A field as json.dumps writes it.
  const auto json = [](const std::string& s) {
    std::string r = "\"";
    for (char ch : s) {
      if (ch == '"' || ch == '\\') r += '\\';
      r += ch == '\t' ? std::string("\\t") : ch == '\r' ? std::string("\\r") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
    }
    return r + "\"";
  };
  for (int i = 0; i <= c->IndexFinCavite(); ++i) {
    const survey::TPointSpeleo* p = c->LePoint(i);
    SCOPED_TRACE(p->DesignPTopo);
    std::string commentaire;
    for (size_t k = 0; k < p->Commentaire.size(); ++k) commentaire += (k ? "\r\n" : "") + p->Commentaire[k];
    const std::string attendu = "[" + json(p->DesignPTopo) + ", " +
                                json(foundation::OteBlancs(foundation::ReelEnStr(p->X, 12, 1))) + ", " +
                                json(foundation::OteBlancs(foundation::ReelEnStr(p->Y, 12, 1))) + ", " +
                                json(foundation::OteBlancs(foundation::ReelEnStr(p->Z, 6, 1))) + ", " +
                                json(commentaire) + "]";
    EXPECT_EQ(rangees[static_cast<size_t>(i)], attendu);
  }
  EXPECT_NE(rangees[3].find("\"Étroiture \\\"basse\\\"\\r\\nsuite\\tà voir\""), std::string::npos) << rangees[3];
}

// Without a cave besides the surface there is nothing to write.
TEST(CommandesPrincipalesSurface, FichierDePointsSansCavite) {
  Environnement env;
  TFichePrincipale f{FabriqueSurvey(), {}};
  f.NouveauReseau();
  survey::TReseau* r = ReseauDe(f);
  ASSERT_NE(r, nullptr);
  r->CreeCaviteSurface();
  app::ExporteFichierPoints();
  EXPECT_EQ(env.Dialogues().Messages(), std::vector<std::string>{"il n'y a aucune cavité à exporter"});
  f.Gestion().LibereReseau();
}

// "Trace GPS (fichier GPX)" on a network of the surface alone with one
// surface point: no question, the waypoint written, read back by gpsbabel.
TEST(CommandesPrincipalesSurface, TraceGpxSurfaceSeuleSansQuestion) {
  Environnement env;
  projections::GardeProjections catalogue;
  ASSERT_TRUE(projections::ChargeListeProjections(projections::RegionFrance));
  TFichePrincipale f{FabriqueSurvey(), {}};
  f.NouveauReseau();
  survey::TReseau* r = ReseauDe(f);
  ASSERT_NE(r, nullptr);
  r->CreeCaviteSurface();
  r->Projection = "UTM";
  r->NumFuseau = 32;
  ASSERT_NE(survey::TPointsSurface(*r->LesPointsSurface()).AjoutePointImport("Source", "", 326903.675, 5026481.521, 3005, "UTM", 32),
            nullptr);
  f.AfficheListeCavites(true);
  f.MajEtatControles();
  QAction* action = Controle<QAction>(f, "ExportGPX");
  ASSERT_TRUE(action->isEnabled());
  const std::string chemin = env.dossier.Fichier("surface.gpx");
  env.Dialogues().QueueFile(chemin);
  action->trigger();
  for (const auto& s : env.Dialogues().Log()) EXPECT_NE(s.event, platform::ScriptedDialogs::Event::YesNo) << s.text;
  ASSERT_TRUE(platform::FileExists(chemin));
  if (oracle::ProgrammeDisponible("gpsbabel")) {
    const auto sortie = oracle::Execute("gpsbabel -i gpx -f '" + chemin + "' -o unicsv -F -", "");
    ASSERT_TRUE(sortie.has_value());
    EXPECT_NE(sortie->find("Source"), std::string::npos) << *sortie;
  }
  f.Gestion().LibereReseau();
}

// The pattern library written beside the document reads back into a library
// that writes the same file.
TEST_F(CommandesPrincipales, ExportDesMotifs) {
  drawing::tListeMtf* bibliotheque = document::ContexteComposition().BibliothequeCourante;
  ASSERT_NE(bibliotheque, nullptr);
  QAction* action = Action("MotifsExporter");
  ASSERT_TRUE(action->isEnabled());
  action->trigger();
  const std::string mtf = env.dossier.Fichier("Olivier.mtf");
  ASSERT_TRUE(platform::FileExists(mtf));
  drawing::tListeMtf relue;
  ASSERT_TRUE(drawing::LitFichierMtf(mtf, relue));
  for (size_t k = 0; k < bibliotheque->ListeMotif.size(); ++k)
    EXPECT_EQ(relue.ListeMotif[k]->Count(), bibliotheque->ListeMotif[k]->Count()) << k;
  const std::string copie = env.dossier.Fichier("copie.mtf");
  ASSERT_TRUE(drawing::EcritFichierMtf(copie, relue));
  EXPECT_EQ(LitOctets(copie), LitOctets(mtf));
}

// From the window, beside a program that ships no manual (the test's own
// binary): the missing manual is named in the message, nothing is opened.
TEST_F(CommandesPrincipales, ModeDEmploiAbsent) {
  platform::ScriptedShell shell;
  platform::ScopedShell garde(shell);
  const std::string chemin = CheminModeEmploi(survey::DossierExecutable(), platform::DocumentsFolder());
  ASSERT_FALSE(platform::FileExists(chemin)) << chemin;
  EXPECT_EQ(chemin, survey::DossierExecutable() + "mode-emploi/index.html");
  env.Dialogues().Clear();
  Action("ModeEmploi")->trigger();
  EXPECT_EQ(env.Dialogues().Messages(),
            std::vector<std::string>{"Le fichier du mode d'emploi (" + chemin + ") a été supprimé ou déplacé"});
  EXPECT_TRUE(shell.Opened.empty());
}

// The manual shipped beside the program goes to the desktop's program, before
// a manual of the user's own in the documents folder, which is opened only
// when none was shipped; a manual that nothing opens is named in a warning.
TEST(ModeDEmploi, LeManuelLivrePuisCeluiDeLUtilisateur) {
  enum class Ouvert { Rien, Livre, Utilisateur };
  enum class Avertit { Rien, Absent, NonOuvert };
  struct Cas {
    const char* quoi;
    bool livre, utilisateur;
    platform::OpenResult reponse;
    Ouvert ouvert;
    Avertit avertit;
  };
  using R = platform::OpenResult;
  const Cas cas[] = {
      {"livré", true, false, R::Opened, Ouvert::Livre, Avertit::Rien},
      {"les deux", true, true, R::Opened, Ouvert::Livre, Avertit::Rien},
      {"celui de l'utilisateur", false, true, R::Opened, Ouvert::Utilisateur, Avertit::Rien},
      {"aucun", false, false, R::Opened, Ouvert::Rien, Avertit::Absent},
      {"aucun programme", true, false, R::NoProgram, Ouvert::Livre, Avertit::NonOuvert},
      {"échec", true, false, R::Failed, Ouvert::Livre, Avertit::NonOuvert},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    testsupport::DossierTemp d;
    const std::string programme = d.Fichier("bin/");
    const std::string documents = d.Fichier("Documents");
    std::filesystem::create_directories(programme + "mode-emploi");
    std::filesystem::create_directories(documents + "/Gravelune");
    const std::string livre = programme + "mode-emploi/index.html";
    const std::string utilisateur = documents + "/Gravelune/Mode d'emploi Gravelune.pdf";
    if (c.livre) testsupport::EcritOctets(livre, "<html></html>");
    if (c.utilisateur) testsupport::EcritOctets(utilisateur, "%PDF-1.4");
    platform::ScriptedShell shell(c.reponse);
    platform::ScopedShell garde(shell);
    platform::ScriptedDialogs dialogues;
    platform::ScopedDialogs gardeDialogues(dialogues);

    OuvreModeEmploi(programme, documents);

    std::vector<std::string> ouverts;
    if (c.ouvert == Ouvert::Livre) ouverts = {livre};
    if (c.ouvert == Ouvert::Utilisateur) ouverts = {utilisateur};
    EXPECT_EQ(shell.Opened, ouverts);
    std::vector<std::string> messages;
    if (c.avertit == Avertit::Absent)
      messages = {"Le fichier du mode d'emploi (" + livre + ") a été supprimé ou déplacé"};
    if (c.avertit == Avertit::NonOuvert)
      messages = {"Aucun programme n'a pu ouvrir le mode d'emploi (" + livre +
                  "). Ouvrez ce fichier avec un navigateur internet"};
    EXPECT_EQ(dialogues.Messages(), messages);
  }
}

// The about box's texts, its read-only fields, its fixed size.
TEST(AboutBox, TextesEtChampsEnLectureSeule) {
  TAboutBox b;
  QStringList textes;
  for (QLabel* l : b.findChildren<QLabel*>()) textes << l->text();
  for (const char* t : {"Gravelune", "Logiciel de calcul et de dessin de topographies spéléologiques", "Version 1.0",
                        "Le logiciel peut être téléchargé  à l'adresse suivante :"})
    EXPECT_TRUE(textes.contains(QString::fromUtf8(t))) << t;
  EXPECT_TRUE(b.Adresse->isReadOnly());
  EXPECT_TRUE(b.Conditions->isReadOnly());
  EXPECT_FALSE(b.Conditions->toPlainText().isEmpty());
  EXPECT_EQ(b.minimumSize(), b.maximumSize());
}

// The gallery tree printed: the print dialog is offered the diagram's pages.
TEST_F(CommandesPrincipales, ImpressionArbreDesGaleries) {
  class Sortie : public SortieImpressionListe {
   public:
    explicit Sortie(int& pages) : pages_(pages) {}
    MesuresListe Mesures(const platform::PageMetrics&) override { return {}; }
    std::optional<ChoixImpression> Dialogue(int n, platform::Printer&) override {
      pages_ = n;
      return std::nullopt;
    }
    bool Imprime(const ChoixImpression&, const std::vector<PageListe>&, const platform::PageMetrics&) override { return false; }

   private:
    int& pages_;
  };
  int pages = 0;
  f.Zone().FixeSortieImpression(std::make_unique<Sortie>(pages));
  QAction* action = Action("ImpressionArbre");
  ASSERT_TRUE(action->isEnabled());
  action->trigger();
  EXPECT_GT(pages, 0);
  EXPECT_GT(f.Zone().ArbreDesGaleries()->topLevelItemCount(), 0);
}

// The sections menu: no deletion while the cave's first section is chosen;
// a copy named "-Copie" becomes the chosen one; its rename refuses a blank
// answer; its deletion asks first and chooses the section before it.
TEST_F(CommandesPrincipales, MenuDesCoupes) {
  auto* menu = f.findChild<QMenu*>(QStringLiteral("PopUpMenuCoupes"));
  ASSERT_NE(menu, nullptr);
  QAction* renommer = Action("RenommerCoupe");
  QAction* supprimer = Action("SupprimerCoupe");
  QAction* copier = Action("CopierCoupe");
  for (QAction* e : {renommer, supprimer, copier}) EXPECT_TRUE(AUnGestionnaire(e)) << e->objectName().toStdString();
  ASSERT_EQ(a->LeDessinAlti, a->LeDessinAltiOr);
  emit menu->aboutToShow();
  EXPECT_FALSE(supprimer->isEnabled());
  EXPECT_TRUE(copier->isEnabled());

  copier->trigger();
  ASSERT_EQ(a->NombreCoupesLong(), 2);
  EXPECT_EQ(a->LeDessinAlti, a->UneCoupeLong(1));
  EXPECT_EQ(a->LeDessinAlti->DesignCoupe, "Coupe développée globale-Copie");
  EXPECT_EQ(a->LeDessinAlti->CavProprio, c);
  EXPECT_EQ(a->LeDessinAlti->TypeDeDessin(), a->LeDessinAltiOr->TypeDeDessin());
  EXPECT_EQ(f.Zone().ListeCoupesBox()->currentText().toStdString(), "Coupe développée globale-Copie");
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  emit menu->aboutToShow();
  EXPECT_TRUE(supprimer->isEnabled());

  // Rename: blank refused, then a name.
  survey::ContexteSurvey().Document.DocumentModifie = false;
  env.Dialogues().Clear();
  env.Dialogues().QueuePrompt(" ");
  renommer->trigger();
  ASSERT_EQ(env.Dialogues().Log().size(), 1u);
  EXPECT_EQ(env.Dialogues().Log()[0].text, "Nouvelle désignation de la coupe");
  EXPECT_EQ(env.Dialogues().Log()[0].caption, "");
  EXPECT_EQ(a->LeDessinAlti->DesignCoupe, "Coupe développée globale-Copie");
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  env.Dialogues().QueuePrompt("Amont");
  renommer->trigger();
  EXPECT_EQ(a->LeDessinAlti->DesignCoupe, "Amont");
  EXPECT_EQ(Coupes(), (std::vector<std::string>{"Coupe développée globale", "Amont"}));
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);

  // Delete: No keeps it, Yes removes it and chooses the section before.
  env.Dialogues().Clear();
  env.Dialogues().QueueAnswer(platform::Answer::No);
  supprimer->trigger();
  ASSERT_EQ(env.Dialogues().Log().size(), 1u);
  EXPECT_EQ(env.Dialogues().Log()[0].text, "Voulez-vous supprimer la coupe Amont");
  EXPECT_EQ(a->NombreCoupesLong(), 2);
  env.Dialogues().QueueAnswer(platform::Answer::Yes);
  supprimer->trigger();
  EXPECT_EQ(a->NombreCoupesLong(), 1);
  EXPECT_EQ(a->LeDessinAlti, a->LeDessinAltiOr);
  EXPECT_EQ(Coupes(), std::vector<std::string>{"Coupe développée globale"});
  // The first section is never deleted, even when asked directly.
  env.Dialogues().Clear();
  f.SupprimeCoupeClick();
  EXPECT_TRUE(env.Dialogues().Log().empty());
  EXPECT_EQ(a->NombreCoupesLong(), 1);
}

// Layout blocks hold their section by position in the cave: deleting a
// section takes the block that showed it away and moves the blocks of the
// later sections down with them, so each still shows the section it showed,
// also in the saved document read back.
TEST_F(CommandesPrincipales, SupprimerUneCoupeGardeLesBlocsDeMiseEnPage) {
  for (const char* nom : {"Amont", "Aval"}) {
    f.CopieCoupeClick();
    a->LeDessinAlti->DesignCoupe = nom;
  }
  ASSERT_EQ(a->NombreCoupesLong(), 3);
  ASSERT_NE(views::ContexteViews().MisesEnPage.ListesMisesEnPage[0], nullptr);
  PlanAvecTroisBlocs(r->Cavites.IndexOf(c));

  a->LeDessinAlti = a->UneCoupeLong(1);
  env.Dialogues().Clear();
  env.Dialogues().QueueAnswer(platform::Answer::Yes);
  f.SupprimeCoupeClick();
  ASSERT_EQ(Coupes(), (std::vector<std::string>{"Coupe développée globale", "Aval"}));

  const std::vector<std::pair<int32_t, std::string>> attendus = {{0, "Coupe développée globale"}, {2000, "Aval"}};
  EXPECT_EQ(BlocsDuPlan(r), attendus);

  Enregistre();
  f.OuvreDocument(survey::ContexteSurvey().Document.NomFichierCourant);
  survey::TReseau* relu = ReseauDe(f);
  ASSERT_NE(relu, nullptr);
  EXPECT_EQ(BlocsDuPlan(relu), attendus);
}

// Every way a long section goes renumbers the blocks alike: with the
// sections [global, partial, "Aval"] and a block on each, the partial
// section emptied by a deleted shot (the Delete key, "Supprimer la fin de
// la galerie", "Transformer en visée d'habillage") or deleted from the
// sections menu takes its block away with a message naming it, its cave and
// the layout, and Aval's block still shows Aval, also read back.
TEST_F(CommandesPrincipales, ChaqueSuppressionDeCoupeRenumeroteLesBlocs) {
  // The shot the partial section holds alone: the last of a branch, after
  // another shot of its gallery.
  const auto derniere = [](survey::TCavite* cavite) -> survey::TVisee* {
    for (survey::TVisee* v : cavite->Visees) {
      survey::TPointSpeleo* fin = v->PtCalc;
      survey::TGalerie* g = v->GalDeLaVis();
      if (fin && fin->EstFinBranche() && fin->NbCalc == 1 && v->ViseePreced() && !v->PointAHabi(fin) &&
          !v->EstViseeRattach() && g && g->PremiereVisee() != v)
        return v;
    }
    return nullptr;
  };
  const std::string chemin = survey::ContexteSurvey().Document.NomFichierCourant;
  struct Cas {
    const char* chemin;
    std::function<bool(survey::TReseau&, survey::TVisee&)> supprime;
  };
  const Cas cas[] = {
      {"menu des coupes", [&](survey::TReseau&, survey::TVisee&) {
         env.Dialogues().QueueAnswer(platform::Answer::Yes);
         f.SupprimeCoupeClick();
         return true;
       }},
      {"touche Suppr", [&](survey::TReseau& reseau, survey::TVisee& v) {
         env.Dialogues().QueueAnswer(platform::Answer::Yes);
         return reseau.SupprimeVisee(&v);
       }},
      {"Supprimer la fin de la galerie", [&](survey::TReseau& reseau, survey::TVisee& v) {
         env.Dialogues().QueueAnswer(platform::Answer::Yes);
         return reseau.SupprimeViseesSuivantes(&v);
       }},
      {"Transformer en visée d'habillage",
       [](survey::TReseau& reseau, survey::TVisee& v) { return reseau.LaCaviteActive->TransfoEnHabi(&v) != nullptr; }},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.chemin);
    f.OuvreDocument(chemin);
    survey::TReseau* reseau = ReseauDe(f);
    ASSERT_NE(reseau, nullptr);
    survey::TCavite* cavite = reseau->LaCaviteActive;
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(cavite);
    ASSERT_EQ(annexe->NombreCoupesLong(), 1);
    survey::TVisee* v = derniere(cavite);
    ASSERT_NE(v, nullptr);
    survey::TVisee* autre = cavite->Visees.First();
    ASSERT_NE(autre, v);
    for (const auto& [nom, visee] : {std::pair{"Partielle", v}, std::pair{"Aval", autre}}) {
      drawing::TDonneesCoupeLong* coupe =
          annexe->LesCoupesLong.AjouteDonneeCoupe(TTypeDeDessin::tddAltiOr, &cavite->Visees, true, nom);
      coupe->DefCaviteProprio(cavite);
      coupe->AjouteViseeCoupe(visee);
    }
    PlanAvecTroisBlocs(reseau->Cavites.IndexOf(cavite));
    annexe->LeDessinAlti = annexe->UneCoupeLong(1);
    env.Dialogues().Clear();

    ASSERT_TRUE(k.supprime(*reseau, *v));
    std::vector<std::string> noms;
    for (const drawing::TDonneesCoupeLong* coupe : annexe->LesCoupesLong) noms.push_back(coupe->DesignCoupe);
    EXPECT_EQ(noms, (std::vector<std::string>{"Coupe développée globale", "Aval"}));
    const std::vector<std::pair<int32_t, std::string>> attendus = {{0, "Coupe développée globale"}, {2000, "Aval"}};
    EXPECT_EQ(BlocsDuPlan(reseau), attendus);
    const std::string texte = "La coupe \"Partielle\" de la cavité \"" + cavite->NomCavite +
                              "\" est supprimée : les blocs qui la montraient sont retirés des mises en page \"Plan\".";
    const auto& journal = env.Dialogues().Log();
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [&](const auto& e) { return e.event == platform::ScriptedDialogs::Event::Message && e.text == texte; }),
              1);

    // Saved under a name of its own: each case starts from the document
    // without sections.
    const std::string sauve = env.dossier.Fichier(std::string("Cas ") + std::to_string(&k - cas) + ".cav");
    survey::ContexteSurvey().Document.NomFichierCourant = sauve;
    Enregistre();
    f.OuvreDocument(sauve);
    survey::TReseau* relu = ReseauDe(f);
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(BlocsDuPlan(relu), attendus);
  }
}

// The name of the station of that network-wide number, "(aucune)" for none.
std::string NomStation(int32_t numero) {
  const survey::TPointSpeleo* p = views::PointReseau(numero);
  return p ? p->DesignPTopo : std::string("(aucune)");
}

// Deleting a cave: its blocks, its entry among the caves not drawn and the
// layout's reference to it go; a later cave's references (cave and entrance)
// move down with it, also in the saved document read back.
TEST(CommandesPrincipalesMenu, SupprimerUneCaviteGardeLesBlocsDeMiseEnPage) {
  Environnement env;
  TFichePrincipale f{FabriqueSurvey(), {}};
  f.show();
  survey::TReseau* r = ImporteOlivier(f, env, 2);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->NombreCavites(), 3);
  r->UneCavite(1)->NomCavite = "Premiere";
  r->UneCavite(2)->NomCavite = "Seconde";
  foundation::TListeFichierBase* plans = views::ContexteViews().MisesEnPage.ListesMisesEnPage[0];
  ASSERT_NE(plans, nullptr);
  views::TMiseEnPage* mep = views::AjouteMiseEnPage(*plans, std::make_unique<views::TMiseEnPage>());
  mep->Design = "Plan";
  for (int32_t cavite : {1, 2}) {
    views::TCoupeAlti* b = mep->ListeCoupesAlti.Add(std::make_unique<views::TCoupeAlti>());
    b->XOrig = 1000 * cavite;
    b->Hauteur = b->Largeur = 500;
    b->CaviteRef = cavite;
    b->CoupeRef = 0;
  }
  mep->ListeCavites = {1, 2};
  mep->CavitRef = 2;
  // The reference entrances are held by network-wide station number, which
  // the deleted cave's stations come before.
  survey::ContexteSurvey().Document.NomFichierCourant = env.dossier.Fichier("Deux.cav");
  survey::ContexteSurvey().Document.DemandeNomFichier = false;
  survey::ContexteSurvey().Document.DocumentModifie = true;
  ASSERT_TRUE(f.EnregistreDocument());
  ASSERT_FALSE(r->UneCavite(2)->ListeEntrees.Vide());
  // Entrances of different caves may share a name: this one gets its own.
  const std::string entree = "Entree reference";
  r->UneCavite(2)->ListeEntrees.First()->DesignPTopo = entree;
  mep->EntreeRef = views::NumeroPointReseau(r->UneCavite(2)->ListeEntrees.First());
  mep->ListeCoupesAlti.UnObjet(1)->CAltEntreeRef = mep->EntreeRef;
  ASSERT_GT(mep->EntreeRef, 0);
  survey::TPointSpeleo* premiere = r->UneCavite(1)->ListeEntrees.First();
  ASSERT_LT(views::NumeroPointReseau(premiere), mep->EntreeRef);

  ASSERT_TRUE(f.Gestion().Reseau()->SupprimeCavite(1));
  // The deleted cave's entrance, a surface station numbered before the
  // reference entrance, leaves too.
  {
    survey::TSuppressions s;
    s.AjoutePoint(premiere);
    r->UneCavite(0)->SupprimePoints(s);
  }
  const auto etat = [](survey::TReseau* reseau) {
    std::vector<std::string> l;
    views::TMiseEnPage* m = views::MiseEnPageDeListe(views::ContexteViews().MisesEnPage.ListesMisesEnPage[0], 0);
    if (!m) return l;
    for (views::TCoupeAlti* b : m->ListeCoupesAlti) {
      survey::TCavite* c = reseau->UneCavite(b->CaviteRef);
      l.push_back("bloc " + std::to_string(b->XOrig) + " " + (c ? c->NomCavite : std::string("(aucune)")) +
                  " entree " + NomStation(b->CAltEntreeRef));
    }
    for (int32_t i : m->ListeCavites)
      l.push_back("masquee " + (reseau->UneCavite(i) ? reseau->UneCavite(i)->NomCavite : std::string("(aucune)")));
    l.push_back("reference " + (reseau->UneCavite(m->CavitRef) ? reseau->UneCavite(m->CavitRef)->NomCavite
                                                              : std::string("(aucune)")) +
                " entree " + NomStation(m->EntreeRef));
    return l;
  };
  const std::vector<std::string> attendus = {"bloc 2000 Seconde entree " + entree, "masquee Seconde",
                                             "reference Seconde entree " + entree};
  EXPECT_EQ(etat(r), attendus);

  survey::ContexteSurvey().Document.DocumentModifie = true;
  ASSERT_TRUE(f.EnregistreDocument());
  f.OuvreDocument(survey::ContexteSurvey().Document.NomFichierCourant);
  survey::TReseau* relu = ReseauDe(f);
  ASSERT_NE(relu, nullptr);
  EXPECT_EQ(etat(relu), attendus);
}

// Merging a cave into another: the blocks of the merged cave show the same
// sections in the cave that took them in (its first section joined that
// cave's first, its other ones come after that cave's), its entry among the
// caves not drawn goes, and the references to a later cave (cave and
// entrance) move down with it, also in the saved document read back.
TEST(CommandesPrincipalesMenu, FusionnerDesCavitesGardeLesBlocsDeMiseEnPage) {
  Environnement env;
  TFichePrincipale f{FabriqueSurvey(), {}};
  f.show();
  survey::TReseau* r = ImporteOlivier(f, env, 3);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->NombreCavites(), 4);
  const char* noms[] = {"Premiere", "Seconde", "Troisieme"};
  for (int i = 0; i < 3; ++i) r->UneCavite(i + 1)->NomCavite = noms[i];
  // A second section in the first two caves.
  for (int i : {1, 2}) {
    r->LaCaviteActive = r->UneCavite(i);
    f.CopieCoupeClick();
    drawing::AnnexeDessin(r->LaCaviteActive)->LeDessinAlti->DesignCoupe = std::string("Amont ") + noms[i - 1];
  }
  foundation::TListeFichierBase* plans = views::ContexteViews().MisesEnPage.ListesMisesEnPage[0];
  ASSERT_NE(plans, nullptr);
  views::TMiseEnPage* mep = views::AjouteMiseEnPage(*plans, std::make_unique<views::TMiseEnPage>());
  mep->Design = "Plan";
  const std::pair<int32_t, int32_t> blocs[] = {{1, 1}, {2, 0}, {2, 1}, {3, 0}};
  for (const auto& [cavite, coupe] : blocs) {
    views::TCoupeAlti* b = mep->ListeCoupesAlti.Add(std::make_unique<views::TCoupeAlti>());
    b->XOrig = 1000 * cavite + 100 * coupe;
    b->Hauteur = b->Largeur = 500;
    b->CaviteRef = cavite;
    b->CoupeRef = coupe;
  }
  mep->ListeCavites = {2, 3};
  mep->CavitRef = 3;
  // The reference entrances are held by network-wide station number, which
  // the merged cave's stations come before.
  survey::ContexteSurvey().Document.NomFichierCourant = env.dossier.Fichier("Fusion.cav");
  survey::ContexteSurvey().Document.DemandeNomFichier = false;
  survey::ContexteSurvey().Document.DocumentModifie = true;
  ASSERT_TRUE(f.EnregistreDocument());
  ASSERT_FALSE(r->UneCavite(3)->ListeEntrees.Vide());
  // Entrances of different caves may share a name: this one gets its own.
  const std::string entree = "Entree reference";
  r->UneCavite(3)->ListeEntrees.First()->DesignPTopo = entree;
  mep->EntreeRef = views::NumeroPointReseau(r->UneCavite(3)->ListeEntrees.First());
  mep->ListeCoupesAlti.UnObjet(3)->CAltEntreeRef = mep->EntreeRef;
  ASSERT_GT(mep->EntreeRef, 0);

  ASSERT_TRUE(r->UneCavite(1)->FusionneCavite(r->UneCavite(2)));
  ASSERT_EQ(r->NombreCavites(), 3);
  // Each block: which block it is, its cave's name and its section's name.
  const auto etat = [](survey::TReseau* reseau) {
    std::vector<std::string> l;
    views::TMiseEnPage* m = views::MiseEnPageDeListe(views::ContexteViews().MisesEnPage.ListesMisesEnPage[0], 0);
    if (!m) return l;
    const auto nom = [&](int32_t i) {
      return reseau->UneCavite(i) ? reseau->UneCavite(i)->NomCavite : std::string("(aucune)");
    };
    for (views::TCoupeAlti* b : m->ListeCoupesAlti) {
      const drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(reseau->UneCavite(b->CaviteRef));
      const drawing::TDonneesCoupeLong* coupe = a ? a->UneCoupeLong(b->CoupeRef) : nullptr;
      l.push_back("bloc " + std::to_string(b->XOrig) + " " + nom(b->CaviteRef) + " " +
                  (coupe ? coupe->DesignCoupe : std::string("(aucune)")) +
                  (b->CAltEntreeRef >= 0 ? " entree " + NomStation(b->CAltEntreeRef) : std::string()));
    }
    for (int32_t i : m->ListeCavites) l.push_back("masquee " + nom(i));
    l.push_back("reference " + nom(m->CavitRef) + " entree " + NomStation(m->EntreeRef));
    return l;
  };
  const std::vector<std::string> attendus = {"bloc 1100 Premiere Amont Premiere",
                                             "bloc 2000 Premiere Coupe développée globale",
                                             "bloc 2100 Premiere Amont Seconde",
                                             "bloc 3000 Troisieme Coupe développée globale entree " + entree,
                                             "masquee Troisieme",
                                             "reference Troisieme entree " + entree};
  EXPECT_EQ(etat(r), attendus);

  survey::ContexteSurvey().Document.DocumentModifie = true;
  ASSERT_TRUE(f.EnregistreDocument());
  f.OuvreDocument(survey::ContexteSurvey().Document.NomFichierCourant);
  survey::TReseau* relu = ReseauDe(f);
  ASSERT_NE(relu, nullptr);
  EXPECT_EQ(etat(relu), attendus);
}

// Before any row was selected, the table's popup is the sections menu (the
// import selects a row: a fresh window's table).
TEST(CommandesPrincipalesMenu, MenuDeLaTableAvantToutChoixDeLigne) {
  Environnement env;
  TFichePrincipale f{FabriqueSurvey(), {}};
  f.show();
  auto* menu = f.findChild<QMenu*>(QStringLiteral("PopUpMenuCoupes"));
  ASSERT_NE(menu, nullptr);
  emit f.Zone().VisuVisees()->customContextMenuRequested(QPoint(5, 5));
  EXPECT_TRUE(menu->isVisible());
  menu->close();
}

}  // namespace
