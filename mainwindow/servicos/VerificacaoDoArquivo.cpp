#include "mainwindow/servicos/VerificacaoDoArquivo.h"

#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteServer.h"
#include "platform/os/EventLog.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>

namespace {

const QString kChave = QStringLiteral("VerificacaoDoBanco");

// A registry value's name from the path: its separators and length are no name's.
QString NomeDoValor(const QString &arquivo)
{
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    return QString::fromLatin1(QCryptographicHash::hash(caminho.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QPointer<TVerificacaoDoArquivo> &EmCurso()
{
    static QPointer<TVerificacaoDoArquivo> v;
    return v;
}

}

QString ArquivoDoBanco(db::Connection &conexao)
{
    // a database server keeps its own files
    if (!conexao.isConnected()
        || ObterValorConexao(conexao.connectionString(), QStringLiteral("Provider")).compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0)
        return {};
    try {
        for (const QVariantList &linha : conexao.session().queryNative(conexao, QStringLiteral("PRAGMA database_list"), {}).rows)
            if (linha.value(1).toString() == u"main")
                return linha.value(2).toString();
    } catch (const std::exception &) {
        // not an SQLite connection
    }
    return {};
}

bool VerificacaoDoArquivoPendente(const QString &arquivo, const QDate &hoje)
{
    TRegistro r;
    r.Abrir(kChave);
    return r.LerTexto(NomeDoValor(arquivo)) != hoje.toString(Qt::ISODate);
}

void MarcarVerificacaoDoArquivo(const QString &arquivo, const QDate &hoje)
{
    TRegistro r;
    r.Abrir(kChave);
    r.GravarTexto(NomeDoValor(arquivo), hoje.toString(Qt::ISODate));
}

QString MensagemDeArquivoDanificado(const QString &arquivo, const QStringList &problemas)
{
    // each problem without the engine's words in parentheses, which are in its own language
    static const QRegularExpression doMotor(QStringLiteral("\\s*\\(.*\\)\\s*$"), QRegularExpression::DotMatchesEverythingOption);
    QStringList ditos;
    for (const QString &p : problemas.mid(0, 5)) {
        const QString dito = QString(p).remove(doMotor).trimmed();
        if (!dito.isEmpty() && !ditos.contains(dito))
            ditos << dito;
    }
    return QStringLiteral("A verificação do arquivo do banco de dados %1 encontrou danos: %2. Restaure-o de uma cópia de "
                          "segurança antes que mais dados se percam.")
        .arg(arquivo, ditos.join(QStringLiteral("; ")));
}

QString RegistroDeArquivoDanificado(const QString &arquivo, const QStringList &problemas)
{
    return MensagemDeArquivoDanificado(arquivo, problemas) + QStringLiteral(" Detalhes: ") + problemas.join(QStringLiteral("; "));
}

TVerificacaoDoArquivo::TVerificacaoDoArquivo(const QString &arquivo, QObject *dono) : QObject(dono), arquivo_(arquivo)
{
    // the check opens a read-only handle of its own: the session's connection stays on this thread
    thread_ = QThread::create([this] { problemas_ = db::sqlite::checkDatabaseFile(arquivo_, 5, &abandonar_); });
    connect(thread_, &QThread::finished, this, [this] { emit terminada(problemas_); }, Qt::QueuedConnection);
    thread_->start(QThread::LowPriority);
}

TVerificacaoDoArquivo::~TVerificacaoDoArquivo()
{
    // disconnecting never waits for a whole check of a large file: it stops at its next step
    abandonar_ = true;
    thread_->wait();
    delete thread_;
}

void IniciarVerificacaoDoArquivoDaEmpresa()
{
    if (!ModuloDados || EmCurso())
        return;
    const QString arquivo = ArquivoDoBanco(ModuloDados->Empresa);
    const QDate hoje = QDate::currentDate();
    if (arquivo.isEmpty() || !VerificacaoDoArquivoPendente(arquivo, hoje))
        return;
    MarcarVerificacaoDoArquivo(arquivo, hoje);
    auto *verificacao = new TVerificacaoDoArquivo(arquivo);
    EmCurso() = verificacao;
    QObject::connect(verificacao, &TVerificacaoDoArquivo::terminada, verificacao, [verificacao](const QStringList &problemas) {
        verificacao->deleteLater();
        if (problemas.isEmpty())
            return;
        // another station's write kept the check out: nothing is known to be damaged, and the
        // file is checked again at the next entry
        if (problemas == QStringList{db::sqlite::fileInUseProblem()}) {
            TRegistro r;
            r.Abrir(kChave);
            r.GravarTexto(NomeDoValor(verificacao->Arquivo()), QString());
            return;
        }
        const QString mensagem = MensagemDeArquivoDanificado(verificacao->Arquivo(), problemas);
        os::logApplicationError(QStringLiteral("Tessela"), RegistroDeArquivoDanificado(verificacao->Arquivo(), problemas));
        if (JanelaPrincipal() && JanelaPrincipal()->OperadorAdministrador()) {
            MensagemAdvertencia(mensagem);
        } else {
            // checked again at the next entry, until an administrator has read it
            TRegistro r;
            r.Abrir(kChave);
            r.GravarTexto(NomeDoValor(verificacao->Arquivo()), QString());
        }
    });
}

bool TVerificacaoDoArquivo::Terminada() const { return thread_->isFinished(); }

void PararVerificacaoDoArquivoDaEmpresa()
{
    TVerificacaoDoArquivo *v = EmCurso().data();
    if (!v)
        return;
    // a check abandoned before its end is due again at the next entry
    if (!v->Terminada()) {
        TRegistro r;
        r.Abrir(kChave);
        r.GravarTexto(NomeDoValor(v->Arquivo()), QString());
    }
    delete v;
}
