// The selection of another document's drawing to import, offscreen, on a
// pair of documents made from Olivier.tro (the open one, and a second one
// whose plan drawing holds two lines bounding a fill, a lone line and a
// cross section): frames clicked at the computed places of the drawing's
// points, then OK; the open cave's drawing is read back.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <map>

#include "drawing/contexte_drawing.h"
#include "drawing/deplacable.h"
#include "drawing/donnees_coupe.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/point_dessin.h"
#include "editor/contexte_editor.h"
#include "editor/ports_editeur.h"
#include "editor/windows/fiche_select_dessin.h"
#include "formats/contexte_formats.h"
#include "foundation/flux.h"
#include "platform/files.h"
#include "survey/reseau.h"
#include "tests/document/paire_olivier.h"
#include "tests/support/dossier_temp.h"
#include "tests/views/windows/outils_visu.h"
#include "views/windows/fiche_graphique.h"

namespace {

using drawing::TObjetDonneesBasique;
using paireolivier::V;
using enum drawing::TypeObjetDessin;

// Each test gets a temporary folder, a second document built from the branch variant and written
// there as b.cav with the extra drawing, the open document imported from the plain fixture and
// made active, and an import loaded from b.cav; a failing step aborts the setup through its
// ASSERT.
class SelectionDessin : public essaifenetres::Document {
 protected:
  void SetUp() override {
    formats::ContexteFormats().Import.DossierMemoireGaleries = dossier_.Chemin();
    const std::string tro = dossier_.Fichier("branche.tro");
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is whole before Importe reads it; binary mode keeps the bytes as given.
    std::ofstream(tro, std::ios::binary) << paireolivier::OlivierAvecBranche();
    {
      // The second network lives only in this block, so the import later reaches its drawing only
      // through the written file.
      std::unique_ptr<survey::TReseau> b = paireolivier::Importe(tro);
      ASSERT_TRUE(b);
      // The drawing is added before writing, so that b.cav carries it.
      AjouteDessin(*b->LaCaviteActive);
      foundation::TFluxMemoire flux;
      ASSERT_TRUE(b->Ecrit(flux));
      chemin_ = dossier_.Fichier("b.cav");
      ASSERT_TRUE(platform::WriteFileAtomic(chemin_, flux.Octets()));
    }
    a_ = paireolivier::Importe(paireolivier::OlivierFixture());
    ASSERT_TRUE(a_);
    a_->Active();
    // The plan is the drawing type that Ouvre also asks the window for.
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    import_ = editor::ContexteEditor().Ports.ImportDessinAutre();
    ASSERT_TRUE(import_ && import_->Charge(chemin_, false));
  }
  void TearDown() override {
    // A test that ends the import itself resets import_, which skips this; otherwise the import is
    // ended, passing whether a copy was made.
    if (import_) import_->Termine(import_->Copie());
    // The import goes before the open document it may have copied into.
    import_.reset();
    a_.reset();
  }

  // Lines named by their EchelleInitiale: 1 and 3 bound the fill 11, 4
  // stands alone; the section "section commune", away from them, holds one
  // line.
  void AjouteDessin(survey::TCavite& c) {
    drawing::tListeMtf& bib = *drawing::ContexteDrawing().Dessin.ListesMtfReseau;
    drawing::TAnnexeDessinCavite& a = *drawing::AnnexeDessin(&c);
    drawing::TListeDonneesDessin& plan = a.LeDessinPlani->ListeDonneesDessin;
    // Two points on the shot, named by id through EchelleInitiale: k = 0 gives LHab 1 and AngleHab
    // 0.5, k = 1 gives LHab 3 and AngleHab 1.5, so the ends fall at two different places along the
    // shot.
    const auto ligne = [&](double id, const char* visee, int motif) {
      auto e = std::make_unique<TObjetDonneesBasique>();
      e->MotifDessin = bib.ListeTraits.UnObjet(motif);
      e->EchelleInitiale = id;
      for (double k : {0.0, 1.0}) {
        drawing::TPointDessin* p = e->AjoutePointDessin(false, 0, 0);
        p->VisRefDessin = V(c, visee);
        p->LHab = 1 + 2 * k;
        p->AngleHab = 0.5 + k;
      }
      // The pointer kept by the drawing is returned so that the fill below can list the lines as
      // its bounds.
      return plan.AjouteDonneesDessin(std::move(e));
    };
    TObjetDonneesBasique* l1 = ligne(1, "OL6-OL10", 1);
    TObjetDonneesBasique* l3 = ligne(3, "OL11-OL12", 2);
    ligne(4, "OL2-OL3", 1);
    auto r = std::make_unique<drawing::TObjetDonneesRemplir>();
    r->MotifDessin = bib.ListeRemplis.UnObjet(0);
    r->EchelleInitiale = 11;
    r->ListePoly = {l1, l3};
    plan.AjouteDonneesDessin(std::move(r));
    auto coupe = std::make_unique<drawing::TDonneesCoupe>();
    coupe->LegendeCoupe = "section commune";
    // The cut point and the position point both hang on OL1-OL2, the position offset by LHab 1.5.
    coupe->PointDeCoupe = std::make_unique<drawing::TPointDessin>();
    coupe->PointDeCoupe->VisRefDessin = V(c, "OL1-OL2");
    coupe->PointPosition = std::make_unique<drawing::TPointDessin>();
    coupe->PointPosition->VisRefDessin = V(c, "OL1-OL2");
    coupe->PointPosition->LHab = 1.5;
    auto trait = std::make_unique<TObjetDonneesBasique>();
    trait->MotifDessin = bib.ListeTraits.UnObjet(0);
    trait->AjoutePointDessin(false, 0, 0);
    trait->AjoutePointDessin(false, 1, 1);
    // The section's own line, held by the section and not by the plan list.
    coupe->AjouteDonneesDessin(std::move(trait));
    a.LeDessinPlani->ListeCoupes.Add(std::move(coupe));
  }

