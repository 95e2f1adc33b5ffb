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

bool EstModeDeplace(T mode) { return mode == T::tsSymbole || mode == T::tsTexte || mode == T::tsInfoTopo; }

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
    if (TypeDeSaisie != T::tsSymbole) DerMotifEnCours = courant;
  }
  DessineApercuMotif();
  if (fonte) {
    const drawing::TFontObjetType* f = ContexteEditor().Texte.FonteSaisie;
    editNomFonte->setText(f ? QString::fromStdString(f->DesignMotif) : QString());
  }
  GereSauveBtn();
  // A drawing without a scale gets one before its first element.
  if (!(motif || fonte) || demandeEchelle_ || foundation::EstDessinCoupe() || EditionEcartOuverte || !LeDessinUtile ||
      LeDessinUtile->EchelleDessin >= 1)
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
  if (TypeDeSaisie != T::tsSymbole) DerMotifEnCours = *courant;
  DessineApercuMotif();
  if (!AbandonBtn->isEnabled()) {
    PrepareModeDessin();
    return;
  }
  // The element in progress takes the pattern at once.
  const auto* trait = dynamic_cast<const drawing::TDefObjetTrait*>(*courant);
  if (RemplissageEnCours && NouvelObjetRempli) {
    NouvelObjetRempli->ChangeMotif(trait);
    LeCalque(odDessin).CalqueModifie = true;
    RedessineVue();
  } else if (auto* symbole = dynamic_cast<drawing::TDessinSymbole*>(NouvelObjetDessin)) {
    symbole->Symbole = dynamic_cast<drawing::TDefSymbole*>(*courant);
  } else if (NouvelObjetDessin) {
    NouvelObjetDessin->ObjetMotif = trait;
    NouvelObjetDessin->EstVisible = trait != nullptr;
    // A dressing style goes to its own layer.
    if (TypeDeSaisie == T::tsLigne && trait) {
      CalqueDessin = &LeCalque(trait->estHabillage() ? odHabillage : odDessin);
      NouvelObjetDessin->CalqueObjet = CalqueDessin;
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
  RendSelectable(views::EnsembleTypes({odPtLever}));
  survey::TPointSpeleo* station = nullptr;
  ChercheObjetProcheDans(XSourisVd, YSourisVd, RayonAccrocheLoc(), ResultatProche);
  const bool dansRayon = ResultatProche.D > -1 && ResultatProche.D < RayonAccrocheLoc();
  if (dansRayon && foundation::ContexteFoundation().Vue.EchelleFontes > 0) {
    // The shot's end nearer to the click, the second on a tie.
    const drawing::TPointAxe* p1 = ResultatProche.Pt1;
    const drawing::TPointAxe* p2 = ResultatProche.Pt2;
    const double d1 = p1 ? Distance(p1->PointLoc(), DerPointClique) : -1;
    const double d2 = p2 ? Distance(p2->PointLoc(), DerPointClique) : -1;
    const double rayon = RayonAccrocheLoc();
    if (p2 && d2 <= rayon && (!p1 || d2 <= d1))
      station = p2->PointRef;
    else if (p1 && d1 <= rayon)
      station = p1->PointRef;
  }
  RestoreSelectable();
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
  SimuleClic(XSourisVd, YSourisVd);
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
  SimuleClic(XSouris, YSouris);
}

void TFicheDessinManu::OuvreTexteEnCours() {
  auto* texte = dynamic_cast<drawing::TDessinTexte*>(NouvelObjetDessin);
  if (!texte) return;
  // Vertex mode belongs to modifications; it is left first.
  if (TypeDeSaisie == T::tsTexteCourbe) ContexteEditorWindows().Etats.ModeSommets = false;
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

void TFicheDessinManu::AccrocheAuCompo() {
  if (RayonAccroche() <= 0) return;
  if (const drawing::TPointCompo* compo = CompoProche(XSourisVd, YSourisVd, RayonAccrocheLoc()))
    DerPointClique = compo->PtLoc();
}

void TFicheDessinManu::SimuleClic(int32_t x, int32_t y) {
  EtatTouches t;
  BaseDessinMouseDown(Bouton::Gauche, t, x, y);
  BaseDessinClick();
  BaseDessinMouseUp(Bouton::Gauche, t, x, y);
}

drawing::TDessinDeplacable* TFicheDessinManu::ObjetDeplacable() const {
  return dynamic_cast<drawing::TDessinDeplacable*>(NouvelObjetDessin);
}

void TFicheDessinManu::CreeObjetDessin() {
  TReglagesEditeur& r = ContexteEditorWindows().Reglages;
  const TReglagesTexte& t = ContexteEditor().Texte;
  std::unique_ptr<drawing::TDessinBasique> objet;
  drawing::TypeObjetDessin calque = odDessin;
  switch (TypeDeSaisie) {
    case T::tsTexte:
    case T::tsInfoTopo: {
      const bool courbe = TypeDeSaisie == T::tsTexte && t.TexteSurCourbe;
      std::unique_ptr<drawing::TDessinTexte> texte;
      if (courbe) {
        auto surLigne = std::make_unique<drawing::TTexteSurLigne>();
        surLigne->EchelleDessinInitial = foundation::ContexteFoundation().Vue.EchelleFontes;
        texte = std::move(surLigne);
      } else {
        texte = std::make_unique<drawing::TDessinTexte>();
      }
      texte->tdTexte = r.TexteSaisi;
      texte->tdEstHoriz = t.TexteHoriz;
      texte->tdTypeFleche = t.TypeFlecheTexte;
      texte->tdFonte = t.FonteSaisie;
      texte->tdAlignTexte = static_cast<int8_t>(t.AlignementTexte);
      if (courbe) texte->tdTypeInfo = -2;
      if (TypeDeSaisie == T::tsInfoTopo) {
        texte->tdTypeInfo = r.TypeInfoTopo - 1;
        if (r.TypeInfoTopo == 4) {
          texte->tdEstPolygo = true;
          texte->tdPointPolyRef = r.PointInfoTopo;
        }
      }
      texte->InitObjet(XSourisVd, YSourisVd);
      objet = std::move(texte);
      calque = odTexte;
      break;
    }
    case T::tsLigne: {
      const auto* trait = dynamic_cast<const drawing::TDefObjetTrait*>(r.TraitCourant);
      if (trait && trait->estFerme())
        objet = std::make_unique<drawing::TDessinFerme>(trait);
      else
        objet = std::make_unique<drawing::TDessinLigne>(trait);
      calque = trait && trait->estHabillage() ? odHabillage : odDessin;
      break;
    }
    case T::tsSymbole: {
      auto symbole = std::make_unique<drawing::TDessinSymbole>(dynamic_cast<drawing::TDefSymbole*>(r.SymboleCourant));
      symbole->InitObjet(XSourisVd, YSourisVd);
      // The size and direction of the last symbol placed.
      if (r.DerLongSymbole > 0 && !(symbole->Symbole && symbole->Symbole->DimFixe())) {
        symbole->Long = r.DerLongSymbole;
        symbole->Orient = r.DerOrientSymbole;
      }
      symbole->CalculePointsDeplacable();
      objet = std::move(symbole);
      calque = odHabillage;
      break;
    }
    case T::tsRemplir: {
      if (!RemplissageEnCours) {
        auto rempli =
            std::make_unique<drawing::TDessinRemplissage>(dynamic_cast<const drawing::TDefObjetTrait*>(r.RempliCourant));
        rempli->DessinEnCours = true;
        NouvelObjetRempli = static_cast<drawing::TDessinRemplissage*>(AjouteObjetDessin(odDessin, std::move(rempli)));
        RemplissageEnCours = true;
      }
      auto ligne = std::make_unique<drawing::TDessinLigne>();
      ligne->ObjetRempliParent = NouvelObjetRempli;
      ligne->CreationEnCours = true;
      NouvelObjetRempli->ListeLignes.push_back(ligne.get());
      LeCalque(odDessin).CalqueModifie = true;
      objet = std::move(ligne);
      break;
    }
    default:
      return;
  }
  SaisieDeplace = EstModeDeplace(TypeDeSaisie);
  CalqueDessin = &LeCalque(calque);
  objet->DessinEnCours = true;
  NouvelObjetDessin = objet.get();
  NouvelObjetDonnees = nullptr;
  ObjetEnCours = true;
  // Out of its layer while it is edited: the layer keeps its picture.
  InitModif(AjouteObjetDessin(calque, std::move(objet)));
  if (SaisieDeplace) {
    DessinDeplTmp = ObjetDeplacable();
  } else {
    DessinDeplTmp = nullptr;
    FilAlaPatteOn();
  }
}

void TFicheDessinManu::ClicDessin() {
  // The click that is taken: a point, or the movable object fixed.
  bool prend = false;
  if (ObjetEnCours && NouvelObjetDessin) {
    drawing::TDessinDeplacable* d = SaisieDeplace ? ObjetDeplacable() : nullptr;
    if (d) {
      const bool fleche = TypeDeSaisie == T::tsTexte && ContexteEditor().Texte.TexteAvecFleche;
      prend = !d->EstFixe || (fleche && d->NombrePoints() < 3);
    } else {
      prend = ClickDeplace;
    }
  } else {
    if (TypeDeSaisie == T::tsInfoTopo && ContexteEditorWindows().Reglages.TexteSaisi.empty()) {
      ChoixPointInfoTopo();
      return;
    }
    CreeObjetDessin();
    if (!NouvelObjetDessin) return;
    if (SaisieDeplace) {
      // The movable object now follows the mouse; the next click fixes it.
      GereBoutons();
      RedessineObjetEnCours();
      return;
    }
    prend = true;
  }
  if (!prend) return;
  if (pointForce_) DerPointClique = pointForceVal_;
  AccrocheAuCompo();
  drawing::TDessinDeplacable* d = SaisieDeplace ? ObjetDeplacable() : nullptr;
  if (d && !d->EstFixe) {
    // Fixed where the mouse put it.
    d->Deplace(XSourisVd, YSourisVd);
    auto* courbe = dynamic_cast<drawing::TTexteSurLigne*>(d);
    if (courbe) {
      // The curve's first point; the next clicks give the others.
      courbe->PointsList.resize(1);
      courbe->PointsList[0].FixePosition(static_cast<int32_t>(std::lround(d->PtCentre.X)),
                                         static_cast<int32_t>(std::lround(d->PtCentre.Y)));
    } else {
      d->CalculePointsDeplacable();
    }
    d->EstFixe = true;
    if (courbe) {
      TypeDeSaisie = T::tsTexteCourbe;
      SaisieDeplace = false;
      DessinDeplTmp = nullptr;
      DerPointClique = courbe->PointsList[0].PointLoc();
    }
  } else {
    // Two clicks at one drawing position make one point.
    const drawing::TPointDeBase* dernier = NouvelObjetDessin->PointDuBout();
    if (!d && dernier && dernier->PointLoc() == DerPointClique) return;
    NouvelObjetDessin->AjoutePoint(DerPointClique);
  }
  GereBoutons();
  RedessineObjetEnCours();
  if (!SaisieDeplace) InitFilAlaPatte(DerPointClique.X, DerPointClique.Y);
  // The temporary snap serves the first point only.
  if (AccrocheTmpBtn->isChecked() && SensiActive) {
    SensiActive = false;
    AfficheAccroche = false;
    CercleAccroche = {};
    FixeRayonAccroche(0);
    Repeint();
  }
}

void TFicheDessinManu::RedessineObjetEnCours() {
  if (ObjetEdite) AfficheModif();
  else Repeint();
}

void TFicheDessinManu::FermeLigne() {
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (TypeDeSaisie != T::tsLigne || !ObjetEnCours || !ligne || ligne->NombrePoints() <= 2) return;
  // A click at the first point, whether it is on screen or not: its pixel
  // for the snap, its own drawing position for the point.
  const foundation::TPoint premier = ligne->UnPointDeBase(0).PointLoc();
  const foundation::TPoint ecran = foundation::DessinVersEcran(premier);
  struct Force {
    bool& b;
    explicit Force(bool& f) : b(f) { b = true; }
    ~Force() { b = false; }
  } force(pointForce_);
  pointForceVal_ = premier;
  SimuleClic(ecran.X, ecran.Y);
}

void TFicheDessinManu::ClicAccroche() {
  // One click at the mouse snapped with the chosen radius, whatever the snap
  // buttons say.
  FixeRayonAccroche(LastSensibilite);
  struct Remet {
    TFicheDessinManu& f;
    ~Remet() { f.FixeRayonAccroche(f.SensiActive ? f.LastSensibilite : 0); }
  } remet{*this};
  SimuleClic(XSouris, YSouris);
}

// --- Fills ---------------------------------------------------------------------------------------------------

void TFicheDessinManu::FinitLigneRemplie() {
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (!RemplissageEnCours || !ligne) return;
  ligne->DessinEnCours = false;
  ObjetEnCours = false;
  // Back into its layer.
  if (ObjetEdite == ligne) FinModif(true);
  NouvelObjetDessin = nullptr;
  FilAlaPatteOff();
  LeCalque(odDessin).CalqueModifie = true;
}

void TFicheDessinManu::EnleveLigneRemplie(drawing::TDessinLigne* ligne) {
  if (!ligne) return;
  if (NouvelObjetRempli) std::erase(NouvelObjetRempli->ListeLignes, ligne);
  if (NouvelObjetDessin == ligne) {
    NouvelObjetDessin = nullptr;
    ObjetEnCours = false;
    FilAlaPatteOff();
  }
  // A line of a fill under modification that has a stored element is only
  // put aside: the abandon brings it back.  Another is freed by the end of
  // its modification display, or by its layer.
  if (ContexteEditorWindows().Etats.EditionObjetExistant && ligne->ElementMontre()) {
    if (ObjetEdite == ligne) FinModif(true);
    if (auto sortie = SortObjetDessin(ligne)) lignesSorties_.push_back(std::move(sortie));
  } else if (ObjetEdite == ligne) {
    FinModif(false);
  } else {
    SupprimeObjetDessin(ligne);
  }
  LeCalque(odDessin).CalqueModifie = true;
}

void TFicheDessinManu::NouvelleLigneBtnClick() {
  SelectPoly = false;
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
  RedessineVue();
}

void TFicheDessinManu::SelectPolyBtnClick() {
  // The line in progress is finished, or dropped when it is too short.
  if (auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin); RemplissageEnCours && ligne) {
    const bool validable = ligne->EstValidable();
    FinitLigneRemplie();
    if (!validable) EnleveLigneRemplie(ligne);
  }
  FilAlaPatteOff();
  ValidLigneBtn->setEnabled(false);
  EffaceBtn->setEnabled(false);
  SelectPolyBtn->setChecked(true);
  NouvelleLigneBtn->setChecked(false);
  SelectPoly = true;
  if (!AccrocheTmpBtn->isChecked()) SensiActiveBtn->setChecked(true);
  SensiActiveBtnClick();
  GereBoutons();
  RedessineVue();
}

void TFicheDessinManu::ClicSelectPoly() {
  // Only the lines of the drawing are picked.
  RendSelectable(views::EnsembleTypes({odDessin}));
  ChercheObjetProcheDans(XSourisVd, YSourisVd, RayonAccrocheLoc(), ResultatProche);
  RestoreSelectable();
  if (ResultatProche.D < 0 || ResultatProche.D > RayonAccrocheLoc()) return;
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(ResultatProche.ObjetProche);
  if (!ligne || dynamic_cast<drawing::TDessinFerme*>(ligne)) return;
  if (!RemplissageEnCours) {
    auto rempli = std::make_unique<drawing::TDessinRemplissage>(
        dynamic_cast<const drawing::TDefObjetTrait*>(ContexteEditorWindows().Reglages.RempliCourant));
    rempli->DessinEnCours = true;
    NouvelObjetRempli = static_cast<drawing::TDessinRemplissage*>(AjouteObjetDessin(odDessin, std::move(rempli)));
    RemplissageEnCours = true;
  }
  std::vector<drawing::TDessinLigne*>& lignes = NouvelObjetRempli->ListeLignes;
  if (NouvelObjetRempli->ACree(ligne)) {
    // A line of the fill's own has no other existence: picked out, it goes.
    EnleveLigneRemplie(ligne);
  } else if (std::find(lignes.begin(), lignes.end(), ligne) != lignes.end()) {
    std::erase(lignes, ligne);
  } else {
    lignes.push_back(ligne);
  }
  LeCalque(odDessin).CalqueModifie = true;
  GereBoutons();
  RedessineVue();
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
    if (ObjetEdite == ligne) {
      ligne->PointsList.pop_back();
      ligne->CourbeBezier.clear();
      ligne->EnveloppeModifiee = true;
    } else {
      // The line before becomes the line in progress again.
      NouvelObjetDessin = ligne;
      ligne->DessinEnCours = true;
      ObjetEnCours = true;
      SelectPoly = false;
      NouvelleLigneBtn->setChecked(true);
      SelectPolyBtn->setChecked(false);
      InitModif(ligne);
    }
    const drawing::TPointDeBase* dernier = ligne->PointDuBout();
    InitFilAlaPatte(dernier->XLoc, dernier->YLoc);
    LeCalque(odDessin).CalqueModifie = true;
    AfficheModif();
    return;
  }
}

