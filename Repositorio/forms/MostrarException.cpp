/*
 * Turns a caught exception into what the user sees: a short message for ordinary errors, or a
 * dialog with technical details. The free functions MostrarException build a TMostrarException for
 * one error and call Mostrar, which picks the form by the message text. For the full dialog it
 * collects the context lines, puts any advice about the database first and then runs the dialog
 * modally. The database check and the support address are process-wide settings, installed through
 * the two Definir functions. An EAbort is dropped without a word.
 */
#include "Repositorio/forms/MostrarException.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Error.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Function-local static: it is built on first use, so it can be set or read during the start-up of
// other static objects.
TVerificadorDeRevisoes &verificador()
{
    static TVerificadorDeRevisoes v;
    return v;
}

QString &enderecoDoSuporte()
{
    static QString e;
    return e;
}

QString Identificar(const QObject *o)
{
    return QStringLiteral("Name=") + o->objectName() + QStringLiteral(" Classe=") +
           QString::fromLatin1(o->metaObject()->className());
}

QString Local(const std::source_location &onde)
{
    return QString::fromUtf8(onde.file_name()) + QLatin1Char(':') + QString::number(onde.line()) +
           QStringLiteral(" (") + QString::fromUtf8(onde.function_name()) + QLatin1Char(')');
}

// The pointer is borrowed from the exception and is good only while that exception lives. Null
// means the type records no throw site, and the report then leaves out its "Levantado em" line.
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
    // The pairs are parked under a marker first, or the next step would turn CR LF into CR LF LF.
    // For "a\rb\r\nc" the steps give "a\rb<CRLF>c", then "a\r\nb<CRLF>c", then "a\r\nb\r\nc".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("<CRLF>"));
    texto.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
    texto.replace(QStringLiteral("<CRLF>"), QStringLiteral("\r\n"));
    return texto;
}
}

// Hands back the previous check so that a caller can restore it later. An empty one switches the
// database advice off.
TVerificadorDeRevisoes DefinirVerificadorDeRevisoes(TVerificadorDeRevisoes v)
{
    TVerificadorDeRevisoes antes = std::move(verificador());
    verificador() = std::move(v);
    return antes;
}

void DefinirEnderecoDoSuporte(const QString &endereco) { enderecoDoSuporte() = endereco; }

