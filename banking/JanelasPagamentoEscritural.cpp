/*
 * Holds the windows for electronic payments: a dialog asking for account and send date, a progress
 * window that receives the bank's confirmations, and a window of pending payments for one account.
 * The three Abrir functions are the entry points, and each refuses to start without the data
 * module. Sending copies the dialog's answers before generating the files; receiving feeds the
 * progress window through callbacks and then fills its list. The dialog and the pending window
 * load their fields from the settings in their constructors and save them in their destructors.
 */
#include "banking/JanelasPagamentoEscritural.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/DBEdicaoPesquisa.h"
#include "Repositorio/forms/Edicao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "banking/LeiauteBradesco.h"
#include "banking/PagamentoEscrituralModelo.h"
#include "banking/RetornoPagamentoModelo.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// An invalid date gives an empty text, so a missing date leaves its cell blank.
QString DataDoPagamentoEscritural(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Shared by two windows; each puts its own name before the value name, so their two edtConta
// values don't collide.
const char *const kMemoriaDoEnvio = "Software\\QVR\\Geral";

}

TPgtoEscrituralDadosEnvio::TPgtoEscrituralDadosEnvio(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PgtoEscrituralDadosEnvio"));
    setWindowTitle(QStringLiteral("Pagamento escritural"));
    auto *coluna = new QVBoxLayout(this);
    auto *rotuloConta = new QLabel(QStringLiteral("Conta"), this);
    coluna->addWidget(rotuloConta);
    edtConta = new TEdicao(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    edtConta->setMaximumWidth(80);
    cbxConta = new TDBEdicaoPesquisa(this);
    cbxConta->setObjectName(QStringLiteral("cbxConta"));
    cbxConta->LookupField = QStringLiteral("CODCONTA");
    cbxConta->Selected = {QStringLiteral("NOMEBANCO\t35\tNome"), QString::fromUtf8("CODCONTA\t8\tCódigo"),
                          QStringLiteral("DIASLIB\t6\tDias"), QStringLiteral("NUMBANCO\t6\tBanco")};
    cbxConta->CanBeBlank = true;
    // The link is made in both directions, so that the typed code and the chosen account can
    // follow each other.
    cbxConta->DefinirLinkEdit(edtConta);
    edtConta->DefinirLinkCombo(cbxConta);
    // Both controls get the same two menu names, so searching or inserting leads to the same
    // windows from either one.
    for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(edtConta), static_cast<TControleComPesquisa *>(cbxConta)}) {
        c->MenuLookup = QStringLiteral("TabelaContaCorrenteConsulta");
        c->MenuInsert = QStringLiteral("TabelaContaCorrenteEdicao");
    }
    rotuloConta->setBuddy(edtConta);
    auto *linhaConta = new QHBoxLayout;
    linhaConta->addWidget(edtConta);
    linhaConta->addWidget(cbxConta, 1);
    coluna->addLayout(linhaConta);
    auto *rotuloData = new QLabel(QStringLiteral("Data de envio"), this);
    coluna->addWidget(rotuloData);
    edtData = new QLineEdit(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    // The mask keeps its slashes even when nothing is typed, so an untouched field is not an empty
    // text; Conferir therefore tests the parsed date.
    edtData->setInputMask(QStringLiteral("99/99/9999"));
    rotuloData->setBuddy(edtData);
    coluna->addWidget(edtData);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *enviar = new QPushButton(QStringLiteral("Enviar"), this);
    enviar->setObjectName(QStringLiteral("btnEnviar"));
    enviar->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(enviar);
    botoes->addWidget(cancelar);
    coluna->addLayout(botoes);

    edtConta->Loaded();
    cbxConta->Loaded();
    // Without a connection the dialog still opens, just with no account list to choose from.
    if (MDConsultas && ModuloDados && ModuloDados->Empresa.isConnected()) {
        db::Dataset &contas = MDConsultas->qryBanco;
        // The dataset belongs to MDConsultas and may already be open, so it is opened only when
        // needed and is not closed here.
        if (!contas.isActive())
            contas.open();
        cbxConta->DefinirLookupTable(&contas);
    }
    settings::RegistryStorage memoria(QString::fromLatin1(kMemoriaDoEnvio));
    edtConta->setText(memoria.readString(QStringLiteral("PgtoEscrituralDadosEnvio\\edtConta")));
    // The date is stored in ISO form and shown as day first: "2024-03-05" appears as 05/03/2024.
    // When none was stored the server's date is used, and this computer's date only when there is
    // no data module.
    const QDate lembrada = QDate::fromString(memoria.readString(QStringLiteral("PgtoEscrituralDadosEnvio\\edtData")), Qt::ISODate);
    edtData->setText(DataDoPagamentoEscritural(lembrada.isValid() ? lembrada : ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate()));

    // A failed check returns before any result is set, so the dialog stays open with what was
    // typed.
    connect(enviar, &QPushButton::clicked, this, [this] {
        if (!Conferir())
            return;
        ui::setModalResult(this, QDialog::Accepted);
        accept();
    });
    connect(cancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Rejected);
        reject();
    });
}

