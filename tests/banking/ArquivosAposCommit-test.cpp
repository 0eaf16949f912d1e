// Bank files published after the commit: two stations writing one name never share a temporary
// file, the later one never replaces what the first published, and a committed run whose file
// was never named is found again and published, or told with what it holds.
#include "Repositorio/core/Excecoes.h"
#include "banking/ArquivosAposCommit.h"
#include "banking/RegistroBanking.h"
#include "mainwindow/servicos/ServicosDaConexao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ArquivosAposCommit : public ModuloConectado {
protected:
    db::Connection &e() { return ModuloDados->Empresa; }
    int Pendentes()
    {
        db::Dataset d;
        d.setConnection(&e());
        d.setSql(QStringLiteral("select count(*) from ArquivosAPublicar"));
        d.open();
        return d.field(0).value().toInt();
    }
    // a run committed with its file left under the temporary name, as a process ended there leaves it
    QString Comprometido(const QString &caminho, const QByteArray &bytes, const QString &conteudo)
    {
        TArquivosAposCommit a(e());
        e().beginTransaction();
        a.Gravar(caminho, bytes, conteudo);
        e().commit();
        const QStringList tmp = QDir(pasta.path()).entryList({QFileInfo(caminho).fileName() + QStringLiteral(".*.tmp")}, QDir::Files);
        EXPECT_EQ(tmp.size(), 1);
        // the run ends here: its object forgets the file without removing it
        const QString temporario = pasta.filePath(tmp.value(0));
        QFile::copy(temporario, temporario + QStringLiteral(".guarda"));
        return temporario;
    }
    QStringList Temporarios() { return QDir(pasta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files); }
    QTemporaryDir pasta;
};

TEST_F(ArquivosAposCommit, DuasEstacoesNoMesmoNomeNenhumaSubstituiAOutra)
{
    ASSERT_TRUE(ModuloDados);
    const QString caminho = pasta.filePath(QStringLiteral("PG0701.REM"));
    TArquivosAposCommit primeira(e()), segunda(ModuloDados->EmpresaAdm);
    // both checked the name while it was free, each writes its own temporary file
    primeira.Gravar(caminho, "da primeira", QStringLiteral("da primeira"));
    segunda.Gravar(caminho, "da segunda", QStringLiteral("da segunda"));
    EXPECT_EQ(Temporarios().size(), 2);
    EXPECT_EQ(Pendentes(), 2);
    EXPECT_EQ(primeira.Publicar(), QStringList{caminho});
    EXPECT_EQ(Pendentes(), 1) << "a published file's row is dropped";
    try {
        segunda.Publicar();
        ADD_FAILURE() << "the second replaced the first's file";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8("Arquivo '%1' não pôde ser gravado; seu conteúdo está em '").arg(caminho)))
            << e.Mensagem().toStdString();
    }
    EXPECT_EQ(Ler(caminho), QByteArray("da primeira"));
    const QStringList restantes = Temporarios();
    ASSERT_EQ(restantes.size(), 1) << "the second's content is kept";
    EXPECT_EQ(Ler(pasta.filePath(restantes.front())), QByteArray("da segunda"));
    EXPECT_EQ(Pendentes(), 1) << "and its row, for the next generation to tell";

    // a name that exists is refused at once, and what is rolled back leaves nothing
    TArquivosAposCommit terceira(e());
    EXPECT_THROW(terceira.Gravar(caminho, "x", QString()), EErro);
    e().beginTransaction();
    terceira.Gravar(pasta.filePath(QStringLiteral("PG0702.REM")), "desfeito", QString());
    e().rollback();
    terceira.Descartar();
    EXPECT_EQ(Temporarios().size(), 1);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("PG0702.REM"))));
    EXPECT_EQ(Pendentes(), 1);
}

