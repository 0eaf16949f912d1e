// The quote item's other characteristics: one inspector line per characteristic the item has,
// and what is typed there lands in the item row.
#include "sales/OutrasCaracteristicasDoOrcamento.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/edicao/InspetorDeDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace outras_caracteristicas_teste {

// Adds nothing to ModuloConectado; it gives these cases a suite name of their own.
class OutrasCaracteristicasNoBanco : public ModuloConectado {};

TEST_F(OutrasCaracteristicasNoBanco, LinhasDoItemEValorNoItem)
{
    // Both rows go in one batch on the company connection. Id_item is not given here, but the
    // query below selects it.
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into [Orçamento] (NUMORC) values (1); "
                                                        "insert into [Orçamentoit] (NUMORC, NUMREF, Ambiente) values (1, 10, 'Sala')"),
                                         false, &ModuloDados->Empresa));
    db::Dataset item(QStringLiteral("qryItens"));
    item.setConnection(&ModuloDados->Empresa);
    item.setSql(QStringLiteral("select Id_item, NUMORC, NUMREF, Ambiente from [Orçamentoit] where NUMORC = 1"));
    item.open();
    db::DataSource fonte(&item);
    // The characteristics come from literals, so no characteristic table is needed. The item query
    // selects Ambiente but not Acabamento, and the window must drop the second name: two rows in,
    // one line out.
    db::Dataset caracteristicas(QStringLiteral("qryCaracteristicas"));
    caracteristicas.setConnection(&ModuloDados->Empresa);
    caracteristicas.setLockType(db::LockType::ReadOnly);
    caracteristicas.setSql(QStringLiteral("select 'Ambiente' as Nome, 30 as Tamanho, '' as ValoresAssumidos, '' as LookupQuery "
                                          "union all select 'Acabamento', 10, '', ''"));
    caracteristicas.open();

    int abertas = 0;
    // Stands in for the modal loop: the checks run while the window is alive, and abertas shows
    // that it was opened once.
    ui::ScopedModalRunner operador([&](QWidget *w) {
        ++abertas;
        auto *j = qobject_cast<TEdicaoOrcamentoOutrasCaracteristicas *>(w);
        EXPECT_TRUE(j);
        if (!j)
            return int(ui::ModalResult::Cancel);
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Outras características"));
        EXPECT_EQ(j->dtiCaracteristicas->count(), 1) << "the item has no field for Acabamento";
        EXPECT_EQ(j->dtiCaracteristicas->line(0).text(), QStringLiteral("Sala"));
        j->dtiCaracteristicas->line(0).setText(QStringLiteral("Cozinha"));
        j->btnFechar->click();
        // Cancel is returned even after the edit, so the typed value has to reach the item without
        // an accepting result.
        return int(ui::ModalResult::Cancel);
    });
    sales::MostrarOutrasCaracteristicas(caracteristicas, item, fonte, nullptr);
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(item.fieldByName(QStringLiteral("Ambiente")).asString(), QStringLiteral("Cozinha"));
    EXPECT_EQ(item.state(), db::DatasetState::Edit) << "the caller saves the item";
    // Ends the edit the window left open, before the local datasets go out of scope.
    item.post();
}

}
