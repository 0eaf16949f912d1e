// The country editor, opened from its menu item and used as an operator uses it, against a
// real server folder.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "support/BancoCopiado.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/coreui/RegistroDoDialogo.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/Formularios.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "database/procedures/Numeracao.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "masterdata/RegistroMasterdata.h"
#include "masterdata/locais/EdicaoPais.h"
#include "platform/db/SqliteProvider.h"
#include "Repositorio/custom/EdicaoListaValores.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Components.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"
#include "integracao/LocalizarPelaDescricao.h"

#include <QComboBox>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Drives the country editor through real menu items, key presses and clicks over a newly created
// SQLite server folder, then reads the table back with separate queries. SetUp registers
// providers, procedures and forms, creates the databases and builds the main window, which needs
// the connection arguments in place beforehand. Tests then open the editor, mostly through
// abrirPeloMenu, type with digitar and compare the screen with nomeNoBanco. Messages go to the
// recording presenter, which supplies answers and whose texts explain most failed checks. Later
// tests store routines and screen changes in PrgAgr and FormAgr before opening the window, because
// they must exist when it is built.
class EditorDePais : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The provider and the procedures are registered before the databases are created and
        // connected to, since the rest of the setup works through them.
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        database::RegistrarProcedimentosDeNumeracao();
        RegistrarFormularios();
        RegistrarCustomizacao();
        RegistrarDialogoConexao();
        const QString pasta = tmp.caminho(QStringLiteral("servidor"));
        testsupport::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"), QStringLiteral("admin"),
                                 QStringLiteral("s3nha"), QStringLiteral("Exemplo"));
        // The folder is captured by value because the hook outlives SetUp; it must be set before
        // the main window is constructed.
        GanchosConexao().argumentos = [pasta] {
            return QStringList{QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha")
                                   .arg(pasta)};
        };
        // The dictionary is shared by the whole process, so one started by an earlier test is
        // ended here and does not carry over to this new server folder.
        if (DicionarioIniciado())
            FinalizarDicionario();
        RegistrarJanelaPrincipal();
        RegistrarMasterdata();
        janela = std::make_unique<TMenuPrincipalSF>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to
        // dereference a null ModuloDados. The presenter's texts tell why the connection failed.
        ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
        janela->show();
    }
    void TearDown() override
    {
        // The window goes first, while the hook, the presenter and the folder with its databases
        // still exist.
        janela.reset();
        GanchosConexao().argumentos = nullptr;
    }

    // Triggers the real menu item and then looks for the editor among the main window's children.
    // The result is null when the window was refused or failed to open, so callers must assert it
    // before use.
    TEdicaoPais *abrirPeloMenu()
    {
        janela->ObterItemDoMenuPrincipal(QStringLiteral("TabelaPaisEdicao"))->trigger();
        auto *editor = janela->findChild<TEdicaoPais *>();
        if (editor) {
            editor->LiberarAoFechar = false;
            // Qt gives keyboard focus only to widgets of the active window; without this the
            // setFocus in digitar would not take effect.
            QApplication::setActiveWindow(editor);
        }
        return editor;
    }
    // Queries the table afresh instead of asking the editor, so it shows what was really saved. A
    // missing row gives a null QVariant, which the tests read as "not saved" or "deleted"; a row
    // with a null Nome would look the same.
    static QVariant nomeNoBanco(int codigo)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Geral);
        q.setSql(QStringLiteral("select Nome from TabelasQVR..País where Código = %1").arg(codigo));
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    static void digitar(QWidget *controle, const QString &texto)
    {
        controle->setFocus();
        // Selecting all makes the typed text replace the old content; otherwise "Brasil" could be
        // inserted into a name already there. Other kinds of control just receive the keys.
        if (auto *edit = qobject_cast<QLineEdit *>(controle))
            edit->selectAll();
        QTest::keyClicks(controle, texto);
    }

    // Members are destroyed in reverse order, so the window, declared last, never outlives the
    // presenter or the folder it uses.
    testsupport::PastaTemporaria tmp;
    ui::RecordingPresenter presenter;
    std::unique_ptr<TMenuPrincipalSF> janela;
};

