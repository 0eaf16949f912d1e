// The database's meter functions and the meter service over them, on a real company database
// (SQLite, and PostgreSQL in the _postgres run).
#include "Repositorio/core/Excecoes.h"
#include "database/procedures/Serie.h"
#include "fleet/UnidadesDoMedidor.h"
#include "fleet/Veiculo.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

class MedidoresDaFrota : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
    }

    void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }

    QVariant Valor(const QString &sql, const QVariantMap &parametros = {})
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            d.paramByName(it.key()).setValue(it.value());
        d.open();
        // The value is copied out before the dataset closes; no row and a null field both give a
        // null QVariant.
        const QVariant v = d.isEmpty() ? QVariant() : d.field(0).value();
        d.close();
        return v;
    }

    // A meter installed on a vehicle at a date, as the registers and the exchange write it.
    void Instalar(int veiculo, const char *data, double marcAnt, double capacidade, double medidor, double acumulado,
                  const char *operacao = "Troca de medidor")
    {
        // A negative marcAnt stands for no earlier meter and is stored as null. Fifteen digits are
        // asked for because the default of six would write 99999.99 as 100000.
        Sql(QStringLiteral("insert into TROCAMARCADOR (MARCANT, CapacidadeMedidor) values (%1, %2)")
                .arg(marcAnt < 0 ? QStringLiteral("null") : QString::number(marcAnt, 'g', 15), QString::number(capacidade, 'g', 15)));
        // Reads back the key of the row just inserted, which the movement below stores in
        // Id_Tabela to point to its meter. This counts on keys that grow and on nobody else
        // inserting in between.
        const int id = Valor(QStringLiteral("select max(Id_TrocaMarcador) from TROCAMARCADOR")).toInt();
        Sql(QStringLiteral("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela, Id_Tabela) "
                           "values (%1, '%2', %3, %4, '%5', 'TROCAMARCADOR', %6)")
                .arg(veiculo).arg(QLatin1String(data), QString::number(medidor, 'g', 15), QString::number(acumulado, 'g', 15), QString::fromUtf8(operacao)).arg(id));
    }
    void Ler(int veiculo, const char *data, double medidor, double acumulado)
    {
        // The accumulated value is stored as given, not worked out, so callers have to pass one
        // that agrees with the earlier movements.
        Sql(QStringLiteral("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela) "
                           "values (%1, '%2', %3, %4, 'Leitura', 'REGMARCV')")
                .arg(veiculo).arg(QLatin1String(data), QString::number(medidor, 'g', 15), QString::number(acumulado, 'g', 15)));
    }

    // Vehicle 1, a kilometre meter of 999 exchanged for one of 99,999.99; vehicle 2, an hour
    // meter of 999 that rolls over; vehicle 3 with no reading at all.
    void Frota()
    {
        Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('01', 'Mina', '02')"));
        Sql(QStringLiteral("insert into MODELOSM (CODIGO, DESCRICAO) values ('CAT', 'Carregadeira')"));
        // Vehicle 1's own branch, 09, differs from its place's, 02, so that a test can tell which
        // of the two is read. Vehicle 3 has no model, no place and, below, no equipment row.
        Sql(QStringLiteral("insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Filial, AnoModelo) values "
                           "(1, 'Caminhão', 'CAT', 'K', '01', '09', 2020), (2, 'Carregadeira', 'CAT', 'H', null, '09', 2019), "
                           "(3, 'Reboque', null, 'D', null, null, null)"));
        Sql(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO, Ambiente) values (1, 'CM-01', 'Mina'), (2, 'CR-02', 'Urbano')"));
        // Vehicle 1 starts at 100 with 100 accumulated. The exchange sets the new meter to 0 at
        // 600 accumulated, so from then on the accumulated value is the reading plus 600, as in 50
        // and 650. Vehicle 2 starts at 900, 99 short of its capacity.
        Instalar(1, "2024-01-10 08:00:00", -1, 999, 100, 100, "Marcação inicial");
        Ler(1, "2024-01-20 17:30:00", 500, 500);
        Instalar(1, "2024-02-01 09:00:00", 600, 99999.99, 0, 600);
        Ler(1, "2024-02-10 10:00:00", 50, 650);
        Instalar(2, "2024-03-01 07:00:00", -1, 999, 900, 900, "Marcação inicial");
    }
};

