#pragma once
// The invoice the tests send: one the builder wrote (its golden file, valid against the schemas).
#include <QFile>
#include <QString>

namespace testsupport {

inline QByteArray NotaDeTeste()
{
    QFile f(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/nfe/xml/golden/venda-duas-linhas.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline const QString kChaveDaNotaDeTeste = QStringLiteral("35250312345678000191550010000001201000010017");

}
