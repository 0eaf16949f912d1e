// An item naming its order: the typed number checked against the order, an empty item filled
// from the order line and linked to it, on a real company's purchase and sales orders.
#include "Sf/itens/PedidosNoEditor.h"

#include "../ParametroDaEmpresa.h"
#include "Repositorio/core/Excecoes.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <memory>

using namespace sf;

namespace pedidosnoeditor_teste {

TEST(PedidosNoEditor, CondicaoDoTipoDeProduto)
{
    const struct {
        bool receber;
        int tipo;
        const char *produto;
        const char *condicao;
    } casos[] = {
        {false, 4, "G", "(Ref.Tipo='S' or Ref.EntradaComoServico = 'S')"},
        {false, 47, "S", "Ref.Tipo='S'"},
        {false, 47, "G", "Ref.Tipo='G'"},
        {true, 1, "", "Ref.Tipo='S'"},
        {true, 42, "S", "Ref.Tipo='S'"},
        {true, 42, "G", "Ref.Tipo='G'"},
        {true, 14, "S", "Ref.Tipo='G'"},
        {false, 7, "", "Ref.Tipo='G'"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CondicaoDoTipoDeProduto(c.receber, c.tipo, QString::fromLatin1(c.produto)), QString::fromLatin1(c.condicao))
            << c.tipo << c.produto;
}

// Purchase order 71 of supplier 10 for 10 units of product 901 at 2.50 with 0.10 IPI, 4 of
// them already delivered; sales order 81 of customer 20 for 5 units at 7.00, 2 already sold.
class PedidosNoEditorNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ModuloDados->EmpresaAdm.execute(QString::fromUtf8(
            "insert into REF (Numref, Ident, Tipo) values (901, 'Parafuso', 'G')\n"
            "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (10, 'FOR')\n"
            "insert into CLIENTE (CLIENTE, SIGLACLI) values (20, 'CLI')\n"
            "insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, SITPED, Autorizado) values (71, 10, '2026-12-01', 'A', 'N'), "
            "(72, 10, '2026-12-01', 'B', 'S')\n"
            "insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, IPI) values (71, 901, 10, 2.5, 0.1), (72, 901, 3, 2, 0)\n"
            "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, TIPMOV, SITPGTO) values (700, 'Entrada', 10, 'E', 'P')\n"
            "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO, Id_ItemPedidoIt) select 700, 901, 4, 2.5, 71, min(ID_ITEM) from Pedidoit where NUMPED = 71\n"
            "insert into PEDVENDA (NUMPED, CLIENTE, DATAEMI, SITPED) values (81, 20, '2026-12-01', 'A'), (82, 20, '2026-12-01', 'P')\n"
            "insert into PEDVENDAIT (NUMPED, NUMREF, QTDE, VALORVENDA, IPI, Frete) values (81, 901, 5, 7, 0, 0), (82, 901, 1, 7, 0, 0)\n"
            "insert into DOCREC (NUMINT, Tipo, CLIENTE, TIPMOV, SITPGTO) values (800, 'Venda', 20, 'S', 'P')\n"
            "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO) values (800, 901, 2, 7, 81)"));
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    // The first row of a statement on the company connection.
    static QVariantList Linha(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QVariantList r;
        for (int i = 0; !d.isEmpty() && i < d.fieldCount(); ++i)
            r << d.field(i).value();
        return r;
    }
    static QString Recusa(db::Dataset &d, const char *campo, const QVariant &v)
    {
        try {
            Por(d, campo, v);
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
};

TEST_F(PedidosNoEditorNoBanco, PedidoDeCompraDoItem)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    e->Interativo = false;
    Por(e->TabelaEdicao, "FORNECEDOR", 10);
    db::Dataset &itens = *e->ItensDoDocumento();
    itens.append();
    Por(itens, "NUMREF", 901);
    EXPECT_EQ(Recusa(itens, "PEDIDO", 73), QString::fromUtf8("Pedido não encontrado ou inválido para este produto/fornecedor"));
    EXPECT_TRUE(itens.fieldByName(QStringLiteral("PEDIDO")).isNull());
    EXPECT_EQ(Recusa(itens, "PEDIDO", 72), QString::fromUtf8("Pedido já foi baixado ou cancelado"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarAutorizacaoPedidoDeCompra", "S"));
    EXPECT_EQ(Recusa(itens, "PEDIDO", 71), QString::fromUtf8("Pedido não está autorizado."));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarAutorizacaoPedidoDeCompra", "N"));

    // the empty item takes what is left to deliver, the unit value and the IPI, and its line
    EXPECT_EQ(Recusa(itens, "PEDIDO", 71), QString());
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("QTDE")).asFloat(), 6.0);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("VALOR")).asFloat(), 2.5);
    EXPECT_NEAR(itens.fieldByName(QStringLiteral("IPI")).asFloat(), 0.1, 1e-9);
    const QVariant linha = Linha(QStringLiteral("select min(ID_ITEM) from Pedidoit where NUMPED = 71")).value(0);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("Id_ItemPedidoIt")).asInteger(), linha.toInt());

    // an item with its quantity keeps it; 0 clears the line link
    Por(itens, "QTDE", 3.0);
    Por(itens, "PEDIDO", QVariant());
    Por(itens, "PEDIDO", 71);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("QTDE")).asFloat(), 3.0);
    Por(itens, "PEDIDO", 0);
    EXPECT_TRUE(itens.fieldByName(QStringLiteral("Id_ItemPedidoIt")).isNull());
    itens.cancel();
}

