/*
 * Selects the supplier payments to send or awaiting the bank's answer, and writes one Bradesco
 * remittance per paying account. Three queries with shared column names, for documents,
 * instalments and transfers, are read into one list sorted by account; the send walks it once and
 * opens a new file when the account changes. The files are built in memory first. Then a single
 * transaction marks the payments as sent and records the files, which are published only after the
 * commit, so an error before that leaves no payment of the run marked.
 */
#include "banking/pagamentos/PagamentoEscrituralBradesco.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "banking/ArquivosAposCommit.h"
#include "banking/pagamentos/TabelasDoPagamentoEscritural.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDir>
#include <algorithm>
#include <map>

namespace {

// The three kinds of rows share their columns; the differences are in what each reads. Every
// Bradesco-enabled account, or the one account of a bank whose layout the account keeps.
QString Condicoes(bool umaConta)
{
    // The text begins with "and", so it must come after the where clause that Situacao writes. The
    // :CONTA parameter exists only in the single-account form.
    return QString::fromUtf8(umaConta ? " and DIARIO.CODCONTA = :CONTA" : " and CONTA.IdPgtoEscritural is not null")
           + QStringLiteral(" and DIARIO.DATALAN >= CONTA.DataInicial and DOCUMENT.Tipo = 'Pagamento escritural'");
}

// Waiting to be sent (due up to the date), or sent up to the date and not yet confirmed.
QString Situacao(const char *tabela, const char *envio, bool pendentes)
{
    // Here the limit applies to the date of sending, while for payments still to be sent it
    // applies to the date of the bank entry.
    if (pendentes)
        return QStringLiteral(" where %1.%2 is not null and %1.%2 < :ATE and %1.DataConfirmacaoPgtoEsc is null")
            .arg(QString::fromUtf8(tabela), QString::fromUtf8(envio));
    return QStringLiteral(" where %1.%2 is null and %1.DataConfirmacaoPgtoEsc is null and %1.PgtoEscTipMov in ('0', '5', '9')"
                          " and DIARIO.DATALAN < :ATE")
        .arg(QString::fromUtf8(tabela), QString::fromUtf8(envio));
}

// This is the only one of the three queries that brings a bar code, so only documents can be paid
// as bills. The outer joins keep a payment whose supplier has no registration or bank data; the
// gap then shows up when its record is built.
QString SqlDoDocumento(bool pendentes, bool umaConta)
{
    return QString::fromUtf8(
               "select DOCPAG.NUMINT as IdLcto, DIARIO.DATALAN as Data, DOCPAG.DATAEMI as Emissao, DOCPAG.NUMDOC as Numero,"
               " DOCPAG.SERDOC as Serie, DOCPAG.HISTORICO as Historico, DOCPAG.DESCONTO as Desconto, DOCPAG.ACRESCIMO as Acrescimo,"
               " DOCPAG.OUTROS as Outros, DOCPAG.VALORPAGO as Valor, DOCPAG.CodBarraDigitado as Digitado, DOCPAG.CODBARRAS as Codigo,"
               " DOCPAG.SACAVAL as Sacador, CADASTRO.CGCCPF as CnpjCpf, CADASTRO.NOMECAD as Nome, CADASTRO.ENDERECO as Endereco,"
               " CADASTRO.CEP as Cep, FORNEC.CODBANCO as Banco, FORNEC.NUMAGENCIA as Agencia, FORNEC.CONTABANCO as Conta,"
               " FORNEC.TIPOCONTA as TipoConta, DOCUMENT.FORMAPAGAMENTO as Forma, FORNEC.FormaPagamento as FormaAlternativa,"
               " DOCPAG.PgtoEscTipMov as Tipo, DOCPAG.CTRLPAGESC as Envio, DIARIO.CODDOC as Documento, DIARIO.CODCONTA as Codconta,"
               " DOCPAG.VALORLCTO as ValorDocumento, DOCPAG.DATAVENC as Vencimento, DOCPAG.DATAPGTO as DataPagamento"
               " from DIARIO join CONTA on CONTA.CODCONTA = DIARIO.CODCONTA"
               " join TabelasQVR..DOCUMENT DOCUMENT on DOCUMENT.CODDOC = DIARIO.CODDOC"
               " join DOCPAG on DOCPAG.NUMLANBCO = DIARIO.NUMLAN"
               " left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR"
               " left outer join FORNEC on FORNEC.FORNECEDOR = DOCPAG.FORNECEDOR")
           + Situacao("DOCPAG", "CTRLPAGESC", pendentes) + Condicoes(umaConta);
}

// The instalment has its own number, amounts, dates and sending marks, while the supplier, the
// history and the issue date come from the document it belongs to.
QString SqlDaParcela(bool pendentes, bool umaConta)
{
    return QString::fromUtf8(
               "select DOCPAGVC.Id as IdLcto, DIARIO.DATALAN as Data, DOCPAG.DATAEMI as Emissao, DOCPAGVC.NUMDOC as Numero,"
               " DOCPAGVC.SERDOC as Serie, DOCPAG.HISTORICO as Historico, DOCPAGVC.DESCONTO as Desconto, DOCPAGVC.ACRESCIMO as Acrescimo,"
               " DOCPAGVC.OUTROS as Outros, DOCPAGVC.VALORPAGO as Valor,"
               " CADASTRO.CGCCPF as CnpjCpf, CADASTRO.NOMECAD as Nome, CADASTRO.ENDERECO as Endereco,"
               " CADASTRO.CEP as Cep, FORNEC.CODBANCO as Banco, FORNEC.NUMAGENCIA as Agencia, FORNEC.CONTABANCO as Conta,"
               " FORNEC.TIPOCONTA as TipoConta, DOCUMENT.FORMAPAGAMENTO as Forma, FORNEC.FormaPagamento as FormaAlternativa,"
               " DOCPAGVC.PgtoEscTipMov as Tipo, DOCPAGVC.DataEnvioPgtoEsc as Envio, DIARIO.CODDOC as Documento, DIARIO.CODCONTA as Codconta,"
               " DOCPAGVC.VALOR as ValorDocumento, DOCPAGVC.DATAVENC as Vencimento, DOCPAGVC.DATAPGTO as DataPagamento"
               " from DIARIO join CONTA on CONTA.CODCONTA = DIARIO.CODCONTA"
               " join TabelasQVR..DOCUMENT DOCUMENT on DOCUMENT.CODDOC = DIARIO.CODDOC"
               " join DOCPAGVC on DOCPAGVC.NUMLANBCO = DIARIO.NUMLAN"
               " join DOCPAG on DOCPAG.NUMINT = DOCPAGVC.NUMINT"
               " left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR"
               " left outer join FORNEC on FORNEC.FORNECEDOR = DOCPAG.FORNECEDOR")
           + Situacao("DOCPAGVC", "DataEnvioPgtoEsc", pendentes) + Condicoes(umaConta);
}

// In a transfer the company itself is the payee: the entry that points back through NUMLANORI
// gives the destination account, whose bank data are used. PEMPRESA is joined without a condition
// and must hold a single row, as a second one would repeat the transfers.
QString SqlDaTransferencia(bool pendentes, bool umaConta)
{
    return QString::fromUtf8(
               "select DIARIO.NUMLAN as IdLcto, DIARIO.DATALAN as Data, DIARIO.DATALAN as Emissao, DIARIO.NUMDOC as Numero,"
               " DIARIO.HISTORICO as Historico, DIARIO.VALOR as Valor, PEMPRESA.CGC as Cgc, FILIAL.ESTAB as Estab,"
               " PEMPRESA.RAZAO_SOC as Nome, PEMPRESA.ENDERECO as Endereco, PEMPRESA.CEP as Cep, DESTINO.NUMBANCO as Banco,"
               " DESTINO.NUMAGENCIA as Agencia, DESTINO.CONTA as Conta, DESTINO.TIPOCONTA as TipoConta,"
               " DOCUMENT.FORMAPAGAMENTO as Forma, DESTINO.FormaTransferencia as FormaAlternativa,"
               " DIARIO.PgtoEscTipMov as Tipo, DIARIO.DataEnvioPgtoEsc as Envio, DIARIO.CODDOC as Documento, DIARIO.CODCONTA as Codconta,"
               " DIARIO.VALOR as ValorDocumento, DIARIO.DATALAN as Vencimento, DIARIO.DATALAN as DataPagamento"
               " from DIARIO join CONTA on CONTA.CODCONTA = DIARIO.CODCONTA"
               " join TabelasQVR..DOCUMENT DOCUMENT on DOCUMENT.CODDOC = DIARIO.CODDOC"
               " join DIARIO ENTRADA on ENTRADA.NUMLANORI = DIARIO.NUMLAN"
               " join CONTA DESTINO on DESTINO.CODCONTA = ENTRADA.CODCONTA"
               " left outer join FILIAL on FILIAL.FILIAL = DESTINO.FILIAL"
               " cross join PEMPRESA")
           + Situacao("DIARIO", "DataEnvioPgtoEsc", pendentes) + QStringLiteral(" and DIARIO.TRANSF = 'S'") + Condicoes(umaConta);
}

// A column the query does not have reads as empty, just like a null. Ler depends on this to treat
// the three queries alike: the transfer, for instance, has no Serie and the instalment no Codigo.
QString TextoDoCampo(db::Dataset &d, const char *nome)
{
    db::Field *f = d.findField(QString::fromUtf8(nome));
    return f && !f->isNull() ? f->asString() : QString();
}

double NumeroDoCampo(db::Dataset &d, const char *nome)
{
    db::Field *f = d.findField(QString::fromUtf8(nome));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Adds the query's rows to the end of the list, so one list can receive the three origins.
void Ler(db::Connection &empresa, const QString &sql, const QString &origem, const QDate &envio, std::vector<TPagamentoEscritural> &pagamentos,
         int conta)
{
    db::Dataset d;
    d.setConnection(&empresa);
    QStringList linhas{sql};
    // The queries name shared tables with the TabelasQVR prefix, so the substitution has to happen
    // before the text reaches the dataset.
    if (ModuloDados)
        ModuloDados->SubstituirTabelasQVR(linhas);
    d.setSql(linhas);
    // The queries compare with "less than", so the limit is midnight of the following day. For 10
    // March, :ATE is 11 March at 00:00 and an entry at 18:30 on the 10th is still included.
    d.paramByName(QStringLiteral("ATE")).setValue(QDateTime(envio.addDays(1), QTime(0, 0)));
    // This must be the same test that chose the query's text, because :CONTA is in the SQL only
    // when one account was asked for.
    if (conta > 0)
        d.paramByName(QStringLiteral("CONTA")).setValue(conta);
    d.open();
    for (; !d.eof(); d.next()) {
        TPagamentoEscritural p;
        p.Origem = origem;
        p.IdLcto = d.fieldByName(QStringLiteral("IdLcto")).value().toLongLong();
        p.Data = d.fieldByName(QStringLiteral("Data")).asDateTime().date();
        p.Emissao = d.fieldByName(QStringLiteral("Emissao")).asDateTime().date();
        p.Numero = d.fieldByName(QStringLiteral("Numero")).value();
        p.Serie = TextoDoCampo(d, "Serie");
        p.Historico = TextoDoCampo(d, "Historico");
        p.Desconto = NumeroDoCampo(d, "Desconto");
        // The record has a single field for additions, so Outros is added to it: 3.00 and 2.00 go
        // as 5.00.
        p.Acrescimo = NumeroDoCampo(d, "Acrescimo") + NumeroDoCampo(d, "Outros");
        p.Valor = NumeroDoCampo(d, "Valor");
        p.CodigoDigitado = TextoDoCampo(d, "Digitado");
        p.Codigo = TextoDoCampo(d, "Codigo");
        p.SacadorAvalista = TextoDoCampo(d, "Sacador");
        // A transfer's CNPJ is put together from the first eight characters of the company's and
        // the destination branch's Estab. Without a branch only eight remain, which is no valid
        // CNPJ, and Identificacao sends type 3.
        p.CnpjCpf = origem == u"DI" ? TextoDoCampo(d, "Cgc").left(8) + TextoDoCampo(d, "Estab") : TextoDoCampo(d, "CnpjCpf");
        p.Nome = TextoDoCampo(d, "Nome");
        p.Endereco = TextoDoCampo(d, "Endereco");
        p.Cep = TextoDoCampo(d, "Cep");
        p.Banco = TextoDoCampo(d, "Banco");
        p.Agencia = TextoDoCampo(d, "Agencia");
        p.Conta = TextoDoCampo(d, "Conta");
        p.TipoConta = TextoDoCampo(d, "TipoConta");
        // The form set on the document type comes first; the one of the supplier or of the
        // destination account is used only when that is empty.
        p.FormaPagamento = TextoDoCampo(d, "Forma").isEmpty() ? TextoDoCampo(d, "FormaAlternativa") : TextoDoCampo(d, "Forma");
        // The mode decides how the record is built: "3" for transfers, "2" for documents with a
        // bar code and "1" for the rest. An instalment is therefore always paid into an account.
        p.Modo = origem == u"DI" ? QStringLiteral("3") : origem == u"PG" && !p.Codigo.isEmpty() ? QStringLiteral("2") : QStringLiteral("1");
        p.Tipo = TextoDoCampo(d, "Tipo");
        p.Envio = d.fieldByName(QStringLiteral("Envio")).asDateTime().date();
        p.Documento = TextoDoCampo(d, "Documento");
        p.CodConta = d.fieldByName(QStringLiteral("Codconta")).value().toInt();
        pagamentos.push_back(p);
    }
}

// One account's file while it is being built. Bytes holds the whole content, and Registros counts
// payments only, without header and trailer.
struct TArquivoDaConta {
    TContaPagadora Conta;
    QString Caminho;
    int Numero = 0;
    QDateTime Inicio, Termino;
    QByteArray Bytes;
    int Registros = 0;
    double Total = 0;
};

// Reads the account's settings as they are now and throws when the account does not exist, since
// no header could be made without them.
TContaPagadora LerConta(db::Connection &empresa, int codigo)
{
    db::Dataset d;
    d.setConnection(&empresa);
    d.setSql(QStringLiteral("select CODCONTA, NOMEBANCO, IdPgtoEscritural, NomePgtoEscritural, CNPJPgtoEscritural, ContaPgtoEscritural,"
                            " PastaIntercambio, NUMSEQBR from CONTA where CODCONTA = :C"));
    d.paramByName(QStringLiteral("C")).setValue(codigo);
    d.open();
    if (d.isEmpty())
        throw EErro(QString::fromUtf8("Conta %1 não foi encontrada").arg(codigo));
    TContaPagadora c;
    c.CodConta = codigo;
    c.NomeBanco = TextoDoCampo(d, "NOMEBANCO");
    c.IdPgtoEscritural = TextoDoCampo(d, "IdPgtoEscritural");
    c.NomePgtoEscritural = TextoDoCampo(d, "NomePgtoEscritural");
    c.CnpjPgtoEscritural = TextoDoCampo(d, "CNPJPgtoEscritural");
    c.ContaPgtoEscritural = TextoDoCampo(d, "ContaPgtoEscritural");
    c.PastaIntercambio = TextoDoCampo(d, "PastaIntercambio");
    // A null sequence reads as zero, so the account's first header goes with number 1.
    c.NumSeqBr = static_cast<qint64>(NumeroDoCampo(d, "NUMSEQBR"));
    return c;
}

int ProximoNumero(db::Connection &empresa, int conta, const QDate &envio)
{
    // the file's name has two digits for it
    const int numero = ProximoArquivoDePagamentoDoDia(empresa, conta, envio);
    // Number 99 is still accepted. The name is padded to two digits but never cut, so 100 would
    // make it one character longer.
    if (numero > 99)
        throw EErro(QString::fromUtf8("Número de arquivos enviados no mesmo dia ultrapassou 99, nenhum arquivo poderá mais ser enviado hoje"));
    return numero;
}

// Sets the date of sending on the row the payment came from, in the table that its origin
// determines. It runs inside the transaction of the send, so an exception here undoes the marks
// already made.
void MarcarEnviado(db::Connection &empresa, const TPagamentoEscritural &p, const QDate &envio)
{
    const TTabelaDoPagamento *t = TabelaDoPagamento(p.Origem);
    if (!t)
        throw EErro(QString::fromUtf8("Origem do pgto está indefinida"));
    db::Params params;
    params.add(db::Param(QStringLiteral("DATA"))).setValue(QDateTime(envio, QTime(0, 0)));
    params.add(db::Param(QStringLiteral("ID"))).setValue(p.IdLcto);
    ConferirMarcado(empresa.execute(ComandoDeMarcarEnviado(*t), params), p.Origem, p.IdLcto);
}

}

// Gathers the three origins in one list. An account of zero or less means the accounts enabled for
// the service, not an empty result.
std::vector<TPagamentoEscritural> SelecionarPagamentosEscriturais(db::Connection &empresa, const QDate &envio, bool pendentes, int conta)
{
    std::vector<TPagamentoEscritural> linhas;
    const bool umaConta = conta > 0;
    Ler(empresa, SqlDoDocumento(pendentes, umaConta), QStringLiteral("PG"), envio, linhas, conta);
    Ler(empresa, SqlDaTransferencia(pendentes, umaConta), QStringLiteral("DI"), envio, linhas, conta);
    Ler(empresa, SqlDaParcela(pendentes, umaConta), QStringLiteral("VC"), envio, linhas, conta);
    std::stable_sort(linhas.begin(), linhas.end(), [](const TPagamentoEscritural &a, const TPagamentoEscritural &b) {
        // The account must come first in the order: the send starts a file whenever the account
        // differs from the previous row's, so scattered rows would split an account over several
        // files. IdLcto last gives rows of the same origin and date a fixed order.
        return std::tie(a.CodConta, a.Origem, a.Data, a.IdLcto) < std::tie(b.CodConta, b.Origem, b.Data, b.IdLcto);
    });
    return linhas;
}

// Gives the query of a single origin with its parameters unfilled: the caller must set :ATE, and
// :CONTA when umaConta is true.
QString SqlDoPagamentoEscritural(const QString &origem, bool pendentes, bool umaConta)
{
    if (origem == u"PG")
        return SqlDoDocumento(pendentes, umaConta);
    if (origem == u"VC")
        return SqlDaParcela(pendentes, umaConta);
    if (origem == u"DI")
        return SqlDaTransferencia(pendentes, umaConta);
    throw EErro(QString::fromUtf8("Origem do pgto está indefinida"));
}

// The seventh file of 5 March is PG050307.REM. The year and the account are not in the name, so
// accounts that share a folder and have the same number get the same name.
QString NomeDoArquivoBradesco(const QDate &envio, int numero)
{
    return QStringLiteral("PG%1%2.REM").arg(envio.toString(QStringLiteral("ddMM"))).arg(numero, 2, 10, QLatin1Char('0'));
}

// Builds every file before touching the payments' marks. A payment that cannot be written becomes
// a line with its message and the run goes on, whereas an error in the account's settings or in
// the numbering stops the run.
TEnvioDePagamentos EnviarPagamentosBradesco(db::Connection &empresa, const QDate &envio, const TOpcoesDoEnvio &opcoes)
{
    const auto agora = [&] { return opcoes.Relogio ? opcoes.Relogio() : QDateTime::currentDateTime(); };
    TEnvioDePagamentos r;
    // This comes before the selection, and its warnings are returned even when there turns out to
    // be nothing to send.
    r.Avisos = PublicarArquivosPendentes(empresa);
    std::vector<TArquivoDaConta> arquivos;
    std::vector<const TPagamentoEscritural *> escritos;
    const std::vector<TPagamentoEscritural> pagamentos = SelecionarPagamentosEscriturais(empresa, envio);
    // Ends the file at the back of the list and adds it to the run's totals. It must run once per
    // file, or the trailer and the totals would be repeated: on a change of account, and after the
    // loop for the last file.
    const auto fechar = [&] {
        TArquivoDaConta &a = arquivos.back();
        a.Bytes += MontarTrailerBradesco(a.Registros, a.Total);
        a.Termino = agora();
        r.Registros += a.Registros;
        r.Total += a.Total;
    };
    for (const TPagamentoEscritural &p : pagamentos) {
        if (arquivos.empty() || arquivos.back().Conta.CodConta != p.CodConta) {
            if (!arquivos.empty())
                fechar();
            TArquivoDaConta a;
            a.Inicio = agora();
            a.Conta = LerConta(empresa, p.CodConta);
            a.Numero = ProximoNumero(empresa, p.CodConta, envio);
            const QString nome = NomeDoArquivoBradesco(envio, a.Numero);
            // With no exchange folder set, the path is just the file name.
            a.Caminho = a.Conta.PastaIntercambio.trimmed().isEmpty() ? nome : QDir(a.Conta.PastaIntercambio).filePath(nome);
            a.Bytes = MontarHeaderBradesco(a.Conta, envio, a.Inicio.time());
            arquivos.push_back(a);
            if (opcoes.Fase)
                opcoes.Fase(QString::fromUtf8("Enviando pagamentos da conta %1 - %2...").arg(p.CodConta).arg(a.Conta.NomeBanco));
        }
        // Checked before each payment. Stopping here leaves the loop, and the return further down
        // keeps the database as it was.
        if (opcoes.Cancelado && opcoes.Cancelado()) {
            r.Cancelado = true;
            break;
        }
        // The reference is taken again for each payment because adding a file to the vector may
        // move the earlier ones.
        TArquivoDaConta &a = arquivos.back();
        TLinhaDoEnvio linha{p, {}};
        try {
            // The header is record 1, so the first payment is 2. The count rises only after the
            // record is built, so a failure leaves no gap: if the second of three payments fails,
            // the third takes sequence 3.
            a.Bytes += MontarRegistroBradesco(p, a.Conta, a.Registros + 2);
            ++a.Registros;
            a.Total += p.Valor;
            escritos.push_back(&p);
        } catch (const EErro &e) {
            // Only EErro is treated as a fault of this payment; any other exception leaves the
            // function, still before the transaction begins.
            linha.Erro = QString::fromUtf8(e.what());
            ++r.Falhas;
        }
        // Written and failed payments both enter the list, in the order of the selection; an empty
        // Erro tells them apart.
        r.Linhas.push_back(linha);
    }
    if (!arquivos.empty())
        fechar();
    // After a cancellation Registros and Total still count what was built, so the caller has to
    // look at Cancelado before taking them as sent.
    if (r.Cancelado || r.Registros == 0)
        return r;

    // Declared outside the try so that it is still there to publish after the commit.
    TArquivosAposCommit gravacao(empresa);
    empresa.beginTransaction();
    try {
        // The pointers lead into the list selected above, which is const and does not change, so
        // they stay valid. Failed payments are not among them and remain to be sent.
        for (const TPagamentoEscritural *p : escritos)
            MarcarEnviado(empresa, *p, envio);
        for (const TArquivoDaConta &a : arquivos) {
            // An account whose rows all failed sends nothing: its file of a header and a trailer
            // would only make the bank refuse it.
            if (a.Registros == 0)
                continue;
            // The sequence is passed as it was read from the account, without the 1 that the
            // header adds.
            RegistrarArquivoDePagamento(empresa, a.Conta.CodConta, envio, a.Numero, a.Inicio, a.Termino, a.Conta.NumSeqBr);
            // This local list hides the vector of the same name. It holds the origin and number of
            // each payment in this file, such as "PG 123", for the description given with the
            // file.
            QStringList pagamentos;
            for (const TPagamentoEscritural *p : escritos)
                if (p->CodConta == a.Conta.CodConta)
                    pagamentos << QStringLiteral("%1 %2").arg(p->Origem).arg(p->IdLcto);
            gravacao.Gravar(a.Caminho, a.Bytes,
                            QString::fromUtf8("dos pagamentos da conta %1 de %2 (%3: %4)")
                                .arg(a.Conta.CodConta)
                                .arg(envio.toString(QStringLiteral("dd/MM/yyyy")), Quantidade(pagamentos.size(), "pagamento", "pagamentos"),
                                     pagamentos.join(QStringLiteral(", "))));
        }
        if (opcoes.AntesDoCommit)
            opcoes.AntesDoCommit();
        empresa.commit();
    } catch (...) {
        // A failed commit may already have ended the transaction, so the rollback is tried only
        // while one is open. The original exception then goes on to the caller.
        if (empresa.inTransaction())
            empresa.rollback();
        throw;
    }
    // Publishing has to follow the commit: done earlier, the bank could receive payments that a
    // rollback leaves as unsent, and the next run would send them again.
    r.Arquivos = gravacao.Publicar();
    return r;
}
