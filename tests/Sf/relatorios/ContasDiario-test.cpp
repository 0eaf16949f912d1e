// "Relatório financeiro diário" on a real company: documents and instalments of both sides in
// every situation, one of 0, one written off on its situation date. The lines listed and the
// totals printed equal what the test picks and sums of the fixture; the filter's typed value
// stays as typed on the receivable side.
#include "Sf/relatorios/ContasDiario.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "support/ModeloGuardado.h"
#include "support/PreviaPdfEPlanilha.h"
#include "Sf/relatorios/FormaDosRelatorios.h"
#include "Repositorio/core/Personalizacao.h"
#include <QSet>

#include <QDateEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <set>

using namespace sf;

namespace contas_diario_teste {

// One row of the fixture, a document or, with `parcela`, one instalment of the document with the
// same `numint`. An invalid date means the column is stored as null, and `pago` counts only when
// `pagamento` is valid. `historico` reaches the database for documents only, since the instalment
// insert has no such column.
struct Linha {
    bool receber, parcela;
    int numint;
    const char *situacao;
    QDate vencimento, pagamento, situacaoEm;
    double valor, pago;
    const char *historico = "";
};

// Day `d` of March 2026, so D(4) is 04/03/2026. The expected texts in the tests below spell out
// that month and year, so changing it here means changing them too.
QDate D(int d) { return QDate(2026, 3, d); }

// Expected figures come from these rows, so a new one moves several totals at once. On the payable
// side the pending lines are 901, 902 and the 45 of 907 (100 + 60 + 45 = 205), and the settled
// ones are 904, 905 and the other 45 of 907 (70 + 40 + 45 = 155). Document 907 is itself 'T' and
// is never expected as a line: its instalments stand for it. The receivable side adds up to 230.
const std::vector<Linha> kLinhas{
    {false, false, 901, "P", D(2), {}, {}, 100, 0},
    {false, false, 902, "S", D(3), {}, {}, 60, 0},
    {false, false, 903, "P", D(3), {}, {}, 0, 0},
    {false, false, 904, "Q", D(1), D(4), {}, 70, 72},
    {false, false, 905, "B", D(1), {}, D(5), 40, 0},
    {false, false, 906, "C", D(2), {}, {}, 500, 0},
    {false, false, 907, "T", D(2), {}, {}, 90, 0},
    {false, true, 907, "P", D(6), {}, {}, 45, 0},
    {false, true, 907, "Q", D(1), D(6), {}, 45, 45},
    {false, true, 907, "P", D(6), {}, {}, 0, 0},
    {true, false, 801, "P", D(2), {}, {}, 200, 0, "DOCPAG"},
    {true, false, 802, "P", D(4), {}, {}, 30, 0, "outro"},
};

// Fills the company database with kLinhas before each test and gives the tests a way to read the
// statement without a window. Tests that need more, such as categories or bank data, add it
// themselves on top of these rows.
class ContasDiarioNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base must run first, as it is what provides ModuloDados. A fatal failure inside it
        // only leaves that function, so it has to be asked for here before the connection is used.
        ModuloConectado::SetUp();
        // Without a connected module this returns without failing, and the test body still runs.
        // That is why each test starts with the same check on ModuloDados.
        if (HasFatalFailure() || !ModuloDados)
            return;
        for (const Linha &l : kLinhas) {
            const QString doc = l.receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
            db::Dataset ins;
            ins.setConnection(&ModuloDados->Empresa);
            // Instalments go to the document table's name plus "VC", that is DOCPAGVC or DOCRECVC.
            // Documents take the party's column by side, always with party 7, and use `:V` twice,
            // so the issue date equals the due date. `VALORLCTO` repeats the value in the same
            // way.
            ins.setSql(l.parcela ? QStringLiteral("insert into %1VC (NUMINT, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) values (:N, :V, :VAL, :S, :P, :VP)").arg(doc)
                                 : QStringLiteral("insert into %1 (NUMINT, Tipo, %2, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, DATAPGTO, VALORPAGO, DATASIT, HISTORICO) "
                                                  "values (:N, 'Comum', 7, :V, :V, :VAL, :VAL, :S, :P, :VP, :DS, :H)")
                                       .arg(doc, l.receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")));
            ins.paramByName(QStringLiteral("N")).setValue(l.numint);
            // An invalid QTime next to a valid date gives midnight, so due dates are stored
            // without a time of day.
            ins.paramByName(QStringLiteral("V")).setValue(QDateTime(l.vencimento, QTime()));
            ins.paramByName(QStringLiteral("VAL")).setValue(l.valor);
            ins.paramByName(QStringLiteral("S")).setValue(QString::fromLatin1(l.situacao));
            // Payments are stored at 16:00 on purpose. The instalment paid on the 6th must still
            // fall in a period ending on the 6th, and its line's day must equal the plain date, so
            // both the limit and the reading have to cope with the time.
            ins.paramByName(QStringLiteral("P")).setValue(l.pagamento.isValid() ? QVariant(QDateTime(l.pagamento, QTime(16, 0))) : QVariant());
            // The paid value is null, not 0, when there is no payment date. This covers 905, which
            // is written off with 'B' and has only a situation date.
            ins.paramByName(QStringLiteral("VP")).setValue(l.pagamento.isValid() ? QVariant(l.pago) : QVariant());
            // The instalment statement has neither of these two parameters, so they are set only
            // where the document statement was chosen.
            if (!l.parcela) {
                ins.paramByName(QStringLiteral("DS")).setValue(l.situacaoEm.isValid() ? QVariant(QDateTime(l.situacaoEm, QTime())) : QVariant());
                ins.paramByName(QStringLiteral("H")).setValue(QString::fromLatin1(l.historico));
            }
            ins.execSQL();
        }
    }

    // Runs the statement for the given options and returns its lines in the order read. The
    // filter's marker is replaced by nothing, so only the options restrict the result. Tests of
    // the typed filter go through the window instead.
    static std::vector<TLinhaContasDiario> Ler(const TOpcoesContasDiario &o)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QString(SqlDasContasDiario(o)).replace(QStringLiteral("/*RESTRICAO*/"), QString()));
        return LerContasDiario(q, o);
    }
};

