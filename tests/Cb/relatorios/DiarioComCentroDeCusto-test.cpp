// The general journal by cost centre and the journal query on the fixture with lines split by
// cost centre added: the lines, their order and every total against sums the test makes of them.
#include "Cb/relatorios/DiarioConsulta.h"
#include "Cb/relatorios/DiarioGeralComCentroDeCusto.h"
#include "FixtureDosRelatoriosContabeis.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/ui/DatasetGrid.h"

#include <QAbstractItemModel>
#include <QPushButton>

namespace relatorios_contabeis_teste {

// Entry 20 written credit first, its credit split over two centres; entry 21's credit on a centre
// the company does not have, so it is left out; entry 22 in February.
const TLinhaDoFixture kLinhasDoDiarioPorCentro[] = {
    {20, "2025-01-15", 2, "3101", 'C', 80, "001", 7, "01", 0, 0},
    {20, "2025-01-15", 2, "1101", 'D', 100, "001", 7, "01", 0, 0},
    {20, "2025-01-15", 2, "3101", 'C', 20, "001", 7, "02", 0, 0},
    {21, "2025-01-15", 2, "1102", 'D', 15, "002", 0, "02", 0, 0},
    {21, "2025-01-15", 2, "3101", 'C', 15, "002", 0, "99", 0, 0},
    {22, "2025-02-10", 2, "1102", 'D', 40, "002", 0, "02", 0, 0},
    {22, "2025-02-10", 2, "3101", 'C', 40, "002", 0, "02", 0, 0},
};

// Adds the cost-centre entries, the centres and the person names on top of the shared company, so
// the expected figures come from the two line arrays together. The three tests read them through
// Todas(), and each builds its own window.
class DiarioPorCentro : public RelatoriosContabeis {
protected:
    void SetUp() override
    {
        RelatoriosContabeis::SetUp();
        if (!ModuloDados)
            return;
        ModuloDados->ParametrosEmpresa.close();
        // A header is written when the entry number changes, so the lines of one entry must stay
        // adjacent in the array. Entries 20, 20, 20, 21, 21, 22, 22 give three headers; an
        // interleaved number would insert its header twice. Zero works as the start because no
        // entry has that number.
        int ultimo = 0;
        for (const TLinhaDoFixture &l : kLinhasDoDiarioPorCentro) {
            if (l.lancamento != ultimo) {
                ultimo = l.lancamento;
                Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Filial) values (:N, :Data, :Filial)"),
                         {{"N", l.lancamento}, {"Data", QDateTime(Dia(l.data), QTime(0, 0))}, {"Filial", QString::fromLatin1(l.filial)}});
            }
            // The plan is the literal 2 and the row's own plano is not read, so a row added here
            // for another plan would still land in plan 2. A cadastro of 0 goes in as null, and
            // obra and scp are not written at all.
            Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, NUMCAD, CONTACC, A02_HISTOR) "
                                    "values (:N, :Conta, :Lado, :Valor, 2, :Cadastro, :Centro, 'Rateio')"),
                     {{"N", l.lancamento},
                      {"Conta", QString::fromLatin1(l.conta)},
                      {"Lado", QString(QChar::fromLatin1(l.lado))},
                      {"Valor", l.valor},
                      {"Cadastro", l.cadastro ? QVariant(l.cadastro) : QVariant(QMetaType::fromType<int>())},
                      {"Centro", QString::fromLatin1(l.centro)}});
        }
        // Centre 99 gets no row here on purpose: that absence is what drops entry 21's credit from
        // the journal by centre while its debit on centre 02 stays.
        Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração'), ('02', 'Obras')"));
        // The names go through the Geral connection, unlike the rows above, which Executar sends
        // to Empresa. Persons 7 and 8 are the ones the fixture's lines refer to.
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Ana Souza'), (8, 'Bruno Lima')"));
    }
    void TearDown() override
    {
        // The window test turns a customization on and relies on this line to turn it off, which
        // also holds when one of its ASSERTs leaves the test early.
        DesligarTodasAsPersonalizacoes();
        RelatoriosContabeis::TearDown();
    }
    // Every line of the fixture and of this test, in the order they were written.
    static std::vector<TLinhaDoFixture> Todas()
    {
        // The shared lines come first because SetUp inserts them first, so a position in this
        // vector is also the order of insertion. It holds 17 + 7 = 24 lines.
        std::vector<TLinhaDoFixture> r(std::begin(kLinhas), std::end(kLinhas));
        r.insert(r.end(), std::begin(kLinhasDoDiarioPorCentro), std::end(kLinhasDoDiarioPorCentro));
        return r;
    }
};

