// The item window and its frame: the execution of several items registered at once, a new item
// kept in memory until it is applied, the meter reactions of the execution and the frame's rules.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "fleet/Veiculo.h"
#include "fleet/execucao/EdicaoOSItem.h"
#include "fleet/execucao/OSItemGenerico.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The tests drive the item window against a real database: SQL writes the items, Preparar loads
// them or starts a new one, the test edits through the widgets or the window's dataset, and an
// apply writes them back. Each result is then read from the tables again and not taken from the
// window. Messages shown to the user gather in presenter, so an empty list there stands for a
// silent success. The tests share one machine, E1, and one order, whose number is in numos.
// Preparar comes before show in each test.
class ItemDaOS : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        // Without ModuloDados there is no database to fill, so the set-up stops here and numos
        // stays 0.
        if (!ModuloDados)
            return;
        CriarModuloVeiculo();
        // readings 1000, 1100 and 1150 on 01, 02 and 03/03/2026
        Maquina(QStringLiteral("E1"), 1, {1000, 1100, 1150});
        // The insert names no NUMOS, so the database numbers the order. The next line reads that
        // number back as the highest one, which holds only while nothing else adds orders in
        // between.
        Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC) values ('2026OF100001P', 'A', 'P', 'E1', '2026-03-01')"));
        numos = Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
    }
    // The vehicle module goes before the base fixture takes down what it was built on. Google Test
    // calls TearDown even after SetUp has returned early, so the release also runs when
    // CriarModuloVeiculo was not reached.
    void TearDown() override
    {
        LiberarModuloVeiculo();
        FrotaDaOS::TearDown();
    }
    void Opcao(const char *informar) { Sql(QStringLiteral("update PARFROTA set InformarHorimetroRealizacao = '%1'").arg(QLatin1String(informar))); }
    // `n` preventive items of the order due at 1000; their keys.
    QList<int> Itens(int n)
    {
        // The keys come back in item order: ids[0] is item 1 and ids[n - 1] is item n. ACUMINT
        // holds the due point of 1000, the value LeituraDaExecucao expects as the reading when the
        // option is "N".
        QList<int> ids;
        for (int i = 1; i <= n; ++i) {
            Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, HORAS, ACUMINT, STATUS) values "
                               "(%1, %2, 'LB01', 'P', 'L', 250, 1000, 'P')")
                    .arg(numos)
                    .arg(i));
            // The key is read straight after its own insert. Read once after the loop, the maximum
            // would give the last item only.
            ids << Valor(QStringLiteral("select max(ID_ITOSINTERNA) from ITOSINTERNASM")).toInt();
        }
        return ids;
    }
    // Sends real key events, so the box reacts as it does to a user. Selecting everything first
    // makes the text replace the old content; without it "1200" typed into a box holding 1150
    // would be joined to it.
    static void Digitar(QWidget *w, const QString &texto)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, texto);
    }
    // The current item done on 04/03/2026 at the reading 1200.
    static void Executar(db::Dataset &d)
    {
        // The order matters. Status and date alone already bring in the meter's last value, 1150
        // in LeituraDaExecucao, so the reading is set last and 1200 replaces it. It is also ahead
        // of 1150, hence not refused as behind the meter.
        d.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("R"));
        d.fieldByName(QStringLiteral("DATAREAL")).setValue(QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
        d.fieldByName(QStringLiteral("HorimetroReal")).setText(QStringLiteral("1200"));
    }
    // Asked after accepted and refused applies alike: both must end their transaction, or the next
    // write would join one left open.
    static bool EmTransacao() { return ModuloDados->Empresa.inTransaction(); }
    int numos = 0;
};

