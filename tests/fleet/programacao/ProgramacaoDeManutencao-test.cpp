// The maintenance programming: the search lines by criteria, the columns each kind may change,
// the branch check of a restricted operator, and the writes of a row: an exit date hands on the
// order's pending services in the same transaction, a requisition keeps its reprogrammed date
// once it has a purchase order, and a record changed by another workstation is not overwritten;
// the first column stays in sight while the grid scrolls sideways.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "fleet/programacao/ProgramacaoDeManutencao.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace programacao;

namespace {

// Each case changes one criterion and compares one fixed line of the query. A criterion that does
// not apply must leave its line as an empty string rather than remove it, so the later lines keep
// their index.
TEST(ConsultaDaProgramacao, LinhasPorCriterio)
{
    // `linha` is the index into `TConsulta::linhas`. `parametros` names the parameters that must
    // be present; an empty list checks none, and extra parameters in the query do not fail the
    // case.
    struct Caso {
        const char *nome;
        TCriterios criterios;
        int linha;
        const char *texto;
        QStringList parametros;
    };
    const QDate d(2026, 3, 1);
    // Starts from default criteria with both ends of the period on the same day, then lets `f`
    // change what the case is about. With an untouched `f`, the default period is the request
    // date, as the first case shows.
    const auto com = [d](auto f) {
        TCriterios c;
        c.dataIni = c.dataFim = d;
        f(c);
        return c;
    };
    const Caso casos[] = {
        {"solicitação", com([](TCriterios &) {}), 1, "WHERE coalesce([Data da Solicitação],[Data da requisição]) between :DataIni and :DataFim",
         {QStringLiteral("DataIni"), QStringLiteral("DataFim")}},
        {"previsão", com([](TCriterios &c) { c.periodo = PorPrevisao; }), 1, "WHERE [Data prevista entrada] between :DataIni and :DataFim", {}},
        {"entrada", com([](TCriterios &c) { c.periodo = PorEntrada; }), 1, "WHERE [Data entrada efetiva] between :DataIni and :DataFim", {}},
        {"saída", com([](TCriterios &c) { c.periodo = PorSaida; }), 1, "WHERE [Data saída] between :DataIni and :DataFim", {}},
        {"necessidade", com([](TCriterios &c) { c.periodo = PorNecessidade; }), 1,
         "WHERE coalesce([Data reprogramada],[Data necessidade]) between :DataIni and :DataFim", {}},
        {"filial", com([](TCriterios &c) { c.filial = QStringLiteral(" 01 "); }), 2, "and Progman.Filial=:Filial", {QStringLiteral("Filial")}},
        {"sem filial", com([](TCriterios &) {}), 2, "", {}},
        {"requisição", com([](TCriterios &c) { c.requisicao = 7; }), 3, "and [Número de requisição]=:Requisicao", {QStringLiteral("Requisicao")}},
        {"requisição 0", com([](TCriterios &c) { c.requisicao = 0; }), 3, "", {}},
        {"equipamento", com([](TCriterios &c) { c.equipamento = QStringLiteral("E1"); }), 4, "and [Equipamento]= :Equipamento",
         {QStringLiteral("Equipamento")}},
        {"setor com e sem OS", com([](TCriterios &c) { c.setor = QStringLiteral("Usina"); }), 5, "and [Setor] = :Setor", {QStringLiteral("Setor")}},
        {"setor ignorado nas corretivas", com([](TCriterios &c) {
             c.setor = QStringLiteral("Usina");
             c.itens = SoCorretivas;
         }),
         5, "", {QStringLiteral("TipoSV")}},
        {"todos com OS", com([](TCriterios &c) { c.itens = TodosComOS; }), 6, "and [Tipo serviço] in ('P','C')", {}},
        {"preventivas", com([](TCriterios &c) { c.itens = SoPreventivas; }), 6, "and [Tipo serviço] = :TipoSV", {QStringLiteral("TipoSV")}},
        {"subtipo", com([](TCriterios &c) {
             c.itens = TodosComOS;
             c.subtipo = QString::fromUtf8("Pré-uso");
         }),
         7, "and Subtipo = :Subtipo", {QStringLiteral("Subtipo")}},
        {"subtipo Todos", com([](TCriterios &c) {
             c.itens = TodosComOS;
             c.subtipo = QStringLiteral("Todos");
         }),
         7, "", {}},
        {"subtipo ignorado com e sem OS", com([](TCriterios &c) { c.subtipo = QStringLiteral("Regular"); }), 7, "", {}},
    };
    for (const Caso &c : casos) {
        const TConsulta q = MontarConsulta(c.criterios);
        // Stops the test if the count is wrong, because `linhas.at(c.linha)` below would otherwise
        // read past the end.
        ASSERT_EQ(q.linhas.size(), 10) << c.nome;
        EXPECT_EQ(q.linhas.at(c.linha), QString::fromUtf8(c.texto)) << c.nome;
        QStringList nomes;
        for (const auto &p : q.parametros)
            nomes << p.first;
        for (const QString &p : c.parametros)
            EXPECT_TRUE(nomes.contains(p)) << c.nome << " " << p.toStdString();
        // "TipoSV" exists just in the cases that ask for a single kind of order, so the value is
        // checked where the parameter is found: P for preventive, C for corrective.
        for (const auto &p : q.parametros)
            if (p.first == u"TipoSV")
                EXPECT_EQ(p.second.toString(), c.criterios.itens == SoPreventivas ? QStringLiteral("P") : QStringLiteral("C")) << c.nome;
    }
    // the last day counts whole
    const TConsulta q = MontarConsulta(com([](TCriterios &) {}));
    // Relies on the end date being the second parameter. For 2026-03-01 it must be 23:59:59.999 of
    // that day; at midnight, `between` would drop whatever happened later on the last day.
    EXPECT_EQ(q.parametros.at(1).second.toDateTime(), QDateTime(d, QTime(23, 59, 59, 999)));
}

TEST(ConsultaDaProgramacao, ColunasPorTipo)
{
    // The order's columns, shared by two kinds below. QStringList equality also compares order, so
    // `ColunasEditaveis` must return them in this sequence, with the requisition's columns after
    // them for Geral.
    const QStringList os{QStringLiteral("Data prevista entrada"), QStringLiteral("Data entrada efetiva"), QString::fromUtf8("Data saída"),
                         QString::fromUtf8("Histórico")};
    // The two flags say which tables a post of that kind may write: the order, the requisition,
    // both or neither. They go together with the column list, as a kind with no order columns has
    // `gravaOS` false.
    struct Caso {
        int tipo;
        QStringList editaveis;
        bool gravaOS, gravaRequisicao;
    };
    const Caso casos[] = {
        {Manutencao, os, true, false},
        {Compras, {QStringLiteral("Status do pedido")}, false, true},
        {Geral, os + QStringList{QStringLiteral("Data reprogramada"), QStringLiteral("Status do pedido")}, true, true},
        {Consulta, {}, false, false},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(ColunasEditaveis(c.tipo), c.editaveis) << c.tipo;
        EXPECT_EQ(GravaOS(c.tipo), c.gravaOS) << c.tipo;
        EXPECT_EQ(GravaRequisicao(c.tipo), c.gravaRequisicao) << c.tipo;
    }
}

// Gives each test the same two rows in March 2026: an open order of E1, with no requisition, and
// requisition 40 of sector Usina, with no order. The expected counts of 2 and the row lookups
// below depend on there being exactly these.
class Programacao : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        // Without the data module there is nothing to insert into, so the setup ends here and
        // `numos` stays 0.
        if (!ModuloDados)
            return;
        // Two branches are needed so that a restricted operator, who is offered one, can be told
        // from an operator with free access, who is offered both.
        Sql(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Obra norte')"));
        Maquina(QStringLiteral("E1"), 1, {1000});
        // Must be in place before an order is closed: the counts of SvPend expected by the tests
        // are those obtained under this mode.
        Sql(QStringLiteral("update PARFROTA set ModoTratamentoItensPendentesOS = '2'"));
        // an open order of E1 with a pending service and one done
        Sql(QString::fromUtf8("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local, SUBTIPO) values "
                              "('2026OF100001P', 'A', 'P', 'E1', '2026-03-02 09:30:00', 'OF1', 'Regular')"));
        // The key is generated by the database, so it is read back right after the insert, while
        // the newest order is still this one. The two items below hang on it.
        numos = Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, DATAPREV) values (%1, 1, 'LB01', 'P', 'L', '2026-03-02')")
                .arg(numos));
        // Item 2 has STATUS 'R' and item 1 has none. Closing the order must therefore hand on one
        // service, not two.
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, STATUS) values (%1, 2, 'RV01', 'P', 'R', 'R')").arg(numos));
        // a requisition of a sector with no order, already in a purchase order
        Sql(QString::fromUtf8("insert into Requisição (Número, Data, Local, Setor, Necessidade, Reprogramada, Situação) values "
                              "(40, '2026-03-03', 'PAT', 'Usina', '2026-03-10', '2026-03-12', 'Cotando')"));
        Sql(QString::fromUtf8("insert into RequisiçãoIt (Número, Produto, Qtde) values (40, 1, 2)"));
        Sql(QString::fromUtf8("insert into MAPCOT (NUMMAP) values (9)"));
        // The requisition item, the map item and the purchase order item are linked by generated
        // keys, each fetched as the current maximum. These inserts must keep their order, or a
        // subselect would find no row or the wrong one.
        Sql(QString::fromUtf8("insert into MapcotIt (NUMMAP, NUMREF, QTDE, RequisiçãoIt) values (9, 1, 2, (select max(Id_RequisiçãoIt) from RequisiçãoIt))"));
        Sql(QString::fromUtf8("insert into PEDIDO (NUMPED, ENTREGA) values (77, '2026-03-20')"));
        Sql(QString::fromUtf8("insert into Pedidoit (NUMPED, NUMREF, QTDE, NUMMAPIT) values (77, 1, 2, (select max(NUMMAPIT) from MapcotIt))"));
    }
    // A period that holds both rows by the request date: the order is of March 2 and the
    // requisition of March 3.
    static TCriterios Marco()
    {
        TCriterios c;
        c.dataIni = QDate(2026, 3, 1);
        c.dataFim = QDate(2026, 3, 31);
        return c;
    }
    // The frame on the row of `coluna` = `valor`.
    static bool Linha(TProgramacaoDeManutencao &p, const char *coluna, const QVariant &valor)
    {
        // Moves the dataset's current row as well as telling whether the value was found, so
        // callers assert the result before they read or edit fields.
        return p.qryProgramacao.locate(QString::fromUtf8(coluna), valor);
    }
    // Returns the message of the exception thrown by `f`, or an empty string when it ends
    // normally. Whatever `f` did before throwing remains done, which lets the tests look at the
    // state after a refusal.
    static QString Erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // NUMOS of the open order, used to find its row and to read the table directly.
    int numos = 0;
};

