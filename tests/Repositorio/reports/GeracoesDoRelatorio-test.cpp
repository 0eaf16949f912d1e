// The roads every report window takes, on the three generations alike.
#include "Produtos.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/report/Printing.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Storage.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using namespace produtos;

// Drives report windows through storing options, previewing, printing, e-mailing and filtering,
// and repeats each test for three window classes. Tests fill in the window's controls, start a run
// by a click or a direct call, and then look at the messages kept by presenter, the values
// recorded by the product report and the data form. Small subclasses override single steps of the
// run to make it fail or to open its query themselves. Registry values, the log settings and the
// printer source outlive a window, so tests use separate names or put the settings back.
template <class J> class RelatorioDasGeracoes : public Relatorio {};
using Geracoes = ::testing::Types<TRelatorioFrp, TRelatorioFrp3, TRelatorioFrp4>;
// TypeParam stands for one class of the list in each run. Fixture members are reached through
// this-> because the base class depends on that type.
TYPED_TEST_SUITE(RelatorioDasGeracoes, Geracoes);

TYPED_TEST(RelatorioDasGeracoes, OpcoesGuardadasPorRelatorio)
{
    // The registry outlives the test: each generation keeps its own names.
    auto abrir = [](const QString &nome) {
        auto j = std::make_unique<TypeParam>(nullptr, false);
        // The object name identifies the stored options, so it must be set before
        // RestaurarMemorias. The suffix keeps the three classes from reading one another's values.
        j->setObjectName(nome + QString::fromLatin1(j->Geracao.Nome));
        j->Campos.setSql(kSql);
        j->Campos.open();
        j->Inicializar();
        // Comes after Inicializar, so that stored options replace the initial ones.
        j->RestaurarMemorias();
        return j;
    };
    {
        // The first window starts with nothing stored, changes options and saves them. The block
        // destroys it, so the next window can get the values only from storage.
        auto j = abrir(QStringLiteral("RelatorioDeProdutos"));
        EXPECT_EQ(j->memFiltro->toPlainText(), TextoSemFiltro);
        j->cbxEmpresa->setChecked(true);
        j->rbtCabecalho->setChecked(true);
        j->pplSepInfoCab->setValue(7);
        j->memFiltro->setPlainText(QStringLiteral("Nome: A"));
        j->rbtTexto->setChecked(true);
        j->edtExportacao->setText(QStringLiteral("saida.txt"));
        j->edtTitulo->setPlainText(QStringLiteral("Produtos\nem estoque"));
        // The second field, Preco, is marked descending through its text and then checked. Having
        // both changes lets the next block verify the order, the direction and the check mark.
        QListWidgetItem *preco = j->clbCampos->item(1);
        preco->setText(QStringLiteral("Descendente por Preco"));
        preco->setCheckState(Qt::Checked);
        // Typing a model name is enough to tick cbxUsarModelo, as the next check shows.
        j->edtModelo->setEditText(QStringLiteral("Padrão"));
        EXPECT_TRUE(j->cbxUsarModelo->isChecked());
        j->GravarMemorias();
        j->MemoriaSavePlacement();
    }
    {
        // A new window with the same object name must show the options saved by the first.
        auto j = abrir(QStringLiteral("RelatorioDeProdutos"));
        EXPECT_TRUE(j->cbxEmpresa->isChecked());
        EXPECT_TRUE(j->rbtCabecalho->isChecked());
        EXPECT_EQ(j->pplSepInfoCab->value(), 7);
        EXPECT_EQ(j->memFiltro->toPlainText(), QStringLiteral("Nome: A"));
        EXPECT_TRUE(j->rbtTexto->isChecked());
        EXPECT_EQ(j->edtExportacao->text(), QStringLiteral("saida.txt"));
        EXPECT_EQ(j->edtTitulo->toPlainText(), QStringLiteral("Produtos\nem estoque"));
        // The stored order comes back first, with its descending mark, checked.
        EXPECT_EQ(j->clbCampos->item(0)->text(), QStringLiteral("Descendente por Preco"));
        EXPECT_EQ(j->clbCampos->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(j->clbCampos->item(1)->checkState(), Qt::Unchecked);
        EXPECT_EQ(j->edtModelo->currentText(), QStringLiteral("Padrão"));
        EXPECT_TRUE(j->cbxUsarModelo->isChecked());
        // Every stored option comes back as written: saving the reopened window again
        // writes the same values under the same names.
        const settings::FormStorage &m = j->Memoria;
        // Collects what is stored under the window's properties. A property is read as plain text
        // if its value exists, otherwise as a list of lines. The default list "?" marks an absent
        // list, so a property with nothing stored is left out instead of appearing as empty.
        auto valores = [&m] {
            QMap<QString, QString> v;
            for (const QString &p : m.storedProperties()) {
                if (m.storage()->valueExists(m.propertyPath(p)))
                    v[p] = m.readText(p);
                else if (const QStringList linhas = m.readStrings(p, {QStringLiteral("?")}); linhas != QStringList{"?"})
                    v[p] = linhas.join(u'\n');
            }
            return v;
        };
        const auto antes = valores();
        // Pins the number of stored options, which also keeps the comparison below from passing on
        // two empty maps. Adding or removing a stored option means changing this number; the
        // failure message lists the names found.
        EXPECT_EQ(antes.size(), 38) << QStringList(antes.keys()).join(u' ').toStdString();
        j->GravarMemorias();
        EXPECT_EQ(valores(), antes);
    }
    {
        // A different report name finds nothing stored and shows the defaults: information in the
        // footer, PDF as the export type, no filter and no model.
        auto j = abrir(QStringLiteral("OutroRelatorio"));
        EXPECT_FALSE(j->cbxEmpresa->isChecked());
        EXPECT_TRUE(j->rbtRodape->isChecked());
        EXPECT_EQ(j->memFiltro->toPlainText(), TextoSemFiltro);
        EXPECT_TRUE(j->rbtPDF->isChecked());
        EXPECT_EQ(j->edtModelo->currentText(), QString());
    }
}

TYPED_TEST(RelatorioDasGeracoes, EnvioPorEmailAnexaUmArquivoTemporarioDoTipoEscolhido)
{
    auto *janela = new TRelatorioDeProdutos<TypeParam>;
    // The guard becomes null if the run frees the window, so the test can check that before
    // touching it again.
    QPointer<TRelatorioDeProdutos<TypeParam>> viva(janela);
    janela->cbxExportar->setChecked(true);
    janela->cbxEmail->setChecked(true);
    EXPECT_TRUE(janela->btnImprimir->isEnabled()); // no file name needed
    EXPECT_FALSE(janela->edtExportacao->isEnabled());
    janela->rbtJPEG->setChecked(true);
    janela->memFiltro->setPlainText(QStringLiteral("Nome: Ana"));
    janela->btnImprimir->click();
    ASSERT_TRUE(viva);
    // The product report records four texts when the e-mail is sent. Checking the size first keeps
    // the indexes below valid, and a failure prints the messages shown.
    ASSERT_EQ(janela->email.size(), 4) << this->presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(janela->email[0], QStringLiteral("Produtos"));
    // The e-mail body joins the order and the filter; with no field checked the order reads "Ordem
    // natural".
    EXPECT_EQ(janela->email[1], QStringLiteral("Ordem natural\nNome: Ana"));
    EXPECT_TRUE(janela->email[2].endsWith(QStringLiteral(".jpg"))) << janela->email[2].toStdString();
    // Recorded while the e-mail was being sent: the attachment existed at that moment, although it
    // is gone by the time the click returns.
    EXPECT_EQ(janela->email[3], QStringLiteral("existe"));
    EXPECT_FALSE(QFile::exists(janela->email[2])); // removed after the road
    // Sending by e-mail is not printing, so neither the step before a print nor the one after it
    // is recorded.
    EXPECT_EQ(janela->antes, 0);
    EXPECT_TRUE(janela->depois.isEmpty());
    delete janela;
}

TYPED_TEST(RelatorioDasGeracoes, NenhumRegistroPerguntaEParaEmSilencio)
{
    TRelatorioDeProdutos<TypeParam> janela;
    janela.memFiltro->setPlainText(QStringLiteral("Nome: Ninguém"));
    // Answers the coming question with No; the filter matches no product, so the question is
    // certain to be asked.
    this->presenter.answers = {ui::ModalResult::No};
    // Called directly, Visualizar lets EAbort through to the caller. The click handler, tested
    // further down, ends quietly instead.
    EXPECT_THROW(janela.Visualizar(), EAbort);
    ASSERT_EQ(this->presenter.shown.size(), 1u);
    EXPECT_EQ(this->presenter.shown[0].message.text, QStringLiteral("Nenhum registro foi selecionado. Continuar ?"));
    EXPECT_EQ(this->presenter.shown[0].message.defaultButton, ui::ModalResult::No);
    // The refused run must leave no data form registered, and asking for one is then an error.
    EXPECT_THROW(janela.ObterTelaDeVisualizacao(), EErro);
    this->presenter.answers = {ui::ModalResult::Yes};
    // Answering Yes goes on with an empty result. The caller owns the returned form, hence the
    // unique_ptr.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    // Even without rows a first page is prepared, and it carries the title.
    const report::PreparedPage &p = tela->Preparado().pages[0];
    EXPECT_EQ(textos(p, QStringLiteral("titTitulo")), QStringList{"Produtos"});
    EXPECT_NE(tela->Campos.sqlText().indexOf(QStringLiteral(" WHERE (")), -1) << tela->Campos.sqlText().toStdString();
}

// The print road tells the report whether anything was printed: a cancelled dialog and a
// job that cannot start are not.
TYPED_TEST(RelatorioDasGeracoes, ImpressaoCanceladaOuQueFalhaAvisaQueNaoImprimiu)
{
    // Describes one failed print: the printers in the catalogue, whether the print dialog is used
    // and the message expected. A null erro means that nothing may be shown.
    struct Caso {
        const char *nome;
        QStringList impressoras;
        bool comDialogo;
        const char *erro;
    };
    const Caso casos[] = {
        {"diálogo cancelado", {}, true, nullptr},
        {"impressora que não existe", {QStringLiteral("Fantasma")}, false, "Impressora \"Fantasma\" não encontrada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Replaces the list of printers for this case and keeps the former source. The first
        // printer is the default, so the second case has "Fantasma" as its default and the first
        // case has none.
        const auto catalogo = report::setPrinterCatalogSource(
            [&] { return report::PrinterCatalog{c.impressoras, c.impressoras.value(0)}; });
        int dialogos = 0;
        // Takes the place of modal runs: it rejects each window and counts those that are print
        // dialogs. The count shows later that the dialog appeared only in the case that asks for
        // it.
        ui::ScopedModalRunner cancelar([&](QWidget *w) {
            dialogos += qobject_cast<QPrintDialog *>(w) != nullptr;
            return int(QDialog::Rejected);
        });
        // The presenter is shared by both cases, so messages from the first must not be counted in
        // the second.
        this->presenter.shown.clear();
        auto *janela = new TRelatorioDeProdutos<TypeParam>;
        QPointer<TRelatorioDeProdutos<TypeParam>> viva(janela);
        janela->ImprimirComDialogo = c.comDialogo;
        janela->btnImprimir->click();
        // Restored before the checks, because a failed ASSERT leaves the test at once and would
        // keep the changed list in place for later tests.
        report::setPrinterCatalogSource(catalogo);
        EXPECT_EQ(dialogos, c.comDialogo ? 1 : 0);
        EXPECT_EQ(this->presenter.texts(), c.erro ? QStringList{QString::fromUtf8(c.erro)} : QStringList{});
        ASSERT_TRUE(viva);
        // The step before printing has already run when the print fails, and the step after it
        // still runs, exactly once and with false. A report that prepares something in the first
        // can therefore undo it in the second.
        EXPECT_EQ(janela->antes, 1);
        EXPECT_EQ(janela->depois, QList<bool>{false});
        EXPECT_THROW(janela->ObterTelaDeVisualizacao(), EErro); // the data form went with the run
        delete janela;
    }
}

// A report window whose attachment export fails after it began writing the file.
template <class Base> class TRelatorioQueFalhaNoAnexo : public TRelatorioDeProdutos<Base> {
public:
    using TRelatorioDeProdutos<Base>::TRelatorioDeProdutos;
    // Keeps the path, which the test needs after the exception to check that the file is gone.
    QString anexo;
    void ExportarAnexo(const QString &arquivo, TTipoExportacao) override
    {
        anexo = arquivo;
        // A local object, so the exception below closes the file while leaving this method, before
        // the caller can remove it.
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly))
            f.write("%PDF-1.4 pela metade");
        throw EErro(QStringLiteral("Disco cheio"));
    }
};

