/*
 * Connects the document's network to the editor and the views. Background maps and plan page
 * layouts become parts that the network creates, stores, activates and reprojects. A set of ports
 * gives the views, the editor and the drawing layer callbacks onto the open network, its caves and
 * its library. When activated, each part points the shared editor or views context at its own
 * list, and it removes that pointer when destroyed. Each of the two part kinds has a saver that
 * copies the context state and returns a closure that puts it back. ImporteMisesEnPage reads a
 * second document inside a formats frame, lets the user pick its layouts, copies the chosen ones
 * into the open document's list of the current drawing kind and remaps their patterns and north
 * arrows onto the open library.
 */
#include "document/liaisons_vues.h"

#include <memory>

#include "document/liaisons_modele.h"
#include "drawing/ports_dessin.h"
#include "drawing/ports_motifs.h"
#include "drawing/symbole.h"
#include "drawing/import_motifs.h"
#include "drawing/liste_mtf.h"
#include "drawing/annexe_cavite.h"
#include "drawing/donnees_coupe_long.h"
#include "formats/contexte_formats.h"
#include "formats/import/autre_reseau/cadre_autre_reseau.h"
#include "formats/import/autre_reseau/import_dessin.h"
#include "foundation/catalogue.h"
#include "foundation/contexte_foundation.h"
#include "platform/dialogs.h"
#include "survey/cavite.h"
#include "editor/config.h"
#include "editor/image_notes.h"
#include "editor/ports_editeur.h"
#include "editor/reprojection.h"
#include "formats/export/svg/fichier_svg.h"
#include "survey/contexte_document.h"
#include "survey/dossiers.h"
#include "survey/parties_reseau.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "views/mise_en_page.h"
#include "views/objets_mise_en_page.h"
#include "views/ports_vues.h"
#include "views/renumerotation_mise_en_page.h"
#include "document/contexte_composition.h"
#include "drawing/contexte_drawing.h"
#include "editor/contexte_editor.h"
#include "survey/contexte_survey.h"
#include "views/contexte_views.h"

namespace document {

namespace {

using foundation::TFlux;

// A network part that owns the list of background maps (notes) and publishes it to the editor's
// shared map context while it is the active part.
class TPartieCartes : public survey::TPartieReseau {
 public:
  // The editor's pointer is cleared only if it still designates this part's list. A part destroyed
  // after another became active therefore leaves the other's pointer alone, and no pointer to the
  // destroyed list remains.
  ~TPartieCartes() override {
    if (editor::ContexteEditor().Cartes.CartesReseau == &Cartes) editor::ContexteEditor().Cartes.CartesReseau = nullptr;
  }
  bool Ecrit(TFlux& f) override { return Cartes.EcritListe(f); }
  bool Lit(TFlux& f) override { return Cartes.LitListe(f); }
  // Activation also copies the list's active note number into the context, so both fields describe
  // the same list.
  void Active() override {
    editor::ContexteEditor().Cartes.CartesReseau = &Cartes;
    editor::ContexteEditor().Cartes.NumCarteActive = Cartes.NoteActive;
  }
  void ChangeProjection(const std::string& ancien, int32_t ancienFuseau, int32_t nouveauFuseau,
                        const std::string& nouveau) override {
    Cartes.ChangeProjection(ancien, ancienFuseau, nouveauFuseau, nouveau);
  }

