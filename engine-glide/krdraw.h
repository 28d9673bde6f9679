// The 3D board's drawing primitives (included by krgdx.h, at its end): the
// render modes, the primitives, the colour tables and the board's own
// operations, all in engine-glide/glide.h.
#pragma once

#include "engine-glide/glide.h"
