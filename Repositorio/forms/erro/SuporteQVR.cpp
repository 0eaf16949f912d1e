/*
 * Brings a problem to the help desk: writes a log to a temporary folder, opens the support page in
 * the browser and keeps a modal window up meanwhile. AbrirSuporteComArquivo prepares the file and
 * calls AbrirSuporte, which creates TSuporteQVR, fills it with Iniciar, calls AbrirPagina and then
 * blocks in the modal loop. Iniciar must come before AbrirPagina, as the page's URL is built from
 * the fields it stores. The address and the function that opens it are process-wide values that
 * the two Definir functions replace.
 */
#include "Repositorio/forms/erro/SuporteQVR.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/core/Texto.h"
#include "platform/os/TempFolder.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <memory>

namespace {
QString &enderecoDefinido()
{
    static QString e;
    return e;
}

TAbridorDeEndereco &abridor()
{
    static TAbridorDeEndereco a;
    return a;
}

bool Abrir(const QUrl &url)
{
    // An empty function tests false and falls to the desktop's own opener; calling it would throw
    // std::bad_function_call.
    return abridor() ? abridor()(url) : QDesktopServices::openUrl(url);
}

// Every character but the unreserved ones is escaped, "+" and "&" included, so the page
// reads back exactly the text given.
QString ItemDaConsulta(const QString &nome, const QString &valor)
{
    return nome + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(valor));
}
}

QString ObterEnderecoDoSuporte()
{
    if (!enderecoDefinido().isEmpty())
        return enderecoDefinido();
    // The file is consulted at every call, not kept in a static. A missing file or key gives an
    // empty text, from which EnderecoDaPagina makes an empty URL.
    const QSettings instalacao(QCoreApplication::applicationDirPath() + QStringLiteral("/tessela.instalacao.ini"),
                               QSettings::IniFormat);
    return instalacao.value(QStringLiteral("Instalacao/EnderecoDoSuporte")).toString().trimmed();
}

// Trimmed, so an address of blanks only counts as empty and the installation's applies again.
void DefinirEnderecoDoSuporte(const QString &endereco) { enderecoDefinido() = endereco.trimmed(); }

TAbridorDeEndereco DefinirAbridorDeEndereco(TAbridorDeEndereco novo)
{
    // The old function is handed back so that the caller can restore it later. The static is
    // assigned right after the move, which leaves it in an unspecified state.
    TAbridorDeEndereco antes = std::move(abridor());
    abridor() = std::move(novo);
    return antes;
}

TSuporteQVR::TSuporteQVR(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("SuporteQVR"));
    setWindowTitle(QStringLiteral("Suporte QVR"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(520, 260);

    lblInstrucoes = new QLabel(this);
    lblInstrucoes->setObjectName(QStringLiteral("lblInstrucoes"));
    lblInstrucoes->setWordWrap(true);
    edtMensagem = new QPlainTextEdit(this);
    edtMensagem->setObjectName(QStringLiteral("edtMensagem"));
    edtMensagem->setReadOnly(true);

    btnAbrirPagina = new QPushButton(QStringLiteral("&Abrir a página de suporte"), this);
    btnAbrirPagina->setObjectName(QStringLiteral("btnAbrirPagina"));
    connect(btnAbrirPagina, &QPushButton::clicked, this, [this] { AbrirPagina(); });
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setDefault(true);
    connect(btnFechar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAbrirPagina);
    botoes->addStretch(1);
    botoes->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblInstrucoes);
    layout->addWidget(edtMensagem, 1);
    layout->addLayout(botoes);
}

void TSuporteQVR::Iniciar(const QString &mensagem_, const QString &codigoDaSolicitacao_)
{
    mensagem = mensagem_;
    codigoDaSolicitacao = codigoDaSolicitacao_;
    // Set as plain text, so any markup in the message shows as written, just as the page receives
    // it.
    edtMensagem->setPlainText(mensagem);
}

QUrl TSuporteQVR::EnderecoDaPagina() const
{
    // Strict parsing makes a malformed address invalid instead of repairing it, so the test below
    // can refuse it.
    QUrl url(ObterEnderecoDoSuporte(), QUrl::StrictMode);
    // Only a web page: an address of another scheme would start whatever program claims it.
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != u"http" && esquema != u"https"))
        return {};
    // Items of the configured address are kept, except those the ticket fills.
    QStringList itens;
    // The query is read fully encoded, so an escaped "&" inside a value does not split it. With
    // the query "lang=pt&topicId=9", topic "5" and message "a+b", the result is
    // "lang=pt&topicId=5&message=a%2Bb".
    for (const QString &item : url.query(QUrl::FullyEncoded).split(u'&', Qt::SkipEmptyParts)) {
        const QString nome = item.section(u'=', 0, 0);
        if (nome != u"topicId" && nome != u"message")
            itens << item;
    }
    itens << ItemDaConsulta(QStringLiteral("topicId"), codigoDaSolicitacao)
          << ItemDaConsulta(QStringLiteral("message"), mensagem);
    url.setQuery(itens.join(u'&'), QUrl::StrictMode);
    return url;
}

