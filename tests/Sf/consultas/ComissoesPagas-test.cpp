// The sales commissions a contracted service of a sales agent's company pays: what is still
// due per sale and seller, the refusals of paying more, the rows' look, and the payment's lines.
#include "Sf/consultas/ComissoesPagas.h"

#include "../ParametroDaEmpresa.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <memory>

using namespace sf;

namespace comissoespagas_teste {

// Checks commission payments at two levels: the pure rules on plain numbers, then the same rules
// through a payable's editor on a seeded database. On the editor, choosing the supplier comes
// first, because it decides which sales the open-commission list offers. Amounts are then typed
// into that list, the total is verified against the document's value, and the rows are written as
// the payment's lines. The editor's main dataset is what the list, the verification and the
// writing all work from, so it has to hold the right supplier and value before each call.
TEST(ComissoesPagas, ExcessosESituacoes)
{
    // A null amount means nothing was typed for the sale, so it never counts as an excess.
    EXPECT_TRUE(ExcessoDaComissao(QVariant(), 50, 0, QStringLiteral("Ana")).isEmpty());
    // The limit includes what was paid before: 30.00 + 20 reaches the 50 due and passes, while
    // 30.01 + 20 = 50.01 is refused.
    EXPECT_TRUE(ExcessoDaComissao(30.0, 50, 20, QStringLiteral("Ana")).isEmpty());
    EXPECT_EQ(ExcessoDaComissao(30.01, 50, 20, QStringLiteral("Ana")),
              QString::fromUtf8("Valor pago para comissão do vendedor Ana está maior que o devido"));

    // Only an excess over the document is refused here; paying 59.99 of 60 raises no message.
    EXPECT_TRUE(ExcessoDoTotalDasComissoes(59.99, 60).isEmpty());
    EXPECT_TRUE(ExcessoDoTotalDasComissoes(60, 60).isEmpty());
    EXPECT_EQ(ExcessoDoTotalDasComissoes(60.01, 60),
              QString::fromUtf8("Total pago das comissões não bate com o total da nota de contratação (Diferença=0,01) "
                                "Valor da nota: R$ 60,00 Valor das comissões: R$ 60,01"));

    // Null and zero are different inputs: null keeps the standard look, while a typed 0.00 against
    // 50 due is shown as missing. Earlier payments count too, so 29.99 + 20 = 49.99 is still one
    // cent short.
    const struct {
        QVariant valor;
        double comissao, jaPago;
        SituacaoDaComissao situacao;
    } casos[] = {
        {QVariant(), 50, 0, SituacaoDaComissao::Padrao},
        {50.0, 50, 0, SituacaoDaComissao::Paga},
        {30.0, 50, 20, SituacaoDaComissao::Paga},
        {29.99, 50, 20, SituacaoDaComissao::Faltando},
        {0.0, 50, 0, SituacaoDaComissao::Faltando},
    };
    for (const auto &c : casos)
        EXPECT_EQ(SituacaoDaComissaoPaga(c.valor, c.comissao, c.jaPago), c.situacao) << c.valor.toString().toStdString();
}

// Seller 30 of agent company 31 sold twice: 1,000.00 settled (commission 5% = 50.00) and
// 400.00 half settled (10.00); seller 32 of another company sold too. An earlier payment paid
// 4.00 of the second sale.
class ComissoesNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Set before either test builds its editor; ListaVerificaEGrava then requires
        // UsaComissoesPagas to hold.
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarFaturamentoTerceirizado", "S"));
        ModuloDados->Geral.execute(QString::fromUtf8(
            "insert into CADASTRO (NUMCAD, NOMECAD) values (30, 'Bruno Vendas'), (31, 'Agência Bruno'), (32, 'Carla'), (33, 'Outra')"));
        // Sale 501 is linked to both sellers, so a list filtered by sale alone would show it
        // twice. The earlier line of 4.00 has Paga 'N' and must still be counted as already paid.
        ModuloDados->EmpresaAdm.execute(QString::fromUtf8(
            "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (31, 'AGB'), (33, 'OUT')\n"
            "insert into VENDEDOR (numcad, EMPRESA, COMISSAO) values (30, 31, 5), (32, 33, 5)\n"
            "insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, DATAEMI, VALORLCTO, VALOR, VALORPAGO, SITPGTO) values "
            "(501, 'Venda', 'NF', 11, '2026-11-02', 1000, 1000, 1000, 'Q'), (502, 'Venda', 'NF', 12, '2026-11-03', 400, 400, 200, 'P')\n"
            "insert into DOCRECVND (NUMINT, Vendedor) values (501, 30), (502, 30), (501, 32)\n"
            "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, VALORLCTO) values (900, 'Nota de serviço', 31, 4)\n"
            "insert into DOCRECVNDPAG (Pagamento, Venda, Vendedor, Valor, Paga) values (900, 502, 30, 4, 'N')"));
    }
};

