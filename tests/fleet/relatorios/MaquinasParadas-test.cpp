// The stopped machines: three machines last moved 40, 10 and 0 days before the server's date,
// one never moved (SQLite, and PostgreSQL in the _postgres run).
#include "Repositorio/core/Excecoes.h"
#include "fleet/os/FrotaDaOS.h"
#include "fleet/relatorios/MaquinasParadas.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QSpinBox>
#include <gtest/gtest.h>

using testsupport::textos;

namespace {

// Checks which machines the stopped-machines report lists for a given minimum of days, and the
// meter and day count it prints. The fixture creates four machines whose readings are dated
// backwards from the server's date, so the expected day counts hold whenever the test runs. The
// test then changes the minimum on one report window and previews it again for each case,
// comparing rows in printed order.
class MaquinasParadas : public FrotaDaOS {
protected:
    void SetUp() override
    {
        // The base set-up may skip the test or fail, and that only ends its own function; without
        // the check below, the inserts would go on regardless.
        FrotaDaOS::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Days are counted from the server's date, not the workstation's, so a clock difference
        // between the two cannot shift the expected 40, 10 and 0.
        const QDate hoje = ModuloDados->ObterDataServidor();
        int veiculo = 1;
        // -1 marks the machine without any reading: the `dias >= 0` test below skips both of its
        // inserts. For 40, the readings are 955 dated 45 days back and 960 dated 40 days back, and
        // the report must show 960.
        for (const auto &[prefixo, dias] : {std::pair{"MQ-40", 40}, std::pair{"MQ-10", 10}, std::pair{"MQ-00", 0}, std::pair{"MQ-NUNCA", -1}}) {
            Sql(QString::fromUtf8("insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values (%1, 'Máquina %2', 'CAT', 'H', 'PAT', 'Ativo')")
                    .arg(veiculo)
                    .arg(QLatin1String(prefixo)));
            Sql(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (%1, '%2', 'CAT')").arg(veiculo).arg(QLatin1String(prefixo)));
            // an older reading before the last, which alone counts
            for (int d : {dias + 5, dias})
                if (dias >= 0)
                    Sql(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (%1, '%2 08:00:00', %3, %3, 'Leitura')")
                            .arg(veiculo)
                            .arg(hoje.addDays(-d).toString(Qt::ISODate))
                            .arg(1000 - d));
            ++veiculo;
        }
    }
    static QStringList Linhas(TRelatorioDeMaquinasParadas &j)
    {
        // Kept in a local so that the pages outlive the three column reads.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        const QStringList equipamento = textos(tela->Preparado(), QStringLiteral("DetEquipamento"));
        const QStringList medidor = textos(tela->Preparado(), QStringLiteral("DetMedidor"));
        const QStringList dias = textos(tela->Preparado(), QStringLiteral("DetDias"));
        QStringList r;
        for (qsizetype i = 0; i < equipamento.size(); ++i)
            r << equipamento[i] + u'|' + medidor.value(i) + u'|' + dias.value(i);
        return r;
    }
};

// The minimum keeps the machines stopped at least that long, most days first; 0 lists every
// machine with a movement.
TEST_F(MaquinasParadas, MinimoDeDias)
{
    TRelatorioDeMaquinasParadas j;
    // The meter is 1000 minus the days, hence 960, 990 and 1.000 with the thousands separator.
    // MQ-NUNCA has no expected line at any minimum, not even 0.
    const QString m40 = QString::fromUtf8("MQ-40 - Máquina MQ-40|960|40"), m10 = QString::fromUtf8("MQ-10 - Máquina MQ-10|990|10"),
                  m00 = QString::fromUtf8("MQ-00 - Máquina MQ-00|1.000|0");
    // 10 and 11 surround MQ-10's exact count, which shows that the limit is inclusive; 41 exceeds
    // the longest stop and must leave nothing.
    for (const auto &[minimo, linhas] : {std::pair{0, QStringList{m40, m10, m00}}, std::pair{10, QStringList{m40, m10}}, std::pair{11, QStringList{m40}},
                                         std::pair{41, QStringList{}}}) {
        SCOPED_TRACE(minimo);
        j.edtDiasParados->setValue(minimo);
        QStringList r;
        // A preview that ends in EAbort leaves `r` empty, so it counts as no rows, which is what
        // the minimum of 41 expects. Another exception type would still fail the test.
        try {
            r = Linhas(j);
        } catch (const EAbort &) {
        }
        EXPECT_EQ(r, linhas);
    }
}

}
