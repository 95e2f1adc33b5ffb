// The OK / Annuler row at the foot of the dialogs: what each button does to
// its dialog, for every form of the row.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <functional>
#include <string>

#include "platform/qt/boutons_dialogue.h"

namespace {

using platform::qt::BoutonOK;
using platform::qt::BoutonsOKAnnuler;

// A dialog with its row, counting the validations and remembering how it closed
// (-1: still open).
struct Essai {
  QDialog d;
  QPushButton* ok = nullptr;
  QPushButton* annuler = nullptr;
  int validations = 0;
  int fin = -1;
  Essai() { QObject::connect(&d, &QDialog::finished, [this](int r) { fin = r; }); }
};

TEST(BoutonsDialogue, ChaqueBoutonFermeOuValideSelonLaForme) {
  struct Case {
    const char* nom;
    std::function<void(Essai&)> construit;
    bool avecAnnuler;
    int finSurOK;         // how OK leaves the dialog
    int validationsSurOK;  // the validations OK ran
  };
  const Case cases[] = {
      {"OK accepte", [](Essai& e) { BoutonsOKAnnuler(&e.d, e.ok, &e.annuler); }, true, QDialog::Accepted, 0},
      {"validation refusée : reste ouvert",
       [](Essai& e) { BoutonsOKAnnuler(&e.d, e.ok, &e.annuler, [&e] { ++e.validations; }); }, true, -1, 1},
      {"validation acceptée",
       [](Essai& e) {
         BoutonsOKAnnuler(&e.d, e.ok, &e.annuler, [&e] {
           ++e.validations;
           e.d.accept();
         });
       },
       true, QDialog::Accepted, 1},
      {"OK seul", [](Essai& e) { BoutonOK(&e.d, e.ok); }, false, QDialog::Accepted, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nom);
    {
      Essai e;
      k.construit(e);
      ASSERT_NE(e.ok, nullptr);
      EXPECT_EQ(e.ok->objectName(), "OKBtn");
      EXPECT_EQ(e.ok->text(), "OK");
      EXPECT_TRUE(e.ok->isDefault());
      QPushButton* annuler = e.d.findChild<QPushButton*>("AnnulerBtn");
      EXPECT_EQ(annuler != nullptr, k.avecAnnuler);
      if (annuler) {
        EXPECT_EQ(annuler->text(), "Annuler");
        EXPECT_FALSE(annuler->autoDefault());
      }
      e.ok->click();
      EXPECT_EQ(e.fin, k.finSurOK);
      EXPECT_EQ(e.validations, k.validationsSurOK);
    }
    if (!k.avecAnnuler) continue;
    // Annuler closes without validating, whatever OK would do.
    Essai e;
    k.construit(e);
    ASSERT_NE(e.annuler, nullptr);
    e.annuler->click();
    EXPECT_EQ(e.fin, QDialog::Rejected);
    EXPECT_EQ(e.validations, 0);
  }
}

}  // namespace
