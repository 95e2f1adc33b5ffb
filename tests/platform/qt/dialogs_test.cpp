// The Qt dialog port driven through its controls under the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "platform/contexte_platform.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/legendes_qt.h"

using namespace platform;

namespace {

// Runs the action on the modal window once it is shown (polling the event
// loop of its exec), failing after two seconds.
void QuandModal(std::function<bool(QWidget*)> action) {
  // Polls every 10 ms and calls the action only once a visible modal window exists. The action
  // returns false to keep waiting, for example when the dialog is the wrong kind, a button is
  // missing or a view is still filling. QuandModal must be called before the blocking dialog call,
  // because only that dialog's exec loop fires the timer.
  auto* timer = new QTimer;
  // The counter lives in a shared_ptr so the copied, non-mutable lambda can still increment it
  // after QuandModal has returned.
  auto debut = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, action, debut]() {
    QWidget* w = QApplication::activeModalWidget();
    // Short-circuit: a tick whose action succeeds does not count. The timer stops on success or on
    // the 201st failed tick, about two seconds.
    if ((w && w->isVisible() && action(w)) || ++*debut > 200) {
      timer->stop();
      // deleteLater, not delete, because this code runs inside the timer's own timeout slot.
      timer->deleteLater();
    }
  });
  timer->start(10);
}

// Sorted so the comparison does not depend on the order in which the box lays out its buttons.
QStringList Boutons(QMessageBox* box) {
  QStringList out;
  for (QAbstractButton* b : box->buttons()) out << b->text();
  out.sort();
  return out;
}

// Clicks the first button whose text matches exactly; false when none does, so the poller tries
// again on the next tick.
bool Clique(QMessageBox* box, const QString& texte) {
  for (QAbstractButton* b : box->buttons())
    if (b->text() == texte) {
      b->click();
      return true;
    }
  return false;
}

}  // namespace

TEST(QtDialogs, QuestionsPiloteesParLeursBoutons) {
  QtDialogs d;
  struct Case {
    const char* bouton;
    bool annuler;
    Answer attendu;
  };
  const Case cases[] = {
      {"Oui", false, Answer::Yes}, {"Non", false, Answer::No},     {"Oui", true, Answer::Yes},
      {"Non", true, Answer::No},   {"Annuler", true, Answer::Cancel},
  };
  // Each case sets up a fresh poller, since the previous one stopped after its click.
  for (const Case& c : cases) {
    QStringList vus;
    QString titre;
    QPoint centre;
    QuandModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return false;
      vus = Boutons(box);
      titre = box->windowTitle();
      centre = box->frameGeometry().center();
      // The dialog's answer comes from the button clicked, whether it is the two-button or the
      // three-button question.
      return Clique(box, QString::fromUtf8(c.bouton));
    });
    const Answer r = c.annuler ? d.AskYesNoCancel("Enregistrer les modifications ?", "")
                               : d.AskYesNo("Continuer ?", "");
    EXPECT_EQ(r, c.attendu) << c.bouton;
    EXPECT_EQ(vus, c.annuler ? (QStringList{"Annuler", "Non", "Oui"}) : (QStringList{"Non", "Oui"})) << c.bouton;
    EXPECT_EQ(titre, "Confirmation");
    // The box must be centred on the primary screen's available area, within 4 pixels of Manhattan
    // distance.
    const QPoint milieu = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((centre - milieu).manhattanLength(), 4) << c.bouton;
  }
}

TEST(QtDialogs, MessageAvecOK) {
  QtDialogs d;
  QString texte, titre;
  QuandModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) return false;
    texte = box->text();
    titre = box->windowTitle();
    return Clique(box, "OK");
  });
  // An Error message gets the title "Erreur" and a single OK button that closes it.
  d.ShowMessage(MessageKind::Error, "Fichier illisible", "");
  EXPECT_EQ(texte, "Fichier illisible");
  EXPECT_EQ(titre, "Erreur");
}

TEST(QtDialogs, SaisieDUneLigne) {
  QtDialogs d;
  // The prompt's label is the field's buddy: a name in the prompt is shown
  // with its '&' and makes no shortcut.
  testsupport::Legende invite;
  QuandModal([&](QWidget* w) {
    auto* in = qobject_cast<QInputDialog*>(w);
    if (!in) return false;
    invite = testsupport::LegendeDe(in->findChild<QLabel*>());
    // The typed text replaces the default "Galerie 1", so Prompt returns "Galerie 2".
    in->findChild<QLineEdit*>()->setText("Galerie 2");
    for (QPushButton* b : in->findChildren<QPushButton*>())
      if (b->text() == "OK") b->click();
    return true;
  });
  EXPECT_EQ(d.Prompt("Nouvelle galerie", "Nom après Salle A&B :", "Galerie 1"),
            std::optional<std::string>("Galerie 2"));
  // The '&' stays visible in the caption and no shortcut is made, even though the label has a
  // buddy.
  EXPECT_EQ(invite, (testsupport::Legende{QString::fromUtf8("Nom après Salle A&B :"), {}}));
  QString initial;
  QuandModal([&](QWidget* w) {
    auto* in = qobject_cast<QInputDialog*>(w);
    if (!in) return false;
    // Read before cancelling: the field opens on the default value, and cancelling makes Prompt
    // return nullopt.
    initial = in->textValue();
    for (QPushButton* b : in->findChildren<QPushButton*>())
      if (b->text() == "Annuler") b->click();
    return true;
  });
  EXPECT_EQ(d.Prompt("Nouvelle galerie", "Nom :", "Galerie 1"), std::nullopt);
  EXPECT_EQ(initial, "Galerie 1");
}

