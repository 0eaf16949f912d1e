// The item grids of a sale and of a purchase show the product's code, the item's total and the
// descriptions of the codes the item carries, on a real company.
#include "Sf/itens/CamposDosItens.h"

#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "support/ModuloConectado.h"

#include <memory>

namespace camposdositens_teste {

TEST(CamposDosItens, ValorTotalEQuantidadeVezesValorEmQuatroCasas)
{
    EXPECT_DOUBLE_EQ(sf::ValorTotalDoItem(3, 10.5), 31.5);
    EXPECT_DOUBLE_EQ(sf::ValorTotalDoItem(0.333, 1.23456), 0.4111);
    EXPECT_DOUBLE_EQ(sf::ValorTotalDoItem(QVariant(), 10.5), 0);
}

struct Caso {
    int tipo;
    const char *tabela;
    const char *pessoa;        // the header's party column
    const char *chave;         // a code of the side's items
    QVariant valor;
    const char *descricao;     // its description field
    const char *esperada;
};

class CamposDosItensNoBanco : public ModuloConectado, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ModuloDados->EmpresaAdm.execute(QString::fromUtf8(
            "insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (901, 'PAR-01', 'Parafuso', 'G', 'S')\n"
            "insert into CLIENTE (CLIENTE, SIGLACLI) values (20, 'CLI')\n"
            "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (10, 'FOR')\n"
            "insert into COR ([Código], [Descrição]) values ('AZ', 'Azul')\n"
            "insert into Obra ([Número], Nome) values (5, 'Ponte do rio')\n"
            "insert into cClassTrib (cClassTrib, Descricao) values ('000001', 'Tributação integral')"));
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    static QStringList Titulos(TGradeEdicao &grade)
    {
        QStringList t;
        for (int c = 0; c < grade.datasetModel()->columnCount(); ++c)
            t << grade.datasetModel()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
};

TEST_P(CamposDosItensNoBanco, GradeMostraCodigoTotalEDescricoes)
{
    const Caso &c = GetParam();
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, c.tipo, 1, QString::fromLatin1(c.tabela));
    ASSERT_FALSE(e->NaoInicializado());
    Por(e->TabelaEdicao, c.pessoa, qstrcmp(c.tabela, "DOCREC") == 0 ? 20 : 10);
    Por(e->TabelaEdicao, "DATAEMI", QDate(2027, 1, 4));
    TGradeEdicao *grade = e->GradeDeItens();
    ASSERT_NE(grade, nullptr);
    const QStringList titulos = Titulos(*grade);
    for (const char *t : {"Produto", "Código", "Quantidade", "Valor unitário", "Valor total"})
        EXPECT_TRUE(titulos.contains(QString::fromUtf8(t))) << t << ": " << titulos.join(u'|').toStdString();

    db::Dataset &itens = *e->ItensDoDocumento();
    itens.append();
    Por(itens, "NUMREF", 901);
    Por(itens, "QTDE", 3);
    Por(itens, "VALOR", 10.5);
    Por(itens, c.chave, c.valor);
    Por(itens, "cClassTrib", QStringLiteral("000001"));
    Por(itens, "CST_PIS", QStringLiteral("01"));
    // an inactive product still shows its code
    EXPECT_EQ(itens.fieldByName(QStringLiteral("Codref")).asString(), QStringLiteral("PAR-01"));
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("Valor Total")).asFloat(), 31.5);
    EXPECT_TRUE(itens.fieldByName(QStringLiteral("Valor Total")).displayText().endsWith(QStringLiteral("5000")))
        << itens.fieldByName(QStringLiteral("Valor Total")).displayText().toStdString();
    EXPECT_EQ(itens.fieldByName(QString::fromUtf8(c.descricao)).asString(), QString::fromUtf8(c.esperada));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("DescricaocClassTrib")).asString(), QStringLiteral("Tributação integral"));
    EXPECT_TRUE(itens.fieldByName(QStringLiteral("DadosTributarios")).asString().contains(QStringLiteral("01")))
        << itens.fieldByName(QStringLiteral("DadosTributarios")).asString().toStdString();
    // the code changed, its description follows
    Por(itens, "QTDE", 2);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("Valor Total")).asFloat(), 21.0);
    itens.post();
    EXPECT_EQ(itens.fieldByName(QStringLiteral("Codref")).asString(), QStringLiteral("PAR-01"));
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("Valor Total")).asFloat(), 21.0);
}