// A null pointer becomes a null parameter, which the dated functions take as no limit of date.
QVariant NaData(const char *data) { return data ? QVariant(QString::fromLatin1(data)) : QVariant(); }

TEST_F(MedidoresDaFrota, FuncoesDoMedidorPelaHistoriaDasMarcacoes)
{
    Frota();
    struct Caso {
        const char *funcao;
        int veiculo;
        const char *data;
        QVariant esperado;
    };
    // The last movement through the end of the day asked decides: on 20 January the reading of
    // 17:30 already counts, and on 1 February the exchange of 9:00 already gives the new capacity.
    // Before the first movement the accumulated value is null, but the capacity is -1.
    const Caso casos[] = {
        {"ObterAcumuladoVeiculoNaData", 1, "2024-01-15", 100.0},
        {"ObterAcumuladoVeiculoNaData", 1, "2024-01-20", 500.0},  // the whole day counts
        {"ObterAcumuladoVeiculoNaData", 1, nullptr, 650.0},
        {"ObterAcumuladoVeiculoNaData", 1, "2024-01-01", QVariant()},
        {"ObterAcumuladoVeiculoNaData", 3, nullptr, QVariant()},
        {"ObterMedidorVeiculoNaData", 1, "2024-02-05", 0.0},
        {"ObterMedidorVeiculoNaData", 1, nullptr, 50.0},
        {"ObterCapacidadeMedidorVeiculoNaData", 1, "2024-01-25", 999.0},
        {"ObterCapacidadeMedidorVeiculoNaData", 1, "2024-02-01", 99999.99},
        {"ObterCapacidadeMedidorVeiculoNaData", 1, "2024-01-09", -1.0},
        {"ObterCapacidadeMedidorVeiculoNaData", 3, nullptr, -1.0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.funcao) + " " + (c.data ? c.data : "null"));
        const QVariant v = Valor(QStringLiteral("select dbo.%1(:V, :D)").arg(QLatin1String(c.funcao)),
                                 {{QStringLiteral("V"), c.veiculo}, {QStringLiteral("D"), NaData(c.data)}});
        EXPECT_EQ(v.isNull(), c.esperado.isNull());
        if (!c.esperado.isNull()) {
            EXPECT_NEAR(v.toDouble(), c.esperado.toDouble(), 1e-6);
        }
    }

    struct Leitura {
        const char *caso;
        int veiculo;
        double marcacao;
        const char *data;
        double acumulado;
    };
    // The distance from the previous reading is added to its accumulated value: 80 after 50 at 650
    // gives 680. A reading below the previous one counts as a roll-over: from 500 to 999 is 499,
    // plus 50 is 549, and 500 + 549 = 1049.
    const Leitura leituras[] = {
        {"ahead of the previous reading", 1, 700, "2024-01-25", 700},
        {"on the new meter", 1, 80, "2024-02-15", 680},
        {"behind the previous: rolled over at 999", 1, 50, "2024-01-25", 1049},
        {"no reading yet: the reading itself", 3, 42, "2024-01-25", 42},
    };
    for (const Leitura &l : leituras) {
        SCOPED_TRACE(l.caso);
        EXPECT_NEAR(Valor(QStringLiteral("select dbo.ObterAcumuladoVeiculo(:V, :M, :D)"),
                          {{QStringLiteral("V"), l.veiculo}, {QStringLiteral("M"), l.marcacao}, {QStringLiteral("D"), NaData(l.data)}})
                        .toDouble(),
                    l.acumulado, 1e-6);
    }

    // The inverse question, in the same struct: acumulado here holds the expected meter reading,
    // and the accumulated value asked stands at the same index in the array below. 680 lies 80
    // past the exchange at 600; 400 and 50 are counted from the first marking, 100 at 100; 1100 is
    // 200 past 900, and 1100 - 999 = 101.
    const Leitura medidores[] = {
        {"on the second meter", 1, 0, nullptr, 80},          // accumulated 680
        {"on the first meter", 1, 0, nullptr, 400},          // accumulated 400
        {"below the first marking", 1, 0, nullptr, 50},      // accumulated 50
        {"rolled over at its capacity", 2, 0, nullptr, 101}, // accumulated 1100
    };
    const double acumulados[] = {680, 400, 50, 1100};
    for (size_t i = 0; i < std::size(medidores); ++i) {
        SCOPED_TRACE(medidores[i].caso);
        EXPECT_NEAR(Valor(QStringLiteral("select dbo.ObterMedidorVeiculo(:V, :A)"),
                          {{QStringLiteral("V"), medidores[i].veiculo}, {QStringLiteral("A"), acumulados[i]}})
                        .toDouble(),
                    medidores[i].acumulado, 1e-6);
    }
}

