#pragma once
// A new server folder as database::CriarBancoNovo makes it, copied from a folder that the
// program's own CriarBancoNovo made once in this process with the same arguments. Making the
// schema costs seconds; copying its files costs milliseconds, and the copy holds the same
// bytes: revision, dictionary tables, procedures' objects, first rows and logins.
#include "database/BancoNovo.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <mutex>

namespace testsupport {

namespace detail {
struct ModelosDeBanco {
    std::mutex trava;
    // arguments of CriarBancoNovo but the folder -> the folder it made
    std::map<QStringList, std::unique_ptr<QTemporaryDir>> pastas;
};
inline ModelosDeBanco &Modelos()
{
    static ModelosDeBanco modelos;
    return modelos;
}
}

// Copies the files of a server folder whose connections are closed (its databases whole in
// their files) into `pasta`, made for them. Raises db::Error.
inline void CopiarPastaDoServidor(const QString &origem, const QString &pasta)
{
    if (!QDir().mkpath(pasta))
        throw db::Error(QStringLiteral("Não foi possível criar a pasta '%1'").arg(pasta));
    const QDir de(origem), para(pasta);
    for (const QString &arquivo : de.entryList(QDir::Files | QDir::Hidden)) {
        if (!QFile::copy(de.filePath(arquivo), para.filePath(arquivo)))
            throw db::Error(QStringLiteral("Não foi possível copiar '%1' para '%2'").arg(de.filePath(arquivo), pasta));
        QFile::setPermissions(para.filePath(arquivo), QFile::permissions(de.filePath(arquivo)) | QFile::WriteOwner);
    }
}

inline void CriarBancoNovo(const QString &pasta, const QString &bancoEmpresa, const QString &bancoGeral,
                           const QString &administrador, const QString &senha, const QString &razaoSocial)
{
    if (QFileInfo::exists(pasta))
        throw db::Error(QStringLiteral("A pasta '%1' já existe; o servidor deve ser criado numa pasta nova").arg(pasta));
    detail::ModelosDeBanco &modelos = detail::Modelos();
    const QStringList chave{bancoEmpresa, bancoGeral, administrador, senha, razaoSocial};
    QString origem;
    {
        std::lock_guard<std::mutex> trava(modelos.trava);
        auto &modelo = modelos.pastas[chave];
        if (!modelo) {
            auto dir = std::make_unique<QTemporaryDir>();
            if (!dir->isValid())
                throw db::Error(QStringLiteral("Não foi possível criar a pasta do modelo de banco"));
            database::CriarBancoNovo(dir->filePath(QStringLiteral("servidor")), bancoEmpresa, bancoGeral, administrador, senha,
                                     razaoSocial);
            modelo = std::move(dir);
        }
        origem = modelo->filePath(QStringLiteral("servidor"));
    }
    CopiarPastaDoServidor(origem, pasta);
}

}
