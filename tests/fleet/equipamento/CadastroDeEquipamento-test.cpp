// The equipment register and its new-machine dialog on a real company database (SQLite, and
// PostgreSQL in the _postgres run).
#include "fleet/equipamento/ConfiguracaoDePneus.h"
#include "fleet/equipamento/EdicaoEquipamento.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the equipment and vehicle windows through their own controls and datasets, then reads the
// tables back with SQL to see what a save really stored. SetUp connects the company database and
// registers four models; Sql, Valor and Contar reach the tables directly, around the windows.
// Incluir types and saves a new machine while a modal runner answers the new-machine dialog from a
// NoDialogo, which also carries back what the dialog showed. Messages gather in the presenter, so
// a test clears it before the step whose messages it judges. The tyre layout test at the end uses
// neither this fixture nor a database.
class CadastroDeEquipamento : public ModuloConectado {
protected:
    // Adds the four models the tests refer to by code. Their maintenance sequences differ on
    // purpose: null, 'Hora', 'Dias' and '10000 km' lead to the stored unit codes S, H, D and K.
    void SetUp() override
    {
        // Registered before the base SetUp, so the numbering procedures are already known when the
        // base class prepares the connection.
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
        // No module means there was no server to connect to. The skip has to come before the
        // insert below, because Sql dereferences ModuloDados; a skip in SetUp also keeps the test
        // body from running.
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        Sql(QString::fromUtf8("insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values "
                              "('SEM', 'Reboque', 'S', null), ('CAT', 'Carregadeira', 'S', 'Hora'), ('GER', 'Gerador', 'S', 'Dias'), "
                              "('CAM', 'Caminhão', 'S', '10000 km')"));
    }
    // Runs one statement straight on the company connection, past the windows and their checks.
    // Tests use it to prepare rows and to act as another workstation. ModuloDados must not be
    // null, which SetUp makes sure of.
    void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The argument is what follows "from": a table name, with or without a where clause. "EQUIPSM
    // where PREFIXO = 'CR-30'" becomes "select count(*) from EQUIPSM where PREFIXO = 'CR-30'".
    int Contar(const QString &sql) { return Valor(QStringLiteral("select count(*) from ") + sql).toInt(); }

    // What the operator does in the dialog, and what it showed when it opened.
    struct NoDialogo {
        // Answers to type. The defaults describe a machine at 900 whose last maintenance was at 0,
        // which the dialog accepts, so a test sets only the value it is about.
        double acumulado = 900, marcacao = 900, acBase = 0;
        bool semManutencao = false;
        QString unidade;
        // Filled in by Incluir. It stays at -1 when the dialog hides its meter group, a value no
        // real capacity can have.
        double capacidade = -1;
        // Counts the times the dialog was opened. It is not reset between calls, so a NoDialogo
        // passed to several Incluir calls adds them up.
        int vezes = 0;
    };

    // A new equipment typed and saved; the dialog is answered by `dialogo`, OK pressed, and when
    // it refuses and `corrigir` is given, corrected and OK pressed again.
    std::unique_ptr<TEdicaoEquipamento> Incluir(int numero, const QString &prefixo, const QString &modelo, NoDialogo &dialogo,
                                                std::function<void(TEdicaoEquipamentoNovo &)> corrigir = {})
    {
        // Answers modal windows while this object lives, that is until Incluir returns. A dialog
        // opened later through the returned window is not answered here. The lambda holds dialogo
        // and corrigir by reference, which is enough because both outlive the runner.
        ui::ScopedModalRunner runner([&](QWidget *w) {
            auto *d = qobject_cast<TEdicaoEquipamentoNovo *>(w);
            // A modal window of another kind is cancelled, so it can't be taken for the
            // new-machine dialog or counted in vezes.
            if (!d)
                return int(ui::ModalResult::Cancel);
            ++dialogo.vezes;
            // The unit and the capacity are read before anything is typed, so they are what the
            // dialog worked out from the model by itself.
            dialogo.unidade = d->edtUnidadedomedidor->currentText();
            // isHidden() tells whether the group itself was hidden. isVisible() would also be
            // false whenever the dialog is not on the screen, and so could not tell a machine
            // without a meter from one with it.
            dialogo.capacidade = d->gbxMedidor->isHidden() ? -1 : d->edtCapacidadeMedidor->value();
            d->edtData->setDate(QDate(2024, 3, 1));
            d->edtAcumulado->setValue(dialogo.acumulado);
            d->edtMarcacao->setValue(dialogo.marcacao);
            d->edtAcBase->setValue(dialogo.acBase);
            // Chosen after the base value is set, because entering a value in edtAcBase selects
            // the other answer again. In the reverse order the choice could be undone.
            if (dialogo.semManutencao)
                d->rbtSemManutencao->setChecked(true);
            // Sets a known result before OK is pressed. When the dialog refuses, nothing changes
            // it to Ok, so the comparison below can tell a refusal from an acceptance.
            d->setResult(int(ui::ModalResult::Cancel));
            d->btnOk->click();
            // Only one correction is tried. If the second OK is refused too, the result stays at
            // Cancel and the runner returns that to the window.
            if (d->result() != int(ui::ModalResult::Ok) && corrigir) {
                corrigir(*d);
                d->btnOk->click();
            }
            return d->result();
        });
        // The second argument opens the window with its maintenance tab; with false the tab is
        // hidden.
        auto janela = std::make_unique<TEdicaoEquipamento>(nullptr, true);
        janela->btnIncluir->click();
        // The number goes to both the key control and the field, since setting the text from code
        // is not the same as an operator typing it and leaving the control.
        janela->edtVeiculo->setText(QString::number(numero));
        janela->TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).setValue(numero);
        janela->TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Máquina %1").arg(numero));
        janela->TabelaEdicao.fieldByName(QStringLiteral("MODELO")).setValue(modelo);
        // The maintenance dataset may already have a row after btnIncluir, so one is appended only
        // when there is none; a second append would start another row for the same machine.
        if (janela->qryEQUIPSM.isEmpty())
            janela->qryEQUIPSM.append();
        janela->qryEQUIPSM.fieldByName(QStringLiteral("PREFIXO")).setValue(prefixo);
        // The values were put into the fields by code, so the button is enabled by hand: click()
        // on a disabled button does nothing, and the test would then look at a save that did not
        // happen.
        janela->btnAplicar->setEnabled(true);
        janela->btnAplicar->click();
        // The window is returned whether or not the save succeeded. Callers find out from the
        // tables and the presenter, not from the return value.
        return janela;
    }
};

