/*
 * Drives a drawing view's page mode. Entering builds a TMiseEnPageSemis working set whose frames
 * sit on the view's odDessinSVG layer, after MajImpression has gathered the installed printers,
 * their paper formats and the custom formats into FormatsGlobaux. The button handlers then load,
 * save, delete and import layouts from the list of the current drawing kind, always asking through
 * ConfirmeAbandonMep before changes to a layout in use are dropped. The mouse handlers turn and
 * drag page frames and elevation blocks. State is shared through ContexteViews().Formats and
 * ContexteViews().Visu, MiseEnPage and MEPEnCours, and most handlers do nothing unless Actif()
 * holds.
 */
#include "views/mode_page_dessin.h"

#include <algorithm>
#include <filesystem>

#include "drawing/annexe_cavite.h"
#include "drawing/calque.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/liste_mtf.h"
#include "foundation/catalogue.h"
#include "foundation/contexte_foundation.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "survey/cavite.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/textes_windows1252.h"
#include "views/cartes_vue.h"
#include "views/contexte_views.h"
#include "views/dessin_coupe_vert.h"
#include "views/dessin_page_semis.h"
#include "views/mise_en_page.h"
#include "views/mise_en_page_semis.h"
#include "views/noyau_visu_dessin.h"
#include "views/ports_vues.h"
#include "views/prepare_cartouche.h"

