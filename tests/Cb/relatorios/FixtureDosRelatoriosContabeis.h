/*
 * Keeps one small ledger in constant arrays and uses it twice: SetUp writes it to the test
 * company's database, and BalanceteEsperado sums the same arrays in memory. Balancete runs the
 * program's calculation on the stored rows, and Texto puts its result in the form of the expected
 * list, so the two can be compared directly. Changing a row of an array therefore moves both
 * sides, but not the figures written out in the tests. A derived class calls this SetUp before
 * adding rows of its own, and needs a connected ModuloDados for the helpers.
 */
#pragma once
// The accounting reports' fixture: one company with two plans, the balance-date transfer lines the new
// plan's opening balances were fetched from, opening balances by person and cost centre, entries of
// three branches, a works, a partnership and a bank entry, and the sums a test makes of its lines.
#include "../../Repositorio/reports/ItensPreparados.h"
#include "Cb/PlanoDeContas.h"
#include "Cb/relatorios/Balancete.h"
#include "Cb/relatorios/Balanco.h"
#include "Cb/relatorios/DiarioGeral.h"
#include "Cb/relatorios/Razao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/CellGrid.h"
#include "platform/report/outputs/ZipReader.h"
#include "support/ExportacaoDeTexto.h"
#include "support/PreviaPdfEPlanilha.h"
#include "support/ModuloConectado.h"
#include "mainwindow/servicos/MDConsultas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSpinBox>
#include <cmath>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace relatorios_contabeis_teste {

// One debit or credit line with its entry's header data repeated on it. SetUp takes data, filial
// and scp from the first line of an entry only, while plano, cadastro, centro and obra are stored
// for each line.
struct TLinhaDoFixture {
    int lancamento;
    const char *data;
    int plano;
    const char *conta;
    char lado;
    // Written without a sign; lado says whether it adds to the balance (D) or takes from it (C).
    double valor;
    // A null pointer here or in centro, like a 0 in cadastro, obra or scp, is stored as null.
    const char *filial;
    int cadastro;
    const char *centro;
    int obra;
    int scp;  // 0: none
};

// Entry 1 and 2: the balance transfer on the opening-balance date (the origin lines in plan 1, the
// destination lines in plan 2, whose opening balances hold them already).
const TLinhaDoFixture kLinhas[] = {
    {1, "2024-12-31", 1, "1101", 'C', 500, nullptr, 0, nullptr, 0, 0},
    {1, "2024-12-31", 1, "1102", 'C', 200, nullptr, 0, nullptr, 0, 0},
    {1, "2024-12-31", 1, "2101", 'D', 700, nullptr, 0, nullptr, 0, 0},
    {2, "2024-12-31", 2, "1101", 'D', 500, nullptr, 0, nullptr, 0, 0},
    {2, "2024-12-31", 2, "1102", 'D', 200, nullptr, 0, nullptr, 0, 0},
    {2, "2024-12-31", 2, "2101", 'C', 700, nullptr, 0, nullptr, 0, 0},
    {3, "2025-01-10", 2, "1101", 'D', 100, "001", 7, nullptr, 0, 0},
    {3, "2025-01-10", 2, "3101", 'C', 100, "001", 7, nullptr, 0, 0},
    {4, "2025-01-20", 2, "2101", 'D', 60, "002", 0, nullptr, 0, 0},
    {4, "2025-01-20", 2, "1102", 'C', 60, "002", 0, nullptr, 0, 0},
    // one debit against two credits: no counterpart for the debit
    {5, "2025-02-05", 2, "1101", 'D', 100, "001", 0, nullptr, 5, 1},
    {5, "2025-02-05", 2, "3101", 'C', 60, "001", 0, nullptr, 5, 1},
    {5, "2025-02-05", 2, "2101", 'C', 40, "001", 0, nullptr, 5, 1},
    // the bank entry's lines, with a person and a cost centre
    {6, "2025-02-15", 2, "1102", 'D', 30.25, "003", 8, "01", 0, 0},
    {6, "2025-02-15", 2, "1101", 'C', 30.25, "003", 8, "01", 0, 0},
    {7, "2025-03-01", 2, "1101", 'D', 10, "001", 0, nullptr, 0, 0},
    {7, "2025-03-01", 2, "3101", 'C', 10, "001", 0, nullptr, 0, 0},
};

// Debit balances are positive and credit balances negative, so the three add up to 0. They already
// contain entry 2, and an account missing from the map starts at zero.
const std::map<QString, double> kSaldosIniciais{{"1101", 500}, {"1102", 200}, {"2101", -700}};

// The code alone carries the hierarchy: an "S" account totals the "A" accounts whose codes begin
// with its own, as 11 does for 1101 and 1102.
struct TContaDoFixture {
    const char *conta, *descricao, *tipo, *natureza;
};
const TContaDoFixture kContas[] = {
    {"1", "Ativo", "S", "D"},       {"11", "Circulante", "S", "D"}, {"1101", "Caixa", "A", "D"},   {"1102", "Bancos", "A", "D"},
    {"2", "Passivo", "S", "C"},     {"21", "Exigível", "S", "C"},   {"2101", "Fornecedores", "A", "C"},
    {"3", "Resultado", "S", "C"},   {"31", "Receitas", "S", "C"},   {"3101", "Vendas", "A", "C"},  {"3102", "Serviços", "A", "C"},
};

