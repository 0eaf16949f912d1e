// The changed-freight report over one fixture: two carriers' groups, each total equal to the sum
// of its items of the period (the last day whole, an item without calculated freight left out),
// and the average of the charged values.
#include "CTE/frete/relatorios/FreteComValorAlterado.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "platform/db/Connection.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QLocale>

using testsupport::textos;

namespace {

// Runs the report from its window for 2 and 3 March and compares the texts of the prepared pages,
// picked out by the name of the report object, with values worked out from the fixture's rows.
// Carrier 500 has documents 10 and 12 and carrier 501 has document 11, so both grouping and period
// filtering show in the same output.
class FreteComValorAlterado : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (100, 'Cliente'), (500, 'Rápido'), (501, 'Lento')"));
        // Items 1, 2 and 4 are the ones expected. Item 3 has a calculated freight of 0, item 5
        // belongs to a document of 4 March, and document 11, at 17:00 on the last day, must still
        // count.
        for (const char *sql : {
                 "insert into REF (Numref, Codref, Ident, Tipo) values (7, 'P7', 'Cimento', 'G')",
                 "insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, DATAEMI, CLIENTE, TRANSPORTE, VALOR, VALORLCTO, SITPGTO) values "
                 "(10, 'Venda', 'NF', 1, '2026-03-02 00:00:00', 100, 500, 1, 1, 'P'), "
                 "(11, 'Venda', 'NF', 2, '2026-03-03 17:00:00', 100, 501, 1, 1, 'P'), "
                 "(12, 'Venda', 'NF', 3, '2026-03-04 00:00:00', 100, 500, 1, 1, 'P')",
                 "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, PesoBruto, FreteCalculado, FreteInformado, [MotivoAlteraçãoFrete]) values "
                 "(1, 10, 7, 1, 1, 100, 11.36, 20, 'Acordo'), (2, 10, 7, 1, 1, 300, 34.09, 30, 'Acordo'), (3, 10, 7, 1, 1, 50, 0, null, ''), "
                 "(4, 11, 7, 1, 1, 80, 12.5, null, ''), (5, 12, 7, 1, 1, 10, 99, null, '')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

TEST_F(FreteComValorAlterado, TotaisPorTransportadora)
{
    TFreteComValorAlterado j;
    j.edtDataInicial->setDate(QDate(2026, 3, 2));
    j.edtDataFinal->setDate(QDate(2026, 3, 3));
    // The caller owns the preview; declared after the window, it is destroyed before it.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    ASSERT_TRUE(tela);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto dinheiro = [&br](double v) { return br.toString(v, 'f', 2); };
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabTransportadora")),
              (QStringList{QString::fromUtf8("500 - Rápido"), QStringLiteral("501 - Lento")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetFrete")), (QStringList{dinheiro(11.36), dinheiro(34.09), dinheiro(12.5)}));
    // Item 3's weight of 50 must stay out of the total too: 400 for carrier 500, not 450.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("TotPeso")), (QStringList{dinheiro(100 + 300), dinheiro(80)}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("TotFrete")), (QStringList{dinheiro(11.36 + 34.09), dinheiro(12.5)}));
    // The average is (20 + 30) / 2 = 25. Just the first group is compared, since item 4 of the
    // second has no charged value.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("MediaInformado")).value(0), dinheiro((20 + 30) / 2.0));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetNota")).value(0), QStringLiteral("NF 1"));
    EXPECT_EQ(j.DescricaoDasOpcoes(), TextoPeriodo(QDate(2026, 3, 2), QDate(2026, 3, 3)));
}

}