// Pending lists 'P' and 'S' documents and 'P' instalments, none of 0; settled lists 'Q' and 'B'
// documents and 'Q' instalments, a 'B' one dated by its situation date; each line's day and the
// totals as the fixture gives them.
TEST_F(ContasDiarioNoBanco, SituacoesEDatasDasLinhas)
{
    if (!ModuloDados)
        return;
    // `PorQuitacao` is on in both rounds. For pending lines it must make no difference: their
    // expected day is still the due date.
    for (bool quitadas : {false, true}) {
        SCOPED_TRACE(quitadas);
        TOpcoesContasDiario o;
        o.Quitadas = quitadas;
        o.PorQuitacao = true;
        o.DataInicial = D(1);
        o.DataFinal = D(6);
        const auto linhas = Ler(o);
        // Multisets rather than sets, so that a line listed twice, or one instalment missing
        // beside another of the same document and day, makes the comparison fail.
        std::multiset<std::pair<int, QDate>> esperado, lido;
        double soma = 0;
        for (const Linha &l : kLinhas) {
            const QString s = QString::fromLatin1(l.situacao);
            if (l.receber)
                continue;
            // The rule written out again from the fixture, independently of the statement. Pending
            // picks 901, 902 and one instalment of 907, while 903 and the second instalment due on
            // the 6th drop out for being worth 0. Settled picks 904, 905 and the paid instalment.
            // 'C' and 'T' enter neither list.
            const bool entra = quitadas ? (l.parcela ? s == u"Q" : (s == u"Q" || s == u"B"))
                                        : (l.valor > 0 && (l.parcela ? s == u"P" : (s == u"P" || s == u"S")));
            if (!entra)
                continue;
            // For 905 the settled day is the 5th, from its situation date, as it has no payment
            // date. 904 is due on the 1st but expected on the 4th, when it was paid.
            esperado.insert({l.numint, quitadas ? (s == u"B" ? l.situacaoEm : l.pagamento) : l.vencimento});
            soma += l.valor;
        }
        double lida = 0;
        for (const TLinhaContasDiario &l : linhas) {
            lido.insert({int(l.Interno), l.Dia});
            lida += l.Parcela;
        }
        EXPECT_EQ(lido, esperado);
        EXPECT_NEAR(lida, soma, 0.001);
        // Starting at 1 keeps the index valid even for an empty result, where `size() - 1` would
        // wrap around.
        for (size_t i = 1; i < linhas.size(); ++i)
            EXPECT_LE(linhas[i - 1].Dia, linhas[i].Dia);
    }
    // an instalment's line names its document and itself
    TOpcoesContasDiario o;
    // With the other options at their defaults, the 6th holds a single pending line, the
    // instalment of 45. The other one due that day is worth 0, and the one paid that day is no
    // longer pending.
    o.DataInicial = D(6);
    o.DataFinal = D(6);
    const auto linhas = Ler(o);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_TRUE(linhas[0].EhParcela);
    // The '>' is what tells an instalment's text apart: it stands between the document and the
    // instalment.
    EXPECT_TRUE(linhas[0].DocMaster.contains(u'>'));
}

