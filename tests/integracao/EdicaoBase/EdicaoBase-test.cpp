// The record-editing base on real databases: the save with its details and numbering, the
// rollback and restoration of a failed save, the delete, a save inside the caller's
// transaction and the keyboard.
#include "EditorDeTeste.h"
#include "support/BancoCopiado.h"

#include "platform/db/SqliteServer.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// The program's dictionary with the identity editor's master, whose ID the database numbers.
void CarregarDicionarioDeTeste()
{
    // Static so that the directory outlives this function: the dictionary is given a path, and the
    // file behind it has to remain until the process ends.
    static QTemporaryDir pasta;
    if (!DicionarioIniciado())
        IniciarDicionario();
    // The test table is added to the program's own sources, so the other tables stay known to the
    // dictionary that is loaded below.
    std::vector<TFonteTabelaDicionario> fontes = FontesDoDicionario();
    TFonteTabelaDicionario mestre{QStringLiteral("MESTRE"), QStringLiteral("Mestre de teste"), QString(), {}, {}};
    auto campo = [](const char *nome, char tipo, int tamanho, const char *titulo) {
        TInfoCampoDicionario c;
        c.Nome = QString::fromLatin1(nome);
        c.Tipo = tipo;
        c.Tamanho = tamanho;
        c.Titulo = QString::fromUtf8(titulo);
        return c;
    };
    mestre.Campos = {campo("ID", 'S', 9, "Número"), campo("DESCRICAO", 'C', 40, "Descrição"), campo("CODCAT", 'N', 9, "Categoria")};
    fontes.push_back(mestre);
    const QString arquivo = pasta.filePath(QStringLiteral("Teste.DicD"));
    GravarArquivoDoDicionario(arquivo, MontarTextoDoDicionario(fontes));
    // The running dictionary is ended before the path is changed and started again after it, so
    // that the restart loads the file just written with MESTRE in it.
    FinalizarDicionario();
    DefinirArquivoDoDicionario(arquivo);
    IniciarDicionario();
}

// Runs a statement on the company connection, so ModuloDados must exist already. The tests also
// use it to empty tables between cases.
void Criar(const QString &ddl)
{
    ModuloDados->Empresa.executeNative(ddl);
}


}

void EdicaoBaseTeste::SetUpTestSuite()
{
    // Runs once, ahead of the first SetUp, because the connection string used there names the
    // SQLite provider and the connection needs it registered.
    db::sqlite::registerProvider();
    database::RegistrarProcedimentos();
    database::RegistrarProcedimentosDeNumeracao();
    CarregarDicionarioDeTeste();
}

void EdicaoBaseTeste::SetUp()
{
    // The refused-right test builds the same path again to reach these databases as their server.
    const QString pasta = tmp.caminho(QStringLiteral("servidor"));
    testsupport::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Compartilhado"), QStringLiteral("admin"),
                             QStringLiteral("s3nha"), QStringLiteral("Exemplo"));
    // The lambda stays in a global hook after SetUp has returned, so it holds its own copy of the
    // path. IniciarModuloDados takes its connection string from here, and the hook must be set
    // before that call.
    GanchosConexao().argumentos = [pasta] {
        return QStringList{
            QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha").arg(pasta)};
    };
    ASSERT_EQ(IniciarModuloDados(false, QString()), 0) << presenter.texts().join(u'\n').toStdString();
    Criar(QStringLiteral("CREATE TABLE CATEGORIA (CODCAT INTEGER PRIMARY KEY AUTOINCREMENT, NOME varchar(40))"));
    // The database numbers ID, and CODCAT is to be filled by the save from the category's new key.
    Criar(QStringLiteral("CREATE TABLE MESTRE (ID INTEGER PRIMARY KEY AUTOINCREMENT, DESCRICAO varchar(40) NOT NULL, CODCAT int)"));
    // MESTRE_ID may not be null, so an item can be inserted only when its master's key is known.
    // This is what forces the save to write the master first.
    Criar(QStringLiteral("CREATE TABLE ITEM (ID_ITEM INTEGER PRIMARY KEY AUTOINCREMENT, MESTRE_ID int NOT NULL, "
                         "PRODUTO varchar(20), QTDE float)"));
    // A trigger that inserts into another table with an identity must not disturb the new key.
    Criar(QStringLiteral("CREATE TABLE AUDITORIA (ID INTEGER PRIMARY KEY AUTOINCREMENT, TEXTO varchar(40))"));
    // Starting at 1000 keeps the two sequences far apart: the first master gets 1 while the
    // trigger's row gets 1001, so a key taken from the wrong table shows at once.
    Criar(QStringLiteral("INSERT INTO AUDITORIA (ID, TEXTO) VALUES (1000, 'início')"));
    Criar(QStringLiteral("CREATE TRIGGER MESTRE_AUDITORIA AFTER INSERT ON MESTRE BEGIN "
                         "INSERT INTO AUDITORIA (TEXTO) VALUES ('novo'); END"));
    // The company's own purchase orders give way to orders of the test's shape, with the views
    // of their deliveries, of the last purchases, of the cash flow's orders and of the
    // maintenance programming that read them.
    Criar(QStringLiteral("DROP VIEW IF EXISTS ProgMan"));
    Criar(QStringLiteral("DROP VIEW IF EXISTS PedfinGCls"));
    Criar(QStringLiteral("DROP VIEW IF EXISTS PedfinOCls"));
    Criar(QStringLiteral("DROP VIEW IF EXISTS PedidosDoFluxo"));
    Criar(QStringLiteral("DROP VIEW IF EXISTS PEDIDOATD"));
    Criar(QStringLiteral("DROP VIEW IF EXISTS UltimaCompra"));
    Criar(QStringLiteral("DROP TABLE IF EXISTS Pedidoit"));
    Criar(QStringLiteral("DROP TABLE IF EXISTS PEDIDO"));
    // NUMPED is a plain number here, not an identity, so the save itself has to supply it, from
    // the counter or from what was typed.
    Criar(QStringLiteral("CREATE TABLE PEDIDO (NUMPED int PRIMARY KEY, CLIENTE varchar(40))"));
    Criar(QStringLiteral("CREATE TABLE PEDIDOIT (NUMPED int NOT NULL, ITEM int NOT NULL, PRODUTO varchar(20), "
                         "PRIMARY KEY (NUMPED, ITEM))"));
}