using TCondicao = std::function<bool(const TLinhaDoFixture &)>;

inline QDate Dia(const char *d)
{
    return QDate::fromString(QLatin1String(d), Qt::ISODate);
}

// The trial balance the fixture's lines give, as "code|opening|debits|credits", computed here.
inline QStringList BalanceteEsperado(const QDate &inicio, const QDate &fim, const TCondicao &condicao, bool semSaldo = false,
                              const std::function<bool(const QString &)> &conta = {})
{
    // Each array holds opening balance, debits and credits. For February 2025 without a filter,
    // 1101 opens at 500 + 100 = 600 through entry 3, then has 100 of debits from entry 5 and 30.25
    // of credits from entry 6, which gives "1101|600.00|100.00|30.25".
    std::map<QString, std::array<double, 3>> analiticas;
    for (const TContaDoFixture &c : kContas) {
        if (QLatin1String(c.tipo) != u"A" || (conta && !conta(QLatin1String(c.conta))))
            continue;
        std::array<double, 3> v{0, 0, 0};
        // condicao filters the lines but not this stored balance, so a caller that wants only the
        // filtered lines must pass semSaldo, which leaves the opening at zero.
        if (!semSaldo) {
            if (auto it = kSaldosIniciais.find(QLatin1String(c.conta)); it != kSaldosIniciais.end())
                v[0] = it->second;
        }
        for (const TLinhaDoFixture &l : kLinhas) {
            if (l.plano != 2 || QLatin1String(l.conta) != QLatin1String(c.conta) || (condicao && !condicao(l)))
                continue;
            const QDate d = Dia(l.data);
            const double s = l.lado == 'D' ? l.valor : -l.valor;
            // The lines of 31 December 2024 are skipped because the opening balances hold them:
            // counting entry 2 again would take 1101 from 500 to 1000.
            if (!semSaldo && d > QDate(2024, 12, 31) && d < inicio)
                v[0] += s;
            if (d >= inicio && d <= fim)
                v[l.lado == 'D' ? 1 : 2] += l.valor;
        }
        analiticas[QLatin1String(c.conta)] = v;
    }
    // Totals are added to this copy but summed from analiticas alone, so account 1 does not count
    // 1101 once directly and again through 11.
    std::map<QString, std::array<double, 3>> todas = analiticas;
    for (const TContaDoFixture &c : kContas) {
        if (QLatin1String(c.tipo) != u"S")
            continue;
        // Stays false when the account filter left nothing below this code, and the total is then
        // omitted.
        bool tem = false;
        std::array<double, 3> v{0, 0, 0};
        for (const auto &[codigo, a] : analiticas)
            if (codigo.startsWith(QLatin1String(c.conta))) {
                tem = true;
                for (int i = 0; i < 3; ++i)
                    v[i] += a[i];
            }
        if (tem)
            todas[QLatin1String(c.conta)] = v;
    }
    QStringList r;
    // The map orders codes as text, so 1 and 11 come before 1101. Each figure is tested by itself,
    // so an account whose debits and credits cancel out is still listed, while one without balance
    // or movement, such as 3102, is not.
    for (const auto &[codigo, v] : todas)
        if (std::abs(v[0]) > 0.0000004 || std::abs(v[1]) > 0.0000004 || std::abs(v[2]) > 0.0000004)
            r << codigo + QStringLiteral("|%1|%2|%3").arg(v[0], 0, 'f', 2).arg(v[1], 0, 'f', 2).arg(v[2], 0, 'f', 2);
    return r;
}

inline QStringList Texto(const std::vector<TLinhaDoBalancete> &linhas)
{
    QStringList r;
    for (const TLinhaDoBalancete &l : linhas)
        r << l.Conta + QStringLiteral("|%1|%2|%3").arg(l.SaldoInicial, 0, 'f', 2).arg(l.Debitos, 0, 'f', 2).arg(l.Creditos, 0, 'f', 2);
    return r;
}

using testsupport::ConferirPdfEPlanilhaComAPrevia;

