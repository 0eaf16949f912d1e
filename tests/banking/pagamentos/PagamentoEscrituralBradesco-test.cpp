// Bradesco's remittance on a real company: the bytes of the file the bank pays from, and the
// marks that keep a payment from going out twice.
#include "Repositorio/core/Excecoes.h"
#include "banking/pagamentos/JanelasPagamentoBradesco.h"
#include "banking/pagamentos/PagamentoEscrituralBradesco.h"
#include "banking/pagamentos/PendenciasPagamentoBradesco.h"
#include "banking/pagamentos/RetornoPagamentoBradesco.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QDate kEnvio(2026, 3, 7);
const char *const kCodigo237 = "23791900000000100001234090000001234500123450";    // 44 digits, 100,00
const char *const kLinhaOutroBanco = "34191111112222233333244444555553790010000025000";  // 47 digits, 250,00

class PagamentoBradesco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        ASSERT_TRUE(pasta.isValid());
        g(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('PES', 'Pagamento escritural', 'Pagamento escritural')"));
        g(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ENDERECO, CEP) values "
                            "(1, 'Fornecedor Boleto', '11222333000181', 'Rua Um, 10', '01001000'), "
                            "(2, 'Fornecedor TED', '52998224725', 'Rua Dois, 20', '20020000'), "
                            "(3, 'Fornecedor Sem Agencia', '', 'Rua Tres', '30030000')"));
        e(QStringLiteral("insert into FORNEC (FORNECEDOR, CODBANCO, NUMAGENCIA, CONTABANCO, TIPOCONTA, FormaPagamento) values "
                         "(1, '237', '4321', '0076543', '1', null), (2, '341', '12345', '998877', '1', '7'), (3, '237', '', '123', '1', null)"));
        e(QString::fromUtf8("update PEMPRESA set CGC = '11222333000181', RAZAO_SOC = 'Empresa Exemplo', ENDERECO = 'Av Central, 1', CEP = '04004000'"));
        e(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB) values ('001', 'Matriz', '000181')"));
        e(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, IdPgtoEscritural, NomePgtoEscritural, CNPJPgtoEscritural, ContaPgtoEscritural, "
                         "NUMSEQBR, DataInicial, PastaIntercambio) values (12, 'Bradesco', 'IDEMP01', 'EMPRESA EXEMPLO', '11222333000181', '7654321', "
                         "41, '2026-01-01', '%1')")
              .arg(pasta.path()));
        e(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, NUMBANCO, NUMAGENCIA, CONTA, TIPOCONTA, FILIAL) values "
                         "(20, 'Bradesco aplicação', '237', '4321', '55555', '2', '001')"));
        // The bank entries, all of account 12 and the electronic kind.
        for (int n : {1, 2, 3, 4, 5, 6})
            e(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO) values (%1, '2026-03-0%2', 12, 'PES', 'D', 0, 'x')")
                  .arg(n)
                  .arg(n == 6 ? 8 : 5));
        e(QStringLiteral("update DIARIO set TRANSF = 'S', PgtoEscTipMov = '0', VALOR = 300, NUMDOC = 55, HISTORICO = 'transferencia' where NUMLAN = 5"));
        e(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR, NUMLANORI) values (50, '2026-03-05', 20, 'Tra', 'C', 300, 5)"));
        const char *docs[] = {
            "(1, 1, 100, 100, 1, 'A', 'boleto bradesco', '2026-02-01', '%1', 'N', 'Sacador Um', '0')",
            "(2, 1, 250, 250, 2, 'B', 'boleto outro banco', '2026-02-02', '%2', 'S', null, '5')",
            "(3, 1, 90, null, 3, null, 'parcelado', '2026-02-03', null, null, null, null)",
            "(4, 2, 80, 80, 4, null, 'ted', '2026-02-04', null, null, null, '0')",
            "(6, 3, 10, 10, 6, null, 'sem agencia', '2026-02-06', null, null, null, '0')",
        };
        for (const char *d : docs)
            e(QString::fromUtf8("insert into DOCPAG (NUMINT, FORNECEDOR, VALOR, VALORPAGO, NUMDOC, SERDOC, HISTORICO, DATAEMI, CODBARRAS, "
                                "CodBarraDigitado, SACAVAL, PgtoEscTipMov) values ")
                  + QString::fromUtf8(d).replace(QStringLiteral("%1"), QString::fromLatin1(kCodigo237)).replace(QStringLiteral("%2"), QString::fromLatin1(kLinhaOutroBanco)));
        e(QStringLiteral("update DOCPAG set NUMLANBCO = NUMINT where NUMINT <> 3"));
        e(QStringLiteral("update DOCPAG set NUMLANBCO = 6 where NUMINT = 6"));
        e(QStringLiteral("insert into DOCPAGVC (Id, NUMINT, DATAVENC, VALOR, VALORPAGO, DESCONTO, ACRESCIMO, NUMDOC, NUMLANBCO, PgtoEscTipMov) "
                         "values (31, 3, '2026-03-05', 90, 90, 0, 0, 3, 3, '0')"));
        // Entry 6 is dated after the send date: it waits for a later file.
        e(QStringLiteral("update DIARIO set DATALAN = '2026-03-08' where NUMLAN = 6"));
        e(QStringLiteral("update DOCPAG set NUMLANBCO = null where NUMINT = 6"));
        e(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR) values (7, '2026-03-06', 12, 'PES', 'D', 10)"));
        e(QStringLiteral("update DOCPAG set NUMLANBCO = 7 where NUMINT = 6"));
        opcoes.Relogio = [] { return QDateTime(kEnvio, QTime(9, 5, 3)); };
    }
    void e(const QString &sql)
    {
        db::Params nada;
        ModuloDados->Empresa.execute(sql, nada);
    }
    void g(const QString &sql)
    {
        db::Params nada;
        ModuloDados->Geral.execute(sql, nada);
    }
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    int Marcados()
    {
        return Valor(QStringLiteral("select count(*) from DOCPAG where CTRLPAGESC is not null")).toInt()
               + Valor(QStringLiteral("select count(*) from DOCPAGVC where DataEnvioPgtoEsc is not null")).toInt()
               + Valor(QStringLiteral("select count(*) from DIARIO where DataEnvioPgtoEsc is not null")).toInt();
    }
    QStringList Arquivos() { return QDir(pasta.path()).entryList(QDir::Files); }
    QTemporaryDir pasta;
    TOpcoesDoEnvio opcoes;
};

