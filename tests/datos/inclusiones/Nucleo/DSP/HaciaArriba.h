#pragma once
#include "Negocio/Almacen.h"
#include "Nucleo/DSP/Biquad.h"
