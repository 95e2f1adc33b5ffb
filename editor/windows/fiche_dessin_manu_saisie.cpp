// The drawing editor's creation of elements with the mouse: the pattern box,
// snapping to the snap points, the click sequence of each drawing mode, the
// fill's tools, validation into the stored drawing (every point tied to its
// reference shot), undo of the last point, abandon, and the input buttons'
// states.
//
// The element in progress is a display object taken out of its layer while
// it is edited (the core's ObjetEdite): the layers stay cached, the object
// is drawn over the drawing saved without it (AfficheModif), and the rubber
// line or the object following the mouse are the core's overlays, repainted
// over the cached picture at each mouse move.  Nothing is stored in the
// drawing before the validation, which builds every stored element first
// and only then adds them: an abandon, or an error on the way, leaves the
// drawing as it was.
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "drawing/calque.h"
#include "drawing/contexte_drawing.h"
#include "drawing/def_symbole.h"
#include "drawing/deplacable.h"
#include "drawing/dessin_axe_gal.h"
#include "drawing/dessin_ferme.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/dessin_symbole.h"
#include "drawing/dessin_texte.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/fonte.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/objet_trait.h"
#include "drawing/point_compo.h"
#include "drawing/point_dessin.h"
#include "drawing/visees_dessin.h"
#include "editor/contexte_editor.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/fiche_dessin_manu.h"
#include "editor/windows/texte_dessin_dlg.h"
#include "foundation/chaines.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_canvas.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"
#include "views/motifs/choix_motif_dlg.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using T = TTypeDeSaisie;

namespace {

// Sets whether every reference shot of the drawing may take points, for the
// life of the guard, and puts the flag back, also on an exception.  The
// drawing's view of its shots is read-only: the flag belongs to the list it
// views, which the editor may set.
class GardeAccrocheVisees {
 public:
  GardeAccrocheVisees(const drawing::TViseesDeRef& visees, bool toutes) {
    if (const survey::TListeDeVisees* c = visees.ListeCavite())
      champ_ = &const_cast<survey::TListeDeVisees*>(c)->AccrocheToutesVisees;
    else if (const drawing::TListeViseesDessin* p = visees.ListePropre())
      champ_ = &const_cast<drawing::TListeViseesDessin*>(p)->AccrocheToutesVisees;
    if (champ_) {
      sauve_ = *champ_;
      *champ_ = toutes;
    }
  }
  ~GardeAccrocheVisees() {
    if (champ_) *champ_ = sauve_;
  }
  GardeAccrocheVisees(const GardeAccrocheVisees&) = delete;
  GardeAccrocheVisees& operator=(const GardeAccrocheVisees&) = delete;

 private:
  bool* champ_ = nullptr;
  bool sauve_ = true;
};

// "124 m": a value rounded to the metre.
std::string TexteMetresArrondi(double v) {
  return foundation::OteBlancs(foundation::ReelEnStrFixe(v, 12, 0)) + " m";
}

drawing::TFontObjetType* Fonte(drawing::TObjetMotifdeBase* m) { return dynamic_cast<drawing::TFontObjetType*>(m); }

double Distance(const foundation::TPoint& a, const foundation::TPoint& b) {
  return std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y);
}

}  // namespace

bool TFicheDessinManu::ModeConstruit(T mode) const {
  return (mode >= T::tsRectif && mode <= T::tsInfoTopo) || mode == T::tsCoupe || mode == T::tsEcart ||
         mode == T::tsAxe;
}

// --- Pattern box ---------------------------------------------------------------------------------------

drawing::TListeMotifsBase* TFicheDessinManu::ListeDuMode() const {
  drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  if (!bib) return nullptr;
  switch (TypeDeSaisie) {
    case T::tsLigne:
      return &bib->ListeTraits;
    case T::tsRemplir:
      return &bib->ListeRemplis;
    case T::tsSymbole:
      return &bib->ListeSymboles;
    case T::tsTexte:
    case T::tsInfoTopo:
    case T::tsTexteCourbe:
      return &bib->ListeFontes;
    default:
      return nullptr;
  }
}

