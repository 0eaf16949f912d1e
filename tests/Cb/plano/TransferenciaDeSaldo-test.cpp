// The balance transfer: each origin account brought to nothing and the destination taking the
// opposite, in the plans the date asks for; dates the working plan does not take refused; a
// failure or a cancel halfway leaves every table as it was.
#include "Cb/PlanoDeContas.h"
#include "Cb/plano/TransferenciaDeSaldo.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "database/procedures/PlanoDeContas.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

// Runs balance transfers against a seeded database and compares the entries written, the messages
// and the untouched tables, first by calling ctb::TransferirSaldos and then through the menu and
// dialog. The direct tests start from two plans with the same accounts and a third that only
// limits the dates, with plan 2 selected as the working plan. They pass parametros() and optional
// callbacks, then read the result back by entry number. State is shared through the globals
// ModuloDados and MDConsultas and the registered plan object, so setup and teardown order matters.
// Cost-centre and SCP modes are switched on by SQL and need the parameters reloaded before the
// transfer.
class TransferenciaDeSaldo : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        // Taken before RegistrarPlanoDeContas, so that TearDown can put back the object in force
        // before this test; read afterwards, it could already be the new one.
        anterior = ::PlanoDeContas();
        RegistrarPlanoDeContas();
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        // plan 2 is the working plan, its opening balances of 31/12/2024; plan 3 starts on 1 July
        executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2024-01-01 00:00:00', 'X.X.XX'), "
                                "(2, '2025-01-01 00:00:00', 'X.X.XX'), (3, '2025-07-01 00:00:00', 'X.X.XX')"));
        // Account 31 is synthetic and also matches the filter "31%", yet no expected entry has a
        // line for it: only the analytic accounts 3101 and 3102 are moved. Plan 3 gets no
        // accounts, as only its start date is used.
        for (int plano : {1, 2})
            executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                                    "(%1, '1101', 'Caixa', 'A', 'D'), (%1, '3101', 'Receitas', 'A', 'C'), (%1, '3102', 'Despesas', 'A', 'D'), "
                                    "(%1, '31', 'Resultado', 'S', 'C'), (%1, '2301', 'Lucros', 'A', 'C')")
                         .arg(plano));
        // These two entries leave plan 2 with 3101 at 100 debit and 3102 at 30 credit, a net debit
        // of 70 that most expectations below start from. The next one gives plan 1 its own
        // balance, 45 credit in 3101, so reading the wrong plan shows in the numbers.
        lancamento("2025-03-10 00:00:00", 2, {{"3101", 'D', 100, nullptr}, {"1101", 'C', 100, nullptr}});
        lancamento("2025-03-11 00:00:00", 2, {{"3102", 'C', 30, nullptr}, {"1101", 'D', 30, nullptr}});
        lancamento("2024-06-01 00:00:00", 1, {{"3101", 'C', 45, nullptr}, {"1101", 'D', 45, nullptr}});
        CriarMDConsultas();
        // A fatal failure here ends SetUp, and the test body is then not run, so no test goes on
        // with a null MDConsultas.
        ASSERT_NE(MDConsultas, nullptr);
        MDConsultas->SelecionarPlanoDeContas(2);
    }
    // Undoes SetUp in reverse: MDConsultas goes while the connection of the base fixture still
    // exists, and the former plan object returns last. It also runs when SetUp left early, which
    // is why anterior is stored at the very start.
    void TearDown() override
    {
        LiberarMDConsultas();
        ModuloConectado::TearDown();
        DefinirPlanoDeContas(anterior);
    }
    static void executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    struct Linha {
        const char *conta;
        char lado;
        double valor;
        // Null means a line without a cost centre and is written as SQL null; other text is quoted
        // into the statement.
        const char *centro;
    };
    static void lancamento(const char *data, int plano, std::initializer_list<Linha> linhas)
    {
        executar(QStringLiteral("insert into LCBA2Hdr (Data, Tipo) values ('%1', 'Comum')").arg(QString::fromLatin1(data)));
        // The insert leaves NUMLCT to the database, so the number is read back as the highest one.
        // This holds only while nothing else inserts entries in between.
        const int numero = valor("select max(NUMLCT) from LCBA2Hdr").toInt();
        // Values go into the SQL in QString's default number format, which keeps six significant
        // digits, so larger or finer amounts would be rounded before they are stored.
        for (const Linha &l : linhas)
            executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, CONTACC) values (%1, '%2', '%3', %4, %5, %6)")
                         .arg(numero)
                         .arg(QString::fromLatin1(l.conta), QString(QChar::fromLatin1(l.lado)))
                         .arg(l.valor)
                         .arg(plano)
                         .arg(l.centro ? QStringLiteral("'%1'").arg(QString::fromLatin1(l.centro)) : QStringLiteral("null")));
    }
    // Gives the first column of the first row, or an invalid QVariant when there is no row. An
    // aggregate such as max always returns a row, even over an empty table.
    static QVariant valor(const char *sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8(sql));
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The lines an entry got, "account side value plan [cost centre]", in account order.
    static QStringList linhasDe(int numlct)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        // Sorting by account puts destination 2301 ahead of the 31xx origins whatever order they
        // were written in; a check of the writing order has to sort by ID instead.
        d.setSql(QStringLiteral("select A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, CONTACC from LCBA2 where A02_NUMLCT=%1 "
                                "order by A02_CODCTA, CONTACC")
                     .arg(numlct));
        d.open();
        QStringList l;
        // A line without a cost centre ends at the plan, as in "2301 D 70 2", while one with a
        // centre adds it, as in "2301 C 20 2 101".
        for (d.first(); !d.eof(); d.next())
            l << QStringLiteral("%1 %2 %3 %4%5")
                     .arg(d.field(0).asString().trimmed(), d.field(1).asString())
                     .arg(d.field(2).asFloat())
                     .arg(d.field(3).asInteger())
                     .arg(d.field(4).isNull() ? QString() : u' ' + d.field(4).asString().trimmed());
        return l;
    }
    // Turns all rows of the three tables into one text, so a snapshot taken before a failed run
    // can be compared with one taken after. The fixed sort orders are needed, as SQL promises no
    // row order without them.
    static QString conteudo()
    {
        QString texto;
        for (const char *sql : {"select * from LCBA2 order by ID", "select * from LCBA2Hdr order by NUMLCT", "select * from LCBA1 order by NUMPLC, A01_CODCTA"}) {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QString::fromLatin1(sql));
            d.open();
            for (d.first(); !d.eof(); d.next()) {
                for (int i = 0; i < d.fieldCount(); ++i)
                    texto += d.field(i).asString() + u'|';
                texto += u'\n';
            }
        }
        return texto;
    }
    // The common run: close every account under 31 into 2301. Fechamento is set because the first
    // test expects the new entry's header to be marked "S".
    static ctb::TParametrosDaTransferencia parametros(const QDate &data)
    {
        ctb::TParametrosDaTransferencia p;
        p.Filtro = QStringLiteral("31%");
        p.Destino = QStringLiteral("2301");
        p.Data = data;
        p.Historico = QStringLiteral("Encerramento");
        p.Fechamento = true;
        return p;
    }
    // Returns the message of what f threw, or an empty string when it finished. Handlers are tried
    // in order, so EErro comes first to have its text taken from Mensagem(). Anything that is
    // neither type goes on to the test framework.
    static QString erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    TPlanoDeContasEmVigor *anterior = nullptr;
};

}

