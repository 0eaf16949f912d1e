#include "Repositorio/forms/grade/ItemDoGrid.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/EdicaoBaseDoItem.h"

namespace {
TAbrirItemDoGrid &abrirRegistrado()
{
    // the form layer's own row editor unless a module gives another
    static TAbrirItemDoGrid abrir = EditarItemDaGrade;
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
