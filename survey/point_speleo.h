#pragma once
// Survey stations.  A cave's stations are owned by its galleries; surface
// points are the stations of gallery 0 of cave 0.  The stored part of a station
// is its kind, position, passage dimensions, name, comments and continuation
// notes; everything else is derived by the cave model and the computation.
//
// Record: TypePoint (1 byte), Annexe, IndiceReseau, vIndPtOrigine, IndPtBoucle
// (4 bytes each), X, Y, Z, Slh, LargeurDR, LargeurGA, HauteurSup, HauteurInf (8
// bytes each), InvBords (1 byte), vCatPt (4 bytes), the name, the comment lines,
// the observation list.  Files older than level 500 hold 3 more bytes after
// TypePoint and 11 more after InvBords.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/objet_de_liste.h"
#include "foundation/point_topo.h"
#include "foundation/pool_objets.h"
#include "foundation/utilitaires.h"
#include "survey/a_la_demande.h"
#include "survey/liens_dessin.h"
#include "survey/lignes_commentaire.h"
#include "survey/observation.h"

namespace survey {

class TGalerie;
class TVisee;
class TViseeHabi;

// Kinds of station (TypePoint).
inline constexpr int8_t PointSouterrain = 0;
inline constexpr int8_t PointSurface = 1;
inline constexpr int8_t PointSurfaceImporte = 2;
inline constexpr int8_t PointEntreeVirtuel = -6;   // exists only during a computation
inline constexpr int8_t PointJonctionVirtuel = -5;  // exists only during a computation
// A station standing in for another while a window cuts the survey open
// (views/coupes_reseau.h); it never reaches a file: writing one is a
// programming error.
inline constexpr int8_t PointSubstitut = -7;

class TPointSpeleo : public foundation::TObjetDeListe {
 public:
  TPointSpeleo() = default;
  // Stations come from a pool (a derived class larger than the station from
  // the heap), so that a large survey is read and freed in a few
  // allocations (foundation/pool_objets.h).
  static void* operator new(std::size_t taille);
  static void operator delete(void* objet, std::size_t taille) noexcept;
  static foundation::TPoolsParTaille<1>& Pools();
  // Leaves no pointer to the station in the network's station index, nor
  // (unless the whole network is being freed) in the shots listed at it.
  ~TPointSpeleo() override;
  TPointSpeleo(const TPointSpeleo&) = delete;
  TPointSpeleo& operator=(const TPointSpeleo&) = delete;

  // The writer first sets IndPtBoucle from PtBoucleAsso and vCatPt from
  // CategorieSurface; a substitute station raises std::logic_error.
  bool EcritObjet(foundation::TFlux& f) override;
  bool LitObjet(foundation::TFlux& f) override;

  // The fields that every walk of the cave and every computation pass read
  // and write come first, beside the mark of the base class: a walk over
  // 100,000 stations then touches a few adjacent cache lines of each rather
  // than lines spread over the whole object.

  // --- Read and written by the walk (kind and Annexe stored, the rest derived) ----
  // (The kind and the flags fill the word the base class leaves open.)
  int8_t TypePoint = PointSouterrain;
  bool PtRattache = false;
  bool InvBords = false;      // stored
  bool PtAEffacer = false;
  int32_t Annexe = 0;         // 1: side station, 0: on the main line of its gallery
  int32_t NbRatTot = 0;   // shots computed from it (plus, for a surface point, those ending on it)
  int32_t NbRatGal = 0;   // of those, the ones that are the arriving shot of their end
  int32_t NbCalc = 0;     // shots whose computed end is this station
  int32_t IndexPtCav = 0;
  TGalerie* GalduPt = nullptr;
  TVisee* ViseeAvant = nullptr;  // the shot by which the walk reached the station
  std::vector<TVisee*> LstVis;        // shots at the station
  std::vector<TViseeHabi*> LVHabi;    // splay shots hung at the station
  TPointSpeleo* PtBoucleAsso = nullptr;

  // --- Stored, and the computed position ------------------------------------------
  double X = 0, Y = 0, Z = 0;
  double Slh = 0;             // distance along the survey from the entrance
  double ZCalc = 0, SLAffichee = 0;
  double PrecisX = 0, PrecisY = 0, PrecisZ = 0;
  double PrecisTotX = 0, PrecisTotY = 0, PrecisTotZ = 0;
  // The passage widths as measured, and as seen from the arriving shot.
  double LargeurDR = 0, LargeurGA = 0;
  double LGCalc = 0, LDCalc = 0;

  // --- Stored ---------------------------------------------------------------------
  int32_t IndiceReseau = -1;  // number in the network's station index at the last write
  int32_t vIndPtOrigine = -1;
  int32_t IndPtBoucle = -1;   // number of the associated loop station, -1 for none
  int32_t vCatPt = -1;        // position of the surface symbol, -1 for none
  double HauteurSup = 0, HauteurInf = 0;
  std::string DesignPTopo;
  TLignesCommentaire Commentaire;
  // The continuation notes: most stations have none, and hold none.
  TALaDemande<TSuiteObs> SuiteObs;

