#include "platform/rsvg/svg_renderer.h"

#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

namespace {

std::atomic<uint64_t> readings{0};

GCancellable* CancellableOf(const SvgStop* stop) {
  return stop ? static_cast<GCancellable*>(stop->Cancellable()) : nullptr;
}

// librsvg's error in the program's words, its own text after them.
std::string Reason(GError* error, const SvgStop* stop) {
  std::string r;
  if (stop && stop->Pulled())
    r = "sa lecture a été annulée";
  else
    r = "le moteur de dessin SVG ne peut pas le dessiner";
  if (error && error->message && !(stop && stop->Pulled())) r += std::string(" (« ") + error->message + " »)";
  if (error) g_error_free(error);
  return r;
}

int32_t Side(double v) {
  if (!(v > 0)) return 1;
  return static_cast<int32_t>(std::clamp(std::ceil(v - 1e-6), 1.0, double{1 << 30}));
}

}  // namespace

SvgStop::SvgStop() : cancellable_(g_cancellable_new()) {}
SvgStop::~SvgStop() { g_object_unref(static_cast<GCancellable*>(cancellable_)); }
void SvgStop::Pull() { g_cancellable_cancel(static_cast<GCancellable*>(cancellable_)); }
bool SvgStop::Pulled() const { return g_cancellable_is_cancelled(static_cast<GCancellable*>(cancellable_)); }

RsvgPicture::~RsvgPicture() {
  if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

uint64_t RsvgPicture::Readings() { return readings.load(); }

std::unique_ptr<RsvgPicture> RsvgPicture::Read(std::string_view bytes, const SvgStop* stop, std::string& reason) {
  ++readings;
  // The stream reads the caller's bytes in place: they outlive the reading.
  GInputStream* stream = g_memory_input_stream_new_from_data(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
  GError* error = nullptr;
  // No base file: a file the document names beside it is never read.
  RsvgHandle* handle =
      rsvg_handle_new_from_stream_sync(stream, nullptr, RSVG_HANDLE_FLAGS_NONE, CancellableOf(stop), &error);
  g_object_unref(stream);
  if (!handle) {
    reason = Reason(error, stop);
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

bool RsvgPicture::Draw(uint8_t* pixels, int32_t width, int32_t height, int32_t stride, const SvgStop* stop,
                       std::string& reason) const {
  if (stop && stop->Pulled()) {
    reason = Reason(nullptr, stop);
    return false;
  }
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
  if (!drawn) {
    reason = Reason(error, stop);
    return false;
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    reason = std::string("le moteur de dessin SVG ne peut pas le dessiner (« ") + cairo_status_to_string(status) + " »)";
    return false;
  }
  return true;
}

}  // namespace platform