TEST_F(PedidosNoEditorNoBanco, PedidoDeVendaDoItem)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    e->Interativo = false;
    Por(e->TabelaEdicao, "CLIENTE", 20);
    db::Dataset &itens = *e->ItensDoDocumento();
    itens.append();
    Por(itens, "NUMREF", 901);
    // a sales order only partly served is not open for billing
    EXPECT_EQ(Recusa(itens, "PEDIDO", 82), QString::fromUtf8("Pedido já foi baixado ou cancelado"));
    EXPECT_EQ(Recusa(itens, "PEDIDO", 81), QString());
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("QTDE")).asFloat(), 3.0);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("VALOR")).asFloat(), 7.0);
    const QVariant linha = Linha(QStringLiteral("select min(Id_item) from PEDVENDAIT where NUMPED = 81")).value(0);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("PedVendaIt")).asInteger(), linha.toInt());
    itens.cancel();

    // what the view tells of order 81: 5 ordered, 2 delivered and billed by the sale
    const QVariantList r = Linha(QString::fromUtf8(
        "select [Qtde pedida], [Qtde entregue], [Qtde faturada], [Qtde a entregar], [Qtde a faturar] from PedVendaAtd where NUMPED = 81"));
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r.value(0).toDouble(), 5.0);
    EXPECT_EQ(r.value(1).toDouble(), 2.0);
    EXPECT_EQ(r.value(2).toDouble(), 2.0);
    EXPECT_EQ(r.value(3).toDouble(), 3.0);
    EXPECT_EQ(r.value(4).toDouble(), 3.0);
}

// The order column's lookup lists the product's open orders of the supplier or customer; the
// one chosen is written to the item and checked, which fills the empty item.
TEST_F(PedidosNoEditorNoBanco, ConsultaDosPedidosDoProduto)
{
    int listados = -1;
    ui::ScopedModalRunner escolher([&listados](QWidget *w) {
        auto *consulta = qobject_cast<TConsultaTabela *>(w);
        if (!consulta || !consulta->ptrPesquisa)
            return int(ui::ModalResult::Cancel);
        db::Dataset &lista = *consulta->ptrPesquisa;
        listados = lista.recordCount();
        lista.first();
        return int(ui::ModalResult::Ok);
    });
    for (const bool receber : {false, true}) {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, receber ? 14 : 7, 1, receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"));
        ASSERT_FALSE(e->NaoInicializado());
        e->Interativo = false;
        db::Dataset &itens = *e->ItensDoDocumento();
        itens.append();
        // no person, no product: nothing is listed
        listados = -1;
        edtPedidoItemMenuLookup(*e);
        EXPECT_EQ(listados, -1);
        EXPECT_TRUE(presenter.texts().join(u'\n').contains(receber ? QString::fromUtf8("Não há cliente definido") : QString::fromUtf8("Não há fornecedor definido")));
        Por(e->TabelaEdicao, receber ? "CLIENTE" : "FORNECEDOR", receber ? 20 : 10);
        edtPedidoItemMenuLookup(*e);
        EXPECT_EQ(listados, -1);
        EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Não há produto definido")));

        Por(itens, "NUMREF", 901);
        edtPedidoItemMenuLookup(*e);
        // the open order only, the settled or cancelled one is not listed
        EXPECT_EQ(listados, 1) << receber;
        EXPECT_EQ(itens.fieldByName(QStringLiteral("PEDIDO")).asInteger(), receber ? 81 : 71);
        EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("QTDE")).asFloat(), receber ? 3.0 : 6.0);
        itens.cancel();
    }
}

} // namespace pedidosnoeditor_teste
