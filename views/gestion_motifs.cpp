/*
 * Implements the pattern library manager's rules as free functions over the library (tListeMtf)
 * and its per-kind lists, and keeps no state of its own. Lists are read through iteration, IndexOf
 * and IndexDeCategorie. The editing commands write entries or categories directly, and each ends
 * with drawing::SignaleDocumentModifie. Deletion and replacement fill one TRelogeMotifs mapping
 * and hand it to RelogeReferences before any entry leaves its list. The catalogue layout only
 * reads the library and returns pages of positioned texts and preview cells for the caller to
 * draw.
 */
#include "views/gestion_motifs.h"

#include <algorithm>

#include "drawing/def_symbole.h"
#include "drawing/ports_motifs.h"
#include "foundation/catalogue.h"
#include "foundation/codage.h"
#include "survey/reseau.h"

namespace views {

using drawing::TCategorieMotifs;
using drawing::TGroupeMotifs;
using drawing::TListeMotifsBase;
using drawing::TObjetMotifdeBase;
using drawing::TTypeMotif;

namespace {

// Compares lowered copies of DesignMotif. Because it is used with stable_sort, names equal
// ignoring case keep their list order.
bool AvantParNom(const TObjetMotifdeBase* a, const TObjetMotifdeBase* b) {
  return foundation::EnMinuscules(a->DesignMotif) < foundation::EnMinuscules(b->DesignMotif);
}

// Scans each library list with IndexOf and returns the first one holding the entry. It returns
// nullptr when none does, and RemplaceMotifPartout takes that as a refusal.
TListeMotifsBase* ListeDe(drawing::tListeMtf& bibliotheque, const TObjetMotifdeBase* m) {
  for (TListeMotifsBase* l : bibliotheque.ListeMotif)
    if (l->IndexOf(m) >= 0) return l;
  return nullptr;
}

// Only a line-style definition (TDefObjetTrait) can be closed. Any other entry fails the cast and
// counts as open.
bool EstFerme(const TObjetMotifdeBase* m) {
  const auto* t = dynamic_cast<const drawing::TDefObjetTrait*>(m);
  return t && t->estFerme();
}

}  // namespace

// Asking fills alone, {tmRempli}, yields {tmTrait, tmRempli}. Groups with neither kind pass
// through unchanged.
TGroupeMotifs TypesAffiches(TGroupeMotifs demandes) {
  if (demandes.Contient(TTypeMotif::tmTrait) || demandes.Contient(TTypeMotif::tmRempli))
    demandes = demandes | TGroupeMotifs{TTypeMotif::tmTrait, TTypeMotif::tmRempli};
  return demandes;
}

// Tries kinds by enum value from 0 up to NombreTypesMotif and returns the first one contained. An
// empty group falls back to tmTrait.
TTypeMotif TypeInitial(TGroupeMotifs demandes) {
  for (int k = 0; k < drawing::NombreTypesMotif; ++k)
    if (demandes.Contient(static_cast<TTypeMotif>(k))) return static_cast<TTypeMotif>(k);
  return TTypeMotif::tmTrait;
}

std::vector<TObjetMotifdeBase*> MotifsDeCategorie(const TListeMotifsBase& liste, const TCategorieMotifs* categorie) {
  std::vector<TObjetMotifdeBase*> r;
  // The undefined category also gathers the entries of a category that is
  // not the list's.
  const int position = liste.IndexDeCategorie(categorie);
  // Compares category positions rather than pointers, so every entry whose category maps to the
  // asked position is kept.
  for (TObjetMotifdeBase* m : liste)
    if (liste.IndexDeCategorie(m->UneCategorie) == position) r.push_back(m);
  std::stable_sort(r.begin(), r.end(), AvantParNom);
  return r;
}

std::vector<TObjetMotifdeBase*> MotifsCoches(const std::vector<TObjetMotifdeBase*>& motifs) {
  std::vector<TObjetMotifdeBase*> r;
  for (TObjetMotifdeBase* m : motifs)
    if (m->SelectionConcepteur) r.push_back(m);
  return r;
}

// True as soon as one ticked entry is unlocked; an empty selection gives false.
bool SuppressionPossible(const std::vector<TObjetMotifdeBase*>& coches) {
  return std::any_of(coches.begin(), coches.end(), [](const TObjetMotifdeBase* m) { return !m->GetVerrou(); });
}

// Works in two passes. The loop only maps each ticked, unlocked entry to nullptr and remembers it.
// Entries are deleted after one RelogeReferences over the whole mapping, so the list is never
// changed while it is iterated.
int SupprimeMotifsCoches(drawing::tListeMtf& bibliotheque, TListeMotifsBase& liste) {
  drawing::TRelogeMotifs reloge(&bibliotheque);
  std::vector<TObjetMotifdeBase*> liberes;
  for (TObjetMotifdeBase* m : liste)
    if (m->SelectionConcepteur && !m->GetVerrou()) {
      reloge.Associe(m, nullptr);
      liberes.push_back(m);
    }
  // With nothing mapped, it returns 0 without relocating and without marking the document
  // modified.
  if (liberes.empty()) return 0;
  // No reference may outlive its entry.
  bibliotheque.RelogeReferences(reloge);
  // IndexOf is looked up for each entry at deletion time because every Delete shifts the later
  // indexes.
  for (TObjetMotifdeBase* m : liberes) liste.Delete(liste.IndexOf(m));
  liste.CreeListeCategories();
  drawing::SignaleDocumentModifie();
  return static_cast<int>(liberes.size());
}

void ChangeCategorieMotifs(const std::vector<TObjetMotifdeBase*>& motifs, TCategorieMotifs* categorie) {
  for (TObjetMotifdeBase* m : motifs) m->UneCategorie = categorie;
  // An empty selection leaves the modified flag untouched.
  if (!motifs.empty()) drawing::SignaleDocumentModifie();
}

std::vector<TObjetMotifdeBase*> CandidatsRemplacement(const TListeMotifsBase& liste, const TObjetMotifdeBase& remplace) {
  const bool traits = remplace.TypeMotif == TTypeMotif::tmTrait;
  const bool ferme = EstFerme(&remplace);
  std::vector<TObjetMotifdeBase*> r;
  for (TObjetMotifdeBase* m : liste)
    if (m != &remplace && (!traits || EstFerme(m) == ferme)) r.push_back(m);
  return r;
}

bool RemplaceMotifPartout(drawing::tListeMtf& bibliotheque, survey::TReseau* reseau, TObjetMotifdeBase* garde,
                          TObjetMotifdeBase* remplace) {
  if (!garde || !remplace || garde == remplace) return false;
  TListeMotifsBase* liste = ListeDe(bibliotheque, remplace);
  // garde must sit in the list that holds remplace; otherwise nothing changes.
  if (!liste || liste->IndexOf(garde) < 0) return false;
  // The kind is read here, before remplace is deleted at the end.
  const TTypeMotif type = remplace->TypeMotif;
  // Textures are merged by the library itself and need no network. The other kinds are merged by
  // the network only when one is given, but the relocation below always runs.
  if (type == TTypeMotif::tmTexture) {
    bibliotheque.FusionneTextures(static_cast<drawing::tTexture*>(garde), static_cast<drawing::tTexture*>(remplace));
  } else if (reseau) {
    if (type == TTypeMotif::tmNord)
      reseau->FusionneFlecheN(garde, remplace);
    else if (type == TTypeMotif::tmSurface)
      reseau->FusionneMotifsSurface(garde, remplace);
    else
      reseau->FusionneMotifsDeBase(garde, remplace);
  }
  // What the merges above do not reach (the SVG strokes, the editor's tools,
  // the built-in styles) goes through the one relocation routine.
  drawing::TRelogeMotifs reloge(&bibliotheque);
  // remplace maps to garde here, where deletion maps to nullptr.
  reloge.Associe(remplace, garde);
  bibliotheque.RelogeReferences(reloge);

  // The lock only ever spreads: either entry locked leaves garde locked, and neither locked leaves
  // garde as it was.
  if (remplace->GetVerrou() || garde->GetVerrou()) garde->SetVerrou(true);
  if (auto* s = dynamic_cast<drawing::TDefSymbole*>(garde)) s->SymboleModifie = true;
  const auto* fonte = dynamic_cast<const drawing::TDefObjetFonte*>(remplace);
  // garde is pulled out and reinserted at remplace's index, then remplace, now one further, is
  // deleted. Example: [remplace, F1, garde] becomes [remplace, F1], then [garde, remplace, F1],
  // then [garde, F1].
  if (type == TTypeMotif::tmFonte && fonte && fonte->EstInfoTopo()) {
    // The survey labels find their fonts by position.
    std::unique_ptr<TObjetMotifdeBase> g = liste->ExtraitMotif(liste->IndexOf(garde));
    // Looked up after the extraction, since removing garde from before remplace lowers remplace's
    // index by one.
    const int cible = liste->IndexOf(remplace);
    liste->InsereMotif(cible, std::move(g));
  }
  // IndexOf again, because the font move may have shifted remplace.
  liste->Delete(liste->IndexOf(remplace));
  liste->CreeListeCategories();
  drawing::SignaleDocumentModifie();
  return true;
}

bool RenommeCategorie(TCategorieMotifs& categorie, const std::string& nom) {
  // The comparison is exact, case included, so a change of case alone is accepted.
  if (nom.empty() || nom == categorie.UnNomCategorie) return false;
  categorie.UnNomCategorie = nom;
  drawing::SignaleDocumentModifie();
  return true;
}

// Tabs count from 1 over ListeCategories because tab 0 is the undefined category.
bool DeplaceCategorie(TListeMotifsBase& liste, int depart, int arrivee) {
  const int n = static_cast<int>(liste.ListeCategories.size());
  if (depart < 1 || arrivee < 1 || depart > n || arrivee > n || depart == arrivee) return false;
  auto& c = liste.ListeCategories;
  std::unique_ptr<TCategorieMotifs> deplacee = std::move(c[static_cast<size_t>(depart - 1)]);
  // Erase then insert on the shortened vector lands the category at index arrivee - 1. Moving tab
  // 1 to tab 3 of [A,B,C,D] gives [B,C,D], then [B,C,A,D].
  c.erase(c.begin() + (depart - 1));
  c.insert(c.begin() + (arrivee - 1), std::move(deplacee));
  drawing::SignaleDocumentModifie();
  return true;
}

int OngletMotifSelecte(const TListeMotifsBase& liste) {
  const TObjetMotifdeBase* m = liste.MotifSelecte();
  if (!m) return 0;
  const int i = liste.IndexDeCategorie(m->UneCategorie);
  // A position of -1 maps to tab 0, and any position i maps to tab i + 1.
  return i < 0 ? 0 : i + 1;
}

std::vector<PageCatalogue> MiseEnPageCatalogue(const drawing::tListeMtf& bibliotheque, const OptionsCatalogue& options,
                                               const MesureTexteCatalogue& mesure) {
  namespace c = catalogue;
  std::vector<PageCatalogue> pages;
  const auto police = [](int32_t taille) {
    platform::CanvasFont f;
    f.Name = "Arial";
    f.Size = taille;
    f.Color = platform::kBlack;
    return f;
  };
  for (int k = 0; k < drawing::NombreTypesMotif; ++k) {
    const auto type = static_cast<TTypeMotif>(k);
    if (!options.Types.Contient(type)) continue;
    // ListeMotif is indexed by the kind's enum value.
    const TListeMotifsBase& liste = *bibliotheque.ListeMotif[static_cast<size_t>(k)];
    struct Entree {
      TObjetMotifdeBase* Motif;
      int Categorie;
      std::string Cle;
    };
    std::vector<Entree> entrees;
    for (TObjetMotifdeBase* m : liste) {
      if (options.UtilisesSeuls && !m->GetVerrou()) continue;
      // Without Categories every entry gets -1, so the sort uses the name alone and no heading is
      // ever emitted, since a heading needs a category of at least 0.
      const int cat = options.Categories ? liste.IndexDeCategorie(m->UneCategorie) : -1;
      entrees.push_back({m, cat, foundation::EnMinuscules(m->DesignMotif)});
    }
    if (entrees.empty()) continue;
    std::stable_sort(entrees.begin(), entrees.end(), [](const Entree& a, const Entree& b) {
      return a.Categorie != b.Categorie ? a.Categorie < b.Categorie : a.Cle < b.Cle;
    });

    const int32_t largeurVisu = type == TTypeMotif::tmFonte ? c::LargeurVisuFonte : c::LargeurVisu;
    PageCatalogue page;
    page.Type = type;
    TexteCatalogue titre{{}, foundation::Msg(foundation::IdMsg::ImprMotifsListeDes) + drawing::NomTypesMotif(type), police(c::TailleTitre)};
    const platform::Point tailleTitre = mesure(titre.Texte, titre.Police);
    // Centred from the measured width: a 2400-dot page and an 800-dot title give X 800.
    titre.Position = {(options.LargeurPage - tailleTitre.X) / 2, c::YTitre};
    page.Textes.push_back(titre);
    int32_t y = tailleTitre.Y + c::EcartTitre;  // the next row
    bool droite = false;                         // the next entry goes to the right column
    int categorie = -1;
    for (const Entree& e : entrees) {
      // A heading starts only when Categories is on and the category differs from the previous
      // entry's and is not -1.
      const bool nouvelle = options.Categories && e.Categorie != categorie && e.Categorie >= 0;
      categorie = e.Categorie;
      // A new category never shares a row: a half-filled row is closed by moving down one row.
      if (nouvelle && droite) {
        y += c::HauteurLigne;
        droite = false;
      }
      // The page break is checked only at the start of a row, so the two entries of a row stay
      // together, and the heading's space counts when one starts. A page without cells is never
      // broken. Example: height 3000, y 2800, new heading: 2800+125+167+250 = 3342 > 3000, so a
      // new page starts at y 50.
      if (!droite && y + (nouvelle ? c::AvantCategorie + c::ApresCategorie + c::HauteurLigne : c::HauteurLigne) >
                         options.HauteurPage && !page.Cases.empty()) {
        pages.push_back(std::move(page));
        page = PageCatalogue{};
        page.Type = type;
        y = c::YHautPage;
      }
      if (nouvelle) {
        page.Textes.push_back({{c::XGauche, y + c::AvantCategorie}, liste.NomCategorie(e.Categorie),
                               police(c::TailleCategorie)});
        y += c::AvantCategorie + c::ApresCategorie;
      }
      // The right column starts at half the page width, whatever the preview width.
      const int32_t x = droite ? options.LargeurPage / 2 : c::XGauche;
      page.Cases.push_back({e.Motif, {x, y + c::HautVisu, x + largeurVisu, y + c::BasVisu}});
      TexteCatalogue nom{{}, e.Motif->DesignMotif, police(c::TailleNom)};
      const platform::Point tailleNom = mesure(nom.Texte, nom.Police);
      // The name is centred vertically in the 250-dot row: a 50-dot-high text goes at y + 100.
      nom.Position = {x + largeurVisu + c::EcartNom, y + (c::HauteurLigne - tailleNom.Y) / 2};
      page.Textes.push_back(std::move(nom));
      // y advances only after a right-column entry, so each row holds two entries.
      if (droite) y += c::HauteurLigne;
      droite = !droite;
    }
    // The last, partly filled page is always kept, so every kind with entries has at least one
    // page.
    pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace views
