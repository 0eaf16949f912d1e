// The quote sheet: a line per item with each supplier's value (empty where it did not quote), the
// best value that is never 0 or the winner's, the last purchase and its variation, the suppliers'
// totals and the best combination; one export per map named after it, and a question before
// more than 50 maps.
#include "CM/mapas/PlanilhaDeCotacao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/ModuloConectado.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The map number goes in parentheses just before the extension and the folder is left alone, so
// map 101 turns planilha.pdf into planilha(101).pdf. A name without an extension takes the number
// at its end, as the third case shows.
TEST(ArquivoDoMapa, NumeroAntesDoSufixo)
{
    EXPECT_EQ(cm::ArquivoDoMapa(QStringLiteral("/tmp/x/planilha.pdf"), 101), QStringLiteral("/tmp/x/planilha(101).pdf"));
    EXPECT_EQ(cm::ArquivoDoMapa(QStringLiteral("planilha.pdf"), 7), QStringLiteral("planilha(7).pdf"));
    EXPECT_EQ(cm::ArquivoDoMapa(QStringLiteral("/tmp/planilha"), 3), QStringLiteral("/tmp/planilha(3)"));
}

// Fixture that leaves a small company behind for each test: three suppliers, two items, map 101
// and one earlier purchase of item 10. Nearly all figures expected below are worked out from these
// rows, so changing a value here or in mapa() means recalculating the tests.
class PlanilhaDeCotacao : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base goes first because ModuloDados is used right after it. Its skip or fatal
        // failure only returns from its own body, hence the check on the next line; without it the
        // inserts would run with no connection behind them.
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (1, 'Alfa'), (2, 'Beta'), (3, 'Gama')"));
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, Unidade, TipRef) values (10, 'P10', 'Arruela', 'UN', 'PECA'), "
                               "(20, 'P20', 'Broca', 'PC', 'PECA')"));
        empresa(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('030', '30 dias')"));
        mapa(101);
        // the last purchase of the washer
        empresa(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI) values (500, 1, '2026-01-10')"));
        // The 0.25 of IPI is an amount per unit, not a rate: the sheet's last purchase is 5 + 0.25
        // = 5.25. The percentage of variation, however, starts from the bare 5.
        empresa(QStringLiteral("insert into PEDIDOIT (NUMPED, NUMREF, QTDE, VALOR, IPI) values (500, 10, 1, 5, 0.25)"));
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Reads the first column of the first row, and gives an invalid QVariant when the query finds
    // no row.
    static QVariant valorDe(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // A map of two items: Alfa quotes both, Beta only the first, Gama the first at nothing.
    static void mapa(int n)
    {
        // TAXA is the monthly rate in percent, used to bring the instalments back to today: 2
        // gives a divisor of 1.02 for 30 days.
        empresa(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, Tipo, TAXA) values (%1, '2026-05-01', 'Comum', 2)").arg(n));
        // Item numbers derive from the map's: map 101 gets 1011 and 1012, map 102 gets 1021 and
        // 1022, so calls with different numbers don't collide. Each place marker may appear more
        // than once and a single arg() fills all its occurrences.
        empresa(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE, COMPLEMENT) values (%1, %2, 10, 10, 'zincada'), "
                               "(%3, %2, 20, 5, null)").arg(n * 10 + 1).arg(n).arg(n * 10 + 2));
        // Alfa's bid on the first item is (5 + 0.5) x 10 = 55, plus 2 of freight = 57. Beta has
        // only 6 of the 10 asked, so 4 x 6 = 24, plus 1 = 25. Alfa's bid on the first item is the
        // single winner; the second item has none, which the winner's view relies on.
        empresa(QString::fromUtf8("insert into MapcotSI (NUMMAPIT, FORNECEDOR, VALORUNI, IPI, [Qtde disponível], VALOR, FRETE, PAGAR, "
                                  "OPERACAO, ENTREGA, VENCEDOR) values "
                                  "(%1, 1, 5, 0.5, 10, 55, 2, 57, '030', '2026-06-01', 'S'), (%1, 2, 4, 0, 6, 24, 1, 25, null, null, 'N'), "
                                  "(%1, 3, 0, 0, 10, 0, 0, 0, null, null, 'N'), (%2, 1, 10, 0, 5, 50, 0, 50, null, null, 'N')")
                     .arg(n * 10 + 1).arg(n * 10 + 2));
    }
};

