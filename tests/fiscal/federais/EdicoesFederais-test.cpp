// The IRRF table's editor on a real company database: a date typed brings up its row or starts one
// for it, the brackets typed for another date are asked about before they are dropped; the DACON
// lines kept in their grid.
#include "fiscal/federais/EdicoesFederais.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class EdicoesFederais : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into TabIRRF (Vigência, LimiteIsento, LimiteFaixa1, PercFaixa1) values "
                                                       "('2026-01-01 00:00:00', 2259.20, 2826.65, 7.5)"));
    }
    static void Vigencia(TEdicaoIRRF &e, const QVariant &data)
    {
        e.TabelaEdicao.fieldByName(QString::fromUtf8("Vigência")).setValue(data);
        e.BuscarVigencia();
    }
    static QVariant Campo(TEdicaoIRRF &e, const char *nome) { return e.TabelaEdicao.fieldByName(QString::fromUtf8(nome)).value(); }
};

TEST_F(EdicoesFederais, VigenciaTrazSuaLinhaOuComecaUma)
{
    TEdicaoIRRF e;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Tabela de IRRF: Edição"));
    EXPECT_FALSE(e.btnOK->isVisibleTo(&e));
    const QDateTime de2026(QDate(2026, 1, 1), QTime());
    const QDateTime de2027(QDate(2027, 1, 1), QTime());

    Vigencia(e, de2026);
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse) << "the row of that date";
    EXPECT_DOUBLE_EQ(Campo(e, "LimiteIsento").toDouble(), 2259.20);

    // a bracket changed, then another date: the change is asked about; "No" keeps the row
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("LimiteIsento")).setValue(2500);
    presenter.answers = {ui::ModalResult::No};
    Vigencia(e, de2027);
    EXPECT_EQ(Campo(e, "Vigência").toDateTime(), de2026);
    EXPECT_DOUBLE_EQ(Campo(e, "LimiteIsento").toDouble(), 2500);

    presenter.answers = {ui::ModalResult::Yes};
    Vigencia(e, de2027);
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert) << "a new row for the new date";
    EXPECT_EQ(Campo(e, "Vigência").toDateTime(), de2027);
    EXPECT_TRUE(Campo(e, "LimiteIsento").isNull());

    // an erased date finds no row and starts one without a date
    Vigencia(e, QVariant());
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
    EXPECT_TRUE(Campo(e, "Vigência").isNull());
}

TEST_F(EdicoesFederais, LinhasDoDacon)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DACON (Número, Descrição) values (1, 'Receita'), (2, 'Insumos')"));
    TEdicaoDACON e;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("DACON: Edição"));
    EXPECT_EQ(e.TabelaEdicao.recordCount(), 2);
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse) << "the grid starts on the first line";
    EXPECT_FALSE(e.btnOK->isVisibleTo(&e));
    ASSERT_TRUE(e.btnIncluir->isVisibleTo(&e));
    e.btnIncluirClick();
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
    e.TabelaEdicao.fieldByName(QString::fromUtf8("Número")).setValue(3);
    e.TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Fretes"));
    e.btnAplicarClick();
    db::Dataset lido;
    lido.setConnection(&ModuloDados->Empresa);
    lido.setSql(QString::fromUtf8("select \"Descrição\" from DACON where \"Número\" = 3"));
    lido.open();
    EXPECT_EQ(lido.field(0).asString(), QStringLiteral("Fretes")) << "a line included";
}

}
