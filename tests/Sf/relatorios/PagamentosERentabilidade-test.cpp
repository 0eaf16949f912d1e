// "Relatório de pagamentos por forma" and "Relatório de Rentabilidade" on a real company: bank
// movements that paid payables and an instalment in and around March; journal lines of revenue
// and expense in two cost centres. Totals against the sums the test makes.
#include "Sf/relatorios/PagamentosERentabilidade.h"
#include "Repositorio/reports/FuncoesRelatorio.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Page.h"
#include "support/ModuloConectado.h"
#include "support/PreviaPdfEPlanilha.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <map>

using namespace sf;
using testsupport::textos;

namespace pagamentos_rentabilidade_teste {

// The nine forms of a "Pagamento Escritural" code: 'N' keeps the code's description, '7' and '8'
// are both "TED".
TEST(FormasDePagamento, NoveFormas)
{
    const auto formas = FormasDePagamento();
    ASSERT_EQ(formas.size(), 9u);
    std::map<QString, QString> f;
    // A null Texto becomes an empty QString, so the check on 'N' can ask for an empty text. The
    // map's at() throws on an absent code, so a missing form fails the test even when the count of
    // nine still holds.
    for (const TFormaDePagamento &x : formas)
        f[QLatin1String(x.Codigo)] = x.Texto ? QString::fromUtf8(x.Texto) : QString();
    EXPECT_TRUE(f.at(QStringLiteral("N")).isEmpty());
    EXPECT_EQ(f.at(QStringLiteral("1")), QString::fromUtf8("Boleto bancário"));
    EXPECT_EQ(f.at(QStringLiteral("6")), QStringLiteral("Cheque pagamento"));
    EXPECT_EQ(f.at(QStringLiteral("7")), QStringLiteral("TED"));
    EXPECT_EQ(f.at(QStringLiteral("8")), QStringLiteral("TED"));
}

// One bank movement together with the payable it settled. SetUp turns each entry into a DIARIO row
// and a DOCPAG row, and adds a DOCPAGVC row when an instalment was what got paid.
struct Pagamento {
    // Key of the DIARIO row, used as its NUMDOC as well, and the value NUMLANBCO holds in
    // whichever row was paid.
    int numlan;
    const char *coddoc;
    QDateTime data;
    double valor;
    // NUMINT of the payable, which its instalment row shares.
    int documento;
    // Decides where the link to the movement goes: true puts NUMLANBCO on the DOCPAGVC row and
    // leaves it null on DOCPAG, false puts it on DOCPAG and creates no instalment.
    bool parcela;
};

// Takes the month before the day, in 2026; without an hour the result is midnight.
QDateTime D(int m, int d, int h = 0) { return QDateTime(QDate(2026, m, d), QTime(h, 0)); }

// The March entries add up to 100 + 200 + 50 + 30 + 15 = 395. Movement 2 is at 22:00 on the 31st,
// so a period that ended at midnight at the start of its last day would lose its 200. A change to
// any value here must be carried into the totals written out in the tests.
const std::vector<Pagamento> kPagamentos{
    {1, "BOL", D(3, 5), 100, 4001, false}, {2, "TD7", D(3, 31, 22), 200, 4002, false}, {3, "TD8", D(3, 10), 50, 4003, true},
    // the movement is outside the period though its document is inside
    {4, "CHQ", D(4, 1), 70, 4004, false},  {5, "CHQ", D(3, 15), 30, 4005, false},      {6, "PEN", D(3, 20), 15, 4006, false},
};

// Company database holding kPagamentos, filled again for each test because SetUp runs before every
// one of them.
class PagamentosNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // looked at here before ModuloDados is dereferenced.
        if (HasFatalFailure() || !ModuloDados)
            return;
        // The document codes go into Geral, while the movements and payables below go into
        // Empresa. CHQ carries form '1' but is not a "Pagamento Escritural", so its 30 must appear
        // as "Cheque" and not join the 100 of "Boleto bancário".
        ModuloDados->Geral.execute(QString::fromUtf8(
            "insert into DOCUMENT (CODDOC, DESCDOC, TIPO, FormaPagamento) values ('BOL', 'Boleto', 'Pagamento Escritural', '1'), "
            "('TD7', 'TED 7', 'Pagamento Escritural', '7'), ('TD8', 'TED 8', 'Pagamento Escritural', '8'), ('CHQ', 'Cheque', 'Cheque', '1'), "
            "('PEN', 'Escritural próprio', 'Pagamento Escritural', 'N')"));
        auto &e = ModuloDados->Empresa;
        e.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor Sete')"));
        for (const Pagamento &p : kPagamentos) {
            db::Dataset d;
            d.setConnection(&e);
            // :N stands twice in the statement, so the one value set for it fills both NUMLAN and
            // NUMDOC.
            d.setSql(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODDOC, D_C, VALOR, NUMDOC) values (:N, :D, :C, 'D', :V, :N)"));
            d.paramByName(QStringLiteral("N")).setValue(p.numlan);
            d.paramByName(QStringLiteral("D")).setValue(p.data);
            d.paramByName(QStringLiteral("C")).setValue(QString::fromLatin1(p.coddoc));
            d.paramByName(QStringLiteral("V")).setValue(p.valor);
            d.execSQL();
            db::Dataset doc;
            doc.setConnection(&e);
            doc.setSql(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, DATAEMI, DATAVENC, VALOR, SITPGTO, NUMLANBCO) "
                                      "values (:I, 'Comum', 7, 'NF', :I, :E, :E, :V, 'Q', :L)"));
            doc.paramByName(QStringLiteral("I")).setValue(p.documento);
            doc.paramByName(QStringLiteral("E")).setValue(D(3, 1));
            doc.paramByName(QStringLiteral("V")).setValue(p.valor);
            // For an instalment the payable itself stays unlinked, so the movement can be reached
            // only through the DOCPAGVC row written below.
            doc.paramByName(QStringLiteral("L")).setValue(p.parcela ? QVariant() : QVariant(p.numlan));
            doc.execSQL();
            if (p.parcela) {
                db::Dataset vc;
                vc.setConnection(&e);
                // The instalment has code 'DP' where its payable has 'NF'. That difference lets
                // TotaisPorForma tell which of the two rows supplied the "Documento" column.
                vc.setSql(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO, CODDOC, NUMDOC, NUMLANBCO) "
                                         "values (:I, :E, :V, 'Q', 'DP', 77, :L)"));
                vc.paramByName(QStringLiteral("I")).setValue(p.documento);
                vc.paramByName(QStringLiteral("E")).setValue(D(3, 10));
                vc.paramByName(QStringLiteral("V")).setValue(p.valor);
                vc.paramByName(QStringLiteral("L")).setValue(p.numlan);
                vc.execSQL();
            }
        }
    }
};