// The unit and the first meter follow the model's maintenance sequence.
TEST_F(CadastroDeEquipamento, UnidadeEMedidorInicialPeloModelo)
{
    // One model with what must follow from it: the text shown in the dialog's unit combo, the
    // one-letter code stored on the vehicle, and the meter capacity offered, -1 standing for a
    // hidden meter group.
    struct Caso {
        const char *modelo, *unidadeMostrada, *codigo;
        double capacidade;
    };
    const Caso casos[] = {
        {"SEM", "Sem medidor", "S", -1},
        {"CAT", "Hora", "H", 99999.99},
        {"GER", "Dias", "D", 9999999},
        {"CAM", "Km", "K", 999999.99},
    };
    int numero = 10;
    // Each model gets a machine of its own, 11 to 14 with prefixes EQ-11 to EQ-14, so the queries
    // by number below can't pick up a row from an earlier case.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modelo);
        ++numero;
        NoDialogo dialogo;
        // Given for the machine without a meter as well, so that case also shows that the value
        // typed is dropped and not stored.
        dialogo.acBase = 400;
        auto janela = Incluir(numero, QStringLiteral("EQ-%1").arg(numero), QString::fromLatin1(c.modelo), dialogo);
        EXPECT_EQ(dialogo.vezes, 1);
        EXPECT_EQ(dialogo.unidade, QString::fromUtf8(c.unidadeMostrada));
        EXPECT_DOUBLE_EQ(dialogo.capacidade, c.capacidade);
        const QString v = QString::number(numero);
        EXPECT_EQ(Valor(QString::fromUtf8("select UnidadeMedidor from Veículo where Veículo = ") + v).toString(), QString::fromLatin1(c.codigo))
            << presenter.texts().join(u'\n').toStdString();
        // the model is kept on both rows
        EXPECT_EQ(Valor(QString::fromUtf8("select MODELO from EQUIPSM where Veículo = ") + v).toString(), QString::fromLatin1(c.modelo));
        const int leituras = Contar(QString::fromUtf8("RegMarcV where Veículo = ") + v);
        // Without a meter there is nothing to read or to refer to: no reading row, and both
        // references null although 400 was set in the dialog. The model check above has already
        // found the EQUIPSM row, so the nulls are real columns and not a missing row.
        if (QLatin1String(c.codigo) == QLatin1String("S")) {
            EXPECT_EQ(leituras, 0) << "no reading for a machine without a meter";
            EXPECT_TRUE(Valor(QString::fromUtf8("select AcBase from EQUIPSM where Veículo = ") + v).isNull());
            EXPECT_TRUE(Valor(QString::fromUtf8("select AcRef from EQUIPSM where Veículo = ") + v).isNull());
            continue;
        }
        // Stops the test here when it fails: the subquery in medidor compares with a single
        // Id_Tabela, and the reads that follow rely on there being exactly one reading.
        ASSERT_EQ(leituras, 1);
        EXPECT_EQ(Valor(QString::fromUtf8("select Operação from RegMarcV where Veículo = ") + v).toString(), QString::fromUtf8("Marcação inicial"));
        EXPECT_EQ(Valor(QString::fromUtf8("select Tabela from RegMarcV where Veículo = ") + v).toString(), QStringLiteral("TROCAMARCADOR"));
        // A table name with its where clause, usable both in Contar and after "select X from ". It
        // follows the link from the reading to its meter record: the reading's Tabela names
        // TROCAMARCADOR and its Id_Tabela holds the key there.
        const QString medidor = QString::fromUtf8("TROCAMARCADOR where Id_TrocaMarcador = (select Id_Tabela from RegMarcV where Veículo = %1)").arg(numero);
        ASSERT_EQ(Contar(medidor), 1);
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select CapacidadeMedidor from ") + medidor).toDouble(), c.capacidade);
        // The first meter replaces no other, so the previous reading is null and not 0.
        EXPECT_TRUE(Valor(QStringLiteral("select MARCANT from ") + medidor).isNull());
        EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Acumulado from RegMarcV where Veículo = ") + v).toDouble(), 900);
        // The last maintenance typed in the dialog, 400, goes to both references, while the
        // reading keeps the accumulated 900. Using two different numbers shows that they are not
        // mixed up.
        EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select AcBase from EQUIPSM where Veículo = ") + v).toDouble(), 400);
        EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select AcRef from EQUIPSM where Veículo = ") + v).toDouble(), 400);
    }
    // One meter record for each of the H, D and K machines and none for the S one. Counting the
    // whole table also catches a stray record that no reading points to.
    EXPECT_EQ(Contar(QStringLiteral("TROCAMARCADOR")), 3);
}

// A last maintenance beyond the machine's accumulated value is refused in the dialog, which stays
// open; the same value as the accumulated one passes.
TEST_F(CadastroDeEquipamento, UltimaManutencaoAlemDoAcumuladoRecusada)
{
    NoDialogo dialogo;
    // Above the default accumulated value of 900, so the first OK is refused. The correction then
    // types 900, the highest value that is accepted.
    dialogo.acBase = 1000;
    bool recusou = false;
    // Incluir calls this only when the first OK did not end in Ok, so recusou turning true is
    // itself the proof that the dialog refused. Without a refusal the lambda is not run and the
    // flag stays false.
    auto janela = Incluir(20, QStringLiteral("CR-20"), QStringLiteral("CAT"), dialogo, [&](TEdicaoEquipamentoNovo &d) {
        recusou = d.isVisible() || d.result() != int(ui::ModalResult::Ok);
        d.edtAcBase->setValue(900);
    });
    EXPECT_TRUE(recusou);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(
        QString::fromUtf8("A última manutenção não pode ter sido realizada com um acumulado maior que o atual")))
        << presenter.texts().join(u'\n').toStdString();
    // The stored value is the corrected one, not the refused 1000.
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select AcBase from EQUIPSM where Veículo = 20")).toDouble(), 900);
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select AcRef from EQUIPSM where Veículo = 20")).toDouble(), 900);

    // never maintained: the references are left as they were, and typing a value chooses the first answer again
    NoDialogo sem;
    sem.semManutencao = true;
    auto outra = Incluir(21, QStringLiteral("CR-21"), QStringLiteral("CAT"), sem);
    // A single count asks for the row and for both nulls at once. Two separate null checks would
    // also pass if the machine had not been saved at all.
    EXPECT_EQ(Contar(QString::fromUtf8("EQUIPSM where Veículo = 21 and AcBase is null and AcRef is null")), 1)
        << presenter.texts().join(u'\n').toStdString();
    // Built directly and not shown, since only the way its controls act on each other is of
    // interest: a value in edtAcBase must select the "last maintenance" answer even after "no
    // maintenance" was chosen.
    TEdicaoEquipamentoNovo d;
    d.rbtSemManutencao->setChecked(true);
    d.edtAcBase->setValue(5);
    EXPECT_TRUE(d.rbtUltimaManutencao->isChecked());
}

