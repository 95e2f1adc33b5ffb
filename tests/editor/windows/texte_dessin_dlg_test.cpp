// The drawing editor's text dialog (TTexteDessinDlg), offscreen: the boxes
// that tick and untick each other, the single-line and multi-line fields with
// the alignment, an existing text reopened (right-aligned, along a curve, a
// survey label), the preview read back from the screen, and the font chosen
// in the document's fonts through the pattern chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/contexte_drawing.h"
#include "drawing/dessin_texte.h"
#include "drawing/fonte.h"
#include "drawing/liste_mtf.h"
#include "editor/contexte_editor.h"
#include "editor/windows/texte_dessin_dlg.h"
#include "tests/support/garde_contextes.h"
#include "views/motifs/choix_motif_dlg.h"

using editor::TTexteDessinDlg;

namespace {

class TexteDessin : public ::testing::Test {
 protected:
  editor::TReglagesTexte& R() { return editor::ContexteEditor().Texte; }

  // A font of the test's own, written in red (a Windows colour: red in the
  // low byte).
  std::unique_ptr<drawing::TFontObjetType> fonte_ = drawing::CreeFonte("Essai", 14, 0x0000FF);

 private:
  testsupport::GardeContextes contextes_;
};

// The states of the boxes and of the fields.
struct Etat {
  bool courbe, horiz, fleche;
  bool typeFlecheActif;
  bool memo;  // the multi-line field (with the alignment) is the one shown
};

Etat EtatDe(const TTexteDessinDlg& d) {
  return {d.CourbeBox->isChecked(), d.HorizBox->isChecked(), d.FlecheCkB->isChecked(), d.TypeFlecheBox->isEnabled(),
          !d.MemoTexte->isHidden()};
}

std::string Decrit(const Etat& e) {
  std::string s;
  s += e.courbe ? "courbe " : "- ";
  s += e.horiz ? "horiz " : "- ";
  s += e.fleche ? "fleche " : "- ";
  s += e.typeFlecheActif ? "type " : "- ";
  s += e.memo ? "memo" : "edit";
  return s;
}

// The boxes from the last new text's settings, then one box clicked as the
// user would.
TEST_F(TexteDessin, CasesQuiSeCochentEtSeDecochent) {
  struct Cas {
    const char* nom;
    bool courbe, horiz, fleche;  // the last new text's settings
    QCheckBox* TTexteDessinDlg::*boite;
    Etat attendu;
  };
  const Cas cas[] = {
      {"la flèche coche l'horizontal et décoche la courbe", true, false, false, &TTexteDessinDlg::FlecheCkB,
       {false, true, true, true, true}},
      {"décocher l'horizontal décoche la flèche", false, true, true, &TTexteDessinDlg::HorizBox,
       {false, false, false, false, false}},
      {"cocher l'horizontal décoche la courbe", true, false, false, &TTexteDessinDlg::HorizBox,
       {false, true, false, false, true}},
      {"cocher la courbe décoche l'horizontal", false, true, false, &TTexteDessinDlg::CourbeBox,
       {true, false, false, false, false}},
      {"la courbe décoche la flèche avec l'horizontal", false, true, true, &TTexteDessinDlg::CourbeBox,
       {true, false, false, false, false}},
      {"décocher la flèche garde l'horizontal", false, true, true, &TTexteDessinDlg::FlecheCkB,
       {false, true, false, false, true}},
  };
  for (const Cas& c : cas) {
    R().DerTexteSurCourbe = c.courbe;
    R().DerTexteHoriz = c.horiz;
    R().DerTexteAvecFleche = c.fleche;
    R().FonteSaisie = fonte_.get();
    TTexteDessinDlg d;
    d.show();
    (d.*c.boite)->click();
    EXPECT_EQ(Decrit(EtatDe(d)), Decrit(c.attendu)) << c.nom;
  }
}

// A non-horizontal text is typed on one line and has no alignment; what was
// typed follows into the multi-line field when the text becomes horizontal,
// whose alignment then counts.  Cancel leaves the settings as they were.
TEST_F(TexteDessin, ChampsEtAlignement) {
  R().DerAlignement = 2;
  R().FonteSaisie = fonte_.get();
  {
    TTexteDessinDlg d;
    d.show();
    ASSERT_FALSE(d.EditTexte->isHidden());
    EXPECT_TRUE(d.MemoTexte->isHidden());
    EXPECT_TRUE(d.AlignBox->isHidden());
    d.EditTexte->insert("Puits");
    EXPECT_EQ(d.GetAlignement(), -1);
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.TexteCourant, "Puits");
    EXPECT_EQ(R().AlignementTexte, -1);
    EXPECT_FALSE(R().TexteHoriz);
    EXPECT_EQ(R().FonteSaisie, fonte_.get());
  }
  {
    TTexteDessinDlg d;
    d.show();
    d.EditTexte->insert("Salle");
    d.HorizBox->click();
    ASSERT_FALSE(d.MemoTexte->isHidden());
    EXPECT_TRUE(d.EditTexte->isHidden());
    EXPECT_EQ(d.MemoTexte->toPlainText().toStdString(), "Salle");
    // The last text's alignment is the one shown.
    EXPECT_TRUE(d.DroiteBtn->isChecked());
    d.MemoTexte->appendPlainText("des Fêtes");
    d.CentreBtn->click();
    d.OKBtn->click();
    EXPECT_EQ(d.TexteCourant, "Salle\ndes Fêtes");
    EXPECT_EQ(R().AlignementTexte, 1);
    EXPECT_TRUE(R().TexteHoriz);
  }
  {
    const editor::TReglagesTexte avant = R();
    TTexteDessinDlg d;
    d.show();
    d.CourbeBox->click();
    d.AnnulerBtn->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(R().AlignementTexte, avant.AlignementTexte);
    EXPECT_EQ(R().TexteSurCourbe, avant.TexteSurCourbe);
  }
}

