#include "platform/svg_pictures.h"

#include "platform/contexte_platform.h"

namespace platform {

namespace {

class NoSvgPictureReader final : public SvgPictureReader {
 public:
  std::unique_ptr<SvgPicture> Read(std::string, std::string& reason) override {
    reason = "aucun lecteur de dessins SVG n'est installé";
    return nullptr;
  }
};
NoSvgPictureReader defaultReader;

}  // namespace

SvgPictureReader& SvgPictureReader::Current() {
  auto* installed = ContextePlatform().CurrentSvgPictureReader;
  return installed ? *installed : defaultReader;
}

SvgPictureReader* SvgPictureReader::Install(SvgPictureReader* r) {
  SvgPictureReader* previous = ContextePlatform().CurrentSvgPictureReader;
  ContextePlatform().CurrentSvgPictureReader = r;
  return previous;
}

}  // namespace platform
