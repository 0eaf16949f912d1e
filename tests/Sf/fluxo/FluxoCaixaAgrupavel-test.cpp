// "Fluxo de Caixa Agrupável" on a real company: documents settled and pending, overdue ones on
// both sides, a payable forecast, and a model whose lines come in an order of their own, one of
// them matching nothing and one totalling; every column, cell, total and balance against the
// fixture's own sums, the enabling rules and the options text as tables.
#include "Sf/fluxo/FluxoCaixaAgrupavel.h"

#include "DocumentosDoFluxo.h"
#include "../../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace fluxo_agrupavel_teste {

using namespace sf;

TEST(ColunasDoFluxoAgrupavel, TitulosEChavesPorAgrupamento)
{
    struct Caso {
        const char *nome;
        AgrupamentoDoFluxo agrupamento;
        QDate inicio, fim;
        bool media, pagar, receber;
        std::vector<TColunaDoFluxoAgrupavel> colunas;
    } casos[] = {
        // the whole first and last month, whatever the days typed; the average and the overdue
        // payables apart, on keys of their own
        {"mensal",
         AgrupamentoDoFluxo::Mensal,
         QDate(2026, 1, 15),
         QDate(2026, 3, 10),
         true,
         true,
         true,
         {{QString::fromUtf8("Média"), -1, -1, -1},
          {"Vencidos a Pagar", 0, 0, 0},
          {"jan/2026", 2026, 1, 0},
          {"fev/2026", 2026, 2, 0},
          {"mar/2026", 2026, 3, 0},
          {"Vencidos a Receber", 99999, 99999, 99999}}},
        // no average outside the monthly grouping
        {"diário", AgrupamentoDoFluxo::Diario, QDate(2025, 12, 31), QDate(2026, 1, 2), true, false, false,
         {{"31/12/25", 2025, 12, 31}, {"01/01/26", 2026, 1, 1}, {"02/01/26", 2026, 1, 2}}},
        {"anual", AgrupamentoDoFluxo::Anual, QDate(2019, 6, 1), QDate(2021, 2, 1), false, false, true,
         {{"2019", 2019, 0, 0}, {"2020", 2020, 0, 0}, {"2021", 2021, 0, 0}, {"Vencidos a Receber", 99999, 99999, 99999}}},
    };
    for (const Caso &c : casos) {
        OpcoesDoFluxoAgrupavel o;
        o.Agrupamento = c.agrupamento;
        o.Inicio = c.inicio;
        o.Fim = c.fim;
        o.Media = c.media;
        o.VencidosAPagar = c.pagar;
        o.VencidosAReceber = c.receber;
        EXPECT_EQ(ColunasDoFluxoAgrupavel(o), c.colunas) << c.nome;
    }
    OpcoesDoFluxoAgrupavel o;
    o.Agrupamento = AgrupamentoDoFluxo::Diario;
    o.Inicio = QDate(2026, 1, 1);
    o.Fim = QDate(2026, 1, 31);
    EXPECT_EQ(ColunasDoFluxoAgrupavel(o).size(), 31u);
}