TYPED_TEST(RelatorioDasGeracoes, AnexoDoEmailNaPastaPrivadaApagadoMesmoQuandoAExportacaoFalha)
{
    const QString privada = ObterPastaTempQVR();
    // An empty path would make QDir mean the current directory, and the folder comparisons below
    // would then test the wrong place.
    ASSERT_FALSE(privada.isEmpty());
    {
        TRelatorioDeProdutos<TypeParam> janela;
        janela.cbxExportar->setChecked(true);
        janela.cbxEmail->setChecked(true);
        // Calls the handler directly. This first window exports normally and shows that the
        // attachment goes into the private folder and is removed after sending.
        janela.btnImprimirClick(false);
        ASSERT_EQ(janela.email.size(), 4) << this->presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(QFileInfo(janela.email[2]).absolutePath(), QDir(privada).absolutePath());
        EXPECT_EQ(janela.email[3], QStringLiteral("existe"));
        EXPECT_FALSE(QFile::exists(janela.email[2]));
    }
    TRelatorioQueFalhaNoAnexo<TypeParam> janela;
    janela.cbxExportar->setChecked(true);
    janela.cbxEmail->setChecked(true);
    janela.btnImprimirClick(false);
    // The error is shown once, and the call returns without throwing.
    EXPECT_EQ(this->presenter.texts().filter(QStringLiteral("Disco cheio")).size(), 1) << this->presenter.texts().join(u'\n').toStdString();
    // A recorded path proves that the export step was reached. Otherwise the missing file checked
    // below would prove nothing.
    ASSERT_FALSE(janela.anexo.isEmpty());
    EXPECT_EQ(QFileInfo(janela.anexo).absolutePath(), QDir(privada).absolutePath());
    // The partly written file must be removed too, and no e-mail may be recorded for it.
    EXPECT_FALSE(QFile::exists(janela.anexo));
    EXPECT_TRUE(janela.email.isEmpty());
    EXPECT_TRUE(janela.depois.isEmpty()); // an export is no print
}

