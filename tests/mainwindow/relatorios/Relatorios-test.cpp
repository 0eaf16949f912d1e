// The report roads an operator takes on a real main window, by clicks and typing only: a
// listing of the menu exported to PDF through the save dialog (from the options window and
// from its preview), the file's name typed into the dialog; and every enabled item of the
// "Relatório" menus opening its options window and exporting its pages to PDF.
#include "support/JanelaConectada.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Sf/RegistroSf.h"
#include "banking/RegistroBanking.h"
#include "fleet/RegistroFleet.h"
#include "mainwindow/servicos/Menu.h"
#include "masterdata/RegistroMasterdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDir>
#include <QSpinBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <optional>

namespace {

class Relatorios : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarRelatorios();
        RegistrarMasterdata();
        RegistrarFleet();
        RegistrarBanking();
        RegistrarSf();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        JanelaConectada::TearDown();
        DesligarTodasAsPersonalizacoes();
        qputenv("HOME", home);
        config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
    }

    // Save dialogs are answered as an operator does: the name typed over the proposed one
    // and Enter. What each dialog looked like is kept.
    struct Dialogo {
        QString titulo, pasta, proposto;
        bool doPrograma = false;
        bool seta = false; // the arrow over the print road's hourglass
    };
    QList<Dialogo> dialogos;
    QString casa;
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    std::optional<ui::ScopedModalRunner> respostas;
    QStringList outras;
    QString aDigitar;

    // A new user without a documents folder: the dialog starts at home, not where the program
    // was started from; what the operator types is a name there.
    void responderDigitando()
    {
        casa = tmp.caminho(QStringLiteral("casa"));
        ASSERT_TRUE(QDir().mkpath(casa));
        qputenv("HOME", casa.toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        respostas.emplace([this](QWidget *w) {
            auto *dialogo = qobject_cast<QFileDialog *>(w);
            if (!dialogo) {
                outras << QString::fromLatin1(w->metaObject()->className());
                return int(ui::ModalResult::Cancel);
            }
            QTimer::singleShot(0, dialogo, [this, dialogo] {
                auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                Dialogo visto{dialogo->windowTitle(), dialogo->directory().absolutePath(), nome ? nome->text() : QString(),
                              dialogo->testOption(QFileDialog::DontUseNativeDialog) && nome && nome->isVisible(),
                              !QGuiApplication::overrideCursor()
                                  || QGuiApplication::overrideCursor()->shape() == Qt::ArrowCursor};
                dialogos << visto;
                if (!visto.doPrograma) {
                    dialogo->reject();
                    return;
                }
                // As on a screen: the dialog active and its name box focused, or the dialog's
                // own completion keeps every folder the typing went through selected.
                QApplication::setActiveWindow(dialogo);
                nome->setFocus();
                QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(nome, aDigitar);
                QTest::keyClick(nome, Qt::Key_Return);
                // A name the dialog would not take must not leave the test waiting.
                if (dialogo->isVisible())
                    dialogo->reject();
            });
            return dialogo->exec();
        });
    }

    static void clicar(QAbstractButton *botao)
    {
        ASSERT_TRUE(botao->isVisible() && botao->isEnabled()) << botao->objectName().toStdString();
        QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(6, botao->height() / 2));
    }
    static void abrirAba(QTabWidget *abas, QWidget *pagina)
    {
        QTabBar *barra = abas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
        ASSERT_EQ(abas->currentWidget(), pagina);
    }

    // "Exportar relatório", "PDF", then "Exportar..." (with the file's name asked first where
    // the window keeps one of its own); `nome` is what the operator types in the dialog.
    void exportarEmPdf(TRelatorioBase &janela, const QString &nome)
    {
        aDigitar = nome;
        abrirAba(janela.pgcInfo, janela.pgnExportacao);
        if (!janela.cbxExportar->isChecked())
            clicar(janela.cbxExportar);
        clicar(janela.rbtPDF);
        if (janela.btnArquivoExportacao->isVisible())
            clicar(janela.btnArquivoExportacao);
        ASSERT_EQ(janela.btnImprimir->text(), QStringLiteral("Exportar..."));
        clicar(janela.btnImprimir);
    }

    static QString textoDoPdf(const QString &arquivo)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        return p.waitForFinished() ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }
    static int paginasDoPdf(const QString &arquivo)
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {arquivo});
        if (!p.waitForFinished())
            return -1;
        const auto m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    // The items shown under the "Relatório" menu of the system shown.
    QList<QAction *> itensDeRelatorio() const
    {
        QList<QAction *> itens;
        std::function<void(QMenu *)> juntar = [&](QMenu *menu) {
            for (QAction *a : menu->actions()) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                if (a->menu())
                    juntar(a->menu());
                else
                    itens << a;
            }
        };
        for (QAction *topo : janela->menuBar()->actions())
            if (topo->isVisible() && topo->menu() && topo->text().remove(u'&') == QStringLiteral("Relatório"))
                juntar(topo->menu());
        return itens;
    }
};