  editor::TListeNotes Cartes;
};

// A network part owning the plan page layouts. Activation puts its list in slot 0 of the views'
// layout lists, the slot that RelogeMisesEnPage and the import read as the plan list.
class TPartieMisesEnPage : public survey::TPartieReseau {
 public:
  // Every slot is scanned, not only slot 0, and each one still pointing at this list is nulled, so
  // no slot outlives the part.
  ~TPartieMisesEnPage() override {
    auto& listes = views::ContexteViews().MisesEnPage.ListesMisesEnPage;
    for (auto& l : listes)
      if (l == &Liste) l = nullptr;
  }
  bool Ecrit(TFlux& f) override { return Liste.EcritListe(f); }
  bool Lit(TFlux& f) override { return Liste.LitListe(f); }
  void Active() override { views::ContexteViews().MisesEnPage.ListesMisesEnPage[0] = &Liste; }
  void ChangeProjection(const std::string& ancien, int32_t ancienFuseau, int32_t nouveauFuseau,
                        const std::string& nouveau) override {
    // The report is signalled once, after every page of every layout has been tried.
    editor::TBilanReprojection bilan;
    for (views::TMiseEnPage* m : Liste)
      for (views::TPageSemis* p : m->ListePages) {
        foundation::TPointTopo coins[2] = {p->PointHautReel, p->PointBasReel};
        // A page's two real corners are converted together. On failure the page keeps its old
        // corners and its layout's name is added to the report once per failing page, so a layout
        // with three failing pages is listed three times.
        if (editor::ReprojettePoints(coins, 2, ancien, ancienFuseau, nouveau, nouveauFuseau)) {
          p->PointHautReel = coins[0];
          p->PointBasReel = coins[1];
        } else {
          bilan.FondsNonConvertis.push_back(m->Design);
        }
      }
    bilan.Signale();
  }
  // True as soon as one layout's north arrow uses the pattern as its symbol. Layouts without a
  // north arrow are skipped, and no other pattern of the layouts is checked here.
  bool UtiliseMotif(const survey::TMotifDocument* motif) const override {
    for (const views::TMiseEnPage* m : Liste)
      if (m->FlecheN && static_cast<const survey::TMotifDocument*>(m->FlecheN->FlecheSymb) == motif) return true;
    return false;
  }
  void FusionneMotifs(survey::TMotifDocument* garde, survey::TMotifDocument* fusionne) override {
    // Document patterns are turned into drawing patterns with MotifDe before every layout merges
    // them; FusionneFlecheN below does the same for north arrows.
    for (views::TMiseEnPage* m : Liste) m->FusionneMotifs(drawing::MotifDe(garde), drawing::MotifDe(fusionne));
  }
  void FusionneFlecheN(survey::TMotifDocument* garde, survey::TMotifDocument* fusionne) override {
    for (views::TMiseEnPage* m : Liste) m->FusionneFlecheN(drawing::MotifDe(garde), drawing::MotifDe(fusionne));
  }
  void CaviteRetiree(survey::TReseau& reseau, int32_t position, const survey::TCavite* heritiere) override {
    views::CaviteRetiree(&Liste, reseau, position, heritiere);
  }
  void CoupeLongRetiree(survey::TReseau& reseau, int32_t cavite, int32_t coupe) override {
    // The user hears of the open document's layouts only (a second document
    // read for an import is trimmed without a word).
    views::CoupeLongRetiree(&Liste, reseau, cavite, coupe, &reseau == survey::ContexteSurvey().Document.ReseauCourant);
  }
  std::function<void()> AvantRenumerotation(survey::TReseau& reseau) override {
    // The closure returned by views::RetientEntrees is handed back to the caller as it is.
    return views::RetientEntrees(&Liste, reseau);
  }

  views::TListeMisesEnPage Liste;
};

// The current document's network, or null when none is open. Every port below that touches a cave
// goes through it.
survey::TReseau* Reseau() { return survey::ContexteSurvey().Document.ReseauCourant; }

// The editor's drawing import on formats' sequence.
class TImportDessinFormats : public editor::TImportDessinAutre {
 public:
  bool Charge(const std::string& chemin, bool ToutesCoupes) override {
    return import_.ChargeDessinAutreReseau(chemin, ToutesCoupes);
  }
  drawing::TDonneesDessinBasique* DessinSource() const override { return import_.DessinSource(); }
  // Wraps the network owning the source cave, or an empty holder when the import has no source
  // cave.
  survey::TReseauTenu ReseauSource() const override {
    const survey::TCavite* c = import_.CaviteSource();
    return survey::TReseauTenu(c ? c->ReseauProprio : nullptr);
  }
  void CopieDessinImporte() override { import_.CopieDessinImporte(); }
  bool Copie() const override { return import_.Copie(); }
  void Termine(bool copie) override { import_.TermineImportDessin(copie); }

