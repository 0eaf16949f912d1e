// The database update of one command of 200 batches: the command file read, each batch run in
// its savepoint inside the revision's transaction and logged, the revision written; beside the
// same 200 statements executed through the database layer in one transaction.
#include "bench/Piso.h"
#include "bench/VendaDaBancada.h"
#include "dbtools/DbUpd.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/RecordingPresenter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace dbupdbench {

int quantos() { return TamanhoDaBancada(200, 5); }

// The figure's own table and the description its log rows carry: it removes only what it made.
const char *const kTabela = "BancadaDbUpd";
const char *const kDescricao = "/* Bancada da atualização */";

QString Lote(int i)
{
    return QStringLiteral("insert into %1 (n, texto) values (%2, 'lote %2')").arg(QString::fromLatin1(kTabela)).arg(i);
}

struct Servidor {
    QTemporaryDir dir;
    QString conexao, arquivos;
};

// A server folder of its own and the command file, made once.
Servidor &servidor()
{
    static Servidor s = [] {
        Servidor s;
        s.conexao = bancada::CriarServidorDaVenda(s.dir.filePath(QStringLiteral("servidor")));
        s.arquivos = s.dir.filePath(QStringLiteral("comandos"));
        QDir().mkpath(s.arquivos);
        QStringList linhas{QString::fromUtf8(kDescricao), QStringLiteral("/* USO GERAL */")};
        for (int i = 1; i <= quantos(); ++i)
            linhas << Lote(i) << QStringLiteral("GO");
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(s.arquivos + QStringLiteral("/dbupd.db")).constData(), &h);
        sqlite3_exec(h, "create table cmds (id integer, comando text, revisao integer, sequencia integer, data date)", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, "insert into cmds values (1, ?1, 13000, 1, '2027-01-01')", -1, &st, nullptr);
        const QByteArray texto = linhas.join(u'\n').toUtf8();
        sqlite3_bind_text(st, 1, texto.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_close(h);
        return s;
    }();
    return s;
}

struct Conexao {
    ui::RecordingPresenter mensagens;
    bancada::ConexaoDaVenda ligacao{servidor().conexao};
    Conexao()
    {
        static bool feito = false;
        if (!feito) {
            ModuloDados->EmpresaAdm.execute(QStringLiteral("create table %1 (n int, texto varchar(40))").arg(QString::fromLatin1(kTabela)));
            feito = true;
        }
    }
    // What a run left: its table's rows, its log rows; the revision behind for the next run,
    // or the program's again once the figure ends (the next connection must find it current).
    static void Limpar(bool fim = false)
    {
        db::Connection &c = ModuloDados->EmpresaAdm;
        c.execute(QStringLiteral("delete from %1").arg(QString::fromLatin1(kTabela)));
        c.execute(QStringLiteral("delete from RegMov where Tipo = 'DbUpd' and Complemento like '%%1%'").arg(QString::fromUtf8(kDescricao)));
        c.execute(QStringLiteral("update PEMPRESA set RevisaoDoBD = %1").arg(fim ? 12993 : 9044));
    }
};

void atualizar(benchmark::State &estado)
{
    Conexao conexao;
    conexao.mensagens.shown.clear();
    for (auto _ : estado) {
        estado.PauseTiming();
        Conexao::Limpar();
        estado.ResumeTiming();
        TDbUpd atualizacao;
        atualizacao.PastaDoArquivo = servidor().arquivos;
        atualizacao.Executar(ModuloDados->EmpresaAdm);
        if (atualizacao.LotesComErro != 0 || !conexao.mensagens.texts().isEmpty()) {
            estado.SkipWithError(conexao.mensagens.texts().join(u'\n').toStdString().c_str());
            break;
        }
    }
    Conexao::Limpar(true);
}

void piso(benchmark::State &estado)
{
    Conexao conexao;
    QStringList lotes;
    for (int i = 1; i <= quantos(); ++i)
        lotes << Lote(i);
    db::Connection &c = ModuloDados->EmpresaAdm;
    for (auto _ : estado) {
        estado.PauseTiming();
        Conexao::Limpar();
        estado.ResumeTiming();
        c.beginTransaction();
        for (const QString &l : lotes)
            c.execute(l);
        c.commit();
    }
    Conexao::Limpar(true);
}