class FluxoAgrupavelNoBanco : public ModuloConectado {
protected:
    using Doc = fluxo_teste::DocumentoDoFluxo;
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        RegistrarRelatorios();
        auto &e = ModuloDados->Empresa;
        fluxo_teste::InserirFornecedorECliente(ModuloDados->Geral);
        e.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('101', 'Vendas'), ('102', 'Serviços'), "
                                 "('201', 'Pessoal'), ('202', 'Aluguel')"));
        e.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, SALDO_N, SALDO_T, INATIVA) values "
                                 "(1, 'Banco A', 1000, 900, 'N'), (2, 'Banco B', 300, 300, null), (3, 'Caixa velho', 5000, 5000, 'S')"));
        const Doc docs[] = {
            {true, 1, "Comum", "Q", QDate(2026, 1, 2), QDate(2026, 1, 5), 240, 250, 0, "101"},
            {true, 2, "Comum", "P", QDate(2026, 3, 25), {}, 50, 0, 0, "101"},
            {true, 3, "Comum", "P", QDate(2026, 4, 10), {}, 999, 0, 0, "101"},
            {true, 4, "Comum", "P", QDate(2025, 12, 20), {}, 70, 0, 0, "102"},
            {false, 5, "Comum", "P", QDate(2026, 2, 28), {}, 30, 0, 0, "201"},
            {false, 6, "Comum", "P", QDate(2026, 1, 10), {}, 20, 0, 0, "201"},
            {false, 7, "Previsão", "P", QDate(2026, 1, 10), {}, 80, 0, 100, "202"},
        };
        for (const Doc &d : docs)
            fluxo_teste::InserirDocumento(e, d);
        // the lines entered out of their order; "Nada" matches no category
        e.execute(QString::fromUtf8("insert into ModeloFluxo ([Descrição]) values ('Mensal')"));
        db::Dataset n;
        n.setConnection(&e);
        n.setSql(QString::fromUtf8("select max([Número]) from ModeloFluxo"));
        n.open();
        modelo = n.field(0).asInteger();
        const char *const linhas[][5] = {
            {"5", "Resultado", "+1%,+2%", "Receita", "Sim"}, {"2", "Pessoal", "+201", "Despesa", "Não"},
            {"1", "Vendas", "+101", "Receita", "Não"},        {"4", "Nada", "+999%", "Receita", "Não"},
            {"3", "Aluguel", "+202", "Despesa", "Não"},       {"6", "Serviços", "+102", "Receita", "Não"},
        };
        for (const auto &l : linhas)
            fluxo_teste::InserirLinhaDoModelo(e, modelo, l);
    }
    // Monthly from 15/01 to 10/03, both sides settled and pending, the overdue columns and the
    // payable forecasts, a typed balance of 1000.
    void Preparar(TFluxoCaixaAgrupavel &j)
    {
        j.edtNumeroModelo->setText(QString::number(modelo));
        j.edtDataIni->setDate(QDate(2026, 1, 15));
        j.edtDataFim->setDate(QDate(2026, 3, 10));
        j.rdbMensal->setChecked(true);
        j.ckbPendentes->setChecked(true);
        j.chkVencidosAPagar->setChecked(true);
        j.chkVencidosAReceber->setChecked(true);
        j.clbOrigem->item(4)->setCheckState(Qt::Checked);
        j.rdbInformarSaldo->setChecked(true);
        j.edtSaldoInicial->setText(QStringLiteral("1000"));
    }
    void TearDown() override
    {
        const bool noServidor = !bancoPostgres.isEmpty();
        ModuloConectado::TearDown();
        if (noServidor && !loginDaOutra.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(loginDaOutra));
        }
    }
    QString loginDaOutra;
    static int Existem(const QStringList &tabelas) { return fluxo_teste::TabelasQueExistem(ModuloDados->Empresa, tabelas); }
    static QString V(double v) { return fluxo_teste::Reais(v); }
    static QStringList Vs(std::initializer_list<double> v) { return fluxo_teste::Reais(v); }
    // A model of its own lines: order, title, combination, kind and whether it totals.
    static int NovoModelo(const QString &nome, const std::vector<std::array<const char *, 5>> &linhas)
    {
        auto &e = ModuloDados->Empresa;
        db::Dataset m;
        m.setConnection(&e);
        m.setSql(QString::fromUtf8("insert into ModeloFluxo ([Descrição]) values (:D)"));
        m.paramByName(QStringLiteral("D")).setValue(nome);
        m.execSQL();
        db::Dataset n;
        n.setConnection(&e);
        n.setSql(QString::fromUtf8("select max([Número]) from ModeloFluxo"));
        n.open();
        const int numero = n.field(0).asInteger();
        for (const auto &l : linhas)
            fluxo_teste::InserirLinhaDoModelo(e, numero, l);
        return numero;
    }
    int modelo = 0;
};