// Inside a day the lines follow the person's name, or with "Por valor" the instalment's value;
// the title's period says which dates were given, none printing no period line.
TEST_F(ContasDiarioNoBanco, OrdemDoDiaEPeriodoDoTitulo)
{
    if (!ModuloDados)
        return;
    for (bool porValor : {false, true}) {
        SCOPED_TRACE(porValor);
        TOpcoesContasDiario o;
        o.Quitadas = true;
        o.PorValor = porValor;
        o.DataInicial = D(1);
        o.DataFinal = D(6);
        const auto linhas = Ler(o);
        ASSERT_GT(linhas.size(), 1u);
        for (size_t i = 1; i < linhas.size(); ++i) {
            const TLinhaContasDiario &a = linhas[i - 1], &b = linhas[i];
            if (a.Dia != b.Dia)
                continue;
            if (porValor)
                EXPECT_LE(a.Parcela, b.Parcela) << a.Interno << " " << b.Interno;
            else
                EXPECT_LE(QString::compare(a.Nome, b.Nome, Qt::CaseInsensitive), 0) << a.Interno << " " << b.Interno;
        }
    }
    TRelatorioContasDiario janela;
    // An invalid date stands for an end of the period left open, and a null `periodo` for a title
    // that must not mention a period at all.
    struct Caso {
        QDate de, ate;
        const char *periodo;
    };
    for (const Caso &c : {Caso{D(1), {}, "\r\n\nPeríodo: A partir de 01/03/2026"}, Caso{{}, D(6), "\r\n\nPeríodo: Até 06/03/2026"}, Caso{{}, {}, nullptr}}) {
        // A date edit cannot hold an invalid date, so its minimum date plays the part of "not
        // given". Both edits are set in each round because the same window serves the three cases
        // and would otherwise keep the previous dates.
        janela.edtInicioPeriodo->setDate(c.de.isValid() ? c.de : janela.edtInicioPeriodo->minimumDate());
        janela.edtFimPeriodo->setDate(c.ate.isValid() ? c.ate : janela.edtFimPeriodo->minimumDate());
        const QString d = janela.DescricaoDasOpcoes();
        // Only the end of the text is compared when a period is expected, which leaves the lines
        // before it free. With both dates open, the word itself must be absent.
        if (c.periodo)
            EXPECT_TRUE(d.endsWith(QString::fromUtf8(c.periodo))) << d.toStdString();
        else
            EXPECT_FALSE(d.contains(QString::fromUtf8("Período"))) << d.toStdString();
    }
}

// The window on the receivable side: the filter's typed "DOCPAG" is a value of the history and
// stays so; the printed totals are the listed lines' sums.
TEST_F(ContasDiarioNoBanco, FiltroNoLadoDosRecebimentos)
{
    if (!ModuloDados)
        return;
    TRelatorioContasDiario janela;
    janela.rdbReceber->setChecked(true);
    janela.edtInicioPeriodo->setDate(D(1));
    janela.edtFimPeriodo->setDate(D(6));
    // DOCPAG is also the name of the payable table. If the side were switched by replacing that
    // name in the finished statement, the typed value would become DOCREC and 801, whose history
    // is "DOCPAG", would not be found.
    janela.memFiltro->setPlainText(QStringLiteral("historico: DOCPAG"));
    // The caller owns the view returned, so the unique_ptr destroys it. `v` is just the same
    // object seen as its concrete type and must not outlive `tela`.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.CriarTelaDeVisualizacao());
    auto *v = qobject_cast<TRelatorioContasDiarioVisualizacao *>(tela.get());
    ASSERT_TRUE(v);
    QStringList internos, totais;
    // The view's rows are printed rows, not documents: headings and totals are among them. Cell 1
    // holds the document's number and is empty on the others, which is how the lines are told
    // apart. Cell 0 holds the text of a total and cell 4 its amount.
    for (v->Linhas.first(); !v->Linhas.eof(); v->Linhas.next()) {
        if (!v->Linhas.field(1).asString().isEmpty())
            internos << v->Linhas.field(1).asString();
        if (v->Linhas.field(0).asString().startsWith(QStringLiteral("Total de registros")))
            totais << v->Linhas.field(0).asString() << v->Linhas.field(4).asString();
    }
    EXPECT_EQ(internos, QStringList{QStringLiteral("801")});
    // Comparing the whole list also proves that exactly one total row is printed, with the 200 of
    // document 801. 802 has the history "outro" and must not be counted.
    EXPECT_EQ(totais, (QStringList{QStringLiteral("Total de registros: 1"), QStringLiteral("200,00")}));
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Contas a Receber\r\nSituação: Pendentes\r\n\nPeríodo: De 01/03/2026 a 06/03/2026"));
    EXPECT_FALSE(janela.grbOrdem->isEnabled());
}