void EdicaoBaseTeste::TearDown()
{
    // Also frees the module that the refused-right test puts in place of the first one. The global
    // is set to null so that nothing holds the deleted object.
    delete ModuloDados;
    ModuloDados = nullptr;
    // Drops the lambda with this test's path, so that it cannot serve a later connection.
    GanchosConexao().argumentos = nullptr;
}

// Takes what follows "from": a table name, with a where clause if needed, as in "ITEM where
// MESTRE_ID = 1".
int EdicaoBaseTeste::Contar(const QString &sql)
{
    return Valor(QStringLiteral("select count(*) from ") + sql).toInt();
}

QVariant EdicaoBaseTeste::Valor(const QString &sql)
{
    db::Dataset d;
    // Reads through EmpresaAdm, not through the connection being tested, which in one test belongs
    // to an operator with fewer rights.
    d.setConnection(&ModuloDados->EmpresaAdm);
    // Adds "select" unless the text already begins with it in lower case, so callers can write
    // "max(ID) from MESTRE". Contar passes a whole statement and gets it unchanged.
    d.setSql(sql.startsWith(QLatin1String("select")) ? sql : QStringLiteral("select ") + sql);
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

// Types a new record into the editor without saving it: the master's description, one category and
// two items. No key is set on any of them, as linking the rows is the work of the save.
void EdicaoBaseTeste::Preencher(TEditorDeTeste &e, const QString &descricao)
{
    e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).setValue(descricao);
    e.qryCategoria.append();
    e.qryCategoria.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Categoria de ") + descricao);
    // The detail rows are posted to their datasets, while the master stays in its insert state.
    // Nothing has reached the database yet.
    e.qryCategoria.post();
    for (const char *produto : {"P1", "P2"}) {
        e.qryItens.append();
        e.qryItens.fieldByName(QStringLiteral("PRODUTO")).setValue(QString::fromLatin1(produto));
        e.qryItens.fieldByName(QStringLiteral("QTDE")).setValue(2.5);
        e.qryItens.post();
    }
}

// Saves a complete record and returns its key, which stays 0 if the save does not set it.
// GravarRegistro reports a failure by its message, so an empty message means success. EXPECT is
// used since ASSERT cannot return from a function with a result.
int EdicaoBaseTeste::GravarMestreCompleto(TEditorDeTeste &e, const QString &descricao)
{
    Preencher(e, descricao);
    QString mensagem;
    int chave = 0;
    e.GravarRegistro(false, mensagem, &chave, true);
    EXPECT_EQ(mensagem, QString());
    return chave;
}