// The rows: the open order with its formatted code and branch, the requisition of no order
// with its sector, purchase order, map and expected delivery; a closed order is left out.
TEST_F(Programacao, LinhasDaVisao)
{
    // This order falls within the period and would appear but for its exit date. It is also the
    // sole corrective one, which is why the search for corrective orders further down finds
    // nothing.
    Sql(QString::fromUtf8("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Saída) values "
                          "('2023OF10042C', 'M', 'C', 'E1', '2026-03-02', '2026-03-04')"));
    TProgramacaoDeManutencao p;
    p.Pesquisar(Marco(), Geral);
    ASSERT_EQ(p.qryProgramacao.recordCount(), 2);
    ASSERT_TRUE(Linha(p, "NUMOS", numos));
    // The stored code 2026OF100001P is split as 2026, OF1, 00001 and P, and shown with hyphens
    // between the parts.
    EXPECT_EQ(p.qryProgramacao.fieldByName(QString::fromUtf8("Código da OS")).asString(), QStringLiteral("2026-OF1-00001-P"));
    EXPECT_EQ(p.qryProgramacao.fieldByName(QStringLiteral("Destino")).asString(), QStringLiteral("E1"));
    EXPECT_EQ(p.qryProgramacao.fieldByName(QStringLiteral("Descfil")).asString(), QStringLiteral("Matriz"));
    ASSERT_TRUE(Linha(p, "Número de requisição", 40));
    // "Destino" holds the equipment when the row has one and otherwise the sector: E1 for the
    // order above, Usina here.
    EXPECT_EQ(p.qryProgramacao.fieldByName(QStringLiteral("Destino")).asString(), QStringLiteral("Usina"));
    // The purchase order, the map and the delivery date are not stored in the requisition. They
    // are reached through its item, along the links made in `SetUp`.
    EXPECT_EQ(p.qryProgramacao.fieldByName(QStringLiteral("Número do pedido")).asInteger(), 77);
    EXPECT_EQ(p.qryProgramacao.fieldByName(QStringLiteral("Número do mapa")).asInteger(), 9);
    EXPECT_EQ(p.qryProgramacao.fieldByName(QStringLiteral("Data prevista entrega")).asDateTime().date(), QDate(2026, 3, 20));
    EXPECT_TRUE(p.qryProgramacao.fieldByName(QStringLiteral("NUMOS")).isNull());
    EXPECT_TRUE(p.grdProgramacao->isEnabled());

    // "Só com OS corretivas" ignores the sector and finds no open corrective order
    TCriterios c = Marco();
    c.setor = QStringLiteral("Usina");
    c.itens = SoCorretivas;
    p.Pesquisar(c, Geral);
    EXPECT_EQ(p.qryProgramacao.recordCount(), 0);
    EXPECT_FALSE(p.grdProgramacao->isEnabled());
    // With the sector counted again, the order of E1 drops out, since it does not match Usina, and
    // the requisition remains.
    c.itens = TodosComESemOS;
    p.Pesquisar(c, Geral);
    ASSERT_EQ(p.qryProgramacao.recordCount(), 1);
    EXPECT_EQ(p.qryProgramacao.fieldByName(QString::fromUtf8("Número de requisição")).asInteger(), 40);
}

