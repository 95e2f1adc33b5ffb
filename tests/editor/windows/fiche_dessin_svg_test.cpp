// The SVG drawing window, offscreen on the small cave: a generated SVG of
// the cave's walls (10 SVG units a metre, Y down, the entrance at (100,
// 500)) added, calibrated on stations E and 4, recalibrated, browsed and
// deleted; its strokes selected by a click, "M" and a frame, transferred
// with a chosen style or font; and the drawing editor's SVG button taking
// the transferred elements in when the window closes with Yes.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "drawing/dessin_axe_gal.h"
#include "drawing/dessin_ferme.h"
#include "drawing/dessin_texte.h"
#include "drawing/objet_trait.h"
#include "drawing/ports_motifs.h"
#include "drawing/svg/lecture_svg.h"
#include "editor/config.h"
#include "editor/contexte_editor.h"
#include "editor/dessin_svg.h"
#include "editor/ports_editeur.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/fiche_cale_note_svg.h"
#include "editor/windows/fiche_dessin_svg.h"
#include "editor/windows/transfert_svg_dlg.h"
#include "foundation/bornes_import.h"
#include "tests/editor/windows/outils_editeur.h"
#include "survey/fichier_reseau.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "tests/support/dossier_temp.h"

namespace essaifenetres {
namespace {

using editor::TDessinSVG;
using editor::TFicheDessinSVG;
using enum drawing::TypeObjetDessin;
using foundation::TPointTopo;

// Ground (x, y) in metres is SVG (100 + 10 x, 500 - 10 y).  The walls of
// the entrance gallery 2 m each side of it (black, width 1), a wall of the
// branch (black, width 3), a blue line and a text at (25, 5).
const char* const kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\">"
    "<polyline points=\"100,480 200,480 300,480 400,480 500,480\" stroke=\"black\" stroke-width=\"1\" fill=\"none\"/>"
    "<polyline points=\"100,520 200,520 300,520 400,520 500,520\" stroke=\"black\" stroke-width=\"1\" fill=\"none\"/>"
    "<polyline points=\"320,480 320,340 320,200\" stroke=\"black\" stroke-width=\"3\" fill=\"none\"/>"
    "<polyline points=\"280,480 280,340 280,200\" stroke=\"#0000ff\" stroke-width=\"1\" fill=\"none\"/>"
    "<text x=\"350\" y=\"450\" font-size=\"12\">Salle</text>"
    "</svg>";

// Only X and Y are set; every other field keeps its default. Calibration code also uses it for SVG
// points with Y negated, because those points count Y upward: SVG (100, 500) becomes Sol(100,
// -500).
TPointTopo Sol(double x, double y) {
  TPointTopo p;
  p.X = x;
  p.Y = y;
  return p;
}

// The editor whose SVG window is driven by the test instead of shown
// modally.
class EditeurSVG : public editor::TFicheDessinManu {
 public:
  using editor::TFicheDessinManu::TFicheDessinManu;
  // Runs against the shown window in place of a modal loop. When empty, the window is only shown,
  // and OuvreFicheSVG returns whatever result it already holds.
  std::function<void(TFicheDessinSVG&)> Pilote;
  // Whether the texts were to be recomputed when the drawing was last made
  // again.
  bool TextesRecalcules = false;
  // The flag is read before the base rebuild runs, so tests see the value as it stood when the
  // rebuild was asked for.
  void ReGenereDessin() override {
    TextesRecalcules = drawing::ContexteDrawing().Dessin.RecalculeTextes;
    editor::TFicheDessinManu::ReGenereDessin();
  }
  // Resizing, showing and processing events give the window a real geometry before the driver's
  // clicks are mapped to ground positions. The editor then receives the window's result as though
  // a modal loop had returned it.
  int OuvreFicheSVG(TFicheDessinSVG& f) override {
    f.resize(1200, 1000);
    f.show();
    QApplication::processEvents();
    if (Pilote) Pilote(f);
    return f.result();
  }
};

// A fixture holding one SVG list, the generated SVG file and three test line styles. Windows reach
// the list through the editor context's raw pointer, so the list must outlive every window the
// test opens.
class FicheSVG : public SaisiesDessin {
 protected:
  // The generated SVG is written to a temporary folder, and three styles are added to the library.
  // Paroi and Ferme have CoupePlan 2 and Habillage has 12. Ferme alone has NumMotif 0, and it is
  // the one the transfer dialog lists only when closed styles are asked for. The current SVG list
  // starts empty with no active drawing (-1).
  FicheSVG() {
    c_ = Petite();
    Svg = dossier_.Fichier("parois.svg");
    testsupport::EcritOctets(Svg, kSvg);
    // The library takes ownership of each style. The raw pointer returned here is kept only so
    // later checks can compare identities with MotifDessin.
    const auto style = [this](const char* nom, int32_t coupe, int16_t num) {
      auto t = std::make_unique<drawing::TObjetTrait>();
      t->DesignMotif = nom;
      t->CoupePlan = coupe;
      t->NumMotif = num;
      return static_cast<drawing::TObjetTrait*>(Bib().ListeTraits.AjouteMotif(std::move(t)));
    };
    Paroi = style("Paroi essai", 2, -1);
    Habillage = style("Habillage essai", 12, -1);
    Ferme = style("Ferme essai", 2, 0);
    // Set before any window opens, because windows read the current list from the context. Editeur
    // later points it at the editor's config list instead.
    editor::ContexteEditor().Annexes.ListeSVGCourante = &Liste;
    editor::ContexteEditor().Annexes.SVGActifCourant = -1;
  }

