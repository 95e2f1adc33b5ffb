/*
 * Shows one SVG drawing at a time from the editor's shared list (ContexteEditor().Annexes holds
 * the list and the active index, -1 for none) over the cave's survey, and lets the user add
 * drawings, recalibrate the shown one, pick strokes or texts on it and copy them into the edited
 * drawing. Each click on the view reaches BaseDessinClick, which sends it to the adding sequence
 * while CaleSVGActif is set, to the recalibration while RecalEnCours is set, and otherwise to
 * selection. Both calibration sequences gather their clicked points in RecalPts, which ModeCalage
 * empties on entry and exit. After each change of list, index or mode, MajBoutons recomputes which
 * buttons may be used. On closing, the user is asked whether to incorporate the drawing only if
 * something was transferred.
 */
#include "editor/windows/fiche_dessin_svg.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <string>

#include "drawing/calque.h"
#include "drawing/dessin_ferme.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_texte.h"
#include "drawing/objet_trait.h"
#include "drawing/point_compo.h"
#include "drawing/svg/lecture_svg.h"
#include "drawing/types_objets_dessin.h"
#include "editor/bornes_dessin.h"
#include "editor/config.h"
#include "editor/contexte_editor.h"
#include "editor/dessin_svg.h"
#include "editor/windows/fiche_cale_note_svg.h"
#include "editor/windows/fiche_dessin_manu.h"
#include "editor/windows/transfert_svg_dlg.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "views/types_fiches.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using foundation::TPointTopo;

namespace {

// Status prompts for the calibration sequences; SuitesRecalage is indexed by the number of
// recalibration clicks minus one, so after clicks 1, 2 and 3 it asks for the first drawing point,
// the second survey point and the second drawing point.
constexpr const char* InvitePremierPoint = "indiquez le premier point de calage du dessin";
constexpr const char* InviteDeuxiemePoint = "Indiquez le deuxième point de calage du dessin";
constexpr const char* InviteRecalage = "Recalage en cours. Indiquez le premier point de calage sur la topo";
constexpr const char* SuitesRecalage[] = {"premier point de calage sur le dessin", "deuxième point de calage sur la topo",
                                          "deuxième point de calage sur le dessin"};

// The stroke read from the SVG file behind a display object of the SVG layer.
const drawing::TTraitSVG* TraitLu(const drawing::TObjetDessin* o) {
  // Gives nullptr both for a null object and for one whose data is not a stroke read from SVG, so
  // callers test only the result.
  return o ? dynamic_cast<const drawing::TTraitSVG*>(o->ObjetDonnees) : nullptr;
}

}  // namespace