namespace views {

using enum drawing::TypeObjetDessin;
using foundation::IdMsg;
using foundation::Msg;

namespace {

// Only raises the document's modified flag; it is never cleared here.
void DocumentModifie() { survey::ContexteSurvey().Document.DocumentModifie = true; }

// May be none, so every caller tests it (NombreMep gives 0 then).
foundation::TListeFichierBase* ListeCourante() {
  return ContexteViews().MisesEnPage.Liste(foundation::ContexteFoundation().Vue.TypeDessinCourant);
}

int NombreMep() {
  const foundation::TListeFichierBase* l = ListeCourante();
  return l ? l->Count() : 0;
}

}  // namespace

// Seeds the scale list with each saved layout's scale, then adds the font scale; a positive font
// scale also becomes the print scale.
TModePageDessin::TModePageDessin(TNoyauVisuDessin& vue) : vue_(vue) {
  for (int i = 0; i < NombreMep(); ++i) EchList.Ajoute(UneMiseEnPage(i)->Echelle);
  const int32_t fontes = foundation::ContexteFoundation().Vue.EchelleFontes;
  if (fontes > 0) {
    EchList.Ajoute(fontes);
    ContexteViews().Visu.EchelleImpression = fontes;
  }
  ContexteFormats& formats = ContexteViews().Formats;
  // Together with the index of -1 below, this resets the current format, so MajImpression falls
  // back to format code 9 or to the first format.
  formats.ValFormatCourant.CodeFormat = -5;
  formats.IndiceFormatCourant = -1;
  // Kept so that the destructor can hand the format lists back, because FormatsGlobaux dies with
  // this object.
  sauveFormats_ = formats.FormatsPapierCourants;
  CollecteFormatsPerso();
}

TModePageDessin::~TModePageDessin() {
  // Frees the working set first: its destructor takes the frames out of the layer and its guard
  // lowers page mode.
  MiseEnPage.reset();
  ContexteFormats& formats = ContexteViews().Formats;
  // The pointer is only put back while it still points at this object's FormatsGlobaux, which
  // would otherwise dangle.
  if (formats.FormatsPapierCourants == &FormatsGlobaux) formats.FormatsPapierCourants = sauveFormats_;
}

TListeObjetDessin TModePageDessin::Visibles() const { return EnsembleDeTable(vue_.ObjetsAffichables); }

// Fills ListeFormatsPerso with the papers of the plan layouts, of every long section of every cave
// and of the current kind's list, so that custom formats are offered whichever printer is chosen.
void TModePageDessin::CollecteFormatsPerso() {
  const auto collecte = [this](const foundation::TListeFichierBase* liste) {
    for (const TMiseEnPage* m : MisesEnPageDeListe(liste)) ListeFormatsPerso.AjoutFormatAListe(m->ValFormat());
  };
  collecte(ContexteViews().MisesEnPage.Liste(foundation::TTypeDeDessin::tddPlani));
  // The layouts of every long section of every cave.
  if (const survey::TReseau* r = vue_.Reseau())
    for (int i = 0; i < r->NombreCavites(); ++i)
      if (const drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(r->UneCavite(i)))
        for (const drawing::TDonneesCoupeLong* coupe : a->LesCoupesLong) collecte(&coupe->MisesEnPageCoupe);
  collecte(ListeCourante());
}

// --- Entering and leaving --------------------------------------------------------------------------

void TModePageDessin::Entre() {
  // Runs first so that ValFormatCourant holds a format before the working set's first page is
  // sized from it.
  MajImpression();
  MiseEnPage = std::make_unique<TMiseEnPageSemis>(&vue_.LeCalque(odDessinSVG), ContexteViews().Visu.EchelleImpression);
  Carroyage = ContexteViews().Visu.prnCarroyage;
  Cadre = ContexteViews().Visu.prnCadre;
  EnTete = ContexteViews().Visu.prnEnTete;
  PiedPage = ContexteViews().Visu.prnPiedPage;
  // Each kind numbered 2 through 27 that is a layer nature gets the view's layer, indexed by that
  // number, for the page renderer.
  for (int k = 2; k <= 27; ++k) {
    const auto nature = static_cast<TypeObjetDessin>(k);
    if (drawing::TJeuCalques::EstNatureCalque(nature))
      MiseEnPage->CalquesPrn[static_cast<size_t>(k)] = &vue_.LeCalque(nature);
  }
  // Frames live on the SVG layer, so it must be displayable; in plan the elevation blocks are
  // shown as well.
  vue_.RendAffichable(EnsembleTypes({odDessinSVG}));
  if (!foundation::EstDessinAlti()) vue_.RendAffichable(EnsembleTypes({odCoupesVert}));
  AnnulePageActif = false;
  if (vue_.RegleActive) vue_.ActiveRegle();
  // True skips the question: no layout is in use yet.
  NouvelleMep(true);
}

// False when the user cancels the question about unsaved changes. Otherwise the print options go
// back to Visu, the set is freed, the page layers are hidden and the motifs masked by a layout are
// shown again.
bool TModePageDessin::Quitte() {
  if (!Actif()) return true;
  if (!ConfirmeAbandonMep()) return false;
  ContexteViews().Visu.prnCarroyage = Carroyage;
  ContexteViews().Visu.prnCadre = Cadre;
  ContexteViews().Visu.prnEnTete = EnTete;
  ContexteViews().Visu.prnPiedPage = PiedPage;
  MiseEnPage.reset();
  MEPEnCours = nullptr;
  RecentreEnCours = false;
  vue_.RendNonAffiche(EnsembleTypes({odCoupesVert, odDessinSVG}));
  if (!foundation::EstDessinAlti()) vue_.EffaceCalque(odCoupesVert);
  Statut.clear();
  if (drawing::tListeMtf* bibliotheque = BibliothequeDocument()) bibliotheque->DemasqueTousMotifs();
  vue_.RedessineVue();
  return true;
}

// True means the caller may drop the working copy.
bool TModePageDessin::ConfirmeAbandonMep() {
  // Only a layout in use is asked about: with none ("Aucune mise en page
  // utilisée") the pages set out are dropped without a question.
  if (!Actif() || !MEPEnCours) return true;
  TMiseEnPage& mep = *MiseEnPage->DefautMep;
  // Changed when marked modified, or when a layout still taking its kinds from the view prints
  // kinds (the SVG layer always included) other than the visible ones.
  const bool change =
      mep.ModifMEP ||
      (!mep.InitMEP && ((mep.ObjetsImprimes | drawing::BitTypeObjet(odDessinSVG)) != Visibles()));
  if (!change) return true;
  switch (platform::Dialogs::Current().AskYesNoCancel(Msg(IdMsg::MepModifiee) + "\r" +
                                                      Msg(IdMsg::MepEnregistrerChangements))) {
    case platform::Answer::Yes:
      SauveMep();
      // SauveMep can fail, for example with no list for the current kind, leaving ModifMEP set, so
      // the abandon is refused then.
      return !MiseEnPage->DefautMep->ModifMEP;
    case platform::Answer::No:
      // Clears the flag so that a second question does not come up for the same changes.
      mep.ModifMEP = false;
      return true;
    default:
      return false;
  }
}

// --- Printers, formats, scales ----------------------------------------------------------------------

void TModePageDessin::AccordeListesImprimantes() {
  // Links each installed printer to a format list by name, giving each list to one printer at
  // most, so two queues with the same name get two lists. For example, printers A and B with only
  // a list for A: A's list gets index 0 and a new list named B gets index 1.
  ContexteFormats& formats = ContexteViews().Formats;
  const std::vector<platform::Printer*> imprimantes = platform::PrinterList();
  // Lists of printers that are gone keep -1 and no box item reaches them.
  for (auto& l : formats.ListesFormatsImprimantes) l->IndicePrn = -1;
  for (size_t i = 0; i < imprimantes.size(); ++i) {
    const std::string nom = imprimantes[i]->Name();
    auto it = std::find_if(formats.ListesFormatsImprimantes.begin(), formats.ListesFormatsImprimantes.end(),
                           [&](const auto& l) { return l->NomImprimante == nom && l->IndicePrn < 0; });
    if (it == formats.ListesFormatsImprimantes.end()) {
      // A queue added since the lists were made.
      formats.ListesFormatsImprimantes.push_back(std::make_unique<TListeFormatsPapier>());
      it = std::prev(formats.ListesFormatsImprimantes.end());
      (*it)->NomImprimante = nom;
    }
    (*it)->IndicePrn = static_cast<int>(i);
  }
}

// Rebuilds the printer box, keeping the printer in use (by name) when it is still usable, then the
// format box, the scale box and the altitude text.
void TModePageDessin::MajImpression() {
  FormatsGlobaux.Clear();
  AccordeListesImprimantes();
  const std::string courante = FormatsImprimanteActive ? FormatsImprimanteActive->NomImprimante
                               : sauveFormats_         ? sauveFormats_->NomImprimante
                                                       : std::string();
  ItemsImprimantes.clear();
  IndicesImprimantes.clear();
  ImprimanteChoisie = -1;
  const std::vector<platform::Printer*> imprimantes = platform::PrinterList();
  for (size_t i = 0; i < imprimantes.size(); ++i) {
    if (!ImprimanteUtilisable(static_cast<int>(i))) continue;
    if (imprimantes[i]->Name() == courante) ImprimanteChoisie = static_cast<int>(ItemsImprimantes.size());
    ItemsImprimantes.push_back(imprimantes[i]->Name());
    IndicesImprimantes.push_back(static_cast<int>(i));
  }
  // A printer that has gone leaves the first usable one chosen; with none, PrinterBoxChange(-1)
  // returns at once.
  if (ImprimanteChoisie < 0 && !ItemsImprimantes.empty()) ImprimanteChoisie = 0;
  PrinterBoxChange(ImprimanteChoisie);
  ContexteFormats& formats = ContexteViews().Formats;
  int i = formats.IndiceFormatCourant;
  // A stale or missing index falls back to format code 9, then to index 0.
  if (i < 0 || i >= FormatsGlobaux.Count()) i = FormatsGlobaux.FormatParCode(9);
  // Neither: the printer's first format, never the new-format item.
  if (i < 0 && FormatsGlobaux.Count() > 0) i = 0;
  // Box item 0 is the new-format entry, so item k stands for FormatsGlobaux entry k - 1; with no
  // format at all this gives 0.
  FormatChoisi = i + 1;
  if (i >= 0) {
    formats.IndiceFormatCourant = i;
    formats.ValFormatCourant = FormatsGlobaux.LeFormat(i)->ValFormat();
  }
  RempliEchelles(ContexteViews().Visu.EchelleImpression);
  MajRefAlti();
}

// IndicesImprimantes maps a box item to the platform printer index that AccordeListesImprimantes
// stored as IndicePrn.
void TModePageDessin::PrinterBoxChange(int item) {
  if (item < 0 || item >= static_cast<int>(IndicesImprimantes.size())) return;
  ImprimanteChoisie = item;
  const int indice = IndicesImprimantes[static_cast<size_t>(item)];
  ContexteFormats& formats = ContexteViews().Formats;
  for (auto& l : formats.ListesFormatsImprimantes)
    if (l->IndicePrn == indice) FormatsImprimanteActive = l.get();
  // With no matching list, FormatsImprimanteActive can still be the former printer's list, so its
  // index is checked again.
  if (!FormatsImprimanteActive || FormatsImprimanteActive->IndicePrn != indice) return;
  // A printer's formats are loaded only on first use.
  if (!FormatsImprimanteActive->FormatsCharges) FormatsImprimanteActive->ChargeFormatsImprimante();
  // The box's list: a copy of the printer's formats, then the custom ones.
  FormatsGlobaux.Clear();
  // Counts the printer's own formats: box items 1 to this number are printer formats and later
  // ones are custom (see FormatPersoChoisi).
  formatsImprimante_ = FormatsImprimanteActive->Count();
  for (int i = 0; i < FormatsImprimanteActive->Count(); ++i) {
    const TFormatPapier* s = FormatsImprimanteActive->LeFormat(i);
    auto f = std::make_unique<TFormatPapier>(s->Materiel);
    f->NomFormat = s->NomFormat;
    f->CodeFormat = s->CodeFormat;
    f->LargBrut = s->LargBrut;
    f->HautBrut = s->HautBrut;
    f->LargP = s->LargP;
    f->HautP = s->HautP;
    FormatsGlobaux.Add(std::move(f));
  }
  FormatsGlobaux.FormatsCharges = FormatsImprimanteActive->FormatsCharges;
  FormatsGlobaux.NbreFormatPrn = FormatsImprimanteActive->NbreFormatPrn;
  FormatsGlobaux.CoeffPrinterPrn = FormatsImprimanteActive->CoeffPrinterPrn;
  FormatsGlobaux.IndicePrn = indice;
  FormatsGlobaux.NomImprimante = FormatsImprimanteActive->NomImprimante;
  // A coefficient of zero or less keeps the former printer coefficient.
  if (FormatsGlobaux.CoeffPrinterPrn > 0)
    foundation::ContexteFoundation().Impression.CoeffPrn = FormatsGlobaux.CoeffPrinterPrn;
  // Layouts of the current list may have been imported or saved since entry, so their papers join
  // the custom formats first.
  for (const TMiseEnPage* m : MisesEnPageDeListe(ListeCourante())) ListeFormatsPerso.AjoutFormatAListe(m->ValFormat());
  // A custom format is appended only when no entry has the same value yet.
  for (int i = 0; i < ListeFormatsPerso.Count(); ++i) {
    const TValFormat v = ListeFormatsPerso.LeFormat(i)->ValFormat();
    if (FormatsGlobaux.IndiceFormat(v) >= 0) continue;
    auto f = std::make_unique<TFormatPapier>(false);
    f->NomFormat = v.NomFormat;
    f->CodeFormat = v.CodeFormat;
    f->LargP = v.LargP;
    f->HautP = v.HautP;
    FormatsGlobaux.Add(std::move(f));
  }
  formats.FormatsPapierCourants = &FormatsGlobaux;
  RempliFormats();
}

void TModePageDessin::RempliFormats() {
  // Entry 0 is the new-format item; entry k + 1 is FormatsGlobaux entry k.
  ItemsFormats.assign(1, Msg(IdMsg::MepNouveauFormat));
  for (int i = 0; i < FormatsGlobaux.Count(); ++i) ItemsFormats.push_back(FormatsGlobaux.LeFormat(i)->DesignFormat());
}

void TModePageDessin::SelectFormat(const TValFormat& format) {
  // Same fallback as MajImpression: the exact format, then code 9, then the first format.
  int i = FormatsGlobaux.IndiceFormat(format);
  if (i < 0) i = FormatsGlobaux.FormatParCode(9);
  if (i < 0 && FormatsGlobaux.Count() > 0) i = 0;
  if (i < 0) return;
  FormatBoxChange(i + 1);
}

// Item is a box index, 0 being the new-format entry.
void TModePageDessin::FormatBoxChange(int item) {
  ContexteFormats& formats = ContexteViews().Formats;
  // CreeFormat returns the box item of the format it made, or a value out of range when none was
  // made.
  if (item == 0 && CreeFormat) {
    item = CreeFormat();
    RempliFormats();
  }
  // Item 0 without CreeFormat also ends here, reselecting the current format.
  if (item <= 0 || item > FormatsGlobaux.Count()) {
    // No format made: the selection goes back.
    FormatChoisi = formats.IndiceFormatCourant + 1;
    return;
  }
  FormatChoisi = item;
  const TValFormat ancien = formats.ValFormatCourant;
  formats.ValFormatCourant = FormatsGlobaux.LeFormat(item - 1)->ValFormat();
  formats.IndiceFormatCourant = item - 1;
  const TValFormat& v = formats.ValFormatCourant;
  // Pages are resized only when the paper's size changes; two formats of equal width and height
  // but other names leave the pages as they are.
  if (MiseEnPage && (v.LargP != ancien.LargP || v.HautP != ancien.HautP)) {
    MiseEnPage->ChangeDimPages();
    vue_.RedessineVue();
  }
}

// For example, with 5 printer formats and 2 custom ones, only items 6 and 7 count.
bool TModePageDessin::FormatPersoChoisi() const {
  return Actif() && FormatChoisi > formatsImprimante_ && FormatChoisi <= FormatsGlobaux.Count();
}

bool TModePageDessin::RectifieFormatPerso() {
  // The size of a printer format cannot be changed here.
  if (!RectifieFormat || !FormatPersoChoisi()) return false;
  TFormatPapier& format = *FormatsGlobaux.LeFormat(FormatChoisi - 1);
  // The former value is kept to find the same entry among the document's custom formats once the
  // edit has changed it.
  const TValFormat ancien = format.ValFormat();
  if (!RectifieFormat(format)) return false;
  // The document's custom formats follow, so that a printer chosen again
  // offers the format as it is now.
  if (const int i = ListeFormatsPerso.IndiceFormat(ancien); i >= 0) {
    TFormatPapier& perso = *ListeFormatsPerso.LeFormat(i);
    perso.NomFormat = format.NomFormat;
    perso.LargP = format.LargP;
    perso.HautP = format.HautP;
  }
  ItemsFormats[static_cast<size_t>(FormatChoisi)] = format.DesignFormat();
  ContexteFormats& formats = ContexteViews().Formats;
  formats.ValFormatCourant = format.ValFormat();
  formats.IndiceFormatCourant = FormatChoisi - 1;
  // The layout is marked modified even when only the name changed.
  if (format.LargP != ancien.LargP || format.HautP != ancien.HautP) MiseEnPage->ChangeDimPages();
  MiseEnPage->DefautMep->ModifMEP = true;
  vue_.RedessineVue();
  return true;
}

// Adding the scale first makes sure the box holds it before it is selected.
void TModePageDessin::RempliEchelles(int32_t echelle) {
  EchList.Ajoute(echelle);
  ItemsEchelles = EchList.TextesBox();
  EchelleChoisie = EchList.IndiceBox(echelle);
  TexteEchelle = EchelleChoisie >= 0 ? ItemsEchelles[static_cast<size_t>(EchelleChoisie)] : std::string();
  // Item 0 asks for a new scale, so only a real scale is applied, and only in page mode.
  if (Actif() && EchelleChoisie > 0) EchelleBoxChange(EchelleChoisie, TexteEchelle);
}

// Item is the box index or negative for typed text; 0 is the new-scale entry.
void TModePageDessin::EchelleBoxChange(int item, const std::string& texte) {
  if (item == 0) {
    // A cancelled or non-positive answer leaves the print scale as it was; the box is rebuilt
    // either way.
    if (DemandeEchelle)
      if (const std::optional<int32_t> e = DemandeEchelle(); e && *e > 0) {
        EchList.Ajoute(*e);
        ContexteViews().Visu.EchelleImpression = *e;
      }
    RempliEchelles(ContexteViews().Visu.EchelleImpression);
    return;
  }
  const std::string lu = item > 0 && item < static_cast<int>(ItemsEchelles.size())
                             ? ItemsEchelles[static_cast<size_t>(item)]
                             : texte;
  int32_t v = 0;
  // Unreadable text puts the box back on the new-scale entry without changing the scale.
  if (!LitEchelle(lu, v)) {
    EchelleChoisie = 0;
    TexteEchelle = std::string(TexteNouvelleEchelle);
    return;
  }
  // Typed text is matched to its item, which RempliEchelles has added when missing.
  EchelleChoisie = item > 0 ? item : EchList.IndiceBox(v);
  TexteEchelle = lu;
  ChoisitEchelle(v);
}

void TModePageDessin::ChoisitEchelle(int32_t echelle) {
  // Pages and blocks are resized only for a scale other than the print transform's; the print
  // scale setting is written in every case.
  if (MiseEnPage && echelle != foundation::ContexteFoundation().Impression.EchellePrn) {
    MiseEnPage->ChangeEchelle(echelle);
    if (!foundation::EstDessinAlti()) MetCoupesAEchelle(*MiseEnPage->DefautMep);
    vue_.RedessineVue();
  }
  ContexteViews().Visu.EchelleImpression = echelle;
}

void TModePageDessin::CaseCochee(int c, bool coche) {
  bool* cases[] = {&Carroyage, &Cadre, &EnTete, &PiedPage};
  // 0 grid, 1 frame, 2 header, 3 footer; other values are ignored.
  if (c < 0 || c > 3) return;
  *cases[c] = coche;
  if (MiseEnPage) MiseEnPage->DefautMep->ModifMEP = true;
}

// --- Layouts -------------------------------------------------------------------------------------------

bool TModePageDessin::NouvelleMep(bool apresEffacement) {
  // Loads a fresh layout with default header and footer texts, centred on the drawn caves. True
  // after an abandon confirmed or skipped: apresEffacement is true on entry and after a deletion,
  // where nothing can be saved.
  if (!Actif()) return false;
  if (!apresEffacement && !ConfirmeAbandonMep()) return false;
  if (!foundation::EstDessinAlti()) vue_.EffaceCalque(odCoupesVert);
  TMiseEnPage neuve;
  neuve.EnTete.SectionG = Msg(foundation::EstDessinAlti() ? IdMsg::MepEnTeteCoupe : IdMsg::MepEnTetePlan) +
                          Msg(IdMsg::MepEnTeteCavite) + "#Cavite&" + " (" + "#Fichier&" + ")";
  neuve.EnTete.SectionD = Msg(IdMsg::MepEnTeteEchelle) + "#Echelle&";
  neuve.PiedPage.SectionD = Msg(IdMsg::MepPiedPage) + "#NumPage&" + "/" + "#NbrePages&";
  neuve.Echelle = ContexteViews().Visu.EchelleImpression;
  MiseEnPage->ChargeMiseEnPage(neuve);
  // The first page on the middle of the caves drawn.
  const TZoomCavite& tout = vue_.ZoomGeneral;
  // An empty drawing extent leaves the first page under the view's pixel (1, 1).
  if (tout.XSup > tout.XInf || tout.YSup > tout.YInf) {
    foundation::TPointTopo milieu;
    milieu.X = milieu.SlH = (tout.XInf + tout.XSup) / 2;
    milieu.Y = milieu.Z = (tout.YInf + tout.YSup) / 2;
    CentrePages(milieu);
  }
  // Not set from the view yet: its printed kinds follow the view's.
  MiseEnPage->DefautMep->InitMEP = true;
  if (drawing::tListeMtf* bibliotheque = BibliothequeDocument()) bibliotheque->DemasqueTousMotifs();
  MEPEnCours = nullptr;
  AnnulePageActif = false;
  vue_.RedessineVue();
  MajBoutonsMep();
  // Cleared last, after the centring and other steps above, so that a fresh layout counts as
  // unchanged.
  MiseEnPage->DefautMep->ModifMEP = false;
  VerticalesMep();
  return true;
}

// Gives the vertical scales the reference entrance's altitude and the cave's height; for example,
// ZMaxCav 120 and ZMinCav -380 give TotalAlti 500.
void TModePageDessin::VerticalesMep() {
  survey::TCavite* c = vue_.CaviteActive();
  if (!c || !MiseEnPage || !MiseEnPage->DefautMep->EchellesVert) return;
  TListeEchVert& v = *MiseEnPage->DefautMep->EchellesVert;
  if (const survey::TPointSpeleo* e = ContexteViews().Visu.EntreeRefAlti) v.AltiEntree = e->Z;
  v.TotalAlti = c->ZMaxCav - c->ZMinCav;
}

// No layout: nothing to load; one: loaded at once; 2 to 10: the box list is filled; more: the
// caller offers them in a menu.
TModePageDessin::Chargement TModePageDessin::ChargeMep() {
  const int n = NombreMep();
  if (n < 2) {
    if (n == 1) {
      IndicesMep.assign(1, 0);
      MepCBoxClick(0);
    }
    return Chargement::Direct;
  }
  if (n <= 10) {
    RempliListeMep(false);
    return Chargement::Liste;
  }
  return Chargement::Menu;
}

// IndicesMep maps each box item to the layout's index in the current list.
void TModePageDessin::RempliListeMep(bool alphabetique) {
  IndicesMep.clear();
  for (int i = 0; i < NombreMep(); ++i) IndicesMep.push_back(i);
  // A stable sort keeps layouts of equal name in list order.
  if (alphabetique)
    std::stable_sort(IndicesMep.begin(), IndicesMep.end(),
                     [](int a, int b) { return UneMiseEnPage(a)->Design < UneMiseEnPage(b)->Design; });
  ItemsMep.clear();
  for (int i : IndicesMep) ItemsMep.push_back(UneMiseEnPage(i)->Design);
}

void TModePageDessin::MepCBoxClick(int item) {
  if (!Actif() || item < 0 || item >= static_cast<int>(IndicesMep.size())) return;
  TMiseEnPage* choisie = UneMiseEnPage(IndicesMep[static_cast<size_t>(item)]);
  // The new layout is only loaded once the changes to the working copy have been dealt with.
  if (!choisie || !ConfirmeAbandonMep()) return;
  MEPEnCours = choisie;
  MiseEnPage->ChargeMiseEnPage(*MEPEnCours);
  // Applying a layout can resize the pages and mark the copy modified, so the flag is cleared
  // afterwards.
  AppliqueMiseEnPage(*MiseEnPage->DefautMep);
  MajBoutonsMep();
  MiseEnPage->DefautMep->ModifMEP = false;
  VerticalesMep();
}

void TModePageDessin::SauveMep() {
  if (!Actif()) return;
  // A layout not yet saved goes through the name dialog.
  if (!MEPEnCours) {
    SauveSousMep();
    return;
  }
  // The box choices are written into the working copy before it is copied over the saved layout.
  EnregistreOptions(*MiseEnPage->DefautMep);
  MiseEnPage->SauveMiseEnPage(MEPEnCours);
  DocumentModifie();
}

// False when the name dialog is cancelled, leaving everything as it was. Otherwise the working
// copy is saved as a new layout of the current list, which becomes the layout in use.
bool TModePageDessin::SauveSousMep() {
  if (!Actif()) return false;
  TMiseEnPage& mep = *MiseEnPage->DefautMep;
  std::string propose = mep.Design;
  // With no name yet the proposal is the scale item's text, " / ", then the format item's text.
  if (propose.empty() && EchelleChoisie >= 0 && FormatChoisi >= 0 &&
      EchelleChoisie < static_cast<int>(ItemsEchelles.size()) && FormatChoisi < static_cast<int>(ItemsFormats.size()))
    propose = ItemsEchelles[static_cast<size_t>(EchelleChoisie)] + " / " + ItemsFormats[static_cast<size_t>(FormatChoisi)];
  const std::optional<std::string> nom =
      survey::DemandeNom(Msg(IdMsg::MepDesignTitre), Msg(IdMsg::MepDesignInvite), propose);
  if (!nom) return false;
  mep.Design = *nom;
  DocumentModifie();
  // None makes SauveMiseEnPage append a new layout and return it here.
  MEPEnCours = nullptr;
  EnregistreOptions(mep);
  MiseEnPage->SauveMiseEnPage(MEPEnCours);
  MajBoutonsMep();
  return true;
}

void TModePageDessin::EffaceMep() {
  if (!Actif() || !MEPEnCours) return;
  if (platform::Dialogs::Current().AskYesNo(foundation::RemplaceMarques(Msg(IdMsg::MepSupprimer),
                                                                         {MEPEnCours->Design})) !=
      platform::Answer::Yes)
    return;
  // The layout is taken out of the current list; MEPEnCours is cleared at once afterwards.
  if (foundation::TListeFichierBase* l = ListeCourante()) l->Remove(MEPEnCours);
  MEPEnCours = nullptr;
  // No question: the deleted layout cannot be saved any more.
  NouvelleMep(true);
  DocumentModifie();
}

void TModePageDessin::ImportMep() {
  platform::FileDialogOptions o;
  o.Title = Msg(IdMsg::MepImportTitre);
  o.Filter = Msg(IdMsg::MepImportFiltre);
  o.DefaultExtension = "cav";
  const std::optional<platform::FileChoice> choix = platform::Dialogs::Current().OpenFile(o);
  if (!choix) return;
  std::error_code erreur;
  // Filesystem errors are caught in the error code and treated as a missing file.
  if (std::filesystem::exists(std::filesystem::u8path(choix->Path), erreur)) {
    const auto& importe = ContexteViews().Ports.ImporteMisesEnPage;
    if (importe && importe(choix->Path)) DocumentModifie();
  } else {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning,
                                             foundation::RemplaceMarques(Msg(IdMsg::MepFichierAbsent), {choix->Path}));
  }
  // Imported layouts can bring new papers, which MajImpression adds to the custom formats.
  MajImpression();
  MajBoutonsMep();
}

