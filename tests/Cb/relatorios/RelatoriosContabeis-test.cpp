// The accounting reports on one company: two plans, the balance-date transfer lines the new plan's
// opening balances were fetched from, opening balances by person and cost centre, entries of three
// branches, a works, a partnership and a bank entry. Every figure is checked against sums the test
// makes of the fixture's own lines, and against the database's balance functions.
#include "FixtureDosRelatoriosContabeis.h"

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
    QLocale::setDefault(local);

    janela.edtNivel->setValue(2);
    janela.memFiltro->setPlainText(QStringLiteral("Conta: 1101;2101"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtConta")), (QStringList{"1", "1.1", "2", "2.1"}));
    // 1.1 holds only Caixa under the filter: its closing balance
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtSaldoFinal")).value(1), QStringLiteral("669,75"));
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

// The ledger's window from the menu's options: the accounts, their lines and totals laid out, the
// text export byte for byte; a start on the opening-balance date refused.
TEST_F(RelatoriosContabeis, JanelaDoRazao)
{
    if (!ModuloDados)
        return;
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
    }
    janela.EncerrarTelaDeVisualizacao();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/razao.txt"));
    QLocale::setDefault(local);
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
    QLocale::setDefault(local);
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

}
