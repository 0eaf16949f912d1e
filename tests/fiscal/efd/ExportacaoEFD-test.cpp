// The EFD ICMS/IPI file of a branch and period from a real company database: the refusals in
// their order, a period without movement and one of sales and purchases byte for byte, the
// layout versions, the occurrences and the answer No, a database error, a cancel and a folder
// that cannot be written leaving no file, two branches at once on two connections, and the
// window's remembered options.
#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/JanelaExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/ModuloConectado.h"
#include "../sintegra/ArquivoGerado.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace fiscal::efd;
using namespace arquivo_gerado;

// Until the apuração's own tables are in the company schema, the run reads them as the editor
// will keep them; a schema that has them is left as it is.
void TabelasDaApuracao(db::Connection &c)
{
    if (db::Catalog(c).findTable(QString::fromUtf8("ApuraçãoICMSEFD")))
        return;
    for (const char *sql : {
             "create table [ApuraçãoICMSEFD] ([NumApuração] int not null primary key, Filial varchar(3), DataInicial datetime, DataFinal datetime, "
             "SaldoCredorAnterior float)",
             "create table [ApuraçãoICMSEFDIT] ([NumApuraçãoIT] int not null primary key, [NumApuração] int, CodAjuste varchar(8), "
             "ComplementoAjuste varchar(100), ValorAjuste float)",
             "create table [ApuraçãoICMSEFDITValDec] (ID int not null primary key, [NumApuração] int, CodInfoAdicional varchar(8), "
             "[DescriçãoComplementar] varchar(100), Valor float)",
         })
        c.execute(QString::fromUtf8(sql));
}

// The production orders are kept outside this program; a schema that has them is left as it is.
void TabelasDoBlocoK(db::Connection &c)
{
    if (db::Catalog(c).findTable(QStringLiteral("BlocoK")))
        return;
    for (const char *sql : {"create table BlocoK (id int not null primary key, DataIni datetime, DataFim datetime, Local varchar(3))",
                            "create table EntradasBlocoK (id int not null primary key, idBlocoK int, Numint int)",
                            "create table SaidasBlocoK (id int not null primary key, idBlocoK int, Numint int)"})
        c.execute(QString::fromUtf8(sql));
}

class ExportacaoEFD : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ESTADO, CIDADE, ENDERECO, NUMERO, BAIRRO, PAIS) values "
                 "(7, 'Fornecedora Sete', '11222333000181', '0620001234', 'SP', 'São Paulo', 'Rua Um|Dois', '10', 'Sé', 'Brasil'), "
                 "(8, 'Maria Cliente', '12345678909', '', 'MG', 'Belo Horizonte', 'Rua B', '2', 'Centro', 'Brasil'), "
                 "(9, 'Carla Contadora', '98765432100', '', 'MG', 'Belo Horizonte', 'Rua C', '3', 'Funcionários', 'Brasil')",
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NF', 'Nota fiscal', '01'), ('NFE', 'Nota fiscal eletrônica', '55')",
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG'), (3550308, 'São Paulo', 'SP')",
                 "insert into [País] ([Código], Nome) values (1058, 'Brasil')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, Fantasia, ESTAB, INCEST, ENDERECO, NUMERO, COMPLEMENT, BAIRRO, CEP, CIDADE, ESTADO, TELEFONE, "
                 "PerfilEFD, AtividadeEFD) values "
                 "('01', 'Matriz', 'Peças|Matriz', '000191', '0623079040081', 'Rua dos Goitacazes', '15', 'Sala 2', 'Centro', '30190050', "
                 "'Belo Horizonte', 'MG', '3132101000', 'A', '1'), "
                 "('02', 'Filial Dois', '', '000272', '1860001230099', 'Avenida João César', '400', '', 'Industrial', '32210000', 'Belo Horizonte', "
                 "'MG', '', 'A', '0')",
                 "update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Comércio de Peças Ltda'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Loja', '02')",
                 "insert into UNIDADE (CODIGO, DESCRICAO) values ('UN', 'Unidade'), ('CX', 'Caixa')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        TabelasDaApuracao(ModuloDados->Empresa);
        opcoes.Filial = QStringLiteral("01");
        opcoes.DataIni = QDate(2026, 3, 1);
        opcoes.DataFim = QDate(2026, 3, 31);
        opcoes.Contabilista = QStringLiteral("9");
        opcoes.CRC = QStringLiteral("MG-012345/O");
        opcoes.Arquivo = pasta.filePath(QStringLiteral("EFD.TXT"));
    }

    void Apuracao(const QString &filial, const QDate &inicio, const QDate &fim, int numero, double saldoAnterior = 0)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("insert into [ApuraçãoICMSEFD] ([NumApuração], Filial, DataInicial, DataFinal, SaldoCredorAnterior) "
                                   "values (:N, :F, :I, :Fim, :S)"));
        d.paramByName(QStringLiteral("N")).setValue(numero);
        d.paramByName(QStringLiteral("F")).setValue(filial);
        d.paramByName(QStringLiteral("I")).setValue(QDateTime(inicio, QTime(0, 0)));
        d.paramByName(QStringLiteral("Fim")).setValue(QDateTime(fim, QTime(0, 0)));
        d.paramByName(QStringLiteral("S")).setValue(saldoAnterior);
        d.execSQL();
    }

    // Branch 01 in March 2026: a purchase of two items from a company, a sale by NF-e to a person
    // (of own issue: no items written) with an observation and its adjustment, a cancelled NF-e,
    // a denied one and one of series 890. Branch 02: one sale.
    void Movimento()
    {
        for (const char *sql : {
                 "insert into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, ICMS, CST_PISEntrada, CST_COFINSEntrada, CST_PIS, CST_COFINS, "
                 "ItemListaServiço, TipoItemEFD) values "
                 "(10, 'Parafuso sextavado M8', 'UN', '00', '73181500', '0', 18, '50', '50', '01', '01', '7.02', '00'), "
                 "(11, 'Arruela lisa 8 mm', 'CX', '00', '', '0', 18, '50', '50', '01', '01', NULL, '00')",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM, ChaveNFE) values "
                 "(1, 'Entrada', 'E', 7, '001', '01', '2026-03-02 00:00:00', '2026-03-03 00:00:00', 200, 200, 'P', 'NF', 4512, '1', '1102', 200, 18, "
                 "36, NULL)",
                 "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICMS, CODFIS, CODICMS, CST_PIS, CST_COFINS, "
                 "BasePIS, AlíquotaPIS, PIS, BaseCOFINS, AlíquotaCOFINS, COFINS) values "
                 "(1, 1, 10, 2, 50, 0, 18, 50, 9, '1102', '00', '50', '50', 50, 1.65, 0.83, 50, 7.6, 3.8), "
                 "(1, 2, 10, 2, 50, 0, 18, 50, 9, '1102', '00', '50', '50', 50, 1.65, 0.83, 50, 7.6, 3.8)",
                 "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values "
                 "(501, '5', '31260312345678000191550010000021231000021230'), (502, '7', '31260312345678000191550010000021241000021240')",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM, RESPFRETE, ID_DADOSNFE) values "
                 "(2, 'Venda', 'S', 8, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 80, 80, 'P', 'NFE', 2123, '1', '5102', 80, 18, "
                 "14.4, 0, 501), "
                 "(3, 'Venda', 'S', 8, '001', '01', '2026-03-11 00:00:00', '2026-03-11 00:00:00', 40, 40, 'C', 'NFE', 2124, '1', '5102', 40, 18, "
                 "7.2, 0, NULL), "
                 "(4, 'Venda', 'S', 8, '001', '01', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 40, 40, 'P', 'NFE', 2125, '1', '5102', 40, 18, "
                 "7.2, 0, 502), "
                 "(5, 'Venda', 'S', 8, '001', '01', '2026-03-13 00:00:00', '2026-03-13 00:00:00', 20, 20, 'P', 'NFE', 7, '890', '5102', 20, 18, "
                 "3.6, 0, NULL), "
                 "(6, 'Venda', 'S', 8, '002', '02', '2026-03-14 00:00:00', '2026-03-14 00:00:00', 70, 70, 'P', 'NFE', 77, '1', '5102', 70, 18, "
                 "12.6, 0, NULL)",
                 "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICM, CODFIS, CODICMS) values "
                 "(2, 21, 11, 4, 20, 0, 18, 20, 3.6, '5102', '00'), (3, 31, 11, 2, 20, 0, 18, 20, 3.6, '5102', '00'), "
                 "(4, 41, 11, 2, 20, 0, 18, 20, 3.6, '5102', '00'), (5, 51, 11, 1, 20, 0, 18, 20, 3.6, '5102', '00'), "
                 "(6, 61, 10, 1, 70, 0, 18, 70, 12.6, '5102', '00')",
                 "insert into OBSERV (CODOBS, DESCOBS) values ('OB1', 'Crédito presumido|art. 75')",
                 "insert into [ObservaçãoFiscalREC] (NUMINT, [Observação], CodAjuste, BaseICMS, [AlíquotaICMS], ValorICMS, ValorOutros, ItemNumref, "
                 "[ComplementoObservação], ComplementoAjuste) values (2, 'OB1', 'MG10000001', 80, 18, 1.5, 0, 11, 'Lei 1', 'Presumido')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    TResultadoEFD Executar(const TOpcoesEFD &o, TAcompanhamentoEFD *a = nullptr, bool sim = true)
    {
        return ExecutarExportacaoEFD(ModuloDados->Empresa, o, a, [sim](const QStringList &) { return sim; });
    }

    QTemporaryDir pasta;
    TOpcoesEFD opcoes;
};

TEST_F(ExportacaoEFD, RecusasNaOrdemCadaUmaSozinha)
{
    Apuracao(QStringLiteral("01"), QDate(2026, 3, 1), QDate(2026, 3, 30), 1);
    TOpcoesEFD o = opcoes;
    o.Filial.clear();
    o.DataIni = QDate();
    EXPECT_EQ(Executar(o).mensagem, QStringLiteral("Filial deve ser informada"));
    o.Filial = QStringLiteral("01");
    EXPECT_EQ(Executar(o).mensagem, QString::fromUtf8("Período deve ser informado"));
    o.DataIni = opcoes.DataIni;
    const TResultadoEFD r = Executar(o);
    EXPECT_EQ(r.desfecho, TDesfechoEFD::Recusado);
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Os dados da Apuração do ICMS desta filial para este período não foram encontrados"))
        << "only the end date differs";
    Apuracao(QStringLiteral("01"), QDate(2026, 3, 1), QDate(2026, 3, 31), 2);
    o.Arquivo = pasta.filePath(QStringLiteral("falta/EFD.TXT"));
    EXPECT_TRUE(Executar(o).mensagem.startsWith(QString::fromUtf8("A pasta do arquivo a gerar não existe"))) << "checked before the run";
    EXPECT_FALSE(QFile::exists(o.Arquivo));
}