// Three items chosen and registered as executed on one date with the reading 1200: each gets
// "R", the date, the reading and its accumulated value, and the window closes after "OK".
TEST_F(ItemDaOS, ExecucaoDeTresItensDeUmaVez)
{
    Opcao("S");
    const QList<int> ids = Itens(3);
    // Closing may delete the window. A QPointer turns null when that happens, so the visibility
    // check below does not touch a dead object and the final delete does nothing.
    QPointer<TEdicaoOSItem> janela = new TEdicaoOSItem;
    // A key of 0 with a filled list registers the listed items together. The other tests use the
    // two remaining forms: a key with an empty list opens that item, and a key of 0 with an empty
    // list and a last argument of true starts a new one.
    janela->Preparar(numos, 0, ids, nullptr, nullptr, true, 1, false);
    janela->show();
    // Qt gives the keyboard focus only inside the active window. Without this, the setFocus in
    // Digitar would not move the focus from the date box to the reading box.
    QApplication::setActiveWindow(janela);
    EXPECT_EQ(janela->btnAplicar->text(), QStringLiteral("OK"));
    EXPECT_TRUE(janela->btnNovo->isHidden());
    EXPECT_TRUE(janela->btnAnterior->isHidden());
    EXPECT_EQ(janela->memDetalhes->toPlainText().section(u'\n', 0, 0), QStringLiteral("Itens:"));
    EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Ordem de Serviço 2026OF100001P (nº %1) para o equipamento E1 Máquina E1").arg(numos));

    TOSItemGenerico *f = janela->Frame;
    EXPECT_TRUE(f->pnlServico->isHidden()) << "only the execution shows";
    // The box is clicked before the date is typed because a date also marks a pending item as
    // done. Clicked afterwards, it would turn the item back to pending and clear the date, as
    // RegrasDoFrame shows.
    QTest::mouseClick(f->chbStatus, Qt::LeftButton);
    Digitar(f->edtDatareal, QStringLiteral("04/03/2026"));
    Digitar(f->edtHorimetroReal, QStringLiteral("1200"));
    QTest::mouseClick(janela->btnAplicar, Qt::LeftButton);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(janela.isNull() || !janela->isVisible()) << "closed after OK";
    EXPECT_FALSE(EmTransacao());
    db::Dataset itens;
    itens.setConnection(&ModuloDados->Empresa);
    itens.setSql(QStringLiteral("select * from ITOSINTERNASM where NUMOS = %1").arg(numos));
    itens.open();
    ASSERT_EQ(itens.recordCount(), 3);
    // What was typed once must reach all three rows, so each is checked and not just the first.
    // MARCREAL was never typed: it is derived from the reading and here comes to the same 1200.
    for (itens.first(); !itens.eof(); itens.next()) {
        EXPECT_EQ(itens.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("R"));
        EXPECT_EQ(itens.fieldByName(QStringLiteral("DATAREAL")).asDateTime().date(), QDate(2026, 3, 4));
        EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("HorimetroReal")).asFloat(), 1200);
        EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("MARCREAL")).asFloat(), 1200);
    }
    delete janela.data();
}