// A settled line prints its settlement's additions, discount and others; with "Mostrar
// classificação" every line is followed by its categories and cost centres side by side, the codes
// in the company's masks (the summary prints the codes alone).
TEST_F(ContasDiarioNoBanco, QuitacaoEClassificacaoDasLinhas)
{
    if (!ModuloDados)
        return;
    // Three different amounts, so that a swap between them would show in the printed text. They do
    // not lead from 70 to 72, so the 72,00 expected below can only be the stored paid value, not
    // one worked out from them.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set ACRESCIMO = 2, DESCONTO = 0.5, OUTROS = 0.25 where NUMINT = 904"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('101001', 'Aluguel'), ('101002', 'Luz')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('201001', 'Obra')"));
    // Two categories (50 + 20) against one cost centre (70) give the side-by-side lists different
    // lengths, which brings out the row whose right half is blank.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, Valor) values (904, '101001', 50), (904, '101002', 20)"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, Valor) values (904, '201001', 70)"));
    TOpcoesContasDiario o;
    o.Quitadas = true;
    // The period of one day isolates 904. It is due on the 1st and paid on the 4th, so finding it
    // here also shows that settled lines are bounded by the settlement date when `PorQuitacao` is
    // left alone.
    o.DataInicial = D(4);
    o.DataFinal = D(4);
    o.MostrarClassificacao = true;
    const auto linhas = Ler(o);
    ASSERT_EQ(linhas.size(), 1u);
    // Builds the report straight from the lines already read, without a window, and turns each
    // printed row into one text. Cells are joined with '|' and empty ones kept, so the expected
    // texts also fix the column in which each figure stands. `porDia` chooses the daily layout or,
    // when false, the summary.
    const auto linhasDoRelatorio = [&](bool porDia) {
        TRelatorioContasDiarioVisualizacao v;
        v.MontarRelatorio(linhas, false, porDia, true);
        QStringList r;
        for (v.Linhas.first(); !v.Linhas.eof(); v.Linhas.next()) {
            QStringList celulas;
            for (int i = 0; i < v.Linhas.fieldCount(); ++i)
                celulas << v.Linhas.field(i).asString();
            r << celulas.join(u'|');
        }
        return r;
    };
    const QStringList diario = linhasDoRelatorio(true);
    EXPECT_TRUE(diario.contains(QString::fromUtf8("Quitação: 04/03/2026||||Valor Pago:|72,00||||Acrescimo: 2,00   Desconto: 0,50   Outros: 0,25")))
        << diario.join(u'\n').toStdString();
    // The position of the heading is needed because the rows under it are checked by their
    // distance from it. `value()` gives an empty text past the end, so a missing row fails the
    // comparison instead of stopping the program.
    const qsizetype titulos = diario.indexOf(QStringLiteral("Categorias||||Valor||||Centros de Custo|Valor"));
    ASSERT_GE(titulos, 0) << diario.join(u'\n').toStdString();
    // The mask splits the stored code by groups of one, two and three digits: 101001 prints as
    // 1.01.001 and 201001 as 2.01.001.
    EXPECT_EQ(diario.value(titulos + 1), QStringLiteral("1.01.001 - Aluguel||||50,00||||2.01.001 - Obra|70,00"));
    // The second category has no cost centre to its right, yet its row keeps all ten cells, the
    // last five of them empty.
    EXPECT_EQ(diario.value(titulos + 2), QStringLiteral("1.01.002 - Luz||||20,00|||||"));
    const QStringList resumido = linhasDoRelatorio(false);
    EXPECT_TRUE(resumido.contains(QStringLiteral("1.01.001||||50,00||||2.01.001|70,00"))) << resumido.join(u'\n').toStdString();
    // without the option nothing is read
    o.MostrarClassificacao = false;
    // The period still holds 904, so there is a first line to look at, and the temporary vector
    // lives until the end of the expression.
    EXPECT_TRUE(Ler(o).front().Categorias.empty());
}

// The summary with "Todas": pending and settled lines together, none of 0, all bounded by their
// due date (a settled one paid outside the period still listed), as the fixture picks them.
TEST_F(ContasDiarioNoBanco, ResumidoComTodas)
{
    if (!ModuloDados)
        return;
    TRelContasResumido janela;
    janela.rdbTodas->setChecked(true);
    janela.edtDataInicial->setDate(D(1));
    janela.edtDataFinal->setDate(D(2));
    // The options come from the window, not from the test, so this also checks how the "Todas"
    // button and the two dates are turned into options.
    const TOpcoesContasDiario o = janela.Opcoes();
    const auto linhas = Ler(o);
    std::multiset<int> esperado, lido;
    double soma = 0, lida = 0;
    for (const Linha &l : kLinhas) {
        const QString s = QString::fromLatin1(l.situacao);
        // Picks 901, 904, 905 and the paid instalment of 907, which is 100 + 70 + 40 + 45 = 255.
        // 904 was paid on the 4th and stays because only its due date counts here. No row is due
        // before the 1st, so the lower limit is not repeated.
        const bool entra = !l.receber && l.valor > 0 && l.vencimento <= D(2)
                           && (l.parcela ? (s == u"P" || s == u"Q") : (s == u"P" || s == u"Q" || s == u"S" || s == u"B"));
        if (entra) {
            esperado.insert(l.numint);
            soma += l.valor;
        }
    }
    for (const TLinhaContasDiario &l : linhas) {
        lido.insert(int(l.Interno));
        lida += l.Parcela;
    }
    EXPECT_EQ(lido, esperado);
    EXPECT_NEAR(lida, soma, 0.001);
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Contas a Pagar - Pendentes e Quitadas\r\nVencimento: De 01/03/2026 a 02/03/2026"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.CriarTelaDeVisualizacao());
    ASSERT_TRUE(tela);
}