TEST_F(ExportacaoEFD, PeriodoSemMovimento)
{
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1, 12.5);
    const TResultadoEFD r = Executar(opcoes);
    ASSERT_EQ(r.desfecho, TDesfechoEFD::Gerado) << r.ocorrencias.join(u'\n').toStdString();
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(opcoes.Arquivo));
    const QByteArray bytes = Ler(opcoes.Arquivo);
    const QStringList linhas = LinhasDoArquivo(bytes);
    EXPECT_TRUE(linhas.contains(QStringLiteral("|C001|1|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|C990|2|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|B001|1|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9999|%1|").arg(linhas.size())));
    int linhas9900 = 0;
    for (const QString &l : linhas)
        linhas9900 += l.startsWith(QStringLiteral("|9900|"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|9900|%1|").arg(linhas9900)));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    CompararComEsperado(bytes, "EFDSemMovimento.txt");
}

TEST_F(ExportacaoEFD, VersaoDoLeiauteDe2012)
{
    for (const auto &[inicio, fim, versao] : {std::tuple{QDate(2012, 6, 1), QDate(2012, 6, 30), "005"}, std::tuple{QDate(2012, 7, 1), QDate(2012, 7, 31), "006"}}) {
        Apuracao(QStringLiteral("01"), inicio, fim, inicio.month());
        TOpcoesEFD o = opcoes;
        o.DataIni = inicio;
        o.DataFim = fim;
        ASSERT_EQ(Executar(o).desfecho, TDesfechoEFD::Gerado);
        const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_TRUE(linhas.first().startsWith(QStringLiteral("|0000|%1|0|").arg(QString::fromLatin1(versao)))) << linhas.first().toStdString();
        EXPECT_FALSE(linhas.contains(QStringLiteral("|B001|1|"))) << "no block B before 2019";
        if (inicio.month() == 7)
            CompararComEsperado(Ler(o.Arquivo), "EFDJulho2012.txt");
    }
}

// A start past the COD_VER table still writes the last version, but the run lists it, so the
// operator is asked before the file is saved; the table's last year asks nothing.
TEST_F(ExportacaoEFD, VersaoDoLeiauteAlemDaTabela)
{
    const QString ocorrencia = QString::fromUtf8("A versão do leiaute para o período iniciado em 01/01/2027 não está na tabela; o arquivo leva a versão 019.");
    struct Caso {
        QDate inicio;
        TDesfechoEFD desfecho;
    };
    for (const Caso &c : {Caso{QDate(2026, 12, 1), TDesfechoEFD::Gerado}, Caso{QDate(2027, 1, 1), TDesfechoEFD::GeradoComErros}}) {
        TOpcoesEFD o = opcoes;
        o.DataIni = c.inicio;
        o.DataFim = c.inicio.addMonths(1).addDays(-1);
        Apuracao(QStringLiteral("01"), o.DataIni, o.DataFim, c.inicio.year() * 100 + c.inicio.month());
        const TResultadoEFD r = Executar(o);
        ASSERT_EQ(r.desfecho, c.desfecho) << r.mensagem.toStdString() << r.ocorrencias.join(u'\n').toStdString();
        EXPECT_EQ(r.ocorrencias.contains(ocorrencia), c.desfecho == TDesfechoEFD::GeradoComErros) << r.ocorrencias.join(u'\n').toStdString();
        const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_TRUE(linhas.first().startsWith(QStringLiteral("|0000|019|0|"))) << linhas.first().toStdString();
    }
    opcoes.DataIni = QDate(2027, 2, 1);
    opcoes.DataFim = QDate(2027, 2, 28);
    opcoes.Arquivo = pasta.filePath(QStringLiteral("Fevereiro2027.txt"));
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 3);
    const TResultadoEFD r = Executar(opcoes, nullptr, false);
    EXPECT_EQ(r.desfecho, TDesfechoEFD::NaoGerado) << "declined: nothing saved";
    EXPECT_FALSE(QFile::exists(opcoes.Arquivo));
}

TEST_F(ExportacaoEFD, VendasECompras)
{
    Movimento();
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1, 10);
    const TResultadoEFD r = Executar(opcoes);
    ASSERT_NE(r.desfecho, TDesfechoEFD::Recusado) << r.mensagem.toStdString();
    const QByteArray bytes = Ler(opcoes.Arquivo);
    const QStringList linhas = LinhasDoArquivo(bytes);
    // every line has its record's fields for the period
    for (const QString &l : linhas) {
        const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
        EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), opcoes.DataIni)) << l.toStdString();
    }
    const auto linha = [&linhas](const QString &inicio) {
        for (const QString &l : linhas)
            if (l.startsWith(inicio))
                return l;
        return QString();
    };
    EXPECT_EQ(linha(QStringLiteral("|C100|1|0||55|02|001|2124|")), QStringLiteral("|C100|1|0||55|02|001|2124|") + QString(21, u'|'))
        << "a cancelled note: 8 fields, then 20 empty";
    EXPECT_FALSE(linha(QStringLiteral("|C100|1|0||55|04|001|2125|")).isEmpty()) << "a denied NF-e";
    EXPECT_FALSE(linha(QStringLiteral("|C100|1|0|8|55|08|890|7||13032026|")).isEmpty()) << "series 890";
    EXPECT_TRUE(linha(QStringLiteral("|C100|1|0|8|55|00|001|2123|")).contains(QStringLiteral("|80|0|0|0|80|2|"))) << "RESPFRETE 0 is 2";
    EXPECT_FALSE(linha(QStringLiteral("|0150|7|Fornecedora Sete|1058|11222333000181||")).isEmpty());
    EXPECT_TRUE(linha(QStringLiteral("|0150|7|")).contains(QStringLiteral("Rua Um/Dois"))) << "the writer escapes every text";
    EXPECT_TRUE(linha(QStringLiteral("|0200|10|")).contains(QStringLiteral("|702|"))) << "service code without dots";
    EXPECT_TRUE(linha(QStringLiteral("|0005|")).startsWith(QStringLiteral("|0005|Peças/Matriz|")));
    EXPECT_FALSE(linha(QStringLiteral("|0460|OB1|Crédito presumido/art. 75|")).isEmpty()) << "block 0 names the observation C195 uses";
    EXPECT_EQ(linha(QStringLiteral("|E110|")), QStringLiteral("|E110|18|0|0|0|36|1,5|0|0|10|0|0|0|29,5|0|"))
        << "the cancelled and the denied note count nowhere";
    EXPECT_TRUE(bytes.endsWith("|\r\n"));
    CompararComEsperado(bytes, "EFDComMovimento.txt");
}

