// The bank's reports on a company made by the program, to the cent: the statement's running and
// daily balances (a "C" an inflow), a cheque group as one line with the documents it settled,
// the reconciliation report's two sections, the synthetic movement leaving out an idle account,
// the analytic cash sheet's balancing box and count, and the funds bulletin's exits first and
// summary. Each window lays its report out from the same figures.
#include "../../Repositorio/reports/ItensPreparados.h"
#include "banking/movimento/RelatorioMovimentoBancario.h"
#include "banking/movimento/RelatoriosBancarios.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace relatorios_bancarios_teste {

// Checks the bank's reports from two sides: the calculating functions return figures for rows put
// into DIARIO, and the windows are filled in, laid out by Visualizar and read back through the
// names of their printed fields. The preview is read before EncerrarTelaDeVisualizacao ends it.
// The expected numbers rest on the fixture's accounts: 1 opens at 1000, 2 is active but idle, 3 is
// inactive.
class RelatoriosBancarios : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CONTA, SALDO_N, SALDO_T, Inativa, TIPOCONTA, LIMCHQESP, LIMCNTGRT) values "
                           "(1, 'Banco Um', '111-1', 1000, 1000, 'N', '1', 10, 20), (2, 'Banco Parado', '222-2', 0, 0, 'N', '1', 0, 0), "
                           "(3, 'Banco Inativo', '333-3', 0, 0, 'S', '1', 0, 0)"));
    }
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // A null ticado writes SQL NULL, which the reports treat differently from 'N'. Only the date
    // is bound; the rest is spliced in by chained arg calls, so a history must hold neither an
    // apostrophe nor a percent sign followed by a digit, which a later arg would replace.
    static void Lancar(const char *data, const char *dc, double valor, const char *historico, const char *ticado = "S", int numchq = 0,
                       int conta = 1)
    {
        // the date as the program writes it
        const QString sql = QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO, NUMCHQ) values "
                                           "(:DATA, %1, 'DEP', '%2', %3, '%4', %5, %6)")
                                .arg(conta)
                                .arg(QLatin1String(dc))
                                .arg(valor)
                                .arg(QString::fromUtf8(historico))
                                .arg(ticado ? QStringLiteral("'%1'").arg(QLatin1String(ticado)) : QStringLiteral("NULL"))
                                .arg(numchq);
        db::Params p;
        p.parseFrom(sql);
        p.byName(QStringLiteral("DATA")).setValue(QDateTime(QDate::fromString(QLatin1String(data), Qt::ISODate), QTime(0, 0)));
        ModuloDados->EmpresaAdm.execute(sql, p);
    }
    static int Ultimo() { return Valor(QStringLiteral("select max(NUMLAN) from DIARIO")).toInt(); }
    // An empty result gives an invalid QVariant, which toInt and toString turn into 0 and an empty
    // text instead of an error.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // Puts each running balance into text and adds a bar on the last line of a day, so that one
    // list comparison checks amounts, order and day breaks together.
    static QStringList Saldos(const TSecaoDeExtrato &s)
    {
        QStringList r;
        for (const auto &l : s.Linhas)
            r << QString::number(l.Saldo, 'f', 2) + (l.UltimaDoDia ? QStringLiteral("|") : QString());
        return r;
    }
};