// Writes the view's current choices into a layout: printer, paper, scale, printed kinds, check
// boxes, caves, altitude type and map.
void TModePageDessin::EnregistreOptions(TMiseEnPage& mep) {
  mep.Imprimante = FormatsGlobaux.NomImprimante;
  const TValFormat& f = ContexteViews().Formats.ValFormatCourant;
  mep.FormatPapier = f.NomFormat;
  mep.CodeFormatP = f.CodeFormat;
  mep.LargeurPapier = f.LargP;
  mep.HauteurPapier = f.HautP;
  if (mep.Echelle != ContexteViews().Visu.EchelleImpression) {
    // A new scale resets the graphic scale's width to -1.
    if (mep.EchelleGraph) mep.EchelleGraph->Largeur = -1;
    mep.Echelle = ContexteViews().Visu.EchelleImpression;
  }
  mep.ObjetsImprimes = Visibles();
  mep.Carroyage = Carroyage;
  mep.prnCadre = Cadre;
  mep.prnEnTete = EnTete;
  mep.prnPiedPage = PiedPage;
  survey::TReseau* r = vue_.Reseau();
  // -1 when the network has no active cave.
  mep.CavitRef = -1;
  mep.ListeCavites.clear();
  if (r) {
    for (int i = 0; i < r->NombreCavites(); ++i)
      if (r->UneCavite(i) == r->LaCaviteActive) mep.CavitRef = i;
    // The list names the caves not drawn, from index 1; cave 0 is never listed.
    for (int i = 1; i < r->NombreCavites(); ++i)
      if (!r->UneCavite(i)->Adessiner) mep.ListeCavites.push_back(i);
  }
  mep.TypeAltitude = static_cast<int8_t>(ContexteViews().Visu.TypeAltitudeCourant);
  // The network's map shown goes with the layout.
  mep.CarteMep.clear();
  // A map is named only when maps are shown and one is active.
  if (const TCartesVues* cartes = ContexteViews().Ports.CartesVues.get();
      cartes && cartes->AfficheCarte() && cartes->Active() >= 0)
    mep.CarteMep = cartes->NomImage(cartes->Active());
}