TEST_F(PagamentoBradesco, ArquivoIgualAoGuardadoEPagamentosMarcados)
{
    ASSERT_TRUE(ModuloDados);
    const TEnvioDePagamentos r = EnviarPagamentosBradesco(ModuloDados->Empresa, kEnvio, opcoes);
    ASSERT_EQ(r.Linhas.size(), 6u);
    QStringList erros;
    for (const TLinhaDoEnvio &l : r.Linhas)
        erros << l.Pagamento.Origem + QString::number(l.Pagamento.IdLcto) + u':' + l.Erro;
    EXPECT_EQ(erros, (QStringList{"DI5:", "PG1:", "PG2:", "PG4:", QString::fromUtf8("PG6:Número da agência para pagamento não informado"), "VC31:"}));
    EXPECT_EQ(r.Registros, 5);
    EXPECT_EQ(r.Falhas, 1);
    EXPECT_DOUBLE_EQ(r.Total, 820.0);
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("PG070301.REM")});

    QFile f(pasta.filePath(QStringLiteral("PG070301.REM")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 7 * 502);
    EXPECT_EQ(bytes.mid(68, 5), QByteArray("00042"));             // NUMSEQBR + 1
    EXPECT_EQ(bytes.mid(6 * 502, 7), QByteArray("9000007"));       // header, five payments, trailer
    QFile guardado(QString::fromLocal8Bit(qgetenv("TESSELA_SOURCE_DIR")) + QStringLiteral("/tests/banking/dados/PG070301.REM"));
    if (!guardado.open(QIODevice::ReadOnly)) {
        QFile saida(QStringLiteral("/tmp/PG070301.REM"));
        if (saida.open(QIODevice::WriteOnly))
            saida.write(bytes);
        FAIL() << "no stored file; written to /tmp/PG070301.REM";
    }
    EXPECT_EQ(bytes, guardado.readAll());

    // Sent rows marked with the date, the failed one still waiting; the file logged, the counter raised.
    EXPECT_EQ(Marcados(), 5);
    EXPECT_TRUE(Valor(QStringLiteral("select CTRLPAGESC from DOCPAG where NUMINT = 6")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from gerunibp where CODCONTA = 12 and NUMERO = 1")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select NUMSEQBR from CONTA where CODCONTA = 12")).toInt(), 42);

    // The next run finds only the row that failed, and still refuses it: no file, no mark.
    const TEnvioDePagamentos outra = EnviarPagamentosBradesco(ModuloDados->Empresa, kEnvio, opcoes);
    ASSERT_EQ(outra.Linhas.size(), 1u);
    EXPECT_TRUE(outra.Arquivos.isEmpty());
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("PG070301.REM")});

    // Mended, it goes out as the second file of the day.
    e(QStringLiteral("update FORNEC set NUMAGENCIA = '99' where FORNECEDOR = 3"));
    const TEnvioDePagamentos segunda = EnviarPagamentosBradesco(ModuloDados->Empresa, kEnvio, opcoes);
    EXPECT_EQ(Arquivos(), (QStringList{QStringLiteral("PG070301.REM"), QStringLiteral("PG070302.REM")}));
    EXPECT_EQ(Valor(QStringLiteral("select NUMSEQBR from CONTA where CODCONTA = 12")).toInt(), 43);
    EXPECT_EQ(Marcados(), 6);
}

