// The database's procedures on a PostgreSQL server: the same calls give the same results as
// on an SQLite server folder; logins, users, roles and passwords are the server's roles; and
// GRANT, DENY and REVOKE become the server's privileges.
#include "database/BancoDeTeste.h"
#include "database/BancoNovo.h"
#include "platform/db/postgres/PgFixture.h"

#include "database/Direitos.h"
#include "database/Esquema.h"
#include "database/Procedimentos.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using database::TipoBanco;

// Runs the stored procedures and the permission statements against PostgreSQL and compares each
// outcome as text. A helper turns a call's outputs, rowsets or error into one string, which is
// compared with the SQLite result for the same data or with an expected text. Administrative work
// goes through the administrator's connection, while its effect is checked by opening connections
// as the logins concerned. The permission cases come from a table, each on a freshly prepared
// fixture: rights first, then one statement as the chosen login. The last fixture repeats the
// essentials as a company administrator who is no superuser.
QString textoDoValor(const QVariant &v)
{
    // Tested before the type, because a typed null would otherwise be written as an empty text or
    // a zero and look like a real value.
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // Integers and doubles share one form, so an engine that returns 5 and one that returns 5.0
    // both give "5". Fifteen significant digits hide the noise in the last bits of a double.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// A call as text: its outputs, then each rowset's columns and rows; or its error.
QString chamarProcedimento(db::Connection &c, const QString &procedimento, const QVariantMap &entradas)
{
    // The call gets its own copy of the inputs; the original stays as it was for the search for
    // passwords below.
    QVariantMap in = entradas, out;
    std::vector<db::Rowset> rowsets;
    try {
        c.session().call(c, procedimento, in, out, rowsets);
    } catch (const db::Error &e) {
        // no password reaches an error's text
        for (const char *senha : {"passwd", "old", "new"})
            if (const QString v = entradas.value(QString::fromLatin1(senha)).toString(); !v.isEmpty()) {
                // All three texts of the error are searched. Empty passwords are skipped
                // beforehand, since every string contains the empty one and the check would fail
                // for no reason.
                EXPECT_FALSE(e.message().contains(v)) << e.message().toStdString();
                EXPECT_FALSE(e.statement().contains(v)) << e.statement().toStdString();
                EXPECT_FALSE(e.engineMessage().contains(v)) << e.engineMessage().toStdString();
            }
        // An error becomes a result like any other, so a refusal can be compared between engines
        // or with an expected message.
        return QStringLiteral("(erro) ") + e.message();
    }
    QStringList partes;
    // The map iterates by key, so the outputs come in the same order whatever order the engine
    // filled them in.
    for (auto it = out.cbegin(); it != out.cend(); ++it)
        partes << it.key() + u'=' + textoDoValor(it.value());
    // A rowset with columns A and B and one row gives "[A,B];1|x". A call with neither outputs nor
    // rowsets gives the empty text, which the tests of administrative procedures take as success.
    for (const db::Rowset &r : rowsets) {
        partes << u'[' + r.columns.join(u',') + u']';
        for (const QVariantList &linha : r.rows) {
            QStringList valores;
            for (const QVariant &v : linha)
                valores << textoDoValor(v);
            partes << valores.join(u'|');
        }
    }
    return partes.join(u';');
}

struct Chamada {
    const char *procedimento;
    // Name and value pairs, all passed as text, so converting a date or a number is left to the
    // procedure called.
    std::vector<std::pair<const char *, const char *>> entradas;
};

// The order counts: PrxNumPedido stands twice in a row so that the second call meets the counter
// as the first one left it. Each entry must produce some text, because the test rejects an empty
// result; a procedure that succeeds silently does not belong here.
const Chamada kChamadas[] = {
    {"ProximoDiaUtil", {{"Data", "2026-12-25"}}},          // a fixed holiday, then a Saturday and a Sunday
    {"dbo.ProximoDiaUtil;1", {{"Data", "2026-06-04"}}},    // a holiday of that year only
    {"ProximoDiaUtil", {{"Data", "2027-06-03"}}},          // the same day a year later is no holiday
    {"DiaUtilAnterior", {{"Data", "2027-01-04"}}},
    {"ProximoDiaUtil", {{"Data", ""}}},
    {"ProximoDiaUtil", {{"Data", "31/02/2026"}}},
    {"PrxNumPedido", {}},
    {"PrxNumPedido", {}},
    {"PrxNumMAPCOT", {{"Local", "2"}}},
    {"master.dbo.xp_msver", {{"optname", "Language"}}},
    {"xp_loginconfig", {{"configname", "login mode"}}},
    {"sp_columns", {{"table_name", "FERIADOS"}, {"table_qualifier", "TabelasQVR"}}},
    {"sp_columns", {{"table_name", "NumeracaoAutomatica"}, {"column_name", "Ult%"}}},
    {"sp_helpsrvrolemember", {{"srvrolename", "dbcreator"}}},
    {"sp_grantlogin", {{"loginame", "DOMINIO\\ninguem_tem_este_nome"}}},
    {"sp_revokedbaccess", {{"name_in_db", "ninguem_tem_este_nome"}}},
    {"sp_droprole", {{"rolename", "ninguem_tem_este_nome"}}},
    {"sp_addrolemember", {{"rolename", "db_naoha"}, {"membername", "ninguem_tem_este_nome"}}},
    {"sp_NaoExiste", {}},
};

// Going back from Monday, 4 January 2027 crosses a Sunday, a Saturday and 1 January, which is
// stored with the year 2026 and marked as fixed. The rows go into the general database, named in
// the statement, though the company connection runs it.
const char kFeriados[] = "insert into TabelasQVR..FERIADOS (DATA, DESCRICAO, Fixo) values ('2026-12-25', 'Natal', 'S')\n"
                         "insert into TabelasQVR..FERIADOS (DATA, DESCRICAO, Fixo) values ('2026-06-04', 'Corpus Christi', 'N')\n"
                         "insert into TabelasQVR..FERIADOS (DATA, DESCRICAO, Fixo) values ('2026-01-01', 'Ano Novo', 'S')";

// Gives each test a general and a company connection with the procedures registered, plus helpers
// to create logins and to try them out.
class Procedimentos : public PgFixture {
protected:
    void SetUp() override
    {
        PgFixture::SetUp();
        // Returning from the base's SetUp does not stop this one, so a skipped or failed base has
        // to be noticed here before its connections are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentos();
        database::RegistrarProcedimentosDeNumeracao();
        db::Connection &geral = connect(QStringLiteral("TabelasQVR"));
        db::Connection &empresa = connect(QStringLiteral("Empresa"));
        if (esquemas) {
            database::AplicarEsquema(geral, TipoBanco::Geral);
            database::AplicarEsquema(empresa, TipoBanco::Empresa);
        }
        // Set last; it stays null when the setup stops early, in which case the test body does not
        // run.
        pg = &empresa;
    }

    // A login of this test's own (the server's roles outlive its database).
    QString nome(const char *curto) const { return database + u'_' + QLatin1String(curto); }

    void criarLogin(const char *curto, const QString &senha)
    {
        // Noted before the call, so the role is listed even when the check on the next line fails.
        roles << nome(curto);
        EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_addlogin"), {{QStringLiteral("loginame"), nome(curto)}, {QStringLiteral("passwd"), senha}}),
                  QString());
    }

    // Opening as a login: empty when it opens, else the error's message.
    QString abrir(const QString &login, const QString &senha, const QString &banco = QStringLiteral("Empresa"))
    {
        // A new connection for each try, so that the password is really checked and the
        // connections already open in the test are left alone.
        db::Connection c(QStringLiteral("tentativa"));
        c.setConnectionString(cs(banco, login, senha));
        try {
            c.open();
            return {};
        } catch (const db::Error &e) {
            // Needs a password that is not empty, since every message contains the empty text.
            EXPECT_FALSE(e.message().contains(senha)) << e.message().toStdString();
            return e.message();
        }
    }

    // The administrator's connection to the company database; tests use it to prepare data and
    // rights.
    db::Connection *pg = nullptr;
    // Read during SetUp, so a derived fixture has to change it before calling this class's SetUp.
    bool esquemas = true;  // the program's schema in both databases
};

