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

// The bytes of a file from the first line of one record to the last line of another, both
// included with their line ends: a block's part as the file has it, for a small golden file.
inline QByteArray TrechoDoArquivo(const QByteArray &bytes, const char *primeiro, const char *ultimo)
{
    const QByteArray de = QByteArray("|") + primeiro + '|', ate = QByteArray("|") + ultimo + '|';
    qsizetype inicio = -1, fim = -1;
    for (qsizetype p = 0; p < bytes.size();) {
        qsizetype q = bytes.indexOf("\r\n", p);
        q = q < 0 ? bytes.size() : q + 2;
        const QByteArray linha = bytes.mid(p, q - p);
        if (inicio < 0 && linha.startsWith(de))
            inicio = p;
        if (inicio >= 0 && linha.startsWith(ate))
            fim = q;
        p = q;
    }
    return inicio < 0 || fim < 0 ? QByteArray() : bytes.mid(inicio, fim - inicio);
}

inline QStringList LinhasDoArquivo(const QByteArray &bytes)
{
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

}
