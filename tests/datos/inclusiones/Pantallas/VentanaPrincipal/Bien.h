#pragma once
#include "Negocio/Almacen/Almacen.h"
#include "Pantallas/Comun/ServiciosDelPrograma.h"
#include "Pantallas/Ecualizador/SeccionEcualizador.h"
#include "Pantallas/VentanaPrincipal/Regleta.h"
