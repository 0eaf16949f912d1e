// Every item of every system's "Relatório" menu that the operator can click opens its options
// window, and its pages go to a PDF file named in the program's own save dialog.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "platform/db/Connection.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QTabWidget>
#include <QFile>
#include <QFileDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>

#include <tuple>
#include <QTabBar>
#include <QTest>

using namespace operador;

namespace {

const QString kSemRegistros = QStringLiteral("Nenhum registro foi selecionado. Continuar ?");

// Items of "Relatório" that open a window of their own, no report options, each with its own
// road elsewhere in the suite.
const QStringList kSemJanelaDeOpcoes = {QStringLiteral("imrExportaPedidos"), QStringLiteral("imnModeloFluxoAgrupavel"),
                                         QStringLiteral("imrExtratoDeProcessos"), QStringLiteral("imrProcessosPorCentroDeCusto"),
                                         QStringLiteral("imrProcessosPorCategoria")};

// The apuração summaries print their figures, zeros on a new company, and the products without
// an exit print their head, so no empty report's question comes before the file.
// Windows that refuse to run without a branch or a place: the company's first one is typed
// into them, registered first where a new company has none.
constexpr const char *kObraDoRelatorio = "insert into Obra ([Número], Nome, Tipo) select 61, 'Escola', 'Orçamento' where not exists (select 1 from Obra)";
struct LugarPedido {
    const char *item, *campo, *registro, *primeiro;
    // given: the value goes through "Alterar filtro..." under this field's label
    const char *filtro = nullptr;
};
const LugarPedido kLugaresPedidos[] = {
    // the works reports print one works, typed by its number
    {"imrAOComposioDoCustoIndireto", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    {"imrComposioDoCustoIndireto", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    {"imrListaDeInsumos", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    {"imrPlanilhaDeQuantidadeEprecoUnitario", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    {"imrCurvaABCDosServios", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    {"imrCurvaABCDosInsumos", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    {"imrDadosEconomicos", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    {"imrAcompanhamentoDeObra", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    {"imrCronogramaDeServicos", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    {"imrCronogramaDeServicosAO", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    {"imrHistogramaAO", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    {"imrDespesasDiretasPrevistasPelaProduaoSintetico", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    {"imrDespesasDiretasPrevistasPelaProduaoRealAnalitica", "edtObra", kObraDoRelatorio, "select min([Número]) from Obra"},
    // the daily evolution by account is of the account typed
    {"EvolucaoDiariaPorContaCorrente", "edtConta",
     "insert into CONTA (CODCONTA, NOMEBANCO) select 1, 'Banco A' where not exists (select 1 from CONTA)",
     "select min(CODCONTA) from CONTA"},
    {"imrResumoMovGeralPorFilial", "edtFilial",
     "insert into FILIAL (FILIAL, DESCFIL) select '71', 'Filial Norte' where not exists (select 1 from FILIAL)",
     "select min(FILIAL) from FILIAL"},
    // the tyres of the vehicle typed, a number; none on a new company
    {"PneusDoVeiculo", "edtVeiculo", "update PEMPRESA set UsarCentroDeCustoNaCtb = UsarCentroDeCustoNaCtb where 1 = 0", "select 1"},
    // the vehicles missing tyres are of one branch
    {"imnListagemVeiculosFaltandoPneu", "edtFilial",
     "insert into FILIAL (FILIAL, DESCFIL) select '71', 'Filial Norte' where not exists (select 1 from FILIAL)",
     "select min(FILIAL) from FILIAL"},
    // the corrective statistics are of one branch
    {"imrEstatisticasOSC", "edtFilial",
     "insert into FILIAL (FILIAL, DESCFIL) select '71', 'Filial Norte' where not exists (select 1 from FILIAL)",
     "select min(FILIAL) from FILIAL"},
    // and so are the corrective orders by equipment
    {"imrRelatorioConsultaOSCPorEquipamento", "edtFilial",
     "insert into FILIAL (FILIAL, DESCFIL) select '71', 'Filial Norte' where not exists (select 1 from FILIAL)",
     "select min(FILIAL) from FILIAL"},
    {"imnRegistroDeControleDeProducaoGeral", "edtFilial",
     "insert into FILIAL (FILIAL, DESCFIL) select '71', 'Filial Norte' where not exists (select 1 from FILIAL)",
     "select min(FILIAL) from FILIAL"},
    {"imrResumoMovGeralPorLocal", "edtLocal",
     "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '711', 'Depósito Norte', min(FILIAL) from FILIAL "
     "where not exists (select 1 from LOCAL)",
     "select min(LOCAL) from LOCAL"},
    // the trial balances by cost centre refuse to run without the centre or the account searched
    {"imnBalanceteContaPorCentroDeCusto", "memFiltro",
     "insert into LCBA9 (CONTACC, A09_DESCST) select '01', 'Administração' where not exists (select 1 from LCBA9)",
     "select min(CONTACC) from LCBA9", "Centro de Custo"},
    {"imnBalanceteCentroDeCustoPorConta", "memFiltro",
     "insert into LCBA9 (CONTACC, A09_DESCST) select '01', 'Administração' where not exists (select 1 from LCBA9)", "select '1'", "Conta"},
    {"imnBalanceteContaContabilPorCentroDeCustoAgrupado", "edtCentrosDeCusto",
     "insert into LCBA9 (CONTACC, A09_DESCST) select '01', 'Administração' where not exists (select 1 from LCBA9)",
     "select min(CONTACC) from LCBA9"},
    // and so do the ledgers by cost centre
    {"imnRazaoContaPorCentroDeCusto", "memFiltro",
     "insert into LCBA9 (CONTACC, A09_DESCST) select '01', 'Administração' where not exists (select 1 from LCBA9)",
     "select min(CONTACC) from LCBA9", "Centro de custo"},
    {"imnRazaoContaContabilPorCentroDeCustoAgrupado", "memFiltro",
     "insert into LCBA9 (CONTACC, A09_DESCST) select '01', 'Administração' where not exists (select 1 from LCBA9)",
     "select min(CONTACC) from LCBA9", "Centro de custo"},
    {"imnRazaoCentroDeCustoPorConta", "memFiltro",
     "insert into LCBA9 (CONTACC, A09_DESCST) select '01', 'Administração' where not exists (select 1 from LCBA9)", "select '1'", "Conta"},
    // the monthly statement of chosen cost centres refuses to run without them
    {"immDemonstrativoPorCentroDeCustoMensal", "memFiltro",
     "insert into LCBA9 (CONTACC, A09_DESCST) select '01', 'Administração' where not exists (select 1 from LCBA9)",
     "select min(CONTACC) from LCBA9", "Centro de custo"},
    // the groupable cash flow prints a model, a new one of no lines
    {"imnFluxodeCaixaAgrupavel", "edtNumeroModelo",
     "insert into ModeloFluxo ([Descrição]) select 'Geral' where not exists (select 1 from ModeloFluxo)",
     "select min([Número]) from ModeloFluxo"},
    // and so does the one by cost centre
    {"CentrodecustoXcategoriaagrupvel1", "edtNumeroModelo",
     "insert into ModeloFluxo ([Descrição]) select 'Geral' where not exists (select 1 from ModeloFluxo)",
     "select min([Número]) from ModeloFluxo"},
    // the profitability refuses an empty group of accounts, the reconciliation an empty account
    {"imnRelatorioRentabilidade", "edtReceitas", "update PEMPRESA set UsarCentroDeCustoNaCtb = UsarCentroDeCustoNaCtb where 1 = 0",
     "select '3%'"},
    {"imnRelatorioRentabilidade", "edtDespesas", "update PEMPRESA set UsarCentroDeCustoNaCtb = UsarCentroDeCustoNaCtb where 1 = 0",
     "select '4%'"},
    {"imnRelatorioConciliacaoDeFornecedores", "edtConta",
     "update PEMPRESA set UsarCentroDeCustoNaCtb = UsarCentroDeCustoNaCtb where 1 = 0", "select '2.1.1'"},
};

// Windows that print nothing until their period is typed: each date box and its digits.
struct DataPedida {
    const char *item, *campo, *data;
};
const DataPedida kDatasPedidas[] = {
    {"imnFluxodeCaixaAgrupavel", "edtDataIni", "01032026"},
    {"imnFluxodeCaixaAgrupavel", "edtDataFim", "31032026"},
    {"CentrodecustoXcategoriaagrupvel1", "edtDataIni", "01032026"},
    {"CentrodecustoXcategoriaagrupvel1", "edtDataFim", "31032026"},
    {"imnCategoriaporQuinzena", "edtDataBase", "16032026"},
    // the works follow-up opens on no month
    {"imrAcompanhamentoDeObra", "edtMes", "01032026"},
};

// Windows that print nothing until a line of a check list is ticked: the list, ticked whole from
// its popup, and the row registered before the window opens, where a new company has none.
struct ListaPedida {
    const char *item, *lista, *registro;
};
// The direct expenses list the services of the works typed: one, of the first works.
constexpr const char *kServicoDaObra =
    "insert into Obra ([Número], Nome, Tipo) select 61, 'Escola', 'Orçamento' where not exists (select 1 from Obra); "
    "insert into [Serviço] ([Número], [Descrição], Unidade) select 9061, 'Concreto', 'm3' where not exists (select 1 from [Serviço] where [Número] = 9061); "
    "insert into [ServiçosObra] (Obra, [Código], Qtde, [Serviço]) select o.[Número], '01', 1, 9061 from Obra o "
    "where o.[Número] = (select min([Número]) from Obra) and not exists (select 1 from [ServiçosObra] where [Serviço] = 9061)";
const ListaPedida kListasPedidas[] = {
    {"imrDespesasDiretasPrevistasPelaProduaoSintetico", "clbServicos", kServicoDaObra},
    {"imrDespesasDiretasPrevistasPelaProduaoRealAnalitica", "clbServicos", kServicoDaObra},
    {"CentrodecustoXcategoriaagrupvel1", "clbCCusto",
     "insert into LCBA9 (CONTACC, A09_DESCST) select '01', 'Administração' where not exists (select 1 from LCBA9)"},
    {"CategoriaporCentrodeCusto", "clbCCusto",
     "insert into LCBA9 (CONTACC, A09_DESCST) select '01', 'Administração' where not exists (select 1 from LCBA9)"},
    {"imnConsumoPorProdutoPorCentroDeCusto", "clbCCusto",
     "insert into LCBA9 (CONTACC, A09_DESCST) select '01', 'Administração' where not exists (select 1 from LCBA9)"},
};

// Windows that print nothing until a base date and a period are typed: the operator types them,
// and the run's progress window closes by itself.
struct PeriodoPedido {
    const char *item, *campoData, *data, *rotulo, *valor, *progresso;
};
const PeriodoPedido kPeriodosPedidos[] = {
    {"RelFluxodeCaixa", "edtDatabase", "01032026", "semanas, +", "1", "Fluxo de Caixa"},
};

// Windows that open only where the company's settings allow them: the setting given just before.
struct ParametroPedido {
    const char *item, *comando;
};
const ParametroPedido kParametrosPedidos[] = {
    {"imnDiarioGeralComCentroDeCusto", "update PEMPRESA set UsarCentroDeCustoNaCtb = 'S'"},
    // the statement by cost centre opens only where the cost centres keep balances
    {"imrExtratoCentroCusto", "update PEMPRESA set UsarSaldoPorCentroCusto = 'S'"},
    {"imnCustoAtualizadoDeReposicao",
     "insert into REF (Numref, Ident, [Dimensão], e_Pneu) select 9050, 'Pneu 275/80', '275/80', 'S' where not exists (select 1 from REF where Numref = 9050)"},
    // the monthly sheet of payments prints the categories its users keep
    {"imrPGPlanilhaMensalVencimentoQuitacao",
     "insert into [Opções] (Identificador, [Opções]) values ('Categorias da planilha mensal de pagamentos', 'Despesas' + char(13) + char(10) + ' 201')"},
    {"itmPlanilhaMensalPorVencimento",
     "insert into [Opções] (Identificador, [Opções]) values ('Categorias da planilha mensal por vencimento', 'Compras' + char(13) + char(10) + ' 201')"},
};

// Windows that print nothing until a box is ticked or a line of a list chosen: the operator
// clicks the box, or opens the list and takes its first line after the empty one.
struct EscolhaPedida {
    const char *item, *controle;
};
const EscolhaPedida kEscolhasPedidas[] = {
    {"imnDistribuicaoDePneusPorMarca", "cbxTodas"},
    {"imnDistribuicaoDePneusPorDimensao", "cbxTodas"},
    {"imnDistribuicaoDePneusPorDimensaoETipo", "cbxTodas"},
    {"imnCustoAtualizadoDeReposicao", "cbxDimensao"},
};

const QStringList kNuncaVazios = {QStringLiteral("ResumodaApurao1"), QStringLiteral("ResumodeApurao1"),
                                  // the works reports worked out in the program print the works typed
                                  QStringLiteral("imrListaDeInsumos"), QStringLiteral("imrPlanilhaDeQuantidadeEprecoUnitario"),
                                  QStringLiteral("imrCurvaABCDosServios"), QStringLiteral("imrCurvaABCDosInsumos"),
                                  QStringLiteral("imrDadosEconomicos"), QStringLiteral("imrDespesasDiretasPrevistasPelaProduaoSintetico"),
                                  QStringLiteral("imrDespesasDiretasPrevistasPelaProduaoRealAnalitica"),
                                  QStringLiteral("imrCronogramaDeServicos"), QStringLiteral("imrCronogramaDeServicosAO"),
                                  QStringLiteral("imrHistogramaAO"), QStringLiteral("imrAcompanhamentoDeObra"),
                                  QStringLiteral("imrRelProdutosNaoMovimentados"),
                                  // the preventive orders' totals print their zeros
                                  QStringLiteral("imrOrdemdeServicoTotalizacoesPreventivas"),
                                  // and so do the corrective ones, and the statistics their total
                                  QStringLiteral("imrOrdemdeServicoTotalizacoesCorretivas"), QStringLiteral("imrEstatisticasOSC"),
                                  // the accounting reports print their period's totals, zero on an empty journal
                                  QStringLiteral("imDiarioGeral"), QStringLiteral("imRazao"), QStringLiteral("imBalanceteVerificacao"),
                                  QStringLiteral("imnDiarioGeralComCentroDeCusto"),
                                  QStringLiteral("imBalancoPatrimonial"),
                                  // the IRPJ and CSLL apurações print both their lines, empty or not
                                  QStringLiteral("ApuraoIRPJ1"), QStringLiteral("imrApuracaoCSLL"),
                                  // and the trial balances by person and cost centre and the DFC listing lay out their own rows
                                  QStringLiteral("imnBalancetePorCadastro"), QStringLiteral("imrBalancetePorCadastroCC"),
                                  QStringLiteral("imnBalanceteCentroDeCustoPorConta"), QStringLiteral("imnBalanceteContaPorCentroDeCusto"),
                                  QStringLiteral("imnBalanceteContaContabilPorCentroDeCustoAgrupado"), QStringLiteral("imnRelatorioDFC"),
                                  // the ledgers by cost centre, person and bank entry, the exits' ledger and the
                                  // apportionment lay out their own rows too
                                  QStringLiteral("imnRazaoCentroDeCustoPorConta"), QStringLiteral("imnRazaoContaPorCentroDeCusto"),
                                  QStringLiteral("imnRazaoContaContabilPorCentroDeCustoAgrupado"),
                                  QStringLiteral("imnRazaoContaPorCentroDeCustoECadastroAgrupado"), QStringLiteral("imnRazaoPorCadastro"),
                                  QStringLiteral("imnRelatorioDeRateioPorCentroDeCusto"), QStringLiteral("imnRazaoPorLancamentoBancario"),
                                  QStringLiteral("imnDiarioGeralPorLancamentoBancario"), QStringLiteral("imnRazaoSaidasEContratacoes"),
                                  QStringLiteral("imnRazaoSaidasEContratacoesPorCategoria"), QStringLiteral("imrRazaoNovo"),
                                  // the cash flow prints its balances, the initial one on an empty company
                                  QStringLiteral("RelFluxodeCaixa"),
                                  // and so does the groupable one, also of a model with no lines
                                  QStringLiteral("imnFluxodeCaixaAgrupavel"),
                                  // and the one by cost centre, a row of zeros for a centre with no values
                                  QStringLiteral("CentrodecustoXcategoriaagrupvel1"),
                                  // the category by cost centre prints its receipts, payments and difference
                                  QStringLiteral("CategoriaporCentrodeCusto")};

// A menu entry's caption as the operator reads it: without its "&" and its shortcut.
QString LegendaDoMenu(const QAction *a)
{
    static const QRegularExpression atalho(QStringLiteral("\\s{2,}\\S+$"));
    QString legenda = SemAtalho(a->text()).section(u'\t', 0, 0);
    legenda.remove(atalho);
    return legenda.trimmed();
}

struct ItemDeRelatorio {
    QStringList caminho;
    QString nome;
    bool habilitado;
};

// The entries shown under the menu bar's "Relatório", each with the captions that lead to it.
QList<ItemDeRelatorio> ItensDeRelatorio(QMainWindow &janela)
{
    QList<ItemDeRelatorio> itens;
    std::function<void(QMenu *, QStringList, bool)> juntar = [&](QMenu *menu, QStringList caminho, bool habilitado) {
        for (QAction *a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            QStringList aqui = caminho;
            aqui << LegendaDoMenu(a);
            if (a->menu())
                juntar(a->menu(), aqui, habilitado && a->isEnabled());
            else
                itens.push_back({aqui, a->objectName(), habilitado && a->isEnabled()});
        }
    };
    for (QAction *topo : janela.menuBar()->actions())
        if (topo->isVisible() && topo->menu() && LegendaDoMenu(topo) == QStringLiteral("Relatório"))
            juntar(topo->menu(), {}, topo->isEnabled());
    return itens;
}

int PaginasDoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {arquivo});
    if (!p.waitForFinished())
        return -1;
    const auto m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QList<TRelatorioBase *> JanelasDeRelatorio(QWidget &principal)
{
    QList<TRelatorioBase *> abertas;
    for (TRelatorioBase *j : principal.findChildren<TRelatorioBase *>())
        if (j->isVisible())
            abertas << j;
    return abertas;
}

}

class Relatorios : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        // The installation's file switches on the customers' options that show the training items.
        const QString instalacao = tmp.caminho(QStringLiteral("tessela.instalacao.ini"));
        QFile f(instalacao);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write("[Personalizacao]\nPersonalizacaoCliente09=S\nPersonalizacaoCliente10=S\n");
        f.close();
        CarregarPersonalizacao(instalacao);
        saida = tmp.caminho(QStringLiteral("pdf"));
        ASSERT_TRUE(QDir().mkpath(saida));
    }
    void TearDown() override
    {
        SuiteDoOperador::TearDown();
        CarregarPersonalizacao();
    }

    // Answers what "Exportar..." or "..." brings up: the save dialog, where the whole path is
    // typed over the proposed name and Enter, and the question of an empty report, answered
    // "Sim" (a new company has no rows yet), after which the dialog is still to come.
    void ResponderExportacao(const QString &arquivo)
    {
        respostas.Quando(
            [this, arquivo](QWidget *w) {
                if (auto *dialogo = qobject_cast<QFileDialog *>(w)) {
                    ++dialogos;
                    auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    ASSERT_TRUE(nome && nome->isVisible()) << "o diálogo não é o do programa";
                    ClicarEm(nome);
                    Tecla(Qt::Key_A, Qt::ControlModifier);
                    Digitar(arquivo);
                    Tecla(Qt::Key_Return);
                    // A name the dialog would not take must not leave the test waiting.
                    if (dialogo->isVisible()) {
                        ADD_FAILURE() << "o diálogo não aceitou " << arquivo.toStdString();
                        dialogo->reject();
                    }
                    return;
                }
                auto *caixa = qobject_cast<QMessageBox *>(w);
                if (caixa && caixa->text() == kSemRegistros) {
                    ++semRegistros;
                    ResponderExportacao(arquivo);
                    Clicar(w, QStringLiteral("Sim"));
                    return;
                }
                ADD_FAILURE() << "veio \"" << w->windowTitle().toStdString() << "\" "
                              << (caixa ? caixa->text().toStdString() : std::string()) << " em vez do diálogo";
                QTest::keyClick(w, Qt::Key_Escape);
            },
            QStringLiteral("diálogo para ") + arquivo);
    }

    void Marcar(QWidget *janela, const QString &legenda)
    {
        Clicar(janela, legenda);
        QAbstractButton *b = Botao(janela, legenda);
        EXPECT_TRUE(b && b->isChecked()) << legenda.toStdString();
    }

    // "Exportação", "Exportar relatório", "PDF", the file's name where the window keeps one,
    // and "Exportar...".
    void ExportarEmPdf(TRelatorioBase *janela, const QString &arquivo, bool vazio = true)
    {
        Aba(janela, QStringLiteral("Exportação"));
        QAbstractButton *exportar = Botao(janela, QStringLiteral("Exportar relatório"));
        ASSERT_NE(exportar, nullptr);
        if (!exportar->isChecked())
            Marcar(janela, QStringLiteral("Exportar relatório"));
        ASSERT_TRUE(exportar->isChecked());
        Marcar(janela, QStringLiteral("PDF"));
        const bool peloNome = Botao(janela, QStringLiteral("...")) != nullptr;
        if (peloNome) {
            ResponderExportacao(arquivo);
            Clicar(janela, QStringLiteral("..."));
            respostas.Concluir();
        }
        // On a new company the report is empty: its question comes before the dialog, and is
        // all that comes where the window already holds the file's name.
        if (peloNome) {
            if (vazio)
                respostas.Mensagem(kSemRegistros, QStringLiteral("Sim"));
        } else {
            ResponderExportacao(arquivo);
        }
        Clicar(janela, QStringLiteral("Exportar..."));
        respostas.Concluir();
    }

    // The system chosen on the control bar by a click on its entry, as the operator does.
    void Sistema(const QString &descricao)
    {
        QListWidget *sistemas = principal->BarraDeControleListaSistemas;
        ASSERT_NE(sistemas, nullptr);
        const auto achados = sistemas->findItems(descricao, Qt::MatchContains);
        ASSERT_FALSE(achados.isEmpty()) << descricao.toStdString();
        Ativar(sistemas);
        sistemas->scrollToItem(achados.first());
        QTest::mouseClick(sistemas->viewport(), Qt::LeftButton, Qt::NoModifier,
                          sistemas->visualItemRect(achados.first()).center());
        respostas.Concluir(0);
        ASSERT_EQ(sistemas->currentItem(), achados.first());
    }
    // A row of the operations log the works write.
    void Registro(const char *hora, const char *tipo, const QString &complemento, const char *operador)
    {
        db::Connection c;
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(QStringLiteral("insert into RegMov (Hora, Operador, Tipo, Tabela, Complemento) values ('%1', '%2', '%3', 'OBRA', '%4')")
                      .arg(QLatin1String(hora), QLatin1String(operador), QString::fromUtf8(tipo), complemento));
    }
    // The period typed into its two boxes: the day's digits selected from the start, then day,
    // month and year one after the other.
    static void DigitarPeriodo(QWidget *janela, const char *inicio, const char *fim, const QString &de, const QString &ate)
    {
        for (const auto &[nome, texto] : {std::pair{inicio, de}, std::pair{fim, ate}}) {
            auto *campo = janela->findChild<QDateEdit *>(QLatin1String(nome));
            ASSERT_NE(campo, nullptr) << nome;
            ClicarEm(campo);
            Tecla(Qt::Key_Home);
            Tecla(Qt::Key_Right, Qt::ShiftModifier);
            Tecla(Qt::Key_Right, Qt::ShiftModifier);
            Digitar(texto);
            Tecla(Qt::Key_Tab);
        }
    }
    TRelatorioBase *AbrirRelatorio(const QStringList &caminho)
    {
        const auto antes = JanelasDeRelatorio(*principal);
        Menu(*principal, QStringLiteral("Relatório"), caminho);
        TRelatorioBase *janela = nullptr;
        Esperar([&] {
            for (TRelatorioBase *j : JanelasDeRelatorio(*principal))
                if (!antes.contains(j))
                    janela = j;
            return janela != nullptr;
        });
        return janela;
    }

    QString saida;
    int dialogos = 0;
    int semRegistros = 0;
};

TEST_F(Relatorios, CadaItemHabilitadoAbreSuasOpcoesEExportaEmPdf)
{
    Iniciar();
    // the accounting reports read the chart of accounts in force
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2000-01-01', 'X.X.XX')"));
    // the fixed assets' ledgers convert by the correction index's value of their month, last month's by default
    Executar(QStringLiteral("update PEMPRESA set IndiceCorrecaoAtivo='IGP'"));
    Executar(QStringLiteral("insert into TabelasQVR..LCBA5 (A05_CODMOE, A05_DATMOE, A05_VALDIA) values ('IGP', dateadd(month, -1, getdate()), 1)"));
    EntrarNaSuite();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr);
    QListWidget *sistemas = principal->BarraDeControleListaSistemas;
    ASSERT_NE(sistemas, nullptr);
    QStringList vistos;
    for (int s = 0; s < sistemas->count(); ++s) {
        QListWidgetItem *sistema = sistemas->item(s);
        if (sistema->isHidden())
            continue;
        Ativar(sistemas);
        sistemas->scrollToItem(sistema);
        QTest::mouseClick(sistemas->viewport(), Qt::LeftButton, Qt::NoModifier, sistemas->visualItemRect(sistema).center());
        respostas.Concluir(0);
        ASSERT_EQ(sistemas->currentItem(), sistema) << sistema->text().toStdString();
        for (const ItemDeRelatorio &item : ItensDeRelatorio(*principal)) {
            if (!item.habilitado || vistos.contains(item.nome) || kSemJanelaDeOpcoes.contains(item.nome))
                continue;
            vistos << item.nome;
            SCOPED_TRACE((sistema->text() + QStringLiteral(": ") + item.caminho.join(QStringLiteral(" > "))).toStdString());
            for (const ParametroPedido &p : kParametrosPedidos)
                if (item.nome == QLatin1String(p.item))
                    ModuloDados->Empresa.execute(QString::fromUtf8(p.comando));
            for (const ListaPedida &l : kListasPedidas)
                if (item.nome == QLatin1String(l.item))
                    ModuloDados->Empresa.execute(QString::fromUtf8(l.registro));
            const auto antes = JanelasDeRelatorio(*principal);
            Menu(*principal, QStringLiteral("Relatório"), item.caminho);
            TRelatorioBase *janela = nullptr;
            Esperar([&] {
                for (TRelatorioBase *j : JanelasDeRelatorio(*principal))
                    if (!antes.contains(j))
                        janela = j;
                return janela != nullptr;
            });
            ASSERT_NE(janela, nullptr) << "nenhuma janela de opções; mostrado: "
                                       << respostas.TextosMostrados().join(u'\n').toStdString();
            QPointer<TRelatorioBase> aberta(janela);
            Ativar(janela);
            for (const LugarPedido &l : kLugaresPedidos) {
                if (item.nome != QLatin1String(l.item))
                    continue;
                QWidget *campo = janela->findChild<QLineEdit *>(QLatin1String(l.campo));
                if (!campo)
                    campo = janela->findChild<QPlainTextEdit *>(QLatin1String(l.campo));
                ASSERT_NE(campo, nullptr) << l.item;
                // its page first, as the operator turns to it
                for (QWidget *w = campo; w && w != janela; w = w->parentWidget())
                    if (auto *abas = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                        if (abas->indexOf(w) >= 0) {
                            Aba(janela, SemAtalho(abas->tabText(abas->indexOf(w))));
                            break;
                        }
                ModuloDados->Empresa.execute(QString::fromUtf8(l.registro));
                db::Dataset primeiro;
                primeiro.setConnection(&ModuloDados->Empresa);
                primeiro.setSql(QString::fromUtf8(l.primeiro));
                primeiro.open();
                const QString valor = primeiro.field(0).value().toString();
                if (l.filtro) {
                    // the search's own dialog, as the operator fills it
                    const QString rotulo = QString::fromUtf8(l.filtro);
                    respostas.Quando([rotulo, valor](QWidget *dialogo) { FiltrarPor(dialogo, rotulo, valor); });
                    Clicar(janela, QStringLiteral("Alterar filtro..."));
                    respostas.Concluir(500);
                    ASSERT_TRUE(qobject_cast<QPlainTextEdit *>(campo)->toPlainText().contains(valor))
                        << l.item << ": " << valor.toStdString() << " | " << qobject_cast<QPlainTextEdit *>(campo)->toPlainText().toStdString() << " | "
                        << respostas.TextosMostrados().join(u'\n').toStdString();
                } else {
                    auto *linha = qobject_cast<QLineEdit *>(campo);
                    ASSERT_NE(linha, nullptr) << l.item;
                    ClicarEm(linha);
                    Digitar(valor);
                    Tecla(Qt::Key_Tab);
                    ASSERT_FALSE(linha->text().trimmed().isEmpty()) << l.item;
                }
            }
            for (const DataPedida &d : kDatasPedidas)
                if (item.nome == QLatin1String(d.item))
                    DigitarData(janela, QLatin1String(d.campo), QLatin1String(d.data));
            for (const ListaPedida &l : kListasPedidas)
                if (item.nome == QLatin1String(l.item)) {
                    QWidget *lista = janela->findChild<QListWidget *>(QLatin1String(l.lista));
                    ASSERT_NE(lista, nullptr) << l.item;
                    MenuDeContexto(lista, QStringLiteral("Marcar todas"));
                }
            for (const EscolhaPedida &e : kEscolhasPedidas) {
                if (item.nome != QLatin1String(e.item))
                    continue;
                if (auto *caixa = janela->findChild<QCheckBox *>(QLatin1String(e.controle))) {
                    ClicarEm(caixa);
                    ASSERT_TRUE(caixa->isChecked()) << e.item;
                } else {
                    auto *lista = janela->findChild<QComboBox *>(QLatin1String(e.controle));
                    ASSERT_NE(lista, nullptr) << e.item;
                    ClicarEm(lista);
                    Tecla(Qt::Key_Down);
                    Tecla(Qt::Key_Return);
                    respostas.Concluir(0);
                    ASSERT_GT(lista->currentIndex(), 0) << e.item;
                }
            }
            for (const PeriodoPedido &p : kPeriodosPedidos) {
                if (item.nome != QLatin1String(p.item))
                    continue;
                DigitarData(janela, QLatin1String(p.campoData), QLatin1String(p.data));
                Preencher(janela, QString::fromUtf8(p.rotulo), QLatin1String(p.valor));
                Tecla(Qt::Key_Tab);
                respostas.Deixar(QString::fromUtf8(p.progresso));
            }
            const QString pdf = QDir(saida).filePath(item.nome + QStringLiteral(".pdf"));
            dialogos = 0;
            ExportarEmPdf(janela, pdf, !kNuncaVazios.contains(item.nome));
            EXPECT_EQ(dialogos, 1);
            ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
            EXPECT_GE(PaginasDoPdf(pdf), 1);
            // The options window closes after its export, as after printing; the operator
            // closes one that stayed.
            if (aberta && aberta->isVisible())
                Clicar(aberta, QStringLiteral("Fechar"));
            EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));
        }
    }
    // Not passed by finding nothing to open.
    ASSERT_FALSE(vistos.isEmpty());
    std::cout << "report items: " << vistos.join(u' ').toStdString() << "\n";
}

// The works' budget approvals and reversals of a typed period, both kinds as neither box is
// ticked, go to a PDF: the rows of the period's two days whole, the operator without his domain.
TEST_F(Relatorios, AprovacoesEEstornosDoPeriodoDigitadoVaoParaOPdf)
{
    Iniciar();
    EntrarNaSuite();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr);
    Registro("2026-05-04 08:00:00", "Aprovação de orçamento", QStringLiteral("Obra=12,Nome=Ponte do Rio"), "EMPRESA\\ana");
    Registro("2026-05-31 23:59:00", "Estorno aprovação de orçamento", QStringLiteral("Obra=13,Nome=Viaduto Norte"), "joao");
    Registro("2026-06-01 00:00:00", "Aprovação de orçamento", QStringLiteral("Obra=14,Nome=Fora do Periodo"), "joao");
    Sistema(QStringLiteral("Orçamento de Obras"));
    TRelatorioBase *janela = AbrirRelatorio({QStringLiteral("Aprovações e estornos...")});
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Relatorio de Aprovação e Estorno"));
    Ativar(janela);
    // The start with its four-digit year, the end with a two-digit one.
    DigitarPeriodo(janela, "edtDataInicial", "edtDataFinal", QStringLiteral("01052026"), QStringLiteral("310526"));
    EXPECT_EQ(janela->findChild<QDateEdit *>(QStringLiteral("edtDataInicial"))->date(), QDate(2026, 5, 1));
    EXPECT_EQ(janela->findChild<QDateEdit *>(QStringLiteral("edtDataFinal"))->date(), QDate(2026, 5, 31));
    const QString pdf = QDir(saida).filePath(QStringLiteral("AprovacoesEEstornos.pdf"));
    QPointer<TRelatorioBase> aberta(janela);
    ExportarEmPdf(janela, pdf, false);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Aprovação e Estorno de Obras por Usuário"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("12 - Ponte do Rio"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("13 - Viaduto Norte"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Estorno de obra")));
    EXPECT_TRUE(texto.contains(QStringLiteral("31/05/2026")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Fora do Periodo")));
    EXPECT_FALSE(texto.contains(QStringLiteral("EMPRESA\\")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ana")));
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
}

// The works' releases above the budget of a typed period go to a PDF with their input.
TEST_F(Relatorios, AutorizacoesAcimaDoOrcadoDoPeriodoDigitadoVaoParaOPdf)
{
    Iniciar();
    EntrarNaSuite();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr);
    {
        db::Connection c;
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT) values (5, 'CIM', 'Cimento Forte')"));
    }
    Registro("2026-03-31 23:59:00", "Autorização compra obra", QStringLiteral("Obra=12,Autorizador=Chefe Geral,Insumo=5,Qtde=10,Saldo=2,Valor=150.5"), "EMPRESA\\ana");
    Registro("2026-04-01 00:00:00", "Autorização compra obra", QStringLiteral("Obra=99,Autorizador=Depois,Insumo=5"), "joao");
    Sistema(QStringLiteral("Acompanhamento de Obras"));
    TRelatorioBase *janela = AbrirRelatorio({QStringLiteral("Autorizações acima do orçado...")});
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    DigitarPeriodo(janela, "edtDataInicial", "edtDataFinal", QStringLiteral("01032026"), QStringLiteral("31032026"));
    const QString pdf = QDir(saida).filePath(QStringLiteral("AutorizacoesAcimaDoOrcado.pdf"));
    QPointer<TRelatorioBase> aberta(janela);
    ExportarEmPdf(janela, pdf, false);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Autorizações de Quantidades e Valores Acima do Orçado"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CIM - Cimento Forte"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Chefe Geral")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Depois")));
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
}

// The payment authorisations and withdrawals of a typed period, both kinds as neither box is
// ticked, go to a PDF: the period's last day until 23:59, the operator without his domain.
TEST_F(Relatorios, AutorizacoesDePagamentoDoPeriodoDigitadoVaoParaOPdf)
{
    Iniciar();
    EntrarNaSuite();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr);
    {
        db::Connection c;
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, TIPO, HISTORICO, VALOR) values ('NF', 4321, 'Comum', 'Aluguel de maio', 50)"));
        const QString numint = Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toString();
        for (const auto &[hora, tipo, operador] :
             {std::tuple{"2026-05-31 23:59:00", "Autorização de pgto", "EMPRESA\\ana"}, std::tuple{"2026-05-02 08:00:00", "Desautorização de pgto", "joao"},
              std::tuple{"2026-06-01 00:00:00", "Autorização de pgto", "fora_do_periodo"}})
            c.execute(QStringLiteral("insert into RegMov (Hora, Operador, Tipo, Tabela, Complemento) values ('%1', '%2', '%3', 'DOCPAG', 'Número=%4,Parcela=%4')")
                          .arg(QLatin1String(hora), QLatin1String(operador), QString::fromUtf8(tipo), numint));
    }
    TRelatorioBase *janela = AbrirRelatorio({QStringLiteral("Autorizações/desautorizações de pagamento...")});
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Autorização e Desautorização de Pagamentos"));
    Ativar(janela);
    DigitarPeriodo(janela, "edtDataInicial", "edtDataFinal", QStringLiteral("01052026"), QStringLiteral("31052026"));
    const QString pdf = QDir(saida).filePath(QStringLiteral("AutorizacoesDePagamento.pdf"));
    QPointer<TRelatorioBase> aberta(janela);
    ExportarEmPdf(janela, pdf, false);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Autorizações/desautorizações de pagamento"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Aluguel de maio"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Desautorização")));
    EXPECT_TRUE(texto.contains(QStringLiteral("31/05/26")));
    EXPECT_FALSE(texto.contains(QStringLiteral("fora_do_periodo")));
    EXPECT_FALSE(texto.contains(QStringLiteral("EMPRESA\\")));
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
}