QString semRecusa()
{
    // The empty text is what a statement that ran gives; Qt compares a null string and an empty
    // one as equal.
    return {};
}

TEST_F(Procedimentos, AsMesmasChamadasDaoOMesmoResultadoNosDoisMotores)
{
    db::sqlite::registerProvider();
    testdb::BancoDeTeste sqlite;
    db::Connection &lite = sqlite.empresa();
    // Both engines must hold the same holidays before the first call, or a difference in data
    // would pass for a difference between procedures.
    for (db::Connection *c : {pg, &lite})
        c->execute(QString::fromLatin1(kFeriados));
    for (const Chamada &chamada : kChamadas) {
        QVariantMap entradas;
        for (const auto &[k, v] : chamada.entradas)
            entradas.insert(QString::fromLatin1(k), QString::fromUtf8(v));
        const QString nomeDaChamada = QString::fromLatin1(chamada.procedimento);
        // Each call runs once on each engine, so counters and other state advance in step from one
        // entry to the next.
        const QString naPasta = chamarProcedimento(lite, nomeDaChamada, entradas);
        const QString noServidor = chamarProcedimento(*pg, nomeDaChamada, entradas);
        EXPECT_EQ(noServidor.toStdString(), naPasta.toStdString()) << chamada.procedimento;
        // Two empty results would be equal too; this keeps a call that returned nothing on both
        // engines from counting as agreement.
        EXPECT_FALSE(naPasta.isEmpty()) << chamada.procedimento;
    }
    // a procedure's rowset through a T-SQL batch, and its arguments as parameters
    const db::ParamLookup tabela = [](const QString &) { return QVariant(QStringLiteral("FERIADOS")); };
    const db::Result r = pg->session().execute(*pg, QStringLiteral("exec sp_columns @table_name = :T, @table_qualifier = 'TabelasQVR'"),
                                               tabela, 30);
    ASSERT_TRUE(r.hasRows);
    // One row for each column of the holidays table, the three that the inserts above fill, with
    // DATA first.
    EXPECT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.columns.at(3).name, QStringLiteral("COLUMN_NAME"));
    EXPECT_EQ(r.rows.front().at(3).toString(), QStringLiteral("DATA"));
    // a missing procedure is found out before anything runs
    try {
        pg->session().prepare(*pg, QStringLiteral("exec PrxNumNada"));
        FAIL() << "prepared";
    } catch (const db::Error &e) {
        // The error must come from prepare alone; nothing is executed in this block. FAIL leaves
        // the test by returning, so it is not caught here.
        EXPECT_EQ(e.number(), 2812);
    }
}

