#pragma once
// The process-wide values of platform in one object: the installed ports
// (none installed: each port's built-in default serves) and the depth of the
// nested busy cursors, and the built-in PDF printer with its current paper.
// Each port's Current() and Install() use it.
#include <functional>
#include <string>

#include "platform/printer.h"

namespace platform {

class CanvasFactory;
class Dialogs;
class PdfOutput;
class Pictures;
class PrinterService;
class RasterLoader;
class Screen;
class GLWindowSystem;
class WindowWatch;
class Shell;
class SvgGate;
class WaitWindows;

struct TContextePlatform {
  CanvasFactory* CurrentCanvasFactory = nullptr;
  Dialogs* CurrentDialogs = nullptr;
  int BusyDepth = 0;
  PdfOutput* CurrentPdfOutput = nullptr;
  PrinterService* CurrentPrinters = nullptr;
  Pictures* CurrentPictures = nullptr;
  RasterLoader* CurrentRasterLoader = nullptr;
  const SvgGate* CurrentSvgGate = nullptr;
  Screen* CurrentScreen = nullptr;
  GLWindowSystem* CurrentGLWindowSystem = nullptr;
  WindowWatch* CurrentWindowWatch = nullptr;
  Shell* CurrentShell = nullptr;
  WaitWindows* CurrentWaitWindows = nullptr;
  // Where a file dialog given no folder opens (installed by the program:
  // the current document's folder, else the last one used).
  std::function<std::string()> DefaultFileFolder;
  // The folder of the last file chosen in a file dialog of this run.
  std::string LastFileFolder;
  // Offered after the installed printers (PrinterList()); restoring the
  // context keeps its address.
  VirtualPdfPrinter BuiltInPdfPrinter;
  // The path of the open document, for the files written beside it
  // (WriteFileAtomic, files.h); entered by the folder that keeps the
  // document before main.  None, or an empty path: no document.
  std::function<std::string()> CurrentDocument;
  // The SVG drawing engine's program when not the one beside the program
  // or in the build tree (svg_drawing.h); empty: that one.
  std::string SvgEngine;
};

// The one context of the folder.
TContextePlatform& ContextePlatform();

// Saves the whole context and puts it back on exit.
class GardeContextePlatform {
 public:
  GardeContextePlatform() : sauve_(ContextePlatform()) {}
  ~GardeContextePlatform() { ContextePlatform() = sauve_; }
  GardeContextePlatform(const GardeContextePlatform&) = delete;
  GardeContextePlatform& operator=(const GardeContextePlatform&) = delete;

 private:
  TContextePlatform sauve_;
};

}  // namespace platform
