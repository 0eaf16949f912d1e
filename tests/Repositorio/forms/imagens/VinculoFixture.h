/*
 * Points the company's settings at a standard and a backup image root inside the test's temporary
 * tree, and offers helpers to write, read and list files there. SetUp only stores the paths; the
 * folders appear when something is written to them.
 */
#pragma once
// A connected data module with the company's image folders in a temporary tree.
#include "support/ModuloConectado.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

class VinculoFixture : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        raizPadrao = tmp.caminho(QStringLiteral("imagens/padrao"));
        raizBackup = tmp.caminho(QStringLiteral("imagens/backup"));
        db::Params p;
        p.add(db::Param(QStringLiteral("P"))).setValue(raizPadrao);
        p.add(db::Param(QStringLiteral("B"))).setValue(raizBackup);
        ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set ArmazenarImagensEmDisco = 'S', "
                                                    "CaminhoPadraoImagens = :P, CaminhoBackupImagens = :B"),
                                     p);
        // The parameters are reopened after the update so that the module works with the new
        // paths.
        ModuloDados->ReabrirParametrosEmpresa();
    }

    static void Gravar(const QString &caminho, const QByteArray &bytes)
    {
        // Creates the missing folders, so a test can write straight to a path such as
        // 2024/3/doc.pdf.
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Ler(const QString &caminho)
    {
        QFile f(caminho);
        // A file that can't be opened reads as empty, just like an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every file under a folder, relative to it.
    static QStringList Arquivos(const QString &pasta)
    {
        QStringList r;
        const QDir base(pasta);
        QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            r.append(base.relativeFilePath(it.next()));
        // QDirIterator promises no order, so sorting keeps list comparisons stable.
        r.sort();
        return r;
    }

    QString raizPadrao, raizBackup;
};
