#pragma once
// What the data-entry dialogs remember for the whole run: the date proposed
// for a new survey trip, the boxes of the shot search and the shot window's
// entry settings. Both records are members of the program's context.
#include <string>

#include "app/commun/options_recherche.h"
#include "foundation/dates.h"

namespace app {

struct ContexteSaisie {
  // Proposed for a new trip: today at start-up, then the date of the last new
  // trip confirmed (corrections leave it).
  foundation::TDateTime DateDernierLever = foundation::Aujourdhui();
  // The boxes of "Recherche d'une visée" as last left.
  OptionsRecherche OptionsChercheVisee{true, true, false};
};

// The entry settings of the shot window (TSaisieViseeDlg).
struct TConfigSaisie {
  bool csInvVisee = false;
  bool csNumCroissant = true;
  bool csInvAz = false;
  bool csInvP = false;
  bool csTopofil = false;
  bool csMemoPentes = false;
  int csPentes = 0;  // 0 P+L, 1 P+Lh, 2 H+L, 3 H+Lh, 4 Prof + L
  bool csDimNul = false;
  bool csStatOuVis = true;  // dimensions at the new point (true) or at the station
  bool csInvDim = false;
  int csTypeSaisie = 0;  // 0 normal, 1 attachment, 2 splay
};

// What the shot window remembers for the whole run.
struct ContexteSaisieVisee {
  TConfigSaisie ConfigSaisieCourante;
  std::string DerniereLectureFin;
  int Gauche = -1, Haut = -1;  // position when last closed
};

}  // namespace app