TEST_F(TransferenciaDeSaldo, ZeraAsOrigensEDaOOpostoAoDestino)
{
    QStringList listadas;
    ctb::TAcompanhamentoDaTransferencia a;
    a.Linha = [&](const QString &t) { listadas << t; };
    const auto r = ctb::TransferirSaldos(parametros(QDate(2025, 3, 31)), a);
    // Fatal, because the lines below index the list and an empty one would be read out of bounds.
    ASSERT_EQ(r.Lancamentos.size(), 1u);
    // Each origin gets its balance on the other side: 100 debit becomes C 100 and 30 credit
    // becomes D 30. Those lines net to 70 credit, so the destination takes D 70 and the entry
    // balances.
    EXPECT_EQ(linhasDe(r.Lancamentos[0]), (QStringList{QStringLiteral("2301 D 70 2"), QStringLiteral("3101 C 100 2"), QStringLiteral("3102 D 30 2")}));
    EXPECT_EQ(listadas, (QStringList{QStringLiteral("Conta 3101 creditada em R$ 100,00"), QStringLiteral("Conta 3102 debitada em R$ 30,00")}));
    // The side in the message is that of the net of the origin lines, 100 C less 30 D, hence CR,
    // though the destination line itself is a debit.
    EXPECT_EQ(r.Mensagem, QStringLiteral("Gerado lançamento número %1. O saldo transferido foi de R$ 70,00 CR").arg(r.Lancamentos[0]));
    EXPECT_EQ(valor("select Fechamento from LCBA2Hdr where NUMLCT=(select max(NUMLCT) from LCBA2Hdr)").toString(), QStringLiteral("S"));
    // Nothing left to move.
    EXPECT_EQ(erro([] { ctb::TransferirSaldos(parametros(QDate(2025, 3, 31)), {}); }), QStringLiteral("Não há saldo a ser transferido"));
}

