// A remittance binds what was marked and writes its file only when the batch commits: a file
// that exists for a batch rolled back would be collected again with the next one.
#include "Repositorio/core/Excecoes.h"
#include "banking/ArquivosAposCommit.h"
#include "banking/cobranca/RemessaDeCobranca.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace {

class RemessaDeCobranca : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        db::Params nada;
        e().execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (5, 'Banco Cinco')"), nada);
        e().execute(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, VALOR) values (1, 1, 30)"), nada);
        for (int i = 1; i <= 3; ++i)
            e().execute(QStringLiteral("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, 1, '2026-03-01', 10, 'P')").arg(i),
                        nada);
    }
    db::Connection &e() { return ModuloDados->Empresa; }
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&e());
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The listed rows as a search shows them, marks given per row.
    TRemessaDeCobranca Remessa(std::initializer_list<bool> marcas)
    {
        TRemessaDeCobranca r{5, QDateTime(QDate(2026, 2, 3), QTime(10, 20, 30)), {}};
        qint64 chave = 1;
        for (bool m : marcas) {
            r.Documentos.push_back({chave, m, Valor(QStringLiteral("select Ctrlbolprg from DOCFINO where Tabela = 'DOCRECVC' and Chave = %1").arg(chave)),
                                    Valor(QString::fromUtf8("select \"Conta Para Cobrança\" from DOCFINO where Tabela = 'DOCRECVC' and Chave = %1").arg(chave)),
                                    QStringLiteral("P")});
            ++chave;
        }
        return r;
    }
    int Vinculados() { return Valor(QStringLiteral("select count(*) from DOCRECVC where CTRLBOLPRG is not null")).toInt(); }
    QTemporaryDir pasta;
};

TEST_F(RemessaDeCobranca, MarcadosVinculadosArquivoSoDepoisDoCommit)
{
    ASSERT_TRUE(ModuloDados);
    const QString caminho = pasta.filePath(QStringLiteral("CB005.REM"));
    bool existiaAntes = true;
    const QString gravado = GerarRemessaDeCobranca(e(), Remessa({true, false, true}), caminho, [&](const QString &tmp) {
        existiaAntes = QFile::exists(caminho);
        QFile f(tmp);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("linha\r\n");
    });
    EXPECT_FALSE(existiaAntes);
    EXPECT_EQ(gravado, caminho);
    EXPECT_TRUE(QFile::exists(caminho));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("CB005.REM")});
    EXPECT_EQ(Vinculados(), 2);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from DOCRECVC where \"Conta Para Cobrança\" = 5")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).toInt(), 1);
    EXPECT_FALSE(Valor(QStringLiteral("select DataUltimoArquivo from CONTA where CODCONTA = 5")).isNull());

    // The same name again while the bank has not collected the file: refused, nothing changes.
    try {
        GerarRemessaDeCobranca(e(), Remessa({false, false, true}), caminho, [](const QString &) { FAIL(); });
        ADD_FAILURE() << "an uncollected file replaced";
    } catch (const EErro &erro) {
        EXPECT_EQ(erro.Mensagem(), QString::fromUtf8("Arquivo '%1' já existe e não será substituído: outro arquivo com este nome ainda não foi recolhido").arg(caminho));
    }
    EXPECT_EQ(Vinculados(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).toInt(), 1);

    // Collected, the same batch again, row 1 now unmarked: released; the sequence moves one step more.
    ASSERT_TRUE(QFile::remove(caminho));
    GerarRemessaDeCobranca(e(), Remessa({false, false, true}), caminho, [](const QString &tmp) {
        QFile f(tmp);
        f.open(QIODevice::WriteOnly);
    });
    EXPECT_EQ(Vinculados(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).toInt(), 2);

    // Nothing marked: everything released, no file, no step of the sequence.
    QFile::remove(caminho);
    EXPECT_TRUE(GerarRemessaDeCobranca(e(), Remessa({false, false, false}), caminho, [](const QString &) { FAIL(); }).isEmpty());
    EXPECT_EQ(Vinculados(), 0);
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).toInt(), 2);
}

