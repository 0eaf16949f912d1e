/*
 * Makes one backup file of a company database and offers it through a menu action with a small
 * dialog. The menu action opens the dialog, its button hands the typed name to the backup
 * function, and the success message appears only when the dialog ends accepted. The backup
 * function checks the login and the name before it touches the disk, then branches on the engine.
 * Both branches write to a provisional file, which takes the final name once the copy is complete.
 * Errors travel as exceptions.
 */
#include "dbtools/CopiaDeSeguranca.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "database/EsquemaPostgres.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/os/Process.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace dbtools {

QString PastaDasCopias(db::Connection &adm)
{
    if (database::NoPostgres(adm))
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Copias");
    // The data source is taken as a folder here: "/dados" gives "/dados/Copias". The folder is
    // only named, not created; the backup function creates it.
    return QDir(db::ConnectionString(adm.connectionString()).dataSource()).filePath(QStringLiteral("Copias"));
}

bool NomeDeCopiaValido(const QString &nome)
{
    // The trimmed name is what gets judged, so whoever uses the name must trim it too. "Empresa
    // 1.bak" passes; "a/b" fails on the slash, ".bak" on its leading dot, and an empty or
    // 101-character name on the length.
    static const QRegularExpression permitido(QStringLiteral("^[\\p{L}\\p{N} _.-]{1,100}$"));
    const QString n = nome.trimmed();
    return permitido.match(n).hasMatch() && n != u"." && n != u".." && !n.startsWith(u'.');
}

QString FazerCopiaDeSeguranca(db::Connection &adm, const QString &quem, const QString &nome)
{
    if (!LoginAdministrador(quem))
        throw db::Error(QString::fromUtf8("Somente um administrador pode fazer a cópia de segurança"));
    if (!NomeDeCopiaValido(nome))
        throw db::Error(QString::fromUtf8("O nome do arquivo da cópia deve ser só um nome, sem pasta: '%1'").arg(nome));
    const QString pasta = PastaDasCopias(adm);
    if (!QDir().mkpath(pasta))
        throw db::Error(QString::fromUtf8("Não foi possível criar a pasta de cópias '%1'").arg(pasta));
    // Trimmed again because the check above accepted the name without its outer blanks.
    const QString arquivo = QDir(pasta).filePath(nome.trimmed());
    // a new backup replaces the former one, written beside it first
    const QString provisorio = arquivo + QStringLiteral(".parcial");
    // A leftover from an interrupted run must go first: VACUUM INTO refuses a target that already
    // has content.
    QFile::remove(provisorio);
    const QString schema = adm.session().schemaOf(adm.database(), adm).value_or(QStringLiteral("main"));
    if (database::NoPostgres(adm)) {
        const db::ConnectionString cs(adm.connectionString());
        const QString programa = os::findExecutable(QStringLiteral("pg_dump"));
        if (programa.isEmpty())
            throw db::Error(QString::fromUtf8("O programa pg_dump não foi encontrado"));
        QString host = cs.dataSource().trimmed(), porta;
        // "servidor:5433" is split at the last colon into host "servidor" and port "5433". Without
        // a colon, or with one only at the start, the port stays empty and pg_dump is given no
        // port argument.
        if (const qsizetype c = host.lastIndexOf(u':'); c > 0) {
            porta = host.mid(c + 1);
            host.truncate(c);
        }
        // the schema quoted: its letter case kept, its characters taken as they are; with it
        // the collations and functions of "public" it is made with, so the file restores alone
        QStringList argumentos{QStringLiteral("--format=custom"), QStringLiteral("--no-owner"), QStringLiteral("--file=") + provisorio,
                               QStringLiteral("--schema=\"%1\"").arg(QString(schema).replace(u'"', QStringLiteral("\"\""))),
                               QStringLiteral("--schema=public"), QStringLiteral("--host=") + host,
                               QStringLiteral("--username=") + cs.userId().trimmed(), QStringLiteral("--no-password")};
        if (!porta.isEmpty())
            argumentos << QStringLiteral("--port=") + porta;
        QString banco = cs.value(QStringLiteral("PostgreSQL Database")).trimmed();
        argumentos << QStringLiteral("--dbname=") + (banco.isEmpty() ? QStringLiteral("postgres") : banco);
        // the password through the environment, never on the command line
        const QByteArray antes = qgetenv("PGPASSWORD");
        // qgetenv returns an empty value both for an unset variable and for an empty one; this
        // flag tells them apart, so the restore can unset or put back correctly.
        const bool havia = qEnvironmentVariableIsSet("PGPASSWORD");
        // This changes the environment of the whole process, which the child inherits, so both the
        // normal and the exception path below must put the former state back.
        qputenv("PGPASSWORD", cs.password().toUtf8());
        os::ProcessOutput saida;
        try {
            saida = os::runProcess(programa, argumentos, false, true);
        } catch (...) {
            havia ? qputenv("PGPASSWORD", antes) : qunsetenv("PGPASSWORD");
            throw;
        }
        havia ? qputenv("PGPASSWORD", antes) : qunsetenv("PGPASSWORD");
        // A failed dump loses only its provisional file; a former backup of the same name has not
        // been touched yet.
        if (saida.crashed || saida.exitCode != 0) {
            QFile::remove(provisorio);
            throw db::Error(QString::fromUtf8("A cópia de segurança falhou (pg_dump, código %1): %2")
                                .arg(saida.exitCode)
                                .arg(QString::fromUtf8(saida.standardError).trimmed()));
        }
    } else {
        // a consistent copy of the file as one transaction sees it, others working meanwhile
        adm.executeNative(QStringLiteral("VACUUM \"%1\" INTO '%2'").arg(QString(schema).replace(u'"', QStringLiteral("\"\"")),
                                                                         QString(provisorio).replace(u'\'', QStringLiteral("''"))));
    }
    // QFile::rename does not overwrite an existing file, so the former backup is removed first,
    // and only now that the new copy is complete.
    QFile::remove(arquivo);
    if (!QFile::rename(provisorio, arquivo))
        throw db::Error(QString::fromUtf8("Não foi possível gravar a cópia em '%1'").arg(arquivo));
    return arquivo;
}

