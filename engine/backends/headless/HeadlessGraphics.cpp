// HeadlessGraphics is SdlGraphics on a software renderer; everything lives in the header.
#include "headless/HeadlessGraphics.h"