TEST_F(RemessaDeCobranca, FalhaDepoisDaExportacaoNaoDeixaNada)
{
    ASSERT_TRUE(ModuloDados);
    const QString caminho = pasta.filePath(QStringLiteral("CB005.REM"));
    EXPECT_THROW(GerarRemessaDeCobranca(e(), Remessa({true, true, true}), caminho,
                                        [](const QString &tmp) {
                                            QFile f(tmp);
                                            f.open(QIODevice::WriteOnly);
                                            f.write("meio arquivo");
                                            f.close();
                                            throw EErro(QStringLiteral("falha injetada"));
                                        }),
                 EErro);
    EXPECT_EQ(Vinculados(), 0);
    EXPECT_TRUE(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).isNull());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

// Two stations generating for one account from the same search: the second, on its own
// connection, finds what the first sent and is refused whole; searched again, it sends only what
// is left, under the next number. No receivable is in both files.
TEST_F(RemessaDeCobranca, DuasConexoesDuasSequenciasNenhumRecebivelEmAmbas)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &outra = ModuloDados->EmpresaAdm;
    const TRemessaDeCobranca vista = Remessa({false, false, false});
    TRemessaDeCobranca primeira = vista, segunda = vista;
    primeira.Documentos[0].Marcado = primeira.Documentos[1].Marcado = true;
    segunda.DataGer = vista.DataGer.addSecs(60);
    segunda.Documentos[1].Marcado = segunda.Documentos[2].Marcado = true;
    const auto gravar = [](const QString &tmp) {
        QFile f(tmp);
        f.open(QIODevice::WriteOnly);
        f.write("lote\r\n");
    };
    ASSERT_FALSE(GerarRemessaDeCobranca(e(), primeira, pasta.filePath(QStringLiteral("A.REM")), gravar).isEmpty());
    try {
        GerarRemessaDeCobranca(outra, segunda, pasta.filePath(QStringLiteral("B.REM")), gravar);
        ADD_FAILURE() << "the second station sent rows the first had sent";
    } catch (const EErro &erro) {
        EXPECT_TRUE(erro.Mensagem().startsWith(QStringLiteral("Campo Ctrlbolprg foi alterado por outro usuário de ''"))) << erro.Mensagem().toStdString();
        EXPECT_TRUE(erro.Mensagem().endsWith(QStringLiteral("Refaça a pesquisa")));
    }
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("B.REM"))));
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).toInt(), 1);

    TRemessaDeCobranca denovo = Remessa({false, false, false});
    denovo.DataGer = segunda.DataGer;
    denovo.Documentos.erase(denovo.Documentos.begin(), denovo.Documentos.begin() + 2);  // the first file's rows are no longer listed
    denovo.Documentos[0].Marcado = true;
    ASSERT_FALSE(GerarRemessaDeCobranca(outra, denovo, pasta.filePath(QStringLiteral("B.REM")), gravar).isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct CTRLBOLPRG) from DOCRECVC where CTRLBOLPRG is not null")).toInt(), 2);
    EXPECT_EQ(Vinculados(), 3) << "each receivable in one batch";
}

