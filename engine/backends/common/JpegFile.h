#pragma once
// JPEG files without SDL: the phone's native library decodes its photographs here (the desktop
// takes them through SDL2_image, the browser through the same decoder as here).
#include <string>

#include "engine/Backend.h"

namespace backends {

/// True when the file starts with a JPEG start-of-image marker.
bool isJpegFile(const std::string& path);
/// Decodes a JPEG into opaque RGBA8 rows. False (with a warning naming the file, `out`
/// untouched) when the file is missing, unreadable, not a JPEG or larger than 8192 pixels a side.
bool decodeJpegFile(const std::string& path, engine::Image& out);
/// The pixel size a JPEG's frame header gives, without decoding it. False when the file is
/// missing or not a JPEG.
bool readJpegSize(const std::string& path, int& width, int& height);

}  // namespace backends