// March by form: the instalment's own document code, "TED" for both 7 and 8, the code's
// description for another kind or for 'N', the movement of April 1st left out; without the
// details the same totals.
TEST_F(PagamentosNoBanco, TotaisPorForma)
{
    if (!ModuloDados)
        return;
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    // With no filter to apply, the marker is replaced by nothing and the period parameters alone
    // limit the rows.
    q.setSql(SqlDosPagamentosPorForma().replace(QStringLiteral("/*WHERE*/"), QString()));
    PassarPeriodoDosPagamentos(q, QDate(2026, 3, 1), QDate(2026, 3, 31));
    q.open();
    std::map<QString, double> porForma;
    QStringList documentos;
    for (; !q.eof(); q.next()) {
        // A form seen for the first time starts at zero in the map, so rows of the same form add
        // up: TED gets 200 from TD7 and 50 from TD8.
        porForma[q.fieldByName(QStringLiteral("Forma de Pagamento")).asString()] += q.fieldByName(QStringLiteral("VALOR")).asFloat();
        documentos << q.fieldByName(QStringLiteral("Documento")).asString().trimmed();
    }
    const std::map<QString, double> esperado{{QString::fromUtf8("Boleto bancário"), 100},
                                             {QStringLiteral("Cheque"), 30},
                                             {QString::fromUtf8("Escritural próprio"), 15},
                                             {QStringLiteral("TED"), 250}};
    // Exact comparison of doubles works here because the amounts are whole numbers, which add
    // without rounding.
    EXPECT_EQ(porForma, esperado);
    EXPECT_TRUE(documentos.contains(QStringLiteral("DP")));

    TRelatorioDePagamentosPorForma janela(nullptr);
    janela.edtDataIni->setDate(QDate(2026, 3, 1));
    janela.edtDataFim->setDate(QDate(2026, 3, 31));
    // Indexed by the tick itself: [1] holds the totals printed with details, [0] those printed
    // without.
    QStringList impressos[2];
    for (bool detalhes : {true, false}) {
        janela.cbxMostrarDetalhes->setChecked(detalhes);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        impressos[detalhes] = textos(tela->Preparado(), QStringLiteral("totValorForma")) + textos(tela->Preparado(), QStringLiteral("totGeral"));
        // Five movements fall in March, so five detail lines when ticked; unticked, the detail
        // band must print nothing at all.
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("detValor")).size(), detalhes ? 5 : 0);
    }
    // The four totals by form come first, in the order Boleto, Cheque, Escritural, TED, followed
    // by the general total, 100 + 30 + 15 + 250 = 395.
    EXPECT_EQ(impressos[1].join(u'|'), QStringLiteral("100,00|30,00|15,00|250,00|395,00"));
    EXPECT_EQ(impressos[0], impressos[1]);
}

