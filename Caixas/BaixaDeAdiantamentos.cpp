#include "Caixas/BaixaDeAdiantamentos.h"

#include "Cb/Lancamentos.h"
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
    const QString origem = receber ? QStringLiteral("Provisão") : QStringLiteral("Quitação");
    auto evento = Consulta(conexao, QStringLiteral("select CODCTA from EVENTO where CONTAEV = :C"), {categoria.trimmed()});
    const QString contra = evento->isEmpty() ? QString() : evento->fieldByName(QStringLiteral("CODCTA")).asString().trimmed();
    if (contra.isEmpty() || contra.contains(u'?'))
        throw EErro(QStringLiteral("A categoria informada não possui conta contábil vinculada, ou não foi possível montar a conta para o centro "
                                   "de custo deste lançamento. Favor verificar."));

    // a reversal dated in a closed accounting period needs its authoriser, asked before anything is written
    VerificarFechamentoContabil(data);
    db::TransactionGuard transacao(conexao);
    for (int numint : UmaVezCada(adiantamentos)) {
        auto adt = Consulta(conexao,
                                   QStringLiteral("select coalesce(VALOR, 0) as VALOR, coalesce(SITADT, 'N') as SITADT, "
                                                  "dbo.ObterSaldoAdiantamento('%1', NUMINT) as Saldo from %1 where NUMINT = :N").arg(tabela),
                                   {numint});
        if (adt->isEmpty())
            throw EErro(QStringLiteral("Adiantamento %1 não encontrado").arg(numint));
        const QString situacao = adt->fieldByName(QStringLiteral("SITADT")).asString().trimmed().toUpper();
        if (situacao == u"B" || situacao == u"D")
            throw EErro(QStringLiteral("O adiantamento %1 já foi baixado").arg(numint));
        const double saldo = Centavos(adt->fieldByName(QStringLiteral("Saldo")).asFloat());
        // the entry reversed in the proportion of what is left: what the documents used stays posted
        const double valor = adt->fieldByName(QStringLiteral("VALOR")).asFloat();
        const double fator = valor > 0.0000004 ? std::clamp(saldo / valor, 0.0, 1.0) : 0.0;
        Executar(conexao, QStringLiteral("update %1 set SITADT = 'B' where NUMINT = :N").arg(tabela), {numint});
        auto fontes = Consulta(conexao,
                                      QStringLiteral("select NUMLCT, Filial, SCP from LCBA2Hdr where %1 = :N and Tipo = :T "
                                                     "and (Origem is null or Origem <> :O) order by NUMLCT").arg(chave),
                                      {numint, origem, QString::fromLatin1(kOrigemDaBaixa)});
        if (fontes->isEmpty() || fator <= 0)
            continue;
        const int primeira = fontes->fieldByName(QStringLiteral("NUMLCT")).asInteger();
        db::Dataset cabecalho(QStringLiteral("LCBA2Hdr"));
        cabecalho.setConnection(&conexao);
        cabecalho.setSql(QStringLiteral("select * from LCBA2Hdr where NUMLCT = -1"));
        cabecalho.open();
        cabecalho.append();
        cabecalho.fieldByName(QStringLiteral("Data")).setValue(data.startOfDay());
        cabecalho.fieldByName(QStringLiteral("Filial")).setValue(fontes->fieldByName(QStringLiteral("Filial")).value());
        cabecalho.fieldByName(QStringLiteral("SCP")).setValue(fontes->fieldByName(QStringLiteral("SCP")).value());
        cabecalho.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("EstornoProvisão"));
        cabecalho.fieldByName(chave).setValue(numint);
        cabecalho.fieldByName(QStringLiteral("Origem")).setValue(QString::fromLatin1(kOrigemDaBaixa));
        cabecalho.post();
        int numlct = cabecalho.lastIdentity().toInt();
        if (numlct < 1)
            numlct = cabecalho.fieldByName(QStringLiteral("NUMLCT")).value().toInt();
        if (numlct < 1)
            throw EErro(QStringLiteral("Numeração automática do lançamento contábil não foi realizada"));
        auto linhas = Consulta(conexao,
                                      QStringLiteral("select A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMCAD, CONTACC, NUMPLC, Tipo, Obra "
                                                     "from LCBA2 where A02_NUMLCT = :N order by ID"),
                                      {primeira});
        for (linhas->first(); !linhas->eof(); linhas->next()) {
            const bool debito = linhas->fieldByName(QStringLiteral("A02_D_C")).asString().trimmed().toUpper() != u"C";
            Executar(conexao,
                     QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMCAD, CONTACC, NUMPLC, Tipo, Obra) "
                                    "values (:L, :CONTA, :DC, :V, :H, :CAD, :CC, :PLC, :T, :OBRA)"),
                     {numlct, debito ? linhas->fieldByName(QStringLiteral("A02_CODCTA")).value() : QVariant(contra),
                      debito ? QStringLiteral("C") : QStringLiteral("D"),
                      Centavos(linhas->fieldByName(QStringLiteral("A02_VALOR")).asFloat() * fator),
                      linhas->fieldByName(QStringLiteral("A02_HISTOR")).value(), linhas->fieldByName(QStringLiteral("NUMCAD")).value(),
                      linhas->fieldByName(QStringLiteral("CONTACC")).value(), linhas->fieldByName(QStringLiteral("NUMPLC")).value(),
                      linhas->fieldByName(QStringLiteral("Tipo")).value(), linhas->fieldByName(QStringLiteral("Obra")).value()});
        }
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
        Executar(conexao, QStringLiteral("delete from LCBA2Hdr where %1 = :N and Tipo = 'EstornoProvisão' and Origem = :O").arg(chave),
                 {numint, QString::fromLatin1(kOrigemDaBaixa)});
        transacao.commit();
    }
}

}
