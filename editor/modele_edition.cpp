// The editing model: the element in progress is a display object taken out
// of its layer while it is edited (the core's ObjetEdite): the layers stay
// cached, the object is drawn over the drawing saved without it
// (AfficheModif), and the rubber line or the object following the mouse are
// the core's overlays.  Nothing is stored in the drawing before the
// validation, which builds every stored element first and only then adds
// them: an abandon, or an error on the way, leaves the drawing as it was.
#include "editor/modele_edition.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <utility>

#include "drawing/calque.h"
#include "drawing/def_symbole.h"
#include "drawing/deplacable.h"
#include "drawing/dessin_ferme.h"
#include "drawing/dessin_ligne.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/dessin_symbole.h"
#include "drawing/dessin_texte.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/fonte.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/objet_trait.h"
#include "drawing/point_compo.h"
#include "drawing/point_dessin.h"
#include "drawing/visees_dessin.h"
#include "editor/contexte_editor.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "views/noyau_visu_graphique.h"

namespace editor {

using enum drawing::TypeObjetDessin;
using T = TTypeDeSaisie;

namespace {

// The modes whose object is placed whole and follows the mouse until a click fixes it: symbol,
// text and topo info. CreeObjet copies this into SaisieDeplace, and Clic then fixes the object
// instead of adding points; line and fill modes add one point per click.
bool EstModeDeplace(T mode) { return mode == T::tsSymbole || mode == T::tsTexte || mode == T::tsInfoTopo; }

}  // namespace

// The hook lets the core call LibereCalques before it empties its layers, so the editing is ended
// and the selection dropped while the objects still exist.
TModeleEdition::TModeleEdition(views::TNoyauVisuGraphique& noyau, VueEdition& vue, TReglagesEditeur& reglages)
    : noyau_(noyau), vue_(vue), reglages_(reglages) {
  noyau_.AvantVidageCalques = [this] { LibereCalques(); };
}

// The hook is cleared so the core never calls into a model that is gone.
TModeleEdition::~TModeleEdition() { noyau_.AvantVidageCalques = nullptr; }

// The fills of the line's own layer whose line lists hold this line, found by scanning every drawn
// object of that layer; empty when the line has no layer. Valide uses it for a cut line, and
// ValideRemplissage uses it to find another fill that shares a line.
std::vector<drawing::TDessinRemplissage*> RemplisProprio(const drawing::TDessinLigne& ligne) {
  std::vector<drawing::TDessinRemplissage*> remplis;
  if (!ligne.CalqueObjet) return remplis;
  for (const auto& o : ligne.CalqueObjet->ObjetsDessines)
    if (auto* r = dynamic_cast<drawing::TDessinRemplissage*>(o.get()))
      if (std::find(r->ListeLignes.begin(), r->ListeLignes.end(), &ligne) != r->ListeLignes.end()) remplis.push_back(r);
  return remplis;
}

// --- Creation ----------------------------------------------------------------------------------------------

drawing::TDessinDeplacable* TModeleEdition::ObjetDeplacable() const {
  // Null when there is no object in progress or it is not movable.
  return dynamic_cast<drawing::TDessinDeplacable*>(NouvelObjetDessin);
}

// Builds the display object for the current mode, picks its layer, hands ownership to the core and
// at once takes the object out as the core's edited object. Modes other than text, topo info,
// line, symbol and fill return without creating anything; Clic checks NouvelObjetDessin
// afterwards.
void TModeleEdition::CreeObjet() {
  views::TNoyauVisuGraphique& n = noyau_;
  TReglagesEditeur& r = reglages_;
  const TReglagesTexte& t = ContexteEditor().Texte;
  std::unique_ptr<drawing::TDessinBasique> objet;
  drawing::TypeObjetDessin calque = odDessin;
  switch (TypeDeSaisie) {
    case T::tsTexte:
    case T::tsInfoTopo: {
      // A curve text is made only in text mode with TexteSurCourbe set; it records the font scale
      // in force when it is created.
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
      // -2 marks a curve text, and ValideObjet reads it back. For topo info the type is shifted
      // down by one: TypeInfoTopo 4 gives tdTypeInfo 3, which is tied to the polygon point here
      // and again in ValideObjet.
      if (courbe) texte->tdTypeInfo = -2;
      if (TypeDeSaisie == T::tsInfoTopo) {
        texte->tdTypeInfo = r.TypeInfoTopo - 1;
        if (r.TypeInfoTopo == 4) {
          texte->tdEstPolygo = true;
          texte->tdPointPolyRef = r.PointInfoTopo;
        }
      }
      texte->InitObjet(n.XSourisVd, n.YSourisVd);
      objet = std::move(texte);
      calque = odTexte;
      break;
    }
    case T::tsLigne: {
      // Null when the current line style is not a TDefObjetTrait: the result is then an open line
      // on odDessin.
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
      symbole->InitObjet(n.XSourisVd, n.YSourisVd);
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
    // The fill is started once (CommenceRemplissage reuses the one in progress), and each call
    // adds one new line. The fill's line list holds it, and CreationEnCours marks it as being
    // made. The line stays on the default layer, odDessin.
    case T::tsRemplir: {
      CommenceRemplissage();
      auto ligne = std::make_unique<drawing::TDessinLigne>();
      ligne->ObjetRempliParent = NouvelObjetRempli;
      ligne->CreationEnCours = true;
      NouvelObjetRempli->ListeLignes.push_back(ligne.get());
      n.LeCalque(odDessin).CalqueModifie = true;
      objet = std::move(ligne);
      break;
    }
    default:
      return;
  }
  // Set after the switch so that only a mode that created an object changes it.
  SaisieDeplace = EstModeDeplace(TypeDeSaisie);
  CalqueDessin = &n.LeCalque(calque);
  objet->DessinEnCours = true;
  NouvelObjetDessin = objet.get();
  NouvelObjetDonnees = nullptr;
  // AjouteObjetDessin takes ownership and returns the object; InitModif then takes that same
  // object out as the edited one.
  n.ObjetEnCours = true;
  // Out of its layer while it is edited: the layer keeps its picture.
  n.InitModif(n.AjouteObjetDessin(calque, std::move(objet)));
  // A movable object follows the mouse through DessinDeplTmp; any other object gets the rubber
  // line instead.
  if (SaisieDeplace) {
    n.DessinDeplTmp = ObjetDeplacable();
  } else {
    n.DessinDeplTmp = nullptr;
    n.FilAlaPatteOn();
  }
}

// Moves the clicked point onto the nearest compo point within the snap radius. Nothing changes
// when snapping is off (radius 0 or less) or when no point is close enough.
void TModeleEdition::AccrocheAuCompo() {
  views::TNoyauVisuGraphique& n = noyau_;
  if (n.RayonAccroche() <= 0) return;
  if (const drawing::TPointCompo* compo = n.CompoProche(n.XSourisVd, n.YSourisVd, n.RayonAccrocheLoc()))
    n.DerPointClique = compo->PtLoc();
}

// A click either creates the object for the mode, fixes a movable object where the mouse is, or
// adds the clicked point to the object in progress.
void TModeleEdition::Clic() {
  views::TNoyauVisuGraphique& n = noyau_;
  // The click that is taken: a point, or the movable object fixed.
  bool prend = false;
  // A movable object takes the click while it is still free. An arrowed text also takes clicks
  // after it is fixed, until it has 3 points. Any other object takes the click only when
  // ClickDeplace is set.
  if (n.ObjetEnCours && NouvelObjetDessin) {
    drawing::TDessinDeplacable* d = SaisieDeplace ? ObjetDeplacable() : nullptr;
    if (d) {
      const bool fleche = TypeDeSaisie == T::tsTexte && ContexteEditor().Texte.TexteAvecFleche;
      prend = !d->EstFixe || (fleche && d->NombrePoints() < 3);
    } else {
      prend = n.ClickDeplace;
    }
  } else {
    // Topo info with no text yet: the view picks the point first and nothing is created.
    if (TypeDeSaisie == T::tsInfoTopo && reglages_.TexteSaisi.empty()) {
      vue_.ChoisitPointInfoTopo();
      return;
    }
    CreeObjet();
    if (!NouvelObjetDessin) return;
    if (SaisieDeplace) {
      // The movable object now follows the mouse; the next click fixes it.
      vue_.GereBoutons();
      RedessineObjetEnCours();
      return;
    }
    prend = true;
  }
  if (!prend) return;
  // A forced point replaces the clicked one, and the snap may then move it again.
  if (PointForce) n.DerPointClique = PointForceVal;
  AccrocheAuCompo();
  drawing::TDessinDeplacable* d = SaisieDeplace ? ObjetDeplacable() : nullptr;
  if (d && !d->EstFixe) {
    // Fixed where the mouse put it.
    d->Deplace(n.XSourisVd, n.YSourisVd);
    auto* courbe = dynamic_cast<drawing::TTexteSurLigne*>(d);
    if (courbe) {
      // The curve's first point; the next clicks give the others.
      courbe->PointsList.resize(1);
      // The centre is rounded to the nearest whole drawing unit: for example, 12.5 becomes 13.
      courbe->PointsList[0].FixePosition(static_cast<int32_t>(std::lround(d->PtCentre.X)),
                                         static_cast<int32_t>(std::lround(d->PtCentre.Y)));
    } else {
      d->CalculePointsDeplacable();
    }
    d->EstFixe = true;
    if (courbe) {
      // From here on the curve text takes points like a line: the mode changes, nothing follows
      // the mouse any more, and the rubber line starts from the first point.
      TypeDeSaisie = T::tsTexteCourbe;
      SaisieDeplace = false;
      n.DessinDeplTmp = nullptr;
      n.DerPointClique = courbe->PointsList[0].PointLoc();
    }
  } else {
    // Two clicks at one drawing position make one point.
    const drawing::TPointDeBase* dernier = NouvelObjetDessin->PointDuBout();
    if (!d && dernier && dernier->PointLoc() == n.DerPointClique) return;
    NouvelObjetDessin->AjoutePoint(n.DerPointClique);
  }
  vue_.GereBoutons();
  RedessineObjetEnCours();
  if (!SaisieDeplace) n.InitFilAlaPatte(n.DerPointClique.X, n.DerPointClique.Y);
  // The temporary snap serves the first point only.
  if (vue_.AccrocheTemporaire() && SensiActive) {
    SensiActive = false;
    n.AfficheAccroche = false;
    n.CercleAccroche = {};
    n.FixeRayonAccroche(0);
    n.Repeint();
  }
}

// Passes Clic as the handler to ClicSourisAuSol for a point given in ground coordinates.
void TModeleEdition::ClicAuSol(const foundation::TPointTopo& sol) { ClicSourisAuSol(sol, &TModeleEdition::Clic); }

// While an object is out of its layer, only the modification display is drawn again, over the
// saved picture; otherwise the whole view is repainted.
void TModeleEdition::RedessineObjetEnCours() {
  if (noyau_.ObjetEdite)
    noyau_.AfficheModif();
  else
    noyau_.Repeint();
}

// When active, the snap radius is LastSensibilite; when inactive, it is 0.
void TModeleEdition::ActiveAccroche(bool actif) {
  SensiActive = actif;
  noyau_.FixeRayonAccroche(actif ? LastSensibilite : 0);
  noyau_.AfficheAccroche = actif;
}

// --- Fills ---------------------------------------------------------------------------------------------------

void TModeleEdition::FinitLigneRemplie() {
  views::TNoyauVisuGraphique& n = noyau_;
  auto* ligne = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin);
  if (!remplissageEnCours_ || !ligne) return;
  ligne->DessinEnCours = false;
  n.ObjetEnCours = false;
  // Back into its layer.
  if (n.ObjetEdite == ligne) n.FinModif(true);
  NouvelObjetDessin = nullptr;
  n.FilAlaPatteOff();
  n.LeCalque(odDessin).CalqueModifie = true;
}

void TModeleEdition::EnleveLigneRemplie(drawing::TDessinLigne* ligne) {
  views::TNoyauVisuGraphique& n = noyau_;
  if (!ligne) return;
  if (NouvelObjetRempli) std::erase(NouvelObjetRempli->ListeLignes, ligne);
  if (NouvelObjetDessin == ligne) {
    NouvelObjetDessin = nullptr;
    n.ObjetEnCours = false;
    n.FilAlaPatteOff();
  }
  // A line of a fill under modification that has a stored element is only
  // put aside: the abandon brings it back.  Another is freed by the end of
  // its modification display, or by its layer.
  if (ModifieExistant() && ligne->ElementMontre()) {
    if (n.ObjetEdite == ligne) n.FinModif(true);
    // SortObjetDessin hands the object over, and LignesSorties keeps it alive until the validation
    // or the abandon decides its fate.
    if (auto sortie = n.SortObjetDessin(ligne)) LignesSorties.push_back(std::move(sortie));
  } else if (n.ObjetEdite == ligne) {
    n.FinModif(false);
  } else {
    n.SupprimeObjetDessin(ligne);
  }
  n.LeCalque(odDessin).CalqueModifie = true;
}

drawing::TDessinRemplissage& TModeleEdition::CommenceRemplissage() {
  // A fill is created only when none is in progress. It goes straight into the odDessin layer and
  // is not taken out, unlike the lines being drawn.
  if (!remplissageEnCours_ || !NouvelObjetRempli) {
    auto rempli = std::make_unique<drawing::TDessinRemplissage>(
        dynamic_cast<const drawing::TDefObjetTrait*>(reglages_.RempliCourant));
    rempli->DessinEnCours = true;
    NouvelObjetRempli =
        static_cast<drawing::TDessinRemplissage*>(noyau_.AjouteObjetDessin(odDessin, std::move(rempli)));
    remplissageEnCours_ = true;
  }
  return *NouvelObjetRempli;
}

// The chained assignment clears all three flags together.
void TModeleEdition::AucuneSaisie() { SaisieDeplace = selectPoly_ = remplissageEnCours_ = false; }

// --- Validation -------------------------------------------------------------------------------------------

void TModeleEdition::AjoutePointsLies(const drawing::TDessinBasique& objet, drawing::TObjetDonneesBasique& element) {
  // The shots' ends indexed once for all the points (the shots do not
  // change meanwhile): each point finds its shot without a scan.
  drawing::GardeIndexVisees index;
  for (const drawing::TPointDeBase& p : objet.PointsList) {
    auto point = std::make_unique<drawing::TPointDessin>();
    point->XLoc = p.XLoc;
    point->YLoc = p.YLoc;
    point->PointOk = true;
    vue_.RattachePoint(*point);
    element.Points.Add(std::move(point));
  }
  element.EchelleInitiale = objet.CoeffEchelleDessin;
}

// ExtraitTout moves the scratch element's points into the target, which is emptied only once the
// tie has succeeded.
void TModeleEdition::RemplacePointsLies(const drawing::TDessinBasique& objet, drawing::TObjetDonneesBasique& element) {
  // Tied on a scratch element first: a failure leaves the element as it was.
  drawing::TObjetDonneesBasique lies;
  AjoutePointsLies(objet, lies);
  element.Points.Clear();
  for (auto& p : lies.Points.ExtraitTout()) element.Points.Add(std::move(p));
  element.EchelleInitiale = lies.EchelleInitiale;
}

// Copies the display object's attributes onto its stored element. A text whose element is not a
// text element gets nothing. Topo info is always horizontal and tied to PointInfoTopo. A symbol
// gives its symbol, and any other visible object gives its line motif; an invisible one leaves the
// motif as it was.
void TModeleEdition::DonneAttributs(drawing::TDessinBasique& objet, drawing::TObjetDonneesBasique& element) {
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
      e->PointDeRef = reglages_.PointInfoTopo;
      e->Horiz = true;
    }
  } else if (auto* symbole = dynamic_cast<drawing::TDessinSymbole*>(&objet)) {
    element.MotifDessin = symbole->Symbole;
  } else if (objet.EstVisible) {
    element.MotifDessin = const_cast<drawing::TDefObjetTrait*>(objet.ObjetMotif);
  }
}