TEST_F(RelatoriosBancarios, ExtratoSaldoCorrenteEDoDia)
{
    if (!ModuloDados)
        return;
    // Lies before the period and is worth nothing, so it is not listed and the opening balance
    // stays at 1000.
    Lancar("2026-02-27", "S", 0, "Antes");
    Lancar("2026-03-02", "E", 100, "Entrada");
    Lancar("2026-03-02", "S", 30, "Saída");
    Lancar("2026-03-02", "E", 5, "Outra");
    Lancar("2026-03-03", "C", 50, "Crédito antigo");
    // not reconciled: only in the full statement; a null mark in neither
    Lancar("2026-03-03", "S", 7, "Aberto", "N");
    Lancar("2026-03-03", "S", 9, "Sem marca", nullptr);
    const TSecaoDeExtrato conciliados = CalcularExtratoBancario(1, QDate(2026, 3, 1), QDate(2026, 3, 31), true);
    EXPECT_DOUBLE_EQ(conciliados.SaldoInicial, 1000);
    // 1000 + 100 = 1100, - 30 = 1070, + 5 = 1075, where 2 March ends, then + 50 = 1125 on the 3rd.
    // The inflows are 100 + 5 + 50 = 155, with the "C" among them.
    EXPECT_EQ(Saldos(conciliados), (QStringList{"1100.00", "1070.00", "1075.00|", "1125.00|"}));
    EXPECT_DOUBLE_EQ(conciliados.Entradas, 155);
    EXPECT_DOUBLE_EQ(conciliados.Saidas, 30);
    EXPECT_DOUBLE_EQ(conciliados.SaldoFinal, 1125);
    // An invalid end date leaves the period open. The entry marked N now joins, 1125 - 7 = 1118,
    // while the 9 without a mark stays out; counting it would give 1109 and a sixth line.
    const TSecaoDeExtrato todos = CalcularExtratoBancario(1, QDate(2026, 3, 1), QDate(), false);
    EXPECT_EQ(Saldos(todos).last(), QStringLiteral("1118.00|"));
    EXPECT_EQ(todos.Linhas.size(), 5u);
    // no entry: opening and closing alike
    const TSecaoDeExtrato vazio = CalcularExtratoBancario(1, QDate(2026, 4, 1), QDate(2026, 4, 30), true);
    EXPECT_TRUE(vazio.Linhas.empty());
    // March's closing balance is carried over as April's opening, although the period itself has
    // no lines.
    EXPECT_DOUBLE_EQ(vazio.SaldoFinal, 1125);
    EXPECT_DOUBLE_EQ(vazio.SaldoInicial, vazio.SaldoFinal);

    // the window lays it out from the same lines, the day's balance on a line of its own
    TExtratoBancario janela;
    janela.edtConta->setText(QStringLiteral("1"));
    janela.edtDataInicial->setDate(QDate(2026, 3, 1));
    janela.edtDataFinal->setDate(QDate(2026, 3, 31));
    TVisualizacaoDeRelatorio *v = janela.Visualizar();
    ASSERT_NE(v, nullptr);
    // The printed figures follow the Brazilian format, so the 1075 calculated above is looked for
    // as 1.075,00.
    const QStringList saldos = testsupport::textos(v->Preparado(), QStringLiteral("detSaldo"));
    EXPECT_TRUE(saldos.contains(QStringLiteral("1.075,00")));
    EXPECT_TRUE(testsupport::textos(v->Preparado(), QStringLiteral("detHistorico")).contains(QStringLiteral("Saldo do dia 02/03/2026")));
    janela.EncerrarTelaDeVisualizacao();
    // an account code that is not a number is refused
    janela.edtConta->setText(QStringLiteral("x"));
    EXPECT_ANY_THROW(janela.Visualizar());
}

