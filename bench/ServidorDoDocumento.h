#pragma once
// A server folder of its own for the financial document figures, made once, and the data
// module connected to it for one figure; a module another figure keeps comes back after.
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/ui/RecordingPresenter.h"

#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

namespace bench_documento {

struct TServidorDoDocumento {
    QTemporaryDir dir;
    QString conexao, arquivo;

    TServidorDoDocumento()
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        if (qEnvironmentVariableIsEmpty("TESSELA_DICIONARIO"))
            qputenv("TESSELA_DICIONARIO", TESSELA_BENCH_DICIONARIO);
        if (!DicionarioIniciado())
            IniciarDicionario();
        const QString pasta = dir.filePath(QStringLiteral("servidor"));
        database::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Geral"), QStringLiteral("admin"),
                                 QStringLiteral("s3nha"), QStringLiteral("Bench"));
        conexao = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha").arg(pasta);
        arquivo = db::sqlite::Server(pasta).databaseFile(QStringLiteral("Empresa"));
    }
};

inline TServidorDoDocumento &servidorDoDocumento()
{
    static TServidorDoDocumento s;
    return s;
}

struct TConexaoDoDocumento {
    ui::RecordingPresenter mensagens;
    TModuloDados *anterior = ModuloDados;
    std::function<QStringList()> argumentos = GanchosConexao().argumentos;

    TConexaoDoDocumento() : TConexaoDoDocumento(servidorDoDocumento().conexao) {}
    // The module on another figure's own server.
    explicit TConexaoDoDocumento(const QString &conexao)
    {
        // the start-up figure ends with the dictionary closed
        if (!DicionarioIniciado())
            IniciarDicionario();
        ModuloDados = nullptr;
        GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
        // a figure on a module that fell back to the company's own database for the general
        // tables would fail later and far from here: it fails here, saying what the start said
        if (IniciarModuloDados(false, QString()) != 0 || GeralIgualEmpresa) {
            const QString motivo = mensagens.texts().join(QStringLiteral(" | "));
            delete ModuloDados;
            ModuloDados = anterior;
            GanchosConexao().argumentos = argumentos;
            throw std::runtime_error(("the data module did not connect: " + motivo).toStdString());
        }
    }
    ~TConexaoDoDocumento()
    {
        delete ModuloDados;
        ModuloDados = anterior;
        GanchosConexao().argumentos = argumentos;
    }
};

} // namespace bench_documento