// The procedures of the documents' save over the same documents on both engines.
TEST_F(Procedimentos, OsDoSalvamentoDosDocumentosDaoOMesmoNosDoisMotores)
{
    db::sqlite::registerProvider();
    testdb::BancoDeTeste sqlite;
    db::Connection &lite = sqlite.empresa();
    // The first entry buys at 5.005 against an order at 5.01 and is linked to the order's item.
    // The second has no such link, and one of its items is marked 'N' as moving no stock. These
    // differences are what the later checks rely on.
    const char *dados =
        "insert into FILIAL (FILIAL) values ('01')\n"
        "insert into LOCAL (LOCAL, FILIAL) values ('1', '01')\n"
        "insert into PEDIDO (NUMPED, DATAEMI, SITPED) values (1, '2026-05-01', 'A')\n"
        "insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (1, 7, 10, 5.01)\n"
        "insert into DOCPAG (Tipo, DATAEMI, DATENT, LOCAL, TIPMOV, TOTITENS) values ('Entrada', '2026-05-01', '2026-05-01', '1', 'E', 50)\n"
        "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, Id_ItemPedidoIt) values (1, 7, 10, 5.005, 0.0004, 1)\n"
        "insert into DOCPAG (Tipo, DATAEMI, DATENT, LOCAL, TIPMOV) values ('Entrada', '2026-05-02', '2026-05-02', '1', 'E')\n"
        "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (2, 7, 10, 7, 1)\n"
        "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, TIPMOVIT) values (2, 7, 3, 1, 0, 'N')\n"
        "insert into DOCREC (Tipo, DATAEMI, DATSAI, LOCAL, TIPMOV, TOTITENS) values ('Venda', '2026-05-03', '2026-05-03', '1', 'S', 1000)\n"
        "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (1, 7, 5, 200.002)";
    // The sequence matters, since each call works on the data left by the calls before it. One
    // check below picks its inputs by index 5, so an entry added above that one shifts it.
    const std::pair<const char *, QVariantMap> chamadas[] = {
        {"VerificaTotitensDocpag", {{QStringLiteral("NUMINT"), 1}, {QStringLiteral("Arredondar"), 0}}},
        {"VerificaTotitensDocrec", {{QStringLiteral("NUMINT"), 1}, {QStringLiteral("Arredondar"), 0}}},
        {"AutorizarPgtoConformePedido", {{QStringLiteral("NUMINT"), 1}}},
        {"AutorizarPgtoConformePedido", {{QStringLiteral("NUMINT"), 2}}},
        {"CalcularCustoMedio", {{QStringLiteral("Filial"), QStringLiteral("01")}, {QStringLiteral("Numref"), 7},
                                {QStringLiteral("DataInicial"), QDateTime(QDate(2026, 4, 30), QTime(23, 59, 55))}}},
        {"BuscarCustoMedioNoLocal", {{QStringLiteral("Local"), QStringLiteral("1")}, {QStringLiteral("Numref"), 7},
                                     {QStringLiteral("Data"), QDateTime(QDate(2026, 5, 2), QTime(12, 0))}}},
        {"BuscarCustoMedioNoLocal", {{QStringLiteral("Local"), QStringLiteral("1")}, {QStringLiteral("Numref"), 7},
                                     {QStringLiteral("Data"), QDateTime(QDate(2026, 5, 3), QTime(12, 0))}}},
        {"CalcularCustoMedioDaEntrada", {{QStringLiteral("Filial"), QStringLiteral("01")}, {QStringLiteral("Numint"), 2},
                                         {QStringLiteral("DataInicial"), QDateTime(QDate(2026, 5, 1), QTime(23, 59, 55))},
                                         {QStringLiteral("Local"), QStringLiteral("1")}, {QStringLiteral("Data"), QDateTime(QDate(2026, 5, 2), QTime(0, 0))}}},
    };
    for (db::Connection *c : {pg, &lite})
        c->execute(QString::fromLatin1(dados));
    for (const auto &[procedimento, entradas] : chamadas) {
        const QString naPasta = chamarProcedimento(lite, QString::fromLatin1(procedimento), entradas);
        EXPECT_EQ(chamarProcedimento(*pg, QString::fromLatin1(procedimento), entradas).toStdString(), naPasta.toStdString()) << procedimento;
    }
    // The two entries in order of their number: the one linked to the order ends as 'S', the
    // unlinked one as 'N', on both engines.
    for (db::Connection *c : {pg, &lite}) {
        db::Dataset d;
        d.setConnection(c);
        d.setSql(QStringLiteral("select PgtoAutorizadoPorPedido from DOCPAG order by NUMINT"));
        d.open();
        EXPECT_EQ(d.field(0).asString(), QStringLiteral("S"));
        d.next();
        EXPECT_EQ(d.field(0).asString(), QStringLiteral("N"));
    }
    // The figure agrees with adding IPI to the unit price: 10 × (5.005 + 0.0004) is 50.054 and 10
    // × (7 + 1) is 80, so 130.054 over 20 units gives 6.5027. The three units of the item marked
    // 'N' are not counted.
    EXPECT_EQ(chamarProcedimento(lite, QStringLiteral("BuscarCustoMedioNoLocal"), chamadas[5].second), QStringLiteral("CustoMedio=6.5027"));
    // the whole entry's average costs, rows and the item that moves no stock alike
    QStringList linhas[2];
    // Index 0 takes the PostgreSQL rows and index 1 the SQLite ones, following the order of the
    // loop.
    int n = 0;
    for (db::Connection *c : {pg, &lite}) {
        db::Dataset d;
        d.setConnection(c);
        d.setSql(QString::fromUtf8("select LOCAL, NUMREF, Saldo, CustoMedio from CustoMedioLocal union all "
                                   "select 'item', NUMREF, QTDE, [Custo Médio] from DOCPAGIT where TIPMOVIT = 'N' order by 1, 2, 3"));
        d.open();
        // The cost is written with four decimals so that tiny differences between floating values
        // do not make the lines differ. LOCAL and NUMREF are filled in by one call, so a percent
        // sign in either would not be taken for a placeholder.
        for (d.first(); !d.eof(); d.next())
            linhas[n] << QStringLiteral("%1|%2|%3|%4").arg(d.field(0).asString(), d.field(1).asString()).arg(d.field(2).asFloat()).arg(d.field(3).asFloat(), 0, 'f', 4);
        ++n;
    }
    EXPECT_EQ(linhas[0], linhas[1]);
    // The item that moves no stock still receives the average cost, although it had no part in it.
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("item|7|3|6.5027"))) << linhas[1].join(u' ').toStdString();
}

TEST_F(Procedimentos, OServidorDizSuaVersaoESeusAdministradores)
{
    const QString versao = chamarProcedimento(*pg, QStringLiteral("xp_msver"), {{QStringLiteral("optname"), QStringLiteral("ProductVersion")}});
    // Drops the first word of the engine's text and keeps the rest as the version; the part before
    // its first dot is what the procedure must return as Internal_Value.
    const QString engine = pg->session().engineVersion().section(u' ', 1);
    EXPECT_EQ(versao.toStdString(), QStringLiteral("[Index,Name,Internal_Value,Character_Value];2|ProductVersion|%1|%2")
                                        .arg(engine.section(u'.', 0, 0), engine)
                                        .toStdString());
    EXPECT_GE(engine.section(u'.', 0, 0).toInt(), 12);
    criarLogin("ana", QStringLiteral("Senha-Ana-1"));
    const QString adms = chamarProcedimento(*pg, QStringLiteral("sp_helpsrvrolemember"), {{QStringLiteral("srvrolename"), QStringLiteral("sysadmin")}});
    // The fixture's own user must be listed as an administrator, while a login just created, with
    // no further rights, must not be.
    EXPECT_TRUE(adms.contains(QStringLiteral("sysadmin|%1|NULL").arg(user))) << adms.toStdString();
    EXPECT_FALSE(adms.contains(nome("ana"))) << adms.toStdString();
}

