#pragma once
#include <QObject>
#include "Nucleo/MotorDeAudio.h"