// Builds a column with the selection buttons, the SVG drawing buttons, the two selection modes and
// a status label, then inserts it as the third item of the left column of the window's layout when
// that layout is a box layout.
TFicheDessinSVG::TFicheDessinSVG(survey::TReseauTenu reseau, QWidget* parent)
    : TFicheVisuGraphique(parent, std::make_unique<Modele>(*this, std::move(reseau))),
      MotifTransfert(std::make_unique<drawing::TMotifSVG>()) {
  setObjectName("FicheDessinSVG");
  setWindowTitle(QString::fromUtf8("Intégration d'un Dessin SVG"));
  auto* colonne = new QWidget(this);
  colonne->setObjectName("PanelSVG");
  auto* l = new QVBoxLayout(colonne);
  l->setContentsMargins(0, 0, 0, 0);
  auto* panneau = new QWidget(colonne);
  panneau->setObjectName("PanelSelection");
  panneau->setLayout(new QHBoxLayout);
  SelectMotifBtn = TFicheDessinManu::NouveauBouton(panneau, "SelectMotifBtn", "sélectionne tous les traits identique au trait sélectionné",
                                 "M", false);
  DeselectButn = TFicheDessinManu::NouveauBouton(panneau, "DeselectButn", "annule toutes les sélections", "X", false);
  TransfertBtn = TFicheDessinManu::NouveauBouton(panneau, "TransfertBtn", "Transfère dans le dessin les traits sélectionnés ", "T", false);
  l->addWidget(panneau);
  auto* groupe = new QGroupBox(QString::fromUtf8("Dessins SVG"), colonne);
  groupe->setObjectName("GroupeSVG");
  groupe->setLayout(new QHBoxLayout);
  SVGVisibleBtn = TFicheDessinManu::NouveauBouton(groupe, "SVGVisibleBtn", "Dessin visible/invisible", "Voir", true);
  SVGPrecedBtn = TFicheDessinManu::NouveauBouton(groupe, "SVGPrecedBtn", "Dessin précédent", "<", false);
  SVGSuivBtn = TFicheDessinManu::NouveauBouton(groupe, "SVGSuivBtn", "Dessin suivant", ">", false);
  AjoutSVGBtn = TFicheDessinManu::NouveauBouton(groupe, "AjoutSVGBtn", "Ajoute un dessin SVG", "Ajout", true);
  SupprSVGBtn = TFicheDessinManu::NouveauBouton(groupe, "SupprSVGBtn", "Supprime le dessin affiché", "Effacer", false);
  SupprTousBtn = TFicheDessinManu::NouveauBouton(groupe, "SupprTousBtn", "Supprime tous les dessins", "Tout eff.", false);
  RecalSVGBtn = TFicheDessinManu::NouveauBouton(groupe, "RecalSVGBtn", "recale le dessin SVG actif", "Recal", true);
  l->addWidget(groupe);
  auto* modes = new QWidget(colonne);
  modes->setObjectName("PanelModes");
  modes->setLayout(new QHBoxLayout);
  SelectTraitBtn = TFicheDessinManu::NouveauBouton(modes, "SelectTraitBtn", "On sélectionne des traits", "Traits", true);
  SelectTextBtn = TFicheDessinManu::NouveauBouton(modes, "SelectTextBtn", "On sélectionne des textes", "Textes", true);
  // A QButtonGroup is exclusive by default, so checking one mode button unchecks the other.
  auto* exclusifs = new QButtonGroup(modes);
  exclusifs->addButton(SelectTraitBtn);
  exclusifs->addButton(SelectTextBtn);
  SelectTraitBtn->setChecked(true);
  l->addWidget(modes);
  StatusBar1 = new QLabel(colonne);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setWordWrap(true);
  l->addWidget(StatusBar1);
  // On the left, under the zoom and tool panels.
  if (auto* tout = qobject_cast<QBoxLayout*>(layout()))
    if (auto* gauche = qobject_cast<QBoxLayout*>(tout->itemAt(0)->layout())) gauche->insertWidget(2, colonne);
  // Every button runs its handler first and DessinActif afterwards, whichever handler it is.
  const auto relie = [this](QToolButton* b, auto f) {
    connect(b, &QToolButton::clicked, this, [this, f] {
      f();
      DessinActif();
    });
  };
  relie(SelectMotifBtn, [this] { SelectMotifBtnClick(SelectMotifBtn); });
  relie(DeselectButn, [this] { DeselectButnClick(); });
  relie(TransfertBtn, [this] { TransfertBtnClick(); });
  relie(SVGVisibleBtn, [this] { SVGVisibleBtnClick(); });
  relie(SVGPrecedBtn, [this] { SVGPrecedBtnClick(); });
  relie(SVGSuivBtn, [this] { SVGSuivBtnClick(); });
  relie(AjoutSVGBtn, [this] { AjoutSVGBtnClick(AjoutSVGBtn); });
  relie(SupprSVGBtn, [this] { SupprSVGBtnClick(); });
  relie(SupprTousBtn, [this] { SupprTousBtnClick(); });
  relie(RecalSVGBtn, [this] { RecalSVGBtnClick(RecalSVGBtn); });
  relie(SelectTraitBtn, [this] { SelectModeClick(false); });
  relie(SelectTextBtn, [this] { SelectModeClick(true); });
}

