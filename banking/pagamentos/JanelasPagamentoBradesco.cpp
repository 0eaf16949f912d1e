/*
 * Runs the sending of supplier payments to Bradesco and the reading of its returns, each in a
 * progress window that lists the outcome line by line. The two Abrir functions are the way in:
 * they insist on ModuloDados, ask for the date when sending, then create the window and start its
 * run. A run hands the bank routine callbacks for the server's clock, cancelling and the phase
 * text, then passes the result to MostrarResultado. Terminar closes the run on both paths, with
 * false before an exception travels on to the caller.
 */
#include "banking/pagamentos/JanelasPagamentoBradesco.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "banking/pagamentos/JanelasDePagamento_p.h"
#include "banking/pagamentos/PagamentoEscrituralBradesco.h"
#include "banking/pagamentos/RetornoPagamentoBradesco.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TPgtoEscrituralBRData::TPgtoEscrituralBRData(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PgtoEscrituralBRData"));
    setWindowTitle(QStringLiteral("Pagamento escritural: Bradesco"));
    auto *coluna = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QStringLiteral("Data de envio:"), this);
    coluna->addWidget(rotulo);
    edtData = CampoDaDataDePagamento(this);
    const QDate lembrada = QDate::fromString(
        settings::RegistryStorage(QString::fromLatin1(kMemoriaDoEnvio)).readString(QStringLiteral("PgtoEscrituralBRData\\edtData")), Qt::ISODate);
    // The remembered date wins, then the server's, and the local clock serves only when there is
    // no ModuloDados. Empty or unreadable stored text parses to an invalid date and so falls
    // through.
    edtData->setDate(lembrada.isValid() ? lembrada : ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    rotulo->setBuddy(edtData);
    coluna->addWidget(edtData);
    // Returning false keeps the dialog open after the message, so the user can correct the date.
    BotoesDoEnvioDePagamento(this, coluna, [this] {
        if (Data().isValid())
            return true;
        MensagemErro(QString::fromUtf8("Data de envio inválida"));
        return false;
    });
}

// The date is saved however the dialog was closed, Cancelar included. An invalid date is written
// as empty text, which makes the next opening fall back to the server's date. The field can still
// be read here because Qt deletes child widgets later, in the base destructor.
TPgtoEscrituralBRData::~TPgtoEscrituralBRData()
{
    settings::RegistryStorage(QString::fromLatin1(kMemoriaDoEnvio))
        .writeString(QStringLiteral("PgtoEscrituralBRData\\edtData"), Data().toString(Qt::ISODate));
}

QDate TPgtoEscrituralBRData::Data() const { return edtData->date(); }

TPgtoEscrituralBREnviar::TPgtoEscrituralBREnviar(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("PgtoEscrituralBREnviar"));
    setWindowTitle(QStringLiteral("Enviando pagamento escritural para o Bradesco"));
    setSizeGripEnabled(true);
    // The 25 titles must keep the order of the cells built in MostrarResultado, as they are
    // matched by position alone. The print title is a callback evaluated at the click, so it picks
    // up the DataDeEnvio that Enviar sets later.
    CorpoDaJanelaDePagamento(this, QStringLiteral("Pagamentos:"), "teal", lblImprimir, lstPgtos,
          {QStringLiteral("Erro"), QStringLiteral("Origem"), QStringLiteral("Id"), QString::fromUtf8("Emissão"), QString::fromUtf8("Número"),
           QString::fromUtf8("Série"), QString::fromUtf8("Histórico"), QStringLiteral("Data"), QStringLiteral("Desconto"),
           QString::fromUtf8("Acréscimo"), QStringLiteral("Valor"), QStringLiteral("Dg"), QString::fromUtf8("Código"),
           QStringLiteral("Sacador avalista"), QStringLiteral("CNPJ ou CPF"), QStringLiteral("Nome"), QString::fromUtf8("Endereço"),
           QStringLiteral("CEP"), QStringLiteral("Banco"), QString::fromUtf8("Agência"), QStringLiteral("Conta"),
           QStringLiteral("Tipo da conta"), QStringLiteral("Modo"), QStringLiteral("Tipo"), QString::fromUtf8("Código da conta")},
          [this](QWidget *w, int esticar) { AdicionarAoCorpo(w, esticar); },
          [this] { return QStringLiteral("Pagamento escritural enviado em ") + TextoDaDataDePagamento(DataDeEnvio); });
    resize(720, 420);
}

void TPgtoEscrituralBREnviar::Enviar(const QDate &data)
{
    // Kept in the window because the title of the printed list needs it after the run is over.
    DataDeEnvio = data;
    Iniciar();
    try {
        TOpcoesDoEnvio opcoes;
        opcoes.Relogio = [] { return ModuloDados->ObterDataHoraServidor(); };
        opcoes.Cancelado = [this] { return Cancelado(); };
        opcoes.Fase = [this](const QString &f) { DefinirFase(f); };
        const TEnvioDePagamentos r = EnviarPagamentosBradesco(ModuloDados->Empresa, data, opcoes);
        MostrarResultado(r);
        // The run is ended before the notices are shown, so the messages come up over a window
        // that already has its result.
        Terminar(true);
        for (const QString &aviso : r.Avisos)
            MensagemInformacao(aviso);
    } catch (...) {
        // Ends the progress state as failed and rethrows, leaving the error message to the caller.
        Terminar(false);
        throw;
    }
}