TEST_F(PlanilhaDeCotacao, MelhorValorVazioONuncaZero)
{
    // With the flag false the best value is the lowest bid above zero, whoever won. The call after
    // it passes true and takes the winner's bid instead.
    const cm::PlanilhaDoMapa p = cm::MontarPlanilhaDoMapa(ModuloDados->Empresa, 101, false, 0);
    ASSERT_EQ(p.Fornecedores.size(), 3u);
    EXPECT_EQ(p.Fornecedores[0].Nome, QStringLiteral("Alfa"));
    EXPECT_EQ(p.Itens, 2);
    ASSERT_EQ(p.Linhas.size(), 2u);
    const cm::LinhaDaPlanilha &a = p.Linhas[0], &b = p.Linhas[1];
    EXPECT_EQ(a.Descricao, QString::fromUtf8("Arruela zincada - Nº 10 - 10 - UN"));
    // 5 + 0.5: the cell holds the unit value with the IPI per unit already added.
    EXPECT_DOUBLE_EQ(a.Celulas[0].Valor, 5.5) << "unit value with its IPI";
    // The quantity available appears only where it falls short: Beta has 6 of 10, while Alfa's 10
    // covers the item and is reported as 0.
    EXPECT_DOUBLE_EQ(a.Celulas[1].Disponivel, 6) << "less than the item asks";
    EXPECT_DOUBLE_EQ(a.Celulas[0].Disponivel, 0);
    // Melhor is optional and empty when no bid qualifies, so it is asserted before it is
    // dereferenced.
    ASSERT_TRUE(a.Melhor);
    EXPECT_DOUBLE_EQ(*a.Melhor, 4) << "Gama's 0 is never the best";
    EXPECT_EQ(a.MelhorFornecedor, QStringLiteral("Beta"));
    EXPECT_DOUBLE_EQ(a.UltimaCompra, 5.25);
    // (4 - 5) / 5 = -20%: Beta's 4 against the purchase's value without IPI. Measured from the
    // 5.25 of the line above, it would be about -23.8.
    EXPECT_NEAR(a.Porcentual, -20, 1e-9);
    EXPECT_FALSE(b.Celulas[1].Cotou) << "Beta did not quote the drill: its cell stays empty";
    EXPECT_EQ(b.MelhorFornecedor, QStringLiteral("Alfa"));
    EXPECT_DOUBLE_EQ(b.UltimaCompra, 0) << "no purchase before";
    // Best value times the quantity the item asks, not what the supplier has available: Beta's 4
    // counts for all 10 units although it offers 6, giving 40 + 50 = 90.
    EXPECT_DOUBLE_EQ(p.ValorTotal, 4 * 10 + 10 * 5);
    // 57 on the first item plus 50 on the second.
    EXPECT_DOUBLE_EQ(p.Fornecedores[0].Pagar, 107);
    EXPECT_EQ(p.Fornecedores[0].Condicao, QStringLiteral("30 dias"));
    EXPECT_EQ(p.Fornecedores[0].Entrega, QStringLiteral("01/06/2026"));
    // among suppliers that quoted anything, Gama out
    EXPECT_EQ(p.Frete.Fornecedor, QStringLiteral("Beta"));
    // Beta's freight of 1 beats Alfa's 2 + 0. Gama's freight is 0 and would win if suppliers
    // without any quoted value took part.
    EXPECT_DOUBLE_EQ(*p.Frete.Valor, 1);
    // The 90 of the best values plus the lowest freight of 1.
    EXPECT_DOUBLE_EQ(p.Final(), 91);

    // The last argument is an SQL condition over the bids: with supplier 3 filtered out, its whole
    // column leaves the sheet and two suppliers remain.
    const cm::PlanilhaDoMapa v = cm::MontarPlanilhaDoMapa(ModuloDados->Empresa, 101, true, 2, {}, QStringLiteral("MAPCOTSI.FORNECEDOR <> 3"));
    EXPECT_EQ(v.Fornecedores.size(), 2u);
    // Alfa won the first item at 5.5, so that is the best here even though Beta's 4 is lower.
    EXPECT_DOUBLE_EQ(*v.Linhas[0].Melhor, 5.5) << "the winner's value";
    EXPECT_FALSE(v.Linhas[1].Melhor) << "no winner, no best";
}