  // --- Links (not owned) --------------------------------------------------------
  TMotifDocument* CategorieSurface = nullptr;  // the surface symbol
  TPointSpeleo* vPointOrigine = nullptr;
  TPointGraphique* PtGraph = nullptr;   // the station's graphic object

  // --- Derived and working values -----------------------------------------------
  double XG = 0, YG = 0, XD = 0, YD = 0, ZB = 0, ZH = 0;
  double ZPlan = 0, V0Pt = 0, PenteAvt = 0, Slp = 0;
  double Dhh = 0, Dhb = 0;
  double DzPt = 0;        // height difference to the reference station
  double Zajuste = 0;
  double PrecisRelX = 0, PrecisRelY = 0, PrecisRelZ = 0;
  double dPt = 0;
  // The depth a depth gauge read at the station: the mean of the depths of
  // the depth-gauge shots ending at it, NaN when none does.  Set before each
  // walk of its cave (survey/profondeurs_lues.h).
  double ProfondeurLue = std::numeric_limits<double>::quiet_NaN();
  int32_t NiveauAltiDigit = -1;
  bool PointsDansCoupe = false;

  // The names an export gives the station (VTopo, Qave), held only once an
  // export has named it: most stations of a large network never are.
  struct TNomsExport {
    std::string DesignVTopo;
    std::string PrefVTopo;
    std::string PrefQave;
    int32_t IndVTopo = 0;
    int32_t NumQave = 0;
  };
  TNomsExport& NomsExport() {
    if (!nomsExport_) nomsExport_ = std::make_unique<TNomsExport>();
    return *nomsExport_;
  }
  const TNomsExport& NomsExport() const {
    static const TNomsExport aucun;
    return nomsExport_ ? *nomsExport_ : aucun;
  }

  // --- Operations -----------------------------------------------------------------
  bool EstPointSurface() const { return TypePoint > 0; }
  // The point stands somewhere on the grid: X = Y = 0 is where an import
  // puts an entrance its file gave no coordinates (or 0, 0, 0) for.
  bool PlaceSurLaGrille() const { return X != 0 || Y != 0; }
  bool EstAnnexe() const { return Annexe == 1; }
  // The computation left the station without coordinates (a shot on its path
  // could not be computed): X, Y and Z hold the undefined value.
  bool CoordonneesIndefinies() const {
    return foundation::EstIndefini(X) || foundation::EstIndefini(Y) || foundation::EstIndefini(Z);
  }
  void RendCoordonneesIndefinies() { X = Y = Z = ZCalc = foundation::ValeurIndefinie; }
  void PtMarque() { Marque = true; }
  // The arriving shot carries adjustment coefficients.
  bool EstCompense() const;
  // Computed exactly once and no station attached to it.
  bool EstFinBranche() const { return NbCalc == 1 && NbRatTot == 0; }
  bool SuiteRenseignee() const { return SuiteObs->Count() > 0; }
  // The last observation says the continuation is in progress or to be revisited.
  bool SuitePossible() const;
  double PrecisTot() const;
  // X, Y, Z and Slh into the point; its other fields untouched.
  void PtTopo(foundation::TPointTopo& p) const;
  foundation::TPointTopo PtTopo() const;
  // Distance to a point: in the plan, or in the plane of Slh and Z when the
  // current drawing kind is an elevation.
  double DistPoint(const foundation::TPointTopo& p) const;
  // The point at that distance and azimuth from the station, in the same plane.
  foundation::TPointTopo PtRayonne(double distance, double angle) const;
  // Opens the observation list of the station, read-only.
  void VoirSuites();
  // LDCalc and LGCalc from the measured widths, exchanged when the arriving
  // shot is walked reversed.
  void CalculeLargeurs();
  // Height difference to the reference station: "0 m", "+ 12 m", "-3 m".
  std::string DenivStr() const;
  // Appends the station's continuation report.
  void ImprimeSuites(std::vector<std::string>& lignes) const;

 private:
  std::unique_ptr<TNomsExport> nomsExport_;
};

// --- The network's station index ----------------------------------------------------
// Position = IndiceReseau.  Rebuilt before a document is written and after it is
// read (cavite.h); a freed station leaves a null entry.
struct ContextePointsReseau {
  std::vector<TPointSpeleo*> ListePointsReseau;
};


// The station at that position of the index; none when out of range.
TPointSpeleo* LePointReseau(int32_t n);

// While a whole network is freed, its stations and shots do not unlink from
// one another (they all go, in whatever order their lists free them).
struct ContexteLiberation {
  int Niveau = 0;
};
bool LiberationReseauEnCours();

class GardeLiberationReseau {
 public:
  GardeLiberationReseau();
  ~GardeLiberationReseau();
  GardeLiberationReseau(const GardeLiberationReseau&) = delete;
  GardeLiberationReseau& operator=(const GardeLiberationReseau&) = delete;
};

class GardePointsReseau {
 public:
  GardePointsReseau();
  ~GardePointsReseau();
  GardePointsReseau(const GardePointsReseau&) = delete;
  GardePointsReseau& operator=(const GardePointsReseau&) = delete;

 private:
  ContextePointsReseau sauve_;
};

}  // namespace survey
