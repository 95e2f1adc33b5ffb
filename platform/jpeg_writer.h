#pragma once
// JPEG files of page images too large for one bitmap: the image is drawn in
// horizontal bands, one after the other on one band canvas, and each band's
// rows go to the encoder as they come, so that only a band is held in
// memory.  The file is the same whatever the band height.  Quality 20, the
// JFIF density in dots per inch; written to a temporary file beside the
// target and renamed over it (files.h), so a failure leaves no file.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/canvas.h"

namespace platform {

// Draws the rows [top, top + band.Height()) of the image on the band, whose
// pixel (0, 0) is the image's (0, top): the band comes white, with its brush
// origin at (0, -top) so that hatches continue from band to band.  The rows
// of the last band below the image are not written.  False stops the
// writing: no file, and the drawer has reported why.
using JpegBandDrawer = std::function<bool(Canvas& band, int32_t top)>;

// The encoder's limit on a side, in pixels.
inline constexpr int32_t kJpegMaxSide = 65500;
inline constexpr int kJpegQuality = 20;
// Bands hold about this many pixels when no height is asked.
inline constexpr int64_t kJpegBandPixels = int64_t{16} << 20;

inline constexpr const char* kJpegTooLarge = "Le format est trop important pour être enregistré en JPEG";
inline constexpr const char* kJpegWriteError = "erreur d'impression";

// Writes a width x height image, drawn band by band, to path.  The bands,
// bandHeight rows each (0: about kJpegBandPixels pixels, at least one row),
// are bitmaps of the installed CanvasFactory.  A side over kJpegMaxSide or a
// band that cannot be made gives kJpegTooLarge, a file that cannot be
// written kJpegWriteError, through the message port; false then, as when
// the drawer stops or a side is not positive (nothing is shown for those).
bool WriteJpeg(const std::string& path, int32_t width, int32_t height, int32_t dotsPerInch,
               const JpegBandDrawer& draw, int32_t bandHeight = 0);

}  // namespace platform
