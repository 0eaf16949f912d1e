/*
 * Draws the next code of a class by optimistic claiming: each attempt reads the class's counter
 * and the codes already in REF, builds a candidate, then claims it with one conditional write. A
 * claim that touches no row drops the candidate and starts over from fresh reads. The first claim
 * of a class without a counter inserts its row; later claims update it.
 */
#include "PD/produto/NumeracaoDeInsumos.h"

#include "PD/produto/RegrasDoProduto.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"

#include <algorithm>

namespace pd {

namespace {

constexpr const char *kContadores = "NumeracaoCodigoInsumo";

db::Dataset &Preparar(db::Dataset &d, db::Connection &conexao, const QString &sql, const QString &classe)
{
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.paramByName(QStringLiteral("CLASSE")).setValue(classe);
    return d;
}

// Doubles inner quotes, and the outer ones keep the mixed case of the names, which PostgreSQL
// would otherwise fold to lower case in CriarContador's native statement.
QString Citado(const QString &nome)
{
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The class's first counter row, unless another workstation made it meanwhile.
bool CriarContador(db::Connection &conexao, const QString &classe, int numero)
{
    db::Session &sessao = conexao.session();
    const QString schema = sessao.schemaOf(conexao.database(), conexao).value_or(QStringLiteral("main"));
    const QString tabela = sessao.findObject(schema, QString::fromLatin1(kContadores)).value_or(QString::fromLatin1(kContadores));
    const QString sql = QStringLiteral("INSERT INTO %1.%2 (\"ClassInsumo\", \"Ultimo\") VALUES ($1, $2) "
                                       "ON CONFLICT (\"ClassInsumo\") DO NOTHING RETURNING \"Ultimo\"")
                            .arg(Citado(schema), Citado(tabela));
    // RETURNING yields a row only when the insert took place; on a conflict the result is empty
    // and the caller has to read again.
    return !sessao.queryNative(conexao, sql, {classe, numero}).rows.empty();
}

}

QString SortearCodigoDeInsumo(db::Connection &conexao, const QString &classe, const std::function<void()> &aposLer)
{
    if (classe.trimmed().isEmpty())
        return {};
    // each miss means another workstation took a code in between; it cannot go on for long
    for (int tentativa = 0; tentativa < 1000; ++tentativa) {
        db::Dataset contador(QStringLiteral("qryContadorDeInsumo"));
        Preparar(contador, conexao, QStringLiteral("select Ultimo from NumeracaoCodigoInsumo where ClassInsumo = :CLASSE"), classe).open();
        const bool existe = !contador.isEmpty();
        const int ultimo = existe ? contador.field(0).asInteger() : 0;
        contador.close();
        // codes typed by hand count too, so none is given twice
        db::Dataset codigos(QStringLiteral("qryNumeracaoDeCodigo"));
        Preparar(codigos, conexao, QStringLiteral("select CODREF from REF where substring(CODREF, 1, 2) = :CLASSE"), classe).open();
        QStringList lidos;
        for (codigos.first(); !codigos.eof(); codigos.next())
            lidos << codigos.field(0).asString();
        codigos.close();
        // With the counter at 7 and codes up to 12 in REF, base is 12: the candidate gets number
        // 13, and the update below sets Ultimo to 13 only where it is still 7.
        const int base = std::max(ultimo, MaiorNumeroDeInsumo(lidos));
        if (aposLer)
            aposLer();
        // Built before the counter is touched, so a class with no number left returns empty and
        // its row stays as it was.
        const QString codigo = CodigoDeInsumo(classe, base + 1);
        if (codigo.isEmpty())
            return {};
        if (!existe) {
            if (CriarContador(conexao, classe, base + 1))
                return codigo;
            continue;
        }
        db::Dataset mover(QStringLiteral("qryMoverContadorDeInsumo"));
        Preparar(mover, conexao,
                 QStringLiteral("update NumeracaoCodigoInsumo set Ultimo = :NOVO where ClassInsumo = :CLASSE and Ultimo = :ATUAL"), classe);
        mover.paramByName(QStringLiteral("NOVO")).setValue(base + 1);
        mover.paramByName(QStringLiteral("ATUAL")).setValue(ultimo);
        mover.execSQL();
        // Zero rows means Ultimo no longer holds the value read, so the candidate is dropped.
        if (mover.rowsAffected() == 1)
            return codigo;
    }
    throw EErro(QString::fromUtf8("O código do insumo da classificação %1 não pôde ser numerado").arg(classe));
}

}
