// The two listings of assets by cost centre and place on a company made by the program: today's
// allocation whatever the position date, the assets written off before it left out unless
// asked for, and the periods that ended, never the one in force.
#include "assets/relatorios/ListagensDeBens.h"
#include "assets/relatorios/RelatorioConsumoPorBem.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <gtest/gtest.h>

using testsupport::textos;

namespace listagens_de_bens_teste {

// Seeds a small company with three assets, prints reports from it and compares the printed text
// with literals. Every test starts from the rows SetUp inserts, and the consumption test adds its
// own documents on top. A window gets its dates and options first, then Visualizar builds a report
// whose items are read back by name, so an option changed later shows only in the next Visualizar.
class ListagensDeBens : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before ModuloDados is dereferenced.
        if (HasFatalFailure() || !ModuloDados)
            return;
        // Trator moves twice after its registration in BENS: to 02/002 on 2025-06-01 and to 03/003
        // on 2026-02-01. Mesa is written off on 2025-05-01, and Serra is acquired only on
        // 2025-09-01.
        for (const char *sql : {
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Oficina'), ('02', 'Obra'), ('03', 'Pátio')",
                 "insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Matriz'), ('002', 'Canteiro'), ('003', 'Depósito')",
                 "insert into BENS (NUMBEM, DESRESBEM, SITBEM, DTAAQS, CONTACC, LOCAL, DATASIT) values "
                 "(1, 'Trator', 'A', '2025-01-10', '01', '001', null), (2, 'Mesa', 'B', '2025-01-20', '01', '001', '2025-05-01'), "
                 "(3, 'Serra', 'A', '2025-09-01', '01', '001', null)",
                 "insert into BensContacc (NUMBEM, Data, Contacc, Local) values (1, '2025-06-01', '02', '002'), (1, '2026-02-01', '03', '003')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Gives one comma-joined string per requested name, in the order asked, so a result can be
    // picked by position.
    static QStringList Impresso(TListagemDeBens &janela, const QStringList &nomes)
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        QStringList l;
        for (const QString &n : nomes)
            l << textos(tela->Preparado(), n).join(u',');
        return l;
    }
};

TEST_F(ListagensDeBens, AtualEHistorico)
{
    TListagemDeBensPorCentroDeCustoELocal atual(nullptr);
    atual.edtData->setDate(QDate(2025, 6, 1));
    EXPECT_EQ(atual.DescricaoDasOpcoes(), QString::fromUtf8("Posição dos bens em 01/06/2025\r\nApresentando apenas os bens ativos na data"));
    const QStringList nomes{QStringLiteral("detBem"), QStringLiteral("detCentroCusto"), QStringLiteral("detLocal")};
    // Serra is missing because it was acquired after 01/06/2025. Trator shows 03/003 although that
    // move dates from 2026.
    EXPECT_EQ(Impresso(atual, nomes),
              (QStringList{QStringLiteral("1 - Trator"), QString::fromUtf8("03 - Pátio"), QString::fromUtf8("003 - Depósito")}));
    atual.cbxMostrarBaixados->setChecked(true);
    EXPECT_EQ(Impresso(atual, nomes).value(0), QStringLiteral("1 - Trator,2 - Mesa"));

    TListagemDeBensPorCentroDeCustoHistorico historico(nullptr);
    historico.edtData->setDate(QDate(2026, 6, 1));
    // Each period ends on the date the next begins: 01/001 from BENS until 01/06/2025, then 02/002
    // until 01/02/2026. Serra never moved, so it is printed without a period.
    EXPECT_EQ(Impresso(historico, {QStringLiteral("detBem"), QStringLiteral("detVigenteAte"), QStringLiteral("detCentroCusto"),
                                   QStringLiteral("detLocal")}),
              (QStringList{QStringLiteral("1 - Trator,3 - Serra"), QString::fromUtf8("Vigente até 01/06/2025,Vigente até 01/02/2026"),
                           QStringLiteral("01 - Oficina,02 - Obra"), QStringLiteral("001 - Matriz,002 - Canteiro")}));
}

}

namespace listagens_de_bens_teste {

// The consumption of a period by asset: an item once however many cost centres its document
// has, the share of the total, and the order by number.
TEST_F(ListagensDeBens, ConsumoPorBem)
{
    // Consumption is quantity times value: 2 x 50 = 100 for asset 3 and 1 x 300 for asset 1.
    // Document 503 falls at midnight just after the period's last day, so its 999 must stay out.
    for (const char *sql : {
             "insert into DOCREC (NUMINT, Tipo, VALOR, VALORLCTO, DATAEMI, DATSAI, LOCAL) values (501, 'Comum', 0, 0, '2026-03-02', '2026-03-02', '001'), "
             "(502, 'Comum', 0, 0, '2026-03-10', '2026-03-10', '001'), (503, 'Comum', 0, 0, '2026-04-01 00:00:00', '2026-04-01 00:00:00', '001')",
             "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, BEM) values (501, 7, 2, 50, 3), (502, 7, 1, 300, 1), (503, 7, 1, 999, 1)",
             // two cost-centre rows of one document share its item
             "insert into DOCRECCC (NUMDOC, CONTACC, VALOR) values (502, '01', 200), (502, '02', 100)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TRelatorioConsumoPorBem janela(nullptr);
    janela.edtDataIni->setDate(QDate(2026, 3, 1));
    janela.edtDataFim->setDate(QDate(2026, 3, 31));
    const auto impresso = [&] {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        QStringList l;
        for (const char *n : {"DetBem", "DetConsumo", "DetPercentual", "totConsumo"})
            l << textos(tela->Preparado(), QString::fromLatin1(n)).join(u',').remove(u'.');
        return l.join(u'|');
    };
    // The comma is both decimal mark and separator: "100,00,300,00" is 100,00 and 300,00. Shares
    // are 100/400 = 25% and 300/400 = 75%; counting document 502 once per cost centre would give
    // 600 instead of 300.
    EXPECT_EQ(impresso(), QStringLiteral("3,1|100,00,300,00|25,00,75,00|400,00"));
    janela.cbxOrdem->setCurrentText(QString::fromUtf8("Número"));
    EXPECT_EQ(impresso(), QStringLiteral("1,3|300,00,100,00|75,00,25,00|400,00"));
    EXPECT_EQ(janela.DescricaoDaOrdem(), QString::fromUtf8("Ordem: Número"));
}

}
