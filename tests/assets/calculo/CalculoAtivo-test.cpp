// The calculation windows from their menu items on a company made by the program: the month
// offered, the run with its progress window and errors, and the undo.
#include "assets/RegistroAssets.h"
#include "assets/calculo/CalculoAtivo.h"
#include "assets/calculo/CalculoDoAtivo.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Binds a date as midnight of that day, so the parameter carries a date and time with no hour
// part.
QVariant M(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// Each test gets a main window with an MDI area, a company whose mark stands two months back and a
// steady index, so the month to calculate is known whatever day the tests run.
class JanelasDoCalculo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so it is checked
        // again here before ModuloDados is dereferenced; area then stays null.
        if (HasFatalFailure() || !ModuloDados)
            return;
        area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        ui::setMainWindow(&principal, area);
        RegistrarAssets();
        hoje = ModuloDados->ObterDataServidor();
        // the mark two months back: last month is the one to calculate
        mes = UltimoDiaDoMes(SomarMeses(PrimeiroDiaDoMes(hoje), -1));
        // With a server date of 15 June 2026 the mark becomes 30 April and mes is 31 May.
        Sql(QStringLiteral("update PEMPRESA set DataSaldoAtivo=:D, IndiceCorrecaoAtivo='IGP'"),
            {M(UltimoDiaDoMes(SomarMeses(PrimeiroDiaDoMes(hoje), -2)))});
        // Covers two months back through next month, since calculating a month also needs the
        // index of the month after it. The constant value of 1 leaves no monetary correction.
        for (int i = -2; i <= 1; ++i)
            Sql(QStringLiteral("insert into LCBA5 (A05_CODMOE, A05_DATMOE, A05_VALDIA) values ('IGP', :D, 1)"),
                {M(PrimeiroDiaDoMes(SomarMeses(PrimeiroDiaDoMes(hoje), i)))}, &ModuloDados->Geral);
    }
    void TearDown() override
    {
        // subWindowList returns its own list, so deleting the windows does not disturb the loop.
        // They go before the base class tears down, and a null area, left by an early return from
        // SetUp, gives an empty list.
        for (QMdiSubWindow *s : area ? area->subWindowList() : QList<QMdiSubWindow *>{})
            delete s;
        ui::setMainWindow(nullptr, nullptr);
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    // Values bind by position, and a parameter beyond the end of the list gets an invalid
    // QVariant. Without a connection the statement runs on Empresa; the index table LCBA5 needs
    // Geral.
    static void Sql(const QString &sql, const QVariantList &valores = {}, db::Connection *c = nullptr)
    {
        db::Dataset d(QStringLiteral("qryTeste"));
        d.setConnection(c ? c : &ModuloDados->Empresa);
        d.setSql(sql);
        for (int i = 0; i < d.params().count(); ++i)
            d.params()[i].setValue(valores.value(i));
        d.execSQL();
    }
    // Returns the first open subwindow whose widget is a T, or null when there is none; the area
    // keeps ownership.
    template <class T> T *Janela()
    {
        for (QMdiSubWindow *s : area->subWindowList())
            if (auto *j = qobject_cast<T *>(s->widget()))
                return j;
        return nullptr;
    }
    QMainWindow principal;
    // Owned by principal once set as its central widget, so it is never deleted here.
    QMdiArea *area = nullptr;
    QDate hoje, mes;
};

