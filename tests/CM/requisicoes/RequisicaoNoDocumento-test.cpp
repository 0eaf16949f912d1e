// Requisitions from the documents that serve them: the item picker refuses another product and
// clears the link on an empty requisition, the lookup lists closed requisitions and links or
// unlinks the exit item, and the follow-up shows each item through its map, order and entry.
#include "CM/requisicoes/NotaDeConsumo.h"
#include "CM/requisicoes/RequisicaoNoDocumento.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/RequisicaoDoItem.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Exercises three windows over one set of requisitions: number 1 open with products 7 and 8,
// number 2 closed with product 7, number 3 open with no lines. The picker is driven directly on a
// hand-made item row, the lookup is reached through the document editor's own menu by way of the
// choices registered in SetUp, and the follow-up is searched once for each option. The row counts
// expected below come from this seed, so a new requisition or line shifts them.
class RequisicaoNoDocumento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        empresa(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01')"));
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, TipRef) values (7, 'P7', 'Parafuso', 'PECA'), (8, 'P8', 'Porca', 'PECA')"));
        empresa(QString::fromUtf8("insert into \"Requisição\" (\"Número\", Data, Local, Setor, Status) values "
                                  "(1, '2026-03-01', '001', 'Oficina', 'A'), (2, '2026-03-02', '001', null, 'Baixada'), (3, '2026-03-03', '001', 'Vazia', 'A')"));
        empresa(QString::fromUtf8("insert into \"RequisiçãoIt\" (\"Id_RequisiçãoIt\", \"Número\", Produto, Qtde, Autorizado) values "
                                  "(11, 1, 7, 5, 'S'), (12, 1, 8, 2, 'N'), (21, 2, 7, 1, 'S')"));
        empresa(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('001', 7, 3)"));
        // what purchasing's registration gives the document editor
        sf::DefinirEscolhasDeRequisicao(SelecionarItemRequisicaoDoDocumento, BuscarRequisicaoDoItem);
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // A stand-in for the editor's item row, with its product and link.
    static void item(db::Dataset &d, const QVariant &produto, const QVariant &vinculo)
    {
        // A local dataset has no table behind it, so its fields are declared before it opens. The
        // row is posted at the end, so the window under test starts from a browsing row and not
        // from one under edit.
        d.setLocal(true);
        d.addField(QStringLiteral("NUMREF"), db::FieldType::Integer);
        d.addField(QString::fromUtf8("RequisiçãoIt"), db::FieldType::Integer);
        d.open();
        d.append();
        d.fieldByName(QStringLiteral("NUMREF")).setValue(produto);
        d.fieldByName(QString::fromUtf8("RequisiçãoIt")).setValue(vinculo);
        d.post();
    }
};

TEST_F(RequisicaoNoDocumento, SelecionarItemSoDoProduto)
{
    db::Dataset itens;
    item(itens, 7, 11);
    TSelecionarItemRequisicao janela(nullptr);
    janela.Preparar(itens);
    // Requisition 2 also has product 7 but is closed, and requisition 3 is open but has no line,
    // which leaves number 1.
    EXPECT_EQ(janela.cbxRequisicao->count(), 1) << "open requisitions with the product";
    EXPECT_EQ(janela.edtRequisicao->text(), QStringLiteral("1")) << "opens on the linked item's requisition";
    // The grid shows the whole requisition, product 8 included; the product is checked when a line
    // is confirmed, not when the lines are listed.
    ASSERT_EQ(janela.grdItens->rowCount(), 2);
    EXPECT_EQ(janela.grdItens->currentRow(), 0);
    janela.grdItens->setCurrentCell(1, 0);
    // Clicked once here to prove that it throws and again below to read the message, since the try
    // block alone would pass if nothing were thrown.
    EXPECT_THROW(janela.btnOKClick(), std::exception);
    try {
        janela.btnOKClick();
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Você pode selecionar apenas itens com o produto 7"));
    }
    EXPECT_EQ(itens.fieldByName(QString::fromUtf8("RequisiçãoIt")).asInteger(), 11) << "nothing written";

    // an empty requisition clears the link
    janela.edtRequisicao->setText(QStringLiteral("3"));
    // Typing the number reloads the grid at once, with no search button; requisition 3 has no
    // lines to show.
    EXPECT_EQ(janela.grdItens->rowCount(), 0);
    janela.btnOKClick();
    EXPECT_TRUE(itens.fieldByName(QString::fromUtf8("RequisiçãoIt")).isNull());

    // without a product every open requisition is listed
    db::Dataset semProduto;
    item(semProduto, {}, {});
    TSelecionarItemRequisicao todas(nullptr);
    todas.Preparar(semProduto);
    // Requisitions 1 and 3. With no product to match, the one without lines is listed too, and the
    // closed one still stays out.
    EXPECT_EQ(todas.cbxRequisicao->count(), 2);
}

