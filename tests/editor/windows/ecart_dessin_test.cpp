// The offset parts in the plan editor, offscreen on the small cave: a part
// made from shots chosen by Ctrl clicks (displaced by half their extent),
// its editor opened on a temporary cave (driven from a timer inside its
// modal loop), the network as it was after the editor whatever its end,
// the drawing tied to the shots moved into the part, the abandon's question
// and the record given back byte for byte, a selected element moved back
// into the main drawing, the frame's modification group, its coefficient
// prompt, its drag with Ctrl and its deletion, and a watermark copy probed
// on the picture at the line's true place.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "drawing/contexte_motifs.h"
#include "drawing/deplacable.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_trait.h"
#include "editor/cavite_ecart.h"
#include "editor/windows/fiche_dessin_ecart.h"
#include "editor/windows/fiche_dessin_general.h"
#include "editor/windows/fiche_filigranes.h"
#include "survey/fichier_reseau.h"
#include "survey/galerie.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "tests/editor/windows/outils_editeur.h"
#include "tests/support/dossier_temp.h"
#include "views/motifs/choix_motif_dlg.h"
#include "views/contexte_views.h"

namespace {

using namespace essaifenetres;
using drawing::TDonneesEcart;
using drawing::TObjetDonneesBasique;
using editor::TFicheDessinEcart;
using Editeur = editor::TFicheDessinGeneral;
using platform::Answer;

// The part's editor, failing while it is built.
class EditeurEcartDefaillant : public TFicheDessinEcart {
 public:
  using TFicheDessinEcart::TFicheDessinEcart;
  void FormCreate() override { throw std::runtime_error("panne pendant la construction"); }
};

// The plan editor whose part's editor fails.
class EditeurDefaillant : public Editeur {
 public:
  using Editeur::Editeur;
  int LanceEditeurEcart(TDonneesEcart& ecart, bool valide) override {
    auto f = std::make_unique<EditeurEcartDefaillant>(this, ecart, valide);
    f->init();
    return f->Execute();
  }
};

class Ecarts : public SaisiesDessin {
 protected:
  Ecarts() { c_ = Petite(); }