// The cost centre and the category typed in the filter pick the documents classified so, on
// the side listed (instalments with their document); without customisation 17 the filter offers
// them, with it neither they nor the place.
TEST_F(ContasDiarioNoBanco, FiltroPeloCentroEPelaCategoria)
{
    if (!ModuloDados)
        return;
    // Centre '07' is given to 901 here and to 802 on the other side below, so the same typed code
    // must lead to a different document on each side. 907 has another centre and must stay out of
    // the first case.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (901, '07', 100), (907, '08', 90)"));
    // The category belongs to the document 907, while what is listed is its pending instalment.
    // The filter therefore has to reach the instalment through its document.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (907, '201', 90)"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, VALOR) values (802, '07', 30)"));
    // Finds the label under which the filter offers a column, looking for a full name that ends in
    // the column and the closing bracket. An empty text means the column is not offered. The label
    // is what has to be typed before the colon.
    const auto rotulo = [](const TRelatorioFrp &janela, const char *coluna) {
        for (const TInfoCampoFiltro &c : janela.CamposDoFiltroComExtras())
            if (c.NomeCompleto.endsWith(QLatin1String(coluna) + u']'))
                return c.Nome;
        return QString();
    };
    struct Caso {
        bool receber;
        const char *coluna, *valor;
        QStringList internos;
    };
    for (const Caso &c : {Caso{false, "CONTACC", "07", {QStringLiteral("901")}}, Caso{false, "CONTAEV", "201", {QStringLiteral("907")}},
                          Caso{true, "CONTACC", "07", {QStringLiteral("802")}}}) {
        SCOPED_TRACE(c.coluna);
        TRelatorioContasDiario janela;
        (c.receber ? janela.rdbReceber : janela.rdbPagar)->setChecked(true);
        janela.edtInicioPeriodo->setDate(D(1));
        janela.edtFimPeriodo->setDate(D(6));
        const QString nome = rotulo(janela, c.coluna);
        ASSERT_FALSE(nome.isEmpty());
        janela.memFiltro->setPlainText(nome + QStringLiteral(": ") + QLatin1String(c.valor));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.CriarTelaDeVisualizacao());
        auto *v = qobject_cast<TRelatorioContasDiarioVisualizacao *>(tela.get());
        ASSERT_TRUE(v);
        // A set is enough here: what matters is which documents come out, not how many rows each
        // one takes.
        QSet<QString> internos;
        for (v->Linhas.first(); !v->Linhas.eof(); v->Linhas.next())
            if (!v->Linhas.field(1).asString().isEmpty())
                internos << v->Linhas.field(1).asString();
        EXPECT_EQ(internos, QSet<QString>(c.internos.begin(), c.internos.end()));
    }
    // The customisation is a setting outside the window and outlives it, so it must be switched
    // off again at the end. The checks in between are EXPECT and not ASSERT, because an ASSERT
    // would leave the test before that and the setting would reach the next ones.
    DefinirPersonalizacaoCliente(17, true);
    {
        // The window is created after the setting is changed, and the block destroys it before the
        // setting is put back.
        TRelContasResumido resumido;
        EXPECT_TRUE(rotulo(resumido, "CONTACC").isEmpty());
        EXPECT_TRUE(rotulo(resumido, "CONTAEV").isEmpty());
        EXPECT_TRUE(rotulo(resumido, "Local").isEmpty());
        // "Filial" must still be offered. This shows that the three empty labels above come from
        // those fields being withheld and not from an empty list.
        EXPECT_FALSE(rotulo(resumido, "Filial").isEmpty());
    }
    DefinirPersonalizacaoCliente(17, false);
}

// Preview, PDF and workbook give the same figures, the daily report by due date and by
// settlement and the summary, on both sides: each line's document, instalment and value, and the
// day's and the report's totals.
TEST_F(ContasDiarioNoBanco, PreviaPdfEPlanilhaComOsMesmosValores)
{
    if (!ModuloDados)
        return;
    // Names of the report's text objects whose figures are compared between the three outputs.
    // `mdt4` is the one where the listed values and totals appear.
    const QStringList valores{QStringLiteral("mdt0"), QStringLiteral("mdt1"), QStringLiteral("mdt4"), QStringLiteral("mdt5")};
    for (bool receber : {false, true})
        for (bool quitadas : {false, true}) {
            if (receber && quitadas)
                continue; // the fixture settles no receivable
            SCOPED_TRACE(std::to_string(receber) + " " + std::to_string(quitadas));
            TRelatorioContasDiario janela;
            (receber ? janela.rdbReceber : janela.rdbPagar)->setChecked(true);
            (quitadas ? janela.rdbQuitadas : janela.rdbPendentes)->setChecked(true);
            (quitadas ? janela.rdbQuitacao : janela.rdbVencimento)->setChecked(true);
            janela.edtInicioPeriodo->setDate(D(1));
            janela.edtFimPeriodo->setDate(D(6));
            testsupport::ConferirPdfEPlanilhaComAPrevia(janela, valores);
        }
    // With "Todas" both sides have lines in the summary, so neither side needs to be left out
    // here.
    for (bool receber : {false, true}) {
        SCOPED_TRACE(receber);
        TRelContasResumido janela;
        (receber ? janela.rdbReceber : janela.rdbPagar)->setChecked(true);
        janela.rdbTodas->setChecked(true);
        janela.edtDataInicial->setDate(D(1));
        janela.edtDataFinal->setDate(D(6));
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, valores);
    }
}

