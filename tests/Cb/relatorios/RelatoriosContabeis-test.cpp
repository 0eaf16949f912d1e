// The accounting reports on one company: two plans, the balance-date transfer lines the new plan's
// opening balances were fetched from, opening balances by person and cost centre, entries of three
// branches, a works, a partnership and a bank entry. Every figure is checked against sums the test
// makes of the fixture's own lines, and against the database's balance functions.
#include "Cb/relatorios/PorLancamentoBancario.h"
#include "FixtureDosRelatoriosContabeis.h"
#include "Cb/relatorios/BalanceteNovo.h"
#include "Cb/relatorios/BalancetePorCadastro.h"
#include "Cb/relatorios/BalancetePorCentroDeCusto.h"
#include "Cb/relatorios/RazaoNovo.h"
#include "Repositorio/core/Personalizacao.h"
#include "Cb/relatorios/RelatorioDFC.h"
#include "platform/db/SqliteProvider.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <gmock/gmock.h>
#include <sqlite3.h>

namespace relatorios_contabeis_teste {

// The database's own functions and views, on one rule of the opening balance.
TEST_F(RelatoriosContabeis, FuncoesEVisoesDoBanco)
{
    if (!ModuloDados)
        return;
    const struct {
        const char *expressao;
        QVariant esperado;
    } casos[] = {
        {"dbo.NivelContaContabil('1101', 2)", 3},
        {"dbo.NivelContaContabil('11', 2)", 2},
        {"dbo.NivelContaContabil('3', 2)", 1},
        {"dbo.ObterContaSuperior(2, '1101')", QStringLiteral("11")},
        {"dbo.ObterNomeContaSuperior(2, '1101')", QStringLiteral("Circulante")},
        {"dbo.ObterContaSuperior(2, '1')", QVariant()},
        // one line on the other side; several, one of them of equal value; several, none equal
        {"dbo.ObterContraPartida(3, '1101', 100, 'D')", QStringLiteral("3101")},
        {"dbo.ObterContraPartida(5, '3101', 60, 'C')", QStringLiteral("1101")},
        {"dbo.ObterContraPartida(5, '1101', 100, 'D')", QVariant()},
        // the opening balance alone on the opening-balance date's transfer lines: never twice
        {"dbo.FSaldoContaContabil('1101', '2024-12-31')", 500.0},
        {"dbo.FSaldoContaContabil('1101', '2025-01-31')", 600.0},
        {"dbo.FSaldoContaContabil('11', '2025-02-28')", 600.0 + 100 - 30.25 + 140 + 30.25},
        {"dbo.FSaldoContaContabil('2101', '2025-02-28')", -700.0 + 60 - 40},
        {"dbo.FSaldoContaContabilPorCadastro('1101', 7, '2025-01-31')", 150.0},
        {"dbo.FSaldoContaContabilPorCadastro('1101', 8, '2025-02-28')", -30.25},
        {"dbo.FSaldoContaContabilPorCadastroCC('1102', 8, '01', '2025-02-28')", 30.25},
        {"dbo.FSaldoContaContabilComCentroDeCusto('1102', '01', '2025-02-28')", 50.25},
        {"(select count(*) from LctoContabil where NUMPLC = 2)", 14},
        {"(select count(*) from LctoContabilPorLancamentoBancario)", 2},
        {"(select count(*) from LctoContabilComCentroDeCusto)", 2},
        {"(select count(*) from lctocontabilporcadastro where NUMCAD = 7)", 2},
        {"(select Favorecido from LctoContabilPorLancamentoBancario where A02_D_C = 'D')", QVariant()},
        {"(select count(Filial) from vObra)", 0},
    };
    for (const auto &c : casos) {
        const QVariant v = Valor(QStringLiteral("select ") + QLatin1String(c.expressao));
        if (c.esperado.isNull())
            EXPECT_TRUE(v.isNull() || v.toString().isEmpty()) << c.expressao << " = " << v.toString().toStdString();
        else if (c.esperado.typeId() == QMetaType::Double)
            EXPECT_NEAR(v.toDouble(), c.esperado.toDouble(), 0.0000004) << c.expressao;
        else
            EXPECT_EQ(v.toString().trimmed(), c.esperado.toString()) << c.expressao;
    }
    EXPECT_EQ(Valor(QStringLiteral("select dbo.ObterDataSaldoContabil(2)")).toDateTime().date(), QDate(2024, 12, 31));
}

// The figures of a period equal the sums of the fixture's lines, whatever the conditions; the
// opening and closing balances of every account equal the database's balance at those days.
TEST_F(RelatoriosContabeis, BalanceteIgualASomasDasLinhas)
{
    if (!ModuloDados)
        return;
    const QDate fev(2025, 2, 1), fimFev(2025, 2, 28);
    const auto opcoes = [](const std::function<void(TOpcoesDoBalancete &)> &f) {
        TOpcoesDoBalancete o;
        f(o);
        return o;
    };
    const struct {
        const char *nome;
        QDate inicio, fim;
        TOpcoesDoBalancete opcoes;
        TCondicao condicao;
    } casos[] = {
        {"fevereiro", fev, fimFev, {}, {}},
        {"janeiro: só o saldo do plano", QDate(2025, 1, 1), QDate(2025, 1, 31), {}, {}},
        {"filial 001 como texto", fev, fimFev, opcoes([](auto &o) { o.Filial = QStringLiteral("001"); }),
         [](const TLinhaDoFixture &l) { return l.filial && QLatin1String(l.filial) == u"001"; }},
        {"sem SCP", fev, fimFev, opcoes([](auto &o) { o.SCP = 0; }), [](const TLinhaDoFixture &l) { return l.scp == 0; }},
        {"SCP 1", fev, fimFev, opcoes([](auto &o) { o.SCP = 1; }), [](const TLinhaDoFixture &l) { return l.scp == 1; }},
        {"obra 5", fev, fimFev, opcoes([](auto &o) { o.Obra = 5; }), [](const TLinhaDoFixture &l) { return l.obra == 5; }},
        {"cadastro 8", fev, fimFev, opcoes([](auto &o) { o.Cadastro = 8; }), [](const TLinhaDoFixture &l) { return l.cadastro == 8; }},
        {"março", QDate(2025, 3, 1), QDate(2025, 3, 31), {}, {}},
    };
    for (const auto &c : casos) {
        const std::vector<TLinhaDoBalancete> linhas = Balancete(c.inicio, c.fim, c.opcoes);
        EXPECT_EQ(Texto(linhas), BalanceteEsperado(c.inicio, c.fim, c.condicao)) << c.nome;
        if (c.condicao)
            continue;
        for (const TLinhaDoBalancete &l : linhas) {
            const QString conta = QStringLiteral("'") + l.Conta + QStringLiteral("', ");
            EXPECT_NEAR(Valor(QStringLiteral("select dbo.FSaldoContaContabil(") + conta + QStringLiteral("'%1')").arg(c.inicio.addDays(-1).toString(Qt::ISODate))).toDouble(),
                        l.SaldoInicial, 0.0000004)
                << c.nome << " " << l.Conta.toStdString();
            EXPECT_NEAR(Valor(QStringLiteral("select dbo.FSaldoContaContabil(") + conta + QStringLiteral("'%1')").arg(c.fim.toString(Qt::ISODate))).toDouble(),
                        l.SaldoFinal(), 0.0000004)
                << c.nome << " " << l.Conta.toStdString();
        }
    }
    // the day after the opening-balance date: the plan's own balances alone
    for (const TLinhaDoBalancete &l : Balancete(QDate(2025, 1, 1), QDate(2025, 1, 31)))
        if (!l.Sintetica) {
            const auto it = kSaldosIniciais.find(l.Conta);
            EXPECT_DOUBLE_EQ(l.SaldoInicial, it == kSaldosIniciais.end() ? 0.0 : it->second) << l.Conta.toStdString();
        }
    TOpcoesDoBalancete sem;
    sem.SemSaldosAcumulados = true;
    EXPECT_EQ(Texto(Balancete(fev, fimFev, sem)), BalanceteEsperado(fev, fimFev, {}, true));
}

// The accounts listed: with movement only, with a balance before the start as well (whatever the
// filter), and the operator's filter, its value bound.
TEST_F(RelatoriosContabeis, BalanceteSoComMovimentoESoComSaldo)
{
    if (!ModuloDados)
        return;
    const QDate inicio(2025, 2, 20), fim(2025, 2, 28);
    TOpcoesDoBalancete movimento;
    movimento.SoMovimento = true;
    EXPECT_TRUE(Balancete(inicio, fim, movimento).empty());
    TOpcoesDoBalancete saldo = movimento;
    saldo.SoComSaldo = true;
    saldo.Filtro = QStringLiteral("Conta: 9999");
    EXPECT_EQ(Texto(Balancete(inicio, fim, saldo)), BalanceteEsperado(inicio, fim, {}));
    TOpcoesDoBalancete filtro;
    filtro.Filtro = QStringLiteral("Conta: 2101");
    EXPECT_EQ(Texto(Balancete(inicio, fim, filtro)),
              BalanceteEsperado(inicio, fim, {}, false, [](const QString &c) { return c == u"2101"; }));
    // a typed text that would close the statement stays a value
    filtro.Filtro = QStringLiteral("Conta: 1' or '1'='1");
    EXPECT_TRUE(Balancete(inicio, fim, filtro).empty());
}

// The period's refusals, and a run that fails while its work table is filled leaves no table.
TEST_F(RelatoriosContabeis, BalanceteRecusasETabelaDeTrabalho)
{
    if (!ModuloDados)
        return;
    EXPECT_EQ(Mensagem([] { PeriodoContabil(QDate(2024, 12, 31), QDate(2025, 1, 31)); }).toStdString(),
              "Data inicial do período deve ser maior que a data do fechamento dos saldos contábeis que é 31/12/2024");
    EXPECT_EQ(Mensagem([] { PeriodoContabil(QDate(2025, 2, 1), QDate(2025, 1, 31)); }).toStdString(),
              "Período deve ser informado e data inicial deve ser menor ou igual a data final");
    EXPECT_EQ(Mensagem([] { ValidarNivelDeDetalhamento(999, 3); }).toStdString(), "Nível de detalhamento deve ser entre 1 e 3");
    EXPECT_TRUE(Mensagem([] { ValidarNivelDeDetalhamento(3, 3); }).isEmpty());

    QString tabela;
    DefinirGanchoDaTabelaDoBalancete([&tabela](db::Connection &, const QString &nome) {
        tabela = nome;
        throw EErro(QStringLiteral("falha provocada"));
    });
    EXPECT_EQ(Mensagem([] { Balancete(QDate(2025, 2, 1), QDate(2025, 2, 28)); }).toStdString(), "falha provocada");
    ASSERT_TRUE(tabela.startsWith(QStringLiteral("#CtaBalancete")));
    EXPECT_FALSE(Mensagem([&tabela] { Valor(QStringLiteral("select count(*) from ") + tabela); }).isEmpty());
    DefinirGanchoDaTabelaDoBalancete({});
    // the next run makes a table of its own and drops it
    EXPECT_FALSE(Balancete(QDate(2025, 2, 1), QDate(2025, 2, 28)).empty());
}

// Two runs at once with different periods, the second made while the first's table is filled,
// on another connection of the same session: each reads its own figures, and neither table stays.
TEST_F(RelatoriosContabeis, DuasExecucoesAoMesmoTempo)
{
    if (!ModuloDados)
        return;
    const QDate fev(2025, 2, 1), fimFev(2025, 2, 28), mar(2025, 3, 1), fimMar(2025, 3, 31);
    QStringList segunda;
    QStringList tabelas;
    bool dentro = false;
    DefinirGanchoDaTabelaDoBalancete([&](db::Connection &, const QString &tabela) {
        tabelas << tabela;
        if (dentro)
            return;
        dentro = true;
        TOpcoesContabeis o;
        o.Inicio = mar;
        o.Fim = fimMar;
        segunda = Texto(CalcularBalancete(ModuloDados->EmpresaAdm, PeriodoContabil(mar, fimMar), o));
    });
    const QStringList primeira = Texto(Balancete(fev, fimFev));
    DefinirGanchoDaTabelaDoBalancete({});
    EXPECT_EQ(primeira, BalanceteEsperado(fev, fimFev, {}));
    EXPECT_EQ(segunda, BalanceteEsperado(mar, fimMar, {}));
    ASSERT_EQ(tabelas.size(), 2);
    EXPECT_NE(tabelas[0], tabelas[1]);
    for (const QString &t : tabelas)
        EXPECT_FALSE(Mensagem([&t] { Valor(QStringLiteral("select count(*) from ") + t); }).isEmpty()) << t.toStdString();
}

// The second workstation: another run of this program on the same company, with a data module
// of its own, printing its trial balance of the period it is given and its work table's name.
// Started by the test below with the company's connection and the period in the environment.
TEST(EstacaoDoBalancete, DISABLED_Calcular)
{
    const QString conexao = qEnvironmentVariable("TESSELA_ESTACAO_EMPRESA");
    const QStringList periodo = qEnvironmentVariable("TESSELA_ESTACAO_PERIODO").split(u',');
    ASSERT_FALSE(conexao.isEmpty()) << "a child of RelatoriosContabeis.DuasEstacoesAoMesmoTempo";
    ASSERT_EQ(periodo.size(), 2);
    db::sqlite::registerProvider();
    db::postgres::registerProvider();
    database::RegistrarProcedimentos();
    if (!DicionarioIniciado())
        IniciarDicionario();
    RegistrarPlanoDeContas();
    GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
    ASSERT_EQ(IniciarModuloDados(false, QString()), 0);
    DefinirGanchoDaTabelaDoBalancete([](db::Connection &, const QString &tabela) { std::printf("tabela %s\n", qPrintable(tabela)); });
    const QDate inicio = QDate::fromString(periodo[0], Qt::ISODate), fim = QDate::fromString(periodo[1], Qt::ISODate);
    TOpcoesDoBalancete o;
    o.Inicio = inicio;
    o.Fim = fim;
    for (const QString &l : Texto(CalcularBalancete(ModuloDados->Empresa, PeriodoContabil(inicio, fim), o)))
        std::printf("linha %s\n", qPrintable(l));
    DefinirGanchoDaTabelaDoBalancete({});
    delete ModuloDados;
    ModuloDados = nullptr;
    std::fflush(stdout);
}

// Two workstations on one company run the trial balance at once with different periods: the
// second, another process, runs March while the first's February table is full. Each reads its
// own figures (each process numbers its tables from 1, so the names may well be alike), and the
// first's table does not stay.
TEST_F(RelatoriosContabeis, DuasEstacoesAoMesmoTempo)
{
    if (!ModuloDados)
        return;
    const QDate fev(2025, 2, 1), fimFev(2025, 2, 28);
    QByteArray saida, erros;
    int codigo = -1;
    QString tabela;
    DefinirGanchoDaTabelaDoBalancete([&](db::Connection &, const QString &nome) {
        tabela = nome;
        QProcess estacao;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // the workstation runs its one case whichever shard of the suite started it
        ambiente.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        ambiente.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        ambiente.insert(QStringLiteral("TESSELA_ESTACAO_EMPRESA"), ModuloDados->Empresa.connectionString());
        ambiente.insert(QStringLiteral("TESSELA_ESTACAO_PERIODO"), QStringLiteral("2025-03-01,2025-03-31"));
        estacao.setProcessEnvironment(ambiente);
        estacao.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=EstacaoDoBalancete.DISABLED_Calcular"), QStringLiteral("--gtest_also_run_disabled_tests"),
                       QStringLiteral("--gtest_brief=1")});
        ASSERT_TRUE(estacao.waitForFinished(120000));
        saida = estacao.readAllStandardOutput();
        erros = estacao.readAllStandardError();
        codigo = estacao.exitCode();
    });
    const QStringList primeira = Texto(Balancete(fev, fimFev));
    DefinirGanchoDaTabelaDoBalancete({});
    ASSERT_EQ(codigo, 0) << saida.toStdString() << erros.toStdString();
    QStringList segunda, tabelas;
    for (const QString &l : QString::fromUtf8(saida).split(u'\n')) {
        if (l.startsWith(QStringLiteral("linha ")))
            segunda << l.mid(6);
        else if (l.startsWith(QStringLiteral("tabela ")))
            tabelas << l.mid(7);
    }
    EXPECT_EQ(primeira, BalanceteEsperado(fev, fimFev, {}));
    EXPECT_EQ(segunda, BalanceteEsperado(QDate(2025, 3, 1), QDate(2025, 3, 31), {})) << saida.toStdString();
    EXPECT_NE(primeira, segunda);
    ASSERT_EQ(tabelas.size(), 1) << saida.toStdString();
    EXPECT_TRUE(tabelas[0].startsWith(QStringLiteral("#CtaBalancete")));
    EXPECT_FALSE(Mensagem([&tabela] { Valor(QStringLiteral("select count(*) from ") + tabela); }).isEmpty());
}

