// The page dialog of the print command ("Choix des pages à imprimer") on Qt,
// offscreen, driven through its controls by their objectName: "de la page"
// disabled for one page, the radio buttons and the fields, the refused
// ranges with their messages and the focus back in the first page, and the
// dialog reached modally through the views' port.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/scripted_dialogs.h"
#include "tests/support/garde_contextes.h"
#include "views/contexte_views.h"
#include "views/windows/imprime_page_dessin_dlg.h"

namespace {

using views::TImprimePageDessinDlg;

// Finds a child control of the dialog by its objectName; a missing one is reported as a non-fatal
// failure naming it, and the test goes on with the null pointer returned.
template <class T>
T* Controle(QWidget& d, const char* nom) {
  T* w = d.findChild<T*>(nom);
  EXPECT_NE(w, nullptr) << nom;
  return w;
}

std::string S(const QString& q) { return q.toStdString(); }

// Each test runs with the contexts guarded and the dialogs routed to the scripted ones, whose log
// shows which messages were raised; garde_ is declared after scripte so it is built from it and
// destroyed before it.
class DialoguePages : public ::testing::Test {
 protected:
  testsupport::GardeContextes contextes_;
  platform::ScriptedDialogs scripte;
  platform::ScopedDialogs garde_{scripte};
};

TEST_F(DialoguePages, UnePageSeuleNOffrePasDePlage) {
  TImprimePageDessinDlg d;
  d.Init(1, "Essai");
  EXPECT_EQ(S(d.windowTitle()), "Choix des pages à imprimer");
  EXPECT_EQ(S(Controle<QLabel>(d, "LblDesignPrn")->text()), "Imprimante sélectionnée : Essai");
  auto* toutes = Controle<QRadioButton>(d, "RdBtToutes");
  auto* plage = Controle<QRadioButton>(d, "RdBtDePage");
  EXPECT_EQ(S(toutes->text()), "toutes");
  EXPECT_EQ(S(plage->text()), "de la page");
  EXPECT_EQ(S(Controle<QCheckBox>(d, "CBPrnFich")->text()), "Imprimer dans un fichier JPeg");
  EXPECT_TRUE(toutes->isChecked());
  EXPECT_FALSE(plage->isEnabled());
  EXPECT_FALSE(Controle<QLineEdit>(d, "EditPageDeb")->isEnabled());
  EXPECT_FALSE(Controle<QLineEdit>(d, "EditPageFin")->isEnabled());
  // OK takes the one page.
  d.show();
  Controle<QPushButton>(d, "OKBtn")->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Choix.PageDeb, 1);
  EXPECT_EQ(d.Choix.PageFin, 1);
  EXPECT_FALSE(d.Choix.PrnFich);
  // Accepting a single page raises no message at all.
  EXPECT_TRUE(scripte.Log().empty());
}

TEST_F(DialoguePages, LesBoutonsRadioEtLesChamps) {
  TImprimePageDessinDlg d;
  d.Init(5, "Essai");
  auto* toutes = Controle<QRadioButton>(d, "RdBtToutes");
  auto* plage = Controle<QRadioButton>(d, "RdBtDePage");
  auto* deb = Controle<QLineEdit>(d, "EditPageDeb");
  auto* fin = Controle<QLineEdit>(d, "EditPageFin");
  EXPECT_TRUE(plage->isEnabled());
  EXPECT_EQ(S(deb->text()), "1");
  EXPECT_EQ(S(fin->text()), "5");
  EXPECT_EQ(deb->maxLength(), 3);
  EXPECT_EQ(fin->maxLength(), 3);
  plage->click();
  EXPECT_TRUE(plage->isChecked());
  EXPECT_FALSE(toutes->isChecked());
  EXPECT_TRUE(deb->isEnabled());
  EXPECT_TRUE(fin->isEnabled());
  // Choosing the range puts the focus in the first page field.
  EXPECT_EQ(d.focusWidget(), deb);
  toutes->click();
  EXPECT_TRUE(toutes->isChecked());
  EXPECT_FALSE(plage->isChecked());
  EXPECT_FALSE(deb->isEnabled());
  // Clicking the checked button keeps it checked.
  toutes->click();
  EXPECT_TRUE(toutes->isChecked());
}