// The lookup lists closed requisitions too and links the exit item; with the company requiring
// requisitions on consumption exits the "unlink" box is not offered.
TEST_F(RequisicaoNoDocumento, BuscarRequisicaoNaSaida)
{
    empresa(QStringLiteral("update PEMPRESA set RequisicaoSaidaConsumo = 'S'"));
    QStringList vistos;
    QVariant vinculo;
    // Called for each modal window, and nested: the editor comes first, and the lookup opens from
    // inside its trigger() call, before the outer call has returned.
    ui::ScopedModalRunner executor([&](QWidget *janela) {
        if (auto *e = qobject_cast<TEdicaoDocFinanceiro *>(janela)) {
            auto *buscar = e->GradeDeItens()->findChild<QAction *>(QStringLiteral("ppiBuscarRequisicao"));
            if (!buscar) {
                vistos << QStringLiteral("sem menu");
                return int(ui::ModalResult::Cancel);
            }
            buscar->trigger();
            // trigger() returns after the lookup has closed, so the link chosen there is already
            // in the item row. It has to be read now, as the editor is cancelled next.
            vinculo = e->ItensDoDocumento()->fieldByName(QString::fromUtf8("RequisiçãoIt")).value();
            return int(ui::ModalResult::Cancel);
        }
        if (auto *b = qobject_cast<TBuscarRequisicao *>(janela)) {
            vistos << QString::number(b->qryRequisicao.recordCount()) << QString::number(b->cbxNaoVincular->isVisibleTo(b));
            b->qryRequisicao.last();
            return int(QDialog::Accepted);
        }
        vistos << janela->windowTitle();
        return int(ui::ModalResult::Cancel);
    });
    presenter.answers = {ui::ModalResult::No};
    cm::MontarNotaSaida(1);
    EXPECT_EQ(vistos, (QStringList{"2", "0"})) << "the item's two requisitions of the product, the closed one too";
    EXPECT_EQ(vinculo.toInt(), 21);
}

TEST_F(RequisicaoNoDocumento, AcompanhamentoPorOpcao)
{
    // item 11 is in a map with a priced quote, bought twice and one of the orders received
    empresa(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, Tipo) values (5, '2026-03-05', 'Comum')"));
    empresa(QString::fromUtf8("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE, \"RequisiçãoIt\") values (51, 5, 7, 5, 11)"));
    empresa(QStringLiteral("insert into MapcotSI (NUMMAPIT, FORNECEDOR, VALOR) values (51, 1, 10), (51, 2, 12)"));
    empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR) values (60, 1), (61, 1)"));
    empresa(QStringLiteral("insert into PEDIDOIT (ID_ITEM, NUMPED, NUMREF, QTDE, NUMMAPIT) values (601, 60, 7, 3, 51), (611, 61, 7, 2, 51)"));
    empresa(QStringLiteral("insert into DOCPAG (NUMINT) values (700)"));
    empresa(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, Id_ItemPedidoIt) values (700, 7, 3, 601)"));
    TAcompanhamentoDeRequisicoes janela(nullptr);
    janela.edtLocal->setText(QStringLiteral("001"));
    struct Caso {
        int opcao;
        int linhas;
    };
    for (const Caso c : {Caso{0, 4}, Caso{1, 1}, Caso{2, 1}, Caso{3, 0}, Caso{4, 1}}) {
        janela.rdgOpcoes->button(c.opcao)->setChecked(true);
        janela.btnPesquisarClick();
        EXPECT_EQ(janela.Requisicoes.recordCount(), c.linhas) << "option " << c.opcao;
    }
    // The loop ended on another option, so the full list is searched again. Item 11 is the one
    // line with a quote, so a price of "Sim" also shows which row the cursor is on.
    janela.rdgOpcoes->button(0)->setChecked(true);
    janela.btnPesquisarClick();
    EXPECT_EQ(janela.Requisicoes.fieldByName(QString::fromUtf8("Já há preço")).asString(), QStringLiteral("Sim"));
    EXPECT_EQ(janela.Requisicoes.fieldByName(QStringLiteral("Autorizado")).asString(), QStringLiteral("Sim"));
}

}