// The equipment code names the machine everywhere: a second machine with it is refused, and a
// save without one is refused before anything is written.
TEST_F(CadastroDeEquipamento, PrefixoUnicoEObrigatorio)
{
    NoDialogo dialogo;
    auto primeira = Incluir(30, QStringLiteral("CR-30"), QStringLiteral("CAT"), dialogo);
    // The refusals below mean something only if the first machine was really stored, hence ASSERT.
    ASSERT_EQ(Contar(QStringLiteral("EQUIPSM where PREFIXO = 'CR-30'")), 1) << presenter.texts().join(u'\n').toStdString();
    // Drops what the first save may have shown, so a message found later belongs to the second
    // machine.
    presenter.shown.clear();
    auto segunda = Incluir(31, QStringLiteral("CR-30"), QStringLiteral("CAT"), dialogo);
    EXPECT_EQ(Contar(QStringLiteral("EQUIPSM where PREFIXO = 'CR-30'")), 1);
    // The vehicle number 31 is free; only the prefix is taken. Finding no vehicle and no reading
    // for it shows that the refusal leaves no half of the machine behind.
    EXPECT_EQ(Contar(QString::fromUtf8("Veículo where Veículo = 31")), 0);
    EXPECT_EQ(Contar(QString::fromUtf8("RegMarcV where Veículo = 31")), 0);
    EXPECT_FALSE(presenter.texts().isEmpty()) << "the refusal is shown";

    presenter.shown.clear();
    // The same NoDialogo has served the earlier saves, so the count is compared with its value at
    // this point and not with a fixed number.
    const int vezes = dialogo.vezes;
    auto sem = Incluir(32, QString(), QStringLiteral("CAT"), dialogo);
    EXPECT_EQ(Contar(QString::fromUtf8("Veículo where Veículo = 32")), 0);
    EXPECT_EQ(dialogo.vezes, vezes) << "refused before the dialog";
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Informe o prefixo do equipamento"))) << presenter.texts().join(u'\n').toStdString();
}

// A prefix that orders, pending services, subassemblies, their history or another machine's set
// name is not renamed, in either window; the use is read at the save, so one committed after the
// record was loaded counts. An unused prefix is renamed, and a used one saved unchanged passes.
TEST_F(CadastroDeEquipamento, PrefixoEmUsoNaoERenomeado)
{
    // veiculo picks the window, the vehicle one or the equipment one. In uso, {n} stands for the
    // case's number and {p} for its prefix: in the second case, n = 82, the statement inserts the
    // order 'OS-82' for 'P-82'. An empty uso marks a prefix nobody uses, whose rename must
    // succeed.
    struct Caso {
        bool veiculo;
        const char *uso, *onde;   // the rows naming the prefix (statements apart by ";"); where the refusal says it is used
    };
    const Caso casos[] = {
        {false, "", ""},
        {false, "insert into OSINTERNASM (CODOS, EQUIPAMENTO) values ('OS-{n}', '{p}')", "ordens de serviço"},
        {false, "insert into SUBCONJSM (CODIGO, EQUIPAMENTO) values ('MOTOR{n}', '{p}')", "subconjuntos"},
        {false, "insert into SvPend (Equipamento, Serviço) values ('{p}', 'LUB')", "serviços preditivos"},
        {false, "insert into SubconjHis (ID_SUBCONJ, Operação, EQUIPAMENTO) values (1, 'Veículo', '{p}')", "histórico de subconjuntos"},
        {false,
         "insert into Veículo (Veículo, Descrição) values ({n}0, 'Implemento');"
         "insert into EQUIPSM (Veículo, PREFIXO, CONJUNTO) values ({n}0, 'AG-{n}', '{p}')",
         "equipamentos do conjunto"},
        {true, "", ""},
        {true, "insert into OSINTERNASM (CODOS, EQUIPAMENTO) values ('OS-{n}', '{p}')", "ordens de serviço"},
        {true, "insert into SUBCONJSM (CODIGO, EQUIPAMENTO) values ('MOTOR{n}', '{p}')", "subconjuntos"},
    };
    // Incremented before use, so the cases are numbered 81 to 89. The set member adds a vehicle
    // with a 0 after the number, 860 for case 86, which stays clear of that range.
    int n = 80;
    for (const Caso &c : casos) {
        ++n;
        SCOPED_TRACE(n);
        const QString prefixo = QStringLiteral("P-%1").arg(n), numero = QString::number(n);
        // Written by SQL and not through Incluir, so no dialog, reading or meter is involved and
        // the only use of the prefix is the one the case adds.
        Sql(QString::fromUtf8("insert into Veículo (Veículo, Descrição, MODELO) values (%1, 'Máquina', 'CAT')").arg(n));
        Sql(QString::fromUtf8("insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (%1, '%2', 'CAT')").arg(n).arg(prefixo));
        // Both branches must have one type for the conditional, so the vehicle window is wrapped
        // at once in a pointer to its base class. From here on the two windows are driven by the
        // same code.
        std::unique_ptr<TEdicaoEquipamento> janela =
            c.veiculo ? std::unique_ptr<TEdicaoEquipamento>(new TEdicaoVeiculo) : std::make_unique<TEdicaoEquipamento>(nullptr, true);
        // Sets the key and then loads its record; without the second call the datasets would not
        // hold the row to be edited.
        janela->DefinirTextoDaChave(numero);
        janela->BuscarRegistroDaChave();
        ASSERT_EQ(janela->qryEQUIPSM.fieldByName(QStringLiteral("PREFIXO")).asString(), prefixo);
        // another workstation uses the prefix while the record is on the screen
        for (const QString &uso : QString::fromUtf8(c.uso).split(u';', Qt::SkipEmptyParts))
            Sql(QString(uso).replace(QStringLiteral("{n}"), numero).replace(QStringLiteral("{p}"), prefixo));
        presenter.shown.clear();
        janela->qryEQUIPSM.edit();
        janela->qryEQUIPSM.fieldByName(QStringLiteral("PREFIXO")).setValue(QStringLiteral("N-%1").arg(n));
        janela->btnAplicar->setEnabled(true);
        janela->btnAplicar->click();
        const QString gravado = Valor(QString::fromUtf8("select PREFIXO from EQUIPSM where Veículo = ") + numero).toString();
        // Tests the first character: an empty string begins with the terminating zero. The unused
        // prefix must be stored under its new name, 'N-81' for 'P-81', and without any message.
        if (!*c.uso) {
            EXPECT_EQ(gravado, QStringLiteral("N-%1").arg(n)) << presenter.texts().join(u'\n').toStdString();
            EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
            continue;
        }
        // The table still has the old prefix, and the message must name both the prefix and the
        // place of use given in onde.
        EXPECT_EQ(gravado, prefixo);
        EXPECT_TRUE(presenter.texts().join(u'\n').contains(
            QString::fromUtf8("O prefixo %1 não pode ser alterado porque está em uso: %2").arg(prefixo, QString::fromUtf8(c.onde))))
            << presenter.texts().join(u'\n').toStdString();
        // what was typed stays on the screen; put back, the record saves with its other changes
        EXPECT_EQ(janela->qryEQUIPSM.fieldByName(QStringLiteral("PREFIXO")).asString(), QStringLiteral("N-%1").arg(n));
        presenter.shown.clear();
        // With the stored prefix back in the field there is no rename left to refuse, although the
        // prefix is still in use. The description is changed along with it to prove that the save
        // goes through and is not merely skipped.
        janela->qryEQUIPSM.fieldByName(QStringLiteral("PREFIXO")).setValue(prefixo);
        janela->TabelaEdicao.edit();
        janela->TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Revisada"));
        janela->btnAplicar->setEnabled(true);
        janela->btnAplicar->click();
        EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(Valor(QString::fromUtf8("select Descrição from Veículo where Veículo = ") + numero).toString(), QStringLiteral("Revisada"));
        EXPECT_EQ(Valor(QString::fromUtf8("select PREFIXO from EQUIPSM where Veículo = ") + numero).toString(), prefixo);
    }

    // the vehicle window never keeps a stored equipment without its code
    TEdicaoVeiculo janela;
    // Machine 81 is the first case, whose prefix was not in use and was renamed, so the stored
    // code at this point is 'N-81' and not 'P-81'.
    janela.DefinirTextoDaChave(QStringLiteral("81"));
    janela.BuscarRegistroDaChave();
    presenter.shown.clear();
    janela.qryEQUIPSM.edit();
    janela.qryEQUIPSM.fieldByName(QStringLiteral("PREFIXO")).setValue(QString());
    janela.btnAplicar->setEnabled(true);
    janela.btnAplicar->click();
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Informe o prefixo do equipamento"))) << presenter.texts().join(u'\n').toStdString();
    // The empty prefix is refused and the row keeps its code; it is neither blanked nor deleted.
    EXPECT_EQ(Valor(QString::fromUtf8("select PREFIXO from EQUIPSM where Veículo = 81")).toString(), QStringLiteral("N-81"));
}

