/*
 * Totals the lines of a plan dated on its opening-balance date and writes them into the plan's
 * analytic accounts as opening balances. One grouped query serves both the question whether there
 * is anything to fetch and the fetch itself, so the two agree on what counts. The fetch does not
 * repeat the test for a former plan, so a caller asks first. It then clears and rewrites the
 * balances in one transaction.
 */
#include "Cb/plano/SaldosIniciais.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <cmath>

namespace {

void Parametro(db::Dataset &d, const QString &nome, db::FieldType tipo, const QVariant &valor)
{
    db::Param &p = d.paramByName(nome);
    p.setDirection(db::ParamDirection::Input);
    p.setType(tipo);
    p.setValue(valor);
}

db::Param Valor(const QString &nome, db::FieldType tipo, const QVariant &valor)
{
    db::Param p(nome, tipo);
    p.setValue(valor);
    return p;
}

}

// The side of each line gives its sign: debits of 100 and a credit of 30 on one account make 70.
// The comparison by day leaves out the time stored in the header's date.
std::vector<TTotalDaTransferencia> TotaisDasTransferencias(db::Connection &conexao, int plano, const QDate &dataDoSaldo)
{
    db::Dataset d(QStringLiteral("qryTransferencias"));
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringList{QStringLiteral("select L.A02_CODCTA as Conta,"),
                         QStringLiteral("sum(case when L.A02_D_C='C' then -L.A02_VALOR else L.A02_VALOR end) as Saldo"),
                         QStringLiteral("from LCBA2 L inner join LCBA2Hdr H on L.A02_NUMLCT=H.NUMLCT"),
                         QStringLiteral("where datediff(day, H.Data, :Data)=0 and L.NUMPLC=:NUMPLC"),
                         QStringLiteral("group by L.A02_CODCTA order by L.A02_CODCTA")});
    Parametro(d, QStringLiteral("Data"), db::FieldType::DateTime, dataDoSaldo.startOfDay());
    Parametro(d, QStringLiteral("NUMPLC"), db::FieldType::Integer, plano);
    d.open();
    std::vector<TTotalDaTransferencia> totais;
    for (d.first(); !d.eof(); d.next())
        totais.push_back({d.field(0).asString().trimmed(), d.field(1).asFloat()});
    return totais;
}

bool HaTransferenciasABuscar(db::Connection &conexao, int plano, const QDate &dataDoSaldo)
{
    // A plan already in force on its own opening-balance date has no former plan to bring balances
    // from, so the query is not run.
    if (plano <= 0 || !dataDoSaldo.isValid() || ObterNumeroPlano(dataDoSaldo) == plano)
        return false;
    return !TotaisDasTransferencias(conexao, plano, dataDoSaldo).empty();
}

int BuscarTransferencias(db::Connection &conexao, int plano, const QDate &dataDoSaldo)
{
    db::TransactionGuard transacao(conexao);
    const std::vector<TTotalDaTransferencia> totais = TotaisDasTransferencias(conexao, plano, dataDoSaldo);
    db::Params limpar;
    limpar.add(Valor(QStringLiteral("NUMPLC"), db::FieldType::Integer, plano));
    // Cleared before the totals go in, so an account without a total ends with null and not with
    // an older balance.
    conexao.execute(QStringLiteral("update LCBA1 set A01_SDOINI=null where NUMPLC=:NUMPLC and A01_TIPCTA='A'"), limpar);
    int gravados = 0;
    for (const TTotalDaTransferencia &t : totais) {
        // Rounded before the test, so the residue of a float sum counts as zero and the account
        // keeps the null set above.
        const double saldo = Arredondar(t.saldo);
        if (ValorNulo(saldo))
            continue;
        db::Params p;
        p.add(Valor(QStringLiteral("Saldo"), db::FieldType::Float, saldo));
        p.add(Valor(QStringLiteral("Conta"), db::FieldType::String, t.conta));
        p.add(Valor(QStringLiteral("NUMPLC"), db::FieldType::Integer, plano));
        gravados += conexao.execute(
            QStringLiteral("update LCBA1 set A01_SDOINI=:Saldo where rtrim(A01_CODCTA)=:Conta and NUMPLC=:NUMPLC and A01_TIPCTA='A'"), p);
    }
    transacao.commit();
    return gravados;
}
