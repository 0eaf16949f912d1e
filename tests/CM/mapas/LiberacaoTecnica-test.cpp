// The technical release of quotation maps over a real company: which maps are listed (released,
// with winners, of the operator's places, by release state), a release written row by row and
// for the selected maps, the drill-down of items and bids, the list's order and the choices kept.
#include "CM/mapas/LiberacaoTecnica.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/Compras.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "support/ModuloConectado.h"

#include <QBrush>
#include <QColor>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// The column name goes into SQL text, so only a name from the list is accepted. It is matched
// without regard to case and written as the list spells it: "valor total" gives [Valor total].
// Other text falls back to [Mapa] and is not copied into the clause.
TEST(OrdemDaRevisao, SoColunasDaLista)
{
    const QStringList colunas{QStringLiteral("Mapa"), QStringLiteral("Valor total"), QStringLiteral("Local")};
    // Mapa also follows another chosen column, so that maps with equal values keep a fixed order;
    // when it is itself the choice it is not repeated.
    struct {
        const char *coluna, *ordem;
    } casos[] = {
        {"", "ORDER BY [Mapa]"},
        {"mapa", "ORDER BY [Mapa]"},
        {"valor total", "ORDER BY [Valor total],[Mapa]"},
        {"Local", "ORDER BY [Local],[Mapa]"},
        {"Local]; delete from MAPCOT --", "ORDER BY [Mapa]"},
        {"Itens", "ORDER BY [Mapa]"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(cm::OrdemDaRevisao(QString::fromUtf8(c.coluna), colunas), QString::fromUtf8(c.ordem)) << c.coluna;
}

// Seeds four maps that differ in one respect each, so that a map wrongly listed or left out points
// to the condition responsible.
class LiberacaoTecnica : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentosDasCompras();
        // The window refuses to open without this setting. The company parameters are held in
        // memory, so they are reopened after the update for it to count.
        empresa(QStringLiteral("update PEMPRESA set UsarAutorizacaoCompra = 's'"));
        ModuloDados->ReabrirParametrosEmpresa();
        empresa(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01'), ('002', 'Obra', '01')"));
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo) values (10, 'P10', 'Parafuso', 'G'), (20, 'P20', 'Porca', 'G')"));
        // Supplier names live in the general database, while the maps and bids are in the
        // company's.
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (1, 'Um'), (2, 'Dois')"));
        db::Dataset mapas;
        mapas.setConnection(&ModuloDados->Empresa);
        // Map 3 is the only one already released, and the only one at place 002. Map 4 is not
        // concluded.
        mapas.setSql(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, LOCAL, Tipo, Concluido, Pronto) values "
                                    "(1, :D, '001', 'Comum', 'S', 'N'), (2, :D, '001', 'Comum', 'S', 'N'), (3, :D, '002', 'Comum', 'S', 'S'), "
                                    "(4, :D, '001', 'Comum', 'N', 'N')"));
        // The date comes from the server, so the maps are dated today whenever the tests run.
        mapas.paramByName(QStringLiteral("D")).setValue(ModuloDados->ObterDataServidor().startOfDay());
        mapas.execSQL();
        // Items 11 and 12 share group 7, which brings their bids together in the drill-down. The
        // authoriser on item 11 alone makes the whole of map 1 "Emergencial".
        empresa(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE, GRUPO, AutorizadorEmergencial) values "
                               "(11, 1, 10, 5, 7, 99), (12, 1, 20, 3, 7, null), (21, 2, 10, 1, null, null), (31, 3, 10, 2, null, null), "
                               "(41, 4, 10, 2, null, null)"));
        // Winners decide both listing and totals: map 1 has 9 + 9 = 18, map 3 has 8, and map 2 has
        // a bid but no winner.
        empresa(QStringLiteral("insert into MapcotSI (NUMMAPIT, FORNECEDOR, VALORUNI, PAGAR, VENCEDOR, VALPRESENT) values "
                               "(11, 1, 2, 10, 'N', 9.5), (11, 2, 1.8, 9, 'S', 8.9), (12, 1, 3, 9, 'S', 0), (21, 1, 1, 1, 'N', 1), "
                               "(31, 1, 4, 8, 'S', 7.9), (41, 2, 4, 8, 'S', 7.9)"));
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Reads the list as "map/type" in its present order. It moves the window's own cursor to the
    // end, so a caller that needs a given row must position it again.
    static QStringList mapas(TMontarLiberacaoTecnica &j)
    {
        QStringList r;
        for (j.Mapas().first(); !j.Mapas().eof(); j.Mapas().next())
            r << j.Mapas().fieldByName(QStringLiteral("Mapa")).asString() + u'/' + j.Mapas().fieldByName(QStringLiteral("Tipo")).asString();
        return r;
    }
};

