// The watermark of an offset part of the small cave: the window's cases in
// one table (the flags and the colour each choice leaves, the record given
// back byte for byte on cancel, the pattern lists), the boxes' rules through
// the window's check boxes, the copies kept in step after each change
// compared with copies made again from scratch (their list and the window's
// picture), a click on a copy, and the colour frames.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <typeinfo>

#include "drawing/calque.h"
#include "drawing/contexte_drawing.h"
#include "drawing/dessin_ligne.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_motif_de_base.h"
#include "editor/filigranes.h"
#include "editor/windows/fiche_dessin_general.h"
#include "editor/windows/fiche_filigranes.h"
#include "platform/qt/qt_canvas.h"
#include "tests/editor/windows/outils_editeur.h"

namespace {

using namespace essaifenetres;
using drawing::TDonneesEcart;
using drawing::TObjetDonneesBasique;
using drawing::TObjetDonneesRemplir;
using editor::TChoixFiligranes;

class Filigranes : public SaisiesDessin {
 protected:
  Filigranes() {
    c_ = Petite();
    // The library's second open line style becomes a dressing style.
    int ouverts = 0;
    for (int i = 0; i < Bib().ListeTraits.Count(); ++i)
      if (auto* t = Bib().ListeTraits.LeTrait(i); t && !t->estFerme() && ++ouverts == 2) t->CoupePlan = 12;
  }

