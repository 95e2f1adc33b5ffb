// The editing model without a window (texts, which measure their fonts, are
// left to the window's tests), on a real cave (the Toporobot file
// "Grotte du Bison_01.Tab" imported and computed): the view's model at a
// fixed size with the stations as snap points, the model driven by clicks at
// ground points, and what each sequence stores in the cave's plan drawing:
// the kind and layer of every new element and its points, each tied to a
// shot, named by the station it lies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/annexe_cavite.h"
#include "drawing/calque.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/objet_trait.h"
#include "drawing/point_dessin.h"
#include "editor/contexte_editor.h"
#include "editor/modele_edition.h"
#include "formats/contexte_formats.h"
#include "formats/import/import_autres.h"
#include "formats/import/import_fichier_autre.h"
#include "foundation/transformation_vue.h"
#include "platform/scripted_dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "tests/editor/genre_element.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/fixtures.h"
#include "tests/views/windows/outils_visu.h"

namespace {

using editor::TTypeDeSaisie;
using T = TTypeDeSaisie;

// What the model asks of the screen, recorded; the points tied as the
// editor ties them, a failure forced at one point.
class Vue : public editor::VueEdition {
 public:
  drawing::TDonneesDessinBasique* Dessin = nullptr;
  int PanneAuPoint = -1;
  int PointsLies = 0;
  int Boutons = 0;
  bool Temporaire = false;
  int QuestionsInfo = 0;
  void GereBoutons() override { ++Boutons; }
  void RattachePoint(drawing::TPointDessin& p) override {
    if (PointsLies++ == PanneAuPoint) throw std::runtime_error("panne du rattachement");
    p.XYReel();
    p.ChercheViseeRef(Dessin->ViseesDeRef());
  }
  bool AccrocheTemporaire() const override { return Temporaire; }
  void ChoisitPointInfoTopo() override { ++QuestionsInfo; }
  // No section or offset-part frames here; the several selected objects go
  // on in the model.
  editor::TModeleEdition* Modele = nullptr;
  int ChoixRemplissage = 0;
  bool ModeConstruit(TTypeDeSaisie mode) const override {
    return mode != TTypeDeSaisie::tsCoupe && mode != TTypeDeSaisie::tsEcart;
  }
  bool GroupeTransfertVisible() const override { return false; }
  void AbandonTransfert() override {}
  void MajSelection() override { Modele->MajListeSelectes(); }
  void ModifieCadre(drawing::TObjetDessin*) override {}
  void AbandonneCadre() override {}
  void ProposeChoixRemplissage() override { ++ChoixRemplissage; }
  void BoutonsSelection(bool) override {}
  void SelectionFinie() override {}
  void SelectionMultiple() override {}
  void PrepareModeDessin() override {}
  void MontreOutilsRemplissage() override {}
  void RangeOutilsMode() override {}
  void ActiveControles(bool) override {}
  void FinCoupeLigne() override {}
  void SupprimeCadre(drawing::TObjetDessin*) override {}
  void SupprimeCadresSelectes() override {}
  void DessinModifie() override {}
  // The editor's end of an editing: the model's abandon, which gives an
  // element under modification its stored state again.
  int Terminaisons = 0;
  void TermineEdition() override {
    ++Terminaisons;
    Modele->Abandonne(false);
  }
};

class ModeleEdition : public essaifenetres::Cavites {
 protected:
  void SetUp() override {
    formats::ContexteFormats().Import.DossierMemoireGaleries = dossier_.Chemin();
    formats::ContexteFormats().Import.CalculDecliAuto = false;
    const std::string chemin = testsupport::Fixture("toporobot/Grotte du Bison_01.Tab");
    ASSERT_TRUE(formats::ImporteFichierAutre(chemin, formats::TypeImportTopoRobot, false, &N.R()));
    c_ = N.R().Cavites.Last();
    N.R().LaCaviteActive = c_;
    survey::ContexteSurvey().Document.ReseauCourant = &N.R();
    N.R().CalculeReseau();
    dessin_ = drawing::AnnexeDessin(c_)->LeDessinPlani.get();
    ASSERT_NE(dessin_, nullptr);
    vue_.Dessin = dessin_;
    vue_.Modele = &modele_;
    // Four stations in a row of the first gallery, each over a metre from
    // the one before.
    for (survey::TGalerie* g : c_->Galeries)
      for (survey::TPointSpeleo* p : g->Points) {
        if (stations_.size() == 4) break;
        if (stations_.empty() || foundation::DistanceXY(stations_.back()->PtTopo(), p->PtTopo()) > 1.0)
          stations_.push_back(p);
      }
    ASSERT_EQ(stations_.size(), 4u);
    visu_.Cree();
    visu_.LesViseesActives = dessin_->ViseesDeRef();
    // The stations as snap points, 0.5 m around.
    visu_.AfficheComposTopo = true;
    visu_.ReGenereCompos(false);
    modele_.LastSensibilite = 0.5;
    modele_.ActiveAccroche(true);
    modele_.Commence(&dessin_->ListeDonneesDessin);
  }

  // A click 0.2 m east of station i (snapped onto it).
  void Clic(int i) {
    foundation::TPointTopo p = stations_[static_cast<size_t>(i)]->PtTopo();
    p.X += 0.2;
    modele_.ClicAuSol(p);
  }
  // A click at a ground point off the stations' snap radius.
  void ClicLibre(int i, double dx, double dy) {
    foundation::TPointTopo p = stations_[static_cast<size_t>(i)]->PtTopo();
    p.X += dx;
    p.Y += dy;
    modele_.ClicAuSol(p);
  }

