#pragma once
// What the background model asks of the rest of the program, which it does
// not know: the folder of the file dialogs.  The program installs it at
// start-up; tests install their own with GardePortsEditeur.  Raster files
// are read through the raster port (platform/raster.h).
#include <functional>
#include <memory>
#include <string>

#include "survey/reseau_tenu.h"

namespace drawing {
class TDonneesDessinBasique;
}

namespace editor {

// A drawing import from another document under way, for the drawing
// editor's import command and the selection window over the second
// document: load, copy the selection (once or more), end.  Its lifetime is
// the sequence: destroyed before the end, it ends it, and the open document
// comes back.
class TImportDessinAutre {
 public:
  virtual ~TImportDessinAutre() = default;
  // The second document loaded, its cave and drawing of the current kind
  // chosen; the second network stays current for the selection window.
  virtual bool Charge(const std::string& chemin, bool ToutesCoupes) = 0;
  // The drawing the selection window shows and marks (none before loading
  // and after the end).
  virtual drawing::TDonneesDessinBasique* DessinSource() const = 0;
  // The second network, which the selection window shows (none before
  // loading and after the end).
  virtual survey::TReseauTenu ReseauSource() const = 0;
  // Copies the marked objects not yet copied into the open document.
  virtual void CopieDessinImporte() = 0;
  // Something was copied since loading.
  virtual bool Copie() const = 0;
  virtual void Termine(bool copie) = 0;
};

struct PortsEditeur {
  // The folder of the file dialogs, with its trailing separator.
  std::function<std::string()> DossierDeTravail;
  // A new drawing import from another document (the document's view links
  // install it); none installed: the import is unavailable.
  std::function<std::unique_ptr<TImportDessinAutre>()> ImportDessinAutre;
  // Merges the default Therion pattern file of the settings into the
  // Therion set (entries it lacks only, none moved) before a scrap is read;
  // none installed: the set stays as it is.
  std::function<void()> ChargeMotifsTherion;
};


class GardePortsEditeur {
 public:
  GardePortsEditeur();
  ~GardePortsEditeur();
  GardePortsEditeur(const GardePortsEditeur&) = delete;
  GardePortsEditeur& operator=(const GardePortsEditeur&) = delete;

 private:
  PortsEditeur sauve_;
};

}  // namespace editor