TEST_F(ComissoesNoEditor, ListaVerificaEGrava)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 4, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    ASSERT_TRUE(UsaComissoesPagas(*e));
    auto *grade = e->findChild<TGradeEdicao *>(QStringLiteral("grdDocrecvndpag"));
    // The grid is looked up by object name, so renaming it gives null here; stopping now avoids
    // dereferencing it below.
    ASSERT_NE(grade, nullptr);
    e->Interativo = false;
    db::Dataset &m = e->TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    // The supplier is the sellers' company: 31 brings in seller 30 and leaves out seller 32, whose
    // company is 33.
    m.fieldByName(QStringLiteral("FORNECEDOR")).setValue(31);
    db::Dataset *lista = VendasComComissaoEmAberto(*e);
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->isActive());
    // True before any amount is typed, since the supplier was just set; a stored payment opened
    // untouched gives false in the other test.
    EXPECT_TRUE(ComissoesAlteradas(*e));
    // seller 32 works for another company
    ASSERT_EQ(lista->recordCount(), 2);
    EXPECT_TRUE(grade->isEnabled());
    struct Linha {
        int venda;
        double comissao, jaPago;
    };
    // Rows are copied in list order because the checks go by position, with sale 501 expected
    // before 502.
    std::vector<Linha> linhas;
    for (lista->first(); !lista->eof(); lista->next())
        linhas.push_back({lista->fieldByName(QStringLiteral("Venda")).asInteger(), lista->fieldByName(QString::fromUtf8("Comissão")).asFloat(),
                          lista->fieldByName(QString::fromUtf8("Já pago")).asFloat()});
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].venda, 501);
    // 5% of the 1,000.00 received.
    EXPECT_NEAR(linhas[0].comissao, 50, 1e-9);
    EXPECT_NEAR(linhas[0].jaPago, 0, 1e-9);
    EXPECT_EQ(linhas[1].venda, 502);
    // The commission follows what the customer has paid, not the sale's value: 5% of 200 is 10,
    // where 5% of 400 would be 20.
    EXPECT_NEAR(linhas[1].comissao, 10, 1e-9);
    EXPECT_NEAR(linhas[1].jaPago, 4, 1e-9);
    // The copying loop left the dataset past its last row.
    lista->first();
    EXPECT_TRUE(lista->fieldByName(QString::fromUtf8("Nota de venda")).asString().startsWith(QStringLiteral("NF"))) 
        << lista->fieldByName(QString::fromUtf8("Nota de venda")).asString().toStdString();

    // more than is due to the seller is refused as typed
    lista->first();
    lista->edit();
    // The refusal comes from setting the field, not from post, so the row is still being edited
    // and takes the next value.
    EXPECT_THROW(lista->fieldByName(QStringLiteral("Valor")).setValue(50.01), EErro);
    lista->fieldByName(QStringLiteral("Valor")).setValue(50.0);
    lista->fieldByName(QStringLiteral("Paga")).setValue(QStringLiteral("S"));
    lista->post();
    lista->next();
    lista->edit();
    // 6 plus the 4 already paid is exactly the 10 due, the highest amount this row accepts.
    lista->fieldByName(QStringLiteral("Valor")).setValue(6.0);
    lista->post();

    m.fieldByName(QStringLiteral("VALORLCTO")).setValue(55.0);
    // A try block instead of EXPECT_THROW, because the message is checked too: 50 + 6 = 56 against
    // 55 leaves a difference of 1, printed without decimals.
    try {
        VerificarComissoesPagas(*e);
        ADD_FAILURE() << "56,00 in commissions passed a 55,00 document";
    } catch (const EErro &x) {
        EXPECT_TRUE(x.Mensagem().contains(QString::fromUtf8("(Diferença=1)"))) << x.Mensagem().toStdString();
    }
    m.fieldByName(QStringLiteral("VALORLCTO")).setValue(56.0);
    // With equal totals the call must return quietly; an exception here would fail the test.
    VerificarComissoesPagas(*e);

    GravarComissoesPagas(*e);
    // Writing is judged by the payment's own lines dataset, not by the list that was typed into.
    db::Dataset *gravadas = e->Conjunto(QStringLiteral("qryDocrecvndpag"));
    ASSERT_NE(gravadas, nullptr);
    ASSERT_EQ(gravadas->recordCount(), 2);
    double soma = 0;
    QStringList pagas;
    for (gravadas->first(); !gravadas->eof(); gravadas->next()) {
        soma += gravadas->fieldByName(QStringLiteral("Valor")).asFloat();
        pagas << gravadas->fieldByName(QStringLiteral("Paga")).asString();
    }
    EXPECT_NEAR(soma, 56, 1e-9);
    // The second row's Paga was never set and is written as 'N'.
    EXPECT_EQ(pagas, (QStringList{QStringLiteral("S"), QStringLiteral("N")}));
}

