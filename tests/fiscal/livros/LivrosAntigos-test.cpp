// The previous exits register over a fixture: one line per fiscal row, a cancelled document's
// accounting value 0, the period's last day taken whole, the fixed order; a group of exits on
// one line with its first and last numbers; the text file byte for byte.
#include "fiscal/livros/LivrosAntigos.h"
#include "Repositorio/forms/controles/Edicao.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "LivroNoBanco.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

using testsupport::textos;

namespace {

// Four exits of one branch, each there for one rule: two fiscal rows in a document, a
// cancellation, the last day's late hour and the day after the period.
class RegistroDeSaidasAntigo : public LivroNoBanco {
protected:
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (7, 'Cliente Sete', 'SP')"),
                                             false, &ModuloDados->Geral));
        // Document 4 has VALORLCTO 650 but TOTITENS 600, to show which of the two is printed.
        // Document 6 has TOTITENS 0 and no item rows, so its value and CFOP can come from the
        // document alone.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, CIDADE, ESTADO) values ('01', 'Matriz', '000191', '123.456', 'Belo Horizonte', 'MG')",
                 "update PEMPRESA set CGC = '12345678000191'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
                 // 4 of two CFOPs; 5 cancelled; 6 on the last day at night; 7 the next day
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, SERDOC, NUMDOC, "
                 "CODFIS) values "
                 "(4, 'Venda', 'S', 7, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 650, 600, 'P', 'NF', '1', 500, '5102'), "
                 "(5, 'Venda', 'S', 7, '001', '01', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 100, 100, 'C', 'NF', '1', 501, '5102'), "
                 "(6, 'Venda', 'S', 7, '001', '01', '2026-03-31 00:00:00', '2026-03-31 23:00:00', 70, 0, 'P', 'NF', '1', 502, '5102'), "
                 "(7, 'Venda', 'S', 7, '001', '01', '2026-04-01 00:00:00', '2026-04-01 00:00:00', 90, 90, 'P', 'NF', '1', 503, '5102')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS) values "
                 "(4, null, 1, 400, 18, 400, '5102'), (4, null, 1, 200, 12, 200, '5405'), (5, null, 1, 100, 18, 100, '5102'), "
                 "(7, null, 1, 90, 18, 90, '5102')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

// Reads the prepared rows column by column and then compares the whole text with the golden file.
TEST_F(RegistroDeSaidasAntigo, LinhaPorRegistroCanceladoZeroEUltimoDia)
{
    fiscal::TRegistroDeSaidasAntigo janela(nullptr);
    // isHidden tells whether the box was hidden on purpose; isVisible would be false for any
    // control of a window not yet shown.
    EXPECT_TRUE(janela.cbxOrdenar->isHidden());
    Periodo(janela);
    // Preparado fails with the messages presented if no preview comes back, and prepares the run
    // once more, so the figures below are those of a repeated pass.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // The number is printed on a document's first row, so the second row of 500 is blank. Document
    // 503, at midnight of 1 April, is out, while 502, at 23:00 on the 31st, is in.
    EXPECT_EQ(textos(r, QString::fromUtf8("DetNúmero")), (QStringList{"500", "", "501", "502"}));
    // Unlike the number, the CFOP is repeated on each row here, since it is what tells the two
    // rows of 500 apart.
    EXPECT_EQ(textos(r, QStringLiteral("DetCFOP")), (QStringList{"5.102", "5.405", "5.102", "5.102"}));
    // the items' total, once a document; a cancelled one 0; without items' total its value
    EXPECT_EQ(textos(r, QString::fromUtf8("DetValorContábil")), (QStringList{"600,00", "", "0,00", "70,00"}));
    // 600 + 0 + 70 = 670: the cancelled 100 is listed but not added.
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTVALORCONTABIL")), QStringList{"670,00"});
    tela.reset();
    CompararComOEsperado(janela, QStringLiteral("RegistroDeSaidasAntigo.txt"));
}

