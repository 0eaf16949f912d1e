// Who may write what in a company on a PostgreSQL server: an ordinary operator's own login
// reaches the work tables of both schemas, never the operators, groups, rights or the
// administrator login; an existing company gets the same through its revision.
#include "platform/db/postgres/PgFixture.h"

#include "database/BancoNovo.h"
#include "database/Direitos.h"
#include "database/Esquema.h"
#include "database/Procedimentos.h"
#include "database/schema/Revisoes.h"
#include "database/support/RecusasDoOperador.h"
#include "platform/db/ConnectionString.h"

#include <gtest/gtest.h>

namespace {

using database::TipoBanco;

const QString kSenhaAdm = QStringLiteral("Adm-Senha-42");
// The operator's first password. One test changes it through sp_password, and from then on a login
// with this one must fail.
const QString kSenhaOperador = QStringLiteral("Senha-Comum-1");

// SetUp makes a company, Loja, and its general schema, Comum, in the test's own PostgreSQL
// database, and criarOperador adds one ordinary operator to both. The tests then open a connection
// per login and schema through conectar. What the operator may do is tried on his own login, and
// what needs more rights goes through the administrator's.
class DireitosDosOperadoresNoServidor : public PgFixture {
protected:
    void SetUp() override
    {
        PgFixture::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here. Without this the lines below would run with no server prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentos();
        // Roles belong to the whole PostgreSQL server and not to one database, so both names carry
        // the name of the test's database to keep them apart from other runs. In `database + ...`
        // the name is the fixture's member; before `::` C++ looks only for namespaces and types,
        // so the namespace is still found.
        adm = database + QStringLiteral("_adm");
        operador = database + QStringLiteral("_comum");
        roles << operador << adm;
        const QString servidor = QStringList{db::ConnectionString::item(QStringLiteral("Provider"), QStringLiteral("PostgreSQL")),
                                             db::ConnectionString::item(QStringLiteral("Data Source"), server()),
                                             db::ConnectionString::item(QStringLiteral("User ID"), user),
                                             db::ConnectionString::item(QStringLiteral("Password"), password),
                                             db::ConnectionString::item(QStringLiteral("PostgreSQL Database"), database)}
                                     .join(u';');
        // What comes back has no user or password, and conectar adds those of the login it is
        // asked for. The administrator's login and password are handed in here, which is why
        // admEmpresa can log in with them afterwards.
        empresaSemLogin = database::CriarBancoNoServidor(servidor, QStringLiteral("Loja"), QStringLiteral("Comum"), adm, kSenhaAdm,
                                                         QStringLiteral("Loja Ltda"));
    }
    void TearDown() override
    {
        // The connections close before the base class tears down, as PostgreSQL will not drop a
        // database that still has sessions in it.
        abertas.clear();
        PgFixture::TearDown();
    }

    // Opens a new connection on each call and keeps it in `abertas`. The reference stays good
    // while the vector grows, because the vector moves the pointers and not the connections, but
    // abertas.clear() ends every reference handed out before.
    db::Connection &conectar(const QString &banco, const QString &login, const QString &senha)
    {
        auto c = std::make_unique<db::Connection>(banco);
        QString cs = empresaSemLogin;
        // The company's string names Loja, so for Comum the catalogue is swapped in the text; for
        // Loja itself the replacement changes nothing.
        cs.replace(QStringLiteral("Initial Catalog=Loja"), QStringLiteral("Initial Catalog=") + banco);
        c->setConnectionString(cs + u';' + db::ConnectionString::item(QStringLiteral("User ID"), login) + u';'
                               + db::ConnectionString::item(QStringLiteral("Password"), senha));
        // A refused login throws here, before the push, so a connection that did not open is
        // destroyed at once and never enters the list.
        c->open();
        abertas.push_back(std::move(c));
        return *abertas.back();
    }
    db::Connection &admEmpresa() { return conectar(QStringLiteral("Loja"), adm, kSenhaAdm); }

