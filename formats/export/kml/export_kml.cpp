/*
 * Writes a network as KML, either saved through the save dialog or written to a temporary file and
 * opened in the system's viewer. The objets bits choose what goes in: surface points as
 * placemarks, and for each placed cave, folders for its survey lines, its gallery outlines and its
 * drawing. Coordinates go through TFichierKML::LignePointPoly, which converts them to WGS84 and
 * adds its failures to NonConvertis. Both GenereFichierKml and VisualiseKml build the lines with
 * ConstruitKml and pass AvertitExportGeo before writing anything.
 */
#include "formats/export/kml/export_kml.h"

#include <cmath>
#include <cstdio>
#include <algorithm>

#include "drawing/annexe_cavite.h"
#include "drawing/contexte_motifs.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/objet_donnees_basique.h"
#include "drawing/point_dessin.h"
#include "drawing/poly_gal.h"
#include "formats/export/lignes_export.h"
#include "formats/export/ports_export.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "projections/services.h"
#include "survey/cavite.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "formats/contexte_formats.h"

namespace formats {

namespace {

constexpr double DegresParRadian = 57.295779513082320877;

}  // namespace

// Each bit sets one box, and Transfere rebuilds the bits from the boxes. For example,
// KmlPointsSurface | KmlDessin checks two boxes and round-trips to the same value.
void TObjetsKMLDlg::Init(int objets) {
  ChkbSurface = (objets & KmlPointsSurface) != 0;
  ChkbLevers = (objets & KmlCheminement) != 0;
  ChkbGaleries = (objets & KmlGaleries) != 0;
  ChkbDessin = (objets & KmlDessin) != 0;
}

int TObjetsKMLDlg::Transfere() const {
  return (ChkbSurface ? KmlPointsSurface : 0) | (ChkbLevers ? KmlCheminement : 0) | (ChkbGaleries ? KmlGaleries : 0) |
         (ChkbDessin ? KmlDessin : 0);
}

// With no underground cave there is no choice to offer, so only surface points are exported. With
// no display hook installed, the defaults are used unchanged. Unchecking every box is treated like
// a cancel.
std::optional<int> ChoisitObjetsKml(const survey::TReseau& reseau) {
  bool caves = false;
  for (int i = 0; i < reseau.NombreCavites(); ++i)
    if (const survey::TCavite* c = reseau.UneCavite(i); c && !c->EstSurface) caves = true;
  if (!caves) return KmlPointsSurface;
  TObjetsKMLDlg dlg;
  dlg.Init(KmlObjetsDefaut);
  const auto& affiche = ContexteFormats().FenetresExport.AfficheObjetsKml;
  if (affiche && !affiche(dlg)) return std::nullopt;
  const int objets = dlg.Transfere();
  if (objets == 0) return std::nullopt;
  return objets;
}

std::string CouleurKml(uint32_t couleur) {
  char tampon[16];
  // Opaque alpha "ff", then the low 24 bits as six lowercase hex digits; e.g. 0xAA123456 gives
  // "ff123456", and the high byte is dropped.
  std::snprintf(tampon, sizeof tampon, "ff%06x", static_cast<unsigned>(couleur & 0xFFFFFF));
  return tampon;
}

void TFichierKML::DebutBaliseId(const std::string& nom, const std::string& id) {
  // The id is escaped, and the name is pushed like DebutBalise, so FinBalise closes it.
  TexteBalise("<" + nom + " id=\"" + EchappeXml(id) + "\">");
  DerBalises.push_back(nom);
}

void TFichierKML::BaliseLigne(const std::string& nom, const std::string& texte) {
  TexteBalise(BaliseTexte(nom, EchappeXml(texte)));
}

std::optional<std::string> TFichierKML::LignePointPoly(const foundation::TPointTopo& point) const {
  foundation::TPointTopo p = point;
  if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z) ||
      !projections::PtTopoVersWGS84(p, Reseau.Projection, Reseau.NumFuseau))
    return std::nullopt;
  // KML order is longitude, latitude, altitude; the altitude is the point's Z, not converted.
  return ReelGpx(p.LongPt * DegresParRadian) + "," + ReelGpx(p.LatPt * DegresParRadian) + "," + ReelGpx(p.Z);
}

void TFichierKML::EcritPointSurface(const survey::TPointSpeleo& point) {
  // A point whose position cannot be converted is left out: a reader would
  // put a placemark without coordinates at 0, 0.
  const std::optional<std::string> position = LignePointPoly(PointDeStation(point));
  if (!position) {
    ++NonConvertis;
    return;
  }
  ++Convertis;
  // Three elements are opened, and the three FinBalise calls close coordinates, Point and
  // Placemark in that order.
  DebutBalise("Placemark");
  BaliseLigne("name", point.DesignPTopo);
  if (!point.Commentaire.empty()) {
    // The lines joined by line breaks, written as references so that the
    // element stays on one line of the file.
    std::string texte;
    // Each line is escaped before the reference is added; escaping the joined text would escape
    // the reference's "&" as well.
    for (const std::string& l : point.Commentaire) texte += (texte.empty() ? "" : "&#10;") + EchappeXml(l);
    TexteBalise(BaliseTexte("description", texte));
  }
  DebutBalise("Point");
  DebutBalise("coordinates");
  TexteBalise(*position);
  FinBalise();
  FinBalise();
  FinBalise();
}

