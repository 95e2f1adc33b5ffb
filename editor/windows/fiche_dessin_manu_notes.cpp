// The drawing editor's backgrounds ("Notes"): raster images and SVG drawings
// laid under the drawing, each placed by two of its points and the two
// survey points where they belong; browsed, shown or hidden, faded,
// recalibrated and deleted.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "drawing/point_compo.h"
#include "drawing/types_objets_dessin.h"
#include "editor/bornes_dessin.h"
#include "editor/config.h"
#include "editor/contexte_editor.h"
#include "editor/windows/fiche_cale_note.h"
#include "editor/windows/fiche_cale_note_svg.h"
#include "editor/windows/fiche_dessin_manu.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/codage.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "views/types_fiches.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using foundation::TPointTopo;

namespace {

// Shown once a new background has its two points on the image, or on the SVG drawing. The next two
// clicks on the drawing give the survey points where those points belong.
constexpr const char* InvitePremierPoint = "indiquez le premier point de calage de l'image";
constexpr const char* InviteDeuxiemePoint = "Indiquez le deuxième point de calage";
// The images' filter with the Therion scraps, which "Ajout" imports into the
// drawing: listed with the images, and as a kind of their own after SVG.
std::string FiltreAjout() {
  using foundation::IdMsg;
  // The Therion message is read as a kind name, a '|', then its patterns. motifsTherion keeps what
  // follows the first '|'. With no '|', find gives npos, npos + 1 wraps to 0, and the whole
  // message is kept.
  std::string filtre = foundation::Msg(IdMsg::FondFiltreImages);
  const std::string& therion = foundation::Msg(IdMsg::FiltreDessinTherion);
  const std::string motifsTherion = therion.substr(therion.find('|') + 1);
  // The first kind, every image: its name and its patterns list SVG's
  // patterns, then the Therion ones.
  const std::string svg = "*.svg;*.svgz;";
  // Each pass searches from just past the previous insertion, so it reaches the next occurrence of
  // the SVG patterns. If either occurrence is missing, the filter is returned as it stands at that
  // point, which after one pass already holds one insertion.
  size_t p = 0;
  for (int champ = 0; champ < 2; ++champ) {
    p = filtre.find(svg, p);
    if (p == std::string::npos) return filtre;
    p += svg.size();
    filtre.insert(p, motifsTherion + ";");
  }
  // The Therion kind right after the SVG kind.
  const std::string finSvg = "|*.svg;*.svgz|";
  // The search starts after both insertions, so the match is the SVG kind's own name/pattern
  // border and not the first kind's. The whole Therion message plus a '|' goes right after it,
  // keeping the alternating name|patterns layout.
  p = filtre.find(finSvg, p);
  if (p == std::string::npos) return filtre;
  filtre.insert(p + finSvg.size(), therion + "|");
  return filtre;
}
// The text shown when a recalibration starts. SuitesRecalage is indexed by the number of clicks
// already taken minus one (1 to 3), and its text is appended to "Recalage en cours. Indiquez le ".
constexpr const char* InviteRecalage = "Recalage en cours. Indiquez le premier point de calage sur la topo";
constexpr const char* SuitesRecalage[] = {"premier point de calage sur l'image", "deuxième point de calage sur la topo",
                                          "deuxième point de calage sur l'image"};

}  // namespace