TFicheDessinSVG::~TFicheDessinSVG() = default;

// The downcast holds because the constructor always gives the base a Modele.
TFicheDessinSVG::Modele& TFicheDessinSVG::Noyau() const { return static_cast<Modele&>(TFicheVisuGraphique::Noyau()); }

// Besides returning the form type, sets the object types shown by default in this window.
int TFicheDessinSVG::iTypeFiche() {
  Noyau().AffichageDefaut = views::EnsembleTypes({odCompos, odPtLever, odDessin, odHabillage, odTexte});
  return views::cfDessinSvg;
}

// The window's flags are reset before the base initialisation, so each new drawing starts outside
// calibration, in stroke mode and with no transfer recorded.
void TFicheDessinSVG::InitDessin() {
  Noyau().MonoCavite = true;
  SelecText = false;
  CaleSVGActif = false;
  UneModifSVG = false;
  Noyau().TNoyauVisuGraphique::InitDessin();
}

// Does nothing more when the form is not open; otherwise shows the active drawing, hides galleries
// and regenerates the survey compositions so that they can be snapped to.
void TFicheDessinSVG::Initialise() {
  Noyau().TNoyauVisuGraphique::Initialise();
  if (!Noyau().FicheOuverte) return;
  AfficheSVGActif();
  Noyau().FixeRayonAccroche(1);
  Noyau().RendNonAffiche(views::EnsembleTypes({odGalerie}));
  Noyau().AfficheComposTopo = true;
  Noyau().ReGenereCompos(false);
}

// --- The SVG drawings ------------------------------------------------------------------------------------

TDessinSVG* TFicheDessinSVG::SVGActif() const {
  // The active index is range-checked against the list, so an index of -1 or one left beyond the
  // end after removals gives no drawing.
  const ContexteAnnexes& a = ContexteEditor().Annexes;
  if (!a.ListeSVGCourante || a.SVGActifCourant < 0 ||
      a.SVGActifCourant >= static_cast<int32_t>(a.ListeSVGCourante->size()))
    return nullptr;
  return (*a.ListeSVGCourante)[static_cast<size_t>(a.SVGActifCourant)].get();
}

bool TFicheDessinSVG::CalqueSVGAffiche() const { return Noyau().ObjetsAffichables[odDessinSVG]; }

// Clears the selection first, since selected objects belong to the layer about to be replaced.
// With no drawing, the layer and calibration marks are wiped; when loading the image fails, the
// layer is left as it was.
void TFicheDessinSVG::AfficheSVGActif() {
  Noyau().ListeObjetsSelectes.clear();
  TDessinSVG* d = SVGActif();
  if (!d) {
    Noyau().EffaceCalque(odDessinSVG);
    EnleveMarquesCalage(Noyau());
  } else if (d->ChargeImageDessin(Noyau())) {
    Noyau().RendAffichable(views::EnsembleTypes({odDessinSVG}));
    Noyau().SetSelectable(views::EnsembleTypes({odDessinSVG}));
    Noyau().AfficheAccroche = true;
    Noyau().FixeRayonAccroche(1);
  }
  MajBoutons();
  Noyau().RedessineVue();
}

// libre is false during either calibration so that the list cannot change under it. Example: with
// 3 drawings and index 2, the next button is disabled and the previous button enabled. The
// recalibration button stays usable during its own sequence so it can be released, and the add
// button stays usable while adding so that releasing it cancels.
void TFicheDessinSVG::MajBoutons() {
  const ContexteAnnexes& a = ContexteEditor().Annexes;
  const int n = a.ListeSVGCourante ? static_cast<int>(a.ListeSVGCourante->size()) : 0;
  const bool actif = SVGActif() != nullptr;
  const bool montre = CalqueSVGAffiche() && actif;
  const bool libre = !CaleSVGActif && !RecalEnCours;
  SVGVisibleBtn->setEnabled(libre && actif);
  SVGVisibleBtn->setChecked(CalqueSVGAffiche());
  SupprSVGBtn->setEnabled(libre && montre);
  SupprTousBtn->setEnabled(libre && montre);
  RecalSVGBtn->setEnabled((libre && montre) || RecalEnCours);
  SVGSuivBtn->setEnabled(libre && montre && a.SVGActifCourant < n - 1);
  SVGPrecedBtn->setEnabled(libre && montre && a.SVGActifCourant > 0);
  AjoutSVGBtn->setEnabled(!RecalEnCours);
}