// A subassembly service done in the window moves its units through their history, by the
// service's kind: an exchange gives one "Estoque" row (the old unit, off the machine) and one
// "Veículo" row (the new one, on it); applying again adds nothing; reopening the service removes
// both rows and puts the units back. A service not on a subassembly moves nothing.
TEST_F(ItemDaOS, TrocaDeSubconjuntoNoHistorico)
{
    Opcao("S");
    Sql(QStringLiteral("insert into COMPARTSM (CODIGO, DESCRICAO, Tipo) values ('MOT', 'Motor', 'Controlado')"));
    Sql(QStringLiteral("insert into MODELOSUBCONJSM (CODIGO, DESCRICAO) values ('M1', 'Motor diesel')"));
    struct Caso {
        const char *servico, *emSubconjunto, *tipo;
        int estoque, veiculo;   // the rows written on doing it
    };
    // The two numbers say which half of an exchange the service performs. "T" takes the old unit
    // off and puts the new one on, 1 + 1 = 2 rows; "R" only takes off, "C" only puts on, and a
    // service not on a subassembly writes 0 rows whatever units its item names.
    const Caso casos[] = {
        {"TR01", "S", "T", 1, 1},
        {"RE01", "S", "R", 1, 0},
        {"CO01", "S", "C", 0, 1},
        {"RV02", "N", "", 0, 0},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.servico);
        ++n;
        Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo, ServicoEmSubconjunto, TipoDeServicoSubconjunto) values "
                              "('%1', 'Serviço %1', 'Revisão', '%2', '%3')")
                .arg(QLatin1String(c.servico), QLatin1String(c.emSubconjunto), QLatin1String(c.tipo)));
        // The counter n keeps the cases apart, as all of them share one order: case 2 works on
        // VELHO2, NOVO2 and item 2. A code starting with V is the old unit and begins on E1; the
        // new one begins on no machine.
        for (const QString &codigo : {QStringLiteral("VELHO%1").arg(n), QStringLiteral("NOVO%1").arg(n)})
            Sql(QString::fromUtf8("insert into SUBCONJSM (CODIGO, MODELO, COMPARTIMENTO, EQUIPAMENTO, LocalDeEstoque, MARCACUM, Situação) "
                                  "values ('%1', 'M1', 'MOT', %2, 'OF1', 120, 'Estoque')")
                    .arg(codigo, codigo.startsWith(u'V') ? QStringLiteral("'E1'") : QStringLiteral("null")));
        const int velho = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'VELHO%1'").arg(n)).toInt();
        const int novo = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'NOVO%1'").arg(n)).toInt();
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, STATUS, SUBCONJUNTO, NovoSubconjunto) values "
                           "(%1, %2, '%3', 'C', '1', 'P', %4, %5)")
                .arg(numos)
                .arg(n)
                .arg(QLatin1String(c.servico))
                .arg(velho)
                .arg(novo));
        const int item = Valor(QStringLiteral("select max(ID_ITOSINTERNA) from ITOSINTERNASM")).toInt();
        // A table name with its condition, in the form Contar takes. The checks below append
        // further conditions with " and ...", so the text must end inside an open where clause.
        const QString doItem = QStringLiteral("SubconjHis where ID_ITOSINTERNA = %1").arg(item);
        // A null machine reads as an empty text, so comparing with QString() means "on no
        // machine".
        const auto onde = [&](int id) { return Valor(QStringLiteral("select EQUIPAMENTO from SUBCONJSM where ID_SUBCONJ = %1").arg(id)).toString().trimmed(); };

        TEdicaoOSItem janela;
        janela.Preparar(numos, item, {}, nullptr, nullptr, false, 2, false);
        janela.show();
        TOSItemGenerico *f = janela.Frame;
        Executar(janela.qryItOSInternaSM);
        QTest::mouseClick(janela.btnAplicar, Qt::LeftButton);
        EXPECT_FALSE(EmTransacao());
        EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where ID_ITOSINTERNA = %1 and STATUS = 'R'").arg(item)), 1);
        // The total is checked as well as each kind of row. The two counts that follow would miss
        // an extra row with another operation or another unit; this one does not.
        EXPECT_EQ(Contar(doItem), c.estoque + c.veiculo);
        EXPECT_EQ(Contar(doItem + QString::fromUtf8(" and Operação = 'Estoque' and ID_SUBCONJ = %1 and Medidor = 1200 and Histórico = "
                                                     "'Remoção do equipamento E1 para estoque conforme OS:2026OF100001P'")
                             .arg(velho)),
                  c.estoque);
        EXPECT_EQ(Contar(doItem + QString::fromUtf8(" and Operação = 'Veículo' and ID_SUBCONJ = %1 and EQUIPAMENTO = 'E1' and Histórico = "
                                                     "'Montagem de subconjunto conforme OS:2026OF100001P'")
                             .arg(novo)),
                  c.veiculo);
        // The unit itself must agree with its history. For "R" the old unit leaves E1 and the new
        // one stays nowhere; for "C" the old one stays on E1 and the new one joins it.
        EXPECT_EQ(onde(velho), c.estoque ? QString() : QStringLiteral("E1"));
        EXPECT_EQ(onde(novo), c.veiculo ? QStringLiteral("E1") : QString());

        // applied again, still done: nothing more
        janela.qryItOSInternaSM.fieldByName(QString::fromUtf8("Observações")).setValue(QStringLiteral("de novo"));
        // The changed note gives this apply something to write, so a done item really is saved a
        // second time. The rows belong to the change from pending to done, not to each save of a
        // done item.
        janela.Aplicar();
        EXPECT_EQ(Contar(doItem), c.estoque + c.veiculo);

        // reopened: the rows go and the units are back where they were
        QTest::mouseClick(f->chbStatus, Qt::LeftButton);
        // The click above only changed the record in memory. It is this apply that stores "P",
        // deletes the history rows and moves the units back.
        janela.Aplicar();
        EXPECT_FALSE(EmTransacao());
        EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where ID_ITOSINTERNA = %1 and STATUS = 'P'").arg(item)), 1);
        EXPECT_EQ(Contar(doItem), 0);
        EXPECT_EQ(onde(velho), QStringLiteral("E1"));
        EXPECT_EQ(onde(novo), QString());
    }
    // The messages are not cleared between the cases, so one check here covers every apply of all
    // four.
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