// The lines of an existing cost centre in date, entry and line order (a credit written first
// stays first), each with its centre, and the entry's, day's and period's totals; the company
// must use cost centres, a lowercase "s" counting.
TEST_F(DiarioPorCentro, LinhasPorCentroETotaisConferemComAsSomas)
{
    if (!ModuloDados)
        return;
    const QDate inicio(2025, 1, 1), fim(2025, 2, 28);
    const TDiarioGeralCalculado diario = CalcularDiarioGeral(ModuloDados->Empresa, inicio, fim, true, TFonteDoDiario::ComCentroDeCusto);
    // what the test expects, from the lines: written order within an entry
    std::vector<std::pair<std::tuple<QDate, int, int>, const TLinhaDoFixture *>> esperadas;
    int ordem = 0;
    for (const TLinhaDoFixture &l : Todas()) {
        // Counts the lines left out as well, so the number is the position in Todas(). Entry 20's
        // lines get 18, 19 and 20, which keeps the credit of 80 ahead of the debit of 100.
        ++ordem;
        const QString centro = l.centro ? QString::fromLatin1(l.centro) : QString();
        // Lines without a centre have an empty text here and drop out together with centre 99.
        // Eight lines remain: three of entry 20, the debit of 21, two of 22 and two of 6.
        if ((centro == u"01" || centro == u"02") && Dia(l.data) >= inicio && Dia(l.data) <= fim)
            esperadas.push_back({{Dia(l.data), l.lancamento, ordem}, &l});
    }
    // Only the key is compared, and the position makes each key unique, so a plain sort is enough.
    // Entry 6 of 15 February comes after entry 22 of 10 February, since the date weighs more than
    // the number.
    std::sort(esperadas.begin(), esperadas.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList linhasEsperadas;
    std::map<int, std::pair<double, double>> porLancamento;
    std::map<QDate, std::pair<double, double>> porDia;
    // Debits and credits need not agree, because entry 21 loses its credit: debits reach 100 + 15
    // + 40 + 30.25 = 185.25 and credits 80 + 20 + 40 + 30.25 = 170.25. A check that both sides
    // match would be wrong for this journal.
    double debitos = 0, creditos = 0;
    for (const auto &[chave, l] : esperadas) {
        const QString centro = QString::fromLatin1(l->centro);
        // The amount is written with a point whatever the default locale, because a plain %4 is
        // not localized. Both lists are built in this same form, so a change here must be made in
        // the loop over the result too.
        linhasEsperadas << QStringLiteral("%1|%2|%3|%4|%5")
                               .arg(l->lancamento)
                               .arg(QLatin1String(l->conta))
                               .arg(QChar::fromLatin1(l->lado))
                               .arg(l->valor, 0, 'f', 2)
                               .arg(centro + (centro == u"01" ? QString::fromUtf8(" - Administração") : QStringLiteral(" - Obras")));
        auto &e = porLancamento[l->lancamento];
        auto &d = porDia[Dia(l->data)];
        (l->lado == 'D' ? e.first : e.second) += l->valor;
        (l->lado == 'D' ? d.first : d.second) += l->valor;
        (l->lado == 'D' ? debitos : creditos) += l->valor;
    }
    QStringList linhas;
    // A day the test did not expect gets a zero pair from the operator[] below, so its totals are
    // compared with 0. The comparison of sizes further down then catches the days missing from the
    // result.
    for (const TDiaDoDiario &d : diario.Dias) {
        EXPECT_NEAR(d.Debitos, porDia[d.Data].first, 0.0000004) << d.Data.toString().toStdString();
        EXPECT_NEAR(d.Creditos, porDia[d.Data].second, 0.0000004) << d.Data.toString().toStdString();
        // The entry's totals are checked before its lines are collected, and the lines are
        // gathered in the order the result holds them, so the later list comparison tests order as
        // well as content. The dots of the account mask are removed there, as the fixture stores
        // bare codes.
        for (const TLancamentoDoDiario &l : d.Lancamentos) {
            EXPECT_NEAR(l.Debitos, porLancamento[l.Numero].first, 0.0000004) << l.Numero;
            EXPECT_NEAR(l.Creditos, porLancamento[l.Numero].second, 0.0000004) << l.Numero;
            for (const TLinhaDoDiario &x : l.Linhas)
                linhas << QStringLiteral("%1|%2|%3|%4|%5").arg(x.Lancamento).arg(QString(x.Conta).remove(u'.'), x.Lado).arg(x.Debito + x.Credito, 0, 'f', 2).arg(x.CentroDeCusto);
        }
    }
    EXPECT_EQ(linhas, linhasEsperadas);
    EXPECT_EQ(linhas.first(), QString::fromUtf8("20|3101|C|80.00|01 - Administração"));
    EXPECT_EQ(porDia.size(), diario.Dias.size());
    EXPECT_NEAR(diario.Debitos, debitos, 0.0000004);
    EXPECT_NEAR(diario.Creditos, creditos, 0.0000004);
    // The result carries the code already in the plan's mask: 3101 under X.X.XX becomes 3.1.01.
    EXPECT_EQ(diario.Dias.front().Lancamentos.front().Linhas.front().Conta, QStringLiteral("3.1.01"));

    RegistrarRelatorios();
    const struct {
        const char *valor;
        bool abre;
    } parametros[] = {{"N", false}, {"", false}, {"s", true}, {"S", true}};
    for (const auto &p : parametros) {
        Executar(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb = :V"), {{"V", QString::fromLatin1(p.valor)}});
        // The constructor itself refuses to open by throwing, so building the window inside the
        // lambda is the whole test. An empty text means that it opened, and the window is
        // destroyed when the lambda ends.
        const QString dito = Mensagem([] { TDiarioGeralComCentroDeCusto janela; });
        EXPECT_EQ(dito.isEmpty(), p.abre) << p.valor;
        if (!p.abre)
            EXPECT_EQ(dito, QString::fromUtf8("O Tessela não está configurado para usar contabilização por centro de custo"));
    }
}

// The window: the titles at every day, the centre's column, the entry numbers only in "Simples",
// pages numbered from the one chosen and always "Página", where the general journal prints
// "Folha" for the installations that number sheets.
TEST_F(DiarioPorCentro, JanelaRepeteOsTitulosACadaDia)
{
    if (!ModuloDados)
        return;
    Executar(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb = 'S'"));
    RegistrarRelatorios();
    // Stays on for the rest of the test, so the same setting that gives "Folha" in the general
    // journal is in force when the window by centre has to print "Página".
    DefinirPersonalizacaoCliente(21, true);
    // A QLocale built without arguments copies the default one, kept here so that the last line
    // can put it back.
    const QLocale local;
    // The expected amounts have a decimal comma, as in 185,25, so the locale is fixed instead of
    // being left to the machine.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        TDiarioGeral geral;
        geral.edtDataini->setDate(QDate(2025, 1, 1));
        geral.edtDatafin->setDate(QDate(2025, 2, 28));
        geral.edtPaginaInicial->setValue(7);
        // The preview comes back as a plain pointer that the test takes over. It is declared after
        // the window, so it is destroyed before it.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(geral.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // The list has a single element, so this also checks that the report fits on one page,
        // numbered from the value typed above.
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ctdPagina")), QStringList{QStringLiteral("Folha 7")});
        geral.EncerrarTelaDeVisualizacao();
    }
    TDiarioGeralComCentroDeCusto janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Diário geral com centro de custos"));
    EXPECT_EQ(janela.edtTitulo->toPlainText(), janela.windowTitle());
    EXPECT_TRUE(janela.cbxDescConta->isHidden());
    // Equal to the closing date, which is the boundary case: the start must be later than
    // 31/12/2024, so the same call is accepted with 1 January 2025 further down.
    janela.edtDataini->setDate(QDate(2024, 12, 31));
    janela.edtDatafin->setDate(QDate(2025, 2, 28));
    EXPECT_EQ(Mensagem([&] { janela.Visualizar(); }).toStdString(),
              "Data inicial do período deve ser maior que a data do fechamento dos saldos contábeis que é 31/12/2024");
    janela.edtDataini->setDate(QDate(2025, 1, 1));
    janela.edtPaginaInicial->setValue(101);
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    for (const bool oficial : {false, true}) {
        SCOPED_TRACE(oficial ? "Oficial" : "Simples");
        (oficial ? janela.rbtOficial : janela.rbtSimples)->setChecked(true);
        // The same window serves both turns, so the second preview also shows that changing the
        // model afterwards takes effect.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // three days: 15/01 (entries 20, 21), 10/02 (22) and 15/02 (the bank entry 6)
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("lblCentroDeCusto")).size(), 3);
        // Centre 01 has entry 20's credit of 80 and debit of 100 and both lines of entry 6. Centre
        // 02 has entry 20's credit of 20, entry 21's debit and both lines of entry 22.
        const QStringList centros = testsupport::textos(tela->Preparado(), QStringLiteral("detCentroDeCusto"));
        EXPECT_EQ(centros.count(QString::fromUtf8("01 - Administração")), 4);
        EXPECT_EQ(centros.count(QStringLiteral("02 - Obras")), 4);
        const QStringList historicos = testsupport::textos(tela->Preparado(), QStringLiteral("detHistorico"));
        EXPECT_EQ(historicos.count(QStringLiteral("TOTAL DO DIA")), 3);
        EXPECT_EQ(historicos.last(), QStringLiteral("TOTAL"));
        // The first line is entry 20's credit: the description of account 3101, "Vendas", followed
        // by the line's own text, "Rateio".
        EXPECT_TRUE(historicos.first().startsWith(QStringLiteral("Vendas. Rateio"))) << historicos.first().toStdString();
        // 100 + 15 + 40 + 30,25
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("detDebito")).last(), QStringLiteral("185,25"));
        const QStringList numeros = testsupport::textos(tela->Preparado(), QStringLiteral("detNumlan"));
        EXPECT_EQ(numeros.isEmpty(), oficial) << numeros.join(u',').toStdString();
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ctdPagina")), QStringList{QString::fromUtf8("Página 101")});
        janela.EncerrarTelaDeVisualizacao();
    }
    // The loop ends on "Oficial", which prints no entry numbers. Going back to "Simples" is what
    // gives the stored text and the detNumlan comparison below something to hold.
    janela.rbtSimples->setChecked(true);
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/diario-geral-com-centro-de-custo.txt"));
    ConferirPdfEPlanilhaComAPrevia(janela, {"detConta", "detCentroDeCusto", "detDebito", "detCredito", "detNumlan"});
    QLocale::setDefault(local);
}