void TFicheDessinSVG::SVGVisibleBtnClick() {
  if (CalqueSVGAffiche()) {
    Noyau().RendNonAffiche(views::EnsembleTypes({odDessinSVG}));
    // Hiding the layer also makes nothing selectable and drops the selection, so no hidden stroke
    // can be transferred.
    Noyau().SetSelectable(0);
    Noyau().DeSelectDessin();
  } else {
    Noyau().RendAffichable(views::EnsembleTypes({odDessinSVG}));
    Noyau().SetSelectable(views::EnsembleTypes({odDessinSVG}));
  }
  MajBoutons();
  Noyau().RedessineVue();
}

void TFicheDessinSVG::SVGPrecedBtnClick() {
  ContexteAnnexes& a = ContexteEditor().Annexes;
  if (a.SVGActifCourant <= 0) return;
  --a.SVGActifCourant;
  AfficheSVGActif();
}

void TFicheDessinSVG::SVGSuivBtnClick() {
  ContexteAnnexes& a = ContexteEditor().Annexes;
  // Stops at the last entry: with 2 drawings and index 1, index + 1 equals the size and nothing
  // happens.
  if (!a.ListeSVGCourante || a.SVGActifCourant + 1 >= static_cast<int32_t>(a.ListeSVGCourante->size())) return;
  ++a.SVGActifCourant;
  AfficheSVGActif();
}

void TFicheDessinSVG::FixeStatut(const char* s) { StatusBar1->setText(QString::fromUtf8(s)); }

// Calibration marks are drawn on the scratch layer, which is both emptied and hidden here.
void TFicheDessinSVG::EnleveMarques() {
  Noyau().EffaceCalque(odBrouillon);
  Noyau().RendNonAffiche(views::EnsembleTypes({odBrouillon}));
}

// RecalPts is emptied on entry and on exit, so every sequence starts from zero clicks. Entering
// makes survey compositions selectable so that survey clicks can snap to them; leaving restores
// the previous selectable set and clears the status.
void TFicheDessinSVG::ModeCalage(bool actif) {
  RecalPts.clear();
  EnleveMarques();
  if (actif) {
    Noyau().DeSelectDessin();
    Noyau().RendAffichable(views::EnsembleTypes({odBrouillon}));
    Noyau().RendSelectable(views::EnsembleTypes({odCompos}));
  } else {
    Noyau().RestoreSelectable();
    FixeStatut("");
  }
  MajBoutons();
}

