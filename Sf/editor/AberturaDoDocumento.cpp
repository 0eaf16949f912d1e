/*
 * Checks a document kind against the company parameters and finds the branch of a place. Each task
 * has one form over a given dataset and one that passes it the shared module's; without that
 * module the check raises an error, while the branch comes back empty.
 */
#include "Sf/editor/AberturaDoDocumento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Dataset.h"

namespace sf {

namespace {

// A parameter the database does not have reads as switched off.
bool Ligado(const db::Dataset &parametros, const char *nome)
{
    // Closed parameters read as switched off, so kind 9 is refused rather than let through.
    if (!parametros.isActive())
        return false;
    const db::Field *campo = parametros.findField(QString::fromUtf8(nome));
    return campo && campo->asString() == QLatin1String("S");
}

} // namespace

void VerificarTipoPelosParametros(int tipo, const db::Dataset &parametros)
{
    if (tipo == 9 && !Ligado(parametros, "UsarLocalPorItem"))
        throw EErro(QString::fromUtf8("Entrada com transferência automática para consumo direto só pode ser executada caso o "
                                      "sistema esteja configurado para usar local por item"));
}

void VerificarTipoPelosParametros(int tipo)
{
    if (!ModuloDados)
        LevantarErro(QStringLiteral("Sem módulo de dados"));
    VerificarTipoPelosParametros(tipo, ModuloDados->ParametrosEmpresa);
}

} // namespace sf

namespace sf {

QString BuscarFilialDoLocal(const QString &local, db::Dataset &locais)
{
    // A closed list gives the same empty result as an unlisted place; the caller cannot tell them
    // apart.
    if (!locais.isActive())
        return {};
    return locais.lookup(QStringLiteral("LOCAL"), local, QStringLiteral("FILIAL")).toString();
}

QString BuscarFilialDoLocal(const QString &local)
{
    return MDConsultas ? BuscarFilialDoLocal(local, MDConsultas->qryLocal) : QString();
}

} // namespace sf
