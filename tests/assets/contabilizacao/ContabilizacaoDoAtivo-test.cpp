// The posting of the fixed assets on a company made by the program: the journal lines of each
// movement and of a transfer, the entries written through the accounting engine, the posted
// month and its refusals; the windows of the posting, its check, the posted month and the
// posting accounts.
#include "assets/contabilizacao/ContabilizacaoAtivo.h"
#include "assets/contabilizacao/ContabilizacaoDoAtivo.h"
#include "assets/contabilizacao/EdicaoContabilizacaoAtivo.h"
#include "assets/bens/EdicaoBens.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/ui/Modal.h"
#include "database/procedures/PlanoDeContas.h"
#include "support/ModuloConectado.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using testsupport::textos;

namespace contabilizacao_ativo_teste {

using assets::TValor;

// A date at midnight as a QVariant holding a QDateTime, the form in which the tests bind their
// date parameters.
QVariant M(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, dia), QTime(0, 0)); }

// Runs f and returns the text of the EErro or db::Error it throws, or an empty string when it ends
// normally. Tests compare with QString() to tell refused from accepted; an exception of another
// type passes through and fails the test.
QString ErroDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    } catch (const db::Error &e) {
        return e.message();
    }
    return {};
}

// A company in which February 2026 is posted and March 2026 calculated, so March is the one month
// that can be posted. The static helpers write assets, occurrences and movement lines straight
// into the tables and read results back as text; being static, they can be called from lambdas
// that capture nothing.
class ContabilizacaoDoAtivo : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        ModuloConectado::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested here before ModuloDados is used.
        if (HasFatalFailure() || !ModuloDados)
            return;
        // The mask X.X.XX makes 1201 print as 1.2.01. DataSaldoAtivo is the calculated month and
        // MêsContabilizaçãoAtivo the posted one; nearly every expected date and refusal below
        // follows from this pair. 2401, 4101 and 4201 turn up later as the accounts for
        // revaluation, gain and loss.
        Executar(QString::fromUtf8("update PEMPRESA set MASCPCONTA='X.X.XX', DataSaldoAtivo=:D, \"MêsContabilizaçãoAtivo\"=:M, "
                                   "CTAPLREA='2401', CTAGANHO='4101', CTAPERDA='4201', CTAPERRV='4202', CTAPERIC='4203', "
                                   "CTAPERIR='4204', UsarCentroDeCustoNaCtb='N'"),
                 {M(2026, 3, 31), M(2026, 2, 28)});
        // Plan 1 dates from 2019, well before the months tested, so it is the plan in force for
        // them.
        Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (1, '2019-01-01')"));
        // Number, description and nature of each account: eight of nature D and seven of nature C.
        // The lookup test counts these rows, so an account added here changes its totals. 1299 and
        // 3999 are left out on purpose of this list, because tests use them as accounts the plan
        // lacks.
        const char *const contas[][3] = {
            {"1101", "Bancos", "D"},       {"1201", "Máquinas", "D"},      {"1202", "Veículos", "D"},
            {"1209", "Depr. máquinas", "C"}, {"1211", "Reavaliação", "D"}, {"1212", "Depr. reavaliação", "C"},
            {"1219", "Depr. veículos", "C"}, {"2101", "Fornecedores", "C"}, {"2401", "Reserva", "C"},
            {"3101", "Despesa de depr.", "D"}, {"3102", "Custo de depr.", "D"}, {"3201", "Correção", "C"},
            {"4101", "Ganho", "C"},        {"4201", "Perda", "D"},         {"4202", "Perda reav.", "D"},
        };
        for (const auto &c : contas)
            Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values (1, :C, :D, :N, 'A')"),
                     {QString::fromLatin1(c[0]), QString::fromUtf8(c[1]), QString::fromLatin1(c[2])});
        // The accounts that go with asset account 1201: accumulated depreciation 1209, expense
        // 3101, cost 3102, correction 3201 and revaluation 1211. Account 1202, in the next insert,
        // has its own accumulated depreciation, 1219, which lets the transfer test tell origin
        // from destination.
        Executar(QStringLiteral("insert into TABCTA (CODCTA, CTADEPACMC, CTADSPDEPC, CTACORMONC, CTACSTDEPC, CTAREAV, CTADEPACMR, "
                                "CTADSPDEPR, CTACORMONR) values ('1201', '1209', '3101', '3201', '3102', '1211', '1212', '3101', '3201')"));
        Executar(QStringLiteral("insert into TABCTA (CODCTA, CTADEPACMC, CTADSPDEPC, CTACORMONC) values ('1202', '1219', '3101', '3201')"));
        Executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Oficina'), ('02', 'Obra')"));
        // The parameters were changed by direct SQL, so ModuloDados has to reopen them before a
        // test depends on them.
        ModuloDados->ReabrirParametrosEmpresa();
    }

    // Runs a statement on the company's connection. Values are bound by position, in the order of
    // the dataset's parameters, not by name; a parameter beyond the end of valores receives an
    // invalid QVariant, that is, null.
    static void Executar(const QString &sql, const QVariantList &valores = {})
    {
        db::Dataset d(QStringLiteral("qryTeste"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        for (int i = 0; i < d.params().count(); ++i)
            d.params()[i].setValue(valores.value(i));
        d.execSQL();
    }
    // Returns one string per row with the columns joined by blanks, so that a whole result can be
    // compared with a literal list: a posted line reads "31/03 3101 D 150.00 - 1". Parameters are
    // bound by position as in Executar.
    static QStringList Textos(const QString &sql, const QVariantList &valores = {})
    {
        db::Dataset d(QStringLiteral("qryTeste"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        for (int i = 0; i < d.params().count(); ++i)
            d.params()[i].setValue(valores.value(i));
        d.open();
        QStringList r;
        for (; !d.eof(); d.next()) {
            QStringList l;
            for (int i = 0; i < d.fieldCount(); ++i) {
                const db::Field &f = d.field(i);
                // Tested before the types, so that a null shows as "-" and cannot be taken for
                // 0.00 or an empty text.
                if (f.isNull())
                    l << QStringLiteral("-");
                else if (f.value().typeId() == QMetaType::QDateTime)
                    l << f.asDateTime().date().toString(QStringLiteral("dd/MM"));
                else if (f.value().typeId() == QMetaType::Double)
                    l << QString::number(f.asFloat(), 'f', 2);
                else
                    l << f.asString().trimmed();
            }
            r << l.join(u' ');
        }
        return r;
    }
    // Reads the first column of the first row, and gives 0 when there is no row. It suits integer
    // results such as count(*): a double would arrive as "2.00", which toInt turns into 0.
    static int Contar(const QString &sql) { return Textos(sql).value(0).toInt(); }

    // Inserts an asset described as "Bem N", a text that the expected histories repeat. tipoDep
    // chooses the depreciation's debit account: "D" the expense (3101), "C" the cost (3102).
    // Without cc the cost centre is NULL.
    static void Bem(int numero, const char *conta, const char *tipoDep = "D", const char *cc = nullptr)
    {
        Executar(QString::fromUtf8("insert into BENS (NUMBEM, DESRESBEM, CODCTA, SITBEM, \"ContaDepreciação\", CONTACC) values "
                                   "(:N, :D, :C, 'A', :T, :CC)"),
                 {numero, QStringLiteral("Bem %1").arg(numero), QString::fromLatin1(conta), QString::fromLatin1(tipoDep),
                  cc ? QVariant(QString::fromLatin1(cc)) : QVariant()});
    }
    // The occurrence of a movement line; returns its number.
    static int Ocorrencia(int bem, const QVariant &data, const char *codigo, const char *conta, const char *historico,
                          const QVariant &status = {}, const QVariant &valor = {}, const QVariant &origem = {})
    {
        // CTALCT is the other account of the movement, such as the supplier of a purchase or the
        // bank of a sale. A null conta is stored as NULL, not as an empty text.
        Executar(QStringLiteral("insert into OCORBEM (NUMBEM, DATAOCOR, OCORRENCIA, CTALCT, HISTORICO, STATUS, VALOR, CTAORIGEM) "
                                "values (:N, :D, :O, :C, :H, :S, :V, :CO)"),
                 {bem, data, QString::fromLatin1(codigo), conta ? QVariant(QString::fromLatin1(conta)) : QVariant(),
                  QString::fromUtf8(historico), status, valor, origem});
        // NUMOCO is not among the inserted columns, so the number is read back as the highest one.
        // That holds as long as numbers grow and nothing else inserts in between.
        return Textos(QStringLiteral("select max(NUMOCO) from OCORBEM")).value(0).toInt();
    }
    // What the three values mean depends on the code. With "1" they are the month's depreciation,
    // the correction of the cost and that of the accumulated depreciation; with "8" or "9" dp is
    // the cost written off and cb its accumulated depreciation; with "Q" or "0" dp is the amount
    // added. Without numoco the line has no occurrence.
    static void Lancamento(int bem, const char *grupo, const QVariant &data, const char *codigo, double dp, double cb, double cd,
                           const QVariant &numoco = {})
    {
        Executar(QStringLiteral("insert into LCTBEM (NUMBEM, GRUPO, DATALCT, OCORRENCIA, NUMOCO, VALORDP, VALORCB, VALORCD) values "
                                "(:N, :G, :D, :O, :NO, :DP, :CB, :CD)"),
                 {bem, QString::fromLatin1(grupo), data, QString::fromLatin1(codigo), numoco, dp, cb, cd});
    }
    // "Tipo|Conta|D/C|Valor|Histórico|Ordem" of each line of March.
    static QStringList Linhas(bool adicoes = true)
    {
        // Computes the lines without posting them, so a test can call it again after changing the
        // tables. With adicoes false the lines of type "Adição" are left out.
        QStringList r;
        for (const assets::TLinhaDoAtivo &l : assets::LinhasDoAtivo(ModuloDados->Empresa, QDate(2026, 3, 31), 1, adicoes))
            r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(l.Tipo, l.Conta, QString(l.DC), QString::number(l.Valor.ParaDouble(), 'f', 2), l.Historico, QString(l.Ordem));
        return r;
    }
    // Reads the mark from the company at each call, so it shows what was really stored after a
    // posting or a refusal.
    static QDate MesContabilizado() { return assets::LerParametrosDaContabilizacao(ModuloDados->Empresa).MesContabilizado; }
    // Posts a month, or only closes it with apenasFechar, and returns the number of entries
    // written, one per date. lido is the posted month the caller believes to be in force; when it
    // no longer matches the stored one the posting is refused, so a test that has moved the mark
    // must pass the new value.
    static int Contabilizar(const QDate &mes, bool apenasFechar = false, const QDate &lido = QDate(2026, 2, 28))
    {
        return assets::ContabilizarMesDoAtivo(ModuloDados->Empresa, mes, lido, apenasFechar, QStringLiteral("teste"));
    }
};

// The ten codes name their movement and are posted in their own order; each rule's lines come in
// pairs of opposite sides, and every code a rule writes has its name.
TEST(OrdensDoLancamentoDoAtivo, DezCodigosEmOrdemEParesOpostos)
{
    QString codigos;
    for (const assets::TOrdemDoLancamento &o : assets::kOrdensDoLancamento) {
        EXPECT_FALSE(assets::TipoDaOrdem(QChar::fromLatin1(o.Ordem)).isEmpty()) << o.Ordem;
        codigos += QChar::fromLatin1(o.Ordem);
    }
    // The table's sequence is itself under test. There is no "1" in it: a movement of code "1" is
    // split into lines of codes 3, 4 and 5, as the depreciation case below shows.
    EXPECT_EQ(codigos, QStringLiteral("0234589AQT"));
    // Goes through the rules two at a time, a rule at an even index and its partner after it. The
    // table must keep an even length, since the partner is read at i + 1 with no further check.
    for (std::size_t i = 0; i < std::size(assets::kRegrasDoLancamento); i += 2) {
        const assets::TRegraDaLinha &a = assets::kRegrasDoLancamento[i], &b = assets::kRegrasDoLancamento[i + 1];
        SCOPED_TRACE(i);
        EXPECT_STREQ(a.Movimentos, b.Movimentos);
        EXPECT_EQ(a.Ordem, b.Ordem);
        EXPECT_EQ(int(a.Valor), int(b.Valor));
        // A rule with Ordem 0 has no code of its own and its lines take that of the movement. Each
        // character of Movimentos is then a possible code and needs a name; otherwise only Ordem
        // is tested.
        for (const char c : std::string(a.Ordem ? std::string(1, a.Ordem) : std::string(a.Movimentos)))
            EXPECT_FALSE(assets::TipoDaOrdem(QChar::fromLatin1(c)).isEmpty()) << c;
    }
    // A transfer credits two accounts: the origin's asset account and the destination's
    // accumulated depreciation.
    int credores = 0;
    for (const assets::TRegraDaTransferencia &t : assets::kRegrasDaTransferencia)
        credores += t.Lado == 'C';
    EXPECT_EQ(credores, 2);
}

// Each movement's pair of lines: account, side, value, history and code.
TEST_F(ContabilizacaoDoAtivo, LinhasDeCadaMovimento)
{
    // The history pads the asset number on the left, so one digit has one more blank before it
    // than the 20 of the transfer test. The blanks belong to the expected text.
    const QString b6 = QStringLiteral("          6 Bem 6"), b7 = QStringLiteral("          7 Bem 7");
    // Each case prepares its own data and lists the exact lines in order. The cases run one after
    // the other on the same company, so each one uses an asset number of its own.
    const struct {
        const char *caso;
        std::function<void()> preparar;
        QStringList linhas;
    } casos[] = {
        {"aquisição",
         [] { Bem(1, "1201"); Lancamento(1, "0", M(2026, 3, 5), "Q", 1000, 0, 0, Ocorrencia(1, M(2026, 3, 5), "Q", "2101", "Compra")); },
         {QString::fromUtf8("Aquisição|1201|D|1000.00|Compra|Q"), QString::fromUtf8("Aquisição|2101|C|1000.00|Compra|Q")}},
        {"adição",
         [] { Bem(2, "1201"); Lancamento(2, "0", M(2026, 3, 6), "0", 200, 0, 0, Ocorrencia(2, M(2026, 3, 6), "0", "2101", "Reforma")); },
         {QString::fromUtf8("Adição|1201|D|200.00|Reforma|0"), QString::fromUtf8("Adição|2101|C|200.00|Reforma|0")}},
        {"reavaliação no grupo 1",
         [] { Bem(3, "1201"); Lancamento(3, "1", M(2026, 3, 7), "2", 300, 0, 0, Ocorrencia(3, M(2026, 3, 7), "2", nullptr, "Laudo")); },
         {QString::fromUtf8("Reavaliação|1211|D|300.00|Laudo|2"), QString::fromUtf8("Reavaliação|2401|C|300.00|Laudo|2")}},
        {"depreciação e correções do mês",
         [] { Bem(4, "1201"); Lancamento(4, "0", M(2026, 3, 31), "1", 100, 1200, 310); },
         {QString::fromUtf8("Depreciação|3101|D|100.00|Depreciação no mês|3"), QString::fromUtf8("Depreciação|1209|C|100.00|Depreciação no mês|3"),
          QString::fromUtf8("Correção monetária|1201|D|1200.00|Correção monetária|4"),
          QString::fromUtf8("Correção monetária|3201|C|1200.00|Correção monetária|4"),
          QString::fromUtf8("Correção monetária da depreciação acumulada|3201|D|310.00|Correção monetária da depreciação acumulada|5"),
          QString::fromUtf8("Correção monetária da depreciação acumulada|1209|C|310.00|Correção monetária da depreciação acumulada|5")}},
        {"depreciação como custo",
         [] { Bem(5, "1201", "C"); Lancamento(5, "0", M(2026, 3, 31), "1", 100, 0, 0); },
         {QString::fromUtf8("Depreciação|3102|D|100.00|Depreciação no mês|3"), QString::fromUtf8("Depreciação|1209|C|100.00|Depreciação no mês|3")}},
        {"baixa parcial com ganho",
         [] {
             // Sold for 200 with 100 of depreciation already taken on a cost of 250. The result
             // account is credited 200 and 100 and debited 250, which leaves a gain of 50, so all
             // three pairs go against 4101.
             Bem(6, "1201");
             // With status "S" the proceeds are the occurrence's own value, 200. The next case has
             // neither status nor value and uses the book value instead, 1000 - 400 = 600; its
             // result is then 600 + 400 - 1000 = 0, and a result of zero goes to the loss account
             // 4201.
             Lancamento(6, "0", M(2026, 3, 10), "8", 250, 100, 0, Ocorrencia(6, M(2026, 3, 10), "8", "1101", "Venda", QStringLiteral("S"), 200));
         },
         {QString::fromUtf8("Baixa|1101|D|200.00|Venda|8"), QString::fromUtf8("Baixa|4101|C|200.00|Venda|8"),
          QString::fromUtf8("Baixa|1209|D|100.00|Baixa da depreciação do bem número") + b6 + QStringLiteral("|8"),
          QString::fromUtf8("Baixa|4101|C|100.00|Baixa da depreciação do bem número") + b6 + QStringLiteral("|8"),
          QString::fromUtf8("Baixa|1201|C|250.00|Baixa do bem número") + b6 + QStringLiteral("|8"),
          QString::fromUtf8("Baixa|4101|D|250.00|Baixa do bem número") + b6 + QStringLiteral("|8")}},
        {"baixa total pelo valor contábil, com perda",
         [] { Bem(7, "1201"); Lancamento(7, "0", M(2026, 3, 12), "9", 1000, 400, 0, Ocorrencia(7, M(2026, 3, 12), "9", "1101", "Sucata")); },
         {QString::fromUtf8("Baixa|1101|D|600.00|Sucata|9"), QString::fromUtf8("Baixa|4201|C|600.00|Sucata|9"),
          QString::fromUtf8("Baixa|1209|D|400.00|Baixa da depreciação do bem número") + b7 + QStringLiteral("|9"),
          QString::fromUtf8("Baixa|4201|C|400.00|Baixa da depreciação do bem número") + b7 + QStringLiteral("|9"),
          QString::fromUtf8("Baixa|1201|C|1000.00|Baixa do bem número") + b7 + QStringLiteral("|9"),
          QString::fromUtf8("Baixa|4201|D|1000.00|Baixa do bem número") + b7 + QStringLiteral("|9")}},
        {"baixa com status S e sem valor: só a depreciação e o bem",
         [] {
             // Status "S" without a value means no proceeds, where an empty status would have
             // given the book value of 100. The result is 0 + 0 - 100, a loss, hence 4201.
             Bem(8, "1201");
             // A zero or missing amount makes no pair: neither the proceeds nor the depreciation
             // of 0 shows up, and only the cost of 100 is left.
             Lancamento(8, "0", M(2026, 3, 12), "9", 100, 0, 0, Ocorrencia(8, M(2026, 3, 12), "9", "1101", "Doação", QStringLiteral("S")));
         },
         {QString::fromUtf8("Baixa|1201|C|100.00|Baixa do bem número          8 Bem 8|9"),
          QString::fromUtf8("Baixa|4201|D|100.00|Baixa do bem número          8 Bem 8|9")}},
        {"baixa de passivo",
         [] { Bem(9, "1202"); Lancamento(9, "0", M(2026, 3, 20), "A", 500, 0, 0, Ocorrencia(9, M(2026, 3, 20), "A", "2101", "Devolução")); },
         {QString::fromUtf8("Baixa de passivo|1202|D|500.00|Devolução|A"), QString::fromUtf8("Baixa de passivo|2101|C|500.00|Devolução|A")}},
        {"grupo fora de 0 a 3",
         [] { Bem(10, "1201"); Lancamento(10, "5", M(2026, 3, 31), "1", 10, 0, 0); },
         {QString::fromUtf8("Depreciação|<Grupo inválido>|D|10.00|Depreciação no mês|3"),
          QString::fromUtf8("Depreciação|<Grupo inválido>|C|10.00|Depreciação no mês|3")}},
        {"conta do bem sem linha de contas",
         [] { Bem(11, "1299"); Lancamento(11, "0", M(2026, 3, 31), "1", 10, 0, 0); },
         {QString::fromUtf8("Depreciação|<Conta indefinida>|D|10.00|Depreciação no mês|3"),
          QString::fromUtf8("Depreciação|<Conta indefinida>|C|10.00|Depreciação no mês|3")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Only the movement lines are cleared; assets and occurrences of earlier cases stay. They
        // do not disturb the next case, because these lines start from LCTBEM.
        Executar(QStringLiteral("delete from LCTBEM"));
        c.preparar();
        EXPECT_EQ(Linhas(), c.linhas);
    }
    // Without additions posted only "Adição" goes; the acquisition stays.
    Executar(QStringLiteral("delete from LCTBEM"));
    // Assets 1 and 2 still exist from the first cases. These movements carry no occurrence, which
    // is enough here because only the number of lines and their type are compared.
    Lancamento(1, "0", M(2026, 3, 5), "Q", 1000, 0, 0);
    Lancamento(2, "0", M(2026, 3, 6), "0", 200, 0, 0);
    // Both movements would give four lines; the two of the addition drop out and the acquisition's
    // pair is left.
    EXPECT_EQ(Linhas(false).size(), 2);
    EXPECT_TRUE(Linhas(false).value(0).startsWith(QString::fromUtf8("Aquisição|")));
}

// A transfer moves the month's balances from the origin's accounts to the destination's, at the
// month's end; a transfer whose month has no balance writes nothing.
TEST_F(ContabilizacaoDoAtivo, LinhasDaTransferencia)
{
    Bem(20, "1201");
    // Code "6" is the transfer: CTALCT holds the destination, 1202, and CTAORIGEM the origin,
    // 1201. No LCTBEM line is inserted, since a transfer is found through its occurrence and
    // valued by the month's balance.
    Ocorrencia(20, M(2026, 3, 15), "6", "1202", "", {}, {}, QStringLiteral("1201"));
    const QString h = QString::fromUtf8("Transferência de conta do bem número         20 Bem 20");
    EXPECT_EQ(Linhas(), QStringList());
    Executar(QStringLiteral("insert into SDOBEM (NUMBEM, GRUPO, DATASDO, VALBEM, VALDEP) values (20, '0', :D, 5000, 1500)"), {M(2026, 3, 31)});
    // The origin gives up its cost of 5000 by credit and its depreciation of 1500 by debit, and
    // the destination takes both on the opposite sides; debits and credits are 6500 each. 1209 and
    // 1219 come from the TABCTA row of each asset account.
    EXPECT_EQ(Linhas(), (QStringList{QString::fromUtf8("Transferência|1201|C|5000.00|%1|T").arg(h),
                                     QString::fromUtf8("Transferência|1209|D|1500.00|%1|T").arg(h),
                                     QString::fromUtf8("Transferência|1202|D|5000.00|%1|T").arg(h),
                                     QString::fromUtf8("Transferência|1219|C|1500.00|%1|T").arg(h)}));
    // Posted and closed, the asset carries the destination account.
    EXPECT_EQ(Contabilizar(QDate(2026, 3, 1)), 1);
    EXPECT_EQ(Textos(QStringLiteral("select CODCTA from BENS where NUMBEM=20")), QStringList{QStringLiteral("1202")});
    // The occurrence is of 15 March, yet the entry carries the last day of the month, the date of
    // the balance it moves.
    EXPECT_EQ(Textos(QStringLiteral("select Data from LCBA2Hdr where Tipo='Ativo'")), QStringList{QStringLiteral("31/03")});
}

// A month without movement closes: nothing written, the mark advances with a line of the log.
TEST_F(ContabilizacaoDoAtivo, MesSemMovimentoAvancaAMarca)
{
    // Any day names the month: the 15th is accepted and the mark is stored as 31 March.
    EXPECT_EQ(Contabilizar(QDate(2026, 3, 15)), 0);
    EXPECT_EQ(MesContabilizado(), QDate(2026, 3, 31));
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr")), 0);
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from RegMov where Tipo='Contabilização do ativo'")), 1);
}

// One header per date; lines summed across assets (no cost centre) or kept per cost centre.
TEST_F(ContabilizacaoDoAtivo, LinhasDeUmaDataCompartilhamCabecalho)
{
    for (const bool centro : {false, true}) {
        SCOPED_TRACE(centro ? "com centro de custo" : "sem centro de custo");
        // The first pass leaves March posted, so the mark goes back to February before each pass.
        // The entries of the first pass are not deleted here: the second posting has to replace
        // them, or the lists below would show both sets.
        Executar(QString::fromUtf8("update PEMPRESA set \"MêsContabilizaçãoAtivo\"=:M, UsarCentroDeCustoNaCtb=:U"),
                 {M(2026, 2, 28), centro ? QStringLiteral("S") : QStringLiteral("N")});
        Executar(QStringLiteral("delete from BENS"));
        Executar(QStringLiteral("delete from LCTBEM"));
        // Same asset account in two cost centres, so only the centre can keep their lines apart.
        Bem(1, "1201", "D", "01");
        Bem(2, "1201", "D", "02");
        Lancamento(1, "0", M(2026, 3, 31), "1", 100, 0, 0);
        Lancamento(2, "0", M(2026, 3, 31), "1", 50, 0, 0);
        Lancamento(1, "0", M(2026, 3, 5), "Q", 1000, 0, 0, Ocorrencia(1, M(2026, 3, 5), "Q", "2101", "Compra"));
        // Two entries, because the movements fall on two dates, 5 and 31 March.
        EXPECT_EQ(Contabilizar(QDate(2026, 3, 31)), 2);
        EXPECT_EQ(Textos(QStringLiteral("select Data, Tipo from LCBA2Hdr order by Data")),
                  (QStringList{QStringLiteral("05/03 Ativo"), QStringLiteral("31/03 Ativo")}));
        // Depreciations of 100 and 50 become one line of 150 when centres are not used, with "-"
        // for the null centre; with centres they remain 100 for 01 and 50 for 02. The last column
        // is the plan, 1.
        const QStringList esperado = centro ? QStringList{QStringLiteral("05/03 1201 D 1000.00 01 1"), QStringLiteral("05/03 2101 C 1000.00 01 1"),
                                                          QStringLiteral("31/03 1209 C 100.00 01 1"), QStringLiteral("31/03 1209 C 50.00 02 1"),
                                                          QStringLiteral("31/03 3101 D 100.00 01 1"), QStringLiteral("31/03 3101 D 50.00 02 1")}
                                            : QStringList{QStringLiteral("05/03 1201 D 1000.00 - 1"), QStringLiteral("05/03 2101 C 1000.00 - 1"),
                                                          QStringLiteral("31/03 1209 C 150.00 - 1"), QStringLiteral("31/03 3101 D 150.00 - 1")};
        EXPECT_EQ(Textos(QStringLiteral("select h.Data, l.A02_CODCTA, l.A02_D_C, l.A02_VALOR, l.CONTACC, l.NUMPLC from LCBA2 l inner join "
                                        "LCBA2Hdr h on h.NUMLCT=l.A02_NUMLCT order by h.Data, l.A02_CODCTA, l.CONTACC")),
                  esperado);
    }
}

// A failure after the first entry was written leaves neither entries nor a moved mark; a line
// without account or of an unknown group refuses the month, naming what to correct.
TEST_F(ContabilizacaoDoAtivo, FalhaNoMeioNaoDeixaNada)
{
    Bem(1, "1201");
    // A valid acquisition on 5 March, which makes the first entry of the month, ahead of the one
    // that fails.
    Lancamento(1, "0", M(2026, 3, 5), "Q", 1000, 0, 0, Ocorrencia(1, M(2026, 3, 5), "Q", "2101", "Compra"));
    // the month-end entry's expense account is in no plan: the engine refuses the second entry
    Executar(QStringLiteral("update TABCTA set CTADSPDEPC='3999' where CODCTA='1201'"));
    Lancamento(1, "0", M(2026, 3, 31), "1", 100, 0, 0);
    // Only the fact of a refusal is checked, since its text comes from the accounting engine.
    EXPECT_NE(ErroDe([] { Contabilizar(QDate(2026, 3, 1)); }), QString());
    // The entry of 5 March was good by itself, so finding no header shows that the month is undone
    // as a whole.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr")), 0);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2")), 0);
    EXPECT_EQ(MesContabilizado(), QDate(2026, 2, 28));

    // A null account is another case than 3999: it is noticed from the lines themselves and
    // answered with the posting's own message.
    Executar(QStringLiteral("update TABCTA set CTADSPDEPC=null where CODCTA='1201'"));
    EXPECT_EQ(ErroDe([] { Contabilizar(QDate(2026, 3, 1)); }), assets::MensagemDeContaIndefinida());
    // The account is put right again so that the next refusal can come only from the group.
    Executar(QStringLiteral("update TABCTA set CTADSPDEPC='3101' where CODCTA='1201'"));
    // Only the depreciation line, code "1", goes to group 7; the acquisition stays valid. The
    // message has to name the asset concerned.
    Executar(QStringLiteral("update LCTBEM set GRUPO='7' where OCORRENCIA='1'"));
    EXPECT_EQ(ErroDe([] { Contabilizar(QDate(2026, 3, 1)); }),
              QString::fromUtf8("O bem número 1 (Bem 1) tem movimento de um grupo inválido; a contabilização não foi feita"));
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr")), 0);
    EXPECT_EQ(MesContabilizado(), QDate(2026, 2, 28));
}

// Only the month after the posted one, only once calculated; the second desk to post a month
// is refused; a month posted again after the mark went back replaces its entries.
TEST_F(ContabilizacaoDoAtivo, MesDuasEstacoesERecontabilizacao)
{
    Bem(1, "1201");
    Lancamento(1, "0", M(2026, 3, 31), "1", 100, 0, 0);
    // April is also beyond the calculated month, but the answer is about the sequence, so that
    // rule is tested first. Closing without posting obeys it too, with its own wording.
    EXPECT_EQ(ErroDe([] { Contabilizar(QDate(2026, 4, 1)); }), QString::fromUtf8("Mês a contabilizar deve ser março/2026"));
    EXPECT_EQ(ErroDe([] { Contabilizar(QDate(2026, 4, 1), true); }), QString::fromUtf8("Mês a fechar deve ser março/2026"));

    EXPECT_EQ(Contabilizar(QDate(2026, 3, 1)), 1);
    // the other desk read February as posted too
    EXPECT_NE(ErroDe([] { Contabilizar(QDate(2026, 3, 1)); }), QString());
    // The refused attempt added nothing to the entry of the first desk.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr")), 1);
    // Here the month read is the current one and April is the next in sequence, so the refusal
    // left is that the calculation stops at March.
    EXPECT_EQ(ErroDe([] { Contabilizar(QDate(2026, 4, 1), false, QDate(2026, 3, 31)); }),
              QString::fromUtf8("Cálculo do ativo foi executado apenas até março/2026"));

    // The closing dialog: back to February, never past the calculated month.
    EXPECT_EQ(ErroDe([] { assets::DefinirMesContabilizado(ModuloDados->Empresa, QDate(2026, 3, 31), QDate(2026, 4, 10), QStringLiteral("t")); }),
              QString::fromUtf8("O mês contabilizado não pode passar do mês calculado do ativo (março/2026)"));
    // The caller gives 31 January as the calculated month while the company has 31 March. As 10
    // February also lies after 31 January, just some refusal is required, not a given text.
    EXPECT_NE(ErroDe([] { assets::DefinirMesContabilizado(ModuloDados->Empresa, QDate(2026, 1, 31), QDate(2026, 2, 10), QStringLiteral("t")); }),
              QString());
    // The mark keeps the day it is given, 10 February, and is not moved to the end of the month.
    // The posting that follows must pass this very date as the month read.
    assets::DefinirMesContabilizado(ModuloDados->Empresa, QDate(2026, 3, 31), QDate(2026, 2, 10), QStringLiteral("t"));
    EXPECT_EQ(MesContabilizado(), QDate(2026, 2, 10));
    // The changed depreciation makes the two postings distinguishable: lines of 100 left beside
    // those of 120 would show that the old entry was not replaced.
    Executar(QStringLiteral("update LCTBEM set VALORDP=120"));
    EXPECT_EQ(Contabilizar(QDate(2026, 3, 1), false, QDate(2026, 2, 10)), 1);
    EXPECT_EQ(Textos(QStringLiteral("select A02_CODCTA, A02_VALOR from LCBA2 order by A02_CODCTA")),
              (QStringList{QStringLiteral("1209 120.00"), QStringLiteral("3101 120.00")}));
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr")), 1);
    // After posting, the mark stands at the month's last day again, although it started from the
    // 10th.
    EXPECT_EQ(MesContabilizado(), QDate(2026, 3, 31));

    // Only closing writes no entry and keeps what was there.
    assets::DefinirMesContabilizado(ModuloDados->Empresa, QDate(2026, 3, 31), QDate(2026, 2, 28), QStringLiteral("t"));
    // No entry is counted, and the two lines posted earlier are still there: closing does not
    // replace them as a posting does.
    EXPECT_EQ(Contabilizar(QDate(2026, 3, 1), true), 0);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2")), 2);
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from RegMov where Tipo='Fechamento contábil do ativo'")), 2);
}

}

namespace contabilizacao_ativo_teste {

// The windows: the summary grouped or not by cost centre, the button that posts only the month
// after the posted one, the check's lines asset by asset, the closing dialog and the posting
// accounts' editor.
class JanelasDaContabilizacao : public ContabilizacaoDoAtivo {
protected:
    void SetUp() override
    {
        ContabilizacaoDoAtivo::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        // The windows under test take their queries from this module, so it is created before any
        // of them and freed in TearDown.
        CriarMDConsultas();
        // Additions are posted by default in these tests; the check's test turns this off to see
        // the filter work.
        Executar(QString::fromUtf8("update PARFN set \"ContabilizarAdiçãoNoAtivo\"='S'"));
        Bem(1, "1201", "D", "01");
        Bem(2, "1201", "D", "02");
        // Account 1299 has no row in TABCTA, so a movement of this asset yields lines with an
        // undefined account. It gets none here, which keeps the month postable.
        Bem(3, "1299", "D", "01");
        Lancamento(1, "0", M(2026, 3, 31), "1", 100, 0, 0);
        Lancamento(2, "0", M(2026, 3, 31), "1", 50, 0, 0);
        Lancamento(1, "0", M(2026, 3, 6), "0", 200, 0, 0, Ocorrencia(1, M(2026, 3, 6), "0", "2101", "Reforma"));
    }
    void TearDown() override
    {
        // The module goes before the base closes the company it works on. gtest calls TearDown
        // even when SetUp failed, so this may run without CriarMDConsultas having been called.
        LiberarMDConsultas();
        ContabilizacaoDoAtivo::TearDown();
    }
};

TEST_F(JanelasDaContabilizacao, ResumoEBotaoDoMesSeguinte)
{
    Executar(QStringLiteral("delete from LCTBEM where NUMBEM=3"));
    // the cost centres print by their register's mask
    Executar(QStringLiteral("update PEMPRESA set MascCCusto='X.X'"));
    TContabilizacaoAtivo janela(nullptr);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Contabilização: Resumo e lançamento"));
    // the posted month is shown: nothing to post there
    EXPECT_EQ(janela.edtMes->date(), QDate(2026, 2, 28));
    // The window opens on the posted month, 28 February, and the button is enabled only for the
    // month right after it. The picker ends at the calculated month, 31 March.
    EXPECT_FALSE(janela.btnContabilizar->isEnabled());
    EXPECT_EQ(janela.edtMes->maximumDate(), QDate(2026, 3, 31));
    janela.edtMes->setDate(QDate(2026, 3, 31));
    EXPECT_TRUE(janela.btnContabilizar->isEnabled());
    // The box turns posting into mere closing, and the caption follows. It is clicked a second
    // time below because the test later posts for real with the same button.
    janela.cbxFecharMes->click();
    EXPECT_EQ(janela.btnContabilizar->text(), QStringLiteral("Fechar"));
    janela.cbxFecharMes->click();
    EXPECT_EQ(janela.btnContabilizar->text(), QStringLiteral("Contabilizar"));

    // the accounts and cost centres as their masks write them
    const auto resumo = [&] {
        // The caller owns the window Visualizar returns, and r refers to a report inside it; the
        // texts therefore have to be copied into lists before tela goes out of scope.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        const report::PreparedReport &r = tela->Preparado();
        QStringList l;
        const QStringList contas = textos(r, QStringLiteral("detConta")), centros = textos(r, QStringLiteral("detCentroCusto")),
                          valores = textos(r, QStringLiteral("detValor")), lados = textos(r, QStringLiteral("detDC"));
        // Removing points and commas makes the amount independent of the separators in use: 200.00
        // is compared as 20000. value(i) gives an empty text where a list is shorter, so a missing
        // band shows up as a difference instead of reading out of range.
        for (int i = 0; i < contas.size(); ++i)
            l << QStringLiteral("%1|%2|%3|%4").arg(contas[i], centros.value(i), lados.value(i), QString(valores.value(i)).remove(u'.').remove(u','));
        return QStringList{textos(r, QStringLiteral("grpTipo")).join(u','), l.join(u'\n')};
    };
    // Centre 01 prints as 0.1 by the mask X.X. Lines are grouped by type, the addition first;
    // within the depreciation, account 1.2.09 comes before 3.1.01 and each account is split by
    // centre.
    EXPECT_EQ(resumo(), (QStringList{QString::fromUtf8("Adição,Depreciação"),
                                     QString::fromUtf8("1.2.01 Máquinas|0.1|D|20000\n2.1.01 Fornecedores|0.1|C|20000\n"
                                                       "1.2.09 Depr. máquinas|0.1|C|10000\n1.2.09 Depr. máquinas|0.2|C|5000\n"
                                                       "3.1.01 Despesa de depr.|0.1|D|10000\n3.1.01 Despesa de depr.|0.2|D|5000")}));
    // Without centres the two assets merge, 100 + 50 = 150 on each side, and the centre column is
    // empty. The same window builds the report anew each time, so the box takes effect at once.
    janela.cbxCentroCusto->setChecked(false);
    EXPECT_EQ(resumo().value(1), QString::fromUtf8("1.2.01 Máquinas||D|20000\n2.1.01 Fornecedores||C|20000\n"
                                                   "1.2.09 Depr. máquinas||C|15000\n3.1.01 Despesa de depr.||D|15000"));

    janela.btnContabilizar->click();
    // An empty list means that the posting showed no message, neither a refusal nor a notice.
    EXPECT_EQ(presenter.texts(), QStringList());
    // One entry for the addition of 6 March and one for the depreciation of the 31st.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCBA2Hdr where Tipo='Ativo'")), 2);
    EXPECT_EQ(MesContabilizado(), QDate(2026, 3, 31));
    // posted up to the calculation: nothing more to post
    EXPECT_FALSE(janela.btnContabilizar->isEnabled());
}

TEST_F(JanelasDaContabilizacao, ConferenciaMostraCadaLinhaDeCadaBem)
{
    Executar(QString::fromUtf8("update PARFN set \"ContabilizarAdiçãoNoAtivo\"='N'"));
    TConferenciaContabilizacaoAtivo janela(nullptr);
    janela.edtMes->setDate(QDate(2026, 3, 31));
    // Builds the report again at each call, which is how the same window shows the movement
    // inserted further down.
    const auto linhas = [&] {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        const report::PreparedReport &r = tela->Preparado();
        QStringList l;
        const QStringList tipos = textos(r, QStringLiteral("DetTipo")), bens = textos(r, QStringLiteral("DetBem")),
                          contas = textos(r, QStringLiteral("DetConta"));
        for (int i = 0; i < tipos.size(); ++i)
            l << QStringLiteral("%1 %2 %3").arg(tipos[i], bens.value(i), contas.value(i));
        return l;
    };
    // Assets 1 and 2 hit the same two accounts but are not summed as in the summary: each has its
    // debit line followed by its credit line. The addition of asset 1 is absent because the filter
    // is "N".
    EXPECT_EQ(linhas(), (QStringList{QString::fromUtf8("Depreciação 1 3.1.01"), QString::fromUtf8("Depreciação 1 1.2.09"),
                                     QString::fromUtf8("Depreciação 2 3.1.01"), QString::fromUtf8("Depreciação 2 1.2.09")}));
    Lancamento(3, "0", M(2026, 3, 31), "1", 10, 0, 0);
    // Skips the four lines already compared. The check lists a line with an undefined account,
    // where the posting would refuse the month.
    EXPECT_EQ(linhas().mid(4), (QStringList{QString::fromUtf8("Depreciação 3 <Conta indefinida>"),
                                            QString::fromUtf8("Depreciação 3 <Conta indefinida>")}));
    // with the filter ignored the additions show although they are not posted
    janela.cbxIgnorarFiltro->setChecked(true);
    EXPECT_EQ(linhas().mid(0, 2), (QStringList{QString::fromUtf8("Adição 1 1.2.01"), QString::fromUtf8("Adição 1 2.1.01")}));
}

TEST_F(JanelasDaContabilizacao, FechamentoContabilDoAtivo)
{
    {
        // Stands in for the modal loop: the lambda receives the window, works its controls and
        // returns the result. The braces end this runner before the next one is set up. It returns
        // 1 when the dialog was accepted and 2 otherwise.
        ui::ScopedModalRunner executor([](QWidget *w) {
            auto *d = qobject_cast<TFechamentoContabilAtivo *>(w);
            d->edtDatFecContabil->setDate(QDate(2026, 1, 17));
            d->btnOK->click();
            return d->result() == QDialog::Accepted ? 1 : 2;
        });
        AbrirFechamentoContabilAtivo();
    }
    // The day is kept as picked, 17 January, so the call that follows has to give the same date as
    // the month read.
    EXPECT_EQ(MesContabilizado(), QDate(2026, 1, 17));
    // the posting then expects February
    EXPECT_EQ(ErroDe([] { Contabilizar(QDate(2026, 3, 1), false, QDate(2026, 1, 17)); }), QString::fromUtf8("Mês a contabilizar deve ser fevereiro/2026"));
    {
        ui::ScopedModalRunner executor([](QWidget *w) {
            auto *d = qobject_cast<TFechamentoContabilAtivo *>(w);
            // the picker never goes past the calculated month
            d->edtDatFecContabil->setDate(QDate(2026, 5, 31));
            // The date edit holds 31 May back to its maximum, 31 March. The window is then
            // cancelled, so not even this date may be stored.
            EXPECT_EQ(d->edtDatFecContabil->date(), QDate(2026, 3, 31));
            d->btnCancelar->click();
            return 2;
        });
        AbrirFechamentoContabilAtivo();
    }
    // Without a calculated month the opening itself fails, before any window appears; no runner is
    // in place for one here.
    Executar(QStringLiteral("update PEMPRESA set DataSaldoAtivo=null"));
    EXPECT_EQ(ErroDe([] { AbrirFechamentoContabilAtivo(); }), QString::fromUtf8("Não há cálculo efetuado"));
    // Checks both the cancelled window and the refused opening: neither moved the mark.
    EXPECT_EQ(MesContabilizado(), QDate(2026, 1, 17));
}

TEST_F(JanelasDaContabilizacao, EdicaoDasContasDeContabilizacao)
{
    // Answers Yes to any question, so that no confirmation can stop the test.
    presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    // Asset account, column to fill, its value and the expected message, null for a row that must
    // be saved. 3101 is of nature D where a credit account is asked and 1209 of nature C where a
    // debit one is; 1219, of nature C, suits the accumulated depreciation.
    const struct {
        const char *conta, *coluna, *valor, *erro;
    } casos[] = {
        {"1299", nullptr, nullptr, "Conta do bem não é analítica ou não foi encontrada"},
        {"1211", "CTADEPACMR", "3101", "A conta 3101 de \"Reavaliação\" (Depreciação acumulada) não é analítica de natureza credora ou não foi encontrada"},
        {"1211", "CTADSPDDIC", "1209", "A conta 1209 de \"Diferença de IPC do custo\" (Despesa de depreciação) não é analítica de natureza devedora ou não foi encontrada"},
        {"1101", "CTADEPACIR", "1219", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : c.conta);
        TEdicaoContabilizacaoAtivo e(nullptr);
        // The editor lives on the stack, so it must not free itself when closed.
        e.LiberarAoFechar = false;
        EXPECT_EQ(e.Contas.size(), 16u);
        e.btnIncluir->click();
        e.TabelaEdicao.fieldByName(QStringLiteral("CODCTA")).setValue(QString::fromLatin1(c.conta));
        if (c.coluna)
            e.TabelaEdicao.fieldByName(QString::fromLatin1(c.coluna)).setValue(QString::fromLatin1(c.valor));
        // Messages shown up to here are dropped, so that the comparison below sees only those of
        // the click on btnAplicar.
        presenter.shown.clear();
        e.btnAplicar->click();
        EXPECT_EQ(presenter.texts().join(u'\n'), c.erro ? QString::fromUtf8(c.erro) : QString());
    }
    // Reads the table itself: of the three accounts tried only 1101 was written, so a refused row
    // leaves nothing behind.
    EXPECT_EQ(Textos(QStringLiteral("select CODCTA, CTADEPACIR from TABCTA where CODCTA in ('1101', '1211', '1299')")),
              QStringList{QStringLiteral("1101 1219")});
}


// The account boxes' lookups list the analytic accounts of the plan in force that each box
// takes, by nature, and show the description of the code typed; the asset editor's account too.
TEST_F(JanelasDaContabilizacao, PesquisasDasContasPorNatureza)
{
    TEdicaoContabilizacaoAtivo e(nullptr);
    e.LiberarAoFechar = false;
    EXPECT_EQ(e.Pesquisas.size(), 16u);
    // The figures come from the accounts the fixture inserts, all of type "A": 7 credit and 8
    // debit make 15. The list for boxes that take either nature is the full one.
    EXPECT_EQ(e.qryContasAnaliticas.recordCount(), 15);
    EXPECT_EQ(e.qryContasCredoras.recordCount(), 7);
    EXPECT_EQ(e.qryContasDevedoras.recordCount(), 8);
    // Accumulated depreciation takes credit accounts, expense and cost of depreciation take debit
    // ones, and correction and revaluation take both natures. Pointers are compared, so each box
    // must use the editor's own dataset and not one with equal contents.
    const struct {
        const char *coluna;
        db::Dataset *lista;
    } casos[] = {
        {"CTADEPACMC", &e.qryContasCredoras},  {"CTADEPACIR", &e.qryContasCredoras}, {"CTADSPDEPC", &e.qryContasDevedoras},
        {"CTACSTDEPC", &e.qryContasDevedoras}, {"CTACORMONC", &e.qryContasAnaliticas}, {"CTAREAV", &e.qryContasAnaliticas},
    };
    for (const auto &c : casos)
        EXPECT_EQ(e.Pesquisas.at(QString::fromLatin1(c.coluna))->LookupTable(), c.lista) << c.coluna;
    e.btnIncluir->click();
    // The value is set in the field, not typed in the box: the lookup has to follow the dataset
    // and show the description of 1209.
    e.TabelaEdicao.fieldByName(QStringLiteral("CTADEPACMC")).setValue(QStringLiteral("1209"));
    EXPECT_EQ(e.Pesquisas.at(QStringLiteral("CTADEPACMC"))->currentText(), QString::fromUtf8("Depr. máquinas"));
    // the asset account is typed in the key; beside it its name, shown only
    e.TabelaEdicao.fieldByName(QStringLiteral("CODCTA")).setValue(QStringLiteral("1201"));
    EXPECT_EQ(e.cbxCodcta->currentText(), QString::fromUtf8("Máquinas"));
    // The box is there only to show the name, so it stays disabled while the code is edited in the
    // key.
    EXPECT_FALSE(e.cbxCodcta->isEnabled());
    // a synthetic account is no asset account: no name
    e.TabelaEdicao.fieldByName(QStringLiteral("CODCTA")).setValue(QStringLiteral("1299"));
    EXPECT_EQ(e.cbxCodcta->currentText(), QString());

    TEdicaoBens bens(nullptr, true);
    // On the stack as well, so it must not free itself on closing.
    bens.LiberarAoFechar = false;
    bens.btnIncluir->click();
    bens.TabelaEdicao.fieldByName(QStringLiteral("CODCTA")).setValue(QStringLiteral("1202"));
    EXPECT_EQ(bens.cbxCodcta->currentText(), QString::fromUtf8("Veículos"));
}

}
