// The layout editor windows driven by their controls' objectNames under the
// offscreen platform, the item dialogs scripted through the views' ports and
// the editor's own hooks: the close logic, the buttons' enabling, placing and
// cancelling, the north arrow's year, the gestures without Ctrl, the
// vertical scales, title blocks and images refused (an SVG document past
// its bound among them), the image resize rule, the masks and the flags
// held for the window's life.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/contexte_motifs.h"
#include "drawing/liste_mtf.h"
#include "drawing/symbole.h"
#include "foundation/bornes_import.h"
#include "foundation/contexte_foundation.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_raster.h"
#include "survey/operateur.h"
#include "survey/reseau.h"
#include "tests/support/documents_svg.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/vue_mep.h"
#include "tests/views/windows/outils_fenetres.h"
#include "views/contexte_views.h"
#include "views/dessins_mep.h"
#include "views/dessins_mep_images.h"
#include "views/mise_en_page_semis.h"
#include "views/objets_mise_en_page.h"
#include "views/visu_rtf.h"
#include "views/windows/fiche_edit_mep.h"
#include "views/windows/fiche_edition_cartouche.h"

namespace {

using namespace essaifenetres;
using views::TFicheEditMEP;
using views::TFicheEditMEPAlti;
using views::TMiseEnPageSemis;

const std::vector<std::string> TexteGrotte = {"{\\rtf1\\fs40 Grotte de l'Olivier\\par}"};

class EditeurMep : public Fenetres {
 protected:
  EditeurMep() {
    // 100 dots per inch keeps the preview small.
    testviews::PageA4Courante(formats_, 100);
    auto& imp = foundation::ContexteFoundation().Impression;
    imp.EchellePrn = 1000;
    pages = std::make_unique<TMiseEnPageSemis>(nullptr, 1000);
    pages->DefautMep->Echelle = 1000;
    pages->EditionMep = std::make_unique<views::TMiseEnPage>();
    views::CopieMiseEnPage(*pages->DefautMep, *pages->EditionMep, false);
  }

  template <class F = TFicheEditMEP>
  std::unique_ptr<F> Ouvre() {
    auto f = views::TFicheGraphique::Cree<F>(survey::ReseauDuDocument(), *pages);
    f->resize(1200, 800);
    f->show();
    QApplication::processEvents();
    return f;
  }

  views::TMiseEnPage& Mep() { return *pages->EditionMep; }

  // A mouse event of the paint box at p.
  static void Souris(TFicheEditMEP& f, QEvent::Type type, QPoint p, Qt::MouseButton b = Qt::LeftButton,
                     Qt::KeyboardModifiers m = Qt::NoModifier) {
    const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : b;
    QMouseEvent e(type, QPointF(p), f.BaseDessin->mapToGlobal(QPointF(p)), type == QEvent::MouseMove ? Qt::NoButton : b,
                  boutons, m);
    QApplication::sendEvent(f.BaseDessin, &e);
  }
  static void Molette(TFicheEditMEP& f, QPoint p, int angle, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWheelEvent e(QPointF(p), f.BaseDessin->mapToGlobal(QPointF(p)), QPoint(), QPoint(0, angle), Qt::NoButton, m,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.BaseDessin, &e);
  }
  static void Touche(TFicheEditMEP& f, QEvent::Type type, Qt::KeyboardModifiers m) {
    QKeyEvent e(type, Qt::Key_Control, m);
    QApplication::sendEvent(&f, &e);
  }
  // A new object placed where the mouse is released.
  static void Place(TFicheEditMEP& f, QToolButton* bouton, QPoint p) {
    Souris(f, QEvent::MouseMove, p);
    bouton->click();
    Souris(f, QEvent::MouseMove, p + QPoint(1, 1));
    Souris(f, QEvent::MouseMove, p);
    Souris(f, QEvent::MouseButtonRelease, p);
  }
  static int ObjetsDessin(TFicheEditMEP& f) { return f.Noyau().LeCalque(odDessin).NombreObjets(); }

