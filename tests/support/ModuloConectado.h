#pragma once
// A data module connected to a new server folder, as the program connects from its command line.
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

class ModuloConectado : public ::testing::Test {
protected:
    static constexpr const char *Senha = "S3nh@Secreta";

    void SetUp() override
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        if (!DicionarioIniciado())
            IniciarDicionario();
        pasta = tmp.caminho(QStringLiteral("servidor"));
        database::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Compartilhado"), QStringLiteral("admin"),
                                 QString::fromLatin1(Senha), QStringLiteral("Exemplo"));
        const QString conexao = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=%2")
                                    .arg(pasta, QString::fromLatin1(Senha));
        GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
        ASSERT_EQ(IniciarModuloDados(false, QString()), 0) << presenter.texts().join(u'\n').toStdString();
    }
    void TearDown() override
    {
        delete ModuloDados;
        ModuloDados = nullptr;
        GanchosConexao().argumentos = nullptr;
    }

    // Reconnects as a new login of the server with access to the company database.
    static void ConectarComo(const QString &login, const QString &senhaPedida)
    {
        const QString senha = ModuloDados->CriarLogin(login, senhaPedida);
        ModuloDados->ConcederAcessoBanco(login);
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        delete ModuloDados;
        ModuloDados = nullptr;
        GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
        ASSERT_EQ(IniciarModuloDados(false, QString()), 0);
    }

    // The backend's own DDL: the tables the schema doesn't have yet.
    static void Criar(const QString &ddl) { ModuloDados->Empresa.executeNative(ddl); }

    testsupport::PastaTemporaria tmp;
    ui::RecordingPresenter presenter;
    QString pasta;
};