// Two stations, each on its own connection to the file, sending disjoint halves of one account's
// receivables under names made of the sequence, and the same search on both, thirty times: every
// file's sequence is its own and every bound receivable is in exactly one file.
TEST_F(RemessaDeCobranca, DuasEstacoesSequenciasDistintasCadaRecebivelNumArquivo)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection *estacoes[] = {&e(), &ModuloDados->EmpresaAdm};
    constexpr int kRodadas = 30;
    db::Params nada;
    for (int i = 4; i <= 3 + 2 * kRodadas; ++i)
        e().execute(QStringLiteral("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, 1, '2026-03-01', 10, 'P')").arg(i), nada);
    std::map<QString, QList<qint64>> arquivos;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        for (int estacao = 0; estacao < 2; ++estacao) {
            const qint64 chave = 4 + 2 * rodada + estacao;
            TRemessaDeCobranca r{5, QDateTime(QDate(2026, 2, 3), QTime(10, 0)).addSecs(rodada * 2 + estacao), {}};
            r.Documentos.push_back({chave, true, QVariant(), QVariant(), QStringLiteral("P")});
            const QString gravado = GerarRemessaDeCobranca(
                *estacoes[estacao], r,
                [&](const QVariant &seq) { return pasta.filePath(FormarNomeDoArquivo(QStringLiteral("'CB' + Sequencia + '.REM'"), r.DataGer, 5, seq)); },
                [&](const QString &tmp) {
                    QFile f(tmp);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write(QByteArray::number(chave));
                });
            ASSERT_FALSE(gravado.isEmpty());
            EXPECT_EQ(arquivos.count(gravado), 0u) << "a file replaced: " << gravado.toStdString();
            arquivos[gravado] << chave;
        }
        // the same search on both: the station that comes second finds the first's row bound
        // and is refused whole, with no file and no step of the sequence
        TRemessaDeCobranca igual{5, QDateTime(QDate(2026, 2, 4), QTime(10, 0)).addSecs(rodada), {}};
        igual.Documentos.push_back({4 + 2 * rodada, true, QVariant(), QVariant(), QStringLiteral("P")});
        EXPECT_THROW(GerarRemessaDeCobranca(*estacoes[1 - rodada % 2], igual,
                                            [&](const QVariant &seq) { return pasta.filePath(QStringLiteral("X%1.REM").arg(seq.toInt())); },
                                            [](const QString &) { FAIL(); }),
                     EErro);
    }
    EXPECT_EQ(int(arquivos.size()), 2 * kRodadas);
    QSet<qint64> enviados;
    for (const QString &nome : QDir(pasta.path()).entryList({QStringLiteral("*.REM")}, QDir::Files)) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const qint64 chave = f.readAll().toLongLong();
        EXPECT_FALSE(enviados.contains(chave)) << chave;
        enviados.insert(chave);
    }
    EXPECT_EQ(enviados.size(), 2 * kRodadas);
    EXPECT_EQ(Vinculados(), 2 * kRodadas);
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).toInt(), 2 * kRodadas);
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
}

// A run whose file was not published after its commit (the program ended between the two, here
// a folder taking the name at that moment): the next generation of the account publishes it,
// or tells why not with its receivables; a rolled-back run's temporary file is never published.
TEST_F(RemessaDeCobranca, ArquivoNaoPublicadoPublicadoNaProximaGeracao)
{
    ASSERT_TRUE(ModuloDados);
    const QString caminho = pasta.filePath(QStringLiteral("A.REM"));
    TRemessaDeCobranca primeira = Remessa({true, false, false});
    EXPECT_THROW(GerarRemessaDeCobranca(e(), primeira, caminho,
                                        [&](const QString &tmp) {
                                            QFile f(tmp);
                                            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                                            f.write("lote 1");
                                            f.close();
                                            ASSERT_TRUE(QDir().mkdir(caminho));
                                        }),
                 EErro);
    EXPECT_EQ(Vinculados(), 1) << "committed";
    ASSERT_EQ(QDir(pasta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).size(), 1);
    // a temporary file of a run of this account that never committed
    QFile morto(pasta.filePath(QStringLiteral("C.REM.20260101080000-5-0-0badcafe.tmp")));
    ASSERT_TRUE(morto.open(QIODevice::WriteOnly));
    morto.close();

    // the name still taken: reported, kept, and the next file goes out under its own name
    TRemessaDeCobranca segunda = Remessa({false, true, false});
    segunda.Documentos.erase(segunda.Documentos.begin());
    segunda.DataGer = primeira.DataGer.addSecs(60);
    QStringList avisos;
    const auto gravar = [](const QString &tmp) {
        QFile f(tmp);
        f.open(QIODevice::WriteOnly);
        f.write("lote");
    };
    EXPECT_EQ(GerarRemessaDeCobranca(e(), segunda, [&](const QVariant &) { return pasta.filePath(QStringLiteral("B.REM")); }, gravar, &avisos),
              pasta.filePath(QStringLiteral("B.REM")));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(
        QString::fromUtf8("Arquivo '%1' do lote de 03/02/2026 10:20:30 da conta 5 (1 recebível: DOCRECVC 1 de 01/03/2026) não foi publicado").arg(caminho)))
        << avisos[0].toStdString();
    EXPECT_FALSE(morto.exists()) << "a run never committed is not sent";

    // the name free again: published by the next generation
    ASSERT_TRUE(QDir().rmdir(caminho));
    TRemessaDeCobranca terceira = Remessa({false, false, true});
    terceira.Documentos.erase(terceira.Documentos.begin(), terceira.Documentos.begin() + 2);
    terceira.DataGer = primeira.DataGer.addSecs(120);
    avisos.clear();
    GerarRemessaDeCobranca(e(), terceira, [&](const QVariant &) { return pasta.filePath(QStringLiteral("C.REM")); }, gravar, &avisos);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("foi publicado agora"))) << avisos[0].toStdString();
    QFile publicado(caminho);
    ASSERT_TRUE(publicado.open(QIODevice::ReadOnly));
    EXPECT_EQ(publicado.readAll(), QByteArray("lote 1"));
    EXPECT_EQ(Vinculados(), 3);
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
}