TEST_F(RelatoriosBancarios, ChequeAgrupadoComOsDocumentosQuitados)
{
    if (!ModuloDados)
        return;
    Sql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (50, 'Fornecedor Cinco')"));
    // The cheque's first entry is dated a day after its second, so that the order of writing and
    // the order of dates can be told apart in the group's line.
    Lancar("2026-03-05", "S", 10, "Primeiro", "S", 77);
    const int a = Ultimo();
    Lancar("2026-03-04", "S", 20, "Segundo", "S", 77);
    const int b = Ultimo();
    Lancar("2026-03-06", "S", 30, "", "S");
    const int c = Ultimo();
    // The last two documents share one entry, hence %3 twice. Null series and histories are
    // included to show that the texts simply leave them out.
    Sql(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, SERDOC, FORNECEDOR, HISTORICO, NUMLANBCO) values "
                       "('NF', 10, '1', 50, 'Compra', %1), ('DUP', 11, NULL, 50, NULL, %2), ('NF', 12, NULL, 50, 'Luz', %3), "
                       "('REC', 13, NULL, 50, 'Água', %3)")
            .arg(a)
            .arg(b)
            .arg(c));
    const TSecaoDeExtrato s = CalcularExtratoBancario(1, QDate(2026, 3, 1), QDate(2026, 3, 31), true);
    // Three entries make two lines: the two of cheque 77 become one, and the entry without a
    // cheque number stays alone.
    ASSERT_EQ(s.Linhas.size(), 2u);
    const TLinhaDeExtratoBancario &g = s.Linhas[0];
    // The group stands for several entries and so has no number of its own; its documents are
    // found through Numchq. It takes the earliest date, 4 March, the sum 10 + 20 = 30, and the
    // history of the entry written first, not of the earliest one.
    EXPECT_EQ(g.Numlan, 0);
    EXPECT_EQ(g.Data, QDate(2026, 3, 4));
    EXPECT_DOUBLE_EQ(g.Valor, 30);
    EXPECT_EQ(g.Historico, QStringLiteral("Primeiro e outros..."));
    const QStringList textos = TextosDeQuitacao(g.Numlan, g.Numchq, false);
    // The document's own number is part of the text, so it is read from the table instead of being
    // assumed.
    const int numint = Valor(QStringLiteral("select NUMINT from DOCPAG where NUMDOC = 10")).toInt();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0], QString::fromUtf8("NF 10 1 nºi %1 a Fornecedor Cinco (50) Compra").arg(numint));
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("DUP 11 ")));
    // with the account line the statement prints
    EXPECT_EQ(TextosDeQuitacao(a, 0, true).value(0), QString::fromUtf8("NF 10 1 nºi %1 a Fornecedor Cinco (50)\r\nConta: Compra").arg(numint));
    // an empty history that paid two documents
    EXPECT_EQ(MontarHistoricoLancamento(c, 0).count(QStringLiteral("; ")), 1);

    TExtratoBancario janela;
    janela.edtConta->setText(QStringLiteral("1"));
    janela.edtDataInicial->setDate(QDate(2026, 3, 1));
    janela.edtDataFinal->setDate(QDate(2026, 3, 31));
    TVisualizacaoDeRelatorio *v = janela.Visualizar();
    ASSERT_NE(v, nullptr);
    // the empty history of the entry that paid two documents: "Pagamento ", a space, the first, ";", a line break, the second
    const QString historicos = testsupport::textos(v->Preparado(), QStringLiteral("detHistorico")).join(u'|');
    // Document 12 is the third row of the insert above, so its number is that of document 10 plus
    // 2, provided the rows of one insert are numbered consecutively.
    EXPECT_TRUE(historicos.contains(QString::fromUtf8("Pagamento  NF 12 nºi %1 a Fornecedor Cinco (50)\r\nConta: Luz;\nREC 13 ").arg(numint + 2)))
        << historicos.toStdString();
    janela.EncerrarTelaDeVisualizacao();
}

