#include "support/TestSupport.h"

namespace testsupport {
PastaTemporaria::PastaTemporaria() : dir_(QDir::tempPath() + QStringLiteral("/tessela-test-XXXXXX")) {}

QString PastaTemporaria::caminho(const QString &nome) const
{
    return nome.isEmpty() ? dir_.path() : dir_.filePath(nome);
}
}