drawing::TObjetMotifdeBase** TFicheDessinManu::MotifCourantDuMode() {
  TReglagesEditeur& r = ContexteEditorWindows().Reglages;
  switch (TypeDeSaisie) {
    case T::tsLigne:
      return &r.TraitCourant;
    case T::tsRemplir:
      return &r.RempliCourant;
    case T::tsSymbole:
      return &r.SymboleCourant;
    default:
      return nullptr;
  }
}

void TFicheDessinManu::DessineApercuMotif() {
  drawing::TObjetMotifdeBase** courant = MotifCourantDuMode();
  if (!imgMotif->isVisible() || !imgMotif->isEnabled() || !courant || !*courant) {
    imgMotif->clear();
    imgMotif->setToolTip({});
    return;
  }
  platform::QtCanvas canvas(imgMotif->width(), imgMotif->height());
  (*courant)->DessineVisuMotif(canvas, {0, 0, imgMotif->width(), imgMotif->height()});
  imgMotif->setPixmap(QPixmap::fromImage(canvas.Image()));
  imgMotif->setToolTip(QString::fromStdString((*courant)->DesignMotif));
}

void TFicheDessinManu::InitMotifBox() {
  const bool motif = TypeDeSaisie == T::tsLigne || TypeDeSaisie == T::tsRemplir || TypeDeSaisie == T::tsSymbole;
  const bool fonte =
      TypeDeSaisie == T::tsTexte || TypeDeSaisie == T::tsInfoTopo || TypeDeSaisie == T::tsTexteCourbe;
  imgMotif->setVisible(motif);
  editNomFonte->setVisible(fonte);
  // The mode's pattern, the first of its list when it left the list.
  if (motif) {
    drawing::TListeMotifsBase* liste = ListeDuMode();
    drawing::TObjetMotifdeBase*& courant = *MotifCourantDuMode();
    if (liste && (!courant || liste->IndexOf(courant) < 0)) courant = liste->Count() > 0 ? liste->UnObjet(0) : nullptr;
    Modele.RetientMotif(courant);
  }
  DessineApercuMotif();
  if (fonte) {
    const drawing::TFontObjetType* f = ContexteEditor().Texte.FonteSaisie;
    editNomFonte->setText(f ? QString::fromStdString(f->DesignMotif) : QString());
  }
  GereSauveBtn();
  // A drawing without a scale gets one before its first element.
  if (!(motif || fonte) || demandeEchelle_ || foundation::EstDessinCoupe() || Modele.Ecart().EditionOuverte() ||
      !LeDessinUtile || LeDessinUtile->EchelleDessin >= 1)
    return;
  {
    struct Demande {
      bool& b;
      explicit Demande(bool& d) : b(d) { b = true; }
      ~Demande() { b = false; }
    } demande(demandeEchelle_);
    EchelleFontesBtnClick(nullptr);
  }
  if (LeDessinUtile->EchelleDessin < 1) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning,
                                             "Une échelle doit être définie avant le 1er dessin");
    TypeSaisieClick(this);
    return;
  }
  // The scale is a change of the document like any other.
  SauveBtnOK();
}

