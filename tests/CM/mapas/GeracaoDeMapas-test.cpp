// Maps generated from purchase lines, one per group, each kept or given up by the buyer in the
// editor, with the number asked under the installation option; and the maps still to be quoted.
#include "CM/mapas/EdicaoMapaCotacao.h"
#include "CM/mapas/GeracaoDeMapas.h"
#include "Repositorio/core/Personalizacao.h"
#include "database/procedures/Compras.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Each string reads as place, product, quantity and group key. "002,20,3,01" becomes place 002,
// product 20, quantity 3 in group 01.
TEST(AgruparLinhasDoMapa, UmGrupoPorChaveSeguida)
{
    // The key in the fourth field does the joining, not the place: the first two lines stand at
    // 001 and 002 but share 01, so they form one group.
    const auto grupos = cm::AgruparLinhasDoMapa({QStringLiteral("001,10,5,01"), QStringLiteral("002,20,3,01"),
                                                 QStringLiteral("010,10,8,02")});
    // An assertion that stops the test, because the lines below index both groups and would read
    // past the end of a shorter result.
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_EQ(grupos[0].Local, QStringLiteral("001")) << "the place of the group's first line";
    ASSERT_EQ(grupos[0].Linhas.size(), 2u);
    EXPECT_EQ(grupos[0].Linhas[1].Local, QStringLiteral("002")) << "each line keeps its own place";
    EXPECT_EQ(grupos[0].Linhas[1].Produto, 20);
    EXPECT_DOUBLE_EQ(grupos[0].Linhas[1].Qtde, 3);
    EXPECT_EQ(grupos[1].Local, QStringLiteral("010"));
    EXPECT_TRUE(cm::AgruparLinhasDoMapa({}).empty());
}

// Runs the generation against the connected company database, seeded with two places and two
// products. The tests then read MAPCOT and MapcotIt back to see what was really stored.
class GeracaoDeMapas : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it is
        // tested here before anything touches the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentosDasCompras();
        database::RegistrarProcedimentosDeNumeracao();
        empresa(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01'), ('010', 'Filial', '02')"));
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo) values (10, 'P10', 'Parafuso', 'G'), (20, 'P20', 'Porca', 'G')"));
    }
    void TearDown() override
    {
        // Option 12 outlives the fixture object, so it is turned off after each test, failed ones
        // included. Left on, it would bring up the number prompt in tests that expect none.
        DefinirPersonalizacaoCliente(12, false);
        ModuloConectado::TearDown();
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Gives the first field of the first row, or an invalid QVariant when there is no row.
    // Converted, that reads as 0 or an empty string.
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Four lines under three keys: 01 with two lines, 02 and 03 with one each. The last group
    // exists to show that work stops at the second.
    const QStringList tresGrupos{QStringLiteral("001,10,5,01"), QStringLiteral("001,20,3,01"), QStringLiteral("010,10,8,02"),
                                 QStringLiteral("001,20,1,03")};
};

// The first map confirmed stays, the second given up is deleted, the third never made.
TEST_F(GeracaoDeMapas, CancelarOSegundoMantemOPrimeiroENaoFazOTerceiro)
{
    QStringList vistos;
    // The lambda plays the buyer: it is called for each modal window and what it returns is that
    // window's result. It must stay in scope until the generation has finished.
    ui::ScopedModalRunner buyer([&](QWidget *janela) {
        auto *editor = qobject_cast<TEdicaoMapaCotacao *>(janela);
        if (!editor)
            return int(ui::ModalResult::Cancel);
        // Noted before the click, while the editor still shows the map: place, number of product
        // rows and caption, such as "001/2/Continuar" for group 01.
        vistos << editor->edtLocal->text() + u'/' + QString::number(editor->grdProdutos->rowCount()) + u'/' + editor->btnNovo->text();
        (vistos.size() == 1 ? editor->btnNovo : editor->btnExcluir)->click();
        // Hands back the result the clicked button left on the editor, so the generation sees the
        // outcome of a real click rather than one chosen by the test.
        return ui::modalResult(editor);
    });
    GerarMapaCotacao(tresGrupos);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("001/2/Continuar"), QStringLiteral("010/1/Continuar")}));
    // Must hold before going on, as the next query has no condition and identifies the map only
    // when a single row is left.
    ASSERT_EQ(valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select LOCAL from MAPCOT")).toString(), QStringLiteral("001"));
    // The two lines of group 01. A third row here would be the item of the deleted map left
    // behind.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt where LOCALIT = '001'")).toInt(), 2);
}

