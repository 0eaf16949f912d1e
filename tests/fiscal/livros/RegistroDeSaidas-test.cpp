// The exits register over a fixture: a document of three CFOPs prints three lines with its
// columns and accounting value on the first only, the CFOP on all; the order by number; the
// IPI line under every line when the company's fiscal data carry IPI; the text file byte for byte.
#include "fiscal/livros/RegistroDeSaidas.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "LivroNoBanco.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

using testsupport::textos;

namespace {

// Fixture of three sales in which order and totals can be told apart. Document 4 is worth 600, the
// sum of its items of 100, 200 and 300 under three CFOPs. Documents 5 and 6 have no items and
// share one day, with species and number running in opposite directions: NFA comes before NFB, but
// 7 comes before 9. They therefore show which of the two orders was used.
class RegistroDeSaidas : public LivroNoBanco {
protected:
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (7, 'Cliente Sete', 'SP')"),
                                             false, &ModuloDados->Geral));
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, CIDADE, ESTADO) values ('01', 'Matriz', '000191', '123.456', 'Belo Horizonte', 'MG')",
                 "update PEMPRESA set CGC = '12345678000191'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
                 // one day: NF-B 7 before NF-A 9 by species, the other way by number; 4 has three CFOPs
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS) values "
                 "(4, 'Venda', 'S', 7, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 600, 'P', 'NF', '1', 500, '5102'), "
                 "(5, 'Venda', 'S', 7, '001', '01', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 100, 'P', 'NFB', '1', 7, '5102'), "
                 "(6, 'Venda', 'S', 7, '001', '01', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 200, 'P', 'NFA', '1', 9, '5102')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS, LF_ISENCAO) values "
                 "(4, null, 1, 100, 18, 100, '5102', null), (4, null, 1, 200, 12, 200, '6102', null), (4, null, 1, 300, 0, 0, '5949', 300)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

// Prints the same window three times with one more option each time: the default order, then the
// order by number, then a filter on top of it.
TEST_F(RegistroDeSaidas, UmaLinhaPorCFOPEOValorDoDocumentoUmaVez)
{
    fiscal::TRegistroDeSaidas janela(nullptr);
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // The CFOPs of document 4 come out in ascending order, not in the order its items were
    // inserted (5102, 6102, 5949).
    EXPECT_EQ(textos(r, QStringLiteral("DetCFOP")), (QStringList{"5.102", "5.949", "6.102", "5.102", "5.102"}));
    // The number prints on the first line of document 4 only. On the 12th, NFA 9 comes before NFB
    // 7.
    EXPECT_EQ(textos(r, QString::fromUtf8("DetNúmero")), (QStringList{"500", "", "", "9", "7"})) << "by species on a day";
    EXPECT_EQ(textos(r, QString::fromUtf8("DetValorContábil")), (QStringList{"600,00", "", "", "200,00", "100,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetDia")), (QStringList{"10", "", "", "12", "12"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetTipo")), (QStringList{"", "", "", "", ""})) << "no IPI design";
    // 600 + 200 + 100 = 900.00. Counting document 4 on each of its three lines would give
    // 2,100.00.
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTVALORCONTABIL")), QStringList{"900,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTISENTASICMS")), QStringList{"300,00"}) << "the exempt column's own sum";
    EXPECT_EQ(textos(r, QStringLiteral("FolTOTISENTASICMS")), QStringList{"300,00"});
    // 18% of 100 plus 12% of 200 is 18 + 24 = 42.00. The exempt item adds nothing, nor do the two
    // documents without items.
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTICMS")), QStringList{"42,00"});
    // This book prints the number with its punctuation, while the entries register prints the bare
    // digits.
    EXPECT_EQ(textos(r, QStringLiteral("memCNPJ")), QStringList{"CNPJ (MF) : 12.345.678/0001-91"});

    // by number: 7 before 9; a second run does not carry the first run's order
    janela.cbxOrdenar->setChecked(true);
    tela = Preparado(janela);
    ASSERT_TRUE(tela);
    // Number 500 stays first although it is the highest, because its day comes earlier: the option
    // changes the order within a day only.
    EXPECT_EQ(textos(tela->Preparado(), QString::fromUtf8("DetNúmero")), (QStringList{"500", "", "", "7", "9"}));
    // Counts the clause in the statement itself: the new order has to replace the old one and not
    // be added after it.
    EXPECT_EQ(tela->QueryPrincipal()->sqlText().count(QStringLiteral("ORDER BY"), Qt::CaseInsensitive), 1);

    // the filter lands in front of the order
    janela.memFiltro->setPlainText(QString::fromUtf8("Código fiscal: 5102"));
    tela = Preparado(janela);
    ASSERT_TRUE(tela);
    // One line of document 4 is left, plus the two documents without items, whose CFOP comes from
    // the document itself.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCFOP")), (QStringList{"5.102", "5.102", "5.102"}));
}

// The same three sales, with the company's setting changed before the window is created. The test
// above, without that setting, expects the kind column to be blank.
TEST_F(RegistroDeSaidas, ComIPIUmaLinhaDeIPISobCadaLinha)
{
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set DadosFiscaisEmCompraVenda = 'ICMS e IPI'"));
    fiscal::TRegistroDeSaidas janela(nullptr);
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // Five lines become ten, each ICMS line followed at once by its IPI line.
    EXPECT_EQ(textos(r, QStringLiteral("DetTipo")), (QStringList{"ICMS", "IPI", "ICMS", "IPI", "ICMS", "IPI", "ICMS", "IPI", "ICMS", "IPI"}));
    // Position 1 is the IPI line under the first CFOP of document 4, whose items carry no IPI.
    EXPECT_EQ(textos(r, QStringLiteral("DetImposto"))[1], QStringLiteral("0,00")) << "an IPI line also when all zero";
    EXPECT_EQ(textos(r, QStringLiteral("GerTipoIPI")), QStringList{"IPI"});
}

TEST_F(RegistroDeSaidas, ArquivoTexto)
{
    // Neither the order nor the IPI setting is touched, so the expected file holds the default
    // layout, by species within a day.
    fiscal::TRegistroDeSaidas janela(nullptr);
    Periodo(janela);
    CompararComOEsperado(janela, QStringLiteral("RegistroDeSaidas.txt"));
}

}
