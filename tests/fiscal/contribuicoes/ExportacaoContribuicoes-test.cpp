// The EFD-Contribuições file from a real company database: the layout version by the period's
// start, a period without movement byte for byte, record 0110 with three and four fields, the
// count records, and a run that fails keeping the older file.
#include "fiscal/contribuicoes/ExportacaoContribuicoes.h"
#include "fiscal/contribuicoes/TabelasContribuicoes.h"
#include "fiscal/contribuicoes/JanelaExportacaoContribuicoes.h"
#include "support/ModuloConectado.h"
#include "../sintegra/ArquivoGerado.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace teste_contribuicoes {

using namespace fiscal::contribuicoes;
using namespace arquivo_gerado;

TEST(TabelasContribuicoes, VersaoDoLeiautePeloInicioDoPeriodo)
{
    const std::tuple<QDate, const char *> casos[] = {
        {QDate(2011, 1, 1), "002"},  {QDate(2012, 6, 30), "002"}, {QDate(2012, 7, 1), "003"}, {QDate(2018, 5, 31), "003"},
        {QDate(2018, 6, 1), "004"},  {QDate(2018, 12, 31), "004"}, {QDate(2019, 1, 1), "005"}, {QDate(2019, 12, 31), "005"},
        {QDate(2020, 1, 1), "006"},  {QDate(2026, 3, 1), "006"},
    };
    for (const auto &[inicio, versao] : casos)
        EXPECT_EQ(VersaoDoLeiaute(inicio), QString::fromLatin1(versao)) << inicio.toString(Qt::ISODate).toStdString();
}

TEST(TabelasContribuicoes, RegistrosDo9900EContagemDeCampos)
{
    const QStringList &r = RegistrosDo9900();
    EXPECT_EQ(r.size(), 70);
    EXPECT_EQ(r.first(), QStringLiteral("0000"));
    EXPECT_EQ(r.last(), QStringLiteral("9001"));
    EXPECT_EQ(r.size(), QSet<QString>(r.begin(), r.end()).size()) << "each type once";
    EXPECT_LT(r.indexOf(QStringLiteral("C199")), r.indexOf(QStringLiteral("C170"))) << "the layout's own order";
    EXPECT_EQ(CamposDoRegistro(QStringLiteral("0110"), QDate(2012, 6, 30)), 4);
    EXPECT_EQ(CamposDoRegistro(QStringLiteral("0110"), QDate(2012, 7, 1)), 5);
    EXPECT_EQ(CamposDoRegistro(QStringLiteral("C100"), QDate(2026, 1, 1)), 29);
    EXPECT_EQ(CamposDoRegistro(QStringLiteral("C170"), QDate(2026, 1, 1)), 37);
    EXPECT_EQ(CamposDoRegistro(QStringLiteral("C175"), QDate(2026, 1, 1)), 18);
}

class ExportacaoContribuicoes : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO, CIDADE, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CEP, TELEFONE, EMAIL) values "
                 "(9, 'Carla Contadora|Assessoria', '98765432100', 'MG', 'Belo Horizonte', 'Rua C', '3', 'Sala 4', 'Funcionários', '30130000', "
                 "'3132220000', 'carla@exemplo.com.br')",
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, [InscriçãoMunicipal], Suframa, "
                 "IND_NAT_PJ, IND_ATIV, IND_APRO_CRED, COD_TIPO_CONT, OptanteSimplesNacional) values "
                 "('01', 'Matriz Peças', '000191', '0623079040081', 'Rua dos Goitacazes', '15', 'Centro', '30190050', 'Belo Horizonte', 'MG', "
                 "'1234567', '', '00', '2', '1', '1', 'C'), "
                 "('02', 'Filial Dois', '000272', '1860001230099', 'Avenida João César', '400', 'Industrial', '32210000', 'Belo Horizonte', 'MG', "
                 "'', '', '00', '2', '1', '1', 'C')",
                 "update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Comércio de Peças Ltda', ESTADO = 'MG'",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        opcoes.Matriz = QStringLiteral("01");
        opcoes.DataIni = QDate(2026, 3, 1);
        opcoes.DataFim = QDate(2026, 3, 31);
        opcoes.Incidencia = QStringLiteral("1");
        opcoes.Contabilista = QStringLiteral("9");
        opcoes.CRC = QStringLiteral("MG-012345/O");
        opcoes.Arquivo = pasta.filePath(QStringLiteral("PISCOFINS.TXT"));
    }

    // Branch 01 in March 2026: a purchase of two items with PIS and COFINS, a sale by NF-e of two
    // boxes with an expense included in the base, and a cancelled NF-e. Branch 02: one sale.
    void Movimento()
    {
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ESTADO, CIDADE, ENDERECO, NUMERO, BAIRRO, PAIS) values "
                 "(7, 'Fornecedora Sete', '11222333000181', '0620001234', 'MG', 'Belo Horizonte', 'Rua Um|Dois', '10', 'Sé', 'Brasil'), "
                 "(8, 'Maria Cliente', '12345678909', '', 'MG', 'Belo Horizonte', 'Rua B', '2', 'Centro', 'Brasil')",
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NF', 'Nota fiscal', '01'), ('NFE', 'Nota fiscal eletrônica', '55')",
                 "insert into [País] ([Código], Nome) values (1058, 'Brasil')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        for (const char *sql : {
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Loja', '02')",
                 "insert into UNIDADE (CODIGO, DESCRICAO) values ('UN', 'Unidade'), ('CX', 'Caixa')",
                 "insert into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, ICMS, CST_PIS, CST_COFINS, TipoItemEFD, EnquadramentoIPI) values "
                 "(10, 'Parafuso sextavado M8', 'UN', '00', '73181500', '0', 18, '50', '50', '00', '999'), "
                 "(11, 'Arruela lisa 8 mm', 'CX', '00', '73182200', '0', 18, '01', '01', '00', NULL)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM, [Base PIS], PIS, COFINS, ChaveNFE) values "
                 "(1, NULL, 'E', 7, '001', '01', '2026-03-02 00:00:00', '2026-03-03 00:00:00', 200, 200, 'P', 'NF', 4512, '1', '1102', 200, 18, "
                 "36, 200, 3.3, 15.2, NULL)",
                 "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICMS, CODFIS, CODICMS, CST_PIS, CST_COFINS, "
                 "BasePIS, AlíquotaPIS, PIS, BaseCOFINS, AlíquotaCOFINS, COFINS) values "
                 "(1, 1, 10, 3, 33.34, 0, 18, 33.34, 6.0012, '1102', '00', '50', '50', 33.34, 1.65, 0.5501, 33.34, 7.6, 2.5338), "
                 "(1, 2, 10, 1, 99.98, 0, 18, 99.98, 17.9964, '1102', '00', '50', '50', 99.98, 1.65, 1.65, 99.98, 7.6, 7.5985)",
                 "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values (501, '5', '31260312345678000191550010000021231000021230')",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, BASECALC, ALIQICMS, ICM, RESPFRETE, ID_DADOSNFE, [Base PIS], BaseICMSDespInc, ICMSDespInc) values "
                 "(2, 'Venda', 'S', 8, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 1234.5, 1234.5, 'P', 'NFE', 2123, '1', '5102', "
                 "1234.5, 18, 222.21, 0, 501, 1234.5, 10, 1.8), "
                 "(3, 'Venda', 'S', 8, '001', '01', '2026-03-11 00:00:00', '2026-03-11 00:00:00', 40, 40, 'C', 'NFE', 2124, '1', '5102', 40, 18, "
                 "7.2, 0, NULL, 40, NULL, NULL), "
                 "(6, NULL, 'S', 8, '002', '02', '2026-03-14 00:00:00', '2026-03-14 00:00:00', 70, 70, 'P', 'NFE', 77, '1', '5102', 70, 18, "
                 "12.6, 0, NULL, 70, NULL, NULL)",
                 "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICM, CODFIS, CODICMS, CST_PIS, CST_COFINS, "
                 "BasePIS, AlíquotaPIS, PIS, BaseCOFINS, AlíquotaCOFINS, COFINS) values "
                 "(2, 20, 10, 1, 0, 0, 0, 0, 0, '5102', '40', '01', '01', 0, 1.65, 0, 0, 7.6, 0), "
                 "(2, 21, 11, 2, 617.25, 0, 18, 610.25, 109.85, '5102', '00', '01', '01', 617.25, 1.65, 10.18, 617.25, 7.6, 46.91), "
                 "(3, 31, 11, 2, 20, 0, 18, 20, 3.6, '5102', '00', '01', '01', 20, 1.65, 0.33, 20, 7.6, 1.52), "
                 "(6, 61, 10, 1, 70, 0, 18, 70, 12.6, '5102', '00', '01', '01', 70, 1.65, 1.16, 70, 7.6, 5.32)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    QTemporaryDir pasta;
    TOpcoesContribuicoes opcoes;
};

TEST_F(ExportacaoContribuicoes, PeriodoSemMovimento)
{
    const TResultadoContribuicoes r = ExecutarExportacaoContribuicoes(ModuloDados->Empresa, opcoes);
    ASSERT_EQ(r.desfecho, TDesfechoContribuicoes::Gerado) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Arquivo %1 gerado com sucesso!").arg(opcoes.Arquivo));
    const QByteArray bytes = Ler(opcoes.Arquivo);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList linhas = LinhasDoArquivo(bytes);
    // the head office alone, every block after 0 without data, and the counts
    for (const char *l : {"|0140|01|Matriz Peças|12345678000191|MG|0623079040081|3106200|1234567||", "|A001|1|", "|A990|2|", "|C001|1|",
                          "|C990|2|", "|D001|1|", "|D990|2|", "|F001|1|", "|F990|2|", "|M001|1|", "|M990|2|", "|1001|1|", "|1990|2|",
                          "|0990|6|", "|0110|1|1|1|9|"})
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(l))) << l;
    int k = 0;
    for (const QString &l : linhas)
        k += l.startsWith(QStringLiteral("|9900|"));
    k -= 3;
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|9900|%1|").arg(k + 3)));
    // block 9's own count: 9001, the k + 3 lines of 9900, 9990 and 9999
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9990|%1|").arg(k + 6)));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_FALSE(linhas.contains(QStringLiteral("|0140|02|")));
    CompararComEsperado(bytes, "ContribuicoesSemMovimento.txt");
}

TEST_F(ExportacaoContribuicoes, RegistroDoRegimeEVersaoPeloInicio)
{
    const std::tuple<QDate, QString, QString> casos[] = {
        {QDate(2012, 6, 30), QStringLiteral("|0000|002|"), QStringLiteral("|0110|1|1|1|")},
        {QDate(2012, 7, 1), QStringLiteral("|0000|003|"), QStringLiteral("|0110|1|1|1|9|")},
        {QDate(2018, 5, 31), QStringLiteral("|0000|003|"), QStringLiteral("|0110|1|1|1|9|")},
        {QDate(2018, 6, 1), QStringLiteral("|0000|004|"), QStringLiteral("|0110|1|1|1|9|")},
        {QDate(2019, 12, 31), QStringLiteral("|0000|005|"), QStringLiteral("|0110|1|1|1|9|")},
        {QDate(2020, 1, 1), QStringLiteral("|0000|006|"), QStringLiteral("|0110|1|1|1|9|")},
    };
    for (const auto &[inicio, versao, regime] : casos) {
        TOpcoesContribuicoes o = opcoes;
        o.DataIni = inicio;
        o.DataFim = inicio.addDays(1);
        TGeracaoContribuicoes g(ModuloDados->Empresa, o);
        g.Montar();
        const QStringList linhas = g.Escritor().Linhas();
        ASSERT_GE(linhas.size(), 4);
        EXPECT_TRUE(linhas[0].startsWith(versao)) << linhas[0].toStdString();
        EXPECT_EQ(linhas[3], regime) << inicio.toString(Qt::ISODate).toStdString();
    }
    // a company outside the simplified regime leaves the fourth field empty
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set OptanteSimplesNacional = 'N'"));
    TGeracaoContribuicoes g(ModuloDados->Empresa, opcoes);
    g.Montar();
    EXPECT_EQ(g.Escritor().Linhas()[3], QStringLiteral("|0110|1|1|1||"));
}