// An exchange whose new unit is already on another machine is refused: the item, the history and
// both units stay as stored, the typed execution stays in the window, and no transaction is left.
TEST_F(ItemDaOS, TrocaRecusadaNaoGravaNada)
{
    Opcao("S");
    Maquina(QStringLiteral("E2"), 2, {500});
    Sql(QStringLiteral("insert into COMPARTSM (CODIGO, DESCRICAO, Tipo) values ('MOT', 'Motor', 'Controlado')"));
    Sql(QStringLiteral("insert into MODELOSUBCONJSM (CODIGO, DESCRICAO) values ('M1', 'Motor diesel')"));
    Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo, ServicoEmSubconjunto, TipoDeServicoSubconjunto) values "
                          "('TR01', 'Troca de motor', 'Revisão', 'S', 'T')"));
    // NOVO starts on E2, which is what makes the exchange impossible. VELHO is rightly on E1, so
    // its removal alone would have been acceptable.
    Sql(QString::fromUtf8("insert into SUBCONJSM (CODIGO, MODELO, COMPARTIMENTO, EQUIPAMENTO, LocalDeEstoque, MARCACUM, Situação) values "
                          "('VELHO', 'M1', 'MOT', 'E1', 'OF1', 120, 'Veículo'), ('NOVO', 'M1', 'MOT', 'E2', 'OF1', 80, 'Veículo')"));
    const int velho = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'VELHO'")).toInt();
    const int novo = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'NOVO'")).toInt();
    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, STATUS, SUBCONJUNTO, NovoSubconjunto) values "
                       "(%1, 1, 'TR01', 'C', '1', 'P', %2, %3)")
            .arg(numos)
            .arg(velho)
            .arg(novo));
    const int item = Valor(QStringLiteral("select max(ID_ITOSINTERNA) from ITOSINTERNASM")).toInt();
    TEdicaoOSItem janela;
    janela.Preparar(numos, item, {}, nullptr, nullptr, false, 2, false);
    janela.show();
    Executar(janela.qryItOSInternaSM);
    QTest::mouseClick(janela.btnAplicar, Qt::LeftButton);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("está colocado no equipamento E2"))) << presenter.texts().join(u'\n').toStdString();
    EXPECT_FALSE(EmTransacao());
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where ID_ITOSINTERNA = %1 and STATUS = 'P' and DATAREAL is null").arg(item)), 1);
    // No row at all, not even the "Estoque" row of the old unit: an exchange is written whole or
    // not at all. Half of it would leave E1 without an engine in the records.
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis")), 0);
    EXPECT_EQ(Valor(QStringLiteral("select EQUIPAMENTO from SUBCONJSM where ID_SUBCONJ = %1").arg(velho)).toString().trimmed(), QStringLiteral("E1"));
    EXPECT_EQ(Valor(QStringLiteral("select EQUIPAMENTO from SUBCONJSM where ID_SUBCONJ = %1").arg(novo)).toString().trimmed(), QStringLiteral("E2"));
    // The refusal undoes the database but not the window's record. That is why the second click
    // further down can succeed without anything being typed again.
    EXPECT_EQ(janela.qryItOSInternaSM.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("R")) << "what was typed stays";
    EXPECT_EQ(janela.qryItOSInternaSM.fieldByName(QStringLiteral("DATAREAL")).asDateTime().date(), QDate(2026, 3, 4));
    EXPECT_DOUBLE_EQ(janela.qryItOSInternaSM.fieldByName(QStringLiteral("HorimetroReal")).asFloat(), 1200);

    // once the unit is free the same apply goes through
    Sql(QStringLiteral("update SUBCONJSM set EQUIPAMENTO = null where ID_SUBCONJ = %1").arg(novo));
    // The two rows are the removal of VELHO and the fitting of NOVO. Both carry the reading 1200
    // that was entered before the refusal.
    QTest::mouseClick(janela.btnAplicar, Qt::LeftButton);
    EXPECT_EQ(Contar(QString::fromUtf8("SubconjHis where ID_ITOSINTERNA = %1 and Medidor = 1200").arg(item)), 2);
}

// A new item applied already done removes its unit under the key the database gave it.
TEST_F(ItemDaOS, NovoItemFeitoRetiraOSubconjunto)
{
    Opcao("S");
    Sql(QStringLiteral("insert into COMPARTSM (CODIGO, DESCRICAO, Tipo) values ('MOT', 'Motor', 'Controlado')"));
    Sql(QStringLiteral("insert into MODELOSUBCONJSM (CODIGO, DESCRICAO) values ('M1', 'Motor diesel')"));
    Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo, ServicoEmSubconjunto, TipoDeServicoSubconjunto) values "
                          "('RE01', 'Retirada de motor', 'Revisão', 'S', 'R')"));
    Sql(QString::fromUtf8("insert into SUBCONJSM (CODIGO, MODELO, COMPARTIMENTO, EQUIPAMENTO, LocalDeEstoque, MARCACUM, Situação) values "
                          "('VELHO', 'M1', 'MOT', 'E1', 'OF1', 120, 'Veículo')"));
    const int velho = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'VELHO'")).toInt();
    TEdicaoOSItem janela;
    janela.Preparar(numos, 0, {}, nullptr, nullptr, false, 2, true);
    janela.show();
    db::Dataset &d = janela.qryItOSInternaSM;
    d.fieldByName(QStringLiteral("CODSERVICO")).setValue(QStringLiteral("RE01"));
    d.fieldByName(QStringLiteral("SUBCONJUNTO")).setValue(velho);
    Executar(d);
    janela.btnAplicar->click();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    // The item has no key in the database until the apply inserts it, so the key can be read only
    // now. The history row must carry this one.
    const int item = Valor(QStringLiteral("select max(ID_ITOSINTERNA) from ITOSINTERNASM")).toInt();
    EXPECT_EQ(Contar(QString::fromUtf8("SubconjHis where ID_ITOSINTERNA = %1 and ID_SUBCONJ = %2 and Operação = 'Estoque'").arg(item).arg(velho)), 1);
    // Counting the whole table rules out a second row left under some provisional key, which the
    // check above would not see.
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis")), 1);
    EXPECT_TRUE(Valor(QStringLiteral("select EQUIPAMENTO from SUBCONJSM where ID_SUBCONJ = %1").arg(velho)).toString().trimmed().isEmpty());
}

