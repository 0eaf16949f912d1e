// An aggregated field becomes a real column of its user table: its type from the field's letter,
// size and decimals, added or changed as the catalogue finds it, inside the caller's
// transaction; its foreign key to another user table; and the refusals that come before any
// statement reaches the server.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "support/ModuloConectado.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Catalog.h"
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"
#include "platform/db/Error.h"

#include <memory>

namespace {

// Drives the aggregated-field engine against a connected test database and then reads the result
// back from the database itself. A save goes through Atualizar: Campo writes the CampoAgr row and
// returns it as an open dataset, which AtualizarColunaFisica turns into a column on the Empresa
// connection. The outcome comes back in three forms: an empty string for success, a text for a
// warning, and an EErro for a refusal, which Recusa turns into text. Declarado, Valor and Nativo
// then look at the column, the data and the engine's own records. Tables and TabAgr rows must
// exist before a save, so SetUp makes them for the fixture's tests.
class ColunaFisica : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the statements below run on connections reached
        // through ModuloDados.
        ModuloConectado::SetUp();
        // User tables as the customisation keeps them: an entity of TabAgr and its table.
        Criar(QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (1, 'Frente', 'idFrente');"
                             "INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (2, 'Equipe', 'idEquipe');"
                             "INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (3, 'Fantasma', 'idFantasma');"));
        // Frente and Equipe get real tables while Fantasma stays a bare TabAgr row; the warning
        // test depends on that gap. The identity keys start at 1, so the first team inserted is
        // idEquipe 1.
        Executar(QStringLiteral("create table Frente (idFrente integer identity primary key, Nome nvarchar(30) null)"));
        Executar(QStringLiteral("create table Equipe (idEquipe integer identity primary key, Nome nvarchar(30) null)"));
    }

    static void Executar(const QString &tsql) { ModuloDados->Empresa.execute(tsql); }
    static QString Valor(const QString &tsql)
    {
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(tsql);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    }
    static QString Declarado(const QString &tabela, const QString &coluna)
    {
        for (const db::ColumnInfo &c : ModuloDados->Empresa.catalog().columns(tabela))
            if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
                return c.declaredType + (c.nullable ? QString() : QStringLiteral(" NOT NULL"));
        return QStringLiteral("<none>");
    }
    // The CampoAgr row, made or changed, as the field editor holds it when it saves.
    static std::unique_ptr<db::Dataset> Campo(const QString &tabela, const QString &nome, const QString &tipo, int tamanho,
                                              int decimais, const QString &relacionada = {}, const QString &estrangeira = {})
    {
        // An empty relation is written as the bare word null and any other as quoted text, so a
        // field without a relation holds SQL null instead of an empty string.
        const QString rel = relacionada.isEmpty() ? QStringLiteral("null") : u'\'' + relacionada + u'\'';
        const QString est = estrangeira.isEmpty() ? QStringLiteral("null") : u'\'' + estrangeira + u'\'';
        // The old row is deleted first, so saving Cor at 10 and later at 40 leaves one row holding
        // 40. The arg calls fill the lowest markers still open: the three texts take %1 to %3, the
        // numbers take %4 and %5, and the last pair takes %6 and %7. Reordering the calls would
        // put values in the wrong columns.
        Criar(QStringLiteral("DELETE FROM CampoAgr WHERE Tabela = '%1' AND Nome = '%2';"
                             "INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais, TabelaRelacionada, ChaveEstrangeira) "
                             "VALUES ('%1', '%2', '%3', %4, %5, %6, %7);")
                  .arg(tabela, nome, tipo)
                  .arg(tamanho)
                  .arg(decimais)
                  .arg(rel, est));
        // The caller owns the dataset and receives it open on the row just written. It has to
        // outlive the call that reads it, which is why Atualizar keeps it in a local.
        auto q = std::make_unique<db::Dataset>(QStringLiteral("qryCampoAgr"));
        q->setConnection(&ModuloDados->EmpresaAdm);
        q->setSql(QStringLiteral("select * from CampoAgr where Tabela = :tabela and Nome = :nome"));
        q->paramByName(QStringLiteral("tabela")).setValue(tabela);
        q->paramByName(QStringLiteral("nome")).setValue(nome);
        q->open();
        return q;
    }
    // Saves the field and applies it in one step, passing on the engine's warning text or letting
    // its EErro through. No transaction is opened here, so a test can put its own around the call.
    static QString Atualizar(const QString &tabela, const QString &nome, const QString &tipo, int tamanho, int decimais,
                             const QString &relacionada = {}, const QString &estrangeira = {})
    {
        auto campo = Campo(tabela, nome, tipo, tamanho, decimais, relacionada, estrangeira);
        return TLibCamposAgregados::AtualizarColunaFisica(*campo);
    }
    // The defaults describe a valid text field of size 10, so when a test changes just the table
    // or the name, the refusal can be put down to that value.
    static QString Recusa(const QString &tabela, const QString &nome, const QString &tipo = QStringLiteral("C"), int tamanho = 10)
    {
        try {
            Atualizar(tabela, nome, tipo, tamanho, 0);
        } catch (const EErro &e) {
            // An EErro is the one outcome accepted as a refusal; another kind of exception leaves
            // this helper and fails the test.
            return QString::fromUtf8(e.what());
        }
        // Reached when the save went through. The test is marked as failed but goes on, and the
        // empty text returned also fails the checks on the message.
        ADD_FAILURE() << "not refused: " << tabela.toStdString() << '.' << nome.toStdString();
        return {};
    }
    // Counts the foreign keys whose parent is Frente, whatever their names, so a second key left
    // beside the expected one would show up.
    static QString ChavesDaFrente()
    {
        return Valor(QStringLiteral("select count(*) from sysobjects where parent_obj = object_id('Frente') and xtype = 'F'"));
    }
    // What the engine keeps of the table and of what hangs on it.
    static QString Nativo(const QString &sql)
    {
        QStringList linhas;
        // Sends the text as the engine's own SQL, which lets a test read sqlite_master directly.
        // The first value of each row is kept, one row per line.
        for (const QVariantList &r : ModuloDados->Empresa.session().queryNative(ModuloDados->Empresa, sql).rows)
            linhas << r.value(0).toString();
        return linhas.join(u'\n');
    }
    // The stored create statement works as a fingerprint of the table: an added or retyped column
    // changes it, and a dropped table leaves it empty.
    static QString TextoDaFrente() { return Nativo(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Frente'")); }
};

TEST(TipoDaColunaFisica, PelaLetraTamanhoEDecimais)
{
    struct Caso {
        const char *tipo;
        int tamanho, decimais;
        // The column type expected; an empty text means that the field gets no physical column.
        const char *coluna;
    } casos[] = {
        {"C", 10, 0, "NVARCHAR(10)"},   {"C", 4000, 0, "NVARCHAR(4000)"}, {"C", 4001, 0, "NVARCHAR(MAX)"},
        {"T", 0, 0, "NVARCHAR(MAX)"},   {"N", 15, 2, "DEC(15,2)"},        {"N", 15, 0, "INT"},
        {"I", 5, 2, "INT"},             {"D", 0, 0, "DATETIME"},          {"B", 0, 0, "VARBINARY(MAX)"},
        {"c", 20, 0, "NVARCHAR(20)"},   {"S", 0, 0, ""},                  {"X", 10, 0, ""},
        {"", 10, 0, ""},                {"C", 0, 0, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TLibCamposAgregados::TipoDaColunaFisica(QString::fromUtf8(c.tipo), c.tamanho, c.decimais), QString::fromUtf8(c.coluna))
            << c.tipo << ' ' << c.tamanho << ',' << c.decimais;
}

// Takes Cor down both paths of the engine: absent, so the column is added, then present, so its
// type is changed. Valor is the neighbour that has to come through the change untouched.
TEST_F(ColunaFisica, CorEValorGanhamSuasColunasEAlargarCorMantemAsLinhasNaTransacaoDoChamador)
{
    EXPECT_EQ(Atualizar(QStringLiteral("Frente"), QStringLiteral("Cor"), QStringLiteral("C"), 10, 0), QString());
    EXPECT_EQ(Atualizar(QStringLiteral("Frente"), QStringLiteral("Valor"), QStringLiteral("N"), 15, 2), QString());
    EXPECT_EQ(Declarado(QStringLiteral("Frente"), QStringLiteral("Cor")), QStringLiteral("NVARCHAR(10)"));
    EXPECT_EQ(Declarado(QStringLiteral("Frente"), QStringLiteral("Valor")), QStringLiteral("DEC(15,2)"));
    // The index, the view and the row are put in place before the widening because they are what a
    // change of column type could lose. The last checks of the test look for all three.
    Executar(QStringLiteral("create index FrenteCor on Frente (Cor)"));
    Executar(QStringLiteral("create view vFrente as select Nome, Cor, Valor from Frente"));
    Executar(QStringLiteral("insert Frente (Nome, Cor, Valor) values ('Casa', 'A', 10.5)"));

    // Saved again, wider: the column exists, so its type is changed, inside the caller's work.
    ModuloDados->Empresa.beginTransaction();
    // The transaction belongs to the test. Had the engine committed by itself, the rollback below
    // would have nothing to undo and the size would stay at 40 instead of returning to 10.
    EXPECT_EQ(Atualizar(QStringLiteral("Frente"), QStringLiteral("Cor"), QStringLiteral("C"), 40, 0), QString());
    // Read before the rollback, on the connection that made the change, so the wider type is seen
    // while still uncommitted.
    EXPECT_EQ(Declarado(QStringLiteral("Frente"), QStringLiteral("Cor")), QStringLiteral("NVARCHAR(40)"));
    ModuloDados->Empresa.rollback();
    EXPECT_EQ(Declarado(QStringLiteral("Frente"), QStringLiteral("Cor")), QStringLiteral("NVARCHAR(10)")) << "undone with the transaction";

    // The rollback put Cor back at 10, so the widening is done again and this time committed, to
    // check what remains for good.
    ModuloDados->Empresa.beginTransaction();
    Atualizar(QStringLiteral("Frente"), QStringLiteral("Cor"), QStringLiteral("C"), 40, 0);
    ModuloDados->Empresa.commit();
    EXPECT_EQ(Declarado(QStringLiteral("Frente"), QStringLiteral("Cor")), QStringLiteral("NVARCHAR(40)"));
    EXPECT_EQ(Declarado(QStringLiteral("Frente"), QStringLiteral("Valor")), QStringLiteral("DEC(15,2)"));
    // Reading through the view shows that it still resolves both columns. The 10.5 inserted comes
    // out as 10.50 because DEC(15,2) keeps two decimals, so this also catches a changed type on
    // Valor.
    EXPECT_EQ(Valor(QStringLiteral("select Cor + '/' + cast(Valor as nvarchar(20)) from vFrente where Nome = 'Casa'")), QStringLiteral("A/10.50"));
    // Counts one index and one view; losing either would give 1.
    EXPECT_EQ(Nativo(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('FrenteCor', 'vFrente')")), QStringLiteral("2"));
}

TEST_F(ColunaFisica, RecusasAntesDeQualquerComando)
{
    // Taken before the first refusal and compared at the end, so one comparison covers the
    // attempts aimed at Frente.
    const QString antes = TextoDaFrente();
    // The message has to name the table and say that it belongs to the general database, so this
    // reason can be told from the other refusals.
    const QString pais = Recusa(QStringLiteral("País"), QStringLiteral("Cor"));
    EXPECT_TRUE(pais.contains(QStringLiteral("'País'")) && pais.contains(QStringLiteral("banco de dados geral"))) << pais.toStdString();
    // These tables are refused by name. The catalogue is asked as well, since a message alone
    // would not prove that no column was added.
    for (const char *protegida : {"CampoAgr", "TabAgr", "OPERADOR", "Opções"}) {
        const QString texto = Recusa(QString::fromUtf8(protegida), QStringLiteral("Cor"));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(protegida))) << texto.toStdString();
        EXPECT_EQ(Declarado(QString::fromUtf8(protegida), QStringLiteral("Cor")), QStringLiteral("<none>"));
    }
    // Names that are not plain never reach the statement text.
    Recusa(QStringLiteral("Frente"), QStringLiteral("Cor] int; drop table Frente; --"));
    // Here the table and the name are both acceptable and the letter X is at fault: it has no
    // column type, as the type table above shows.
    Recusa(QStringLiteral("Frente"), QStringLiteral("Cor"), QStringLiteral("X"));
    // The definition is unchanged after both attempts, so Frente was neither dropped nor given a
    // column.
    EXPECT_EQ(TextoDaFrente(), antes);
}

TEST_F(ColunaFisica, ChaveEstrangeiraParaOutraTabelaDeUsuario)
{
    // The key is looked up by its fixed name, which is built with a prefix. In this test the field
    // and the related table are both called Equipe, so the last part of the name matches either.
    const QString achada = QStringLiteral("select object_id('RlctoDeCpAgr_Frente_Equipe')");
    // This row becomes idEquipe 1, the one team that exists. The values 98 and 99 used below
    // therefore point to nothing.
    Executar(QStringLiteral("insert Equipe (Nome) values ('Ana')"));
    // Saved without a relation first: the column appears with no key on it, which is what lets the
    // orphan 99 be inserted.
    Atualizar(QStringLiteral("Frente"), QStringLiteral("Equipe"), QStringLiteral("I"), 10, 0);
    EXPECT_EQ(Valor(achada), QStringLiteral("<null>"));
    Executar(QStringLiteral("insert Frente (Nome, Equipe) values ('Órfã', 99)"));

    // Made unchecked: the old orphan stays, a new one is refused.
    EXPECT_EQ(Atualizar(QStringLiteral("Frente"), QStringLiteral("Equipe"), QStringLiteral("I"), 10, 0, QStringLiteral("Equipe"),
                        QStringLiteral("idEquipe")),
              QString());
    // The null read before the relation was saved has become a real object id, and xtype F shows
    // that the object is a foreign key.
    EXPECT_NE(Valor(achada), QStringLiteral("<null>"));
    EXPECT_EQ(Valor(QStringLiteral("select xtype from sysobjects where id = object_id('RlctoDeCpAgr_Frente_Equipe')")), QStringLiteral("F"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Frente where Equipe = 99")), QStringLiteral("1"));
    // A broad exception type is expected because the point is that the engine refuses the row,
    // whatever class the error has.
    EXPECT_THROW(Executar(QStringLiteral("insert Frente (Nome, Equipe) values ('Nova', 98)")), std::exception);
    // The same insert with an existing team goes through, so the failure above came from the key
    // and not from the statement.
    Executar(QStringLiteral("insert Frente (Nome, Equipe) values ('Boa', 1)"));

    // Saved again with the relation: the key is made anew, still one.
    Atualizar(QStringLiteral("Frente"), QStringLiteral("Equipe"), QStringLiteral("I"), 10, 0, QStringLiteral("Equipe"), QStringLiteral("idEquipe"));
    // Counted over the whole table: 2 here would mean that the earlier key was left in place
    // beside the new one.
    EXPECT_EQ(ChavesDaFrente(), QStringLiteral("1"));

    // The relation cleared: the key is dropped and none is made.
    Atualizar(QStringLiteral("Frente"), QStringLiteral("Equipe"), QStringLiteral("I"), 10, 0);
    // Saving with an empty relation is how a key is removed. The lookup by name and the count over
    // the table must agree that nothing is left.
    EXPECT_EQ(Valor(achada), QStringLiteral("<null>"));
    EXPECT_EQ(ChavesDaFrente(), QStringLiteral("0"));
    // The value 98 was refused while the key stood; accepting it now shows that the constraint is
    // gone from the engine too.
    Executar(QStringLiteral("insert Frente (Nome, Equipe) values ('Livre', 98)"));
}

TEST_F(ColunaFisica, TabelaDoDicionarioNaoGanhaChaveEUmaChaveQueFalhaEhAviso)
{
    // LOCAL has no TabAgr row, so the relation stays a matter of the field's definition. The
    // column is made, no key is attempted, and the empty result shows that this is not reported as
    // a warning.
    EXPECT_EQ(Atualizar(QStringLiteral("Frente"), QStringLiteral("LocalDaFrente"), QStringLiteral("C"), 3, 0, QStringLiteral("LOCAL"),
                        QStringLiteral("LOCAL")),
              QString());
    EXPECT_EQ(Declarado(QStringLiteral("Frente"), QStringLiteral("LocalDaFrente")), QStringLiteral("NVARCHAR(3)"));
    EXPECT_EQ(ChavesDaFrente(), QStringLiteral("0"));

    // An entity whose table is not there: the column stays, the key comes back as a warning.
    const QString aviso = Atualizar(QStringLiteral("Frente"), QStringLiteral("Fantasma"), QStringLiteral("I"), 10, 0,
                                    QStringLiteral("Fantasma"), QStringLiteral("idFantasma"));
    // Unlike LOCAL, Fantasma is registered as an entity, so a key is attempted and fails for want
    // of the table. The failure is returned as text naming the table and is not thrown.
    EXPECT_TRUE(aviso.contains(QStringLiteral("'Fantasma'"))) << aviso.toStdString();
    // A failed key does not undo the column: the field stays usable as a plain INT.
    EXPECT_EQ(Declarado(QStringLiteral("Frente"), QStringLiteral("Fantasma")), QStringLiteral("INT"));
    EXPECT_EQ(Valor(QStringLiteral("select object_id('RlctoDeCpAgr_Frente_Fantasma')")), QStringLiteral("<null>"));
}

TEST_F(ColunaFisica, OperadorComumNaoAlteraAEstrutura)
{
    // Taken before the change of user, so it shows the table as the first connection left it.
    const QString antes = TextoDaFrente();
    ConectarComo(QStringLiteral("operador"), QStringLiteral("Op3r@dor!"));
    // Stops the test if this user counts as an administrator, since the refusal below would then
    // prove nothing.
    ASSERT_FALSE(LoginAdministrador(ModuloDados->UsuarioOperador));
    // Cor as C 10 on Frente is the same save that succeeds in the widening test, so the user is
    // the one thing that can cause this refusal.
    const QString texto = Recusa(QStringLiteral("Frente"), QStringLiteral("Cor"));
    EXPECT_TRUE(texto.contains(QStringLiteral("administrador"))) << texto.toStdString();
    EXPECT_EQ(TextoDaFrente(), antes);
    EXPECT_EQ(Declarado(QStringLiteral("Frente"), QStringLiteral("Cor")), QStringLiteral("<none>"));
}

}

namespace {

// A field's definition by where it is known.
TEST_F(ColunaFisica, DefinicaoDoCampoPelaOrigem)
{
    // Cor is inserted after Valor but has Ordem 1. The definition expected for the key IDFRENTE
    // names Cor in DescEstrangeira, so the order of insertion does not decide which field
    // describes a row.
    Criar(QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, CHAVE, ITEM_DE, ITEM_CHAVE, ITEM_MODO) "
                         "VALUES (4, 'FrenteItem', 'idFrenteItem', 'Frente', 'fkFrente', '1-n');"
                         "INSERT INTO CampoAgr (Tabela, Nome, Titulo, [Descrição], Tipo, Tamanho, Decimais, Ordem, ValoresAssumidos) "
                         "VALUES ('Frente', 'Valor', 'Valor', 'Valor da frente', 'N', 15, 2, 2, null);"
                         "INSERT INTO CampoAgr (Tabela, Nome, Titulo, [Descrição], Tipo, Tamanho, Decimais, Ordem, ValoresAssumidos, [Máscara]) "
                         "VALUES ('Frente', 'Cor', 'Cor', 'Cor da frente', 'C', 10, 0, 1, 'A,B,C', 'XX');"
                         "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais) VALUES ('LOCAL', 'DESCLOC', 'Nome', 'C', 60, 0);"));
    // The bar separates the lines because commas occur inside values such as A,B,C. Whole lists
    // are compared, so the order of the lines counts as well as their content.
    const auto linhas = [](const char *t) { return QString::fromUtf8(t).split(u'|'); };
    // Modo tells where a definition came from: Agregado for a CampoAgr row on a user table,
    // Modificado for a CampoAgr row over a dictionary field, DicDados for the dictionary alone,
    // and Chave or ChaveEstrangeira for columns known through TabAgr. The lines present differ
    // with the origin; DicDados, for example, has Item and no LookupQuery.
    struct Caso {
        const char *tabela, *campo, *definicao;
    } casos[] = {
        {"Frente", "Cor",
         "Nome=Cor|Titulo=Cor|Descricao=Cor da frente|Tipo=C|Tamanho=10|Decimais=0|ValoresAssumidos=A,B,C|TabelaRelacionada=|"
         "ChaveEstrangeira=|DescEstrangeira=|LookupQuery=|LookupQueryAuxiliar=|Mascara=XX|Modo=Agregado"},
        {"LOCAL", "DESCLOC",
         "Nome=DESCLOC|Titulo=Nome|Descricao=|Tipo=C|Tamanho=60|Decimais=0|ValoresAssumidos=|TabelaRelacionada=|"
         "ChaveEstrangeira=|DescEstrangeira=|LookupQuery=|LookupQueryAuxiliar=|Mascara=|Modo=Modificado"},
        {"LOCAL", "LOCAL",
         "Nome=LOCAL|Titulo=Código|Descricao=Código|Tipo=C|Tamanho=3|Decimais=0|ValoresAssumidos=|TabelaRelacionada=|"
         "ChaveEstrangeira=|DescEstrangeira=|Mascara=|Item=|Chave=S|Modo=DicDados"},
        {"LOCAL", "CONTACC",
         "Nome=CONTACC|Titulo=Centro de Custo|Descricao=Centro de Custo|Tipo=C|Tamanho=20|Decimais=0|ValoresAssumidos=|"
         "TabelaRelacionada=LCBA9|ChaveEstrangeira=CONTACC|DescEstrangeira=A09_DESCST|Mascara=|Item=|Modo=DicDados"},
        {"PEMPRESA", "Taxa",
         "Nome=Taxa|Titulo=Taxa padrão|Descricao=Taxa padrão|Tipo=N|Tamanho=15|Decimais=4|ValoresAssumidos=|TabelaRelacionada=|"
         "ChaveEstrangeira=|DescEstrangeira=|Mascara=|Item=|Modo=DicDados"},
        {"Frente", "IDFRENTE",
         "Nome=IDFRENTE|Tipo=S|Chave=S|Modo=Chave|TabelaRelacionada=Frente|ChaveEstrangeira=IDFRENTE|DescEstrangeira=Cor"},
        {"FrenteItem", "fkFrente", "Nome=fkFrente|Tipo=I|Item=1-n|Modo=ChaveEstrangeira"},
    };
    TLibCamposAgregados motor(nullptr);
    for (const Caso &c : casos) {
        // With no list passed in, the method allocates one and the caller has to free it, hence
        // the unique_ptr. The name comes back as it was asked for: IDFRENTE stays in capitals
        // although TabAgr holds idFrente.
        std::unique_ptr<QStringList> d(motor.MontarDefinicaoDoCampo(QString::fromUtf8(c.tabela), QString::fromUtf8(c.campo)));
        ASSERT_TRUE(d) << c.tabela << '.' << c.campo;
        EXPECT_EQ(*d, linhas(c.definicao)) << c.tabela << '.' << c.campo << ": " << d->join(u'|').toStdString();
    }
    // A memo of the dictionary is long text.
    std::unique_ptr<QStringList> memo(motor.MontarDefinicaoDoCampo(QStringLiteral("OPERADOR"), QStringLiteral("Assinatura")));
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->contains(QStringLiteral("Tipo=T")));

    // Known to none: nothing made, a given list left as it was.
    EXPECT_EQ(motor.MontarDefinicaoDoCampo(QStringLiteral("Frente"), QStringLiteral("Nenhum")), nullptr);
    QStringList dada{QStringLiteral("x=1")};
    // When the caller supplies the list, the same pointer comes back even if nothing was found. It
    // must not be deleted as an allocated result would be; here it points to a local.
    EXPECT_EQ(motor.MontarDefinicaoDoCampo(QStringLiteral("Nenhuma"), QStringLiteral("Cor"), &dada), &dada);
    EXPECT_EQ(dada, QStringList{QStringLiteral("x=1")});
    // This method spells the type decimal(15,2), while TipoDaColunaFisica gives DEC(15,2) for the
    // same field, so the two texts cannot be compared with each other.
    EXPECT_EQ(motor.ObterTipoSQLDoCampo(QStringLiteral("Frente"), QStringLiteral("Valor")), QStringLiteral("decimal(15,2)"));
}

}

