/*
 * Closes advances, or opens them again, on DOCREC or DOCPAG and keeps the accounting in step. The
 * write-off checks the contra account and the closed period first, then takes the advances one by
 * one in a single transaction: balance read, row marked 'B', entry lines mirrored at the share
 * still open, reversal posted and stamped with an Origem. That stamp ties the two operations
 * together, because the undo finds the entries it deletes by it.
 */
#include "Caixas/BaixaDeAdiantamentos.h"

#include "Cb/Lancamentos.h"
#include "Cb/motor/Motor.h"
#include "Repositorio/core/Excecoes.h"
#include "Caixas/SqlDoCaixa_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <memory>

namespace caixas {

namespace {

// Keeps the first occurrence of each number and the order given, so {7, 3, 7} becomes {7, 3}.
// BaixarAdiantamentos depends on it: a repeated advance would be read again as 'B', set by its own
// first pass, and the whole batch would stop with an error.
std::vector<int> UmaVezCada(std::vector<int> v)
{
    std::vector<int> out;
    for (int n : v)
        if (std::find(out.begin(), out.end(), n) == out.end())
            out.push_back(n);
    return out;
}

double Centavos(double v) { return std::round(v * 100.0) / 100.0; }

}

void BaixarAdiantamentos(db::Connection &conexao, bool receber, const std::vector<int> &adiantamentos, const QString &categoria,
                         const QDate &data)
{
    if (categoria.trimmed().isEmpty())
        throw EErro(QStringLiteral("É preciso informar a categoria para a contrapartida do estorno da contabilização do adiantamento."));
    const QString tabela = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString chave = receber ? QStringLiteral("ChaveDocrec") : QStringLiteral("ChaveDocpag");
    // Despite the variable's name this is matched against LCBA2Hdr.Tipo; the Origem column is
    // compared with kOrigemDaBaixa.
    const QString origem = receber ? QStringLiteral("Provisão") : QStringLiteral("Quitação");
    auto evento = Consulta(conexao, QStringLiteral("select CODCTA from EVENTO where CONTAEV = :C"), {categoria.trimmed()});
    const QString contra = evento->isEmpty() ? QString() : evento->fieldByName(QStringLiteral("CODCTA")).asString().trimmed();
    // An unknown category and one with a blank account both end up as an empty string; an account
    // that still holds '?' is refused with them, before any row changes.
    if (contra.isEmpty() || contra.contains(u'?'))
        throw EErro(QStringLiteral("A categoria informada não possui conta contábil vinculada, ou não foi possível montar a conta para o centro "
                                   "de custo deste lançamento. Favor verificar."));

    // a reversal dated in a closed accounting period needs its authoriser, asked before anything is written
    const QString autorizador = VerificarFechamentoContabil(data);
    db::TransactionGuard transacao(conexao);
    for (int numint : UmaVezCada(adiantamentos)) {
        auto adt = Consulta(conexao,
                                   QStringLiteral("select coalesce(VALOR, 0) as VALOR, coalesce(SITADT, 'N') as SITADT, "
                                                  "dbo.ObterSaldoAdiantamento('%1', NUMINT) as Saldo from %1 where NUMINT = :N").arg(tabela),
                                   {numint});
        if (adt->isEmpty())
            throw EErro(QStringLiteral("Adiantamento %1 não encontrado").arg(numint));
        const QString situacao = adt->fieldByName(QStringLiteral("SITADT")).asString().trimmed().toUpper();
        // 'D' is the state GerarContrapartida gives the counter-document it creates; one advance
        // in either state stops the whole batch.
        if (situacao == u"B" || situacao == u"D")
            throw EErro(QStringLiteral("O adiantamento %1 já foi baixado").arg(numint));
        const double saldo = Centavos(adt->fieldByName(QStringLiteral("Saldo")).asFloat());
        // the entry reversed in the proportion of what is left: what the documents used stays posted
        const double valor = adt->fieldByName(QStringLiteral("VALOR")).asFloat();
        // An advance of 1000.00 with 250.00 left gives 0.25. A value of practically zero gives 0
        // instead of a division, and the clamp keeps a negative or excessive balance from
        // reversing less than nothing or more than was posted.
        const double fator = valor > 0.0000004 ? std::clamp(saldo / valor, 0.0, 1.0) : 0.0;
        Executar(conexao, QStringLiteral("update %1 set SITADT = 'B' where NUMINT = :N").arg(tabela), {numint});
        // In SQL a null Origem compared with <> is not true, so entries without an origin need the
        // separate null test to be found.
        auto fontes = Consulta(conexao,
                                      QStringLiteral("select NUMLCT, Filial, SCP from LCBA2Hdr where %1 = :N and Tipo = :T "
                                                     "and (Origem is null or Origem <> :O) order by NUMLCT").arg(chave),
                                      {numint, origem, QString::fromLatin1(kOrigemDaBaixa)});
        // The row is already 'B' here: with no entry to reverse, or no balance left, the advance
        // is written off without an accounting entry.
        if (fontes->isEmpty() || fator <= 0)
            continue;
        const int primeira = fontes->fieldByName(QStringLiteral("NUMLCT")).asInteger();
        auto linhas = Consulta(conexao,
                                      QStringLiteral("select A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMCAD, CONTACC, Tipo, Obra, Filial "
                                                     "from LCBA2 where A02_NUMLCT = :N order by ID"),
                                      {primeira});
        std::vector<TLinhaContabil> estorno;
        double original[2] = {0, 0};
        // Index 0 stands for the original debits and 1 for the credits; -1 says the side has no
        // line to take the rounding remainder.
        int ultima[2] = {-1, -1};
        for (linhas->first(); !linhas->eof(); linhas->next()) {
            const bool debito = linhas->fieldByName(QStringLiteral("A02_D_C")).asString().trimmed().toUpper() != u"C";
            const double v = linhas->fieldByName(QStringLiteral("A02_VALOR")).asFloat();
            TLinhaContabil l;
            // A debited account is credited back, while an original credit becomes a debit on the
            // contra account instead of its own. Any mark other than 'C' counts as a debit.
            l.Conta = debito ? linhas->fieldByName(QStringLiteral("A02_CODCTA")).asString() : contra;
            l.DebitoCredito = debito ? u'C' : u'D';
            l.Valor = Centavos(v * fator);
            l.Historico = linhas->fieldByName(QStringLiteral("A02_HISTOR")).asString();
            l.Tipo = linhas->fieldByName(QStringLiteral("Tipo")).asString();
            l.CentroDeCusto = linhas->fieldByName(QStringLiteral("CONTACC")).asString();
            l.Cadastro = linhas->fieldByName(QStringLiteral("NUMCAD")).value().toInt();
            l.Obra = linhas->fieldByName(QStringLiteral("Obra")).value().toInt();
            l.Filial = linhas->fieldByName(QStringLiteral("Filial")).asString().trimmed();
            original[debito ? 0 : 1] += v;
            ultima[debito ? 0 : 1] = int(estorno.size());
            estorno.push_back(l);
        }
        // Lines rounded one by one may not add up to the side's share: the rest goes on the
        // side's last line, so the reversal balances as its entry did.
        for (int lado = 0; lado < 2; ++lado) {
            if (ultima[lado] < 0)
                continue;
            double soma = 0;
            for (const TLinhaContabil &l : estorno)
                if ((l.DebitoCredito == u'C') == (lado == 0))
                    soma += l.Valor;
            // With a side of three lines of 10.00 and a third of the advance left, each line
            // rounds to 3.33 and soma is 9.99; the share is 10.00, so the last line becomes 3.34.
            estorno[ultima[lado]].Valor = Centavos(estorno[ultima[lado]].Valor + Centavos(original[lado] * fator) - soma);
        }
        ctb::TCabecalhoDoLancamento h;
        h.Data = data;
        h.Filial = fontes->fieldByName(QStringLiteral("Filial")).asString();
        h.SCP = fontes->fieldByName(QStringLiteral("SCP")).value().toInt();
        // DesfazerBaixas deletes by this same text on both sides, so the two literals must change
        // together.
        h.Tipo = QStringLiteral("EstornoProvisão");
        (receber ? h.ChaveDocrec : h.ChaveDocpag) = numint;
        const int numlct = GravarLancamentoContabil(conexao, h, estorno, 0, false);
        // The reversal is told from the entries it reverses by its origin.
        Executar(conexao, QStringLiteral("update LCBA2Hdr set Origem = :O where NUMLCT = :N"), {QString::fromLatin1(kOrigemDaBaixa), numlct});
        RegistrarLancamentoEmPeriodoFechado(conexao, data, autorizador, tabela, numint, QString());
    }
    transacao.commit();
}

void DesfazerBaixas(db::Connection &conexao, bool receber, const std::vector<int> &adiantamentos)
{
    const QString tabela = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString chave = receber ? QStringLiteral("ChaveDocrec") : QStringLiteral("ChaveDocpag");
    for (int numint : UmaVezCada(adiantamentos)) {
        db::TransactionGuard transacao(conexao);
        // a write-off that made a counter-document is undone by deleting that document
        Executar(conexao, QStringLiteral("update %1 set SITADT = 'N' where NUMINT = :N and SITADT = 'B' and Id_PGRCGeradoAdt is null").arg(tabela),
                 {numint});
        // Runs whether or not the update matched a row; an advance written off without a reversal
        // simply has nothing to delete.
        Executar(conexao, QStringLiteral("delete from LCBA2Hdr where %1 = :N and Tipo = 'EstornoProvisão' and Origem = :O").arg(chave),
                 {numint, QString::fromLatin1(kOrigemDaBaixa)});
        transacao.commit();
    }
}

}