// The printer, format, scale and check boxes are applied only in page mode; the printed kinds,
// masked motifs, drawn caves, altitude reference and map are applied in any case.
void TModePageDessin::AppliqueMiseEnPage(TMiseEnPage& mep) {
  if (Actif()) {
    if (mep.Echelle > 0) ContexteViews().Visu.EchelleImpression = mep.Echelle;
    RempliEchelles(ContexteViews().Visu.EchelleImpression);
    // The layout's printer is chosen only when it is usable and not chosen already.
    for (size_t i = 0; i < ItemsImprimantes.size(); ++i)
      if (ItemsImprimantes[i] == mep.Imprimante && static_cast<int>(i) != ImprimanteChoisie) {
        PrinterBoxChange(static_cast<int>(i));
        break;
      }
    SelectFormat(mep.ValFormat());
    Carroyage = mep.Carroyage;
    Cadre = mep.prnCadre;
    EnTete = mep.prnEnTete;
    PiedPage = mep.prnPiedPage;
    // More than one page lets the active page be deleted.
    AnnulePageActif = MiseEnPage->NbrePages() > 0;
  }
  // A layout with no saved kinds shows the SVG layer only.
  if (mep.ObjetsImprimes != 0)
    vue_.SetAffichable(mep.ObjetsImprimes | drawing::BitTypeObjet(odDessinSVG));
  else
    vue_.RendAffichable(EnsembleTypes({odDessinSVG}));
  // Afterwards the printed kinds include every visible kind.
  mep.ObjetsImprimes |= Visibles();
  mep.MasqueMotifs();
  CavitesChangees = false;
  survey::TReseau* r = vue_.Reseau();
  // An empty list leaves each cave as it is; otherwise each cave from index 1 is drawn unless
  // listed.
  if (r && !mep.ListeCavites.empty())
    for (int i = 1; i < r->NombreCavites(); ++i) {
      survey::TCavite* c = r->UneCavite(i);
      const bool dessinee =
          std::find(mep.ListeCavites.begin(), mep.ListeCavites.end(), i) == mep.ListeCavites.end();
      if (c->Adessiner != dessinee) CavitesChangees = true;
      c->Adessiner = dessinee;
    }
  if (Actif() && !foundation::EstDessinAlti()) CreeCoupesAltiMep(mep);
  survey::TPointSpeleo* entree = ContexteViews().Visu.EntreeRefAlti;
  // The entrance changes only when the layout names a valid cave other than the active one.
  if (r && mep.CavitRef >= 0 && mep.CavitRef < r->NombreCavites() && r->UneCavite(mep.CavitRef) != r->LaCaviteActive)
    entree = r->UneCavite(mep.CavitRef)->LEntree();
  // An unchanged entrance and altitude type need only a redraw; otherwise the altitudes are
  // computed again.
  const bool memeReference = entree == ContexteViews().Visu.EntreeRefAlti && ContexteViews().Visu.TypeAltitudeCourant == mep.TypeAltitude;
  ContexteViews().Visu.EntreeRefAlti = entree;
  // In plan the layout names its background map.
  if (!foundation::EstDessinAlti())
    if (TCartesVues* cartes = ContexteViews().Ports.CartesVues.get()) MajCarteMep(*cartes, mep.CarteMep);
  if (memeReference) {
    vue_.RedessineVue();
  } else {
    ContexteViews().Visu.TypeAltitudeCourant = mep.TypeAltitude;
    MajAltitudes();
  }
  if (CavitesChangees) vue_.RedessinCavitesDessinees();
}

