// The follow-up of service notes over a fixture: a note with an IRRF payable and items with and
// without ISS gives its ISS, IRRF and CRF lines; a note with its ISS withheld gives "ISS Ret";
// a note whose items carry no ISS shows its value as other; a party's gross value counts each
// document once; the exits by service; the text files byte for byte.
#include "fiscal/listagens/AcompanhamentoDeServicos.h"
#include "Repositorio/forms/controles/Edicao.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

using testsupport::textos;

namespace {

// Checks the follow-up of service notes on both sides, entries by supplier and exits by customer,
// and the calculation beneath them. A document unfolds into a row per kind of tax (on the exits,
// per service too), so the tests look above all at what must not be multiplied by that unfolding.
// The first two tests set the period, prepare the report from the rows of Preencher, read its
// texts and then compare the exported file. The last test needs no database: it passes hand-made
// rows straight to CalcularAcompanhamento.
class Acompanhamento : public LivroNoBanco {
protected:
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO) values "
                                                            "(7, 'Prestador Sete', '77777777000177', 'MG'), (8, 'Prestador Oito', '88888888000188', 'SP'), "
                                                            "(9, 'Cliente Nove', '99999999000199', 'RJ')"),
                                             false, &ModuloDados->Geral));
        // The branches are emptied first so that exactly the two inserted here exist. A tax
        // payable is tied to its note by DespesaPag on the entries (20 to 10, 21 to 11) and by
        // DespesaRec on the exits (22 to 30). Note 11, entered on 31 March at 18:00, and note 31,
        // issued that day at 23:00, test that the last day counts to its end.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, CIDADE, ESTADO) values ('01', 'Matriz', '000191', '123.456', 'Belo Horizonte', 'MG'), "
                 "('02', 'Filial Dois', '000272', '654', 'Contagem', 'MG')",
                 "update PEMPRESA set CGC = '12345678000191'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Outro', '02')",
                 "insert into REF (Numref, Ident, Codref, Unidade, Tipo) values (1, 'Consultoria', 'S1', 'HR', 'S'), (2, 'Manutenção', 'S2', 'HR', 'S')",
                 // 10: ISS on one item, an IRRF payable and PIS/COFINS/CSLL withheld; 11: its ISS withheld;
                 // 12: no item with ISS; 13 out of the period (entered on 1 April), 14 of another branch, 15 not a service note
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, DATAEMI, DATENT, TOTITENS, VALOR, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS, "
                 "PISRetido, COFINSRetida, CSLLRetida, DespesaPag) values "
                 "(10, 'Nota de Serviço', 'E', 7, '001', '2026-03-02 00:00:00', '2026-03-03 00:00:00', 1200, 1200, 'P', 'NFS', '1', 100, '1933', 20, 30, 10, null), "
                 "(11, 'Nota de Serviço', 'E', 7, '001', '2026-03-05 00:00:00', '2026-03-31 18:00:00', 500, 500, 'P', 'NFS', '1', 101, '1933', null, null, null, null), "
                 "(12, 'Nota de Serviço', 'E', 8, '001', '2026-03-06 00:00:00', null, 300, 300, 'P', 'NFS', 'A', 7, '2933', null, null, null, null), "
                 "(13, 'Nota de Serviço', 'E', 8, '001', '2026-03-30 00:00:00', '2026-04-01 00:00:00', 90, 90, 'P', 'NFS', 'A', 8, '2933', null, null, null, null), "
                 "(14, 'Nota de Serviço', 'E', 8, '002', '2026-03-06 00:00:00', null, 80, 80, 'P', 'NFS', 'A', 9, '2933', null, null, null, null), "
                 "(15, 'Entrada', 'E', 8, '001', '2026-03-06 00:00:00', null, 70, 70, 'P', 'NF', '1', 10, '1102', null, null, null, null), "
                 "(20, 'IRRF', 'E', 7, '001', '2026-03-03 00:00:00', null, 15, 15, 'P', 'DRF', '', 1, null, null, null, null, 10), "
                 "(21, 'ISS', 'E', 7, '001', '2026-03-05 00:00:00', null, 50, 50, 'P', 'DAM', '', 2, null, null, null, null, 11)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (10, 1, 1, 1000, 5), (10, 2, 2, 100, 0), (11, 1, 1, 500, 5), "
                 "(12, 2, 3, 100, null), (13, 1, 1, 90, 5), (14, 1, 1, 80, 5), (15, 1, 1, 70, 5)",
                 // exits: 30 with two services, its ISS paid by the branch, IRRF; 31 without a payable: ISS withheld
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, DATAEMI, DATSAI, TOTITENS, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS, IRRF, "
                 "ValorSegSocial, PISRetido, CSLLRetida, COFINSRetida) values "
                 "(30, 'Nota de Serviço', 'S', 9, '001', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 700, 'P', 'NFS', '1', 500, '5933', 10.5, null, null, null, null), "
                 "(31, 'Nota de Serviço', 'S', 9, '001', '2026-03-31 23:00:00', null, 200, 'P', 'NFS', '1', 501, '5933', null, 22, 1, 2, 3)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (30, 1, 2, 250, 5), (30, 2, 1, 200, 0), (31, 1, 1, 200, 5)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, DATAEMI, VALOR, SITPGTO, CODDOC, NUMDOC, DespesaRec) values "
                 "(22, 'ISS', 'E', 7, '001', '2026-03-10 00:00:00', 25, 'P', 'DAM', 3, 30)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