void TFicheDessinManu::imgMotifClick() {
  drawing::TListeMotifsBase* liste = ListeDuMode();
  drawing::TObjetMotifdeBase** courant = MotifCourantDuMode();
  if (!liste || !courant || liste->Count() == 0) return;
  liste->SetMotifSelecte(*courant);
  int resultat = views::TChoixMotifDlg::ResultatAnnuler;
  {
    views::TChoixMotifDlg choix(this);
    choix.InitChoixMotif(*liste);
    resultat = choix.exec();
  }
  if (resultat != views::TChoixMotifDlg::ResultatOK && resultat != views::TChoixMotifDlg::ResultatOui) return;
  if (resultat == views::TChoixMotifDlg::ResultatOui) InitMotifBox();
  courant = MotifCourantDuMode();
  if (!courant) return;
  if (drawing::TObjetMotifdeBase* choisi = liste->MotifSelecte()) *courant = choisi;
  Modele.RetientMotif(*courant);
  DessineApercuMotif();
  if (!AbandonBtn->isEnabled()) {
    PrepareModeDessin();
    return;
  }
  // The element in progress takes the pattern at once.
  const auto* trait = dynamic_cast<const drawing::TDefObjetTrait*>(*courant);
  if (Modele.RemplissageEnCours() && NouvelObjetRempli) {
    NouvelObjetRempli->ChangeMotif(trait);
    Noyau().LeCalque(odDessin).CalqueModifie = true;
    Noyau().RedessineVue();
  } else if (auto* symbole = dynamic_cast<drawing::TDessinSymbole*>(NouvelObjetDessin)) {
    symbole->Symbole = dynamic_cast<drawing::TDefSymbole*>(*courant);
  } else if (NouvelObjetDessin) {
    NouvelObjetDessin->ObjetMotif = trait;
    NouvelObjetDessin->EstVisible = trait != nullptr;
    // A dressing style goes to its own layer.
    if (TypeDeSaisie == T::tsLigne && trait) {
      Modele.CalqueDessin = &Noyau().LeCalque(trait->estHabillage() ? odHabillage : odDessin);
      NouvelObjetDessin->CalqueObjet = Modele.CalqueDessin;
    }
  }
  RedessineObjetEnCours();
}

void TFicheDessinManu::editNomFonteClick() {
  drawing::tListeMtf* bib = drawing::ContexteDrawing().Dessin.ListesMtfReseau;
  if (!bib || bib->ListeFontes.Count() == 0) return;
  drawing::TListeFontes& fontes = bib->ListeFontes;
  drawing::TFontObjetType*& saisie = ContexteEditor().Texte.FonteSaisie;
  if (saisie && fontes.IndexOf(saisie) >= 0) fontes.SetMotifSelecte(saisie);
  int resultat = views::TChoixMotifDlg::ResultatAnnuler;
  {
    // The survey-label fonts come first while the chooser is open.
    fontes.TrieFontesInfoTopo();
    struct Remet {
      drawing::TListeFontes& l;
      ~Remet() { l.TrieFontesNormal(); }
    } remet{fontes};
    views::TChoixMotifDlg choix(this);
    choix.InitChoixMotif(fontes);
    resultat = choix.exec();
  }
  if (resultat != views::TChoixMotifDlg::ResultatOK && resultat != views::TChoixMotifDlg::ResultatOui) return;
  if (drawing::TFontObjetType* f = Fonte(fontes.MotifSelecte())) saisie = f;
  editNomFonte->setText(saisie ? QString::fromStdString(saisie->DesignMotif) : QString());
  if (auto* texte = dynamic_cast<drawing::TDessinTexte*>(NouvelObjetDessin)) {
    texte->tdFonte = saisie;
    texte->Long = texte->GetTailleTexte();
    RedessineObjetEnCours();
  }
}

void TFicheDessinManu::ChoixMotif() {
  // The chooser of the box shown: the fonts in the text modes, the mode's
  // patterns in the others; nothing in a mode without a box.
  if (editNomFonte->isVisible())
    editNomFonteClick();
  else if (imgMotif->isVisible())
    imgMotifClick();
}

// --- Survey values ----------------------------------------------------------------------------------------

void TFicheDessinManu::InfoTopoBtnClick() {
  if (!InfoTopoBtn->isChecked()) {
    TypeSaisieClick(InfoTopoBtn);
    return;
  }
  const QPoint p(PanelTypeSaisie->geometry().right() + 20, PanelTypeSaisie->y() + InfoTopoBtn->y() + 10);
  QAction* choix = PopUpInfoTopo->exec(mapToGlobal(p));
  const int index = choix ? static_cast<int>(PopUpInfoTopo->actions().indexOf(choix)) : -1;
  if (index < 0) {
    // No value chosen: the button goes up again, the mode as it was.
    InfoTopoBtn->setChecked(false);
    return;
  }
  mnuInfoTopoClick(index);
}

void TFicheDessinManu::mnuInfoTopoClick(int index) {
  static const char* const legendes[] = {"Zr", "Za", "Sl", "Id"};
  if (index < 0 || index > 3) return;
  ContexteEditorWindows().Reglages.TypeInfoTopo = index + 1;
  InfoTopoBtn->setChecked(true);
  InfoTopoBtn->setText(QString::fromUtf8(legendes[index]));
  TypeSaisieClick(InfoTopoBtn);
}

