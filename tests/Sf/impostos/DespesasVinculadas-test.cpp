// The linked tax payables while a document is edited: every group of the plan has its member,
// the member's category by the document, and the change of a payable's amount filling its due
// date and category and bringing the document's value along.
#include "Sf/impostos/DespesasVinculadas.h"
#include "Cb/Lancamentos.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "../ParametroDaEmpresa.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "platform/ui/FieldLink.h"
#include "support/ModuloConectado.h"

#include <QTest>

#include <memory>
#include <vector>

using namespace sf;

namespace despesasvinculadas_teste {

class DespesasVinculadas : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
        for (const auto &[coluna, valor] : {std::pair{"CatINSS", "2.1"}, {"CatINSSTerc", "2.9"}, {"CatINSSEmpresaRPA", "2.5"},
                                            {"CatISSVenda", "3.3"}, {"CatISS", "2.3"}, {"CatIRRF", "2.4"}})
            ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << coluna;
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static std::unique_ptr<TEdicaoDocFinanceiro> Editor(int tipo, const char *tabela)
    {
        return std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, 1, QString::fromLatin1(tabela));
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v) { d.fieldByName(QString::fromUtf8(campo)).setValue(v); }
    static double Numero(db::Dataset &d, const char *campo) { return d.fieldByName(QString::fromUtf8(campo)).asFloat(); }
};

// Each group of the plan is one member of the table, and each member one group.
TEST_F(DespesasVinculadas, CadaGrupoDoPlanoEUmMembro)
{
    ASSERT_EQ(MembrosVinculados().size(), GruposDePagar().size());
    for (const GrupoDePagar &g : GruposDePagar()) {
        SCOPED_TRACE(g.Tipo);
        const MembroVinculado *m = MembroDoTipo(QString::fromUtf8(g.Tipo));
        ASSERT_NE(m, nullptr);
        const bool retencao = g.Regra == RegraDoGrupo::Retencao;
        EXPECT_STREQ(m->CampoDoValor, retencao ? "TOTITENS" : "VALORLCTO");
    }
}

// The default category of a member by the kind and the supplier.
TEST_F(DespesasVinculadas, CategoriaPadraoPorTipoEFornecedor)
{
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR, ETerceiro) values (8, 'TERC', 'S')"));
    struct Caso {
        int tipo;
        const char *tabela, *membro;
        bool terceiro, usarCategoriaTerceiros;
        const char *categoria;
    };
    const Caso casos[] = {
        {4, "DOCPAG", "INSS", false, true, "2.1"},  {4, "DOCPAG", "INSS", true, true, "2.9"},
        {4, "DOCPAG", "INSS", true, false, "2.1"},  {5, "DOCPAG", "INSS", false, true, "2.5"},
        {1, "DOCREC", "ISS", false, true, "3.3"},   {4, "DOCPAG", "ISS", false, true, "2.3"},
        {38, "DOCPAG", "IRRF", true, true, "2.4"}, // a third party without a category of its own takes the company's
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.tipo << " " << c.membro << " " << c.terceiro << c.usarCategoriaTerceiros);
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarCategoriaTerceiros", c.usarCategoriaTerceiros ? "S" : "N"));
        auto e = Editor(c.tipo, c.tabela);
        ASSERT_FALSE(e->NaoInicializado());
        if (c.terceiro) {
            e->Interativo = false;
            Por(e->TabelaEdicao, "FORNECEDOR", 8);
            e->Interativo = true;
        }
        EXPECT_EQ(CategoriaPadrao(*e, *MembroDoTipo(QString::fromLatin1(c.membro))), QString::fromLatin1(c.categoria));
    }
}

