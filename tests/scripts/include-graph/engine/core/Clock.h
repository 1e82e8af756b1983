#pragma once

#include "game/a/A.h"