TEST_F(EdicaoBaseTeste, GravaMestreComDetalhesNaOrdemEComAsChavesPropagadas)
{
    TEditorDeTeste e(true);
    bool geralEmTransacao = false;
    // Called in the middle of the save. It records whether both databases are in a transaction at
    // that moment and writes a row to the general one, so that the commit there can be seen as
    // well.
    e.aoGravarNoGeral = [&] {
        geralEmTransacao = ModuloDados->Geral.inTransaction() && ModuloDados->Empresa.inTransaction();
        ModuloDados->Geral.execute(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO, Fixo) values ('2026-05-01', 'Gravado', 'N')"));
    };
    Preencher(e, QStringLiteral("Primeiro"));
    EXPECT_TRUE(e.RegistroModificado());

    QString mensagem;
    int chave = 0;
    e.GravarRegistro(false, mensagem, &chave, true);

    ASSERT_EQ(mensagem, QString());
    EXPECT_TRUE(geralEmTransacao);
    // The save opened both transactions itself, so it must have ended both on return.
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    EXPECT_FALSE(ModuloDados->Geral.inTransaction());
    // The category is written before the items because the master needs its key, while the items
    // need the master's. AposIncluir closes the list because the record is new; a changed record
    // ends with AposAlterar.
    EXPECT_EQ(e.passos, (QStringList{QStringLiteral("AntesDeGravarRegistro"), QStringLiteral("AoGravarRegistro"),
                                     QStringLiteral("AntesDeAtualizarDetalhe qryCategoria"),
                                     QStringLiteral("AposAtualizarDetalhe qryCategoria"),
                                     QStringLiteral("AntesDeAtualizarDetalhe qryItens"),
                                     QStringLiteral("AposAtualizarDetalhe qryItens"), QStringLiteral("AposGravarRegistro"),
                                     QStringLiteral("AposIncluir")}));
    // The identity is the master's own, not the one its trigger made in AUDITORIA.
    const int id = Valor(QStringLiteral("max(ID) from MESTRE")).toInt();
    // 1000 plus one: the trigger did fire, so the comparison of keys below means something.
    EXPECT_EQ(Valor(QStringLiteral("max(ID) from AUDITORIA")).toInt(), 1001);
    EXPECT_EQ(chave, id);
    EXPECT_EQ(Contar(QStringLiteral("ITEM where MESTRE_ID = %1").arg(id)), 2);
    // The Tag 1 row went first and its key reached the master.
    EXPECT_EQ(Valor(QStringLiteral("CODCAT from MESTRE")), Valor(QStringLiteral("CODCAT from CATEGORIA")));
    // Two nulls would pass the comparison above, so the key is also checked to be there.
    EXPECT_FALSE(Valor(QStringLiteral("CODCAT from MESTRE")).isNull());
    EXPECT_EQ(Contar(QStringLiteral("FERIADOS where DESCRICAO = 'Gravado'")), 1);
    // The record is reloaded through its key; the details are linked to it again.
    EXPECT_EQ(e.edtChave->text(), QString::number(id));
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Primeiro"));
    // The save may unlink the details while it writes them; afterwards they must follow the
    // master's source again, or they would not change with the next record.
    EXPECT_EQ(e.qryItens.masterSource(), &e.dtsTabelaEdicao);
    EXPECT_EQ(e.qryItens.recordCount(), 2);
    EXPECT_FALSE(e.qryItens.updatesPending());
    // The list used for locating no longer matches the table after a save. The flag says so until
    // the next search opens a new one.
    EXPECT_TRUE(e.LocalizacaoDesatualizada);
}

// The master's key reaches every item written, and a handler of the items that would see the
// key written (one a customisation adds to the row's edit, to its post or to the key's field)
// sees it in each row as it is posted.
TEST_F(EdicaoBaseTeste, AChaveDoMestreChegaACadaItemEOsManipuladoresDoItemAVeem)
{
    using Ligar = std::function<void(db::Dataset &, std::vector<QVariant> &)>;
    const struct {
        const char *caso;
        // Attaches the handler to the items' dataset, and a null one means the case has none. Each
        // handler copies the key it finds in the row into vistos.
        Ligar ligar;
        bool veAChave;   // each row's handler sees the key; else it runs once a row, before it
    } casos[] = {
        {"no handler of the items'", nullptr, false},
        {"before each post", [](db::Dataset &d, std::vector<QVariant> &vistos) {
             d.beforePost.chain([&vistos](db::Dataset &x) { vistos.push_back(x.fieldByName(QStringLiteral("MESTRE_ID")).value()); });
         }, true},
        {"after each post", [](db::Dataset &d, std::vector<QVariant> &vistos) {
             d.afterPost.chain([&vistos](db::Dataset &x) { vistos.push_back(x.fieldByName(QStringLiteral("MESTRE_ID")).value()); });
         }, true},
        {"after each edit", [](db::Dataset &d, std::vector<QVariant> &vistos) {
             d.afterEdit.chain([&vistos](db::Dataset &x) { vistos.push_back(x.fieldByName(QStringLiteral("MESTRE_ID")).value()); });
         }, false},
        {"the key's field changed", [](db::Dataset &d, std::vector<QVariant> &vistos) {
             d.fieldByName(QStringLiteral("MESTRE_ID")).onChange.set([&vistos](db::Field &f) { vistos.push_back(f.value()); });
         }, true},
    };
    // The cases share one database and their records pile up, so the items are counted by the key
    // of the case's own master.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TEditorDeTeste e(true);
        std::vector<QVariant> vistos;
        Preencher(e, QString::fromLatin1(c.caso));
        // Attached after Preencher, so the posts made while typing do not reach vistos and the two
        // entries expected below come from the save.
        if (c.ligar)
            c.ligar(e.qryItens, vistos);
        e.passos.clear();
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        ASSERT_EQ(mensagem, QString());
        ASSERT_GT(chave, 0);
        EXPECT_EQ(Contar(QStringLiteral("ITEM where MESTRE_ID = %1").arg(chave)), 2);
        EXPECT_EQ(Contar(QStringLiteral("ITEM where MESTRE_ID is null")), 0);
        if (c.ligar) {
            // One call for each of the two items, not more. Where the handler runs before the key
            // is set, both sides of the comparison below become 0, and this count is what remains
            // checked.
            ASSERT_EQ(vistos.size(), 2u);
            for (const QVariant &v : vistos)
                EXPECT_EQ(c.veAChave ? v.toInt() : 0, c.veAChave ? chave : 0);
        } else {
            EXPECT_TRUE(vistos.empty());
        }
        EXPECT_EQ(e.qryItens.recordCount(), 2);
        EXPECT_FALSE(e.qryItens.updatesPending());
    }
}

