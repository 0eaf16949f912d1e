// The consumption by cost centre on a real company: exit documents of kind 'Saída' with their
// lines in three cost centres over January to March, one document of another kind. Each month,
// change and cell equals what the test sums of the fixture.
#include "Sf/relatorios/ConsumoPorCentroDeCusto.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QDateEdit>
#include <QTest>
#include <QListWidget>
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

// Only the ticked cost centres: a product consumed only elsewhere is left out, a ticked cost
// centre without consumption of a listed product has its zero cell; none ticked is refused.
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
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("grpProduto")),
              (QStringList{QStringLiteral("1 - Parafuso"), QStringLiteral("2 - Porca")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("detValor")).join(u'|'), QStringLiteral("50,00|0,00|0,00|50,00"));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("detQtde")).join(u'|'), QStringLiteral("13|0|0|6"));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("totGeral")).join(u'|'), QStringLiteral("100,00"));
}

} // namespace consumo_por_centro_teste
