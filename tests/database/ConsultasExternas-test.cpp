// FBuscaCNPJ and FConsulta_CEP as the registration window calls them, on the operator's own
// connection: the columns it reads, the rows of a registered source, none without one.
#include "platform/db/SqliteProvider.h"
#include "database/BancoDeTeste.h"

#include "database/Procedimentos.h"
#include "database/procedures/ConsultasExternas.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/SqliteServer.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new server with an ordinary operator, "maria", beside the administrator, and
// the functions are called on her connection.
class ConsultasExternas : public ::testing::Test {
protected:
    // Runs once, before the first fixture is built, so the provider and the procedures are
    // registered before a connection opens.
    static void SetUpTestSuite()
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
    }
    void SetUp() override
    {
        // Set up in dependency order: the login on the server, then a user for it in each
        // database, then that user's role. The connection is opened only after all of this.
        db::sqlite::Server servidor(banco.pasta());
        servidor.addLogin(QStringLiteral("maria"), QStringLiteral("s3nha-da-Maria"));
        servidor.addUser(testdb::kEmpresa, QStringLiteral("maria"), QStringLiteral("maria"));
        servidor.addRoleMember(testdb::kEmpresa, QStringLiteral("Operadores"), QStringLiteral("maria"));
        servidor.addUser(testdb::kGeral, QStringLiteral("maria"), QStringLiteral("maria"));
        servidor.addRoleMember(testdb::kGeral, QStringLiteral("Operadores"), QStringLiteral("maria"));
        operador.setConnectionString(testdb::conexao(banco.pasta(), testdb::kEmpresa, QStringLiteral("maria"),
                                                     QStringLiteral("s3nha-da-Maria")));
        operador.open();
    }
    void TearDown() override
    {
        // The sources are lambdas that hold references to locals of the test body. They must be
        // cleared once it ends, or a later call would reach variables that no longer exist.
        database::DefinirFonteDeCNPJ({});
        database::DefinirFonteDeCEP({});
    }

    // Opens the statement with its one parameter, as the window's dataset does.
    void abrir(db::Dataset &d, const QString &sql, const QString &parametro, const QString &valor)
    {
        // The parameter exists only once the SQL is set, so setSql comes before paramByName. A
        // dataset used again must be closed by the caller first.
        d.setConnection(&operador);
        d.setSql(sql);
        d.paramByName(parametro).setType(db::FieldType::String);
        d.paramByName(parametro).setValue(valor);
        d.open();
    }

    // Declared before the connection so that it is destroyed after it: the operator's connection
    // ends while the server folder still has its owner.
    testdb::BancoDeTeste banco;
    // This name is what the source reads back through name(), and the CNPJ test checks it.
    db::Connection operador{QStringLiteral("Empresa")};
};