TEST_F(Relatorios, ListagemDeCategoriasExportadaEmPdfPeloDialogo)
{
    executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, Inativo) values "
                            "('101', 'Aluguel', 'N'), ('102', 'Energia elétrica', 'N'), ('201', 'Vendas à vista', 'N')"));
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    responderDigitando();

    // A name typed alone goes home without its extension; a whole path elsewhere is kept as
    // typed, its extension in any case.
    const QString outra = tmp.caminho(QStringLiteral("escolhida"));
    ASSERT_TRUE(QDir().mkpath(outra));
    struct Caminho {
        QString digitado;
        bool pelaPrevia;
        const char *titulo;
        QString arquivo;
    };
    const Caminho caminhos[] = {
        {QStringLiteral("categorias"), false, "Nome do arquivo a ser gerado", QDir(casa).filePath(QStringLiteral("categorias.pdf"))},
        {QStringLiteral("categorias-previa"), true, "Salvar relatório emitido",
         QDir(casa).filePath(QStringLiteral("categorias-previa.pdf"))},
        {QDir(outra).filePath(QStringLiteral("Categorias.PDF")), false, "Nome do arquivo a ser gerado",
         QDir(outra).filePath(QStringLiteral("Categorias.PDF"))},
    };
    for (const Caminho &c : caminhos) {
        SCOPED_TRACE(c.digitado.toStdString());
        auto *janela = peloMenu<TRelatorioBase>("TabelaCategoriaListagem");
        ASSERT_NE(janela, nullptr);
        std::unique_ptr<TRelatorioBase> dono(janela);
        dialogos.clear();
        aDigitar = c.digitado;
        if (c.pelaPrevia) {
            clicar(janela->btnVisualizar);
            TVisualizacaoDeRelatorio *previa = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible())
                    previa = v;
            for (auto *v : janela->window()->findChildren<TVisualizacaoDeRelatorio *>())
                if (v->isVisible())
                    previa = v;
            ASSERT_NE(previa, nullptr) << mostrado().toStdString();
            clicar(previa->btnSalvar);
            previa->close();
        } else {
            exportarEmPdf(*janela, aDigitar);
            // The options window closes after its export, as after printing.
            EXPECT_FALSE(janela->isVisible());
        }
        ASSERT_EQ(dialogos.size(), 1) << outras.join(u' ').toStdString();
        EXPECT_TRUE(dialogos[0].doPrograma);
        EXPECT_TRUE(dialogos[0].seta);
        EXPECT_EQ(dialogos[0].titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(dialogos[0].pasta, casa);
        EXPECT_EQ(dialogos[0].proposto, QStringLiteral("Categoria  Listagem"));
        const QString &pdf = c.arquivo;
        ASSERT_TRUE(QFile::exists(pdf)) << mostrado().toStdString();
        const QString texto = textoDoPdf(pdf);
        for (const char *linha : {"Categoria: Listagem", "101 .*Aluguel", "102 .*Energia elétrica", "201 .*Vendas à vista"})
            EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << texto.toStdString();
        EXPECT_TRUE(presenter.texts().isEmpty()) << mostrado().toStdString();
    }
}

