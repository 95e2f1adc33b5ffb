#include "drawing/svg/lecture_svg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "drawing/contexte_drawing.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/liste_mtf.h"
#include "drawing/svg/chemin_svg.h"
#include "drawing/svg/couleurs_svg.h"
#include "drawing/svg/groupe_svg.h"
#include "drawing/svg/styles_svg.h"
#include "drawing/symbole.h"
#include "foundation/arrondi.h"
#include "foundation/bornes_import.h"
#include "foundation/catalogue.h"
#include "foundation/codage.h"
#include "foundation/contexte_foundation.h"
#include "platform/dialogs.h"
#include "platform/xml_document.h"
#include "survey/lecture_bornee.h"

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

// The points' positions, without shot (the walk gives none).
void CopiePositions(const TObjetDonneesBasique& source, TObjetDonneesBasique& copie) {
  copie.Points.Clear();
  for (const TPointDessin* p : source.Points) copie.AjoutePointDessin(false, p->Xhab, p->Yhab);
}

}  // namespace

std::unique_ptr<TTraitSVG> TTraitSVG::CopieLue() const {
  auto copie = std::make_unique<TTraitSVG>();
  CopieAttributs(*copie);
  CopiePositions(*this, *copie);
  copie->ValeurImport = ValeurImport;
  copie->SymboleImport = SymboleImport;
  copie->vXlink = vXlink;
  copie->EstCheminement = EstCheminement;
  copie->EstViseeHabi = EstViseeHabi;
  copie->EstLienSection = EstLienSection;
  copie->StationMarquee = StationMarquee;
  return copie;
}

std::unique_ptr<TTexteSVG> TTexteSVG::CopieLue() const {
  auto copie = std::make_unique<TTexteSVG>();
  CopieAttributs(*copie);
  CopiePositions(*this, *copie);
  copie->Horiz = Horiz;
  copie->TypeFleche = TypeFleche;
  copie->UnTexte = UnTexte;
  copie->TypeInfo = TypeInfo;
  copie->Alignement = Alignement;
  copie->CoeffTexte = CoeffTexte;
  copie->ValeurFonteImport = ValeurFonteImport;
  copie->TaillePolice = TaillePolice;
  copie->LongueurTexte = LongueurTexte;
  copie->PointChemin = PointChemin;
  copie->EstNumTopo = EstNumTopo;
  copie->EtiquetteMarquee = EtiquetteMarquee;
  copie->SansMarqueStation = SansMarqueStation;
  copie->TailleEcrite = TailleEcrite;
  copie->CouleurEcrite = CouleurEcrite;
  copie->EstSpecialQave = EstSpecialQave;
  copie->vXlink = vXlink;
  copie->Ancre = Ancre;
  copie->XAncreEcrite = XAncreEcrite;
  copie->YAncreEcrite = YAncreEcrite;
  copie->Troncon = Troncon;
  copie->Enchaine = Enchaine;
  copie->DxEnchaine = DxEnchaine;
  copie->DyEnchaine = DyEnchaine;
  return copie;
}

TParcoursSVG::TParcoursSVG() = default;
TParcoursSVG::~TParcoursSVG() = default;