void TFicheDessinManu::ConstruitNotes() {
  // Under the drawing, beside the status prompts: the tool column is full.
  NotesGroup = new QGroupBox(QString::fromUtf8("Notes"), this);
  NotesGroup->setObjectName("NotesGroup");
  auto* ligne = new QHBoxLayout(NotesGroup);
  ligne->setContentsMargins(2, 2, 2, 2);
  NoteVisibleBtn = NouveauBouton(NotesGroup, "NoteVisibleBtn", "Note visible/invisible", "Voir", true);
  NotePrecedBtn = NouveauBouton(NotesGroup, "NotePrecedBtn", "Note précédente", "<", false);
  NoteSuivBtn = NouveauBouton(NotesGroup, "NoteSuivBtn", "Note suivante", ">", false);
  AjoutNoteBtn = NouveauBouton(NotesGroup, "AjoutNoteBtn", "Ajoute une note", "Ajout", true);
  SupprNoteBtn = NouveauBouton(NotesGroup, "SupprNoteBtn", "Supprime la note affichée", "Effacer", false);
  SupprToutesBtn = NouveauBouton(NotesGroup, "SupprToutesBtn", "Supprime toutes les notes", "Tout eff.", false);
  RecalNoteBtn = NouveauBouton(NotesGroup, "RecalNoteBtn", "recale la note affichée", "Recal", true);
  // Stays disabled until MajBoutonsNotes finds a background that is shown.
  RecalNoteBtn->setEnabled(false);
  OpaciteBar = new QSlider(Qt::Horizontal, NotesGroup);
  OpaciteBar->setObjectName("OpaciteBar");
  OpaciteBar->setToolTip(QString::fromUtf8("fait varier l'opacité de la note affichée"));
  // Twenty steps stand for the 0..255 opacity. Mid-range 10 is about half; PositionOpacite and
  // OpaciteBarChange convert between the two scales.
  OpaciteBar->setRange(1, 20);
  OpaciteBar->setValue(10);
  // Clicking or dragging the slider does not take the keyboard focus.
  OpaciteBar->setFocusPolicy(Qt::NoFocus);
  OpaciteBar->setFixedWidth(200);
  ligne->addWidget(OpaciteBar);
  ligne->addStretch(1);
  // The group goes into CadreDessin's vertical layout just above StatusBar1. With any other layout
  // type the group is not placed.
  if (auto* cadre = qobject_cast<QVBoxLayout*>(CadreDessin->layout()))
    cadre->insertWidget(cadre->indexOf(StatusBar1), NotesGroup);
  // The panels put away during a calibration keep their room: the drawing
  // does not move under the clicks.
  for (QWidget* w : {QuadrilPanel, PanelSaisie, PanelTypeSaisie, MotifsFontesPanel}) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
  }
  // Every button's handler runs inside Protege, followed by DessinActif.
  const auto relie = [this](QToolButton* b, std::function<void()> f) {
    connect(b, &QToolButton::clicked, this, [this, f] {
      Protege(f);
      DessinActif();
    });
  };
  relie(NoteVisibleBtn, [this] { NoteVisibleBtnClick(); });
  relie(NotePrecedBtn, [this] { NotePrecedBtnClick(); });
  relie(NoteSuivBtn, [this] { NoteSuivBtnClick(); });
  // The button itself is passed as the sender. That is how AjoutNoteBtnClick tells a press of the
  // button from a calibration click on the drawing.
  relie(AjoutNoteBtn, [this] { AjoutNoteBtnClick(AjoutNoteBtn); });
  relie(SupprNoteBtn, [this] { SupprNoteBtnClick(SupprNoteBtn); });
  relie(SupprToutesBtn, [this] { SupprToutesBtnClick(); });
  relie(RecalNoteBtn, [this] { RecaleNoteBtnClick(RecalNoteBtn); });
  // Only the user's moves change the opacity; the update places the bar.
  connect(OpaciteBar, &QSlider::valueChanged, this, [this](int p) {
    // MajBoutonsNotes moves the bar under a QSignalBlocker, so a background's stored opacity is
    // not written back when it is only displayed.
    if (!OpaciteBar->signalsBlocked()) Protege([this, p] { OpaciteBarChange(p); });
  });
}