// The window: the mask's levels proposed, a level typed beyond them refused, the rows printed
// with their codes as the mask shows them, a level that hides the deeper rows and keeps their
// figures in the totals, and the text export byte for byte.
TEST_F(RelatoriosContabeis, JanelaDoBalancete)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    TBalancete janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Balancete de verificação"));
    EXPECT_EQ(janela.edtNivel->value(), 3);
    janela.edtDataini->setDate(QDate(2025, 2, 1));
    janela.edtDatafin->setDate(QDate(2025, 2, 28));
    janela.edtNivel->setValue(999);
    EXPECT_EQ(Mensagem([&] { janela.Visualizar(); }).toStdString(), "Nível de detalhamento deve ser entre 1 e 3");
    janela.edtNivel->setValue(3);
    // the print's own moment and the program's revision stay out of the golden file
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtConta")),
                  (QStringList{"1", "1.1", "1.1.01", "1.1.02", "2", "2.1", "2.1.01", "3", "3.1", "3.1.01"}));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtSaldoFinal")).value(2), QStringLiteral("669,75"));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtNatSaldoFinal")).value(6), QStringLiteral("CR"));
    }
    janela.EncerrarTelaDeVisualizacao();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/balancete.txt"));
    ConferirPdfEPlanilhaComAPrevia(janela, {"mdtConta", "mdtDescricao", "mdtSaldoInicial", "mdtDebitos", "mdtCreditos", "mdtSaldoFinal", "mdtNatSaldoFinal"});
    QLocale::setDefault(local);

    janela.edtNivel->setValue(2);
    janela.memFiltro->setPlainText(QStringLiteral("Conta: 1101;2101"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtConta")), (QStringList{"1", "1.1", "2", "2.1"}));
    // 1.1 holds only Caixa under the filter: its closing balance
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtSaldoFinal")).value(1), QStringLiteral("669,75"));
}

// "Não considerar saldos acumulados": the opening's column is hidden and the description takes its
// place, title and rows, up to where the opening's title ended; the other columns stay put.
TEST_F(RelatoriosContabeis, SemSaldosAcumuladosADescricaoOcupaAColuna)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    TBalancete janela;
    janela.edtDataini->setDate(QDate(2025, 2, 1));
    janela.edtDatafin->setDate(QDate(2025, 2, 28));
    const auto direita = [](TVisualizacaoDeRelatorio &t, const char *nome) {
        const report::ReportObject *o = t.Relatorio.findObject(QLatin1String(nome));
        return o ? o->bounds().right() : -1.0;
    };
    for (const bool semSaldo : {false, true}) {
        SCOPED_TRACE(semSaldo);
        janela.cbxSaldo->setChecked(semSaldo);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        const double fimDoSaldo = direita(*tela, "mhdSaldoInicial"), fimDaDescricao = semSaldo ? fimDoSaldo : 292.0;
        EXPECT_DOUBLE_EQ(fimDoSaldo, 374.0);
        EXPECT_DOUBLE_EQ(direita(*tela, "mhdDescricao"), fimDaDescricao);
        EXPECT_DOUBLE_EQ(direita(*tela, "mdtDescricao"), fimDaDescricao);
        EXPECT_DOUBLE_EQ(tela->Relatorio.findObject(QStringLiteral("mdtDescricao"))->bounds().left(), 82.0);
        EXPECT_DOUBLE_EQ(direita(*tela, "mdtDebitos"), 478.0);
        EXPECT_EQ(tela->Relatorio.findObject(QStringLiteral("mdtSaldoInicial"))->isVisible(), !semSaldo);
        tela.reset();
        janela.EncerrarTelaDeVisualizacao();
    }
}

// The ledger agrees with the trial balance on every account: the same opening balance, debits,
// credits and closing balance; its lines in date and entry order with their running balance and
// the one counterpart rule. A line on the start date prints once, in the period, not in the opening.
TEST_F(RelatoriosContabeis, RazaoConfereComOBalancete)
{
    if (!ModuloDados)
        return;
    const struct {
        const char *nome;
        QDate inicio, fim;
        TOpcoesContabeis opcoes;
    } casos[] = {
        {"fevereiro", QDate(2025, 2, 1), QDate(2025, 2, 28), {}},
        {"do dia do lançamento 5", QDate(2025, 2, 5), QDate(2025, 3, 31), {}},
        {"filial 001", QDate(2025, 2, 1), QDate(2025, 3, 31), [] { TOpcoesContabeis o; o.Filial = QStringLiteral("001"); return o; }()},
    };
    for (const auto &c : casos) {
        const TPeriodoContabil periodo = PeriodoContabil(c.inicio, c.fim);
        TOpcoesContabeis o = c.opcoes;
        o.Inicio = c.inicio;
        o.Fim = c.fim;
        std::map<QString, TLinhaDoBalancete> balancete;
        for (const TLinhaDoBalancete &l : CalcularBalancete(ModuloDados->Empresa, periodo, o))
            balancete[l.Conta] = l;
        const std::vector<TContaDoRazao> razao = CalcularRazao(ModuloDados->Empresa, periodo, o);
        EXPECT_EQ(razao.size(), 5u) << c.nome;  // every analytic account, with movement or not
        for (const TContaDoRazao &conta : razao) {
            const auto it = balancete.find(conta.Conta);
            if (it == balancete.end()) {
                EXPECT_TRUE(conta.Linhas.empty() && std::abs(conta.SaldoInicial) < 0.0000004) << c.nome << conta.Conta.toStdString();
                continue;
            }
            EXPECT_NEAR(conta.SaldoInicial, it->second.SaldoInicial, 0.0000004) << c.nome << conta.Conta.toStdString();
            EXPECT_NEAR(conta.Debitos, it->second.Debitos, 0.0000004) << c.nome << conta.Conta.toStdString();
            EXPECT_NEAR(conta.Creditos, it->second.Creditos, 0.0000004) << c.nome << conta.Conta.toStdString();
            EXPECT_NEAR(conta.Linhas.empty() ? conta.SaldoInicial : conta.Linhas.back().Saldo, it->second.SaldoFinal(), 0.0000004);
        }
    }
    // Caixa from the 5th of February: the 5th's debit once, in the period; its counterpart none
    // (two credits against it), the bank entry's credit against Bancos
    const std::vector<TContaDoRazao> razao = CalcularRazao(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 2, 5), QDate(2025, 3, 31)), {});
    const TContaDoRazao &caixa = razao.front();
    ASSERT_EQ(caixa.Conta, QStringLiteral("1101"));
    EXPECT_DOUBLE_EQ(caixa.SaldoInicial, 600);
    QStringList linhas;
    for (const TLinhaDoRazao &l : caixa.Linhas)
        linhas << QStringLiteral("%1|%2|%3|%4|%5").arg(l.Lancamento).arg(l.ContraPartida, l.Lado).arg(l.Valor, 0, 'f', 2).arg(l.Saldo, 0, 'f', 2);
    EXPECT_EQ(linhas, (QStringList{"5||D|100.00|700.00", "6|1102|C|30.25|669.75", "7|3101|D|10.00|679.75"}));
    TOpcoesContabeis movimento;
    movimento.SoMovimento = true;
    EXPECT_EQ(CalcularRazao(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 3, 1), QDate(2025, 3, 31)), movimento).size(), 2u);
}

// Each condition of the ledgers in each of its places, as a table: the posting rows, the lines
// summed into the opening balance and the lines of the movement test. The general ledger takes the
// partnership, the branch, the person, the works and the account filter; the one by bank entry the
// branch, the person and the filter; its posting rows are the bank entries' lines only and its
// opening and its movement test read the whole journal: with "só contas com movimento" an account
// moved only by other entries prints its opening and no posting row.
// Every figure against the fixture's lines.
TEST_F(RelatoriosContabeis, CondicoesDoRazaoEmCadaLugar)
{
    if (!ModuloDados)
        return;
    const auto opcoes = [](auto muda) {
        TOpcoesContabeis o;
        muda(o);
        return o;
    };
    const struct {
        const char *nome;
        TOpcoesContabeis opcoes;
        std::function<bool(const TLinhaDoFixture &)> linha;
        std::function<bool(const QString &)> conta;
        bool porLancamentoBancario;  // the bank-entry ledger has this condition too
    } casos[] = {
        {"nenhuma", {}, {}, {}, true},
        {"SCP 1", opcoes([](auto &o) { o.SCP = 1; }), [](const TLinhaDoFixture &l) { return l.scp == 1; }, {}, false},
        {"sem SCP", opcoes([](auto &o) { o.SCP = 0; }), [](const TLinhaDoFixture &l) { return l.scp == 0; }, {}, false},
        {"filial 001", opcoes([](auto &o) { o.Filial = QStringLiteral("001"); }),
         [](const TLinhaDoFixture &l) { return l.filial && QLatin1String(l.filial) == u"001"; }, {}, true},
        {"filial 003", opcoes([](auto &o) { o.Filial = QStringLiteral("003"); }),
         [](const TLinhaDoFixture &l) { return l.filial && QLatin1String(l.filial) == u"003"; }, {}, true},
        {"cadastro 7", opcoes([](auto &o) { o.Cadastro = 7; }), [](const TLinhaDoFixture &l) { return l.cadastro == 7; }, {}, true},
        {"cadastro 8", opcoes([](auto &o) { o.Cadastro = 8; }), [](const TLinhaDoFixture &l) { return l.cadastro == 8; }, {}, true},
        {"obra 5", opcoes([](auto &o) { o.Obra = 5; }), [](const TLinhaDoFixture &l) { return l.obra == 5; }, {}, false},
        {"contas 11", opcoes([](auto &o) { o.Filtro = QStringLiteral("Conta: 11%"); }), {},
         [](const QString &c) { return c.startsWith(QStringLiteral("11")); }, true},
    };
    const QDate inicio(2025, 2, 1), fim(2025, 3, 31);
    // the lines of the entry a bank entry made
    const auto doBanco = [](const TLinhaDoFixture &l) { return l.lancamento == 6; };
    int casosVistos = 0;
    for (const auto &c : casos)
        for (const bool banco : {false, true})
            for (const bool soMovimento : {false, true}) {
                if (banco && !c.porLancamentoBancario)
                    continue;
                SCOPED_TRACE(std::string(c.nome) + (banco ? " por lançamento bancário" : "") + (soMovimento ? " só com movimento" : ""));
                ++casosVistos;
                TOpcoesContabeis o = c.opcoes;
                o.Inicio = inicio;
                o.Fim = fim;
                o.SoMovimento = soMovimento;
                QStringList esperado;
                for (const TContaDoFixture &k : kContas) {
                    const QString conta = QLatin1String(k.conta);
                    if (QLatin1String(k.tipo) != u"A" || (c.conta && !c.conta(conta)))
                        continue;
                    double abertura = kSaldosIniciais.count(conta) ? kSaldosIniciais.at(conta) : 0;
                    bool movimento = false;
                    QStringList linhas;
                    for (const TLinhaDoFixture &l : kLinhas) {
                        if (l.plano != 2 || conta != QLatin1String(l.conta) || (c.linha && !c.linha(l)))
                            continue;
                        const QDate d = Dia(l.data);
                        if (d > QDate(2024, 12, 31) && d < inicio)
                            abertura += l.lado == 'D' ? l.valor : -l.valor;
                        if (d >= inicio && d <= fim)
                            movimento = true;
                        if (d >= inicio && d <= fim && (!banco || doBanco(l))) {
                            linhas << QStringLiteral("%1|%2|%3").arg(l.lancamento).arg(QChar::fromLatin1(l.lado)).arg(l.valor, 0, 'f', 2);
                        }
                    }
                    if (soMovimento && !movimento)
                        continue;
                    esperado << conta + QStringLiteral("|%1").arg(abertura, 0, 'f', 2) << linhas;
                }
                QStringList visto;
                for (const TContaDoRazao &r : CalcularRazao(ModuloDados->Empresa, PeriodoContabil(inicio, fim), o, banco)) {
                    visto << r.Conta + QStringLiteral("|%1").arg(r.SaldoInicial, 0, 'f', 2);
                    for (const TLinhaDoRazao &l : r.Linhas)
                        visto << QStringLiteral("%1|%2|%3").arg(l.Lancamento).arg(l.Lado).arg(l.Valor, 0, 'f', 2);
                }
                EXPECT_EQ(visto, esperado);
            }
    EXPECT_EQ(casosVistos, 2 * 9 + 2 * 6);
}

