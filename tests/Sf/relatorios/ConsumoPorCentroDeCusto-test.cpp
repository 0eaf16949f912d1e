// The consumption by cost centre on a real company: exit documents of kind 'Saída' with their
// lines in three cost centres over January to March, one document of another kind. Each month,
// change and cell equals what the test sums of the fixture.
#include "Sf/relatorios/ConsumoPorCentroDeCusto.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "support/PreviaPdfEPlanilha.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QDateEdit>
#include <QTest>
#include <QListWidget>
#include <QLocale>
#include <map>

using namespace sf;
using testsupport::textos;

namespace consumo_por_centro_teste {

struct Linha {
    int numint;
    const char *tipo;
    QDateTime emissao;
    int produto;
    double qtde, valor;
    const char *centro;
};

QDateTime D(int m, int d, int h = 0) { return QDateTime(QDate(2026, m, d), QTime(h, 0)); }

const std::vector<Linha> kLinhas{
    {3001, "Saída", D(1, 15), 1, 10, 2, "01"},     {3002, "Saída", D(1, 31, 23), 2, 5, 4, "02"},
    {3003, "Saída", D(3, 10), 1, 3, 10, "01"},     {3004, "Comum", D(2, 10), 1, 7, 7, "01"},
    {3005, "Saída", D(2, 1), 3, 1, 100, "03"},     {3006, "Saída", D(2, 15), 2, 1, 30, "02"},
};

class ConsumoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        auto &e = ModuloDados->Empresa;
        e.execute(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração'), ('02', 'Produção'), ('03', 'Vendas')"));
        e.execute(QString::fromUtf8("insert into TIPREF (TIPREF, DESCTIPO) values ('A', 'Matéria')"));
        e.execute(QString::fromUtf8("insert into REF (Numref, Ident, TipRef) values (1, 'Parafuso', 'A'), (2, 'Porca', 'A'), (3, 'Arruela', 'A')"));
        for (const Linha &l : kLinhas) {
            db::Dataset d;
            d.setConnection(&e);
            d.setSql(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) values (:N, :T, 7, :E, :E, :V, 'P')"));
            d.paramByName(QStringLiteral("N")).setValue(l.numint);
            d.paramByName(QStringLiteral("T")).setValue(QString::fromUtf8(l.tipo));
            d.paramByName(QStringLiteral("E")).setValue(l.emissao);
            d.paramByName(QStringLiteral("V")).setValue(l.qtde * l.valor);
            d.execSQL();
            db::Dataset i;
            i.setConnection(&e);
            i.setSql(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CentroCustoIT) values (:N, :R, :Q, :V, :C)"));
            i.paramByName(QStringLiteral("N")).setValue(l.numint);
            i.paramByName(QStringLiteral("R")).setValue(l.produto);
            i.paramByName(QStringLiteral("Q")).setValue(l.qtde);
            i.paramByName(QStringLiteral("V")).setValue(l.valor);
            i.paramByName(QStringLiteral("C")).setValue(QString::fromLatin1(l.centro));
            i.execSQL();
        }
    }

    // each cost centre's value per month, from the month of `inicio`
    static std::map<QString, std::vector<double>> Meses(const QDate &inicio, int meses)
    {
        std::map<QString, std::vector<double>> r;
        const QDate primeiro(inicio.year(), inicio.month(), 1);
        for (const Linha &l : kLinhas) {
            if (QString::fromUtf8(l.tipo) != QString::fromUtf8("Saída"))
                continue;
            const QDate d = l.emissao.date();
            const int n = (d.year() - primeiro.year()) * 12 + d.month() - primeiro.month();
            if (n < 0 || n >= meses)
                continue;
            auto &v = r[QString::fromLatin1(l.centro)];
            v.resize(size_t(meses));
            v[size_t(n)] += l.qtde * l.valor;
        }
        return r;
    }
};