void TKmlPolyligne::EcritFichier(TFichierKML& fichier) const {
  // Every line carries its own style. The pen colour is opaque, a negative pen width is written as
  // 0, and fill 0 leaves closed outlines unfilled.
  fichier.DebutBalise("Placemark");
  fichier.DebutBalise("Style");
  fichier.DebutBalise("LineStyle");
  fichier.BaliseLigne("color", CouleurKml(UnTrait.CouleurPlume));
  fichier.BaliseLigne("width", std::to_string(std::max<int32_t>(UnTrait.EpaisseurPlume, 0)));
  fichier.FinBalise();
  fichier.DebutBalise("PolyStyle");
  fichier.BaliseLigne("fill", "0");
  fichier.FinBalise();
  fichier.FinBalise();
  fichier.DebutBalise("LineString");
  fichier.DebutBalise("coordinates");
  // The points that convert; the others are counted.
  for (const foundation::TPointTopo& p : Points) {
    if (const std::optional<std::string> ligne = fichier.LignePointPoly(p)) {
      fichier.TexteBalise(*ligne);
      ++fichier.Convertis;
    } else {
      ++fichier.NonConvertis;
    }
  }
  fichier.FinBalise();
  fichier.FinBalise();
  fichier.FinBalise();
}

// The visitor opens one Folder for each gallery and closes it in FinGalerie. Each line of the walk
// becomes one LineString placemark, reusing the same TKmlPolyligne with its points cleared each
// time.
void EcritCheminementKml(const survey::TCavite& cavite, TFichierKML& fichier, const drawing::TypeTrait& trait) {
  class Visiteur : public TVisiteurCheminement {
   public:
    Visiteur(TFichierKML& f, const drawing::TypeTrait& t) : fichier_(f), ligne_(t, false) {}
    void DebutGalerie(const survey::TGalerie& g) override {
      fichier_.DebutBalise("Folder");
      fichier_.BaliseLigne("name", g.NomGalerie);
    }
    void Ligne(const TLigneCheminement& l) override {
      // A line of fewer than two stations draws nothing, so no placemark is written for it.
      if (l.Stations.size() < 2) return;
      ligne_.Points.clear();
      for (const survey::TPointSpeleo* p : l.Stations) ligne_.AjoutePoint(PointDeStation(*p));
      ligne_.EcritFichier(fichier_);
    }
    void FinGalerie(const survey::TGalerie&) override { fichier_.FinBalise(); }

   private:
    TFichierKML& fichier_;
    TKmlPolyligne ligne_;
  } visiteur(fichier, trait);
  ParcourtCheminement(cavite, visiteur);
}

void EcritEnveloppeKml(const drawing::tPolyGal& poly, TFichierKML& fichier, const drawing::TypeTrait& trait) {
  // Each border of the outline becomes its own placemark.
  for (TPolyligneExport& bord : BordsEnveloppe(poly, trait)) TKmlPolyligne(std::move(bord)).EcritFichier(fichier);
}

void EcritObjetDessinKml(const drawing::TObjetDonneesBasique& objet, TFichierKML& fichier) {
  if (std::optional<TPolyligneExport> ligne = LigneObjetDessin(objet))
    TKmlPolyligne(std::move(*ligne)).EcritFichier(fichier);
}