TEST_F(PagamentoBradesco, FalhaAntesDoCommitNaoDeixaNada)
{
    ASSERT_TRUE(ModuloDados);
    opcoes.AntesDoCommit = [] { throw EErro(QStringLiteral("falha simulada")); };
    EXPECT_THROW(EnviarPagamentosBradesco(ModuloDados->Empresa, kEnvio, opcoes), EErro);
    EXPECT_EQ(Marcados(), 0);
    EXPECT_TRUE(Arquivos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from gerunibp")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select NUMSEQBR from CONTA where CODCONTA = 12")).toInt(), 41);

    // A cancel before the rows: nothing either.
    opcoes.AntesDoCommit = nullptr;
    opcoes.Cancelado = [] { return true; };
    EXPECT_TRUE(EnviarPagamentosBradesco(ModuloDados->Empresa, kEnvio, opcoes).Cancelado);
    EXPECT_EQ(Marcados(), 0);
    EXPECT_TRUE(Arquivos().isEmpty());
}

TEST_F(PagamentoBradesco, DuasMesasParaAMesmaContaEData)
{
    ASSERT_TRUE(ModuloDados);
    // The second desk has read the rows; the first sends them all before it marks.
    db::Connection outra(QStringLiteral("OutraMesa"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    bool primeiraEnviou = false;
    TOpcoesDoEnvio segunda = opcoes;
    segunda.AntesDoCommit = nullptr;
    opcoes.Cancelado = [&] {
        if (!primeiraEnviou) {
            primeiraEnviou = true;
            EnviarPagamentosBradesco(outra, kEnvio, segunda);
        }
        return false;
    };
    try {
        EnviarPagamentosBradesco(ModuloDados->Empresa, kEnvio, opcoes);
        ADD_FAILURE() << "sent twice";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Pagamento DI 5 já foi enviado por outro usuário"));
    }
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("PG070301.REM")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from gerunibp")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select NUMSEQBR from CONTA where CODCONTA = 12")).toInt(), 42);
    EXPECT_EQ(Marcados(), 5);
}

// The bank's answer to the file sent: the same records with the kind of return in the header
// and the codes in each record.
QByteArray Retorno(const QByteArray &enviado, char tipo, const QByteArray &codigos)
{
    QByteArray r = enviado;
    r[67] = tipo;
    for (qsizetype pos = 502; pos + 502 < r.size(); pos += 502)
        r.replace(pos + 278, codigos.size(), codigos);
    return r;
}

