// The editor's tax-data module reads a product's ICMS data through the database's rule function.
#include "Sf/editor/ObjetosDoEditor.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to the connected fixture; it gives the test a database in which the ICMS rule can
// be inserted and its function called.
class TributosDoEditor : public ModuloConectado {};

// Builds an item in memory with the columns the tax module fills. The name given to the dataset
// matters, as the module's result differs between the two names tested. Product 7 matches the rule
// inserted below, and cBenef starts as "ANTIGO" to show whether it gets overwritten.
std::unique_ptr<db::Dataset> item(const char *nome)
{
    auto d = std::make_unique<db::Dataset>(QString::fromLatin1(nome));
    d->setLocal(true);
    for (const char *c : {"ALIQICMS", "REDICMS", "MVA", "FEM", "PMPF", "AliquotaCargaTributaria"})
        d->addField(QString::fromLatin1(c), db::FieldType::Float);
    for (const char *c : {"CODICMS", "CSOSN", "cBenef"})
        d->addField(QString::fromLatin1(c), db::FieldType::String, 10);
    d->addField(QStringLiteral("NUMREF"), db::FieldType::Integer);
    d->open();
    d->append();
    d->fieldByName(QStringLiteral("NUMREF")).setValue(7);
    d->fieldByName(QStringLiteral("cBenef")).setValue(QStringLiteral("ANTIGO"));
    d->post();
    return d;
}

}

TEST_F(TributosDoEditor, ADadosDoProdutoVemDaRegraDoBancoEOcBenefSoNoItemDoReceber)
{
    ASSERT_TRUE(ModuloDados);
    ModuloDados->Empresa.execute(QStringLiteral(
        "insert into RegraICMSProduto (Numref, UFOrigem, CST, \"AlíquotaICMS\", \"ReduçãoBase\", FEM, cBenef, \"AlíquotaICMSST\") "
        "values (7, 'SP', '20', 12, 10, 2, 'SP000001', 18)"));
    TTributos tributos(nullptr);
    // The same call runs on a receivable's and a payable's item: CST 20, 12 % and FEM 2 reach
    // both, while SP000001 replaces the old cBenef in qryDocrecit alone.
    for (const char *nome : {"qryDocrecit", "qryDocpagit"}) {
        SCOPED_TRACE(nome);
        auto d = item(nome);
        tributos.PreencherDadosICMSDoItem(*d, QStringLiteral("SP"), QStringLiteral("BA"), QStringLiteral("C"), true, false);
        EXPECT_EQ(d->fieldByName(QStringLiteral("CODICMS")).value().toString(), QStringLiteral("20"));
        EXPECT_DOUBLE_EQ(d->fieldByName(QStringLiteral("ALIQICMS")).value().toDouble(), 12);
        EXPECT_DOUBLE_EQ(d->fieldByName(QStringLiteral("FEM")).value().toDouble(), 2);
        EXPECT_EQ(d->fieldByName(QStringLiteral("cBenef")).value().toString(),
                  QString::fromLatin1(QByteArray(nome) == "qryDocrecit" ? "SP000001" : "ANTIGO"));
        // Starting at -1 shows that the call sets both rates.
        double icms = -1, st = -1;
        tributos.BuscarAliquotasICMSST(*d, QStringLiteral("SP"), QStringLiteral("BA"), icms, st, QStringLiteral("C"));
        EXPECT_DOUBLE_EQ(icms, 12);
        EXPECT_DOUBLE_EQ(st, 18);
        // There is no rule for origin RJ, so both rates must be reset to 0; left over from the
        // call before, they would add up to 30.
        tributos.BuscarAliquotasICMSST(*d, QStringLiteral("RJ"), QStringLiteral("BA"), icms, st, QStringLiteral("C"));
        EXPECT_DOUBLE_EQ(icms + st, 0);
    }
}
