#pragma once
// Image files through SDL2_image: decoding PNG and JPEG into engine::Image and writing PNGs.
#include <string>

#include "common/PngFile.h"  // readPngSize
#include "engine/Backend.h"

namespace backends {

/// Makes sure SDL2_image is ready for PNG and JPEG (safe to call any number of times).
void ensureImageLibrary();

/// Decodes a PNG or JPEG file into RGBA8 rows. False (and `out` untouched) when the file is
/// missing, unreadable or not a picture.
bool decodeImageFile(const std::string& path, engine::Image& out);

/// Writes RGBA8 pixels as a PNG. False when the image is empty or the file cannot be written;
/// an existing file is only replaced once the new one is complete.
bool savePng(const engine::Image& img, const std::string& path);

}  // namespace backends
