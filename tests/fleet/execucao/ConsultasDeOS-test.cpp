// The consultations of orders: the open orders of a branch counted per equipment, their
// filters, actions and the operator's places; the corrective services per equipment, the
// kinds of order as a condition, the checks of the search, the period and the branch.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "fleet/CodigoComLista.h"
#include "fleet/execucao/ConsultaOSCAbertas.h"
#include "fleet/execucao/ConsultaOSCPorEquipamento.h"
#include "fleet/execucao/EdicaoOS.h"
#include "fleet/execucao/ImpressoesDaOS.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Seeds two branches, an equipment group and three machines through SQL, then lets the tests drive
// the real consultation windows and compare what their datasets hold with short text rows. Ordem
// and Item write orders and their services straight into the tables. Contagens and Linhas turn a
// dataset into strings, Mensagem catches the error text of a refused search, and Editor reports
// which editor an action opened. The rows must be in place before a search, since the windows read
// them from the database.
class ConsultasDeOS : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that call alone, so this one
        // has to check for itself that there is a data module before it runs any SQL.
        if (!ModuloDados)
            return;
        // The branches go in only when absent, so an existing row keeps its own description, while
        // the group is inserted unconditionally. The update has no condition and puts every model
        // in the group CARR.
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) select '01', 'Matriz' where not exists (select 1 from FILIAL where FILIAL = '01')",
                 "insert into FILIAL (FILIAL, DESCFIL) select '02', 'Obra' where not exists (select 1 from FILIAL where FILIAL = '02')",
                 "insert into GRUPOEQSM (CODIGO, DESCRICAO) values ('CARR', 'Carregadeiras')",
                 "update MODELOSM set Grupo = 'CARR'",
             })
            Sql(QString::fromUtf8(sql));
        Maquina(QStringLiteral("E1"), 1, {1000});
        Maquina(QStringLiteral("E2"), 2, {500});
        // E1 and E2 keep the default place, which the tests find under branch 01. E3 stands at X2
        // and is found under branch 02, so it shows whether a branch or operator filter works.
        Maquina(QStringLiteral("E3"), 3, {200}, QStringLiteral("X2"));
    }
    void TearDown() override
    {
        // The forced setting and the print hooks are not members of the fixture, so they would
        // carry over into the next test. The hooks may also still hold lambdas that refer to a
        // local list of a finished test. TearDown runs after a failed or skipped body too.
        DefinirUsarCentroCustoPorOperador(std::nullopt);
        RestaurarImpressoesDaOS();
        FrotaDaOS::TearDown();
    }
    // An order; its number.
    static int Ordem(const char *codigo, const char *tipoSV, const char *equipamento, const char *data, const char *local = "'OF1'",
                     const char *saida = "null", const char *liberada = "N", const char *subtipo = "null")
    {
        // The place, the exit date and the subtype enter the statement without quotes, so callers
        // pass whole SQL literals: "'OF1'" for a text, "null" for none. The other values are
        // quoted here and must contain no quote. The subtype is read as UTF-8 because of
        // 'Pré-uso'.
        Sql(QString::fromUtf8("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local, Saída, Liberada, SUBTIPO) values "
                              "('%1', 'M', '%2', '%3', '%4', %5, %6, '%7', %8)")
                .arg(QLatin1String(codigo), QLatin1String(tipoSV), QLatin1String(equipamento), QLatin1String(data), QLatin1String(local),
                     QLatin1String(saida), QLatin1String(liberada), QString::fromUtf8(subtipo)));
        // Takes the highest number as that of the row just inserted, which holds as long as NUMOS
        // grows with each insert and nothing else inserts in between.
        return Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
    }
    static void Item(int numos, const char *servico, const char *status = "P", const char *impeditivo = "N", const char *compartimento = "null",
                     const char *subconjunto = "null", const char *texto = "")
    {
        // The first arg call fills %1 with the number, and the second fills %2 to %7 in one pass,
        // so a percent sign in the service text is not taken for a marker. Compartment and subset
        // are SQL literals, as in Ordem.
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, STATUS, ItemImpeditivo, COMPARTIMENTO, SUBCONJUNTO, SERVICO) values "
                           "(%1, '%2', 'C', '%3', '%4', %5, %6, '%7')")
                .arg(numos)
                .arg(QLatin1String(servico), QLatin1String(status), QLatin1String(impeditivo), QLatin1String(compartimento),
                     QLatin1String(subconjunto), QString::fromUtf8(texto)));
    }
    template <typename F>
    static QString Mensagem(F &&f)
    {
        // An empty result means that nothing was raised. Exceptions of other types pass through
        // and fail the test instead of being mistaken for a message.
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
    // "prefix:open/stopped/closed" of each equipment row.
    static QStringList Contagens(TConsultaOSCAbertas &j)
    {
        QStringList l;
        // The loop leaves OSC past its last row. A caller that wants the orders of a given
        // equipment afterwards has to locate it again, because qryOS follows the current row of
        // OSC.
        for (j.OSC.first(); !j.OSC.eof(); j.OSC.next())
            l << QStringLiteral("%1:%2/%3/%4")
                     .arg(j.OSC.fieldByName(QStringLiteral("Prefixo")).asString())
                     .arg(j.OSC.fieldByName(QStringLiteral("Abertas")).asInteger())
                     .arg(j.OSC.fieldByName(QStringLiteral("Paradas")).asInteger())
                     .arg(j.OSC.fieldByName(QStringLiteral("Fechadas")).asInteger());
        return l;
    }
    // The caption of the order editor the action opened ("" when none), the editor closed.
    template <typename F>
    static QString Editor(F &&acao)
    {
        acao();
        // The editors are gathered first and deleted later. Deleting one could destroy another
        // that is still in the list, and a QPointer then turns null where a plain pointer would
        // dangle.
        QList<QPointer<TEdicaoOS>> editores;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TEdicaoOS *>(w))
                editores << e;
        QString legenda;
        for (const QPointer<TEdicaoOS> &e : std::as_const(editores))
            if (e) {
                // The caption has to be read before the delete. Should several editors be open,
                // the last one gives the result, but all of them are closed.
                legenda = e->windowTitle();
                delete e.data();
            }
        return legenda;
    }
    static QStringList Linhas(db::Dataset &d, const QString &campos)
    {
        QStringList l;
        for (d.first(); !d.eof(); d.next()) {
            QStringList v;
            // The fields come out in the order asked for, joined by slashes, and an empty one
            // still keeps its place: "Código;Status;Observações" gives "2026OF100002P/Realizado/"
            // for an order without text. Like Contagens, the loop ends past the last row.
            for (const QString &c : campos.split(u';'))
                v << d.fieldByName(c).asString().trimmed();
            l << v.join(u'/');
        }
        return l;
    }
};