// Every column title, every cell of the lines (a line matching nothing prints zeros, a
// totalling one sums what its patterns match), the overdue receivable in the last column and the
// payable in the first, the forecast signed as an expense, the totals by kind, the result and
// the running balance, against the fixture's own figures.
TEST_F(FluxoAgrupavelNoBanco, LinhasColunasTotaisESaldo)
{
    if (!ModuloDados)
        return;
    TFluxoCaixaAgrupavel janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Fluxo de Caixa Agrupável"));
    EXPECT_EQ(janela.cbxDescricaoModelo->count(), 2);
    Preparar(janela);
    EXPECT_EQ(janela.cbxDescricaoModelo->currentText(), QStringLiteral("Mensal"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    const report::PreparedReport &r = tela->Preparado();
    const QStringList titulos{"Vencidos a Pagar", "jan/2026", "fev/2026", "mar/2026", "Vencidos a Receber", "Total"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdColuna") + (c < 5 ? QString::number(c + 1) : QStringLiteral("Total"))).value(0),
                  titulos[c]);
    // lines in their order; the totalling one in its own (bold) title
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTitulo")), (QStringList{"Vendas", "Pessoal", "Aluguel", "Nada", ""}) + QStringList{QString::fromUtf8("Serviços")});
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTituloTotalizador")), (QStringList{"", "", "", "", "Resultado", ""}));
    // realised per column, line by line
    const std::vector<QStringList> realizado{
        Vs({0, -20, 0, 0, -20, 0}),      // Vencidos a Pagar
        Vs({250, -20, 0, 0, 230, 0}),    // jan: the settled receipt by its payment date
        Vs({0, -30, 0, 0, -30, 0}),      // fev
        Vs({50, 0, 0, 0, 50, 0}),        // mar: due on the 25th, past the typed 10th
        Vs({0, 0, 0, 0, 70, 70}),        // Vencidos a Receber
        Vs({300, -70, 0, 0, 300, 70}),   // Total
    };
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtRealizado") + (c < 5 ? QString::number(c + 1) : QStringLiteral("Total"))), realizado[c])
            << titulos[c].toStdString();
    // the payable forecast in January, negative like the expenses; the difference forecast less realised
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtPrevisto2")), Vs({0, 0, -100, 0, -100, 0}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtDiferenca2")), Vs({-250, 20, -100, 0, -330, 0}));
    // the kinds count only their own counted lines; the result both
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotais")), (QStringList{"Despesa", "Receita", "Resultado"}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotaisRealizado2")), Vs({-20, 250, 230}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotaisPrevisto2")), Vs({-100, 0, -100}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotaisRealizado5")), Vs({0, 70, 70}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotaisRealizadoTotal")), Vs({-70, 370, 300}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotaisDiferencaTotal")), Vs({-30, -370, -400}));
    // the running balance from the typed 1000, the overdue columns counted like the others
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtEvolucao")),
              (QStringList{"Saldo inicial", QString::fromUtf8("Resultado do período"), "Saldo final"}));
    const std::vector<QStringList> evolucao{Vs({1000, -20, 980}), Vs({980, 230, 1210}), Vs({1210, -30, 1180}), Vs({1180, 50, 1230}),
                                            Vs({1230, 70, 1300})};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtEvolucao%1").arg(c + 1)), evolucao[c]) << c;
    // the run's tables go with its data form
    auto *form = qobject_cast<TFluxoCaixaAgrupavelVisualizacao *>(tela.get());
    ASSERT_NE(form, nullptr);
    const QStringList tabelas{form->Fluxo->Tabela(QStringLiteral("Fluxo")), form->Fluxo->Tabela(QStringLiteral("FluxoTotal")),
                              form->Fluxo->Tabela(QStringLiteral("Valores"))};
    EXPECT_EQ(Existem(tabelas), 3);
    tela.reset();
    janela.EncerrarTelaDeVisualizacao();
    EXPECT_EQ(Existem(tabelas), 0);
}