// Runs however the dialog was closed, so cancelled answers are remembered too. The fields can
// still be read here because Qt deletes child widgets only after this body. An invalid date is
// saved as an empty text, which makes the next opening fall back to the server's date.
TPgtoEscrituralDadosEnvio::~TPgtoEscrituralDadosEnvio()
{
    settings::RegistryStorage memoria(QString::fromLatin1(kMemoriaDoEnvio));
    memoria.writeString(QStringLiteral("PgtoEscrituralDadosEnvio\\edtConta"), edtConta->text());
    memoria.writeString(QStringLiteral("PgtoEscrituralDadosEnvio\\edtData"), Data().toString(Qt::ISODate));
    memoria.flush();
}

// Text that is not an integer gives 0.
int TPgtoEscrituralDadosEnvio::Conta() const
{
    bool ok = false;
    const int n = edtConta->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Expects exactly two digits for day and month and four for the year; anything else gives an
// invalid date.
QDate TPgtoEscrituralDadosEnvio::Data() const { return QDate::fromString(edtData->text(), QStringLiteral("dd/MM/yyyy")); }

bool TPgtoEscrituralDadosEnvio::Conferir()
{
    if (edtConta->text().trimmed().isEmpty() || !Data().isValid()) {
        MensagemErro(QStringLiteral("Todos os dados devem ser informados"));
        return false;
    }
    return true;
}

TPgtoEscrituralReceber::TPgtoEscrituralReceber(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("PgtoEscrituralReceber"));
    setWindowTitle(QString::fromUtf8("Recebendo confirmação de cobrança bancária"));
    setSizeGripEnabled(true);
    auto *faixa = new QWidget(this);
    auto *linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Recebimentos:"), faixa));
    lblImprimir = new QLabel(QStringLiteral("<a href=\"#\" style=\"color: red\">Imprimir</a>"), faixa);
    lblImprimir->setObjectName(QStringLiteral("lblImprimir"));
    // Stays hidden until MostrarResultado has rows to print.
    lblImprimir->hide();
    connect(lblImprimir, &QLabel::linkActivated, this, [this] { ImprimirLista(QString::fromUtf8("Retorno de cobrança bancária"), *lstPgtos); });
    linha->addWidget(lblImprimir);
    linha->addStretch();
    AdicionarAoCorpo(faixa, 0);
    lstPgtos = new QTreeWidget(this);
    lstPgtos->setObjectName(QStringLiteral("lstPgtos"));
    lstPgtos->setRootIsDecorated(false);
    // The order of these fourteen titles must match the order of the values in MostrarResultado,
    // which fills the cells by position.
    lstPgtos->setHeaderLabels({QStringLiteral("Erro"), QStringLiteral("Arquivo"), QStringLiteral("Envio"), QString::fromUtf8("Confirmação"),
                               QStringLiteral("Origem"), QStringLiteral("Id"), QString::fromUtf8("Emissão"), QString::fromUtf8("Número"),
                               QString::fromUtf8("Histórico"), QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Nome"),
                               QStringLiteral("Tipo"), QString::fromUtf8("Código da conta")});
    AdicionarAoCorpo(lstPgtos, 1);
    resize(720, 420);
}

// Runs the whole reception inside this call; the callbacks let the routine report its phase, size
// the bar, advance it and ask whether the user cancelled. Terminar is called on success and on
// failure alike, and a failure is then thrown on to the caller.
void TPgtoEscrituralReceber::Receber()
{
    Iniciar();
    DefinirFase(QStringLiteral("Aguarde..."));
    try {
        TOpcoesDoRetornoDePagamento opcoes;
        opcoes.Hoje = [] { return ModuloDados->ObterDataServidor(); };
        opcoes.Cancelado = [this] { return Cancelado(); };
        opcoes.Fase = [this](const QString &f) { DefinirFase(f); };
        opcoes.Registros = [this](int n) { DimensionarBarra(n); };
        // Held at the maximum: at 8 of 10, an advance of 5 stops at 10.
        opcoes.Avancar = [this](int n) { pgbEvolucao->setValue(qMin(pgbEvolucao->maximum(), pgbEvolucao->value() + n)); };
        const TRetornoDePagamentos r = ReceberRetornosDePagamento(ModuloDados->Empresa, opcoes);
        // The advances need not add up to the total, so a finished run fills the bar; a cancelled
        // one leaves it where it stopped.
        if (!r.Cancelado)
            pgbEvolucao->setValue(pgbEvolucao->maximum());
        MostrarResultado(r);
        Terminar(true);
    } catch (...) {
        Terminar(false);
        throw;
    }
}