// A report that opens its main query itself, with its own parameter, marked Tag -1.
template <class Base> class TRelatorioComConsultaPropria : public TRelatorioDeProdutos<Base> {
public:
    using TRelatorioDeProdutos<Base>::TRelatorioDeProdutos;
    int aberturas = 0;
    // Marks the query and attaches the counter before PassarParametros opens it, so that the
    // opening is counted.
    void PrepararTelaDeVisualizacao() override
    {
        db::Dataset &q = this->ObterQueryPrincipal();
        q.setTag(-1);
        q.afterOpen.chain([this](db::Dataset &) { ++aberturas; });
    }
    void PassarParametros() override
    {
        db::Dataset &q = this->ObterQueryPrincipal();
        // Replaces the statement with one that matches no product, which would normally lead to
        // the question about an empty result.
        q.setSql(QStringLiteral("SELECT Nome, Preco, Quantidade FROM Produto WHERE Quantidade > 99"));
        q.open();
    }
};

TYPED_TEST(RelatorioDasGeracoes, QueryPrincipalComTagMenosUmNuncaEReaberta)
{
    TRelatorioComConsultaPropria<TypeParam> janela;
    // Declared after the window, so the form and its query are destroyed first. The handler
    // attached to the query points to the window and must not outlive it.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    // Empty, yet no question: the report answers for it.
    EXPECT_TRUE(this->presenter.shown.empty()) << this->presenter.texts().join(u'\n').toStdString();
    // One opening is the report's own; a second would mean that the run had opened the query
    // again.
    EXPECT_EQ(janela.aberturas, 1);
    EXPECT_TRUE(tela->Campos.isActive());
    // Confirms that the result really was empty, so the question was left out because of the tag
    // and not because rows were found.
    EXPECT_TRUE(tela->Campos.isEmpty());
}

