// The follow-up of service orders: each with its global value and balance, the payables that
// settled it and the contract's other payables, on its built-in layout.
#include "CM/relatorios/RelatorioDePedidoOS.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "database/procedures/Compras.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>

using testsupport::textos;

namespace {

class RelatorioDePedidoOS : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegistrarRelatorios();
        database::RegistrarProcedimentosDasCompras();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
};

TEST_F(RelatorioDePedidoOS, BaixasEOutrosPagamentosDoContrato)
{
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Empreiteira Sete')",
             "insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL, PEDFOR, TOTITENS, PAGAR, VALOR, Tipo, SITPED) values "
             "(1, 7, '001', 'CT-1', 1000, 1000, 1000, 'OS', 'A'), (2, 7, '001', null, 500, 500, 500, 'Os', 'A'), (3, 7, '001', 'CT-1', 9, 9, 9, 'Estoque', 'A')",
             // 10: one item of order 1 and one of none; 11: no items, same contract; 12: another contract
             "insert into DOCPAG (NUMINT, CODDOC, NUMDOC, SERDOC, FORNECEDOR, TOTITENS, VALORLCTO, Contrato, SITPGTO) values "
             "(10, 'NF', 100, '1', 7, 300, 300, 'CT-1', 'P'), (11, 'RC', 101, null, 7, null, 50, 'CT-1', 'P'), (12, 'NF', 102, '1', 7, 80, 80, 'CT-2', 'P')",
             "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO) values (10, 1, 1, 200, 1), (10, 1, 1, 100, null), (12, 1, 1, 80, 2)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TRelatorioDePedidoOS janela(nullptr);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("memPedido")), (QStringList{"Pedido/OS: 1", "Pedido/OS: 2"})) << "the goods order is left out";
    EXPECT_EQ(textos(r, QStringLiteral("ValorGlobal")), (QStringList{"1.000,00", "500,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("Saldo")), (QStringList{"800,00", "420,00"}));
    // 10 settled order 1 and also carries an item of no order: it is in both details
    EXPECT_EQ(textos(r, QStringLiteral("DetBaixaDocumento")), (QStringList{"NF1001", "NF1021"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetOutroDocumento")), (QStringList{"NF 100 1", "RC 101 "})) << "order 2 has no contract";
    EXPECT_EQ(textos(r, QStringLiteral("DetOutroValor")), (QStringList{"300,00", "50,00"}));
}

}
