#pragma once
// The published properties of a material as a scene object streams them
// under "Material.", in the order they are declared: the faces, the depth
// settings, the blending mode and its parameters, the options, the
// texture with its image, the face culling, the library link, the extra
// textures and the polygon mode.  A material linked to a library material
// writes neither its faces, its depth settings, its blending mode nor its
// texture (the library material's are the ones drawn).  Reading them
// makes the material and its parts; writing makes nothing.
//
// The file also registers the streams of the material library (its library
// materials, each with its name, tag, material, texture transform, second
// texture's name and shader by name, and its texture folders) and of the
// shader base (Enabled).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gl/materials/graphics.h"
#include "gl/scene/published.h"

namespace gl {

// The properties of a texture and of its image, as a material or an
// extra-texture item streams them under its own prefix.
const std::vector<TPublishedProperty>& TextureProperties();

// The properties of a material, in the order above, as a library material
// streams them under "Material." (a scene object's the same way, read from
// the material it has without making one).
const std::vector<TPublishedProperty>& MaterialProperties();

// The material's properties of a custom scene object, appended.
void AddMaterialProperties(std::vector<TPublishedProperty>& properties);

// A picture's graphic as its "Data" block: one length byte and the graphic
// class's name ("TBitmap" or "TPngImage"), a 32-bit little-endian count and
// that many bytes of the picture file (BMP or PNG; 0 for an empty graphic).
// Raises EWriteError when the picture port cannot write the file.
std::string PictureData(const TGraphic& graphic);
// The graphic of a "Data" block; a block of another layout, a class of no
// name above, a file of another format or one the picture port cannot
// read raises EReadError naming property.
std::unique_ptr<TGraphic> GraphicOfPictureData(std::string_view data, const std::string& property);

}  // namespace gl