namespace {

TEST_F(ColunaFisica, TitulosChavesENomesDasTabelasEDosCampos)
{
    Criar(QStringLiteral("UPDATE TabAgr SET TITULO = 'Frentes' WHERE NOME = 'Frente';"
                         "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais) VALUES ('Frente', 'Cor', 'Cor da frente', 'C', 10, 0);"
                         "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais) VALUES ('LOCAL', 'Andar', 'Andar', 'I', 10, 0);"));
    // DESCLOC has no CampoAgr row in this test and takes its title from the dictionary, Andar is
    // known through CampoAgr alone, and an unknown field gives an empty title instead of an error.
    struct Titulo {
        const char *tabela, *campo, *titulo;
    } titulos[] = {{"Frente", "Cor", "Cor da frente"}, {"LOCAL", "DESCLOC", "Descrição"}, {"LOCAL", "Andar", "Andar"}, {"Frente", "Nada", ""}};
    for (const Titulo &t : titulos)
        EXPECT_EQ(TLibCamposAgregados::ObterTituloDoCampo(QString::fromUtf8(t.tabela), QString::fromUtf8(t.campo)), QString::fromUtf8(t.titulo))
            << t.tabela << '.' << t.campo;
    // The second argument picks which text of the table is wanted. A text that is not there and a
    // table that is not known both give an empty string.
    EXPECT_EQ(TLibCamposAgregados::ObterTituloDaTabela(QStringLiteral("Frente"), QStringLiteral("Titulo")), QStringLiteral("Frentes"));
    EXPECT_EQ(TLibCamposAgregados::ObterTituloDaTabela(QStringLiteral("LOCAL"), QStringLiteral("Titulo")), QStringLiteral("Locais"));
    EXPECT_EQ(TLibCamposAgregados::ObterTituloDaTabela(QStringLiteral("LOCAL"), QStringLiteral("Descricao")), QString());
    EXPECT_EQ(TLibCamposAgregados::ObterTituloDaTabela(QStringLiteral("Nenhuma"), QStringLiteral("Titulo")), QString());

    // Key names are matched without regard to case, so idfrente finds idFrente, and an unknown
    // table answers false instead of throwing.
    struct Chave {
        const char *tabela, *campo;
        bool chave;
    } chaves[] = {{"LOCAL", "LOCAL", true}, {"LOCAL", "DESCLOC", false}, {"Frente", "idfrente", true}, {"Frente", "Cor", false}, {"Nenhuma", "x", false}};
    for (const Chave &c : chaves)
        EXPECT_EQ(TLibCamposAgregados::EhCampoChave(QString::fromUtf8(c.tabela), QString::fromUtf8(c.campo)), c.chave) << c.tabela << '.' << c.campo;
    // With a field object given, the object is examined too. Both calls below ask for the name
    // idFrente, so the second one's false can come only from the text field passed to it.
    db::Dataset comObjetos(QStringLiteral("comObjetos"));
    EXPECT_TRUE(TLibCamposAgregados::EhCampoChave(QStringLiteral("Frente"), QStringLiteral("idFrente"),
                                                  &comObjetos.addField(QStringLiteral("idFrente"), db::FieldType::Integer)));
    EXPECT_FALSE(TLibCamposAgregados::EhCampoChave(QStringLiteral("Frente"), QStringLiteral("idFrente"),
                                                   &comObjetos.addField(QStringLiteral("idFrenteTexto"), db::FieldType::String, 10)))
        << "a key read as text is no key";

    // The table name is passed by reference and corrected to its registered spelling, so "frente"
    // returns as "Frente". Callers have to pass a variable they can afford to see changed.
    QString tabela = QStringLiteral("frente");
    EXPECT_TRUE(TLibCamposAgregados::EhCampoAgregado(tabela, QStringLiteral("cor")));
    EXPECT_EQ(tabela, QStringLiteral("Frente"));
    // An empty field name asks whether the table has any aggregated field at all. Frente has Cor
    // and answers true; Equipe is an entity too but has none, so it answers false.
    QString semCampo = QStringLiteral("Frente");
    EXPECT_TRUE(TLibCamposAgregados::EhCampoAgregado(semCampo, QString()));
    QString equipe = QStringLiteral("Equipe");
    EXPECT_FALSE(TLibCamposAgregados::EhCampoAgregado(equipe, QString()));

    const QStringList tabelas = TLibCamposAgregados::MontarListaDeNomesDeTabela();
    EXPECT_TRUE(tabelas.contains(QStringLiteral("Frente")) && tabelas.contains(QStringLiteral("LOCAL")) && tabelas.contains(QStringLiteral("País")));
    // Frente is known both as an entity and through its CampoAgr row, yet must be listed once.
    EXPECT_EQ(tabelas.count(QStringLiteral("Frente")), 1);
    // The fields of LOCAL join those of the dictionary with Andar, which exists only in CampoAgr.
    const QStringList campos = TLibCamposAgregados::MontarListaDeNomesDeCampo(QStringLiteral("LOCAL"));
    EXPECT_TRUE(campos.contains(QStringLiteral("LOCAL")) && campos.contains(QStringLiteral("DESCLOC")) && campos.contains(QStringLiteral("Andar")));
    for (const QStringList &l : {tabelas, campos}) {
        QStringList ordenada = l;
        // Both lists must come out already ordered without regard to case; sorting a copy the same
        // way must change nothing.
        ordenada.sort(Qt::CaseInsensitive);
        EXPECT_EQ(l, ordenada);
    }
}

}

