// The movement card computed whole before it prints: quantities rounded to 4 places, balances
// near zero as 0, one product header and one header per branch (place) each with its own opening
// balance asked once, nothing for a product without movements and opening 0; and over a company
// database made by the program, the period whole to its last day and a place's entries before
// its exits of the same day.
#include "PD/ficha/FichaDeEstoque.h"
#include "PD/ficha/RelFichaMov.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"

#include "../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <map>

namespace {

using pd::TLinhaDaFicha;
using pd::TVarianteDaFicha;

QVariantMap mov(int produto, const char *lugar, const char *data, QVariant qtde, double custo = 0)
{
    return {{QStringLiteral("Produto"), produto}, {QStringLiteral("Filial"), QString::fromLatin1(lugar)},
            {QStringLiteral("Local"), QString::fromLatin1(lugar)}, {QStringLiteral("Código"), QStringLiteral("C%1").arg(produto)},
            {QStringLiteral("Descrição"), QStringLiteral("Produto %1").arg(produto)}, {QStringLiteral("Unidade"), QStringLiteral("UN")},
            {QStringLiteral("Data"), data ? QVariant(QDateTime::fromString(QString::fromLatin1(data), Qt::ISODate)) : QVariant()},
            {QStringLiteral("Movimento"), data ? QVariant(qtde.toDouble() >= 0 ? QStringLiteral("Entrada") : QStringLiteral("Saída")) : QVariant()},
            {QStringLiteral("Qtde"), qtde}, {QString::fromUtf8("Custo médio"), custo}};
}

struct Pedidos {
    std::map<std::pair<QString, int>, double> abertura;
    int perguntas = 0;
    pd::TValorInicial estoque()
    {
        return [this](const QString &l, int p) {
            ++perguntas;
            return abertura[{l, p}];
        };
    }
};

QStringList tipos(const std::vector<TLinhaDaFicha> &f)
{
    QStringList out;
    for (const TLinhaDaFicha &l : f)
        out << QString::fromLatin1(l.tipo == TLinhaDaFicha::Tipo::Produto ? "P" : l.tipo == TLinhaDaFicha::Tipo::Lugar ? "L"
                                   : l.tipo == TLinhaDaFicha::Tipo::Titulos ? "T" : "M")
                   + u'=' + pd::FormatarSaldo(l.Saldo);
    return out;
}

TEST(FichaDeEstoque, ArredondamentoESaldoPertoDeZero)
{
    struct Caso {
        double q, esperado;
    };
    for (const Caso &c : {Caso{1.00004, 1.0}, {1.00005, 1.0001}, {-1.00005, -1.0001}, {2.49994, 2.4999}})
        EXPECT_DOUBLE_EQ(pd::ArredondarQuantidade(c.q), c.esperado) << c.q;
    Pedidos p;
    p.abertura[{QStringLiteral("01"), 1}] = 1.0000003;
    // the last exit leaves 0.0000003, which prints as 0
    const auto ficha = pd::CalcularFicha(TVarianteDaFicha::PorFilial,
                                         {mov(1, "01", "2026-05-02T10:00:00", 1.00004, 2), mov(1, "01", "2026-05-03T10:00:00", 1.00005, 2),
                                          mov(1, "01", "2026-05-04T10:00:00", -3.0001, 2)},
                                         p.estoque(), [](const QString &, int) { return 1.5; });
    EXPECT_EQ(tipos(ficha).join(u' ').toStdString(), "P=1,0000003 L=1,0000003 T=1,0000003 M=2,0000003 M=3,0001003 M=0");
    // a balance of 0 prints its average cost as 0 with 4 decimals
    EXPECT_TRUE(pd::TextoDaFicha(TVarianteDaFicha::PorFilial, ficha).last().endsWith(QStringLiteral("| 0 | 0,0000")));
}

TEST(FichaDeEstoque, CabecalhosPorProdutoELugar)
{
    Pedidos p;
    p.abertura[{QStringLiteral("01"), 1}] = 10;
    p.abertura[{QStringLiteral("02"), 1}] = 3;
    p.abertura[{QStringLiteral("01"), 3}] = 5;
    const std::vector<QVariantMap> linhas = {
        mov(1, "01", "2026-05-02T10:00:00", 2), mov(1, "01", "2026-05-03T10:00:00", -1),
        mov(1, "02", "2026-05-02T10:00:00", 4),
        mov(2, "01", nullptr, QVariant()),   // no movement and opening 0: nothing
        mov(3, "01", nullptr, QVariant()),   // no movement, opening 5: its headers only
    };
    const auto ficha = pd::CalcularFicha(TVarianteDaFicha::PorLocal, linhas, p.estoque(), {});
    EXPECT_EQ(tipos(ficha).join(u' ').toStdString(), "P=10 L=10 T=10 M=12 M=11 L=3 T=3 M=7 P=5 L=5");
    // once per product and place, not per row
    EXPECT_EQ(p.perguntas, 4);
    // a second computation over the same rows gives the same lines
    Pedidos q = p;
    EXPECT_EQ(pd::TextoDaFicha(TVarianteDaFicha::PorLocal, ficha),
              pd::TextoDaFicha(TVarianteDaFicha::PorLocal, pd::CalcularFicha(TVarianteDaFicha::PorLocal, linhas, q.estoque(), {})));
}

TEST(FichaDeEstoque, OrdensDasDuasVariantes)
{
    ASSERT_EQ(pd::OrdensDaFicha().size(), 5u);
    EXPECT_STREQ(pd::OrdensDaFicha()[0].ItemPorLocal, "Número");
    EXPECT_STREQ(pd::OrdensDaFicha()[0].OrdemPorFilial, "order by Produto,Filial,Data,Inclusão,Ordem");
    EXPECT_STREQ(pd::OrdensDaFicha()[4].OrdemPorLocal, "order by Fabricante,Produto,Local,Data,Ordem");
    EXPECT_TRUE(pd::ConsultaDaFicha(TVarianteDaFicha::PorLocal, {}, 2).endsWith(QString::fromUtf8("\norder by Descrição,Produto,Local,Data,Ordem")));
}

class FichaDeEstoqueNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Loja')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro) values ('1', 'Depósito', '01', 'N'), ('3', 'Loja', '02', 'N')",
                 "insert into REF (Numref, Codref, Ident, Unidade) values (1, 'A1', 'Parafuso', 'UN'), (2, 'B2', 'Porca', 'UN')",
                 // before the period at place 1; the 31st at 23:59 is in, the 1st of the next month at 00:00 out
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO, CODDOC, NUMDOC) values "
                 "(101, 'Entrada', 'E', '1', '2026-04-20', '2026-04-20 10:00:00.000', 'P', 'NF', '1'), "
                 "(102, 'Entrada', 'E', '1', '2026-05-31', '2026-05-31 23:59:00.000', 'P', 'NF', '2'), "
                 "(103, 'Entrada', 'E', '1', '2026-06-01', '2026-06-01 00:00:00.000', 'P', 'NF', '3'), "
                 "(104, 'Entrada', 'E', '3', '2026-05-10', '2026-05-10 09:00:00.000', 'P', 'NF', '4'), "
                 "(105, 'Entrada', 'E', '1', '2026-05-10', '2026-05-10 18:00:00.000', 'P', 'NF', '5')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (101, 1, 10, 5, 0), (102, 1, 1, 5, 0), (103, 1, 7, 5, 0), "
                 "(104, 1, 4, 6, 0), (105, 1, 2, 5, 0)",
                 // an exit of the same day as entry 105, recorded before it
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO, CODDOC, NUMDOC) values "
                 "(201, 'Venda', 'S', '1', '2026-05-10', '2026-05-10 08:00:00.000', 'P', 'NF', '9')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 1, 3, 20)",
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
};