// The floor with only what the update cannot leave out, by the engine's own statements prepared
// once: each batch between a savepoint and its release, and the log's row of each batch (its
// text as the update writes it) twenty to a statement, before the same commit.
void sonda(benchmark::State &estado)
{
    Conexao conexao;
    QStringList lotes;
    for (int i = 1; i <= quantos(); ++i)
        lotes << Lote(i);
    constexpr int kPorComando = 20;
    std::vector<QByteArray> registros;
    for (int i = 1; i <= quantos(); ++i)
        registros.push_back((QStringLiteral("Comando executado com sucesso: ") + QString::fromUtf8(kDescricao) +
                             QStringLiteral(", Revisão: 13000, Sequência: 1, Posição: ") + QString::number(i))
                                .toUtf8());
    const QByteArray operador = ModuloDados->ObterNomeOperador().toUtf8();
    db::Connection &c = ModuloDados->EmpresaAdm;
    sqlite3 *h = db::sqlite::handleOf(c.session());
    if (!h) {
        estado.SkipWithError("a conexão não é SQLite");
        return;
    }
    const auto preparar = [h](const QByteArray &sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(h));
        return st;
    };
    const auto executar = [h](sqlite3_stmt *st) {
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(h));
        sqlite3_reset(st);
    };
    const auto insercao = [&](int linhas) -> sqlite3_stmt * {
        if (linhas == 0)
            return nullptr;
        QByteArray sql = "insert into RegMov (Tipo, Complemento, Operador) values ";
        for (int i = 0; i < linhas; ++i)
            sql += (i ? ", ('DbUpd', ?" : "('DbUpd', ?") + QByteArray::number(i + 2) + ", ?1)";
        return preparar(sql);
    };
    sqlite3_stmt *ponto = preparar("SAVEPOINT dbupd_lote"), *liberar = preparar("RELEASE dbupd_lote");
    // the full statements and the shorter last one, as the update writes them
    sqlite3_stmt *cheio = insercao(kPorComando), *resto = insercao(int(registros.size() % kPorComando));
    for (auto _ : estado) {
        estado.PauseTiming();
        Conexao::Limpar();
        estado.ResumeTiming();
        c.beginTransaction();
        for (const QString &l : lotes) {
            executar(ponto);
            c.execute(l);
            executar(liberar);
        }
        for (size_t inicio = 0; inicio < registros.size(); inicio += kPorComando) {
            const size_t quantas = std::min(size_t(kPorComando), registros.size() - inicio);
            sqlite3_stmt *registro = quantas == size_t(kPorComando) ? cheio : resto;
            sqlite3_bind_text(registro, 1, operador.constData(), int(operador.size()), SQLITE_STATIC);
            for (size_t i = 0; i < quantas; ++i) {
                const QByteArray &r = registros[inicio + i];
                sqlite3_bind_text(registro, int(i) + 2, r.constData(), int(r.size()), SQLITE_STATIC);
            }
            executar(registro);
        }
        c.commit();
    }
    for (sqlite3_stmt *st : {ponto, liberar, cheio, resto})
        sqlite3_finalize(st);
    // the last turn left what the update leaves
    const db::Rowset feito = c.session().queryNative(
        c, QStringLiteral("select (select count(*) from %1), (select count(*) from RegMov where Tipo = 'DbUpd' and Complemento like ?1)")
               .arg(QString::fromLatin1(kTabela)),
        {QStringLiteral("%") + QString::fromUtf8(kDescricao) + QStringLiteral("%")});
    if (feito.rows.empty() || feito.rows[0].value(0).toInt() != quantos() || feito.rows[0].value(1).toInt() != quantos())
        estado.SkipWithError("a sonda não deixou um lote e um registro de cada lote");
    Conexao::Limpar(true);
}

} // namespace dbupdbench

void RegistrarBenchmarksDaAtualizacaoDoBanco()
{
    RegistrarComPiso("DbUpd/ComandoDe200Lotes", dbupdbench::atualizar, dbupdbench::piso);
    RegistrarSondaDoPiso("DbUpd/ComandoDe200Lotes", dbupdbench::sonda);
}