// Two pending impeding services of one open order count 1 open and 2 stopped; the situation,
// the kind, the released orders and the equipment narrow counts and orders alike.
TEST_F(ConsultasDeOS, AbertasContadasPorEquipamento)
{
    // E1 gets one open corrective order with three impeding services, two pending (P) and one done
    // (R), and a preventive order closed by its exit date. That makes 1 open, 2 stopped and 1
    // closed. E2 has two open orders without services, so 2/0/0. E3 belongs to the other branch.
    const int corretiva = Ordem("2026OF100001C", "C", "E1", "2026-03-02");
    Item(corretiva, "RV01", "P", "S", "null", "null", "Motor falhando");
    Item(corretiva, "LB01", "P", "S");
    Item(corretiva, "LB02", "R", "S");
    Ordem("2026OF100002P", "P", "E1", "2026-03-01", "'OF1'", "'2026-03-05'");
    Ordem("2026OF100003P", "P", "E2", "2026-03-03", "'OF1'", "null", "S");
    Ordem("2026OF100004P", "P", "E2", "2026-03-04");
    Ordem("2026OF100005C", "C", "E3", "2026-03-02", "'X2'");

    TConsultaOSCAbertas janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Consulta OS Abertas"));
    EXPECT_EQ(Mensagem([&] { janela.btnPesquisarClick(); }), QString::fromUtf8("É preciso informar a filial."));
    // The check of the branch comes before the query is opened, so a refused first search leaves
    // the dataset inactive.
    EXPECT_FALSE(janela.OSC.isActive());

    janela.Filial->edtCodigo->setText(QStringLiteral("01"));
    EXPECT_EQ(janela.Filial->cbxLista->currentText(), QStringLiteral("Matriz"));
    janela.btnPesquisarClick();
    EXPECT_EQ(Contagens(janela), (QStringList{QStringLiteral("E1:1/2/1"), QStringLiteral("E2:2/0/0")}));
    // Contagens has moved OSC to its end, so the cursor goes back to E1 before the orders below it
    // are read.
    ASSERT_TRUE(janela.OSC.locate(QStringLiteral("Prefixo"), QStringLiteral("E1")));
    EXPECT_EQ(Linhas(janela.qryOS, QString::fromUtf8("Código;Status;Observações")),
              (QStringList{QString::fromUtf8("2026OF100001C/Pendente/Motor falhando"), QStringLiteral("2026OF100002P/Realizado/")}))
        << "newest request first; a corrective order shows its first service's text";
    // Whether the edit action is visible depends on the current row of qryOS, so the test moves
    // between the corrective order, which is first, and the preventive one, which is last.
    janela.qryOS.first();
    EXPECT_TRUE(janela.ipmEditarOS->isVisible());
    EXPECT_EQ(Editor([&] { janela.ipmEditarOSClick(); }), QString::fromUtf8("Ordem de serviço corretiva: Edição"));
    janela.qryOS.last();
    EXPECT_FALSE(janela.ipmEditarOS->isVisible()) << "a preventive order is never edited from here";

    QStringList impressos;
    // Recorders replace the two print hooks, and the prefix tells which one was called. The cursor
    // still stands on the last row, so the preventive order is printed first and the corrective
    // one after first().
    ImpressoesDaOS().AbrirImpressaoOS = [&](const QString &c) { impressos << QStringLiteral("P:") + c; };
    ImpressoesDaOS().AbrirImpressaoOSCorretiva = [&](const QString &c) { impressos << QStringLiteral("C:") + c; };
    janela.ipmImprimirOSClick();
    janela.qryOS.first();
    janela.ipmImprimirOSClick();
    EXPECT_EQ(impressos, (QStringList{QStringLiteral("P:2026OF100002P"), QStringLiteral("C:2026OF100001C")}));

    janela.cbxStatus->setCurrentText(QStringLiteral("Fechadas"));
    janela.btnPesquisarClick();
    // E2 has no closed order and leaves the list. E1 still has an open order with two stopped
    // services, yet those counts show 0 because the situation filters the counts as well as the
    // rows.
    EXPECT_EQ(Contagens(janela), QStringList{QStringLiteral("E1:0/0/1")});
    EXPECT_EQ(Linhas(janela.qryOS, QStringLiteral("Status")), QStringList{QStringLiteral("Realizado")});
    // "Abertas" keeps the open and the stopped counts
    janela.cbxStatus->setCurrentText(QStringLiteral("Abertas"));
    janela.btnPesquisarClick();
    EXPECT_EQ(Contagens(janela), (QStringList{QStringLiteral("E1:1/2/0"), QStringLiteral("E2:2/0/0")}));
    ASSERT_TRUE(janela.OSC.locate(QStringLiteral("Prefixo"), QStringLiteral("E1")));
    EXPECT_EQ(Linhas(janela.qryOS, QStringLiteral("Status")), QStringList{QStringLiteral("Pendente")});

    janela.cbxStatus->setCurrentText(QStringLiteral("Todas"));
    // The kind has to be set first, because the box for released orders is usable with
    // "Preventivas". Of the three preventive orders in branch 01 only 2026OF100003P was inserted
    // with Liberada 'S', hence E2:1/0/0.
    janela.cbxTipo->setCurrentText(QStringLiteral("Preventivas"));
    EXPECT_TRUE(janela.cbxLiberadas->isEnabled());
    janela.cbxLiberadas->setChecked(true);
    janela.btnPesquisarClick();
    EXPECT_EQ(Contagens(janela), QStringList{QStringLiteral("E2:1/0/0")});
    EXPECT_EQ(Linhas(janela.qryOS, QString::fromUtf8("Código")), QStringList{QStringLiteral("2026OF100003P")});
    janela.cbxTipo->setCurrentText(QStringLiteral("Todas"));
    // Going back to all kinds must clear the box and not just disable it, or the next search would
    // still be narrowed by a choice the user can no longer change.
    EXPECT_FALSE(janela.cbxLiberadas->isChecked());
    EXPECT_FALSE(janela.cbxLiberadas->isEnabled());

    janela.edtPrefixo->setText(QStringLiteral("E2"));
    EXPECT_EQ(janela.lblDescricao->text(), QString::fromUtf8("Máquina E2"));
    janela.btnPesquisarClick();
    EXPECT_EQ(Contagens(janela), QStringList{QStringLiteral("E2:2/0/0")});
    // Pasted into the statement, this text would close the quote and match every row. Bound as a
    // value it equals no prefix, so both the list and the description stay empty.
    janela.edtPrefixo->setText(QStringLiteral("E2' or '1'='1"));
    janela.btnPesquisarClick();
    EXPECT_TRUE(Contagens(janela).isEmpty()) << "the prefix is a value, never statement text";
    EXPECT_TRUE(janela.lblDescricao->text().isEmpty());
}

