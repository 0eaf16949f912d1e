/*
 * Answers two table functions, a company lookup and a postal code lookup, from callbacks that can
 * be exchanged while the program runs. A call copies the current callback under `fontesMutex`,
 * releases the lock, asks the callback and turns its answer into at most one row. A missing
 * callback, a null argument and "not found" end alike, with no row. The column lists given at
 * registration and the rows pushed by the handlers are matched by position and have to change
 * together.
 */
#include "database/procedures/ConsultasExternas.h"

#include "platform/db/TableFunctions.h"

#include <QMutex>
#include <QVariant>
#include <mutex>

namespace database {

namespace {

// Guards both sources, since sessions on different threads may read one while it is being
// replaced.
QMutex fontesMutex;

// Returns the shared object itself, so callers hold `fontesMutex` while they use the reference.
FonteDeCNPJ &fonteDeCNPJ()
{
    static FonteDeCNPJ f;
    return f;
}

FonteDeCEP &fonteDeCEP()
{
    static FonteDeCEP f;
    return f;
}

// A text cut to its column, null when empty: the window tells "nothing found" by a null.
QVariant textoDaColuna(const QString &texto, int largura)
{
    // Trimming comes before the cut, so leading blanks do not use up the column's width.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    return t.left(largura);
}

void buscaCNPJ(db::TableFunctionCall &chamada)
{
    FonteDeCNPJ fonte;
    {
        // The lock covers the copy alone. A slow source then blocks nobody, may itself replace a
        // source without a deadlock, and stays alive in the copy if it is replaced meanwhile.
        QMutexLocker lock(&fontesMutex);
        fonte = fonteDeCNPJ();
    }
    const QVariant cnpj = chamada.arguments.value(0);
    // Calling an empty `std::function` would throw, so a missing source has to be caught first.
    if (!fonte || cnpj.isNull())
        return;
    const std::optional<DadosDoCNPJ> d = fonte(cnpj.toString().trimmed(), chamada.connection);
    if (!d)
        return;
    // The values follow the column order registered below, and the widths repeat the declared
    // ones. An invalid opening date becomes null.
    chamada.rows.push_back({textoDaColuna(d->NOMECAD, 100), textoDaColuna(d->IDENT, 30), textoDaColuna(d->ENDERECO, 45),
                            textoDaColuna(d->NUMERO, 6), textoDaColuna(d->COMPLEMENTO, 22), textoDaColuna(d->BAIRRO, 30),
                            textoDaColuna(d->CIDADE, 30), textoDaColuna(d->ESTADO, 2), textoDaColuna(d->CEP, 8),
                            d->ABERTURA.isValid() ? QVariant(d->ABERTURA) : QVariant(), textoDaColuna(d->CGCCPF, 14),
                            textoDaColuna(d->EMAIL, 100), textoDaColuna(d->TELEFONE, 20), textoDaColuna(d->FAX, 20)});
}

void consultaCEP(db::TableFunctionCall &chamada)
{
    FonteDeCEP fonte;
    {
        QMutexLocker lock(&fontesMutex);
        fonte = fonteDeCEP();
    }
    const QVariant cep = chamada.arguments.value(0);
    if (!fonte || cep.isNull())
        return;
    const std::optional<DadosDoCEP> d = fonte(cep.toString().trimmed(), chamada.connection);
    if (!d)
        return;
    // Same rule as for the company row: seven values in the registered order, each cut to its
    // declared width.
    chamada.rows.push_back({textoDaColuna(d->cep, 10), textoDaColuna(d->logradouro, 100), textoDaColuna(d->bairro, 100),
                            textoDaColuna(d->cidade, 100), textoDaColuna(d->uf, 2), textoDaColuna(d->unidade, 100),
                            textoDaColuna(d->codigoIbge, 10)});
}

}

void DefinirFonteDeCNPJ(FonteDeCNPJ fonte)
{
    // A lookup already under way finishes with the source it copied; the next one sees the new
    // one.
    QMutexLocker lock(&fontesMutex);
    fonteDeCNPJ() = std::move(fonte);
}

void DefinirFonteDeCEP(FonteDeCEP fonte)
{
    QMutexLocker lock(&fontesMutex);
    fonteDeCEP() = std::move(fonte);
}

void RegistrarConsultasExternas()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // Name, parameters, columns, column types and handler, in that order; the nth type belongs
        // to the nth column.
        db::registerTableFunction({QStringLiteral("FBuscaCNPJ"),
                                   {QStringLiteral("CNPJ")},
                                   {QStringLiteral("NOMECAD"), QStringLiteral("IDENT"), QStringLiteral("ENDERECO"),
                                    QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO"), QStringLiteral("BAIRRO"),
                                    QStringLiteral("CIDADE"), QStringLiteral("ESTADO"), QStringLiteral("CEP"),
                                    QStringLiteral("ABERTURA"), QStringLiteral("CGCCPF"), QStringLiteral("EMAIL"),
                                    QStringLiteral("TELEFONE"), QStringLiteral("FAX")},
                                   {QStringLiteral("VARCHAR(100)"), QStringLiteral("VARCHAR(30)"), QStringLiteral("VARCHAR(45)"),
                                    QStringLiteral("VARCHAR(6)"), QStringLiteral("VARCHAR(22)"), QStringLiteral("VARCHAR(30)"),
                                    QStringLiteral("VARCHAR(30)"), QStringLiteral("CHAR(2)"), QStringLiteral("VARCHAR(8)"),
                                    QStringLiteral("DATETIME"), QStringLiteral("VARCHAR(14)"), QStringLiteral("VARCHAR(100)"),
                                    QStringLiteral("VARCHAR(20)"), QStringLiteral("VARCHAR(20)")},
                                   buscaCNPJ});
        db::registerTableFunction({QStringLiteral("FConsulta_CEP"),
                                   {QStringLiteral("CEP")},
                                   {QStringLiteral("cep"), QStringLiteral("logradouro"), QStringLiteral("bairro"),
                                    QStringLiteral("cidade"), QStringLiteral("uf"), QStringLiteral("unidade"),
                                    QStringLiteral("codigoIbge")},
                                   {QStringLiteral("VARCHAR(10)"), QStringLiteral("VARCHAR(100)"), QStringLiteral("VARCHAR(100)"),
                                    QStringLiteral("VARCHAR(100)"), QStringLiteral("CHAR(2)"), QStringLiteral("VARCHAR(100)"),
                                    QStringLiteral("VARCHAR(10)")},
                                   consultaCEP});
    });
}

}