// The cut's second half and the fills that own the cut line are found first, because
// FinitLigneRemplie sets NouvelObjetDessin to null. The second half is stored only after the
// element is validated.
void TModeleEdition::Valide() {
  views::TNoyauVisuGraphique& n = noyau_;
  if (!n.ObjetEnCours && !remplissageEnCours_) return;
  // A line cut: its second half tied first; stored once the line cut is.
  std::unique_ptr<drawing::TObjetDonneesBasique> moitie;
  std::vector<drawing::TDessinRemplissage*> remplisCoupes;
  if (etats_.LigneCoupee) {
    moitie = PrepareLigneCoupee();
    if (auto* l = dynamic_cast<drawing::TDessinLigne*>(NouvelObjetDessin)) remplisCoupes = RemplisProprio(*l);
  }
  if (remplissageEnCours_ && n.ObjetEnCours) FinitLigneRemplie();
  n.ObjetEnCours = false;
  n.FilAlaPatteOff();
  SaisieDeplace = false;
  ValideElement();
  if (moitie) AjouteLigneCoupee(std::move(moitie), remplisCoupes);
}

void TModeleEdition::ValideElement() {
  if (remplissageEnCours_)
    ValideRemplissage();
  else
    ValideObjet();
}

// Without a data list it returns at once, and the object stays in progress.
void TModeleEdition::ValideObjet() {
  views::TNoyauVisuGraphique& n = noyau_;
  drawing::TDessinBasique* objet = NouvelObjetDessin;
  if (!objet || !donnees_) return;
  objet->DessinEnCours = false;
  TReglagesEditeur& r = reglages_;
  TReglagesTexte& t = ContexteEditor().Texte;
  // The movable objects' points where they were last drawn.
  auto* deplacable = ObjetDeplacable();
  auto* texte = dynamic_cast<drawing::TDessinTexte*>(objet);
  // A curve text keeps the points that were clicked; only the other movable objects have their
  // points recomputed.
  if (deplacable && !dynamic_cast<drawing::TTexteSurLigne*>(objet)) deplacable->CalculePointsDeplacable();
  // The element is stored at the scale the view has now.
  objet->CoeffEchelleDessin = foundation::ContexteFoundation().Vue.EchelleVue;
  // An element under modification keeps its stored element, whose points
  // are made again; a new one gets one of the mode's class.  Either is
  // complete before anything is stored.
  drawing::TObjetDonneesBasique* existant = ModifieExistant() ? objet->ElementMontre() : nullptr;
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
  // The object goes back into its layer before its new element is added and tied to it.
  if (n.ObjetEdite == objet) n.FinModif(true);
  if (!existant) {
    drawing::TObjetDonneesBasique* stocke = donnees_->AjouteDonneesDessin(std::move(element));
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
    if (!existant && texte->tdTypeInfo < 0 && !etats_.TexteSVGEnCours) {
      t.DerTexteSurCourbe = texte->tdTypeInfo == -2;
      t.DerTexteAvecFleche = texte->NombrePoints() > 2;
      t.DerTexteHoriz = texte->tdEstHoriz;
      t.DerTypeFleche = texte->tdTypeFleche;
      t.DerAlignement = texte->tdAlignTexte;
      if (texte->tdFonte) r.FonteCourante = texte->tdFonte;
    }
  }
  // CreeObjet reuses this size and direction for the next symbol.
  if (auto* symbole = dynamic_cast<drawing::TDessinSymbole*>(objet)) {
    r.DerLongSymbole = symbole->Long;
    r.DerOrientSymbole = symbole->Orient;
  }
  NouvelObjetDessin = nullptr;
  n.DessinDeplTmp = nullptr;
}

