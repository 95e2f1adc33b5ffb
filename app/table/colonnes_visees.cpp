/*
 * Computes the shot table's column widths, captions, alignment and colours without Qt.
 * LargeursDisposition starts from the initial widths, widens the azimuth and slope columns to the
 * measurement text, sets columns 7 to 12 and 13 to 16 by the layout, widens shown coordinate
 * columns to their values and any shown column to the user's width, then gives the comment column
 * what remains. The widest-text helpers build the strings whose widths feed largeurMesures and
 * valeurs. The colour functions pick a cell's colour from the shot's kind, exclusion, reversal and
 * attachment.
 */
#include "app/table/colonnes_visees.h"

#include <algorithm>
#include <numeric>

#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "survey/lever.h"
#include "survey/point_speleo.h"
#include "survey/visee.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;

const LargeursColonnes& LargeursInitiales() {
  // One width per column; the last equals LargeurMiniCommentaires, and LargeursDisposition
  // replaces columns 7 to 16.
  static const LargeursColonnes l = {90, 80, 60, 60, 50, 50, 50, 60, 60, 80, 80, 50, 60, 50, 50, 50, 50, 40, 150};
  return l;
}

const std::array<std::string, NombreColonnesVisees>& TitresColonnes() {
  static const std::array<std::string, NombreColonnesVisees> t = [] {
    // These 17 ids give columns 0 to 16; column 17 keeps an empty caption and column 18 is set
    // apart.
    const IdMsg ids[NombreColonnesVisees - 2] = {
        IdMsg::AppColStation, IdMsg::AppColPointVise, IdMsg::AppColAZ,    IdMsg::AppColP,      IdMsg::AppColdH,
        IdMsg::AppColL,       IdMsg::AppColLh,        IdMsg::AppColDebTpf, IdMsg::AppColFinTpf, IdMsg::AppColX,
        IdMsg::AppColY,       IdMsg::AppColZ,         IdMsg::AppColSLh,   IdMsg::AppColLGa,    IdMsg::AppColLDr,
        IdMsg::AppColHSup,    IdMsg::AppColHInf};
    std::array<std::string, NombreColonnesVisees> r;
    for (int i = 0; i < NombreColonnesVisees - 2; ++i) r[static_cast<size_t>(i)] = Msg(ids[i]);
    r[ColonneCommentaires] = Msg(IdMsg::AppColCommentaires);
    return r;
  }();
  return t;
}

// Columns 0, 1, 7, 8, 17 and 18 stay left-aligned.
bool ColonneADroite(int colonne) { return (colonne >= 2 && colonne <= 6) || (colonne >= 9 && colonne <= 16); }

int LargeurCommentaires(int largeurTable, const LargeursColonnes& largeurs) {
  // Adds columns 0 to 17 only; with a table of 1000 and a sum of 900 the result is 150, with a sum
  // of 700 it is 300.
  const int somme = std::accumulate(largeurs.begin(), largeurs.begin() + ColonneCommentaires, 0);
  return std::max(LargeurMiniCommentaires, largeurTable - somme);
}

LargeursColonnes LargeursDisposition(const EtatColonnes& etat, int largeurTable, int largeurMesures,
                                     const LargeursCoordonnees& valeurs, const LargeursColonnes& choisies) {
  LargeursColonnes l = LargeursInitiales();
  // A back-sight azimuth or slope with its mark fits its column.
  for (const int c : {ColonneAzimut, ColonnePente}) l[c] = std::max(l[c], largeurMesures);
  // Columns 7 to 12: fixed byte constants of each layout.
  static constexpr std::array<int, 6> topofil = {60, 60, 0, 0, 0, 0};
  static constexpr std::array<int, 6> simple = {0, 0, 0, 0, 0, 0};
  static constexpr std::array<int, 6> coordonnees = {0, 0, 80, 80, 57, 60};
  // The coordinates layout wins over the thread-counter one: it hides columns 7 and 8 and shows 9
  // to 12, while the thread-counter layout shows 7 and 8 and hides 9 to 12.
  const auto& l7 = etat.Coordonnees ? coordonnees : etat.ColonnesTopofil ? topofil : simple;
  std::copy(l7.begin(), l7.end(), l.begin() + 7);
  if (etat.Coordonnees)
    for (size_t k = 0; k < valeurs.size(); ++k) {
      int& largeur = l[PremiereColonneCoordonnees + k];
      largeur = std::max(largeur, valeurs[k]);
    }
  for (int c = 13; c <= 16; ++c) l[static_cast<size_t>(c)] = etat.Dimensions ? 40 : 0;
  // The user's width only widens a shown column: column 2 at 50 with 70 chosen becomes 70, with 0
  // chosen stays 50, and a hidden column stays 0 whatever was chosen.
  for (size_t c = 0; c < ColonneCommentaires; ++c)
    if (l[c] > 0) l[c] = std::max(l[c], choisies[c]);
  // Computed last so it takes what every other column leaves; a wider width the user chose for it
  // wins.
  l[ColonneCommentaires] = std::max(LargeurCommentaires(largeurTable, l), choisies[ColonneCommentaires]);
  return l;
}