TEST_F(EdicaoBaseTeste, NumeraPeloProcedimentoOuPeloNumeroDigitado)
{
    // Each case sets up a counter, perhaps a stored order and a typed number, and gives the order
    // number and the counter expected afterwards. A typed "0" asks for a number to be assigned.
    struct Caso {
        const char *nome;
        const char *digitado;
        int contador;        // -1: no counter row yet
        int existente;       // a stored order number, 0 for none
        int esperado;
        int contadorDepois;
    };
    // Without a counter row numbering starts at 1. A counter at 41 gives 42. With order 50 stored
    // and the counter at 41 the result is 51, past the highest number in use, although 42 is free,
    // and the counter moves to 51 too. A typed 77 is kept and leaves the counter at 41.
    const Caso casos[] = {
        {"primeiro número", "0", -1, 0, 1, 1},
        {"contador seguinte", "0", 41, 0, 42, 42},
        {"número em uso é saltado", "0", 41, 50, 51, 51},
        {"número digitado", "77", 41, 0, 77, 41},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The items, the orders and the counter are emptied so that no number from the previous
        // case influences this one.
        Criar(QStringLiteral("DELETE FROM PEDIDOIT"));
        Criar(QStringLiteral("DELETE FROM PEDIDO"));
        Criar(QStringLiteral("DELETE FROM NumeracaoAutomatica"));
        // Zero would be a counter that exists, so a negative value is what leaves the table
        // without a row.
        if (c.contador >= 0)
            Criar(QStringLiteral("INSERT INTO NumeracaoAutomatica VALUES ('PrxNumPedido', %1)").arg(c.contador));
        if (c.existente > 0)
            Criar(QStringLiteral("INSERT INTO PEDIDO VALUES (%1, 'Antigo')").arg(c.existente));
        // With false the editor works on PEDIDO and its items; with true, as in the other tests,
        // on MESTRE.
        TEditorDeTeste e(false);
        e.edtChave->setText(QString::fromLatin1(c.digitado));
        e.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(QStringLiteral("Cliente"));
        for (int item : {1, 2}) {
            e.qryItens.append();
            // The item's own number is set here, and the order's number, the other half of the
            // primary key, must come from the save.
            e.qryItens.fieldByName(QStringLiteral("ITEM")).setValue(item);
            e.qryItens.post();
        }
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        ASSERT_EQ(mensagem, QString());
        EXPECT_EQ(chave, c.esperado);
        EXPECT_EQ(Valor(QStringLiteral("CLIENTE from PEDIDO where NUMPED = %1").arg(c.esperado)).toString(), QStringLiteral("Cliente"));
        EXPECT_EQ(Contar(QStringLiteral("PEDIDOIT where NUMPED = %1").arg(c.esperado)), 2);
        // Checks that the counter moved when a number was assigned and stayed put when one was
        // typed.
        EXPECT_EQ(Valor(QStringLiteral("Ultimo from NumeracaoAutomatica where Nome = 'PrxNumPedido'")).toInt(), c.contadorDepois);
        EXPECT_EQ(e.edtChave->text(), QString::number(c.esperado));
        // The save reloads the record: the key field it points at is one of the reopened table's.
        EXPECT_EQ(e.CampoChave, e.TabelaEdicao.findField(QStringLiteral("NUMPED")));
    }
}

