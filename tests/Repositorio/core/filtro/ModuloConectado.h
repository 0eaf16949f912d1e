#pragma once
#include "support/ModuloConectado.h"

#include <ostream>