void TModeleEdition::ValideRemplissage() {
  views::TNoyauVisuGraphique& n = noyau_;
  drawing::TDessinRemplissage* rempli = NouvelObjetRempli;
  if (!rempli || !donnees_) return;
  auto* existant =
      ModifieExistant() ? dynamic_cast<drawing::TObjetDonneesRemplir*>(rempli->ElementMontre()) : nullptr;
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
  // Only the lines the fill created get a fresh element; lines picked from the drawing keep theirs
  // untouched.
  for (drawing::TDessinLigne* l : rempli->ListeLignes) {
    if (!rempli->ACree(l)) continue;
    auto e = std::make_unique<drawing::TObjetDonneesBasique>();
    l->CoeffEchelleDessin = echelle;
    AjoutePointsLies(*l, *e);
    lignes.emplace_back(l, std::move(e));
  }
  std::unique_ptr<drawing::TObjetDonneesRemplir> element;
  // A fill under modification has no new element: cible is its stored one.
  if (!existant) {
    element = std::make_unique<drawing::TObjetDonneesRemplir>();
    element->EchelleInitiale = echelle;
  }
  drawing::TObjetDonneesRemplir& cible = existant ? *existant : *element;
  drawing::TListeDonneesDessin& liste = *donnees_;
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
    const auto sortie =
        std::find_if(LignesSorties.begin(), LignesSorties.end(), [l](const auto& o) { return o.get() == l; });
    if (sortie != LignesSorties.end())
      LignesSorties.erase(sortie);
    else
      n.SupprimeObjetDessin(l);
  }
  // Any put-aside line still kept is freed here.
  LignesSorties.clear();
  for (auto& [l, e] : lignes) {
    l->ObjetMotif = nullptr;
    l->CreationEnCours = false;
    l->DessinEnCours = false;
    // A line already stored, under modification, gets the new points in its old element; a new
    // line gets its element stored and tied.
    if (drawing::TObjetDonneesBasique* stocke = l->ElementMontre()) {
      stocke->Points.Clear();
      for (auto& p : e->Points.ExtraitTout()) stocke->Points.Add(std::move(p));
      stocke->EchelleInitiale = e->EchelleInitiale;
    } else {
      l->LieElement(liste.AjouteDonneesDessin(std::move(e)));
    }
  }
  cible.MotifDessin = reglages_.RempliCourant;
  // Rebuilt in the order of ListeLignes; a line with no element is skipped.
  cible.ListePoly.clear();
  for (drawing::TDessinLigne* l : rempli->ListeLignes)
    if (l && l->ElementMontre()) cible.ListePoly.push_back(l->ElementMontre());
  rempli->DessinEnCours = false;
  rempli->Selecte = false;
  // A new fill is stored last, after all its lines.
  if (element) rempli->LieElement(liste.AjouteDonneesDessin(std::move(element)));
  NouvelObjetDonnees = rempli->ElementMontre();
  n.LeCalque(odDessin).CalqueModifie = true;
  remplissageEnCours_ = false;
  NouvelObjetRempli = nullptr;
  NouvelObjetDessin = nullptr;
  LignesARestaurer.clear();
}