void TPgtoEscrituralReceber::DimensionarBarra(int registros)
{
    // A range of 0 to 0 would turn QProgressBar into an endless busy indicator, so an empty
    // reception uses a maximum of 1.
    pgbEvolucao->setRange(0, qMax(1, registros));
    pgbEvolucao->setValue(0);
}

void TPgtoEscrituralReceber::MostrarResultado(const TRetornoDePagamentos &r)
{
    setWindowTitle(r.Cancelado ? QStringLiteral("Recebimento cancelado") : QString::fromUtf8("Recebimento concluído"));
    for (const TLinhaDoRetornoDePagamento &l : r.Linhas) {
        // A row with no matching entry keeps its texts and dates but leaves origin, id, number,
        // value and account blank; otherwise their default zeros would look like real data.
        const bool achado = l.Encontrado;
        new QTreeWidgetItem(lstPgtos, {l.Erro, l.Arquivo, DataDoPagamentoEscritural(l.Envio), DataDoPagamentoEscritural(l.Confirmacao),
                                       achado ? l.Origem : QString(), achado ? QString::number(l.IdLcto) : QString(),
                                       DataDoPagamentoEscritural(l.Emissao), achado && !l.Numero.isNull() ? l.Numero.toString() : QString(),
                                       l.Historico, DataDoPagamentoEscritural(l.Data), achado ? FormatarMoeda(l.Valor) : QString(), l.Nome,
                                       l.Tipo, achado ? QString::number(l.Conta) : QString()});
    }
    lblImprimir->setVisible(!r.Linhas.empty());
    DefinirFase(TextoFinalDoRetornoDePagamento(r));
}

TPgtoEscrituralPendencias::TPgtoEscrituralPendencias(QWidget *dono) : TPgtoEscrituralBRPendencias(dono, QStringLiteral("PgtoEscrituralPendencias"))
{
    // Relies on the base window's layout having the search row as its first item. If that item is
    // not a box layout the cast gives null, and the new field is created but not placed in the
    // row.
    auto *topo = qobject_cast<QBoxLayout *>(layout()->itemAt(0)->layout());
    auto *rotulo = new QLabel(QStringLiteral("Conta:"), this);
    edtConta = new QLineEdit(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    edtConta->setMaximumWidth(80);
    rotulo->setBuddy(edtConta);
    if (topo) {
        // Positions 0 and 1 put the label and its field ahead of what the base class placed in the
        // row.
        topo->insertWidget(0, rotulo);
        topo->insertWidget(1, edtConta);
    }
    // one account's rows are changed one by one
    lblAlterarTodas->hide();
    settings::RegistryStorage memoria(QString::fromLatin1(kMemoriaDoEnvio));
    edtConta->setText(memoria.readString(QStringLiteral("PgtoEscrituralPendencias\\edtConta")));
}

// Saves the account on every close, under the name the constructor reads.
TPgtoEscrituralPendencias::~TPgtoEscrituralPendencias()
{
    settings::RegistryStorage memoria(QString::fromLatin1(kMemoriaDoEnvio));
    memoria.writeString(QStringLiteral("PgtoEscrituralPendencias\\edtConta"), edtConta->text());
    memoria.flush();
}

// Gives -1 for anything but a positive integer: "12" gives 12, while an empty text, "0" and "abc"
// all give -1.
int TPgtoEscrituralPendencias::ContaDaPesquisa() const
{
    bool ok = false;
    const int conta = edtConta->text().trimmed().toInt(&ok);
    return ok && conta > 0 ? conta : -1;
}

void AbrirPgtoEscrituralEnviar()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    // Kept outside the block below so that the answers outlive the dialog. The dialog is
    // destroyed, and its fields saved, before the generation starts.
    int conta = 0;
    QDate data;
    {
        TPgtoEscrituralDadosEnvio dialogo(ui::mainWindow());
        // Any result other than acceptance ends here, with no file generated and no message shown.
        if (ui::runModal(&dialogo) != QDialog::Accepted)
            return;
        conta = dialogo.Conta();
        data = dialogo.Data();
    }
    MensagemInformacao(MensagemDaGeracaoDePagamento(GerarArquivosPgtoEscritural(ModuloDados->Empresa, conta, data)));
}

void AbrirPgtoEscrituralReceber()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    // Not deleted here: the main window is its parent, and the window must stay open after Receber
    // returns so that the operator can read and print the list.
    auto *janela = new TPgtoEscrituralReceber(ui::mainWindow());
    janela->Receber();
}

void AbrirPgtoEscrituralPendencias()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    MostrarForm(new TPgtoEscrituralPendencias(ui::mainWindow()));
}
