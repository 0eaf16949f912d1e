// The tax data of an item: the layout the editor picks for the document and the item, and the
// item computed again after the dialog only when one of its inputs changed.
#include "Sf/impostos/DadosTributariosDosItens.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <QGroupBox>

namespace dadostributariosdositens_teste {

// Each test starts with customisations switched off, both fiscal-data parameters set to "ICMS e
// IPI" and two products: 1 is goods (Tipo 'G') and 2 is a service (Tipo 'S'). The tests pick
// products by these numbers.
class DadosTributariosDosItens : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure is
        // checked here before ModuloDados is dereferenced.
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        for (const char *coluna : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra"})
            ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, "ICMS e IPI"));
        ModuloDados->EmpresaAdm.execute(QStringLiteral(
            "insert into TIPREF (TIPREF, DESCTIPO) values ('G1', 'Grãos')\n"
            "insert into REF (Numref, Ident, TipRef, Tipo) values (1, 'Arroz', 'G1', 'G')\n"
            "insert into REF (Numref, Ident, TipRef, Tipo) values (2, 'Frete', 'G1', 'S')"));
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        // A row just appended is already being edited, so edit() is called only for a row at rest.
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    // Appends one posted item with Interativo off, so the editor's handlers neither fill the tax
    // columns from the product nor compute the item: the CST stays exactly as the case gives it.
    // Interativo comes back on only after the post.
    static void Item(TEdicaoDocFinanceiro &e, qint64 produto, const char *cst)
    {
        db::Dataset &itens = *e.ItensDoDocumento();
        e.Interativo = false;
        itens.append();
        Por(itens, "NUMREF", produto);
        Por(itens, "QTDE", 1.0);
        Por(itens, "VALOR", 100.0);
        Por(itens, "CODICMS", QString::fromLatin1(cst));
        Por(itens, "ALIQICMS", 18.0);
        itens.post();
        e.Interativo = true;
    }
};