// The complements of a note: its information with what it refers to, a purchase's import and
// invoice with every open instalment in due-date order, a sale's carrier; an NF-e of own issue
// has none of them.
TEST_F(ExportacaoEFD, ComplementosDasNotas)
{
    Movimento();
    for (const char *sql : {
             "update DOCPAG set CODOBS = 'OB1', ComplementoCodobs = 'Pedido|12', [TipoDocImportação] = '0', [DocumentoImportação] = 'DI-2026/1', "
             "[PISImportação] = 3.3, [COFINSImportação] = 15.2, ACRDraw = 'AC77', FATURA = 900, DATAVENC = '2026-01-10 00:00:00', VALOR = 100 "
             "where NUMINT = 1",
             "insert into FATURAPG (FATURA, VALOR, [TipoTítulo], [DescriçãoOutros]) values (900, 300, '00', 'Duplicata')",
             // the nature of operation of the purchase's item, described by 0400; one never named is not
             "insert into [NaturezaOperação] (COD_NAT, DESCR_NAT) values (3, 'Compra para comercialização'), (4, 'Outra')",
             "update DOCPAGIT set [NaturezaOperaçãoEFD] = 3 where NUMINT = 1",
             // the invoice's other documents, outside the period: two equal instalments and a transferred one
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, FATURA, DATAVENC, VALOR) values "
             "(91, 'Entrada', 'E', 7, '002', '02', '2025-12-01 00:00:00', '2025-12-01 00:00:00', 100, 'P', 900, '2026-05-02 00:00:00', 100), "
             "(92, 'Entrada', 'E', 7, '002', '02', '2025-12-01 00:00:00', '2025-12-01 00:00:00', 100, 'P', 900, '2026-05-02 00:00:00', 100), "
             "(93, 'Entrada', 'E', 7, '002', '02', '2025-12-01 00:00:00', '2025-12-01 00:00:00', 100, 'T', 900, '2026-03-02 00:00:00', 100)",
             "insert into ProcessoRefPAG (NUMINT, [Número], Origem) values (1, 'P-1', '1'), (1, 'P-1', '1'), (1, 'P-2', '9')",
             "insert into DocArrecadRefPAG (NUMINT, Modelo, UF, [Número], [CodAutenticação], [Valor Total], Vencimento, Pagamento) values "
             "(1, '0', 'MG', 'DA-5', 'AUT9', 12.5, '2026-03-20 00:00:00', '2026-03-19 00:00:00')",
             "insert into DocFiscalRefPAG (NUMINT, [Operação], IndEmitente, NumEmitente, CodDocFiscal, [Série], [Subsérie], [Número], [Emissão], CHV_DOCe) "
             "values (1, '0', '1', 7, '01', '1', NULL, 4400, '2026-02-11 00:00:00', NULL)",
             "insert into CupomFiscalRefPAG (NUMINT, CodDocFiscal, ECF_FAB, ECF_CX, [Número], [Emissão]) values "
             "(1, '2D', 'BE0501', 2, 315, '2026-02-12 00:00:00')",
             // the NF-e of own issue keeps its information code and its process to itself; the
             // cancelled note's item names a nature that nothing else names
             "insert into OBSERV (CODOBS, DESCOBS) values ('OB2', 'Informação da NF-e')",
             "update DOCREC set CODOBS = 'OB2' where NUMINT = 2",
             "update DOCRECIT set [NaturezaOperaçãoEFD] = 4 where NUMINT = 3",
             "insert into ProcessoRefREC (NUMINT, [Número], Origem) values (2, 'P-9', '1')",
             // a model 01 sale by road with its carrier, one with a carrier but no information code
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, SERDOC, "
             "CODFIS, BASECALC, ALIQICMS, ICM, CODOBS, VIATRANSP, TRANSPORTE, PLACA, UFPLACA, QTDETRP, PESOBRT, PESOLIQ) values "
             "(7, 'Venda', 'S', 8, '001', '01', '2026-03-16 00:00:00', '2026-03-16 00:00:00', 20, 20, 'P', 'NF', 3001, '1', '5102', 20, 18, 3.6, "
             "'OB1', '1', 9, 'ABC1234', 'MG', 3, 12.5, 11), "
             "(8, 'Venda', 'S', 8, '001', '01', '2026-03-17 00:00:00', '2026-03-17 00:00:00', 20, 20, 'P', 'NF', 3002, '1', '5102', 20, 18, 3.6, "
             "NULL, '1', 9, 'ABC1234', 'MG', 1, 2, 2)",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICM, CODFIS, CODICMS) values "
             "(7, 71, 11, 1, 20, 0, 18, 20, 3.6, '5102', '00'), (8, 81, 11, 1, 20, 0, 18, 20, 3.6, '5102', '00')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    ASSERT_NE(Executar(opcoes).desfecho, TDesfechoEFD::Recusado);
    const QByteArray bytes = Ler(opcoes.Arquivo);
    const QStringList linhas = LinhasDoArquivo(bytes);
    for (const QString &l : linhas) {
        const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
        EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), opcoes.DataIni)) << l.toStdString();
    }
    // the purchase's complements, between its C100 and its items, in file order
    const qsizetype compra = linhas.indexOf(QRegularExpression(QStringLiteral("^\\|C100\\|0\\|1\\|7\\|01\\|.*")));
    ASSERT_GE(compra, 0) << linhas.join(u'\n').toStdString();
    const QStringList esperadas = {
        QStringLiteral("|C110|OB1|Pedido/12|"),
        QStringLiteral("|C111|P-1|1|"),
        QStringLiteral("|C111|P-2|9|"),
        QStringLiteral("|C112|0|MG|DA-5|AUT9|12,5|20032026|19032026|"),
        QStringLiteral("|C113|0|1|7|01|1||4400|11022026||"),
        QStringLiteral("|C114|2D|BE0501|2|315|12022026|"),
        QStringLiteral("|C120|0|DI-2026/1|3,3|15,2|AC77|"),
        QStringLiteral("|C140|1|00|Duplicata|900|3|300|"),
        QStringLiteral("|C141|1|10012026|100|"),
        QStringLiteral("|C141|2|02052026|100|"),
        QStringLiteral("|C141|3|02052026|100|"),
    };
    EXPECT_EQ(linhas.mid(compra + 1, esperadas.size()), esperadas);
    EXPECT_TRUE(linhas.value(compra + 1 + esperadas.size()).startsWith(QStringLiteral("|C170|1|"))) << "the items follow";
    // the sale by road: its information, its cargo and its carrier
    const qsizetype venda = linhas.indexOf(QRegularExpression(QStringLiteral("^\\|C100\\|1\\|0\\|8\\|01\\|00\\|1\\|3001\\|.*")));
    ASSERT_GE(venda, 0);
    EXPECT_EQ(linhas.mid(venda + 1, 3), (QStringList{QStringLiteral("|C110|OB1||"), QStringLiteral("|C115|1|||||||||"),
                                                     QStringLiteral("|C160|9|ABC1234|3|12,5|11|MG|")}));
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|0400\\|"))), QStringList{QString::fromUtf8("|0400|3|Compra para comercialização|")});
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|0450\\|"))), QStringList{QString::fromUtf8("|0450|OB1|Crédito presumido/art. 75|")})
        << "C110's information is described by 0450, not only by 0460; the NF-e of own issue's is not, nor the cancelled note's nature";
    const qsizetype semInformacao = linhas.indexOf(QRegularExpression(QStringLiteral("^\\|C100\\|1\\|0\\|8\\|01\\|00\\|1\\|3002\\|.*")));
    ASSERT_GE(semInformacao, 0);
    EXPECT_EQ(linhas.value(semInformacao + 1), QStringLiteral("|C160|9|ABC1234|1|2|2|MG|")) << "no information code: no C110 and no C115";
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|C110\\|"))).size(), 2) << "the NF-e of own issue has none";
    EXPECT_TRUE(linhas.filter(QStringLiteral("P-9")).isEmpty());
    EXPECT_EQ(linhas.filter(QStringLiteral("|0150|9|")).size(), 1) << "block 0 describes the carrier";
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|C141|3|")));
    CompararComEsperado(bytes, "EFDComplementos.txt");
}