// A failure after the maintenance record was written takes the whole new machine back.
TEST_F(CadastroDeEquipamento, FalhaAposOEquipamentoNaoDeixaNada)
{
    // the reading is the last row written: a unique rule it breaks makes it fail there
    Sql(QStringLiteral("create unique index RegMarcV_FalhaDeTeste on RegMarcV (Tabela)"));
    // Takes the one place the index allows for 'TROCAMARCADOR'. The first reading of a new machine
    // carries the same Tabela, as the first test of this group shows, so its insert must fail.
    // Vehicle 99 has nothing else to do with machine 40.
    Sql(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela) values (99, '2024-01-01', 1, 1, 'Leitura', 'TROCAMARCADOR')"));
    NoDialogo dialogo;
    auto janela = Incluir(40, QStringLiteral("CR-40"), QStringLiteral("CAT"), dialogo);
    EXPECT_FALSE(presenter.texts().isEmpty()) << "the failure is shown";
    EXPECT_EQ(Contar(QString::fromUtf8("Veículo where Veículo = 40")), 0);
    // The whole tables are counted, not just the rows of machine 40: no other machine was added
    // here, so any row left over comes from the failed save.
    EXPECT_EQ(Contar(QStringLiteral("EQUIPSM")), 0);
    EXPECT_EQ(Contar(QStringLiteral("TROCAMARCADOR")), 0);
    // The row inserted above is the only reading, so the failed save added none and took back
    // nothing that was not its own.
    EXPECT_EQ(Contar(QStringLiteral("RegMarcV")), 1);
}

// A machine moved to another place takes its subassemblies' stock place with it.
TEST_F(CadastroDeEquipamento, LocalDoEquipamentoLevaOsSubconjuntos)
{
    NoDialogo dialogo;
    {
        // The inner block closes this window before the subassemblies are added, so the machine is
        // loaded anew below and nothing held by the first window takes part.
        auto janela = Incluir(50, QStringLiteral("CR-50"), QStringLiteral("CAT"), dialogo);
    }
    // 'MOTOR' is mounted on the machine. 'OUTRO' names a different prefix and starts at the same
    // place, 001, so it shows whether the move reaches subassemblies of other machines.
    Sql(QStringLiteral("insert into SUBCONJSM (CODIGO, EQUIPAMENTO, LocalDeEstoque) values ('MOTOR', 'CR-50', '001'), ('OUTRO', 'CR-99', '001')"));
    TEdicaoEquipamento janela(nullptr, true);
    janela.DefinirTextoDaChave(QStringLiteral("50"));
    janela.BuscarRegistroDaChave();
    // Nothing below makes sense without the loaded record, so a failure stops here and prints the
    // state of both datasets to show which of them did not load.
    ASSERT_EQ(janela.qryEQUIPSM.fieldByName(QStringLiteral("PREFIXO")).asString(), QStringLiteral("CR-50"))
        << int(janela.TabelaEdicao.state()) << " " << janela.TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).asString().toStdString() << " " << int(janela.qryEQUIPSM.state()) << janela.qryEQUIPSM.isActive() << presenter.texts().join(u'\n').toStdString();
    // a save that keeps the place leaves the subassemblies where their stock says
    janela.TabelaEdicao.edit();
    janela.TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Carregadeira revisada"));
    janela.btnAplicar->setEnabled(true);
    janela.btnAplicar->click();
    ASSERT_EQ(Valor(QString::fromUtf8("select Descrição from Veículo where Veículo = 50")).toString(), QStringLiteral("Carregadeira revisada"))
        << presenter.texts().join(u'\n').toStdString();
    // The machine was entered without a place while its subassembly is at 001. A save that copied
    // the place every time, and not only on a change, would overwrite it here.
    EXPECT_EQ(Valor(QStringLiteral("select LocalDeEstoque from SUBCONJSM where CODIGO = 'MOTOR'")).toString(), QStringLiteral("001"));
    // The save before this ended the edit, so the dataset is put into edit state again before the
    // place is changed.
    janela.TabelaEdicao.edit();
    janela.TabelaEdicao.fieldByName(QStringLiteral("Local")).setValue(QStringLiteral("002"));
    janela.btnAplicar->setEnabled(true);
    janela.btnAplicar->click();
    EXPECT_EQ(Valor(QStringLiteral("select LocalDeEstoque from SUBCONJSM where CODIGO = 'MOTOR'")).toString(), QStringLiteral("002"))
        << presenter.texts().join(u'\n').toStdString();
    // Still at 001: the move follows the machine's prefix, not the place the subassemblies had in
    // common.
    EXPECT_EQ(Valor(QStringLiteral("select LocalDeEstoque from SUBCONJSM where CODIGO = 'OUTRO'")).toString(), QStringLiteral("001"));
    // The one reading is the initial one from Incluir; two saves of an existing machine add no
    // other.
    EXPECT_EQ(Contar(QString::fromUtf8("RegMarcV where Veículo = 50")), 1) << "a change passes no dialog";
}


