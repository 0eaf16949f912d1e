// The alert signal on one fleet: hour and kilometre machines at and around their bounds, one
// measured in days, and the orders and items that must stay out (SQLite, and PostgreSQL in
// the _postgres run).
#include "fleet/equipamento/ConfiguracaoDePneus.h"
#include "fleet/os/FrotaDaOS.h"
#include "fleet/relatorios/SinalDeAlerta.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QPlainTextEdit>
#include <QSet>
#include <gtest/gtest.h>

using testsupport::textos;
using namespace sinal_de_alerta;

namespace {

// Builds a fleet whose delays are known by arithmetic and compares them with what the alert
// reports print. SetUp fills the tables through Maquina, Ordem and Item, and an order has to exist
// before its items because Item finds it by code. Linhas runs the report and flattens its preview
// into text rows, which the list tests compare whole, so the sequence of rows counts as much as
// their content. The class bounds and the tyre positions are checked by plain tests outside the
// fixture, while the subassemblies' report is read straight from its preview.
class SinalDeAlerta : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        // RV01 becomes the service the main list follows. The update touches nothing when PARFROTA
        // has no row, hence the insert after the count.
        Sql(QStringLiteral("update PARFROTA set ServicoPrincipalPreventivas = 'RV01'"));
        if (Contar(QStringLiteral("PARFROTA")) == 0)
            Sql(QStringLiteral("insert into PARFROTA (ServicoPrincipalPreventivas) values ('RV01')"));
        // prefix, vehicle, unit, accumulated today, due mark: delays of 30, 50, 51, -10, 499 and 40
        Maquina("EQ-30", 1, 'H', 1030, 1000);
        // The delay is the accumulated meter less the item's mark: 1050 - 1000 = 50, the last
        // value still "Pendente" for hours. The next machine, at 51, is the first whole hour
        // beyond it.
        Maquina("EQ-50", 2, 'H', 1050, 1000);
        Maquina("EQ-51", 3, 'H', 1051, 1000);
        Maquina("EQ-NEG", 4, 'H', 990, 1000);
        // 20499 - 20000 = 499, one kilometre short of the 500 where "Pendente" begins for this
        // unit. Classed by the hour bounds it would come out as "Vencida".
        Maquina("EQ-KM", 5, 'K', 20499, 20000);
        Maquina("EQ-DIA", 6, 'D', 40, 0);
        // kept out: an order not released, a corrective, a realised item, another service
        Ordem("OS-NL", "EQ-51", 'P', 'N');
        // The items to be kept out carry a mark of 900, so one that slipped through would be long
        // overdue (1051 - 900 = 151 here) and would add a row to the expected list.
        Item("OS-NL", "RV01", 'P', 900);
        Ordem("OS-C", "EQ-51", 'C', 'S');
        Item("OS-C", "RV01", 'P', 900);
        Item("OS-EQ-30", "RV01", 'R', 900);
        Item("OS-EQ-30", "LB01", 'P', 900);
    }
    // Creates the vehicle, its equipment row, one reading and a released preventive order named
    // "OS-" plus the prefix, with one open RV01 item at the given mark. Other tests rely on that
    // naming to reach the order, as with OS-EQ-51.
    static void Maquina(const char *prefixo, int veiculo, char unidade, double acumulado, double marca)
    {
        Sql(QString::fromUtf8("insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values (%1, '%2', 'CAT', '%3', 'PAT', 'Ativo')")
                .arg(veiculo)
                .arg(QLatin1String(prefixo), QChar::fromLatin1(unidade)));
        Sql(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (%1, '%2', 'CAT')").arg(veiculo).arg(QLatin1String(prefixo)));
        Sql(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (%1, '2020-01-02 08:00:00', %2, %2, 'Leitura')")
                .arg(veiculo)
                .arg(acumulado));
        const QString os = QStringLiteral("OS-") + QLatin1String(prefixo);
        Ordem(os.toLatin1().constData(), prefixo, 'P', 'S');
        Item(os.toLatin1().constData(), "RV01", 'P', marca);
    }
    // The code is also written into the note ("nota OS-EQ-51"), so a printed row shows whether its
    // note came from the right order.
    static void Ordem(const char *codigo, const char *equipamento, char tiposv, char liberada)
    {
        Sql(QString::fromUtf8("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, Local, DATASOLIC, MARCSOLIC, Liberada, Observações) "
                              "values ('%1', 'A', '%2', '%3', 'PAT', '2020-01-01 09:00:00', 0, '%4', 'nota %1')")
                .arg(QLatin1String(codigo), QChar::fromLatin1(tiposv), QLatin1String(equipamento), QChar::fromLatin1(liberada)));
    }
    // NUMOS is looked up from the order's code, so an unknown code inserts no row and raises no
    // error. The fixed 250 in HORAS is what the list prints as the revision "250 H".
    static void Item(const char *ordem, const char *servico, char status, double marca)
    {
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, HORAS, ACUMINT, STATUS) "
                           "select NUMOS, '%1', 'P', 250, %2, '%3' from OSINTERNASM where CODOS = '%4'")
                .arg(QLatin1String(servico))
                .arg(marca)
                .arg(QChar::fromLatin1(status))
                .arg(QLatin1String(ordem)));
    }
    // Each printed row: its cells joined by "|".
    static QStringList Linhas(TRelatorioSinalDeAlerta &j, const QStringList &colunas)
    {
        // The preview is owned here and must outlive the reads of its prepared pages below.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        std::vector<QStringList> porColuna;
        for (const QString &c : colunas)
            porColuna.push_back(textos(tela->Preparado(), c));
        QStringList linhas;
        // The first column sets the number of rows, so colunas must not be empty. Cells are
        // matched by index, which works because a blank cell still takes its place: the blank
        // status of EQ-DIA keeps "Vencida" beside EQ-51.
        for (qsizetype i = 0; i < porColuna.front().size(); ++i) {
            QStringList l;
            for (const QStringList &c : porColuna)
                l << c.value(i);
            linhas << l.join(u'|');
        }
        return linhas;
    }
};