// An operator restricted to the place X2 sees only branch 02 and its equipment.
TEST_F(ConsultasDeOS, AbertasNosLocaisDoOperador)
{
    Ordem("2026OF100001C", "C", "E1", "2026-03-02");
    Ordem("2026X200001C", "C", "E3", "2026-03-02", "'X2'");
    DefinirUsarCentroCustoPorOperador(true);
    // The operator's name goes into quoted SQL literals below, so any quote in it is doubled
    // first.
    const QString operador = ModuloDados->ObterNomeOperador().replace(u'\'', QStringLiteral("''"));
    Sql(QStringLiteral("update OPERADOR set [Acesso livre a locais] = 'N' where NOME = '%1'").arg(operador));
    // The number is selected from the operator's own row. If there is no such row, the update and
    // this insert change nothing and the restriction would not exist, which is why the test skips
    // below.
    Sql(QStringLiteral("insert into OPLOCAL (NUMERO, LOCAL) select NUMERO, 'X2' from OPERADOR where NOME = '%1'").arg(operador));
    if (Contar(QStringLiteral("OPERADOR where NOME = '%1'").arg(operador)) == 0)
        GTEST_SKIP() << "the administrator is no operator";

    // The window is built after the restriction is stored, because its branch and equipment lists
    // are read right away, without any search.
    TConsultaOSCAbertas janela;
    EXPECT_EQ(Linhas(janela.qryFilial, QStringLiteral("Filial")), QStringList{QStringLiteral("02")});
    EXPECT_EQ(Linhas(janela.qryEquipamentosCodigo, QStringLiteral("PREFIXO")), QStringList{QStringLiteral("E3")});
    // A branch outside the operator's places can still be typed. The search then raises no error
    // and simply finds nothing, although E1 has an open order there.
    janela.Filial->edtCodigo->setText(QStringLiteral("01"));
    janela.btnPesquisarClick();
    EXPECT_TRUE(Contagens(janela).isEmpty());
    janela.Filial->edtCodigo->setText(QStringLiteral("02"));
    janela.btnPesquisarClick();
    EXPECT_EQ(Contagens(janela), QStringList{QStringLiteral("E3:1/0/0")});
}