// The average of 01/01 to 20/03 divides by 3 in its own column, beside the overdue payables' one,
// out of the totals and of the balance; the payables by supplier above the threshold under their
// expense lines, each value compared before it is summed.
TEST_F(FluxoAgrupavelNoBanco, MediaEFornecedores)
{
    if (!ModuloDados)
        return;
    TFluxoCaixaAgrupavel janela;
    Preparar(janela);
    janela.cbxMedia->setChecked(true);
    janela.edtDataIniMedia->setDate(QDate(2026, 1, 1));
    janela.edtDataFimMedia->setDate(QDate(2026, 3, 20));
    janela.cbxValoresSuperiores->setChecked(true);
    janela.edtValor->setText(QStringLiteral("25"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdColuna1")).value(0), QString::fromUtf8("Média"));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdColuna2")).value(0), QStringLiteral("Vencidos a Pagar"));
    // Vendas, Pessoal and its supplier, Aluguel and its supplier, Nada, Resultado, Serviços
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTitulo")),
              (QStringList{"Vendas", "Pessoal", "   7 - Fornecedor Sete", "Aluguel", "   7 - Fornecedor Sete", "Nada", "",
                           QString::fromUtf8("Serviços")}));
    // (250 + 50) / 3 and (-20 - 30) / 3
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtRealizado1")), Vs({100, -16.67, 0, 0, 0, 0, 83.33, 0}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtRealizado2")), Vs({0, -20, 0, 0, 0, 0, -20, 0}));
    // January's 20 is under the threshold, February's 30 over it; the forecast's 80 over it
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtRealizado3")).mid(2, 3), Vs({0, 0, 80}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtRealizado4")).mid(2, 1), Vs({30}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtRealizadoTotal")), Vs({300, -70, 30, 0, 80, 0, 300, 70}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotaisRealizado1")), Vs({-16.67, 100, 83.33}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotaisRealizadoTotal")), Vs({-70, 370, 300}));
    // the average's column leaves the balance where it was
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtEvolucao1")), Vs({1000, 0, 1000}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtEvolucao2")), Vs({1000, -20, 980}));
    tela.reset();
    janela.EncerrarTelaDeVisualizacao();

    // by day the average is off, even checked: no column of it
    janela.rdbDiario->setChecked(true);
    EXPECT_FALSE(janela.cbxMedia->isEnabled());
    EXPECT_TRUE(janela.cbxMedia->isChecked());
    janela.edtDataIni->setDate(QDate(2026, 1, 9));
    janela.edtDataFim->setDate(QDate(2026, 1, 11));
    tela.reset(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    QStringList cabecalho;
    for (int c = 1; c <= 5; ++c)
        cabecalho << testsupport::textos(tela->Preparado(), QStringLiteral("mhdColuna%1").arg(c)).value(0);
    EXPECT_EQ(cabecalho, (QStringList{"Vencidos a Pagar", "09/01/26", "10/01/26", "11/01/26", "Vencidos a Receber"}));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtRealizado3")).mid(0, 2), Vs({0, -20}));
}

