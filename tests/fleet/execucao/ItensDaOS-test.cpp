// The items list of an order: its columns, what remains to each due point, the colours of its
// cells and its actions, the deletion of items in one transaction above all.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/Excecoes.h"
#include "fleet/Veiculo.h"
#include "fleet/execucao/ItensDaOS.h"
#include "platform/ui/DatasetGrid.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Gives each test a database with one order for machine E1, whose key is kept in numos. Item adds
// rows to that order, and Excluir runs the deletion on them and turns a refusal into text that can
// be compared. A test that needs other orders inserts them itself, and numos still points to this
// one.
class ItensDaOS : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        // Everything below works on the database through ModuloDados, so nothing is prepared when
        // the base set-up leaves it null.
        if (!ModuloDados)
            return;
        CriarModuloVeiculo();
        // The higher reading, 5120, is what the due points are measured against: ColunasEPrazo
        // expects 5000 - 5120 = -120, so changing it changes that result.
        Maquina(QStringLiteral("E1"), 1, {4900, 5120});
        Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC) values ('2026OF100001P', 'A', 'P', 'E1', '2026-03-01')"));
        // The key is generated by the insert, so it is read back as the highest one. This holds
        // only while no other order is inserted in between.
        numos = Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
    }
    void TearDown() override
    {
        // Torn down in the reverse order of SetUp: the vehicle module goes first, while what the
        // base class set up still stands.
        LiberarModuloVeiculo();
        FrotaDaOS::TearDown();
    }
    // Inserts one item, due at 5000 with an interval of 250, and returns its ID_ITOSINTERNA. That
    // id is not the ITEM number passed in: links between tables and Excluir take the id, while the
    // messages and the AgregadoA column show the number. Status 'P' is a pending item and 'R' a
    // done one.
    int Item(int item, const char *status, const char *tipo = "P", const char *servico = "LB01")
    {
        // The three texts go in through a single arg call, which fills %3, %4 and %5 in one pass.
        // Their order is service, kind, status, unlike that of the parameters.
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, HORAS, ACUMINT, STATUS) values "
                           "(%1, %2, '%3', '%4', 'L', 250, 5000, '%5')")
                .arg(numos)
                .arg(item)
                .arg(QLatin1String(servico), QLatin1String(tipo), QLatin1String(status)));
        return Valor(QStringLiteral("select max(ID_ITOSINTERNA) from ITOSINTERNASM")).toInt();
    }
    // Returns an empty string when the deletion went through and the message of the EErro when it
    // was refused. Any other exception is not caught here and fails the test. The last argument
    // says whether the call comes from the maintenance editor.
    QString Excluir(const QList<int> &ids, bool manutencao = true)
    {
        try {
            ExcluirItensDaOS(ModuloDados->Empresa, numos, ids, manutencao);
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
    int numos = 0;
};

// What each row shows from the lists and the ranges, read once an opening: the descriptions,
// the range's upper limit of its compartment's service (none without a range) and the
// compartment's previous measurement, also for a service of no range.
TEST_F(ItensDaOS, DescricoesEFaixasDaAbertura)
{
    Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo) values ('ME01', 'Folga', 'Medição'), ('ME02', 'Pressão', 'Medição')"));
    Sql(QStringLiteral("insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor'), ('HID', 'Hidráulico')"));
    Sql(QStringLiteral("insert into COMPARTMOD (MODELO, Compartimento) values ('CAT', 'MOT'), ('CAT', 'HID')"));
    // A limit belongs to a model, a compartment and a service together. ME02 has 80 on HID and no
    // row on MOT, so an ME02 item on MOT must show no limit rather than borrow one.
    Sql(QString::fromUtf8("insert into FaixaMedSv (Modelo, Compartimento, Serviço, LIMITE_SUP) values ('CAT', 'MOT', 'ME01', 10), ('CAT', 'HID', 'ME02', 80)"));
    // Inserted after the fixture's order, so max(NUMOS) in the next statement finds this one. It
    // holds the earlier, done measurement that the rows of the order under test must show as their
    // previous one.
    Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC) values ('2026OF100000P', 'A', 'P', 'E1', '2026-02-01')"));
    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, STATUS, COMPARTIMENTO, MEDICAO, DATAREAL) values "
                       "((select max(NUMOS) from OSINTERNASM), 1, 'ME01', 'P', 'R', 'MOT', 7.5, '2026-02-01')"));
    // A null compartimento becomes an SQL null, and 0 in maxima or ultima stands for no limit or
    // no earlier measurement. The second case expects 7.5 although that value was measured under
    // ME01, because the previous measurement goes by compartment and not by service.
    struct Caso {
        const char *servico, *compartimento, *descricao, *compartimentoDescrito;
        double maxima, ultima;
    };
    const Caso casos[] = {
        {"ME01", "MOT", "Folga", "Motor", 10, 7.5},
        {"ME02", "MOT", "Pressão", "Motor", 0, 7.5},
        {"ME02", "HID", "Pressão", "Hidráulico", 80, 0},
        {"LB01", nullptr, "Troca de óleo", "", 0, 0},
    };
    int n = 0;
    // Items are numbered 1 to 4 in the order of the table, and the reading loop below walks the
    // rows in step with it, so the list has to come back in item order. The quotes are added
    // together with the compartment, so that null stays a bare keyword.
    for (const Caso &c : casos)
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, STATUS, COMPARTIMENTO) values (%1, %2, '%3', 'P', 'L', 'P', %4)")
                .arg(numos)
                .arg(++n)
                .arg(QLatin1String(c.servico), c.compartimento ? QStringLiteral("'%1'").arg(QLatin1String(c.compartimento)) : QStringLiteral("null")));
    TItensDaOS itens;
    itens.Abrir(numos, QStringLiteral("E1"));
    db::Dataset &d = itens.qryItOSInternaSM;
    // Fatal on purpose: with a different number of rows the loop below would compare cases with
    // the wrong row.
    ASSERT_EQ(d.recordCount(), n);
    d.first();
    for (const Caso &c : casos) {
        const QString caso = QString::fromUtf8(c.servico) + u'/' + QString::fromUtf8(c.compartimento ? c.compartimento : "-");
        EXPECT_EQ(d.fieldByName(QStringLiteral("DescricaoServico")).asString(), QString::fromUtf8(c.descricao)) << caso.toStdString();
        EXPECT_EQ(d.fieldByName(QStringLiteral("DescricaoCompartimento")).asString(), QString::fromUtf8(c.compartimentoDescrito)) << caso.toStdString();
        EXPECT_EQ(d.fieldByName(QStringLiteral("DescricaoTipoItemOS")).asString(), QString::fromUtf8("Lubrificação")) << caso.toStdString();
        EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("MedicaoMaxima")).asFloat(), c.maxima) << caso.toStdString();
        EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("UltimaMedicao")).asFloat(), c.ultima) << caso.toStdString();
        d.next();
    }
    // a second opening reads the range as it stands now
    Sql(QStringLiteral("update FaixaMedSv set LIMITE_SUP = 12 where Compartimento = 'MOT'"));
    // Same object and same order as before, so a limit kept from the first opening would still
    // show 10 here.
    itens.Abrir(numos, QStringLiteral("E1"));
    d.first();
    EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("MedicaoMaxima")).asFloat(), 12);
}

