/*
 * Undoes the issue of a cheque by blanking NUMDOC and DATAEMI in DIARIO, for one entry or for a
 * whole grouping. The second function walks the chosen cheques, asks about them through the
 * perguntar callback, and runs the first one in a separate transaction per cheque. A "Não" answer
 * means the number will not be used again, and that is what turns on the copy into DIACAN. An
 * exception leaves the run, but the cheques committed before it stay reversed.
 */
#include "Quitacao/EstornoDeCheque.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

void EstornarEmissaoDeCheque(db::Connection &conexao, const TChequeEmitido &cheque, bool cancelar, int operador, const QDate &hoje)
{
    if (!conexao.inTransaction())
        throw EErro(QStringLiteral("O estorno da emissão deve ser gravado dentro de uma transação"));
    const bool agrupado = cheque.Agrupamento > 0;
    const QString onde = agrupado ? QStringLiteral("NUMCHQ = :N") : QStringLiteral("NUMLAN = :N");
    db::Params p;
    p.add(db::Param(QStringLiteral("N"))).setValue(agrupado ? cheque.Agrupamento : cheque.Lancamento);
    if (cancelar) {
        p.add(db::Param(QStringLiteral("DATACAN"))).setValue(hoje.startOfDay());
        p.add(db::Param(QStringLiteral("OPERADOR"))).setValue(operador);
        // Must come before the update, which erases the NUMDOC and DATAEMI copied here. A grouping
        // yields one row: entries of 100 and 50 are kept as 150.
        conexao.execute(QStringLiteral("insert into DIACAN (EMITIDO, DATACAN, OPERADOR, NUMDOC, HISTORICO, CODCONTA, DATAEMI, CODDOC, VALOR) "
                                       "select 'S', :DATACAN, :OPERADOR, min(NUMDOC), min(HISTORICO), min(CODCONTA), min(DATAEMI), min(CODDOC), sum(VALOR) "
                                       "from DIARIO where %1 and NUMDOC is not null")
                            .arg(onde),
                        p);
    }
    const int mudou = conexao.execute(QStringLiteral("update DIARIO set NUMDOC = NULL, DATAEMI = NULL where %1 and NUMDOC is not null").arg(onde), p);
    // An aggregate without group by gives a row even when nothing matches, so the insert may
    // already have run; this exception keeps the caller from reaching its commit.
    if (mudou < 1)
        throw EErro(agrupado ? QStringLiteral("A emissão do cheque do agrupamento nº %1 já foi estornada, favor refazer pesquisa").arg(cheque.Agrupamento)
                             : QStringLiteral("A emissão do cheque do lançamento nº %1 já foi estornada, favor refazer pesquisa").arg(cheque.Lancamento));
}

int EstornarEmissoesDeCheque(db::Connection &conexao, const std::vector<TChequeEmitido> &cheques,
                             const std::function<TRespostaDoCheque(const TChequeEmitido &, int restantes)> &perguntar, int operador,
                             const QDate &hoje)
{
    using R = TRespostaDoCheque;
    std::optional<R> paraTodos;
    int estornados = 0;
    for (size_t i = 0; i < cheques.size(); ++i) {
        // With three cheques restantes is 2, 1, 0; a SimParaTodos at the second answers for the
        // third unasked.
        const R resposta = paraTodos ? *paraTodos : perguntar(cheques[i], int(cheques.size() - i - 1));
        if (resposta == R::Cancelar)
            break;
        if (resposta == R::SimParaTodos || resposta == R::NaoParaTodos)
            paraTodos = resposta;
        // Opened only after the answer, so no transaction waits on the operator.
        db::TransactionGuard transacao(conexao);
        EstornarEmissaoDeCheque(conexao, cheques[i], resposta == R::Nao || resposta == R::NaoParaTodos, operador, hoje);
        transacao.commit();
        ++estornados;
    }
    return estornados;
}
