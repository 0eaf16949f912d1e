// The functions of the fleet's listings on a real company database (SQLite, and PostgreSQL in
// the _postgres run).
#include "database/procedures/ListagensDaFrota.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

class ListagensDaFrota : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Without a connection ModuloDados is null; skipping in SetUp keeps the test bodies from
        // running, so the helpers below use it without a check.
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
    }
    void Sql(const char *sql) { ModuloDados->Empresa.execute(QString::fromUtf8(sql)); }
    // The caller owns the open dataset and may walk it. The SQL is set before the values because
    // the parameters are looked up by the names written in it.
    std::unique_ptr<db::Dataset> Abrir(const QString &sql, const QVariantMap &parametros = {})
    {
        auto d = std::make_unique<db::Dataset>();
        d->setLockType(db::LockType::ReadOnly);
        d->setConnection(&ModuloDados->Empresa);
        d->setSql(sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            d->paramByName(it.key()).setValue(it.value());
        d->open();
        return d;
    }
    QVariant Valor(const QString &sql, const QVariantMap &parametros = {})
    {
        auto d = Abrir(sql, parametros);
        // An empty result and a null field both come back as a null QVariant, so a test for null
        // cannot tell them apart.
        return d->isEmpty() ? QVariant() : d->field(0).value();
    }
};

TEST_F(ListagensDaFrota, PrimeiroDiaDoMesEMascara)
{
    // A day in mid-month, the last day of the year and a leap day, two of them with a time that
    // has to be dropped: 17 March at 15:40 becomes 1 March at 0:00.
    for (const auto &[data, primeiro] : {std::pair{QDateTime(QDate(2024, 3, 17), QTime(15, 40)), QDate(2024, 3, 1)},
                                         std::pair{QDateTime(QDate(2024, 12, 31), QTime(0, 0)), QDate(2024, 12, 1)},
                                         std::pair{QDateTime(QDate(2024, 2, 29), QTime(23, 59)), QDate(2024, 2, 1)}}) {
        const QVariant v = Valor(QString::fromUtf8("select dbo.FPrimeiroDiaDoMês(:D) as Mes"), {{QStringLiteral("D"), data}});
        EXPECT_EQ(v.toDateTime(), QDateTime(primeiro, QTime(0, 0))) << data.toString(Qt::ISODate).toStdString();
    }
    // The parameter is null but typed as a date and time, and the function hands the null on.
    EXPECT_TRUE(Valor(QString::fromUtf8("select dbo.FPrimeiroDiaDoMês(:D) as Mes"), {{QStringLiteral("D"), QVariant(QMetaType(QMetaType::QDateTime))}}).isNull());

    struct Caso {
        const char *codigo, *mascara, *esperado;
    };
    // An X in the mask takes the next character of the code and the hyphens are copied. With 13
    // places, the 14 digits 20240010001210 fill 2024-001-00012-1 and the last 0 is appended; the 7
    // digits 2023001 end at 2023-001, without a trailing hyphen.
    for (const Caso &c : {Caso{"2024001000121", "XXXX-XXX-XXXXX-X", "2024-001-00012-1"}, Caso{"202300100121", "XXXX-XXX-XXXX-X", "2023-001-0012-1"},
                          // a short code stops the mask; a long one keeps what the mask has no room for
                          Caso{"2023001", "XXXX-XXX-XXXX-X", "2023-001"}, Caso{"20240010001210", "XXXX-XXX-XXXXX-X", "2024-001-00012-10"},
                          Caso{"", "XXXX-X", ""}}) {
        // The same rows go through the C++ function and the database's, so that the two cannot
        // drift apart.
        EXPECT_EQ(database::FormatarComMascara(QString::fromLatin1(c.codigo), QString::fromLatin1(c.mascara)), QString::fromLatin1(c.esperado));
        EXPECT_EQ(Valor(QStringLiteral("select dbo.formatmask(:C, :M, 'X') as Codigo"),
                        {{QStringLiteral("C"), QString::fromLatin1(c.codigo)}, {QStringLiteral("M"), QString::fromLatin1(c.mascara)}})
                      .toString(),
                  QString::fromLatin1(c.esperado))
            << c.codigo;
    }
    EXPECT_TRUE(Valor(QStringLiteral("select dbo.formatmask(null, 'XX-X', 'X') as Codigo")).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("select dbo.ObterUltPneuHis(7) as Historico")).isNull());
}