TEST_F(RemessaDeCobranca, DocumentoMudadoPorOutroUsuarioRecusaTudo)
{
    ASSERT_TRUE(ModuloDados);
    TRemessaDeCobranca r = Remessa({true, true, true});
    // After the search, another user sends instalment 3 in a batch of account 6, and settles 2.
    db::Params nada;
    e().execute(QString::fromUtf8("update DOCRECVC set CTRLBOLPRG = '2026-01-01 08:00:00', \"Conta Para Cobrança\" = 6 where Id = 3"), nada);
    try {
        GerarRemessaDeCobranca(e(), r, pasta.filePath(QStringLiteral("A.REM")), [](const QString &) { FAIL(); });
        ADD_FAILURE();
    } catch (const EErro &erro) {
        EXPECT_EQ(erro.Mensagem(),
                  QString::fromUtf8("Campo Ctrlbolprg foi alterado por outro usuário de '' para '01/01/2026 08:00:00'. Refaça a pesquisa"));
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECVC where CTRLBOLPRG is not null")).toInt(), 1);
    EXPECT_TRUE(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).isNull());

    r.Documentos.pop_back();
    e().execute(QStringLiteral("update DOCRECVC set SITPGTO = 'Q' where Id = 2"), nada);
    try {
        GerarRemessaDeCobranca(e(), r, pasta.filePath(QStringLiteral("A.REM")), [](const QString &) { FAIL(); });
        ADD_FAILURE();
    } catch (const EErro &erro) {
        EXPECT_EQ(erro.Mensagem(), QString::fromUtf8("Campo Sitpgto foi alterado por outro usuário de 'P' para 'Q'. Refaça a pesquisa"));
    }
    EXPECT_EQ(Valor(QStringLiteral("select CTRLBOLPRG from DOCRECVC where Id = 1")), QVariant());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

TEST(NomeDoArquivoDaCobranca, VariaveisERecusas)
{
    const QDateTime lote(QDate(2026, 2, 3), QTime(14, 5, 59));
    struct Caso {
        const char *expressao;
        int conta;
        QVariant sequencia;
        const char *nome, *recusa;
    };
    const Caso casos[] = {
        {"'CB' + Código + Sequencia + '.REM'", 7, QVariant(), "CB0070.REM", nullptr},
        {"['CB' + Código + Sequencia + '.REM']", 7, 41, "CB00741.REM", nullptr},
        {"'PG' + Código + Data + '.REM'", 12, 3, "PG012202602031405.REM", nullptr},
        {"'C' + Código", 999, 1, "C999", nullptr},
        {"", 7, 1, nullptr, "Expressão para formar o nome do arquivo a gerar não foi definida"},
        {"'C' + Código", 1000, 1, nullptr, "Código da conta 1000 não cabe nos três dígitos do nome do arquivo"},
        {"1 + 2", 7, 1, nullptr, "Expressão para formar o nome do arquivo a gerar é inválida"},
        {"'../' + Código", 7, 1, nullptr, "Expressão para formar o nome do arquivo a gerar deve dar só o nome do arquivo: '../007'"},
        {"'C:\\x\\' + Código", 7, 1, nullptr, "Expressão para formar o nome do arquivo a gerar deve dar só o nome do arquivo: 'C:\\x\\007'"},
        {"'  '", 7, 1, nullptr, "Expressão para formar o nome do arquivo a gerar deve dar só o nome do arquivo: ''"},
    };
    for (const Caso &c : casos) {
        try {
            const QString nome = FormarNomeDoArquivo(QString::fromUtf8(c.expressao), lote, c.conta, c.sequencia);
            EXPECT_EQ(c.recusa, nullptr) << c.expressao;
            EXPECT_EQ(nome, QString::fromUtf8(c.nome ? c.nome : "")) << c.expressao;
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.recusa ? c.recusa : "")) << c.expressao;
        }
    }
}

}

