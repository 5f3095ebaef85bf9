#pragma once
#include <QString>
#include "Plataforma/Audio/ColaSerial.h"