void TModePageDessin::MajBoutonsMep() {
  const bool liste = NombreMep() > 0;
  ChargeMepActif = SauveSousMepActif = liste;
  // Deletion and recentring need a layout in use.
  EffaceMepActif = RecentreActif = MEPEnCours != nullptr;
  Statut = MEPEnCours ? Msg(IdMsg::MepUtilisee) + MEPEnCours->Design : Msg(IdMsg::MepAucune);
}

// Zooms the view onto the union of every page's ground extent, PointHautReel being the upper left
// corner and PointBasReel the lower right.
void TModePageDessin::ZoomMep() {
  if (!Actif() || MiseEnPage->NbrePages() < 0) return;
  TZoomCavite z;
  for (int i = 0; i <= MiseEnPage->NbrePages(); ++i) {
    const TPageSemis& p = *MiseEnPage->LaPage(i);
    // The first page's box starts the union.
    if (i == 0) {
      z = {p.PointHautReel.X, p.PointBasReel.Y, p.PointBasReel.X, p.PointHautReel.Y};
      continue;
    }
    z.XInf = std::min(z.XInf, p.PointHautReel.X);
    z.XSup = std::max(z.XSup, p.PointBasReel.X);
    z.YInf = std::min(z.YInf, p.PointBasReel.Y);
    z.YSup = std::max(z.YSup, p.PointHautReel.Y);
  }
  vue_.ZoomeCavite(z);
}