// The ledgers' places as tables: what each place of the general ledger and of the one by bank
// entry takes, each option's condition a column equal to a value bound under its parameter (a
// branch with a quote stays a value), and an option no place of a ledger takes no condition: the
// partnership and the works change nothing by bank entry and the general ledger's lines.
TEST_F(RelatoriosContabeis, LugaresDasCondicoesDoRazao)
{
    if (!ModuloDados)
        return;
    using L = TLugarDaLeitura;
    using C = TConteudoDoLugar;
    const std::map<C, const char *> nomes{{C::SCP, "SCP"},       {C::Obra, "Obra"},     {C::Filial, "Filial"},
                                          {C::Cadastro, "Cadastro"}, {C::Filtro, "Filtro"}, {C::SaldoGuardado, "SaldoGuardado"}};
    const auto porLugar = [&](const TLugaresDasCondicoes &lugares) {
        std::map<L, QStringList> r;
        for (const TLugarDaCondicao &l : lugares)
            r[l.Lugar] << QLatin1String(nomes.at(l.Conteudo));
        for (auto &[lugar, conteudos] : r)
            conteudos.sort();
        return r;
    };
    const std::map<L, QStringList> geral{{L::Lancamentos, {"Cadastro", "Filial", "Filtro", "Obra", "SCP"}},
                                         {L::Abertura, {"Cadastro", "Filial", "Obra", "SCP", "SaldoGuardado"}},
                                         {L::Movimento, {"Cadastro", "Filial", "Obra", "SCP"}},
                                         {L::Contas, {"Filtro"}}};
    const std::map<L, QStringList> porLancamentoBancario{{L::Lancamentos, {"Cadastro", "Filial", "Filtro"}},
                                                         {L::Abertura, {"Cadastro", "Filial", "SaldoGuardado"}},
                                                         {L::Movimento, {"Cadastro", "Filial"}},
                                                         {L::Contas, {"Filtro"}}};
    EXPECT_EQ(porLugar(LugaresDoRazao(false)), geral);
    EXPECT_EQ(LugaresDoRazao(false).size(), 15u);
    EXPECT_EQ(porLugar(LugaresDoRazao(true)), porLancamentoBancario);
    EXPECT_EQ(LugaresDoRazao(true).size(), 9u);

    const struct {
        C opcao;
        std::function<void(TOpcoesContabeis &)> escolher;
        const char *condicao, *parametro;
        QVariant valor;
    } opcoes[] = {
        {C::SCP, [](TOpcoesContabeis &o) { o.SCP = 0; }, " and coalesce(h.SCP, 0) = :SCP", "SCP", 0},
        {C::Obra, [](TOpcoesContabeis &o) { o.Obra = 5; }, " and l.Obra = :Obra", "Obra", 5},
        {C::Filial, [](TOpcoesContabeis &o) { o.Filial = QStringLiteral(" 001' or '1'='1 "); }, " and h.Filial = :Filial", "Filial",
         QStringLiteral("001' or '1'='1")},
        {C::Cadastro, [](TOpcoesContabeis &o) { o.Cadastro = 7; }, " and l.NUMCAD = :Cadastro", "Cadastro", 7},
    };
    ASSERT_EQ(CondicoesDasOpcoes().size(), std::size(opcoes));
    for (const auto &c : opcoes) {
        SCOPED_TRACE(nomes.at(c.opcao));
        TOpcoesContabeis o;
        c.escolher(o);
        QVariantMap valores;
        EXPECT_EQ(CondicoesDaLinha(o, valores).toStdString(), c.condicao);
        EXPECT_EQ(valores, (QVariantMap{{QLatin1String(c.parametro), c.valor}}));
        // by bank entry only the places that take the option
        o.Lugares = &LugaresDoRazao(true);
        for (const L lugar : {L::Lancamentos, L::Abertura, L::Movimento}) {
            QVariantMap v;
            EXPECT_EQ(CondicoesDaLinha(o, v, QStringLiteral("l"), QStringLiteral("h"), lugar).isEmpty(), !TemLugar(o, lugar, c.opcao));
        }
    }

    // the figures: an option without a place changes nothing, one with its places does
    const auto razao = [&](bool porLancamento, const TOpcoesContabeis &o) {
        QStringList r;
        for (const TContaDoRazao &c : CalcularRazao(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 2, 1), QDate(2025, 3, 31)), o, porLancamento))
            r << QStringLiteral("%1|%2|%3|%4|%5").arg(c.Conta).arg(c.SaldoInicial, 0, 'f', 2).arg(c.Linhas.size()).arg(c.Debitos, 0, 'f', 2).arg(c.Creditos, 0, 'f', 2);
        return r;
    };
    TOpcoesContabeis nenhuma, scpEObra;
    scpEObra.SCP = 1;
    scpEObra.Obra = 5;
    EXPECT_EQ(razao(true, scpEObra), razao(true, nenhuma));
    EXPECT_NE(razao(false, scpEObra), razao(false, nenhuma));
}

// The ledger read by account (each counterpart asked of the database) and by entry (the
// counterparts found among the entry's lines, the other plans' and left-out accounts' lines too)
// gives the same accounts, lines, counterparts and balances, under every condition and by bank entry.
TEST_F(RelatoriosContabeis, RazaoPorContaIgualAoRazaoPorLancamento)
{
    if (!ModuloDados)
        return;
    const auto opcoes = [](auto muda) {
        TOpcoesContabeis o;
        muda(o);
        return o;
    };
    const struct {
        const char *nome;
        QDate inicio, fim;
        TOpcoesContabeis opcoes;
    } casos[] = {
        {"fevereiro", QDate(2025, 2, 1), QDate(2025, 2, 28), {}},
        {"do dia do lançamento 5", QDate(2025, 2, 5), QDate(2025, 3, 31), {}},
        {"o ano", QDate(2025, 1, 1), QDate(2025, 12, 31), {}},
        {"só com movimento", QDate(2025, 3, 1), QDate(2025, 3, 31), opcoes([](auto &o) { o.SoMovimento = true; })},
        {"filial 001", QDate(2025, 2, 1), QDate(2025, 3, 31), opcoes([](auto &o) { o.Filial = QStringLiteral("001"); })},
        {"sem SCP", QDate(2025, 2, 1), QDate(2025, 3, 31), opcoes([](auto &o) { o.SCP = 0; })},
        {"SCP 1", QDate(2025, 2, 1), QDate(2025, 3, 31), opcoes([](auto &o) { o.SCP = 1; })},
        {"obra 5", QDate(2025, 2, 1), QDate(2025, 3, 31), opcoes([](auto &o) { o.Obra = 5; })},
        {"cadastro 8", QDate(2025, 1, 1), QDate(2025, 3, 31), opcoes([](auto &o) { o.Cadastro = 8; })},
        {"contas 11", QDate(2025, 2, 1), QDate(2025, 3, 31), opcoes([](auto &o) { o.Filtro = QStringLiteral("Conta: 11%"); })},
    };
    const auto escrito = [](const std::vector<TContaDoRazao> &razao) {
        QStringList s;
        for (const TContaDoRazao &c : razao) {
            s << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(c.Conta, c.CodigoReduzido).arg(c.SaldoInicial, 0, 'f', 7).arg(c.Debitos, 0, 'f', 7)
                     .arg(c.Creditos, 0, 'f', 7).arg(c.Linhas.size());
            for (const TLinhaDoRazao &l : c.Linhas)
                s << QStringLiteral("  %1|%2|%3|%4|%5|%6|%7|%8|%9")
                         .arg(l.Data.toString(Qt::ISODate))
                         .arg(l.Lancamento)
                         .arg(l.Id)
                         .arg(l.Historico, l.Documento, l.ContraPartida, l.CodigoReduzidoDaContraPartida, l.Lado)
                         .arg(QString::number(l.Valor, 'f', 7) + u'|' + QString::number(l.Saldo, 'f', 7));
        }
        return s;
    };
    int linhas = 0, semContraPartida = 0;
    for (const auto &c : casos)
        for (const bool banco : {false, true}) {
            TOpcoesContabeis o = c.opcoes;
            o.Inicio = c.inicio;
            o.Fim = c.fim;
            const TPeriodoContabil periodo = PeriodoContabil(c.inicio, c.fim);
            const std::vector<TContaDoRazao> porConta = CalcularRazao(ModuloDados->Empresa, periodo, o, banco, TLeituraDoRazao::PorConta);
            const std::vector<TContaDoRazao> porLancamento = CalcularRazao(ModuloDados->Empresa, periodo, o, banco, TLeituraDoRazao::PorLancamento);
            EXPECT_EQ(escrito(porLancamento), escrito(porConta)) << c.nome << (banco ? " por lançamento bancário" : "");
            EXPECT_EQ(escrito(CalcularRazao(ModuloDados->Empresa, periodo, o, banco)), escrito(porConta)) << c.nome;
            for (const TContaDoRazao &conta : porConta)
                for (const TLinhaDoRazao &l : conta.Linhas) {
                    ++linhas;
                    semContraPartida += l.ContraPartida.isEmpty();
                }
        }
    // the cases hold lines, some of them of an entry that gives no counterpart
    EXPECT_GT(linhas, 40);
    EXPECT_GT(semContraPartida, 0);
}

// The ledger's window from the menu's options: the accounts, their lines and totals laid out, the
// text export byte for byte; a start on the opening-balance date refused.
TEST_F(RelatoriosContabeis, JanelaDoRazao)
{
    if (!ModuloDados)
        return;
    // a reduced code heads its account and comes before it as a counterpart
    Executar(QStringLiteral("update LCBA1 set A01_CODRED = '12' where NUMPLC = 2 and A01_CODCTA = '1102'"));
    RegistrarRelatorios();
    TRazao janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Razão"));
    janela.edtDataini->setDate(QDate(2024, 12, 31));
    janela.edtDatafin->setDate(QDate(2025, 2, 28));
    EXPECT_EQ(Mensagem([&] { janela.Visualizar(); }).toStdString(),
              "Data inicial do período deve ser maior que a data do fechamento dos saldos contábeis que é 31/12/2024");
    janela.edtDataini->setDate(QDate(2025, 2, 1));
    janela.cbxSoMovimento->setChecked(true);
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtNumero")), (QStringList{"", "5", "6", "", "6", "", "5", "", "5"}));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("grpDebitos")), (QStringList{"100,00", "30,25", "0,00", "0,00"}));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ghdCodred")), (QStringList{"", "12", "", ""}));
        // each account under its parent (synthetic) account, code masked and description
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ghdContaSintetica")), (QStringList{"1.1", "1.1", "2.1", "3.1"}));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ghdContaSinteticaDescricao")),
                  (QStringList{"Circulante", "Circulante", QString::fromUtf8("Exigível"), "Receitas"}));
        EXPECT_TRUE(testsupport::textos(tela->Preparado(), QStringLiteral("mdtContraPartida")).contains(QStringLiteral("12 1.1.02")));
    }
    janela.EncerrarTelaDeVisualizacao();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/razao.txt"));
    ConferirPdfEPlanilhaComAPrevia(janela, {"ghdContaSintetica", "ghdContaSinteticaDescricao", "ghdCodred", "mdtNumero", "mdtContraPartida",
                                            "mdtDebito", "mdtCredito", "mdtSaldo", "grpDebitos", "grpCreditos"});
    QLocale::setDefault(local);
}

// With the installation's option 17 and a branch chosen, the general ledger opens each account
// with the branch's own lines of the plan before the start, with no lower bound, and not with the
// plan's stored opening; without a branch, or without the option, the stored opening plus the
// lines after the balance date. The trial balance keeps the stored opening either way. The
// fixture's stored openings and the branch's lines differ on three accounts.
TEST_F(RelatoriosContabeis, RazaoDaFilialAbertoPelasSuasLinhas)
{
    if (!ModuloDados)
        return;
    struct TDesliga {
        ~TDesliga() { DefinirPersonalizacaoCliente(17, false); }
    } desliga;
    const QDate inicio(2025, 3, 1), fim(2025, 3, 31);
    const auto abertura = [&](const TContaDoFixture &conta, const char *filial, bool pelasLinhas) {
        double s = 0;
        if (!pelasLinhas)
            if (auto it = kSaldosIniciais.find(QLatin1String(conta.conta)); it != kSaldosIniciais.end())
                s = it->second;
        for (const TLinhaDoFixture &l : kLinhas) {
            if (l.plano != 2 || qstrcmp(l.conta, conta.conta) != 0 || (filial && (!l.filial || qstrcmp(l.filial, filial) != 0)))
                continue;
            const QDate d = Dia(l.data);
            if (d < inicio && (pelasLinhas || d > QDate(2024, 12, 31)))
                s += l.lado == 'D' ? l.valor : -l.valor;
        }
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::abs(s), 'f', 2) + u' ' +
               SufixoSaldoContabil(s, QLatin1String(conta.natureza));
    };
    RegistrarRelatorios();
    // the company's parameters as the fixture set them: the branch is offered
    ModuloDados->ParametrosEmpresa.close();
    const struct {
        const char *nome;
        bool opcao;
        const char *filial;
        bool pelasLinhas;
    } casos[] = {
        {"a opção com a filial 001", true, "001", true},
        {"a opção sem filial", true, nullptr, false},
        {"a filial 001 sem a opção", false, "001", false},
    };
    bool diferem = false;
    for (const auto &c : casos) {
        DefinirPersonalizacaoCliente(17, c.opcao);
        TRazao janela;
        janela.edtDataini->setDate(inicio);
        janela.edtDatafin->setDate(fim);
        janela.edtFilial->setText(c.filial ? QLatin1String(c.filial) : QString());
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << c.nome << presenter.texts().join(u'\n').toStdString();
        const QStringList historicos = testsupport::textos(tela->Preparado(), QStringLiteral("mdtHistorico")),
                          saldos = testsupport::textos(tela->Preparado(), QStringLiteral("mdtSaldo")),
                          lados = testsupport::textos(tela->Preparado(), QStringLiteral("mdtNatSaldo"));
        ASSERT_EQ(historicos.size(), saldos.size());
        ASSERT_EQ(historicos.size(), lados.size());
        QStringList aberturas, esperadas;
        for (int i = 0; i < historicos.size(); ++i)
            if (historicos[i] == u"SALDO INICIAL")
                aberturas << saldos[i] + u' ' + lados[i];
        for (const TContaDoFixture &conta : kContas)
            if (QLatin1String(conta.tipo) == u"A") {
                esperadas << abertura(conta, c.filial, c.pelasLinhas);
                diferem = diferem || abertura(conta, c.filial, true) != abertura(conta, c.filial, false);
            }
        EXPECT_EQ(aberturas, esperadas) << c.nome;
        janela.EncerrarTelaDeVisualizacao();
        // the trial balance of the branch: the stored opening, option or not
        TOpcoesContabeis o;
        o.Inicio = inicio;
        o.Fim = fim;
        o.Filial = QStringLiteral("001");
        EXPECT_EQ(Texto(CalcularBalancete(ModuloDados->Empresa, PeriodoContabil(inicio, fim), o)),
                  BalanceteEsperado(inicio, fim, [](const TLinhaDoFixture &l) { return l.filial && qstrcmp(l.filial, "001") == 0; }))
            << c.nome;
    }
    EXPECT_TRUE(diferem);
}

// An account whose lines go on over a page repeats its header there with "(continuação)"; the
// next account's header starts without it.
TEST_F(RelatoriosContabeis, RazaoContinuaNaPaginaSeguinte)
{
    if (!ModuloDados)
        return;
    TRazaoVisualizacao tela;
    tela.Mascara = QStringLiteral("X.X.XX");
    std::vector<TContaDoRazao> contas(2);
    contas[0].Conta = QStringLiteral("1101");
    contas[0].Descricao = QStringLiteral("Caixa");
    contas[1].Conta = QStringLiteral("1102");
    contas[1].Descricao = QStringLiteral("Bancos");
    for (TContaDoRazao &c : contas)
        for (int i = 1; i <= (c.Conta == u"1101" ? 150 : 3); ++i) {
            TLinhaDoRazao l;
            l.Data = QDate(2025, 2, 1);
            l.Lancamento = i;
            l.Lado = QStringLiteral("D");
            l.Valor = 1;
            l.Saldo = i;
            c.Linhas.push_back(l);
        }
    tela.Preencher(contas);
    ASSERT_TRUE(tela.Preparar());
    const report::PreparedReport &preparado = tela.Preparado();
    ASSERT_GE(preparado.pages.size(), size_t(3));
    // each print of an account's header, page by page, with its continuation text
    QStringList cabecalhos;
    for (const report::PreparedPage &p : preparado.pages) {
        const QStringList contas = testsupport::textos(p, QStringLiteral("ghdContaDescricao"));
        const QStringList continuacoes = testsupport::textos(p, QStringLiteral("ghdContinuacao"));
        ASSERT_EQ(contas.size(), continuacoes.size());
        for (int i = 0; i < contas.size(); ++i)
            cabecalhos << contas[i].left(6) + u'|' + continuacoes[i];
    }
    QStringList esperados{QStringLiteral("1.1.01|")};
    for (size_t i = 1; i < preparado.pages.size(); ++i)
        esperados << QString::fromUtf8("1.1.01|(continuação)");
    esperados << QStringLiteral("1.1.02|");
    EXPECT_EQ(cabecalhos, esperados);
}

