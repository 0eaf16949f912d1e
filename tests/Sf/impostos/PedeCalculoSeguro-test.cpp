// The insurance of a transport bill from the documents it carries: the dialog's rows written
// back over the origin documents, the surplus deleted; a deleted origin leaves the goods value.
#include "Sf/impostos/PedeCalculoSeguro.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>

namespace pedecalculoseguro_teste {

class PedeCalculoSeguro : public ModuloConectado {
protected:
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    static double Num(const db::Dataset &d, const char *campo) { return d.fieldByName(QString::fromUtf8(campo)).asFloat(); }
};

TEST_F(PedeCalculoSeguro, OSeguroPelasNotasTransportadas)
{
    TEdicaoDocFinanceiro e(nullptr, 21, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    db::Dataset *origens = e.Conjunto(QStringLiteral("qryDocori"));
    ASSERT_TRUE(origens && origens->isActive());
    e.Interativo = false;
    for (double v : {100.0, 200.0}) {
        origens->append();
        Por(*origens, "VALOR", v);
        origens->post();
    }
    Por(e.TabelaEdicao, "VALMERCTRP", 300.0);
    e.Interativo = true;
    ui::ScopedModalRunner runner([](QWidget *janela) {
        auto *d = qobject_cast<TPedeCalculoSeguro *>(janela);
        if (!d)
            return int(ui::ModalResult::Cancel);
        // one document fewer, the first one's value typed over
        d->grdDocumentos->removeRow(1);
        d->grdDocumentos->item(0, 3)->setText(QLocale().toString(150.0, 'f', 2));
        d->edtPercSeguro->setText(QLocale().toString(0.333, 'f', 3));
        return int(ui::ModalResult::Ok);
    });
    e.lblCalcularSeguroClick();
    EXPECT_EQ(origens->recordCount(), 1);
    origens->first();
    EXPECT_NEAR(Num(*origens, "VALOR"), 150, 1e-9);
    EXPECT_NEAR(Num(e.TabelaEdicao, "VALMERCTRP"), 150, 1e-9);
    // 0.4995 to the cent
    EXPECT_NEAR(Num(e.TabelaEdicao, "SEGURO"), 0.5, 1e-9);
    // the only document deleted: nothing carried
    origens->first();
    origens->remove();
    EXPECT_NEAR(Num(e.TabelaEdicao, "VALMERCTRP"), 0, 1e-9);
}

} // namespace pedecalculoseguro_teste
