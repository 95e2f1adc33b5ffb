/*
 * Builds the assembly sheet for a seeding layout: a single page, scaled and centred to hold every
 * page of the layout, which is printed or dragged on the preview. GardeTableauAssemblage lends the
 * layout to the sheet: it sets a temporary layout in its place, publishes the lent one as MepTA
 * and swaps the layers of the view and the sheet, then undoes all of it on destruction. InitDessin
 * must come first: it builds the guard and then the page, whose scale and frame come from the lent
 * pages' extent and the current paper. The scale, paper and print handlers then act on that page
 * through MiseEnPage.
 */
#include "views/noyau_prn_ta.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>

#include "drawing/calque.h"
#include "foundation/arrondi.h"
#include "foundation/contexte_foundation.h"
#include "views/contexte_views.h"
#include "views/dessin_page_semis.h"
#include "views/mise_en_page.h"
#include "views/mise_en_page_semis.h"

namespace views {

namespace {

// A scale denominator from a real, halves to even, within 32 bits; 0 for
// what is no scale (not a number, infinite, not positive).
int32_t EchelleArrondie(double s) {
  // The negated comparison also catches NaN, which fails every comparison.
  if (!(s > 0) || !std::isfinite(s)) return 0;
  // Saturates instead of converting out of range.
  if (s >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return foundation::Arrondi(s);
}

}  // namespace

// PointHautReel is the north-west corner and PointBasReel the south-east one. On an empty list e
// is left untouched and the result is false.
bool EmprisePages(const TMiseEnPage& mep, TEmprisePages& e) {
  bool premiere = true;
  for (const TPageSemis* p : mep.ListePages) {
    if (premiere) {
      e = {p->PointHautReel.X, p->PointHautReel.Y, p->PointBasReel.X, p->PointBasReel.Y};
      premiere = false;
      continue;
    }
    e.Ouest = std::min(e.Ouest, p->PointHautReel.X);
    e.Nord = std::max(e.Nord, p->PointHautReel.Y);
    e.Est = std::max(e.Est, p->PointBasReel.X);
    e.Sud = std::min(e.Sud, p->PointBasReel.Y);
  }
  return !premiere;
}

// Tries the page upright (width L) and turned (width H), each scale being the larger of the two
// axis ratios so that both extents fit, and keeps the smaller denominator. The page's H side is
// reduced by 0.01 in both cases. Example: dL=1000, dH=500, L=0.2, H=0.3 gives sP=5000 and sL≈3448,
// so scale 3448 with Vertical false. A zero or 0.01 H gives an infinite ratio and so scale 0.
TEchelleTA CalculeEchelleTA(double dL, double dH, double L, double H) {
  const double sP = std::max(dH / (H - 0.01), dL / L);
  const double sL = std::max(dH / L, dL / (H - 0.01));
  return {EchelleArrondie(std::min(sP, sL)), sL > sP};
}

// --- The guard ------------------------------------------------------------------------------------

GardeTableauAssemblage::GardeTableauAssemblage(TNoyauGraphique& vue, TNoyauGraphique& fiche,
                                               TMiseEnPageSemis& mep)
    : vue_(vue),
      fiche_(fiche),
      mep_(mep),
      pageActive_(mep.PageActive),
      numPageActive_(mep.NumPageActive),
      sauveEch_(foundation::ContexteFoundation().Impression.EchellePrn),
      sauveFormat_(ContexteViews().Formats.ValFormatCourant),
      sauveIndexPrn_(ContexteViews().Formats.IndiceFormatCourant) {
  // The temporary layout keeps only the printer and paper, so new pages are made on it while the
  // lent one stays intact in prete_.
  auto tmp = std::make_unique<TMiseEnPage>();
  tmp->Imprimante = mep.DefautMep->Imprimante;
  tmp->FormatPapier = mep.DefautMep->FormatPapier;
  prete_ = std::exchange(mep.DefautMep, std::move(tmp));
  mep.PageActive = nullptr;
  mep.NumPageActive = -1;
  ContexteViews().TableauAssemblage.MepTA = prete_.get();
  // Swapped again in the destructor, so the two calls always pair.
  fiche_.Calques.Echange(vue_.Calques);
}

GardeTableauAssemblage::~GardeTableauAssemblage() {
  // Runs before DefautMep is restored: it still names the temporary layout, so only the frames of
  // its pages, not the lent pages', are removed.
  if (mep_.UnCalque != nullptr) {
    std::unordered_set<const drawing::TObjetDessin*> cadres;
    for (const TPageSemis* page : mep_.DefautMep->ListePages)
      if (page->UnDessinPage) cadres.insert(page->UnDessinPage);
    std::erase_if(mep_.UnCalque->ObjetsDessines, [&](const auto& o) { return cadres.contains(o.get()); });
    mep_.UnCalque->Modifie();
    mep_.UnCalque->CalqueModifie = true;
  }
  mep_.DefautMep = std::move(prete_);
  mep_.PageActive = pageActive_;
  mep_.NumPageActive = numPageActive_;
  foundation::ContexteFoundation().Impression.EchellePrn = sauveEch_;
  ContexteViews().Formats.ValFormatCourant = sauveFormat_;
  ContexteViews().Formats.IndiceFormatCourant = sauveIndexPrn_;
  fiche_.Calques.Echange(vue_.Calques);
  ContexteViews().TableauAssemblage.MepTA = nullptr;
  ContexteViews().TableauAssemblage.TaImpression = false;
}

// --- The sheet ------------------------------------------------------------------------------------

TNoyauPrnTA::TNoyauPrnTA(TNoyauGraphique& vue, TMiseEnPageSemis& mep)
    : TNoyauGraphique(vue.ReseauVue()), VisuTA(vue), MiseEnPage(mep) {}

// The guard goes first: the layers go back to the view before the core
// frees its own.
TNoyauPrnTA::~TNoyauPrnTA() { garde_.reset(); }

// The guard is built before ConstruitPageTA, which reads MepTA and the scale the guard saved.
void TNoyauPrnTA::InitDessin() {
  Titre = "Impression du tableau d'assemblage des pages de la mise en page " + MiseEnPage.DefautMep->Design;
  garde_ = std::make_unique<GardeTableauAssemblage>(VisuTA, *this, MiseEnPage);
  EchList.AjouteCles(ContexteViews().TableauAssemblage.EchellesPerso);
  ObjetsAffichables = VisuTA.ObjetsAffichables;
  RendNonAffiche(EnsembleTypes({drawing::TypeObjetDessin::odCoupes}));
  ZoomGeneral = VisuTA.ZoomGeneral;
  ConstruitPageTA();
  vueDifferee_ = true;
  AppliqueVueDifferee();
}

// Waits until the paint box has a size; the flag is cleared first so the fit happens once.
void TNoyauPrnTA::AppliqueVueDifferee() {
  if (!vueDifferee_ || LargeurBoite() <= 0 || HauteurBoite() <= 0) return;
  vueDifferee_ = false;
  ZoomTotal();
}

void TNoyauPrnTA::ZoomTotal() {
  if (PageTA == nullptr) {
    TNoyauGraphique::ZoomTotal();
    return;
  }
  // The zoom box goes from the frame's south-west to its north-east.
  ZoomeCavite({.XInf = PageTA->PointHautReel.X,
               .YInf = PageTA->PointBasReel.Y,
               .XSup = PageTA->PointBasReel.X,
               .YSup = PageTA->PointHautReel.Y});
}

void TNoyauPrnTA::ConstruitPageTA() {
  const TMiseEnPage* mepTA = ContexteViews().TableauAssemblage.MepTA;
  TEmprisePages e;
  if (mepTA == nullptr || !EmprisePages(*mepTA, e)) return;
  const double dL = e.Est - e.Ouest, dH = e.Nord - e.Sud;
  const TValFormat& f = ContexteViews().Formats.ValFormatCourant;
  const TEchelleTA s = CalculeEchelleTA(dL, dH, f.LPageReal, f.HPageReal);
  // A paper without a usable size gives no scale: the sheet stays empty.
  if (s.Echelle <= 0) return;
  // Set before CreePage and CalculeBasPage, which size the page from this scale.
  foundation::ContexteFoundation().Impression.EchellePrn = s.Echelle;
  PageTA = MiseEnPage.CreePage();
  PageTA->EstTa = true;
  PageTA->Vertical = s.Vertical;
  PageTA->PointHautReel.X = e.Ouest;
  PageTA->PointHautReel.Y = e.Nord;
  // First pass sizes the page; the corner is then moved back by half the room left so the extent
  // is centred, and the bottom is recomputed.
  TMiseEnPageSemis::CalculeBasPage(*PageTA);
  PageTA->PointHautReel.X = e.Ouest - (PageTA->DimLpage - dL) / 2;
  PageTA->PointHautReel.Y = e.Nord + (PageTA->DimHpage - dH) / 2;
  TMiseEnPageSemis::CalculeBasPage(*PageTA);
  // Room for the larger scale proposed below, which keeps the corner.
  PageTA->PointHautReel.X -= 0.05 * PageTA->DimLpage;
  // Example: DimLpage 1000 and dL 800 put the corner 100 then 150 west of Ouest. At the 1.1 scale
  // the page is 1100 wide and the extent sits 150 from each side.
  PageTA->PointHautReel.Y += 0.05 * PageTA->DimHpage;
  MiseEnPage.ChangeDimPages();
  const int32_t proposee = EchelleArrondie(s.Echelle * 1.1);
  EchList.Ajoute(proposee);
  MiseEnPage.ChangeEchelle(proposee);
  MiseEnPage.ActivePage(PageTA);
  MajEchelle();
}

// A scale new to the list is also kept in the shared custom scales, once, so that later sheets
// list it.
void TNoyauPrnTA::AjouteEchelle(int32_t echelle) {
  if (echelle <= 0) return;
  if (EchList.Ajoute(echelle)) {
    std::vector<std::string>& perso = ContexteViews().TableauAssemblage.EchellesPerso;
    const std::string cle = CleEchelle(echelle);
    if (std::find(perso.begin(), perso.end(), cle) == perso.end()) perso.push_back(cle);
  }
  MiseEnPage.ChangeEchelle(echelle);
  MajEchelle();
  RedessineVisu();
}

bool TNoyauPrnTA::EchelleBoxChange(std::string_view texte) {
  int32_t echelle = 0;
  // Unreadable text leaves the scale as it is and reports false.
  if (!LitEchelle(texte, echelle)) return false;
  MiseEnPage.ChangeEchelle(echelle);
  MajEchelle();
  RedessineVisu();
  return true;
}

void TNoyauPrnTA::FormatBoxChange(int i) {
  ContexteFormats& formats = ContexteViews().Formats;
  const TListeFormatsPapier* liste = formats.FormatsPapierCourants;
  // Out-of-range indexes and a missing list are ignored. The index is stored only once the page
  // sizes follow the new format.
  if (liste == nullptr || i < 0 || i >= liste->Count()) return;
  formats.ValFormatCourant = liste->LeFormat(i)->ValFormat();
  MiseEnPage.ChangeDimPages();
  RedessineVisu();
  formats.IndiceFormatCourant = i;
}

void TNoyauPrnTA::PrnBtnClick() {
  // Lowered again whatever Imprime does.
  struct Impression {
    // The flag is up only while Imprime runs, even if it throws.
    Impression() { ContexteViews().TableauAssemblage.TaImpression = true; }
    ~Impression() { ContexteViews().TableauAssemblage.TaImpression = false; }
  } impression;
  MiseEnPage.Imprime();
}

void TNoyauPrnTA::BaseDessinMouseDown(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  // The null check on UnDessinPage stops a miss (null from CherchePage) from matching a page with
  // no frame. The base handler runs in every case.
  if (t.Ctrl && !t.Double && PageTA != nullptr && MiseEnPage.UnCalque != nullptr &&
      MiseEnPage.UnCalque->CherchePage(x, y) == PageTA->UnDessinPage && PageTA->UnDessinPage != nullptr) {
    MiseEnPage.ActivePage(PageTA);
    auto* cadre = dynamic_cast<TDessinPageSemis*>(PageTA->UnDessinPage);
    // The right button turns the page; the left one starts dragging its frame, which is finished
    // in BaseDessinMouseUp.
    if (b == Bouton::Droit) {
      MiseEnPage.TournePage(PageTA);
      RedessineVisu();
    } else if (b == Bouton::Gauche && cadre != nullptr) {
      PageSelectee = cadre;
      DessinDeplTmp = cadre;
      cadre->Selecte = true;
      cadre->Capture(x, y);
      ObjetEnCours = true;
      FixeCurseur(Curseur::Main);
    }
  }
  TNoyauGraphique::BaseDessinMouseDown(b, t, x, y);
}

void TNoyauPrnTA::BaseDessinMouseMove(EtatTouches t, int32_t x, int32_t y) {
  // The page follows the frame at once, not only when the overlay is painted.
  if (ObjetEnCours && DessinDeplTmp != nullptr && !DessinDeplTmp->EstFixe) DessinDeplTmp->Deplace(x, y);
  TNoyauGraphique::BaseDessinMouseMove(t, x, y);
}

void TNoyauPrnTA::BaseDessinMouseUp(Bouton b, EtatTouches t, int32_t x, int32_t y) {
  // Ends the drag: last move, new dimensions, and the layer marked changed so the moved frame is
  // kept.
  if (ObjetEnCours && DessinDeplTmp != nullptr) {
    drawing::TDessinDeplacable* cadre = DessinDeplTmp;
    if (!cadre->EstFixe) cadre->Deplace(x, y);
    cadre->InitDimensions();
    cadre->Selecte = false;
    if (cadre->CalqueObjet) cadre->CalqueObjet->CalqueModifie = true;
    DessinDeplTmp = nullptr;
    PageSelectee = nullptr;
    ObjetEnCours = false;
    FixeCurseur(Curseur::Normal);
    RedessineVisu();
  }
  TNoyauGraphique::BaseDessinMouseUp(b, t, x, y);
}

}  // namespace views