// Two entries: one whose items have different CFOPs and aliquots, and one on the last day with
// exempt value alone. ModeloP1ComUmaLinha4 adds tax substitution to the first before it runs.
class RegistroDeEntradasAntigo : public LivroNoBanco {
protected:
    void Preencher() override
    {
        // The supplier goes into the Geral database, apart from the branch, place and documents,
        // which belong to Empresa.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (7, 'Fornecedor Sete', 'SP')"),
                                             false, &ModuloDados->Geral));
        // Item values add up to each document's VALORLCTO (300 + 200 = 500, and 80), so the total
        // can be checked against either. The exempt item has aliquot and base 0 and its 80 in
        // LF_ISENCAO.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, CIDADE, ESTADO) values ('01', 'Matriz', '000191', '123.456', 'Belo Horizonte', 'MG')",
                 "update PEMPRESA set CGC = '12345678000191'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
                 // 10: two CFOPs, one item owing the aliquot difference (18 - 12 of 200 = 12); 11: only exempt values
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS) "
                 "values (10, 'Entrada', 'E', 7, '001', '01', '2026-03-02 00:00:00', '2026-03-03 00:00:00', 500, 'P', 'NF', '1', 700, '2102'), "
                 "(11, 'Entrada', 'E', 7, '001', '01', '2026-03-31 00:00:00', '2026-03-31 22:00:00', 80, 'P', 'NF', '1', 701, '2102')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS, AliquotaDifAliq, \"DiferençaAlíquotaICMS\", LF_ISENCAO) values "
                 "(10, null, 1, 300, 12, 300, '2102', null, 'N', null), (10, null, 1, 200, 12, 200, '2556', 18, 'S', null), "
                 "(11, null, 1, 80, 0, 0, '2102', null, 'N', 80)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

// Checks the rows, the footer totals and the note of the aliquot difference, then the text file.
TEST_F(RegistroDeEntradasAntigo, LinhaPorRegistroEODiferencialDeAliquota)
{
    fiscal::TRegistroDeEntradasAntigo janela(nullptr);
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QString::fromUtf8("DetNúmero")), (QStringList{"700", "", "701"}));
    // the CFOP on a document's first line only; the accounting value with three decimals
    EXPECT_EQ(textos(r, QStringLiteral("DetCFOP")), (QStringList{"2.102", "", "2.102"}));
    // The document's value stands on its first row alone; repeated on the second row of 700 it
    // would count 500 twice in the total.
    EXPECT_EQ(textos(r, QString::fromUtf8("DetValorContábil")), (QStringList{"500,000", "", "80,000"}));
    // 500 + 80 = 580, with two decimals although the rows have three.
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTCONTABIL")), QStringList{"580,00"});
    // The two items with a taxed base get code 1 and the exempt one code 2.
    EXPECT_EQ(textos(r, QStringLiteral("DetCODIGO")), (QStringList{"1", "1", "2"}));
    // on the row that owes it
    EXPECT_TRUE(textos(r, QString::fromUtf8("DetObservações")).value(1).contains(QStringLiteral("Diferencial de aliquota = 12,00")))
        << textos(r, QString::fromUtf8("DetObservações")).join(u'|').toStdString();
    // One item alone owes the difference, so the footer repeats the row's amount: 200 x (18 - 12)%
    // = 12.
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTDIF")), QStringList{"Diferencial de aliquota = 12,00"});
    EXPECT_TRUE(textos(r, QStringLiteral("memLegenda4")).isEmpty());
    tela.reset();
    CompararComOEsperado(janela, QStringLiteral("RegistroDeEntradasAntigo.txt"));
}