// Twelve and five months from the 31st of January: whole calendar months (a line at 23h of the
// 31st in January, one at midnight of the 1st in February), zeros where nothing was consumed,
// and the change from each month to the next, 0 after a month of nothing.
TEST_F(ConsumoNoBanco, MesesEVariacaoIguaisAsSomas)
{
    if (!ModuloDados)
        return;
    const QDate inicio(2026, 1, 31);
    for (int meses : {12, 5}) {
        SCOPED_TRACE(meses);
        const auto esperado = Meses(inicio, meses);
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(SqlDoConsumoPorCentroDeCusto(meses, meses == 5).replace(QStringLiteral("/*WHERE*/"), QString()));
        PassarMesesDoConsumo(q, inicio, meses);
        q.open();
        size_t n = 0;
        for (; !q.eof(); q.next(), ++n) {
            const QString centro = q.fieldByName(QStringLiteral("Contacc")).asString();
            const std::vector<double> &v = esperado.at(centro);
            double total = 0;
            for (int m = 1; m <= meses; ++m) {
                EXPECT_NEAR(q.fieldByName(QString::fromUtf8("Mês%1").arg(m)).asFloat(), v[size_t(m - 1)], 0.001) << centro.toStdString() << m;
                total += v[size_t(m - 1)];
                if (meses == 5 && m < meses)
                    EXPECT_NEAR(q.fieldByName(QString::fromUtf8("Variação%1").arg(m)).asFloat(),
                                v[size_t(m - 1)] == 0 ? 0 : (v[size_t(m)] / v[size_t(m - 1)] - 1) * 100, 0.001)
                        << centro.toStdString() << m;
            }
            EXPECT_NEAR(q.fieldByName(QStringLiteral("Total")).asFloat(), total, 0.001);
        }
        EXPECT_EQ(n, esperado.size());
    }
    // 20 in January to 30 in February is 50 %; 0 to 100 is 0
    const auto v = Meses(inicio, 5);
    EXPECT_EQ(v.at(QStringLiteral("02"))[0], 20);
    EXPECT_EQ(v.at(QStringLiteral("02"))[1], 30);
    EXPECT_EQ(MesDoConsumo(inicio, 2), QDate(2026, 2, 28));

    // the first month is a month box: its day is the first, the months' figures the same
    TConsumoPorCentroDeCusto janela(true, nullptr);
    janela.edtDataIni->setDate(inicio);
    EXPECT_EQ(janela.edtDataIni->date(), QDate(2026, 1, 1));
    EXPECT_EQ(janela.edtDataIni->text(), QStringLiteral("01/2026"));
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Período de janeiro/2026 até maio/2026"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("detCentro")).size(), 3);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("detVariacao1")).join(u'|').remove(u'.'), QStringLiteral("-100,00|50,00|0,00"));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("totTotal")).join(u'|').remove(u'.'), QStringLiteral("200,00"));
}

// The month typed as digits, month then year, and the months follow it.
TEST(ConsumoPorCentroDeCusto, PrimeiroMesDigitado)
{
    TConsumoPorCentroDeCusto janela(false, nullptr);
    janela.edtDataIni->setDate(QDate(2025, 7, 1));
    janela.edtDataIni->setFocus();
    janela.edtDataIni->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(janela.edtDataIni, QStringLiteral("032026"));
    EXPECT_EQ(janela.edtDataIni->date(), QDate(2026, 3, 1));
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Período de março/2026 até fevereiro/2027"));
}