TEST_F(Procedimentos, LoginsUsuariosESenhasSaoOsPapeisDoServidor)
{
    const QString senha = QStringLiteral("Senha-Ana-1"), nova = QStringLiteral("Nova-Senha-2");
    const QString ana = nome("ana");
    criarLogin("ana", senha);
    // The same name in capitals must be refused. PostgreSQL would accept it as a different quoted
    // role, so the procedure has to compare names without regard to case.
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_addlogin"), {{QStringLiteral("loginame"), ana.toUpper()}, {QStringLiteral("passwd"), senha}}),
              QStringLiteral("(erro) O logon '%1' já existe.").arg(ana.toUpper()));
    // a login without a user reaches no database
    EXPECT_EQ(abrir(ana, senha), QStringLiteral("Falha de logon do usuário '%1'.").arg(ana));
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_grantdbaccess"), {{QStringLiteral("loginame"), ana}}), QString());
    // The server's role is both login and user, so there is nowhere to keep a second name; asking
    // for one must be an error and not be ignored.
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_grantdbaccess"), {{QStringLiteral("loginame"), ana}, {QStringLiteral("name_in_db"), QStringLiteral("outro")}}),
              QStringLiteral("(erro) No PostgreSQL o usuário de um logon no banco de dados tem o nome do logon: '%1' não pode ser o usuário 'outro'.")
                  .arg(ana));
    EXPECT_EQ(abrir(ana, senha), QString());
    // A wrong password gives the same text as a login without a user.
    EXPECT_EQ(abrir(ana, QStringLiteral("errada")), QStringLiteral("Falha de logon do usuário '%1'.").arg(ana));
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_helpuser"), {{QStringLiteral("name_in_db"), ana}}),
              QStringLiteral("[UserName,RoleName,LoginName,DefDBName,DefSchemaName,UserID,SID];%1|public|%1|Empresa|dbo|2|NULL").arg(ana));
    // The answer holds two rowsets joined in one text: the login itself, then the databases it is
    // a user of. The second one gives the database name in lower case.
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_helplogins"), {{QStringLiteral("LoginNamePattern"), ana}}),
              QStringLiteral("[LoginName,SID,DefDBName,DefLangName,AUser,ARemote];%1|NULL|Empresa|Português (Brasil)|yes|no;"
                             "[LoginName,DBName,UserName,UserOrAlias];%1|empresa|%1|User")
                  .arg(ana));

    // what the user reads and writes, and what the administrators alone may do
    db::Connection &comoAna = connect(QStringLiteral("Empresa"), ana, senha);
    // Nothing was granted table by table: becoming a user of the database must be enough to insert
    // here and to advance the counter below.
    comoAna.execute(QStringLiteral("insert into NumeracaoAutomatica (Nome, Ultimo) values ('X', 1)"));
    EXPECT_EQ(chamarProcedimento(comoAna, QStringLiteral("PrxNumPedido"), {}), QStringLiteral("NUMERO=1"));
    // From here on the same procedures that worked for the administrator are called by an ordinary
    // login, and each must be refused with its own message.
    EXPECT_EQ(chamarProcedimento(comoAna, QStringLiteral("sp_addlogin"), {{QStringLiteral("loginame"), nome("bia")}, {QStringLiteral("passwd"), senha}}),
              QStringLiteral("(erro) Permissão negada: somente administradores podem criar logons."));
    EXPECT_EQ(chamarProcedimento(comoAna, QStringLiteral("sp_helplogins"), {}),
              QStringLiteral("(erro) Permissão negada: somente administradores podem listar os logons do servidor"));
    EXPECT_EQ(chamarProcedimento(comoAna, QStringLiteral("sp_password"), {{QStringLiteral("new"), nova}, {QStringLiteral("loginame"), user}}),
              QStringLiteral("(erro) Permissão negada: somente administradores podem alterar a senha de outro logon."));

    // the login's own password: the old one checked, then only the new one opens
    const QString errada = chamarProcedimento(comoAna, QStringLiteral("sp_password"), {{QStringLiteral("old"), QStringLiteral("Chute-9")}, {QStringLiteral("new"), nova}});
    EXPECT_EQ(errada, QStringLiteral("(erro) A senha antiga do logon '%1' não confere.").arg(ana));
    // A failed change must leave the old password in force.
    EXPECT_EQ(abrir(ana, senha), QString());
    // Each of the two opens that follow is needed: one shows that the old password stopped
    // working, the other that the new one was really set.
    EXPECT_EQ(chamarProcedimento(comoAna, QStringLiteral("sp_password"), {{QStringLiteral("old"), senha}, {QStringLiteral("new"), nova}}), QString());
    EXPECT_EQ(abrir(ana, senha), QStringLiteral("Falha de logon do usuário '%1'.").arg(ana));
    EXPECT_EQ(abrir(ana, nova), QString());
    // an administrator sets it without the old one; through a statement, as a parameter
    const db::ParamLookup parametros = [&](const QString &n) { return n == u"Nova" ? QVariant(senha) : QVariant(ana); };
    // Sets the first password again, so the new one must be refused and the original accepted
    // afterwards. The lookup answers :Nova with the password and any other name with the login.
    pg->session().execute(*pg, QStringLiteral("exec sp_password @new = :Nova, @loginame = :Login"), parametros, 30);
    EXPECT_EQ(abrir(ana, nova), QStringLiteral("Falha de logon do usuário '%1'.").arg(ana));
    EXPECT_EQ(abrir(ana, senha), QString());
    // no password is kept where the server's catalogue shows it
    const db::Rowset guardada = pg->session().queryNative(*pg, QStringLiteral("SELECT rolpassword FROM pg_catalog.pg_authid WHERE rolname = $1"), {ana});
    ASSERT_EQ(guardada.rows.size(), 1u);
    // The catalogue must hold a SCRAM verifier, from which the password cannot be read, and not
    // the password itself.
    EXPECT_TRUE(guardada.rows.front().front().toString().startsWith(QStringLiteral("SCRAM-SHA-256$")));

    // CREATE LOGIN of the program, with its password bound
    const QString gil = nome("gil");
    roles << gil;
    const db::ParamLookup senhaDoGil = [](const QString &) { return QVariant(QStringLiteral("Gil;Senha'3")); };
    // The password has a semicolon and a quote on purpose: one separates items in a connection
    // string, the other ends a literal in SQL. Both must survive creating the login here and
    // opening with it below.
    pg->session().execute(*pg, QStringLiteral("CREATE LOGIN [%1] WITH PASSWORD = :Senha").arg(gil), senhaDoGil, 30);
    // The input is spelled loginname here and loginame in the calls above; both spellings must be
    // accepted.
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_grantdbaccess"), {{QStringLiteral("loginname"), gil}, {QStringLiteral("name_in_db"), gil}}), QString());
    EXPECT_EQ(abrir(gil, QStringLiteral("Gil;Senha'3")), QString());

    // taken back: refused again
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_revokedbaccess"), {{QStringLiteral("name_in_db"), gil}}), QString());
    EXPECT_EQ(abrir(gil, QStringLiteral("Gil;Senha'3")), QStringLiteral("Falha de logon do usuário '%1'.").arg(gil));
    // Taking access away a second time is an error, not a silent success.
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_revokedbaccess"), {{QStringLiteral("name_in_db"), gil}}),
              QStringLiteral("(erro) O usuário '%1' não existe no banco de dados \"Empresa\".").arg(gil));
}

