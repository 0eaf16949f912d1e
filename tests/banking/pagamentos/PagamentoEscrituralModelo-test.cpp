// The remittance of a bank whose layout the company keeps in the account, on a real company:
// a CNAB 240 test layout written byte for byte from the built-in rows and from the database's
// own function, the marks that keep a payment from going out twice, and the bank's return read
// by the account's own format.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "banking/pagamentos/JanelasPagamentoEscritural.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "banking/pagamentos/PagamentoEscrituralModelo.h"
#include "banking/pagamentos/PendenciasPagamentoBradesco.h"
#include "banking/pagamentos/RetornoPagamentoModelo.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>
#include <mutex>

#include <gtest/gtest.h>

namespace {

const QDate kGeracao(2026, 3, 7);
const char *const kBoleto237 = "23791900000000100001234090000001234500123450";    // 44 digits, 100,00
const char *const kLinhaOutro = "34191111112222233333244444555553790010000025000";  // 47 digits, 250,00

// A CNAB 240 layout as a company designs it: file and batch headers, one segment a payment,
// batch and file trailers; every line 240 characters.
QByteArray ModeloCnab240()
{
    report::Report r;
    report::Page &p = r.addPage();
    p.setMargins(QMarginsF(0, 0, 0, 0));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(10);
    constexpr double kCh = 15.24;
    auto banda = [&](report::BandType t, const QString &nome, double topo, const QStringList &linhas) -> report::Band & {
        report::Band &b = p.addBand(t, nome, QRectF(0, topo, 756, kCh * linhas.size()));
        for (int i = 0; i < linhas.size(); ++i)
            b.addMemo(QStringLiteral("m%1%2").arg(nome).arg(i), QRectF(0, kCh * i, 756, kCh), linhas[i]).setFont(mono);
        return b;
    };
    banda(report::BandType::ReportTitle, QStringLiteral("Cabecalho"), 0,
          {QString::fromUtf8("23700000[PADLEFT([Header.\"CNPJ/CPF da empresa\"], 14, '0')][PADRIGHT(COPY([Header.\"Nome da empresa\"], 1, 30), 30)]"
                             "[PADRIGHT(COPY([Header.\"Nome do banco\"], 1, 30), 30)]1[FORMATDATETIME('ddmmyyyy', [Header.\"Data da geração\"])]"
                             "[PADLEFT(STR([Header.\"Sequencial do arquivo\"]), 6, '0')][REPLICATE(' ', 143)]"),
           QString::fromUtf8("23700011C2001045[PADLEFT([Header.\"Número da agência debitada\"], 5, '0')]"
                             "[PADRIGHT([Header.\"Dígito da agência debitada\"], 1)][PADLEFT([Header.\"Conta corrente debitada\"], 12, '0')]"
                             "[PADRIGHT([Header.\"Dígito da conta corrente debitada\"], 2)][REPLICATE(' ', 204)]")});
    banda(report::BandType::MasterData, QStringLiteral("Detalhe"), 2 * kCh,
          {QString::fromUtf8("23700013[PADLEFT(STR([LINE#]), 5, '0')][Registro.\"Segmento\"][Registro.\"Tipo de movimento\"]"
                             "[PADRIGHT(COPY([Registro.\"Forma de Pagamento\"], 1, 2), 2)][Registro.\"Origem\"][PADLEFT(STR([Registro.\"IdLcto\"]), 10, '0')]"
                             "[Registro.\"CamaraDeCompensacao\"][PADRIGHT(COPY([Registro.\"Banco do favorecido\"], 1, 3), 3)]"
                             "[PADLEFT(COPY([Registro.\"Agência do favorecido\"], 1, 5), 5, '0')][PADLEFT(COPY([Registro.\"Conta do favorecido\"], 1, 12), 12, '0')]"
                             "[PADRIGHT(COPY([Registro.\"Nome do favorecido\"], 1, 30), 30)][PADLEFT(COPY([Registro.\"CNPJ ou CPF do favorecido\"], 1, 14), 14, '0')]"
                             "[PADLEFT(STR(ROUND([Registro.\"Valor do pagamento\"] * 100)), 15, '0')]"
                             "[FORMATDATETIME('ddmmyyyy', [Registro.\"Data do lançamento bancário\"])][PADRIGHT(COPY([Registro.\"CB - Banco favorecido\"], 1, 3), 3)]"
                             "[PADRIGHT(COPY([Registro.\"CB - Campo livre\"], 1, 25), 25)][PADRIGHT(COPY([Registro.\"CB - Valor\"], 1, 10), 10)]"
                             "[PADRIGHT(COPY([Registro.\"qrCodePIX\"], 1, 40), 40)][REPLICATE(' ', 43)]")})
        .setDataset(QStringLiteral("frpRegistro"));
    banda(report::BandType::ReportSummary, QStringLiteral("Rodape"), 3 * kCh,
          {QStringLiteral("23700015[REPLICATE(' ', 9)][PADLEFT(STR(COUNT(Detalhe) + 2), 6, '0')]"
                          "[PADLEFT(STR(ROUND(SUM([Registro.\"Valor do pagamento\"], Detalhe) * 100)), 18, '0')][REPLICATE(' ', 199)]"),
           QStringLiteral("23799999[REPLICATE(' ', 9)]000001[PADLEFT(STR(COUNT(Detalhe) + 4), 6, '0')][REPLICATE(' ', 211)]")});
    return ModeloDoRelatorio(r);
}

// The return's format over the same records: the bank writes its codes at 231.
const char *const kFormatoCnab240 =
    "TamanhoDoRegistro=240\n"
    "Header=COPY(Linha, 8, 1)::0\n"
    "HeaderDeLote=COPY(Linha, 8, 1)::1\n"
    "TrailerDeLote=COPY(Linha, 8, 1)::5\n"
    "Trailer=COPY(Linha, 8, 1)::9\n"
    "LinhaComRetorno=COPY(Linha, 8, 1)::3\n"
    "Origem=COPY(Linha, 18, 2)\n"
    "IdLcto=COPY(Linha, 20, 10)\n"
    "ValorPagamento=STRTOINT(COPY(Linha, 97, 15)) / 100\n"
    "TipoMovimento=COPY(Linha, 15, 1)\n"
    "PagamentoEfetuado=COPY(Linha, 231, 2)::00\n"
    "DataPagamento=COPY(Linha, 112, 8)\n"
    "CódigoErro0=TRIM(COPY(Linha, 231, 2))\n"
    "CódigoErro1=TRIM(COPY(Linha, 233, 2))\n";

// The database function of the installations that select the rows themselves: the waiting
// payables of the account, PIX apart.
void RegistrarRegistroPgtEscDeTeste()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerTableFunction(
            {QStringLiteral("RegistroPgtEsc"),
             {QStringLiteral("DATAGER"), QStringLiteral("CONTA")},
             {QStringLiteral("Origem"), QStringLiteral("IdLcto"), QStringLiteral("pix"), QStringLiteral("Segmento"),
              QStringLiteral("Tipo de movimento"), QStringLiteral("Forma de Pagamento"), QStringLiteral("CamaraDeCompensacao"),
              QStringLiteral("Nome do favorecido"), QStringLiteral("Valor do pagamento"), QString::fromUtf8("Data do lançamento bancário"),
              QStringLiteral("qrCodePIX"), QStringLiteral("Banco do favorecido"), QString::fromUtf8("Agência do favorecido"),
              QStringLiteral("Conta do favorecido"), QStringLiteral("CNPJ ou CPF do favorecido"), QStringLiteral("CB - Banco favorecido"),
              QStringLiteral("CB - Campo livre"), QStringLiteral("CB - Valor")},
             {QStringLiteral("VARCHAR(2)"), QStringLiteral("INT"), QStringLiteral("VARCHAR(1)"), QStringLiteral("VARCHAR(1)"),
              QStringLiteral("VARCHAR(1)"), QStringLiteral("VARCHAR(2)"), QStringLiteral("VARCHAR(3)"), QStringLiteral("VARCHAR(100)"),
              QStringLiteral("NUMERIC(15,2)"), QStringLiteral("DATETIME"), QStringLiteral("VARCHAR(200)"), QStringLiteral("VARCHAR(3)"),
              QStringLiteral("VARCHAR(6)"), QStringLiteral("VARCHAR(12)"), QStringLiteral("VARCHAR(14)"), QStringLiteral("VARCHAR(3)"),
              QStringLiteral("VARCHAR(25)"), QStringLiteral("VARCHAR(10)")},
             [](db::TableFunctionCall &c) {
                 const QVariant conta = c.argument(QStringLiteral("CONTA"));
                 const QVariant data = c.argument(QStringLiteral("DATAGER"));
                 QDateTime ate = data.toDateTime();
                 if (!ate.isValid())
                     ate = QDateTime::fromString(data.toString().left(19), Qt::ISODate);
                 ate = QDateTime(ate.date().addDays(1), QTime(0, 0));
                 const db::ParamLookup p = [&](const QString &nome) {
                     return nome.compare(QLatin1String("CONTA"), Qt::CaseInsensitive) == 0 ? conta : QVariant(ate);
                 };
                 const db::Result r = c.session.execute(
                     *c.connection,
                     QStringLiteral("select DOCPAG.NUMINT, case when DOCPAG.qrCodePIX is null then 'N' else 'S' end, DOCPAG.PgtoEscTipMov,"
                                    " DOCPAG.HISTORICO, DOCPAG.VALORPAGO, DIARIO.DATALAN, DOCPAG.qrCodePIX, DOCPAG.CODBARRAS from DOCPAG"
                                    " join DIARIO on DIARIO.NUMLAN = DOCPAG.NUMLANBCO where DIARIO.CODCONTA = :CONTA and DIARIO.DATALAN < :ATE"
                                    " and DOCPAG.CTRLPAGESC is null and DOCPAG.DataConfirmacaoPgtoEsc is null order by DOCPAG.NUMINT"),
                     p, 30);
                 for (const QVariantList &l : r.rows) {
                     const bool codigo = !l.value(7).toString().isEmpty();
                     c.rows.push_back({QStringLiteral("PG"), l.value(0), l.value(1), codigo ? QStringLiteral("J") : QStringLiteral("A"), l.value(2),
                                       l.value(1).toString() == u"S" ? QStringLiteral("45") : QStringLiteral("41"), QStringLiteral("000"),
                                       l.value(3), l.value(4), l.value(5), l.value(6), QStringLiteral("237"), QStringLiteral("4321"),
                                       QStringLiteral("76543"), QStringLiteral("11222333000181"), l.value(7).toString().left(3),
                                       l.value(7).toString().mid(19, 25), l.value(7).toString().mid(9, 10)});
                 }
             }});
    });
}

