// The title-block editor driven by objectName: its text loaded from and
// written back to the stored lines (Cancel leaves them, OK on an empty editor
// stores an empty text), the old blocks through the QTextDocument and back,
// the outside readers of what it writes (unrtf, LibreOffice), the survey
// values of the context menu, the surveyors' dialog, the remembered font and
// the ruler's indents.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <fstream>

#include "foundation/codage.h"
#include "survey/operateur.h"
#include "tests/support/commande.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/oracles.h"
#include "tests/views/caracteres_rtf.h"
#include "tests/views/windows/outils_fenetres.h"
#include "views/contexte_views.h"
#include "views/ecriture_rtf.h"
#include "views/visu_rtf.h"
#include "views/windows/fiche_edition_cartouche.h"
#include "views/windows/texte_rtf_qt.h"

namespace {

using views::TFicheEditionCartouche;

// Fixture files of stored title blocks, read as lines by LignesDuFichier, one vector entry per
// line.
const std::string Dossier = std::string(GRAVELUNE_SOURCE_DIR) + "/tests/views/fixtures/rtf/";

using testsupport::LignesDuFichier;

// Rebuilds file text from stored lines, with a newline after each line, the last one included. It
// is used both for failure messages and for the file given to unrtf and LibreOffice.
std::string Joint(const std::vector<std::string>& lignes) {
  std::string t;
  for (const auto& l : lignes) t += l + "\n";
  return t;
}

template <class T>
T* Controle(const QObject& w, const char* nom) {
  T* t = w.findChild<T*>(QString::fromLatin1(nom));
  // A missing control is reported as a failure naming it, but the null pointer is still returned
  // to the caller.
  EXPECT_NE(t, nullptr) << nom;
  return t;
}

// The viewer's lines as texts.
std::vector<std::string> TextesVus(const std::vector<std::string>& lignes) {
  // Flattens each line of the viewer to the concatenation of its segments' texts, dropping
  // formats, so tests can compare plain text line by line.
  std::vector<std::string> t;
  for (const auto& l : views::LitTexteRTF(lignes).Lignes) {
    auto& s = t.emplace_back();
    for (const auto& seg : l->ListeTextes) s += seg->Texte;
  }
  return t;
}

// Compares the formatted characters two stored texts give in the viewer, so a round trip may
// rewrite the text as long as the result reads the same.
const auto Caracteres = testsupport::CaracteresRTF;

class EditionCartouche : public essaifenetres::Fenetres {
 protected:
  // Each test starts from the same remembered font and survey values.
  // FonteRetenueParLeCartoucheSuivant writes the font back into this shared context, and the menu
  // tests count these three values.
  EditionCartouche() {
    auto& c = views::ContexteViews().Cartouche;
    c.FonteCartouche = {"Times New Roman", 0, 10, {}};
    c.ListeValeursTopo = {"Echelle : 1/500", "Développement : 1234.5 m", "Topographes : ..."};
  }

  survey::TOperateur* Operateur(const std::string& nom) {
    auto o = std::make_unique<survey::TOperateur>();
    o->DesignOpe = nom;
    // operateurs_ owns the operator; the raw pointer returned lets a test set Selection directly.
    return operateurs_.Add(std::move(o));
  }

  // Types the text at the caret, line breaks as Enter.
  static void Tape(TFicheEditionCartouche& f, const QString& texte) {
    const QStringList lignes = texte.split('\n');
    for (int k = 0; k < lignes.size(); ++k) {
      // Each segment after the first opens a new block, so "a\nb" gives two paragraphs, as Enter
      // would, rather than a line break inside one block.
      if (k > 0) f.Editor->textCursor().insertBlock();
      f.Editor->insertPlainText(lignes[k]);
    }
  }