// --- Undo and abandon ----------------------------------------------------------------------------------

void TModeleEdition::EffaceDernierPoint() {
  views::TNoyauVisuGraphique& n = noyau_;
  drawing::TDessinBasique* objet = NouvelObjetDessin;
  if (remplissageEnCours_ || !objet || !n.ObjetEnCours) return;
  drawing::TDessinDeplacable* d = SaisieDeplace ? ObjetDeplacable() : nullptr;
  auto* texte = dynamic_cast<drawing::TDessinTexte*>(objet);
  if (d && d->NombrePoints() < 3) {
    // Unfixed: it follows the mouse again.
    if (texte) d->Long = texte->GetTailleTexte();
    d->EstFixe = false;
    n.DessinDeplTmp = d;
    n.FilAlaPatteOff();
  } else if (TypeDeSaisie == T::tsTexteCourbe && objet->NombrePoints() == 1) {
    TypeDeSaisie = T::tsTexte;
    SaisieDeplace = true;
    if (auto* dd = ObjetDeplacable()) {
      dd->EstFixe = false;
      n.DessinDeplTmp = dd;
    }
    n.FilAlaPatteOff();
  } else if (objet->NombrePoints() > 0) {
    objet->PointsList.pop_back();
    if (auto* l = dynamic_cast<drawing::TDessinLigne*>(objet)) l->CourbeBezier.clear();
    objet->EnveloppeModifiee = true;
    if (!SaisieDeplace) {
      if (const drawing::TPointDeBase* dernier = objet->PointDuBout())
        n.InitFilAlaPatte(dernier->XLoc, dernier->YLoc);
      else
        n.FilAlaPatteOff();
    }
  }
  RedessineObjetEnCours();
}