// An account without a line in the period prints its header and its opening only: no totals
// under them, and in the master-detail ledger no empty line either; an account with lines keeps
// its totals. The ledger by bank entry prints on the general ledger's data form.
TEST_F(RelatoriosContabeis, RazaoSemLinhasSoCabecalhoEAbertura)
{
    if (!ModuloDados)
        return;
    std::vector<TContaDoRazao> contas(3);
    const char *const codigos[] = {"1101", "1102", "2101"};
    for (size_t i = 0; i < contas.size(); ++i) {
        contas[i].Conta = QLatin1String(codigos[i]);
        contas[i].Descricao = QStringLiteral("Conta %1").arg(i);
        contas[i].Natureza = QStringLiteral("D");
        contas[i].SaldoInicial = 10.0 * double(i + 1);
    }
    // the middle one alone has a line
    TLinhaDoRazao l;
    l.Data = QDate(2025, 3, 1);
    l.Lancamento = 9;
    l.Lado = QStringLiteral("D");
    l.Valor = 5;
    l.Saldo = 25;
    contas[1].Linhas.push_back(l);
    contas[1].Debitos = 5;
    {
        TRazaoVisualizacao tela;
        tela.Mascara = QStringLiteral("X.X.XX");
        tela.Preencher(contas);
        ASSERT_TRUE(tela.Preparar());
        const report::PreparedReport &r = tela.Preparado();
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("ghdContaDescricao")).size(), 3);
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtHistorico")).count(QStringLiteral("SALDO INICIAL")), 3);
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtNumero")), (QStringList{"", "", "9", ""}));
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("grpDebitos")), QStringList{"5,00"});
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("grpCreditos")), QStringList{"0,00"});
    }
    {
        std::vector<TContaDoRazaoNovo> novo(contas.size());
        for (size_t i = 0; i < contas.size(); ++i)
            novo[i].Conta = contas[i];
        TRazaoNovoVisualizacao tela;
        tela.Mascara = QStringLiteral("X.X.XX");
        tela.Preencher(novo);
        ASSERT_TRUE(tela.Preparar());
        const report::PreparedReport &r = tela.Preparado();
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("ghdConta")).size(), 3);
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("bndSaldoValor")), (QStringList{"10,00 DB", "20,00 DB", "30,00 DB"}));
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtLcto")), QStringList{"9"});
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("ftrDebitos")), QStringList{"5,00"});
    }
}

// The side of a balance as every report prints it: "DB" or "CR", "*" against the account's
// nature, nothing within the money tolerance; a code's level and printed form under the mask.
TEST(FormasDoSaldo, SufixoNivelECodigo)
{
    const struct {
        double valor;
        const char *natureza, *sufixo;
    } casos[] = {
        {100, "D", "DB"},         {100, "C", "DB*"},        {-100, "C", "CR"},  {-100, "D", "CR*"},
        {0.0000003, "D", ""},     {-0.0000003, "C", ""},    {0.0000005, "C", "DB*"},
        {-0.0000005, "D", "CR*"}, {0, "D", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(SufixoSaldoContabil(c.valor, QLatin1String(c.natureza)).toStdString(), c.sufixo) << c.valor << " " << c.natureza;
    const QList<int> larguras = LargurasDosNiveis(QStringLiteral("X.X.XX.XXX"));
    EXPECT_EQ(larguras, (QList<int>{1, 1, 2, 3}));
    const struct {
        const char *codigo;
        int nivel;
        const char *impresso;
    } codigos[] = {{"1", 1, "1"}, {"11", 2, "1.1"}, {"1101", 3, "1.1.01"}, {"1101001", 4, "1.1.01.001"}, {"", 0, ""}};
    for (const auto &c : codigos) {
        EXPECT_EQ(NivelDoCodigo(larguras, QLatin1String(c.codigo)), c.nivel) << c.codigo;
        EXPECT_EQ(CodigoImpresso(QStringLiteral("X.X.XX.XXX"), QLatin1String(c.codigo)).toStdString(), c.impresso) << c.codigo;
    }
    EXPECT_EQ(LargurasDosNiveis(QStringLiteral("X.XX..")).size(), 2);
}

// Where an entry came from, as the journal names it.
TEST(OrigemDoLancamento, PelaTabelaEPeloTipo)
{
    const struct {
        const char *tabela, *tipo;
        QVariant origem;
    } casos[] = {
        {"DOCPAG", "Provisão", QString::fromUtf8("Provisão a pagar")},
        {"DOCPAG", "Quitação", QStringLiteral("Pagamento")},
        {"DOCPAGVC", "Quitação", QStringLiteral("Pagamento")},
        {"DOCREC", "Quitação", QStringLiteral("Recebimento")},
        {"DOCRECVC", "Quitação", QStringLiteral("Recebimento")},
        {"DOCREC", "Provisão", QString::fromUtf8("Provisão a receber")},
        {"DIARIO", "Qualquer", QString::fromUtf8("Lançamento bancário")},
        {"LCBA2", "Comum", QString()},
        {"DOCPAGVC", "Provisão", QVariant()},
        {"OUTRA", "Quitação", QVariant()},
    };
    for (const auto &c : casos) {
        const QString o = OrigemDoLancamento(QString::fromUtf8(c.tabela), QString::fromUtf8(c.tipo));
        EXPECT_EQ(o, c.origem.toString()) << c.tabela << " " << c.tipo;
        EXPECT_EQ(o.isNull(), c.origem.isNull()) << c.tabela << " " << c.tipo;
    }
}

// The general journal: every line of the period in date and entry order, debits first, with the
// entry's, the day's and the period's totals equal to the fixture's sums and to the trial
// balance's debits and credits; the window numbers its pages from the one chosen.
TEST_F(RelatoriosContabeis, DiarioGeralConfereComOBalancete)
{
    if (!ModuloDados)
        return;
    const QDate inicio(2025, 1, 1), fim(2025, 2, 28);
    const TDiarioGeralCalculado diario = CalcularDiarioGeral(ModuloDados->Empresa, inicio, fim, false);
    double debitos = 0, creditos = 0;
    QStringList esperadas;
    for (const TLinhaDoFixture &l : kLinhas)
        if (Dia(l.data) >= inicio && Dia(l.data) <= fim) {
            (l.lado == 'D' ? debitos : creditos) += l.valor;
            esperadas << QStringLiteral("%1|%2").arg(l.lancamento).arg(QChar::fromLatin1(l.lado));
        }
    EXPECT_NEAR(diario.Debitos, debitos, 0.0000004);
    EXPECT_NEAR(diario.Creditos, creditos, 0.0000004);
    QStringList linhas;
    for (const TDiaDoDiario &d : diario.Dias) {
        double dd = 0, dc = 0;
        for (const TLancamentoDoDiario &l : d.Lancamentos) {
            double ld = 0, lc = 0;
            for (const TLinhaDoDiario &x : l.Linhas) {
                linhas << QStringLiteral("%1|%2").arg(x.Lancamento).arg(x.Lado);
                ld += x.Debito;
                lc += x.Credito;
            }
            EXPECT_NEAR(l.Debitos, ld, 0.0000004);
            EXPECT_NEAR(l.Creditos, lc, 0.0000004);
            dd += ld;
            dc += lc;
        }
        EXPECT_NEAR(d.Debitos, dd, 0.0000004);
        EXPECT_NEAR(d.Creditos, dc, 0.0000004);
    }
    // entry 5: its debit before its two credits, though written first anyway; entry 6 likewise
    EXPECT_EQ(linhas, (QStringList{"3|D", "3|C", "4|D", "4|C", "5|D", "5|C", "5|C", "6|D", "6|C"}));
    EXPECT_EQ(diario.Dias.front().Lancamentos.front().Linhas.front().Conta, QStringLiteral("1.1.01"));
    // the same debits and credits as the trial balance's analytic accounts
    double bd = 0, bc = 0;
    for (const TLinhaDoBalancete &l : Balancete(inicio, fim))
        if (!l.Sintetica) {
            bd += l.Debitos;
            bc += l.Creditos;
        }
    EXPECT_NEAR(bd, diario.Debitos, 0.0000004);
    EXPECT_NEAR(bc, diario.Creditos, 0.0000004);

    RegistrarRelatorios();
    TDiarioGeral janela;
    janela.edtDataini->setDate(QDate(2024, 12, 31));
    EXPECT_EQ(Mensagem([&] { janela.Visualizar(); }).toStdString(),
              "Data inicial do período deve ser maior que a data do fechamento dos saldos contábeis que é 31/12/2024");
    janela.edtDataini->setDate(inicio);
    janela.edtDatafin->setDate(fim);
    janela.edtPaginaInicial->setValue(101);
    janela.rbtOficial->setChecked(true);
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        const QStringList historicos = testsupport::textos(tela->Preparado(), QStringLiteral("detHistorico"));
        EXPECT_EQ(historicos.count(QStringLiteral("TOTAL DO DIA")), 4);
        EXPECT_EQ(historicos.last(), QStringLiteral("TOTAL"));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detDebito")).last(), QStringLiteral("290,25"));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ctdPagina")), QStringList{QString::fromUtf8("Página 101")});
    }
    janela.EncerrarTelaDeVisualizacao();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/diario-geral.txt"));
    // the official journal, without the entry number
    ConferirPdfEPlanilhaComAPrevia(janela, {"detConta", "detHistorico", "detDebito", "detCredito"});
    QLocale::setDefault(local);
}

// The general journals take the operator's filter over their own columns, the computed origin
// among them, its values bound (a quote stays a value); "Ignorar filtro" leaves it out. The
// report's rows carry those columns for a model designed by the user, empty on the total rows.
TEST_F(RelatoriosContabeis, DiarioGeralComFiltroEAsColunasDoModelo)
{
    if (!ModuloDados)
        return;
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Ana Souza'), (8, 'Bruno Lima')"));
    // entry 4 the provision of a payable
    Executar(QString::fromUtf8("update LCBA2Hdr set ChaveDocpag = 999, Tipo = 'Provisão' where NUMLCT = 4"));
    const QDate inicio(2025, 1, 1), fim(2025, 2, 28);
    const auto linhas = [&](TFonteDoDiario fonte, const char *filtro) {
        QStringList r;
        for (const TDiaDoDiario &d : CalcularDiarioGeral(ModuloDados->Empresa, inicio, fim, false, fonte, QString::fromUtf8(filtro)).Dias)
            for (const TLancamentoDoDiario &l : d.Lancamentos)
                for (const TLinhaDoDiario &x : l.Linhas)
                    r << QStringLiteral("%1|%2").arg(x.Lancamento).arg(x.Lado);
        return r;
    };
    const struct {
        TFonteDoDiario fonte;
        const char *filtro;
        QStringList esperadas;
    } casos[] = {
        {TFonteDoDiario::Geral, "", {"3|D", "3|C", "4|D", "4|C", "5|D", "5|C", "5|C", "6|D", "6|C"}},
        {TFonteDoDiario::Geral, "NUMLCT: 5", {"5|D", "5|C", "5|C"}},
        {TFonteDoDiario::Geral, "Origem: Lançamento bancário", {"6|D", "6|C"}},
        {TFonteDoDiario::Geral, "Origem: Provisão a pagar", {"4|D", "4|C"}},
        {TFonteDoDiario::Geral, "Filial: 001", {"3|D", "3|C", "5|D", "5|C", "5|C"}},
        {TFonteDoDiario::Geral, "NUMCAD: 8", {"6|D", "6|C"}},
        {TFonteDoDiario::Geral, "Débito: 100", {"3|D", "5|D"}},
        {TFonteDoDiario::Geral, "Nome: O'Brien", {}},
        {TFonteDoDiario::PorLancamentoBancario, "Origem: Lançamento bancário", {"6|D", "6|C"}},
        {TFonteDoDiario::PorLancamentoBancario, "NUMLCT: 5", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(linhas(c.fonte, c.filtro), c.esperadas) << int(c.fonte) << " " << c.filtro;

    RegistrarRelatorios();
    for (const bool porBanco : {false, true}) {
        SCOPED_TRACE(porBanco ? "por lançamento bancário" : "geral");
        std::unique_ptr<TDiarioGeral> janela(porBanco ? new TDiarioGeralPorLancamentoBancario : new TDiarioGeral);
        // the filter dialog's fields are the journal's columns
        for (const TColunaDoDiarioGeral &c : ColunasDoDiarioGeral())
            EXPECT_NE(janela->Campos.findField(QString::fromUtf8(c.Nome)), nullptr) << c.Nome;
        janela->edtDataini->setDate(inicio);
        janela->edtDatafin->setDate(fim);
        const QString numero = porBanco ? QStringLiteral("6") : QStringLiteral("5");
        janela->memFiltro->setPlainText(janela->Campos.fieldByName(QStringLiteral("NUMLCT")).displayLabel() + QStringLiteral(": ") + numero);
        for (const bool ignorar : {false, true}) {
            SCOPED_TRACE(ignorar ? "filtro ignorado" : "com filtro");
            janela->cbxIgnorarFiltro->setChecked(ignorar);
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
            ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
            QStringList numeros = testsupport::textos(tela->Preparado(), QStringLiteral("detNumlan"));
            numeros.removeAll(QString());
            numeros.removeDuplicates();
            EXPECT_EQ(numeros, ignorar ? (porBanco ? QStringList{"6"} : QStringList{"3", "4", "5", "6"}) : QStringList{numero});
            auto *v = qobject_cast<TDiarioGeralVisualizacao *>(tela.get());
            ASSERT_TRUE(v);
            QStringList origens, totais;
            db::Dataset &d = v->Lancamentos;
            for (d.first(); !d.eof(); d.next()) {
                if (d.fieldByName(QStringLiteral("NUMLCT")).isNull()) {
                    totais << d.fieldByName(QStringLiteral("Origem")).asString() + d.fieldByName(QStringLiteral("Nome")).asString();
                    continue;
                }
                origens << d.fieldByName(QStringLiteral("NUMLCT")).asString() + u'|' + d.fieldByName(QStringLiteral("Origem")).asString() + u'|'
                               + d.fieldByName(QStringLiteral("Nome")).asString() + u'|'
                               + QString::number(d.fieldByName(QString::fromUtf8("Débito")).asFloat(), 'f', 2);
            }
            EXPECT_FALSE(totais.isEmpty());
            EXPECT_EQ(totais.join(QString()), QString());
            EXPECT_EQ(d.fieldByName(QStringLiteral("DataDeInclusao")).dataType(), db::FieldType::DateTime);
            EXPECT_EQ(d.fieldByName(QString::fromUtf8("Débito")).dataType(), db::FieldType::Float);
            if (!ignorar && !porBanco)
                EXPECT_EQ(origens, (QStringList{"5|||100.00", "5|||0.00", "5|||0.00"}));
            if (!ignorar && porBanco)
                EXPECT_EQ(origens, (QStringList{QString::fromUtf8("6|Lançamento bancário|Bruno Lima|30.25"),
                                                QString::fromUtf8("6|Lançamento bancário|Bruno Lima|0.00")}));
            janela->EncerrarTelaDeVisualizacao();
        }
    }
}

// The balance sheet at a day's close: the trial balance's closing balances on every account, the
// opening balances alone on the opening-balance date, the former plan before it; only the
// movements follow the branch; the accounts without a balance left out on request.
TEST_F(RelatoriosContabeis, BalancoConfereComOBalancete)
{
    if (!ModuloDados)
        return;
    const auto texto = [](const std::vector<TLinhaDoBalanco> &linhas) {
        QStringList r;
        for (const TLinhaDoBalanco &l : linhas)
            r << l.Conta + QStringLiteral("|%1").arg(l.Saldo, 0, 'f', 2);
        return r;
    };
    const auto fechamentos = [](const QDate &inicio, const QDate &fim, const TCondicao &c) {
        QStringList r;
        for (const QString &l : BalanceteEsperado(inicio, fim, c)) {
            const QStringList p = l.split(u'|');
            r << p[0] + QStringLiteral("|%1").arg(p[1].toDouble() + p[2].toDouble() - p[3].toDouble(), 0, 'f', 2);
        }
        return r;
    };
    TOpcoesDoBalanco o;
    o.Data = QDate(2025, 2, 28);
    o.SoComSaldo = true;
    EXPECT_EQ(texto(CalcularBalanco(ModuloDados->Empresa, o)), fechamentos(QDate(2025, 2, 1), o.Data, {}));
    for (const TLinhaDoBalanco &l : CalcularBalanco(ModuloDados->Empresa, o))
        EXPECT_NEAR(Valor(QStringLiteral("select dbo.FSaldoContaContabil('%1', '2025-02-28')").arg(l.Conta)).toDouble(), l.Saldo, 0.0000004)
            << l.Conta.toStdString();
    o.SoComSaldo = false;
    EXPECT_EQ(CalcularBalanco(ModuloDados->Empresa, o).size(), 11u);  // 3102 too, at zero
    o.Filial = QStringLiteral("001");
    o.SoComSaldo = true;
    EXPECT_EQ(texto(CalcularBalanco(ModuloDados->Empresa, o)),
              fechamentos(QDate(2025, 2, 1), o.Data, [](const TLinhaDoFixture &l) { return l.filial && QLatin1String(l.filial) == u"001"; }));
    TOpcoesDoBalanco abertura;
    abertura.Data = QDate(2024, 12, 31);
    abertura.SoComSaldo = true;
    EXPECT_EQ(texto(CalcularBalanco(ModuloDados->Empresa, abertura)),
              (QStringList{"1|700.00", "11|700.00", "1101|500.00", "1102|200.00", "2|-700.00", "21|-700.00", "2101|-700.00"}));
    abertura.Data = QDate(2024, 12, 30);
    EXPECT_EQ(texto(CalcularBalanco(ModuloDados->Empresa, abertura)), QStringList{"1101|999.00"});
    EXPECT_EQ(Mensagem([] { PeriodoDoBalanco(QDate()); }).toStdString(), "Data deve ser informada");

    RegistrarRelatorios();
    TBalanco janela;
    EXPECT_EQ(janela.edtNivel->value(), 3);
    janela.edtData->setDate(QDate(2025, 2, 28));
    janela.edtNivel->setValue(2);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtConta")), (QStringList{"1", "1.1", "2", "2.1", "3", "3.1"}));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtSaldo")),
              (QStringList{"840,00", "840,00", "680,00", "680,00", "160,00", "160,00"}));
    tela.reset();
    janela.EncerrarTelaDeVisualizacao();
    // the same accounts and balances in the PDF, the workbook and the print
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    janela.edtNivel->setValue(3);
    ConferirPdfEPlanilhaComAPrevia(janela, {"mdtConta", "mdtDescricao", "mdtSaldo", "mdtNatSaldo"});
    QLocale::setDefault(local);
}