// The statement's texts come from the database: each entry alone carries the means of its
// settlement (ObterFormaDeQuitação), each settled document its categories and cost centres
// (MontarHistoricoCatCC) after its account line; a cheque group has no means of its own and
// lists the documents of all its entries, also one outside the period.
TEST_F(RelatoriosBancarios, ExtratoComFormaECategoriasDoBanco)
{
    if (!ModuloDados)
        return;
    Sql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (51, 'Cliente Um')"));
    Lancar("2026-03-05", "E", 100, "Venda");
    const int venda = Ultimo();
    Lancar("2026-03-06", "S", 10, "Grupo A", "S", 88);
    const int a = Ultimo();
    // Falls outside the statement's period but shares cheque 88, so its document DUP 31 still has
    // to appear on the group's line.
    Lancar("2026-04-02", "S", 20, "Grupo B", "S", 88);
    const int b = Ultimo();
    Lancar("2026-03-07", "E", 5, "Sem documento");
    Sql(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, CLIENTE, HISTORICO, OBSERVACAO, NUMLANBCO, FormaDePagamento) values "
                       "('NF', 20, 51, 'Venda', 'entregue', %1, 'Pix')").arg(venda));
    const int numint = Valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    Sql(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '1.01', 60), (%1, '1.02', 40)").arg(numint));
    Sql(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, VALOR) values (%1, '01', 100)").arg(numint));
    Sql(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, FORNECEDOR, NUMLANBCO, FormaDePagamento) values ('DUP', 30, 51, %1, 'Cheque'), "
                       "('DUP', 31, 51, %2, 'Cheque')").arg(a).arg(b));
    // Asks the database directly, so that the statement's text can be compared with the function's
    // own answer as well as with a literal.
    const auto doBanco = [](const QString &expressao) { return Valor(QStringLiteral("select ") + expressao).toString(); };

    const TSecaoDeExtrato s = ExtratoBancarioComHistoricos(1, QDate(2026, 3, 1), QDate(2026, 3, 31), true);
    // One line for the sale, one for the group and one for the entry without documents, in order
    // of date.
    ASSERT_EQ(s.Linhas.size(), 3u);
    const TLinhaDeExtratoBancario &l = s.Linhas[0];
    EXPECT_EQ(l.Forma, QStringLiteral("Pix"));
    EXPECT_EQ(l.Forma, doBanco(QString::fromUtf8("dbo.ObterFormaDeQuitação(%1)").arg(venda)));
    const QString categorias = doBanco(QStringLiteral("dbo.MontarHistoricoCatCC('DOCREC', %1)").arg(numint));
    EXPECT_EQ(categorias, QStringLiteral("Categorias: 1.01 = 60,00; 1.02 = 40,00. Centros de custo: 01 = 100,00"));
    // The text is built from the entry's own history, a blank, the document, and on a new line
    // "Conta: " with the document's history and remark joined by a semicolon. The categories
    // follow after a full stop.
    EXPECT_EQ(l.Historico, QString::fromUtf8("Venda NF 20 nºi %1 de Cliente Um (51)\r\nConta: Venda; entregue. ").arg(numint) + categorias);
    const TLinhaDeExtratoBancario &g = s.Linhas[1];
    EXPECT_EQ(g.Numlan, 0);
    EXPECT_TRUE(g.Forma.isEmpty());
    EXPECT_TRUE(g.Historico.contains(QStringLiteral("DUP 30 ")) && g.Historico.contains(QStringLiteral("DUP 31 "))) << g.Historico.toStdString();
    EXPECT_EQ(s.Linhas[2].Historico, QStringLiteral("Sem documento"));
    // the same texts one entry at a time
    EXPECT_EQ(TextosDeQuitacao(venda, 0, true).value(0), l.Historico.mid(6));

    // the data form carries the means for a stored model
    TExtratoBancario janela;
    janela.edtConta->setText(QStringLiteral("1"));
    janela.edtDataInicial->setDate(QDate(2026, 3, 1));
    janela.edtDataFinal->setDate(QDate(2026, 3, 31));
    // The dataset with the lines belongs to the bank's own preview class, so the general pointer
    // has to be cast; a null here means another kind of preview came back.
    auto *v = qobject_cast<TVisualizacaoBancaria *>(janela.Visualizar());
    ASSERT_NE(v, nullptr);
    QStringList formas;
    // The dataset also holds rows of other kinds. Those with Tipo 0 are the entries, three as in
    // the calculated statement, and only the sale has a form of payment.
    for (v->Linhas.first(); !v->Linhas.eof(); v->Linhas.next())
        if (v->Linhas.fieldByName(QStringLiteral("Tipo")).asInteger() == 0)
            formas << v->Linhas.fieldByName(QStringLiteral("Forma")).asString();
    EXPECT_EQ(formas, (QStringList{QStringLiteral("Pix"), QString(), QString()}));
    janela.EncerrarTelaDeVisualizacao();
}