TEST_F(Acompanhamento, EntradasPorFornecedorComTotaisPorTipo)
{
    fiscal::TRelatorioAcompanhamentoEntradas janela(nullptr);
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // Note 13 was issued in March but entered on 1 April and stays out, so the entry date decides;
    // note 12 has no entry date and comes in by its issue date.
    EXPECT_EQ(textos(r, QStringLiteral("DetNumint")), (QStringList{"10", "10", "10", "11", "11", "12", "12"}));
    // CRF and an ISS kind appear for the three notes, IRRF only for note 10, which has such a
    // payable. Payable 21 turns the ISS of note 11 into "ISS Ret".
    EXPECT_EQ(textos(r, QStringLiteral("DetTipo")), (QStringList{"CRF", "IRRF", "ISS", "CRF", "ISS Ret", "CRF", "ISS"}));
    // For note 10 the CRF and IRRF rows take the whole 1.200,00 as base, while the ISS row takes
    // the 1.000,00 of the item that bears it and leaves 2 × 100 to the other values.
    EXPECT_EQ(textos(r, QStringLiteral("DetBase")), (QStringList{"1.200,00", "1.200,00", "1.000,00", "0,00", "500,00", "0,00", "0,00"}));
    // CRF joins the three withheld contributions: 20 + 30 + 10 = 60,00. An ISS that was not
    // withheld has no value at all, which prints as empty text and not as zero.
    EXPECT_EQ(textos(r, QStringLiteral("DetVALOR")), (QStringList{"60,00", "15,00", "", "0,00", "50,00", "0,00", ""}));
    EXPECT_EQ(textos(r, QStringLiteral("DetOutras")), (QStringList{"0,00", "0,00", "200,00", "0,00", "0,00", "0,00", "300,00"}));
    // The rate is worked out from the row, value over base: 60 / 1.200 = 5,00, 15 / 1.200 = 1,25
    // and 50 / 500 = 10,00. Without a base or a value it is 0,00.
    EXPECT_EQ(textos(r, QStringLiteral("DetAliq")), (QStringList{"5,00", "1,25", "0,00", "0,00", "10,00", "0,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetParte")).value(0), QStringLiteral("7 - Prestador Sete - 77777777000177"));
    // each document's gross value once in its party's total
    EXPECT_EQ(textos(r, QStringLiteral("ParTOTITENS")), (QStringList{"1.700,00", "300,00"}));
    // Reading by value() gives an empty string when the label is missing, so the check fails
    // instead of stopping the program.
    EXPECT_EQ(textos(r, QStringLiteral("ParRotulo")).value(1), QStringLiteral("Total do fornecedor 8 - Prestador Oito - 88888888000188"));
    EXPECT_EQ(textos(r, QStringLiteral("ParISSBase")), (QStringList{"1.000,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("ParISSOutras")), (QStringList{"200,00", "300,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("ParISSRETVALOR")), (QStringList{"50,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTITENS")), QStringList{"2.000,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GerCRFVALOR")), QStringList{"60,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GerIRRFBase")), QStringList{"1.200,00"});
    // The view is released before the same window prepares the report again; r came from that view
    // and must not be read after this.
    tela.reset();
    CompararComOEsperado(janela, QStringLiteral("AcompanhamentoEntradas.txt"));

    // the operator's filter on the derived table's columns, as a parameter
    janela.memFiltro->setPlainText(QStringLiteral("Fornecedor: 8"));
    tela = Preparado(janela);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetNumint")), (QStringList{"12", "12"}));
}

