// "Planilha mensal de pagamentos" on a real company: settled payments over three months in the
// categories of a kept list of two blocks, one code the plan does not have and one category that
// nothing paid. Each cell, each block's total and each variation equal the fixture's sums.
#include "Sf/relatorios/PlanilhaMensal.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QComboBox>
#include <cmath>
#include <set>

using namespace sf;

namespace planilha_teste {

struct Pagamento {
    int numint;
    const char *situacao, *categoria;
    QDate vencimento, pagamento;
    double pago;
};

QDate D(int m, int d) { return QDate(2026, m, d); }

const std::vector<Pagamento> kPagamentos{
    {901, "Q", "201", D(1, 10), D(2, 3), 100}, {902, "Q", "201", D(3, 10), D(3, 12), 150},
    {903, "Q", "202", D(2, 10), D(2, 11), 80},  {904, "P", "202", D(2, 10), {}, 999},
    {905, "Q", "'; drop table EVENTO; --", D(1, 5), D(1, 5), 10},
};

const QStringList kLista{QStringLiteral("Pessoal e aluguel"), QStringLiteral(" 201"), QStringLiteral(" 202"), QString(),
                         QStringLiteral("Outros"), QStringLiteral(" 203"), QStringLiteral(" 999"),
                         QStringLiteral(" '; drop table EVENTO; --")};

class PlanilhaMensalNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        auto &e = ModuloDados->Empresa;
        e.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('201', 'Pessoal'), ('202', 'Aluguel'), ('203', 'Frete')"));
        for (const Pagamento &p : kPagamentos) {
            db::Dataset ins;
            ins.setConnection(&e);
            ins.setSql(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) "
                                      "values (:N, 'Comum', 7, :V, :V, :VAL, :S, :P, :VAL)"));
            ins.paramByName(QStringLiteral("N")).setValue(p.numint);
            ins.paramByName(QStringLiteral("V")).setValue(QDateTime(p.vencimento, QTime()));
            ins.paramByName(QStringLiteral("VAL")).setValue(p.pago);
            ins.paramByName(QStringLiteral("S")).setValue(QString::fromLatin1(p.situacao));
            ins.paramByName(QStringLiteral("P")).setValue(p.pagamento.isValid() ? QVariant(QDateTime(p.pagamento, QTime(10, 0))) : QVariant());
            ins.execSQL();
            db::Dataset cc;
            cc.setConnection(&e);
            cc.setSql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (:N, :E, '01', :V)"));
            cc.paramByName(QStringLiteral("N")).setValue(p.numint);
            cc.paramByName(QStringLiteral("E")).setValue(QString::fromLatin1(p.categoria).left(20));
            cc.paramByName(QStringLiteral("V")).setValue(p.pago);
            cc.execSQL();
        }
    }
};

TEST(PlanilhaMensal, ListaEVariacao)
{
    const auto linhas = LerListaDaPlanilha({QStringLiteral(" 101"), QStringLiteral("Bloco"), QString(), QStringLiteral("  201 ")});
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].Bloco, QString());
    EXPECT_EQ(linhas[1].Bloco, QStringLiteral("Bloco"));
    EXPECT_EQ(linhas[1].Categoria, QStringLiteral("201"));
    struct Caso {
        QVector<double> meses;
        double variacao;
    };
    for (const Caso &c : std::initializer_list<Caso>{{{0, 100, 0, 150}, 50}, {{80}, 0}, {{0, 0}, 0}, {{100, 0, 0}, 0}, {{200, 100}, -50}})
        EXPECT_NEAR(VariacaoDaLinha(c.meses), c.variacao, 0.0001);
}

// By due month and by settlement month: the months of the settled payments, each kept code's
// cells against the fixture, a code the plan lacks (or a typed statement) printing no line.
TEST_F(PlanilhaMensalNoBanco, CelulasIguaisAsSomas)
{
    if (!ModuloDados)
        return;
    for (bool quitacao : {false, true}) {
        SCOPED_TRACE(quitacao);
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QString(SqlDaPlanilhaDePagamentos(quitacao)).replace(QStringLiteral("/*WHERE*/"), QString()));
        const TPlanilhaMensal p = LerPlanilhaDePagamentos(q, LerListaDaPlanilha(kLista));
        std::set<QDate> meses;
        for (const Pagamento &g : kPagamentos)
            if (QLatin1String(g.situacao) == u"Q") {
                const QDate d = quitacao ? g.pagamento : g.vencimento;
                meses.insert(QDate(d.year(), d.month(), 1));
            }
        ASSERT_EQ(p.Meses, QList<QDate>(meses.begin(), meses.end()));
        ASSERT_EQ(p.Linhas.size(), 3u);
        for (const TLinhaDaPlanilha &l : p.Linhas)
            for (int i = 0; i < p.Meses.size(); ++i) {
                double soma = 0;
                for (const Pagamento &g : kPagamentos) {
                    const QDate d = quitacao ? g.pagamento : g.vencimento;
                    if (QLatin1String(g.situacao) == u"Q" && QLatin1String(g.categoria) == l.Categoria && d.year() == p.Meses[i].year()
                        && d.month() == p.Meses[i].month())
                        soma += g.pago;
                }
                EXPECT_NEAR(l.Meses[i], soma, 0.001) << l.Categoria.toStdString() << " " << i;
            }
        EXPECT_EQ(p.Linhas[2].Categoria, QStringLiteral("203"));
        EXPECT_EQ(p.Linhas[2].Variacao, 0);
        EXPECT_NEAR(p.Linhas[0].Variacao, 50, 0.001);
    }
}