// The freight of a purchase, the product's IPI apuração period, the branch a transfer goes to
// and the CSTs an item leaves to the supplier and the product.
TEST_F(ExportacaoEFD, ColunasDaCompraDoProdutoEDaTransferencia)
{
    Movimento();
    for (const char *sql : {
             "update DOCPAG set RESPFRETE = '1' where NUMINT = 1",
             "update REF set [IndicadorApuraçãoIPI] = '0' where NUMREF = 10",
             "update DOCPAGIT set CST_PIS = NULL, CST_COFINS = NULL where NUMINT = 1",
             "insert into FORNEC (FORNECEDOR, [Crédito PIS]) values (7, 'N')",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, DESTINO, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) values (8, 'Transferência', 'S', 8, '001', '002', '01', '2026-03-20 00:00:00', "
             "'2026-03-20 00:00:00', 30, 30, 'P', 'NF', 901, '1', '5152', 0, 0, 0)",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS) values (8, 81, 10, 1, 30, '5152', '41')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    ASSERT_NE(Executar(opcoes).desfecho, TDesfechoEFD::Recusado);
    const QStringList linhas = LinhasDoArquivo(Ler(opcoes.Arquivo));
    const QStringList compra = linhas.filter(QStringLiteral("|C100|0|1|7|01|00|1|4512|"));
    ASSERT_EQ(compra.size(), 1) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(compra.first().split(u'|').value(17), QStringLiteral("0")) << "RESPFRETE 1 of a purchase is 0";
    const QStringList itens = linhas.filter(QStringLiteral("|C170|")).filter(QStringLiteral("|1102|"));
    ASSERT_EQ(itens.size(), 2);
    for (const QString &l : itens) {
        const QStringList f = l.split(u'|');
        EXPECT_EQ(f.value(19), QStringLiteral("0")) << "IND_APUR: " << l.toStdString();
        EXPECT_EQ(f.value(25), QStringLiteral("74")) << "a supplier without PIS credit: " << l.toStdString();
        EXPECT_EQ(f.value(31), QStringLiteral("74")) << l.toStdString();
    }
    EXPECT_EQ(linhas.filter(QStringLiteral("|C100|1|0|02|01|00|1|901|")).size(), 1) << "the transfer names the branch it goes to";
    EXPECT_EQ(linhas.filter(QStringLiteral("|0150|02|Filial Dois|1058|12345678000272|")).size(), 1);

    // a branch without an establishment number of its own carries the company's whole registration
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set ESTAB = NULL where FILIAL = '02'"));
    ASSERT_NE(Executar(opcoes).desfecho, TDesfechoEFD::Recusado);
    EXPECT_EQ(LinhasDoArquivo(Ler(opcoes.Arquivo)).filter(QStringLiteral("|0150|02|Filial Dois|1058|12345678000191||1860001230099|")).size(), 1)
        << LinhasDoArquivo(Ler(opcoes.Arquivo)).filter(QStringLiteral("|0150|02|")).join(u'\n').toStdString();
}

// What an item writes when it stores less than the record asks: a document without items takes
// its product's unit and account and ST only under an ST code, an item without PIS of its own
// takes the product's credit at the branch's rates, IPI values without IPI leave base and rate
// empty, and goods received by transfer for consumption carry no ICMS.
TEST_F(ExportacaoEFD, ItensQueGuardamMenosQueORegistro)
{
    Movimento();
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CODFIS (CODFIS, DESCCOD, APLICACAO) values ('1557', 'Transferência para uso', 'C')"),
                                         false, &ModuloDados->Geral));
    for (const char *sql : {
             "insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('3.1', 'Material', '3.1.01'), ('3.9', 'Sem conta no plano', '9.9.99')",
             "update REF set CONTAEV = '3.9' where NUMREF = 10",
             "update REF set CONTAEV = '3.1', [Crédito PIS] = 'S' where NUMREF = 11",
             // the plan of accounts valid in March, which 0500 describes the items' account from
             "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2026-01-01 00:00:00', '9.9.99')",
             "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, NaturezaSPED) values "
             "(1, '3.1.01', 'Material de consumo|uso', 'A', '04'), (1, '3.1.02', 'Outra', 'A', '04')",
             // two purchases without items of product 11: one under ST of goods for resale, one of 1102
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, CST_ICMS, ORIGEM_ICMS, BASECALC, ALIQICMS, ICM, BASESTRIB, ICMSSTRIB, [BASE PIS], NumrefNFComplementar) values "
             "(21, 'Entrada', 'E', 7, '001', '01', '2026-03-05 00:00:00', '2026-03-05 00:00:00', 100, 100, 'P', 'NF', 5001, '1', '1603', '10', '0', "
             "100, 18, 18, 50, 9, 100, 11), "
             "(22, 'Entrada', 'E', 7, '001', '01', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 100, 100, 'P', 'NF', 5002, '1', '1102', '10', '0', "
             "100, 18, 18, 50, 9, 100, 11)",
             // an item that stores no PIS or COFINS, of a product with the credit, and a CST of IPI 50 without IPI
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) values (23, 'Entrada', 'E', 7, '001', '01', '2026-03-07 00:00:00', '2026-03-07 00:00:00', "
             "40, 40, 'P', 'NF', 5003, '1', '1102', 40, 18, 7.2)",
             "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICMS, CODFIS, CODICMS, CST_IPI, CST_PIS, CST_COFINS) "
             "values (23, 231, 11, 2, 20, 0, 18, 20, 3.6, '1102', '00', '50', '50', '50')",
             // a purchase whose only item is a component of another
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, CST_ICMS, ORIGEM_ICMS, BASECALC, ALIQICMS, ICM) values (25, 'Entrada', 'E', 7, '001', '01', '2026-03-08 00:00:00', "
             "'2026-03-08 00:00:00', 10, 10, 'P', 'NF', 5005, '1', '1102', '00', '0', 10, 18, 1.8)",
             "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, ICMS, CODFIS, CODICMS, COMPONENTE) values "
             "(25, 251, 11, 1, 10, 18, 10, 1.8, '1102', '00', 'S')",
             // an entry NF-e issued by the branch itself, and a return NF-e issued by the customer
             "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values (503, '5', '31260312345678000191550010000050061000050060')",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM, [EmissãoNotaFiscal], ID_DADOSNFE, ChaveNFE) values (26, 'Entrada', 'E', 7, '001', '01', "
             "'2026-03-09 00:00:00', '2026-03-09 00:00:00', 10, 10, 'P', 'NFE', 5006, '1', '1102', 10, 18, 1.8, 'P', 503, NULL)",
             "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, ICMS, CODFIS, CODICMS) values "
             "(26, 261, 11, 1, 10, 18, 10, 1.8, '1102', '00')",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM, [EmissãoNotaFiscal], ChaveNFEEntrada) values (27, 'Devolução', 'E', 8, '001', '01', "
             "'2026-03-22 00:00:00', '2026-03-22 00:00:00', 20, 20, 'P', 'NFE', 88, '1', '1202', 20, 18, 3.6, 'T', "
             "'31260312345678909550010000000881000000880')",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, ICM, CODFIS, CODICMS) values "
             "(27, 271, 11, 1, 20, 18, 20, 3.6, '1202', '00')",
             // goods received from branch 02 for consumption
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) values (24, 'Transferência', 'E', 8, '001', '01', '2026-03-21 00:00:00', "
             "'2026-03-21 00:00:00', 30, 30, 'P', 'NF', 902, '1', '1557', 30, 18, 5.4)",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, ICM, CODFIS, CODICMS) values "
             "(24, 241, 10, 1, 30, 18, 30, 5.4, '1557', '00')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    const TResultadoEFD r = Executar(opcoes);
    ASSERT_NE(r.desfecho, TDesfechoEFD::Recusado);
    EXPECT_TRUE(r.ocorrencias.contains(QString::fromUtf8("A conta 9.9.99 não foi encontrada no plano de contas do início do período.")))
        << r.ocorrencias.join(u'\n').toStdString();
    EXPECT_TRUE(r.ocorrencias.filter(QStringLiteral("3.1.01")).isEmpty());
    const QStringList linhas = LinhasDoArquivo(Ler(opcoes.Arquivo));
    const auto itemDa = [&linhas](const QString &nota) {
        const qsizetype c100 = linhas.indexOf(QRegularExpression(QStringLiteral("^\\|C100\\|[01]\\|[01]\\|[^|]*\\|01\\|00\\|1\\|") + nota + QStringLiteral("\\|.*")));
        for (qsizetype k = c100 + 1; c100 >= 0 && k < linhas.size() && !linhas.at(k).startsWith(QStringLiteral("|C100|")); ++k)
            if (linhas.at(k).startsWith(QStringLiteral("|C170|")))
                return linhas.at(k).split(u'|');
        return QStringList();
    };
    struct Caso {
        const char *nota;
        int campo;
        const char *esperado, *porque;
    };
    const Caso casos[] = {
        {"5001", 6, "CX", "the made-up item's unit is its product's"},
        {"5001", 37, "3.1.01", "its account is its product's category's"},
        {"5001", 16, "50", "ST of goods bought under ST"},
        {"5001", 18, "9", "ST of goods bought under ST"},
        {"5002", 16, "0", "a purchase of 1102 carries no ST"},
        {"5002", 18, "0", "a purchase of 1102 carries no ST"},
        {"5001", 27, "1,65", "no PIS of its own: the product's credit at the branch's rate"},
        {"5001", 30, "1,65", "no PIS of its own: the product's credit at the branch's rate"},
        {"5001", 33, "7,6", "no COFINS of its own: the product's credit at the branch's rate"},
        {"5003", 26, "40", "an item without base of PIS: its amount"},
        {"5003", 27, "1,65", ""},
        {"5003", 30, "0,66", "quantity times amount at 1.65 %"},
        {"5003", 36, "3,04", "quantity times amount at 7.6 %"},
        {"5003", 20, "50", ""},
        {"5003", 22, "", "CST of IPI 50 without IPI: no base"},
        {"5003", 23, "", "CST of IPI 50 without IPI: no rate"},
        {"5003", 24, "0", ""},
        {"902", 10, "090", "received for consumption: no ICMS of its own"},
        {"902", 13, "0", ""},
        {"902", 14, "0", ""},
        {"902", 15, "0", ""},
    };
    for (const Caso &c : casos) {
        const QStringList f = itemDa(QString::fromUtf8(c.nota));
        ASSERT_FALSE(f.isEmpty()) << c.nota << "\n" << linhas.join(u'\n').toStdString();
        EXPECT_EQ(f.value(c.campo), QString::fromUtf8(c.esperado)) << c.nota << " field " << c.campo << ": " << c.porque << "\n" << f.join(u'|').toStdString();
    }
    const QStringList transferencia = linhas.filter(QStringLiteral("|C100|0|0|"));
    ASSERT_EQ(transferencia.filter(QStringLiteral("|902|")).size(), 1);
    const QStringList c100 = transferencia.filter(QStringLiteral("|902|")).first().split(u'|');
    EXPECT_EQ(c100.value(21), QStringLiteral("0")) << "the received transfer's base";
    EXPECT_EQ(c100.value(22), QStringLiteral("0")) << "the received transfer's ICMS";
    EXPECT_EQ(linhas.filter(QStringLiteral("|0190|CX|")).size(), 1) << "block 0 describes the made-up item's unit";
    const QStringList contas = linhas.filter(QRegularExpression(QStringLiteral("^\\|0500\\|")));
    ASSERT_EQ(contas.size(), 1) << "the items' account, once; none that no line names\n" << contas.join(u'\n').toStdString();
    EXPECT_TRUE(contas.first().startsWith(QStringLiteral("|0500|01012026|04|A|"))) << contas.first().toStdString();
    EXPECT_TRUE(contas.first().endsWith(QStringLiteral("|3.1.01|Material de consumo/uso|"))) << contas.first().toStdString();
    // who issued the note decides its issuer indicator, its key and whether its items are listed
    const qsizetype propria = linhas.indexOf(QRegularExpression(QStringLiteral("^\\|C100\\|0\\|0\\|7\\|55\\|00\\|001\\|5006\\|3126031234567800019155001000005006100005006\\d\\|.*")));
    ASSERT_GE(propria, 0) << "an entry NF-e of own issue: IND_EMIT 0 and its own key";
    EXPECT_TRUE(linhas.value(propria + 1).startsWith(QStringLiteral("|C190|"))) << "its items are in its XML";
    const qsizetype devolucao = linhas.indexOf(QRegularExpression(QStringLiteral("^\\|C100\\|0\\|1\\|8\\|55\\|00\\|001\\|88\\|31260312345678909550010000000881000000880\\|.*")));
    ASSERT_GE(devolucao, 0) << "a return NF-e of the customer: IND_EMIT 1 and the key typed";
    EXPECT_TRUE(linhas.value(devolucao + 1).startsWith(QStringLiteral("|C170|1|11|"))) << "its items are listed";
    const qsizetype componentes = linhas.indexOf(QRegularExpression(QStringLiteral("^\\|C100\\|0\\|1\\|7\\|01\\|00\\|1\\|5005\\|.*")));
    ASSERT_GE(componentes, 0);
    EXPECT_TRUE(linhas.value(componentes + 1).startsWith(QStringLiteral("|C190|000|1102|18|10|10|1,8|"))) << "items all components: no C170, made up or not\n" << linhas.mid(componentes, 3).join(u'\n').toStdString();
}

// The run's other work tables: the IPI rows of its documents, its CIAP assets' documents, the
// stock at the period's start and end, each of the run's connection and gone after the run.
TEST_F(ExportacaoEFD, TabelasDeTrabalhoDaGeracao)
{
    Movimento();
    for (const char *sql : {
             "update DOCPAGIT set IPI = 2.5, CST_IPI = NULL where NUMINT = 1",
             "update REF set CST_IPIEntrada = '49' where NUMREF = 10",
             "insert into BENS (NUMBEM, NUMREF, LOCAL, Tipo_CIAP, DataEntradaCIAP) values (40, 10, '001', 'B', '2025-01-10 00:00:00'), "
             "(41, 10, '001', 'B', '2026-04-02 00:00:00'), (42, 10, '002', 'B', '2025-01-10 00:00:00')",
             "insert into DocEntradaCIAP (Bem, Produto, CodDocFiscal, Numdoc, NumEmitente, ICMS_OP) values (40, 10, '55', 300, 7, 180), "
             "(41, 10, '55', 301, 7, 90), (42, 10, '55', 302, 7, 45)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    TOpcoesEFD o = opcoes;
    o.Inventario = true;
    o.BlocoK = true;
    TGeracaoEFD g(ModuloDados->Empresa, o);
    ASSERT_TRUE(g.Verificar().isEmpty());
    g.Preparar();
    auto ipi = g.Consulta(QStringLiteral("select Numint, CST_IPI, CODFIS, BaseIPI, IPI, ValorLcto from #EFDIPI where Tabela = 'DOCPAG'"));
    ASSERT_EQ(ipi->recordCount(), 1);
    EXPECT_EQ(ipi->fieldByName(QStringLiteral("CST_IPI")).asString(), QStringLiteral("00")) << "IPI charged on a purchase";
    EXPECT_DOUBLE_EQ(ipi->fieldByName(QStringLiteral("IPI")).asFloat(), 10);
    EXPECT_DOUBLE_EQ(ipi->fieldByName(QStringLiteral("BaseIPI")).asFloat(), 200);
    EXPECT_DOUBLE_EQ(ipi->fieldByName(QStringLiteral("ValorLcto")).asFloat(), 210);
    auto semIpi = g.Consulta(QStringLiteral("select count(*) from #EFDIPI where Tabela = 'DOCREC' and IPI = 0"));
    EXPECT_EQ(semIpi->field(0).asInteger(), 4) << "one row per sale of the branch";
    auto ciap = g.Consulta(QStringLiteral("select Numbem, Numdoc from #EFDCIAP order by Numbem"));
    ASSERT_EQ(ciap->recordCount(), 1) << "the branch's asset in the CIAP during the period";
    EXPECT_EQ(ciap->fieldByName(QStringLiteral("Numdoc")).asInteger(), 300);
    auto k200 = g.Consulta(QStringLiteral("select DATA, NUMREF, ESTOQUE, POSSE from #EFDK200 where NUMREF = 10"));
    ASSERT_EQ(k200->recordCount(), 1);
    EXPECT_EQ(k200->fieldByName(QStringLiteral("DATA")).asDateTime().date(), QDate(2026, 3, 31));
    EXPECT_DOUBLE_EQ(k200->fieldByName(QStringLiteral("ESTOQUE")).asFloat(), 4);
    auto inventario = g.Consulta(QStringLiteral("select count(*) from #EFDInventario"));
    EXPECT_EQ(inventario->field(0).asInteger(), 0) << "nothing was in stock before the period";
    g.ApagarTabelaDeTrabalho();
    for (const char *t : {"#EFDIPI", "#EFDCIAP", "#EFDK200", "#EFDInventario"})
        EXPECT_THROW(g.Consulta(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))), db::Error) << t;
}