// A stored model reads the statement's lines by their own names, in the printed order, and under
// each the line's categories or cost centres; its sum of `Valparcela` is the printed total.
namespace {
// The daily window with one more page in its report, laid out from `Modelo`. The page is added
// while the data sets are opened, so `Modelo` has to be filled in before `Visualizar()` is called.
class TDiarioComModelo : public TRelatorioContasDiario {
public:
    testsupport::TPaginaDoModelo Modelo;
    void AbrirDataSets() override
    {
        // The inherited opening comes first, and the page is then added to the report of the view
        // it belongs to. The built-in layout stays in place, which lets a test compare its total
        // with the model's.
        TRelatorioContasDiario::AbrirDataSets();
        testsupport::AcrescentarPaginaDoModelo(ObterTelaDeVisualizacao()->Relatorio, Modelo);
    }
};
// The same extension for the summary window, kept apart because it derives from another class and
// opens its own data.
class TResumidoComModelo : public TRelContasResumido {
public:
    testsupport::TPaginaDoModelo Modelo;
    void AbrirDataSets() override
    {
        TRelContasResumido::AbrirDataSets();
        testsupport::AcrescentarPaginaDoModelo(ObterTelaDeVisualizacao()->Relatorio, Modelo);
    }
};
} // namespace

TEST_F(ContasDiarioNoBanco, CamposDaConsultaParaOModelo)
{
    if (!ModuloDados)
        return;
    ModuloDados->Empresa.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('101001', 'Aluguel'), ('101002', 'Luz')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('201001', 'Obra')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, Valor) values (904, '101001', 50), (904, '101002', 20)"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, Valor) values (904, '201001', 70)"));
    // the supplier's bank data, and 904 settled by a bank entry of account 12
    ModuloDados->Empresa.execute(QStringLiteral("insert into FORNEC (FORNECEDOR, CODBANCO, NUMAGENCIA, CONTABANCO) values (7, '001', '1234', '98765')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DIARIO (NUMLAN, CODCONTA, VALOR) values (5001, '12', 72)"));
    // The document names account 3 and its bank entry account 12. With the two different, the
    // account printed tells which one was used: the entry's is expected.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set NUMLANBCO = 5001, CODCONTA = '3' where NUMINT = 904"));
    TOpcoesContasDiario o;
    o.Quitadas = o.PorQuitacao = true;
    o.DataInicial = D(1);
    o.DataFinal = D(6);
    const auto linhas = Ler(o);
    // The lines are 904, 905 and 907, settled on the 4th, 5th and 6th. The fixed lists further
    // down rely on this number and this order.
    ASSERT_EQ(linhas.size(), 3u);
    QStringList documentos, quitacoes;
    double parcelas = 0;
    for (const TLinhaContasDiario &l : linhas) {
        documentos << l.DocMaster;
        quitacoes << l.Quitacao.toString(QStringLiteral("dd/MM/yyyy"));
        parcelas += l.Parcela;
    }
    // One run for each kind of detail. Only 904 is classified, so the codes expected for the whole
    // report are those of that one document.
    const struct {
        const char *detalhe, *codigo;
        QStringList esperados;
    } casos[] = {{"Categoria", "CONTAEV", {QStringLiteral("101001"), QStringLiteral("101002")}}, {"CentroCusto", "CONTACC", {QStringLiteral("201001")}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.detalhe);
        TDiarioComModelo janela;
        janela.rdbQuitadas->setChecked(true);
        janela.rdbQuitacao->setChecked(true);
        janela.edtInicioPeriodo->setDate(D(1));
        janela.edtFimPeriodo->setDate(D(6));
        // The order of the columns decides the names read below: DocMaster becomes `mdlCampo0`,
        // DataQuit `mdlCampo1`, and so on up to numagencia as `mdlCampo7`. After them come the
        // column to be summed and the detail with its own columns, the first being `mdlDetalhe0`.
        janela.Modelo = {QStringLiteral("Lancamentos"),
                         {QStringLiteral("DocMaster"), QStringLiteral("DataQuit"), QStringLiteral("NumeroCad"), QStringLiteral("Interno"),
                          QStringLiteral("codconta"), QStringLiteral("codbanco"), QStringLiteral("contabanco"), QStringLiteral("numagencia")},
                         QStringLiteral("Valparcela"),
                         QString::fromLatin1(c.detalhe),
                         {QString::fromLatin1(c.codigo), QStringLiteral("Valor")}};
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela);
        const auto &p = tela->Preparado();
        EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo0")), documentos);
        QStringList dias;
        // The first ten characters are the dd/MM/yyyy date. Whatever follows is cut, as payments
        // are stored with a time of day.
        for (const QString &t : testsupport::textos(p, QStringLiteral("mdlCampo1")))
            dias << t.left(10);
        EXPECT_EQ(dias, quitacoes);
        // Party 7 is written on the documents only, so the third line, an instalment, has to take
        // it from its document. The bank data checked below come by the same route.
        EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo2")), QStringList(3, QStringLiteral("7")));
        EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo3")), (QStringList{QStringLiteral("904"), QStringLiteral("905"), QStringLiteral("907")}));
        // Only the first line, 904, has a bank entry, so the other two are not compared.
        EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo4")).value(0), QStringLiteral("12"));
        EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo5")), QStringList(3, QStringLiteral("001")));
        EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo6")), QStringList(3, QStringLiteral("98765")));
        EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo7")), QStringList(3, QStringLiteral("1234")));
        EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlDetalhe0")), c.esperados);
        // The sum made by the model, the one made here and the built-in total must be the same
        // text: 70 + 40 + 45 = 155.
        EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlSoma")), QStringList{Valor(parcelas)});
        // the built-in layout's total is the same
        EXPECT_TRUE(testsupport::textos(p, QStringLiteral("mdt4")).contains(Valor(parcelas)));
    }
    // the summary's statement under its own names, on the receivable side
    TResumidoComModelo resumido;
    resumido.rdbReceber->setChecked(true);
    resumido.rdbTodas->setChecked(true);
    resumido.edtDataInicial->setDate(D(1));
    resumido.edtDataFinal->setDate(D(6));
    // No detail is given this time, and the column to be summed has spaces in its name, so the
    // model must accept such names too. The sum is 200 + 30 = 230.
    resumido.Modelo = {QStringLiteral("Lancamentos"), {QStringLiteral("Interno"), QStringLiteral("DocMaster")}, QStringLiteral("Valor da parcela")};
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(resumido.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdlCampo0")), (QStringList{QStringLiteral("801"), QStringLiteral("802")}));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdlSoma")), QStringList{QStringLiteral("230,00")});
    EXPECT_TRUE(testsupport::textos(tela->Preparado(), QStringLiteral("mdt4")).contains(QStringLiteral("230,00")));
}

