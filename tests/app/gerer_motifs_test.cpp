// "Motifs / Fontes" / "Gérer les traits les symboles et les types
// d'écritures" on an open document: the manager on every kind, modal; the
// document is modified afterwards when it was before or when the manager
// changed the library, and the save button follows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "document/contexte_composition.h"
#include "survey/contexte_survey.h"
#include "tests/app/vues_essai.h"
#include "views/motifs/form_motif_principal.h"

namespace {

using essaivues::Environnement;

TEST(GererMotifs, DocumentModifieSelonLeGestionnaire) {
  struct Cas {
    const char* nom;
    bool avant;
    const char* categorie;  // added in the manager; none: nothing changed
    bool apres;
  };
  const Cas cas[] = {
      {"unchanged, unmodified before", false, nullptr, false},
      {"unchanged, modified before", true, nullptr, true},
      {"category added", false, "Puits", true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Environnement env;
    app::TFichePrincipale f(app::FabriqueSurvey(), {});
    f.show();
    ASSERT_NE(essaivues::ImporteOlivier(f, env), nullptr);
    drawing::tListeMtf* b = document::ContexteComposition().BibliothequeCourante;
    ASSERT_NE(b, nullptr);
    QAction* gerer = essai::Controle<QAction>(f, "GererMotifs");
    ASSERT_TRUE(gerer->isEnabled());
    survey::ContexteSurvey().Document.DocumentModifie = c.avant;
    const size_t categories = b->ListeFontes.ListeCategories.size();
    if (c.categorie) env.Dialogues().QueuePrompt(std::string(c.categorie));
    bool vu = false;
    int pages = 0;
    QTimer::singleShot(0, [&] {
      auto* g = qobject_cast<views::TFormMotifPrincipal*>(QApplication::activeModalWidget());
      if (!g) return;
      vu = true;
      EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie) << "cleared while the manager is open";
      for (int i = 0; i < g->PageControl->count(); ++i) pages += g->PageControl->isTabVisible(i);
      g->PageControl->setCurrentIndex(static_cast<int>(drawing::TTypeMotif::tmFonte));
      if (c.categorie) g->CadreEditCat->BtnAjoutCat->click();
      g->BtnFermer->click();
    });
    gerer->trigger();
    ASSERT_TRUE(vu);
    EXPECT_EQ(pages, drawing::NombreTypesMotif);
    EXPECT_EQ(survey::ContexteSurvey().Document.DocumentModifie, c.apres);
    EXPECT_EQ(essai::Controle<QToolButton>(f, "EnregistreButton")->isEnabled(), c.apres);
    EXPECT_EQ(b->ListeFontes.ListeCategories.size(), categories + (c.categorie ? 1 : 0));
    EXPECT_EQ(env.Dialogues().Unanswered(), 0);
    survey::ContexteSurvey().Document.DocumentModifie = false;
    f.close();
  }
}

}  // namespace
