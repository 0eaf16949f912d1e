// The classification a document takes from its items on a real database: the cost centres of
// the items' assets and the categories of their products by the side.
#include "Sf/parcelas/DistribuicaoDaClassificacao.h"

#include "../ParametroDaEmpresa.h"
#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "support/ModuloConectado.h"

#include <memory>

using namespace sf;

namespace distribuicaodaclassificacao_teste {

class DistribuicaoDaClassificacao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static std::unique_ptr<TEdicaoDocFinanceiro> Editor(int tipo, const char *tabela)
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, 1, QString::fromLatin1(tabela));
        EXPECT_FALSE(e->NaoInicializado());
        return e;
    }
    static db::Dataset &D(TEdicaoDocFinanceiro &e, const char *componente)
    {
        db::Dataset *d = e.Conjunto(QString::fromLatin1(componente));
        if (!d)
            throw std::runtime_error(componente);
        if (!d->isActive())
            d->open();
        return *d;
    }
    static void Cabecalho(TEdicaoDocFinanceiro &e, std::initializer_list<std::pair<const char *, QVariant>> valores)
    {
        db::Dataset &m = e.TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        for (const auto &[campo, valor] : valores)
            m.fieldByName(QString::fromUtf8(campo)).setValue(valor);
    }
    static std::string Linhas(TEdicaoDocFinanceiro &e, const char *componente, std::initializer_list<const char *> colunas)
    {
        db::Dataset &d = D(e, componente);
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList l;
            for (const char *c : colunas)
                l << d.fieldByName(QString::fromUtf8(c)).asString().trimmed();
            r << l.join(u'/');
        }
        r.sort();
        return r.join(u' ').toStdString();
    }
    // Items as the distributions read them, from a statement of their columns.
    static std::unique_ptr<db::Dataset> Itens(const QString &sql)
    {
        auto d = std::make_unique<db::Dataset>();
        d->setConnection(&ModuloDados->Empresa);
        d->setSql(sql);
        d->open();
        return d;
    }
    template <class F>
    static QString Mensagem(F f)
    {
        try {
            f();
        } catch (const std::exception &erro) {
            return QString::fromUtf8(erro.what());
        }
        return {};
    }
};

// Each item goes to the cost centre of its asset; items of one cost centre add up; an item
// without an asset (or whose asset has none) goes to the mask without dots, or "X" without a
// mask. The lines keep their proportions over the base, the rounding on the last.
TEST_F(DistribuicaoDaClassificacao, CentrosDeCustoDosBens)
{
    Sql(QStringLiteral("insert into BENS (NUMBEM, CONTACC) values (1, 'OFI'), (2, 'ADM'), (3, NULL)"));
    const QString itens = QStringLiteral("select 1 as BEM, 1.0 as QTDE, 30.0 as VALOR, 0.0 as IPI union all select 2, 2.0, 10.0, 0.0"
                                         " union all select 1, 1.0, 10.0, 0.0 union all select 3, 1.0, 10.0, 0.0"
                                         " union all select null, 1.0, 10.0, 0.0");
    struct Caso {
        const char *nome, *mascara;
        double base;
        std::string centros;
    } casos[] = {
        {"the items' own total", "", 80, "ADM//20 OFI//40 X//20"},
        {"a mask without its dots", "9.99", 80, "999//20 ADM//20 OFI//40"},
        // 40/20/20 of 80 over 100
        {"spread over a larger value", "", 100, "ADM//25 OFI//50 X//25"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("update PEMPRESA set MASCCCUSTO='%1'").arg(QString::fromLatin1(c.mascara)));
        ModuloDados->ParametrosEmpresa.close();
        ModuloDados->ParametrosEmpresa.open();
        auto e = Editor(7, "DOCPAG");
        auto i = Itens(itens);
        DistribuirCentrosDeCustoConformeItens(*e, D(*e, "qryDocpagcc"), *i, c.base, D(*e, "qryDocpagev"));
        EXPECT_EQ(Linhas(*e, "qryDocpagcc", {"CONTACC", "CONTAEV", "VALOR"}), c.centros);
    }
}

