/*
 * Holds one Qt implementation of each platform port together with a guard that installs it, so all
 * ports live and are installed as one object.
 */
#pragma once
// The Qt implementations of every platform port, installed for the life of
// the object (the application creates one after its QApplication).
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/qt/attente_frm.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_raster.h"
#include "platform/qt/qt_screen.h"
#include "platform/qt/qt_window_watch.h"
#include "platform/qt/qt_shell.h"
#include "platform/raster.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/wait_windows.h"

namespace platform {

class QtPorts {
 public:
  QtDialogs DialogPort;
  QtCanvasFactory BitmapPort;
  QtWaitWindows WaitPort;
  QtShell ShellPort;
  QtRasterLoader RasterPort;
  QtPictures PicturePort;
  QtPrinterService PrinterPort;
  QtPdfOutput PdfPort;
  QtScreen ScreenPort;
  QtWindowWatch WindowWatchPort;

 private:
  // Members are built in declaration order and destroyed in reverse, so every guard is built after
  // its port and destroyed before it; moving the guards above the ports would break this.
  ScopedDialogs dialogsGuard_{DialogPort};
  ScopedCanvasFactory bitmapsGuard_{BitmapPort};
  ScopedWaitWindows waitsGuard_{WaitPort};
  ScopedShell shellGuard_{ShellPort};
  ScopedRasterLoader rasterGuard_{RasterPort};
  ScopedPictures picturesGuard_{PicturePort};
  ScopedPrinterService printersGuard_{PrinterPort};
  ScopedPdfOutput pdfGuard_{PdfPort};
  ScopedScreen screenGuard_{ScreenPort};
  ScopedWindowWatch windowWatchGuard_{WindowWatchPort};
};

}  // namespace platform
