// The main window's plan and elevation views: "ButtonPlan", "VisuCoupeBtn",
// the plan drawing editor ("DessinPlanBtn"), the elevation drawing editors
// ("DessinCoupeBtn"), the digitiser of a scanned sheet (Imports >
// "Numériser une topo image"), the shot-direction rose
// ("OrientBtn"), the 3D view ("Btn3D") and the direct SVG export of the plan ("Fichier SVG Plani"),
// with the recording of a clicked ground point of the plan view through the
// dialog "Coordonnées du point cliqué"; the network's tools: the junctions
// ("JonctionBtn"), the continuations ("VisuSuitesBtn"), the gallery creation
// ("Individualiser des galeries"), the analysis of the loops' misclosures
// ("Analyse des écarts de fermeture des boucles des cheminements") and the
// partial long section ("Créer une coupe").
#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <utility>
#include <vector>

#include "app/commun/commande_connectee.h"
#include "app/commun/protege.h"
#include "app/fiche_principale.h"
#include "app/saisie/enregistrer_point_dlg.h"
#include "app/table/zone_visees.h"
#include "drawing/annexe_cavite.h"
#include "drawing/contexte_dessin.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/point_compo.h"
#include "editor/therion/scrap_th2.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/fiche_cale_note_svg.h"
#include "editor/windows/creer_coupe_dlg.h"
#include "editor/windows/fiche_dessin_alti_manu.h"
#include "editor/windows/fiche_dessin_general.h"
#include "editor/windows/fiche_digit_alti.h"
#include "editor/windows/fiche_digit_plani.h"
#include "editor/windows/fiche_digitaliser.h"
#include "foundation/transformation_vue.h"
#include "gl/view/windows/fiche_3d.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/contexte_survey.h"
#include "survey/dossiers.h"
#include "survey/rapport_calcul.h"
#include "survey/reseau.h"
#include "views/contexte_views.h"
#include "views/ports_vues.h"
#include "views/windows/fiche_saisie_boucle.h"
#include "views/windows/fiche_select_gal.h"
#include "views/windows/fiche_visu_boucles.h"
#include "views/windows/fiche_visu_dessin.h"
#include "views/windows/fiche_visu_suites.h"
#include "views/windows/orient_dlg.h"
#include "foundation/catalogue.h"
#include "foundation/contexte_foundation.h"
#include "platform/dialogs.h"

namespace app {

namespace {

using enum drawing::TypeObjetDessin;

// The plan view as the point dialog sees it.
class TFenetrePlan : public FenetrePlanPoints {
 public:
  explicit TFenetrePlan(views::TNoyauVisuPlan& vue) : vue_(vue) {}
  bool CouchePointsVisible() const override { return vue_.ObjetsAffichables.Types[static_cast<size_t>(odPtLever)]; }
  void MontreCouchePoints(bool visible) override {
    if (visible)
      vue_.RendAffichable(views::EnsembleTypes({odPtLever}));
    else
      vue_.RendNonAffiche(views::EnsembleTypes({odPtLever}));
  }
  int AjouteMarque(const foundation::TPointTopo& p) override {
    const foundation::TPoint d = foundation::PtTopoVersDessin(p);
    marques_.push_back(vue_.AjouteObjetDessin(odPtLever, std::make_unique<drawing::TPointNoteVert>(d.X, d.Y)));
    return static_cast<int>(marques_.size()) - 1;
  }
  void RetireMarque(int marque) override {
    if (marque < 0 || marque >= static_cast<int>(marques_.size()) || !marques_[static_cast<size_t>(marque)]) return;
    vue_.LeCalque(odPtLever).SupprimeObjet(marques_[static_cast<size_t>(marque)]);
    marques_[static_cast<size_t>(marque)] = nullptr;
  }
  void Redessine() override { vue_.RedessineVue(); }
  QPoint PositionEcran(const foundation::TPointTopo& p) const override {
    const foundation::TPoint e = foundation::PtTopoVersEcran(p);
    if (auto* f = dynamic_cast<views::TBaseGraphGravelune*>(vue_.Hote()))
      return f->BaseDessin->mapToGlobal(QPoint(e.X, e.Y));
    return {e.X, e.Y};
  }