TEST_F(PagamentoBradesco, RetornoConferidoInteiroAntesDeConfirmar)
{
    ASSERT_TRUE(ModuloDados);
    EnviarPagamentosBradesco(ModuloDados->Empresa, kEnvio, opcoes);
    QFile f(pasta.filePath(QStringLiteral("PG070301.REM")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray enviado = f.readAll();
    const auto gravar = [&](const QByteArray &bytes) {
        QFile r(pasta.filePath(QStringLiteral("PG070301.RET")));
        ASSERT_TRUE(r.open(QIODevice::WriteOnly | QIODevice::Truncate));
        r.write(bytes);
    };
    const auto confirmados = [&] {
        return Valor(QStringLiteral("select count(*) from DOCPAG where DataConfirmacaoPgtoEsc is not null")).toInt()
               + Valor(QStringLiteral("select count(*) from DOCPAGVC where DataConfirmacaoPgtoEsc is not null")).toInt()
               + Valor(QStringLiteral("select count(*) from DIARIO where DataConfirmacaoPgtoEsc is not null")).toInt();
    };

    // Line 4 one byte long: the whole file is refused before any confirmation, and it stays.
    QByteArray cortado = Retorno(enviado, '1', "BD");
    cortado.insert(3 * 502 + 10, 'X');
    gravar(cortado);
    TRecebimentoDePagamentos r = ReceberPagamentosBradesco(ModuloDados->Empresa);
    ASSERT_EQ(r.Linhas.size(), 1u);
    EXPECT_TRUE(r.Linhas[0].Erro.startsWith(QStringLiteral("Linha 4: "))) << r.Linhas[0].Erro.toStdString();
    EXPECT_EQ(confirmados(), 0);
    EXPECT_EQ(FaseFinalDoRetorno(r), QString::fromUtf8("Nenhum registro válido"));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("PG070301.RET"))));

    // An impossible date is refused the same way.
    QByteArray data = Retorno(enviado, '1', "BD");
    data.replace(2 * 502 + 265, 8, "20261341");
    gravar(data);
    r = ReceberPagamentosBradesco(ModuloDados->Empresa);
    ASSERT_EQ(r.Linhas.size(), 1u);
    EXPECT_TRUE(r.Linhas[0].Erro.startsWith(QStringLiteral("Linha 3: "))) << r.Linhas[0].Erro.toStdString();
    EXPECT_EQ(confirmados(), 0);

    // Mended, with one record refused by the bank: the scheduled ones are confirmed with the
    // payment date, the refused one is listed with the bank's text, and the file stays.
    QByteArray mendado = Retorno(enviado, '1', "BD");
    mendado.replace(3 * 502 + 278, 2, "AN");
    mendado[3 * 502 + 372] = '2';
    gravar(mendado);
    r = ReceberPagamentosBradesco(ModuloDados->Empresa);
    ASSERT_EQ(r.Linhas.size(), 5u);
    EXPECT_EQ(r.Analisados, 5);
    EXPECT_EQ(r.Linhas[2].Erro,
              QString::fromUtf8("Registro inválido em relação ao definido no cabeçalho, não confere como agendamento nem como "
                                "confirmação de pagamento/Erro verificado no Bradesco: AN - CONTA CORRENTE DO FAVORECIDO INVALIDA"));
    EXPECT_EQ(confirmados(), 4);
    EXPECT_EQ(Valor(QStringLiteral("select DataConfirmacaoPgtoEsc from DIARIO where NUMLAN = 5")).toDate(), QDate(2026, 3, 5));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("PG070301.RET"))));

    // Read again after the bank's answer for that one: all five are listed without error and
    // the fifth is confirmed, but the four confirmed before do not pass, so the file stays for
    // the next run.
    gravar(Retorno(enviado, '1', "BD"));
    r = ReceberPagamentosBradesco(ModuloDados->Empresa);
    ASSERT_EQ(r.Linhas.size(), 5u);
    for (const TLinhaDoRetorno &l : r.Linhas)
        EXPECT_EQ(l.Erro, QString()) << l.Origem.toStdString() << l.IdLcto;
    EXPECT_EQ(confirmados(), 5);
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("PG070301.RET"))));
    EXPECT_EQ(FaseFinalDoRetorno(r), QString::fromUtf8("Foram analisados 5 confirmações de pagamento"));

    // A file whose every record is confirmed by it moves to "Histórico".
    e(QStringLiteral("update DOCPAG set DataConfirmacaoPgtoEsc = null"));
    e(QStringLiteral("update DOCPAGVC set DataConfirmacaoPgtoEsc = null"));
    e(QStringLiteral("update DIARIO set DataConfirmacaoPgtoEsc = null"));
    r = ReceberPagamentosBradesco(ModuloDados->Empresa);
    ASSERT_EQ(r.Linhas.size(), 5u);
    EXPECT_EQ(confirmados(), 5);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("PG070301.RET"))));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QString::fromUtf8("Histórico/PG070301.RET"))));

    // A value 0.01 off on a row not yet confirmed, and a row never sent.
    e(QStringLiteral("update DIARIO set DataConfirmacaoPgtoEsc = null where NUMLAN = 5"));
    QByteArray outro = Retorno(enviado, '2', "BW");
    outro.replace(502 + 204, 15, "000000000029999");
    outro.replace(2 * 502 + 119, 16, "PG00000000000006");
    QFile r2(pasta.filePath(QStringLiteral("PG070302.RET")));
    ASSERT_TRUE(r2.open(QIODevice::WriteOnly));
    r2.write(outro);
    r2.close();
    r = ReceberPagamentosBradesco(ModuloDados->Empresa);
    ASSERT_EQ(r.Linhas.size(), 5u);
    EXPECT_EQ(r.Linhas[0].Erro, QString::fromUtf8("Valor do pagamento que é de 299,99 não confere com o valor do documento original"));
    EXPECT_TRUE(r.Linhas[1].Erro.startsWith(QString::fromUtf8("Documento ainda não foi enviado para pagamento/"))) << r.Linhas[1].Erro.toStdString();
    EXPECT_TRUE(Valor(QStringLiteral("select DataConfirmacaoPgtoEsc from DIARIO where NUMLAN = 5")).isNull());
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("PG070302.RET"))));
}