// A failed save must leave both databases as they were and the screen as the operator filled it.
// Each case raises another kind of exception at another step, then the same editor saves again
// without the failure.
TEST_F(EdicaoBaseTeste, FalhaDesfazOsDoisBancosEDevolveOQueFoiDigitado)
{
    struct Caso {
        const char *nome;
        const char *ponto;
        std::function<void()> lancar;
        const char *mensagem;
    };
    // The steps fall before the master is written, after all the rows and right after the items.
    // EErro and other standard exceptions pass their text on unchanged; a thrown 42 carries no
    // text and becomes "Erro desconhecido".
    const Caso casos[] = {
        {"erro antes do mestre", "AoGravarRegistro", [] { throw EErro(QStringLiteral("Falhou antes")); }, "Falhou antes"},
        {"erro depois do mestre", "AposGravarRegistro", [] { throw EErro(QStringLiteral("Falhou depois")); }, "Falhou depois"},
        {"erro de outra classe", "AposAtualizarDetalhe qryItens", [] { throw std::runtime_error("baixo nível"); }, "baixo nível"},
        {"exceção que não é std::exception", "AposGravarRegistro", [] { throw 42; }, "Erro desconhecido"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TEditorDeTeste e(true);
        // Gives the general database something to undo; without this row its rollback would leave
        // no trace to check.
        e.aoGravarNoGeral = [] {
            ModuloDados->Geral.execute(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO, Fixo) values ('2026-05-01', 'Gravado', 'N')"));
        };
        Preencher(e, QStringLiteral("Digitado"));
        // Pairs the name of a step, as it is written in passos, with the exception to raise there.
        e.falha = Falha{QString::fromUtf8(c.ponto), c.lancar};
        QString mensagem;
        // No exception may leave this call, whatever was thrown inside; the caller learns of the
        // failure from mensagem. The key's pointer may be null when the key is not wanted.
        e.GravarRegistro(false, mensagem, nullptr, true);

        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
        EXPECT_FALSE(ModuloDados->Geral.inTransaction());
        EXPECT_EQ(Contar(QStringLiteral("MESTRE")), 0);
        EXPECT_EQ(Contar(QStringLiteral("ITEM")), 0);
        EXPECT_EQ(Contar(QStringLiteral("CATEGORIA")), 0);
        EXPECT_EQ(Contar(QStringLiteral("FERIADOS")), 0);
        EXPECT_EQ(e.passos.last(), QStringLiteral("AposFalhaAoGravar"));
        // What was typed is back on the screen, still to be saved.
        EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
        EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Digitado"));
        // The key given during the failed save must go, since the row it belonged to was rolled
        // back. The next save has to obtain a new one.
        EXPECT_TRUE(e.TabelaEdicao.fieldByName(QStringLiteral("ID")).isNull());
        ASSERT_EQ(e.qryItens.recordCount(), 2);
        e.qryItens.first();
        EXPECT_EQ(e.qryItens.fieldByName(QStringLiteral("PRODUTO")).asString(), QStringLiteral("P1"));
        // The same holds for the link of the items: a key kept from the failed attempt would point
        // at a master that does not exist.
        EXPECT_TRUE(e.qryItens.fieldByName(QStringLiteral("MESTRE_ID")).isNull());
        // The rows must still count as new. Marked as already stored, they would not be inserted
        // by the second save.
        EXPECT_EQ(e.qryItens.rowStatus(), db::RowStatus::Inserted);
        EXPECT_EQ(e.qryCategoria.recordCount(), 1);
        EXPECT_TRUE(e.RegistroModificado());

        // The operator saves again once the cause is gone: one record with both items.
        e.falha.reset();
        // mensagem still holds the failure's text, so finding it empty afterwards shows that the
        // save clears it.
        e.GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_EQ(mensagem, QString());
        EXPECT_EQ(Contar(QStringLiteral("MESTRE where DESCRICAO = 'Digitado'")), 1);
        EXPECT_EQ(Contar(QStringLiteral("ITEM where MESTRE_ID = (select ID from MESTRE)")), 2);
        EXPECT_EQ(Contar(QStringLiteral("CATEGORIA")), 1);
        EXPECT_EQ(Contar(QStringLiteral("FERIADOS")), 1);
        // The next case expects empty tables, so the rows of the successful second save are
        // removed here.
        Criar(QStringLiteral("DELETE FROM ITEM"));
        Criar(QStringLiteral("DELETE FROM MESTRE"));
        Criar(QStringLiteral("DELETE FROM CATEGORIA"));
        ModuloDados->GeralAdm.execute(QStringLiteral("delete from FERIADOS"));
    }
}

TEST_F(EdicaoBaseTeste, DireitoRecusadoNoMeioDaGravacaoNaoDeixaNadaEmNenhumDosBancos)
{
    // an operator whose login may not insert the items: the category, the master (and its
    // trigger's row) and the general database's row are written before the refusal
    const QString pasta = tmp.caminho(QStringLiteral("servidor"));
    // Opens the folder that SetUp filled as a server, which is what gives the test a way to add
    // logins and rights.
    db::sqlite::Server servidor(pasta);
    // The login belongs to the server, but each database needs its own user and role membership.
    // The save writes to both databases, so oper is added to both.
    servidor.addLogin(QStringLiteral("oper"), QStringLiteral("s3nha-Oper"));
    servidor.addUser(QStringLiteral("Empresa"), QStringLiteral("oper"), QStringLiteral("oper"));
    servidor.addRoleMember(QStringLiteral("Empresa"), QStringLiteral("Operadores"), QStringLiteral("oper"));
    servidor.addUser(QStringLiteral("Compartilhado"), QStringLiteral("oper"), QStringLiteral("oper"));
    servidor.addRoleMember(QStringLiteral("Compartilhado"), QStringLiteral("Operadores"), QStringLiteral("oper"));
    // Takes away one right from what oper has: inserting items. The rows written earlier in the
    // save still succeed, so the refusal comes halfway through.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("DENY INSERT ON ITEM TO oper"));
    // The login is fixed when the connection opens, so the module is discarded and built again
    // with new arguments. The DENY above was issued first, while the administrator's connection
    // was still there.
    delete ModuloDados;
    ModuloDados = nullptr;
    GanchosConexao().argumentos = [pasta] {
        return QStringList{
            QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=oper;Password=s3nha-Oper").arg(pasta)};
    };
    ASSERT_EQ(IniciarModuloDados(false, QString()), 0) << presenter.texts().join(u'\n').toStdString();
    // Without this check a connection still made as admin would escape the DENY, and the test
    // would be about something else.
    ASSERT_EQ(ModuloDados->Empresa.login(), QStringLiteral("oper"));

    TEditorDeTeste e(true);
    e.aoGravarNoGeral = [] {
        ModuloDados->Geral.execute(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO, Fixo) values ('2026-05-01', 'Gravado', 'N')"));
    };
    Preencher(e, QStringLiteral("Digitado"));
    QString mensagem;
    e.GravarRegistro(false, mensagem, nullptr, true);

    // The database's own text reaches the caller unchanged.
    EXPECT_EQ(mensagem, QStringLiteral("The INSERT permission was denied on the object 'ITEM', database 'Empresa', schema 'dbo'."));
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    EXPECT_FALSE(ModuloDados->Geral.inTransaction());
    EXPECT_EQ(Contar(QStringLiteral("MESTRE")), 0);
    EXPECT_EQ(Contar(QStringLiteral("CATEGORIA")), 0);
    EXPECT_EQ(Contar(QStringLiteral("ITEM")), 0);
    // The one row is the 1000 put in by SetUp; what the trigger added during the save was undone
    // along with the master.
    EXPECT_EQ(Contar(QStringLiteral("AUDITORIA")), 1);
    EXPECT_EQ(Contar(QStringLiteral("FERIADOS")), 0);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Digitado"));
    EXPECT_EQ(e.qryItens.recordCount(), 2);

    // the right given back, the same screen saves whole
    servidor.recordRights(QStringLiteral("Empresa"), QStringLiteral("REVOKE INSERT ON ITEM FROM oper"));
    // The same editor and connection are used: the restored right takes effect without logging in
    // again, and what was kept on the screen is enough to save.
    e.GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_EQ(mensagem, QString());
    EXPECT_EQ(Contar(QStringLiteral("ITEM where MESTRE_ID = (select ID from MESTRE)")), 2);
    EXPECT_EQ(Contar(QStringLiteral("FERIADOS")), 1);
}

// The counterpart for a stored record: after the failure the database keeps the old values, while
// the editor keeps the new ones and stays in edit state.
TEST_F(EdicaoBaseTeste, FalhaAoAlterarDevolveOsValoresDigitadosSemGravarNada)
{
    TEditorDeTeste e(true);
    const int id = GravarMestreCompleto(e, QStringLiteral("Original"));
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Alterado"));
    e.qryItens.first();
    e.qryItens.edit();
    // Changes a detail as well as the master, so that both must be undone in the database and both
    // restored on the screen.
    e.qryItens.fieldByName(QStringLiteral("PRODUTO")).setValue(QStringLiteral("P9"));
    e.qryItens.post();
    e.falha = Falha{QStringLiteral("AposGravarRegistro"), [] { throw EErro(QStringLiteral("Recusado")); }};
    // Clears the steps of the first save, so that those found at the end belong to the change.
    e.passos.clear();
    QString mensagem;
    e.GravarRegistro(false, mensagem, nullptr, true);

    EXPECT_EQ(mensagem, QStringLiteral("Recusado"));
    EXPECT_EQ(Valor(QStringLiteral("DESCRICAO from MESTRE where ID = %1").arg(id)).toString(), QStringLiteral("Original"));
    EXPECT_EQ(Contar(QStringLiteral("ITEM where PRODUTO = 'P9'")), 0);
    // Edit and not Insert: otherwise the next save would add a second record instead of changing
    // this one.
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Edit);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Alterado"));
    EXPECT_TRUE(e.qryItens.locate(QStringLiteral("PRODUTO"), QStringLiteral("P9")));

    e.falha.reset();
    e.GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_EQ(mensagem, QString());
    EXPECT_EQ(Valor(QStringLiteral("DESCRICAO from MESTRE where ID = %1").arg(id)).toString(), QStringLiteral("Alterado"));
    // Finding P9 under the same master shows that the restored row was saved as a change and kept
    // its link.
    EXPECT_EQ(Contar(QStringLiteral("ITEM where PRODUTO = 'P9' and MESTRE_ID = %1").arg(id)), 1);
    EXPECT_TRUE(e.passos.contains(QStringLiteral("AposAlterar")));
}

// The validation step runs before any transaction is opened, so refusing a record there leaves
// nothing to roll back and the typed data untouched.
TEST_F(EdicaoBaseTeste, ValidacaoRecusaAntesDeQualquerTransacao)
{
    struct Caso {
        const char *nome;
        std::function<void()> lancar;
        const char *mensagem;
    };
    // An EErro gives its text as the message, while EAbort stops the save without one and leaves
    // the message empty.
    const Caso casos[] = {
        {"erro", [] { throw EErro(QStringLiteral("Descrição inválida")); }, "Descrição inválida"},
        {"aborto silencioso", [] { throw EAbort(); }, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TEditorDeTeste e(true);
        Preencher(e, QStringLiteral("Inválido"));
        // Starts as true so that the check below also fails if the step is never reached.
        bool emTransacao = true;
        e.falha = Falha{QStringLiteral("AntesDeGravarRegistro"), [&] {
                            emTransacao = ModuloDados->Empresa.inTransaction() || ModuloDados->Geral.inTransaction();
                            c.lancar();
                        }};
        // Filled beforehand, so the empty text expected for the silent abort has to be written by
        // the save.
        QString mensagem = QStringLiteral("antes");
        e.GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(emTransacao);
        EXPECT_EQ(Contar(QStringLiteral("MESTRE")), 0);
        EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
        EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Inválido"));
        EXPECT_EQ(e.qryItens.recordCount(), 2);
        // The editor must still be interactive after the refusal, or it would stop asking its
        // questions.
        EXPECT_TRUE(e.Interativo);
    }
}

// A silent abort returns an empty message, just as a successful save does. The OK button must tell
// the two apart and keep the window open.
TEST_F(EdicaoBaseTeste, AbortoNaValidacaoNaoFechaAJanelaComoSeTivesseGravado)
{
    auto *e = new TEditorDeTeste(true);
    // Closing the window must not free the editor, since the test goes on reading it after OK and
    // deletes it itself at the end.
    e->LiberarAoFechar = false;
    e->show();
    Preencher(*e, QStringLiteral("Não gravado"));
    // Brings the buttons up to date with the typed record.
    e->AtualizarControles();
    ASSERT_TRUE(e->btnAplicar->isEnabled());
    e->falha = Falha{QStringLiteral("AntesDeGravarRegistro"), [] { throw EAbort(); }};
    e->btnOK->click();
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(Contar(QStringLiteral("MESTRE")), 0);
    EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Insert);
    // An abort is silent: the operator is shown no message at all.
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();

    // Without the refusal OK saves and closes.
    e->falha.reset();
    e->btnOK->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(Contar(QStringLiteral("MESTRE")), 1);
    delete e;
}

TEST_F(EdicaoBaseTeste, ExcluiOMestreComOsDetalhesNaOrdem)
{
    TEditorDeTeste e(true);
    const int id = GravarMestreCompleto(e, QStringLiteral("Para excluir"));
    ASSERT_EQ(Contar(QStringLiteral("ITEM")), 2);
    e.passos.clear();
    // The answer must be waiting before the click, because the confirmation is asked while the
    // click is being handled.
    presenter.answers = {ui::ModalResult::Yes};
    e.btnExcluir->click();

    ASSERT_EQ(presenter.shown.size(), 1u) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("Você confirma a exclusão deste registro ?"));
    // The details go in the reverse of the order used when saving: the items first, the category
    // last.
    EXPECT_EQ(e.passos, (QStringList{QStringLiteral("AntesDeExcluirRegistro"), QStringLiteral("AntesDeExcluirDetalhe qryItens"),
                                     QStringLiteral("AposExcluirDetalhe qryItens"),
                                     QStringLiteral("AntesDeExcluirDetalhe qryCategoria"),
                                     QStringLiteral("AposExcluirDetalhe qryCategoria"), QStringLiteral("AposExcluirRegistro"),
                                     QStringLiteral("AposExcluir")}));
    EXPECT_EQ(Contar(QStringLiteral("MESTRE where ID = %1").arg(id)), 0);
    EXPECT_EQ(Contar(QStringLiteral("ITEM")), 0);
    EXPECT_EQ(Contar(QStringLiteral("CATEGORIA")), 0);
    // With its record gone, the editor is left on a new one.
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
}