TEST_F(TransferenciaDeSaldo, DatasQueOPlanoDeTrabalhoAceita)
{
    // Both ends are accepted: the day before plan 2 starts and the very day plan 3 starts. On that
    // last day the origin is still plan 2, whereas on the opening-balance date it is plan 1.
    const struct {
        QDate data;
        const char *erro;
        int planoDaOrigem;
    } casos[] = {
        {QDate(2024, 12, 30), "Data só pode ser a partir de 31/12/2024", 0},
        {QDate(2025, 7, 2), "Data só pode ser entre 31/12/2024 e 01/07/2025", 0},
        {QDate(2025, 7, 1), "", 2},
        {QDate(2024, 12, 31), "", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.data.toString().toStdString());
        // Stays 0 when the call throws, which is what the refused dates expect; declared inside
        // the loop so that no case sees the plan of the one before.
        int plano = 0;
        EXPECT_EQ(erro([&] { plano = ctb::PlanoDeOrigemDaTransferencia(c.data, 2); }), QString::fromUtf8(c.erro));
        EXPECT_EQ(plano, c.planoDaOrigem);
    }
    // On the opening-balance date the origin is read and zeroed in the former plan, the
    // destination written in the working plan.
    const auto r = ctb::TransferirSaldos(parametros(QDate(2024, 12, 31)), {});
    ASSERT_EQ(r.Lancamentos.size(), 1u);
    // The 45 credit of 3101 exists only in plan 1, so D 45 is written there and C 45 in plan 2.
    // Account 3102 has no balance in plan 1 and gets no line.
    EXPECT_EQ(linhasDe(r.Lancamentos[0]), (QStringList{QStringLiteral("2301 C 45 2"), QStringLiteral("3101 D 45 1")}));
}