// The bounds by unit, both included in "Pendente"; no class without bounds or without a reading.
TEST(LimitesDoSinalDeAlerta, ClassesPorUnidade)
{
    // A null status means that no class is expected, and ordem is then not compared.
    struct Caso {
        const char *unidade;
        std::optional<double> atraso;
        const char *status;
        int ordem;
    };
    // For H, 25 and 50 are both "Pendente", with 24.9 below and 50.5 above; for K the same edges
    // are 500 and 1000. Days and a missing delay get no class, however large the number.
    for (const Caso &c : {Caso{"H", -10, "Programada", 3}, Caso{"H", 24.9, "Programada", 3}, Caso{"H", 25, "Pendente", 2}, Caso{"H", 30, "Pendente", 2},
                          Caso{"H", 50, "Pendente", 2}, Caso{"H", 50.5, "Vencida", 1}, Caso{"H", 51, "Vencida", 1}, Caso{"K", 499, "Programada", 3},
                          Caso{"K", 500, "Pendente", 2}, Caso{"K", 1000, "Pendente", 2}, Caso{"K", 1001, "Vencida", 1}, Caso{"D", 5000, nullptr, 0},
                          Caso{"", 60, nullptr, 0}, Caso{"H", std::nullopt, nullptr, 0}}) {
        // The -1 merely labels the case without a delay in the trace; Classificar receives the
        // optional itself.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.unidade)).arg(c.atraso.value_or(-1)).toStdString());
        const auto r = Classificar(QLatin1String(c.unidade), c.atraso);
        // This has to be an ASSERT: once it passes, a class in r implies a status that is not
        // null, which the comparison below reads.
        ASSERT_EQ(r.has_value(), c.status != nullptr);
        if (r) {
            EXPECT_EQ(r->status, QLatin1String(c.status));
            EXPECT_EQ(r->ordem, c.ordem);
        }
    }
    ASSERT_EQ(Limites().size(), 2u);
}