  // "kind [layer] : points", a point by the index of the station it lies
  // on (to the centimetre), else "libre"; "?" for a point tied to no shot.
  std::string Decrit(const drawing::TObjetDonneesBasique& e) const {
    std::string s = essaiediteur::GenreEtCalque(e, false);
    if (dynamic_cast<const drawing::TObjetDonneesRemplir*>(&e)) {
      const auto& r = dynamic_cast<const drawing::TObjetDonneesRemplir&>(e);
      return s + " " + std::to_string(r.ListePoly.size()) + " ligne(s)";
    }
    for (int i = 0; i < e.Points.Count(); ++i) {
      const drawing::TPointDessin* p = e.LePointDessin(i);
      std::string nom = "libre";
      for (size_t k = 0; k < stations_.size(); ++k) {
        const foundation::TPointTopo st = stations_[k]->PtTopo();
        if (std::hypot(p->Xhab - st.X, p->Yhab - st.Y) < 0.01) nom = "S" + std::to_string(k);
      }
      if (!p->VisRefDessin) nom += "?";
      s += " " + nom;
    }
    return s;
  }
  // The elements from the index on that are not deleted.
  std::vector<std::string> Nouveaux(size_t depuis) const {
    std::vector<std::string> v;
    size_t i = 0;
    dessin_->ListeDonneesDessin.PourTousObjets([&](drawing::TObjetDonneesBasique& e) {
      if (i++ >= depuis && !e.effacer) v.push_back(Decrit(e));
    });
    return v;
  }
  // The elements before the index that are deleted.
  size_t AnciensEffaces(size_t avant) const {
    size_t i = 0, n = 0;
    dessin_->ListeDonneesDessin.PourTousObjets([&](drawing::TObjetDonneesBasique& e) {
      if (i++ < avant && e.effacer) ++n;
    });
    return n;
  }
  size_t NombreElements() const { return static_cast<size_t>(dessin_->ListeDonneesDessin.NombreElements()); }

