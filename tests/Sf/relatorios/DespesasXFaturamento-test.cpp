// "Fluxo de Caixa - Despesas X Faturamento" on a real company: expenses split over categories,
// settled, pending and out of the period, billing, receipts and defaults; a forecast left out of
// the billing. The lines equal sums the test makes of the fixture, month by month.
#include "Sf/relatorios/DespesasXFaturamento.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <cmath>

using namespace sf;

namespace despesas_teste {

struct Parte {
    const char *categoria;
    double valor;
};
struct Documento {
    bool receber;
    int numint;
    const char *tipo, *situacao;
    QDate emissao, vencimento, pagamento;
    double valor;
    std::vector<Parte> partes;
};

QDate D(int m, int d) { return QDate(2026, m, d); }

const std::vector<Documento> kDocumentos{
    {false, 901, "Comum", "Q", D(1, 2), D(1, 20), D(1, 25), 100, {{"201", 100}}},
    {false, 902, "Comum", "Q", D(1, 2), D(3, 1), D(3, 5), 50, {{"201", 30}, {"202", 20}}},
    {false, 903, "Comum", "P", D(1, 2), D(2, 10), {}, 70, {{"202", 70}}},
    {false, 904, "Comum", "Q", D(1, 2), D(3, 1), D(3, 15), 999, {{"201", 999}}},
    {true, 801, "Comum", "Q", D(1, 16), D(2, 1), D(2, 10), 400, {{"101", 400}}},
    {true, 802, "Comum", "P", D(2, 1), D(3, 1), {}, 200, {{"101", 200}}},
    {true, 803, "Previsão", "P", D(1, 20), D(2, 20), {}, 300, {{"101", 300}}},
};

class DespesasXFaturamentoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        auto &e = ModuloDados->Empresa;
        e.execute(QStringLiteral("update PEMPRESA set MASCEVENTO = 'X.XX'"));
        e.execute(QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('101', 'Vendas'), "
                                    "('2', 'Despesas'), ('201', 'Pessoal'), ('202', 'Aluguel')"));
        for (const Documento &d : kDocumentos) {
            const QString t = d.receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
            db::Dataset ins;
            ins.setConnection(&e);
            ins.setSql(QStringLiteral("insert into %1 (NUMINT, Tipo, %2, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) "
                                      "values (:N, :T, 7, :E, :V, :VAL, :S, :P, :VP)")
                           .arg(t, d.receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")));
            ins.paramByName(QStringLiteral("N")).setValue(d.numint);
            ins.paramByName(QStringLiteral("T")).setValue(QString::fromUtf8(d.tipo));
            ins.paramByName(QStringLiteral("E")).setValue(QDateTime(d.emissao, QTime()));
            ins.paramByName(QStringLiteral("V")).setValue(QDateTime(d.vencimento, QTime()));
            ins.paramByName(QStringLiteral("VAL")).setValue(d.valor);
            ins.paramByName(QStringLiteral("S")).setValue(QString::fromLatin1(d.situacao));
            ins.paramByName(QStringLiteral("P")).setValue(d.pagamento.isValid() ? QVariant(QDateTime(d.pagamento, QTime(14, 0))) : QVariant());
            ins.paramByName(QStringLiteral("VP")).setValue(d.pagamento.isValid() ? QVariant(d.valor) : QVariant());
            ins.execSQL();
            for (const Parte &p : d.partes) {
                db::Dataset cc;
                cc.setConnection(&e);
                cc.setSql(QStringLiteral("insert into %1CC (NUMDOC, CONTAEV, CONTACC, VALOR) values (:N, :E, '01', :V)").arg(t));
                cc.paramByName(QStringLiteral("N")).setValue(d.numint);
                cc.paramByName(QStringLiteral("E")).setValue(QString::fromLatin1(p.categoria));
                cc.paramByName(QStringLiteral("V")).setValue(p.valor);
                cc.execSQL();
            }
        }
    }

    // The fixture's sum in a month: the rows of one side and category prefix that `conta` takes,
    // dated by the date it gives.
    template <typename Conta>
    static double Soma(bool receber, const QString &prefixo, const QDate &mes, const QDate &de, const QDate &ate, Conta conta)
    {
        double s = 0;
        for (const Documento &d : kDocumentos) {
            if (d.receber != receber)
                continue;
            const QDate dia = conta(d);
            if (!dia.isValid() || dia < de || dia > ate || dia.year() != mes.year() || dia.month() != mes.month())
                continue;
            for (const Parte &p : d.partes)
                if (QString::fromLatin1(p.categoria).startsWith(prefixo))
                    s += p.valor;
        }
        return s;
    }
};

