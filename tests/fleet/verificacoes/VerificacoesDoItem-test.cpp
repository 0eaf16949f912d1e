// The checks and joint services of plan items and the checks of order items: the dialogs' lists,
// their marks and what "OK" writes, and the plan grid's cells that open them, on a real company
// database (SQLite, and PostgreSQL in the _postgres run).
#include "fleet/planos/PlanoIntervencao.h"
#include "fleet/verificacoes/VerificacoesDoItem.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Fills a company database with one small catalogue and drives the check and joint-service dialogs
// over it, comparing what they list and what they write. SetUp inserts parents before children and
// keeps the generated keys in fields. The tests load a dialog with those keys, read its rows
// through Lista, change marks through Marcar, click a button and read the link tables back with
// Linhas. The last two tests reach the dialogs through the plan grid and through a real modal
// loop, so there the caller's part is covered as well.
class VerificacoesDoItem : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base class must run first, since ModuloDados is tested right after it. When that is
        // null, GTEST_SKIP leaves SetUp before the first insert and the test body does not run.
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // OUTRO exists to hold one item that must stay out of every list made for CAT.
        Sql(QString::fromUtf8("insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('CAT', 'Carregadeira', 'S', 'Hora'), "
                              "('OUTRO', 'Trator', 'S', 'Hora')"));
        Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo, TIPO_GRUPO) values ('LB01', 'Troca de óleo', 'Lubrificação', 'Lubrificante'), "
                              "('LB02', 'Filtro', 'Lubrificação', 'Filtro,Lubrificante'), ('RV01', 'Revisão geral', 'Revisão', '')"));
        // Type L takes no compartment and type M does. The items below follow this: those of L
        // store a null compartment, those of M store 'MOT'.
        Sql(QString::fromUtf8("insert into IntMan (Ordem, Descrição, Tipo, Compartimento, Parada, TiposDeServiço) values "
                              "('L', 'Lubrificação', 'Lubrificação', 'N', 'N', 'Lubrificação'), "
                              "('M', 'Motor', 'Genérica', 'S', 'S', 'Lubrificação')"));
        Sql(QString::fromUtf8("insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor'), ('HID', 'Hidráulico')"));
        Sql(QStringLiteral("insert into SERVTIPOSUBCONJSM (COMPARTIMENTO, CODSERVICO) values ('MOT', 'LB01')"));
        Sql(QStringLiteral("insert into TIPREF (TIPREF, DESCTIPO, Tipo) values ('OLEOS', 'Óleos', 'Lubrificante'), ('FILTROS', 'Filtros', 'Filtro')"));
        // The group type of a component is found through its reference: 77, 79 and 80 belong to
        // OLEOS and so count as Lubrificante, while 78 belongs to FILTROS and counts as Filtro.
        Sql(QString::fromUtf8("insert into REF (Numref, Ident, Unidade, TipRef) values (77, 'Óleo 15W40', 'L', 'OLEOS'), "
                              "(78, 'Filtro de ar', 'UN', 'FILTROS'), (79, 'Graxa', 'KG', 'OLEOS'), (80, 'Aditivo', 'L', 'OLEOS')"));
        Sql(QStringLiteral("insert into COMPARTMOD (Modelo, Compartimento) values ('CAT', 'MOT')"));
        // Read before the second compartment goes in, because Ultimo takes the highest key; read
        // later, motor and hidraulico would hold the same value.
        motor = Ultimo(QStringLiteral("Id_COMPARTMOD"), QStringLiteral("COMPARTMOD"));
        Sql(QStringLiteral("insert into COMPARTMOD (Modelo, Compartimento) values ('CAT', 'HID')"));
        hidraulico = Ultimo(QStringLiteral("Id_COMPARTMOD"), QStringLiteral("COMPARTMOD"));
        oleo = Componente(motor, 77, QStringLiteral("18"), QStringLiteral("'N'"));
        filtro = Componente(motor, 78, QStringLiteral("1"), QStringLiteral("'N'"));
        graxa = Componente(hidraulico, 79, QStringLiteral("2"), QStringLiteral("'N'"));
        // The one inactive component, and it has no quantity. The plan's dialog still offers it,
        // while the order's dialog lists it just because it is already checked there.
        aditivo = Componente(motor, 80, QStringLiteral("null"), QStringLiteral("'S'"));
        troca = Item(QStringLiteral("'M'"), QStringLiteral("'MOT'"), QStringLiteral("LB01"), 250, QStringLiteral("null"));
        filtroL = Item(QStringLiteral("'L'"), QStringLiteral("null"), QStringLiteral("LB02"), 500, QStringLiteral("null"));
        revisaoL = Item(QStringLiteral("'L'"), QStringLiteral("null"), QStringLiteral("RV01"), 1000, QStringLiteral("null"));
        Sql(QStringLiteral("insert into PLANOINTERVMOD (MODELO, Ano) values ('CAT', '2020')"));
        // Same service, type and compartment as troca, but under a numbered plan. The grid loaded
        // with plan 0 must leave it out, and the joint services must include it.
        variante = Item(QStringLiteral("'M'"), QStringLiteral("'MOT'"), QStringLiteral("LB01"), 500,
                        QString::number(Ultimo(QStringLiteral("NUMERO"), QStringLiteral("PLANOINTERVMOD"))));
        // Has the type, service and hours of filtroL under another model, so a list that lost its
        // model condition would show one row too many.
        Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, INTERV, SERVICO, HORAS) values ('OUTRO', 'L', 'LB02', 500)"));
    }
    void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Gives the first field of the first row, or an invalid QVariant when there is no row. Through
    // toInt both that and a null max() become 0.
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // Relies on generated keys growing with each insert, so it has to be called straight after the
    // insert whose key is wanted.
    int Ultimo(const QString &chave, const QString &tabela) { return Valor(QStringLiteral("select max(%1) from %2").arg(chave, tabela)).toInt(); }
    int Componente(int compartimento, int numref, const QString &qtde, const QString &inativo)
    {
        // The quantity and the inactive mark are pasted as SQL text, so the caller writes null or
        // brings its own quotes. The filter's row ends in 1, 'N' and the additive's in null, 'S'.
        Sql(QStringLiteral("insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde, Inativo) values (%1, %2, %3, %4)").arg(compartimento).arg(numref).arg(qtde, inativo));
        return Ultimo(QStringLiteral("ID"), QStringLiteral("COMPARTMODCP"));
    }
    int Item(const QString &interv, const QString &compartimento, const QString &servico, int horas, const QString &plano)
    {
        // Plan, type and compartment arrive as SQL literals, quoted by the caller or null, while
        // the service is quoted here. The first arg call fills %1 to %4 in one pass and the second
        // puts the hours in %5, so troca becomes ('CAT', null, 'M', 'MOT', 'LB01', 250).
        Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, PLANO, INTERV, COMPARTIMENTO, SERVICO, HORAS) values ('CAT', %1, %2, %3, '%4', %5)")
                .arg(plano, interv, compartimento, servico)
                .arg(horas));
        return Ultimo(QStringLiteral("ID_Item"), QStringLiteral("ITPLANOINTERVSM"));
    }
    // The list's rows as "key:mark", in the dialog's order.
    static QStringList Lista(TMarcacaoDoItem &d, const char *chave)
    {
        QStringList linhas;
        // Walks the dialog's own dataset, so the cursor ends past the last row. A test that needs
        // a certain row afterwards has to locate it.
        for (d.qryLista.first(); !d.qryLista.eof(); d.qryLista.next())
            linhas << QStringLiteral("%1:%2").arg(d.qryLista.fieldByName(QString::fromLatin1(chave)).asString(),
                                                  d.qryLista.fieldByName(QStringLiteral("Marca")).asString());
        return linhas;
    }
    // Returns void because ASSERT_TRUE requires it. A row that is not found ends this helper
    // alone; the calling test is marked as failed but goes on.
    static void Marcar(TMarcacaoDoItem &d, const char *chave, int valor, int marca)
    {
        ASSERT_TRUE(d.qryLista.locate(QString::fromLatin1(chave), valor));
        d.qryLista.edit();
        d.qryLista.fieldByName(QStringLiteral("Marca")).setValue(marca);
        // The post changes the dialog's list and nothing else; the link table waits for the OK
        // button.
        d.qryLista.post();
    }
    // Joins the fields of each row with a bar and returns an empty list for no rows. The queries
    // passed here have no ORDER BY, which is enough because each expected result holds at most one
    // row.
    QStringList Linhas(const QString &sql)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList linhas;
        for (d.first(); !d.eof(); d.next()) {
            QStringList campos;
            for (int i = 0; i < d.fieldCount(); ++i)
                campos << d.field(i).asString();
            linhas << campos.join(u'|');
        }
        return linhas;
    }
    // Motor and hidraulico are keys of COMPARTMOD, not compartment codes; the other four are keys
    // of COMPARTMODCP, not reference numbers.
    int motor = 0, hidraulico = 0, oleo = 0, filtro = 0, graxa = 0, aditivo = 0;
    // Keys of the plan items in ITPLANOINTERVSM.
    int troca = 0, filtroL = 0, revisaoL = 0, variante = 0;
};

