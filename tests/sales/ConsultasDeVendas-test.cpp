// The sales order and quote lookups on a real company: every document by number, or one alone
// without the search panel; each tab's rows follow the document and an empty one shows its label.
#include "sales/ConsultasDeVendas.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace consultas_de_vendas_teste {

class ConsultasDeVendasNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Cliente Sete')"), false,
                                             &ModuloDados->Geral));
        Executar(QStringLiteral("insert into REF (NUMREF, IDENT, CODREF) values (10, 'Filme', 'F')"));
        Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, SITPED) values (3, 7, 'A'), (1, 7, 'A'), (2, 7, 'B')"));
        Executar(QStringLiteral("insert into PEDVENDAIT (Id_item, NUMPED, NUMREF, QTDE) values (100, 1, 10, 3), (101, 1, 10, 2)"));
        Executar(QStringLiteral("insert into DOCREC (NUMINT, TIPO, CLIENTE) values (5, 'Venda', 7), (6, 'Venda', 7)"));
        // one item by its order item, one by its order, one of another order
        Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, PedVendaIt, PEDIDO) values (5, 10, 3, 100, null), "
                                "(6, 10, 1, null, 1), (6, 10, 1, null, 3)"));
        Executar(QString::fromUtf8("insert into \"Orçamento\" (NUMORC, CLIENTE) values (40, 7), (41, 7)"));
    }
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
    static QList<int> Numeros(db::Dataset &d, const char *campo)
    {
        QList<int> r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QString::fromLatin1(campo)).asInteger();
        return r;
    }
    static int Aba(TConsultaDeVenda &j, const char *nome)
    {
        for (int i = 0; i < j.pgcDocumentos->count(); ++i)
            if (j.pgcDocumentos->widget(i)->objectName() == QString::fromLatin1(nome))
                return i;
        return -1;
    }
};

TEST_F(ConsultasDeVendasNoBanco, OPedidoDeVenda)
{
    TPedVendaConsulta todos;
    todos.Preparar(0);
    ASSERT_TRUE(todos.tblBase.isActive());
    EXPECT_EQ(Numeros(todos.tblBase, "NUMPED"), (QList<int>{1, 2, 3}));
    EXPECT_FALSE(todos.pnlSuperior->isHidden());
    EXPECT_TRUE(todos.btnConfigurar->isHidden());

    TPedVendaConsulta um;
    um.Preparar(1);
    EXPECT_EQ(Numeros(um.tblBase, "NUMPED"), (QList<int>{1}));
    EXPECT_TRUE(um.pnlSuperior->isHidden());
    // only the shown tab's rows are open
    for (const auto &d : um.Detalhes)
        EXPECT_FALSE(d.Dados->isActive());
    um.pgcDocumentos->setCurrentIndex(Aba(um, "tbsItens"));
    db::Dataset &itens = *um.Detalhes[size_t(Aba(um, "tbsItens") - 1)].Dados;
    ASSERT_TRUE(itens.isActive());
    EXPECT_EQ(itens.recordCount(), 2);
    um.pgcDocumentos->setCurrentIndex(Aba(um, "tbsNotas"));
    EXPECT_FALSE(itens.isActive());
    // the output documents by the order item and by the order
    db::Dataset &notas = *um.Detalhes[size_t(Aba(um, "tbsNotas") - 1)].Dados;
    EXPECT_EQ(Numeros(notas, "NUMINT"), (QList<int>{5, 6}));

    // an order without items shows the label in place of the grid
    TPedVendaConsulta semItens;
    semItens.Preparar(3);
    semItens.pgcDocumentos->setCurrentIndex(Aba(semItens, "tbsItens"));
    const auto &d = semItens.Detalhes[size_t(Aba(semItens, "tbsItens") - 1)];
    ASSERT_TRUE(d.Vazio);
    auto *pilha = qobject_cast<QStackedLayout *>(d.Vazio->parentWidget()->layout());
    ASSERT_TRUE(pilha);
    EXPECT_EQ(pilha->currentWidget(), d.Vazio);
    EXPECT_EQ(d.Vazio->text(), QString::fromUtf8("Não há itens para este documento"));
}

TEST_F(ConsultasDeVendasNoBanco, OOrcamento)
{
    TOrcamentoConsulta todos;
    todos.Preparar(0);
    EXPECT_EQ(todos.windowTitle(), QString::fromUtf8("Orçamento"));
    EXPECT_EQ(Numeros(todos.tblBase, "NUMORC"), (QList<int>{40, 41}));
    TOrcamentoConsulta um;
    um.Preparar(41);
    EXPECT_EQ(Numeros(um.tblBase, "NUMORC"), (QList<int>{41}));
}

}
