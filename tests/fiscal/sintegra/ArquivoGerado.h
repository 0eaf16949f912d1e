#pragma once
// A generated Sintegra file as the tests read it: its bytes, compared with the golden file
// beside the tests (TESSELA_GRAVAR_ESPERADOS writes it anew), and its lines.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace arquivo_gerado {

inline QByteArray Ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void CompararComEsperado(const QByteArray &gerado, const char *nome)
{
    const QString esperado = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/fiscal/golden/") + QString::fromUtf8(nome);
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gerado);
    }
    EXPECT_EQ(gerado, Ler(esperado)) << esperado.toStdString();
}

inline QStringList LinhasDoArquivo(const QByteArray &bytes)
{
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

}