TEST_F(Procedimentos, PapeisDoBancoSaoPapeisDoServidor)
{
    const QString ana = nome("ana"), papel = nome("SemAutorizar");
    criarLogin("ana", QStringLiteral("Senha-Ana-1"));
    roles.prepend(papel);
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_grantdbaccess"), {{QStringLiteral("loginame"), ana}}), QString());
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_addrole"), {{QStringLiteral("rolename"), papel}}), QString());
    // Role names are compared without regard to case, as login names are.
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_addrole"), {{QStringLiteral("rolename"), papel.toLower()}}),
              QStringLiteral("(erro) User, group, or role '%1' already exists in the current database.").arg(papel.toLower()));
    // The fixed role db_owner was never created here, yet its name must count as taken.
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_addrole"), {{QStringLiteral("rolename"), QStringLiteral("db_owner")}}),
              QStringLiteral("(erro) User, group, or role 'db_owner' already exists in the current database."));
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_addrolemember"), {{QStringLiteral("rolename"), papel}, {QStringLiteral("membername"), ana}}), QString());
    // The arguments are swapped on purpose: a login is not a role that can take members.
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_addrolemember"), {{QStringLiteral("rolename"), ana}, {QStringLiteral("membername"), papel}}),
              QStringLiteral("(erro) The role '%1' does not exist in the current database.").arg(ana));
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_droprole"), {{QStringLiteral("rolename"), papel}}),
              QStringLiteral("(erro) The role has members. It must be empty before it can be dropped."));
    // Asks the server itself, so that the membership is shown to be a real one and not just
    // something the procedures remember.
    const db::Rowset membros = pg->session().queryNative(
        *pg, QStringLiteral("SELECT pg_catalog.pg_has_role($1, $2, 'MEMBER')"), {ana, papel});
    EXPECT_TRUE(membros.rows.front().front().toBool());
    db::Connection &comoAna = connect(QStringLiteral("Empresa"), ana, QStringLiteral("Senha-Ana-1"));
    // Leaving the role would also undo what is denied through it, so a member without
    // administrator's rights must not be able to remove herself.
    EXPECT_EQ(chamarProcedimento(comoAna, QStringLiteral("sp_droprolemember"), {{QStringLiteral("rolename"), papel}, {QStringLiteral("membername"), ana}}),
              QStringLiteral("(erro) User does not have permission to perform this action."));
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_droprolemember"), {{QStringLiteral("rolename"), papel}, {QStringLiteral("membername"), ana}}), QString());
    // PostgreSQL refuses to drop a role that still holds privileges. With this grant in place, the
    // next call succeeds only if the procedure clears them first.
    pg->execute(QStringLiteral("GRANT SELECT ON NumeracaoAutomatica TO [%1]").arg(papel));
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_droprole"), {{QStringLiteral("rolename"), papel}}), QString());
    EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_droprole"), {{QStringLiteral("rolename"), papel}}),
              QStringLiteral("(erro) The role '%1' does not exist in the current database.").arg(papel));
}

// ---------------------------------------------------------------------------------------------
// GRANT, DENY and REVOKE. Logins: "ana" and "bia" users of Empresa, "bia" also a member of the
// role SemAutorizar; the administrator owns the schema.

struct CasoDeDireito {
    // Names the case in the test report and is also compared as text in the test body for two
    // cases; renaming either of those must be done in both places.
    const char *rotulo;
    std::vector<const char *> direitos;  // run by the administrator first; "{x}" is the login x of the test
    // "admin" stands for the administrator's connection; any other value is the short name of a
    // login created in the fixture.
    const char *login;
    const char *comando;
    const char *recusa;                  // the start of the refusal; null: it runs
};

QString comNomes(const QString &texto, const QString &prefixo)
{
    // With the prefix "db1", "{ana}" becomes "[db1_ana]". The result must match what nome builds,
    // because the logins are created under those names.
    QString t = texto;
    for (const char *n : {"ana", "bia", "SemAutorizar"})
        t.replace(QStringLiteral("{%1}").arg(QLatin1String(n)), QStringLiteral("[%1_%2]").arg(prefixo, QLatin1String(n)));
    return t;
}

// Only the beginning is compared, so one text serves whatever object the message goes on to name.
const char kNegadoNoServidor[] = "Permissão negada: o logon não tem a permissão necessária sobre";