TEST_F(MedidoresDaFrota, OrdensSubconjuntosEMedicoes)
{
    Frota();
    Sql(QStringLiteral("insert into OSINTERNASM (CODOS, EQUIPAMENTO, DATASOLIC, Saída) values "
                       "('A', 'CM-01', '2024-02-01', null), ('B', 'CM-01', '2024-02-02', '2024-02-05')"));
    const int aberta = Valor(QStringLiteral("select NUMOS from OSINTERNASM where CODOS = 'A'")).toInt();
    const int fechada = Valor(QStringLiteral("select NUMOS from OSINTERNASM where CODOS = 'B'")).toInt();
    EXPECT_EQ(Valor(QStringLiteral("select dbo.VerificaSeOSEstaAberta(:N)"), {{QStringLiteral("N"), aberta}}).toString(), u"S");
    EXPECT_EQ(Valor(QStringLiteral("select dbo.VerificaSeOSEstaAberta(:N)"), {{QStringLiteral("N"), fechada}}).toString(), u"N");
    // An order that does not exist counts as not open.
    EXPECT_EQ(Valor(QStringLiteral("select dbo.VerificaSeOSEstaAberta(:N)"), {{QStringLiteral("N"), fechada + 10}}).toString(), u"N");

    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, COMPARTIMENTO, MEDICAO, DATAREAL) values "
                       "(%1, 'MOTOR', 12.5, '2024-02-03 10:00:00'), (%2, 'MOTOR', 7, '2024-02-06 10:00:00')")
            .arg(aberta).arg(fechada));
    // The vehicle is linked to its orders through the prefix CM-01, which is what the orders store
    // as equipment.
    const auto medicao = [&](const char *data) {
        return Valor(QStringLiteral("select dbo.BuscaUltimaMedicao(:V, 'MOTOR', :D)"), {{QStringLiteral("V"), 1}, {QStringLiteral("D"), NaData(data)}});
    };
    // Measurements count up to the start of the day asked, unlike the meter functions: the one
    // taken on 6 February at 10:00 shows when asked on the 7th, and asking on the 3rd finds none.
    // The text has a decimal comma and the day first.
    EXPECT_EQ(medicao("2024-02-06").toString(), u"12,5 em 03/02/2024");
    EXPECT_EQ(medicao("2024-02-07").toString(), u"7 em 06/02/2024");
    EXPECT_TRUE(medicao("2024-02-03").isNull());

    Sql(QStringLiteral("insert into SUBCONJSM (CODIGO, EQUIPAMENTO, Situação) values ('S1', 'CM-01', null), ('S2', null, null), "
                       "('S3', null, 'Estoque')"));
    const int s1 = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'S1'")).toInt();
    Sql(QStringLiteral("insert into SubconjHis (ID_SUBCONJ, Data, Operação) values (%1, '2024-01-01', 'Estoque'), (%1, '2024-03-01', 'Sucata')")
            .arg(s1));
    const auto situacao = [&](const char *codigo) {
        return Valor(QStringLiteral("select dbo.ObterStatusSubconj(ID_SUBCONJ) from SUBCONJSM where CODIGO = :C"),
                     {{QStringLiteral("C"), QString::fromLatin1(codigo)}}).toString();
    };
    // S1 has no state of its own and takes the latest in its history, Sucata of March over Estoque
    // of January. S2 has neither state nor history and counts as in stock.
    EXPECT_EQ(situacao("S1"), u"Sucata");
    EXPECT_EQ(situacao("S2"), u"Estoque");
    EXPECT_EQ(situacao("S3"), u"Estoque");

    // The row of type P, with 99, shares a day with the 30 of type S, so it could show up if the
    // type were ignored. The 30 was read at 18:00 and counts for its whole day.
    Sql(QStringLiteral("insert into RegMarcSub (Subconjunto, Tipo, Data, Acumulado) values ('S1', 'S', '2024-01-05', 10), "
                       "('S1', 'S', '2024-01-09 18:00:00', 30), ('S1', 'P', '2024-01-09', 99)"));
    const auto acumulado = [&](const char *data) {
        return Valor(QStringLiteral("select dbo.ObterAcumuladoSubconjuntoNaData('S1', :D)"), {{QStringLiteral("D"), NaData(data)}}).toDouble();
    };
    EXPECT_DOUBLE_EQ(acumulado("2024-01-06"), 10);
    EXPECT_DOUBLE_EQ(acumulado("2024-01-09"), 30);
    // Before the first reading; a null would read as 0 here as well.
    EXPECT_DOUBLE_EQ(acumulado("2024-01-01"), 0);
}

