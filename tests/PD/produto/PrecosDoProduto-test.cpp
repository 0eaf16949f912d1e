// The price formation of a product: the routines over a table of cases, the handlers of the
// "Preços" tab as the operator types, the refusal of a new product in the sister database
// through either button, and the copy of the prices into the sister database inside the save.
#include "PD/produto/PrecosDoProduto.h"

#include "PD/produto/EdicaoProduto.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/core/Personalizacao.h"
#include "database/Esquema.h"
#include "database/procedures/Numeracao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/SqliteServer.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace precos_teste {

TEST(PrecosDoProduto, FormacaoEMargens)
{
    const struct {
        pd::TFormacaoDePreco f;
        double base, varejo, atacado;
    } casos[] = {
        // successive discounts, the addition in the base, margins on the base; 103.2 is 103
        {{100, 10, 10, 0, 5, 50, 20}, 86, 129, 103},
        {{200, 0, 0, 0, 0, 25, 0}, 200, 250, 200},
        // 13.3333 to whole units
        {{10, 0, 0, 0, 0, 33.333, 0}, 10, 13, 10},
        // a negative addition or margin is not taken
        {{100, 0, 0, 0, -5, -10, 0}, 100, 100, 100},
    };
    for (const auto &c : casos) {
        const pd::TPrecosDaFormacao p = pd::PrecosDasMargens(c.f);
        EXPECT_DOUBLE_EQ(p.base, c.base);
        EXPECT_DOUBLE_EQ(p.varejo, c.varejo);
        EXPECT_DOUBLE_EQ(p.atacado, c.atacado);
    }
    EXPECT_DOUBLE_EQ(pd::PrecoLiquidoDeCompra({100, 10, 10}), 81.0);
    const struct {
        pd::TFormacaoDePreco f;
        double preco, margem;
    } margens[] = {
        {{200}, 300, 50.0},
        {{0}, 300, 0.0},            // no purchase price: no margin
        {{200}, 0, 0.0},            // no price: no margin
        {{100, 100}, 120, 0.0},     // discounts of 100 % leave nothing: no division
        {{90, 10}, 100, 23.46},     // 23.4568 to 2 places
    };
    for (const auto &m : margens)
        EXPECT_DOUBLE_EQ(pd::MargemDoPreco(m.f, m.preco), m.margem);
}

class PrecosNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        pd::RegistrarPrecosDoProduto();
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Sql(QStringLiteral("insert into TIPREF (TIPREF, DESCTIPO) values ('01', 'Grupo')"));
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> janelas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TEdicaoProduto *>(w))
                janelas << w;
        qDeleteAll(janelas);
        DesligarTodasAsPersonalizacoes();
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static void Novo(TEdicaoProduto &e)
    {
        e.btnIncluirClick();
        const std::pair<const char *, QString> campos[] = {
            {"IDENT", QStringLiteral("Chapa")}, {"Tipo", QStringLiteral("G")}, {"UNIDADE", QStringLiteral("UN")}, {"TIPREF", QStringLiteral("01")}};
        for (const auto &[campo, valor] : campos)
            e.TabelaEdicao.fieldByName(QString::fromLatin1(campo)).setValue(valor);
    }
    // The sister database beside the company's in the server folder.
    void CriarBaseIrma()
    {
        db::sqlite::Server(pasta).createDatabase(pd::kBaseIrma);
        database::AplicarEsquema(ModuloDados->EmpresaAdm, database::TipoBanco::Empresa, pd::kBaseIrma);
        ASSERT_TRUE(pd::LigarBaseIrma(ModuloDados->Empresa));
    }
    static double Campo(TEdicaoProduto &e, const char *nome) { return e.TabelaEdicao.fieldByName(QString::fromLatin1(nome)).asFloat(); }
    static void Digitar(TEdicaoProduto &e, const char *nome, double valor)
    {
        e.TabelaEdicao.fieldByName(QString::fromLatin1(nome)).setValue(valor);
    }
    static QString Gravar(TEdicaoProduto &e)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
};