// Runs the layout editor port on a page-free copy of the working layout. True when the editor kept
// its changes, which are then copied back.
bool TModePageDessin::EditerMEP() {
  const auto& editeur = ContexteViews().Ports.EditeurMiseEnPage;
  if (!Actif() || !editeur) return false;
  // The box choices go into the working copy before it is copied for the editor.
  PrepareImpression();
  TMiseEnPage& mep = *MiseEnPage->DefautMep;
  if (!MiseEnPage->EditionMep) MiseEnPage->EditionMep = std::make_unique<TMiseEnPage>();
  TMiseEnPage& edition = *MiseEnPage->EditionMep;
  CopieMiseEnPage(mep, edition, false);
  // Cleared so the editor's own changes can be told apart; the former flag is merged back
  // afterwards.
  const bool modif = edition.ModifMEP;
  edition.ModifMEP = false;
  bool ok = false;
  {
    // The editor is open and page mode is reported off while it runs.
    GardeEditeurMepOuvert editeurOuvert;
    const bool active = ContexteViews().Visu.MiseEnPageActive;
    ContexteViews().Visu.MiseEnPageActive = false;
    // Puts page mode back when the block ends, even if the editor call throws.
    struct Remet {
      bool v;
      ~Remet() { ContexteViews().Visu.MiseEnPageActive = v; }
    } remet{active};
    PrepareCartouche(vue_.Reseau(), edition);
    ok = editeur(vue_.ReseauVue(), *MiseEnPage, edition);
  }
  edition.ModifMEP = edition.ModifMEP || modif;
  if (ok) {
    CopieMiseEnPage(edition, mep, false);
    MajBoutonsMep();
  }
  // The active page's extent is recomputed whether or not the edit was kept.
  if (MiseEnPage->PageActive) TMiseEnPageSemis::CalculeBasPage(*MiseEnPage->PageActive);
  vue_.RedessineVue();
  return ok;
}

// Writes the current options into the working copy without marking it modified.
void TModePageDessin::PrepareImpression() {
  if (!Actif()) return;
  TMiseEnPage& mep = *MiseEnPage->DefautMep;
  const bool modif = mep.ModifMEP;
  EnregistreOptions(mep);
  // Never the new-format item: with no format at all there is none to take.
  if (FormatChoisi > 0) FormatBoxChange(FormatChoisi);
  mep.ModifMEP = modif;
  if (mep.EchellesVert)
    if (const survey::TPointSpeleo* e = ContexteViews().Visu.EntreeRefAlti) mep.EchellesVert->AltiEntree = e->Z;
}

// --- Pages ---------------------------------------------------------------------------------------------

void TModePageDessin::AjoutePage() {
  // The new page becomes active and can be deleted again.
  if (!Actif()) return;
  MiseEnPage->CreePage();
  vue_.RedessineVue();
  AnnulePageActif = true;
}

void TModePageDessin::AnnulePage() {
  if (!Actif()) return;
  MiseEnPage->SupprimePage();
  vue_.RedessineVue();
  // Only the last remaining page cannot be deleted.
  AnnulePageActif = MiseEnPage->NbrePages() > 0;
}

void TModePageDessin::PageSuivante() {
  if (!Actif() || MiseEnPage->NbrePages() < 0) return;
  const int n = MiseEnPage->NbrePages() + 1;
  // Cycles through the pages: with 3 pages, page index 2 leads back to 0.
  MiseEnPage->ActivePage(MiseEnPage->LaPage((MiseEnPage->NumPageActive + 1) % n));
  vue_.RedessineVue();
}

bool TModePageDessin::RenumeroteActive() {
  // Needs at least two pages and a number-asking port.
  if (!Actif() || !DemandeNumeroPage || MiseEnPage->NbrePages() < 1 || !MiseEnPage->PageActive) return false;
  const int32_t numero = DemandeNumeroPage();
  // A non-positive number or the page's own number changes nothing; RenumerotePage brings larger
  // numbers within the pages.
  if (numero <= 0 || numero == MiseEnPage->PageActive->NumPage) return false;
  MiseEnPage->RenumerotePage(numero);
  vue_.RedessineVue();
  return true;
}

// Arms recentring: the next click on the view goes to RecentreClic.
void TModePageDessin::Recentre() {
  if (!Actif()) return;
  Statut = Msg(IdMsg::MepRecentrage);
  RecentreEnCours = true;
  RecentreActif = false;
  // The point display is turned off while recentring and given back by AnnuleRecentre.
  afficherPoint_ = vue_.AfficherPointEnable;
  vue_.AfficherPointEnable = false;
}

// Moves every page by one offset so that page 0's centre falls on sol, keeping the pages' relative
// placement. For example, a centre at (100, 200) and sol (150, 180) give dx 50 and dy -20. False
// with no page.
bool TModePageDessin::CentrePages(const foundation::TPointTopo& sol) {
  TPageSemis* p0 = MiseEnPage ? MiseEnPage->LaPage(0) : nullptr;
  if (p0 == nullptr) return false;
  const double dx = sol.X - (p0->PointHautReel.X + p0->PointBasReel.X) / 2;
  const double dy = sol.Y - (p0->PointHautReel.Y + p0->PointBasReel.Y) / 2;
  for (int i = 0; i <= MiseEnPage->NbrePages(); ++i) {
    TPageSemis& p = *MiseEnPage->LaPage(i);
    p.PointHautReel.X += dx;
    p.PointHautReel.Y += dy;
    p.PointBasReel.X += dx;
    p.PointBasReel.Y += dy;
    // The frames take their dimensions from the moved extents.
    if (auto* cadre = dynamic_cast<TDessinPageSemis*>(p.UnDessinPage)) cadre->InitDimensions();
  }
  return true;
}