const std::array<std::string, 3>& TextesMesuresLesPlusLarges() {
  static const std::array<std::string, 3> t = [] {
    std::array<std::string, 3> r;
    // A sign and four eights: the digits share one width in the table's fonts.
    for (int unite = 0; unite < 3; ++unite)
      r[static_cast<size_t>(unite)] = "i " + foundation::ReelEnStr(-888.8, 6, 1) + survey::SuffixeUnite(unite);
    return r;
  }();
  return t;
}

std::array<std::string, 4> TextesCoordonneesLesPlusLarges(const std::array<EtendueValeurs, 4>& etendues,
                                                          int decimales) {
  std::array<std::string, 4> r;
  for (size_t k = 0; k < etendues.size(); ++k) {
    // Both bounds are tried since a negative minimum can be the longer text: with one decimal,
    // -1234.5 gives "-8888.8", longer than 99.0's "88.8"; on equal length the minimum's text
    // stays.
    for (const double v : {etendues[k].Min, etendues[k].Max}) {
      std::string t = foundation::ReelEnTexteFixe(v, decimales);
      for (char& c : t)
        if (c >= '0' && c <= '9') c = '8';
      if (t.size() > r[k].size()) r[k] = t;
    }
  }
  return r;
}

std::string TitrePointVise(bool habiExistent, bool habiAffichees) {
  std::string t = Msg(IdMsg::AppColPointVise) + "  ";
  // A cave without splay shots gets no sign.
  if (habiExistent) t += habiAffichees ? "-" : "+";
  return t;
}

uint32_t CouleurLigneVisee(const survey::TValeurVisee& visee, bool ligneEntiere, uint32_t surbrillance) {
  if (visee.EstHabi) return CouleurHabi;
  // In the target column the reversal is read inverted, so a forward main shot shows black there
  // and a reversed one the highlight colour.
  const bool inversee = ligneEntiere ? visee.InvVisee : !visee.InvVisee;
  if (visee.EstExclue()) return inversee ? CouleurExclueInversee : CouleurExclue;
  return inversee ? CouleurNoire : surbrillance;
}

uint32_t CouleurSuites(const survey::TValeurVisee& visee) {
  if (visee.EstHabi) return CouleurNoire;
  // A value that isn't a splay is read as a main shot.
  const auto& v = static_cast<const survey::TVisee&>(visee);
  if (!v.PtCalc || !v.PtCalc->SuiteRenseignee()) return CouleurNoire;
  return v.PtCalc->SuitePossible() ? CouleurSuitePossible : CouleurSuiteFaite;
}

uint32_t CouleurCellule(const survey::TValeurVisee& visee, int colonne, uint32_t surbrillance) {
  if (colonne == ColonneStation) return CouleurLigneVisee(visee, true, surbrillance);
  if (colonne == ColonnePointVise) {
    if (visee.EstHabi) return CouleurHabi;
    const auto& v = static_cast<const survey::TVisee&>(visee);
    // The target column follows the row rule only when the shot's original computed point is
    // attached; otherwise, or without that point, it shows CouleurNonRattache.
    if (v.PtOrigCalc && v.PtOrigCalc->PtRattache) return CouleurLigneVisee(visee, false, surbrillance);
    return CouleurNonRattache;
  }
  if (colonne == ColonneSuites) return CouleurSuites(visee);
  // Every other column is black.
  return CouleurNoire;
}

}  // namespace app