// Each row's service is read with it, at each reading of the rows: a service and an item
// another workstation adds show their description and kind when the rows are read again, a
// service deactivated meanwhile shows none, and the kind of an oil change is told by its mark.
TEST_F(ItensDaOS, ServicosLidosComOsItens)
{
    // Its Tipo is 'Lubrificação', the same kind LB01 has, yet TipoDoServico must answer "Troca de
    // óleo" because of eTrocaDeOleo. LB01 is the counterpart: its description is "Troca de óleo",
    // but without the mark its kind stays "Lubrificação".
    Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo, eTrocaDeOleo) values ('TO01', 'Óleo do motor', 'Lubrificação', 'S')"));
    Item(1, "P", "P", "LB01");
    Item(2, "P", "P", "RV01");
    Item(3, "P", "P", "TO01");
    TItensDaOS itens;
    itens.Abrir(numos, QStringLiteral("E1"));
    db::Dataset &d = itens.qryItOSInternaSM;
    d.first();
    // TipoDoServico answers for the dataset's current row, so each call depends on the first or
    // next just before it.
    EXPECT_EQ(itens.TipoDoServico(), QString::fromUtf8("Lubrificação"));
    d.next();
    EXPECT_EQ(d.fieldByName(QStringLiteral("DescricaoServico")).asString(), QString::fromUtf8("Revisão"));
    EXPECT_EQ(itens.TipoDoServico(), QString::fromUtf8("Revisão"));
    d.next();
    EXPECT_EQ(itens.TipoDoServico(), QString::fromUtf8("Troca de óleo"));

    // The changes go through a second connection, so the open list can learn of them only by
    // reading the database again.
    db::Connection &estacao = OutraEstacao();
    estacao.execute(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo) values ('ME02', 'Pressão', 'Medição')"));
    estacao.execute(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, STATUS) values (%1, 4, 'ME02', 'P', 'L', 'P')").arg(numos));
    estacao.execute(QStringLiteral("update TABSER set INATIVO = 'S' where CODIGO = 'RV01'"));
    // The order of the passes matters. Reopening must show the service as first inserted,
    // "Pressão"; the second pass then renames it, so that refresh has something new to find and
    // cannot pass on what the reopening already read.
    for (const bool reaberta : {true, false}) {
        SCOPED_TRACE(reaberta ? "opened again" : "refreshed");
        if (reaberta) {
            d.close();
            d.open();
        } else {
            estacao.execute(QStringLiteral("update TABSER set DESCRICAO = 'Pressão do pneu' where CODIGO = 'ME02'"));
            d.refresh();
        }
        ASSERT_EQ(d.recordCount(), 4);
        d.last();
        EXPECT_EQ(d.fieldByName(QStringLiteral("DescricaoServico")).asString(), reaberta ? QString::fromUtf8("Pressão") : QString::fromUtf8("Pressão do pneu"))
            << "added by another workstation";
        EXPECT_EQ(itens.TipoDoServico(), QString::fromUtf8("Medição"));
        d.first();
        d.next();
        // The row of the deactivated service stays in the list, as the check for ITEM 2 below
        // confirms; only its description and kind go blank.
        EXPECT_EQ(d.fieldByName(QStringLiteral("DescricaoServico")).asString(), QString()) << "inactive now";
        EXPECT_EQ(itens.TipoDoServico(), QString());
        EXPECT_EQ(d.fieldByName(QStringLiteral("ITEM")).asInteger(), 2);
    }
}

