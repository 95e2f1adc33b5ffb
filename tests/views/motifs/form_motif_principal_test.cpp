// The pattern library manager, offscreen, driven by its controls' names with
// the questions, prompts and editors scripted: the pages shown, the locks
// and ticks, the delete of ticked unlocked entries, the replacement frame,
// the category commands, the edit through the preview and the in-place
// rename, the import that adds categories, the hidden file mode.
#include "views/motifs/form_motif_principal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <fstream>

#include "drawing/contexte_drawing.h"
#include "drawing/liste_mtf.h"
#include "drawing/ports_motifs.h"
#include "platform/scripted_dialogs.h"
#include "survey/contexte_survey.h"
#include "tests/drawing/outils_import_motifs.h"
#include "tests/drawing/outils_motifs.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/garde_contextes.h"
#include "views/motifs/cadre_liste_motifs.h"
#include "views/motifs/import_motifs_dlg.h"

namespace {

using drawing::TGroupeMotifs;
using drawing::TObjetMotifdeBase;
using drawing::TTypeMotif;
using views::TFormMotifPrincipal;

// Whether the list holds the entry (compared by address: the entry may be freed).
bool Present(const drawing::TListeMotifsBase& l, const TObjetMotifdeBase* m) {
  // Compares pointers only and never dereferences them, so it still works once the entry has been
  // deleted.
  for (const TObjetMotifdeBase* e : l)
    if (e == m) return true;
  return false;
}

// Each test gets a default library, ports reset with DocumentModifie counting into modifications,
// and scripted answers for the questions, prompts and files.
class FormMotifPrincipal : public ::testing::Test {
 protected:
  FormMotifPrincipal() {
    bibliotheque.InitDefaut();
    // The ports are reset before the counting hook is set, so no hook from an earlier test is left
    // in place; the guard members, built before this body runs, restore the ports afterwards.
    drawing::ContexteDrawing().Ports = drawing::PortsMotifs();
    drawing::ContexteDrawing().Ports.DocumentModifie = [this] { ++modifications; };
  }

  // The list frame of the kind's active tab.
  views::TCadreListeMotifs* Cadre(TFormMotifPrincipal& f, TTypeMotif t) {
    // Pages is indexed by the kind's value; CadreActif is the list frame of the current category
    // tab and can be null, so the tests ASSERT on it.
    return f.Pages[static_cast<size_t>(t)]->CadreActif();
  }
  // Only the visible tabs are listed, in tab order.
  static QStringList Onglets(const QTabWidget* t) {
    QStringList r;
    for (int i = 0; i < t->count(); ++i)
      if (t->isTabVisible(i)) r << t->tabText(i);
    return r;
  }