TEST_F(EditorDePais, IncluiLocalizaAlteraEExclui)
{
    TEdicaoPais *editor = abrirPeloMenu();
    ASSERT_NE(editor, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("País: Edição"));
    // Fatal, as the next two checks dereference it.
    ASSERT_TRUE(editor->Solicitante) << "the item hands its window a requester";
    EXPECT_EQ(editor->Solicitante->Nome, QStringLiteral("TabelaPaisEdicao"));
    EXPECT_EQ(editor->Solicitante->Componente.data(), janela.get());

    // New record: code, Enter, description, apply.
    digitar(editor->edtCodigo, QStringLiteral("1058"));
    QTest::keyClick(editor->edtCodigo, Qt::Key_Return);
    digitar(editor->edtNome, QStringLiteral("Brasil"));
    QTest::keyClick(editor->edtNome, Qt::Key_Return);
    editor->btnAplicar->click();
    ASSERT_EQ(nomeNoBanco(1058).toString(), QStringLiteral("Brasil")) << presenter.texts().join(u'\n').toStdString();

    editor->btnIncluir->click();
    digitar(editor->edtCodigo, QStringLiteral("1600"));
    QTest::keyClick(editor->edtCodigo, Qt::Key_Return);
    digitar(editor->edtNome, QStringLiteral("China"));
    // Enter was not pressed after "China", so applying must also take the text of a field still
    // being edited.
    editor->btnAplicar->click();
    ASSERT_EQ(nomeNoBanco(1600).toString(), QStringLiteral("China")) << presenter.texts().join(u'\n').toStdString();

    // Find Brazil through the lookup window by the start of its name.
    {
        // The runner has to be installed before the click, because the click returns only once the
        // lookup window has closed. The braces end it right afterwards, so it handles no later
        // dialog.
        ui::ScopedModalRunner corredor(testsupport::LocalizarPelaDescricao(QStringLiteral("bras")));
        editor->btnLocalizar->click();
    }
    // Checked on the dataset as well as on the screen, since the change and the deletion below act
    // on the current record, which must be 1058 and not the 1600 saved last.
    ASSERT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("Código")).asInteger(), 1058)
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(editor->edtNome->text(), QStringLiteral("Brasil"));

    // Change it.
    digitar(editor->edtNome, QStringLiteral("Republica Federativa do Brasil"));
    editor->btnAplicar->click();
    EXPECT_EQ(nomeNoBanco(1058).toString(), QStringLiteral("Republica Federativa do Brasil"));

    // Delete it, confirming the question.
    presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    editor->btnExcluir->click();
    EXPECT_TRUE(nomeNoBanco(1058).isNull()) << presenter.texts().join(u'\n').toStdString();
    // The other country must remain, which shows that only the current record was deleted.
    EXPECT_EQ(nomeNoBanco(1600).toString(), QStringLiteral("China"));
}

TEST_F(EditorDePais, ConsultaDoMenuListaOsPaises)
{
    // Inserted directly into the new database, making it the only country the query window can
    // list.
    ModuloDados->Geral.execute(QStringLiteral("insert into País (Código, Nome) values (1058, 'Brasil')"));
    janela->ObterItemDoMenuPrincipal(QStringLiteral("TabelaPaisConsulta"))->trigger();
    auto *consulta = janela->findChild<TConsultaTabela *>();
    ASSERT_NE(consulta, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(consulta->tblBase.recordCount(), 1);
}

TEST_F(EditorDePais, CodigoDeixadoEmAutoTomaOProximoNumeroDaTabela)
{
    ModuloDados->Geral.execute(QStringLiteral("insert into País (Código, Nome) values (1058, 'Brasil')"));
    TEdicaoPais *editor = abrirPeloMenu();
    ASSERT_NE(editor, nullptr) << presenter.texts().join(u'\n').toStdString();
    // The table starts with 1058, so the first pass expects 1059 and the second 1060. The second
    // depends on the first having saved its record.
    for (const auto &[nome, codigo] : {std::pair{QStringLiteral("Argentina"), 1059}, std::pair{QStringLiteral("Chile"), 1060}}) {
        SCOPED_TRACE(nome.toStdString());
        // Cleared so that the messages gathered below belong to this pass only.
        presenter.shown.clear();
        editor->btnIncluir->click();
        // The code is never touched in this test: it must still read <Auto> when the record is
        // applied, which is what asks for the next number.
        ASSERT_EQ(editor->edtCodigo->text(), QStringLiteral("<Auto>"));
        digitar(editor->edtNome, nome);
        editor->btnAplicar->click();
        const QString mostrado = presenter.texts().join(u'\n');
        // A missing or failing numbering procedure would be reported in these words; the
        // registration in SetUp makes it available.
        EXPECT_FALSE(mostrado.contains(QStringLiteral("procedimento armazenado"))) << mostrado.toStdString();
        EXPECT_EQ(nomeNoBanco(codigo).toString(), nome) << mostrado.toStdString();
        EXPECT_EQ(editor->edtCodigo->text(), QString::number(codigo)) << "the new record is shown with its number";
    }
}
}