// An operator without free access searches only the branches of its places; one with free
// access may leave the branch empty.
TEST_F(Programacao, FilialDoOperadorRestrito)
{
    const QString nome = ModuloDados->ObterNomeOperador();
    // The operator running the test may already have a record, so it is replaced by one with known
    // access under the same name, which is how the window must recognise it.
    Sql(QStringLiteral("delete from OPERADOR where NOME = '%1'").arg(nome));
    Sql(QStringLiteral("insert into OPERADOR (Numero, NOME, \"Acesso livre a locais\") values (91, '%1', 'N')").arg(nome));
    Sql(QStringLiteral("insert into OPLOCAL (NUMERO, LOCAL) values (91, 'PAT')"));
    {
        // The inner block destroys this window before the access is changed below, and the second
        // window is built with the new access in force.
        TProgramacao j(Manutencao);
        EXPECT_FALSE(j.AcessoLivre());
        // The one place of this operator, PAT, belongs to branch 01, so the list offers that
        // branch alone. The code is kept in the item's data, apart from the text shown.
        ASSERT_EQ(j.cbxFilial->count(), 1);
        EXPECT_EQ(j.cbxFilial->itemData(0).toString(), QStringLiteral("01"));
        j.dtpDataIni->setDate(QDate(2026, 3, 1));
        j.dtpDataFim->setDate(QDate(2026, 3, 31));
        // Empty must not mean all branches for this operator, and 02 exists but holds none of its
        // places. The window has not searched yet, so a count of 0 shows that the refusal came
        // before any rows were loaded.
        for (const char *filial : {"", "02"}) {
            j.edtFilial->setText(QString::fromLatin1(filial));
            EXPECT_EQ(Erro([&] { j.Pesquisar(); }), QString::fromUtf8("Filial inválida ou indefinida")) << filial;
            EXPECT_EQ(j.Programacao->qryProgramacao.recordCount(), 0) << filial;
        }
        // Both rows belong to branch 01, the order through OF1 and the requisition through PAT, so
        // an allowed search brings the two.
        j.edtFilial->setText(QStringLiteral("01"));
        EXPECT_EQ(Erro([&] { j.Pesquisar(); }), QString());
        EXPECT_EQ(j.Programacao->qryProgramacao.recordCount(), 2);
    }
    Sql(QStringLiteral("update OPERADOR set \"Acesso livre a locais\" = 'S' where Numero = 91"));
    TProgramacao j(Consulta);
    EXPECT_TRUE(j.AcessoLivre());
    EXPECT_EQ(j.cbxFilial->count(), 2);
    j.dtpDataIni->setDate(QDate(2026, 3, 1));
    j.dtpDataFim->setDate(QDate(2026, 3, 31));
    j.edtFilial->clear();
    EXPECT_EQ(Erro([&] { j.Pesquisar(); }), QString());
    EXPECT_EQ(j.Programacao->qryProgramacao.recordCount(), 2);
}

