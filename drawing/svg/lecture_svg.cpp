#include "drawing/svg/lecture_svg.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include "drawing/contexte_drawing.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/svg/groupe_svg.h"
#include "drawing/symbole.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/contexte_foundation.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/xml_document.h"

namespace drawing {

using foundation::IdMsg;
using foundation::Msg;
using platform::XmlNode;

TTraitSVG::TTraitSVG() {
  ValeurImport.CouleurPlume = 0;
  ValeurImport.EpaisseurPlume = 1;
  ValeurImport.ModePlume = TModePlume::pmCopy;
  ValeurImport.StylePlume = MesPenStyle::mpsSolid;
  ValeurImport.NumMotif = -1;
  ValeurImport.TraitLisse = false;
}

TTexteSVG::TTexteSVG() {
  AjoutePointDessin(false, 0, 0);
  AjoutePointDessin(false, 0, 0);
}

namespace {

// Counts the elements of the tree under the root, without recursion; false
// when one lies deeper than MaxProfondeurSVG levels.
bool CompteElements(XmlNode racine, int64_t& nombre) {
  nombre = 0;
  XmlNode n = racine;
  int profondeur = 1;
  for (;;) {
    ++nombre;
    if (profondeur > MaxProfondeurSVG) return false;
    if (const XmlNode fils = n.FirstChild()) {
      n = fils;
      ++profondeur;
      continue;
    }
    while (!(n == racine) && !n.NextSibling()) {
      n = n.Parent();
      --profondeur;
    }
    if (n == racine) return true;
    n = n.NextSibling();
  }
}

// The file into the lists, up to the finalisation; false on the first
// fault.
bool LitFichierSVG(const std::string& nom, TLectureSVG& lecture) {
  std::string octets;
  if (!platform::ReadFile(nom, octets)) return false;
  lecture.MaxOctetsTraces = FacteurExpansionSVG * static_cast<int64_t>(octets.size());
  platform::XmlDocument document;
  if (!document.Parse(std::move(octets))) return false;
  const XmlNode racine = document.DocumentElement();
  int64_t elements = 0;
  if (!CompteElements(racine, elements)) return false;
  lecture.MaxNoeuds = FacteurExpansionSVG * elements;
  TGroupSVG groupe(lecture, racine, nullptr, nullptr, 1);
  if (!groupe.Valide || !groupe.CreeDessin()) return false;
  // The lines that texts of "!" mark, wherever the text stood.
  if (!lecture.Marques.empty()) {
    const TListeElements<TObjetDonneesBasique>& lignes = lecture.Dessin.LesMultiPoints;
    for (int i = lecture.LignesAvant; i < lignes.Count(); ++i) {
      auto* trait = static_cast<TTraitSVG*>(lignes.UnObjet(i));
      if (std::find(lecture.Marques.begin(), lecture.Marques.end(), trait->vXlink) != lecture.Marques.end())
        trait->ValeurImport.StylePlume = MesPenStyle::mpsHachure;
    }
  }
  return true;
}

// Trims blanks and control characters at both ends.
std::string SansBlancsAuxBouts(std::string s) {
  const auto blanc = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  const auto debut = std::find_if_not(s.begin(), s.end(), blanc);
  const auto fin = std::find_if_not(s.rbegin(), s.rend(), blanc).base();
  return debut < fin ? std::string(debut, fin) : std::string();
}

}  // namespace

bool TListeDonneesSVG::ChargeFichierSVG(const std::string& NomFichier, bool vEstImport) {
  int32_t& echelle = foundation::ContexteFoundation().Vue.EchelleFontes;
  GardeValeur<int32_t> echelleFontes(echelle, echelle == -1 ? 1000 : echelle);
  tListeMtf* bibliotheque = ContexteDrawing().Dessin.ListesMtfReseau;
  if (!bibliotheque) throw std::logic_error("lecture d'un fichier SVG sans bibliothèque de motifs");
  TLectureSVG lecture(*this, *bibliotheque, vEstImport);
  bool lu = false;
  try {
    lu = LitFichierSVG(NomFichier, lecture);
    if (lu) FinaliseDessinPktp(lecture);
  } catch (const std::bad_alloc&) {
    lu = false;
  }
  if (!lu) {
    lecture.Annule();
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, Msg(IdMsg::SvgImpossibleOuvrir) + NomFichier);
  }
  return lu;
}

void TListeDonneesSVG::FinaliseDessinPktp(TLectureSVG& lecture) {
  GardeValeur<int32_t> echelle(foundation::ContexteFoundation().Vue.EchelleFontes, 1000);
  // Every point read was made valid (AjoutePointDessin).
  for (int i = lecture.LignesAvant; i < LesMultiPoints.Count(); ++i) {
    auto* trait = static_cast<TTraitSVG*>(LesMultiPoints.UnObjet(i));
    trait->MotifDessin = lecture.MotifTrait(trait->ValeurImport);
  }
  for (const TPlacementSVG& placement : lecture.Placements) {
    auto symbole = std::make_unique<TObjetDonneesSymbole>();
    symbole->AjoutePointDessin(false, placement.Base.X, placement.Base.Y);
    symbole->AjoutePointDessin(false, placement.Extremite.X, placement.Extremite.Y);
    symbole->MotifDessin = lecture.MotifSymbole(*placement.Symbole->Symbole);
    AjouteDonneesDessin(std::move(symbole));
  }
  // The width of "00" at size 10 in each font, in drawing units.
  std::unordered_map<std::string, double> largeurs;
  const auto largeurReference = [&](const std::string& nom) {
    const auto [place, nouveau] = largeurs.try_emplace(nom, 0.0);
    if (nouveau) {
      std::unique_ptr<TFontObjetType> fonte = CreeFonte(nom, 10);
      fonte->NomPolice = nom;
      place->second = TailleTexte(*fonte, "00");
    }
    return place->second;
  };
  for (size_t i = lecture.Textes.size(); i-- > 0;) {
    TTexteSVG& t = *lecture.Textes[i];
    std::replace(t.UnTexte.begin(), t.UnTexte.end(), '\n', ' ');
    t.UnTexte = SansBlancsAuxBouts(std::move(t.UnTexte));
    if (t.UnTexte.empty()) {
      lecture.Textes[i].reset();
      continue;
    }
    if (!(t.TaillePolice > 0)) t.TaillePolice = 12;
    // A text without font name is measured, and written, in the default font.
    if (t.ValeurFonteImport.Nom.empty()) t.ValeurFonteImport.Nom = CreeFonte("", 10)->NomPolice;
    // The point size at which "00" is as wide as the SVG size says; the
    // SVG size itself when texts cannot be measured.
    const double w = largeurReference(t.ValeurFonteImport.Nom);
    const double points = w > 0 && std::isfinite(w) ? 10 * t.TaillePolice / w : t.TaillePolice;
    t.ValeurFonteImport.Taille = std::max(1, foundation::Arrondi(points));
    t.MotifDessin = lecture.MotifFonte(t.ValeurFonteImport);
    if (!t.EstSurCourbe()) t.CalculeAutrePoint();
  }
  for (std::unique_ptr<TTexteSVG>& t : lecture.Textes)
    if (t) AjouteDonneesDessin(std::move(t));
  lecture.Textes.clear();
}

}  // namespace drawing