// A failure after all the deletes must bring back every row and leave the record on the screen.
TEST_F(EdicaoBaseTeste, ExclusaoRecusadaDeixaTudoNoLugar)
{
    TEditorDeTeste e(true);
    const int id = GravarMestreCompleto(e, QStringLiteral("Fica"));
    e.falha = Falha{QStringLiteral("AposExcluirRegistro"), [] { throw EErro(QStringLiteral("Não pode excluir")); }};
    e.Interativo = false;  // no question
    // The handler is called directly, and it raises EAbort once the failure has been shown, so
    // that code following the delete does not run as if it had succeeded.
    EXPECT_THROW(e.btnExcluirClick(nullptr), EAbort);
    EXPECT_EQ(Contar(QStringLiteral("MESTRE where ID = %1").arg(id)), 1);
    EXPECT_EQ(Contar(QStringLiteral("ITEM")), 2);
    EXPECT_EQ(Contar(QStringLiteral("CATEGORIA")), 1);
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("ID")).asInteger(), id);
    // The items must be back on the screen too, not just in the table.
    EXPECT_EQ(e.qryItens.recordCount(), 2);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Não pode excluir")));
    EXPECT_EQ(e.passos.last(), QStringLiteral("AposFalhaAoGravar"));
}

// With EmTransacaoExterna set, the save writes inside transactions that the caller opened and
// neither commits nor rolls back, whether it succeeds or fails.
TEST_F(EdicaoBaseTeste, EmTransacaoExternaATransacaoEDoChamador)
{
    TEditorDeTeste e(true);
    e.EmTransacaoExterna = true;
    {
        // Neither guard is told to commit, so leaving the block rolls both databases back.
        db::TransactionGuard geral(ModuloDados->Geral);
        db::TransactionGuard empresa(ModuloDados->Empresa);
        Preencher(e, QStringLiteral("Do chamador"));
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_EQ(mensagem, QString());
        EXPECT_TRUE(ModuloDados->Empresa.inTransaction());
        EXPECT_TRUE(ModuloDados->Geral.inTransaction());
        // The record is written and can be read inside the transaction, although it is not
        // committed.
        EXPECT_EQ(Contar(QStringLiteral("MESTRE")), 1);

        // A failure leaves the rollback to the caller too.
        e.btnIncluir->click();
        Preencher(e, QStringLiteral("Segundo"));
        e.falha = Falha{QStringLiteral("AposGravarRegistro"), [] { throw EErro(QStringLiteral("Falhou")); }};
        // The failed save must leave the transactions open as well, so that the caller decides
        // what happens to the first record.
        e.GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_EQ(mensagem, QStringLiteral("Falhou"));
        EXPECT_TRUE(ModuloDados->Empresa.inTransaction());
        EXPECT_TRUE(ModuloDados->Geral.inTransaction());
        // the caller gives up: nothing stays
    }
    // Even the first record, whose save succeeded, goes with the caller's rollback.
    EXPECT_EQ(Contar(QStringLiteral("MESTRE")), 0);
    EXPECT_EQ(Contar(QStringLiteral("ITEM")), 0);

    // Without the caller's transaction the save refuses rather than write outside one.
    Preencher(e, QStringLiteral("Sem transação"));
    QString mensagem;
    // EmTransacaoExterna is still set but the guards are gone, which is the combination being
    // refused.
    e.GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_EQ(mensagem, QStringLiteral("A gravação deve ser feita dentro da transação aberta pela rotina (UsarTransacao), "
                                       "mas não há transação aberta"));
    EXPECT_EQ(Contar(QStringLiteral("MESTRE")), 0);
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
}