// The enabling rules as a table of steps and the controls' states after each.
TEST_F(FluxoAgrupavelNoBanco, RegrasDosControles)
{
    if (!ModuloDados)
        return;
    TFluxoCaixaAgrupavel janela;
    EXPECT_TRUE(janela.rdbDiario->isChecked());
    EXPECT_FALSE(janela.cbxMedia->isEnabled());
    EXPECT_FALSE(janela.edtValor->isEnabled());
    struct Caso {
        const char *passo;
        std::function<void()> fazer;
        std::vector<std::pair<QWidget *, bool>> habilitados;
    };
    QWidget *visualizar = janela.btnVisualizar, *imprimir = janela.btnImprimir;
    const Caso casos[] = {
        {"sem modelo nem datas", [] {}, {{visualizar, false}, {imprimir, false}}},
        {"datas sem modelo",
         [&] {
             janela.edtDataIni->setDate(QDate(2026, 1, 1));
             janela.edtDataFim->setDate(QDate(2026, 1, 31));
         },
         {{visualizar, false}}},
        {"modelo", [&] { janela.edtNumeroModelo->setText(QString::number(modelo)); }, {{visualizar, true}, {imprimir, true}}},
        {"sem situação de documentos", [&] { janela.ckbQuitados->setChecked(false); }, {{visualizar, false}}},
        {"uma previsão basta", [&] { janela.clbOrigem->item(5)->setCheckState(Qt::Checked); }, {{visualizar, true}}},
        {"pendentes", [&] { janela.ckbPendentes->setChecked(true); },
         {{janela.chkVencidosAPagar, true}, {janela.chkVencidosAReceber, true}, {janela.chkSaldoPedido, false}}},
        {"pedidos", [&] { janela.clbOrigem->item(2)->setCheckState(Qt::Checked); }, {{janela.chkSaldoPedido, true}}},
        {"sem contas a receber",
         [&] {
             janela.chkVencidosAReceber->setChecked(true);
             janela.clbOrigem->item(1)->setCheckState(Qt::Unchecked);
         },
         {{janela.chkVencidosAReceber, false}, {janela.chkVencidosAPagar, true}, {janela.grbSituacao, true}}},
        {"sem documentos",
         [&] { janela.clbOrigem->item(0)->setCheckState(Qt::Unchecked); },
         {{janela.grbSituacao, false}, {janela.chkVencidosAPagar, false}, {janela.chkValorOriginal, false}, {visualizar, true}}},
        {"mensal", [&] { janela.rdbMensal->setChecked(true); }, {{janela.cbxMedia, true}, {janela.grbMedia, false}}},
        {"média", [&] { janela.cbxMedia->setChecked(true); }, {{janela.grbMedia, true}}},
        {"anual", [&] { janela.rdbAnual->setChecked(true); }, {{janela.cbxMedia, false}, {janela.grbMedia, false}}},
        {"fornecedores", [&] { janela.cbxValoresSuperiores->setChecked(true); }, {{janela.edtValor, true}}},
        {"saldo informado", [&] { janela.rdbInformarSaldo->setChecked(true); },
         {{janela.edtSaldoInicial, true}, {janela.clbContas, false}, {janela.chkSTicado, false}, {janela.cbxInativas, false}}},
        {"contas marcadas", [&] { janela.rdbEscolherContas->setChecked(true); },
         {{janela.edtSaldoInicial, false}, {janela.clbContas, true}, {janela.chkSTicado, true}}},
    };
    for (const Caso &c : casos) {
        c.fazer();
        for (const auto &[w, habilitado] : c.habilitados)
            EXPECT_EQ(w->isEnabled(), habilitado) << c.passo << ": " << w->objectName().toStdString();
    }
    // an overdue option left by its side is unchecked, and stays so when it comes back
    EXPECT_FALSE(janela.chkVencidosAReceber->isChecked());
    janela.clbOrigem->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(janela.chkVencidosAReceber->isEnabled());
    EXPECT_FALSE(janela.chkVencidosAReceber->isChecked());
    // unchecking "Pendentes" takes both overdue options
    janela.clbOrigem->item(0)->setCheckState(Qt::Checked);
    janela.chkVencidosAPagar->setChecked(true);
    janela.chkVencidosAReceber->setChecked(true);
    janela.ckbPendentes->setChecked(false);
    for (QCheckBox *c : {janela.chkVencidosAPagar, janela.chkVencidosAReceber}) {
        EXPECT_FALSE(c->isEnabled());
        EXPECT_FALSE(c->isChecked());
    }
}

// The options text, and the initial balance in its ways.
TEST_F(FluxoAgrupavelNoBanco, OpcoesESaldoInicial)
{
    if (!ModuloDados)
        return;
    TFluxoCaixaAgrupavel janela;
    janela.edtDataIni->setDate(QDate(2026, 1, 15));
    janela.edtDataFim->setDate(QDate(2026, 3, 10));
    janela.clbOrigem->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Contas a pagar\nQuitados\nPeriodo: de 15/01/2026 até 10/03/2026\n"
                                                             "Valores em real\nDiscriminado por categoria"));
    janela.clbOrigem->item(2)->setCheckState(Qt::Checked);
    janela.chkSaldoPedido->setChecked(true);
    janela.ckbPendentes->setChecked(true);
    janela.rdbMensal->setChecked(true);
    janela.cbxMedia->setChecked(true);
    janela.edtDataIniMedia->setDate(QDate(2025, 10, 1));
    janela.edtDataFimMedia->setDate(QDate(2025, 12, 31));
    EXPECT_EQ(janela.DescricaoDasOpcoes(),
              QString::fromUtf8("Contas a pagar; Pedidos de compra\nPendentes e Quitados\nPeriodo: de 15/01/2026 até 10/03/2026\n"
                                "Considerar o saldo dos pedidos\nValores em real\nDiscriminado por categoria\n"
                                "Apresentando média mensal do período de: 01/10/2025 até: 31/12/2025"));
    EXPECT_EQ(janela.DescricaoDaOrdem(), QString());

    // the active accounts until the inactive ones are asked for
    EXPECT_EQ(janela.clbContas->count(), 2);
    struct Caso {
        const char *nome;
        std::function<void()> escolher;
        double saldo;
    };
    const Caso casos[] = {
        {"todas", [&] { janela.rdbTodasAsContas->setChecked(true); }, 1300},
        {"ticado", [&] { janela.chkSTicado->setChecked(true); }, 1200},
        {"nenhuma marcada", [&] { janela.chkSTicado->setChecked(false); janela.rdbEscolherContas->setChecked(true); }, 0},
        {"uma marcada", [&] { janela.clbContas->item(1)->setCheckState(Qt::Checked); }, 300},
        // typed wins even with accounts checked
        {"informado", [&] { janela.rdbInformarSaldo->setChecked(true); janela.edtSaldoInicial->setText(QStringLiteral("1.234,50")); }, 1234.5},
        {"inativas", [&] { janela.rdbTodasAsContas->setChecked(true); janela.cbxInativas->setChecked(true); }, 6300},
    };
    for (const Caso &c : casos) {
        c.escolher();
        EXPECT_NEAR(janela.CalcularSaldoInicial(), c.saldo, 1e-6) << c.nome;
    }
    // the list rebuilt with every account, none checked
    EXPECT_EQ(janela.clbContas->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(janela.clbContas->item(i)->checkState(), Qt::Unchecked);
}