// "Realizada em:" unchecked on several items clears their execution on every one of them.
TEST_F(ItemDaOS, NaoExecutadoLimpaOsItens)
{
    const QList<int> ids = Itens(2);
    // No condition is needed, as the table holds only the two items just made. Both are stored as
    // done, so the box opens checked and a single click unchecks it.
    Sql(QStringLiteral("update ITOSINTERNASM set STATUS = 'R', DATAREAL = '2026-03-02', MARCREAL = 1100, HorimetroReal = 1100"));
    TEdicaoOSItem janela;
    janela.Preparar(numos, 0, ids, nullptr, nullptr, true, 1, false);
    janela.show();
    QTest::mouseClick(janela.Frame->chbStatus, Qt::LeftButton);
    janela.Aplicar();
    // With several items the reading is cleared too. For a single item RegrasDoFrame expects the
    // opposite: HorimetroReal stays in the record after the box is unchecked.
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where STATUS = 'P' and DATAREAL is null and MARCREAL is null and HorimetroReal is null")), 2);
}

// A new item lives in memory: applied without a service it is refused and nothing is written,
// "Fechar" drops it, and no transaction is open meanwhile. Applied with its service it is item 1,
// pending and preventive (corrective from the corrective editor).
TEST_F(ItemDaOS, NovoItemNaMemoria)
{
    struct Caso {
        int tipoDeOS;
        const char *tipo;
    };
    for (const Caso &c : {Caso{1, "P"}, Caso{2, "C"}}) {
        SCOPED_TRACE(c.tipoDeOS);
        // The first case leaves its applied item behind. Without this delete the second case would
        // no longer start from an empty order, and its new item could not be number 1.
        Sql(QStringLiteral("delete from ITOSINTERNASM"));
        {
            QPointer<TEdicaoOSItem> janela = new TEdicaoOSItem;
            janela->Preparar(numos, 0, {}, nullptr, nullptr, false, c.tipoDeOS, true);
            janela->show();
            // Number and type are filled in as soon as the window is up, before any row exists in
            // the table.
            EXPECT_EQ(janela->qryItOSInternaSM.fieldByName(QStringLiteral("ITEM")).asInteger(), 1);
            EXPECT_EQ(janela->qryItOSInternaSM.fieldByName(QStringLiteral("TIPOITEMOS")).asString(), QStringLiteral("1"));
            EXPECT_FALSE(EmTransacao()) << "no transaction while the window is open";
            janela->btnAplicar->click();
            // value(0) gives an empty text when there is no message, so a missing refusal fails
            // the comparison and does not read past the end of the list.
            EXPECT_EQ(presenter.texts().value(0), QString::fromUtf8("Não foi informado o código do serviço."));
            // Cleared so that the check on the second window sees only that window's messages.
            presenter.shown.clear();
            EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM")), 0) << "nothing written";
            EXPECT_FALSE(EmTransacao());
            janela->btnFechar->click();
            EXPECT_TRUE(janela.isNull() || !janela->isVisible());
            delete janela.data();
            EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM")), 0) << "Fechar removed the unapplied item";
        }
        TEdicaoOSItem janela;
        janela.Preparar(numos, 0, {}, nullptr, nullptr, false, c.tipoDeOS, true);
        janela.show();
        Digitar(janela.Frame->edtCodServico, QStringLiteral("RV01"));
        janela.btnAplicar->click();
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_FALSE(janela.btnAplicar->isEnabled());
        // The item number is cast to text so that + joins the columns and does not add them. The
        // expected results are "1PP1RV01" for the preventive editor and "1PC1RV01" for the
        // corrective one: item 1, status P, kind, type 1, service.
        EXPECT_EQ(Valor(QStringLiteral("select cast(ITEM as varchar(5)) + STATUS + TIPO + TIPOITEMOS + CODSERVICO from ITOSINTERNASM where NUMOS = %1").arg(numos))
                      .toString(),
                  QStringLiteral("1P") + QLatin1String(c.tipo) + QStringLiteral("1RV01"));
        EXPECT_FALSE(EmTransacao());
    }
}