TEST_F(ExportacaoContribuicoes, CabecalhoContabilistaEFalhas)
{
    TOpcoesContribuicoes o = opcoes;
    o.Finalidade = QStringLiteral("1");
    o.Recibo = QStringLiteral("12.34|56");
    o.Situacao = QStringLiteral("4");
    TGeracaoContribuicoes g(ModuloDados->Empresa, o);
    g.Montar();
    const QStringList l = g.Escritor().Linhas();
    EXPECT_EQ(l[0], QString::fromUtf8("|0000|006|1|4|12.34/56|01032026|31032026|Tessela Comércio de Peças Ltda|12345678000191|MG|3106200||00|2|"));
    EXPECT_EQ(l[1], QStringLiteral("|0001|0|"));
    EXPECT_EQ(l[2], QString::fromUtf8("|0100|Carla Contadora/Assessoria|98765432100|MG-012345/O||30130000|Rua C|3|Sala 4|Funcionários|3132220000||"
                                      "carla@exemplo.com.br|3106200|"));
    // an accountant not registered: every field empty, the CRC too
    o.Contabilista = QStringLiteral("99");
    TGeracaoContribuicoes semContador(ModuloDados->Empresa, o);
    semContador.Montar();
    EXPECT_EQ(semContador.Escritor().Linhas()[2], QStringLiteral("|0100||||||||||||||"));

    o.DataIni = QDate();
    const TResultadoContribuicoes recusa = ExecutarExportacaoContribuicoes(ModuloDados->Empresa, o);
    EXPECT_EQ(recusa.desfecho, TDesfechoContribuicoes::Recusado);
    EXPECT_EQ(recusa.mensagem, QString::fromUtf8("Período deve ser informado"));
    // an accountant's number that is not a number is refused, an empty one is no accountant
    o = opcoes;
    o.Contabilista = QStringLiteral("9a");
    const TResultadoContribuicoes letras = ExecutarExportacaoContribuicoes(ModuloDados->Empresa, o);
    EXPECT_EQ(letras.desfecho, TDesfechoContribuicoes::Recusado);
    EXPECT_EQ(letras.mensagem, QString::fromUtf8("O cadastro do contabilista \"9a\" não é um número inteiro"));
    EXPECT_FALSE(QFile::exists(o.Arquivo));
    o.Contabilista.clear();
    EXPECT_EQ(ExecutarExportacaoContribuicoes(ModuloDados->Empresa, o).desfecho, TDesfechoContribuicoes::Gerado);
    EXPECT_TRUE(LinhasDoArquivo(Ler(o.Arquivo)).contains(QStringLiteral("|0100||||||||||||||")));
    QFile::remove(o.Arquivo);

    // a file that cannot be written: the run says so and an older file stays whole
    QFile antigo(opcoes.Arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    o = opcoes;
    o.Arquivo = pasta.filePath(QStringLiteral("falta/PISCOFINS.TXT"));
    const TResultadoContribuicoes falha = ExecutarExportacaoContribuicoes(ModuloDados->Empresa, o);
    EXPECT_EQ(falha.desfecho, TDesfechoContribuicoes::NaoGerado);
    EXPECT_TRUE(falha.mensagem.contains(QString::fromUtf8("não foi gerado"))) << falha.mensagem.toStdString();
    EXPECT_EQ(Ler(opcoes.Arquivo), QByteArray("antigo"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("PISCOFINS.TXT")});
}

}

namespace teste_contribuicoes {

TEST_F(ExportacaoContribuicoes, BlocoCDasNotasDeMercadorias)
{
    Movimento();
    // branch 03 sells only items without a PIS CST, and buys without a PIS base: no establishment
    for (const char *sql : {
             "insert into FILIAL (FILIAL, DESCFIL, ESTAB, ESTADO) values ('03', 'Filial Três', '000353', 'MG')",
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('003', 'Balcão', '03')",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS) "
             "values (31, 'Venda', 'S', 8, '003', '2026-03-15 00:00:00', '2026-03-15 00:00:00', 10, 'P', 'NFE', 3101, '1', '5102')",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CST_PIS) values (31, 311, 10, 1, 10, '5102', '  ')",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS, "
             "[Base PIS]) values (32, 'Comum', 'E', 7, '003', '2026-03-15 00:00:00', '2026-03-15 00:00:00', 10, 'P', 'NF', 3201, '1', '1102', 0)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    const TResultadoContribuicoes r = ExecutarExportacaoContribuicoes(ModuloDados->Empresa, opcoes);
    ASSERT_EQ(r.desfecho, TDesfechoContribuicoes::Gerado) << r.mensagem.toStdString();
    const QByteArray bytes = Ler(opcoes.Arquivo);
    const QStringList linhas = LinhasDoArquivo(bytes);
    const auto contem = [&](const char *l) { EXPECT_TRUE(linhas.contains(QString::fromUtf8(l))) << l; };
    contem("|C001|0|");
    contem("|C010|12345678000191|2|");
    contem("|C010|12345678000272|2|");
    // the purchase without kind is a plain document; each item amount is its quantity times
    // the unit amount
    contem("|C100|0|1|7|01|00|1|4512||02032026|03032026|200|0|||200|||||200|36|0|0||3,3|15,2|||");
    contem("|C170|1|10||3|UN|100,02|0|0|000|1102||100,02|18|18|0||0|||||||50|100,02|1,65|||1,65|50|100,02|7,6|||7,6||");
    contem("|C170|2|10||1|UN|99,98|0|0|000|1102||99,98|18|18|0||0|||||||50|99,98|1,65|||1,65|50|99,98|7,6|||7,6||");
    // the sale: 1234.50 written 1234,5; the expenses go to the first item with an ICMS base
    contem("|C100|1|0|8|55|00|1|2123|31260312345678000191550010000021231000021230|10032026|10032026|1234,5|0|||1234,5|0||||1234,5|"
           "222,21||||20,37|93,82|||");
    contem("|C170|2|11||2|CX|1234,5|0|0|000|5102||1230,5|18|221,5|0||0|||||||01|1234,5|1,65|||20,36|01|1234,5|7,6|||93,82||");
    // the cancelled NF-e keeps its key and twenty empty fields, without items
    contem("|C100|1|0||55|02|1|2124||||||||||||||||||||||");
    EXPECT_FALSE(bytes.contains("|C170|1|11||2|"));
    contem("|0140|02|Filial Dois|12345678000272|MG|1860001230099|3106200|||");
    contem("|0150|7|Fornecedora Sete|1058|11222333000181||0620001234|3106200||Rua Um/Dois|10||Sé|");
    contem("|0190|CX|Caixa|");
    contem("|0200|10|Parafuso sextavado M8|||UN|00|73181500||||18|");
    contem("|9900|C100|4|");
    contem("|9900|C170|5|");
    contem("|0150|8|Maria Cliente|1058||12345678909||3106200||Rua B|2||Centro|");
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_FALSE(bytes.contains("|0140|03|") || bytes.contains("|C010|12345678000353|") || bytes.contains("|3101|") || bytes.contains("|3201|"));
    CompararComEsperado(bytes, "ContribuicoesComMovimento.txt");
}

// Kinds as the document editor writes them, in its own letter case: a shipment ("Simples
// remessa") stays out, a billing-only sale ("Simples faturamento") under CFOP 5929 is "08", a
// service note ("Nota de serviço") goes to block A; the same on either engine.
TEST_F(ExportacaoContribuicoes, TiposComoOEditorGrava)
{
    Movimento();
    for (const char *sql : {
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, SERDOC, "
             "CODFIS, [Base PIS]) values "
             "(51, 'Simples remessa', 'S', 8, '001', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 10, 10, 'P', 'NFE', 5101, '1', '5949', 10), "
             "(52, 'Simples faturamento', 'S', 8, '001', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 10, 10, 'P', 'NF', 5201, '1', '5929', 10)",
             "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, VALORLCTO, SITPGTO, NUMDOC, SERDOC) values "
             "(53, 'Nota de serviço', 8, '001', '2026-03-13 00:00:00', 10, 'P', 5301, 'A')",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS, CST_PIS, CST_COFINS, BasePIS, PIS, BaseCOFINS, COFINS) values "
             "(51, 511, 10, 1, 10, '5949', '00', '01', '01', 10, 0.17, 10, 0.76), (52, 521, 10, 1, 10, '5929', '00', '01', '01', 10, 0.17, 10, 0.76), "
             "(53, 531, NULL, 1, 10, NULL, NULL, '01', '01', 10, 0.17, 10, 0.76)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    const TResultadoContribuicoes r = ExecutarExportacaoContribuicoes(ModuloDados->Empresa, opcoes);
    ASSERT_EQ(r.desfecho, TDesfechoContribuicoes::Gerado) << r.mensagem.toStdString();
    const QByteArray bytes = Ler(opcoes.Arquivo);
    EXPECT_FALSE(bytes.contains("|5101|")) << "a shipment is not in block C";
    EXPECT_TRUE(bytes.contains("|C100|1|0|8|01|08|1|5201|")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("|A100|1|0|8|00|A||5301|"));
}

TEST(TabelasContribuicoes, SituacaoDoDocumento)
{
    const std::tuple<TSituacaoDoDocumento, const char *> casos[] = {
        {{false, QStringLiteral("C"), QStringLiteral("Comum"), QStringLiteral("01"), QStringLiteral("1"), {}, {}}, "02"},
        {{true, QStringLiteral("C"), QStringLiteral("NFE inutilizada"), QStringLiteral("55"), QStringLiteral("1"), {}, {}}, "05"},
        {{true, QStringLiteral("P"), QStringLiteral("Venda"), QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("7"), {}}, "04"},
        {{true, QStringLiteral("P"), QStringLiteral("Nota Complementar"), QStringLiteral("55"), QStringLiteral("1"), {}, {}}, "06"},
        {{true, QStringLiteral("P"), QStringLiteral("Venda"), QStringLiteral("55"), QStringLiteral("890"), {}, {}}, "08"},
        {{true, QStringLiteral("P"), QStringLiteral("simples faturamento"), QStringLiteral("01"), QStringLiteral("1"), {}, QStringLiteral("5929")}, "08"},
        {{false, QStringLiteral("P"), QStringLiteral("Simples Faturamento"), QStringLiteral("01"), QStringLiteral("1"), {}, QStringLiteral("5929")}, "00"},
    };
    for (const auto &[d, esperado] : casos)
        EXPECT_EQ(SituacaoDoDocumento(d), QString::fromLatin1(esperado)) << d.tipo.toStdString();
    const auto n = AliquotasPISCOFINS(true), c = AliquotasPISCOFINS(false);
    EXPECT_DOUBLE_EQ(n.pis, 1.65);
    EXPECT_DOUBLE_EQ(n.cofins, 7.6);
    EXPECT_DOUBLE_EQ(c.pis, 0.65);
    EXPECT_DOUBLE_EQ(c.cofins, 3.0);
}

}

namespace teste_contribuicoes {

TEST_F(ExportacaoContribuicoes, JanelaLembraAsDezOpcoes)
{
    TExportacaoEFDPIS janela;
    EXPECT_EQ(janela.Opcoes().Situacao, QString()) << "no special situation chosen at first";
    EXPECT_EQ(janela.Opcoes().Incidencia, QString());
    EXPECT_EQ(janela.Opcoes().Finalidade, QStringLiteral("0"));
    janela.edtDataIni->setDate(QDate(2026, 3, 1));
    janela.edtDataFim->setDate(QDate(2026, 3, 31));
    janela.edtFilial->setText(QStringLiteral("01"));
    janela.cbxFinalidade->setCurrentIndex(1);
    janela.edtRecibo->setText(QStringLiteral("REC-1"));
    janela.cbxSituacao->setCurrentIndex(3);
    janela.cbxIncidencia->setCurrentIndex(2);
    janela.edtContabilista->setText(QStringLiteral("9"));
    janela.edtCRC->setText(QStringLiteral("MG-1"));
    janela.edtNomedoArquivo->setText(opcoes.Arquivo);
    janela.GravarMemorias();
    QStringList gravado;
    ModuloDados->LerOpcoes(QStringLiteral("ExportacaoEFDPIS"), gravado);
    EXPECT_TRUE(gravado.contains(QString::fromUtf8("cbxSituacao->Text=2 - Fusão")));
    EXPECT_TRUE(gravado.contains(QStringLiteral("edtDataIni->Date=2026-03-01")));
    TExportacaoEFDPIS outra;
    outra.RestaurarMemorias();
    const TOpcoesContribuicoes o = outra.Opcoes();
    EXPECT_EQ(o.DataIni, QDate(2026, 3, 1));
    EXPECT_EQ(o.DataFim, QDate(2026, 3, 31));
    EXPECT_EQ(o.Matriz, QStringLiteral("01"));
    EXPECT_EQ(o.Finalidade, QStringLiteral("1"));
    EXPECT_EQ(o.Recibo, QStringLiteral("REC-1"));
    EXPECT_EQ(o.Situacao, QStringLiteral("2"));
    EXPECT_EQ(o.Incidencia, QStringLiteral("3"));
    EXPECT_EQ(o.Contabilista, QStringLiteral("9"));
    EXPECT_EQ(o.CRC, QStringLiteral("MG-1"));
    EXPECT_EQ(o.Arquivo, opcoes.Arquivo);
    // names in any case; an empty date leaves the picker; an absent name empties its field
    outra.AplicarOpcoes({QStringLiteral("EDTDATAINI->DATE="), QStringLiteral("edtdatafim->date=28/02/2026"), QStringLiteral("EdtFilial->Text=02")});
    EXPECT_EQ(outra.Opcoes().DataIni, QDate(2026, 3, 1));
    EXPECT_EQ(outra.Opcoes().DataFim, QDate(2026, 2, 28));
    EXPECT_EQ(outra.Opcoes().Matriz, QStringLiteral("02"));
    EXPECT_EQ(outra.Opcoes().Recibo, QString());
    EXPECT_EQ(outra.Opcoes().Situacao, QString());
}

// The accountant's number and the registrations' lookup follow each other; the lookup reads every
// registration only when it opens.
TEST_F(ExportacaoContribuicoes, JanelaPesquisaOContabilista)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (3, 'Ana Contabilidade')"), false,
                                         &ModuloDados->Geral));
    TExportacaoEFDPIS janela;
    janela.edtContabilista->setText(QStringLiteral("9"));
    EXPECT_EQ(janela.cbxContabilista->count(), 1);
    EXPECT_EQ(janela.cbxContabilista->currentText(), QStringLiteral("Carla Contadora|Assessoria"));
    janela.edtContabilista->setText(QStringLiteral("77"));
    EXPECT_EQ(janela.cbxContabilista->currentIndex(), -1) << "a number without registration names no one";
    janela.cbxContabilista->showPopup();
    janela.cbxContabilista->hidePopup();
    ASSERT_GE(janela.cbxContabilista->count(), 2);
    EXPECT_EQ(janela.cbxContabilista->itemText(0), QStringLiteral("Ana Contabilidade"));
    const int carla = janela.cbxContabilista->findData(9);
    ASSERT_GE(carla, 0);
    janela.cbxContabilista->setCurrentIndex(carla);
    emit janela.cbxContabilista->activated(carla);
    EXPECT_EQ(janela.Opcoes().Contabilista, QStringLiteral("9"));
}

