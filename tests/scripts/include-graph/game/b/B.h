#pragma once

#include "engine/render/Mesh.h"
#include "../flow/GameManager.h"
