#include "app/table/liste_imprimee.h"

#include <algorithm>

#include "app/table/textes_visee.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/contexte_foundation.h"
#include "foundation/contexte_impression.h"
#include "platform/text_log_canvas.h"
#include "survey/galerie.h"
#include "survey/lever.h"
#include "survey/ports_survey.h"
#include "survey/visee.h"
#include "survey/contexte_survey.h"
#include "views/grille_impression.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using survey::TValeurVisee;
using survey::TVisee;
using survey::TViseeHabi;

std::vector<ColonneGrille> ColonnesImpression() {
  const survey::ContexteAffichage& a = survey::ContexteSurvey().Affichage;
  std::vector<ColonneGrille> c = {{Msg(IdMsg::AppImpStation), false, 10}, {Msg(IdMsg::AppImpVers), false, 12},
                                  {Msg(IdMsg::AppImpAZ), true, 8},        {Msg(IdMsg::AppImpPente), true, 8},
                                  {Msg(IdMsg::AppImpdH), true, 6},        {Msg(IdMsg::AppImpL), true, 7},
                                  {Msg(IdMsg::AppImpLh), true, 7}};
  if (a.CoordonneesAffichees) {
    c.push_back({Msg(IdMsg::AppImpX), true, 10});
    c.push_back({Msg(IdMsg::AppImpY), true, 10});
    c.push_back({Msg(IdMsg::AppImpZ), true, 6});
    c.push_back({Msg(IdMsg::AppImpSLh), true, 8});
    c.push_back({std::string(), true, 2});
    c.push_back({Msg(IdMsg::AppImpCommentaires), false, 32});
    return c;
  }
  int reste = 18;
  if (a.ColonnesTopofil) {
    c.push_back({Msg(IdMsg::AppImpDebTpf), true, 7});
    c.push_back({Msg(IdMsg::AppImpFinTpf), true, 7});
    reste = 2;
  }
  if (a.DimensionsAffichees) {
    for (IdMsg id : {IdMsg::AppImpLGa, IdMsg::AppImpLDr, IdMsg::AppImpHSup, IdMsg::AppImpHInf})
      c.push_back({Msg(id), true, 5});
    c.push_back({std::string(), true, 2});
    c.push_back({Msg(IdMsg::AppImpCommentaires), false, reste + 28});
  } else {
    c.push_back({std::string(), true, 2});
    c.push_back({Msg(IdMsg::AppImpCommentaires), false, reste + 51});
  }
  return c;
}

namespace {

TVisee* Principale(TValeurVisee* v) { return v->EstHabi ? static_cast<TViseeHabi*>(v)->ViseeDeRef : static_cast<TVisee*>(v); }

const survey::TGalerie* GalerieDe(TValeurVisee* v) { return v->GalDeLaVis(); }

// A comment of several lines on one printed line.
std::string UneLigne(const std::string& s) {
  std::string r;
  for (char ch : s) {
    if (ch == '\r') continue;
    r += ch == '\n' ? ' ' : ch;
  }
  return foundation::OteBlancs(r);
}

// The listing's page as the canvas of the print cursor: the texts and the
// lines drawn on it become the page's elements (blank texts print nothing).
class CanvasPage final : public platform::TextLogCanvas {
 public:
  explicit CanvasPage(PageListe& page) : page_(page) {}
  void TextOut(int32_t x, int32_t y, std::string_view t) override {
    if (!foundation::OteBlancs(std::string(t)).empty()) page_.Elements.push_back({x, y, std::string(t), false, 0, 0});
  }
  void LineTo(int32_t x, int32_t y) override {
    page_.Elements.push_back({PenPos.X, PenPos.Y, {}, true, x, y});
    PenPos = {x, y};
  }

 private:
  PageListe& page_;
};

// One page being drawn: the print cursor of the column tables on the page
// (its line position, character width, line height and left margin), and
// the grid of the listing's columns.
class Page {
 public:
  Page(PageListe& page, const MesuresListe& m, const std::vector<ColonneGrille>& colonnes) : canvas_(page), m_(m) {
    foundation::ContexteImpression& curseur = foundation::ContexteFoundation().Impression;
    curseur.CanvasPrn = &canvas_;
    curseur.LargCaractPrn = m.LargeurCar;
    curseur.HautLignePrn = m.HauteurLigne;
    curseur.MargeGauchePrn = m.Marge;
    curseur.LargPagePrn = m.LargeurPage;
    curseur.HautPagePrn = m.HauteurPage;
    curseur.YCourantPrn = 0;
    bas_ = m.HauteurPage - 2 * m.HauteurLigne;
    for (const auto& c : colonnes)
      grille_.AjouteColonne(c.Titre, c.ADroite ? views::TAlignement::taRightJustify : views::TAlignement::taLeftJustify,
                            c.Largeur);
  }