// The vehicle window: a vehicle is an equipment only with a prefix, and the two rows keep one model.
TEST_F(CadastroDeEquipamento, VeiculoComESemPrefixo)
{
    // This test fills in the vehicle window itself and does not go through Incluir, so it brings
    // its own runner. The values are valid, 50 not being above 100, so a missing equipment row
    // can't be blamed on a refused dialog.
    ui::ScopedModalRunner runner([](QWidget *w) {
        auto *d = qobject_cast<TEdicaoEquipamentoNovo *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        d->edtAcumulado->setValue(100);
        d->edtAcBase->setValue(50);
        d->btnOk->click();
        return d->result();
    });
    // The model typed on each of the two rows, the model both must end up with, and the number of
    // equipment rows expected. An empty prefix means a plain vehicle, and an empty equipment model
    // means that field is left untouched.
    struct Caso {
        int numero;
        const char *modeloDoVeiculo, *prefixo, *modeloDoEquipamento, *modeloFinal;
        int equipamentos;
    };
    const Caso casos[] = {
        {60, "SEM", "", "", "SEM", 0},       // a plain vehicle: the dialog's values start no row
        {61, "CAT", "", "", "CAT", 0},
        {62, "XYZ", "CR-62", "CAT", "CAT", 1}, // the maintenance tab's model is the vehicle's too
        {63, "CAT", "CR-63", "", "CAT", 1},    // none there: the vehicle's is kept on both
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        TEdicaoVeiculo janela;
        EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Veículo: Edição"));
        janela.btnIncluir->click();
        janela.edtVeiculo->setText(QString::number(c.numero));
        janela.TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).setValue(c.numero);
        janela.TabelaEdicao.fieldByName(QStringLiteral("MODELO")).setValue(QString::fromLatin1(c.modeloDoVeiculo));
        // For a plain vehicle the maintenance dataset is not touched at all, so any EQUIPSM row
        // found later would have been started by the window.
        if (*c.prefixo) {
            if (janela.qryEQUIPSM.isEmpty())
                janela.qryEQUIPSM.append();
            janela.qryEQUIPSM.fieldByName(QStringLiteral("PREFIXO")).setValue(QString::fromLatin1(c.prefixo));
            if (*c.modeloDoEquipamento)
                janela.qryEQUIPSM.fieldByName(QStringLiteral("MODELO")).setValue(QString::fromLatin1(c.modeloDoEquipamento));
        }
        janela.btnAplicar->setEnabled(true);
        janela.btnAplicar->click();
        const QString v = QString::number(c.numero);
        ASSERT_EQ(Contar(QString::fromUtf8("Veículo where Veículo = ") + v), 1) << presenter.texts().join(u'\n').toStdString();
        // In case 62 the vehicle is typed with 'XYZ' and the equipment with 'CAT', and the vehicle
        // must be stored with 'CAT'. In case 63 it goes the other way: the equipment has no model
        // and takes the vehicle's.
        EXPECT_EQ(Valor(QString::fromUtf8("select MODELO from Veículo where Veículo = ") + v).toString(), QString::fromLatin1(c.modeloFinal));
        EXPECT_EQ(Contar(QString::fromUtf8("EQUIPSM where Veículo = ") + v), c.equipamentos);
        // Only an equipment has a second row to compare. Together with the check above, equal
        // values here show that both rows carry the same model.
        if (c.equipamentos) {
            EXPECT_EQ(Valor(QString::fromUtf8("select MODELO from EQUIPSM where Veículo = ") + v).toString(), QString::fromLatin1(c.modeloFinal));
        }
    }
}


// From the movement menu the references are out of sight, and the dialog still sets them.
TEST_F(CadastroDeEquipamento, ModoDeMovimentoSemAbaDeManutencao)
{
    // With false the window opens without the maintenance tab, so the references can reach the
    // table only through the dialog.
    TEdicaoEquipamento janela(nullptr, false);
    EXPECT_TRUE(janela.tbsManutencao->isHidden());
    ui::ScopedModalRunner runner([](QWidget *w) {
        auto *d = qobject_cast<TEdicaoEquipamentoNovo *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        d->edtAcumulado->setValue(300);
        d->edtAcBase->setValue(250);
        // A sequence base different from the accumulated base, 625 against 250, so swapped columns
        // would show up in the query below.
        d->edtSeqBase->setValue(625);
        d->btnOk->click();
        return d->result();
    });
    janela.btnIncluir->click();
    janela.edtVeiculo->setText(QStringLiteral("70"));
    janela.TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).setValue(70);
    janela.TabelaEdicao.fieldByName(QStringLiteral("MODELO")).setValue(QStringLiteral("CAT"));
    janela.qryEQUIPSM.fieldByName(QStringLiteral("PREFIXO")).setValue(QStringLiteral("CR-70"));
    janela.btnAplicar->setEnabled(true);
    janela.btnAplicar->click();
    // AcRef is not typed anywhere; it must take the value of AcBase, 250. Putting every condition
    // in one count also requires the row to exist.
    EXPECT_EQ(Contar(QString::fromUtf8("EQUIPSM where Veículo = 70 and AcBase = 250 and SeqBase = 625 and AcRef = 250")), 1)
        << presenter.texts().join(u'\n').toStdString();
}

}