// An existing text preset by the editor before the dialog shows.
TEST_F(TexteDessin, TexteExistantRouvert) {
  const auto texte = [&](bool horiz, int align, int typeInfo, int points, const std::string& s) {
    auto t = std::make_unique<drawing::TDessinTexte>();
    t->tdEstHoriz = horiz;
    t->tdAlignTexte = static_cast<int8_t>(align);
    t->tdTypeInfo = typeInfo;
    t->tdTypeFleche = 2;
    t->tdFonte = fonte_.get();
    t->tdTexte = s;
    for (int i = 0; i < points; ++i) t->AjoutePointLoc(1000 * i, 0);
    return t;
  };
  {
    // Right-aligned and horizontal: DroiteBtn down, and OK keeps it.
    const auto t = texte(true, 2, -1, 2, "Grande\nSalle");
    TTexteDessinDlg d;
    d.PrepareModification(*t);
    d.show();
    EXPECT_TRUE(d.DroiteBtn->isChecked());
    EXPECT_FALSE(d.CentreBtn->isChecked() || d.GaucheBtn->isChecked());
    EXPECT_FALSE(d.CourbeBox->isEnabled());
    EXPECT_TRUE(d.HorizBox->isEnabled());
    EXPECT_EQ(d.MemoTexte->toPlainText().toStdString(), "Grande\nSalle");
    EXPECT_EQ(d.FonteTmp, fonte_.get());
    d.OKBtn->click();
    EXPECT_EQ(R().AlignementTexte, 2);
    EXPECT_EQ(d.TexteCourant, "Grande\nSalle");
  }
  {
    // With an arrow: three points, its tip shown alone.
    const auto t = texte(true, 0, -1, 3, "Trémie");
    TTexteDessinDlg d;
    d.PrepareModification(*t);
    d.show();
    EXPECT_TRUE(d.FlecheCkB->isChecked());
    EXPECT_TRUE(d.TypeFlecheBox->isEnabled());
    EXPECT_EQ(d.TypeFlecheBox->currentIndex(), 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(!d.VisuFleche[static_cast<size_t>(i)]->isHidden(), i == 2) << i;
  }
  {
    // Along a curve: nothing of its presentation changes.
    const auto t = texte(false, -1, -2, 4, "Rivière");
    TTexteDessinDlg d;
    d.PrepareModification(*t);
    d.show();
    EXPECT_TRUE(d.CourbeBox->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{d.CourbeBox, d.HorizBox, d.FlecheCkB, d.TypeFlecheBox})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(d.EditTexte->text().toStdString(), "Rivière");
    EXPECT_TRUE(d.EditTexte->isEnabled());
  }
  {
    // A survey label: its string comes from the survey.
    const auto t = texte(true, 0, 3, 2, "A12");
    TTexteDessinDlg d;
    d.PrepareModification(*t);
    d.show();
    EXPECT_FALSE(d.HorizBox->isEnabled());
    EXPECT_FALSE(d.EditTexte->isEnabled());
    EXPECT_FALSE(d.MemoTexte->isEnabled());
    EXPECT_FALSE(d.EditTexte->isHidden());
    EXPECT_EQ(d.EditTexte->text().toStdString(), "A12");
    d.OKBtn->click();
    EXPECT_EQ(R().AlignementTexte, -1);
  }
}

// The red pixels of a picture, as the bounding box of each of its two halves
// (top, bottom); an empty box when a half has none.
struct Boite {
  int gauche = 1 << 30, droite = -1, haut = 1 << 30, bas = -1;
  bool Vide() const { return droite < 0; }
};
Boite Rouges(const QImage& image, int y0, int y1) {
  Boite b;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() < 150 || c.green() > 100 || c.blue() > 100) continue;
      b.gauche = std::min(b.gauche, x);
      b.droite = std::max(b.droite, x);
      b.haut = std::min(b.haut, y);
      b.bas = std::max(b.bas, y);
    }
  return b;
}