void TFicheDessinManu::PrendAnnexes() {
  drawing::TListeDonneesDessin* d = LesDonneesDessin();
  // Without drawing data the config, the notes list and the context's current SVG list are all
  // null. ListeFDP is still built, from the null config.
  UneConfig = d ? AnnexesDe(d->LaConfig.get()) : nullptr;
  ImagesNotes = UneConfig ? &UneConfig->ListeNotes : nullptr;
  // Made once and kept. RendAnnexes does nothing until it exists, so it only acts after a
  // PrendAnnexes.
  if (!gardeAnnexes_) gardeAnnexes_ = std::make_unique<GardeAnnexes>();
  ContexteAnnexes& a = ContexteEditor().Annexes;
  a.ListeSVGCourante = UneConfig ? &UneConfig->ListeSVG : nullptr;
  a.SVGActifCourant = UneConfig ? UneConfig->SVGActif : -1;
  ListeFDP = std::make_unique<TListeFDP>(UneConfig);
  ListeFDP->MAJ();
  // The background active when the drawing was left is shown again.
  ListeFDP->FDPAffiche = ListeFDP->iFDPActif >= 0;
}

void TFicheDessinManu::RendAnnexes() {
  if (!gardeAnnexes_) return;
  // The core may hold the active image as its background. It is dropped before the annexes are
  // given back.
  Noyau().FondDePlan = nullptr;
  // The active SVG drawing is shown first at the next opening (an active
  // image is its list's NoteActive).
  if (UneConfig && ListeFDP) {
    const int i = ListeFDP->iFDPActif;
    // iFDPActif counts the images first, then the SVG drawings. For example, with 3 images and
    // iFDPActif 4, SVGActif becomes 1. An active image, or no active background, stores -1.
    UneConfig->SVGActif = ListeFDP->EstSVG(i) ? i - UneConfig->ListeNotes.Count() : -1;
  }
  gardeAnnexes_.reset();
}

// Maps 0..255 onto the slider's 0..20: 255 gives 20, 128 gives Arrondi(10.04) = 10. Low values map
// below the slider's minimum of 1, and QSlider clamps those to 1.
int TFicheDessinManu::PositionOpacite(uint8_t opacite) { return foundation::Arrondi(opacite * 20.0 / 255.0); }

// --- Controls put away during a calibration -----------------------------------------------------------

void TFicheDessinManu::InitCalageNote(bool Value) {
  // Value false enters a calibration and true leaves it, as BasculeCalage calls this with the
  // negated flag. Any element in progress is abandoned first.
  AbandonneEdition();
  // The calibration's clicks are its own: the grid placing ends, and so
  // does a section point awaited (awaited again when the section mode is
  // taken again at the calibration's end).
  if (!Value && Noyau().CreeQuadrillage) {
    CarroyageBtn->setChecked(false);
    CarroyageBtnClick();
  }
  if (!Value && Modele.Coupe().Creation()) {
    Noyau().RestoreSelectable();
    Modele.AttendCoupe(false);
  }
  FixeStatut({});
  for (QWidget* w : {QuadrilPanel, PanelSaisie, PanelTypeSaisie, MotifsFontesPanel}) w->setVisible(Value);
  SVGBtn->setVisible(Value && SVGBtnDansFiche);
  if (!Value) {
    SelectGrBox->setVisible(false);
    RemplirPanel->setVisible(false);
  }
  imgMotif->setVisible(false);
  editNomFonte->setVisible(false);
  // Outside a calibration the button is enabled. During an Ajout calibration it stays enabled so a
  // second press cancels it. During a recalibration it is disabled.
  AjoutNoteBtn->setEnabled(Value || CaleNoteActif);
  if (Value) {
    // While the window is still opening (InitFiche), the selectable kinds and the mode are not
    // restored.
    if (!InitFiche) {
      // The selectable kinds of before the calibration, then its mode again.
      Noyau().RestoreSelectable();
      TypeSaisieClick(nullptr);
      if (Noyau().AfficheComposTopo != ComposTopoBtn->isChecked()) {
        Noyau().AfficheComposTopo = ComposTopoBtn->isChecked();
        ReGenereCompos(false);
      }
    }
    // The snap circle follows the snap switch again.
    Modele.SensiActive = SensiActiveBtn->isChecked() || AccrocheTmpBtn->isChecked();
    Noyau().FixeRayonAccroche(Modele.SensiActive ? Modele.LastSensibilite : 0);
    Noyau().AfficheAccroche = Modele.SensiActive;
    // At the opening the window's update shows them once the view is set.
    if (!InitFiche) MajBoutonsNotes(true);
  } else {
    if (!Noyau().AfficheComposTopo) {
      Noyau().AfficheComposTopo = true;
      ReGenereCompos(false);
    }
    // During a calibration only odCompos objects can be picked, which is what PointCalage snaps
    // to.
    Noyau().RendSelectable(views::EnsembleTypes({odCompos}));
    for (QToolButton* b : {NoteVisibleBtn, NotePrecedBtn, NoteSuivBtn, SupprNoteBtn, SupprToutesBtn})
      b->setEnabled(false);
    // Recal stays usable during its own recalibration so it can be pressed to stop it.
    RecalNoteBtn->setEnabled(RecalEnCours);
    OpaciteBar->setEnabled(false);
    // The snap circle is forced on with the chosen radius, whatever the snap switches say.
    Noyau().FixeRayonAccroche(Modele.LastSensibilite);
    Noyau().AfficheAccroche = true;
  }
  // The redraw happens only if calibration points were taken, which leaves marks to clear.
  if (!RecalPts.empty()) {
    RecalPts.clear();
    Noyau().RedessineVue();
  }
}

