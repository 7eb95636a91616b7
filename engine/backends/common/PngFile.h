#pragma once
// PNG files through libpng, with no other library: the desktop's image code and the phone's
// native library decode their pictures here.
#include <string>

#include "engine/Backend.h"

namespace backends {

/// True when the file starts with the PNG signature.
bool isPngFile(const std::string& path);
/// Decodes a PNG straight into RGBA8 rows. False (with a warning, `out` untouched) when the file
/// is missing, unreadable or not a PNG.
bool decodePngFile(const std::string& path, engine::Image& out);
/// The pixel size a PNG file's header gives, without decoding it. False when the file is missing
/// or not a PNG.
bool readPngSize(const std::string& path, int& width, int& height);

}  // namespace backends