// The reading of an execution: with the option "N" a preventive item without subassembly is done
// at its due point; with "S" the reading is typed and one behind the meter at that date is
// refused; a reading of 0 never passes.
TEST_F(ItemDaOS, LeituraDaExecucao)
{
    const int id = Itens(1).first();
    struct Caso {
        const char *opcao;
        const char *leitura;  // typed after the date; empty: none typed
        double marcReal;
        const char *mensagem;
    };
    // The meter stood at 1150 on 03/03, the last reading before the execution on 04/03. So 1160
    // passes, while 1120 and 0 are refused and leave the 1150 that the date had brought in. With
    // "N" the meter is not asked and the due point of 1000 is used.
    const Caso casos[] = {
        {"N", "", 1000, ""},
        {"S", "", 1150, ""},
        {"S", "1160", 1160, ""},
        {"S", "1120", 1150, "Equipamento já evoluiu até 1150 nesta data, portanto a marcação de 1120 é irregular."},
        {"S", "0", 1150, "Marcação não pode ficar em branco"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.opcao) + "/" + c.leitura);
        Opcao(c.opcao);
        presenter.shown.clear();
        TEdicaoOSItem janela;
        janela.Preparar(numos, id, {}, nullptr, nullptr, false, 1, false);
        janela.show();
        db::Dataset &d = janela.qryItOSInternaSM;
        d.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("R"));
        d.fieldByName(QStringLiteral("DATAREAL")).setValue(QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
        if (*c.leitura) {
            try {
                // A refusal may come as an exception or as a message already shown. The handler
                // adds the exception's text to the presenter, so one comparison below covers both
                // ways.
                d.fieldByName(QStringLiteral("HorimetroReal")).setText(QString::fromLatin1(c.leitura));
            } catch (const EErro &e) {
                presenter.shown.push_back({});
                presenter.shown.back().message.text = e.Mensagem();
            }
        }
        EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("MARCREAL")).asFloat(), c.marcReal);
        EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("HorimetroReal")).asFloat(), c.marcReal);
        // The whole joined text is compared: an empty expectation means no message at all, and a
        // refusal reported twice would fail.
        EXPECT_EQ(presenter.texts().join(u'\n'), QString::fromUtf8(c.mensagem));
        // Closed without applying, so the stored item stays pending and the next case can open the
        // same one again. The count after the loop confirms it.
        janela.btnFechar->click();
    }
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where STATUS = 'P' and DATAREAL is null")), 1) << "nothing applied";
}

// The frame: an item names a compartment or a subassembly, not both; a date typed marks a
// pending item done; unchecking "Realizada em:" returns it to pending keeping the reading.
TEST_F(ItemDaOS, RegrasDoFrame)
{
    const int id = Itens(1).first();
    TEdicaoOSItem janela;
    janela.Preparar(numos, id, {}, nullptr, nullptr, false, 1, false);
    janela.show();
    TOSItemGenerico *f = janela.Frame;
    db::Dataset &d = janela.qryItOSInternaSM;
    EXPECT_EQ(f->DefinirModo(), QString::fromUtf8("genérica"));
    d.fieldByName(QStringLiteral("COMPARTIMENTO")).setValue(QStringLiteral("MOT"));
    EXPECT_EQ(f->edtModo->currentText(), QStringLiteral("em compartimento"));
    EXPECT_TRUE(f->pnlCompartimento->isVisible());
    // The test writes no unit 7. The rule looks only at which of the two fields was set last, and
    // nothing here is applied.
    d.fieldByName(QStringLiteral("SUBCONJUNTO")).setValue(7);
    EXPECT_TRUE(d.fieldByName(QStringLiteral("COMPARTIMENTO")).isNull());
    EXPECT_EQ(f->edtModo->currentText(), QStringLiteral("em subconjunto"));
    // Set the other way round to show that the rule works in both directions: the field set last
    // wins and empties the other.
    d.fieldByName(QStringLiteral("COMPARTIMENTO")).setValue(QStringLiteral("MOT"));
    EXPECT_TRUE(d.fieldByName(QStringLiteral("SUBCONJUNTO")).isNull());

    Opcao("S");
    // The date alone turns the status to "R" and, with the option "S", brings in the reading 1150
    // that the last check of this test finds kept.
    d.fieldByName(QStringLiteral("DATAREAL")).setValue(QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    EXPECT_EQ(d.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("R"));
    d.fieldByName(QStringLiteral("MEDICAO")).setValue(3.5);
    d.fieldByName(QStringLiteral("RESULTADO")).setValue(QStringLiteral("VERDE"));
    QTest::mouseClick(f->chbStatus, Qt::LeftButton);
    EXPECT_EQ(d.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("P"));
    for (const char *c : {"DATAREAL", "MARCREAL", "MEDICAO", "RESULTADO", "Executor"})
        EXPECT_TRUE(d.fieldByName(QString::fromLatin1(c)).isNull()) << c;
    EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("HorimetroReal")).asFloat(), 1150) << "the reading is kept";
}

