#pragma once
#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The support-ticket window. The help desk's page opens in the operator's browser with the
// ticket's topic and message in its address; this window stays open, modal, while the
// operator fills the page in and attaches the file the message names, because the caller
// removes that file as soon as the window closes.
class TSuporteQVR : public QDialog {
    Q_OBJECT
public:
    explicit TSuporteQVR(QWidget *dono = nullptr);

    // Keeps the values the page receives; called before the window is shown.
    void Iniciar(const QString &mensagem, const QString &codigoDaSolicitacao);

    // Opens the page with the ticket's fields, again at every call, so a page closed by
    // mistake gets the same values. False when there is no usable address or it did not open.
    bool AbrirPagina();

    // The configured page with "topicId" and "message" in its query; empty without an
    // http or https address.
    QUrl EnderecoDaPagina() const;

    QString mensagem;
    QString codigoDaSolicitacao;

    QLabel *lblInstrucoes = nullptr;
    QPlainTextEdit *edtMensagem = nullptr;
    QPushButton *btnAbrirPagina = nullptr;
    QPushButton *btnFechar = nullptr;
};

// Creates the support window over the main window, starts it with the message and the
// ticket's topic ("5" from the error dialog, "2" from the message list and the About
// dialog), opens the page, shows the window modally and frees it, also when showing fails.
void AbrirSuporte(const QString &mensagem, const QString &codigoDaSolicitacao);

// Writes `linhas` as "LogQVR.txt" in a new folder "<prefixo><stamp>" of the user's private QVR
// folder, opens the support page with `pedido` followed by the file's path, and removes the
// file and the folder afterwards. `metodo` names the caller in the folder error.
void AbrirSuporteComArquivo(const QString &prefixo, const QString &metodo, const QStringList &linhas,
                            const QString &pedido, const QString &codigoDaSolicitacao);

// The address of the help desk's page: the one given by DefinirEnderecoDoSuporte, else
// [Instalacao] EnderecoDoSuporte of "tessela.instalacao.ini" in the program's folder.
QString ObterEnderecoDoSuporte();
// An empty address brings back the installation's.
void DefinirEnderecoDoSuporte(const QString &endereco);

// How an address reaches the operator's browser (QDesktopServices by default); tests capture
// it. An empty function brings back the default. Returns the one it replaces.
using TAbridorDeEndereco = std::function<bool(const QUrl &)>;
TAbridorDeEndereco DefinirAbridorDeEndereco(TAbridorDeEndereco abridor);
