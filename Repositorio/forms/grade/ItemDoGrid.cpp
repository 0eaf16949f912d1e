#include "Repositorio/forms/grade/ItemDoGrid.h"
#include "Repositorio/core/Excecoes.h"

namespace {
TAbrirItemDoGrid &abrirRegistrado()
{
    static TAbrirItemDoGrid abrir;
    return abrir;
}
}

TAbrirItemDoGrid DefinirAbrirItemDoGrid(TAbrirItemDoGrid abrir)
{
    TAbrirItemDoGrid antes = std::move(abrirRegistrado());
    abrirRegistrado() = std::move(abrir);
    return antes;
}

void AbrirItemDoGrid(ui::DatasetGrid &grade)
{
    if (!abrirRegistrado())
        throw EErro(QStringLiteral("A edição de itens do grid não está disponível nesta instalação."));
    abrirRegistrado()(grade);
}
