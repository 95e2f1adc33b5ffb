// The legend dialog driven by objectName: the list of the library's patterns
// (only the locked ones under "motifs utilisés", the kinds checked, sorted,
// the selection kept and its sample drawn), "Tous", "Aucun", "Reinit", and
// what OK writes into the legend or refuses.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <set>

#include "drawing/liste_mtf.h"
#include "tests/views/windows/outils_fenetres.h"
#include "views/objets_mise_en_page.h"
#include "views/windows/edit_motifs_dlg.h"

namespace {

using drawing::TObjetMotifdeBase;
using views::TEditMotifsDlg;

// Fixture that gives each test its own default pattern library and legend. The base class's
// scripte_ collects the messages the dialog shows and hands out the font queued for the font
// button.
class EditMotifs : public essaifenetres::Fenetres {
 protected:
  EditMotifs() {
    bibliotheque_.InitDefaut();
    for (drawing::TListeMotifsBase* l : {static_cast<drawing::TListeMotifsBase*>(&bibliotheque_.ListeTraits),
                                         static_cast<drawing::TListeMotifsBase*>(&bibliotheque_.ListeRemplis),
                                         static_cast<drawing::TListeMotifsBase*>(&bibliotheque_.ListeSymboles)}) {
      // Each pattern of the three lists is unlocked first, so that the in-use set is exactly the
      // four marked below, whatever InitDefaut leaves locked.
      for (TObjetMotifdeBase* m : *l) m->SetVerrou(false);
    }
    // In use: two line styles, a fill, a symbol.
    for (TObjetMotifdeBase* m : {Trait(0), Trait(2), Rempli(1), Symbole(0)}) m->VerrouPlan = true;
    legende_.TitreListe = "Légende";
    // The legend starts with Trait(2) and Symbole(0). These are the rows checked at opening and
    // what Reinit restores. A refused OK must leave them in place.
    legende_.ListeMotifsMep = {Trait(2), Symbole(0)};
  }

  TObjetMotifdeBase* Trait(int i) { return bibliotheque_.ListeTraits.UnObjet(i); }
  TObjetMotifdeBase* Rempli(int i) { return bibliotheque_.ListeRemplis.UnObjet(i); }
  TObjetMotifdeBase* Symbole(int i) { return bibliotheque_.ListeSymboles.UnObjet(i); }

  static std::vector<std::string> Noms(const TEditMotifsDlg& d) {
    std::vector<std::string> n;
    // The row texts in display order, compared whole against NomsTries.
    for (int i = 0; i < d.MotifsListBox->count(); ++i) n.push_back(d.MotifsListBox->item(i)->text().toStdString());
    return n;
  }
  static std::set<TObjetMotifdeBase*> Coches(const TEditMotifsDlg& d) {
    // The checked rows, mapped back to their patterns through MotifDeLigne and kept as a set so
    // that row order does not matter.
    std::set<TObjetMotifdeBase*> c;
    for (int i = 0; i < d.MotifsListBox->count(); ++i)
      if (d.MotifsListBox->item(i)->checkState() == Qt::Checked) c.insert(d.MotifDeLigne(i));
    return c;
  }
  static std::vector<std::string> NomsTries(std::vector<TObjetMotifdeBase*> motifs) {
    std::vector<std::string> n;
    for (auto* m : motifs) n.push_back(m->DesignMotif);
    // The expected order sorts names with QString's operator<. stable_sort keeps equal names in
    // the order given.
    std::stable_sort(n.begin(), n.end(), [](const std::string& a, const std::string& b) {
      return QString::fromStdString(a) < QString::fromStdString(b);
    });
    return n;
  }

