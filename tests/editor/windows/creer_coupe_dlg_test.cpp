// "Création d'une coupe partielle" (TCreerCoupeDlg), offscreen: the name
// proposed by kind and count (a table), a typed name kept when the kind
// changes, and OK: the partial section appended with its kind, name and
// cave and handed to the cave-and-shot selection window; a selection not
// confirmed (or no selection window, as long as none is installed) leaves
// the cave's long sections as they were and the dialog open.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/creer_coupe_dlg.h"
#include "tests/views/windows/outils_visu.h"

namespace {

using namespace essaifenetres;
using editor::TCreerCoupeDlg;

class CreerCoupe : public Cavites {
 protected:
  // The cave's long sections: their names and kinds.
  static std::vector<std::pair<std::string, foundation::TTypeDeDessin>> Coupes(const survey::TCavite* c) {
    std::vector<std::pair<std::string, foundation::TTypeDeDessin>> r;
    for (const drawing::TDonneesCoupeLong* s : drawing::AnnexeDessin(c)->LesCoupesLong)
      r.emplace_back(s->DesignCoupe, s->TypeDeDessin());
    return r;
  }
};

TEST_F(CreerCoupe, NomProposeSelonLeTypeEtLeNombreDeCoupes) {
  survey::TCavite* c = Petite();
  drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c);
  ASSERT_NE(a, nullptr);
  // The name for each count of sections already there (the cave's own global
  // section counts), in each kind.
  struct Cas {
    int coupes;
    bool projetee;
    const char* nom;
  } cas[] = {
      {0, false, "Coupe partielle n° 1 (Dev)"},
      {0, true, "Coupe partielle n° 1 (Proj)"},
      {1, false, "Coupe partielle n° 2 (Dev)"},
      {3, true, "Coupe partielle n° 4 (Proj)"},
  };
  for (const Cas& k : cas) EXPECT_EQ(editor::DesignCoupePartielle(k.coupes, k.projetee), k.nom);
  TCreerCoupeDlg d(*c);
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Création d'une coupe partielle"));
  EXPECT_TRUE(d.DevelopeeBtn->isChecked());
  EXPECT_EQ(d.EditDesign->text().toStdString(), editor::DesignCoupePartielle(a->NombreCoupesLong(), false));
  d.ProjeteeBtn->click();
  EXPECT_EQ(d.EditDesign->text().toStdString(), editor::DesignCoupePartielle(a->NombreCoupesLong(), true));
  d.DevelopeeBtn->click();
  EXPECT_EQ(d.EditDesign->text().toStdString(), editor::DesignCoupePartielle(a->NombreCoupesLong(), false));
  EXPECT_FALSE(d.TexteChange);
}

TEST_F(CreerCoupe, SansCoupeLeNomEstLePremier) {
  survey::TCavite* c = Petite();
  drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c);
  // A cave whose long sections all went.
  a->LeDessinAlti = a->LeDessinAltiOr = nullptr;
  a->LesCoupesLong.SupprimeSi([](const drawing::TDonneesCoupeLong*) { return true; });
  TCreerCoupeDlg d(*c);
  EXPECT_EQ(d.EditDesign->text(), QString::fromUtf8("Coupe partielle n° 1 (Dev)"));
}

TEST_F(CreerCoupe, NomTapeGardeAuChangementDeType) {
  survey::TCavite* c = Petite();
  TCreerCoupeDlg d(*c);
  d.EditDesign->clear();
  QTest::keyClicks(d.EditDesign, QStringLiteral("Branche amont"));
  EXPECT_TRUE(d.TexteChange);
  d.ProjeteeBtn->click();
  EXPECT_EQ(d.EditDesign->text(), QStringLiteral("Branche amont"));
  EXPECT_EQ(d.DesignDefaut, editor::DesignCoupePartielle(drawing::AnnexeDessin(c)->NombreCoupesLong(), true));
}

TEST_F(CreerCoupe, OKCreeLaCoupeQueLaSelectionConfirme) {
  survey::TCavite* c = Petite();
  const auto avant = Coupes(c);
  // No selection window installed: the section does not stay.
  {
    TCreerCoupeDlg d(*c);
    ASSERT_FALSE(editor::ContexteEditorWindows().SelectionCavitesCoupe);
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(Coupes(c), avant);
  }
  // The selection window gets the new section: refused, then confirmed.
  struct Vu {
    std::string nom;
    foundation::TTypeDeDessin type;
    bool partielle;
    const survey::TCavite* cavite;
    int coupes;
  };
  std::vector<Vu> vus;
  bool confirme = false;
  editor::ContexteEditorWindows().SelectionCavitesCoupe = [&](const survey::TReseauTenu& reseau,
                                                              drawing::TDonneesCoupeLong& s, QWidget*) {
    // The selection window shows the cave's network.
    EXPECT_EQ(reseau.Reseau(), c->ReseauProprio);
    vus.push_back({s.DesignCoupe, s.TypeDeDessin(), s.Partielle, s.CavProprio,
                   drawing::AnnexeDessin(c)->NombreCoupesLong()});
    return confirme;
  };
  TCreerCoupeDlg d(*c);
  d.ProjeteeBtn->click();
  const std::string nom = d.EditDesign->text().toStdString();
  d.OKBtn->click();
  ASSERT_EQ(vus.size(), 1u);
  EXPECT_EQ(vus[0].nom, nom);
  EXPECT_EQ(vus[0].type, foundation::TTypeDeDessin::tddAltiProj);
  EXPECT_TRUE(vus[0].partielle);
  EXPECT_EQ(vus[0].cavite, c);
  EXPECT_EQ(vus[0].coupes, static_cast<int>(avant.size()) + 1);
  EXPECT_EQ(Coupes(c), avant);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  confirme = true;
  d.DevelopeeBtn->click();
  d.OKBtn->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  auto apres = avant;
  apres.emplace_back(d.EditDesign->text().toStdString(), foundation::TTypeDeDessin::tddAltiOr);
  EXPECT_EQ(Coupes(c), apres);
}

}  // namespace