// The last entry beside the last purchase (a cancelled entry never counts), both brought to today
// by the company's index, and each bid's deflation index from its instalments at the map's rate.
TEST_F(PlanilhaDeCotacao, UltimaEntradaEIndices)
{
    // Only entry 700 qualifies. The other two are dated later and would be picked as the last
    // entry if the cancelled status or the forecast type were ignored. Entry 700 is issued on 30
    // January and received on 1 February, so the date expected below shows that DATENT counts and
    // not DATAEMI.
    empresa(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, SITPGTO, DATAEMI, DATENT) values "
                              "(700, 'Entrada', 'P', '2026-01-30', '2026-02-01'), (701, 'Entrada', 'C', '2026-03-01', '2026-03-01'), "
                              "(702, 'Previsão', 'P', '2026-04-01', '2026-04-01')"));
    empresa(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (700, 10, 3, 4.8), (701, 10, 9, 9), (702, 10, 1, 1)"));
    // The bid's key is not given in the insert, so it has to be read back before instalments can
    // be attached to it.
    const qint64 alfa = valorDe(QStringLiteral("select NUMMAPSI from MapcotSI where NUMMAPIT = 1011 and FORNECEDOR = 1")).toLongLong();
    // Deflation counts the days from the current date. A fixed due date would give another index
    // each day the test runs; 30 days from today keeps it at 1 / 1.02.
    const QDate hoje = QDate::currentDate();
    empresa(QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (%1, '%2', 110)")
                .arg(alfa)
                .arg(hoje.addDays(30).toString(Qt::ISODate)));

    cm::PlanilhaDoMapa p = cm::MontarPlanilhaDoMapa(ModuloDados->Empresa, 101, false, 0);
    const cm::LinhaDaPlanilha &a = p.Linhas[0];
    ASSERT_TRUE(a.ValorUltimaEntrada);
    EXPECT_DOUBLE_EQ(*a.ValorUltimaEntrada, 4.8) << "the cancelled and the forecast entries never count";
    EXPECT_DOUBLE_EQ(*a.QtdeUltimaEntrada, 3);
    EXPECT_EQ(a.DataUltimaEntrada, QDate(2026, 2, 1));
    // The purchase's value comes here without IPI, 5, unlike UltimaCompra, which carries 5.25.
    EXPECT_DOUBLE_EQ(*a.ValorUltimaCompra, 5);
    EXPECT_EQ(a.DataUltimaCompra, QDate(2026, 1, 10));
    // With no index set for the company the factor is a neutral 1, so a product with it leaves the
    // value unchanged.
    EXPECT_DOUBLE_EQ(a.IndiceCorrecaoCompra, 1) << "no company index";
    EXPECT_FALSE(p.Linhas[1].ValorUltimaEntrada) << "the drill never came in";
    EXPECT_NEAR(a.Celulas[0].IndiceDeflacao, 1 / 1.02, 1e-9) << "one instalment 30 days ahead at 2% a month";
    EXPECT_DOUBLE_EQ(a.Celulas[1].IndiceDeflacao, 1) << "a bid without instalments";

    // with the company's index the past values are brought to today
    empresa(QStringLiteral("update PEMPRESA set Indice = 'IGP'"));
    // The index is worth 2 from 1 January and 3 from 1 February. The purchase of 10 January falls
    // under 2 and today under 3, so its factor is 3 / 2 = 1.5; the entry of 1 February already
    // falls under 3, so its factor is 3 / 3 = 1.
    ModuloDados->Geral.execute(QStringLiteral("insert into LCBA5 (A05_CODMOE, A05_DATMOE, A05_VALDIA) values "
                                              "('IGP', '2026-01-01', 2), ('IGP', '2026-02-01', 3)"));
    // The sheet holds the values read when it was assembled, so it has to be assembled again to
    // pick up the new index.
    p = cm::MontarPlanilhaDoMapa(ModuloDados->Empresa, 101, false, 0);
    EXPECT_DOUBLE_EQ(p.Linhas[0].IndiceCorrecaoCompra, 1.5);
    EXPECT_DOUBLE_EQ(p.Linhas[0].IndiceCorrecaoEntrada, 1);
    EXPECT_DOUBLE_EQ(p.Linhas[1].IndiceCorrecaoCompra, 1) << "nothing to correct";

    // and they reach the sheet's lines for stored models
    TCotacaoPlanilhaVisualizacao tela;
    tela.Montar(p);
    tela.Planilha.first();
    EXPECT_DOUBLE_EQ(tela.Planilha.fieldByName(QStringLiteral("ValorUltimaEntrada")).asFloat(), 4.8);
    EXPECT_DOUBLE_EQ(tela.Planilha.fieldByName(QStringLiteral("IndiceCorrecaoCompra")).asFloat(), 1.5);
    EXPECT_NEAR(tela.Planilha.fieldByName(QStringLiteral("D1")).asFloat(), 1 / 1.02, 1e-9);
    tela.Planilha.next();
    // An absent optional reaches the dataset as null and not as 0, so a model can tell "never came
    // in" from "came in for nothing".
    EXPECT_TRUE(tela.Planilha.fieldByName(QStringLiteral("ValorUltimaEntrada")).isNull());
}

