#include "platform/svg_pictures.h"

#include "platform/contexte_platform.h"

namespace platform {

namespace {

class NoSvgPictureReader final : public SvgPictureReader {
 public:
  std::unique_ptr<SvgPicture> Read(std::string, std::string& reason) const override {
    reason = "aucun lecteur de dessins SVG n'est installé";
    return nullptr;
  }
};
const NoSvgPictureReader defaultReader;

}  // namespace

const SvgPictureReader& SvgPictureReader::Current() {
  const auto* installed = ContextePlatform().CurrentSvgPictureReader;
  return installed ? *installed : defaultReader;
}

const SvgPictureReader* SvgPictureReader::Install(const SvgPictureReader* r) {
  const SvgPictureReader* previous = ContextePlatform().CurrentSvgPictureReader;
  ContextePlatform().CurrentSvgPictureReader = r;
  return previous;
}

}  // namespace platform