// The trial balance exported to PDF and to a workbook carries the figures the preview shows.
TEST_F(RelatoriosContabeis, BalanceteEmPdfEPlanilha)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    TBalancete janela;
    janela.edtDataini->setDate(QDate(2025, 2, 1));
    janela.edtDatafin->setDate(QDate(2025, 2, 28));
    QTemporaryDir saida;
    janela.cbxExportar->setChecked(true);
    const QString pdf = saida.filePath(QStringLiteral("balancete.pdf")), xlsx = saida.filePath(QStringLiteral("balancete.xlsx"));
    janela.rbtPDF->setChecked(true);
    janela.edtExportacao->setText(pdf);
    janela.btnImprimirClick(false);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *linha : {"1\\.1\\.01 +Caixa +600,00 +DB +100,00 +30,25 +669,75 +DB", "2\\.1\\.01 +Fornecedores +640,00 +CR +0,00 +40,00 +680,00 +CR",
                              "^ *1 +Ativo +740,00 +DB +130,25 +30,25 +840,00 +DB"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(linha), QRegularExpression::MultilineOption))) << linha << "\n"
                                                                                                                       << texto.toStdString();
    janela.rbtExcel->setChecked(true);
    janela.edtExportacao->setText(xlsx);
    janela.btnImprimirClick(false);
    QFile f(xlsx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QMap<QString, QByteArray> zip = readZip(f.readAll());
    QString celulas = QString::fromUtf8(zip.value(QStringLiteral("xl/sharedStrings.xml")));
    for (auto i = zip.begin(); i != zip.end(); ++i)
        if (i.key().startsWith(QStringLiteral("xl/worksheets/")))
            celulas += QString::fromUtf8(i.value());
    // texts as they print, figures as the workbook's numbers
    for (const char *valor : {"1.1.01", "Fornecedores"})
        EXPECT_TRUE(celulas.contains(u'>' + QString::fromUtf8(valor) + u'<')) << valor;
    for (const char *valor : {"669.75", "680", "840", "130.25", "740"})
        EXPECT_TRUE(celulas.contains(QStringLiteral("<v>") + QString::fromUtf8(valor) + QStringLiteral("</v>"))) << valor << "\n"
                                                                                                                  << celulas.left(3000).toStdString();
}

// The trial balances on work tables, by person, by cost centre, and the DFC listing.

// The work-table trial balance the fixture's lines give: every account of the plan, its opening
// balance whatever the conditions, its debits and credits from the lines whose code begins with
// its code, listed as the options say.
QStringList BalanceteNovoEsperado(const QDate &inicio, const QDate &fim, const TCondicao &condicao, bool soMovimento, bool soComSaldo,
                                  const std::function<bool(const QString &)> &conta = {})
{
    std::map<QString, QString> r;
    for (const TContaDoFixture &c : kContas) {
        const QString codigo = QLatin1String(c.conta);
        if (conta && !conta(codigo))
            continue;
        double saldo = 0, debitos = 0, creditos = 0;
        for (const auto &[a, v] : kSaldosIniciais)
            if (a.startsWith(codigo))
                saldo += v;
        bool temLinha = false, mantida = false;
        for (const TLinhaDoFixture &l : kLinhas) {
            if (l.plano != 2 || !QLatin1String(l.conta).startsWith(codigo))
                continue;
            temLinha = true;
            const QDate d = Dia(l.data);
            if (d > QDate(2024, 12, 31) && d < inicio)
                saldo += l.lado == 'D' ? l.valor : -l.valor;
        }
        const bool comSaldo = std::abs(saldo) > 0.0000004;
        for (const TLinhaDoFixture &l : kLinhas) {
            if (l.plano != 2 || !QLatin1String(l.conta).startsWith(codigo) || (condicao && !condicao(l)))
                continue;
            const QDate d = Dia(l.data);
            const bool noPeriodo = d >= inicio && d <= fim;
            if (!(noPeriodo || ((!soMovimento || soComSaldo) && comSaldo)))
                continue;
            mantida = true;
            if (noPeriodo)
                (l.lado == 'D' ? debitos : creditos) += l.valor;
        }
        // an account with no line at all joins one empty row, which no condition keeps
        if (!temLinha && !condicao && !soMovimento)
            mantida = true;
        if (mantida)
            r[codigo] = codigo + QStringLiteral("|%1|%2|%3").arg(saldo, 0, 'f', 2).arg(debitos, 0, 'f', 2).arg(creditos, 0, 'f', 2);
    }
    QStringList linhas;
    for (const auto &[codigo, linha] : r)
        linhas << linha;
    return linhas;
}

// The work-table trial balance equals the fixture's sums under every option; with no condition
// its figures are the trial balance's on every account they both list, and the database's
// balances; its work table is the run's own and a failure while it fills leaves none.
TEST_F(RelatoriosContabeis, BalanceteNovoIgualASomasDasLinhas)
{
    if (!ModuloDados)
        return;
    const QDate fev(2025, 2, 1), fimFev(2025, 2, 28);
    const auto opcoes = [](const std::function<void(TOpcoesDoBalancete &)> &f) {
        TOpcoesDoBalancete o;
        f(o);
        return o;
    };
    const TCondicao filial001 = [](const TLinhaDoFixture &l) { return l.filial && QLatin1String(l.filial) == u"001"; };
    const struct {
        const char *nome;
        QDate inicio, fim;
        TOpcoesDoBalancete opcoes;
        TCondicao condicao;
        std::function<bool(const QString &)> conta;
    } casos[] = {
        {"fevereiro", fev, fimFev, {}, {}, {}},
        {"janeiro", QDate(2025, 1, 1), QDate(2025, 1, 31), {}, {}, {}},
        {"filial 001 como texto", fev, fimFev, opcoes([](auto &o) { o.Filial = QStringLiteral("001"); }), filial001, {}},
        {"cadastro 7", QDate(2025, 1, 1), fimFev, opcoes([](auto &o) { o.Cadastro = 7; }), [](const TLinhaDoFixture &l) { return l.cadastro == 7; }, {}},
        {"obra 5", fev, fimFev, opcoes([](auto &o) { o.Obra = 5; }), [](const TLinhaDoFixture &l) { return l.obra == 5; }, {}},
        {"só com movimento", QDate(2025, 2, 10), fimFev, opcoes([](auto &o) { o.SoMovimento = true; }), {}, {}},
        {"só com movimento e saldo", QDate(2025, 2, 10), fimFev, opcoes([](auto &o) { o.SoMovimento = o.SoComSaldo = true; }), {}, {}},
        {"busca por conta", fev, fimFev, opcoes([](auto &o) { o.Filtro = QStringLiteral("Conta: 11;1101"); }), {},
         [](const QString &c) { return c == u"11" || c == u"1101"; }},
    };
    for (const auto &c : casos) {
        TOpcoesDoBalancete o = c.opcoes;
        o.Inicio = c.inicio;
        o.Fim = c.fim;
        const std::vector<TLinhaDoBalancete> linhas = CalcularBalanceteNovo(ModuloDados->Empresa, PeriodoContabil(c.inicio, c.fim), o);
        EXPECT_EQ(Texto(linhas), BalanceteNovoEsperado(c.inicio, c.fim, c.condicao, o.SoMovimento, o.SoComSaldo, c.conta)) << c.nome;
    }
    // no condition: the trial balance's figures, the database's balances, every level known
    const std::vector<TLinhaDoBalancete> novo = CalcularBalanceteNovo(ModuloDados->Empresa, PeriodoContabil(fev, fimFev), {});
    EXPECT_EQ(novo.size(), std::size(kContas));
    std::map<QString, TLinhaDoBalancete> porConta;
    for (const TLinhaDoBalancete &l : novo)
        porConta[l.Conta] = l;
    for (const TLinhaDoBalancete &l : Balancete(fev, fimFev)) {
        ASSERT_TRUE(porConta.count(l.Conta)) << l.Conta.toStdString();
        const TLinhaDoBalancete &n = porConta[l.Conta];
        EXPECT_EQ(Texto({n}), Texto({l}));
        EXPECT_EQ(n.Nivel, l.Nivel) << l.Conta.toStdString();
        EXPECT_NEAR(Valor(QStringLiteral("select dbo.FSaldoContaContabil('%1', '2025-02-28')").arg(l.Conta)).toDouble(), n.SaldoFinal(),
                    0.0000004);
    }
    TOpcoesDoBalancete sem;
    sem.SemSaldosAcumulados = true;
    for (const TLinhaDoBalancete &l : CalcularBalanceteNovo(ModuloDados->Empresa, PeriodoContabil(fev, fimFev), sem)) {
        EXPECT_DOUBLE_EQ(l.SaldoInicial, 0.0);
        EXPECT_NEAR(l.SaldoFinal(), porConta[l.Conta].Debitos - porConta[l.Conta].Creditos, 0.0000004);
    }

    QString tabela;
    DefinirGanchoDaTabelaDoBalancete([&tabela](db::Connection &, const QString &nome) {
        tabela = nome;
        throw EErro(QStringLiteral("falha provocada"));
    });
    EXPECT_EQ(Mensagem([] { CalcularBalanceteNovo(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 2, 1), QDate(2025, 2, 28)), {}); })
                  .toStdString(),
              "falha provocada");
    DefinirGanchoDaTabelaDoBalancete({});
    ASSERT_TRUE(tabela.startsWith(QStringLiteral("#BalanceteNovo")));
    EXPECT_FALSE(Mensagem([&tabela] { Valor(QStringLiteral("select count(*) from ") + tabela); }).isEmpty());
    EXPECT_TRUE(Mensagem([] { Valor(QStringLiteral("select count(*) from BalanceteNovo")); }).size() > 0);
}

// The balance function of the fill statements failing at its third call, so the statement stops
// with rows made and rows still to make: the report prints nothing, no temporary table of the
// connection is left, and the connection goes on answering. SQLite takes the engine's function
// replaced on the company's handle; PostgreSQL a function of the same signature counting its calls.
namespace {
int chamadasDoSaldo = 0;
void SaldoQueFalhaNaTerceira(sqlite3_context *contexto, int, sqlite3_value **)
{
    if (++chamadasDoSaldo == 3) {
        sqlite3_result_error(contexto, "falha no meio da tabela", -1);
        return;
    }
    sqlite3_result_double(contexto, 0);
}
}

TEST_F(RelatoriosContabeis, FalhaNoMeioDoPreenchimentoDaTabela)
{
    if (!ModuloDados)
        return;
    db::Connection &c = ModuloDados->Empresa;
    const bool servidor = NoPostgres();
    const auto temporarias = [&] {
        QStringList r;
        if (servidor) {
            // the catalogue read natively, its names copied where a statement of the program reads them
            c.executeNative(QStringLiteral("DROP TABLE IF EXISTS tessela_temporarias; CREATE TABLE tessela_temporarias AS "
                                           "SELECT relname::text AS nome FROM pg_class WHERE relnamespace = pg_my_temp_schema()"));
            db::Dataset d;
            d.setConnection(&c);
            d.setSql(QStringLiteral("select nome from tessela_temporarias order by nome"));
            d.open();
            for (d.first(); !d.eof(); d.next())
                r << d.field(0).asString();
            return r;
        }
        sqlite3_stmt *k = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db::sqlite::handleOf(c.session()), "select name from temp.sqlite_master order by 1", -1, &k, nullptr), SQLITE_OK);
        while (sqlite3_step(k) == SQLITE_ROW)
            r << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(k, 0)));
        sqlite3_finalize(k);
        return r;
    };
    const QStringList antes = temporarias();
    const QDate fev(2025, 2, 1), fimFev(2025, 2, 28);
    const auto armar = [&] {
        chamadasDoSaldo = 0;
        if (servidor) {
            c.executeNative(QStringLiteral("DROP SEQUENCE IF EXISTS tessela_chamadas_do_saldo; "
                                           "CREATE SEQUENCE tessela_chamadas_do_saldo; "
                                           "CREATE OR REPLACE FUNCTION public.\"FSaldoContaContabil\"(conta text, data timestamp) "
                                           "RETURNS double precision LANGUAGE plpgsql VOLATILE AS $f$ BEGIN "
                                           "IF nextval('tessela_chamadas_do_saldo') = 3 THEN RAISE EXCEPTION 'falha no meio da tabela'; END IF; "
                                           "RETURN 0; END $f$"));
            return;
        }
        ASSERT_EQ(sqlite3_create_function_v2(db::sqlite::handleOf(c.session()), "FSaldoContaContabil", 2, SQLITE_UTF8, nullptr,
                                             SaldoQueFalhaNaTerceira, nullptr, nullptr, nullptr),
                  SQLITE_OK);
    };
    const auto chamadas = [&] {
        return servidor ? Valor(QStringLiteral("select last_value from tessela_chamadas_do_saldo")).toInt() : chamadasDoSaldo;
    };
    TOpcoesDoBalancete movimentoESaldo;
    movimentoESaldo.SoMovimento = true;
    movimentoESaldo.SoComSaldo = true;
    const struct {
        const char *relatorio;
        std::function<void()> executar;
    } casos[] = {
        // the function is asked of each account without movement: in June, of all five
        {"Balancete só com movimento e saldo", [&] { Balancete(QDate(2025, 6, 1), QDate(2025, 6, 30), movimentoESaldo); }},
        // the function is asked of every account of the plan
        {"Balancete na tabela de trabalho", [&] { CalcularBalanceteNovo(c, PeriodoContabil(fev, fimFev), {}); }},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.relatorio);
        armar();
        bool avisada = false;
        DefinirGanchoDaTabelaDoBalancete([&avisada](db::Connection &, const QString &) { avisada = true; });
        EXPECT_THAT(Mensagem(k.executar).toStdString(), ::testing::HasSubstr("falha no meio da tabela"));
        DefinirGanchoDaTabelaDoBalancete({});
        EXPECT_FALSE(avisada) << "the table was reported full";
        EXPECT_EQ(chamadas(), 3);
        EXPECT_EQ(temporarias(), antes);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA1 where NUMPLC = 2")).toInt(), 11);
    }

    // the window of the work-table trial balance shows the failure and no preview
    armar();
    RegistrarRelatorios();
    TBalanceteNovo janela;
    janela.edtDataini->setDate(fev);
    janela.edtDatafin->setDate(fimFev);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela;
    EXPECT_THAT(Mensagem([&] { tela.reset(janela.Visualizar()); }).toStdString() + presenter.texts().join(u'\n').toStdString(),
                ::testing::HasSubstr("falha no meio da tabela"));
    EXPECT_FALSE(tela);
    EXPECT_EQ(temporarias(), antes);
}