// Sender is the add button for a button press and nullptr for a view click during calibration. The
// sequence is file choice, drawing appended and made active, drawing points from the calibration
// dialog, then two survey clicks; a failure at any step removes the appended entry.
void TFicheDessinSVG::AjoutSVGBtnClick(QObject* Sender) {
  ContexteAnnexes& a = ContexteEditor().Annexes;
  if (Sender == AjoutSVGBtn) {
    if (CaleSVGActif) {
      // Released during the survey clicks: the drawing being added goes.
      if (a.ListeSVGCourante && !a.ListeSVGCourante->empty()) a.ListeSVGCourante->pop_back();
      a.SVGActifCourant = a.ListeSVGCourante ? static_cast<int32_t>(a.ListeSVGCourante->size()) - 1 : -1;
      CaleSVGActif = false;
      ModeCalage(false);
      AfficheSVGActif();
      return;
    }
    // The checkable button is unchecked at once and checked again only once survey clicking
    // begins, so it shows checked only during that stage.
    AjoutSVGBtn->setChecked(false);
    if (!a.ListeSVGCourante) return;
    platform::FileDialogOptions options;
    options.Filter = "Fichier SVG (*.SVG)|*.SVG";
    const auto choix = platform::Dialogs::Current().OpenFile(options);
    if (!choix) return;
    TListeSVG& liste = *a.ListeSVGCourante;
    liste.push_back(std::make_unique<TDessinSVG>());
    TDessinSVG* d = liste.back().get();
    a.SVGActifCourant = static_cast<int32_t>(liste.size()) - 1;
    bool pret = false;
    // Stays zeroed when the file fails to load or is refused, but is then unused because pret
    // stays false.
    std::array<TPointTopo, 2> points{};
    if (d->ChargeFichierSVG(choix->Path, false) && AdmetDessin(*d, choix->Path)) {
      auto cale = views::TFicheGraphique::Cree<TFicheCaleNoteSVG>(Noyau().ReseauVue(), this, d);
      pret = cale->Execute() == QDialog::Accepted;
      points = cale->PointsSurDessin;
    }
    if (!pret) {
      liste.pop_back();
      a.SVGActifCourant = static_cast<int32_t>(liste.size()) - 1;
      AfficheSVGActif();
      return;
    }
    d->PointsDessinCalage = points;
    d->NomFichierSVG = choix->Path;
    CaleSVGActif = true;
    AjoutSVGBtn->setChecked(true);
    ModeCalage(true);
    FixeStatut(InvitePremierPoint);
    return;
  }
  // A survey click of the drawing being added.
  RecalPts.push_back(
      PointCalageClique(Noyau(), Noyau().XSourisVd, Noyau().YSourisVd, true, Noyau().RayonAccrocheLoc()));
  if (RecalPts.size() == 1) {
    MarqueCalage(Noyau(), RecalPts[0], false);
    FixeStatut(InviteDeuxiemePoint);
    Noyau().RedessineVue();
    return;
  }
  TDessinSVG* d = SVGActif();
  // The two survey points pair with the two drawing points taken in the calibration dialog.
  if (d) d->PointsTerrainCalage = {RecalPts[0], RecalPts[1]};
  CaleSVGActif = false;
  AjoutSVGBtn->setChecked(false);
  ModeCalage(false);
  // A calibration that cannot be computed drops the drawing (after the
  // loader's message).
  if (d && !d->ChargeImageDessin(Noyau())) {
    a.ListeSVGCourante->pop_back();
    a.SVGActifCourant = static_cast<int32_t>(a.ListeSVGCourante->size()) - 1;
  } else {
    ListeModifiee = true;
  }
  AfficheSVGActif();
}