// PostgreSQL only adds privileges up, so a denial holds by leaving the grantee none. Denying
// UPDATE to SemAutorizar is refused while bia, a member, still has UPDATE of her own, and accepted
// once that has been revoked. Rights run in the order written: a GRANT after a DENY gives the
// right back, while a REVOKE after it does not. A REVOKE without ON covers the whole database.
const CasoDeDireito kCasosDeDireito[] = {
    {"a user reads and writes", {}, "ana", "update T set B = 'y'; select * from T", nullptr},
    {"denied a table", {"DENY SELECT ON T TO {ana}"}, "ana", "select * from T", kNegadoNoServidor},
    {"denied, the others read", {"DENY SELECT ON T TO {ana}"}, "bia", "select * from T", nullptr},
    {"denied, granted again", {"DENY SELECT ON T TO {ana}", "GRANT SELECT ON T TO {ana}"}, "ana", "select * from T", nullptr},
    {"a revoke after a deny gives nothing back", {"DENY SELECT ON T TO {ana}", "REVOKE SELECT ON T FROM {ana}"}, "ana",
     "select * from T", kNegadoNoServidor},
    {"a column denied", {"DENY UPDATE ON DOCAUT (SITAUTQUI) TO {ana}"}, "ana", "update DOCAUT set SITAUTQUI = 'S'", kNegadoNoServidor},
    {"the other columns", {"DENY UPDATE ON DOCAUT (SITAUTQUI) TO {ana}"}, "ana", "update DOCAUT set VALOR = 20", nullptr},
    {"the column form before ON", {"DENY UPDATE (SITAUTQUI) ON DOCAUT TO {ana}"}, "ana", "update DOCAUT set VALOR = 1, SITAUTQUI = 'S'",
     kNegadoNoServidor},
    {"a column granted back", {"DENY UPDATE ON DOCAUT (SITAUTQUI) TO {ana}", "GRANT UPDATE ON DOCAUT (SITAUTQUI) TO {ana}"}, "ana",
     "update DOCAUT set SITAUTQUI = 'S'", nullptr},
    {"a column read denied", {"DENY SELECT ON DOCAUT (VALOR) TO {ana}"}, "ana", "select NUMINT, VALOR from DOCAUT", kNegadoNoServidor},
    {"other columns still read", {"DENY SELECT ON DOCAUT (VALOR) TO {ana}"}, "ana", "select NUMINT from DOCAUT", nullptr},
    {"what a role alone gives", {"REVOKE UPDATE ON T FROM {bia}", "GRANT UPDATE ON T TO {SemAutorizar}"}, "bia", "update T set B = 'r'",
     nullptr},
    {"denied to the role", {"REVOKE UPDATE ON T FROM {bia}", "GRANT UPDATE ON T TO {SemAutorizar}", "DENY UPDATE ON T TO {SemAutorizar}"},
     "bia", "update T set B = 'r'", kNegadoNoServidor},
    {"read only", {"REVOKE INSERT, UPDATE, DELETE FROM {ana}"}, "ana", "delete from T", kNegadoNoServidor},
    {"read only still reads", {"REVOKE INSERT, UPDATE, DELETE FROM {ana}"}, "ana", "select * from T", nullptr},
    {"a grant on the table gives it back", {"REVOKE INSERT, UPDATE, DELETE FROM {ana}", "GRANT UPDATE ON T TO {ana}"}, "ana",
     "update T set B = 'z'", nullptr},
    {"all of a table", {"REVOKE ALL ON T FROM {ana}", "GRANT ALL ON T TO {ana}"}, "ana", "delete from T", nullptr},
    {"a table made later", {"REVOKE INSERT, UPDATE, DELETE FROM {ana}"}, "ana", "insert into NOVA values (1)", kNegadoNoServidor},
    {"create table", {}, "ana", "create table X (a int)", "Permissão negada: o logon não tem a permissão necessária no banco"},
    {"create table granted", {"GRANT CREATE TABLE TO {ana}"}, "ana", "create table X (a int)", nullptr},
    {"the administrator", {"DENY SELECT ON T TO {ana}", "DENY SELECT ON T TO {bia}"}, "admin", "select * from T", nullptr},
    {"denied to public", {"DENY SELECT ON T TO {ana}", "DENY SELECT ON T TO {bia}", "DENY SELECT ON T TO public"}, "bia", "select * from T",
     kNegadoNoServidor},
    // refused, with nothing changed
    {"only who may grant", {}, "ana", "GRANT UPDATE ON T TO {bia}", "Grantor does not have GRANT permission."},
    {"a deny that cannot hold", {}, "admin", "DENY UPDATE ON T TO {SemAutorizar}", "O PostgreSQL não tem DENY: negar UPDATE em 'T' a"},
    {"which leaves the grant", {"GRANT UPDATE ON T TO {SemAutorizar}"}, "bia", "DENY UPDATE ON T TO {SemAutorizar}",
     "Grantor does not have GRANT permission."},
    {"a procedure cannot be denied", {}, "admin", "DENY EXECUTE ON ProximoDiaUtil TO {ana}",
     "O PostgreSQL não guarda permissões dos procedimentos do programa"},
    {"a procedure granted", {"REVOKE EXECUTE ON dbo.PrxNumPedido FROM {ana}", "GRANT EXECUTE ON PrxNumPedido TO {ana}"}, "ana",
     "exec PrxNumPedido", nullptr},
    {"what a procedure writes is the login's own right", {"DENY UPDATE ON NumeracaoAutomatica TO {ana}"}, "ana",
     "exec PrxNumPedido; exec PrxNumPedido", kNegadoNoServidor},
    {"a missing grantee", {}, "admin", "GRANT SELECT ON T TO ninguem_aqui", "Cannot find the user 'ninguem_aqui'"},
    {"a missing object", {}, "admin", "GRANT SELECT ON NaoHa TO {ana}", "Cannot find the object 'NaoHa'"},
};

// Prepares a small company without the program's schema: two users, one of them also a member of a
// role, and a few tables with known rows.
class DireitosNoServidor : public Procedimentos {
protected:
    void SetUp() override
    {
        esquemas = false;  // the tables of the cases only
        Procedimentos::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Created before the logins receive access, so these tables are the ones that exist at
        // that moment; the one made later is added by the test itself. The counter table is here
        // because PrxNumPedido needs it.
        pg->executeNative(QStringLiteral("CREATE TABLE \"T\" (\"A\" int PRIMARY KEY, \"B\" varchar(10)); "
                                         "CREATE TABLE \"NumeracaoAutomatica\" (\"Nome\" varchar(60) PRIMARY KEY, \"Ultimo\" int NOT NULL); "
                                         "CREATE TABLE \"DOCAUT\" (\"NUMINT\" int PRIMARY KEY, \"SITAUTQUI\" char(1), \"VALOR\" numeric(19,4)); "
                                         "INSERT INTO \"T\" VALUES (1, 'x'); INSERT INTO \"DOCAUT\" VALUES (1, 'N', 10)"));
        for (const char *l : {"ana", "bia"}) {
            // The password is built from the short name, and the helper that connects builds it
            // the same way; other tests of this fixture write it out, so a change must reach them
            // all.
            criarLogin(l, QStringLiteral("s3nha-%1").arg(QLatin1String(l)));
            EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_grantdbaccess"), {{QStringLiteral("loginame"), nome(l)}}), QString());
        }
        roles.prepend(nome("SemAutorizar"));
        EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_addrole"), {{QStringLiteral("rolename"), nome("SemAutorizar")}}), QString());
        EXPECT_EQ(chamarProcedimento(*pg, QStringLiteral("sp_addrolemember"),
                         {{QStringLiteral("rolename"), nome("SemAutorizar")}, {QStringLiteral("membername"), nome("bia")}}),
                  QString());
    }