namespace {
// A code another workstation saved meanwhile is told with the code's caption, and the country
// typed stays on the screen to be given another code.
TEST_F(EditorDePais, CodigoGravadoPorOutraEstacaoEDitoComOTituloDoCampo)
{
    TEdicaoPais *editor = abrirPeloMenu();
    ASSERT_NE(editor, nullptr) << presenter.texts().join(u'\n').toStdString();
    digitar(editor->edtCodigo, QStringLiteral("1058"));
    QTest::keyClick(editor->edtCodigo, Qt::Key_Return);
    digitar(editor->edtNome, QStringLiteral("Brasil"));
    // The rival row goes in only after the code was entered and confirmed, so the clash is met
    // when saving. Inserted earlier, the editor could already have found 1058 when the code was
    // entered.
    ModuloDados->Geral.execute(QStringLiteral("insert into País (Código, Nome) values (1058, 'Brasil (outra estação)')"));
    presenter.shown.clear();
    editor->btnAplicar->click();
    ASSERT_FALSE(presenter.shown.empty());
    // The last message counts. It must name the field by its caption and not show the database's
    // own error text.
    EXPECT_EQ(presenter.shown.back().message.text, QStringLiteral("Já existe um registro com o mesmo valor em \"Código\"."))
        << presenter.texts().join(u'\n').toStdString();
    // The other workstation's row must not be overwritten by the refused save.
    EXPECT_EQ(nomeNoBanco(1058).toString(), QStringLiteral("Brasil (outra estação)"));
    EXPECT_EQ(editor->edtNome->text(), QStringLiteral("Brasil"));
}
}

namespace {
// The routine an administrator attached to the country editor, run by the editor's events.
constexpr const char *RotinaDoEditor = R"(unit PaisComRotina;

procedure AoCriar(Solicitante: String; Limite: double; Rotulo: String);
begin
  lblCodigo.Caption := Solicitante + '|' + FloatToStr(Limite) + '|' + Rotulo;
end;

procedure AoMostrarRegistro(Entidade: TDataSet);
begin
  if Entidade.FieldByName('Nome').IsNull then
    Entidade.FieldByName('Nome').AsString := 'Sem nome';
end;

procedure AposAlterarCampo(Campo: TField; NomeDoCampo: String);
begin
  lblNome.Caption := NomeDoCampo + '=' + Campo.AsString;
end;

procedure AoAplicar;
begin
  if TabelaEdicao.FieldByName('Nome').AsString = 'Proibido' then
    raise Exception.Create('Este nome não pode ser gravado');
end;
end.
)";