// Typed on the tab, the purchase price, discounts, addition and margins give both prices; a
// price typed gives its margin back; without the option nothing is worked out.
TEST_F(PrecosNoBanco, AbaDePrecosCalculaAoDigitar)
{
    if (NoPostgres())
        GTEST_SKIP() << "the sister database is a file of the server folder";
    CriarBaseIrma();
    DefinirPersonalizacaoCliente(31, true);
    TEdicaoProduto e;
    e.Interativo = true;
    EXPECT_TRUE(e.AbaVisivel(QString::fromUtf8("Preços")));
    Novo(e);
    for (const auto &[campo, valor] : {std::pair{"PrecoCompra", 100.0}, {"Desconto1", 10.0}, {"Desconto2", 10.0}, {"Adicional", 5.0},
                                       {"MargemLucro", 50.0}, {"MargemAtacado", 20.0}})
        Digitar(e, campo, valor);
    EXPECT_DOUBLE_EQ(Campo(e, "VALORSERV"), 129.0);
    EXPECT_DOUBLE_EQ(Campo(e, "PrecoAtacado"), 103.0);
    EXPECT_DOUBLE_EQ(Campo(e, "MargemLucro"), 50.0) << "the prices written do not change the margins back";
    // a typed price gives its margin over the net purchase price, the addition aside
    Digitar(e, "VALORSERV", 162.0);
    EXPECT_DOUBLE_EQ(Campo(e, "MargemLucro"), 100.0);
    EXPECT_DOUBLE_EQ(Campo(e, "PrecoAtacado"), 103.0);
    const QString gravado = Gravar(e);
    EXPECT_TRUE(gravado.isEmpty()) << gravado.toStdString();

    DesligarTodasAsPersonalizacoes();
    TEdicaoProduto sem;
    sem.Interativo = true;
    EXPECT_FALSE(sem.AbaVisivel(QString::fromUtf8("Preços")));
    Novo(sem);
    Digitar(sem, "PrecoCompra", 100.0);
    Digitar(sem, "MargemLucro", 50.0);
    EXPECT_TRUE(sem.TabelaEdicao.fieldByName(QStringLiteral("VALORSERV")).isNull());
}

// In the sister database a new product is refused through "OK" as through "Aplicar", and
// nothing is saved; a change of an existing product is saved.
TEST_F(PrecosNoBanco, BaseIrmaRecusaProdutoNovo)
{
    Sql(QStringLiteral("insert into REF (NUMREF, IDENT, Tipo, UNIDADE, TIPREF) values (5, 'Antigo', 'G', 'UN', '01')"));
    DefinirPersonalizacaoCliente(32, true);
    TEdicaoProduto e;
    Novo(e);
    const QString recusa = Gravar(e);
    EXPECT_TRUE(recusa.startsWith(QString::fromUtf8("Não é possível incluir produtos na base da PUD."))) << recusa.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from REF")).toInt(), 1);
    TEdicaoProduto outro;
    outro.edtNumref->setText(QStringLiteral("5"));
    outro.edtNumref->BuscarRegistro();
    outro.TabelaEdicao.edit();
    outro.TabelaEdicao.fieldByName(QStringLiteral("IDENT")).setValue(QStringLiteral("Renomeado"));
    const QString gravado = Gravar(outro);
    EXPECT_TRUE(gravado.isEmpty()) << gravado.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select IDENT from REF where NUMREF = 5")).toString(), QStringLiteral("Renomeado"));
}

// The product's row there is picked from the sister's products. The save copies the seven price columns into the sister's row of the same number only when
// one differs; the wholesale price stays; a product the sister lacks is not made there.
TEST_F(PrecosNoBanco, PrecosChegamABaseIrma)
{
    if (NoPostgres())
        GTEST_SKIP() << "the sister database is a file of the server folder";
    CriarBaseIrma();
    Sql(QStringLiteral("insert into REF (NUMREF, IDENT, PrecoCompra, Desconto1, VALORSERV, PrecoAtacado) values (7, 'Chapa', 100, 10, 150, 160)"));
    Sql(QStringLiteral("insert into PUD..REF (NUMREF, IDENT, PrecoCompra, Desconto1, VALORSERV, PrecoAtacado) values (7, 'Chapa', 100, 10, 150, 1)"));
    ModuloDados->Empresa.beginTransaction();
    EXPECT_FALSE(pd::ReplicarPrecos(ModuloDados->Empresa, 7)) << "equal prices leave the sister row untouched";
    Sql(QStringLiteral("update REF set Desconto1 = 20 where NUMREF = 7"));
    EXPECT_TRUE(pd::ReplicarPrecos(ModuloDados->Empresa, 7));
    EXPECT_FALSE(pd::ReplicarPrecos(ModuloDados->Empresa, 8)) << "a product the sister lacks";
    ModuloDados->Empresa.commit();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Desconto1 from PUD..REF where NUMREF = 7")).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PrecoAtacado from PUD..REF where NUMREF = 7")).toDouble(), 1.0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PUD..REF")).toInt(), 1);

    // through the editor's save, in its transaction
    DefinirPersonalizacaoCliente(31, true);
    TEdicaoProduto e;
    // "Produto - Vestra" on "Complemento" lists the sister's products
    auto *irmaos = e.Aba(QStringLiteral("Complemento"))->findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxProdutoPUD"));
    ASSERT_NE(irmaos, nullptr);
    EXPECT_EQ(irmaos->count(), 1);
    e.edtNumref->setText(QStringLiteral("7"));
    e.edtNumref->BuscarRegistro();
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("MargemLucro")).setValue(40.0);
    e.TabelaEdicao.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("G"));
    e.TabelaEdicao.fieldByName(QStringLiteral("UNIDADE")).setValue(QStringLiteral("UN"));
    e.TabelaEdicao.fieldByName(QStringLiteral("TIPREF")).setValue(QStringLiteral("01"));
    EXPECT_TRUE(Gravar(e).isEmpty());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select MargemLucro from PUD..REF where NUMREF = 7")).toDouble(), 40.0);
}

}