void TFicheDessinManu::ChoixPointInfoTopo() {
  TReglagesEditeur& r = ContexteEditorWindows().Reglages;
  r.TexteSaisi.clear();
  // Only the survey's stations and shots are picked.
  Noyau().RendSelectable(views::EnsembleTypes({odPtLever}));
  survey::TPointSpeleo* station = nullptr;
  Noyau().ChercheObjetProcheDans(Noyau().XSourisVd, Noyau().YSourisVd, Noyau().RayonAccrocheLoc(),
                                 Noyau().ResultatProche);
  const bool dansRayon = Noyau().ResultatProche.D > -1 && Noyau().ResultatProche.D < Noyau().RayonAccrocheLoc();
  if (dansRayon && foundation::ContexteFoundation().Vue.EchelleFontes > 0) {
    // The shot's end nearer to the click, the second on a tie.
    const drawing::TPointAxe* p1 = Noyau().ResultatProche.Pt1;
    const drawing::TPointAxe* p2 = Noyau().ResultatProche.Pt2;
    const double d1 = p1 ? Distance(p1->PointLoc(), Noyau().DerPointClique) : -1;
    const double d2 = p2 ? Distance(p2->PointLoc(), Noyau().DerPointClique) : -1;
    const double rayon = Noyau().RayonAccrocheLoc();
    if (p2 && d2 <= rayon && (!p1 || d2 <= d1))
      station = p2->PointRef;
    else if (p1 && d1 <= rayon)
      station = p1->PointRef;
  }
  Noyau().RestoreSelectable();
  if (!station) return;
  r.PointInfoTopo = station;
  switch (r.TypeInfoTopo) {
    case 1:
      r.TexteSaisi = station->DenivStr();
      break;
    case 2:
      r.TexteSaisi = TexteMetresArrondi(station->Z);
      break;
    case 3:
      r.TexteSaisi = TexteMetresArrondi(station->Slp);
      break;
    case 4:
      r.TexteSaisi = station->DesignPTopo;
      break;
    default:
      break;
  }
  if (r.TexteSaisi.empty()) return;
  TReglagesTexte& t = ContexteEditor().Texte;
  // The value's font (the current font when the library has none of it).
  drawing::TFontObjetType* fonte =
      r.TypeInfoTopo >= 1 && r.TypeInfoTopo <= 4 ? Fonte(r.FontesInfoTopo[static_cast<size_t>(r.TypeInfoTopo)]) : nullptr;
  t.FonteSaisie = fonte ? fonte : Fonte(r.FonteCourante);
  editNomFonte->setText(t.FonteSaisie ? QString::fromStdString(t.FonteSaisie->DesignMotif) : QString());
  t.TexteHoriz = true;
  t.TexteAvecFleche = false;
  t.TypeFlecheTexte = t.DerTypeFleche;
  // The same click again creates the text.
  SimuleClic(Noyau().XSourisVd, Noyau().YSourisVd);
}

// --- Texts ------------------------------------------------------------------------------------------------

void TFicheDessinManu::NouveauTexte() {
  if (foundation::ContexteFoundation().Vue.EchelleFontes <= 0) return;
  TTexteDessinDlg dlg(this);
  const bool ok = dlg.exec() == QDialog::Accepted;
  const std::string texte = dlg.TexteCourant;
  TReglagesTexte& t = ContexteEditor().Texte;
  if (!ok || texte.empty()) {
    t.TexteSurCourbe = false;
    TextBtn->setChecked(false);
    TypeSaisieClick(this);
    return;
  }
  ContexteEditorWindows().Reglages.TexteSaisi = texte;
  editNomFonte->setText(t.FonteSaisie ? QString::fromStdString(t.FonteSaisie->DesignMotif) : QString());
  DessinActif();
  // The text at the mouse, following it.
  SimuleClic(Noyau().XSouris, Noyau().YSouris);
}

