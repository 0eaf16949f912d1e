/*
 * Thin layer between the program and the system: it runs console programs, hands out temporary
 * paths, keeps the version texts and opens files or addresses. Most functions pass straight on to
 * the os, settings or Qt calls and add only the checks and error texts their callers expect. The
 * version getters share one cache, which the first getter to find its own text empty fills through
 * LerInformacoesVersao.
 */
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/InscricaoEstadual.h"
#include "Repositorio/core/Versao.h"
#include "platform/os/EventLog.h"
#include "platform/os/LastError.h"
#include "platform/os/Process.h"
#include "platform/os/TempFolder.h"
#include "platform/settings/Paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
// The text ends at the first zero byte, so "ab", zero, "cd" gives "ab"; the rest is decoded with
// the system's local 8-bit encoding.
QString TextoDaSaida(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return QString::fromLocal8Bit(zero < 0 ? bytes : bytes.left(zero));
}

struct InformacoesVersao {
    QString nomeInterno, versao, nomeProduto;
};
// A static inside the function is built on the first call, so the cache does not depend on the
// order in which other globals are initialised.
InformacoesVersao &CacheVersao()
{
    static InformacoesVersao cache;
    return cache;
}
}

int ExecutarComandoConsole(const QString &programa, const QStringList &argumentos, QStringList *saida,
                           QStringList *erros)
{
    // Both lists are emptied before anything can raise, so a failed run leaves no output of an
    // earlier one in them.
    if (saida)
        saida->clear();
    if (erros)
        erros->clear();
    QString caminho = programa;
    if (!programa.contains(u'/') && !programa.contains(u'\\')) {
        caminho = os::findExecutable(programa);
        if (caminho.isEmpty())
            throw EErro(QStringLiteral("Arquivo '") + programa + QStringLiteral("' não encontrado para execução"));
    }
    os::ProcessOutput resultado;
    try {
        // A null list also turns off the capture of its stream.
        resultado = os::runProcess(caminho, argumentos, saida != nullptr, erros != nullptr);
    } catch (const std::runtime_error &e) {
        throw EErro(QString::fromStdString(e.what()) + QStringLiteral("\r\n'ExecutarComandoConsole:CreateProcess'"));
    }
    // A stream that wrote nothing adds no entry, so the list stays empty instead of holding one
    // empty text.
    if (saida && !resultado.standardOutput.isEmpty())
        saida->append(TextoDaSaida(resultado.standardOutput));
    if (erros && !resultado.standardError.isEmpty())
        erros->append(TextoDaSaida(resultado.standardError));
    return resultado.exitCode;
}

int ExecutarComandoConsole(const QString &programa, const QString &parametros, QStringList *saida,
                           QStringList *erros)
{
    return ExecutarComandoConsole(programa, QProcess::splitCommand(parametros), saida, erros);
}

QString ObterMensagemUltimoErro()
{
    // Ask right after the call that failed, since a later system call may replace the thread's
    // last error.
    return os::lastErrorMessage();
}

void RegistrarEventoWindows(const QString &texto)
{
    os::logApplicationError(QStringLiteral("Tessela"), texto);
}

QString ObterPastaTemp()
{
    return os::tempFolder();
}

QString ObterPastaTempQVR()
{
    return os::privateTempFolder(QStringLiteral("QVR"));
}

QString CriarArquivoTemporario(const QString &nome, const QString &extensao)
{
    QString pasta = ObterPastaTempQVR();
    if (pasta.isEmpty())  // as before: a folder that cannot be made is not an error here
        pasta = QDir(ObterPastaTemp()).filePath(QStringLiteral("QVR"));
    QString base = nome;
    // Separators and colons would turn the name into a path to another place. "a/b" with "txt"
    // becomes "a_b.txt", then "a_b(1).txt" if that is taken.
    base.replace(u'\\', u'_').replace(u'/', u'_').replace(u':', u'_');
    const QDir dir(pasta);
    QString candidato = dir.filePath(base + u'.' + extensao);
    for (int n = 1; n <= 99998 && QFileInfo::exists(candidato); ++n)
        candidato = dir.filePath(base + u'(' + QString::number(n) + QStringLiteral(").") + extensao);
    return candidato;
}

void LerInformacoesVersao()
{
    InformacoesVersao &cache = CacheVersao();
    cache.nomeInterno = QStringLiteral("TesselaDuzad");
    cache.versao = ObterVersaoArquivo();
    cache.versao.chop(2);
    cache.nomeProduto = settings::productName();
}

QString ObterNomeInterno()
{
    // An empty text stands for "not read yet", here and in the two getters below.
    if (CacheVersao().nomeInterno.isEmpty())
        LerInformacoesVersao();
    return CacheVersao().nomeInterno;
}

QString ObterNomeProduto()
{
    if (CacheVersao().nomeProduto.isEmpty())
        LerInformacoesVersao();
    return CacheVersao().nomeProduto;
}

QString ObterVersaoDoTitulo()
{
    if (CacheVersao().versao.isEmpty())
        LerInformacoesVersao();
    return CacheVersao().versao;
}

int ConsistirInscricaoEstadual(const QString &inscricao, const QString &uf)
{
    try {
        return ConsisteInscricaoEstadual(inscricao, uf);
    } catch (...) {
        // Whatever the check throws becomes -1, so callers get a code and no exception.
        return -1;
    }
}

bool AbrirComOSistema(const QString &arquivoOuEndereco)
{
    // An existing file is tried first, so that its path is not parsed as an address; other text
    // goes through Qt's guess at what a user typed.
    const QUrl url = QFileInfo::exists(arquivoOuEndereco) ? QUrl::fromLocalFile(arquivoOuEndereco)
                                                          : QUrl::fromUserInput(arquivoOuEndereco);
    return QDesktopServices::openUrl(url);
}