// A tax document withheld from a payable or a receivable tells which in its history; any other
// payable keeps its own.
TEST_F(ContasDiarioNoBanco, HistoricoDosImpostos)
{
    if (!ModuloDados)
        return;
    EXPECT_EQ(HistoricosDeImpostos().size(), 12u);
    // `DespesaPag` points to the payable the tax was withheld from and `DespesaRec` to the
    // receivable. Each row also has a history of its own, "próprio", so the result shows whether
    // that text was kept or replaced. 923 and 924 serve the summary's statement further down.
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, HISTORICO, DespesaPag, DespesaRec, CODDOC, NUMDOC) values "
        "(920, 'ISS', 7, '2026-03-02', '2026-03-02', 5, 5, 'P', 'próprio', 901, null, 'GPS', 1), "
        "(921, 'IRRF', 7, '2026-03-02', '2026-03-02', 6, 6, 'P', 'próprio', null, 801, 'GPS', 2), "
        "(922, 'RetençãoPIS', 7, '2026-03-02', '2026-03-02', 7, 7, 'P', 'próprio', null, 801, 'GPS', 3), "
        "(923, 'IRRF', 7, '2026-03-02', '2026-03-02', 8, 8, 'P', 'próprio', 901, null, 'GPS', 4), "
        "(924, 'INSS', 7, '2026-03-02', '2026-03-02', 9, 9, 'P', 'próprio', 901, null, 'GPS', 5)"));
    // The dates typed as text above are written again through a parameter, so they are stored in
    // the same form as the fixture's. The one parameter fills both columns, and the condition
    // leaves the fixture's own rows alone.
    db::Dataset datas;
    datas.setConnection(&ModuloDados->Empresa);
    datas.setSql(QStringLiteral("update DOCPAG set DATAEMI = :D, DATAVENC = :D where NUMINT >= 920"));
    datas.paramByName(QStringLiteral("D")).setValue(QDateTime(D(2), QTime()));
    datas.execSQL();
    // These give the two source documents the type and number that end the expected texts: "901 NF
    // 55" and "801 NF 66".
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set CODDOC = 'NF', NUMDOC = 55 where NUMINT = 901"));
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set CODDOC = 'NF', NUMDOC = 66 where NUMINT = 801"));
    TOpcoesContasDiario o;
    o.DataInicial = D(2);
    o.DataFinal = D(2);
    QMap<qint64, QString> historicos;
    for (const TLinhaContasDiario &l : Ler(o))
        historicos.insert(l.Interno, l.Historico);
    EXPECT_EQ(historicos.value(920), QString::fromUtf8("ISS de Comum a pagar nº Interno: 901 NF 55"));
    EXPECT_EQ(historicos.value(921), QString::fromUtf8("IRRF de Comum a receber nº Interno: 801 NF 66"));
    // a withholding of PIS names only a payable it came from
    EXPECT_EQ(historicos.value(922), QString::fromUtf8("próprio"));

    // the summary also names the IRRF's withholding code, the withheld party and the INSS's CPF or CNPJ
    ModuloDados->GeralAdm.execute(QStringLiteral("delete from CADASTRO where NUMCAD = 7"));
    ModuloDados->GeralAdm.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, IDENT, Inativo) values (7, 'Prestador', '12345678000190', 'PREST', 'S')"));
    ModuloDados->Empresa.execute(QString::fromUtf8("delete from FORNEC where FORNECEDOR = 7"));
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into FORNEC (FORNECEDOR, SIGLAFOR, \"CódigoRetençãoIRRF\") values (7, 'P', '1708')"));
    o.NaOrdemDaConsulta = true;
    // The data set is opened here and not through `Ler`, both because the summary has its own
    // statement and because its rows are read again below for columns that the lines do not carry
    // into this test.
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(SqlDoResumido(o).replace(QStringLiteral("/*RESTRICAO*/"), QString()));
    historicos.clear();
    for (const TLinhaContasDiario &l : LerContasDiario(q, o))
        historicos.insert(l.Interno, l.Historico);
    // Each tax adds something different: the IRRF its code 1708 before the source, the INSS the
    // party's CPF or CNPJ at the end, and the ISS neither, only the party's name.
    EXPECT_EQ(historicos.value(923), QString::fromUtf8("IRRF Código 1708 de Comum a pagar nº Interno: 901 NF 55 de Prestador"));
    EXPECT_EQ(historicos.value(924), QString::fromUtf8("INSS de Comum a pagar nº Interno: 901 NF 55 de Prestador CPF/CNPJ: 12345678000190"));
    EXPECT_EQ(historicos.value(920), QString::fromUtf8("ISS de Comum a pagar nº Interno: 901 NF 55 de Prestador"));
    // each line carries its party's short name and whether it is inactive
    int comParte = 0;
    // `first()` goes back to the start, since reading the lines has already run through the data
    // set.
    for (q.first(); !q.eof(); q.next()) {
        SCOPED_TRACE(q.fieldByName(QStringLiteral("Interno")).asString().toStdString());
        if (q.fieldByName(QStringLiteral("Cadastro")).asInteger() != 7)
            continue;
        ++comParte;
        EXPECT_EQ(q.fieldByName(QStringLiteral("Ident")).asString().trimmed(), QStringLiteral("PREST"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("Inativo")).asString().trimmed(), QStringLiteral("S"));
    }
    // Guards the loop against passing with nothing checked. The five tax documents alone already
    // reach this number.
    EXPECT_GE(comParte, 5);
}

