/*
 * Supports the layout choice. It reads a typed paper size, adds a custom format to a list and to
 * the current global list, lists the other pages of a TMiseEnPageSemis, picks a cave's reference
 * entrance and decides which controls are visible.
 */
#include "views/choix_mise_en_page.h"

#include <memory>

#include "foundation/chaines.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "views/contexte_views.h"
#include "views/format_papier.h"
#include "views/mise_en_page.h"
#include "views/mise_en_page_semis.h"

namespace views {

// Spaces are dropped anywhere. More than nine digits is refused, so v always fits in int32_t.
// Example: "2 100" gives 2100, while "" or "21a" fails and leaves mm unchanged.
bool LitTailleFormat(const std::string& texte, int32_t& mm) {
  std::string chiffres;
  for (char c : texte)
    if (c != ' ') chiffres += c;
  if (chiffres.empty() || chiffres.size() > 9) return false;
  int32_t v = 0;
  for (char c : chiffres) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  mm = v;
  return true;
}

bool TailleFormatAcceptee(int32_t largeur, int32_t hauteur) {
  return largeur >= TailleMinFormat && hauteur >= TailleMinFormat;
}

// Adds the format to formats first. It returns an index in the global list, or -1 when none is
// installed. A new format is copied to a distinct global list and gets its last index; otherwise
// the index is looked up.
int AjouteFormatPerso(TListeFormatsPapier& formats, const std::string& nom, int32_t largeur, int32_t hauteur,
                      bool& ajoute) {
  TValFormat v;
  v.NomFormat = nom;
  v.CodeFormat = CodeFormatPerso;
  v.LargP = largeur;
  v.HautP = hauteur;
  ajoute = formats.AjoutFormatAListe(v);
  TListeFormatsPapier* global = ContexteViews().Formats.FormatsPapierCourants;
  if (!global) return -1;
  if (ajoute && global != &formats) {
    auto f = std::make_unique<TFormatPapier>(false);
    f->NomFormat = nom;
    f->CodeFormat = CodeFormatPerso;
    f->LargP = largeur;
    f->HautP = hauteur;
    global->Add(std::move(f));
    return global->Count() - 1;
  }
  return global->IndiceFormat(v);
}

std::vector<int32_t> NumerosAutresPages(const TMiseEnPageSemis& semis) {
  std::vector<int32_t> r;
  // Returns every page of the default layout except the active one, in list order.
  for (const TPageSemis* p : semis.DefautMep->ListePages)
    if (p != semis.PageActive) r.push_back(p->NumPage);
  return r;
}

// Without a cave, the choice is empty. With fewer than two entrances, the list stays empty and the
// reference is LEntree, or else the selected entrance. Otherwise every entrance is listed and the
// one asked for, or the cave's, is selected; when absent, the first one is.
TChoixEntreeRef ChoixEntreeRef(const survey::TCavite* cavite, survey::TPointSpeleo* entreeRef) {
  TChoixEntreeRef c;
  if (!cavite) return c;
  survey::TPointSpeleo* entreeCavite = cavite->LEntree();
  if (!entreeCavite) entreeCavite = cavite->EntreeSelectee;
  if (cavite->ListeEntrees.Count() < 2) {
    c.EntreeRef = entreeCavite;
    return c;
  }
  for (int i = 0; i < cavite->ListeEntrees.Count(); ++i) c.Entrees.push_back(cavite->ListeEntrees.Item(i));
  survey::TPointSpeleo* voulue = entreeRef ? entreeRef : entreeCavite;
  c.Selection = 0;
  for (size_t i = 0; i < c.Entrees.size(); ++i)
    if (c.Entrees[i] == voulue) c.Selection = static_cast<int>(i);
  c.EntreeRef = c.Entrees[static_cast<size_t>(c.Selection)];
  return c;
}

// The choice is shown only when there is a list to choose from and the reference is not absolute.
bool EntreeRefVisible(const TChoixEntreeRef& choix, int typeRef) {
  return !choix.Entrees.empty() && typeRef != TypeRefAbsolue;
}

bool CoupesLongVisibles(foundation::TTypeDeDessin type, const TMiseEnPage& mep) {
  return type == foundation::TTypeDeDessin::tddPlani && !mep.ListeCoupesAlti.Vide();
}

}  // namespace views
