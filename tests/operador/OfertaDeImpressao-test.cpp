// A sale typed in the stock menu and saved: with the company's option to ask, the invoice is
// offered at once, and "Não" leaves the sale saved and unnumbered, with the one item typed.
#include "operador/Operador.h"

#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QMdiSubWindow>

#include <tuple>

using namespace operador;

namespace {

// Types a stock sale with one priced item, saves it and declines the offer to print. The fixture
// extends SuiteDoOperador and not SuiteConectada, because its data and the company option have to
// be in the database before the program starts and logs in. The test then fills header, items and
// classification in turn, queues the "Não" and applies. The outcome is read from the database,
// where the history text identifies the sale.
class OfertaDeImpressao : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        // Branch and location '001' are inserted only if absent, so rows already there do not
        // clash. The price of 2.5 is dated before the sale's issue date, so it is already in
        // force.
        Executar(QString::fromUtf8(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) select '001', 'Matriz', 'SP' where not exists (select 1 from FILIAL where FILIAL = '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' where not exists (select 1 from LOCAL where LOCAL = '001')\n"
            "insert into REF (Numref, Ident, Tipo) values (901, 'Parafuso sextavado', 'G')\n"
            "insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (10, 'Olaria Central', 'N')\n"
            "insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Vendas')\n"
            "insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração')\n"
            "insert into PRECOVENDA (NUMREF, DATA, PRECO) values (901, '2026-01-01', 2.5)\n"
            "update PEMPRESA set ImprimirVendaAposInclusao = '2'"));
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
};

TEST_F(OfertaDeImpressao, VendaGravadaPerguntaANota)
{
    EscolherSistema(QStringLiteral("Estoque"));
    Menu(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Nota de estoque"), QString::fromUtf8("Saída"), QStringLiteral("Venda...")});
    respostas.Concluir(500);
    QMdiSubWindow *sub = JanelaDaArea(*principal);
    ASSERT_NE(sub, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The area hands out the frame; the controls to be filled in sit in the widget inside it.
    QWidget *venda = sub->widget();
    PreencherEmOrdem(venda, {{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                             {QStringLiteral("Local"), QStringLiteral("001")},
                             {QStringLiteral("Cliente"), QStringLiteral("10")},
                             {QString::fromUtf8("Histórico"), QStringLiteral("Venda de balcão")}});
    auto *itens = venda->findChild<QAbstractItemView *>(QStringLiteral("dbgDocfinit"));
    ASSERT_NE(itens, nullptr);
    NovaLinha(itens, QStringLiteral("Produto"), {QStringLiteral("901")});
    respostas.Concluir(300);
    // Returns to the same line by its current row, wherever Tab left the cursor after the product.
    ClicarNaCelula(itens, itens->currentIndex().row(), QStringLiteral("Quantidade"));
    Digitar(QStringLiteral("4"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    // Opens a second line and leaves it blank on purpose; the item count at the end depends on it.
    Tecla(Qt::Key_Insert);
    respostas.Concluir(300);
    Aba(venda, QString::fromUtf8("Classificação"));
    // 10,00 is the sale's total, 4 times 2,50, and the cost centre below takes the same amount.
    NovaLinha(venda->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagev")), QStringLiteral("Categoria"), {QStringLiteral("1"), QStringLiteral("10,00")});
    respostas.Concluir(300);
    NovaLinha(venda->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagcc")), QStringLiteral("Centro de custo"), {QStringLiteral("ADM"), QStringLiteral("10,00")});
    respostas.Concluir(300);
    // Has to be queued before "Aplicar", whose click returns only after the question is closed. If
    // the question does not come up, the answer is left over and the next Concluir fails.
    respostas.Mensagem(QStringLiteral("Imprimir nota fiscal ?"), QString::fromUtf8("Não"));
    Clicar(venda, QStringLiteral("Aplicar"));
    respostas.Concluir(3000);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where HISTORICO = 'Venda de balcão'")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // NULL means no invoice number was given: declining the print must keep the sale but not
    // number it.
    EXPECT_TRUE(Valor(QStringLiteral("select NUMDOC from DOCREC where HISTORICO = 'Venda de balcão'")).isNull());
    // priced by the product's sale price: 4 × 2,50
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORLCTO from DOCREC where HISTORICO = 'Venda de balcão'")).toDouble(), 10.0);
    // the blank line Insert opened last is not saved as an item without a product
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECIT")).toInt(), 1);
    Clicar(venda, QStringLiteral("Fechar"));
    respostas.Concluir(500);
}

} // namespace