// One station of the races below, in a process of its own: `rodadas` rounds, each sending its own
// receivable (the disjoint search) and then the one both stations list (the equal search). A
// round refused by the other station's work is searched again and sent while its receivable is
// still free. Prints "arquivo <seq> <key>" for each file and "recusa <message>" for each refusal.
struct TEstacaoDaRemessa {
    db::Connection &conexao;
    QString pasta;
    int estacao = 0;
    std::function<void(const QString &)> saida;

    QVariant Ler(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&conexao);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // sends `chave` as a fresh search sees it; false when it was bound by the other station
    // `pesquisado`: the search was made before, and the row may have changed since
    bool Enviar(qint64 chave, const QDateTime &lote, bool pesquisado = false)
    {
        for (int tentativa = 0; tentativa < 50; ++tentativa) {
            const QVariant visto = pesquisado && tentativa == 0 ? QVariant()
                                                                : Ler(QStringLiteral("select Ctrlbolprg from DOCRECVC where Id = %1").arg(chave));
            if (!visto.isNull())
                return false;
            TRemessaDeCobranca r{5, lote, {}};
            r.Documentos.push_back({chave, true, QVariant(), QVariant(), QStringLiteral("P")});
            QVariant sequencia;
            try {
                GerarRemessaDeCobranca(
                    conexao, r,
                    [&](const QVariant &seq) {
                        sequencia = seq;
                        return QDir(pasta).filePath(FormarNomeDoArquivo(QStringLiteral("'CB' + Sequencia + '.REM'"), lote, 5, seq));
                    },
                    [&](const QString &tmp) {
                        QFile f(tmp);
                        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::number(chave)) <= 0)
                            throw EErro(QStringLiteral("não gravou"));
                    });
                saida(QStringLiteral("arquivo %1 %2").arg(sequencia.toLongLong()).arg(chave));
                return true;
            } catch (const std::exception &e) {
                saida(QStringLiteral("recusa %1").arg(QString::fromUtf8(e.what()).simplified()));
            }
        }
        return false;
    }
    void Rodar(int rodadas)
    {
        for (int rodada = 0; rodada < rodadas; ++rodada) {
            const QDateTime base = QDateTime(QDate(2026, 2, 3), QTime(8, 0)).addSecs(rodada * 10 + estacao * 5);
            // the shared row is listed free by both searches, made before either sends
            const bool livre = Ler(QStringLiteral("select Ctrlbolprg from DOCRECVC where Id = %1").arg(2000 + rodada)).isNull();
            Enviar(1000 + 2 * rodada + estacao, base);
            Enviar(2000 + rodada, base.addSecs(2), livre);
        }
    }
};