// Follows one routine through four events: creation, showing a record, a field change and
// applying. The script leaves its traces in the labels and the name field, where the test reads
// them back.
TEST_F(EditorDePais, RotinaDoEditorRodaNosEventos)
{
    db::Dataset rotina;
    rotina.setConnection(&ModuloDados->EmpresaAdm);
    // Source and parameters are bound instead of written into the statement, because the Pascal
    // text is full of quotes and of ":=", which would clash with SQL literals and parameter
    // markers.
    rotina.setSql(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Status, Titulo, Parametros, Fonte) "
                                 "values ('PaisComRotina', 'Pascal', 'Tela', 'Ativo', 'Países do Mercosul', :Parametros, :Fonte)"));
    // Declares two parameters with the values 5 and x. The requester below passes 7.5 and "abc",
    // so the caption shows which pair reached the routine.
    rotina.paramByName(QStringLiteral("Parametros")).setValue(QStringLiteral("Parâmetros=Limite~Numérico~5|Rotulo~Texto~x"));
    rotina.paramByName(QStringLiteral("Fonte")).setValue(QString::fromUtf8(RotinaDoEditor));
    rotina.execSQL();

    auto solicitante = std::make_unique<TSolicitante>();
    // Relies on the routine just inserted being the first in a new database and so having id 1.
    solicitante->IdPrograma = 1;
    solicitante->Nome = QStringLiteral("Teste");
    solicitante->Parametros[0] = 7.5;
    solicitante->Parametros[1] = QStringLiteral("abc");
    // Must match the number of entries filled in Parametros, here two.
    solicitante->QuantidadeDeParametros = 2;
    // Ownership of the requester passes to the call, so the local pointer is empty afterwards. The
    // editor is not opened through the menu here, which is why the preparation done in
    // abrirPeloMenu is repeated below.
    AbrirEdicaoPais(std::move(solicitante));
    auto *editor = janela->findChild<TEdicaoPais *>();
    ASSERT_NE(editor, nullptr) << presenter.texts().join(u'\n').toStdString();
    editor->LiberarAoFechar = false;
    QApplication::setActiveWindow(editor);
    // A routine that fails to compile or run would show a message, so this stops the test before
    // the captions are judged.
    ASSERT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();

    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Países do Mercosul [PaisComRotina]"));
    // 7.5 appears as "7,5" because the script's FloatToStr writes a decimal comma here.
    EXPECT_EQ(editor->lblCodigo->text(), QStringLiteral("Teste|7,5|abc")) << "AoCriar gets the requester and its parameters";
    EXPECT_EQ(editor->edtNome->text(), QStringLiteral("Sem nome")) << "AoMostrarRegistro fills the new record";

    digitar(editor->edtCodigo, QStringLiteral("1058"));
    QTest::keyClick(editor->edtCodigo, Qt::Key_Return);
    digitar(editor->edtNome, QStringLiteral("Proibido"));
    // Enter commits the field, which is what fires AposAlterarCampo. The routine gets the field
    // name qualified by its table, giving "País.Nome=Proibido".
    QTest::keyClick(editor->edtNome, Qt::Key_Return);
    EXPECT_EQ(editor->lblNome->text(), QStringLiteral("País.Nome=Proibido"));

    presenter.shown.clear();
    editor->btnAplicar->click();
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Este nome não pode ser gravado")))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(nomeNoBanco(1058).isNull()) << "an AoAplicar that raises stops the save";
    EXPECT_EQ(editor->edtNome->text(), QStringLiteral("Proibido")) << "what was typed stays";

    // The pending record is corrected in place, with no new click on btnIncluir: the refused save
    // must have kept both the record and its code 1058.
    digitar(editor->edtNome, QStringLiteral("Brasil"));
    QTest::keyClick(editor->edtNome, Qt::Key_Return);
    editor->btnAplicar->click();
    EXPECT_EQ(nomeNoBanco(1058).toString(), QStringLiteral("Brasil")) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Países do Mercosul [PaisComRotina]"));
}

