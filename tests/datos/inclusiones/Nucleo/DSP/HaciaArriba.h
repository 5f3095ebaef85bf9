#pragma once
#include "Negocio/Almacen/Almacen.h"
#include "Nucleo/DSP/Biquad.h"
