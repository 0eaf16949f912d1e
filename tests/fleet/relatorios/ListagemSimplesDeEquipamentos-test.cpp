// The simple equipment listing: a machine with two motors and a transmission, one with only a
// transmission, one with another machine's motor (SQLite, and PostgreSQL in the _postgres run).
#include "fleet/os/FrotaDaOS.h"
#include "fleet/relatorios/ListagemSimplesDeEquipamentos.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "support/PreviaPdfEPlanilha.h"

#include <gtest/gtest.h>

using testsupport::textos;

namespace {

class ListagemSimplesDeEquipamentos : public FrotaDaOS {
protected:
    void Maquinas()
    {
        Maquina(QStringLiteral("EQ-A"), 1, {});
        Maquina(QStringLiteral("EQ-B"), 2, {});
        Maquina(QStringLiteral("EQ-C"), 3, {});
        for (const char *sql : {
                 "insert into COMPARTSM (CODIGO, DESCRICAO) values ('Motor', 'Motor'), ('TRN', 'Transmissão')",
                 "insert into SUBCONJSM (CODIGO, SERIE, MODELO, COMPARTIMENTO, EQUIPAMENTO) values "
                 "('TR-9', 'S-TR9', 'ZF', 'TRN', 'EQ-A'), ('MT-1', 'S-MT1', 'C7', 'Motor', 'EQ-A'), ('MT-2', 'S-MT2', 'C9', 'Motor', 'EQ-A'), "
                 "('TR-8', 'S-TR8', 'ZF', 'TRN', 'EQ-B'), ('MT-3', 'S-MT3', 'D6', 'Motor', 'EQ-C')",
                 "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (1, '2020-01-01', 100, 100, 'Leitura'), "
                 "(1, '2020-01-02', 250, 250, 'Leitura')",
                 "update Veículo set Chassi = 'CH-1' where Veículo = 1",
                 "update Veículo set Chassi = 'CH-2' where Veículo = 2",
                 "update Veículo set Chassi = 'CH-3' where Veículo = 3",
             })
            Sql(QString::fromUtf8(sql));
    }
};

// Each equipment shows its own first motor, and nothing without one; the meter is today's.
TEST_F(ListagemSimplesDeEquipamentos, MotorDeCadaEquipamento)
{
    Maquinas();
    TListagemSimplesDeEquipamentos j;
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    const report::PreparedReport &p = tela->Preparado();
    QStringList linhas;
    const QStringList prefixo = textos(p, QStringLiteral("DetPrefixo"));
    for (qsizetype i = 0; i < prefixo.size(); ++i)
        linhas << QStringList{prefixo[i], textos(p, QStringLiteral("DetSerie")).value(i), textos(p, QStringLiteral("DetSerieMotor")).value(i),
                              textos(p, QStringLiteral("DetModeloMotor")).value(i), textos(p, QStringLiteral("DetAcumulado")).value(i)}
                      .join(u'|');
    linhas.sort(); // the operator picks the order
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("EQ-A|CH-1|S-MT1|C7|250"), QStringLiteral("EQ-B|CH-2|||"), QStringLiteral("EQ-C|CH-3|S-MT3|D6|")}));
}

// The PDF and the workbook carry the preview's machines, serials, motors and meters.
TEST_F(ListagemSimplesDeEquipamentos, PdfEPlanilhaComOsValoresDaPrevia)
{
    Maquinas();
    TListagemSimplesDeEquipamentos j;
    testsupport::ConferirPdfEPlanilhaComAPrevia(j, {QStringLiteral("DetPrefixo"), QStringLiteral("DetSerie"), QStringLiteral("DetSerieMotor"),
                                                    QStringLiteral("DetModeloMotor"), QStringLiteral("DetAcumulado")});
}

}