TEST_F(Relatorios, CadaItemHabilitadoDeRelatorioExportaSuasPaginasEmPdf)
{
    // The training items are shown with the customisations of their customers.
    DefinirPersonalizacaoCliente(9, true);
    DefinirPersonalizacaoCliente(10, true);
    // the forecasts' report is on the menu where the company uses forecasts
    executar(QString::fromUtf8("update PARFN set [UsarPrevisão]='S'"));
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    responderDigitando();
    // On a new company a report has no rows yet: the operator prints it all the same.
    presenter.responder = [](const ui::Message &m) -> std::optional<ui::ModalResult> {
        if (m.text == QStringLiteral("Nenhum registro foi selecionado. Continuar ?"))
            return ui::ModalResult::Yes;
        return std::nullopt;
    };
    QStringList vistos;
    for (const QString &sistema : std::as_const(janela->Sistemas)) {
        const QString codigo = sistema.section(u'=', 0, 0);
        if (codigo.isEmpty())
            continue;
        janela->SelecionarSistema(codigo);
        for (QAction *item : itensDeRelatorio()) {
            const QString nome = item->objectName();
            // The administrator has every item whose window is built; the others wait for
            // theirs, switched off.
            EXPECT_EQ(item->isEnabled(), AcaoDoMenuRegistrada(nome)) << codigo.toStdString() << " " << nome.toStdString();
            if (!item->isEnabled() || vistos.contains(nome))
                continue;
            vistos << nome;
            SCOPED_TRACE(nome.toStdString());
            // the journal by cost centre opens only where the company's accounting uses them
            if (nome == QStringLiteral("imnDiarioGeralComCentroDeCusto"))
                executar(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb = 'S'"));
            // the statement by cost centre opens only where the cost centres keep balances
            if (nome == QStringLiteral("imrExtratoCentroCusto"))
                executar(QStringLiteral("update PEMPRESA set UsarSaldoPorCentroCusto = 'S'"));
            // the groupable flows' models are edited among the reports that use them
            if (nome == QStringLiteral("imnModeloFluxoAgrupavel")) {
                std::unique_ptr<TEdicaoBase> editor(peloMenu<TEdicaoBase>(nome.toLatin1().constData()));
                EXPECT_NE(editor, nullptr);
                continue;
            }
            // the process windows are query windows written to a workbook, not reports
            if (nome == QStringLiteral("imrExtratoDeProcessos") || nome == QStringLiteral("imrProcessosPorCentroDeCusto")
                || nome == QStringLiteral("imrProcessosPorCategoria")) {
                std::unique_ptr<TJanela> consulta(peloMenu<TJanela>(nome.toLatin1().constData()));
                EXPECT_NE(consulta, nullptr);
                continue;
            }
            // the groupable flow by cost centre and the category by cost centre list the
            // company's centres when they open
            if (nome == QStringLiteral("CentrodecustoXcategoriaagrupvel1") || nome == QStringLiteral("CategoriaporCentrodeCusto")
                || nome == QStringLiteral("imnConsumoPorProdutoPorCentroDeCusto"))
                executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) select '01', 'Administração' "
                                           "where not exists (select 1 from LCBA9)"));
            // the tyres' replacement cost is of one size of tyre product
            if (nome == QStringLiteral("imnCustoAtualizadoDeReposicao"))
                executar(QString::fromUtf8("insert into REF (Numref, Ident, [Dimensão], e_Pneu) select 9050, 'Pneu 275/80', '275/80', 'S' "
                                           "where not exists (select 1 from REF where Numref = 9050)"));
            auto *janelaDoRelatorio = peloMenu<TRelatorioBase>(nome.toLatin1().constData());
            ASSERT_NE(janelaDoRelatorio, nullptr);
            std::unique_ptr<TRelatorioBase> dono(janelaDoRelatorio);
            dialogos.clear();
            // the tyre distributions count the situations ticked, the replacement cost a size
            if (auto *todas = janelaDoRelatorio->findChild<QCheckBox *>(QStringLiteral("cbxTodas")))
                todas->setChecked(true);
            if (auto *veiculo = janelaDoRelatorio->findChild<QLineEdit *>(QStringLiteral("edtVeiculo")))
                veiculo->setText(QStringLiteral("1"));
            if (auto *dimensao = janelaDoRelatorio->findChild<QComboBox *>(QStringLiteral("cbxDimensao")))
                dimensao->setCurrentIndex(dimensao->count() > 1 ? 1 : 0);
            // the cash flow prints nothing until its base date and a period are given
            if (auto *base = janelaDoRelatorio->findChild<QDateEdit *>(QStringLiteral("edtDatabase"))) {
                base->setDate(QDate(2026, 3, 1));
                if (auto *semanas = janelaDoRelatorio->findChild<QSpinBox *>(QStringLiteral("edtSemanas")))
                    semanas->setValue(1);
            }
            // the groupable flow prints a model over a period: a new model of no lines
            if (auto *modelo = janelaDoRelatorio->findChild<QLineEdit *>(QStringLiteral("edtNumeroModelo"))) {
                executar(QString::fromUtf8("insert into ModeloFluxo ([Descrição]) select 'Geral' where not exists (select 1 from ModeloFluxo)"));
                modelo->setText(valor(QString::fromUtf8("select min([Número]) from ModeloFluxo")).toString());
                for (const char *data : {"edtDataIni", "edtDataFim"})
                    if (auto *d = janelaDoRelatorio->findChild<QDateEdit *>(QLatin1String(data)))
                        d->setDate(QDate(2026, 3, 1));
            }
            // and prints the centres checked
            if (auto *centros = janelaDoRelatorio->findChild<QListWidget *>(QStringLiteral("clbCCusto")))
                for (int i = 0; i < centros->count(); ++i)
                    centros->item(i)->setCheckState(Qt::Checked);
            // the category by cost centre prints an origin and a situation ticked
            if (nome == QStringLiteral("CategoriaporCentrodeCusto"))
                for (const char *marca : {"ckbReceber", "ckbQuitados"})
                    if (auto *c = janelaDoRelatorio->findChild<QCheckBox *>(QLatin1String(marca)))
                        c->setChecked(true);
            // the corrective statistics and the corrective orders by equipment are of one branch
            if (nome == QStringLiteral("imrEstatisticasOSC") || nome == QStringLiteral("imrRelatorioConsultaOSCPorEquipamento")
                || nome == QStringLiteral("imnListagemVeiculosFaltandoPneu"))
                if (auto *filial = janelaDoRelatorio->findChild<QLineEdit *>(QStringLiteral("edtFilial"))) {
                    executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) select '71', 'Filial Norte' where not exists (select 1 from FILIAL)"));
                    filial->setText(valor(QStringLiteral("select min(FILIAL) from FILIAL")).toString());
                }
            // the monthly sheet of payments prints the categories its users keep
            if (nome == QStringLiteral("imrPGPlanilhaMensalVencimentoQuitacao"))
                ModuloDados->GravarOpcoes(QString::fromUtf8("Categorias da planilha mensal de pagamentos"), {QStringLiteral("Despesas"), QStringLiteral(" 201")});
            if (nome == QStringLiteral("itmPlanilhaMensalPorVencimento"))
                ModuloDados->GravarOpcoes(QString::fromUtf8("Categorias da planilha mensal por vencimento"), {QStringLiteral("Compras"), QStringLiteral(" 201")});
            // the daily evolution by account prints the account typed
            if (auto *conta = janelaDoRelatorio->findChild<QLineEdit *>(QStringLiteral("edtConta")); conta && nome == QStringLiteral("EvolucaoDiariaPorContaCorrente"))
                conta->setText(QStringLiteral("1"));
            // the fortnights need their base date, the profitability its two groups of accounts
            // and the reconciliation its account
            if (auto *base = janelaDoRelatorio->findChild<QDateEdit *>(QStringLiteral("edtDataBase")))
                base->setDate(QDate(2026, 3, 16));
            for (const auto &[campo, texto] : {std::pair{"edtReceitas", "3%"}, std::pair{"edtDespesas", "4%"}})
                if (auto *grupo = janelaDoRelatorio->findChild<QLineEdit *>(QLatin1String(campo)))
                    grupo->setText(QLatin1String(texto));
            if (auto *conta = janelaDoRelatorio->findChild<QLineEdit *>(QStringLiteral("edtConta"));
                conta && nome == QStringLiteral("imnRelatorioConciliacaoDeFornecedores"))
                conta->setText(QStringLiteral("2.1.1"));
            exportarEmPdf(*janelaDoRelatorio, nome);
            const QString pdf = QDir(casa).filePath(nome + QStringLiteral(".pdf"));
            ASSERT_EQ(dialogos.size(), 1) << outras.join(u' ').toStdString();
            EXPECT_TRUE(dialogos[0].doPrograma);
            ASSERT_TRUE(QFile::exists(pdf)) << mostrado().toStdString();
            EXPECT_GE(paginasDoPdf(pdf), 1);
            for (const auto &m : presenter.shown)
                EXPECT_EQ(m.message.text, QStringLiteral("Nenhum registro foi selecionado. Continuar ?"));
            presenter.shown.clear();
        }
    }
    // Not passed by finding nothing to open.
    EXPECT_FALSE(vistos.isEmpty());
    std::cout << "report items: " << vistos.join(u' ').toStdString() << "\n";
}