void RegistrarCopiaDeSeguranca()
{
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"), {{itm::CopiarBancoDeDados, [](const TPedidoDoMenu &) {
                                                            TAmpulheta ampulheta;
                                                            TCopiaDeSeguranca dialogo(ui::mainWindow());
                                                            // Cancelling ends the dialog as rejected and shows
                                                            // nothing.
                                                            if (ui::runModal(&dialogo) == QDialog::Accepted)
                                                                MensagemInformacao(QString::fromUtf8("Cópia de segurança foi executada com sucesso"));
                                                        }}});
}

}

TCopiaDeSeguranca::TCopiaDeSeguranca(QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("CopiaDeSeguranca"));
    setWindowTitle(QString::fromUtf8("Cópia de Segurança"));
    auto *layout = new QVBoxLayout(this);
    edtArquivoEmpresa = new QLineEdit(this);
    edtArquivoEmpresa->setObjectName(QStringLiteral("edtArquivoEmpresa"));
    auto *rotulo = new QLabel(QString::fromUtf8("Arquivo destino (nome do arquivo na pasta de cópias de segurança)"), this);
    rotulo->setBuddy(edtArquivoEmpresa);
    layout->addWidget(rotulo);
    layout->addWidget(edtArquivoEmpresa);
    auto *botoes = new QHBoxLayout;
    btnExecutar = new QPushButton(QStringLiteral("Executar"), this);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    btnExecutar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btnExecutar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    // Only a blank name disables the button; the other name rules are applied when the backup
    // runs.
    const auto estado = [this] { btnExecutar->setEnabled(!edtArquivoEmpresa->text().trimmed().isEmpty()); };
    connect(edtArquivoEmpresa, &QLineEdit::textChanged, this, estado);
    // Called once by hand, since textChanged does not fire for the initial empty text and the
    // button would start enabled.
    estado();
    connect(btnExecutar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TCopiaDeSeguranca::btnExecutarClick"), [this] { Executar(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TCopiaDeSeguranca::Executar()
{
    TAmpulheta ampulheta;
    // If this throws, accept is not reached: the dialog is not closed as successful and
    // ArquivoGravado keeps its former value.
    ArquivoGravado = dbtools::FazerCopiaDeSeguranca(ModuloDados->EmpresaAdm, UsuarioConexao, edtArquivoEmpresa->text());
    accept();
}
