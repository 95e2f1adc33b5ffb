#pragma once
// What the drawing editor's tests share: the small cave's network made the
// current document, the editor opened on its plan at a fixed size, clicks at
// ground positions as the mouse gives them, the drawing's record as bytes,
// and the modal dialogs answered from a timer.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/objet_donnees_basique.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/texte_dessin_dlg.h"
#include "foundation/contexte_foundation.h"
#include "foundation/flux.h"
#include "foundation/transformation_vue.h"
#include "survey/contexte_survey.h"
#include "tests/views/windows/clic_sol.h"
#include "tests/views/windows/outils_visu.h"
#include "views/windows/fiche_graphique.h"

namespace essaifenetres {

class BaseEditeurs : public Cavites {
 protected:
  BaseEditeurs() { survey::ContexteSurvey().Document.ReseauCourant = &N.R(); }

  // An editor of class E on the active cave's plan, shown at a fixed size.
  template <class E>
  std::unique_ptr<E> OuvreEditeur() {
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    auto f = std::make_unique<E>();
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

}  // namespace essaifenetres