// --- The buttons' states and the background shown ------------------------------------------------------

void TFicheDessinManu::MajBoutonsNotes(bool SansRedessin) {
  if (!ListeFDP) return;
  TListeFDP& l = *ListeFDP;
  // actif requires an index inside 0..Count-1, so -1 or a stale index disables everything.
  const bool actif = l.iFDPActif >= 0 && l.iFDPActif < l.Count();
  const bool montre = l.FDPAffiche && actif;
  NoteVisibleBtn->setEnabled(actif);
  NoteVisibleBtn->setChecked(l.FDPAffiche);
  for (QToolButton* b : {SupprNoteBtn, SupprToutesBtn, RecalNoteBtn}) b->setEnabled(montre);
  // Next and previous are bounded by the list ends: with 3 backgrounds at index 2, only "<" is
  // enabled.
  NoteSuivBtn->setEnabled(montre && l.iFDPActif < l.Count() - 1);
  NotePrecedBtn->setEnabled(montre && l.iFDPActif > 0);
  // Only raster images have an opacity; SVG drawings leave the slider disabled.
  OpaciteBar->setEnabled(montre && !l.EstSVG(l.iFDPActif));
  EnleveMarquesCalage(Noyau());
  if (!montre) {
    Noyau().RendNonAffiche(views::EnsembleTypes({odDessinSVG, odNotes}));
    // A background that is only hidden keeps its layers' contents. The layers are cleared only
    // when no background is active.
    if (!actif) {
      Noyau().EffaceCalque(odDessinSVG);
      Noyau().EffaceCalque(odNotes);
    }
    Noyau().FondDePlan = nullptr;
  } else if (TDessinSVG* d = l.UnSVG(l.iFDPActif)) {
    Noyau().FondDePlan = nullptr;
    Noyau().RendAffichable(views::EnsembleTypes({odDessinSVG}));
    Noyau().RendNonAffiche(views::EnsembleTypes({odNotes}));
    d->ChargeImageDessin(Noyau());
  } else if (TImageNotes* n = l.UneImage(l.iFDPActif)) {
    Noyau().EffaceCalque(odDessinSVG);
    Noyau().RendAffichable(views::EnsembleTypes({odNotes}));
    Noyau().RendNonAffiche(views::EnsembleTypes({odDessinSVG}));
    // The image file is loaded on first display. If loading fails, FondDePlan stays null and
    // nothing is drawn.
    if (!n->FicheChargee) n->ChargeImage();
    Noyau().FondDePlan = n->FicheChargee ? n : nullptr;
    const QSignalBlocker bloque(OpaciteBar);
    OpaciteBar->setValue(PositionOpacite(n->Opacite));
  }
  if (!SansRedessin) Noyau().RedessineVue();
}

// --- Calibrations ---------------------------------------------------------------------------------------

