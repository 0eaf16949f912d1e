// The ICMS apuração over a fixture: the register's entries and exits by CFOP with every origin
// in the subtotals, the book's order on every sheet; the summary's debits, credits, balances
// and tax to pay with what was declared for the period, the transfer observation moving its
// entries' credit, the tax substitution's second sheet; the text file byte for byte.
#include "fiscal/livros/ApuracaoDoICMS.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Connection.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "LivroNoBanco.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

using testsupport::textos;

namespace {

// Builds a month of entries and exits with round taxes and checks the registers by CFOP and the
// period summaries of ICMS and IPI against sums worked out by hand. Preencher loads the common
// rows; Declarar adds the ICMS values declared for the period and has to run before the preview
// that should show them. The IPI and subtotal tests add rows of their own, as these would upset
// the lists expected elsewhere. Printed texts are read as parallel lists, one per report object,
// where one index means one detail line; Soma relies on this.
class LivrosDoICMS : public LivroNoBanco {
protected:
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (7, 'Parceira Sete', 'SP')"),
                                             false, &ModuloDados->Geral));
        // Credits are 2000 at 12% = 240 and 1000 at 16% = 160; debits are 2500 at 20% = 500,
        // twice. Entry 3 of branch 02 would add 500 at 18% = 90, so a lost branch condition shows
        // as 330,00 on CFOP 1.102.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, CIDADE, ESTADO) values ('01', 'Matriz', '000191', '123.456', 'Belo Horizonte', 'MG'), "
                 "('02', 'Filial Dois', '000272', '654.321', 'Contagem', 'MG')",
                 "update PEMPRESA set CGC = '12345678000191'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Obra', '02')",
                 "insert into OBSERV (CODOBS, DESCOBS) values ('9', 'Crédito recebido em transferência')",
                 // credits 240 + 160 (the second under observation 9); debits 500 + 500; branch 02 apart
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS, CODOBS) values "
                 "(1, 'Entrada', 'E', 7, '001', '01', '2026-03-01 00:00:00', '2026-03-02 00:00:00', 2000, 'P', 'NF', 100, '1', '1102', null), "
                 "(2, 'Entrada', 'E', 7, '001', '01', '2026-03-05 00:00:00', '2026-03-05 00:00:00', 1000, 'P', 'NF', 101, '1', '2102', '9'), "
                 "(3, 'Entrada', 'E', 7, '002', '02', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 500, 'P', 'NF', 102, '1', '1102', null)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, BASEIPI, CODFIS) values "
                 "(1, null, 1, 2000, 0, 12, 2000, 0, '1102'), (2, null, 1, 1000, 0, 16, 1000, 0, '2102'), (3, null, 1, 500, 0, 18, 500, 0, '1102')",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS) values "
                 "(4, 'Venda', 'S', 7, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 2500, 'P', 'NF', 500, '1', '5102'), "
                 "(5, 'Venda', 'S', 7, '001', '01', '2026-03-11 00:00:00', '2026-03-11 00:00:00', 2500, 'P', 'NF', 501, '1', '6102')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS) values "
                 "(4, null, 1, 2500, 20, 2500, '5102'), (5, null, 1, 2500, 20, 2500, '6102')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Kept out of Preencher so that a test can also run with nothing declared. The row is tied to
    // branch 01 and to the exact dates 1 and 31 March; a window with another period does not pick
    // it up.
    void Declarar()
    {
        // the period's declared values: 100.00 carried, 50.00 deducted
        db::Dataset d(QStringLiteral("Dados"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("insert into DADOSADICIONAISICMS (FILIAL, DATAINICIAL, DATAFINAL, SaldoCredorPeriodoAnterior, DeducoesHistorico1, "
                                "DeducoesValor1, NumeroDAE1, DataDAE1, ValorDAE1, OrgaoDAE1, Observacao) values "
                                "('01', :INI, :FIM, 100, 'Incentivo', 50, '77', :INI, 450, 'SEF', 'Sem pendências')"));
        d.paramByName(QStringLiteral("INI")).setValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        d.paramByName(QStringLiteral("FIM")).setValue(QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
        d.execSQL();
    }
};

// The value under "Somas" of a numbered line of a sheet.
QString Soma(const report::PreparedPage &p, const char *codigo)
{
    // DetTexto and DetSoma are paired by index, which holds as long as both objects give one text
    // per detail line, empty ones included. The code is matched with its " - ", at the start of
    // the text, so a number inside a description does not count.
    const QStringList t = textos(p, QStringLiteral("DetTexto")), somas = textos(p, QStringLiteral("DetSoma"));
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i].startsWith(QString::fromUtf8(codigo) + QStringLiteral(" - ")))
            return somas[i];
    // A missing line gives a mark that no amount can equal, and stays distinct from a line whose
    // sum is empty.
    return QStringLiteral("?");
}