// The fields the calculation reads are found once per open: items read again, their columns in
// another order, still show their own totals and codes, not those of the fields the last open had.
class CamposDosItensAbertos : public ModuloConectado {
protected:
    // two products, and the items read only, with their calculated fields
    void prepararItens(db::Dataset &itens)
    {
        ModuloDados->EmpresaAdm.execute(QString::fromUtf8(
            "insert into REF (Numref, Codref, Ident, Tipo) values (902, 'ARR-02', 'Arruela', 'G')\n"
            "insert into REF (Numref, Codref, Ident, Tipo) values (903, 'POR-03', 'Porca', 'G')"));
        itens.setConnection(&ModuloDados->Empresa);
        itens.setLockType(db::LockType::ReadOnly);
        sf::AdicionarCamposDosItens(itens);
    }
};

TEST_F(CamposDosItensAbertos, SeguemOsCamposDeCadaAbertura)
{
    db::Dataset itens(QStringLiteral("qryDocpagit"));
    prepararItens(itens);
    const struct {
        const char *sql;
        double total;
        const char *codigo;
    } aberturas[] = {
        {"select 902 as NUMREF, 2 as QTDE, 1.25 as VALOR", 2.5, "ARR-02"},
        {"select 7 as VALOR, 903 as NUMREF, 3 as QTDE", 21, "POR-03"},
        {"select 4 as QTDE, 0.5 as VALOR, 902 as NUMREF, 'x' as Obs", 2, "ARR-02"},
    };
    for (const auto &a : aberturas) {
        SCOPED_TRACE(a.sql);
        itens.close();
        itens.setSql(QString::fromLatin1(a.sql));
        itens.open();
        EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("Valor Total")).asFloat(), a.total);
        EXPECT_EQ(itens.fieldByName(QStringLiteral("Codref")).asString(), QString::fromLatin1(a.codigo));
    }
}

// A row whose values were worked out before, on another row or before the one in between, shows
// what its own values give: the same product again, then a price that differs in the last digit.
TEST_F(CamposDosItensAbertos, LinhasAlternadasMostramOsProprios)
{
    db::Dataset itens(QStringLiteral("qryDocpagit"));
    prepararItens(itens);
    const struct {
        int numref;
        double qtde, valor, total;
        const char *codigo;
    } linhas[] = {
        {902, 2, 1.25, 2.5, "ARR-02"}, {903, 3, 7, 21, "POR-03"},      {902, 2, 1.25, 2.5, "ARR-02"},
        {902, 2, 1.26, 2.52, "ARR-02"}, {903, 3, 7, 21, "POR-03"},     {903, -0.0, 7, -0.0, "POR-03"},
    };
    QStringList selects;
    for (size_t i = 0; i < std::size(linhas); ++i)
        selects << QStringLiteral("select %1 as N, %2 as NUMREF, %3 as QTDE, %4 as VALOR")
                       .arg(i)
                       .arg(linhas[i].numref)
                       .arg(linhas[i].qtde == 0 ? QStringLiteral("0.0") : QString::number(linhas[i].qtde))
                       .arg(linhas[i].valor);
    itens.setSql(selects.join(QStringLiteral(" union all ")) + QStringLiteral(" order by N"));
    itens.open();
    // read twice: the rows as they load, then each again as the grid walks back to it
    for (int volta = 0; volta < 2; ++volta)
        for (itens.first(); !itens.eof(); itens.next()) {
            const auto &l = linhas[itens.fieldByName(QStringLiteral("N")).asInteger()];
            SCOPED_TRACE(testing::Message() << "volta " << volta << ", linha " << itens.fieldByName(QStringLiteral("N")).asInteger());
            EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("Valor Total")).asFloat(), l.total);
            EXPECT_EQ(itens.fieldByName(QStringLiteral("Codref")).asString(), QString::fromLatin1(l.codigo));
        }
}

INSTANTIATE_TEST_SUITE_P(
    Lados, CamposDosItensNoBanco,
    ::testing::Values(Caso{14, "DOCREC", "CLIENTE", "COR", QStringLiteral("AZ"), "DESCCOR", "Azul"},
                      Caso{7, "DOCPAG", "FORNECEDOR", "Obra", 5, "NomeObra", "Ponte do rio"}),
    [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.tabela); });

} // namespace camposdositens_teste