// 28 columns in 8 groups; an item due at 5,000 with the machine at 5,120 is 120 overdue and its
// "Prazo" is red; once done it has none.
TEST_F(ItensDaOS, ColunasEPrazo)
{
    QSet<QString> grupos;
    // Columns with an empty group name stand outside the groups and are not counted. The set keeps
    // one entry for each name, however many columns share it.
    for (const TColunaDosItens &c : ColunasDosItensDaOS())
        if (*c.grupo)
            grupos << QString::fromUtf8(c.grupo);
    EXPECT_EQ(ColunasDosItensDaOS().size(), 28);
    EXPECT_EQ(grupos.size(), 8);

    Item(1, "P");
    Item(2, "R");
    TItensDaOS itens;
    itens.Abrir(numos, QStringLiteral("E1"));
    EXPECT_EQ(itens.Grade()->model()->columnCount(), 28);
    db::Dataset &d = itens.qryItOSInternaSM;
    d.first();
    EXPECT_EQ(d.fieldByName(QStringLiteral("DELTA")).asInteger(), -120);
    EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("MARCINT")).asFloat(), 5000);
    EXPECT_EQ(d.fieldByName(QStringLiteral("DescricaoServico")).asString(), QStringLiteral("Troca de óleo"));
    // Only the column and the remaining amount are filled in; the other members keep their
    // defaults, so the red comes from the negative delta alone.
    TCelulaDoItem prazo;
    prazo.coluna = QStringLiteral("DELTA");
    prazo.delta = d.fieldByName(QStringLiteral("DELTA")).asFloat();
    EXPECT_EQ(CorDaCelulaDoItem(prazo).fundo, 0x0000FF);
    d.next();
    // Null and not 0, since 0 would read as an item due right now.
    EXPECT_TRUE(d.fieldByName(QStringLiteral("DELTA")).isNull()) << "a done item has no Prazo";
}