// Each vehicle's last dated movement through the day asked, the later ones and the undated
// left out, with the days since it and the branch of the vehicle's place.
TEST_F(ListagensDaFrota, UltimaMovimentacaoDeCadaVeiculo)
{
    Sql("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('PAT', 'Pátio', '02')");
    Sql("insert into Veículo (Veículo, Descrição, MODELO, Local) values (1, 'Caminhão', 'CAT', 'PAT'), (2, 'Trator', 'TRX', null), "
        "(3, 'Gerador', null, 'PAT')");
    Sql("insert into EQUIPSM (Veículo, PREFIXO) values (1, 'CM-01')");
    // Asked on 10 March, vehicle 1 has a reading that day and one the day after, vehicle 2 a dated
    // and an undated exchange, and vehicle 3 just a later reading. On 30 April vehicle 3 has been
    // still for 29 days, one short of the minimum of 30, so two vehicles remain in the last count.
    Sql("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela, Id_Tabela) values "
        "(1, '2024-03-01', 100, 100, 'Leitura', 'REGMARCV', null), (1, '2024-03-10 17:30', 180, 180, 'Leitura', 'REGMARCV', null), "
        "(1, '2024-03-11', 200, 200, 'Leitura', 'REGMARCV', null), (2, '2024-01-31', 50, 50, 'Troca de medidor', 'TROCAMARCADOR', 9), "
        "(2, null, 60, 60, 'Troca de medidor', 'TROCAMARCADOR', 10), (3, '2024-04-01', 1, 1, 'Leitura', 'REGMARCV', null)");
    // Asked at 8:00, yet the reading of 17:30 on that day counts: the day is taken whole.
    const QVariantMap dia{{QStringLiteral("Data"), QDateTime(QDate(2024, 3, 10), QTime(8, 0))}, {QStringLiteral("Dias"), 0}};
    auto d = Abrir(QStringLiteral("select * from dbo.ObterUltimaMovimentacaoVeiculo(:Data) m where Dias >= :Dias order by Dias desc"), dia);
    ASSERT_EQ(d->recordCount(), 2);
    struct Linha {
        int veiculo;
        QDate data;
        double medidor;
        const char *operacao, *prefixo, *filial;
        int dias;
    };
    // Sorted by days descending, so vehicle 2 comes first: 29 days of February and 10 of March
    // make 39. It has neither place nor equipment row, so its prefix and branch read as empty
    // texts.
    const Linha esperadas[] = {{2, QDate(2024, 1, 31), 50, "Troca de medidor", "", "", 39}, {1, QDate(2024, 3, 10), 180, "Leitura", "CM-01", "02", 0}};
    for (const Linha &e : esperadas) {
        SCOPED_TRACE(e.veiculo);
        EXPECT_EQ(d->fieldByName(QStringLiteral("Veiculo")).asInteger(), e.veiculo);
        EXPECT_EQ(d->fieldByName(QStringLiteral("Data")).asDateTime().date(), e.data);
        EXPECT_DOUBLE_EQ(d->fieldByName(QStringLiteral("Medidor")).asFloat(), e.medidor);
        EXPECT_EQ(d->fieldByName(QStringLiteral("Operacao")).asString(), QString::fromUtf8(e.operacao));
        EXPECT_EQ(d->fieldByName(QStringLiteral("Prefixo")).asString(), QString::fromLatin1(e.prefixo));
        EXPECT_EQ(d->fieldByName(QStringLiteral("Filial")).asString(), QString::fromLatin1(e.filial));
        EXPECT_EQ(d->fieldByName(QStringLiteral("Dias")).asInteger(), e.dias);
        // Moves on in step with the expected rows; the earlier check of the count makes sure that
        // there are as many.
        d->next();
    }
    // the minimum of days keeps only the machines stopped that long
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from dbo.ObterUltimaMovimentacaoVeiculo(:Data) m where Dias >= :Dias"),
                    {{QStringLiteral("Data"), QDateTime(QDate(2024, 4, 30), QTime(0, 0))}, {QStringLiteral("Dias"), 30}})
                  .toInt(),
              2);
}

}