// The files of committed runs never named, each as a process that ended after its commit leaves
// it, found again outside any run: published when the name is free, told with what they hold
// otherwise; a row whose file its run did publish is dropped without a word.
TEST_F(ArquivosAposCommit, ArquivosComprometidosEnviadosOuAvisados)
{
    ASSERT_TRUE(ModuloDados);
    const QString livre = pasta.filePath(QStringLiteral("A.REM")), tomado = pasta.filePath(QStringLiteral("B.REM")),
                  perdido = pasta.filePath(QStringLiteral("C.REM")), publicado = pasta.filePath(QStringLiteral("D.REM"));
    const QString tmpLivre = Comprometido(livre, "lote A", QStringLiteral("do lote A (1 recebível: 12 de 01/03/2026)"));
    const QString tmpTomado = Comprometido(tomado, "lote B", QStringLiteral("do lote B (2 recebíveis: 13, 14)"));
    const QString tmpPerdido = Comprometido(perdido, "lote C", QStringLiteral("do lote C (1 recebível: 15)"));
    const QString tmpPublicado = Comprometido(publicado, "lote D", QStringLiteral("do lote D"));
    for (const QString &t : {tmpLivre, tmpTomado, tmpPerdido, tmpPublicado})
        ASSERT_TRUE(QFile::rename(t + QStringLiteral(".guarda"), t));
    ASSERT_TRUE(QFile::exists(tmpLivre));
    {
        QFile f(tomado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("outro");
    }
    ASSERT_TRUE(QFile::remove(tmpPerdido));
    ASSERT_TRUE(QFile::rename(tmpPublicado, publicado));
    EXPECT_EQ(Pendentes(), 4);

    const QStringList avisos = PublicarArquivosPendentes(e());
    EXPECT_EQ(avisos,
              (QStringList{QString::fromUtf8("Arquivo '%1' do lote A (1 recebível: 12 de 01/03/2026), gerado e não publicado, foi publicado agora").arg(livre),
                           QString::fromUtf8("Arquivo '%1' do lote B (2 recebíveis: 13, 14) não foi publicado: já existe um arquivo com este nome; "
                                             "seu conteúdo está em '%2'")
                               .arg(tomado, tmpTomado),
                           QString::fromUtf8("Arquivo '%1' do lote C (1 recebível: 15) foi gerado e não foi publicado: seu arquivo temporário '%2' "
                                             "não existe mais")
                               .arg(perdido, tmpPerdido)}));
    EXPECT_EQ(Ler(livre), QByteArray("lote A"));
    EXPECT_EQ(Ler(tomado), QByteArray("outro"));
    EXPECT_EQ(Ler(tmpTomado), QByteArray("lote B"));
    EXPECT_EQ(Pendentes(), 1) << "only the file whose name is taken is still to be told";

    // told again until the name is free, then published
    EXPECT_EQ(PublicarArquivosPendentes(e()).size(), 1);
    ASSERT_TRUE(QFile::remove(tomado));
    const QStringList depois = PublicarArquivosPendentes(e());
    ASSERT_EQ(depois.size(), 1);
    EXPECT_TRUE(depois[0].endsWith(QStringLiteral("foi publicado agora")));
    EXPECT_EQ(Ler(tomado), QByteArray("lote B"));
    EXPECT_EQ(Pendentes(), 0);
    EXPECT_TRUE(Temporarios().isEmpty());
}

// At the operator's entry the program looks for them too, before any generation: the file goes
// out and the operator is told which.
TEST_F(ArquivosAposCommit, NaEntradaDoOperadorPublicadosEAvisados)
{
    ASSERT_TRUE(ModuloDados);
    const QString caminho = pasta.filePath(QStringLiteral("CB7.REM"));
    const QString temporario = Comprometido(caminho, "lote", QStringLiteral("do lote de 03/02/2026 10:20:30 da conta 5 (1 recebível: 12)"));
    ASSERT_TRUE(QFile::rename(temporario + QStringLiteral(".guarda"), temporario));
    RegistrarBanking();
    CriarServicosDaConexao();
    LiberarServicosDaConexao();
    EXPECT_TRUE(presenter.texts().contains(
        QString::fromUtf8("Arquivo '%1' do lote de 03/02/2026 10:20:30 da conta 5 (1 recebível: 12), gerado e não publicado, foi publicado agora").arg(caminho)))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Ler(caminho), QByteArray("lote"));
    EXPECT_EQ(Pendentes(), 0);
}

TEST(QuantidadeNoPlural, UmEVarios)
{
    EXPECT_EQ(Quantidade(1, "recebível", "recebíveis"), QString::fromUtf8("1 recebível"));
    EXPECT_EQ(Quantidade(0, "recebível", "recebíveis"), QString::fromUtf8("0 recebíveis"));
    EXPECT_EQ(Quantidade(2, "pagamento", "pagamentos"), QStringLiteral("2 pagamentos"));
}

}