// Kind 1: the exit date closes the order and hands its pending service on in the same
// transaction; clearing it opens the order and takes the request back; once a generated order
// took the request, clearing is refused and nothing of the post is written.
TEST_F(Programacao, SaidaPassaOsPendentes)
{
    TProgramacaoDeManutencao p;
    p.Pesquisar(Marco(), Manutencao);
    ASSERT_TRUE(Linha(p, "NUMOS", numos));
    // A reference to the frame's own dataset, so `edit`, `setValue` and `post` here run the same
    // checks and writes as changes made in the grid.
    db::Dataset &d = p.qryProgramacao;
    d.edit();
    d.fieldByName(QString::fromUtf8("Data saída")).setValue(QDateTime(QDate(2026, 3, 5), QTime(17, 0)));
    d.fieldByName(QString::fromUtf8("Histórico")).setValue(QStringLiteral("trocado o filtro"));
    // The flag is raised by the change of a field and must fall again after the post, or a later
    // post would take the order as still changed.
    EXPECT_TRUE(p.OSAlterada());
    d.post();
    EXPECT_FALSE(p.OSAlterada());
    EXPECT_EQ(Valor(QString::fromUtf8("select Saída from OSINTERNASM where NUMOS = %1").arg(numos)).toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(17, 0)));
    EXPECT_EQ(Valor(QString::fromUtf8("select OBS from OSINTERNASM where NUMOS = %1").arg(numos)).toString(), QStringLiteral("trocado o filtro"));
    // A null NUMOS marks a request that no order has taken yet. Of the two items, the one already
    // done is not handed on.
    EXPECT_EQ(Contar(QStringLiteral("SvPend where NUMOS is null and Equipamento = 'E1'")), 1);

    // the same row again: checked against its own write
    d.edit();
    // No search is made in between, so the values kept for comparison must be refreshed by the
    // post. Otherwise this second post would be refused as another workstation's change.
    d.fieldByName(QString::fromUtf8("Data saída")).clear();
    d.post();
    EXPECT_TRUE(Valor(QString::fromUtf8("select Saída from OSINTERNASM where NUMOS = %1").arg(numos)).isNull());
    EXPECT_EQ(Contar(QStringLiteral("SvPend")), 0);

    // Closed once more, to have a single request again for the refusal that follows.
    d.edit();
    d.fieldByName(QString::fromUtf8("Data saída")).setValue(QDateTime(QDate(2026, 3, 6), QTime(8, 0)));
    d.post();
    ASSERT_EQ(Contar(QStringLiteral("SvPend")), 1);
    Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC) values ('2026OF100002P', 'A', 'P', 'E1', '2026-03-07')"));
    // Stands for a generated order taking the request: the maximum is the order inserted just
    // above. From here on, the request can no longer be withdrawn.
    Sql(QStringLiteral("update SvPend set NUMOS = (select max(NUMOS) from OSINTERNASM)"));
    d.edit();
    d.fieldByName(QString::fromUtf8("Data saída")).clear();
    // The history is changed along with the exit date to prove that the post is all or nothing:
    // after the refusal OBS must still read "trocado o filtro", although this text alone would be
    // acceptable.
    d.fieldByName(QString::fromUtf8("Histórico")).setValue(QStringLiteral("reaberta"));
    EXPECT_FALSE(Erro([&] { d.post(); }).isEmpty());
    // A refused post leaves the row in edit with the values typed, so the operator can correct or
    // drop them. The test drops them with `cancel`.
    EXPECT_TRUE(d.isEditing());
    EXPECT_EQ(Valor(QString::fromUtf8("select Saída from OSINTERNASM where NUMOS = %1").arg(numos)).toDateTime().date(), QDate(2026, 3, 6));
    EXPECT_EQ(Valor(QString::fromUtf8("select OBS from OSINTERNASM where NUMOS = %1").arg(numos)).toString(), QStringLiteral("trocado o filtro"));
    d.cancel();
}