TEST_F(LiberacaoTecnica, MapasListadosPorEstadoELocal)
{
    TMontarLiberacaoTecnica janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Liberação técnica"));
    EXPECT_TRUE(janela.rdgSim->isChecked()) << "nothing stored: the first choice";
    // Nothing is listed afresh when a radio button changes; the search has to be run after each
    // choice.
    janela.btnPesquisarClick();
    EXPECT_EQ(mapas(janela), QStringList{QStringLiteral("3/Normal")});
    janela.rdgNao->setChecked(true);
    janela.btnPesquisarClick();
    EXPECT_EQ(mapas(janela), QStringList{QStringLiteral("1/Emergencial")}) << "2 has no winner, 4 is not concluded";
    janela.rdgTodos->setChecked(true);
    janela.btnPesquisarClick();
    EXPECT_EQ(mapas(janela), (QStringList{QStringLiteral("1/Emergencial"), QStringLiteral("3/Normal")}));
    // The walk in mapas() ended on map 3, whose winning bid is 8.
    EXPECT_DOUBLE_EQ(janela.Mapas().fieldByName(QStringLiteral("Valor total")).asFloat(), 8) << "the last row read";
    // Back to map 1, on which the colour, the total, the items and the bids below depend.
    janela.Mapas().first();
    // Checked first because calling an empty function object would throw instead of failing the
    // test.
    ASSERT_TRUE(janela.grdMapcot->CorDaCelula);
    EXPECT_EQ(janela.grdMapcot->CorDaCelula(0, &janela.Mapas().fieldByName(QStringLiteral("Tipo")), false), QColor(Qt::red));
    // Only winning bids are added: 9 for item 11 and 9 for item 12. The losing bid of 10 is left
    // out.
    EXPECT_DOUBLE_EQ(janela.Mapas().fieldByName(QStringLiteral("Valor total")).asFloat(), 18);

    // the items with their winners' value, the bids of the item's group, winners first
    ASSERT_EQ(janela.Itens().recordCount(), 2);
    EXPECT_DOUBLE_EQ(janela.Itens().fieldByName(QStringLiteral("Valor")).asFloat(), 9);
    QStringList propostas;
    // Three bids from the two items of group 7: Dois wins with present value 8.9, Um wins item 12
    // with 0, and Um loses item 11 with 9.5.
    for (janela.Propostas().first(); !janela.Propostas().eof(); janela.Propostas().next())
        propostas << janela.Propostas().fieldByName(QStringLiteral("Nome")).asString() + u'/'
                         + janela.Propostas().fieldByName(QStringLiteral("Vencedor")).asString();
    EXPECT_EQ(propostas, (QStringList{QStringLiteral("Dois/S"), QStringLiteral("Um/S"), QStringLiteral("Um/N")}))
        << "a winner without a present value after the one with it";
    // The comparison is made for the current bid, so the cursor is brought back from the end
    // first.
    janela.Propostas().first();
    EXPECT_TRUE(janela.ValorAcimaDaUltimaCompra()) << "no purchase of the product yet";

    // an operator without free access sees only the maps of his places
    const QString operador = ModuloDados->ObterNomeOperador().replace(u'\'', QStringLiteral("''"));
    // The operator's rights change while the window is open, and the next search already applies
    // them. With every release state chosen, map 1 drops out only because of its place, 001.
    empresa(QStringLiteral("update OPERADOR set [Acesso livre a locais] = 'N' where NOME = '%1'").arg(operador));
    empresa(QStringLiteral("insert into OPLOCAL (NUMERO, LOCAL) select NUMERO, '002' from OPERADOR where NOME = '%1'").arg(operador));
    janela.btnPesquisarClick();
    EXPECT_EQ(mapas(janela), QStringList{QStringLiteral("3/Normal")});
}