// Each row's checks and the item it is joined to, read once per opening of the rows and read
// again when the rows are (as after the item window applies).
TEST_F(ItensDaOS, VerificacoesEAgregados)
{
    const int primeiro = Item(1, "P");
    const int segundo = Item(2, "P");
    // The link stores the id of the first item, while AgregadoA is expected to show that item's
    // number, 1.
    Sql(QStringLiteral("update ITOSINTERNASM set AgregadoAoItem = %1 where ID_ITOSINTERNA = %2").arg(primeiro).arg(segundo));
    Sql(QString::fromUtf8("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (901, 'F1', 'Filtro', 'G', 'N'), (902, 'O1', 'Óleo', 'G', 'N')"));
    // The component for 902, "Óleo", goes in before the one for 901, "Filtro", so the expected
    // "Filtro, Óleo" cannot come from the order of insertion.
    Sql(QStringLiteral("insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) values (1, 902, 1), (1, 901, 1)"));
    Sql(QStringLiteral("insert into ITOSINTERNACP (ID_ITOSINTERNA, ID_Componente) select %1, ID from COMPARTMODCP").arg(primeiro));
    TItensDaOS itens;
    itens.Abrir(numos, QStringLiteral("E1"));
    db::Dataset &d = itens.qryItOSInternaSM;
    d.first();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Componente")).asString(), QString::fromUtf8("Filtro, Óleo"));
    EXPECT_TRUE(d.fieldByName(QStringLiteral("AgregadoA")).isNull());
    d.next();
    EXPECT_EQ(d.fieldByName(QStringLiteral("AgregadoA")).asInteger(), 1);
    EXPECT_EQ(d.fieldByName(QStringLiteral("Componente")).asString(), QString());

    // min(ID) is the component inserted first, the one for 902, hence "Óleo" alone on the second
    // row after reopening.
    Sql(QStringLiteral("insert into ITOSINTERNACP (ID_ITOSINTERNA, ID_Componente) select %1, min(ID) from COMPARTMODCP").arg(segundo));
    d.close();
    d.open();
    d.last();
    EXPECT_EQ(d.fieldByName(QStringLiteral("Componente")).asString(), QString::fromUtf8("Óleo")) << "read again with the rows";
}

