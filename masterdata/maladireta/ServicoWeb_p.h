#pragma once
// A web service's section of the installation's settings (tessela.instalacao.ini beside the
// program): its address, its certificate file (relative to the program's folder) and its
// time-out in seconds, at most 300.
#include "platform/settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace masterdata {

class TSecaoDeServicoWeb {
public:
    explicit TSecaoDeServicoWeb(const QString &secao)
        : programa_(QCoreApplication::applicationDirPath()),
          ini_(programa_.filePath(QStringLiteral("tessela.instalacao.ini"))),
          secao_(secao)
    {
    }
    QString Valor(const QString &chave) const { return ini_.value(secao_, chave).trimmed(); }
    // Endereco, ArquivoDeCertificados and TempoLimite of `c`; a time-out left out keeps c's.
    template <class TConfiguracao>
    void Preencher(TConfiguracao &c) const
    {
        c.Endereco = Valor(QStringLiteral("Endereco"));
        const QString certificados = Valor(QStringLiteral("ArquivoDeCertificados"));
        if (!certificados.isEmpty())
            c.ArquivoDeCertificados = QDir::cleanPath(programa_.absoluteFilePath(certificados));
        bool ok = false;
        const int segundos = Valor(QStringLiteral("TempoLimite")).toInt(&ok);
        if (ok && segundos > 0)
            c.TempoLimite = std::min(segundos, 300);
    }

private:
    QDir programa_;
    settings::IniFile ini_;
    QString secao_;
};

}