// The inventory of a May file (the stock at the end of March) keeps the groups and products the
// options name, whatever is typed.
TEST_F(ExportacaoEFD, InventarioFiltradoPorGruposEProdutos)
{
    Movimento();
    ModuloDados->Empresa.execute(QStringLiteral("update REF set TIPREF = 'FIX' where NUMREF = 10"));
    Apuracao(QStringLiteral("01"), QDate(2026, 5, 1), QDate(2026, 5, 31), 1);
    struct Caso {
        const char *grupos, *produtos;
        int linhas;
    };
    const Caso casos[] = {{"", "", 1}, {"", "10", 1}, {"", "-10", 0}, {"FIX", "", 1}, {"OUT", "", 0}, {"FIX", "11", 0},
                          {"x'); delete from REF; --", "", 0}};
    for (const Caso &c : casos) {
        TOpcoesEFD o = opcoes;
        o.DataIni = QDate(2026, 5, 1);
        o.DataFim = QDate(2026, 5, 31);
        o.Inventario = true;
        o.FiltroPorGrupos = QString::fromUtf8(c.grupos);
        o.FiltroPorProdutos = QString::fromUtf8(c.produtos);
        TGeracaoEFD g(ModuloDados->Empresa, o);
        ASSERT_TRUE(g.Verificar().isEmpty());
        g.Preparar();
        auto n = g.Consulta(QStringLiteral("select count(*) from #EFDInventario"));
        EXPECT_EQ(n->field(0).asInteger(), c.linhas) << c.grupos << " / " << c.produtos;
    }
    db::Dataset r;
    r.setConnection(&ModuloDados->Empresa);
    r.setSql(QStringLiteral("select count(*) from REF"));
    r.open();
    EXPECT_EQ(r.field(0).asInteger(), 2) << "a typed text is a value, never a statement";
}

// The transport documents bought: D100 with the ST withheld on the service and the route's
// cities, its D190 by CST, CFOP and rate; a cancelled CT-e keeps its key; a bad key is listed.
TEST_F(ExportacaoEFD, TransportesComprados)
{
    Movimento();
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('CTE', 'Conhecimento eletrônico', '57')"),
                                         false, &ModuloDados->Geral));
    for (const char *sql : {
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS, "
             "CST_ICMS, BASECALC, ALIQICMS, ICM, RESPFRETE, ChaveNFE, EstadoOrigem, CidadeOrigem, EstadoDestino, CidadeDestino) values "
             "(40, 'Comum', 'E', 7, '001', '01', '2026-03-06 00:00:00', '2026-03-07 00:00:00', 150, 'P', 'CTE', 123, '1', '1353', '00', 150, 12, 18, "
             "'1', '35260311222333000181570010000001231000001236', 'SP', 'São Paulo', 'MG', 'Belo Horizonte'), "
             "(41, 'Comum', 'E', 7, '001', '01', '2026-03-08 00:00:00', '2026-03-08 00:00:00', 90, 'C', 'CTE', 124, '1', '1353', '00', 90, 12, 10.8, "
             "'1', '35260311222333000181570010000001241000001241', NULL, NULL, NULL, NULL), "
             "(43, 'Comum', 'E', 7, '001', '01', '2026-03-09 00:00:00', '2026-03-09 00:00:00', 60, 'P', 'CTE', 126, '1', '1353', '00', 60, 12, 7.2, "
             "'1', '35260311222333000181570010000001261000001269', NULL, NULL, NULL, NULL)",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, FILIAL, DATAEMI, DATENT, VALORLCTO, VALOR, SITPGTO, DespesaPag) values "
             "(42, 'ICMSSTCT', 'E', 7, '01', '2026-03-07 00:00:00', '2026-03-07 00:00:00', 5, 5, 'P', 40)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    const TResultadoEFD r = Executar(opcoes);
    ASSERT_NE(r.desfecho, TDesfechoEFD::Recusado);
    const QByteArray bytes = Ler(opcoes.Arquivo);
    const QStringList linhas = LinhasDoArquivo(bytes);
    for (const QString &l : linhas) {
        const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
        EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), opcoes.DataIni)) << l.toStdString();
    }
    const QStringList d = linhas.filter(QRegularExpression(QStringLiteral("^\\|D")));
    ASSERT_EQ(d.size(), 7) << d.join(u'\n').toStdString();
    EXPECT_EQ(d[0], QStringLiteral("|D001|0|"));
    EXPECT_EQ(d[1], QStringLiteral("|D100|0|1|7|57|00|1||123|35260311222333000181570010000001231000001236|06032026|07032026|0||155|0|0|150|150|18|5|||3550308|3106200|"));
    EXPECT_EQ(d[2], QStringLiteral("|D190|000|1353|12|150|150|18|0||"));
    EXPECT_EQ(d[3], QStringLiteral("|D100|0|1||57|02|1||124|35260311222333000181570010000001241000001241|") + QString(15, u'|'))
        << "cancelled: its identification and key";
    EXPECT_TRUE(d[4].startsWith(QStringLiteral("|D100|0|1|7|57|00|1||126|")));
    EXPECT_EQ(d[6], QStringLiteral("|D990|7|"));
    EXPECT_TRUE(r.ocorrencias.contains(QString::fromUtf8("A chave 35260311222333000181570010000001261000001269 do conhecimento 126 não é válida.")))
        << r.ocorrencias.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|D100|3|")));
    CompararComEsperado(bytes, "EFDTransportes.txt");
}

// The fields that appear from a date on, in whole files: C113's key from 2017, D100's cities
// from 2018.
TEST_F(ExportacaoEFD, CortesDoC113EDoD100)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('CTE', 'Conhecimento eletrônico', '57')"),
                                         false, &ModuloDados->Geral));
    struct Caso {
        QDate inicio, fim;
        const char *c113, *d100;
    };
    const Caso casos[] = {
        {QDate(2016, 12, 1), QDate(2016, 12, 31), "|C113|0|1|7|01|1||4400|05122016|", "|06122016|0||60|0|0|60|60|7,2|0|||"},
        {QDate(2017, 1, 1), QDate(2017, 1, 31), "|C113|0|1|7|01|1||4400|05012017||", "|06012017|0||60|0|0|60|60|7,2|0|||"},
        {QDate(2017, 12, 1), QDate(2017, 12, 31), "|C113|0|1|7|01|1||4400|05122017||", "|06122017|0||60|0|0|60|60|7,2|0|||"},
        {QDate(2018, 1, 1), QDate(2018, 1, 31), "|C113|0|1|7|01|1||4400|05012018||", "|06012018|0||60|0|0|60|60|7,2|0|||||"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        ++n;
        const QString dia = QStringLiteral("'%1-%2-05 00:00:00'").arg(c.inicio.year()).arg(c.inicio.month(), 2, 10, QChar(u'0'));
        const QString dia6 = QStringLiteral("'%1-%2-06 00:00:00'").arg(c.inicio.year()).arg(c.inicio.month(), 2, 10, QChar(u'0'));
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, "
                                                    "CODDOC, NUMDOC, SERDOC, CODFIS, CODOBS) values (%1, 'Entrada', 'E', 7, '001', '01', %2, %2, 10, 'P', "
                                                    "'NF', %1, '1', '1102', 'OB1')")
                                         .arg(100 + n)
                                         .arg(dia));
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into DocFiscalRefPAG (NUMINT, [Operação], IndEmitente, NumEmitente, CodDocFiscal, [Série], "
                                                       "[Número], [Emissão]) values (%1, '0', '1', 7, '01', '1', 4400, %2)")
                                         .arg(100 + n)
                                         .arg(dia));
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, "
                                                    "CODDOC, NUMDOC, SERDOC, CODFIS, CST_ICMS, BASECALC, ALIQICMS, ICM, RESPFRETE) values (%1, 'Comum', 'E', 7, "
                                                    "'001', '01', %2, %2, 60, 'P', 'CTE', %1, '1', '1353', '00', 60, 12, 7.2, '1')")
                                         .arg(200 + n)
                                         .arg(dia6));
        Apuracao(QStringLiteral("01"), c.inicio, c.fim, n);
        TOpcoesEFD o = opcoes;
        o.DataIni = c.inicio;
        o.DataFim = c.fim;
        ASSERT_NE(Executar(o).desfecho, TDesfechoEFD::Recusado);
        const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
        for (const QString &l : linhas) {
            const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
            EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), o.DataIni)) << l.toStdString();
        }
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(c.c113))) << linhas.filter(QStringLiteral("|C113|")).join(u'\n').toStdString();
        const QStringList d100 = linhas.filter(QRegularExpression(QStringLiteral("^\\|D100\\|")));
        ASSERT_EQ(d100.size(), 1) << c.inicio.toString(Qt::ISODate).toStdString();
        EXPECT_TRUE(d100.first().endsWith(QString::fromUtf8(c.d100))) << d100.first().toStdString();
    }
}

// Block H reports the stock on the day the period calls for, valued on that day: a May file the
// end of March, whatever came in during April; a February file the end of the year before.
TEST_F(ExportacaoEFD, BlocoHNoDiaDoInventario)
{
    Movimento();
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, SERDOC, "
        "CODFIS, BASECALC, ALIQICMS, ICM) values (30, 'Entrada', 'E', 7, '001', '01', '2026-04-10 00:00:00', '2026-04-10 00:00:00', 480, 480, 'P', "
        "'NF', 4600, '1', '1102', 0, 0, 0)"));
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS) values "
                                                   "(30, 301, 10, 6, 80, '1102', '90')"));
    // the average cost after each purchase
    ModuloDados->Empresa.execute(QStringLiteral("insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values "
                                                "('001', 10, '2026-03-03 00:00:00', 4, 50), ('001', 10, '2026-04-10 00:00:00', 10, 62)"));
    struct Caso {
        QDate inicio, fim;
        bool inventario;
        QStringList bloco;
    };
    const Caso casos[] = {
        {QDate(2026, 5, 1), QDate(2026, 5, 31), true,
         {"|H001|0|", "|H005|31032026|200|01|", "|H010|10|UN|4|50|200|0||||200|", "|H990|4|"}},
        {QDate(2026, 2, 1), QDate(2026, 2, 28), true, {"|H001|0|", "|H005|31122025|0|01|", "|H990|3|"}},
        {QDate(2026, 5, 1), QDate(2026, 5, 31), false, {"|H001|1|", "|H990|2|"}},
    };
    Apuracao(QStringLiteral("01"), QDate(2026, 5, 1), QDate(2026, 5, 31), 1);
    Apuracao(QStringLiteral("01"), QDate(2026, 2, 1), QDate(2026, 2, 28), 2);
    for (const Caso &c : casos) {
        TOpcoesEFD o = opcoes;
        o.DataIni = c.inicio;
        o.DataFim = c.fim;
        o.Inventario = c.inventario;
        ASSERT_NE(Executar(o).desfecho, TDesfechoEFD::Recusado);
        const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
        EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|H"))), c.bloco) << c.inicio.toString(Qt::ISODate).toStdString();
        for (const QString &l : linhas) {
            const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
            EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), o.DataIni)) << l.toStdString();
        }
        if (c.inventario && c.inicio.month() == 5) {
            EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|H010|1|")));
            EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|0200\\|10\\|"))).size(), 1) << "block 0 describes the inventory's product";
            CompararComEsperado(Ler(o.Arquivo), "EFDInventario.txt");
        }
    }
}