class PagamentoPorModelo : public ModuloConectado {
protected:
    void SetUp() override
    {
        RegistrarRegistroPgtEscDeTeste();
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
                         "(1, '237', '4321', '0076543', '1', '1'), (2, '341', '12345', '998877', '1', '7'), (3, '237', '', '123', '1', null)"));
        e(QString::fromUtf8("update PEMPRESA set CGC = '11222333000181', RAZAO_SOC = 'Empresa Exemplo', ENDERECO = 'Av Central, 1', CEP = '04004000'"));
        e(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB) values ('001', 'Matriz', '000181')"));
        db::Params conta;
        conta.add(db::Param(QStringLiteral("M"))).setValue(ModeloCnab240());
        conta.add(db::Param(QStringLiteral("P"))).setValue(pasta.path());
        conta.add(db::Param(QStringLiteral("F"))).setValue(QString::fromUtf8(kFormatoCnab240));
        ModuloDados->Empresa.execute(
            QString::fromUtf8("insert into CONTA (CODCONTA, NOMEBANCO, NUMBANCO, NUMAGENCIA, CONTA, FILIAL, NUMSEQBR, DataInicial, PastaIntercambio, "
                              "ModeloPagamentoInt, ExpressaoArqPagamento, MascaraRetPagamento, FormatoRetPagamentoInt, ErrosRetPagamentoInt) values "
                              "(12, 'Bradesco', '237', '043217', '000765432101', '001', 41, '2026-01-01', :P, :M, '''PG'' + Código + Data + ''.REM''', "
                              "'*.RET', :F, '00=Crédito efetuado\nAN=Valor inválido\nBD=Inclusão efetuada')"),
            conta);
        e(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, NUMBANCO, NUMAGENCIA, CONTA, TIPOCONTA, FILIAL) values "
                         "(20, 'Bradesco aplicação', '237', '4321', '55555', '2', '001')"));
        for (int n : {1, 2, 3, 4, 5})
            e(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO) values (%1, '2026-03-05', 12, 'PES', 'D', 0, 'x')")
                  .arg(n));
        e(QStringLiteral("update DIARIO set TRANSF = 'S', PgtoEscTipMov = '0', VALOR = 300, NUMDOC = 55, HISTORICO = 'transferencia' where NUMLAN = 5"));
        e(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR, NUMLANORI) values (50, '2026-03-05', 20, 'Tra', 'C', 300, 5)"));
        e(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR) values (7, '2026-03-06', 12, 'PES', 'D', 10), "
                         "(8, '2026-03-09', 12, 'PES', 'D', 10)"));
        const char *docs[] = {
            "(1, 1, 100, 100, 1, 'A', 'boleto bradesco', '2026-02-01', '%1', 'N', 'Sacador Um', '0', 1)",
            "(2, 1, 250, 250, 2, 'B', 'boleto outro banco', '2026-02-02', '%2', 'S', null, '5', 2)",
            "(3, 1, 90, null, 3, null, 'parcelado', '2026-02-03', null, null, null, null, null)",
            "(4, 2, 80, 80, 4, null, 'ted', '2026-02-04', null, null, null, '0', 4)",
            "(6, 3, 10, 10, 6, null, 'sem agencia', '2026-02-06', null, null, null, '0', 7)",
            "(8, 3, 10, 10, 8, null, 'depois da data', '2026-02-06', null, null, null, '0', 8)",
        };
        for (const char *d : docs)
            e(QString::fromUtf8("insert into DOCPAG (NUMINT, FORNECEDOR, VALOR, VALORPAGO, NUMDOC, SERDOC, HISTORICO, DATAEMI, CODBARRAS, "
                                "CodBarraDigitado, SACAVAL, PgtoEscTipMov, NUMLANBCO) values ")
              + QString::fromUtf8(d).replace(QStringLiteral("%1"), QString::fromLatin1(kBoleto237)).replace(QStringLiteral("%2"), QString::fromLatin1(kLinhaOutro)));
        e(QStringLiteral("insert into DOCPAGVC (Id, NUMINT, DATAVENC, VALOR, VALORPAGO, DESCONTO, ACRESCIMO, NUMDOC, NUMLANBCO, PgtoEscTipMov) "
                         "values (31, 3, '2026-03-05', 90, 90, 0, 0, 3, 3, '0')"));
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
    QByteArray Ler(const QString &nome)
    {
        QFile f(pasta.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The stored copy of a file; written to /tmp when there is none yet.
    void ConferirComOGuardado(const QByteArray &bytes, const QString &nome)
    {
        QFile guardado(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/banking/dados/") + nome);
        if (!guardado.open(QIODevice::ReadOnly)) {
            QFile saida(QStringLiteral("/tmp/") + nome);
            if (saida.open(QIODevice::WriteOnly))
                saida.write(bytes);
            FAIL() << "no stored file; written to /tmp/" << nome.toStdString();
        }
        EXPECT_EQ(bytes, guardado.readAll()) << bytes.toStdString();
    }
    QTemporaryDir pasta;
};

QStringList Linhas(const QByteArray &bytes)
{
    QStringList r;
    for (const QByteArray &l : bytes.split('\n'))
        if (!l.isEmpty())
            r << QString::fromLatin1(l);
    return r;
}

TEST(FormaDoPagamentoEscritural, CodigosPelaOrigemFormaECodigoDeBarras)
{
    const QString empresa = QStringLiteral("11222333000181"), outra = QStringLiteral("52998224725");
    struct Caso {
        TDadosDaForma dados;
        const char *forma, *camara, *segmento;
    };
    const Caso casos[] = {
        {{"PG", "23791900000", "5", "237", empresa, outra, "1"}, "13", "000", "O"},
        {{"PG", "34191111111", "1", "237", empresa, outra, "1"}, "31", "000", "J"},
        {{"PG", "23791900000", "1", "237", empresa, outra, "1"}, "30", "000", "J"},
        {{"PG", "23791900000", "7", "237", empresa, outra, "1"}, "30", "018", "J"},
        {{"VC", "", "4", "237", empresa, outra, "1"}, "10", "000", "A"},
        {{"PG", "", "6", "237", empresa, outra, "1"}, "02", "000", "A"},
        {{"PG", "", "3", "237", empresa, outra, "1"}, "03", "700", "A"},
        {{"VC", "", "8", "237", empresa, empresa, "1"}, "07", "018", "A"},
        {{"PG", "", "2", "237", empresa, outra, "1"}, "01", "000", "A"},
        {{"PG", "", "2", "237", empresa, empresa, "1"}, "06", "000", "A"},
        {{"PG", "", "2", "237", empresa, empresa, "2"}, "05", "000", "A"},
        {{"PG", "", "2", "237", empresa, empresa, "3"}, "00", "000", "A"},
        {{"PG", "", "5", "237", empresa, outra, "1"}, "00", "000", "A"},
        {{"PG", "", "", "237", empresa, outra, "1"}, "00", "000", "A"},
        {{"DI", "", "", "237", empresa, empresa, "1", "237", "341"}, "07", "000", "A"},
        {{"DI", "", "", "237", empresa, empresa, "1", "237", "237"}, "06", "000", "A"},
        {{"DI", "", "", "237", empresa, empresa, "2", "237", "237"}, "05", "000", "A"},
        {{"DI", "", "", "237", empresa, empresa, "", "237", "237"}, nullptr, "000", "A"},
    };
    for (const Caso &c : casos) {
        const QVariant f = FormaDePagamentoDoRegistro(c.dados);
        const std::string nome = (c.dados.Origem + u'/' + c.dados.Forma + u'/' + c.dados.CodigoDeBarras.left(3)).toStdString();
        if (c.forma)
            EXPECT_EQ(f.toString(), QString::fromLatin1(c.forma)) << nome;
        else
            EXPECT_TRUE(f.isNull()) << nome;
        EXPECT_EQ(CamaraDeCompensacao(c.dados.Origem, c.dados.Forma), QString::fromLatin1(c.camara)) << nome;
        EXPECT_EQ(SegmentoDoRegistro(c.dados.Origem, c.dados.CodigoDeBarras, c.dados.Forma), QString::fromLatin1(c.segmento)) << nome;
    }
}

TEST(FormaDoPagamentoEscritural, NomesDosArquivos)
{
    EXPECT_EQ(FormarNomeDoArquivoDePagamento(QString::fromUtf8("'PG' + Código + Data + '.REM'"), kGeracao, 12), QStringLiteral("PG01220260307.REM"));
    EXPECT_EQ(FormarNomeDoArquivoDePagamento(QString::fromUtf8("['PG' + Código + '.REM']"), kGeracao, 12), QStringLiteral("PG012.REM"));
    EXPECT_EQ(NomeDoArquivoPix(QStringLiteral("PG012.REM")), QStringLiteral("PG012X.REM"));
    EXPECT_EQ(NomeDoArquivoPix(QStringLiteral("ABCD")), QStringLiteral("XABCD"));
    const std::pair<const char *, const char *> recusas[] = {
        {"", "Expressão para formar o nome do arquivo a gerar não foi definida"},
        {"12", "Expressão para formar o nome do arquivo a gerar é inválida"},
        {"'../PG.REM'", "Expressão para formar o nome do arquivo a gerar deve dar só o nome do arquivo: '../PG.REM'"},
    };
    for (const auto &[expressao, mensagem] : recusas) {
        try {
            FormarNomeDoArquivoDePagamento(QString::fromUtf8(expressao), kGeracao, 12);
            ADD_FAILURE() << expressao;
        } catch (const EErro &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(mensagem));
        }
    }
}

TEST_F(PagamentoPorModelo, Cnab240DasLinhasDoProgramaByteAByte)
{
    ASSERT_TRUE(ModuloDados);
    const TArquivosDePagamento r = GerarArquivosPgtoEscritural(ModuloDados->Empresa, 12, kGeracao, {0});
    EXPECT_EQ(r.Normal, pasta.filePath(QStringLiteral("PG01220260307.REM")));
    EXPECT_TRUE(r.Pix.isEmpty());
    EXPECT_EQ(r.Registros, 6);
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("PG01220260307.REM")});
    const QByteArray bytes = Ler(QStringLiteral("PG01220260307.REM"));
    const QStringList linhas = Linhas(bytes);
    ASSERT_EQ(linhas.size(), 10);
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 241) << l.toStdString();  // 240 and the CR
    // the rows by payment code, favoured bank, origin, date and key
    QStringList chaves;
    for (int i = 2; i < 8; ++i)
        chaves << linhas[i].mid(15, 14);
    EXPECT_EQ(chaves, (QStringList{"00PG0000000006", "00VC0000000031", "03PG0000000004", "05DI0000000005", "30PG0000000001", "31PG0000000002"}));
    EXPECT_EQ(linhas[0].mid(91, 6), QStringLiteral("000042"));  // NUMSEQBR + 1
    EXPECT_EQ(linhas[8].mid(17, 6), QStringLiteral("000008"));
    EXPECT_EQ(linhas[9].mid(23, 6), QStringLiteral("000010"));
    ConferirComOGuardado(bytes, QStringLiteral("PG01220260307.REM"));

    EXPECT_EQ(Marcados(), 6);
    EXPECT_TRUE(Valor(QStringLiteral("select CTRLPAGESC from DOCPAG where NUMINT = 8")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from gerunibp where CODCONTA = 12 and NUMERO = 1")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select NUMSEQBR from CONTA where CODCONTA = 12")).toInt(), 42);
    EXPECT_EQ(MensagemDaGeracaoDePagamento(r), QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(r.Normal));

    // nothing left to send; an existing name is never replaced
    try {
        GerarArquivosPgtoEscritural(ModuloDados->Empresa, 12, kGeracao, {0});
        ADD_FAILURE() << "sent twice";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Não há pagamento a ser enviado"));
    }
}

