#include "Quitacao/RetornoDeCobranca.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <cmath>

namespace {

constexpr double kToleranciaDoRetorno = 0.0000004;

double ArredondadoDoRetorno(double v)
{
    return std::round(v * 100.0) / 100.0;
}

double SoPositivo(double v)
{
    return v > kToleranciaDoRetorno ? v : 0.0;
}

double ValorDaLinha(db::Connection &conexao, const TChaveQuitacao &c)
{
    db::Dataset d;
    d.setConnection(&conexao);
    d.setSql(QStringLiteral("select VALOR from %1 where %2 = :K").arg(c.Tabela.toUpper(), c.Vencimento() ? QStringLiteral("Id") : QStringLiteral("NUMINT")));
    d.paramByName(QStringLiteral("K")).setValue(c.Chave);
    d.open();
    if (d.isEmpty())
        throw ESituacaoMudou(QStringLiteral("%1 com número interno %2 não foi encontrado, favor refazer pesquisa")
                                 .arg(c.Vencimento() ? QStringLiteral("Vencimento do documento") : QStringLiteral("Documento"))
                                 .arg(c.Chave));
    return d.field(0).value().toDouble();
}

}

TResultadoDaQuitacao QuitarPorRetornoDeCobranca(db::Connection &conexao, const TRetornoDeCobranca &retorno)
{
    const QString tabela = retorno.Linha.Tabela.toUpper();
    if (tabela != u"DOCREC" && tabela != u"DOCRECVC")
        throw EErro(QStringLiteral("O retorno de cobrança só quita documentos a receber"));
    if (retorno.Modo < 0 || retorno.Modo > 2)
        throw EErro(QStringLiteral("Modo de quitação %1 não existe para o retorno de cobrança").arg(retorno.Modo));
    TPedidoDeQuitacao p;
    p.Linha = {tabela, retorno.Linha.Chave};
    p.Modo = retorno.Modo;
    p.Data = retorno.Data;
    p.ContaBancaria = retorno.Conta;
    p.CodigoDocumentoBancario = retorno.CodigoDocumento;
    p.Operador = retorno.Operador;
    db::TransactionGuard transacao(conexao);
    TResultadoDaQuitacao r;
    if (retorno.Modo == 0) {
        p.Acrescimo = SoPositivo(retorno.Acrescimo);
        p.Desconto = SoPositivo(retorno.Desconto);
        p.Outros = SoPositivo(retorno.Outros);
        // what the bank received beyond (or short of) the row's amounts goes to Outros
        r = QuitarPeloValorRecebido(conexao, p, retorno.ValorPago);
    } else {
        if (retorno.Modo == 1)
            p.Desconto = ArredondadoDoRetorno(ValorDaLinha(conexao, p.Linha) - retorno.ValorPago);
        r = QuitarDocumento(conexao, p);
    }
    transacao.commit();
    return r;
}
