/*
 * Implements a plain-text editor window that leaves saving to its opener: both save actions pass
 * the lines to the AoSalvar callback, which tells through salvo whether the text was stored. The
 * document's modified flag ties the parts together: it enables Salvar, makes closing ask first,
 * and is cleared once a save is confirmed. EditarTextoFTO sets the window up for a database field
 * and supplies a callback that writes either the field or a file. Inside the editor lines are
 * parted by a bare line feed; files and fields get carriage return and line feed.
 */
#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "Repositorio/reports/FonteFixa.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/os/AtomicFile.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Layouts come from the former system's files, in Windows-1252; a UTF-8 file is read as such.
QString LerArquivoDeTexto(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Não foi possível abrir o arquivo ") + arquivo + QStringLiteral(": ") + f.errorString());
    const QByteArray bytes = f.readAll();
    // UTF-8 is tried first because Windows-1252 accents seldom form valid UTF-8: in "Preço" the
    // byte E7 is followed by a plain "o", the decoder reports an error, and the bytes are
    // converted again by AnsiParaTexto.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8.decode(bytes);
    return utf8.hasError() ? AnsiParaTexto(bytes) : texto;
}

void GravarArquivoDeTexto(const QString &arquivo, const QStringList &linhas)
{
    // Every line gets its ending, the last included: A and B are written as A\r\nB\r\n.
    QString texto;
    for (const QString &linha : linhas)
        texto += linha + QStringLiteral("\r\n");
    const QByteArray bytes = TextoParaAnsi(texto);
    os::AtomicFile f(arquivo);
    // The commit runs only when the whole text was written; a failed open, a short write and a
    // failed commit end in the same error.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EErro(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + f.failure());
}

}

QStringList FiltrosDoDialogo(const QString &filtro)
{
    const QStringList partes = filtro.split(u'|');
    QStringList filtros;
    // Labels and patterns alternate, so the even positions are kept: "Texto (*.txt)|*.txt" gives
    // "Texto (*.txt)", where Qt reads the pattern in the parentheses. A last label without a
    // pattern is dropped.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2)
        filtros << partes[i];
    return filtros;
}

TRelatorioFrpFTO::TRelatorioFrpFTO(QWidget *dono) : QDialog(dono, Qt::Window)
{
    setObjectName(QStringLiteral("RelatorioFrpFTO"));
    setWindowTitle(QStringLiteral("FTO"));
    resize(640, 420);
    barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("barra"));
    actAbrir = barra->addAction(QStringLiteral("&Abrir..."));
    actAbrir->setObjectName(QStringLiteral("actAbrir"));
    actAbrir->setToolTip(QStringLiteral("Abrir arquivo FTO existente"));
    actSalvarComo = barra->addAction(QStringLiteral("Sa&lvar como..."));
    actSalvarComo->setObjectName(QStringLiteral("actSalvarComo"));
    actSalvarComo->setToolTip(QStringLiteral("Salvar FTO com novo nome"));
    actSalvar = barra->addAction(QStringLiteral("&Salvar"));
    actSalvar->setObjectName(QStringLiteral("actSalvar"));
    actSalvar->setEnabled(false);
    actSair = barra->addAction(QStringLiteral("Sa&ir"));
    actSair->setObjectName(QStringLiteral("actSair"));
    edtFTO = new QPlainTextEdit(this);
    edtFTO->setObjectName(QStringLiteral("edtFTO"));
    edtFTO->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtFTO->setFont(FonteDePassoFixo());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(edtFTO, 1);
    connect(actAbrir, &QAction::triggered, this, [this] { actAbrirExecute(); });
    connect(actSalvarComo, &QAction::triggered, this, [this] { actSalvarComoExecute(); });
    connect(actSalvar, &QAction::triggered, this, [this] { actSalvarExecute(); });
    connect(actSair, &QAction::triggered, this, [this] { actSairExecute(); });
    // The signal comes only when the flag changes, so the button follows the document without
    // being refreshed on each keystroke.
    connect(edtFTO->document(), &QTextDocument::modificationChanged, this, [this] { actSalvarUpdate(); });
}

TRelatorioFrpFTO::~TRelatorioFrpFTO() = default;

QStringList TRelatorioFrpFTO::Linhas() const
{
    // An empty editor gives one empty line, not an empty list, and a final line break gives an
    // empty last line.
    return edtFTO->toPlainText().split(u'\n');
}

