#include "support/TestSupport.h"

#include <QFile>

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
}