TEST_F(FichaDeEstoqueNoBanco, PeriodoInteiroEDuasFiliais)
{
    const auto ficha = pd::LerFicha(ModuloDados->Empresa, TVarianteDaFicha::PorFilial, QDate(2026, 5, 1), QDate(2026, 5, 31), {}, 0);
    // one product header, two branch headers with their own openings; product 2 never moved
    EXPECT_EQ(tipos(ficha).join(u' ').toStdString(), "P=10 L=10 T=10 M=7 M=9 M=10 L=0 T=0 M=4");
}

TEST_F(FichaDeEstoqueNoBanco, PorLocalEntradasAntesDasSaidasDoDia)
{
    const auto ficha = pd::LerFicha(ModuloDados->Empresa, TVarianteDaFicha::PorLocal, QDate(2026, 5, 1), QDate(2026, 5, 31), {}, 1);
    const QStringList texto = pd::TextoDaFicha(TVarianteDaFicha::PorLocal, ficha);
    EXPECT_EQ(tipos(ficha).join(u' ').toStdString(), "P=10 L=10 T=10 M=12 M=9 M=10 L=0 T=0 M=4");
    // the text export, byte for byte (no average costs were worked out on this fixture)
    const QString esperado = QString::fromUtf8(
        "Produto: 1  Código: A1  Parafuso  Unidade: UN\n"
        "Local: 1 Depósito  Estoque anterior: 10\n"
        "Data | Documento | Cadastro | Movimento | Qtde | Custo Médio | Estoque\n"
        "10/05/2026 | NF 5  P 105 |  | Entrada | 2 | 0,0000 | 12\n"
        "10/05/2026 | NF 9  R 201 |  | Saída | -3 | 0,0000 | 9\n"
        "31/05/2026 | NF 2  P 102 |  | Entrada | 1 | 0,0000 | 10\n"
        "Local: 3 Loja  Estoque anterior: 0\n"
        "Data | Documento | Cadastro | Movimento | Qtde | Custo Médio | Estoque\n"
        "10/05/2026 | NF 4  P 104 |  | Entrada | 4 | 0,0000 | 4");
    EXPECT_EQ(texto.join(u'\n').toStdString(), esperado.toStdString());
}