 private:
  formats::TImportDessin import_;
};

// A cave by index in the current network, or null when no network is open.
survey::TCavite* Cavite(int i) { return Reseau() ? Reseau()->UneCavite(i) : nullptr; }

}  // namespace

// Each assignment replaces whatever was installed in that factory or port slot before.
void InstalleLiaisonsVues() {
  survey::FabriquesReseau& f = survey::ContexteSurvey().Fabriques;
  f.Parties[static_cast<size_t>(survey::TGenrePartie::Cartes)] =
      [](survey::TReseau&) -> std::unique_ptr<survey::TPartieReseau> { return std::make_unique<TPartieCartes>(); };
  // The saver copies the whole editor map context when it is called. The closure it returns writes
  // that copy back, undoing any activation done in between.
  f.Sauvegardes[static_cast<size_t>(survey::TGenrePartie::Cartes)] = [] {
    const editor::ContexteCartes sauve = editor::ContexteEditor().Cartes;
    return std::function<void()>([sauve] { editor::ContexteEditor().Cartes = sauve; });
  };
  f.Parties[static_cast<size_t>(survey::TGenrePartie::MisesEnPagePlan)] =
      [](survey::TReseau&) -> std::unique_ptr<survey::TPartieReseau> {
    return std::make_unique<TPartieMisesEnPage>();
  };
  f.Sauvegardes[static_cast<size_t>(survey::TGenrePartie::MisesEnPagePlan)] = [] {
    // Only the array of list pointers is copied, not the layouts themselves, and restoring puts
    // the slots back as they were.
    const auto sauve = views::ContexteViews().MisesEnPage.ListesMisesEnPage;
    return std::function<void()>([sauve] { views::ContexteViews().MisesEnPage.ListesMisesEnPage = sauve; });
  };

  drawing::ContexteDrawing().PortsDonnees.ClasseMiseEnPage = foundation::ClasseDe<views::TMiseEnPage>();
  // Display configurations created by the drawing layer are of the editor's configuration type.
  drawing::ContexteDrawing().PortsDonnees.CreeConfig = []() -> std::unique_ptr<drawing::TConfigDessin> {
    return std::make_unique<editor::TConfigEditeur>();
  };
  drawing::ContexteDrawing().PortsDonnees.FusionneMotifsMiseEnPage = [](foundation::TObjetDeListe& m,
                                                        drawing::TObjetMotifdeBase* garde,
                                                        drawing::TObjetMotifdeBase* fusionne) {
    // This may be called on any list object; objects that are not page layouts are ignored.
    if (auto* mep = dynamic_cast<views::TMiseEnPage*>(&m)) mep->FusionneMotifs(garde, fusionne);
  };

  views::PortsVues& p = views::ContexteViews().Ports;
  // The document computes its network before a view shows it.
  p.CalculeReseau = [](survey::TReseau& reseau) { reseau.CalculeReseau(); };
  p.ImporteMisesEnPage = [](const std::string& chemin) { return ImporteMisesEnPage(chemin); };
  p.ExporteSVG = [](survey::TReseau& reseau, const drawing::TConstantesSVG& c, const drawing::TCalque* filigranes,
                    bool sansFenetre) { return formats::ExporteSVG(reseau, c, filigranes, sansFenetre); };
  p.NombreCavites = [] { return Reseau() ? Reseau()->NombreCavites() : 0; };
  // False when the cave is missing, when no point has that network index, or when the point is not
  // one of the cave's entries.
  p.EstEntreeDeCavite = [](int cavite, int32_t point) {
    const survey::TCavite* c = Cavite(cavite);
    const survey::TPointSpeleo* e = survey::LePointReseau(point);
    return c && e && c->ListeEntrees.Contient(e);
  };
  p.NombrePointsReseau = [] { return static_cast<int32_t>(survey::ContexteSurvey().PointsReseau.ListePointsReseau.size()); };
  // 0 for a missing cave or a cave without annex. Otherwise it is the annex's own count, which
  // includes the cave's elevation at position 0.
  p.NombreCoupesLong = [](int cavite) {
    const survey::TCavite* c = Cavite(cavite);
    return c && c->Annexe ? c->Annexe->NombreCoupesLong() : 0;
  };
  p.CoupesDecalees = [](int cavite) {
    const survey::TCavite* c = Cavite(cavite);
    return c && c->CoupesDecalees;
  };
  p.NomFichierDocument = [] { return survey::ContexteSurvey().Document.NomFichierCourant; };
  p.NomReseau = [] { return Reseau() ? Reseau()->Nom : std::string(); };
  p.NomCaviteActive = [] {
    // Empty when there is no network or no active cave.
    return Reseau() && Reseau()->LaCaviteActive ? Reseau()->LaCaviteActive->NomCavite : std::string();
  };
  p.BibliothequeDocument = [] { return ContexteComposition().BibliothequeCourante; };
  editor::InstalleCarteDesVues();
  editor::ContexteEditor().Ports.DossierDeTravail = [] { return survey::DossierDeTravail(); };
  editor::ContexteEditor().Ports.ImportDessinAutre = []() -> std::unique_ptr<editor::TImportDessinAutre> {
    return std::make_unique<TImportDessinFormats>();
  };

  // Cave drawings are relocated before the plan layouts, and both follow the same relocation
  // table.
  drawing::ContexteDrawing().Ports.RelogeReferences = [](const drawing::TRelogeMotifs& reloge) {
    RelogeDessins(reloge);
    RelogeMisesEnPage(reloge);
  };
}

void RelogeMisesEnPage(const drawing::TRelogeMotifs& reloge) {
  // Only slot 0, the plan layout list, is walked here.
  for (views::TMiseEnPage* m : views::MisesEnPageDeListe(views::ContexteViews().MisesEnPage.ListesMisesEnPage[0]))
    m->RelogeMotifs(reloge);
}

}  // namespace document

