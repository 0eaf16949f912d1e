// A refusal of the database reaches the operator in Portuguese, naming the fields by their
// captions in the dictionary, while support keeps the server's wording and the engine's own.
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Error.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Builds a character field of size 10. An empty titulo is allowed and gives a field the dictionary
// knows but has no caption for.
TInfoCampoDicionario campo(const QString &nome, const QString &titulo)
{
    TInfoCampoDicionario c;
    c.Nome = nome;
    c.Tipo = 'C';
    c.Tamanho = 10;
    c.Titulo = titulo;
    return c;
}

class MensagensDoBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dictionary is shared by the process: whatever an earlier test loaded is dropped
        // first. The file must then be written and its path set before the dictionary is started.
        FinalizarDicionario();
        const QString caminho = pasta.caminho(QStringLiteral("QVR_Tessela.DicD"));
        TFonteTabelaDicionario item{QStringLiteral("ITEM"), QStringLiteral("Itens"), QString(), {}, {}};
        // DESCR has no title, to test the fallback to the field name. The accented name tests a
        // search that ignores case beyond plain ASCII, since an error gives it as "SITUAÇÃO".
        item.Campos = {campo(QStringLiteral("EMPRESA"), QStringLiteral("Empresa")),
                       campo(QStringLiteral("CODIGO"), QStringLiteral("Código")),
                       campo(QStringLiteral("DESCR"), QString()),
                       campo(QString::fromUtf8("Situação"), QStringLiteral("Situação do item"))};
        GravarArquivoDoDicionario(caminho, MontarTextoDoDicionario({item}));
        DefinirArquivoDoDicionario(caminho);
        IniciarDicionario();
    }
    // Runs before the members are destroyed, so the dictionary is closed and its path cleared
    // while the temporary folder still exists.
    void TearDown() override
    {
        FinalizarDicionario();
        DefinirArquivoDoDicionario({});
    }
    testsupport::PastaTemporaria pasta;
};

// One refusal as the database layer reports it, with the text the operator should read. nativo is
// the SQLite result code, or zero where the layer's own check refused the value; colunas holds the
// names separated by commas.
struct Caso {
    const char *rotulo;
    db::ErrorCategory categoria;
    int nativo;
    const char *mensagem;  // the layer's
    const char *tabela, *colunas, *restricao, *comando;
    const char *esperado;
};