TEST_F(TransferenciaDeSaldo, PorCentroDeCustoAntesDoRestante)
{
    executar(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb='S'"));
    ModuloDados->ReabrirParametrosEmpresa();
    lancamento("2025-03-12 00:00:00", 2, {{"3101", 'C', 20, "101"}, {"3101", 'C', 5, "102"}, {"1101", 'D', 25, nullptr}});
    const auto r = ctb::TransferirSaldos(parametros(QDate(2025, 3, 31)), {});
    ASSERT_EQ(r.Lancamentos.size(), 2u);
    EXPECT_EQ(linhasDe(r.Lancamentos[0]), (QStringList{QStringLiteral("2301 C 20 2 101"), QStringLiteral("2301 C 5 2 102"),
                                                       QStringLiteral("3101 D 20 2 101"), QStringLiteral("3101 D 5 2 102")}));
    // what the cost centres left: 100 of debit without one, and the lines just zeroing them
    EXPECT_EQ(linhasDe(r.Lancamentos[1]), (QStringList{QStringLiteral("2301 D 70 2"), QStringLiteral("3101 C 100 2"), QStringLiteral("3102 D 30 2")}));
    // The entry for the remainder is named first, although it is the second in Lancamentos.
    EXPECT_EQ(r.Mensagem, QStringLiteral("Gerados lançamentos números %1 e %2").arg(r.Lancamentos[1]).arg(r.Lancamentos[0]));
}

// Many cost centres: the lines, written many a statement, are every centre's zeroing line and its
// destination line, in the order the transfer makes them, with their values and history.
TEST_F(TransferenciaDeSaldo, MuitosCentrosGravamCadaLinhaNaOrdem)
{
    executar(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb='S'"));
    ModuloDados->ReabrirParametrosEmpresa();
    executar(QStringLiteral("insert into LCBA2Hdr (Data, Tipo) values ('2025-03-12 00:00:00', 'Comum')"));
    const int numero = valor("select max(NUMLCT) from LCBA2Hdr").toInt();
    QStringList esperadas;
    // Every centre has its own amount, so a line paired with the wrong centre shows. The quarter
    // is exact in binary and prints as such, and the padded code, C01 to C40, sorts as text in the
    // same order as the numbers.
    for (int c = 1; c <= 40; ++c) {
        const QString centro = QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'));
        const double v = c + 0.25;
        executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, CONTACC) values "
                                "(%1, '3101', 'C', %2, 2, '%3'), (%1, '1101', 'D', %2, 2, null)")
                     .arg(numero)
                     .arg(v, 0, 'f', 2)
                     .arg(centro));
        // The expected pair for each centre is the zeroing line first, then its destination line,
        // with no totals gathered across centres.
        esperadas << QStringLiteral("3101 D %1 2 %2 Encerramento").arg(v).arg(centro) << QStringLiteral("2301 C %1 2 %2 Encerramento").arg(v).arg(centro);
    }
    auto p = parametros(QDate(2025, 3, 31));
    p.Historico = QStringLiteral("Encerramento");
    const auto r = ctb::TransferirSaldos(p, {});
    // Two entries again: the second holds what the fixture left without a centre, and only the
    // first is compared below.
    ASSERT_EQ(r.Lancamentos.size(), 2u);
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    // IDs follow insertion, so this order shows how the lines were written, which linhasDe would
    // hide.
    d.setSql(QStringLiteral("select A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, CONTACC, A02_HISTOR from LCBA2 where A02_NUMLCT=%1 order by ID")
                 .arg(r.Lancamentos[0]));
    d.open();
    QStringList escritas;
    for (d.first(); !d.eof(); d.next())
        escritas << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(d.field(0).asString().trimmed(), d.field(1).asString())
                        .arg(d.field(2).asFloat())
                        .arg(d.field(3).asInteger())
                        .arg(d.field(4).asString().trimmed(), d.field(5).asString().trimmed());
    EXPECT_EQ(escritas, esperadas);
}

TEST_F(TransferenciaDeSaldo, PorSCPUmLancamentoParaCadaUmaComSaldo)
{
    // Cost centres are turned off explicitly so that the split seen below comes from the SCP
    // alone.
    executar(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb='N', UsarSCPNaCtb='S'"));
    ModuloDados->ReabrirParametrosEmpresa();
    executar(QStringLiteral("insert into SCP (SCP, Nome) values (7, 'Parceria'), (8, 'Sem saldo')"));
    // The SCP sits on the entry's header, not on its lines, so one entry can serve only one of
    // them and the transfer needs a separate entry for each.
    executar(QStringLiteral("insert into LCBA2Hdr (Data, Tipo, SCP) values ('2025-03-12 00:00:00', 'Comum', 7)"));
    const int daSCP = valor("select max(NUMLCT) from LCBA2Hdr").toInt();
    executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values "
                            "(%1, '3101', 'C', 50, 2), (%1, '1101', 'D', 50, 2)")
                 .arg(daSCP));
    const auto r = ctb::TransferirSaldos(parametros(QDate(2025, 3, 31)), {});
    // One entry for SCP 7 and one for the lines without any; SCP 8 has no balance and adds none.
    ASSERT_EQ(r.Lancamentos.size(), 2u);
    EXPECT_EQ(linhasDe(r.Lancamentos[0]), (QStringList{QStringLiteral("2301 C 50 2"), QStringLiteral("3101 D 50 2")}));
    // The pointer comes from a temporary QByteArray, which lives until the end of the full
    // expression and so outlasts the call to valor.
    EXPECT_EQ(valor(QStringLiteral("select SCP from LCBA2Hdr where NUMLCT=%1").arg(r.Lancamentos[0]).toUtf8().constData()).toInt(), 7);
    EXPECT_TRUE(valor(QStringLiteral("select SCP from LCBA2Hdr where NUMLCT=%1").arg(r.Lancamentos[1]).toUtf8().constData()).isNull());
    EXPECT_EQ(linhasDe(r.Lancamentos[1]), (QStringList{QStringLiteral("2301 D 70 2"), QStringLiteral("3101 C 100 2"), QStringLiteral("3102 D 30 2")}));
    // The message gives the number of the entry without an SCP and only counts the others, here 1.
    EXPECT_EQ(r.Mensagem, QStringLiteral("Gerado o lançamentos número %1 e outro(s) 1 lançamento(s) para as SCP.").arg(r.Lancamentos[1]));
}

