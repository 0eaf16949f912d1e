// The works' BDI calculation over the editor's works record.
#include "works/bdi/EdicaoObraBDI.h"
#include "works/editor/EdicaoObra.h"
#include "works/support/BancoDaObra.h"
#include "platform/ui/ModalResult.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives these tests a suite name of their own; the database and its helpers come with BancoDaObra.
// The window works on the record of the editor it receives, so the editor has to outlive it.
class CalculoDoBDI : public BancoDaObra {};

TEST_F(CalculoDoBDI, PrevistoEFatorPelasTaxas)
{
    Insumo(1, "Material");
    Executar("insert into Obra ([Número], Nome, Tipo, BDI, [Custo Indireto]) values (1, 'Escola', 'Orçamento', 1.1, 200)");
    Item(Linha(1, "1", 10), 1, 1, 100.0);
    TEdicaoObra editor(nullptr, nullptr, 1, QString::fromUtf8("Orçamento"));
    editor.Carregar(1);
    struct Caso {
        const char *taxas;
        const char *previsto, *bdi;
        bool aceito;
    };
    // The divisor is what the rates leave: (1000 + 200) / (1 - 0.20) = 1500, and 1500 / 1000 gives
    // 1.5. Rates totalling 100% or more leave nothing to divide by, so both figures show zero and
    // OK refuses. The accepted case comes first because the refused ones expect its 1.5 still in
    // the editor.
    const Caso casos[] = {
        {"Pis=5;Cofins=5;Lucro=10", "1.500,00", "1,5000", true},
        {"Lucro=100.5", "0,00", "0,0000", false},
        {"Lucro=60;Over=40", "0,00", "0,0000", false},
    };
    for (const Caso &c : casos) {
        if (editor.qryObra.state() == db::DatasetState::Browse)
            editor.qryObra.edit();
        // The cases share one record: without this reset Pis and Cofins would stay at 5 and the
        // last case would total 110, not exactly 100.
        for (const char *col : {"Pis", "Cofins", "Lucro", "Over"})
            editor.qryObra.fieldByName(QString::fromUtf8(col)).setValue(QVariant());
        for (const QString &par : QString::fromUtf8(c.taxas).split(u';'))
            editor.qryObra.fieldByName(par.section(u'=', 0, 0)).setValue(par.section(u'=', 1).toDouble());
        TEdicaoObraBDI janela(&editor);
        ASSERT_TRUE(janela.Preparar());
        EXPECT_EQ(janela.lblDireto->text(), QStringLiteral("1.000,00"));
        EXPECT_EQ(janela.lblPrevisto->text(), QString::fromUtf8(c.previsto)) << c.taxas;
        EXPECT_EQ(janela.lblBDI->text(), QString::fromUtf8(c.bdi)) << c.taxas;
        if (c.aceito) {
            janela.btnOkClick();
            EXPECT_DOUBLE_EQ(editor.BDIDaObra, 1.5);
            EXPECT_TRUE(Valor("select BDI from Obra").isNull()) << "o BDI constante sai";
            // With the constant 1.1 gone, the function has to reach 1.5 from the stored rates and
            // costs, so this also shows that OK saved them.
            EXPECT_NEAR(Valor("select dbo.ObterBDI(1)").toDouble(), 1.5, 1e-9) << "a função dá o mesmo fator";
        } else {
            EXPECT_THROW(janela.btnOkClick(), std::exception) << c.taxas;
            EXPECT_DOUBLE_EQ(editor.BDIDaObra, 1.5) << "recusado: nada muda";
        }
    }
}

// Without services the direct cost is zero and the factor has no divisor; Preparar answers with
// false and a message, not an exception.
TEST_F(CalculoDoBDI, SemServicosNaoAbre)
{
    Executar("insert into Obra ([Número], Nome, Tipo) values (1, 'Escola', 'Orçamento')");
    TEdicaoObra editor(nullptr, nullptr, 1, QString::fromUtf8("Orçamento"));
    editor.Carregar(1);
    TEdicaoObraBDI janela(&editor);
    EXPECT_FALSE(janela.Preparar());
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("Para calcular o BDI é necessário informar primeiro os serviços da obra")));
}

// Esc is the OK button's key: the works is priced by the rates typed, as OK does.
TEST_F(CalculoDoBDI, EscAplicaComoOK)
{
    Insumo(1, "Material");
    Executar("insert into Obra ([Número], Nome, Tipo, BDI, Pis, Lucro) values (1, 'Escola', 'Orçamento', 1.1, 10, 10)");
    Item(Linha(1, "1", 10), 1, 1, 100.0);
    TEdicaoObra editor(nullptr, nullptr, 1, QString::fromUtf8("Orçamento"));
    editor.Carregar(1);
    TEdicaoObraBDI janela(&editor);
    ASSERT_TRUE(janela.Preparar());
    janela.show();
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_EQ(janela.result(), int(ui::ModalResult::Ok));
    // Rates of 10 + 10 leave 80%: 1000 / 0.8 = 1250, a factor of 1.25, which the stored 1.1 cannot
    // be mistaken for.
    EXPECT_DOUBLE_EQ(editor.BDIDaObra, 1.25);
    EXPECT_TRUE(Valor("select BDI from Obra").isNull());
}

}