class RelatoriosContabeis : public ModuloConectado {
protected:
    void SetUp() override
    {
        // Kept before anything else, since the next line registers another plan and TearDown has
        // to put this one back even when SetUp returns early.
        anterior = ::PlanoDeContas();
        RegistrarPlanoDeContas();
        ModuloConectado::SetUp();
        // Returning from SetUp does not by itself stop the test body, which is why the tests
        // repeat this check before touching the data.
        if (!ModuloDados)
            return;
        Executar(QStringLiteral("update PEMPRESA set MASCPCONTA = 'X.X.XX', UsarFilialNaCtb = 'S', UsarSCPNaCtb = 'S', UsarCadastroNaCtb = 'S'"));
        // Plan 2 starts on 1 January 2025, which makes 31 December 2024 the closing date that the
        // reports compare their start with.
        Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, :A, 'X.X.XX'), (2, :B, 'X.X.XX')"),
                 {{"A", QDateTime(QDate(2024, 1, 1), QTime(0, 0))}, {"B", QDateTime(QDate(2025, 1, 1), QTime(0, 0))}});
        for (const TContaDoFixture &c : kContas) {
            // An account without an opening balance is stored with null, which the expected sums
            // take as zero.
            const auto it = kSaldosIniciais.find(QLatin1String(c.conta));
            Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA, A01_SDOINI) "
                                    "values (2, :Conta, :Descricao, :Tipo, :Natureza, :Saldo)"),
                     {{"Conta", QString::fromLatin1(c.conta)},
                      {"Descricao", QString::fromUtf8(c.descricao)},
                      {"Tipo", QString::fromLatin1(c.tipo)},
                      {"Natureza", QString::fromLatin1(c.natureza)},
                      {"Saldo", it == kSaldosIniciais.end() ? QVariant() : QVariant(it->second)}});
        }
        // the former plan's own balance, which no report of the new plan may read
        Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA, A01_SDOINI) "
                                "values (1, '1101', 'Caixa', 'A', 'D', 999)"));
        Executar(QStringLiteral("insert into SaldoCadastro (Conta, Cadastro, Saldo, NUMPLC) values ('1101', 7, 50, 2)"));
        Executar(QStringLiteral("insert into SaldoContaCC (Conta, [Centro de custo], Saldo, NUMPLC) values ('1102', '01', 20, 2)"));
        // Number 41 is the one entry 6 points to through ChaveDiario below, with the same date and
        // amount.
        Executar(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO) values "
                                "(41, :Data, 1, 'DEP', 'E', 30.25, 'Depósito')"),
                 {{"Data", QDateTime(QDate(2025, 2, 15), QTime(0, 0))}});
        int ultimo = 0;
        for (const TLinhaDoFixture &l : kLinhas) {
            if (l.lancamento != ultimo) {
                ultimo = l.lancamento;
                Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Filial, SCP, ChaveDiario) values (:N, :Data, :Filial, :SCP, :Diario)"),
                         {{"N", l.lancamento},
                          {"Data", QDateTime(Dia(l.data), QTime(0, 0))},
                          {"Filial", l.filial ? QVariant(QString::fromLatin1(l.filial)) : QVariant(QMetaType::fromType<QString>())},
                          {"SCP", l.scp ? QVariant(l.scp) : QVariant(QMetaType::fromType<int>())},
                          {"Diario", l.lancamento == 6 ? QVariant(41) : QVariant(QMetaType::fromType<int>())}});
            }
            Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, NUMCAD, CONTACC, Obra, A02_HISTOR) "
                                    "values (:N, :Conta, :Lado, :Valor, :Plano, :Cadastro, :Centro, :Obra, 'Histórico')"),
                     {{"N", l.lancamento},
                      {"Conta", QString::fromLatin1(l.conta)},
                      {"Lado", QString(QChar::fromLatin1(l.lado))},
                      {"Valor", l.valor},
                      {"Plano", l.plano},
                      {"Cadastro", l.cadastro ? QVariant(l.cadastro) : QVariant(QMetaType::fromType<int>())},
                      {"Centro", l.centro ? QVariant(QString::fromLatin1(l.centro)) : QVariant(QMetaType::fromType<QString>())},
                      {"Obra", l.obra ? QVariant(l.obra) : QVariant(QMetaType::fromType<int>())}});
        }
    }
    void TearDown() override
    {
        // A hook set by one test would otherwise still be in place for the next one.
        DefinirGanchoDaTabelaDoBalancete({});
        // the lookups a window made live on this company's connection
        LiberarMDConsultas();
        ModuloConectado::TearDown();
        // Done last, after the base class has finished, in the reverse of the order used in SetUp.
        DefinirPlanoDeContas(anterior);
    }
    // Runs on the company's connection. The parameters are first read from the SQL text and then
    // filled by name, without the colon.
    static void Executar(const QString &sql, const std::map<const char *, QVariant> &valores = {})
    {
        db::Params p;
        p.parseFrom(sql);
        for (const auto &[nome, valor] : valores)
            p.byName(QLatin1String(nome)).setValue(valor);
        ModuloDados->Empresa.execute(sql, p);
    }
    // Gives the first field of the first row. No row and a null field both come back as a null
    // value, so a caller cannot tell them apart.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static std::vector<TLinhaDoBalancete> Balancete(const QDate &inicio, const QDate &fim, const TOpcoesDoBalancete &base = {})
    {
        // The options are copied and the dates overwritten, so any dates set in base are ignored.
        TOpcoesDoBalancete o = base;
        o.Inicio = inicio;
        o.Fim = fim;
        return CalcularBalancete(ModuloDados->Empresa, PeriodoContabil(inicio, fim), o);
    }
    static QString Mensagem(const std::function<void()> &f)
    {
        // Returns the exception's text, or an empty text when nothing is thrown. Only exceptions
        // derived from std::exception are caught; others pass through to the test.
        try {
            f();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    TPlanoDeContasEmVigor *anterior = nullptr;
};

} // namespace relatorios_contabeis_teste