// The consultation reads its boxes with the corrective reports' routine.
TEST(TiposDeOSC, Condicao)
{
    struct Caso {
        TTiposCorretivos tipos;
        const char *condicao;
    };
    // Without a kind the condition is an empty string, not empty brackets. The kinds are joined by
    // "or" with Normal last, whatever the order of the fields. The finer choices are joined by
    // "and" inside their own kind: Impeditivas narrows Normal and leaves Compartimento and
    // Subconjunto as they are.
    const Caso casos[] = {
        {{}, ""},
        {{.Normal = true}, "((Tipo = 'Normal'))"},
        {{.Normal = true, .Preuso = true, .Impeditivas = true}, "((Tipo = 'Normal' and Impeditivo = 'S' and Subtipo = 'Pré-uso'))"},
        {{.Compartimento = true, .Preditivas = true}, "((Tipo = 'Compartimento' and Subtipo = 'Preditiva'))"},
        {{.Normal = true, .Impeditivas = true, .Compartimento = true, .Subconjunto = true},
         "((Tipo = 'Compartimento') or (Tipo = 'Subconjunto') or (Tipo = 'Normal' and Impeditivo = 'S'))"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.tipos.Condicao(), QString::fromUtf8(c.condicao));
    // a statement whose kind column is named otherwise
    EXPECT_EQ((TTiposCorretivos{.Subconjunto = true}).Condicao(QStringLiteral("TipoOS")), QStringLiteral("((TipoOS = 'Subconjunto'))"));
}

// The checks in their order, each leaving the last result; the kinds, the period's last day
// whole, an order without place at its machine's branch, newest first per equipment.
TEST_F(ConsultasDeOS, CorretivasPorEquipamento)
{
    // Only the first service names a compartment, yet both come out as Compartimento further down:
    // one such service gives the whole order its kind.
    const int compartimento = Ordem("2026OF100001C", "C", "E1", "2026-03-02 10:00:00");
    Item(compartimento, "RV01", "P", "N", "'MOT'");
    Item(compartimento, "LB01", "R");
    // Requested at 15:00 on the last day of the period. An end date compared as midnight of 3
    // March would lose this order.
    const int impeditiva = Ordem("2026OF100002C", "C", "E1", "2026-03-03 15:00:00", "'OF1'", "null", "N", "'Pré-uso'");
    Item(impeditiva, "LB02", "P", "S");
    const int preuso = Ordem("2026OF100003C", "C", "E1", "2026-03-01 08:00:00", "'OF1'", "null", "N", "'Pré-uso'");
    Item(preuso, "LB02", "R");
    const int semLocal = Ordem("2026XXX00004C", "C", "E2", "2026-03-02 09:00:00", "null");
    Item(semLocal, "RV01");
    // The order's own place wins over that of its machine: E1 is in branch 01, but this order was
    // opened at X2 and must not appear there. The preventive order below has the same machine and
    // period and is left out by its kind.
    const int outraFilial = Ordem("2026X2000005C", "C", "E1", "2026-03-02 09:00:00", "'X2'");
    Item(outraFilial, "RV01");
    Item(Ordem("2026OF100006P", "P", "E1", "2026-03-02 09:00:00"), "RV01");

    TConsultaOSCPorEquipamento janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Consulta Corretivas por Equipamento"));
    EXPECT_FALSE(janela.gbxNormal->isEnabled());
    EXPECT_EQ(Mensagem([&] { janela.btnPesquisarClick(); }), QString::fromUtf8("É preciso informar a filial."));
    janela.Filial->edtCodigo->setText(QStringLiteral("01"));
    // The lowest date the field allows stands for no date. Each message can appear only when the
    // earlier checks pass, so the test fills in one field at a time: branch, first day, last day,
    // kind.
    janela.edtDataini->setDate(janela.edtDataini->minimumDate());
    EXPECT_EQ(Mensagem([&] { janela.btnPesquisarClick(); }), QString::fromUtf8("É preciso informar a data inicial."));
    janela.edtDataini->setDate(QDate(2026, 3, 1));
    janela.edtDatafim->setDate(janela.edtDatafim->minimumDate());
    EXPECT_EQ(Mensagem([&] { janela.btnPesquisarClick(); }), QString::fromUtf8("É preciso informar a data final."));
    janela.edtDatafim->setDate(QDate(2026, 3, 3));
    EXPECT_EQ(Mensagem([&] { janela.btnPesquisarClick(); }), QString::fromUtf8("É preciso informar pelo menos um tipo de OS."));

    // Rows are sorted by equipment and then by falling date: for E1 the order of 3 March and that
    // of 1 March, then E2. Order 2026OF100001C is missing because it counts as Compartimento.
    janela.cbxNormal->setChecked(true);
    janela.btnPesquisarClick();
    EXPECT_EQ(Linhas(janela.qryOS, QString::fromUtf8("Prefixo;Código;Status")),
              (QStringList{QStringLiteral("E1/2026OF100002C/P"), QStringLiteral("E1/2026OF100003C/R"), QStringLiteral("E2/2026XXX00004C/P")}))
        << "the last day whole, newest first, an order without place at its machine's branch";
    janela.cbxCompartimento->setChecked(true);
    janela.cbxNormal->setChecked(false);
    janela.btnPesquisarClick();
    EXPECT_EQ(Linhas(janela.qryOS, QString::fromUtf8("Código;Serviço;Tipo")),
              (QStringList{QString::fromUtf8("2026OF100001C/Revisão/Compartimento"), QString::fromUtf8("2026OF100001C/Troca de óleo/Compartimento")}));
    // Both rows belong to the same order, so the editor opens for it whichever row is current, and
    // its caption names the compartment.
    EXPECT_EQ(Editor([&] { janela.ipmEditarOSClick(); }), QString::fromUtf8("Ordem de serviço corretiva em compartimento: Edição"));
    // This filter works on single services, not on whole orders: LB01 is done (R) and stays, while
    // RV01 of the same order is pending and goes.
    janela.edtImprimir->setCurrentText(QStringLiteral("Realizadas"));
    janela.btnPesquisarClick();
    EXPECT_EQ(Linhas(janela.qryOS, QString::fromUtf8("Serviço")), QStringList{QString::fromUtf8("Troca de óleo")});

    janela.edtImprimir->setCurrentText(QStringLiteral("Todas"));
    janela.cbxCompartimento->setChecked(false);
    janela.cbxNormal->setChecked(true);
    janela.cbxPreuso->setChecked(true);
    EXPECT_TRUE(janela.cbxImpeditivas->isEnabled());
    // Both narrowings apply together. 2026OF100002C and 2026OF100003C are pre-use orders, but only
    // the first has an impeding service, and the order of E2 has no subtype.
    janela.cbxImpeditivas->setChecked(true);
    janela.btnPesquisarClick();
    EXPECT_EQ(Linhas(janela.qryOS, QString::fromUtf8("Código")), QStringList{QStringLiteral("2026OF100002C")});
    // Compartimento is already off, so clearing Normal leaves no kind at all and the search is
    // refused before it touches the open result.
    EXPECT_EQ(Mensagem([&] {
                  janela.cbxNormal->setChecked(false);
                  janela.btnPesquisarClick();
              }),
              QString::fromUtf8("É preciso informar pelo menos um tipo de OS."));
    EXPECT_FALSE(janela.cbxPreuso->isChecked());
    EXPECT_FALSE(janela.cbxImpeditivas->isChecked());
    EXPECT_FALSE(janela.gbxNormal->isEnabled());
    EXPECT_EQ(janela.qryOS.recordCount(), 1) << "the last result stays";
    // The same rule holds for the compartment kind: clearing it also clears the choice that
    // depends on it.
    janela.cbxCompartimento->setChecked(true);
    janela.cbxPreditivas->setChecked(true);
    janela.cbxCompartimento->setChecked(false);
    EXPECT_FALSE(janela.cbxPreditivas->isChecked());

    // the equipment list follows the branch; a code it lacks is dropped
    janela.Equipamento->edtCodigo->setText(QStringLiteral("E2"));
    // E2 was typed under branch 01. Switching to 02 reloads the equipment list at once, without a
    // search, and since it then holds just E3 the typed code goes.
    janela.Filial->edtCodigo->setText(QStringLiteral("02"));
    EXPECT_TRUE(janela.Equipamento->Codigo().isEmpty());
    EXPECT_EQ(Linhas(janela.Equipamentos, QStringLiteral("Prefixo")), QStringList{QStringLiteral("E3")});
}

// F2 in each code box of the two consultations lists the rows of the box's own list, in the
// shared dialog, and the row chosen types its code, whose name then shows beside it; the
// operator's places hold in the dialog too.
TEST_F(ConsultasDeOS, LocalizacaoDosCodigos)
{
    // What the dialog showed. It stays empty when no dialog of the expected class opens, so the
    // comparison of the title fails in that case.
    struct Vista {
        QString titulo;
        QStringList codigos;
    };
    const auto localizar = [](QLineEdit *caixa, const QString &coluna, const char *escolher) {
        Vista v;
        // The runner answers modal dialogs as long as it is in scope, so it has to exist before
        // the action is triggered. Any other dialog is cancelled unread.
        ui::ScopedModalRunner dialogo([&](QWidget *w) {
            auto *grade = qobject_cast<TEdicaoTabelaEmGrid *>(w);
            if (!grade)
                return int(ui::ModalResult::Cancel);
            v.titulo = grade->windowTitle();
            db::Dataset &d = grade->Frame->qryEdicao;
            for (d.first(); !d.eof(); d.next())
                v.codigos << d.fieldByName(coluna).asString().trimmed();
            // Sorted, so that the comparison does not depend on the order of the rows in the
            // dialog.
            v.codigos.sort();
            // A null choice means look and cancel. Otherwise locate puts the cursor on the wanted
            // row, which is the one Ok takes over. A code that is not found also cancels, and the
            // check of the box's text then fails.
            if (!escolher || !d.locate(coluna, QString::fromLatin1(escolher)))
                return int(ui::ModalResult::Cancel);
            return int(ui::ModalResult::Ok);
        });
        for (QAction *a : caixa->actions())
            if (a->objectName() == u"_Pesquisar_" && a->shortcut() == QKeySequence(Qt::Key_F2))
                a->trigger();
        return v;
    };
    // The last case lists equipment filtered by the group CARR, so the machines must carry that
    // group themselves.
    Sql(QStringLiteral("update EQUIPSM set GRUPO = 'CARR'"));
    TConsultaOSCAbertas abertas;
    abertas.show();
    TConsultaOSCPorEquipamento porEquipamento;
    porEquipamento.show();
    struct Caso {
        QLineEdit *caixa;
        const char *coluna, *escolhido;
        QStringList codigos;
        // A function and not a string, because the name beside the box appears after the code has
        // been chosen and must be read at that moment.
        std::function<QString()> nome;
        const char *esperado;
    };
    // The order of the cases matters. The three boxes of the second window build on each other:
    // branch 01 and group CARR leave E1 and E2, without E3. In the first window the prefix list
    // still shows all three machines although branch 02 has just been chosen.
    const Caso casos[] = {
        {abertas.Filial->edtCodigo, "Filial", "02", {QStringLiteral("01"), QStringLiteral("02")}, [&] { return abertas.Filial->cbxLista->currentText(); },
         "Obra"},
        {abertas.edtPrefixo, "PREFIXO", "E2", {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")},
         [&] { return abertas.lblDescricao->text(); }, "Máquina E2"},
        {porEquipamento.Filial->edtCodigo, "Filial", "01", {QStringLiteral("01"), QStringLiteral("02")},
         [&] { return porEquipamento.Filial->cbxLista->currentText(); }, "Matriz"},
        {porEquipamento.Grupo->edtCodigo, "codigo", "CARR", {QStringLiteral("CARR")}, [&] { return porEquipamento.Grupo->cbxLista->currentText(); },
         "Carregadeiras"},
        // the equipment of the branch and group just chosen
        {porEquipamento.Equipamento->edtCodigo, "Prefixo", "E1", {QStringLiteral("E1"), QStringLiteral("E2")},
         [&] { return porEquipamento.Equipamento->cbxLista->currentText(); }, "Máquina E1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna);
        const Vista v = localizar(c.caixa, QString::fromLatin1(c.coluna), c.escolhido);
        EXPECT_EQ(v.titulo, c.caixa->window()->windowTitle() + QStringLiteral(": Localizar"));
        EXPECT_EQ(v.codigos, c.codigos);
        EXPECT_EQ(c.caixa->text(), QString::fromLatin1(c.escolhido));
        EXPECT_EQ(c.nome(), QString::fromUtf8(c.esperado));
    }
    // None of the choices may have made the program show a message on the way.
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();

    // cancelled, the code stays
    localizar(abertas.edtPrefixo, QStringLiteral("PREFIXO"), nullptr);
    EXPECT_EQ(abertas.edtPrefixo->text(), QStringLiteral("E2"));

    DefinirUsarCentroCustoPorOperador(true);
    const QString operador = ModuloDados->ObterNomeOperador().replace(u'\'', QStringLiteral("''"));
    Sql(QStringLiteral("update OPERADOR set [Acesso livre a locais] = 'N' where NOME = '%1'").arg(operador));
    Sql(QStringLiteral("insert into OPLOCAL (NUMERO, LOCAL) select NUMERO, 'X2' from OPERADOR where NOME = '%1'").arg(operador));
    // A condition and not a skip, because a skip would leave the test before the shared dialog is
    // deleted at its end.
    if (Contar(QStringLiteral("OPERADOR where NOME = '%1'").arg(operador)) > 0) {
        // A new window is needed, since the two above were built before the restriction was
        // stored.
        TConsultaOSCAbertas restrita;
        restrita.show();
        EXPECT_EQ(localizar(restrita.Filial->edtCodigo, QStringLiteral("Filial"), nullptr).codigos, QStringList{QStringLiteral("02")});
        EXPECT_EQ(localizar(restrita.edtPrefixo, QStringLiteral("PREFIXO"), nullptr).codigos, QStringList{QStringLiteral("E3")});
    }
    // The dialog is shared between the windows and does not go away with them, so the test deletes
    // it after its last use.
    delete &ObterEdicaoTabelaEmGrid();
}

}
