#pragma once
// What the SVG reader's tests share: a drawing and a library installed as
// the document's, a scripted message port, texts measured at a fixed
// advance, and the drawing read back as text.
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/contexte_drawing.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/svg/lecture_svg.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/dossier_temp.h"

namespace testsvg {

// Texts 0.6 em per character at 96 dots per inch: "00" at 10 points is 16
// pixels, 4.2333 drawing units at the reader's text scale of 1000.
inline bool MesureFixe(const drawing::TDefObjetFonte& f, const std::string& texte, double& largeur, double& hauteur) {
  largeur = 0.6 * f.Taille * 96.0 / 72.0 * static_cast<double>(texte.size());
  hauteur = f.Taille * 96.0 / 72.0;
  return true;
}
inline constexpr double LargeurZeroZero = 16.0 / 96.0 * 0.0254 * 1000;

// An SVG document around a body.
inline std::string Document(const std::string& corps, const std::string& racine = "") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"" +
         (racine.empty() ? std::string() : " " + racine) + ">" + corps + "</svg>";
}

struct Lecteur {
  testsupport::DossierTemp dossier;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs garde{dialogues};
  drawing::tListeMtf bibliotheque;
  drawing::TListeDonneesSVG dessin;

  explicit Lecteur(bool mesure = true) {
    drawing::ContexteDrawing().Dessin.ListesMtfReseau = &bibliotheque;
    drawing::ContexteDrawing().Ports.MesureTexte = mesure ? MesureFixe : nullptr;
  }
  ~Lecteur() { drawing::ContexteDrawing().Dessin.ListesMtfReseau = nullptr; }

  std::string Fichier(const std::string& nom = "dessin.svg") const { return dossier.Fichier(nom); }
  // Writes the text to a file of the folder and reads it.
  bool Lit(const std::string& svg, bool import = false, const std::string& nom = "dessin.svg") {
    testsupport::EcritOctets(Fichier(nom), svg);
    return dessin.ChargeFichierSVG(Fichier(nom), import);
  }
  drawing::TTraitSVG& Ligne(int i) const { return *static_cast<drawing::TTraitSVG*>(dessin.LesMultiPoints.UnObjet(i)); }
  drawing::TTexteSVG& Texte(int i) const { return *static_cast<drawing::TTexteSVG*>(dessin.LesTextes.UnObjet(i)); }
};

// Definitions "n1" to "n<niveaux>", each a group of ten uses of the one
// below, over the element `feuille` (whose id is "n0"), and one use of the
// top: 10^niveaux copies of the leaf.
inline std::string UsesImbriques(const std::string& feuille, int niveaux) {
  std::string defs = "<defs>" + feuille;
  for (int n = 1; n <= niveaux; ++n) {
    defs += "<g id=\"n" + std::to_string(n) + "\">";
    for (int i = 0; i < 10; ++i) defs += "<use xlink:href=\"#n" + std::to_string(n - 1) + "\"/>";
    defs += "</g>";
  }
  return Document(defs + "</defs><use xlink:href=\"#n" + std::to_string(niveaux) + "\"/>");
}

// A number with at most 6 significant digits ("-0" as "0").
inline std::string Nombre(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", v == 0 ? 0.0 : v);
  return b;
}

// The points of an element, "x,y x,y".
inline std::string Points(const drawing::TObjetDonneesBasique& e) {
  std::string r;
  for (const drawing::TPointDessin* p : e.Points) r += (r.empty() ? "" : " ") + Nombre(p->Xhab) + "," + Nombre(p->Yhab);
  return r;
}

// Every line: its points, then " F" when closed and " C" for a circle;
// lines separated by "; ".
inline std::string Lignes(const drawing::TListeDonneesSVG& d) {
  std::string r;
  for (const drawing::TObjetDonneesBasique* l : d.LesMultiPoints) {
    if (!r.empty()) r += "; ";
    r += Points(*l) + (l->LigneFermee ? " F" : "") + (l->EstCercle ? " C" : "");
  }
  return r;
}

// A colour value (red in the low byte) as "#rrggbb".
inline std::string Rvb(uint32_t c) {
  char b[8];
  std::snprintf(b, sizeof b, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return b;
}

}  // namespace testsvg