void TFicheDessinManu::OuvreTexteEnCours() {
  auto* texte = dynamic_cast<drawing::TDessinTexte*>(NouvelObjetDessin);
  if (!texte) return;
  // Vertex mode belongs to modifications; it is left first (the controls
  // it disabled enabled again).
  if (TypeDeSaisie == T::tsTexteCourbe && Modele.Etats().ModeSommets) SortModeSommets();
  TTexteDessinDlg dlg(this);
  dlg.PrepareModification(*texte);
  if (dlg.exec() != QDialog::Accepted) return;
  const TReglagesTexte& t = ContexteEditor().Texte;
  if (!dlg.TexteCourant.empty()) texte->tdTexte = dlg.TexteCourant;
  texte->tdEstHoriz = t.TexteHoriz;
  texte->tdTypeFleche = t.TypeFlecheTexte;
  texte->tdFonte = t.FonteSaisie;
  texte->tdAlignTexte = static_cast<int8_t>(t.AlignementTexte);
  const bool courbe = texte->tdTypeInfo == -2;
  if (texte->NombrePoints() == 3 && !t.TexteAvecFleche && !courbe) texte->PointsList.pop_back();
  texte->Long = texte->GetTailleTexte();
  editNomFonte->setText(t.FonteSaisie ? QString::fromStdString(t.FonteSaisie->DesignMotif) : QString());
  RedessineObjetEnCours();
  GereBoutons();
}

// --- Snapping and clicks ----------------------------------------------------------------------------------

void TFicheDessinManu::SimuleClic(int32_t x, int32_t y) {
  EtatTouches t;
  BaseDessinMouseDown(Bouton::Gauche, t, x, y);
  BaseDessinClick();
  BaseDessinMouseUp(Bouton::Gauche, t, x, y);
}

void TFicheDessinManu::ClicDessin() { Modele.Clic(); }

bool TFicheDessinManu::AccrocheTemporaire() const { return AccrocheTmpBtn->isChecked(); }

void TFicheDessinManu::FermeLigne() {
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (TypeDeSaisie != T::tsLigne || !Noyau().ObjetEnCours || !ligne || ligne->NombrePoints() <= 2) return;
  // A click at the first point, whether it is on screen or not: its pixel
  // for the snap, its own drawing position for the point.
  const foundation::TPoint premier = ligne->UnPointDeBase(0).PointLoc();
  const foundation::TPoint ecran = foundation::DessinVersEcran(premier);
  struct Force {
    bool& b;
    explicit Force(bool& f) : b(f) { b = true; }
    ~Force() { b = false; }
  } force(Modele.PointForce);
  Modele.PointForceVal = premier;
  SimuleClic(ecran.X, ecran.Y);
}

void TFicheDessinManu::ClicAccroche() {
  // One click at the mouse snapped with the chosen radius, whatever the snap
  // buttons say.
  Noyau().FixeRayonAccroche(Modele.LastSensibilite);
  struct Remet {
    TFicheDessinManu& f;
    ~Remet() { f.Noyau().FixeRayonAccroche(f.Modele.SensiActive ? f.Modele.LastSensibilite : 0); }
  } remet{*this};
  SimuleClic(Noyau().XSouris, Noyau().YSouris);
}

// --- Fills ---------------------------------------------------------------------------------------------------

void TFicheDessinManu::NouvelleLigneBtnClick() {
  Modele.ChoisitLignes(false);
  NouvelleLigneBtn->setChecked(true);
  SelectPolyBtn->setChecked(false);
  AccrocheTmpBtn->setChecked(true);
  SensiActiveBtnClick();
  GereBoutons();
}

void TFicheDessinManu::ValidLigneBtnClick() {
  FinitLigneRemplie();
  ValidLigneBtn->setEnabled(false);
  AccrocheTmpBtn->setChecked(true);
  SensiActiveBtnClick();
  GereBoutons();
  Noyau().RedessineVue();
}

