#pragma once
// The one place the OpenGL ES 2 declarations come from. Everything in gles/ keeps to the calls
// that WebGL 1 shares with OpenGL ES 2.0 (no vertex array objects, no client-side arrays, GLSL ES
// 1.00, textures of any size with clamped edges and no generated mipmaps), so the same code can
// draw on a phone, through Mesa on a desktop, and in a browser.
#include <GLES2/gl2.h>
