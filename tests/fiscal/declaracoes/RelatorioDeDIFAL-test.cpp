// The DIFAL report over a fixture: the branch's active exits' items with destination ICMS, each
// once, by origin and destination with their totals; a cancelled sale, an item with the fund's
// share alone, another branch and a state not in the table left out; the operator's filter.
#include "fiscal/declaracoes/RelatorioDeDIFAL.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include <QPlainTextEdit>

using testsupport::textos;

namespace {

// Each exclusion rests on one document of its own: 22 has SITPGTO 'C', 23 belongs to branch 02,
// and 24 goes to customer 9, whose state 'ZZ' gets no row in Estados. Sales 20 and 21 remain, one
// for each destination state. Another active sale of branch 01 with destination ICMS would change
// the lists and totals expected below.
class RelatorioDeDIFAL : public LivroNoBanco {
protected:
    void Preencher() override
    {
        // Adjacent literals without a comma are joined by the compiler, so the customers' insert
        // is one statement in two pieces and the comma before the states starts the second. Both
        // go through the Geral connection, while the documents below go through Empresa.
        for (const char *sql : {"insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (7, 'Cliente Paulista', 'SP'), (8, 'Cliente Fluminense', 'RJ'), "
                                "(9, 'Cliente Distante', 'ZZ')",
                                "insert into Estados (Estado, Nome) values ('MG', 'Minas Gerais'), ('SP', 'São Paulo'), ('RJ', 'Rio de Janeiro')"})
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        // The delete runs first, so 01 and 02 are the only branches left, whatever FILIAL held
        // before. Documents go in ahead of the items that point to them by NUMINT.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, CIDADE, ESTADO) values ('01', 'Matriz', '000191', 'Belo Horizonte', 'MG'), "
                 "('02', 'Filial', '000272', 'Uberaba', 'MG')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Sede', '01'), ('002', 'Loja', '02')",
                 "insert into REF (Numref, Ident, Unidade) values (1, 'Cadeira', 'UN'), (2, 'Mesa', 'UN')",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS) values "
                 "(20, 'Venda', 'S', 7, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 500, 'P', 'NF', '1', 120, '6108'), "
                 "(21, 'Venda', 'S', 8, '001', '01', '2026-03-11 00:00:00', '2026-03-11 00:00:00', 300, 'P', 'NF', '1', 121, '6108'), "
                 "(22, 'Venda', 'S', 7, '001', '01', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 300, 'C', 'NF', '1', 122, '6108'), "
                 "(23, 'Venda', 'S', 7, '002', '02', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 300, 'P', 'NF', '1', 123, '6108'), "
                 "(24, 'Venda', 'S', 9, '001', '01', '2026-03-13 00:00:00', '2026-03-13 00:00:00', 300, 'P', 'NF', '1', 124, '6108')",
                 // 20 has two CFOPs: its items are read once all the same
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CODFIS, ICMSFCPUFDest, ICMSUFRemet, ICMSUFDest) values "
                 "(20, 1, 2, 100, '6108', 1.01, 0, 10.13), (20, 2, 1, 300, '6107', 3, 0, 15), (20, 1, 1, 0, '6108', 4, 0, 0), "
                 "(21, 2, 1, 300, '6108', 0, 0, 12), (22, 1, 1, 300, '6108', 1, 0, 9), (23, 1, 1, 300, '6108', 1, 0, 9), "
                 "(24, 1, 1, 300, '6108', 1, 0, 9)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

TEST_F(RelatorioDeDIFAL, ItensPorOrigemEDestinoComSeusTotais)
{
    fiscal::TRelatorioDeDIFAL janela(nullptr);
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    // A null preview ends the test here, before the next line dereferences it.
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("memOrigem")), QStringList{"Estado Origem: MG - Minas Gerais"});
    EXPECT_EQ(textos(r, QStringLiteral("memDestino")),
              (QStringList{"Estado Destino: RJ - Rio de Janeiro", "Estado Destino: SP - São Paulo"}));
    // NF 121 precedes NF 120 because the rows follow the destination, RJ before SP, and not the
    // document number. The third item of 20 has a fund share of 4 but no destination ICMS, so NF
    // 120 appears twice and not three times.
    EXPECT_EQ(textos(r, QStringLiteral("DetDocumento")), (QStringList{"NF 121", "NF 120", "NF 120"}))
        << "no cancelled sale, no other branch, no state outside the table, each item once";
    EXPECT_EQ(textos(r, QStringLiteral("DetProduto")), (QStringList{"2 - Mesa", "1 - Cadeira", "2 - Mesa"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetCadastro")), (QStringList{"8 - Cliente Fluminense", "7 - Cliente Paulista", "7 - Cliente Paulista"}));
    // The stored amounts are per unit: 2 x 10.13 gives 20,26, and the item of quantity 1 keeps its
    // 15,00.
    EXPECT_EQ(textos(r, QStringLiteral("DetDestino")), (QStringList{"12,00", "20,26", "15,00"})) << "the item's value times its quantity";
    EXPECT_EQ(textos(r, QStringLiteral("DetFCP")), (QStringList{"0,00", "2,02", "3,00"}));
    // For SP, 20.26 + 15.00 = 35.26 and the fund's 2.02 + 3.00 = 5.02. A fund total of 9,02 would
    // mean that the item left out of the list was still being summed.
    EXPECT_EQ(textos(r, QStringLiteral("TotDestinoDestino")), (QStringList{"12,00", "35,26"}));
    EXPECT_EQ(textos(r, QStringLiteral("TotDestinoFCP")), (QStringList{"0,00", "5,02"}));
    EXPECT_EQ(textos(r, QStringLiteral("TotOrigemDestino")), QStringList{"47,26"});
    EXPECT_EQ(textos(r, QStringLiteral("TotOrigemRotulo")), QStringList{"Totais de : MG - Minas Gerais"});

    // The state in the filter is the destination's: both sales leave from MG, yet "SP" keeps the
    // two items of 120 and drops 121.
    janela.memFiltro->setPlainText(QStringLiteral("Estado: SP"));
    tela = Preparado(janela);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetDocumento")), (QStringList{"NF 120", "NF 120"}));
}

TEST_F(RelatorioDeDIFAL, ArquivoTexto)
{
    // The text is compared over the same rows as the test above, so a changed insert also changes
    // what the expected file must hold.
    fiscal::TRelatorioDeDIFAL janela(nullptr);
    Periodo(janela);
    CompararComOEsperado(janela, QStringLiteral("RelatorioDeDIFAL.txt"));
}

}