TYPED_TEST(RelatorioDasGeracoes, NaoAoNenhumRegistroTerminaEmSilencioELiberaATela)
{
    TRelatorioDeProdutos<TypeParam> janela;
    janela.memFiltro->setPlainText(QStringLiteral("Nome: Ninguém"));
    int telas = 0;
    // Taken after the window was created, so that the window itself does not count as a
    // difference.
    const auto antes = QApplication::topLevelWidgets().size();
    this->presenter.answers = {ui::ModalResult::No};
    janela.btnVisualizarClick();
    // Counted before the deferred deletions are processed: the data form must be gone as soon as
    // the handler returns.
    for (QWidget *w : QApplication::topLevelWidgets())
        telas += qobject_cast<TVisualizacaoDeRelatorio *>(w) != nullptr;
    // Runs the pending deleteLater calls, as no event loop does it here. The total compared below
    // is then free of widgets still waiting to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(this->presenter.texts(), QStringList{"Nenhum registro foi selecionado. Continuar ?"});
    EXPECT_EQ(telas, 0);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), antes);
    EXPECT_THROW(janela.ObterTelaDeVisualizacao(), EErro);
}

// A report whose build fails: the error is shown, the log block is closed all the same.
template <class Base> class TRelatorioQueFalha : public TRelatorioDeProdutos<Base> {
public:
    using TRelatorioDeProdutos<Base>::TRelatorioDeProdutos;
    // Fails while the report is being built, a step that both preview and print go through.
    void AoMontarSemModelo() override { throw EErro(QStringLiteral("Coluna sumiu")); }
};