// Two stations as two processes on one company, generating one account's remittance at once, 30
// rounds of a disjoint search and an equal one: every bound receivable is in exactly one file,
// every file's sequence is its own, and nothing is left under a temporary name.
TEST_F(RemessaDeCobranca, DuasEstacoesEmDoisProcessosCadaRecebivelNumArquivo)
{
    ASSERT_TRUE(ModuloDados);
    constexpr int kRodadas = 30;
    db::Params nada;
    for (int i = 0; i < 2 * kRodadas; ++i)
        e().execute(QStringLiteral("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, 1, '2026-03-01', 10, 'P')").arg(1000 + i), nada);
    for (int i = 0; i < kRodadas; ++i)
        e().execute(QStringLiteral("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, 1, '2026-03-01', 10, 'P')").arg(2000 + i), nada);

    QProcess outra;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TESSELA_REMESSA_CONEXAO"), e().connectionString());
    ambiente.insert(QStringLiteral("TESSELA_REMESSA_PASTA"), pasta.path());
    ambiente.insert(QStringLiteral("TESSELA_REMESSA_RODADAS"), QString::number(kRodadas));
    outra.setProcessEnvironment(ambiente);
    outra.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EstacaoDaRemessa.DISABLED_GerarNaOutraEstacao"), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(outra.waitForStarted());
    // both start their rounds together, once the other has connected
    QByteArray inicio;
    while (!inicio.contains("pronto\n") && outra.waitForReadyRead(60000))
        inicio += outra.readAllStandardOutput();
    ASSERT_TRUE(inicio.contains("pronto\n")) << inicio.toStdString();
    QFile comecar(pasta.filePath(QStringLiteral("comecar")));
    ASSERT_TRUE(comecar.open(QIODevice::WriteOnly));
    comecar.close();
    QStringList minhas;
    TEstacaoDaRemessa esta{e(), pasta.path(), 0, [&](const QString &l) { minhas << l; }};
    esta.Rodar(kRodadas);
    ASSERT_TRUE(outra.waitForFinished(300000));
    ASSERT_EQ(outra.exitCode(), 0) << outra.readAllStandardError().toStdString();
    const QStringList dela = QString::fromUtf8(inicio + outra.readAllStandardOutput()).split(u'\n');
    QStringList linhas = minhas;
    for (const QString &l : dela)
        if (l.startsWith(QStringLiteral("arquivo ")) || l.startsWith(QStringLiteral("recusa ")))
            linhas << l;
    ASSERT_TRUE(dela.contains(QStringLiteral("fim"))) << dela.join(u'\n').toStdString();

    // what the stations were told, against what the folder and the rows hold
    std::map<qint64, qint64> sequencias;  // sequence -> key
    QSet<qint64> ditas;
    for (const QString &l : linhas) {
        if (!l.startsWith(QStringLiteral("arquivo ")))
            continue;
        const QStringList p = l.split(u' ');
        EXPECT_EQ(sequencias.count(p[1].toLongLong()), 0u) << "a sequence twice: " << l.toStdString();
        EXPECT_FALSE(ditas.contains(p[2].toLongLong())) << "a receivable in two files: " << l.toStdString();
        sequencias[p[1].toLongLong()] = p[2].toLongLong();
        ditas.insert(p[2].toLongLong());
    }
    QSet<qint64> nosArquivos;
    const QStringList arquivos = QDir(pasta.path()).entryList({QStringLiteral("*.REM")}, QDir::Files);
    for (const QString &nome : arquivos) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const qint64 chave = f.readAll().toLongLong();
        EXPECT_FALSE(nosArquivos.contains(chave)) << chave;
        nosArquivos.insert(chave);
    }
    EXPECT_EQ(nosArquivos, ditas);
    EXPECT_EQ(int(arquivos.size()), int(sequencias.size()));
    QSet<qint64> vinculados;
    db::Dataset d;
    d.setConnection(&e());
    d.setSql(QStringLiteral("select Id from DOCRECVC where CTRLBOLPRG is not null"));
    d.open();
    for (; !d.eof(); d.next())
        vinculados.insert(d.field(0).value().toLongLong());
    EXPECT_EQ(vinculados, nosArquivos) << "every bound receivable in exactly one file";
    // each station's own receivables all went, and each shared one once
    for (int i = 0; i < 2 * kRodadas; ++i)
        EXPECT_TRUE(nosArquivos.contains(1000 + i)) << 1000 + i;
    for (int i = 0; i < kRodadas; ++i)
        EXPECT_TRUE(nosArquivos.contains(2000 + i)) << 2000 + i;
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).toInt(), int(arquivos.size()));
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ArquivosAPublicar")).toInt(), 0);
}