// "Contas Resumido" offers its own fields to filter and order by, and the filter works on them.
TEST_F(ContasDiarioNoBanco, ResumidoComOsSeusCampos)
{
    if (!ModuloDados)
        return;
    TRelContasResumido janela;
    QStringList oferecidos;
    // Names without a dot are the summary's own fields. Their brackets are removed before
    // comparing, so "[Valor da parcela]" becomes "Valor da parcela".
    for (const TInfoCampoFiltro &c : janela.CamposDoFiltroComExtras())
        if (!c.NomeCompleto.contains(u'.'))
            oferecidos << c.NomeCompleto.mid(1).chopped(1);
    for (const QString &c : CamposDoResumido())
        EXPECT_TRUE(oferecidos.contains(c, Qt::CaseInsensitive)) << c.toStdString();
    EXPECT_FALSE(oferecidos.contains(QStringLiteral("vchistorico"), Qt::CaseInsensitive));
    // The filter is typed with the field's label and not its full name, so the label is looked up
    // first. Without it the typed text would start at the colon, hence the ASSERT.
    QString numero;
    for (const TInfoCampoFiltro &c : janela.CamposDoFiltroComExtras())
        if (c.NomeCompleto == QString::fromUtf8("[Valor da parcela]"))
            numero = c.Nome;
    ASSERT_FALSE(numero.isEmpty());
    janela.rdbTodas->setChecked(true);
    janela.edtDataInicial->setDate(D(1));
    janela.edtDataFinal->setDate(D(6));
    janela.memFiltro->setPlainText(numero + QStringLiteral(": 45"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.CriarTelaDeVisualizacao());
    auto *v = qobject_cast<TRelatorioContasDiarioVisualizacao *>(tela.get());
    ASSERT_TRUE(v);
    QStringList internos, total;
    for (v->Linhas.first(); !v->Linhas.eof(); v->Linhas.next()) {
        if (!v->Linhas.field(1).asString().isEmpty())
            internos << v->Linhas.field(1).asString();
        // Cell 8 of the total row carries the paid total as a whole text, label included, unlike
        // cell 4, which holds the bare amount.
        if (v->Linhas.field(0).asString().startsWith(QStringLiteral("Total de registros")))
            total << v->Linhas.field(0).asString() << v->Linhas.field(4).asString() << v->Linhas.field(8).asString();
    }
    // the two instalments of 45 of document 907, the settled one paid 45
    EXPECT_EQ(internos, (QStringList{QStringLiteral("907"), QStringLiteral("907")}));
    // The amounts add up to 45 + 45 = 90, but only the settled instalment contributes to the paid
    // total, as the pending one has no paid value.
    EXPECT_EQ(total, (QStringList{QStringLiteral("Total de registros: 2"), QStringLiteral("90,00"), QStringLiteral("Total pago:  45,00")}));
}

} // namespace contas_diario_teste
