#pragma once
// What the drawing editor's tests share: the small cave's network made the
// current document, the editor opened on its plan at a fixed size, clicks at
// ground positions as the mouse gives them, the drawing's record as bytes,
// and the modal dialogs answered from a timer; for the tests that draw and
// edit, the editor at 1:500 with the stations as snap points, stored lines
// tied to the shots and the stored elements described in words.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/calque.h"
#include "drawing/contexte_drawing.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_donnees_basique.h"
#include "drawing/point_dessin.h"
#include "editor/ports_editeur.h"
#include "editor/windows/fiche_dessin_manu.h"
#include "editor/windows/fiche_select_dessin.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/texte_dessin_dlg.h"
#include "foundation/contexte_foundation.h"
#include "foundation/flux.h"
#include "foundation/transformation_vue.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "tests/editor/genre_element.h"
#include "tests/views/windows/clic_sol.h"
#include "tests/views/windows/outils_visu.h"
#include "views/windows/fiche_graphique.h"

namespace essaifenetres {

// A drawing import from another document that reads nothing: what it is
// asked goes to the journal, and its copy runs the test's action.
class ImportFactice : public editor::TImportDessinAutre {
 public:
  ImportFactice(std::vector<std::string>& journal, std::function<void()> copie)
      : journal_(journal), copie_(std::move(copie)) {}
  bool Charge(const std::string&, bool ToutesCoupes) override {
    journal_.push_back(ToutesCoupes ? "charge toutes" : "charge");
    return true;
  }
  drawing::TDonneesDessinBasique* DessinSource() const override { return nullptr; }
  // Nothing is loaded: the selection window shows the open network.
  survey::TReseauTenu ReseauSource() const override { return survey::ReseauDuDocument(); }
  void CopieDessinImporte() override {
    if (copie_) copie_();
    copiee_ = true;
  }
  bool Copie() const override { return copiee_; }
  void Termine(bool c) override { journal_.push_back(c ? "fin copie" : "fin"); }

 private:
  std::vector<std::string>& journal_;
  std::function<void()> copie_;
  bool copiee_ = false;
};

class BaseEditeurs : public Cavites {
 protected:
  BaseEditeurs() { survey::ContexteSurvey().Document.ReseauCourant = &N.R(); }

  // An editor of class E on the active cave's drawing of that kind (its
  // plan by default), opened as the program opens it (the document computes
  // its network first), shown at a fixed size.
  template <class E>
  std::unique_ptr<E> OuvreEditeur(foundation::TTypeDeDessin type = foundation::TTypeDeDessin::tddPlani) {
    foundation::ContexteFoundation().Vue.TypeDessinCourant = type;
    auto f = std::make_unique<E>(survey::ReseauDuDocument());
    views::CalculePourVue(f->Noyau().Reseau());
    f->init();
    f->resize(1200, 1000);
    f->show();
    QApplication::processEvents();
    return f;
  }
  drawing::TDonneesDessinBasique& Plan(survey::TCavite* c) { return *drawing::AnnexeDessin(c)->LeDessinPlani; }
  static void Choisit(QComboBox* b, const char* item) {
    const int i = b->findText(QString::fromUtf8(item));
    ASSERT_GE(i, 0) << item;
    b->setCurrentIndex(i);
    emit b->activated(i);
  }
  // The mouse moved to a paint-box pixel.
  static void Bouge(views::TFicheGraphique& f, int32_t x, int32_t y) {
    QMouseEvent m(QEvent::MouseMove, QPointF(x, y), f.BaseDessin->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.BaseDessin, &m);
  }
  // The mouse moved to a ground position, then a left click there.
  static void CliqueSurLeSol(views::TFicheGraphique& f, double x, double y) {
    foundation::TPointTopo p;
    p.X = x;
    p.Y = y;
    const foundation::TPoint e = foundation::PtTopoVersEcran(p);
    Bouge(f, e.X, e.Y);
    CliqueAuSol(f, x, y);
  }
  static std::string Octets(drawing::TDonneesDessinBasique& d) {
    foundation::TFluxMemoire f;
    EXPECT_TRUE(d.EcritObjet(f));
    return f.Octets();
  }
  // A line of the drawing with that pattern.
  static drawing::TObjetDonneesBasique* AjouteLigne(drawing::TDonneesDessinBasique& d, drawing::TObjetMotifdeBase* motif) {
    auto l = std::make_unique<drawing::TObjetDonneesBasique>();
    l->MotifDessin = motif;
    return d.ListeDonneesDessin.AjouteDonneesDessin(std::move(l));
  }
  // The modal dialog of class D that the next call opens, answered by
  // reponse (which closes it).
  template <class D>
  static void Repond(std::function<void(D&)> reponse) {
    QTimer::singleShot(0, [reponse] {
      auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr) << "pas de dialogue ouvert";
      reponse(*d);
    });
  }
  // The selection window of a drawing import that the next call opens, in
  // the kind it is expected in: its OK once (what the import copies) when
  // valide, then closed.
  static void RepondSelectionDessin(foundation::TTypeDeDessin type, bool valide) {
    Repond<editor::TFicheSelectDessin>([type, valide](editor::TFicheSelectDessin& f) {
      EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Fiche de sélection du dessin à importer"));
      EXPECT_EQ(foundation::ContexteFoundation().Vue.TypeDessinCourant, type);
      if (valide) f.ValideImport();
      f.reject();
    });
  }
  // The item of the popup menu that the next call opens.
  static void ChoisitMenu(int index) {
    QTimer::singleShot(0, [index] {
      auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(m, nullptr) << "pas de menu ouvert";
      m->setActiveAction(m->actions().at(index));
      QTest::keyClick(m, Qt::Key_Return);
    });
  }
  // The text dialog that the next call opens, given a text (accepted) or
  // none (cancelled).
  static void RepondTexte(const char* texte) {
    Repond<editor::TTexteDessinDlg>([texte](editor::TTexteDessinDlg& d) {
      if (!texte) {
        d.reject();
        return;
      }
      d.EditTexte->setText(QString::fromUtf8(texte));
      d.MemoTexte->setPlainText(QString::fromUtf8(texte));
      d.accept();
    });
  }

