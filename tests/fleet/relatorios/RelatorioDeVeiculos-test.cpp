// The vehicles list: vehicles of three types, one of a code without a word, with readings and
// cost centres (SQLite, and PostgreSQL in the _postgres run).
#include "fleet/os/FrotaDaOS.h"
#include "fleet/relatorios/RelatorioDeVeiculos.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "support/PreviaPdfEPlanilha.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::textos;
using namespace relatorio_de_veiculos;

namespace {

// Vehicles of three types, one of a code without a word, with readings and cost centres.
class RelatorioDeVeiculos : public FrotaDaOS {
protected:
    void Veiculos()
    {
        for (const char *sql : {
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('1.01', 'Transporte')",
                 "insert into Veículo (Veículo, Descrição, Tipo, Marca, MODELO, Placa, CentroDeCusto) values "
                 "(1, 'A', 'Tru', 'Volvo', 'FH', 'AAA1111', '1.01'), (2, 'B', 'Cav', 'Scania', 'R', 'BBB2222', null), "
                 "(3, 'C', 'Cav', 'Scania', 'G', 'CCC3333', '1.01'), (4, 'D', 'Xyz', 'Ford', 'K', 'DDD4444', null)",
                 "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (2, '2020-01-01', 100, 100, 'Leitura'), "
                 "(2, '2020-01-05', 180, 180, 'Leitura'), (2, '2020-01-03', 150, 150, 'Leitura'), (3, '2020-01-01', 7, 7, 'Leitura')",
             })
            Sql(QString::fromUtf8(sql));
    }
};

TEST(TiposDeVeiculo, PalavrasDosCodigos)
{
    EXPECT_EQ(TiposDeVeiculo().size(), 6u);
    for (const auto &[codigo, texto] : {std::pair{"Tru", "Truck"}, std::pair{"Cav", "Cavalo"}, std::pair{"Car", "Carreta"}, std::pair{"Toc", "Toco"},
                                        std::pair{"3/4", "3/4"}, std::pair{"Fur", "Furgão"}, std::pair{"Bus", "Outro"}, std::pair{"", "Outro"}})
        EXPECT_EQ(TextoDoTipo(QLatin1String(codigo)), QString::fromUtf8(texto)) << codigo;
}

// By type code, the type's word once per run of rows, the latest reading and the cost centre.
TEST_F(RelatorioDeVeiculos, TiposLeiturasECentros)
{
    Veiculos();
    TRelatorioDeVeiculos j;
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    const report::PreparedReport &p = tela->Preparado();
    QStringList linhas;
    const QStringList veiculo = textos(p, QStringLiteral("DetVeiculo"));
    for (qsizetype i = 0; i < veiculo.size(); ++i)
        linhas << QStringList{textos(p, QStringLiteral("DetTipo")).value(i), veiculo[i], textos(p, QStringLiteral("DetOdometro")).value(i),
                              textos(p, QStringLiteral("DetLocacao")).value(i)}
                      .join(u'|');
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Cavalo|2|180|"), QStringLiteral("|3|7|Transporte"), QStringLiteral("Truck|1||Transporte"),
                                   QStringLiteral("Outro|4||")}));
    EXPECT_EQ(textos(p, QStringLiteral("memTitulo")), QStringList{QString::fromUtf8("Relação de Veículos")});

    // the separating line only on the rows whose type cell prints: where each type begins
    QList<double> comTipo, comLinha;
    for (const report::PreparedPage &pg : p.pages)
        for (const report::PreparedItem &i : pg.items) {
            if (i.name == u"DetTipo" && !i.text().isEmpty())
                comTipo << i.rect.top();
            if (i.name == u"linSeparador")
                comLinha << i.rect.top();
        }
    EXPECT_EQ(comTipo.size(), 3);
    EXPECT_EQ(comLinha, comTipo);
}

// A type running onto a new page prints again at the page's top, and the line goes with it.
TEST_F(RelatorioDeVeiculos, TipoELinhaDeNovoNaPaginaSeguinte)
{
    QStringList valores;
    for (int v = 1; v <= 120; ++v)
        valores << QStringLiteral("(%1, 'V', 'Cav', 'Scania', 'R', 'P%1', null)").arg(v);
    Sql(QStringLiteral("insert into Veículo (Veículo, Descrição, Tipo, Marca, MODELO, Placa, CentroDeCusto) values ") + valores.join(u','));
    TRelatorioDeVeiculos j;
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    const report::PreparedReport &p = tela->Preparado();
    ASSERT_GE(p.pages.size(), 2);
    for (qsizetype n = 0; n < p.pages.size(); ++n) {
        QList<double> comTipo, comLinha, linhas;
        for (const report::PreparedItem &i : p.pages[n].items) {
            if (i.name == u"DetTipo") {
                linhas << i.rect.top();
                if (!i.text().isEmpty())
                    comTipo << i.rect.top();
            }
            if (i.name == u"linSeparador")
                comLinha << i.rect.top();
        }
        ASSERT_FALSE(linhas.isEmpty()) << n;
        // one type, so only the page's first row prints it and carries the line
        EXPECT_EQ(comTipo, QList<double>{*std::min_element(linhas.begin(), linhas.end())}) << n;
        EXPECT_EQ(comLinha, comTipo) << n;
    }
}

// The PDF and the workbook carry the preview's types, vehicles and readings.
TEST_F(RelatorioDeVeiculos, PdfEPlanilhaComOsValoresDaPrevia)
{
    Veiculos();
    TRelatorioDeVeiculos j;
    testsupport::ConferirPdfEPlanilhaComAPrevia(j, {QStringLiteral("DetTipo"), QStringLiteral("DetVeiculo"), QStringLiteral("DetPlaca"),
                                                    QStringLiteral("DetOdometro"), QStringLiteral("DetLocacao")});
}

}