 private:
  views::TNoyauVisuPlan& vue_;
  std::vector<drawing::TObjetDessin*> marques_;
};

// A view is modal: while it is open nothing of the main window can be used.
// Its menu bar and tool bars say so, disabled for the view's life, then
// back as they were: each command keeps its own state under them, and the
// menus, which take the menu bar's state when it changes, get theirs back.
class GardeCommandesSuspendues {
 public:
  explicit GardeCommandesSuspendues(QMainWindow& fenetre) {
    QMenuBar* barre = fenetre.menuBar();
    for (QAction* m : barre->actions()) menus_.push_back({m, m->isEnabled()});
    suspendus_.push_back(barre);
    for (QToolBar* b : fenetre.findChildren<QToolBar*>()) suspendus_.push_back(b);
    for (QWidget* w : suspendus_) w->setEnabled(false);
  }
  ~GardeCommandesSuspendues() {
    for (QWidget* w : suspendus_)
      if (w) w->setEnabled(true);
    for (const auto& [menu, actif] : menus_)
      if (menu) menu->setEnabled(actif);
  }
  GardeCommandesSuspendues(const GardeCommandesSuspendues&) = delete;
  GardeCommandesSuspendues& operator=(const GardeCommandesSuspendues&) = delete;

 private:
  std::vector<QPointer<QWidget>> suspendus_;
  std::vector<std::pair<QPointer<QAction>, bool>> menus_;
};

// The plan's drawing kind given back when the guard goes, whatever the
// kind was before.
class GardeRetourPlan {
 public:
  GardeRetourPlan() = default;
  ~GardeRetourPlan() { foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani; }
  GardeRetourPlan(const GardeRetourPlan&) = delete;
  GardeRetourPlan& operator=(const GardeRetourPlan&) = delete;
};

// A cave window of that class run modal over the main window, the
// window's commands suspended meanwhile; then what lit reads of it.
template <class F, class Lecture>
auto ExecuteFenetreCreee(QMainWindow& principale, std::unique_ptr<F> f, Lecture lit) {
  GardeCommandesSuspendues suspendues(principale);
  f->Execute();
  return lit(*f);
}
template <class F, class Lecture>
auto ExecuteFenetre(TFichePrincipale& principale, Lecture lit) {
  return ExecuteFenetreCreee(principale, views::TFicheGraphique::CreeCalculee<F>(principale.ReseauVue(), &principale),
                             lit);
}

// The hidden "Button1": a Therion scrap (.th2) chosen, read and shown
// alone in the SVG calibration window.
void MontreScrapTherion(TFichePrincipale& principale) {
  platform::FileDialogOptions options;
  options.Filter = foundation::Msg(foundation::IdMsg::FiltreDessinTherion);
  options.InitialFolder = survey::DossierDeTravail();
  const auto choix = platform::Dialogs::Current().OpenFile(options);
  if (!choix) return;
  // The reader reports its own failures.
  editor::TListeDonneesTH2 scrap;
  if (!scrap.LisFichierTh2(choix->Path)) return;
  auto fenetre = views::TFicheGraphique::Cree<editor::TFicheCaleNoteSVG>(principale.ReseauVue(), &principale, &scrap);
  GardeCommandesSuspendues suspendues(principale);
  fenetre->Execute();
}

}  // namespace

void InstalleEnregistrementPoint() {
  views::ContexteViews().Ports.EnregistrePointClique = [](views::TNoyauVisuPlan& vue, const foundation::TPointTopo& point) {
    TFenetrePlan fenetre(vue);
    TDlgEnregistrerPoint dlg(fenetre, point, dynamic_cast<QWidget*>(vue.Hote()));
    dlg.exec();
    return dlg.SurfAjoute;
  };
}

void TFichePrincipale::InstalleVues() {
  if (auto* b = findChild<QToolButton*>(QStringLiteral("ButtonPlan"))) Connecte(b, [this] { ButtonPlanClick(); });
  if (auto* b = findChild<QToolButton*>(QStringLiteral("VisuCoupeBtn"))) Connecte(b, [this] { VisuCoupeBtnClick(); });
  if (auto* b = findChild<QToolButton*>(QStringLiteral("Btn3D"))) Connecte(b, [this] { Btn3DClick(); });
  if (auto* a = findChild<QAction*>(QStringLiteral("ExportSVG"))) Connecte(a, [this] { ExportSVGPlaniClick(); });
  if (auto* b = findChild<QToolButton*>(QStringLiteral("OrientBtn"))) Connecte(b, [this] { OrientBtnClick(); });
  if (auto* b = findChild<QToolButton*>(QStringLiteral("DessinPlanBtn"))) Connecte(b, [this] { DessinPlanBtnClick(); });
  if (auto* b = findChild<QToolButton*>(QStringLiteral("DessinCoupeBtn"))) Connecte(b, [this] { DessinCoupeBtnClick(); });
  if (auto* b = findChild<QToolButton*>(QStringLiteral("JonctionBtn"))) Connecte(b, [this] { JonctionBtnClick(); });
  if (auto* b = findChild<QToolButton*>(QStringLiteral("VisuSuitesBtn"))) Connecte(b, [this] { VisuSuitesBtnClick(); });
  if (auto* a = findChild<QAction*>(QStringLiteral("Individualiser"))) Connecte(a, [this] { IndividualiserClick(); });
  if (auto* a = findChild<QAction*>(QStringLiteral("AnalyseBoucles"))) Connecte(a, [this] { AnalyseBouclesClick(); });
  // A partial section is made only where its shots can be chosen.
  if (auto* a = findChild<QAction*>(QStringLiteral("CreerCoupe"));
      a && editor::ContexteEditorWindows().SelectionCavitesCoupe) {
    ConnecteCommande(a, &QAction::triggered, this, [this] { CreerCoupeClick(); });
    a->setEnabled(true);
  }
  if (auto* a = findChild<QAction*>(QStringLiteral("NumeriserPlani"))) Connecte(a, [this] { NumeriserClick(false); });
  if (auto* a = findChild<QAction*>(QStringLiteral("NumeriserAlti"))) Connecte(a, [this] { NumeriserClick(true); });
  // A button of the window that is never shown.
  auto* button1 = new QToolButton(this);
  button1->setObjectName(QStringLiteral("Button1"));
  button1->setVisible(false);
  Connecte(button1, [this] { Protege([this] { MontreScrapTherion(*this); }); });
}

void TFichePrincipale::ReselectionneLigne(int ligne) {
  survey::TReseau* r = ReseauSurvey();
  if (r && r->NombreCavites() > 1 && ligne >= 0 && zone_->isEnabled()) zone_->SelectionneLigne(ligne);
}

void TFichePrincipale::ButtonPlanClick() {
  Protege([this] {
    if (!ReseauSurvey()) return;
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    const int ligne = zone_->LigneFocus();
    {
      auto vue = views::TFicheGraphique::CreeCalculee<views::TFicheVisuPlan>(ReseauVue(), this);
      GardeCommandesSuspendues suspendues(*this);
      vue->Execute();
    }
    ReselectionneLigne(ligne);
  });
  MajMnuSauve();
}

void TFichePrincipale::Btn3DClick() {
  Protege([this] {
    survey::TReseau* r = ReseauSurvey();
    if (!r) return;
    const int ligne = zone_->LigneFocus();
    {
      // The caves' drawings give stations without dimensions walls while
      // the view is open.
      drawing::GardeValeur<bool> vue3D(survey::ContexteSurvey().Document.Vue3DActive, true);
      GardeCommandesSuspendues suspendues(*this);
      auto vue = std::make_unique<gl::TFiche3D>(r, this);
      vue->exec();
    }
    ReselectionneLigne(ligne);
  });
}

void TFichePrincipale::DessinPlanBtnClick() {
  Protege([this] {
    survey::TReseau* r = ReseauSurvey();
    if (!r || !r->LaCaviteActive) return;
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    const int ligne = zone_->LigneFocus();
    {
      GardeCommandesSuspendues suspendues(*this);
      editor::TFicheDessinManu::Lance<editor::TFicheDessinGeneral>(ReseauVue(), this);
    }
    ReselectionneLigne(ligne);
  });
  MajMenuDerniersFichiers();
  MajMnuSauve();
}

void TFichePrincipale::NumeriserClick(bool alti) {
  Protege([this, alti] {
    survey::TReseau* r = ReseauSurvey();
    if (!r || !r->LaCaviteActive) return;
    const int ligne = zone_->LigneFocus();
    {
      GardeCommandesSuspendues suspendues(*this);
      if (alti)
        editor::TFicheDigitaliser::Lance<editor::TFicheDigitAlti>(ReseauVue(), this, *r->LaCaviteActive, true);
      else
        editor::TFicheDigitaliser::Lance<editor::TFicheDigitPlani>(ReseauVue(), this, *r->LaCaviteActive, false);
    }
    zone_->RafraichitCavite();
    ReselectionneLigne(ligne);
  });
  MajMnuSauve();
}

void TFichePrincipale::CoupesClick(const std::function<void(drawing::TDonneesCoupeLong&)>& fenetre) {
  Protege([this, &fenetre] {
    survey::TReseau* r = ReseauSurvey();
    survey::TCavite* c = r ? r->LaCaviteActive : nullptr;
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
    drawing::TDonneesCoupeLong* coupe = annexe ? annexe->LeDessinAlti : nullptr;
    if (!coupe) return;
    coupe->MajListeViseesDeRef();
    {
      // The plan's kind again afterwards, also when the window's code threw.
      GardeRetourPlan plan;
      foundation::GardeTypeDessin type(coupe->TypeDeDessin());
      // The elevation kind's layouts are the section's own.
      views::GardeListeMisesEnPage mises(coupe->TypeDeDessin(), &coupe->MisesEnPageCoupe);
      GardeCommandesSuspendues suspendues(*this);
      fenetre(*coupe);
    }
    c->SupprimeTousPointsEntreeVirtuels();
    c->SupprimePointsVirtuels();
    r->CalculeReseau();
  });
  MajMnuSauve();
}

void TFichePrincipale::VisuCoupeBtnClick() {
  CoupesClick([this](drawing::TDonneesCoupeLong& coupe) {
    views::GardeAffVisuCoupe memoire(coupe, ReseauVue());
    // The coordinates count as shown from now on: a later cave selection
    // computes the network first.
    survey::ContexteSurvey().Affichage.CoordonneesAffichees = true;
    views::TFicheGraphique::CreeCalculee<views::TFicheVisuCoupe>(ReseauVue(), this)->Execute();
  });
}

void TFichePrincipale::DessinCoupeBtnClick() {
  CoupesClick([this](drawing::TDonneesCoupeLong& coupe) {
    if (coupe.TypeDeDessin() == foundation::TTypeDeDessin::tddAltiOr)
      editor::TFicheDessinManu::Lance<editor::TFicheDessinAltiOrManu>(ReseauVue(), this);
    else
      editor::TFicheDessinManu::Lance<editor::TFicheDessinAltiManu>(ReseauVue(), this);
    MajMenuDerniersFichiers();
  });
}

void TFichePrincipale::OrientBtnClick() {
  Protege([this] {
    survey::TReseau* r = ReseauSurvey();
    if (!r || !r->LaCaviteActive) return;
    r->CalculeReseau();
    views::TOrientDlg::Execute(*r->LaCaviteActive, this);
  });
}

void TFichePrincipale::ExportSVGPlaniClick() {
  Protege([this] {
    if (!ReseauSurvey()) return;
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    const int ligne = zone_->LigneFocus();
    {
      drawing::GardeValeur<bool> direct(views::ContexteViews().Visu.ExportSVGDirect, true);
      auto vue = views::TFicheGraphique::CreeCalculee<views::TFicheVisuPlan>(ReseauVue(), this);
      if (vue->Noyau().FicheOuverte) vue->Noyau().SVGBtnClick();
    }
    ReselectionneLigne(ligne);
  });
  MajMnuSauve();
}

void TFichePrincipale::JonctionBtnClick() {
  Protege([this] {
    survey::TReseau* r = ReseauSurvey();
    if (!r || !r->LaCaviteActive) return;
    if (!ExecuteFenetre<views::TFicheSaisieBoucle>(*this, [](auto& f) { return f.ModifBouclages; })) return;
    zone_->RafraichitCavite();
    survey::ContexteSurvey().Document.DocumentModifie = true;
  });
  MajMnuSauve();
}

void TFichePrincipale::VisuSuitesBtnClick() {
  Protege([this] {
    if (!ReseauSurvey()) return;
    const bool modifie = survey::ContexteSurvey().Document.DocumentModifie;
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    ExecuteFenetre<views::TFicheVisuSuites>(*this, [](auto&) { return true; });
    if (survey::ContexteSurvey().Document.DocumentModifie != modifie)
      zone_->RemplitListeVisees(zone_->Table().Visee(zone_->LigneFocus()));
  });
  // The window's save command adds the document to the recent files.
  MajMenuDerniersFichiers();
  MajMnuSauve();
}

void TFichePrincipale::IndividualiserClick() {
  Protege([this] {
    survey::TReseau* r = ReseauSurvey();
    if (!r || !r->LaCaviteActive) return;
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    const survey::TValeurVisee* focus = zone_->Table().Visee(zone_->LigneFocus());
    if (!ExecuteFenetre<views::TFicheSelectGal>(*this, [](auto& f) { return f.CaviteModifiee; })) return;
    zone_->AfficheGaleries();
    zone_->RafraichitCavite();
    if (const int ligne = zone_->Table().LigneDe(focus); focus && ligne >= 0) zone_->SelectionneLigne(ligne);
  });
  MajMnuSauve();
}

void TFichePrincipale::AnalyseBouclesClick() {
  Protege([this] {
    survey::TReseau* r = ReseauSurvey();
    if (!r || !r->LaCaviteActive) return;
    foundation::ContexteFoundation().Vue.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
    const survey::TValeurVisee* focus = zone_->Table().Visee(zone_->LigneFocus());
    std::unique_ptr<views::TFicheVisuBoucles> fenetre;
    {
      // The loops' misclosures are measured while the report is on.
      survey::GardeRapportCalcul rapport;
      fenetre = views::TFicheGraphique::CreeCalculee<views::TFicheVisuBoucles>(ReseauVue(), this);
    }
    ExecuteFenetreCreee(*this, std::move(fenetre), [](auto&) { return true; });
    // The cuts made and undone rebuilt the cave's stations.
    zone_->RafraichitCavite();
    if (const int ligne = zone_->Table().LigneDe(focus); focus && ligne >= 0) zone_->SelectionneLigne(ligne);
  });
}

void TFichePrincipale::CreerCoupeClick() {
  Protege([this] {
    survey::TReseau* r = ReseauSurvey();
    survey::TCavite* c = r ? r->LaCaviteActive : nullptr;
    drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(c);
    if (!annexe) return;
    editor::TCreerCoupeDlg dlg(*c, this);
    if (dlg.exec() != QDialog::Accepted) return;
    survey::ContexteSurvey().Document.DocumentModifie = true;
    annexe->LeDessinAlti = annexe->LesCoupesLong.Last();
    zone_->MajMenuCoupes();
    // The new section opens in its drawing editor when the editor is offered.
    if (auto* b = findChild<QToolButton*>(QStringLiteral("DessinCoupeBtn")); b && AUnGestionnaire(b) && b->isEnabled())
      b->click();
  });
  MajMnuSauve();
}

}  // namespace app
