#pragma once
// The texts of a shot's row, made by one routine for the two places that
// show them: the shot's display texts (CreeValeursTxt) and the rows of the
// CSV export, which therefore cannot differ.  The routine reduces the shot
// and hands its texts, all but the comment, to a writer one after the other
// in the row's order (OrdreTextesVisee says which display text each is).
// The writer (Sortie) has:
//   void Texte(std::string_view t);  the next text is t;
//   std::string& Construit();        the next text is appended to the
//   void Fin();                      string returned (it starts where the
//                                    string ends), then ended;
//   void Nombre(double x, int d);    the next text is x with d decimals
//                                    (x neither 0 nor unset);
//   void Vide();                     the next text is empty.
#include <array>
#include <cstddef>
#include <string>

#include "foundation/chaines.h"
#include "foundation/utilitaires.h"
#include "survey/contexte_survey.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"

namespace survey {

// The display texts in the row's order: station and target, the measures
// (2 to 8), the widths and heights (13 to 16), the computed values (18 to
// 21), the coordinates and the distance along the survey (9 to 12), the
// continuation mark (22).  The comment (17) is not among them: the display
// text and the export's field join its lines differently.
inline constexpr std::array<size_t, 22> OrdreTextesVisee = {0,  1,  2,  3,  4,  5,  6, 7,  8,  13, 14,
                                                            15, 16, 18, 19, 20, 21, 9, 10, 11, 12, 22};

class TFormateVisee {
 public:
  // The coordinates' decimals and the units' names as they are set now.
  TFormateVisee()
      : suffixes_{SuffixeUnite(0), SuffixeUnite(1), SuffixeUnite(2)}, dec_(ContexteSurvey().Affichage.DecimalesCoord) {}

  // A main shot, reduced again: its station and target with their marks,
  // its measured and computed values, its end's coordinates, widths and
  // heights and continuation mark.
  template <class Sortie>
  void Principale(TVisee& v, Sortie& s) const {
    const TLever& l = LeverTexte(v);
    v.CalculeVisee();
    const TPointSpeleo* e = v.PtCalc;
    if (v.PtOrigCalc)
      s.Texte(v.DesignPointMarquee(v.PointStation));
    else
      s.Vide();
    s.Texte(v.DesignViseeTableau());
    Mesures(v, l, e, s);
    if (e) {
      Nombre(s, e->X, dec_);
      Nombre(s, e->Y, dec_);
      Nombre(s, e->Z, dec_);
      Nombre(s, e->Slh, dec_);
      if (e->SuiteRenseignee())
        s.Texte("??");
      else
        s.Vide();
    } else {
      for (int i = 0; i < 5; ++i) s.Vide();
    }
  }

  // A splay, reduced again with its main shot: its station, "    -- -->  ",
  // its measured and computed values and its end.
  template <class Sortie>
  void Habi(TViseeHabi& h, Sortie& s) const {
    const TLever& l = LeverTexte(h);
    if (h.ViseeDeRef) h.CalculeViseeHabi();
    if (const TPointSpeleo* station = h.PtStation())
      s.Texte(station->DesignPTopo);
    else
      s.Vide();
    s.Texte("    -- -->  ");
    Mesures(h, l, nullptr, s);
    Nombre(s, h.X, dec_);
    Nombre(s, h.Y, dec_);
    Nombre(s, h.Z, dec_);
    Nombre(s, h.SlH, dec_);
    s.Vide();
  }

 private:
  // The lever whose units the texts carry: the shot's, else the main shot's
  // for a splay (a splay is measured on its main shot's trip), else the
  // default one.
  static const TLever& LeverTexte(const TValeurVisee& v) {
    if (v.LeLever) return *v.LeLever;
    if (v.EstHabi) {
      const auto& h = static_cast<const TViseeHabi&>(v);
      if (h.ViseeDeRef && h.ViseeDeRef->LeLever) return *h.ViseeDeRef->LeLever;
    }
    return *LeverParDefaut();
  }

  const std::string& Suffixe(int unite) const {
    static const std::string aucun;
    return unite >= 0 && unite <= 2 ? suffixes_[static_cast<size_t>(unite)] : aucun;
  }

  // ValFormatee: the number without its blanks, nothing for 0 or an unset
  // coordinate.
  template <class Sortie>
  static void Nombre(Sortie& s, double valeur, int decimales) {
    if (valeur == 0 || foundation::EstIndefini(valeur))
      s.Vide();
    else
      s.Nombre(valeur, decimales);
  }

  // Str (x, 6, 1), padded to six characters, appended to t.
  static void Str61(std::string& t, double valeur) {
    const size_t debut = t.size();
    foundation::AjouteReel(t, valeur, 1);
    if (const size_t n = t.size() - debut; n < 6) t.insert(debut, 6 - n, ' ');
  }
  // A slope: nothing for 0, else Str (x, 6, 1) and the slope unit.
  void Pente(std::string& t, const TLever& l, double valeur) const {
    if (valeur == 0) return;
    Str61(t, valeur);
    t += Suffixe(l.UniteP);
  }

  // The measured values (texts 2 to 8), the widths and heights of the end
  // e when there is one (13 to 16) and the computed values (18 to 21).
  template <class Sortie>
  void Mesures(const TValeurVisee& v, const TLever& l, const TPointSpeleo* e, Sortie& s) const {
    std::string& az = s.Construit();
    if (v.InvAz) az += "i ";
    Str61(az, v.Az);
    az += Suffixe(l.UniteAZ);
    s.Fin();
    std::string& pente = s.Construit();
    if (v.Typesaisie == SaisieProfondeurLongueur) {
      pente += "Prof =";
    } else {
      if (v.InvP) pente += "i ";
      Pente(pente, l, v.pente);
    }
    s.Fin();
    Nombre(s, v.Deniv, 2);
    Nombre(s, v.Long, 2);
    Nombre(s, v.LH, 2);
    Nombre(s, v.TopofilDeb, 0);
    Nombre(s, v.TopofilFin, 0);
    if (e) {
      Nombre(s, e->LargeurGA, 1);
      Nombre(s, e->LargeurDR, 1);
      Nombre(s, e->HauteurSup, 1);
      Nombre(s, e->HauteurInf, 1);
    } else {
      for (int i = 0; i < 4; ++i) s.Vide();
    }
    Pente(s.Construit(), l, l.RadEnP(v.PCalc));
    s.Fin();
    Nombre(s, v.DhCalc, 2);
    Nombre(s, v.LCalc, 2);
    Nombre(s, v.LhCalc, 2);
  }

  std::array<std::string, 3> suffixes_;
  int dec_;
};

}  // namespace survey