void TModePageDessin::RecentreClic(const foundation::TPointTopo& sol) {
  if (!Actif() || !RecentreEnCours) return;
  if (CentrePages(sol)) {
    MiseEnPage->DefautMep->ModifMEP = true;
    vue_.RedessineVue();
  }
  // Recentring ends after one click, whether or not the pages moved.
  AnnuleRecentre();
}

void TModePageDessin::AnnuleRecentre() {
  if (!RecentreEnCours) return;
  RecentreEnCours = false;
  vue_.AfficherPointEnable = afficherPoint_;
  MajBoutonsMep();
}

// Ctrl without Shift on a page frame: a right press turns the page and a left press starts
// dragging its frame. True when the press was taken.
bool TModePageDessin::SourisAppuyee(TNoyauGraphique::Bouton b, TNoyauGraphique::EtatTouches t, int32_t x,
                                     int32_t y) {
  CtrlBaisse = t.Ctrl && !t.Maj;
  if (!Actif() || !CtrlBaisse || t.Double || !MiseEnPage->UnCalque) return false;
  drawing::TObjetDessin* cadre = MiseEnPage->UnCalque->CherchePage(x, y);
  if (!cadre) return false;
  TPageSemis* page = nullptr;
  // Finds the page that owns the frame found under the pixel.
  for (int i = 0; i <= MiseEnPage->NbrePages(); ++i)
    if (MiseEnPage->LaPage(i)->UnDessinPage == cadre) page = MiseEnPage->LaPage(i);
  if (!page) return false;
  MiseEnPage->ActivePage(page);
  if (b == TNoyauGraphique::Bouton::Droit) {
    MiseEnPage->TournePage(page);
    vue_.RedessineVue();
  } else if (b == TNoyauGraphique::Bouton::Gauche) {
    auto* deplacable = dynamic_cast<TDessinPageSemis*>(cadre);
    if (!deplacable) return true;
    // The drag goes on in SourisBougee and ends in SourisRelachee.
    vue_.PageSelectee = deplacable;
    vue_.DessinDeplTmp = deplacable;
    deplacable->Selecte = true;
    deplacable->Capture(x, y);
    vue_.ObjetEnCours = true;
    vue_.FixeCurseur(TNoyauGraphique::Curseur::Main);
  }
  return true;
}

// Only frames that are not fixed follow the mouse.
void TModePageDessin::SourisBougee(int32_t x, int32_t y) {
  if (Actif() && vue_.ObjetEnCours && vue_.DessinDeplTmp && !vue_.DessinDeplTmp->EstFixe)
    vue_.DessinDeplTmp->Deplace(x, y);
}

// Ends a drag of a page frame or an elevation block: final position, dimensions, and the layer and
// layout marked modified.
bool TModePageDessin::SourisRelachee(int32_t x, int32_t y) {
  if (!Actif() || !vue_.ObjetEnCours || !vue_.DessinDeplTmp) return false;
  drawing::TDessinDeplacable* cadre = vue_.DessinDeplTmp;
  if (!cadre->EstFixe) cadre->Deplace(x, y);
  cadre->InitDimensions();
  cadre->Selecte = false;
  if (cadre->CalqueObjet) cadre->CalqueObjet->CalqueModifie = true;
  vue_.DessinDeplTmp = nullptr;
  vue_.PageSelectee = nullptr;
  vue_.ObjetEnCours = false;
  vue_.FixeCurseur(TNoyauGraphique::Curseur::Normal);
  MiseEnPage->DefautMep->ModifMEP = true;
  vue_.RedessineVue();
  return true;
}

// --- Elevation blocks ------------------------------------------------------------------------------

std::vector<TDessinCoupeVert*> TModePageDessin::DessinsCoupes() const {
  // Elevation block drawings of the odCoupesVert layer, in layer order.
  std::vector<TDessinCoupeVert*> r;
  drawing::TCalque& calque = vue_.LeCalque(odCoupesVert);
  for (int i = 0; i < calque.NombreObjets(); ++i)
    if (auto* d = dynamic_cast<TDessinCoupeVert*>(calque.UnObjetDessin(i))) r.push_back(d);
  return r;
}

// Remakes every block drawing from the layout's list.
void TModePageDessin::CreeCoupesAltiMep(TMiseEnPage& mep) {
  CoupeSelectee = nullptr;
  // The selections are cleared before the layer is emptied, so none points at a freed drawing.
  if (vue_.PageSelectee && dynamic_cast<TDessinCoupeVert*>(vue_.PageSelectee)) vue_.PageSelectee = nullptr;
  vue_.EffaceCalque(odCoupesVert);
  mep.ControleCoupes();
  for (int i = 0; i < mep.ListeCoupesAlti.Count(); ++i) CreeCoupeAlti(mep.ListeCoupesAlti, i, false);
}

// Rescales the block drawings in place when they still match the layout's blocks; otherwise they
// are made again.
void TModePageDessin::MetCoupesAEchelle(TMiseEnPage& mep) {
  const std::vector<TDessinCoupeVert*> dessins = DessinsCoupes();
  TListeCoupesAlti& blocs = mep.ListeCoupesAlti;
  // Drawing i must belong to block i, with its section up to date and its long section valid.
  bool memes = static_cast<int>(dessins.size()) == blocs.Count();
  for (size_t i = 0; memes && i < dessins.size(); ++i) {
    const TCoupeAlti* item = blocs.UnObjet(static_cast<int>(i));
    memes = dessins[i]->UneCoupeMep == item && dessins[i]->SectionAJour() &&
            CoupeLongValide(item->CaviteRef, item->CoupeRef);
  }
  if (!memes) {
    CreeCoupesAltiMep(mep);
    return;
  }
  // Every block names a long section: the check drops none.
  mep.ControleCoupes();
  // The selection goes as when the blocks are made again.
  CoupeSelectee = nullptr;
  if (vue_.PageSelectee && dynamic_cast<TDessinCoupeVert*>(vue_.PageSelectee)) vue_.PageSelectee = nullptr;
  const int32_t echelle = foundation::ContexteFoundation().Impression.EchellePrn;
  for (TDessinCoupeVert* d : dessins) {
    d->UneCoupeMep->FonteLegendes = blocs.FonteLegendes;
    d->UneCoupeMep->CAltCadre = blocs.Cadre;
    d->Selecte = false;
    // Each drawing is resized for the print transform's scale.
    d->MetAEchelle(echelle);
  }
  vue_.LeCalque(odCoupesVert).CalqueModifie = true;
}

void TModePageDessin::CreeCoupeAlti(TListeCoupesAlti& blocs, int i, bool ajout) {
  TCoupeAlti* bloc = blocs.UnObjet(i);
  if (!bloc) return;
  // Each block takes the list's legend font and frame setting before it is drawn.
  bloc->FonteLegendes = blocs.FonteLegendes;
  bloc->CAltCadre = blocs.Cadre;
  const int32_t echelle = foundation::ContexteFoundation().Impression.EchellePrn;
  vue_.AjouteObjetDessin(odCoupesVert, std::make_unique<TDessinCoupeVert>(*bloc, echelle, ajout, vue_));
}