TEST_F(TransferenciaDeSaldo, FalhaOuCancelamentoNoMeioNaoDeixaNada)
{
    const QString antes = conteudo();
    // cancelled after the first origin line
    int linhas = 0;
    ctb::TAcompanhamentoDaTransferencia a;
    a.Linha = [&](const QString &) { ++linhas; };
    // Turns true once the first line has been reported, so the cancel arrives with the transfer
    // under way, not before it began.
    a.Cancelado = [&] { return linhas > 0; };
    // A cancel is told by the Cancelada flag in the result, not by an exception.
    EXPECT_TRUE(ctb::TransferirSaldos(parametros(QDate(2025, 3, 31)), a).Cancelada);
    EXPECT_EQ(conteudo(), antes);

    // Trigger syntax differs between the databases, so each gets its own text. The trigger refuses
    // only 3102, the second origin, so the failure comes after work has started. In SQLite,
    // RAISE(ABORT) undoes just the failing statement; whatever earlier ones wrote goes away only
    // if the transfer rolls back.
    ModuloDados->Empresa.executeNative(
        NoPostgres() ? QStringLiteral("CREATE FUNCTION falha_transferencia() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                      "IF new.\"A02_CODCTA\" = '3102' THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN new; END $$; "
                                      "CREATE TRIGGER falha_transferencia BEFORE INSERT ON \"LCBA2\" FOR EACH ROW EXECUTE FUNCTION falha_transferencia()")
                     : QStringLiteral("CREATE TRIGGER falha_transferencia BEFORE INSERT ON LCBA2 WHEN new.A02_CODCTA = '3102' BEGIN "
                                      "SELECT RAISE(ABORT, 'falha injetada'); END"));
    // Looks for the injected text inside the message, since the database or its driver may put
    // words around it.
    EXPECT_TRUE(erro([] { ctb::TransferirSaldos(parametros(QDate(2025, 3, 31)), {}); }).contains(QStringLiteral("falha injetada")));
    EXPECT_EQ(conteudo(), antes);
}

// From the menu: the dialog typed by keys, "Transferir" only once every field is filled, and the
// progress window listing the lines and telling the balance moved.
#include "Cb/plano/RegistroPlano.h"
#include "Cb/plano/TransferenciaContabil.h"
#include "support/JanelaConectada.h"

#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Uses a single plan from 2020 and one entry that leaves 3101 at 80 credit, so the dialog's run
// has one origin to list.
class JanelaTransferenciaContabil : public JanelaConectada {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        RegistrarPlanoDeContas();
        JanelaConectada::SetUp();
        RegistrarPlanoContabil();
        executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01 00:00:00', 'X.X.XX')"));
        executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                                "(1, '1101', 'Caixa', 'A', 'D'), (1, '3101', 'Receitas', 'A', 'C'), (1, '2301', 'Lucros', 'A', 'C'), "
                                "(1, '31', 'Resultado', 'S', 'C')"));
        executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo) values (1, '2025-03-10 00:00:00', 'Comum')"));
        executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values "
                                "(1, '3101', 'C', 80, 1), (1, '1101', 'D', 80, 1)"));
    }
    void TearDown() override
    {
        // The progress window outlives the dialog as a top-level window, so it is deleted here
        // before the data module and connection go. The list is returned by value, and deleting a
        // widget does not change what the loop walks.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TTransferenciaContabilEvolucao *>(w))
                delete e;
        LiberarMDConsultas();
        JanelaConectada::TearDown();
    }
};

}

