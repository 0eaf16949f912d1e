// Saving a master with a hundred details through the record editor, beside the same rows
// inserted by the engine in one transaction.
#include "bench/Piso.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/ui/RecordingPresenter.h"

#include <QFile>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>

namespace {

// The measured save and the floor both loop over this count, so each writes 101 rows per
// iteration: one master and 100 details. The registered figure name spells out the 100, so a
// change here has to reach that name too.
constexpr int kDetalhes = 100;

// The dictionary with the master, whose ID the database numbers, written once into `pasta`.
QString EscreverDicionario(const QString &pasta)
{
    // A path already set in the environment wins. The bench's compiled-in path is only the
    // fallback, and it has to be in place before the dictionary is started below.
    if (qEnvironmentVariableIsEmpty("TESSELA_DICIONARIO"))
        qputenv("TESSELA_DICIONARIO", TESSELA_BENCH_DICIONARIO);
    if (!DicionarioIniciado())
        IniciarDicionario();
    // The new text starts from the tables of the running dictionary and appends MESTRE, so the
    // written file keeps everything the program already knew.
    std::vector<TFonteTabelaDicionario> fontes = FontesDoDicionario();
    TFonteTabelaDicionario mestre{QStringLiteral("MESTRE"), QStringLiteral("Mestre"), QString(), {}, {}};
    auto campo = [](const char *nome, char tipo, int tamanho, const char *titulo) {
        TInfoCampoDicionario c;
        c.Nome = QString::fromLatin1(nome);
        c.Tipo = tipo;
        c.Tamanho = tamanho;
        c.Titulo = QString::fromUtf8(titulo);
        return c;
    };
    // The size of 40 for DESCRICAO matches the varchar(40) of the table created in TServidor;
    // change both together.
    mestre.Campos = {campo("ID", 'S', 9, "Número"), campo("DESCRICAO", 'C', 40, "Descrição")};
    fontes.push_back(mestre);
    const QString arquivo = pasta + QStringLiteral("/Bench.DicD");
    GravarArquivoDoDicionario(arquivo, MontarTextoDoDicionario(fontes));
    return arquivo;
}

// A server folder made once, with the two tables where the schema lacks them.
struct TServidor {
    // Declared first because the constructor builds every other path from it. The folder is
    // removed when this object is destroyed, so none of the paths outlives it.
    QTemporaryDir dir;
    QString pasta, arquivo, conexao, dicionario;

    TServidor()
    {
        // The provider and the procedures are registered before any database is created or opened.
        // The dictionary goes to the root of the temporary folder and the databases to a subfolder
        // of it.
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        dicionario = EscreverDicionario(dir.path());
        pasta = dir.filePath(QStringLiteral("servidor"));
        database::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Geral"), QStringLiteral("admin"),
                                 QStringLiteral("s3nha"), QStringLiteral("Bench"));
        conexao = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha").arg(pasta);
        db::Connection c(QStringLiteral("Empresa"));
        c.setConnectionString(conexao);
        c.open();
        // An INTEGER PRIMARY KEY is SQLite's own rowid, which is what lets the floor learn the new
        // master's ID from sqlite3_last_insert_rowid.
        c.executeNative(QStringLiteral("CREATE TABLE IF NOT EXISTS MESTRE (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "DESCRICAO varchar(40) NOT NULL)"));
        c.executeNative(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS ITEM (ID_ITEM INTEGER PRIMARY KEY AUTOINCREMENT, MESTRE_ID int NOT NULL, "
            "PRODUTO varchar(20), QTDE float, OBS varchar(40) DEFAULT 'nenhuma')"));
        c.close();
        arquivo = db::sqlite::Server(pasta).databaseFile(QStringLiteral("Empresa"));
    }
};

// Built on the first call and kept until the process ends, so the measured save and the floor
// share one database file and their rows accumulate in it.
TServidor &servidor()
{
    static TServidor s;
    return s;
}

// The data module connected to that server for one figure, with the dictionary that has the
// master; what another figure had connected comes back after.
struct TConexao {
    ui::RecordingPresenter mensagens;
    // The member initialisers run before the constructor body, so this pointer and the arguments
    // hook are captured before the body replaces them.
    TModuloDados *anterior = ModuloDados;
    std::function<QStringList()> argumentos = GanchosConexao().argumentos;