// A measured service shows its range and the previous measurement of the compartment, and no
// classification; an item without a service group (as generated) still finds its service.
TEST_F(ItemDaOS, ServicoDeMedicao)
{
    Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo, GrupoServ) values ('ME01', 'Folga', 'Medição', 'G1')"));
    Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC) values ('2026OF100000P', 'A', 'P', 'E1', '2026-02-01')"));
    // The earlier measurement sits in an order dated a month before, though that order was
    // inserted later and so has the higher NUMOS. The subquery relies on this to pick it.
    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, STATUS, COMPARTIMENTO, MEDICAO, DATAREAL) values "
                       "((select max(NUMOS) from OSINTERNASM), 1, 'ME01', 'P', 'R', 'MOT', 7.5, '2026-02-01')"));
    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, STATUS, COMPARTIMENTO) values (%1, 1, 'ME01', 'P', 'L', 'P', 'MOT')")
            .arg(numos));
    const int id = Valor(QStringLiteral("select max(ID_ITOSINTERNA) from ITOSINTERNASM")).toInt();
    TEdicaoOSItem janela;
    janela.Preparar(numos, id, {}, nullptr, nullptr, false, 1, false);
    janela.show();
    TOSItemGenerico *f = janela.Frame;
    EXPECT_FALSE(f->grpFaixa->isHidden()) << "the range of a measurement";
    EXPECT_FALSE(f->edtMedicao->isHidden());
    EXPECT_TRUE(f->edtResultado->isHidden()) << "no classification for a measurement";
    // Only the first digit of 7.5 is checked, which leaves the rest of the label's format free.
    EXPECT_TRUE(f->lblMedicaoAnterior->text().startsWith(u'7')) << f->lblMedicaoAnterior->text().toStdString();

    // the measurement shows the decimals it has (four at most), in thousands
    struct Caso {
        double valor;
        const char *texto;
    };
    // Decimals follow the value: 2 shows none, 0.25 shows two, and 3.14159 is rounded at the
    // fourth to 3,1416. The point separates thousands and the comma decimals.
    for (const Caso &c : {Caso{1234.5, "1.234,5"}, Caso{2, "2"}, Caso{0.25, "0,25"}, Caso{3.14159, "3,1416"}}) {
        janela.qryItOSInternaSM.edit();
        janela.qryItOSInternaSM.fieldByName(QStringLiteral("MEDICAO")).setValue(c.valor);
        EXPECT_EQ(f->edtMedicao->text(), QString::fromUtf8(c.texto)) << c.valor;
    }
}

// Several items: the track bar walks them ("2/5" on the second of five); one alone hides it.
// After an apply the caller's rows are read again on the row it showed.
TEST_F(ItemDaOS, NavegacaoEAtualizacaoDoChamador)
{
    const QList<int> ids = Itens(5);
    db::Dataset doChamador;
    doChamador.setConnection(&ModuloDados->Empresa);
    doChamador.setSql(QStringLiteral("select * from ITOSINTERNASM where NUMOS = %1 order by ITEM").arg(numos));
    doChamador.open();
    // The caller stands on item 4 while the window opens on item 1 and edits item 2. Three
    // different rows make it plain that the refresh returns to the caller's own row, not the
    // window's.
    doChamador.locate(QStringLiteral("ID_ITOSINTERNA"), ids[3]);
    // Declared before the window, as doChamador is, so both outlive it: locals are destroyed in
    // reverse order and the window holds pointers to them.
    QWidget chamador;
    TEdicaoOSItem janela;
    janela.Preparar(numos, ids[0], {}, &chamador, &doChamador, false, 1, false);
    janela.show();
    EXPECT_TRUE(janela.trbItens->isVisible());
    // Only one key was passed, yet the bar counts all five items of the order. Its positions start
    // at 1, so position 2 is item 2.
    EXPECT_EQ(janela.trbItens->maximum(), 5);
    janela.trbItens->setValue(2);
    EXPECT_EQ(janela.toolTip(), QStringLiteral("2/5"));
    EXPECT_EQ(janela.qryItOSInternaSM.fieldByName(QStringLiteral("ITEM")).asInteger(), 2);
    janela.qryItOSInternaSM.fieldByName(QStringLiteral("SERVICO")).setValue(QStringLiteral("ver a correia"));
    janela.Aplicar();
    EXPECT_EQ(doChamador.fieldByName(QStringLiteral("ID_ITOSINTERNA")).asInteger(), ids[3]) << "on the same row";
    // lookup reads the caller's dataset without moving it. Finding the new text there proves that
    // the rows were fetched again after the apply.
    EXPECT_EQ(doChamador.lookup(QStringLiteral("ITEM"), 2, QStringLiteral("SERVICO")).toString(), QStringLiteral("ver a correia"));

    Sql(QStringLiteral("delete from ITOSINTERNASM where ITEM > 1"));
    TEdicaoOSItem so;
    so.Preparar(numos, ids[0], {}, nullptr, nullptr, false, 1, false);
    so.show();
    EXPECT_FALSE(so.trbItens->isVisible());
    EXPECT_FALSE(so.btnAnterior->isVisible());
}