  testsupport::DossierTemp dossier_;
  survey::TCavite* c_ = nullptr;
  drawing::TDonneesDessinBasique* dessin_ = nullptr;
  std::vector<survey::TPointSpeleo*> stations_;
  Vue vue_;
  essaifenetres::Visu visu_{1200, 900};
  editor::TReglagesEditeur reglages_;
  editor::TModeleEdition modele_{visu_, vue_, reglages_};
  editor::GardeContexteEditor texte_;
  platform::ScriptedDialogs dialogues_;
  platform::ScopedDialogs gardeDialogues_{dialogues_};
};

// One table of sequences, each with what it stores; every sequence leaves
// no element in progress.
TEST_F(ModeleEdition, SequencesSurUneVraieCavite) {
  struct Cas {
    const char* nom;
    T mode;
    std::function<void(editor::TModeleEdition&)> sequence;
    std::vector<std::string> attendu;
  };
  using M = editor::TModeleEdition;
  const Cas cas[] = {
      {"une ligne sur trois stations", T::tsLigne,
       [&](M& m) {
         Clic(0);
         Clic(1);
         Clic(2);
         m.Valide();
       },
       {"ligne [dessin] : S0 S1 S2"}},
      {"deux clics au même point font un point", T::tsLigne,
       [&](M& m) {
         Clic(0);
         Clic(0);
         Clic(3);
         m.Valide();
       },
       {"ligne [dessin] : S0 S3"}},
      {"le dernier point défait", T::tsLigne,
       [&](M& m) {
         Clic(0);
         Clic(1);
         Clic(2);
         m.EffaceDernierPoint();
         Clic(3);
         m.Valide();
       },
       {"ligne [dessin] : S0 S1 S3"}},
      {"hors du rayon, le point reste où il est cliqué", T::tsLigne,
       [&](M& m) {
         Clic(1);
         ClicLibre(1, 0, 3);
         m.Valide();
       },
       {"ligne [dessin] : S1 libre"}},
      {"une ligne abandonnée ne laisse rien", T::tsLigne,
       [&](M& m) {
         Clic(0);
         Clic(1);
         m.Abandonne();
       },
       {}},
      {"une surface sur une ligne fermée", T::tsRemplir,
       [&](M& m) {
         Clic(0);
         Clic(1);
         Clic(2);
         Clic(0);
         m.Valide();
       },
       {"ligne [dessin] : S0 S1 S2 S0", "surface [dessin] : 1 ligne(s)"}},
      {"une surface abandonnée ne laisse rien", T::tsRemplir,
       [&](M& m) {
         Clic(0);
         Clic(1);
         Clic(2);
         m.Abandonne();
       },
       {}},
      {"un symbole posé au deuxième clic", T::tsSymbole,
       [&](M& m) {
         Clic(2);
         Clic(2);
         m.Valide();
       },
       {"symbole [habillage] : libre libre"}},
      {"un symbole défait suit la souris, puis est reposé", T::tsSymbole,
       [&](M& m) {
         Clic(2);
         Clic(2);
         m.EffaceDernierPoint();
         Clic(3);
         m.Valide();
       },
       {"symbole [habillage] : libre libre"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const size_t avant = NombreElements();
    modele_.TypeDeSaisie = c.mode;
    c.sequence(modele_);
    EXPECT_EQ(Nouveaux(avant), c.attendu);
    EXPECT_EQ(modele_.NouvelObjetDessin, nullptr);
    EXPECT_EQ(modele_.NouvelObjetRempli, nullptr);
    EXPECT_FALSE(modele_.RemplissageEnCours());
    EXPECT_EQ(visu_.ObjetEdite, nullptr);
    EXPECT_FALSE(visu_.ObjetEnCours);
    // Each stored element is shown by an object of its layer.
    dessin_->ListeDonneesDessin.PourTousObjets([](drawing::TObjetDonneesBasique& e) {
      ASSERT_NE(e.LObjetDessin, nullptr);
      EXPECT_NE(e.LObjetDessin->CalqueObjet, nullptr);
    });
  }
}

// A symbol's stored points lie where the second click fixed it: around the
// station clicked, within its size.
TEST_F(ModeleEdition, SymboleAutourDuPointClique) {
  modele_.TypeDeSaisie = T::tsSymbole;
  Clic(2);
  EXPECT_TRUE(modele_.SaisieDeplace);
  EXPECT_EQ(visu_.DessinDeplTmp, modele_.ObjetDeplacable());
  Clic(2);
  modele_.Valide();
  const drawing::TObjetDonneesBasique* e = nullptr;
  dessin_->ListeDonneesDessin.PourTousObjets([&](drawing::TObjetDonneesBasique& o) { e = &o; });
  ASSERT_NE(e, nullptr);
  ASSERT_GE(e->Points.Count(), 1);
  const foundation::TPointTopo st = stations_[2]->PtTopo();
  double x = 0, y = 0;
  for (int i = 0; i < e->Points.Count(); ++i) {
    x += e->LePointDessin(i)->Xhab / e->Points.Count();
    y += e->LePointDessin(i)->Yhab / e->Points.Count();
    EXPECT_NE(e->LePointDessin(i)->VisRefDessin, nullptr);
  }
  EXPECT_LT(std::hypot(x - st.X, y - st.Y), 1.0);
}

// A point that cannot be tied stops the validation: nothing is stored, the
// element stays in progress and can be dropped.
TEST_F(ModeleEdition, PanneDuRattachementNeStockeRien) {
  modele_.TypeDeSaisie = T::tsLigne;
  Clic(0);
  Clic(1);
  Clic(2);
  const size_t avant = NombreElements();
  vue_.PanneAuPoint = vue_.PointsLies + 1;
  EXPECT_THROW(modele_.Valide(), std::runtime_error);
  EXPECT_EQ(NombreElements(), avant);
  modele_.Abandonne();
  EXPECT_EQ(NombreElements(), avant);
  EXPECT_EQ(visu_.ObjetEdite, nullptr);
}

// A survey-information text without its text asks for it and makes
// nothing; the temporary snap serves the first point only.
TEST_F(ModeleEdition, InfoTopoEtAccrocheTemporaire) {
  modele_.TypeDeSaisie = T::tsInfoTopo;
  Clic(0);
  EXPECT_EQ(vue_.QuestionsInfo, 1);
  EXPECT_EQ(modele_.NouvelObjetDessin, nullptr);

  modele_.TypeDeSaisie = T::tsLigne;
  vue_.Temporaire = true;
  const size_t avant = NombreElements();
  Clic(0);
  EXPECT_FALSE(modele_.SensiActive);
  EXPECT_EQ(visu_.RayonAccroche(), 0);
  Clic(1);
  modele_.Valide();
  EXPECT_EQ(Nouveaux(avant), std::vector<std::string>{"ligne [dessin] : S0 libre"});
}

// The snap a mode starts with, from the one the last drawing mode ended
// with: each row leaves a mode with the snap buttons as given, then enters
// another, with or without its own snap.
TEST_F(ModeleEdition, AccrocheDUnModeALAutre) {
  using editor::TAccroche;
  struct Cas {
    T quitte;
    bool sensi, temporaire;
    T entre;
    bool propre;
    TAccroche attendue;
  };
  const Cas cas[] = {
      {T::tsLigne, true, false, T::tsRemplir, false, TAccroche::Sensi},
      {T::tsRemplir, false, true, T::tsSymbole, false, TAccroche::Temporaire},
      {T::tsSymbole, false, false, T::tsTexte, false, TAccroche::Aucune},
      // Snapping wins over the temporary snap.
      {T::tsTexte, true, true, T::tsLigne, false, TAccroche::Sensi},
      // The survey values' mode and the other modes leave the last one as
      // it was (the temporary snap at the start).
      {T::tsInfoTopo, false, false, T::tsLigne, false, TAccroche::Temporaire},
      {T::tsRectif, true, false, T::tsLigne, false, TAccroche::Temporaire},
      // Outside the drawing modes only a mode's own snap counts.
      {T::tsLigne, true, false, T::tsRectif, false, TAccroche::Aucune},
      {T::tsLigne, false, false, T::tsCoupe, true, TAccroche::Sensi},
      {T::tsLigne, false, true, T::tsInfoTopo, true, TAccroche::Sensi},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(static_cast<int>(c.quitte) * 100 + static_cast<int>(c.entre));
    modele_.DerAccroche = TAccroche::Temporaire;
    modele_.TypeDeSaisie = c.quitte;
    modele_.QuitteAccroche(c.sensi, c.temporaire);
    modele_.TypeDeSaisie = c.entre;
    EXPECT_EQ(modele_.AccrocheDuMode(c.propre), c.attendue);
  }
}

// A section frame's values taken when its modification starts and given
// back by the abandon: each value changed alone is given back, on a
// section tied to the cave's shots; nothing changed, nothing is written;
// the editing model keeps them until the editing ends.
TEST_F(ModeleEdition, CadreDeCoupeRendSesValeurs) {
  const drawing::TViseesDeRef ref = dessin_->ViseesDeRef();
  ASSERT_GE(ref.Count(), 2);
  survey::TVisee* const visees[] = {ref.LaVisee(0), ref.LaVisee(1)};
  ASSERT_NE(visees[0], visees[1]);
  drawing::TDonneesCoupe coupe;
  coupe.PointDeCoupe = std::make_unique<drawing::TPointDessin>();
  const auto initialise = [&] {
    coupe.PointDeCoupe->VisRefDessin = visees[0];
    coupe.PointDeCoupe->LHab = 1.25;
    coupe.PointDeCoupe->AngleHab = 0.5;
    coupe.DecalLimGauche = 0.1;
    coupe.DecalLimDroite = 0.2;
    coupe.DecalDesX = -3.5;
    coupe.DecalDesY = 4.25;
    coupe.DecalAngle = 0.3;
  };
  const auto valeurs = [&] {
    const drawing::TPointDessin& p = *coupe.PointDeCoupe;
    return std::vector<double>{p.LHab, p.AngleHab, coupe.DecalLimGauche, coupe.DecalLimDroite,
                               coupe.DecalDesX, coupe.DecalDesY, coupe.DecalAngle};
  };
  const std::vector<std::function<void()>> changements = {
      [&] { coupe.PointDeCoupe->VisRefDessin = visees[1]; },
      [&] { coupe.PointDeCoupe->VisRefDessin = nullptr; },
      [&] { coupe.PointDeCoupe->LHab = 2; },
      [&] { coupe.PointDeCoupe->AngleHab = 1; },
      [&] { coupe.DecalLimGauche = -0.1; },
      [&] { coupe.DecalLimDroite = 0; },
      [&] { coupe.DecalDesX = 3.5; },
      [&] { coupe.DecalDesY = 0; },
      [&] { coupe.DecalAngle = -0.3; },
  };
  initialise();
  const std::vector<double> attendues = valeurs();
  for (size_t i = 0; i < changements.size(); ++i) {
    SCOPED_TRACE(i);
    initialise();
    const editor::TCadreCoupeSauve sauve = editor::TCadreCoupeSauve::De(coupe);
    changements[i]();
    EXPECT_TRUE(sauve.RendA(coupe));
    EXPECT_EQ(coupe.PointDeCoupe->VisRefDessin, visees[0]);
    EXPECT_EQ(valeurs(), attendues);
    EXPECT_FALSE(sauve.RendA(coupe));
  }
  // Through the model: kept when the frame is held, given back by the
  // abandon's step, forgotten when the editing ends, so that a section
  // afterwards is never given values of another editing.
  editor::TModeleEdition& m = modele_;
  initialise();
  m.TientCadreCoupe();
  m.RetientCadreCoupe(coupe);
  ASSERT_NE(m.Coupe().Sauve(), nullptr);
  changements[0]();
  changements[4]();
  EXPECT_TRUE(m.RendCadreCoupe(coupe));
  EXPECT_EQ(coupe.PointDeCoupe->VisRefDessin, visees[0]);
  EXPECT_EQ(valeurs(), attendues);
  m.FinEdition();
  EXPECT_EQ(m.Coupe().Sauve(), nullptr);
  changements[0]();
  const std::vector<double> changees = valeurs();
  EXPECT_FALSE(m.RendCadreCoupe(coupe));
  EXPECT_EQ(coupe.PointDeCoupe->VisRefDessin, visees[1]);
  EXPECT_EQ(valeurs(), changees);
}

// Existing lines are picked only in the fill mode, shots chosen only in the
// modes that choose them; the fill mode left (a fill stored or dropped and
// back to selecting, nothing in progress) picks no more lines, and a new
// editor chooses neither.
TEST_F(ModeleEdition, ChoixDeLignesEtDeVisees) {
  editor::TModeleEdition& m = modele_;
  struct Cas {
    T mode;
    bool lignes, visees;
  } const cas[] = {
      {T::tsAucun, false, false}, {T::tsRectif, false, false}, {T::tsLigne, false, false},
      {T::tsRemplir, true, false}, {T::tsSymbole, false, false}, {T::tsCoupe, false, false},
      {T::tsEcart, false, true},  {T::tsAxe, false, true},     {T::tsInverse, false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    m.TypeDeSaisie = c.mode;
    m.ChoisitLignes(true);
    m.ChoisitVisees(true);
    EXPECT_EQ(m.SelectPoly(), c.lignes);
    EXPECT_EQ(m.SelectionAxeActive(), c.visees);
    m.ChoisitLignes(false);
    m.ChoisitVisees(false);
    EXPECT_FALSE(m.SelectPoly());
    EXPECT_FALSE(m.SelectionAxeActive());
  }
  // Lines picked in the fill mode, then the fill left.
  using M = editor::TModeleEdition;
  const std::pair<const char*, std::function<void(M&)>> fins[] = {
      {"rien en cours", [](M& e) { e.AucuneSaisie(); }},
      {"une surface stockée, retour à la sélection",
       [&](M& e) {
         for (int i : {1, 2, 3, 1}) Clic(i);
         e.Valide();
         e.RetourRectif();
       }},
      {"une surface abandonnée, retour à la sélection",
       [&](M& e) {
         for (int i : {1, 2, 3}) Clic(i);
         e.Abandonne();
         e.RetourRectif();
       }},
      {"un éditeur qui commence", [](M& e) { e.DebuteEdition(); }},
  };
  for (const auto& [nom, fin] : fins) {
    SCOPED_TRACE(nom);
    m.TypeDeSaisie = T::tsRemplir;
    m.ChoisitLignes(true);
    ASSERT_TRUE(m.SelectPoly());
    fin(m);
    EXPECT_FALSE(m.SelectPoly());
  }
  m.TypeDeSaisie = T::tsEcart;
  m.ChoisitVisees(true);
  m.DebuteEdition();
  EXPECT_FALSE(m.SelectionAxeActive());
}

// An offset part's frame under modification: its scratch settings and the
// shots chosen again (compared as a set with its own) change nothing of the
// part until the validation, which gives them to it.  Every way out of the
// editing (the abandon, the editor's end, the layers rebuilt, a new
// editing, the validation followed by its end) forgets the part, its
// settings and its shots: the part can then go, and nothing the model does
// afterwards reads it (the address sanitizer would tell).
TEST_F(ModeleEdition, PartieALEcartEnModification) {
  editor::TModeleEdition& m = modele_;
  ASSERT_GE(c_->Visees.Count(), 3);
  survey::TVisee* const v0 = c_->Visees.UnObjet(0);
  survey::TVisee* const v1 = c_->Visees.UnObjet(1);
  survey::TVisee* const v2 = c_->Visees.UnObjet(2);
  drawing::TypeTrait autreTrait;
  autreTrait.Design = "autre";
  autreTrait.CouleurPlume = 0x0000FF;
  // The part's values: frame, coefficient, style, margin, shots.
  struct Valeurs {
    bool cadre;
    double coeff;
    uint32_t couleur;
    int32_t marge;
    std::vector<survey::TVisee*> visees;
    bool operator==(const Valeurs&) const = default;
  };
  const auto valeurs = [](const drawing::TDonneesEcart& e) {
    return Valeurs{e.CadreEcart, e.CoeffDessinEcart, e.TraitCadre.CouleurPlume, e.MargeCadre, e.ViseesEcart.Visees};
  };
  const Valeurs avant{true, 1.5, 0, 2, {v0, v1}};
  const Valeurs apres{false, 2.5, 0x0000FF, 3, {v0, v2}};
  // Nothing under modification: what the model holds, and what its
  // transitions do then (nothing).
  const auto oubliee = [&] {
    const editor::TEditionEcart& ec = m.Ecart();
    EXPECT_EQ(ec.EnCours(), nullptr);
    EXPECT_FALSE(ec.RectifEnCours());
    EXPECT_TRUE(ec.ViseesRectif().empty());
    EXPECT_FALSE(ec.ModifAxe());
    EXPECT_FALSE(ec.Change());
    EXPECT_FALSE(ec.Reglages().CadreEcart);
    EXPECT_EQ(ec.Reglages().CoeffDessinEcart, 1.0);
    EXPECT_FALSE(m.EditionEnCours());
    EXPECT_FALSE(m.ModifieExistant());
    m.ChangeCoeffEcart(4);
    m.ChoisitViseesEcart({v2});
    EXPECT_EQ(ec.Reglages().CoeffDessinEcart, 1.0);
    EXPECT_TRUE(ec.ViseesRectif().empty());
    EXPECT_EQ(m.ValideCadreEcart(), nullptr);
  };
  struct Sortie {
    const char* nom;
    bool valide;
    std::function<void()> lance;
  };
  const Sortie sorties[] = {
      {"l'abandon", false, [&] { m.Abandonne(); }},
      {"la fin de l'édition (Échap, la fermeture)", false, [&] { m.FinEdition(); }},
      {"les calques reconstruits", false, [&] { visu_.ReGenereDessin(); }},
      {"un éditeur qui commence", false, [&] { m.DebuteEdition(); }},
      {"la validation puis sa fin",
       true,
       [&] {
         ASSERT_NE(m.ValideCadreEcart(), nullptr);
         m.FinEdition();
       }},
  };
  oubliee();
  for (const Sortie& sortie : sorties) {
    SCOPED_TRACE(sortie.nom);
    auto partie = std::make_unique<drawing::TDonneesEcart>();
    partie->CadreEcart = avant.cadre;
    partie->CoeffDessinEcart = avant.coeff;
    partie->MargeCadre = avant.marge;
    for (survey::TVisee* v : avant.visees) partie->ViseesEcart.Add(v);
    const int terminaisons = vue_.Terminaisons;

    m.TientCadreEcart(*partie);
    const editor::TEditionEcart& ec = m.Ecart();
    EXPECT_EQ(ec.EnCours(), partie.get());
    EXPECT_TRUE(ec.RectifEnCours());
    EXPECT_TRUE(m.ModifieExistant());
    EXPECT_TRUE(m.EditionEnCours());
    EXPECT_EQ(valeurs(ec.Reglages()).coeff, avant.coeff);
    EXPECT_EQ(ec.ViseesRectif(), avant.visees);
    EXPECT_FALSE(ec.Change());
    // The same shots in another order are the part's own; a settings
    // change put back is no change.
    m.ChoisitViseesEcart({v1, v0});
    EXPECT_FALSE(ec.ModifAxe());
    m.ChangeMargeEcart(3);
    EXPECT_TRUE(ec.Change());
    m.ChangeMargeEcart(avant.marge);
    EXPECT_FALSE(ec.Change());
    // Each change alone is one.
    const std::vector<std::function<void()>> changements = {
        [&] { m.ChangeCadreEcart(apres.cadre); },   [&] { m.ChangeCoeffEcart(apres.coeff); },
        [&] { m.ChangeTraitCadreEcart(autreTrait); }, [&] { m.ChangeMargeEcart(apres.marge); },
        [&] { m.ChoisitViseesEcart(apres.visees); },
    };
    for (size_t i = 0; i < changements.size(); ++i) {
      m.TientCadreEcart(*partie);
      changements[i]();
      EXPECT_TRUE(ec.Change()) << i;
    }
    EXPECT_TRUE(ec.ModifAxe());
    for (size_t i = 0; i + 1 < changements.size(); ++i) changements[i]();
    EXPECT_EQ(valeurs(*partie), avant) << "rien ne change avant la validation";

    sortie.lance();
    EXPECT_EQ(valeurs(*partie), sortie.valide ? apres : avant);
    if (std::string(sortie.nom) == "les calques reconstruits") EXPECT_GT(vue_.Terminaisons, terminaisons);
    oubliee();
    // The part goes; what the model does next does not read it.
    partie.reset();
    visu_.ReGenereDessin();
    m.Abandonne();
    m.FinEdition();
    oubliee();
  }
}

// The selection and the modification of stored elements: a table of
// sequences, each from the elements it draws first, through the selection
// (a click, a frame, the line/fill choice), the vertices and the line cut,
// to the validation, the abandon or the deletion; what each leaves in the
// drawing, and nothing of the cave's own drawing touched.
class ModificationEdition : public ModeleEdition {
 protected:
  foundation::TPointTopo Sol(int i, double dx = 0, double dy = 0) const {
    foundation::TPointTopo p = stations_[static_cast<size_t>(i)]->PtTopo();
    p.X += dx;
    p.Y += dy;
    return p;
  }
  foundation::TPoint Dessin(int i, double dx = 0, double dy = 0) const {
    return foundation::PtTopoVersDessin(Sol(i, dx, dy));
  }
  // A line through the stations, validated.
  void Ligne(std::initializer_list<int> stations) {
    modele_.TypeDeSaisie = T::tsLigne;
    for (int i : stations) Clic(i);
    modele_.Valide();
  }
  // A click of selection at the ground point, every element shown (what is
  // not drawn is not picked; this view is not painted); a line clicked is
  // taken back for modification.
  void Selectionne(const foundation::TPointTopo& p) {
    for (auto k : {drawing::TypeObjetDessin::odDessin, drawing::TypeObjetDessin::odHabillage})
      for (auto& o : visu_.LeCalque(k).ObjetsDessines) o->EstAffiche = true;
    modele_.TypeDeSaisie = T::tsRectif;
    modele_.ClicSelectionAuSol(p);
  }
  // Between two stations, on the segment a line through both draws.
  void SelectionneEntre(int a, int b) {
    const foundation::TPointTopo pa = Sol(a), pb = Sol(b);
    Selectionne(Sol(a, (pb.X - pa.X) / 2, (pb.Y - pa.Y) / 2));
  }
  // The modification validated, back to selecting, as the editor does.
  void ValideModification() {
    modele_.Valide();
    modele_.FinEdition();
    modele_.RetourRectif();
  }
  // The vertex at the station deleted with the right button in vertex
  // mode, the modification validated.
  void SupprimeSommet(int i) {
    modele_.EntreModeSommets();
    modele_.AppuiSommet(false, Dessin(i));
    modele_.RelacheSommet(false, Dessin(i));
    modele_.SortModeSommets();
    ValideModification();
  }
  // The frame around every station, 3 m out, clicked corner to corner.
  void Cadre() {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (survey::TPointSpeleo* p : stations_) {
      x0 = std::min(x0, p->PtTopo().X);
      y0 = std::min(y0, p->PtTopo().Y);
      x1 = std::max(x1, p->PtTopo().X);
      y1 = std::max(y1, p->PtTopo().Y);
    }
    foundation::TPointTopo a = Sol(0), b = Sol(0);
    a.X = x0 - 3;
    a.Y = y0 - 3;
    b.X = x1 + 3;
    b.Y = y1 + 3;
    Selectionne(a);
    Selectionne(b);
  }
};

TEST_F(ModificationEdition, SequencesSurUneVraieCavite) {
  struct Cas {
    const char* nom;
    std::function<void()> sequence;
    std::vector<std::string> attendu;
  };
  using platform::Answer;
  editor::TModeleEdition& m = modele_;
  const Cas cas[] = {
      {"une ligne choisie d'un clic puis abandonnée reste comme elle était",
       [&] {
         Ligne({0, 1, 2});
         SelectionneEntre(0, 1);
         m.EntreModeSommets();
         m.AppuiSommet(true, Dessin(1));
         m.GlisseSommet(Dessin(3));
         m.RelacheSommet(true, Dessin(3));
         m.AbandonModification();
       },
       {"ligne [dessin] : S0 S1 S2"}},
      {"un sommet déplacé", [&] {
         Ligne({0, 1, 2});
         SelectionneEntre(1, 2);
         m.EntreModeSommets();
         m.AppuiSommet(true, Dessin(1, 0.1));
         m.GlisseSommet(Dessin(3, -0.5));
         m.GlisseSommet(Dessin(3));
         m.RelacheSommet(true, Dessin(3));
         m.SortModeSommets();
         ValideModification();
       },
       {"ligne [dessin] : S0 S3 S2"}},
      {"une extrémité relâchée sur place rejoint le bout d'une autre ligne",
       [&] {
         Ligne({2, 3});
         m.ActiveAccroche(false);
         modele_.TypeDeSaisie = T::tsLigne;
         ClicLibre(0, 0.2, 0);
         ClicLibre(3, 0.3, 0);
         m.Valide();
         m.ActiveAccroche(true);
         Selectionne(Sol(0, 0.2, 0));
         m.EntreModeSommets();
         m.AppuiSommet(true, Dessin(3, 0.3));
         m.RelacheSommet(true, Dessin(3, 0.3));
         m.SortModeSommets();
         ValideModification();
       },
       {"ligne [dessin] : S2 S3", "ligne [dessin] : libre S3"}},
      {"un sommet inséré sur le point d'accroche voisin", [&] {
         Ligne({0, 2});
         SelectionneEntre(0, 2);
         m.EntreModeSommets();
         m.RelacheSommet(true, Dessin(1, 0.2));
         m.SortModeSommets();
         ValideModification();
       },
       {"ligne [dessin] : S0 S1 S2"}},
      {"un sommet supprimé du bouton droit", [&] {
         Ligne({0, 1, 2});
         SelectionneEntre(0, 1);
         SupprimeSommet(1);
       },
       {"ligne [dessin] : S0 S2"}},
      {"une ligne garde ses deux derniers sommets", [&] {
         Ligne({0, 1});
         SelectionneEntre(0, 1);
         SupprimeSommet(1);
       },
       {"ligne [dessin] : S0 S1"}},
      {"une ligne coupée à un sommet, validée : deux lignes", [&] {
         Ligne({0, 1, 2, 3});
         SelectionneEntre(0, 1);
         m.CoupeLigne(Dessin(2, 0.1));
         ValideModification();
       },
       {"ligne [dessin] : S0 S1 S2", "ligne [dessin] : S2 S3"}},
      {"une ligne coupée à une extrémité reste entière", [&] {
         Ligne({0, 1, 2});
         SelectionneEntre(0, 1);
         m.CoupeLigne(Dessin(2));
         ValideModification();
       },
       {"ligne [dessin] : S0 S1 S2"}},
      {"une ligne coupée puis abandonnée reste entière", [&] {
         Ligne({0, 1, 2});
         SelectionneEntre(0, 1);
         m.CoupeLigne(Dessin(1));
         m.AbandonModification();
       },
       {"ligne [dessin] : S0 S1 S2"}},
      {"une ligne supprimée après la question", [&] {
         Ligne({0, 1});
         Ligne({2, 3});
         SelectionneEntre(0, 1);
         dialogues_.QueueAnswer(Answer::Yes);
         EXPECT_TRUE(m.DemandeSuppression());
       },
       {"ligne [dessin] : S2 S3"}},
      {"une suppression refusée ne change rien", [&] {
         Ligne({0, 1});
         SelectionneEntre(0, 1);
         dialogues_.QueueAnswer(Answer::No);
         EXPECT_TRUE(m.DemandeSuppression());
         m.AbandonModification();
       },
       {"ligne [dessin] : S0 S1"}},
      {"deux lignes prises dans un cadre et supprimées", [&] {
         Ligne({0, 1});
         Ligne({2, 3});
         Cadre();
         EXPECT_EQ(visu_.ListeObjetsSelectes.size(), 2u);
         dialogues_.QueueAnswer(Answer::Yes);
         EXPECT_TRUE(m.DemandeSuppression());
       },
       {}},
      {"une surface choisie par sa ligne, supprimée avec elle", [&] {
         m.TypeDeSaisie = T::tsRemplir;
         for (int i : {0, 1, 2, 0}) Clic(i);
         m.Valide();
         m.RetourRectif();
         SelectionneEntre(1, 2);
         EXPECT_EQ(vue_.ChoixRemplissage, 1);
         m.ChoixSuivant();
         EXPECT_NE(dynamic_cast<drawing::TDessinRemplissage*>(m.ObjetDessinSelecte), nullptr);
         m.ValideChoix();
         dialogues_.QueueAnswer(Answer::Yes);
         EXPECT_TRUE(m.DemandeSuppression());
       },
       {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const size_t avant = NombreElements();
    const size_t effaces = AnciensEffaces(avant);
    vue_.ChoixRemplissage = 0;
    c.sequence();
    EXPECT_EQ(Nouveaux(avant), c.attendu);
    EXPECT_EQ(AnciensEffaces(avant), effaces);
    EXPECT_EQ(modele_.NouvelObjetDessin, nullptr);
    EXPECT_EQ(modele_.ObjetDessinSelecte, nullptr);
    EXPECT_EQ(modele_.Etats().LigneCoupee, nullptr);
    EXPECT_FALSE(modele_.Etats().ModeSommets);
    EXPECT_EQ(visu_.ObjetEdite, nullptr);
    EXPECT_TRUE(visu_.ListeObjetsSelectes.empty());
    EXPECT_EQ(dialogues_.Unanswered(), 0);
    EXPECT_EQ(dialogues_.PendingAnswers(), 0u);
    // The row's elements deleted, out of the next rows' way.
    size_t i = 0;
    dessin_->ListeDonneesDessin.PourTousObjets([&](drawing::TObjetDonneesBasique& e) {
      if (i++ >= avant && !e.effacer && e.LObjetDessin) visu_.ListeObjetsSelectes.push_back(e.LObjetDessin);
    });
    modele_.SupprimeSelection();
    modele_.FinSuppression();
  }
}

// Every editing state of the model against the model's commands that end,
// keep or touch it, and what follows (a deletion refused, the validation,
// the abandon, the line selected again and its deletion refused): what the
// drawing holds then, element by element.  A command that ends the editing
// leaves what the same commands leave from nothing in progress; one that
// keeps it leaves the editing validated; one that touches it leaves it
// changed or dropped, never twice.  The layers rebuilt under an editing
// (the drawing or its texts regenerated) end it through the editor's
// abandon: an element under modification takes its stored state again and
// is never stored a second time, and nothing selected outlives its display
// object.  A child editor opened and closed over the editing keeps it.
TEST_F(ModificationEdition, EtatsEtCommandes) {
  using M = editor::TModeleEdition;
  enum class Effet { Termine, Garde, Retouche };
  struct Etat {
    const char* nom;
    std::function<void()> prepare;
  };
  struct Commande {
    const char* nom;
    Effet effet;
    std::function<void()> lance;
  };
  M& m = modele_;
  // The fill of the drawing that a line of it shows.
  const auto remplissage = [&]() -> drawing::TObjetDessin* {
    for (const auto& o : visu_.LeCalque(drawing::TypeObjetDessin::odDessin).ObjetsDessines)
      if (dynamic_cast<drawing::TDessinRemplissage*>(o.get())) return o.get();
    return nullptr;
  };
  const Etat etats[] = {
      {"rien en cours", [] {}},
      {"une ligne en création",
       [&] {
         m.TypeDeSaisie = T::tsLigne;
         Clic(2);
         Clic(3);
       }},
      {"une surface en création",
       [&] {
         m.TypeDeSaisie = T::tsRemplir;
         for (int i : {1, 2, 3, 1}) Clic(i);
       }},
      {"un symbole en création",
       [&] {
         m.TypeDeSaisie = T::tsSymbole;
         Clic(3);
         Clic(3);
       }},
      {"une ligne existante en modification, un sommet ajouté",
       [&] {
         SelectionneEntre(0, 1);
         Clic(3);
       }},
      {"le mode sommets",
       [&] {
         SelectionneEntre(0, 1);
         Clic(3);
         m.EntreModeSommets();
       }},
      {"une ligne coupée, sa moitié en attente",
       [&] {
         SelectionneEntre(0, 1);
         Clic(3);
         m.CoupeLigne(Dessin(1));
       }},
      {"une surface existante en modification",
       [&] {
         m.TypeDeSaisie = T::tsRemplir;
         for (int i : {1, 2, 3, 1}) Clic(i);
         m.Valide();
         m.RetourRectif();
         m.SelectionneObjet(remplissage());
       }},
  };
  // A child editor (a section's, an offset part's) opened over the editing:
  // its own model starts without any state, holds a section frame with the
  // cut tool down, the double click blocked and a handle taken, then goes
  // with its editing ended, or left as it was (an error on its way out):
  // the opener's states stay as they were meanwhile and after, whichever
  // way.
  const auto enfant = [&](bool finie) {
    const editor::TEtatsEdition avant = m.Etats();
    essaifenetres::Visu visuEnfant{400, 300};
    Vue vueEnfant;
    {
      editor::TModeleEdition e{visuEnfant, vueEnfant, reglages_};
      vueEnfant.Modele = &e;
      e.DebuteEdition();
      EXPECT_EQ(e.Etats(), editor::TEtatsEdition()) << "l'éditeur enfant part sans les états de son parent";
      e.TientCadreCoupe();
      e.OutilCoupe(true);
      e.BloqueDoubleClic();
      e.PrendPoignee(6, foundation::TPoint{12, 34});
      if (finie) e.FinEdition();
      EXPECT_EQ(m.Etats(), avant) << "les états du parent pendant l'éditeur enfant";
    }
    EXPECT_EQ(m.Etats(), avant) << "les états du parent";
  };
  const Commande commandes[] = {
      {"aucune", Effet::Garde, [] {}},
      {"le dessin régénéré", Effet::Termine, [&] { visu_.ReGenereDessin(); }},
      {"les textes régénérés", Effet::Termine, [&] { visu_.ReGenereTextes(); }},
      {"l'abandon", Effet::Termine, [&] { m.Abandonne(); }},
      {"le dernier point défait", Effet::Retouche, [&] { m.EffaceDernierPoint(); }},
      {"la suppression refusée", Effet::Garde, [&] { m.DemandeSuppression(); }},
      {"un éditeur enfant, son édition finie", Effet::Garde, [&] { enfant(true); }},
      {"un éditeur enfant, son édition laissée", Effet::Garde, [&] { enfant(false); }},
  };
  // The cell: the line S0 S1 drawn, the state, the command, what follows;
  // the elements added since, sorted.
  const auto cellule = [&](const Etat& e, const Commande& c) {
    // The elements there before the cell (the lists keep lines before
    // fills: an index does not tell the new ones).
    std::set<const drawing::TObjetDonneesBasique*> avant;
    dessin_->ListeDonneesDessin.PourTousObjets([&](drawing::TObjetDonneesBasique& el) { avant.insert(&el); });
    const auto nouveaux = [&] {
      std::vector<drawing::TObjetDonneesBasique*> v;
      dessin_->ListeDonneesDessin.PourTousObjets([&](drawing::TObjetDonneesBasique& el) {
        if (!avant.contains(&el) && !el.effacer) v.push_back(&el);
      });
      return v;
    };
    Ligne({0, 1});
    e.prepare();
    c.lance();
    m.DemandeSuppression();
    m.Valide();
    if (m.ModifieExistant()) {
      m.FinEdition();
      m.RetourRectif();
    }
    m.Abandonne();
    SelectionneEntre(0, 1);
    m.DemandeSuppression();
    m.Abandonne();
    std::vector<std::string> d;
    for (const drawing::TObjetDonneesBasique* el : nouveaux()) d.push_back(Decrit(*el));
    std::sort(d.begin(), d.end());
    EXPECT_EQ(m.NouvelObjetDessin, nullptr);
    EXPECT_EQ(m.ObjetDessinSelecte, nullptr);
    EXPECT_EQ(modele_.Etats().LigneCoupee, nullptr);
    EXPECT_EQ(visu_.ObjetEdite, nullptr);
    // Everything drawn here deleted, out of the next cell's way.
    visu_.ListeObjetsSelectes.clear();
    for (drawing::TObjetDonneesBasique* el : nouveaux())
      if (el->LObjetDessin) visu_.ListeObjetsSelectes.push_back(el->LObjetDessin);
    m.SupprimeSelection();
    m.FinSuppression();
    return d;
  };
  const auto genres = [](const std::vector<std::string>& d) {
    std::vector<std::string> g;
    for (const std::string& e : d) g.push_back(e.substr(0, e.find(" :")));
    std::sort(g.begin(), g.end());
    return g;
  };
  // From nothing in progress, every command leaves the line alone.
  const std::vector<std::string> base = cellule(etats[0], commandes[0]);
  ASSERT_EQ(base, std::vector<std::string>{"ligne [dessin] : S0 S1"});
  for (const Etat& e : etats) {
    const std::vector<std::string> valide = cellule(e, commandes[0]);
    const std::vector<std::string> abandonne = cellule(e, commandes[3]);
    // The abandon leaves what was stored before the editing: the line, and
    // the fill a state stored first (an unchanged fill validated is itself).
    EXPECT_EQ(abandonne, std::string(e.nom).find("surface existante") != std::string::npos ? valide : base) << e.nom;
    for (const Commande& c : commandes) {
      SCOPED_TRACE(std::string(e.nom) + " puis " + c.nom);
      const std::vector<std::string> d = cellule(e, c);
      switch (c.effet) {
        case Effet::Termine:
          EXPECT_EQ(d, abandonne);
          break;
        case Effet::Garde:
          EXPECT_EQ(d, valide);
          break;
        case Effet::Retouche:
          if (d != abandonne) EXPECT_EQ(genres(d), genres(valide));
          break;
      }
    }
  }
  EXPECT_GT(vue_.Terminaisons, 0);
}

}  // namespace
