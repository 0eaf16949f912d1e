/*
 * Implements a temporary folder, a whole-file read and a file size limit that lasts as long as its
 * object.
 */
#include "support/TestSupport.h"

#include <QFile>

#include <csignal>
#include <sys/resource.h>

namespace testsupport {
PastaTemporaria::PastaTemporaria() : dir_(QDir::tempPath() + QStringLiteral("/tessela-test-XXXXXX")) {}

QString PastaTemporaria::caminho(const QString &nome) const
{
    return nome.isEmpty() ? dir_.path() : dir_.filePath(nome);
}

QByteArray LerArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

DiscoCheio::DiscoCheio(long long bytes)
{
    rlimit limite{};
    getrlimit(RLIMIT_FSIZE, &limite);
    limiteAntes_ = limite.rlim_cur;
    // By default SIGXFSZ ends the process, so it is ignored before the limit drops.
    sinalAntes_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; the hard one stays, so the destructor can raise it back.
    limite.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limite);
}

DiscoCheio::~DiscoCheio()
{
    rlimit limite{};
    getrlimit(RLIMIT_FSIZE, &limite);
    limite.rlim_cur = rlim_t(limiteAntes_);
    setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, sinalAntes_);
}
}