// The cut-overs of blocks B and H in whole files: block B from 2019 on (not for a period that
// starts on 31/12/2018), H005's MOT_INV from July 2012, H010's VL_ITEM_IR from 2015.
TEST_F(ExportacaoEFD, CortesDosBlocosBEH)
{
    Movimento();
    for (const char *sql : {
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) values (33, 'Entrada', 'E', 7, '001', '01', '2011-06-10 00:00:00', '2011-06-10 00:00:00', 200, "
             "200, 'P', 'NF', 3900, '1', '1102', 0, 0, 0)",
             "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS) values (33, 331, 10, 4, 50, '1102', '90')",
             "insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values ('001', 10, '2011-06-10 00:00:00', 4, 50)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    struct Caso {
        QDate inicio, fim;
        QStringList blocos;
    };
    const Caso casos[] = {
        {QDate(2012, 6, 1), QDate(2012, 6, 30), {"|H001|0|", "|H005|31122011|200|", "|H010|10|UN|4|50|200|0||||", "|H990|4|"}},
        {QDate(2012, 7, 1), QDate(2012, 7, 31), {"|H001|0|", "|H005|31122011|200|01|", "|H010|10|UN|4|50|200|0||||", "|H990|4|"}},
        {QDate(2014, 12, 1), QDate(2014, 12, 31), {"|H001|0|", "|H005|31122013|200|01|", "|H010|10|UN|4|50|200|0||||", "|H990|4|"}},
        {QDate(2015, 1, 1), QDate(2015, 1, 31), {"|H001|0|", "|H005|31122014|200|01|", "|H010|10|UN|4|50|200|0||||200|", "|H990|4|"}},
        {QDate(2018, 12, 31), QDate(2018, 12, 31), {"|H001|0|", "|H005|31122017|200|01|", "|H010|10|UN|4|50|200|0||||200|", "|H990|4|"}},
        {QDate(2019, 1, 1), QDate(2019, 1, 31),
         {"|B001|1|", "|B990|2|", "|H001|0|", "|H005|31122018|200|01|", "|H010|10|UN|4|50|200|0||||200|", "|H990|4|"}},
    };
    int numero = 0;
    for (const Caso &c : casos) {
        Apuracao(QStringLiteral("01"), c.inicio, c.fim, ++numero);
        TOpcoesEFD o = opcoes;
        o.DataIni = c.inicio;
        o.DataFim = c.fim;
        o.Inventario = true;
        ASSERT_EQ(Executar(o).desfecho, TDesfechoEFD::Gerado) << c.inicio.toString(Qt::ISODate).toStdString();
        const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
        EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|[BH]"))), c.blocos) << c.inicio.toString(Qt::ISODate).toStdString();
        for (const QString &l : linhas) {
            const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
            EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), o.DataIni)) << l.toStdString();
        }
        EXPECT_EQ(linhas.contains(QStringLiteral("|9900|B001|1|")), c.inicio >= QDate(2019, 1, 1));
    }
}

// Before 2011 block 0 describes no account: an item's account is named and listed, never
// silently left undescribed; from 2011 the same account is described by 0500.
TEST_F(ExportacaoEFD, ContaDoItemAntesDe2011)
{
    Movimento();
    for (const char *sql : {
             "insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('3.1', 'Material', '3.1.01')",
             "update REF set CONTAEV = '3.1' where NUMREF = 10",
             "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2009-01-01 00:00:00', '9.9.99')",
             "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, NaturezaSPED) values (1, '3.1.01', 'Material de consumo', 'A', '04')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    struct Caso {
        QDate inicio, fim;
        int numint;
        bool listada;
    };
    const Caso casos[] = {{QDate(2010, 12, 1), QDate(2010, 12, 31), 34, true}, {QDate(2011, 1, 1), QDate(2011, 1, 31), 35, false}};
    for (const Caso &c : casos) {
        const QString dia = c.inicio.addDays(4).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, "
                                                    "SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) values (%1, 'Entrada', 'E', 7, '001', "
                                                    "'01', '%2', '%2', 10, 10, 'P', 'NF', %1, '1', '1102', 0, 0, 0)")
                                         .arg(c.numint)
                                         .arg(dia));
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS, CST_PIS, CST_COFINS) "
                                                    "values (%1, %1, 10, 1, 10, '1102', '90', '50', '50')")
                                         .arg(c.numint));
        Apuracao(QStringLiteral("01"), c.inicio, c.fim, c.numint);
        TOpcoesEFD o = opcoes;
        o.DataIni = c.inicio;
        o.DataFim = c.fim;
        const TResultadoEFD r = Executar(o);
        ASSERT_NE(r.desfecho, TDesfechoEFD::Recusado);
        const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
        EXPECT_EQ(linhas.filter(QStringLiteral("|C170|")).filter(QStringLiteral("|3.1.01|")).size(), 1) << "the item names its account";
        EXPECT_EQ(r.ocorrencias.contains(QString::fromUtf8("A conta 3.1.01 não é descrita no bloco 0 de um período anterior a 2011.")), c.listada)
            << r.ocorrencias.join(u'\n').toStdString();
        EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|0500\\|"))).size(), c.listada ? 0 : 1);
    }
}

// The stock is reported by whose hands it is in: the branch's own places (0), its goods at a
// company's place it answers for (1, that company), others' goods at its places (2, the company
// responsible); another branch's outside place stays out, and a holder left unnamed is listed.
TEST_F(ExportacaoEFD, EstoquePorPosseComOsPossuidores)
{
    Movimento();
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro, ResponsavelTerceiros, NUMCAD, FilialResponsavel) values "
             "('003', 'Armazém geral', NULL, 'N', NULL, 7, '01'), ('004', 'Consignados', '01', 'S', 8, NULL, NULL), "
             "('005', 'Em conserto', '01', 'S', NULL, NULL, NULL), ('006', 'Armazém da filial dois', NULL, 'N', NULL, 9, '02')",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) values (32, 'Entrada', 'E', 7, '001', '01', '2026-03-05 00:00:00', '2026-03-05 00:00:00', 0, 0, "
             "'P', 'NF', 4800, '1', '1102', 0, 0, 0)",
             "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS, LOCALIT) values (32, 321, 10, 3, 0, '1102', '90', '003'), "
             "(32, 322, 11, 2, 0, '1102', '90', '004'), (32, 323, 11, 1, 0, '1102', '90', '005'), (32, 324, 10, 5, 0, '1102', '90', '006'), "
             "(32, 325, 10, 0.1, 0, '1102', '90', '004'), (32, 326, 10, 0.2, 0, '1102', '90', '004')",
             // what came in at the consignment place went out again in fractions: no stock left
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, SERDOC, "
             "CODFIS, BASECALC, ALIQICMS, ICM) values (33, 'Venda', 'S', 8, '004', '01', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 0, 0, 'P', 'NF', "
             "5100, '1', '5102', 0, 0, 0)",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS) values (33, 331, 10, 0.3, 0, '5102', '90')",
             "insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values ('001', 10, '2026-03-03 00:00:00', 4, 50), "
             "('001', 11, '2026-03-02 00:00:00', 1, 10)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    Apuracao(QStringLiteral("01"), QDate(2026, 5, 1), QDate(2026, 5, 31), 2);
    struct Caso {
        QDate inicio, fim;
        bool inventario, blocoK;
        const char *prefixo;
        QStringList linhas;
    };
    const Caso casos[] = {
        {QDate(2026, 5, 1), QDate(2026, 5, 31), true, false, "^\\|H",
         {"|H001|0|", "|H005|31032026|380|01|", "|H010|10|UN|4|50|200|0||||200|", "|H010|10|UN|3|50|150|1|7|||150|", "|H010|11|CX|1|10|10|2||||10|",
          "|H010|11|CX|2|10|20|2|8|||20|", "|H990|7|"}},
        {QDate(2026, 3, 1), QDate(2026, 3, 31), false, true, "^\\|K(001|200|990)",
         {"|K001|0|", "|K200|31032026|10|4|0||", "|K200|31032026|10|3|1|7|", "|K200|31032026|11|1|2||", "|K200|31032026|11|2|2|8|", "|K990|8|"}},
    };
    for (const Caso &c : casos) {
        TOpcoesEFD o = opcoes;
        o.DataIni = c.inicio;
        o.DataFim = c.fim;
        o.Inventario = c.inventario;
        o.BlocoK = c.blocoK;
        o.ApenasK200 = true;
        const TResultadoEFD r = Executar(o);
        ASSERT_EQ(r.desfecho, TDesfechoEFD::GeradoComErros) << r.mensagem.toStdString();
        const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
        EXPECT_EQ(linhas.filter(QRegularExpression(QString::fromUtf8(c.prefixo))), c.linhas) << c.inicio.toString(Qt::ISODate).toStdString();
        for (const char *participante : {"|0150|7|", "|0150|8|"})
            EXPECT_EQ(linhas.filter(QString::fromUtf8(participante)).size(), 1) << participante << " holds the stock";
        EXPECT_TRUE(linhas.filter(QStringLiteral("|0150|9|")).isEmpty()) << "the other branch's outside place";
        const QString registro = c.inventario ? QStringLiteral("H010") : QStringLiteral("K200");
        EXPECT_EQ(r.ocorrencias.filter(QString::fromUtf8("não tem participante: ")),
                  QStringList{QString::fromUtf8("A linha %1 do produto 11 não tem participante: o seu local não tem a empresa responsável.").arg(registro)})
            << r.ocorrencias.join(u'\n').toStdString();
        EXPECT_EQ(r.ocorrencias.filter(QStringLiteral("estoque negativo")),
                  QStringList{QString::fromUtf8("O produto 11 tem estoque negativo (-7) em 31/03/2026 e fica fora do %1.")
                                  .arg(c.inventario ? QString::fromUtf8("inventário") : QStringLiteral("K200"))})
            << "sold from the branch's own place more than it ever had";
    }
}