// The previous ICMS apuração register: the origin from the CFOP's registration, the entries'
// tax substitution a line of its own under its CFOP and in its origin's subtotal.
class ApuracaoAntiga : public LivroNoBanco {
protected:
    // One entry with tax substitution and one exit. The CFOPs and the companies go into the Geral
    // database; the documents into Empresa.
    void Preencher() override
    {
        // CODFIS is emptied first so that DESTORIG comes from these two rows: 'O' puts 2403 under
        // other states and 'P' puts 5102 under the state. Each statement is asserted, with its
        // text shown on failure, because the register's grouping depends on it.
        for (const char *sql : {"insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (7, 'Fornecedor Sete', 'SP'), (8, 'Cliente Oito', 'MG')",
                                "delete from CODFIS",
                                "insert into CODFIS (CODFIS, DESCCOD, DESTORIG) values ('2403', 'Compra com ST', 'O'), ('5102', 'Venda', 'P')"})
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral)) << sql;
        // The entry has 300 at 12%, which is 36 of tax, plus a substitution of 250 and 20 kept on
        // the document and not on the item. The exit is at 21:00 of the period's last day.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, CIDADE, ESTADO) values ('01', 'Matriz', '000191', '123.456', 'Belo Horizonte', 'MG')",
                 "update PEMPRESA set CGC = '12345678000191'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS, "
                 "BASESTRIB, ICMSSTRIB) values (10, 'Entrada', 'E', 7, '001', '01', '2026-03-02 00:00:00', '2026-03-03 00:00:00', 300, 'P', 'NF', '1', "
                 "700, '2403', 250, 20)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS) values (10, null, 1, 300, 12, 300, '2403')",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS) "
                 "values (20, 'Venda', 'S', 8, '001', '01', '2026-03-31 00:00:00', '2026-03-31 21:00:00', 100, 'P', 'NF', '1', 900, '5102')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS) values (20, null, 1, 100, 18, 100, '5102')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

// Finds the subtotal rows by their labels and reads the amounts in the same row of the other
// columns.
TEST_F(ApuracaoAntiga, OrigemDoCFOPESubstituicaoDasEntradas)
{
    fiscal::TRegistroDeApuracaoDoICMSAntigo janela(nullptr);
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // These lists must run in parallel, one entry per printed row with blanks included, because an
    // index found in one is used in the others.
    const QStringList rotulos = textos(r, QStringLiteral("DetRotulo"));
    const QStringList bases = textos(r, QStringLiteral("DetBase"));
    const QStringList cfops = textos(r, QStringLiteral("DetCFOP"));
    // the entry's line, then its substitution, both under 2.403
    EXPECT_EQ(cfops.filter(QStringLiteral("2.403")).size(), 2) << cfops.join(u'|').toStdString();
    // The substitution's base shows on its own row, not added to the 300 of the entry's row.
    EXPECT_TRUE(bases.contains(QStringLiteral("250,00"))) << bases.join(u'|').toStdString();
    // A label not found gives -1, and the assertion then stops the test and lists the labels that
    // were printed.
    const qsizetype outros = rotulos.indexOf(QStringLiteral("2.000 De outros estados"));
    ASSERT_GE(outros, 0) << rotulos.join(u'|').toStdString();
    // 300 of the entry plus 250 of the substitution.
    EXPECT_EQ(bases.value(outros), QStringLiteral("550,00"));
    // 36 + 20 = 56: the substitution's tax enters the same subtotal as its base.
    EXPECT_EQ(textos(r, QStringLiteral("DetImposto")).value(outros), QStringLiteral("56,00"));
    const qsizetype estado = rotulos.indexOf(QStringLiteral("5.000 para o estado"));
    ASSERT_GE(estado, 0);
    // A period that ended at midnight of 31 March would lose this exit, the sole one in the
    // fixture.
    EXPECT_EQ(textos(r, QStringLiteral("DetValor")).value(estado), QStringLiteral("100,00")) << "the last day's exit";
    EXPECT_TRUE(textos(r, QStringLiteral("memOrdem")).isEmpty());
    tela.reset();
    CompararComOEsperado(janela, QStringLiteral("RegistroDeApuracaoDoICMSAntigo.txt"));
}

// The previous summaries print what the current ones print for the same period and branch.
TEST_F(ApuracaoAntiga, ResumosComoOsAtuais)
{
    // Both windows are filled by the same Periodo, so a difference in the text can come from the
    // windows and not from what was typed.
    fiscal::TResumoDeApuracaoDoICMS atual(nullptr);
    fiscal::TResumoDeApuracaoDoICMSAntigo antigo(nullptr);
    Periodo(atual);
    Periodo(antigo);
    const QByteArray a = testsupport::ExportarTexto(atual), b = testsupport::ExportarTexto(antigo);
    // Two empty exports would also be equal, so the text must have content before the comparison
    // means anything.
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a, b);
    // The same comparison for the IPI summaries, over the same rows.
    fiscal::TResumoDeApuracaoDoIPI atualIPI(nullptr);
    fiscal::TResumoDeApuracaoDoIPIAntigo antigoIPI(nullptr);
    Periodo(atualIPI);
    Periodo(antigoIPI);
    EXPECT_EQ(testsupport::ExportarTexto(atualIPI), testsupport::ExportarTexto(antigoIPI));
}