TEST_F(ConsultasExternas, CNPJDaFonteRegistradaNaConexaoDoOperador)
{
    // Filled by the source when the query runs, to show which number it was asked for and on whose
    // connection.
    QString pedido, login, conexao;
    database::DefinirFonteDeCNPJ([&](const QString &cnpj, const db::Connection *c) -> std::optional<database::DadosDoCNPJ> {
        pedido = cnpj;
        login = c ? c->login() : QString();
        conexao = c ? c->name() : QString();
        // Answering nullopt is how a source says that it does not know the number; the query then
        // has no row.
        if (cnpj != u"11222333000181")
            return std::nullopt;
        database::DadosDoCNPJ d;
        d.NOMECAD = QStringLiteral("Comércio de Peças Exemplo Ltda");
        d.IDENT = QStringLiteral("Peças Exemplo");
        // Longer than the 45 characters of its column, as the NUMERO below is one longer than its
        // 6, to exercise the cut to the column's width. COMPLEMENTO, BAIRRO and FAX are left
        // unset.
        d.ENDERECO = QStringLiteral("Rua das Flores, um nome de rua comprido demais para a coluna");
        d.NUMERO = QStringLiteral("1234567");
        d.CIDADE = QStringLiteral("BELO HORIZONTE");
        d.ESTADO = QStringLiteral("MG");
        d.CEP = QStringLiteral("30110001");
        d.ABERTURA = QDate(2001, 5, 17);
        d.CGCCPF = cnpj;
        d.EMAIL = QStringLiteral("contato@exemplo.com.br");
        d.TELEFONE = QStringLiteral("3133334444");
        return d;
    });
    db::Dataset d;
    abrir(d, QStringLiteral("select * from dbo.FBuscaCNPJ( :CNPJ )"), QStringLiteral("CNPJ"), QStringLiteral("11222333000181"));
    EXPECT_EQ(pedido, QStringLiteral("11222333000181"));
    EXPECT_EQ(login, QStringLiteral("maria"));
    EXPECT_EQ(conexao, QStringLiteral("Empresa"));

    struct Coluna {
        const char *nome;
        int largura;
    };
    // The columns in the order the function must return them. A width of 0 means that the size is
    // not checked, as for the date in ABERTURA.
    const Coluna colunas[] = {{"NOMECAD", 100}, {"IDENT", 30}, {"ENDERECO", 45}, {"NUMERO", 6}, {"COMPLEMENTO", 22},
                              {"BAIRRO", 30}, {"CIDADE", 30}, {"ESTADO", 2}, {"CEP", 8}, {"ABERTURA", 0},
                              {"CGCCPF", 14}, {"EMAIL", 100}, {"TELEFONE", 20}, {"FAX", 20}};
    ASSERT_EQ(d.fieldCount(), int(std::size(colunas)));
    for (int i = 0; i < d.fieldCount(); ++i) {
        SCOPED_TRACE(colunas[i].nome);
        EXPECT_EQ(d.field(i).fieldName(), QString::fromLatin1(colunas[i].nome));
        if (colunas[i].largura) {
            EXPECT_EQ(d.field(i).size(), colunas[i].largura);
        }
    }
    ASSERT_FALSE(d.isEmpty());
    EXPECT_EQ(d.fieldByName(QStringLiteral("NOMECAD")).asString(), QStringLiteral("Comércio de Peças Exemplo Ltda"));
    // The text is cut to the width and not refused: the street ends at 45 characters, and
    // "1234567" is read as "123456".
    EXPECT_EQ(d.fieldByName(QStringLiteral("ENDERECO")).asString().size(), 45);
    EXPECT_EQ(d.fieldByName(QStringLiteral("NUMERO")).asString(), QStringLiteral("123456"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("ABERTURA")).asDateTime().date(), QDate(2001, 5, 17));
    // Fields the source left unset arrive as null, not as empty texts.
    EXPECT_TRUE(d.fieldByName(QStringLiteral("COMPLEMENTO")).isNull());
    EXPECT_TRUE(d.fieldByName(QStringLiteral("FAX")).isNull());
    d.close();

    // a number the source does not know, and no source at all: no row
    abrir(d, QStringLiteral("select * from dbo.FBuscaCNPJ( :CNPJ )"), QStringLiteral("CNPJ"), QStringLiteral("99888777000166"));
    EXPECT_TRUE(d.isEmpty());
    d.close();
    // An empty function takes the source away again.
    database::DefinirFonteDeCNPJ({});
    abrir(d, QStringLiteral("select * from dbo.FBuscaCNPJ( :CNPJ )"), QStringLiteral("CNPJ"), QStringLiteral("11222333000181"));
    EXPECT_TRUE(d.isEmpty());
    // Even without a source the result keeps its 14 columns, so code that looks fields up by name
    // still finds them.
    EXPECT_EQ(d.fieldCount(), int(std::size(colunas)));
}

// Same contract as for the CNPJ: the source sees the operator's connection, and a code it does not
// know gives no row.
TEST_F(ConsultasExternas, CEPDaFonteRegistrada)
{
    QString login;
    database::DefinirFonteDeCEP([&](const QString &cep, const db::Connection *c) -> std::optional<database::DadosDoCEP> {
        login = c ? c->login() : QString();
        if (cep != u"30110001")
            return std::nullopt;
        // The values follow the order of the struct's members, which here is also the order of the
        // columns: the empty QString is unidade and must arrive as null.
        return database::DadosDoCEP{QStringLiteral("30110-001"), QStringLiteral("Avenida Afonso Pena"), QStringLiteral("Centro"),
                                    QStringLiteral("Belo Horizonte"), QStringLiteral("MG"), QString(), QStringLiteral("3106200")};
    });
    db::Dataset d;
    abrir(d, QStringLiteral("select * from dbo.FConsulta_CEP( :CEP )"), QStringLiteral("CEP"), QStringLiteral("30110001"));
    EXPECT_EQ(login, QStringLiteral("maria"));
    const QStringList nomes{QStringLiteral("cep"), QStringLiteral("logradouro"), QStringLiteral("bairro"), QStringLiteral("cidade"),
                            QStringLiteral("uf"), QStringLiteral("unidade"), QStringLiteral("codigoIbge")};
    // Runs parallel to nomes, one width for each column, so the two lists must change together.
    const int larguras[] = {10, 100, 100, 100, 2, 100, 10};
    ASSERT_EQ(d.fieldCount(), nomes.size());
    for (int i = 0; i < d.fieldCount(); ++i) {
        EXPECT_EQ(d.field(i).fieldName(), nomes[i]);
        EXPECT_EQ(d.field(i).size(), larguras[i]) << nomes[i].toStdString();
    }
    ASSERT_FALSE(d.isEmpty());
    EXPECT_EQ(d.fieldByName(QStringLiteral("logradouro")).asString(), QStringLiteral("Avenida Afonso Pena"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("codigoIbge")).asString(), QStringLiteral("3106200"));
    EXPECT_TRUE(d.fieldByName(QStringLiteral("unidade")).isNull());
    d.close();
    // The source is still registered here; the lack of a row comes from its nullopt for a code
    // other than 30110001.
    abrir(d, QStringLiteral("select * from dbo.FConsulta_CEP( :CEP )"), QStringLiteral("CEP"), QStringLiteral("01001000"));
    EXPECT_TRUE(d.isEmpty());
}

}