// The cells: a requisition of no order refuses the order's columns; a requisition with a
// purchase order refuses its reprogrammed date, and kind 2 writes its status keeping that
// date; kind 0 changes nothing.
TEST_F(Programacao, CelulasERequisicao)
{
    TProgramacaoDeManutencao p;
    db::Dataset &d = p.qryProgramacao;
    p.Pesquisar(Marco(), Geral);
    ASSERT_TRUE(Linha(p, "Número de requisição", 40));
    d.edit();
    // The refusal comes from `setValue`, before any post, and the field must keep its old value,
    // here null.
    EXPECT_EQ(Erro([&] { d.fieldByName(QString::fromUtf8("Data saída")).setValue(QDateTime(QDate(2026, 3, 5), QTime())); }),
              QString::fromUtf8("Campo não pode ser alterado porque a tabela relacionada não existe"));
    EXPECT_TRUE(d.fieldByName(QString::fromUtf8("Data saída")).isNull());
    EXPECT_EQ(Erro([&] { d.fieldByName(QStringLiteral("Data reprogramada")).setValue(QDateTime(QDate(2026, 3, 15), QTime())); }),
              QString::fromUtf8("A data reprogramada não pode ser alterada porque há pedido"));
    // Neither refused value may count as a change; with a flag raised, a post would write to a
    // table for nothing.
    EXPECT_FALSE(p.OSAlterada());
    EXPECT_FALSE(p.RequisicaoAlterada());
    d.cancel();

    p.Pesquisar(Marco(), Compras);
    ASSERT_TRUE(Linha(p, "Número de requisição", 40));
    d.edit();
    // Here the column is outside the list of this kind. The refusal leaves the row in edit, so the
    // status set next can still be posted.
    EXPECT_FALSE(Erro([&] { d.fieldByName(QStringLiteral("Data reprogramada")).setValue(QDateTime(QDate(2026, 3, 15), QTime())); }).isEmpty());
    d.fieldByName(QStringLiteral("Status do pedido")).setValue(QStringLiteral("Pedido emitido"));
    d.post();
    EXPECT_EQ(Valor(QString::fromUtf8("select Situação from Requisição where Número = 40")).toString(), QStringLiteral("Pedido emitido"));
    // Still the 12th from `SetUp`, not the 15th that was refused: writing the status must not
    // touch the date.
    EXPECT_EQ(Valor(QString::fromUtf8("select Reprogramada from Requisição where Número = 40")).toDateTime().date(), QDate(2026, 3, 12));

    p.Pesquisar(Marco(), Consulta);
    ASSERT_TRUE(Linha(p, "NUMOS", numos));
    // Entering edit is allowed even for this kind; it is the change of a column that is refused.
    d.edit();
    EXPECT_FALSE(Erro([&] { d.fieldByName(QString::fromUtf8("Histórico")).setValue(QStringLiteral("x")); }).isEmpty());
    d.cancel();
}