// --- Validation -------------------------------------------------------------------------------------------

void TFicheDessinManu::RattachePoint2Visee(drawing::TPointDessin& APtDessin) {
  APtDessin.XYReel();
  if (!LeDessinUtile) return;
  const drawing::TViseesDeRef visees = LeDessinUtile->ViseesDeRef();
  GardeAccrocheVisees accroche(visees, ToutesAccrochables);
  APtDessin.ChercheViseeRef(visees);
}

void TFicheDessinManu::RattacheObjets2Visee() {
  if (LeDessinUtile) {
    const drawing::TViseesDeRef visees = LeDessinUtile->ViseesDeRef();
    drawing::GardeIndexVisees index;
    GardeAccrocheVisees accroche(visees, ToutesAccrochables);
    for (drawing::TObjetDessin* o : ListeObjetsSelectes) {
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
  AbandonBtnClick(nullptr);
}

void TFicheDessinManu::AjoutePointsLies(const drawing::TDessinBasique& objet, drawing::TObjetDonneesBasique& element) {
  // The shots' ends indexed once for all the points (the shots do not
  // change meanwhile): each point finds its shot without a scan.
  drawing::GardeIndexVisees index;
  for (const drawing::TPointDeBase& p : objet.PointsList) {
    auto point = std::make_unique<drawing::TPointDessin>();
    point->XLoc = p.XLoc;
    point->YLoc = p.YLoc;
    point->PointOk = true;
    RattachePoint2Visee(*point);
    element.Points.Add(std::move(point));
  }
  element.EchelleInitiale = objet.CoeffEchelleDessin;
}

void TFicheDessinManu::RemplacePointsLies(const drawing::TDessinBasique& objet,
                                          drawing::TObjetDonneesBasique& element) {
  // Tied on a scratch element first: a failure leaves the element as it was.
  drawing::TObjetDonneesBasique lies;
  AjoutePointsLies(objet, lies);
  element.Points.Clear();
  for (auto& p : lies.Points.ExtraitTout()) element.Points.Add(std::move(p));
  element.EchelleInitiale = lies.EchelleInitiale;
}

void TFicheDessinManu::DonneAttributs(drawing::TDessinBasique& objet, drawing::TObjetDonneesBasique& element) {
  if (auto* texte = dynamic_cast<drawing::TDessinTexte*>(&objet)) {
    auto* e = dynamic_cast<drawing::TObjetTexte*>(&element);
    if (!e) return;
    e->UnTexte = texte->tdTexte;
    e->Horiz = texte->tdEstHoriz;
    e->TypeFleche = texte->tdTypeFleche;
    e->MotifDessin = texte->tdFonte;
    e->CoeffTexte = texte->EchelleTexte;
    e->Alignement = texte->tdAlignTexte;
    e->TypeInfo = texte->tdTypeInfo;
    if (TypeDeSaisie == T::tsInfoTopo) {
      e->PointDeRef = ContexteEditorWindows().Reglages.PointInfoTopo;
      e->Horiz = true;
    }
  } else if (auto* symbole = dynamic_cast<drawing::TDessinSymbole*>(&objet)) {
    element.MotifDessin = symbole->Symbole;
  } else if (objet.EstVisible) {
    element.MotifDessin = const_cast<drawing::TDefObjetTrait*>(objet.ObjetMotif);
  }
}

void TFicheDessinManu::ValideObjet() {
  if (RemplissageEnCours) {
    ValideRemplissage();
    return;
  }
  drawing::TDessinBasique* objet = NouvelObjetDessin;
  if (!objet) return;
  objet->DessinEnCours = false;
  TReglagesEditeur& r = ContexteEditorWindows().Reglages;
  TReglagesTexte& t = ContexteEditor().Texte;
  // The movable objects' points where they were last drawn.
  auto* deplacable = ObjetDeplacable();
  auto* texte = dynamic_cast<drawing::TDessinTexte*>(objet);
  if (deplacable && !dynamic_cast<drawing::TTexteSurLigne*>(objet)) deplacable->CalculePointsDeplacable();
  objet->CoeffEchelleDessin = foundation::ContexteFoundation().Vue.EchelleVue;
  // An element under modification keeps its stored element, whose points
  // are made again; a new one gets one of the mode's class.  Either is
  // complete before anything is stored.
  drawing::TObjetDonneesBasique* existant =
      ContexteEditorWindows().Etats.EditionObjetExistant ? objet->ElementMontre() : nullptr;
  std::unique_ptr<drawing::TObjetDonneesBasique> element;
  if (existant) {
    RemplacePointsLies(*objet, *existant);
  } else {
    if (texte)
      element = std::make_unique<drawing::TObjetTexte>();
    else if (dynamic_cast<drawing::TDessinSymbole*>(objet))
      element = std::make_unique<drawing::TObjetDonneesSymbole>();
    else
      element = std::make_unique<drawing::TObjetDonneesBasique>();
    AjoutePointsLies(*objet, *element);
  }
  DonneAttributs(*objet, existant ? *existant : *element);
  // Stored: the display object back in its layer, tied to its element.
  objet->Selecte = false;
  if (ObjetEdite == objet) FinModif(true);
  if (!existant) {
    drawing::TObjetDonneesBasique* stocke = LesDonneesDessin()->AjouteDonneesDessin(std::move(element));
    objet->LieElement(stocke);
  }
  NouvelObjetDonnees = objet->ElementMontre();
  if (!deplacable && objet->CalqueObjet) objet->CalqueObjet->CalqueModifie = true;
  if (texte) {
    if (texte->tdTypeInfo == 3) {
      texte->tdEstPolygo = true;
      texte->tdPointPolyRef = r.PointInfoTopo;
    }
    // A new plain or curve text gives the next ones its settings.
    if (!existant && texte->tdTypeInfo < 0 && !ContexteEditorWindows().Etats.TexteSVGEnCours) {
      t.DerTexteSurCourbe = texte->tdTypeInfo == -2;
      t.DerTexteAvecFleche = texte->NombrePoints() > 2;
      t.DerTexteHoriz = texte->tdEstHoriz;
      t.DerTypeFleche = texte->tdTypeFleche;
      t.DerAlignement = texte->tdAlignTexte;
      if (texte->tdFonte) r.FonteCourante = texte->tdFonte;
    }
  }
  if (auto* symbole = dynamic_cast<drawing::TDessinSymbole*>(objet)) {
    r.DerLongSymbole = symbole->Long;
    r.DerOrientSymbole = symbole->Orient;
  }
  NouvelObjetDessin = nullptr;
  DessinDeplTmp = nullptr;
}

void TFicheDessinManu::ValideRemplissage() {
  drawing::TDessinRemplissage* rempli = NouvelObjetRempli;
  if (!rempli) return;
  auto* existant = ContexteEditorWindows().Etats.EditionObjetExistant
                       ? dynamic_cast<drawing::TObjetDonneesRemplir*>(rempli->ElementMontre())
                       : nullptr;
  // A line of the fill's own too short to be a line goes.
  std::vector<drawing::TDessinLigne*> courtes;
  for (drawing::TDessinLigne* l : rempli->ListeLignes)
    if (rempli->ACree(l) && !l->EstValidable()) courtes.push_back(l);
  for (drawing::TDessinLigne* l : courtes) EnleveLigneRemplie(l);
  // Every element, complete, before anything is stored: the fill's own
  // lines (new ones get an element, the others' points are made again),
  // then the fill over all its lines in their order.
  const double echelle = foundation::ContexteFoundation().Vue.EchelleVue;
  std::vector<std::pair<drawing::TDessinLigne*, std::unique_ptr<drawing::TObjetDonneesBasique>>> lignes;
  for (drawing::TDessinLigne* l : rempli->ListeLignes) {
    if (!rempli->ACree(l)) continue;
    auto e = std::make_unique<drawing::TObjetDonneesBasique>();
    l->CoeffEchelleDessin = echelle;
    AjoutePointsLies(*l, *e);
    lignes.emplace_back(l, std::move(e));
  }
  std::unique_ptr<drawing::TObjetDonneesRemplir> element;
  if (!existant) {
    element = std::make_unique<drawing::TObjetDonneesRemplir>();
    element->EchelleInitiale = echelle;
  }
  drawing::TObjetDonneesRemplir& cible = existant ? *existant : *element;
  drawing::TListeDonneesDessin& liste = *LesDonneesDessin();
  // The lines the fill had and has no more: out of it; those it made, and
  // that no other fill uses, go with their elements.
  for (drawing::TDessinLigne* l : LignesARestaurer) {
    if (std::find(rempli->ListeLignes.begin(), rempli->ListeLignes.end(), l) != rempli->ListeLignes.end()) continue;
    if (!rempli->ACree(l)) continue;
    const std::vector<drawing::TDessinRemplissage*> autres = RemplisProprio(*l);
    const auto autre = std::find_if(autres.begin(), autres.end(), [rempli](auto* f) { return f != rempli; });
    if (autre != autres.end()) {
      l->ObjetRempliParent = *autre;
      continue;
    }
    if (drawing::TObjetDonneesBasique* e = l->ElementMontre()) e->effacer = true;
    const auto sortie = std::find_if(lignesSorties_.begin(), lignesSorties_.end(),
                                     [l](const auto& o) { return o.get() == l; });
    if (sortie != lignesSorties_.end())
      lignesSorties_.erase(sortie);
    else
      SupprimeObjetDessin(l);
  }
  lignesSorties_.clear();
  for (auto& [l, e] : lignes) {
    l->ObjetMotif = nullptr;
    l->CreationEnCours = false;
    l->DessinEnCours = false;
    if (drawing::TObjetDonneesBasique* stocke = l->ElementMontre()) {
      stocke->Points.Clear();
      for (auto& p : e->Points.ExtraitTout()) stocke->Points.Add(std::move(p));
      stocke->EchelleInitiale = e->EchelleInitiale;
    } else {
      l->LieElement(liste.AjouteDonneesDessin(std::move(e)));
    }
  }
  cible.MotifDessin = ContexteEditorWindows().Reglages.RempliCourant;
  cible.ListePoly.clear();
  for (drawing::TDessinLigne* l : rempli->ListeLignes)
    if (l && l->ElementMontre()) cible.ListePoly.push_back(l->ElementMontre());
  rempli->DessinEnCours = false;
  rempli->Selecte = false;
  if (element) rempli->LieElement(liste.AjouteDonneesDessin(std::move(element)));
  NouvelObjetDonnees = rempli->ElementMontre();
  LeCalque(odDessin).CalqueModifie = true;
  RemplissageEnCours = false;
  NouvelObjetRempli = nullptr;
  NouvelObjetDessin = nullptr;
  LignesARestaurer.clear();
}

void TFicheDessinManu::ValidBtnClick() {
  TEtatsEdition& e = ContexteEditorWindows().Etats;
  if (e.RectifCoupe) {
    ValideCadreCoupe();
    return;
  }
  // A line cut: its second half tied first; stored once the line cut is.
  std::unique_ptr<drawing::TObjetDonneesBasique> moitie;
  std::vector<drawing::TDessinRemplissage*> remplisCoupes;
  if (e.LigneCoupee) {
    moitie = PrepareLigneCoupee();
    if (auto* l = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin)) remplisCoupes = RemplisProprio(*l);
  }
  // Several objects selected: their points tied again.
  if (PlusieursSelectes()) {
    RattacheObjets2Visee();
    return;
  }
  if (!ObjetEnCours && !RemplissageEnCours) return;
  if (RemplissageEnCours && ObjetEnCours) FinitLigneRemplie();
  ObjetEnCours = false;
  FilAlaPatteOff();
  SaisieDeplace = false;
  ValideObjet();
  if (moitie) AjouteLigneCoupee(std::move(moitie), remplisCoupes);
  SauveBtnOK();
  if (TypeDeSaisie == T::tsTexteCourbe) {
    TypeDeSaisie = T::tsTexte;
    ContexteEditor().Texte.TexteSurCourbe = false;
  }
  const bool existant = e.EditionObjetExistant;
  e.EditionObjetExistant = false;
  e.DoubleClicBloque = e.CoupeLigneActive = false;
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
  if (RemplissageEnCours) {
    EffaceDansRemplissage();
  } else if (drawing::TDessinBasique* objet = NouvelObjetDessin; objet && ObjetEnCours) {
    drawing::TDessinDeplacable* d = SaisieDeplace ? ObjetDeplacable() : nullptr;
    auto* texte = dynamic_cast<drawing::TDessinTexte*>(objet);
    if (d && d->NombrePoints() < 3) {
      // Unfixed: it follows the mouse again.
      if (texte) d->Long = texte->GetTailleTexte();
      d->EstFixe = false;
      DessinDeplTmp = d;
      FilAlaPatteOff();
    } else if (TypeDeSaisie == T::tsTexteCourbe && objet->NombrePoints() == 1) {
      TypeDeSaisie = T::tsTexte;
      SaisieDeplace = true;
      if (auto* dd = ObjetDeplacable()) {
        dd->EstFixe = false;
        DessinDeplTmp = dd;
      }
      FilAlaPatteOff();
    } else if (objet->NombrePoints() > 0) {
      objet->PointsList.pop_back();
      if (auto* l = dynamic_cast<drawing::TDessinLigne*>(objet)) l->CourbeBezier.clear();
      objet->EnveloppeModifiee = true;
      if (!SaisieDeplace) {
        if (const drawing::TPointDeBase* dernier = objet->PointDuBout())
          InitFilAlaPatte(dernier->XLoc, dernier->YLoc);
        else
          FilAlaPatteOff();
      }
    }
    RedessineObjetEnCours();
  }
  ContexteEditorWindows().Etats.CoupeLigneActive = false;
  GereBoutons();
  ReGenereCompos(false);
}

void TFicheDessinManu::OublieEnCours() {
  ObjetEnCours = false;
  NouvelObjetDessin = nullptr;
  NouvelObjetDonnees = nullptr;
  DessinDeplTmp = nullptr;
  SaisieDeplace = false;
  FilAlaPatteOff();
}

void TFicheDessinManu::AbandonneElement(bool redessine) {
  ObjetEnCours = false;
  if (RemplissageEnCours && NouvelObjetRempli) {
    drawing::TDessinRemplissage* rempli = NouvelObjetRempli;
    // Its own lines go; the lines it picked stay as they were.
    std::vector<drawing::TDessinLigne*> creees;
    for (drawing::TDessinLigne* l : rempli->ListeLignes)
      if (rempli->ACree(l)) creees.push_back(l);
    for (drawing::TDessinLigne* l : creees) EnleveLigneRemplie(l);
    rempli->ListeLignes.clear();
    LeCalque(odDessin).SupprimeObjet(rempli);
    LeCalque(odDessin).CalqueModifie = true;
  } else if (NouvelObjetDessin) {
    if (ObjetEdite == NouvelObjetDessin)
      FinModif(false);
    else if (NouvelObjetDessin->CalqueObjet)
      NouvelObjetDessin->CalqueObjet->SupprimeObjet(NouvelObjetDessin);
  }
  if (ObjetEdite) FinModif(false);
  RemplissageEnCours = false;
  NouvelObjetRempli = nullptr;
  OublieEnCours();
  if (TypeDeSaisie == T::tsTexteCourbe) TypeDeSaisie = T::tsTexte;
  ContexteEditor().Texte.TexteSurCourbe = false;
  GereBoutons();
  if (redessine) RedessineVue();
}

void TFicheDessinManu::AbandonBtnClick(QObject* Sender) {
  TEtatsEdition& e = ContexteEditorWindows().Etats;
  // The mode prepared again redraws the view.
  const bool prepare =
      !e.EditionObjetExistant && Sender != FermerBtn && (ModeDessin() || TypeDeSaisie == T::tsTexteCourbe);
  if (PlusieursSelectes())
    DeSelectDessin();
  else if (e.EditionObjetExistant)
    AbandonModification();
  else
    AbandonneElement(!prepare);
  FermeGroupesEcart();
  GereSauveBtn();
  if (TypeDeSaisie == T::tsTexteCourbe) TypeDeSaisie = T::tsTexte;
  ContexteEditor().Texte.TexteSurCourbe = false;
  FilAlaPatteOff();
  if (e.EditionObjetExistant || Sender == FermerBtn)
    e.EditionObjetExistant = false;
  else if (prepare)
    PrepareModeDessin();
  e.RectifCoupe = e.DoubleClicBloque = e.CoupeLigneActive = false;
  ReGenereCompos(false);
  Repeint();
}

// --- Buttons -------------------------------------------------------------------------------------------------

void TFicheDessinManu::GereBoutons() {
  const TReglagesTexte& t = ContexteEditor().Texte;
  const drawing::TDessinDeplacable* d = ObjetDeplacable();
  bool valid = false;
  if (RemplissageEnCours && NouvelObjetRempli) {
    valid = NouvelObjetRempli->TestEstFerme();
  } else if (SaisieDeplace && d) {
    if (TypeDeSaisie == T::tsTexte && t.TexteAvecFleche)
      valid = d->NombrePoints() == 3 && d->EstFixe;
    else
      valid = d->EstFixe;
  } else {
    valid = ObjetEnCours && NouvelObjetDessin && NouvelObjetDessin->EstValidable();
  }
  ValidBtn->setEnabled(valid);
  if (RemplissageEnCours && NouvelObjetRempli)
    EffaceBtn->setEnabled(NouvelObjetRempli->EstEffacable() && !SelectPoly);
  else if (TypeDeSaisie == T::tsTexte || TypeDeSaisie == T::tsTexteCourbe)
    EffaceBtn->setEnabled(ObjetEnCours && d && d->EstFixe);
  else
    EffaceBtn->setEnabled(valid);
  PoubelButon->setEnabled(ObjetDessinSelecte != nullptr);
  AbandonBtn->setEnabled(ObjetEnCours || RemplissageEnCours);
  // The line cut belongs to the modification of an existing line, once.
  const TEtatsEdition& e = ContexteEditorWindows().Etats;
  const auto* ligne = dynamic_cast<const drawing::TDessinLigne*>(NouvelObjetDessin);
  if (e.EditionObjetExistant && TypeDeSaisie == T::tsLigne && ligne && ligne->NombrePoints() > 1) {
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
  if (PlusieursSelectes()) {
    ValidBtn->setEnabled(true);
    AbandonBtn->setEnabled(true);
    PoubelButon->setEnabled(ListeObjetsSelectes.size() > 1);
  }
  if (RemplissageEnCours)
    ValidLigneBtn->setEnabled(ObjetEnCours && NouvelObjetDessin && NouvelObjetDessin->EstValidable());
  else
    NouvelleLigneBtn->setChecked(false);
  GereSauveBtn();
}

// --- Movable objects ---------------------------------------------------------------------------------------

void TFicheDessinManu::TourneObjet(bool sens) {
  if (!DessinDeplTmp) return;
  DessinDeplTmp->Tourne(sens);
  // A text along a curve keeps its one point until it is fixed.
  if (!dynamic_cast<drawing::TTexteSurLigne*>(DessinDeplTmp)) DessinDeplTmp->CalculePointsDeplacable();
  RedessineObjetEnCours();
}

void TFicheDessinManu::DimensionneObjet(bool agrandit) {
  if (!DessinDeplTmp) return;
  DessinDeplTmp->Dimension(agrandit);
  if (!dynamic_cast<drawing::TTexteSurLigne*>(DessinDeplTmp)) DessinDeplTmp->CalculePointsDeplacable();
  // A text grows or shrinks by its font: the next text takes it.
  if (auto* texte = dynamic_cast<drawing::TDessinTexte*>(DessinDeplTmp); texte && texte == NouvelObjetDessin) {
    ContexteEditor().Texte.FonteSaisie = texte->tdFonte;
    editNomFonte->setText(texte->tdFonte ? QString::fromStdString(texte->tdFonte->DesignMotif) : QString());
  }
  RedessineObjetEnCours();
}

}  // namespace editor
