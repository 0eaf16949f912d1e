#include "fiscal/contribuicoes/BlocosContribuicoes.h"

namespace fiscal::contribuicoes {

// Blocks whose records are not written yet: opened with the indicator of a block without data
// and closed.
BlocoContribuicoes BlocoA()
{
    return {QStringLiteral("A"), {}, {}};
}

BlocoContribuicoes BlocoD()
{
    return {QStringLiteral("D"), {}, {}};
}

BlocoContribuicoes BlocoF()
{
    return {QStringLiteral("F"), {}, {}};
}

}