// Sender is the recalibration button for a press, which toggles the mode, and nullptr for a view
// click. The view clicks alternate survey and drawing points: topo, drawing, topo, drawing.
void TFicheDessinSVG::RecalSVGBtnClick(QObject* Sender) {
  ContexteAnnexes& a = ContexteEditor().Annexes;
  if (Sender == RecalSVGBtn) {
    RecalEnCours = !RecalEnCours;
    RecalSVGBtn->setChecked(RecalEnCours);
    if (RecalEnCours) {
      ModeCalage(true);
      // Drawing clicks are taken on the SVG drawing as shown.
      FixeStatut(InviteRecalage);
    } else {
      ModeCalage(false);
    }
    Noyau().RedessineVue();
    return;
  }
  // Survey clicks snap; drawing clicks are taken as clicked.
  const bool topo = RecalPts.size() % 2 == 0;
  RecalPts.push_back(
      PointCalageClique(Noyau(), Noyau().XSourisVd, Noyau().YSourisVd, topo, Noyau().RayonAccrocheLoc()));
  if (RecalPts.size() < 4) {
    // The mark's flag is true only for the second click, the first point on the drawing.
    MarqueCalage(Noyau(), RecalPts.back(), RecalPts.size() == 2);
    StatusBar1->setText(QString::fromUtf8("Recalage en cours. Indiquez le ") +
                        QString::fromUtf8(SuitesRecalage[RecalPts.size() - 1]));
    Noyau().RedessineVue();
    return;
  }
  // Copied before ModeCalage(false), which empties RecalPts.
  const std::vector<TPointTopo> points = RecalPts;
  RecalEnCours = false;
  RecalSVGBtn->setChecked(false);
  ModeCalage(false);
  TDessinSVG* d = SVGActif();
  if (!d) {
    AfficheSVGActif();
    return;
  }
  // The drawing points carried back through the shown drawing's
  // calibration, unrounded.
  if (std::unique_ptr<TDessinSVG> nouveau = DessinRecale(*d, points)) {
    a.ListeSVGCourante->push_back(std::move(nouveau));
    a.SVGActifCourant = static_cast<int32_t>(a.ListeSVGCourante->size()) - 1;
    // A calibration that cannot be computed leaves the list as it was.
    if (!a.ListeSVGCourante->back()->ChargeImageDessin(Noyau())) {
      a.ListeSVGCourante->pop_back();
      a.SVGActifCourant = static_cast<int32_t>(a.ListeSVGCourante->size()) - 1;
    } else {
      ListeModifiee = true;
    }
  }
  AfficheSVGActif();
}