// "Mostrar documentos quitados" is a column of the statement too, so a stored model that reads
// [frpCampos."MostrarDetalhes"] finds it: 1 on every row when ticked, 0 when not, in the
// statement and in a memo of the printed report alike.
namespace {
// Stands in for a stored model by adding one memo to the report's own layout, so the column is
// read through a report expression and not only through the dataset.
class TPagamentosComMemoDoModelo : public TRelatorioDePagamentosPorForma {
public:
    TPagamentosComMemoDoModelo() : TRelatorioDePagamentosPorForma(nullptr) {}
    void PrepararTelaDeVisualizacao() override
    {
        // The base call comes first because the lines below work on TelaDeVisualizacao and on the
        // bands of its first page.
        TRelatorioDePagamentosPorForma::PrepararTelaDeVisualizacao();
        auto *tela = qobject_cast<TRelatorioDePagamentosPorFormaVisualizacao *>(TelaDeVisualizacao);
        ASSERT_TRUE(tela);
        report::Band *geral = tela->Relatorio.pages().front()->findBand(QStringLiteral("bndTotalGeral"));
        ASSERT_TRUE(geral);
        // The memo sits in the grand total band, which prints once, so the test expects a single
        // text and not one per payment.
        geral->addMemo(QStringLiteral("memDoModelo"), QRectF(500, 0, 40, 12), QStringLiteral("[frpCampos.\"MostrarDetalhes\"]"));
    }
};
} // namespace

TEST_F(PagamentosNoBanco, MostrarDetalhesComoColuna)
{
    if (!ModuloDados)
        return;
    for (bool detalhes : {true, false}) {
        SCOPED_TRACE(detalhes);
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(SqlDosPagamentosPorForma().replace(QStringLiteral("/*WHERE*/"), QString()));
        // The tick goes in as a parameter along with the period; here it is passed by hand, while
        // further down the window passes on its own checkbox.
        PassarPeriodoDosPagamentos(q, QDate(2026, 3, 1), QDate(2026, 3, 31), detalhes);
        q.open();
        int linhas = 0;
        for (; !q.eof(); q.next(), ++linhas)
            EXPECT_EQ(q.fieldByName(QStringLiteral("MostrarDetalhes")).asInteger(), detalhes ? 1 : 0);
        // Guards the loop above, which would check nothing on an empty result. It also shows that
        // the statement returns all five rows when details are off, so the detail lines are left
        // out by the report and not by the query.
        EXPECT_EQ(linhas, 5);

        TPagamentosComMemoDoModelo janela;
        janela.edtDataIni->setDate(QDate(2026, 3, 1));
        janela.edtDataFim->setDate(QDate(2026, 3, 31));
        janela.cbxMostrarDetalhes->setChecked(detalhes);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela);
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memDoModelo")), QStringList{detalhes ? QStringLiteral("1") : QStringLiteral("0")});
    }
    // the filter's field list offers it too
    TRelatorioDePagamentosPorForma janela(nullptr);
    EXPECT_TRUE(janela.Campos.findField(QStringLiteral("MostrarDetalhes")));
}

