// The accounting period: the journal's tables refuse an entry outside it, or any entry under the
// lock, whoever writes; and the window "Fechamento contábil" saves its parameters with their two
// log rows, none when nothing changed.
#include "Cb/PlanoDeContas.h"
#include "Cb/plano/FechamentoContabil.h"
#include "Cb/plano/PartidaDobrada.h"
#include "Cb/plano/PartidaMultipla.h"
#include "Cb/plano/RegistroPlano.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "database/procedures/PlanoDeContas.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Error.h"
#include "support/JanelaConectada.h"
#include "support/ModuloConectado.h"

#include <QPushButton>

namespace {

// Works on the journal's tables with no window. Adm prepares and alters rows directly, Lancar goes
// through the program's own posting function, and the two together show that the refusal doesn't
// depend on who writes.
class PeriodoContabil : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        ModuloConectado::SetUp();
        // ModuloDados is null when the base fixture has set up no module. Adm dereferences it, so
        // the inserts below must not run then.
        if (!ModuloDados)
            return;
        Adm(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X.XX'"));
        Adm(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2024-01-01', null)"));
        // The two accounts Lancar posts to, 3070 for the debit and 1101 for the credit. The plan's
        // date, 2024-01-01, comes before every date the test uses.
        Adm(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                           "(1, '1101', 'Caixa', 'D', 'A'), (1, '3070', 'Despesas', 'D', 'A')"));
        // PEMPRESA was changed by plain SQL above, so the module has to read its company
        // parameters again.
        ModuloDados->ReabrirParametrosEmpresa();
    }
    static void Adm(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static int Contar(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    // Returns the message of whatever `f` throws, or an empty string when it throws nothing. An
    // empty result therefore means the write was accepted.
    static QString Erro(const std::function<void()> &f)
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
    // Posts 10 from 1101 to 3070 on the given day and returns the entry's number, the NUMLCT used
    // in the queries below. One call makes two rows in LCBA2, a debit and a credit.
    static int Lancar(const QDate &data)
    {
        ctb::TPartidaDobrada p;
        p.Data = data;
        p.ContaDebito = QStringLiteral("3070");
        p.ContaCredito = QStringLiteral("1101");
        p.Valor = 10;
        return ctb::GravarPartidaDobrada(p);
    }
};

// The lock is refused with this same text, so a match proves a refusal but doesn't tell which of
// the two rules caused it. It is looked for inside the message, not compared whole.
const QString kForaDoPeriodo = QStringLiteral("Não serão permitidos lançamentos fora desse período");

}

TEST_F(PeriodoContabil, OsLancamentosRecusadosForaDoPeriodoETravados)
{
    const int marco = Lancar(QDate(2025, 3, 15));
    // Both entries must exist before the period is set: 10 February lies outside it and could not
    // be posted afterwards.
    const int fevereiro = Lancar(QDate(2025, 2, 10));
    Adm(QStringLiteral("update PEMPRESA set DataIniLctoContabil='2025-03-01', DataFinLctoContabil='2025-03-31', PermitirLctoContabil='S'"));
    // Both ends of the period belong to it: with 1 to 31 March set, 28 February and 1 April are
    // refused while 1 and 31 March pass.
    const struct {
        QDate data;
        bool aceito;
    } casos[] = {{QDate(2025, 2, 28), false}, {QDate(2025, 3, 1), true}, {QDate(2025, 3, 31), true}, {QDate(2025, 4, 1), false}};
    for (const auto &c : casos) {
        const int antes = Contar(QStringLiteral("select count(*) from LCBA2"));
        const QString erro = Erro([&] { Lancar(c.data); });
        EXPECT_EQ(erro.contains(kForaDoPeriodo), !c.aceito) << c.data.toString().toStdString() << " " << erro.toStdString();
        // An accepted entry adds its debit and its credit, so 2. A refused one must add 0, since a
        // count of 1 would mean that half an entry stayed behind.
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2")) - antes, c.aceito ? 2 : 0);
    }
    // Moved out of the period, or its lines touched while its date lies outside: refused.
    EXPECT_TRUE(Erro([&] { Adm(QStringLiteral("update LCBA2Hdr set Data='2025-04-02' where NUMLCT=%1").arg(marco)); }).contains(kForaDoPeriodo));
    // LCBA2 is updated without naming a date. The day that counts is the one in the entry's
    // LCBA2Hdr row, here 10 February.
    EXPECT_TRUE(Erro([&] { Adm(QStringLiteral("update LCBA2 set A02_VALOR=11 where A02_NUMLCT=%1").arg(fevereiro)); }).contains(kForaDoPeriodo));
    EXPECT_TRUE(Erro([&] { ctb::ExcluirLancamento(fevereiro); }).contains(kForaDoPeriodo));
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1").arg(fevereiro)), 2);
    // The lock refuses every day, inside the period too.
    Adm(QStringLiteral("update PEMPRESA set PermitirLctoContabil='N'"));
    EXPECT_TRUE(Erro([&] { Lancar(QDate(2025, 3, 20)); }).contains(kForaDoPeriodo));
    EXPECT_TRUE(Erro([&] { ctb::ExcluirLancamento(marco); }).contains(kForaDoPeriodo));
    Adm(QStringLiteral("update PEMPRESA set PermitirLctoContabil='S', DataIniLctoContabil=null, DataFinLctoContabil=null"));
    // With the lock off and both dates null there is no limit left, so the February entry whose
    // deletion was refused above now goes.
    EXPECT_EQ(Erro([&] { ctb::ExcluirLancamento(fevereiro); }), QString());
}

namespace {

class JanelaFechamentoContabil : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarPlanoContabil();
    }
    void TearDown() override
    {
        // Runs ahead of the base TearDown, while what the base fixture set up still stands.
        LiberarMDConsultas();
        JanelaConectada::TearDown();
    }
    // A running total for the whole test, both tables together, so the expected values climb from
    // 0 to 2 to 4.
    int registros() const { return valor(QStringLiteral("select count(*) from RegMov where Tipo='Fechamento contábil'")).toInt(); }
    // The window from the menu, worked by `acao` while it shows.
    void pelaJanela(const std::function<void(TFechamentoContabil *)> &acao)
    {
        bool viu = false;
        // While `executor` is in scope this function stands in for the modal loop: it receives the
        // window and its return value is the modal result. A window of another type is cancelled
        // at once, which leaves `viu` false and fails the check at the end.
        ui::ScopedModalRunner executor{[&](QWidget *w) {
            auto *f = qobject_cast<TFechamentoContabil *>(w);
            if (!f)
                return int(ui::ModalResult::Cancel);
            viu = true;
            f->show();
            f->activateWindow();
            // Keyboard focus needs an active window, and the actions set focus and send keys.
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
            acao(f);
            return ui::modalResult(f);
        }};
        ASSERT_TRUE(item(QStringLiteral("immCBFechamento")));
        item(QStringLiteral("immCBFechamento"))->trigger();
        // Lets whatever the menu action left queued run before `viu` is checked.
        QApplication::processEvents();
        ASSERT_TRUE(viu) << mostrado().toStdString();
    }
};

}

