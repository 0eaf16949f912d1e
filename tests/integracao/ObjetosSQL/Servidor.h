#pragma once
// A connected data module on a fresh server folder, with the tables a test makes itself.
#include "Repositorio/core/Dicionario.h"
#include "support/BancoCopiado.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

class ServidorDeTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        if (!DicionarioIniciado())
            IniciarDicionario();
        const QString pasta = tmp.caminho(QStringLiteral("servidor"));
        testsupport::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Compartilhado"), QStringLiteral("admin"),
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

    // The first column of the first row of a query on Empresa; null when there is none.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset q(QStringLiteral("qryValor"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }

    testsupport::PastaTemporaria tmp;
    ui::RecordingPresenter presenter;
};
