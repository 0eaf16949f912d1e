// The meter readings window on a real company database (SQLite, and PostgreSQL in the _postgres run).
#include "fleet/Veiculo.h"
#include "fleet/leituras/VeiculoLeituraEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The tests type and change meter readings through the readings window and compare the result with
// RegMarcV. SetUp gives two vehicles an initial reading on 10 January 2024: a kilometre meter at
// 1000 and an hour meter at 100. Nova adds a reading as a user would, by button and fields, and
// reports whether a row was really stored. Later readings are judged against the earlier ones, so
// the order of the calls within a test matters.
class LeituraDeMedidor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // Each meter row is followed at once by the reading that takes its key through
        // max(Id_TrocaMarcador). Reordering these statements would give a vehicle the other one's
        // capacity: 99999.99 belongs to vehicle 2 and 999999.99 to vehicle 1.
        for (const char *sql : {
                 "insert into Veículo (Veículo, Descrição, UnidadeMedidor) values (1, 'Caminhão', 'K'), (2, 'Carregadeira', 'H')",
                 "insert into EQUIPSM (Veículo, PREFIXO) values (2, 'CR-02')",
                 "insert into TROCAMARCADOR (CapacidadeMedidor) values (99999.99)",
                 "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela, Id_Tabela) "
                 "select 2, '2024-01-10', 100, 100, 'Marcação inicial', 'TROCAMARCADOR', max(Id_TrocaMarcador) from TROCAMARCADOR",
                 "insert into TROCAMARCADOR (CapacidadeMedidor) values (999999.99)",
                 "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela, Id_Tabela) "
                 "select 1, '2024-01-10', 1000, 1000, 'Marcação inicial', 'TROCAMARCADOR', max(Id_TrocaMarcador) from TROCAMARCADOR"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // a refused reading is dropped: its loss is confirmed
        presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    }
    void TearDown() override
    {
        LiberarModuloVeiculo();
        ModuloConectado::TearDown();
    }
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // A new reading typed and applied; false when the window refused it.
    bool Nova(TVeiculoLeituraEdicao &j, int veiculo, const QDateTime &data, double medidor)
    {
        j.btnIncluir->click();
        db::Dataset &t = j.TabelaEdicao;
        // A value can be refused as soon as it is set, by an exception. The pending insert is then
        // cancelled so that the next call starts from a clean dataset.
        try {
            t.fieldByName(QString::fromUtf8("Veículo")).setValue(veiculo);
            t.fieldByName(QStringLiteral("Data")).setValue(data);
            t.fieldByName(QStringLiteral("Medidor")).setValue(medidor);
        } catch (const std::exception &) {
            t.cancel();
            return false;
        }
        // A refusal on applying shows up as no new row, so the count is taken just before the
        // click and compared after it.
        const QVariant antes = Valor(QStringLiteral("select count(*) from RegMarcV"));
        j.btnAplicar->click();
        return Valor(QStringLiteral("select count(*) from RegMarcV")) != antes;
    }
    // A day of January 2024, the month of the initial readings, at midnight unless an hour is
    // given.
    static QDateTime Dia(int dia, int hora = 0) { return QDateTime(QDate(2024, 1, dia), QTime(hora, 0)); }
};