// A confirmation is written only over the payment as the return read it: still sent, and
// unconfirmed or confirmed on the day read (a payment return dating again a scheduling one).
TEST_F(PagamentoBradesco, ConfirmacaoSoSobreOPagamentoComoFoiLido)
{
    ASSERT_TRUE(ModuloDados);
    EnviarPagamentosBradesco(ModuloDados->Empresa, kEnvio, opcoes);
    ASSERT_FALSE(Valor(QStringLiteral("select DataEnvioPgtoEsc from DIARIO where NUMLAN = 5")).isNull());
    const QDate pago(2026, 3, 5), antes(2026, 3, 4), depois(2026, 3, 9);
    struct Caso {
        const char *nome;
        const char *envio, *confirmacao;  // the row when the update runs
        QDate lida;                        // the confirmation the return read
        bool grava;
        QDate fica;
    };
    const Caso casos[] = {
        {"sent and unconfirmed", "'2026-03-07'", "null", {}, true, pago},
        {"confirmed by another desk after the reading", "'2026-03-07'", "'2026-03-09'", {}, false, depois},
        {"confirmed before on the day read", "'2026-03-07'", "'2026-03-04'", antes, true, pago},
        {"dated again after the reading", "'2026-03-07'", "'2026-03-09'", antes, false, depois},
        {"send taken back", "null", "null", {}, false, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        e(QStringLiteral("update DIARIO set DataEnvioPgtoEsc = %1, DataConfirmacaoPgtoEsc = %2 where NUMLAN = 5")
              .arg(QString::fromLatin1(c.envio), QString::fromLatin1(c.confirmacao)));
        EXPECT_EQ(ConfirmarPagamentoBradesco(ModuloDados->Empresa, QStringLiteral("DI"), 5, pago, c.lida), c.grava);
        EXPECT_EQ(Valor(QStringLiteral("select DataConfirmacaoPgtoEsc from DIARIO where NUMLAN = 5")).toDate(), c.fica);
    }

    // In a run: the transfer's record carries no dates, so the run asks the date between reading
    // the row and confirming it, and another desk confirms it then. The record is listed as
    // changed, the other confirmation stays, and the file stays for the next run.
    e(QStringLiteral("update DIARIO set DataEnvioPgtoEsc = '2026-03-07', DataConfirmacaoPgtoEsc = null where NUMLAN = 5"));
    QFile f(pasta.filePath(QStringLiteral("PG070301.REM")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray retorno = Retorno(f.readAll(), '1', "BD");
    retorno.replace(502 + 165, 8, "        ");
    retorno.replace(502 + 265, 8, "        ");
    QFile r(pasta.filePath(QStringLiteral("PG070301.RET")));
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    r.write(retorno);
    r.close();
    TOpcoesDoRetorno o;
    o.Hoje = [&] {
        e(QStringLiteral("update DIARIO set DataConfirmacaoPgtoEsc = '2026-03-09' where NUMLAN = 5"));
        return pago;
    };
    const TRecebimentoDePagamentos lido = ReceberPagamentosBradesco(ModuloDados->Empresa, o);
    ASSERT_EQ(lido.Linhas.size(), 5u);
    EXPECT_EQ(lido.Linhas[0].Erro, QString::fromUtf8("Pagamento DI 5 foi alterado por outro usuário"));
    for (size_t i = 1; i < lido.Linhas.size(); ++i)
        EXPECT_EQ(lido.Linhas[i].Erro, QString()) << lido.Linhas[i].Origem.toStdString() << lido.Linhas[i].IdLcto;
    EXPECT_EQ(Valor(QStringLiteral("select DataConfirmacaoPgtoEsc from DIARIO where NUMLAN = 5")).toDate(), depois);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where DataConfirmacaoPgtoEsc is not null")).toInt()
                  + Valor(QStringLiteral("select count(*) from DOCPAGVC where DataConfirmacaoPgtoEsc is not null")).toInt(),
              4)
        << "the others confirmed";
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("PG070301.RET"))));
}

