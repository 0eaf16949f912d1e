// An entry being typed in the stock menu: the item grid's context menu shows the floating stock
// window of the current item's product in the local, with its stock, resupply and orders to
// receive, and hides it again.
#include "operador/Operador.h"

#include "Sf/itens/EstoqueDisponivel.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMdiSubWindow>

using namespace operador;

namespace {

// A place 001 of branch 001 and what each suite adds, then a purchase entry opened from the stock
// menu with its date and place typed.
class EntradaDeCompra : public SuiteDoOperador {
protected:
    void Preparar(const QString &dados)
    {
        Executar(QString::fromUtf8(
                     "insert into FILIAL (FILIAL, DESCFIL, ESTADO) select '001', 'Matriz', 'SP' where not exists (select 1 from FILIAL where FILIAL = '001')\n"
                     "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' where not exists (select 1 from LOCAL where LOCAL = '001')\n")
                 + dados);
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
    // The entry's window, null (with the failure added) when it did not open.
    QWidget *AbrirEntrada()
    {
        EscolherSistema(QStringLiteral("Estoque"));
        Menu(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Nota de estoque"), QStringLiteral("Entrada"), QStringLiteral("Compra...")});
        respostas.Concluir(500);
        QMdiSubWindow *sub = JanelaDaArea(*principal);
        if (!sub) {
            ADD_FAILURE() << respostas.TextosMostrados().join(u'\n').toStdString();
            return nullptr;
        }
        PreencherEmOrdem(sub->widget(), {{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                                         {QStringLiteral("Local"), QStringLiteral("001")}});
        return sub->widget();
    }
    // Given up, the entry is never saved.
    void Abandonar(QWidget *entrada)
    {
        respostas.Mensagem(QString::fromUtf8("O registro em edição foi alterado."), QStringLiteral("Sim"));
        Clicar(entrada, QStringLiteral("Fechar"));
        respostas.Concluir(2000);
    }
};

class EstoqueDisponivel : public EntradaDeCompra {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        // an earlier entry of 12, a resupply of 5 and an order of 10 still to arrive at local 001
        Preparar(QString::fromUtf8(
            "insert into REF (Numref, Ident, Tipo) values (901, 'Parafuso sextavado', 'G')\n"
            "insert into DOCPAG (Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, VALORLCTO, SITPGTO) values ('Entrada', 'E', '001', '2027-01-01', '2027-01-01', 24, 'P')\n"
            "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) select max(NUMINT), 901, 12, 2 from DOCPAG\n"
            "insert into Estloc (LOCAL, NUMREF, RESSUP) values ('001', 901, 5)\n"
            "insert into PEDIDO (NUMPED, DATAEMI, SITPED, LOCAL) values (71, '2027-01-02', 'A', '001')\n"
            "insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (71, 901, 10, 2)"));
    }
};

TEST_F(EstoqueDisponivel, MostradoPeloMenuDaGradeDeItens)
{
    QWidget *entrada = AbrirEntrada();
    ASSERT_NE(entrada, nullptr);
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

    Abandonar(entrada);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG")).toInt(), 1);
}

// A characteristic used by the hardware group: in an entry's item grid its column is stepped over
// for a product of another group, and reached for one of that group.
class CaracteristicasDoItem : public EntradaDeCompra {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Preparar(QString::fromUtf8(
            "insert into REF (Numref, Ident, Tipo, TipRef) values (901, 'Parafuso sextavado', 'G', 'FERRAGEM'), (902, 'Cadeira', 'G', 'MOVEIS')\n"
            "insert into [Características] ([idCaracterísticas], Nome, Tipo, Tamanho, Ordem, Venda, Compra) "
            "values (1, 'Acabamento', 'C', 10, 1, 'Não usar', 'Editar')\n"
            "insert into CaracGrupo ([idCaracterísticas], Grupo) values (1, 'MOV')\n"
            "alter table DOCPAGIT add Acabamento varchar(10)"));
    }
};

TEST_F(CaracteristicasDoItem, ColunaQueOGrupoNaoUsaEPulada)
{
    QWidget *entrada = AbrirEntrada();
    ASSERT_NE(entrada, nullptr);
    auto *itens = entrada->findChild<QAbstractItemView *>(QStringLiteral("dbgDocpagit"));
    ASSERT_NE(itens, nullptr);
    int coluna = -1;
    for (int c = 0; c < itens->model()->columnCount(); ++c)
        if (itens->model()->headerData(c, Qt::Horizontal).toString() == u"Acabamento")
            coluna = c;
    ASSERT_GE(coluna, 1) << "the characteristic is no column of the item grid";
    ASSERT_LT(coluna + 1, itens->model()->columnCount());
    const QString antes = itens->model()->headerData(coluna - 1, Qt::Horizontal).toString();

    NovaLinha(itens, QStringLiteral("Produto"), {QStringLiteral("901")});
    respostas.Concluir(300);
    ClicarNaCelula(itens, itens->currentIndex().row(), antes);
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(itens->currentIndex().column(), coluna + 1) << "a hardware product has no finish";

    ClicarNaCelula(itens, itens->currentIndex().row(), QStringLiteral("Produto"));
    DigitarSobre(QStringLiteral("902"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    ClicarNaCelula(itens, itens->currentIndex().row(), antes);
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(itens->currentIndex().column(), coluna) << "a chair's finish is typed";

    Abandonar(entrada);
}

} // namespace