// The operator's filter reaches every source bound, the party's column qualified where the
// supplier source joins the parties; preview, PDF and text export give the same figures.
TEST_F(FluxoAgrupavelNoBanco, FiltroPdfETexto)
{
    if (!ModuloDados)
        return;
    TFluxoCaixaAgrupavel janela;
    Preparar(janela);
    janela.cbxValoresSuperiores->setChecked(true);
    janela.memFiltro->setPlainText(QString::fromUtf8("Número: 8"));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // only the customer's receivables: no expense, no supplier
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtTitulo")),
                  (QStringList{"Vendas", "Pessoal", "Aluguel", "Nada", "", QString::fromUtf8("Serviços")}));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtRealizadoTotal")), Vs({300, 0, 0, 0, 370, 70}));
    }
    janela.EncerrarTelaDeVisualizacao();
    janela.memFiltro->clear();
    janela.cbxValoresSuperiores->setChecked(false);

    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("agrupavel.pdf"));
    const QString texto = testsupport::TextoDoPdfExportado(janela, pdf);
    // a line's cells and total, and the closing balance of each column
    for (const char *linha : {"Vendas +0,00 +0,00 +0,00 +0,00 +250,00 +-250,00 +0,00 +0,00 +0,00 +0,00 +50,00 +-50,00",
                              "Saldo (fi|\\x{FB01})nal +980,00 +1\\.210,00 +1\\.180,00 +1\\.230,00 +1\\.300,00"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << texto.toStdString();
    janela.cbxExportar->setChecked(false);

    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Sf/fluxo/golden/fluxo-agrupavel.txt"));
    QLocale::setDefault(local);
}


// Two workstations run the flow at once on the same company, one its receivables, the other its
// payables: each reads only its own figures from tables of its own.
TEST_F(FluxoAgrupavelNoBanco, DuasEstacoesCadaUmaComSeusValores)
{
    if (!ModuloDados)
        return;
    const QString login = QStringLiteral("agrupavel_%1").arg(QCoreApplication::applicationPid());
    const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
    ModuloDados->ConcederAcessoBanco(login);
    QString conexao = ModuloDados->Empresa.connectionString();
    DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
    DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
    loginDaOutra = login;
    db::Connection outra(QStringLiteral("OutraEstacao"));
    outra.setConnectionString(conexao);
    outra.open();
    // its general database too, as its data module opens it: the parties' names come from there
    QString conexaoGeral = ModuloDados->Geral.connectionString();
    DefinirValorConexao(conexaoGeral, QStringLiteral("User ID"), login);
    DefinirValorConexao(conexaoGeral, QStringLiteral("Password"), senha);
    db::Connection outraGeral(QStringLiteral("OutraEstacaoGeral"));
    outraGeral.setConnectionString(conexaoGeral);
    outraGeral.open();

    TFluxoCaixaAgrupavel janela;
    Preparar(janela);
    OpcoesDoFluxoAgrupavel receber = janela.Opcoes(), pagar = receber;
    receber.ContasAPagar = receber.PrevisoesDePagamentos = receber.VencidosAPagar = false;
    pagar.ContasAReceber = pagar.VencidosAReceber = false;
    TFluxoAgrupavel daqui(&ModuloDados->Empresa), dali(&outra);
    daqui.Montar(receber, modelo);
    dali.Montar(pagar, modelo);
    EXPECT_NE(daqui.Tabela(QStringLiteral("Fluxo")), dali.Tabela(QStringLiteral("Fluxo")));
    EXPECT_NE(daqui.Tabela(QStringLiteral("Valores")), dali.Tabela(QStringLiteral("Valores")));
    // each line's realised sum over the columns, by title
    const auto somas = [](const TFluxoAgrupavelLido &l) {
        std::map<QString, double> s;
        for (const TLinhaDoFluxoAgrupavel &linha : l.Linhas)
            for (const TCelulaDoFluxo &c : linha.Celulas)
                s[linha.Modelo.Titulo] += c.Realizado;
        return s;
    };
    const std::map<QString, double> a = somas(daqui.Ler(false, 0)), b = somas(dali.Ler(false, 0));
    const std::map<QString, double> soReceber{{"Vendas", 300}, {"Pessoal", 0}, {"Aluguel", 0}, {"Nada", 0}, {"Resultado", 370}, {QString::fromUtf8("Serviços"), 70}};
    const std::map<QString, double> soPagar{{"Vendas", 0}, {"Pessoal", -70}, {"Aluguel", 0}, {"Nada", 0}, {"Resultado", -70}, {QString::fromUtf8("Serviços"), 0}};
    EXPECT_EQ(a, soReceber);
    EXPECT_EQ(b, soPagar);
    // On the server neither connection sees the other's tables (an SQLite company is one session
    // per process: there the names keep the runs apart).
    if (NoPostgres()) {
        db::Dataset d;
        d.setConnection(&outra);
        d.setSql(QStringLiteral("select count(*) from ") + daqui.Tabela(QStringLiteral("Fluxo")));
        EXPECT_ANY_THROW(d.open());
    }
    dali.Largar();
    outra.close();
    outraGeral.close();
}


// The totals by kind take only the counted lines of their kind: a model of receipts alone leaves
// the expenses' row without cells, one of totalling lines alone both rows; a line that subtracts
// the expenses shows them positive; a model of no lines prints its column headers, no line and
// a result of zeros.
TEST_F(FluxoAgrupavelNoBanco, TotaisPorTipoDasLinhasContadas)
{
    if (!ModuloDados)
        return;
    struct Caso {
        const char *nome;
        std::vector<std::array<const char *, 5>> linhas;
        QStringList titulos, realizados, totais;
    } casos[] = {
        {"só receitas", {{"1", "Entradas", "+1%", "Receita", "Não"}}, {"Entradas"}, {"370,00"}, {"", "370,00", "370,00"}},
        {"só totalizadores", {{"1", "Tudo", "+1%,+2%", "Receita", "Sim"}}, {""}, {"300,00"}, {"", "", "0,00"}},
        {"despesas subtraídas", {{"1", "Saídas", "-2%", "Despesa", "Não"}}, {"Saídas"}, {"70,00"}, {"70,00", "", "70,00"}},
        {"sem linhas", {}, {}, {}, {"", "", "0,00"}},
    };
    for (const Caso &c : casos) {
        TFluxoCaixaAgrupavel janela;
        Preparar(janela);
        janela.edtNumeroModelo->setText(QString::number(NovoModelo(QString::fromUtf8(c.nome), c.linhas)));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << c.nome << presenter.texts().join(u'\n').toStdString();
        const report::PreparedReport &r = tela->Preparado();
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdColuna2")), (QStringList{"jan/2026"})) << c.nome;
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTitulo")), c.titulos) << c.nome;
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtRealizadoTotal")), c.realizados) << c.nome;
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotais")), (QStringList{"Despesa", "Receita", "Resultado"})) << c.nome;
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotaisRealizadoTotal")), c.totais) << c.nome;
        tela.reset();
        janela.EncerrarTelaDeVisualizacao();
    }
}

}