// Another workstation changed the order after the search: the post is refused, the row stays
// in edit, and the other change stays.
TEST_F(Programacao, OutraEstacaoAlterou)
{
    TProgramacaoDeManutencao p;
    db::Dataset &d = p.qryProgramacao;
    p.Pesquisar(Marco(), Manutencao);
    ASSERT_TRUE(Linha(p, "NUMOS", numos));
    // Written straight to the table after the search, so the row in memory is out of date. The
    // column differs from the one edited below, which shows that the check covers more than the
    // fields being written.
    Sql(QString::fromUtf8("update OSINTERNASM set Entrada = '2026-03-03' where NUMOS = %1").arg(numos));
    d.edit();
    d.fieldByName(QString::fromUtf8("Data saída")).setValue(QDateTime(QDate(2026, 3, 5), QTime()));
    EXPECT_TRUE(Erro([&] { d.post(); }).contains(QString::fromUtf8("alterada por outra estação")));
    EXPECT_TRUE(d.isEditing());
    EXPECT_TRUE(Valor(QString::fromUtf8("select Saída from OSINTERNASM where NUMOS = %1").arg(numos)).isNull());
    EXPECT_EQ(Valor(QString::fromUtf8("select Entrada from OSINTERNASM where NUMOS = %1").arg(numos)).toDateTime().date(), QDate(2026, 3, 3));
    // The exit date would have handed the pending service on. No request may remain from a post
    // that was refused.
    EXPECT_EQ(Contar(QStringLiteral("SvPend")), 0);
    d.cancel();
}