void TPgtoEscrituralBREnviar::MostrarResultado(const TEnvioDePagamentos &r)
{
    setWindowTitle(r.Cancelado ? QStringLiteral("Envio cancelado") : QString::fromUtf8("Envio concluído"));
    for (const TLinhaDoEnvio &l : r.Linhas) {
        const TPagamentoEscritural &p = l.Pagamento;
        // Constructing the item with the list as parent both adds the row and gives the list its
        // ownership. A null Numero becomes a blank cell instead of 0.
        new QTreeWidgetItem(lstPgtos, {l.Erro, p.Origem, QString::number(p.IdLcto), TextoDaDataDePagamento(p.Emissao),
                                       p.Numero.isNull() ? QString() : QString::number(p.Numero.toLongLong()), p.Serie, p.Historico,
                                       TextoDaDataDePagamento(p.Data), FormatarMoeda(p.Desconto), FormatarMoeda(p.Acrescimo), FormatarMoeda(p.Valor), p.CodigoDigitado, p.Codigo,
                                       p.SacadorAvalista, p.CnpjCpf, p.Nome, p.Endereco, p.Cep, p.Banco, p.Agencia, p.Conta, p.TipoConta,
                                       p.Modo, p.Tipo, QString::number(p.CodConta)});
    }
    // A cancelled or empty run keeps the link hidden. With failures the whole link is replaced,
    // anchor included, so it still raises linkActivated: Falhas 1 gives "1 documento não foi
    // enviado", 3 gives "3 documentos não foram enviados".
    if (!r.Cancelado && !r.Linhas.empty()) {
        if (r.Falhas > 0)
            lblImprimir->setText(QStringLiteral("<a href=\"#\" style=\"color: red\">Imprimir (Atenção: Há erros, %1)</a>")
                                     .arg(r.Falhas == 1 ? QString::fromUtf8("1 documento não foi enviado")
                                                        : QString::fromUtf8("%1 documentos não foram enviados").arg(r.Falhas)));
        lblImprimir->show();
    }
    DefinirFase(r.Registros > 0 ? QStringLiteral("Foram enviados %1 registros totalizando %2").arg(r.Registros).arg(FormatarMoeda(r.Total))
                                : QString::fromUtf8("Não há pagamento a ser enviado"));
}

TPgtoEscrituralBRReceber::TPgtoEscrituralBRReceber(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("PgtoEscrituralBRReceber"));
    setWindowTitle(QString::fromUtf8("Recebendo confirmação de  pagamento escritural pelo Bradesco"));
    setSizeGripEnabled(true);
    // Seven titles, in the order of the cells MostrarResultado builds below.
    CorpoDaJanelaDePagamento(this, QStringLiteral("Pagamentos:"), "teal", lblImprimir, lstPgtos,
          {QStringLiteral("Erro"), QStringLiteral("Arquivo"), QStringLiteral("Envio"), QString::fromUtf8("Confirmação"), QStringLiteral("Origem"),
           QStringLiteral("Id"), QStringLiteral("Valor")},
          [this](QWidget *w, int esticar) { AdicionarAoCorpo(w, esticar); },
          [] { return QString::fromUtf8("Confirmação de pagamento escritural"); });
    resize(720, 420);
}

void TPgtoEscrituralBRReceber::Receber()
{
    Iniciar();
    try {
        TOpcoesDoRetorno opcoes;
        opcoes.Hoje = [] { return ModuloDados->ObterDataServidor(); };
        opcoes.Cancelado = [this] { return Cancelado(); };
        opcoes.Fase = [this](const QString &f) { DefinirFase(f); };
        MostrarResultado(ReceberPagamentosBradesco(ModuloDados->Empresa, opcoes));
        Terminar(true);
    } catch (...) {
        Terminar(false);
        throw;
    }
}

void TPgtoEscrituralBRReceber::MostrarResultado(const TRecebimentoDePagamentos &r)
{
    setWindowTitle(r.Cancelado ? QStringLiteral("Recebimento cancelado") : QString::fromUtf8("Recebimento concluído"));
    // A line without Origem leaves the id and value cells blank, so that a zero is not taken for a
    // real payment.
    for (const TLinhaDoRetorno &l : r.Linhas)
        new QTreeWidgetItem(lstPgtos, {l.Erro, l.Arquivo, TextoDaDataDePagamento(l.Envio), TextoDaDataDePagamento(l.Confirmacao), l.Origem,
                                       l.Origem.isEmpty() ? QString() : QString::number(l.IdLcto), l.Origem.isEmpty() ? QString() : FormatarMoeda(l.Valor)});
    // Depends on what was analysed, not on the rows or on cancelling: a run cancelled after some
    // work can still be printed.
    if (r.Analisados > 0) {
        lblImprimir->setText(QStringLiteral("<a href=\"#\" style=\"color: red\">Imprimir</a>"));
        lblImprimir->show();
    }
    DefinirFase(FaseFinalDoRetorno(r));
}

void AbrirPgtoEscrituralBREnviar()
{
    // Checked before any window appears, since the run's callbacks use ModuloDados without testing
    // it.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    QDate data;
    {
        // The inner block destroys the dialog, and so saves its date, before the progress window
        // is created; the chosen date is copied out first.
        TPgtoEscrituralBRData dialogo(ui::mainWindow());
        if (ui::runModal(&dialogo) != QDialog::Accepted)
            return;
        data = dialogo.Data();
    }
    // Nothing here deletes the window: the main window is its parent and owns it, also when Enviar
    // throws.
    auto *janela = new TPgtoEscrituralBREnviar(ui::mainWindow());
    janela->Enviar(data);
}

void AbrirPgtoEscrituralBRReceber()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    auto *janela = new TPgtoEscrituralBRReceber(ui::mainWindow());
    janela->Receber();
}