TEST_F(PagamentoBradesco, PendenciasAlteradasEscrevemSoAsLinhasMudadas)
{
    ASSERT_TRUE(ModuloDados);
    EnviarPagamentosBradesco(ModuloDados->Empresa, kEnvio, opcoes);
    // Listed up to the day they were sent, not before.
    EXPECT_TRUE(PesquisarPendenciasBradesco(ModuloDados->Empresa, kEnvio.addDays(-1)).empty());
    std::vector<TPendenciaDePagamento> p = PesquisarPendenciasBradesco(ModuloDados->Empresa, kEnvio);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[1].Pagamento.Origem + QString::number(p[1].Pagamento.IdLcto), QStringLiteral("PG1"));
    EXPECT_EQ(p[1].Envio, kEnvio);

    // A new inclusion: "0" and no send date, so the next remittance sends it again.
    DefinirTipo(p[1], QStringLiteral("N"));
    EXPECT_EQ(AplicarPendencias(ModuloDados->Empresa, p), 1);
    EXPECT_EQ(Valor(QStringLiteral("select PgtoEscTipMov from DOCPAG where NUMINT = 1")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(Valor(QStringLiteral("select CTRLPAGESC from DOCPAG where NUMINT = 1")).isNull());
    EXPECT_EQ(Marcados(), 4);

    // Another desk sends a row meanwhile: the whole apply stops, writing nothing.
    p = PesquisarPendenciasBradesco(ModuloDados->Empresa, kEnvio);
    ASSERT_EQ(p.size(), 4u);
    DefinirTipo(p[0], QStringLiteral("9"));
    DefinirTipo(p[1], QStringLiteral("5"));
    e(QStringLiteral("update DOCPAG set PgtoEscTipMov = '9' where NUMINT = %1").arg(p[1].Pagamento.IdLcto));
    try {
        AplicarPendencias(ModuloDados->Empresa, p);
        ADD_FAILURE() << "applied over another desk's change";
    } catch (const EErro &erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()),
                  QString::fromUtf8("Campo PgtoEscTipMov foi alterado por outro usuário de '5' para '9'. Refaça a pesquisa"));
    }
    EXPECT_FALSE(Valor(QStringLiteral("select DataEnvioPgtoEsc from DIARIO where NUMLAN = 5")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select PgtoEscTipMov from DIARIO where NUMLAN = 5")).toString(), QStringLiteral("0"));
}

// Two accounts sharing one folder number their files apart: the second file of the same name
// would replace the first, and the payments in it would never reach the bank.
TEST_F(PagamentoBradesco, DuasContasNaMesmaPastaNaoSubstituemArquivo)
{
    ASSERT_TRUE(ModuloDados);
    e(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, IdPgtoEscritural, CNPJPgtoEscritural, NUMSEQBR, DataInicial, PastaIntercambio) "
                     "values (13, 'Bradesco 2', 'IDEMP02', '11222333000181', 0, '2026-01-01', '%1')")
          .arg(pasta.path()));
    e(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR) values (60, '2026-03-05', 13, 'PES', 'D', 80)"));
    e(QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, VALOR, VALORPAGO, NUMLANBCO, PgtoEscTipMov) values (60, 2, 80, 80, 60, '0')"));
    try {
        EnviarPagamentosBradesco(ModuloDados->Empresa, kEnvio, opcoes);
        ADD_FAILURE() << "one file replaced the other";
    } catch (const EErro &erro) {
        EXPECT_TRUE(QString::fromUtf8(erro.what()).contains(QString::fromUtf8("já existe e não será substituído"))) << erro.what();
    }
    EXPECT_EQ(Marcados(), 0);
    EXPECT_TRUE(Arquivos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from gerunibp")).toInt(), 0);
}

}

namespace {

// The send dialog's date, picked in a date edit, comes back in the next run's dialog.
TEST_F(PagamentoBradesco, DataDeEnvioGuardadaEntreUsos)
{
    for (const QDate dia : {QDate(2026, 3, 7), QDate(2026, 3, 9)}) {
        {
            TPgtoEscrituralBRData dialogo(nullptr);
            dialogo.edtData->setDate(dia);
            EXPECT_EQ(dialogo.Data(), dia);
        }
        TPgtoEscrituralBRData seguinte(nullptr);
        EXPECT_EQ(seguinte.Data(), dia);
    }
}

}
