/*
 * Hands out one shared hooks object, built on first use.
 */
#include "Repositorio/core/Ganchos.h"

GanchosDoNucleo &Ganchos()
{
    static GanchosDoNucleo ganchos;
    return ganchos;
}