    // A statement as a login: empty when it ran, else the refusal's message.
    QString como(const char *login, const QString &comando)
    {
        db::Connection *c = pg;
        // The administrator keeps using the one connection, so a transaction opened on it by a
        // test is still the one in effect.
        if (qstrcmp(login, "admin") != 0)
            c = &connect(QStringLiteral("Empresa"), nome(login), QStringLiteral("s3nha-%1").arg(QLatin1String(login)));
        try {
            c->execute(comando);
            return {};
        } catch (const db::Error &e) {
            // what the statement names and the server lacks is missing, not refused
            const auto esperada = e.message().startsWith(QLatin1String("Cannot find")) ? db::ErrorCategory::MissingObject
                                                                                      : db::ErrorCategory::Permission;
            // A refusal has to carry the right category as well as the right text, since callers
            // can act on the category.
            EXPECT_EQ(e.category(), esperada) << e.message().toStdString();
            // The error must quote the statement as it was given, in T-SQL, and not its
            // translation.
            EXPECT_EQ(e.statement(), comando);
            return e.message();
        }
    }
};

// Adds only the parameter; all the preparation comes from the fixture, which runs anew for every
// case.
class Direitos : public DireitosNoServidor, public ::testing::WithParamInterface<CasoDeDireito> {};

TEST_P(Direitos, CadaComandoRodaOuERecusadoComoOServidorDecide)
{
    const CasoDeDireito &caso = GetParam();
    for (const char *d : caso.direitos)
        pg->execute(comNomes(QString::fromUtf8(d), database));
    // Created after the rights were applied, so a case can show that a revocation over the whole
    // database also reaches tables made later.
    pg->executeNative(QStringLiteral("CREATE TABLE \"NOVA\" (\"a\" int)"));
    const QString recusa = como(caso.login, comNomes(QString::fromUtf8(caso.comando), database));
    // Without an expected refusal the statement must have run; comparing as text makes the report
    // show the unexpected message.
    if (!caso.recusa) {
        EXPECT_EQ(recusa.toStdString(), "");
    } else {
        EXPECT_TRUE(recusa.startsWith(QString::fromUtf8(caso.recusa))) << recusa.toStdString();
    }
    // a refused DENY leaves what it would have taken
    if (qstrcmp(caso.rotulo, "which leaves the grant") == 0 || qstrcmp(caso.rotulo, "a deny that cannot hold") == 0) {
        // bia holds UPDATE in her own right and through the role in these cases; a DENY that
        // failed halfway would show as a refusal here.
        EXPECT_EQ(como("bia", QStringLiteral("update T set B = 'w'")), semRecusa());
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique. "denied, granted again" becomes "denied__granted_again", so two labels that differ only
// in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Casos, Direitos, ::testing::ValuesIn(kCasosDeDireito), [](const auto &info) {
    QString n = QString::fromLatin1(info.param.rotulo);
    for (QChar &ch : n)
        if (!ch.isLetterOrNumber())
            ch = u'_';
    return n.toStdString();
});

// A company schema named in mixed case: a database-wide DENY that public's grant outlives is
// refused there as in a lower-case one, not taken as done while the login still reads.
TEST_F(DireitosNoServidor, UmaNegacaoNumEsquemaDeMaiusculasVeOsDireitosDele)
{
    // The right is given to public and not to the login, so taking privileges from the login alone
    // would change nothing.
    pg->executeNative(QStringLiteral("CREATE SCHEMA \"Quenor\"; CREATE TABLE \"Quenor\".\"Q\" (\"a\" int); "
                                     "INSERT INTO \"Quenor\".\"Q\" VALUES (1); GRANT USAGE ON SCHEMA \"Quenor\" TO public; "
                                     "GRANT SELECT ON \"Quenor\".\"Q\" TO public"));
    db::Connection &quenor = connect(QStringLiteral("Quenor"));
    const QString deny = comNomes(QStringLiteral("DENY SELECT TO {ana}"), database);
    try {
        quenor.execute(deny);
        // Records the failure without leaving the test, so the checks below still show whether the
        // login can read.
        ADD_FAILURE() << "the DENY was taken as done";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O PostgreSQL não tem DENY: negar SELECT no banco de dados")))
            << e.message().toStdString();
    }
    db::Connection &ana = connect(QStringLiteral("Quenor"), nome("ana"), QStringLiteral("s3nha-ana"));
    // Reads natively, past the translator, and finds the one row: the refused DENY really left the
    // right in place.
    EXPECT_EQ(ana.session().queryNative(ana, QStringLiteral("SELECT count(*) FROM \"Quenor\".\"Q\""), {}).rows.at(0).at(0).toInt(), 1);
    // with public's grant gone the DENY holds, and the login reads nothing there
    quenor.executeNative(QStringLiteral("REVOKE SELECT ON \"Quenor\".\"Q\" FROM public; GRANT SELECT ON \"Quenor\".\"Q\" TO \"%1\"")
                             .arg(nome("ana")));
    // The very same statement now succeeds, since the login's own grant is the only one left and
    // can be taken away.
    quenor.execute(deny);
    EXPECT_THROW(ana.execute(QStringLiteral("select * from Q")), db::Error);
}

TEST_F(DireitosNoServidor, UmaNegacaoDesfeitaComATransacaoDevolveOQueFoiNegado)
{
    const QString deny = comNomes(QStringLiteral("DENY UPDATE ON DOCAUT (SITAUTQUI) TO {ana}"), database);
    // Privileges are transactional in PostgreSQL: what is revoked here is seen by other sessions
    // only after a commit, and a rollback restores it completely.
    pg->beginTransaction();
    pg->execute(deny);
    EXPECT_EQ(como("ana", QStringLiteral("update DOCAUT set SITAUTQUI = 'S'")), semRecusa());  // not yet: another transaction
    pg->rollback();
    EXPECT_EQ(como("ana", QStringLiteral("update DOCAUT set SITAUTQUI = 'S'")), semRecusa());
    // Run outside an explicit transaction this time, so it takes effect at once for the other
    // connection.
    pg->execute(deny);
    EXPECT_TRUE(como("ana", QStringLiteral("update DOCAUT set SITAUTQUI = 'N'")).startsWith(QString::fromUtf8(kNegadoNoServidor)));
}