QString n(int v) { return QString::number(v); }

// The candidates are the compartment's components of the service's group types plus what is
// already checked, wherever it lies now; the marks start from what is stored, an observation
// typed marks its row, and "OK" inserts, updates and deletes to match. Cancel writes nothing.
TEST_F(VerificacoesDoItem, VerificacoesDoPlanoGravadasPelasMarcas)
{
    // The grease lies in the hydraulic compartment while troca is of the motor, so it can enter
    // the list only by being checked already.
    Sql(QStringLiteral("insert into ITPLANOINTERVCP (ID_Item, ID_Componente, Obs) values (%1, %2, 'velho')").arg(troca).arg(graxa));
    {
        TCompInterv d;
        // The type comes with a blank on each side and must still match. The rows are expected in
        // order of description: Aditivo, Graxa, Óleo.
        d.Carregar(troca, motor, QStringLiteral(" Lubrificante "));
        // the filter and the inactive additive are of the same compartment; only the filter's type is out
        EXPECT_EQ(Lista(d, "Id_COMPARTMODCP"), (QStringList{n(aditivo) + QStringLiteral(":0"), n(graxa) + QStringLiteral(":1"), n(oleo) + QStringLiteral(":0")}));
        Marcar(d, "Id_COMPARTMODCP", graxa, 0);
        d.btnCancelar->click();
    }
    EXPECT_EQ(Linhas(QStringLiteral("select ID_Componente from ITPLANOINTERVCP")), QStringList{n(graxa)}) << "cancel writes nothing";

    TCompInterv d;
    d.Carregar(troca, motor, QStringLiteral("Lubrificante"));
    ASSERT_TRUE(d.qryLista.locate(QStringLiteral("Id_COMPARTMODCP"), oleo));
    d.qryLista.edit();
    d.qryLista.fieldByName(QStringLiteral("Obs")).setValue(QString::fromUtf8("nível"));
    d.qryLista.post();
    EXPECT_EQ(d.qryLista.fieldByName(QStringLiteral("Marca")).asInteger(), 1) << "an observation marks the row";
    Marcar(d, "Id_COMPARTMODCP", graxa, 0);
    // One OK has to do both writes: insert the oil with its observation and delete the grease with
    // its old one.
    d.btnOk->click();
    EXPECT_EQ(d.result(), int(ui::ModalResult::Ok));
    EXPECT_EQ(Linhas(QStringLiteral("select ID_Item, ID_Componente, Obs from ITPLANOINTERVCP")),
              QStringList{QStringLiteral("%1|%2|nível").arg(troca).arg(oleo)});

    // every mark taken off deletes every check of the item
    TCompInterv outra;
    // A new dialog reads the marks from the database, so the oil starts at 1 here because the
    // previous OK stored it.
    outra.Carregar(troca, motor, QStringLiteral("Lubrificante"));
    Marcar(outra, "Id_COMPARTMODCP", oleo, 0);
    outra.btnOk->click();
    EXPECT_EQ(Linhas(QStringLiteral("select ID_Componente from ITPLANOINTERVCP")), QStringList{});
}