    // The order matters: the login must exist before it is given access, and the group is there
    // before the operator's row names it. The row starts with SUPER 'N' and TrocarSenha 'S', the
    // two values the tests read again later.
    void criarOperador()
    {
        db::Connection &e = admEmpresa();
        e.execute(QStringLiteral("EXEC sp_addlogin '%1', '%2'").arg(operador, kSenhaOperador));
        e.execute(QStringLiteral("EXEC sp_grantdbaccess '%1'").arg(operador));
        // Access is given schema by schema, so Comum needs its own connection; the grant above
        // covers Loja alone.
        conectar(QStringLiteral("Comum"), adm, kSenhaAdm).execute(QStringLiteral("EXEC sp_grantdbaccess '%1'").arg(operador));
        e.execute(QStringLiteral("INSERT INTO GRPOPD (CODIGO, NOME) VALUES ('COMUM', 'Comuns')"));
        e.execute(QStringLiteral("INSERT INTO OPERADOR (Numero, NOME, SUSPENSO, SUPER, GRUPO, TrocarSenha) "
                                 "VALUES (2, '%1', 'N', 'N', 'COMUM', 'S')").arg(operador));
        e.execute(QStringLiteral("INSERT INTO CCustoOperador (Operador, [Centro de Custo]) VALUES (2, '1')"));
    }

    void esperarRecusas(db::Connection &c)
    {
        // The shared checks try the refused writes. The read after them shows that SUPER is still
        // 'N' in the row, and that the operator can read the table he may not write.
        testdb::EsperarRecusas(c, operador);
        EXPECT_EQ(valor(c, QStringLiteral("SELECT \"SUPER\" FROM \"Loja\".\"OPERADOR\" WHERE \"Numero\" = 2")).toString(),
                  QStringLiteral("N"));
    }

    // Both connections must be on the operator's own login, or the writes prove nothing about his
    // rights. A refused statement throws and fails the test. The count at the end expects exactly
    // one DOCPAG row, so this can run once per test.
    void trabalhar(db::Connection &empresa, db::Connection &geral)
    {
        empresa.execute(QStringLiteral("INSERT INTO EVENTO (CONTAEV, DESCEVENTO) VALUES ('1.01.001', 'Aluguel')"));
        empresa.execute(QStringLiteral("UPDATE EVENTO SET DESCEVENTO = 'Aluguel da loja' WHERE CONTAEV = '1.01.001'"));
        geral.execute(QStringLiteral("INSERT INTO CADASTRO (NUMCAD, NOMECAD) VALUES (7, 'Fornecedor Ltda')"));
        empresa.execute(QStringLiteral("INSERT INTO DOCPAG (FORNECEDOR, HISTORICO) VALUES (7, 'Aluguel')"));
        empresa.execute(QStringLiteral("INSERT INTO [Opções] (Identificador) VALUES ('comum.janela')"));
        EXPECT_EQ(valor(empresa, QStringLiteral("SELECT count(*) FROM \"Loja\".\"DOCPAG\"")).toInt(), 1);
    }

    // The first column of the first row, or a null QVariant when there is no row, which toString()
    // turns into an empty text and toInt() into 0. The SQL goes to the server as it is, so callers
    // quote the names and give the schema.
    static QVariant valor(db::Connection &c, const QString &sql)
    {
        const db::Rowset r = c.session().queryNative(c, sql, {});
        return r.rows.empty() ? QVariant() : r.rows.front().front();
    }