  // The SVG window on the small cave, shown at a fixed size.
  std::unique_ptr<TFicheDessinSVG> OuvreFiche() {
    // Plan view is chosen before the window is created, so the window is built for a plan drawing
    // of the network.
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    auto f = views::TFicheGraphique::Cree<TFicheDessinSVG>(survey::ReseauDuDocument(), nullptr);
    // A fixed size keeps the mapping from ground coordinates to pixels the same on every run, so
    // ground clicks land where the tests expect.
    f->resize(1200, 1000);
    f->show();
    QApplication::processEvents();
    return f;
  }
  // A drawing of the SVG calibrated on E and 4 appended and made active.
  TDessinSVG* AjouteCale() { return AjouteCale(Liste); }
  // With kSvg's scale of 10 units a metre, SVG (100, 500) is ground (0, 0) and SVG (500, 500) is
  // ground (40, 0). These are paired with stations E and 4. The new drawing becomes active at its
  // index: 0 for the first, 1 for a second.
  TDessinSVG* AjouteCale(editor::TListeSVG& Liste) {
    auto d = std::make_unique<TDessinSVG>();
    d->NomFichierSVG = Svg;
    d->PointsDessinCalage = {Sol(100, -500), Sol(500, -500)};
    d->PointsTerrainCalage = {Station("E"), Station("4")};
    Liste.push_back(std::move(d));
    editor::ContexteEditor().Annexes.SVGActifCourant = static_cast<int32_t>(Liste.size()) - 1;
    return Liste.back().get();
  }
  // Ground position of the named station of the fixture's cave c_, looked up through N.
  TPointTopo Station(const char* nom) { return N.Point(c_, nom)->PtTopo(); }
  // The calibration window the next call opens, given the two SVG points
  // of E and 4 (Y upward) and validated, or cancelled.
  static void CaleSurEet4(bool valide = true) {
    QTimer::singleShot(0, [valide] {
      auto* c = qobject_cast<editor::TFicheCaleNoteSVG*>(QApplication::activeModalWidget());
      ASSERT_NE(c, nullptr) << "pas de fenêtre de calage";
      if (!valide) {
        c->reject();
        return;
      }
      c->PointsSurDessin = {Sol(100, -500), Sol(500, -500)};
      c->accept();
    });
  }
  // The ground position of an object's points, "(x,y)" to the centimetre.
  static std::string Points(const drawing::TObjetDessin* o) {
    // Objects that are not basic drawings give an empty string. Adding 0.0 turns -0.0 into +0.0,
    // so a point on an axis prints as "0.00", never "-0.00".
    std::string s;
    if (const auto* b = dynamic_cast<const drawing::TDessinBasique*>(o))
      for (const drawing::TPointDeBase& p : b->PointsList) {
        TPointTopo g;
        foundation::DessinVersPtTopo(p.PointLoc(), g);
        char t[64];
        std::snprintf(t, sizeof t, "(%.2f,%.2f)", g.X + 0.0, g.Y + 0.0);
        s += t;
      }
    return s;
  }
  // The selected objects' first ground points, sorted.
  static std::vector<std::string> Selectes(const TFicheDessinSVG& f) {
    // Each object is cut after its first ')', keeping only its first point, for example
    // "(0.00,2.00)". Sorting makes the result independent of selection order.
    std::vector<std::string> v;
    for (const drawing::TObjetDessin* o : f.Noyau().ListeObjetsSelectes)
      v.push_back(Points(o).substr(0, Points(o).find(')') + 1));
    std::sort(v.begin(), v.end());
    return v;
  }
  // The transfer's line-style dialog answered with that style (or
  // cancelled with none).
  static void ChoisitStyle(const char* nom) {
    // A null name cancels the dialog. Otherwise exactly one item must match the name; it is made
    // current and OK is clicked.
    Repond<editor::TTransfertMotifsDlg>([nom](editor::TTransfertMotifsDlg& d) {
      if (!nom) {
        d.reject();
        return;
      }
      const auto items = d.ListeMotifs->findItems(QString::fromUtf8(nom), Qt::MatchExactly);
      ASSERT_EQ(items.size(), 1) << nom;
      d.ListeMotifs->setCurrentItem(items.front());
      d.Boutons->button(QDialogButtonBox::Ok)->click();
    });
  }

  // Owned by the fixture; the editor context holds only a pointer to it.
  editor::TListeSVG Liste;
  std::string Svg;
  // Owned by the library; kept to compare against the style of transferred elements.
  drawing::TObjetTrait *Paroi = nullptr, *Habillage = nullptr, *Ferme = nullptr;

