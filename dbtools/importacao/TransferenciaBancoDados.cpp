/*
 * Copies another database's tables into the open company database, started from a small modal
 * dialog. The menu action checks the operator and opens the dialog; its transfer button keeps the
 * typed connection text, runs TransferirTabelas to the end and then accepts. The run opens the
 * dialog's own origin connection, turns the progress window into a set of callbacks and hands both
 * to dbtools::TransferirTabelas, which does the copying. The origin is closed on every way out of
 * the run, so a dialog left open after a failure can start another.
 */
#include "dbtools/importacao/TransferenciaBancoDados.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/evolucao/EvolucaoComLista.h"
#include "dbtools/importacao/Transferencia.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TTransferenciaBancoDados::TTransferenciaBancoDados(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("TransferenciaBancoDados"));
    setWindowTitle(QString::fromUtf8("Transferência de outro banco de dados"));
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QString::fromUtf8("Banco de Dados origem"), this);
    auto *linha = new QHBoxLayout(grupo);
    edtAliasEmpresa = new QLineEdit(grupo);
    edtAliasEmpresa->setObjectName(QStringLiteral("edtAliasEmpresa"));
    edtAliasEmpresa->setMinimumWidth(380);
    btnAliasEmpresa = new QToolButton(grupo);
    btnAliasEmpresa->setObjectName(QStringLiteral("edtAliasEmpresaBotao"));
    btnAliasEmpresa->setText(QStringLiteral("..."));
    auto *rotulo = new QLabel(QStringLiteral("Empresa"), grupo);
    rotulo->setBuddy(edtAliasEmpresa);
    linha->addWidget(rotulo);
    linha->addWidget(edtAliasEmpresa);
    linha->addWidget(btnAliasEmpresa);
    layout->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnTransferir = new QPushButton(QStringLiteral("Transferir"), this);
    btnTransferir->setObjectName(QStringLiteral("btnTransferir"));
    btnTransferir->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnTransferir);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);

    // the origin's text is remembered, never a password it holds
    Memoria.setFormName(objectName());
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    ConfigurarMemoriaRegistro(Memoria);
    // The reader works on a copy of the text: the password is blanked in what is stored, while the
    // box still holds it for the run. After a restore it has to be given again.
    Memoria.addText(
        QStringLiteral("edtAliasEmpresa.Text"),
        [this] {
            QString c = edtAliasEmpresa->text();
            if (!ObterValorConexao(c, QStringLiteral("Password")).isEmpty())
                DefinirValorConexao(c, QStringLiteral("Password"), QString());
            return c;
        },
        [this](const QString &v) { edtAliasEmpresa->setText(v); });
    // A store that can't be read leaves the box as it is instead of keeping the dialog from
    // opening.
    try {
        Memoria.restore();
    } catch (const std::exception &) {
    }

    connect(edtAliasEmpresa, &QLineEdit::textChanged, this, [this] { AtualizarControles(); });
    connect(btnAliasEmpresa, &QToolButton::clicked, this,
            Protegido(this, QStringLiteral("TTransferenciaBancoDados::edtAliasEmpresaButtonClick"), [this] { edtAliasEmpresaButtonClick(); }));
    connect(btnTransferir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TTransferenciaBancoDados::btnTransferirClick"), [this] { btnTransferirClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The restore above ran before textChanged was connected, so the button's first state is set
    // here by hand.
    AtualizarControles();
}

TTransferenciaBancoDados::~TTransferenciaBancoDados() = default;

void TTransferenciaBancoDados::AtualizarControles()
{
    btnTransferir->setEnabled(!edtAliasEmpresa->text().isEmpty());
}

// An empty box starts the picker from a SQL Server connection string with Windows authentication,
// a filled one from its own text. The box changes only when the picker returns true, and setText
// then updates the transfer button through textChanged.
void TTransferenciaBancoDados::edtAliasEmpresaButtonClick()
{
    QString conexao = edtAliasEmpresa->text().isEmpty() ? QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False")
                                                        : edtAliasEmpresa->text();
    if (ModuloDados && ModuloDados->SelecionarConexao(conexao))
        edtAliasEmpresa->setText(conexao);
}