// The cross-table: a product per line, a column per ticked cost centre with its quantity and
// value. A product consumed only in a cost centre not ticked is left out, a ticked cost centre
// without consumption of a listed product has its zero cell; the groups' and the report's
// totals per column; none ticked is refused. The cells equal the fixture's sums.
TEST_F(ConsumoNoBanco, ProdutoPorCentrosMarcados)
{
    if (!ModuloDados)
        return;
    TConsumoPorProdutoCentroDeCusto janela(nullptr);
    janela.edtDataIni->setDate(QDate(2026, 1, 1));
    janela.edtDataFim->setDate(QDate(2026, 3, 31));
    try {
        delete janela.Visualizar();
        ADD_FAILURE() << "sem centro de custo";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Centros de Custos a reportar")));
    }
    ASSERT_EQ(janela.Codigos, (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}));
    janela.clbCCusto->item(0)->setCheckState(Qt::Checked);
    janela.clbCCusto->item(1)->setCheckState(Qt::Checked);
    const QStringList marcados{QStringLiteral("01"), QStringLiteral("02")};

    // product → per ticked cost centre (quantity, value), from the fixture
    std::map<int, std::vector<std::pair<double, double>>> esperado;
    for (const Linha &l : kLinhas) {
        const int coluna = int(marcados.indexOf(QString::fromLatin1(l.centro)));
        if (QString::fromUtf8(l.tipo) != QString::fromUtf8("Saída") || coluna < 0 || l.emissao.date() > QDate(2026, 3, 31))
            continue;
        auto &celulas = esperado[l.produto];
        celulas.resize(size_t(marcados.size()));
        celulas[size_t(coluna)].first += l.qtde;
        celulas[size_t(coluna)].second += l.qtde * l.valor;
    }
    const auto dinheiro = [](double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); };
    QStringList produtos, total;
    std::vector<QStringList> qtdes(size_t(marcados.size())), valores(size_t(marcados.size()));
    std::vector<double> porColuna(size_t(marcados.size()));
    double geral = 0;
    for (const auto &[produto, celulas] : esperado) {
        double linha = 0;
        for (size_t i = 0; i < celulas.size(); ++i) {
            qtdes[i] << QString::number(celulas[i].first);
            valores[i] << dinheiro(celulas[i].second);
            porColuna[i] += celulas[i].second;
            linha += celulas[i].second;
        }
        total << dinheiro(linha);
        geral += linha;
    }
    ASSERT_EQ(esperado.size(), 2u);

    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    const auto &p = tela->Preparado();
    EXPECT_EQ(textos(p, QStringLiteral("detProduto")), (QStringList{QStringLiteral("1 - Parafuso"), QStringLiteral("2 - Porca")}));
    EXPECT_EQ(textos(p, QStringLiteral("grpGrupo")), QStringList{QString::fromUtf8("A - Matéria")});
    // the code through the company's cost-centre mask, as the list shows it
    EXPECT_EQ(textos(p, QStringLiteral("cabCentro1")), QStringList{QStringLiteral("0.1")});
    EXPECT_EQ(janela.clbCCusto->item(1)->text(), QString::fromUtf8("0.2 Produção"));
    EXPECT_EQ(textos(p, QStringLiteral("cabDescricao2")), QStringList{QString::fromUtf8("Produção")});
    EXPECT_TRUE(textos(p, QStringLiteral("cabCentro3")).isEmpty());
    for (int i = 0; i < marcados.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(textos(p, QStringLiteral("detQtde%1").arg(i + 1)), qtdes[size_t(i)]);
        EXPECT_EQ(textos(p, QStringLiteral("detValor%1").arg(i + 1)), valores[size_t(i)]);
        EXPECT_EQ(textos(p, QStringLiteral("totGrupo%1").arg(i + 1)), QStringList{dinheiro(porColuna[size_t(i)])});
        EXPECT_EQ(textos(p, QStringLiteral("totGeral%1").arg(i + 1)), QStringList{dinheiro(porColuna[size_t(i)])});
    }
    EXPECT_EQ(textos(p, QStringLiteral("detTotal")), total);
    EXPECT_EQ(textos(p, QStringLiteral("totGeral")), QStringList{dinheiro(geral)});
    // 13 and 50,00 of the screws in '01', nothing of them in '02'
    EXPECT_EQ(qtdes[0].join(u'|') + u'/' + valores[1].join(u'|'), QStringLiteral("13|0/0,00|50,00"));

    // the cells and the heading as their own queries: one row per ticked cost centre for the
    // product on the title, zeros included
    auto *forma = qobject_cast<TConsumoPorProdutoCentroDeCustoVisualizacao *>(tela.get());
    ASSERT_NE(forma, nullptr);
    forma->Titulo.open();
    forma->Cabecalho.open();
    forma->Consumo.open();
    QStringList cabecalho, celulas;
    for (forma->Cabecalho.first(); !forma->Cabecalho.eof(); forma->Cabecalho.next())
        cabecalho << forma->Cabecalho.fieldByName(QStringLiteral("CONTACC")).asString();
    EXPECT_EQ(cabecalho, marcados);
    for (forma->Titulo.first(); !forma->Titulo.eof(); forma->Titulo.next())
        for (forma->Consumo.first(); !forma->Consumo.eof(); forma->Consumo.next())
            celulas << QStringLiteral("%1:%2=%3/%4")
                           .arg(forma->Consumo.fieldByName(QStringLiteral("NUMREF")).asString(),
                                forma->Consumo.fieldByName(QStringLiteral("CONTACC")).asString(),
                                QString::number(forma->Consumo.fieldByName(QStringLiteral("Qtde")).asFloat()),
                                QString::number(forma->Consumo.fieldByName(QStringLiteral("Valor")).asFloat()));
    EXPECT_EQ(celulas.join(u' '), QStringLiteral("1:01=13/50 1:02=0/0 2:01=0/0 2:02=6/50"));
    tela.reset();

    // the same cells in the PDF and in the workbook
    janela.EncerrarTelaDeVisualizacao();
    testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detProduto"), QStringLiteral("detValor1"), QStringLiteral("detValor2"),
                                                         QStringLiteral("detTotal"), QStringLiteral("totGeral1"), QStringLiteral("totGeral")});
}

} // namespace consumo_por_centro_teste