namespace {

// The consumption by cost centre from a month typed in its month box, month then year: the
// twelve months from it, a line of the month before left out, go to a PDF.
TEST_F(Relatorios, ConsumoDoMesDigitadoVaiParaOPdf)
{
    Iniciar();
    EntrarNaSuite();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr);
    for (const char *sql : {"insert into LCBA9 (CONTACC, A09_DESCST) values ('81', 'Almoxarifado')",
                            "insert into REF (Numref, Ident) values (8101, 'Parafuso')",
                            "insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) values "
                            "(8101, 'Saída', 7, '2026-03-10', '2026-03-10', 30, 'P'), (8102, 'Saída', 7, '2026-02-27', '2026-02-27', 999, 'P')",
                            "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CentroCustoIT) values (8101, 8101, 3, 10, '81'), (8102, 8101, 1, 999, '81')"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    Sistema(QStringLiteral("Estoque"));
    TRelatorioBase *janela = AbrirRelatorio({QStringLiteral("Consumo"), QStringLiteral("Consumo por centro de custo...")});
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    auto *mes = janela->findChild<QDateEdit *>(QStringLiteral("edtDataIni"));
    ASSERT_NE(mes, nullptr);
    ClicarEm(mes);
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Right, Qt::ShiftModifier);
    Tecla(Qt::Key_Right, Qt::ShiftModifier);
    Digitar(QStringLiteral("032026"));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(mes->date(), QDate(2026, 3, 1));
    const QString pdf = QDir(saida).filePath(QStringLiteral("ConsumoPorCentroDeCusto.pdf"));
    QPointer<TRelatorioBase> aberta(janela);
    ExportarEmPdf(janela, pdf, false);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Período de março/2026 até fevereiro/2027"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8("81 - Almoxarifado +30,00")))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("999,00"))) << "the month before";
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
}

// Purchases by product with its branch typed in the branch box: the lookup beside it names the
// branch, the place lookup lists the branch's places only, and the report goes to a PDF.
TEST_F(Relatorios, ComprasPorProdutoDaFilialDigitada)
{
    Iniciar();
    EntrarNaSuite();
    respostas.Concluir();
    ASSERT_NE(ModuloDados, nullptr);
    for (const char *sql : {"delete from FILIAL where FILIAL in ('71', '72')",
                            "insert into FILIAL (FILIAL, DESCFIL) values ('71', 'Filial Norte'), ('72', 'Filial Sul')",
                            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('711', 'Depósito Norte', '71'), ('721', 'Depósito Sul', '72')"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    Sistema(QStringLiteral("Estoque"));
    TRelatorioBase *janela = AbrirRelatorio({QStringLiteral("Compras"), QStringLiteral("Compras por produto...")});
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    auto *filial = janela->findChild<QLineEdit *>(QStringLiteral("edtFilial"));
    auto *nomeDaFilial = janela->findChild<QComboBox *>(QStringLiteral("cbxFilial"));
    auto *locais = janela->findChild<QComboBox *>(QStringLiteral("cbxLocal"));
    ASSERT_TRUE(filial && nomeDaFilial && locais);
    ClicarEm(filial);
    Digitar(QStringLiteral("71"));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeDaFilial->currentText(), QStringLiteral("Filial Norte"));
    EXPECT_NE(locais->findText(QString::fromUtf8("Depósito Norte")), -1);
    EXPECT_EQ(locais->findText(QString::fromUtf8("Depósito Sul")), -1) << "another branch's place";
    const QString pdf = QDir(saida).filePath(QStringLiteral("ComprasPorProduto.pdf"));
    QPointer<TRelatorioBase> aberta(janela);
    ExportarEmPdf(janela, pdf);   // a new company bought nothing: the empty report's question first
    EXPECT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
}

} // namespace