// The operator's own copy beside the placement: the ten values as the window's properties, and
// the dates back from it when the shared memo keeps none.
TEST_F(ExportacaoContribuicoes, JanelaGuardaOsValoresDoOperador)
{
    {
        TExportacaoEFDPIS janela;
        janela.edtDataIni->setDate(QDate(2026, 4, 1));
        janela.edtDataFim->setDate(QDate(2026, 4, 30));
        janela.edtFilial->setText(QStringLiteral("01"));
        janela.cbxFinalidade->setCurrentIndex(1);
        janela.edtRecibo->setText(QStringLiteral("REC-2"));
        janela.cbxSituacao->setCurrentIndex(4);
        janela.cbxIncidencia->setCurrentIndex(0);
        janela.edtContabilista->setText(QStringLiteral("9"));
        janela.edtCRC->setText(QStringLiteral("MG-2"));
        janela.edtNomedoArquivo->setText(opcoes.Arquivo);
        janela.GravarMemorias();
        const std::pair<const char *, QString> textos[] = {
            {"edtDataIni.Date", QStringLiteral("2026-04-01")}, {"edtDataFim.Date", QStringLiteral("2026-04-30")},
            {"edtFilial.Text", QStringLiteral("01")},          {"edtRecibo.Text", QStringLiteral("REC-2")},
            {"edtContabilista.Text", QStringLiteral("9")},     {"edtCRC.Text", QStringLiteral("MG-2")},
            {"edtNomedoArquivo.Text", opcoes.Arquivo},
        };
        for (const auto &[nome, valor] : textos)
            EXPECT_EQ(janela.Memoria.readText(QString::fromLatin1(nome)), valor) << nome;
        EXPECT_EQ(janela.Memoria.readInteger(QStringLiteral("cbxFinalidade.ItemIndex"), -2), 1);
        EXPECT_EQ(janela.Memoria.readInteger(QStringLiteral("cbxSituacao.ItemIndex"), -2), 4);
        EXPECT_EQ(janela.Memoria.readInteger(QStringLiteral("cbxIncidencia.ItemIndex"), -2), 0);
    }
    ModuloDados->GravarOpcoes(QStringLiteral("ExportacaoEFDPIS"), {QStringLiteral("edtDataIni->Date="), QStringLiteral("edtFilial->Text=02")});
    TExportacaoEFDPIS outra;
    outra.RestaurarMemorias();
    const TOpcoesContribuicoes o = outra.Opcoes();
    EXPECT_EQ(o.DataIni, QDate(2026, 4, 1));
    EXPECT_EQ(o.DataFim, QDate(2026, 4, 30));
    EXPECT_EQ(o.Matriz, QStringLiteral("02")) << "the shared memo prevails";
    EXPECT_EQ(o.Recibo, QString());
}

}

namespace teste_contribuicoes {

// An import from abroad with an observation, and an NFC-e of three items in two groups.
TEST_F(ExportacaoContribuicoes, ImportacaoObservacaoENFCe)
{
    Movimento();
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFC', 'Cupom eletrônico', '65')"),
                                         false, &ModuloDados->Geral));
    for (const char *sql : {
             "insert into OBSERV (CODOBS, DESCOBS) values ('OB1', 'Crédito presumido|art. 75')",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, BASECALC, [Base PIS], PIS, COFINS, CODOBS, ComplementoCodobs, [TipoDocImportação], [DocumentoImportação], "
             "[PISImportação], [COFINSImportação], ACRDraw) values "
             "(11, 'Comum', 'E', 7, '001', '01', '2026-03-04 00:00:00', '2026-03-04 00:00:00', 50, 50, 'P', 'NF', 9001, '1', '3102', 0, 50, 0.83, "
             "3.8, 'OB1', 'Lei 1', '0', 'DI-123', 0.83, 3.8, '20260001')",
             "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS, CST_PIS, CST_COFINS, BasePIS, AlíquotaPIS, PIS, BaseCOFINS, "
             "AlíquotaCOFINS, COFINS) values (11, 111, 10, 1, 50, '3102', '00', '50', '50', 50, 1.65, 0.83, 50, 7.6, 3.8)",
             // two processes, one of them twice, and a row without number
             "insert into ProcessoRefPISCOFINSPAG (NUMINT, [Número], Origem) values (11, 'J-2', '1'), (11, 'J-1', '3'), (11, 'J-2', '1'), (11, NULL, '9')",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
             "SERDOC, CODFIS, BASECALC, ICM, [Base PIS]) values "
             "(12, 'Venda', 'S', 8, '001', '01', '2026-03-20 00:00:00', '2026-03-20 00:00:00', 60, 60, 'P', 'NFC', 300, '1', '5102', 0, 0, 60)",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS, CST_PIS, CST_COFINS, BasePIS, AlíquotaPIS, PIS, BaseCOFINS, "
             "AlíquotaCOFINS, COFINS) values "
             "(12, 121, 11, 2, 10, NULL, '00', '01', '01', 10, 1.65, 0.17, 10, 7.6, 0.76), "
             "(12, 122, 10, 1, 20, '5102', '00', '06', '06', 0, 0, 0, 0, 0, 0), "
             "(12, 123, 11, 1, 20, '5102', '00', '01', '01', 20, 1.65, 0.33, 20, 7.6, 1.52)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TGeracaoContribuicoes g(ModuloDados->Empresa, opcoes);
    g.Montar();
    const QStringList l = g.Escritor().Linhas();
    const auto depois = [&](const char *anterior, const char *linha) {
        const qsizetype i = l.indexOf(QString::fromUtf8(anterior));
        ASSERT_GE(i, 0) << anterior;
        ASSERT_LT(i + 1, l.size());
        EXPECT_EQ(l[i + 1], QString::fromUtf8(linha));
    };
    depois("|C100|0|1|7|01|00|1|9001||04032026|04032026|0|0|||50|||||0||0|0||0,83|3,8|||", "|C110|OB1|Lei 1|");
    depois("|C110|OB1|Lei 1|", "|C111|J-1|3|");
    depois("|C111|J-1|3|", "|C111|J-2|1|");
    depois("|C111|J-2|1|", "|C120|0|DI-123|0,83|3,8|20260001|");
    depois("|C170|1|10||1|UN|50|0|0|000|3102||0||0|0||0|||||||50|50|1,65|||0,83|50|50|7,6|||3,8||", "|C199|0|DI-123|0,83|3,8|20260001|");
    // the NFC-e: no participant, no ST or IPI, its items by CFOP and CSTs, CST order
    depois("|C100|1|0||65|00|1|300||20032026|20032026|0|0|||60|||||0|0||||0,99|4,56|||",
           "|C175|5102|40|0|01|40|1,65|||0,67|01|40|7,6|||3,04|||");
    depois("|C175|5102|40|0|01|40|1,65|||0,67|01|40|7,6|||3,04|||", "|C175|5102|20|0|06|0|0|||0|06|0|0|||0|||");
    EXPECT_TRUE(l.contains(QString::fromUtf8("|0450|OB1|Crédito presumido/art. 75|")));
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("|C170|1|11||2|")));
    // up to 2009 C199 ends before the drawback act
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set DATAEMI = '2009-12-04 00:00:00', DATENT = '2009-12-04 00:00:00' where NUMINT = 11"));
    TOpcoesContribuicoes o = opcoes;
    o.DataIni = QDate(2009, 12, 1);
    o.DataFim = QDate(2009, 12, 31);
    TGeracaoContribuicoes antes(ModuloDados->Empresa, o);
    antes.Montar();
    EXPECT_TRUE(antes.Escritor().Linhas().contains(QStringLiteral("|C199|0|DI-123|0,83|3,8|")));
}