// The plan that fits a machine: the most qualified of those whose year, environment and
// complement are each empty or the machine's, then the lowest number; the basic plan is 0.
TEST_F(MedidoresDaFrota, PlanoDeIntervencaoDoEquipamento)
{
    Frota();
    Sql(QStringLiteral("insert into MODELOSM (CODIGO, DESCRICAO) values ('VAZIO', 'Sem planos')"));
    // Counting from the first number, the plans are 0 general, 1 Mina, 2 and 3 both 2020 and Mina,
    // 4 Urbano and Pesado. The expectations below add these offsets, so they depend on the order
    // of insertion and on consecutive numbers.
    Sql(QStringLiteral("insert into PLANOINTERVMOD (MODELO, Ano, Ambiente, Complemento) values "
                       "('CAT', null, null, null), ('CAT', null, 'Mina', null), ('CAT', '2020', 'Mina', null), "
                       "('CAT', '2020', 'Mina', null), ('CAT', null, 'Urbano', 'Pesado')"));
    const int primeiro = Valor(QStringLiteral("select min(NUMERO) from PLANOINTERVMOD")).toInt();
    const auto plano = [&](int veiculo) {
        return Valor(QStringLiteral("select dbo.FBuscarPlanoIntervencao(:V)"), {{QStringLiteral("V"), veiculo}}).toInt();
    };
    EXPECT_EQ(plano(1), primeiro + 2);  // 2020 and Mina: two qualifiers, the lower of two such
    EXPECT_EQ(plano(2), primeiro);      // Urbano without the complement: only the general plan
    // Now plan 4 matches in environment and complement and beats the general one.
    Sql(QStringLiteral("update EQUIPSM set Complemento = 'Pesado' where Veículo = 2"));
    EXPECT_EQ(plano(2), primeiro + 4);
    Sql(QStringLiteral("update Veículo set MODELO = 'VAZIO' where Veículo = 2"));
    EXPECT_EQ(plano(2), 0);
    EXPECT_EQ(plano(99), 0);
}