bool TSuporteQVR::AbrirPagina()
{
    const QUrl url = EnderecoDaPagina();
    // An empty URL stops here and never reaches the opener.
    const bool aberta = !url.isEmpty() && Abrir(url);
    // As with a page that does not load, nothing is reported beyond this window's text.
    if (aberta)
        lblInstrucoes->setText(QStringLiteral("A página de suporte foi aberta no seu navegador. Informe o seu nome, "
                                              "anexe o arquivo indicado abaixo e envie a solicitação antes de fechar "
                                              "esta janela."));
    else
        lblInstrucoes->setText(QStringLiteral("Não foi possível abrir a página de suporte '") + ObterEnderecoDoSuporte() +
                               QStringLiteral("'. Envie a mensagem abaixo e o arquivo indicado ao suporte antes de "
                                              "fechar esta janela."));
    return aberta;
}

void AbrirSuporte(const QString &mensagem, const QString &codigoDaSolicitacao)
{
    // Freed on every way out, as the window holds up the removal of the caller's file.
    auto janela = std::make_unique<TSuporteQVR>(ui::mainWindow());
    janela->Iniciar(mensagem, codigoDaSolicitacao);
    // Opened before the modal loop starts, so the window already shows whether the page opened
    // when it appears. The result is not needed here: the operator can press the button to try
    // again.
    janela->AbrirPagina();
    ui::runModal(janela.get());
}

void AbrirSuporteComArquivo(const QString &prefixo, const QString &metodo, const QStringList &linhas,
                            const QString &pedido, const QString &codigoDaSolicitacao)
{
    TAmpulheta ampulheta;
    const QString qvr = ObterPastaTempQVR();
    const QString nomeDaPasta = prefixo + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    // When there is no QVR folder, this path under the general temporary folder only serves the
    // error message: the loop below does not run and the function throws.
    QString pasta =
        QDir(qvr.isEmpty() ? QDir(ObterPastaTemp()).filePath(QStringLiteral("QVR")) : qvr).filePath(nomeDaPasta);
    // Only a new folder inside the user's own QVR folder: elsewhere another user could read the
    // log, and a folder of an earlier run in the same second would be removed with ours.
    bool criada = false;
    const QString base = pasta;
    // mkdir fails on a folder that already exists, so success proves that this call created it.
    // With base "X" the names tried are "X", "X-1", "X-2" and so on up to "X-999". The permissions
    // go with the creation, so the folder is never open to others in between.
    for (int n = 1; !qvr.isEmpty() && !criada && n <= 1000; ++n) {
        criada = QDir().mkdir(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!criada)
            pasta = base + u'-' + QString::number(n);
    }
    if (!criada)
        throw EErro(QStringLiteral("Erro ao criar pasta temporária '") + QDir::toNativeSeparators(base) +
                    QStringLiteral("' em '") + metodo + u'\'');
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("LogQVR.txt"));
    // Built only once the folder is known to be ours, and before `saida`: locals are destroyed in
    // reverse order, so the file is closed before it is removed. The destructor also runs when
    // writing or AbrirSuporte throws.
    struct Limpeza {
        QString arquivo, pasta;
        // Only our file and then the folder if it is empty: nothing else in it is ours.
        ~Limpeza()
        {
            QFile::remove(arquivo);
            QDir().rmdir(pasta);
        }
    } limpeza{arquivo, pasta};
    QFile saida(arquivo);
    // The whole content is gathered first, so that the count returned by a single write can be
    // compared with its size.
    QByteArray bytes;
    for (const QString &linha : linhas)
        bytes += TextoParaAnsi(linha) + "\r\n";
    // QFile buffers what it writes; the flush makes a full disk show up here, while the error can
    // still be reported.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(bytes) != bytes.size() || !saida.flush())
        throw EErro(QStringLiteral("Não foi possível gravar o arquivo '") + QDir::toNativeSeparators(arquivo) +
                    QStringLiteral("': ") + saida.errorString());
    // Closed before the window opens, so the operator attaches a complete file that this program
    // no longer holds.
    saida.close();
    // Only the closing quote is added here, so `pedido` must end with the opening one.
    AbrirSuporte(pedido + QDir::toNativeSeparators(arquivo) + u'\'', codigoDaSolicitacao);
}