TEST_F(PagamentoPorModelo, Cnab240DaFuncaoDoBancoComArquivoPix)
{
    ASSERT_TRUE(ModuloDados);
    e(QStringLiteral("update DOCPAG set qrCodePIX = '00020126580014br.gov.bcb.pix0136chave-pix' where NUMINT = 4"));
    const TArquivosDePagamento r = GerarArquivosPgtoEscritural(ModuloDados->Empresa, 12, kGeracao, {1});
    EXPECT_EQ(r.Normal, pasta.filePath(QStringLiteral("PG01220260307.REM")));
    EXPECT_EQ(r.Pix, pasta.filePath(QStringLiteral("PG01220260307X.REM")));
    EXPECT_EQ(r.Registros, 3);
    EXPECT_EQ(r.RegistrosPix, 1);
    const QByteArray normal = Ler(QStringLiteral("PG01220260307.REM")), pix = Ler(QStringLiteral("PG01220260307X.REM"));
    EXPECT_EQ(Linhas(normal).size(), 7);
    EXPECT_EQ(Linhas(pix).size(), 5);
    EXPECT_EQ(Linhas(normal)[0].mid(91, 6), QStringLiteral("000042"));
    EXPECT_EQ(Linhas(pix)[0].mid(91, 6), QStringLiteral("000043"));
    ConferirComOGuardado(normal, QStringLiteral("PG01220260307.REM.funcao"));
    ConferirComOGuardado(pix, QStringLiteral("PG01220260307X.REM"));
    // the function's rows are marked: the payables, not the instalment or the transfer
    EXPECT_EQ(Marcados(), 4);
    EXPECT_FALSE(Valor(QStringLiteral("select CTRLPAGESC from DOCPAG where NUMINT = 4")).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("select DataEnvioPgtoEsc from DOCPAGVC where Id = 31")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from gerunibp where CODCONTA = 12")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select max(NUMERO) from gerunibp where CODCONTA = 12")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select NUMSEQBR from CONTA where CODCONTA = 12")).toInt(), 43);
    EXPECT_EQ(MensagemDaGeracaoDePagamento(r), QString::fromUtf8("Arquivos '%1 e %2' foram gerados com sucesso").arg(r.Normal, r.Pix));

    // the function has nothing more; the built-in rows still do
    const TArquivosDePagamento nada = GerarArquivosPgtoEscritural(ModuloDados->Empresa, 12, kGeracao, {1});
    EXPECT_EQ(MensagemDaGeracaoDePagamento(nada), QString::fromUtf8("Nenhum documento a enviar foi encontrado"));
}

