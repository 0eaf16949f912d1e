// The checks of an order item from the item window: the "Verificações" box's button opens the
// checks dialog for a stored item of a compartment, and the box shows what "OK" wrote; each
// item it cannot serve is told why and opens nothing.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/Personalizacao.h"
#include "fleet/execucao/EdicaoOSItem.h"
#include "fleet/execucao/OSItemGenerico.h"
#include "fleet/verificacoes/VerificacoesDoItem.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// These tests drive the order item window against a seeded database, with a modal runner answering
// the dialogs. SetUp builds one machine, one order and two compartments with their components; a
// test then stores an item, prepares and shows the window on it, and clicks the checks box. What
// the dialog did is judged from three sides: the rows in ITOSINTERNACP, the text of the box and
// the messages the presenter recorded. The item has to be stored before the window is prepared,
// because the window gets only its key.
class VerificacoesDaOS : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        // Leaving the base SetUp early does not end this one, so without this test the inserts
        // below would go through a null module.
        if (!ModuloDados)
            return;
        // Options are cleared at both ends of a test, so the option 12 that one test sets cannot
        // hide the box in another.
        DesligarTodasAsPersonalizacoes();
        Maquina(QStringLiteral("E1"), 1, {1000});
        // The service's TIPO_GRUPO names both kinds found in TIPREF, so products 77, 78 and 79 all
        // fit its groups. Only the compartment can then keep 79 out of the dialog, which is what
        // the first test relies on.
        for (const char *sql : {
                 "insert into IntMan (Ordem, Descrição, Tipo, Compartimento, Parada) values ('M', 'Motor', 'Genérica', 'S', 'S')",
                 "insert into TABSER (CODIGO, DESCRICAO, Tipo, TIPO_GRUPO) values ('LB05', 'Troca de óleo do motor', 'Lubrificação', 'Lubrificante,Filtro')",
                 "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor'), ('HID', 'Hidráulico')",
                 "insert into TIPREF (TIPREF, DESCTIPO, Tipo) values ('OLEOS', 'Óleos', 'Lubrificante'), ('FILTROS', 'Filtros', 'Filtro')",
                 "insert into REF (Numref, Ident, Unidade, TipRef) values (77, 'Óleo 15W40', 'L', 'OLEOS'), (78, 'Filtro de ar', 'UN', 'FILTROS'), "
                 "(79, 'Graxa', 'KG', 'OLEOS')",
                 "insert into COMPARTMOD (Modelo, Compartimento) values ('CAT', 'MOT')",
                 "insert into COMPARTMOD (Modelo, Compartimento) values ('CAT', 'HID')",
                 "insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC) values ('2026OF100001P', 'A', 'P', 'E1', '2026-03-01')",
             })
            Sql(QString::fromUtf8(sql));
        // The database assigns these keys, so they are read back by compartment code rather than
        // assumed.
        const int motor = Valor(QStringLiteral("select Id_COMPARTMOD from COMPARTMOD where Compartimento = 'MOT'")).toInt();
        const int hidraulico = Valor(QStringLiteral("select Id_COMPARTMOD from COMPARTMOD where Compartimento = 'HID'")).toInt();
        oleo = Componente(motor, 77);
        filtro = Componente(motor, 78);
        Componente(hidraulico, 79);
        numos = Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        FrotaDaOS::TearDown();
    }
    // Adds a product to a compartment and returns its new key. Taking max(ID) works because the
    // keys grow and nothing else inserts between the two statements.
    static int Componente(int compartimento, int numref)
    {
        Sql(QStringLiteral("insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde, Inativo) values (%1, %2, 1, 'N')").arg(compartimento).arg(numref));
        return Valor(QStringLiteral("select max(ID) from COMPARTMODCP")).toInt();
    }
    // A stored item of the order; its key.
    int Item(const char *tipoItem, const char *compartimento)
    {
        // An empty compartment is written as null, not as an empty string. The quotes are
        // therefore part of the third argument and not of the statement, unlike those around the
        // item type.
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, COMPARTIMENTO, STATUS) values "
                           "(%1, 1, 'LB05', 'P', '%2', %3, 'P')")
                .arg(numos)
                .arg(QLatin1String(tipoItem), *compartimento ? QStringLiteral("'%1'").arg(QLatin1String(compartimento)) : QStringLiteral("null")));
        return Valor(QStringLiteral("select max(ID_ITOSINTERNA) from ITOSINTERNASM")).toInt();
    }
    // The checks stored for an item, read straight from the table so that the window's own state
    // cannot mask a missing write. They are sorted by component key, which makes the expected
    // lists independent of the order of insertion.
    QStringList Verificacoes(int item)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select ID_Componente from ITOSINTERNACP where ID_ITOSINTERNA = %1 order by ID_Componente").arg(item));
        d.open();
        QStringList ids;
        for (d.first(); !d.eof(); d.next())
            ids << d.field(0).asString();
        return ids;
    }
    // ASSERT_TRUE returns without a value, so it needs a void function and could not stand in the
    // runner's lambda, which returns int. A component that is not found fails the test but leaves
    // only this helper.
    static void Marcar(TMarcacaoDoItem &d, int componente, int marca)
    {
        ASSERT_TRUE(d.qryLista.locate(QStringLiteral("Id_COMPARTMODCP"), componente));
        d.qryLista.edit();
        d.qryLista.fieldByName(QStringLiteral("Marca")).setValue(marca);
        d.qryLista.post();
    }
    int numos = 0, oleo = 0, filtro = 0;
};