void TFicheDessinSVG::SupprSVGBtnClick() {
  ContexteAnnexes& a = ContexteEditor().Annexes;
  if (!SVGActif() ||
      platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer le dessin affiché ?") != platform::Answer::Yes)
    return;
  TListeSVG& liste = *a.ListeSVGCourante;
  // The index moves to the previous entry: removing index 2 of 3 leaves index 1, removing index 0
  // of 3 leaves 0, and removing the only drawing leaves -1.
  liste.erase(liste.begin() + a.SVGActifCourant);
  ListeModifiee = true;
  a.SVGActifCourant = liste.empty() ? -1 : std::max(a.SVGActifCourant - 1, 0);
  AfficheSVGActif();
}

void TFicheDessinSVG::SupprTousBtnClick() {
  ContexteAnnexes& a = ContexteEditor().Annexes;
  if (!a.ListeSVGCourante ||
      platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer tous les dessins SVG ?") != platform::Answer::Yes)
    return;
  // The list itself stays, so drawings can still be added afterwards.
  a.ListeSVGCourante->clear();
  a.SVGActifCourant = -1;
  ListeModifiee = true;
  AfficheSVGActif();
}

// --- Selection -------------------------------------------------------------------------------------------

void TFicheDessinSVG::BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  // The button is kept because BaseDessinClick receives no button argument.
  bouton_ = b;
  Noyau().TNoyauVisuGraphique::BaseDessinMouseDown(b, t, x, y);
}

// The base handling runs first; only left clicks outside ruler mode go on. An empty spot, or a
// frame already started, begins or ends a selection frame instead of toggling an object.
void TFicheDessinSVG::BaseDessinClick() {
  Noyau().TNoyauVisuGraphique::BaseDessinClick();
  if (bouton_ != Bouton::Gauche || Noyau().RegleActive) return;
  if (CaleSVGActif) {
    AjoutSVGBtnClick(nullptr);
    return;
  }
  if (RecalEnCours) {
    RecalSVGBtnClick(nullptr);
    return;
  }
  drawing::TInfoObjet r;
  Noyau().ChercheObjetProcheDans(Noyau().XSourisVd, Noyau().YSourisVd, Noyau().RayonAccrocheLoc(), r);
  if (!r.ObjetProche || Noyau().DebutCadre) {
    Noyau().CreeCadreSelect(false);
    return;
  }
  drawing::TObjetDessin* o = r.ObjetProche;
  const bool texte = dynamic_cast<drawing::TDessinTexte*>(o) != nullptr;
  // Only objects of the current mode toggle: texts in text mode, lines in stroke mode; anything
  // else is ignored.
  if (texte != SelecText || (!texte && !dynamic_cast<drawing::TDessinLigne*>(o))) return;
  o->Selecte = !o->Selecte;
  if (o->Selecte)
    Noyau().ListeObjetsSelectes.push_back(o);
  else
    std::erase(Noyau().ListeObjetsSelectes, o);
  Noyau().RedessineVue();
}

// The model is the first selected stroke, read before the whole selection is cleared; in text
// mode, or with nothing selected, the selection is just cleared. The kept candidates are lines
// whose SVG stroke has the model's pattern and pen width.
void TFicheDessinSVG::GardeSemblables(const std::vector<drawing::TObjetDessin*>& candidats) {
  const drawing::TTraitSVG* modele =
      SelecText || Noyau().ListeObjetsSelectes.empty() ? nullptr : TraitLu(Noyau().ListeObjetsSelectes.front());
  for (drawing::TObjetDessin* o : Noyau().ListeObjetsSelectes) o->Selecte = false;
  Noyau().ListeObjetsSelectes.clear();
  if (!modele) return;
  for (drawing::TObjetDessin* o : candidats) {
    const drawing::TTraitSVG* t = TraitLu(o);
    if (!t || !dynamic_cast<drawing::TDessinLigne*>(o) || t->MotifDessin != modele->MotifDessin ||
        t->ValeurImport.EpaisseurPlume != modele->ValeurImport.EpaisseurPlume)
      continue;
    o->Selecte = true;
    Noyau().ListeObjetsSelectes.push_back(o);
  }
}

// With a Sender, the candidates are every object of the SVG layer; with nullptr, called from
// SelectDessinParCadre, they come from the selection frame.
void TFicheDessinSVG::SelectMotifBtnClick(QObject* Sender) {
  if (Sender) {
    const drawing::TCalque& c = Noyau().LeCalque(odDessinSVG);
    std::vector<drawing::TObjetDessin*> tous;
    tous.reserve(static_cast<size_t>(c.NombreObjets()));
    for (int i = 0; i < c.NombreObjets(); ++i) tous.push_back(c.UnObjetDessin(i));
    GardeSemblables(tous);
  } else {
    // The objects whose envelope meets the frame.
    const foundation::TRect& r = Noyau().CadreSelect;
    std::vector<drawing::TObjetDessin*> proches, dedans;
    // The frame's corners may come in any order, so the box is built from their minimum and
    // maximum.
    Noyau().ObjetsDansZone(odDessinSVG,
                           views::TBoite{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom),
                                         std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)},
                           false, proches);
    foundation::TRect inter;
    for (drawing::TObjetDessin* o : proches)
      if (foundation::IntersectionRectY(inter, o->EnvelRect, r)) dedans.push_back(o);
    GardeSemblables(dedans);
  }
  Noyau().RedessineVue();
}

void TFicheDessinSVG::SelectDessinParCadre() { SelectMotifBtnClick(nullptr); }

void TFicheDessinSVG::DeselectButnClick() { Noyau().DeSelectDessin(); }

void TFicheDessinSVG::SelectModeClick(bool textes) {
  SelecText = textes;
  SelectTraitBtn->setChecked(!textes);
  SelectTextBtn->setChecked(textes);
  Noyau().DeSelectDessin();
}

// --- Transfer --------------------------------------------------------------------------------------------