TEST_F(DialoguePages, UnePlageRefuseeGardeLeDialogueOuvert) {
  struct Cas {
    const char* deb;
    const char* fin;
    const char* message;  // "" when accepted
  };
  // The end page is bounded below by the start page, so "3".."2" is refused with the range 3 to 5.
  // An empty start or a non-numeric end is refused like an out-of-range number.
  const Cas cas[] = {
      {"3", "2", "la page de fin doit être comprise entre 3 et 5"},
      {"0", "2", "la page du début doit être comprise entre 1 et 5"},
      {"", "2", "la page du début doit être comprise entre 1 et 5"},
      {"2", "x", "la page de fin doit être comprise entre 2 et 5"},
      {"2", "4", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.deb) + ".." + c.fin);
    // Each case starts from an empty log, so Messages() holds only that case's refusal.
    scripte.Clear();
    TImprimePageDessinDlg d;
    d.Init(5, "Essai");
    // Shown so that isVisible() tells whether OK closed the dialog or kept it open.
    d.show();
    Controle<QRadioButton>(d, "RdBtDePage")->click();
    Controle<QCheckBox>(d, "CBPrnFich")->setChecked(true);
    auto* deb = Controle<QLineEdit>(d, "EditPageDeb");
    deb->setText(c.deb);
    Controle<QLineEdit>(d, "EditPageFin")->setText(c.fin);
    // The focus is moved to the end field so that a refusal is seen to put it back in the start
    // field.
    Controle<QLineEdit>(d, "EditPageFin")->setFocus();
    Controle<QPushButton>(d, "OKBtn")->click();
    if (*c.message) {
      EXPECT_EQ(scripte.Messages(), std::vector<std::string>{c.message});
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(d.focusWidget(), deb);
      // Cancel always closes.
      d.reject();
      EXPECT_FALSE(d.isVisible());
    } else {
      EXPECT_TRUE(scripte.Messages().empty());
      EXPECT_FALSE(d.isVisible());
      EXPECT_EQ(d.result(), QDialog::Accepted);
      EXPECT_EQ(d.Choix.PageDeb, 2);
      EXPECT_EQ(d.Choix.PageFin, 4);
      EXPECT_TRUE(d.Choix.PrnFich);
    }
  }
}

TEST_F(DialoguePages, LePortOuvreLeDialogueModal) {
  views::InstalleDialogueImpressionPages();
  ASSERT_TRUE(views::ContexteViews().Ports.ChoixPagesImpression);
  // The port runs the dialog modally and blocks until it closes, so the answer is queued on a
  // zero-delay timer that fires inside the modal loop. It finds the dialog as the active modal
  // widget and clicks its controls; a failed ASSERT there only leaves the lambda.
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<TImprimePageDessinDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(S(d->LblDesignPrn->text()), "Imprimante sélectionnée : Gravelune PDF");
    d->RdBtDePage->click();
    d->EditPageDeb->setText("2");
    d->EditPageFin->setText("3");
    d->BoutonOK->click();
  });
  // The port returns an optional choice, filled on OK; the file checkbox is left unchecked, so
  // PrnFich stays false.
  const auto choix = views::ContexteViews().Ports.ChoixPagesImpression(3, "Gravelune PDF");
  ASSERT_TRUE(choix);
  EXPECT_EQ(choix->PageDeb, 2);
  EXPECT_EQ(choix->PageFin, 3);
  EXPECT_FALSE(choix->PrnFich);
  // Cancelled: no choice.
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<TImprimePageDessinDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->reject();
  });
  // Rejected through Cancel, the port returns an empty optional.
  EXPECT_FALSE(views::ContexteViews().Ports.ChoixPagesImpression(3, "Gravelune PDF"));
}

}  // namespace