namespace {

// Localizar lists in the equipment window only the machines with a registered model, in the
// vehicle window every vehicle; the chosen row loads the record.
TEST_F(CadastroDeEquipamento, LocalizarDeCadaJanela)
{
    // Vehicle 1 has a model and an equipment row, vehicle 2 an equipment row without a model, and
    // vehicle 3 a model without an equipment row. Only the first meets both conditions of the
    // equipment window.
    Sql(QString::fromUtf8("insert into Veículo (Veículo, Descrição, MODELO) values (1, 'Carregadeira', 'CAT'), (2, 'Sem modelo', null), "
                          "(3, 'Caminhão', 'CAM')"));
    Sql(QString::fromUtf8("insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (1, 'CR-01', 'CAT'), (2, 'SM-02', null)"));
    QList<int> listados;
    // Stands in for the search window: it notes the vehicles offered and picks the last one. The
    // handler found before is kept in antes, because the replacement applies beyond this test's
    // windows and refers to the local listados.
    const TLocalizaTabela antes = DefinirLocalizaTabela([&](TEdicaoBase &, db::Dataset &lista, const QString &) {
        listados.clear();
        if (!lista.isActive())
            lista.open();
        for (lista.first(); !lista.eof(); lista.next())
            listados << lista.fieldByName(QString::fromUtf8("Veículo")).asInteger();
        // Moves the list to the chosen row and returns whether it was found. last() needs at least
        // one entry, so the window must offer something.
        return lista.locate(QString::fromUtf8("Veículo"), listados.last());
    });
    {
        TEdicaoEquipamento equipamento(nullptr, true);
        equipamento.btnLocalizar->click();
        EXPECT_EQ(listados, QList<int>{1});
        // The click loads the chosen record into the window, so the vehicle is read from the
        // editing dataset and not from the list.
        EXPECT_EQ(equipamento.TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).asInteger(), 1);
    }
    {
        TEdicaoVeiculo veiculo;
        veiculo.btnLocalizar->click();
        // The order of the list is not part of what is checked, so it is sorted before the
        // comparison. The choice was made earlier, on the order as listed.
        std::sort(listados.begin(), listados.end());
        EXPECT_EQ(listados, (QList<int>{1, 2, 3}));
        EXPECT_FALSE(veiculo.TabelaEdicao.isEmpty());
    }
    // Must be reached before listados goes out of scope. The checks above are EXPECT for that
    // reason as well: a failed ASSERT would return from the test and leave the handler pointing at
    // a dead variable.
    DefinirLocalizaTabela(antes);
}

}