// The 52 positions of the vehicle's tyre columns, each on an axle; every position of the 33
// layouts among them.
TEST(PosicoesDePneu, EixosECamadas)
{
    const QStringList &p = PosicoesDePneu();
    EXPECT_EQ(p.size(), 52);
    // A set drops repeats, so 52 here as well proves that no position is listed twice.
    EXPECT_EQ(QSet<QString>(p.begin(), p.end()).size(), 52);
    for (const auto &[posicao, eixo] : {std::pair{"L1DE", "1º Eixo L"}, std::pair{"L8EI", "8º Eixo L"}, std::pair{"DD", "Direção"},
                                        std::pair{"DEI", "Direção"}, std::pair{"D2E", "Direção"}, std::pair{"TDI", "Tração"}, std::pair{"TE", "Tração"},
                                        std::pair{"TKEE", "Truck"}, std::pair{"STP2", "Estepe"}, std::pair{"L9DE", ""}, std::pair{"XX", ""}})
        EXPECT_EQ(TextoDoEixo(QLatin1String(posicao)), QString::fromUtf8(eixo)) << posicao;
    QSet<QString> textos;
    for (const QString &posicao : p) {
        EXPECT_FALSE(TextoDoEixo(posicao).isEmpty()) << posicao.toStdString();
        textos << TextoDoEixo(posicao);
    }
    // Eight numbered axles, plus Direção, Tração, Truck and Estepe, make 12 distinct texts.
    EXPECT_EQ(textos.size(), 8 + 4);
    for (int n = 1; n <= 33; ++n) {
        const TConfiguracaoDePneus c = ConfiguracaoDePneus(n);
        // A layout keeps its spares apart from its axles, so both are gathered before the check
        // against the list.
        QStringList todas = c.estepes;
        for (const auto &e : c.eixos)
            todas << e.posicoes;
        for (const QString &posicao : todas)
            EXPECT_TRUE(p.contains(posicao)) << n << ' ' << posicao.toStdString();
    }
}

// Overdue first after the rows without a class, then the delay downwards; the statement's class
// is the table's; realising the item takes it off.
TEST_F(SinalDeAlerta, ClassesEOrdem)
{
    TRelatorioSinalDeAlerta j;
    // EQ-DIA has no class, so its order value is null. SQLite and PostgreSQL place nulls at
    // opposite ends by default, yet the row must come first on both. EQ-50 and EQ-30 share a class
    // and are ranked by delay.
    const QStringList esperado{QStringLiteral("EQ-DIA|40|"),           QStringLiteral("EQ-51|51|Vencida"),    QStringLiteral("EQ-50|50|Pendente"),
                               QStringLiteral("EQ-30|30|Pendente"),  QStringLiteral("EQ-KM|499|Programada"), QStringLiteral("EQ-NEG|-10|Programada")};
    EXPECT_EQ(Linhas(j, {QStringLiteral("DetEquipamento"), QStringLiteral("DetAtraso"), QStringLiteral("DetStatus")}), esperado);
    // Row 1 is EQ-51, the first one with a class.
    EXPECT_EQ(Linhas(j, {QStringLiteral("DetOS"), QStringLiteral("DetRevisao"), QStringLiteral("DetObservacao"), QStringLiteral("DetData")}).value(1),
              QStringLiteral("OS-EQ-51|250 H|nota OS-EQ-51|01/01/2020"));

    // the statement's classes against the table
    TRelatorioSinalDeAlertaVisualizacao tela;
    tela.SinalDeAlerta.open();
    int linhas = 0;
    for (; !tela.SinalDeAlerta.eof(); tela.SinalDeAlerta.next(), ++linhas) {
        // The class is worked out twice, by the SQL statement and by Classificar. Comparing them
        // row by row catches a bound changed in one place and not in the other.
        const auto c = Classificar(tela.SinalDeAlerta.fieldByName(QStringLiteral("UnidadeMedidor")).asString(),
                                   tela.SinalDeAlerta.fieldByName(QStringLiteral("Atraso")).asFloat());
        EXPECT_EQ(tela.SinalDeAlerta.fieldByName(QStringLiteral("Status")).asString(), c ? c->status : QString());
        EXPECT_EQ(tela.SinalDeAlerta.fieldByName(QStringLiteral("Ordem")).isNull(), !c);
    }
    // Without this count, an empty result would pass the loop with nothing compared.
    EXPECT_EQ(linhas, 6);
    tela.SinalDeAlerta.close();

    Sql(QStringLiteral("update ITOSINTERNASM set STATUS = 'R', DATAREAL = '2020-02-01' where NUMOS = (select NUMOS from OSINTERNASM where CODOS = 'OS-EQ-51')"));
    QStringList sem51 = esperado;
    sem51.removeAt(1);
    EXPECT_EQ(Linhas(j, {QStringLiteral("DetEquipamento"), QStringLiteral("DetAtraso"), QStringLiteral("DetStatus")}), sem51);
}