void TFicheDessinManu::BasculeCalage(bool& drapeau, QToolButton* bouton, size_t marques) {
  // RecalPts still holds the calibration clicks here, and InitCalageNote below clears it. That is
  // why the marks are removed before that call.
  drapeau = !drapeau;
  // One mark is drawn per click before the final one. Ajout passes 1 and Recal passes 3. For
  // example, a recalibration stopped after 2 clicks removes min(2, 3) = 2 objects, and the loop
  // stops early if the layer is empty.
  for (size_t i = std::min(RecalPts.size(), marques); i > 0 && Noyau().LeCalque(odBrouillon).NombreObjets() > 0; --i)
    Noyau().EnleveObjetDessin(Noyau().LeCalque(odBrouillon));
  InitCalageNote(!drapeau);
  // No saving while anything is calibrated.
  GereSauveBtn();
  bouton->setChecked(drapeau);
  if (drapeau)
    Noyau().RendAffichable(views::EnsembleTypes({odBrouillon}));
  else
    Noyau().RendNonAffiche(views::EnsembleTypes({odBrouillon}));
}

TPointTopo TFicheDessinManu::PointCalage(bool accroche) {
  // Snaps within LastSensibilite × 1000 when accroche is set; otherwise the point is taken where
  // the mouse is.
  return PointCalageClique(Noyau(), Noyau().XSourisVd, Noyau().YSourisVd, accroche, Modele.LastSensibilite * 1000.0);
}

bool TFicheDessinManu::PrepareNouveauFond(const std::string& chemin) {
  const std::string extension = foundation::EnMinuscules(platform::ExtensionOf(chemin));
  if (extension != ".svg") {
    std::array<foundation::TPoint, 2> points{};
    {
      auto cale = views::TFicheGraphique::Cree<TFicheCaleNote>(Noyau().ReseauVue(), this, chemin);
      // The dialog is destroyed at the end of this block, before the new image is added. It
      // returns false on an unreadable image or a cancel.
      if (!cale->Noyau().TiffValide || cale->Execute() != QDialog::Accepted) return false;
      points = cale->BiPoints;
    }
    auto note = std::make_unique<TImageNotes>();
    note->NomImage = chemin;
    // Only the image points are known here. The survey points come from the two calibration clicks
    // in AjoutNoteBtnClick.
    note->PointsImage = points;
    ListeFDP->AjouteFDP(std::move(note));
    return true;
  }
  auto nouveau = std::make_unique<TDessinSVG>();
  TDessinSVG* d = nouveau.get();
  // The SVG drawing is put in the list before it is loaded, and is taken out again through
  // EnleveFDPActif if loading, admission or the calibration dialog fails.
  ListeFDP->AjouteFDP(std::move(nouveau));
  bool pret = false;
  if (d->ChargeFichierSVG(chemin, false) && AdmetDessin(*d, chemin)) {
    std::array<TPointTopo, 2> points{};
    {
      auto cale = views::TFicheGraphique::Cree<TFicheCaleNoteSVG>(Noyau().ReseauVue(), this, d);
      pret = cale->Execute() == QDialog::Accepted;
      points = cale->PointsSurDessin;
    }
    if (pret) {
      d->PointsDessinCalage = points;
      d->NomFichierSVG = chemin;
    }
  }
  if (!pret) ListeFDP->EnleveFDPActif();
  return pret;
}

