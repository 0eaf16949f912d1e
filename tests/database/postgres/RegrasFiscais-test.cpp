// The functions of the tax rules answer alike on both engines: the most specific rule of a
// product's ICMS data, and its CST exceptions by CFOP or else its own CSTs.
#include "database/BancoDeTeste.h"
#include "platform/db/postgres/PgFixture.h"

#include "database/Esquema.h"
#include "database/Procedimentos.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using database::TipoBanco;

// Both engines run this same batch. The rules go from general to specific: a catch-all with no
// product, group or state, then one for group G1 from SP to BA, then one for product 1 from SP.
// The exceptions pair a G1 row with a product 1 row on the same CFOP, so an answer shows which
// level won.
const char kRegras[] =
    "insert into TIPREF (TIPREF, DESCTIPO) values ('G1', 'Grãos')\n"
    "insert into REF (Numref, Ident, TipRef, CST_IPI, CST_PIS, CST_COFINS) values (1, 'Arroz', 'G1', '50', '01', '01')\n"
    "insert into REF (Numref, Ident, TipRef) values (2, 'Feijão', 'G1')\n"
    "insert into RegraICMSProduto (CST, \"AlíquotaICMS\") values ('90', 1)\n"
    "insert into RegraICMSProduto (TipRef, UFOrigem, UFDestino, CST, \"AlíquotaICMS\", \"AlíquotaICMSST\", MVA) "
    "values ('G1', 'SP', 'BA', '10', 12, 18, 40.5)\n"
    "insert into RegraICMSProduto (Numref, UFOrigem, CST, \"AlíquotaICMS\", cBenef) values (1, 'SP', '20', 7, 'SP000001')\n"
    "insert into RegraCSTExcecao (TipRef, CFOP, CSTIPI, CSTPIS, CSTCOFINS) values ('G1', '5910', '53', '49', '49')\n"
    "insert into RegraCSTExcecao (Numref, CFOP, eRemessa, CSTIPI, CSTPIS, CSTCOFINS) values (1, '5910', 'S', '52', '08', '08')";

// Product 1 to RJ misses the BA rule of its group and takes its own; product 2 to BA takes the
// group's; product 3 is not in REF and falls to the catch-all. CFOP 5102 has no exception, so
// product 1 answers with its own CSTs, while the unknown product 99 gives no row.
const char *const kConsultas[] = {
    "select CST, \"AlíquotaICMS\", \"AlíquotaICMSST\", MVA, cBenef from dbo.FBuscarDadosIcmsProduto(1, 'SP', 'RJ', 'C')",
    "select CST, \"AlíquotaICMS\", \"AlíquotaICMSST\", MVA, cBenef from dbo.FBuscarDadosIcmsProduto(2, 'SP', 'BA', 'R')",
    "select CST, \"AlíquotaICMS\" from dbo.FBuscarDadosIcmsProduto(3, 'MG', 'MG', 'C')",
    "select CSTIPI, CSTPIS, CSTCOFINS from dbo.FBuscarCSTExcecoes(1, '5910', 'S')",
    "select CSTIPI, CSTPIS, CSTCOFINS from dbo.FBuscarCSTExcecoes(2, '5910', 'N')",
    "select CSTIPI, CSTPIS, CSTCOFINS from dbo.FBuscarCSTExcecoes(1, '5102', 'N')",
    "select count(*) from dbo.FBuscarCSTExcecoes(99, '5102', 'N')",
};

// Turns each row into its values joined by a bar, so that differing column types on the two
// engines compare as text.
QStringList linhas(db::Connection &c, const char *sql)
{
    QStringList out;
    for (const QVariantList &l : c.session().execute(c, QString::fromUtf8(sql), [](const QString &) { return QVariant(); }, 30).rows) {
        QStringList t;
        // A number is rewritten only if it is a double or its text survives the round trip: "01"
        // would become "1", so it stays text and keeps its zero.
        for (const QVariant &v : l)
            t << (v.isNull() ? QStringLiteral("NULL") : QString::number(v.toDouble()) == v.toString() || v.typeId() == QMetaType::Double
                                                            ? QString::number(v.toDouble())
                                                            : v.toString().trimmed());
        out << t.join(u'|');
    }
    return out;
}

class RegrasFiscais : public PgFixture {
protected:
    void SetUp() override
    {
        PgFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it is checked
        // here before connecting.
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentos();  // before the sessions open: each provides the functions
        db::sqlite::registerProvider();
        sqlite = std::make_unique<testdb::BancoDeTeste>();
        db::Connection &geral = connect(QStringLiteral("TabelasQVR"));
        pg = &connect(QStringLiteral("Empresa"));
        database::AplicarEsquema(geral, TipoBanco::Geral);
        database::AplicarEsquema(*pg, TipoBanco::Empresa);
        lite = &sqlite->empresa();
        for (db::Connection *c : {lite, pg})
            c->execute(QString::fromUtf8(kRegras));
    }
    std::unique_ptr<testdb::BancoDeTeste> sqlite;
    // Neither pointer owns its connection; lite belongs to the object held by sqlite.
    db::Connection *pg = nullptr, *lite = nullptr;
};

}

TEST_F(RegrasFiscais, AsDuasFuncoesRespondemIgualNosDoisMotores)
{
    // Paired by index with kConsultas, so both lists must keep the same order and length.
    const QStringList esperado[] = {{u"20|7|NULL|NULL|SP000001"_qs}, {u"10|12|18|40.5|NULL"_qs}, {u"90|1"_qs},
                                    {u"52|08|08"_qs},          {u"53|49|49"_qs},            {u"50|01|01"_qs},
                                    {u"0"_qs}};
    for (std::size_t i = 0; i < std::size(kConsultas); ++i) {
        SCOPED_TRACE(kConsultas[i]);
        // Each engine is held to the fixed answer, not to the other, so an error shared by both
        // still fails.
        EXPECT_EQ(linhas(*lite, kConsultas[i]), esperado[i]);
        EXPECT_EQ(linhas(*pg, kConsultas[i]), esperado[i]);
    }
}