// An hour meter runs at most 24 h a day over the days since the previous reading plus one; a
// kilometre meter only forward. A typed reading names itself in Id_Tabela.
TEST_F(LeituraDeMedidor, LeituraConferidaEGravadaComSuaPropriaChave)
{
    TVeiculoLeituraEdicao janela(nullptr, true);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Leitura de medidor: Manutenção"));
    // Vehicle 2 starts at 100 on the 10th, so on the 11th it may have run (1 + 1) x 24 = 48 h: 148
    // is accepted and 149 is not. The refused rows store nothing, so the third case is still
    // measured from 100. For vehicle 1, 1000000 exceeds 999999.99, while 5000 passes despite being
    // 4000 km in a day.
    struct Caso {
        int veiculo, dia;
        double medidor;
        bool aceita;
    } casos[] = {
        {2, 11, 149, false}, // 49 h over one day
        {2, 11, 99, false},  // behind the previous reading
        {2, 11, 148, true},
        {1, 11, 1000000, false}, // above the capacity; a kilometre meter has no daily limit
        {1, 11, 5000, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.medidor);
        EXPECT_EQ(Nova(janela, c.veiculo, Dia(c.dia), c.medidor), c.aceita) << presenter.texts().join(u'\n').toStdString();
    }
    // Two of the five cases were accepted. The initial readings do not count here, as their Tabela
    // is TROCAMARCADOR.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from RegMarcV where Tabela = 'REGMARCV' and Operação = 'Leitura' and Id_Tabela = Id_RegMarcV")).toInt(), 2);
    EXPECT_EQ(Valor(QString::fromUtf8("select Acumulado from RegMarcV where Veículo = 2 and Tabela = 'REGMARCV'")).toDouble(), 148);

    TVeiculoLeituraEdicao edicao(nullptr, false);
    EXPECT_EQ(edicao.windowTitle(), QString::fromUtf8("Leitura de medidor: Edição"));
    // This window is never shown, so isVisible would be false for every button; isVisibleTo tells
    // whether this one was itself hidden.
    EXPECT_FALSE(edicao.btnExcluir->isVisibleTo(&edicao));
}

// Only the latest reading of a vehicle is changed; a reading typed between two others cannot
// pass the later one.
TEST_F(LeituraDeMedidor, SoAUltimaLeituraSeAltera)
{
    TVeiculoLeituraEdicao janela(nullptr, true);
    // Both readings keep within the daily limit: 40 h up to the 11th, then 20 h up to the 12th.
    ASSERT_TRUE(Nova(janela, 2, Dia(11), 140));
    const int primeira = Valor(QStringLiteral("select max(Id_RegMarcV) from RegMarcV")).toInt();
    ASSERT_TRUE(Nova(janela, 2, Dia(12), 160));
    const int segunda = Valor(QStringLiteral("select max(Id_RegMarcV) from RegMarcV")).toInt();

    // Loads a reading by its key, changes the meter and applies. The key is checked first, since a
    // failed search would otherwise edit whichever record was current.
    const auto alterar = [&](int id, double medidor) {
        janela.DefinirTextoDaChave(QString::number(id));
        janela.BuscarRegistroDaChave();
        EXPECT_EQ(janela.TabelaEdicao.fieldByName(QStringLiteral("Id_RegMarcV")).asInteger(), id);
        janela.TabelaEdicao.edit();
        janela.TabelaEdicao.fieldByName(QStringLiteral("Medidor")).setValue(medidor);
        janela.btnAplicar->click();
    };
    presenter.shown.clear();
    alterar(primeira, 145);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Só a última leitura do veículo pode ser alterada")))
        << presenter.texts().join(u'\n').toStdString();
    // 145 lies between 100 and 160 and within 48 h, so only the rule about the latest reading can
    // refuse it.
    EXPECT_EQ(Valor(QStringLiteral("select Medidor from RegMarcV where Id_RegMarcV = %1").arg(primeira)).toDouble(), 140);
    // The refused change is still pending in the dataset and has to be dropped before another
    // record is loaded.
    janela.TabelaEdicao.cancel();

    alterar(segunda, 150);
    // The accumulated value follows the corrected meter: 140 plus the 10 h now run since the first
    // reading.
    EXPECT_EQ(Valor(QStringLiteral("select Acumulado from RegMarcV where Id_RegMarcV = %1").arg(segunda)).toDouble(), 150)
        << presenter.texts().join(u'\n').toStdString();

    presenter.shown.clear();
    // At noon on the 11th the neighbours are 140 and, after the change above, 150. A reading of
    // 160 is only 20 h past the earlier one, so it is the later one that stops it, and 145 fits
    // between them.
    EXPECT_FALSE(Nova(janela, 2, Dia(11, 12), 160)) << "it would pass the reading of the 12th";
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("A leitura passa a leitura seguinte do veículo")));
    EXPECT_TRUE(Nova(janela, 2, Dia(11, 12), 145)) << presenter.texts().join(u'\n').toStdString();
}

}
