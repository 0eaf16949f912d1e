// The relations of entries and exits over a fixture: an entry of CFOPs 1102 and 1556 prints its
// document once over two lines and counts its accounting value once; a return received from a
// customer is an entry with the customer as party; the order by name; an exit a line; the files.
#include "fiscal/declaracoes/RelacoesFiscais.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include <QPlainTextEdit>
#include <QRadioButton>

using testsupport::textos;

namespace {

// The entries come from two places: purchases in DOCPAG and customers' returns in DOCREC, told
// apart from sales by TIPMOV 'E'. One entry and one sale carry two CFOPs each, which brings out
// the difference between the relations: entries print a line per CFOP, exits a line per document.
class RelacoesFiscais : public LivroNoBanco {
protected:
    void Preencher() override
    {
        // The names run against the numbers: Zeta is party 7 and Alfa party 8. Ordering by name
        // therefore reverses the default order and cannot pass by chance.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (7, 'Zeta Fornecedora', 'MG'), "
                                                            "(8, 'Alfa Cliente', 'MG'), (9, 'Beta Cliente', 'SP')"),
                                             false, &ModuloDados->Geral));
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, CIDADE, ESTADO) values ('01', 'Matriz', '000191', 'Belo Horizonte', 'MG')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Sede', '01')",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS) values "
                 "(30, 'Entrada', 'E', 7, '001', '01', '2026-03-05 00:00:00', '2026-03-05 00:00:00', 1100, 'P', 'NF', 900, '1', '1102')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS, LF_OUTRAS) values "
                 "(30, null, 1, 1000, 18, 1000, '1102', null), (30, null, 1, 100, 0, 0, '1556', 100)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS, ALIQICMS) values "
                 "(40, 'Devolução', 'E', 8, '001', '01', '2026-03-08 00:00:00', '2026-03-08 00:00:00', 200, 'P', 'NF', '1', 17, '1202', 12), "
                 "(41, 'Venda', 'S', 9, '001', '01', '2026-03-09 00:00:00', '2026-03-09 00:00:00', 300, 'P', 'NF', '1', 18, '6102', 12), "
                 "(42, 'Venda', 'S', 8, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 500, 'P', 'NF', '1', 19, '5102', 18)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS, LF_ISENCAO) values "
                 "(40, null, 1, 200, 12, 200, '1202', null), (41, null, 1, 300, 12, 300, '6102', null), "
                 "(42, null, 1, 400, 18, 400, '5102', null), (42, null, 1, 100, 0, 0, '5949', 100)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

TEST_F(RelacoesFiscais, EntradasDeDoisCFOPsUmDocumentoEOValorUmaVez)
{
    fiscal::TRelacaoDeEntradas janela(nullptr);
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // The second line of document 30 leaves the document, party and value columns blank, so the
    // lists stay aligned line by line with the CFOPs.
    EXPECT_EQ(textos(r, QStringLiteral("DetDocumento")), (QStringList{"30 - NF 900 1", "", "40 - NF 17 1"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetCliente")), (QStringList{"7-Zeta Fornecedora", "", "8-Alfa Cliente"})) << "the customer of a return";
    EXPECT_EQ(textos(r, QStringLiteral("DetCFOP")), (QStringList{"1102", "1556", "1202"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetValor")), (QStringList{"1.100,00", "", "200,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetOutras")), (QStringList{"0,00", "100,00", "0,00"}));
    // 1,100 + 200 = 1,300. Counting document 30 on both its lines would give 2,400.
    EXPECT_EQ(textos(r, QStringLiteral("TotValor")), QStringList{"1.300,00"}) << "the accounting value once a document";
    // The base is summed over the lines: 1,000 and 0 for document 30 and 200 for the return.
    EXPECT_EQ(textos(r, QStringLiteral("TotBase")), QStringList{"1.200,00"});
    EXPECT_EQ(textos(r, QStringLiteral("memTotalGeral")), QStringList{"Total geral :"});

    // by the party's name: Alfa before Zeta
    janela.rbtNome->setChecked(true);
    tela = Preparado(janela);
    ASSERT_TRUE(tela);
    // The two lines of document 30 stay together under the new order, with the blank one still
    // second.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetDocumento")), (QStringList{"40 - NF 17 1", "30 - NF 900 1", ""}));
    EXPECT_EQ(janela.DescricaoDaOrdem(), QStringLiteral("Docuemntos ordenados por cadastro"));

    // The filter acts on the lines and not on whole documents: the header of document 30 has CFOP
    // 1102, yet its 1556 line is found and printed alone.
    janela.memFiltro->setPlainText(QStringLiteral("CODFIS: 1556"));
    tela = Preparado(janela);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCFOP")), QStringList{"1556"});
}

TEST_F(RelacoesFiscais, SaidasUmaLinhaPorDocumento)
{
    fiscal::TRelacaoDeSaidas janela(nullptr);
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // The return 40 is stored in DOCREC beside the sales but is an entry, so it must not appear
    // here.
    EXPECT_EQ(textos(r, QStringLiteral("DetDocumento")), (QStringList{"41 - NF 18 1", "42 - NF 19 1"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetCFOP")), (QStringList{"6102", "5102"})) << "the document's own CFOP";
    // Document 42 has items of 5102 and 5949. Its single line gathers both: a base of 400 + 0 and,
    // in the next check, the exempt 100 of the second item.
    EXPECT_EQ(textos(r, QStringLiteral("DetBase")), (QStringList{"300,00", "400,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetIsentas")), (QStringList{"0,00", "100,00"}));
    // The documents' VALORLCTO, 300 + 500.
    EXPECT_EQ(textos(r, QStringLiteral("TotValor")), QStringList{"800,00"});
    // The label has no space before the colon, unlike that of the entries, and the comparison is
    // exact.
    EXPECT_EQ(textos(r, QStringLiteral("memTotalGeral")), QStringList{"Total geral:"});
}

TEST_F(RelacoesFiscais, ArquivosTexto)
{
    // Each window keeps its own period, so Periodo is called for both. The order is left at its
    // default, which makes the entries file follow the first order tested above and not the one by
    // name.
    fiscal::TRelacaoDeEntradas entradas(nullptr);
    Periodo(entradas);
    CompararComOEsperado(entradas, QStringLiteral("RelacaoDeEntradas.txt"));
    fiscal::TRelacaoDeSaidas saidas(nullptr);
    Periodo(saidas);
    CompararComOEsperado(saidas, QStringLiteral("RelacaoDeSaidas.txt"));
}

}