TEST_F(PagamentoPorModelo, FalhaAoMarcarNaoDeixaNadaEModeloVazioNaoMarca)
{
    ASSERT_TRUE(ModuloDados);
    TOpcoesDaGeracaoDePagamento opcoes{1};
    opcoes.AntesDoCommit = [] { throw EErro(QStringLiteral("falha de teste")); };
    EXPECT_THROW(GerarArquivosPgtoEscritural(ModuloDados->Empresa, 12, kGeracao, opcoes), EErro);
    EXPECT_EQ(Marcados(), 0);
    EXPECT_TRUE(Arquivos().isEmpty()) << Arquivos().join(u' ').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from gerunibp")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select NUMSEQBR from CONTA where CODCONTA = 12")).toInt(), 41);

    e(QStringLiteral("update CONTA set ModeloPagamentoInt = null where CODCONTA = 12"));
    try {
        GerarArquivosPgtoEscritural(ModuloDados->Empresa, 12, kGeracao, {0});
        ADD_FAILURE() << "no model";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Modelo do arquivo de remessa não foi definido"));
    }
    EXPECT_EQ(Marcados(), 0);
}

TEST_F(PagamentoPorModelo, DuasMesasParaAMesmaContaEData)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection outra(QStringLiteral("OutraMesa"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    TOpcoesDaGeracaoDePagamento opcoes{0};
    // this desk has read and laid out its rows; the other sends them all before it marks
    opcoes.AntesDeMarcar = [&] { GerarArquivosPgtoEscritural(outra, 12, kGeracao, {0}); };
    try {
        GerarArquivosPgtoEscritural(ModuloDados->Empresa, 12, kGeracao, opcoes);
        ADD_FAILURE() << "sent twice";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Pagamento PG 6 já foi enviado por outro usuário"));
    }
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("PG01220260307.REM")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from gerunibp")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select NUMSEQBR from CONTA where CODCONTA = 12")).toInt(), 42);
    EXPECT_EQ(Marcados(), 6);
}