// The box's button (a click, or F4 from the keyboard) opens the dialog over the item's
// compartment in the machine's model and the service's group types; the box then shows the
// checks "OK" wrote, and a cancelled dialog changes nothing.
TEST_F(VerificacoesDaOS, BotaoDaCaixaAbreODialogo)
{
    const int id = Item("M", "MOT");
    TEdicaoOSItem janela;
    janela.Preparar(numos, id, {}, nullptr, nullptr, false, 1, false);
    janela.show();
    QComboBox *caixa = janela.Frame->edtComponente;
    ASSERT_TRUE(caixa->isVisible());
    EXPECT_EQ(caixa->currentText(), QString());

    // One opening of the dialog: the marks to set, whether it is confirmed, the "component:mark"
    // pairs it must list on opening, the keys stored afterwards and the text of the box.
    struct Vez {
        QList<QPair<int, int>> marcas;   // component, mark
        bool ok;
        QStringList listados, gravados;
        const char *mostrado;
    };
    // The rounds share one item, so each starts from what the last one stored. Round 0 stores the
    // oil; round 1 swaps the marks but cancels, so the oil stays; round 2 therefore still lists
    // the filter as 0 and the oil as 1, and adding the filter stores both. The lists put "Filtro
    // de ar" before "Óleo 15W40", while the stored keys have the oil first because it was inserted
    // first.
    const Vez vezes[] = {
        {{{oleo, 1}}, true, {QStringLiteral("%1:0").arg(filtro), QStringLiteral("%1:0").arg(oleo)}, {QString::number(oleo)}, "Óleo 15W40"},
        {{{oleo, 0}, {filtro, 1}}, false, {QStringLiteral("%1:0").arg(filtro), QStringLiteral("%1:1").arg(oleo)}, {QString::number(oleo)}, "Óleo 15W40"},
        {{{filtro, 1}}, true, {QStringLiteral("%1:0").arg(filtro), QStringLiteral("%1:1").arg(oleo)},
         {QString::number(oleo), QString::number(filtro)}, "Filtro de ar, Óleo 15W40"},
    };
    int n = 0;
    for (const Vez &v : vezes) {
        SCOPED_TRACE(n);
        QStringList abertos, listados;
        // The runner must exist before the click or key press, since the dialog opens and is
        // answered while that event is handled.
        ui::ScopedModalRunner runner([&](QWidget *w) {
            auto *d = qobject_cast<TItensDaOSCompInterv *>(w);
            if (!d)
                return int(ui::ModalResult::Cancel);
            abertos << d->windowTitle();
            // The list is read before any mark is changed, so it shows what the dialog loaded from
            // the database.
            for (d->qryLista.first(); !d->qryLista.eof(); d->qryLista.next())
                listados << QStringLiteral("%1:%2").arg(d->qryLista.fieldByName(QStringLiteral("Id_COMPARTMODCP")).asString(),
                                                        d->qryLista.fieldByName(QStringLiteral("Marca")).asString());
            for (const auto &[componente, marca] : v.marcas)
                Marcar(*d, componente, marca);
            // Cancelling comes after the marks are set, so that there are changes to discard.
            if (!v.ok)
                return int(ui::ModalResult::Cancel);
            // The dialog's own button is clicked instead of returning Ok, so that its handler runs
            // and the result is the one it set.
            d->btnOk->click();
            return d->result();
        });
        // Rounds 0 and 2 use the mouse and round 1 the keyboard.
        if (n++ % 2 == 0) {
            QTest::mouseClick(caixa, Qt::LeftButton);
        } else {
            caixa->setFocus();
            QTest::keyClick(caixa, Qt::Key_F4);
        }
        EXPECT_EQ(abertos, QStringList{QString::fromUtf8("Verificações")});
        EXPECT_EQ(listados, v.listados) << "ordered by the product, the hydraulic's grease left out";
        EXPECT_EQ(Verificacoes(id), v.gravados);
        EXPECT_EQ(caixa->currentText(), QString::fromUtf8(v.mostrado));
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
        // Checked after the cancelled round too: neither way out may leave a transaction open.
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    }
}

