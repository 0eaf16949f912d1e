// "Planilha mensal de pagamentos" on a real company: settled payments over three months in the
// categories of a kept list of two blocks, one code the plan does not have and one category that
// nothing paid. Each cell, each block's total and each variation equal the fixture's sums.
#include "Sf/relatorios/PlanilhaMensal.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "support/ModeloGuardado.h"
#include "support/PreviaPdfEPlanilha.h"

#include <QComboBox>
#include <QLocale>
#include <cmath>
#include <map>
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

// A stored model reads the sheet as its datasets: `Categoria` a line, and under each its value
// per month of `Meses` from `Valores`; the values sum to the blocks' totals.
namespace {
class TPlanilhaComModelo : public TPlanilhaMensalPGVencQui {
public:
    void AbrirDataSets() override
    {
        TPlanilhaMensalPGVencQui::AbrirDataSets();
        report::Report &r = ObterTelaDeVisualizacao()->Relatorio;
        testsupport::AcrescentarPaginaDoModelo(r, {QStringLiteral("Categoria"),
                                                   {QStringLiteral("Bloco"), QString::fromUtf8("Descrição"), QStringLiteral("Ordem"), QStringLiteral("CONTAEV")},
                                                   {},
                                                   QStringLiteral("Valores"),
                                                   {QString::fromUtf8("Mês"), QStringLiteral("Valor")}});
        report::Band &meses = r.pages().back()->addBand(report::BandType::MasterData, QStringLiteral("mdlMeses"), QRectF(0, 80, 540, 13));
        meses.setDataset(QStringLiteral("Meses"));
        meses.addMemo(QStringLiteral("mdlMes"), QRectF(0, 0, 100, 12), QString::fromUtf8("[Meses.\"Mês\"]"));
    }
};
} // namespace