// The bank's answer: the records sent, with its codes at 231 and the date paid.
QByteArray RetornoCnab240(const QByteArray &enviado, const QMap<QString, QByteArray> &codigos, const QString &centavoAMais = {})
{
    QList<QByteArray> linhas = enviado.split('\n');
    for (QByteArray &l : linhas) {
        if (l.size() < 240 || l[7] != '3')
            continue;
        const QString chave = QString::fromLatin1(l.mid(17, 12));
        l.replace(230, 2, codigos.value(chave, "BD"));
        if (chave == centavoAMais)
            l.replace(96, 15, QByteArray::number(l.mid(96, 15).toLongLong() + 1).rightJustified(15, '0'));
    }
    return linhas.join('\n');
}

TEST_F(PagamentoPorModelo, RetornoCnab240ConfirmaEListaOsErros)
{
    ASSERT_TRUE(ModuloDados);
    const TArquivosDePagamento r = GerarArquivosPgtoEscritural(ModuloDados->Empresa, 12, kGeracao, {0});
    const QByteArray enviado = Ler(QFileInfo(r.Normal).fileName());
    const QString retorno = pasta.filePath(QStringLiteral("PG0701.RET"));
    const auto gravar = [&](const QByteArray &bytes) {
        QFile f(retorno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // line 4 one byte too long: refused whole, nothing confirmed
    QByteArray longo = RetornoCnab240(enviado, {{"PG0000000001", "00"}});
    QList<QByteArray> partes = longo.split('\n');
    partes[3].insert(10, 'x');
    gravar(partes.join('\n'));
    TOpcoesDoRetornoDePagamento opcoes;
    opcoes.Hoje = [] { return QDate(2026, 3, 9); };
    TRetornoDePagamentos lido = ReceberRetornosDePagamento(ModuloDados->Empresa, opcoes);
    ASSERT_EQ(lido.Linhas.size(), 1u);
    EXPECT_TRUE(lido.Linhas[0].Erro.startsWith(QStringLiteral("Linha 4: "))) << lido.Linhas[0].Erro.toStdString();
    EXPECT_EQ(lido.Processados, 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where DataConfirmacaoPgtoEsc is not null")).toInt(), 0);
    EXPECT_TRUE(QFile::exists(retorno));

    // mended: PG 1 paid, PG 2 one cent off, the rest refused with the bank's code
    gravar(RetornoCnab240(enviado, {{"PG0000000001", "00"}, {"PG0000000002", "00"}, {"VC0000000031", "AN"}}, QStringLiteral("PG0000000002")));
    // the bar is sized by the file's records before it is read, and moves by them once it is
    const int registrosDoArquivo = int(QFileInfo(retorno).size() / 242);
    int contados = -1, avancados = 0;
    opcoes.Registros = [&](int n) {
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where DataConfirmacaoPgtoEsc is not null")).toInt(), 0);
        contados = n;
    };
    opcoes.Avancar = [&](int n) { avancados += n; };
    lido = ReceberRetornosDePagamento(ModuloDados->Empresa, opcoes);
    EXPECT_GE(registrosDoArquivo, 8);
    EXPECT_EQ(contados, registrosDoArquivo);
    EXPECT_EQ(avancados, registrosDoArquivo);
    opcoes.Registros = nullptr;
    opcoes.Avancar = nullptr;
    EXPECT_EQ(lido.Processados, 6);
    EXPECT_EQ(lido.Confirmados, 1);
    QStringList erros;
    for (const TLinhaDoRetornoDePagamento &l : lido.Linhas)
        erros << l.Origem + QString::number(l.IdLcto) + u':' + l.Erro;
    EXPECT_EQ(erros, (QStringList{QString::fromUtf8("PG6:BD - Inclusão efetuada"), QString::fromUtf8("VC31:AN - Valor inválido"),
                                  QString::fromUtf8("PG4:BD - Inclusão efetuada"), QString::fromUtf8("DI5:BD - Inclusão efetuada"), "PG1:",
                                  QString::fromUtf8("PG2:Valor do pagamento que é de 250,01 não confere com o valor do documento original")}));
    EXPECT_EQ(Valor(QStringLiteral("select DataConfirmacaoPgtoEsc from DOCPAG where NUMINT = 1")).toDateTime().date(), kGeracao.addDays(-2));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where DataConfirmacaoPgtoEsc is not null")).toInt(), 1);
    EXPECT_TRUE(QFile::exists(retorno));  // with errors, it stays to be read again
    // the list shows the payment as it was sent: a supplier's document and bank, the company
    // itself for a transfer, into the destination account
    {
        TPgtoEscrituralReceber janela(nullptr);
        janela.MostrarResultado(lido);
        ASSERT_EQ(janela.lstPgtos->columnCount(), 27);
        const auto coluna = [&janela](const QString &titulo) {
            for (int c = 0; c < janela.lstPgtos->columnCount(); ++c)
                if (janela.lstPgtos->headerItem()->text(c) == titulo)
                    return c;
            return -1;
        };
        const auto linha = [&janela, &coluna](const QString &origem, const QString &id) -> QTreeWidgetItem * {
            for (int i = 0; i < janela.lstPgtos->topLevelItemCount(); ++i)
                if (QTreeWidgetItem *it = janela.lstPgtos->topLevelItem(i);
                    it->text(coluna(QStringLiteral("Origem"))) == origem && it->text(coluna(QStringLiteral("Id"))) == id)
                    return it;
            return nullptr;
        };
        QTreeWidgetItem *pg1 = linha(QStringLiteral("PG"), QStringLiteral("1"));
        ASSERT_NE(pg1, nullptr);
        QStringList vistos;
        for (const char *t : {"Série", "Dg", "Código", "Sacador avalista", "CNPJ ou CPF", "CEP", "Banco", "Agência", "Conta", "Tipo da conta"})
            vistos << pg1->text(coluna(QString::fromUtf8(t)));
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("A"), QStringLiteral("N"), QString::fromLatin1(kBoleto237), QStringLiteral("Sacador Um"),
                                       QStringLiteral("11222333000181"), QStringLiteral("01001-000"), QStringLiteral("237"), QStringLiteral("4321"),
                                       QStringLiteral("0076543"), QStringLiteral("1")}));
        QTreeWidgetItem *di5 = linha(QStringLiteral("DI"), QStringLiteral("5"));
        ASSERT_NE(di5, nullptr);
        vistos.clear();
        for (const char *t : {"CNPJ ou CPF", "Nome", "Banco", "Agência", "Conta", "Tipo da conta", "Desconto", "Valor"})
            vistos << di5->text(coluna(QString::fromUtf8(t)));
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("11222333000181"), QStringLiteral("Empresa Exemplo"), QStringLiteral("237"),
                                       QStringLiteral("4321"), QStringLiteral("55555"), QStringLiteral("2"), QStringLiteral("0,00"),
                                       QStringLiteral("300,00")}));
    }
    EXPECT_EQ(TextoFinalDoRetornoDePagamento(lido),
              QString::fromUtf8("Foram processados 6 registros de pagamento, 1 confirmados. Arquivo(s) analisado(s): PG0701.RET"));

    // read again once the bank pays the rest: PG 1 is listed with its first date and the file moves
    gravar(RetornoCnab240(enviado, {{"PG0000000001", "00"}, {"PG0000000002", "00"}, {"VC0000000031", "00"}, {"PG0000000006", "00"},
                                    {"PG0000000004", "00"}, {"DI0000000005", "00"}}));
    lido = ReceberRetornosDePagamento(ModuloDados->Empresa, opcoes);
    EXPECT_EQ(lido.Confirmados, 5);
    for (const TLinhaDoRetornoDePagamento &l : lido.Linhas)
        EXPECT_TRUE(l.Erro.isEmpty()) << l.Erro.toStdString();
    EXPECT_FALSE(QFile::exists(retorno));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QString::fromUtf8("Histórico/PG0701.RET"))));
    EXPECT_EQ(Marcados(), 6);
    EXPECT_EQ(TextoFinalDoRetornoDePagamento(ReceberRetornosDePagamento(ModuloDados->Empresa, opcoes)),
              QString::fromUtf8("Não há retorno de pagamento escritural a ser processado"));

    // a format whose record length is 0 stops the run before any file is read
    gravar(RetornoCnab240(enviado, {}));
    e(QString::fromUtf8("update CONTA set FormatoRetPagamentoInt = 'TamanhoDoRegistro=0' where CODCONTA = 12"));
    try {
        ReceberRetornosDePagamento(ModuloDados->Empresa, opcoes);
        ADD_FAILURE() << "read with no record length";
    } catch (const EErro &erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()), QString::fromUtf8("Tamanho do registro deve ser maior que zero. Conta: 12 - Bradesco"));
    }
    EXPECT_TRUE(QFile::exists(retorno));
}

}

