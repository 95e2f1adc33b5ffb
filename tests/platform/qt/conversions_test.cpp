// The text and colour conversions between the program and Qt, and a user's
// text as the caption of every kind of control that reads shortcut marks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

#include "platform/qt/conversions_qt.h"
#include "tests/support/legendes_qt.h"

using platform::qt::CouleurQt;
using platform::qt::CouleurWindows;
using platform::qt::Q;
using platform::qt::SansRaccourci;
using platform::qt::VersStd;

TEST(ConversionsQt, TexteUtf8AllerRetour) {
  const std::string texte = "Gouffre de l’Œil — éèàçù °";
  const QString q = Q(texte);
  // Characters, not bytes: the accents are decoded.
  EXPECT_EQ(q.size(), 26);
  EXPECT_EQ(q.at(13), QChar(0x0152));  // Œ
  EXPECT_EQ(VersStd(q), texte);
  EXPECT_EQ(VersStd(Q(std::string_view("ab\0c", 4))), std::string("ab\0c", 4));
  EXPECT_TRUE(Q("").isEmpty());
}

TEST(ConversionsQt, CouleurWindowsRougeDansLOctetBas) {
  // 0x00BBGGRR
  const QColor c = CouleurQt(0x00123456);
  EXPECT_EQ(c.red(), 0x56);
  EXPECT_EQ(c.green(), 0x34);
  EXPECT_EQ(c.blue(), 0x12);
  EXPECT_EQ(c.alpha(), 255);
  EXPECT_EQ(CouleurQt(0x0000FF), QColor(Qt::red));
  EXPECT_EQ(CouleurWindows(QColor(Qt::blue)), 0xFF0000u);
  for (uint32_t w : {0x000000u, 0xFFFFFFu, 0x32CD32u, 0x123456u, 0xC0C0C0u}) EXPECT_EQ(CouleurWindows(CouleurQt(w)), w);
  // The high byte of a Windows value is not a colour.
  EXPECT_EQ(CouleurWindows(CouleurQt(0x01808080)), 0x808080u);
}

// Each kind of control that reads '&' as the mark of its shortcut, given a
// user's name through SansRaccourci: the name shown as it stands, no
// shortcut.  The program's own caption, given as it stands, keeps its mark:
// the reading tells a mark from a shown '&'.  A plain label reads no mark and
// takes the name as it stands.
TEST(ConversionsQt, NomDUtilisateurSansRaccourciDansChaqueControle) {
  using testsupport::Legende;
  using testsupport::LegendeDe;
  QWidget fenetre;
  QMenu menu(&fenetre);
  QMenuBar barre(&fenetre);
  QTabWidget onglets(&fenetre);
  QLineEdit compagnon(&fenetre);
  const struct Cas {
    const char* controle;
    std::function<Legende(const QString&)> legende;
  } controles[] = {
      {"bouton", [&](const QString& t) { return LegendeDe(new QPushButton(t, &fenetre)); }},
      {"bouton radio", [&](const QString& t) { return LegendeDe(new QRadioButton(t, &fenetre)); }},
      {"case à cocher", [&](const QString& t) { return LegendeDe(new QCheckBox(t, &fenetre)); }},
      {"bouton d'outil",
       [&](const QString& t) {
         auto* b = new QToolButton(&fenetre);
         b->setText(t);
         return LegendeDe(b);
       }},
      {"groupe", [&](const QString& t) { return LegendeDe(new QGroupBox(t, &fenetre)); }},
      {"action de menu", [&](const QString& t) { return LegendeDe(&menu, menu.addAction(t)); }},
      {"titre de menu", [&](const QString& t) { return LegendeDe(&barre, barre.addMenu(t)->menuAction()); }},
      {"onglet", [&](const QString& t) { return LegendeDe(&onglets, onglets.addTab(new QWidget, t)); }},
      {"étiquette avec compagnon",
       [&](const QString& t) {
         auto* l = new QLabel(t, &fenetre);
         l->setBuddy(&compagnon);
         return LegendeDe(l);
       }},
  };
  const std::string noms[] = {"Salle A&B", "&Puits", "R&&D", "Fin &", "A & B", "Sans marque"};
  for (const Cas& c : controles) {
    for (const std::string& nom : noms)
      EXPECT_EQ(c.legende(SansRaccourci(nom)), (Legende{Q(nom), {}})) << c.controle << " : " << nom;
    EXPECT_EQ(c.legende(Q("&Fichier")), (Legende{"Fichier", QKeySequence(Qt::ALT | Qt::Key_F)})) << c.controle;
  }
  for (const std::string& nom : noms) EXPECT_EQ(LegendeDe(new QLabel(Q(nom), &fenetre)).montre, Q(nom)) << nom;
}