// The five colour rules of a cell.
TEST(CoresDosItens, Regras)
{
    // Fills what the rules share. The remaining amount, the measurement class and the result name
    // keep their defaults and are set afterwards by the cases that depend on them.
    const auto celula = [](const char *coluna, const char *tipo, bool realizado, bool comResultado, bool vazia = false) {
        TCelulaDoItem c;
        c.coluna = QString::fromLatin1(coluna);
        c.tipoDoServico = QString::fromUtf8(tipo);
        c.realizado = realizado;
        c.comResultado = comResultado;
        c.vazia = vazia;
        return c;
    };
    // fundo has blue in the high byte and red in the low one, so 0x0000FF is red and 0xF0CAA6 is
    // blue F0, green CA, red A6. The value -1 means that the cell keeps the window colour.
    struct Caso {
        const char *nome;
        TCelulaDoItem celula;
        int fundo;
        bool textoVermelho;
    };
    // Class -1 marks a measurement with no range row and 3 the normal band. Both cells are
    // otherwise the same, so the class alone decides between black with red text and green.
    TCelulaDoItem medicaoSemFaixa = celula("MEDICAO", "Medição", true, true);
    medicaoSemFaixa.classeDaMedicao = -1;
    TCelulaDoItem medicaoNormal = celula("MEDICAO", "Medição", true, true);
    medicaoNormal.classeDaMedicao = 3;
    TCelulaDoItem classificacao = celula("RESULTADO", "Análise de óleo", true, true);
    classificacao.resultado = QStringLiteral("amarelo");
    TCelulaDoItem atrasado = celula("DELTA", "Lubrificação", false, false);
    atrasado.delta = -1;
    TCelulaDoItem emDia = celula("DELTA", "Lubrificação", false, false);
    emDia.delta = 10;
    // The same kind and state can give different colours in different columns: a pending
    // lubrication is red under ITEM and keeps the window colour under SERVICO. A done item without
    // a result is fuchsia for an oil analysis but plain for a lubrication.
    const Caso casos[] = {
        {"analysis done without result: fuchsia item", celula("ITEM", "Análise de óleo", true, false), 0xFF00FF, false},
        {"pending: red item", celula("ITEM", "Lubrificação", false, false), 0x0000FF, false},
        {"generic done: window colour", celula("ITEM", "Lubrificação", true, false), -1, false},
        {"measurement: aqua", celula("DATAREAL", "Medição", true, true), 0xFFFF00, false},
        {"oil analysis: sky blue", celula("DATAREAL", "Análise de óleo", true, true), 0xF0CAA6, false},
        {"measurement without a range row: black, red text", medicaoSemFaixa, 0x000000, true},
        {"measurement in the normal band: green", medicaoNormal, 0x008000, false},
        {"classification by name", classificacao, 0x00FFFF, false},
        {"overhaul: silver", celula("SERVICO", "Reforma", false, false), 0xC0C0C0, false},
        {"oil change: lime", celula("SERVICO", "Troca de óleo", false, false), 0x00FF00, false},
        {"other: window colour", celula("SERVICO", "Lubrificação", false, false), -1, false},
        {"overdue: red", atrasado, 0x0000FF, false},
        {"not due yet: window colour", emDia, -1, false},
    };
    for (const Caso &c : casos) {
        const TCorDaCelula cor = CorDaCelulaDoItem(c.celula);
        EXPECT_EQ(cor.fundo, c.fundo) << c.nome;
        EXPECT_EQ(cor.textoVermelho, c.textoVermelho) << c.nome;
    }
}