    TConexao()
    {
        const TServidor &s = servidor();
        // A dictionary already running is ended first, so that the start below loads the file just
        // named.
        if (DicionarioIniciado())
            FinalizarDicionario();
        DefinirArquivoDoDicionario(s.dicionario);
        IniciarDicionario();
        // Cleared so that a failed connection shows as a null pointer, which medidaDaGravacao
        // tests. The previous module is not deleted; `anterior` still holds it.
        ModuloDados = nullptr;
        const QString conexao = s.conexao;
        GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
        IniciarModuloDados(false, QString());
    }
    ~TConexao()
    {
        // Only the module made for this figure is deleted, before the earlier pointer returns.
        // Deleting null after a failed connection does nothing.
        delete ModuloDados;
        ModuloDados = anterior;
        GanchosConexao().argumentos = argumentos;
    }
};

// The smallest editor with a master and one detail dataset. Its constructor dereferences
// ModuloDados, so a connected TConexao must exist before one is made and must outlive it.
class TEditor : public TEdicaoBase {
public:
    TEditor() : TEdicaoBase(nullptr, false)
    {
        setObjectName(QStringLiteral("EditorMestre"));
        edtChave = new TDBChave(this);
        edtChave->setObjectName(QStringLiteral("edtChave"));
        edtChave->DefinirDataSource(&dtsTabelaEdicao);
        AreaCliente()->addWidget(edtChave);
        edtChave->SearchField = QStringLiteral("ID");
        TabelaEdicao.setSql(QStringList{QStringLiteral("select * from MESTRE"), QStringLiteral("where ID=:CHAVE")});
        qryItens.setTag(0);
        // In batch mode a post stays in the dataset's memory until the batch is written. The
        // figure depends on this: the details are posted while the clock is paused, and their
        // writing falls inside the timed save.
        qryItens.setLockType(db::LockType::BatchOptimistic);
        qryItens.setConnection(&ModuloDados->Empresa);
        qryItens.setSql(QStringLiteral("select * from ITEM where MESTRE_ID =:ID"));
        // The handlers are set before the dataset is opened further down, so the first opening
        // already passes through the base editor's own steps.
        qryItens.beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
        qryItens.afterOpen.set([this](db::Dataset &x) { DoAfterOpen(x); });
        qryItens.setMasterSource(&dtsTabelaEdicao);
        AdicionarComponente(qryItens);
        edtChave->Loaded();
        // The master opens before the detail, whose query takes :ID and is linked to the master's
        // data source.
        TabelaEdicao.open();
        qryItens.open();
        Inicializar();
    }
    TDBChave *edtChave = nullptr;
    db::Dataset qryItens{QStringLiteral("qryItens")};
};

// Only GravarRegistro is timed; creating the record and filling its details happen with the clock
// paused.
void medidaDaGravacao(benchmark::State &estado)
{
    // Declared before the editor so that it is destroyed after it, since the editor's dataset
    // points at this module's connection.
    TConexao conexao;
    if (!ModuloDados) {
        estado.SkipWithError(qPrintable(conexao.mensagens.texts().join(u'\n')));
        return;
    }
    TEditor e;
    // Counts the iterations so that each master gets its own text: "Registro 1", "Registro 2" and
    // so on.
    int n = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        e.AbrirNovoregistro();
        e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Registro %1").arg(++n));
        for (int i = 0; i < kDetalhes; ++i) {
            e.qryItens.append();
            e.qryItens.fieldByName(QStringLiteral("PRODUTO")).setValue(QStringLiteral("P%1").arg(i));
            e.qryItens.fieldByName(QStringLiteral("QTDE")).setValue(2.5);
            e.qryItens.post();
        }
        estado.ResumeTiming();
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        // An empty message means the save was accepted. After SkipWithError the loop has to be
        // left explicitly.
        if (!mensagem.isEmpty()) {
            estado.SkipWithError(mensagem.toStdString().c_str());
            break;
        }
    }
}

// The same rows by the engine: one transaction, the statements prepared once.
void pisoDaGravacao(benchmark::State &estado)
{
    const TServidor &s = servidor();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(s.arquivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *mestre = nullptr, *item = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO MESTRE (DESCRICAO) VALUES (?)", -1, &mestre, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO ITEM (MESTRE_ID, PRODUTO, QTDE) VALUES (?, ?, ?)", -1, &item, nullptr);
    int n = 0;
    for (auto _ : estado) {
        // Without the explicit transaction SQLite would commit after each insert, making 101
        // commits per iteration instead of one.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        const QByteArray descricao = QStringLiteral("Bruto %1").arg(++n).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the statement does not
        // depend on the lifetime of the QByteArray.
        sqlite3_bind_text(mestre, 1, descricao.constData(), int(descricao.size()), SQLITE_TRANSIENT);
        sqlite3_step(mestre);
        sqlite3_reset(mestre);
        // Read before the details go in, because every insert into ITEM replaces the connection's
        // last rowid.
        const qint64 id = sqlite3_last_insert_rowid(db);
        for (int i = 0; i < kDetalhes; ++i) {
            const QByteArray produto = QStringLiteral("P%1").arg(i).toUtf8();
            sqlite3_bind_int64(item, 1, id);
            sqlite3_bind_text(item, 2, produto.constData(), int(produto.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(item, 3, 2.5);
            sqlite3_step(item);
            // A stepped statement must be reset before its parameters can be bound again for the
            // next row.
            sqlite3_reset(item);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Both statements are finalised before the close, because sqlite3_close refuses a connection
    // that still has prepared statements.
    sqlite3_finalize(mestre);
    sqlite3_finalize(item);
    sqlite3_close(db);
}

} // namespace

void RegistrarBenchmarksDaGravacao()
{
    RegistrarComPiso("Gravacao/MestreCom100Detalhes", medidaDaGravacao, pisoDaGravacao);
}
