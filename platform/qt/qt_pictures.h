#pragma once
// The picture port on Qt's image I/O (QImageReader, QImageWriter): every
// format Qt reads, BMP and PNG written.
#include "platform/pictures.h"

class QImageReader;

namespace platform {

class QtPictures final : public Pictures {
 public:
  std::optional<DecodedPicture> DecodeFile(const std::string& path, std::string& error) override;
  std::optional<DecodedPicture> Decode(const uint8_t* data, size_t size, std::string& error) override;
  bool Encode(const DecodedPicture& picture, PictureEncoding encoding, std::vector<uint8_t>& bytes) override;
  std::vector<PictureFormat> ReadableFormats() override;

 private:
  std::optional<DecodedPicture> Read(QImageReader& reader, std::string& error);
};

}  // namespace platform