  template <class E = Editeur>
  std::unique_ptr<E> Ouvre() {
    auto f = OuvreA500<E>();
    Choisit(f->SensiBox, "1 m");
    // 10 pixels a metre: the cave and the parts south of it in view (a
    // frame is found under the mouse where it was last drawn).
    auto& v = foundation::ContexteFoundation().Vue;
    v.LargeurVue = f->Noyau().BmpDessin->Width() / 10.0;
    v.HauteurVue = f->Noyau().BmpDessin->Height() / 10.0;
    f->Noyau().AfficheVue(true);
    return f;
  }
  // A mouse event at a ground position of the window shown, Ctrl held or not.
  static void Souris(views::TFicheGraphique& f, QEvent::Type t, double x, double y, bool ctrl,
                     Qt::MouseButton b = Qt::LeftButton) {
    const foundation::TPoint e = foundation::PtTopoVersEcran(foundation::PtTopoXY(x, y));
    const Qt::MouseButtons tenus = t == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(b);
    QMouseEvent m(t, QPointF(e.X, e.Y), f.BaseDessin->mapToGlobal(QPointF(e.X, e.Y)),
                  t == QEvent::MouseMove ? Qt::NoButton : b, tenus, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QApplication::sendEvent(f.BaseDessin, &m);
  }
  static void Clic(views::TFicheGraphique& f, double x, double y, bool ctrl) {
    Souris(f, QEvent::MouseMove, x, y, ctrl, Qt::NoButton);
    Souris(f, QEvent::MouseButtonPress, x, y, ctrl);
    Souris(f, QEvent::MouseButtonRelease, x, y, ctrl);
  }
  // The middle of a shot "E-1" on the ground.
  std::pair<double, double> Milieu(const std::string& nom) {
    const survey::TVisee* v = Visee(c_, nom);
    return {(v->PtOrigCalc->X + v->PtCalc->X) / 2, (v->PtOrigCalc->Y + v->PtCalc->Y) / 2};
  }
  // The part's mode, its shots chosen by Ctrl clicks, the transfer box set.
  void ChoisitVisees(Editeur& f, std::initializer_list<const char*> noms, bool transfert) {
    f.CreeEcartBtn->click();
    f.TransfertDessinChkB->setChecked(transfert);
    for (const char* n : noms) {
      const auto [x, y] = Milieu(n);
      Clic(f, x, y, true);
    }
  }
  // The shots of a list "E-1 1-2".
  template <class Liste>
  static std::string Noms(const Liste& visees) {
    std::string s;
    for (const survey::TVisee* v : visees) s += (s.empty() ? "" : " ") + Nom(v);
    return s;
  }
  // The network as the editors must leave it: the caves in order, the
  // active cave, and the real cave's shots (owner, number, ends, stations'
  // coordinates and wall points, marks).
  std::string Empreinte() {
    std::ostringstream s;
    survey::TReseau& r = N.R();
    for (survey::TCavite* c : r.Cavites) s << c << ' ' << c->NomCavite << '\n';
    s << "active " << r.LaCaviteActive << " temporaire " << r.CaviteTemporaire << '\n';
    for (survey::TVisee* v : c_->Visees) {
      s << v << ' ' << v->IndexFichier << ' ' << Nom(v) << ' ' << v->Marque;
      for (const survey::TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc})
        s << " (" << p->X << ',' << p->Y << ',' << p->Z << ' ' << p->XG << ',' << p->YG << ',' << p->XD << ','
          << p->YD << ' ' << p->SLAffichee << ')';
      s << '\n';
    }
    s << "edition " << views::ContexteViews().Visu.EditionEcart;
    return s.str();
  }
  // A part of the plan on these shots, displaced, with a line on its first
  // shot (its watermark flag as given).
  TDonneesEcart* PartieStockee(std::initializer_list<const char*> visees, double x, double y, bool filigrane = false) {
    auto e = std::make_unique<TDonneesEcart>();
    e->Proprio = &Plan(c_);
    e->EchelleDessin = 500;
    for (const char* n : visees) e->ViseesEcart.Add(Visee(c_, n));
    e->PositX = x;
    e->PositY = y;
    const auto [mx, my] = Milieu(*visees.begin());
    auto l = std::make_unique<TObjetDonneesBasique>();
    l->MotifDessin = Bib().ListeTraits.UnObjet(0);
    l->AjoutePointDessin(false, mx - 3, my + 2);
    l->AjoutePointDessin(false, mx + 3, my + 2);
    l->EstFiligrane = filigrane;
    e->ListeDonneesDessin.AjouteDonneesDessin(std::move(l))->ReferencePoints();
    return Plan(c_).ListeEcarts.Add(std::move(e));
  }
  // The part of E-1 1-2 20 m south, with a frame 1 m out.
  TDonneesEcart* PartieEncadree() {
    TDonneesEcart* e = PartieStockee({"E-1", "1-2"}, 0, -20);
    e->CadreEcart = true;
    e->MargeCadre = 1;
    return e;
  }
  // A click on the part's frame, in the selection mode.
  static void SelectionneCadre(Editeur& f, const TDonneesEcart& e) {
    const auto [x, y] = CentreCadre(e);
    CliqueSurLeSol(f, x, y);
  }
  // The pixel of the frame's centre, as a ground position.
  static std::pair<double, double> CentreCadre(const TDonneesEcart& e) {
    const auto* cadre = dynamic_cast<const drawing::TDessinDeplacable*>(e.LeDessinEcart);
    foundation::TPointTopo sol;
    foundation::DessinVersPtTopo({static_cast<int32_t>(std::lround(cadre->PtCentre.X)),
                                  static_cast<int32_t>(std::lround(cadre->PtCentre.Y))},
                                 sol);
    return {sol.X, sol.Y};
  }
  std::string Question() {
    for (auto it = scripte_.Log().rbegin(); it != scripte_.Log().rend(); ++it)
      if (it->event == platform::ScriptedDialogs::Event::YesNo) return it->text;
    return {};
  }
};

// Shots spanning 40 m east and 10 m north: the part starts 20 m east and
// 5 m north of its place, at the drawing's scale, its shots in cave order.
// Its editor shows the part alone on a temporary cave; Cancel discards the
// part, OK stores it.
TEST_F(Ecarts, CreationDecaleeDeLaMoitieDeLEtendue) {
  auto f = Ouvre();
  ASSERT_TRUE(f->CreeEcartBtn->isEnabled());
  const std::string avant = Empreinte();
  for (const bool valide : {false, true}) {
    SCOPED_TRACE(valide ? "validé" : "abandonné");
    ChoisitVisees(*f, {"2-B1", "3-4", "E-1", "1-2", "2-3"}, false);
    EXPECT_TRUE(f->SelectViseesEcartBox->isVisible());
    EXPECT_TRUE(f->ValidSelectAxeEcartBtn->isEnabled());
    EXPECT_TRUE(f->EffaceSelectEcartBtn->isEnabled());
    std::string vu;
    Repond<TFicheDessinEcart>([&](TFicheDessinEcart& e) {
      const survey::TCavite* temporaire = N.R().LaCaviteActive;
      std::ostringstream s;
      s << e.windowTitle().toStdString() << " | " << e.ValidPanel->isVisible() << e.SauveBtn->isVisible()
        << e.CreeEcartBtn->isVisible() << e.ImportDessinBtn->isVisible() << " | " << views::ContexteViews().Visu.EditionEcart << " | "
        << (temporaire != c_) << ' ' << Noms(temporaire->Visees) << " | "
        << temporaire->ListePoints.Count() << " | " << e.LEcart->PositX << ' ' << e.LEcart->PositY << ' '
        << e.LEcart->EchelleDessin;
      vu = s.str();
      (valide ? e.ValidDessinEcartBtn : e.AbandonDessinEcartBtn)->click();
    });
    f->ValidSelectAxeEcartBtn->click();
    EXPECT_EQ(vu, "Dessin d'une partie à l'écart | 1000 | 1 | 1 E-1 1-2 2-3 3-4 2-B1 | 6 | 20 5 500");
    EXPECT_EQ(Plan(c_).ListeEcarts.Count(), valide ? 1 : 0);
    EXPECT_FALSE(f->CreeEcartBtn->isChecked());
    EXPECT_FALSE(f->SelectViseesEcartBox->isVisible());
    EXPECT_EQ(Empreinte(), avant);
  }
  const TDonneesEcart* e = Plan(c_).UnEcart(0);
  EXPECT_EQ(Noms(e->ViseesEcart.Visees), "E-1 1-2 2-3 3-4 2-B1");
  EXPECT_EQ(e->Proprio, &Plan(c_));
  EXPECT_NE(e->LeDessinEcart, nullptr) << "le cadre de la partie est dessiné";
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  // "Efface la sélection" forgets the shots.
  ChoisitVisees(*f, {"E-1"}, false);
  f->EffaceSelectEcartBtn->click();
  EXPECT_EQ(Marquees(c_), "");
  EXPECT_FALSE(f->ValidSelectAxeEcartBtn->isEnabled());
  f->AbandonSelectEcartBtn->click();
  EXPECT_EQ(f->TypeDeSaisie, editor::TTypeDeSaisie::tsAucun);
}

// After the part's editor, validated, cancelled or failing while it is
// built, the network has its caves in the same order, the same active cave
// and the real cave's shots as they were; while it is open, the network can
// be neither computed nor written.
TEST_F(Ecarts, ReseauIntactApresLEditeur) {
  testsupport::DossierTemp dossier;
  survey::ContexteSurvey().Document.NomFichierCourant = dossier.Fichier("ecart.cav");
  struct Cas {
    const char* nom;
    bool defaillant;
    bool valide;
  };
  const Cas cas[] = {{"validé", false, true}, {"abandonné", false, false}, {"en panne", true, false}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    std::unique_ptr<Editeur> f = k.defaillant ? std::unique_ptr<Editeur>(Ouvre<EditeurDefaillant>()) : Ouvre();
    const std::string avant = Empreinte();
    const int ecarts = Plan(c_).ListeEcarts.Count();
    ChoisitVisees(*f, {"1-2", "B1-B2"}, false);
    std::vector<std::string> refus;
    if (!k.defaillant)
      Repond<TFicheDessinEcart>([&](TFicheDessinEcart& e) {
        const auto refuse = [&](const char* quoi, const std::function<void()>& action) {
          try {
            action();
          } catch (const std::logic_error&) {
            refus.push_back(quoi);
          }
        };
        foundation::TFluxMemoire flux;
        refuse("calcul", [] { survey::ContexteSurvey().Document.ReseauCourant->CalculeReseau(); });
        refuse("document", [&] { survey::ContexteSurvey().Document.ReseauCourant->Ecrit(flux); });
        refuse("enregistrement", [&] { survey::EnregistreReseau(dossier.Fichier("ecart.cav")); });
        refuse("configuration", [&] { survey::ContexteSurvey().Document.ReseauCourant->EcritConfig(flux); });
        (k.valide ? e.ValidDessinEcartBtn : e.AbandonDessinEcartBtn)->click();
      });
    f->ValidSelectAxeEcartBtn->click();
    if (!k.defaillant) {
      EXPECT_EQ(refus, (std::vector<std::string>{"calcul", "document", "enregistrement", "configuration"}));
      EXPECT_FALSE(std::filesystem::exists(dossier.Fichier("ecart.cav")));
    } else {
      EXPECT_EQ(scripte_.Messages().back(), "panne pendant la construction");
    }
    EXPECT_EQ(Empreinte(), avant);
    EXPECT_EQ(Plan(c_).ListeEcarts.Count(), ecarts + (k.valide ? 1 : 0));
    EXPECT_EQ(editor::ContexteEditorWindows().EditeurOuvert, f.get());
    // The network computes and writes again.
    EXPECT_NO_THROW(N.R().CalculeReseau());
  }
}

// The guard alone: the temporary cave holds the part's shots in its order
// and their stations once, in lists that free nothing; the part stands in
// its plan slot with its reference shots the cave's; all goes back.
TEST_F(Ecarts, CaviteTemporaire) {
  TDonneesEcart* e = PartieStockee({"2-3", "1-2", "3-A"}, 10, 10);
  // The wall points the guard computes again at its end.
  c_->CalculeDessinCav();
  const std::string avant = Empreinte();
  drawing::TDonneesDessinBasique* plan = &Plan(c_);
  {
    editor::GardeCaviteEcart garde(*e, &N.R());
    survey::TCavite& t = garde.Cavite();
    EXPECT_EQ(N.R().LaCaviteActive, &t);
    EXPECT_EQ(N.R().Cavites.Last(), &t);
    EXPECT_EQ(Noms(t.Visees), "2-3 1-2 3-A");
    std::string stations;
    for (const survey::TPointSpeleo* p : t.ListePoints) stations += p->DesignPTopo + " ";
    EXPECT_EQ(stations, "2 3 1 A ");
    EXPECT_EQ(t.Galeries.First()->Points.Count(), 4);
    EXPECT_EQ(drawing::AnnexeDessin(&t)->LeDessinPlani.get(), e);
    EXPECT_EQ(e->ViseesDeRef().ListeCavite(), &t.Visees);
    EXPECT_TRUE(views::ContexteViews().Visu.EditionEcart);
    EXPECT_EQ(&garde.CaviteReelle(), c_);
  }
  EXPECT_EQ(Empreinte(), avant);
  EXPECT_EQ(&Plan(c_), plan);
  EXPECT_EQ(e->ViseesDeRef().ListePropre(), &e->ViseesEcart);
  EXPECT_EQ(Plan(c_).UnEcart(0), e);
}

// TransfertDessinChkB ticked: the drawing tied to the shots goes into the
// new part, whose editor then only validates (closing it gives OK).
TEST_F(Ecarts, TransfertALaCreation) {
  auto f = Ouvre();
  TObjetDonneesBasique* dedans = LigneStockee(Bib().ListeTraits.UnObjet(0), {{11, 1}, {19, 1}});
  TObjetDonneesBasique* dehors = LigneStockee(Bib().ListeTraits.UnObjet(0), {{21, 28}, {19, 28}});
  f->ReGenereDessin();
  ChoisitVisees(*f, {"E-1", "1-2"}, true);
  bool panneau = true;
  Repond<TFicheDessinEcart>([&](TFicheDessinEcart& e) {
    panneau = e.ValidPanel->isVisible();
    e.reject();
  });
  f->ValidSelectAxeEcartBtn->click();
  EXPECT_FALSE(panneau) << "une partie qui a reçu du dessin ne peut qu'être validée";
  ASSERT_EQ(Plan(c_).ListeEcarts.Count(), 1);
  const TDonneesEcart* e = Plan(c_).UnEcart(0);
  ASSERT_EQ(e->ListeDonneesDessin.LesMultiPoints.Count(), 1);
  EXPECT_EQ(e->ListeDonneesDessin.LesMultiPoints.UnObjet(0), dedans);
  ASSERT_EQ(Plan(c_).ListeDonneesDessin.LesMultiPoints.Count(), 1);
  EXPECT_EQ(Plan(c_).ListeDonneesDessin.LesMultiPoints.UnObjet(0), dehors);
  EXPECT_EQ(scripte_.Unanswered(), 0) << "le transfert de la création ne demande rien";
}

// A new part drawn in and abandoned: "Voulez-vous abandonner ce dessin ?";
// No keeps the window open, Yes closes it and the part is discarded.
TEST_F(Ecarts, AbandonDUnePartieDessinee) {
  auto f = Ouvre();
  ChoisitVisees(*f, {"E-1", "1-2"}, false);
  bool ouverteApresNon = false;
  Repond<TFicheDessinEcart>([&](TFicheDessinEcart& e) {
    e.LigneBtn->click();
    Choisit(e.SensiBox, "0");
    CliqueSurLeSol(e, 2, -3);
    CliqueSurLeSol(e, 15, -3);
    e.ValidBtn->click();
    scripte_.QueueAnswer(Answer::No);
    e.AbandonDessinEcartBtn->click();
    ouverteApresNon = e.isVisible();
    scripte_.QueueAnswer(Answer::Yes);
    e.AbandonDessinEcartBtn->click();
  });
  f->ValidSelectAxeEcartBtn->click();
  EXPECT_TRUE(ouverteApresNon);
  EXPECT_EQ(Question(), "Voulez-vous abandonner ce dessin ?");
  EXPECT_EQ(Plan(c_).ListeEcarts.Count(), 0);
  EXPECT_EQ(Plan(c_).ListeDonneesDessin.NombreElements(), 0);
}

// An existing part opened by a double click on its frame, drawn in, its
// line deleted, then abandoned: its record is as it was, byte for byte.
// Edited and validated, it keeps the new line.
TEST_F(Ecarts, PartieExistanteAbandonneeRestaureSonEnregistrement) {
  TDonneesEcart* e = PartieStockee({"E-1", "1-2"}, 0, -20, true);
  auto f = Ouvre();
  f->SelectBtn->click();
  const std::string avant = Octets(*e);
  for (const bool valide : {false, true}) {
    SCOPED_TRACE(valide ? "validée" : "abandonnée");
    const auto [x, y] = CentreCadre(*e);
    bool valider = false;
    Repond<TFicheDessinEcart>([&](TFicheDessinEcart& d) {
      valider = d.ValidPanel->isVisible();
      d.LigneBtn->click();
      Choisit(d.SensiBox, "0");
      CliqueSurLeSol(d, 2, -5);
      CliqueSurLeSol(d, 8, -5);
      d.ValidBtn->click();
      d.SelectBtn->click();
      Choisit(d.SensiBox, "1 m");
      CliqueSurLeSol(d, 5, 2);
      scripte_.QueueAnswer(Answer::Yes);
      d.PoubelButon->click();
      scripte_.QueueAnswer(Answer::Yes);
      (valide ? d.ValidDessinEcartBtn : d.AbandonDessinEcartBtn)->click();
    });
    Souris(*f, QEvent::MouseMove, x, y, false, Qt::NoButton);
    Souris(*f, QEvent::MouseButtonPress, x, y, false);
    Souris(*f, QEvent::MouseButtonRelease, x, y, false);
    Souris(*f, QEvent::MouseButtonDblClick, x, y, false);
    Souris(*f, QEvent::MouseButtonRelease, x, y, false);
    EXPECT_TRUE(valider);
    if (!valide) EXPECT_EQ(Octets(*e), avant);
  }
  // The new line, shown 20 m south with the part (to the pixel).
  ASSERT_EQ(e->ListeDonneesDessin.LesMultiPoints.Count(), 1);
  const TObjetDonneesBasique& l = *e->ListeDonneesDessin.LesMultiPoints.UnObjet(0);
  ASSERT_EQ(l.Points.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(l.LePointDessin(i)->Xhab, i == 0 ? 2 : 8, 0.15);
    EXPECT_NEAR(l.LePointDessin(i)->Yhab, -5 - 20, 0.15);
  }
}

// Ecart2DessinBtn appears with a selection in the part's editor and moves
// the selected line into the main drawing, without its watermark flag.
TEST_F(Ecarts, Ecart2DessinSansFiligrane) {
  TDonneesEcart* e = PartieStockee({"E-1", "1-2"}, 0, -20, true);
  TObjetDonneesBasique* ligne = e->ListeDonneesDessin.LesMultiPoints.UnObjet(0);
  auto f = Ouvre();
  bool visible = false, cache = true;
  Repond<TFicheDessinEcart>([&](TFicheDessinEcart& d) {
    cache = d.Ecart2DessinBtn->isVisible();
    d.SelectBtn->click();
    Choisit(d.SensiBox, "1 m");
    CliqueSurLeSol(d, 5, 2);
    visible = d.Ecart2DessinBtn->isVisible();
    scripte_.QueueAnswer(Answer::Yes);
    d.Ecart2DessinBtn->click();
    d.ValidDessinEcartBtn->click();
  });
  f->LanceEditeurEcart(*e, false);
  EXPECT_FALSE(cache);
  EXPECT_TRUE(visible);
  EXPECT_EQ(Question(), "Voulez-vous transférer le dessin sélectionné de la partie à l'écart dans le dessin principal ?");
  EXPECT_EQ(e->ListeDonneesDessin.NombreElements(), 0);
  ASSERT_EQ(Plan(c_).ListeDonneesDessin.LesMultiPoints.Count(), 1);
  EXPECT_EQ(Plan(c_).ListeDonneesDessin.LesMultiPoints.UnObjet(0), ligne);
  EXPECT_FALSE(ligne->EstFiligrane);
  EXPECT_TRUE(e->DessinModifie);
}

// The frame selected: the modification group; only the margin changed
// enables ValidRectifEcartBtn and hides FiliGroup; a coefficient that is
// not a finite number greater than 0 is refused and asked again; Cancel
// changes nothing; validation rebuilds the part.
TEST_F(Ecarts, ModificationDuCadre) {
  TDonneesEcart* e = PartieEncadree();
  auto f = Ouvre();
  f->SelectBtn->click();
  const std::string avant = Octets(*e);
  const auto selectionne = [&] { SelectionneCadre(*f, *e); };
  selectionne();
  ASSERT_TRUE(f->RectifEcartGrB->isVisible());
  EXPECT_EQ(f->Modele.Ecart().EnCours(), e);
  EXPECT_TRUE(f->FiliGroup->isVisible());
  EXPECT_FALSE(f->ValidRectifEcartBtn->isEnabled());
  EXPECT_EQ(f->EditCoeffAgrand->text(), "1");
  f->CadreEcartChkb->click();
  EXPECT_FALSE(f->UDMargeEcart->isEnabled()) << "sans cadre, pas de marge";
  EXPECT_TRUE(f->ValidRectifEcartBtn->isEnabled());
  f->CadreEcartChkb->click();
  EXPECT_FALSE(f->ValidRectifEcartBtn->isEnabled()) << "le cadre remis comme il était";
  EXPECT_TRUE(f->FiliGroup->isVisible());
  f->UDMargeEcart->setValue(3);
  EXPECT_TRUE(f->ValidRectifEcartBtn->isEnabled());
  EXPECT_FALSE(f->FiliGroup->isVisible());
  f->AbandonModifsEcartBtn->click();
  EXPECT_FALSE(f->RectifEcartGrB->isVisible());
  EXPECT_EQ(Octets(*e), avant);

  // The coefficient's prompt: each refusal says why and asks again.
  struct Cas {
    const char* nom;
    std::vector<std::optional<std::string>> saisies;
    int refus;
    const char* coeff;
  };
  const Cas cas[] = {
      {"lettres", {"abc", "2"}, 1, "2"},
      {"zéro, négatif, infini", {"0", "-1", "1e999", "0.5"}, 3, "0.5"},
      {"annulé", {"abc", std::nullopt}, 1, "1"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    selectionne();
    scripte_.Clear();
    for (const auto& s : k.saisies) scripte_.QueuePrompt(s);
    QTest::mouseClick(f->EditCoeffAgrand, Qt::LeftButton);
    int prompts = 0;
    for (const auto& l : scripte_.Log())
      if (l.event == platform::ScriptedDialogs::Event::Prompt) {
        ++prompts;
        EXPECT_EQ(l.text, "Nouveau coefficient : ");
      }
    EXPECT_EQ(prompts, static_cast<int>(k.saisies.size()));
    EXPECT_EQ(scripte_.Messages(), std::vector<std::string>(static_cast<size_t>(k.refus), "valeur du coefficient incorecte"));
    EXPECT_EQ(f->EditCoeffAgrand->text().toStdString(), k.coeff);
    EXPECT_EQ(f->ValidRectifEcartBtn->isEnabled(), std::string(k.coeff) != "1");
    f->AbandonModifsEcartBtn->click();
    EXPECT_EQ(Octets(*e), avant);
  }
  // Validated: the part takes the coefficient and its frame is made again.
  selectionne();
  scripte_.QueuePrompt(std::string("2"));
  QTest::mouseClick(f->EditCoeffAgrand, Qt::LeftButton);
  f->TransfertDessinChkB->setChecked(false);
  f->ValidRectifEcartBtn->click();
  EXPECT_EQ(e->CoeffDessinEcart, 2.0);
  EXPECT_NE(e->LeDessinEcart, nullptr);
  EXPECT_FALSE(f->RectifEcartGrB->isVisible());
}

// The frame's line style: its button goes with the frame box; the chooser
// opens on the library's line styles with the part's style chosen; another
// style enables the validation, which gives it to the part; Cancel in the
// chooser changes nothing.
TEST_F(Ecarts, StyleDuCadre) {
  TDonneesEcart* e = PartieStockee({"E-1", "1-2"}, 0, -20);
  drawing::TListeMotifs& traits = Bib().ListeTraits;
  ASSERT_GE(traits.Count(), 2);
  e->CadreEcart = true;
  e->MargeCadre = 1;
  e->TraitCadre = traits.LeTrait(0)->GetValeurTrait();
  auto f = Ouvre();
  f->SelectBtn->click();
  const auto selectionne = [&] {
    const auto [x, y] = CentreCadre(*e);
    CliqueSurLeSol(*f, x, y);
    ASSERT_TRUE(f->RectifEcartGrB->isVisible());
  };
  selectionne();
  EXPECT_TRUE(f->TraitCadreEcartBtn->isVisible());
  EXPECT_TRUE(f->TraitCadreEcartBtn->isEnabled()) << "un cadre : son trait se choisit";
  f->CadreEcartChkb->click();
  EXPECT_FALSE(f->TraitCadreEcartBtn->isEnabled()) << "sans cadre, pas de trait";
  f->CadreEcartChkb->click();
  EXPECT_TRUE(f->TraitCadreEcartBtn->isEnabled());
  const std::string avant = Octets(*e);
  // The chooser shows the part's style chosen; Cancel, then another style
  // of its first tab.
  drawing::TObjetMotifdeBase* choisi = nullptr;
  for (const bool choisit : {false, true}) {
    SCOPED_TRACE(choisit ? "choisi" : "annulé");
    drawing::TObjetMotifdeBase* preselection = nullptr;
    Repond<views::TChoixMotifDlg>([&](views::TChoixMotifDlg& d) {
      preselection = traits.MotifSelecte();
      for (int col = 0; choisit && col < d.NbreCols && !choisi; ++col) {
        d.GrilleMotifs->SelectionneCellule(col, 0);
        if (d.GrilleMotifs->vObjetselecte != preselection) choisi = d.GrilleMotifs->vObjetselecte;
      }
      if (!choisi) {
        d.reject();
        return;
      }
      d.GrilleMotifs->Confirme();
    });
    f->TraitCadreEcartBtn->click();
    EXPECT_EQ(preselection, traits.LeTrait(0));
    EXPECT_EQ(f->ValidRectifEcartBtn->isEnabled(), choisit);
    EXPECT_EQ(f->FiliGroup->isVisible(), !choisit);
    EXPECT_EQ(Octets(*e), avant) << "rien ne change avant la validation";
  }
  ASSERT_NE(choisi, nullptr);
  f->TransfertDessinChkB->setChecked(false);
  f->ValidRectifEcartBtn->click();
  EXPECT_TRUE(drawing::TraitsEquivalents(e->TraitCadre, dynamic_cast<drawing::TDefObjetTrait*>(choisi)->GetValeurTrait()));
  EXPECT_FALSE(f->RectifEcartGrB->isVisible());
  // A part without frame: the button is there, not enabled.
  e->CadreEcart = false;
  f->ReGenereDessin();
  selectionne();
  EXPECT_FALSE(f->TraitCadreEcartBtn->isEnabled());
}

// The part's shots chosen again from its modification group.
TEST_F(Ecarts, VisesChoisiesDeNouveau) {
  TDonneesEcart* e = PartieStockee({"E-1", "1-2"}, 0, -20);
  auto f = Ouvre();
  f->SelectBtn->click();
  const auto [x, y] = CentreCadre(*e);
  CliqueSurLeSol(*f, x, y);
  f->RectifAxeEcartBtn->click();
  EXPECT_EQ(f->TypeDeSaisie, editor::TTypeDeSaisie::tsEcart);
  EXPECT_EQ(Marquees(c_), "E-1 1-2");
  EXPECT_TRUE(f->SelectViseesEcartBox->isVisible());
  EXPECT_FALSE(f->RectifEcartGrB->isEnabled());
  EXPECT_FALSE(f->EffaceSelectEcartBtn->isEnabled());
  const auto [mx, my] = Milieu("2-3");
  Clic(*f, mx, my, true);
  f->ValidSelectAxeEcartBtn->click();
  EXPECT_TRUE(f->Modele.Ecart().ModifAxe());
  EXPECT_TRUE(f->RectifEcartGrB->isEnabled());
  EXPECT_TRUE(f->ValidRectifEcartBtn->isEnabled());
  f->TransfertDessinChkB->setChecked(false);
  f->ValidRectifEcartBtn->click();
  EXPECT_EQ(Noms(e->ViseesEcart.Visees), "E-1 1-2 2-3");
}

// Every way out of a part's modification, taken while its shots are being
// chosen again after its margin changed (Esc, its abandon buttons, a mode
// button, the drawing rebuilt by a command, the window closed): the part's
// record is as it was, byte for byte, its groups are closed, no shot stays
// chosen and the editor holds nothing of it; the part deleted afterwards,
// the drawing rebuilt and Esc read nothing freed.
TEST_F(Ecarts, SortiesDUneModificationEnCours) {
  struct Sortie {
    const char* nom;
    std::function<void(Editeur&)> lance;
  };
  const Sortie sorties[] = {
      {"Échap", [](Editeur& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
      // The group is disabled while the shots are chosen: their choice
      // given up first.
      {"AbandonSelectEcartBtn puis AbandonModifsEcartBtn",
       [](Editeur& f) {
         f.AbandonSelectEcartBtn->click();
         EXPECT_TRUE(f.RectifEcartGrB->isEnabled());
         f.AbandonModifsEcartBtn->click();
       }},
      {"un mode choisi", [](Editeur& f) { f.LigneBtn->click(); }},
      {"le dessin reconstruit", [](Editeur& f) { f.ReGenereDessin(); }},
      {"la fermeture", [](Editeur& f) { f.close(); }},
  };
  for (const Sortie& sortie : sorties) {
    SCOPED_TRACE(sortie.nom);
    TDonneesEcart* e = PartieEncadree();
    auto f = Ouvre();
    f->SelectBtn->click();
    const std::string avant = Octets(*e);
    SelectionneCadre(*f, *e);
    ASSERT_EQ(f->Modele.Ecart().EnCours(), e);
    f->UDMargeEcart->setValue(3);
    f->RectifAxeEcartBtn->click();
    const auto [mx, my] = Milieu("2-3");
    Clic(*f, mx, my, true);
    ASSERT_EQ(Marquees(c_), "E-1 1-2 2-3");
    ASSERT_TRUE(f->Modele.Ecart().Change());

    sortie.lance(*f);
    EXPECT_EQ(Octets(*e), avant);
    EXPECT_EQ(f->Modele.Ecart().EnCours(), nullptr);
    EXPECT_TRUE(f->Modele.Ecart().ViseesRectif().empty());
    EXPECT_FALSE(f->Modele.ModifieExistant());
    EXPECT_TRUE(f->RectifEcartGrB->isHidden());
    EXPECT_TRUE(f->SelectViseesEcartBox->isHidden());
    EXPECT_EQ(Marquees(c_), "");
    EXPECT_NE(f->TypeDeSaisie, editor::TTypeDeSaisie::tsEcart);
    if (f->isVisible()) {
      // The part goes; the editor then reads nothing of it.
      e->Effacer = true;
      f->EffaceObjetsDessin();
      ASSERT_EQ(Plan(c_).ListeEcarts.Count(), 0);
      f->ReGenereDessin();
      QTest::keyClick(f.get(), Qt::Key_Escape);
      EXPECT_EQ(f->Modele.Ecart().EnCours(), nullptr);
      f->close();
    }
    Plan(c_).ListeEcarts.Clear();
  }
}

// Ctrl + left press on the frame with nothing selected drags it: a drag of
// 1,500 drawing units east moves the offset drawing east by 1.5 m.  Without
// Ctrl the press selects.
TEST_F(Ecarts, CadreGlisseAvecCtrl) {
  TDonneesEcart* e = PartieStockee({"E-1", "1-2"}, 0, -20);
  auto f = Ouvre();
  // 10 pixels a metre: 15 pixels are 1,500 drawing units.
  ASSERT_EQ(foundation::ContexteFoundation().Vue.EchelleVue, 10.0);
  f->SelectBtn->click();
  const auto [x, y] = CentreCadre(*e);
  const double positX = e->PositX, positY = e->PositY;
  Souris(*f, QEvent::MouseMove, x, y, true, Qt::NoButton);
  Souris(*f, QEvent::MouseButtonPress, x, y, true);
  EXPECT_EQ(f->Noyau().PageSelectee, e->LeDessinEcart);
  for (int k = 1; k <= 3; ++k) Souris(*f, QEvent::MouseMove, x + 0.5 * k, y, true, Qt::LeftButton);
  Souris(*f, QEvent::MouseButtonRelease, x + 1.5, y, true);
  EXPECT_NEAR(e->PositX, positX + 1.5, 1e-9);
  EXPECT_NEAR(e->PositY, positY, 1e-9);
  EXPECT_EQ(f->Noyau().PageSelectee, nullptr);
  EXPECT_FALSE(f->RectifEcartGrB->isVisible()) << "le glissement ne sélectionne pas";
  EXPECT_TRUE(survey::ContexteSurvey().Document.DocumentModifie);
  // Without Ctrl, a press and release select the frame instead.
  const auto [x2, y2] = CentreCadre(*e);
  CliqueSurLeSol(*f, x2, y2);
  EXPECT_TRUE(f->RectifEcartGrB->isVisible());
  EXPECT_NEAR(e->PositX, positX + 1.5, 1e-9);
}

// The frame deleted: its own question; No keeps the part; Yes removes it.
TEST_F(Ecarts, SuppressionDuCadre) {
  TDonneesEcart* e = PartieStockee({"E-1", "1-2"}, 0, -20, true);
  auto f = Ouvre();
  f->SelectBtn->click();
  for (const Answer r : {Answer::No, Answer::Yes}) {
    const auto [x, y] = CentreCadre(*e);
    CliqueSurLeSol(*f, x, y);
    scripte_.QueueAnswer(r);
    (r == Answer::No ? f->PoubelButon : f->PoubelEcartBtn)->click();
    EXPECT_EQ(Question(), "Voulez-vous supprimer ce dessin à l'écart?");
    EXPECT_FALSE(f->RectifEcartGrB->isVisible());
    EXPECT_EQ(Plan(c_).ListeEcarts.Count(), r == Answer::No ? 1 : 0);
  }
  EXPECT_EQ(f->Noyau().LeCalque(drawing::TypeObjetDessin::odEcarts).NombreObjets(), 0);
}

// A watermarked line of a part is drawn at its true place in the watermark
// colour; FiliBtn down hides it.
TEST_F(Ecarts, CopieEnFiligraneDessineeALaVraiePlace) {
  TDonneesEcart* e = PartieStockee({"E-1", "1-2"}, 0, -20, true);
  const uint32_t couleur = 0xFF8000;
  e->CouleurFiligr = couleur;
  auto f = Ouvre();
  // The line's middle at its true place, and the same at its displaced place.
  const auto [mx, my] = Milieu("E-1");
  const auto pixel = [&](double x, double y) {
    const foundation::TPoint p = foundation::PtTopoVersEcran(foundation::PtTopoXY(x, y));
    return f->Noyau().BmpDessin->Pixel(p.X, p.Y);
  };
  EXPECT_EQ(pixel(mx, my + 2), couleur);
  EXPECT_NE(pixel(mx, my + 2 - 20), couleur) << "la partie déplacée n'est pas en filigrane";
  f->FiliBtn->click();
  EXPECT_EQ(pixel(mx, my + 2), platform::kWhite);
  f->FiliBtn->click();
  EXPECT_EQ(pixel(mx, my + 2), couleur);
}

// FiliBtnDes2Ec opens the watermarks window on the selected part; its
// validation stores the watermark and ends the modification.
TEST_F(Ecarts, FiligraneDepuisLaModification) {
  TDonneesEcart* e = PartieStockee({"E-1", "1-2"}, 0, -20);
  drawing::ContexteDrawing().Dessin.CouleurFiligraneCourante = 0x123456;
  auto f = Ouvre();
  f->SelectBtn->click();
  const auto [x, y] = CentreCadre(*e);
  CliqueSurLeSol(*f, x, y);
  ASSERT_TRUE(f->FiliBtnDes2Ec->isEnabled());
  std::string titre;
  Repond<editor::TFicheFiligranes>([&](editor::TFicheFiligranes& w) {
    titre = w.windowTitle().toStdString();
    w.ValidBtn->click();
  });
  f->FiliBtnDes2Ec->click();
  EXPECT_EQ(titre, "Gestion des filigranes");
  EXPECT_EQ(e->CouleurFiligr, 0x123456u);
  EXPECT_TRUE(e->ListeDonneesDessin.LesMultiPoints.UnObjet(0)->EstFiligrane);
  EXPECT_FALSE(f->RectifEcartGrB->isVisible());
  EXPECT_NE(e->LeDessinEcart, nullptr);
  EXPECT_EQ(f->Noyau().LeCalque(drawing::TypeObjetDessin::odAutreNiveau).NombreObjets(), 1);
}

// The watermarks window cancelled in the middle of a modification (the
// margin changed, the shot choice given up, which shows FiliGroup again):
// the part's new frame is under modification again with the margin still
// changed, and its validation gives it to the part.
TEST_F(Ecarts, FiligraneAnnuleGardeLaModification) {
  TDonneesEcart* e = PartieEncadree();
  auto f = Ouvre();
  f->SelectBtn->click();
  SelectionneCadre(*f, *e);
  f->UDMargeEcart->setValue(3);
  f->RectifAxeEcartBtn->click();
  f->AbandonSelectEcartBtn->click();
  ASSERT_TRUE(f->FiliBtnDes2Ec->isVisible());
  Repond<editor::TFicheFiligranes>([](editor::TFicheFiligranes& w) { w.AbandonBtn->click(); });
  f->FiliBtnDes2Ec->click();
  EXPECT_EQ(f->Modele.Ecart().EnCours(), e);
  EXPECT_TRUE(f->Modele.ModifieExistant());
  EXPECT_TRUE(f->RectifEcartGrB->isVisible());
  EXPECT_EQ(f->UDMargeEcart->value(), 3);
  EXPECT_EQ(f->ObjetDessinSelecte, e->LeDessinEcart);
  EXPECT_EQ(e->MargeCadre, 1);
  ASSERT_TRUE(f->ValidRectifEcartBtn->isEnabled());
  f->TransfertDessinChkB->setChecked(false);
  f->ValidRectifEcartBtn->click();
  EXPECT_EQ(e->MargeCadre, 3);
  EXPECT_EQ(Noms(e->ViseesEcart.Visees), "E-1 1-2");
  EXPECT_EQ(f->Modele.Ecart().EnCours(), nullptr);
}

// The tool column's groups shown and hidden (the shot choice, the part's
// editor opened by creation and by double click, the modification group)
// leave the window its size, the column fits it whole, and the drawing
// regenerated after the watermark window keeps the view shown, round after
// round; the overall view shows the whole cave inside the paint box.
TEST_F(Ecarts, FenetreGardeeEtVueApresLesFiligranes) {
  TDonneesEcart* e = PartieStockee({"E-1", "1-2"}, 0, -20);
  auto f = Ouvre();
  QApplication::processEvents();
  const auto fenetre = [&] {
    QApplication::processEvents();
    // The window and the paint box: the column keeps its width whatever
    // groups a mode shows, so the box keeps its size.
    return std::to_string(f->width()) + 'x' + std::to_string(f->height()) + " boîte " +
           std::to_string(f->Noyau().LargeurBoite()) + 'x' + std::to_string(f->Noyau().HauteurBoite());
  };
  const auto vue = [&] {
    QApplication::processEvents();
    const auto& v = foundation::ContexteFoundation().Vue;
    std::ostringstream s;
    s << f->Noyau().LargeurBoite() << 'x' << f->Noyau().HauteurBoite() << " échelle " << v.EchelleVue;
    for (const char* n : {"E", "3", "B1"}) {
      const foundation::TPoint p = foundation::PtTopoVersEcran(N.Point(c_, n)->PtTopo());
      s << ' ' << n << '(' << p.X << ',' << p.Y << ')';
    }
    return s.str();
  };
  const std::string taille = fenetre();
  for (int tour = 0; tour < 2; ++tour) {
    SCOPED_TRACE(tour);
    ChoisitVisees(*f, {"E-1"}, false);
    ASSERT_TRUE(f->SelectViseesEcartBox->isVisible());
    EXPECT_EQ(fenetre(), taille) << "choix des visées";
    f->AbandonSelectEcartBtn->click();
    ChoisitVisees(*f, {"2-3"}, false);
    Repond<TFicheDessinEcart>([](TFicheDessinEcart& d) { d.AbandonDessinEcartBtn->click(); });
    f->ValidSelectAxeEcartBtn->click();
    EXPECT_EQ(fenetre(), taille) << "éditeur ouvert à la création";
    f->SelectBtn->click();
    const auto [x, y] = CentreCadre(*e);
    CliqueSurLeSol(*f, x, y);
    ASSERT_TRUE(f->RectifEcartGrB->isVisible());
    EXPECT_EQ(fenetre(), taille) << "groupe de modification";
    // The column with the modification group still fits: every panel whole,
    // at its full height and left of the paint frame.
    for (QWidget* w : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isVisible() && w != f->CadreDessin)
        EXPECT_TRUE(w->geometry().bottom() < f->height() && w->height() >= w->minimumSizeHint().height() &&
                    w->width() >= w->minimumSizeHint().width() && w->geometry().right() < f->CadreDessin->x())
            << w->objectName().toStdString() << ' ' << w->x() << ',' << w->y() << ' ' << w->width() << 'x'
            << w->height();
    const std::string avant = vue();
    Repond<editor::TFicheFiligranes>([](editor::TFicheFiligranes& w) { w.AbandonBtn->click(); });
    f->FiliBtnDes2Ec->click();
    EXPECT_EQ(vue(), avant) << "fenêtre des filigranes";
    f->AbandonModifsEcartBtn->click();
    Repond<TFicheDessinEcart>([](TFicheDessinEcart& d) { d.AbandonDessinEcartBtn->click(); });
    Souris(*f, QEvent::MouseMove, x, y, false, Qt::NoButton);
    Souris(*f, QEvent::MouseButtonPress, x, y, false);
    Souris(*f, QEvent::MouseButtonRelease, x, y, false);
    Souris(*f, QEvent::MouseButtonDblClick, x, y, false);
    Souris(*f, QEvent::MouseButtonRelease, x, y, false);
    EXPECT_EQ(fenetre(), taille) << "éditeur ouvert par un double clic";
    f->SelectBtn->click();
  }
  // The overall view: every station inside the paint box.
  f->ButtonTotal->click();
  QApplication::processEvents();
  for (const survey::TVisee* v : c_->Visees)
    for (const survey::TPointSpeleo* p : {v->PtOrigCalc, v->PtCalc}) {
      const foundation::TPoint q = foundation::PtTopoVersEcran(p->PtTopo());
      EXPECT_TRUE(q.X >= 0 && q.Y >= 0 && q.X < f->Noyau().LargeurBoite() && q.Y < f->Noyau().HauteurBoite())
          << Nom(v) << " (" << q.X << ',' << q.Y << ')';
    }
}

}  // namespace