TEST_F(DireitosNoServidor, AAlteracaoAplicadaPorUmDatasetERecusadaComoUmComando)
{
    pg->execute(comNomes(QStringLiteral("DENY UPDATE ON DOCAUT (SITAUTQUI) TO {ana}"), database));
    db::Connection &ana = connect(QStringLiteral("Empresa"), nome("ana"), QStringLiteral("s3nha-ana"));
    db::Dataset q;
    q.setConnection(&ana);
    q.setSql(QStringLiteral("select * from DOCAUT where NUMINT = 1"));
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("SITAUTQUI")).setValue(QStringLiteral("S"));
    try {
        // No batch lock type was set on this dataset, so the change goes to the server at post and
        // the refusal surfaces here.
        q.post();
        FAIL() << "applied";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::Permission);
        EXPECT_EQ(e.message(), QStringLiteral("Permissão negada: o logon não tem a permissão necessária sobre 'DOCAUT'."));
    }
    // Discards the refused value; otherwise it would still be in the row when the next change is
    // posted.
    q.cancel();
    q.edit();
    // Posting this succeeds only if the generated UPDATE names just the changed column. One that
    // listed every column would touch the denied one and be refused as well.
    q.fieldByName(QStringLiteral("VALOR")).setValue(25);
    q.post();
    q.close();
    // Closed and opened again so that the values come from the server and not from the dataset's
    // memory.
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR")).asFloat(), 25.0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("SITAUTQUI")).asString(), QStringLiteral("N"));
}

// The administrator of a company the program made on the server, a role that may make roles but
// no superuser, gives its operators their logins and rights.
class EmpresaNoServidor : public PgFixture {
protected:
    void TearDown() override
    {
        // The company's database is not the fixture's own, so it is dropped here, together with
        // any session still connected to it, before the base teardown.
        if (created && !banco.isEmpty())
            admin->executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(banco));
        PgFixture::TearDown();
    }
    // Stays empty until the test chooses a name, which is what keeps the teardown from dropping
    // anything too soon.
    QString banco;
};

TEST_F(EmpresaNoServidor, OAdministradorDaEmpresaDaLogonsEDireitosAosOperadores)
{
    database::RegistrarProcedimentos();
    const QString criador = database + QStringLiteral("_criador"), adm = database + QStringLiteral("_adm"),
                  operador = database + QStringLiteral("_op");
    roles << operador << adm << criador;
    // Able to make databases and roles but not a superuser, so everything that follows must work
    // without a superuser's rights.
    admin->executeNative(QStringLiteral("CREATE ROLE \"%1\" LOGIN CREATEDB CREATEROLE PASSWORD 'Criador-1'").arg(criador));
    banco = database + QStringLiteral("_loja");
    // Holds both a semicolon and a quote, so it has to be quoted properly wherever it enters a
    // connection string or a statement.
    const QString senha = QStringLiteral("Senha;Forte'42");
    const QString conexao = database::CriarBancoNoServidor(
        QStringLiteral("Provider=PostgreSQL;Data Source=%1;User ID=%2;Password=Criador-1;PostgreSQL Database=%3").arg(server(), criador, banco),
        QStringLiteral("Loja"), QStringLiteral("Comum"), adm, senha, QStringLiteral("Loja Ltda"));
    // Opens a new connection on every call and lets a refused login throw, which is what the
    // checks for LoginError rely on. The password goes through item because it may contain a
    // separator.
    auto abrirComo = [&](const QString &login, const QString &segredo) {
        auto c = std::make_unique<db::Connection>(QStringLiteral("Loja"));
        c->setConnectionString(conexao + QStringLiteral(";User ID=%1;").arg(login)
                               + db::ConnectionString::item(QStringLiteral("Password"), segredo));
        c->open();
        return c;
    };
    auto empresa = abrirComo(adm, senha);
    EXPECT_EQ(chamarProcedimento(*empresa, QStringLiteral("sp_helpsrvrolemember"), {}).contains(adm), true);
    empresa->execute(QStringLiteral("exec sp_addlogin @loginame = '%1', @passwd = 'Op-Senha-7'").arg(operador));
    // The login exists by now but is not yet a user of this database, so it must still be refused.
    EXPECT_THROW(abrirComo(operador, QStringLiteral("Op-Senha-7")), db::LoginError);
    empresa->execute(QStringLiteral("exec sp_grantdbaccess '%1'").arg(operador));
    {
        auto op = abrirComo(operador, QStringLiteral("Op-Senha-7"));
        EXPECT_EQ(op->session().execute(*op, QStringLiteral("select NOME from OPERADOR"), {}, 30).rows.size(), 1u);
        // what an operator reads he holds through the operators' role: a denial holds there
        const QString papel = database::PapelDosOperadores(*empresa, QStringLiteral("Loja"));
        // Denying the operator himself cannot hold, as he would go on reading through the role; it
        // must raise an error instead of appearing to work.
        EXPECT_THROW(empresa->execute(QStringLiteral("DENY SELECT ON OPERADOR TO [%1]").arg(operador)), db::Error);
        // At the role the denial does hold, and the operator's connection, already open, must feel
        // it at its next statement.
        empresa->execute(QStringLiteral("DENY SELECT ON OPERADOR TO [%1]").arg(papel));
        try {
            op->execute(QStringLiteral("select NOME from OPERADOR"));
            ADD_FAILURE() << "read";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Permissão negada: o logon não tem a permissão necessária sobre 'OPERADOR'."));
        }
        empresa->execute(QStringLiteral("GRANT SELECT ON OPERADOR TO [%1]").arg(papel));
        EXPECT_EQ(op->session().execute(*op, QStringLiteral("select NOME from OPERADOR"), {}, 30).rows.size(), 1u);
        // the operator's own password, and no other's
        EXPECT_THROW(op->execute(QStringLiteral("exec sp_addlogin @loginame = 'x', @passwd = 'y'")), db::Error);
        // Old password first, then the new one, by position. An operator may change his own this
        // way, though the line above shows that he cannot create logins.
        op->execute(QStringLiteral("exec sp_password 'Op-Senha-7', 'Op-Senha-8'"));
    }
    EXPECT_THROW(abrirComo(operador, QStringLiteral("Op-Senha-7")), db::LoginError);
    EXPECT_NO_THROW(abrirComo(operador, QStringLiteral("Op-Senha-8")));
    // The password tried next was accepted a moment ago, so the refusal can only come from the
    // access taken away here.
    empresa->execute(QStringLiteral("exec sp_revokedbaccess '%1'").arg(operador));
    EXPECT_THROW(abrirComo(operador, QStringLiteral("Op-Senha-8")), db::LoginError);
}

}