TEST_F(RelatoriosBancarios, ConciliacaoDuasSecoes)
{
    if (!ModuloDados)
        return;
    Lancar("2026-03-02", "E", 100, "Conciliado");
    Lancar("2026-03-03", "C", 50, "Antigo");
    Lancar("2026-03-01", "S", 40, "Aberto antes", "N");
    Lancar("2026-03-10", "S", 15, "Aberto depois", "N");
    Lancar("2026-03-10", "S", 99, "Sem marca", nullptr);
    struct Caso {
        QDate ateNaoConciliados;
        int naoConciliados;
        double saldoFinal;
    };
    // Both sections form one chain: the reconciled one ends at 1000 + 100 + 50 = 1150 and the open
    // one starts there. Up to 1 March only the 40 is open, which gives 1110; up to 31 March the 15
    // joins, 1095. The 99 without a mark appears in neither section.
    for (const Caso &c : {Caso{QDate(2026, 3, 1), 1, 1110}, Caso{QDate(2026, 3, 31), 2, 1095}}) {
        const TRelatorioDeConciliacaoCalculado r = CalcularRelatorioConciliacao(1, QDate(2026, 3, 1), QDate(2026, 3, 31), c.ateNaoConciliados);
        EXPECT_DOUBLE_EQ(r.Conciliados.SaldoInicial, 1000);
        EXPECT_EQ(Saldos(r.Conciliados), (QStringList{"1100.00|", "1150.00|"}));
        EXPECT_DOUBLE_EQ(r.NaoConciliados.SaldoInicial, 1150);
        EXPECT_EQ(r.NaoConciliados.Linhas.size(), size_t(c.naoConciliados));
        EXPECT_DOUBLE_EQ(r.NaoConciliados.SaldoFinal, c.saldoFinal);
    }
    TRelatorioConciliacao janela;
    janela.edtConta->setText(QStringLiteral("1"));
    janela.edtDataInicial->setDate(QDate(2026, 3, 1));
    janela.edtDataFinal->setDate(QDate(2026, 3, 31));
    // Extends the open entries to the final date, so the second case's 1.095,00 is expected in
    // print.
    janela.cbxNaoConciliadosAteDataFinal->setChecked(true);
    TVisualizacaoDeRelatorio *v = janela.Visualizar();
    ASSERT_NE(v, nullptr);
    const QStringList historicos = testsupport::textos(v->Preparado(), QStringLiteral("detHistorico"));
    EXPECT_TRUE(historicos.contains(QString::fromUtf8("Documentos não conciliados")));
    EXPECT_TRUE(testsupport::textos(v->Preparado(), QStringLiteral("detSaldo")).contains(QStringLiteral("1.095,00")));
    janela.EncerrarTelaDeVisualizacao();
}

