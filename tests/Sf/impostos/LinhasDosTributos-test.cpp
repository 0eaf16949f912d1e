// The editor's item row read by the tax routines and their writes put back in order.
#include "Sf/impostos/LinhasDosTributos.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "tributos/ImpostosItem.h"

#include <gtest/gtest.h>

namespace {

// A receivable item row in memory with the columns the item calculation reads and writes.
std::unique_ptr<db::Dataset> itemDoReceber()
{
    auto d = std::make_unique<db::Dataset>(QStringLiteral("qryDocrecit"));
    d->setLocal(true);
    // The names go through fromUtf8 because some carry accents, such as IcmsSemIsenção. A column
    // left out of these lists does not exist in the row, which the refusal test below relies on.
    for (const char *c : {"QTDE", "VALOR", "IPI", "DescontoItem", "ALIQICMS", "REDICMS", "MVA", "FEM", "PMPF", "BASECALC",
                          "ICM", "LF_ISENCAO", "LF_SUSPENS", "LF_SUBSTRB", "LF_NAOINCI", "LF_BASEREDUZIDA", "LF_DIFERIM",
                          "LF_OUTRAS", "BASESTRIB", "ICMSSTINC", "FCP", "IcmsSemIsenção", "AliquotaDifAliq",
                          "ICMSFCPUFDest", "ICMSUFDest", "ICMSUFRemet", "PercICMSInterPart", "BASEIPI", "ISENTASIPI",
                          "OUTRASIPI"})
        d->addField(QString::fromUtf8(c), db::FieldType::Float);
    for (const char *c : {"CODICMS", "CODFIS", "Aplicação", "DiferençaAlíquotaICMS"})
        d->addField(QString::fromUtf8(c), db::FieldType::String, 10);
    d->addField(QStringLiteral("NUMREF"), db::FieldType::Integer);
    d->open();
    d->append();
    // VALOR counts as the amount of the whole row: the expected base is 100 - 5 = 95, not doubled
    // by QTDE, and ICM is 95 × 18 / 100 = 17.1. A change to these figures changes what the first
    // test must expect.
    d->fieldByName(QStringLiteral("QTDE")).setValue(2);
    d->fieldByName(QStringLiteral("VALOR")).setValue(100);
    d->fieldByName(QStringLiteral("IPI")).setValue(10);
    d->fieldByName(QStringLiteral("DescontoItem")).setValue(5);
    d->fieldByName(QStringLiteral("ALIQICMS")).setValue(18);
    d->fieldByName(QStringLiteral("CODICMS")).setValue(QStringLiteral("00"));
    d->fieldByName(QStringLiteral("Aplicação")).setValue(QStringLiteral("R"));
    // Posting leaves the row in Browse, the state the refusal test expects to find again; columns
    // not set above stay null.
    d->post();
    return d;
}

}

TEST(LinhasDosTributos, OItemDaGradeCalculadoVoltaParaOsCamposNaOrdemDaRotina)
{
    auto d = itemDoReceber();
    const tributos::Item item = sf::ItemDaLinha(*d, true);
    EXPECT_DOUBLE_EQ(item.VALOR, 100);
    EXPECT_EQ(item.Aplicacao, QStringLiteral("R"));
    EXPECT_FALSE(item.ICMSUFDest.has_value());  // a null stays null

    tributos::ConsultasEmMemoria c;
    tributos::DadosLocal local;
    local.OptanteSimplesNacional = QStringLiteral("N");
    // The key has to be the same code as cab.LOCAL below, since the calculation gets its lookups
    // from this in-memory store.
    c.Locais[QStringLiteral("001")] = local;
    tributos::Contexto ctx;
    ctx.Tipo = 14;
    ctx.CalculaICMS = ctx.CalculaIPI = true;
    ctx.UFOrigem = ctx.UFDestino = QStringLiteral("SP");
    tributos::Cabecalho cab;
    cab.LOCAL = QStringLiteral("001");
    cab.CLIENTE = 1;
    cab.DATAEMI = QDate(2024, 1, 1);
    // each write fires its field's handler, in the routine's order
    QStringList ordem;
    // The handlers go on only after the row is filled, so ordem records the write-back alone.
    for (const char *c : {"BASECALC", "ICM", "OUTRASIPI"})
        d->fieldByName(QString::fromLatin1(c)).onChange.set([&](db::Field &f) { ordem << f.fieldName(); });
    sf::EscreverNaLinha(*d, tributos::CalcularImpostosItem(ctx, cab, item, c));
    EXPECT_DOUBLE_EQ(d->fieldByName(QStringLiteral("BASECALC")).value().toDouble(), 95);
    EXPECT_NEAR(d->fieldByName(QStringLiteral("ICM")).value().toDouble(), 17.1, 1e-9);
    EXPECT_DOUBLE_EQ(d->fieldByName(QStringLiteral("LF_OUTRAS")).value().toDouble(), 10);
    // As the first two writes recorded must be BASECALC and ICM, OUTRASIPI can only have come
    // after them.
    EXPECT_EQ(ordem.mid(0, 2), (QStringList{QStringLiteral("BASECALC"), QStringLiteral("ICM")}));
    EXPECT_TRUE(ordem.contains(QStringLiteral("OUTRASIPI")));
}

TEST(LinhasDosTributos, UmaColunaQueOConjuntoNaoTemRecusaTudoAntesDeEscrever)
{
    auto d = itemDoReceber();
    // BASECALC exists and comes first, so writing name by name would store 1.0 before failing on
    // vBCIBSCBS. A null BASECALC and a row still in Browse show that the names are checked before
    // the row is touched.
    EXPECT_THROW(sf::EscreverNaLinha(*d, {{QStringLiteral("BASECALC"), 1.0}, {QStringLiteral("vBCIBSCBS"), 2.0}}), EErro);
    EXPECT_EQ(d->state(), db::DatasetState::Browse);
    EXPECT_TRUE(d->fieldByName(QStringLiteral("BASECALC")).isNull());
}
