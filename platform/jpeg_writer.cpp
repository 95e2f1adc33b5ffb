#include "platform/jpeg_writer.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include <jpeglib.h>

#include "platform/dialogs.h"
#include "platform/files.h"

namespace platform {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return.  Here it jumps back to the setjmp of the small function that made
// the libjpeg call (Start, WriteRow, Finish below): those hold nothing with
// a destructor, and the jump crosses only libjpeg's frames and the
// callbacks of this file, written as C.  The C++ objects of the writing live in WriteJpeg,
// outside every jump.
struct ErrorManager {
  jpeg_error_mgr Standard;
  std::jmp_buf Jump;
};

// The compressed bytes go through a buffer to the temporary file; a failed
// write is recorded and the rest dropped (libjpeg's callbacks cannot fail
// otherwise).
struct Destination {
  jpeg_destination_mgr Standard;
  AtomicFileWriter* File;
  bool Failed;
  JOCTET Buffer[1 << 16];
};

[[noreturn]] void JpegErrorExit(j_common_ptr c) {
  std::longjmp(reinterpret_cast<ErrorManager*>(c->err)->Jump, 1);
}

// Warnings and traces are not printed.
void JpegOutputMessage(j_common_ptr) {}

void DestinationInit(j_compress_ptr c) {
  Destination* d = reinterpret_cast<Destination*>(c->dest);
  d->Standard.next_output_byte = d->Buffer;
  d->Standard.free_in_buffer = sizeof d->Buffer;
}

boolean DestinationEmpty(j_compress_ptr c) {
  Destination* d = reinterpret_cast<Destination*>(c->dest);
  if (!d->Failed && !d->File->Write(std::string_view(reinterpret_cast<const char*>(d->Buffer), sizeof d->Buffer)))
    d->Failed = true;
  d->Standard.next_output_byte = d->Buffer;
  d->Standard.free_in_buffer = sizeof d->Buffer;
  return TRUE;
}

void DestinationTerm(j_compress_ptr c) {
  Destination* d = reinterpret_cast<Destination*>(c->dest);
  const size_t n = sizeof d->Buffer - d->Standard.free_in_buffer;
  if (!d->Failed && n > 0 && !d->File->Write(std::string_view(reinterpret_cast<const char*>(d->Buffer), n)))
    d->Failed = true;
}

// The compressor and its managers, released by Release on every path.
struct Compressor {
  jpeg_compress_struct Info;
  ErrorManager Error;
  Destination Output;
};

// Creates the compressor and starts the image; false on a libjpeg error.
bool Start(Compressor* k, int32_t width, int32_t height, int32_t dotsPerInch) {
  k->Info.err = jpeg_std_error(&k->Error.Standard);
  k->Error.Standard.error_exit = JpegErrorExit;
  k->Error.Standard.output_message = JpegOutputMessage;
  if (setjmp(k->Error.Jump)) return false;
  jpeg_create_compress(&k->Info);
  k->Output.Standard.init_destination = DestinationInit;
  k->Output.Standard.empty_output_buffer = DestinationEmpty;
  k->Output.Standard.term_destination = DestinationTerm;
  k->Info.dest = &k->Output.Standard;
  k->Info.image_width = static_cast<JDIMENSION>(width);
  k->Info.image_height = static_cast<JDIMENSION>(height);
  k->Info.input_components = 3;
  k->Info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&k->Info);
  jpeg_set_quality(&k->Info, kJpegQuality, TRUE);
  k->Info.write_JFIF_header = TRUE;
  k->Info.density_unit = 1;  // dots per inch
  k->Info.X_density = static_cast<UINT16>(dotsPerInch);
  k->Info.Y_density = static_cast<UINT16>(dotsPerInch);
  jpeg_start_compress(&k->Info, TRUE);
  return true;
}

// One row of width x 3 bytes (red, green, blue); false on a libjpeg error.
bool WriteRow(Compressor* k, JSAMPLE* row) {
  if (setjmp(k->Error.Jump)) return false;
  JSAMPROW rows[1] = {row};
  jpeg_write_scanlines(&k->Info, rows, 1);
  return true;
}

// Ends the image (the last bytes go to the destination); false on a libjpeg error.
bool Finish(Compressor* k) {
  if (setjmp(k->Error.Jump)) return false;
  jpeg_finish_compress(&k->Info);
  return true;
}

// Frees what libjpeg holds (nothing raised: a destroy does not fail).
void Release(Compressor* k) { jpeg_destroy_compress(&k->Info); }

void Report(const char* text) { Dialogs::Current().ShowMessage(MessageKind::Error, text); }

}  // namespace

bool WriteJpeg(const std::string& path, int32_t width, int32_t height, int32_t dotsPerInch,
               const JpegBandDrawer& draw, int32_t bandHeight) {
  if (width <= 0 || height <= 0) return false;
  if (width > kJpegMaxSide || height > kJpegMaxSide) {
    Report(kJpegTooLarge);
    return false;
  }
  const int32_t rows = bandHeight > 0
                           ? std::min(bandHeight, height)
                           : static_cast<int32_t>(std::clamp<int64_t>(kJpegBandPixels / width, 1, height));
  std::unique_ptr<Canvas> band = CanvasFactory::Current().CreateBitmap(width, rows);
  if (!band || band->Width() != width || band->Height() != rows) {
    Report(kJpegTooLarge);
    return false;
  }
  std::vector<Colour> colours(static_cast<size_t>(width));
  std::vector<JSAMPLE> samples(static_cast<size_t>(width) * 3);

  AtomicFileWriter file(path);
  if (!file.Opened()) {
    Report(kJpegWriteError);
    return false;
  }
  // Zeroed first, so that a failed creation still leaves a compressor that
  // Release may be given.
  auto k = std::make_unique<Compressor>();
  k->Output.File = &file;
  k->Output.Failed = false;
  struct Releaser {
    Compressor* K;
    ~Releaser() { Release(K); }
  } releaser{k.get()};

  if (!Start(k.get(), width, height, std::clamp(dotsPerInch, 1, 65535))) {
    Report(kJpegWriteError);
    return false;
  }
  for (int32_t top = 0; top < height; top += rows) {
    band->SetBrushOrigin(0, 0);
    band->ClearClipRect();
    band->Brush = {kWhite, BrushStyle::Solid};
    band->FillRect({0, 0, width, rows});
    band->SetBrushOrigin(0, -top);
    band->Pen = CanvasPen{};
    band->Copy = CopyMode::SrcCopy;
    band->PenPos = {0, 0};
    if (!draw(*band, top)) return false;
    const int32_t last = std::min(rows, height - top);
    for (int32_t y = 0; y < last; ++y) {
      band->ReadRow(0, y, colours);
      for (size_t x = 0; x < colours.size(); ++x) {
        samples[3 * x] = static_cast<JSAMPLE>(RedOf(colours[x]));
        samples[3 * x + 1] = static_cast<JSAMPLE>(GreenOf(colours[x]));
        samples[3 * x + 2] = static_cast<JSAMPLE>(BlueOf(colours[x]));
      }
      if (!WriteRow(k.get(), samples.data())) {
        Report(kJpegWriteError);
        return false;
      }
    }
  }
  if (!Finish(k.get()) || k->Output.Failed || !file.Commit()) {
    Report(kJpegWriteError);
    return false;
  }
  return true;
}

}  // namespace platform
