// The database's functions the asset reports call, on a company made by the program (and on
// PostgreSQL): each month's movement figures and those accumulated up to it, what the transfers
// moved, the account after the transfers made by a date and the next cost-centre period.
#include "support/ModuloConectado.h"

#include "platform/db/Field.h"

#include <gtest/gtest.h>

namespace funcoes_dos_bens_teste {

// Loads a small ledger of movements, transfers, balances and cost-centre periods for two assets,
// then calls the database functions one at a time through a plain select and compares their
// results as text. The expected values are sums or picks from the seeded rows, so a change to the
// seed changes the table of cases too.
class FuncoesDosBens : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        // The amounts differ from one another so that a wrong row or column shows in the result.
        // The March depreciation, for instance, carries 100, 1200 and 310 in its three value
        // columns, and only 100 is expected. Asset 2 has a single movement, and no transfer.
        for (const char *sql : {
                 "insert into BENS (NUMBEM, DESRESBEM, CODCTA, SITBEM) values (1, 'Trator', '1201', 'A'), (2, 'Mesa', '1203', 'A')",
                 "insert into LCTBEM (NUMBEM, GRUPO, DATALCT, OCORRENCIA, VALORDP, VALORCB, VALORCD) values "
                 "(1, '0', '2026-02-10', '0', 300, 0, 0), (1, '0', '2026-03-05', '0', 200, 0, 0), (1, '0', '2026-03-31', '1', 100, 1200, 310), "
                 "(1, '1', '2026-03-20', '2', 50, 0, 0), (1, '0', '2026-03-25', '8', 250, 100, 0), (1, '1', '2026-04-30', '2', 25, 0, 0), "
                 "(1, '0', '2026-04-30', '1', 90, 0, 0), (2, '0', '2026-03-31', '1', 7, 0, 0)",
                 "insert into OCORBEM (NUMBEM, DATAOCOR, OCORRENCIA, CTALCT, CTAORIGEM) values (1, '2026-03-15', '6', '1202', '1201'), "
                 "(1, '2026-05-10', '6', '1205', '1202')",
                 "insert into SDOBEM (NUMBEM, GRUPO, DATASDO, VALBEM, VALDEP) values (1, '0', '2026-03-31', 5000, 1500), "
                 "(1, '1', '2026-03-31', 50, 0), (1, '0', '2026-05-31', 4800, 1700)",
                 "insert into BensContacc (NUMBEM, Data, Contacc) values (1, '2026-01-01', '01'), (1, '2026-04-15', '02')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Turns results of several types into one comparable text: "-" for null, an ISO date, trimmed
    // text, or a number with two decimals. Null is tested first, which keeps "no value" apart from
    // a real "0.00". The function's name is placed in the SQL because a parameter can't stand for
    // it; the asset and the date are bound.
    static QString Valor(const QString &funcao, int bem, const char *data)
    {
        db::Dataset d(QStringLiteral("qryFuncao"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select dbo.%1(:B, :D)").arg(funcao));
        d.paramByName(QStringLiteral("B")).setValue(bem);
        d.paramByName(QStringLiteral("D")).setValue(QDateTime(QDate::fromString(QString::fromLatin1(data), Qt::ISODate), QTime(0, 0)));
        d.open();
        const db::Field &f = d.field(0);
        if (f.isNull())
            return QStringLiteral("-");
        if (f.value().typeId() == QMetaType::QDateTime)
            return f.asDateTime().date().toString(Qt::ISODate);
        if (f.value().typeId() == QMetaType::QString)
            return f.asString().trimmed();
        return QString::number(f.asFloat(), 'f', 2);
    }
};

TEST_F(FuncoesDosBens, FigurasDoMesEAcumuladas)
{
    // The date selects its whole month: asked on 1 March, the accumulated additions are 300 + 200
    // = 500, although the 200 is dated 5 March. The March transfer yields that month's group 0
    // balance, 5000, without the 50 of group 1; by May the 4800 is added, giving 9800. An account
    // changes on the day of the transfer itself, while the next period must start strictly after
    // the date given, so 15 April finds none.
    const struct {
        const char *funcao;
        int bem;
        const char *data, *valor;
    } casos[] = {
        {"ObterAdiçãoBem", 1, "2026-03-15", "200.00"},
        {"ObterAdiçãoBem", 1, "2026-04-15", "0.00"},
        {"ObterAdiçãoAcumuladaBem", 1, "2026-03-01", "500.00"},
        {"ObterAdiçãoAcumuladaBem", 1, "2026-01-31", "0.00"},
        {"ObterDepreciacaoBem", 1, "2026-03-31", "100.00"},
        {"ObterDepreciacaoBem", 2, "2026-03-31", "7.00"},
        {"ObterBaixaBem", 1, "2026-03-02", "250.00"},
        {"ObterReavaliacaoBem", 1, "2026-03-02", "50.00"},
        {"ObterReavaliacaoAcumuladaBem", 1, "2026-04-02", "75.00"},
        {"ObterTransferenciaBem", 1, "2026-03-02", "5000.00"},
        {"ObterTransferenciaBem", 1, "2026-04-02", "0.00"},
        {"ObterTransferenciaAcumuladaBem", 1, "2026-05-02", "9800.00"},
        // the account before, between and after the transfers
        {"ObterContaDoBem", 1, "2026-03-01", "1201"},
        {"ObterContaDoBem", 1, "2026-03-15", "1202"},
        {"ObterContaDoBem", 1, "2026-06-01", "1205"},
        {"ObterContaDoBem", 2, "2026-06-01", "1203"},
        {"ObterProximaVigencaBem", 1, "2026-02-01", "2026-04-15"},
        {"ObterProximaVigencaBem", 1, "2026-04-15", "-"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.funcao) + " " + c.data);
        EXPECT_EQ(Valor(QString::fromUtf8(c.funcao), c.bem, c.data), QString::fromLatin1(c.valor));
    }
}

}