    QString adm, operador, empresaSemLogin;
    // Owns every connection the test opened; clearing it closes them all.
    std::vector<std::unique_ptr<db::Connection>> abertas;
};

TEST_F(DireitosDosOperadoresNoServidor, UmOperadorComumNaoEscreveQuemPodeOQueMasFazOSeuTrabalho)
{
    criarOperador();
    db::Connection &empresa = conectar(QStringLiteral("Loja"), operador, kSenhaOperador);
    esperarRecusas(empresa);
    trabalhar(empresa, conectar(QStringLiteral("Comum"), operador, kSenhaOperador));

    // his first password marked replaced, his row only
    db::Dataset p;
    // The call passes no operator number, so the row to change has to come from the login of this
    // connection. Row 2 goes from the 'S' of criarOperador to 'N'.
    p.setConnection(&empresa);
    p.setProcedureName(QStringLiteral("SenhaDoOperadorTrocada"));
    p.execProc();
    EXPECT_EQ(valor(empresa, QStringLiteral("SELECT \"TrocarSenha\" FROM \"Loja\".\"OPERADOR\" WHERE \"Numero\" = 2")).toString(),
              QStringLiteral("N"));

    // the administrator still gives rights and changes another's password
    db::Connection &a = admEmpresa();
    a.execute(QStringLiteral("INSERT INTO PERMISS (Grupo, Sistema, Nome) VALUES ('COMUM', 'SF', 'CadastroGeralEdicao')"));
    a.execute(QStringLiteral("UPDATE OPERADOR SET LIMPGTO = 100 WHERE Numero = 2"));
    // The old password is NULL: the administrator changes another's login without knowing it.
    a.execute(QStringLiteral("EXEC sp_password NULL, 'Outra-Senha-2', '%1'").arg(operador));
    // PostgreSQL asks for the password only when a session opens, so the check needs new
    // connections. `empresa` and `a` may not be used after this line.
    abertas.clear();
    EXPECT_NO_THROW(conectar(QStringLiteral("Loja"), operador, QStringLiteral("Outra-Senha-2")));
    EXPECT_THROW(conectar(QStringLiteral("Loja"), operador, kSenhaOperador), db::Error);
}

TEST_F(DireitosDosOperadoresNoServidor, AClasseDeCadaTabelaDecideOQueOOperadorEscreve)
{
    criarOperador();
    // The two arguments may be evaluated in either order, and both add to `abertas`; that is
    // harmless because each reference points at the connection and not into the vector.
    testdb::EsperarAsClasses(conectar(QStringLiteral("Loja"), operador, kSenhaOperador), admEmpresa());
}

// The revision a database stood at before the one that gives the operators their rights; later
// revisions follow it.
int AntesDosDireitos(const std::vector<database::esquema::Revisao> &revisoes)
{
    // The index counts from zero and revisions from one, so the index of a revision is also the
    // number of the one before it. With the step in revisoes[4], which is revision 5, this gives
    // 4. The first match is taken.
    for (size_t i = 0; i < revisoes.size(); ++i)
        for (const database::esquema::Passo &p : revisoes[i])
            if (p.direitosDosOperadores)
                return int(i);
    // ADD_FAILURE because a function that returns a value cannot use the fatal ASSERT macros; the
    // test is marked failed and goes on with 0.
    ADD_FAILURE() << "no revision gives the operators their rights";
    return 0;
}

TEST_F(DireitosDosOperadoresNoServidor, UmaEmpresaDeAntesChegaAosMesmosDireitosPelaRevisao)
{
    // the company as the revision before this one left it: each user held the data of every
    // table of its own, and there was no role
    criarOperador();
    db::Connection &a = admEmpresa();
    // The one company connection changes both schemas, since each statement names its schema in
    // full.
    for (const QString &esquema : {QStringLiteral("Loja"), QStringLiteral("Comum")}) {
        const QString papel = database::PapelDosOperadores(a, esquema);
        a.executeNative(QStringLiteral("REVOKE \"%1\" FROM \"%2\"; GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA \"%3\" TO \"%2\"")
                            .arg(papel, operador, esquema));
        const auto &revisoes = esquema == u"Loja" ? database::esquema::RevisoesEmpresa() : database::esquema::RevisoesGeral();
        // Putting the counter back is what makes AplicarEsquema run the rights revision again. The
        // tables themselves keep their present shape.
        a.executeNative(QStringLiteral("UPDATE \"%1\".tessela_esquema SET revisao = %2").arg(esquema).arg(AntesDosDireitos(revisoes)));
    }
    {
        // Shows that the old state was really rebuilt: the operator can write OPERADOR here. If
        // this were refused already, the refusals after the revision would prove nothing. The
        // value written is the one the row had.
        db::Connection &antes = conectar(QStringLiteral("Loja"), operador, kSenhaOperador);
        antes.execute(QStringLiteral("UPDATE OPERADOR SET SUPER = 'N' WHERE Numero = 2"));
    }
    database::AplicarEsquema(a, TipoBanco::Empresa);
    database::AplicarEsquema(a, TipoBanco::Geral, QStringLiteral("Comum"));
    EXPECT_EQ(database::RevisaoDoEsquema(a), database::RevisaoMaisRecente(TipoBanco::Empresa));
    abertas.clear();
    db::Connection &depois = conectar(QStringLiteral("Loja"), operador, kSenhaOperador);
    esperarRecusas(depois);
    trabalhar(depois, conectar(QStringLiteral("Comum"), operador, kSenhaOperador));
    testdb::EsperarAsClasses(depois, admEmpresa());
}


// The server's own catalogue, table by table, in both schemas: each table has a class, and what
// the operators' role may write of it is what the class gives (a work table with columns of
// the administrators' only by the columns of its own).
TEST_F(DireitosDosOperadoresNoServidor, CadaTabelaDoCatalogoTemASuaClasseEOsDireitosDela)
{
    db::Connection &a = admEmpresa();
    const struct {
        const char *banco;
        TipoBanco tipo;
    } bancos[] = {{"Loja", TipoBanco::Empresa}, {"Comum", TipoBanco::Geral}};
    for (const auto &b : bancos) {
        SCOPED_TRACE(b.banco);
        const QString esquema = QString::fromUtf8(b.banco);
        const QString papel = database::PapelDosOperadores(a, esquema);
        // $1 is the schema and $2 the operators' role. has_table_privilege answers for the table
        // as a whole, so a grant on some columns gives false. The relkind filter keeps ordinary
        // and partitioned tables and leaves out views, indexes and sequences.
        const db::Rowset tabelas = a.session().queryNative(
            a, QStringLiteral("SELECT c.relname::text, pg_catalog.has_table_privilege($2, c.oid, 'SELECT'), "
                              "pg_catalog.has_table_privilege($2, c.oid, 'INSERT'), pg_catalog.has_table_privilege($2, c.oid, 'UPDATE'), "
                              "pg_catalog.has_table_privilege($2, c.oid, 'DELETE') FROM pg_catalog.pg_class c "
                              "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = $1 AND c.relkind IN ('r', 'p')"),
            {esquema, papel});
        // With an empty or nearly empty list the loop below would pass without checking anything.
        ASSERT_GT(tabelas.rows.size(), size_t(10));
        QStringList semClasse;
        for (const auto &linha : tabelas.rows) {
            const QString t = linha.value(0).toString();
            const bool ler = linha.value(1).toBool(), inserir = linha.value(2).toBool(), mudar = linha.value(3).toBool(),
                       apagar = linha.value(4).toBool();
            if (t == u"tessela_esquema") {
                EXPECT_FALSE(inserir || mudar || apagar) << "the revision counter";
                continue;
            }
            const std::optional<database::ClasseDaTabela> classe = database::ClasseDe(b.tipo, t);
            if (!classe) {
                // The names are gathered and reported together after the loop, so one run shows
                // every table that lacks a class.
                semClasse << t;
                continue;
            }
            bool colunas = false;
            for (const database::ClasseDeColuna &k : database::ClassesDasColunas(b.tipo))
                colunas = colunas || QString::fromUtf8(k.tabela).compare(t, Qt::CaseInsensitive) == 0;
            // A work table without restricted columns gives insert, update and delete all true.
            // With one, insert and update are granted by column and read as false here, while
            // delete stays true because PostgreSQL has no delete by column. A table of another
            // class gives false for all three, and reading is expected of each.
            const bool trabalho = *classe == database::ClasseDaTabela::Trabalho;
            EXPECT_TRUE(ler) << t.toStdString();
            EXPECT_EQ(inserir, trabalho && !colunas) << t.toStdString();
            EXPECT_EQ(mudar, trabalho && !colunas) << t.toStdString();
            EXPECT_EQ(apagar, trabalho) << t.toStdString();
        }
        EXPECT_TRUE(semClasse.isEmpty()) << "tabelas sem classe: " << semClasse.join(u' ').toStdString();
    }
}

// Every grant of the company's tables, columns and functions, as the catalogue holds them.
QStringList GrantsDoEsquema(db::Connection &c, const QString &esquema)
{
    // A null relacl or proacl means the default rights and is written as an empty text, while
    // columns without a grant of their own are left out. ORDER BY 1 gives a fixed order, so two of
    // these lists can be compared directly.
    const db::Rowset r = c.session().queryNative(
        c, QStringLiteral("SELECT c.relname || ' ' || coalesce(c.relacl::text, '') FROM pg_catalog.pg_class c "
                          "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = $1 "
                          "UNION ALL SELECT c.relname || '.' || a.attname || ' ' || a.attacl::text FROM pg_catalog.pg_attribute a "
                          "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                          "WHERE n.nspname = $1 AND a.attacl IS NOT NULL "
                          "UNION ALL SELECT p.proname || ' ' || coalesce(p.proacl::text, '') FROM pg_catalog.pg_proc p "
                          "JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = $1 ORDER BY 1"),
        {esquema});
    QStringList out;
    for (const auto &linha : r.rows)
        out << linha.value(0).toString();
    return out;
}

// The rewrite of the grants stopped half-way (the server refusing one of its statements)
// leaves every grant as it was and the revision where it stood: the revision is one
// transaction, and the change log the run had taken away comes back. The next run then makes
// it whole.
TEST_F(DireitosDosOperadoresNoServidor, ARevisaoDosDireitosQueFalhaNoMeioDeixaOsDireitosComoEstavam)
{
    criarOperador();
    db::Connection &a = admEmpresa();
    const auto &revisoes = database::esquema::RevisoesEmpresa();
    int ultima = 0;
    for (size_t i = 0; i < revisoes.size(); ++i)
        for (const database::esquema::Passo &p : revisoes[i])
            if (p.direitosDosOperadores)
                ultima = int(i);
    // the company as before that revision: its operators wrote every table
    const QString papel = database::PapelDosOperadores(a, QStringLiteral("Loja"));
    a.executeNative(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA \"Loja\" TO \"%1\"; "
                                   "UPDATE \"Loja\".tessela_esquema SET revisao = %2")
                        .arg(papel).arg(ultima));
    // Taken after the broad grant above, as this is the state the failed run must give back.
    const QStringList antes = GrantsDoEsquema(a, QStringLiteral("Loja"));
    {
        // the server refuses the rewrite's twentieth grant or revoke
        db::Connection dono(QStringLiteral("dono"));
        // The fixture's own user makes the trigger, since PostgreSQL lets only a superuser create
        // an event trigger.
        dono.setConnectionString(cs(QStringLiteral("public"), user, password));
        dono.open();
        // Each GRANT or REVOKE draws a number when it ends: 1 to 19 pass and 20 raises, which
        // aborts the transaction around it. SECURITY DEFINER lets the trigger use the sequence
        // when the administrator's login fires it, though that login was given no right to it.
        dono.executeNative(QStringLiteral(
            "CREATE SEQUENCE public.tessela_falha; "
            "CREATE FUNCTION public.tessela_falha() RETURNS event_trigger LANGUAGE plpgsql SECURITY DEFINER AS $f$ BEGIN "
            "IF nextval('public.tessela_falha') = 20 THEN RAISE EXCEPTION 'falha no meio dos direitos'; END IF; END $f$; "
            "CREATE EVENT TRIGGER tessela_falha ON ddl_command_end WHEN TAG IN ('GRANT', 'REVOKE') "
            "EXECUTE FUNCTION public.tessela_falha()"));
        try {
            database::AplicarEsquema(a, TipoBanco::Empresa);
            ADD_FAILURE() << "the rewrite did not fail";
        } catch (const db::Error &e) {
            // The text is checked so that a failure from some other cause does not count as the
            // one provoked.
            EXPECT_TRUE(e.message().contains(QStringLiteral("falha no meio dos direitos"))) << e.message().toStdString();
        }
        // The trigger goes first because it depends on the function, and all three go before the
        // next run, which has to succeed.
        dono.executeNative(QStringLiteral("DROP EVENT TRIGGER tessela_falha; DROP FUNCTION public.tessela_falha(); "
                                          "DROP SEQUENCE public.tessela_falha"));
    }
    EXPECT_EQ(database::RevisaoDoEsquema(a), ultima);
    EXPECT_EQ(GrantsDoEsquema(a, QStringLiteral("Loja")), antes);

    database::AplicarEsquema(a, TipoBanco::Empresa);
    EXPECT_EQ(database::RevisaoDoEsquema(a), database::RevisaoMaisRecente(TipoBanco::Empresa));
    // The finished rewrite must differ from the starting grants; otherwise the equality after the
    // failed run would say nothing.
    EXPECT_NE(GrantsDoEsquema(a, QStringLiteral("Loja")), antes);
    abertas.clear();
    testdb::EsperarAsClasses(conectar(QStringLiteral("Loja"), operador, kSenhaOperador), admEmpresa());
}

}