  std::unique_ptr<views::TFicheGraphique> Ouvre() {
    // The result is typed as the graphic base; tests that need the buttons cast it back to the
    // selection window.
    auto f = views::TFicheGraphique::CreeCalculee<editor::TFicheSelectDessin>(
        import_->ReseauSource(), *import_, foundation::TTypeDeDessin::tddPlani, false, nullptr);
    f->resize(1200, 900);
    f->show();
    QApplication::processEvents();
    return f;
  }
  // A frame from one screen pixel to another, by two clicks.
  static void Cadre(views::TFicheGraphique& f, const foundation::TPoint& a, const foundation::TPoint& b) {
    // Two separate clicks, one per corner, with no drag between them; the points are pixels of
    // BaseDessin.
    for (const foundation::TPoint& p : {a, b}) QTest::mouseClick(f.BaseDessin, Qt::LeftButton, {}, QPoint(p.X, p.Y));
  }
  // The source element of that name.
  TObjetDonneesBasique* Source(double id) {
    TObjetDonneesBasique* r = nullptr;
    // Every object of the source drawing is walked; when two share an id, the last one found wins,
    // and nullptr is returned when none has it.
    import_->DessinSource()->ListeDonneesDessin.PourTousObjets([&](TObjetDonneesBasique& e) {
      if (e.EchelleInitiale == id) r = &e;
    });
    return r;
  }
  drawing::TDonneesDessinBasique& PlanOuvert() { return *drawing::AnnexeDessin(a_->LaCaviteActive)->LeDessinPlani; }
  // The open drawing's elements by name.
  std::map<double, TObjetDonneesBasique*> Copies() {
    std::map<double, TObjetDonneesBasique*> r;
    // Keyed by EchelleInitiale, so two elements with the same value keep only the last one.
    PlanOuvert().ListeDonneesDessin.PourTousObjets([&](TObjetDonneesBasique& e) { r[e.EchelleInitiale] = &e; });
    return r;
  }