// The window: an empty list is refused with its message; the kept list prints its blocks with
// their totals.
TEST_F(PlanilhaMensalNoBanco, JanelaEListaGuardada)
{
    if (!ModuloDados)
        return;
    TPlanilhaMensalPGVencQui janela;
    EXPECT_THROW(janela.CriarTelaDeVisualizacao(), EErro);
    ModuloDados->GravarOpcoes(QString::fromUtf8(kCategoriasDaPlanilhaDePagamentos), kLista);
    janela.edtBase->setCurrentIndex(1);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.CriarTelaDeVisualizacao());
    auto *v = qobject_cast<TPlanilhaMensalPGVencQuiVisualizacao *>(tela.get());
    ASSERT_TRUE(v);
    QStringList primeiros;
    for (v->Planilha.first(); !v->Planilha.eof(); v->Planilha.next())
        primeiros << v->Planilha.field(0).asString();
    EXPECT_EQ(primeiros, (QStringList{QStringLiteral("Pessoal e aluguel"), QStringLiteral("Pessoal"), QStringLiteral("Aluguel"),
                                      QStringLiteral("Total do bloco"), QStringLiteral("Outros"), QStringLiteral("Frete"),
                                      QStringLiteral("Total do bloco")}));
    // February by settlement: 100 of Pessoal and 80 of Aluguel
    v->Planilha.first();
    for (int i = 0; i < 3; ++i)
        v->Planilha.next();
    EXPECT_EQ(v->Planilha.field(2).asString(), QStringLiteral("180,00"));
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Data base: Realizado (quitação)"));
}

// "Planilha mensal por vencimento": open orders over their due dates and instalments. Order 1
// (open, cost centre without category) has 400 due in January and 600 in February, its
// categories 201 (700) and 202 (300), lines worth 500 and 500 of which 4 of 10 and all 5
// delivered; order 2 (partly received) carries 203 by its cost centre, 3 delivered of 2 ordered;
// order 3 is closed and order 4 has no line with quantity and price.
class PlanilhaPorVencimentoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        for (const char *sql : {
                 "insert into EVENTO (CONTAEV, DESCEVENTO) values ('201', 'Pessoal'), ('202', 'Aluguel'), ('203', 'Frete')",
                 "insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, DATAVENC, SITPED, VALOR, PAGAR, LOCAL, PEDFOR) values "
                 "(1, 7, '2026-01-02', '2026-01-15', 'A', 400, 1000, '01', 'F1'), (2, 8, '2026-01-02', '2026-03-10', 'B', 200, 200, '01', 'F2'), "
                 "(3, 7, '2026-01-02', '2026-01-15', 'C', 100, 100, '01', 'F3'), (4, 7, '2026-01-02', '2026-01-15', 'A', 100, 100, '01', 'F4')",
                 "insert into PEDIDOVC (NUMPED, DATAVENC, VALOR) values (1, '2026-02-15', 600)",
                 "insert into PEDIDOCC (NUMPED, CONTACC, VALOR, CONTAEV) values (1, '01', 1000, null), (2, '02', 200, '203'), (3, '01', 100, null), "
                 "(4, '01', 100, null)",
                 "insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (1, '201', 700), (1, '202', 300), (3, '201', 100), (4, '201', 100)",
                 "insert into Pedidoit (ID_ITEM, NUMPED, NUMREF, QTDE, Valor, IPI) values (11, 1, 1, 10, 50, 0), (12, 1, 2, 5, 90, 10), "
                 "(21, 2, 1, 2, 100, null), (31, 3, 1, 1, 100, 0), (41, 4, 1, 0, 100, 0)",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO) values (950, 'Comum', 7, '2026-01-05', '2026-01-05', 10, 'P')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO, Id_ItemPedidoIt) values (950, 1, 4, 50, 1, 11), (950, 2, 5, 90, 1, 12), "
                 "(950, 1, 3, 100, 2, 21)"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    TPlanilhaMensal Ler(TBaseDoPedido base, const QString &filtro = {})
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(SqlDaPlanilhaPorVencimento(base).replace(QStringLiteral("/*WHERE*/"), filtro));
        return LerPlanilhaDePagamentos(q, LerListaDaPlanilha({QStringLiteral("Compras"), QStringLiteral(" 201"), QStringLiteral(" 202"),
                                                               QStringLiteral(" 203")}));
    }
};