// An empty list says why and the dialog does not open.
TEST_F(VerificacoesDoItem, ListaVaziaDizOMotivo)
{
    // In this table compartimento is a switch and not a key: 0 stands for motor and 1 for
    // hidraulico. Blank types give the first message; Pneu matches no group at all; Filtro exists
    // in the motor, but the hydraulic compartment holds just the grease.
    struct Caso {
        const char *tipos;
        int compartimento;
        const char *mensagem;
    } const casos[] = {
        {"  ", 0, "Não há grupos de produto definido para este serviço, verificar na edição do serviço de manutenção"},
        {"Pneu", 0, "Não há componente definido para esta intervenção, verificar no catálogo"},
        {"Filtro", 1, "Não há componente definido para esta intervenção, verificar no catálogo"},
    };
    bool abriu = false;
    // Takes the place of the modal loop, so a dialog that did open would be noted and cancelled
    // instead of waiting for a user.
    ui::ScopedModalRunner runner([&](QWidget *) {
        abriu = true;
        return int(ui::ModalResult::Cancel);
    });
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipos);
        // Cleared for each case, otherwise the message of the case before could satisfy the check.
        presenter.shown.clear();
        EXPECT_FALSE(EditarVerificacoesDoItem(troca, c.compartimento ? hidraulico : motor, QString::fromUtf8(c.tipos)));
        EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8(c.mensagem))) << presenter.texts().join(u'\n').toStdString();
    }
    EXPECT_FALSE(abriu);
}