namespace {
// Sends the key straight to the widget and returns when it has been handled, so the result can be
// checked on the next line. The text is needed for keys that type a character.
void Tecla(QWidget *alvo, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString &texto = {})
{
    QKeyEvent e(QEvent::KeyPress, tecla, mod, texto);
    QApplication::sendEvent(alvo, &e);
}
}

// An editor opens with the focus on its first field, ready for typing, not on the buttons
// below the fields (which are built first).
TEST_F(EdicaoBaseTeste, AbreComOFocoNoPrimeiroCampo)
{
    // Runs for both editors, the one on MESTRE and the one on PEDIDO.
    for (bool chave : {true, false}) {
        SCOPED_TRACE(chave);
        TEditorDeTeste e(chave);
        // The editor lives on the stack, so closing it must not delete it.
        e.LiberarAoFechar = false;
        e.show();
        // Qt reports a focus widget only for the active window, so the window is activated and its
        // events processed before asking.
        QApplication::setActiveWindow(&e);
        QApplication::processEvents();
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_TRUE(e.isAncestorOf(foco)) << foco->objectName().toStdString();
        // The focus must be inside the editor, outside the bottom panel and not on a button; the
        // three checks together leave the fields.
        EXPECT_FALSE(e.pnlInferior->isAncestorOf(foco)) << foco->objectName().toStdString();
        EXPECT_FALSE(qobject_cast<QAbstractButton *>(foco)) << foco->objectName().toStdString();
    }
}