// With cost centres kept per category, the distribution asks for the categories first, then
// spreads every category over the assets' cost centres in their proportions.
TEST_F(DistribuicaoDaClassificacao, BensComCategoriasVinculadas)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarCCVincCat", "S"));
    Sql(QStringLiteral("insert into BENS (NUMBEM, CONTACC) values (1, 'OFI'), (2, 'ADM')"));
    auto e = Editor(7, "DOCPAG");
    ASSERT_TRUE(e->Estado.ClassificacaoPorCategoria);
    Cabecalho(*e, {{"VALORLCTO", 100.0}});
    EXPECT_EQ(Mensagem([&] { DistribuirConformeBens(*e); }),
              QString::fromUtf8("Você deve informar as categorias antes de distribuir pelos Centros de Custos dos bens"));
    db::Dataset &ev = D(*e, "qryDocpagev");
    for (const auto &[categoria, valor] : {std::pair{"E1", 60.0}, std::pair{"E2", 40.0}}) {
        ev.append();
        ev.fieldByName(QStringLiteral("CONTAEV")).setValue(QString::fromLatin1(categoria));
        ev.fieldByName(QStringLiteral("VALOR")).setValue(valor);
        ev.post();
    }
    auto i = Itens(QStringLiteral("select 1 as BEM, 3.0 as QTDE, 10.0 as VALOR, 0.0 as IPI union all select 2, 1.0, 10.0, 0.0"));
    DistribuirCentrosDeCustoConformeItens(*e, D(*e, "qryDocpagcc"), *i, 100, ev);
    EXPECT_EQ(Linhas(*e, "qryDocpagcc", {"CONTACC", "CONTAEV", "VALOR"}), "ADM/E1/15 ADM/E2/10 OFI/E1/45 OFI/E2/30");
    EXPECT_EQ(Linhas(*e, "qryDocpagev", {"CONTAEV", "VALOR"}), "E1/60 E2/40");
}

// The product's own category wins over its group's; a receivable takes the revenue category and
// a payable the cost one; an item whose CFOP is not financial is left out, and the others take
// the whole base between them; a product without a category goes to the category mask without its dots.
TEST_F(DistribuicaoDaClassificacao, CategoriasDosProdutos)
{
    Sql(QStringLiteral("insert into TIPREF (TIPREF, CONTAEV, CategoriaDeCusto) values ('MOV', 'R.GRUPO', 'C.GRUPO')"));
    Sql(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF, CONTAEV, CategoriaDeCusto) values (1, 'Mesa', 'MOV', 'R.MESA', NULL),"
                       " (2, 'Banco', 'MOV', NULL, NULL), (3, 'Brinde', NULL, NULL, NULL)"));
    ModuloDados->Geral.execute(QString::fromUtf8("insert into CODFIS (CODFIS, DESCCOD, NATUREZA, EFinanceiro) values "
                                                 "('5910', 'Bonificação', 'S', 'N'), ('5102', 'Venda', 'S', 'S'), "
                                                 "('1910', 'Bonificação', 'E', 'N'), ('1102', 'Compra', 'E', 'S')"));
    const QString itens = QStringLiteral("select 1 as NUMREF, 1.0 as QTDE, 60.0 as VALOR, 0.0 as IPI, '%1' as CODFIS"
                                         " union all select 2, 1.0, 20.0, 0.0, ''"
                                         " union all select 3, 1.0, 20.0, 0.0, '%1'"
                                         " union all select 1, 1.0, 50.0, 0.0, '%2'");
    struct Caso {
        const char *nome;
        int tipo;
        const char *tabela, *financeiro, *naoFinanceiro;
        std::string categorias;
    } casos[] = {
        // 60/20/20 of 100 over 200; the category mask of the company is XXXXXX
        {"a sale takes the revenue categories", 14, "DOCREC", "5102", "5910", "R.GRUPO/40 R.MESA/120 XXXXXX/40"},
        {"an entry takes the cost categories", 7, "DOCPAG", "1102", "1910", "C.GRUPO/160 XXXXXX/40"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = Editor(c.tipo, c.tabela);
        e->qryCodfis.close();
        e->qryCodfis.open();
        Cabecalho(*e, {{"VALORLCTO", 200.0}, {"CODFIS", QString::fromLatin1(c.financeiro)}});
        auto i = Itens(itens.arg(QString::fromLatin1(c.financeiro), QString::fromLatin1(c.naoFinanceiro)));
        EXPECT_EQ(Mensagem([&] { DistribuirCategoriasConformeProdutos(*e, *i); }), QString());
        EXPECT_EQ(Linhas(*e, "qryDocpagev", {"CONTAEV", "VALOR"}), c.categorias);
    }
    auto vazio = Editor(7, "DOCPAG");
    auto i = Itens(itens.arg(QStringLiteral("1102"), QStringLiteral("1910")));
    EXPECT_EQ(Mensagem([&] { DistribuirCategoriasConformeProdutos(*vazio, *i); }), QStringLiteral("Valor não foi definido"));
}

} // namespace distribuicaodaclassificacao_teste