  views::TListeFormatsPapier formats_;
  std::unique_ptr<TMiseEnPageSemis> pages;
  // Images load from disk.
  platform::QtRasterLoader images_;
  platform::ScopedRasterLoader gardeImages_{images_};
};

// The close logic: OK without change is Cancel, a renaming alone is OK with
// the new name, Cancel after a change asks and "Non" keeps the window open;
// the draw-everything and layout-editing flags last exactly as long.
TEST_F(EditeurMep, Fermeture) {
  struct Cas {
    const char* nom;
    std::function<void(TFicheEditMEP&)> prepare;
    const char* bouton;
    std::vector<platform::Answer> reponses;
    bool ferme;
    int resultat;
    const char* design;
  };
  const Cas cas[] = {
      {"OK sans changement", [](TFicheEditMEP&) {}, "OKBtn", {}, true, QDialog::Rejected, "Plan"},
      {"OK après renommage", [](TFicheEditMEP& f) { f.EditDesign->setText("Plan au 1000e"); }, "OKBtn", {}, true,
       QDialog::Accepted, "Plan au 1000e"},
      {"Annuler sans changement", [](TFicheEditMEP&) {}, "AnnuleBtn", {}, true, QDialog::Rejected, "Plan"},
      {"Annuler après un masque, Non", [](TFicheEditMEP& f) { f.MasquesBtn->click(), f.MasquePlusBtn->click(); },
       "AnnuleBtn", {platform::Answer::No}, false, 0, "Plan"},
      {"Annuler après un masque, Oui", [](TFicheEditMEP& f) { f.MasquesBtn->click(), f.MasquePlusBtn->click(); },
       "AnnuleBtn", {platform::Answer::Yes}, true, QDialog::Rejected, "Plan"},
  };
  for (const Cas& c : cas) {
    Mep().Design = "Plan";
    Mep().ListeMasquesMep.Clear();
    const size_t avant = scripte_.Log().size();
    auto f = Ouvre();
    EXPECT_TRUE(drawing::ContexteDrawing().Dessin.Affichage.ToutDessiner) << c.nom;
    EXPECT_TRUE(views::ContexteViews().Visu.EditeurMepOuvert) << c.nom;
    EXPECT_EQ(f->EditDesign->text().toStdString(), "Plan") << c.nom;
    c.prepare(*f);
    for (platform::Answer r : c.reponses) scripte_.QueueAnswer(r);
    f->findChild<QPushButton*>(c.bouton)->click();
    EXPECT_EQ(!f->isVisible(), c.ferme) << c.nom;
    if (c.ferme) EXPECT_EQ(f->result(), c.resultat) << c.nom;
    EXPECT_EQ(Mep().Design, c.design) << c.nom;
    const auto& log = scripte_.Log();
    EXPECT_EQ(log.size() - avant, c.reponses.size()) << c.nom;
    if (!c.reponses.empty()) EXPECT_EQ(log.back().text, "Voulez-vous abandonner cette mise en page ?") << c.nom;
    EXPECT_EQ(drawing::ContexteDrawing().Dessin.Affichage.ToutDessiner, !c.ferme) << c.nom;
    f.reset();
    // Destroyed without closing, too: the flags are back.
    EXPECT_FALSE(drawing::ContexteDrawing().Dessin.Affichage.ToutDessiner) << c.nom;
    EXPECT_FALSE(views::ContexteViews().Visu.EditeurMepOuvert) << c.nom;
  }
}

// The arrow, scale-bar and legend buttons are disabled while their item
// exists and enabled again once it is erased (with the erase question);
// EffaceBtn is disabled with no item; a creation button pressed during a
// placement removes the object being placed and its item.
TEST_F(EditeurMep, BoutonsEtPlacement) {
  auto& ports = views::ContexteViews().Ports;
  ports.ChoixLongueurEchelle = [](int32_t, int32_t) { return std::optional<int32_t>(100); };
  auto f = Ouvre();
  f->EditeurListeMotifs = [](views::TMotifsMep& m) {
    m.TitreListe = "Légende";
    return true;
  };
  EXPECT_FALSE(f->EffaceBtn->isEnabled());
  struct Cas {
    const char* nom;
    QToolButton* bouton;
    std::function<bool()> present;
    const char* question;
  };
  const Cas cas[] = {
      {"flèche", f->FlecheBtn, [&] { return Mep().FlecheN && !Mep().FlecheN->EstNul(); },
       "Voulez-vous effacer la flèche Nord ?"},
      {"échelle", f->EchelleBtn, [&] { return Mep().EchelleGraph && !Mep().EchelleGraph->EstNul(); },
       "Voulez-vous effacer l'échelle graphique horizontale ?"},
      {"légende", f->ListeMotifsBtn, [&] { return Mep().MotifsMep && !Mep().MotifsMep->EstNul(); },
       "Voulez-vous effacer la liste des motifs ?"},
  };
  const QPoint p(400, 300);
  for (const Cas& c : cas) {
    ASSERT_TRUE(c.bouton->isEnabled()) << c.nom;
    Place(*f, c.bouton, p);
    EXPECT_TRUE(c.present()) << c.nom;
    EXPECT_EQ(ObjetsDessin(*f), 1) << c.nom;
    EXPECT_FALSE(c.bouton->isEnabled()) << c.nom;
    EXPECT_TRUE(f->EffaceBtn->isEnabled()) << c.nom;
    EXPECT_FALSE(f->DeplaceEnCours) << c.nom;
    // Erased: "Non" keeps it, "Oui" removes it.
    for (platform::Answer r : {platform::Answer::No, platform::Answer::Yes}) {
      f->EffaceBtn->click();
      ASSERT_TRUE(f->EffaceBtn->isChecked()) << c.nom;
      scripte_.QueueAnswer(r);
      Souris(*f, QEvent::MouseButtonPress, p);
      Souris(*f, QEvent::MouseButtonRelease, p);
      EXPECT_EQ(scripte_.Log().back().text, c.question) << c.nom;
      EXPECT_EQ(c.present(), r == platform::Answer::No) << c.nom;
      if (r == platform::Answer::No) f->EffaceBtn->click();
    }
    EXPECT_EQ(ObjetsDessin(*f), 0) << c.nom;
    EXPECT_TRUE(c.bouton->isEnabled()) << c.nom;
    EXPECT_FALSE(f->EffaceBtn->isEnabled()) << c.nom;
  }
  // A placement cancelled by another creation button: no object, no item,
  // and the second button did nothing else (no title-block editor).
  int editions = 0;
  f->EditeurCartouche = [&](std::vector<std::string>&) { return ++editions, false; };
  Souris(*f, QEvent::MouseMove, p);
  f->EchelleBtn->click();
  ASSERT_TRUE(f->DeplaceEnCours);
  EXPECT_EQ(f->Noyau().ObjetEdite, f->ObjetSelecte);
  f->CartoucheBtn->click();
  EXPECT_FALSE(f->DeplaceEnCours);
  EXPECT_TRUE(Mep().EchelleGraph->EstNul());
  EXPECT_EQ(ObjetsDessin(*f), 0);
  EXPECT_EQ(f->Noyau().ObjetEdite, nullptr);
  EXPECT_EQ(editions, 0);
  EXPECT_TRUE(f->EchelleBtn->isEnabled());
  EXPECT_FALSE(f->EchelleBtn->isChecked());
}

// The year of a magnetic north: 1987 is 87, 2024 is 24, 2000 is 100 shown
// "00"; an arrow without "_" opens no dialog and keeps -1.  A remembered
// arrow of a library since closed falls back to the first built-in arrow; a
// library arrow of no length keeps the current height.
TEST_F(EditeurMep, AnneeEtSymboleDeLaFleche) {
  drawing::ContexteMotifs& m = drawing::Motifs();
  auto& etat = views::ContexteViews().EditeurMep;
  int dialogues = 0;
  int annee = 0;
  views::ContexteViews().Ports.ChoixAnnee = [&](int) { return ++dialogues, std::optional<int>(annee); };
  struct Cas {
    const char* nom;
    drawing::TSymbole* symbole;
    int annee;
    int32_t largeur;
    const char* texte;
    int dialogues;
  };
  const Cas cas[] = {
      {"1987", m.FlecheNordMag.get(), 1987, 87, "Nm 87", 1},
      {"2024", m.FlecheNordMag.get(), 2024, 24, "Nm 24", 1},
      {"2000", m.FlecheNordMag.get(), 2000, 100, "Nm 00", 1},
      {"sans _", m.FlecheNordGeo.get(), 1987, -1, "N", 0},
  };
  for (const Cas& c : cas) {
    Mep().FlecheN.reset();
    etat.SymboleFleche = c.symbole;
    dialogues = 0;
    annee = c.annee;
    auto f = Ouvre();
    Place(*f, f->FlecheBtn, {300, 300});
    ASSERT_TRUE(Mep().FlecheN) << c.nom;
    EXPECT_EQ(Mep().FlecheN->Largeur, c.largeur) << c.nom;
    EXPECT_EQ(Mep().FlecheN->FlecheSymb, c.symbole) << c.nom;
    EXPECT_EQ(views::CreeTexteFlecheN(c.symbole->TexteSymbol, Mep().FlecheN->Largeur), c.texte) << c.nom;
    EXPECT_EQ(dialogues, c.dialogues) << c.nom;
    EXPECT_FALSE(f->FlecheBtn->isEnabled()) << c.nom;
  }
  // A symbol of a library no longer open.
  {
    auto perdu = std::make_unique<drawing::TSymbFlecheN>();
    etat.SymboleFleche = perdu.get();
    perdu.reset();
    EXPECT_EQ(views::SymboleFlecheCourant(), m.FlecheNordGeo.get());
  }
  // A library arrow without any element has no length.
  drawing::tListeMtf bib;
  auto* vide = static_cast<drawing::TSymbole*>(bib.ListeFlNord.AjouteObjet(std::make_unique<drawing::TSymbFlecheN>()));
  views::ContexteViews().Ports.BibliothequeDocument = [&] { return &bib; };
  etat.SymboleFleche = vide;
  EXPECT_EQ(views::SymboleFlecheCourant(), vide);
  Mep().FlecheN.reset();
  auto f = Ouvre();
  Place(*f, f->FlecheBtn, {300, 300});
  ASSERT_TRUE(Mep().FlecheN);
  EXPECT_EQ(Mep().FlecheN->FlecheSymb, vide);
  EXPECT_EQ(Mep().FlecheN->Hauteur, Mep().Echelle);
  f.reset();
  views::ContexteViews().Ports.BibliothequeDocument = nullptr;
}

// Without Ctrl, a press-drag-release of either button and the wheel pan and
// zoom the view only: every item's origin stays.
TEST_F(EditeurMep, SansCtrlLaVueSeulementBouge) {
  Mep().ListeCartouches.Add(std::make_unique<views::TCartouche>())->Lignes = TexteGrotte;
  views::TCartouche* c = Mep().ListeCartouches.First();
  // Layout units are thousandths of a dot of 1200 dpi: 12 of them a dot of
  // this 100 dpi preview.
  c->XOrig = 2400000;
  c->YOrig = 7200000;
  auto r = std::make_unique<views::TObjetGraphique>();
  Mep().EchelleGraph = std::make_unique<views::TObjetGraphique>();
  Mep().EchelleGraph->Largeur = 100;
  Mep().EchelleGraph->Hauteur = 1;
  Mep().EchelleGraph->XOrig = 3600000;
  Mep().EchelleGraph->YOrig = 3600000;
  auto f = Ouvre();
  ASSERT_EQ(ObjetsDessin(*f), 2);
  const auto ecran = [](const views::TObjetGraphique& o) {
    const foundation::TPoint e = views::MepVersEcran(o.XOrig, o.YOrig);
    return QPoint(e.X, e.Y);
  };
  const double echelle = foundation::ContexteFoundation().Vue.EchelleVue;
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
    for (const QPoint debut : {ecran(*c), ecran(*Mep().EchelleGraph)}) {
      Souris(*f, QEvent::MouseButtonPress, debut, b);
      for (int i = 1; i <= 5; ++i) Souris(*f, QEvent::MouseMove, debut + QPoint(20 * i, 10 * i), b);
      Souris(*f, QEvent::MouseButtonRelease, debut + QPoint(100, 50), b);
    }
  }
  Molette(*f, {300, 300}, 120);
  Molette(*f, {300, 300}, -240);
  EXPECT_NE(foundation::ContexteFoundation().Vue.EchelleVue, echelle);
  EXPECT_EQ(c->XOrig, 2400000);
  EXPECT_EQ(c->YOrig, 7200000);
  EXPECT_EQ(Mep().EchelleGraph->XOrig, 3600000);
  EXPECT_EQ(Mep().EchelleGraph->YOrig, 3600000);
  EXPECT_FALSE(Mep().ModifMEP);
  // With Ctrl the title block follows the drag.
  const QPoint p = ecran(*c);
  Souris(*f, QEvent::MouseButtonPress, p + QPoint(5, -5), Qt::LeftButton, Qt::ControlModifier);
  Souris(*f, QEvent::MouseMove, p + QPoint(65, -5), Qt::LeftButton, Qt::ControlModifier);
  Souris(*f, QEvent::MouseButtonRelease, p + QPoint(65, -5), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_NEAR((c->XOrig - 2400000) * foundation::ContexteFoundation().Vue.EchelleVue / 1000.0, 60, 2);
  EXPECT_EQ(Mep().EchelleGraph->XOrig, 3600000);
  EXPECT_TRUE(Mep().ModifMEP);
}

// The editor opens on its page fitted; "+" then "[ ]" gives it back, and
// the wheel far out keeps the page in sight.
TEST_F(EditeurMep, ToutRendLaPageAjustee) {
  auto f = Ouvre();
  ASSERT_TRUE(f->Noyau().PageAjustee());
  const views::TParamZoom ajustee = f->Noyau().VueCourante();
  f->ButtonPlus->click();
  EXPECT_NE(f->Noyau().VueCourante(), ajustee);
  f->ButtonTotal->click();
  EXPECT_TRUE(f->Noyau().PageAjustee());
  EXPECT_EQ(f->Noyau().VueCourante(), ajustee);
  for (int i = 0; i < 20; ++i) Molette(*f, {30, 30}, -120);
  const auto& v = foundation::ContexteFoundation().Vue;
  EXPECT_GE(v.EchelleVue,
            views::TNoyauPage::EchelleAjustee(f->Noyau().LargeurBoite(), f->Noyau().HauteurBoite()) / 2 - 1e-9);
  // The page's middle is on the paint box.
  const double x = (v.LargeurRaster / 2.0 - v.XDebVue) * v.EchelleVue;
  const double y = (v.YDebVue - v.HauteurRaster / 2.0) * v.EchelleVue;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, f->Noyau().LargeurBoite());
  EXPECT_GT(y, 0);
  EXPECT_LT(y, f->Noyau().HauteurBoite());
}