TEST(QtDialogs, FiltresTraduits) {
  // Each "label|patterns" pair becomes "label (patterns)". "; " between patterns becomes a space,
  // and the trailing '|' adds no entry.
  EXPECT_EQ(QtNameFilters("Réseaux|*.cav|Tous|*.tab; *.XTB|"),
            (QStringList{"Réseaux (*.cav)", "Tous (*.tab *.XTB)"}));
  FileDialogOptions o;
  o.Filter = "Fichiers texte|*.txt|Fichiers csv|*.csv|Tous|*.*";
  o.DefaultExtension = "txt";
  struct Case {
    const char* chemin;
    int filtre;
    const char* attendu;
  };
  // The filter index is 1-based. Index 2 adds .csv, and index 3 ("*.*") falls back to the default
  // txt. An existing extension is kept in any case, a dot in a folder name is not an extension,
  // and a folder path is returned as it stands.
  const Case cases[] = {
      {"/d/rapport", 2, "/d/rapport.csv"},     {"/d/rapport", 1, "/d/rapport.txt"},
      {"/d/rapport", 3, "/d/rapport.txt"},     {"/d/rapport.CSV", 1, "/d/rapport.CSV"},
      {"/d.x/rapport", 2, "/d.x/rapport.csv"}, {"/d/", 1, "/d/"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithDefaultExtension(c.chemin, o, c.filtre), c.attendu) << c.chemin;
}

TEST(QtDialogs, EnregistrerGardeLeFiltreEtAjouteLExtension) {
  testsupport::DossierTemp dossier;
  QtDialogs d;
  FileDialogOptions o;
  o.Title = "Export";
  o.Filter = "Fichiers texte|*.txt|Fichiers csv|*.csv";
  // The dialog opens on the second filter, so the bare name "mesures" is saved as mesures.csv.
  o.FilterIndex = 2;
  o.DefaultExtension = "txt";
  o.InitialFolder = dossier.Chemin();
  QString filtreVu, titre;
  QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<QFileDialog*>(w);
    if (!f) return false;
    filtreVu = f->selectedNameFilter();
    titre = f->windowTitle();
    f->findChild<QLineEdit*>("fileNameEdit")->setText("mesures");
    // Queued so that accept runs after the poller's slot has returned, inside the dialog's own
    // event loop.
    QMetaObject::invokeMethod(f, "accept", Qt::QueuedConnection);
    return true;
  });
  const auto choix = d.SaveFile(o);
  ASSERT_TRUE(choix);
  EXPECT_EQ(filtreVu, "Fichiers csv (*.csv)");
  EXPECT_EQ(titre, "Export");
  EXPECT_EQ(choix->FilterIndex, 2);
  EXPECT_EQ(choix->Path, dossier.Fichier("mesures.csv"));
}

TEST(QtDialogs, OuvrirMontreLesFichiersQuelleQueSoitLaCasse) {
  testsupport::DossierTemp dossier;
  testsupport::EcritOctets(dossier.Fichier("GROTTE.CAV"), "x");
  testsupport::EcritOctets(dossier.Fichier("gouffre.Cav"), "x");
  testsupport::EcritOctets(dossier.Fichier("notes.txt"), "x");
  QtDialogs d;
  FileDialogOptions o;
  o.Filter = "Réseaux|*.cav|Tous|*.*";
  o.InitialFolder = dossier.Chemin();
  QStringList vus;
  QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<QFileDialog*>(w);
    if (!f) return false;
    auto* vue = f->findChild<QListView*>("listView");
    if (!vue || !vue->model()) return false;
    const QModelIndex racine = vue->rootIndex();
    // The file model fills in asynchronously, so fewer than two rows means wait for a later tick.
    if (vue->model()->rowCount(racine) < 2) return false;  // still loading
    for (int i = 0; i < vue->model()->rowCount(racine); ++i)
      vus << vue->model()->index(i, 0, racine).data().toString();
    f->findChild<QLineEdit*>("fileNameEdit")->setText("GROTTE.CAV");
    QMetaObject::invokeMethod(f, "accept", Qt::QueuedConnection);
    return true;
  });
  const auto choix = d.OpenFile(o);
  ASSERT_TRUE(choix);
  vus.sort();
  // The *.cav filter matches both case variants and hides notes.txt.
  EXPECT_EQ(vus, (QStringList{"GROTTE.CAV", "gouffre.Cav"}));
  EXPECT_EQ(choix->Path, dossier.Fichier("GROTTE.CAV"));
  EXPECT_EQ(choix->FilterIndex, 1);
}

