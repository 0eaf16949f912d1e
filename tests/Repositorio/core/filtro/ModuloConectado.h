// A connected data module on a fresh server folder, for tests that run statements.
#pragma once
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class ModuloConectado : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        if (!DicionarioIniciado())
            IniciarDicionario();
        const QString pasta = tmp.caminho(QStringLiteral("servidor"));
        database::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Compartilhado"), QStringLiteral("admin"),
                                 QStringLiteral("s3nha"), QStringLiteral("Exemplo"));
        GanchosConexao().argumentos = [pasta] {
            return QStringList{
                QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha").arg(pasta)};
        };
        ASSERT_EQ(IniciarModuloDados(false, QString()), 0) << presenter.texts().join(u'\n').toStdString();
    }
    void TearDown() override
    {
        delete ModuloDados;
        ModuloDados = nullptr;
        GanchosConexao().argumentos = nullptr;
    }
    // The backend's own DDL: the tables the schema doesn't have yet.
    static void Criar(const QString &ddl) { ModuloDados->Empresa.executeNative(ddl); }

    testsupport::PastaTemporaria tmp;
    ui::RecordingPresenter presenter;
};