  testsupport::GardeContextes contextes;
  drawing::GardePortsMotifs ports;
  platform::ScriptedDialogs dialogues;
  // Declared after dialogues, so it is built after the script it installs and destroyed before it.
  platform::ScopedDialogs gardeDialogues{dialogues};
  drawing::tListeMtf bibliotheque{0};
  int modifications = 0;
};

// For each request, the visible tabs and the active tab; asking for fills also shows "Traits", and
// the "all" case expects seven tabs in that order.
TEST_F(FormMotifPrincipal, PagesMontrees) {
  struct Cas {
    const char* nom;
    TGroupeMotifs demandes;
    QStringList pages;
    const char* active;
  };
  const Cas cas[] = {
      {"fonts only", {TTypeMotif::tmFonte}, {QString::fromUtf8("Types d'écritures")}, "Types d'écritures"},
      {"fills asked", {TTypeMotif::tmRempli}, {"Traits", "Remplissages"}, "Remplissages"},
      {"all",
       TGroupeMotifs::FromBits(127),
       {"Textures", "Traits", "Remplissages", "Symboles", QString::fromUtf8("Flèches nord"), "Motifs de surface",
        QString::fromUtf8("Types d'écritures")},
       "Textures"},
  };
  for (const Cas& c : cas) {
    TFormMotifPrincipal f(nullptr, bibliotheque, nullptr);
    f.InitGestion(c.demandes, false);
    EXPECT_EQ(Onglets(f.PageControl), c.pages) << c.nom;
    EXPECT_EQ(f.PageControl->tabText(f.PageControl->currentIndex()), QString::fromUtf8(c.active)) << c.nom;
    EXPECT_EQ(f.windowTitle(),
              QString::fromUtf8("Gestion des motifs, des symboles et des types d'écritures utilisés par Gravelune"));
    // isVisibleTo(&f) tells whether these buttons would show even though f is never shown, so they
    // count as hidden in every case.
    for (const char* cache : {"BtnOuvre", "BtnEnregistre", "BtnRenommeEnregistre", "BtnDeveloppeur", "BtnAide"})
      EXPECT_FALSE(f.findChild<QPushButton*>(cache)->isVisibleTo(&f)) << cache;
  }
}

TEST_F(FormMotifPrincipal, SelectMotifsEffaceVerrousEtCoches) {
  for (drawing::TListeMotifsBase* l : bibliotheque.ListeMotif)
    for (TObjetMotifdeBase* m : *l) m->SelectionConcepteur = m->VerrouPlan = true;
  TFormMotifPrincipal f(nullptr, bibliotheque, nullptr);
  // The zero-delay timer runs accept once events are processed inside SelectMotifs, which closes
  // the window so the call returns.
  QTimer::singleShot(0, &f, [&f] { f.accept(); });
  f.SelectMotifs();
  // Textures keep the locks of their own rule (the built-in ones and those
  // a style uses), computed again when their page is loaded.
  for (drawing::TListeMotifsBase* l : bibliotheque.ListeMotif)
    for (TObjetMotifdeBase* m : *l) {
      EXPECT_FALSE(m->SelectionConcepteur) << m->DesignMotif;
      if (m->TypeMotif != TTypeMotif::tmTexture) EXPECT_FALSE(m->GetVerrou()) << m->DesignMotif;
    }
  // The window ends with the line kind active.
  EXPECT_EQ(f.vTypeMotifActif, TTypeMotif::tmTrait);
}

TEST_F(FormMotifPrincipal, SuppressionDesSeulsNonVerrouilles) {
  TFormMotifPrincipal f(nullptr, bibliotheque, nullptr);
  f.InitGestion({TTypeMotif::tmSymbole}, false);
  views::TCadreListeMotifs* c = Cadre(f, TTypeMotif::tmSymbole);
  ASSERT_TRUE(c);
  // At least three rows, because rows 0 to 2 are used.
  ASSERT_GE(c->ListeVisuMotifs->count(), 3);
  for (TObjetMotifdeBase* m : bibliotheque.ListeSymboles) m->SetVerrou(true);
  TObjetMotifdeBase* libre = c->MotifDeLigne(1);
  libre->SetVerrou(false);
  // MajVisu refreshes the list after the locks were changed directly on the entries.
  c->MajVisu();
  c->ListeVisuMotifs->item(0)->setCheckState(Qt::Checked);
  c->ListeVisuMotifs->item(2)->setCheckState(Qt::Checked);
  // With only locked rows 0 and 2 ticked, delete stays off while the category button is on.
  EXPECT_FALSE(c->BtnSupprimer->isEnabled()) << "only locked entries ticked";
  EXPECT_TRUE(c->BtnCategorie->isEnabled());
  EXPECT_FALSE(c->BtnRemplacer->isEnabled());

  c->ListeVisuMotifs->item(1)->setCheckState(Qt::Checked);
  ASSERT_TRUE(c->BtnSupprimer->isEnabled());
  const int avant = bibliotheque.ListeSymboles.Count();
  // No: nothing goes.
  dialogues.QueueAnswer(platform::Answer::No);
  c->BtnSupprimer->click();
  EXPECT_EQ(bibliotheque.ListeSymboles.Count(), avant);
  dialogues.QueueAnswer(platform::Answer::Yes);
  c->BtnSupprimer->click();
  // The Yes removes exactly one entry: the ticked row 1, while the locked rows 0 and 2 stay.
  EXPECT_EQ(bibliotheque.ListeSymboles.Count(), avant - 1);
  EXPECT_FALSE(Present(bibliotheque.ListeSymboles, libre));
  EXPECT_EQ(dialogues.Log().back().text, "Voulez-vous supprimer tous les symboles cochés ");
  // Only one change is counted, because the first click was answered No.
  EXPECT_EQ(modifications, 1);
  // Both queued answers were used, so each click asked exactly once.
  EXPECT_EQ(dialogues.Unanswered(), 0);
}

TEST_F(FormMotifPrincipal, RemplacementDUnTraitOuvert) {
  TFormMotifPrincipal f(nullptr, bibliotheque, nullptr);
  f.InitGestion({TTypeMotif::tmTrait}, false);
  views::TCadreListeMotifs* c = Cadre(f, TTypeMotif::tmTrait);
  ASSERT_TRUE(c);
  int ouvert = -1;
  // Finds the first open line style; the loop stops as soon as ouvert is set.
  for (int i = 0; i < c->ListeVisuMotifs->count() && ouvert < 0; ++i)
    if (!static_cast<drawing::TDefObjetTrait*>(c->MotifDeLigne(i))->estFerme()) ouvert = i;
  ASSERT_GE(ouvert, 0);
  c->ListeVisuMotifs->setCurrentRow(ouvert);
  TObjetMotifdeBase* remplace = c->MotifCourant();
  ASSERT_TRUE(c->BtnRemplacer->isEnabled());
  c->BtnRemplacer->click();
  views::TCadreFusionMotifs* fusion = f.Pages[1]->CadreFusionMotifs;
  ASSERT_TRUE(fusion->isVisibleTo(&f));
  ASSERT_FALSE(fusion->fListeFusion.empty());
  // The replacement frame offers only open line styles, and never the one being replaced.
  for (TObjetMotifdeBase* m : fusion->fListeFusion) {
    EXPECT_NE(m, remplace);
    EXPECT_FALSE(static_cast<drawing::TDefObjetTrait*>(m)->estFerme()) << m->DesignMotif;
  }
  // The button toggles the frame.
  c->BtnRemplacer->click();
  EXPECT_FALSE(fusion->isVisibleTo(&f));
  c->BtnRemplacer->click();
  TObjetMotifdeBase* garde = fusion->MotifAGarder;
  ASSERT_TRUE(garde);
  // The replaced entry is locked and the kept one unlocked, so that the lock can be seen passing
  // across.
  remplace->SetVerrou(true);
  garde->SetVerrou(false);
  const std::string question = "Voulez-vous remplacer " + remplace->DesignMotif + " par " + garde->DesignMotif +
                               " dans tout le réseau ?";
  dialogues.QueueAnswer(platform::Answer::Yes);
  fusion->BtnValider->click();
  EXPECT_EQ(dialogues.Log().back().text, question);
  EXPECT_FALSE(Present(bibliotheque.ListeTraits, remplace));
  EXPECT_TRUE(garde->GetVerrou()) << "locked since the replaced one was";
  EXPECT_FALSE(fusion->isVisibleTo(&f));
  // The kept entry becomes the current one.
  EXPECT_EQ(c->MotifCourant(), garde);
  EXPECT_EQ(modifications, 1);
}

TEST_F(FormMotifPrincipal, Categories) {
  TFormMotifPrincipal f(nullptr, bibliotheque, nullptr);
  f.InitGestion({TTypeMotif::tmSymbole}, false);
  views::TCadreGestionMotifs* page = f.Pages[static_cast<size_t>(TTypeMotif::tmSymbole)];
  views::TCadreEditCat* barre = f.CadreEditCat;
  // While only the undefined tab exists, the delete button is off.
  EXPECT_FALSE(barre->BtnSupprimeCat->isEnabled()) << "on the undefined tab";

  // Add: the tab is created and active.
  for (const char* nom : {"Puits", "Salles", "Rivieres"}) {
    // The prompt's answer, queued before each click, names the new category, and its tab becomes
    // current.
    dialogues.QueuePrompt(std::string(nom));
    barre->BtnAjoutCat->click();
    EXPECT_EQ(page->PageControlCategories->tabText(page->PageControlCategories->currentIndex()), nom);
    EXPECT_EQ(barre->NomCategorie->text(), nom);
  }
  EXPECT_EQ(dialogues.Log().front().caption, "Ajout d'une catégorie");
  EXPECT_EQ(dialogues.Log().front().text, "Nom de la nouvelle catégorie");
  // Four tabs: the undefined one plus the three added.
  EXPECT_EQ(page->PageControlCategories->count(), 4);
  EXPECT_TRUE(barre->BtnSupprimeCat->isEnabled());
  EXPECT_TRUE(Cadre(f, TTypeMotif::tmSymbole)->BtnCategorie->isVisibleTo(&f));

  // Renaming to the current name leaves the document as it was.
  modifications = 0;
  dialogues.QueuePrompt(std::string("Rivieres"));
  barre->RenommeCategorieClick();
  EXPECT_EQ(modifications, 0);
  dialogues.QueuePrompt(std::string("Rivières"));
  barre->RenommeCategorieClick();
  EXPECT_EQ(modifications, 1);
  EXPECT_EQ(page->PageControlCategories->tabText(3), QString::fromUtf8("Rivières"));

  // Dragging: never the undefined tab; tab 3 onto tab 1 moves the category
  // to position 0.
  EXPECT_FALSE(page->DeplaceOnglet(0, 2));
  EXPECT_FALSE(page->DeplaceOnglet(2, 0));
  EXPECT_EQ(page->PageControlCategories->tabText(0), QString::fromUtf8("Non définie"));
  EXPECT_TRUE(page->DeplaceOnglet(3, 1));
  EXPECT_EQ(bibliotheque.ListeSymboles.NomCategorie(0), "Rivières");
  EXPECT_EQ(bibliotheque.ListeSymboles.NomCategorie(1), "Puits");
  EXPECT_EQ(page->PageControlCategories->tabText(1), QString::fromUtf8("Rivières"));
  // A drag that ends on the undefined tab is put back.
  page->PageControlCategories->tabBar()->moveTab(1, 0);
  EXPECT_EQ(page->PageControlCategories->tabText(0), QString::fromUtf8("Non définie"));
  EXPECT_EQ(bibliotheque.ListeSymboles.NomCategorie(0), "Rivières");

  // Re-categorise the ticked entries of the undefined tab into "Puits".
  page->PageControlCategories->setCurrentIndex(0);
  views::TCadreListeMotifs* c = Cadre(f, TTypeMotif::tmSymbole);
  TObjetMotifdeBase* premier = c->MotifDeLigne(0);
  c->ListeVisuMotifs->item(0)->setCheckState(Qt::Checked);
  std::vector<std::string> proposes;
  // The chooser is replaced: it records the offered names and picks index 1, "Puits".
  c->ChoixCategorie = [&](const std::vector<std::string>& noms) {
    proposes = noms;
    return std::optional<int>(1);
  };
  dialogues.QueueAnswer(platform::Answer::Yes);
  c->BtnCategorie->click();
  EXPECT_EQ(proposes, (std::vector<std::string>{"Rivières", "Puits", "Salles"})) << "the undefined one is current";
  EXPECT_EQ(dialogues.Log().back().text, "Voulez-vous déplacer tous les symboles cochés  vers la catégorie Puits");
  EXPECT_EQ(premier->UneCategorie, bibliotheque.ListeSymboles.LaCategorie(1));

  // Delete: the previous tab becomes active, the entries lose the category.
  page->PageControlCategories->setCurrentIndex(2);
  dialogues.QueueAnswer(platform::Answer::Yes);
  barre->BtnSupprimeCat->click();
  EXPECT_EQ(dialogues.Log().back().text, "Voulez-vous supprimer la catégorie Puits ?");
  EXPECT_EQ(page->PageControlCategories->count(), 3);
  EXPECT_EQ(page->PageControlCategories->currentIndex(), 1);
  EXPECT_EQ(premier->UneCategorie, nullptr);
  EXPECT_EQ(dialogues.Unanswered(), 0);
}

TEST_F(FormMotifPrincipal, EditionParLApercuEtRenommage) {
  TFormMotifPrincipal f(nullptr, bibliotheque, nullptr);
  f.InitGestion({TTypeMotif::tmRempli}, false);
  views::TCadreListeMotifs* c = Cadre(f, TTypeMotif::tmRempli);
  ASSERT_TRUE(c && c->ListeVisuMotifs->count() > 0);
  TObjetMotifdeBase* m = c->MotifCourant();
  ASSERT_TRUE(m);
  // The entry's bytes before any edit, to prove that Cancel changes nothing.
  const std::string avant = testmotifs::Octets(*m);
  TObjetMotifdeBase* edite = nullptr;
  bool reponse = false;
  // The editor port renames the object it receives and changes its pen colour, and its return
  // value stands for the editor's OK or Cancel.
  drawing::ContexteDrawing().Ports.EditeMotif = [&](TObjetMotifdeBase& e) {
    edite = &e;
    e.DesignMotif = "Modifié";
    static_cast<drawing::TDefObjetTrait&>(e).CouleurPlume = 0x123456;
    return reponse;
  };
  // With reponse false, the editor gets another object and the entry stays identical byte for
  // byte, with no change counted.
  c->ImageMotif->OnClick();
  EXPECT_NE(edite, m) << "the editor works on a copy";
  EXPECT_EQ(testmotifs::Octets(*m), avant) << "Cancel";
  EXPECT_EQ(modifications, 0);
  reponse = true;
  // With reponse true, the edited name and colour land on m, and one change is counted.
  c->ImageMotif->OnClick();
  EXPECT_EQ(m->DesignMotif, "Modifié");
  EXPECT_EQ(static_cast<drawing::TDefObjetTrait*>(m)->CouleurPlume, 0x123456u);
  EXPECT_EQ(modifications, 1);

  // In place: an empty name is refused and the caption comes back.
  const int ligne = c->ListeVisuMotifs->currentRow();
  // Setting the item's text acts as an in-place rename: an empty name is refused, the caption
  // comes back, and nothing is counted.
  c->ListeVisuMotifs->item(ligne)->setText("");
  EXPECT_EQ(c->ListeVisuMotifs->item(ligne)->text(), QString::fromUtf8("Modifié"));
  EXPECT_EQ(m->DesignMotif, "Modifié");
  EXPECT_EQ(modifications, 1);
  // A non-empty name is applied and counted.
  c->ListeVisuMotifs->item(ligne)->setText("Eau");
  EXPECT_EQ(m->DesignMotif, "Eau");
  EXPECT_EQ(modifications, 2);
}

// An import that adds categories rebuilds the tabs through the application's
// notice, the active tab kept.
TEST_F(FormMotifPrincipal, ImportAvecCategories) {
  // The category is added before the window is built, so the fonts page has a tab 1 to select.
  bibliotheque.ListeFontes.AjouteCategorie("Mes fontes");
  TFormMotifPrincipal f(nullptr, bibliotheque, nullptr);
  f.InitGestion({TTypeMotif::tmFonte}, false);
  views::TCadreGestionMotifs* page = f.Pages[static_cast<size_t>(TTypeMotif::tmFonte)];
  page->PageControlCategories->setCurrentIndex(1);
  const size_t categories = bibliotheque.ListeFontes.ListeCategories.size();
  dialogues.QueueFile(testimport::Fixture("import_511.mtf"));
  bool vu = false;
  // The timer has no context object; it runs inside the import dialog's modal loop, and if that
  // dialog is not the active modal widget, vu stays false and the ASSERT below fails.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<views::TImportMotifsDlg*>(QApplication::activeModalWidget());
    if (!d) return;
    vu = true;
    // Ticks every line, asks for the categories too, and confirms.
    d->TousBtn->click();
    d->ImportCatBox->setChecked(true);
    d->OKBtn->click();
  });
  Cadre(f, TTypeMotif::tmFonte)->BtnImporter->click();
  ASSERT_TRUE(vu);
  ASSERT_GT(bibliotheque.ListeFontes.ListeCategories.size(), categories) << "the file brings categories";
  // There is one tab per category, plus the undefined one.
  EXPECT_EQ(page->PageControlCategories->count(),
            1 + static_cast<int>(bibliotheque.ListeFontes.ListeCategories.size()));
  EXPECT_EQ(page->PageControlCategories->currentIndex(), 1);
  EXPECT_GE(modifications, 1);
}

