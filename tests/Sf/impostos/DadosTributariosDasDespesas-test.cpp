// The share of the included expenses in the document's tax columns, edited in its dialog: the
// difference goes into each document column once, however the dialog is closed.
#include "Sf/impostos/DadosTributariosDasDespesas.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>

namespace dadostributariosdasdespesas_teste {

class DadosTributariosDasDespesas : public ModuloConectado {
protected:
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    static double Num(const db::Dataset &d, const char *campo) { return d.fieldByName(QString::fromUtf8(campo)).asFloat(); }
};

// 100.00 of 1,100.00 edited to 80.00 leaves 1,080.00, by the button or by the close box; a share
// left alone leaves its column as it was; without IPI data the IPI columns are not touched.
TEST_F(DadosTributariosDasDespesas, AParcelaEditadaEntraUmaVez)
{
    for (const bool pelaCaixa : {false, true}) {
        SCOPED_TRACE(pelaCaixa ? "close box" : "Fechar");
        TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e.NaoInicializado());
        e.Interativo = false;
        db::Dataset &m = e.TabelaEdicao;
        Por(m, "BASECALC", 1100.0);
        Por(m, "BaseICMSDespInc", 100.0);
        Por(m, "ICM", 198.0);
        Por(m, "ICMSDespInc", 18.0);
        Por(m, "BASEIPI", 500.0);
        Por(m, "BaseIPIDespInc", 50.0);
        TEdicaoDadosICMSeIPIDespesasInclusas d(e, false, true);
        EXPECT_EQ(d.gbxIPI, nullptr);
        ASSERT_TRUE(d.gbxICMSST);
        // nothing is taken out while the dialog is open
        EXPECT_NEAR(Num(m, "BASECALC"), 1100, 1e-9);
        d.Edicao(QStringLiteral("BaseICMSDespInc"))->setText(QLocale().toString(80.0, 'f', 2));
        if (pelaCaixa)
            d.reject();
        else
            d.accept();
        EXPECT_NEAR(Num(m, "BASECALC"), 1080, 1e-9);
        EXPECT_NEAR(Num(m, "BaseICMSDespInc"), 80, 1e-9);
        EXPECT_NEAR(Num(m, "ICM"), 198, 1e-9);
        EXPECT_NEAR(Num(m, "BASEIPI"), 500, 1e-9);
        // closed again, nothing more is added
        d.accept();
        EXPECT_NEAR(Num(m, "BASECALC"), 1080, 1e-9);
    }
}

// A payable shows the DIFAL of the expenses instead of their ST, and with IPI data its IPI box.
TEST_F(DadosTributariosDasDespesas, AEntradaComIPI)
{
    TEdicaoDocFinanceiro e(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    e.Interativo = false;
    db::Dataset &m = e.TabelaEdicao;
    Por(m, "IPI", 110.0);
    Por(m, "IPIDespIncFiscal", 10.0);
    TEdicaoDadosICMSeIPIDespesasInclusas d(e, true, false);
    EXPECT_EQ(d.gbxICMSST, nullptr);
    ASSERT_TRUE(d.gbxDifAliqDespInc && d.gbxIPI);
    d.Edicao(QStringLiteral("IPIDespIncFiscal"))->setText(QLocale().toString(12.5, 'f', 2));
    d.accept();
    EXPECT_NEAR(Num(m, "IPI"), 112.5, 1e-9);
}

} // namespace dadostributariosdasdespesas_teste
