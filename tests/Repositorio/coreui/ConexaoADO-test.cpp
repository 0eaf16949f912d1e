/*
 * Drives the connection dialog through its own widgets, with message boxes recorded, the data link
 * prompt replaced by a lambda and the settings kept in a temporary folder. The fixture installs
 * these replacements and takes them back after each test. A test that needs stored connections
 * writes them with Registrar first, because Executar starts by restoring the dialog from that file
 * and then runs it modally while a lambda plays the operator. GravarMemorias closes the circle: a
 * second dialog restored from the same folder shows what was really stored. A parameterised
 * fixture built on the same base checks the Caps Lock label.
 */
#include "Repositorio/core/Registro.h"
#include "Repositorio/coreui/ConexaoADO.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Storage.h"
#include "platform/ui/CapsLock.h"
#include "platform/ui/ConnectionDialog.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/Geometria.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Compared word for word, quotes included. OK answers with this text both when the name is empty
// and when it belongs to no stored connection.
const QString kMensagemOK = QStringLiteral(
    "Você precisa configurar a conexão. Informe um nome em \"Banco de Dados\" para identificar a conexão e clique "
    "em \"Configurar...\" para informar os parâmetros");
const QString kMensagemConfigurar = QStringLiteral(
    "Para configurar é necessário informar um nome em \"Banco de Dados\" para identificar a conexão");

// Shared state of the dialog tests: the folder, the recorded messages, and what passes in and out
// of the data link prompt.
class ConexaoADOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root moves before a dialog exists, so restoring and saving both happen inside the
        // temporary folder.
        settings::setRootForTests(pasta.caminho());
        // The lambda reads resposta when the button is clicked, so a test may set it at any moment
        // before that click.
        antes = ui::setConnectionPrompt([this](QWidget *, const QString &inicial) {
            iniciais << inicial;
            return resposta;
        });
    }
    void TearDown() override
    {
        // The lambda captured this fixture, so the earlier prompt has to be back before the
        // fixture is destroyed.
        ui::setConnectionPrompt(antes);
        settings::setRootForTests({});
    }

    // The name has to be the button's objectName: findChild gives null for a name it does not
    // know.
    static void Clicar(TConexaoADO &d, const char *botao) { d.findChild<QPushButton *>(botao)->click(); }
    // Setting the edit text leaves the combo's current index alone, so the dialog has to look the
    // name up by itself, as it must when someone types it.
    static void Digitar(TConexaoADO &d, const QString &nome) { d.findChild<QComboBox *>("cbxBanco")->setEditText(nome); }

    // The dialog as ConectarBanco uses it: restored, then run by `operador`.
    int Executar(TConexaoADO &d, const std::function<void()> &operador)
    {
        // Restoring comes before the run, so the operator's lambda already finds the combo filled.
        d.RestaurarMemorias();
        // Takes the place of the modal loop: the dialog is shown, the operator's steps run, and
        // the outcome is read at once. A dialog still visible after them counts as None, which is
        // how a test sees that a click was refused.
        ui::ScopedModalRunner runner([&](QWidget *w) {
            w->show();
            operador();
            return qobject_cast<QDialog *>(w)->isVisible() ? int(ui::ModalResult::None)
                                                           : qobject_cast<QDialog *>(w)->result();
        });
        return ui::runModal(&d);
    }

    // A settings file with connections b<quantos> .. b1, most recent first.
    static void Registrar(int quantos)
    {
        // Counting down puts the highest number first: Registrar(2) writes b2, b1. Both lists keep
        // the same order, one with name=connection string and the other with the bare names for
        // the combo.
        QStringList bancos, nomes;
        for (int i = quantos; i >= 1; --i) {
            bancos << QStringLiteral("b%1=Provider=SQLite;Initial Catalog=E%1").arg(i);
            nomes << QStringLiteral("b%1").arg(i);
        }
        // Section and keys have to be those the dialog restores from: its object name, then
        // component and property.
        auto arquivo = std::make_shared<settings::IniStorage>(settings::connectionSettingsPath());
        settings::FormStorage memoria(arquivo, QStringLiteral("ConexaoADO"));
        memoria.writeStrings(QStringLiteral("Bancos.Strings"), bancos);
        memoria.writeStrings(QStringLiteral("cbxBanco.Items"), nomes);
        memoria.writeInteger(QStringLiteral("cbxBanco.ItemIndex"), 0);
        // Flushed here so that the values are in the file before a dialog reads it. A failed
        // ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(arquivo->flush());
    }

    testsupport::PastaTemporaria pasta;
    ui::RecordingPresenter rec;
    // The prompt that was in force before SetUp, kept for TearDown.
    ui::ConnectionPrompt antes;
    // The starting strings the dialog handed to the prompt, in order; an empty list proves the
    // prompt was never opened.
    QStringList iniciais;
    // What the prompt returns. Left untouched it is a null string.
    QString resposta;
};