// "Cartouche" opens the title-block editor with the document's surveyors:
// "Topographes : ..." opens their choice, whose names go into the block.
TEST_F(EditeurMep, CartoucheAvecLesTopographesDuDocument) {
  survey::TReseau reseau;
  for (const char* nom : {"Martel", "Casteret"}) {
    auto o = std::make_unique<survey::TOperateur>();
    o->DesignOpe = nom;
    reseau.ListeOperateurs.Add(std::move(o));
  }
  views::ContexteViews().Cartouche.ListeValeursTopo = {"Echelle : 1/1000", "Topographes : ..."};
  auto f = Ouvre();
  QStringList proposes;
  bool editeurOuvert = false;
  QTimer::singleShot(0, [&] {
    auto* c = qobject_cast<views::TFicheEditionCartouche*>(QApplication::activeModalWidget());
    ASSERT_NE(c, nullptr);
    editeurOuvert = true;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<views::TChkTopoListDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      for (int k = 0; k < d->ListeToposChk->count(); ++k) proposes << d->ListeToposChk->item(k)->text();
      d->TousBtn->click();
      d->OKBtn->click();
    });
    c->PopupValTopoClick(1);
    c->OKBtn->click();
  });
  Place(*f, f->CartoucheBtn, {400, 300});
  ASSERT_TRUE(editeurOuvert);
  EXPECT_EQ(proposes, (QStringList{"Casteret", "Martel"}));
  ASSERT_EQ(Mep().ListeCartouches.Count(), 1);
  std::string texte;
  for (const auto& l : views::LitTexteRTF(Mep().ListeCartouches.First()->Lignes).Lignes)
    for (const auto& seg : l->ListeTextes) texte += seg->Texte + "|";
  EXPECT_NE(texte.find("Topographes : "), std::string::npos) << texte;
  EXPECT_NE(texte.find("Martel"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Casteret"), std::string::npos) << texte;
}

// Vertical scales: a new one on a layout whose step is under 200 preview
// pixels is 200 long; its ends cannot be dragged to LMin or below; Ctrl
// shows the red end zones and Ctrl + right click toggles ChiffreDr.
TEST_F(EditeurMep, EchellesVerticales) {
  int dialogues = 0;
  views::ContexteViews().Ports.EchelleVerticale = [&](views::TListeEchVert& l, bool edition) {
    ++dialogues;
    EXPECT_FALSE(edition);
    l.PasEchelle = 1;
    return true;
  };
  auto f = Ouvre<TFicheEditMEPAlti>();
  EXPECT_TRUE(f->FlecheBtn->isHidden());
  EXPECT_TRUE(f->ImageFleches->isHidden());
  EXPECT_FALSE(f->EchelleVBtn->isHidden());
  // In the middle of the paint box, where "+" zooms.
  const QPoint milieu(f->Noyau().LargeurBoite() / 2, f->Noyau().HauteurBoite() / 2);
  Place(*f, f->EchelleVBtn, milieu);
  ASSERT_TRUE(Mep().EchellesVert);
  ASSERT_EQ(Mep().EchellesVert->Count(), 1);
  views::TEchelleVert* e = Mep().EchellesVert->First();
  EXPECT_EQ(dialogues, 1);
  EXPECT_EQ(Mep().EchellesVert->LMin, 200);
  EXPECT_EQ(e->Longueur, 200);
  EXPECT_TRUE(f->EffaceBtn->isEnabled());
  auto* d = dynamic_cast<views::TDessinEchelleV*>(f->Noyau().LeCalque(odDessin).UnObjetDessin(0));
  ASSERT_NE(d, nullptr);
  // The editor opens on the whole page, where the end zones (60 by 90 dots
  // of 1200 dpi) are a few pixels: "+" zooms in about the middle until they
  // are a few tens of pixels wide.
  for (int i = 0; i < 40; ++i) {
    const foundation::TPoint g = views::MepVersEcran(d->RectCaptHt.Left, d->RectCaptHt.Top);
    const foundation::TPoint dr = views::MepVersEcran(d->RectCaptHt.Right, d->RectCaptHt.Bottom);
    if (dr.X - g.X >= 40) break;
    f->ButtonPlus->click();
  }
  // Ctrl held: both end zones outlined in red on the drawing.
  const auto rouges = [&] {
    const QImage& im = dynamic_cast<const platform::QtCanvas&>(*f->Noyau().BmpDessin).Image();
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) n += im.pixel(x, y) == qRgb(255, 0, 0);
    return n;
  };
  const int avant = rouges();
  Touche(*f, QEvent::KeyPress, Qt::ControlModifier);
  EXPECT_TRUE(f->Capturer);
  EXPECT_TRUE(d->CaptureActive);
  EXPECT_GT(rouges(), avant + 20);
  // An end dragged shorter is refused, longer is taken: the grip is the
  // zone's middle, 45 dots inside the end, so the cursor goes up past the
  // zone's height before the scale grows.
  const foundation::TPoint haut = views::MepVersEcran((d->RectCaptHt.Left + d->RectCaptHt.Right) / 2,
                                                      (d->RectCaptHt.Top + d->RectCaptHt.Bottom) / 2);
  const QPoint h(haut.X, haut.Y);
  Souris(*f, QEvent::MouseButtonPress, h, Qt::LeftButton, Qt::ControlModifier);
  Souris(*f, QEvent::MouseMove, h + QPoint(0, 30), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(e->Longueur, 200);
  Souris(*f, QEvent::MouseMove, h + QPoint(0, -120), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_GT(e->Longueur, 200);
  Souris(*f, QEvent::MouseButtonRelease, h + QPoint(0, -120), Qt::LeftButton, Qt::ControlModifier);
  // Ctrl + right click: the figures change side, twice back.
  for (bool attendu : {true, false}) {
    const foundation::TPoint c = views::MepVersEcran(e->XOrig, e->YOrig);
    Souris(*f, QEvent::MouseButtonPress, {c.X + 2, c.Y - 20}, Qt::RightButton, Qt::ControlModifier);
    Souris(*f, QEvent::MouseButtonRelease, {c.X + 2, c.Y - 20}, Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(e->ChiffreDr, attendu);
  }
  Touche(*f, QEvent::KeyRelease, Qt::NoModifier);
  EXPECT_FALSE(f->Capturer);
  EXPECT_FALSE(d->CaptureActive);
  EXPECT_EQ(rouges(), avant);
  // The second scale does not ask the step again.
  Place(*f, f->EchelleVBtn, {500, 400});
  EXPECT_EQ(dialogues, 1);
  EXPECT_EQ(Mep().EchellesVert->Count(), 2);
}

// A new title block whose text formats to no line is not added, nor a
// cancelled one; an image that does not load says so and adds nothing.
TEST_F(EditeurMep, CartouchesEtImagesRefuses) {
  auto f = Ouvre();
  struct Cas {
    const char* nom;
    bool ok;
    std::vector<std::string> lignes;
    int cartouches;
  };
  const Cas cas[] = {
      {"annulé", false, TexteGrotte, 0},
      {"vide", true, {}, 0},
      {"sans ligne", true, {"{\\rtf1}"}, 0},
      {"Grotte", true, TexteGrotte, 1},
  };
  for (const Cas& c : cas) {
    f->EditeurCartouche = [&](std::vector<std::string>& l) { return l = c.lignes, c.ok; };
    Place(*f, f->CartoucheBtn, {300, 300});
    EXPECT_EQ(Mep().ListeCartouches.Count(), c.cartouches) << c.nom;
    EXPECT_EQ(ObjetsDessin(*f), c.cartouches) << c.nom;
    EXPECT_FALSE(f->CartoucheBtn->isChecked()) << c.nom;
  }
  scripte_.QueueFile("/nulle/part/absente.png");
  f->RasterBtn->click();
  EXPECT_EQ(scripte_.Log().back().text, "Le fichier n'a pas pu être ouvert");
  EXPECT_EQ(Mep().ListeRastersMep.Count(), 0);
  EXPECT_EQ(ObjetsDessin(*f), 1);
  EXPECT_FALSE(f->DeplaceEnCours);
}

// EditeRaster with an image of another aspect keeps the side the b/d rule
// keeps: b = new height / Hauteur, d = new width / Largeur; b > d sets the
// height from d, otherwise the width from b.
TEST_F(EditeurMep, ImageRemplaceeGardeUnCote) {
  testsupport::DossierTemp dossier;
  const auto image = [&](int w, int h) {
    const std::string chemin = dossier.Chemin() + "/i" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    QImage im(w, h, QImage::Format_RGB32);
    im.fill(Qt::gray);
    EXPECT_TRUE(im.save(QString::fromStdString(chemin)));
    return chemin;
  };
  struct Cas {
    const char* nom;
    int w, h;
    int32_t largeur, hauteur;
  };
  // The stored image is 200 x 100 preview pixels.
  const Cas cas[] = {
      {"plus haute", 300, 300, 200000, 200000},
      {"plus large", 400, 100, 400000, 100000},
      {"même rapport", 400, 200, 200000, 100000},
      {"quatre fois plus large, plus petite", 100, 25, 400000, 100000},
  };
  const std::string depart = image(200, 100);
  for (const Cas& c : cas) {
    Mep().ListeRastersMep.Clear();
    auto* r = Mep().ListeRastersMep.Add(std::make_unique<views::TRasterMep>());
    r->NomRaster = depart;
    r->Largeur = 200000;
    r->Hauteur = 100000;
    r->XOrig = 300000;
    r->YOrig = 500000;
    const std::string nouvelle = image(c.w, c.h);
    views::ContexteViews().Ports.ModifRasterMep = [&](views::TDessinRasterMep&) {
      return std::optional<views::TChoixRasterMep>(views::TChoixRasterMep{nouvelle, true});
    };
    auto f = Ouvre();
    const foundation::TPoint e = views::MepVersEcran(r->XOrig, r->YOrig);
    Souris(*f, QEvent::MouseButtonPress, {e.X, e.Y});
    Souris(*f, QEvent::MouseButtonRelease, {e.X, e.Y});
    Souris(*f, QEvent::MouseButtonDblClick, {e.X, e.Y});
    Souris(*f, QEvent::MouseButtonRelease, {e.X, e.Y});
    EXPECT_EQ(r->NomRaster, nouvelle) << c.nom;
    EXPECT_EQ(r->Largeur, c.largeur) << c.nom;
    EXPECT_EQ(r->Hauteur, c.hauteur) << c.nom;
    EXPECT_TRUE(r->Encadre) << c.nom;
    EXPECT_TRUE(Mep().ModifMEP) << c.nom;
  }
}

// An image given as an SVG document past the SVG reader's bound (a sparse file
// one byte past it), placed new or replacing an image: the raster loader
// refuses it with that reader's message alone, before Qt parses it; no image is
// added and the replaced one keeps its size.
TEST_F(EditeurMep, ImageSvgTropGrosseRefusee) {
  testsupport::DossierTemp dossier;
  const std::string svg = dossier.Fichier("plan.svg");
  testsupport::EcritSvgCreux(svg, foundation::TailleMaxFichierSVG + 1);
  const std::vector<std::string> message{"Impossible d'ouvrir le fichier " + svg +
                                         " : il fait plus de 128 Mo, la taille la plus grande qu'un fichier "
                                         "importé puisse avoir."};
  auto f = Ouvre();
  const int objets = ObjetsDessin(*f);
  scripte_.QueueFile(svg);
  f->RasterBtn->click();
  EXPECT_EQ(scripte_.Messages(), message);
  EXPECT_EQ(Mep().ListeRastersMep.Count(), 0);
  EXPECT_EQ(ObjetsDessin(*f), objets);
  f.reset();

  const std::string png = dossier.Fichier("photo.png");
  QImage im(200, 100, QImage::Format_RGB32);
  im.fill(Qt::gray);
  ASSERT_TRUE(im.save(QString::fromStdString(png)));
  auto* r = Mep().ListeRastersMep.Add(std::make_unique<views::TRasterMep>());
  r->NomRaster = png;
  r->Largeur = 200000;
  r->Hauteur = 100000;
  r->XOrig = 300000;
  r->YOrig = 500000;
  views::ContexteViews().Ports.ModifRasterMep = [&](views::TDessinRasterMep&) {
    return std::optional<views::TChoixRasterMep>(views::TChoixRasterMep{svg, false});
  };
  f = Ouvre();
  scripte_.Clear();
  const foundation::TPoint e = views::MepVersEcran(r->XOrig, r->YOrig);
  Souris(*f, QEvent::MouseButtonPress, {e.X, e.Y});
  Souris(*f, QEvent::MouseButtonRelease, {e.X, e.Y});
  Souris(*f, QEvent::MouseButtonDblClick, {e.X, e.Y});
  Souris(*f, QEvent::MouseButtonRelease, {e.X, e.Y});
  EXPECT_EQ(scripte_.Messages(), message);
  EXPECT_EQ(r->Largeur, 200000);
  EXPECT_EQ(r->Hauteur, 100000);
}

// MasquePlusBtn adds a tenth of the page each way, the first at the lower
// frame X and upper frame Y plus its size taken as layout units, the next at
// the current one's origin plus its size; after FinMasquesBtn the
// background is white over the computed rows and columns.
TEST_F(EditeurMep, Masques) {
  auto f = Ouvre();
  ASSERT_NE(f->BmpApercu, nullptr);
  const int32_t W = f->BmpApercu->Width(), H = f->BmpApercu->Height();
  const views::TPageSemis& page = *pages->LaPage(0);
  // The mode's panels come and go without moving the page: the paint box
  // keeps its size and the view its scale.
  const auto vue = [&] {
    QApplication::processEvents();
    return std::to_string(f->Noyau().LargeurBoite()) + 'x' + std::to_string(f->Noyau().HauteurBoite()) + " échelle " +
           std::to_string(foundation::ContexteFoundation().Vue.EchelleVue);
  };
  const std::string vueAvant = vue();
  f->MasquesBtn->click();
  EXPECT_EQ(vue(), vueAvant) << "mode des masques";
  EXPECT_TRUE(f->PanelMep->isHidden());
  EXPECT_FALSE(f->PanelMasques->isHidden());
  EXPECT_FALSE(f->MasqueMoinsBtn->isEnabled());
  f->MasquePlusBtn->click();
  f->MasquePlusBtn->click();
  ASSERT_EQ(Mep().ListeMasquesMep.Count(), 2);
  const views::TObjetGraphique& a = *Mep().ListeMasquesMep.UnObjet(0);
  const views::TObjetGraphique& b = *Mep().ListeMasquesMep.UnObjet(1);
  // The preview is in dots of the printer's 100 dpi, layout space in dots of
  // 1200 dpi: a new mask is a tenth of the page in layout units.
  const double k = 100.0 / 1200;
  const foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
  EXPECT_EQ(v.LargeurRaster, foundation::Arrondi(W / k));
  EXPECT_EQ(v.HauteurRaster, foundation::Arrondi(H / k));
  EXPECT_EQ(a.Largeur, foundation::Arrondi(v.LargeurRaster * 100.0));
  EXPECT_EQ(a.Hauteur, foundation::Arrondi(v.HauteurRaster * 100.0));
  EXPECT_EQ(a.XOrig, foundation::Arrondi(page.PtBmpBasCadre.X / k) + a.Largeur);
  EXPECT_EQ(a.YOrig, foundation::Arrondi(page.PtBmpHautCadre.Y / k) + a.Hauteur);
  EXPECT_EQ(b.XOrig, a.XOrig + a.Largeur);
  EXPECT_EQ(b.YOrig, a.YOrig + a.Hauteur);
  EXPECT_EQ(f->Noyau().LeCalque(odBrouillon).NombreObjets(), 2);
  EXPECT_TRUE(f->MasqueMoinsBtn->isEnabled());
  // The second one removed, the first one current again.
  f->MasqueMoinsBtn->click();
  ASSERT_EQ(Mep().ListeMasquesMep.Count(), 1);
  ASSERT_NE(f->MasqueActif, nullptr);
  EXPECT_EQ(f->MasqueActif->Masque(), &a);
  // A dark preview shows the white mask once applied.
  f->BmpApercu->Brush = {0x202020, platform::BrushStyle::Solid};
  f->BmpApercu->FillRect({0, 0, W, H});
  f->FinMasquesBtn->click();
  EXPECT_EQ(vue(), vueAvant) << "fin des masques";
  EXPECT_FALSE(f->PanelMep->isHidden());
  EXPECT_EQ(f->Noyau().LeCalque(odBrouillon).NombreObjets(), 0);
  ASSERT_NE(f->Noyau().ImageScan, nullptr);
  const int32_t x1 = foundation::Arrondi(a.XOrig * k / 1000.0);
  const int32_t x2 = foundation::Arrondi((a.XOrig + a.Largeur) * k / 1000.0);
  const int32_t y2 = foundation::Arrondi(H - a.YOrig * k / 1000.0);
  const int32_t y1 = foundation::Arrondi(H - (a.YOrig + a.Hauteur) * k / 1000.0);
  struct Sonde {
    const char* nom;
    int32_t x, y;
    bool blanc;
  };
  const Sonde sondes[] = {
      {"coin haut gauche", x1 + 1, y1 + 1, true}, {"coin bas droit", x2 - 2, y2 - 2, true},
      {"centre", (x1 + x2) / 2, (y1 + y2) / 2, true}, {"à gauche", x1 - 3, (y1 + y2) / 2, false},
      {"dessous", (x1 + x2) / 2, y2 + 3, false},
  };
  for (const Sonde& s : sondes) EXPECT_EQ(f->Noyau().ImageScan->Pixel(s.x, s.y) == platform::kWhite, s.blanc) << s.nom;
}

}  // namespace

namespace {

// The installed port opens the plan editor modal on the page set's edited
// layout: OK after renaming gives true with the new name; the edit of
// another layout than the page set's copy comes back into it on OK only.
TEST_F(EditeurMep, PortOuvreLEditeur) {
  views::InstalleEditeurMiseEnPage();
  const auto& port = views::ContexteViews().Ports.EditeurMiseEnPage;
  ASSERT_TRUE(port);
  struct Cas {
    const char* nom;
    const char* design;
    const char* bouton;
    bool ok;
  };
  const Cas cas[] = {
      {"renommée", "Plan renommé", "OKBtn", true},
      {"annulée", "", "AnnuleBtn", false},
  };
  for (const Cas& c : cas) {
    Mep().Design = "Plan";
    QString titre;
    QTimer::singleShot(0, [&] {
      auto* f = qobject_cast<TFicheEditMEP*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr) << c.nom;
      titre = f->windowTitle();
      if (*c.design) f->EditDesign->setText(c.design);
      f->findChild<QPushButton*>(c.bouton)->click();
    });
    EXPECT_EQ(port(survey::ReseauDuDocument(), *pages, Mep()), c.ok) << c.nom;
    EXPECT_EQ(titre.toStdString(), "Edition d'une Mise en Page") << c.nom;
    EXPECT_EQ(Mep().Design, c.ok ? c.design : "Plan") << c.nom;
    EXPECT_FALSE(drawing::ContexteDrawing().Dessin.Affichage.ToutDessiner) << c.nom;
  }
}

}  // namespace

namespace {

// The header dialog opened from the editor counts the page set's pages in
// its previews, as the print does: "1/1" for a one-page layout (the edited
// copy holds no page), "1/2" once the set has two.
TEST_F(EditeurMep, EnTeteCompteLesPagesDuJeu) {
  views::InstalleEditeurMiseEnPage();
  Mep().prnEnTete = true;
  Mep().EnTete.SectionD = "Page #NumPage&/#NbrePages&";
  for (const char* attendu : {"Page 1/1", "Page 1/2"}) {
    auto f = Ouvre();
    QString apercu;
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr) << attendu;
      if (auto* l = d->findChild<QLabel*>("TexteDroit")) apercu = l->text();
      d->findChild<QPushButton*>("AnnulerBtn")->click();
    });
    f->EnTeteBtn->click();
    EXPECT_EQ(apercu.toStdString(), attendu);
    f.reset();
    pages->CreePage();
  }
}