TEST_F(MedidoresDaFrota, ExclusaoDoModeloLevaOQueDependeDele)
{
    Frota();
    Sql(QStringLiteral("insert into MODELOSM (CODIGO, DESCRICAO) values ('VELHO', 'Sem uso')"));
    Sql(QStringLiteral("insert into PLANOINTERVMOD (MODELO) values ('VELHO')"));
    // The model VELHO gets rows in the tables that depend on it, while CAT keeps one item to show
    // that a refused deletion leaves it alone.
    Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, SERVICO, HORAS) values ('VELHO', 'LUB', 250), ('VELHO', 'FIL', 500), ('CAT', 'LUB', 250)"));
    const int item = Valor(QStringLiteral("select min(ID_Item) from ITPLANOINTERVSM")).toInt();
    // Joins VELHO's two items, which have the lowest keys as the first rows inserted. The row
    // names no model, so it has to be found through its items.
    Sql(QStringLiteral("insert into ITPLANOINTERVAG (ID_Item, ID_ItemAgregado) values (%1, %2)").arg(item).arg(item + 1));
    Sql(QStringLiteral("insert into COMPARTMOD (Modelo, Compartimento) values ('VELHO', 'MOTOR')"));
    const int compartimento = Valor(QStringLiteral("select Id_COMPARTMOD from COMPARTMOD where Modelo = 'VELHO'")).toInt();
    Sql(QStringLiteral("insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF) values (%1, 7)").arg(compartimento));
    Sql(QStringLiteral("insert into FaixaMedSv (Modelo, Compartimento, Serviço) values ('VELHO', 'MOTOR', 'LUB')"));

    // With so at "S" the dependent rows go and the model stays; with "N" the model goes too.
    const auto excluir = [&](const char *modelo, const char *so) {
        db::Dataset p;
        p.setConnection(&ModuloDados->Empresa);
        p.setProcedureName(QStringLiteral("ExcluirModeloSM;1"));
        p.params().add(db::Param(QStringLiteral("Modelo"))).setValue(QString::fromLatin1(modelo));
        p.params().add(db::Param(QStringLiteral("SoTabelasVinculadas"))).setValue(QString::fromLatin1(so));
        p.execProc();
    };
    EXPECT_THROW(excluir("CAT", "S"), std::exception);  // vehicles have it
    // The refusal comes with nothing lost: CAT's item is still there.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ITPLANOINTERVSM where MODELO = 'CAT'")).toInt(), 1);

    excluir("VELHO", "S");
    for (const char *sql : {"select count(*) from ITPLANOINTERVSM where MODELO = 'VELHO'", "select count(*) from ITPLANOINTERVAG",
                            "select count(*) from PLANOINTERVMOD", "select count(*) from COMPARTMOD", "select count(*) from COMPARTMODCP",
                            "select count(*) from FaixaMedSv"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(Valor(QString::fromLatin1(sql)).toInt(), 0);
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MODELOSM where CODIGO = 'VELHO'")).toInt(), 1);
    excluir("VELHO", "N");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MODELOSM where CODIGO = 'VELHO'")).toInt(), 0);
}

// The stored form of a series, byte for byte, read back and asked of the database's function.
TEST_F(MedidoresDaFrota, SerieGravadaLidaEProcuradaNoBanco)
{
    struct Caso {
        const char *nome;
        QStringList elementos;
        const char *texto;
    };
    // An element with a blank, a comma or a quote is put between quotes, and a quote inside is
    // doubled. A last empty element leaves the closing comma, while an empty element alone is
    // written as two quotes.
    const Caso casos[] = {
        {"two elements, the first with a blank", {"a b", "c"}, "\"a b\",c"},
        {"a final empty element", {"Verde", "Vermelho", ""}, "Verde,Vermelho,"},
        {"quote and comma inside", {"x\"y", "1,5"}, "\"x\"\"y\",\"1,5\""},
        {"one empty element", {QString()}, "\"\""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(database::EscreverSerie(c.elementos), texto);
        EXPECT_EQ(database::LerSerie(texto), c.elementos);
        // The database answers with a position counted from 1, hence i + 1; this needs elements
        // that are distinct within their series.
        for (qsizetype i = 0; i < c.elementos.size(); ++i)
            EXPECT_EQ(Valor(QStringLiteral("select dbo.EstaContidoNaSerie(:V, :S)"), {{QStringLiteral("V"), c.elementos[i]}, {QStringLiteral("S"), texto}})
                          .toInt(),
                      i + 1)
                << c.elementos[i].toStdString();
    }
    struct Procura {
        const char *valor, *serie;
        int posicao;
    };
    // Case, accents and a blank at the end do not matter to the comparison, and 0 means not found.
    // Unquoted blanks separate like commas, so a name of several words needs quotes to be found
    // whole and to count as one position.
    const Procura procuras[] = {
        {"uso", "Em uso,Baixado", 2},          // without quotes two words are two elements
        {"Em uso", "Em uso,Baixado", 0},
        {"MEDICAO", "Análise de óleo,Medição", 4}, // unquoted: "Análise", "de", "óleo", "Medição"
        {"MEDICAO", "\"Análise de óleo\",Medição", 2},
        {"análise de oleo", "\"Análise de óleo\",Medição", 1},
        {"Lubrificação ", "Revisão,Lubrificação", 2},
        {"x", "", 0},
    };
    for (const Procura &p : procuras) {
        SCOPED_TRACE(std::string(p.valor) + " em " + p.serie);
        EXPECT_EQ(Valor(QStringLiteral("select dbo.EstaContidoNaSerie(:V, :S)"),
                        {{QStringLiteral("V"), QString::fromUtf8(p.valor)}, {QStringLiteral("S"), QString::fromUtf8(p.serie)}})
                      .toInt(),
                  p.posicao);
    }
}

// The service's three dated answers: kept by the exact date and time, sent as the day, NULL for
// day 0, and asked again after every selection.
TEST_F(MedidoresDaFrota, ServicoGuardaCadaValorPelaDataExata)
{
    Frota();
    TVeiculo v;
    QList<QVariant> enviados;
    // Runs before the query opens, so the length of enviados counts the questions that reached the
    // database and its values show what was sent.
    v.qryAcumuladoNaData.beforeOpen.set([&](db::Dataset &d) { enviados << d.paramByName(QStringLiteral("Data")).value(); });

    v.SelecionarVeiculo(1);
    // An invalid date is sent as null and means the latest movement. The second call has to be
    // answered from memory, leaving one query.
    EXPECT_DOUBLE_EQ(v.ObterAcumuladoNaData(QDateTime()), 650);
    EXPECT_DOUBLE_EQ(v.ObterAcumuladoNaData(QDateTime()), 650);
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_TRUE(enviados[0].isNull());

    // Two times on one day are kept as separate entries though both are sent as midnight, so the
    // three calls below make two queries, on top of the first.
    const QDateTime manha(QDate(2024, 1, 20), QTime(8, 0)), tarde(QDate(2024, 1, 20), QTime(18, 0));
    EXPECT_DOUBLE_EQ(v.ObterAcumuladoNaData(manha), 500);
    EXPECT_DOUBLE_EQ(v.ObterAcumuladoNaData(manha), 500);
    EXPECT_DOUBLE_EQ(v.ObterAcumuladoNaData(tarde), 500);
    ASSERT_EQ(enviados.size(), 3);
    EXPECT_EQ(enviados[1].toDateTime(), QDateTime(QDate(2024, 1, 20), QTime(0, 0)));
    EXPECT_EQ(enviados[2].toDateTime(), enviados[1].toDateTime());

    // CM-01 is vehicle 1 again, yet selecting it, and then selecting the vehicle, drops what was
    // kept: the same question is sent twice more, 3 + 2 = 5.
    v.SelecionarEquipamento(QStringLiteral("CM-01"));
    v.ObterAcumuladoNaData(tarde);
    v.SelecionarVeiculo(1);
    v.ObterAcumuladoNaData(tarde);
    EXPECT_EQ(enviados.size(), 5);

    // The reading of a given accumulated value and the accumulated value of a reading are never kept.
    EXPECT_DOUBLE_EQ(v.ObterMedidor(680), 80);
    EXPECT_DOUBLE_EQ(v.ObterAcumulado(80, QDateTime(QDate(2024, 2, 15), QTime(9, 0))), 680);
    // Without a valid date the reading given is not used and the latest accumulated value comes
    // back.
    EXPECT_DOUBLE_EQ(v.ObterAcumulado(12345, QDateTime()), 650);
    // This reading's 680 less the 650 accumulated at the previous one.
    EXPECT_DOUBLE_EQ(v.ObterEvolucao(80, QDateTime(QDate(2024, 2, 15), QTime(9, 0))), 30);
    // The movement has to be strictly earlier: the exchange at that very time is passed over.
    // Asked at the first movement's own time, there is none, hence the invalid date.
    EXPECT_EQ(v.ObterDataMovimentacaoAnterior(QDateTime(QDate(2024, 2, 1), QTime(9, 0))), QDateTime(QDate(2024, 1, 20), QTime(17, 30)));
    EXPECT_FALSE(v.ObterDataMovimentacaoAnterior(QDateTime(QDate(2024, 1, 10), QTime(8, 0))).isValid());
}

TEST_F(MedidoresDaFrota, SelecaoDoEquipamentoEDoVeiculo)
{
    Frota();
    Sql(QStringLiteral("update MODELOSM set INDICEANT = 10, INDICEATR = 20, Seqüência = 'A' where CODIGO = 'CAT'"));
    Sql(QStringLiteral("update EQUIPSM set AcRef = 480 where Veículo = 1"));
    Sql(QStringLiteral("insert into PLANOINTERVMOD (MODELO, Ambiente) values ('CAT', 'Mina')"));
    TVeiculo v;
    v.SelecionarVeiculo(1);
    EXPECT_EQ(v.ObterVeiculo(), 1);
    // A reference to the service's own dataset, so e shows the current row after the later
    // selections too.
    const db::Dataset &e = v.qryInfoEquipamento;
    EXPECT_EQ(e.fieldByName(QStringLiteral("Prefixo")).value().toString(), u"CM-01");
    EXPECT_EQ(e.fieldByName(QStringLiteral("Modelo")).value().toString(), u"CAT");
    EXPECT_DOUBLE_EQ(e.fieldByName(QStringLiteral("Acumulado da última geração")).value().toDouble(), 480);
    EXPECT_EQ(e.fieldByName(QStringLiteral("INDICEATR")).value().toInt(), 20);
    EXPECT_EQ(e.fieldByName(QStringLiteral("Ano")).value().toString(), u"2020");
    EXPECT_EQ(e.fieldByName(QStringLiteral("Seqüência")).value().toString(), u"A");
    EXPECT_GT(e.fieldByName(QStringLiteral("Plano")).value().toInt(), 0);
    // the branch is the place's
    EXPECT_EQ(v.qryInfoVeiculo.fieldByName(QStringLiteral("Filial")).value().toString(), u"02");
    EXPECT_EQ(v.ObterUnidadeMedidor(), u"km");

    // No equipment row: a bare vehicle, the equipment row left as it was; no place still reads.
    v.SelecionarVeiculo(3);
    EXPECT_EQ(v.ObterVeiculo(), 3);
    // The equipment row still belongs to vehicle 1 while vehicle 3 is selected, so its fields
    // cannot be taken for the selected vehicle's.
    EXPECT_EQ(e.fieldByName(QStringLiteral("Prefixo")).value().toString(), u"CM-01");
    EXPECT_EQ(v.ObterUnidadeMedidor(), u"dias");

    v.SelecionarEquipamento(QStringLiteral("CR-02"));
    EXPECT_EQ(v.ObterVeiculo(), 2);
    // The one plan is for Mina and this machine is in Urbano, so the plan is null here.
    EXPECT_TRUE(e.fieldByName(QStringLiteral("Plano")).value().isNull());
    EXPECT_EQ(v.ObterUnidadeMedidor(), u"h");
    v.SelecionarEquipamento(QStringLiteral("NADA"));
    EXPECT_EQ(v.ObterVeiculo(), 0);
    // an equipment whose vehicle has no registered model is still that vehicle
    Sql(QStringLiteral("update Veículo set MODELO = null where Veículo = 2"));
    v.SelecionarVeiculo(2);
    EXPECT_EQ(v.ObterVeiculo(), 2);
    EXPECT_EQ(e.fieldByName(QStringLiteral("Prefixo")).value().toString(), u"CR-02");
    EXPECT_TRUE(e.fieldByName(QStringLiteral("Modelo")).value().isNull());
}

// Gives the message of the refusal, or an empty string if f ran through. Exceptions of other types
// pass on and fail the test.
QString Recusa(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return {};
}

TEST_F(MedidoresDaFrota, LeiturasRecusadasComSuaMensagem)
{
    Frota();
    Ler(2, "2024-03-10 18:00:00", 1000 - 999 + 50, 1050);  // hour meter past its roll-over: reads 51
    TVeiculo v;
    // 24 hours after the last reading, so the period in the daily check is 1 day.
    const QDateTime dia11(QDate(2024, 3, 11), QTime(18, 0));
    v.SelecionarVeiculo(2);
    struct Caso {
        const char *nome;
        std::function<void()> verificar;
        const char *mensagem;
    };
    // Without a meter the capacity is -1, so 5 is above it, while 0 gets its own message. 38.5
    // after 51 is -12.5: this check refuses what the database's ObterAcumuladoVeiculo would count
    // as a roll-over. With 24 h a day, 1 day and 24 h more, 48 is the limit: 51 to 100 is 49 and
    // refused, 51 to 99 is 48 and accepted. A reading equal to the capacity is accepted.
    const Caso casos[] = {
        {"negative", [&] { v.ValidarMarcacao(-0.5, dia11); }, "Marcação de um medidor não pode ser negativa"},
        {"above the capacity", [&] { v.ValidarMarcacao(1000.5, dia11); },
         "Marcação de 1000,5 está acima da capacidade do medidor que é 999"},
        {"no meter at that date", [&] { v.ValidarMarcacao(0, QDateTime(QDate(2024, 2, 1), QTime(0, 0))); },
         "Marcação de 0 é inválida porque não há nenhum registro nesta data ou anterior a ela"},
        {"a positive reading before any meter", [&] { v.ValidarMarcacao(5, QDateTime(QDate(2024, 2, 1), QTime(0, 0))); },
         "Marcação de 5 está acima da capacidade do medidor que é -1"},
        {"behind the previous reading", [&] { v.ValidarIntervaloNegativo(38.5, dia11); },
         "Marcação não poder ser lançada com intervalo negativo. Intervalo para a marcação solicitada retrocede -12,50 h. "
         "Caso esteja alterando um lançamento e diminuindo o medidor informado, será preciso excluir e lançar essa lubrificação novamente."},
        {"beyond the daily evolution", [&] { v.ValidarEvolucaoDiaria(51 + 49, 24, dia11); },
         "Marcação não poder ser lançada com intervalo superior a 24 h por dia, com mais 24 horas pela virada de turno. "
         "O período informado é de 1 dias. E a evolução tem que ser no máximo de 48 h"},
        {"within the daily evolution", [&] { v.ValidarEvolucaoDiaria(51 + 48, 24, dia11); }, ""},
        {"within the capacity", [&] { v.ValidarMarcacao(999, dia11); }, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Recusa(c.verificar), QString::fromUtf8(c.mensagem));
    }
    // An evolution of exactly 0 only warns.
    presenter.shown.clear();
    // 51 equals the last reading, so the warning goes to the presenter and nothing is thrown.
    EXPECT_EQ(Recusa([&] { v.ValidarEvolucaoDiaria(51, 24, dia11); }), QString());
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Marcação está sendo lançada sem movimentação no medidor")});
}

// A second workstation's check sees the reading the first one wrote.
TEST_F(MedidoresDaFrota, DuasEstacoesLendoOMesmoVeiculo)
{
    Frota();
    // Declared before the services so that it is destroyed after segunda, which works on it.
    db::Connection outra(QStringLiteral("OutraEstacao"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    TVeiculo primeira, segunda(nullptr, &outra);
    const QDateTime dia15(QDate(2024, 2, 15), QTime(8, 0)), dia16(QDate(2024, 2, 16), QTime(8, 0));

    primeira.SelecionarVeiculo(1);
    segunda.SelecionarVeiculo(1);
    EXPECT_EQ(Recusa([&] { segunda.ValidarIntervaloNegativo(60, dia16); }), QString());
    primeira.ValidarIntervaloNegativo(90, dia15);
    // 90 is 40 past 50, so the row is stored with 650 + 40 = 690.
    Ler(1, "2024-02-15 08:00:00", 90, primeira.ObterAcumulado(90, dia15));

    // Lets segunda take up the new reading: 60 was accepted after 50, but it is now 30 behind 90
    // and is refused.
    segunda.ReabrirVeiculo();
    EXPECT_EQ(Recusa([&] { segunda.ValidarIntervaloNegativo(60, dia16); }),
              QStringLiteral("Marcação não poder ser lançada com intervalo negativo. Intervalo para a marcação solicitada retrocede -30,00 km. "
                             "Caso esteja alterando um lançamento e diminuindo o medidor informado, será preciso excluir e lançar essa "
                             "lubrificação novamente."));
    EXPECT_DOUBLE_EQ(segunda.ObterAcumuladoNaData(QDateTime()), 690);
}

}

namespace {

TEST(UnidadesDoMedidor, CapacidadesEGrafias)
{
    struct Caso {
        const char *codigo, *legenda;
        double capacidade; // -1: none
        const char *mensagens, *troca;
        // Looked up by the unit used in messages, not by the code, so it may differ from
        // capacidade: D has 9999999 but 99999.99 for the exchange, and S has none but gets
        // 999999.99 through km.
        double capacidadeDaTroca;
    };
    const Caso casos[] = {
        {"K", "Km", 999999.99, "km", "km", 999999.99},
        {"H", "Hora", 99999.99, "h", "hora", 99999.99},
        {"D", "Dias", 9999999, "dias", "dias", 99999.99},
        {"S", "Sem medidor", -1, "km", "", 999999.99},
        {"k", "Km", 999999.99, "km", "km", 999999.99},  // codes compare exactly: any other is kilometres
        {"", "Km", 999999.99, "km", "km", 999999.99},
    };
    // K, H, D and S; the remaining codes below fall back to the kilometre entry and add none.
    ASSERT_EQ(UnidadesDoMedidor().size(), 4u);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        const TUnidadeDoMedidor &u = UnidadeDoMedidor(QString::fromLatin1(c.codigo));
        EXPECT_STREQ(u.legenda, c.legenda);
        EXPECT_EQ(u.capacidade.value_or(-1), c.capacidade);
        EXPECT_STREQ(u.unidadeDasMensagens, c.mensagens);
        EXPECT_STREQ(u.unidadeDaTroca, c.troca);
        EXPECT_EQ(CapacidadeDaTroca(QString::fromLatin1(u.unidadeDasMensagens)), c.capacidadeDaTroca);
    }
}

}