namespace {

// What the first pass over the tree finds.
struct TRecensementSVG {
  int64_t Elements = 0;
  bool TropProfond = false;
};

// Counts the elements of the tree under the root, without recursion, reads
// the style elements into the style sheet and notes what the drawing does
// not reproduce; stops at the first element deeper than MaxProfondeurSVG
// levels or past MaxElementsSVG elements.
TRecensementSVG Recense(XmlNode racine, TLectureSVG& lecture) {
  TRecensementSVG r;
  XmlNode n = racine;
  int profondeur = 1;
  for (;;) {
    ++r.Elements;
    if (profondeur > MaxProfondeurSVG) {
      r.TropProfond = true;
      return r;
    }
    if (r.Elements > MaxElementsSVG) return r;
    const std::string_view nom = n.Name();
    const tTypeSVG type = TypeSVGDuNom(nom);
    if (type == tTypeSVG::tSVGStyle) {
      lecture.Feuille.Ajoute(n.Text());
    } else if (type == tTypeSVG::tSVGAutres) {
      static constexpr std::pair<std::string_view, TNonRendu> Noms[] = {
          {"filter", nrFiltres},          {"mask", nrMasques},        {"clipPath", nrDecoupes},
          {"linearGradient", nrDegrades}, {"radialGradient", nrDegrades}, {"image", nrImages},
          {"font", nrPolices},            {"font-face", nrPolices},   {"foreignObject", nrObjetsEtrangers},
      };
      for (const auto& [element, bit] : Noms)
        if (EgalSansCasse(nom, element)) lecture.NonRendus |= bit;
    } else if (type == tTypeSVG::tSVGPattern) {
      lecture.NonRendus |= nrMotifs;
    }
    if (!lecture.MarqueursPossibles)
      lecture.MarqueursPossibles = n.HasAttribute("marker-start") || n.HasAttribute("marker-mid") ||
                                   n.HasAttribute("marker-end") ||
                                   n.Attribute("style").find("marker") != std::string_view::npos;
    if (n.HasAttribute("filter")) lecture.NonRendus |= nrFiltres;
    if (n.HasAttribute("mask")) lecture.NonRendus |= nrMasques;
    if (n.HasAttribute("clip-path")) lecture.NonRendus |= nrDecoupes;
    if (const XmlNode fils = n.FirstChild()) {
      n = fils;
      ++profondeur;
      continue;
    }
    while (!(n == racine) && !n.NextSibling()) {
      n = n.Parent();
      --profondeur;
    }
    if (n == racine) break;
    n = n.NextSibling();
  }
  if (lecture.Feuille.SelecteursIgnores) lecture.NonRendus |= nrSelecteurs;
  if (lecture.Feuille.BlocsIgnores) lecture.NonRendus |= nrPolices;
  if (lecture.Feuille.ImportsIgnores) lecture.NonRendus |= nrImports;
  // A rule of the sheets, imported ones among them, may give markers.
  if (lecture.Feuille.NommeMarqueurs) lecture.MarqueursPossibles = true;
  return r;
}

bool EstBlancXml(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Past the first `fin` from i (the text's size when there is none).
size_t Apres(std::string_view o, size_t i, std::string_view fin) {
  const size_t j = o.find(fin, i);
  return j == std::string_view::npos ? o.size() : j + fin.size();
}

// What the internal subset of the document type declares that the reader
// refuses: an external entity (SYSTEM, PUBLIC), a parameter entity or a
// reference to one, an entity whose value refers to other entities ("&", "%"),
// or whose value holds markup ("<"), which a parser would make into elements
// where the entity is named.  The entities of a plain text value, as some
// editors declare for their namespaces, are left alone (references stay as
// written).  The whole subset is read: its literals as values, its comments
// and processing instructions skipped; the first of these found is given.
std::optional<IdMsg> EntitesRefusees(std::string_view o) {
  size_t i = o.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  // Before the document type: blanks, the XML declaration, processing
  // instructions and comments.
  for (;;) {
    while (i < o.size() && EstBlancXml(o[i])) ++i;
    if (o.compare(i, 4, "<!--") == 0) {
      i = Apres(o, i + 4, "-->");
    } else if (o.compare(i, 2, "<?") == 0) {
      i = Apres(o, i + 2, "?>");
    } else {
      break;
    }
  }
  if (o.compare(i, 9, "<!DOCTYPE") != 0) return std::nullopt;
  // Its name and external identifier, up to the internal subset.
  for (i += 9; i < o.size() && o[i] != '[' && o[i] != '>';)
    i = o[i] == '"' || o[i] == '\'' ? Apres(o, i + 1, o.substr(i, 1)) : i + 1;
  if (i >= o.size() || o[i] == '>') return std::nullopt;
  for (++i;;) {
    while (i < o.size() && EstBlancXml(o[i])) ++i;
    if (i >= o.size() || o[i] == ']') return std::nullopt;
    if (o[i] == '%') return IdMsg::SvgRaisonEntites;
    if (o.compare(i, 4, "<!--") == 0) {
      i = Apres(o, i + 4, "-->");
      continue;
    }
    if (o.compare(i, 2, "<?") == 0) {
      i = Apres(o, i + 2, "?>");
      continue;
    }
    // Anything but a declaration is not XML (a parser refuses the document):
    // the declarations after it are checked all the same.
    if (o.compare(i, 2, "<!") != 0) {
      ++i;
      continue;
    }
    const bool entite = o.compare(i, 8, "<!ENTITY") == 0;
    size_t j = i + 2;
    while (j < o.size() && o[j] != '>') {
      if (o[j] == '"' || o[j] == '\'') {
        const size_t fin = std::min(o.find(o[j], j + 1), o.size());
        const std::string_view valeur = o.substr(j + 1, fin - j - 1);
        if (entite && valeur.find_first_of("&%") != std::string_view::npos) return IdMsg::SvgRaisonEntites;
        if (entite && valeur.find('<') != std::string_view::npos) return IdMsg::SvgRaisonEntitesBalises;
        j = fin + 1;
        continue;
      }
      if (entite && (o[j] == '%' || o.compare(j, 6, "SYSTEM") == 0 || o.compare(j, 6, "PUBLIC") == 0))
        return IdMsg::SvgRaisonEntites;
      ++j;
    }
    i = j + 1;
  }
}

// The document as UTF-8 when it is written in UTF-16 or UTF-32 (as the
// parser tells them: by a byte-order mark, or by "<" then nul bytes), for
// the checks made on its bytes before it is parsed; empty otherwise.
std::string EnUtf8(std::string_view o) {
  if (o.size() < 4) return {};
  const auto octet = [&](size_t i) { return static_cast<unsigned char>(o[i]); };
  const unsigned char a = octet(0), b = octet(1), c = octet(2), d = octet(3);
  int largeur = 0;
  bool grand = false;
  size_t marque = 0;
  if (a == 0 && b == 0 && c == 0xFE && d == 0xFF) {
    largeur = 4, grand = true, marque = 4;
  } else if (a == 0xFF && b == 0xFE && c == 0 && d == 0) {
    largeur = 4, marque = 4;
  } else if (a == 0xFE && b == 0xFF) {
    largeur = 2, grand = true, marque = 2;
  } else if (a == 0xFF && b == 0xFE) {
    largeur = 2, marque = 2;
  } else if (a == 0 && b == 0 && c == 0 && d == '<') {
    largeur = 4, grand = true;
  } else if (a == '<' && b == 0 && c == 0 && d == 0) {
    largeur = 4;
  } else if (a == 0 && b == '<') {
    largeur = 2, grand = true;
  } else if (a == '<' && b == 0) {
    largeur = 2;
  }
  if (largeur == 2) return foundation::DepuisUtf16(o.substr(marque), grand);
  if (largeur == 0) return {};
  std::string r;
  r.reserve(o.size() / 4);
  for (size_t i = marque; i + 3 < o.size(); i += 4) {
    char32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<char32_t>(octet(i + static_cast<size_t>(k))) << (grand ? 24 - 8 * k : 8 * k);
    foundation::AjouteCaractere(r, u > 0x10FFFF || (u >= 0xD800 && u < 0xE000) ? char32_t{0xFFFD} : u);
  }
  return r;
}

// The start tags of the document, up to one past the bound: every "<"
// followed by a name, outside comments, CDATA sections, processing
// instructions and the document type.  Never more than the elements the
// parser makes (a well-formed document has no "<" in its texts or
// attribute values), so that a document past the elements' bound is refused
// before its tree is built.
int64_t BalisesOuvrantes(std::string_view o, int64_t borne) {
  int64_t n = 0;
  size_t i = o.find('<');
  const auto jusqua = [&](std::string_view fin) {
    const size_t j = o.find(fin, i);
    i = j == std::string_view::npos ? o.size() : j + fin.size();
  };
  while (i < o.size() && n <= borne) {
    const std::string_view reste = o.substr(i);
    if (reste.starts_with("<!--")) {
      jusqua("-->");
    } else if (reste.starts_with("<![CDATA[")) {
      jusqua("]]>");
    } else if (reste.starts_with("<?")) {
      jusqua("?>");
    } else if (reste.starts_with("<!")) {
      // The document type, with its internal subset between brackets: it
      // ends at a "]" that blanks alone part from the ">" (XML allows
      // "[ ] >"); a "]" followed by anything else is inside the subset.
      const size_t crochet = reste.find('['), fin = reste.find('>');
      if (crochet < fin) {
        size_t j = i + crochet + 1;
        for (;;) {
          j = o.find(']', j);
          if (j == std::string_view::npos) {
            i = o.size();
            break;
          }
          size_t k = j + 1;
          while (k < o.size() && (o[k] == ' ' || o[k] == '\t' || o[k] == '\r' || o[k] == '\n')) ++k;
          if (k < o.size() && o[k] == '>') {
            i = k + 1;
            break;
          }
          j = k;
        }
      } else {
        jusqua(">");
      }
    } else {
      const unsigned char c = reste.size() > 1 ? static_cast<unsigned char>(reste[1]) : 0;
      if (std::isalpha(c) || c == '_' || c == ':' || c >= 0x80) ++n;
      ++i;
    }
    i = o.find('<', i);
  }
  return n;
}

// The file into the lists, up to the finalisation; false on the first
// fault, its reason in the reading.
bool LitFichierSVG(const std::string& nom, TLectureSVG& lecture) {
  // A file past the size bound is refused from its size, before it is read.
  std::string octets;
  if (std::string raison = survey::LitFichierBorne(nom, octets, foundation::TailleMaxFichierSVG, 0);
      !raison.empty()) {
    lecture.Raison = std::move(raison);
    return false;
  }
  return LitDocumentSVG(std::move(octets), lecture);
}

}  // namespace

namespace {

// The document parsed into its tree, when it is within the bounds of its
// size, entities, elements and depth; its census in recensement.
bool OuvreDocumentSVG(std::string octets, TLectureSVG& lecture, platform::XmlDocument& document,
                      TRecensementSVG& recensement) {
  if (octets.size() > foundation::TailleMaxFichierSVG) {
    lecture.Raison = foundation::RaisonFichierTropGros(foundation::TailleMaxFichierSVG);
    return false;
  }
  lecture.MaxOctetsTraces = FacteurExpansionSVG * static_cast<int64_t>(octets.size());
  {
    // A document in UTF-16 or UTF-32 is checked in the characters it holds.
    const std::string utf8 = EnUtf8(octets);
    const std::string_view texte = utf8.empty() ? std::string_view(octets) : std::string_view(utf8);
    if (const std::optional<IdMsg> entites = EntitesRefusees(texte)) {
      lecture.Raison = Msg(*entites);
      return false;
    }
    if (BalisesOuvrantes(texte, MaxElementsSVG) > MaxElementsSVG) {
      lecture.Raison = Msg(IdMsg::SvgRaisonElements);
      return false;
    }
  }
  if (!document.Parse(std::move(octets))) {
    // The place where the parser stopped, as it gives it ("(octet 60)").
    const std::string& erreur = document.Error();
    const size_t octet = erreur.rfind("(octet");
    lecture.Raison = Msg(IdMsg::SvgRaisonPasXml) + (octet == std::string::npos ? "" : " " + erreur.substr(octet));
    return false;
  }
  recensement = Recense(document.DocumentElement(), lecture);
  if (recensement.TropProfond) {
    lecture.Raison = Msg(IdMsg::SvgRaisonProfondeur);
    return false;
  }
  if (recensement.Elements > MaxElementsSVG) {
    lecture.Raison = Msg(IdMsg::SvgRaisonElements);
    return false;
  }
  if (lecture.Feuille.TropDeSelecteurs()) {
    lecture.Raison = Msg(IdMsg::SvgRaisonSelecteurs);
    return false;
  }
  if (lecture.Feuille.ImportsHorsBornes) {
    lecture.Raison = Msg(IdMsg::SvgRaisonImports);
    return false;
  }
  return true;
}

// The ids "url(#id)" names in a value, each given to f.
template <class F>
void CiblesUrl(std::string_view v, F&& f) {
  for (size_t i = v.find("url("); i != std::string_view::npos; i = v.find("url(", i)) {
    i += 4;
    while (i < v.size() && (static_cast<unsigned char>(v[i]) <= ' ' || v[i] == '"' || v[i] == '\'')) ++i;
    if (i >= v.size() || v[i] != '#') continue;
    const size_t debut = ++i;
    while (i < v.size() && v[i] != ')' && v[i] != '"' && v[i] != '\'' && static_cast<unsigned char>(v[i]) > ' ') ++i;
    if (i > debut) f(v.substr(debut, i - debut));
  }
}

// The vertices of a shape a marker between vertices is drawn on, as the
// path data's reader counts them in its "d" or "points" (at least one).
int64_t Sommets(XmlNode n) {
  std::string_view d = n.Attribute("d");
  if (d.empty()) d = n.Attribute("points");
  return std::max<int64_t>(1, SommetsSVG(d));
}

// The properties whose value may name a paint server, a clipping path, a
// mask, a filter or a marker by "url(#id)".
constexpr const char* ProprietesUrl[] = {"fill",       "stroke",       "clip-path",  "mask",  "filter",
                                         "marker-start", "marker-mid", "marker-end", "marker"};

// Whether the elements the references copy, each copy counted again, stay
// within FacteurExpansionSVG times the document's elements, with no
// reference reaching the element that makes it or one that holds it.  The
// references are the uses' ("href" or "xlink:href") and, with `feuille`,
// every other element's "href" (a gradient or pattern taking another's
// stops or content, a text on a path) and every "url(#id)" of its
// properties, in attributes, in its style or from the style sheet.  Every
// element counts once plus the count of what each of its references names
// (a marker between vertices, "marker-mid" or "marker", once per vertex,
// the vertices counted as the path reader cuts them), computed once per
// element, without recursion: linear in the document.
bool RenvoisDansLesBornes(XmlNode racine, int64_t elements, const TFeuilleStyleSVG* feuille, std::string& raison) {
  std::unordered_map<const void*, uint32_t> indices;
  std::unordered_map<std::string_view, XmlNode> ids;
  std::vector<XmlNode> noeuds;
  ParcourtElements(racine, [&](XmlNode n) {
    indices.emplace(n.Identite(), static_cast<uint32_t>(noeuds.size()));
    noeuds.push_back(n);
    if (const std::string_view id = n.Attribute("id"); !id.empty()) ids.emplace(id, n);
  });
  // The elements each one names, those of element i from debuts[i] to
  // debuts[i + 1] in cibles.
  std::vector<size_t> debuts;
  std::vector<uint32_t> cibles;
  std::vector<int64_t> fois;  // how many times each is drawn
  debuts.reserve(noeuds.size() + 1);
  // Per vertex for a marker between vertices (counted once per element,
  // when it names one), else once.
  bool parSommet = false;
  int64_t sommets = 0;
  XmlNode courant;
  const auto cible = [&](std::string_view id) {
    const auto d = ids.find(id);
    if (d == ids.end()) return;
    cibles.push_back(indices.at(d->second.Identite()));
    if (parSommet && sommets == 0) sommets = Sommets(courant);
    fois.push_back(parSommet ? sommets : 1);
  };
  for (const XmlNode n : noeuds) {
    debuts.push_back(cibles.size());
    courant = n;
    sommets = 0;
    parSommet = false;
    if (feuille || TypeSVGDuNom(n.Name()) == tTypeSVG::tSVGUse) {
      std::string_view v = n.Attribute("href");
      if (v.empty()) v = n.Attribute("xlink:href");
      while (!v.empty() && static_cast<unsigned char>(v.front()) <= ' ') v.remove_prefix(1);
      while (!v.empty() && static_cast<unsigned char>(v.back()) <= ' ') v.remove_suffix(1);
      if (v.size() >= 2 && v.front() == '#') cible(v.substr(1));
    }
    if (!feuille) continue;
    const std::string_view style = n.Attribute("style");
    for (const char* p : ProprietesUrl) {
      const std::string_view nom = p;
      parSommet = nom == "marker-mid" || nom == "marker";
      CiblesUrl(n.Attribute(p), cible);
      if (std::string_view v; ValeurStyle(style, nom, v)) CiblesUrl(v, cible);
      if (std::string_view v; feuille->RenvoieUrl && feuille->Valeur(n, nom, v)) CiblesUrl(v, cible);
    }
    parSommet = false;
  }
  debuts.push_back(cibles.size());
  const IdMsg expansion = feuille ? IdMsg::SvgRaisonRenvois : IdMsg::SvgRaisonExpansion;
  const IdMsg cycle = feuille ? IdMsg::SvgRaisonRenvoiCycle : IdMsg::SvgRaisonCycle;
  const int64_t borne = FacteurExpansionSVG * std::max<int64_t>(elements, 1);
  // 0: not reached, 1: being counted (on the way down), 2: counted.
  std::vector<uint8_t> etat(noeuds.size(), 0);
  std::vector<int64_t> compte(noeuds.size(), 0);
  struct TCadre {
    uint32_t Indice;
    XmlNode Fils;
    size_t Renvoi;    // the next of its references to count
    int64_t Fois;     // the times the element that holds or names it draws it
    int64_t Somme = 1;
  };
  std::vector<TCadre> pile{{0, noeuds[0].FirstChild(), debuts[0], 1}};
  etat[0] = 1;
  while (!pile.empty()) {
    TCadre& c = pile.back();
    int64_t suivant, k = 1;
    if (c.Fils) {
      suivant = indices.at(c.Fils.Identite());
      c.Fils = c.Fils.NextSibling();
    } else if (c.Renvoi < debuts[c.Indice + 1]) {
      k = fois[c.Renvoi];
      suivant = cibles[c.Renvoi++];
    } else {
      const int64_t total = c.Somme, k2 = c.Fois;
      compte[c.Indice] = total;
      etat[c.Indice] = 2;
      pile.pop_back();
      if (!pile.empty()) pile.back().Somme += total * k2;
      if (!pile.empty() && pile.back().Somme > borne) {
        raison = Msg(expansion);
        return false;
      }
      continue;
    }
    const auto s = static_cast<size_t>(suivant);
    if (etat[s] == 1) {
      raison = Msg(cycle);
      return false;
    }
    if (etat[s] == 2) {
      c.Somme += compte[s] * k;
      if (c.Somme > borne) {
        raison = Msg(expansion);
        return false;
      }
      continue;
    }
    etat[s] = 1;
    pile.push_back({static_cast<uint32_t>(s), noeuds[s].FirstChild(), debuts[s], k});
  }
  if (compte[0] > borne) {
    raison = Msg(expansion);
    return false;
  }
  return true;
}

}  // namespace

bool ControleDocumentSVG(std::string octets, std::string& raison) {
  try {
    tListeMtf bibliotheque;
    TListeDonneesSVG dessin;
    TLectureSVG lecture(dessin, bibliotheque, true);
    platform::XmlDocument document;
    TRecensementSVG recensement;
    if (!OuvreDocumentSVG(std::move(octets), lecture, document, recensement)) {
      raison = lecture.Raison;
      return false;
    }
    // A renderer tries every selector of the style sheets on every element.
    if (lecture.Feuille.Selecteurs > 0 &&
        lecture.Feuille.Selecteurs > MaxEssaisSelecteursSVG / std::max<int64_t>(recensement.Elements, 1)) {
      raison = Msg(IdMsg::SvgRaisonRegles);
      return false;
    }
    // The uses first, for their own reason, then every reference.
    if (!RenvoisDansLesBornes(document.DocumentElement(), recensement.Elements, nullptr, raison) ||
        !RenvoisDansLesBornes(document.DocumentElement(), recensement.Elements, &lecture.Feuille, raison))
      return false;
    if (lecture.Feuille.TropDEssais()) {
      raison = Msg(IdMsg::SvgRaisonEssaisRegles);
      return false;
    }
    return true;
  } catch (const std::bad_alloc&) {
    raison = Msg(IdMsg::SvgRaisonMemoire);
    return false;
  }
}

bool LitDocumentSVG(std::string octets, TLectureSVG& lecture) {
  const TNombresHorsLimitesSVG horsLimites;
  platform::XmlDocument document;
  TRecensementSVG recensement;
  if (!OuvreDocumentSVG(std::move(octets), lecture, document, recensement)) return false;
  const XmlNode racine = document.DocumentElement();
  lecture.MaxNoeuds = FacteurExpansionSVG * recensement.Elements;
  TGroupSVG groupe(lecture, racine, nullptr, nullptr, 1);
  // An import places the drawing by its own scale: in the viewport's
  // pixels.  The other readings stay in user units, where stored
  // calibrations put their points.
  if (groupe.Valide) groupe.MesureFenetreRacine();
  if (groupe.Valide && lecture.EstImport) groupe.PlaceDansFenetre();
  if (!groupe.Valide || !groupe.CreeDessin()) {
    if (lecture.Raison.empty()) lecture.Raison = Msg(IdMsg::SvgRaisonInfini);
    return false;
  }
  // Past the sheet's bound of selectors tried in vain, the styles read are
  // not the file's.
  if (lecture.Feuille.TropDEssais()) {
    lecture.Raison = Msg(IdMsg::SvgRaisonEssaisRegles);
    return false;
  }
  // A number read as 0 because no real holds it: the drawing would not be
  // the file's.
  if (!horsLimites.Aucun()) {
    lecture.Raison = Msg(IdMsg::SvgRaisonInfini) + " (« " + horsLimites.Premier() + " »)";
    return false;
  }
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

namespace {

// Trims blanks and control characters at both ends.
std::string SansBlancsAuxBouts(std::string s) {
  const auto blanc = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  const auto debut = std::find_if_not(s.begin(), s.end(), blanc);
  const auto fin = std::find_if_not(s.rbegin(), s.rend(), blanc).base();
  return debut < fin ? std::string(debut, fin) : std::string();
}

}  // namespace

namespace {

// What the walk gave, copied into the parcours.
void GardeParcours(const TLectureSVG& lecture, TParcoursSVG& parcours) {
  const TListeElements<TObjetDonneesBasique>& lignes = lecture.Dessin.LesMultiPoints;
  for (int i = lecture.LignesAvant; i < lignes.Count(); ++i)
    parcours.Traits.push_back(static_cast<const TTraitSVG*>(lignes.UnObjet(i))->CopieLue());
  for (const std::unique_ptr<TTexteSVG>& t : lecture.Textes) parcours.Textes.push_back(t->CopieLue());
  std::unordered_map<const TSymboleLu*, const TSymboleLu*> copies;
  for (const TPlacementSVG& p : lecture.Placements) {
    const auto [place, nouveau] = copies.try_emplace(p.Symbole, nullptr);
    if (nouveau) {
      auto s = std::make_unique<TSymboleLu>();
      s->Symbole = p.Symbole->Symbole->CloneSymbole();
      s->AViewBox = p.Symbole->AViewBox;
      s->MinX = p.Symbole->MinX;
      s->MinY = p.Symbole->MinY;
      s->Largeur = p.Symbole->Largeur;
      s->Hauteur = p.Symbole->Hauteur;
      place->second = s.get();
      parcours.Symboles.push_back(std::move(s));
    }
    parcours.Placements.push_back({place->second, p.Base, p.Extremite});
  }
}

}  // namespace

void TListeDonneesSVG::RejoueParcoursSVG(const TParcoursSVG& parcours, bool vEstImport) {
  int32_t& echelle = foundation::ContexteFoundation().Vue.EchelleFontes;
  GardeValeur<int32_t> echelleFontes(echelle, echelle == -1 ? 1000 : echelle);
  tListeMtf* bibliotheque = ContexteDrawing().Dessin.ListesMtfReseau;
  if (!bibliotheque) throw std::logic_error("lecture d'un fichier SVG sans bibliothèque de motifs");
  TLectureSVG lecture(*this, *bibliotheque, vEstImport);
  for (const std::unique_ptr<TTraitSVG>& t : parcours.Traits) AjouteDonneesDessin(t->CopieLue());
  for (const std::unique_ptr<TTexteSVG>& t : parcours.Textes) lecture.Textes.push_back(t->CopieLue());
  lecture.Placements = parcours.Placements;
  FinaliseDessinPktp(lecture);
}

bool TListeDonneesSVG::ChargeFichierSVG(const std::string& NomFichier, bool vEstImport, TParcoursSVG* parcours) {
  int32_t& echelle = foundation::ContexteFoundation().Vue.EchelleFontes;
  GardeValeur<int32_t> echelleFontes(echelle, echelle == -1 ? 1000 : echelle);
  tListeMtf* bibliotheque = ContexteDrawing().Dessin.ListesMtfReseau;
  if (!bibliotheque) throw std::logic_error("lecture d'un fichier SVG sans bibliothèque de motifs");
  TLectureSVG lecture(*this, *bibliotheque, vEstImport);
  bool lu = false;
  try {
    lu = LitFichierSVG(NomFichier, lecture);
    if (lu && parcours) GardeParcours(lecture, *parcours);
    if (lu) FinaliseDessinPktp(lecture);
  } catch (const std::bad_alloc&) {
    lu = false;
    lecture.Raison = Msg(IdMsg::SvgRaisonMemoire);
  }
  if (!lu) {
    lecture.Annule();
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                             foundation::MessageSvgRefuse(NomFichier, lecture.Raison));
  } else if (lecture.NonRendus != 0) {
    platform::Dialogs::Current().ShowMessage(platform::MessageKind::Warning, Msg(IdMsg::SvgNonRendus) + NomFichier +
                                                                                 " : " + NomsNonRendus(lecture.NonRendus) +
                                                                                 ".");
  }
  return lu;
}

namespace {

// Moves both points of a text.
void Deplace(TTexteSVG& t, double dx, double dy) {
  for (TPointDessin* p : t.Points) p->Xhab += dx, p->Yhab += dy;
}

// The texts not along a curve, their fonts chosen, take their other point
// at their width; the tspans of a chunk follow one another, and each chunk
// is placed by its anchor, starting half or all its width before it.
void PlaceTroncons(std::vector<std::unique_ptr<TTexteSVG>>& textes) {
  size_t i = 0;
  while (i < textes.size()) {
    TTexteSVG* tete = textes[i].get();
    if (!tete || tete->EstSurCourbe()) {
      ++i;
      continue;
    }
    const int troncon = tete->Troncon;
    size_t j = i + 1;
    while (j < textes.size() && troncon >= 0 &&
           (!textes[j] || (textes[j]->Troncon == troncon && !textes[j]->EstSurCourbe())))
      ++j;
    TTexteSVG* precedent = nullptr;
    for (size_t k = i; k < j; ++k) {
      TTexteSVG* t = textes[k].get();
      if (!t) continue;
      if (t->Enchaine && precedent) {
        const TPointDessin& fin = *precedent->Point2();
        Deplace(*t, fin.Xhab + t->DxEnchaine - t->Point1()->Xhab, fin.Yhab + t->DyEnchaine - t->Point1()->Yhab);
      }
      t->CalculeAutrePoint();
      precedent = t;
    }
    if (tete->Ancre != 0) {
      const double part = tete->Ancre == 1 ? 0.5 : 1.0;
      const double dx = part * (precedent->Point2()->Xhab - tete->Point1()->Xhab);
      const double dy = part * (precedent->Point2()->Yhab - tete->Point1()->Yhab);
      for (size_t k = i; k < j; ++k)
        if (textes[k]) Deplace(*textes[k], -dx, -dy);
    }
    i = j;
  }
}

}  // namespace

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
    if (!(t.TaillePolice > 0)) t.TaillePolice = TaillePoliceDefautSVG;
    // A text without font name is measured, and written, in the default font.
    if (t.ValeurFonteImport.Nom.empty()) t.ValeurFonteImport.Nom = CreeFonte("", 10)->NomPolice;
    // The point size at which "00" is as wide as the SVG size says; the
    // SVG size itself when texts cannot be measured.
    const double w = largeurReference(t.ValeurFonteImport.Nom);
    const double points = w > 0 && std::isfinite(w) ? 10 * t.TaillePolice / w : t.TaillePolice;
    t.ValeurFonteImport.Taille = std::max(1, foundation::Arrondi(points));
    t.MotifDessin = lecture.MotifFonte(t.ValeurFonteImport);
  }
  PlaceTroncons(lecture.Textes);
  for (std::unique_ptr<TTexteSVG>& t : lecture.Textes)
    if (t) AjouteDonneesDessin(std::move(t));
  lecture.Textes.clear();
}

}  // namespace drawing