TEST_F(JanelaTransferenciaContabil, DigitadaETransferidaPeloMenu)
{
    abrir();
    janela->SelecionarSistema(QStringLiteral("CD"));
    bool viu = false;
    // Takes the place of the user at a modal window: another kind of dialog is cancelled, and viu
    // records that the right one came. It must stay in scope until the menu item is triggered. The
    // checks inside are EXPECT, because ASSERT returns without a value and this lambda returns
    // int.
    ui::ScopedModalRunner executor{[&](QWidget *w) {
        auto *d = qobject_cast<TTransferenciaContabil *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        viu = true;
        d->show();
        d->activateWindow();
        // Focus and key events depend on the window being active, so typing waits for that.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_FALSE(d->btnTransferir->isEnabled());
        digitar(d->cbxFiltro->lineEdit(), QStringLiteral("31%"));
        digitar(d->edtDestino, QStringLiteral("2301"));
        // Moving the focus leaves the account field, and the lookup is checked only after that.
        d->edtData->setFocus();
        // the code typed shows the account's name in its lookup, among the working plan's analytic accounts
        EXPECT_EQ(d->cbxDestino->currentText(), QStringLiteral("Lucros"));
        // Resultado is account 31, a synthetic one, so it must not be on offer as a destination.
        EXPECT_EQ(d->cbxDestino->findText(QStringLiteral("Resultado")), -1);
        QTest::keyClicks(d->edtData, QStringLiteral("31032025"));
        // Filter, destination and date are filled by now; the empty history alone keeps the button
        // disabled.
        EXPECT_FALSE(d->btnTransferir->isEnabled());
        digitar(d->edtHistorico, QStringLiteral("Encerramento"));
        EXPECT_TRUE(d->btnTransferir->isEnabled());
        QTest::mouseClick(d->btnTransferir, Qt::LeftButton);
        return ui::modalResult(d);
    }};
    ASSERT_TRUE(item(QStringLiteral("imTransferenciaContas")));
    item(QStringLiteral("imTransferenciaContas"))->trigger();
    QApplication::processEvents();
    // Without this, a menu item that opened nothing would skip every check made inside the runner.
    ASSERT_TRUE(viu);
    TTransferenciaContabilEvolucao *evolucao = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TTransferenciaContabilEvolucao *>(w))
            evolucao = e;
    ASSERT_NE(evolucao, nullptr) << mostrado().toStdString();
    EXPECT_EQ(evolucao->windowTitle(), QStringLiteral("Transferência concluída"));
    ASSERT_EQ(evolucao->lstContas->count(), 1);
    EXPECT_EQ(evolucao->lstContas->item(0)->text(), QStringLiteral("Conta 3101 debitada em R$ 80,00"));
    const int numlct = valor(QStringLiteral("select max(NUMLCT) from LCBA2Hdr")).toInt();
    // The only origin is debited 80, so the message says DB, while the destination line checked
    // next is the matching credit.
    EXPECT_EQ(evolucao->lblFase->text(), QStringLiteral("Gerado lançamento número %1. O saldo transferido foi de R$ 80,00 DB").arg(numlct));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1 and A02_CODCTA='2301' and A02_D_C='C' and A02_VALOR=80").arg(numlct)).toInt(), 1);
    // The filter of the run is offered the next time.
    TTransferenciaContabil outro(janela.get());
    ASSERT_GE(outro.cbxFiltro->count(), 1);
    EXPECT_EQ(outro.cbxFiltro->itemText(0), QStringLiteral("31%"));
    // The earlier filter is only in the list; the field itself starts empty, so a past filter is
    // not applied unless chosen.
    EXPECT_TRUE(outro.cbxFiltro->currentText().isEmpty());
}
