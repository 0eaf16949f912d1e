#pragma once
// A text compared with a golden file of the sources byte for byte; TESSELA_GRAVAR_ESPERADOS
// writes the golden file from the text instead.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

// `golden`: the file's path under the sources' tests/.
inline void CompararComOEsperado(const QByteArray &texto, const QString &golden)
{
    const QString esperado = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/") + golden;
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << esperado.toStdString();
        f.write(texto);
    }
    QFile f(esperado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << esperado.toStdString();
    EXPECT_EQ(texto, f.readAll()) << golden.toStdString();
}

}