namespace {

// A new vehicle is saved with its plate, transport codes, load, fuelling band and the tyre sizes
// typed on "Pneus", one transaction for all; a size is chosen from the products' sizes.
TEST_F(CadastroDeEquipamento, VeiculoComPlacaAbastecimentoEPneus)
{
    Sql(QString::fromUtf8("insert into REF (Numref, Ident, Dimensão) values (91, 'Pneu aro 22', '295/80R22.5'), (92, 'Pneu aro 17', '215/75R17.5')"));
    ui::ScopedModalRunner runner([](QWidget *w) {
        auto *d = qobject_cast<TEdicaoEquipamentoNovo *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        d->edtAcumulado->setValue(1000);
        d->btnOk->click();
        return d->result();
    });
    TEdicaoVeiculo janela;
    // The equipment model depends on the prefix text alone, and at once: it is enabled as soon as
    // there is a prefix and disabled when it is cleared, even before a record is begun. The prefix
    // ends up empty, so what is saved below is a plain vehicle.
    EXPECT_FALSE(janela.edtModeloDoEquipamento->isEnabled()) << "no prefix, no equipment model";
    janela.edtPrefixo->setText(QStringLiteral("CM-70"));
    EXPECT_TRUE(janela.edtModeloDoEquipamento->isEnabled());
    janela.edtPrefixo->clear();
    EXPECT_FALSE(janela.edtModeloDoEquipamento->isEnabled());
    // The sizes come from REF in ascending order, although they were inserted the other way round.
    EXPECT_EQ(janela.cbxDimensao->Itens(), (QStringList{QStringLiteral("215/75R17.5"), QStringLiteral("295/80R22.5")}));
    janela.btnIncluir->click();
    janela.edtVeiculo->setText(QStringLiteral("70"));
    db::Dataset &v = janela.TabelaEdicao;
    v.fieldByName(QString::fromUtf8("Veículo")).setValue(70);
    v.fieldByName(QStringLiteral("MODELO")).setValue(QStringLiteral("CAM"));
    // One list serves both to fill the fields and to check the columns after the save, so a column
    // added here is tested both ways.
    const std::pair<const char *, QVariant> valores[] = {
        {"Placa", QStringLiteral("ABC1D23")}, {"UFPlaca", QStringLiteral("MG")}, {"tpRodadoMDFe", QStringLiteral("03")},
        {"tpVeic", QStringLiteral("07")},     {"tpCar", QStringLiteral("02")},   {"CapKg", 27000},
        {"Tara", 9000},                       {"CapM3", 45},                     {"ReservatórioCombustível", 600},
        {"ConsumoLimiteInferior", 1.8},       {"ConsumoLimiteSuperior", 3.2},    {"QtdePneus", 10},
    };
    for (const auto &[coluna, valor] : valores)
        v.fieldByName(QString::fromUtf8(coluna)).setValue(valor);
    // Typed in the opposite order to the combo's, so the check on the order below can tell typing
    // order from sorted order. Each size is posted to its own dataset before the vehicle itself is
    // saved.
    for (const char *dimensao : {"295/80R22.5", "215/75R17.5"}) {
        janela.qryDimPneuVc.append();
        janela.qryDimPneuVc.fieldByName(QString::fromUtf8("Dimensão")).setValue(QString::fromLatin1(dimensao));
        janela.qryDimPneuVc.post();
    }
    janela.btnAplicar->setEnabled(true);
    janela.btnAplicar->click();
    ASSERT_EQ(Contar(QString::fromUtf8("Veículo where Veículo = 70")), 1) << presenter.texts().join(u'\n').toStdString();
    for (const auto &[coluna, valor] : valores) {
        SCOPED_TRACE(coluna);
        // Compared as text, so an integer such as 27000 and a decimal such as 1.8 go through the
        // same check as the codes, whatever type the database returns. '03' must also keep its
        // leading zero.
        EXPECT_EQ(Valor(QString::fromUtf8("select %1 from Veículo where Veículo = 70").arg(QString::fromUtf8(coluna))).toString(), valor.toString());
    }
    // Looks at the row with the lowest key, the first one inserted. It must hold '295/80R22.5',
    // the first size typed; rows written in sorted order would give '215/75R17.5' here.
    EXPECT_EQ(Valor(QString::fromUtf8("select min(Dimensão) from DimPneuVc where Veículo = 70 and Id_DimPneuVc = "
                                      "(select min(Id_DimPneuVc) from DimPneuVc where Veículo = 70)"))
                  .toString(),
              QStringLiteral("295/80R22.5"))
        << "the order typed is kept";
    EXPECT_EQ(Contar(QString::fromUtf8("DimPneuVc where Veículo = 70")), 2);
}

// Each code has its combo beside it showing the name of what the code names, and choosing in the
// combo writes the code: the equipment's models are the active ones, the vehicle's every model.
// A new environment and (until its list is closed, which outlives the window) a new brand are
// taken and listed once saved.
TEST_F(CadastroDeEquipamento, CodigosComSeusCombosEValoresNovos)
{
    // A fifth model, not active. It must be missing from the equipment window's combo and present
    // in the vehicle window's.
    Sql(QString::fromUtf8("insert into MODELOSM (CODIGO, DESCRICAO, Ativo) values ('VEL', 'Trator antigo', 'N')"));
    Sql(QStringLiteral("insert into GRUPOEQSM (CODIGO, DESCRICAO) values ('PES', 'Pesados')"));
    Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Matriz'), ('002', 'Obra norte')"));
    Sql(QString::fromUtf8("insert into Veículo (Veículo, Descrição, MODELO) values (5, 'Carregadeira 5', 'CAT')"));
    Sql(QString::fromUtf8("insert into EQUIPSM (PREFIXO, Veículo, MODELO) values ('CR-05', 5, 'CAT')"));
    // The entries of a combo without its blank ones, so the comparisons are about the real values
    // only.
    const auto itens = [](TDBEdicaoPesquisa *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        r.removeAll(QString());
        return r;
    };
    // Types as an operator does, replacing what was there, and then leaves the control with Tab.
    // Leaving matters because the tests look at what the control does with a finished entry, such
    // as filling in the combo beside a code.
    const auto digitarESair = [](QWidget *controle, const QString &texto) {
        controle->setFocus();
        QWidget *alvo = controle;
        // An editable combo takes its text in the line edit inside it, so the keys are sent there;
        // a plain edit is its own target.
        if (auto *combo = qobject_cast<QComboBox *>(controle); combo && combo->lineEdit())
            alvo = combo->lineEdit();
        if (auto *edit = qobject_cast<QLineEdit *>(alvo))
            edit->selectAll();
        for (QChar c : texto) {
            // The key code is 0 and the character travels as the event's text, so letters such as
            // 'ç' and 'ã' can be typed without a key code of their own.
            QKeyEvent aperta(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alvo, &aperta);
            QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alvo, &solta);
        }
        QTest::keyClick(controle, Qt::Key_Tab);
    };
    ui::ScopedModalRunner runner([](QWidget *w) {
        auto *d = qobject_cast<TEdicaoEquipamentoNovo *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        d->rbtSemManutencao->setChecked(true);
        d->btnOk->click();
        return d->result();
    });
    {
        TEdicaoEquipamento janela(nullptr, true);
        janela.show();
        // The typing relies on focus moving from control to control, which Qt gives only inside
        // the active window, so the window is shown and activated first.
        QApplication::setActiveWindow(&janela);
        EXPECT_EQ(itens(janela.cbxModelo), (QStringList{QString::fromUtf8("Caminhão"), QStringLiteral("Carregadeira"), QStringLiteral("Gerador"),
                                                        QStringLiteral("Reboque")}))
            << "only the active models";
        janela.btnIncluir->click();
        janela.edtVeiculo->setText(QStringLiteral("6"));
        janela.TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).setValue(6);
        digitarESair(janela.edtPrefixo, QStringLiteral("CR-06"));
        digitarESair(janela.edtDescricao, QStringLiteral("Carregadeira 6"));
        digitarESair(janela.edtModelo, QStringLiteral("CAT"));
        EXPECT_EQ(janela.cbxModelo->currentText(), QStringLiteral("Carregadeira")) << "the code shows its name";
        // The opposite direction: the name is typed in the combo and the code appears in the edit
        // beside it.
        digitarESair(janela.cbxLocal, QStringLiteral("Obra norte"));
        EXPECT_EQ(janela.edtLocal->text(), QStringLiteral("002")) << "the name chosen writes its code";
        digitarESair(janela.edtGrupo, QStringLiteral("PES"));
        EXPECT_EQ(janela.cbxGrupo->currentText(), QStringLiteral("Pesados"));
        digitarESair(janela.edtConjunto, QStringLiteral("cr-05"));
        EXPECT_EQ(janela.edtConjunto->text(), QStringLiteral("CR-05")) << "the set is typed in capitals";
        digitarESair(janela.cbxAmbiente, QStringLiteral("Mineração"));
        janela.btnAplicar->click();
        ASSERT_EQ(Contar(QString::fromUtf8("EQUIPSM where PREFIXO = 'CR-06'")), 1) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(Valor(QString::fromUtf8("select Local from Veículo where Veículo = 6")).toString(), QStringLiteral("002"));
        // The group, the set and the environment are joined with bars so one comparison covers all
        // three columns and a value in the wrong column shows.
        EXPECT_EQ(Valor(QString::fromUtf8("select grupo + '|' + CONJUNTO + '|' + Ambiente from EQUIPSM where Veículo = 6")).toString(),
                  QString::fromUtf8("PES|CR-05|Mineração"));
        EXPECT_EQ(itens(janela.cbxAmbiente), QStringList{QString::fromUtf8("Mineração")}) << "the new environment is listed after the save";
        // The combo shows descriptions, not prefixes. 'Carregadeira 6' is the machine just saved,
        // so the list was read again after the save and without reopening the window.
        EXPECT_EQ(itens(janela.cbxConjunto), (QStringList{QStringLiteral("Carregadeira 5"), QStringLiteral("Carregadeira 6")}))
            << "a saved equipment is a set another can join";
    }
    {
        TEdicaoVeiculo janela;
        janela.show();
        QApplication::setActiveWindow(&janela);
        // The four active models from SetUp and the inactive one added at the start of this test.
        EXPECT_EQ(itens(janela.cbxModelo).size(), 5) << "the vehicle's maintenance tab offers every model";
        EXPECT_FALSE(janela.cbxModelo->isEnabled());
        EXPECT_FALSE(janela.cbxConjunto->isEnabled());
        janela.edtPrefixo->setText(QStringLiteral("CM-07"));
        EXPECT_TRUE(janela.cbxModelo->isEnabled());
        EXPECT_TRUE(janela.cbxConjunto->isEnabled());
        // Leaves the vehicle without a prefix again, so vehicle 7 is saved as a plain vehicle.
        janela.edtPrefixo->clear();
        janela.btnIncluir->click();
        janela.edtVeiculo->setText(QStringLiteral("7"));
        janela.TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).setValue(7);
        digitarESair(janela.cbxMarca, QStringLiteral("Scania"));
        janela.btnAplicar->click();
        ASSERT_EQ(Valor(QString::fromUtf8("select Marca from Veículo where Veículo = 7")).toString(), QStringLiteral("Scania"))
            << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(itens(janela.cbxMarca), QStringList{QStringLiteral("Scania")}) << "the new brand is listed after the save";
        // Switches the option that lets cbxMarca take new values. It was on, since the brand above
        // was accepted, so this turns it off.
        janela.menuOpcoes->Alternar(QStringLiteral("cbxMarca"));
    }
    TEdicaoVeiculo janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    // A different window from the one where the option was switched, so the setting must have been
    // stored outside it.
    EXPECT_FALSE(janela.menuOpcoes->Opcoes.Permitidas(QStringLiteral("cbxMarca")));
    janela.edtVeiculo->setText(QStringLiteral("7"));
    janela.edtVeiculo->BuscarRegistro();
    ASSERT_EQ(janela.TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).asInteger(), 7);
    digitarESair(janela.cbxMarca, QStringLiteral("Volvo"));
    // The refused brand may leave nothing to save and the button disabled. If it is enabled, the
    // save is still made, to show that the new brand does not reach the table that way either.
    if (janela.btnAplicar->isEnabled())
        janela.btnAplicar->click();
    EXPECT_EQ(Valor(QString::fromUtf8("select Marca from Veículo where Veículo = 7")).toString(), QStringLiteral("Scania"))
        << "the closed list refuses a new brand and keeps the one there";
}