void TRelatorioFrpFTO::actAbrirAccept(const QString &arquivo)
{
    edtFTO->setPlainText(LerArquivoDeTexto(arquivo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Loading text leaves the document unmodified, so the flag is raised by hand: the text just
    // read has not been stored through AoSalvar yet.
    edtFTO->document()->setModified(true);
}

void TRelatorioFrpFTO::actAbrirExecute()
{
    QFileDialog dialogo(this, QStringLiteral("Abrir"));
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(QStringLiteral("fto"));
    dialogo.setNameFilters(FiltrosDoDialogo(FiltroDeAbertura));
    if (ui::runModal(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    actAbrirAccept(dialogo.selectedFiles().first());
}

void TRelatorioFrpFTO::actSalvarUpdate()
{
    actSalvar->setEnabled(edtFTO->document()->isModified());
}

void TRelatorioFrpFTO::actSalvarExecute()
{
    // Stays false unless the callback sets it; the document then remains modified and closing
    // still asks.
    bool salvo = false;
    if (AoSalvar)
        AoSalvar(Linhas(), windowTitle(), salvo, false);
    if (salvo)
        edtFTO->document()->setModified(false);
}

void TRelatorioFrpFTO::actSalvarComoExecute()
{
    // The answer is not used here: saving under another name leaves the modified flag alone.
    bool salvo = false;
    if (AoSalvar)
        AoSalvar(Linhas(), windowTitle(), salvo, true);
}

void TRelatorioFrpFTO::actSairExecute()
{
    close();
}

void TRelatorioFrpFTO::reject()
{
    // Escape makes QDialog call reject, which by default hides the window without a close event;
    // going through close() lets closeEvent ask its question.
    close();
}

void TRelatorioFrpFTO::closeEvent(QCloseEvent *evento)
{
    if (edtFTO->document()->isModified()) {
        // Answer 6 runs the save before closing goes on, 7 goes straight on, and any other answer
        // keeps the window open with its text.
        switch (MensagemPergunta(QStringLiteral("Salvar ") + windowTitle() + QStringLiteral(" ?"), 3)) {
        case 6:
            actSalvarExecute();
            break;
        case 7:
            break;
        default:
            evento->ignore();
            return;
        }
    }
    // Must come before the base handler: QDialog::closeEvent calls reject() on a dialog that is
    // still visible, and reject() here calls close() again.
    done(int(ui::ModalResult::Cancel));
    QDialog::closeEvent(evento);
}

void EditarTextoFTO(db::Field &campo, const QString &titulo)
{
    TRelatorioFrpFTO janela(ui::mainWindow());
    janela.setWindowTitle(titulo);
    janela.edtFTO->setPlainText(campo.asString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The field's own text counts as unmodified, so closing an untouched window asks nothing.
    janela.edtFTO->document()->setModified(false);
    janela.FiltroDeAbertura = QStringLiteral("Todos os arquivos (*.*)|*.*");
    // Capturing by reference is valid because the window runs modally and ends before this
    // function returns.
    janela.AoSalvar = [&janela, &campo](const QStringList &linhas, const QString &nome, bool &salvo, bool salvarComo) {
        if (!salvarComo) {
            db::Dataset &dados = campo.dataset();
            // A dataset already in an insert or edit is left in that state.
            if (dados.state() == db::DatasetState::Browse)
                dados.edit();
            campo.setAsString(linhas.join(QStringLiteral("\r\n")));
            salvo = true;
            return;
        }
        QFileDialog dialogo(&janela, QStringLiteral("Nome do modelo padrão"));
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        // Qt's own overwrite question is turned off because the one below takes its place;
        // otherwise the operator would be asked twice.
        dialogo.setOption(QFileDialog::DontConfirmOverwrite);
        dialogo.setDefaultSuffix(QStringLiteral("txt"));
        dialogo.setNameFilters(FiltrosDoDialogo(QStringLiteral("Todos os arquivos (*.*)|*.*")));
        dialogo.selectFile(nome);
        if (ui::runModal(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return;
        const QString arquivo = dialogo.selectedFiles().first();
        if (QFileInfo::exists(arquivo) &&
            MensagemPergunta(QStringLiteral("Arquivo ") + arquivo + QStringLiteral(" já existe, sobrescrever?"), 4 | 0x100) != 6)
            return;
        GravarArquivoDeTexto(arquivo, linhas);
    };
    ui::runModal(&janela);
}