TEST_F(JanelasDoCalculo, CalculaOMesPassadoEListaOsErros)
{
    // Acquired on the first day of the calculated month, so it needs no earlier balance and is the
    // one asset updated.
    Sql(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, DTAAQS, VALAQS, TAXADEP, SITBEM) values (1, 'Trator', :D, 1200, 10, 'A')"),
        {M(PrimeiroDiaDoMes(mes))});
    // Acquired five months earlier with no balance to start from, which yields the single error
    // expected below.
    Sql(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, DTAAQS, VALAQS, SITBEM) values (2, 'Sem saldo', :D, 10, 'A')"),
        {M(SomarMeses(mes, -5))});
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("immCalculoAtivo"))) << presenter.texts().join(u'\n').toStdString();
    auto *janela = Janela<TCalculoAtivo>();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Ativo Imobilizado: Cálculo"));
    EXPECT_EQ(janela->edtDataCalculo->date(), mes);
    EXPECT_EQ(janela->edtDataCalculo->maximumDate(), mes);  // a month not ended is not offered
    QTest::mouseClick(janela->btnOk, Qt::LeftButton);
    // The click returns with the run finished, so the texts can be read without waiting for
    // events.
    ASSERT_FALSE(janela->Evolucao.isNull());
    TCalculoAtivoEvolucao &evolucao = *janela->Evolucao;
    EXPECT_EQ(evolucao.lblFase->text(), QString::fromUtf8("Cálculo concluído - 1 bens tiveram o saldo atualizado"));
    ASSERT_EQ(evolucao.lstInfo->topLevelItemCount(), 1);
    EXPECT_EQ(evolucao.lstInfo->topLevelItem(0)->text(0),
              QString::fromUtf8("Data de aquisição é anterior ao mês do cálculo e não há saldo calculado"));
    EXPECT_EQ(evolucao.lstInfo->topLevelItem(0)->text(1), QStringLiteral("2"));
    EXPECT_EQ(evolucao.lstInfo->topLevelItem(0)->text(2), QStringLiteral("Sem saldo"));
    EXPECT_FALSE(evolucao.lblImprimirInfo->isHidden());
    // An asset in error keeps the month open: the mark has not moved, and the summary above lacks
    // "Mês fechado".
    EXPECT_EQ(assets::LerParametrosDoAtivo(ModuloDados->Empresa).DataSaldo, UltimoDiaDoMes(SomarMeses(PrimeiroDiaDoMes(hoje), -2)));
    delete janela->Evolucao.data();
}

TEST_F(JanelasDoCalculo, ExclusaoVoltaOMesEFechaAJanela)
{
    Sql(QStringLiteral("insert into BENS (NUMBEM, DESRESBEM, DTAAQS, VALAQS, TAXADEP, SITBEM) values (1, 'Trator', :D, 1200, 10, 'A')"),
        {M(PrimeiroDiaDoMes(mes))});
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("immCalculoAtivo")));
    auto *calculo = Janela<TCalculoAtivo>();
    QTest::mouseClick(calculo->btnOk, Qt::LeftButton);
    // With no asset in error the month closes and the mark advances to mes.
    ASSERT_EQ(assets::LerParametrosDoAtivo(ModuloDados->Empresa).DataSaldo, mes);
    // the operator's OK closes the progress window
    ASSERT_FALSE(calculo->Evolucao.isNull());
    EXPECT_EQ(calculo->Evolucao->lblFase->text(), QString::fromUtf8("Cálculo concluído - 1 bens tiveram o saldo atualizado - Mês fechado"));
    QTest::mouseClick(calculo->Evolucao->btnCancelar, Qt::LeftButton);
    // the month just closed cannot be calculated again before it is undone
    try {
        // The next month is now the current one, which has not ended, so opening must throw;
        // ADD_FAILURE catches a window that opens anyway.
        AbrirCalculoAtivo();
        ADD_FAILURE() << "opened";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Próximo cálculo só pode ser efetuado após fim do mês"));
    }

    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("immCalculoAtivoExclusao")));
    auto *exclusao = Janela<TCalculoAtivoExclusao>();
    ASSERT_NE(exclusao, nullptr);
    // The undo offers the month of the mark, and confirming it takes the mark back one month.
    EXPECT_EQ(exclusao->edtDataExclusao->date(), mes);
    QTest::mouseClick(exclusao->btnOk, Qt::LeftButton);
    EXPECT_EQ(assets::LerParametrosDoAtivo(ModuloDados->Empresa).DataSaldo, UltimoDiaDoMes(SomarMeses(PrimeiroDiaDoMes(hoje), -2)));
}

} // namespace