// The preview as the screen shows it: blank without a text, the text in the
// font's colour, a short line set left or right against a long one by the
// alignment buttons.
TEST_F(TexteDessin, ApercuLuALEcran) {
  R().DerTexteHoriz = true;
  R().FonteSaisie = fonte_.get();
  TTexteDessinDlg d;
  d.show();
  const auto ecran = [&] { return d.VisuTexte->grab().toImage(); };
  EXPECT_TRUE(Rouges(ecran(), 0, TTexteDessinDlg::HauteurVisu).Vide());
  EXPECT_EQ(d.editNomFonte->text().toStdString(), "Essai");
  d.MemoTexte->setPlainText("I\nMMMMMMMMMM");
  const QImage gauche = ecran();
  const Boite tout = Rouges(gauche, 0, gauche.height());
  ASSERT_FALSE(tout.Vide());
  const int milieu = (tout.haut + tout.bas) / 2;
  const Boite courteG = Rouges(gauche, 0, milieu), longueG = Rouges(gauche, milieu, gauche.height());
  ASSERT_FALSE(courteG.Vide() || longueG.Vide());
  EXPECT_LT(courteG.droite, longueG.gauche + (longueG.droite - longueG.gauche) / 4);
  d.DroiteBtn->click();
  const QImage droite = ecran();
  const Boite courteD = Rouges(droite, 0, milieu), longueD = Rouges(droite, milieu, droite.height());
  ASSERT_FALSE(courteD.Vide() || longueD.Vide());
  EXPECT_GT(courteD.gauche, longueD.droite - (longueD.droite - longueD.gauche) / 4);
  EXPECT_EQ(longueD.gauche, longueG.gauche);
}

// Runs f on the modal window once the event loop reaches it; a window left
// open is cancelled so that a failing test does not hang.
void SurLaFenetreModale(std::function<void(QDialog&)> f) {
  QTimer::singleShot(0, [f] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) {
      ADD_FAILURE() << "no modal window";
      return;
    }
    f(*d);
    if (d->isVisible() && QApplication::activeModalWidget() == d) d->reject();
  });
}

void Clique(QWidget* w) {
  QMouseEvent appui(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &appui);
}

// A click on the font field opens the chooser on the document's fonts, the
// survey-label fonts after the others; a font chosen becomes the dialog's,
// the list goes back to its order, and Cancel keeps the font.
TEST_F(TexteDessin, FonteChoisieDansLesFontesDuDocument) {
  drawing::tListeMtf bib;
  bib.ListeFontes.InitDefaut();
  drawing::TListeFontes& fontes = bib.ListeFontes;
  drawing::ContexteDrawing().Dessin.ListesMtfReseau = &bib;
  std::vector<drawing::TFontObjetType*> ordre;
  for (int i = 0; i < fontes.Count(); ++i) ordre.push_back(fontes.LaFonte(i));
  ASSERT_TRUE(ordre.front()->EstInfoTopo());
  drawing::TFontObjetType* voulue = ordre[6];
  ASSERT_FALSE(voulue->EstInfoTopo());
  R().FonteSaisie = ordre[4];

  struct Cas {
    const char* nom;
    int resultat;
    drawing::TFontObjetType* attendue;
  };
  const Cas cas[] = {{"choisie", views::TChoixMotifDlg::ResultatOK, voulue},
                     {"annulé", views::TChoixMotifDlg::ResultatAnnuler, ordre[4]}};
  for (const Cas& c : cas) {
    TTexteDessinDlg d;
    d.show();
    bool vu = false;
    SurLaFenetreModale([&](QDialog& choix) {
      vu = qobject_cast<views::TChoixMotifDlg*>(&choix) != nullptr;
      // The ordinary fonts first, in their order, then the label fonts.
      std::vector<drawing::TFontObjetType*> ouvert;
      for (int i = 0; i < fontes.Count(); ++i) ouvert.push_back(fontes.LaFonte(i));
      const std::vector<drawing::TFontObjetType*> attendu = {ordre[4], ordre[5], ordre[6], ordre[7], ordre[8],
                                                             ordre[9], ordre[10], ordre[0], ordre[1], ordre[2],
                                                             ordre[3]};
      EXPECT_EQ(ouvert, attendu) << c.nom;
      EXPECT_EQ(fontes.MotifSelecte(), ordre[4]) << c.nom;
      if (c.resultat == views::TChoixMotifDlg::ResultatOK) fontes.SetMotifSelecte(voulue);
      choix.done(c.resultat);
    });
    Clique(d.editNomFonte);
    EXPECT_TRUE(vu) << c.nom;
    EXPECT_EQ(d.FonteTmp, c.attendue) << c.nom;
    EXPECT_EQ(d.editNomFonte->text().toStdString(), c.attendue->DesignMotif) << c.nom;
    for (int i = 0; i < fontes.Count(); ++i) EXPECT_EQ(fontes.LaFonte(i), ordre[static_cast<size_t>(i)]) << c.nom;
    d.OKBtn->click();
    EXPECT_EQ(R().FonteSaisie, c.attendue) << c.nom;
    R().FonteSaisie = ordre[4];
  }
}

}  // namespace