TEST_F(RelatoriosBancarios, MovimentoSinteticoEAnalitico)
{
    if (!ModuloDados)
        return;
    Lancar("2026-03-02", "E", 500, "Entrada", "N");
    Lancar("2026-03-03", "S", 200, "Saída", "N");
    Lancar("2026-04-01", "S", 1, "Depois", "N");
    // With false, entries count whether reconciled or not: 1000 + 500 - 200 = 1300. The entry of 1
    // April is past the period, and account 2, without balance or movement, is not listed.
    const TMovimentoSintetico m = CalcularMovimentoSintetico(QDate(2026, 3, 1), QDate(2026, 3, 31), false);
    ASSERT_EQ(m.Contas.size(), 1u);
    EXPECT_EQ(m.Contas[0].Conta, 1);
    EXPECT_DOUBLE_EQ(m.Contas[0].SaldoFinal, 1300);
    EXPECT_DOUBLE_EQ(m.SaldoInicial, 1000);
    EXPECT_DOUBLE_EQ(m.Entradas, 500);
    EXPECT_DOUBLE_EQ(m.Saidas, 200);
    EXPECT_DOUBLE_EQ(m.SaldoFinal, 1300);
    // only reconciled entries with "Conciliados"
    const TMovimentoSintetico c = CalcularMovimentoSintetico(QDate(2026, 3, 1), QDate(2026, 3, 31), true);
    // Both March entries are marked N, so nothing moves the opening balance.
    EXPECT_DOUBLE_EQ(c.SaldoFinal, 1000);

    // the cash sheet: previous 1000, E 300, S 50
    Lancar("2026-03-20", "E", 300, "Recebimento");
    Lancar("2026-03-20", "S", 50, "Tarifa");
    const TMovimentoAnalitico a = CalcularMovimentoAnalitico(1, QDate(2026, 3, 20), 10, 20, 30, 0);
    // The opening 1000 plus the 500 and less the 200 written above; the sheet counts them although
    // they are not reconciled.
    const double anterior = 1300;
    EXPECT_DOUBLE_EQ(a.SaldoAnterior, anterior);
    EXPECT_DOUBLE_EQ(a.SaldoAtual, anterior + 250);
    // The box balances because each side takes in one balance: the previous 1300 + 300 = 1600 on
    // the inflow side, and the 50 paid out plus the closing 1550 = 1600 on the other.
    EXPECT_DOUBLE_EQ(a.TotalEntradas, anterior + 300);
    EXPECT_DOUBLE_EQ(a.TotalSaidas, a.TotalEntradas);
    // The last four arguments are amounts counted by hand: 10 + 20 + 30 + 0. They do not enter the
    // balances.
    EXPECT_DOUBLE_EQ(a.TotalContado, 60);
    ASSERT_EQ(a.Linhas.size(), 2u);
    EXPECT_EQ(a.Linhas[0].Historico, QStringLiteral("Recebimento"));

    TMovimentoBancoPeriodo sintetico;
    sintetico.edtDataDe->setDate(QDate(2026, 3, 1));
    sintetico.edtDataAte->setDate(QDate(2026, 3, 19));
    TVisualizacaoDeRelatorio *v = sintetico.Visualizar();
    ASSERT_NE(v, nullptr);
    // The period stops on the 19th, before the cash sheet's entries. The figure comes twice, for
    // the account and for the total, which are equal with a single account listed.
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("detSaldoFinal")), (QStringList{"1.300,00", "1.300,00"}));
    sintetico.EncerrarTelaDeVisualizacao();

    TRelatorioMovimentoDeCaixa analitico;
    analitico.edtConta->setText(QStringLiteral("1"));
    analitico.edtData->setDate(QDate(2026, 3, 20));
    analitico.edtVales->setText(QStringLiteral("10,00"));
    analitico.edtDinheiro->setText(QStringLiteral("20,00"));
    analitico.edtCheques->setText(QStringLiteral("30,00"));
    v = analitico.Visualizar();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("valTotalContado")), QStringList{QStringLiteral("R$ 60,00")});
    // 1300 + 300 - 50, the same closing balance as the function's, here without a currency sign.
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("saiSaldoatual")), QStringList{QStringLiteral("1.550,00")});
    analitico.EncerrarTelaDeVisualizacao();
}