TEST_F(PlanilhaMensalNoBanco, ConjuntosParaOModelo)
{
    if (!ModuloDados)
        return;
    ModuloDados->GravarOpcoes(QString::fromUtf8(kCategoriasDaPlanilhaDePagamentos), kLista);
    TPlanilhaComModelo janela;
    janela.edtBase->setCurrentIndex(1);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    const auto &p = tela->Preparado();
    using testsupport::textos;
    EXPECT_EQ(textos(p, QStringLiteral("mdlCampo1")), (QStringList{QStringLiteral("Pessoal"), QStringLiteral("Aluguel"), QStringLiteral("Frete")}));
    EXPECT_EQ(textos(p, QStringLiteral("mdlCampo0")),
              (QStringList{QStringLiteral("Pessoal e aluguel"), QStringLiteral("Pessoal e aluguel"), QStringLiteral("Outros")}));
    EXPECT_EQ(textos(p, QStringLiteral("mdlCampo2")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(textos(p, QStringLiteral("mdlCampo3")), (QStringList{QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")}));
    const QStringList meses = textos(p, QStringLiteral("mdlMes"));
    ASSERT_EQ(meses.size(), 3);
    EXPECT_EQ(meses.front().left(10), QStringLiteral("01/01/2026"));
    // each line's months, in order: Pessoal 0, 100, 150; Aluguel 0, 80, 0; Frete none
    EXPECT_EQ(textos(p, QStringLiteral("mdlDetalhe1")),
              (QStringList{"0", "100", "150", "0", "80", "0", "0", "0", "0"}));
    double soma = 0;
    for (const QString &t : textos(p, QStringLiteral("mdlDetalhe1")))
        soma += QString(t).replace(u',', u'.').toDouble();
    EXPECT_NEAR(soma, 330, 0.001);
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

namespace planilha_teste {

QString Texto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(v) < 0.005 ? 0.0 : v, 'f', 2); }

// The variation of a line as the sheet defines it: the last month with a value over the first.
double Variacao(const QVector<double> &meses)
{
    QVector<double> comValor;
    for (double v : meses)
        if (std::fabs(v) >= 0.005)
            comValor << v;
    if (comValor.isEmpty())
        return 0;
    const double v = (comValor.last() / comValor.first() - 1) * 100;
    return std::fabs(v + 100) < 1e-7 ? 0 : v;
}

// The sheet's rows as printed: per block its heading, its lines and "Total do bloco"; each cell
// the expected sum of the line's category in the month, the variation last.
QList<QStringList> LinhasEsperadas(const QList<QDate> &meses, const std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> &blocos,
                                   const std::map<std::pair<QString, QDate>, double> &somas)
{
    QList<QStringList> r;
    for (const auto &[bloco, linhas] : blocos) {
        QStringList cabecalho{bloco};
        for (int i = 0; i <= meses.size(); ++i)
            cabecalho << QString();
        r << cabecalho;
        QVector<double> total(meses.size(), 0.0);
        for (const auto &[categoria, descricao] : linhas) {
            QVector<double> v;
            QStringList l{descricao};
            for (int i = 0; i < meses.size(); ++i) {
                const auto s = somas.find({categoria, meses[i]});
                v << (s == somas.end() ? 0.0 : s->second);
                total[i] += v.last();
                l << Texto(v.last());
            }
            r << (l << Texto(Variacao(v)));
        }
        QStringList t{QStringLiteral("Total do bloco")};
        for (double v : total)
            t << Texto(v);
        r << (t << QString());
    }
    return r;
}

QList<QStringList> LinhasImpressas(db::Dataset &planilha)
{
    QList<QStringList> r;
    for (planilha.first(); !planilha.eof(); planilha.next()) {
        QStringList l;
        for (int i = 0; i < planilha.fieldCount(); ++i)
            l << planilha.field(i).asString();
        r << l;
    }
    return r;
}

QString Mes(const QDate &d) { return QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(d.month(), QLocale::ShortFormat) + u'/' + QString::number(d.year()); }

// Settled payments beside the fixture's: one paid 90 of 100 over two categories (60/40), an
// instalment paid and one pending, a settled receivable, a written-off and a cancelled payable.
// Each printed cell, block total and variation equals the paid amounts summed by hand in the
// due or the settlement month, each share as its classification row weighs; the preview's
// figures are those of the PDF, the workbook and the print.
TEST_F(PlanilhaMensalNoBanco, MesmosValoresQueOsPagamentos)
{
    if (!ModuloDados)
        return;
    struct Item {
        int numint;
        const char *situacao;
        QDate vencimento, pagamento;
        double pago;
        bool parcela = false;
    };
    std::vector<Item> itens;
    std::map<int, std::vector<std::pair<QString, double>>> pesos;
    for (const Pagamento &p : kPagamentos) {
        itens.push_back({p.numint, p.situacao, p.vencimento, p.pagamento, p.pago});
        pesos[p.numint] = {{QString::fromLatin1(p.categoria).left(20), p.pago}};
    }
    auto &e = ModuloDados->Empresa;
    for (const char *sql : {
             "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) values "
             "(910, 'Comum', 7, '2026-02-01', '2026-02-15', 100, 'Q', '2026-02-20 16:00:00', 90), "
             "(911, 'Comum', 7, '2026-01-01', '2026-03-20', 100, 'P', null, null), "
             "(913, 'Comum', 7, '2026-02-01', '2026-02-10', 70, 'B', '2026-02-10', 70), "
             "(914, 'Comum', 7, '2026-02-01', '2026-02-10', 40, 'C', null, null)",
             "insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) values "
             "(911, '2026-01-20', 50, 'Q', '2026-01-25', 52), (911, '2026-03-20', 50, 'P', null, null)",
             "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (910, '201', '01', 60), (910, '202', '02', 40), "
             "(911, '201', '01', 100), (913, '202', '01', 70), (914, '201', '01', 40)",
             "insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) values "
             "(912, 'Comum', 8, '2026-02-01', '2026-02-10', 300, 'Q', '2026-02-10', 300)",
             "insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (912, '201', '01', 300)"})
        e.execute(QString::fromUtf8(sql));
    itens.push_back({910, "Q", D(2, 15), D(2, 20), 90});
    itens.push_back({911, "Q", D(1, 20), D(1, 25), 52, true});
    itens.push_back({911, "P", D(3, 20), {}, 0, true});
    itens.push_back({913, "B", D(2, 10), D(2, 10), 70});
    itens.push_back({914, "C", D(2, 10), {}, 0});
    pesos[910] = {{QStringLiteral("201"), 60}, {QStringLiteral("202"), 40}};
    pesos[911] = {{QStringLiteral("201"), 100}};
    pesos[913] = {{QStringLiteral("202"), 70}};
    pesos[914] = {{QStringLiteral("201"), 40}};

    ModuloDados->GravarOpcoes(QString::fromUtf8(kCategoriasDaPlanilhaDePagamentos), kLista);
    const std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> blocos{
        {QStringLiteral("Pessoal e aluguel"), {{QStringLiteral("201"), QStringLiteral("Pessoal")}, {QStringLiteral("202"), QStringLiteral("Aluguel")}}},
        {QStringLiteral("Outros"), {{QStringLiteral("203"), QStringLiteral("Frete")}}}};
    for (int quitacao : {0, 1}) {
        SCOPED_TRACE(quitacao);
        std::set<QDate> meses;
        std::map<std::pair<QString, QDate>, double> somas;
        for (const Item &i : itens) {
            if (QLatin1String(i.situacao) != u"Q")
                continue;
            const QDate d = quitacao ? i.pagamento : i.vencimento;
            const QDate mes(d.year(), d.month(), 1);
            meses.insert(mes);
            double total = 0;
            for (const auto &[c, p] : pesos.at(i.numint))
                total += p;
            for (const auto &[c, p] : pesos.at(i.numint))
                somas[{c, mes}] += i.pago * p / total;
        }
        const QList<QDate> colunas(meses.begin(), meses.end());
        TPlanilhaMensalPGVencQui janela;
        janela.edtBase->setCurrentIndex(quitacao);
        {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.CriarTelaDeVisualizacao());
            auto *v = qobject_cast<TPlanilhaMensalPGVencQuiVisualizacao *>(tela.get());
            ASSERT_TRUE(v);
            QStringList titulos;
            for (int i = 0; i < v->Planilha.fieldCount(); ++i)
                titulos << v->Planilha.field(i).fieldName();
            QStringList esperados{QStringLiteral("Categoria")};
            for (const QDate &m : colunas)
                esperados << Mes(m);
            EXPECT_EQ(titulos, esperados << QString::fromUtf8("Variação"));
            EXPECT_EQ(LinhasImpressas(v->Planilha), LinhasEsperadas(colunas, blocos, somas));
        }
        QStringList objetos;
        for (int i = 0; i <= colunas.size() + 1; ++i)
            objetos << QStringLiteral("mdt%1").arg(i);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, objetos);
    }
}

} // namespace planilha_teste

namespace planilha_teste {

// The orders of the fixture and a fifth (two cost centres, one bound to a category, and an
// instalment; 2 of 5 delivered), spread by hand: per order the share K its base stands for
// among the valid items, each category's part of each cost centre over what is to pay, at the
// order's due date and at each instalment's. Each printed cell and block total equals those
// sums, for each base; the preview's figures are those of the PDF, the workbook and the print.
TEST_F(PlanilhaPorVencimentoNoBanco, MesmosValoresQueOsPedidos)
{
    if (!ModuloDados)
        return;
    for (const char *sql : {
             "insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, DATAVENC, SITPED, VALOR, PAGAR, LOCAL, PEDFOR) values "
             "(5, 7, '2026-01-02', '2026-02-05', 'A', 300, 500, '01', 'F5')",
             "insert into PEDIDOVC (NUMPED, DATAVENC, VALOR) values (5, '2026-03-05', 200)",
             "insert into PEDIDOCC (NUMPED, CONTACC, VALOR, CONTAEV) values (5, '01', 300, null), (5, '03', 200, '202')",
             "insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (5, '201', 250), (5, '203', 250)",
             "insert into Pedidoit (ID_ITEM, NUMPED, NUMREF, QTDE, Valor, IPI) values (51, 5, 1, 5, 100, 0)",
             "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO, Id_ItemPedidoIt) values (950, 1, 2, 100, 5, 51)"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    struct Item {
        double qtde, valor, ipi, entregue;
    };
    struct Centro {
        const char *centro;
        double valor;
        const char *categoria; // bound to one, or null
    };
    struct Pedido {
        QDate vencimento;
        double valor, pagar;
        std::vector<std::pair<QDate, double>> parcelas;
        std::vector<Centro> centros;
        std::vector<std::pair<const char *, double>> categorias;
        std::vector<Item> itens;
    };
    // the open orders (1, 2 and 5); 3 is closed and 4 has no valid item
    const std::vector<Pedido> pedidos{
        {D(1, 15), 400, 1000, {{D(2, 15), 600}}, {{"01", 1000, nullptr}}, {{"201", 700}, {"202", 300}}, {{10, 50, 0, 4}, {5, 90, 10, 5}}},
        {D(3, 10), 200, 200, {}, {{"02", 200, "203"}}, {}, {{2, 100, 0, 3}}},
        {D(2, 5), 300, 500, {{D(3, 5), 200}}, {{"01", 300, nullptr}, {"03", 200, "202"}}, {{"201", 250}, {"203", 250}}, {{5, 100, 0, 2}}},
    };
    ModuloDados->GravarOpcoes(QString::fromUtf8(kCategoriasDaPlanilhaPorVencimento),
                              {QStringLiteral("Compras"), QStringLiteral(" 201"), QStringLiteral(" 202"), QString(), QStringLiteral("Fretes"),
                               QStringLiteral(" 203")});
    const std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> blocos{
        {QStringLiteral("Compras"), {{QStringLiteral("201"), QStringLiteral("Pessoal")}, {QStringLiteral("202"), QStringLiteral("Aluguel")}}},
        {QStringLiteral("Fretes"), {{QStringLiteral("203"), QStringLiteral("Frete")}}}};
    for (int base : {0, 1, 2}) {
        SCOPED_TRACE(base);
        std::set<QDate> meses;
        std::map<std::pair<QString, QDate>, double> somas;
        for (const Pedido &p : pedidos) {
            double comprado = 0, naBase = 0;
            for (const Item &i : p.itens) {
                const double q = base == 0 ? i.qtde : base == 1 ? std::min(i.entregue, i.qtde) : i.entregue < i.qtde ? i.qtde - i.entregue : i.qtde;
                comprado += (i.valor + i.ipi) * i.qtde;
                naBase += (i.valor + i.ipi) * q;
            }
            const double k = naBase / comprado;
            std::vector<std::pair<QDate, double>> vencimentos{{p.vencimento, p.valor}};
            vencimentos.insert(vencimentos.end(), p.parcelas.begin(), p.parcelas.end());
            for (const auto &[data, valor] : vencimentos) {
                const QDate mes(data.year(), data.month(), 1);
                meses.insert(mes);
                for (const Centro &c : p.centros) {
                    if (c.categoria)
                        somas[{QString::fromLatin1(c.categoria), mes}] += c.valor * valor / p.pagar * k;
                    else
                        for (const auto &[categoria, v] : p.categorias)
                            somas[{QString::fromLatin1(categoria), mes}] += v * c.valor / p.pagar * valor / p.pagar * k;
                }
            }
        }
        const QList<QDate> colunas(meses.begin(), meses.end());
        TPlanilhaMensalPorVencimento janela;
        janela.edtBase->setCurrentIndex(base);
        {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.CriarTelaDeVisualizacao());
            auto *v = qobject_cast<TPlanilhaMensalPGVencQuiVisualizacao *>(tela.get());
            ASSERT_TRUE(v);
            ASSERT_EQ(v->Planilha.fieldCount(), colunas.size() + 2);
            for (int i = 0; i < colunas.size(); ++i)
                EXPECT_EQ(v->Planilha.field(1 + i).fieldName(), Mes(colunas[i]));
            EXPECT_EQ(LinhasImpressas(v->Planilha), LinhasEsperadas(colunas, blocos, somas));
        }
        QStringList objetos;
        for (int i = 0; i <= colunas.size() + 1; ++i)
            objetos << QStringLiteral("mdt%1").arg(i);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, objetos);
    }
}

} // namespace planilha_teste
