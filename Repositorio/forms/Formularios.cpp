/*
 * Connects the core to the form layer by handing it callbacks, so that core code can show errors
 * and scripts can create forms without calling this layer directly. It also runs the registrations
 * of the base form, the edit filter and the query views.
 */
#include "Repositorio/forms/Formularios.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/consulta/EdicaoViews.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/janela/FormBase.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/script/CompiladorPascal.h"

void RegistrarFormularios()
{
    DefinirMostradorDeExcecao([](QObject *dono, const std::exception &excecao, const QString &metodo,
                                 const std::source_location &onde) { MostrarException(dono, excecao, metodo, onde); });
    RegistrarFormBase();
    RegistrarFiltroEdicao();
    RegistrarViewsDaConsulta();
    // The hook passes the owner first and the name second; CriarFormDoPrgAgr() takes them the
    // other way round.
    TCompiladorPascal::DefinirCriadorDeForm(
        [](QObject *dono, const QString &nome, const QVariantList &parametros, int quantidade) -> QObject * {
            return CriarFormDoPrgAgr(nome, dono, parametros, quantidade);
        });
}
