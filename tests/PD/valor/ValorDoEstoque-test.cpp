// The stock value computed whole before it prints: the quantity filter and its negative margin,
// the product's columns on its first printed row, the product's footer and the grand total; over
// a company database made by the program, every figure the sum of the stock procedures' answers
// by place and by branch (third parties' places out of the branch), and the window's run, its
// options line and its text export byte for byte.
#include "PD/valor/RelValorEstoque.h"
#include "PD/valor/ValorDoEstoque.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/report/TextExporter.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>

namespace {

using pd::TLinhaDoValor;
using pd::TOpcoesDoValor;
using pd::TVarianteDoValor;

QVariantMap linha(int produto, const char *local, QVariant qtde, QVariant ultimoCusto = 10)
{
    return {{QStringLiteral("numref"), produto}, {QStringLiteral("codref"), QStringLiteral("C%1").arg(produto)},
            {QStringLiteral("ident"), QStringLiteral("Produto %1").arg(produto)}, {QStringLiteral("unidade"), QStringLiteral("UN")},
            {QStringLiteral("Local"), QString::fromLatin1(local)}, {QStringLiteral("qtde"), qtde},
            {QString::fromUtf8("Último Custo"), ultimoCusto}, {QStringLiteral("UsarUnidadeAuxiliar"), QStringLiteral("N")}};
}

pd::TPerguntasDoValor perguntas()
{
    pd::TPerguntasDoValor p;
    p.Quantidade = [](const QVariantMap &m) { return m.value(QStringLiteral("qtde")).toDouble(); };
    return p;
}

// what prints, one letter a line: T titles, I item (with its quantity), P product footer, G total
QString forma(const std::vector<TLinhaDoValor> &v)
{
    QStringList out;
    for (const TLinhaDoValor &l : v)
        switch (l.tipo) {
        case TLinhaDoValor::Tipo::Titulos: out << QStringLiteral("T"); break;
        case TLinhaDoValor::Tipo::Item: out << QStringLiteral("I%1%2").arg(l.MostrarProduto ? "*" : "").arg(l.Quantidade, 0, 'g', 8); break;
        case TLinhaDoValor::Tipo::TotalDoProduto: out << QStringLiteral("P=") + pd::FormatarValor(l.Total, 2); break;
        case TLinhaDoValor::Tipo::TotalGeral: out << QStringLiteral("G=") + pd::FormatarValor(l.Total, 2); break;
        }
    return out.join(u' ');
}

TEST(ValorDoEstoque, FiltroDeQuantidadeETotais)
{
    const std::vector<QVariantMap> linhas = {
        linha(1, "1", -0.0000003), linha(1, "2", -0.0000005), linha(1, "3", 2),
        linha(2, "1", 0), linha(2, "2", -4),
        linha(3, "1", 5, QVariant()),  // never bought: no last cost
    };
    struct Caso {
        const char *nome;
        bool filtro, negativo;
        double minimo;
        const char *esperado;
    };
    const Caso casos[] = {
        {"sem filtro", false, false, 0, "T I*-3e-07 I-5e-07 I2 P=20,00 I*0 I-4 P=-40,00 I*5 P=0,00 G=-20,00"},
        // the first rows filtered out, the product's columns go to its first printed row; a
        // product without printed rows, or whose printed rows total 0, has no footer
        {"filtro sem negativo", true, false, 0, "T I*2 P=20,00 I*5 G=20,00"},
        {"filtro com negativo", true, true, 0, "T I*-5e-07 I2 P=20,00 I*-4 P=-40,00 I*5 G=-20,00"},
        {"mínimo exclusivo", true, false, 2, "T I*5 G=0,00"},
    };
    for (const Caso &c : casos) {
        TOpcoesDoValor o;
        o.FiltrarQuantidade = c.filtro;
        o.MostrarNegativo = c.negativo;
        o.QuantidadeMinima = c.minimo;
        EXPECT_EQ(forma(pd::CalcularValor(TVarianteDoValor::PorLocal, o, linhas, perguntas())).toStdString(), c.esperado) << c.nome;
    }
    // the final stock reads the row's current stock and asks nothing
    TOpcoesDoValor o;
    o.EstoqueFinal = true;
    QVariantMap m = linha(1, "1", 99);
    m.insert(QStringLiteral("estinst"), 3);
    EXPECT_EQ(forma(pd::CalcularValor(TVarianteDoValor::PorLocal, o, {m, linha(2, "1", 99)}, {})).toStdString(),
              "T I*3 P=30,00 I*0 P=0,00 G=30,00");
}

TEST(ValorDoEstoque, TabelasDasOpcoes)
{
    const QStringList local = pd::TotalizacoesDoValor(TVarianteDoValor::PorLocal), filial = pd::TotalizacoesDoValor(TVarianteDoValor::PorFilial);
    ASSERT_EQ(local.size(), 8);
    ASSERT_EQ(filial.size(), 7);
    EXPECT_EQ(local.at(0), QString::fromUtf8("Último custo"));
    EXPECT_EQ(local.at(2), QStringLiteral("Custo corrigido"));
    EXPECT_EQ(local.at(7), QStringLiteral("Custo Original"));
    EXPECT_EQ(filial.mid(0, 6), local.mid(0, 6));
    EXPECT_EQ(filial.at(6), QString::fromUtf8("Último Custo na Filial"));
    ASSERT_EQ(pd::OrdensDoValor().size(), 5u);
    EXPECT_STREQ(pd::OrdensDoValor()[3].PorLocal, "order by tipref,ident");
    EXPECT_STREQ(pd::OrdensDoValor()[3].PorFilial, "order by tipref,ident, Filial");
    // the unit value in the auxiliary unit is divided by the factor; a factor of 0 keeps the main unit
    TOpcoesDoValor o;
    o.UnidadeAuxiliar = true;
    QVariantMap caixa = linha(1, "1", 24, 120), solto = linha(2, "1", 3, 2);
    caixa.insert(QStringLiteral("fatuniaux"), 12);
    caixa.insert(QStringLiteral("uniaux"), QStringLiteral("CX"));
    caixa.insert(QStringLiteral("UsarUnidadeAuxiliar"), QStringLiteral("S"));
    solto.insert(QStringLiteral("fatuniaux"), 0);
    const QStringList texto = pd::TextoDoValor(TVarianteDoValor::PorLocal, o, pd::CalcularValor(TVarianteDoValor::PorLocal, o, {caixa, solto}, perguntas()));
    ASSERT_EQ(texto.size(), 6);
    EXPECT_EQ(texto.at(1).toStdString(), "1 | C1 | Produto 1 |  | CX |  |  | 1 | 288,00 | 10,0000 | 2.880,00");
    EXPECT_EQ(texto.at(3).toStdString(), "2 | C2 | Produto 2 |  | UN |  |  | 1 | 3,0000 | 2,0000 | 6,00");
}

// Branch 01 with place 1 of its own and place 2 held by a third party, branch 02 with place 3.
// Product 1 in place 1 (10 in, 3 out on the 31st at 23:59, 2 out on the 1st at 00:00), in the third
// party's place (100) and in place 3 (4); product 2 in two colours at place 1; product 3 never
// bought and without stock rows; product 4 a service.
class ValorDoEstoqueNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Loja')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro) values ('1', 'Depósito', '01', 'N'), ('2', 'Terceiro', '01', 'S'), ('3', 'Loja', '02', 'N')",
                 "insert into REF (Numref, Codref, Ident, Unidade, Tipo, TipRef) values (1, 'A1', 'Parafuso', 'UN', 'G', '01'), "
                 "(2, 'B2', 'Tinta', 'UN', 'G', '02'), (3, 'C3', 'Arruela', 'UN', 'G', '01'), (4, 'D4', 'Frete', 'UN', 'S', '01')",
                 "insert into COR (\"Código\", \"Descrição\") values ('AZ', 'Azul'), ('VM', 'Vermelho')",
                 "insert into ESTOQUE (LOCAL, NUMREF, COR, ESTINST) values ('1', 1, '', 5), ('2', 1, '', 100), ('3', 1, '', 4), "
                 "('1', 2, 'AZ', 5), ('1', 2, 'VM', 3), ('1', 4, '', 1)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values "
                 "(101, 'Entrada', 'E', '1', '2026-01-10', '2026-01-10 10:00:00.000', 'P'), "
                 "(102, 'Entrada', 'E', '2', '2026-01-05', '2026-01-05 10:00:00.000', 'P'), "
                 "(103, 'Entrada', 'E', '3', '2026-01-20', '2026-01-20 10:00:00.000', 'P')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, COR) values (101, 1, 10, 5, 0, NULL), (101, 2, 6, 24, 0, 'AZ'), "
                 "(101, 2, 3, 24, 0, 'VM'), (102, 1, 100, 1, 0, NULL), (103, 1, 4, 6, 0, NULL)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO) values "
                 "(201, 'Venda', 'S', '1', '2026-01-31', '2026-01-31 23:59:00.000', 'P'), "
                 "(202, 'Venda', 'S', '1', '2026-02-01', '2026-02-01 00:00:00.000', 'P')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, COR) values (201, 1, 3, 20, NULL), (201, 2, 1, 40, 'AZ'), (202, 1, 2, 20, NULL)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    static TOpcoesDoValor emJaneiro(int totalizar)
    {
        TOpcoesDoValor o;
        o.Totalizar = totalizar;
        o.Data = QDateTime(QDate(2026, 1, 31), QTime(0, 0));
        return o;
    }
    std::vector<TLinhaDoValor> ler(TVarianteDoValor v, const TOpcoesDoValor &o)
    {
        return pd::LerValor(ModuloDados->Empresa, v, o, {}, 0, QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    }
};

double totalGeral(const std::vector<TLinhaDoValor> &v) { return v.back().Total; }

TEST_F(ValorDoEstoqueNoBanco, PorLocalAoFimDoDia)
{
    const auto valor = ler(TVarianteDoValor::PorLocal, emJaneiro(0));
    // the exit of the 31st at 23:59 counts, the one of the 1st does not; the service stays out
    EXPECT_EQ(forma(valor).toStdString(), "T I*7 I100 I4 P=666,00 I*5 I3 P=192,00 I*0 P=0,00 G=858,00");
    EXPECT_DOUBLE_EQ(totalGeral(valor), 7 * 6 + 100 * 6 + 4 * 6 + 5 * 24 + 3 * 24.0);
    // the last cost of a product never bought reads 0
    EXPECT_DOUBLE_EQ(valor.at(valor.size() - 3).Unitario, 0);
}

TEST_F(ValorDoEstoqueNoBanco, PorFilialSemOsLocaisDeTerceiros)
{
    const auto valor = ler(TVarianteDoValor::PorFilial, emJaneiro(0));
    // branch 01's last entry of product 1 is the 10th (5), branch 02's the 20th (6)
    EXPECT_EQ(forma(valor).toStdString(), "T I*7 I4 P=59,00 I*5 I3 P=192,00 I*0 P=0,00 G=251,00");
    EXPECT_DOUBLE_EQ(totalGeral(valor), 7 * 5 + 4 * 6 + 5 * 24 + 3 * 24.0);
    // the last cost by branch as the average cost takes it (every tax a cost here)
    const auto filial = ler(TVarianteDoValor::PorFilial, emJaneiro(6));
    EXPECT_DOUBLE_EQ(totalGeral(filial), totalGeral(valor));
    // the sale price of the product's last exit, once per product: no row is multiplied
    const auto venda = ler(TVarianteDoValor::PorLocal, emJaneiro(5));
    EXPECT_EQ(forma(venda).toStdString(), "T I*7 I100 I4 P=2.220,00 I*5 I3 P=320,00 I*0 P=0,00 G=2.540,00");
}

// The net and original cost at the report date: the product's last entry through that day, the
// same for each of its places; a product never bought costs 0.
TEST_F(ValorDoEstoqueNoBanco, CustoLiquidoEOriginal)
{
    for (int totalizar : {6, 7})
        EXPECT_EQ(forma(ler(TVarianteDoValor::PorLocal, emJaneiro(totalizar))).toStdString(),
                  "T I*7 I100 I4 P=666,00 I*5 I3 P=192,00 I*0 P=0,00 G=858,00")
            << totalizar;
}

TEST_F(ValorDoEstoqueNoBanco, ComHoraEEstoqueFinal)
{
    TOpcoesDoValor o = emJaneiro(0);
    o.ConsiderarHora = true;
    o.Data = QDateTime(QDate(2026, 1, 31), QTime(23, 59));
    // before that moment: the exit at 23:59 not yet
    EXPECT_EQ(forma(ler(TVarianteDoValor::PorLocal, o)).toStdString(), "T I*10 I100 I4 P=684,00 I*6 I3 P=216,00 I*0 P=0,00 G=900,00");
    o.EstoqueFinal = true;
    // the stock rows as they stand
    EXPECT_EQ(forma(ler(TVarianteDoValor::PorLocal, o)).toStdString(), "T I*5 I100 I4 P=654,00 I*5 I3 P=192,00 I*0 P=0,00 G=846,00");
    // the final stock values at the server's moment when the last movement is older
    EXPECT_EQ(pd::DataDoValor(ModuloDados->Empresa, o, QDateTime(QDate(2026, 3, 1), QTime(12, 0))), QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    EXPECT_EQ(pd::DataDoValor(ModuloDados->Empresa, o, QDateTime(QDate(2026, 1, 1), QTime(12, 0))), QDateTime(QDate(2026, 2, 2), QTime(0, 0)));
}

// The window's run: options into the statement, the report computed once and printed line by
// line; a second pass prints the same lines; two runs with different options keep their own.
TEST_F(ValorDoEstoqueNoBanco, AJanelaImprimeAsLinhasDoValor)
{
    RegistrarRelatorios();
    pd::TRelValorEstoque janela(nullptr, TVarianteDoValor::PorLocal);
    janela.edtData->setDateTime(QDateTime(QDate(2026, 1, 31), QTime(0, 0)));
    janela.rgpOrdem->button(1)->setChecked(true);
    // no moment nor version in the title, so the export compares byte for byte
    for (QCheckBox *c : {janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxPagina})
        c->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    const QStringList esperado = pd::TextoDoValor(TVarianteDoValor::PorLocal, janela.Opcoes(),
                                                  pd::LerValor(ModuloDados->Empresa, TVarianteDoValor::PorLocal, janela.Opcoes(), {}, 1,
                                                               QDateTime(QDate(2026, 3, 1), QTime(12, 0))));
    ASSERT_EQ(esperado.size(), 11);
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), esperado);
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), esperado);
    EXPECT_EQ(janela.DescricaoDaOrdem(), QString::fromUtf8("Ordem: Código"));
    EXPECT_EQ(janela.DescricaoDasOpcoes().toStdString(), "Data: 31/01/2026\r\nTotalizar valores por: Último custo");

    // another run with the quantity filter over the same database prints its own rows
    janela.cbxQtdeMinima->setChecked(true);
    janela.edtQtdeMinima->setValue(4);
    std::unique_ptr<TVisualizacaoDeRelatorio> outra(janela.Visualizar());
    ASSERT_TRUE(outra && outra->Preparar());
    EXPECT_EQ(testsupport::textos(outra->Preparado(), QStringLiteral("detLinha")).size(), 7);
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), esperado);

    report::TextExportOptions opcoes;
    opcoes.encoding = report::TextExportOptions::Encoding::Utf8;
    opcoes.lineEnd = "\n";
    opcoes.pageBreaks = false;
    const QByteArray bytes = report::TextExporter(opcoes).toBytes(tela->Preparado());
    QFile golden(QStringLiteral("%1/tests/PD/golden/ValorDoEstoquePorLocal.txt").arg(qEnvironmentVariable("TESSELA_SOURCE_DIR")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    EXPECT_EQ(bytes.toStdString(), golden.readAll().toStdString());
}

TEST_F(ValorDoEstoqueNoBanco, OpcoesDaJanela)
{
    pd::TRelValorEstoque janela(nullptr, TVarianteDoValor::PorFilial);
    janela.cbxEstoqueAtual->setChecked(true);
    EXPECT_FALSE(janela.edtData->isEnabled());
    EXPECT_FALSE(janela.cbxConsHora->isEnabled());
    janela.cbxQtdeMinima->setChecked(true);
    janela.cbxEstoqueNegativo->setChecked(true);
    janela.edtQtdeMinima->setValue(1.5);
    EXPECT_EQ(janela.DescricaoDasOpcoes().toStdString(),
              "Data: Atual\r\nTotalizar valores por: Último custo\r\nQuantidade mínima: 1,5\r\nMostrar produtos com estoque negativo");
    EXPECT_FALSE(janela.edtMoeda->isEnabled());
    janela.cbxTotalizar->setCurrentIndex(2);
    EXPECT_TRUE(janela.edtMoeda->isEnabled());
    // the corrected cost needs its currency
    try {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ADD_FAILURE() << "a run without currency";
    } catch (const EErro &e) {
        EXPECT_STREQ(e.what(), "Para este tipo de totalização você deve preencher a moeda");
    }
}

}