TEST_F(Acompanhamento, SaidasPorServicoEImpostoDoDocumento)
{
    fiscal::TRelatorioAcompanhamentoSaidas janela(nullptr);
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // 30: two services a kind; its ISS paid by the branch; 31 withheld by the customer
    EXPECT_EQ(textos(r, QStringLiteral("DetNumint")), (QStringList{"30", "30", "30", "30", "30", "30", "30", "30", "31", "31", "31", "31"}));
    // The rule for the ISS is the reverse of that on the entries: here a payable of the branch
    // means that it pays the tax itself, so 30 is "ISS", and 31, having none, is "ISS Ret".
    EXPECT_EQ(textos(r, QStringLiteral("DetTipo")),
              (QStringList{"CRF", "CRF", "INSS", "INSS", "IRRF", "IRRF", "ISS", "ISS", "CRF", "INSS", "IRRF", "ISS Ret"}));
    // The tax is the document's and is repeated on each of its services, not shared out: both IRRF
    // rows of note 30 show 10,50. The CRF of note 31 is 1 + 2 + 3 = 6,00.
    EXPECT_EQ(textos(r, QStringLiteral("DetVALOR")),
              (QStringList{"0,00", "0,00", "0,00", "0,00", "10,50", "10,50", "25,00", "25,00", "6,00", "22,00", "0,00", ""}));
    // Note 30 counts once in spite of its eight rows: 700 + 200.
    EXPECT_EQ(textos(r, QStringLiteral("ParTOTITENS")), QStringList{"900,00"});
    EXPECT_EQ(textos(r, QStringLiteral("ParRotulo")), QStringList{"Total do cliente 9 - Cliente Nove"});
    EXPECT_EQ(textos(r, QStringLiteral("ParISSRETBase")), QStringList{"200,00"});
    // The entry date belongs to the other report; on the exits the object does not exist.
    EXPECT_TRUE(textos(r, QStringLiteral("DetDatent")).isEmpty());
    tela.reset();
    CompararComOEsperado(janela, QStringLiteral("AcompanhamentoSaidas.txt"));
}

TEST(TabelasDoAcompanhamento, LinhasTaxasETotais)
{
    // Columns and values are matched by position, so the two lists have to keep the same order and
    // length. Every document gets a gross value of 100, which makes the totals a plain count of
    // documents.
    auto linha = [](int doc, int parte, const char *tipo, double base, QVariant valor, double outras) {
        fiscal::TLinhaDoLivro l;
        l.Colunas = QStringList{"Numint", "Fornecedor", "Nomecad", "CGCCPF", "TOTITENS", "Tipo", "Base", "VALOR", "Isentas", "Outras"};
        l.Valores = QVariantList{doc, parte, QStringLiteral("P"), QStringLiteral("1"), 100.0, QString::fromUtf8(tipo), base, valor, 0.0, outras};
        return l;
    };
    QVariantMap gerais;
    // a tax without base rates 0; a kind's totals; a document's value once
    const std::vector<fiscal::TLinhaDoLivro> l = fiscal::CalcularAcompanhamento(
        {linha(1, 7, "ISS", 0, QVariant(), 100), linha(1, 7, "IRRF", 0, 3.0, 0), linha(2, 7, "ISS Ret", 50, 2.5, 0), linha(3, 8, "CRF", 10, 1.0, 0)},
        false, gerais);
    // The size is asserted because the checks below index the rows directly.
    ASSERT_EQ(l.size(), 4u);
    // A value of 3 over a base of 0 must give a rate of 0 and not a division by zero.
    EXPECT_EQ(l[1].Valor(QStringLiteral("Aliq")).toDouble(), 0.0);
    // 2.5 / 50 = 5%.
    EXPECT_EQ(l[2].Valor(QStringLiteral("Aliq")).toDouble(), 5.0);
    // Documents 1 and 2 give 200 for party 7, though it has three rows.
    EXPECT_EQ(l[0].Valor(QStringLiteral("P_TOTITENS")).toDouble(), 200.0);
    EXPECT_EQ(l[3].Valor(QStringLiteral("P_TOTITENS")).toDouble(), 100.0);
    EXPECT_EQ(l[0].Valor(QStringLiteral("P_ISS_Outras")).toDouble(), 100.0);
    // The first row already carries the whole party's totals, this one coming from the third row;
    // the column name writes the kind "ISS Ret" as ISSRET.
    EXPECT_EQ(l[0].Valor(QStringLiteral("P_ISSRET_VALOR")).toDouble(), 2.5);
    // Three documents of 100 over both parties.
    EXPECT_EQ(gerais.value(QStringLiteral("G_TOTITENS")).toDouble(), 300.0);
    EXPECT_EQ(gerais.value(QStringLiteral("G_CRF_Base")).toDouble(), 10.0);
    EXPECT_EQ(fiscal::TiposDoAcompanhamento().size(), 5u);
}

}