// A station's process ended between its commit and its file's publication: the receivables are
// bound and the file is under its temporary name; the next generation, here on another station,
// publishes it before its own, and nothing is left unsent.
TEST_F(RemessaDeCobranca, ProcessoEncerradoEntreOCommitEAPublicacao)
{
    ASSERT_TRUE(ModuloDados);
    QProcess outra;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TESSELA_REMESSA_CONEXAO"), e().connectionString());
    ambiente.insert(QStringLiteral("TESSELA_REMESSA_PASTA"), pasta.path());
    ambiente.insert(QStringLiteral("TESSELA_REMESSA_RODADAS"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("TESSELA_REMESSA_MORRER"), QStringLiteral("1"));
    outra.setProcessEnvironment(ambiente);
    db::Params nada;
    e().execute(QStringLiteral("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO) values (1001, 1, '2026-03-01', 10, 'P')"), nada);
    outra.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EstacaoDaRemessa.DISABLED_GerarNaOutraEstacao"), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(outra.waitForFinished(60000));
    EXPECT_EQ(outra.exitCode(), 9) << "ended at the hook: " << outra.readAllStandardOutput().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECVC where Id = 1001 and CTRLBOLPRG is not null")).toInt(), 1) << "committed";
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.REM")}, QDir::Files).isEmpty());
    ASSERT_EQ(QDir(pasta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).size(), 1);

    TRemessaDeCobranca r = Remessa({false, true, false});
    QStringList avisos;
    const QString proprio = GerarRemessaDeCobranca(
        e(), r, [&](const QVariant &seq) { return pasta.filePath(FormarNomeDoArquivo(QStringLiteral("'CB' + Sequencia + '.REM'"), r.DataGer, 5, seq)); },
        [](const QString &tmp) {
            QFile f(tmp);
            f.open(QIODevice::WriteOnly);
            f.write("2");
        },
        &avisos);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0], QString::fromUtf8("Arquivo '%1' do lote de 03/02/2026 08:00:05 da conta 5 (1 recebível: DOCRECVC 1001 de 01/03/2026), gerado e "
                                           "não publicado, foi publicado agora")
                             .arg(QDir(pasta.path()).absoluteFilePath(QStringLiteral("CB0.REM"))));
    EXPECT_EQ(proprio, pasta.filePath(QStringLiteral("CB1.REM"))) << "the next sequence";
    QFile publicado(pasta.filePath(QStringLiteral("CB0.REM")));
    ASSERT_TRUE(publicado.open(QIODevice::ReadOnly));
    EXPECT_EQ(publicado.readAll(), QByteArray("1001"));
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from ArquivosAPublicar")).toInt(), 0);
}

// The other station of the tests above, on its own connection to the company.
TEST(EstacaoDaRemessa, DISABLED_GerarNaOutraEstacao)
{
    const QString conexao = qEnvironmentVariable("TESSELA_REMESSA_CONEXAO");
    if (conexao.isEmpty())
        GTEST_SKIP();
    db::sqlite::registerProvider();
    db::postgres::registerProvider();
    database::RegistrarProcedimentos();
    db::Connection outra(QStringLiteral("outra"));
    outra.setConnectionString(conexao);
    outra.open();
    if (qEnvironmentVariableIsSet("TESSELA_REMESSA_MORRER"))
        AntesDePublicarOsArquivos() = [] {
            std::fflush(stdout);
            std::_Exit(9);
        };
    TEstacaoDaRemessa estacao{outra, qEnvironmentVariable("TESSELA_REMESSA_PASTA"), 1, [](const QString &l) {
                                  std::printf("%s\n", l.toUtf8().constData());
                                  std::fflush(stdout);
                              }};
    if (!qEnvironmentVariableIsSet("TESSELA_REMESSA_MORRER")) {
        std::printf("pronto\n");
        std::fflush(stdout);
        for (int i = 0; i < 6000 && !QFile::exists(QDir(estacao.pasta).filePath(QStringLiteral("comecar"))); ++i)
            QThread::msleep(10);
    }
    estacao.Rodar(qEnvironmentVariableIntValue("TESSELA_REMESSA_RODADAS"));
    std::printf("fim\n");
    std::fflush(stdout);
}