// Two work-table trial balances at once with different periods, the second made on another
// connection while the first's work table is full: each reads its own accounts and balances.
TEST_F(RelatoriosContabeis, BalanceteNovoDuasExecucoesAoMesmoTempo)
{
    if (!ModuloDados)
        return;
    const QDate fev(2025, 2, 1), fimFev(2025, 2, 28), mar(2025, 3, 1), fimMar(2025, 3, 31);
    QStringList segunda, tabelas;
    bool dentro = false;
    DefinirGanchoDaTabelaDoBalancete([&](db::Connection &, const QString &tabela) {
        tabelas << tabela;
        if (dentro)
            return;
        dentro = true;
        segunda = Texto(CalcularBalanceteNovo(ModuloDados->EmpresaAdm, PeriodoContabil(mar, fimMar), {}));
    });
    const QStringList primeira = Texto(CalcularBalanceteNovo(ModuloDados->Empresa, PeriodoContabil(fev, fimFev), {}));
    DefinirGanchoDaTabelaDoBalancete({});
    EXPECT_EQ(primeira, BalanceteNovoEsperado(fev, fimFev, {}, false, false));
    EXPECT_EQ(segunda, BalanceteNovoEsperado(mar, fimMar, {}, false, false));
    ASSERT_EQ(tabelas.size(), 2);
    EXPECT_NE(tabelas[0], tabelas[1]);
}

// Its window: the mask's levels proposed and a typed 999 refused, a level that hides the deeper
// rows and keeps them in the totals, blanks for zero, the text export byte for byte.
TEST_F(RelatoriosContabeis, JanelaDoBalanceteNovo)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    TBalanceteNovo janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Balancete de verificação"));
    EXPECT_TRUE(janela.edtSCP->isHidden());
    EXPECT_EQ(janela.edtNivel->value(), 3);
    janela.edtDataini->setDate(QDate(2025, 2, 1));
    janela.edtDatafin->setDate(QDate(2025, 2, 28));
    janela.edtNivel->setValue(999);
    EXPECT_EQ(Mensagem([&] { janela.Visualizar(); }).toStdString(), "Nível de detalhamento deve ser entre 1 e 3");
    janela.edtNivel->setValue(2);
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(tela->windowTitle(), QString::fromUtf8("Balancete de verificação - Visualização"));
        // the code under "Conta", the description under "Descrição", each once
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("frpCamposConta")), (QStringList{"1", "1.1", "2", "2.1", "3", "3.1"}));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("frpCamposa01_descta")),
                  (QStringList{"Ativo", "Circulante", "Passivo", "Exigível", "Resultado", "Receitas"}));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("titfrpCamposa01_descta")).value(0), QString::fromUtf8("Descrição"));
        // the layout's footer numbers the pages; the title's number is not printed
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memPagina")), QStringList{QString::fromUtf8("Página: 1")});
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ctdPagina")), QStringList{});
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("frpCamposSaldoFinal")),
                  (QStringList{"840,00 DB", "840,00 DB", "680,00 CR", "680,00 CR", "160,00 CR", "160,00 CR"}));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("frpCamposDbitos")).value(2), QString());
    }
    janela.EncerrarTelaDeVisualizacao();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/balancete-novo.txt"));
    ConferirPdfEPlanilhaComAPrevia(janela, {"frpCamposConta", "frpCamposa01_descta", "frpCamposSaldo", "frpCamposDbitos", "frpCamposCrditos",
                                            "frpCamposSaldoFinal"});
    // numbered from the initial page
    janela.edtPaginaInicial->setValue(5);
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela);
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memPagina")), QStringList{QString::fromUtf8("Página: 5")});
    }
    janela.EncerrarTelaDeVisualizacao();
    QLocale::setDefault(local);
}

// The lines the reports by person and by cost centre add to the fixture: a second cost centre of
// Bancos, with an opening balance of its own, and a person's lines in both centres.
const TLinhaDoFixture kLinhasPorDimensao[] = {
    {20, "2025-01-25", 2, "1102", 'D', 15, "001", 8, "02", 0, 0},
    {20, "2025-01-25", 2, "1101", 'C', 15, "001", 8, "02", 0, 0},
    {21, "2025-02-18", 2, "1102", 'C', 4, "003", 8, "01", 0, 0},
    {21, "2025-02-18", 2, "1101", 'D', 4, "003", 7, "01", 0, 0},
    {22, "2025-02-20", 2, "1102", 'D', 5, "003", 8, "02", 0, 0},
    {22, "2025-02-20", 2, "2101", 'C', 5, "003", 0, "02", 0, 0},
};
const std::map<std::pair<QString, QString>, double> kSaldosPorCentro{{{"1102", "01"}, 20}, {{"1102", "02"}, 12}};
const std::map<int, QString> kNomes{{7, "Ana"}, {8, "Bruno"}};

class RelatoriosPorDimensao : public RelatoriosContabeis {
protected:
    void SetUp() override
    {
        RelatoriosContabeis::SetUp();
        if (!ModuloDados)
            return;
        for (const auto &[numero, nome] : kNomes)
            Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (:N, :Nome)"), {{"N", numero}, {"Nome", nome}});
        Executar(QStringLiteral("insert into SaldoContaCC (Conta, [Centro de custo], Saldo, NUMPLC) values ('1102', '02', 12, 2)"));
        Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração'), ('02', 'Obras')"));
        int ultimo = 0;
        for (const TLinhaDoFixture &l : kLinhasPorDimensao) {
            if (l.lancamento != ultimo) {
                ultimo = l.lancamento;
                Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Filial) values (:N, :Data, :Filial)"),
                         {{"N", l.lancamento}, {"Data", QDateTime(Dia(l.data), QTime(0, 0))}, {"Filial", QString::fromLatin1(l.filial)}});
            }
            Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, NUMCAD, CONTACC, A02_HISTOR) "
                                    "values (:N, :Conta, :Lado, :Valor, 2, :Cadastro, :Centro, 'Histórico')"),
                     {{"N", l.lancamento},
                      {"Conta", QString::fromLatin1(l.conta)},
                      {"Lado", QString(QChar::fromLatin1(l.lado))},
                      {"Valor", l.valor},
                      {"Cadastro", l.cadastro ? QVariant(l.cadastro) : QVariant(QMetaType::fromType<int>())},
                      {"Centro", QString::fromLatin1(l.centro)}});
        }
    }
    // The fixture's lines of the new plan and the ones above.
    static std::vector<TLinhaDoFixture> Linhas()
    {
        std::vector<TLinhaDoFixture> r;
        for (const TLinhaDoFixture &l : kLinhas)
            if (l.plano == 2)
                r.push_back(l);
        r.insert(r.end(), std::begin(kLinhasPorDimensao), std::end(kLinhasPorDimensao));
        return r;
    }
    // The balance at a day's close of the lines that `pertence` takes, after the opening-balance
    // date, plus `inicial`.
    static double SaldoAte(const QDate &dia, double inicial, const std::function<bool(const TLinhaDoFixture &)> &pertence)
    {
        double s = inicial;
        for (const TLinhaDoFixture &l : Linhas())
            if (Dia(l.data) > QDate(2024, 12, 31) && Dia(l.data) <= dia && pertence(l))
                s += l.lado == 'D' ? l.valor : -l.valor;
        return s;
    }
    static QString Nome(int cadastro) { return cadastro ? kNomes.at(cadastro) : QStringLiteral("Sem Cadastro"); }
    static QStringList Texto(const std::vector<TLinhaPorCadastro> &linhas)
    {
        QStringList r;
        for (const TLinhaPorCadastro &l : linhas)
            r << QStringLiteral("%1|%2 %3|%4|%5|%6")
                     .arg(l.Conta)
                     .arg(l.Cadastro)
                     .arg(l.Nome)
                     .arg(l.Saldo, 0, 'f', 2)
                     .arg(l.Debitos, 0, 'f', 2)
                     .arg(l.Creditos, 0, 'f', 2);
        return r;
    }
};

// The trial balance by person the lines give: the period's lines by account and person, the
// opening balance of each pair at the day before, the pairs with a balance alone on request.
QStringList PorCadastroEsperado(const std::vector<TLinhaDoFixture> &linhas, const QDate &inicio, const QDate &fim, bool apenasSaldo,
                                const std::function<double(const QString &, int)> &saldo)
{
    struct TPar {
        double d = 0, c = 0;
        bool movimento = false;
    };
    std::map<std::pair<QString, int>, TPar> pares;
    for (const TLinhaDoFixture &l : linhas) {
        const std::pair<QString, int> chave{QLatin1String(l.conta), l.cadastro};
        const QDate d = Dia(l.data);
        if (d >= inicio && d <= fim && (!apenasSaldo || l.cadastro)) {
            TPar &p = pares[chave];
            (l.lado == 'D' ? p.d : p.c) += l.valor;
            p.movimento = true;
        } else if (apenasSaldo && l.cadastro)
            pares[chave];
    }
    if (apenasSaldo)
        pares[{QStringLiteral("1101"), 7}];
    std::map<std::pair<QString, QString>, QString> r;
    for (const auto &[chave, p] : pares) {
        const double s = saldo(chave.first, chave.second);
        if (!p.movimento && std::abs(s) <= 0.0000004)
            continue;
        const QString nome = chave.second ? kNomes.at(chave.second) : QStringLiteral("Sem Cadastro");
        r[{chave.first, nome}] = QStringLiteral("%1|%2 %3|%4|%5|%6").arg(chave.first).arg(chave.second).arg(nome).arg(s, 0, 'f', 2).arg(p.d, 0, 'f', 2).arg(p.c, 0, 'f', 2);
    }
    QStringList t;
    for (const auto &[k, v] : r)
        t << v;
    return t;
}

// By person: every pair equals the lines' sums and the database's balance by person, a person
// with a balance and no line in the period only with "apenas saldo", the lines without a person
// as "Sem Cadastro" only without it; a line on the start day counts in the period only.
TEST_F(RelatoriosPorDimensao, BalancetePorCadastroIgualASomasDasLinhas)
{
    if (!ModuloDados)
        return;
    const auto saldo = [](const QDate &vespera) {
        return [vespera](const QString &conta, int cadastro) {
            const double inicial = conta == u"1101" && cadastro == 7 ? 50 : 0;
            return SaldoAte(vespera, inicial, [&](const TLinhaDoFixture &l) { return QLatin1String(l.conta) == conta && l.cadastro == cadastro; });
        };
    };
    const struct {
        const char *nome;
        QDate inicio, fim;
        bool apenasSaldo;
    } casos[] = {
        {"fevereiro", QDate(2025, 2, 1), QDate(2025, 2, 28), false},
        {"fevereiro, apenas saldo", QDate(2025, 2, 1), QDate(2025, 2, 28), true},
        {"do dia 18", QDate(2025, 2, 18), QDate(2025, 3, 31), true},
        {"janeiro", QDate(2025, 1, 1), QDate(2025, 1, 31), false},
    };
    for (const auto &c : casos) {
        TOpcoesPorCadastro o;
        o.ApenasSaldo = c.apenasSaldo;
        const std::vector<TLinhaPorCadastro> linhas = CalcularBalancetePorCadastro(ModuloDados->Empresa, PeriodoContabil(c.inicio, c.fim), o);
        EXPECT_EQ(Texto(linhas), PorCadastroEsperado(Linhas(), c.inicio, c.fim, c.apenasSaldo, saldo(c.inicio.addDays(-1)))) << c.nome;
        for (const TLinhaPorCadastro &l : linhas)
            if (l.Cadastro)
                EXPECT_NEAR(Valor(QStringLiteral("select dbo.FSaldoContaContabilPorCadastro('%1', %2, '%3')")
                                      .arg(l.Conta)
                                      .arg(l.Cadastro)
                                      .arg(c.fim.toString(Qt::ISODate)))
                                .toDouble(),
                            l.SaldoFinal(), 0.0000004)
                    << c.nome << " " << l.Conta.toStdString() << " " << l.Cadastro;
    }
    const QStringList semSaldo = Texto(CalcularBalancetePorCadastro(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 2, 1), QDate(2025, 2, 28)), {}));
    EXPECT_TRUE(semSaldo.join(u'\n').contains(QRegularExpression(QStringLiteral("^2101\\|0 Sem Cadastro\\|.*\\|0.00\\|45.00$"),
                                                                 QRegularExpression::MultilineOption)))
        << semSaldo.join(u'\n').toStdString();
    EXPECT_FALSE(semSaldo.join(u'\n').contains(QStringLiteral("3101|7")));
    TOpcoesPorCadastro apenas;
    apenas.ApenasSaldo = true;
    const QStringList comSaldo = Texto(CalcularBalancetePorCadastro(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 2, 1), QDate(2025, 2, 28)), apenas));
    EXPECT_TRUE(comSaldo.contains(QStringLiteral("3101|7 Ana|-100.00|0.00|0.00")));
    EXPECT_FALSE(comSaldo.join(u'\n').contains(QStringLiteral("Sem Cadastro")));
    // the search, its values bound: a person, an account, a text that would close the statement
    TOpcoesPorCadastro busca;
    busca.Busca = QStringLiteral("Cadastro: 8");
    EXPECT_EQ(Texto(CalcularBalancetePorCadastro(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 2, 1), QDate(2025, 2, 28)), busca)),
              (QStringList{"1101|8 Bruno|-15.00|0.00|30.25", "1102|8 Bruno|15.00|35.25|4.00"}));
    busca.Busca = QString::fromUtf8("Descrição: Caixa' or '1'='1");
    EXPECT_TRUE(CalcularBalancetePorCadastro(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 2, 1), QDate(2025, 2, 28)), busca).empty());
}

