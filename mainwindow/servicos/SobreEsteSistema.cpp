/*
 * Builds a dialog with three tabs over a footer of labels, and fills the tabs at different times.
 * The constructor lays everything out, prepares the log query without opening it, and ends by
 * composing the status text. The history and log pages wait until pgcInfo switches to them, when
 * pgcInfoChange loads the one shown if it has nothing yet. A left click on URLdaQVR reaches
 * URLdaQVRClick through eventFilter. MostrarSobreEsteSistema creates the dialog, runs it modally
 * and destroys it.
 */
#include "mainwindow/servicos/SobreEsteSistema.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/InformacoesDoSistema.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/erro/SuporteQVR.h"
#include "platform/os/SystemUser.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

TMarcaDaInstalacao ObterMarcaDaInstalacao()
{
    const QSettings instalacao(QDir(os::programFolder()).filePath(QStringLiteral("tessela.instalacao.ini")),
                               QSettings::IniFormat);
    auto valor = [&](const char *chave) {
        // A missing file or key gives an empty string here, not an error; the constructor hides
        // the maker's labels when Empresa is empty.
        return instalacao.value(QStringLiteral("Instalacao/") + QLatin1String(chave)).toString().trimmed();
    };
    // Matched by position to Empresa, Endereco1, Endereco2 and Site: reordering the struct's
    // fields would swap the labels without a compile error.
    return {valor("Fabricante"), valor("EnderecoDoFabricante1"), valor("EnderecoDoFabricante2"), ObterEnderecoDoSuporte()};
}

namespace {
const QString kHistoria = QStringLiteral("History.md");

QLabel *rotulo(QWidget *dono, const QString &nome, const QString &texto)
{
    auto *r = new QLabel(texto, dono);
    r->setObjectName(nome);
    // QLabel guesses the format by default; plain text makes a value such as "<b>" from the
    // settings file show as typed.
    r->setTextFormat(Qt::PlainText);
    r->setAlignment(Qt::AlignCenter);
    return r;
}
}