void TFicheDessinManu::SelectPolyBtnClick() {
  // The line in progress is finished, or dropped when it is too short.
  if (auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin); Modele.RemplissageEnCours() && ligne) {
    const bool validable = ligne->EstValidable();
    FinitLigneRemplie();
    if (!validable) EnleveLigneRemplie(ligne);
  }
  Noyau().FilAlaPatteOff();
  ValidLigneBtn->setEnabled(false);
  EffaceBtn->setEnabled(false);
  SelectPolyBtn->setChecked(true);
  NouvelleLigneBtn->setChecked(false);
  Modele.ChoisitLignes(true);
  if (!AccrocheTmpBtn->isChecked()) SensiActiveBtn->setChecked(true);
  SensiActiveBtnClick();
  GereBoutons();
  Noyau().RedessineVue();
}

void TFicheDessinManu::ClicSelectPoly() {
  // Only the lines of the drawing are picked.
  Noyau().RendSelectable(views::EnsembleTypes({odDessin}));
  Noyau().ChercheObjetProcheDans(Noyau().XSourisVd, Noyau().YSourisVd, Noyau().RayonAccrocheLoc(),
                                 Noyau().ResultatProche);
  Noyau().RestoreSelectable();
  if (Noyau().ResultatProche.D < 0 || Noyau().ResultatProche.D > Noyau().RayonAccrocheLoc()) return;
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(Noyau().ResultatProche.ObjetProche);
  if (!ligne || dynamic_cast<drawing::TDessinFerme*>(ligne)) return;
  std::vector<drawing::TDessinLigne*>& lignes = Modele.CommenceRemplissage().ListeLignes;
  if (NouvelObjetRempli->ACree(ligne)) {
    // A line of the fill's own has no other existence: picked out, it goes.
    EnleveLigneRemplie(ligne);
  } else if (std::find(lignes.begin(), lignes.end(), ligne) != lignes.end()) {
    std::erase(lignes, ligne);
  } else {
    lignes.push_back(ligne);
  }
  Noyau().LeCalque(odDessin).CalqueModifie = true;
  GereBoutons();
  Noyau().RedessineVue();
}

void TFicheDessinManu::EffaceDansRemplissage() {
  drawing::TDessinRemplissage* rempli = NouvelObjetRempli;
  if (!rempli) return;
  for (;;) {
    drawing::TDessinLigne* ligne = rempli->DerLigneCree();
    if (!ligne) {
      SelectPolyBtnClick();
      return;
    }
    if (ligne->NombrePoints() <= 1) {
      // A line of one point goes, and the undo goes on to the line before.
      EnleveLigneRemplie(ligne);
      continue;
    }
    if (Noyau().ObjetEdite == ligne) {
      ligne->PointsList.pop_back();
      ligne->CourbeBezier.clear();
      ligne->EnveloppeModifiee = true;
    } else {
      // The line before becomes the line in progress again.
      NouvelObjetDessin = ligne;
      ligne->DessinEnCours = true;
      Noyau().ObjetEnCours = true;
      Modele.ChoisitLignes(false);
      NouvelleLigneBtn->setChecked(true);
      SelectPolyBtn->setChecked(false);
      Noyau().InitModif(ligne);
    }
    const drawing::TPointDeBase* dernier = ligne->PointDuBout();
    Noyau().InitFilAlaPatte(dernier->XLoc, dernier->YLoc);
    Noyau().LeCalque(odDessin).CalqueModifie = true;
    Noyau().AfficheModif();
    return;
  }
}

// --- Validation -------------------------------------------------------------------------------------------

void TFicheDessinManu::RattachePoint2Visee(drawing::TPointDessin& APtDessin) {
  APtDessin.XYReel();
  if (!LeDessinUtile) return;
  const drawing::TViseesDeRef visees = LeDessinUtile->ViseesDeRef();
  GardeAccrocheVisees accroche(visees, Modele.ToutesAccrochables);
  APtDessin.ChercheViseeRef(visees);
}

void TFicheDessinManu::RattacheObjets2Visee() {
  if (LeDessinUtile) {
    const drawing::TViseesDeRef visees = LeDessinUtile->ViseesDeRef();
    drawing::GardeIndexVisees index;
    GardeAccrocheVisees accroche(visees, Modele.ToutesAccrochables);
    for (drawing::TObjetDessin* o : Noyau().ListeObjetsSelectes) {
      if (dynamic_cast<drawing::TDessinCoupe*>(o)) {
        RattacheCadreCoupe(o);
        continue;
      }
      // Each placed point from where it stands now.
      if (drawing::TObjetDonneesBasique* e = o->ElementMontre())
        for (drawing::TPointDessin* p : e->Points)
          if (p && p->PointOk) p->ChercheViseeRef(visees);
    }
  }
  SauveBtnOK();
  // The selection ends as every editing does.
  AbandonneEdition();
}

