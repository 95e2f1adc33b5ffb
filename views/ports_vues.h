#pragma once
// What the layout model asks of the survey model and of the open document,
// which it does not know: the caves and stations of the current network (held
// by their numbers), the texts of the header codes and the document's pattern
// library.  The program installs these callbacks when it opens a document;
// tests install their own with GardePortsVues.  With none installed there is
// no network: no cave, no station, no library.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "survey/reseau_tenu.h"

namespace drawing {
class tListeMtf;
class TObjetDessin;
class TCalque;
class TDefSymbole;
struct TConstantesSVG;
}

namespace foundation {
struct TPointTopo;
}

namespace survey {
class TLever;
class TPointSpeleo;
class TReseau;
}  // namespace survey

namespace views {

class TNoyauVisuPlan;
class TMiseEnPage;
class TMiseEnPageSemis;
class TDessinRasterMep;
class TListeEchVert;

// The answer of the layout editor's image dialog: the file and the frame.
struct TChoixRasterMep {
  std::string NomRaster;
  bool Encadre = false;
};

// The network's background maps as the plan view's map panel handles them:
// the editor's list of calibrated maps, its active map and whether it is
// drawn, and the raster calibration window that adds one.  The editor's
// windows implement it (editor::InstalleCartesDesVues), installed by the
// program at start-up; none installed: the panel offers no map.
class TCartesVues {
 public:
  virtual ~TCartesVues() = default;
  virtual int Nombre() const = 0;
  // The active map's index, -1 none.
  virtual int Active() const = 0;
  virtual std::string NomImage(int i) const = 0;
  // Makes map Num (-1: the active one) active, loading it; true when it is
  // ready.  A map that cannot be loaded leaves the active one as it was.
  virtual bool ActiveCarte(int Num) = 0;
  virtual bool AfficheCarte() const = 0;
  virtual void FixeAfficheCarte(bool affiche) = 0;
  // The active map's opacity byte (255 when none is active).
  virtual uint8_t Opacite() const = 0;
  virtual void FixeOpacite(uint8_t opacite) = 0;
  // Removes and frees map i; the active index follows its image (none when
  // it was the active one).
  virtual void Supprime(int i) = 0;
  // The raster calibration window on the image file, in the projection and
  // zone of the network the view shows (none: without), then, on its OK,
  // the calibrated map appended; true when one was.
  virtual bool AjouteCarte(const std::string& fichier, const survey::TReseauTenu& reseau) = 0;
  virtual void SignaleModification() = 0;
};

// The answer of the print command's page dialog: the pages PageDeb..PageFin
// (1-based) and whether they go to JPEG files instead of the printer.
struct TChoixPagesImpression {
  int PageDeb = 1;
  int PageFin = 1;
  bool PrnFich = false;
};

struct PortsVues {
  // Number of caves of the current network (cave 0 is the surface).
  std::function<int()> NombreCavites;
  // Whether the station of that network-wide number is one of the cave's
  // entrances.
  std::function<bool(int cavite, int32_t pointReseau)> EstEntreeDeCavite;
  // Number of stations in the network-wide index.
  std::function<int32_t()> NombrePointsReseau;
  // Number of long sections of a cave, and whether they were renumbered
  // while the document was read.
  std::function<int(int cavite)> NombreCoupesLong;
  std::function<bool(int cavite)> CoupesDecalees;
  // Path of the document, name of the network, name of the active cave.
  std::function<std::string()> NomFichierDocument;
  std::function<std::string()> NomReseau;
  std::function<std::string()> NomCaviteActive;
  // The document's pattern library.
  std::function<drawing::tListeMtf*()> BibliothequeDocument;
  // The network's active background map, drawn in the layer odNotes under
  // the plan views; none while the maps are hidden or none is loaded.  The
  // editor installs it (editor::InstalleCarteDesVues).
  std::function<drawing::TObjetDessin*()> CarteReseauActive;
  // The setting [Souris] Sens (wheel direction); the program installs it.
  std::function<bool()> SensMolette;
  // The SVG export of the view being shown (its SVG button, and the main
  // window's "Fichier SVG Plani" with sansFenetre): the network the view
  // shows, the view's constants (drawing::InitConstSVG), its layer of
  // watermark objects; the current drawing kind, view transform and
  // EchelleFontes are the view's.  True when the file was saved; none
  // installed: nothing is written.  The document's view links install
  // formats::ExporteSVG on the network given.
  std::function<bool(survey::TReseau& reseau, const drawing::TConstantesSVG& constantes,
                     const drawing::TCalque* filigranes, bool sansFenetre)>
      ExporteSVG;
  // The plan view's recording of a ground point clicked where no station
  // lies ("Coordonnées du point cliqué", the program's dialog over the
  // view): true when a surface point was added to the network.  The program
  // installs it; none installed: nothing is recorded.
  std::function<bool(TNoyauVisuPlan& vue, const foundation::TPointTopo& point)> EnregistrePointClique;
  // The continuation window's edit of a station's continuations (the
  // program's continuation list dialog): the station, the survey trip of
  // its arriving shot (none without one) and its gallery's name; true when
  // the list was confirmed.  The program installs it beside
  // EnregistrePointClique; none installed: nothing is edited.
  std::function<bool(survey::TPointSpeleo& point, const survey::TLever* lever, const std::string& nomGalerie)>
      EditeSuitesPoint;
  // The layout view's import button: the chosen layouts of another document
  // appended to the open list of the current drawing kind; true when one
  // was.  The document's view links install it; none installed: nothing is
  // imported.
  std::function<bool(const std::string& chemin)> ImporteMisesEnPage;
  // The print command's page dialog ("Choix des pages à imprimer") for a
  // layout of that many pages on the named printer; nullopt when cancelled.
  // The views' windows install it (InstalleDialogueImpressionPages); none
  // installed: nothing is printed.
  std::function<std::optional<TChoixPagesImpression>(int nbrePages, const std::string& nomImprimante)>
      ChoixPagesImpression;
  // The layout editor ("Edition d'une Mise en Page" in plan) run modal on a
  // layout of the page set (its copy without pages), over the network of the
  // view it opens from; true on OK.  Installed by the layout editor; none
  // installed: the view's edit button stays off.
  std::function<bool(const survey::TReseauTenu& reseau, TMiseEnPageSemis& pages, TMiseEnPage& mep)> EditeurMiseEnPage;
  // The background maps of the plan view's map panel (see TCartesVues).
  std::shared_ptr<TCartesVues> CartesVues;
  // The layout editor's item dialogs, installed with their windows; none
  // installed: the command is cancelled.
  // The header (enTete) or footer codes of the layout, previewed for page 1
  // of nbrePages; true on OK.
  std::function<bool(TMiseEnPage& mep, bool enTete, int nbrePages)> EditeTetePiedPage;
  // The year of a magnetic north arrow, from the year given; none on Cancel.
  std::function<std::optional<int>(int annee)> ChoixAnnee;
  // The scale bar's length in metres at the scale denominator, from the
  // current length (-1 automatic); none on Cancel.
  std::function<std::optional<int32_t>(int32_t echelle, int32_t longueur)> ChoixLongueurEchelle;
  // The file and the frame of a layout image shown by its display object;
  // none on Cancel.
  std::function<std::optional<TChoixRasterMep>(TDessinRasterMep& image)> ModifRasterMep;
  // The step and kind (relative or absolute) of the vertical scales,
  // prefilled when editing; true on OK.
  std::function<bool(TListeEchVert& liste, bool edition)> EchelleVerticale;
  // The symbol and north-arrow editor windows on a library's symbol, north
  // arrow or surface symbol, modal; true on OK.  The editor's windows install
  // it (editor::InstalleEditeursSymboles); none installed: cancelled.
  std::function<bool(drawing::TDefSymbole& symbole)> EditeurSymbole;
  // The document's computation of its network, which the code that opens a
  // view of computed stations runs before the view is made (CalculePourVue).
  // The document's view links install it; none installed: nothing computed.
  std::function<void(survey::TReseau& reseau)> CalculeReseau;
};


class GardePortsVues {
 public:
  GardePortsVues();
  ~GardePortsVues();
  GardePortsVues(const GardePortsVues&) = delete;
  GardePortsVues& operator=(const GardePortsVues&) = delete;

 private:
  PortsVues sauve_;
};

// The ports with their defaults.
int NombreCavites();
// A cave of the current network (the surface cave 0 included).
bool CaviteExiste(int cavite);
bool EstEntreeDeCavite(int cavite, int32_t pointReseau);
int32_t NombrePointsReseau();
// A long-section number valid in that cave.
bool CoupeLongValide(int cavite, int32_t coupe);
bool CoupesDecalees(int cavite);
drawing::tListeMtf* BibliothequeDocument();
drawing::TObjetDessin* CarteReseauActive();
bool SensMolette();

}  // namespace views