TSobreEsteSistema::TSobreEsteSistema(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("SobreEsteSistema"));
    setWindowTitle(QStringLiteral("Informações sobre este sistema"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedWidth(376);
    setMinimumHeight(441);

    auto *l = new QVBoxLayout(this);
    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setAlignment(Qt::AlignCenter);
    ProgramIcon->setFixedSize(345, 94);
    const QIcon icone = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                             : QApplication::windowIcon();
    // An icon with no image this large comes out smaller, and the label's alignment then centres
    // it.
    ProgramIcon->setPixmap(icone.pixmap(90, 90));
    l->addWidget(ProgramIcon, 0, Qt::AlignHCenter);

    pgcInfo = new QTabWidget(this);
    pgcInfo->setObjectName(QStringLiteral("pgcInfo"));
    auto pagina = [this](const QString &nome, const QString &titulo) {
        auto *p = new QWidget(pgcInfo);
        p->setObjectName(nome);
        // The layout installs itself on p; the layout() calls below depend on it.
        new QVBoxLayout(p);
        pgcInfo->addTab(p, titulo);
        return p;
    };
    tbsStatus = pagina(QStringLiteral("tbsStatus"), QStringLiteral("Status"));
    tbsHistoria = pagina(QStringLiteral("tbsHistoria"), QStringLiteral("História"));
    tbsLog = pagina(QStringLiteral("tbsLog"), QStringLiteral("Log"));
    edtSisInfo = new QPlainTextEdit(tbsStatus);
    edtSisInfo->setObjectName(QStringLiteral("edtSisInfo"));
    edtSisInfo->setReadOnly(true);
    edtSisInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    tbsStatus->layout()->addWidget(edtSisInfo);
    edtHistory = new QPlainTextEdit(tbsHistoria);
    edtHistory->setObjectName(QStringLiteral("edtHistory"));
    edtHistory->setReadOnly(true);
    edtHistory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tbsHistoria->layout()->addWidget(edtHistory);
    grdRegmov = new ui::DatasetGrid(tbsLog);
    grdRegmov->setObjectName(QStringLiteral("grdRegmov"));
    grdRegmov->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbsLog->layout()->addWidget(grdRegmov);
    l->addWidget(pgcInfo, 1);

    const TMarcaDaInstalacao marca = ObterMarcaDaInstalacao();
    auto *desenvolvido = new QHBoxLayout;
    desenvolvido->addStretch();
    QLabel *lblDesenvolvidoPor = rotulo(this, QStringLiteral("lblDesenvolvidoPor"), QStringLiteral("Desenvolvido por"));
    // without a maker in the installation's file the line would end in nothing
    lblDesenvolvidoPor->setVisible(!marca.Empresa.isEmpty());
    desenvolvido->addWidget(lblDesenvolvidoPor);
    lblCompanyName = rotulo(this, QStringLiteral("lblCompanyName"), marca.Empresa);
    QFont negrito = lblCompanyName->font();
    negrito.setBold(true);
    lblCompanyName->setFont(negrito);
    desenvolvido->addWidget(lblCompanyName);
    lblCompanyName->setVisible(!marca.Empresa.isEmpty());
    desenvolvido->addStretch();
    l->addLayout(desenvolvido);
    lblEndereco1 = rotulo(this, QStringLiteral("lblEndereco1"), marca.Endereco1);
    lblEndereco2 = rotulo(this, QStringLiteral("lblEndereco2"), marca.Endereco2);
    l->addWidget(lblEndereco1);
    l->addWidget(lblEndereco2);
    lblSisInfo = rotulo(this, QStringLiteral("lblSisInfo"), QStringLiteral("Para qualquer dúvida ou solicitação acesse:"));
    l->addWidget(lblSisInfo);
    URLdaQVR = rotulo(this, QStringLiteral("URLdaQVR"), marca.Site);
    URLdaQVR->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    URLdaQVR->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the dialog watches the label's events and picks out the
    // click in eventFilter.
    URLdaQVR->installEventFilter(this);
    // Without an address the invitation would lead nowhere.
    lblSisInfo->setVisible(!marca.Site.isEmpty());
    URLdaQVR->setVisible(!marca.Site.isEmpty());
    l->addWidget(URLdaQVR);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(btnOK, 0, Qt::AlignHCenter);

    // The query is only described here and runs in AbrirLog. Its limit counts whole months from
    // day -1, which is 31 December 1899: on 15 March 2024 DATEDIFF gives 1490, less one is 1489,
    // and adding those months gives 31 January 2024. In a shorter month DATEADD falls back to its
    // last day, so April 2024 starts from 29 February.
    qryRegmov.setCommandTimeout(60);
    // From the last day of the month before last, newest first.
    qryRegmov.setSql(QStringList{QStringLiteral("select Hora,Operador,Tipo,Complemento from regmov "),
                                 QStringLiteral("where Hora >= DATEADD(month, DATEDIFF(month,0,GETDATE())-1,-1)"),
                                 QStringLiteral("order by hora desc")});
    dtsRegmov.setDataset(&qryRegmov);
    grdRegmov->setDataSource(&dtsRegmov);
    grdRegmov->setSelected({QStringLiteral("Complemento\t40\tMensagem"), QStringLiteral("Hora\t10\tData"),
                            QStringLiteral("Tipo\t10\tTipo"), QStringLiteral("Operador\t15\tOperador")});

    // Connected after the pages are added, because the first tab becomes current as it is inserted
    // and would fire the signal too early. The loaders report failure by throwing, and an
    // exception must not travel through Qt's event dispatch, hence the call through
    // ExecutarProtegido.
    connect(pgcInfo, &QTabWidget::currentChanged, this, [this](int indice) {
        ExecutarProtegido(this, QStringLiteral("TSobreEsteSistema::pgcInfoChange"), [this, indice] { pgcInfoChange(indice); });
    });
    // Comes last because it uses the tabs and the editor created above. It runs once, so the text
    // is a snapshot of the moment the box was created.
    MontarStatus();
}

void TSobreEsteSistema::MontarStatus()
{
    // Without ModuloDados there is no connection for AbrirLog to use, so its tab is not offered.
    if (!ModuloDados)
        pgcInfo->setTabVisible(pgcInfo->indexOf(tbsLog), false);
    edtSisInfo->hide();
    edtSisInfo->clear();
    QStringList linhas;
    // A failure is only remembered: the remaining sections are still added, so a partial report
    // can be read.
    bool ok = ObterSisInfo(linhas);
    linhas << QString() << QStringLiteral("Janelas na memória:");
    // The list is appended first, yet the active window's name ends up at the very top, followed
    // by a blank line, because the text so far is joined after it.
    if (QWidget *ativa = ListarFormsAbertos(linhas, QString::fromLatin1(JanelasOcultasNoDiagnostico)))
        linhas = QStringList{QStringLiteral("Janela ativa: ") + ativa->objectName(), QString()} + linhas;
    linhas << QString();
    // The hook is optional. When it is not set the section stays empty and does not count as a
    // failure; only a hook that returns false does.
    if (GanchosLog().listarStatusDoBancoDeDados && !GanchosLog().listarStatusDoBancoDeDados(linhas, false))
        ok = false;
    linhas << QString();
    if (GanchosLog().listarTabelasDeParametros)
        GanchosLog().listarTabelasDeParametros(linhas);
    falha_ = !ok;
    edtSisInfo->setPlainText(linhas.join(u'\n'));
    if (falha_) {
        QPalette p = edtSisInfo->palette();
        p.setColor(QPalette::Text, Qt::red);
        edtSisInfo->setPalette(p);
    }
    QTextCursor inicio = edtSisInfo->textCursor();
    inicio.movePosition(QTextCursor::Start);
    edtSisInfo->setTextCursor(inicio);
    edtSisInfo->ensureCursorVisible();
    edtSisInfo->show();
}

void TSobreEsteSistema::pgcInfoChange(int indice)
{
    QWidget *pagina = pgcInfo->widget(indice);
    // The empty document doubles as the "not loaded" mark, so after a failed read the next visit
    // to the page tries again. The log uses the query's active state in the same way, and once
    // open it is not refreshed by returning to the tab.
    if (pagina == tbsHistoria && edtHistory->document()->isEmpty())
        CarregarHistoria();
    else if (pagina == tbsLog && !qryRegmov.isActive())
        AbrirLog();
}

void TSobreEsteSistema::CarregarHistoria()
{
    // An empty folder has to be refused here: QDir would take it as the current directory and a
    // History.md from there could be shown.
    const QString pasta = os::programFolder();
    if (pasta.isEmpty())
        throw EErro(QStringLiteral("Erro ao tentar obter nome da pasta com o arquivo executável"));
    QFile arquivo(QDir(pasta).filePath(kHistoria));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Arquivo '") + kHistoria + QStringLiteral("' não encontrado"));
    edtHistory->setPlainText(QString::fromUtf8(arquivo.readAll()));
}

void TSobreEsteSistema::AbrirLog()
{
    // Whatever the cause, the operator gets the one message thrown at the end; the text of the
    // original exception is dropped.
    try {
        if (!ModuloDados)
            throw EErro(QStringLiteral("Sem conexão"));
        TAmpulheta ampulheta;
        // Set just before opening, since ModuloDados may be null when the dialog is constructed.
        qryRegmov.setConnection(&ModuloDados->EmpresaAdm);
        qryRegmov.open();
    } catch (const std::exception &) {
        // The box stays usable without its log.
        pgcInfo->setCurrentWidget(tbsStatus);
        // The status page is selected before the tab is hidden; otherwise Qt would choose the next
        // page itself, and landing on tbsHistoria would start its load from inside this handler.
        // The switch re-enters pgcInfoChange, which has nothing to do for tbsStatus. With the tab
        // hidden, the log is not tried again in this dialog.
        pgcInfo->setTabVisible(pgcInfo->indexOf(tbsLog), false);
        throw EErro(QStringLiteral("Não foi possível acessar o arquivo com o 'Log'"));
    }
}

QStringList TSobreEsteSistema::ObterInformacoesTecnicas()
{
    QStringList resultado;
    // Registers under the dialog's object name before GravarLog, which is handed resultado to
    // fill, is called.
    RegistrarLog(objectName(), 0, true, true);
    GravarLog(true, this, &resultado);
    return resultado;
}

void TSobreEsteSistema::URLdaQVRClick()
{
    // The technical lines are gathered at the click, not when the box opens. The label's own text
    // plays no part in the call.
    AbrirSuporteComArquivo(QStringLiteral("sobre"), QStringLiteral("TSobreEsteSistema::URLdaQVRClick"),
                           ObterInformacoesTecnicas(),
                           QStringLiteral("Favor detalhar sua dúvida aqui e no campo abaixo anexar o arquivo '"),
                           QString());
}

bool TSobreEsteSistema::eventFilter(QObject *objeto, QEvent *evento)
{
    // The type is tested before the cast, which is valid only for mouse events. Returning true
    // ends the handling of the click; everything else goes on to QDialog.
    if (objeto == URLdaQVR && evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        ExecutarProtegido(this, QStringLiteral("TSobreEsteSistema::URLdaQVRClick"), [this] { URLdaQVRClick(); });
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void MostrarSobreEsteSistema()
{
    std::unique_ptr<TSobreEsteSistema> janela;
    {
        // The inner block ends ampulheta's life before the modal loop starts, while janela,
        // declared outside, survives it.
        TAmpulheta ampulheta;
        janela = std::make_unique<TSobreEsteSistema>(ui::mainWindow());
    }
    // runModal gets a plain pointer and janela stays the owner, so the dialog is destroyed on
    // return even though it has a parent.
    ui::runModal(janela.get());
}
