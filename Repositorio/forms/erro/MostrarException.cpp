/*
 * Turns a caught exception into what the operator sees: nothing for an abort, a one-line box for
 * an ordinary message, or the full window with technical details. The free functions all end in
 * one overload that builds the window on the stack and calls its Mostrar, which picks between
 * these outcomes. Mostrar fills InformacoesTecnicas and edtErro, and the support link later builds
 * its file from those two, so they must be filled before a click can be useful. Two process-wide
 * values feed the window from outside: the replaceable revision check and the last menu item.
 */
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/InformacoesDoSistema.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/controles/QuebraDeLinha_p.h"
#include "platform/db/Error.h"
#include "platform/os/TempFolder.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
TVerificadorDeRevisoes &verificador()
{
    // Built on first use, so it can be called before other files' statics are initialised. It
    // starts as an empty function, which SituacaoDoBanco takes as "use the data module".
    static TVerificadorDeRevisoes v;
    return v;
}

QPointer<QObject> &ultimoItemDoMenu()
{
    // The QPointer turns null by itself when the menu item is destroyed, so an error shown later
    // does not read a dead object.
    static QPointer<QObject> u;
    return u;
}

QString Identificar(const QObject *o)
{
    return QStringLiteral("Name=") + o->objectName() + QStringLiteral(" Classe=") +
           QString::fromLatin1(o->metaObject()->className());
}

// "EdicaoBase.cpp:120 (TEdicaoBase::GravarRegistro)": the file without the build's folders.
QString Local(const std::source_location &onde)
{
    return ArquivoDoLocal(onde) + u':' + QString::number(onde.line()) + QStringLiteral(" (") + MetodoDoLocal(onde) +
           u')';
}

// The result points into the exception, so it is valid only while that exception lives. Other
// types, such as std::bad_alloc, carry no location and give null; the caller then leaves out the
// "Levantado em" line.
const std::source_location *OndeFoiLevantada(const std::exception &e)
{
    if (auto *erro = dynamic_cast<const EErro *>(&e))
        return &erro->Onde();
    if (auto *erro = dynamic_cast<const db::Error *>(&e))
        return &erro->where();
    return nullptr;
}

// Bare carriage returns become line breaks; CR LF pairs stay as they are.
QString NormalizarQuebras(QString texto)
{
    // Existing pairs are hidden behind a placeholder first, or the next step would also expand
    // their CR and leave a stray LF. For example "a\r\nb\rc" becomes "a<CRLF>b\rc", then
    // "a<CRLF>b\r\nc", and finally "a\r\nb\r\nc".
    texto.replace(CRLF, QStringLiteral("<CRLF>"));
    texto.replace(u'\r', CRLF);
    texto.replace(QStringLiteral("<CRLF>"), CRLF);
    return texto;
}

// The installed check wins; without one the data module is asked and its text is dropped, since
// only the number matters here. An exception from either passes through to
// AconselharSobreBancoDeDados, which handles it.
int SituacaoDoBanco()
{
    if (verificador())
        return verificador()();
    QString mensagem;
    int situacao = 0;
    VerificarRevisoes(mensagem, situacao);
    return situacao;
}

}

// Hands back the previous check so that a caller can restore it afterwards. Installing an empty
// function returns to the data module's check.
TVerificadorDeRevisoes DefinirVerificadorDeRevisoes(TVerificadorDeRevisoes v)
{
    TVerificadorDeRevisoes antes = std::move(verificador());
    verificador() = std::move(v);
    return antes;
}

QObject *DefinirUltimoItemDoMenu(QObject *item)
{
    QObject *antes = ultimoItemDoMenu().data();
    ultimoItemDoMenu() = item;
    return antes;
}

QObject *UltimoItemDoMenu()
{
    return ultimoItemDoMenu().data();
}