TEST_F(MensagensDoBanco, CadaRecusaEDitaComOsTitulosDoDicionario)
{
    using C = db::ErrorCategory;
    // One field gives "o mesmo valor em", two give "os mesmos valores em" joined by "e", and a key
    // without columns gets a general sentence. A missing title falls back to the field name,
    // except where the layer's own check already wrote a caption. For foreign keys the verb of the
    // statement chooses between the delete and the write message, whatever its case or leading
    // blanks. The busy error keeps its text.
    const Caso casos[] = {
        {"chave de dois campos", C::UniqueKey, SQLITE_CONSTRAINT_PRIMARYKEY, "Violation of PRIMARY KEY constraint.", "ITEM",
         "EMPRESA,CODIGO", "", "insert into ITEM", "Já existe um registro com os mesmos valores em \"Empresa\" e \"Código\"."},
        {"nomes em outra caixa", C::UniqueKey, SQLITE_CONSTRAINT_UNIQUE, "Violation of UNIQUE KEY constraint.", "item",
         "SITUAÇÃO", "", "", "Já existe um registro com o mesmo valor em \"Situação do item\"."},
        {"índice sem colunas", C::UniqueKey, SQLITE_CONSTRAINT_UNIQUE, "Violation of UNIQUE KEY constraint.", "", "",
         "IX_ITEM", "", "Já existe um registro com os mesmos valores; o registro não foi gravado."},
        {"campo sem título", C::NotNull, SQLITE_CONSTRAINT_NOTNULL, "Cannot insert the value NULL into column 'DESCR'",
         "ITEM", "DESCR", "", "", "O campo \"DESCR\" deve ser preenchido."},
        {"tabela fora do dicionário", C::NotNull, SQLITE_CONSTRAINT_NOTNULL, "Cannot insert the value NULL", "TEMP",
         "VALOR", "", "", "O campo \"VALOR\" deve ser preenchido."},
        {"conferência da camada com título", C::NotNull, 0, "O campo \"CODIGO\" deve ser preenchido.", "ITEM", "CODIGO", "",
         "", "O campo \"Código\" deve ser preenchido."},
        // the layer named it by the window's caption: that stays
        {"conferência da camada sem título", C::NotNull, 0, "O campo \"Descrição\" deve ser preenchido.", "ITEM", "DESCR",
         "", "", "O campo \"Descrição\" deve ser preenchido."},
        {"exclusão referida", C::ForeignKey, SQLITE_CONSTRAINT_FOREIGNKEY, "The statement conflicted with a FOREIGN KEY",
         "", "", "", "  DELETE from ITEM where CODIGO = 1",
         "O registro não pode ser excluído: há outros registros que se referem a ele."},
        {"gravação que se refere ao que não existe", C::ForeignKey, SQLITE_CONSTRAINT_FOREIGNKEY,
         "The statement conflicted with a FOREIGN KEY", "", "", "", "insert into ITEM values (1, 2)",
         "O registro não pode ser gravado: ele se refere a um registro que não existe, ou outros registros se referem a ele."},
        {"regra com nome", C::Check, SQLITE_CONSTRAINT_CHECK, "The statement conflicted with the CHECK constraint 'CK_QTD'.",
         "", "", "CK_QTD", "", "Um valor informado não é permitido pela regra \"CK_QTD\" da tabela."},
        {"outras ficam como a camada as diz", C::Busy, SQLITE_BUSY, "O banco de dados está sendo usado por outra estação.",
         "", "", "", "", "O banco de dados está sendo usado por outra estação."},
    };
    for (const Caso &k : casos) {
        // Adds the label of the case to a failure, since all cases share the same check.
        SCOPED_TRACE(k.rotulo);
        db::Error e(QString::fromUtf8(k.mensagem), k.categoria, k.nativo);
        const QString colunas = QString::fromUtf8(k.colunas);
        // Splitting an empty text would give a list with one empty name, not an empty list, and
        // the error would seem to have a column. "EMPRESA,CODIGO" gives two names.
        e.setConstraint(QString::fromUtf8(k.tabela), colunas.isEmpty() ? QStringList() : colunas.split(u','),
                        QString::fromUtf8(k.restricao));
        // The two foreign key cases differ only in this text, so the choice of message rests on
        // it.
        e.setStatement(QString::fromUtf8(k.comando));
        EXPECT_EQ(MensagemDaExcecao(e), QString::fromUtf8(k.esperado));
    }
}

TEST_F(MensagensDoBanco, OSuporteGuardaAsPalavrasDoServidorEDoMotor)
{
    // Carries both the SQLite code and a second number, so that the support text can be checked
    // for each of them.
    db::Error e(QStringLiteral("Violation of UNIQUE KEY constraint. Cannot insert duplicate key in object 'dbo.ITEM' (ITEM.CODIGO)."),
                db::ErrorCategory::UniqueKey, SQLITE_CONSTRAINT_UNIQUE, 2627);
    e.setEngineMessage(QStringLiteral("UNIQUE constraint failed: ITEM.CODIGO"));
    e.setConstraint(QStringLiteral("ITEM"), {QStringLiteral("CODIGO")});
    e.setStatement(QStringLiteral("insert into ITEM (CODIGO) values ('A')"));
    // The operator's text has none of the server's English, while the support text below is built
    // from the same error and must keep it.
    EXPECT_EQ(MensagemDaExcecao(e), QStringLiteral("Já existe um registro com o mesmo valor em \"Código\"."));
    const QString suporte = DescreverErroDoBanco(e).join(u'\n');
    // Each part is searched for in the joined lines, so the order and layout of the support text
    // are free to change, but neither wording, neither number nor the statement may be lost.
    for (const QString &parte : {e.message(), e.engineMessage(), QString::number(SQLITE_CONSTRAINT_UNIQUE),
                                 QStringLiteral("2627"), e.statement()})
        EXPECT_TRUE(suporte.contains(parte)) << suporte.toStdString();
}

}