void TFicheDessinManu::AjoutNoteBtnClick(QObject* Sender) {
  if (Sender == AjoutNoteBtn) {
    // A second press while a new background waits for its survey points cancels it. The background
    // is removed, then the calibration is toggled off with its one mark.
    if (CaleNoteActif) {
      // Pressed again: the pending background goes.
      ListeFDP->EnleveFDPActif();
      BasculeCalage(CaleNoteActif, AjoutNoteBtn, 1);
      MajBoutonsNotes();
      return;
    }
    // The background's windows open over an editor that edits nothing.
    TermineEdition();
    platform::FileDialogOptions options;
    options.Filter = FiltreAjout();
    const auto choix = platform::Dialogs::Current().OpenFile(options);
    // A Therion scrap is imported into the drawing, not kept as a background.
    if (choix && foundation::EnMinuscules(platform::ExtensionOf(choix->Path)) == ".th2") {
      AjoutNoteBtn->setChecked(false);
      MajBoutonsNotes();
      ImporteScrapTherion(choix->Path);
      return;
    }
    if (!choix || !ListeFDP || !PrepareNouveauFond(choix->Path)) {
      AjoutNoteBtn->setChecked(false);
      MajBoutonsNotes();
      return;
    }
    RecalPts.clear();
    // RecalPts is empty here, so toggling removes no mark.
    BasculeCalage(CaleNoteActif, AjoutNoteBtn, 1);
    FixeStatut(QString::fromUtf8(InvitePremierPoint));
    return;
  }
  // A click of the calibration.
  RecalPts.push_back(PointCalage(true));
  // The first survey point is marked and the method waits for the second. The second click falls
  // through and finishes the calibration.
  if (RecalPts.size() == 1) {
    MarqueCalage(Noyau(), RecalPts[0], false);
    Noyau().RedessineVue();
    FixeStatut(QString::fromUtf8(InviteDeuxiemePoint));
    return;
  }
  const std::array<TPointTopo, 2> terrain{RecalPts[0], RecalPts[1]};
  // Shown only once loaded below.
  TListeFDP& l = *ListeFDP;
  const bool affiches = l.FDPAffiche;
  // Hidden while the calibration is toggled off, so the half-placed background is not displayed.
  // It is restored below: shown if it loaded, otherwise the previous visibility.
  l.FDPAffiche = false;
  BasculeCalage(CaleNoteActif, AjoutNoteBtn, 1);
  bool charge = false;
  if (TDessinSVG* d = l.UnSVG(l.iFDPActif)) {
    d->PointsTerrainCalage = terrain;
    charge = d->ChargeImageDessin(Noyau());
  } else if (TImageNotes* n = l.UneImage(l.iFDPActif)) {
    n->PointsTerrain = terrain;
    charge = n->ChargeImage();
  }
  // A background that fails to load with its points is taken back out of the list.
  if (!charge) l.EnleveFDPActif();
  l.FDPAffiche = charge || affiches;
  if (charge) SauveBtnOK();
  MajBoutonsNotes();
}

void TFicheDessinManu::RecaleNoteBtnClick(QObject* Sender) {
  if (Sender == RecalNoteBtn) {
    BasculeCalage(RecalEnCours, RecalNoteBtn, 3);
    if (RecalEnCours)
      FixeStatut(QString::fromUtf8(InviteRecalage));
    else
      MajBoutonsNotes();
    return;
  }
  // Survey points snap; points on the image are taken as clicked.
  const bool topo = RecalPts.size() % 2 == 0;
  RecalPts.push_back(PointCalage(topo));
  if (RecalPts.size() < 4) {
    MarqueCalage(Noyau(), RecalPts.back(), RecalPts.size() == 2);
    Noyau().RedessineVue();
    FixeStatut(QString::fromUtf8("Recalage en cours. Indiquez le ") +
               QString::fromUtf8(SuitesRecalage[RecalPts.size() - 1]));
    return;
  }
  // Copied because BasculeCalage clears RecalPts through InitCalageNote.
  const std::vector<TPointTopo> points = RecalPts;
  // The shown background is not shown again before the new one is made.
  TListeFDP& l = *ListeFDP;
  l.FDPAffiche = false;
  BasculeCalage(RecalEnCours, RecalNoteBtn, 3);
  l.FDPAffiche = true;
  if (TDessinSVG* d = l.UnSVG(l.iFDPActif)) {
    // The recalibrated drawing is a new SVG added to the list; the shown one is not removed. If
    // DessinRecale returns nothing, the list is unchanged.
    std::unique_ptr<TDessinSVG> nouveau = DessinRecale(*d, points);
    if (!nouveau) {
      MajBoutonsNotes();
      return;
    }
    TDessinSVG* p = nouveau.get();
    l.AjouteFDP(std::move(nouveau));
    if (p->ChargeImageDessin(Noyau()))
      SauveBtnOK();
    else
      l.EnleveFDPActif();
  } else if (TImageNotes* n = l.UneImage(l.iFDPActif)) {
    // The survey-point clicks go through drawing coordinates into the image's current placement,
    // giving pixel positions for the new image. If either falls outside, no new image is made.
    const auto image = [&](const TPointTopo& p) { return n->PointLocToImage(foundation::PtTopoVersDessin(p)); };
    const auto i1 = image(points[1]), i2 = image(points[3]);
    if (i1 && i2) {
      auto nouvelle = std::make_unique<TImageNotes>();
      nouvelle->NomImage = n->NomImage;
      nouvelle->PointsImage = {*i1, *i2};
      nouvelle->PointsTerrain = {points[0], points[2]};
      nouvelle->Opacite = n->Opacite;
      if (nouvelle->ChargeImage()) {
        l.AjouteFDP(std::move(nouvelle));
        SauveBtnOK();
      }
    }
  }
  MajBoutonsNotes();
}

