#pragma once
// An SVG picture read for the windows (the raster loader's backgrounds,
// sheets, maps and layout images, and the pictures port's 3D textures):
// the measure, the gate and the drawing engine's process run off the
// windows' thread, which waits with its input held back; past half a second
// a wait window ("Lecture du dessin SVG" and the file's name) shows, and its
// "Annuler" gives the windows back at once, the engine killed and the
// result dropped.  A tool without windows, or a thread other than the
// windows', reads it where it is.
#include <QImageReader>
#include <QSize>
#include <cstdint>

#include "platform/qt/image_reading.h"

namespace platform {

// ReadSvgImage (image_reading.h) with the SVG bound, from the reader's file
// or from a copy of its buffer.
SvgImage ReadSvgForWindows(QImageReader& reader, bool draw, int64_t maxBytes, SvgPictureKept* kept = nullptr,
                           QSize asked = QSize());

}  // namespace platform
