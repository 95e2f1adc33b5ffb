// The document: the prologue, the root and its viewport group, the layers of
// the caves in their order, the survey geometry (outlines, survey lines,
// splays, station names, grid) and the offset parts with their watermarks.
#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "drawing/annexe_cavite.h"
#include "drawing/calque.h"
#include "drawing/contexte_dessin.h"
#include "drawing/contexte_motifs.h"
#include "drawing/dessin_ferme.h"
#include "drawing/dessin_remplissage.h"
#include "drawing/objet_donnees_basique.h"
#include "formats/contexte_formats.h"
#include "formats/export/echappe_xml.h"
#include "formats/export/gpx/export_gpx.h"
#include "formats/export/lignes_export.h"
#include "formats/export/svg/choix_objets_svg.h"
#include "formats/export/svg/etat_export_svg.h"
#include "formats/export/svg/fichier_svg.h"
#include "formats/export/svg/polyligne_svg.h"
#include "foundation/arrondi.h"
#include "foundation/catalogue.h"
#include "foundation/chaines.h"
#include "foundation/codage.h"
#include "foundation/reel_court.h"
#include "foundation/table_adresses.h"
#include "platform/wait_windows.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/sauve_fich_txt.h"
#include "survey/visee.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"
#include "survey/contexte_survey.h"

