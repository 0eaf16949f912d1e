// ProximoDiaUtil and DiaUtilAnterior over weekends, a holiday of one year and a holiday
// that repeats every year, run as the data module runs them on the general connection.
#include "platform/db/SqliteProvider.h"
#include "database/BancoDeTeste.h"

#include "database/Procedimentos.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// data is a QVariant so that a row can hold a plain date or a date with a time; nome becomes part
// of the test's name, so it has to be unique and made of letters, digits or underscores.
struct Caso {
    const char *nome;
    QVariant data;
    QDate proximo;
    QDate anterior;
};

// The TEST_P and TEST_F tests below form two suites in GoogleTest, so the suite set-up and
// tear-down run once for each of them, each time with a new database in banco_. The tests just
// read the holidays, which is why they can share it.
class DiasUteis : public ::testing::TestWithParam<Caso> {
protected:
    static void SetUpTestSuite()
    {
        database::RegistrarProcedimentos();
        database::RegistrarProcedimentos();  // twice is harmless
        banco_ = new testdb::BancoDeTeste;
        sqlite3 *h = db::sqlite::handleOf(banco_->geral().session());
        // The first row is marked 'N' and counts in 2024 alone. The second is dated 2000 but
        // marked as fixed, in lower case, and has to be found in 2025 and 2026 too.
        testdb::executar(h, QStringLiteral("INSERT INTO FERIADOS (DATA, DESCRICAO, Fixo) VALUES "
                                           "('2024-11-15 00:00:00.000', 'Proclamação da República', 'N'), "
                                           "('2000-12-25 00:00:00.000', 'Natal', 's')"));
    }
    static void TearDownTestSuite() { delete banco_; }

    // Runs the registered procedure directly, without a Dataset. The callers pass the name with an
    // owner and a number, with a number, or bare, and each form has to be found.
    QDate chamar(const char *procedimento, const QVariant &data)
    {
        const db::Procedure *p = db::findProcedure(QString::fromLatin1(procedimento));
        EXPECT_NE(p, nullptr);
        // EXPECT_NE records the failure but does not stop the function, so this return keeps the
        // null pointer from being called below.
        if (!p)
            return {};
        db::Connection &geral = banco_->geral();
        db::ProcedureCall chamada{geral.session(), geral.login(), geral.database(), {{QStringLiteral("Data"), data}}, {}, {}};
        // The connection is the session's current one just for the length of the call.
        geral.session().setCurrent(&geral);
        (*p)(chamada);
        geral.session().setCurrent(nullptr);
        // A missing or null DataUtil turns into an invalid QDate.
        return chamada.outputs.value(QStringLiteral("DataUtil")).toDate();
    }

    static testdb::BancoDeTeste *banco_;
};
testdb::BancoDeTeste *DiasUteis::banco_ = nullptr;

TEST_P(DiasUteis, ProximoEAnterior)
{
    const Caso &c = GetParam();
    EXPECT_EQ(chamar("dbo.ProximoDiaUtil;1", c.data), c.proximo);
    EXPECT_EQ(chamar("DiaUtilAnterior;1", c.data), c.anterior);
}

// A working day is its own answer in both directions. Friday 2024-11-15 is a holiday, so the next
// working day skips Saturday and Sunday to Monday the 18th, and the previous one is Thursday the
// 14th.
INSTANTIATE_TEST_SUITE_P(
    Calendario, DiasUteis,
    ::testing::Values(
        Caso{"QuartaComum", QDate(2024, 11, 13), QDate(2024, 11, 13), QDate(2024, 11, 13)},
        Caso{"FeriadoNaSexta", QDate(2024, 11, 15), QDate(2024, 11, 18), QDate(2024, 11, 14)},
        Caso{"Sabado", QDate(2024, 11, 16), QDate(2024, 11, 18), QDate(2024, 11, 14)},
        Caso{"Domingo", QDate(2024, 11, 17), QDate(2024, 11, 18), QDate(2024, 11, 14)},
        Caso{"DataComHora", QDateTime(QDate(2024, 11, 16), QTime(15, 30)), QDate(2024, 11, 18), QDate(2024, 11, 14)},
        Caso{"FeriadoDeOutroAnoNaoConta", QDate(2023, 11, 15), QDate(2023, 11, 15), QDate(2023, 11, 15)},
        Caso{"FeriadoFixoEmOutroAno", QDate(2025, 12, 25), QDate(2025, 12, 26), QDate(2025, 12, 24)},
        Caso{"FeriadoFixoNaSextaAntesDoFimDeSemana", QDate(2026, 12, 25), QDate(2026, 12, 28), QDate(2026, 12, 24)}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(DiasUteis, PeloComponenteDoModuloDeDados)
{
    // As the data module's ProximoDiaUtil runs on GeralAdm: "ProximoDiaUtil;1", in Data, out DataUtil.
    db::Dataset proximo(QStringLiteral("ProximoDiaUtil"));
    proximo.setConnection(&banco_->geral());
    proximo.setProcedureName(QStringLiteral("ProximoDiaUtil;1"));
    proximo.params().add(db::Param(QStringLiteral("Data"), db::FieldType::DateTime, db::ParamDirection::Input));
    proximo.params().add(db::Param(QStringLiteral("DataUtil"), db::FieldType::DateTime, db::ParamDirection::Output));
    proximo.paramByName(QStringLiteral("Data")).setValue(QDate(2024, 11, 16));
    proximo.execProc();
    EXPECT_EQ(proximo.paramByName(QStringLiteral("DataUtil")).asDateTime().date(), QDate(2024, 11, 18));
}

// A null date is no error: the call returns normally and leaves no valid date in DataUtil.
TEST_F(DiasUteis, DataNulaDaNulo)
{
    EXPECT_FALSE(chamar("ProximoDiaUtil", QVariant()).isValid());
}

}