// Only forgets the object: the layer or the core still owns it.
void TModeleEdition::OublieEnCours() {
  noyau_.ObjetEnCours = false;
  NouvelObjetDessin = nullptr;
  NouvelObjetDonnees = nullptr;
  noyau_.DessinDeplTmp = nullptr;
  SaisieDeplace = false;
  noyau_.FilAlaPatteOff();
}

// A new object is dropped. A fill drops its own lines and then itself, and the lines it picked are
// left alone. The modes and the curve-text setting are reset, and the view is redrawn only when
// asked.
void TModeleEdition::Abandonne(bool redessine) {
  views::TNoyauVisuGraphique& n = noyau_;
  // What is under modification is not dropped: it takes its stored state
  // again, back in its layer.
  if (ModifieExistant()) {
    AbandonModification();
    FinEdition();
    return;
  }
  n.ObjetEnCours = false;
  if (remplissageEnCours_ && NouvelObjetRempli) {
    drawing::TDessinRemplissage* rempli = NouvelObjetRempli;
    // Its own lines go; the lines it picked stay as they were.
    std::vector<drawing::TDessinLigne*> creees;
    // Collected first because EnleveLigneRemplie erases from ListeLignes.
    for (drawing::TDessinLigne* l : rempli->ListeLignes)
      if (rempli->ACree(l)) creees.push_back(l);
    for (drawing::TDessinLigne* l : creees) EnleveLigneRemplie(l);
    rempli->ListeLignes.clear();
    // The line list is emptied first, so removing the fill leaves the picked lines untouched.
    n.LeCalque(odDessin).SupprimeObjet(rempli);
    n.LeCalque(odDessin).CalqueModifie = true;
  } else if (NouvelObjetDessin) {
    // An object that is out of its layer is dropped by ending its modification display; otherwise
    // it is removed from its layer.
    if (n.ObjetEdite == NouvelObjetDessin)
      n.FinModif(false);
    else if (NouvelObjetDessin->CalqueObjet)
      NouvelObjetDessin->CalqueObjet->SupprimeObjet(NouvelObjetDessin);
  }
  // Any other object out of its layer belongs to the drawing: it goes back.
  if (n.ObjetEdite) n.FinModif(true);
  remplissageEnCours_ = false;
  NouvelObjetRempli = nullptr;
  OublieEnCours();
  // The next text is a plain one: the curve mode and its setting both reset.
  if (TypeDeSaisie == T::tsTexteCourbe) TypeDeSaisie = T::tsTexte;
  ContexteEditor().Texte.TexteSurCourbe = false;
  vue_.GereBoutons();
  if (redessine) n.RedessineVue();
}