// Under the option the number is asked: one taken is refused and asked again, "<Auto>" takes
// the place's next; a cancelled prompt makes no map and stops.
TEST_F(GeracaoDeMapas, NumeroPedidoSobAOpcao)
{
    DefinirPersonalizacaoCliente(12, true);
    // Number 500 belongs to place 010 while the prompt is for 001, so a number is refused even
    // when another place holds it.
    empresa(QStringLiteral("insert into MAPCOT (NUMMAP, LOCAL, Tipo) values (500, '010', 'Comum')"));
    QStringList respostas{QStringLiteral("500"), QStringLiteral("501")};
    int editores = 0;
    ui::ScopedModalRunner buyer([&](QWidget *janela) {
        if (auto *pedido = qobject_cast<TGerarMapaCotacaoPedeNumero *>(janela)) {
            // Prompts in order: 500 is refused, 501 is taken for group 01, and the one for group
            // 02 finds no answer left and is cancelled.
            if (respostas.isEmpty())
                return int(ui::ModalResult::Cancel);
            // Both answers go to group 01, whose place is 001, hence the same description each
            // time.
            EXPECT_EQ(pedido->edtDescricao->text(), QStringLiteral("Matriz"));
            pedido->edtNumero->setText(respostas.takeFirst());
            return int(ui::ModalResult::Ok);
        }
        ++editores;
        return int(ui::ModalResult::Ok);
    });
    GerarMapaCotacao(tresGrupos);
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Este número de mapa já existe"))) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(editores, 1) << "the second group's prompt was cancelled";
    // The seeded map 500 and the new 501.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select LOCAL from MAPCOT where NUMMAP = 501")).toString(), QStringLiteral("001"));
}

TEST_F(GeracaoDeMapas, MapasACotar)
{
    // One map for each state of Ciente: 1 and 2 with 'N' are to be listed, 3 with null and 4 with
    // 'S' are not.
    empresa(QStringLiteral("insert into MAPCOT (NUMMAP, LOCAL, Tipo, Ciente) values (1, '001', 'Comum', 'N'), (2, '001', 'Comum', 'N'), "
                           "(3, '001', 'Comum', null), (4, '001', 'Comum', 'S')"));
    empresa(QStringLiteral("insert into MapcotIt (NUMMAP, NUMREF, QTDE) values (2, 20, 7), (2, null, 1)"));
    {
        TMapasACotar janela;
        db::Dataset &m = janela.Mapas();
        ASSERT_EQ(m.recordCount(), 2) << "an empty acknowledgement is never listed";
        // Moves to map 2, the only one given items. The item list follows the current map, and its
        // row without a product is left out.
        m.last();
        EXPECT_EQ(janela.Itens().recordCount(), 1) << "only items with a product";
        // The change is left unposted on purpose, so that the OK button has to write it.
        m.edit();
        m.fieldByName(QStringLiteral("Ciente")).setValue(QStringLiteral("S"));
        janela.btnOK->click();
    }
    EXPECT_EQ(valor(QStringLiteral("select Ciente from MAPCOT where NUMMAP = 2")).toString(), QStringLiteral("S"));
    {
        TMapasACotar janela;
        // Map 2 is now acknowledged, which leaves map 1 as the row edited below.
        ASSERT_EQ(janela.Mapas().recordCount(), 1);
        janela.Mapas().edit();
        janela.Mapas().fieldByName(QStringLiteral("Ciente")).setValue(QStringLiteral("S"));
        janela.btnFechar->click();
    }
    EXPECT_EQ(valor(QStringLiteral("select Ciente from MAPCOT where NUMMAP = 1")).toString(), QStringLiteral("N")) << "Fechar loses the last change";
}

}
