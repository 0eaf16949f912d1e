// The works' last readjustment typed in its own window: the row shown read-only, the date and
// percentage written alone, and the notice due again a period less a month after it.
#include "Sf/consultas/AvisoReajuste.h"
#include "works/reajuste/ReajusteObra.h"
#include "works/support/BancoDaObra.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Records a works' last readjustment through its window and checks that the notice then counts
// from it. The notice is first tested from the works' base date, then the window is opened, filled
// and confirmed, and the same query runs again with later moments. The steps share one row, so
// each depends on those before it.
class ReajusteDaObra : public BancoDaObra {};

TEST_F(ReajusteDaObra, DataEPorcentualGravadosEAvisoSeguinte)
{
    Executar("insert into Obra ([Número], Nome, Tipo, Data, Periodicidade) values (1, 'Escola', 'Obra', '2024-01-10', 12)");
    // Tells whether works 1 is among those to be notified at the given moment.
    const auto avisadas = [](const QDateTime &agora) {
        const auto o = sf::ObrasParaAvisar(agora);
        return std::find(o.begin(), o.end(), 1) != o.end();
    };
    EXPECT_FALSE(avisadas(QDateTime(QDate(2024, 12, 9), QTime(12, 0))));
    // 10/01/2024 plus 12 months is 10/01/2025, and a month less gives 10/12/2024, the first day of
    // the notice.
    EXPECT_TRUE(avisadas(QDateTime(QDate(2024, 12, 10), QTime(12, 0))));

    EXPECT_FALSE(InformarReajusteDaObra(99));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Obra não encontrada"))) << presenter.texts().join(u'\n').toStdString();

    TReajusteObra janela(nullptr);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Informar último reajuste"));
    ASSERT_TRUE(janela.Abrir(1));
    EXPECT_EQ(janela.edtNome->text(), QStringLiteral("Escola"));
    EXPECT_EQ(janela.edtDataBase->text(), QStringLiteral("10/01/2024"));
    EXPECT_EQ(janela.edtPeriodicidade->text(), QStringLiteral("12"));
    EXPECT_TRUE(janela.edtNome->isReadOnly());
    EXPECT_FALSE(janela.chkData->isChecked()) << "sem reajuste a data fica vazia";
    // another desk renames the works meanwhile: the readjustment keeps that name
    Executar("update Obra set Nome = 'Escola Nova' where [Número] = 1");
    janela.edtData->setDate(QDate(2025, 1, 15));
    janela.edtPorcentual->setText(QStringLiteral("3,5"));
    janela.btnOkClick();
    EXPECT_EQ(Valor("select DataUltimoReajuste from Obra where [Número] = 1").toDateTime().date(), QDate(2025, 1, 15));
    EXPECT_DOUBLE_EQ(Valor("select UltimoReajuste from Obra where [Número] = 1").toDouble(), 3.5);
    EXPECT_EQ(Valor("select Nome from Obra where [Número] = 1").toString(), QStringLiteral("Escola Nova"));
    EXPECT_FALSE(avisadas(QDateTime(QDate(2025, 12, 14), QTime(12, 0))));
    // Counted now from 15/01/2025: the next readjustment falls on 15/01/2026 and the notice about
    // 15/12/2025, between the two days tested.
    EXPECT_TRUE(avisadas(QDateTime(QDate(2025, 12, 16), QTime(12, 0))));

    // Text that is not a number makes OK throw, and the 3.5 saved earlier has to survive.
    janela.edtPorcentual->setText(QStringLiteral("três"));
    EXPECT_THROW(janela.btnOkClick(), std::exception);
    EXPECT_DOUBLE_EQ(Valor("select UltimoReajuste from Obra where [Número] = 1").toDouble(), 3.5);
}

}