// The classification list of a service: names apart by commas or blanks, quoted ones whole,
// each with its colour in the stored form.
TEST(ClassificacoesDoServico, NomesECores)
{
    struct Caso {
        const char *resultado;
        QStringList itens;
    };
    // Colours are written with blue first and red last: VERMELHO gives 0000FF and azul FF0000.
    // Letter case does not matter for the colour but is kept in the name. A hyphen does not split
    // a name, quotes hold "muito alto" together, and that name, which is no colour, gets 000000.
    const Caso casos[] = {
        {"verde, laranja", {QStringLiteral("verde=00FF00"), QStringLiteral("laranja=00A5FF")}},
        {"VERMELHO,azul amarelo", {QStringLiteral("VERMELHO=0000FF"), QStringLiteral("azul=FF0000"), QStringLiteral("amarelo=00FFFF")}},
        {"Verde-Amarelo \"muito alto\"", {QStringLiteral("Verde-Amarelo=008080"), QStringLiteral("muito alto=000000")}},
        {"", {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PreencherClassificacoes(QString::fromUtf8(c.resultado)), c.itens) << c.resultado;
}

}

// The remarks hold no more than the column: one character past it names the size. The due
// value sits in "Previsão para execução", which a corrective item does not show.
TEST_F(ItemDaOS, ObservacaoEPrevisao)
{
    const int id = Itens(1).first();
    TEdicaoOSItem janela;
    janela.Preparar(numos, id, {}, nullptr, nullptr, false, 1, false);
    janela.show();
    TOSItemGenerico *f = janela.Frame;
    EXPECT_EQ(f->grpPrevisao->title(), QString::fromUtf8("Previsão para execução"));
    EXPECT_TRUE(f->grpPrevisao->isAncestorOf(f->edtAcumInt));

    // The limit is taken from the field, so the test follows the column if its size changes. For a
    // column of 100, the 100 letters set below fit and the typed one is the 101st.
    const int tamanho = janela.qryItOSInternaSM.fieldByName(QStringLiteral("SERVICO")).size();
    ASSERT_GT(tamanho, 0);
    f->edtObservacao->setFocus();
    f->edtObservacao->setPlainText(QString(tamanho, u'a'));
    EXPECT_TRUE(presenter.texts().isEmpty()) << "the whole column fits";
    // setPlainText leaves the cursor at the start; this moves it so that the key adds its letter
    // after the last one.
    f->edtObservacao->moveCursor(QTextCursor::End);
    QTest::keyClick(f->edtObservacao, Qt::Key_B);
    EXPECT_EQ(presenter.texts().value(0), QString::fromUtf8("Observação só pode ter %1 caracteres").arg(tamanho));

    EXPECT_FALSE(f->grpPrevisao->isHidden()) << "a planned item shows it";

    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, STATUS) values (%1, 2, 'LB01', 'C', '1', 'P')").arg(numos));
    TEdicaoOSItem corretivo;
    // The order kind passed is still 1, as for the planned item above, so it is the item's own
    // data and not the editor it was opened from that hides the due value.
    corretivo.Preparar(numos, Valor(QStringLiteral("select max(ID_ITOSINTERNA) from ITOSINTERNASM")).toInt(), {}, nullptr, nullptr, false, 1, false);
    corretivo.show();
    EXPECT_TRUE(corretivo.Frame->grpPrevisao->isHidden()) << "a corrective item has no due value";
}