TEST(TabelasDaApuracaoDoICMS, CNPJEValores)
{
    EXPECT_EQ(fiscal::CNPJPontuado(QStringLiteral("12345678000191")), QStringLiteral("12.345.678/0001-91"));
    EXPECT_EQ(fiscal::Dinheiro(1250.0), QStringLiteral("1.250,00"));
    // A rest of floating-point arithmetic just below zero must round to 0,00 without keeping a
    // minus sign.
    EXPECT_EQ(fiscal::Dinheiro(-0.0000001), QStringLiteral("0,00"));
    // A null value prints as blank, not as 0,00.
    EXPECT_EQ(fiscal::Dinheiro(QVariant()), QString());
}

TEST_F(LivrosDoICMS, RegistroPorCFOPComTodasAsOrigens)
{
    fiscal::TRegistroDeApuracaoDoICMS janela(nullptr);
    Periodo(janela);
    janela.edtOrdemLivro->setValue(12);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("memOrdem")), QStringList{"Livro : 12"});
    EXPECT_EQ(textos(r, QStringLiteral("memCNPJ")), QStringList{"CNPJ (MF) : 12.345.678/0001-91"});
    const QStringList rotulos = textos(r, QStringLiteral("DetRotulo"));
    const QStringList cfops = textos(r, QStringLiteral("DetCFOP"));
    const QStringList impostos = textos(r, QStringLiteral("DetImposto"));
    QStringList linhas;
    // Lines with neither CFOP nor tax are dropped and the others joined as label|CFOP|tax, so one
    // list checks order, headings and amounts together.
    for (qsizetype i = 0; i < rotulos.size(); ++i)
        if (!cfops[i].isEmpty() || !impostos[i].isEmpty())
            linhas << (rotulos[i] + u'|' + cfops[i] + u'|' + impostos[i]);
    // Origins 3.000 and 7.000 have no movement and still print, at 0,00. The totals are 240 + 160
    // = 400 for the entries and 500 + 500 = 1.000 for the exits.
    EXPECT_EQ(linhas, (QStringList{
                          QString::fromUtf8("Codificação||Operações com crédito do imposto"), QString::fromUtf8("|Fiscal|Imposto creditado"), "|1.102|240,00", "|2.102|160,00",
                          "1.000 Do estado||240,00", "2.000 De outros estados||160,00", "3.000 Do Exterior||0,00", "Totais :||400,00",
                          QString::fromUtf8("Codificação||Operações com débito do imposto"), QString::fromUtf8("|Fiscal|Imposto debitado"), "|5.102|500,00", "|6.102|500,00",
                          "5.000 para o estado||500,00", "6.000 para outros estados||500,00", "7.000 para o exterior||0,00", "Totais :||1.000,00"}));
    // The entries add 2000 + 1000; their subtotals are 2.000,00 and 1.000,00 and the exits total
    // 5.000,00, so this text can stand just on the entries' total line.
    EXPECT_EQ(textos(r, QStringLiteral("DetValor")).filter(QStringLiteral("3.000,00")).size(), 1) << "the entries' accounting total";
}

