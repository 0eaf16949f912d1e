#include "Caixas/FechamentoCaixa.h"

#include "Repositorio/core/Excecoes.h"
#include "banking/LancamentoBancario.h"
#include "Caixas/SqlDoCaixa_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <memory>
#include <vector>

namespace caixas {

namespace {

double EmCentavos(double v) { return std::round(v * 100.0) / 100.0; }

QVariant NuloSeVazio(const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

struct Lancamento {
    int Id = 0;
    QDate Data;
    double Valor = 0; // as typed, positive
    QChar Tipo, Situacao;
    QString Categoria, CentroCusto;
    int Obra = 0;
    bool Conferido = false;
};

struct Desk {
    QString Nome;
    int Responsavel = 0;
    double Saldo = 0;
    QVariant Data;
    int ContaTrf = 0;
    int Conta = 0;
};

Desk LerCaixa(db::Connection &c, int idCaixa)
{
    auto d = Consulta(c, QStringLiteral("select Nome, \"Responsável\", coalesce(Saldo, 0) as Saldo, Data, coalesce(ContaTrf, 0) as ContaTrf "
                                        "from Caixa where idCaixa = :C"),
                      {idCaixa});
    if (d->isEmpty())
        throw EErro(QStringLiteral("Caixa %1 não encontrado").arg(idCaixa));
    Desk k;
    k.Nome = d->fieldByName(QStringLiteral("Nome")).asString().trimmed();
    k.Responsavel = d->fieldByName(QStringLiteral("Responsável")).value().toInt();
    k.Saldo = d->fieldByName(QStringLiteral("Saldo")).asFloat();
    k.Data = d->fieldByName(QStringLiteral("Data")).value();
    k.ContaTrf = d->fieldByName(QStringLiteral("ContaTrf")).value().toInt();
    auto conta = Consulta(c, QStringLiteral("select CODCONTA from CONTA where Caixa = :C"), {idCaixa});
    k.Conta = conta->isEmpty() ? 0 : conta->field(0).value().toInt();
    return k;
}

QChar Letra(const db::Dataset &d, const char *coluna)
{
    const QString t = d.fieldByName(QString::fromUtf8(coluna)).asString().trimmed().toUpper();
    return t.isEmpty() ? QChar() : t.at(0);
}

std::vector<Lancamento> LancamentosAbertos(db::Connection &c, int idCaixa, const QDate &ate)
{
    auto d = Consulta(c,
                      QStringLiteral("select idCaixaDocs, Data, coalesce(Valor, 0) as Valor, Tipo, \"Situação\", Categoria, "
                                     "\"Centro de custo\", coalesce(Obra, 0) as Obra, Conferido from CaixaDocs "
                                     "where idCaixa = :C and Pgto is null and Data < :Ate order by Data, idCaixaDocs"),
                      {idCaixa, ate.addDays(1).startOfDay()});
    std::vector<Lancamento> out;
    for (d->first(); !d->eof(); d->next()) {
        Lancamento l;
        l.Id = d->fieldByName(QStringLiteral("idCaixaDocs")).value().toInt();
        l.Data = d->fieldByName(QStringLiteral("Data")).value().toDateTime().date();
        l.Valor = d->fieldByName(QStringLiteral("Valor")).asFloat();
        l.Tipo = Letra(*d, "Tipo");
        l.Situacao = Letra(*d, "Situação");
        l.Categoria = d->fieldByName(QStringLiteral("Categoria")).asString().trimmed();
        l.CentroCusto = d->fieldByName(QStringLiteral("Centro de custo")).asString().trimmed();
        l.Obra = d->fieldByName(QStringLiteral("Obra")).value().toInt();
        l.Conferido = Letra(*d, "Conferido") == u'S';
        out.push_back(l);
    }
    return out;
}

int NovoDocpag(db::Connection &c, const QVariantMap &valores)
{
    db::Dataset d(QStringLiteral("Docpag"));
    d.setConnection(&c);
    d.setSql(QStringLiteral("select * from DOCPAG where NUMINT=-1"));
    d.open();
    d.append();
    for (auto it = valores.begin(); it != valores.end(); ++it)
        d.fieldByName(it.key()).setValue(it.value());
    d.post();
    int numint = d.lastIdentity().toInt();
    if (numint < 1)
        numint = d.fieldByName(QStringLiteral("NUMINT")).value().toInt();
    if (numint < 1)
        throw EErro(QStringLiteral("Erro ao criar componente de inclusão de conta a pagar"));
    return numint;
}

// The desk moves on only from the date and balance this work read: another user's closing,
// reversal or edit in between changes no row here, and the whole work is given up.
void MoverCaixa(db::Connection &c, int idCaixa, const QVariant &dataLida, double saldoLido, const QVariant &data, const QVariant &saldo)
{
    const bool semData = dataLida.isNull() || !dataLida.isValid();
    QVariantList valores{data, saldo, idCaixa, EmCentavos(saldoLido)};
    if (!semData)
        valores << dataLida;
    const int linhas = Executar(c,
                                QStringLiteral("update Caixa set Data = :D, Saldo = :S where idCaixa = :C "
                                               "and abs(coalesce(Saldo, 0) - :SL) < 0.005 and %1")
                                    .arg(semData ? QStringLiteral("Data is null") : QStringLiteral("Data = :DL")),
                                valores);
    if (linhas != 1)
        throw EErro(QStringLiteral("O caixa %1 foi alterado por outro usuário desde que foi lido. Liste os lançamentos novamente.")
                        .arg(idCaixa));
}

}

QString HistoricoDoFechamento(db::Connection &conexao, int idCaixa, double despesas, int fornecedor)
{
    const Desk k = LerCaixa(conexao, idCaixa);
    if (fornecedor <= 0)
        fornecedor = k.Responsavel;
    auto nome = Consulta(conexao, QStringLiteral("select NOMECAD from CADASTRO where NUMCAD = :N"), {fornecedor});
    return QStringLiteral("%1 do caixa %2 de %3 (%4)")
        .arg(std::fabs(despesas) > 0.0000004 ? QStringLiteral("Faturamento") : QStringLiteral("Fechamento"))
        .arg(idCaixa)
        .arg(nome->isEmpty() ? QString() : nome->field(0).asString().trimmed(), k.Nome);
}

TResultadoFechamento FecharCaixa(db::Connection &conexao, int idCaixa, const QDate &dataLote, const TPropostaFatura &proposta)
{
    if (!dataLote.isValid())
        throw EErro(QStringLiteral("Data de fechamento deve ser definida"));
    // read inside the transaction, so that what is billed is what is marked
    db::TransactionGuard transacao(conexao);
    const std::vector<Lancamento> lancamentos = LancamentosAbertos(conexao, idCaixa, dataLote);
    if (lancamentos.empty())
        throw EErro(QStringLiteral("Nenhum lançamento foi listado para fechamento"));
    if (dataLote > lancamentos.back().Data)
        throw EErro(QStringLiteral("Data de fechamento não pode ser maior que a data do ultimo lançamento listado"));
    const Desk k = LerCaixa(conexao, idCaixa);

    TResultadoFechamento r;
    r.Saldo = k.Saldo;
    // one cost-centre line per category and cost centre, one category line per category
    struct Linha {
        QString Categoria, CentroCusto;
        double Valor = 0;
        int Obra = 0;
    };
    std::vector<Linha> centros;
    std::vector<Linha> categorias;
    for (const Lancamento &l : lancamentos) {
        if (!l.Conferido)
            throw EErro(QStringLiteral("O lançamento nº %1 não está conferido, caixa não pode ser fechado").arg(l.Id));
        r.Saldo += l.Tipo == u'C' ? l.Valor : -l.Valor;
        r.Data = l.Data;
        if (l.Tipo != u'D')
            continue;
        if (l.Situacao == u'T') {
            r.Transferencias += l.Valor;
            continue;
        }
        if (l.Situacao != u'Q')
            continue;
        r.Despesas += l.Valor;
        auto cc = std::find_if(centros.begin(), centros.end(),
                               [&](const Linha &x) { return x.Categoria == l.Categoria && x.CentroCusto == l.CentroCusto; });
        if (cc == centros.end())
            cc = centros.insert(centros.end(), Linha{l.Categoria, l.CentroCusto, 0, 0});
        cc->Valor += l.Valor;
        if (l.Obra > 0)
            cc->Obra = l.Obra;
        auto ev = std::find_if(categorias.begin(), categorias.end(), [&](const Linha &x) { return x.Categoria == l.Categoria; });
        if (ev == categorias.end())
            ev = categorias.insert(categorias.end(), Linha{l.Categoria, {}, 0, 0});
        ev->Valor += l.Valor;
    }
    r.Despesas = EmCentavos(r.Despesas);
    r.Transferencias = EmCentavos(r.Transferencias);
    r.Saldo = EmCentavos(r.Saldo);
    const int fornecedor = proposta.Fornecedor > 0 ? proposta.Fornecedor : k.Responsavel;
    const QString historico =
        proposta.Historico.trimmed().isEmpty() ? HistoricoDoFechamento(conexao, idCaixa, r.Despesas, fornecedor) : proposta.Historico.trimmed();
    const QDateTime quando = r.Data.startOfDay();

    // the settlement leaves the desk's own account; a desk without account settles with none
    int quitacao = 0;
    if (k.Conta > 0 && r.Despesas > 0) {
        TDadosLancamentoBancario b;
        b.Data = r.Data;
        b.Conta = k.Conta;
        b.CodigoDocumento = proposta.Documento;
        b.DebitoCredito = QStringLiteral("S");
        b.Valor = r.Despesas;
        b.Historico = historico;
        quitacao = GravarLancamentoBancario(conexao, b);
    }
    QVariantMap doc{{QStringLiteral("Tipo"), QStringLiteral("Comum")},
                    {QStringLiteral("DATAEMI"), quando},
                    {QStringLiteral("VALORLCTO"), r.Despesas},
                    {QStringLiteral("VALOR"), r.Despesas},
                    {QStringLiteral("VALORPAGO"), r.Despesas},
                    {QStringLiteral("DATAVENC"), quando},
                    {QStringLiteral("HISTORICO"), historico.left(100)},
                    {QStringLiteral("LOCAL"), NuloSeVazio(proposta.Local)},
                    {QStringLiteral("CODDOC"), NuloSeVazio(proposta.Documento)},
                    {QStringLiteral("CODCONTA"), QString::number(k.Conta)},
                    {QStringLiteral("SITPGTO"), QStringLiteral("Q")},
                    {QStringLiteral("DATAPGTO"), quando}};
    if (proposta.NumeroDocumento > 0)
        doc.insert(QStringLiteral("NUMDOC"), proposta.NumeroDocumento);
    if (fornecedor > 0)
        doc.insert(QStringLiteral("FORNECEDOR"), fornecedor);
    if (lancamentos.front().Obra > 0)
        doc.insert(QStringLiteral("Obra"), lancamentos.front().Obra);
    if (quitacao > 0)
        doc.insert(QStringLiteral("NUMLANBCO"), quitacao);
    r.Pgto = NovoDocpag(conexao, doc);
    for (const Linha &l : centros)
        Executar(conexao, QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR, Obra) values (:N, :E, :C, :V, :O)"),
                 {r.Pgto, NuloSeVazio(l.Categoria), NuloSeVazio(l.CentroCusto), EmCentavos(l.Valor), l.Obra > 0 ? QVariant(l.Obra) : QVariant()});
    for (const Linha &l : categorias)
        Executar(conexao, QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (:N, :E, :V)"),
                 {r.Pgto, NuloSeVazio(l.Categoria), EmCentavos(l.Valor)});