void ConstruitKml(survey::TReseau& reseau, int objets, TFichierKML& fichier) {
  // The network is always computed here, then NonPlaces is built from the computed positions.
  reseau.CalculeReseau();
  fichier.NonPlaces = NonPlaces(reseau);
  const TNonPlaces& nonPlaces = fichier.NonPlaces;
  fichier.AjouteLigne("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  fichier.AjouteLigne("<kml xmlns=\"http://www.opengis.net/kml/2.2\">");
  fichier.DebutBalise("Document");
  const int nbCavites = reseau.NombreCavites();
  // The document's name comes before its first folder: the network's with
  // several caves, the one cave's otherwise.
  if (nbCavites > 2) {
    fichier.BaliseLigne("name", reseau.NomReseau());
  } else {
    for (int i = 0; i < nbCavites; ++i)
      if (const survey::TCavite* c = reseau.UneCavite(i); c && !c->EstSurface) fichier.BaliseLigne("name", c->NomCavite);
  }
  if (objets & KmlPointsSurface) {
    fichier.DebutBalise("Folder");
    fichier.BaliseLigne("name", "Points de surface");
    if (const survey::TListedePoints* surface = reseau.LesPointsSurface())
      for (int i = 0; i < surface->Count(); ++i)
        if (const survey::TPointSpeleo* p = surface->Item(i); p && !nonPlaces.Points.count(p))
          fichier.EcritPointSurface(*p);
    fichier.FinBalise();
  }
  // The configured survey-line and outline styles, as the settings hand
  // them to the drawing side.
  const drawing::TypeTrait axe = drawing::Motifs().TraitAxeTopo.GetValeurTrait();
  const drawing::TypeTrait enveloppe = drawing::Motifs().TraitDimTopo.GetValeurTrait();
  for (int i = 0; i < nbCavites; ++i) {
    survey::TCavite* c = reseau.UneCavite(i);
    if (!c || c->EstSurface || nonPlaces.Cavites.count(c)) continue;
    // The per-cave folder opens only in the same case as the network name, and it is closed at the
    // end of the loop.
    if (nbCavites > 2) {
      fichier.DebutBalise("Folder");
      fichier.BaliseLigne("name", c->NomCavite);
    }
    if (c->Galeries.Count() > 0 && (objets & KmlCheminement)) {
      fichier.DebutBalise("Folder");
      fichier.BaliseLigne("name", "Cheminement - Galeries");
      EcritCheminementKml(*c, fichier, axe);
      fichier.FinBalise();
    }
    const drawing::TDonneesDessinBasique* dessin = nullptr;
    // The plan drawing is computed only when outlines or drawing are asked for, and only for a
    // cave with galleries.
    if (c->Galeries.Count() > 0 && (objets & (KmlGaleries | KmlDessin))) {
      dessin = DessinPlaniCalcule(*c);
    }
    if (dessin && (objets & KmlGaleries)) {
      fichier.DebutBalise("Folder");
      fichier.BaliseLigne("name", "Enveloppes");
      for (const drawing::tPolyGal* poly : dessin->ListePolyGal)
        if (poly) EcritEnveloppeKml(*poly, fichier, enveloppe);
      fichier.FinBalise();
    }
    if (dessin && (objets & KmlDessin)) {
      fichier.DebutBalise("Folder");
      fichier.BaliseLigne("name", "Dessin");
      const auto& elements = dessin->ListeDonneesDessin.LesMultiPoints;
      for (int k = 0; k < elements.Count(); ++k)
        if (const drawing::TObjetDonneesBasique* o = elements.UnObjet(k)) EcritObjetDessinKml(*o, fichier);
      fichier.FinBalise();
    }
    if (nbCavites > 2) fichier.FinBalise();
  }
  fichier.FinBalise();
  fichier.AjouteLigne("</kml>");
}

bool GenereFichierKml(survey::TReseau& reseau, int objets) {
  // With nothing chosen, nothing is built or asked.
  if (objets == 0) return false;
  TFichierKML fichier(reseau);
  ConstruitKml(reseau, objets, fichier);
  if (!AvertitExportGeo(fichier.NonPlaces, fichier.NonConvertis, fichier.Convertis, "KML")) return false;
  return fichier.EnregistreAutre(reseau.NomReseau(), "Kml", survey::Encodage::Utf8, "Kml");
}

bool GenereFichierKml(survey::TReseau& reseau) {
  const std::optional<int> objets = ChoisitObjetsKml(reseau);
  return objets && GenereFichierKml(reseau, *objets);
}

bool VisualiseKml(survey::TReseau& reseau) {
  TFichierKML fichier(reseau);
  // The default objects are used without asking. Each call rewrites the same "KmlTmp.kml".
  ConstruitKml(reseau, KmlObjetsDefaut, fichier);
  if (!AvertitExportGeo(fichier.NonPlaces, fichier.NonConvertis, fichier.Convertis, "KML")) return false;
  // In the program's own temporary folder, gone when it ends: nothing left
  // beside the document.
  const std::string dossier = platform::SessionTemporaryFolder();
  const std::string chemin = dossier + "KmlTmp.kml";
  // With no temporary folder, the path is just "KmlTmp.kml", and the error message names it.
  if (dossier.empty() || !fichier.EcritLignes(chemin, survey::Encodage::Utf8)) {
    platform::Dialogs::Current().ShowMessage(
        platform::MessageKind::Error,
        foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::FichierNonEnregistre), {chemin}));
    return false;
  }
  // Opened succeeds, and NoProgram has its own message. Failed breaks out of the switch to the
  // generic message, which names the path.
  switch (platform::Shell::Current().OpenDocument(chemin)) {
    case platform::OpenResult::Opened:
      return true;
    case platform::OpenResult::NoProgram:
      platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error,
                                               foundation::Msg(foundation::IdMsg::KmlAucunProgramme));
      return false;
    case platform::OpenResult::Failed:
      break;
  }
  platform::Dialogs::Current().ShowMessage(
      platform::MessageKind::Error,
      foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::KmlOuvertureImpossible), {chemin}));
  return false;
}

}  // namespace formats
