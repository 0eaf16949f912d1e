/*
 * Asks for the data of a balance transfer, runs it and shows its progress. The dialog only
 * collects and checks that the fields are filled; its values leave as one parameter structure, and
 * the rules on date, plan and accounts are applied by the transfer itself. The run reports through
 * three callbacks tied to the progress window: phase, line and cancellation. The dialog object
 * outlives its modal loop, because its stored settings take the filter once the run has written
 * entries.
 */
#include "Cb/plano/TransferenciaContabil.h"

#include "Cb/plano/EdicaoPartidaDobrada.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TTransferenciaContabil::~TTransferenciaContabil()
{
    // The lookup query belongs to MDConsultas and outlives this window. It is detached here, while
    // the combo still exists: the child widgets are destroyed only later, by the QWidget base.
    cbxDestino->DefinirLookupTable(nullptr);
}

TTransferenciaContabil::TTransferenciaContabil(QWidget *dono)
    : TJanela(dono, false)
{
    setObjectName(QStringLiteral("TransferenciaContabil"));
    setWindowTitle(QStringLiteral("Transferência de saldo entre contas"));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    cbxFiltro = new QComboBox(this);
    cbxFiltro->setObjectName(QStringLiteral("cbxFiltro"));
    cbxFiltro->setEditable(true);
    campos->addRow(QStringLiteral("Filtro para as contas de origem:"), cbxFiltro);
    // the destination by its code or picked by name among the working plan's active analytic accounts
    edtDestino = new TEdicao(this);
    edtDestino->setObjectName(QStringLiteral("edtDestino"));
    edtDestino->setMaximumWidth(110);
    cbxDestino = new TDBEdicaoPesquisa(this);
    cbxDestino->setObjectName(QStringLiteral("cbxDestino"));
    cbxDestino->LookupField = QStringLiteral("a01_codcta");
    cbxDestino->Selected = {QStringLiteral("a01_descta\t40\tDescrição"), QStringLiteral("a01_codcta\t12\tConta")};
    cbxDestino->CanBeBlank = true;
    // Linked both ways, the code edit and the name combo stand for one value. The rest of the
    // window reads only the edit.
    cbxDestino->DefinirLinkEdit(edtDestino);
    edtDestino->DefinirLinkCombo(cbxDestino);
    // Without a connected company database the window is still built, with no lookup table behind
    // the combo.
    if (MDConsultas && ModuloDados && ModuloDados->Empresa.isConnected()) {
        if (!MDConsultas->qryPlanoContas.isActive())
            MDConsultas->qryPlanoContas.open();
        cbxDestino->DefinirLookupTable(&MDConsultas->qryPlanoContas);
    }
    // Called by hand once the link, the fields and the lookup table are set, so both controls
    // start from their complete configuration.
    edtDestino->Loaded();
    cbxDestino->Loaded();
    cbxDestino->setCurrentIndex(-1);
    auto *destino = new QHBoxLayout;
    destino->addWidget(edtDestino);
    destino->addWidget(cbxDestino, 1);
    auto *rotuloDestino = new QLabel(QStringLiteral("Conta de destino:"), this);
    rotuloDestino->setBuddy(edtDestino);
    campos->addRow(rotuloDestino, destino);
    edtData = new QDateEdit(QDate::currentDate(), this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    campos->addRow(QStringLiteral("Data:"), edtData);
    edtHistorico = new QLineEdit(this);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    campos->addRow(QStringLiteral("Histórico"), edtHistorico);
    layout->addLayout(campos);
    cbxFechamento = new QCheckBox(QStringLiteral("Lançamento de encerramento de contas de resultado (Receitas e Despesas)"), this);
    cbxFechamento->setObjectName(QStringLiteral("cbxFechamento"));
    layout->addWidget(cbxFechamento);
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
    // The button follows the texts of filter, destination code and history. The date needs no
    // signal, since a QDateEdit starts and stays on a valid date.
    connect(cbxFiltro, &QComboBox::editTextChanged, this, [this] { AtualizarBotao(); });
    for (QLineEdit *e : {static_cast<QLineEdit *>(edtDestino), edtHistorico})
        connect(e, &QLineEdit::textChanged, this, [this] { AtualizarBotao(); });
    connect(btnTransferir, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Cancel)); });
    AtualizarBotao();
    InicializarCustomizacao();
    // the key of the stored settings follows the window's own name
    MemoriaBeforeRestorePlacement();
    // Filling an empty combo makes Qt select its first item, which would offer the latest filter
    // as if it had been typed. The index and the text are therefore reset, and the text change
    // disables the button again.
    cbxFiltro->addItems(Memoria.readStrings(QStringLiteral("Filtros")));
    cbxFiltro->setCurrentIndex(-1);
    cbxFiltro->setEditText(QString());
}