// --- The editing and the layers ----------------------------------------------------------------------

bool TModeleEdition::EditionEnCours() const {
  // True while any object, fill, cut, vertex mode, existing-object rectification or gap
  // rectification is in progress.
  const TEtatsEdition& e = etats_;
  return noyau_.ObjetEnCours || remplissageEnCours_ || NouvelObjetDessin || e.RectifCoupe || e.LigneCoupee ||
         e.ModeSommets || (ModifieExistant() && ClassObjetRectif != TClasseRectif::Aucune) ||
         ecart_.rectifEnCours_;
}

// Runs from the core's hook before the layers are emptied. The selected objects live in those
// layers, so the selection list is cleared and forgotten here, and the view is told only if
// something was selected.
void TModeleEdition::LibereCalques() {
  if (EditionEnCours()) vue_.TermineEdition();
  // What is still selected, in its layer until the layers go, unselected
  // and forgotten, and the selection's buttons with it.
  const bool selection = ObjetDessinSelecte || noyau_.PlusieursSelectes();
  for (drawing::TObjetDessin* o : noyau_.ListeObjetsSelectes) o->Selecte = false;
  noyau_.ListeObjetsSelectes.clear();
  OublieSelection();
  if (selection) vue_.SelectionFinie();
}

// --- The editing states ------------------------------------------------------------------------------