TEST_F(LivrosDoICMS, ResumoDebitosCreditosESaldos)
{
    Declarar();
    struct TCaso {
        const char *observacao;
        // The tax substitution's value. A nonzero one brings the second sheet, and in this table
        // it also marks the case with the transfer observation.
        double st;
        QStringList somas;      // 005, 006, 011, 013, 014
        int folhas;
    };
    // In both cases 011 is 1000 of debits less 400 of credits less 100 carried = 500, and 013 is
    // 500 less the 50 deducted = 450. The observation moves 160 from 005 to 006, 240 + 160 = 400,
    // so the later lines must not change.
    const TCaso casos[] = {
        {"", 0, {"400,00", "0,00", "500,00", "450,00", "0,00"}, 1},
        // the transfer's entries leave 005 for the third detail of 006
        {"9", 30, {"240,00", "160,00", "500,00", "450,00", "0,00"}, 2},
    };
    for (const TCaso &c : casos) {
        fiscal::TResumoDeApuracaoDoICMS janela(nullptr);
        Periodo(janela);
        janela.edtObservacao->setText(QString::fromUtf8(c.observacao));
        janela.edtValorST->setValue(c.st);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
        ASSERT_TRUE(tela);
        const report::PreparedReport &r = tela->Preparado();
        // ASSERT rather than EXPECT, because the pages are indexed below by this count.
        ASSERT_EQ(r.pageCount(), c.folhas) << c.observacao;
        const QStringList textosDasLinhas = textos(r.pages[0], QStringLiteral("DetTexto"));
        // The sums are read from the first sheet alone, since the substitution's sheet has
        // numbered lines of its own, such as 004 and 011.
        const auto soma = [&](const char *codigo) { return Soma(r.pages[0], codigo); };
        EXPECT_EQ(soma("001"), QStringLiteral("1.000,00"));
        EXPECT_EQ(soma("009"), QStringLiteral("100,00"));
        EXPECT_EQ(soma("012"), QStringLiteral("50,00"));
        EXPECT_EQ((QStringList{soma("005"), soma("006"), soma("011"), soma("013"), soma("014")}), c.somas) << c.observacao;
        const bool transferiu = textosDasLinhas.contains(QString::fromUtf8("      Crédito recebido em transferência"));
        // The detail line takes its text from DESCOBS of code 9 and must be absent when no
        // observation is typed.
        EXPECT_EQ(transferiu, c.st != 0);
        EXPECT_TRUE(textosDasLinhas.contains(QString::fromUtf8("Observações : Sem pendências")));
        // 77 is the NumeroDAE1 written by Declarar; it has to be printed once.
        EXPECT_EQ(textos(r.pages[0], QStringLiteral("DetNumero")).filter(QStringLiteral("77")).size(), 1);
        if (c.folhas == 2) {
            EXPECT_EQ(textos(r.pages[1], QStringLiteral("DetAuxiliar")).filter(QStringLiteral("30,00")).size(), 1);
            EXPECT_EQ(textos(r.pages[1], QStringLiteral("DetSoma")).filter(QStringLiteral("30,00")).size(), 2) << "lines 004 and 011";
        }
    }
}

TEST_F(LivrosDoICMS, PeriodoSemDeclaracaoEObservacaoInvalida)
{
    Declarar();
    fiscal::TResumoDeApuracaoDoICMS janela(nullptr);
    Periodo(janela);
    // One day less keeps all the movement, which ends on 11 March, but no longer matches the
    // declared dates. So 009 and 012 fall to zero and 011 becomes 1000 - 400 = 600.
    janela.edtDataFinal->setDate(QDate(2026, 3, 30));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    // the declaration of 1 to 31 March is not this period's
    const report::PreparedPage &p = tela->Preparado().pages[0];
    EXPECT_EQ(Soma(p, "009"), QStringLiteral("0,00"));
    EXPECT_EQ(Soma(p, "012"), QStringLiteral("0,00"));
    EXPECT_EQ(Soma(p, "011"), QStringLiteral("600,00"));
    tela.reset();
    janela.edtObservacao->setText(QStringLiteral("x9"));
    // Visualizar is called directly because the exception itself is checked. The unique_ptr takes
    // ownership of the preview should the call return instead of throwing.
    EXPECT_THROW(std::unique_ptr<TVisualizacaoDeRelatorio>(janela.Visualizar()), std::exception);
}