// Block A: the service notes issued and received, with their observation, processes and items.
TEST_F(ExportacaoContribuicoes, BlocoADasNotasDeServico)
{
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO, CIDADE, ENDERECO, NUMERO, BAIRRO) values "
             "(21, 'Tomadora Vinte e Um', '22333444000155', 'MG', 'Belo Horizonte', 'Rua T', '21', 'Centro'), "
             "(22, 'Consultoria de Fora', '', 'EX', 'Lisboa', 'Avenida P', '5', ''), "
             "(23, 'Prestadora Sem Base', '33444555000166', 'MG', 'Belo Horizonte', 'Rua S', '1', 'Centro')",
         })
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
    const QString longo = QStringLiteral("Manutenção\r\nmensal ") + QString(300, QLatin1Char('x'));
    for (const QString &sql : {
             QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Loja', '02')"),
             QString::fromUtf8("insert into UNIDADE (CODIGO, DESCRICAO) values ('HR', 'Hora')"),
             QString::fromUtf8("insert into OBSERV (CODOBS, DESCOBS) values ('OS1', 'Serviço prestado no local')"),
             QString::fromUtf8("insert into REF (Numref, Ident, Unidade, TipoItemEFD) values (40, 'Manutenção de máquinas', 'HR', '09'), "
                               "(41, 'Consultoria fiscal', 'HR', '09')"),
             QString::fromUtf8("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, [CódigoDeVerificação]) values (601, '5', 'AB12CD34')"),
             // issued: two items, the first of two hours with a discount of 5 an hour
             QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, DT_EXE_SERV, VALORLCTO, SITPGTO, NUMDOC, SERDOC, "
                               "ID_DADOSNFE, CODOBS, ComplementoCodobs, FATURA) values "
                               "(41, 'Nota de Serviço', 21, '001', '2026-03-05 00:00:00', '2026-03-04 00:00:00', 300, 'P', 51, 'A', 601, 'OS1', "
                               "'Obra 7', NULL), "
                               // sent to F100, cancelled, or in April: not in block A
                               "(42, 'Nota de Serviço', 21, '001', '2026-03-06 00:00:00', NULL, 10, 'P', 52, 'A', NULL, NULL, NULL, NULL), "
                               "(43, 'Nota de Serviço', 21, '001', '2026-03-06 00:00:00', NULL, 10, 'C', 53, 'A', NULL, NULL, NULL, NULL), "
                               "(44, 'Nota de Serviço', 21, '001', '2026-04-01 00:00:00', NULL, 10, 'P', 54, 'A', NULL, NULL, NULL, NULL), "
                               // a sale of goods is not a service note
                               "(45, 'Venda', 21, '001', '2026-03-06 00:00:00', NULL, 10, 'P', 55, 'A', NULL, NULL, NULL, NULL)"),
             QString::fromUtf8("update DOCREC set eRegistroF100 = 'S' where NUMINT = 42"),
             QString::fromUtf8("insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, DescontoItem, COMPLEMENT, CST_PIS, CST_COFINS, BasePIS, "
                               "AlíquotaPIS, PIS, BaseCOFINS, AlíquotaCOFINS, COFINS, ISS, PISRetido, COFINSRetida) values "
                               "(41, 1, 40, 2, 100, 5, '%1', '01', '01', 95, 1.65, 1.57, 95, 7.6, 7.22, 4.75, 0, 0), "
                               "(41, 2, 41, 1, 110, 0, NULL, '01', '01', 110, 1.65, 1.82, 110, 7.6, 8.36, 5.5, 0.72, 3.3), "
                               // without a COFINS code: left out of the note
                               "(41, 3, 41, 1, 999, 0, NULL, '01', ' ', 999, 1.65, 16.48, 999, 7.6, 75.92, 0, 0, 0), "
                               "(42, 4, 41, 1, 10, 0, NULL, '01', '01', 10, 1.65, 0.17, 10, 7.6, 0.76, 0, 0, 0), "
                               "(43, 5, 41, 1, 10, 0, NULL, '01', '01', 10, 1.65, 0.17, 10, 7.6, 0.76, 0, 0, 0), "
                               "(44, 6, 41, 1, 10, 0, NULL, '01', '01', 10, 1.65, 0.17, 10, 7.6, 0.76, 0, 0, 0), "
                               "(45, 7, 41, 1, 10, 0, NULL, '01', '01', 10, 1.65, 0.17, 10, 7.6, 0.76, 0, 0, 0)")
                 .arg(longo),
             QString::fromUtf8("insert into ProcessoRefPISCOFINSREC (NUMINT, [Número], Origem) values (41, '0001234-56', '1'), (41, '', '9')"),
             // received at branch 02: from abroad with a process; one without a base on its items
             QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, DATAEMI, DT_EXE_SERV, VALORLCTO, SITPGTO, NUMDOC, SERDOC, "
                               "[Base PIS], FATURA) values "
                               "(46, 'Nota de Serviço', 22, '002', '2026-03-09 00:00:00', '2026-03-09 00:00:00', 1000, 'P', 900, '', 1000, 77), "
                               "(47, 'Nota de Serviço', 23, '002', '2026-03-09 00:00:00', NULL, 50, 'P', 901, '', 50, NULL), "
                               "(48, 'Comum', 22, '002', '2026-03-10 00:00:00', NULL, 5, 'P', 902, '', 5, 77)"),
             QString::fromUtf8("insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, COMPLEMENT, NAT_BC_CRED, CST_PIS, CST_COFINS, BasePIS, "
                               "AlíquotaPIS, PIS, BaseCOFINS, AlíquotaCOFINS, COFINS) values "
                               "(46, 1, 41, 4, 250, 'Parecer\nanual', '03', '50', '50', 250, 1.65, 4.125, 250, 7.6, 19), "
                               "(47, 2, 41, 1, 50, NULL, '03', '50', '50', 0, 1.65, 0, 0, 7.6, 0)"),
             QString::fromUtf8("insert into ProcessoRefPISCOFINSPAG (NUMINT, [Número], Origem) values (46, '5000001-23.2026.4.01.3800.0001', '3')"),
         })
        ModuloDados->Empresa.execute(sql);
    const TResultadoContribuicoes r = ExecutarExportacaoContribuicoes(ModuloDados->Empresa, opcoes);
    ASSERT_EQ(r.desfecho, TDesfechoContribuicoes::Gerado) << r.mensagem.toStdString();
    const QByteArray bytes = Ler(opcoes.Arquivo);
    const QStringList linhas = LinhasDoArquivo(bytes);
    const qsizetype a001 = linhas.indexOf(QStringLiteral("|A001|0|"));
    ASSERT_GE(a001, 0);
    // the issued note's amounts are the items' quantity times unit amounts, its discount too;
    // on time by nothing; the issued item's text on one line and cut at 255
    const QString corte = (QStringLiteral("Manutenção  mensal ") + QString(300, QLatin1Char('x'))).left(255);
    const QStringList esperado = {
        QStringLiteral("|A001|0|"),
        QStringLiteral("|A010|12345678000191|"),
        QStringLiteral("|A100|1|0|21|00|A||51|AB12CD34|05032026|04032026|310|0|10|300|4,96|300|22,8|0,72|3,3|15|"),
        QString::fromUtf8("|A110|OS1|Obra 7|"),
        QStringLiteral("|A111|0001234-56|1|"),
        QStringLiteral("|A170|1|40|%1|200|10|||01|190|1,65|3,14|01|190|7,6|14,44|||").arg(corte),
        QStringLiteral("|A170|2|41||110|0|||01|110|1,65|1,82|01|110|7,6|8,36|||"),
        QStringLiteral("|A010|12345678000272|"),
        // received from abroad: credit of imported origin; its invoice has another live document
        QStringLiteral("|A100|0|1|22|00|||900||09032026|09032026|1000|1|0|1000|16,5|1000|76|0|0|0|"),
        QStringLiteral("|A111|5000001-23.2026.4.01.3800.0001|3|"),
        QStringLiteral("|A170|1|41|Parecer anual|1000|0|03|1|50|1000|1,65|16,5|50|1000|7,6|76|||"),
        QStringLiteral("|A990|12|"),
    };
    EXPECT_EQ(linhas.mid(a001, esperado.size()), esperado);
    // the participants, items, units and observation of block A are declared in block 0
    for (const char *l : {"|0150|21|Tomadora Vinte e Um||22333444000155|||3106200||Rua T|21||Centro|", "|0190|HR|Hora|",
                          "|0200|40|Manutenção de máquinas|||HR|09||||||", "|0450|OS1|Serviço prestado no local|", "|9900|A170|3|"})
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(l))) << l;
    EXPECT_FALSE(bytes.contains("|0150|23|") || bytes.contains("|901|")) << "a received note without a base on its items";
    CompararComEsperado(bytes, "ContribuicoesBlocoA.txt");
}

// Block D: the freight bought (D100), the daily summary of the CT-e issued (D200) and the
// communication notes (D500), with their PIS, COFINS and processes.
TEST_F(ExportacaoContribuicoes, BlocoDDosTransportesEComunicacoes)
{
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO, CIDADE) values "
             "(7, 'Transportadora Sete', '11222333000181', 'MG', 'Belo Horizonte'), (8, 'Maria Cliente', '12345678909', 'MG', 'Belo Horizonte')",
             "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('CTE', 'Conhecimento eletrônico', '57'), "
             "('NCO', 'Nota de comunicação', '21'), ('TEL', 'Nota de telecomunicação', '22')",
         })
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
             // freight bought: a plain one with its retained ST, one with items, a cancelled one
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, CODDOC, SERDOC, NUMDOC, DATAEMI, DATENT, VALORLCTO, TOTITENS, BASECALC, "
             "ICM, RESPFRETE, SITPGTO, ChaveNFE, [Base PIS], PIS, BASECOFINS, COFINS, CST_PIS, CST_COFINS, [AlíquotaPIS], [AlíquotaCOFINS], "
             "NAT_BC_CRED, IND_NAT_FRT, Despesapag, VALOR, CODFIS) values "
             "(61, 'Comum', 'E', 7, '001', 'CTE', '1', 700, '2026-03-05 00:00:00', '2026-03-06 00:00:00', 500, NULL, 500, 60, '1', 'P', "
             "'31260311222333000181570010000007001000007001', 500, 8.25, 500, 38, '50', '50', 1.65, 7.6, '07', '0', NULL, NULL, '1353'), "
             "(62, 'ICMSSTCT', 'E', 7, '001', NULL, NULL, 1, '2026-03-05 00:00:00', NULL, 12, NULL, NULL, NULL, NULL, 'P', NULL, 0, 0, 0, 0, "
             "NULL, NULL, NULL, NULL, NULL, NULL, 61, 12, NULL), "
             "(63, 'Frete', 'E', 7, '001', 'CTE', '1', 701, '2026-03-07 00:00:00', NULL, 200, 200, NULL, NULL, NULL, 'P', NULL, 200, 3.31, 200, "
             "15.2, '50', '50', 1.65, 7.6, '07', '0', NULL, NULL, '1353'), "
             "(64, 'Comum', 'E', 7, '001', 'CTE', '1', 702, '2026-03-08 00:00:00', NULL, 10, NULL, NULL, NULL, NULL, 'C', NULL, 10, 0.17, 10, "
             "0.76, '50', '50', 1.65, 7.6, '07', '0', NULL, NULL, '1353')",
             "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, BasePIS, PIS, BASECOFINS, COFINS, CST_PIS, CST_COFINS, [AlíquotaPIS], "
             "[AlíquotaCOFINS], NAT_BC_CRED, IND_NAT_FRT) values "
             "(63, 1, NULL, 2, 50, 50, 0.83, 50, 3.8, '50', '50', 1.65, 7.6, '07', '0'), "
             "(63, 2, NULL, 1, 100, 100, 1.65, 100, 7.6, '50', '50', 1.65, 7.6, '07', '1')",
             "insert into ProcessoRefPISCOFINSPAG (NUMINT, [Número], Origem) values (61, '0800-1', '1'), (61, '0800-1', '1')",
             // CT-e issued on one day: 10, 11 and 15 of series 1 (12 cancelled), 13 of series 2
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, CODDOC, SERDOC, NUMDOC, CODFIS, DATAEMI, DATSAI, VALORLCTO, SITPGTO, "
             "[Base PIS], PIS, BASECOFINS, COFINS, CST_PIS, CST_COFINS, [AlíquotaPIS], [AlíquotaCOFINS]) values "
             "(71, 'Conhecimento de Transporte', 'S', 8, '001', 'CTE', '1', 10, '5353', '2026-03-12 00:00:00', NULL, 100, 'P', 100, 1.65, 100, 7.6, "
             "'01', '01', 1.65, 7.6), "
             "(72, 'Conhecimento de Transporte', 'S', 8, '001', 'CTE', '1', 11, '5353', '2026-03-12 00:00:00', NULL, 100, 'P', 100, 1.65, 100, 7.6, "
             "'01', '01', 1.65, 7.6), "
             "(73, 'Conhecimento de Transporte', 'S', 8, '001', 'CTE', '1', 15, '5353', '2026-03-12 00:00:00', NULL, 100, 'P', 100, 1.65, 100, 7.6, "
             "'01', '01', 1.65, 7.6), "
             "(74, 'Conhecimento de Transporte', 'S', 8, '001', 'CTE', '1', 12, '5353', '2026-03-12 00:00:00', NULL, 100, 'C', 100, 1.65, 100, 7.6, "
             "'01', '01', 1.65, 7.6), "
             "(75, 'Conhecimento de Transporte', 'S', 8, '001', 'CTE', '2', 13, '5353', '2026-03-12 00:00:00', NULL, 100, 'P', 100, 1.65, 100, 7.6, "
             "'01', '01', 1.65, 7.6)",
             "insert into ProcessoRefPISCOFINSREC (NUMINT, [Número], Origem) values (71, 'P-71', '1'), (73, 'P-71', '1')",
             // communication: a complementary note bought, a telecom note issued with its key in the lot
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, CODDOC, SERDOC, NUMDOC, DATAEMI, DATENT, VALORLCTO, SITPGTO, [Base PIS], "
             "CODFIS) values (82, 'Nota Complementar', 'E', 7, '001', 'NCO', '1', 900, '2026-03-15 00:00:00', '2026-03-15 00:00:00', 40, 'P', 40, '1303')",
             "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values (502, '5', '31260312345678000191220010000033001000033001')",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, CODDOC, SERDOC, NUMDOC, DATAEMI, DATSAI, VALORLCTO, BASECALC, ICM, SITPGTO, "
             "[Base PIS], ID_DADOSNFE20, CODFIS) values "
             "(81, 'Venda', 'S', 8, '001', 'TEL', '1', 3300, '2026-03-20 00:00:00', '2026-03-20 00:00:00', 80, 80, 20, 'P', 80, 502, '5303')",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, BasePIS, PIS, BASECOFINS, COFINS, CST_PIS, CST_COFINS, [AlíquotaPIS], "
             "[AlíquotaCOFINS]) values (81, 1, NULL, 2, 40, 40, 0.66, 40, 3.04, '01', '01', 1.65, 7.6)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    const TResultadoContribuicoes r = ExecutarExportacaoContribuicoes(ModuloDados->Empresa, opcoes);
    ASSERT_EQ(r.desfecho, TDesfechoContribuicoes::Gerado) << r.mensagem.toStdString();
    const QByteArray bytes = Ler(opcoes.Arquivo);
    const QStringList linhas = LinhasDoArquivo(bytes);
    const qsizetype d001 = linhas.indexOf(QStringLiteral("|D001|0|"));
    ASSERT_GE(d001, 0);
    const QStringList esperado = {
        QStringLiteral("|D001|0|"),
        QStringLiteral("|D010|12345678000191|"),
        // the untaxed value takes the ST retained on the freight; a process once
        QStringLiteral("|D100|0|1|7|57|00|1||700|31260311222333000181570010000007001000007001|05032026|06032026|||500|0|1|500|500|60|12|||"),
        QStringLiteral("|D101|0|500|50|07|500|1,65|8,25||"),
        QStringLiteral("|D105|0|500|50|07|500|7,6|38||"),
        QStringLiteral("|D111|0800-1|1|"),
        // items by nature of freight, each amount the quantity times the unit amount
        QStringLiteral("|D100|0|1|7|57|00|1||701||07032026|07032026|||200|0||200|0|0|200|||"),
        QStringLiteral("|D101|0|100|50|07|100|1,65|1,66||"),
        QStringLiteral("|D101|1|100|50|07|100|1,65|1,65||"),
        QStringLiteral("|D105|0|100|50|07|100|7,6|7,6||"),
        QStringLiteral("|D105|1|100|50|07|100|7,6|7,6||"),
        QStringLiteral("|D100|0|1||57|02|1||702|||||||||||||||"),
        QStringLiteral("|D101|0|10|50|07|10|1,65|0,17||"),
        QStringLiteral("|D105|0|10|50|07|10|7,6|0,76||"),
        // 10, 11 and 15 in one summary, the cancelled 12 inside its range but out of its amount;
        // series 2 apart
        QStringLiteral("|D200|57|00|1||10|15|5353|12032026|300|0|"),
        QStringLiteral("|D201|01|300|300|1,65|4,95||"),
        QStringLiteral("|D205|01|300|300|7,6|22,8||"),
        QStringLiteral("|D209|P-71|1|"),
        QStringLiteral("|D200|57|00|2||13|13|5353|12032026|100|0|"),
        QStringLiteral("|D201|01|100|100|1,65|1,65||"),
        QStringLiteral("|D205|01|100|100|7,6|7,6||"),
        // a complementary note is written whole; the taxes at the branch's rates on the PIS base
        QStringLiteral("|D500|0|1|7|21|06|1||900|15032026|15032026|40|0|40|40|||0|0||0,66|3,04||"),
        QStringLiteral("|D500|1|0|8|22|00|1||3300|20032026|20032026|80|0|80|0|||80|20||1,32|6,08|31260312345678000191220010000033001000033001|"),
        QStringLiteral("|D501|01|80||80|1,65|1,32||"),
        QStringLiteral("|D505|01|80||80|7,6|6,08||"),
        QStringLiteral("|D990|26|"),
    };
    EXPECT_EQ(linhas.mid(d001, esperado.size()), esperado);
    for (const char *l : {"|0150|7|Transportadora Sete||11222333000181|||3106200||||||", "|9900|D200|2|", "|F001|1|"})
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(l))) << l;
    CompararComEsperado(bytes, "ContribuicoesBlocoD.txt");
}

