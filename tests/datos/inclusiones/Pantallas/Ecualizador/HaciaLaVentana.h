#pragma once
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "Pantallas/Comun/Acciones.h"
#include "Pantallas/Graficas/GraficaDeBandas.h"