// File mode, hidden from both entry points: a pattern file opened into the
// window's own library and written back; the "Développeur" renaming.
TEST_F(FormMotifPrincipal, ModeFichier) {
  testsupport::DossierTemp dossier;
  TFormMotifPrincipal f(nullptr, bibliotheque, nullptr);
  f.InitGestion(TGroupeMotifs::FromBits(127), false);
  const std::string source = testimport::Fixture("import_511.mtf");
  // The file opens into a library other than the document's.
  ASSERT_TRUE(f.OuvreFichier(source));
  EXPECT_NE(f.ListesMtfPrincipale, &bibliotheque);
  EXPECT_TRUE(f.MotifsOuvert);
  EXPECT_EQ(f.StatusBar->currentMessage().toStdString(), "Fichier en cours : " + source);
  const std::vector<std::string> fontes = testimport::Noms(f.ListesMtfPrincipale->ListeFontes);

  // The flag is set by hand, so that saving can be seen to clear it.
  survey::ContexteSurvey().Document.DocumentModifie = true;
  const std::string copie = dossier.Fichier("copie.mtf");
  ASSERT_TRUE(f.EnregistreFichier(copie));
  EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
  drawing::tListeMtf relue{0};
  // Read back into a fresh library, the file gives the same font names.
  ASSERT_TRUE(drawing::LitFichierMtf(copie, relue));
  EXPECT_EQ(testimport::Noms(relue.ListeFontes), fontes);

  // The lines name the entries in list order across the kinds, textures first.
  const std::string noms = dossier.Fichier("noms.txt");
  // The first line ends in CRLF and the second in LF, and both names come out without the CR; two
  // entries are renamed.
  std::ofstream(noms) << "Premiere\r\nDeuxieme\n";
  EXPECT_EQ(f.RenommeDepuisTexte(noms), 2);
  EXPECT_EQ(f.ListesMtfPrincipale->ListeTextures.UnObjet(0)->DesignMotif, "Premiere");
  EXPECT_EQ(f.ListesMtfPrincipale->ListeTextures.UnObjet(1)->DesignMotif, "Deuxieme");
  EXPECT_NE(bibliotheque.ListeTextures.UnObjet(0)->DesignMotif, "Premiere") << "the document's library untouched";
}

}  // namespace