TEST(DespesasXFaturamento, NiveisEMesesInteiros)
{
    for (const auto &[nivel, comprimento] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 6}, std::pair{5, 6}})
        EXPECT_EQ(ComprimentoDoNivel(QStringLiteral("X.XX.XXX"), nivel), comprimento) << nivel;
    EXPECT_EQ(MesesDoPeriodo(D(1, 15), D(3, 10)), (QList<QDate>{D(1, 1), D(2, 1), D(3, 1)}));
    EXPECT_EQ(MesesDoPeriodo(D(1, 31), D(2, 28)), (QList<QDate>{D(1, 1), D(2, 1)}));
    EXPECT_TRUE(MesesDoPeriodo(D(3, 1), D(2, 1)).isEmpty());
    // the three modes' six statements: the expenses settled by payment, pending by due date,
    // forecasts by either; receipts always settled; billing never of forecasts but in forecast mode
    for (int c = 0; c < kConsultasDoModo; ++c)
        for (ModoDespesas m : {ModoDespesas::Quitados, ModoDespesas::Pendentes, ModoDespesas::Previsoes})
            EXPECT_EQ(QLatin1String(ConsultaDoModo(m, c).Fluxo), c < 3 ? u"-" : u"+");
    EXPECT_STREQ(ConsultaDoModo(ModoDespesas::Pendentes, 1).Situacao, "P");
    EXPECT_STREQ(ConsultaDoModo(ModoDespesas::Previsoes, 1).Situacao, "");
    EXPECT_STREQ(ConsultaDoModo(ModoDespesas::Previsoes, 4).Situacao, "Q");
}

// 15/01 to 10/03 has three columns, February's expenses 0; each category line, "Faturamento",
// "Recebimento", "Inadimplência" and "Totais" equal the fixture's sums; the shares of the billing.
TEST_F(DespesasXFaturamentoNoBanco, LinhasIguaisAsSomas)
{
    if (!ModuloDados)
        return;
    const QDate de = D(1, 15), ate = D(3, 10);
    for (ModoDespesas modo : {ModoDespesas::Quitados, ModoDespesas::Pendentes}) {
        SCOPED_TRACE(int(modo));
        TOpcoesDespesas o;
        o.DataInicial = de;
        o.DataFinal = ate;
        o.Modo = modo;
        o.Nivel = 3;
        const TDespesasXFaturamento r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
        ASSERT_EQ(r.Meses.size(), 3);
        const bool quitados = modo == ModoDespesas::Quitados;
        const auto despesa = [&](const Documento &d) {
            return quitados ? (QLatin1String(d.situacao) == u"Q" ? d.pagamento : QDate()) : (QLatin1String(d.situacao) == u"P" ? d.vencimento : QDate());
        };
        const auto faturado = [](const Documento &d) { return QLatin1String(d.tipo) == u"Comum" ? d.emissao : QDate(); };
        const auto recebido = [&](const Documento &d) { return QLatin1String(d.situacao) == u"Q" ? (quitados ? d.pagamento : d.vencimento) : QDate(); };
        const auto atrasado = [](const Documento &d) { return QLatin1String(d.situacao) == u"P" && QLatin1String(d.tipo) == u"Comum" ? d.vencimento : QDate(); };
        double faturamento = 0;
        for (const QDate &m : r.Meses)
            faturamento += Soma(true, QString(), m, de, ate, faturado);
        ASSERT_EQ(r.Categorias.size(), quitados ? 2u : 1u);
        for (const TLinhaDespesas &l : r.Categorias) {
            double total = 0;
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(l.Meses[i], Soma(false, l.Codigo, r.Meses[i], de, ate, despesa), 0.001) << l.Codigo.toStdString() << i;
                total += l.Meses[i];
            }
            EXPECT_NEAR(l.Total, total, 0.001);
            EXPECT_NEAR(l.Percentual, total * 100 / faturamento, 0.001);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(r.Faturamento.Meses[i], Soma(true, QString(), r.Meses[i], de, ate, faturado), 0.001) << i;
            EXPECT_NEAR(r.Recebimento.Meses[i], Soma(true, QString(), r.Meses[i], de, ate, recebido), 0.001) << i;
            EXPECT_NEAR(r.Inadimplencia.Meses[i], Soma(true, QString(), r.Meses[i], de, ate, atrasado), 0.001) << i;
            EXPECT_NEAR(r.Totais.Meses[i], Soma(false, QString(), r.Meses[i], de, ate, despesa), 0.001) << i;
        }
        EXPECT_NEAR(r.Faturamento.Total, faturamento, 0.001);
        if (quitados) {
            // nothing was paid in February: its column is 0 on every expense line
            EXPECT_EQ(r.Totais.Meses[1], 0);
            EXPECT_NEAR(r.Totais.Total, 150, 0.001);
        }
    }
}

// A period without billing gives shares of 0, not a division by 0; a currency of no value gives
// amounts of 0; the level alone, or with the levels above.
TEST_F(DespesasXFaturamentoNoBanco, DivisoresZeroENiveis)
{
    if (!ModuloDados)
        return;
    TOpcoesDespesas o;
    o.DataInicial = D(3, 2);
    o.DataFinal = D(3, 10);
    o.Nivel = 3;
    TDespesasXFaturamento r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    EXPECT_EQ(r.Faturamento.Total, 0);
    EXPECT_NEAR(r.Totais.Total, 50, 0.001);
    EXPECT_EQ(r.Totais.Percentual, 0);
    for (const TLinhaDespesas &l : r.Categorias)
        EXPECT_EQ(l.Percentual, 0);
    o.ValorMoeda = 0;
    r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    EXPECT_EQ(r.Totais.Total, 0);
    o.ValorMoeda = 1;
    o.Nivel = 1;
    r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    ASSERT_EQ(r.Categorias.size(), 1u);
    EXPECT_EQ(r.Categorias[0].Codigo, QStringLiteral("2"));
    EXPECT_NEAR(r.Categorias[0].Total, 50, 0.001);
    o.Nivel = 3;
    o.NiveisSuperiores = true;
    r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    EXPECT_EQ(r.Categorias.size(), 3u);
}

} // namespace despesas_teste