  // The line the grid and the texts write at: the print cursor's.
  static int32_t Y() { return foundation::ContexteFoundation().Impression.YCourantPrn; }
  static void FixeY(int32_t y) { foundation::ContexteFoundation().Impression.YCourantPrn = y; }
  int32_t Marge() const { return m_.Marge; }
  int LignesRestantes() { return m_.HauteurLigne > 0 ? (bas_ - Y()) / m_.HauteurLigne : 0; }
  void Texte(int32_t x, const std::string& t) { canvas_.TextOut(x, Y(), t); }
  void Descend(int n = 1) { FixeY(Y() + n * m_.HauteurLigne); }

  // A row of the grid, its header first when the grid is not open.
  void Ligne(const std::vector<std::string>& cellules) {
    if (!grille_.CadreTrace) grille_.TraceEntete();
    grille_.EffaceColonnes();
    for (int i = 0; i < grille_.Count() && static_cast<size_t>(i) < cellules.size(); ++i)
      grille_.LitColonne(i, UneLigne(cellules[static_cast<size_t>(i)]));
    grille_.EcritLigne();
  }

  void FermeGrille() {
    if (grille_.CadreTrace) grille_.FinitGrille();
  }

 private:
  CanvasPage canvas_;
  const MesuresListe& m_;
  views::TGrille grille_;
  int32_t bas_ = 0;
};

// The rows of one page from index on; index ends on the next row to print.
void GenereLignesImprimees(const std::vector<TValeurVisee*>& visees, int& index, int derniere, Page& page) {
  int imprimees = 0;
  const survey::TLever* leverPrecedent = nullptr;
  if (index > 0) leverPrecedent = Principale(visees[static_cast<size_t>(index - 1)])->LeLever;
  while (index <= derniere) {
    TValeurVisee* v = visees[static_cast<size_t>(index)];
    TVisee* principale = Principale(v);
    const bool debutGal = !v->EstHabi && principale && principale->EstDebutGal();
    if (debutGal) {
      const survey::TGalerie* g = GalerieDe(v);
      page.FermeGrille();
      page.Texte(page.Marge(), Msg(IdMsg::AppImpGalerie) + (g ? g->NomGalerie : std::string()));
      page.Descend(2);
    }
    if (!v->EstHabi && v->LeLever && (debutGal || v->LeLever != leverPrecedent)) {
      page.FermeGrille();
      const int bloc = static_cast<int>(v->LeLever->Operateurs.size()) + 9;
      // A block that does not fit ends the page, unless nothing was printed
      // on it yet (it could never fit).
      if (imprimees > 0 && page.LignesRestantes() < bloc) return;
      std::vector<std::string> lignes;
      v->LeLever->AjouteLignesLever(lignes);
      page.Descend();
      for (const auto& l : lignes) {
        page.Texte(page.Marge(), l);
        page.Descend();
      }
      page.Descend();
    }
    leverPrecedent = principale ? principale->LeLever : nullptr;
    page.Ligne(TextesImpression(*v));
    ++imprimees;
    ++index;
    const bool derniereLigne = index > derniere;
    const bool autreGalerie = !derniereLigne && GalerieDe(visees[static_cast<size_t>(index)]) != GalerieDe(v);
    if (page.LignesRestantes() < 3 || derniereLigne || autreGalerie) break;
  }
  page.FermeGrille();
}

}  // namespace

std::vector<PageListe> GenerePagesListe(const std::vector<TValeurVisee*>& visees, int premiere, int derniere,
                                        const MesuresListe& m, const std::string& nomReseau,
                                        const std::string& nomCavite) {
  std::vector<PageListe> pages;
  premiere = std::max(premiere, 0);
  derniere = std::min(derniere, static_cast<int>(visees.size()) - 1);
  if (premiere > derniere || m.HauteurLigne <= 0) return pages;
  const std::vector<ColonneGrille> colonnes = ColonnesImpression();
  // The print cursor of the tables is set for each page and given back.
  foundation::GardeImpression gardeCurseur;
  int index = premiere;
  while (index <= derniere) {
    pages.emplace_back();
    Page page(pages.back(), m, colonnes);
    page.FixeY(m.HauteurLigne);
    page.Texte(m.Marge, foundation::CentreTexte(Msg(IdMsg::AppImpReseau) + nomReseau, 80));
    page.Descend();
    page.Texte(m.Marge, foundation::CentreTexte(Msg(IdMsg::AppImpCavite) + nomCavite, 80));
    page.Descend(2);
    const int avant = index;
    GenereLignesImprimees(visees, index, derniere, page);
    if (index == avant) ++index;  // never loops on a row that cannot be printed
    page.FixeY(m.HauteurPage - m.HauteurLigne);
    page.Texte(m.Marge, foundation::CentreTexte(Msg(IdMsg::AppImpPage) + std::to_string(pages.size()), 80));
  }
  return pages;
}

}  // namespace app