namespace formats {

using drawing::TypeObjetDessin;
using foundation::IdMsg;
using foundation::Msg;
using foundation::TPointTopo;
using TOD = drawing::TypeObjetDessin;

namespace {

// A coordinate with three decimals appended (AjouteReel), by the short route
// in place when the value takes it.
void AjouteCoordonneeSVG(std::string& sortie, double x) {
  char tampon[foundation::TailleReelCourt];
  if (const char* fin = foundation::EcritReelCourt(tampon, x, 3))
    sortie.append(tampon, static_cast<size_t>(fin - tampon));
  else
    foundation::AjouteReel(sortie, x, 3);
}

// The path in a comment: no "--" (a blank is put between two hyphens) and
// only characters XML allows.
std::string TexteCommentaire(const std::string& texte) {
  std::string r;
  size_t i = 0;
  while (i < texte.size()) {
    const char32_t c = foundation::LitCaractere(texte, i);
    if ((c < 0x20 && c != U'\t') || c == 0xFFFD || c == 0xFFFE || c == 0xFFFF) continue;
    if (c == U'-' && !r.empty() && r.back() == '-') r += ' ';
    foundation::AjouteCaractere(r, c);
  }
  return r;
}

// Every entry of the seven lists of a library gets its identifier; the
// entries of the Therion set take a prefix of their own.
void NommeBibliotheque(drawing::tListeMtf& b, const std::string& prefixe) {
  for (drawing::TListeBasiqueDeMotifs* l :
       std::initializer_list<drawing::TListeBasiqueDeMotifs*>{&b.ListeTextures, &b.ListeTraits, &b.ListeRemplis,
                                                             &b.ListeSymboles, &b.ListeFlNord, &b.ListeMotifsSurface,
                                                             &b.ListeFontes}) {
    l->NommeMotifsSVG();
    if (!prefixe.empty())
      for (int i = 0; i < l->Count(); ++i)
        if (drawing::TObjetMotifdeBase* m = l->UnObjet(i)) m->NomMotifSVG = prefixe + m->NomMotifSVG;
  }
}

bool EstDessinFiligraneDe(const drawing::TObjetDessin& o, const drawing::TDonneesEcart& ecart) {
  return o.EstDessinFiligrane && ecart.LeDessinEcart != nullptr && o.EcartDeRef == ecart.LeDessinEcart;
}

}  // namespace

std::vector<drawing::tListeMtf*> BibliothequesSVG() {
  std::vector<drawing::tListeMtf*> r;
  if (drawing::tListeMtf* d = drawing::ContexteDrawing().Dessin.ListesMtfReseau) r.push_back(d);
  if (drawing::tListeMtf* t = drawing::Motifs().ListesMtfTherion.get(); t && (r.empty() || r[0] != t)) r.push_back(t);
  return r;
}

bool TFichierSVG::GenereFichierSVG(survey::TReseau& reseau, bool sansFenetre) {
  GardeExportSVG garde;
  EstInskape = !sansFenetre;
  reseau.MajIdSvg();
  std::vector<std::string> script;
  if (!EstInskape) {
    TObjetsSvgDlg dlg;
    dlg.Init(drawing::BitTypeObjet(TOD::odDessin) | drawing::BitTypeObjet(TOD::odTexte) |
             drawing::BitTypeObjet(TOD::odCoupes) | drawing::BitTypeObjet(TOD::odEcarts));
    const auto& affiche = ContexteFormats().FenetresExport.AfficheObjetsSvg;
    if (affiche && !affiche(dlg)) return false;
    dlg.Transfere(ObjetsExports, script);
    if (ObjetsExports == 0) return false;
  }
  // The drawing's lines beyond a megabyte wait in a temporary file (none
  // when it cannot be made: they stay in memory).
  deversoir_.reset(std::tmpfile());
  deverse_ = deversoirEnEchec_ = false;
  {
    platform::WaitMessage attente(Msg(IdMsg::SvgGeneration));
    ConstruitSVG(reseau, script);
  }
  // The file is the text of the lines, written as it is: what comes before
  // the drawing, then the drawing from the temporary file and its last lines.
  survey::TSauveFichTxt fichier;
  const bool ok = fichier.EnregistreEnConstruisant(NomSVG, "SVG", survey::Encodage::Utf8, "SVG", [&] {
    fichier.EcritDansFichier(Lignes.Texte());
    if (deverse_ && !EcritDessinDeverse(fichier)) fichier.AbandonneFlux();
  });
  deversoir_.reset();
  deverse_ = false;
  StringsDessin.clear();
  return ok;
}

void TFichierSVG::ConstruitSVG(survey::TReseau& reseau, const std::vector<std::string>& script) {
  TEtatExportSVG& etat = ContexteFormats().ExportSVG;
  Lignes.clear();
  StringsDef.clear();
  StringsDessin.clear();
  LignesCourantes = &Lignes;
  NumCalqueSVG = 0;
  // The prologue.
  Lignes.push_back("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
  Lignes.push_back("<!-- généré par Gravelune https://gravelune.org -->");
  const std::string& origine = survey::ContexteSurvey().Document.NomFichierCourant;
  if (!origine.empty()) Lignes.push_back("<!-- fichier d'origine : " + TexteCommentaire(origine) + " -->");
  Lignes.push_back("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"");
  Lignes.push_back("\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">");
  FixeEchelle();
  // The root and the viewport group.
  NBIndent = 0;
  std::string racine =
      "svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" id=\"my_svg\"";
  if (EstInskape)
    racine += " width=\"" + ChiffreSVG(AbsMax - AbsMin + 2 * MargeSVG) + "\" height=\"" +
              ChiffreSVG(OrdMax - OrdMin + 2 * MargeSVG) + "\" >";
  else
    racine += ">";
  EcritBlocSVG(racine);
  EcritLigneSVG("<g id=\"viewport\">");
  // The drawing, about fifteen lines and 400 bytes per station (its survey
  // lines, both sides of its outline, its name and splays): the text is
  // reserved once instead of copied at each doubling, with room for the
  // prologue and definitions put before it at the end.  What is reserved and
  // not written costs no memory.
  size_t stations = 0;
  for (int i = 1; i < reseau.NombreCavites(); ++i)
    if (const survey::TCavite* c = reseau.UneCavite(i))
      for (const survey::TGalerie* g : c->Galeries)
        if (g) stations += static_cast<size_t>(g->Points.Count());
  StringsDessin.reserve(20 * stations + 256, 512 * stations + (size_t{1} << 20));
  LignesCourantes = &StringsDessin;
  NBIndent = 1;
  PrepareBibliotheques();
  etat.PrefixeCalque.clear();
  if (foundation::EstDessinAlti()) {
    if (reseau.LaCaviteActive) EcritCavite(*reseau.LaCaviteActive);
  } else {
    if (ContientObjet(ObjetsExports, TOD::odQuadrill)) {
      if (EstInskape) EcritCalqueSVG("Carroyage");
      NBIndent = 2;
      EcritCarroyage();
      NBIndent = 1;
      if (EstInskape) FermeCalqueSVG();
    }
    for (int i = 1; i < reseau.NombreCavites(); ++i) {
      survey::TCavite* c = reseau.UneCavite(i);
      if (!c) continue;
      etat.PrefixeCalque.clear();
      if (EstInskape) EcritCalqueSVG(c->NomCavite);
      NBIndent = 2;
      etat.PrefixeCalque = std::to_string(i) + "-";
      EcritCavite(*c);
      NBIndent = 1;
      if (EstInskape) FermeCalqueSVG();
    }
  }
  NBIndent = 0;
  EcritFinBlocSVG("g");
  if (!EstInskape)
    for (const std::string& l : script) StringsDessin.push_back(l);
  EcritFinBlocSVG("svg");
  // The definitions, then the whole file.
  LignesCourantes = &StringsDef;
  EcritDefs(EchelleTextesSVG);
  // The drawing, by far the largest, takes the prologue and the definitions
  // before it in place, and becomes the file; a drawing partly gone to the
  // temporary file stays apart, written after them.
  LignesCourantes = &Lignes;
  Lignes.Ajoute(StringsDef);
  StringsDef.clear();
  if (deverse_) return;
  StringsDessin.InsereAuDebut(Lignes);
  Lignes = std::move(StringsDessin);
  StringsDef.clear();
  StringsDessin.clear();
}

void TFichierSVG::FixeEchelle() {
  // E unset (or not positive) counts as 1:1000.
  const int32_t E = foundation::ContexteFoundation().Vue.EchelleFontes;
  const bool echelle = E > 0;
  CoeffFontes = echelle ? E / 1000.0 : 1.0;
  CoeffTraits = CoeffFontes * 0.05;
  CoeffFontes = CoeffFontes * 3.5277777777669984567 / 10;
  EchelleTextesSVG = echelle ? E : 1000;
  MargeSVG = foundation::Arrondi(CoeffTraits * 1000);
  TEtatExportSVG& etat = ContexteFormats().ExportSVG;
  etat.TiretsSVG[1] = MesuresStr(40) + "," + MesuresStr(30);
  etat.TiretsSVG[2] = MesuresStr(4) + "," + MesuresStr(30);
  etat.TiretsSVG[3] = MesuresStr(40) + "," + MesuresStr(30) + "," + MesuresStr(4) + "," + MesuresStr(30);
}

void TFichierSVG::PrepareBibliotheques() {
  utilises_.clear();
  avecMotif_.clear();
  symbolesDefinis_.clear();
  for (drawing::tListeMtf* b : BibliothequesSVG()) {
    NommeBibliotheque(*b, b == drawing::ContexteDrawing().Dessin.ListesMtfReseau ? "" : "th_");
    for (const drawing::TListeMotifs* l : std::initializer_list<const drawing::TListeMotifs*>{&b->ListeTraits, &b->ListeRemplis})
      for (int i = 0; i < l->Count(); ++i)
        if (const drawing::TDefObjetTrait* t = l->LeTrait(i);
            t && (t->NumMotif >= 1 || t->StylePinceau > drawing::TStylePinceau::bsClear))
          avecMotif_.insert(t);
    for (const drawing::TListeSymboles* l :
         std::initializer_list<const drawing::TListeSymboles*>{&b->ListeSymboles, &b->ListeMotifsSurface})
      for (int i = 0; i < l->Count(); ++i) symbolesDefinis_.insert(l->UnObjet(i));
  }
}

void TFichierSVG::EcritCavite(survey::TCavite& cavite) {
  CaviteSVG = &cavite;
  ListePointsSVG.clear();
  size_t stations = 0;
  for (const survey::TGalerie* g : cavite.Galeries) stations += static_cast<size_t>(g->Points.Count());
  stationsSVG_.Reserve(stations);
  drawing::TAnnexeDessinCavite* annexe = drawing::AnnexeDessin(&cavite);
  drawing::TDonneesDessinBasique* D = nullptr;
  if (annexe) D = foundation::EstDessinAlti() ? annexe->LeDessinAlti : annexe->LeDessinPlani.get();
  const auto couche = [&](TOD type, const std::string& nom, const auto& ecrit) {
    if (!ContientObjet(ObjetsExports, type)) return;
    if (EstInskape) EcritCalqueSVG(nom);
    NBIndent = 2;
    ecrit();
    NBIndent = 1;
    if (EstInskape) FermeCalqueSVG();
  };
  couche(TOD::odGalerie, "Galeries", [&] {
    if (D)
      for (int i = 0; i < D->ListePolyGal.Count(); ++i)
        if (const drawing::tPolyGal* p = D->ListePolyGal.UnePolyGal(i)) EcritEnveloppe(*p);
  });
  if (D) EcritDessin(D->ListeDonneesDessin);
  if (D && D->ListeCoupes.Count() > 0)
    couche(TOD::odCoupes, "Les Coupes", [&] {
      for (drawing::TDonneesCoupe* c : D->ListeCoupes)
        if (c) EcritCoupe(*c);
    });
  if (D && D->ListeEcarts.Count() > 0)
    couche(TOD::odEcarts, "Les Ecarts", [&] {
      for (int i = 0; i < D->ListeEcarts.Count(); ++i)
        if (drawing::TDonneesEcart* e = D->UnEcart(i)) EcritEcart(*e);
    });
  if (!ContientObjet(ObjetsExports, TOD::odPtLever)) return;
  couche(TOD::odPtLever, "Cheminement", [&] { EcritCheminement(); });
  couche(TOD::odNumPt, "Numéros Points", [&] { EcritNumPoints(); });
}

void TFichierSVG::EcritEnveloppe(const drawing::tPolyGal& poly) {
  // The outline points hold the view plane in X and Y.
  foundation::GardeTypeDessin plan(foundation::TTypeDeDessin::tddPlani);
  const drawing::TDefObjetTrait& trait = drawing::Motifs().TraitDimTopo;
  TSVGPolyligne gauche(*this, trait, false);
  gauche.AjoutePoints(poly.BordGauche.data(), poly.BordGauche.data() + poly.BordGauche.size());
  if (poly.fermee && !poly.BordDroit.empty()) gauche.AjoutePoint(poly.BordDroit.back());
  gauche.EcritFichier(*this);
  TSVGPolyligne droite(*this, trait, false);
  droite.AjoutePoints(poly.BordDroit.data(), poly.BordDroit.data() + poly.BordDroit.size());
  droite.EcritFichier(*this);
}

void TFichierSVG::EcritCheminement() {
  if (!CaviteSVG) return;
  // Each line's stations are named; in plan a station no shot touches is a
  // line of its own, to be named.
  class Visiteur : public TVisiteurCheminement {
   public:
    explicit Visiteur(TFichierSVG& f) : fichier_(f), ligne_(f, drawing::Motifs().TraitAxeTopo, false) {}
    void Ligne(const TLigneCheminement& l) override {
      ligne_.Points.clear();
      for (const survey::TPointSpeleo* p : l.Stations) {
        ligne_.AjoutePoint(p->PtTopo());
        fichier_.AjouteStation(p);
      }
      ligne_.EcritFichier(fichier_);
    }
    void FinGalerie(const survey::TGalerie& g) override {
      if (ContientObjet(fichier_.ObjetsExports, TOD::odVisHab)) fichier_.EcritViseesHabillage(g.ViseesDeLaGal);
    }

   private:
    TFichierSVG& fichier_;
    TSVGPolyligne ligne_;
  } visiteur(*this);
  const bool alti = foundation::EstDessinAlti();
  ParcourtCheminement(*CaviteSVG, visiteur, {.Imbriquees = true, .DansCoupe = alti, .StationsSeules = !alti});
  if (!ContientObjet(ObjetsExports, TOD::odVisHab)) return;
  // The shots of no gallery carry splays too: theirs come after every
  // gallery's.
  foundation::TTableAdresses<survey::TVisee> deGalerie(static_cast<size_t>(CaviteSVG->Visees.Count()));
  for (const survey::TGalerie* g : CaviteSVG->Galeries)
    if (g)
      for (const survey::TVisee* v : g->ViseesDeLaGal) deGalerie.Insere(v);
  std::vector<survey::TVisee*> seules;
  for (survey::TVisee* v : CaviteSVG->Visees)
    if (v && !deGalerie.Contient(v)) seules.push_back(v);
  EcritViseesHabillage(seules);
}

void TFichierSVG::EcritViseesHabillage(std::span<survey::TVisee* const> visees) {
  const bool alti = foundation::EstDessinAlti();
  const drawing::TDefObjetTrait& trait = drawing::Motifs().TraitViseesAnnexes;
  // One line for every splay, made at the first (it marks its style used),
  // its points replaced each time.
  std::optional<TSVGPolyligne> ligne;
  for (const survey::TVisee* v : visees) {
    if (!v || (alti && !v->EstDansCoupe)) continue;
    for (int k = 0; k < v->ViseesHabi->Count(); ++k) {
      const survey::TViseeHabi* h = v->LaViseeHabi(k);
      const survey::TPointSpeleo* station = h ? h->PtStation() : nullptr;
      if (!station || station->CoordonneesIndefinies()) continue;
      if (!ligne) ligne.emplace(*this, trait, false);
      ligne->Points.clear();
      ligne->AjoutePoint(station->PtTopo());
      ligne->AjoutePoint(h->vhPtTopo());
      ligne->EcritFichier(*this);
    }
  }
}

void TFichierSVG::EcritNumPoints() {
  EcritBlocSVG("g font-family=\"Arial\" font-size=\"" + TailleFonteStr(2) + "\" >");
  ++NBIndent;
  EcritBlocSVG("text fill=\"" + CouleurSVG(255) + "\" >");
  ++NBIndent;
  // One label per station written: each made in the same text.
  const bool alti = foundation::EstDessinAlti();
  std::string texte;
  for (const survey::TPointSpeleo* p : ListePointsSVG) {
    const TPointTopo t = p->PtTopo();
    texte.assign("tspan x=\"");
    AjouteCoordonneeSVG(texte, (alti ? t.SlH : t.X) - AbsMin + MargeSVG);
    texte += "\" y=\"";
    AjouteCoordonneeSVG(texte, MargeSVG + OrdMax - (alti ? t.Z : t.Y));
    texte += "\">";
    AjouteEchappeXml(texte, p->DesignPTopo);
    texte += "</tspan>";
    EcritBlocSVG(texte);
  }
  --NBIndent;
  EcritFinBlocSVG("text");
  --NBIndent;
  EcritFinBlocSVG("g");
}

void TFichierSVG::EcritCarroyage() {
  const int32_t dft = CaviteSVG ? CaviteSVG->EchelleTextesDft : -1;
  const double S = dft > 0 ? dft : 1000;
  // At least a metre: a text scale of 1:5 or larger would give no step.
  const int64_t b = std::max<int64_t>(1, foundation::Arrondi64(100 / (1000 / S)));
  const double h = static_cast<double>(b) / 50;
  const std::string arme = ReelGpx(2 * h), demi = ReelGpx(h);
  const std::string fin = "\" fill=\"none\" stroke=\"" + CouleurSVG(0) + "\" stroke-width=\"" + MesuresStr(2) + "\" />";
  const int64_t x0 = b * (foundation::Arrondi64(AbsMin) / b);
  const int64_t y0 = b * (foundation::Arrondi64(OrdMin) / b);
  for (int64_t x = x0;; x += b) {
    for (int64_t y = y0;; y += b) {
      const TPointTopo p = foundation::PtTopoXY(static_cast<double>(x) - h, static_cast<double>(y));
      std::string& t = Tampon();
      t += "<path d=\" M ";
      AjoutePointPoly(t, p);
      t += " l ";
      t += arme;
      t += " 0 m -";
      t += demi;
      t += " -";
      t += demi;
      t += " l 0 ";
      t += arme;
      t += fin;
      EcritLigneSVG(t);
      if (static_cast<double>(y) > OrdMax) break;
    }
    if (static_cast<double>(x) > AbsMax) break;
  }
}

void TFichierSVG::EcritEcart(drawing::TDonneesEcart& ecart) {
  EcritDessin(ecart.ListeDonneesDessin);
  ContexteFormats().ExportSVG.CouleurFiligraneSVG = ecart.CouleurFiligr;
  EcritFiligrane(ecart);
  for (drawing::TDonneesCoupe* c : ecart.ListeCoupes)
    if (c) EcritCoupe(*c);
}

void TFichierSVG::EcritFiligrane(const drawing::TDonneesEcart& ecart) {
  drawing::GardeValeur<bool> unique(ContexteFormats().ExportSVG.CouleurUnique, true);
  if (!CalqueFiligranes) return;
  const auto ajoute = [](TSVGPolyligne& ligne, const std::vector<drawing::TPointDeBase>& points) {
    for (const drawing::TPointDeBase& p : points) {
      TPointTopo t;
      foundation::DessinVersPtTopo(p.PointLoc(), t);
      ligne.AjoutePoint(t);
    }
  };
  for (const auto& o : CalqueFiligranes->ObjetsDessines) {
    if (!o || !EstDessinFiligraneDe(*o, ecart) || !o->ObjetMotif) continue;
    if (const auto* r = dynamic_cast<const drawing::TDessinRemplissage*>(o.get())) {
      if (!r->FermeOK || !r->LigneDessinee) continue;
      TSVGPolyligne ligne(*this, *r->ObjetMotif, true);
      ligne.Lisse = false;
      ajoute(ligne, r->LigneDessinee->PointsList);
      ligne.EcritFichier(*this);
    } else if (const auto* l = dynamic_cast<const drawing::TDessinLigne*>(o.get())) {
      const auto* donnees = dynamic_cast<const drawing::TObjetDonneesBasique*>(l->ObjetDonnees);
      if (donnees ? donnees->estNonVisible() : !l->EstVisible) continue;
      TSVGPolyligne ligne(*this, *l->ObjetMotif, dynamic_cast<const drawing::TDessinFerme*>(l) != nullptr);
      ajoute(ligne, l->PointsList);
      ligne.EcritFichier(*this);
    }
  }
}

bool ExporteSVG(survey::TReseau& reseau, const drawing::TConstantesSVG& constantes, const drawing::TCalque* filigranes,
                bool sansFenetre) {
  TFichierSVG fichier;
  fichier.CaviteSVG = reseau.LaCaviteActive;
  fichier.AbsMin = constantes.AbsMin;
  fichier.AbsMax = constantes.AbsMax;
  fichier.OrdMin = constantes.OrdMin;
  fichier.OrdMax = constantes.OrdMax;
  fichier.NomSVG = constantes.NomSVG;
  fichier.CalqueFiligranes = filigranes;
  return fichier.GenereFichierSVG(reseau, sansFenetre);
}

}  // namespace formats
