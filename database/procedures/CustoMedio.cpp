/*
 * Rebuilds CustoMedioLocal from nothing by replaying the stock movements of each pair of place and
 * product. The pairs are loaded into memory, the table is emptied, and each pair is then read in
 * date order while a running balance and average cost are kept; the results are written once its
 * movements are read. Because the old rows go first, a run that stops midway leaves a partly
 * filled table until the transaction is rolled back. C++ callers can pass a progress callback,
 * while the registered procedure runs without one.
 */
#include "database/procedures/CustoMedio.h"

#include "database/procedures/Estoque.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QDateTime>
#include <map>
#include <mutex>
#include <vector>

namespace database {

namespace {

double numeroDe(const db::Dataset &d, const char *campo)
{
    const db::Field &f = d.fieldByName(QString::fromUtf8(campo));
    return f.isNull() ? 0.0 : f.value().toDouble();
}

}

void AtualizarCustoMedio(db::Connection &conexao, const std::function<bool(int, int)> &continuar)
{
    db::Dataset pares(QStringLiteral("qryParesDoCustoMedio"));
    pares.setConnection(&conexao);
    pares.setLockType(db::LockType::ReadOnly);
    // Movements without a place belong to no pair and enter no balance. Listing the pairs first
    // also gives the total reported to the callback.
    pares.setSql(QStringLiteral("select distinct Local, Produto from MovEstoque where Local is not null order by Local, Produto"));
    pares.open();
    std::vector<std::pair<QString, qint64>> lista;
    for (pares.first(); !pares.eof(); pares.next())
        lista.emplace_back(pares.field(0).asString(), pares.field(1).value().toLongLong());
    pares.close();
    // The whole table is emptied, not only the listed pairs, so a pair whose movements have
    // disappeared keeps no old row.
    conexao.execute(QStringLiteral("delete from CustoMedioLocal"));

    db::Dataset movimentos(QStringLiteral("qryMovimentosDoCustoMedio"));
    movimentos.setConnection(&conexao);
    movimentos.setLockType(db::LockType::ReadOnly);
    // The order matters twice: the average depends on the balance before each entry, and the last
    // movement of a moment decides the row written for it.
    movimentos.setSql(QString::fromUtf8(
        "select Data, TabItem, tipmov, Qtde, Valor, ICMS, IPI, Despesas, ICMSSTINC, ICMSDESP, IPIDESP, PIS, COFINS, [Base Fiscal] as Base\n"
        "from MovEstoque where Local = :LOCAL and Produto = :NUMREF order by Data, TabItem, Ordem"));
    db::Dataset gravar(QStringLiteral("qryGravarCustoMedio"));
    gravar.setConnection(&conexao);
    gravar.setSql(QStringLiteral("insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values (:LOCAL, :NUMREF, :DATA, :Saldo, :CustoMedio)"));

    const int total = int(lista.size());
    int feitos = 0;
    for (const auto &[local, produto] : lista) {
        movimentos.close();
        movimentos.paramByName(QStringLiteral("LOCAL")).setValue(local);
        movimentos.paramByName(QStringLiteral("NUMREF")).setValue(produto);
        movimentos.open();
        // Balance and cost restart at zero for each pair, so nothing carries over from the
        // previous one.
        double saldo = 0, custo = 0;
        // the position after the last movement of each moment
        std::map<QDateTime, std::pair<double, double>> posicoes;
        for (movimentos.first(); !movimentos.eof(); movimentos.next()) {
            const double qtde = numeroDe(movimentos, "Qtde");
            // Other movements leave the average as it was and change only the balance. The test on
            // the quantity also keeps the divisor below above zero.
            if (movimentos.fieldByName(QStringLiteral("tipmov")).asString() == u"E" && qtde > 0) {
                const double valor = ValorDoCustoMedio(movimentos.fieldByName(QStringLiteral("Base")).asString(), numeroDe(movimentos, "Valor") * qtde,
                                                       numeroDe(movimentos, "ICMS"), numeroDe(movimentos, "IPI"), numeroDe(movimentos, "Despesas"),
                                                       numeroDe(movimentos, "ICMSSTINC"), numeroDe(movimentos, "ICMSDESP"),
                                                       numeroDe(movimentos, "IPIDESP"), numeroDe(movimentos, "PIS"), numeroDe(movimentos, "COFINS"));
                // a negative balance before the entry weighs nothing
                const double antes = saldo > 0 ? saldo : 0.0;
                // With 10 in stock at 5.00, an entry of 30 worth 210 gives (50 + 210) / 40 = 6.50.
                // With a balance of -4 the same entry gives 210 / 30 = 7.00.
                custo = (antes * custo + valor) / (antes + qtde);
            }
            // The quantity is added with the sign the view gives it, whatever tipmov says.
            saldo += qtde;
            // A later movement of the same moment overwrites the earlier one: an entry of 10 and
            // then a quantity of -4 leave one row with balance 6.
            posicoes[movimentos.fieldByName(QStringLiteral("Data")).asDateTime()] = {saldo, custo};
        }
        for (const auto &[data, posicao] : posicoes) {
            gravar.paramByName(QStringLiteral("LOCAL")).setValue(local);
            gravar.paramByName(QStringLiteral("NUMREF")).setValue(produto);
            gravar.paramByName(QStringLiteral("DATA")).setValue(data);
            gravar.paramByName(QStringLiteral("Saldo")).setValue(posicao.first);
            gravar.paramByName(QStringLiteral("CustoMedio")).setValue(posicao.second);
            gravar.execSQL();
        }
        ++feitos;
        // Asked after the pair's rows are written, so a false answer on the last pair still
        // cancels the whole run.
        if (continuar && !continuar(feitos, total))
            throw CancelamentoDoCustoMedio();
    }
}

void RegistrarAtualizacaoDoCustoMedio()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerProcedure(QStringLiteral("AtualizarCustoMedio"), [](db::ProcedureCall &c) {
            db::Connection *conexao = c.session.current();
            if (!conexao)
                throw db::Error(QStringLiteral("AtualizarCustoMedio: sem conexão com o banco de dados"));
            AtualizarCustoMedio(*conexao);
        });
    });
}

}