TEST_F(RelatoriosBancarios, BoletimSaidasPrimeiroEResumo)
{
    if (!ModuloDados)
        return;
    Sql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (60, 'Fornecedor Seis')"));
    Lancar("2026-03-09", "E", 0, "Véspera");
    // The inflow is written first, so finding it last in the account's lines shows that the
    // bulletin puts the exits ahead.
    Lancar("2026-03-10", "E", 100, "Entrada");
    Lancar("2026-03-10", "S", 50, "Tarifa");
    const int tarifa = Ultimo();
    Lancar("2026-03-10", "S", 20, "Saída");
    // two identical rows of one cheque group: one line with both
    Lancar("2026-03-11", "S", 5, "Cheque", "S", 9);
    Lancar("2026-03-11", "S", 6, "Cheque", "S", 9);
    Sql(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, FORNECEDOR, NUMLANBCO) values ('NF', 21, 60, %1)").arg(tarifa));
    const TBoletimCalculado b = CalcularBoletimFundosBancarios(QDate(2026, 3, 10), false);
    // The detail covers all three accounts, the inactive one included, whereas the summary further
    // down has only two.
    ASSERT_EQ(b.Contas.size(), 3u);
    const TContaDoBoletim &um = b.Contas[0];
    ASSERT_EQ(um.Linhas.size(), 3u);
    EXPECT_DOUBLE_EQ(um.Linhas[0].Saida, 50);
    EXPECT_DOUBLE_EQ(um.Linhas[1].Saida, 20);
    EXPECT_DOUBLE_EQ(um.Linhas[2].Entrada, 100);
    // The document follows the entry's history without a blank between them, unlike the statement,
    // which separates the two.
    EXPECT_TRUE(um.Linhas[0].Historico.startsWith(QStringLiteral("TarifaNF 21 ")));
    EXPECT_DOUBLE_EQ(um.Entradas, 100);
    EXPECT_DOUBLE_EQ(um.Saidas, 70);
    // the summary: the idle active account too, never the inactive one
    ASSERT_EQ(b.Resumo.size(), 2u);
    EXPECT_DOUBLE_EQ(b.Resumo[0].SaldoAnterior, 1000);
    // 1000 + 100 - 50 - 20 = 1030.
    EXPECT_DOUBLE_EQ(b.Resumo[0].SaldoAtual, 1030);
    EXPECT_EQ(b.Resumo[1].Banco, 2);
    // Passing true shortens the summary to one account; a list of codes does the same by naming
    // the accounts to keep.
    EXPECT_EQ(CalcularBoletimFundosBancarios(QDate(2026, 3, 10), true).Resumo.size(), 1u);
    EXPECT_EQ(CalcularBoletimFundosBancarios(QDate(2026, 3, 10), false, QList<int>{2}).Resumo.size(), 1u);
    const TBoletimCalculado grupo = CalcularBoletimFundosBancarios(QDate(2026, 3, 11), true);
    ASSERT_EQ(grupo.Contas[0].Linhas.size(), 1u);
    // The two rows share text and cheque but not value: they have to be added up, 5 + 6 = 11, and
    // not dropped as repeats.
    EXPECT_DOUBLE_EQ(grupo.Contas[0].Linhas[0].Saida, 11);

    TRelatorioBoletimFundosBancarios janela;
    janela.edtData->setDate(QDate(2026, 3, 10));
    TVisualizacaoDeRelatorio *v = janela.Visualizar();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("resSaldoAtual")).value(0), QStringLiteral("1.030,00"));
    janela.EncerrarTelaDeVisualizacao();
}

// The options' filter over the account fields narrows the synthetic movement and both pages of
// the bulletin; "Ignorar filtro" and a filter matching no account behave as they read.
TEST_F(RelatoriosBancarios, FiltroDeContasNoSinteticoENoBoletim)
{
    if (!ModuloDados)
        return;
    // Gives account 2 a balance, so that it is no longer left out of the synthetic movement as
    // idle.
    Sql(QStringLiteral("update CONTA set SALDO_N = 300, SALDO_T = 300 where CODCONTA = 2"));
    Lancar("2026-03-10", "E", 100, "Entrada");
    Lancar("2026-03-10", "S", 40, "Tarifa", "S", 0, 2);

    TMovimentoBancoPeriodo sintetico;
    sintetico.edtDataDe->setDate(QDate(2026, 3, 1));
    sintetico.edtDataAte->setDate(QDate(2026, 3, 31));
    EXPECT_FALSE(sintetico.memFiltro->isHidden());
    // Sets both controls on each call and closes the preview afterwards, so one window serves all
    // the cases. The word "nada" marks a missing preview, which an empty list could be mistaken
    // for.
    const auto contasDoSintetico = [&](const QString &filtro, bool ignorar) {
        sintetico.memFiltro->setPlainText(filtro);
        sintetico.cbxIgnorarFiltro->setChecked(ignorar);
        TVisualizacaoDeRelatorio *v = sintetico.Visualizar();
        QStringList r = v ? testsupport::textos(v->Preparado(), QStringLiteral("detConta")) : QStringList{QStringLiteral("nada")};
        sintetico.EncerrarTelaDeVisualizacao();
        return r;
    };
    // The empty text at the end is the total's line, which has no account.
    EXPECT_EQ(contasDoSintetico(QString::fromUtf8("Código: 2"), false), (QStringList{"2", ""}));
    // The filter's text stays in place and only the mark disables it. Account 2 is expected before
    // account 1, so the order is not that of the codes.
    EXPECT_EQ(contasDoSintetico(QString::fromUtf8("Código: 2"), true), (QStringList{"2", "1", ""}));
    EXPECT_EQ(contasDoSintetico(QString::fromUtf8("Código: 1:2\nInativa: N"), false), (QStringList{"2", "1", ""}));
    // An empty list is not the same as leaving the argument out: without it the accounts are not
    // filtered at all.
    EXPECT_EQ(CalcularMovimentoSintetico(QDate(2026, 3, 1), QDate(2026, 3, 31), false, QList<int>{}).Contas.size(), 0u)
        << "a filter matching no account lists none";

    TRelatorioBoletimFundosBancarios boletim;
    boletim.edtData->setDate(QDate(2026, 3, 10));
    // The bulletin's filter names the account's code "Banco", where the synthetic movement's
    // window calls it "Código".
    boletim.memFiltro->setPlainText(QStringLiteral("Banco: 2"));
    TVisualizacaoDeRelatorio *v = boletim.Visualizar();
    ASSERT_NE(v, nullptr);
    // The 300 given above less the fee of 40. A single value means that account 1 is gone from the
    // summary, and the checks below show the same for the detail.
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("resSaldoAtual")), QStringList{QStringLiteral("260,00")});
    const QStringList historicos = testsupport::textos(v->Preparado(), QStringLiteral("detHistorico"));
    EXPECT_TRUE(historicos.contains(QStringLiteral("Tarifa"))) << historicos.join(u'|').toStdString();
    EXPECT_FALSE(historicos.contains(QStringLiteral("Entrada"))) << historicos.join(u'|').toStdString();
    boletim.EncerrarTelaDeVisualizacao();
}

} // namespace relatorios_bancarios_teste