namespace {

// A detail dataset is tied to its master by the one integer parameter its statement compares
// a column with; only that column is its foreign key.
TEST(ChaveEstrangeira, PelaPalavraAntesDoParametroDoDetalhe)
{
    // The master has no statement and is not opened: the test needs just the link to it.
    db::Dataset mestre(QStringLiteral("mestre"));
    db::DataSource fonte;
    fonte.setDataset(&mestre);
    struct Caso {
        const char *sql;
        const char *campo;
        bool mestreLigado;
        bool esperado;
    };
    // The first three rows vary spacing, brackets, parentheses and the case of the field name,
    // none of which may matter. The last two change one condition each: a column that is not
    // compared with the parameter, and a detail without a master.
    const Caso casos[] = {
        {"select * from DOCPAGIT where NUMINT=:NUMINT", "NUMINT", true, true},
        {"select * from DOCPAGIT where NUMINT = :NUMINT", "numint", true, true},
        {"select * from DOCPAGIT where [NUMINT] = (:NUMINT)", "NUMINT", true, true},
        {"select * from DOCPAGIT where NUMINT=:NUMINT", "ITEM", true, false},
        {"select * from DOCPAGIT where NUMINT=:NUMINT", "NUMINT", false, false},
    };
    for (const Caso &c : casos) {
        db::Dataset detalhe(QStringLiteral("detalhe"));
        detalhe.setSql(QString::fromUtf8(c.sql));
        // The parameter comes from the statement, so the SQL has to be set before its type can be.
        detalhe.params()[0].setType(db::FieldType::Integer);
        if (c.mestreLigado)
            detalhe.setMasterSource(&fonte);
        db::Field &campo = detalhe.addField(QString::fromUtf8(c.campo), db::FieldType::Integer);
        EXPECT_EQ(TLibCamposAgregados::eChaveEstrangeira(campo, detalhe), c.esperado) << c.sql << " " << c.campo;
    }

    db::Dataset textual(QStringLiteral("textual"));
    textual.setSql(QStringLiteral("select * from DOCPAGIT where NUMINT=:NUMINT"));
    // Statement, field and master are those of the first accepted case; a parameter typed as text
    // is enough to make the answer false.
    textual.params()[0].setType(db::FieldType::String);
    textual.setMasterSource(&fonte);
    EXPECT_FALSE(TLibCamposAgregados::eChaveEstrangeira(textual.addField(QStringLiteral("NUMINT"), db::FieldType::Integer), textual));

    db::Dataset semPalavra(QStringLiteral("semPalavra"));
    // With nothing before the equals sign there is no column name to read. That is reported as an
    // error quoting the whole statement, leading space included, and not as a plain false.
    semPalavra.setSql(QStringLiteral(" = :NUMINT"));
    semPalavra.params()[0].setType(db::FieldType::Integer);
    semPalavra.setMasterSource(&fonte);
    try {
        TLibCamposAgregados::eChaveEstrangeira(semPalavra.addField(QStringLiteral("NUMINT"), db::FieldType::Integer), semPalavra);
        ADD_FAILURE() << "a statement with no word before its parameter was read";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Comando ' = :NUMINT' não foi interpretado"));
    }
}

}