// Block F: other operations (F100), and the credits on assets' depreciation (F120) and
// acquisition (F130).
TEST_F(ExportacaoContribuicoes, BlocoFDasOutrasOperacoesEBens)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO, CIDADE) values "
                                                           "(8, 'Maria Cliente', '12345678909', 'MG', 'Belo Horizonte'), "
                                                           "(22, 'Consultoria de Fora', '', 'EX', 'Lisboa')"),
                                         false, &ModuloDados->Geral));
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL, [Crédito PIS]) values ('001', 'Depósito', '01', 'S'), ('002', 'Loja', '02', 'S'), "
             "('003', 'Galpão', '01', 'N')",
             // issued: plain, plain with an invoice not yet sent out, plain without base on its invoice
             "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, VALORLCTO, SITPGTO, FATURA, CST_PIS, CST_COFINS, [Base PIS], BASECOFINS, "
             "[AlíquotaPIS], [AlíquotaCOFINS], PIS, COFINS, OBSERVACAO) values "
             "(91, 'Comum', 8, '001', '2026-03-10 00:00:00', 150, 'P', NULL, '01', '01', 150, 150, 1.65, 7.6, 2.48, 11.4, 'Aluguel de sala'), "
             "(92, 'Comum', 8, '001', '2026-03-10 00:00:00', 70, 'P', 5, '01', '01', 70, 70, 1.65, 7.6, 1.16, 5.32, NULL), "
             "(93, NULL, 8, '001', '2026-03-11 00:00:00', 20, 'P', 6, '06', '06', NULL, NULL, 1.65, 7.6, NULL, NULL, NULL)",
             "insert into DOCRECOF (NUMINT, FATURA) values (93, 6)",
             // received: from abroad with its credit base; one without a PIS base
             "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, DATAEMI, VALORLCTO, SITPGTO, CST_PIS, CST_COFINS, [Base PIS], BASECOFINS, "
             "[AlíquotaPIS], [AlíquotaCOFINS], PIS, COFINS, NAT_BC_CRED, OBSERVACAO) values "
             "(94, 'Comum', 22, '001', '2026-03-12 00:00:00', 300, 'P', '50', '50', 300, 300, 1.65, 7.6, 4.95, 22.8, '13', 'Importação de serviço'), "
             "(95, 'Comum', 22, '001', '2026-03-12 00:00:00', 40, 'P', '50', '50', 0, 0, 1.65, 7.6, 0, 0, '13', NULL)",
             // a service note sent to F100 with items of two CSTs
             "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, VALORLCTO, SITPGTO, [Base PIS], [AlíquotaPIS], [AlíquotaCOFINS], PIS, COFINS, "
             "eRegistroF100) values (96, 'Nota de Serviço', 8, '001', '2026-03-13 00:00:00', 130, 'P', 130, 1.65, 7.6, 2.15, 9.88, 'S')",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CST_PIS, CST_COFINS, BasePIS, PIS, BASECOFINS, COFINS) values "
             "(96, 1, NULL, 2, 50, '01', '01', 50, 0.83, 50, 3.8), (96, 2, NULL, 1, 30, '06', '06', 0, 0, 0, 0)",
             // assets: depreciated at 01 and 02, bought at 01 this month and last month, one in a place without credit
             "insert into BENS (NUMBEM, LOCAL, NAT_BC_CRED, TemCredPIS, Tipo, Origem, [Utilização], CSTPIS, CSTCOFINS, ALIQPIS, ALIQCOFINS, DESRESBEM, "
             "DTAAQS, VALAQS, BaseCredPIS, ParcelasCredPIS) values "
             "(1, '001', '09', 'S', '01', '0', '1', '50', '50', 1.65, 7.6, 'Torno CNC', '2024-01-10 00:00:00', 90000, NULL, NULL), "
             "(2, '001', '10', 'S', '03', '0', '1', '50', '50', 1.65, 7.6, 'Empilhadeira', '2026-03-15 00:00:00', 5000, 4800, '4'), "
             "(3, '002', '09', 'S', '01', '0', '1', '50', '50', 1.65, 7.6, 'Prensa', '2023-05-02 00:00:00', 20000, NULL, NULL), "
             "(4, '001', '10', 'S', '03', '0', '1', '50', '50', 1.65, 7.6, 'Paleteira', '2026-02-01 00:00:00', 1200, 1200, '1'), "
             "(5, '003', '10', 'S', '03', '0', '1', '50', '50', 1.65, 7.6, 'Esteira', '2026-03-03 00:00:00', 1200, 1200, '1')",
             "insert into LCTBEM (NUMBEM, GRUPO, DATALCT, OCORRENCIA, VALORDP) values (1, 'A', '2026-03-31 00:00:00', '1', 200), "
             "(3, 'A', '2026-03-31 00:00:00', '1', 100), (3, 'A', '2026-02-28 00:00:00', '1', 100)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    const TResultadoContribuicoes r = ExecutarExportacaoContribuicoes(ModuloDados->Empresa, opcoes);
    ASSERT_EQ(r.desfecho, TDesfechoContribuicoes::Gerado) << r.mensagem.toStdString();
    const QByteArray bytes = Ler(opcoes.Arquivo);
    const QStringList linhas = LinhasDoArquivo(bytes);
    const qsizetype f001 = linhas.indexOf(QStringLiteral("|F001|0|"));
    ASSERT_GE(f001, 0);
    const QStringList esperado = {
        QStringLiteral("|F001|0|"),
        QStringLiteral("|F010|12345678000191|"),
        QStringLiteral("|F100|1|8||10032026|150|01|150|1,65|2,48|01|150|7,6|11,4|||||Aluguel de sala|"),
        // without a PIS base the rates are zero
        QStringLiteral("|F100|2|8||11032026|20|06|0|0|0|06|0|0|0||||||"),
        QString::fromUtf8("|F100|0|22||12032026|300|50|300|1,65|4,95|50|300|7,6|22,8|13|1|||Importação de serviço|"),
        // each CST of the service note with its own items' value, bases and taxes
        QStringLiteral("|F100|1|8||13032026|100|01|100|1,65|1,66|01|100|7,6|7,6||||||"),
        QStringLiteral("|F100|2|8||13032026|30|06|0|0|0|06|0|0|0||||||"),
        QStringLiteral("|F120|09|01|0|1|200|0|50|200|1,65|3,3|50|200|7,6|15,2|||Torno CNC|"),
        // 4800 over 48 months at 1.65 %
        QStringLiteral("|F130|10|03|0|1|032026|5000|200|4800|4|50|100|1,65|1,65|50|100|7,6|7,6|||Empilhadeira|"),
        // a branch whose only data is a depreciation has its F010
        QStringLiteral("|F010|12345678000272|"),
        QStringLiteral("|F120|09|01|0|1|100|0|50|100|1,65|1,65|50|100|7,6|7,6|||Prensa|"),
        QStringLiteral("|F990|12|"),
    };
    EXPECT_EQ(linhas.mid(f001, esperado.size()), esperado);
    EXPECT_TRUE(linhas.contains(QStringLiteral("|0140|02|Filial Dois|12345678000272|MG|1860001230099|3106200|||")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|0150|22|Consultoria de Fora|||||||||||")));
    CompararComEsperado(bytes, "ContribuicoesBlocoF.txt");
}

TEST(TabelasContribuicoes, OperacaoDoF100EParcelasDoCredito)
{
    for (const char *c : {"01", "02", "03", "05"})
        EXPECT_EQ(OperacaoDoF100(QString::fromLatin1(c)), QStringLiteral("1")) << c;
    for (const char *c : {"04", "06", "07", "08", "09", "49", "99"})
        EXPECT_EQ(OperacaoDoF100(QString::fromLatin1(c)), QStringLiteral("2")) << c;
    EXPECT_EQ(OperacaoDoF100(QStringLiteral("50")), QString());
    const std::pair<const char *, int> parcelas[] = {{"1", 1}, {"2", 12}, {"3", 24}, {"4", 48}, {"5", 6}, {"", 1}, {"9", 1}};
    for (const auto &[codigo, meses] : parcelas)
        EXPECT_EQ(ParcelasDoCredito(QString::fromLatin1(codigo)), meses) << codigo;
}

// Block 0's 0145 of the operator's table for exactly the period, and 0400 of the natures the items
// named, each in its establishment's group.
TEST_F(ExportacaoContribuicoes, Registros0145E0400)
{
    Movimento();
    for (const char *sql : {
             "insert into [Reg0145EFDContribuições] (Filial, DataIni, DataFin, COD_INC_TRIB, VL_REC_TOT, VL_REC_ATIV, VL_REC_DEMAIS_ATIV, "
             "INFO_COMPL) values "
             "('01', '2026-03-01 00:00:00', '2026-03-31 00:00:00', '1', 1234.5, 1000, 234.5, 'Peças|serviços'), "
             "('01', '2026-03-01 00:00:00', '2026-03-30 00:00:00', '2', 1, 1, 0, 'um dia a menos'), "
             "('02', '2026-02-28 00:00:00', '2026-03-31 00:00:00', '2', 1, 1, 0, 'um dia a mais')",
             "insert into [NaturezaOperação] (COD_NAT, DESCR_NAT) values (12, 'Venda de mercadoria|revenda'), (13, 'Sem uso')",
             "update DOCRECIT set [NaturezaOperaçãoEFD] = 12 where ID_ITEM = 21",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TGeracaoContribuicoes g(ModuloDados->Empresa, opcoes);
    g.Montar();
    const QStringList l = g.Escritor().Linhas();
    const qsizetype matriz = l.indexOf(QString::fromUtf8("|0140|01|Matriz Peças|12345678000191|MG|0623079040081|3106200|1234567||"));
    ASSERT_GE(matriz, 0);
    EXPECT_EQ(l.value(matriz + 1), QStringLiteral("|0145|1|1234,5|1000|234,5|Peças/serviços|"));
    EXPECT_TRUE(l.value(matriz + 2).startsWith(QStringLiteral("|0150|")));
    const qsizetype natureza = l.indexOf(QStringLiteral("|0400|12|Venda de mercadoria/revenda|"));
    ASSERT_GT(natureza, matriz);
    EXPECT_TRUE(l.value(natureza - 1).startsWith(QStringLiteral("|0200|")));
    EXPECT_LT(natureza, l.indexOf(QString::fromUtf8("|0140|02|Filial Dois|12345678000272|MG|1860001230099|3106200|||")));
    EXPECT_TRUE(l.contains(QStringLiteral("|C170|2|11||2|CX|1234,5|0|0|000|5102|12|1230,5|18|221,5|0||0|||||||01|1234,5|1,65|||20,36|01|1234,5|7,6|||93,82||")));
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const QString &x) { return x.startsWith(QStringLiteral("|0145|")); }), 1)
        << "a period off by one day is not written";
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("|0400|13|")));
    EXPECT_TRUE(l.contains(QStringLiteral("|9900|0145|1|")));
    EXPECT_TRUE(l.contains(QStringLiteral("|9900|0400|1|")));
}