// The financial listings of the document, fatura, cancellation and discount menus, outside the
// "Relatório" menus, open from their items and export their pages as the others do.
TEST_F(Relatorios, ListagensFinanceirasForaDosRelatoriosExportamEmPdf)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    responderDigitando();
    presenter.responder = [](const ui::Message &m) -> std::optional<ui::ModalResult> {
        if (m.text == QStringLiteral("Nenhum registro foi selecionado. Continuar ?"))
            return ui::ModalResult::Yes;
        return std::nullopt;
    };
    for (const char *nome : {"CadastroReceberListagem", "CadastroPagarListagem", "FaturaReceberListagem", "FaturaPagarListagem",
                             "imRelCancelamentoReceber", "imRelCancelamentoPagar", "immRelatorioTitulosEstornados"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<TRelatorioBase> relatorio(peloMenu<TRelatorioBase>(nome));
        ASSERT_NE(relatorio, nullptr);
        dialogos.clear();
        exportarEmPdf(*relatorio, QLatin1String(nome));
        const QString pdf = QDir(casa).filePath(QLatin1String(nome) + QStringLiteral(".pdf"));
        ASSERT_EQ(dialogos.size(), 1) << outras.join(u' ').toStdString();
        ASSERT_TRUE(QFile::exists(pdf)) << mostrado().toStdString();
        EXPECT_GE(paginasDoPdf(pdf), 1);
    }
}

}
