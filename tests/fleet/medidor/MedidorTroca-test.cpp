// The meter exchange on a real company database (SQLite, and PostgreSQL in the _postgres run).
#include "fleet/Veiculo.h"
#include "fleet/medidor/MedidorTroca.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Drives the meter exchange window against a seeded company database and compares what it shows
// and writes with values worked out from the seed. Vehicle 1 carries the history, 100 on 10
// January and 500 on 20 January 2024; vehicles 2 and 3 have no markings and serve the other units.
// A test positions the window on a vehicle before it sets the date and readings, because the
// proposed values depend on both. Answers to questions are set before the click on btnOk, and the
// tables are then read through a separate query.
class TrocaDeMedidor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Skipping here keeps the test body from running, but TearDown still runs.
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // The order matters: the initial marking takes max(Id_TrocaMarcador), so its meter record
        // has to exist first.
        for (const char *sql : {
                 "insert into Veículo (Veículo, Descrição, UnidadeMedidor) values (1, 'Caminhão', 'K'), (2, 'Carregadeira', 'H'), (3, 'Gerador', 'D')",
                 "insert into EQUIPSM (Veículo, PREFIXO) values (2, 'CR-02')",
                 "insert into TROCAMARCADOR (CapacidadeMedidor) values (999)",
                 "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela, Id_Tabela) "
                 "select 1, '2024-01-10', 100, 100, 'Marcação inicial', 'TROCAMARCADOR', max(Id_TrocaMarcador) from TROCAMARCADOR",
                 "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela) values (1, '2024-01-20', 500, 500, 'Leitura', 'REGMARCV')"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        LiberarModuloVeiculo();
        ModuloConectado::TearDown();
    }
    // With no row the result is an invalid QVariant, which toInt() turns into 0.
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static void Posicionar(TMedidorTroca &t, int veiculo)
    {
        ASSERT_TRUE(t.qryVeiculo.locate(QString::fromUtf8("Veículo"), veiculo));
    }
    QStringList perguntas;
    // Gives one answer to whatever is asked until it is called again. The texts pile up in
    // perguntas, so a test clears the list before it compares it exactly.
    void Responder(ui::ModalResult resposta)
    {
        presenter.responder = [this, resposta](const ui::Message &m) -> std::optional<ui::ModalResult> {
            perguntas << m.text;
            return resposta;
        };
    }
};

TEST_F(TrocaDeMedidor, CapacidadeProposta)
{
    TMedidorTroca t;
    // The capacity follows the unit of the vehicle: K proposes 999999.99, H and D propose
    // 99999.99. The 999 of the meter record vehicle 1 already has is not what is proposed.
    for (const auto &[veiculo, capacidade, unidade] :
         {std::tuple{1, 999999.99, "km"}, std::tuple{2, 99999.99, "hora"}, std::tuple{3, 99999.99, "dias"}}) {
        SCOPED_TRACE(veiculo);
        Posicionar(t, veiculo);
        EXPECT_DOUBLE_EQ(t.edtCapacidadeMedidor->value(), capacidade);
        EXPECT_EQ(t.edtUnidadedomedidor->text(), QString::fromLatin1(unidade));
    }
    // with no date the removed reading and the accumulated value are the latest
    Posicionar(t, 1);
    EXPECT_DOUBLE_EQ(t.edtMarcAnt->value(), 500);
    EXPECT_DOUBLE_EQ(t.edtAcumulado->value(), 500);
    // 15 January falls between the two markings, so the one of 10 January counts and both fields
    // drop from 500 to 100.
    t.DefinirDataColocado(QDate(2024, 1, 15));
    EXPECT_DOUBLE_EQ(t.edtMarcAnt->value(), 100);
    EXPECT_DOUBLE_EQ(t.edtAcumulado->value(), 100);
    // Accumulated 100 plus the 50 run since the reading of 100 gives 150.
    t.edtMarcAnt->setValue(150);
    EXPECT_DOUBLE_EQ(t.edtAcumulado->value(), 150) << "a changed reading gives its accumulated value at once";
}

TEST_F(TrocaDeMedidor, SemDataOuSemConfirmacaoNadaEGravado)
{
    TMedidorTroca t;
    Posicionar(t, 1);
    // Yes is ready for whatever is asked, so it is the missing date that stops the exchange,
    // before the confirmation is reached.
    Responder(ui::ModalResult::Yes);
    t.btnOk->click();
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Informe a data em que o novo medidor foi colocado"))) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(perguntas.filter(QStringLiteral("confirma")).isEmpty());

    // a typed prefix still asks, and no writes nothing
    t.edtVeiculo->setText(QStringLiteral("CR"));
    Posicionar(t, 2);
    t.DefinirDataColocado(QDate(2024, 3, 1));
    perguntas.clear();
    Responder(ui::ModalResult::No);
    t.btnOk->click();
    EXPECT_EQ(perguntas, QStringList{QString::fromUtf8("Você confirma a troca do medidor do veículo 2?")});
    // The counts are those SetUp left: one meter record and two readings.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TROCAMARCADOR")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegMarcV")).toInt(), 2);
}

// The new meter starts from its own reading while the accumulated value carries on from the
// removed one's; the meter record, its reading and the log line are written together.
TEST_F(TrocaDeMedidor, AcumuladoContinuaDepoisDaTroca)
{
    TMedidorTroca t;
    Posicionar(t, 1);
    t.DefinirDataColocado(QDate(2024, 2, 1));
    // The last marking before 1 February is 500 with 500 accumulated, so 600 on the removed meter
    // gives 500 + 100 = 600.
    t.edtMarcAnt->setValue(600);
    EXPECT_DOUBLE_EQ(t.edtAcumulado->value(), 600);
    t.edtMarcNovo->setValue(0);
    Responder(ui::ModalResult::Yes);
    t.btnOk->click();
    ASSERT_EQ(t.result(), int(ui::ModalResult::Ok)) << presenter.texts().join(u'\n').toStdString();
    // The join proves that the new reading points at the new meter record: 600 stays as the
    // removed reading and as the accumulated value, while the new meter starts at 0.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegMarcV r inner join TROCAMARCADOR m on m.Id_TrocaMarcador = r.Id_Tabela "
                                   "where r.Veículo = 1 and r.Operação = 'Troca de medidor' and r.Tabela = 'TROCAMARCADOR' "
                                   "and m.MARCANT = 600 and m.CapacidadeMedidor = 999999.99 and r.Acumulado = 600 and r.Medidor = 0"))
                  .toInt(),
              1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegMov where Tipo = 'Troca de medidor' and Tabela = 'TROCAMARCADOR'")).toInt(), 1);

    TVeiculo v;
    v.SelecionarVeiculo(1);
    // A moment after the exchange is measured on the new meter: 600 + (80 - 0) = 680, and back
    // again 680 - 600 = 80.
    const QDateTime depois(QDate(2024, 2, 10), QTime(9, 0));
    EXPECT_DOUBLE_EQ(v.ObterAcumulado(80, depois), 680);
    EXPECT_DOUBLE_EQ(v.ObterCapacidadeMedidorNaData(depois), 999999.99);
    EXPECT_DOUBLE_EQ(v.ObterMedidor(680), 80);
}

}