TEST_F(JanelaFechamentoContabil, GravaComOsDoisRegistrosSoQuandoMuda)
{
    executar(QStringLiteral("update PEMPRESA set DataIniLctoContabil='2025-01-01 00:00:00', DataFinLctoContabil='2025-12-31 00:00:00', PermitirLctoContabil='S'"));
    abrir();
    janela->SelecionarSistema(QStringLiteral("CD"));
    // OK with nothing touched: neither table gets a log row.
    pelaJanela([](TFechamentoContabil *f) { QTest::mouseClick(f->btnOK, Qt::LeftButton); });
    EXPECT_EQ(registros(), 0);

    pelaJanela([](TFechamentoContabil *f) {
        f->edtDatFecContabil->setFocus();
        f->edtDatFecContabil->selectAll();
        QTest::keyClicks(f->edtDatFecContabil, QStringLiteral("31/03/2025"));
        // Tab takes the focus out of the date field, so the typed text has been left as a user
        // would leave it before OK is clicked.
        QTest::keyClick(f->edtDatFecContabil, Qt::Key_Tab);
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(valor(QStringLiteral("select DatFecContabil from PARFN")).toDate(), QDate(2025, 3, 31)) << mostrado().toStdString();
    // Only the closing date in PARFN changed, yet PEMPRESA gets its row too, with the values it
    // already had. Stops here on failure, as the two rows are read next.
    ASSERT_EQ(registros(), 2);
    EXPECT_EQ(valor(QStringLiteral("select Complemento from RegMov where Tipo='Fechamento contábil' and Tabela='PARFN'")).toString(),
              QStringLiteral("Data de fechamento contábil=31/03/2025"));
    EXPECT_EQ(valor(QStringLiteral("select Complemento from RegMov where Tipo='Fechamento contábil' and Tabela='PEMPRESA'")).toString(),
              QStringLiteral("Permitir lançamento contábil=S;De=01/01/2025;Até=31/12/2025"));

    // The lock leaves the period's dates out of reach, and its removal brings them back.
    pelaJanela([](TFechamentoContabil *f) {
        EXPECT_TRUE(f->edtDataIniLctoContabil->isEnabled());
        // Space toggles the box, and three presses take it through locked, unlocked and locked
        // again, so the window is left with the lock on for the save.
        f->cbxTravar->setFocus();
        QTest::keyClick(f->cbxTravar, Qt::Key_Space);
        EXPECT_FALSE(f->edtDataIniLctoContabil->isEnabled());
        EXPECT_FALSE(f->edtDataFinLctoContabil->isEnabled());
        f->cbxTravar->setFocus();
        QTest::keyClick(f->cbxTravar, Qt::Key_Space);
        EXPECT_TRUE(f->edtDataFinLctoContabil->isEnabled());
        f->cbxTravar->setFocus();
        QTest::keyClick(f->cbxTravar, Qt::Key_Space);
        // The box and the field have opposite senses: a ticked "cbxTravar" is stored as "N" in
        // PermitirLctoContabil.
        EXPECT_EQ(f->qryPempresa.fieldByName(QStringLiteral("PermitirLctoContabil")).asString(), QStringLiteral("N"));
        // The change is still pending in the dataset at this point. It is the click on OK that
        // must bring it to the table.
        EXPECT_TRUE(f->qryPempresa.isEditing());
        EXPECT_TRUE(f->qryPempresa.modified());
        QTest::mouseClick(f->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(valor(QStringLiteral("select PermitirLctoContabil from PEMPRESA")).toString(), QStringLiteral("N")) << mostrado().toStdString();
    EXPECT_EQ(registros(), 4);
}
