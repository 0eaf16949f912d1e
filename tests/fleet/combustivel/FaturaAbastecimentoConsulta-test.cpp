// The query of the fuel billings: only payables that bill some outside-station fuelling, each
// with the fuellings it covers, on a real company database.
#include "fleet/combustivel/FaturaAbastecimentoConsulta.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

#include <gtest/gtest.h>

namespace {

// Runs the window that queries billed fuellings on a real database, first with nothing billed,
// then with seeded payables. The window's tblBase holds the billing payables and qryFaturados the
// fuellings of its current row, so moving the first changes the second. The grid sits in a stacked
// layout, where another page shows while there is nothing to list. The seeding has to come between
// the two windows, as the test reads each right after constructing it.
class ConsultaDoFaturamento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Ok; };
    }
    static QStringList Numeros(db::Dataset &d)
    {
        QStringList r;
        // The walk leaves the dataset past its last row, so a caller that needs a current row must
        // call first() again.
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("Interno")).asString();
        return r;
    }
    static bool GradeVisivel(TFaturaAbastecimentoConsulta &janela)
    {
        auto *pilha = static_cast<QStackedLayout *>(janela.grdFaturados->parentWidget()->layout());
        return pilha->currentWidget() == janela.grdFaturados;
    }
};

TEST_F(ConsultaDoFaturamento, PagaresComOsAbastecimentosQueFaturam)
{
    {
        TFaturaAbastecimentoConsulta vazia;
        EXPECT_FALSE(GradeVisivel(vazia));
        EXPECT_EQ(vazia.lblSemFaturados->text(), QStringLiteral("Nenhum documento faturado foi encontrado"));
    }
    // 920 is linked from 204, yet neither is of the billing kinds, so it must stay out. 201 is
    // dated after 202 yet must come first, as the fuellings go by number.
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, VALORLCTO, ID_Docpag) values "
        "(900, 'Simples faturamento', 70, '2024-03-31 00:00:00', 150, null), (910, 'Simples faturamento', 70, '2024-03-31 00:00:00', 30, null), "
        "(920, 'Entrada', 70, '2024-03-31 00:00:00', 10, null), "
        "(201, 'Abastecimento externo', 70, '2024-03-05 00:00:00', 100, 900), (202, 'Abastecimento externo', 70, '2024-03-02 00:00:00', 50, 900), "
        "(203, 'Abastecimento externo', 70, '2024-03-03 00:00:00', 30, 910), (204, 'Entrada', 70, '2024-03-03 00:00:00', 30, 920)"));
    TFaturaAbastecimentoConsulta janela;
    EXPECT_EQ(janela.windowTitle().section(u':', 0, 0), QStringLiteral("Fatura de Abastecimento Externo"));
    EXPECT_FALSE(janela.btnConfigurar->isVisibleTo(&janela));
    ASSERT_EQ(Numeros(janela.tblBase), (QStringList{"900", "910"}));
    janela.tblBase.first();
    EXPECT_EQ(Numeros(janela.qryFaturados), (QStringList{"201", "202"}));
    EXPECT_TRUE(GradeVisivel(janela));
    janela.tblBase.next();
    EXPECT_EQ(Numeros(janela.qryFaturados), QStringList{"203"});
}

}