// The account step: each record's account from its rule and cost centre, and one 0500 per account
// written that the chart in force has, before 0990.
TEST_F(ExportacaoContribuicoes, ContasDosRegistrosE0500)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO, CIDADE) values "
                                                           "(21, 'Tomadora Vinte e Um', '22333444000155', 'MG', 'Belo Horizonte')"),
                                         false, &ModuloDados->Geral));
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL, [Crédito PIS]) values ('001', 'Depósito', '01', 'S')",
             "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01 00:00:00', 'X.X.XX'), (2, '2027-01-01 00:00:00', 'X.X.XX')",
             "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, NaturezaSPED, ContaReferencial) values "
             "(1, '3.1.01', 'Receita de serviços|locação', 'A', '04', '3.01.01.01'), (1, '4.1.07', 'Custo da oficina', 'A', '04', NULL), "
             "(1, '1.2.03', 'Máquinas', 'A', '01', '1.01.02'), (1, '12', 'Imobilizado', 'S', '01', NULL), (2, '9.9.99', 'Só no plano seguinte', 'A', '09', NULL)",
             "insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('SERV', 'Serviços', '3.1.01'), ('CUSTO', 'Custo por centro', '4.1.??')",
             "insert into LCBA9 (CONTACC, A09_DESCST, CODCONT) values ('CC1', 'Oficina', '07')",
             "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, VALORLCTO, SITPGTO, NUMDOC) values "
             "(41, 'Nota de Serviço', 21, '001', '2026-03-05 00:00:00', 30, 'P', 51)",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CST_PIS, CST_COFINS, CategoriaIT, CentroCustoIT) values "
             "(41, 1, NULL, 1, 10, '01', '01', 'SERV', NULL), (41, 2, NULL, 1, 10, '01', '01', 'CUSTO', 'CC1'), "
             "(41, 3, NULL, 1, 10, '01', '01', 'CUSTO', NULL)",
             "insert into BENS (NUMBEM, LOCAL, NAT_BC_CRED, TemCredPIS, Tipo, Origem, [Utilização], CSTPIS, CSTCOFINS, ALIQPIS, ALIQCOFINS, DESRESBEM, "
             "DTAAQS, VALAQS, BaseCredPIS, ParcelasCredPIS, CODCTA) values "
             "(1, '001', '09', 'S', '01', '0', '1', '50', '50', 1.65, 7.6, 'Torno', '2024-01-10 00:00:00', 900, NULL, NULL, '1.2.03'), "
             "(2, '001', '10', 'S', '03', '0', '1', '50', '50', 1.65, 7.6, 'Prensa', '2026-03-15 00:00:00', 100, 100, '1', '9.9.99')",
             "insert into LCTBEM (NUMBEM, GRUPO, DATALCT, OCORRENCIA, VALORDP) values (1, 'A', '2026-03-31 00:00:00', '1', 100)",
             // a note whose item has no cost centre: its posting's first one; a plain sale in F100
             // with the largest category line of its provision
             "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, VALORLCTO, SITPGTO, NUMDOC, CST_PIS, CST_COFINS, [Base PIS]) values "
             "(42, 'Nota de Serviço', 21, '001', '2026-03-06 00:00:00', 10, 'P', 52, NULL, NULL, NULL), "
             "(91, 'Comum', 21, '001', '2026-03-07 00:00:00', 90, 'P', NULL, '01', '01', 90)",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CST_PIS, CST_COFINS, CategoriaIT, CentroCustoIT) values "
             "(42, 4, NULL, 1, 10, '01', '01', 'CUSTO', NULL)",
             "insert into LCBA9 (CONTACC, A09_DESCST, CODCONT) values ('CC2', 'Loja', '08')",
             "insert into LCBA2Hdr (NUMLCT, Tipo, ChaveDocrec) values (1, 'Provisão', 42), (2, 'Provisão', 91), (3, 'Provisao', 91)",
             "insert into LCBA2 (ID, A02_NUMLCT, A02_CODCTA, A02_VALOR, CONTACC, Tipo) values "
             "(1, 1, '1.1.01', 10, NULL, 'Pessoa'), (2, 1, '3.1.01', 10, 'CC1', 'Categoria'), (3, 1, '3.1.01', 10, 'CC2', 'Categoria'), "
             "(4, 2, '3.1.01', 40, NULL, 'Categoria'), (5, 2, '12', 50, NULL, 'Categoria'), (6, 2, '4.1.07', 90, NULL, 'Pessoa'), "
             "(7, 3, '9.9.99', 500, NULL, 'Categoria')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TGeracaoContribuicoes g(ModuloDados->Empresa, opcoes);
    g.Montar();
    const QStringList l = g.Escritor().Linhas();
    const auto linha = [&](const char *inicio) {
        for (const QString &x : l)
            if (x.startsWith(QString::fromUtf8(inicio)))
                return x;
        return QString();
    };
    // a fixed account; "?" filled from the cost centre; without a cost centre it stays empty
    EXPECT_TRUE(linha("|A170|1|").endsWith(QStringLiteral("|3.1.01||"))) << linha("|A170|1|").toStdString();
    EXPECT_TRUE(linha("|A170|2|").endsWith(QStringLiteral("|4.1.07||"))) << linha("|A170|2|").toStdString();
    EXPECT_TRUE(linha("|A170|3|").endsWith(QStringLiteral("|0|||"))) << linha("|A170|3|").toStdString();
    EXPECT_TRUE(linha("|A100|1|0|21|00|||52|").size() > 0);
    EXPECT_EQ(l.value(l.indexOf(linha("|A100|1|0|21|00|||52|")) + 1), QStringLiteral("|A170|1|||10|0|||01|0|0|0|01|0|0|0|4.1.07||"));
    EXPECT_TRUE(linha("|F100|").endsWith(QStringLiteral("|12|||"))) << linha("|F100|").toStdString();
    EXPECT_TRUE(linha("|F120|").endsWith(QStringLiteral("|1.2.03||Torno|")));
    // an account the chart in force lacks stands in its record and gives no 0500
    EXPECT_TRUE(linha("|F130|").endsWith(QStringLiteral("|9.9.99||Prensa|")));
    EXPECT_EQ(g.ContasEscritas(), QStringLiteral("3.1.01 4.1.07 4.1.07 12 1.2.03 9.9.99").split(u' '));
    const qsizetype fim = l.indexOf(linha("|0990|"));
    ASSERT_GE(fim, 4);
    // the level is the code's under the plan's mask
    EXPECT_EQ(l.mid(fim - 4, 4), (QStringList{QStringLiteral("|0500|01012020|01|A|3|1.2.03|Máquinas|1.01.02||"),
                                              QStringLiteral("|0500|01012020|01|S|2|12|Imobilizado|||"),
                                              QStringLiteral("|0500|01012020|04|A|3|3.1.01|Receita de serviços/locação|3.01.01.01||"),
                                              QStringLiteral("|0500|01012020|04|A|3|4.1.07|Custo da oficina|||")}));
    EXPECT_TRUE(l.contains(QStringLiteral("|9900|0500|4|")));
}

// The items of block C carry their account: the item's category, else the product's cost
// category resolved with the item's cost centre; each account written is in 0500.
TEST_F(ExportacaoContribuicoes, ContasDosItensDoBlocoC)
{
    Movimento();
    for (const char *sql : {
             "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01 00:00:00', 'X.X.XX')",
             "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, NaturezaSPED) values "
             "(1, '1.1.05', 'Estoque de peças', 'A', '01'), (1, '4.1.07', 'Custo da oficina', 'A', '04')",
             "insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('PECAS', 'Peças', '1.1.05'), ('CUSTO', 'Custo por centro', '4.1.??')",
             "insert into LCBA9 (CONTACC, A09_DESCST, CODCONT) values ('CC1', 'Oficina', '07')",
             "update REF set CategoriaDeCusto = 'CUSTO' where Numref = 10",
             "update DOCPAGIT set CategoriaIT = 'PECAS' where NUMINT = 1 and ID_ITEM = 1",
             "update DOCPAGIT set CentroCustoIT = 'CC1' where NUMINT = 1 and ID_ITEM = 2",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TGeracaoContribuicoes g(ModuloDados->Empresa, opcoes);
    g.Montar();
    const QStringList l = g.Escritor().Linhas();
    const auto linha = [&](const char *inicio) {
        for (const QString &x : l)
            if (x.startsWith(QString::fromUtf8(inicio)))
                return x;
        return QString();
    };
    EXPECT_TRUE(linha("|C170|1|10||3|").endsWith(QStringLiteral("|7,6|||7,6|1.1.05|"))) << linha("|C170|1|10||3|").toStdString();
    EXPECT_TRUE(linha("|C170|2|10||1|").endsWith(QStringLiteral("|7,6|||7,6|4.1.07|"))) << linha("|C170|2|10||1|").toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("|0500|01012020|01|A|3|1.1.05|Estoque de peças|||")));
    EXPECT_TRUE(l.contains(QStringLiteral("|9900|0500|2|")));
}