// The joint services are the model's other items of any plan; the filter keeps those of the
// item's type and compartment and is remembered; a link is one-way.
TEST_F(VerificacoesDoItem, ServicosAgregadosDoMesmoModelo)
{
    Sql(QStringLiteral("insert into ITPLANOINTERVAG (ID_Item, ID_ItemAgregado) values (%1, %2)").arg(filtroL).arg(revisaoL));
    {
        TAgregInterv d;
        // The filter is remembered between uses, so it is set before loading rather than left as
        // an earlier dialog had it.
        d.chbMesmoTipo->setChecked(false);
        d.Carregar(filtroL);
        // ordered by type, compartment and service: Lubrificação's items, then Motor's
        EXPECT_EQ(Lista(d, "ID_Item"), (QStringList{n(revisaoL) + QStringLiteral(":1"), n(troca) + QStringLiteral(":0"), n(variante) + QStringLiteral(":0")}));
        Marcar(d, "ID_Item", variante, 1);
        Marcar(d, "ID_Item", revisaoL, 0);
        // Turns the stored link to revisaoL into one to variante, which takes a delete and an
        // insert.
        d.btnOk->click();
    }
    EXPECT_EQ(Linhas(QStringLiteral("select ID_Item, ID_ItemAgregado from ITPLANOINTERVAG")), QStringList{QStringLiteral("%1|%2").arg(filtroL).arg(variante)})
        << "an item of a variant plan is joined like any other";

    {
        TAgregInterv d;
        d.chbMesmoTipo->setChecked(false);
        d.Carregar(filtroL);
        // No Carregar follows: the click itself must rebuild the list. The variante, though linked
        // by now, is hidden because its type is another, and revisaoL shows 0 since its link was
        // removed above.
        d.chbMesmoTipo->click();
        EXPECT_EQ(Lista(d, "ID_Item"), QStringList{n(revisaoL) + QStringLiteral(":0")}) << "only the same type without compartment";
    }
    TAgregInterv lembrado;
    EXPECT_TRUE(lembrado.chbMesmoTipo->isChecked()) << "the filter is kept between uses";

    // the only item of the model's other plan compartment has no similar: the dialog stays shut
    Sql(QStringLiteral("delete from ITPLANOINTERVSM where ID_Item = %1").arg(variante));
    bool abriu = false;
    ui::ScopedModalRunner runner([&](QWidget *) {
        abriu = true;
        return int(ui::ModalResult::Cancel);
    });
    presenter.shown.clear();
    // Depends on the filter still being on from the click above. With variante deleted, troca is
    // the only M item of MOT left; with the filter off, filtroL and revisaoL would be listed and
    // the dialog would open.
    EXPECT_FALSE(EditarServicosAgregados(troca));
    EXPECT_FALSE(abriu);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(
        QString::fromUtf8("Não há outros serviços definidos para este modelo do mesmo tipo de intervenção e compartimento")));
}