// An item the dialog cannot serve is told why and opens nothing: an unknown intervention, one not
// tied to compartments, an item without its compartment, and a new item not yet applied.
TEST_F(VerificacoesDaOS, ItemSemVerificacoesPossiveis)
{
    struct Caso {
        const char *tipoItem, *compartimento;
        bool novo;
        const char *mensagem;
    };
    // Each of the first three rows breaks one condition on a stored item. The last has a valid
    // type and compartment, so being new is the only reason left to refuse it.
    const Caso casos[] = {
        {"X", "MOT", false, "Intervenção indefinida"},
        {"L", "MOT", false, "Intervenção não é vinculada a compartimento"},
        {"M", "", false, "Intervenção não tem compartimento definido"},
        {"M", "MOT", true, "Para incluir verificações é necessário antes gravar este item"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        // The previous case's item is removed, since every case stores its own as ITEM 1 of the
        // same order.
        Sql(QStringLiteral("delete from ITOSINTERNASM"));
        const int id = c.novo ? 0 : Item(c.tipoItem, c.compartimento);
        TEdicaoOSItem janela;
        janela.Preparar(numos, id, {}, nullptr, nullptr, false, 1, c.novo);
        janela.show();
        // A new item has no row to load, so its type and compartment are set in the window's
        // dataset. Otherwise the refusal could come from those being blank.
        if (c.novo) {
            janela.qryItOSInternaSM.fieldByName(QStringLiteral("TIPOITEMOS")).setValue(QString::fromLatin1(c.tipoItem));
            janela.qryItOSInternaSM.fieldByName(QStringLiteral("COMPARTIMENTO")).setValue(QString::fromLatin1(c.compartimento));
        }
        int abertos = 0;
        ui::ScopedModalRunner runner([&](QWidget *) {
            ++abertos;
            return int(ui::ModalResult::Cancel);
        });
        // Messages from preparing and showing the window are dropped, because the comparison below
        // expects exactly one.
        presenter.shown.clear();
        QTest::mouseClick(janela.Frame->edtComponente, Qt::LeftButton);
        EXPECT_EQ(abertos, 0);
        EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNACP")), 0);
    }
}

// With the installation's option 12 the order items keep no checks: the box is not shown.
TEST_F(VerificacoesDaOS, SemCaixaComAPersonalizacao12)
{
    const int id = Item("M", "MOT");
    // The option is set before the window is built, and the item is one the dialog could serve, so
    // only the option can account for the missing box.
    DefinirPersonalizacaoCliente(12, true);
    TEdicaoOSItem janela;
    janela.Preparar(numos, id, {}, nullptr, nullptr, false, 1, false);
    janela.show();
    // A widget also counts as not visible while its window is hidden, so this check means
    // something only after show().
    EXPECT_FALSE(janela.Frame->edtComponente->isVisible());
    EXPECT_FALSE(janela.Frame->findChild<QLabel *>(QStringLiteral("lblVerificacoes"))->isVisible());
}

}