// Company with a small chart of accounts, two cost centres and three journal entries, the base for
// the profitability tests.
class RentabilidadeNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        // Inside March, centre 01 has revenue 1000 and expense 750, and centre 02 has expenses 100
        // + 40 = 140. Entry 3, at 20:00 on the 31st, must count; entry 2, on April 1st, must not,
        // or revenue would rise to 1500.
        for (const char *sql : {
                 "insert into LCBA1Hdr (NUMPLC, Data) values (1, '2019-01-01 00:00:00')",
                 "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values (1, '3.1', 'Vendas', 'C', 'A'), "
                 "(1, '4.1', 'Custos', 'D', 'A'), (1, '4.2', 'Administrativas', 'D', 'A')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Loja'), ('02', 'Fábrica')",
                 "insert into LCBA2Hdr (NUMLCT, Data, Tipo) values (1, '2026-03-10 00:00:00', 'Comum'), (2, '2026-04-01 00:00:00', 'Comum'), "
                 "(3, '2026-03-31 20:00:00', 'Comum')",
                 "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, CONTACC, NUMPLC) values (1, '3.1', 'C', 1000, '01', 1), "
                 "(1, '4.1', 'D', 750, '01', 1), (1, '4.2', 'D', 100, '02', 1), (2, '3.1', 'C', 500, '01', 1), (3, '4.2', 'D', 40, '02', 1)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

// Revenue 1,000.00 and expense 750.00 give "Resultado" 250,00 and "Rentabilidade" 25,00 %; a cost
// centre of expenses alone has its result and no profitability; an empty group is refused by
// name; a filter naming [CONTACC] works over the two joined tables.
TEST_F(RentabilidadeNoBanco, ResultadoERentabilidade)
{
    if (!ModuloDados)
        return;
    TRelatorioRentabilidade janela(nullptr);
    janela.edtDataIni->setDate(QDate(2026, 3, 1));
    janela.edtDataFim->setDate(QDate(2026, 3, 31));
    janela.edtReceitas->setText(QStringLiteral("3%"));
    // The first pass runs with "Receitas" filled and "Despesas" empty. The end of the body then
    // swaps them, so the second pass meets the opposite case. The order of the names has to match
    // that swap.
    for (const char *grupo : {"Despesas", "Receitas"}) {
        try {
            // The call is expected to throw, leaving nothing to delete; the delete only frees the
            // preview if one is returned, just before the failure is recorded.
            delete janela.Visualizar();
            ADD_FAILURE() << grupo;
        } catch (const EErro &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("\"%1:\"").arg(QLatin1String(grupo)))) << e.Mensagem().toStdString();
        }
        janela.edtDespesas->setText(QStringLiteral("4%"));
        janela.edtReceitas->clear();
    }
    // The loop ends with "Receitas" cleared and "Despesas" holding 4%, so only this one has to be
    // filled again.
    janela.edtReceitas->setText(QStringLiteral("3%"));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        const report::PreparedReport &r = tela->Preparado();
        // 1000 - 750 = 250 for centre 01 and 0 - 140 = -140 for centre 02. Thousands separators
        // are stripped before comparing.
        EXPECT_EQ(textos(r, QStringLiteral("totResultado")).join(u'|').remove(u'.'), QStringLiteral("250,00|-140,00"));
        // 250 / 1000 gives 25 %. The text ends in a bare '|' because centre 02 has no revenue to
        // divide by and its memo prints empty.
        EXPECT_EQ(textos(r, QStringLiteral("totRentabilidade")).join(u'|'), QStringLiteral("25,00 %|"));
        // Three totals, not four: centre 02 prints no revenue group, not even a zero one.
        EXPECT_EQ(textos(r, QStringLiteral("totValorTipo")).join(u'|'), QStringLiteral("1.000,00|750,00|140,00"));
        EXPECT_EQ(textos(r, QStringLiteral("geralReceitas")).join(u'|'), QStringLiteral("1.000,00"));
        EXPECT_EQ(textos(r, QStringLiteral("geralDespesas")).join(u'|'), QStringLiteral("890,00"));
        EXPECT_EQ(textos(r, QStringLiteral("geralResultado")).join(u'|'), QStringLiteral("110,00"));
        // Taken from the overall sums, 110 / 1000, and not by averaging the centres' percentages.
        EXPECT_EQ(textos(r, QStringLiteral("geralRentabilidade")).join(u'|'), QStringLiteral("11,00 %"));
    }
    ASSERT_FALSE(janela.CamposDoFiltro.empty());
    // The filter is typed as field name, colon and value. The first field offered has to be the
    // cost centre, since only the group of centre 02 may remain.
    janela.memFiltro->setPlainText(janela.CamposDoFiltro.front().Nome + QStringLiteral(": 02"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("grpCentro")), QStringList{QString::fromUtf8("02 Fábrica")});
}

