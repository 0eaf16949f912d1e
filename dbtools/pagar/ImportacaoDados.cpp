/*
 * Shows the dialog that takes the path of a payables text file, runs the import on OK and reports
 * it in a progress window of its own. OK closes the dialog before the run begins, and closing
 * saves the remembered state in done(). The import routine calls back to set the bar's range, to
 * add a row and to ask whether to stop. When it throws, the progress window is ended and the error
 * goes on to the guarded click handler. The functions at the end build the layout document's
 * address, open the dialog modally and put it on the menu.
 */
#include "dbtools/pagar/ImportacaoDados.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

TImportacaoDadosEvolucao::TImportacaoDadosEvolucao(QWidget *dono) : TImportacaoComResultado(EImportacaoComResultado::Lancamentos, dono) {}

void TImportacaoDadosEvolucao::AdicionarInformacao(const dbtools::TLinhaDaImportacaoAPagar &linha)
{
    AdicionarLinha(dbtools::TextosDaLinha(linha));
}

TImportacaoDados::TImportacaoDados(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("ImportacaoDados"));
    setWindowTitle(QString::fromUtf8("Importação contas a pagar"));
    auto *corpo = new QVBoxLayout(this);

    rgbOrigem = new QGroupBox(QStringLiteral("Origem"), this);
    rgbOrigem->setObjectName(QStringLiteral("rgbOrigem"));
    auto *origens = new QVBoxLayout(rgbOrigem);
    rbtArquivoTexto = new QRadioButton(QString::fromUtf8("Arquivo texto padrão"), rgbOrigem);
    rbtArquivoTexto->setChecked(true);
    origens->addWidget(rbtArquivoTexto);
    rgbOrigem->setVisible(false);   // one origin only
    corpo->addWidget(rgbOrigem);

    pnlRMFolha = new QWidget(this);
    pnlRMFolha->setObjectName(QStringLiteral("pnlRMFolha"));
    auto *folha = new QVBoxLayout(pnlRMFolha);
    folha->setContentsMargins(0, 0, 0, 0);
    auto *rotulo = new QLabel(QStringLiteral("Arquivo a ser importado"), pnlRMFolha);
    folha->addWidget(rotulo);
    auto *linha = new QHBoxLayout;
    edtArquivo = new QLineEdit(pnlRMFolha);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    rotulo->setBuddy(edtArquivo);
    btnArquivo = new QToolButton(pnlRMFolha);
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    btnArquivo->setText(QStringLiteral("..."));
    linha->addWidget(edtArquivo, 1);
    linha->addWidget(btnArquivo);
    folha->addLayout(linha);
    corpo->addWidget(pnlRMFolha);

    lblLinkLeiaute = new QLabel(QString::fromUtf8("Leiaute do arquivo texto padrão"), this);
    lblLinkLeiaute->setObjectName(QStringLiteral("lblLinkLeiaute"));
    lblLinkLeiaute->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblLinkLeiaute->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches the label's mouse events.
    lblLinkLeiaute->installEventFilter(this);
    corpo->addWidget(lblLinkLeiaute);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    corpo->addLayout(botoes);

    // the origin's index, kept with the window under the user's key
    Memoria.setFormName(objectName());
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    ConfigurarMemoriaRegistro(Memoria);
    // The origin is remembered as the position of the checked button: 0 with the single button, -1
    // if none is checked. Reader and writer both list the buttons with findChildren, so a number
    // means the same button in both. An index outside the group is ignored and the default stays
    // checked.
    Memoria.addInteger(
        QStringLiteral("rgbOrigem.ItemIndex"),
        [this] {
            const QList<QRadioButton *> itens = rgbOrigem->findChildren<QRadioButton *>();
            for (qsizetype i = 0; i < itens.size(); ++i)
                if (itens[i]->isChecked())
                    return int(i);
            return -1;
        },
        [this](int i) {
            const QList<QRadioButton *> itens = rgbOrigem->findChildren<QRadioButton *>();
            if (i >= 0 && i < itens.size())
                itens[i]->setChecked(true);
        });
    // Restoring needs the key and the value above to be set up first. A failure is swallowed so
    // that the dialog still opens, with its defaults.
    try {
        Memoria.restore();
    } catch (const std::exception &) {
    }

    connect(btnArquivo, &QToolButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo a ser importado"), edtArquivo->text(),
                                                       QStringLiteral("Arquivos Texto (*.txt)"));
        // A cancelled file dialog returns an empty string, and the path already in the box is
        // kept.
        if (!f.isEmpty())
            edtArquivo->setText(f);
    });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        ExecutarProtegido(this, QStringLiteral("TImportacaoDados::btnOkClick"), [this] { btnOkClick(); });
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TImportacaoDados::eventFilter(QObject *objeto, QEvent *evento)
{
    // The type test comes first because the cast to QMouseEvent holds only for a mouse event.
    // Returning true ends the event here; the others go on to QDialog.
    if (objeto == lblLinkLeiaute && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        ExecutarProtegido(this, QStringLiteral("TImportacaoDados::lblLinkLeiauteClick"), [this] { lblLinkLeiauteClick(); });
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TImportacaoDados::btnOkClick()
{
    // the window closes after the run, whatever its outcome; the progress window stays
    accept();
    // accept() hides the dialog without destroying it, so its widgets can still be read here. An
    // empty file name is therefore refused after the dialog has left the screen.
    if (rbtArquivoTexto->isChecked())
        ImportarArquivoTexto();
}

void TImportacaoDados::done(int resultado)
{
    // OK, Cancel and the window's close button all pass through done(), so one save covers them. A
    // failed save must not keep the dialog open.
    try {
        Memoria.save();
    } catch (const std::exception &) {
    }
    QDialog::done(resultado);
}

void TImportacaoDados::lblLinkLeiauteClick()
{
    const QString endereco = dbtools::EnderecoDoLeiauteAPagar();
    if (endereco.isEmpty())
        throw EErro(QString::fromUtf8("O endereço da documentação não está configurado nesta instalação"));
    QDesktopServices::openUrl(QUrl(endereco));
}

TImportacaoDadosEvolucao *TImportacaoDados::ImportarArquivoTexto()
{
    TAmpulheta ampulheta;
    const QString arquivo = edtArquivo->text().trimmed();
    if (arquivo.isEmpty())
        throw EErro(QString::fromUtf8("Informe o arquivo a ser importado"));
    // the window first, so its button can stop the run before the next document; a file the
    // layout refuses or already imported closes it and shows its error, nothing written
    auto *evolucao = new TImportacaoDadosEvolucao(ui::mainWindow());
    // The operator can act on this window in mid-run. The QPointer turns null if the window is
    // deleted, and the catch block then leaves it alone.
    QPointer<TImportacaoDadosEvolucao> viva(evolucao);
    dbtools::TResultadoDaImportacaoAPagar r;
    try {
        evolucao->Iniciar();
        evolucao->DefinirFase(QStringLiteral("Importando..."));
        QCoreApplication::processEvents();
        dbtools::TAndamentoAPagar a;
        a.Maximo = [evolucao](int n) {
            // Qt shows a busy indicator for the range 0 to 0, so n = 0 is turned into the range 0
            // to 1.
            evolucao->pgbEvolucao->setRange(0, std::max(n, 1));
            evolucao->pgbEvolucao->setValue(0);
        };
        a.Linha = [evolucao](const dbtools::TLinhaDaImportacaoAPagar &l) {
            evolucao->AdicionarInformacao(l);
            // Each row moves the bar one step, capped at the maximum: with a range of 0 to 3, a
            // fourth row leaves it at 3.
            evolucao->pgbEvolucao->setValue(std::min(evolucao->pgbEvolucao->maximum(), evolucao->pgbEvolucao->value() + 1));
        };
        a.Cancelado = [evolucao] { return evolucao->Cancelado(); };
        r = dbtools::ImportarContasAPagar(arquivo, ModuloDados->ObterNomeOperador(), a);
    } catch (...) {
        if (viva)
            viva->Terminar(false);
        throw;
    }
    evolucao->Concluir(r.Erros);
    return evolucao;
}

namespace dbtools {

QString EnderecoDoLeiauteAPagar()
{
    const QSettings instalacao(QCoreApplication::applicationDirPath() + QStringLiteral("/tessela.instalacao.ini"), QSettings::IniFormat);
    // A missing key reads as empty text. A value with a slash, a colon or an inner space, such as
    // "servidor:8080", also gives an empty address, which lblLinkLeiauteClick reports as not
    // configured.
    const QString host = instalacao.value(QStringLiteral("Instalacao/EnderecoDaDocumentacao")).toString().trimmed();
    // a host name only: the address always goes to the documentation site over https
    if (host.isEmpty() || host.contains(u'/') || host.contains(u':') || host.contains(u' '))
        return {};
    return QStringLiteral("https://") + host + QStringLiteral("/Tessela/Importacao_Contas_a_Pagar.pdf");
}

// True means that OK was pressed, not that the import succeeded, since the dialog accepts before
// the run starts.
bool AbrirImportacaoDados()
{
    std::unique_ptr<TImportacaoDados> janela;
    {
        // The hourglass covers only the construction; it ends with this block, before the modal
        // loop waits for the operator.
        TAmpulheta ampulheta;
        janela = std::make_unique<TImportacaoDados>(ui::mainWindow());
    }
    return ui::runModal(janela.get()) == QDialog::Accepted;
}

void RegistrarImportacaoDados()
{
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"), {{itm::imbImportacaoDados, [](const TPedidoDoMenu &) { AbrirImportacaoDados(); }}});
}

}
