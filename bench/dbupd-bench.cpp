// The database update of one command of 200 batches: the command file read, each batch run in
// its savepoint inside the revision's transaction and logged, the revision written; beside the
// same 200 statements executed through the database layer in one transaction.
#include "bench/Piso.h"
#include "bench/VendaDaBancada.h"
#include "dbtools/DbUpd.h"
#include "platform/db/Connection.h"
#include "platform/ui/RecordingPresenter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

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

} // namespace dbupdbench

void RegistrarBenchmarksDaAtualizacaoDoBanco()
{
    RegistrarComPiso("DbUpd/ComandoDe200Lotes", dbupdbench::atualizar, dbupdbench::piso);
}