 private:
  // Temporary folder holding the generated SVG for the fixture's lifetime.
  testsupport::DossierTemp dossier_;
};

// Each case rebuilds the list and sets the active index before a fresh window opens, because
// button states are checked as the window opens. For example, "deux, le premier" has drawing 0 of
// 2 active, so previous is disabled and next is enabled.
TEST_F(FicheSVG, FenetreEtBoutons) {
  struct Cas {
    const char* nom;
    int dessins, actif;
    bool masque;
    // Visible (enabled, down), previous, next, delete, delete all, recalibrate.
    const char* etats;
  };
  for (const Cas& k : std::initializer_list<Cas>{{"aucun dessin", 0, -1, false, "00 0 0 0 0 0"},
                                                 {"un dessin", 1, 0, false, "11 0 0 1 1 1"},
                                                 {"deux, le premier", 2, 0, false, "11 0 1 1 1 1"},
                                                 {"deux, le dernier", 2, 1, false, "11 1 0 1 1 1"},
                                                 {"calque masqué", 2, 1, true, "10 0 0 0 0 0"}}) {
    SCOPED_TRACE(k.nom);
    Liste.clear();
    for (int i = 0; i < k.dessins; ++i) AjouteCale();
    editor::ContexteEditor().Annexes.SVGActifCourant = k.actif;
    auto f = OuvreFiche();
    EXPECT_EQ(f->windowTitle().toStdString(), "Intégration d'un Dessin SVG");
    EXPECT_TRUE(f->SelectTraitBtn->isChecked());
    EXPECT_FALSE(f->SelectTextBtn->isChecked());
    EXPECT_FALSE(f->Noyau().ObjetsAffichables[odGalerie]);
    EXPECT_DOUBLE_EQ(f->Noyau().RayonAccroche(), 1.0);
    // Hiding the SVG layer leaves its own button enabled but unchecked, and disables browsing,
    // deletion and recalibration ("10 0 0 0 0 0").
    if (k.masque) f->SVGVisibleBtn->click();
    const auto b = [](QToolButton* x) { return std::string(x->isEnabled() ? "1" : "0"); };
    const std::string etats = b(f->SVGVisibleBtn) + (f->SVGVisibleBtn->isChecked() ? "1" : "0") + " " +
                              b(f->SVGPrecedBtn) + " " + b(f->SVGSuivBtn) + " " + b(f->SupprSVGBtn) + " " +
                              b(f->SupprTousBtn) + " " + b(f->RecalSVGBtn);
    EXPECT_EQ(etats, k.etats);
    // SVG objects can be selected only when there is at least one drawing and the layer is shown.
    EXPECT_EQ(f->Noyau().ObjetsSelectionnables[odDessinSVG], k.dessins > 0 && !k.masque);
  }
}

TEST_F(FicheSVG, AjoutEtRecalage) {
  auto f = OuvreFiche();
  {
    SCOPED_TRACE("calage annulé");
    // The queued path is what the file dialog returns. The log records the dialog's options, which
    // lets the filter be checked afterwards.
    scripte_.QueueFile(Svg);
    CaleSurEet4(false);
    f->AjoutSVGBtn->click();
    EXPECT_TRUE(Liste.empty());
    EXPECT_EQ(editor::ContexteEditor().Annexes.SVGActifCourant, -1);
    EXPECT_FALSE(f->AjoutSVGBtn->isChecked());
    ASSERT_FALSE(scripte_.Log().empty());
    EXPECT_EQ(scripte_.Log().back().options.Filter, "Fichier SVG (*.SVG)|*.SVG");
  }
  // Drawings refused before their calibration window (closed here if it
  // opens): one farther than 10,000 km, one past the size bound (a hole
  // after its start), refused from its size before it is read.
  const std::string loin = Svg + ".loin.svg", gros = Svg + ".gros.svg";
  // The second point, at 1e12 SVG units, exceeds the 10,000 km bound checked on reading.
  testsupport::EcritOctets(loin, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                                 "<path d=\"M 0 0 L 1e12 1e12\" stroke=\"black\" fill=\"none\"/></svg>");
  testsupport::EcritOctets(gros, kSvg);
  // Extending the copy one byte past TailleMaxFichierSVG puts it over the bound without writing
  // that many bytes. The window refuses it from its size alone.
  ASSERT_EQ(::truncate(gros.c_str(), static_cast<off_t>(foundation::TailleMaxFichierSVG + 1)), 0);
  for (const auto& [chemin, message] : std::initializer_list<std::pair<std::string, std::string>>{
           {loin, "le fichier " + loin + " est refusé : des coordonnées du dessin dépassent 10 000 km"},
           {gros, "Impossible d'ouvrir le fichier " + gros +
                      " : il fait plus de 128 Mo, la taille la plus grande qu'un fichier importé puisse avoir."}}) {
    SCOPED_TRACE(chemin);
    scripte_.Clear();
    scripte_.QueueFile(chemin);
    bool calage = false;
    // If a calibration window opens anyway, it is closed so the test cannot hang, and the flag
    // records that it appeared.
    QTimer::singleShot(0, [&calage] {
      if (auto* c = qobject_cast<editor::TFicheCaleNoteSVG*>(QApplication::activeModalWidget())) {
        calage = true;
        c->reject();
      }
    });
    f->AjoutSVGBtn->click();
    // Runs the queued timer now even when no modal loop started, so it cannot fire later during
    // another step.
    QApplication::processEvents();
    EXPECT_FALSE(calage);
    EXPECT_EQ(scripte_.Messages(), std::vector<std::string>{message});
    EXPECT_TRUE(Liste.empty());
    EXPECT_EQ(editor::ContexteEditor().Annexes.SVGActifCourant, -1);
    EXPECT_FALSE(f->AjoutSVGBtn->isChecked());
  }
  {
    // Once the calibration window is validated, the window waits for two ground clicks, and
    // Supprimer tous stays disabled meanwhile. A click 0.36 m from E snaps to E's exact position
    // (0, 0). A click far from every station is kept where it falls.
    SCOPED_TRACE("clics près d'une station puis loin de toute station");
    scripte_.QueueFile(Svg);
    CaleSurEet4();
    f->AjoutSVGBtn->click();
    ASSERT_EQ(Liste.size(), 1u);
    EXPECT_TRUE(f->CaleSVGActif);
    EXPECT_EQ(f->StatusBar1->text().toStdString(), "indiquez le premier point de calage du dessin");
    EXPECT_FALSE(f->SupprTousBtn->isEnabled());
    CliqueSurLeSol(*f, 0.3, 0.2);
    EXPECT_EQ(f->StatusBar1->text().toStdString(), "Indiquez le deuxième point de calage du dessin");
    CliqueSurLeSol(*f, 45, 12);
    EXPECT_FALSE(f->CaleSVGActif);
    const TDessinSVG& d = *Liste[0];
    EXPECT_EQ(d.NomFichierSVG, Svg);
    EXPECT_DOUBLE_EQ(d.PointsTerrainCalage[0].X, 0);
    EXPECT_DOUBLE_EQ(d.PointsTerrainCalage[0].Y, 0);
    // Far from any station: the clicked point, to a pixel.
    EXPECT_NEAR(d.PointsTerrainCalage[1].X, 45, 0.1);
    EXPECT_NEAR(d.PointsTerrainCalage[1].Y, 12, 0.1);
    EXPECT_GT(f->Noyau().LeCalque(odDessinSVG).NombreObjets(), 0);
  }
  {
    // Unchecking the add button between the two clicks abandons the new drawing. Only the first
    // drawing stays, and it is still active.
    SCOPED_TRACE("bouton relâché pendant les clics");
    scripte_.QueueFile(Svg);
    CaleSurEet4();
    f->AjoutSVGBtn->click();
    CliqueSurLeSol(*f, 0.3, 0.2);
    f->AjoutSVGBtn->click();
    EXPECT_EQ(Liste.size(), 1u);
    EXPECT_EQ(editor::ContexteEditor().Annexes.SVGActifCourant, 0);
    EXPECT_FALSE(f->CaleSVGActif);
  }
  {
    // Both clicks snap to E, so the two ground points coincide and no calibration can be computed.
    // A message is shown and no drawing is added.
    SCOPED_TRACE("deux points confondus");
    scripte_.QueueFile(Svg);
    CaleSurEet4();
    f->AjoutSVGBtn->click();
    CliqueSurLeSol(*f, 0.3, 0.2);
    CliqueSurLeSol(*f, -0.2, 0.1);
    EXPECT_EQ(Liste.size(), 1u);
    const auto m = scripte_.Messages();
    ASSERT_FALSE(m.empty());
    EXPECT_NE(m.back().find("impossible de calculer le calage"), std::string::npos) << m.back();
  }
  {
    SCOPED_TRACE("recalage sur E et 4");
    // Recalibration alternates between clicks on the survey and clicks on the drawing: topo,
    // drawing, topo, drawing. After the first pair, two scratch objects are shown.
    f->RecalSVGBtn->click();
    EXPECT_EQ(f->StatusBar1->text().toStdString(),
              "Recalage en cours. Indiquez le premier point de calage sur la topo");
    // The drawing's E cross lies where the first calibration put it.
    const TDessinSVG& ancien = *Liste[0];
    const std::array<const char*, 3> suites{"premier point de calage sur le dessin",
                                            "deuxième point de calage sur la topo",
                                            "deuxième point de calage sur le dessin"};
    CliqueSurLeSol(*f, 0.3, 0.2);  // E
    EXPECT_EQ(f->StatusBar1->text().toStdString(), std::string("Recalage en cours. Indiquez le ") + suites[0]);
    CliqueSurLeSol(*f, 0, 0);  // the drawing's point at E
    EXPECT_EQ(f->StatusBar1->text().toStdString(), std::string("Recalage en cours. Indiquez le ") + suites[1]);
    EXPECT_EQ(f->Noyau().LeCalque(odBrouillon).NombreObjets(), 2);
    CliqueSurLeSol(*f, 40.3, 0.2);  // 4
    EXPECT_EQ(f->StatusBar1->text().toStdString(), std::string("Recalage en cours. Indiquez le ") + suites[2]);
    // The first calibration sent SVG (500, 500), stored as (500, -500), to ground (45, 12). This
    // click therefore picks that SVG point, and the new drawing pairs SVG (100, -500) and (500,
    // -500) with E and 4.
    CliqueSurLeSol(*f, 45, 12);  // the drawing's point the first calibration put there
    // Recalibration appends a new drawing and makes it active, leaving the old one in place.
    ASSERT_EQ(Liste.size(), 2u);
    EXPECT_FALSE(f->RecalEnCours);
    EXPECT_EQ(editor::ContexteEditor().Annexes.SVGActifCourant, 1);
    const TDessinSVG& nouveau = *Liste[1];
    EXPECT_EQ(nouveau.NomFichierSVG, ancien.NomFichierSVG);
    EXPECT_DOUBLE_EQ(nouveau.PointsTerrainCalage[1].X, 40);
    // The SVG point under (45, 12) is the E-4 point of the SVG: the new
    // calibration is E and 4 to a pixel.
    EXPECT_NEAR(nouveau.PointsDessinCalage[0].X, 100, 0.5);
    EXPECT_NEAR(nouveau.PointsDessinCalage[1].X, 500, 0.5);
    EXPECT_NEAR(nouveau.PointsDessinCalage[1].Y, -500, 0.5);
  }
  {
    SCOPED_TRACE("l'ancien supprimé, le nouveau reste actif");
    // Going back to the old drawing and deleting it leaves the recalibrated one alone, now at
    // index 0 and still active.
    f->SVGPrecedBtn->click();
    EXPECT_EQ(editor::ContexteEditor().Annexes.SVGActifCourant, 0);
    scripte_.QueueAnswer(platform::Answer::Yes);
    f->SupprSVGBtn->click();
    EXPECT_EQ(scripte_.Log().back().text, "Voulez-vous supprimer le dessin affiché ?");
    ASSERT_EQ(Liste.size(), 1u);
    EXPECT_EQ(editor::ContexteEditor().Annexes.SVGActifCourant, 0);
    EXPECT_DOUBLE_EQ(Liste[0]->PointsTerrainCalage[1].X, 40);
    scripte_.QueueAnswer(platform::Answer::Yes);
    // Deleting every drawing empties the list, clears the active index to -1 and empties the SVG
    // layer.
    f->SupprTousBtn->click();
    EXPECT_EQ(scripte_.Log().back().text, "Voulez-vous supprimer tous les dessins SVG ?");
    EXPECT_TRUE(Liste.empty());
    EXPECT_EQ(editor::ContexteEditor().Annexes.SVGActifCourant, -1);
    EXPECT_EQ(f->Noyau().LeCalque(odDessinSVG).NombreObjets(), 0);
  }
}

TEST_F(FicheSVG, Selection) {
  AjouteCale();
  auto f = OuvreFiche();
  const std::vector<std::string> parois{"(0.00,-2.00)", "(0.00,2.00)"};
  // SVG y 480 is ground y 2, so a click at (5, 2.1) picks the north wall of the entrance gallery,
  // whose first point is (0, 2).
  CliqueSurLeSol(*f, 5, 2.1);
  EXPECT_EQ(Selectes(*f), std::vector<std::string>{"(0.00,2.00)"});
  // M adds every stroke drawn like the selected one. Only the two black walls of width 1 match;
  // the width-3 wall and the blue line do not.
  f->SelectMotifBtn->click();
  EXPECT_EQ(Selectes(*f), parois);
  {
    SCOPED_TRACE("un cadre ne garde que les traits semblables qu'il rencontre");
    f->DeselectButn->click();
    EXPECT_TRUE(f->Noyau().ListeObjetsSelectes.empty());
    // The first click selects the south wall. The next two clicks are the frame's corners,
    // spanning y from -4 to 0.5, so the north wall and the branch strokes, which start at y 2, are
    // left out.
    CliqueSurLeSol(*f, 5, -2.1);
    CliqueSurLeSol(*f, 3, -4);
    CliqueSurLeSol(*f, 25, 0.5);
    EXPECT_FALSE(f->Noyau().DebutCadre);
    EXPECT_EQ(Selectes(*f), std::vector<std::string>{"(0.00,-2.00)"});
  }
  {
    SCOPED_TRACE("le trait bleu et le trait épais sont à part");
    f->DeselectButn->click();
    // SVG x 280 is ground x 18, so this click is on the blue line, whose first point is (18, 2).
    // No other stroke shares its colour.
    CliqueSurLeSol(*f, 18.1, 10);
    f->SelectMotifBtn->click();
    EXPECT_EQ(Selectes(*f), std::vector<std::string>{"(18.00,2.00)"});
    // SVG x 320 is ground x 22, which is the thick wall. After M, the selection is still expected
    // to be the blue line alone.
    CliqueSurLeSol(*f, 22.1, 15);
    f->SelectMotifBtn->click();
    EXPECT_EQ(Selectes(*f), std::vector<std::string>{"(18.00,2.00)"});
  }
  {
    SCOPED_TRACE("les textes un à un");
    // Text mode clears the selection and unchecks stroke mode. Only texts respond to clicks from
    // then on.
    f->SelectTextBtn->click();
    EXPECT_TRUE(f->Noyau().ListeObjetsSelectes.empty());
    EXPECT_FALSE(f->SelectTraitBtn->isChecked());
    CliqueSurLeSol(*f, 5, 2.1);
    EXPECT_TRUE(f->Noyau().ListeObjetsSelectes.empty());
    // The text sits at SVG (350, 450), which is ground (25, 5).
    CliqueSurLeSol(*f, 25.2, 5.2);
    ASSERT_EQ(f->Noyau().ListeObjetsSelectes.size(), 1u);
    EXPECT_NE(dynamic_cast<drawing::TDessinTexte*>(f->Noyau().ListeObjetsSelectes[0]), nullptr);
    // In text mode, M leaves nothing selected.
    f->SelectMotifBtn->click();
    EXPECT_TRUE(f->Noyau().ListeObjetsSelectes.empty());
  }
}

TEST(TransfertSVG, PointsRetenus) {
  // Ten points 10 apart along X, a long jump of 100 before point 7.
  std::vector<foundation::TPoint> dix;
  // i is incremented before the test i == 7, so the 100 step lands between index 6 (x 60) and
  // index 7 (x 160). The X values are 0 to 60, then 160, 170, 180.
  for (int i = 0, x = 0; i < 10; ++i, x += i == 7 ? 100 : 10) dix.push_back({x, 0});
  struct Cas {
    const char* nom;
    std::vector<foundation::TPoint> points;
    bool lisse;
    std::vector<size_t> retenus;
  };
  for (const Cas& k : std::initializer_list<Cas>{
           // a = 2 x 180 / 10 = 36: 0, 3, 6, the jump's end 7, the last 9.
           {"lissé", dix, true, {0, 3, 6, 7, 9}},
           {"lissé de deux points", {{0, 0}, {5, 5}}, true, {0, 1}},
           {"lissé de trois points", {{0, 0}, {5, 0}, {10, 0}}, true, {0, 2}},
           {"non lissé", dix, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
           {"vide", {}, true, {}}}) {
    SCOPED_TRACE(k.nom);
    // The cases show what the function keeps. Both ends are always kept when smoothing. Two points
    // keep both, three aligned points keep only their ends, the point after the jump is kept, no
    // smoothing keeps every index, and an empty input gives an empty result.
    EXPECT_EQ(editor::PointsRetenusTransfert(k.points, k.lisse), k.retenus);
  }
}

TEST_F(FicheSVG, DialoguesDeTransfert) {
  {
    // With false, open styles only are listed: the given style is preselected and returned, and
    // the closed Ferme essai is absent.
    editor::TTransfertMotifsDlg d(nullptr, false, Habillage);
    EXPECT_EQ(d.windowTitle().toStdString(), "Transfert de traits");
    EXPECT_EQ(d.ListeMotifs->currentItem()->text().toStdString(), "Habillage essai");
    EXPECT_TRUE(d.ListeMotifs->findItems("Ferme essai", Qt::MatchExactly).isEmpty());
    EXPECT_EQ(d.MotifResult(), Habillage);
  }
  {
    // With true, the closed style is listed, and the preselected result is a closed style even
    // though Habillage was passed.
    editor::TTransfertMotifsDlg d(nullptr, true, Habillage);
    EXPECT_TRUE(d.MotifResult() && d.MotifResult()->estFerme());
    EXPECT_FALSE(d.ListeMotifs->findItems("Ferme essai", Qt::MatchExactly).isEmpty());
  }
  {
    SCOPED_TRACE("aucune fonte : OK désactivé");
    while (Bib().ListeFontes.Count() > 0) Bib().ListeFontes.Delete(Bib().ListeFontes.Count() - 1);
    editor::TTransfertFontesDlg d(nullptr, nullptr);
    EXPECT_EQ(d.windowTitle().toStdString(), "Transfert des textes SVG");
    // With no font to choose, OK cannot be pressed and there is no result.
    EXPECT_FALSE(d.Boutons->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_EQ(d.FonteResult(), nullptr);
  }
}

// --- The editor's side -----------------------------------------------------------------------------

class EditeurFicheSVG : public FicheSVG {
 protected:
  // Opens the editor and points the current SVG list at the editor's config list, so drawings
  // added in its window are stored in the document's config.
  std::unique_ptr<EditeurSVG> Editeur() {
    auto e = OuvreA500<EditeurSVG>();
    editor::ContexteEditor().Annexes.ListeSVGCourante = &e->UneConfig->ListeSVG;
    return e;
  }
  // The drawing's stored elements since n, described.
  std::vector<std::string> Decrits(size_t n) {
    // Describes only the elements stored after the first n.
    std::vector<std::string> v;
    for (drawing::TObjetDonneesBasique* e : Nouveaux(n)) v.push_back(Decrit(*e));
    return v;
  }
  size_t Compte() { return Nouveaux(0).size(); }
};

TEST_F(EditeurFicheSVG, TransfertIncorpore) {
  auto e = Editeur();
  const size_t avant = Compte();
  // Runs inside the SVG button's click. The drawing is calibrated by clicks that snap onto E and
  // 4, so every SVG point lands on the ground exactly where the file's scale puts it.
  e->Pilote = [this](TFicheDessinSVG& f) {
    scripte_.QueueFile(Svg);
    CaleSurEet4();
    f.AjoutSVGBtn->click();
    CliqueSurLeSol(f, 0.3, 0.2);
    CliqueSurLeSol(f, 40.3, 0.2);
    CliqueSurLeSol(f, 5, 2.1);
    f.SelectMotifBtn->click();
    ChoisitStyle("Paroi essai");
    f.TransfertBtn->click();
    // A transfer empties the selection and appends the objects to ObjetsTransferes. With a wall
    // style they go to the drawing layer.
    EXPECT_TRUE(f.Noyau().ListeObjetsSelectes.empty());
    ASSERT_EQ(f.ObjetsTransferes.size(), 2u);
    EXPECT_EQ(f.ObjetsTransferes[0]->CalqueObjet, &f.Noyau().LeCalque(odDessin));
    // The blue line as dressing.
    CliqueSurLeSol(f, 18.1, 10);
    ChoisitStyle("Habillage essai");
    f.TransfertBtn->click();
    // With the dressing style, the transferred line goes to the dressing layer instead.
    EXPECT_EQ(f.ObjetsTransferes.back()->CalqueObjet, &f.Noyau().LeCalque(odHabillage));
    // The text with a font of the library.
    f.SelectTextBtn->click();
    CliqueSurLeSol(f, 25.2, 5.2);
    Repond<editor::TTransfertFontesDlg>([](editor::TTransfertFontesDlg& d) {
      // The last row is chosen, and the final check expects the library's last font on the stored
      // text.
      d.ListeFontes->setCurrentRow(d.ListeFontes->count() - 1);
      d.accept();
    });
    f.TransfertBtn->click();
    ASSERT_EQ(f.ObjetsTransferes.size(), 4u);
    {
      SCOPED_TRACE("Annuler garde la fenêtre ouverte");
      // Answering Cancel to the closing question keeps the window open with its transfers.
      scripte_.QueueAnswer(platform::Answer::Cancel);
      f.reject();
      EXPECT_TRUE(f.isVisible());
    }
    scripte_.QueueAnswer(platform::Answer::Yes);
    f.reject();
    EXPECT_EQ(scripte_.Log().back().text, "Voulez-vous incorporer le dessin ?");
    EXPECT_FALSE(f.isVisible());
  };
  e->SVGBtn->click();
  // After the window closes, input mode is back to none and no SVG text is in progress.
  EXPECT_EQ(e->TypeDeSaisie, editor::TTypeDeSaisie::tsAucun);
  EXPECT_FALSE(e->Modele.Etats().TexteSVGEnCours);
  // The drawing added stays in the annexes, the document modified.
  EXPECT_EQ(e->UneConfig->ListeSVG.size(), 1u);
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  // Walls 2 m each side of the entrance gallery, the blue line 2 m west of
  // the branch, every point where the generator put it.
  const std::vector<std::string> attendus{
      "ligne [dessin] : (0.0,2.0) (10.0,2.0) (20.0,2.0) (30.0,2.0) (40.0,2.0)",
      "ligne [dessin] : (0.0,-2.0) (10.0,-2.0) (20.0,-2.0) (30.0,-2.0) (40.0,-2.0)",
      "ligne [habillage] : (18.0,2.0) (18.0,16.0) (18.0,30.0)"};
  // The four stored elements keep transfer order: two walls, then the blue line, then the text.
  std::vector<std::string> d = Decrits(avant);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(d.begin(), d.begin() + 3), attendus);
  EXPECT_EQ(d[3].rfind("texte «Salle»", 0), 0u) << d[3];
  const auto nouveaux = Nouveaux(avant);
  for (drawing::TObjetDonneesBasique* x : nouveaux)
    for (int i = 0; i < x->Points.Count() && x != nouveaux.back(); ++i) {
      const drawing::TPointDessin* p = x->LePointDessin(i);
      EXPECT_NEAR(p->Xhab, std::round(p->Xhab), 0.01);
      EXPECT_NEAR(p->Yhab, std::round(p->Yhab), 0.01);
    }
  EXPECT_EQ(nouveaux[0]->MotifDessin, Paroi);
  EXPECT_EQ(nouveaux[2]->MotifDessin, Habillage);
  const auto* texte = dynamic_cast<drawing::TObjetTexte*>(nouveaux[3]);
  ASSERT_NE(texte, nullptr);
  EXPECT_EQ(texte->MotifDessin, Bib().ListeFontes.UnObjet(Bib().ListeFontes.Count() - 1));
}

// Covers closing without any transfer, and refusing incorporation after one.
TEST_F(EditeurFicheSVG, FermetureSansTransfertOuNon) {
  auto e = Editeur();
  const size_t avant = Compte();
  {
    SCOPED_TRACE("sans transfert, rien n'est demandé");
    e->Pilote = [](TFicheDessinSVG& f) { f.reject(); };
    const size_t questions = scripte_.Log().size();
    // Cleared first, so any change made by closing the window would show.
    survey::ContexteSurvey().Document.DocumentModifie = false;
    e->SVGBtn->click();
    EXPECT_FALSE(survey::ContexteSurvey().Document.DocumentModifie);
    EXPECT_EQ(scripte_.Log().size(), questions);
    EXPECT_EQ(Compte(), avant);
    EXPECT_EQ(e->TypeDeSaisie, editor::TTypeDeSaisie::tsAucun);
  }
  {
    SCOPED_TRACE("Non n'ajoute rien");
    // The drawing is put straight into the config list, so the window opens already calibrated and
    // its strokes can be clicked at once.
    AjouteCale(e->UneConfig->ListeSVG);
    e->Pilote = [this](TFicheDessinSVG& f) {
      CliqueSurLeSol(f, 5, 2.1);
      ChoisitStyle("Paroi essai");
      f.TransfertBtn->click();
      EXPECT_EQ(f.ObjetsTransferes.size(), 1u);
      // Answering No closes the window without storing the transferred wall.
      scripte_.QueueAnswer(platform::Answer::No);
      f.reject();
    };
    e->SVGBtn->click();
    EXPECT_EQ(Compte(), avant);
    EXPECT_EQ(e->TypeDeSaisie, editor::TTypeDeSaisie::tsAucun);
  }
}

// A drawing placed by a similarity with a turn (the generator's: ground
// (x, y) to SVG units), calibrated in its window zoomed so that a pixel is
// under 2 mm of cave, on stations E and 4: two walls, then a closed filled
// outline, transferred; Yes; the document saved, read again and saved again.
TEST_F(EditeurFicheSVG, PlacementEtEnregistrement) {
  // k is SVG units a metre and angle is the turn in radians. (ox, oy) is where ground (0, 0) falls
  // in the Y-up view.
  constexpr double k = 12.5, angle = 0.5236, ox = 137.3, oy = -611.9;
  // The view point (SVG x, SVG y upward) of a ground point.
  const auto vue = [&](double x, double y) {
    // Turns, then scales, then shifts. For example, vue(0, 0) is (137.3, -611.9), which svg writes
    // as "M 137.3000 611.9000", negating Y for SVG.
    return std::pair{ox + k * (x * std::cos(angle) - y * std::sin(angle)),
                     oy + k * (x * std::sin(angle) + y * std::cos(angle))};
  };
  using Points = std::vector<std::pair<double, double>>;
  const Points nord{{0.5, 2.5}, {12.3, 2.5}, {25.7, 2.1}, {39.2, 2.6}};
  const Points sud{{0.5, -2.5}, {14.1, -2.4}, {27.9, -2.2}, {39.6, -2.7}};
  const Points contour{{23, 12}, {27, 12}, {27, 16}, {23, 16}};
  // The closed outline as read: its first point again at its end.
  Points ferme = contour;
  ferme.push_back(contour.front());
  const auto svg = [&](const Points& pts) {
    std::string t;
    for (const auto& [x, y] : pts) {
      const auto [u, v] = vue(x, y);
      char b[64];
      std::snprintf(b, sizeof b, "%s%.4f %.4f ", t.empty() ? "M " : "L ", u, -v);
      t += b;
    }
    return t;
  };
  testsupport::DossierTemp dossier;
  const std::string fichier = dossier.Fichier("tourne.svg");
  testsupport::EcritOctets(fichier, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                                    "<path d=\"" + svg(nord) + "\" stroke=\"black\" stroke-width=\"1\" fill=\"none\"/>"
                                    "<path d=\"" + svg(sud) + "\" stroke=\"black\" stroke-width=\"1\" fill=\"none\"/>"
                                    "<path d=\"" + svg(contour) + "Z\" stroke=\"#00a000\" stroke-width=\"2\" fill=\"#c0ffc0\"/>"
                                    "</svg>");
  auto e = Editeur();
  const size_t avant = Compte();
  double mmParPixel = 0;
  e->Pilote = [&](TFicheDessinSVG& f) {
    scripte_.QueueFile(fichier);
    // Zooming 8 units around each calibration point makes a pixel small enough for the clicks to
    // fall within the 1 cm checked later. mmParPixel keeps the coarser of the two zooms: 1000
    // divided by the view scale times k.
    QTimer::singleShot(0, [&] {
      auto* c = qobject_cast<editor::TFicheCaleNoteSVG*>(QApplication::activeModalWidget());
      ASSERT_NE(c, nullptr) << "pas de fenêtre de calage";
      c->resize(900, 700);
      QApplication::processEvents();
      // Each point clicked in a view 8 SVG units wide around it (the view's
      // units start at the drawing's lower left corner).
      const auto& v = foundation::ContexteFoundation().Vue;
      for (const auto& [x, y] : {vue(0, 0), vue(40, 0)}) {
        // The zoom rectangle is given relative to the view's Xmin and Ymin, starting 4 units left
        // of the point and 4 units above it.
        c->Noyau().ZoomeZoom(views::TParamZoom{x - v.Xmin - 4, y - v.Ymin + 4, 8, 8});
        mmParPixel = std::max(mmParPixel, 1000.0 / (v.EchelleVue * k));
        CliqueAuSol(*c, x, y);
      }
      c->ValidBtn->click();
    });
    f.AjoutSVGBtn->click();
    // These clicks snap onto E and 4, giving the placement onto the ground.
    CliqueSurLeSol(f, 0.3, 0.2);   // E
    CliqueSurLeSol(f, 40.3, 0.2);  // 4
    ASSERT_FALSE(f.CaleSVGActif);
    // A click on the north wall, then M, selects both walls.
    CliqueSurLeSol(f, 12.3, 2.5);
    f.SelectMotifBtn->click();
    ASSERT_EQ(f.Noyau().ListeObjetsSelectes.size(), 2u);
    ChoisitStyle("Paroi essai");
    f.TransfertBtn->click();
    // A click on the outline's bottom edge selects the outline alone, which is then transferred
    // with the closed style.
    CliqueSurLeSol(f, 25, 12);
    ASSERT_EQ(f.Noyau().ListeObjetsSelectes.size(), 1u);
    ChoisitStyle("Ferme essai");
    f.TransfertBtn->click();
    scripte_.QueueAnswer(platform::Answer::Yes);
    f.reject();
  };
  e->SVGBtn->click();
  EXPECT_GT(mmParPixel, 0);
  EXPECT_LT(mmParPixel, 2);
  // Every stored point within 1 cm of where the generator put it.
  const auto proches = [](const drawing::TObjetDonneesBasique& l, const Points& attendus) {
    ASSERT_EQ(static_cast<size_t>(l.Points.Count()), attendus.size());
    for (int i = 0; i < l.Points.Count(); ++i) {
      EXPECT_NEAR(l.LePointDessin(i)->Xhab, attendus[static_cast<size_t>(i)].first, 0.01) << i;
      EXPECT_NEAR(l.LePointDessin(i)->Yhab, attendus[static_cast<size_t>(i)].second, 0.01) << i;
    }
  };
  {
    const auto n = Nouveaux(avant);
    ASSERT_EQ(n.size(), 3u);
    proches(*n[0], nord);
    proches(*n[1], sud);
    proches(*n[2], ferme);
    EXPECT_EQ(n[0]->MotifDessin, Paroi);
    EXPECT_EQ(n[2]->MotifDessin, Ferme);
    // The closed style's line is drawn closed, in the drawing layer.
    EXPECT_NE(dynamic_cast<drawing::TDessinFerme*>(n[2]->LObjetDessin), nullptr);
    EXPECT_EQ(dynamic_cast<drawing::TDessinFerme*>(n[0]->LObjetDessin), nullptr);
    EXPECT_EQ(Decrit(*n[2]).rfind("ligne [dessin]", 0), 0u);
  }
  e->close();
  e.reset();

  auto& doc = survey::ContexteSurvey().Document;
  // Saves under the given name without asking for one, writes the config file beside it, and
  // returns the bytes of both files.
  const auto enregistre = [&](const std::string& chemin) {
    doc.NomFichierCourant = chemin;
    doc.DemandeNomFichier = false;
    EXPECT_TRUE(survey::EnregistreReseau(chemin)) << testing::PrintToString(scripte_.Messages());
    EXPECT_TRUE(doc.ReseauCourant->EcritFichierConfig());
    return std::pair{testsupport::LitOctets(chemin), testsupport::LitOctets(survey::CheminConfig(chemin))};
  };
  const auto premier = enregistre(dossier.Fichier("tourne.cav"));
  // The read network becomes current before its config is read. Its cave Petite is made active, as
  // it was when saved.
  std::unique_ptr<survey::TReseau> relu = survey::OuvreReseau(dossier.Fichier("tourne.cav"));
  ASSERT_NE(relu, nullptr);
  doc.ReseauCourant = relu.get();
  ASSERT_TRUE(relu->LitFichierConfig());
  survey::TCavite* c = nullptr;
  for (int i = 0; i < relu->NombreCavites(); ++i)
    if (relu->UneCavite(i) && relu->UneCavite(i)->NomCavite == "Petite") c = relu->UneCavite(i);
  ASSERT_NE(c, nullptr);
  // The cave shown when it was saved.
  relu->LaCaviteActive = c;
  {
    SCOPED_TRACE("relu");
    std::vector<drawing::TObjetDonneesBasique*> v;
    Plan(c).ListeDonneesDessin.PourTousObjets([&](drawing::TObjetDonneesBasique& x) { v.push_back(&x); });
    // The three transferred elements follow the earlier ones. The outline keeps its five points
    // and its closed style's name.
    ASSERT_EQ(v.size(), avant + 3);
    EXPECT_EQ(v[avant]->Points.Count(), 4);
    EXPECT_EQ(v[avant + 2]->Points.Count(), 5);
    EXPECT_EQ(v[avant + 2]->MotifDessin->DesignMotif, "Ferme essai");
  }
  // Written again: the network's bytes, and its companion file in place.
  foundation::TFluxMemoire flux;
  // Written again to memory, and the config rewritten in place, for a byte comparison with the
  // first save.
  ASSERT_TRUE(relu->Ecrit(flux));
  ASSERT_TRUE(relu->EcritFichierConfig());
  const std::pair second{flux.Octets(), testsupport::LitOctets(survey::CheminConfig(dossier.Fichier("tourne.cav")))};
  {
    const auto& [a, b] = std::pair{premier.first, second.first};
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    EXPECT_TRUE(a == b) << "le document enregistré de nouveau diffère : " << a.size() << " et " << b.size()
                        << " octets, à partir de l'octet " << i;
  }
  EXPECT_TRUE(premier.second == second.second) << "le .CFG enregistré de nouveau diffère";
  // relu is destroyed when the test ends, so the document is pointed back at the fixture's
  // network.
  doc.ReseauCourant = &N.R();
}

// The import from another document through the editor's button: the
// other document's copy gives the drawing the other drawing's scale, 1:250.
TEST_F(EditeurFicheSVG, ImportDAutreDocument) {
  testsupport::DossierTemp dossier;
  const std::string autre = dossier.Fichier("autre.cav");
  // The file only has to exist; its content goes to the test's importer.
  testsupport::EcritOctets(autre, "x");
  editor::GardePortsEditeur ports;
  {
    SCOPED_TRACE("sans lecteur d'autres documents, le bouton est inactif");
    // With no importer port, the import button is disabled.
    editor::ContexteEditor().Ports.ImportDessinAutre = nullptr;
    auto e = Editeur();
    EXPECT_FALSE(e->ImportDessinBtn->isEnabled());
  }
  std::vector<std::string> journal;
  // Each import builds an importer that records its steps in journal and sets the plan scale to
  // 250 when it copies.
  editor::ContexteEditor().Ports.ImportDessinAutre = [&] {
    return std::make_unique<ImportFactice>(journal, [this] { Plan(c_).EchelleDessin = 250; });
  };
  auto e = Editeur();
  QToolButton* b = e->ImportDessinBtn;
  EXPECT_EQ(b->text(), "Cav");
  EXPECT_EQ(b->toolTip(), QString::fromUtf8("Import du dessin à partir d'un autre fichier Gravelune"));
  EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(b->isEnabled());
  EXPECT_FALSE(b->isCheckable());
  auto& doc = survey::ContexteSurvey().Document;
  {
    SCOPED_TRACE("fichier absent");
    // A missing file gives a message, and no importer step is recorded.
    scripte_.QueueFile(dossier.Fichier("absent.cav"));
    b->click();
    EXPECT_EQ(scripte_.Log().front().options.Filter, "Fichiers Gravelune (*.cav)|*.cav");
    EXPECT_EQ(scripte_.Log().front().options.Title, "Ouverture d'un fichier Gravelune pour importer un dessin");
    const auto m = scripte_.Messages();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back(), "Le fichier " + dossier.Fichier("absent.cav") + " n'existe pas ou a été déplacé");
    EXPECT_TRUE(journal.empty());
  }
  // Abandoning the drawing selection leaves the modified flag as it was, false or true, and leaves
  // the scale at 500.
  for (const bool modifie : {false, true}) {
    SCOPED_TRACE("sélection abandonnée");
    doc.DocumentModifie = modifie;
    journal.clear();
    scripte_.QueueFile(autre);
    RepondSelectionDessin(foundation::TTypeDeDessin::tddPlani, false);
    b->click();
    EXPECT_EQ(journal, (std::vector<std::string>{"charge", "fin"}));
    EXPECT_EQ(doc.DocumentModifie, modifie);
    EXPECT_EQ(Plan(c_).EchelleDessin, 500);
  }
  {
    SCOPED_TRACE("un dessin sans échelle prend celle du dessin importé");
    doc.DocumentModifie = false;
    // A drawing with scale -1 has no scale, so the import gives it the imported drawing's 250,
    // sets the fonts' scale to match, recomputes texts on rebuild and enables saving.
    Plan(c_).EchelleDessin = -1;
    drawing::ContexteDrawing().Dessin.RecalculeTextes = false;
    e->TextesRecalcules = false;
    journal.clear();
    scripte_.QueueFile(autre);
    RepondSelectionDessin(foundation::TTypeDeDessin::tddPlani, true);
    b->click();
    EXPECT_EQ(journal, (std::vector<std::string>{"charge", "fin copie"}));
    EXPECT_TRUE(doc.DocumentModifie);
    EXPECT_EQ(foundation::ContexteFoundation().Vue.EchelleFontes, 250);
    EXPECT_TRUE(e->TextesRecalcules);
    EXPECT_TRUE(e->SauveBtn->isEnabled());
  }
}

// The import from another document through the real port, the other
// document being a copy of the open one: its library is read while it is
// current, and the editor's layers keep to the open document's stations,
// so that they are rebuilt after the other document is freed.
TEST_F(EditeurFicheSVG, ImportReelDAutreDocumentGardeLesStationsOuvertes) {
  // The real importer port is installed by default.
  ASSERT_TRUE(editor::ContexteEditor().Ports.ImportDessinAutre);
  // The editor follows library replacements, as in the program.
  drawing::GardePortsMotifs motifs;
  // Library replacements reach the editor, as they do in the program.
  editor::InstalleRelocationEditeur();
  testsupport::DossierTemp dossier;
  const std::string autre = dossier.Fichier("autre.cav");
  {
    foundation::TFluxMemoire flux;
    // The other document is a byte copy of the open network.
    ASSERT_TRUE(N.R().Ecrit(flux));
    testsupport::EcritOctets(autre, flux.Octets());
  }
  auto e = Editeur();
  auto& doc = survey::ContexteSurvey().Document;
  const auto stationsOuvertes = [&] {
    std::set<const survey::TPointSpeleo*> r;
    for (survey::TCavite* c : N.R().Cavites)
      for (survey::TGalerie* g : c->Galeries)
        for (survey::TPointSpeleo* p : g->Points) r.insert(p);
    return r;
  };
  // Counts axis points in the editor's layers whose station is not one of the open network's
  // stations.
  const auto horsDocument = [&] {
    const std::set<const survey::TPointSpeleo*> ouvertes = stationsOuvertes();
    int n = 0;
    // Walks every layer from odCompos to odDessinSVG by integer value, which assumes those
    // enumerators are contiguous.
    for (int k = static_cast<int>(odCompos); k <= static_cast<int>(odDessinSVG); ++k)
      for (const auto& o : e->Noyau().LeCalque(static_cast<drawing::TypeObjetDessin>(k)).ObjetsDessines)
        if (const auto* a = dynamic_cast<const drawing::TPointAxe*>(o.get()); a && a->PointRef &&
                                                                                 !ouvertes.contains(a->PointRef))
          ++n;
    return n;
  };
  for (const bool valide : {false, true}) {
    SCOPED_TRACE(valide ? "dessin copié" : "sélection abandonnée");
    scripte_.QueueFile(autre);
    RepondSelectionDessin(foundation::TTypeDeDessin::tddPlani, valide);
    e->ImportDessinBtn->click();
    // Whether or not the copy is validated, the open network stays current, and no layer refers to
    // the other document's stations.
    EXPECT_EQ(doc.ReseauCourant, &N.R());
    EXPECT_EQ(horsDocument(), 0);
    // Rebuilt again, and closed: no layer object outlives its station.
    e->ReGenereDessin();
    EXPECT_EQ(horsDocument(), 0);
  }
}

}  // namespace
}  // namespace essaifenetres