// An owner that is not a widget, or null, gives a dialog without a parent. dono_ keeps the object
// as passed, since the report's Owner line needs it in the non-widget case too.
TMostrarException::TMostrarException(QObject *dono) : QDialog(qobject_cast<QWidget *>(dono)), dono_(dono)
{
    setObjectName(QStringLiteral("MostrarException"));
    setWindowTitle(QStringLiteral("Erro"));
    // This replaces the whole set of flags, so the dialog has maximise and close buttons but no
    // minimise button.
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
    // The address is read once, here: DefinirEnderecoDoSuporte affects only dialogs built after
    // it. With no address the label is hidden.
    URLdaQVR = new QLabel(enderecoDoSuporte(), pnlSuperior);
    URLdaQVR->setObjectName(QStringLiteral("URLdaQVR"));
    URLdaQVR->setAlignment(Qt::AlignCenter);
    URLdaQVR->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    URLdaQVR->setCursor(Qt::PointingHandCursor);
    URLdaQVR->setVisible(!enderecoDoSuporte().isEmpty());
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
    // The error text borrows the tooltip colours of the current palette, so it follows the system
    // theme.
    QPalette dica = edtErro->palette();
    dica.setColor(QPalette::Base, dica.color(QPalette::ToolTipBase));
    dica.setColor(QPalette::Text, dica.color(QPalette::ToolTipText));
    edtErro->setPalette(dica);

    edtDetalhes = new QPlainTextEdit(this);
    edtDetalhes->setObjectName(QStringLiteral("edtDetalhes"));
    edtDetalhes->setReadOnly(true);
    edtDetalhes->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Starts hidden to match the unchecked btnDetalhes; from then on the button's toggled signal
    // drives the visibility.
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

// Decides by fragments of the message, matching case: "File not found" is technical, "Not Found"
// is not. A new fragment here sends every message containing it straight to the full dialog.
bool TMostrarException::ErroTecnico(const QString &mensagem)
{
    static const char *const textos[] = {".exe", ".dll", "overflow", "Access violation", "not found", "exists",
                                         "Linha de código retornou resultado inválido"};
    // The last fragment has accented letters, so the literals must be decoded as UTF-8 for the
    // comparison to match.
    for (const char *t : textos)
        if (mensagem.contains(QString::fromUtf8(t), Qt::CaseSensitive))
            return true;
    return false;
}

void TMostrarException::Mostrar(QObject *sender, const std::exception &excecao, const QString &metodo,
                                const std::source_location &onde)
{
    // Tested here as well as in the free function, for a caller that uses the dialog directly.
    if (dynamic_cast<const EAbort *>(&excecao))
        return;
    const QString mensagem = MensagemDaExcecao(excecao);
    if (!ErroTecnico(mensagem)) {
        // Only CR LF ends the first line: "Saldo insuficiente\r\nTabela X" is shown as "Saldo
        // insuficiente", while a message without CR LF appears whole.
        const QString primeiraLinha = mensagem.section(QStringLiteral("\r\n"), 0, 0);
        // NoToAll serves here as the result of the "&Detalhes" button. Any other answer ends the
        // report without opening this dialog.
        const ui::ModalResult r = ui::presenter().show(
            ui::Message{ui::Icon::Error, QStringLiteral("Erro"), primeiraLinha,
                        {{ui::ModalResult::Ok, {}}, {ui::ModalResult::NoToAll, QStringLiteral("&Detalhes")}},
                        ui::ModalResult::Ok});
        if (r != ui::ModalResult::NoToAll)
            return;
    }
    PreencherInformacoesTecnicas(sender, excecao, metodo, onde);
    // Must run before the error text is added: edtErro is only ever appended to, and the advice
    // ends with the heading "Erro ocorrido:" under which the message belongs. For the same reason
    // one instance serves one error.
    AconselharSobreBancoDeDados();

    QString texto;
    if (dynamic_cast<const db::Error *>(&excecao))
        texto += QStringLiteral("Banco de dados\r\n");
    texto += NormalizarQuebras(mensagem);
    edtErro->appendPlainText(texto);
    edtDetalhes->setPlainText(InformacoesTecnicas.join(QLatin1Char('\n')));
    ui::runModal(this);
}

void TMostrarException::PreencherInformacoesTecnicas(QObject *sender, const std::exception &excecao,
                                                     const QString &metodo, const std::source_location &onde)
{
    InformacoesTecnicas.clear();
    // The line number comes from the location handed in by the reporting code, not from the throw
    // site, which gets its own line below when the exception carries it.
    InformacoesTecnicas << QStringLiteral("Erro gerado no método '") + metodo + QStringLiteral("' linha ") +
                               QString::number(onde.line());
    InformacoesTecnicas << QStringLiteral("Capturado em ") + Local(onde);
    if (const std::source_location *levantada = OndeFoiLevantada(excecao))
        InformacoesTecnicas << QStringLiteral("Levantado em ") + Local(*levantada);
    InformacoesTecnicas << (dono_ ? QStringLiteral("Owner: ") + Identificar(dono_)
                                  : QStringLiteral("Owner: <Não identificado>"));
    if (sender) {
        InformacoesTecnicas << QStringLiteral("Sender: ") + Identificar(sender);
        // A sender that is not a widget, such as a QAction, has no parent widget to name and gets
        // the placeholder.
        auto *controle = qobject_cast<QWidget *>(sender);
        QWidget *pai = controle ? controle->parentWidget() : nullptr;
        InformacoesTecnicas << (pai ? QStringLiteral("Sender Parent: ") + Identificar(pai)
                                    : QStringLiteral("Sender Parent: <Não identificado>"));
    } else {
        InformacoesTecnicas << QStringLiteral("Sender: <Não identificado>")
                            << QStringLiteral("Sender Parent: <Não identificado>");
    }
    InformacoesTecnicas << QString() << QStringLiteral("Telas ativas:");
    // Hidden windows and this dialog are left out, so the list shows what the user had on screen.
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (janela == this || !janela->isVisible())
            continue;
        InformacoesTecnicas << Identificar(janela);
        // Windows inside an MDI area are not top-level widgets, so they are looked up under each
        // visible window and listed indented below it. A subwindow without content is skipped.
        for (auto *filha : janela->findChildren<QMdiSubWindow *>())
            if (filha->widget() && filha->isVisible())
                InformacoesTecnicas << QStringLiteral("  ") + Identificar(filha->widget());
    }
}

void TMostrarException::AconselharSobreBancoDeDados()
{
    if (!verificador())
        return;
    // The status selects the advice: 0 adds nothing, 1 or 2 says the database is outdated, and
    // anything else, such as -1 or 3, says the status could not be read. A check that throws
    // counts as -1, so its own failure does not replace the error being reported.
    int situacao = -1;
    try {
        situacao = verificador()();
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

void MostrarException(QObject *dono, const std::exception &excecao, const QString &metodo, std::source_location onde,
                      QObject *sender)
{
    // Checked before the dialog is built, so an abort costs no window.
    if (dynamic_cast<const EAbort *>(&excecao))
        return;
    // Covers both building and running the dialog. If either throws, a plain message carries the
    // original error and the new one, so the first is not lost.
    try {
        TMostrarException janela(dono);
        janela.Mostrar(sender, excecao, metodo, onde);
    } catch (const std::exception &novo) {
        ui::error(QStringLiteral("Erro"), MensagemDaExcecao(excecao) + QStringLiteral(" (Erro em MostrarException: '") +
                                              MensagemDaExcecao(novo) + QStringLiteral("')"));
    }
}

void MostrarException(QObject *dono, const std::exception &excecao, const QString &classe, const QString &metodo,
                      std::source_location onde, QObject *sender)
{
    // Joins the names, so "TConsulta" and "Abrir" give "TConsulta::Abrir". onde is passed on
    // explicitly to keep the caller's location in the report.
    MostrarException(dono, excecao, classe.isEmpty() ? metodo : classe + QStringLiteral("::") + metodo, onde, sender);
}