void TModeleEdition::DebuteEdition() {
  // Every editing state goes back to its default, the saved cut frame included.
  etats_ = TEtatsEdition();
  selectPoly_ = selectionAxeActive_ = false;
  coupe_.creation_ = coupe_.rectifEnCours_ = false;
  coupe_.poignee_ = -1;
  coupe_.sauve_.reset();
  ecart_.Oublie();
}

void TModeleEdition::TientExistant() { etats_.EditionObjetExistant = true; }

// Holding the cut frame starts with no handle taken (-1).
void TModeleEdition::TientCadreCoupe() {
  etats_.EditionObjetExistant = etats_.RectifCoupe = true;
  coupe_.poignee_ = -1;
}

void TModeleEdition::LacheExistant() { etats_.EditionObjetExistant = false; }

// Clears the existing-object, cut-frame, cut-tool and double-click states, the saved frame and the
// gap edition. LigneCoupee and ModeSommets are left as they are.
void TModeleEdition::FinEdition() {
  etats_.EditionObjetExistant = etats_.RectifCoupe = false;
  etats_.CoupeLigneActive = etats_.DoubleClicBloque = false;
  coupe_.sauve_.reset();
  ecart_.Oublie();
}

void TModeleEdition::AttendCoupe(bool attendue) { coupe_.creation_ = attendue; }

// Lines can be chosen only in fill mode; in any other mode this is false whatever is asked.
void TModeleEdition::ChoisitLignes(bool choix) { selectPoly_ = choix && TypeDeSaisie == T::tsRemplir; }

// Shots can be chosen only in the gap and axis modes.
void TModeleEdition::ChoisitVisees(bool choix) {
  selectionAxeActive_ = choix && (TypeDeSaisie == T::tsEcart || TypeDeSaisie == T::tsAxe);
}

void TModeleEdition::RouvreCadre(bool enCours) { coupe_.rectifEnCours_ = enCours; }

void TModeleEdition::RetientCadreCoupe(const drawing::TDonneesCoupe& coupe) {
  coupe_.sauve_ = TCadreCoupeSauve::De(coupe);
}

// False when no frame is saved; otherwise whatever RendA returns.
bool TModeleEdition::RendCadreCoupe(drawing::TDonneesCoupe& coupe) const {
  return coupe_.sauve_ && coupe_.sauve_->RendA(coupe);
}

// The gap's settings are copied into the scratch settings, and the gap itself is untouched until
// ValideCadreEcart. The Change methods below act only while a gap is held.
void TModeleEdition::TientCadreEcart(drawing::TDonneesEcart& ecart) {
  TientExistant();
  TEditionEcart& e = ecart_;
  e.rectifEnCours_ = true;
  e.enCours_ = &ecart;
  e.modifAxe_ = false;
  e.viseesRectif_ = ecart.ViseesEcart.Visees;
  e.reglages_->CadreEcart = ecart.CadreEcart;
  e.reglages_->CoeffDessinEcart = ecart.CoeffDessinEcart;
  e.reglages_->TraitCadre = ecart.TraitCadre;
  e.reglages_->MargeCadre = ecart.MargeCadre;
}