// By person and cost centre, one account: each person once, the opening balances of its cost
// centres added, equal to the database's balance by person and cost centre; the two searches bound.
TEST_F(RelatoriosPorDimensao, BalancetePorCadastroCCSomaOsCentrosDoCadastro)
{
    if (!ModuloDados)
        return;
    const QDate inicio(2025, 2, 1), fim(2025, 2, 28);
    const auto saldoCC = [](const QString &conta, int cadastro, const QString &centro, const QDate &dia) {
        return SaldoAte(dia, 0, [&](const TLinhaDoFixture &l) {
            return QLatin1String(l.conta) == conta && l.cadastro == cadastro && QLatin1String(l.centro ? l.centro : "") == centro;
        });
    };
    TOpcoesPorCadastro o;
    o.Conta = QStringLiteral("1.1.02");
    // Bruno: centre 01 (no earlier line) and 02 (15 in January), both with lines in February
    EXPECT_EQ(Texto(CalcularBalancetePorCadastroCC(ModuloDados->Empresa, PeriodoContabil(inicio, fim), o)),
              QStringList{QStringLiteral("1102|8 Bruno|%1|35.25|4.00").arg(saldoCC("1102", 8, "01", fim.addDays(-28)) + saldoCC("1102", 8, "02", QDate(2025, 1, 31)), 0, 'f', 2)});
    for (const char *centro : {"01", "02"})
        EXPECT_NEAR(Valor(QStringLiteral("select dbo.FSaldoContaContabilPorCadastroCC('1102', 8, '%1', '2025-01-31')").arg(QLatin1String(centro))).toDouble(),
                    saldoCC("1102", 8, QLatin1String(centro), QDate(2025, 1, 31)), 0.0000004)
            << centro;
    // from the 21st: no line of the period, the balance-only pairs on request
    EXPECT_TRUE(CalcularBalancetePorCadastroCC(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 2, 21), fim), o).empty());
    o.ApenasSaldo = true;
    EXPECT_EQ(Texto(CalcularBalancetePorCadastroCC(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 2, 21), fim), o)),
              QStringList{QStringLiteral("1102|8 Bruno|46.25|0.00|0.00")});
    o.FiltroCC = QStringLiteral("02");
    EXPECT_EQ(Texto(CalcularBalancetePorCadastroCC(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 2, 21), fim), o)),
              QStringList{QStringLiteral("1102|8 Bruno|20.00|0.00|0.00")});
    o.FiltroCC = QStringLiteral("02' or '1'='1");
    EXPECT_TRUE(CalcularBalancetePorCadastroCC(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 2, 21), fim), o).empty());
    o.FiltroCC.clear();
    o.FiltroCadastro = QStringLiteral("7");
    EXPECT_TRUE(CalcularBalancetePorCadastroCC(ModuloDados->Empresa, PeriodoContabil(QDate(2025, 2, 21), fim), o).empty());
    o.Conta.clear();
    EXPECT_TRUE(CalcularBalancetePorCadastroCC(ModuloDados->Empresa, PeriodoContabil(inicio, fim), o).empty());
}

// The two windows: the period refused on the opening-balance date, the groups with their totals,
// the search of the second window described, the text export byte for byte.
TEST_F(RelatoriosPorDimensao, JanelasDoBalancetePorCadastro)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        TBalancetePorCadastro janela;
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Balancete por cadastro"));
        janela.edtDataIni->setDate(QDate(2024, 12, 31));
        janela.edtDataFim->setDate(QDate(2025, 2, 28));
        EXPECT_EQ(Mensagem([&] { janela.Visualizar(); }).toStdString(),
                  "Data inicial do período deve ser maior que a data do fechamento dos saldos contábeis que é 31/12/2024");
        janela.edtDataIni->setDate(QDate(2025, 2, 1));
        janela.cbxSaldo->setChecked(true);
        for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
            c->setChecked(true);
        {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
            ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
            EXPECT_EQ(tela->windowTitle(), QString::fromUtf8("Balancete por cadastro - Visualização"));
            EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtCadastro")),
                      (QStringList{"7 - Ana", "8 - Bruno", "8 - Bruno", "7 - Ana"}));
            EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("gftSaldoFinal")),
                      (QStringList{"108,75 DB", "46,25 DB", "100,00 CR"}));
        }
        janela.EncerrarTelaDeVisualizacao();
        testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/balancete-por-cadastro.txt"));
    }
    {
        TBalancetePorCadastroCC janela;
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Balancete por cadastro e Centro de Custo"));
        EXPECT_TRUE(janela.memFiltro->isHidden());
        janela.edtDataIni->setDate(QDate(2025, 2, 1));
        janela.edtDataFim->setDate(QDate(2025, 2, 28));
        janela.edtCodcta->setText(QStringLiteral("1.1.02"));
        janela.edtFiltroCC->setText(QStringLiteral("01;02"));
        for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
            c->setChecked(true);
        EXPECT_TRUE(janela.ObterDescricaoDoFiltro().contains(QStringLiteral("Centros de custo: 01;02\n")));
        {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
            ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
            EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtSaldoFinal")), QStringList{"46,25 DB"});
        }
        janela.EncerrarTelaDeVisualizacao();
        testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/balancete-por-cadastro-cc.txt"));
        ConferirPdfEPlanilhaComAPrevia(janela, {"mdtCadastro", "mdtSaldo", "mdtDebitos", "mdtCreditos", "mdtSaldoFinal"});
    }
    QLocale::setDefault(local);
}

// By cost centre: the pairs of account and centre with lines in the period, each opening balance
// the centre's own plus the centre's lines before the start, as "code|centre|opening|debits|credits".
QStringList PorCentroEsperado(const std::vector<TLinhaDoFixture> &linhas, const QDate &inicio, const QDate &fim,
                              const std::function<bool(const QString &, const QString &)> &escolhido, bool totalizar)
{
    std::map<std::pair<QString, QString>, std::array<double, 3>> pares;
    for (const TLinhaDoFixture &l : linhas) {
        const QDate d = Dia(l.data);
        if (!l.centro || d < inicio || d > fim || !escolhido(QLatin1String(l.conta), QLatin1String(l.centro)))
            continue;
        pares[{QLatin1String(l.conta), QLatin1String(l.centro)}][l.lado == 'D' ? 1 : 2] += l.valor;
    }
    for (auto &[par, v] : pares) {
        if (auto it = kSaldosPorCentro.find(par); it != kSaldosPorCentro.end())
            v[0] = it->second;
        for (const TLinhaDoFixture &l : linhas)
            if (l.centro && QLatin1String(l.conta) == par.first && QLatin1String(l.centro) == par.second && Dia(l.data) > QDate(2024, 12, 31)
                && Dia(l.data) < inicio)
                v[0] += l.lado == 'D' ? l.valor : -l.valor;
    }
    std::map<QString, std::array<double, 3>> contas;
    for (const auto &[par, v] : pares)
        for (int i = 0; i < 3; ++i)
            contas[par.first][i] += v[i];
    QStringList r;
    const auto linha = [](const QString &chave, const std::array<double, 3> &v) {
        return chave + QStringLiteral("|%1|%2|%3").arg(v[0], 0, 'f', 2).arg(v[1], 0, 'f', 2).arg(v[2], 0, 'f', 2);
    };
    if (totalizar)
        for (const auto &[conta, v] : contas)
            r << linha(conta, v);
    else
        for (const auto &[par, v] : pares)
            r << linha(par.first + u'|' + par.second, v);
    return r;
}

QStringList TextoPorCentro(const std::vector<TLinhaPorCentro> &linhas, bool comCentro = true)
{
    QStringList r;
    for (const TLinhaPorCentro &l : linhas)
        r << l.Conta + (comCentro ? u'|' + l.Centro : QString())
                 + QStringLiteral("|%1|%2|%3").arg(l.Saldo, 0, 'f', 2).arg(l.Debitos, 0, 'f', 2).arg(l.Creditos, 0, 'f', 2);
    return r;
}

// The two reports by centre equal the lines' sums; the account's total counts each centre's
// opening once (Bancos: 20 + 27, whatever its lines); lines without a centre never count; the
// compulsory condition refused by its message; the search's values bound.
TEST_F(RelatoriosPorDimensao, BalancetePorCentroContaCadaAberturaUmaVez)
{
    if (!ModuloDados)
        return;
    const QDate inicio(2025, 2, 1), fim(2025, 2, 28);
    const TPeriodoContabil periodo = PeriodoContabil(inicio, fim);
    const auto todos = [](const QString &, const QString &) { return true; };
    const TBalancetePorCentro porCentro = CalcularBalancetePorCentro(ModuloDados->Empresa, periodo, QStringLiteral("Centro de Custo: 01;02"), true);
    QStringList movimento = TextoPorCentro(porCentro.Movimento);
    movimento.sort();
    EXPECT_EQ(movimento, PorCentroEsperado(Linhas(), inicio, fim, todos, false));
    EXPECT_EQ(porCentro.Movimento.front().Centro, QStringLiteral("01"));  // centre by centre
    EXPECT_EQ(TextoPorCentro(porCentro.Totalizacao, false), PorCentroEsperado(Linhas(), inicio, fim, todos, true));
    EXPECT_TRUE(TextoPorCentro(porCentro.Totalizacao, false).contains(QStringLiteral("1102|47.00|35.25|4.00")));
    for (const TLinhaPorCentro &l : porCentro.Movimento)
        EXPECT_NEAR(Valor(QStringLiteral("select dbo.FSaldoContaContabilComCentroDeCusto('%1', '%2', '2025-02-28')").arg(l.Conta, l.Centro)).toDouble(),
                    l.SaldoFinal(), 0.0000004)
            << l.Conta.toStdString() << " " << l.Centro.toStdString();

    const TBalancetePorCentro porConta = CalcularBalancetePorCentro(ModuloDados->Empresa, periodo, QStringLiteral("Conta: 1102\nCentro de Custo: 02"), false);
    EXPECT_EQ(TextoPorCentro(porConta.Movimento),
              PorCentroEsperado(Linhas(), inicio, fim, [](const QString &c, const QString &cc) { return c == u"1102" && cc == u"02"; }, false));
    EXPECT_TRUE(porConta.Totalizacao.empty());
    const struct {
        const char *busca;
        bool porCentro;
        const char *mensagem;
    } recusas[] = {
        {"", true, "Deve ser informado o filtro por centro de custo."},
        {"Conta: 1102", true, "Deve ser informado o filtro por centro de custo."},
        {"Centro de Custo: 01", false, "Deve ser informado o filtro por conta contábil."},
        // a typed value naming the column is a value, not the condition
        {"Conta: CONTACC", true, "Deve ser informado o filtro por centro de custo."},
    };
    for (const auto &r : recusas)
        EXPECT_EQ(Mensagem([&] { CalcularBalancetePorCentro(ModuloDados->Empresa, periodo, QString::fromUtf8(r.busca), r.porCentro); }).toStdString(),
                  r.mensagem)
            << r.busca;
    EXPECT_TRUE(CalcularBalancetePorCentro(ModuloDados->Empresa, periodo, QStringLiteral("Centro de Custo: 01' or '1'='1"), true).Movimento.empty());
}

// The grouped report: the chart with synthetic totals over the chosen centres, the opening
// balances by centre of the plan and the lines before the start, the summary over the analytic
// rows only; a person reads its lines only; a failure while a work table fills leaves neither.
TEST_F(RelatoriosPorDimensao, BalanceteAgrupadoPorCentro)
{
    if (!ModuloDados)
        return;
    const QDate inicio(2025, 2, 1), fim(2025, 2, 28);
    const TPeriodoContabil periodo = PeriodoContabil(inicio, fim);
    // computed here: every account, its analytic accounts below it in the chosen centres
    const auto esperado = [&](const QStringList &centros, int cadastro, const std::function<bool(const QString &)> &conta, bool soMovimento,
                              bool soAnaliticas) {
        QStringList r;
        for (const TContaDoFixture &c : kContas) {
            const QString codigo = QLatin1String(c.conta);
            if ((conta && !conta(codigo)) || (soAnaliticas && QLatin1String(c.tipo) != u"A"))
                continue;
            double saldo = 0, debito = 0, credito = 0;
            for (const TContaDoFixture &a : kContas) {
                const QString analitica = QLatin1String(a.conta);
                if (QLatin1String(a.tipo) != u"A" || !analitica.startsWith(codigo) || (conta && !conta(analitica)))
                    continue;
                if (!cadastro)
                    for (const QString &cc : centros)
                        if (auto it = kSaldosPorCentro.find({analitica, cc}); it != kSaldosPorCentro.end())
                            saldo += it->second;
            }
            for (const TLinhaDoFixture &l : Linhas()) {
                const QString lc = QLatin1String(l.conta);
                if (!lc.startsWith(codigo) || !l.centro || !centros.contains(QLatin1String(l.centro)) || (cadastro && l.cadastro != cadastro)
                    || (conta && !conta(lc)))
                    continue;
                const QDate d = Dia(l.data);
                if (d > QDate(2024, 12, 31) && d < inicio)
                    saldo += l.lado == 'D' ? l.valor : -l.valor;
                else if (d >= inicio && d <= fim)
                    (l.lado == 'D' ? debito : credito) -= l.lado == 'D' ? -l.valor : l.valor;
            }
            const bool movimento = std::abs(debito) > 0.0000004 || std::abs(credito) > 0.0000004;
            if (movimento || (!soMovimento && std::abs(saldo) > 0.0000004))
                r << codigo + QStringLiteral("|%1|%2|%3").arg(saldo, 0, 'f', 2).arg(debito, 0, 'f', 2).arg(credito, 0, 'f', 2);
        }
        std::sort(r.begin(), r.end(), [](const QString &a, const QString &b) { return a.section(u'|', 0, 0) < b.section(u'|', 0, 0); });
        return r;
    };
    const auto texto = [](const std::vector<TLinhaAgrupada> &linhas) {
        QStringList r;
        for (const TLinhaAgrupada &l : linhas)
            r << l.Conta + QStringLiteral("|%1|%2|%3").arg(l.Saldo, 0, 'f', 2).arg(l.Debito, 0, 'f', 2).arg(l.Credito, 0, 'f', 2);
        return r;
    };
    const struct {
        const char *nome;
        TOpcoesDoAgrupado opcoes;
        QStringList centros;
        int cadastro;
        std::function<bool(const QString &)> conta;
    } casos[] = {
        {"centros 01 e 02", {QStringLiteral("01;02")}, {"01", "02"}, 0, {}},
        {"centro 02, só com movimento", {QStringLiteral("02"), {}, true}, {"02"}, 0, {}},
        {"só analíticas", {QStringLiteral("01;02"), {}, false, true}, {"01", "02"}, 0, {}},
        {"contas 11%", {QStringLiteral("01;02"), QStringLiteral("11%")}, {"01", "02"}, 0, [](const QString &c) { return c.startsWith(u"11"); }},
        {"cadastro 8", {QStringLiteral("01;02"), {}, false, false, false, 8}, {"01", "02"}, 8, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(texto(CalcularBalanceteAgrupado(ModuloDados->Empresa, periodo, c.opcoes)),
                  esperado(c.centros, c.cadastro, c.conta, c.opcoes.SoMovimento, c.opcoes.SoAnaliticas))
            << c.nome;
    TOpcoesDoAgrupado sped{QStringLiteral("01;02")};
    sped.SoPatrimoniais = true;
    EXPECT_TRUE(CalcularBalanceteAgrupado(ModuloDados->Empresa, periodo, sped).empty());  // no account carries a SPED nature here
    EXPECT_EQ(Mensagem([&] { CalcularBalanceteAgrupado(ModuloDados->Empresa, periodo, {}); }).toStdString(),
              "Deve ser informado o filtro por centro de custo.");

    QStringList tabelas;
    DefinirGanchoDaTabelaDoBalancete([&tabelas](db::Connection &, const QString &nome) {
        tabelas << nome;
        if (nome.startsWith(QStringLiteral("#SaldoBalancete")))
            throw EErro(QStringLiteral("falha provocada"));
    });
    EXPECT_EQ(Mensagem([&] { CalcularBalanceteAgrupado(ModuloDados->Empresa, periodo, {QStringLiteral("01")}); }).toStdString(), "falha provocada");
    DefinirGanchoDaTabelaDoBalancete({});
    ASSERT_EQ(tabelas.size(), 2);
    for (const QString &t : tabelas)
        EXPECT_FALSE(Mensagem([&t] { Valor(QStringLiteral("select count(*) from ") + t); }).isEmpty()) << t.toStdString();
}

// The three windows: the compulsory condition refused before any preview, the groups and the
// totals as printed, the grouped summary over the analytic rows, the text exports byte for byte.
TEST_F(RelatoriosPorDimensao, JanelasDoBalancetePorCentro)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const auto periodo = [](TRelatorioDoPeriodo &j) {
        j.edtDataIni->setDate(QDate(2025, 2, 1));
        j.edtDataFim->setDate(QDate(2025, 2, 28));
        for (QCheckBox *c : {j.cbxData, j.cbxHora, j.cbxIdentificacao})
            c->setChecked(true);
    };
    // a reduced code on Bancos
    Executar(QStringLiteral("update LCBA1 set A01_CODRED = '12' where NUMPLC = 2 and A01_CODCTA = '1102'"));
    {
        TBalanceteContaPorCentroDeCusto janela;
        EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Balancete Conta Contábil por Centro de Custo"));
        // the search dialog offers the fields under the labels the search reads
        ASSERT_EQ(janela.Campos.fieldCount(), 2);
        EXPECT_EQ(janela.Campos.field(0).displayLabel(), QStringLiteral("Conta"));
        EXPECT_EQ(janela.Campos.field(1).displayLabel(), QStringLiteral("Centro de Custo"));
        EXPECT_TRUE(janela.Campos.field(0).visible() && janela.Campos.field(1).visible());
        periodo(janela);
        janela.memFiltro->setPlainText(QStringLiteral("Centro de Custo: 01;02"));
        janela.cbxIgnorarFiltro->setChecked(true);
        EXPECT_EQ(Mensagem([&] { janela.Visualizar(); }).toStdString(), "Deve ser informado o filtro por centro de custo.");
        janela.cbxIgnorarFiltro->setChecked(false);
        {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
            ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
            EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ghdCabecalho")),
                      (QStringList{QString::fromUtf8("01 - Administração"), "02 - Obras", QString::fromUtf8("Totalização")}));
            EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtSaldo")).value(5), QStringLiteral("47,00 DB"));
            // the reduced code in its own column, blank for an account without one
            EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("titmdtReduzido")).value(0), QStringLiteral("Cod. Reduz."));
            EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtReduzido")), (QStringList{"", "12", "12", "", "", "12", ""}));
            EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtItem")).value(1), QStringLiteral("1.1.02"));
        }
        janela.EncerrarTelaDeVisualizacao();
        testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/balancete-conta-por-centro.txt"));
        ConferirPdfEPlanilhaComAPrevia(janela, {"ghdCabecalho", "mdtSaldo", "mdtItem", "mdtReduzido", "mdtDebitos", "mdtCreditos", "mdtSaldoFinal"});
    }
    {
        TBalanceteCentroDeCustoPorConta janela;
        periodo(janela);
        janela.memFiltro->setPlainText(QStringLiteral("Conta: 1102"));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtItem")), (QStringList{"01", "02", ""}));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtSaldoFinal")).last(), QStringLiteral("78,25 DB"));
        tela.reset();
        janela.EncerrarTelaDeVisualizacao();
        ConferirPdfEPlanilhaComAPrevia(janela, {"mdtSaldo", "mdtItem", "mdtDebitos", "mdtCreditos", "mdtSaldoFinal"});
    }
    {
        TBalanceteContaPorCentroDeCustoAgrupado janela;
        EXPECT_TRUE(janela.memFiltro->isHidden());
        periodo(janela);
        EXPECT_EQ(Mensagem([&] { janela.Visualizar(); }).toStdString(), "Deve ser informado o filtro por centro de custo.");
        janela.edtCentrosDeCusto->setText(QStringLiteral("01;02"));
        {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
            ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
            EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtConta")),
                      (QStringList{"1", "1.1", "1.1.01", "1.1.02", "2", "2.1", "2.1.01"}));
            EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("sumDebito")), QStringList{"39,25"});
            EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("sumCredito")), QStringList{"39,25"});
            EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("sumSaldo")), QStringList{"32,00"});
        }
        janela.EncerrarTelaDeVisualizacao();
        testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/balancete-agrupado-por-centro.txt"));
    }
    QLocale::setDefault(local);
}