// Moves a repeated filter to the front instead of adding it twice: with A, B, C stored, keeping B
// gives B, A, C. The comparison is exact, so filters that differ in case are separate items. The
// list is read again from the settings, so the combo on screen does not change.
void TTransferenciaContabil::GuardarFiltro(const QString &filtro)
{
    // the last 20, the latest first, none twice
    QStringList filtros = Memoria.readStrings(QStringLiteral("Filtros"));
    filtros.removeAll(filtro);
    filtros.prepend(filtro);
    while (filtros.size() > 20)
        filtros.removeLast();
    Memoria.writeStrings(QStringLiteral("Filtros"), filtros);
}

void TTransferenciaContabil::AtualizarBotao()
{
    // Texts are trimmed for the test just as Parametros trims them, so a field of blanks cannot
    // enable a transfer with an empty value.
    btnTransferir->setEnabled(!cbxFiltro->currentText().trimmed().isEmpty() && !edtDestino->text().trimmed().isEmpty()
                              && !edtHistorico->text().trimmed().isEmpty() && edtData->date().isValid());
}

ctb::TParametrosDaTransferencia TTransferenciaContabil::Parametros() const
{
    ctb::TParametrosDaTransferencia p;
    p.Filtro = cbxFiltro->currentText().trimmed();
    p.Destino = edtDestino->text().trimmed();
    p.Data = edtData->date();
    p.Historico = edtHistorico->text().trimmed();
    p.Fechamento = cbxFechamento->isChecked();
    return p;
}

TTransferenciaContabilEvolucao::TTransferenciaContabilEvolucao(QWidget *dono)
    : TEvolucao(dono)
{
    setObjectName(QStringLiteral("TransferenciaContabilEvolucao"));
    setWindowTitle(QStringLiteral("Transferindo"));
    auto *corpo = new QWidget(this);
    auto *l = new QVBoxLayout(corpo);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Contas transferidas:"), corpo));
    lstContas = new QListWidget(corpo);
    lstContas->setObjectName(QStringLiteral("lstContas"));
    l->addWidget(lstContas);
    AdicionarAoCorpo(corpo);
}

void ExecutarTransferenciaContabil()
{
    // Runs before the dialog is built, because the constructor ties the destination combo to the
    // plan's account query.
    AtualizarListasDoPlanoDeTrabalho();
    TTransferenciaContabil dialogo(ui::mainWindow());
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return;
    // A copy that lasts for the whole run: the transfer keeps a reference to it and reads it for
    // every header and line.
    const ctb::TParametrosDaTransferencia parametros = dialogo.Parametros();
    auto *evolucao = new TTransferenciaContabilEvolucao(ui::mainWindow());
    evolucao->Iniciar();
    // The callbacks hold the window's pointer, so the window has to exist until TransferirSaldos
    // returns. They are called from inside the transfer's loop, on this same thread.
    ctb::TAcompanhamentoDaTransferencia a;
    a.Fase = [evolucao](const QString &t) { evolucao->DefinirFase(t); };
    a.Linha = [evolucao](const QString &t) {
        evolucao->lstContas->addItem(t);
        evolucao->Avancar();
    };
    // Read anew at each call, so a request made during the run is seen at the next account.
    a.Cancelado = [evolucao] { return evolucao->PedidoDeCancelamento; };
    try {
        TAmpulheta ampulheta;
        const ctb::TResultadoDaTransferencia r = ctb::TransferirSaldos(parametros, a);
        evolucao->setWindowTitle(r.Cancelada ? QStringLiteral("Transferência cancelada") : QStringLiteral("Transferência concluída"));
        evolucao->DefinirFase(r.Mensagem);
        // A cancelled run is rolled back, so its filter is not worth keeping.
        if (!r.Cancelada && !r.Lancamentos.empty())
            dialogo.GuardarFiltro(parametros.Filtro);
        if (!r.Cancelada)
            evolucao->DefinirPasso(100);
        evolucao->Terminar(true);
    } catch (const EAbort &) {
        // EAbort ends the run quietly. Any other exception closes the progress the same way and
        // then goes on to the caller, which gets to report it.
        evolucao->Terminar(false);
    } catch (...) {
        evolucao->Terminar(false);
        throw;
    }
}