// "Equipamento ou setor" stays at the left with the dates scrolled far right; a click on it
// posts the row being changed and moves to the row clicked, the grid staying where it was.
TEST_F(Programacao, EquipamentoFixoNaRolagem)
{
    TProgramacaoDeManutencao p;
    // Narrow enough for the columns not to fit, so that there is something to scroll; the check
    // that column 0 has a negative position confirms it.
    p.resize(700, 400);
    p.show();
    // Positions and widths are reliable once the window is really on screen, so the test waits
    // before measuring anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    p.Pesquisar(Marco(), Manutencao);
    TGradeEdicao *g = p.grdProgramacao;
    // A separate view laid over the left edge of the grid. It must line up with the grid's
    // viewport and follow the width of column 0, or the real column would show beside it.
    QTableView *fixa = g->fixedColumnsView();
    ASSERT_NE(fixa, nullptr);
    ASSERT_EQ(g->model()->rowCount(), 2);
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    ASSERT_LT(g->columnViewportPosition(0), 0);
    EXPECT_EQ(fixa->geometry().left(), g->viewport()->geometry().left());
    EXPECT_EQ(fixa->width(), g->columnWidth(0));

    db::Dataset &d = p.qryProgramacao;
    ASSERT_TRUE(Linha(p, "NUMOS", numos));
    // `recNo` counts from 1 and the view's rows from 0. With the two rows asserted above, `1 -
    // daOS` is the other one: record 1 gives row 0 and the other is 1, record 2 gives row 1 and
    // the other is 0.
    const int daOS = d.recNo() - 1;
    const int outra = 1 - daOS;
    // A point just inside the row, 4 pixels from the left and 3 below its top, in the coordinates
    // of the fixed view's viewport, which is what `indexAt` and the click expect.
    const auto ponto = [&](int linha) { return QPoint(4, fixa->rowViewportPosition(linha) + 3); };
    EXPECT_EQ(fixa->indexAt(ponto(daOS)).data().toString(), QStringLiteral("E1"));
    EXPECT_EQ(fixa->indexAt(ponto(outra)).data().toString(), QStringLiteral("Usina"));

    d.edit();
    d.fieldByName(QString::fromUtf8("Histórico")).setValue(QStringLiteral("pela coluna fixa"));
    // Taken just before the click, since selecting a cell of column 0 would normally make the grid
    // scroll back to the left to show it.
    const int direita = g->horizontalScrollBar()->value();
    // Item views receive the mouse on their viewport, so the click is sent there and not to the
    // view itself.
    QTest::mouseClick(fixa->viewport(), Qt::LeftButton, {}, ponto(outra));
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(Valor(QString::fromUtf8("select OBS from OSINTERNASM where NUMOS = %1").arg(numos)).toString(), QStringLiteral("pela coluna fixa"));
    // The dataset and the grid must agree on the new row: the first is checked by its "Destino",
    // the second by its current index.
    EXPECT_EQ(d.fieldByName(QStringLiteral("Destino")).asString(), QStringLiteral("Usina"));
    EXPECT_EQ(g->currentIndex().row(), outra);
    EXPECT_EQ(g->horizontalScrollBar()->value(), direita);
}

}