void TModeleEdition::ChangeCoeffEcart(double coeff) {
  if (ecart_.enCours_) ecart_.reglages_->CoeffDessinEcart = coeff;
}

void TModeleEdition::ChangeCadreEcart(bool cadre) {
  if (ecart_.enCours_) ecart_.reglages_->CadreEcart = cadre;
}

void TModeleEdition::ChangeTraitCadreEcart(const drawing::TypeTrait& trait) {
  if (ecart_.enCours_) ecart_.reglages_->TraitCadre = trait;
}

void TModeleEdition::ChangeMargeEcart(int32_t marge) {
  if (ecart_.enCours_) ecart_.reglages_->MargeCadre = marge;
}

// The shots are compared as sets, so order and duplicates do not count. For example, {a, b}
// against {b, a} leaves modifAxe_ false, while {a, b} against {a} sets it. The new list is kept in
// its given order.
void TModeleEdition::ChoisitViseesEcart(std::vector<survey::TVisee*> visees) {
  TEditionEcart& e = ecart_;
  if (!e.enCours_) return;
  const std::vector<survey::TVisee*>& siennes = e.enCours_->ViseesEcart.Visees;
  const std::unordered_set<const survey::TVisee*> avant(siennes.begin(), siennes.end());
  const std::unordered_set<const survey::TVisee*> apres(visees.begin(), visees.end());
  e.modifAxe_ = avant != apres;
  e.viseesRectif_ = std::move(visees);
}

// Writes the scratch settings and shots back into the held gap and returns it, or null when none
// is held. The gap stays held, so later changes still go to it.
drawing::TDonneesEcart* TModeleEdition::ValideCadreEcart() {
  TEditionEcart& e = ecart_;
  drawing::TDonneesEcart* partie = e.enCours_;
  if (!partie) return nullptr;
  const drawing::TDonneesEcart& r = *e.reglages_;
  partie->CadreEcart = r.CadreEcart;
  partie->CoeffDessinEcart = r.CoeffDessinEcart;
  partie->TraitCadre = r.TraitCadre;
  partie->MargeCadre = r.MargeCadre;
  partie->ViseesEcart.Visees = e.viseesRectif_;
  e.modifAxe_ = false;
  return partie;
}

void TModeleEdition::EditeUnePartie(bool partie) { ecart_.editionOuverte_ = partie; }

void TModeleEdition::OutilCoupe(bool actif) { etats_.CoupeLigneActive = actif; }

void TModeleEdition::BloqueDoubleClic() { etats_.DoubleClicBloque = true; }

void TModeleEdition::OffrePoignees(bool offertes) { etats_.PoigneeCoupe = offertes; }

// The handle index taken; -1 stands for none, as LachePoignee and DebuteEdition set.
void TModeleEdition::PrendPoignee(int poignee, const foundation::TPoint& position) {
  coupe_.poignee_ = poignee;
  etats_.PointPoignee = position;
  etats_.SommetDeplace = true;
}

void TModeleEdition::LachePoignee() {
  coupe_.poignee_ = -1;
  etats_.SommetDeplace = false;
}

void TModeleEdition::TexteSVG(bool enCours) { etats_.TexteSVGEnCours = enCours; }

// --- Modes and tools -------------------------------------------------------------------------------

bool TModeleEdition::ModeDessin() const {
  // Relies on the enumeration's order: every mode from tsLigne to tsInfoTopo, both included.
  return TypeDeSaisie >= TTypeDeSaisie::tsLigne && TypeDeSaisie <= TTypeDeSaisie::tsInfoTopo;
}

// The snap is remembered only in drawing modes other than topo info; the sensitive snap wins over
// the temporary one.
void TModeleEdition::QuitteAccroche(bool sensi, bool temporaire) {
  if (!ModeDessin() || TypeDeSaisie == TTypeDeSaisie::tsInfoTopo) return;
  DerAccroche = sensi ? TAccroche::Sensi : temporaire ? TAccroche::Temporaire : TAccroche::Aucune;
}

// propre always gives the sensitive snap; outside the drawing modes there is none.
TAccroche TModeleEdition::AccrocheDuMode(bool propre) const {
  if (propre) return TAccroche::Sensi;
  return ModeDessin() ? DerAccroche : TAccroche::Aucune;
}

// Symbol mode never replaces the remembered motif.
void TModeleEdition::RetientMotif(drawing::TObjetMotifdeBase* motif) {
  if (TypeDeSaisie != TTypeDeSaisie::tsSymbole) DerMotifEnCours = motif;
}

}  // namespace editor
