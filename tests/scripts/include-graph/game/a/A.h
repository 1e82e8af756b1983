#pragma once

#include "engine/core/Clock.h"
#include "game/a/Other.h"
#include "game/b/B.h"
#include "game/c/C.h"
