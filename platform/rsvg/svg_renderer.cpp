#include "platform/rsvg/svg_renderer.h"

#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// librsvg's error in the program's words, its own text after them.
std::string Reason(GError* error) {
  std::string r = "le moteur de dessin SVG ne peut pas le dessiner";
  if (error && error->message) r += std::string(" (« ") + error->message + " »)";
  if (error) g_error_free(error);
  return r;
}

int32_t Side(double v) {
  if (!(v > 0)) return 1;
  return static_cast<int32_t>(std::clamp(std::ceil(v - 1e-6), 1.0, double{1 << 30}));
}

}  // namespace

RsvgPicture::~RsvgPicture() {
  if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

std::unique_ptr<RsvgPicture> RsvgPicture::Read(std::string_view bytes, std::string& reason) {
  // The stream reads the caller's bytes in place: they outlive the reading.
  GInputStream* stream = g_memory_input_stream_new_from_data(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
  GError* error = nullptr;
  // No base file: a file the document names beside it is never read.
  RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, nullptr, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
  g_object_unref(stream);
  if (!handle) {
    reason = Reason(error);
    return nullptr;
  }
  std::unique_ptr<RsvgPicture> picture(new RsvgPicture);
  picture->handle_ = handle;
  rsvg_handle_set_dpi(handle, 96);
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
    // Percents, or no size: the viewBox's, else the drawing's extent.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    RsvgDimensionData d{};
    rsvg_handle_get_dimensions(handle, &d);
#pragma GCC diagnostic pop
    w = d.width;
    h = d.height;
  }
  picture->width_ = Side(w);
  picture->height_ = Side(h);
  picture->naturalWidth_ = w > 0 ? w : 1;
  picture->naturalHeight_ = h > 0 ? h : 1;
  return picture;
}

RsvgPicture::Drawn RsvgPicture::Draw(uint8_t* pixels, int32_t width, int32_t height, int32_t stride,
                                     std::string& reason) const {
  cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
  cairo_t* cr = cairo_create(surface);
  // Scaled from its own size to the one asked, each side on its own, as
  // rsvg-convert scales a document to a width and height.
  cairo_scale(cr, width / naturalWidth_, height / naturalHeight_);
  const RsvgRectangle viewport{0, 0, naturalWidth_, naturalHeight_};
  GError* error = nullptr;
  const bool drawn = rsvg_handle_render_document(static_cast<RsvgHandle*>(handle_), cr, &viewport, &error);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  // cairo out of memory, or a layer librsvg could not make ("rendering
  // error: NoMemory").
  if (status == CAIRO_STATUS_NO_MEMORY || (!drawn && error && error->message && std::strstr(error->message, "NoMemory"))) {
    if (error) g_error_free(error);
    return Drawn::NoMemory;
  }
  if (!drawn) {
    reason = Reason(error);
    return Drawn::Refused;
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    reason = std::string("le moteur de dessin SVG ne peut pas le dessiner (« ") + cairo_status_to_string(status) + " »)";
    return Drawn::Refused;
  }
  return Drawn::Yes;
}

}  // namespace platform