namespace relatorios_bancarios_teste {

// The movement listing: the framework's filter and order over the entries, one header per
// account with its bank name, each entry's document, marks and value.
TEST_F(RelatoriosBancarios, ListagemDoMovimentoPorConta)
{
    if (!ModuloDados)
        return;
    Lancar("2026-03-05", "E", 100, "Segunda", "S");
    Lancar("2026-03-02", "S", 30, "Primeira", "S");
    Lancar("2026-03-03", "S", 7, "Aberta", "N");
    Lancar("2026-03-04", "E", 5, "Outra conta", "S", 0, 2);
    TRelatorioMovimentoBancario janela;
    janela.memFiltro->setPlainText(QStringLiteral("TICADO: S"));
    // The field is found by its text, so its position in the list does not matter. Checking it
    // puts the listing in order of account, which the headers expected below depend on.
    for (int i = 0; i < janela.clbCampos->count(); ++i)
        if (janela.clbCampos->item(i)->text() == u"CODCONTA")
            janela.clbCampos->item(i)->setCheckState(Qt::Checked);
    TVisualizacaoDeRelatorio *v = janela.Visualizar();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("memConta")),
              (QStringList{QStringLiteral("Conta: 1 Banco Um"), QStringLiteral("Conta: 2 Banco Parado")}));
    QStringList historicos = testsupport::textos(v->Preparado(), QStringLiteral("detHISTORICO"));
    ASSERT_EQ(historicos.size(), 3);
    // Taken off before sorting: the entry of account 2 has to come last, while the order inside
    // account 1 is left open and evened out by the sort.
    EXPECT_EQ(historicos.takeLast(), QStringLiteral("Outra conta"));
    historicos.sort();
    EXPECT_EQ(historicos, (QStringList{QStringLiteral("Primeira"), QStringLiteral("Segunda")})) << "the open entry is left out";
    EXPECT_EQ(testsupport::textos(v->Preparado(), QStringLiteral("detDOCUMENTO")).value(0), QStringLiteral("DEP"));
    QStringList valores = testsupport::textos(v->Preparado(), QStringLiteral("detVALOR"));
    valores.sort();
    // The values are sorted as text, which is why 100,00 comes before 30,00 and 5,00. The 7 of the
    // open entry is missing here too.
    EXPECT_EQ(valores, (QStringList{QStringLiteral("100,00"), QStringLiteral("30,00"), QStringLiteral("5,00")}));
    janela.EncerrarTelaDeVisualizacao();
}

} // namespace relatorios_bancarios_teste
