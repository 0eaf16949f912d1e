// The maintenance manager opens "Liberação...", ticks the first unreleased preventive order and
// goes down to the next row, which writes it; ticks that one and leaves by "Fechar", which
// writes it too; opened again, the list holds only the order left unticked.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace operador;

namespace {

// One test releases two of three preventive orders through the check boxes of a grid, once by
// moving to another row and once by closing the window. ClicarNaCaixa works the grid as a mouse
// would, while Liberada reads the order's row from the database, so the difference between a tick
// shown and a tick written can be seen. The steps depend on one another: the sort fixes the row
// numbers, and each tick is written only by the action that follows it.
class LiberacaoDeOS : public SuiteConectada {
protected:
    // A click on the check box drawn in the cell, where the operator aims.
    static void ClicarNaCaixa(QAbstractItemView *grade, int linha, const QString &coluna)
    {
        // The column is looked up by its title, so the grid's columns may be rearranged; a title
        // that isn't there leaves -1 and fails the next assertion.
        int c = -1;
        for (int i = 0; i < grade->model()->columnCount(); ++i)
            if (grade->model()->headerData(i, Qt::Horizontal).toString() == coluna)
                c = i;
        ASSERT_GE(c, 0);
        const QModelIndex i = grade->model()->index(linha, c);
        ASSERT_TRUE(i.isValid());
        // Scrolling comes before visualRect, which gives the cell's place in the viewport as it
        // stands at that moment; a cell out of sight would put the click outside the visible area.
        grade->scrollTo(i);
        QStyleOptionViewItem opcao;
        opcao.initFrom(grade->viewport());
        opcao.rect = grade->visualRect(i);
        // The style reserves a rectangle for the check box only if the option says that the item
        // has one. The click then goes to the centre of that rectangle, since one elsewhere in the
        // cell could select the row without ticking it.
        opcao.features |= QStyleOptionViewItem::HasCheckIndicator;
        opcao.widget = grade;
        const QRect caixa = grade->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, grade);
        Ativar(grade);
        // The click is sent to the viewport, not to the grid, because the rectangle is in the
        // viewport's coordinates.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, caixa.center());
    }
    // The value comes from the table and not from the grid, so a tick that is still pending reads
    // as 'N'.
    QString Liberada(const QString &codigo) const
    {
        return Valor(QStringLiteral("select Liberada from OSINTERNASM where CODOS = '%1'").arg(codigo)).toString();
    }
};

TEST_F(LiberacaoDeOS, DuasMarcadasUmaAoDescerOutraAoFechar)
{
    // Four orders start unreleased: three preventive, requested on 1, 2 and 3 March, and one
    // corrective that the list has to leave out. The dates differ so that sorting by them gives
    // one possible order. The order insert is a single statement, its strings joined by the
    // missing commas between them.
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('PAT', 'Pátio', '01', 'N'), ('OF1', 'Oficina', '01', 'S')",
             "insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('CAT', 'Carregadeira', 'S', 'Hora')",
             "insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values (1, 'Carregadeira 1', 'CAT', 'H', 'PAT', 'Ativo')",
             "insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (1, 'CR-01', 'CAT')",
             "insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local, Liberada) values "
             "('2026OF100001P', 'A', 'P', 'CR-01', '2026-03-01', 'OF1', 'N'), ('2026OF100002P', 'A', 'P', 'CR-01', '2026-03-02', 'OF1', 'N'), "
             "('2026OF100003P', 'A', 'P', 'CR-01', '2026-03-03', 'OF1', 'N'), ('2026OF100004C', 'A', 'C', 'CR-01', '2026-03-01', 'OF1', 'N')",
         })
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    const QStringList caminho{QString::fromUtf8("Ordem de serviço"), QString::fromUtf8("Liberação...")};
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, QString::fromUtf8("OS: Liberação"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 3) << "the corrective order is not listed";
    // the request date puts the orders in a known order
    ClicarNoTitulo(grade, QStringLiteral("Data"));
    respostas.Concluir(300);
    // Confirms that one click on the title sorted upwards: row 0 is the order of 1 March, and the
    // rows ticked below rely on it.
    ASSERT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Código")), QStringLiteral("2026OF100001P"));

    ClicarNaCaixa(grade, 0, QStringLiteral("Liberada"));
    EXPECT_EQ(Liberada(QStringLiteral("2026OF100001P")), u"N") << "pending while its row is current";
    // Leaving row 0 is what writes its tick, so the same query gives 'N' before this key and 'S'
    // after it.
    Tecla(Qt::Key_Down);
    respostas.Concluir(300);
    EXPECT_EQ(Liberada(QStringLiteral("2026OF100001P")), u"S") << respostas.TextosMostrados().join(u'\n').toStdString();
    // The order just released stays in the open grid, so row 1 is still the order of 2 March. No
    // row change follows this tick; closing the window has to write it.
    ClicarNaCaixa(grade, 1, QStringLiteral("Liberada"));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
    EXPECT_EQ(Liberada(QStringLiteral("2026OF100002P")), u"S") << "the tick of the last row is written on closing";
    EXPECT_EQ(Liberada(QStringLiteral("2026OF100003P")), u"N");
    // One record for each release, 2 in all; the order left unticked adds none.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from RegMov where Tipo = 'Liberação de OS'")).toInt(), 2);

    janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, QString::fromUtf8("OS: Liberação"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    grade = Grade(janela);
    // Three preventive orders less the two released leave one. The grid is fetched again because
    // the window was opened anew.
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Código")), QStringLiteral("2026OF100003P"));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

}