// An administrator's screen modifications reach the window the menu opens: the routine the
// option attaches, its caption, and the rows built in their three stages.
TEST_F(EditorDePais, RotinaDoMenuPrincipalRemontaATela)
{
    // Runs one statement on a fresh dataset and binds the values by parameter name; the default
    // empty map serves statements without parameters.
    auto executar = [](const QString &sql, const QVariantMap &valores = {}) {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(sql);
        for (auto it = valores.begin(); it != valores.end(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        q.execSQL();
    };
    executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Status, Titulo, Fonte) "
                            "values ('Pais', 'VCL', 'Edição', 'Ativo', 'Países especiais', 'begin end.')"));
    db::Dataset id;
    id.setConnection(&ModuloDados->EmpresaAdm);
    id.setSql(QStringLiteral("select max(idPrgAgr) from PrgAgr"));
    id.open();
    // The highest id is that of the row just inserted, since nothing else adds routines in
    // between.
    const int rotina = id.field(0).asInteger();
    // Attaches the routine to the window under its screen name. This has to happen before the
    // window is opened.
    GravarIdPrgAgrChamadoDoMenuPrincipal(QStringLiteral("EdicaoPais"), rotina);
    EXPECT_EQ(ObterIdPrgAgrChamadoDoMenuPrincipal(QStringLiteral("EdicaoPais")), rotina);
    // Followed by ordem, the rows read: 10 puts NovoPainel at the right of pnlCliente, 20 moves it
    // into the new tabs pgExtra under the title Geral, 30 adds the tab Complemento, 40 places the
    // button panel at the bottom and 50 fixes the size of pnlCliente. The names must match between
    // rows, since later ones refer to panels made by earlier ones.
    const struct {
        const char *painel, *nome, *parametros;
        int ordem;
    } linhas[] = {
        // Stored out of order: the tab is added to a page control a row of stage one makes first.
        {"pgExtra", "Acrescentar guia", "NovoPainel=sbComplemento,Titulo=Complemento,Ordem=1", 30},
        {"pnlCliente", "Acrescentar painel", "NovoPainel=NovoPainel,\"Onde=A direita\"", 10},
        {"NovoPainel", "Embutir em painel com guias", "NovoPainel=pgExtra,Titulo=Geral", 20},
        {"pnlCliente", "Acrescentar painel", "NovoPainel=pnAcoes,Onde=Embaixo,Botões=btImprimir~Imprimir~Sim|btEnviar~Enviar", 40},
        {"pnlCliente", "Fixar dimensão", "", 50},
    };
    for (const auto &l : linhas)
        executar(QStringLiteral("insert into FormAgr (fkPrgAgr, Painel, Nome, Parametros, Ordem) values (:r, :p, :n, :q, :o)"),
                 {{QStringLiteral("r"), rotina},
                  {QStringLiteral("p"), QString::fromUtf8(l.painel)},
                  {QStringLiteral("n"), QString::fromUtf8(l.nome)},
                  {QStringLiteral("q"), QString::fromUtf8(l.parametros)},
                  {QStringLiteral("o"), l.ordem}});

    TEdicaoPais *editor = abrirPeloMenu();
    ASSERT_NE(editor, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Países especiais [Pais]"));
    // The window takes the routine's name as its object name.
    EXPECT_EQ(editor->objectName(), QStringLiteral("Pais"));

    auto componente = [&](const char *nome) { return qobject_cast<QWidget *>(ui::findComponent(editor, QString::fromUtf8(nome))); };
    // The surrounding panel and the splitter are found by names formed from the new panel's own,
    // with the prefixes "pnDe" and "spDe".
    QWidget *lado = componente("pnDeNovoPainel");
    QWidget *barra = componente("spDeNovoPainel");
    ASSERT_TRUE(lado && barra && componente("NovoPainel"));
    EXPECT_TRUE(ui::isVclClass(barra, QStringLiteral("TSplitter")));
    // The fixed size moved from the new panel to the editor's own area.
    EXPECT_EQ(ui::align(editor->pnlCliente), ui::Align::Left);
    EXPECT_EQ(ui::align(lado), ui::Align::Client);
    EXPECT_EQ(ui::align(editor->pnlInferior), ui::Align::Bottom);

    auto *guias = qobject_cast<QTabWidget *>(componente("pgExtra"));
    ASSERT_TRUE(guias);
    EXPECT_TRUE(ui::containsControl(guias, componente("NovoPainel")));
    // Two tabs: Geral from row 20 and Complemento from row 30. The latter is at index 1, counted
    // from zero, as its Ordem=1 asks.
    ASSERT_EQ(guias->count(), 2);
    EXPECT_EQ(guias->tabText(ui::pageIndexOfVisibleTab(guias, 1)), QStringLiteral("Complemento"));
    EXPECT_TRUE(ui::containsControl(guias, componente("sbComplemento")));

    auto *imprimir = qobject_cast<QPushButton *>(componente("btImprimir"));
    auto *enviar = qobject_cast<QPushButton *>(componente("btEnviar"));
    // The log is added to the failure text to help explain why a button or the panel was not
    // built.
    ASSERT_TRUE(imprimir && enviar && componente("pnAcoes")) << ConteudoDoLog().join(u'\n').toStdString();
    EXPECT_EQ(imprimir->text(), QStringLiteral("Imprimir"));
    EXPECT_EQ(ui::parentControl(imprimir), componente("pnAcoes"));
    EXPECT_EQ(ui::parentControl(componente("pnAcoes")), editor->pnlCliente);
    // This holds only if btImprimir starts at the left edge: its width plus the gap of 4 is where
    // btEnviar begins.
    EXPECT_EQ(ui::bounds(enviar).left(), ui::bounds(imprimir).width() + 4) << "in a row, 4 pixels apart";
    EXPECT_LT(ui::bounds(imprimir).width(), ui::bounds(enviar).width()) << "the minimum width fits the caption";

    // Switched off: the menu refuses the window.
    editor->close();
    // No where clause is needed, because this test stored a single routine. Comparing the full
    // list of texts below also proves that no second message is shown.
    executar(QStringLiteral("update PrgAgr set Status = 'Inativo'"));
    presenter.shown.clear();
    janela->ObterItemDoMenuPrincipal(QStringLiteral("TabelaPaisEdicao"))->trigger();
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Esta rotina foi customizada com o nome 'Pais' e colocada como inativa")});
}