// The flags of the layout, kind by kind.
TEST_F(DadosTributariosDosItens, OsFlagsDoItem)
{
    using F = sf::FlagsDosDadosTributarios;
    // Each row names the one flag it checks through a pointer to member, so a single loop serves
    // flags of different cases. An estornado of 0 leaves the header column unwritten.
    const struct {
        const char *nome;
        int tipo;
        const char *tabela;
        qint64 produto;
        const char *cst;
        double estornado;
        bool F::*flag;
        bool esperado;
    } casos[] = {
        {"an entry of goods of CST 60 bears ST", 7, "DOCPAG", 1, "60", 0, &F::EntradaComST, true},
        {"another purchase does not", 8, "DOCPAG", 1, "60", 0, &F::EntradaComST, false},
        {"a service document is a service whatever its product", 4, "DOCPAG", 1, "00", 0, &F::Servico, true},
        {"a goods sale of a service product", 14, "DOCREC", 2, "00", 0, &F::Servico, true},
        {"a goods sale of goods", 14, "DOCREC", 1, "00", 0, &F::Servico, false},
        {"a sale of CST 10 shows the poverty fund", 14, "DOCREC", 1, "10", 0, &F::FundoDePobreza, true},
        {"a return of CST 70 shows its ST", 19, "DOCREC", 1, "70", 0, &F::DevolucaoComST, true},
        {"a billing referencing a cancelled output", 30, "DOCREC", 1, "00", 15, &F::SaidaEstornada, true},
        {"a billing without it", 30, "DOCREC", 1, "00", 0, &F::SaidaEstornada, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Kind and table are constructor arguments, hence a new editor for each case.
        TEdicaoDocFinanceiro e(nullptr, c.tipo, 1, QString::fromLatin1(c.tabela));
        ASSERT_FALSE(e.NaoInicializado());
        Item(e, c.produto, c.cst);
        if (c.estornado > 0) {
            e.Interativo = false;
            Por(e.TabelaEdicao, "DocSaidaEstornado", c.estornado);
            e.Interativo = true;
        }
        const F f = e.FlagsDosDadosTributarios();
        EXPECT_EQ(f.*c.flag, c.esperado);
        EXPECT_EQ(f.Receber, e.Receber());
        // The editor's own member has to agree with the flag, both with the cancelled output and
        // without it.
        if (c.flag == &F::SaidaEstornada)
            EXPECT_EQ(e.SaidaEstornadaNoDocumento, c.esperado);
    }
}

// A service item has no ICMS or IPI box; a return with ST shows its base and value; the IPI
// values are typed only with IPI data.
TEST_F(DadosTributariosDosItens, OLayoutSegueOsFlags)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Item(e, 1, "00");
    // The flags are set by hand, not asked of the editor, so the layout is tested apart from the
    // rules that pick it: product 1 is goods, yet Servico alone must hide the boxes.
    sf::FlagsDosDadosTributarios f;
    f.Receber = true;
    f.Servico = true;
    {
        TEdicaoDadosICMSeIPIDosItens d(e, f);
        // The dialog is never shown, so isVisible() would be false for every box; isVisibleTo
        // tells whether the box would appear if the dialog did.
        EXPECT_FALSE(d.gbxICMS->isVisibleTo(&d));
        EXPECT_FALSE(d.gbxIPI->isVisibleTo(&d));
        EXPECT_TRUE(d.gbxPISCOFINS->isVisibleTo(&d));
    }
    f.Servico = false;
    f.DevolucaoComST = true;
    {
        TEdicaoDadosICMSeIPIDosItens d(e, f);
        EXPECT_TRUE(d.gbxICMS->isVisibleTo(&d));
        EXPECT_TRUE(d.gbxICMSSTDevolucao->isVisibleTo(&d));
        EXPECT_FALSE(d.gbxAliquotaCargaTributaria->isVisibleTo(&d));
        // The edit must exist before its state is read; with no IPI flag set here it is present
        // but disabled.
        ASSERT_TRUE(d.Edicao(QStringLiteral("BASEIPI")));
        EXPECT_FALSE(d.Edicao(QStringLiteral("BASEIPI"))->isEnabled());
    }
}

// A book column typed in the dialog stands; a changed input computes the item again.
TEST_F(DadosTributariosDosItens, SoUmaEntradaRecalculaOItem)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Item(e, 1, "00");
    db::Dataset &itens = *e.ItensDoDocumento();
    // Item() computed nothing, so the item is calculated once here to get the base that a later
    // recalculation must reproduce.
    e.CalcularImpostosItem(itens);
    itens.post();
    const double calculada = itens.fieldByName(QStringLiteral("BASECALC")).asFloat();
    QString coluna;
    QVariant valor;
    // Stands in for the operator: instead of showing the dialog it writes one column and answers
    // Ok. The column and value are captured by reference, so changing them before each call
    // changes what is "typed".
    ui::ScopedModalRunner runner([&](QWidget *) {
        Por(itens, coluna.toUtf8().constData(), valor);
        return int(ui::ModalResult::Ok);
    });
    coluna = QStringLiteral("BASECALC");
    valor = 77.0;
    e.edtDadosTributariosDropDown();
    // A recalculation would have replaced the 77, so finding it proves the item was left alone.
    EXPECT_NEAR(itens.fieldByName(QStringLiteral("BASECALC")).asFloat(), 77, 1e-9);
    coluna = QStringLiteral("CST_IPI");
    valor = QStringLiteral("53");
    // This step depends on the one before: the base still holds 77, and only a recalculation set
    // off by the new CST_IPI can bring it back to the first figure.
    e.edtDadosTributariosDropDown();
    EXPECT_NEAR(itens.fieldByName(QStringLiteral("BASECALC")).asFloat(), calculada, 1e-9);
}

} // namespace dadostributariosdositens_teste
