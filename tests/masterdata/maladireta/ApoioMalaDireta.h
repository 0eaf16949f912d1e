#pragma once
// What the gateway cases share: the loopback gateway with its client token, a QR picture as
// the gateway sends it, and the current folder watched with a decoder that marks any run.
#include "Repositorio/core/Segredos.h"
#include "masterdata/maladireta/GatewayMensagens.h"
#include "platform/net/servidor/HttpTestServer.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace maladireta {

// The contract's client token: 34 characters.
inline const QString kTokenCliente = QStringLiteral("Contrato-Cliente-Token-0123456789A");

// A small picture with a pattern, so a decoded copy can be compared pixel by pixel.
inline QImage ImagemDeTeste()
{
    QImage imagem(29, 29, QImage::Format_RGB32);
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            imagem.setPixel(x, y, ((x / 3 + y / 2) % 2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return imagem;
}

inline QByteArray Png(const QImage &imagem)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes;
}

inline QByteArray RespostaDoQrCode(const QImage &imagem)
{
    return QByteArray(R"({"connected":false,"value":"data:image/png;base64,)") + Png(imagem).toBase64() + R"("})";
}

inline bool MesmaImagem(const QImage &a, const QImage &b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The gateway of the installation pointed at the loopback stub, its client token enciphered.
inline void ConfigurarGateway(const httptest::Server &servidor)
{
    TConfiguracaoGatewayMensagens c;
    c.Endereco = servidor.baseUrl() + QStringLiteral("/instances/");
    c.TokenClienteCifrado = CifrarSegredo(kTokenCliente);
    c.ArquivoDeCertificados = servidor.caFile();
    c.TempoLimite = 10;
    DefinirConfiguracaoGatewayMensagens(c);
}

// The current folder moved to a folder of its own that holds an executable "bde64.exe",
// which leaves "executou" behind if anything runs it; the folder's names are kept to compare.
class PastaVigiada {
public:
    PastaVigiada() : anterior_(QDir::currentPath())
    {
        pasta_ = tmp_.caminho(QStringLiteral("corrente"));
        QDir().mkpath(pasta_);
        QFile decodificador(QDir(pasta_).filePath(QStringLiteral("bde64.exe")));
        if (decodificador.open(QIODevice::WriteOnly)) {
            decodificador.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/executou\"\n");
            decodificador.close();
            decodificador.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QDir::setCurrent(pasta_);
        antes_ = Nomes();
    }
    ~PastaVigiada() { QDir::setCurrent(anterior_); }

    QStringList Nomes() const
    {
        return QDir(pasta_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Nothing was written into the folder and the decoder never ran.
    void Conferir() const
    {
        EXPECT_EQ(Nomes(), antes_);
        EXPECT_FALSE(QFile::exists(QDir(pasta_).filePath(QStringLiteral("executou")))) << "a process was started";
        EXPECT_FALSE(QFile::exists(QDir(pasta_).filePath(QStringLiteral("In_File.b64"))));
        EXPECT_FALSE(QFile::exists(QDir(pasta_).filePath(QStringLiteral("out_img.png"))));
    }

private:
    testsupport::PastaTemporaria tmp_;
    QString anterior_, pasta_;
    QStringList antes_;
};

}