 private:
  editor::GardeContexteEditorWindows contexte_;
};


// The editor drawing and editing on the small cave ("Petite").
class SaisiesDessin : public BaseEditeurs {
 protected:
  // The editor of class E on the small cave at 1:500, the stations as snap
  // points.
  template <class E>
  std::unique_ptr<E> OuvreA500() {
    auto f = OuvreEditeur<E>();
    f->LeDessinUtile->EchelleDessin = 500;
    f->ComposTopoBtn->click();
    return f;
  }
  drawing::tListeMtf& Bib() { return *drawing::ContexteDrawing().Dessin.ListesMtfReseau; }
  // The drawing position of a ground point and of a station.
  static foundation::TPoint D(double x, double y) {
    foundation::TPointTopo p;
    p.X = x;
    p.Y = y;
    return foundation::PtTopoVersDessin(p);
  }
  foundation::TPoint DS(const char* nom) { return foundation::PtTopoVersDessin(N.Point(c_, nom)->PtTopo()); }
  // The stored element as "kind [layer] : points": a point on a station
  // by its name, another by its ground position to the decimetre; a text
  // that is not along a curve by the middle of its first two points (its
  // width is the font's) and its leader's end.
  std::string Decrit(const drawing::TObjetDonneesBasique& e) {
    std::string s = essaiediteur::GenreEtCalque(e, true);
    const auto* texte = dynamic_cast<const drawing::TObjetTexte*>(&e);
    const auto position = [](double x, double y) {
      char b[64];
      std::snprintf(b, sizeof b, "(%.1f,%.1f)", x, y);
      return std::string(b);
    };
    int debut = 0;
    if (texte && !texte->EstSurCourbe() && e.Points.Count() >= 2) {
      const drawing::TPointDessin *a = e.LePointDessin(0), *b = e.LePointDessin(1);
      s += " " + position((a->Xhab + b->Xhab) / 2, (a->Yhab + b->Yhab) / 2);
      debut = 2;
    }
    for (int i = debut; i < e.Points.Count(); ++i) {
      const drawing::TPointDessin* p = e.LePointDessin(i);
      std::string nom;
      for (const char* st : {"E", "1", "2", "3", "4", "A", "B1", "B2", "B3"})
        if (DS(st).X == p->XLoc && DS(st).Y == p->YLoc) nom = st;
      if (nom.empty()) nom = position(p->Xhab, p->Yhab);
      s += " " + nom;
    }
    return s;
  }
  // The elements stored since n elements were there.
  std::vector<drawing::TObjetDonneesBasique*> Nouveaux(size_t n) {
    std::vector<drawing::TObjetDonneesBasique*> v;
    Plan(c_).ListeDonneesDessin.PourTousObjets([&](drawing::TObjetDonneesBasique& e) { v.push_back(&e); });
    return {v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size())), v.end()};
  }
  size_t NombreElements() { return static_cast<size_t>(Plan(c_).ListeDonneesDessin.NombreElements()); }
  // Full snap (SensiActiveBtn down, AccrocheTmpBtn up), or the temporary
  // snap alone, at that radius.
  static void Accroche(editor::TFicheDessinManu& f, bool temporaire, const char* rayon) {
    f.AccrocheTmpBtn->setChecked(temporaire);
    f.SensiActiveBtn->setChecked(!temporaire);
    f.SensiActiveBtnClick();
    Choisit(f.SensiBox, rayon);
  }
  // The text dialog's answer with its boxes: curve, arrow.
  static void RepondTexteAvec(const char* texte, bool courbe, bool fleche) {
    Repond<editor::TTexteDessinDlg>([=](editor::TTexteDessinDlg& d) {
      d.CourbeBox->setChecked(courbe);
      d.CourbeBoxClick();
      d.HorizBox->setChecked(false);
      d.HorizBoxClick();
      d.FlecheCkB->setChecked(fleche);
      d.FlecheCkBClick();
      if (fleche) d.TypeFlecheBox->setCurrentIndex(1);
      d.EditTexte->setText(QString::fromUtf8(texte));
      d.MemoTexte->setPlainText(QString::fromUtf8(texte));
      d.accept();
    });
  }
  // A line of the drawing through ground points, tied to the shots, with
  // that style.
  drawing::TObjetDonneesBasique* LigneStockee(drawing::TObjetMotifdeBase* motif,
                                              std::initializer_list<std::pair<double, double>> points) {
    auto l = std::make_unique<drawing::TObjetDonneesBasique>();
    l->MotifDessin = motif;
    for (const auto& [x, y] : points) l->AjoutePointDessin(false, x, y);
    drawing::TObjetDonneesBasique* e = Plan(c_).ListeDonneesDessin.AjouteDonneesDessin(std::move(l));
    e->ReferencePoints();
    return e;
  }
  survey::TCavite* c_ = nullptr;
};

}  // namespace essaifenetres
