// The 23 display texts of a shot, which the shot table, the printed listing
// and the text exports pick their columns from.
#include <string>
#include <string_view>

#include "foundation/chaines.h"
#include "survey/formate_visee.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"

namespace survey {

namespace {

// The texts written into a shot's display texts, each in its place.
class TSortieTextes {
 public:
  explicit TSortieTextes(TTextesVisee& textes) : textes_(textes) {}
  void Texte(std::string_view t) { Suivant().assign(t); }
  // Clears the next text and hands it back for the caller to append to; Nombre writes its number
  // this way.
  std::string& Construit() {
    std::string& t = Suivant();
    t.clear();
    return t;
  }
  // Nothing to finish: each text is written in its place as it comes.
  void Fin() {}
  void Nombre(double valeur, int decimales) { foundation::AjouteReel(Construit(), valeur, decimales); }
  void Vide() { Suivant().clear(); }

 private:
  // Each call takes the next place from OrdreTextesVisee, so the order of the formatter's calls
  // decides where each text lands.
  std::string& Suivant() { return textes_[OrdreTextesVisee[rang_++]]; }
  TTextesVisee& textes_;
  size_t rang_ = 0;
};

}  // namespace

std::string TexteCommentaire(const foundation::TMesStringList& lignes) {
  std::string t;
  // Every line ends with CR LF, the last one too; an empty list gives an empty text.
  for (const auto& l : lignes) t += l + "\r\n";
  return t;
}

std::string TVisee::DesignPointMarquee(const TPointSpeleo* p) const {
  if (!p) return {};
  std::string nom = p->DesignPTopo;
  // Marks only the shot's own computed end: "#" when it has an associated loop, then "*" in front
  // when it was computed more than once, giving "*#A5".
  if (p == PtCalc) {
    if (p->PtBoucleAsso) nom = "#" + nom;
    if (p->NbCalc > 1) nom = "*" + nom;
  }
  return nom;
}

std::string TVisee::DesignViseeTableau() const {
  const TPointSpeleo* origine = PtOrigCalc;
  const TPointSpeleo* fin = PtCalc;
  std::string prefixe = "   ";
  // Checked in order, the first match wins: a surface origin, a gallery's first shot, then an end
  // with an annex, an origin without forward shot, or a forward shot whose end index does not
  // follow the origin's; otherwise three blanks.
  if (origine && origine->EstPointSurface())
    prefixe = ">< ";
  else if (EstDebutGal())
    prefixe = ">> ";
  else if (origine) {
    if (fin && fin->Annexe != 0)
      prefixe = "->  ";
    else if (!origine->ViseeAvant)
      prefixe = "== ";
    else if (fin && fin->ViseeAvant == this && fin->IndexPtCav != origine->IndexPtCav + 1)
      prefixe = "^   ";
  }
  return prefixe + DesignPointMarquee(PointVise);
}

void TVisee::CreeValeursTxt() {
  TSortieTextes sortie(ValeursTxt);
  TFormateVisee().Principale(*this, sortie);
  // Text 17 is overwritten after formatting: a main shot shows its computed end station's comment,
  // a splay its own comment.
  ValeursTxt[17] = PtCalc ? TexteCommentaire(PtCalc->Commentaire) : std::string();
}

void TViseeHabi::CreeValeursTxt() {
  TSortieTextes sortie(ValeursTxt);
  TFormateVisee().Habi(*this, sortie);
  ValeursTxt[17] = TexteCommentaire(CommentVisee);
}

}  // namespace survey