  survey::TListeOperateurs operateurs_;
};

TEST_F(EditionCartouche, AnnulerLaisseLeTexteEtOKSurVideStockeUnTexteVide) {
  const std::vector<std::string> origine = LignesDuFichier(Dossier + "cartouche_richedit.rtf");
  std::vector<std::string> lignes = origine;
  {
    TFicheEditionCartouche f(nullptr, lignes);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Edition d'un cartouche"));
    EXPECT_EQ(f.Editor->document()->firstBlock().text(), QStringLiteral("Plan du réseau"));
    Tape(f, "ajout");
    Controle<QToolButton>(f, "BoldButton")->click();
    // Leaving the scope destroys the dialog before lignes is compared.
    f.reject();
  }
  EXPECT_EQ(lignes, origine);

  std::vector<std::string> vide;
  {
    TFicheEditionCartouche f(nullptr, vide);
    EXPECT_TRUE(f.Editor->document()->isEmpty());
    Controle<QPushButton>(f, "OKBtn")->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
  }
  // Asserted first, because the next line indexes vide[0].
  ASSERT_FALSE(vide.empty());
  EXPECT_EQ(vide[0], "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036");
  EXPECT_EQ(vide.back(), "");
  // Even the text stored from an empty editor gives the viewer no lines.
  EXPECT_FALSE(views::TVisuRTF(vide, false).ADesLignes()) << Joint(vide);
}

// Old blocks through the QTextDocument: loaded, then saved unchanged, they
// read back in the viewer to the same formatted characters.
TEST_F(EditionCartouche, AnciensCartouchesParLeDocumentQt) {
  for (const char* fixture : {"cartouche_richedit", "cartouche_libreoffice"}) {
    SCOPED_TRACE(fixture);
    const std::vector<std::string> origine = LignesDuFichier(Dossier + fixture + ".rtf");
    QTextDocument document;
    views::ChargeTexteRTF(document, origine);
    const std::vector<std::string> ecrit = views::TexteRTFDuDocument(document);
    EXPECT_EQ(Caracteres(ecrit), Caracteres(origine)) << Joint(ecrit);
  }
  QTextDocument document;
  views::ChargeTexteRTF(document, LignesDuFichier(Dossier + "cartouche_richedit.rtf"));
  const QTextBlock titre = document.firstBlock();
  // The mask keeps only the horizontal part, since the alignment may also carry vertical flags.
  EXPECT_EQ(titre.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  const QTextCharFormat f = titre.begin().fragment().charFormat();
  EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
  EXPECT_EQ(f.fontPointSize(), 14);
  EXPECT_EQ(f.fontWeight(), QFont::Bold);
  // The fifth paragraph of the fixture is right-aligned.
  EXPECT_EQ(document.findBlockByNumber(4).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// Typed with the controls: a centred bold title, a line in red through the
// font dialog of the port, then read by the viewer, by unrtf and by
// LibreOffice when installed.
TEST_F(EditionCartouche, TexteTapeLuParLeVisualiseurEtLesLecteursExterieurs) {
  std::vector<std::string> lignes;
  {
    TFicheEditionCartouche f(nullptr, lignes);
    // The braces and the tab check the writer's escaping: an unescaped brace would open an RTF
    // group and lose the text.
    Tape(f, "Plan du gouffre\nSecond {ligne}\n\tfin");
    f.Editor->moveCursor(QTextCursor::Start);
    // Selects the whole first block, so bold and centring apply to the title only.
    f.Editor->moveCursor(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    Controle<QToolButton>(f, "BoldButton")->click();
    Controle<QToolButton>(f, "CenterAlign")->click();
    f.Editor->moveCursor(QTextCursor::NextBlock);
    f.Editor->moveCursor(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // The dialog's answer is queued before the click, because the click opens the font dialog and
    // reads it at once.
    scripte_.QueueFont(platform::FontChoice{"Arial", 12, 2, platform::RgbColour(255, 0, 0)});
    Controle<QToolButton>(f, "FontBtn")->click();
    Controle<QPushButton>(f, "OKBtn")->click();
  }
  const views::TTexteRTF lu = views::LitTexteRTF(lignes);
  ASSERT_EQ(lu.Lignes.size(), 3u) << Joint(lignes);
  EXPECT_EQ(lu.Lignes[0]->Alignmt, views::AlignCentre);
  EXPECT_TRUE(lu.Lignes[0]->ListeTextes[0]->UnFormat.Gras);
  const views::TFormat& second = lu.Lignes[1]->ListeTextes[0]->UnFormat;
  EXPECT_EQ(second.Police, "Arial");
  // A size of 12 reads back as Taille 24 in the viewer.
  EXPECT_EQ(second.Taille, 24);
  // The queued style gives italic and not bold.
  EXPECT_TRUE(second.Italique);
  EXPECT_FALSE(second.Gras);
  EXPECT_EQ(second.Couleur, platform::RgbColour(255, 0, 0));
  // The tab and the braces come back as plain characters.
  EXPECT_EQ(TextesVus(lignes), (std::vector<std::string>{"Plan du gouffre", "Second {ligne}", "\tfin"}));

  testsupport::DossierTemp dossier;
  const std::string fichier = dossier.Fichier("cartouche.rtf");
  {
    // Binary mode writes the lines exactly as joined, with no newline conversion.
    std::ofstream sortie(fichier, std::ios::binary);
    sortie << Joint(lignes);
  }
  if (testsupport::OraclesPresents({"unrtf"})) {
    // The path is single-quoted for the shell; stderr is dropped so only the text output is
    // searched.
    const std::string texte = testsupport::SortieCommande("unrtf --text '" + fichier + "' 2>/dev/null");
    for (const char* attendu : {"Plan du gouffre", "Second {ligne}", "fin"}) {
      EXPECT_NE(texte.find(attendu), std::string::npos) << "unrtf --text: " << attendu << "\n" << texte;
    }
  }
  if (testsupport::OraclesPresents({"soffice"})) {
    const std::string profil = dossier.Fichier("profil");
    // A profile inside the temporary folder keeps soffice off the user's own profile.
    testsupport::SortieCommande("soffice -env:UserInstallation=file://" + profil +
                                " --headless --convert-to html --outdir '" + dossier.Fichier("") + "' '" + fichier +
                                "' >/dev/null 2>&1");
    std::string html = testsupport::LitOctets(dossier.Fichier("cartouche.html"));
    // Newlines become spaces, so text the converter wrapped across lines still matches as one
    // phrase.
    std::replace(html.begin(), html.end(), '\n', ' ');
    // LibreOffice: the title bold and centred.
    const size_t titre = html.find("<b>Plan du gouffre</b>");
    ASSERT_NE(titre, std::string::npos) << "LibreOffice html: " << html;
    // Keeps the span from the last "<p" before the title up to the title, that is, the opening tag
    // of the title's paragraph, where the alignment attribute sits.
    const std::string paragraphe = html.substr(html.rfind("<p", titre), titre - html.rfind("<p", titre));
    EXPECT_NE(paragraphe.find("align=\"center\""), std::string::npos) << "LibreOffice html: " << paragraphe;
    EXPECT_NE(html.find("Second {ligne}"), std::string::npos) << "LibreOffice html: " << html;
    std::cout << "oracles: unrtf --text, soffice --convert-to html\n";
  }
}

TEST_F(EditionCartouche, ValeursTopoDuMenu) {
  std::vector<std::string> lignes;
  Operateur("Martel");
  TFicheEditionCartouche f(nullptr, lignes, &operateurs_);
  const QList<QAction*> entrees = Controle<QMenu>(f, "PopupValTopo")->actions();
  // One entry per survey value set in the fixture.
  ASSERT_EQ(entrees.size(), 3);
  EXPECT_EQ(entrees[1]->text(), QStringLiteral("Développement : 1234.5 m"));
  // One operator: the "Topographes : " value is pasted unchanged, at the
  // caret, and the clipboard keeps what it held.
  QApplication::clipboard()->setText(QStringLiteral("copié"));
  Tape(f, "A ");
  entrees[2]->trigger();
  // Entries are triggered as 2, then 1: each is inserted at the caret that the previous one left,
  // so the texts follow one another.
  entrees[1]->trigger();
  EXPECT_EQ(f.Editor->toPlainText(), QStringLiteral("A Topographes : ...Développement : 1234.5 m"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("copié"));
}

TEST_F(EditionCartouche, TopographesChoisisSurLaTroisiemeLigne) {
  Operateur("Martel");
  Operateur("Casteret");
  Operateur("Bouillon");
  std::vector<std::string> lignes;
  TFicheEditionCartouche f(nullptr, lignes, &operateurs_);
  Tape(f, "un\ndeux\ntrois\nquatre");
  QTextCursor c = f.Editor->textCursor();
  c.setPosition(f.Editor->document()->findBlockByNumber(2).position() + 2);
  f.Editor->setTextCursor(c);
  EXPECT_EQ(Controle<QLabel>(f, "StatusPanel")->text(), QStringLiteral("Ligne:   3   Col:   3"));
  QStringList listes;
  // A zero timer runs once the modal dialog's event loop has started inside PopupValTopoClick,
  // which blocks until the dialog closes.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<views::TChkTopoListDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Choix des noms des topographes"));
    for (int k = 0; k < d->ListeToposChk->count(); ++k) listes << d->ListeToposChk->item(k)->text();
    Controle<QPushButton>(*d, "TousBtn")->click();
    // The dialog lists names sorted, so item 1 is Casteret, although it was the second operator
    // added.
    d->ListeToposChk->item(1)->setCheckState(Qt::Unchecked);  // Casteret out
    Controle<QPushButton>(*d, "OKBtn")->click();
  });
  f.PopupValTopoClick(2);
  EXPECT_EQ(listes, (QStringList{"Bouillon", "Casteret", "Martel"}));
  // The names come in operator order (Martel before Bouillon), each on its own tab-indented line.
  // The whole value lands before the caret's line rather than at its column 3.
  EXPECT_EQ(f.Editor->toPlainText(),
            QStringLiteral("un\ndeux\nTopographes : \n\tMartel\n\tBouillon\ntrois\nquatre"));
  EXPECT_TRUE(operateurs_.UnOperateur(0)->Selection);
  EXPECT_FALSE(operateurs_.UnOperateur(1)->Selection);
}

// The dialog clears the flags when built and copies its checks to them on
// every close, Cancel included.
TEST_F(EditionCartouche, ChoixTopographesCopieLesCochesALaFermeture) {
  // B comes first in the operator list but sorts second in the dialog.
  Operateur("B")->Selection = true;
  Operateur("A");
  for (const bool ok : {false, true}) {
    views::TChkTopoListDlg d(nullptr, operateurs_);
    EXPECT_FALSE(operateurs_.UnOperateur(0)->Selection);
    d.TousBtn->click();
    // The flags follow the checks as soon as a button changes them, before any close.
    EXPECT_TRUE(operateurs_.UnOperateur(0)->Selection && operateurs_.UnOperateur(1)->Selection);
    d.AucunBtn->click();
    // Item 0 is A because the dialog sorts by name.
    d.ListeToposChk->item(0)->setCheckState(Qt::Checked);  // "A", the second operator
    ok ? d.accept() : d.reject();
    EXPECT_FALSE(operateurs_.UnOperateur(0)->Selection) << ok;
    EXPECT_TRUE(operateurs_.UnOperateur(1)->Selection) << ok;
  }
}

// After OK with the caret in Arial 14, the next title block types in Arial
// 14 (Liberation Sans through fontconfig).
TEST_F(EditionCartouche, FonteRetenueParLeCartoucheSuivant) {
  std::vector<std::string> premier;
  {
    TFicheEditionCartouche f(nullptr, premier);
    // Emitting the combo's signal stands for the user picking a family.
    emit f.FontName->textActivated(QStringLiteral("Arial"));
    f.FontSize->setValue(14);
    Tape(f, "Titre");
    Controle<QPushButton>(f, "OKBtn")->click();
  }
  EXPECT_EQ(views::ContexteViews().Cartouche.FonteCartouche.Nom, "Arial");
  EXPECT_EQ(views::ContexteViews().Cartouche.FonteCartouche.Taille, 14);
  std::vector<std::string> second;
  {
    TFicheEditionCartouche f(nullptr, second);
    const QTextCharFormat typage = f.Editor->currentCharFormat();
    EXPECT_EQ(typage.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(typage.fontPointSize(), 14);
    EXPECT_EQ(f.FontSize->value(), 14);
    EXPECT_EQ(f.FontName->currentText(), QStringLiteral("Arial"));
    Tape(f, "Suite");
    Controle<QPushButton>(f, "OKBtn")->click();
  }
  const std::string texte = Joint(second);
  // The font table names Arial, and \fs28 is 14 points in RTF half-points.
  EXPECT_NE(texte.find("{\\f0\\fnil\\fcharset0 Arial;}"), std::string::npos) << texte;
  EXPECT_NE(texte.find("\\fs28 Suite\\par"), std::string::npos) << texte;
  // An uninstalled remembered font gives the toolkit's default.
  views::ContexteViews().Cartouche.FonteCartouche = {"", 0, 0, {}};
  std::vector<std::string> troisieme;
  TFicheEditionCartouche f(nullptr, troisieme);
  // The family compared is the application's default font.
  EXPECT_EQ(f.Editor->currentCharFormat().fontFamilies().toStringList().value(0), QApplication::font().family());
}

void Glisse(QWidget* marqueur, int dx) {
  // The press lands at the marker's horizontal middle, 5 pixels down, in the marker's own
  // coordinates.
  const QPointF p(marqueur->width() / 2, 5);
  QMouseEvent appui(QEvent::MouseButtonPress, p, marqueur->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(marqueur, &appui);
  const QPointF q = p + QPointF(dx, 0);
  QMouseEvent deplace(QEvent::MouseMove, q, marqueur->mapToGlobal(q), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(marqueur, &deplace);
  // The release is sent at the press point, not at q, so the marker's final place comes from the
  // move event.
  QMouseEvent relache(QEvent::MouseButtonRelease, p, marqueur->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(marqueur, &relache);
}

// The ruler's drags give the indents in points (from the marker pixels by
// 3/4, truncated), written as \fi, \li, \ri.
TEST_F(EditionCartouche, RegleDonneLesRetraitsDesFormules) {
  std::vector<std::string> lignes;
  TFicheEditionCartouche f(nullptr, lignes);
  // Shown so that the layout gives the ruler and markers real widths; contentsRect would otherwise
  // not reflect the laid-out size.
  f.show();
  Tape(f, "Un paragraphe en retrait");
  QLabel* premier = Controle<QLabel>(f, "FirstInd");
  QLabel* gauche = Controle<QLabel>(f, "LeftInd");
  QLabel* droit = Controle<QLabel>(f, "RightInd");
  // Half a marker's width; the expected values measure from the marker's middle.
  const int ofs = premier->width() / 2;
  const int largeur = f.Ruler->contentsRect().width();
  EXPECT_EQ(premier->x(), 2);
  EXPECT_EQ(droit->x(), largeur - 6 - 6);

  const int x1 = premier->x() + 40;
  Glisse(premier, 40);
  // For example, with markers 12 pixels wide, ofs is 6 and x1 is 42, so (42 + 6 - 6) × 3/4 = 31.5
  // truncates to 31 points.
  const int attenduPremier = static_cast<int>((x1 + ofs - 6) * 3.0 / 4.0);
  EXPECT_EQ(f.PremierRetrait(), attenduPremier);
  // Only the first-line marker moved, so the left marker still sits at 2, and the left indent is
  // its position in points minus the first-line indent.
  EXPECT_EQ(f.RetraitGauche(), static_cast<int>((2 + ofs - 6) * 3.0 / 4.0) - attenduPremier);

  const int x2 = gauche->x() + 24;
  Glisse(gauche, 24);
  const int attenduGauche = static_cast<int>((x2 + ofs - 6) * 3.0 / 4.0) - attenduPremier;
  EXPECT_EQ(f.RetraitGauche(), attenduGauche);
  // Dragging the left marker leaves the first-line indent as it was.
  EXPECT_EQ(f.PremierRetrait(), attenduPremier);

  const int x3 = droit->x() - 30;
  Glisse(droit, -30);
  // The right indent is measured from the ruler's right edge, minus 12.
  const int attenduDroit = static_cast<int>((largeur + ofs - x3 - 2) * 3.0 / 4.0) - 12;
  EXPECT_EQ(f.RetraitDroit(), attenduDroit);
  // The markers placed again from the paragraph.
  EXPECT_EQ(premier->x(), static_cast<int>(attenduPremier * 4.0 / 3.0) + 2);
  EXPECT_EQ(gauche->x(), static_cast<int>((attenduGauche + attenduPremier) * 4.0 / 3.0) + 2);

  Controle<QPushButton>(f, "OKBtn")->click();
  // Rich text twips: \li the other lines, \fi the first from them.
  const std::string texte = Joint(lignes);
  // RTF counts 20 twips a point. \li holds the first-line indent plus the left indent, and \fi the
  // negative of the left indent, which puts the first line back at PremierRetrait.
  const std::string attendu = "\\pard\\fi" + std::to_string(-attenduGauche * 20) + "\\li" +
                              std::to_string((attenduPremier + attenduGauche) * 20) + "\\ri" +
                              std::to_string(attenduDroit * 20);
  EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
}

}  // namespace