// The IPI's books over the same rows: an export's IPI is a credit in 003, never a debit; the
// external reduction moves from 002 to 003 and leaves 006 as it was.
TEST_F(LivrosDoICMS, ApuracaoDoIPI)
{
    // The IPI column holds an amount, not a rate: 20 on a base of 200 prints as 20,00. Document 6,
    // with CFOP 7101, is the export whose 30 must be credited.
    for (const char *sql : {
             "update DOCPAGIT set IPI = 20, BASEIPI = 200 where NUMINT = 1",
             "update DOCRECIT set IPI = 100, BASEIPI = 1000 where NUMINT = 4",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS) values "
             "(6, 'Venda', 'S', 7, '001', '01', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 300, 'P', 'NF', 502, '1', '7101')",
             "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS, IPI, BASEIPI) values (6, null, 1, 300, 0, 0, '7101', 30, 300)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // The IPI has a declaration table of its own, so Declarar plays no part here; the dates again
    // have to be those of the window's period.
    db::Dataset d(QStringLiteral("Dados"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("insert into DADOSADICIONAISIPI (FILIAL, DATAINICIAL, DATAFINAL, RedEntMercExternoValor, SaldoDevedorDec1, "
                            "SaldoDevedorValor1, Observacoes) values ('01', :INI, :FIM, 5, 1, 50, 'Primeiro decêndio')"));
    d.paramByName(QStringLiteral("INI")).setValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    d.paramByName(QStringLiteral("FIM")).setValue(QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
    d.execSQL();

    fiscal::TResumoDeApuracaoDoIPI resumo(nullptr);
    Periodo(resumo);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(resumo);
    ASSERT_TRUE(tela);
    const report::PreparedPage &p = tela->Preparado().pages[0];
    // 001 is the entry's 20; 002 takes out the external reduction of 5, and 003 adds it back to
    // the export's 30, giving 35. So 006 = 20 - 5 + 35 = 50. 009 is 100, without the export's 30,
    // and 016 = 100 - 50 = 50.
    const std::vector<std::pair<const char *, QString>> esperado{{"001", "20,00"}, {"002", "-5,00"}, {"003", "35,00"}, {"006", "50,00"},
                                                                 {"009", "100,00"}, {"016", "50,00"}, {"017", "0,00"}};
    for (const auto &[codigo, soma] : esperado)
        EXPECT_EQ(Soma(p, codigo), soma) << codigo;
    EXPECT_TRUE(textos(p, QStringLiteral("DetTexto")).contains(QString::fromUtf8("Observações : Primeiro decêndio")));
    tela.reset();

    fiscal::TRegistroDeApuracaoDoIPI registro(nullptr);
    Periodo(registro);
    tela = Preparado(registro);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // No book order is typed in this test, and the heading is then left out altogether.
    EXPECT_TRUE(textos(r, QStringLiteral("memOrdem")).isEmpty());
    const QStringList rotulos = textos(r, QStringLiteral("DetRotulo")), impostos = textos(r, QStringLiteral("DetImposto"));
    // The register still shows the export's IPI under its origin, although the summary does not
    // count it as a debit.
    EXPECT_EQ(impostos[rotulos.indexOf(QStringLiteral("7.000 Do Exterior"))], QStringLiteral("30,00"));
    EXPECT_EQ(impostos[rotulos.indexOf(QStringLiteral("1.000 Do estado"))], QStringLiteral("20,00"));
}

// Both registers over entries and exits of every origin: each origin's subtotal, in all five
// columns, is the sum of the lines whose CFOP starts with its digit, and the totals their sum.
TEST_F(LivrosDoICMS, SubtotaisPorOrigemSomamAsLinhas)
{
    // Entry 8 and exit 6 supply origins 3 and 7, which the common rows lack. Entry 8 splits its
    // 700 into a base of 600, 24,00 of ICMS at 4%, and 100 exempt; exit 6 puts its 300 under
    // LF_OUTRAS, so the last two columns are exercised too.
    for (const char *sql : {
             "update DOCPAGIT set IPI = 20, BASEIPI = 200 where NUMINT = 1",
             "update DOCRECIT set IPI = 100, BASEIPI = 1000 where NUMINT = 4",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS) values "
             "(8, 'Entrada', 'E', 7, '001', '01', '2026-03-07 00:00:00', '2026-03-07 00:00:00', 700, 'P', 'NF', 103, '1', '3102')",
             "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, BASEIPI, CODFIS, LF_ISENCAO, ISENTASIPI) values "
             "(8, null, 1, 700, 7, 4, 600, 70, '3102', 100, 30)",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS) values "
             "(6, 'Venda', 'S', 7, '001', '01', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 300, 'P', 'NF', 502, '1', '7101')",
             "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS, IPI, BASEIPI, LF_OUTRAS) values "
             "(6, null, 1, 300, 0, 0, '7101', 30, 300, 300)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // Turns 1.000,00 into 1000.00 before converting. The text is taken by value because remove and
    // replace change it in place; a blank or a heading converts to 0.
    const auto numero = [](QString t) { return t.remove(u'.').replace(u',', u'.').toDouble(); };
    const QStringList colunas{"DetValor", "DetBase", "DetImposto", "DetIsentas", "DetOutras"};
    for (const bool ipi : {false, true}) {
        std::unique_ptr<fiscal::TRegistroDeApuracaoDoICMS> icms;
        std::unique_ptr<fiscal::TRegistroDeApuracaoDoIPI> doIPI;
        // Declared after both windows, so the preview is destroyed before the window it came from.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela;
        if (ipi) {
            doIPI = std::make_unique<fiscal::TRegistroDeApuracaoDoIPI>(nullptr);
            Periodo(*doIPI);
            tela = Preparado(*doIPI);
        } else {
            icms = std::make_unique<fiscal::TRegistroDeApuracaoDoICMS>(nullptr);
            Periodo(*icms);
            tela = Preparado(*icms);
        }
        ASSERT_TRUE(tela) << ipi;
        const report::PreparedReport &r = tela->Preparado();
        const QStringList rotulos = textos(r, QStringLiteral("DetRotulo")), cfops = textos(r, QStringLiteral("DetCFOP"));
        std::vector<QStringList> valores;
        for (const QString &c : colunas)
            valores.push_back(textos(r, c));
        // Rows are indexed by the CFOP's first digit, 1 to 7, with row 0 unused; a fixture CFOP
        // starting with 8 or 9 would not fit.
        double linhas[8][5] = {}, subtotais[8][5] = {}, totais[5] = {};
        int secoes = 0, origens = 0;
        for (qsizetype i = 0; i < rotulos.size(); ++i) {
            const QString &rotulo = rotulos[i];
            // A CFOP line has a blank label and five characters with a point second, as in 1.102.
            // The heading Fiscal has six characters and is passed over.
            const bool linha = rotulo.isEmpty() && cfops[i].size() == 5 && cfops[i][1] == u'.';
            // Matches labels such as "1.000 Do estado", where the four characters after the digit
            // are .000.
            const bool subtotal = rotulo.size() > 5 && rotulo.mid(1, 4) == QLatin1String(".000");
            for (int k = 0; k < 5; ++k) {
                const double v = numero(valores[k][i]);
                if (linha)
                    linhas[cfops[i][0].digitValue()][k] += v;
                else if (subtotal)
                    subtotais[rotulo[0].digitValue()][k] += v;
                else if (rotulo == QLatin1String("Totais :"))
                    totais[k] += v;
            }
            origens += subtotal;
            secoes += rotulo == QLatin1String("Totais :");
        }
        // Six origins, as no CFOP group starts with 4. Counting them first keeps the sums below
        // from agreeing merely because labels were not recognised.
        ASSERT_EQ(origens, 6) << ipi;
        ASSERT_EQ(secoes, 2) << ipi;
        double todas[5] = {};
        for (int d = 1; d <= 7; ++d)
            for (int k = 0; k < 5; ++k) {
                // Half a cent absorbs the error of adding doubles yet still catches a difference
                // of one cent. For digit 4 both sides are zero.
                EXPECT_NEAR(subtotais[d][k], linhas[d][k], 0.005) << (ipi ? "IPI " : "ICMS ") << d << ".000, " << colunas[k].toStdString();
                todas[k] += subtotais[d][k];
            }
        // totais has added the total lines of entries and exits together, so it is compared with
        // the subtotals of all origins.
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(totais[k], todas[k], 0.005) << (ipi ? "IPI " : "ICMS ") << colunas[k].toStdString();
        // every origin has movement here, so a lost origin shows as a zero subtotal
        for (const int d : {1, 2, 3, 5, 6, 7})
            EXPECT_GT(subtotais[d][0], 0) << (ipi ? "IPI " : "ICMS ") << d << ".000";
    }
}

TEST_F(LivrosDoICMS, ArquivosTexto)
{
    Declarar();
    {
        // The inner block destroys the register's window before the summary's window is created
        // under the same name.
        fiscal::TRegistroDeApuracaoDoICMS janela(nullptr);
        Periodo(janela);
        CompararComOEsperado(janela, QStringLiteral("RegistroDeApuracaoDoICMS.txt"));
    }
    fiscal::TResumoDeApuracaoDoICMS janela(nullptr);
    Periodo(janela);
    // Observation 9 and 30 of substitution put the transfer detail and the second sheet into the
    // compared file.
    janela.edtObservacao->setText(QStringLiteral("9"));
    janela.edtValorST->setValue(30);
    CompararComOEsperado(janela, QStringLiteral("ResumoDeApuracaoDoICMS.txt"));
    // Nothing is declared for the IPI here and the common rows have none, so this file records the
    // summary of a period without IPI.
    fiscal::TResumoDeApuracaoDoIPI ipi(nullptr);
    Periodo(ipi);
    CompararComOEsperado(ipi, QStringLiteral("ResumoDeApuracaoDoIPI.txt"));
}

}
