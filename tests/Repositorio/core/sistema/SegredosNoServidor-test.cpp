// The key of the secrets never lies in the server folder of the open company.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class SegredosNoServidor : public ModuloConectado {
protected:
    // The path of the key outlasts the fixture, and would otherwise point into a temporary folder
    // during later tests.
    void TearDown() override
    {
        DefinirArquivoDaChaveDeSegredos({});
        ModuloConectado::TearDown();
    }

    // Returns an empty text when the enciphering succeeds, so a refusal that did not come shows up
    // as a failed check at the caller.
    static QString erroAoCifrar()
    {
        try {
            CifrarSegredo(QStringLiteral("senha"));
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
};

TEST_F(SegredosNoServidor, ChaveDentroDaPastaDoServidorRecusadaSemSerCriada)
{
    // The second folder does not exist yet, so the check cannot depend on finding it. The third
    // path reaches the server folder only once "fora/.." is resolved.
    const struct {
        const char *caso;
        QString caminho;
    } casos[] = {
        {"na pasta", QDir(pasta).filePath(QStringLiteral("tessela.chave"))},
        {"numa subpasta nova", QDir(pasta).filePath(QStringLiteral("chaves/nova/tessela.chave"))},
        {"com .. no caminho", tmp.caminho(QStringLiteral("fora/../servidor/tessela.chave"))},
    };
    for (const auto &c : casos) {
        DefinirArquivoDaChaveDeSegredos(c.caminho);
        EXPECT_TRUE(erroAoCifrar().contains(QStringLiteral("fica dentro da pasta do servidor"))) << c.caso;
        // The refusal has to come before the key is written, not after.
        EXPECT_FALSE(QFile::exists(c.caminho)) << c.caso;
    }
}

TEST_F(SegredosNoServidor, LigacaoParaDentroDoServidorRecusadaAoLer)
{
    // A key made outside, then reached through a folder link that points into the server.
    const QString fora = tmp.caminho(QStringLiteral("config/tessela.chave"));
    DefinirArquivoDaChaveDeSegredos(fora);
    const QString guardado = CifrarSegredo(QStringLiteral("senha"));
    // The key is made outside and moved in, since making it inside would be refused. It is the
    // right key for the stored text, so only the check on its place can stop the reading.
    ASSERT_TRUE(QFile::rename(fora, QDir(pasta).filePath(QStringLiteral("tessela.chave"))));
    const QString ligacao = tmp.caminho(QStringLiteral("atalho"));
    ASSERT_EQ(::symlink(pasta.toLocal8Bit().constData(), ligacao.toLocal8Bit().constData()), 0);

    // As text this path lies outside the server folder, and only following the link shows where it
    // leads.
    DefinirArquivoDaChaveDeSegredos(QDir(ligacao).filePath(QStringLiteral("tessela.chave")));
    try {
        DecifrarSegredo(guardado);
        FAIL() << "a key inside the server folder was used";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("fica dentro da pasta do servidor"))) << e.Mensagem().toStdString();
    }
}

TEST_F(SegredosNoServidor, PastaVizinhaDeNomeParecidoServe)
{
    // "servidor-chaves" begins like "servidor" and is outside it.
    DefinirArquivoDaChaveDeSegredos(tmp.caminho(QStringLiteral("servidor-chaves/tessela.chave")));
    // The check has to compare whole folder names, because a plain comparison of how the paths
    // begin would refuse this one.
    const QString guardado = CifrarSegredo(QStringLiteral("senha"));
    EXPECT_EQ(DecifrarSegredo(guardado), QStringLiteral("senha"));
}

}