// Ctrl + wheel over the arrow resizes it one step per notch and stores its
// length; without Ctrl the wheel zooms; releasing Ctrl ends the resize.  The
// arrow chooser is offered the built-in arrows first, then the library's,
// and its choice becomes the current arrow.
TEST_F(EditeurMep, MoletteEtChoixDeLaFleche) {
  drawing::ContexteMotifs& m = drawing::Motifs();
  auto f = Ouvre();
  const QPoint p(400, 500);
  Place(*f, f->FlecheBtn, p);
  ASSERT_TRUE(Mep().FlecheN);
  const int32_t h0 = Mep().FlecheN->Hauteur;
  const double echelle = foundation::ContexteFoundation().Vue.EchelleVue;
  Molette(*f, p, 120);
  EXPECT_EQ(Mep().FlecheN->Hauteur, h0);
  EXPECT_NE(foundation::ContexteFoundation().Vue.EchelleVue, echelle);
  const foundation::TPoint pied = views::MepVersEcran(Mep().FlecheN->XOrig, Mep().FlecheN->YOrig);
  const QPoint q(pied.X, pied.Y - 5);
  struct Cran {
    int angle;
    double facteur;
  };
  double attendu = h0;
  for (const Cran c : {Cran{120, 1.1}, Cran{60, 1.0}, Cran{60, 1.1}, Cran{-120, 0.9}}) {
    const double e = foundation::ContexteFoundation().Vue.EchelleVue;
    Molette(*f, q, c.angle, Qt::ControlModifier);
    attendu = c.facteur == 1.0 ? attendu : foundation::Arrondi(attendu * c.facteur);
    EXPECT_EQ(Mep().FlecheN->Hauteur, attendu) << c.angle;
    EXPECT_EQ(views::ContexteViews().EditeurMep.HauteurFleche, Mep().FlecheN->Hauteur) << c.angle;
    EXPECT_EQ(foundation::ContexteFoundation().Vue.EchelleVue, e) << c.angle;
  }
  EXPECT_TRUE(views::ContexteViews().EditeurMep.RedimMolette);
  Touche(*f, QEvent::KeyRelease, Qt::NoModifier);
  EXPECT_FALSE(views::ContexteViews().EditeurMep.RedimMolette);
  EXPECT_EQ(f->Noyau().ObjetEdite, nullptr);
  EXPECT_EQ(ObjetsDessin(*f), 1);
  // The chooser.
  drawing::tListeMtf bib;
  auto* maison = static_cast<drawing::TSymbole*>(bib.ListeFlNord.AjouteObjet(std::make_unique<drawing::TSymbFlecheN>()));
  views::ContexteViews().Ports.BibliothequeDocument = [&] { return &bib; };
  std::vector<drawing::TSymbole*> offertes;
  f->ChoixFleche = [&](const std::vector<drawing::TSymbole*>& l) { return offertes = l, m.FlecheNordMag.get(); };
  f->ImageFleches->click();
  const std::vector<drawing::TSymbole*> attendues{m.FlecheNordGeo.get(), m.FlecheNordMag.get(), maison};
  EXPECT_EQ(offertes, attendues);
  EXPECT_EQ(views::SymboleFlecheCourant(), m.FlecheNordMag.get());
  EXPECT_EQ(f->ImageFleches->toolTip().toStdString(), m.FlecheNordMag->DesignMotif);
  f.reset();
  views::ContexteViews().Ports.BibliothequeDocument = nullptr;
}