// An order item's checks come from the equipment's model: active components of the item's
// compartment, plus an inactive one already checked, which can be taken off.
TEST_F(VerificacoesDoItem, VerificacoesDoItemDaOS)
{
    Sql(QString::fromUtf8("insert into Veículo (Veículo, Descrição, Modelo) values (1, 'Carregadeira 1', 'CAT')"));
    // Links the prefix CR-01 to model CAT. The dialog receives the prefix and the compartment's
    // code, not a COMPARTMOD key, and has to find the components from those.
    Sql(QString::fromUtf8("insert into EQUIPSM (PREFIXO, Veículo, MODELO) values ('CR-01', 1, 'CAT')"));
    Sql(QStringLiteral("insert into ITOSINTERNACP (ID_ITOSINTERNA, ID_Componente, Obs) values (9, %1, null)").arg(aditivo));
    TItensDaOSCompInterv d;
    d.Carregar(9, QStringLiteral("CR-01"), QStringLiteral("MOT"), QStringLiteral("Lubrificante"));
    // The filter is out by its type and the grease by its compartment.
    EXPECT_EQ(Lista(d, "Id_COMPARTMODCP"), (QStringList{n(aditivo) + QStringLiteral(":1"), n(oleo) + QStringLiteral(":0")}));
    // Reads whichever row Lista left current; both listed components are measured in L, so the
    // value is the same for either.
    EXPECT_EQ(d.qryLista.fieldByName(QStringLiteral("UNIDADE")).asString(), QStringLiteral("L"));
    Marcar(d, "Id_COMPARTMODCP", aditivo, 0);
    Marcar(d, "Id_COMPARTMODCP", oleo, 1);
    d.btnOk->click();
    EXPECT_EQ(Linhas(QStringLiteral("select ID_ITOSINTERNA, ID_Componente from ITOSINTERNACP")), QStringList{QStringLiteral("9|%1").arg(oleo)});

    TItensDaOSCompInterv outroEquipamento;
    EXPECT_THROW(outroEquipamento.Carregar(10, QStringLiteral("XX-99"), QStringLiteral("MOT"), QStringLiteral("Lubrificante")), std::exception)
        << "an unknown equipment has no components";
}