// Block K from 2016 on: the stock at the period's end, and the production orders whose dates
// overlap the period, with what the period's documents produced and consumed.
TEST_F(ExportacaoEFD, BlocoKEstoqueEOrdensDeProducao)
{
    Movimento();
    TabelasDoBlocoK(ModuloDados->Empresa);
    for (const char *sql : {
             // a purchase of both products for the second order
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) values (31, 'Entrada', 'E', 7, '001', '01', '2026-03-04 00:00:00', '2026-03-04 00:00:00', 30, 30, "
             "'P', 'NF', 4700, '1', '1102', 0, 0, 0)",
             "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS, Componente) values (31, 311, 10, 1, 10, '1102', '90', 'N'), "
             "(31, 312, 11, 2, 10, '1102', '90', NULL), (31, 313, 11, 5, 1, '1102', '90', 'S')",
             // from the 20th of the month before to the 5th; one that spans the period; one of another branch's place; one after the period
             "insert into BlocoK (id, DataIni, DataFim, Local) values (1, '2026-02-20 00:00:00', '2026-03-05 00:00:00', '001'), "
             "(2, '2026-02-01 00:00:00', '2026-04-30 00:00:00', '001'), (3, '2026-03-01 00:00:00', '2026-03-31 00:00:00', '002'), "
             "(4, '2026-04-01 00:00:00', '2026-04-30 00:00:00', '001')",
             "insert into EntradasBlocoK (id, idBlocoK, Numint) values (1, 1, 1), (2, 2, 31), (3, 3, 1), (4, 4, 1)",
             "insert into SaidasBlocoK (id, idBlocoK, Numint) values (1, 1, 2), (2, 1, 5), (3, 2, 2)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    struct Caso {
        QDate inicio, fim;
        bool blocoK, apenasK200;
        QStringList bloco;
    };
    const Caso casos[] = {
        {QDate(2015, 12, 1), QDate(2015, 12, 31), true, true, {}},
        {QDate(2026, 3, 1), QDate(2026, 3, 31), false, false, {"|K001|1|", "|K990|2|"}},
        {QDate(2026, 3, 1), QDate(2026, 3, 31), true, true,
         {"|K001|0|", "|K010|2|", "|K100|01032026|31032026|", "|K200|31032026|10|5|0||", "|K990|5|"}},
        {QDate(2026, 3, 1), QDate(2026, 3, 31), true, false,
         {"|K001|0|", "|K010|1|", "|K100|01032026|31032026|", "|K200|31032026|10|5|0||",
          "|K230|20022026|05032026|1|10|4|", "|K235|10032026|11|4||", "|K235|13032026|11|1||", "|K290|01022026||2|", "|K291|10|1|", "|K291|11|2|",
          "|K292|11|4|", "|K990|12|"}},
    };
    Apuracao(QStringLiteral("01"), QDate(2015, 12, 1), QDate(2015, 12, 31), 1);
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 2);
    for (const Caso &c : casos) {
        TOpcoesEFD o = opcoes;
        o.DataIni = c.inicio;
        o.DataFim = c.fim;
        o.BlocoK = c.blocoK;
        o.ApenasK200 = c.apenasK200;
        ASSERT_NE(Executar(o).desfecho, TDesfechoEFD::Recusado);
        const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
        EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|K"))), c.bloco) << c.inicio.toString(Qt::ISODate).toStdString();
        for (const QString &l : linhas) {
            const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
            EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), o.DataIni)) << l.toStdString();
        }
        if (c.blocoK && !c.apenasK200)
            CompararComEsperado(Ler(o.Arquivo), "EFDBlocoK.txt");
    }
}

// What an order consumed is one K235 per day and product, however many exits and at whatever
// hours of that day.
TEST_F(ExportacaoEFD, ConsumoDaOrdemPorDiaEProduto)
{
    Movimento();
    TabelasDoBlocoK(ModuloDados->Empresa);
    for (const char *sql : {
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) values "
             "(20, 'Venda', 'S', 8, '001', '01', '2026-03-20 00:00:00', '2026-03-20 09:15:00', 0, 0, 'P', 'NF', 5001, '1', '5102', 0, 0, 0), "
             "(21, 'Venda', 'S', 8, '001', '01', '2026-03-20 00:00:00', '2026-03-20 16:40:00', 0, 0, 'P', 'NF', 5002, '1', '5102', 0, 0, 0), "
             "(22, 'Venda', 'S', 8, '001', '01', '2026-03-21 00:00:00', '2026-03-21 08:00:00', 0, 0, 'P', 'NF', 5003, '1', '5102', 0, 0, 0)",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS) values (20, 201, 11, 2, 0, '5102', '90'), "
             "(20, 202, 10, 1, 0, '5102', '90'), (21, 211, 11, 1.5, 0, '5102', '90'), (22, 221, 11, 1, 0, '5102', '90')",
             "insert into BlocoK (id, DataIni, DataFim, Local) values (7, '2026-03-19 00:00:00', '2026-03-25 00:00:00', '001')",
             "insert into EntradasBlocoK (id, idBlocoK, Numint) values (7, 7, 1)",
             "insert into SaidasBlocoK (id, idBlocoK, Numint) values (7, 7, 20), (8, 7, 21), (9, 7, 22)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    TOpcoesEFD o = opcoes;
    o.BlocoK = true;
    ASSERT_NE(Executar(o).desfecho, TDesfechoEFD::Recusado);
    const QStringList linhas = LinhasDoArquivo(Ler(o.Arquivo));
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|K23"))),
              (QStringList{"|K230|19032026|25032026|7|10|4|", "|K235|20032026|10|1||", "|K235|20032026|11|3,5||", "|K235|21032026|11|1||"}));
}

TEST_F(ExportacaoEFD, NoSimplesNacionalOCSOSN)
{
    Movimento();
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set OptanteSimplesNacional = 'S' where FILIAL = '01'"));
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAGIT set CSOSN = '900' where NUMINT = 1"));
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    ASSERT_NE(Executar(opcoes).desfecho, TDesfechoEFD::Recusado);
    const QStringList linhas = LinhasDoArquivo(Ler(opcoes.Arquivo));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|C190|900|1102|18|200|200|36|0|0|0|0||"))) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas.filter(QStringLiteral("|C170|")).filter(QStringLiteral("|900|1102|")).size(), 2);
}

TEST_F(ExportacaoEFD, OcorrenciasNCMDepoisCSTENaoNaoGrava)
{
    Movimento();
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set AtividadeEFD = '0' where FILIAL = '01'"));
    // a null CST falls to the supplier's or the product's; a blank one stays missing
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAGIT set CST_PIS = '  ' where ID_ITEM = 2"));
    ModuloDados->Empresa.execute(QStringLiteral("update REF set CST_PISEntrada = NULL"));
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    QFile antigo(opcoes.Arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    const TResultadoEFD r = Executar(opcoes, nullptr, false);
    EXPECT_EQ(r.desfecho, TDesfechoEFD::NaoGerado);
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Arquivo '%1' não foi gerado pois existem erros de validação").arg(opcoes.Arquivo));
    const qsizetype ncm = r.ocorrencias.indexOf(QStringLiteral("Erros de NCM:"));
    const qsizetype cst = r.ocorrencias.indexOf(QStringLiteral("Erros de CST de PIS e COFINS:"));
    ASSERT_GE(ncm, 0);
    ASSERT_GT(cst, ncm);
    EXPECT_TRUE(r.ocorrencias.contains(QString::fromUtf8("NCM do produto 11 não está preenchido.")));
    EXPECT_TRUE(r.ocorrencias.contains(QString::fromUtf8("CST do PIS do produto 10 da nota 4512 não está preenchido.")));
    EXPECT_EQ(Ler(opcoes.Arquivo), QByteArray("antigo")) << "No writes nothing";
    const TResultadoEFD sim = Executar(opcoes, nullptr, true);
    EXPECT_EQ(sim.desfecho, TDesfechoEFD::GeradoComErros);
    EXPECT_TRUE(Ler(opcoes.Arquivo).startsWith("|0000|"));
}

// A note cancelled here whose NF-e the tax authority still holds as authorised is an occurrence;
// one cancelled there too, or without a record, is not.
TEST_F(ExportacaoEFD, NotaCanceladaComNFeAutorizada)
{
    Movimento();
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    const QString ocorrencia = QString::fromUtf8("A nota 2124 está cancelada, mas a sua NF-e continua autorizada.");
    ModuloDados->Empresa.execute(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values "
                                                "(503, '5', '31260312345678000191550010000021241000021249')"));
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ID_DADOSNFE = 503 where NUMINT = 3"));
    struct Caso {
        const char *status;
        bool lista;
    };
    for (const Caso &c : {Caso{"5", true}, Caso{"6", false}}) {
        ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '%1' where ID_DadosNFE = 503").arg(QLatin1String(c.status)));
        const TResultadoEFD r = Executar(opcoes);
        ASSERT_NE(r.desfecho, TDesfechoEFD::Recusado) << r.mensagem.toStdString();
        EXPECT_EQ(r.ocorrencias.contains(ocorrencia), c.lista) << c.status;
        const QStringList linhas = LinhasDoArquivo(Ler(opcoes.Arquivo));
        EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [](const QString &l) {
            return l.startsWith(QStringLiteral("|C100|1|0||55|02|001|2124|31260312345678000191550010000021241000021249|"));
        })) << "still written as cancelled, with its key: " << c.status;
    }
}

// The phases the progress window shows, in the run's order: block H's and block K's whether or
// not they are asked for (block K only from 2016), block K's stock while it is prepared.
TEST_F(ExportacaoEFD, FasesNaOrdemDaGeracao)
{
    class Fases : public TAcompanhamentoEFD {
    public:
        void Fase(const QString &t) override { vistas << t; }
        QStringList vistas;
    };
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    Apuracao(QStringLiteral("01"), QDate(2015, 12, 1), QDate(2015, 12, 31), 2);
    const QStringList &f = FasesDaGeracao();
    const QString temporario = QString::fromUtf8("Criando arquivo temporário...");
    const QString estoqueK = QString::fromUtf8("Gerando inventário bloco K...");
    struct Caso {
        QDate inicio, fim;
        bool blocoK;
        QStringList fases;
    };
    const Caso casos[] = {
        {opcoes.DataIni, opcoes.DataFim, false, {temporario, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[12]}},
        {opcoes.DataIni, opcoes.DataFim, true, {temporario, estoqueK, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[12]}},
        {QDate(2015, 12, 1), QDate(2015, 12, 31), true, {temporario, estoqueK, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[10], f[12]}},
    };
    for (const Caso &c : casos) {
        TOpcoesEFD o = opcoes;
        o.DataIni = c.inicio;
        o.DataFim = c.fim;
        o.BlocoK = c.blocoK;
        Fases fases;
        ASSERT_NE(Executar(o, &fases).desfecho, TDesfechoEFD::Recusado);
        EXPECT_EQ(fases.vistas, c.fases) << c.inicio.toString(Qt::ISODate).toStdString() << (c.blocoK ? " with block K" : "");
    }
}

