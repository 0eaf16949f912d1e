#include "platform/os/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

QString fileErrorReason(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("não há espaço livre no disco");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("a cota de disco do usuário se esgotou");
#endif
    case EFBIG: return QStringLiteral("o arquivo passou do tamanho que o sistema permite");
    case EACCES:
    case EPERM: return QStringLiteral("não há permissão para gravar na pasta");
    case EROFS: return QStringLiteral("o disco está somente para leitura");
    case EIO: return QStringLiteral("erro de leitura ou gravação no disco");
    case ENOENT: return QStringLiteral("a pasta não existe");
    case ENOTDIR: return QStringLiteral("uma parte do caminho não é uma pasta");
    case EISDIR: return QStringLiteral("o nome é de uma pasta");
    case ENAMETOOLONG: return QStringLiteral("o nome do arquivo é longo demais");
    case EMFILE:
    case ENFILE: return QStringLiteral("há arquivos abertos demais");
    default: return QStringLiteral("erro %1 do sistema (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

AtomicFile::AtomicFile(const QString &path) : path_(path) {}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::fail(int error)
{
    if (failure_.isEmpty())
        failure_ = fileErrorReason(error);
}

bool AtomicFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly)) {
        failure_ = QStringLiteral("o arquivo só se abre uma vez, para gravar");
        return false;
    }
    failure_.clear();
    const QFileInfo info(path_);
    QByteArray modelo = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    fd_ = ::mkstemp(modelo.data());
    if (fd_ < 0) {
        fail(errno);
        return false;
    }
    temporary_ = QFile::decodeName(modelo);
    // mkstemp makes it for its owner only; the file gets the mode a new file would, or the
    // one of the file it replaces.
    struct stat antigo {};
    mode_t modo = 0;
    if (::stat(QFile::encodeName(path_).constData(), &antigo) == 0) {
        modo = antigo.st_mode & 07777;
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo = 0666 & ~mascara;
    }
    ::fchmod(fd_, modo);
    return QIODevice::open(mode | Unbuffered);
}

qint64 AtomicFile::writeData(const char *data, qint64 length)
{
    if (fd_ < 0 || !failure_.isEmpty())
        return -1;
    qint64 feito = 0;
    while (feito < length) {
        const ssize_t n = ::write(fd_, data + feito, size_t(length - feito));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return -1;
        }
        if (n == 0) {
            fail(ENOSPC);
            return -1;
        }
        feito += n;
    }
    return feito;
}

bool AtomicFile::seek(qint64 pos)
{
    if (fd_ < 0 || ::lseek(fd_, off_t(pos), SEEK_SET) < 0)
        return false;
    return QIODevice::seek(pos);
}

bool AtomicFile::commit()
{
    if (fd_ < 0) {
        if (failure_.isEmpty())
            failure_ = QStringLiteral("o arquivo não foi aberto");
        return false;
    }
    if (failure_.isEmpty() && ::fsync(fd_) != 0)
        fail(errno);
    // A network disk may report a full disk only when the file is closed.
    if (::close(fd_) != 0)
        fail(errno);
    fd_ = -1;
    if (isOpen())
        QIODevice::close();
    if (failure_.isEmpty()
        && std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0)
        fail(errno);
    if (!failure_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    return true;
}

void AtomicFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
    if (isOpen())
        QIODevice::close();
}

}
