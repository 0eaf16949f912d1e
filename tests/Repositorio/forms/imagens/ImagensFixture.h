/*
 * Redirects the per-user settings and TMPDIR into the test's own tree, then opens a one-row
 * document for the tests to link images to. SetUp saves the old values and TearDown puts them
 * back, with the dataset closed first and the settings root restored last. The static helpers make
 * picture bytes, store rows and read single values, while a separate handler object collects the
 * files that would have been opened on the desktop.
 */
#pragma once
// A connected data module, a private TEMP, a document table that links images and small
// pictures made on the spot.
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/forms/imagens/Imagens.h"
#include "platform/db/Dataset.h"
#include "platform/settings/Paths.h"
#include "support/ModuloConectado.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QUrl>

// What the desktop was asked to open, instead of opening it.
class AberturasDoSistema : public QObject {
    Q_OBJECT
public:
    // Qt finds the slot by this text at run time, so renaming `abrir` breaks it without a compile
    // error. The handler applies to the whole process, hence the removal in the destructor.
    AberturasDoSistema() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abrir"); }
    ~AberturasDoSistema() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList arquivos;
public slots:
    void abrir(const QUrl &url) { arquivos << url.toLocalFile(); }
};

class ImagensTest : public ModuloConectado {
protected:
    void SetUp() override
    {
        // what the windows keep per user (zoom, "Mostrar") starts afresh in every case
        raizAntes = settings::configurationRoot();
        // This comes before the base SetUp so that settings read there already use the test's
        // root; `tmp` must therefore be usable from construction.
        settings::setRootForTests(tmp.caminho(QStringLiteral("config")));
        ModuloConectado::SetUp();
        tmpAntes = qgetenv("TMPDIR");
        // The folder is created before TMPDIR names it, because setting the variable creates
        // nothing.
        QDir().mkpath(tmp.caminho(QStringLiteral("temp")));
        qputenv("TMPDIR", tmp.caminho(QStringLiteral("temp")).toLocal8Bit());
        Criar(QStringLiteral("CREATE TABLE DocTeste (Codigo INTEGER PRIMARY KEY, ID_Imagem INTEGER)"));
        // ID_Imagem is left null: a document with no image yet.
        ModuloDados->Empresa.executeNative(QStringLiteral("INSERT INTO DocTeste (Codigo) VALUES (1)"));
        documento.setConnection(&ModuloDados->Empresa);
        documento.setSql(QStringLiteral("select * from DocTeste where Codigo = 1"));
        documento.open();
    }
    void TearDown() override
    {
        documento.close();
        // Runs after every test, including those that never registered the column.
        RemoverColunaDeImagem(QStringLiteral("DocTeste"), QStringLiteral("ID_Imagem"));
        qputenv("TMPDIR", tmpAntes);
        ModuloConectado::TearDown();
        settings::setRootForTests(raizAntes);
    }

    // Encodes in memory, so no picture files are needed. JPEG is lossy; compare exact colours only
    // with a lossless format such as BMP.
    static QByteArray Figura(const char *formato, QColor cor = Qt::red, QSize tamanho = QSize(8, 6))
    {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(cor);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, formato);
        return bytes;
    }
    static void Gravar(const QString &caminho, const QByteArray &bytes)
    {
        QFile f(caminho);
        // ASSERT_TRUE returns from this helper only; the calling test carries on after the
        // failure.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A stored row, written through a dataset as the windows write them.
    static int Inserir(const QString &titulo, const QString &extensao, const QByteArray &bytes,
                       const QString &descricao = {}, const QString &keywords = {})
    {
        db::Dataset ins;
        ins.setConnection(&ModuloDados->Empresa);
        // Asking for rows without an id opens the dataset with its columns but without loading
        // stored images.
        ins.setSql(QStringList{QStringLiteral("select * from DocImagem"), QStringLiteral("where ID_Imagem is null")});
        ins.open();
        ins.append();
        ins.fieldByName(QStringLiteral("Título")).setValue(titulo);
        ins.fieldByName(QStringLiteral("Descrição")).setValue(descricao);
        ins.fieldByName(QStringLiteral("Extensão")).setValue(extensao);
        ins.fieldByName(QStringLiteral("Keywords")).setValue(keywords);
        ins.fieldByName(QStringLiteral("Imagem")).setValue(bytes);
        ins.post();
        // No id is set above, so it is read only after post().
        return ins.fieldByName(QStringLiteral("ID_Imagem")).asInteger();
    }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        // A query without rows gives an invalid QVariant, whose toInt() is 0.
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    QString PastaQVR() const { return ObterPastaTempQVR(); }
    QStringList ArquivosQVR() const { return QDir(PastaQVR()).entryList(QDir::Files); }

    QByteArray tmpAntes;
    QString raizAntes;
    db::Dataset documento;
};