namespace document {

namespace {

// Shows a catalogue message as a plain information box.
void Informe(foundation::IdMsg id) {
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Information, foundation::Msg(id));
}

// The layouts of the second document offered, with their texts.
struct MepProposee {
  views::TMiseEnPage* Mep;
  // The label shown in the choice dialog: the layout's name in plan, cave/section/layout in
  // elevation.
  std::string Texte;
};

}  // namespace

// False, after an information message, whenever nothing is imported: an unreadable file, a missing
// network, destination or library, no layout offered, a cancelled dialog, or nothing ticked.
bool ImporteMisesEnPage(const std::string& chemin) {
  using foundation::TTypeDeDessin;
  const TTypeDeDessin type = foundation::ContexteFoundation().Vue.TypeDessinCourant;
  // Any drawing kind other than plan counts as elevation, and then the layouts come from the
  // caves' long sections.
  const bool elevation = type != TTypeDeDessin::tddPlani;
  // The open document's list of the current kind, before the frame sets the
  // lists aside.
  foundation::TListeFichierBase* destination = views::ContexteViews().MisesEnPage.Liste(type);
  // Becomes true only after a layout has been added. It decides both the closing message and
  // whether the frame's Copie runs.
  bool importe = false;
  {
    // The frame lives in this block only, so it is destroyed before the null legend entries are
    // erased below.
    formats::TCadreAutreReseau cadre;
    survey::TReseau& second = cadre.Second();
    const bool lu = cadre.LitDocument(chemin);
    // The second document's plan layouts are the current ones until the
    // frame ends.
    foundation::TListeFichierBase* plans = views::ContexteViews().MisesEnPage.ListesMisesEnPage[0];
    cadre.OuvertCourant();
    survey::TReseau* ouvert = cadre.Ouvert();
    drawing::tListeMtf* bo = cadre.BibliothequeOuverte();
    drawing::tListeMtf* bs = cadre.BibliothequeSeconde();
    // If any of these is missing, nothing is offered and the abandoned message follows.
    if (lu && ouvert && destination && bo && bs) {
      std::vector<MepProposee> proposees;
      if (elevation) {
        // Starts at index 1, so cave 0 of the second network is never offered, and caves without a
        // drawing annex are skipped. Cave "A", section "S" and layout "L" give the text "A/S/L".
        for (int i = 1; i < second.NombreCavites(); ++i) {
          survey::TCavite* c = second.UneCavite(i);
          drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c);
          if (!a) continue;
          for (drawing::TDonneesCoupeLong* coupe : a->LesCoupesLong)
            for (views::TMiseEnPage* m : views::MisesEnPageDeListe(&coupe->MisesEnPageCoupe))
              proposees.push_back({m, c->NomCavite + "/" + coupe->DesignCoupe + "/" + m->Design});
        }
      } else if (plans && plans != destination) {
        // When the second document has no plan list, or its list is the destination itself,
        // nothing is offered.
        for (views::TMiseEnPage* m : views::MisesEnPageDeListe(plans)) proposees.push_back({m, m->Design});
      }
      if (proposees.empty()) {
        Informe(foundation::IdMsg::AutreAucuneMep);
      } else {
        std::vector<formats::TChoixMep> choix;
        // Every choice starts unticked. The dialog ticks the kept ones, index for index with
        // proposees.
        for (const MepProposee& p : proposees) choix.push_back({p.Texte, false});
        const auto& dialogue = formats::ContexteFormats().FenetresAutreReseau.ChoisitMisesEnPage;
        // Nothing is imported without an installed dialog or when the dialog returns false. The
        // second argument is 600 in elevation and 300 in plan.
        if (dialogue && dialogue(choix, elevation ? 600 : 300)) {
          formats::TEquivalences eq(cadre);
          // North arrows are matched apart from the frame's equivalences: arrows of the second
          // library map onto arrows of the open library through this list.
          foundation::TListeEquiv fleches(&bs->ListeFlNord);
          drawing::CreeEquivalentsMotifs(fleches, bo->ListeFlNord);
          // Corners are reprojected in plan only, when both networks name a projection and the
          // projection or the zone differs. The same projection in zones 30 and 31 triggers
          // conversion; an empty projection on either side never does.
          const bool reprojette = !elevation && !ouvert->Projection.empty() && !second.Projection.empty() &&
                                  (ouvert->Projection != second.Projection || ouvert->NumFuseau != second.NumFuseau);
          bool coinsNonConvertis = false;
          // The open network's active cave becomes the reference cave of every imported layout.
          survey::TCavite* active = ouvert->LaCaviteActive;
          // Pattern lists of the open library by kind, to check a remapped
          // entry is the open document's.
          const auto chezOuvert = [&](drawing::TTypeMotif t, const drawing::TObjetMotifdeBase* m) {
            const drawing::TListeMotifsBase* l = bo->ListeMotif[static_cast<size_t>(t)];
            return m && l && l->IndexOf(m) >= 0;
          };
          // Gives the frame's equivalence list for each pattern kind. Any other kind gets null,
          // which the legend loop checks before use.
          const auto liste = [&](drawing::TTypeMotif t) -> foundation::TListeEquiv* {
            switch (t) {
              case drawing::TTypeMotif::tmTrait: return &eq.Traits;
              case drawing::TTypeMotif::tmRempli: return &eq.Remplis;
              case drawing::TTypeMotif::tmSymbole: return &eq.Symboles;
              case drawing::TTypeMotif::tmFonte: return &eq.Fontes;
              default: return nullptr;
            }
          };
          for (size_t i = 0; i < choix.size(); ++i) {
            if (!choix[i].Coche) continue;
            auto n = std::make_unique<views::TMiseEnPage>();
            views::CopieMiseEnPage(*proposees[i].Mep, *n, true);
            if (reprojette)
              for (views::TPageSemis* p : n->ListePages) {
                foundation::TPointTopo coins[2] = {p->PointHautReel, p->PointBasReel};
                // A corner that cannot be converted stays where it was.
                if (editor::ReprojettePoints(coins, 2, second.Projection, second.NumFuseau, ouvert->Projection,
                                             ouvert->NumFuseau)) {
                  p->PointHautReel = coins[0];
                  p->PointBasReel = coins[1];
                } else {
                  coinsNonConvertis = true;
                }
              }
            // An arrow symbol from the second library is swapped for its equivalent through
            // fleches.
            if (n->FlecheN && n->FlecheN->FlecheSymb)
              n->FlecheN->FlecheSymb = fleches.EquivautT(n->FlecheN->FlecheSymb);
            // Caves and elevation blocks are emptied, so the copy is anchored only on the open
            // active cave and its entry set just below.
            n->ListeCavites.clear();
            n->ListeCoupesAlti.Clear();
            // -1 when the open network has no active cave.
            n->CavitRef = active ? ouvert->Cavites.IndexOf(active) : -1;
            survey::TPointSpeleo* entree = active ? active->EntreeSelectee : nullptr;
            // Falls back to the cave's first entry when none is selected. With no active cave, or
            // no entry at all, EntreeRef is -1.
            if (!entree && active && !active->ListeEntrees.Vide()) entree = active->ListeEntrees.First();
            n->EntreeRef = entree ? entree->IndiceReseau : -1;
            // For each of the four kinds, a masked pattern survives only if its equivalent is
            // found in the open library's list of that kind; the others leave the mask.
            for (drawing::TTypeMotif t : {drawing::TTypeMotif::tmTrait, drawing::TTypeMotif::tmRempli,
                                          drawing::TTypeMotif::tmSymbole, drawing::TTypeMotif::tmFonte}) {
              views::TListeMotifsMasques* masques = n->MotifsMasques(t);
              if (!masques) continue;
              views::TListeMotifsMasques gardes;
              for (drawing::TObjetMotifdeBase* m : *masques) {
                drawing::TObjetMotifdeBase* e = liste(t)->EquivautT(m);
                if (chezOuvert(t, e)) gardes.push_back(e);
              }
              *masques = std::move(gardes);
            }
            if (n->MotifsMep) {
              auto& legende = n->MotifsMep->ListeMotifsMep;
              // The legend is walked backwards, so erasing index k leaves the indices still to
              // visit unchanged. Null entries and fonts get no equivalent and are always erased.
              // Other entries are replaced by their open-library equivalent, or erased when it is
              // not in the open library.
              for (size_t k = legende.size(); k-- > 0;) {
                drawing::TObjetMotifdeBase* m = legende[k];
                foundation::TListeEquiv* l = m ? liste(m->TypeMotif) : nullptr;
                drawing::TObjetMotifdeBase* e = l && m->TypeMotif != drawing::TTypeMotif::tmFonte ? l->EquivautT(m) : nullptr;
                if (e && chezOuvert(m->TypeMotif, e))
                  legende[k] = e;
                else
                  legende.erase(legende.begin() + static_cast<std::ptrdiff_t>(k));
              }
            }
            views::AjouteMiseEnPage(*destination, std::move(n));
            importe = true;
          }
          // After every chosen layout has been copied, the arrows that fleches hands over move
          // from the second library into the open one. Each is re-owned, left without category,
          // given the open list's origin code and unlocked, and the categories are then rebuilt.
          for (foundation::TObjetDeListe* o : fleches.TransfereObjetsUtiles<drawing::TListeBasiqueDeMotifs>(
                   bs->ListeFlNord, bo->ListeFlNord)) {
            auto* m = static_cast<drawing::TObjetMotifdeBase*>(o);
            m->ListeProprio = &bo->ListeFlNord;
            m->UneCategorie = nullptr;
            m->CodeOrigineMotif = bo->ListeFlNord.CodeOrigine;
            m->SetVerrou(false);
          }
          bo->ListeFlNord.CreeListeCategories();
          // One warning covers every page whose corners kept their old values.
          if (coinsNonConvertis)
            platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning,
                                                     foundation::Msg(foundation::IdMsg::AutreCoinsNonConvertis));
        }
      }
    }
    // The frame's Copie runs only when something was imported; otherwise the abandoned message is
    // shown.
    if (!importe) Informe(foundation::IdMsg::AutreImportAbandonne);
    else cadre.Copie();
  }
  // Once the frame has closed, null legend entries are erased from every layout of the destination
  // list, the previously held ones included.
  if (importe)
    for (views::TMiseEnPage* m : views::MisesEnPageDeListe(destination))
      if (m->MotifsMep) std::erase(m->MotifsMep->ListeMotifsMep, nullptr);
  return importe;
}

}  // namespace document