bool TModePageDessin::AjoutCoupe() {
  if (!Actif() || foundation::EstDessinAlti() || !DemandeCoupe) return false;
  TMiseEnPage& mep = *MiseEnPage->DefautMep;
  auto bloc = std::make_unique<TCoupeAlti>();
  // A cancelled dialog or a block without a long section adds nothing.
  if (!DemandeCoupe(mep, *bloc) || bloc->CoupeRef < 0) return false;
  TListeCoupesAlti& blocs = mep.ListeCoupesAlti;
  blocs.Add(std::move(bloc));
  mep.ModifMEP = true;
  // The legend font defaults to the document library's first font.
  if (!blocs.FonteLegendes)
    if (drawing::tListeMtf* bibliotheque = BibliothequeDocument()) blocs.FonteLegendes = bibliotheque->UneFonte(0);
  CreeCoupeAlti(blocs, blocs.Count() - 1, true);
  vue_.RedessineVue();
  return true;
}

bool TModePageDessin::SourisAppuyeeCoupe(TNoyauGraphique::Bouton b, TNoyauGraphique::EtatTouches t, int32_t x,
                                        int32_t y) {
  // The press of a double click comes before it: the block stays chosen.
  if (t.Double) return false;
  // Any other press drops the block chosen for a double click.
  CoupeSelectee = nullptr;
  if (!Actif() || foundation::EstDessinAlti()) return false;
  const auto sous = [&]() -> TDessinCoupeVert* {
    return dynamic_cast<TDessinCoupeVert*>(vue_.LeCalque(odCoupesVert).CherchePage(x, y));
  };
  // Without both Ctrl and Shift the press is not taken, but a plain left press over a block
  // records it for DoubleClicCoupe.
  if (!t.Ctrl || !t.Maj) {
    if (!t.Ctrl && !t.Maj && b == TNoyauGraphique::Bouton::Gauche) CoupeSelectee = sous();
    return false;
  }
  TDessinCoupeVert* bloc = sous();
  if (!bloc) return false;
  vue_.PageSelectee = bloc;
  // Any button other than the left one asks whether to delete the block.
  if (b != TNoyauGraphique::Bouton::Gauche) {
    bloc->Selecte = true;
    vue_.RedessineVue();
    if (platform::Dialogs::Current().AskYesNo(QuestionSupprimerCoupe) == platform::Answer::Yes) {
      TMiseEnPage& mep = *MiseEnPage->DefautMep;
      TCoupeAlti* item = bloc->UneCoupeMep;
      drawing::TCalque& calque = vue_.LeCalque(odCoupesVert);
      calque.SupprimeObjet(bloc);
      // The block is looked up after its drawing is removed; one that is not listed stays
      // untouched.
      const int i = mep.ListeCoupesAlti.IndexOf(item);
      if (i >= 0) mep.ListeCoupesAlti.Delete(i);
      vue_.PageSelectee = nullptr;
      mep.ModifMEP = true;
    } else {
      bloc->Selecte = false;
    }
    vue_.RedessineVue();
    return true;
  }
  // A left press drags the block, ended by SourisRelachee.
  vue_.DessinDeplTmp = bloc;
  bloc->Selecte = true;
  bloc->Capture(x, y);
  vue_.ObjetEnCours = true;
  vue_.FixeCurseur(TNoyauGraphique::Curseur::Main);
  return true;
}

// Edits the block chosen by the press before a double click and replaces its drawing.
bool TModePageDessin::DoubleClicCoupe() {
  TDessinCoupeVert* bloc = CoupeSelectee;
  CoupeSelectee = nullptr;
  if (!Actif() || !bloc || !bloc->UneCoupeMep) return false;
  const std::vector<TDessinCoupeVert*> blocs = DessinsCoupes();
  // The drawing may have been removed since the press, so it must still be on the layer.
  if (std::find(blocs.begin(), blocs.end(), bloc) == blocs.end()) return false;
  // A declined edit still counts as handled.
  if (!RectifieCoupe || !RectifieCoupe(*bloc->UneCoupeMep)) return true;
  TMiseEnPage& mep = *MiseEnPage->DefautMep;
  TCoupeAlti* item = bloc->UneCoupeMep;
  if (vue_.PageSelectee == bloc) vue_.PageSelectee = nullptr;
  vue_.LeCalque(odCoupesVert).SupprimeObjet(bloc);
  mep.ModifMEP = true;
  const int i = mep.ListeCoupesAlti.IndexOf(item);
  // The drawing is made again from the edited block.
  if (i >= 0) CreeCoupeAlti(mep.ListeCoupesAlti, i, false);
  vue_.RedessineVue();
  return true;
}

// --- Altitude reference -----------------------------------------------------------------------------

bool TModePageDessin::OptionsMep() {
  // The options port edits copies of the entrance and altitude type, which are applied only when
  // it succeeds.
  if (!Actif() || !ChoixOptions) return false;
  TEtatVisu& visu = ContexteViews().Visu;
  survey::TPointSpeleo* entree = visu.EntreeRefAlti;
  int type = visu.TypeAltitudeCourant;
  TMiseEnPage& mep = *MiseEnPage->DefautMep;
  if (!ChoixOptions(mep, entree, type)) return false;
  // Compared before Visu is updated, to decide between a redraw and a new altitude computation.
  const bool memeReference = entree == visu.EntreeRefAlti && type == visu.TypeAltitudeCourant;
  visu.EntreeRefAlti = entree;
  visu.TypeAltitudeCourant = type;
  mep.MasqueMotifs();
  // The options may change the blocks' frame and legend font.
  if (!foundation::EstDessinAlti()) CreeCoupesAltiMep(mep);
  if (memeReference) {
    MajRefAlti();
    vue_.RedessineVue();
  } else {
    MajAltitudes();
  }
  return true;
}

void TModePageDessin::MajRefAlti() {
  static constexpr IdMsg textes[] = {IdMsg::MepAltiDefaut, IdMsg::MepAltiAbsolues, IdMsg::MepAltiRelatives};
  // Types outside 0 to 2 are clamped; for type 1 no entrance name is appended.
  const int type = std::clamp(ContexteViews().Visu.TypeAltitudeCourant, 0, 2);
  RefAltiTexte = Msg(textes[type]);
  if (type != 1 && ContexteViews().Visu.EntreeRefAlti) RefAltiTexte += "  " + ContexteViews().Visu.EntreeRefAlti->DesignPTopo;
}

void TModePageDessin::MajAltitudes() {
  survey::TCavite* c = vue_.CaviteActive();
  // The cave's annex elements are computed again only when its reference entrance changes.
  if (c && ContexteViews().Visu.EntreeRefAlti != c->RefCalculAlti) {
    c->RefCalculAlti = ContexteViews().Visu.EntreeRefAlti;
    c->CalculeElementsAnnexes();
  }
  // The view's texts are made again in every case.
  vue_.ReGenereTextes();
  MajRefAlti();
}

}  // namespace views