// Model P1 previous: the aliquot difference and the tax substitution on one footer line "4".
TEST_F(RegistroDeEntradasAntigo, ModeloP1ComUmaLinha4)
{
    // Gives document 10 a substitution base of 300 and tax of 30 on top of the item that owes the
    // difference, so that both kinds of line "4" occur. It has to run before the window reads the
    // data.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set BASESTRIB = 300, ICMSSTRIB = 30 where NUMINT = 10"));
    fiscal::TRegistroDeEntradasP1Antigo janela(nullptr);
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // The filter keeps cells containing "70", which drops the blank ones of the continuation rows.
    EXPECT_EQ(textos(r, QString::fromUtf8("DetNúmero")).filter(QStringLiteral("70")), (QStringList{"700", "701"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetCodICMS")).filter(QStringLiteral("4")).size(), 2) << "the difference and the substitution";
    // Two rows of code 4 in the detail, but one line in the footer that adds them together.
    EXPECT_EQ(textos(r, QStringLiteral("GerCodTOTBASEST")), QStringList{"4"});
    // the difference's value (200) and the substitution's base (300); 12 + 30 of tax
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTBASEST")), QStringList{"500,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTICMST")), QStringList{"42,00"});
    // The same 580 as in the other entries register: the substitution has its own columns and does
    // not raise the accounting value.
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTCONTABIL")), QStringList{"580,00"});
    tela.reset();
    CompararComOEsperado(janela, QStringLiteral("RegistroDeEntradasP1Antigo.txt"));
}

// Calls the grouping directly on rows made in memory, with no database or window.
TEST(TabelasDosLivrosAntigos, UmGrupoDeSaidasEmUmaLinha)
{
    // Builds a row as the query would deliver it. A null grupo means the exit has no group, and
    // numfin 0 means no last number is given; most rows here leave it so.
    auto linha = [](int numint, int numero, QVariant grupo, double valor, double base, qlonglong numfin = 0) {
        fiscal::TLinhaDoLivro l;
        l.Colunas = QStringList{QString::fromUtf8("Número"), "Numfin", "NUMINT", "GRUPO", QString::fromUtf8("Valor contábil"), "BaseICMS", "ICMS"};
        // Values are matched to the columns by position, so both lists must keep the same order
        // and length. The ICMS is simply a tenth of the base.
        l.Valores = QVariantList{numero, numfin, numint, grupo, valor, base, base / 10};
        return l;
    };
    // three consecutive exits of group 9 (one of two rows), then one of no group, then a group
    // whose last number is given
    const std::vector<fiscal::TLinhaDoLivro> l = fiscal::AgruparSaidasAntigas(
        {linha(1, 120, 9, 10, 10), linha(2, 121, 9, 20, 20), linha(2, 121, 9, 20, 5), linha(3, 125, 9, 30, 30), linha(4, 130, QVariant(), 40, 40),
         linha(5, 131, 8, 50, 50, 140), linha(6, 132, 8, 5, 5)});
    // Seven rows become three: four of group 9, the one without group, and two of group 8.
    ASSERT_EQ(l.size(), 3u);
    // First and last numbers of the group, joined by a slash; the gap between 121 and 125 does not
    // split it.
    EXPECT_EQ(l[0].Valor(QString::fromUtf8("Número")).toString(), QStringLiteral("120/125"));
    // 10 + 20 + 30: the value of document 2 is counted once although it has two rows.
    EXPECT_EQ(l[0].Valor(QString::fromUtf8("Valor contábil")).toDouble(), 60.0);
    // The base is summed over the rows, 10 + 20 + 5 + 30, since each row of document 2 has its
    // own.
    EXPECT_EQ(l[0].Valor(QStringLiteral("BaseICMS")).toDouble(), 65.0);
    // A row without group passes through with its plain number and no slash.
    EXPECT_EQ(l[1].Valor(QString::fromUtf8("Número")).toInt(), 130);
    // The last number comes from the Numfin 140 given on the group's first row, and prevails over
    // 132, the number of its last exit.
    EXPECT_EQ(l[2].Valor(QString::fromUtf8("Número")).toString(), QStringLiteral("131/140"));
}

}