// Shift+Ctrl and the right button on a window without routine: an administrator creates one,
// filed under the main menu's path to the item that opened the window.
TEST_F(EditorDePais, AdministradorCriaRotinaParaATela)
{
    TEdicaoPais *editor = abrirPeloMenu();
    ASSERT_NE(editor, nullptr);
    int dialogos = 0;
    // Confirms the first two parameter dialogs unchanged and cancels from the third on. Without
    // that limit, a refused name would bring the dialog back endlessly. Any other modal window is
    // cancelled too.
    ui::ScopedModalRunner operador([&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoListaValores *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Customização de tela: Parâmetros"));
        if (++dialogos > 2)
            return int(ui::ModalResult::Cancel);
        d->btnOk->click();
        return d->result();
    });
    // Queued before the click because the question is asked during it. Answering No must end
    // there, with no parameter dialog.
    presenter.answers << ui::ModalResult::No;
    QTest::mouseClick(editor, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(3, 3));
    ASSERT_EQ(presenter.texts(), QStringList{QStringLiteral("Você deseja criar nova rotina de customização para esta tela ?")});
    EXPECT_EQ(dialogos, 0);
    QTest::mouseClick(editor, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    // The count is still 1 from the earlier question, as the list was not cleared.
    EXPECT_EQ(presenter.shown.size(), 1u) << "a right click alone does nothing";

    presenter.answers << ui::ModalResult::Yes;
    QTest::mouseClick(editor, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(3, 3));
    EXPECT_EQ(dialogos, 1);
    db::Dataset q;
    q.setConnection(&ModuloDados->EmpresaAdm);
    // The inner join returns a row only if the routine is filed in an existing folder, so the
    // emptiness check covers both. The subqueries fetch the parent's caption and the total number
    // of folders.
    q.setSql(QStringLiteral("select p.Nome, p.Linguagem, p.Tipo, p.Parametros, p.Ordem as OrdemDaRotina, f.Legenda, "
                            "f.Ordem, (select Legenda from LibAgr where idLibAgr = f.ItemDe) as Pai, "
                            "(select count(*) from LibAgr) as Pastas from PrgAgr p join LibAgr f on f.idLibAgr = p.fkLibAgr"));
    q.open();
    ASSERT_FALSE(q.isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("EdicaoPais"));
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("VCL"));
    EXPECT_EQ(q.field(2).asString(), QStringLiteral("Edição"));
    // The suggested parameters record the menu item that opened the window, along with its base
    // class and screen name.
    EXPECT_EQ(q.field(3).asString(), QStringLiteral("ItemDoMenu=TabelaPaisEdicao,Classe=TEdicaoBase,NomeTelaBase=EdicaoPais"));
    EXPECT_EQ(q.field(4).asInteger(), 10);
    EXPECT_EQ(q.field(5).asString(), QStringLiteral("Edição"));
    EXPECT_EQ(q.field(7).asString(), QStringLiteral("País"));
    EXPECT_EQ(q.field(8).asInteger(), 4) << "Menu principal, Tabela, País, Edição";
    db::Dataset raiz;
    raiz.setConnection(&ModuloDados->EmpresaAdm);
    // The root is the folder without a parent; the path to the menu item hangs from it.
    raiz.setSql(QStringLiteral("select Legenda, Ordem from LibAgr where ItemDe is null"));
    raiz.open();
    EXPECT_EQ(raiz.field(0).asString(), QStringLiteral("Menu principal"));
    EXPECT_EQ(raiz.field(1).asInteger(), 10);

    // The same name again is refused and the dialog comes back.
    presenter.shown.clear();
    presenter.answers << ui::ModalResult::Yes;
    QTest::mouseClick(editor, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(3, 3));
    // One dialog came from the first creation. Here the second is confirmed with the same name and
    // refused, and the third is the one that came back and was cancelled, making 3.
    EXPECT_EQ(dialogos, 3);
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Já existe customização com este nome")))
        << presenter.texts().join(u'\n').toStdString();
}
}