// A sale's item without IPI of its own takes the IPI situation of a customer that pays no IPI.
TEST_F(ExportacaoContribuicoes, SituacaoDoIPIDoClienteNaoContribuinte)
{
    Movimento();
    ModuloDados->Empresa.execute(QStringLiteral("insert into CLIENTE (CLIENTE, ContribuinteIPI, CSTIPI) values (8, 'N', '53')"));
    TGeracaoContribuicoes g(ModuloDados->Empresa, opcoes);
    g.Montar();
    EXPECT_TRUE(g.Escritor().Linhas().contains(
        QStringLiteral("|C170|2|11||2|CX|1234,5|0|0|000|5102||1230,5|18|221,5|0||0||53|||||01|1234,5|1,65|||20,36|01|1234,5|7,6|||93,82||")))
        << g.Escritor().Linhas().filter(QStringLiteral("|C170|")).join(u'\n').toStdString();
}

// A purchase without items: one C170 of the consumption product with the document's amounts,
// declared in 0200; its account is the provision's, or the product's cost category's when the
// company posts no journal.
TEST_F(ExportacaoContribuicoes, DocumentoSemItensNomeiaOProdutoDeConsumo)
{
    Movimento();
    for (const char *sql : {
             "delete from PARFN",
             "insert into PARFN (IRRFMin, ProdutoConsumo) values (0, 90)",
             "insert into REF (Numref, Ident, Unidade, CodICMS, Origem, CategoriaDeCusto, EnquadramentoIPI) values "
             "(90, 'Material de consumo', 'UN', '90', '0', 'CONSUMO', '999')",
             "insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('CONSUMO', 'Consumo', '4.2.01'), ('FRETE', 'Fretes', '4.2.02')",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, "
             "CODFIS, BASECALC, ALIQICMS, ICM, DESCINC, [Base PIS], CST_PIS, [AlíquotaPIS], PIS, CST_COFINS, BASECOFINS, [AlíquotaCOFINS], COFINS) "
             "values (71, 'Comum', 'E', 7, '001', '01', '2026-03-20 00:00:00', '2026-03-20 00:00:00', 120, 'P', 'NF', 7101, '1', '1556', 100, 12, 12, "
             "2, 100, '50', 1.65, 1.65, '50', 100, 7.6, 7.6)",
             "insert into LCBA2Hdr (NUMLCT, Tipo, ChaveDocpag) values (71, 'Provisão', 71)",
             "insert into LCBA2 (ID, A02_NUMLCT, A02_CODCTA, A02_VALOR, CONTACC, Tipo) values (71, 71, '4.2.02', 120, NULL, 'Categoria')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    const std::pair<const char *, const char *> casos[] = {{"S", "4.2.02"}, {"N", "4.2.01"}};
    for (const auto &[permitir, conta] : casos) {
        ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set PermitirLctoContabil = '%1'").arg(QString::fromLatin1(permitir)));
        TGeracaoContribuicoes g(ModuloDados->Empresa, opcoes);
        g.Montar();
        const QStringList l = g.Escritor().Linhas();
        const qsizetype i = l.indexOf(QRegularExpression(QStringLiteral("^\\|C100\\|0\\|1\\|7\\|01\\|00\\|1\\|7101\\|.*")));
        ASSERT_GE(i, 0) << permitir;
        EXPECT_EQ(l.value(i + 1), QStringLiteral("|C170|1|90||1|UN|120|2|0|090|1556||100|12|12|0||0|||||||50|100|1,65|||1,65|50|100|7,6|||7,6|%1|")
                                      .arg(QString::fromLatin1(conta)))
            << permitir;
        EXPECT_TRUE(l.contains(QStringLiteral("|0200|90|Material de consumo|||UN|||||||"))) << permitir;
    }
}

// Block C's utility bills: C500 with its items' PIS and COFINS by cost centre, each resolving its
// own account, and a cancelled bill keeping its key and nothing more; before 2020 the line ends
// before the key.
TEST_F(ExportacaoContribuicoes, ContasDeEnergiaAguaEGas)
{
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO, CIDADE) values (7, 'Companhia de Energia', '11222333000181', 'MG', 'Belo Horizonte')",
             "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NF3', 'Nota de energia elétrica', '06'), ('AGU', 'Conta de água', '29')",
         })
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('002', 'Loja', '02')",
             "insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('CUSTO', 'Custo por centro', '4.1.??')",
             "insert into LCBA9 (CONTACC, A09_DESCST, CODCONT) values ('CC1', 'Oficina', '07'), ('CC2', 'Loja', '08')",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, CODDOC, SERDOC, NUMDOC, CODFIS, DATAEMI, DATENT, VALORLCTO, TOTITENS, ICM, "
             "SITPGTO, [Base PIS], ChaveNFE) values "
             // the second item is two units of 100: its value, base and taxes are twice the unit's
             "(51, 'Energia', 'E', 7, '002', 'NF3', '1', 5000, '1253', '2026-03-08 00:00:00', '2026-03-09 00:00:00', 500, 500, 90, 'P', 500, "
             "'31260311222333000181060010000050001000050001'), "
             "(52, 'Comum', 'E', 7, '002', 'AGU', '1', 77, '1253', '2026-03-10 00:00:00', NULL, 60, NULL, 0, 'C', 60, "
             "'31260311222333000181290010000000771000000771')",
             "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, BasePIS, PIS, BASECOFINS, COFINS, CST_PIS, CST_COFINS, [AlíquotaPIS], "
             "[AlíquotaCOFINS], NAT_BC_CRED, CategoriaIT, CentroCustoIT) values "
             "(51, 1, NULL, 1, 300, 300, 4.95, 300, 22.8, '50', '50', 1.65, 7.6, '04', 'CUSTO', 'CC1'), "
             "(51, 2, NULL, 2, 100, 100, 1.65, 100, 7.6, '50', '50', 1.65, 7.6, '04', 'CUSTO', 'CC2')",
             "insert into ProcessoRefPISCOFINSPAG (NUMINT, [Número], Origem) values (51, 'E-1', '9')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TGeracaoContribuicoes g(ModuloDados->Empresa, opcoes);
    g.Montar();
    const QStringList l = g.Escritor().Linhas();
    const qsizetype c010 = l.indexOf(QStringLiteral("|C010|12345678000272|2|"));
    ASSERT_GE(c010, 0);
    const QStringList esperado = {
        QStringLiteral("|C500|7|06|00|1||5000|08032026|09032026|500|90||8,25|38|31260311222333000181060010000050001000050001|"),
        QStringLiteral("|C501|50|300|04|300|1,65|4,95|4.1.07|"),
        QStringLiteral("|C501|50|200|04|200|1,65|3,3|4.1.08|"),
        QStringLiteral("|C505|50|300|04|300|7,6|22,8|4.1.07|"),
        QStringLiteral("|C505|50|200|04|200|7,6|15,2|4.1.08|"),
        QStringLiteral("|C509|E-1|9|"),
        QStringLiteral("|C500||29|02|1||77|10032026|||||||31260311222333000181290010000000771000000771|"),
        QStringLiteral("|C990|10|"),
    };
    EXPECT_EQ(l.mid(c010 + 1, esperado.size()), esperado);
    EXPECT_TRUE(l.contains(QStringLiteral("|0140|02|Filial Dois|12345678000272|MG|1860001230099|3106200|||")));
    // a period before 2020 ends the line after the taxes
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set DATAEMI = '2019-03-08 00:00:00', DATENT = '2019-03-09 00:00:00' where NUMINT = 51"));
    TOpcoesContribuicoes o = opcoes;
    o.DataIni = QDate(2019, 3, 1);
    o.DataFim = QDate(2019, 3, 31);
    TGeracaoContribuicoes antes(ModuloDados->Empresa, o);
    antes.Montar();
    EXPECT_TRUE(antes.Escritor().Linhas().contains(QStringLiteral("|C500|7|06|00|1||5000|08032019|09032019|500|90||8,25|38|")));
}

// Every participant, item, nature and observation a record of blocks A, C, D and F names is
// declared in its establishment's block 0 group: walked over each file the tests keep.
TEST(TabelasContribuicoes, CodigosDosRegistrosDeclaradosNoBloco0)
{
    struct Uso {
        const char *registro;
        int campo;
        const char *declaracao;
    };
    const Uso usos[] = {{"A100", 3, "0150"}, {"A110", 1, "0450"}, {"A170", 2, "0200"}, {"C100", 3, "0150"}, {"C110", 1, "0450"},
                        {"C170", 2, "0200"}, {"C170", 11, "0400"}, {"C500", 1, "0150"}, {"D100", 3, "0150"}, {"D500", 3, "0150"},
                        {"F100", 2, "0150"}};
    for (const char *nome : {"ContribuicoesComMovimento.txt", "ContribuicoesBlocoA.txt", "ContribuicoesBlocoD.txt", "ContribuicoesBlocoF.txt"}) {
        const QStringList linhas = LinhasDoArquivo(Ler(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/fiscal/golden/") + QString::fromUtf8(nome)));
        ASSERT_FALSE(linhas.isEmpty()) << nome;
        std::map<QString, QSet<QString>> declarados; // CNPJ + record → codes
        QString cnpj;
        int usados = 0;
        for (const QString &linha : linhas) {
            const QStringList c = linha.split(u'|');
            const QString registro = c.value(1);
            if (registro == u"0140")
                cnpj = c.value(4);
            else if (QStringList{QStringLiteral("0150"), QStringLiteral("0200"), QStringLiteral("0400"), QStringLiteral("0450")}.contains(registro))
                declarados[cnpj + registro].insert(c.value(2));
            else if (registro.size() == 4 && registro.endsWith(QStringLiteral("010")) && registro != u"0010")
                cnpj = c.value(2);
            for (const Uso &u : usos)
                if (registro == QLatin1String(u.registro) && !c.value(u.campo + 1).isEmpty()) {
                    ++usados;
                    EXPECT_TRUE(declarados[cnpj + QLatin1String(u.declaracao)].contains(c.value(u.campo + 1)))
                        << nome << ": " << linha.toStdString() << " names what no " << u.declaracao << " of " << cnpj.toStdString() << " declares";
                }
        }
        EXPECT_GT(usados, 0) << nome;
    }
}

// Block D failing mid-run (a table it reads is gone): no file, the older one whole, no success;
// the run leaves nothing behind, so the next one succeeds.
TEST_F(ExportacaoContribuicoes, BlocoDQueFalhaNaoGeraArquivo)
{
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO, CIDADE) values (7, 'Transportadora Sete', '11222333000181', 'MG', 'Belo Horizonte')",
             "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('CTE', 'Conhecimento eletrônico', '57')",
         })
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, CODDOC, SERDOC, NUMDOC, CODFIS, DATAEMI, VALORLCTO, SITPGTO, [Base PIS]) "
             "values (61, 'Comum', 'E', 7, '001', 'CTE', '1', 700, '1353', '2026-03-05 00:00:00', 500, 'P', 500)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    QFile antigo(opcoes.Arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    ModuloDados->Empresa.execute(QStringLiteral("drop table ProcessoRefPISCOFINSPAG"));
    const TResultadoContribuicoes falha = ExecutarExportacaoContribuicoes(ModuloDados->Empresa, opcoes);
    ModuloDados->Empresa.execute(QString::fromUtf8("create table ProcessoRefPISCOFINSPAG (ID int identity(1,1) primary key, NUMINT int not null, "
                                                   "[Número] varchar(15), Origem char(1))"));
    EXPECT_EQ(falha.desfecho, TDesfechoContribuicoes::NaoGerado);
    EXPECT_TRUE(falha.mensagem.contains(QString::fromUtf8("não foi gerado"))) << falha.mensagem.toStdString();
    EXPECT_FALSE(falha.mensagem.contains(QStringLiteral("sucesso")));
    EXPECT_EQ(Ler(opcoes.Arquivo), QByteArray("antigo"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("PISCOFINS.TXT")});
    const TResultadoContribuicoes depois = ExecutarExportacaoContribuicoes(ModuloDados->Empresa, opcoes);
    ASSERT_EQ(depois.desfecho, TDesfechoContribuicoes::Gerado) << depois.mensagem.toStdString();
    EXPECT_TRUE(LinhasDoArquivo(Ler(opcoes.Arquivo)).contains(QStringLiteral("|D001|0|")));
}