// A payment that already pays a commission written off elsewhere still lists it; one that
// does not, no longer sees it.
TEST_F(ComissoesNoEditor, ComissaoBaixadaSoParaQuemAPaga)
{
    // Payment 901 covers just 10 of the 50 due on sale 501, but its 'S' closes that commission for
    // other payments.
    ModuloDados->EmpresaAdm.execute(QStringLiteral(
        "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, VALORLCTO) values (901, 'Nota de serviço', 31, 50)\n"
        "insert into DOCRECVNDPAG (Pagamento, Venda, Vendedor, Valor, Paga) values (901, 501, 30, 10, 'S')"));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 4, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    e->Interativo = false;
    db::Dataset &m = e->TabelaEdicao;
    // Key 901 reopens the stored payment; 0 stands for a new one, which must no longer be offered
    // sale 501.
    for (const auto &[numint, vendas] : {std::pair{901, QList<int>{501, 502}}, std::pair{0, QList<int>{502}}}) {
        SCOPED_TRACE(numint);
        if (numint > 0) {
            // The key parameter takes effect on opening, so the dataset is closed before it
            // changes.
            m.close();
            m.paramByName(QStringLiteral("CHAVE")).setValue(numint);
            m.open();
        } else {
            // Drops any edit left pending on payment 901 before the new row starts.
            m.cancel();
            m.append();
            m.fieldByName(QStringLiteral("FORNECEDOR")).setValue(31);
        }
        db::Dataset *lista = VendasComComissaoEmAberto(*e);
        ASSERT_TRUE(lista && lista->isActive());
        QList<int> vistas;
        for (lista->first(); !lista->eof(); lista->next())
            vistas << lista->fieldByName(QStringLiteral("Venda")).asInteger();
        EXPECT_EQ(vistas, vendas);
        if (numint > 0)
            EXPECT_FALSE(ComissoesAlteradas(*e));
    }
}

} // namespace comissoespagas_teste