// The axle layout goes from 0 to 33 and the tyres and spares to 32; a layout shows its drawing,
// and none (0) the panel that says so.
TEST_F(CadastroDeEquipamento, ConfiguracaoDePneusNoIntervalo)
{
    TEdicaoVeiculo janela;
    janela.show();
    janela.btnIncluir->click();
    // Each column is tried on both sides of its upper limit, for example 32 accepted and 33
    // refused for QtdePneus, and the layout also at 0 and just below it.
    struct Caso {
        const char *coluna;
        int valor;
        bool aceito;
    } const casos[] = {
        {"Configuração", 0, true}, {"Configuração", 33, true}, {"Configuração", 34, false}, {"Configuração", -1, false},
        {"QtdePneus", 32, true},   {"QtdePneus", 33, false},   {"QtdeEstepes", 2, true},    {"QtdeEstepes", 40, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + std::to_string(c.valor));
        db::Field &f = janela.TabelaEdicao.fieldByName(QString::fromUtf8(c.coluna));
        // Empties the field first, so a value left by the previous case can't pass for the result
        // of this one and the null check after a refusal has a meaning.
        f.clear();
        if (c.aceito) {
            EXPECT_NO_THROW(f.setValue(c.valor));
            EXPECT_EQ(f.asInteger(), c.valor);
        } else {
            EXPECT_THROW(f.setValue(c.valor), std::exception);
            EXPECT_TRUE(f.isNull()) << "the refused value is not kept";
        }
    }
    db::Field &configuracao = janela.TabelaEdicao.fieldByName(QString::fromUtf8("Configuração"));
    // Setting the field is enough to switch the picture; no save or reload comes in between. The
    // layout and the panel are checked as a pair because exactly one of them must be showing.
    configuracao.setValue(5);
    EXPECT_FALSE(janela.imgConfiguracao->isHidden());
    EXPECT_TRUE(janela.lblSemConfiguracao->isHidden());
    EXPECT_EQ(janela.imgConfiguracao->pixmap().size(), QSize(450, 200));
    configuracao.setValue(0);
    EXPECT_TRUE(janela.imgConfiguracao->isHidden());
    EXPECT_FALSE(janela.lblSemConfiguracao->isHidden());
    EXPECT_EQ(janela.lblSemConfiguracao->text(), QString::fromUtf8("Nenhuma configuração selecionda"));
}

// The 33 layouts: their axles, wheel positions and spares; a number outside them has none.
TEST(ConfiguracoesDePneus, EixosPosicoesEEstepesDeCadaConfiguracao)
{
    // A sample of layouts with the number of axles, the wheels on all axles together, the
    // positions of the first axle and the spares. 32 is a valid number whose layout has no axles,
    // while 0 and 34 lie just outside the range and give an empty result too.
    struct Caso {
        int configuracao, eixos, rodas;
        QStringList primeiroEixo, estepes;
    } const casos[] = {
        {1, 1, 4, {"L1DE", "L1DI", "L1EE", "L1EI"}, {"STP1", "STP2"}},
        {6, 8, 32, {"L1DE", "L1DI", "L1EE", "L1EI"}, {}},
        {8, 2, 4, {"DD", "DE"}, {"STP1"}},
        {19, 4, 12, {"DD", "DE"}, {"STP1", "STP2"}},
        {28, 5, 10, {"L1DI", "L1EI"}, {}},
        {32, 0, 0, {}, {}},
        {33, 6, 24, {"L1DE", "L1DI", "L1EE", "L1EI"}, {}},
        {0, 0, 0, {}, {}},
        {34, 0, 0, {}, {}},
    };
    int posicoes = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.configuracao);
        const TConfiguracaoDePneus p = ConfiguracaoDePneus(c.configuracao);
        EXPECT_EQ(int(p.eixos.size()), c.eixos);
        int rodas = 0;
        // Adds up the positions of the axles only; spares are held apart in estepes and checked on
        // their own. Layout 1 gives one axle with four positions, so 4.
        for (const auto &e : p.eixos)
            rodas += int(e.posicoes.size());
        EXPECT_EQ(rodas, c.rodas);
        // front() may not be called on an empty list, so a layout without axles is compared as an
        // empty list of positions.
        EXPECT_EQ(p.eixos.empty() ? QStringList() : p.eixos.front().posicoes, c.primeiroEixo);
        EXPECT_EQ(p.estepes, c.estepes);
        QLabel imagem;
        // The picture depends on the number being from 1 to 33, not on there being axles: 32 has
        // none and must still load one.
        EXPECT_EQ(CarregarImagemConfiguracaoPneu(&imagem, c.configuracao), c.configuracao >= 1 && c.configuracao <= 33);
    }
    EXPECT_EQ(ConfiguracaoDePneus(19).eixos.back().letra, QString()) << "the positions without axle";
    // every position code of every layout is one the tyre records know
    const QStringList codigos{"STP1", "STP2", "TEE", "TDE", "DEE", "DDE", "DEI", "DDI", "DD", "DE", "TD", "TE", "TEI", "TDI",
                              "TKEE", "TKEI", "TKDE", "TKDI", "D2E", "D2D"};
    // Goes through every layout, not just the sample above, so a mistyped position in any of them
    // is found.
    for (int n = 1; n <= 33; ++n) {
        const TConfiguracaoDePneus p = ConfiguracaoDePneus(n);
        for (const auto &e : p.eixos)
            for (const QString &posicao : e.posicoes) {
                ++posicoes;
                // A position is accepted if it is in the list or has the form L, an axle digit
                // from 1 to 8, D or E, then E or I. 'L1DE' passes by its form and 'DD' by the
                // list, while 'L9DE' would fail.
                EXPECT_TRUE(codigos.contains(posicao) || QRegularExpression(QStringLiteral("^L[1-8][DE][EI]$")).match(posicao).hasMatch())
                    << n << " " << posicao.toStdString();
            }
    }
    // Guards the loop itself: if the layouts came back empty, no position would be checked and the
    // test would pass without having looked at anything.
    EXPECT_GT(posicoes, 200);
}

}