TEST_F(PlanilhaDeCotacao, UmArquivoPorMapaEPerguntaAcimaDeCinquenta)
{
    mapa(102);
    mapa(103);
    testsupport::PastaTemporaria pasta;
    ui::RecordingPresenter respostas;
    {
        auto *janela = new TCotacaoPlanilha(nullptr);
        // The filter is typed as the field's label, a colon and a range whose two ends are
        // included: 101:103 selects three maps.
        janela->memFiltro->setPlainText(QString::fromUtf8("Número do mapa: 101:103"));
        janela->cbxExportar->setChecked(true);
        janela->rbtPDF->setChecked(true);
        // Only the base of the names: each map writes to planilha(n).pdf, and the unnumbered file
        // must not appear, as checked after the loop.
        janela->edtExportacao->setText(pasta.caminho(QStringLiteral("planilha.pdf")));
        janela->btnImprimir->click();
        delete janela;
    }
    for (int m : {101, 102, 103})
        EXPECT_TRUE(QFile::exists(pasta.caminho(QStringLiteral("planilha(%1).pdf").arg(m)))) << m << respostas.texts().join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(pasta.caminho(QStringLiteral("planilha.pdf"))));
    // An aid for looking at the result by eye: with PLANILHA_COPIA set to a path, map 101's sheet
    // is copied there. QFile::copy doesn't overwrite, so an existing file at that path stays as it
    // was.
    if (qEnvironmentVariableIsSet("PLANILHA_COPIA"))
        QFile::copy(pasta.caminho(QStringLiteral("planilha(101).pdf")), qEnvironmentVariable("PLANILHA_COPIA"));

    // Maps 104 to 151 are 48, and with the first three they make 51, the smallest number that
    // brings up the question.
    for (int m = 104; m <= 151; ++m)
        mapa(m);
    auto *janela = new TCotacaoPlanilha(nullptr);
    // The window is deleted by hand at the end of this part, so it must not also free itself on
    // closing.
    janela->LiberarAoFechar = false;
    // No filter is typed here, so the selection takes every map in the company.
    EXPECT_EQ(janela->SelecionarMapas().size(), 51u);
    // Messages of the earlier print are dropped, so that the first one recorded below is the
    // question itself. The answer must be queued before printing, since the presenter replies from
    // this list without waiting for anyone.
    respostas.shown.clear();
    respostas.answers = {ui::ModalResult::No};
    janela->cbxExportar->setChecked(true);
    janela->rbtPDF->setChecked(true);
    janela->edtExportacao->setText(pasta.caminho(QStringLiteral("muitos.pdf")));
    janela->ImprimirMapas();
    ASSERT_FALSE(respostas.shown.empty());
    EXPECT_TRUE(respostas.shown.front().message.text.startsWith(QString::fromUtf8("Serão emitidos 51 mapas")));
    EXPECT_FALSE(QFile::exists(pasta.caminho(QStringLiteral("muitos(101).pdf")))) << "No prints nothing";
    delete janela;
    // exactly 50 print without the question
    TCotacaoPlanilha cinquenta(nullptr);
    // This window lives on the stack and is destroyed at the end of the scope; freeing itself on
    // closing would destroy it twice.
    cinquenta.LiberarAoFechar = false;
    // 102 to 151, both included, are 50 maps: the limit itself still passes without asking.
    cinquenta.memFiltro->setPlainText(QString::fromUtf8("Número do mapa: 102:151"));
    EXPECT_EQ(cinquenta.SelecionarMapas().size(), 50u);
    respostas.shown.clear();
    cinquenta.cbxExportar->setChecked(true);
    cinquenta.rbtPDF->setChecked(true);
    cinquenta.edtExportacao->setText(pasta.caminho(QStringLiteral("cinquenta.pdf")));
    cinquenta.ImprimirMapas();
    // Nothing at all may be shown, so an error during printing would fail here too, and its text
    // is printed with the failure.
    EXPECT_TRUE(respostas.shown.empty()) << respostas.texts().join(u'\n').toStdString();
    // The last map of the range has its file, so the run went through to the end.
    EXPECT_TRUE(QFile::exists(pasta.caminho(QStringLiteral("cinquenta(151).pdf"))));
}

}
