#include "dbtools/ProgramasDoRegistro.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/ComandosDoBancoDeDados.h"
#include "mainwindow/servicos/ProgramasAgendados.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/os/Process.h"
#include "platform/os/SystemUser.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace dbtools {

// named, for the unity build shares one unit with the module's other files
namespace programas {

QString embaralhado(const QString &texto)
{
    return CriptografarTexto(texto, false);
}

TExecucaoExterna comConexao(QStringList argumentos, const QString &conexao)
{
    for (const char *chave : {"Data Source", "Initial Catalog", "User ID"})
        argumentos << embaralhado(ObterValorConexao(conexao, QLatin1String(chave)));
    // the password stays off the command line, which every user of the machine can read
    return {argumentos, TextoParaAnsi(embaralhado(ObterValorConexao(conexao, QStringLiteral("Password")))) + '\n'};
}

TFimDoProgramaExterno &fim()
{
    static TFimDoProgramaExterno f;
    return f;
}

QString numeroDoCliente()
{
    const QSettings instalacao(QCoreApplication::applicationDirPath() + QStringLiteral("/tessela.instalacao.ini"), QSettings::IniFormat);
    bool ok = false;
    const qint64 numero = instalacao.value(QStringLiteral("Instalacao/NumeroDoCliente")).toLongLong(&ok);
    return ok ? QString::number(numero) : QStringLiteral("0");
}

}

QString LocalizarProgramaExterno(const QString &arquivo)
{
    const QString proprio = QDir(os::programFolder()).filePath(arquivo);
    if (QFileInfo(proprio).isFile())
        return proprio;
    return os::findExecutable(arquivo);
}

TExecucaoExterna ExecucaoDoRegVer(const QString &conexao, const QString &numeroDoCliente)
{
    return programas::comConexao({QStringLiteral("release"), programas::embaralhado(numeroDoCliente)}, conexao);
}

TExecucaoExterna ExecucaoDaLimpezaRegTab(const QString &conexao, const QString &pasta, const QDate &corte)
{
    return programas::comConexao({QStringLiteral("release"), pasta.trimmed().isEmpty() ? QStringLiteral("*") : pasta,
                                  corte.toString(QStringLiteral("yyyyMMdd"))},
                                 conexao);
}

QStringList PrazosDaLimpezaRegTab()
{
    return {QString::fromUtf8("Não remover"), QStringLiteral("6 meses"), QStringLiteral("1 ano"), QStringLiteral("2 anos"),
            QStringLiteral("3 anos"),         QStringLiteral("4 anos"),  QStringLiteral("5 anos")};
}

QDate DataDeCorteDaLimpeza(const QDate &servidor, const QString &prazo)
{
    QDate d;
    if (prazo == u"6 meses")
        d = servidor.addMonths(-6);
    else if (prazo == u"1 ano")
        d = servidor.addYears(-1);
    else if (prazo.endsWith(u" anos") && PrazosDaLimpezaRegTab().contains(prazo))
        d = servidor.addYears(-prazo.left(1).toInt());
    else
        return {};
    return UltimoDiaDoMes(d.addMonths(-1));
}

TFimDoProgramaExterno DefinirFimDoProgramaExterno(TFimDoProgramaExterno f)
{
    return std::exchange(programas::fim(), std::move(f));
}

bool IniciarProgramaExterno(const QString &arquivo, const TExecucaoExterna &execucao)
{
    const QString programa = LocalizarProgramaExterno(arquivo);
    if (programa.isEmpty())
        return false;
    const auto relatar = [arquivo](int codigo, const QString &erro) {
        if (programas::fim()) {
            programas::fim()(arquivo, codigo, erro);
            return;
        }
        if (!erro.isEmpty()) {
            RegistrarLog(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" - Erro ao tentar executar '") +
                         arquivo + QStringLiteral("': ") + erro + QStringLiteral("\r\n"));
        } else if (codigo != 0) {
            RegistrarLog(QStringLiteral("%1 terminou com o código %2").arg(arquivo).arg(codigo));
            MensagemAdvertencia(QString::fromUtf8("O programa %1 terminou com o código %2").arg(arquivo).arg(codigo));
        }
    };
    try {
        os::startWithInput(programa, execucao.Argumentos, execucao.Entrada,
                           [relatar](int codigo, bool caiu) { relatar(caiu && codigo == 0 ? -1 : codigo, {}); });
    } catch (const std::exception &e) {
        relatar(0, QString::fromLocal8Bit(e.what()));
    }
    return true;
}

void ExecutarProgramaRegVer(db::Connection &conexao)
{
    IniciarProgramaExterno(QStringLiteral("QVR_RegVer.exe"), ExecucaoDoRegVer(conexao.connectionString(), programas::numeroDoCliente()));
}

void ExecutarLimpezaRegTab(db::Connection &conexao, const QString &quem)
{
    // removing log rows is an administrator's decision, whoever reaches this
    if (!LoginAdministrador(quem))
        throw db::Error(QString::fromUtf8("Para executar a limpeza do registro de modificações em tabelas é necessário ser administrador do sistema"));
    QStringList opcoes;
    ModuloDados->LerOpcoes(QStringLiteral("LimpezaRegTab"), opcoes);
    QString pasta, prazo;
    for (const QString &l : opcoes) {
        if (l.startsWith(QStringLiteral("Pasta=")))
            pasta = l.mid(6);
        else if (l.startsWith(QStringLiteral("Prazo=")))
            prazo = l.mid(6);
    }
    const QDate corte = DataDeCorteDaLimpeza(ModuloDados->ObterDataServidor(), prazo.trimmed());
    if (!corte.isValid())
        return;
    IniciarProgramaExterno(QStringLiteral("QVR_RegTab.exe"), ExecucaoDaLimpezaRegTab(conexao.connectionString(), pasta, corte));
}