// The query: the server's month on opening, from the current plan's first day at the earliest;
// "Consultar" with the dates typed lists the period's lines by date and entry, the code by the
// mask of the line's plan, the columns under their titles.
TEST_F(DiarioPorCentro, ConsultaDoDiario)
{
    if (!ModuloDados)
        return;
    // The server's date is used, not the machine's, because the window opens on the server's
    // month. Without the plan inserted next, the opening start would be the first of the month,
    // and the limit set by the plan would go untested.
    const QDate hoje = ModuloDados->ObterDataServidor();
    // a plan starting today is the current one
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (3, :D, 'X.X.XX')"), {{"D", QDateTime(hoje, QTime(0, 0))}});
    RegistrarRelatorios();
    TDiarioConsulta consulta;
    EXPECT_EQ(consulta.windowTitle(), QString::fromUtf8("Diário: Consulta"));
    EXPECT_EQ(consulta.edtDataini->date(), hoje);
    // The last day of the month is the first day of the next one minus a day: for 10 February
    // 2025, 1 February becomes 1 March and then 28 February.
    EXPECT_EQ(consulta.edtDatafin->date(), QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));

    const QDate inicio(2025, 1, 1), fim(2025, 2, 28);
    // These dates lie before the plan that starts today, so the lines listed belong to plan 2
    // although plan 3 is the current one.
    consulta.edtDataini->setDate(inicio);
    consulta.edtDatafin->setDate(fim);
    consulta.btnConsultar->click();
    QStringList esperadas;
    std::vector<std::pair<std::pair<QDate, int>, QString>> ordenadas;
    // There is no filter on the centre here, so entry 21's credit on centre 99 and the lines
    // without a centre are expected too, unlike in the journal by centre.
    for (const TLinhaDoFixture &l : Todas())
        if (Dia(l.data) >= inicio && Dia(l.data) <= fim)
            ordenadas.push_back({{Dia(l.data), l.lancamento},
                                 QStringLiteral("%1|%2|%3|%4|%5")
                                     .arg(l.lancamento)
                                     .arg(CodigoImpresso(QStringLiteral("X.X.XX"), QLatin1String(l.conta)))
                                     .arg(QChar::fromLatin1(l.lado))
                                     .arg(l.valor, 0, 'f', 2)
                                     .arg(l.cadastro == 7 ? QStringLiteral("Ana Souza") : l.cadastro == 8 ? QStringLiteral("Bruno Lima") : QString())});
    std::stable_sort(ordenadas.begin(), ordenadas.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    db::Dataset &d = consulta.qryBase;
    QStringList vistas;
    std::vector<std::pair<QDate, int>> chaves;
    // The loop moves the cursor of the window's own query, since d is a reference and not a copy.
    for (d.first(); !d.eof(); d.next()) {
        vistas << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(d.fieldByName(QStringLiteral("NUMLCT")).asInteger())
                      .arg(d.fieldByName(QStringLiteral("Conta")).asString(), d.fieldByName(QStringLiteral("A02_D_C")).asString().trimmed())
                      .arg(d.fieldByName(QStringLiteral("A02_VALOR")).asFloat(), 0, 'f', 2)
                      .arg(d.fieldByName(QStringLiteral("Pessoa")).asString().trimmed());
        chaves.push_back({d.fieldByName(QStringLiteral("Data")).asDateTime().date(), d.fieldByName(QStringLiteral("NUMLCT")).asInteger()});
    }
    // by date and entry; the lines of an entry in any order
    EXPECT_TRUE(std::is_sorted(chaves.begin(), chaves.end()));
    for (const auto &o : ordenadas)
        esperadas << o.second;
    // Both lists are sorted as text in copies, which makes the comparison blind to the order
    // within an entry; the order by date and number was checked above from the keys.
    QStringList a = vistas, b = esperadas;
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
    // Nine lines of the shared fixture fall in the period, after leaving out six of 31 December
    // and two of March, and seven come from this test.
    EXPECT_EQ(vistas.size(), 16);
    QStringList titulos;
    QAbstractItemModel *m = consulta.grdBase->model();
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos.mid(0, 4), (QStringList{"Data", QString::fromUtf8("Número"), "Conta", QString::fromUtf8("Descrição da conta")}));
    // Sixteen columns, a number that matches the sixteen lines above only by chance.
    EXPECT_EQ(titulos.size(), 16);
    EXPECT_TRUE(titulos.contains(QString::fromUtf8("Observação")));
}

} // namespace relatorios_contabeis_teste