// An owner that is not a widget gives the dialog no parent, yet dono_ still keeps it for the
// "Owner" line of the details.
TMostrarException::TMostrarException(QObject *dono) : QDialog(qobject_cast<QWidget *>(dono)), dono_(dono)
{
    setObjectName(QStringLiteral("MostrarException"));
    setWindowTitle(QStringLiteral("Erro"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(435, 244);
    setMinimumSize(380, 205);

    pnlSuperior = new QFrame(this);
    pnlSuperior->setObjectName(QStringLiteral("pnlSuperior"));
    imgPare = new QLabel(pnlSuperior);
    imgPare->setObjectName(QStringLiteral("imgPare"));
    imgPare->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    lblSisInfo = new QLabel(QStringLiteral("Para qualquer dúvida ou solicitação acesse:"), pnlSuperior);
    lblSisInfo->setObjectName(QStringLiteral("lblSisInfo"));
    lblSisInfo->setAlignment(Qt::AlignCenter);
    lblSisInfo->setWordWrap(true);
    QFont negrito = lblSisInfo->font();
    negrito.setBold(true);
    lblSisInfo->setFont(negrito);
    const QString endereco = ObterEnderecoDoSuporte();
    URLdaQVR = new QLabel(endereco, pnlSuperior);
    URLdaQVR->setObjectName(QStringLiteral("URLdaQVR"));
    // Keeps the label from interpreting the address as rich text.
    URLdaQVR->setTextFormat(Qt::PlainText);
    URLdaQVR->setAlignment(Qt::AlignCenter);
    URLdaQVR->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    URLdaQVR->setCursor(Qt::PointingHandCursor);
    URLdaQVR->setVisible(!endereco.isEmpty());
    // Without an address the invitation would end in nothing.
    lblSisInfo->setVisible(!endereco.isEmpty());
    // QLabel has no clicked signal, so eventFilter watches its mouse events instead.
    URLdaQVR->installEventFilter(this);
    auto *superior = new QHBoxLayout(pnlSuperior);
    superior->setContentsMargins(0, 0, 0, 0);
    superior->addWidget(imgPare);
    auto *textos = new QVBoxLayout;
    textos->addWidget(lblSisInfo);
    textos->addWidget(URLdaQVR);
    superior->addLayout(textos, 1);

    edtErro = new QPlainTextEdit(this);
    edtErro->setObjectName(QStringLiteral("edtErro"));
    edtErro->setReadOnly(true);
    edtErro->setFont(negrito);
    edtErro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette dica = edtErro->palette();
    dica.setColor(QPalette::Base, dica.color(QPalette::ToolTipBase));
    dica.setColor(QPalette::Text, dica.color(QPalette::ToolTipText));
    edtErro->setPalette(dica);

    // Where the error was caught and raised, for whoever reads the screen with the operator.
    edtDetalhes = new QPlainTextEdit(this);
    edtDetalhes->setObjectName(QStringLiteral("edtDetalhes"));
    edtDetalhes->setReadOnly(true);
    edtDetalhes->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Starts hidden; the checkable button's toggled signal passes its state straight to
    // setVisible, so no slot of its own is needed.
    edtDetalhes->setVisible(false);

    btnDetalhes = new QPushButton(QStringLiteral("&Detalhes"), this);
    btnDetalhes->setObjectName(QStringLiteral("btnDetalhes"));
    btnDetalhes->setCheckable(true);
    connect(btnDetalhes, &QPushButton::toggled, edtDetalhes, &QWidget::setVisible);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addStretch(1);
    botoes->addWidget(btnDetalhes);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlSuperior);
    layout->addWidget(edtErro, 2);
    layout->addWidget(edtDetalhes, 3);
    layout->addLayout(botoes);
}

// Looks for fragments anywhere in the message and minds the case: "File not found" is technical,
// "Not found" is not. A new fragment here makes every message containing it skip the short box.
bool TMostrarException::ErroTecnico(const QString &mensagem)
{
    static const char *const textos[] = {".exe", ".dll", "overflow", "Access violation", "not found", "exists",
                                         "Linha de código retornou resultado inválido"};
    for (const char *t : textos)
        if (mensagem.contains(QString::fromUtf8(t), Qt::CaseSensitive))
            return true;
    return false;
}

void TMostrarException::Mostrar(QObject *sender, const std::exception &excecao, const QString &metodo,
                                const std::source_location &onde)
{
    Mostrar(sender, excecao, metodo, onde.line(), onde);
}

void TMostrarException::Mostrar(QObject *sender, const std::exception &excecao, const QString &metodo, unsigned linha,
                                const std::source_location &onde)
{
    // Not even the short box: the abort is how an operation stops without a word.
    if (dynamic_cast<const EAbort *>(&excecao))
        return;
    const QString mensagem = MensagemDaExcecao(excecao);
    // the diagnostic log keeps what the database said, whether or not the window opens
    if (const QStringList banco = DescreverErroDoBanco(excecao); !banco.isEmpty())
        RegistrarLog(QStringLiteral("Erro do banco de dados") + CRLF + banco.join(CRLF), 0, false, false, onde);
    if (!ErroTecnico(mensagem)) {
        // Only the text before the first CR LF fits the short box: "A\r\nB" shows "A", and the
        // rest is seen after choosing the details.
        const QString primeiraLinha = mensagem.section(CRLF, 0, 0);
        // NoToAll serves merely as the code of the "Detalhes" button; it has no meaning of refusal
        // here.
        const ui::ModalResult r = ui::presenter().show(
            ui::Message{ui::Icon::Error, QStringLiteral("Erro"), primeiraLinha,
                        {{ui::ModalResult::Ok, {}}, {ui::ModalResult::NoToAll, QStringLiteral("&Detalhes")}},
                        ui::ModalResult::Ok});
        // Any other answer ends the matter, so an ordinary message costs neither the technical
        // listing nor the revision check.
        if (r != ui::ModalResult::NoToAll)
            return;
    }
    PreencherInformacoesTecnicas(sender, excecao, metodo, linha, onde);
    // Must run before the message is appended, because the advice ends with the heading "Erro
    // ocorrido:" that introduces it.
    AconselharSobreBancoDeDados();

    QString texto;
    if (dynamic_cast<const db::Error *>(&excecao))
        texto += QStringLiteral("Banco de dados") + CRLF;
    texto += NormalizarQuebras(mensagem);
    edtErro->appendPlainText(texto);
    edtDetalhes->setPlainText(InformacoesTecnicas.join(u'\n'));
    ui::centerOnScreen(this);
    ui::runModal(this);
}

void TMostrarException::PreencherInformacoesTecnicas(QObject *sender, const std::exception &excecao,
                                                     const QString &metodo, unsigned linha,
                                                     const std::source_location &onde)
{
    // Starting from an empty list keeps a second Mostrar on the same window from mixing the
    // details of two errors.
    InformacoesTecnicas.clear();
    // This line number is the one given by the caller and may differ from the one in `onde`, which
    // is why the capture point is listed separately just below.
    InformacoesTecnicas << QStringLiteral("Erro gerado no método '") + metodo + QStringLiteral("' linha ") +
                               QString::number(linha);
    InformacoesTecnicas << QStringLiteral("Capturado em ") + Local(onde);
    if (const std::source_location *levantada = OndeFoiLevantada(excecao))
        InformacoesTecnicas << QStringLiteral("Levantado em ") + Local(*levantada);
    InformacoesTecnicas << (dono_ ? QStringLiteral("Owner: ") + Identificar(dono_)
                                  : QStringLiteral("Owner: <Não identificado>"));
    if (sender) {
        InformacoesTecnicas << QStringLiteral("Sender: ") + Identificar(sender);
        // A sender such as a QAction is not a widget, so its parent is reported as unidentified
        // even if it has a QObject parent.
        auto *controle = qobject_cast<QWidget *>(sender);
        QWidget *pai = controle ? controle->parentWidget() : nullptr;
        InformacoesTecnicas << (pai ? QStringLiteral("Sender Parent: ") + Identificar(pai)
                                    : QStringLiteral("Sender Parent: <Não identificado>"));
    } else {
        InformacoesTecnicas << QStringLiteral("Sender: <Não identificado>")
                            << QStringLiteral("Sender Parent: <Não identificado>");
    }
    if (const QStringList banco = DescreverErroDoBanco(excecao); !banco.isEmpty())
        InformacoesTecnicas << QString() << QStringLiteral("Erro do banco de dados:") << banco;
    InformacoesTecnicas << QString() << QStringLiteral("Telas ativas:");
    ListarFormsAbertos(InformacoesTecnicas, QString::fromLatin1(JanelasOcultasNoDiagnostico));
    // Null when no item was set or when it has since been destroyed; the line is then left out.
    if (QObject *item = UltimoItemDoMenu())
        InformacoesTecnicas << item->objectName() + QStringLiteral(" <Último item do menu>");
}

void TMostrarException::AconselharSobreBancoDeDados()
{
    // -1 stands for a status that could not be read. A failing check is swallowed here so that it
    // cannot replace the error being reported; it falls to the last branch below, as would a
    // situation of 3, while 0 adds no text at all.
    int situacao = -1;
    try {
        situacao = SituacaoDoBanco();
    } catch (const std::exception &) {
        situacao = -1;
    }
    if (situacao == 0)
        return;
    QString conselho;
    if (situacao == 1 || situacao == 2)
        conselho = QStringLiteral("O erro ocorrido pode ter sido causado pelo banco de dados estar desatualizado. "
                                  "Para que o nosso depto de suporte possa analisar o problema é necessário antes "
                                  "atualizar o banco de dados.") +
                   QStringLiteral(" Favor pedir ao administrador do sistema que execute a rotina 'Analisar' banco de dados'");
    else
        conselho = QStringLiteral("Erro ao ler status do banco de dados.");
    edtErro->appendPlainText(conselho);
    edtErro->appendPlainText(QString());
    edtErro->appendPlainText(QStringLiteral("Erro ocorrido:"));
    edtErro->appendPlainText(QString());
}

// Reads what Mostrar left in edtErro and InformacoesTecnicas, so before a Mostrar that reached the
// full window there is nothing of the error to write.
QStringList TMostrarException::ObterInformacoesTecnicas()
{
    QStringList resultado;
    // The log starts over with the error, so the file carries nothing from before it.
    RegistrarLog(edtErro->toPlainText(), 0, true, true);
    // The last argument is false here, unlike the call above, so the details follow the error text
    // instead of starting the log over.
    RegistrarLog(InformacoesTecnicas.join(CRLF), 0, true, false);
    GravarLog(true, this, &resultado);
    return resultado;
}

void TMostrarException::URLdaQVRClick()
{
    // The support file is made while the arguments are evaluated, so if that raises, the support
    // page is not opened.
    AbrirSuporteComArquivo(QStringLiteral("exception"), QStringLiteral("TMostrarException::URLdaQVRClick"), ObterInformacoesTecnicas(),
                           QStringLiteral("Favor detalhar sua dúvida aqui e anexar o arquivo no campo abaixo '"), QStringLiteral("5"));
}

bool TMostrarException::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only a left-button release on the link is acted on and consumed; everything else goes on to
    // QDialog.
    if (objeto == URLdaQVR && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        // An exception must not cross the event loop; it is shown as any other error.
        try {
            URLdaQVRClick();
        } catch (const std::exception &e) {
            MostrarException(this, e, QStringLiteral("TMostrarException::URLdaQVRClick"));
        }
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// The default `onde` is evaluated where the caller writes the call, so it records the catching
// line without the caller passing it.
void MostrarException(QObject *dono, const std::exception &excecao, const QString &metodo, std::source_location onde,
                      QObject *sender)
{
    MostrarException(dono, sender, excecao, metodo, onde.line(), onde);
}

void MostrarException(QObject *dono, QObject *sender, const std::exception &excecao, const QString &metodo,
                      unsigned linha, std::source_location onde)
{
    // Mostrar tests this too, but leaving here avoids building the window for an abort.
    if (dynamic_cast<const EAbort *>(&excecao))
        return;
    try {
        TMostrarException janela(dono);
        janela.Mostrar(sender, excecao, metodo, linha, onde);
    } catch (const std::exception &novo) {
        // If the window itself fails, a plain box still gives the original message, followed by
        // the new one: "X (Erro em MostrarException: 'Y')".
        ui::error(QStringLiteral("Erro"), MensagemDaExcecao(excecao) + QStringLiteral(" (Erro em MostrarException: '") +
                                              MensagemDaExcecao(novo) + QStringLiteral("')"));
    } catch (...) {
        ui::error(QStringLiteral("Erro"), MensagemDaExcecao(excecao) +
                                              QStringLiteral(" (Erro em MostrarException: '<exceção desconhecida>')"));
    }
}

void MostrarException(QObject *dono, const std::exception &excecao, const QString &classe, const QString &metodo,
                      std::source_location onde, QObject *sender)
{
    // "TEdicaoBase" and "GravarRegistro" become "TEdicaoBase::GravarRegistro"; with an empty class
    // the method goes alone. `onde` is passed on explicitly, since the default would record this
    // line instead of the caller's.
    MostrarException(dono, excecao, classe.isEmpty() ? metodo : classe + QStringLiteral("::") + metodo, onde, sender);
}