// The window's run: the options into the statement, the card computed once and printed line by
// line; a second pass prints the same lines.
TEST_F(FichaDeEstoqueNoBanco, AJanelaImprimeAsLinhasDaFicha)
{
    RegistrarRelatorios();
    pd::TFichaDeEstoque janela(nullptr, TVarianteDaFicha::PorLocal);
    janela.edtDataini->setDate(QDate(2026, 5, 1));
    janela.edtDatafin->setDate(QDate(2026, 5, 31));
    janela.cbxOrdem->setCurrentIndex(1);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(tela->Preparar());
    const QStringList esperado = pd::TextoDaFicha(
        TVarianteDaFicha::PorLocal, pd::LerFicha(ModuloDados->Empresa, TVarianteDaFicha::PorLocal, QDate(2026, 5, 1), QDate(2026, 5, 31), {}, 1));
    ASSERT_EQ(esperado.size(), 9);
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), esperado);
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), esperado);
    EXPECT_EQ(janela.DescricaoDaOrdem(), QString::fromUtf8("Ordem: Código"));
}

// Preview, print and text export of one run give the same lines; the text file, its generated
// title limited to what does not change from run to run (the options and order), byte for byte.
TEST_F(FichaDeEstoqueNoBanco, PrevisaoImpressaoETextoDaoAsMesmasLinhas)
{
    RegistrarRelatorios();
    struct Caso {
        TVarianteDaFicha variante;
        const char *golden;
        qsizetype linhas;
    };
    for (const Caso &c : {Caso{TVarianteDaFicha::PorLocal, "PD/golden/FichaMovLocal.txt", 9}, Caso{TVarianteDaFicha::PorFilial, "PD/golden/FichaMovFilial.txt", 9}}) {
        SCOPED_TRACE(c.golden);
        pd::TFichaDeEstoque janela(nullptr, c.variante);
        janela.edtDataini->setDate(QDate(2026, 5, 1));
        janela.edtDatafin->setDate(QDate(2026, 5, 31));
        janela.cbxOrdem->setCurrentIndex(1);
        // "Não mostrar ...": the company, the identification (version and time), date, time and page
        for (QCheckBox *x : {janela.cbxEmpresa, janela.cbxIdentificacao, janela.cbxData, janela.cbxHora, janela.cbxPagina})
            x->setChecked(true);
        const QStringList esperado =
            pd::TextoDaFicha(c.variante, pd::LerFicha(ModuloDados->Empresa, c.variante, QDate(2026, 5, 1), QDate(2026, 5, 31), {}, 1));
        ASSERT_EQ(esperado.size(), c.linhas);

        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detLinha")), esperado);
        // the printer's pages, its dialog's counting pass first
        struct Impressora : report::PageSink {
            bool wantsFirstPass() const override { return true; }
            void firstPassPage(const report::PreparedPage &p) override { contadas << testsupport::textos(p, QStringLiteral("detLinha")); }
            bool page(const report::PreparedPage &p) override
            {
                impressas << testsupport::textos(p, QStringLiteral("detLinha"));
                return true;
            }
            QStringList contadas, impressas;
        } impressora;
        ASSERT_TRUE(tela->PrepararPara(impressora));
        EXPECT_EQ(impressora.contadas, esperado);
        EXPECT_EQ(impressora.impressas, esperado);
        tela.reset();

        const QByteArray texto = testsupport::ExportarTexto(janela);
        for (const QString &l : esperado)
            EXPECT_TRUE(texto.contains(l.toLatin1())) << l.toStdString();
        testsupport::CompararComOEsperado(texto, QString::fromLatin1(c.golden));
    }
}

}