// Runs in the caller's thread and returns when the copy is over. The progress window belongs to
// the main window, not to this dialog, so it outlives the dialog and can still show its list. Any
// failure marks that window as ended and is thrown on to the caller.
TEvolucaoComLista *TTransferenciaBancoDados::TransferirTabelas()
{
    // Both refusals come before the progress window is created, so they leave none behind.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    // another database's rows go into every table: an administrator's, as the import's
    if (!JanelaPrincipal() || !JanelaPrincipal()->OperadorAdministrador())
        throw EErro(RecusaAoNaoAdministrador(QStringLiteral("BancoDeDadosImportar")));
    auto *evolucao = new TEvolucaoComLista(ui::mainWindow());
    // Turns null if the progress window is destroyed during the run; the catch below tests it
    // before calling Terminar.
    QPointer<TEvolucaoComLista> viva(evolucao);
    evolucao->setWindowTitle(windowTitle());
    // Declared outside the try, so the origin is closed after Terminar on success and on failure
    // alike.
    struct TOrigem {
        db::Connection &c;
        ~TOrigem() { c.close(); }
    } fechar{BancoEmpresaOrigem};
    try {
        evolucao->Iniciar();
        evolucao->DefinirFase(QStringLiteral("Conectando com banco de dados origem..."));
        {
            // This scope ends with the connection, so the TAmpulheta doesn't last through the
            // copy.
            TAmpulheta ampulheta;
            // The origin is checked against the four connections of the program, though rows are
            // written to Empresa alone.
            dbtools::AbrirOrigem(BancoEmpresaOrigem, edtAliasEmpresa->text(),
                                 {&ModuloDados->Empresa, &ModuloDados->EmpresaAdm, &ModuloDados->Geral, &ModuloDados->GeralAdm});
        }
        dbtools::TAndamentoDaImportacao a;
        a.Fase = [evolucao](const QString &f) { evolucao->DefinirFase(f); };
        a.Cancelado = [evolucao] { return evolucao->Cancelado(); };
        a.Erro = [evolucao](const dbtools::TErroDaImportacao &e) { evolucao->AdicionarOcorrencia(e.Descricao); };
        a.MaximoGeral = [evolucao](int n) {
            // A QProgressBar with the range 0 to 0 shows a busy indicator, so a total of 0 becomes
            // the range 0 to 1.
            evolucao->pgbEvolucao->setRange(0, std::max(n, 1));
            evolucao->pgbEvolucao->setValue(0);
        };
        // QProgressBar ignores a value beyond its range, so the step stops at the maximum: with a
        // maximum of 3, the values go 1, 2, 3 and stay at 3.
        a.AvancarGeral = [evolucao] { evolucao->pgbEvolucao->setValue(std::min(evolucao->pgbEvolucao->maximum(), evolucao->pgbEvolucao->value() + 1)); };
        dbtools::TransferirTabelas(BancoEmpresaOrigem, ModuloDados->Empresa, a);
        evolucao->Terminar(true);
    } catch (...) {
        if (viva)
            viva->Terminar(false);
        throw;
    }
    return evolucao;
}

// A failed save is swallowed, so it stops neither the run nor the closing of the dialog.
void TTransferenciaBancoDados::GuardarMemoria()
{
    try {
        Memoria.save();
    } catch (const std::exception &) {
    }
}

// accept, reject and the window's close button all end here, so this one override covers each way
// of closing.
void TTransferenciaBancoDados::done(int resultado)
{
    GuardarMemoria();
    QDialog::done(resultado);
}

void TTransferenciaBancoDados::btnTransferirClick()
{
    // before the run: a failure leaves the window open, and the text is kept already
    GuardarMemoria();
    TransferirTabelas();
    accept();
}

namespace dbtools {

// True means the run returned without an exception; the cancel button or closing the window gives
// false. The unique_ptr deletes the dialog on return, ahead of its parent, the main window.
bool AbrirTransferenciaBancoDados()
{
    std::unique_ptr<TTransferenciaBancoDados> janela;
    {
        TAmpulheta ampulheta;
        janela = std::make_unique<TTransferenciaBancoDados>(ui::mainWindow());
    }
    return ui::runModal(janela.get()) == QDialog::Accepted;
}

void RegistrarTransferenciaBancoDados()
{
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"), {{itm::BancoDeDadosImportar, [](const TPedidoDoMenu &) {
                                                            // Refuses before the dialog appears.
                                                            // TransferirTabelas repeats the check, since
                                                            // AbrirTransferenciaBancoDados can also be called
                                                            // without passing through this action.
                                                            if (!JanelaPrincipal() || !JanelaPrincipal()->OperadorAdministrador())
                                                                throw EErro(RecusaAoNaoAdministrador(QStringLiteral("BancoDeDadosImportar")));
                                                            AbrirTransferenciaBancoDados();
                                                        }}});
}

}