  // Declared first, so it is destroyed last, after the import and the open document.
  testsupport::DossierTemp dossier_;
  std::string chemin_;
  std::unique_ptr<survey::TReseau> a_;
  std::unique_ptr<editor::TImportDessinAutre> import_;
};

// A frame around one point of line 1 catches it and the fill it bounds;
// OK copies the fill with both its lines, and nothing else, with the
// source's patterns and points.
// The window is handed the second document's network, which the import
// frees when it ends: the handle then reads none, and so does the import.
TEST_F(SelectionDessin, LaFenetreMontreLeSecondDocument) {
  // The handle is taken before any window opens, to be read again after the import ends.
  const survey::TReseauTenu source = import_->ReseauSource();
  ASSERT_NE(source.Reseau(), nullptr);
  EXPECT_NE(source.Reseau(), a_.get());
  {
    auto f = Ouvre();
    EXPECT_EQ(f->Noyau().Reseau(), source.Reseau());
    EXPECT_EQ(f->Noyau().CaviteActive(), source.Reseau()->LaCaviteActive);
  }
  // The import ends without copying; the window above is already gone.
  import_->Termine(false);
  EXPECT_EQ(source.Reseau(), nullptr);
  EXPECT_EQ(import_->ReseauSource().Reseau(), nullptr);
  EXPECT_EQ(import_->DessinSource(), nullptr);
}

TEST_F(SelectionDessin, UnCadreSurUnRemplissagePrendSesLignes) {
  auto f = Ouvre();
  EXPECT_EQ(f->windowTitle().toStdString(), "Fiche de sélection du dessin à importer");
  auto* fiche = static_cast<editor::TFicheSelectDessin*>(f.get());
  ASSERT_FALSE(fiche->ValidBtn->isEnabled());
  const drawing::TPointDessin* p = Source(1)->LePointDessin(0);
  // A 4 m box around the point, so that a 12-pixel frame covers only a little ground.
  f->Noyau().ZoomeCavite({p->Xhab - 2, p->Yhab - 2, p->Xhab + 2, p->Yhab + 2});
  QApplication::processEvents();
  // Computed after the zoom, so the pixel matches the view as now shown.
  const foundation::TPoint e = foundation::PtTopoVersEcran(foundation::PtTopoXY(p->Xhab, p->Yhab));
  Cadre(*f, {e.X - 6, e.Y - 6}, {e.X + 6, e.Y + 6});
  EXPECT_EQ(fiche->Noyau().ListeObjetsSelectes.size(), 2u);
  ASSERT_TRUE(fiche->ValidBtn->isEnabled());
  // Positions and pattern names are read from the source now, since the source drawing is gone
  // once the import ends.
  std::map<double, std::vector<std::pair<double, double>>> positions;
  for (double id : {1.0, 3.0})
    for (const drawing::TPointDessin* q : Source(id)->Points) positions[id].emplace_back(q->Xhab, q->Yhab);
  const std::string motif1 = Source(1)->MotifDessin->DesignMotif, motif3 = Source(3)->MotifDessin->DesignMotif;
  fiche->ValidBtn->click();
  // OK copies and keeps the window open, with an empty selection and OK disabled until another
  // frame.
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(fiche->ValidBtn->isEnabled());
  EXPECT_TRUE(fiche->Noyau().ListeObjetsSelectes.empty());
  EXPECT_TRUE(import_->Copie());
  // The window goes before Termine frees the network it shows.
  f.reset();
  import_->Termine(true);
  import_.reset();
  std::map<double, TObjetDonneesBasique*> copies = Copies();
  EXPECT_EQ(copies.size(), 3u);
  ASSERT_TRUE(copies.count(1) && copies.count(3) && copies.count(11));
  EXPECT_EQ(copies[1]->MotifDessin->DesignMotif, motif1);
  EXPECT_EQ(copies[3]->MotifDessin->DesignMotif, motif3);
  const auto* rempli = dynamic_cast<drawing::TObjetDonneesRemplir*>(copies[11]);
  ASSERT_NE(rempli, nullptr);
  // The copied fill is bounded by the copied lines, not by the source ones.
  EXPECT_EQ(rempli->ListePoly, (std::vector<TObjetDonneesBasique*>{copies[1], copies[3]}));
  // Places are recomputed from the copies' shot references in the open cave; both documents come
  // from the same survey, so they should match the source within 1e-6.
  a_->LaCaviteActive->CalculeDessinPlani();
  for (double id : {1.0, 3.0}) {
    SCOPED_TRACE(id);
    ASSERT_EQ(copies[id]->Points.Count(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(copies[id]->LePointDessin(i)->Xhab, positions[id][static_cast<size_t>(i)].first, 1e-6);
      EXPECT_NEAR(copies[id]->LePointDessin(i)->Yhab, positions[id][static_cast<size_t>(i)].second, 1e-6);
    }
  }
}

// A frame around a section's frame takes the whole section; clear
// forgets a selection.
TEST_F(SelectionDessin, UnCadreAutourDUneSectionLaPrendEntiere) {
  auto f = Ouvre();
  auto* fiche = static_cast<editor::TFicheSelectDessin*>(f.get());
  drawing::TObjetDessin* cadre = nullptr;
  // The section's frame is the last TDessinCoupe drawn on the sections layer.
  for (const auto& o : f->Noyau().LeCalque(odCoupes).ObjetsDessines)
    if (dynamic_cast<drawing::TDessinCoupe*>(o.get())) cadre = o.get();
  ASSERT_NE(cadre, nullptr);
  // Line 4 caught first, then forgotten.
  const drawing::TPointDessin* p = Source(4)->LePointDessin(0);
  const foundation::TPoint e = foundation::PtTopoVersEcran(foundation::PtTopoXY(p->Xhab, p->Yhab));
  Cadre(*f, {e.X - 2, e.Y - 2}, {e.X + 2, e.Y + 2});
  ASSERT_TRUE(fiche->EffaceBtn->isEnabled());
  fiche->EffaceBtn->click();
  EXPECT_TRUE(fiche->Noyau().ListeObjetsSelectes.empty());
  EXPECT_FALSE(fiche->ValidBtn->isEnabled());
  // Clearing also drops the mark on the source element.
  EXPECT_FALSE(Source(4)->Selecte);
  const foundation::TRect r = foundation::RectDessinVersEcran(cadre->EnvelRect);
  // min and max order the corners whichever way the conversion turns the rectangle, and 5 pixels
  // of margin keep the whole frame inside the two clicks.
  Cadre(*f, {std::min(r.Left, r.Right) - 5, std::min(r.Top, r.Bottom) - 5},
        {std::max(r.Left, r.Right) + 5, std::max(r.Top, r.Bottom) + 5});
  ASSERT_TRUE(fiche->ValidBtn->isEnabled());
  fiche->ValidBtn->click();
  f.reset();
  import_->Termine(true);
  import_.reset();
  const drawing::TDonneesDessinBasique& plan = PlanOuvert();
  ASSERT_EQ(plan.ListeCoupes.Count(), 1);
  EXPECT_EQ(plan.UneCoupe(0)->LegendeCoupe, "section commune");
  EXPECT_EQ(plan.UneCoupe(0)->LesMultiPoints.Count(), 1);
  EXPECT_FALSE(Copies().count(4));
}

}  // namespace