// Each cell against the orders' shares for each base: bought values the whole line, delivered
// never more than ordered, pending the rest (a line delivered in full with its whole quantity).
TEST_F(PlanilhaPorVencimentoNoBanco, CelulasDeCadaBase)
{
    if (!ModuloDados)
        return;
    struct Caso {
        TBaseDoPedido base;
        double k; // the share of order 1; order 2 is always whole
    };
    for (const Caso &c : {Caso{TBaseDoPedido::Comprado, 1.0}, Caso{TBaseDoPedido::Atendido, 0.7}, Caso{TBaseDoPedido::Pendente, 0.8}}) {
        SCOPED_TRACE(int(c.base));
        const TPlanilhaMensal p = Ler(c.base);
        ASSERT_EQ(p.Meses, (QList<QDate>{D(1, 1), D(2, 1), D(3, 1)}));
        ASSERT_EQ(p.Linhas.size(), 3u);
        const double esperado[3][3] = {{280 * c.k, 420 * c.k, 0}, {120 * c.k, 180 * c.k, 0}, {0, 0, 200}};
        for (int l = 0; l < 3; ++l)
            for (int m = 0; m < 3; ++m)
                EXPECT_NEAR(p.Linhas[l].Meses[m], esperado[l][m], 0.001) << l << " " << m;
    }
    // a filter on the due date keeps the instalment by its own date
    const TPlanilhaMensal fevereiro = Ler(TBaseDoPedido::Comprado, QStringLiteral("where DATAVENC >= '2026-02-01' and DATAVENC < '2026-03-01'"));
    ASSERT_EQ(fevereiro.Meses, QList<QDate>{D(2, 1)});
    EXPECT_NEAR(fevereiro.Linhas[0].Meses[0], 420, 0.001);
    EXPECT_NEAR(Ler(TBaseDoPedido::Comprado, QStringLiteral("where FORNECEDOR = 8")).Linhas[2].Meses[0], 200, 0.001);
}

// The window: the list refused when empty; the value base kept in Opções for the next window,
// the operator's own when reports are by user; the kept list prints.
TEST_F(PlanilhaPorVencimentoNoBanco, JanelaGuardaABase)
{
    if (!ModuloDados)
        return;
    {
        TPlanilhaMensalPorVencimento janela;
        EXPECT_EQ(janela.edtBase->currentText(), QStringLiteral("Comprado"));
        EXPECT_THROW(janela.CriarTelaDeVisualizacao(), EErro);
        janela.edtBase->setCurrentIndex(1);
        janela.GravarMemorias();
        EXPECT_EQ(janela.IdentificadorDaBase(), QStringLiteral("PlanilhaMensalPorVencimentoLocal"));
    }
    {
        TPlanilhaMensalPorVencimento janela;
        EXPECT_EQ(janela.edtBase->currentText(), QStringLiteral("Atendido"));
        EXPECT_EQ(janela.DescricaoDasOpcoes(), QStringLiteral("Base do valor: Atendido"));
        ModuloDados->GravarOpcoes(QString::fromUtf8(kCategoriasDaPlanilhaPorVencimento), {QStringLiteral("Compras"), QStringLiteral(" 203")});
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.CriarTelaDeVisualizacao());
        auto *v = qobject_cast<TPlanilhaMensalPGVencQuiVisualizacao *>(tela.get());
        ASSERT_TRUE(v);
        EXPECT_EQ(v->objectName(), QStringLiteral("PlanilhaMensalPorVencimentoVisualizacao"));
        v->Planilha.first();
        v->Planilha.next();
        EXPECT_EQ(v->Planilha.field(0).asString(), QStringLiteral("Frete"));
        EXPECT_EQ(v->Planilha.field(3).asString(), QStringLiteral("200,00"));
    }
    // with reports by user the choice is the operator's own
    ModuloDados->Empresa.execute(QString::fromUtf8("update PARFN set ModeloPorUsuário = 'S'"));
    ModuloDados->ParametrosEmpresa.close();
    TPlanilhaMensalPorVencimento outro;
    EXPECT_EQ(outro.IdentificadorDaBase(), ModuloDados->ObterNomeOperador() + QStringLiteral(" PlanilhaMensalPorVencimentoLocal"));
    EXPECT_EQ(outro.edtBase->currentText(), QStringLiteral("Comprado"));
}

} // namespace planilha_teste
