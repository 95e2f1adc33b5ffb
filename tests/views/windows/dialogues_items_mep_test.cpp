// The layout editor's five item dialogs, offscreen and driven by objectName
// with QTest's keys and clicks: the header and footer codes behaving as one
// character each (text and caret after each key sequence) and their page-1
// previews (today's date as date(1) prints it), the north arrow's year, the
// scale-bar lengths, the raster dialog's Ok button and name colour, and the
// vertical-scale step refused at 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/raster.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/views/windows/outils_fenetres.h"
#include "views/contexte_views.h"
#include "views/dessins_mep_images.h"
#include "views/dialogues_mep.h"
#include "views/mise_en_page.h"
#include "views/objets_mise_en_page.h"
#include "views/page_semis.h"
#include "views/windows/choix_annee_dlg.h"
#include "views/windows/echelle_v_dlg.h"
#include "views/windows/long_ech_dlg.h"
#include "views/windows/modif_raster_mep_dlg.h"
#include "views/windows/tete_pied_page_dlg.h"

namespace {

class ItemsMep : public essaifenetres::Fenetres {
 protected:
  // A widget of the dialog by objectName, that must exist.
  template <class W>
  static W* Controle(QWidget& d, const char* nom) {
    auto* w = d.findChild<W*>(nom);
    EXPECT_NE(w, nullptr) << nom;
    return w;
  }
  // Runs f on the modal dialog of class D once it is open.
  template <class D>
  static void SurLeDialogue(std::function<void(D&)> f) {
    QTimer::singleShot(0, [f] {
      auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      f(*d);
    });
  }
  // Today as date(1) writes it.
  static std::string Date(const char* format) {
    std::string s = testsupport::SortieCommande(std::string("date +") + format);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
};

std::string Texte(const QLineEdit* e) { return e->text().toStdString(); }

// --- Header and footer ----------------------------------------------------------------------

// Each code behaves as one character: a key sequence on a text with its
// caret, the text and caret after it.  Adjacent codes are one run; typed
// characters, a broken code and an empty edit are left to the edit.
TEST_F(ItemsMep, TetePiedCodesCommeUnCaractere) {
  struct Cas {
    const char* nom;
    const char16_t* texte;
    int curseur;
    std::vector<Qt::Key> touches;
    const char16_t* attendu;
    int curseurAttendu;
  };
  const Cas cas[] = {
      {"Backspace right after #Date& removes it whole", u"Le #Date& x", 9, {Qt::Key_Backspace}, u"Le  x", 3},
      {"Left right after #Date& lands before #", u"Le #Date& x", 9, {Qt::Key_Left}, u"Le #Date& x", 3},
      {"Delete right before a code removes it", u"Le #Date& x", 3, {Qt::Key_Delete}, u"Le  x", 3},
      {"Right right before a code lands past it", u"Le #Date& x", 3, {Qt::Key_Right}, u"Le #Date& x", 9},
      {"Backspace after two adjacent codes removes both", u"#NumPage&#NbrePages&/", 20, {Qt::Key_Backspace},
       u"/", 0},
      {"Left then Right across two adjacent codes", u"#NumPage&#NbrePages&/", 20, {Qt::Key_Left, Qt::Key_Right},
       u"#NumPage&#NbrePages&/", 20},
      {"Delete before two adjacent codes removes both", u"a#Reseau&#Cavite&", 1, {Qt::Key_Delete}, u"a", 1},
      {"typed characters go one by one", u"ab#Date&", 2, {Qt::Key_Backspace, Qt::Key_Left}, u"a#Date&", 0},
      {"the character after a code, then the code", u"#Date&x", 7, {Qt::Key_Backspace, Qt::Key_Backspace}, u"",
       0},
      {"Left over a code, then over one character", u"ab#Echelle&", 11, {Qt::Key_Left, Qt::Key_Left},
       u"ab#Echelle&", 1},
      {"positions counted after accented text", u"Été #Cavite&", 12, {Qt::Key_Backspace}, u"Été ", 4},
      {"a broken code is ordinary text", u"#Date #Date&", 6, {Qt::Key_Backspace}, u"#Date#Date&", 5},
      {"Right and Delete at the end do nothing", u"x#Date&", 7, {Qt::Key_Right, Qt::Key_Delete}, u"x#Date&", 7},
      {"an empty edit", u"", 0, {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right}, u"", 0},
      {"a caret put inside a code goes to its nearer start", u"Le #Date& x", 5, {}, u"Le #Date& x", 3},
      {"a caret put inside a code goes to its nearer end", u"Le #Date& x", 7, {}, u"Le #Date& x", 9},
      {"a caret put in a code's middle goes to its end", u"Le #Date& x", 6, {}, u"Le #Date& x", 9},
      {"then Backspace removes the code whole", u"#Reseau&#Date&", 12, {Qt::Key_Backspace}, u"", 0},
  };
  views::TMiseEnPage mep;
  views::TTetePiedPageDlg d;
  d.Init(mep, true);
  for (const char* nom : {"EditGauche", "EditCentre", "EditDroite"}) {
    auto* edit = Controle<QLineEdit>(d, nom);
    for (const Cas& c : cas) {
      edit->setText(QString::fromStdU16String(c.texte));
      edit->setCursorPosition(c.curseur);
      for (Qt::Key t : c.touches) QTest::keyClick(edit, t);
      EXPECT_EQ(edit->text(), QString::fromStdU16String(c.attendu)) << nom << ": " << c.nom;
      EXPECT_EQ(edit->cursorPosition(), c.curseurAttendu) << nom << ": " << c.nom;
    }
  }
}

// Init shows the header or the footer with its page-1 previews; the buttons
// insert their codes at the caret of the active edit and the preview follows;
// OK writes the three sections and marks the layout modified, Cancel nothing.
TEST_F(ItemsMep, TetePiedApercuEtValidation) {
  views::ContexteViews().Ports.NomReseau = [] { return std::string("Olivier"); };
  views::ContexteViews().Ports.NomCaviteActive = [] { return std::string("Grotte de l'Olivier"); };
  const std::string aujourdhui = Date("%d/%m/%Y");
  views::TMiseEnPage mep;
  mep.Echelle = 500;
  for (int i = 0; i < 2; ++i) mep.ListePages.Add(std::make_unique<views::TPageSemis>());
  mep.EnTete = {"Plan #Reseau&", "#Date&", "#NumPage&/#NbrePages&"};
  mep.PiedPage = {"#Cavite&", "", "#Echelle&"};
  mep.ModifMEP = false;

  struct Cas {
    bool enTete;
    const char* titre;
    std::string gauche, centre, droite;
  };
  const Cas cas[] = {
      {true, "Edition de l'entête des pages", "Plan Olivier", aujourdhui, "1/2"},
      {false, "Edition du pied de page", "Grotte de l'Olivier", "", "1/500"},
  };
  for (const Cas& c : cas) {
    views::TTetePiedPageDlg d;
    d.Init(mep, c.enTete);
    EXPECT_EQ(d.windowTitle().toStdString(), c.titre);
    EXPECT_EQ(Controle<QLabel>(d, "TexteGauche")->text().toStdString(), c.gauche) << c.titre;
    EXPECT_EQ(Controle<QLabel>(d, "TexteCentre")->text().toStdString(), c.centre) << c.titre;
    EXPECT_EQ(Controle<QLabel>(d, "TexteDroit")->text().toStdString(), c.droite) << c.titre;
  }

  // Insertion into the active (left) edit, typed text between two codes.
  views::TTetePiedPageDlg d;
  d.Init(mep, true);
  auto* gauche = Controle<QLineEdit>(d, "EditGauche");
  gauche->setText("Page ");
  gauche->setCursorPosition(5);
  Controle<QPushButton>(d, "NumPageBtn")->click();
  QTest::keyClicks(gauche, " / ");
  Controle<QPushButton>(d, "NbrePagesBtn")->click();
  EXPECT_EQ(Texte(gauche), "Page #NumPage& / #NbrePages&");
  EXPECT_EQ(gauche->cursorPosition(), 28);
  EXPECT_EQ(Controle<QLabel>(d, "TexteGauche")->text().toStdString(), "Page 1 / 2");
  QTest::keyClick(gauche, Qt::Key_Backspace);
  EXPECT_EQ(Texte(gauche), "Page #NumPage& / ");
  QTest::keyClick(gauche, Qt::Key_Z, Qt::ControlModifier);  // the code comes back whole
  EXPECT_EQ(Texte(gauche), "Page #NumPage& / #NbrePages&");
  EXPECT_EQ(Controle<QPushButton>(d, "DateBtn")->toolTip().toStdString(), "Insère la date d'impression");
  Controle<QPushButton>(d, "AnnulerBtn")->click();
  EXPECT_EQ(mep.EnTete.SectionG, "Plan #Reseau&");
  EXPECT_FALSE(mep.ModifMEP);

  SurLeDialogue<views::TTetePiedPageDlg>([](views::TTetePiedPageDlg& f) {
    Controle<QLineEdit>(f, "EditDroite")->setText("#Fichier&");
    Controle<QPushButton>(f, "OKBtn")->click();
  });
  ASSERT_TRUE(views::TTetePiedPageDlg::Execute(mep, false));
  EXPECT_EQ(mep.PiedPage.SectionG, "#Cavite&");
  EXPECT_EQ(mep.PiedPage.SectionD, "#Fichier&");
  EXPECT_EQ(mep.EnTete.SectionD, "#NumPage&/#NbrePages&");
  EXPECT_TRUE(mep.ModifMEP);
}

// --- North-arrow year -------------------------------------------------------------------------

// The current year at first, 1900 to 2100; the year typed is given back on
// OK, none on Cancel.
TEST_F(ItemsMep, AnneeDuNordMagnetique) {
  {
    views::TChoixAnneDlg d;
    EXPECT_EQ(d.windowTitle().toStdString(), "Nord magnétique");
    auto* upDown = Controle<QSpinBox>(d, "UpDown");
    EXPECT_EQ(upDown->minimum(), 1900);
    EXPECT_EQ(upDown->maximum(), 2100);
    EXPECT_EQ(std::to_string(upDown->value()), Date("%Y"));
    EXPECT_NE(Controle<QLineEdit>(d, "EditAnnee"), nullptr);
  }
  struct Cas {
    const char* tape;
    bool ok;
    std::optional<int32_t> annee;
  };
  const Cas cas[] = {{"1987", true, 1987}, {"2100", true, 2100}, {"1900", true, 1900}, {"1987", false, {}}};
  for (const Cas& c : cas) {
    SurLeDialogue<views::TChoixAnneDlg>([c](views::TChoixAnneDlg& d) {
      auto* edit = Controle<QLineEdit>(d, "EditAnnee");
      edit->selectAll();
      QTest::keyClicks(edit, c.tape);
      Controle<QPushButton>(d, c.ok ? "OKBtn" : "AnnulerBtn")->click();
    });
    EXPECT_EQ(views::TChoixAnneDlg::Execute(), c.annee) << c.tape << (c.ok ? " OK" : " Annuler");
  }
}

// --- Scale-bar length -------------------------------------------------------------------------

// The lengths listed for the layout's scale, the first one taken when shown;
// another choice is the length given back.
TEST_F(ItemsMep, LongueurEchelle) {
  struct Cas {
    int32_t echelle;
    std::vector<std::string> longueurs;
  };
  const Cas cas[] = {
      {1000, {"100", "90", "80", "70", "60", "50"}},
      {200, {"20", "19", "18", "17", "16", "15", "14", "13", "12", "11", "10"}},
      {350, {"35", "30", "25", "20", "18"}},
  };
  for (const Cas& c : cas) {
    views::TLongEchDlg d;
    EXPECT_EQ(d.windowTitle().toStdString(), "Choix de la longueur de l'échelle");
    d.DlgEchelle = c.echelle;
    d.show();
    auto* box = Controle<QComboBox>(d, "LongBox");
    std::vector<std::string> liste;
    for (int i = 0; i < box->count(); ++i) liste.push_back(box->itemText(i).toStdString());
    EXPECT_EQ(liste, c.longueurs) << "1/" << c.echelle;
    EXPECT_EQ(box->currentIndex(), 0) << "1/" << c.echelle;
    EXPECT_EQ(std::to_string(d.DlgLong), c.longueurs.front()) << "1/" << c.echelle;
    d.reject();

    SurLeDialogue<views::TLongEchDlg>([](views::TLongEchDlg& f) {
      Controle<QComboBox>(f, "LongBox")->setCurrentIndex(2);
      Controle<QPushButton>(f, "OKBtn")->click();
    });
    EXPECT_EQ(views::TLongEchDlg::Execute(c.echelle), std::stoi(c.longueurs[2])) << "1/" << c.echelle;
  }
}

// --- Raster image -----------------------------------------------------------------------------

// Ok is offered once the frame box differs from the item's frame or an
// existing file is chosen (double click on the name), and stays offered;
// the name is red while it stands for no image.
TEST_F(ItemsMep, ImageOkEtCouleurDuNom) {
  platform::ScriptedRasterLoader chargeur;
  chargeur.Files = {{"carte.png", {300, 200, 24}}};
  platform::ScopedRasterLoader gardeChargeur(chargeur);
  testsupport::DossierTemp dossier;
  const std::string existant = dossier.Fichier("photo.png");
  testsupport::EcritOctets(existant, "x");
  const std::string absent = dossier.Fichier("perdue.png");

  enum class Action { Cadre, FichierExistant, FichierAbsent, Annule };
  struct Cas {
    const char* nom;
    const char* image;
    bool encadre;
    std::vector<Action> actions;
    bool ok;
    bool rouge;
    std::string nomImage;
    bool cadre;
  };
  using enum Action;
  const Cas cas[] = {
      {"shown: Ok disabled, name black", "carte.png", false, {}, false, false, "carte.png", false},
      {"an image that did not load is red", "absente.png", true, {}, false, true, "absente.png", true},
      {"frame checked", "carte.png", false, {Cadre}, true, false, "carte.png", true},
      {"frame unchecked on a framed image", "carte.png", true, {Cadre}, true, false, "carte.png", false},
      {"frame back as it was: Ok stays", "carte.png", false, {Cadre, Cadre}, true, false, "carte.png", false},
      {"an existing file chosen", "absente.png", false, {FichierExistant}, true, false, existant, false},
      {"a missing file chosen", "carte.png", false, {FichierAbsent}, false, true, absent, false},
      {"a missing file after an existing one", "carte.png", false, {FichierExistant, FichierAbsent}, true, true,
       absent, false},
      {"the open dialog cancelled", "absente.png", false, {Annule}, false, true, "absente.png", false},
  };
  for (const Cas& c : cas) {
    scripte_.Clear();
    views::TRasterMep item;
    item.NomRaster = c.image;
    item.Encadre = c.encadre;
    item.Largeur = item.Hauteur = 100'000;
    views::TDessinRasterMep image(&item);
    views::TModifRasterMepDlg d;
    EXPECT_EQ(d.windowTitle().toStdString(), "Modification du fichier de l'image");
    d.UnDessinRasterMep = &image;
    d.show();
    auto* nom = Controle<QLineEdit>(d, "EditNomImage");
    for (Action a : c.actions) {
      if (a == Cadre) {
        QTest::mouseClick(Controle<QCheckBox>(d, "ImageCadreChk"), Qt::LeftButton);
        continue;
      }
      if (a == Annule) scripte_.QueueFile(std::nullopt);
      else scripte_.QueueFile(a == FichierExistant ? existant : absent);
      QTest::mouseDClick(nom, Qt::LeftButton);
    }
    EXPECT_EQ(scripte_.PendingAnswers(), 0u) << c.nom;
    EXPECT_EQ(Controle<QPushButton>(d, "OkBtn")->isEnabled(), c.ok) << c.nom;
    EXPECT_EQ(nom->palette().color(QPalette::Text), c.rouge ? QColor(Qt::red) : QColor(Qt::black)) << c.nom;
    EXPECT_EQ(Texte(nom), c.nomImage) << c.nom;
    EXPECT_EQ(d.NomImage(), c.nomImage) << c.nom;
    EXPECT_EQ(Controle<QCheckBox>(d, "ImageCadreChk")->isChecked(), c.cadre) << c.nom;
    for (const auto& s : scripte_.Log()) EXPECT_EQ(s.options.Filter, views::FiltreImagesMep) << c.nom;
  }

  // Execute gives the name and frame chosen on Ok.
  views::TRasterMep item;
  item.NomRaster = "carte.png";
  item.Largeur = item.Hauteur = 100'000;
  views::TDessinRasterMep image(&item);
  scripte_.QueueFile(existant);
  SurLeDialogue<views::TModifRasterMepDlg>([](views::TModifRasterMepDlg& f) {
    QTest::mouseDClick(Controle<QLineEdit>(f, "EditNomImage"), Qt::LeftButton);
    QTest::mouseClick(Controle<QCheckBox>(f, "ImageCadreChk"), Qt::LeftButton);
    Controle<QPushButton>(f, "OkBtn")->click();
  });
  const auto choix = views::TModifRasterMepDlg::Execute(image);
  ASSERT_TRUE(choix.has_value());
  EXPECT_EQ(choix->NomImage, existant);
  EXPECT_TRUE(choix->Cadre);
}

// --- Vertical-scale step ----------------------------------------------------------------------

// A step of 0 or an empty one is refused with the message and the dialog
// stays open, the list unchanged; a step above 0 and the altitude type are
// written on OK.
TEST_F(ItemsMep, PasEchelleVerticale) {
  struct Cas {
    const char* tape;
    bool absolue;
    bool accepte;
    int32_t pas;
  };
  const Cas cas[] = {
      {"", false, false, 30}, {"0", true, false, 30}, {"000", false, false, 30},
      {"5", true, true, 5},   {"120", false, true, 120}, {"050", true, true, 50},
  };
  for (const Cas& c : cas) {
    scripte_.Clear();
    views::TListeEchVert liste;
    liste.PasEchelle = 30;
    views::TEchelleVDlg d;
    EXPECT_EQ(d.windowTitle().toStdString(), "Echelle Verticale");
    d.UneEchelleVert = &liste;
    d.show();
    auto* pas = Controle<QLineEdit>(d, "EditPas");
    pas->setCursorPosition(0);
    QTest::keyClicks(pas, c.tape);
    Controle<QRadioButton>(d, c.absolue ? "AbsolueRadio" : "RelativeRadio")->click();
    Controle<QPushButton>(d, "OKBtn")->click();
    EXPECT_EQ(d.isVisible(), !c.accepte) << '"' << c.tape << '"';
    EXPECT_EQ(scripte_.Messages(),
              c.accepte ? std::vector<std::string>{} : std::vector<std::string>{views::MessagePasEchelleNul})
        << '"' << c.tape << '"';
    EXPECT_EQ(liste.PasEchelle, c.pas) << '"' << c.tape << '"';
    EXPECT_EQ(liste.Absolue, c.accepte && c.absolue) << '"' << c.tape << '"';
  }
}

// The list's step and type are shown only when an existing scale is edited.
TEST_F(ItemsMep, PasEchellePrerempli) {
  for (bool prerempli : {true, false}) {
    views::TListeEchVert liste;
    liste.PasEchelle = 50;
    liste.Absolue = true;
    SurLeDialogue<views::TEchelleVDlg>([prerempli](views::TEchelleVDlg& d) {
      int32_t pas = 0;
      EXPECT_EQ(views::LitPasEchelle(Controle<QLineEdit>(d, "EditPas")->text().toStdString(), pas), prerempli);
      EXPECT_EQ(pas, prerempli ? 50 : 0);
      EXPECT_EQ(Controle<QRadioButton>(d, "AbsolueRadio")->isChecked(), prerempli);
      EXPECT_EQ(Controle<QRadioButton>(d, "RelativeRadio")->isChecked(), !prerempli);
      d.reject();
    });
    EXPECT_FALSE(views::TEchelleVDlg::Execute(liste, prerempli));
    EXPECT_EQ(liste.PasEchelle, 50);
    EXPECT_TRUE(liste.Absolue);
  }
}

}  // namespace