void TFicheDessinManu::ValidBtnClick() {
  if (Modele.Etats().RectifCoupe) {
    ValideCadreCoupe();
    return;
  }
  // Several objects selected: their points tied again.
  if (Noyau().PlusieursSelectes()) {
    RattacheObjets2Visee();
    return;
  }
  if (!Noyau().ObjetEnCours && !Modele.RemplissageEnCours()) return;
  Modele.Valide();
  SauveBtnOK();
  if (TypeDeSaisie == T::tsTexteCourbe) {
    TypeDeSaisie = T::tsTexte;
    ContexteEditor().Texte.TexteSurCourbe = false;
  }
  const bool existant = Modele.ModifieExistant();
  Modele.FinEdition();
  // The new element's vertices are snap points.
  ReGenereCompos(false);
  GereBoutons();
  // A modified element: back to selecting; otherwise the mode again for
  // the next element (a new text opens its dialog).  Either redraws the view.
  if (existant)
    RetourRectif();
  else
    PrepareModeDessin();
}

// --- Undo and abandon ----------------------------------------------------------------------------------

void TFicheDessinManu::EffaceBtnClick() {
  if (Modele.RemplissageEnCours())
    EffaceDansRemplissage();
  else
    Modele.EffaceDernierPoint();
  Modele.OutilCoupe(false);
  GereBoutons();
  ReGenereCompos(false);
}

void TFicheDessinManu::AbandonBtnClick(QObject* Sender) {
  // A new element's mode is prepared again (which redraws the view).
  const bool prepare =
      !Modele.ModifieExistant() && Sender != FermerBtn && (ModeDessin() || TypeDeSaisie == T::tsTexteCourbe);
  if (Noyau().PlusieursSelectes()) {
    DeSelectDessin();
  } else {
    // The model tells a new element (dropped) from what is under
    // modification (its stored state again, a frame its values).
    CouperLigneBtn->setChecked(false);
    AbandonneElement(!prepare);
  }
  FermeGroupesEcart();
  GereSauveBtn();
  if (TypeDeSaisie == T::tsTexteCourbe) TypeDeSaisie = T::tsTexte;
  ContexteEditor().Texte.TexteSurCourbe = false;
  Noyau().FilAlaPatteOff();
  // The editing has ended before a new element's mode is prepared.
  Modele.FinEdition();
  if (prepare) PrepareModeDessin();
  ReGenereCompos(false);
  Noyau().Repeint();
}

// --- The one end of an editing -------------------------------------------------------------------------

bool TFicheDessinManu::EditionEnCours() const {
  return Modele.EditionEnCours() || !SelectGrBox->isHidden() || CaleNoteActif || RecalEnCours;
}

void TFicheDessinManu::AbandonneEdition() {
  // The shots of a part chosen again: back to the part's modification, which
  // the abandon then closes; its transfer group given up the same way.
  if (Modele.Ecart().RectifEnCours() && TypeDeSaisie == T::tsEcart) QuitteChoixVisees();
  if (GroupeTransfertVisible()) AbandonTransfertEcartBtnClick();
  if (Modele.EditionEnCours() || Noyau().PlusieursSelectes())
    AbandonBtnClick(FermerBtn);
  if (!SelectGrBox->isHidden()) AbandonSelectBtnClick();
}

void TFicheDessinManu::TermineEdition() {
  AbandonneEdition();
  // A new background waiting for its points goes; a recalibration stops.
  if (CaleNoteActif) AjoutNoteBtnClick(AjoutNoteBtn);
  if (RecalEnCours) RecaleNoteBtnClick(RecalNoteBtn);
}

// --- Buttons -------------------------------------------------------------------------------------------------