  // A style of the library, a dressing one or not, other than "sauf".
  drawing::TObjetMotifdeBase* Style(bool habillage, drawing::TObjetMotifdeBase* sauf = nullptr) {
    for (int i = 0; i < Bib().ListeTraits.Count(); ++i) {
      auto* t = Bib().ListeTraits.LeTrait(i);
      if (t && t != sauf && t->estHabillage() == habillage && !t->estFerme()) return t;
    }
    ADD_FAILURE() << "pas de style " << (habillage ? "d'habillage" : "de ligne");
    return nullptr;
  }
  // The part of the plan on E-1, 1-2, 2-3, displaced 30 m south, and its
  // elements by name.
  TDonneesEcart* Partie() {
    auto e = std::make_unique<TDonneesEcart>();
    e->Proprio = &Plan(c_);
    e->EchelleDessin = 500;
    for (const char* n : {"E-1", "1-2", "2-3"}) e->ViseesEcart.Add(Visee(c_, n));
    e->PositY = -30;
    return Plan(c_).ListeEcarts.Add(std::move(e));
  }
  TObjetDonneesBasique* Ligne(TDonneesEcart& e, const char* nom, drawing::TObjetMotifdeBase* motif,
                              std::initializer_list<std::pair<double, double>> points) {
    auto l = std::make_unique<TObjetDonneesBasique>();
    l->MotifDessin = motif;
    for (const auto& [x, y] : points) l->AjoutePointDessin(false, x, y);
    TObjetDonneesBasique* r = e.ListeDonneesDessin.AjouteDonneesDessin(std::move(l));
    r->ReferencePoints();
    noms_[r] = nom;
    return r;
  }
  // A fill bounded by two hidden lines around the rectangle (x, y)-(x+6, y-2).
  TObjetDonneesRemplir* Surface(TDonneesEcart& e, const char* nom, double x, double y) {
    const std::string n(nom);
    TObjetDonneesBasique* a = Ligne(e, (n + "a").c_str(), nullptr, {{x, y}, {x + 6, y}, {x + 6, y - 2}});
    TObjetDonneesBasique* b = Ligne(e, (n + "b").c_str(), nullptr, {{x + 6, y - 2}, {x, y - 2}, {x, y}});
    auto r = std::make_unique<TObjetDonneesRemplir>();
    r->MotifDessin = Bib().ListeRemplis.UnObjet(0);
    r->ListePoly = {a, b};
    auto* s = static_cast<TObjetDonneesRemplir*>(e.ListeDonneesDessin.AjouteDonneesDessin(std::move(r)));
    noms_[s] = nom;
    return s;
  }
  // The part of the usual cases: lines L1, L2 of one style, H1 a dressing
  // line, S a fill bounded by the hidden lines Sa, Sb.
  TDonneesEcart* PartieUsuelle() {
    TDonneesEcart* e = Partie();
    drawing::TObjetMotifdeBase* a = Style(false);
    Ligne(*e, "L1", a, {{2, 3}, {8, 3}});
    Ligne(*e, "L2", a, {{12, 3}, {18, 3}});
    Ligne(*e, "H1", Style(true), {{22, 3}, {28, 3}});
    Surface(*e, "S", 12, -2);
    return e;
  }
  // The elements in the watermark, and the part's colour.
  std::string Etat(const TDonneesEcart& e) {
    std::string s;
    e.ListeDonneesDessin.PourTousObjets([&](TObjetDonneesBasique& o) {
      if (o.EstFiligrane) s += noms_[&o] + " ";
    });
    char c[16];
    std::snprintf(c, sizeof c, "%06X", e.CouleurFiligr);
    return s + c;
  }
  static std::string Noms(const std::vector<drawing::TObjetMotifdeBase*>& motifs) {
    std::string s;
    for (const auto* m : motifs) s += "[" + m->DesignMotif + "]";
    return s;
  }
  std::map<const TObjetDonneesBasique*, std::string> noms_;
};

// The cases of the window, each on a new part: what the choice leaves in
// the watermark, and in which colour.
TEST_F(Filigranes, TableDesCas) {
  auto& courante = drawing::ContexteDrawing().Dessin.CouleurFiligraneCourante;
  struct Cas {
    const char* nom;
    // The part made ready (an existing watermark set), the choice made.
    std::function<TDonneesEcart*()> partie;
    std::function<void(TChoixFiligranes&)> choix;
    bool valide;
    const char* attendu;
  };
  const Cas cas[] = {
      {"sans filigrane, validé d'emblée : les lignes visibles hors habillage, dans la couleur courante",
       [&] { return PartieUsuelle(); }, [](TChoixFiligranes&) {}, true, "L1 L2 123456"},
      {"nouveau annulé : blanc, aucun objet", [&] { return PartieUsuelle(); },
       [](TChoixFiligranes& c) { c.CocheRemplissages(true); }, false, "FFFFFF"},
      {"une surface amène ses lignes", [&] { return PartieUsuelle(); },
       [](TChoixFiligranes& c) { c.CocheRemplissages(true); }, true, "L1 L2 Sa Sb S 123456"},
      {"les habillages", [&] { return PartieUsuelle(); },
       [](TChoixFiligranes& c) {
         c.CocheMotifs(false);
         c.CocheHabillages(true);
       },
       true, "H1 123456"},
      {"un motif décoché avec ses objets", [&] { return PartieUsuelle(); },
       [&](TChoixFiligranes& c) { c.ChoisitMotif(Style(false), false); }, true, "123456"},
      {"existant à deux surfaces d'un motif, validé d'emblée",
       [&] {
         TDonneesEcart* e = Partie();
         for (TObjetDonneesBasique* o : {static_cast<TObjetDonneesBasique*>(Surface(*e, "S", 2, -2)),
                                         static_cast<TObjetDonneesBasique*>(Surface(*e, "T", 12, -2))}) {
           o->EstFiligrane = true;
           for (TObjetDonneesBasique* l : static_cast<TObjetDonneesRemplir*>(o)->ListePoly) l->EstFiligrane = true;
         }
         e->CouleurFiligr = 0x00FF00;
         return e;
       },
       [](TChoixFiligranes&) {}, true, "Sa Sb Ta Tb S T 00FF00"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    Plan(c_).ListeEcarts.Clear();
    noms_.clear();
    courante = 0x123456;
    TDonneesEcart* e = k.partie();
    {
      TChoixFiligranes c(*e);
      k.choix(c);
      if (k.valide)
        c.Valide();
      else
        c.Annule();
    }
    EXPECT_EQ(Etat(*e), k.attendu);
    bool choisi = false;
    e->ListeDonneesDessin.PourTousObjets([&](TObjetDonneesBasique& o) { choisi = choisi || o.Selecte; });
    EXPECT_FALSE(choisi) << "plus rien de choisi après la fenêtre";
  }
}

// Changes to an existing watermark, cancelled: the part's record is as it
// was, byte for byte; a new watermark validated makes its colour current.
TEST_F(Filigranes, AnnulationRestaureLExistant) {
  TDonneesEcart* e = PartieUsuelle();
  e->ListeDonneesDessin.PourTousObjets([&](TObjetDonneesBasique& o) {
    o.EstFiligrane = noms_[&o] == "L2" || noms_[&o] == "H1";
  });
  e->CouleurFiligr = 0x00FF00;
  const std::string avant = Octets(*e);
  {
    TChoixFiligranes c(*e);
    EXPECT_TRUE(c.RectifFilig);
    EXPECT_TRUE(c.Motifs && c.Habillages && !c.Remplissages) << "les cases des objets du filigrane";
    c.CocheMotifs(false);
    c.CocheRemplissages(true);
    c.ChangeCouleur(0x0000FF);
    // Only the objects of the watermark are chosen: L1 and S stay out.
    EXPECT_EQ(Etat(*e), "L2 H1 0000FF");
    c.Annule();
  }
  EXPECT_EQ(Octets(*e), avant);
  // A new one validated: its colour is the current one from then on.
  Plan(c_).ListeEcarts.Clear();
  TDonneesEcart* f = PartieUsuelle();
  TChoixFiligranes c(*f);
  c.ChangeCouleur(0xABCDEF);
  c.Valide();
  EXPECT_EQ(drawing::ContexteDrawing().Dessin.CouleurFiligraneCourante, 0xABCDEFu);
}

// Two dressing lines of one pattern list it once, under "Habillages" only;
// the list shows the patterns of the checked boxes.
TEST_F(Filigranes, ListesDesMotifs) {
  TDonneesEcart* e = PartieUsuelle();
  Ligne(*e, "H2", Style(true), {{22, 5}, {28, 5}});
  TChoixFiligranes c(*e);
  const std::string ligne = Noms({Style(false)}), habillage = Noms({Style(true)}), rempli = Noms({Bib().ListeRemplis.UnObjet(0)});
  EXPECT_EQ(Noms(c.MotifsLst), ligne);
  EXPECT_EQ(Noms(c.HabLst), habillage);
  EXPECT_EQ(Noms(c.RemplisLst), rempli);
  EXPECT_EQ(Noms(c.MotifsAffiches()), ligne);
  c.CocheHabillages(true);
  c.CocheRemplissages(true);
  EXPECT_EQ(Noms(c.MotifsAffiches()), ligne + rempli + habillage);
  c.Annule();
}

// The window on the part in the plan editor: the boxes' rules, and after
// every change the copies kept in step equal copies made again from
// scratch (the same objects, the same picture).
TEST_F(Filigranes, CopiesDuChoixEgalesAUneReconstruction) {
  TDonneesEcart* e = PartieUsuelle();
  drawing::ContexteDrawing().Dessin.CouleurFiligraneCourante = 0xFF8000;
  auto f = OuvreA500<editor::TFicheDessinGeneral>();
  auto w = views::TFicheGraphique::Cree<editor::TFicheFiligranes>(survey::ReseauDuDocument(), f.get(), Plan(c_), *e);
  w->resize(1000, 800);
  w->show();
  QApplication::processEvents();
  // The copies of the part: class, points and colour, in a sorted list.
  const auto copies = [&] {
    std::vector<std::string> v;
    for (const auto& o : w->Noyau().LeCalque(drawing::TypeObjetDessin::odAutreNiveau).ObjetsDessines) {
      const drawing::TObjetDessin& objet = *o;
      std::string s = typeid(objet).name() + std::to_string(o->clFiligrane);
      if (const auto* b = dynamic_cast<const drawing::TDessinBasique*>(o.get()))
        for (const auto& p : b->PointsList) s += " " + std::to_string(p.XLoc) + "," + std::to_string(p.YLoc);
      v.push_back(s);
    }
    std::sort(v.begin(), v.end());
    return v;
  };
  const auto image = [&] {
    w->Noyau().RedessineVue();
    return dynamic_cast<platform::QtCanvas&>(*w->Noyau().BmpDessin).Image().copy();
  };
  const auto compare = [&](const char* etape, size_t attendues) {
    SCOPED_TRACE(etape);
    const std::vector<std::string> suivies = copies();
    const QImage vue = image();
    EXPECT_EQ(suivies.size(), attendues);
    w->Copies.RefaitTout();
    EXPECT_EQ(copies(), suivies);
    EXPECT_TRUE(image() == vue) << "la reconstruction dessine autre chose";
  };
  compare("ouverture : L1, L2", 2);
  w->RemplissagesCkB->click();
  EXPECT_TRUE(w->MotifsCkB->isChecked());
  compare("surface : ses deux lignes et elle", 5);
  w->MotifsCkB->click();
  EXPECT_FALSE(w->RemplissagesCkB->isChecked()) << "décocher Motifs décoche Remplissages";
  compare("plus de motifs", 0);
  w->RemplissagesCkB->click();
  EXPECT_TRUE(w->MotifsCkB->isChecked()) << "cocher Remplissages coche Motifs";
  w->HabillagesCkB->click();
  compare("tout", 6);
  // The pattern list: the line style unchecked takes L1 and L2 out.
  ASSERT_GE(w->ListeMotifs->count(), 1);
  w->ListeMotifs->item(0)->setCheckState(Qt::Unchecked);
  compare("sans le style des lignes", 4);
  // A click on the dressing line's copy takes it out.
  CliqueSurLeSol(*w, 25, 3);
  compare("sans H1", 3);
  EXPECT_EQ(Etat(*e), "Sa Sb S FF8000");
  // The colour frames: the dialog's colour, then the setting's.
  scripte_.QueueColour(0x00AA00u);
  w->CouleurFiligrCadre->click();
  EXPECT_EQ(e->CouleurFiligr, 0x00AA00u);
  compare("nouvelle couleur", 3);
  drawing::ContexteDrawing().Dessin.CouleurFiligrane = 0x808080;
  w->RazCouleurFiligr->click();
  EXPECT_EQ(e->CouleurFiligr, 0x808080u);
  w->ValidBtn->click();
  EXPECT_EQ(Etat(*e), "Sa Sb S 808080");
}

}  // namespace