// --- The other buttons -------------------------------------------------------------------------------------

void TFicheDessinManu::OpaciteBarChange(int position) {
  if (!ListeFDP) return;
  TImageNotes* n = ListeFDP->UneImage(ListeFDP->iFDPActif);
  if (!n) return;
  // 20 gives 255 and 1 gives Arrondi(12.75) = 13. The clamp keeps the result within a byte.
  n->Opacite = static_cast<uint8_t>(std::clamp(foundation::Arrondi(position * 255.0 / 20.0), 0, 255));
  SauveBtnOK();
  Noyau().RedessineVue();
}

void TFicheDessinManu::NoteVisibleBtnClick() {
  if (!ListeFDP) return;
  ListeFDP->FDPAffiche = !ListeFDP->FDPAffiche;
  MajBoutonsNotes();
}

void TFicheDessinManu::SupprNoteBtnClick(QObject* Sender) {
  if (!ListeFDP) return;
  // With a null Sender the background is deleted without asking.
  if (Sender && platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer la note affichée ?") !=
                    platform::Answer::Yes)
    return;
  // The core's pointer to the image is cleared before the background it points to is removed.
  Noyau().FondDePlan = nullptr;
  Noyau().EffaceCalque(odDessinSVG);
  ListeFDP->EnleveFDPActif();
  SauveBtnOK();
  MajBoutonsNotes();
}

void TFicheDessinManu::SupprToutesBtnClick() {
  if (!ListeFDP || !UneConfig ||
      platform::Dialogs::Current().AskYesNo("Voulez-vous supprimer toutes les notes ?") != platform::Answer::Yes)
    return;
  Noyau().FondDePlan = nullptr;
  Noyau().EffaceCalque(odDessinSVG);
  UneConfig->ListeNotes.Clear();
  // Both lists are emptied, and both active indexes reset to -1, before ListeFDP is rebuilt from
  // them.
  UneConfig->ListeNotes.NoteActive = -1;
  UneConfig->ListeSVG.clear();
  ContexteEditor().Annexes.SVGActifCourant = -1;
  ListeFDP->MAJ(static_cast<const TImageNotes*>(nullptr));
  SauveBtnOK();
  MajBoutonsNotes();
}

void TFicheDessinManu::NotePrecedBtnClick() {
  // The buttons and display are refreshed only when Preced returns true.
  if (ListeFDP && ListeFDP->Preced()) MajBoutonsNotes();
}

void TFicheDessinManu::NoteSuivBtnClick() {
  if (ListeFDP && ListeFDP->Suivant()) MajBoutonsNotes();
}

void TFicheDessinManu::PkTpBtnClick() {
  const auto k = views::EnsembleTypes({odPkTp});
  // Toggles whether the odPkTp layer is displayed.
  if (Noyau().ObjetsAffichables.Types[static_cast<size_t>(odPkTp)])
    Noyau().RendNonAffiche(k);
  else
    Noyau().RendAffichable(k);
  Noyau().RedessineVue();
}

}  // namespace editor
