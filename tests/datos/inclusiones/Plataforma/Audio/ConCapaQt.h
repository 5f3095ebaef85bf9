#pragma once
#include "Plataforma/Rutas.h"
#include <vector>