TYPED_TEST(RelatorioDasGeracoes, BlocosDoLogFechamMesmoDepoisDeErros)
{
    // The log settings live in the registry and take effect through ReiniciarLog, so they are
    // written before it is called.
    Registro.GravarBooleano(QStringLiteral("HabilitarLogQVR"), true);
    Registro.GravarTexto(QStringLiteral("PastaLogQVR"), this->tmp.caminho());
    ReiniciarLog();
    {
        TRelatorioQueFalha<TypeParam> janela;
        // The handler shows the error instead of throwing it, so the print below can run on the
        // same window.
        janela.btnVisualizarClick();
        EXPECT_THROW(janela.ObterTelaDeVisualizacao(), EErro); // no data form left behind
        janela.btnImprimirClick(false);
        EXPECT_THROW(janela.ObterTelaDeVisualizacao(), EErro);
    }
    // The log is read before the settings are put back, because restarting changes where and
    // whether it is written.
    const QStringList log = ConteudoDoLog();
    // The registry outlives the test, so logging is switched off and the folder cleared for the
    // tests that follow.
    Registro.GravarBooleano(QStringLiteral("HabilitarLogQVR"), false);
    Registro.GravarTexto(QStringLiteral("PastaLogQVR"), QString());
    ReiniciarLog();
    // Each of the two runs shows its error exactly once.
    EXPECT_EQ(this->presenter.texts(), (QStringList{"Coluna sumiu", "Coluna sumiu"}));
    for (const char *bloco : {"Visualização solicitada: RelatorioDeProdutos", "Impressão solicitada: RelatorioDeProdutos"}) {
        const QString nome = QString::fromUtf8(bloco);
        EXPECT_EQ(log.filter(QStringLiteral("Início do bloco: ") + nome).size(), 1) << bloco;
        // The closing entry has varying text between "bloco" and the colon, so a pattern is
        // needed. The block name is escaped to match literally.
        EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("Final do bloco .*: ") + QRegularExpression::escape(nome))).size(), 1)
            << bloco << "\n" << log.join(u'\n').toStdString();
    }
}

// The preview of a window shown modally is modal itself; a preview frees its data form when it
// closes.
TYPED_TEST(RelatorioDasGeracoes, VisualizacaoModalDeJanelaModalELiberadaAoFechar)
{
    auto *janela = new TRelatorioDeProdutos<TypeParam>;
    QPointer<TRelatorioDeProdutos<TypeParam>> viva(janela);
    // Guards instead of plain pointers, so that an entry turns null when its widget is deleted.
    QList<QPointer<QWidget>> modais;
    bool previaModal = false;
    {
        // Called twice, one call inside the other: first for the report window, which asks for a
        // preview, and then for that preview. Each widget is noted on entry, so position 0 is the
        // window and position 1 the preview.
        ui::ScopedModalRunner conduzir([&](QWidget *w) {
            modais << w;
            if (w == janela) {
                janela->btnVisualizarClick();
                return int(ui::ModalResult::Cancel);
            }
            // Must be tested here, while the preview is running; after the run it is freed.
            previaModal = qobject_cast<TVisualizacaoDeRelatorio *>(w) && ui::isShownModally(w);
            return int(ui::ModalResult::Ok);
        });
        // The same window is used again in the second half, so closing must not free it.
        janela->LiberarAoFechar = false;
        ui::runModal(janela);
    }
    // Carries out the deferred deletions, without which the guard of the preview might still be
    // set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(modais.size(), 2) << this->presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(previaModal);
    EXPECT_FALSE(modais[1]); // freed when its modal run ended

    // Not modal: the preview stays open on its own and frees itself on close.
    ASSERT_FALSE(ui::isShownModally(janela));
    janela->btnVisualizarClick();
    QPointer<TVisualizacaoDeRelatorio> tela;
    // The handler returns no form, so the open preview is looked for among the top-level widgets.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<TVisualizacaoDeRelatorio *>(w))
            tela = t;
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->isVisible());
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tela);
    delete janela;
}


