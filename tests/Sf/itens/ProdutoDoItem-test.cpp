// The product chosen for an item gives it its commission and observation on a sale, and warns a
// purchase whose product has no NCM, on a real company.
#include "Sf/itens/ProdutoDoItem.h"

#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <memory>

namespace produtodoitem_teste {

// Gives the tests two products that differ in what they can pass on: 901 has a commission of 5, an
// observation and a Codipi, while 902 has a commission of 0 and nulls in the other two. Values are
// written through the editor's own datasets, so the item's reaction to NUMREF is what gets tested.
class ProdutoDoItemNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base class comes first, since the inserts need the company connection in
        // ModuloDados.
        ModuloConectado::SetUp();
        ModuloDados->EmpresaAdm.execute(QString::fromUtf8(
            "insert into REF (Numref, Ident, Tipo, PERCCOM, OBSERVACAO, Codipi) values (901, 'Parafuso', 'G', 5, 'Caixa com 100', '73181500'), "
            "(902, 'Arruela', 'G', 0, null, null)\n"
            "insert into CLIENTE (CLIENTE, SIGLACLI) values (20, 'CLI')\n"
            "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (10, 'FOR')"));
    }
    void TearDown() override
    {
        // Switch 8 is set outside the fixture object, so it would stay on for later tests; it is
        // turned off even for tests that never set it.
        DefinirPersonalizacaoCliente(8, false);
        ModuloConectado::TearDown();
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        // A row just appended is already being edited, and calling edit again is skipped for it.
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
};

TEST_F(ProdutoDoItemNoBanco, ComissaoEObservacaoDaVenda)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    Por(e->TabelaEdicao, "CLIENTE", 20);
    Por(e->TabelaEdicao, "DATAEMI", QDate(2027, 1, 4));
    db::Dataset &itens = *e->ItensDoDocumento();
    itens.append();
    Por(itens, "NUMREF", 901);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("PERCCOM")).asFloat(), 5.0);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("COMPLEMENT")).asString(), QStringLiteral("Caixa com 100"));
    itens.cancel();
    // a commission typed first stays
    itens.append();
    // The order matters here: 2 is in the field before the product arrives with its 5, and the
    // product doesn't replace it.
    Por(itens, "PERCCOM", 2.0);
    Por(itens, "NUMREF", 901);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("PERCCOM")).asFloat(), 2.0);
    itens.cancel();
}

TEST_F(ProdutoDoItemNoBanco, CompraDeProdutoSemNCMAvisa)
{
    // The warning about a missing NCM is tested with switch 8 on, set before the editor is
    // created.
    DefinirPersonalizacaoCliente(8, true);
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    Por(e->TabelaEdicao, "FORNECEDOR", 10);
    Por(e->TabelaEdicao, "DATAEMI", QDate(2027, 1, 4));
    db::Dataset &itens = *e->ItensDoDocumento();
    itens.append();
    Por(itens, "NUMREF", 901);
    // This must be checked before 902 is entered, because the warning for 902 contains the same
    // words.
    EXPECT_FALSE(presenter.texts().join(u'\n').contains(QStringLiteral("não possui código NCM")));
    itens.cancel();
    itens.append();
    Por(itens, "NUMREF", 902);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("O produto 902 não possui código NCM cadastrado")))
        << presenter.texts().join(u'\n').toStdString();
    // The message is only a warning: the product stays in the item.
    EXPECT_EQ(itens.fieldByName(QStringLiteral("NUMREF")).asInteger(), 902);
    itens.cancel();
}

// A sale without an issue date still looks its price up: the movement date goes to the server as a
// null, never as an empty text that a timestamp parameter refuses.
TEST_F(ProdutoDoItemNoBanco, VendaSemDataDeEmissaoBuscaOPreco)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    Por(e->TabelaEdicao, "CLIENTE", 20);
    Por(e->TabelaEdicao, "DATAEMI", QVariant());
    // Without this the test could pass on a date the editor had filled in by itself, and the null
    // date would go untested.
    ASSERT_FALSE(e->DataMovimento().isValid());
    db::Dataset &itens = *e->ItensDoDocumento();
    itens.append();
    // With a price typed before the product, the lookup must neither fail nor overwrite it: 3.5 is
    // still there after 901 is chosen.
    Por(itens, "VALOR", 3.5);
    EXPECT_NO_THROW(Por(itens, "NUMREF", 901));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("NUMREF")).asInteger(), 901);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("VALOR")).asFloat(), 3.5);
    // Changing the quantity has to work without a date as well.
    EXPECT_NO_THROW(Por(itens, "QTDE", 2.0));
    itens.cancel();
}

// A lubrication note's product gives the item the asset of the note's vehicle; a vehicle that is no
// asset leaves the item's asset empty.
TEST_F(ProdutoDoItemNoBanco, LubrificacaoDaAoItemOBemDoVeiculo)
{
    // Vehicle 7 is tied to asset 70 through BENS.Veiculo; vehicle 8 exists but has no row there.
    ModuloDados->EmpresaAdm.execute(QString::fromUtf8(
        "insert into \"Veículo\" (\"Veículo\", \"Descrição\") values (7, 'Caminhão'), (8, 'Trator')\n"
        "insert into BENS (NUMBEM, Veiculo) values (70, 7)\n"
        "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')\n"
        "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Oficina', '001')"));
    // The second number is the asset expected in the item. An empty BEM reads as 0 through
    // asInteger, hence 0 for vehicle 8.
    for (const auto &[veiculo, bem] : {std::pair{7, 70}, std::pair{8, 0}}) {
        SCOPED_TRACE(veiculo);
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 46, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e->NaoInicializado());
        Por(e->TabelaEdicao, "DATAEMI", QDate(2027, 1, 4));
        Por(e->TabelaEdicao, "LOCAL", QStringLiteral("001"));
        // The vehicle goes into the header before the product, because choosing the product is
        // what brings the asset into the item.
        Por(e->TabelaEdicao, "Veículo", veiculo);
        db::Dataset &itens = *e->ItensDoDocumento();
        itens.append();
        Por(itens, "NUMREF", 901);
        EXPECT_EQ(itens.fieldByName(QStringLiteral("BEM")).asInteger(), bem);
        itens.cancel();
    }
}

} // namespace produtodoitem_teste
