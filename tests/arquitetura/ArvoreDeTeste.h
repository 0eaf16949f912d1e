#pragma once
// A small tree of files of its own for a check to run on.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void escreverNaArvore(const QTemporaryDir &dir, const QString &caminho, const QByteArray &texto = {})
{
    QDir().mkpath(QFileInfo(dir.filePath(caminho)).path());
    QFile f(dir.filePath(caminho));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}
