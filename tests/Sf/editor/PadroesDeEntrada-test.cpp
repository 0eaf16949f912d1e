// The defaults of a new entry from the company parameters: the own-state or other-state CFOP
// by the supplier's and the local's states, never over what the user typed.
#include "Sf/editor/PadroesDeEntrada.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Personalizacao.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <memory>

using namespace sf;

namespace padroesdeentrada_teste {

// Customisations are switched off both before and after a test, so one left on elsewhere cannot
// change these expectations and none set here reaches the next test.
class PadroesDeEntrada : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
};

TEST_F(PadroesDeEntrada, DocumentoCFOPEBanco)
{
    // All cases share these four parameters, so the differences between their results come from
    // the kind, the supplier and the typed CFOP alone.
    for (const auto &[coluna, valor] : {std::pair{"CodDocNaEntrada", "NFE"}, std::pair{"CFOPEntradaProprioEstado", "1102"},
                                        std::pair{"CFOPEntradaOutroEstado", "2102"}, std::pair{"BcoPrevistoParaQuitacao", "3"}})
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << coluna;
    // The local has no state of its own: LOCAL '1' points to FILIAL '01', and the branch holds MG.
    // Without the FILIAL row there would be no state to compare with the supplier's.
    ModuloDados->Empresa.execute(QStringLiteral(
        "insert into FILIAL (FILIAL, ESTADO) values ('01', 'MG')\n"
        "insert into LOCAL (LOCAL, FILIAL) values ('1', '01')"));
    // One supplier for each outcome: 10 is in MG like the local and leads to 1102, 11 is in SP and
    // leads to 2102.
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (10, 'Mineiro', 'MG'), (11, 'Paulista', 'SP')"));
    struct Caso {
        const char *nome;
        int tipo, fornecedor;
        const char *digitado, *cfop, *coddoc;
    };
    // An empty string means no typed CFOP or no default expected, and supplier 0 means none is
    // set. Kind 7 with supplier 11 compares SP with MG and gets 2102, while a typed 1949 stays.
    // Kind 8 without a supplier still gets NFE, because only the CFOP depends on the states; kind
    // 4 gets nothing.
    const Caso casos[] = {{"same state", 7, 10, "", "1102", "NFE"},   {"other state", 7, 11, "", "2102", "NFE"},
                          {"typed CFOP kept", 7, 11, "1949", "1949", "NFE"}, {"service entry and goods", 47, 10, "", "1102", "NFE"},
                          {"not an entry", 4, 10, "", "", ""},            {"no supplier state", 8, 0, "", "", "NFE"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh editor per case keeps the fields filled in one case from counting as already
        // typed in the next.
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, c.tipo, 1, QStringLiteral("DOCPAG"));
        ASSERT_FALSE(e->NaoInicializado());
        db::Dataset &m = e->TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("1"));
        if (c.fornecedor)
            m.fieldByName(QStringLiteral("FORNECEDOR")).setValue(c.fornecedor);
        // The CFOP is written after the supplier because setting the supplier can itself fill
        // CODFIS, as the next test shows; in the other order the typed value would not be the last
        // one written.
        if (*c.digitado)
            m.fieldByName(QStringLiteral("CODFIS")).setValue(QString::fromLatin1(c.digitado));
        // Both states are emptied so that the call below has to work them out from the record's
        // local and supplier.
        e->UFOrigem.clear();
        e->UFDestino.clear();
        DefinirPadroesDeEntrada(*e);
        EXPECT_EQ(m.fieldByName(QStringLiteral("CODFIS")).asString().trimmed(), QString::fromLatin1(c.cfop));
        EXPECT_EQ(m.fieldByName(QStringLiteral("CODDOC")).asString().trimmed(), QString::fromLatin1(c.coddoc));
        // The bank goes with the document type: 3 where CODDOC is expected, and 0, the reading of
        // an unfilled field, where it is not.
        EXPECT_EQ(m.fieldByName(QStringLiteral("CODCONTA")).asInteger(), *c.coddoc ? 3 : 0);
    }
}

// The defaults follow what the operator types: the local brings the document type and the bank,
// the supplier then the CFOP of its state; a typed CFOP is kept when the supplier changes.
TEST_F(PadroesDeEntrada, PeloLocalEPeloFornecedor)
{
    for (const auto &[coluna, valor] : {std::pair{"CodDocNaEntrada", "NFE"}, std::pair{"CFOPEntradaProprioEstado", "1102"},
                                        std::pair{"CFOPEntradaOutroEstado", "2102"}, std::pair{"BcoPrevistoParaQuitacao", "3"}})
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << coluna;
    ModuloDados->Empresa.execute(QStringLiteral(
        "insert into FILIAL (FILIAL, ESTADO) values ('01', 'MG')\n"
        "insert into LOCAL (LOCAL, FILIAL) values ('1', '01')"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (10, 'Mineiro', 'MG'), (11, 'Paulista', 'SP')"));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;
    // Trimming lets values from padded columns compare equal to the short literals.
    const auto campo = [&m](const char *nome) { return m.fieldByName(QString::fromLatin1(nome)).asString().trimmed(); };
    // The local goes first and alone, which shows that document type and bank do not wait for a
    // supplier. DefinirPadroesDeEntrada is not called in this test; writing the fields is enough.
    m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("1"));
    EXPECT_EQ(campo("CODDOC"), QStringLiteral("NFE"));
    EXPECT_EQ(campo("CODCONTA"), QStringLiteral("3"));
    EXPECT_EQ(campo("CODFIS"), QString()) << "no supplier, no state to compare";
    m.fieldByName(QStringLiteral("FORNECEDOR")).setValue(11);
    EXPECT_EQ(campo("CODFIS"), QStringLiteral("2102"));
    // Supplier 10 is in MG and would give 1102 on an empty field, so the 2102 left by supplier 11
    // proves that a filled CFOP is not recalculated.
    m.fieldByName(QStringLiteral("FORNECEDOR")).setValue(10);
    EXPECT_EQ(campo("CODFIS"), QStringLiteral("2102")) << "a CFOP already there is kept";
}

} // namespace padroesdeentrada_teste