    if (r.Transferencias > 0) {
        if (k.ContaTrf <= 0)
            throw EErro(QStringLiteral("O caixa %1 não tem conta para transferência").arg(idCaixa));
        TDadosLancamentoBancario b;
        b.Data = r.Data;
        b.Conta = k.Conta;
        b.CodigoDocumento = proposta.Documento;
        b.DebitoCredito = QStringLiteral("S");
        b.Valor = r.Transferencias;
        b.Historico = historico;
        r.Lcto = GravarLancamentoBancario(conexao, b);
        b.Conta = k.ContaTrf;
        b.DebitoCredito = QStringLiteral("E");
        const int destino = GravarLancamentoBancario(conexao, b);
        Executar(conexao, QStringLiteral("update DIARIO set TRANSF = 'S' where NUMLAN = :N"), {r.Lcto});
        Executar(conexao, QStringLiteral("update DIARIO set TRANSF = 'N', NUMLANORI = :O where NUMLAN = :N"), {r.Lcto, destino});
    }

    // the entries read above, marked in two statements inside the same transaction
    const QVariant ate = dataLote.addDays(1).startOfDay();
    if (r.Lcto > 0)
        Executar(conexao,
                 QStringLiteral("update CaixaDocs set Lcto = :L where idCaixa = :C and Pgto is null and Data < :Ate and Tipo = 'D' "
                                "and \"Situação\" = 'T'"),
                 {r.Lcto, idCaixa, ate});
    Executar(conexao, QStringLiteral("update CaixaDocs set Conferido = 'S', Pgto = :P where idCaixa = :C and Pgto is null and Data < :Ate"),
             {r.Pgto, idCaixa, ate});
    Executar(conexao,
             QStringLiteral("insert into CaixaFechamento (idCaixa, DataAnterior, SaldoAnterior, Data, Saldo, Pgto, Lcto, Hora) "
                            "values (:C, :DA, :SA, :D, :S, :P, :L, :H)"),
             {idCaixa, k.Data, k.Saldo, quando, r.Saldo, r.Pgto, r.Lcto > 0 ? QVariant(r.Lcto) : QVariant(),
              QDateTime::currentDateTime()});
    MoverCaixa(conexao, idCaixa, proposta.DataLida.value_or(k.Data), proposta.SaldoLido.value_or(k.Saldo), quando, r.Saldo);
    transacao.commit();
    return r;
}

int FaturaDoUltimoFechamento(db::Connection &conexao, int idCaixa)
{
    auto d = Consulta(conexao,
                      QStringLiteral("select Pgto from CaixaFechamento where idCaixa = :C order by idCaixaFechamento desc"), {idCaixa});
    return d->isEmpty() ? 0 : d->field(0).value().toInt();
}

void EstornarFechamentoCaixa(db::Connection &conexao, int numint)
{
    auto f = Consulta(conexao,
                      QStringLiteral("select idCaixaFechamento, idCaixa, DataAnterior, coalesce(SaldoAnterior, 0) as SaldoAnterior, "
                                     "coalesce(Lcto, 0) as Lcto, Data, coalesce(Saldo, 0) as Saldo from CaixaFechamento where Pgto = :P"),
                      {numint});
    if (f->isEmpty())
        throw EErro(QStringLiteral("O documento %1 não é o de um fechamento de caixa").arg(numint));
    const int fechamento = f->fieldByName(QStringLiteral("idCaixaFechamento")).value().toInt();
    const int idCaixa = f->fieldByName(QStringLiteral("idCaixa")).value().toInt();
    const int lcto = f->fieldByName(QStringLiteral("Lcto")).value().toInt();
    if (FaturaDoUltimoFechamento(conexao, idCaixa) != numint)
        throw EErro(QStringLiteral("Só o último fechamento do caixa pode ser estornado"));
    auto doc = Consulta(conexao, QStringLiteral("select SITPGTO, coalesce(NUMLANBCO, 0) as NUMLANBCO from DOCPAG where NUMINT = :N"), {numint});
    if (doc->isEmpty())
        throw EErro(QStringLiteral("Documento %1 não encontrado").arg(numint));
    const QChar situacao = Letra(*doc, "SITPGTO");
    if (situacao == u'T')
        throw EErro(QStringLiteral("Documento gerado pelo caixa foi faturado e está com situação de transferido"));
    if (situacao != u'Q' && situacao != u'P')
        throw EErro(QStringLiteral("Documento está com situação de quitação inválida"));
    const int quitacao = doc->fieldByName(QStringLiteral("NUMLANBCO")).value().toInt();
    // a reconciled entry is the bank's statement: the closing stays
    if (quitacao > 0)
        RecusarLancamentoConciliado(conexao, quitacao);
    int destino = 0;
    if (lcto > 0) {
        RecusarLancamentoConciliado(conexao, lcto);
        auto d = Consulta(conexao, QStringLiteral("select NUMLAN from DIARIO where NUMLANORI = :N"), {lcto});
        destino = d->isEmpty() ? 0 : d->field(0).value().toInt();
        if (destino > 0)
            RecusarLancamentoConciliado(conexao, destino);
    }

    db::TransactionGuard transacao(conexao);
    Executar(conexao, QStringLiteral("update CaixaDocs set Pgto = null, Lcto = null, Conferido = 'S' where Pgto = :P"), {numint});
    // the desk as the closing left it, or the reversal would overwrite what came after
    MoverCaixa(conexao, idCaixa, f->fieldByName(QStringLiteral("Data")).value(), f->fieldByName(QStringLiteral("Saldo")).asFloat(),
               f->fieldByName(QStringLiteral("DataAnterior")).value(), f->fieldByName(QStringLiteral("SaldoAnterior")).value());
    for (const char *t : {"DOCPAGCC", "DOCPAGEV"})
        Executar(conexao, QStringLiteral("delete from %1 where NUMDOC = :N").arg(QString::fromUtf8(t)), {numint});
    Executar(conexao, QStringLiteral("delete from DOCPAG where NUMINT = :N"), {numint});
    for (int n : {quitacao, destino, lcto})
        if (n > 0)
            ExcluirLancamentoBancario(conexao, n);
    Executar(conexao, QStringLiteral("delete from CaixaFechamento where idCaixaFechamento = :F"), {fechamento});
    transacao.commit();
}

}