TEST_F(ConexaoADOTest, FormNameCaptionClientAreaAndControls)
{
    TConexaoADO d;
    EXPECT_EQ(d.objectName(), QStringLiteral("ConexaoADO"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Conexão"));
    // The design's size at least; wider fonts widen it so that no caption is cut.
    EXPECT_GE(d.width(), 225);
    EXPECT_GE(d.height(), 173);
    // Shown before the check for cut captions, since the layout settles the controls' sizes when
    // the dialog appears.
    d.show();
    EXPECT_EQ(testsupport::ControlesCortados(&d), QStringList());
    const std::pair<const char *, const char *> legendas[] = {
        {"lblBanco", "Identificação"}, {"lblCapsLock", "Caps Lock está ativo."}};
    for (auto [nome, texto] : legendas) {
        EXPECT_EQ(d.findChild<QLabel *>(nome)->text(), QString::fromUtf8(texto)) << nome;
    }
    const std::pair<const char *, const char *> botoes[] = {
        {"btnOK", "OK"}, {"btnCancelar", "Cancelar"}, {"btnConfigurar", "Configurar..."}};
    for (auto [nome, texto] : botoes) {
        EXPECT_EQ(d.findChild<QPushButton *>(nome)->text(), QString::fromUtf8(texto)) << nome;
    }
    EXPECT_EQ(d.findChild<QCheckBox *>("chkAutomatico")->text(), QStringLiteral("Fazer conexão automaticamente"));
    EXPECT_EQ(d.findChild<QLineEdit *>("edtSenha")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(d.findChild<QPushButton *>("btnOK")->isDefault());
    EXPECT_EQ(d.findChild<QComboBox *>("cbxBanco")->maxVisibleItems(), 8);
}

// Three refused clicks give three messages in order: OK with nothing typed, Configurar without a
// name, and OK with a name that has no connection.
TEST_F(ConexaoADOTest, WithoutAConfiguredConnectionOKAndConfigureExplainAndTheDialogStaysOpen)
{
    TConexaoADO d;
    const int r = Executar(d, [&] {
        EXPECT_EQ(d.cbxBanco->count(), 0);
        Clicar(d, "btnOK");
        Clicar(d, "btnConfigurar");
        Digitar(d, QStringLiteral("Inexistente"));
        Clicar(d, "btnOK");
    });
    EXPECT_EQ(r, int(ui::ModalResult::None)) << "still open";
    EXPECT_EQ(rec.texts(), QStringList({kMensagemOK, kMensagemConfigurar, kMensagemOK}));
    // The first refusal reached the presenter marked as an exception.
    EXPECT_TRUE(rec.shown[0].exception);
    // Without a name Configurar stops at its message and does not go on to the prompt.
    EXPECT_TRUE(iniciais.isEmpty());
}

// Thirty names are kept. Choosing b1, at index 30, gives b1, b31, b30 ... b3, b2, which is 31
// entries; the last one, b2, falls off and b3 becomes the last.
TEST_F(ConexaoADOTest, OKOnTheLastOf31MovesItFirstAndDropsTheOldest)
{
    Registrar(31); // b31 first, b1 last
    {
        TConexaoADO d;
        const int r = Executar(d, [&] {
            ASSERT_EQ(d.cbxBanco->count(), 31);
            EXPECT_EQ(d.cbxBanco->currentIndex(), 0);
            d.cbxBanco->setCurrentIndex(30);
            Clicar(d, "btnOK");
        });
        ASSERT_EQ(r, int(ui::ModalResult::Ok));
        EXPECT_EQ(d.ConexaoEscolhida(), QStringLiteral("Provider=SQLite;Initial Catalog=E1"));
        ASSERT_EQ(d.Bancos.size(), 30);
        EXPECT_EQ(d.Bancos.first(), QStringLiteral("b1=Provider=SQLite;Initial Catalog=E1"));
        EXPECT_EQ(d.Bancos.last().section('=', 0, 0), QStringLiteral("b3"));
        EXPECT_TRUE(rec.shown.empty());
        // Saved inside the block, so this dialog is gone before the next one starts and the new
        // order can come from the stored settings alone.
        d.GravarMemorias();
    }
    TConexaoADO outra;
    outra.RestaurarMemorias();
    ASSERT_EQ(outra.cbxBanco->count(), 30);
    EXPECT_EQ(outra.cbxBanco->itemText(0), QStringLiteral("b1"));
    EXPECT_EQ(outra.cbxBanco->currentText(), QStringLiteral("b1"));
}

// The new entry goes into Bancos as soon as it is configured, so Cancel has to take it out again:
// the list goes from 2 to 3 and back to 2.
TEST_F(ConexaoADOTest, ANewNameConfiguredThenCancelledIsRemovedAgain)
{
    Registrar(2);
    TConexaoADO d;
    resposta = QStringLiteral("Provider=SQLite;Data Source=/srv;Initial Catalog=Nova;Password=segredo");
    const int r = Executar(d, [&] {
        Digitar(d, QStringLiteral("Nova"));
        Clicar(d, "btnConfigurar");
        EXPECT_EQ(d.Bancos.size(), 3);
        EXPECT_EQ(d.Bancos.last(), QStringLiteral("Nova=Provider=SQLite;Data Source=/srv;Initial Catalog=Nova"))
            << "appended, without the password";
        EXPECT_EQ(d.cbxBanco->currentText(), QStringLiteral("Nova"));
        Clicar(d, "btnCancelar");
    });
    EXPECT_EQ(r, int(ui::ModalResult::Cancel));
    // A name without an entry starts the prompt from this default string, whereas a known name
    // starts it from its own.
    EXPECT_EQ(iniciais, QStringList({"Provider=SQLite;Integrated Security=SSPI;Persist Security Info=False"}));
    EXPECT_EQ(d.Bancos, QStringList({"b2=Provider=SQLite;Initial Catalog=E2", "b1=Provider=SQLite;Initial Catalog=E1"}));
    EXPECT_EQ(d.cbxBanco->count(), 2);
}

// Typing B1 finds b1, and the entry keeps the spelling it was stored with.
TEST_F(ConexaoADOTest, NamesAreFoundInAnotherCase)
{
    Registrar(2);
    TConexaoADO d;
    resposta = QStringLiteral("Provider=SQLite;Initial Catalog=Trocado");
    const int r = Executar(d, [&] {
        Digitar(d, QStringLiteral("B1"));
        Clicar(d, "btnConfigurar");
        EXPECT_EQ(d.Bancos.size(), 2) << "replaced in place, not appended";
        EXPECT_EQ(d.Bancos[1], QStringLiteral("b1=Provider=SQLite;Initial Catalog=Trocado"));
        EXPECT_EQ(d.cbxBanco->currentIndex(), 1);
        // Typed again in capitals so that OK, too, has to find the name regardless of case; the
        // chosen entry then moves to the front.
        Digitar(d, QStringLiteral("B1"));
        Clicar(d, "btnOK");
    });
    ASSERT_EQ(r, int(ui::ModalResult::Ok));
    EXPECT_EQ(iniciais, QStringList({"Provider=SQLite;Initial Catalog=E1"}));
    EXPECT_EQ(d.ConexaoEscolhida(), QStringLiteral("Provider=SQLite;Initial Catalog=Trocado"));
    EXPECT_EQ(d.Bancos.first().section('=', 0, 0), QStringLiteral("b1"));
}

// An empty answer removes b2 from the list and leaves the combo with no current item.
TEST_F(ConexaoADOTest, AnEmptyStringFromTheDataLinkDialogRemovesTheEntry)
{
    Registrar(2);
    TConexaoADO d;
    resposta = QString();
    Executar(d, [&] {
        Digitar(d, QStringLiteral("b2"));
        Clicar(d, "btnConfigurar");
    });
    EXPECT_EQ(d.Bancos, QStringList({"b1=Provider=SQLite;Initial Catalog=E1"}));
    EXPECT_EQ(d.cbxBanco->currentIndex(), -1);
}

// The password comes in by two ways, the edit and the connection string, and must reach the disk
// by neither.
TEST_F(ConexaoADOTest, StoragesRoundTripInTheirOwnPlacesAndNeverKeepAPassword)
{
    Registrar(1);
    {
        TConexaoADO d;
        const int r = Executar(d, [&] {
            d.edtNome->setText(QStringLiteral("ana"));
            d.edtSenha->setText(QStringLiteral("segredo"));
            d.chkAutomatico->setChecked(true);
            Clicar(d, "btnOK");
        });
        ASSERT_EQ(r, int(ui::ModalResult::Ok));
        EXPECT_EQ(d.Nome(), QStringLiteral("ana"));
        EXPECT_EQ(d.Senha(), QStringLiteral("segredo"));
        EXPECT_TRUE(d.Automatico());
        // What ConectarBanco writes after OK; a string from the command line may carry a password.
        d.DefinirDatabaseConnect(d.ConexaoEscolhida() + QStringLiteral(";User ID=ana;Password=segredo"));
        d.DefinirUltimoUsuario(QStringLiteral("ana"));
        d.GravarMemorias();
    }
    // The automatic choice is also read straight from the registry, where other code can find it
    // without the dialog.
    EXPECT_TRUE(Registro.LerBooleano(QStringLiteral("ConexaoAutomatica")));
    EXPECT_TRUE(settings::connectionSettingsPath().startsWith(pasta.caminho()));
    EXPECT_TRUE(QFile::exists(settings::connectionSettingsPath()));

    TConexaoADO d;
    d.RestaurarMemorias();
    EXPECT_TRUE(d.chkAutomatico->isChecked());
    EXPECT_EQ(d.edtNome->text(), QStringLiteral("ana"));
    EXPECT_EQ(d.edtSenha->text(), QString());
    EXPECT_EQ(d.UltimoUsuario(), QStringLiteral("ana"));
    // The string given above comes back whole except for its Password part; the User ID stays.
    EXPECT_EQ(d.DatabaseConnect(), QStringLiteral("Provider=SQLite;Initial Catalog=E1;User ID=ana"));

    int arquivos = 0;
    // Searches the raw bytes of every file under the folder, so a password written under an
    // unexpected key would be found as well.
    for (QDirIterator it(pasta.caminho(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("segredo")) << f.fileName().toStdString();
        ++arquivos;
    }
    // Without a minimum, an empty folder would let the loop above pass with nothing checked.
    EXPECT_GE(arquivos, 2) << "the connection settings file and the registry both live in the test folder";
}

// One state reported by the probe and whether the label must then show; nullopt means the state is
// not known.
struct CasoCapsLock {
    std::optional<bool> estado;
    bool visivel;
};

class CapsLockTest : public ConexaoADOTest, public ::testing::WithParamInterface<CasoCapsLock> {};

TEST_P(CapsLockTest, TheLabelFollowsCapsLockAndKeysStillReachTheEdit)
{
    std::optional<bool> estado = false;
    // The lambda holds estado by reference, so changing the variable later changes what the probe
    // reports.
    ui::CapsLockProbe anterior = ui::setCapsLockProbe([&] { return estado; });
    TConexaoADO d;
    d.show();
    EXPECT_FALSE(d.lblCapsLock->isVisible());
    // Changed after the dialog is on screen, so the label can follow only if the key press makes
    // the dialog ask the probe again.
    estado = GetParam().estado;
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // sendEvent delivers the key before it returns, so label and text can be checked straight
    // away.
    QCoreApplication::sendEvent(d.edtSenha, &tecla);
    EXPECT_EQ(d.lblCapsLock->isVisible(), GetParam().visivel);
    EXPECT_EQ(d.edtSenha->text(), QStringLiteral("a"));
    QKeyEvent apagar(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(d.edtSenha, &apagar);
    EXPECT_EQ(d.edtSenha->text(), QString());
    // The probe refers to a local variable, so the earlier one must be back before this function
    // ends.
    ui::setCapsLockProbe(anterior);
}

INSTANTIATE_TEST_SUITE_P(Estados, CapsLockTest,
                         ::testing::Values(CasoCapsLock{true, true}, CasoCapsLock{false, false},
                                           // where the platform cannot tell, the label stays hidden
                                           CasoCapsLock{std::nullopt, false}));

}