// The plan grid's "Verificações" and "Agregados" cells open their dialogs on a double click and
// show what was chosen; a type without compartment has no checks.
TEST_F(VerificacoesDoItem, CelulasDoPlanoAbremOsDialogos)
{
    TPlanoIntervencao frame;
    frame.resize(900, 500);
    frame.show();
    frame.CarregarPlano(QStringLiteral("CAT"), 0);
    // The type is placed first and the compartment second, as the items shown depend on both. One
    // row must remain, troca, because variante belongs to another plan.
    ASSERT_TRUE(frame.qryIntMan.locate(QStringLiteral("Ordem"), QStringLiteral("M")));
    ASSERT_TRUE(frame.qryCompartMod.locate(QStringLiteral("Id_COMPARTMOD"), motor));
    ASSERT_EQ(frame.qryItPlanoInterv.recordCount(), 1);

    // Looks the column up by field name in row 0, the only row here, and gives an invalid index
    // when no column has that field. A column may have no field, hence the test before fieldName.
    const auto celula = [&](const QString &campo) {
        TGradeEdicao *g = frame.grdItPlanoInterv;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->fieldAtColumn(c) && g->fieldAtColumn(c)->fieldName() == campo)
                return g->model()->index(0, c);
        return QModelIndex();
    };
    const auto duploClique = [&](const QString &campo) {
        const QModelIndex i = celula(campo);
        ASSERT_TRUE(i.isValid()) << campo.toStdString();
        const QPoint ponto = frame.grdItPlanoInterv->visualRect(i).center();
        // A plain click comes before the double click, as with a real mouse. Both go to the
        // viewport, which is where an item view receives its mouse events.
        QTest::mouseClick(frame.grdItPlanoInterv->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(frame.grdItPlanoInterv->viewport(), Qt::LeftButton, {}, ponto);
    };
    QStringList abertos;
    // Plays the user for both dialogs: notes which one opened, marks one row, clicks OK and
    // returns the dialog's result to the cell's code.
    ui::ScopedModalRunner runner([&](QWidget *w) {
        auto *d = qobject_cast<TMarcacaoDoItem *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        abertos << d->objectName();
        if (auto *checks = qobject_cast<TCompInterv *>(d))
            Marcar(*checks, "Id_COMPARTMODCP", oleo, 1);
        else if (auto *ag = qobject_cast<TAgregInterv *>(d)) {
            // The remembered filter may be on, and filtroL is of another type than troca, so the
            // list is reloaded unfiltered before Marcar looks for that row.
            ag->chbMesmoTipo->setChecked(false);
            ag->Carregar(troca);
            Marcar(*ag, "ID_Item", filtroL, 1);
        }
        d->btnOk->click();
        return d->result();
    });
    duploClique(QStringLiteral("Componente"));
    duploClique(QStringLiteral("Agregado"));
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("CompInterv"), QStringLiteral("AgregInterv")}));
    EXPECT_EQ(frame.grdItPlanoInterv->model()->data(celula(QStringLiteral("Componente"))).toString(), QString::fromUtf8("Óleo 15W40"));
    // The text joins the service's description with the item's interval: Filtro and 500 hours give
    // "Filtro i500".
    EXPECT_EQ(frame.grdItPlanoInterv->model()->data(celula(QStringLiteral("Agregado"))).toString(), QStringLiteral("Filtro i500"));
    EXPECT_EQ(Linhas(QStringLiteral("select ID_Item, ID_ItemAgregado from ITPLANOINTERVAG")), QStringList{QStringLiteral("%1|%2").arg(troca).arg(filtroL)});

    // Type L was stored with Compartimento 'N', so asking for its checks must raise an error
    // instead of opening a list.
    ASSERT_TRUE(frame.qryIntMan.locate(QStringLiteral("Ordem"), QStringLiteral("L")));
    EXPECT_THROW(frame.edtComponenteDropDown(), std::exception);
}

// Shown as the program shows it (no test runner), "OK" closes the dialog as accepted, so the
// caller refreshes its cell.
TEST_F(VerificacoesDoItem, OkDoDialogoModalAceito)
{
    bool clicado = false;
    // A zero timer runs once events are processed, which happens inside the modal loop that the
    // call below starts. By then the dialog is the active modal widget and can be operated from
    // here.
    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<TAgregInterv *>(QApplication::activeModalWidget())) {
            d->chbMesmoTipo->setChecked(false);
            d->Carregar(filtroL);
            Marcar(*d, "ID_Item", troca, 1);
            d->btnOk->click();
            clicado = true;
        }
    });
    // Blocks until the lambda clicks OK, and the link is read back only after it returns.
    EXPECT_TRUE(EditarServicosAgregados(filtroL));
    EXPECT_TRUE(clicado);
    EXPECT_EQ(Linhas(QStringLiteral("select ID_ItemAgregado from ITPLANOINTERVAG where ID_Item = %1").arg(filtroL)), QStringList{n(troca)});
}

}