namespace {

TEST_F(PagamentoPorModelo, PendenciasDaContaEJanelas)
{
    ASSERT_TRUE(ModuloDados);
    GerarArquivosPgtoEscritural(ModuloDados->Empresa, 12, kGeracao, {0});
    EXPECT_TRUE(PesquisarPendenciasDaConta(ModuloDados->Empresa, 20, kGeracao).empty());
    EXPECT_TRUE(PesquisarPendenciasDaConta(ModuloDados->Empresa, 12, kGeracao.addDays(-1)).empty());

    TPgtoEscrituralPendencias janela(nullptr);
    EXPECT_TRUE(janela.lblAlterarTodas->isHidden());
    janela.edtAte->setText(kGeracao.toString(QStringLiteral("dd/MM/yyyy")));
    janela.edtConta->setText(QStringLiteral("12"));
    janela.Pesquisar();
    ASSERT_EQ(janela.Pendencias.size(), 6u);
    int pg1 = -1;
    for (int i = 0; i < 6; ++i)
        if (janela.Pendencias[size_t(i)].Pagamento.Origem == u"PG" && janela.Pendencias[size_t(i)].Pagamento.IdLcto == 1)
            pg1 = i;
    ASSERT_GE(pg1, 0);
    // a click on "Valor pago" orders by it, then by the send date; the filter narrows the next
    // search, still in that order
    const auto valores = [&] {
        QStringList v;
        for (const TPendenciaDePagamento &p : janela.Pendencias)
            v << p.Pagamento.Origem + QString::number(p.Pagamento.IdLcto) + u'=' + QString::number(p.Pagamento.Valor);
        return v;
    };
    EXPECT_EQ(janela.grdDocumentos->headerItem()->text(9), QStringLiteral("Valor pago"));
    janela.PesquisarPelaColuna(9);
    EXPECT_EQ(janela.Ordem, QStringLiteral("Valor"));
    EXPECT_EQ(valores(), (QStringList{"PG6=10", "PG4=80", "VC31=90", "PG1=100", "PG2=250", "DI5=300"}));
    EXPECT_NE(janela.grdDocumentos->headerItem()->background(9), janela.grdDocumentos->headerItem()->background(6));
    // the row of the instalment shows its document's value, its due date and its favoured
    QTreeWidgetItem *parcela = janela.grdDocumentos->topLevelItem(2);
    EXPECT_EQ(QStringList({parcela->text(2), parcela->text(6), parcela->text(9), parcela->text(11), parcela->text(13), parcela->text(16)}),
              (QStringList{"31", FormatarMoeda(90), FormatarMoeda(90), "05/03/2026", "Fornecedor Boleto", "VC"}));
    janela.Filtro = QStringLiteral("Nome: Fornecedor Boleto");
    janela.Pesquisar();
    EXPECT_EQ(valores(), (QStringList{"VC31=90", "PG1=100", "PG2=250"}));
    janela.Filtro.clear();
    janela.Pesquisar();
    ASSERT_EQ(janela.Pendencias.size(), 6u);
    for (int i = 0; i < 6; ++i)
        if (janela.Pendencias[size_t(i)].Pagamento.Origem == u"PG" && janela.Pendencias[size_t(i)].Pagamento.IdLcto == 1)
            pg1 = i;
    // an order that is not one of the columns is refused before any statement runs
    EXPECT_THROW(PesquisarPendencias(ModuloDados->Empresa, 12, kGeracao, {}, QStringLiteral("Valor]; delete from DOCPAG; --")), EErro);
    // a new inclusion: "0" and no send date, so the next file sends it again
    janela.DefinirTipoDaLinha(pg1, QStringLiteral("N"));
    EXPECT_TRUE(janela.btnAplicar->isEnabled());
    janela.Aplicar();
    EXPECT_EQ(Valor(QStringLiteral("select PgtoEscTipMov from DOCPAG where NUMINT = 1")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(Valor(QStringLiteral("select CTRLPAGESC from DOCPAG where NUMINT = 1")).isNull());
    EXPECT_EQ(Marcados(), 5);
    // the day's first file not yet taken by the bank is never replaced by the second
    try {
        GerarArquivosPgtoEscritural(ModuloDados->Empresa, 12, kGeracao, {0});
        ADD_FAILURE() << "file replaced";
    } catch (const EErro &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8("já existe e não será substituído"))) << e.what();
    }
    EXPECT_EQ(Marcados(), 5);
    QFile::rename(pasta.filePath(QStringLiteral("PG01220260307.REM")), pasta.filePath(QStringLiteral("enviado.REM")));
    const TArquivosDePagamento r = GerarArquivosPgtoEscritural(ModuloDados->Empresa, 12, kGeracao, {0});
    EXPECT_EQ(r.Registros, 1);
    EXPECT_EQ(Valor(QStringLiteral("select max(NUMERO) from gerunibp where CODCONTA = 12")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select NUMSEQBR from CONTA where CODCONTA = 12")).toInt(), 43);

    // the next window opens with the filter, the sort column and the size this one was left with
    {
        auto fechada = std::make_unique<TPgtoEscrituralPendencias>(nullptr);
        fechada->Filtro = QStringLiteral("Nome: Fornecedor TED");
        fechada->Ordem = QStringLiteral("Valor");
        fechada->resize(640, 300);
    }
    TPgtoEscrituralPendencias outra(nullptr);
    EXPECT_EQ(outra.Filtro, QStringLiteral("Nome: Fornecedor TED"));
    EXPECT_EQ(outra.Ordem, QStringLiteral("Valor"));
    EXPECT_EQ(outra.size(), QSize(640, 300));
    outra.Filtro.clear();
    outra.Ordem.clear();
    janela.Ordem.clear();
}

TEST_F(PagamentoPorModelo, DialogoDoEnvioPedeContaEData)
{
    ASSERT_TRUE(ModuloDados);
    CriarMDConsultas();
    // freed with this company, before the next test's
    struct Liberar {
        ~Liberar() { LiberarMDConsultas(); }
    } liberar;
    // an account made after the lookups opened is offered too
    e(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (30, 'Conta nova')"));
    TPgtoEscrituralDadosEnvio d(nullptr);
    // the typed code shows its account, and the lookup's menu opens the account query and editor
    d.edtConta->setText(QStringLiteral("20"));
    EXPECT_EQ(d.cbxConta->currentText(), QString::fromUtf8("Bradesco aplicação"));
    EXPECT_EQ(d.cbxConta->Valor().toInt(), 20);
    EXPECT_EQ(d.cbxConta->MenuLookup, QStringLiteral("TabelaContaCorrenteConsulta"));
    EXPECT_EQ(d.edtConta->MenuInsert, QStringLiteral("TabelaContaCorrenteEdicao"));
    d.cbxConta->setCurrentIndex(d.cbxConta->findText(QStringLiteral("Bradesco")));
    EXPECT_EQ(d.Conta(), 12);
    d.edtConta->setText(QStringLiteral("30"));
    EXPECT_EQ(d.cbxConta->currentText(), QStringLiteral("Conta nova"));
    d.edtConta->setText(QString());
    EXPECT_FALSE(d.Conferir());
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Todos os dados devem ser informados")));
    d.edtConta->setText(QStringLiteral("abc"));
    EXPECT_TRUE(d.Conferir());
    EXPECT_EQ(d.Conta(), 0);
    // account 0 selects nothing
    try {
        GerarArquivosPgtoEscritural(ModuloDados->Empresa, d.Conta(), d.Data(), {0});
        ADD_FAILURE() << "account 0";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Não há pagamento a ser enviado"));
    }
}

}

#include "banking/cobranca/CartaCobranca.h"

namespace {

// The letter lists the customers' open receivables due up to the day chosen, each with its own charge.
TEST_F(PagamentoPorModelo, CartaDeCobrancaDosVencidosAteOData)
{
    ASSERT_TRUE(ModuloDados);
    e(QString::fromUtf8("insert into \"Cobrança\" (\"id_cobrança\", \"Código\", \"Descrição\", Turma) values (7, 'MAR', 'Mensalidade de março', 'T1')"));
    e(QStringLiteral("insert into CLIENTE (CLIENTE, ENDCOB) values (1, 'Rua da Cobranca, 5')"));
    db::Params p;
    p.add(db::Param(QStringLiteral("A"))).setValue(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    p.add(db::Param(QStringLiteral("B"))).setValue(QDateTime(QDate(2026, 3, 11), QTime(0, 0)));
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCREC (NUMINT, CLIENTE, CODDOC, NUMDOC, VALOR, DATAVENC, SITPGTO, \"Cobrança\") values "
                                                   "(1, 1, 'DUP', 101, 50, :A, 'P', 7), (2, 1, 'DUP', 102, 60, :B, 'P', null), "
                                                   "(3, 2, 'DUP', 103, 70, :A, 'Q', null)"),
                                 p);
    TCartaCobranca janela(nullptr);
    janela.edtVencidosAte->setDate(QDate(2026, 3, 10));
    TCartaCobrancaVisualizacao tela(nullptr);
    tela.Documentos.paramByName(QStringLiteral("DataBase")).setValue(QDateTime(QDate(2026, 3, 11), QTime(0, 0)));
    tela.Documentos.open();
    QStringList linhas;
    for (; !tela.Documentos.eof(); tela.Documentos.next()) {
        tela.Clientes.close();
        tela.Clientes.open();
        const auto t = [&](const char *c) { return tela.Documentos.fieldByName(QString::fromUtf8(c)).asString().trimmed(); };
        linhas << QStringList{t("Chave"), t("Nome do Cliente"), t("Código da cobrança"), t("ENDCOB"),
                              tela.Clientes.fieldByName(QStringLiteral("Nome do Cliente")).asString()}
                      .join(u'|');
    }
    EXPECT_EQ(linhas, QStringList{QString::fromUtf8("1|Fornecedor Boleto|MAR|Rua da Cobranca, 5|Fornecedor Boleto")});
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Vencidos até: 10/03/2026"));
}

}

namespace {

// The designer of the account's model offers the header's and the rows' fields by both names.
// The payment return is read as a collection return is: LF or CR LF throughout (a mix refused),
// control and zero bytes refused with their line, and the trailer its model has required.
TEST(RetornoDePagamentoPorModelo, LinhasControleETrailer)
{
    TConfiguracaoDeRetorno c;
    c.Conta = 12;
    c.NomeBanco = QStringLiteral("Banco Doze");
    c.Erros = QStringLiteral("01=Um");
    c.Formato = QString::fromUtf8("TamanhoDoRegistro=12\nHeader=COPY(Linha, 1, 1)::0\nHeaderDeLote='N'\nTrailerDeLote='N'\n"
                                  "Trailer=COPY(Linha, 1, 1)::9\nLinhaComRetorno=COPY(Linha, 1, 1)::1\nOrigem='PG'\n"
                                  "IdLcto=COPY(Linha, 2, 3)\nValorPagamento=COPY(Linha, 5, 4)\nTipoMovimento='0'\n"
                                  "PagamentoEfetuado='S'\nDataPagamento='00000000'\nQuantidadeDeRegistros=COPY(Linha, 2, 3)\n"
                                  "ValorTotalDosRegistros=COPY(Linha, 5, 4)\n");
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        const char *recusa;
    };
    const QByteArray h = "0           ", a = "10010010    ", b = "10020005    ", t = "90040015    ";
    const Caso casos[] = {
        {"CR LF", h + "\r\n" + a + "\r\n" + b + "\r\n" + t + "\r\n", nullptr},
        {"LF", h + "\n" + a + "\n" + b + "\n" + t + "\n", nullptr},
        {"misturado", h + "\n" + a + "\r\n" + b + "\n" + t + "\n", "Linha 2: "},
        {"byte zero", h + "\r\n" + QByteArray("1001\0" "010    ", 12) + "\r\n" + b + "\r\n" + t + "\r\n",
         "Linha 2: caractere de controle (código 0) na posição 5"},
        {"sem trailer", h + "\r\n" + a + "\r\n" + b + "\r\n", "Linha 4: o arquivo termina sem o registro trailer"},
        {"total errado", h + "\r\n" + a + "\r\n" + b + "\r\n" + "90040016    " + "\r\n", "Linha 4: o trailer informa o valor total de 16,00"},
        {"contagem errada", h + "\r\n" + a + "\r\n" + b + "\r\n" + "90050015    " + "\r\n", "Linha 4: o trailer informa 5 registros"},
    };
    QTemporaryDir pasta;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const QString caminho = pasta.filePath(QStringLiteral("r.RET"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(k.conteudo);
        f.close();
        TFormatoDeRetorno formato(c);
        try {
            const auto detalhes = ConferirRetornoDePagamento(formato, caminho);
            EXPECT_EQ(k.recusa, nullptr);
            ASSERT_EQ(detalhes.size(), 2u);
            EXPECT_EQ(detalhes[1].IdLcto, 2);
            EXPECT_DOUBLE_EQ(detalhes[1].Valor, 5);
        } catch (const EErro &e) {
            ASSERT_NE(k.recusa, nullptr) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8(k.recusa))) << e.Mensagem().toStdString();
        }
    }
}

TEST(FormaDoPagamentoEscritural, DadosDoDesenhoDoModelo)
{
    TPgtoEscrituralGerar tela;
    report::ReportDataset *header = tela.Relatorio.findDataset(QStringLiteral("Header"));
    report::ReportDataset *registro = tela.Relatorio.findDataset(QStringLiteral("frpRegistro"));
    ASSERT_NE(header, nullptr);
    ASSERT_NE(registro, nullptr);
    EXPECT_EQ(header->fieldNames(), CamposDoHeaderDePagamento());
    EXPECT_EQ(registro->fieldNames().size(), 57);
    EXPECT_TRUE(registro->fieldNames().contains(QStringLiteral("CB - Campo livre")));
    EXPECT_TRUE(registro->isEmpty());
}

}