// The INSS of a service entry typed: its due date and category filled and the entry's value net
// of it; cleared: both go and the value is whole again.
TEST_F(DespesasVinculadas, ValorDaDespesaPreencheVencimentoECategoria)
{
    auto e = Editor(4, "DOCPAG");
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;
    e->Interativo = false;
    Por(m, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    Por(m, "TOTITENS", 100.0);
    Por(m, "VALORLCTO", 100.0);
    e->Interativo = true;
    db::Dataset &inss = *e->Conjunto(QStringLiteral("qryINSS"));
    db::Dataset &categorias = *e->Conjunto(QStringLiteral("qryINSSev"));
    inss.append();
    Por(inss, "VALORLCTO", 11.0);
    EXPECT_EQ(inss.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date().month(), 6);
    EXPECT_EQ(categorias.fieldByName(QStringLiteral("CONTAEV")).asString(), QStringLiteral("2.1"));
    EXPECT_DOUBLE_EQ(Numero(m, "VALORLCTO"), 89.0);
    inss.post();
    categorias.post();

    // a category already chosen stays
    categorias.edit();
    Por(categorias, "CONTAEV", QStringLiteral("2.7"));
    categorias.post();
    inss.edit();
    Por(inss, "VALORLCTO", 12.0);
    EXPECT_EQ(categorias.fieldByName(QStringLiteral("CONTAEV")).asString(), QStringLiteral("2.7"));
    EXPECT_DOUBLE_EQ(Numero(m, "VALORLCTO"), 88.0);

    Por(inss, "VALORLCTO", 0.0);
    EXPECT_TRUE(inss.fieldByName(QStringLiteral("DATAVENC")).isNull());
    EXPECT_TRUE(categorias.isEmpty());
    EXPECT_DOUBLE_EQ(Numero(m, "VALORLCTO"), 100.0);

    // a program filling the payable leaves the rest to the save
    e->Interativo = false;
    Por(inss, "VALORLCTO", 5.0);
    EXPECT_TRUE(inss.fieldByName(QStringLiteral("DATAVENC")).isNull());
    EXPECT_TRUE(categorias.isEmpty());
}

// A service entry's IRRF follows its items: a value a program writes is put back; one the
// operator typed asks, No putting the computed value back, Yes keeping it from then on.
TEST_F(DespesasVinculadas, IRRFDaContratacaoSegueOsItens)
{
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into REF (Numref, Ident, Codref, Tipo, Inativo) values (1, 'S1', 'S1', 'S', 'N')"));
    auto e = Editor(4, "DOCPAG");
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;
    db::Dataset &itens = *e->ItensDoDocumento();
    e->Interativo = false;
    Por(m, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    Por(m, "FORNECEDOR", 8);
    itens.append();
    Por(itens, "NUMREF", 1);
    Por(itens, "QTDE", 2.0);
    Por(itens, "IRRF", 7.5);
    itens.post();
    e->Interativo = true;
    db::Dataset &irrf = *e->Conjunto(QStringLiteral("qryIRRF"));
    const QString pergunta = QStringLiteral("O valor de IR a reter informado difere daquele que o sistema calculou. Se o valor informado "
                                            "for mantido, o valor do IR não será mais calculado internamente durante este lançamento. "
                                            "Você deseja manter o valor informado ?");
    irrf.append();
    const qsizetype antes = presenter.texts().size();
    Por(irrf, "VALORLCTO", 10.0);
    EXPECT_DOUBLE_EQ(Numero(irrf, "VALORLCTO"), 15.0) << "written by a program: the items' IRRF";
    EXPECT_EQ(presenter.texts().size(), antes);

    presenter.answers << ui::ModalResult::No;
    e->IRRFDigitado = true;
    Por(irrf, "VALORLCTO", 12.0);
    EXPECT_EQ(presenter.texts().mid(antes), QStringList{pergunta});
    EXPECT_DOUBLE_EQ(Numero(irrf, "VALORLCTO"), 15.0);
    EXPECT_TRUE(e->IRRFCalculadoInternamente);

    presenter.answers << ui::ModalResult::Yes;
    e->IRRFDigitado = true;
    Por(irrf, "VALORLCTO", 12.0);
    EXPECT_DOUBLE_EQ(Numero(irrf, "VALORLCTO"), 12.0);
    EXPECT_FALSE(e->IRRFCalculadoInternamente);
    Por(irrf, "VALORLCTO", 11.0);
    EXPECT_DOUBLE_EQ(Numero(irrf, "VALORLCTO"), 11.0) << "no longer computed";
}

// The IRRF typed into its box on the service panel is the operator's: leaving the box asks,
// No puts the computed value back, Yes keeps what was typed.
TEST_F(DespesasVinculadas, IRRFDigitadoNaCaixaPergunta)
{
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into REF (Numref, Ident, Codref, Tipo, Inativo) values (1, 'S1', 'S1', 'S', 'N')"));
    auto e = Editor(4, "DOCPAG");
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;
    db::Dataset &itens = *e->ItensDoDocumento();
    e->Interativo = false;
    Por(m, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    Por(m, "FORNECEDOR", 8);
    itens.append();
    Por(itens, "NUMREF", 1);
    Por(itens, "QTDE", 2.0);
    Por(itens, "IRRF", 7.5);
    itens.post();
    e->Interativo = true;
    auto *caixa = e->findChild<TDBEdicao *>(QStringLiteral("edtValorIRRFContratacao"));
    ASSERT_NE(caixa, nullptr);
    db::Dataset &irrf = *e->Conjunto(QStringLiteral("qryIRRF"));
    irrf.append();
    Por(irrf, "VALORLCTO", 15.0);
    const QString pergunta = QStringLiteral("O valor de IR a reter informado difere daquele que o sistema calculou. Se o valor informado "
                                            "for mantido, o valor do IR não será mais calculado internamente durante este lançamento. "
                                            "Você deseja manter o valor informado ?");
    const struct {
        ui::ModalResult resposta;
        double fica;
    } casos[] = {{ui::ModalResult::No, 15.0}, {ui::ModalResult::Yes, 12.0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fica);
        const qsizetype antes = presenter.texts().size();
        presenter.answers << c.resposta;
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, QStringLiteral("12"));
        EXPECT_TRUE(caixa->Link()->commit());
        EXPECT_EQ(presenter.texts().mid(antes), QStringList{pergunta});
        EXPECT_DOUBLE_EQ(Numero(irrf, "VALORLCTO"), c.fica);
    }
    EXPECT_FALSE(e->IRRFCalculadoInternamente);
}

// The settlement lines a payable's new value rescales, as the engine does: each side to the
// total in proportion, the rounding residue on the side's first line; a side without value
// takes the whole total on its first line, so the entry still balances.
TEST(AjustarValorTotal, CadaLadoAoTotalComORestoNaPrimeira)
{
    struct Caso {
        std::vector<std::pair<const char *, double>> linhas;
        double total;
        std::vector<double> esperado;
    };
    const std::vector<Caso> casos = {
        {{{"D", 100.0}, {"C", 33.33}, {"C", 33.33}, {"C", 33.34}}, 100.01, {100.01, 33.34, 33.33, 33.34}},
        {{{"D", 60.0}, {"D", 40.0}, {"C", 100.0}}, 150.0, {90.0, 60.0, 150.0}},
        {{{"D", 0.0}, {"C", 100.0}}, 80.0, {80.0, 80.0}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.total);
        db::Dataset d(QStringLiteral("linhas"));
        d.setLocal(true);
        d.addField(QStringLiteral("A02_D_C"), db::FieldType::String, 1);
        d.addField(QStringLiteral("A02_VALOR"), db::FieldType::Float);
        d.open();
        for (const auto &[lado, valor] : c.linhas) {
            d.append();
            d.fieldByName(QStringLiteral("A02_D_C")).setValue(QString::fromLatin1(lado));
            d.fieldByName(QStringLiteral("A02_VALOR")).setValue(valor);
            d.post();
        }
        AjustarValorTotal(d, c.total);
        std::vector<double> r;
        for (d.first(); !d.eof(); d.next())
            r.push_back(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat());
        ASSERT_EQ(r.size(), c.esperado.size());
        for (std::size_t i = 0; i < r.size(); ++i)
            EXPECT_NEAR(r[i], c.esperado[i], 1e-9) << i;
    }
}

} // namespace despesasvinculadas_teste