  drawing::tListeMtf bibliotheque_;
  views::TMotifsMep legende_;
};

TEST_F(EditMotifs, MotifsUtilisesEtGenresCoches) {
  TEditMotifsDlg d(nullptr, bibliotheque_, legende_);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Edition de la liste des motifs"));
  EXPECT_EQ(d.EditTitre->text(), QStringLiteral("Légende"));
  ASSERT_TRUE(d.findChild<QRadioButton*>("MotifsUtilisesRadio")->isChecked());
  // Only the locked patterns, sorted by name; the legend's own checked.
  EXPECT_EQ(Noms(d), NomsTries({Trait(0), Trait(2), Rempli(1), Symbole(0)}));
  EXPECT_EQ(Coches(d), (std::set<TObjetMotifdeBase*>{Trait(2), Symbole(0)}));
  EXPECT_EQ(d.MotifsListBox->currentRow(), 0);
  EXPECT_FALSE(d.ImageMotif->pixmap().isNull());

  // The selection kept across a refill; unchecking a kind refills.
  const std::vector<std::string> avant = Noms(d);
  // The symbol's row is found by name before the refill. Once the line styles go, the rows shift,
  // but the current pattern must still be Symbole(0).
  const int ligneSymbole = static_cast<int>(std::find(avant.begin(), avant.end(), Symbole(0)->DesignMotif) - avant.begin());
  d.MotifsListBox->setCurrentRow(ligneSymbole);
  // Unchecking a kind refills the list at once: of the four rows, the two line styles leave.
  d.findChild<QCheckBox*>("TraitsCkb")->setChecked(false);
  EXPECT_EQ(Noms(d), NomsTries({Rempli(1), Symbole(0)}));
  EXPECT_EQ(d.MotifDeLigne(d.MotifsListBox->currentRow()), Symbole(0));
  d.findChild<QCheckBox*>("SymbsCkb")->setChecked(false);
  d.findChild<QCheckBox*>("RemplisCkb")->setChecked(false);
  EXPECT_EQ(d.MotifsListBox->count(), 0);
  // With no row left, the sample picture is cleared.
  EXPECT_TRUE(d.ImageMotif->pixmap().isNull());

  // "tous les motifs": every line style.
  d.findChild<QCheckBox*>("TraitsCkb")->setChecked(true);
  // With only line styles ticked, "tous les motifs" lists every line style of the library.
  // Trait(2) is the only checked one, because Symbole(0) is hidden while its kind is unticked.
  d.findChild<QRadioButton*>("TousMotifsRadio")->setChecked(true);
  EXPECT_EQ(d.MotifsListBox->count(), bibliotheque_.ListeTraits.Count());
  EXPECT_EQ(Coches(d), (std::set<TObjetMotifdeBase*>{Trait(2)}));
}

TEST_F(EditMotifs, TousAucunReinit) {
  TEditMotifsDlg d(nullptr, bibliotheque_, legende_);
  // Tous checks the four listed rows, so ListeCourante holds all four.
  d.findChild<QPushButton*>("TousBtn")->click();
  EXPECT_EQ(d.ListeCourante.size(), 4u);
  d.findChild<QPushButton*>("AucunBtn")->click();
  EXPECT_TRUE(d.ListeCourante.empty());
  EXPECT_TRUE(Coches(d).empty());
  // A check set by hand on a row also reaches ListeCourante.
  d.MotifsListBox->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(d.ListeCourante.size(), 1u);
  // Reinit goes back to the legend's two patterns, and the ticks and ListeCourante agree
  // afterwards.
  d.findChild<QPushButton*>("ReinitBtn")->click();
  EXPECT_EQ(Coches(d), (std::set<TObjetMotifdeBase*>{Trait(2), Symbole(0)}));
  EXPECT_EQ(std::set<TObjetMotifdeBase*>(d.ListeCourante.begin(), d.ListeCourante.end()), Coches(d));
}

TEST_F(EditMotifs, OKSansMotifAbandonne) {
  TEditMotifsDlg d(nullptr, bibliotheque_, legende_);
  d.EditTitre->setText(QStringLiteral("Autre"));
  // OK with nothing checked rejects the dialog and shows one message. It also drops the new title:
  // the legend keeps both its title and its patterns.
  d.findChild<QPushButton*>("AucunBtn")->click();
  d.findChild<QPushButton*>("OKBtn")->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(scripte_.Messages(),
            (std::vector<std::string>{"Il n'y a aucun motif sélectionné. La liste est abandonnée"}));
  EXPECT_EQ(legende_.TitreListe, "Légende");
  EXPECT_EQ(legende_.ListeMotifsMep, (std::vector<TObjetMotifdeBase*>{Trait(2), Symbole(0)}));
}

TEST_F(EditMotifs, OKEcritTitreMotifsEtFonte) {
  TEditMotifsDlg d(nullptr, bibliotheque_, legende_);
  d.EditTitre->setText(QStringLiteral("Légende du plan"));
  // The queued font is what FonteBtn receives, so no real font dialog opens.
  scripte_.QueueFont(platform::FontChoice{"Arial", 18, 1, platform::RgbColour(0, 0, 255)});
  d.findChild<QPushButton*>("FonteBtn")->click();
  d.findChild<QPushButton*>("TousBtn")->click();
  // Nothing reaches the legend before OK.
  EXPECT_EQ(legende_.FonteTitre->NomPolice, "Times New Roman");
  EXPECT_EQ(legende_.ListeMotifsMep.size(), 2u);
  d.findChild<QPushButton*>("OKBtn")->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // After OK, the title, the four checked patterns and the chosen font, size, colour and bold
  // style all reach the legend.
  EXPECT_EQ(legende_.TitreListe, "Légende du plan");
  EXPECT_EQ(std::set<TObjetMotifdeBase*>(legende_.ListeMotifsMep.begin(), legende_.ListeMotifsMep.end()),
            (std::set<TObjetMotifdeBase*>{Trait(0), Trait(2), Rempli(1), Symbole(0)}));
  EXPECT_EQ(legende_.FonteTitre->NomPolice, "Arial");
  EXPECT_EQ(legende_.FonteTitre->Taille, 18);
  EXPECT_EQ(legende_.FonteTitre->Couleur, platform::RgbColour(0, 0, 255));
  EXPECT_TRUE(legende_.FonteTitre->Style.Contient(drawing::TStyleFonte::fsBold));
}

}  // namespace