void RegistrarProgramasDoRegistro()
{
    // a tick of the schedule never stops on them: a failure goes to the diagnostic log
    const auto protegido = [](std::function<void(db::Connection &)> f) {
        return [f](db::Connection *c) {
            if (!c)
                return;
            try {
                f(*c);
            } catch (const std::exception &e) {
                RegistrarLog(MensagemDaExcecao(e));
            }
        };
    };
    DefinirGanchosDoRegistro(protegido([](db::Connection &c) { ExecutarProgramaRegVer(c); }),
                             protegido([](db::Connection &c) { ExecutarLimpezaRegTab(c, UsuarioConexao); }));
    RegistrarLimpezaRegTab([] {
        TLimpezaRegTab dialogo(ui::mainWindow());
        ui::runModal(&dialogo);
    });
}

}

TLimpezaRegTab::TLimpezaRegTab(QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("LimpezaRegTab"));
    setWindowTitle(QString::fromUtf8("Limpeza dos registros de modificações em tabelas"));
    auto *layout = new QVBoxLayout(this);
    edtPasta = new QLineEdit(this);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    auto *rotulo = new QLabel(QString::fromUtf8("Pasta para arquivamento (caso em branco registros removidos não serão arquivados)"), this);
    rotulo->setBuddy(edtPasta);
    layout->addWidget(rotulo);
    auto *linha = new QHBoxLayout;
    linha->addWidget(edtPasta);
    auto *procurar = new QToolButton(this);
    procurar->setText(QStringLiteral("..."));
    linha->addWidget(procurar);
    layout->addLayout(linha);
    auto *periodo = new QHBoxLayout;
    edtPeriodo = new QComboBox(this);
    edtPeriodo->setObjectName(QStringLiteral("edtPeriodo"));
    edtPeriodo->addItems(dbtools::PrazosDaLimpezaRegTab());
    auto *rp = new QLabel(QString::fromUtf8("Remover e arquivar registros  com mais de:"), this);
    rp->setBuddy(edtPeriodo);
    periodo->addWidget(rp);
    periodo->addWidget(edtPeriodo);
    layout->addLayout(periodo);
    auto *botoes = new QHBoxLayout;
    btnProgramar = new QPushButton(QStringLiteral("Programar"), this);
    btnExecutar = new QPushButton(QStringLiteral("Executar agora"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addStretch();
    for (QPushButton *b : {btnProgramar, btnExecutar, btnCancelar})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    {
        TAmpulheta ampulheta;
        QStringList opcoes;
        ModuloDados->LerOpcoes(QStringLiteral("LimpezaRegTab"), opcoes);
        for (const QString &l : opcoes) {
            if (l.startsWith(QStringLiteral("Pasta=")))
                edtPasta->setText(l.mid(6));
            else if (l.startsWith(QStringLiteral("Prazo=")) && !l.mid(6).trimmed().isEmpty()) {
                const int i = edtPeriodo->findText(l.mid(6), Qt::MatchExactly);
                if (i >= 0)
                    edtPeriodo->setCurrentIndex(i);
            }
        }
    }
    if (TProgramasAgendados *agendador = AgendadorAtual(); agendador && !agendador->LimpezaDoRegistroExecutada) {
        agendador->LimpezaDoRegistroExecutada = true;
        segurouALimpeza_ = true;
    }
    const auto estado = [this] { btnExecutar->setEnabled(edtPeriodo->currentIndex() > 0); };
    connect(edtPeriodo, &QComboBox::currentIndexChanged, this, estado);
    estado();
    connect(procurar, &QToolButton::clicked, this, [this] {
        const QString pasta = QFileDialog::getExistingDirectory(this, QString::fromUtf8("Definição da pasta para arquivamento"), edtPasta->text());
        if (!pasta.isEmpty())
            edtPasta->setText(QDir::toNativeSeparators(pasta));
    });
    connect(btnProgramar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TLimpezaRegTab::btnProgramarClick"), [this] { btnProgramarClick(); }));
    connect(btnExecutar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TLimpezaRegTab::btnExecutarClick"), [this] { btnExecutarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TLimpezaRegTab::~TLimpezaRegTab()
{
    if (TProgramasAgendados *agendador = AgendadorAtual(); agendador && segurouALimpeza_)
        agendador->LimpezaDoRegistroExecutada = false;
}

void TLimpezaRegTab::btnProgramarClick()
{
    TAmpulheta ampulheta;
    ModuloDados->GravarOpcoes(QStringLiteral("LimpezaRegTab"),
                              {QStringLiteral("Pasta=") + edtPasta->text(), QStringLiteral("Prazo=") + edtPeriodo->currentText()});
    accept();
}

void TLimpezaRegTab::btnExecutarClick()
{
    TAmpulheta ampulheta;
    // the stored settings, not what the screen shows
    dbtools::ExecutarLimpezaRegTab(ModuloDados->Empresa, UsuarioConexao);
    // run now: no clean-up of the schedule follows in this program run
    segurouALimpeza_ = false;
}