// The operator's filter on the statements reports are written with, through the window: the
// rows that come back show where the condition landed.
TYPED_TEST(RelatorioDasGeracoes, FiltroDaJanelaNoLugarCertoDeCadaConsulta)
{
    // O'Brien occurs once in each group, so the row counts tell apart a filter that was applied,
    // ignored or combined wrongly. The apostrophe also tests a value that would end a quoted SQL
    // text.
    this->Criar(QStringLiteral("CREATE TABLE T(Nome VARCHAR(20) COLLATE PTBR_CI_AI, Grupo CHAR(1));"
                         "INSERT INTO T VALUES ('Ana', 'A'), ('O''Brien', 'A'), ('Zé', 'B'), ('O''Brien', 'B');"));
    TypeParam janela(nullptr, false);
    {
        // This query serves only to describe the field Nome for the filter, and it is destroyed
        // before any filter is applied.
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("SELECT Nome, Grupo FROM T"));
        q.open();
        janela.CamposDoFiltro = {TInfoCampoFiltro(&q.fieldByName(QStringLiteral("Nome")))};
    }
    struct Caso {
        const char *sql;
        bool ignorar;
        int linhas;
    };
    // Two rows mean both O'Briens, one means the filter joined with Grupo = 'A', and four mean no
    // filter. A filter placed inside the sub-select would return all four rows. An OR left without
    // parentheses would give three, since AND binds more tightly. The word WHERE inside a text
    // must not be taken for the clause.
    const Caso casos[] = {
        {"SELECT Nome, Grupo FROM T /*WHERE*/ ORDER BY Nome", false, 2},
        {"SELECT Nome, Grupo FROM T /*where*/", false, 2},
        {"SELECT Nome, Grupo FROM T WHERE Grupo = 'A'", false, 1},
        {"SELECT Nome, Grupo FROM T", false, 2},
        {"SELECT Nome, Grupo FROM T ORDER BY Grupo", false, 2},
        // The sub-select keeps its own condition; the filter is the statement's.
        {"SELECT Nome, (SELECT COUNT(*) FROM T U WHERE U.Grupo = T.Grupo) AS N FROM T", false, 2},
        // Without parentheses the OR would let the whole group B through.
        {"SELECT Nome, Grupo FROM T WHERE Grupo = 'A' OR Grupo = 'B'", false, 2},
        {"SELECT Nome, 'o WHERE de um texto' AS X FROM T", false, 2},
        {"SELECT Nome, Grupo FROM T /*WHERE*/ ORDER BY Nome", true, 4},
    };
    janela.memFiltro->setPlainText(QStringLiteral("Nome: O'Brien"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        // Set in both directions for each case, since the same window serves the whole list.
        janela.cbxIgnorarFiltro->setChecked(c.ignorar);
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QString::fromUtf8(c.sql));
        janela.AplicarFiltro(q);
        // The typed value must not appear in the statement; it has to reach the query apart from
        // the SQL text.
        EXPECT_FALSE(q.sqlText().contains(QStringLiteral("Brien"))) << q.sqlText().toStdString();
        if (c.ignorar) {
            // With the filter ignored the statement stays exactly as written, its marker comment
            // included.
            EXPECT_EQ(q.sqlText(), QString::fromUtf8(c.sql));
        }
        // Opening also proves that the changed statement is valid SQL, with the condition ahead of
        // any ORDER BY.
        q.open();
        EXPECT_EQ(q.recordCount(), c.linhas) << q.sqlText().toStdString();
    }
}

}