// Two runs at once on two connections, one whole while the other has written its blocks and
// not yet its block 0: each file is byte for byte the file of its run alone.
TEST_F(ExportacaoContribuicoes, DuasExecucoesAoMesmoTempo)
{
    Movimento();
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, VALORLCTO, SITPGTO, NUMDOC, "
                                                   "CST_PIS, CST_COFINS, [Base PIS]) values "
                                                   "(92, 'Comum', 8, '002', '2026-04-07 00:00:00', 90, 'P', NULL, '01', '01', 90)"));
    TOpcoesContribuicoes dois = opcoes;
    dois.Matriz = QStringLiteral("02");
    dois.DataIni = QDate(2026, 3, 1);
    dois.DataFim = QDate(2026, 4, 30);
    dois.Arquivo = pasta.filePath(QStringLiteral("MATRIZ02.TXT"));
    const auto sozinha = [](db::Connection &c, const TOpcoesContribuicoes &o) {
        const TResultadoContribuicoes r = ExecutarExportacaoContribuicoes(c, o);
        EXPECT_EQ(r.desfecho, TDesfechoContribuicoes::Gerado) << r.mensagem.toStdString();
        return Ler(o.Arquivo);
    };
    const QByteArray umSozinha = sozinha(ModuloDados->Empresa, opcoes), doisSozinha = sozinha(ModuloDados->Empresa, dois);
    ASSERT_NE(umSozinha, doisSozinha);
    ASSERT_TRUE(doisSozinha.contains("|F100|")) << "the second run has April's sale";
    for (const QString &f : {opcoes.Arquivo, dois.Arquivo})
        QFile::remove(f);

    db::Connection outra(QStringLiteral("OutraDasContribuicoes"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    QString tabela;
    {
        TGeracaoContribuicoes um(ModuloDados->Empresa, opcoes);
        um.EscreverBlocos();
        tabela = um.Documentos();
        EXPECT_EQ(sozinha(outra, dois), doisSozinha);
        um.Concluir();
        um.Salvar();
    }
    EXPECT_EQ(Ler(opcoes.Arquivo), umSozinha);
    // the run's table of documents, named for the run alone, went with it
    EXPECT_THROW(outra.execute(QStringLiteral("select count(*) from ") + tabela), std::exception);
    EXPECT_THROW(ModuloDados->Empresa.execute(QStringLiteral("select count(*) from ") + tabela), std::exception);
}

// Purchases on fiscal coupons with credit: C395 with one C396 per item at the product's rates (0
// without base), a plain coupon with the consumption product; each product declared in 0200.
TEST_F(ExportacaoContribuicoes, ComprasEmCuponsFiscais)
{
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO, CIDADE) values (7, 'Posto Sete', '11222333000181', 'MG', 'Belo Horizonte')",
             "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('CF', 'Cupom fiscal', '2D'), ('SAT', 'Cupom do SAT', '59')",
         })
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
             "insert into UNIDADE (CODIGO, DESCRICAO) values ('LT', 'Litro')",
             "insert into REF (Numref, Ident, Unidade, PIS, COFINS) values (30, 'Óleo diesel', 'LT', 1.65, 7.6), (31, 'Consumo', 'UN', 1.65, 7.6)",
             "delete from PARFN",
             "insert into PARFN (IRRFMin, ProdutoConsumo) values (0, 31)",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, CODDOC, SERDOC, NUMDOC, DATAEMI, VALORLCTO, DESCINC, SITPGTO, [Base PIS], PIS, "
             "BASECOFINS, COFINS, CST_PIS, CST_COFINS, NAT_BC_CRED) values "
             "(71, 'Entrada', 'E', 7, '001', 'CF', '1', 801, '2026-03-03 00:00:00', 25, 0, 'P', 20, 0, 0, 0, NULL, NULL, NULL), "
             "(72, 'Comum', 'E', 7, '001', 'SAT', '2', 802, '2026-03-04 00:00:00', 40, 1, 'P', 40, 0.66, 40, 3.04, '50', '50', '13')",
             "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, DescontoItem, BasePIS, PIS, BASECOFINS, COFINS, CST_PIS, CST_COFINS, "
             "NAT_BC_CRED) values (71, 1, 30, 2, 10, 0.5, 10, 0.17, 10, 0.76, '50', '50', '02'), "
             "(71, 2, 30, 1, 5, 0, 0, 0, 0, 0, '70', '70', NULL)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TGeracaoContribuicoes g(ModuloDados->Empresa, opcoes);
    g.Montar();
    const QStringList l = g.Escritor().Linhas();
    const qsizetype c010 = l.indexOf(QStringLiteral("|C010|12345678000191|2|"));
    ASSERT_GE(c010, 0);
    const QStringList esperado = {
        QStringLiteral("|C395|2D|7|1||801|03032026|25|"),
        QStringLiteral("|C396|30|20|1|02|50|20|1,65|0,34|50|20|7,6|1,52||"),
        QStringLiteral("|C396|30|5|0||70|0|0|0|70|0|0|0||"),
        QStringLiteral("|C395|59|7|2||802|04032026|40|"),
        QStringLiteral("|C396|31|40|1|13|50|40|1,65|0,66|50|40|7,6|3,04||"),
        QStringLiteral("|C990|8|"),
    };
    EXPECT_EQ(l.mid(c010 + 1, esperado.size()), esperado);
    for (const char *x : {"|0200|30|Óleo diesel|||LT|||||||", "|0200|31|Consumo|||UN|||||||", "|0150|7|Posto Sete||11222333000181|||3106200||||||"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(x))) << x;
}

// A branch selling on consumer notes of model 02 only: C010, one C380 with its first and last
// number and day (the cancelled note's items apart), one C381 and one C385; C990 counts 6.
TEST_F(ExportacaoContribuicoes, NotasDeVendaAConsumidor)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NC', 'Nota de venda a consumidor', '02')"),
                                         false, &ModuloDados->Geral));
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('002', 'Loja', '02')",
             "insert into REF (Numref, Ident, Unidade) values (30, 'Filtro de óleo', 'UN')",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, CODDOC, SERDOC, NUMDOC, CODFIS, DATAEMI, VALORLCTO, SITPGTO) values "
             "(81, 'Venda', 'S', '002', 'NC', 'D', 10, '5102', '2026-03-02 00:00:00', 30, 'P'), "
             "(82, 'Venda', 'S', '002', 'NC', 'D', 14, '5102', '2026-03-20 00:00:00', 20, 'P'), "
             "(83, 'Venda', 'S', '002', 'NC', 'D', 12, '5102', '2026-03-10 00:00:00', 50, 'C')",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CST_PIS, CST_COFINS, BasePIS, [AlíquotaPIS], PIS, BASECOFINS, "
             "[AlíquotaCOFINS], COFINS) values "
             "(81, 1, 30, 2, 15, NULL, '01', '01', 15, 1.65, 0.25, 15, 7.6, 1.14), "
             "(82, 2, 30, 1, 20, '5102', '01', '01', 20, 1.65, 0.33, 20, 7.6, 1.52), "
             "(83, 3, 30, 1, 50, '5102', '01', '01', 50, 1.65, 0.83, 50, 7.6, 3.8)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TGeracaoContribuicoes g(ModuloDados->Empresa, opcoes);
    g.Montar();
    const QStringList l = g.Escritor().Linhas();
    const qsizetype c001 = l.indexOf(QStringLiteral("|C001|0|"));
    ASSERT_GE(c001, 0);
    const QStringList esperado = {
        QStringLiteral("|C001|0|"),
        QStringLiteral("|C010|12345678000272|2|"),
        QStringLiteral("|C380|02|02032026|20032026|10|14|50|50|"),
        QStringLiteral("|C381|01|30|50|50|1,65|||0,83||"),
        QStringLiteral("|C385|01|30|50|50|7,6|||3,8||"),
        QStringLiteral("|C990|6|"),
    };
    EXPECT_EQ(l.mid(c001, esperado.size()), esperado);
    EXPECT_TRUE(l.contains(QString::fromUtf8("|0200|30|Filtro de óleo|||UN|||||||")));
}

// A fiscal printer with two day reductions: C400, each C405 with the PIS and COFINS of that
// day's coupons and their account, then the processes of the printer's coupons of the period.
TEST_F(ExportacaoContribuicoes, ImpressoraFiscalComReducoes)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL, ECF_Modelo, [ECF_Série], ECF_Caixa) "
                                                           "values ('ECF', 'Cupom da impressora', '2D', 'MP-4000', 'BE0912', '001')"),
                                         false, &ModuloDados->Geral));
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
             "insert into REF (Numref, Ident, Unidade, CONTAEV) values (30, 'Filtro de óleo', 'UN', 'VENDA')",
             "insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('VENDA', 'Venda de mercadorias', '3.1.01')",
             "insert into Registro60M ([Emissão], Filial, Coddoc, ContadorInicioDia, ContadorFimDia, ContadorRZ, ContadorRO, VendaBruta, TotalizadorGeral) "
             "values ('2026-03-05 00:00:00', '01', 'ECF', 100, 120, 41, 3, 20, 10500), ('2026-03-06 00:00:00', '01', 'ECF', 121, 125, 42, 3, 5, 10505)",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, CODDOC, NUMDOC, CODFIS, DATAEMI, VALORLCTO, SITPGTO) values "
             "(91, 'Venda', 'S', '001', 'ECF', 110, '5102', '2026-03-05 00:00:00', 20, 'P'), "
             "(92, 'Venda', 'S', '001', 'ECF', 122, '5102', '2026-03-06 00:00:00', 5, 'P'), "
             "(93, 'Venda', 'S', '001', 'ECF', 123, '5102', '2026-03-06 00:00:00', 9, 'C')",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CST_PIS, CST_COFINS, BasePIS, [AlíquotaPIS], PIS, BASECOFINS, "
             "[AlíquotaCOFINS], COFINS) values "
             "(91, 1, 30, 2, 10, NULL, '01', '01', 10, 1.65, 0.17, 10, 7.6, 0.76), "
             "(92, 2, 30, 1, 5, '5102', '01', '01', 5, 1.65, 0.08, 5, 7.6, 0.38), "
             "(93, 3, 30, 1, 9, '5102', '01', '01', 9, 1.65, 0.15, 9, 7.6, 0.68)",
             "insert into ProcessoRefPISCOFINSREC (NUMINT, [Número], Origem) values (91, 'P-9', '1'), (92, 'P-9', '1')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TGeracaoContribuicoes g(ModuloDados->Empresa, opcoes);
    g.Montar();
    const QStringList l = g.Escritor().Linhas();
    const qsizetype c001 = l.indexOf(QStringLiteral("|C001|0|"));
    ASSERT_GE(c001, 0);
    const QStringList esperado = {
        QStringLiteral("|C001|0|"),
        QStringLiteral("|C010|12345678000191|2|"),
        QStringLiteral("|C400|2D|MP-4000|BE0912|001|"),
        QStringLiteral("|C405|05032026|3|41|120|10500|20|"),
        QStringLiteral("|C481|01|20|20|1,65|||0,34|30|3.1.01|"),
        QStringLiteral("|C485|01|20|20|7,6|||1,52|30|3.1.01|"),
        // the cancelled coupon of the day stays out
        QStringLiteral("|C405|06032026|3|42|125|10505|5|"),
        QStringLiteral("|C481|01|5|5|1,65|||0,08|30|3.1.01|"),
        QStringLiteral("|C485|01|5|5|7,6|||0,38|30|3.1.01|"),
        QStringLiteral("|C489|P-9|1|"),
        QStringLiteral("|C990|11|"),
    };
    EXPECT_EQ(l.mid(c001, esperado.size()), esperado);
    EXPECT_TRUE(g.ContasEscritas().contains(QStringLiteral("3.1.01")));
}

}
