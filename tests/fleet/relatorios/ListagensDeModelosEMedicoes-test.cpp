// The restriction measurements and the simple model listing on a small fleet (SQLite, and
// PostgreSQL in the _postgres run).
#include "fleet/os/FrotaDaOS.h"
#include "fleet/relatorios/ListagensDeModelosEMedicoes.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <gtest/gtest.h>

using testsupport::textos;

namespace {

// Drives two report windows through their preview and compares the printed cells as text, so a
// check covers the query, the formatting and the layout together. Each test first inserts its rows
// with Maquina and Sql, then constructs the report and hands it to the shared helper, which opens
// the preview and turns named columns into "|"-joined lines. The measurement test relies on the
// report's own order, while the model test sorts the lines before comparing. Expected numbers use
// the decimal comma and dates are day first, as printed.
class ListagensDeModelosEMedicoes : public FrotaDaOS {
protected:
    // Each printed row: the cells of `colunas` joined by "|".
    static QStringList Linhas(TRelatorioFrp &j, const QStringList &colunas)
    {
        // The preview owns the prepared pages read below, so it has to live until the last column
        // is collected.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        // One list per requested column, in the order of `colunas`; `colunas` must not be empty,
        // because the first list sets the number of rows.
        std::vector<QStringList> c;
        for (const QString &n : colunas)
            c.push_back(textos(tela->Preparado(), n));
        QStringList r;
        for (qsizetype i = 0; i < c.front().size(); ++i) {
            QStringList l;
            // value(i) gives an empty string past the end of a shorter column, so a missing cell
            // shows as an empty field instead of an out-of-range access. Rows are matched by
            // position only.
            for (const QStringList &k : c)
                l << k.value(i);
            r << l.join(u'|');
        }
        return r;
    }
};

// Only realised items of a measurement service on a compartment, each with the vehicle's meter
// of its day; by equipment, latest first.
TEST_F(ListagensDeModelosEMedicoes, MedicoesRealizadas)
{
    Maquina(QStringLiteral("EQ-A"), 1, {});
    Maquina(QStringLiteral("EQ-B"), 2, {});
    // EQ-A gets two readings so that the meter depends on the day: an item done on 10 January must
    // take the 100 of 1 January, and one done on 10 February the 300 of 1 February.
    for (const char *sql : {
             "insert into TABSER (CODIGO, DESCRICAO, Tipo) values ('MD01', 'Folga', 'Medição')",
             "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor')",
             "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (1, '2020-01-01', 100, 100, 'Leitura'), "
             "(1, '2020-02-01', 300, 300, 'Leitura'), (2, '2020-01-01', 50, 50, 'Leitura')",
             "insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC) values ('OS-1', 'A', 'P', 'EQ-A', '2020-01-01'), "
             "('OS-2', 'M', 'C', 'EQ-B', '2020-01-01')",
         })
        Sql(QString::fromUtf8(sql));
    // order, service, compartment, done on, measured
    for (const auto &[os, servico, compartimento, data, medicao] :
         {std::tuple{"OS-1", "MD01", "'MOT'", "'2020-01-10'", "0.5"}, std::tuple{"OS-1", "MD01", "'MOT'", "'2020-02-10'", "0.7"},
          std::tuple{"OS-1", "MD01", "null", "'2020-02-10'", "9"}, std::tuple{"OS-1", "MD01", "'MOT'", "null", "9"},
          std::tuple{"OS-1", "LB01", "'MOT'", "'2020-02-10'", "9"}, std::tuple{"OS-2", "MD01", "'MOT'", "'2020-01-05'", "1.25"}})
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, COMPARTIMENTO, DATAREAL, MEDICAO, STATUS, SERVICO) "
                           "select NUMOS, '%1', %2, %3, %4, 'R', 'obs' from OSINTERNASM where CODOS = '%5'")
                .arg(QLatin1String(servico), QLatin1String(compartimento), QLatin1String(data), QLatin1String(medicao), QLatin1String(os)));
    TRelatorioMedicaoDeRestricao j;
    // Three of the six items remain. Those without compartment, without date or with service LB01
    // were all measured as 9, so one that slipped through would be easy to spot. EQ-A's February
    // row precedes its January row, and 0.7 prints as 0,7.
    EXPECT_EQ(Linhas(j, {QStringLiteral("DetEquipamento"), QStringLiteral("DetData"), QStringLiteral("DetAcumulado"), QStringLiteral("DetMedicao"),
                         QStringLiteral("DetCompartimento"), QStringLiteral("DetOS")}),
              (QStringList{QStringLiteral("EQ-A|10/02/2020|300|0,7|Motor|OS-1"), QStringLiteral("EQ-A|10/01/2020|100|0,5|Motor|OS-1"),
                           QStringLiteral("EQ-B|05/01/2020|50|1,25|Motor|OS-2")}));
}

// Each model with its group's description and its manufacturer's name, or none.
TEST_F(ListagensDeModelosEMedicoes, ModelosSimples)
{
    // CAT receives a group, a manufacturer and a capacity, while ZZ receives none of them. ZZ must
    // still be listed, with three empty cells, which fails if the lookups of group or manufacturer
    // drop unmatched models.
    for (const char *sql : {
             "insert into GRUPOEQSM (CODIGO, DESCRICAO) values ('CARG', 'Carregadeiras')",
             "insert into CADASTRO (NUMCAD, NOMECAD) values (77, 'Fábrica Norte')",
             "update MODELOSM set Grupo = 'CARG', Fabricante = 77, CAPACIDADE = 12.5 where CODIGO = 'CAT'",
             "insert into MODELOSM (CODIGO, DESCRICAO, Ativo) values ('ZZ', 'Sem grupo', 'S')",
         })
        Sql(QString::fromUtf8(sql));
    TListagemDeModelosSimples j;
    QStringList r = Linhas(j, {QStringLiteral("DetCodigo"), QStringLiteral("DetDescricaoGrupo"), QStringLiteral("DetCapacidade"), QStringLiteral("DetFabricante")});
    r.sort(); // the operator picks the order
    EXPECT_EQ(r, (QStringList{QString::fromUtf8("CAT|Carregadeiras|12,5|Fábrica Norte"), QStringLiteral("ZZ|||")}));
}

}