void TFicheDessinManu::GereBoutons() {
  const TReglagesTexte& t = ContexteEditor().Texte;
  const drawing::TDessinDeplacable* d = ObjetDeplacable();
  bool valid = false;
  if (Modele.RemplissageEnCours() && NouvelObjetRempli) {
    valid = NouvelObjetRempli->TestEstFerme();
  } else if (Modele.SaisieDeplace && d) {
    if (TypeDeSaisie == T::tsTexte && t.TexteAvecFleche)
      valid = d->NombrePoints() == 3 && d->EstFixe;
    else
      valid = d->EstFixe;
  } else {
    valid = Noyau().ObjetEnCours && NouvelObjetDessin && NouvelObjetDessin->EstValidable();
  }
  ValidBtn->setEnabled(valid);
  if (Modele.RemplissageEnCours() && NouvelObjetRempli)
    EffaceBtn->setEnabled(NouvelObjetRempli->EstEffacable() && !Modele.SelectPoly());
  else if (TypeDeSaisie == T::tsTexte || TypeDeSaisie == T::tsTexteCourbe)
    EffaceBtn->setEnabled(Noyau().ObjetEnCours && d && d->EstFixe);
  else
    EffaceBtn->setEnabled(valid);
  PoubelButon->setEnabled(ObjetDessinSelecte != nullptr);
  AbandonBtn->setEnabled(Noyau().ObjetEnCours || Modele.RemplissageEnCours());
  // The line cut belongs to the modification of an existing line, once.
  const TEtatsEdition& e = Modele.Etats();
  const auto* ligne = dynamic_cast<const drawing::TDessinLigne*>(NouvelObjetDessin);
  if (Modele.ModifieExistant() && TypeDeSaisie == T::tsLigne && ligne && ligne->NombrePoints() > 1) {
    CouperLigneBtn->setVisible(true);
    CouperLigneBtn->setEnabled(e.LigneCoupee == nullptr);
    PoubelButon->setEnabled(CouperLigneBtn->isEnabled());
  } else {
    CouperLigneBtn->setChecked(false);
    CouperLigneBtn->setVisible(false);
  }
  if (e.CoupeLigneActive)
    for (QToolButton* b : {ValidBtn, EffaceBtn, AbandonBtn, PoubelButon}) b->setEnabled(false);
  // Several objects selected: tied again or deleted together.
  if (Noyau().PlusieursSelectes()) {
    ValidBtn->setEnabled(true);
    AbandonBtn->setEnabled(true);
    PoubelButon->setEnabled(Noyau().ListeObjetsSelectes.size() > 1);
  }
  if (Modele.RemplissageEnCours())
    ValidLigneBtn->setEnabled(Noyau().ObjetEnCours && NouvelObjetDessin && NouvelObjetDessin->EstValidable());
  else
    NouvelleLigneBtn->setChecked(false);
  GereSauveBtn();
}

// --- Movable objects ---------------------------------------------------------------------------------------

void TFicheDessinManu::TourneObjet(bool sens) {
  if (!Noyau().DessinDeplTmp) return;
  Noyau().DessinDeplTmp->Tourne(sens);
  // A text along a curve keeps its one point until it is fixed.
  if (!dynamic_cast<drawing::TTexteSurLigne*>(Noyau().DessinDeplTmp)) Noyau().DessinDeplTmp->CalculePointsDeplacable();
  RedessineObjetEnCours();
}

void TFicheDessinManu::DimensionneObjet(bool agrandit) {
  if (!Noyau().DessinDeplTmp) return;
  Noyau().DessinDeplTmp->Dimension(agrandit);
  if (!dynamic_cast<drawing::TTexteSurLigne*>(Noyau().DessinDeplTmp)) Noyau().DessinDeplTmp->CalculePointsDeplacable();
  // A text grows or shrinks by its font: the next text takes it.
  if (auto* texte = dynamic_cast<drawing::TDessinTexte*>(Noyau().DessinDeplTmp); texte && texte == NouvelObjetDessin) {
    ContexteEditor().Texte.FonteSaisie = texte->tdFonte;
    editNomFonte->setText(texte->tdFonte ? QString::fromStdString(texte->tdFonte->DesignMotif) : QString());
  }
  RedessineObjetEnCours();
}

}  // namespace editor