// Deleting items: one transaction, refused for a done item, one with subassembly history and one
// copied into another order (nothing goes then, not even the others chosen); the checks go with
// the item, an item joined to it is joined to none, a predictive service taken waits again and
// the operations log tells of it. A preventive item needs the maintenance editor.
TEST_F(ItensDaOS, ExclusaoEmUmaTransacao)
{
    // One item for each outcome: pendente and tomado can be deleted, while feito, comHistorico and
    // copiado are each refused for a different reason.
    const int pendente = Item(1, "P");
    const int feito = Item(2, "R");
    const int comHistorico = Item(3, "P");
    const int copiado = Item(4, "P");
    const int tomado = Item(5, "P", "C", "PR01");
    Sql(QStringLiteral("insert into SubconjHis (ID_SUBCONJ, ID_ITOSINTERNA, Data, Operação) values (1, %1, '2026-03-01', 'Estoque')").arg(comHistorico));
    // The copy points back to its source through IdItOSdeOrigem. It sits in order 999, so the
    // counts by numos below leave it out.
    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, IdItOSdeOrigem) values (999, 1, 'LB01', 'C', %1)").arg(copiado));
    Sql(QStringLiteral("insert into ITOSINTERNACP (ID_ITOSINTERNA, ID_Componente) values (%1, 1)").arg(pendente));
    Sql(QStringLiteral("update ITOSINTERNASM set AgregadoAoItem = %1 where ID_ITOSINTERNA = %2").arg(pendente).arg(tomado));
    // A request with NUMOS filled is one taken by that order. Deleting the item that took it must
    // set NUMOS back to null and keep the row.
    Sql(QString::fromUtf8("insert into SvPend (Equipamento, Serviço, Tipo, NUMOS) values ('E1', 'PR01', 'L', %1)").arg(numos));

    struct Caso {
        QList<int> ids;
        const char *mensagem;
    };
    // The first case puts a deletable item ahead of the done one, so a deletion that removed rows
    // one by one without undoing them would leave 4 items and fail the count below. The messages
    // name the item's number, not the id passed in.
    const Caso recusas[] = {
        {{pendente, feito}, "O item 2 já foi realizado e não pode ser excluído"},
        {{comHistorico}, "O item 3 tem histórico de subconjunto e não pode ser excluído"},
        {{copiado}, "O item 4 foi copiado para outra OS e não pode ser excluído"},
    };
    for (const Caso &c : recusas)
        EXPECT_EQ(Excluir(c.ids), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where NUMOS = %1").arg(numos)), 5) << "a refusal deletes nothing";
    EXPECT_EQ(Excluir({pendente}, false), QString::fromUtf8("Para excluir este item ir em 'Cadastro/Ordem de Serviço/Edição'"));

    EXPECT_EQ(Excluir({pendente, tomado}, false), QString::fromUtf8("Para excluir este item ir em 'Cadastro/Ordem de Serviço/Edição'"))
        << "the preventive one refuses the pair";
    // Both ends of the link set above go in the same call, so the link between them must not stand
    // in the way.
    EXPECT_EQ(Excluir({pendente, tomado}), QString());
    // Of the five items, the three that were refused remain.
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where NUMOS = %1").arg(numos)), 3);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNACP")), 0);
    EXPECT_EQ(Contar(QString::fromUtf8("SvPend where NUMOS is null and Serviço = 'PR01'")), 1) << "the request waits again";
    // One entry for each deleted item. The refused attempts before it must leave none, or the
    // count would exceed 2.
    EXPECT_EQ(Contar(QString::fromUtf8("RegMov where Tipo = 'Exclusão de item de OS'")), 2);
    // Checked after refusals and a success alike: a transaction left open by either would take in
    // whatever the connection runs next.
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
}

// The actions that find nothing to do say so and change nothing.
TEST_F(ItensDaOS, AcoesSemItens)
{
    Item(1, "P");
    TItensDaOS itens;
    itens.Abrir(numos, QStringLiteral("E1"));
    try {
        // Outside selection mode the search covers the whole order, and the message ends at the
        // kind. With items selected, as further down, it adds "para estes itens". The kind appears
        // in lower case in both.
        itens.RegistrarPorTipo(QString::fromUtf8("Medição"));
        // Reached only when no exception came. ADD_FAILURE records the failure without throwing,
        // so the catch below does not swallow it.
        ADD_FAILURE() << "no measurement service";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Não há serviço do tipo 'medição'"));
    }
    itens.AtivarModoSelecao(true);
    itens.SelecionarTodos();
    Item(2, "P");
    // The new row enters the list only with this refresh, so the selection is made again
    // afterwards to take in both items.
    itens.qryItOSInternaSM.refresh();
    itens.SelecionarTodos();
    try {
        itens.RegistrarPorTipo(QStringLiteral("Reforma"));
        ADD_FAILURE() << "no overhaul";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Não há serviço do tipo 'reforma' para estes itens"));
    }
    // Changed after the list was opened, so NovoItem has to refuse by the order's present kind and
    // not by one remembered from Abrir.
    Sql(QStringLiteral("update OSINTERNASM set TIPOSV = 'C'"));
    try {
        itens.NovoItem();
        ADD_FAILURE() << "a corrective order takes no new item";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Não podem ser incluídos serviços nas corretivas. Favor abrir nova OS para novos serviços"));
    }
    itens.SelecionarTodos();
    itens.MarcarImpressao(false);
    // Both rows are marked, which also shows that the selection included the item added after the
    // first SelecionarTodos.
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where Imprimir = 'N'")), 2);
}

}
