// An entry being typed in the stock menu: the item grid's context menu shows the floating stock
// window of the current item's product in the local, with its stock, resupply and orders to
// receive, and hides it again.
#include "operador/Operador.h"

#include "Sf/EstoqueDisponivel.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMdiSubWindow>

using namespace operador;

namespace {

class EstoqueDisponivel : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        // an earlier entry of 12, a resupply of 5 and an order of 10 still to arrive at local 001
        Executar(QString::fromUtf8(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) select '001', 'Matriz', 'SP' where not exists (select 1 from FILIAL where FILIAL = '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' where not exists (select 1 from LOCAL where LOCAL = '001')\n"
            "insert into REF (Numref, Ident, Tipo) values (901, 'Parafuso sextavado', 'G')\n"
            "insert into DOCPAG (Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, VALORLCTO, SITPGTO) values ('Entrada', 'E', '001', '2027-01-01', '2027-01-01', 24, 'P')\n"
            "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) select max(NUMINT), 901, 12, 2 from DOCPAG\n"
            "insert into Estloc (LOCAL, NUMREF, RESSUP) values ('001', 901, 5)\n"
            "insert into PEDIDO (NUMPED, DATAEMI, SITPED, LOCAL) values (71, '2027-01-02', 'A', '001')\n"
            "insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (71, 901, 10, 2)"));
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
};

TEST_F(EstoqueDisponivel, MostradoPeloMenuDaGradeDeItens)
{
    EscolherSistema(QStringLiteral("Estoque"));
    Menu(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Nota de estoque"), QStringLiteral("Entrada"), QStringLiteral("Compra...")});
    respostas.Concluir(500);
    QMdiSubWindow *sub = JanelaDaArea(*principal);
    ASSERT_NE(sub, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QWidget *entrada = sub->widget();
    PreencherEmOrdem(entrada, {{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                               {QStringLiteral("Local"), QStringLiteral("001")}});
    auto *itens = entrada->findChild<QAbstractItemView *>(QStringLiteral("dbgDocpagit"));
    ASSERT_NE(itens, nullptr);
    NovaLinha(itens, QStringLiteral("Produto"), {QStringLiteral("901")});
    respostas.Concluir(300);

    MenuDeContexto(itens->viewport(), QStringLiteral("Mostrar estoque"));
    respostas.Concluir(300);
    auto *janela = entrada->window()->findChild<TEdicaoDocFinanceiroMostrarEstoque *>();
    if (!janela)
        janela = entrada->findChild<TEdicaoDocFinanceiroMostrarEstoque *>();
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    ASSERT_TRUE(Esperar([&] { return janela->isVisible(); }, 3000));
    EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Estoque disponível"));
    EXPECT_EQ(janela->edtEstoque->text(), QStringLiteral("12,000"));
    EXPECT_EQ(janela->edtRessuprimento->text(), QStringLiteral("5,000"));
    EXPECT_EQ(janela->edtPedidoPendente->text(), QStringLiteral("10,000"));

    // unticked, the window goes away
    MenuDeContexto(itens->viewport(), QStringLiteral("Mostrar estoque"));
    EXPECT_TRUE(Esperar([&] { return !janela->isVisible(); }, 3000));

    // given up, the entry is never saved
    respostas.Mensagem(QString::fromUtf8("O registro em edição foi alterado."), QStringLiteral("Sim"));
    Clicar(entrada, QStringLiteral("Fechar"));
    respostas.Concluir(2000);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG")).toInt(), 1);
}

} // namespace