bool TFicheDessinSVG::TransfereObjet(drawing::TObjetDessin& o) {
  if (auto* s = dynamic_cast<drawing::TDessinTexte*>(&o)) {
    auto t = std::make_unique<drawing::TDessinTexte>();
    t->tdTexte = s->tdTexte;
    t->tdEstHoriz = s->tdEstHoriz;
    t->EchelleTexte = s->EchelleTexte;
    t->tdFonte = FonteTransfert;
    s->DupliquePoints(*t);
    t->InitDimensions();
    ObjetsTransferes.push_back(Noyau().AjouteObjetDessin(odTexte, std::move(t)));
    return true;
  }
  auto* s = dynamic_cast<drawing::TDessinLigne*>(&o);
  // Set by the last accepted style dialog, and still null before any.
  const drawing::TObjetTrait* style = MotifTransfert->Equivalent;
  if (!s || !style) return false;
  std::unique_ptr<drawing::TDessinLigne> l;
  if (style->estFerme())
    l = std::make_unique<drawing::TDessinFerme>(style);
  else
    l = std::make_unique<drawing::TDessinLigne>(style);
  std::vector<foundation::TPoint> points;
  points.reserve(static_cast<size_t>(s->NombrePoints()));
  for (const drawing::TPointDeBase& p : s->PointsList) points.push_back(p.PointLoc());
  for (size_t i : PointsRetenusTransfert(points, s->ObjetMotif && s->ObjetMotif->TraitLisse)) {
    l->AjoutePoint(points[i]);
    TPointTopo sol;
    foundation::DessinVersPtTopo(points[i], sol);
    Noyau().AjouteObjetDessin(odCompos, std::make_unique<drawing::TPointCompo>(sol.X, sol.Y));
  }
  ObjetsTransferes.push_back(Noyau().AjouteObjetDessin(style->estHabillage() ? odHabillage : odDessin, std::move(l)));
  return true;
}

void TFicheDessinSVG::TransfertBtnClick() {
  if (Noyau().ListeObjetsSelectes.empty()) return;
  drawing::TObjetDessin* premier = Noyau().ListeObjetsSelectes.front();
  // The first selected object presets the dialog: its font for texts, or its stroke's imported
  // values for lines. Cancelling or choosing nothing stops the transfer.
  if (SelecText) {
    auto* t = dynamic_cast<drawing::TDessinTexte*>(premier);
    TTransfertFontesDlg d(this, t ? t->tdFonte : nullptr);
    if (d.exec() != QDialog::Accepted || !d.FonteResult()) return;
    FonteTransfert = d.FonteResult();
  } else {
    const drawing::TTraitSVG* t = TraitLu(premier);
    if (!t) return;
    MotifTransfert->SetValeurTrait(t->ValeurImport);
    TTransfertMotifsDlg d(this, MotifTransfert->estFerme(), MotifTransfert->Equivalent);
    if (d.exec() != QDialog::Accepted || !d.MotifResult()) return;
    MotifTransfert->Equivalent = d.MotifResult();
  }
  bool transfere = false;
  // The call is written first so that the short-circuit never skips an object once one has been
  // transferred.
  for (drawing::TObjetDessin* o : Noyau().ListeObjetsSelectes) transfere = TransfereObjet(*o) || transfere;
  Noyau().DeSelectDessin();
  // Records only that something was transferred, which decides whether closing asks its question.
  UneModifSVG = UneModifSVG || transfere;
}

// --- Closing ---------------------------------------------------------------------------------------------

void TFicheDessinSVG::done(int r) {
  // fermeture_ makes the second call, from the line below, go straight to the base class.
  if (fermeture_) {
    TFicheVisuGraphique::done(r);
    return;
  }
  int resultat = mrNo;
  if (UneModifSVG) {
    // Cancel keeps the window open; No, or no transfer at all, closes with mrNo.
    switch (platform::Dialogs::Current().AskYesNoCancel("Voulez-vous incorporer le dessin ?")) {
      case platform::Answer::Cancel:
        return;
      case platform::Answer::Yes:
        resultat = mrYes;
        break;
      default:
        break;
    }
  }
  fermeture_ = true;
  TFicheVisuGraphique::done(resultat);
}

}  // namespace editor