TEST_F(LiberacaoTecnica, LiberacaoGravadaPorLinhaEPelosSelecionados)
{
    {
        TMontarLiberacaoTecnica janela;
        janela.rdgTodos->setChecked(true);
        janela.btnPesquisarClick();
        db::Dataset &m = janela.Mapas();
        m.first();
        // Posting the row is enough to write the release to MAPCOT; no button is pressed before
        // the check.
        m.edit();
        m.fieldByName(QStringLiteral("Liberar")).setValue(QStringLiteral("S"));
        m.post();
        EXPECT_EQ(valor(QStringLiteral("select Pronto from MAPCOT where NUMMAP = 1")).toString(), QStringLiteral("S"));
        // Selects maps 1 and 3. Both stand at 'S' by now, one from the edit above and one from the
        // set-up, so the count of two 'N' proves that both were written.
        janela.grdMapcot->selectAll();
        janela.LiberarMapasSelecionados(false);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from MAPCOT where Pronto = 'N' and NUMMAP in (1, 3)")).toInt(), 2);
        EXPECT_EQ(m.recordCount(), 2) << "the list is not read again";
        EXPECT_EQ(valor(QStringLiteral("select Pronto from MAPCOT where NUMMAP = 4")).toString(), QStringLiteral("N"));
        // Map 1 would come first in the default order, so finding map 3 there shows that the
        // requested column was used.
        janela.Pesquisar(QStringLiteral("Valor total"));
        EXPECT_EQ(mapas(janela).value(0), QStringLiteral("3/Normal")) << "8 before 18";
        // the order column's title is money green, the others the grid's own
        const auto cor = [&](const char *campo) {
            const QVariant v = janela.grdMapcot->datasetModel()->headerData(janela.grdMapcot->datasetModel()->columnOf(QString::fromUtf8(campo)),
                                                                            Qt::Horizontal, Qt::BackgroundRole);
            return v.isValid() ? v.value<QBrush>().color() : QColor();
        };
        EXPECT_EQ(cor("Valor total"), QColor(192, 220, 192));
        EXPECT_FALSE(cor("Mapa").isValid());
        // Closed and destroyed before the next window is built, so what that one shows was stored
        // outside the first.
        janela.close();
    }
    // the choices come back in the next window
    TMontarLiberacaoTecnica outra;
    EXPECT_TRUE(outra.rdgTodos->isChecked());
    EXPECT_EQ(outra.Ordem, QStringLiteral("Valor total"));
}

TEST_F(LiberacaoTecnica, RecusadaSemAutorizacaoDeCompra)
{
    // Undoes what the set-up switched on; the parameters are reopened again, or the window would
    // still see the old value.
    empresa(QStringLiteral("update PEMPRESA set UsarAutorizacaoCompra = 'N'"));
    ModuloDados->ReabrirParametrosEmpresa();
    try {
        // The refusal comes from the constructor, so no window exists when the handler runs.
        TMontarLiberacaoTecnica janela;
        ADD_FAILURE() << "opened without the purchase authorisation";
    } catch (const EErro &e) {
        // Compares only the beginning, which leaves the rest of the message free to change.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8("Esta rotina está vinculada ao procedimento de autorização de compra")));
    }
}

}