// The subassemblies' signal: the unit's accumulated meter against the item's mark (or its
// availability mark), grouped by compartment and service; the equipment's unit classes it.
TEST_F(SinalDeAlerta, Subconjuntos)
{
    for (const char *sql : {
             "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor'), ('TRN', 'Transmissão')",
             "insert into SUBCONJSM (CODIGO, COMPARTIMENTO, EQUIPAMENTO, MARCACUM, ParametroDurabilidade) values "
             "('MT-1', 'MOT', 'EQ-30', 5060, 5000), ('MT-2', 'MOT', 'EQ-KM', 9000, 8000), ('TR-1', 'TRN', 'EQ-50', 300, 400)",
         })
        Sql(QString::fromUtf8(sql));
    // The mark arguments are SQL text, so "null" goes in unquoted as a real null. The join of
    // order and subassembly by code yields one row when both exist and none otherwise.
    const auto item = [](const char *ordem, const char *servico, const char *subconjunto, const char *acumint, const char *acumdisp, char status) {
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, HORAS, ACUMINT, ACUMDISP, STATUS, SUBCONJUNTO) "
                           "select o.NUMOS, '%1', 'P', 250, %2, %3, '%4', s.ID_SUBCONJ from OSINTERNASM o, SUBCONJSM s where o.CODOS = '%5' and s.CODIGO = '%6'")
                .arg(QLatin1String(servico), QLatin1String(acumint), QLatin1String(acumdisp), QChar::fromLatin1(status), QLatin1String(ordem),
                     QLatin1String(subconjunto)));
    };
    // The meter is the subassembly's MARCACUM: 5060 - 5000 = 60. The equipment's own reading of
    // 1030 would give a large negative delay instead.
    item("OS-EQ-30", "LB01", "MT-1", "5000", "null", 'P');  // 60 h past: overdue
    item("OS-EQ-30", "LB02", "MT-1", "null", "5030", 'P');  // the availability's mark: 30 h, pending
    // 9000 - 8600 = 400 stays below 500 because EQ-KM is measured in kilometres; as hours it would
    // be overdue.
    item("OS-EQ-KM", "LB01", "MT-2", "8600", "null", 'P');  // 400 km: programmed
    item("OS-EQ-50", "LB01", "TR-1", "250", "null", 'P');   // 50 h: pending
    item("OS-EQ-50", "LB02", "TR-1", "100", "null", 'R');   // realised: out
    item("OS-NL", "LB01", "TR-1", "100", "null", 'P');      // not released: out
    TRelatorioSinalDeAlertaSubconjuntos j;
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    const report::PreparedReport &p = tela->Preparado();
    // Groups follow the descriptions and not the codes: "Filtro" is LB02 and comes before "Troca
    // de óleo", which is LB01.
    EXPECT_EQ(textos(p, QStringLiteral("GrpServico")),
              (QStringList{QStringLiteral("Motor - Filtro"), QString::fromUtf8("Motor - Troca de óleo"), QString::fromUtf8("Transmissão - Troca de óleo")}));
    const QStringList prefixo = textos(p, QStringLiteral("DetEquipamento")), atraso = textos(p, QStringLiteral("DetAtraso")),
                      status = textos(p, QStringLiteral("DetStatus")), previsto = textos(p, QStringLiteral("DetParametro"));
    QStringList linhas;
    for (qsizetype i = 0; i < prefixo.size(); ++i)
        linhas << QStringList{prefixo[i], atraso.value(i), status.value(i), previsto.value(i)}.join(u'|');
    // Inside the Motor oil group, 400 "Programada" precedes 60 "Vencida": the larger delay comes
    // first whatever the class, unlike in the main list.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("EQ-30|30|Pendente|5030 H"), QStringLiteral("EQ-KM|400|Programada|8600 K"),
                                   QStringLiteral("EQ-30|60|Vencida|5000 H"), QStringLiteral("EQ-50|50|Pendente|250 H")}));
}

// The operator's filter on the listed columns, its value bound.
TEST_F(SinalDeAlerta, FiltroDoOperador)
{
    TRelatorioSinalDeAlerta j;
    for (const auto &[filtro, prefixos] : {std::pair{"Status: Pendente", QStringList{QStringLiteral("EQ-50"), QStringLiteral("EQ-30")}},
                                           std::pair{"Prefixo: EQ-KM", QStringList{QStringLiteral("EQ-KM")}}}) {
        SCOPED_TRACE(filtro);
        // The text replaces the previous filter, so the second round on the same report does not
        // inherit the first one's condition.
        j.memFiltro->setPlainText(QString::fromUtf8(filtro));
        EXPECT_EQ(Linhas(j, {QStringLiteral("DetEquipamento")}), prefixos);
    }
}

}