// Enter moves to the next field, and two Esc in a row ask whether to give the record up.
TEST_F(EdicaoBaseTeste, EnterAvancaEEscDuploCancelaORegistro)
{
    TEditorDeTeste e(true);
    e.LiberarAoFechar = false;
    e.show();
    QApplication::setActiveWindow(&e);
    // The starting field is set explicitly, so the move made by Enter can be checked against a
    // known place.
    e.edtUm->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), e.edtUm);

    Tecla(e.edtUm, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e.edtDois);

    e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Digitado"));
    // Queued before the first Esc, though the question comes with the second one.
    presenter.answers = {ui::ModalResult::Yes};
    Tecla(e.edtDois, Qt::Key_Escape);
    // The first Esc only counts; what was typed is untouched.
    EXPECT_EQ(e.ContadorEsc, 1);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Digitado"));
    Tecla(e.edtDois, Qt::Key_Escape);
    // The second Esc asks once, and the count returns to zero, so a later cancel needs two presses
    // again.
    EXPECT_EQ(e.ContadorEsc, 0);
    EXPECT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
    EXPECT_TRUE(e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).isNull());

    // Another key between two Esc starts the count again; "No" keeps what was typed.
    e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Mantido"));
    // From here the total of questions shown starts at 1, from the first half of the test.
    presenter.answers = {ui::ModalResult::No};
    Tecla(e.edtDois, Qt::Key_Escape);
    Tecla(e.edtDois, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The "a" reset the count, so this Esc is a first one again and no question appears. The next
    // one is the second in a row and brings the total to 2.
    Tecla(e.edtDois, Qt::Key_Escape);
    EXPECT_EQ(presenter.shown.size(), 1u);
    Tecla(e.edtDois, Qt::Key_Escape);
    EXPECT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Mantido"));
}

// The button prepares the query and its title and leaves the choice to a replaceable function; the
// editor then loads the record that function stopped on.
TEST_F(EdicaoBaseTeste, LocalizadorListaATabelaECarregaORegistroEscolhido)
{
    TEditorDeTeste e(true);
    GravarMestreCompleto(e, QStringLiteral("Primeiro"));
    e.btnIncluir->click();
    const int segundo = GravarMestreCompleto(e, QStringLiteral("Segundo"));
    // Leaves the editor on a new record, so finding "Segundo" in it later can only be the work of
    // the search.
    e.btnIncluir->click();

    QString sql, caminho;
    int vezes = 0;
    // Takes the place of the search window and returns the earlier function. It receives the list
    // still closed, opens it and moves to the wanted row; the row where it stops, together with a
    // true result, is the choice.
    const TLocalizaTabela antes = DefinirLocalizaTabela([&](TEdicaoBase &, db::Dataset &lista, const QString &c) {
        ++vezes;
        sql = lista.sqlText();
        caminho = c;
        lista.open();
        return lista.locate(QStringLiteral("ID"), segundo);
    });
    e.btnLocalizar->click();
    // The function is shared by the whole program, so the earlier one is put back before the
    // checks, where a failure could end the test.
    DefinirLocalizaTabela(antes);

    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(sql, QStringLiteral("select * from MESTRE\nwhere ID IS NOT NULL  ORDER BY 1"));
    EXPECT_EQ(caminho, QStringLiteral("LocalizarRegistro de MESTRE"));
    // The search has just opened a list that matches the table, so the mark set by the saves is
    // gone.
    EXPECT_FALSE(e.LocalizacaoDesatualizada);
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Segundo"));
    EXPECT_EQ(e.edtChave->text(), QString::number(segundo));
    // The details must follow the chosen record: its own two items, not all four that are stored.
    EXPECT_EQ(e.qryItens.recordCount(), 2);
}