// The DFC listing: the entries of payables, receivables and their instalments, each with its
// lines and its own kind of document's classification; a payable and a receivable of one internal
// number keep theirs apart; the entries of no document (typed, bank) are not listed.
TEST_F(RelatoriosPorDimensao, RelatorioDFCPorDocumento)
{
    if (!ModuloDados)
        return;
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('EV1', 'Materiais'), ('EV2', 'Fretes')"));
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, CODDOC, SERDOC, NUMDOC) values (501, 'Comum', 'NF', '1', 123)"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CODDOC, SERDOC, NUMDOC) values (501, 'Serviço', 'NFS', 'A', 77)"));
    Executar(QStringLiteral("insert into DOCPAGVC (Id, NUMINT, VALOR) values (900, 501, 100)"));
    // the third row names no category of the register: left out
    Executar(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (501, '01', 'EV1', 70), (501, '02', 'EV2', 30), (501, '01', 'XX', 5)"));
    Executar(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (501, '02', 'EV1', 40)"));
    const struct {
        int numero;
        const char *data, *tipo, *chave;
    } cabecalhos[] = {{30, "2025-02-10", "Provisão", "ChaveDocpag"}, {31, "2025-02-12", "Quitação", "ChaveDocpagvc"}, {32, "2025-02-11", "Provisão", "ChaveDocrec"}};
    for (const auto &c : cabecalhos)
        Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo, %1) values (:N, :Data, :Tipo, :Chave)").arg(QLatin1String(c.chave)),
                 {{"N", c.numero},
                  {"Data", QDateTime(Dia(c.data), QTime(0, 0))},
                  {"Tipo", QString::fromUtf8(c.tipo)},
                  {"Chave", c.numero == 31 ? 900 : 501}});
    Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, CONTACC) values "
                            "(30, '1102', 'D', 100, 2, '01'), (30, '2101', 'C', 100, 2, null), (31, '2101', 'D', 100, 2, null), (31, '1101', 'C', 100, 2, null)"));
    const auto texto = [](const std::vector<TLancamentoDoDFC> &ls) {
        QStringList r;
        for (const TLancamentoDoDFC &l : ls) {
            QStringList linhas, classificacao;
            for (const TLinhaContabilDoDFC &c : l.Contabilidade)
                linhas << QStringLiteral("%1 %2 %3").arg(c.Conta, c.Lado).arg(c.Valor, 0, 'f', 2);
            for (const TClassificacaoDoDFC &c : l.Classificacao)
                classificacao << QStringLiteral("%1 %2 %3").arg(c.Categoria, c.Centro).arg(c.Valor, 0, 'f', 2);
            r << QStringLiteral("%1|%2|%3|%4 %5 %6 %7|%8|%9")
                     .arg(l.Numlct)
                     .arg(l.Tabela, l.TipoOrigem, l.Coddoc)
                     .arg(l.Numdoc)
                     .arg(l.Serdoc)
                     .arg(l.Numint)
                     .arg(linhas.join(u','), classificacao.join(u','));
        }
        return r;
    };
    const QString pagar = QStringLiteral("Docpag|Contas a pagar|NF 123 1 501|");
    const QString classificacaoDoPagar = QStringLiteral("EV1 01 70.00,EV2 02 30.00");
    EXPECT_EQ(texto(CalcularRelatorioDFC(ModuloDados->Empresa, {})),
              (QStringList{QStringLiteral("30|") + pagar + QStringLiteral("1102 D 100.00,2101 C 100.00|") + classificacaoDoPagar,
                           QString::fromUtf8("32|Docrec|Serviço|NFS 77 A 501||EV1 02 40.00"),
                           QStringLiteral("31|") + pagar + QStringLiteral("2101 D 100.00,1101 C 100.00|") + classificacaoDoPagar}));
    // each entry's lines balance, and its classification is its document's
    for (const TLancamentoDoDFC &l : CalcularRelatorioDFC(ModuloDados->Empresa, {})) {
        double saldo = 0;
        for (const TLinhaContabilDoDFC &c : l.Contabilidade)
            saldo += c.Lado == u"D" ? c.Valor : -c.Valor;
        EXPECT_NEAR(saldo, 0, 0.0000004) << l.Numlct;
    }
    // "Origem" searches the kind of document; values bound
    const struct {
        const char *busca;
        QList<int> lancamentos;
    } buscas[] = {{"Origem: Docrec", {32}}, {QT_TRANSLATE_NOOP("", "Lançamento: 31"), {31}}, {"Número interno: 501\nTipo: Provisão", {30, 32}},
                  {"Origem: Nada' or '1'='1", {}}};
    for (const auto &b : buscas) {
        QList<int> achados;
        for (const TLancamentoDoDFC &l : CalcularRelatorioDFC(ModuloDados->Empresa, QString::fromUtf8(b.busca)))
            achados << l.Numlct;
        EXPECT_EQ(achados, b.lancamentos) << b.busca;
    }

    RegistrarRelatorios();
    TRelatorioDFC janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Relatório DFC"));
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(tela->windowTitle(), QString::fromUtf8("Relatório DFC - Visualização"));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("memLancamento")),
                  (QStringList{QString::fromUtf8("Lançamento contábil: 30"), QString::fromUtf8("Lançamento contábil: 32"),
                               QString::fromUtf8("Lançamento contábil: 31")}));
        // side by side: the second line of entry 30 beside its second classification row
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtConta")).value(1), QStringLiteral("2101 Fornecedores"));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtCategoria")).value(1), QStringLiteral("EV2 Fretes"));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtConta")).value(2), QString());
    }
    janela.EncerrarTelaDeVisualizacao();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/dfc.txt"));
    ConferirPdfEPlanilhaComAPrevia(janela, {"memLancamento", "mdtConta", "mdtValor", "mdtCategoria", "mdtValorCC"});
    QLocale::setDefault(local);
}

// Each DFC entry in a frame of its own (its header open at the foot, its rows framed at both
// sides, its footer closing it), and no entry's header left at a page's foot with 90 or less
// below it, where its rows would start on the next page.
TEST_F(RelatoriosPorDimensao, DFCCadaLancamentoEmSuaMoldura)
{
    if (!ModuloDados)
        return;
    std::vector<TLancamentoDoDFC> lancamentos;
    for (int i = 1; i <= 60; ++i) {
        TLancamentoDoDFC l;
        l.Numlct = i;
        l.Data = QDate(2025, 2, 1);
        l.Contabilidade.push_back({QStringLiteral("1101"), QStringLiteral("Caixa"), QStringLiteral("D"), {}, 10});
        if (i % 3 == 0)
            l.Contabilidade.push_back({QStringLiteral("2101"), QStringLiteral("Fornecedores"), QStringLiteral("C"), {}, 10});
        lancamentos.push_back(l);
    }
    TRelatorioDFCVisualizacao tela;
    tela.Preencher(lancamentos);
    ASSERT_TRUE(tela.Relatorio.prepare());
    const report::PreparedReport &r = tela.Relatorio.prepared();
    ASSERT_GT(r.pageCount(), 1);
    std::map<QString, int> molduras;
    for (const report::PreparedPage &p : r.pages) {
        const double pe = p.size.height() - p.margins.bottom();
        for (const report::PreparedItem &i : p.items) {
            if (!i.name.startsWith(u"frm"))
                continue;
            ++molduras[i.name];
            EXPECT_EQ(i.kind, report::PreparedItem::Kind::Line) << i.name.toStdString();
            if (i.name == u"frmCabecalhoTopo")
                EXPECT_GT(pe - i.rect.top(), 90) << "page " << (&p - r.pages.data()) + 1;
        }
    }
    EXPECT_EQ(molduras, (std::map<QString, int>{{"frmCabecalhoTopo", 60},
                                                {"frmCabecalhoEsquerda", 60},
                                                {"frmCabecalhoDireita", 60},
                                                {"frmLinhaEsquerda", 80},
                                                {"frmLinhaDireita", 80},
                                                {"frmRodapeEsquerda", 60},
                                                {"frmRodapeDireita", 60},
                                                {"frmRodapeBase", 60}}));
}

// The new windows exported to PDF and to a workbook carry the figures their previews show.
TEST_F(RelatoriosPorDimensao, PdfEPlanilhaDosBalancetesPorDimensao)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    TBalanceteNovo novo;
    TBalancetePorCadastro porCadastro;
    TBalanceteContaPorCentroDeCustoAgrupado agrupado;
    agrupado.edtCentrosDeCusto->setText(QStringLiteral("01;02"));
    const struct {
        TRelatorioBase *janela;
        QDateEdit *inicio, *fim;
        const char *linhaDoPdf;
        QStringList celulas;
    } casos[] = {
        {&novo, novo.edtDataini, novo.edtDatafin, "1\\.1\\.02 +Bancos +155,00 DB +35,25 +4,00 +186,25 DB", {"1.1.02", "Bancos", "186,25 DB"}},
        {&porCadastro, porCadastro.edtDataIni, porCadastro.edtDataFim, "8 - Bruno +15,00 DB +35,25 +4,00 +46,25 DB", {"8 - Bruno", "46,25 DB"}},
        {&agrupado, agrupado.edtDataIni, agrupado.edtDataFim, "47,00 DB +1\\.1\\.02 +35,25 +4,00 +78,25 DB +Bancos", {"1.1.02", "78,25 DB"}},
    };
    for (const auto &c : casos) {
        c.inicio->setDate(QDate(2025, 2, 1));
        c.fim->setDate(QDate(2025, 2, 28));
        QTemporaryDir saida;
        c.janela->cbxExportar->setChecked(true);
        const QString pdf = saida.filePath(QStringLiteral("r.pdf")), xlsx = saida.filePath(QStringLiteral("r.xlsx"));
        c.janela->rbtPDF->setChecked(true);
        c.janela->edtExportacao->setText(pdf);
        c.janela->btnImprimirClick(false);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished());
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(c.linhaDoPdf)))) << c.linhaDoPdf << "\n" << texto.toStdString();
        c.janela->rbtExcel->setChecked(true);
        c.janela->edtExportacao->setText(xlsx);
        c.janela->btnImprimirClick(false);
        QFile f(xlsx);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.linhaDoPdf;
        const QMap<QString, QByteArray> zip = readZip(f.readAll());
        QString celulas = QString::fromUtf8(zip.value(QStringLiteral("xl/sharedStrings.xml")));
        for (auto i = zip.begin(); i != zip.end(); ++i)
            if (i.key().startsWith(QStringLiteral("xl/worksheets/")))
                celulas += QString::fromUtf8(i.value());
        for (const QString &v : c.celulas)
            EXPECT_TRUE(celulas.contains(u'>' + v + u'<')) << v.toStdString();
    }
    // and every row of the by-person and the grouped one, in the print too
    ConferirPdfEPlanilhaComAPrevia(porCadastro, {"mdtCadastro", "mdtSaldo", "mdtDebitos", "mdtCreditos", "mdtSaldoFinal"});
    ConferirPdfEPlanilhaComAPrevia(agrupado, {"mdtSaldo", "mdtConta", "mdtDebito", "mdtCredito", "mdtSaldoFinal"});
}

}