// A file dialog given no folder opens where the program says (the current
// document's folder, else the last one used), and without that in the folder
// of the last file chosen; every file chosen makes its folder the last one.
TEST(QtDialogs, DossierParDefautPuisDernierDossierUtilise) {
  GardeContextePlatform garde;
  testsupport::DossierTemp document, autre;
  testsupport::EcritOctets(autre.Fichier("points.txt"), "x");
  // With no last folder recorded, the first dialog's folder can only come from DefaultFileFolder.
  ContextePlatform().LastFileFolder.clear();
  ContextePlatform().DefaultFileFolder = [&] { return document.Chemin(); };
  QtDialogs d;
  FileDialogOptions o;
  o.Filter = "Tous|*.*";
  const auto ouvre = [&](const std::string& dossierChoisi, const char* fichier) {
    QString vu;
    QuandModal([&](QWidget* w) {
      auto* f = qobject_cast<QFileDialog*>(w);
      if (!f) return false;
      vu = f->directory().absolutePath();
      f->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(dossierChoisi + "/" + fichier));
      QMetaObject::invokeMethod(f, "accept", Qt::QueuedConnection);
      return true;
    });
    EXPECT_TRUE(d.OpenFile(o));
    return vu.toStdString();
  };
  // The dialog opens in the document folder. Choosing a file elsewhere then records that file's
  // folder, with a trailing slash, as the last one.
  EXPECT_EQ(ouvre(autre.Chemin(), "points.txt"), document.Chemin());
  EXPECT_EQ(ContextePlatform().LastFileFolder, autre.Chemin() + "/");
  ContextePlatform().DefaultFileFolder = nullptr;
  // With no default callback, the dialog opens in the last folder used.
  EXPECT_EQ(ouvre(autre.Chemin(), "points.txt"), autre.Chemin());
  // A folder given by the caller wins.
  o.InitialFolder = document.Chemin();
  ContextePlatform().DefaultFileFolder = [&] { return autre.Chemin(); };
  testsupport::EcritOctets(document.Fichier("a.cav"), "x");
  // InitialFolder takes precedence over a DefaultFileFolder that points elsewhere.
  EXPECT_EQ(ouvre(document.Chemin(), "a.cav"), document.Chemin());
}

TEST(QtDialogs, SablierImbrique) {
  QtDialogs d;
  ScopedDialogs garde(d);
  {
    // Two nested busy cursors show a wait cursor. Once both have left scope, no override cursor
    // remains.
    BusyCursor a;
    BusyCursor b;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The colour dialog opens on the colour and gives back the one accepted;
// the font dialog, scalable fonts only, opens on the font (a Windows face
// by the face standing for it) and gives back face, size and style bits,
// keeping the colour it was given.
TEST(QtDialogs, CouleurEtPolice) {
  QtDialogs d;
  QColor ouverte;
  QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<QColorDialog*>(w);
    if (!c) return false;
    ouverte = c->currentColor();
    c->setCurrentColor(QColor(10, 20, 30));
    c->accept();
    return true;
  });
  // Colours are 0x00BBGGRR, so 0x0000FF opens as pure red. The accepted QColor(10, 20, 30) comes
  // back as 0x1E140A: blue 30 = 0x1E, green 20 = 0x14, red 10 = 0x0A.
  EXPECT_EQ(d.ChooseColour(0x0000FF), std::optional<uint32_t>(0x1E140Au));
  EXPECT_EQ(ouverte, QColor(255, 0, 0));
  QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<QColorDialog*>(w);
    if (!c) return false;
    c->reject();
    return true;
  });
  EXPECT_EQ(d.ChooseColour(0), std::nullopt);

  QFont vue;
  bool scalables = false;
  QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<QFontDialog*>(w);
    if (!f) return false;
    vue = f->currentFont();
    scalables = f->testOption(QFontDialog::ScalableFonts);
    // The callback changes only the size and strike-out, so the returned choice keeps the bold and
    // italic it opened with.
    QFont choisie = f->currentFont();
    choisie.setPointSize(18);
    choisie.setStrikeOut(true);
    f->setCurrentFont(choisie);
    f->accept();
    return true;
  });
  const auto choix = d.ChooseFont(FontChoice{"Times New Roman", 12, kFontBold | kFontItalic, 0x00FF00});
  EXPECT_TRUE(scalables);
  // The dialog opens on FontFace's family for the Windows face, not on the face name itself.
  EXPECT_EQ(vue.family(), FontFace("Times New Roman"));
  EXPECT_TRUE(vue.bold() && vue.italic() && !vue.underline());
  ASSERT_TRUE(choix.has_value());
  EXPECT_EQ(choix->Size, 18);
  EXPECT_EQ(choix->Style, kFontBold | kFontItalic | kFontStrikeOut);
  // The colour is never shown in the font dialog and is returned unchanged.
  EXPECT_EQ(choix->Colour, 0x00FF00u);
  EXPECT_FALSE(choix->Name.empty());
}