// Each account's line prints its balance in the accounting form: a credit " CR", a debit " DB",
// and an asterisk when the balance is against the account's nature (a revenue debited, an expense
// credited).
TEST_F(RentabilidadeNoBanco, ValorDaContaNaFormaContabil)
{
    if (!ModuloDados)
        return;
    // A default-constructed QLocale copies the current default, which the last line of the test
    // puts back so that later tests do not inherit the Brazilian format.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    RegistrarFuncoesDeRelatorio();
    // The entry is dated February and the window is set to that month, so the March entries of the
    // fixture stay out and only these four lines print.
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo) values (4, '2026-02-10 00:00:00', 'Comum')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, CONTACC, NUMPLC) values "
                                                "(4, '3.1', 'C', 1200, '01', 1), (4, '4.1', 'D', 50, '01', 1), (4, '3.1', 'D', 30, '02', 1), "
                                                "(4, '4.2', 'C', 10, '02', 1)"));
    TRelatorioRentabilidade janela(nullptr);
    janela.edtDataIni->setDate(QDate(2026, 2, 1));
    janela.edtDataFim->setDate(QDate(2026, 2, 28));
    janela.edtReceitas->setText(QStringLiteral("3%"));
    janela.edtDespesas->setText(QStringLiteral("4%"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    const report::PreparedReport &r = tela->Preparado();
    // In centre 01 both balances follow the account's nature. In centre 02 account 3.1 is debited
    // 30 and account 4.2 credited 10, so both get the asterisk; the amount prints without a sign.
    EXPECT_EQ(textos(r, QStringLiteral("detValor")).join(u'|'), QStringLiteral("1.200,00 CR|50,00 DB|30,00 DB*|10,00 CR*"));
    // The nature belongs to the account and not to its balance: the third line stays CR although
    // its balance is DB.
    EXPECT_EQ(textos(r, QStringLiteral("detNatureza")).join(u'|'), QStringLiteral("CR|DB|CR|DB"));
    QLocale::setDefault(antes);
}

// Preview, PDF and workbook give the same figures: each payment and the totals by form, and each
// type's, cost centre's and the report's result and profitability.
TEST_F(PagamentosNoBanco, PreviaPdfEPlanilhaComOsMesmosValores)
{
    if (!ModuloDados)
        return;
    TRelatorioDePagamentosPorForma janela(nullptr);
    janela.edtDataIni->setDate(QDate(2026, 3, 1));
    janela.edtDataFim->setDate(QDate(2026, 3, 31));
    // Details must be on, or there would be no detValor texts to compare.
    janela.cbxMostrarDetalhes->setChecked(true);
    testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detValor"), QStringLiteral("totValorForma"), QStringLiteral("totGeral")});
}

TEST_F(RentabilidadeNoBanco, PreviaPdfEPlanilhaComOsMesmosValores)
{
    if (!ModuloDados)
        return;
    TRelatorioRentabilidade janela(nullptr);
    janela.edtDataIni->setDate(QDate(2026, 3, 1));
    janela.edtDataFim->setDate(QDate(2026, 3, 31));
    janela.edtReceitas->setText(QStringLiteral("3%"));
    janela.edtDespesas->setText(QStringLiteral("4%"));
    RegistrarFuncoesDeRelatorio();
    testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detValor"), QStringLiteral("totValorTipo"), QStringLiteral("totResultado"), QStringLiteral("totRentabilidade"),
                                                         QStringLiteral("geralReceitas"), QStringLiteral("geralDespesas"), QStringLiteral("geralResultado"),
                                                         QStringLiteral("geralRentabilidade")});
}

} // namespace pagamentos_rentabilidade_teste
