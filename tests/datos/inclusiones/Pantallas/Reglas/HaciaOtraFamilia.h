#pragma once
#include "Pantallas/Volumen/SeccionVolumen.h"
#include "Pantallas/Reglas/SeccionReglas.h"