// In mask mode, Ctrl + left click makes a mask current and Ctrl + right
// click turns it (width and height exchanged); outside mask mode the masks
// are not reached.
TEST_F(EditeurMep, GestesSurLesMasques) {
  auto f = Ouvre();
  f->MasquesBtn->click();
  f->MasquePlusBtn->click();
  f->MasquePlusBtn->click();
  views::TObjetGraphique& a = *Mep().ListeMasquesMep.UnObjet(0);
  ASSERT_EQ(f->MasqueActif->Masque(), Mep().ListeMasquesMep.UnObjet(1));
  const auto centre = [](const views::TObjetGraphique& k) {
    const foundation::TPoint e = views::MepVersEcran(k.XOrig + k.Largeur / 2, k.YOrig + k.Hauteur / 2);
    return QPoint(e.X, e.Y);
  };
  const QPoint c = centre(a);
  Souris(*f, QEvent::MouseButtonPress, c, Qt::LeftButton, Qt::ControlModifier);
  Souris(*f, QEvent::MouseButtonRelease, c, Qt::LeftButton, Qt::ControlModifier);
  ASSERT_NE(f->MasqueActif, nullptr);
  EXPECT_EQ(f->MasqueActif->Masque(), &a);
  const int32_t l = a.Largeur, h = a.Hauteur;
  Souris(*f, QEvent::MouseButtonPress, c, Qt::RightButton, Qt::ControlModifier);
  Souris(*f, QEvent::MouseButtonRelease, c, Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(a.Largeur, h);
  EXPECT_EQ(a.Hauteur, l);
  EXPECT_TRUE(Mep().ModifMEP);
  f->FinMasquesBtn->click();
  Souris(*f, QEvent::MouseButtonPress, c, Qt::RightButton, Qt::ControlModifier);
  Souris(*f, QEvent::MouseButtonRelease, c, Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(a.Largeur, h);
}

}  // namespace