// Raises where it is told: a database error in the notes' loop, or a cancel at an item.
class Falha : public TAcompanhamentoEFD {
public:
    bool erroNasNotas = false;
    int cancelarNoItem = 0;
    void Fase(const QString &t) override { notas_ = t == FasesDaGeracao()[1]; }
    void Item() override
    {
        ++itens_;
        if (erroNasNotas && notas_)
            throw db::Error(QStringLiteral("falha simulada da leitura"));
        if (cancelarNoItem && itens_ == cancelarNoItem)
            throw EAbort();
    }

private:
    bool notas_ = false;
    int itens_ = 0;
};

TEST_F(ExportacaoEFD, ErroCancelamentoNaoDeixamArquivo)
{
    Movimento();
    for (int i = 0; i < 120; ++i)
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, "
                                                    "CODDOC, NUMDOC, SERDOC, CODFIS) values (%1, 'Entrada', 'E', 7, '001', '01', '2026-03-05 00:00:00', "
                                                    "'2026-03-05 00:00:00', 10, 'P', 'NF', %1, '1', '1102')")
                                         .arg(1000 + i));
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    QFile antigo(opcoes.Arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    Falha erro;
    erro.erroNasNotas = true;
    EXPECT_THROW(Executar(opcoes, &erro), db::Error);
    Falha cancela;
    cancela.cancelarNoItem = 100;
    EXPECT_THROW(Executar(opcoes, &cancela), EAbort);
    EXPECT_EQ(Ler(opcoes.Arquivo), QByteArray("antigo"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("EFD.TXT")}) << "no temporary file";
}

// The folder turns into a directory of the file's name while the run goes on: the save fails
// after the whole run and leaves neither a file nor its temporary.
class PastaOcupada : public TAcompanhamentoEFD {
public:
    explicit PastaOcupada(QString caminho) : caminho_(std::move(caminho)) {}
    void Fase(const QString &) override
    {
        if (!feito_)
            feito_ = QDir().mkpath(caminho_);
    }

private:
    QString caminho_;
    bool feito_ = false;
};

// An existing folder that cannot be written is refused before the run; a save that fails after
// it leaves no file and never says it was made.
TEST_F(ExportacaoEFD, PastaSemEscritaEGravacaoQueFalha)
{
    Movimento();
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    const QString destino = opcoes.Arquivo;
    PastaOcupada ocupada(destino);
    TResultadoEFD r;
    EXPECT_THROW(r = Executar(opcoes, &ocupada), db::Error);
    EXPECT_NE(r.desfecho, TDesfechoEFD::Gerado);
    EXPECT_TRUE(QFileInfo(destino).isDir());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no temporary file";

    const QString somenteLeitura = pasta.filePath(QStringLiteral("somente-leitura"));
    ASSERT_TRUE(QDir().mkpath(somenteLeitura));
    QFile::setPermissions(somenteLeitura, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // the superuser writes past the mode bits: the folder is then made immutable
    bool imutavel = false;
    if (QFileInfo(somenteLeitura).isWritable())
        imutavel = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), somenteLeitura}) == 0;
    const auto liberar = qScopeGuard([&] {
        if (imutavel)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), somenteLeitura});
        QFile::setPermissions(somenteLeitura, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    if (QFileInfo(somenteLeitura).isWritable())
        GTEST_SKIP() << "this user writes in any folder";
    TOpcoesEFD o = opcoes;
    o.Arquivo = somenteLeitura + QStringLiteral("/EFD.TXT");
    const TResultadoEFD recusa = Executar(o);
    EXPECT_EQ(recusa.desfecho, TDesfechoEFD::Recusado);
    EXPECT_EQ(recusa.mensagem, RecusasDaGeracao()[5].arg(o.Arquivo));
    EXPECT_EQ(QDir(somenteLeitura).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(ExportacaoEFD, DuasFiliaisEmDuasConexoes)
{
    Movimento();
    Apuracao(QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim, 1);
    Apuracao(QStringLiteral("02"), opcoes.DataIni, opcoes.DataFim, 2);
    db::Connection outra(QStringLiteral("Outra"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    TOpcoesEFD dois = opcoes;
    dois.Filial = QStringLiteral("02");
    dois.Arquivo = pasta.filePath(QStringLiteral("FILIAL02.TXT"));
    TGeracaoEFD um(ModuloDados->Empresa, opcoes);
    ASSERT_TRUE(um.Verificar().isEmpty());
    um.Preparar();
    {
        TGeracaoEFD g(outra, dois);
        ASSERT_TRUE(g.Verificar().isEmpty());
        g.Preparar();
        g.Montar();
        g.Salvar();
    }
    um.Montar();
    const QByteArray bytesUm = um.Escritor().Conteudo();
    const QByteArray bytesDois = Ler(dois.Arquivo);
    EXPECT_TRUE(bytesUm.contains("|2123|") && !bytesUm.contains("|77|"));
    EXPECT_TRUE(bytesDois.contains("|77|") && !bytesDois.contains("|2123|"));
}

// Two inventories prepared at once on two connections each keep their branch's rows.
TEST_F(ExportacaoEFD, DoisInventariosEmDuasConexoes)
{
    Movimento();
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, SERDOC, "
        "CODFIS, BASECALC, ALIQICMS, ICM) values (50, 'Entrada', 'E', 7, '002', '02', '2026-03-20 00:00:00', '2026-03-20 00:00:00', 30, 30, 'P', "
        "'NF', 4800, '1', '1102', 0, 0, 0)"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS) values "
                                                "(50, 501, 11, 3, 10, '1102', '90')"));
    const QDate inicio(2026, 5, 1), fim(2026, 5, 31);
    Apuracao(QStringLiteral("01"), inicio, fim, 1);
    Apuracao(QStringLiteral("02"), inicio, fim, 2);
    db::Connection outra(QStringLiteral("OutraDoInventario"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    TOpcoesEFD um = opcoes, dois = opcoes;
    for (TOpcoesEFD *o : {&um, &dois}) {
        o->DataIni = inicio;
        o->DataFim = fim;
        o->Inventario = true;
    }
    dois.Filial = QStringLiteral("02");
    TGeracaoEFD g1(ModuloDados->Empresa, um), g2(outra, dois);
    ASSERT_TRUE(g1.Verificar().isEmpty());
    ASSERT_TRUE(g2.Verificar().isEmpty());
    g1.Preparar();
    g2.Preparar();
    const auto produtos = [](TGeracaoEFD &g) {
        QStringList l;
        for (auto d = g.Consulta(QStringLiteral("select NUMREF, Filial from #EFDInventario order by NUMREF")); !d->eof(); d->next())
            l << d->field(0).asString() + u'/' + d->field(1).asString().trimmed();
        return l;
    };
    EXPECT_EQ(produtos(g1), QStringList{QStringLiteral("10/01")});
    EXPECT_EQ(produtos(g2), QStringList{QStringLiteral("11/02")});
    g1.ApagarTabelaDeTrabalho();
    EXPECT_EQ(produtos(g2), QStringList{QStringLiteral("11/02")}) << "one run's end leaves the other's rows";
}

TEST_F(ExportacaoEFD, OpcoesLembradasEmQualquerFormato)
{
    TExportacaoEFD janela;
    janela.edtDataIni->setDate(QDate(2026, 3, 1));
    janela.edtDataFim->setDate(QDate(2026, 3, 31));
    janela.edtFilial->setText(QStringLiteral("01"));
    janela.edtContabilista->setText(QStringLiteral("9"));
    janela.edtCRC->setText(QStringLiteral("MG-1"));
    janela.edtNomedoArquivo->setText(QStringLiteral("/tmp/EFD.TXT"));
    janela.cbxBlocoK->setChecked(true);
    janela.cbxBlocoKClick();
    janela.cbxK200->setChecked(true);
    janela.SalvarOpcoes(QStringLiteral("ExportacaoEFD"));
    QStringList gravado;
    ModuloDados->LerOpcoes(QStringLiteral("ExportacaoEFD"), gravado);
    EXPECT_TRUE(gravado.contains(QStringLiteral("edtDataIni->Date=2026-03-01")));
    EXPECT_TRUE(gravado.contains(QStringLiteral("cbxK200->Enabled=S")));
    EXPECT_FALSE(gravado.join(u'\n').contains(QStringLiteral("edtFiltroPorGrupos"))) << "an empty value gets no line";
    TExportacaoEFD outra;
    outra.RestaurarOpcoes(QStringLiteral("ExportacaoEFD"));
    EXPECT_EQ(outra.Opcoes().DataFim, QDate(2026, 3, 31));
    EXPECT_EQ(outra.Opcoes().Filial, QStringLiteral("01"));
    EXPECT_TRUE(outra.cbxK200->isChecked() && outra.cbxK200->isEnabled());
    // an older memo kept its dates as dd/mm/yyyy
    outra.AplicarOpcoes({QStringLiteral("edtDataIni->Date=01/02/2026"), QStringLiteral("edtDataFim->Date=28/02/2026 00:00:00")});
    EXPECT_EQ(outra.Opcoes().DataIni, QDate(2026, 2, 1));
    EXPECT_EQ(outra.Opcoes().DataFim, QDate(2026, 2, 28));
    EXPECT_FALSE(outra.cbxBlocoK->isChecked());
    EXPECT_FALSE(outra.cbxK200->isEnabled());
}

// The accountant's number shows the registration's name, a name chosen writes its number, and
// the number opens the registrations' lookup; the window keeps its dialog frame.
TEST_F(ExportacaoEFD, ContabilistaPeloNumeroOuPeloNome)
{
    TExportacaoEFD janela;
    ASSERT_NE(janela.cbxContabilista, nullptr);
    janela.edtContabilista->setText(QStringLiteral("9"));
    EXPECT_EQ(janela.cbxContabilista->currentText(), QStringLiteral("Carla Contadora"));
    janela.cbxContabilista->showPopup();
    janela.cbxContabilista->hidePopup();
    const int maria = janela.cbxContabilista->findText(QStringLiteral("Maria Cliente"));
    ASSERT_GE(maria, 0);
    EXPECT_LT(janela.cbxContabilista->findText(QStringLiteral("Carla Contadora")), maria) << "ordered by name";
    janela.cbxContabilista->setCurrentIndex(maria);
    emit janela.cbxContabilista->activated(maria);
    EXPECT_EQ(janela.Opcoes().Contabilista, QStringLiteral("8"));
    const auto *numero = dynamic_cast<TEdicao *>(janela.edtContabilista);
    ASSERT_NE(numero, nullptr);
    EXPECT_EQ(numero->MenuLookup, QStringLiteral("CadastroGeralConsulta"));
    EXPECT_EQ(janela.minimumSize(), janela.maximumSize());
    EXPECT_LE(janela.width(), 370);
}

}
